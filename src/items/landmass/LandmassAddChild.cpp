// New children entering a landmass: the dispatch of AddChild, the search
// for the child parent (cave, corridor, closed area, wall, city wall) that
// takes an item, the point items, labels and features, and the linear items
// that may be joined to one of their kind (Merge).
#include "items/landmass/LandmassItem.h"

#include "items/feature/FeatureToolSettings.h"
#include "records/ToolSettings.h"

#include <algorithm>
#include <memory>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// How a point or area item is placed (its type's row): whether it is
// offered to the child parents first, whether it may live in the
// landmass's own vector when none takes it, whether the light sources
// around it are added to the area, and whether the area goes back to the
// caller.
const AddRule* FindPointRule(int type)
{
    const AddRule& rule = GetItemTypeRow(static_cast<ItemType>(type)).add;
    return rule.kind == AddKind::Point ? &rule : nullptr;
}

// What differs between the linear types (their rows): whether one is
// offered to a containing child parent first, whether a rectangle, ellipse
// or polygon merges whole, whether an absorbing item now holds the other's
// children, whether light sources around a new child are redrawn.
const AddRule* FindLinearRule(int type)
{
    const AddRule& rule = GetItemTypeRow(static_cast<ItemType>(type)).add;
    return rule.kind == AddKind::Linear ? &rule : nullptr;
}

// The new child: a copy of the item, unselected, with the context.
CItem* NewChildFrom(const CItem& item, const CViewContext& context)
{
    CItem* child = item.Clone();
    child->SetViewState(CViewContext(context));
    if (child->IsSelected())
        child->SetSelected(false, PointF(0, 0), CViewContext(context));
    return child;
}

}  // namespace

// --- The dispatch -------------------------------------------------------------

CItem* CLandmassItem::AddChild(const CItem& item, const CViewContext& context, RectF& dirty, int rootIndex)
{
    m_viewContext = context;
    const int type = item.GetType();
    if (type == static_cast<int>(ItemType::Feature)) {
        const auto& feature = static_cast<const CFeatureItem&>(item);
        // A stamped feature goes where the feature tool's order puts it.
        int insertMode = 0;
        if (const auto* settings =
                dynamic_cast<const CFeatureToolSettings*>(const_cast<CFeatureItem&>(feature).GetToolSettings()))
            insertMode = settings->NewOrder;
        return AddFeatureChild(feature, CViewContext(context), &dirty, insertMode, true);
    }
    if (type == static_cast<int>(ItemType::Label))
        return AddLabel(static_cast<const CLabelItem&>(item), CViewContext(context), &dirty);
    if (FindLinearRule(type))
        return AddLinear(item, CViewContext(context), &dirty, rootIndex);
    if (FindPointRule(type))
        return AddPointChild(item, CViewContext(context), &dirty);
    // Guidelines, measuring items, partitions and unknown codes.
    return nullptr;
}

// --- The search for a containing child parent ---------------------------------------

bool CLandmassItem::FindTakingParent(const PointF& p, int type, const CViewContext* visitContext,
                                     CParentItem*& taker, int& parentIndex)
{
    // Every parent visited takes a copy of visitContext: then each is.
    std::vector<CItem*> parents;
    if (visitContext)
        CollectChildParents(parents);
    else
        CollectChildParentsAt(p, m_viewContext, parents);
    for (auto it = parents.rbegin(); it != parents.rend(); ++it) {
        CItem* candidate = *it;
        if (!candidate)
            continue;
        if (visitContext)
            candidate->SetViewState(CViewContext(*visitContext));
        CParentItem* parent = AsParent(candidate);
        if (!parent->AcceptsChildType(type) || !candidate->IsShown() || !candidate->MayHitAny({p}, m_viewContext))
            continue;
        if (!candidate->HitTest(p, CViewContext(m_viewContext)))
            continue;
        taker = parent;
        parentIndex = IndexInItsType(candidate);
        return true;
    }
    return false;
}

