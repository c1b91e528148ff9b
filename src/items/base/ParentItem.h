// The base of the items that own child items: the landmass, closed areas,
// caves, corridors, walls (their openings) and city walls (their towers).
//
// Each concrete parent keeps one vector of child pointers per item type it
// can hold, in z-order (index 0 at the back, the last index at the front),
// and owns the children in them: it deletes them with DeleteChildVector and
// copies them with CloneChildVector. Generic code reaches the children
// through the operations here without knowing the concrete class.
//
// The parent also keeps the list of its selected children, which only
// borrows its entries:
// 1. it holds direct children only, never the parent itself nor a
//    grandchild: a selection deeper down is represented by the child parent
//    that holds it, whose own list holds the next level;
// 2. an entry is selected itself or a child parent whose own list is not
//    empty (a caller that selects inside a child parent may add the child
//    parent first, for the moment);
// 3. entries stay in the order they were added;
// 4. a child occurs at most once (removal by value removes every entry
//    equal to it);
// 5. the parent's own selected flag and a non-empty list are never both set
//    after a selection operation;
// 6. the list is not saved: a copy rebuilds it from the selected flags of
//    its children (RebuildSelectedList).
//
// Queries over the children and the list answer neutral values (0, false,
// null) for an empty list, a missing vector or an index out of range; none of
// them reports an error.
#pragma once

#include "records/ItemTypes.h"
#include "records/LayerNode.h"
#include "items/base/Item.h"
#include "items/base/SelectionStamp.h"

#include <array>
#include <cassert>
#include <list>
#include <memory>
#include <span>
#include <vector>

class CBaseProjection;
class CDoorWinItem;
struct LitDrawing;
class CFeatureItem;
class CFeatureImageRef;
class CItemProperties;
class CLabelItem;
class CMapArchive;
class CPictureLibrary;
class CLayerNode;
class CLightSourceItem;
class CLinkItem;
class CPathItem;
class CPoolItem;
class CStairsItem;
class CStreamItem;
class CStructureItem;
class CWallTowerItem;
class CZoneItem;

// The type code that marks a mixed selection (GetSelectedChildrenType).
constexpr int kMixedSelectionType = 37;
// The building shape of two selected buildings' shapes (the code the
// building panel offers roof styles for): the one shape when they agree,
// else a double intersect, a double miter, an intersect or a miter
// intersect when either is one (in that order), else 9, mixed.
int CombineBuildingShapes(int soFar, int next);

// One flag per item type code 0 to 36, and one per feature arrangement
// (CFeatureItem::GetType, 0 to 3): what a selection holds.
using SelectedTypeFlags = std::array<bool, kMixedSelectionType>;
using FeatureKindFlags = std::array<bool, 4>;
// Whether the flags mark a type set into a host (the row's hosted).
inline bool HoldsHostedType(const SelectedTypeFlags& flags)
{
    for (size_t code = 0; code < flags.size(); ++code)
        if (flags[code] && IsHostedType(int(code)))
            return true;
    return false;
}

class CParentItem : public CItem {
public:
    // An empty list and an empty drag rebuild area.
    CParentItem() = default;
    // The item part and the drag rebuild area; the list starts empty (the
    // concrete copy rebuilds it from its cloned children).
    CParentItem(const CParentItem& other);
    // The item part; the list is the concrete class's to rebuild.
    CParentItem& operator=(const CParentItem& other);
    // Frees the list, never the children it names (the concrete parent
    // deletes those); the walled areas it held find it no more.
    ~CParentItem() override;

    // Whether items of this type code hold children of their own (landmass,
    // corridor, closed area, cave, wall, city wall).
    static bool IsParentType(int type);
    // The child as a parent item; null for null. Debug builds check that its
    // type code names a parent type.
    static CParentItem* AsParent(CItem* item);

    // === The operations parent items add, in their slot order. ===========
    // 1: appends the children that hold children of their own; none here.
    virtual void CollectChildParents(std::vector<CItem*>& out);
    // Those of them whose types may hold items of the type held (within
    // their children or under them).
    virtual void CollectChildParentsHolding(ItemType held, std::vector<CItem*>& out);
    // 2: the vector of children of a type code, or null for a type the
    // parent cannot hold; null here.
    virtual std::vector<CItem*>* GetChildrenOfType(int type);
    // A walled area's wall band as it stops light (band) and its floor with
    // the gaps its openings leave in the band (floor), map units; a null
    // path is not wanted. Nothing here.
    virtual void AppendLightWalls(Gdiplus::GraphicsPath* /*band*/, Gdiplus::GraphicsPath* /*floor*/) {}
    // Draws the parent's shown light sources as how says, each within what
    // it lights (how.clip, at how.zoom, set: only there); whether any was
    // drawn. None here.
    virtual bool DrawLitLightsAs(Gdiplus::Graphics* /*graphics*/, const LitDrawing& /*how*/) { return false; }
    // 3 to 14: add a copy of the item as a child (unselected, with a copy of
    // the context, which the parent takes over first) and return it; the
    // parent owns it. Null for a type the parent holds no vector for. Here,
    // as the dungeon parents (closed areas, corridors, caves) add:
    // - pools, zones, structures, stairs, links, light sources: the copy on
    //   top, the composite rebuilt over the item's bounds; dirty untouched;
    // - labels: the first selected label takes the new one's content (and
    //   leaves the selection; null answered), else a copy on top; the
    //   composite rebuilt over the label's box; dirty untouched;
    // - openings: into the topmost shown wall child hit at the anchor, else
    //   a copy kept by the parent (hosted by it); then the parent's own
    //   cache and composite are redrawn over its bounds, which dirty
    //   receives when given;
    // - paths, streams, walls: see AddLinearChild (parentIndex is this
    //   parent's place in its holder, for the notices of a merge);
    // - features: by insertMode (see InsertFeatureChild; anything but a
    //   single picture on top), an instance set selected; the box grown by
    //   the light sources it meets when it blocks light, the composite
    //   rebuilt over it when rebuild is set, and dirty given it.
    virtual CItem* AddLabelChild(const CLabelItem& item, const CViewContext& context, Gdiplus::RectF* dirty);
    virtual CItem* AddFeatureChild(const CFeatureItem& item, const CViewContext& context, Gdiplus::RectF* dirty,
                                   int insertMode, bool rebuild);
    virtual CItem* AddLinkChild(const CLinkItem& item, const CViewContext& context, Gdiplus::RectF* dirty);
    virtual CItem* AddPoolChild(const CPoolItem& item, const CViewContext& context, Gdiplus::RectF* dirty);
    virtual CItem* AddStructureChild(const CStructureItem& item, const CViewContext& context, Gdiplus::RectF* dirty);
    virtual CItem* AddZoneChild(const CZoneItem& item, const CViewContext& context, Gdiplus::RectF* dirty);
    virtual CItem* AddPathChild(const CPathItem& item, const CViewContext& context, Gdiplus::RectF* dirty,
                                int rootIndex, int parentIndex);
    virtual CItem* AddStreamChild(const CStreamItem& item, const CViewContext& context, Gdiplus::RectF* dirty,
                                  int rootIndex, int parentIndex);
    virtual CItem* AddStairsChild(const CStairsItem& item, const CViewContext& context, Gdiplus::RectF* dirty);
    virtual CItem* AddDoorWinChild(const CDoorWinItem& item, const CViewContext& context, Gdiplus::RectF* dirty);
    virtual CItem* AddWallTowerChild(const CWallTowerItem& item, const CViewContext& context, Gdiplus::RectF* dirty);
    virtual CItem* AddLightSourceChild(const CLightSourceItem& item, const CViewContext& context,
                                       Gdiplus::RectF* dirty);
    // A child of a type a landmass adds as a linear child (paths, streams,
    // walls), the context taken over: with the item's Merge on, joined into
    // the touching children of its type (a shape pen merges whole; with its
    // add rule's childrenChanged, absorbed items hand their children on),
    // the notices naming this parent at level 1 (its type code and
    // level1Index, under rootIndex), and null answered; else a copy appended
    // (with its rule's lightGrowth, a copy that can block light redraws the
    // light around its own bounds). The composite is rebuilt over the joined
    // child or the new one, and dirty receives that area when given. Null
    // for a type the parent holds no vector for.
    CItem* AddLinearChild(const CItem& item, const CViewContext& context, Gdiplus::RectF* dirty, int rootIndex,
                          int level1Index);
    // 15: moves by to - from through the parent's own ApplyTransform (with
    // children, no refresh, not placement only): a selected parent moves
    // with its children, an unselected one moves its selected children.
    virtual Gdiplus::RectF TranslateByDrag(const Gdiplus::PointF& from, const Gdiplus::PointF& to);
    // 16 to 19: apply a properties record to selected children (the ids of
    // the items to change; none: every selected child of the type); true
    // when an item took it. ApplyPropertiesToSelectedChildren hands the
    // record to the selected children of the type whose properties are not
    // locked; only when none of them took it, the child parents holding a
    // selection pass it to theirs. dirty becomes the area the changed
    // children covered before and after (a door's or a wall tower's with the
    // parent's bounds, grown by the light sources a light-blocking child
    // touches); rename is raised by the first child for which the record is
    // a pure rename (DiffersOnlyInName). The parent then draws itself again
    // over that area (its own cache too after a door changed). A label
    // never counts as renamed.
    virtual bool ApplyPropertiesToSelectedChildren(const CItemProperties& record, int type, Gdiplus::RectF& dirty,
                                                   bool& rename, const std::vector<int>& ids);

