/*
 * Turns presses and releases into the points of the in-progress landmass, and commits that drawing
 * to the document. A press adds points, a release either runs the finish sequence or leaves the
 * outline open, and CreateLandmassItem later acts on the stored edit operation. The in-progress
 * item is the shared state: it is copied for new landmasses and merged for changes to an existing
 * one. The commit paths add the changed area first, because the undo record and the shoreline
 * redraw read the accumulated invalid bounds.
 */
#include "view/tools/DrawingTool.h"

#include "document/AtlavantDoc.h"
#include "items/base/ViewContext.h"
#include "items/landmass/LandmassItem.h"
#include "map/ShorelineSettings.h"
#include "records/ItemProperties.h"
#include "records/ItemTypes.h"
#include "records/LabelStyleSet.h"
#include "records/LayerNode.h"
#include "view/ItemNames.h"
#include "view/MapWindow.h"
#include "view/MessageBoxes.h"
#include "view/ViewChange.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <wx/intl.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

#include <memory>

using Gdiplus::Bitmap;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// CreateLandmassItem branches on the same numbers: 0 makes a new landmass, 1 adds to an existing
// one, 2 cuts from one and 3 generates several.
constexpr int kOperationAdd = 1;
constexpr int kOperationFill = 3;
constexpr int kShapePen = 3;  // DrawShape: the pen draws the outline

// A target of this many points or more merges under a progress dialog.
constexpr int kProgressPointCount = 3000;
constexpr int kProgressMaximum = 100;

// The node of a new top-level landmass.
CLayerNode LandmassNode(int index, const CItem& landmass)
{
    CLayerNode node;
    node.SetRootIndex(index);
    node.SetItemType(int(ItemType::Landmass));
    node.SetVisible(landmass.IsShown());
    // The cast is needed because GetProperties is not const; only the name is read here. A
    // landmass without properties gets a node with an empty name.
    const CItemProperties* properties = const_cast<CItem&>(landmass).GetProperties();
    node.SetName(properties ? properties->GetName().GetName() : wxString());
    return node;
}

}  // namespace

void CLandmassTool::PressItem(PointF& p, CItem*, CToolSettings*)
{
    LandmassToolDown(p);
}

void CLandmassTool::ReleaseItem(const PointF& p, CItem*, CToolSettings*)
{
    LandmassButtonUp(p);
}

void CLandmassTool::LandmassToolDown(const PointF& point)
{
    auto* landmass = ItemCast<CLandmassItem>(GetInProgressItem(int(ItemType::Landmass)));
    CToolSettings* settings = SettingsOf(TOOL_LANDMASS);
    CDocVars* vars = m_services.DocVars();
    if (!landmass || !settings || !vars)
        return;
    // Settings, view state and label styles are handed over at each press, so a change made
    // between two clicks reaches the item before its next point.
    landmass->ApplyToolSettings(*settings);
    landmass->SetViewState(CViewContext(Context()));
    landmass->SetLabelStyles(CLabelStyleSet(vars->GetLabelStyles()), true);

    PointF p = point;
    // A Fill takes the further-point route even for its first press, when the item still has no
    // points.
    if (landmass->GetPointCount() == 0 && settings->EditOperation != kOperationFill)
        m_services.PressFirstPoint(p, landmass, *settings);
    else
        m_services.PressFurtherPoint(p, landmass, *settings, CToolServices::FollowingClick::Always);
}

void CLandmassTool::LandmassButtonUp(const PointF& point)
{
    auto* landmass = ItemCast<CLandmassItem>(GetInProgressItem(int(ItemType::Landmass)));
    CToolSettings* settings = SettingsOf(TOOL_LANDMASS);
    if (!landmass || !settings)
        return;
    const int pen = settings->PenType;
    const int operation = settings->EditOperation;
    // A dragged shape, or a Fill spanned as one, ends on the release.
    if (pen == CToolSettings::kPenDragShape || (operation == kOperationFill && settings->DrawShape != kShapePen)) {
        m_services.RunFinishSequence(true);
        return;
    }
    // A Fill whose DrawShape is the pen gets here too. With a pen that is not Bezier the release
    // adds no point and leaves the drawing open; only a freehand Add with at least three points
    // may end.
    if (!CToolSettings::IsBezierPen(pen)) {
        // A freehand stroke that came back into the land it started in
        // ends there.
        if (operation == kOperationAdd && pen == CToolSettings::kPenFreehand && landmass->GetPointCount() >= 3)
            m_services.EndAdditionIfReached(landmass, point);
        return;
    }
    PointF end = point;
    if (SettleBezierEnd(landmass, *settings, end))
        CloseOnRelease(end, landmass, *settings);
}

