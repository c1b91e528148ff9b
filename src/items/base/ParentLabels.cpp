// The labels of a parent as the label tool meets them: picking one for
// editing, the cursor over them and writing an edit back into the label it
// was taken from.
#include "items/base/ParentItem.h"

#include "items/label/LabelItem.h"
#include "records/ItemTypes.h"
#include "render/RectUnion.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr int kLabelType = static_cast<int>(ItemType::Label);
// Map units past a label's box within which its own hit test is still asked.
constexpr float kNearLabel = 10.0f;

// The area around a label's box where its own hit test is asked: the box
// grown by the reach of a path label's test (its font size and a margin).
RectF LabelReachOf(CItem& label)
{
    const RectF box = label.GetSelectionBoxRect();
    const float reach = float(label.GetStrokeWidth()) + kNearLabel;
    return RectF(box.X - reach, box.Y - reach, box.Width + 2 * reach, box.Height + 2 * reach);
}

// The first shown label of the vector that p hits.
CLabelItem* FirstLabelHit(std::vector<CItem*>* labels, const PointF& p, const CViewContext& context)
{
    if (!labels)
        return nullptr;
    for (CItem* child : *labels) {
        if (!child || !child->IsShown())
            continue;
        // Far from its box the label is not asked: its own test, which lays
        // out a path, is kept for the few near the point.
        const RectF area = LabelReachOf(*child);
        if (!(p.X >= area.X && p.X <= area.X + area.Width && p.Y >= area.Y && p.Y <= area.Y + area.Height))
            continue;
        if (child->HitTest(p, CViewContext(context)))
            return ItemCast<CLabelItem>(child);
    }
    return nullptr;
}

// Hands the shown child parents of parent under p, from the topmost, to
// visit until it answers true.
template <class Visit>
void ForEachShownParentUnder(CParentItem& parent, const PointF& p, const CViewContext& context, Visit&& visit)
{
    std::vector<CItem*> parents;
    parent.CollectChildParents(parents);
    for (auto it = parents.rbegin(); it != parents.rend(); ++it) {
        CItem* candidate = *it;
        if (candidate && candidate->IsShown() && candidate->HitTest(p, CViewContext(context)) && visit(*candidate))
            return;
    }
}

}  // namespace

CLabelItem* CParentItem::PickLabelAt(const PointF& p, const CViewContext& context, RectF* rect)
{
    CLabelItem* label = FirstLabelHit(GetChildrenOfType(kLabelType), p, context);
    if (label) {
        label->SetSelected(true, p, CViewContext(context));
        AppendSelectedChild(label);
        const RectF area = label->BeginTextEdit(true, p);
        RebuildComposite(false, wxString(), false, area);
        if (rect)
            *rect = area;
        return label;
    }
    CLabelItem* inner = nullptr;
    ForEachShownParentUnder(*this, p, context, [&](CItem& candidate) {
        inner = AsParent(&candidate)->PickLabelAt(p, context, rect);
        if (inner)
            RebuildComposite(false, wxString(), false, candidate.GetBounds(false));
        return inner != nullptr;
    });
    return inner;
}

int CParentItem::GetLabelCursorAt(const PointF& p, const CViewContext& context)
{
    if (FirstLabelHit(GetChildrenOfType(kLabelType), p, context))
        return kLabelCursorOverLabel;
    bool over = false;
    ForEachShownParentUnder(*this, p, context, [&](CItem& candidate) {
        over = AsParent(&candidate)->GetLabelCursorAt(p, context) == kLabelCursorOverLabel;
        return over;
    });
    return over ? kLabelCursorOverLabel : kLabelCursorText;
}

RectF CParentItem::GetLabelPickReach()
{
    CRectUnion reach;
    if (std::vector<CItem*>* labels = GetChildrenOfType(kLabelType))
        for (CItem* child : *labels)
            if (child)
                reach.Add(LabelReachOf(*child));
    std::vector<CItem*> parents;
    CollectChildParentsHolding(ItemType::Label, parents);
    for (CItem* parent : parents)
        if (const RectF inner = parent ? AsParent(parent)->GetLabelPickReach() : RectF();
            inner.Width > 0 && inner.Height > 0)
            reach.Add(inner);
    return reach.Get();
}

CLabelItem* CParentItem::ReplaceLabelChild(const CLabelItem& label, RectF* dirty)
{
    std::vector<CItem*>* labels = GetChildrenOfType(kLabelType);
    if (!labels || label.GetId() == 0)
        return nullptr;
    for (CItem* child : *labels) {
        if (!child || child->GetId() != label.GetId())
            continue;
        auto* target = ItemCast<CLabelItem>(child);
        const RectF before = target->GetSelectionBoxRect();
        *target = label;
        RectF box = target->UpdateSelectionBox();
        RectF::Union(box, box, before);
        RemoveSelectedChild(child);
        RebuildComposite(false, wxString(), false, box);
        if (dirty)
            *dirty = box;
        return target;
    }
    return nullptr;
}
