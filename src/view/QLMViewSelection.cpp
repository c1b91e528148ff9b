// The map view's selection: its queries (what is selected, its bounds,
// centre, groups, locks and types), the transform of the whole selection,
// the guideline hit tests, and the changes of the selection as a whole
// (deselecting, groups, the box selection, the layers tree) with the notice
// to the main frame. The selection itself is held in the items; the view
// walks the document's top-level items and leaves the rest to the parents.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/feature/FeatureItem.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassItem.h"
#include "map/GuidelineItem.h"
#include "render/RectUnion.h"
#include "render/Utilities.h"
#include "records/LayerNode.h"
#include "view/MapItems.h"
#include "view/MapWindow.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "view/ViewPainter.h"

#include <wx/utils.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

PointF FarAway()
{
    const auto far = -std::numeric_limits<Gdiplus::REAL>::infinity();
    return PointF(far, far);
}

}  // namespace

CLandmassItem* CQLMView::Top(int index) const
{
    return MapItems::TopLevelAt(m_doc, index);
}

// ---- queries ------------------------------------------------------------------------------

int CQLMView::GetItemCount() const
{
    return MapItems::TopLevelCount(m_doc);
}

CItem* CQLMView::GetItemAt(int index) const
{
    return Top(index);
}

CItem* CQLMView::GetFirstSelectedChild(int index) const
{
    return Top(index)->GetFirstSelectedChild();
}

CItem* CQLMView::GetNextSelectedChild(int index, CItem* child) const
{
    return Top(index)->GetNextSelectedChild(child);
}

bool CQLMView::HasSelection() const
{
    const int n = GetItemCount();
    if (n == 0)
        return false;
    const uint64_t stamp = SelectionStamp::Now();
    if (stamp == m_nothingSelectedAt)
        return false;
    for (int i = n - 1; i >= 1; --i)
        if (Top(i)->IsSelected() || Top(i)->HasSelectedChildren())
            return true;
    if (Top(0)->HasSelectedChildren())
        return true;
    m_nothingSelectedAt = stamp;
    return false;
}

bool CQLMView::KnowsNothingSelected() const
{
    return SelectionStamp::Now() == m_nothingSelectedAt;
}

CItem* CQLMView::GetTopSelectedItem() const
{
    if (!HasSelection())
        return nullptr;
    for (int i = GetItemCount() - 1; i >= 0; --i)
        if (Top(i)->IsSelected() || Top(i)->HasSelectedChildren())
            return Top(i);
    return nullptr;
}

CItem* CQLMView::GetSelectedItem() const
{
    if (!HasSelection())
        return nullptr;
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* item = Top(i);
        if (item->IsSelected())
            return item;
        if (item->HasSelectedChildren())
            return item->GetFirstSelectedChild();
    }
    return nullptr;
}

template <class OwnFlag, class SelectionFlag>
bool CQLMView::IsSelectionFlagged(OwnFlag own, SelectionFlag selection) const
{
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* item = Top(i);
        if (item->IsSelected() ? own(*item) : item->HasSelectedChildren() && selection(*item))
            return true;
    }
    return false;
}

// A parent's IsLocked and IsLockedProperties answer for its selection; the
// item base's for the item itself.
bool CQLMView::IsSelectionLockedInPlace() const
{
    return IsSelectionFlagged([](CLandmassItem& item) { return item.CItem::IsLocked(); },
                              [](CLandmassItem& item) { return item.IsLocked(); });
}

bool CQLMView::IsSelectionPropertiesLocked() const
{
    return IsSelectionFlagged([](CLandmassItem& item) { return item.CItem::IsLockedProperties(); },
                              [](CLandmassItem& item) { return item.IsLockedProperties(); });
}

bool CQLMView::IsSelectionOneGroup() const
{
    const int n = GetItemCount();
    if (n == 0)
        return false;
    int group = -1;
    bool differ = false;
    // Each unit of the selection must name the group found so far (or set
    // it): selected landmasses by their own id, parents holding selected
    // children by the one id all of those share.
    auto take = [&](int id) {
        if (group == -1)
            group = id;
        else if (id != group)
            differ = true;
    };
    for (int i = n - 1; i >= 1 && !differ; --i) {
        CLandmassItem* item = Top(i);
        if (item->IsSelected()) {
            if (!item->IsGrouped())
                return false;
            take(item->GetGroupId());
        } else if (item->HasSelectedChildren()) {
            const int id = item->GetSelectedGroupId();
            if (id == -1)
                return false;
            take(id);
        }
    }
    if (Top(0)->HasSelectedChildren()) {
        const int id = Top(0)->GetSelectedGroupId();
        if (id == -1)
            return false;
        take(id);
    }
    return group != -1 && !differ;
}