    // === Themes and feature names of the children. ======================
    // The theme's record of each type: the parent's own (the map root keeps
    // its own) and every child's of the types 3 to 32 (child parents pass it
    // on); features and links keep theirs. The composite is rebuilt whole.
    void ApplyTheme(CMapTheme& theme) override;
    // The record's name given to every selected feature child; else to those
    // of the first child parent holding a selection that has any. True when
    // a feature took it.
    bool RenameSelectedFeatures(const CItemProperties& record);

    // === Drags of the parent and its children (ParentDrag.cpp). ===========
    // Takes over the context (the item base's rule), then hands a copy of it
    // to every child, so that the whole subtree shares one context. A parent
    // of many children that handed them all one differing from this only in
    // where the pointer is hands it on along its selection alone (as
    // SetSelectionViewState does): a child holding no selection reads
    // nothing of the pointer from its own context, and a press on a map of
    // many children would otherwise copy it into each of them.
    void SetViewState(const CViewContext& context) override;
    // Takes over the context as SetViewState does, but hands it on only to
    // the children listed (each with its subtree): after a step through the
    // history, those it read again or made. The other children keep theirs.
    void SetViewStateOf(const CViewContext& context, const std::vector<CItem*>& children);
    // The context of a drag step or of the selection marks: taken over by
    // the parent and handed on along its selection only, to each selected
    // child with its subtree and, in a child that holds a selection of its
    // own, along that one. The other children keep theirs: on a map of many
    // children a copy for each would cost every step the map's size.
    void SetSelectionViewState(const CViewContext& context);
    // One drag step. A selected, unlocked parent resizes, rotates or moves
    // itself with its children (nothing while a figure is picked); any other
    // drags its selected children one by one (a locked child only when it is
    // a parent passing the drag to unlocked children of its own), redraws
    // its own cache when its bounds changed, and rebuilds its composite over
    // what moved.
    Gdiplus::RectF DragSelected(const Gdiplus::PointF& from, const Gdiplus::PointF& to, bool keepRatio,
                                bool dragInProgress, bool quick, bool withChildren, CItem* owner) override;
    // A selected parent draws its own frame (at its own zoom), any other the
    // frames of its selected children.
    void DrawSelection(Gdiplus::Graphics* graphics, int which, double zoom) override;
    using CItem::EndDrag;
    // The end of a mouse drag with the tool that ended it (0 box select, 1
    // select, 2 transform). Without selected children the parent ends its
    // own drag as the item base does (operation exchanged, a rotation, resize
    // or point drag rebuilt and its box rectangle returned); with selected
    // children each unlocked one ends its drag and the composite is rebuilt
    // over what they covered. Children that leave the parent are appended to
    // released for the caller to place anew. The drag rebuild area is
    // emptied.
    virtual Gdiplus::RectF EndDrag(int tool, uint8_t& operation, std::vector<CItem*>* released,
                                   const std::vector<CItem*>* topLevel, int rootIndex, bool reparent);
    // Whether a selected label or feature child that a drag has moved leaves
    // the parent: when its box no longer meets the parent; with reparent
    // also when its box meets a shown child parent, or (on the map root,
    // with topLevel given) when its centre lies on a shown top-level item
    // other than the map root. A leaving child is taken out of its vector
    // and the selection (not deleted) and appended to released, with a
    // removed-node notice (rootIndex, its former index); releasedArea is
    // its box. A staying child leaves releasedArea empty. True when it
    // left.
    bool ReleaseDraggedChild(std::vector<CItem*>* released, const std::vector<CItem*>* topLevel, CItem* child,
                             int rootIndex, Gdiplus::RectF& releasedArea, bool reparent);
    // Releases every selected label, then every selected feature, that left
    // the parent (ReleaseDraggedChild); their boxes are added to dirty.
    void ReleaseDraggedLabelsAndFeatures(std::vector<CItem*>* released, const std::vector<CItem*>* topLevel,
                                         int rootIndex, Gdiplus::RectF& dirty, bool reparent);

    // A change of the layers tree that the parent made on its own (a child
    // merged away or released, a parent's children changed). The model
    // posts nothing: the view takes the notices after the call and posts
    // them to the main frame. Nodes are relative to the top-level item; a
    // child parent leaves the level-1 fields for its landmass to fill.
    struct LayerNotice {
        enum Kind { NodeRemoved, ChildrenChanged };
        Kind kind = NodeRemoved;
        CLayerNode node;
    };
    // Hands over the notices gathered so far and forgets them.
    std::vector<LayerNotice> TakeLayerNotices();

