// Colligating features: the selected features of a parent become one
// feature of the instance-set kind, and instance sets become single
// features again.
#include "items/base/ParentItem.h"

#include "items/base/ParentItemDetail.h"
#include "items/feature/FeatureItem.h"
#include "records/ItemTypes.h"
#include "records/LayerNode.h"

#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;
using ParentItemDetail::ChildParentNode;
using ParentItemDetail::IsType;

namespace {

// The type is tested first because static_cast does not check it.
CFeatureItem* AsFeature(CItem* item)
{
    return IsType(item, ItemType::Feature) ? static_cast<CFeatureItem*>(item) : nullptr;
}

}  // namespace

// Gathers the selected features into one instance set, takes the sources out of the parent and
// returns the set by value; it is not added to the parent here. An empty set comes back when there
// is nothing to gather, and the parent is then unchanged.
CFeatureItem CParentItem::ColligateSelectedFeatures(const CLayerNode& node, std::vector<CLayerNode>& removed)
{
    CFeatureItem result;
    result.SetType(CFeatureItem::FEATURE_INSTANCE_SET);
    if (m_selectedChildren.empty())
        return result;
    CItem* first = m_selectedChildren.front();
    // The first entry alone decides the level: if the selection lies inside it, the work is done
    // there, with node extended by one level so that the removed nodes name the right parent.
    if (first && first->HasSelectedChildren() && !first->IsSelected()) {
        CParentItem* inner = AsParent(first);
        if (!inner)
            return result;
        return inner->ColligateSelectedFeatures(ChildParentNode(node, GetChildIndex(first), first->GetType()), removed);
    }
    std::vector<CItem*>* features = GetChildrenOfType(static_cast<int>(ItemType::Feature));
    if (!AsFeature(first) || !features)
        return result;

    RectF total(0, 0, 0, 0);
    bool any = false;
    for (CItem* item : *features) {
        CFeatureItem* feature = AsFeature(item);
        if (!feature || !feature->IsSelected())
            continue;
        // Sets are flattened, not nested: one single feature and a set of three give four
        // instances.
        if (feature->GetType() == CFeatureItem::FEATURE_SINGLE) {
            result.AddInstance(feature->GetImagePosition(), feature->CopyProperties(), feature->GetAngle());
        } else if (feature->GetType() == CFeatureItem::FEATURE_INSTANCE_SET) {
            std::vector<PointF>* positions = nullptr;
            std::vector<double>* angles = nullptr;
            std::vector<CFeatureProperties>* records = nullptr;
            feature->GetInstanceVectors(positions, angles, records);
            // The three vectors are read in parallel and the shorter of positions and records sets
            // the limit; an instance without an angle gets 0.
            if (positions && records)
                for (size_t i = 0; i < positions->size() && i < records->size(); ++i)
                    result.AddInstance((*positions)[i], (*records)[i],
                                       angles && i < angles->size() ? (*angles)[i] : 0.0);
        }
        const RectF box = feature->GetSelectionBoxRect();
        // The first box is taken as it is. A union with the initial zero rectangle would stretch a
        // box at 100, 100 of size 50 by 50 back to the origin, making it 150 by 150.
        if (!any)
            total = box;
        else
            RectF::Union(total, total, box);
        any = true;
    }
    if (!any)
        return result;
    result.SetImageSize(Gdiplus::SizeF(total.Width, total.Height));
    result.MoveCenterTo(PointF(total.X, total.Y), false);

    // The sources leave the parent, the last first, so that the indices of
    // the nodes are those the layers pane shows.
    for (size_t i = features->size(); i-- > 0;) {
        CItem* item = (*features)[i];
        if (!item || !item->IsSelected())
            continue;
        item->ReleaseCacheBitmaps();
        CLayerNode gone = node;
        gone.SetItemType(static_cast<int>(ItemType::Feature));
        gone.SetItemIndex(static_cast<int>(i));
        removed.push_back(gone);
        RemoveChildAt(*features, i);
    }
    // The rebuild waits until the sources are gone, and total still covers where they were drawn.
    RebuildComposite(false, wxString(), false, total);
    return result;
}

// Turns the selected instance sets into single features, one per instance, and returns them
// without adding them to a parent. holder is set to the parent whose sets were taken apart, which
// may lie further down, and is left alone when the first selected child leads to no set.
std::vector<CFeatureItem> CParentItem::ExtractInstanceSets(CParentItem*& holder, const CLayerNode& node,
                                                           std::vector<CLayerNode>& removed)
{
    std::vector<CFeatureItem> result;
    if (m_selectedChildren.empty())
        return result;
    CItem* first = m_selectedChildren.front();
    CFeatureItem* firstFeature = AsFeature(first);
    if (firstFeature && firstFeature->GetType() == CFeatureItem::FEATURE_INSTANCE_SET) {
        holder = this;
        // Follows the selection, so the singles come out in the order in which the sets are listed
        // there, and within a set in instance order.
        for (CItem* d = GetFirstSelectedChild(); d; d = GetNextSelectedChild(d)) {
            CFeatureItem* set = AsFeature(d);
            if (!set || set->GetType() != CFeatureItem::FEATURE_INSTANCE_SET)
                continue;
            std::vector<PointF>* positions = nullptr;
            std::vector<double>* angles = nullptr;
            std::vector<CFeatureProperties>* records = nullptr;
            set->GetInstanceVectors(positions, angles, records);
            if (!positions || !records)
                continue;
            for (size_t i = 0; i < positions->size() && i < records->size(); ++i) {
                CFeatureItem single;
                single.SetType(CFeatureItem::FEATURE_SINGLE);
                single.SetAngle(angles && i < angles->size() ? (*angles)[i] : 0.0);
                single.ApplyProperties(&(*records)[i]);
                single.MoveCenterTo((*positions)[i], false);
                result.push_back(single);
            }
        }
        // Comes after the loop, because the vectors read there belong to the sets removed here.
        RemoveSelectedChildren(node, removed, false);
    } else if (first && first->HasSelectedChildren()) {
        if (CParentItem* inner = AsParent(first))
            result = inner->ExtractInstanceSets(holder, ChildParentNode(node, GetChildIndex(first), first->GetType()),
                                                removed);
    }
    // Each level the recursion passed through clears its own list, so no parent on the way keeps
    // an entry for a selection that has ended.
    ClearSelectedChildren();
    return result;
}
