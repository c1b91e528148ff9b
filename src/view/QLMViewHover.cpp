// The previews of the pen and shape tools while the mouse moves with no
// button held: the rubber band to the pointer (through cell centres with
// "Snap Center"), the traced section of Following, the merged look over an
// item of the same type, the outline snapping shut on its start marker, and
// the action hint that says what a click would do there.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "records/ItemProperties.h"
#include "items/landmass/LandmassItem.h"
#include "map/MapGrid.h"
#include "view/ViewHost.h"
#include "view/tools/ViewTool.h"
#include "view/tools/ViewTools.h"

#include <memory>

using Gdiplus::PointF;

namespace {

const PointF kEverything(-1, -1);

wxString NameOf(CItem* item)
{
    CItemProperties* properties = item ? item->GetProperties() : nullptr;
    return properties ? properties->GetName().GetName() : wxString();
}

// The hit test of a boundary is its outline; as an Add or Subtract target it
// is the plain item's.
bool AcceptsAsTarget(CItem* item, const PointF& p, const CViewContext& context)
{
    if (item && item->GetType() == int(ItemType::Boundary))
        return item->CItem::HitTest(p, CViewContext(context));
    return ItemAcceptsAt(item, p, context);
}

}  // namespace

// ---- the common hover ------------------------------------------------------------------------------

void CQLMView::HoverDrawingTool(const PointF& point, CItem* item, CToolSettings* settings,
                                CItemProperties* properties)
{
    m_actionHint.BeginHover(point);
    if (!item || !settings)
        return;
    PointF p = point;
    item->BeginStroke(p);
    const CViewContext& context = GetViewContext();
    const int pen = settings->PenType;
    const int count = item->GetPointCount();
    const int type = item->GetType();
    const bool gridShown = IsGridShown();

    // The rubber band steps through the centres of the cells it crosses.
    if (m_snapMode == SNAP_CENTER && gridShown && !context.ControlDown &&
        (pen == CToolSettings::kPenFractal || pen == CToolSettings::kPenLine) && count > 0)
        StepThroughCells(item, p);

    if (context.AltDown && item->GetGeometryKind() == GEOMETRY_OPEN && count > 0)
        m_actionHint.Show(p, HINT_CREATE_BRANCH);

    bool traced = false;
    if (settings->Following && pen != CToolSettings::kPenDragShape)
        traced = HoverFollowing(p, item, type, HINT_CONTINUE_FOLLOWING);

    if (settings->Merge) {
        if (count == 0) {
            CItem* host = FindHostAt(p);
            if (FindChildOfTypeAt(host, type, p, false, nullptr))
                m_actionHint.Show(p, HINT_START_BRANCH);
        } else {
            const PointF start = item->GetPosition();
            CItem* host = nullptr;
            int childType = 0;
            CLandmassItem* base = DocVars() && !DocVars()->GetItems().empty() ? Top(0) : nullptr;
            if (base && base->FindChildAt(start, CViewContext(context), &childType, false))
                host = base;
            if (!host)
                host = FindTopItemAt(start, true);
            if (!host)
                host = base;
            if (host && host->IsShown() && ItemAcceptsAt(host, p, context)) {
                if (CItem* child = FindChildOfTypeAt(host, type, p, false, &start)) {
                    m_actionHint.Show(p, HINT_MERGE);
                    if (!item->HasParent())
                        AdoptLookOf(item, child);
                } else if (!item->HasParent() && properties && CParentItem::AsParent(host)->GetChildrenOfType(type)) {
                    // Off every item of its type the drawing shows its tool's
                    // own look again.
                    item->ApplyProperties(properties);
                }
            }
        }
    }

    if (item->GetGeometryKind() == GEOMETRY_CLOSED) {
        if (item->HitAnchor(p) && count > 2) {
            if (!(m_snapMode == SNAP_CENTER && gridShown)) {
                p = item->GetPosition();
                if (!traced)
                    item->BeginStroke(p);
            }
            m_actionHint.Show(p, HINT_FINISH);
        }
        if (settings->EditOperation == 1 || settings->EditOperation == 2)
            HoverEditTarget(p, item, settings->EditOperation);
    }

    // The tool's own hint (spiral and platform stairs say which angle the
    // next click sets).
    if (const int hint = m_tools->Chosen().DrawingHint(*item, settings); hint != HINT_NONE)
        m_actionHint.Show(p, hint);
    if (GetViewContext().DrawsSpans()) {
        CItem* top = FindTopItemAt(p, true);
        if (!top && DocVars() && !DocVars()->GetItems().empty())
            top = Top(0);
        if (CParentItem* host = top ? CParentItem::AsParent(top) : nullptr) {
            static const std::vector<ItemType> kCrossed =
                GetTypesWhere([](const ItemTypeRow& row) { return row.bridged; });
            for (const ItemType crossed : kCrossed) {
                std::vector<CItem*>* children = host->GetChildrenOfType(int(crossed));
                if (!children)
                    continue;
                bool found = false;
                for (CItem* child : *children) {
                    if (ItemAcceptsAt(child, p, context)) {
                        m_actionHint.Show(p, count == 0 ? HINT_START_BRIDGE : HINT_END_BRIDGE);
                        found = true;
                        break;
                    }
                }
                if (found)
                    break;
            }
        }
    }

    m_redraw.Invalidate(item->GetDrawnBounds(true));
    TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kEverything);
    GetViewContext().CursorId = m_actionHint.GetMode() == HINT_NONE ? 19 : 10;
}

