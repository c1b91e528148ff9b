// A landmass: a closed outline (fractal, Bezier or straight edges) filled as
// land, and the container of every item that lies on it. Every top-level
// item of a document is a landmass; the first is the base landmass, the map
// root, whose area is the whole map (its bounds are the map rectangle), which
// has no selection frame of its own and whose one cache slot is its
// composite slot (the second). Every other item lives in one of the 29 child
// vectors of a landmass (one per item type, in z-order: index 0 at the back)
// or in the vectors of a cave, corridor, closed area, wall or city wall
// among them.
//
// The landmass owns its children: assignment clones them, destruction
// deletes them, and the list of selected children only borrows them. It also
// holds one working properties record per child type (the common values of
// the selected children of that type, for the properties pane; copied by
// assignment, never archived), its label styles, its tool settings and its
// own properties record.
//
// Geometry (LandmassGeometry.cpp): the bounds are cached and snapped to whole
// units; the reaching children (features, labels, boundaries, bridges, city
// walls, railroads, buildings, walls, travel routes) may lie partly outside
// the outline and count for the landmass's extent and hit test.
//
// Main thread only. The shoreline worker never reads a landmass: it is given
// copies of the outlines taken on the main thread (CopyShorelineOutlines).
#pragma once

#include "items/base/ExportLayers.h"
#include "records/LabelStyleSet.h"
#include "items/base/ParentItem.h"
#include "items/bridge/BridgeItem.h"
#include "items/building/BuildingItem.h"
#include "items/cave/CaveItem.h"
#include "items/citywall/CityWallItem.h"
#include "items/closedarea/RoomItem.h"
#include "items/contour/ContourRegionItem.h"
#include "items/corridor/CorridorItem.h"
#include "items/feature/FeatureItem.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassProperties.h"
#include "items/landmass/LandmassToolSettings.h"
#include "items/light/LightSourceItem.h"
#include "items/line/LineItem.h"
#include "items/link/LinkItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/opening/StructureItem.h"
#include "items/path/PathItem.h"
#include "items/plot/PlotItem.h"
#include "items/pool/PoolItem.h"
#include "items/pool/ZoneItem.h"
#include "items/region/BoundaryItem.h"
#include "items/region/RegionItem.h"
#include "items/river/RiverItem.h"
#include "items/river/StreamItem.h"
#include "items/road/RailroadItem.h"
#include "items/road/RoadItem.h"
#include "items/road/SearouteItem.h"
#include "items/shape/ShapeItem.h"
#include "items/shape/WindroseItem.h"
#include "items/stairs/StairsItem.h"
#include "items/wall/WallItem.h"
#include "items/walltower/WallTowerItem.h"
#include "items/water/LakeItem.h"
#include "items/base/ChildReaches.h"
#include "items/base/KeptChildBoxes.h"
#include "render/TiledPicture.h"

#include <wx/gdicmn.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class CLinkItem;
class CShoreEdgeProp;
class CWindroseItem;

class KeptLitAreas;

class CLandmassItem : public CParentItem {
public:
    static constexpr ItemType kItemType = ItemType::Landmass;
    // The number of child vectors, and of child lists in the record.
    static constexpr int kChildListCount = 29;
    // The number of working properties records (GetWorkingProperties).
    static constexpr int kWorkingRecordCount = 30;

    // An empty landmass: type Landmass, closed, shape control points, no
    // position, no cache slots, shoreline visible, not the base landmass,
    // the default records. The child vectors hold nothing and grow as
    // children come: no code keeps their iterators or element addresses
    // across an insertion (children are reached by pointer or index).
    CLandmassItem();
    // Default construction followed by assignment.
    CLandmassItem(const CLandmassItem& other);
    // The base fields with the selection, its time and the position; the
    // properties record (masked); of the tool settings only the pen type;
    // the base flag, map size, label styles and working records; the picture
    // sources and both cache slots (shared, not duplicated); clones of every
    // child in order; the outline. The stroke start is reset and the
    // selection list rebuilt from the clones. The shoreline flag stays the
    // target's own.
    CLandmassItem& operator=(const CLandmassItem& other);
    // Deletes every child.
    ~CLandmassItem() override;

    // A copy (default construction and assignment); the caller owns it.
    CItem* Clone() const override;

    // --- The child vectors.
    // The vector of a type code (3 to 34 but 16, 26 and 31); null for the
    // rest. Direct dispatch: no search.
    std::vector<CItem*>* GetChildrenOfType(int type) override;
    // Appends every child: light sources, regions, contour regions, plots,
    // water, rivers, zones, streams, paths, caves, corridors, closed areas,
    // pools, structures, stairs, walls, roads, railroads, travel routes,
    // buildings, city walls, bridges, boundaries, shapes, lines, features,
    // labels, links, windroses (each vector from index 0 up).
    void CollectChildren(std::vector<CItem*>& out) override;
    // The map root answers from the index of where its children draw, once
    // its composite made it; other landmasses keep none.
    bool FindChildrenNear(const Gdiplus::RectF& area, std::vector<CItem*>& out) override;
    bool FindPlacesNear(int type, std::span<const Gdiplus::RectF> areas, std::vector<size_t>& out) override;
    // The box is rebuilt only when the outline, the angle or the outline
    // width changed since the last rebuild, or the box itself did.
    void RenewSelectionBox() override;
    // Appends the caves, corridors, closed areas, walls and city walls.
    void CollectChildParents(std::vector<CItem*>& out) override;
    void CollectChildParentsHolding(ItemType held, std::vector<CItem*>& out) override;
    // The same, in the same order, but only those a search at p under the
    // context (a look at each one's hit reach, then its hit test) may find
    // where the map root's index tells them.
    void CollectChildParentsAt(const Gdiplus::PointF& p, const CViewContext& context, std::vector<CItem*>& out);
    // Every list as CollectChildren lays them, each cut to what its
    // search at p finds where the index tells it.
    void CollectChildrenToClick(const Gdiplus::PointF& p, const CViewContext& context,
                                std::vector<CItem*>& out) override;
    // The child at an index of the order in which the record holds the
    // children (list by list, as Serialize writes them); null past the last.
    CItem* GetChildInRecordOrder(size_t index);
    // Relinks a feature picture (see CParentItem::RelinkFeatureImages) in
    // the landmass's own features and those of its child parents, and
    // rebuilds the composite over what changed. Returns that area, (0, 0,
    // 0, 0) when no feature showed the picture.
    Gdiplus::RectF RelinkFeatureImages(const CFeatureImageRef& oldRef, const CFeatureImageRef& newRef,
                                       std::vector<int>& ids);
    // A child parent has selected children (searched from the last).
    bool HasSelectedGrandchildren() override;
    // The working properties record of a child type, made with the type's
    // defaults on first use; null for a type the landmass holds no record
    // for.
    CItemProperties* GetWorkingProperties(int type);
    // --- New children (LandmassAddChild.cpp). The view context is taken
    // over; the child is a copy of item (its id kept, unselected), put where
    // its type goes:
    // - labels, features and the point items that may live in a cave,
    //   corridor or closed area (pools, structures, stairs, zones, links,
    //   light sources) go into the topmost shown child parent that accepts
    //   them and is hit at their point (child parents walked from the last),
    //   else into the landmass's own vector; openings and wall towers only
    //   into such a parent (null when none is hit);
    // - linear items (rivers, roads, travel routes, corridors, walls, paths,
    //   streams, railroads, lines, city walls, bridges) are joined to an
    //   item of their kind that an end touches when their tool's Merge is
    //   on, and a second item touched takes in the first (null then);
    //   paths, streams and walls go into a child parent at their start
    //   first;
    // - the rest into the landmass's own vector.
    // dirty receives the area changed where the type's routine says so.
    // Null for guidelines, measuring items, partitions and unknown codes:
    // nothing is created then. rootIndex is the landmass's place among the
    // top-level items, for the layer notices (-1 when unknown).
    CItem* AddChild(const CItem& item, const CViewContext& context, Gdiplus::RectF& dirty, int rootIndex) override;
    // A feature: into the child parent at its point, else into the feature
    // vector by insertMode (0 on top, 1 at the bottom, 2 by depth among the
    // features it overlaps; paths of features always on top). An instance
    // set is selected. With rebuild the composite is rebuilt over its box
    // (with its automatic label and the light around it).
    CItem* AddFeatureChild(const CFeatureItem& feature, const CViewContext& context, Gdiplus::RectF* dirty,
                           int insertMode, bool rebuild) override;
    // A label: into the child parent at its placement point (or, unless it
    // is being edited, at its position); else it overwrites the selected
    // label of the landmass (null; dirty its new box); else it is appended
    // unselected (dirty empty).
    CItem* AddLabel(const CLabelItem& label, const CViewContext& context, Gdiplus::RectF* dirty);
    CItem* AddLightSource(const CLightSourceItem& light, const CViewContext& context, Gdiplus::RectF* dirty);
    // The linear routines; the result is null when the item was joined.
    CItem* AddRiver(const CRiverItem& item, const CViewContext& context, Gdiplus::RectF* dirty, int rootIndex)
    {
        return AddLinear(item, context, dirty, rootIndex);
    }
    CItem* AddRoad(const CRoadItem& item, const CViewContext& context, Gdiplus::RectF* dirty, int rootIndex)
    {
        return AddLinear(item, context, dirty, rootIndex);
    }
    CItem* AddPath(const CPathItem& item, const CViewContext& context, Gdiplus::RectF* dirty, int rootIndex)
    {
        return AddLinear(item, context, dirty, rootIndex);
    }
    // Any linear type (the routines above and those of travel routes,
    // corridors, streams, railroads, lines, city walls and bridges).
    CItem* AddLinear(const CItem& item, const CViewContext& context, Gdiplus::RectF* dirty, int rootIndex);

