// The common pen flow of the drawing tools: the press that puts the
// in-progress item's first and later points down, the drag step of the
// freehand, Bezier and shape pens, the hover that previews the next point
// (with the action hint of what a click would do there) and the release
// that settles a Bezier end, closes an outline or ends a stroke on an item
// of its own type.
#include "view/tools/DrawingTool.h"

#include "document/AtlavantDoc.h"
#include "items/base/ParentItem.h"
#include "items/base/ViewContext.h"
#include "items/landmass/LandmassItem.h"
#include "records/ItemProperties.h"
#include "records/ItemTypes.h"
#include "view/ActionHint.h"
#include "view/MapItems.h"
#include "view/RedrawQueue.h"
#include "view/tools/ViewTools.h"

#include <vector>

using Gdiplus::PointF;

namespace {

// Pointer events become calls on one in-progress item: its point count tells a first point from a
// later one, and its geometry kind decides between closing an outline and joining an open stroke.
// Press and release change the drawing; the drag and the two hovers move its live end, then
// invalidate its bounds and ask for a redraw of the temporary items. The hovers also begin a fresh
// action hint before they search the map. A release must settle a pending Bezier segment before it
// tests for closing, because settling can move the end point.
const PointF kEverything(-1, -1);

}  // namespace

// ---- the press -------------------------------------------------------------------------------------

void CDrawingTool::PressPen(PointF& point, CItem* item, CToolSettings* settings)
{
    if (!item || !settings)
        return;
    // Settings and view state go onto the item before the point count is looked at, so the first
    // point and the later ones are both placed under the tool's current settings.
    item->ApplyToolSettings(*settings);
    item->SetViewState(CViewContext(Context()));
    if (item->GetPointCount() == 0) {
        m_services.PressFirstPoint(point, item, *settings);
        return;
    }
    // A second click while a shape is spanned does nothing.
    if (settings->PenType == CToolSettings::kPenDragShape)
        return;
    m_services.PressFurtherPoint(point, item, *settings, CToolServices::FollowingClick::Previewed);
}

// ---- the drag step -----------------------------------------------------------------------------------

void CDrawingTool::DragPen(const PointF& point, CItem* item, CToolSettings* settings, bool control)
{
    if (!item || !settings)
        return;
    const int pen = settings->PenType;
    // Edit operation 3 draws with the pen only when DrawShape is 3 as well. With operation 3 and
    // DrawShape 1, even a freehand pen takes the shape branch below; with operation 1, DrawShape
    // is not consulted.
    const bool penDrawing =
        pen != CToolSettings::kPenDragShape && (settings->EditOperation != 3 || settings->DrawShape == 3);
    if (penDrawing) {
        if (pen == CToolSettings::kPenFreehand) {
            // Away from the start the stroke grows, provided it has a position. On the start
            // nothing is added: with 5 points or fewer the pointer has barely left it, so the
            // stroke simply waits, and from 6 points it closes. The item is still used after the
            // finish sequence, so that call must leave the pointer valid.
            if (!item->HitAnchor(point)) {
                if (item->HasPosition())
                    item->AddDrawingPoint(point);
            } else if (item->GetPointCount() > 5) {
                // Back on its start: the stroke closes and the tool starts
                // over.
                m_services.RunFinishSequence(true);
            }
            if (settings->Following) {
                if (CItem* under = m_services.FindSnapItemAt(point, int(ItemType::Partition))) {
                    // Stays empty when the partition has no properties; the hint is shown all the
                    // same.
                    wxString name;
                    if (CItemProperties* properties = under->GetProperties())
                        name = properties->GetName().GetName();
                    Hint().Show(point, HINT_CONTINUE_FOLLOWING, name);
                }
            }
        } else if (pen == CToolSettings::kPenBezier || pen == CToolSettings::kPenBezierFractal) {
            // A handle pulled off the item that holds the drawing's start
            // does not move (landmasses hold themselves).
            bool moves = true;
            if (item->GetType() != int(ItemType::Landmass)) {
                CItem* top = m_services.FindTopItemAt(item->GetPosition(), true);
                // The test uses the point where the button went down, not the present pointer, so
                // dragging the handle outside the item does not stop it. With no item under the
                // start, the handle moves.
                if (top && !top->HitTest(Context().DownPoint, CViewContext(Context())))
                    moves = false;
            }
            if (moves)
                item->DragBezierHandle(point);
        }
    } else {
        // The dragged shape's corner snaps like a hover (Control bypasses
        // the grid).
        item->BeginStroke(SnapHoverPoint(point, false));
    }
    // The bounds are read after the item has changed, so they take in the end it has just been
    // given.
    Redraw().Invalidate(item->GetDrawnBounds(true));
    m_services.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kEverything);
}

