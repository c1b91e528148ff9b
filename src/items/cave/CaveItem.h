// A cave of a dungeon map: a closed outline filled with a floor colour and a
// texture, edged by an inner and an outer stroke and by its outline, and
// holding the dungeon items that lie in it. A cave has no walls of its own:
// its wall children draw them, and openings go to those walls.
// The item: its child lists (in the order below, each list's order being
// the z-order of its type; openings it was stored with are kept apart and
// offered to no one), its geometry (bounds grown by the outline and the
// outer stroke, the pens of its tool), its record taken from a cave record
// or the look of six other types, its record in the archive and committing
// a drawing (CaveItem.cpp); its drawing, SVG and composite (CaveDrawing.cpp).
#pragma once

#include "items/base/ChildItem.h"
#include "items/cave/CaveProperties.h"
#include "items/cave/CaveToolSettings.h"
#include "items/region/DrawnArea.h"

#include <tuple>

class CCaveItem;

using CCaveParent =
    TChildParentOf<CCaveItem, CCaveProperties, ItemType::Cave, GEOMETRY_CLOSED, kCaveChildTypes>;

class CCaveItem : public TDrawnArea<CCaveItem, CCaveProperties, CCaveToolSettings, ItemType::Cave, CCaveParent> {
    using Base = TDrawnArea<CCaveItem, CCaveProperties, CCaveToolSettings, ItemType::Cave, CCaveParent>;

public:
    // Empty lists, which grow as children come (a map of many caves costs
    // what they hold), the default record, the cave tool's settings with
    // the line pen, shape control points.
    CCaveItem();
    // The children cloned in order, the stored openings with them.
    CCaveItem(const CCaveItem& other);
    CCaveItem& operator=(const CCaveItem& other);
    ~CCaveItem() override;

    // --- Geometry (CaveItem.cpp).
    // The outline's Size (shown or not), and the outer stroke's spread when
    // it shows.
    double GetStrokeWidth() override;
    // What the bounds grow by beyond the outline: the outline's Size when it
    // shows, and the outer stroke's spread when that shows.
    double GetGrowth() const;
    // What decides the bounds: the outline's Size and Show, the outer
    // stroke's Size and Show.
    std::tuple<bool, int, bool, int> BoundsKey() const;
    // Moves the cave with its children so that its centre lies on p.
    void MoveCenterTo(const Gdiplus::PointF& p, bool centred) override { CItem::MoveCenterTo(p, centred); }
    // The item's own transform, then, withChildren, every child's; with
    // refresh the cave draws itself and its composite again.
    Gdiplus::RectF ApplyTransform(const Gdiplus::Matrix& m, bool withChildren, bool refresh,
                                  bool placementOnly) override;
    // A cave record (nothing when it equals the cave's or the cave's
    // properties are locked; a rename alone refreshes the composite only),
    // or the look of a canvas, landmass, region, corridor, closed area or
    // zone record (fill, texture, strokes and outline where it has them).
    bool ApplyProperties(const CItemProperties* properties) override;
    // A label record's change is measured 4 x zoom + 1 beyond each label's
    // box, where an edited label's edge can reach.
    double LabelPropertyMargin() override { return ZoomedLabelMargin(); }

    // --- Children (CaveItem.cpp).
    // A copy of the item as a child of its type; null for a type the cave
    // does not hold, openings included (they go through AddDoorWinChild,
    // which hands them to the topmost shown wall child under their anchor
    // and leaves out one that none takes).
    CItem* AddChild(const CItem& item, const CViewContext& context, Gdiplus::RectF& dirty, int rootIndex) override;
    // A copy of every selected child (never an opening or a link), the
    // caller owning them.
    void CloneSelectedChildren(std::vector<CItem*>& out) override;
    // The openings the cave was stored with (none that it took itself).
    const std::vector<CItem*>& GetStoredOpenings() const { return m_doorWins; }
    std::vector<CItem*>* StoredChildList(ItemType type);

    // --- Drawing (CaveDrawing.cpp).
    // The floor fill and texture, the inner and the outer stroke, then the
    // outline; while dragged or shape-edited the outline alone; while the
    // tool draws it the outline in progress (shown even when hidden) with
    // its point marker.
    void Draw(Gdiplus::Graphics* graphics, bool preview, bool toCache, double zoom) override;
    // The children of the layers in the mask, clipped to the outline: zones,
    // streams, pools, paths, structures, stairs, walls with their children,
    // features, light sources (each within what it lights), labels.
    bool DrawChildren(Gdiplus::Graphics* graphics, LayerMask layerMask, bool withWallChildren, bool selectedOnly,
                      double zoom) override;
    // One path element: filled, filled and stroked, or stroked with the
    // outline's pen.
    void WriteSvg(CSVGWriter& svg, double scale) override;
    bool WriteChildrenSvg(CSVGWriter& svg, LayerMask layerMask, bool withWallChildren, bool selectedOnly,
                          double scale) override;
    // The own render cache, then the composite over area (whole for an
    // empty area or a new size): the cache with every child over it from
    // its own cache, clipped to the outline, at the cave's bounds.
    void RebuildComposite(bool flag, const wxString& status, bool riversTouched = false,
                          const Gdiplus::RectF& area = Gdiplus::RectF(0, 0, 0, 0)) override;

    // --- Committing the drawing (CaveItem.cpp): the libraries, the two
    // cache cells (the render cache first) with a new id, the pen's outline
    // closed back to its first point, with reduce the path thinned keeping
    // its base points, the selection box, the render cache and the
    // composite.
    void CompleteCreation(const CCreationContext& context) override;

    // The record in the archive (called from TChildItem::Serialize): the
    // child lists in the stored order, the light sources from format 0.22;
    // a file older than format 0.27 is read in the layout it was written in.
    void SerializeChildLists(CMapArchive& archive, int major, int minor, bool snapshot);

private:
    // The light sources drawn within what each lights cut to clip (at zoom),
    // among the light-blocking features and walls (and their openings);
    // with shadows clear unclipped.
    bool DrawLights(Gdiplus::Graphics* graphics, bool selectedOnly, bool shadows, double zoom,
                    const Gdiplus::GraphicsPath* clip);

    std::vector<CItem*> m_doorWins;
};