    // === Item operations parent items answer. ===========================
    // Empties the list; no selected flag changes.
    void ClearSelectedChildren() override;
    // Every concrete parent appends its children (light sources first);
    // nothing here.
    void CollectChildren(std::vector<CItem*>& out) override;
    // The number of children CollectChildren gives.
    int GetChildCount() override;
    // The children a click at p under the context may hit or must let go,
    // in the order CollectChildren gives: where the parent's index tells
    // them, those kept near p and the selected ones (whoever holds a
    // selection is listed), else every child. Every child here.
    virtual void CollectChildrenToClick(const Gdiplus::PointF& p, const CViewContext& context,
                                        std::vector<CItem*>& out);
    // The topmost shown child hit at p (light sources skipped; a child
    // parent answers with its own children first), else the item's own
    // answer.
    CItem* HitItem(const Gdiplus::PointF& p, int typeCode, CItem* preferred) override;
    // The same walk with the children's part test (q handed on, part set by
    // the item that answers), else the item's own part test.
    CItem* HitItemPart(const Gdiplus::PointF& p, const Gdiplus::PointF& q, int typeCode, int& part) override;
    // False when a child is hidden or a shown child parent has a hidden
    // child somewhere below; true without children.
    bool AreChildrenShown() override;
    bool HasSelectedChildren() override;
    // False here; the landmass answers for its child parents.
    bool HasSelectedGrandchildren() override;
    // The first (last) entry of the list, descending through entries that
    // hold selected children down to a leaf; null for an empty list.
    CItem* GetFirstSelectedChild() override;
    CItem* GetLastSelectedChild() override;
    // With one entry that holds selected children, that entry's answer;
    // with two or more, the entry after child (not descending); else null.
    CItem* GetNextSelectedChild(CItem* child) override;
    // The common type code of the selection (an entry holding selected
    // children contributes its own answer); 37 when types differ; 0 for an
    // empty list.
    int GetSelectedChildrenType() override;
    // The shapes of the selected buildings (and of those selected inside
    // selected parents), in the selection's order; 0 when none is selected.
    int GetSelectedBuildingShape() override;
    // Whether a shown child of the type is under the view context's cursor.
    bool HasChildOfTypeAtCursor(int type, const CViewContext& context);
    bool HasSeveralSelectedChildren() override;
    bool HasMixedSelectedChildren() override;
    // The position of the child in the vector of its type; 0 for a null
    // child, a missing or empty vector, the first entry and a child that is
    // not there.
    int GetChildIndex(CItem* child) override;
    int FindChildIndex(CItem* child) override;
    // The item a layers-tree node names, or null. A node index that is
    // negative or not below the vector's size names nothing (nodes come from
    // queued events and may be stale).
    CItem* GetChildByNode(const CLayerNode& node) override;
    // A selected parent sets its own flag; otherwise every entry of the list
    // is asked in turn (child parents pass it further down).
    void SetLocked(bool locked) override;
    void SetLockedProperties(bool locked) override;
    // The flags of the selection, never the parent's own: false for an
    // empty list; the first entry holding selected children answers for the
    // rest; else true when an entry has the flag.
    bool IsLocked() const override;
    bool IsLockedProperties() const override;
    // The bounds of the selection: a selected parent's outline bounds
    // (unrotated) or total bounds; the empty rectangle without selected
    // children; else the union over the entries (outline bounds when
    // unrotated; else the box rectangle of labels and features and the
    // total bounds of the rest).
    Gdiplus::RectF GetSelectionBounds(bool unrotated) override;
    // Hands every child (CollectChildren order) a copy of the parent's view
    // context and transforms it by m (TransformPlacement when placementOnly;
    // corridors, closed areas, walls and city walls without refresh, as
    // they redraw their own cache after their children), then its own
    // children, then, with refresh, rebuilds what it draws.
    void TransformChildren(const Gdiplus::Matrix& m, bool refresh, bool placementOnly) override;
    // The item base's transform; withChildren carries the children along
    // (TransformChildren), and with refresh the parent then draws itself
    // and its composite again, with the children where they went.
    Gdiplus::RectF ApplyTransform(const Gdiplus::Matrix& m, bool withChildren, bool refresh,
                                  bool placementOnly) override;
    // The selected children alone transformed by m (a child parent that is
    // not selected itself handing m on to its own selected ones), each with
    // its children; the parent then draws its composite again with them
    // where they went. Returns the area they changed.
    Gdiplus::RectF ApplyTransformToSelectedChildren(const Gdiplus::Matrix& m, bool refresh, bool placementOnly);
    // The parent's own points, then every child's (with a copy of the
    // parent's view context).
    int Reproject(CBaseProjection& from, CBaseProjection& to) override;

    // === Copying and removing the selected children (ParentClipboard.cpp).
    // The order in which the child vectors are visited when the selection is
    // copied: the copy slots of the types' rows (openings, which walls hold,
    // have none).
    static const std::vector<ItemType>& GetCopyOrder();
    // Copies of every selected child, vector by vector in the copy order and
    // in vector order within each; a corridor, closed area or cave that is
    // not selected itself gives copies of its own selected children instead.
    // The children of a wall or city wall come only with their wall. The
    // copies hold no cache cells.
    void CloneSelectedChildren(std::vector<CItem*>& out) override;
    // Takes out and deletes the selected children (and, recursively, those
    // of unselected corridors, closed areas and caves; of unselected walls
    // and city walls unless cut), each vector from its last entry down, so
    // that the appended nodes stay valid in their order. Without cut a
    // selected child with a current branch loses that branch only. The
    // composite is rebuilt over what changed, which is returned.
    Gdiplus::RectF RemoveSelectedChildren(const CLayerNode& node, std::vector<CLayerNode>& removed,
                                          bool cut = false) override;
    // After the map shrank or moved: the selected children whose selection
    // box meets the rectangle (origin, size) are deselected with everything
    // below them, and the children still selected, which lie wholly
    // outside, are taken out as RemoveSelectedChildren does (the nodes under
    // rootIndex appended to removed). Returns the area that changed.
    Gdiplus::RectF RemoveChildrenOutsideRect(int rootIndex, const Gdiplus::PointF& origin,
                                             const Gdiplus::SizeF& size, std::vector<CLayerNode>& removed);
    // Lets item and everything below it let go of their cache cells, those
    // they own going back (copies that are kept apart from the map draw
    // nowhere).
    static void DropCacheCells(CItem& item);
    // The parent is a copy that entered the map with what it holds (pasted,
    // a partition's piece): every child takes what it keeps of its parent,
    // as one read from a file does (an opening its host and the host's
    // look), at every depth. A copy's children know no parent until then.
    virtual void SettleCopiedChildren();
    // Appends the cache cells of item and of everything below it.
    static void CollectCacheCells(CItem& item, std::vector<Gdiplus::Bitmap**>& cells);
    // A walled area (a type with a floor picture) the parent map took into
    // its children (read, pasted, merged or added) keeps that map, whose
    // walls stop its lights where they are drawn outside a draw of the map
    // (see LightWallsMapOf); other children keep nothing. The link is
    // neither copied nor shared across threads: a copy is held by none
    // until a map takes it, and a map and its areas live on one thread.
    static void NoteHeldBy(CItem& child, CParentItem& map);
    // The map that took this area last while that map lives; null before
    // any did or after it was deleted (it may no longer hold the area).
    CParentItem* HoldingMap() const { return m_heldBy ? *m_heldBy : nullptr; }
    // The item was read, pasted or merged into parent: a walled area keeps
    // it as its map (NoteHeldBy).
    void SettleIntoParent(CItem& parent) override;

