// What the pen and shape tools' hover (view/tools/PenFlow.cpp) asks of the
// view: the rubber band through cell centres with "Snap Center", the traced
// section of Following and the target of Add or Subtract; and the previews
// of the shapes of a fixed size and of the feature tool.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "records/ItemProperties.h"
#include "items/landmass/LandmassItem.h"
#include "map/MapGrid.h"
#include "view/ViewHost.h"

#include <memory>

using Gdiplus::PointF;

namespace {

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

// ---- the helpers of the common hover ---------------------------------------------------------------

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

// ---- the feature tool ----------------------------------------------------------------------------------

