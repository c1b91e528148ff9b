// A corridor of a dungeon map: a walled passage drawn along its centre line.
// Every figure of the centre line is one branch with a width of its own; the
// floor is the union of the branches, each stroked at its width with mitred
// joins and flat ends, and the wall is a band of the wall record's Size
// centred on the floor's edge. The corridor holds the dungeon items that lie
// in it (twelve child lists, each list's order being the z-order of its
// type).
//
// The branches, their width list (one entry per figure, never empty) and
// the branch operations are the line base's (items/base/BranchedLine.h);
// the cached wall edges, the children's drawing and the composite are the
// walled area's (items/closedarea/WallBand.h). The item: its geometry and
// editing (CorridorItem.cpp), its drawing and SVG (CorridorDrawing.cpp).
#pragma once

#include "items/base/BranchedLine.h"
#include "items/closedarea/WallBand.h"
#include "items/corridor/CorridorProperties.h"
#include "items/corridor/CorridorToolSettings.h"

#include <array>
#include <vector>

class CCorridorItem;
using CCorridorParent =
    TChildParentOf<CCorridorItem, CCorridorProperties, ItemType::Corridor, GEOMETRY_OPEN, kRoomChildTypes>;
using CCorridorLine =
    TBranchedLine<CCorridorItem, CCorridorProperties, CCorridorToolSettings, ItemType::Corridor, 1, CCorridorParent>;

class CCorridorItem : public TWalledParent<CCorridorLine> {
    using Base = TWalledParent<CCorridorLine>;
    friend CCorridorLine;

public:
    // The width (Size) of each branch; a corridor of one branch has that
    // branch under the pointer too.
    static constexpr std::array<TWidthField<CCorridorProperties>, 1> kWidthFields{
        {{&CCorridorProperties::GetSize, &CCorridorProperties::SetSize, CCorridorProperties::kSize}}};
    static constexpr bool kLoneBranchHits = true;

    // Empty lists, which grow as children come (a map of many corridors
    // costs what they hold), the default record, the corridor tool's
    // settings with the line pen, one branch of the record's Size; it can
    // block light.
    CCorridorItem();
    CCorridorItem(const CCorridorItem& other);
    CCorridorItem& operator=(const CCorridorItem& other);
    ~CCorridorItem() override;

    // --- Geometry (CorridorItem.cpp).
    // The floor outline and the wall band of the centre path centre (null:
    // the corridor's own) with the branch widths widths (null: the
    // corridor's own; a branch past the list takes the record's Size),
    // scaled by scale about the origin, appended to floor and walls. The
    // floor: every branch stroked at its width (mitred joins, flat ends),
    // united. The band: the floor outline pulled in and pushed out by half
    // the wall Size (mitre limits 5 and 2), filled with the alternate rule.
    void BuildOutlines(const Gdiplus::GraphicsPath* centre, Gdiplus::GraphicsPath* floor,
                       Gdiplus::GraphicsPath* walls, const std::vector<int>* widths, double scale);
    // The outer wall edge (the floor with its walls): what the pointer
    // finds the corridor by and what blocks the light of the land.
    void AppendPathTo(Gdiplus::GraphicsPath* out, bool flag) override;
    // Openings fit on the edge of the floor, where the walls run, into
    // scratch; each open figure of it closes.
    const Gdiplus::GraphicsPath* GetOpeningOutline(Gdiplus::GraphicsPath& scratch, bool& closesOpenFigures) override;
    // The point lies in the wall band (between the two wall edges).
    bool IsPointOnWalls(const Gdiplus::PointF& p) { return this->HitWallBand(m_viewContext, p); }
    // The bounds of the walled corridor built on path: the path stroked at
    // the widest branch plus the wall Size, then at the wall with its
    // outline (turned back by the corridor's angle when unrotated), grown by
    // 1 on every side, united with the shown openings, grown by twice the
    // column size when the columns show and by the outer stroke's spread
    // when it shows; whole units.
    Gdiplus::RectF GetPathBounds(const Gdiplus::GraphicsPath* path, bool unrotated) override;
    // The bounds; at no angle those asked unturned are the same, and are
    // kept as the bounds too: the selection box a read or a change makes
    // measures them once for every later search.
    Gdiplus::RectF GetBounds(bool unrotated) override;
    // The widest branch plus the wall with its outline, and the outer
    // stroke's spread when it shows.
    double GetStrokeWidth() override;
    // Moves the corridor with all its children so that its centre lies at p.
    void MoveCenterTo(const Gdiplus::PointF& p, bool centred) override;
    // A record applied as the walled areas take one (see
    // TWalledParent::ApplyAreaRecord): a corridor record's Size also goes
    // to the branches (TBranchedLine::CarryWidths: the branch being drawn,
    // the current branch, the only one, or with several all of them when
    // the record carries a Size), which with another Size or width measures
    // the corridor afresh; the record of another type leaves the widths
    // alone.
    bool ApplyProperties(const CItemProperties* properties) override;
    // The tolerance of the branch test: the wall with its outline, the wall
    // Size, the branch's width and 5 more.
    double HitWidth(size_t i) const;

