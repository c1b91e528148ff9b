// A wall: a free-standing dungeon wall of one or more open branches, each
// branch one figure of the path with a width of its own, drawn as one inked
// band; its children are the openings (doors and windows) set into it.
// The item: its widths, openings and kept outlines (WallItem.cpp), its
// drawing, bounds and SVG form (WallDrawing.cpp), its drawn points, hit
// tests and edits (WallEditing.cpp), its record in the archive and its
// properties (WallStorage.cpp).
#pragma once

#include "items/base/ChildItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/wall/WallProperties.h"
#include "items/wall/WallToolSettings.h"

#include <array>
#include <memory>
#include <vector>

class CWallItem : public TChildParentOf<CWallItem, CWallProperties, ItemType::Wall, GEOMETRY_OPEN, kWallChildTypes> {
    using Base = TChildParentOf<CWallItem, CWallProperties, ItemType::Wall, GEOMETRY_OPEN, kWallChildTypes>;

public:
    // The width a branch is drawn with, read from a file or applied: within
    // this range (no overflow in the offsets of the band).
    static constexpr int kMinWidth = 1;
    static constexpr int kMaxWidth = 10000;
    // The format from which a wall stores its branch widths before its
    // paths and no position; older files hold the shared child layout.
    static constexpr int kWidthsSince = 27;
    // The kept outlines of the band: the hit area and bounds use cache 1.
    static constexpr int kOutlineCacheCount = 3;

    // The default record and tool settings, one branch of the record's
    // Size, no openings (nor room held for them), no cache cells.
    CWallItem();
    // Everything but the merged opening record: independent paths, kept
    // outlines and openings.
    CWallItem(const CWallItem& other);
    CWallItem& operator=(const CWallItem& other);

    // --- Widths and openings (WallItem.cpp).
    // A new branch: the record's Size joins the widths, and the path and the
    // base path start a new figure.
    void StartFigure() override;
    std::vector<int> GetBranchSizes() override { return m_widths; }
    void SetBranchSizes(const std::vector<int>& sizes) override;
    // The width of the first branch (the item preview's sample wall).
    void SetFirstBranchWidth(int width);
    // The width branch i is drawn with: its entry (the record's Size past
    // the end), within kMinWidth to kMaxWidth.
    int WidthAt(size_t i) const;
    // The openings in z-order.
    std::vector<CItem*>& Openings() { return *GetChildrenOfType(static_cast<int>(ItemType::DoorWindow)); }
    // A copy of opening set into the wall, the light sources around it
    // redrawn when it blocks light; dirty receives the changed area.
    CItem* AddDoorWinChild(const CDoorWinItem& opening, const CViewContext& context, Gdiplus::RectF* dirty) override;
    // Copies of the selected openings, ungrouped (Cut and Copy).
    void CloneSelectedChildren(std::vector<CItem*>& out) override;
    // What the hosts that draw walls cut from their own bands: the united
    // gaps of the openings, their united leaves and their leaf cuts.
    void CollectOpeningGaps(Gdiplus::GraphicsPath* dst);
    void CollectOpeningLeaves(Gdiplus::GraphicsPath* dst);
    void CollectOpeningLeafCuts(Gdiplus::GraphicsPath* dst);
    // Joins other into this wall at their meeting ends (its path, base path
    // and widths taken over); the picture is redrawn and the Size bit of
    // the record set.
    void JoinWall(CWallItem& other);
    // A parent's join of a new wall: JoinWall.
    void TakeGeometryFrom(CItem& incoming) override;

    // --- Committing a drawing.
    // The texture library, the two cache cells (the render cache first) with
    // a new id, the shape-pen outline, the widths fitted to the figures, the
    // box and the picture.
    void CompleteCreation(const CCreationContext& context) override;
    // A dragged rectangle, ellipse or polygon: the path a closed figure all
    // round the shape, the base path its open outline.
    void RebuildShapeFromCorners() override;
    // Empty again for the next drawing: one branch of the record's Size, no
    // kept outlines, no current branch, no parent.
    void Reset();

