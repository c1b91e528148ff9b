#include "items/base/SelectionRecord.h"

#include "items/base/Item.h"
#include "records/ItemProperties.h"

std::unique_ptr<CItemProperties> MakeSelectionRecord(const std::vector<CItem*>& selected, std::vector<int>& ids,
                                                     bool& locked)
{
    ids.clear();
    locked = false;
    if (selected.empty())
        return nullptr;
    const int type = selected.front()->GetType();
    ids.reserve(selected.size());
    bool mixed = false;
    for (CItem* item : selected) {
        ids.push_back(item->GetId());
        mixed = mixed || item->GetType() != type;
        locked = locked || item->IsLockedProperties();
    }
    if (!mixed)
        if (const CItemProperties* own = selected.front()->GetProperties())
            if (CItemProperties* copy = own->Clone())
                return std::unique_ptr<CItemProperties>(copy);
    auto none = std::make_unique<CItemProperties>();
    none->SetItemType(mixed ? ItemType::Mixed : ItemType(type));
    return none;
}