RectF CQLMView::GetSelectionBounds(bool unrotated) const
{
    return CMapRenderer::SelectionBounds(DocVars(), unrotated);
}

RectF CQLMView::GetSelectionBoundsWithShoreline() const
{
    CRectUnion bounds;
    for (int i = 0; i < GetItemCount(); ++i) {
        CLandmassItem* item = Top(i);
        if ((i >= 1 && item->IsSelected()) || item->HasSelectedChildren())
            bounds.Add(item->GetSelectionExtent(CShoreEdgeProp(DocVars()->GetShorelineSettings())));
    }
    return bounds.Get();
}

PointF CQLMView::GetSelectionCenter() const
{
    Gdiplus::GraphicsPath shape(Gdiplus::FillModeAlternate);
    for (int i = 0; i < GetItemCount(); ++i) {
        CLandmassItem* item = Top(i);
        if ((i >= 1 && item->IsSelected()) || item->HasSelectedChildren())
            item->AddSelectionShape(&shape);
    }
    const std::vector<RectF> scans = CUtilities::GetFillScans(&shape);
    if (!scans.empty()) {
        // Whole-unit sums of the rectangles' centres weighted by their
        // areas, accumulated in single precision as the result has always
        // been.
        int64_t sumX = 0, sumY = 0, total = 0;
        for (const RectF& r : scans) {
            const int64_t weight = int64_t(r.Width * r.Height);
            const float cx = r.X + 0.5f * r.Width;
            const float cy = r.Y + 0.5f * r.Height;
            sumX = int64_t(cx * float(weight) + float(sumX));
            sumY = int64_t(cy * float(weight) + float(sumY));
            total += weight;
        }
        if (total == 0)
            return PointF(-1, -1);
        return PointF(float(sumX / total), float(sumY / total));
    }
    // A selection without area: the middle of its first two points.
    const std::vector<PointF> points = shape.GetPoints();
    if (points.empty())
        return PointF(-1, -1);
    const PointF p0 = points[0];
    const PointF p1 = points.size() > 1 ? points[1] : points[0];
    return PointF(p0.X + (p1.X - p0.X) * 0.5f, p0.Y + (p1.Y - p0.Y) * 0.5f);
}

RectF CQLMView::GetClipboardBounds(bool mainClipboard) const
{
    if (!m_mainFrame)
        return RectF(0, 0, 0, 0);
    const std::vector<CItem*>& list = mainClipboard ? m_mainFrame->GetClipboard() : m_mainFrame->GetTransferList();
    CRectUnion bounds;
    for (CItem* item : list)
        if (item)
            bounds.Add(item->GetBounds(false));
    return bounds.Get();
}

void CQLMView::TransformSelection(const Gdiplus::Matrix& m, bool refresh, bool placementOnly)
{
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* item = Top(i);
        // A landmass locked in place stays, but its selected children move;
        // the base landmass moves only its selected children.
        const bool movesItself = i >= 1 && item->IsSelected() && !item->CItem::IsLocked();
        if (!movesItself && !item->HasSelectedChildren())
            continue;
        item->SetViewState(CViewContext(GetViewContext()));
        item->ApplyTransform(m, true, refresh, placementOnly);
    }
    m_selectionBox.Transform(&m);
}

int CQLMView::HitTestGuidelines(const PointF& p)
{
    if (!m_doc)
        return -1;
    std::vector<CGuidelineItem>& guidelines = m_doc->GetGuidelines();
    for (size_t i = 0; i < guidelines.size(); ++i)
        if (guidelines[i].HitTest(p, CViewContext(GetViewContext())))
            return int(i);
    return -1;
}

bool CQLMView::IsMouseOverGuideline()
{
    if (!m_canvas)
        return false;
    const wxPoint client = m_canvas->GetPointerInDevice();
    return HitTestGuidelines(DeviceToMap(PointF(float(client.x), float(client.y)))) >= 0;
}

// ---- queries by item type ---------------------------------------------------------------------

