/*
 * Supplies the behaviour a map tool has unless its class overrides it, and the helpers that tools
 * build on. The default press, hover and release do nothing, while Cancel and Finish end a gesture
 * through the view's services. Lookups go to MapItems with the current document each time, so no
 * item is held here between events. The snapping helpers prefer a shown grid to the guidelines.
 * CEditingTool fixes the order of a drag step: compare with the last pointer position, snap, then
 * move.
 */
#include "view/tools/ViewTool.h"

#include "document/AtlavantDoc.h"
#include "items/base/ViewContext.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassItem.h"
#include "map/MapSettings.h"
#include "map/ShorelineSettings.h"
#include "records/ItemProperties.h"
#include "view/ActionHint.h"
#include "view/MapItems.h"
#include "view/MapWindow.h"
#include "view/RedrawQueue.h"
#include "view/ViewEvents.h"

#include <cmath>

using Gdiplus::PointF;

namespace {

// The name of the item the hint names.
wxString FollowedName(CItem* item)
{
    // A null item, or one without properties, gives an empty name, so callers need no check of
    // their own.
    CItemProperties* properties = item ? item->GetProperties() : nullptr;
    return properties ? properties->GetName().GetName() : wxString();
}

}  // namespace

void CViewTool::Press(PointF&, const wxMouseEvent&) {}

PointF CViewTool::Drag(const PointF& raw, const PointF&)
{
    return raw;
}

void CViewTool::Hover(const PointF&) {}

void CViewTool::Release(const PointF&, const PointF&) {}

void CViewTool::RightRelease(const PointF&) {}

void CViewTool::DoubleClick(const PointF&) {}

bool CViewTool::Cancel()
{
    const CViewContext& context = Context();
    if (!context.LeftDown)
        return false;
    // The release comes where the pointer was last seen over the map (the
    // press itself for a gesture that never moved).
    const PointF& last = context.CursorPoint;
    // A non-finite coordinate or an X of -1 counts as no position seen. With CursorPoint (-1, -1)
    // and DownPoint (40, 25) the release goes to (40, 25); with CursorPoint (60, 30) it goes to
    // (60, 30).
    const bool seen = std::isfinite(last.X) && std::isfinite(last.Y) && last.X != -1;
    m_services.ReleaseLeftButton(seen ? last : context.DownPoint);
    return true;
}

void CViewTool::Finish(const PointF&)
{
    // The drawing is finished before the paint is requested, so that the repaint of the map area
    // shows the result.
    m_services.FinishAndRestartTool(true);
    m_services.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
}

void CViewTool::StepSizeByWheel(bool up, const PointF&)
{
    m_services.StepDrawingFractalVariant(up ? CItem::FRACTAL_STEP_FORWARD : CItem::FRACTAL_STEP_BACK);
}

int CViewTool::GetItemCount() const
{
    return MapItems::TopLevelCount(Doc());
}

CLandmassItem* CViewTool::Top(int index) const
{
    return MapItems::TopLevelAt(Doc(), index);
}

int CViewTool::FindTopLevelIndex(const CItem* item) const
{
    return MapItems::FindTopLevelIndex(Doc(), item);
}

CItem* CViewTool::FindItemById(int id) const
{
    return MapItems::FindById(Doc(), id);
}

CItem* CViewTool::FindParentItem(CItem* item) const
{
    return MapItems::FindParent(Doc(), item);
}

CItem* CViewTool::GetInProgressItem(int itemType) const
{
    return MapItems::InProgressItem(Doc(), itemType);
}

CLabelItem* CViewTool::GetInProgressLabel() const
{
    // The cast gives null both when no label is in progress and when the item found is of another
    // class.
    return dynamic_cast<CLabelItem*>(GetInProgressItem(int(ItemType::Label)));
}

CItemProperties* CViewTool::GetDefaultProperties(int itemType) const
{
    return MapItems::InProgressRecord(Doc(), itemType);
}

bool CViewTool::ChangeDefaultProperties(int itemType, const std::function<void(CItemProperties&)>& change) const
{
    return MapItems::ChangeInProgressRecord(Doc(), itemType, change);
}

CMapSettings CViewTool::GetMapSettings() const
{
    // Answered by value: without document variables the caller gets a default-constructed object,
    // and setting a value on the result does not change the document's own settings.
    return m_services.DocVars() ? m_services.DocVars()->GetMapSettings() : CMapSettings();
}

CShorelineSettings CViewTool::GetShorelineSettings() const
{
    return m_services.DocVars() ? m_services.DocVars()->GetShorelineSettings() : CShorelineSettings();
}

CMapRuler* CViewTool::GetRuler() const
{
    return Doc() ? &Doc()->GetRuler() : nullptr;
}

double CViewTool::GetZoom() const
{
    return Context().GetZoom();
}

