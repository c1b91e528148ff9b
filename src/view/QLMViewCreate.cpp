// The create routine of the drawing tools, from each type's row: the size
// check of a drag, the detour of the Add and Subtract operations, the cache
// cells of the new item, its completion and the common add routine; and the
// add-to and subtract-from edit of a drawn shape.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/tools/DrawingTool.h"
#include "view/tools/ViewTools.h"

using Gdiplus::Bitmap;
using Gdiplus::PointF;
using Gdiplus::RectF;

Bitmap** CQLMView::ReserveCacheSlot()
{
    return m_doc ? m_doc->NewCacheCell() : nullptr;
}

void CQLMView::GiveBackCacheSlot(Bitmap** cell)
{
    if (m_doc && cell)
        m_doc->FreeCacheCell(cell);
}

void CQLMView::PassLentCells(CItem& from, CItem* to)
{
    if (from.GetCellPool() || !from.HasCacheSlots())
        return;
    Bitmap** first = from.GetRenderCacheSlot();
    Bitmap** second = from.GetRenderCacheSlot2();
    from.SetCacheSlots(nullptr, nullptr);
    if (to && m_doc && !to->GetCellPool()) {
        to->SetCacheSlots(first, second);
        to->OwnCacheCells(m_doc->GetCellPool());
        return;
    }
    // The later one first.
    GiveBackCacheSlot(second);
    GiveBackCacheSlot(first);
}

bool CQLMView::PassesCreateChecks(CItem* item, int toolId, const CreateRule& rule, bool autoReducePoints)
{
    if (!item || !m_doc)
        return false;
    const CToolSettings* settings = GetToolSettingsOf(toolId);
    // The item draws with the tool's current record.
    if (settings)
        item->ApplyToolSettings(*settings);
    const bool shapePen = settings && settings->PenType == CToolSettings::kPenDragShape;
    const bool sizeCheck = rule.sizeCheck == SizeCheck::Always || (rule.sizeCheck == SizeCheck::ShapePen && shapePen);
    if (sizeCheck && !item->IsShapeLargeEnough())
        return false;
    if (rule.editOperation && settings && settings->EditOperation != 0 && settings->TakesEditOperation()) {
        AddToOrSubtractFrom(item, *settings, autoReducePoints);
        return false;
    }
    return true;
}

void CQLMView::CommitNewItem(CItem* item, int slots, const std::function<void(Bitmap**, Bitmap**)>& complete)
{
    Bitmap** first = slots >= 1 ? ReserveCacheSlot() : nullptr;
    Bitmap** second = slots >= 2 ? ReserveCacheSlot() : nullptr;
    complete(first, second);
    // The copy in the map owns both cells; absorbed into another item, they
    // go back.
    PassLentCells(*item, AddItem(item, nullptr, false, nullptr));
}

// ---- the create routine --------------------------------------------------------------------------

void CQLMView::CreateItemOfType(ItemType type, bool autoReducePoints, float reduceRange)
{
    const ItemTypeRow& row = GetItemTypeRow(type);
    if (row.create.finish == FinishRule::Landmass) {
        m_tools->Landmass().CreateLandmassItem(autoReducePoints, reduceRange);
        return;
    }
    CItem* item = GetInProgressItem(int(type));
    if (!PassesCreateChecks(item, GetDrawingTool(type), row.create, autoReducePoints))
        return;
    CCreationContext creation;
    creation.symbols = m_featureLibrary;
    creation.textures = m_textureLibrary;
    creation.reduce = autoReducePoints;
    creation.reduceRange = reduceRange;
    creation.cellCentre = IsCellCentreSnap();
    // The ends of an item on the coast of its land are drawn running on
    // into the sea: the land is its parent while it is finished (one joining
    // another keeps that one), and no longer when it is added, which finds
    // its landmass itself.
    CLandmassItem* land = nullptr;
    if (row.create.landParent && !item->HasParent()) {
        const PointF last = item->GetLastPoint();
        land = FindRiverContainer(item->GetPosition(), &last, true);
    }
    CommitNewItem(item, row.create.cacheCells, [&](Bitmap** first, Bitmap** second) {
        // A pair: the cell reserved later is the render cache.
        creation.cacheSlot = second ? second : first;
        creation.secondSlot = second ? first : nullptr;
        if (land)
            item->SetParent(land);
        item->CompleteCreation(creation);
        if (land)
            item->SetParent(nullptr);
    });
}

// ---- adding a drawn shape to an item or subtracting it -------------------------------------------

void CQLMView::AddToOrSubtractFrom(CItem* drawn, const CToolSettings& settings, bool autoReducePoints)
{
    if (!drawn || !m_doc || GetItemCount() == 0)
        return;
    if (m_canvas)
        m_canvas->SetCursor(wxCursor(wxCURSOR_WAIT));

    // The target: the map root when a shown child of it lies under the
    // drawing's start, else the topmost shown top-level item there.
    const PointF p = drawn->GetPosition();
    const CViewContext context = GetViewContext();
    CLandmassItem* target = nullptr;
    if (Top(0)->FindChildAt(p, CViewContext(context), nullptr, false)) {
        target = Top(0);
    } else {
        for (int i = GetItemCount() - 1; i >= 0 && !target; --i) {
            CLandmassItem* entry = Top(i);
            if ((entry->HitTest(p, CViewContext(context)) || entry->HitOutline(p)) && entry->IsShown())
                target = entry;
        }
        if (!target)
            target = Top(0);
    }

    if (settings.PenType == CToolSettings::kPenDragShape)
        drawn->RebuildShapeFromCorners();

    RectF changed(0, 0, 0, 0);
    const int operation = settings.EditOperation;
    if (operation == 1 || operation == 2) {
        if (Gdiplus::GraphicsPath* path = drawn->GetPath())
            drawn->FinishDrawnFigure(path, settings, autoReducePoints, IsCellCentreSnap(), context.Random);
        int changedId = 0;
        changed = operation == 1 ? target->AddToChildAt(drawn, changedId) : target->SubtractFromChildAt(drawn, changedId);
        std::vector<int32_t> ids;
        if (changedId != 0)
            ids.push_back(changedId);
        RecordChange(CViewChange::OfItemType(operation == 1 ? UNDO_ACTION_ADD_TO : UNDO_ACTION_SUBTRACT_FROM,
                                             drawn->GetType())
                         .Ids(ids)
                         .Rect(changed));
    }
    AddChangedArea(changed, false);
}