CQLMView::MultipleSelectionKey CQLMView::SelectionKeyNow() const
{
    const CDocVars* vars = DocVars();
    const void* items = vars ? vars->GetItems().data() : nullptr;
    const size_t count = vars ? vars->GetItems().size() : 0;
    return {SelectionStamp::Now(), SelectionStamp::GivenUp(), CLandmassItem::GetLatestChangeStamp(), items, count};
}

bool CQLMView::HasMultipleSelection() const
{
    if (KnowsNothingSelected() || !DocVars())
        return false;
    const MultipleSelectionKey key = SelectionKeyNow();
    if (key == m_multipleSelectionKey)
        return m_multipleSelection;
    bool seen = false, multiple = false;
    for (int i = 0; i < GetItemCount() && !multiple; ++i) {
        CLandmassItem* item = Top(i);
        if (item->IsSelected()) {
            multiple = seen;
            seen = true;
        } else if (item->HasSelectedChildren()) {
            multiple = seen || item->HasSeveralSelectedChildren();
            seen = true;
        }
    }
    m_multipleSelectionKey = key;
    m_multipleSelection = multiple;
    return multiple;
}

int CQLMView::GetSelectionType() const
{
    int type = 0;
    for (int i = GetItemCount() - 1; i >= 0 && type != kMixedSelectionType; --i) {
        CLandmassItem* item = Top(i);
        if (item->IsSelected() && !item->IsBaseLandmass()) {
            if (type != 0 && type != int(ItemType::Landmass))
                return kMixedSelectionType;
            type = int(ItemType::Landmass);
        } else if (item->HasSelectedChildren()) {
            const int children = item->GetSelectedChildrenType();
            if (type == 0)
                type = children;
            else if (children != type)
                return kMixedSelectionType;
        }
    }
    return type;
}

void CQLMView::MarkSelectedChildTypes(SelectedTypeFlags& flags) const
{
    flags.fill(false);
    for (int i = 0; i < GetItemCount(); ++i)
        if (Top(i)->HasSelectedChildren())
            Top(i)->MarkSelectedChildTypes(flags);
}

void CQLMView::MarkSelectedFeatureKinds(FeatureKindFlags& flags) const
{
    flags.fill(false);
    for (int i = GetItemCount() - 1; i >= 0; --i)
        if (Top(i)->HasSelectedChildren())
            Top(i)->MarkSelectedFeatureKinds(flags);
}

bool CQLMView::AreSelectedFeaturesOfKind(int kind) const
{
    for (int i = GetItemCount() - 1; i >= 0; --i)
        if (Top(i)->HasSelectedChildren() && !Top(i)->AreSelectedFeaturesOfKind(kind))
            return false;
    return true;
}

bool CQLMView::AreSelectedLabelsOfType(int type) const
{
    for (int i = GetItemCount() - 1; i >= 0; --i)
        if (Top(i)->HasSelectedChildren() && !Top(i)->AreSelectedLabelsOfType(type))
            return false;
    return true;
}

bool CQLMView::HasNoOpeningsOrTowers() const
{
    SelectedTypeFlags flags;
    MarkSelectedChildTypes(flags);
    return !HoldsHostedType(flags);
}

bool CQLMView::HasNoStairsOpeningsOrTowers(const SelectedTypeFlags& flags)
{
    return !flags[size_t(ItemType::Stairs)] && !HoldsHostedType(flags);
}

int CQLMView::GetSelectionKind() const
{
    SelectedTypeFlags types;
    FeatureKindFlags kinds;
    MarkSelectedChildTypes(types);
    MarkSelectedFeatureKinds(kinds);
    auto has = [&](ItemType type) { return size_t(type) < types.size() && types[size_t(type)]; };
    SelectionResize resize = SelectionResize::Free;
    for (const ItemTypeRow& row : GetItemTypeRows())
        if (row.type != ItemType::None && has(row.type))
            resize = std::max(resize, row.resize);
    if (resize != SelectionResize::Free)
        return resize == SelectionResize::None ? 2 : 1;
    if (has(ItemType::Feature) &&
        (kinds[CFeatureItem::FEATURE_SINGLE] || kinds[CFeatureItem::FEATURE_INSTANCE_SET]))
        return 1;
    if (has(ItemType::Label))
        return AreSelectedLabelsOfType(CLabelItem::LABEL_PATH) ? 0 : 1;
    return 0;
}

