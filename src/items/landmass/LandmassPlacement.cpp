// Items moved out of another parent, taken over by a landmass as they are.
#include "items/landmass/LandmassItem.h"

using Gdiplus::RectF;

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