void CViewTool::FocusCanvas() const
{
    if (CMapWindow* canvas = Canvas())
        canvas->SetFocus();
}

bool CViewTool::IsCellCentreSnap() const
{
    return SnapMode() == SNAP_CENTER && m_services.IsGridShown();
}

void CViewTool::RedrawInProgressItem(CItem* item, const PointF& p) const
{
    // A null item only skips the invalidation; the paint of the items being drawn is still
    // requested.
    if (item)
        Redraw().Invalidate(item->GetDrawnBounds(true));
    m_services.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, p);
}

PointF CViewTool::SnapHoverPoint(const PointF& p, bool cellCentre) const
{
    CAtlavantDoc* doc = Doc();
    const int mode = SnapMode();
    // The grid wins over the guidelines, but only in the two grid modes; in any other mode a shown
    // grid is passed over and the guidelines are tried. cellCentre overrides the mode, so
    // SNAP_EDGE with cellCentre set snaps by SNAP_CENTER.
    if (doc && doc->GetGrid().IsShown() && (mode == SNAP_EDGE || mode == SNAP_CENTER))
        return m_services.SnapToGridByMode(p, cellCentre ? SNAP_CENTER : mode);
    if (doc && !doc->GetGuidelines().empty()) {
        PointF snapped;
        m_services.SnapToGuidelines(snapped, p);
        return snapped;
    }
    return p;
}

bool CViewTool::HoverFollowing(const PointF& p, CItem* item, int typeArg, int continueMode) const
{
    if (!item)
        return false;
    const PointF last = item->GetLastPoint();
    CItem* a = m_services.FindSnapItemAt(last, typeArg);
    CItem* b = m_services.FindSnapItemAt(p, typeArg);
    // Two misses would compare equal as null, so a is tested as well: following needs the last
    // point and the pointer on the same existing target.
    if (a && a == b) {
        Hint().Show(p, continueMode, FollowedName(a));
        Gdiplus::GraphicsPath section;
        a->GetOutlineSection(&section, nullptr, last, p, item->GetBasePath(), nullptr);
        item->SetStrokePath(&section);
        // The stroke path has been set even if the section came out empty; the answer tells the
        // caller whether anything was traced.
        return section.GetPointCount() > 0;
    }
    if (b)
        Hint().Show(p, HINT_START_FOLLOWING, FollowedName(b));
    return false;
}

void CViewTool::TakePanelRecord(const CItemProperties& record)
{
    if (CItem* working = GiveDefaultsPanelRecord(record)) {
        // The bounds are read after the record was applied, so they belong to the item's new look.
        m_services.AddChangedArea(working->GetDrawnBounds(true), false);
        m_services.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kNoPoint);
    }
}

CItem* CViewTool::GiveDefaultsPanelRecord(const CItemProperties& record)
{
    CItem* working = Doc() ? Doc()->GetWorkingItem(record.GetItemType()) : nullptr;
    if (working)
        working->ApplyProperties(&record);
    // Runs even when no item is being drawn. The null answer then tells TakePanelRecord that there
    // is nothing to repaint.
    ChangeDefaultProperties(int(record.GetItemType()),
                                   [&](CItemProperties& current) { current.Assign(record); });
    return working;
}

bool CViewTool::IsPanning() const
{
    // CViewTools::Current tests the same two flags to hand the pointer to the pan tool, so the two
    // conditions must change together.
    const CViewContext& context = Context();
    return context.SpaceDown || context.HandMode;
}

PointF CViewTool::SnapDragPoint(const PointF& raw) const
{
    CAtlavantDoc* doc = Doc();
    const bool grid = doc && doc->GetGrid().IsShown();
    if (grid && SnapMode() == SNAP_EDGE)
        return m_services.SnapToGridByMode(raw, SNAP_EDGE);
    if (grid && SnapMode() == SNAP_CENTER)
        return m_services.SnapToGridByMode(raw, SNAP_CENTER);
    // Starting from raw means that without a document or guidelines the point comes back
    // unsnapped.
    PointF p = raw;
    if (doc && !doc->GetGuidelines().empty())
        m_services.SnapToGuidelines(p, raw);
    return p;
}

PointF CEditingTool::Drag(const PointF& raw, const PointF& previous)
{
    // CursorPoint must still hold the position remembered from the move before. If it were set to
    // raw ahead of this call, each move would count as a drag in place and DragTo would not run.
    if (raw.Equals(Context().CursorPoint)) {
        DragInPlace(raw);
        return raw;
    }
    // Stays raw unless an override of SnapDrag writes to it, so by default the view remembers the
    // unsnapped pointer while DragTo works with the snapped p.
    PointF remembered = raw;
    const PointF p = SnapDrag(raw, previous, remembered);
    DragTo(p, raw);
    return remembered;
}

PointF CEditingTool::SnapDrag(const PointF& raw, const PointF&, PointF&)
{
    return SnapDragPoint(raw);
}