bool CQLMView::IsSelectionShapeEditable() const
{
    for (int i = 0; i < GetItemCount(); ++i) {
        CLandmassItem* item = Top(i);
        if (item->IsSelected())
            return true;
        if (item->HasSelectedChildren()) {
            const CItem* child = item->GetFirstSelectedChild();
            const int kind = child->GetGeometryKind();
            return (kind == GEOMETRY_OPEN || kind == GEOMETRY_CLOSED) && child->GetType() != int(ItemType::LightSource);
        }
    }
    return false;
}

// ---- changes ----------------------------------------------------------------------------------

void CQLMView::ResetSelectionBox(const RectF& rect)
{
    m_selectionBox.SetRects(PointF(rect.X + rect.Width * 0.5f, rect.Y + rect.Height * 0.5f), rect, rect, 0);
    m_selectionAngle = 0;
}

void CQLMView::DeselectAll(bool notify, bool redraw, CItem* keep)
{
    DropSelection(notify, redraw, keep, nullptr);
}

void CQLMView::LetGoOf(CLandmassItem* item, const CViewContext& released)
{
    item->SetSelected(false, PointF(0, 0), released);
    item->DeselectChildren(nullptr);
}

void CQLMView::DropSelection(bool notify, bool redraw, CItem* keep, std::vector<size_t>* whole)
{
    CViewContext& context = GetViewContext();
    bool repaintDue = false;
    if (context.ToolId == TOOL_EDIT_SHAPE) {
        if (CItem* edited = GetSelectedItem()) {
            m_redraw.Invalidate(edited->GetBounds(false));
            repaintDue = true;
        }
    }
    // Nothing was selected since every item was last seen without a
    // selection: no item has anything to give up.
    const uint64_t stamp = SelectionStamp::Now();
    BoxTaken boxTaken = std::move(m_boxTaken);
    m_boxTaken = BoxTaken();
    auto boxTakenHolds = [&] {
        if (!whole || keep || GetItemCount() == 0 || !(boxTaken.key == SelectionKeyNow()))
            return false;
        for (size_t k = 0; k < boxTaken.indices.size(); ++k)
            if (boxTaken.indices[k] >= size_t(GetItemCount()) || Top(int(boxTaken.indices[k])) != boxTaken.items[k])
                return false;
        return true;
    };
    if (stamp != m_nothingSelectedAt && boxTakenHolds()) {
        // What the last box took is all that is selected above the base.
        LetGoOf(Top(0), CViewContext(context));
        *whole = std::move(boxTaken.indices);
    } else if (stamp != m_nothingSelectedAt) {
        // One copy of the context for all the items (each keeps its own from it).
        const CViewContext released(context);
        bool none = true;
        for (int i = 0; i < GetItemCount(); ++i) {
            CLandmassItem* item = Top(i);
            if (item == keep) {
                none = none && !item->IsSelected() && !item->HasSelectedChildren();
                continue;
            }
            if (whole && i >= 1 && item->IsSelected() && !item->HasSelectedChildren()) {
                whole->push_back(size_t(i));
                none = false;
                continue;
            }
            LetGoOf(item, released);
            none = none && !item->IsSelected() && !item->HasSelectedChildren();
        }
        if (none && stamp == SelectionStamp::Now())
            m_nothingSelectedAt = stamp;
    }
    m_selectionAngle = 0;
    m_selectionBox.SetValid(false);
    if (notify)
        PostSelectionChanged(0);
    if (redraw) {
        m_redraw.Invalidate(GetSelectionBounds(false));
        TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
    } else if (repaintDue) {
        TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
    }
    // Point editing starts again from selecting an item, and the next edit
    // is a new undo step.
    context.PointsEditSettings.EditMode = POINT_EDIT_SELECT_ITEM;
    if (m_mainFrame)
        if (auto* points = dynamic_cast<CPointsEditToolSettings*>(m_mainFrame->GetToolSettings(TOOL_EDIT_SHAPE)))
            points->EditMode = POINT_EDIT_SELECT_ITEM;
    if (m_doc)
        m_doc->SetLastEditKind(0);
}

void CQLMView::SelectGroup(int groupId, bool select)
{
    if (m_doc)
        m_doc->SetLastEditKind(0);
    const int n = GetItemCount();
    // -1 marks the items of no group.
    if (n == 0 || groupId == -1)
        return;
    for (int i = n - 1; i >= 1; --i)
        if (Top(i)->GetGroupId() == groupId)
            Top(i)->SetSelected(select, PointF(0, 0), CViewContext(GetViewContext()));
    if (select)
        Top(0)->SelectGroup(groupId);
    else
        Top(0)->DeselectGroup(groupId);
    if (HasMultipleSelection())
        ResetSelectionBox(GetSelectionBounds(false));
}

