// The edit-shape tool: the press that picks the item and grabs the point or
// segment under the pointer, the drag of grabbed points, the cursor, the
// release that moves, adds or deletes points, straightens or bends a
// segment or edits branches (each one undo step), and the fractal
// operations of the points edit toolbar.
#include "view/tools/EditingTools.h"

#include "document/AtlavantDoc.h"
#include "document/UpdateMgr.h"
#include "items/base/ParentItem.h"
#include "items/base/ViewContext.h"
#include "items/landmass/LandmassItem.h"
#include "map/ShorelineSettings.h"
#include "records/ItemTypes.h"
#include "render/Utilities.h"
#include "view/MapWindow.h"
#include "view/MessageBoxes.h"
#include "view/RedrawQueue.h"
#include "view/ViewChange.h"
#include "view/ViewEvents.h"
#include "view/ViewGesture.h"
#include "view/ViewHost.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The update in TakeSettings writes out the same (-1, -1), so the two must change together.
const PointF kEverything(-1, -1);

// Both sides must be above zero: a rectangle 0 wide and 5 high counts as empty, as does the (0, 0,
// 0, 0) that the edits below start from.
bool HasExtent(const RectF& r)
{
    return r.Width > 0 && r.Height > 0;
}

// GDI+ itself would stretch the result to the corner of an empty rectangle: (0, 0, 0, 0) joined
// with (100, 100, 20, 20) would give (0, 0, 120, 120). Here the empty one is passed over and (100,
// 100, 20, 20) comes back. With both empty, b is returned as it is.
RectF Union(const RectF& a, const RectF& b)
{
    if (!HasExtent(a))
        return b;
    if (!HasExtent(b))
        return a;
    RectF r;
    RectF::Union(r, a, b);
    return r;
}

// The points-edit toolbar's source code of its operations and settings.
constexpr long kPointsEditSource = 39;

}  // namespace

// ---- the press ------------------------------------------------------------------------------------

void CEditShapeTool::OnEditShapeDown(const PointF& point)
{
    // With the mouse captured, the release reaches this window even when the button is let go
    // outside it. OnEditShapeUp gives the capture back before anything else.
    CaptureMouse();
    CViewContext& context = Context();
    const int mode = context.PointsEditSettings.EditMode;

    CItem* chosen = m_services.HasSelection() ? m_services.GetSelectedItem() : nullptr;
    if (chosen) {
        chosen->SetViewState(CViewContext(context));
        // Outside the select mode a press that misses still goes to the selected item, which stays
        // chosen. In the select mode a miss only clears chosen, so that the search below can run;
        // the item itself stays selected until the search hits another.
        if (chosen->HitTest(point, CViewContext(context)) || mode != POINT_EDIT_SELECT_ITEM)
            chosen->SetSelected(true, point, CViewContext(context));  // grabs what lies under the pointer
        else
            chosen = nullptr;
    }

    // Shift held keeps the selection: a press that misses with Shift down neither searches nor
    // deselects.
    if (mode == POINT_EDIT_SELECT_ITEM && !context.ShiftDown && !chosen) {
        // The highest index is tried first and the loop ends at the first hit, so where items
        // overlap the later one takes the press.
        for (int i = GetItemCount() - 1; i >= 0; --i) {
            CLandmassItem* item = Top(i);
            const bool holds = item->IsSelected() || item->HasSelectedChildren();
            // A hidden item can be hit only if it is selected or holds the selection already.
            if (!item->HitTest(point, CViewContext(context)) || (!holds && !item->IsShown()))
                continue;
            // The bounds of the old selection are taken before DeselectAll, since afterwards there
            // is no selection left to measure. An item that already holds the selection skips
            // this, and SetSelected works within it.
            if (!holds && m_services.HasSelection()) {
                m_services.AddChangedArea(m_services.GetSelectionBounds(false));
                m_services.DeselectAll(true, false, nullptr);
            }
            item->SetSelected(true, point, CViewContext(context));
            break;
        }
    }
    PostSelectionChanged(0);

    // The selection is read again because the search may have changed it. After a miss chosen is
    // null, so an item that is still selected differs from it and is repainted by the else branch.
    // With neither, only the overlay is redrawn.
    CItem* now = m_services.GetSelectedItem();
    if (now == chosen) {
        if (!chosen) {
            m_services.TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kEverything);
            return;
        }
        m_services.AddChangedArea(chosen->GetBounds(false));
    } else {
        if (chosen)
            m_services.AddChangedArea(chosen->GetBounds(false));
        if (now)
            m_services.AddChangedArea(now->GetBounds(false));
    }
    m_services.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kEverything);
}