// ---- the hover ---------------------------------------------------------------------------------------

void CDrawingTool::HoverPen(const PointF& point, CItem* item, CToolSettings* settings, CItemProperties* properties)
{
    // Comes before the null check, so the hint is begun anew even when there is no item to
    // preview.
    Hint().BeginHover(point);
    if (!item || !settings)
        return;
    // A working copy: the closing test below may move it onto the outline's start, and the hints
    // and searches after that use the moved point.
    PointF p = point;
    item->BeginStroke(p);
    const CViewContext& context = Context();
    const int pen = settings->PenType;
    const int count = item->GetPointCount();
    const int type = item->GetType();
    const bool gridShown = m_services.IsGridShown();

    // The rubber band steps through the centres of the cells it crosses.
    if (SnapMode() == SNAP_CENTER && gridShown && !context.ControlDown &&
        (pen == CToolSettings::kPenFractal || pen == CToolSettings::kPenLine) && count > 0)
        m_services.StepThroughCells(item, p);

    if (context.AltDown && item->GetGeometryKind() == GEOMETRY_OPEN && count > 0)
        Hint().Show(p, HINT_CREATE_BRANCH);

    // Remembers that the preview follows an existing outline, so that the closing test does not
    // replace that end with a straight jump to the start.
    bool traced = false;
    if (settings->Following && pen != CToolSettings::kPenDragShape)
        traced = HoverFollowing(p, item, type, HINT_CONTINUE_FOLLOWING);

    if (settings->Merge) {
        // Without a first point there is no start to search from, so the host is looked up under
        // the pointer.
        if (count == 0) {
            CItem* host = m_services.FindHostAt(p);
            if (m_services.FindChildOfTypeAt(host, type, p, false, nullptr))
                Hint().Show(p, HINT_START_BRANCH);
        } else {
            // From here the host depends on where the stroke began, not on the pointer. The map
            // root wins if one of its children lies at the start, then the topmost item there,
            // then the root as a fallback.
            const PointF start = item->GetPosition();
            CItem* host = nullptr;
            int childType = 0;
            CLandmassItem* base = m_services.DocVars() && !m_services.DocVars()->GetItems().empty() ? Top(0) : nullptr;
            if (base && base->FindChildAt(start, CViewContext(context), &childType, false))
                host = base;
            if (!host)
                host = m_services.FindTopItemAt(start, true);
            if (!host)
                host = base;
            // The pointer must also lie within that host; outside it, neither the hint nor the
            // item's look changes.
            if (host && host->IsShown() && ItemAcceptsAt(host, p, context)) {
                if (CItem* child = m_services.FindChildOfTypeAt(host, type, p, false, &start)) {
                    Hint().Show(p, HINT_MERGE);
                    // Only an item without a parent borrows the look of the one it would join; an
                    // item that already has a parent keeps its own.
                    if (!item->HasParent())
                        m_services.AdoptLookOf(item, child);
                } else if (!item->HasParent() && properties && CParentItem::AsParent(host)->GetChildrenOfType(type)) {
                    // Off every item of its type the drawing shows its tool's
                    // own look again.
                    item->ApplyProperties(properties);
                }
            }
        }
    }

    if (item->GetGeometryKind() == GEOMETRY_CLOSED) {
        // An outline needs three points to close: over the start with 2 points nothing happens,
        // with 3 the finish hint appears.
        if (item->HitAnchor(p) && count > 2) {
            // With centre snapping on a visible grid the end stays where it is; otherwise it jumps
            // exactly onto the start.
            if (!(SnapMode() == SNAP_CENTER && gridShown)) {
                p = item->GetPosition();
                if (!traced)
                    item->BeginStroke(p);
            }
            Hint().Show(p, HINT_FINISH);
        }
        if (settings->EditOperation == 1 || settings->EditOperation == 2)
            m_services.HoverEditTarget(p, item, settings->EditOperation);
    }

    // The tool's own hint (spiral and platform stairs say which angle the
    // next click sets).
    if (const int hint = m_services.GetTools().Chosen().DrawingHint(*item, settings); hint != HINT_NONE)
        Hint().Show(p, hint);
    if (Context().DrawsSpans()) {
        CItem* top = m_services.FindTopItemAt(p, true);
        if (!top && m_services.DocVars() && !m_services.DocVars()->GetItems().empty())
            top = Top(0);
        if (CParentItem* host = top ? CParentItem::AsParent(top) : nullptr) {
            // Built on the first hover that gets here and kept afterwards, so the type table is
            // not filtered again on every mouse move.
            static const std::vector<ItemType> kCrossed =
                GetTypesWhere([](const ItemTypeRow& row) { return row.bridged; });
            for (const ItemType crossed : kCrossed) {
                std::vector<CItem*>* children = host->GetChildrenOfType(int(crossed));
                if (!children)
                    continue;
                // The inner break leaves only the loop over the children; this flag ends the loop
                // over the types too, so the first child hit settles the hint.
                bool found = false;
                for (CItem* child : *children) {
                    if (ItemAcceptsAt(child, p, context)) {
                        // With no point down the click would start the bridge; with one or more it
                        // would end it.
                        Hint().Show(p, count == 0 ? HINT_START_BRIDGE : HINT_END_BRIDGE);
                        found = true;
                        break;
                    }
                }
                if (found)
                    break;
            }
        }
    }

    Redraw().Invalidate(item->GetDrawnBounds(true));
    m_services.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kEverything);
    // Read after the hint calls above, since the cursor depends on whether any of them left a
    // hint: 10 with one, 19 without.
    Context().CursorId = Hint().GetMode() == HINT_NONE ? 19 : 10;
}