void CQLMView::SelectItemsInRect(const RectF& rect)
{
    const int n = GetItemCount();
    if (n == 0)
        return;
    const CViewContext context = GetViewContext();
    const PointF press = context.DownPoint;
    // The landmasses the box takes are selected at one moment.
    const CSelectionMoment moment;
    CItem* anchor = nullptr;
    // Without Control the last selection goes, but the landmasses it held
    // whole are let go only as the walk below comes to each (ascending in
    // pending, all of them near the box for the index): a box taking most
    // of them again then reads each landmass once, not once to let it go
    // and again, after thousands of others, to take it. Each is let go
    // before anything reads it (or selects a group: SelectGroup), so every
    // one ends as if all had been let go first.
    std::vector<size_t> pending;
    if (context.ControlDown)
        anchor = GetTopSelectedItem();
    else
        DropSelection(false, false, nullptr, &pending);
    size_t pendingEnd = pending.size();
    auto letGoUpTo = [&](size_t index) {
        while (pendingEnd > 0 && pending[pendingEnd - 1] >= index)
            LetGoOf(Top(int(pending[--pendingEnd])), context);
    };
    auto letGoRest = [&] {
        for (size_t k = 0; k < pendingEnd; ++k)
            LetGoOf(Top(int(pending[k])), context);
        pendingEnd = 0;
    };
    // A landmass holding selected children when Control adds a box: its
    // children go unless the box selects inside it again.
    auto holdsChildren = [&](CItem* item) {
        return item && item->HasSelectedChildren() && !item->IsBaseLandmass();
    };

    // Each landmass's part of the selection's bounds, measured as the box
    // is done with it, while what it reads of the landmass is at hand: a
    // second walk over thousands of landmasses would read each again. It
    // holds while nothing changes a landmass after its turn (a group, the
    // children taken inside one, a selection dropped); else the bounds are
    // measured afresh at the end.
    // Only the landmasses the view's index finds near the box or the press
    // can be selected by it; the others keep no selection (all were dropped,
    // unless Control adds to what was selected: then the bounds are measured
    // afresh at the end).
    const std::vector<size_t> near = context.ControlDown ? Painter().CollectTopItemsInBox(rect, press)
                                                         : Painter().CollectTopItemsInBox(rect, press, pending);
    std::vector<std::optional<RectF>> parts(near.size() + 1);
    bool partsHold = !context.ControlDown;
    auto takePart = [&](size_t index, size_t slot) {
        RectF part;
        if (partsHold && CMapRenderer::SelectionPart(DocVars(), index, false, part))
            parts[slot] = part;
    };
    // What the box takes whole, for the next box (m_boxTaken); given up when
    // anything else changes the selection on the way.
    BoxTaken takenWhole;
    bool takenWholeHolds = !context.ControlDown;
    auto noteTaken = [&](size_t index, CLandmassItem* item) {
        if (!item->IsSelected())
            return;
        if (item->HasSelectedChildren())
            takenWholeHolds = false;
        takenWhole.indices.push_back(index);
        takenWhole.items.push_back(item);
    };
    auto selectGroupOf = [&](CItem* item) {
        if (!item->HasSelectedChildren() && item->IsGrouped()) {
            partsHold = false;
            takenWholeHolds = false;
            letGoRest();
            SelectGroup(item->GetGroupId(), true);
        }
    };

    bool taken = false;
    bool childrenTaken = false;
    // Selected as a whole: nothing of an item is picked by position. One
    // copy of the context for all of them.
    CViewContext whole = context;
    whole.DownPoint = FarAway();
    whole.CursorPoint = FarAway();
    for (size_t slot = 0; slot < near.size(); ++slot) {
        letGoUpTo(near[slot]);
        CLandmassItem* item = Top(int(near[slot]));
        if (!taken && item->HitTest(press, context) && item->IsShown()) {
            letGoRest();
            // The box starts on this landmass: its children first.
            if (holdsChildren(anchor) && item != anchor) {
                partsHold = false;
                DeselectAll(true, false, nullptr);
            }
            item->SetViewState(CViewContext(context));
            if (item->SelectChildrenInRect(press, false, rect)) {
                if (Top(0)->HasSelectedChildren())
                    Top(0)->DeselectChildren(nullptr);
                for (int j = n - 1; j >= 1; --j)
                    if (Top(j)->IsSelected())
                        Top(j)->SetSelected(false, PointF(0, 0), CViewContext(context));
                childrenTaken = true;
                partsHold = false;
                takenWholeHolds = false;
                break;
            }
            item->SetSelected(true, PointF(0, 0), CViewContext(context));
            noteTaken(near[slot], item);
            selectGroupOf(item);
            taken = true;
        } else if (item->OverlapsRect(rect.X, rect.Y, rect.Width, rect.Height) && item->IsShown()) {
            item->SetSelected(true, FarAway(), whole);
            noteTaken(near[slot], item);
            selectGroupOf(item);
            taken = true;
        }
        takePart(near[slot], slot);
    }
    letGoRest();
    if (!childrenTaken) {
        if (holdsChildren(anchor)) {
            partsHold = false;
            anchor->DeselectChildren(nullptr);
        }
        Top(0)->SetViewState(CViewContext(context));
        Top(0)->SelectChildrenInRect(press, taken, rect);
        takePart(0, near.size());
    }
    if (partsHold) {
        // Joined in the order of the items, as GetSelectionBounds joins them.
        CRectUnion bounds;
        for (size_t slot = parts.size(); slot-- > 0;)
            if (parts[slot])
                bounds.Add(*parts[slot]);
        ResetSelectionBox(bounds.Get());
    } else {
        ResetSelectionBox(GetSelectionBounds(false));
    }
    if (takenWholeHolds) {
        // Taken from the topmost down.
        std::reverse(takenWhole.indices.begin(), takenWhole.indices.end());
        std::reverse(takenWhole.items.begin(), takenWhole.items.end());
        takenWhole.key = SelectionKeyNow();
        m_boxTaken = std::move(takenWhole);
    }
    PostSelectionChanged(0);
    TriggerScreenUpdate(DRAW_OVERLAY, nullptr, PointF(-1, -1));
}

