// New items entering the document: the common add routine of the drawing
// tools and the paste (the host, the record, the name counter, the changed
// area and the layer node), and the registration of the children of a new
// parent item.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/link/LinkItem.h"
#include "items/shape/WindroseItem.h"
#include "records/LayerNode.h"
#include "render/PathClipper.h"
#include "render/Utilities.h"
#include "view/ItemNames.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"
#include "view/ViewPainter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

bool IsType(const CItem* item, ItemType type)
{
    return item && item->GetType() == int(type);
}

// The ids a step names when a new item joined items of its kind in host or
// in a child parent of host that took it (a wall drawn in a room joins the
// room's walls): the selected items and the children of that kind of host
// and of its child parents in the area the join changed (a child it took
// away is gone and needs no name). With none of those the step names nothing
// and every item is recorded.
std::vector<int32_t> JoinedItemIds(CItem& host, int type, const RectF& changed, std::vector<int32_t> ids)
{
    if (changed.Width <= 0 || changed.Height <= 0)
        return ids;
    // The bounds of those whose outer box meets the area alone are measured.
    auto meets = [&](CItem& item) {
        return CParentItem::RectsMeet(item.GetOuterBounds(), changed) &&
               CParentItem::RectsMeet(item.GetBounds(false), changed);
    };
    // Where the parent's index tells them, only the children kept near the
    // area are looked at.
    std::vector<size_t> places;
    auto nameIn = [&](CItem& parent) {
        CParentItem* holder = CParentItem::AsParent(&parent);
        const std::vector<CItem*>* siblings = holder->GetChildrenOfType(type);
        if (!siblings)
            return;
        if (!holder->FindPlacesNear(type, {&changed, 1}, places)) {
            places.resize(siblings->size());
            for (size_t i = 0; i < places.size(); ++i)
                places[i] = i;
        }
        for (size_t place : places)
            if (CItem* sibling = (*siblings)[place]; sibling && meets(*sibling))
                ids.push_back(sibling->GetId());
    };
    nameIn(host);
    std::vector<CItem*> children;
    if (!CParentItem::AsParent(&host)->FindChildrenNear(changed, children)) {
        children.clear();
        host.CollectChildren(children);
    }
    for (CItem* child : children)
        if (child && CParentItem::IsParentType(child->GetType()) && meets(*child))
            nameIn(*child);
    return ids;
}

}  // namespace

// The name the layers tree shows: a label's text, the file a link opens,
// else the name in the item's properties record.
wxString GetItemLayerName(CItem* item)
{
    wxString name;
    if (item->GetContentName(&name))
        return name;
    const wxString* kept = GetKeptLayerName(item);
    return kept ? *kept : wxString();
}

const wxString* GetKeptLayerName(CItem* item)
{
    if (item->GetContentName(nullptr))
        return nullptr;
    const CItemProperties* properties = item->ReadKeptProperties();
    return properties ? &properties->GetName().GetName() : nullptr;
}


CLandmassItem* CQLMView::FindLandCoveredBy(CItem& item)
{
    const ItemTypeRow& row = GetItemTypeRow(ItemType(item.GetType()));
    Gdiplus::GraphicsPath* path = item.GetPath();
    // The areas of the land itself (regions, lakes, plots, contours): not
    // the dungeon's floor items nor the parents of their own children.
    if (row.drawGroup != DrawGroup::InsideCoast || row.geometry != GEOMETRY_CLOSED || row.floorSlot >= 0 ||
        row.parent != ParentKind::None || !path || path->GetPointCount() < 3)
        return nullptr;
    const RectF box = item.GetBounds(false);
    for (int i = GetItemCount() - 1; i >= 1; --i) {
        CLandmassItem* land = Top(i);
        if (!land || !land->IsShown() || !land->GetPath() || !CParentItem::RectsMeet(land->GetBounds(false), box))
            continue;
        CPathClipper common(path, land->GetPath(), CPathClipper::OperationIntersection);
        Gdiplus::GraphicsPath shared;
        common.GetResultPath(&shared);
        if (CUtilities::GetPathArea(&shared) > 0)
            return land;
    }
    return nullptr;
}