    // --- Small operations.
    bool IsBaseLandmass() const override { return m_isBase; }
    Gdiplus::GraphicsPath* GetPath() override { return m_path.get(); }
    CItemProperties* GetProperties() override { return &m_properties; }
    CToolSettings* GetToolSettings() override { return &m_toolSettings; }
    // The item base's handling, then the whole record is copied.
    void ApplyToolSettings(const CToolSettings& settings) override;
    bool ApplyProperties(const CItemProperties* properties) override;
    // The outline's point count; an empty outline counts a set position.
    int GetPointCount() override;
    // The outline size of the properties record.
    double GetStrokeWidth() override;
    const CLandmassProperties& GetLandmassProperties() const { return m_properties; }
    const CLabelStyleSet& GetLabelStyles() const { return *m_labelStyles; }
    // Takes the styles of the automatic labels, shared with every landmass
    // handed the same (a new landmass shares the defaults); with rebuild the
    // composite drawing is rebuilt with them. Null is ignored.
    void SetLabelStyles(std::shared_ptr<const CLabelStyleSet> styles, bool rebuild);
    // The same with a copy of the styles (none when they equal the held).
    void SetLabelStyles(const CLabelStyleSet& styles, bool rebuild);

    // The symbol (feature) library and the texture library, handed to the
    // children it reads; not owned.
    void SetPictureLibraries(CPictureLibrary* featureLibrary, CPictureLibrary* textureLibrary);
    CPictureLibrary* GetFeatureLibrary() const { return m_symbolLibrary; }
    CPictureLibrary* GetTextureLibrary() const { return m_textureLibrary; }

    // Makes this the base landmass of a map of mapSize: the cell becomes its
    // second cache slot (the composite), the base flag is set and the item
    // gets a new id, which is returned. (Every other landmass takes two
    // cells with CItem::AttachCacheSlotPair.)
    int MakeBaseLandmass(Gdiplus::Bitmap** cell, const wxSize& mapSize);
    // A new map's base landmass: the libraries, MakeBaseLandmass, then the
    // selection box and the derived geometry.
    void InitBaseLandmass(CPictureLibrary* featureLibrary, CPictureLibrary* textureLibrary, Gdiplus::Bitmap** cell,
                          const wxSize& mapSize);
    wxSize GetMapSize() const { return m_mapSize; }
    // The map root's bounds follow the map size.
    void SetMapSize(const wxSize& mapSize);
    bool IsShorelineVisible() const { return m_shorelineVisible; }
    void SetShorelineVisible(bool visible) { m_shorelineVisible = visible; }
    // Empty again for a new drawing: no position, empty outline and base
    // path, not the base landmass, no pending Bezier, no cache slots.
    void ResetShape();
    void ResetDrawing() override { ResetShape(); }
    // The cursor hint of the edit-shape tool from the landmass's view
    // context: 16 with Shift, 17 with Control, 18 with Alt; else by the
    // points-edit mode (1 or 6: 16, 2 or 7: 17, 3: 18); else 0. p is not
    // used.
    int GetEditShapeHint(const Gdiplus::PointF& p) const;
    // Copies, taken here on the main thread, of the outlines the shoreline
    // is drawn around: every shown top-level landmass after the first whose
    // shoreline flag is set. The shoreline worker reads only these.
    static std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> CopyShorelineOutlines(
        const std::vector<std::unique_ptr<CLandmassItem>>& items);

    // --- Geometry (LandmassGeometry.cpp).
    // The map root: (0, 0, map width, map height). Any other landmass: the
    // bounds of the flattened outline (turned back by the angle when
    // unrotated), grown by the outline size while the outline is shown;
    // cached. The result is snapped: x and y truncated toward zero, width
    // and height raised to whole units.
    Gdiplus::RectF GetBounds(bool unrotated) override;
    // GetBounds, united (but for the map root) with the box rectangles of
    // the reaching children.
    Gdiplus::RectF GetTotalBounds() override;
    // Within a child parent when one holds the selection, else the parent
    // item's rule.
    Gdiplus::RectF GetSelectionBounds(bool unrotated) override;
    // The box rectangle grown by a shown shore edge's size, united with the
    // reaching children's box rectangles.
    Gdiplus::RectF GetExtentWithShoreline(const CShoreEdgeProp& shore);
    // The turned selection box's bounds grown by a shown shore edge's size,
    // else by 1.
    Gdiplus::RectF GetBoxWithShoreline(const CShoreEdgeProp& shore);
    // Selected: GetExtentWithShoreline; with selected children: the
    // selection bounds; else the empty rectangle.
    Gdiplus::RectF GetSelectionExtent(const CShoreEdgeProp& shore);
    // Moves the landmass with its children so that its outline's centre lies
    // on p.
    void MoveCenterTo(const Gdiplus::PointF& p, bool centred) override;
    // Scales the landmass with its children about the origin (the whole map
    // is rescaled); nothing for the map root. It ends unselected.
    void ScaleBy(double scale);
    // A selected landmass transforms its outline and (withChildren) its
    // children; an unselected one its unlocked selected children. The
    // landmass rebuilds its composite over the area. The map root never
    // moves itself: it gathers the areas of the steps of a drag and hands
    // their union back on the final step.
    Gdiplus::RectF ApplyTransform(const Gdiplus::Matrix& m, bool withChildren, bool finalStep, bool passOn) override;
    // The section of an outline between a and b: the landmass's own when a
    // lies on it (not the map root), else the topmost child whose outline
    // (closed) or line (open) holds both points, else what the child
    // parents give for (b, a).
    void GetOutlineSection(Gdiplus::GraphicsPath* out, Gdiplus::GraphicsPath* outBase, const Gdiplus::PointF& a,
                           const Gdiplus::PointF& b, Gdiplus::GraphicsPath* extra1,
                           Gdiplus::GraphicsPath* extra2) override;
    // With the landmass's own view context (the argument is not used): the
    // map root everywhere; with the edit-shape tool inside the filled
    // outline, else the item base's test; failing that a reaching child.
    bool HitTest(const Gdiplus::PointF& p, const CViewContext& context) override;
    // The map root always; else the item base's test.
    bool IntersectsRect(const Gdiplus::RectF& r) override;
    // The item base's outline test; never for the map root.
    bool HitOutline(const Gdiplus::PointF& p);
    // Hidden, or the selected map root: 0. Selected: the item base's
    // answer. Unselected: the first selected child's answer, or 0.
    int HitBoxHandle(const Gdiplus::PointF& p, bool& onRotate) override;
    // The topmost shown child under p (with the context's select-by-type
    // filter when useTypeFilter is set); its type goes to typeOut.
    bool FindChildAt(const Gdiplus::PointF& p, const CViewContext& context, int* typeOut, bool useTypeFilter);
    bool FindChildAt(int x, int y, const CViewContext& context, int* typeOut, bool useTypeFilter);
    // The topmost shown child parent under p that accepts children of type.
    bool FindContainerAt(const Gdiplus::PointF& p, const CViewContext& context, int type);