    // === Selection of children (ParentSelection.cpp). ====================
    // Every call that hands a view context to a child hands it a copy.
    //
    // Selects a child under the context: a child that holds a selection
    // already (selected itself, or a child parent with selected children) is
    // asked again and leaves the list when it then holds none; any other is
    // listed and asked, and leaves the list again when it took no selection
    // (hidden, filtered out) unless keep is set. A landmass stamps the
    // selection time: the base landmass on the child, any other on itself.
    void SelectChild(CItem* child, const Gdiplus::PointF& point, const CViewContext& context, bool keep);
    // Deselecting (or any call on a hidden parent) clears the parent's flag
    // and deselects its children. Selecting is a click at the context's
    // cursor point: light sources are tried first (not with Edit Shape),
    // then the shown children from the front; the child hit is selected (or,
    // with Control or Alt under Select and Transform, toggled off) with its
    // group, child parents passing the click further down; a click that
    // hits no child selects the parent itself (never the base landmass).
    // Alt selects nothing new. Starts the drag of the Transform tool and the
    // point drag of Edit Shape.
    void SetSelected(bool selected, const Gdiplus::PointF& point, const CViewContext& context) override;
    // Deselects every entry of the list but except (recursively) and empties
    // the list, which keeps except when it was listed.
    void DeselectChildren(CItem* except) override;
    // The marquee: clears the parent's flag and selects every shown child
    // that overlaps rect (from the front), each with its group. With
    // noCursor the children are handed a context without press and cursor
    // points, so that child parents select themselves instead of a child
    // under the cursor. True when children are selected. (start is for the
    // landmass.)
    bool SelectChildrenInRect(const Gdiplus::PointF& start, bool noCursor, Gdiplus::RectF rect) override;
    // Selects the child a layers-tree node names relative to this parent
    // (through the child parent of its level-2 fields when set), with its
    // group; true when that child is grouped. A node index outside its
    // vector selects nothing.
    bool SelectChildByNode(const CLayerNode& node) override;
    // Selects every child of the type group a layers-tree node names
    // (through the child parents of its level-1 and level-2 fields), each
    // with its group.
    void SelectLayerByNode(const CLayerNode& node) override;
    // Selects every child of the group, at every depth: a child parent that
    // is not in the group looks among its own children and is listed when
    // it then holds a selection. -1 names no group: nothing happens.
    void SelectGroup(int groupId) override;
    // Deselects every selected child of the group, at every depth, and
    // takes it (and child parents left without a selection) out of the
    // list. -1 names no group.
    void DeselectGroup(int groupId);
    // The shape of the selection for the view: a selected parent its own
    // (the item base's), else each entry of the list its own.
    void AddSelectionShape(Gdiplus::GraphicsPath* out) override;
    // The group id every selected child shares, descending into child
    // parents: -1 when a selected child is not grouped, two ids differ or
    // nothing is selected.
    int GetSelectedGroupId();
    // GetSelectedGroupId names a group.
    bool AreSelectedChildrenOneGroup() override;
    // The topmost selected child of the selection's common type is the last
    // entry of its vector (descending through a first entry that holds a
    // selection). False for a mixed selection.
    bool IsSelectedChildAtFront() override;
    // The only selected child of the common type is the first entry of its
    // vector; with two or more selected it is false.
    bool IsSelectedChildAtBack() override;

    // === Locks, groups, drawing order and visibility (ParentOrder.cpp). ===
    // Gives every selected child the group id (a child parent holding a
    // selection passes it to its own); when one that took the id was
    // unlocked, every entry of the list is unlocked: a group is locked only
    // when all of its members were.
    void GroupSelectedChildren(int groupId) override;
    // Sets -1 on every child (at every depth) of the group; a child that
    // carried the id is not searched further.
    void UngroupChildren(int groupId) override;
    // The topmost selected child of the selection's common type moves to the
    // end (front), one place up, one place down or to the start (back) of
    // its vector, and goes last in the list; a first entry holding a
    // selection of its own moves its own instead. Nothing moves for a mixed
    // selection or a child already at that end. The composite is rebuilt
    // over the first selected entry's box (taken before the move), which is
    // returned.
    Gdiplus::RectF SendChildToFront() override;
    Gdiplus::RectF MoveChildForward() override;
    Gdiplus::RectF MoveChildBackward() override;
    Gdiplus::RectF SendChildToBack() override;
    // Sorts the selected features among the vector slots they hold so that
    // one reaching lower on the map is drawn in front of one reaching less
    // low, and of two with the same bottom edge the one further right is in
    // front (strict comparisons: features with equal edges keep their
    // order). Unselected features keep their slots. The composite is rebuilt
    // where the picture changes: where two features whose pictures meet come
    // to lie the other way round (over everything that moved when the
    // features are stacked too deep to tell). Returns the union of those
    // areas (empty when nothing changes on the map); areas takes them one by
    // one and moved the features that changed slots.
    Gdiplus::RectF AutoOrderFeatures(std::vector<Gdiplus::RectF>* areas = nullptr,
                                     std::vector<CItem*>* moved = nullptr);
    // Shows or hides the child a layers-tree node names relative to this
    // parent (through the child parent of its level fields); a hidden child
    // leaves the selection. groupId receives the child's group when it is
    // grouped. Returns the area to repaint (the child's box with what it
    // draws beyond it, grown by the light it blocks; a door's by the larger
    // of its sides, over which the parent renders again); empty for a node
    // that names nothing.
    Gdiplus::RectF SetShownByNode(const CLayerNode& node, int& groupId) override;
    // Shows or hides every child of the group at every depth (types 3 to 34,
    // each vector from its last entry); hidden ones leave the selection. The
    // node of each changed child (below parentNode) is appended to changed.
    // Returns the union of their bounds.
    Gdiplus::RectF SetGroupShown(int groupId, bool show, const CLayerNode& parentNode,
                                 std::vector<CLayerNode>& changed) override;
    // A drop in the layers tree: every child is deselected, then the child
    // at fromIndex of the type's vector is put back directly in front of the
    // one that was at toIndex (appended when toIndex is at or past the end,
    // back in its place when both are equal). Returns its bounds; empty,
    // with nothing changed but the selection, for an index outside the
    // vector or a type without one.
    Gdiplus::RectF MoveChildInLayer(int fromIndex, int typeCode, int toIndex) override;
    // Takes the child out of the vector of its type and of the selection
    // (not deleted); false when it is not a direct child of this parent.
    bool DetachChild(CItem* child);