void CQLMView::StepThroughCells(CItem* item, const PointF& p)
{
    if (!item || !m_doc)
        return;
    CMapGrid grid;
    static_cast<CGridSettings&>(grid) = m_doc->GetGrid().GetSettings();
    item->SetStrokePoints(grid.GetCellsAlongLine(item->GetLastPoint(), p, GetMapSettings().Size));
}

void CQLMView::HoverEditTarget(const PointF& p, CItem* item, int operation)
{
    CDocVars* vars = DocVars();
    if (!vars || vars->GetItems().empty())
        return;
    const CViewContext& context = GetViewContext();
    const int count = item->GetPointCount();
    const PointF start = item->GetPosition();
    CLandmassItem* base = Top(0);
    int childType = 0;
    CItem* host = nullptr;
    if (count == 0) {
        if (base && base->FindChildAt(p, CViewContext(context), &childType, false))
            host = base;
        else
            host = FindTopItemAt(p, true);
    } else if (base && base->FindChildAt(start, CViewContext(context), &childType, false)) {
        if (base->FindChildAt(p, CViewContext(context), &childType, false))
            host = base;
    } else {
        CItem* top = FindTopItemAt(start, false);
        if (top && ItemAcceptsAt(top, p, context))
            host = top;
    }
    if (!host)
        return;

    const bool add = operation == 1;
    if (item->GetType() == int(ItemType::Landmass)) {
        if (host == base) {
            if (count == 0)
                m_actionHint.Show(p, HINT_NONE);
            return;
        }
        wxString name = NameOf(host);
        if (count == 0) {
            if (ItemAcceptsAt(host, p, context))
                m_actionHint.Show(p, add ? HINT_START_ADDING : HINT_START_SUBTRACTING, name);
        } else if (add) {
            m_actionHint.Show(p, HINT_FINISH_ADDING, name);
        }
        return;
    }

    // The target: a child of the item's type, or one inside a child of
    // another type; the first one tested ends the search.
    auto test = [&](CItem* candidate) -> bool {
        if (count == 0) {
            if (!AcceptsAsTarget(candidate, p, context))
                return false;
            wxString name = NameOf(candidate);
            m_actionHint.Show(p, add ? HINT_START_ADDING : HINT_START_SUBTRACTING, name);
            return true;
        }
        if (!AcceptsAsTarget(candidate, start, context) || !AcceptsAsTarget(candidate, p, context))
            return false;
        if (add) {
            wxString name = NameOf(candidate);
            m_actionHint.Show(p, HINT_FINISH_ADDING, name);
        }
        return true;
    };
    std::vector<CItem*> children;
    host->CollectChildren(children);
    bool found = false;
    for (size_t i = children.size(); i-- > 0 && !found;) {
        CItem* child = children[i];
        if (!child || !child->IsShown())
            continue;
        if (child->GetType() == item->GetType()) {
            found = test(child);
            continue;
        }
        std::vector<CItem*> inner;
        child->CollectChildren(inner);
        for (size_t k = inner.size(); k-- > 0 && !found;)
            if (inner[k] && inner[k]->GetType() == item->GetType() && inner[k]->IsShown())
                found = test(inner[k]);
    }
    if (!found && count == 0)
        m_actionHint.Show(p, HINT_NONE);
}

// ---- shapes of a fixed size -------------------------------------------------------------------------

void CQLMView::HoverFixedSizeShape(const PointF& point, CItem* item, CToolSettings* settings,
                                   CItemProperties* properties)
{
    m_actionHint.BeginHover(point);
    if (!item || !settings)
        return;
    const CViewContext& context = GetViewContext();
    item->BeginStroke(point);
    const int count = item->GetPointCount();
    const int type = item->GetType();
    const int operation = settings->EditOperation;

    if (item->GetGeometryKind() == GEOMETRY_CLOSED && (operation == 1 || operation == 2)) {
        CItem* host = nullptr;
        int childType = 0;
        CLandmassItem* base = DocVars() && !DocVars()->GetItems().empty() ? Top(0) : nullptr;
        if (count == 0 && base && base->FindChildAt(point, CViewContext(context), &childType, false))
            host = base;
        if (!host)
            host = FindTopItemAt(point, true);
        if (host) {
            bool found = false;
            std::vector<CItem*> children;
            host->CollectChildren(children);
            for (size_t i = children.size(); i-- > 0 && !found;) {
                CItem* child = children[i];
                if (!child || !child->IsShown())
                    continue;
                if (child->GetType() == type) {
                    found = ItemAcceptsAt(child, point, context);
                    continue;
                }
                std::vector<CItem*> inner;
                child->CollectChildren(inner);
                for (size_t k = inner.size(); k-- > 0 && !found;)
                    found = inner[k] && inner[k]->GetType() == type && ItemAcceptsAt(inner[k], point, context);
            }
            if (found)
                m_actionHint.Show(point, operation == 1 ? HINT_ADD : HINT_SUBTRACT);
            else if (count == 0)
                m_actionHint.Show(point, HINT_NONE);
        }
    }

    if (item->GetGeometryKind() == GEOMETRY_OPEN && settings->Merge && count == 0) {
        CItem* child = FindChildOfTypeAt(FindHostAt(point), type, point, false, nullptr);
        if (child) {
            m_actionHint.Show(point, HINT_MERGE);
            if (!item->HasParent())
                AdoptLookOf(item, child);
        } else if (!item->HasParent() && properties) {
            item->ApplyProperties(properties);
        }
    }

    m_redraw.Invalidate(item->GetDrawnBounds(true));
    TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kEverything);
    GetViewContext().CursorId = 0;
}

// ---- the feature tool ----------------------------------------------------------------------------------