// ---- the release -------------------------------------------------------------------------------------

void CDrawingTool::ReleasePen(const PointF& point, CItem* item, CToolSettings* settings)
{
    if (!item || !settings)
        return;
    const int pen = settings->PenType;
    // A spanned shape is complete on release, so the closing and merging tests below are skipped.
    if (pen == CToolSettings::kPenDragShape) {
        m_services.RunFinishSequence(true);
        return;
    }
    PointF p = point;
    bool settled = false;
    if (CToolSettings::IsBezierPen(pen)) {
        // Replaces p with the settled end when a segment was pending. Alt starts the new figure
        // only afterwards, so the segment just drawn is committed first.
        settled = SettleBezierEnd(item, *settings, p);
        if (Context().AltDown && item->GetGeometryKind() == GEOMETRY_OPEN)
            item->StartFigure();
    }
    // Bezier pens get here only if a segment was settled, so the release of the first click cannot
    // close the outline. Returning keeps the merge test from finishing the same drawing twice.
    if (item->GetGeometryKind() == GEOMETRY_CLOSED && (settled || pen == CToolSettings::kPenFreehand) &&
        CloseOnRelease(p, item, *settings))
        return;
    if (settings->Merge && item->GetPointCount() > 1) {
        // A stroke released on an item of its own type ends there, so that
        // the add joins the two.
        const PointF start = item->GetPosition();
        // As in the hover, the host is sought at the start of the stroke, and the release point
        // must then lie within it.
        CItem* host = m_services.FindTopItemAt(start, true);
        if (!host)
            host = Top(0);
        if (host && ItemAcceptsAt(host, p, Context()) &&
            m_services.FindChildOfTypeAt(host, item->GetType(), p, true, &start)) {
            m_services.RunFinishSequence(true);
        }
    }
}

// ---- shapes of a fixed size -------------------------------------------------------------------------