    // --- Drags (LandmassDrag.cpp).
    // The end of a drag of the landmass (its drag operation exchanged, a
    // rotation, resize or point drag refreshed) or of its selected children
    // (each unlocked one ends its drag, rivers refresh the water they
    // touch, the light around the rebuilt area is redrawn and the composite
    // rebuilt). The drag rebuild area is emptied.
    Gdiplus::RectF EndDrag(int tool, uint8_t& operation, std::vector<CItem*>* released,
                           const std::vector<CItem*>* topLevel, int rootIndex, bool reparent) override;
    using CParentItem::EndDrag;
    // A drag step of the selection (see CParentItem::DragSelected).
    Gdiplus::RectF DragSelected(const Gdiplus::PointF& from, const Gdiplus::PointF& to, bool keepRatio,
                                bool dragInProgress, bool quick, bool withChildren, CItem* owner) override;
    // A landmass other than the map root draws its own frame (at its own
    // zoom); then every selected child draws its frame at the landmass's
    // zoom.
    void DrawSelectionFrames(Gdiplus::Graphics* graphics, int mode);

    // --- Lookups (LandmassGeometry.cpp). A candidate is hit when it is
    // shown, p lies in its bounds (left and top edges included) and its hit
    // test (with a copy of the landmass's view context) accepts p; vectors
    // are searched from the topmost.
    // The landmass's vector of the type when item is one of its children,
    // else null.
    std::vector<CItem*>* FindChildVector(CItem* item, int type);
    // The item an opening would be placed on: a wall child; a wall of a
    // closed area, or the closed area itself when p lies in its wall band;
    // the same for corridors; a wall of a cave (never the cave); else null.
    CParentItem* FindOpeningHost(const Gdiplus::PointF& p);
    // The topmost city wall child under p, else null.
    CItem* FindCityWallAt(const Gdiplus::PointF& p);
    // Measures the outline afresh and rebuilds the selection box from it.
    void RebuildSelectionBox();

    // --- Drawing (LandmassDrawing.cpp).
    // Draws the landmass in device units (map units x zoom; moved to the
    // bitmap's origin with intoCache): the river mouths are cut out of the
    // coastline (not while Moving), then the solid fill, background image,
    // texture and shadow (not while being drawn, Moving, or edited with
    // Edit Shape), then the outline (when shown, being drawn, Moving or
    // edited). An item without a render cache (the one being drawn, a
    // preview) adds the pending stretch to the pointer, records its drawn
    // extent and shows the start marker. The map root draws nothing. The
    // graphics' clip is the same afterwards, but for a cache graphics
    // (intoCache), which the render cache makes for this one draw.
    void Draw(Gdiplus::Graphics* graphics, bool beingDrawn, bool intoCache, double zoom) override;
    // A click of the landmass tool at p: the first sets the position; later
    // ones (not within 0.5 of the last point) add to the outline and the
    // base path by the pen.
    void AddDrawingPoint(const Gdiplus::PointF& p) override;
    // One path element: filled and/or outlined (outlined when neither is
    // shown); texture, image and shadow are not written.
    void WriteSvg(CSVGWriter& svg, double scale) override;
    using CItem::AddFractalSegment;
    // The fractal edge from from to to, from list 0 of the current variant
    // (a fresh ring when there is none); fixedAmplitude displaces by the
    // length x 2 tan 15 degrees.
    void AddFractalSegment(Gdiplus::GraphicsPath* path, const Gdiplus::PointF& from, const Gdiplus::PointF& to,
                           bool fixedAmplitude, double scale);
    // The edge of one segment from list segmentIndex (the item base's edge).
    void AddFractalPoints(Gdiplus::GraphicsPath* path, const Gdiplus::PointF& from, const Gdiplus::PointF& to,
                          int segmentIndex, bool fixedAmplitude, double scale);

    // --- The composite (LandmassComposite.cpp).
    // Repaints the composite over area (map units; a rectangle that snaps
    // to no size, or a new bitmap, repaints it whole): the own cache, the
    // children's caches in their stacking order, links and windroses drawn
    // directly, the automatic labels, then the landmass opacity. The other
    // arguments are not read. Nothing without a composite slot. The map
    // root's composite is a tiled picture of the map holding only the tiles
    // something is drawn on (its cell holds no bitmap).
    void RebuildComposite(bool flag, const wxString& status, bool riversTouched = false,
                          const Gdiplus::RectF& area = Gdiplus::RectF(0, 0, 0, 0)) override;
    // The map root repaints only its tiles under the areas, inside them, and
    // paints only the children that meet them; other landmasses rebuild
    // over the rectangle holding the areas. No area rebuilds it whole.
    void RebuildCompositeOver(const std::vector<Gdiplus::RectF>& areas, bool riversTouched) override;
    // The map root draws its tiles (building them first when they were
    // never drawn or the map changed size); other landmasses as parents do.
    void DrawCached(Gdiplus::Graphics* graphics) override;
    // The composite's place: where a picture kept through a point drag lies
    // (see HeldPicture), else as parents place it.
    bool GetCachedPictureRect(Gdiplus::RectF& out) override;
    // The own picture as the item base makes it, but for the steps of a
    // point drag of the outline, which repaint it over what they changed.
    void UpdateRenderCache(bool quick, const Gdiplus::RectF& clip) override;
    // The map root's composite (null before it is first built).
    const CTiledPicture* GetMapTiles() const { return m_mapTiles.get(); }
    // While one is held, the map root's composite is repainted by a step
    // of the undo history from the state numbered from to the one numbered
    // to (CUpdateMgr::GetShownState): each part the step repaints keeps
    // what it showed by the state it leaves, and one kept of the state it
    // goes to is put back in place of painting it again (CTiledPicture's
    // kept parts). Nothing for another landmass, or without two numbers.
    class HistoryStepScope {
    public:
        HistoryStepScope(CLandmassItem* root, uint64_t from, uint64_t to);
        ~HistoryStepScope();
        HistoryStepScope(const HistoryStepScope&) = delete;
        HistoryStepScope& operator=(const HistoryStepScope&) = delete;