    // Sets the flag of the type of every selected leaf child (descending
    // into child parents that hold a selection). Flags are never cleared.
    void MarkSelectedChildTypes(SelectedTypeFlags& flags);
    // Sets the flag of the arrangement of every selected feature (as
    // MarkSelectedChildTypes walks).
    void MarkSelectedFeatureKinds(FeatureKindFlags& flags);
    // No selected feature has another arrangement than kind; no selected
    // label another label type than type. True without any.
    bool AreSelectedFeaturesOfKind(int kind);
    bool AreSelectedLabelsOfType(int type);
    // Empties the list and selects every shown child (every child with
    // includeHidden), each with a copy of the parent's view context whose
    // press and cursor points lie nowhere, so that a child parent selects
    // itself. A child that took the selection is listed; with includeHidden
    // every child is listed, the hidden ones (which take no selected flag)
    // included, so that the commands on the whole map reach them.
    void SelectAllChildren(bool includeHidden);
    // The deepest item under p, as a click would pick it: null when the
    // parent is hidden or its own hit test rejects p; else the children from
    // the last (topmost) down, a child that holds children searched the same
    // way, a shown child without children that accepts p answering; the
    // parent itself when nothing below answers. A hidden child is passed
    // over with everything it holds.
    CItem* FindItemAtPoint(const Gdiplus::PointF& p, const CViewContext& context);
    // The selection as the commands act on it: a selected parent (never the
    // base landmass) gives itself and nothing below; else each entry of the list, in order, gives
    // itself, or, when it holds selected children and is not selected, its
    // own selection by the same rule. Appended to out.
    void CollectSelectedIds(std::vector<int32_t>& out);
    void CollectSelectedItems(std::vector<CItem*>& out);
    // The children the commands on several selected children examine: the
    // selected children of the first entry when that entry holds a
    // selection of its own, else this parent's list.
    const std::list<CItem*>& GetExaminedSelection() const;

    // === The labels as the label tool meets them (ParentLabels.cpp). ======
    // The cursor numbers of GetLabelCursorAt.
    static constexpr int kLabelCursorText = 14;
    static constexpr int kLabelCursorOverLabel = 15;
    // The first shown label of the parent's own labels that p hits, else the
    // one a shown child parent under p picks (from the topmost): it is
    // selected and put into editing with the caret at p, the parents on the
    // way rebuild their composite, rect (when given) receives its area.
    // Null when no label lies under p.
    CLabelItem* PickLabelAt(const Gdiplus::PointF& p, const CViewContext& context, Gdiplus::RectF* rect);
    // 15 when a shown label of the parent or of a shown child parent under
    // p lies under p, else 14.
    int GetLabelCursorAt(const Gdiplus::PointF& p, const CViewContext& context);
    // The bounds of where PickLabelAt and GetLabelCursorAt may find a label:
    // the measured boxes of the parent's labels and of its child parents'
    // labels, each grown by the reach of its own hit test. Empty (zero size)
    // when the parent holds no label.
    Gdiplus::RectF GetLabelPickReach();
    // The edit of a label written back: the parent's own label with the
    // same id takes the copy, ends its editing, leaves the selection and is
    // drawn again; dirty receives its box before and after. Null (nothing
    // written) when the parent holds no label with that id.
    CLabelItem* ReplaceLabelChild(const CLabelItem& label, Gdiplus::RectF* dirty);

    // === The list and the child vectors. ================================
    // Whether the parent can take a child of the type: it has a vector for
    // it (windroses only on the map root), or a shown child parent accepts
    // it.
    bool AcceptsChildType(int type);
    // Empties the list and lists every child (CollectChildren order) whose
    // own selected flag is set.
    void RebuildSelectedList();
    // Exchanges the first entry equal to child with the entry after it;
    // nothing when child is absent or last.
    void SwapSelectedWithNext(CItem* child);
    // Appends a child that is not listed yet.
    void AppendSelectedChild(CItem* child);
    // Removes every entry equal to child.
    void RemoveSelectedChild(CItem* child);
    const std::list<CItem*>& GetSelectedChildList() const { return m_selectedChildren; }
    // Deletes every item of the vector (through its own type); the vector
    // keeps its size, its entries are left null.
    static void DeleteChildVector(std::vector<CItem*>& children);
    // Deletes the destination's items, then fills it with clones of the
    // source's in the same order.
    static void CloneChildVector(std::vector<CItem*>& destination, const std::vector<CItem*>& source);

    // === Turning, mirroring, aligning and centring (ParentArrange.cpp). ===
    // A selected parent (not the map's base landmass) turns or mirrors
    // whole, its children with it; otherwise the operation goes to each of
    // its selected children (locked ones too), and rivers that moved over
    // the parent refresh the water they meet. Each returns the area to
    // redraw.
    Gdiplus::RectF Rotate(const Gdiplus::PointF* about, bool dragInProgress, bool aboutGiven,
                          double degrees) override;
    Gdiplus::RectF Flip(bool horizontal, bool vertical) override;
    Gdiplus::RectF FlipAbout(bool horizontal, bool vertical, const Gdiplus::PointF& axis) override;
    // Moves the selected children so that one edge or centre line of each
    // lies on that of the reference; an empty reference (no width or no
    // height) is the selection box of the first selected child. A selected
    // child parent that holds a selection of its own aligns that among
    // itself instead. Returns the area the moved children cover.
    Gdiplus::RectF AlignChildrenLeft(Gdiplus::RectF reference) override;
    Gdiplus::RectF AlignChildrenHorizontalCenters(Gdiplus::RectF reference) override;
    Gdiplus::RectF AlignChildrenRight(Gdiplus::RectF reference) override;
    Gdiplus::RectF AlignChildrenTop(Gdiplus::RectF reference) override;
    Gdiplus::RectF AlignChildrenVerticalCenters(Gdiplus::RectF reference) override;
    Gdiplus::RectF AlignChildrenBottom(Gdiplus::RectF reference) override;
    // Moves the selected children along one axis so that their centre (the
    // selection centre given when several are selected, else the child's
    // own centre or the middle of its bounds) lies on the parent's centre:
    // the middle of the map for the base landmass.
    void CenterChildrenOnMap(const Gdiplus::PointF& centre, bool horizontal) override;
    void CenterChildrenBoundsOnMap(const Gdiplus::PointF& centre, bool horizontal) override;

    // === Merging drawn shapes into children (ParentMerge.cpp). ===========
    // The parent's version of merging another item into it: the shapes are
    // combined (0 union, 1 intersection, 2 the parent minus the other; extra a
    // progress dialog or null), copies of the other item's children are
    // appended after a union or an intersection, and
    // the composite is rebuilt. False, with nothing changed, when the shapes
    // could not be combined.
    bool MergeItem(CItem* incoming, int operation, void* extra) override;
    // Appends copies of the source's children of the types 3 to 34 to the
    // vectors of this parent that hold their types (others are skipped);
    // whether it took any.
    bool TakeOverChildren(CItem* source);
    // Appends a copy of item at the end of this parent's vector of its type
    // (a feature too), with no search for a child parent to take it and no
    // merge into a child of its kind; the composite is rebuilt over it.
    // Null when the parent holds no vector for the type.
    CItem* AppendChild(const CItem& item, const CViewContext& context, Gdiplus::RectF* dirty)
    {
        return AppendChildCopy(item, context, dirty, 0);
    }
    // After the outline changed: the children that no longer lie inside it
    // (a path without a point inside, an opening, light, tower, label,
    // feature or link whose centre is outside) are removed, their nodes
    // (below node) appended to removed. Returns the area they covered.
    Gdiplus::RectF SelectChildrenOutside(const CLayerNode& node, std::vector<CLayerNode>& removed);
    // Merges the selected children of the type of the last selected one
    // (0 union, 1 intersection, 2 difference): the first of them in their
    // vector takes in the others one by one, until a merge fails or leaves
    // nothing. The area of the last pair goes to dirty; returns the type
    // (0 with nothing selected).
    int MergeSelectedChildren(Gdiplus::RectF& dirty, int mode, int rootIndex, wxProgressDialog* progress) override;