int CLandmassItem::IndexInItsType(CItem* candidate)
{
    if (const std::vector<CItem*>* group = GetChildrenOfType(candidate->GetType())) {
        const auto at = std::find(group->begin(), group->end(), candidate);
        if (at != group->end())
            return static_cast<int>(at - group->begin());
    }
    return -1;
}

bool CLandmassItem::FindFittedParent(const CItem& item, CParentItem*& taker, int& parentIndex)
{
    std::vector<CItem*> parents;
    CollectChildParents(parents);
    for (auto it = parents.rbegin(); it != parents.rend(); ++it) {
        CItem* candidate = *it;
        if (!candidate || !candidate->IsShown() || !AsParent(candidate)->AcceptsChildType(item.GetType()))
            continue;
        bool holds = item.IsFittedOn(*candidate);
        if (!holds) {
            std::vector<CItem*> children;
            candidate->CollectChildren(children);
            holds = std::any_of(children.begin(), children.end(),
                                [&item](const CItem* child) { return child && item.IsFittedOn(*child); });
        }
        if (!holds)
            continue;
        taker = AsParent(candidate);
        parentIndex = IndexInItsType(candidate);
        return true;
    }
    return false;
}

// --- Point items ---------------------------------------------------------------------

CItem* CLandmassItem::AddPointChild(const CItem& item, const CViewContext& context, RectF* dirty)
{
    const AddRule* rule = FindPointRule(item.GetType());
    if (!rule)
        return nullptr;
    auto& given = const_cast<CItem&>(item);
    const bool hosted = !rule->ownVector;
    if (rule->routed) {
        CParentItem* taker = nullptr;
        int parentIndex = -1;
        // A hosted item goes to the parent it was fitted on, which need not
        // be the topmost under its anchor: an opening on the wall of a room
        // that another room overlaps there goes into the first room.
        bool found = hosted && FindFittedParent(item, taker, parentIndex);
        if (found)
            taker->SetViewState(CViewContext(context));
        else
            found = FindTakingParent(given.GetRoutingPoint(), item.GetType(), hosted ? &context : nullptr, taker,
                                     parentIndex);
        if (found) {
            CItem* child = item.AddAsChildOf(*taker, CViewContext(context), nullptr, -1, parentIndex);
            if (hosted && !child)
                return nullptr;
            // The landmass's composite shows the child parent's new child: an
            // opening or tower changes the whole of the parent it went into.
            const RectF area = hosted ? taker->GetBounds(false) : given.GetBounds(false);
            RebuildComposite(false, wxString(), false, area);
            if (dirty && rule->written)
                *dirty = area;
            return child;
        }
        if (hosted)
            return nullptr;
    }
    std::vector<CItem*>* children = GetChildrenOfType(item.GetType());
    if (!children)
        return nullptr;
    CItem* child = NewChildFrom(item, m_viewContext);
    children->push_back(child);
    NoteHeldBy(*child, *this);
    if (item.GetType() == static_cast<int>(ItemType::Water)) {
        child->SetParent(this);
        child->UpdateRenderCache(false, RectF(0, 0, 0, 0));
    }
    RectF area = child->GetBounds(false);
    if (rule->lightGrowth && child->CanBlockLight())
        AddLightSourceBounds(area);
    RebuildComposite(false, wxString(), false, area);
    if (dirty && rule->written)
        *dirty = area;
    return child;
}

CItem* CLandmassItem::AddLightSource(const CLightSourceItem& light, const CViewContext& context, RectF* dirty)
{
    m_viewContext = context;
    return AddPointChild(light, context, dirty);
}

CItem* CLandmassItem::AddWindrose(const CWindroseItem& windrose, const CViewContext& context, RectF& dirty)
{
    m_viewContext = context;
    return AddPointChild(windrose, context, &dirty);
}

CItem* CLandmassItem::AddLink(const CLinkItem& link, const CViewContext& context, RectF* dirty)
{
    m_viewContext = context;
    return AddPointChild(link, context, dirty);
}

// --- Labels ---------------------------------------------------------------------------