    private:
        std::shared_ptr<CTiledPicture> m_tiles;
    };
    // What the map root's composite painted since the history's state
    // numbered from was recorded as the step to the state numbered to (0
    // for none): CTiledPicture::NoteEditRecorded. Nothing for another
    // landmass.
    void NoteEditRecorded(uint64_t from, uint64_t to)
    {
        if (m_isBase && m_mapTiles)
            m_mapTiles->NoteEditRecorded(from, to);
    }
    // A tool's edit of the map begins or ends (CTiledPicture::OpenEdit):
    // the map root's composite may keep what its repaints paint over in
    // between for the edit's undo. Nothing for another landmass.
    void OpenEdit()
    {
        if (m_isBase && m_mapTiles)
            m_mapTiles->OpenEdit();
    }
    void CloseEdit()
    {
        if (m_isBase && m_mapTiles)
            m_mapTiles->CloseEdit();
    }
    // While one is held, the map root's edit is open: opened by it unless
    // one was open already (a tool's gesture, whose edit this one joins),
    // and then closed by it. Nothing for another landmass or none.
    class EditScope {
    public:
        explicit EditScope(CLandmassItem* root)
        {
            if (root && root->m_isBase && root->m_mapTiles && !root->m_mapTiles->IsEditOpen()) {
                m_tiles = root->m_mapTiles;
                m_tiles->OpenEdit();
            }
        }
        ~EditScope()
        {
            if (m_tiles)
                m_tiles->CloseEdit();
        }
        EditScope(const EditScope&) = delete;
        EditScope& operator=(const EditScope&) = delete;

    private:
        std::shared_ptr<CTiledPicture> m_tiles;
    };
    // A landmass whose total bounds hold more pixels than this keeps its
    // composite in tiles of them (see KeepsCompositeInTiles); 2048 x 2048
    // unless set otherwise.
    static double GetTiledCompositePixels();
    static void SetTiledCompositePixels(double pixels);
    // Whether the composite is kept as tiles of the total bounds, each
    // painted when a draw first needs it and released when others have been
    // needed since: a large landmass costs memory for what is drawn of it,
    // not for its bounds. The pixels of a tile are those of the composite
    // made whole. Not the map root (its tiles cover the map), nor a
    // landmass through a point drag (its held picture serves the steps).
    bool KeepsCompositeInTiles();
    // The tiles of such a composite (null while it has none).
    const CTiledPicture* GetCompositeTiles() const;
    // Leaves the pictures of the landmass and its children to be built when
    // it is first drawn: then they are built as RefreshIfAffected over area
    // (no ids, no action) and a whole rebuild of the composite build them,
    // the pictures a map just opened shows. A copy owes what the original
    // owes. Until then the composite is not rebuilt. The map root then paints
    // the tiles of its composite as draws first need them, each after
    // building the owed pictures of the children that meet it.
    void DeferPictures(const Gdiplus::RectF& area);
    // The area a map's pictures are built over when it is first shown: the
    // map and one map size around it.
    static Gdiplus::RectF FirstShownArea(const wxSize& map);
    // Builds the pictures owed (see DeferPictures); nothing when none are.
    void BuildDeferredPictures();
    // The same for each of landmasses (null and those owing nothing are
    // passed over): a landmass without children kept as one picture draws
    // its pictures from its own geometry and record alone, and many of
    // those are built several at once on the bitmap workers; the others
    // here, one after another. The pictures are those each builds alone.
    static void BuildDeferredPicturesOf(const std::vector<CLandmassItem*>& landmasses);
    bool HasDeferredPictures() const { return m_picturesDeferred; }
    // Another landmass that holds enough children to keep an index of them
    // (see SyncReaches) makes the part of it it can in about budget seconds
    // (a few dozen children at least), so that the first edit after an
    // open finds it made; true while more is left to make. Nothing for one
    // owing its pictures, or whose index is made. A search before it is
    // done finishes it where it would make one, else goes without it.
    bool BuildIndexAhead(double budget);
    // A top-level landmass far from the window: lets its own picture and
    // its composite go and owes them again over area (DeferPictures), to be
    // built alike when it is next drawn. Not the map root, nor a landmass
    // kept in tiles, selected, holding selected children or owing its
    // pictures already. The bytes let go (0: nothing was).
    size_t LetPicturesGo(const Gdiplus::RectF& area);
    // A landmass kept in tiles: lets go of the pictures of the children
    // that lie on tiles beyond near (map units) alone, owed again as after
    // the open (built when a tile they meet is next painted), for a few
    // milliseconds (the rest at the next call); true when some are left.
    // Its tiles painted keep their pixels. Nothing during a drag or before
    // its index of the children is made.
    bool LetGoTiledChildPictures(const Gdiplus::RectF& near);
    // The map root: some tiles of its composite are not painted yet (see
    // DeferPictures).
    bool OwesMapTiles() const { return m_owedMapTiles != nullptr; }
    // The map root: the union of what the lights' repaints of its edits
    // took again since it was last taken (empty for none), for the view to
    // repaint the window over: an edit's light changes reach past the
    // edited item.
    Gdiplus::RectF TakeLitRepaint()
    {
        const Gdiplus::RectF taken = m_litRepaint;
        m_litRepaint = Gdiplus::RectF(0, 0, 0, 0);
        return taken;
    }
    // The map root: children of it still owe their pictures (those of the
    // open, not yet built by a draw or a tile painted).
    bool OwesChildPictures();
    // The map root: adds to path what of the map its tiles do not hold yet
    // (the whole map while its pictures are owed, nothing once every tile is
    // painted), as rectangles whose even-odd fill covers it.
    void AddUnpaintedMapArea(Gdiplus::GraphicsPath& path) const;
    // Takes the first tile still owed and gives its area; false when none
    // is. The pictures the children over it still owe are built first, a
    // batch on the worker threads at a time: once budget seconds have gone
    // with some still owed the call returns, the tile painted by a later
    // call. A budget of 0 builds them all and paints the tile.
    // With a budget, or a count of lights a part, the tile is painted in
    // parts along the children's order (what lies under the lights, the
    // lights a run at a time, the rest), a part a call within what is left
    // of the budget and no more than lightsAPart lights, into a bitmap kept
    // aside: it shows once its last part is painted, as the tile painted
    // whole. A draw that needs it first, or any rebuild, paints it whole.
    bool PaintOwedMapTile(Gdiplus::RectF& area, double budget = 0, size_t lightsAPart = SIZE_MAX);
    // The map root, once it owes no tile: keeps the tiles of its composite
    // that meet near (map units: what the window shows and about it) and,
    // beyond those, at most most tiles, those drawn longest ago let go
    // first; a tile let go is painted again when a draw needs it. The
    // children that lie on tiles let go alone let their pictures go too, a
    // few milliseconds a call (true, with an empty area, while some are
    // left), made again before a tile they meet is painted. Then paints one
    // tile let go that meets near, giving its area: false when none is.
    bool KeepMapTilesNear(const Gdiplus::RectF& near, size_t most, Gdiplus::RectF& painted);
    // The most children a batch of those builds.
    static constexpr size_t kOwedBatch = 16;
    // Asks the processor ahead for what the view reads first of the
    // landmass when it draws its picture (whether it is shown, owes
    // pictures, and its slot) or its selection marks (whether it or a child
    // is selected): a view going through thousands of landmasses asks a
    // few ahead.
    void PrefetchDrawState() const
    {
        __builtin_prefetch(&m_show);
        __builtin_prefetch(&m_renderCacheSlot2);
        __builtin_prefetch(&m_picturesDeferred);
    }
    void PrefetchSelectionState() const
    {
        __builtin_prefetch(this);
        __builtin_prefetch(&m_selected);
        __builtin_prefetch(&m_selectedChildren);
    }
    // A number no other landmass object or state has had: a landmass takes
    // a new one when it is made, assigned or reads its record, so that what
    // was worked out from one (the view's index of the pictures) is not
    // taken for another that came to the same address. Never 0.
    uint64_t GetChangeStamp() const { return m_changeStamp; }
    // The stamp given last, to any landmass: while it stays, no landmass was
    // made, assigned or read.
    static uint64_t GetLatestChangeStamp();
    // Asks ahead for the id and the stamp (see PrefetchDrawState).
    void PrefetchChangeStamp() const
    {
        __builtin_prefetch(&m_changeStamp);
        __builtin_prefetch(this);
    }