    // --- Editing (CorridorItem.cpp).
    // With the transform tool on a selected corridor: its turned box, else
    // the openings. Otherwise: inside the outer wall edge; with the
    // edit-shape tool on a handle of the edited points; or an opening.
    bool HitTest(const Gdiplus::PointF& p, const CViewContext& context) override;
    // Where HitTest can pass: the bounds, which hold the outer wall edge;
    // none under the edit-shape tool (the handles) or with openings (their
    // own tests).
    bool HitReach(const CViewContext& context, Gdiplus::RectF& reach);
    // The bounds once measured; before that a box that holds them, from the
    // points and the widest the walls and branches can reach past them,
    // without the outlines built (a map just read measures the corridors
    // near an edit only).
    Gdiplus::RectF GetOuterBounds() override;
    // The item's own cursor test, else (with the cursor in the bounds) any
    // of its openings'.
    bool HitTestAtCursor(const CViewContext& context) override;
    // In the bounds only: the children from the last collected to the
    // first, then the corridor itself within 5 / zoom of its floor's edge
    // (of its centre line with the bridge tool).
    CItem* HitItem(const Gdiplus::PointF& p, int typeCode, CItem* preferred) override;
    CItem* HitItemPart(const Gdiplus::PointF& p, const Gdiplus::PointF& q, int typeCode, int& part) override;
    // The nearest point of the floor's edge among its figures within the
    // stroke width of p; (-1, -1) when none is near.
    Gdiplus::PointF SnapToEdge(Gdiplus::PointF& p) override;
    // The section of the floor's edge between the points nearest a and b.
    void GetOutlineSection(Gdiplus::GraphicsPath* out, Gdiplus::GraphicsPath* outBase, const Gdiplus::PointF& a,
                           const Gdiplus::PointF& b, Gdiplus::GraphicsPath* extra1,
                           Gdiplus::GraphicsPath* extra2) override;
    // Removes the current branch with its width (the line base's), then
    // every child whose centre no longer lies inside the outer wall edge
    // (each with its layer notice); the pictures are redrawn. Without a
    // current branch, the selected children's parent edit.
    void RemoveCurrentBranch() override;
    // The point edits and both drags of the centre line (the parent's: the
    // corridor's own when it is selected, else its first selected child's),
    // after which every opening fits the walls again; a drag then redraws
    // the composite and answers the area the openings reach as well.
    bool DeletePoint(const Gdiplus::PointF& p, Gdiplus::RectF& dirty, wxString* refusal = nullptr) override;
    bool AddPoint(const Gdiplus::PointF& p) override;
    bool MakeLine(const Gdiplus::PointF& p, Gdiplus::RectF& dirty) override;
    bool MakeCurve(const Gdiplus::PointF& p) override;
    bool CreateBranch(const Gdiplus::PointF& p) override;
    bool JoinBranches(const Gdiplus::PointF& p, wxString* refusal = nullptr) override;
    Gdiplus::RectF DragGrabbedPoint(const Gdiplus::PointF& from, const Gdiplus::PointF& to,
                                    bool dragInProgress) override;
    Gdiplus::RectF DragGrabbedSegment(const Gdiplus::PointF& from, const Gdiplus::PointF& to,
                                      bool dragInProgress) override;

