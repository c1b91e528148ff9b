// What the pen and shape tools' common flow (view/tools/PenFlow.cpp) asks of
// the view for their press and release: the first and later points of the
// document's in-progress item, the settling of a Bezier end and the closing
// of an outline; and the finish sequence that every gesture ending a drawing
// runs. Turning the
// in-progress item into a map item is FinishDrawing's (QLMViewCommands.cpp).
#include "view/QLMView.h"
#include "view/ViewPainter.h"

#include "document/AtlavantDoc.h"
#include "records/ItemProperties.h"
#include "items/feature/FeatureToolSettings.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapItems.h"
#include "view/MapWindow.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "view/tools/DrawingTool.h"
#include "view/tools/ViewTools.h"

#include <memory>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

// ---- the finish sequence and the mouse capture ----------------------------------------------------

void CQLMView::RunFinishSequence(bool notice)
{
    // The tools end a drawing here when it ends by itself (on its start, on
    // a coast, on an item it joins); a right-click ends the others. A
    // drawing of several clicks ended so leaves the right-click that would
    // have finished it nothing to end, and no menu to open (OnContextMenu).
    const int tool = GetViewContext().ToolId;
    const int pen = GetCurrentPenType();
    CItem* drawing = GetInProgressItem(GetToolItemType(ToolId(tool)));
    const bool clicked = pen != kNoPenType && pen != CToolSettings::kPenDragShape;
    const bool endsItself = clicked && drawing && drawing->GetPointCount() > 1;
    ReleaseCanvasCapture();
    if (notice) {
        FinishAndRestartTool(false);
    } else {
        const CViewContext context = GetViewContext();
        FinishDrawing(context.ToolId, context.ToolKind, true, false, false);
        DeselectAll(true, false, nullptr);
    }
    if (endsItself)
        m_endedOnReleaseTool = tool;
}

void CQLMView::CaptureForPen(int pen)
{
    if ((pen == CToolSettings::kPenFreehand || CToolSettings::IsBezierPen(pen)) && m_canvas && !m_canvas->HasCapture())
        m_canvas->CaptureMouse();
}

// ---- hosts and merge targets ------------------------------------------------------------------------

CItem* CQLMView::FindTopItemAt(const PointF& q, bool includeBase)
{
    CDocVars* vars = DocVars();
    if (!vars)
        return nullptr;
    const CViewContext& context = GetViewContext();
    // Only the landmasses near q can take it: the view's index finds them.
    std::vector<CLandmassItem*> near;
    Painter().CollectTopItemsNear({q}, near);
    if (includeBase && !vars->GetItems().empty())
        near.push_back(Top(0));
    for (CLandmassItem* item : near)
        if (item && item->IsShown() && ItemAcceptsAt(item, q, context))
            return item;
    return nullptr;
}

CItem* CQLMView::FindHostAt(const PointF& q)
{
    CDocVars* vars = DocVars();
    if (!vars || vars->GetItems().empty())
        return nullptr;
    CLandmassItem* base = Top(0);
    int childType = 0;
    if (base && base->FindChildAt(q, CViewContext(GetViewContext()), &childType, false))
        return base;
    return FindTopItemAt(q, false);
}

CItem* CQLMView::FindChildOfTypeAt(CItem* host, int type, const PointF& p, bool fromLast, const PointF* also)
{
    CParentItem* parent = host ? CParentItem::AsParent(host) : nullptr;
    if (!parent)
        return nullptr;
    const CViewContext& context = GetViewContext();
    if (std::vector<CItem*>* children = parent->GetChildrenOfType(type)) {
        const size_t n = children->size();
        for (size_t k = 0; k < n; ++k) {
            CItem* child = (*children)[fromLast ? n - 1 - k : k];
            if (ItemAcceptsAt(child, p, context))
                return child;
        }
    }
    std::vector<CItem*> parents;
    parent->CollectChildParents(parents);
    for (size_t i = parents.size(); i-- > 0;) {
        CItem* candidate = parents[i];
        if (!candidate || !candidate->IsShown())
            continue;
        std::vector<CItem*>* children = CParentItem::AsParent(candidate)->GetChildrenOfType(type);
        if (!children || children->empty() || !ItemAcceptsAt(candidate, p, context))
            continue;
        if (also && !ItemAcceptsAt(candidate, *also, context))
            continue;
        for (size_t k = children->size(); k-- > 0;)
            if (ItemAcceptsAt((*children)[k], p, context))
                return (*children)[k];
    }
    return nullptr;
}