CItem* CLandmassItem::AddLabel(const CLabelItem& label, const CViewContext& context, RectF* dirty)
{
    auto& given = const_cast<CLabelItem&>(label);
    const PointF placement = given.GetTopLeft();
    const PointF position = given.GetPosition();
    std::vector<CItem*> parents;
    CollectChildParents(parents);
    const int labelType = static_cast<int>(ItemType::Label);
    for (auto it = parents.rbegin(); it != parents.rend(); ++it) {
        CItem* candidate = *it;
        if (!candidate || !candidate->IsShown() || !AsParent(candidate)->AcceptsChildType(labelType))
            continue;
        const bool hit = candidate->HitTest(placement, CViewContext(m_viewContext)) ||
                         (!label.IsEditingText() && candidate->HitTest(position, CViewContext(m_viewContext)));
        if (!hit)
            continue;
        // The child parent's picture changes: the composite is repainted
        // over what it showed and shows now.
        RectF area = MeasurePictureArea(*candidate);
        CItem* child = AsParent(candidate)->AddLabelChild(label, CViewContext(context), dirty);
        AccumulateRect(area, MeasurePictureArea(*candidate));
        if (child)
            AccumulateRect(area, MeasurePictureArea(*child));
        RebuildComposite(false, wxString(), false, area);
        return child;
    }

    std::vector<CItem*>* labels = GetChildrenOfType(labelType);
    // A selected label is being edited: the new text replaces it.
    for (CItem* existing : *labels) {
        if (!existing || !existing->IsSelected())
            continue;
        auto* target = ItemCast<CLabelItem>(existing);
        *target = label;
        const RectF box = target->UpdateSelectionBox();
        RemoveSelectedChild(existing);
        if (dirty)
            *dirty = box;
        RebuildComposite(false, wxString(), false, box);
        return nullptr;
    }

    CItem* child = label.Clone();
    labels->push_back(child);
    child->SetSelected(false, PointF(0, 0), CViewContext(m_viewContext));
    if (dirty)
        *dirty = RectF(0, 0, 0, 0);
    RebuildComposite(false, wxString(), false, MeasurePictureArea(*child));
    return child;
}

// --- Features ----------------------------------------------------------------------------

