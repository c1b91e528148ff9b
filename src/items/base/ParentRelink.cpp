// Relinking a feature picture: the features of a parent that show one
// picture are given another.
#include "items/base/ParentItem.h"

#include "items/base/ParentItemDetail.h"
#include "items/feature/FeatureItem.h"
#include "records/ItemTypes.h"

using Gdiplus::RectF;
using ParentItemDetail::IsType;

RectF CParentItem::RelinkFeatureImages(const CFeatureImageRef& from, const CFeatureImageRef& to,
                                       std::vector<int>& changedIds, bool rebuild)
{
    RectF dirty(0, 0, 0, 0);
    std::vector<CItem*>* features = GetChildrenOfType(int(ItemType::Feature));
    if (!features)
        return dirty;
    bool changed = false;
    for (CItem* child : *features) {
        if (!IsType(child, ItemType::Feature))
            continue;
        auto* feature = static_cast<CFeatureItem*>(child);
        if (feature->GetType() == CFeatureItem::FEATURE_INSTANCE_SET)
            continue;
        CFeatureProperties record = feature->CopyProperties();
        if (record.GetPicture() != from)
            continue;
        const RectF before = feature->GetSelectionBoxRect();
        record.SetPicture(to);
        // A feature whose properties are locked keeps its picture and is
        // not counted.
        if (!feature->ApplyProperties(&record))
            continue;
        changed = true;
        changedIds.push_back(feature->GetId());
        dirty = UnionRects(dirty, before);
        dirty = UnionRects(dirty, feature->GetSelectionBoxRect());
    }
    if (changed && rebuild)
        RebuildComposite(false, wxString(), false, dirty);
    return dirty;
}