    // --- Export rendering (LandmassRender.cpp).
    // Children by list (in the lists' order), each list a part of the
    // landmass's own of the same slot.
    using ChildLists = std::vector<std::vector<CItem*>>;
    // Draws the children afresh at zoom, layer by layer in the stacking
    // order, the layers of layerMask only; true when anything was drawn.
    // The clip is the same afterwards. With only, the children of its lists
    // alone are drawn (those of a part of the target, see
    // SplitChildrenAmong); the others still stop lights and keep rivers off.
    // Of the map root, the children of the types drawn under the landmasses
    // (ItemTypeRow::underLand) are drawn with RootPart::UnderLand alone.
    enum class RootPart : uint8_t { OverLand, UnderLand };
    // Whether the children of type are drawn in that part of the map: a
    // landmass that is not the map root draws them all over the land.
    bool DrawsTypeIn(ItemType type, RootPart part) const
    {
        const bool under = part == RootPart::UnderLand;
        return m_isBase ? GetItemTypeRow(type).underLand == under : !under;
    }
    bool RenderChildren(Gdiplus::Graphics* graphics, LayerMask layerMask, bool childrenOfUnselectedParents,
                        bool selectedOnly, double zoom, const ChildLists* only = nullptr,
                        RootPart part = RootPart::OverLand);
    // The map root's pictures of its children drawn under the landmasses,
    // from their caches, as its composite draws the others.
    void DrawUnderLandCached(Gdiplus::Graphics* graphics);
    // Whether the map root holds a shown child drawn under the landmasses.
    bool HasShownChildUnderLand() const;
    // For each area (map units), the children whose drawing may reach it,
    // by list: those whose total bounds, united with those of what they
    // hold, meet it widened by margin (one beyond every number in each).
    // The children a draw clipped to that area needs.
    std::vector<ChildLists> SplitChildrenAmong(std::span<const Gdiplus::RectF> areas, float margin);
    // The index of a child's list (its slot) and the child.
    using SlottedChild = std::pair<size_t, CItem*>;
    // The children in the order RenderChildren draws them: cut anywhere
    // into runs, each put back into lists (ChildListsOf) and drawn by
    // RenderChildren with them one after another, they draw what one call
    // draws. None when a child's draw depends on others drawn in the same
    // call (a child holding children, a light, a river kept off the lakes
    // before it).
    std::vector<SlottedChild> ChildrenInDrawOrder();
    // The lists of a run of those children.
    ChildLists ChildListsOf(std::span<const SlottedChild> run) const;
    // The same walk written as SVG, unclipped.
    bool RenderChildrenSvg(CSVGWriter& svg, LayerMask layerMask, bool childrenOfUnselectedParents, bool selectedOnly,
                           double scale, RootPart part = RootPart::OverLand);
    // The SVG exports reach the children through this: RenderChildrenSvg.
    bool WriteChildrenSvg(CSVGWriter& svg, LayerMask layerMask, bool childrenOfUnselectedParents, bool selectedOnly,
                          double scale) override
    {
        return RenderChildrenSvg(svg, layerMask, childrenOfUnselectedParents, selectedOnly, scale);
    }
    // The shown children of type of every child parent, drawn or written.
    bool RenderGrandchildrenOfType(int type, Gdiplus::Graphics* graphics, double zoom);
    bool RenderGrandchildrenOfTypeSvg(int type, CSVGWriter& svg, double scale);
    // The automatic name labels of the landmass and of its children.
    void DrawAutoLabels(Gdiplus::Graphics* graphics, LayerMask layerMask, bool selectedOnly, bool force, double zoom);
    // The items whose automatic labels that walk draws, with their label
    // styles, in drawing order (feature labels of a hidden style are
    // cleared on the way); and the drawing of such a list.
    void CollectAutoLabels(LayerMask layerMask, bool selectedOnly, std::vector<std::pair<CItem*, int>>& labelled);
    void DrawAutoLabelList(Gdiplus::Graphics* graphics, const std::vector<std::pair<CItem*, int>>& labelled,
                           double zoom);

    // --- Placing children (LandmassPlacement.cpp).
    // A copy of the windrose becomes the last of the windrose children; the
    // composite is rebuilt over its bounds, which dirty receives. Returns
    // the new child.
    CItem* AddWindrose(const CWindroseItem& windrose, const CViewContext& context, Gdiplus::RectF& dirty);
    // A copy of the link goes into the child parent under its marker, else
    // becomes the last of the link children; the composite is rebuilt over
    // its bounds. Returns the new child.
    CItem* AddLink(const CLinkItem& link, const CViewContext& context, Gdiplus::RectF* dirty);
    // Whether the landmass holds children of the item's type (AdoptChild,
    // the parent's, places the item itself).
    bool CanAdopt(const CItem* child);
    // An item a drag took out of its parent, now the caller's: it goes into
    // the child parent that takes its type at its point (as a copy, the item
    // deleted), else it is adopted itself. Returns the child, or null (the
    // item still the caller's) when the landmass cannot hold its type; with
    // joined, sets it to the parent that holds the child.
    CItem* TakeMovedChild(CItem* item, const CViewContext& context, int rootIndex, CItem** joined = nullptr);

    // --- Finishing a drawing, edit-point drags (LandmassFinish.cpp).
    // Closes the outline the landmass tool drew (by the pen), ends the
    // drawing state, thins the outline with reduce, and makes the landmass
    // ready to be copied into the document: libraries, cache slots, a new
    // id, selection box, render cache and composite.
    void FinishDrawing(CPictureLibrary* featureLibrary, CPictureLibrary* textureLibrary, Gdiplus::Bitmap** firstSlot,
                       Gdiplus::Bitmap** secondSlot, bool reduce, double reduceRange, bool snapped);
    // One step of the edit-shape drag of a grabbed point or segment, of the
    // landmass itself (selected and not locked) or else of its last
    // selected child; returns the area to repaint and keeps the composite in
    // step (over the changed area while preview, whole on the last step).
    Gdiplus::RectF DragEditPoint(const Gdiplus::PointF& from, const Gdiplus::PointF& to,
                                 const CPointsEditToolSettings& settings, bool preview);
    // The edit-shape tool's cursor number over p for the item the drag
    // would take (the landmass when selected, else its last selected
    // child): 16 while a point is grabbed, 17 while a segment is, 18 over
    // the item, else 0.
    int GetEditCursor(const Gdiplus::PointF& p);

    // --- Selection (LandmassSelection.cpp).
    // The marquee: without noCursor a shown child parent under start (the
    // press point), from the front, selects inside itself first and, when
    // it selected something, is listed and ends the marquee; else the
    // parent item's marquee over the landmass's own children.
    bool SelectChildrenInRect(const Gdiplus::PointF& start, bool noCursor, Gdiplus::RectF rect) override;
    // A layers-tree node: a landmass node selects this landmass (never the
    // map root, nor a hidden landmass) and answers false; a node inside a
    // child parent lists that child parent and hands it the node; a node of
    // a direct child is the parent item's.
    bool SelectChildByNode(const CLayerNode& node) override;