    // === Colligating features (ParentColligate.cpp). =====================
    // One feature of the instance-set kind holding an instance for each
    // selected single feature and every instance of each selected instance
    // set (path features add none), over the union of their boxes; the
    // selected features leave the parent, their nodes (below node, this
    // parent's address) appended to removed. Follows the first selected
    // child down while it is a parent holding the selection; a set without
    // instances when the selection holds no feature.
    CFeatureItem ColligateSelectedFeatures(const CLayerNode& node, std::vector<CLayerNode>& removed);
    // The single features of the selected instance sets (one per instance,
    // with its place, angle and record) when the first selected child is an
    // instance set: every selected child leaves this parent, which becomes
    // holder. One level down when the first selected child is a parent
    // holding the selection. The selected-children lists passed are left
    // empty.
    std::vector<CFeatureItem> ExtractInstanceSets(CParentItem*& holder, const CLayerNode& node,
                                                  std::vector<CLayerNode>& removed);
    // === Relinking a feature picture (ParentRelink.cpp). =================
    // Every feature of this parent (its own features only; instance sets
    // left out) whose picture equals from in art set, category and name,
    // exactly, takes to; the ids of those that took it are appended to
    // changedIds. Returns the rectangle holding the boxes of the changed
    // features before and after the change, (0, 0, 0, 0) when none changed.
    // Each changed feature's area is appended to areas when given, for the
    // caller to rebuild; without it the composite is rebuilt over those
    // areas, each apart.
    Gdiplus::RectF RelinkFeatureImages(const CFeatureImageRef& from, const CFeatureImageRef& to,
                                       std::vector<int>& changedIds, std::vector<Gdiplus::RectF>* areas = nullptr);
    // Unites the drawn item's shape with the front-most shown child of its
    // type under its position (a boundary also when hidden); without one,
    // the front-most shown child parent with children under the position is
    // asked (only that one). changedId receives the id of the changed child;
    // returns that child's bounds after the merge, (0, 0, 0, 0) when nothing
    // was hit (changedId is then left alone).
    Gdiplus::RectF AddToChildAt(CItem* drawn, int& changedId);
    // The same walk cutting the drawn shape out of the child; returns the
    // union of its bounds before and after the cut.
    Gdiplus::RectF SubtractFromChildAt(CItem* drawn, int& changedId);

    // === Point, branch and fractal edits (ParentPointEdit.cpp). ==========
    // A selected parent edits its own outline with the item base's body;
    // otherwise the first entry of the selected-children list takes the
    // edit (its own version), the fractal edits the last entry. Nothing
    // selected: false, and an empty dirty rectangle where there is one.
    // DeletePoint, DeleteBranchAt and ReducePoints refresh the composite
    // after a success (over nothing for the parent's own outline, else over
    // the child's rectangle); MakeLine whenever the parent or a child is
    // selected; the fractal edits always. The rest leave it.
    bool DeletePoint(const Gdiplus::PointF& p, Gdiplus::RectF& dirty, wxString* refusal = nullptr) override;
    bool AddPoint(const Gdiplus::PointF& p) override;
    bool MakeLine(const Gdiplus::PointF& p, Gdiplus::RectF& dirty) override;
    bool MakeCurve(const Gdiplus::PointF& p) override;
    bool CreateBranch(const Gdiplus::PointF& p) override;
    bool JoinBranches(const Gdiplus::PointF& p, wxString* refusal = nullptr) override;
    // Deletes the branch under p (DeleteBranch); dirty, when given, gets the
    // area it covered (empty when nothing was deleted).
    bool DeleteBranchAt(const Gdiplus::PointF& p, Gdiplus::RectF* dirty = nullptr);
    bool ApplyRandomFractal(CPointsEditToolSettings settings, Gdiplus::RectF& dirty) override;
    bool ApplyNestedFractal(CPointsEditToolSettings settings, Gdiplus::RectF& dirty) override;
    bool RemoveFractal(CPointsEditToolSettings settings, Gdiplus::RectF& dirty) override;
    bool ReducePoints(int& countBefore, int& countAfter, Gdiplus::RectF& dirty, double tolerance) override;
    // Removes the parent's own current branch; the children whose centre
    // the remaining outline does not hold are erased with it.
    void RemoveCurrentBranch() override;
    // Takes the child out of its vector and the selection and deletes it,
    // with a removed-node notice relative to this parent. False, with
    // nothing changed, when child is not a child of this parent.
    bool EraseChildAndNotify(CItem* child);
    // Takes the notices of a child parent over, one level deeper.
    void TakeNoticesOf(CParentItem& childParent);
    // Takes an item the caller has already taken out of its former place:
    // the last shown child parent (never a wall) that is hit at the item's
    // centre and can hold it adopts it in turn, else it goes last into this
    // parent's vector of its type, deselected. Without such a vector it is
    // placed nowhere (the caller keeps it). The composite is refreshed over
    // the item's box.
    void AdoptChild(CItem* item) override;
    // Collects r into the running union total of a selection or a drag: an
    // empty total (width or height 0) is replaced, any other grows to hold
    // r.
    static void AccumulateRect(Gdiplus::RectF& total, const Gdiplus::RectF& r);
    // Where a child's picture lies in the composite, measured as its own
    // changes measure it: its bounds and selection box with what it draws
    // beyond them, and where its cached picture stands.
    static Gdiplus::RectF MeasurePictureArea(CItem& child);