void CQLMView::AdoptLookOf(CItem* item, CItem* source)
{
    // The existing item's own record stays as it is: the look comes from a
    // copy with the size fields left out.
    const CItemProperties* record = source ? source->GetProperties() : nullptr;
    if (!item || !record)
        return;
    const std::unique_ptr<CItemProperties> copy(record->Clone());
    if (!copy)
        return;
    copy->ExcludeSize();
    item->ApplyProperties(copy.get());
}

void CQLMView::JoinItemUnder(CItem* item, const PointF& p)
{
    CDocVars* vars = DocVars();
    if (!item || !vars)
        return;
    const auto& items = vars->GetItems();
    const PointF start = item->GetPosition();
    for (size_t i = items.size(); i-- > 0;) {
        CItem* top = items[i].get();
        if (!top || !top->IsShown() || !ItemAcceptsAt(top, p, GetViewContext()))
            continue;
        if (CItem* child = FindChildOfTypeAt(top, item->GetType(), p, false, &start)) {
            AdoptLookOf(item, child);
            item->SetParent(child);
            return;
        }
    }
}

// ---- the automatic end of an addition -------------------------------------------------------------

bool CQLMView::EndAdditionIfReached(CItem* item, const PointF& p)
{
    CDocVars* vars = DocVars();
    if (!item || !vars || vars->GetItems().size() < 2)
        return false;
    const PointF start = item->GetPosition();
    if (item->GetType() == int(ItemType::Landmass)) {
        // Land is added to the drawn landmass it started in, never to the map
        // root: the addition ends once it comes back into that landmass.
        CItem* land = m_tools->Landmass().FindDrawnLandmassAt(start);
        if (!land || !ItemAcceptsAt(land, p, GetViewContext()))
            return false;
        RunFinishSequence(true);
        return true;
    }
    CItem* host = nullptr;
    int childType = 0;
    CLandmassItem* base = Top(0);
    if (base && base->FindChildAt(start, CViewContext(GetViewContext()), &childType, false))
        host = base;
    if (!host)
        host = FindTopItemAt(start, false);
    if (!host)
        host = Top(1);
    CViewContext atStart(GetViewContext());
    atStart.CursorPoint = start;
    CViewContext atPoint(GetViewContext());
    atPoint.CursorPoint = p;

    std::vector<CItem*> children;
    host->CollectChildren(children);
    for (size_t i = children.size(); i-- > 0;) {
        CItem* child = children[i];
        if (!child || !child->IsShown() || !child->HitTestAtCursor(CViewContext(atStart)))
            continue;
        const bool atP = child->HitTestAtCursor(CViewContext(atPoint));
        if (atP && child->GetType() == item->GetType()) {
            RunFinishSequence(true);
            return true;
        }
        if (atP && child->GetChildCount() > 0) {
            std::vector<CItem*> inner;
            child->CollectChildren(inner);
            for (size_t k = inner.size(); k-- > 0;) {
                CItem* grandchild = inner[k];
                if (!grandchild || grandchild->GetType() != item->GetType() || !grandchild->IsShown() ||
                    !grandchild->HitTestAtCursor(CViewContext(atStart)))
                    continue;
                if (!grandchild->HitTestAtCursor(CViewContext(atPoint)))
                    return false;
                RunFinishSequence(true);
                return true;
            }
        }
        return false;
    }
    return false;
}

// ---- the points of a press ---------------------------------------------------------------------------

