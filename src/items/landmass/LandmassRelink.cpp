// Relinking a feature picture over a landmass and the parents inside it.
#include "items/landmass/LandmassItem.h"

#include "records/ItemTypes.h"

using Gdiplus::RectF;

RectF CLandmassItem::RelinkFeatureImages(const CFeatureImageRef& oldRef, const CFeatureImageRef& newRef,
                                         std::vector<int>& ids)
{
    // The landmass's own composite is rebuilt once, below, over everything
    // that changed: the child parents' pictures are drawn into it.
    std::vector<RectF> areas;
    RectF area = CParentItem::RelinkFeatureImages(oldRef, newRef, ids, &areas);
    std::vector<CItem*> parents;
    CollectChildParents(parents);
    for (CItem* child : parents) {
        CParentItem* parent = AsParent(child);
        const std::vector<CItem*>* features = parent ? parent->GetChildrenOfType(int(ItemType::Feature)) : nullptr;
        if (!features || features->empty())
            continue;
        const RectF inner = parent->RelinkFeatureImages(oldRef, newRef, ids);
        if (inner.Width != 0 && inner.Height != 0) {
            areas.push_back(inner);
            area = UnionRects(area, inner);
        }
    }
    // Nothing to rebuild when no feature showed the picture: no area would
    // rebuild the whole composite for nothing. The map's own composite is
    // rebuilt over each area apart.
    if (!areas.empty())
        RebuildCompositeOver(areas, false);
    return area;
}
