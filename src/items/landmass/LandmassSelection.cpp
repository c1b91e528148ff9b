// The landmass's own rules of the marquee and of the layers tree: both reach
// into the child parents (caves, corridors, closed areas, walls, city
// walls) that hold what is selected.
#include "items/landmass/LandmassItem.h"

#include "records/LayerNode.h"

#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

bool CLandmassItem::SelectChildrenInRect(const PointF& start, bool noCursor, RectF rect)
{
    m_selected = false;
    if (!noCursor) {
        std::vector<CItem*> parents;
        CollectChildParents(parents);
        for (auto it = parents.rbegin(); it != parents.rend(); ++it) {
            CItem* parent = *it;
            if (!parent || !parent->IsShown() || !parent->HitTest(start, CViewContext(m_viewContext)))
                continue;
            parent->SetViewState(CViewContext(m_viewContext));
            if (parent->SelectChildrenInRect(start, false, rect)) {
                AppendSelectedChild(parent);
                return true;
            }
            break;
        }
    }
    return CParentItem::SelectChildrenInRect(start, noCursor, rect);
}

bool CLandmassItem::SelectChildByNode(const CLayerNode& node)
{
    m_viewContext.DownPoint = PointF(-1, -1);
    if (node.GetItemType() == static_cast<int>(ItemType::Landmass)) {
        if (m_isBase || !m_show)
            return false;
        DeselectChildren(nullptr);
        if (!m_selected) {
            m_selected = true;
            RebuildSelectionBox();
        }
        StampSelectionTime();
        return false;
    }
    if (node.GetLevel1Type() != 0) {
        const std::vector<CItem*>* parents = GetChildrenOfType(node.GetLevel1Type());
        const int index = node.GetLevel1Index();
        if (!parents || index < 0 || static_cast<size_t>(index) >= parents->size())
            return false;
        CItem* parent = (*parents)[static_cast<size_t>(index)];
        if (!parent || !IsParentType(parent->GetType()))
            return false;
        // Alt: the child parent keeps what it holds and selects nothing by
        // position; the node names what it selects.
        m_viewContext.AltDown = true;
        SelectChild(parent, PointF(0, 0), CViewContext(m_viewContext), true);
        m_selected = false;
        StampSelectionTime();
        return parent->SelectChildByNode(node);
    }
    return CParentItem::SelectChildByNode(CLayerNode(node));
}