    // === Drawing and refresh (ParentDrawing.cpp). ========================
    // Draws the composite (the parent with everything inside it) unscaled at
    // the top-left corner of the total bounds (truncated to whole units),
    // building it first when there is none; a hidden parent draws nothing.
    // A parent without a composite slot draws its own cache.
    void DrawCached(Gdiplus::Graphics* graphics) override;
    bool GetCachedPictureRect(Gdiplus::RectF& out) override;
    // After a change of the items ids lists (null: no list) with the undo
    // action and subject: the children that meet area (every child for an
    // empty area or action 36) are refreshed, from the last; a listed
    // parent lists the children its transforms carry along (and, for a
    // change, its doors and windows); the parent renders its own cache when
    // the change concerns it, and refreshes its composite over area (which
    // rendering its own cache did already when OwnCacheMakesComposite).
    void RefreshIfAffected(const std::vector<int>* ids, int action, int subject, const Gdiplus::RectF& area) override;
    // Whether the composite shows the parent's own picture with its
    // children over it and nothing else: without children it then shows the
    // own picture alone, and a refresh that leaves that picture as it is
    // leaves the composite right too.
    virtual bool ComposesChildrenAlone() const { return false; }
    // The children that may meet area (a rectangle holding each one's
    // bounds and box, as it lay when last drawn or placed), in the order of
    // CollectChildren, into out; false when the parent keeps no index of
    // where its children lie, and every child is to be tested.
    virtual bool FindChildrenNear(const Gdiplus::RectF& area, std::vector<CItem*>& out);
    // The places in the vector of type of the children that may meet any
    // of the areas (kept as FindChildrenNear keeps them), in the vector's
    // order, into out; false when the parent keeps no index of where its
    // children lie, and every child is to be tested.
    virtual bool FindPlacesNear(int type, std::span<const Gdiplus::RectF> areas, std::vector<size_t>& out);
    // The places in the vector of type of the children that a search at the
    // points (a look at each one's hit reach under the context, then its hit
    // test) may find, in the vector's order, into out: those kept near a
    // point and the selected ones. False when the search must test every
    // child: no index, a type whose items may be hit outside their outer
    // bounds by more than their zoomless hit reach and zoom margin tell, or
    // a context that shows shape points.
    bool FindHitPlaces(int type, std::initializer_list<Gdiplus::PointF> points, const CViewContext& context,
                       std::vector<size_t>& out);
    // The selection box of the parent selected whole, as RebuildSelectionBox
    // makes it; a parent that knows when its box is still what a rebuild
    // would make may keep it.
    virtual void RenewSelectionBox() { RebuildSelectionBox(); }
    // The base of every parent's composite: an unselected parent leaves the
    // quick drawing of a drag, then its own cache is rendered (flag handed
    // on); area is not used here.
    void RebuildComposite(bool flag, const wxString& status, bool riversTouched = false,
                          const Gdiplus::RectF& area = Gdiplus::RectF(0, 0, 0, 0)) override;
    // Rebuilds the composite over the areas (map units) a change of several
    // children touched, each apart: children far apart do not make one
    // rebuild of everything between them. Here, over the rectangle holding
    // them all; whole when there is none.
    virtual void RebuildCompositeOver(const std::vector<Gdiplus::RectF>& areas, bool riversTouched);
    // The outline section between a and b: the parent's own when a lies on
    // its outline, else that of the topmost child holding both points (a
    // closed child on its outline, an open child under its hit test).
    void GetOutlineSection(Gdiplus::GraphicsPath* out, Gdiplus::GraphicsPath* outBase, const Gdiplus::PointF& a,
                           const Gdiplus::PointF& b, Gdiplus::GraphicsPath* extra1,
                           Gdiplus::GraphicsPath* extra2) override;
    // Grows rect by each shown light-source child it meets (in vector
    // order, against the rectangle grown so far).
    void AddLightSourceBounds(Gdiplus::RectF& rect);
    // Two rectangles meet: each one's left edge is less than the other's
    // right edge, and each one's top edge less than the other's bottom edge.
    static bool RectsMeet(const Gdiplus::RectF& a, const Gdiplus::RectF& b);

    // The area rebuilt during the current drag (x, y, width, height); empty
    // (width or height 0) outside a drag.
    struct IntRect {
        int32_t x = 0, y = 0, width = 0, height = 0;
        bool operator==(const IntRect&) const = default;
    };
    IntRect GetDragRebuildArea() const { return m_dragRebuildArea; }
    void SetDragRebuildArea(const IntRect& area) { m_dragRebuildArea = area; }

    // A new, empty child of the type (the item-type registry's class) with
    // the picture sources that type draws from: features the symbol library,
    // caves, corridors and closed areas both, travel routes, labels, links,
    // lines, light sources and windroses none, every other type the texture
    // library. Null for a type without an item class.
    static CItem* NewChild(ItemType type, CPictureLibrary* symbols, CPictureLibrary* textures);

protected:
    // The dungeon parents' way of applying a record to their selected
    // children of a type (features, labels, links): each selected child of
    // the type's vector whose properties are not locked and whose id is in
    // ids (none: any) takes it in vector order; rename, when given, is raised
    // by the first for which the record is a pure rename (DiffersOnlyInName).
    // dirty becomes the union of what the changed children covered (a
    // feature's or label's box before and after, a link's bounds after; a
    // light-blocking child's grown by the light sources it meets), written
    // always; the composite is rebuilt once over it when a child changed.
    bool ApplyToListedChildren(const CItemProperties& record, ItemType type, Gdiplus::RectF& dirty, bool* rename,
                               const std::vector<int>& ids);
    // How far the box of a label child is grown on every side where
    // ApplyToListedChildren measures it (before and after the change); 0
    // here.
    virtual double LabelPropertyMargin() { return 0; }
    // The margin of the parents whose labels reach past their box on the
    // screen: 4 x the zoom of the item's view context + 1 (zoom 1 when the
    // context holds none that can be used).
    double ZoomedLabelMargin() const;
    // The steps of ApplyPropertiesToSelectedChildren a parent type adds to:
    // the area a child covers for the change (its box; a door's or a wall
    // tower's united with the parent's bounds), what follows a child's
    // change (area is the change's area so far, child the child's own), and
    // the parent's redraw once children changed.
    virtual Gdiplus::RectF ChildPropertyArea(CItem& child);
    virtual void NoteChildProperties(CItem& child, const Gdiplus::RectF& childArea, Gdiplus::RectF& area,
                                     bool& riversTouched);
    virtual void FinishChildProperties(int type, const Gdiplus::RectF& area, bool doorChanged, bool riversTouched);

