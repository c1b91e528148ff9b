#include "items/base/ParentItem.h"

void CParentItem::CollectChildParents(std::vector<CItem*>& /*out*/) {}

std::vector<CItem*>* CParentItem::GetChildrenOfType(int /*type*/)
{
    return nullptr;
}