    // --- Archive (LandmassArchive.cpp).
    // The landmass element: the base item record, the base flag, the outline
    // and base paths, the shoreline flag (from format 0.22), the properties
    // record and the 29 child lists (light sources and contour regions from
    // 0.22, windroses from 0.24). A snapshot read keeps the children whose
    // ids match.
    void Serialize(CMapArchive& archive, int major, int minor, bool snapshot) override;

    // The walled areas that hold lights, in drawing order (corridors, then
    // closed areas, each in z-order), found once for a pass over the
    // children: an area's floor takes the lights of those drawn before it,
    // and a map with few lit areas is not walked whole for every area.
    // Given the areas a partial pass visits by slot (those whose whole
    // extent, their lights through their openings too, meets its area), only
    // those are looked at: the others light nothing there.
    class LitHolders {
    public:
        explicit LitHolders(CLandmassItem& map, const std::vector<std::vector<CItem*>>* visited = nullptr);
        // The lit areas drawn before area, in order (all of them when area
        // is none of the walled areas).
        std::span<CItem* const> Below(const CItem& area) const;

    private:
        std::vector<CItem*> m_holders;
        // The place in drawing order of each walled area (made only when
        // some area is lit), and of each lit one.
        std::unordered_map<const CItem*, size_t> m_place;
        std::vector<size_t> m_holderPlaces;
    };

private:
    // What a property change of children adds on a landmass: a feature's
    // area reaches as far as it draws; a changed river draws the water and
    // the land it cuts into again; new water makes the unselected water it
    // meets draw again (rivers cut into it); the composite is rebuilt over
    // the change.
    Gdiplus::RectF ChildPropertyArea(CItem& child) override;
    void NoteChildProperties(CItem& child, const Gdiplus::RectF& childArea, Gdiplus::RectF& area,
                             bool& riversTouched) override;
    void FinishChildProperties(int type, const Gdiplus::RectF& area, bool doorChanged, bool riversTouched) override;

    // The children of the lists of slots (in their order) a search at p
    // under the context may find, each list cut to what the index tells
    // where it keeps one.
    void CollectSearchedAt(const std::vector<int>& slots, const Gdiplus::PointF& p, const CViewContext& context,
                           std::vector<CItem*>& out);

    // Draw's passes.
    // Paints (with the graphics to paint on and the clip in force) into a
    // picture of the landmass's bounds at zoom, laid onto the graphics 1:1;
    // false when the graphics' transform is not a move by whole pixels or
    // no picture can be made (nothing is drawn then).
    bool PaintThroughPicture(Gdiplus::Graphics* graphics, double zoom,
                             const std::function<void(Gdiplus::Graphics*, const Gdiplus::GraphicsPath*)>& paint);
    // Where the shown rivers' mouths cross the coast (outline in device
    // units), as a path; null or empty where none does.
    std::unique_ptr<Gdiplus::GraphicsPath> RiverMouths(const Gdiplus::GraphicsPath& outline,
                                                       const Gdiplus::Matrix& toDevice, double zoom);
    void DrawFills(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath& outline, const Gdiplus::RectF& box,
                   bool intoCache, double zoom, const Gdiplus::GraphicsPath* clip);
    void DrawTexture(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath& outline, const Gdiplus::RectF& box,
                     const CTextureProp& texture, double zoom);
    void AddPendingShape(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath& path, double zoom);
    // The lit area of a light source among the light-blocking children, at
    // zoom (LandmassRender.cpp); the leaf cuts go to leafCuts. composite
    // selects the composite's blocker rules. With covered given (map units):
    // null when no blocker meets the light and the area it lights holds
    // covered whole, so that all of covered is lit.
    std::unique_ptr<Gdiplus::GraphicsPath> BuildLitArea(CItem* light, double zoom, bool composite,
                                                        std::unique_ptr<Gdiplus::GraphicsPath>& leafCuts,
                                                        const Gdiplus::RectF* covered = nullptr);
    // The lights of the walled areas drawn before area (below: those that
    // hold lights) where they fall on its floor through their openings:
    // drawn as how says, within its floor (at how.zoom) and the graphics'
    // visible clip. Whether any was drawn.
    bool DrawLightsFromBelow(Gdiplus::Graphics* graphics, CItem& area, const LitDrawing& how,
                             const LitHolders& below);
    // The composites made of the walled areas whose lights meet dirty (all
    // when empty) repainted over their lights' bounds with the walls around
    // them (see LightWallsScope), where other walls lie within their reach.
    // The union of the bounds repainted (empty for none), which the map's
    // composite takes again: a moved wall shifts shadows all over a light.
    Gdiplus::RectF RepaintLitAreasOver(const Gdiplus::RectF& dirty);
    // The export's light pass: each shown light (selected only with
    // selectedOnly) drawn clipped to its lit area within around, the clip
    // set back to restore after each.
    bool RenderLights(Gdiplus::Graphics* graphics, const std::vector<CItem*>& lights,
                      const Gdiplus::GraphicsPath* around, const Gdiplus::GraphicsPath* restore, bool selectedOnly,
                      double zoom);
    // Calls visit on each shown child of type of every child parent; true
    // when there was one.
    template <class Visit>
    bool VisitGrandchildrenOfType(int type, Visit&& visit);

    // The slot of a type code among the child vectors, -1 for none.
    static int SlotOf(int type);
    // The topmost child parent (walked from the last) that accepts type, is
    // shown and is hit at p; parentIndex is its index in its own type's
    // vector. With visitContext every parent visited takes a copy of it.
    bool FindTakingParent(const Gdiplus::PointF& p, int type, const CViewContext* visitContext,
                          CParentItem*& taker, int& parentIndex);
    // The shown child parent that is, or holds, the host a hosted item (an
    // opening, a wall tower) was fitted on; false when none is.
    bool FindFittedParent(const CItem& item, CParentItem*& taker, int& parentIndex);
    // The index of a child parent in its own type's vector, -1 for none.
    int IndexInItsType(CItem* candidate);
    // The items that are not linear, labels or features.
    CItem* AddPointChild(const CItem& item, const CViewContext& context, Gdiplus::RectF* dirty);
    // Grows area by the automatic label of style that child draws (when the
    // style is shown), measured once at zoom 1.
    void MeasureAutoLabel(CItem* child, int style, Gdiplus::RectF& area);
    // Calls visit(child) for the reaching children, in their order, until
    // it returns true; true when one did.
    template <typename Visit>
    bool AnyReachingChild(Visit&& visit);
    // The hit rule of the lookups.
    bool IsChildHit(CItem* child, const Gdiplus::PointF& p);
    // The topmost child of vector (from the last) that the hit rule accepts.
    CItem* FindHitIn(std::vector<CItem*>* vector, const Gdiplus::PointF& p);
    // The topmost item of parent (a child parent or this landmass) that an
    // opening is set into (of the rows' wall hosts of openings: a wall)
    // and the hit rule accepts.
    CParentItem* FindHitWallIn(CItem* parent, const Gdiplus::PointF& p);

    // The child vectors to read.
    const std::array<std::vector<CItem*>, kChildListCount>& Lists() const { return m_childLists; }
    // The child vectors to change (or to hand to a caller that may): a
    // reaching child may come into them from then on.
    std::array<std::vector<CItem*>, kChildListCount>& ListsToChange()
    {
        const std::atomic_ref<bool> changed(m_reachingListsChanged);
        if (!changed.load(std::memory_order_relaxed))
            changed.store(true, std::memory_order_relaxed);
        return m_childLists;
    }