    // The edges and centre lines the align operations line up.
    enum class AlignLine { Left, HorizontalCenter, Right, Top, VerticalCenter, Bottom };
    // The one routine of the six align operations.
    Gdiplus::RectF AlignSelectedChildren(AlignLine line, Gdiplus::RectF reference);
    // The one routine of the two centring operations (bounds: the middle of
    // a single child's bounds rather than its centre).
    void CenterSelectedChildren(const Gdiplus::PointF& centre, bool horizontal, bool bounds);
    // The children branch of Rotate, Flip and FlipAbout: act is called on
    // each selected child and returns its area; rivers decides whether a
    // river that moved over the parent marks the parent's cache for a
    // rebuild.
    template <class Act>
    Gdiplus::RectF ArrangeSelectedChildren(Act&& act, bool rivers, bool clearPreview);
    // A river child's bounds meet the parent's: riversTouched is set.
    void NoteRiverOverParent(CItem* child, bool& riversTouched);
    // The water children whose bounds meet river render again, each with the
    // parent's view context and no drag preview.
    void RefreshWaterUnder(const Gdiplus::RectF& river);
    // The click of SetSelected (selected and shown).
    void SelectByClick(const Gdiplus::PointF& point, const CViewContext& context);
    // SetSelected with nothing left to select: clears the flag and the
    // children's selection, and refreshes what Edit Shape drew.
    void DeselectSelf(bool selected, const CViewContext& context);
    // A click that hit no child: the parent itself.
    void SelectSelfByClick(const Gdiplus::PointF& point, const CViewContext& context);
    // A click that hit a child (hitType 0: it was toggled off).
    void SelectHitChild(CItem* child, int hitType, const Gdiplus::PointF& point, const CViewContext& context);
    // Walks the selected leaf children (descending into child parents that
    // hold a selection) until visit returns false; false when it did.
    template <class Visit>
    bool VisitSelectedLeaves(Visit&& visit);
    // Calls visit(item) for each unit of the selection as CollectSelectedIds
    // gives them.
    template <class Visit>
    void VisitSelectedUnits(Visit&& visit);
    // The first entry of the list when it holds a selection of its own (it
    // answers for the selection's place), else null.
    CItem* GetSelectionHolder() const;
    // The vector of the selection's common type; null for a mixed
    // selection, a type without a vector and an empty vector.
    const std::vector<CItem*>* GetSelectionTypeVector();
    // The outline section of the topmost child holding both points (a
    // closed child on its outline, an open child under its hit test with
    // the parent's view context); false when none does.
    bool GetChildOutlineSection(Gdiplus::GraphicsPath* out, Gdiplus::GraphicsPath* outBase, const Gdiplus::PointF& a,
                                const Gdiplus::PointF& b, Gdiplus::GraphicsPath* extra1);
    // The common body of the four drawing-order moves: move changes the
    // vector at the topmost selected child's index j and answers whether it
    // did; same is the operation a first entry holding a selection of its
    // own is asked instead.
    template <class Move>
    Gdiplus::RectF MoveTopmostSelectedChild(Move&& move, Gdiplus::RectF (CItem::*same)());
    // The first and the last entry of the selected-children list (null when
    // empty), not descending.
    CItem* FirstSelectedEntry() const;
    CItem* LastSelectedEntry() const;
    // RebuildComposite(false, "", false, area).
    void RefreshComposite(const Gdiplus::RectF& area);
    // The fractal edits' common body: selfEdit on a selected parent, else
    // childEdit on the last entry; the composite is refreshed either way.
    template <class SelfEdit, class ChildEdit>
    bool EditSelectionFractal(SelfEdit&& selfEdit, ChildEdit&& childEdit, Gdiplus::RectF& dirty);
    // After an Edit Shape change of a river: the water children that overlap
    // area redraw, and area grows by their bounds.
    void RefreshWaterAround(Gdiplus::RectF& area);
    // Each water child learns this item as its parent, through which it
    // finds the rivers whose mouths open its outline.
    void LinkWaterChildren();

    // One counted list of children in the archive: writing, the count and
    // each child's record; reading, n = the stored count, matched with the
    // present children by id (with snapshot set; a file read has no ids and
    // builds every child anew):
    // - child i reads when its id is the stored one;
    // - else, when child i + 1 has it, child i is gone in the stored state:
    //   it leaves the vector (and the selection) and is deleted, and the
    //   next reads;
    // - else a new child (NewChild with this parent's picture sources)
    //   reads and is inserted at i.
    // Children beyond n are removed and deleted. A damaged count or record
    // stops the list (the archive's error ends the record): a new child
    // whose record failed is never kept.
    void SerializeChildList(CMapArchive& archive, std::vector<CItem*>& children, ItemType type, int major, int minor,
                            bool snapshot);
    // Takes the child at index out of the vector and the selection, and
    // deletes it.
    void RemoveChildAt(std::vector<CItem*>& children, size_t index);
    // Notes the areas of the composite a change of the child touched: where
    // its picture was (before, measured as above) and is now; a child acting
    // on selected children of its own, or one that may cast light shadows,
    // gives the rectangle its change answered (changed).
    static void NotePictureAreas(std::vector<Gdiplus::RectF>& areas, CItem& child, const Gdiplus::RectF& before,
                                 const Gdiplus::RectF& changed);

    // Inserts the new feature child into a parent's feature vector: insert
    // mode 0 appends, 1 puts it first, any other sorts it in by depth among
    // the features its bounds overlap (left edges, then bottom edges).
    static void InsertFeatureChild(std::vector<CItem*>& features, CItem* child, int insertMode);
    // A new child: a copy of the item with a copy of the context, not
    // selected.
    static CItem* NewChildCopy(const CItem& item, const CViewContext& context);
    // A copy into the vector of its type (a feature by insertMode), the
    // composite rebuilt over its bounds, which dirty receives when given;
    // with lightGrowth a copy that can block light also redraws the shown
    // light sources it meets.
    CItem* AppendChildCopy(const CItem& item, const CViewContext& context, Gdiplus::RectF* dirty, int insertMode,
                           bool lightGrowth = false);
    // What follows a new feature child's insertion: an instance set is
    // selected; box grows by the light sources it meets when the child can
    // block light; the composite is rebuilt over box when rebuild is set,
    // and dirty receives it when given.
    void SettleNewFeature(CItem* child, Gdiplus::RectF box, Gdiplus::RectF* dirty, bool rebuild);
    // The plain adds of the dungeon parents (pools, zones, structures,
    // stairs, links, light sources): the context taken over, a copy on top
    // of the vector of its type and the composite rebuilt over the item's
    // bounds; the caller's rectangle is left as it was.
    CItem* AddPlainChild(const CItem& item, const CViewContext& context);
    // Joins a copy of item into target at their matching ends, by the
    // target's TakeGeometryFrom.
    static void JoinIntoChild(CItem& target, const CItem& item);
    // Merge of a new linear item into children, the vector of its type: the
    // first child (in vector order) hit by the item's first or last point
    // joins it (takes it whole through MergeItem with wholeShape) and area
    // becomes that child's bounds; a second child hit takes the first in
    // (MergeItem), which is then deleted with a removed-node notice at place
    // (the levels above the children; the child's type and index added),
    // and, with childrenChanged, a children-changed notice naming the
    // survivor's new index on the level below place; a refused merge leaves
    // the first join. No further child is looked at. False, with nothing
    // changed, when no child was hit.
    bool JoinTouchingChildren(const CItem& item, std::vector<CItem*>& children, bool wholeShape,
                              bool childrenChanged, const CLayerNode& place, Gdiplus::RectF& area);
    void AddLayerNotice(LayerNotice::Kind kind, const CLayerNode& node) { m_layerNotices.push_back({kind, node}); }

    // The selection of children (borrowed entries).
    CSelectedChildList m_selectedChildren;
    IntRect m_dragRebuildArea;
    // Not copied: the context SetViewState last handed to every child, kept
    // by a parent of many children only (null until then, and whenever
    // some children may hold another).
    std::unique_ptr<CViewContext> m_handedToAll;
    // Not copied: notices belong to the item that made them.
    std::vector<LayerNotice> m_layerNotices;

private:
    // Not copied: the cell naming this parent that the areas it took share
    // (made with the first, emptied when the parent goes), and the one of
    // the map that took this area.
    std::shared_ptr<CParentItem*> m_holdingCell;
    std::shared_ptr<CParentItem*> m_heldBy;
};

// The child as its concrete class T (which names its type code as kItemType).
// Debug builds check the type code; release builds trust the caller.
template <class T>
T* ItemCast(CItem* item)
{
    assert(!item || item->GetType() == static_cast<int>(T::kItemType));
    return static_cast<T*>(item);
}

template <class T>
const T* ItemCast(const CItem* item)
{
    assert(!item || item->GetType() == static_cast<int>(T::kItemType));
    return static_cast<const T*>(item);
}
