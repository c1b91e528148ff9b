// Children placed into a landmass by the view: windroses, links and items
// moved out of another parent.
#include "items/landmass/LandmassItem.h"

#include "items/line/LinkItem.h"
#include "items/shape/WindroseItem.h"

using Gdiplus::RectF;

namespace {

// Appends a copy of item to the landmass's vector of its type and rebuilds
// the composite over its bounds.
CItem* AppendCopy(CLandmassItem& landmass, const CItem& item, const CViewContext& context, RectF& dirty)
{
    dirty = RectF(0, 0, 0, 0);
    std::vector<CItem*>* children = landmass.GetChildrenOfType(item.GetType());
    if (!children)
        return nullptr;
    CItem* child = item.Clone();
    child->SetViewState(context);
    children->push_back(child);
    dirty = child->GetBounds(false);
    landmass.RebuildComposite(false, wxString(), false, dirty);
    return child;
}

}  // namespace

CItem* CLandmassItem::AddWindrose(const CWindroseItem& windrose, const CViewContext& context, RectF& dirty)
{
    return AppendCopy(*this, windrose, context, dirty);
}

CItem* CLandmassItem::AddLink(const CLinkItem& link, const CViewContext& context, RectF* dirty)
{
    RectF area;
    CItem* child = AppendCopy(*this, link, context, area);
    if (dirty)
        *dirty = area;
    return child;
}

bool CLandmassItem::CanAdopt(const CItem* child)
{
    return child && GetChildrenOfType(child->GetType()) != nullptr;
}

void CLandmassItem::AdoptChild(CItem* child)
{
    if (!CanAdopt(child))
        return;
    GetChildrenOfType(child->GetType())->push_back(child);
    child->SetSelected(false, child->GetPosition(), CViewContext(m_viewContext));
    RemoveSelectedChild(child);
    RebuildComposite(false, wxString(), false, child->GetSelectionBoxRect());
}
