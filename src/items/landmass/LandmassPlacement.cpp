// Items moved out of another parent, taken over by a landmass as they are.
#include "items/landmass/LandmassItem.h"

bool CLandmassItem::CanAdopt(const CItem* child)
{
    return child && GetChildrenOfType(child->GetType()) != nullptr;
}