// ---- the drag ----------------------------------------------------------------------------------------

bool CEditShapeTool::DragSelectedPoints(const PointF& point, bool continuing)
{
    // Each step drags from DownPoint to point and then makes point the new DownPoint: from x = 10,
    // steps to 14 and 20 move by 4 and then by 6. A step that moves nothing leaves DownPoint
    // alone, so the next one covers the whole distance. Only the first item from the top that
    // holds the selection is dragged, and the result tells whether it moved.
    CViewContext& context = Context();
    // Without a host the drag previews whenever the mouse is moving; with one, its preview mode
    // must also be 1.
    const bool preview = context.Moving && (!Host() || Host()->GetPreviewMode() == 1);
    const PointF from = context.DownPoint;
    // Tested before any item is touched, so a NaN or infinite coordinate can reach neither an
    // outline nor DownPoint.
    if (!CUtilities::IsFinitePoint(from) || !CUtilities::IsFinitePoint(point))
        return false;
    const CShorelineSettings shore = GetShorelineSettings();
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* item = Top(i);
        // Item 0 is never dragged by its own outline, only through its selected children. The
        // qualified call asks CItem's own lock test, whatever a derived class overrides.
        const bool self = i >= 1 && item->IsSelected() && !item->CItem::IsLocked();
        if (!self && !item->HasSelectedChildren())
            continue;
        item->SetViewState(CViewContext(context));
        if (!self) {
            RectF r = item->DragEditPoint(from, point, context.PointsEditSettings, preview);
            if (r.Width <= 0)
                return false;
            // The handles reach past the bounds of the points, so the rectangle grows before it
            // joins the gesture's area; otherwise their edges would stay on the screen.
            m_services.InflateForHandles(r);
            Gesture().CoverStep(r, continuing);
            m_services.AddChangedArea(Gesture().GetArea(), false);
            context.DownPoint = point;
            m_services.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kEverything);
            return true;
        }
        // Measured before DragEditPoint changes the outline: the first step has to repaint the
        // place the landmass is leaving.
        RectF extent = item->GetExtentWithShoreline(shore);
        const RectF r = item->DragEditPoint(from, point, context.PointsEditSettings, preview);
        // A moved outline casts its shoreline anywhere in the window.
        const bool wholeWindow = !continuing && shore.GetShow();
        if (r.Width <= 0) {
            if (wholeWindow)
                m_services.AddChangedArea(m_services.GetShownMapRect(), false);
            return false;
        }
        context.DownPoint = point;
        if (continuing) {
            // The release repaints the whole of what the drag covered; a
            // step repaints what it changed.
            Gesture().WidenArea(item->GetBounds(false));
            m_services.AddChangedArea(r, true);
        } else {
            m_services.InflateForHandles(extent);
            // The area starts as the old extent joined with the new bounds. Later steps widen it,
            // and CommitPointDrag repaints the whole of it.
            Gesture().StartArea(Union(extent, item->GetBounds(false)));
            m_services.AddChangedArea(Gesture().GetArea(), false);
        }
        if (wholeWindow)
            m_services.AddChangedArea(m_services.GetShownMapRect(), false);
        m_services.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kEverything);
        return true;
    }
    return false;
}

// The first item from the top that holds the selection decides the cursor, and the items below it
// are not asked. The id stays 0 when none holds it.
void CEditShapeTool::UpdateEditShapeCursor(const PointF& point)
{
    CViewContext& context = Context();
    context.CursorId = 0;
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* item = Top(i);
        if ((i >= 1 && item->IsSelected()) || item->HasSelectedChildren()) {
            item->SetViewState(CViewContext(context));
            context.CursorId = item->GetEditCursor(point);
            break;
        }
    }
}

// ---- the release ---------------------------------------------------------------------------------------