CItem* CQLMView::AddItem(CItem* item, CItem* host, bool quiet, std::vector<CLayerNode>* nodes)
{
    if (!item || GetItemCount() == 0)
        return nullptr;
    // Whether the line of item runs over a shown river of top (sampled
    // every unit along its flattened figures).
    const auto CrossesRiverOf = [this](CItem& line, CItem* top) {
        const Gdiplus::GraphicsPath* path = line.GetPath();
        if (!path || path->GetPointCount() < 2)
            return false;
        std::unique_ptr<Gdiplus::GraphicsPath> flat(path->Clone());
        flat->Flatten(nullptr, 0.25f);
        const std::vector<PointF> points = flat->GetPoints();
        const std::vector<Gdiplus::BYTE> kinds = flat->GetTypes();
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            if ((kinds[i + 1] & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeStart)
                continue;
            const PointF a = points[i], b = points[i + 1];
            const int steps = std::max(1, int(std::ceil(std::hypot(b.X - a.X, b.Y - a.Y))));
            for (int k = 0; k <= steps; ++k) {
                const PointF p(a.X + (b.X - a.X) * k / steps, a.Y + (b.Y - a.Y) * k / steps);
                if (FindChildOfTypeAt(top, int(ItemType::River), p, true, nullptr))
                    return true;
            }
        }
        return false;
    };
    const int type = item->GetType();
    const int count = GetItemCount();

    if (type == int(ItemType::Windrose)) {
        auto* windrose = ItemCast<CWindroseItem>(item);
        windrose->SetDocumentSettings(DocVars()->GetBorder(), m_doc->GetBorder().IsVisible());
        windrose->SetMapSize(DocVars()->GetMapSettings());
        // Windroses belong to the map root, whatever lies under them.
        if (!host)
            host = Top(0);
    }

    // The host and its place among the top-level items.
    int root = -1;
    if (host) {
        root = FindTopLevelIndex(host);
    } else if (item->GetParent()) {
        // The landmass above the parent the item names (not that parent).
        for (CItem* up = FindParentItem(item->GetParent()); up; up = FindParentItem(up)) {
            if (IsType(up, ItemType::Landmass)) {
                host = up;
                root = FindTopLevelIndex(host);
                break;
            }
        }
    }
    if (!host) {
        const PointF position = item->GetPosition();
        const CViewContext context = GetViewContext();
        if (Top(0)->FindContainerAt(position, CViewContext(context), type)) {
            host = Top(0);
            root = 0;
        } else {
            // Only the landmasses near the position can take the item: the
            // view's index finds them, the topmost first. The map root takes
            // what none of them does.
            std::vector<CLandmassItem*> near;
            Painter().CollectTopItemsNear({position}, near);
            for (CLandmassItem* entry : near) {
                if (entry->IsShown() &&
                    (entry->HitTest(position, CViewContext(context)) || entry->HitOutline(position))) {
                    host = entry;
                    root = FindTopLevelIndex(entry);
                    break;
                }
            }
            if (!host || root < 0) {
                host = Top(0);
                root = 0;
            }
            // An area drawn within the coast that was begun off it (a
            // kingdom begun in the sea beyond its coast) belongs to the
            // topmost landmass it covers, which clips it to its land.
            if (root == 0)
                if (CLandmassItem* land = FindLandCoveredBy(*item)) {
                    host = land;
                    root = FindTopLevelIndex(land);
                }
        }
        // A bridge lies over the river it crosses: a river of a top-level
        // item drawn above the host (the map root, drawn last, then the
        // later landmasses from the top) takes the bridge into that item.
        if (GetItemTypeRow(ItemType(type)).spans && root != 0) {
            std::vector<int> above{0};
            for (int i = count - 1; i > root; --i)
                above.push_back(i);
            for (int i : above) {
                if (Top(i)->IsShown() && CrossesRiverOf(*item, Top(i))) {
                    host = Top(i);
                    root = i;
                    break;
                }
            }
        }
    }

    RectF changed(0, 0, 0, 0);
    CItem* child = host->AddChild(*item, CViewContext(GetViewContext()), changed, root);
    PostLayerNotices(host, root);

    // The node shows the item handed in, not its copy.
    const bool visible = item->IsShown();
    const wxString name = GetItemLayerName(item);

    if (!quiet) {
        if (!child) {
            // Joined to an item of its kind; a label replaced the text of
            // the selected one.
            const int action = type == int(ItemType::Label) ? UNDO_ACTION_EDIT_TEXT : UNDO_ACTION_ADD_BRANCH;
            if (!RecordChange(CViewChange::OfItemType(action, type).Ids(JoinedItemIds(*host, type, changed, CollectSelectedItemIds())).Rect(changed)))
                return nullptr;
        } else {
            // The step names the new child: the history then writes its
            // record and its holder's own part, not every sibling's record.
            // A light source changes the items it lights too, and a child
            // with no id of its own yet (0, as every such item) names
            // nothing the history can tell apart: those steps name none, and
            // every record is written.
            std::vector<int32_t> ids;
            if (type != int(ItemType::LightSource) && child->GetId() != 0)
                ids.push_back(child->GetId());
            if (changed.Width == 0 || changed.Height == 0)
                changed = item->GetBounds(false);
            // The history looks for the new child in its landmass first.
            if (root >= 0 && root < GetItemCount())
                m_doc->GetUndoHistory().NoteNewChildrenIn(Top(root));
            if (!RecordChange(CViewChange::OfItemType(UNDO_ACTION_ADD, type).Ids(ids).Rect(changed)))
                return nullptr;  // the new child is gone
            Commands().Names().RaiseNameCounter(type);
        }
    }

    if (changed.Width != 0) {
        AddChangedArea(changed, false);
    } else {
        RectF area;
        RectF::Union(area, item->GetSelectionBoxRect(), item->GetBounds(false));
        if (type == int(ItemType::Feature))
            item->AddDrawnExtent(area);
        AddChangedArea(area, false);
    }

    if (!child)
        return nullptr;

    // Where the new child sits: in the host, or in a child parent of it
    // (one or two levels down).
    CLayerNode node;
    node.SetRootIndex(root);
    // Most new children sit in the host itself: its vector of their type
    // answers without a walk of the tree.
    CItem* parent = nullptr;
    if (const std::vector<CItem*>* siblings = CParentItem::AsParent(host)->GetChildrenOfType(child->GetType());
        siblings && std::find(siblings->rbegin(), siblings->rend(), child) != siblings->rend())
        parent = host;
    else
        parent = FindParentItem(child);
    if (parent && !IsType(parent, ItemType::Landmass)) {
        CItem* grandparent = FindParentItem(parent);
        if (!grandparent || IsType(grandparent, ItemType::Landmass)) {
            node.SetLevel1Index(host->GetChildIndex(parent));
            node.SetLevel1Type(parent->GetType());
        } else {
            node.SetLevel1Index(host->GetChildIndex(grandparent));
            node.SetLevel1Type(grandparent->GetType());
            node.SetLevel2Index(grandparent->GetChildIndex(parent));
            node.SetLevel2Type(parent->GetType());
        }
    }
    if (IsType(child, ItemType::Feature) && parent)
        node.SetItemIndex(parent->GetChildIndex(child));
    node.SetItemType(child->GetType());
    node.SetVisible(visible);
    node.SetName(name);
    ReportLayerNode(node, nodes);

    if (item->GetChildCount() != 0) {
        TakeInCopiedTree(*child);
        ReportChildNodes(child, nodes);
    }
    return child;
}

