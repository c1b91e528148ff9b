// Relinking a feature picture: the features of a parent that show one
// picture are given another.
#include "items/base/ParentItem.h"

#include "items/base/ParentItemDetail.h"
#include "items/feature/FeatureItem.h"
#include "records/ItemTypes.h"

using Gdiplus::RectF;
using ParentItemDetail::IsType;

RectF CParentItem::RelinkFeatureImages(const CFeatureImageRef& from, const CFeatureImageRef& to,
                                       std::vector<int>& changedIds, std::vector<RectF>* areas)
{
    RectF dirty(0, 0, 0, 0);
    std::vector<CItem*>* features = GetChildrenOfType(int(ItemType::Feature));
    if (!features)
        return dirty;
    std::vector<RectF> changed;
    for (CItem* child : *features) {
        if (!IsType(child, ItemType::Feature))
            continue;
        auto* feature = static_cast<CFeatureItem*>(child);
        if (feature->GetType() == CFeatureItem::FEATURE_INSTANCE_SET)
            continue;
        // Most features show another picture: look before copying.
        if (static_cast<const CFeatureProperties*>(feature->GetProperties())->Picture() != from)
            continue;
        CFeatureProperties record = feature->CopyProperties();
        const RectF before = feature->GetSelectionBoxRect();
        record.SetPicture(to);
        // A feature whose properties are locked keeps its picture and is
        // not counted.
        if (!feature->ApplyProperties(&record))
            continue;
        changedIds.push_back(feature->GetId());
        const RectF area = UnionRects(before, feature->GetSelectionBoxRect());
        changed.push_back(area);
        dirty = UnionRects(dirty, area);
    }
    if (areas)
        areas->insert(areas->end(), changed.begin(), changed.end());
    else if (!changed.empty())
        RebuildCompositeOver(changed, false);
    return dirty;
}
