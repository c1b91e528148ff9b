// A city wall: a fortification band along open branches, each branch of its
// own width; its children are its towers. The branches, their width list
// and the kept outline (each branch stroked at its width, the roof line and
// the outer edge added, flat ends, not merged; it moves with the wall) are
// the line base's (see items/base/BranchedLine.h); the towers' list is the
// child parent's.
//
// Drawn (CityWallDrawing.cpp): the body, the union of the branch bands
// (a branch ending on a partner at least as wide has its centre line run
// on into it), each branch filled or textured in painting order (a branch
// running into a wider one first) with its roof rim and ridge; then the
// inner edge along the holes of a ring wall and the outer edge along the
// outer borders, flat, simple (outlined) or battlemented. The view shows
// the composite: the wall's own picture with its towers over it.
#pragma once

#include "items/base/BranchedLine.h"
#include "items/citywall/CityWallProperties.h"
#include "items/citywall/CityWallToolSettings.h"
#include "items/walltower/WallTowerItem.h"

#include <limits>
#include <tuple>
#include <vector>

class CCityWallItem;
using CCityWallParent =
    TChildParentOf<CCityWallItem, CCityWallProperties, ItemType::CityWall, GEOMETRY_OPEN, kCityWallChildTypes>;

class CCityWallItem : public TBranchedLine<CCityWallItem, CCityWallProperties, CCityWallToolSettings,
                                           ItemType::CityWall, 1, CCityWallParent> {
    using Base =
        TBranchedLine<CCityWallItem, CCityWallProperties, CCityWallToolSettings, ItemType::CityWall, 1, CCityWallParent>;
    friend Base;

public:
    // The width (Size) of each branch; the outline is kept; a wall of one
    // branch has that branch under the pointer too.
    static constexpr std::array<TWidthField<CCityWallProperties>, 1> kWidthFields{
        {{&CCityWallProperties::GetSize, &CCityWallProperties::SetSize, CCityWallProperties::kSize}}};
    static constexpr bool kKeepsOutlines = true;
    static constexpr bool kRereadsKeptOutlines = true;
    static constexpr bool kLoneBranchHits = true;
    // The tool that hits a wall by its centre line.
    static constexpr int kBridgeTool = 36;

    // One branch of the record's Size, the city wall tool's default
    // settings, empty paths, no towers; it can block light.
    CCityWallItem();
    CCityWallItem(const CCityWallItem& other);
    CCityWallItem& operator=(const CCityWallItem& other);
    ~CCityWallItem() override;

    // --- Virtual operations of the item.
    // The wall (or, while it is drawn, with the stroke towards the pointer):
    // a thin outline of the body while dragged or shape-edited, else the
    // body with its fill, roof and edges.
    void Draw(Gdiplus::Graphics* graphics, bool quick, bool intoCache, double zoom) override;
    // One stroked path per branch in the wall colour at the branch's width.
    void WriteSvg(CSVGWriter& svg, double scale) override;
    // The widest branch.
    double GetStrokeWidth() override;
    // The kept outline's bounds (unturned when asked) grown by 1 on the
    // left and top and 2 in size, by the outer edge's size when it shows,
    // united with the towers' bounds, on whole units.
    Gdiplus::RectF GetBounds(bool unrotated) override;
    // A city wall record (see TBranchedLine::ApplyOwnRecord), or a wall
    // tower's record, whose colour, roof, texture and one edge (for both
    // edges) the wall takes; the towers take the wall's style again.
    bool ApplyProperties(const CItemProperties* properties) override;
    // The line base's record; a file older than format 0.27 holds the
    // layout of the child template (paths, position, the record's base,
    // the towers) and is read so.
    void Serialize(CMapArchive& archive, int major, int minor, bool snapshot) override;
    // Committing the drawing: the widths of a branch never drawn go, the
    // texture library, the two cache cells and a new id, the shape-pen
    // outline; the lists fitted, the box and the pictures made.
    void CompleteCreation(const CCreationContext& context) override;
    // The own picture (see CItem::UpdateRenderCache), then the composite;
    // a wall in the document first fits its widths to its branches. While
    // the wall has no own picture and its composite is made anew, the wall
    // is drawn straight into the composite and no own picture is made.
    void UpdateRenderCache(bool quick, const Gdiplus::RectF& clip) override;
    bool OwnCacheMakesComposite() const override { return true; }
    // The composite: the wall's own picture with its towers' pictures over
    // it, redrawn only within area (rounded outward) when its size stays.
    // A new composite without an own picture has the wall drawn into it; one
    // mended in place first has the own picture drawn whole.
    void RebuildComposite(bool flag, const wxString& status, bool riversTouched = false,
                          const Gdiplus::RectF& area = Gdiplus::RectF(0, 0, 0, 0)) override;
    // The shown towers (the selected ones with selectedOnly) when the mask
    // holds the towers' bit; true when one was drawn (written).
    bool DrawChildren(Gdiplus::Graphics* graphics, LayerMask layerMask, bool childrenOfUnselectedParents,
                      bool selectedOnly, double zoom) override;
    bool WriteChildrenSvg(CSVGWriter& svg, LayerMask layerMask, bool childrenOfUnselectedParents, bool selectedOnly,
                          double scale) override;
    // Within the bounds: the last shown tower hit, else the wall when p lies
    // within 5 screen pixels of the body's border (of the centre line for
    // the bridge tool).
    CItem* HitItem(const Gdiplus::PointF& p, int typeCode, CItem* preferred) override;
    CItem* HitItemPart(const Gdiplus::PointF& p, const Gdiplus::PointF& q, int typeCode, int& part) override;
    // Selected under the transform or edit-shape tool: the box and its
    // handles; else the centre line within the wall's Size and 5 screen
    // pixels.
    bool HitTestAtCursor(const CViewContext& context) override;
    // A click on one of its towers selects the tower (the parent's child
    // selection); elsewhere the wall and the branch under the click.
    // Deselecting the wall deselects its towers too.
    void SetSelected(bool select, const Gdiplus::PointF& p, const CViewContext& context) override;
    // The nearest point of the body's border within the widest branch's
    // width; (-1, -1) when there is none.
    Gdiplus::PointF SnapToEdge(Gdiplus::PointF& p) override;
    // The line base's removal; the towers that stand off the wall then go
    // (unselected, and the layers pane told).
    void RemoveCurrentBranch() override;
    // The base's drag of a point or segment, then the towers take the wall
    // again; a tower standing on a dragged point goes with it.
    Gdiplus::RectF DragGrabbedPoint(const Gdiplus::PointF& from, const Gdiplus::PointF& to,
                                    bool dragInProgress) override;
    Gdiplus::RectF DragGrabbedSegment(const Gdiplus::PointF& from, const Gdiplus::PointF& to,
                                      bool dragInProgress) override;
    // The point and branch commands of Edit Shape, the fractal commands and
    // Reduce Points: the base's edit, then the towers take the changed wall
    // again.
    bool DeletePoint(const Gdiplus::PointF& p, Gdiplus::RectF& dirty, wxString* refusal = nullptr) override;
    bool AddPoint(const Gdiplus::PointF& p) override;
    bool MakeLine(const Gdiplus::PointF& p, Gdiplus::RectF& dirty) override;
    bool MakeCurve(const Gdiplus::PointF& p) override;
    bool CreateBranch(const Gdiplus::PointF& p) override;
    bool JoinBranches(const Gdiplus::PointF& p, wxString* refusal = nullptr) override;
    bool ApplyRandomFractal(CPointsEditToolSettings settings, Gdiplus::RectF& dirty) override;
    bool ApplyNestedFractal(CPointsEditToolSettings settings, Gdiplus::RectF& dirty) override;
    bool RemoveFractal(CPointsEditToolSettings settings, Gdiplus::RectF& dirty) override;
    bool ReducePoints(int& countBefore, int& countAfter, Gdiplus::RectF& dirty, double tolerance) override;
    // The parent's transform; towers not carried along (withChildren off)
    // take the wall again where it now runs nearest to them.
    Gdiplus::RectF ApplyTransform(const Gdiplus::Matrix& m, bool withChildren, bool refresh,
                                  bool placementOnly) override;

    // A copy of the tower, whose wall this is; the wall's pictures are
    // made again.
    CItem* AddWallTowerChild(const CWallTowerItem& item, const CViewContext& context,
                             Gdiplus::RectF* dirty) override;

    // A wall dragged as a shape is a ring (see RebuildRingFromCorners).
    void RebuildShapeFromCorners() override { RebuildRingFromCorners(); }

    // --- What the wall does.
    // Every tower takes the wall's record again (its style and its place).
    void RefreshTowers();
    // The body's border at scale 1: the union of the branch bands.
    void GetBodyOutline(Gdiplus::GraphicsPath* out);
    // The branch bands of the flattened centre lines in lines (widths per
    // figure, the record's Size for a figure without one) at scale, with
    // each branch's lengthened centre line, its band and its ends before and
    // after the lengthening in figures; outline (when given) receives their
    // union.
    void BuildBodyOutline(const Gdiplus::GraphicsPath* lines, const std::vector<int>& widths, double scale,
                          Gdiplus::GraphicsPath* outline, std::vector<WallFigure>& figures) const;
    // The towers, in drawing order.
    std::vector<CItem*>& Towers() { return *GetChildrenOfType(static_cast<int>(ItemType::WallTower)); }

    // The path's bounds grown by the size and a unit; the zoom adds its
    // 5 pixels (HitTolerance).
    bool GetZoomlessHitReach(Gdiplus::RectF& reach) override
    {
        reach = PathReach(m_properties.GetSize());
        return true;
    }
    double GetHitZoomMargin(const CViewContext& context) override;

private:
    // After an edit of the wall's path (done): every tower takes the wall
    // again and the composite is made anew. Returns done.
    bool TowersFollow(bool done);
    // The composite is there, drawn for bounds of this corner and size.
    bool CompositeFitsBounds();
    // The own picture (CItem::UpdateRenderCache) within clip, whole when it
    // was drawn for bounds of another corner or size.
    void DrawOwnPicture(bool quick, const Gdiplus::RectF& clip);
    // --- What the line base asks of the wall.
    // Branch i at its width and the extra width (roof, outer edge), miter
    // joins, flat ends.
    bool BuildBranchOutline(size_t i, Gdiplus::GraphicsPath& figure, const Gdiplus::GraphicsPath* baseFigure);
    // What of the record decides the bounds and the kept outline.
    std::tuple<int, bool, int, bool, int, bool, int> BoundsKey() const;
    // Widths read are kept within 1 to 10,000.
    void WidthListsRead();
    // The towers know this wall as theirs (after copies and reads).
    void LinkTowers();
    // How far from the path an unselected wall is hit (at its own zoom), and
    // where that can be: its bounds take the outline built afresh.
    double HitTolerance() const;
    bool HitReach(const CViewContext& /*context*/, Gdiplus::RectF& reach) const
    {
        reach = PathReach(HitTolerance());
        return true;
    }

    // The width the kept outline adds to every branch: the roof's size when
    // it shows, the outer edge's when that shows and is larger.
    int ExtraWidth() const;
    // The body, roof and edges of the flattened centre lines in device
    // units; offset and size are the drawn area's.
    void DrawBody(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath& lines, const std::vector<int>& widths,
                  bool outlineOnly, const Gdiplus::PointF& offset, const Gdiplus::SizeF& size, double zoom);
    // One edge (inner: the holes; outer: the outer borders) of the merged
    // body outline.
    void DrawEdge(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath& body, const CWallEdgeProp& edge,
                  bool outer, const Gdiplus::PointF& offset, const Gdiplus::SizeF& size, double zoom);

    // The bounds' top left corner each of the two pictures was last drawn
    // for (the towers take part in the bounds, so a tower that comes, goes
    // or moves can move the corner and keep the size); before, a corner
    // that equals none. A copy holds the same cache cells, and their
    // corners.
    static inline const Gdiplus::PointF kNotDrawn{std::numeric_limits<float>::quiet_NaN(),
                                                  std::numeric_limits<float>::quiet_NaN()};
    Gdiplus::PointF m_ownDrawnAt = kNotDrawn;
    Gdiplus::PointF m_compositeDrawnAt = kNotDrawn;
};