    // --- Drawing (CorridorDrawing.cpp).
    // The floor (colour and texture; not while dragged, shape-edited or
    // drawn) and the wall band with its strokes, outline and columns; with
    // MergeWalls and a render cache the floor alone. Simple (outlined) while
    // drawn, dragged or shape-edited; the black centre line on top while
    // shape-edited.
    void Draw(Gdiplus::Graphics* graphics, bool preview, bool toCache, double zoom) override;
    // One stroked path per branch in the floor colour at its width.
    void WriteSvg(CSVGWriter& svg, double scale) override;

    // --- Archive and committing (CorridorItem.cpp).
    // The item element: the base record, the widths ("SW"), the centre line
    // and the base path, the record, the eleven child lists in the stored
    // order, a snapshot's wall edges, the light sources (read from format
    // 0.22 on). A read fits the widths to the figures (surplus dropped, a
    // short list padded with the record's Size); the openings of a file are
    // fitted to the floor's edge again. A file before format 0.27
    // holds the layout of the child template (paths, position, the record's
    // base, the lists in the class order) and is read so.
    void Serialize(CMapArchive& archive, int major, int minor, bool snapshot) override;
    // Committing the drawing: the libraries given, both cache cells and a
    // new id, the width of a branch started but never drawn dropped, the
    // selection box, the render cache with the composite.
    void CompleteCreation(const CCreationContext& context) override;
    // Takes a copy of another corridor in: its branches join the first
    // branch of this one that its first point (else its last) lies on, within
    // half of the Size, 5, the wall Size and the wall with its outline; its
    // widths go in beside that branch's. Without a join the corridor keeps
    // its branches. Size becomes valid; the pictures are redrawn.
    void JoinCorridor(const CCorridorItem& other);
    // The landmass's Merge of a new corridor: JoinCorridor.
    void TakeGeometryFrom(CItem& incoming) override;
    // Empty again for the next drawing (see TBranchedLine::Reset), the wall
    // edges with it.
    void Reset();
    // The child lists of a file before format 0.27, in the order the
    // corridor kept them then (read through the child template's layout).
    void SerializeChildLists(CMapArchive& archive, int major, int minor, bool snapshot);

protected:
    // The band along the floor outline, as wide as the wall with its
    // outline less one; a floor outline after the first that no other holds
    // is a floor of its own (its walls not swapped).
    void BuildWallPathInto(int index, Gdiplus::GraphicsPath& out) override;
    // With the columns shown, their shapes (map units): in the composite
    // they stop the lights too.
    void AppendCompositeBlockers(Gdiplus::GraphicsPath& walls) override;
    // A label's box grows by 4 x zoom + 1 (the corridor's context zoom)
    // where a record applied to it is measured.
    double LabelPropertyMargin() override;

private:
    // Where the columns stand, branch by branch: a ring of points (each with
    // its direction) at the anchors of the base figure on both sides of the
    // centre line (see Draw), from centre and base scaled by zoom; inner is
    // the floor side of the walls in the same units.
    void BuildColumnPositions(const Gdiplus::GraphicsPath* centre, const Gdiplus::GraphicsPath* base,
                              const Gdiplus::GraphicsPath& inner, const std::vector<int>& widths, double zoom,
                              std::vector<std::vector<Gdiplus::PointF>>& columns, AngleLists& angles);
    // The record's width of branch i: its entry, the record's Size past the
    // end of the list.
    int BranchWidth(size_t i) const;
    // The widest branch (0 without branches).
    int WidestBranch() const;
    // Every opening takes copies of the wall and the strokes and fits the
    // walls again (wall_band::RefitOpenings).
    void RefitOpenings();
    // A drag's area after the openings fitted the moved walls: the dirty
    // area with the openings' reach, the composite redrawn when there are
    // openings.
    Gdiplus::RectF FinishPointDrag(const Gdiplus::RectF& dirty);
};