void CEditShapeTool::CommitPointDrag()
{
    CViewContext& context = Context();
    // A press and release without movement lands here and records no undo step.
    if (!context.Moving || !Doc()) {
        m_services.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kEverything);
        return;
    }
    const CShorelineSettings shore = GetShorelineSettings();
    // Unlike the drag, this loop does not stop at the first item: the drag is ended on each one
    // that holds a selection, yet a single step is recorded for them together. Its label comes
    // from the last one handled, which has the lowest index.
    int counted = 0;
    int labelType = int(ItemType::Landmass);
    bool landmass = false;
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* item = Top(i);
        // The end of a point drag redraws the edited items in full.
        uint8_t operation = DRAG_POINT;
        if (i >= 1 && item->IsSelected()) {
            item->EndDrag(TOOL_SELECT, operation, nullptr, nullptr, i, false);
            m_services.AddChangedArea(item->IsBaseLandmass() ? item->GetSelectionExtent(shore)
                                                  : item->GetExtentWithShoreline(shore));
            labelType = int(ItemType::Landmass);
            landmass = true;
            ++counted;
        } else if (item->HasSelectedChildren()) {
            labelType = item->GetSelectedChildrenType();
            m_services.AddChangedArea(item->EndDrag(TOOL_SELECT, operation, nullptr, nullptr, i, false));
            m_services.PostLayerNotices(item);
            ++counted;
        }
    }
    if (counted > 0) {
        // The items report where they are now; the gesture's area adds the places they passed
        // through during the drag.
        if (HasExtent(Gesture().GetArea()))
            m_services.AddChangedArea(Gesture().GetArea());
        m_services.RecordChange(CViewChange::OfItemType(UNDO_ACTION_MOVE_POINTS, labelType));
        // The shoreline follows a landmass's outline, so moving the points of children does not
        // redraw it. It comes after the changed areas are added because it is drawn for their
        // invalid bounds.
        if (landmass && shore.GetShow())
            m_services.DrawShoreline(m_services.GetInvalidBounds());
    }
    m_services.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kEverything);
}

// In the move mode, or with Shift, the release ends a drag, unless Control or Alt is down.
// Otherwise it is a click that edits the selected item at point, provided the item passes its hit
// test there, and a successful edit is recorded as one step.
void CEditShapeTool::OnEditShapeUp(const PointF& point)
{
    // wxWidgets asserts when a window without the capture releases it, and the capture can be lost
    // before the button comes up.
    if (Canvas() && Canvas()->HasCapture())
        Canvas()->ReleaseMouse();
    CViewContext& context = Context();
    if (!m_services.HasSelection()) {
        m_services.TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kEverything);
        return;
    }
    const int mode = context.PointsEditSettings.EditMode;
    const bool control = context.ControlDown;
    const bool alt = context.AltDown;
    // A drag of grabbed points ends as one step wherever the button is let
    // go: the points have moved already.
    if ((mode == POINT_EDIT_MOVE || context.ShiftDown) && !control && !alt) {
        CommitPointDrag();
        return;
    }

    CItem* top = m_services.GetTopSelectedItem();
    CItem* chosen = m_services.GetSelectedItem();
    // DeleteBranchAt below is called through CParentItem, so a top item of another type must be
    // turned away here.
    if (!top || !chosen || !CParentItem::IsParentType(top->GetType())) {
        m_services.TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kEverything);
        return;
    }
    chosen->SetViewState(CViewContext(context));
    if (!chosen->HitTest(point, CViewContext(context))) {
        m_services.TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kEverything);
        return;
    }

    CLandmassItem* land = static_cast<CLandmassItem*>(top);
    const bool self = top->IsSelected();
    const CShorelineSettings shore = GetShorelineSettings();
    auto area = [&]() { return self ? land->GetExtentWithShoreline(shore) : chosen->GetBounds(false); };
    // area() measures afresh at each call: here the shape before the edit, and after a successful
    // edit the new one, so both places are repainted.
    m_services.AddChangedArea(area());
    top->SetViewState(CViewContext(context));
    RectF changed(0, 0, 0, 0);
    wxString refusal;
    int action = UNDO_ACTION_NONE;
    bool done = false;
    // The keys override the mode, and Control is tested first. In the delete mode, Control adds a
    // point; in the add mode, Alt deletes one; with both held, a point is added.
    if ((mode == POINT_EDIT_ADD_POINT && !alt) || control) {
        action = UNDO_ACTION_ADD_POINTS;
        done = top->AddPoint(point);
    } else if ((mode == POINT_EDIT_DELETE_POINT && !control) || alt) {
        action = UNDO_ACTION_DELETE_POINTS;
        done = top->DeletePoint(point, changed, &refusal);
    } else if (mode == POINT_EDIT_MAKE_LINE) {
        action = UNDO_ACTION_MAKE_LINE;
        done = top->MakeLine(point, changed);
    } else if (mode == POINT_EDIT_MAKE_CURVE) {
        action = UNDO_ACTION_MAKE_CURVE;
        done = top->MakeCurve(point);
    } else if (mode == POINT_EDIT_CREATE_BRANCH) {
        action = UNDO_ACTION_CREATE_BRANCH;
        done = top->CreateBranch(point);
    } else if (mode == POINT_EDIT_JOIN_BRANCH) {
        action = UNDO_ACTION_JOIN_BRANCHES;
        done = top->JoinBranches(point, &refusal);
    } else if (mode == POINT_EDIT_DELETE_BRANCH) {
        action = UNDO_ACTION_DELETE_BRANCH;
        done = CParentItem::AsParent(top)->DeleteBranchAt(point, &changed);
    }
    // An edit that fails leaves no undo step.
    if (done) {
        m_services.AddChangedArea(area());
        if (!self && HasExtent(changed))
            m_services.AddChangedArea(changed);
        m_services.RecordChange(CViewChange::OfItemType(action, self ? int(ItemType::Landmass) : top->GetSelectedChildrenType()));
        if (self && !land->IsBaseLandmass() && shore.GetShow())
            m_services.DrawShoreline(m_services.GetInvalidBounds());
    }
    m_services.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kEverything);
    // Only DeletePoint and JoinBranches can give a reason for refusing; the other edits fail
    // without a message.
    if (!done && !refusal.empty())
        ShowMessageBox(refusal, false);
}