    // --- Drawing (WallDrawing.cpp).
    // The band of every branch (cut where openings cut it) and the columns;
    // while drawn, the segment to the pointer; only the band's outline while
    // drawn simplified, after a point drag and while shape-edited (with the
    // black centre line then).
    void Draw(Gdiplus::Graphics* graphics, bool simplified, bool intoCache, double zoom) override;
    // The render cache, then the composite: the cache with the openings over
    // it, at the wall's bounds.
    void RebuildComposite(bool flag, const wxString& status, bool riversTouched = false,
                          const Gdiplus::RectF& area = Gdiplus::RectF(0, 0, 0, 0)) override;
    // The area the band covers (each branch widened by its width, with its
    // columns, united), from kept outline cache 1; rebuilt only after a
    // change.
    void AppendPathTo(Gdiplus::GraphicsPath* out, bool flag) override;
    // The same from a chosen kept outline (0 to 2).
    void AppendOutlineTo(Gdiplus::GraphicsPath* out, int cacheIndex);
    // The band with its outline, the shown openings and a shown stroke, on
    // whole units two units out.
    Gdiplus::RectF GetBounds(bool unrotated) override;
    Gdiplus::RectF GetTotalBounds() override { return GetBounds(false); }
    // The widest branch and the outline's size.
    double GetStrokeWidth() override;
    // One stroked path per branch in the fill's colour at the branch width.
    void WriteSvg(CSVGWriter& svg, double scale) override;
    // The openings, when the layer mask holds theirs.
    bool WriteChildrenSvg(CSVGWriter& svg, LayerMask layerMask, bool childrenOfUnselectedParents, bool selectedOnly,
                          double scale) override;
    bool DrawChildren(Gdiplus::Graphics* graphics, LayerMask layerMask, bool childrenOfUnselectedParents,
                      bool selectedOnly, double zoom) override;

    // --- Drawn points, hit tests and edits (WallEditing.cpp).
    void AddDrawingPoint(const Gdiplus::PointF& p) override;
    // The first branch whose centre line lies within its width + 5 of p.
    int HitSubpath(const Gdiplus::PointF& p) override;
    bool HitTestAtCursor(const CViewContext& context) override;
    // A click on one of the openings selects it; else the wall and the
    // branch under the click.
    void SetSelected(bool select, const Gdiplus::PointF& p, const CViewContext& context) override;
    void MoveCenterTo(const Gdiplus::PointF& p, bool centred) override;
    // The wall itself, or its selected openings, which slide along it (the
    // wall's picture redrawn for their gaps).
    Gdiplus::RectF DragSelected(const Gdiplus::PointF& from, const Gdiplus::PointF& to, bool keepRatio,
                                bool dragInProgress, bool quick, bool withChildren, CItem* owner) override;
    // The base transform; a move moves clean kept outlines along, to be
    // built afresh before an undo snapshot holds them.
    Gdiplus::RectF Transform(const Gdiplus::Matrix& m, bool refresh) override;
    // The current branch goes with its width and the openings off the
    // remaining band.
    void RemoveCurrentBranch() override;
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

    // --- Storage and properties (WallStorage.cpp).
    // "Wall": the base record, the widths ("SW"), the path and base path,
    // "WallProp", the counted openings; undo snapshots add the kept
    // outlines. Files before kWidthsSince hold the shared child layout.
    void Serialize(CMapArchive& archive, int major, int minor, bool snapshot) override;
    // The record, its Size and uniform flag after the uniform-size rule.
    CItemProperties* GetProperties() override;
    CWallProperties CopyProperties() const;
    // The wall's record, or that of its selected openings.
    CItemProperties* GetSelectionProperties(std::vector<int>& ids) override;
    // A wall record, or the wall record a corridor or closed area carries.
    bool ApplyProperties(const CItemProperties* properties) override;

private:
    // The bounds GetBounds keeps: the wall outline with its openings, grown
    // by the outline and the stroke, on whole units widened by 2.
    Gdiplus::RectF MeasureBounds(bool unrotated);
    // The widths fitted to the figures: trimmed, or padded with Size.
    void FitWidths();
    // The cached bounds and kept outlines go stale; the box is refitted.
    void RefitBox();
    // Every opening takes the wall's style again and sits on its path.
    void RefitOpenings();
    // After a point or branch edit: the widths and the openings fitted to
    // the new path when the edit was done (one refused left the wall, and
    // its openings, as they were). Returns done.
    bool FitAfter(bool done);
    // The uniform-size rule on record; copy says the record is a copy.
    void PrepareRecord(CWallProperties& record, bool copy) const;
    // The stored layout of files before kWidthsSince.
    void SerializeOlder(CMapArchive& archive, int major, int minor, bool snapshot);
    // Links the openings read from a file to the wall and fits them on it.
    void LinkOpenings();
    // Links the openings of an undo snapshot to the wall, keeping the shape
    // they were stored with.
    void LinkOpeningsOnly();
    void CopyWallFields(const CWallItem& other);

    std::vector<int> m_widths;
    std::array<std::unique_ptr<Gdiplus::GraphicsPath>, kOutlineCacheCount> m_outlineCaches;
    // The kept outlines were moved along with the wall rather than built:
    // fit to draw, but a build of the moved paths may differ in the last
    // bits of their points.
    bool m_outlineCarried = false;
    CDoorWinProperties m_mergedOpeningProperties;
};