void CLandmassItem::MeasureAutoLabel(CItem* child, int style, RectF& area)
{
    if (style < 0 || !m_labelStyles->IsShown(style))
        return;
    Gdiplus::Bitmap bitmap(1, 1, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(&bitmap);
    const CFontProp font = m_labelStyles->GetFont(style);
    child->DrawAutoLabel(&graphics, font.GetFace().ToStdWstring(), font.GetColor(), font.GetSize(),
                         static_cast<double>(m_labelStyles->GetOpacity(style)), 1.0);
    child->AddDrawnExtent(area);
}

CItem* CLandmassItem::AddFeatureChild(const CFeatureItem& feature, const CViewContext& context, RectF* dirty,
                                      int insertMode, bool rebuild)
{
    auto& given = const_cast<CFeatureItem&>(feature);
    const PointF reference = given.GetRoutingPoint();

    CParentItem* taker = nullptr;
    int parentIndex = -1;
    if (FindTakingParent(reference, static_cast<int>(ItemType::Feature), nullptr, taker, parentIndex)) {
        CItem* child = taker->AddFeatureChild(feature, CViewContext(context), dirty, insertMode, true);
        const RectF box = dirty ? *dirty : RectF(0, 0, 0, 0);
        if (rebuild)
            RebuildComposite(false, wxString(), false, box);
        return child;
    }

    CItem* child = NewChildFrom(feature, m_viewContext);
    const int mode = feature.GetType() == CFeatureItem::FEATURE_SINGLE ? insertMode : 0;
    InsertFeatureChild(*GetChildrenOfType(static_cast<int>(ItemType::Feature)), child, mode);

    RectF box = given.GetSelectionBoxRect();
    if (feature.GetType() == CFeatureItem::FEATURE_SINGLE)
        MeasureAutoLabel(child, LABEL_STYLE_FEATURE, box);
    SettleNewFeature(child, box, dirty, rebuild);
    return child;
}

// --- Linear items ----------------------------------------------------------------------

CItem* CLandmassItem::AddLinear(const CItem& item, const CViewContext& context, RectF* dirty, int rootIndex)
{
    const AddRule* rule = FindLinearRule(item.GetType());
    if (!rule)
        return nullptr;
    auto& given = const_cast<CItem&>(item);
    const int type = item.GetType();
    const bool river = item.GetType() == static_cast<int>(ItemType::River);
    const PointF start = given.GetPosition();
    RectF area(0, 0, 0, 0);
    CItem* result = nullptr;

    bool routed = false;
    if (rule->routed) {
        CParentItem* taker = nullptr;
        int parentIndex = -1;
        if (FindTakingParent(start, type, nullptr, taker, parentIndex)) {
            result = item.AddAsChildOf(*taker, CViewContext(context), &area, rootIndex, parentIndex);
            // What the child parent merged away is named under it.
            TakeNoticesOf(*taker);
            routed = true;
        }
    }

    if (!routed) {
        std::vector<CItem*>& children = *GetChildrenOfType(type);
        const CToolSettings* settings = given.GetToolSettings();
        const bool merge = settings && settings->Merge && !children.empty();
        const bool wholeShape =
            merge && rule->wholeShapes && settings->PenType == CToolSettings::kPenDragShape;
        CLayerNode place;
        place.SetRootIndex(rootIndex);
        if (!merge || !JoinTouchingChildren(item, children, wholeShape, rule->childrenChanged, place, area)) {
            CItem* child = NewChildFrom(item, m_viewContext);
            children.push_back(child);
            NoteHeldBy(*child, *this);
            if (river)
                child->UpdateRenderCache(false, RectF(0, 0, 0, 0));
            area = child->GetBounds(false);
            if (river)
                UpdateRenderCache(false, RectF(0, 0, 0, 0));
            MeasureAutoLabel(child, GetItemTypeRow(static_cast<ItemType>(item.GetType())).labelStyle, area);
            if (rule->lightGrowth && child->CanBlockLight())
                AddLightSourceBounds(area);
            result = child;
        }
    }

    if (river) {
        // Lakes open where rivers reach them. The map root draws no land
        // of its own: only the lakes the river's area meets change, and
        // the composite is repainted over them and the river, not whole.
        RectF reach = area;
        reach.Inflate(1, 1);
        if (std::vector<CItem*>* water = GetChildrenOfType(static_cast<int>(ItemType::Water)))
            for (CItem* body : *water) {
                if (!body || (m_isBase && !RectsMeet(body->GetBounds(false), reach)))
                    continue;
                body->UpdateRenderCache(false, RectF(0, 0, 0, 0));
                RectF drawn;
                if (m_isBase && body->GetCachedPictureRect(drawn))
                    AccumulateRect(area, drawn);
            }
        if (!m_isBase && RectsMeet(GetBounds(false), area)) {
            UpdateRenderCache(false, RectF(0, 0, 0, 0));
            // The land's picture is new as a whole (its coast is drawn
            // through the cut of the mouths): all of it is rebuilt, or the
            // picture shown would differ from the one the map gives when
            // it is read again.
            AccumulateRect(area, GetBounds(false));
        }
    }
    RebuildComposite(false, wxString(), false, area);
    if (dirty)
        *dirty = area;
    return result;
}

// --- Children moved out of another parent ------------------------------------------------

CItem* CLandmassItem::TakeMovedChild(CItem* item, const CViewContext& context, int rootIndex, CItem** joined)
{
    if (!CanAdopt(item))
        return nullptr;
    m_viewContext = context;
    CParentItem* taker = nullptr;
    int parentIndex = -1;
    if (FindTakingParent(item->GetRoutingPoint(), item->GetType(), nullptr, taker, parentIndex)) {
        RectF area(0, 0, 0, 0);
        if (CItem* child = item->AddAsChildOf(*taker, CViewContext(context), &area, rootIndex, parentIndex)) {
            RebuildComposite(false, wxString(), false, child->GetBounds(false));
            delete item;
            if (joined)
                *joined = taker;
            return child;
        }
    }
    AdoptChild(item);
    if (joined)
        *joined = this;
    return item;
}