    // Members, in their declared order.
    std::array<std::vector<CItem*>, kChildListCount> m_childLists;
    std::unique_ptr<Gdiplus::GraphicsPath> m_path;
    std::shared_ptr<const CLabelStyleSet> m_labelStyles;
    bool m_isBase = false;
    // The child vectors may have changed since GetTotalBounds last found no
    // reaching child in them (set by ListsToChange, which everything that
    // changes them goes through, GetChildrenOfType too): while it is clear
    // the total bounds are the landmass's own with no look at its vectors,
    // which for a box over thousands of landmasses would be the first touch
    // of several lines of each. It lies on the line of the path and the base
    // flag, which that box reads anyway. A vector handed out is not kept to
    // fill after a GetTotalBounds of its landmass (a child put in an empty
    // one then would not count); the test programs report one that is.
    // Read and written as an atomic: the bitmap workers drawing the landmass
    // ask for its vectors too (set only where clear, so that they read the
    // line and leave it unwritten).
    bool m_reachingListsChanged = true;
    wxSize m_mapSize{0, 0};
    CLandmassToolSettings m_toolSettings;
    CLandmassProperties m_properties;
    bool m_shorelineVisible = true;
    // Adds the area (whole units, snapped outward) to the set, joined with
    // those it meets; areas of no extent are left out.
    static void AddDirtyArea(std::vector<Gdiplus::RectF>& set, const Gdiplus::RectF& area);
    // The map root's composite, shared by copies as the cache cells are.
    std::shared_ptr<CTiledPicture> m_mapTiles;
    // See TakeLitRepaint.
    Gdiplus::RectF m_litRepaint{0, 0, 0, 0};
    // What most landmasses never use, made on first use (a landmass of a
    // large map holds few children, is never the map root, and is seldom
    // edited): the working records, the index of the children and the
    // areas of a drag's steps.
    struct SeldomUsed {
        // The working records, at the workingSlot of their types' rows, each
        // made with the type's defaults when first asked for (null until
        // then).
        std::array<std::unique_ptr<CItemProperties>, kWorkingRecordCount> workingRecords;
        // Where the map root's composite last found each child's picture
        // reaching, so that a partial rebuild visits only the children that
        // meet its areas (measured again there and kept where they reach
        // now), not every child of the map. It follows the lists of children
        // on each rebuild; a whole rebuild makes it afresh. Not copied.
        CChildReaches reaches;
        // The area the index of a landmass other than the map root was made
        // over, the stamp of the outline it was made for, and the searches
        // that asked for it since it was last let go (SyncReaches).
        Gdiplus::RectF reachesArea;
        uint64_t reachesOutline = 0;
        uint32_t searchesUnindexed = 0;
        // The areas the steps of a drag of the map root's children changed,
        // none overlapping another, repainted again on its final step
        // (ApplyTransform); empty outside one. Not copied.
        std::vector<Gdiplus::RectF> dragAreas;
    };
    std::unique_ptr<SeldomUsed> m_seldom;
    SeldomUsed& Seldom();
    // The index of the children (made with the rest, when first asked for).
    CChildReaches& Reaches() { return Seldom().reaches; }
    // Whether the index is made for an area of width x height; makes
    // nothing.
    bool ReachesMadeFor(int width, int height) const
    {
        return m_seldom && m_seldom->reaches.IsMadeFor(width, height);
    }
    // The reaching children's box rectangles for the total bounds, kept
    // while the landmass has reaching children (null while it has none).
    // Not copied.
    std::unique_ptr<CKeptChildBoxes> m_reachingBoxes;
    // Brings the index up to the lists when it is made (a map root drawn
    // once); false when it is not, and a search tests every child. Another
    // landmass that holds kIndexedChildren children or more (an overland
    // map's roads, lines and walls) keeps one too, made when a search first
    // asks for it over the area from the map's corner to its total bounds'
    // far corner, and made afresh when its outline changed: the searches by
    // area and point of the commit of a drawing ask for the children near
    // them, as on the map root. Making it measures every child, which costs
    // some searches that test every one: it is made only once that many
    // searches asked for it since it was last let go (a landmass whose
    // picture is rebuilt whole at every edit keeps none). A search whose
    // caller would otherwise measure every child (now: FindChildrenNear, a
    // refresh over an area, the owed pictures there) makes the first one at
    // once, at about the cost of that walk.
    bool SyncReaches(bool now = false);
    // The area from the map's corner to the total bounds' far corner, in
    // whole units, that the index is made over; false when not finite.
    bool ReachesAreaNow(int& width, int& height);
    static constexpr size_t kIndexedChildren = 256;
    static constexpr uint32_t kSearchesBeforeIndex = 8;
    // Such a landmass's composite rebuilt over dirty: the children the index
    // keeps meeting it are measured again (they may have changed there); a
    // rebuild of the whole lets the index go.
    void FollowReachesOver(const Gdiplus::RectF& dirty);
    // By slot, the children a repaint over dirty is to visit, from the index
    // of such a landmass (false without one, and every child is visited):
    // those it keeps near dirty, in their order. The types tested by their
    // boxes (measured otherwise than the box by some) and those painted by
    // their whole bounds are given whole.
    bool FindChildrenToPaint(const Gdiplus::RectF& dirty, std::vector<std::vector<CItem*>>& bySlot);
    // The pictures owed and the area they are built over (DeferPictures).
    bool m_picturesDeferred = false;
    uint64_t m_changeStamp = NewChangeStamp();
    static uint64_t NewChangeStamp();
    Gdiplus::RectF m_deferredArea;
    // What the last rebuild of the selection box was made from, and the
    // stamp of the box it made (RenewSelectionBox): the box's stamp moves
    // with any change of it since. A path stamp of 0 holds nothing. Not
    // copied: a copy's outline and box have stamps of their own.
    struct KeptSelectionBox {
        uint64_t pathStamp = 0;
        double angle = 0;
        bool outlineShown = false;
        int outlineSize = 0;
        uint64_t boxStamp = 0;
    };
    KeptSelectionBox m_keptBox;

    // A picture made by a step of a point drag (DragEditPoint while the
    // drag is in progress) holds a margin around the extent, so that the
    // later steps find the changed extent still inside it and repaint only
    // what changed, wherever the outline grows. origin is where its first
    // pixel lay on the map when the extent's whole-unit corner was anchor; a
    // move of the item since (the corner elsewhere) moves it along. It
    // counts only while the cell holds that bitmap: any other picture lies
    // where it always lay, and the drag's end makes a picture of the exact
    // size again.
    struct HeldPicture {
        const Gdiplus::Bitmap* bitmap = nullptr;
        Gdiplus::PointF origin;
        Gdiplus::PointF anchor;
    };
    HeldPicture m_heldOwn;
    HeldPicture m_heldComposite;
    // Set while the item base moves the grabbed point of a drag step: the
    // step repaints the own picture itself, over what it changed.
    bool m_holdOwnPicture = false;
    // Set while a point drag's step rebuilds the composite.
    bool m_pointDragStep = false;
    // Where the held picture in slot lies for the extent, or false when the
    // slot holds another picture (or none).
    static bool PlaceHeld(const HeldPicture& held, Gdiplus::Bitmap** slot, const Gdiplus::RectF& extent,
                          Gdiplus::PointF& at);
    // Whether the bitmap placed at at holds the extent whole.
    static bool Holds(const Gdiplus::Bitmap* bitmap, const Gdiplus::PointF& at, const Gdiplus::RectF& extent);
    // A new bitmap of the extent with the margin of held pictures around
    // it, its first pixel at at; null when none can be made.
    static std::unique_ptr<Gdiplus::Bitmap> MakeHeldBitmap(const Gdiplus::RectF& extent, Gdiplus::PointF& at);
    // Where the own picture's first pixel lies on the map (the bounds'
    // corner, unless a held picture lies elsewhere).
    Gdiplus::PointF OwnPictureOrigin();
    // A step of a point drag repaints the own picture over area, keeping a
    // held picture that still holds the bounds (else one is made whole).
    void RepaintOwnPictureOver(const Gdiplus::RectF& area);

