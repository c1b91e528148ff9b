#include "items/base/SelectionRecord.h"

#include "items/base/Item.h"
#include "items/base/ItemRegistry.h"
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
            if (CItemProperties* copy = own->Clone()) {
                // Several items show what they share: a value on which they
                // differ is not valid in the record, so an edit of one value
                // changes only that value on each of them.
                const CItemRegistry& registry = CItemRegistry::Instance();
                for (size_t i = 1; i < selected.size(); ++i)
                    if (const CItemProperties* other = selected[i]->GetProperties())
                        registry.MergeProperties(*copy, *other);
                return std::unique_ptr<CItemProperties>(copy);
            }
    auto none = std::make_unique<CItemProperties>();
    none->SetItemType(mixed ? ItemType::Mixed : ItemType(type));
    return none;
}