void CQLMView::TakeInCopiedTree(CItem& copy)
{
    if (!m_doc || !CParentItem::IsParentType(copy.GetType()))
        return;
    std::function<void(CItem&)> renew = [&](CItem& parent) {
        std::vector<CItem*> children;
        parent.CollectChildren(children);
        for (CItem* child : children) {
            if (!child)
                continue;
            child->SetTextureSource(m_textureLibrary);
            // A child parent takes two: its drawing and its composite.
            const bool parentType = CParentItem::IsParentType(child->GetType());
            m_doc->LendCacheCells(*child, parentType);
            if (parentType)
                renew(*child);
        }
    };
    renew(copy);
    CParentItem::AsParent(&copy)->SettleCopiedChildren();
}

void CQLMView::ReportChildNodes(CItem* parent, std::vector<CLayerNode>* nodes)
{
    if (!parent || !m_doc)
        return;
    // The parent's place, the same for each of its children.
    CLayerNode place;
    if (IsType(parent, ItemType::Landmass)) {
        place.SetRootIndex(FindTopLevelIndex(parent));
    } else if (CItem* holder = FindParentItem(parent)) {
        if (IsType(holder, ItemType::Landmass)) {
            place.SetRootIndex(FindTopLevelIndex(holder));
            place.SetLevel1Index(holder->GetChildIndex(parent));
            place.SetLevel1Type(parent->GetType());
        } else if (CItem* top = FindParentItem(holder)) {
            place.SetRootIndex(FindTopLevelIndex(top));
            place.SetLevel1Index(top->GetChildIndex(holder));
            place.SetLevel1Type(holder->GetType());
            place.SetLevel2Index(holder->GetChildIndex(parent));
            place.SetLevel2Type(parent->GetType());
        }
    }

    std::vector<CItem*> children;
    parent->CollectChildren(children);
    for (CItem* child : children) {
        if (!child)
            continue;
        CLayerNode node = place;
        if (IsType(child, ItemType::Feature))
            node.SetItemIndex(parent->GetChildIndex(child));
        node.SetItemType(child->GetType());
        node.SetVisible(child->IsShown());
        node.SetName(GetItemLayerName(child));
        ReportLayerNode(node, nodes);
        if (child->GetChildCount() != 0)
            ReportChildNodes(child, nodes);
    }
}

void CQLMView::ReportLayerNode(const CLayerNode& node, std::vector<CLayerNode>* nodes)
{
    if (nodes)
        nodes->push_back(node);
    else
        PostEventToMainFrame(CLayerNodeEvent(LayerNodeAddedEvent, node));
}