    // --- The composite's passes (LandmassComposite.cpp).
    struct CompositePass;
    // Paints the children over one target (the composite, or a tile of the
    // map's) with the pass's clips; the own picture and clear are the
    // caller's.
    void PaintChildren(Gdiplus::Graphics& g, CompositePass& pass);
    // The rivers' clip of a pass (the pass's coast and c0 set).
    std::unique_ptr<Gdiplus::GraphicsPath> BuildRiverClip(const CompositePass& pass);
    // Paints the corridors and then the closed areas from their caches
    // (those that overlap the pass's dirty area when partial), each with
    // the lights of those drawn before it that fall on its floor.
    void DrawCorridorsAndRooms(Gdiplus::Graphics* graphics, const CompositePass& pass);
    // The map root's rebuild, tile by tile: whole, or over the areas (whole
    // units, none overlapping another); dirty holds them all. With
    // inParts, the index of an owed tile that the one area covers, the
    // rebuild only gathers what that tile is painted from into
    // m_tileInParts, its parts painted by PaintMapTilePart.
    void RebuildMapComposite(bool partial, const std::vector<Gdiplus::RectF>& areas, const Gdiplus::RectF& dirty,
                             size_t inParts = SIZE_MAX);
    // Paints a tile of the map's composite over area (map units) with the
    // pass's clip and children, cleared first unless it is a later part.
    void PaintMapTile(Gdiplus::Bitmap& tile, const Gdiplus::RectF& area, CompositePass& pass);
    // Puts a tile painted back among the map's tiles, the map's opacity laid
    // over what was painted: the parts of it given (map units), or all.
    void KeepMapTile(int column, int row, std::unique_ptr<Gdiplus::Bitmap> tile, const Gdiplus::RectF& area,
                     const std::vector<Gdiplus::RectF>* parts);
    // Paints the composite of a landmass (not the map root) into target,
    // whose first pixel lies at corner on the map: the own picture, then the
    // children within the whole coast. With a window (whole units), only the
    // children meeting dirty, kept to the window.
    void PaintCompositeInto(Gdiplus::Bitmap& target, const Gdiplus::PointF& corner, const Gdiplus::RectF* window,
                            const Gdiplus::RectF& dirty);
    // The landmass opacity over a part of target (its pixels; all of it
    // when the part is empty).
    void ApplyOpacityTo(Gdiplus::Bitmap& target, const Gdiplus::Rect& part) const;
    // The tiled composite's rebuild: whole drops every tile (those drawn
    // are painted again when next drawn), partial repaints the painted
    // tiles under the snapped area.
    void RebuildTiledComposite(bool partial, const Gdiplus::RectF& snapped, const Gdiplus::RectF& dirty);
    // Draws the tiles of the tiled composite within the graphics' clip,
    // painting those it needs first.
    void DrawCompositeTiles(Gdiplus::Graphics& g);
    // Refreshes the children the open still owes pictures that meet area
    // (every one without an area).
    void RefreshOwedChildren(const Gdiplus::RectF* area);
    // Builds the pictures of those children (no longer owed) over the owed
    // area, in the full look.
    void BuildOwedPictures(const std::vector<CItem*>& due, const Gdiplus::RectF& area);
    // Builds the pictures the map root's children meeting area still owe, in
    // batches, until none is left (true) or budget seconds have gone
    // (false; a budget of 0 has no end).
    bool BuildOwedPicturesOver(const Gdiplus::RectF& area, double budget);
    // A composite made whole from now: the owed children refreshed, the
    // tiles dropped.
    void LeaveTiledComposite();
    // The state of a tiled composite (LandmassComposite.cpp), shared by
    // copies as the cache cells are.
    struct TiledComposite;
    std::shared_ptr<TiledComposite> m_tiledComposite;
    // The map root's composite while its tiles are painted as they are
    // drawn (LandmassComposite.cpp), shared by copies as its tiles are.
    struct OwedMapTiles;
    std::shared_ptr<OwedMapTiles> m_owedMapTiles;
    // Paints the tiles of the map's composite that meet shown and are owed,
    // after refreshing the owed children that meet them.
    void PaintOwedMapTiles(const Gdiplus::RectF& shown);
    // The map root's owed tile painted in parts over calls of
    // PaintOwedMapTile (LandmassComposite.cpp): its bitmap kept aside, what
    // it is painted from and where the next part begins. Not shared by
    // copies (their children are others); let go by any rebuild of the
    // map's composite and by a change of what it was gathered for.
    struct MapTileInParts;
    std::shared_ptr<MapTileInParts> m_tileInParts;
    // Whether the tile in parts was gathered from the map as it stands.
    bool TileInPartsHolds() const;
    // Paints the next part of that tile, ending by until (when timed) or
    // after most lights; once its last part is painted the tile takes its
    // place, painted (true).
    bool PaintMapTilePart(bool timed, std::chrono::steady_clock::time_point until, size_t most);
    // The map root's tiles let go that meet the area are owed again.
    void TakeBackMapTiles(const Gdiplus::RectF& area);
    // Once every tile is painted whole in the full look, or let go, the
    // owed children are refreshed and the map owes no tile.
    void EndOwedMapTilesIfWhole();
    // The map root: the ids of the children whose pictures were let go
    // with the tiles they lie on (see KeepMapTilesNear), each built again
    // before a tile it meets is next painted, and the tiles let go whose
    // children are still to be looked at; shared by copies as the tiles
    // are. Ids, not items: an undo puts back items of the same ids.
    struct LetGoPictures;
    std::shared_ptr<LetGoPictures> m_letGoPictures;
    // Lets go of the pictures of the children that meet the tiles let go
    // and no tile the map holds, for a few milliseconds (the rest at the
    // next call); true when some are left.
    bool LetGoChildPictures(const std::vector<size_t>& tilesGone);
    // Builds again the pictures let go of the children listed by tile, on
    // the tiles a rebuild paints.
    void BuildLetGoPictures(const std::vector<std::vector<std::vector<CItem*>>>& bySlot,
                            const std::vector<bool>& painted);
    // While the map root's selection is dragged, the lights that do not
    // move (those not selected) composited once in their order over a
    // rectangle around the drag's steps, which each step takes as one
    // picture (LandmassComposite.cpp); made again when a step leaves it or
    // the selection changes, dropped by a rebuild that is no drag step. Not
    // shared by copies (their lights are others).
    struct LitLayer;
    std::shared_ptr<LitLayer> m_litLayer;
    // On the map root: what its walled areas' lights light, kept from one
    // rebuild to the next and forgotten over each area that changes (made
    // at its first use; not shared by copies).
    std::shared_ptr<KeptLitAreas> m_keptLitAreas;
    KeptLitAreas& KeptLit();
    // While a drag step or the end of a drag moves light sources alone:
    // they stop no light, so the rebuild keeps what the other lights light
    // (a moved light, with other bounds, is worked out again).
    bool m_lightsAloneMoved = false;
    // The map root's composite is being painted where it owed or let go
    // of its tiles, as the parts of the whole it is.
    bool m_fillingMapTiles = false;
    // Whether the selected children a drag moves (and theirs, in a child
    // not selected itself) are light sources alone.
    static bool MovesLightsAlone(const std::list<CItem*>& selected);
    // The lit layer that holds what of steps lies on the map, for the drag
    // step under way (a partial rebuild over steps), made when the one kept
    // does not; null when the rebuild is no drag step of the map root (the
    // layer then dropped) or the layer would be too large.
    const LitLayer* LitLayerOver(const Gdiplus::RectF& steps);
};