void CQLMView::PressFirstPoint(PointF& point, CItem* item, const CToolSettings& settings)
{
    const int type = item->GetType();
    if (settings.Following) {
        CItem* target = FindSnapItemAt(point, type);
        if (target && target->GetPath())
            point = MapItems::SnapOntoEdge(target, point);
    }
    item->AddDrawingPoint(point);
    // The drawing takes the look of an item of its type under its first
    // point, and continues that item.
    if (settings.Merge)
        JoinItemUnder(item, point);
    if (settings.PenType == CToolSettings::kPenDragShape) {
        if (m_canvas && !m_canvas->HasCapture())
            m_canvas->CaptureMouse();
        return;
    }
    if (settings.Following)
        SetSnapTarget(FindSnapItemAt(point, type));
}

void CQLMView::PressFurtherPoint(PointF& point, CItem* item, const CToolSettings& settings, FollowingClick tracing)
{
    const int pen = settings.PenType;
    const int type = item->GetType();
    const bool alt = GetViewContext().AltDown;

    if (settings.Following) {
        const PointF last = item->GetLastPoint();
        CItem* a = FindSnapItemAt(last, type);
        CItem* b = FindSnapItemAt(point, type);
        if (a && a == b) {
            GraphicsPath* preview = item->GetStrokePath();
            if (tracing == FollowingClick::Always || (preview && preview->GetPointCount() > 0)) {
                SetSnapTarget(a);
                const bool onStart = item->HitAnchor(point);
                PointF end = point;
                if (onStart)
                    end = item->GetPosition();
                else if (tracing == FollowingClick::Previewed)
                    end = MapItems::SnapOntoEdge(a, point);
                GraphicsPath section;
                GraphicsPath baseSection;
                a->GetOutlineSection(&section, &baseSection, last, end, item->GetBasePath(), nullptr);
                item->AppendStrokePath(&section, &baseSection, pen == CToolSettings::kPenFreehand || onStart,
                                       false);
                if (alt && item->GetGeometryKind() == GEOMETRY_OPEN)
                    item->StartFigure();
                if (onStart) {
                    RunFinishSequence(true);
                    return;
                }
                CaptureForPen(pen);
                return;
            }
        } else {
            SetSnapTarget(b);
        }
    }

    if (item->GetGeometryKind() == GEOMETRY_OPEN) {
        // An open item stays inside the item that holds its first point (the
        // landmass of the item it continues, when it continues one).
        CDocVars* vars = DocVars();
        const PointF start = item->GetPosition();
        CItem* host = nullptr;
        if (item->HasParent()) {
            CItem* owner = FindOwningLandmass(item->GetParent());
            if (owner && ItemAcceptsAt(owner, start, GetViewContext()))
                host = owner;
        } else if (vars && !vars->GetItems().empty()) {
            // The topmost that accepts the start, hidden or shown: only those
            // the view's index finds near it can, then the base.
            std::vector<CLandmassItem*> near;
            Painter().CollectTopItemsNear({start}, near);
            near.push_back(Top(0));
            for (CLandmassItem* top : near)
                if (ItemAcceptsAt(top, start, GetViewContext())) {
                    host = top;
                    break;
                }
        }
        if (!host || !ItemAcceptsAt(host, point, GetViewContext()))
            return;
        item->AddDrawingPoint(point);
        if (alt) {
            if (CToolSettings::IsBezierPen(pen)) {
                CaptureForPen(pen);
                return;
            }
            item->StartFigure();
        }
    } else {
        if (item->HitAnchor(point) && !CToolSettings::IsBezierPen(pen)) {
            // The outline closes on its start marker; the click adds no
            // point.
            RunFinishSequence(true);
            return;
        }
        item->AddDrawingPoint(point);
        if (item->GetPointCount() > 2 && settings.EditOperation == 1 && !CToolSettings::IsBezierPen(pen) &&
            EndAdditionIfReached(item, point))
            return;
    }
    CaptureForPen(pen);
}

// ---- the end of a release --------------------------------------------------------------------------