void CDrawingTool::HoverFixedSizeShape(const PointF& point, CItem* item, CToolSettings* settings,
                                       CItemProperties* properties)
{
    Hint().BeginHover(point);
    if (!item || !settings)
        return;
    const CViewContext& context = Context();
    item->BeginStroke(point);
    const int count = item->GetPointCount();
    const int type = item->GetType();
    const int operation = settings->EditOperation;

    if (item->GetGeometryKind() == GEOMETRY_CLOSED && (operation == 1 || operation == 2)) {
        CItem* host = nullptr;
        int childType = 0;
        CLandmassItem* base = GetItemCount() > 0 ? Top(0) : nullptr;
        // The root is considered only before the first point; once one is down, the topmost item
        // under the pointer is the host.
        if (count == 0 && base && base->FindChildAt(point, CViewContext(context), &childType, false))
            host = base;
        if (!host)
            host = m_services.FindTopItemAt(point, true);
        if (host) {
            bool found = false;
            std::vector<CItem*> children;
            host->CollectChildren(children);
            // Runs from the last child to the first. The index is tested before it is lowered, so
            // 3 children give 2, 1, 0 and an empty list ends at once without wrapping the unsigned
            // value.
            for (size_t i = children.size(); i-- > 0 && !found;) {
                CItem* child = children[i];
                if (!child || !child->IsShown())
                    continue;
                // A child of the same type is judged by its own area and not searched further; a
                // miss moves on to the next child. Children of other types are searched one level
                // deeper.
                if (child->GetType() == type) {
                    found = ItemAcceptsAt(child, point, context);
                    continue;
                }
                std::vector<CItem*> inner;
                child->CollectChildren(inner);
                for (size_t k = inner.size(); k-- > 0 && !found;)
                    found = inner[k] && inner[k]->GetType() == type && ItemAcceptsAt(inner[k], point, context);
            }
            // Operation 1 adds and 2 subtracts. Without a target the hint is cleared only before
            // the first point; later it is left as it stands.
            if (found)
                Hint().Show(point, operation == 1 ? HINT_ADD : HINT_SUBTRACT);
            else if (count == 0)
                Hint().Show(point, HINT_NONE);
        }
    }

    // Open items look for a merge partner only before their first point, and go back to the tool's
    // own look when the pointer leaves it.
    if (item->GetGeometryKind() == GEOMETRY_OPEN && settings->Merge && count == 0) {
        CItem* child = m_services.FindChildOfTypeAt(m_services.FindHostAt(point), type, point, false, nullptr);
        if (child) {
            Hint().Show(point, HINT_MERGE);
            if (!item->HasParent())
                m_services.AdoptLookOf(item, child);
        } else if (!item->HasParent() && properties) {
            item->ApplyProperties(properties);
        }
    }

    Redraw().Invalidate(item->GetDrawnBounds(true));
    m_services.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kEverything);
    // Unlike the pen hover, this one sets the same cursor whether or not a hint is shown.
    Context().CursorId = 0;
}

// ---- the release of the Bezier pens and of closed outlines ---------------------------------------

bool CDrawingTool::SettleBezierEnd(CItem* item, const CToolSettings& settings, PointF& point) const
{
    PointF p;
    // Both calls commit the pending segment and return its end, or (-1, -1) if there was none. The
    // fractal one also needs the settings and the context's random source.
    if (settings.PenType == CToolSettings::kPenBezier) {
        p = item->ResolveDrawPoint();
    } else {
        const CToolSettings copy(settings);
        p = item->CommitPendingFractalSegment(copy, Context().Random);
    }
    // Nothing was pending (the release of the first click): the release
    // point stays.
    if (p.X == -1 && p.Y == -1)
        return false;
    // Written only on success, so after a false result the caller still holds the release point.
    point = p;
    return true;
}

// True tells the caller that the drawing has been ended here and must not be processed further.
bool CDrawingTool::CloseOnRelease(const PointF& p, CItem* item, const CToolSettings& settings) const
{
    if (item->HitAnchor(p)) {
        m_services.RunFinishSequence(false);
        return true;
    }
    // The addition is tried only with three points or more and operation 1: 2 points, or operation
    // 2, give false without calling the service.
    return item->GetPointCount() > 2 && settings.EditOperation == 1 && m_services.EndAdditionIfReached(item, p);
}