// ---- the commit of the drawn landmass ---------------------------------------------------------



void CLandmassTool::CreateLandmassItem(bool autoReducePoints, float reduceRange)
{
    if (!Doc() || GetItemCount() == 0)
        return;
    auto* drawn = ItemCast<CLandmassItem>(GetInProgressItem(int(ItemType::Landmass)));
    if (!drawn)
        return;
    CToolSettings* settings = SettingsOf(TOOL_LANDMASS);
    if (settings)
        drawn->ApplyToolSettings(*settings);
    // Without stored settings the drawing is committed as a new landmass.
    const int operation = settings ? settings->EditOperation : 0;
    auto& items = m_services.DocVars()->GetItems();
    const CShorelineSettings shore = GetShorelineSettings();

    if (operation == 0) {
        Bitmap** earlier = m_services.ReserveCacheSlot();
        Bitmap** newest = m_services.ReserveCacheSlot();
        // Finishing comes before the copy below, so the new landmass starts from the finished
        // drawing. The two cache slots are passed newest first, the reverse of the order they were
        // reserved in.
        drawn->FinishDrawing(FeatureLibrary(), TextureLibrary(), newest, earlier, autoReducePoints, reduceRange,
                             IsCellCentreSnap());
        auto landmass = std::make_unique<CLandmassItem>(*drawn);
        // The copy owns the cells; a step refused destroys it with them.
        m_services.PassLentCells(*drawn, landmass.get());
        items.push_back(std::move(landmass));
        m_services.Names().RaiseNameCounter(int(ItemType::Landmass));
        // The drawn item stands in for its copy from here on, because the unique_ptr is null after
        // the move into the vector.
        m_services.AddChangedArea(drawn->GetExtentWithShoreline(shore), false);
        const RectF area = m_services.GetInvalidBounds();
        // After a refused step the new landmass is gone, so the node and the redraw must not
        // follow: size() - 1 would name a different item.
        if (!m_services.RecordChange(CViewChange::OfSubject(UNDO_ACTION_ADD, UNDO_SUBJECT_LANDMASS).Rect(area)))
            return;
        const CLayerNode node = LandmassNode(int(items.size()) - 1, *drawn);
        m_services.DrawShoreline(area);
        PostEventToMainFrame(CLayerNodeEvent(LayerNodeAddedEvent, node));
        return;
    }

    if (operation == 1 || operation == 2) {
        // The landmass the stroke started in, from the top; never the map
        // root.
        CLandmassItem* target = FindDrawnLandmassAt(drawn->GetPosition());
        // A stroke that began outside every landmass changes nothing and records no undo step.
        if (!target)
            return;
        // A target of 2999 points merges without a dialog, one of 3000 with it. Only the target's
        // points count, not those of the drawing.
        if (target->GetPointCount() < kProgressPointCount) {
            MergeIntoLandmass(target, nullptr);
        } else {
            // The canvas gives up the mouse before the modal dialog opens, so that it does not
            // hold the capture while the dialog is up.
            m_services.ReleaseCanvasCapture();
            // Application-modal, without a Cancel button; it closes itself
            // when it reaches its maximum.
            auto* dialog = new wxProgressDialog(kMessageCaption, _("Merging Items...."), kProgressMaximum, nullptr,
                                                wxPD_APP_MODAL | wxPD_AUTO_HIDE);
            MergeIntoLandmass(target, dialog);
            // A wxWidgets top-level window is removed through Destroy, not delete. This also
            // covers a merge that returned early without bringing the dialog to its maximum.
            dialog->Destroy();
        }
        m_services.DrawShoreline(m_services.GetInvalidBounds());
        return;
    }

    if (operation == 3) {
        std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> outlines;
        std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> basePaths;
        const CToolSettings fill = settings ? *settings : CToolSettings();
        drawn->GenerateRandomFill(outlines, basePaths, fill, Doc()->GetRandom());
        if (Canvas())
            Canvas()->SetCursor(wxCursor(wxCURSOR_WAIT));
        std::vector<CLayerNode> nodes;
        // Outline i belongs with base path i; an entry without its partner is left out.
        for (size_t i = 0; i < outlines.size() && i < basePaths.size(); ++i) {
            Bitmap** earlier = m_services.ReserveCacheSlot();
            Bitmap** newest = m_services.ReserveCacheSlot();
            // The name goes on the drawn item before it is copied, so both the copy and its layer
            // node carry it. The counter is raised afterwards, and the next round reads the raised
            // value.
            drawn->SetName(wxString::Format(_("Landmass %d"), m_services.Names().GetNameCounter(int(ItemType::Landmass), false))
                               .ToStdWstring());
            m_services.Names().RaiseNameCounter(int(ItemType::Landmass));
            auto landmass = std::make_unique<CLandmassItem>(*drawn);
            // Each copy gets its own pair of slots, so the generated landmasses do not share the
            // drawn item's bitmaps.
            landmass->AttachCacheSlotPair(newest, earlier);
            m_services.PassLentCells(*landmass, landmass.get());
            landmass->SetPictureLibraries(FeatureLibrary(), TextureLibrary());
            landmass->ReplacePaths(outlines[i].get(), basePaths[i].get());
            // Measured after ReplacePaths, so the area covers the generated outline instead of the
            // one the copy came with.
            m_services.AddChangedArea(landmass->GetExtentWithShoreline(shore), false);
            items.push_back(std::move(landmass));
            nodes.push_back(LandmassNode(int(items.size()) - 1, *drawn));
        }
        // One event carries all the nodes, and one undo record below covers the whole batch.
        PostEventToMainFrame(CLayerNodesEvent(LayerNodesAddedEvent, nodes));
        const RectF area = m_services.GetInvalidBounds();
        m_services.RecordChange(CViewChange::OfSubject(UNDO_ACTION_ADD, UNDO_SUBJECT_LANDMASS).Rect(area));
        m_services.DrawShoreline(area);
        // The shape is reset last, since each round of the loop copies the drawn item.
        drawn->ResetShape();
        if (Canvas())
            Canvas()->SetCursor(wxCursor(wxCURSOR_ARROW));
    }
}