void CQLMView::SelectLayerItem(const CLayerNode& node)
{
    if (m_doc)
        m_doc->SetLastEditKind(0);
    const int root = node.GetRootIndex();
    if (root < 0 || root >= GetItemCount())
        return;
    CLandmassItem* owner = Top(root);
    bool reported = owner->SelectChildByNode(node);
    if (node.GetLevel1Index() == -1 && !owner->HasSelectedChildren() && owner->IsGrouped()) {
        SelectGroup(owner->GetGroupId(), true);
        reported = true;
    }
    if (node.GetItemType() != int(ItemType::Landmass) && owner->IsBaseLandmass()) {
        CItem* last = owner->GetLastSelectedChild();
        if (last && last->IsGrouped()) {
            SelectGroup(last->GetGroupId(), true);
            reported = true;
        }
    }
    if (HasMultipleSelection())
        ResetSelectionBox(GetSelectionBounds(false));
    // Otherwise the layers window follows its click with a redraw request
    // (RedrawSelection).
    if (reported) {
        PostSelectionChanged(0);
        TriggerScreenUpdate(DRAW_OVERLAY, nullptr, PointF(-1, -1));
    }
}

void CQLMView::SelectLayerGroup(const CLayerNode& node)
{
    const int n = GetItemCount();
    const bool landmasses = node.GetItemType() == int(ItemType::Landmass);
    const int root = node.GetRootIndex();
    if (!landmasses && (root < 0 || root >= n))
        return;
    DeselectAll(false, false, nullptr);
    if (landmasses) {
        for (int i = 1; i < n; ++i)
            Top(i)->SelectChildByNode(node);
    } else {
        CLandmassItem* owner = Top(root);
        owner->SelectLayerByNode(node);
        if (owner->IsBaseLandmass()) {
            std::vector<int> groups;
            for (CItem* child = owner->GetFirstSelectedChild(); child; child = owner->GetNextSelectedChild(child))
                if (child->IsGrouped())
                    groups.push_back(child->GetGroupId());
            for (int group : groups)
                SelectGroup(group, true);
        }
    }
    if (HasMultipleSelection())
        ResetSelectionBox(GetSelectionBounds(false));
    PostSelectionChanged(1);
    TriggerScreenUpdate(DRAW_OVERLAY, nullptr, PointF(-1, -1));
}

void CQLMView::RedrawSelection()
{
    PostSelectionChanged(1);
    TriggerScreenUpdate(DRAW_OVERLAY, nullptr, PointF(-1, -1));
}