// ---- the fractal operations ----------------------------------------------------------------------------

void CEditShapeTool::OnPointsEditOperation(long source, int operation)
{
    if (source == kPointsEditSource)
        ApplyPointsEditOperation(operation);
}

// Operation 0 applies the random fractal, 1 the nested one and 2 removes the fractal; the range
// check means the switch's default can only be 2. The items are walked from index 0 upwards, and
// the first that holds a selection is the only one worked on.
void CEditShapeTool::ApplyPointsEditOperation(int op)
{
    if (!m_services.HasSelection() || !Doc() || op < 0 || op > 2)
        return;
    CViewContext& context = Context();
    const CShorelineSettings shore = GetShorelineSettings();
    auto run = [&](CItem& item, RectF& dirty) {
        const CPointsEditToolSettings settings = context.PointsEditSettings;
        switch (op) {
        case 0: return item.ApplyRandomFractal(settings, dirty);
        case 1: return item.ApplyNestedFractal(settings, dirty);
        default: return item.RemoveFractal(settings, dirty);
        }
    };
    int labelType = 0;
    bool shoreline = false;
    for (int i = 0; i < GetItemCount(); ++i) {
        CLandmassItem* item = Top(i);
        const bool self = i >= 1 && item->IsSelected();
        if (!self && !item->HasSelectedChildren())
            continue;
        item->SetViewState(CViewContext(context));
        RectF dirty(0, 0, 0, 0);
        if (self) {
            labelType = int(ItemType::Landmass);
            // Taken before and again after the operation, because the new outline may cover less
            // than the old one or lie elsewhere.
            m_services.AddChangedArea(item->GetExtentWithShoreline(shore));
            if (run(*item, dirty)) {
                m_services.AddChangedArea(item->GetExtentWithShoreline(shore));
                shoreline = true;
            }
        } else {
            CItem* first = item->GetFirstSelectedChild();
            labelType = first ? first->GetType() : 0;
            // The first selected child's type speaks for all the selected children: when its row
            // keeps the edge, or there is no such child, the operation is not run.
            const bool fixed = !first || GetItemTypeRow(ItemType(labelType)).keepsEdge;
            if (!fixed && run(*item, dirty))
                m_services.AddChangedArea(dirty);
        }
        break;
    }
    m_services.RecordChange(CViewChange::OfItemType(UNDO_ACTION_REGENERATE_SEGMENT, labelType));
    if (shoreline && shore.GetShow())
        m_services.DrawShoreline(m_services.GetInvalidBounds());
    m_services.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kEverything);
}

void CEditShapeTool::TakeSettings(ToolId tool, const CToolSettings& settings)
{
    // A record of another type changes nothing.
    const auto* points = dynamic_cast<const CPointsEditToolSettings*>(&settings);
    if (!points)
        return;
    // Other points edited: the point and segment grabbed among the ones
    // shown before are let go.
    if (points->PointSet != Context().PointsEditSettings.PointSet)
        if (CItem* selected = m_services.GetSelectedItem())
            selected->ClearGrabbed();
    // This must follow the comparison above: once the new record is stored, the point sets would
    // be equal and nothing would be let go.
    Context().PointsEditSettings = *points;
    // The frame's record comes back to the toolbar when it shows again.
    if (CToolSettings* kept = SettingsOf(tool))
        kept->Assign(*points);
    if (m_services.HasSelection())
        m_services.TriggerScreenUpdate(DRAW_FULL, nullptr, Gdiplus::PointF(-1, -1));
}

CToolSettings* CEditShapeTool::ShownSettings(ToolId tool) const
{
    return SettingsOf(tool);
}