CLandmassItem* CLandmassTool::FindDrawnLandmassAt(const PointF& q) const
{
    // Index 0 is the map root, so four items are tested as 3, 2, 1. With the root alone the result
    // is null.
    for (int i = GetItemCount() - 1; i >= 1; --i)
        if (Top(i)->HitTest(q, CViewContext(Context())))
            return Top(i);
    return nullptr;
}

void CLandmassTool::MergeIntoLandmass(CLandmassItem* target, wxProgressDialog* dialog)
{
    auto* drawn = ItemCast<CLandmassItem>(GetInProgressItem(int(ItemType::Landmass)));
    CToolSettings* settings = SettingsOf(TOOL_LANDMASS);
    if (!target || !drawn || !Doc())
        return;
    // Points are reduced when there is no host to ask.
    const bool autoReduce = Host() ? Host()->GetAutoReducePoints() : true;
    if (Canvas())
        Canvas()->SetCursor(wxCursor(wxCURSOR_WAIT));
    const CToolSettings tool = settings ? *settings : CToolSettings();
    const CShorelineSettings shore = GetShorelineSettings();
    const int operation = tool.EditOperation;
    const std::vector<int32_t> ids{target->GetId()};

    if (operation == 1) {
        // The drawn figure must be finished before MergeItem takes it as the shape to add.
        // Operation 2 keeps the same order.
        drawn->FinishDrawnFigure(drawn->GetPath(), tool, autoReduce, IsCellCentreSnap(), Context().Random);
        // The second argument selects the merge: 0 here for adding, 2 below for cutting.
        target->MergeItem(drawn, 0, dialog);
        // Measured after the merge, when the target's extent includes the added land.
        m_services.AddChangedArea(target->GetExtentWithShoreline(shore), false);
        m_services.RecordChange(CViewChange::OfSubject(UNDO_ACTION_ADD_TO, UNDO_SUBJECT_LANDMASS).Ids(ids).Rect(m_services.GetInvalidBounds()));
    } else if (operation == 2) {
        // The area before the cut is redrawn too.
        m_services.AddChangedArea(target->GetExtentWithShoreline(shore), false);
        drawn->FinishDrawnFigure(drawn->GetPath(), tool, autoReduce, IsCellCentreSnap(), Context().Random);
        target->MergeItem(drawn, 2, dialog);
        // The extent is added a second time because the cut may have moved the shoreline; the
        // invalid bounds then cover both states.
        m_services.AddChangedArea(target->GetExtentWithShoreline(shore), false);
        m_services.RecordChange(
            CViewChange::OfSubject(UNDO_ACTION_SUBTRACT_FROM, UNDO_SUBJECT_LANDMASS).Ids(ids).Rect(m_services.GetInvalidBounds()));
    }

    if (dialog) {
        // Merges without a dialog skip this pause of a tenth of a second.
        wxMilliSleep(100);
        dialog->Update(kProgressMaximum, wxString());
    }
}
