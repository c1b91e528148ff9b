// Relinking a feature picture over a landmass and the parents inside it.
#include "items/landmass/LandmassItem.h"

#include "records/ItemTypes.h"

using Gdiplus::RectF;

RectF CLandmassItem::RelinkFeatureImages(const CFeatureImageRef& oldRef, const CFeatureImageRef& newRef,
                                         std::vector<int>& ids)
{
    // The landmass's own composite is rebuilt once, below, over everything
    // that changed: the child parents' pictures are drawn into it.
    RectF area = CParentItem::RelinkFeatureImages(oldRef, newRef, ids, false);
    std::vector<CItem*> parents;
    CollectChildParents(parents);
    for (CItem* child : parents) {
        CParentItem* parent = AsParent(child);
        const std::vector<CItem*>* features = parent ? parent->GetChildrenOfType(int(ItemType::Feature)) : nullptr;
        if (features && !features->empty())
            area = UnionRects(area, parent->RelinkFeatureImages(oldRef, newRef, ids));
    }
    // Nothing to rebuild when no feature showed the picture: an empty area
    // would rebuild the whole composite for nothing.
    if (area.Width != 0 && area.Height != 0)
        RebuildComposite(false, wxString(), false, area);
    return area;
}
