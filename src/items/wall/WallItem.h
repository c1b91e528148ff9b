// A wall: a free-standing dungeon wall of one or more open branches, each
// branch one figure of the path with a width of its own, drawn as one inked
// band; its children are the openings (doors and windows) set into it. The
// branches, their width list, the kept outline, the branch under a point,
// the drawn points, the archive and the record's widths are the line
// base's (see items/base/BranchedLine.h); the openings' list is the child
// parent's.
// The item: its openings, joins and the commit of a drawing (WallItem.cpp),
// its drawing, band outline, bounds and SVG form (WallDrawing.cpp), its hit
// tests and edits (WallEditing.cpp), its record in the archive and its
// properties (WallStorage.cpp).
#pragma once

#include "items/base/BranchedLine.h"
#include "items/opening/DoorWinItem.h"
#include "items/wall/WallProperties.h"
#include "items/wall/WallToolSettings.h"

#include <memory>
#include <vector>

class CWallItem;
using CWallParent = TChildParentOf<CWallItem, CWallProperties, ItemType::Wall, GEOMETRY_OPEN, kWallChildTypes>;

class CWallItem : public TBranchedLine<CWallItem, CWallProperties, CWallToolSettings, ItemType::Wall, 1, CWallParent> {
    using Base = TBranchedLine<CWallItem, CWallProperties, CWallToolSettings, ItemType::Wall, 1, CWallParent>;
    friend Base;

public:
    // The width (Size) of each branch; the outline is kept and an undo
    // snapshot gives it back; a wall of one branch has that branch under
    // the pointer too. Older writers left the wall's element open.
    static constexpr std::array<TWidthField<CWallProperties>, 1> kWidthFields{
        {{&CWallProperties::GetSize, &CWallProperties::SetSize, CWallBandProp::kSize, &CWallProperties::CarriesBandValue}}};
    static constexpr bool kKeepsOutlines = true;
    static constexpr bool kRereadsKeptOutlines = true;
    static constexpr bool kLoneBranchHits = true;
    static constexpr bool kReadsOpenElement = true;
    // The format from which a wall stores its branch widths before its
    // paths and no position; older files hold the shared child layout.
    static constexpr int kWidthsSince = 27;

    // The default record and tool settings, one branch of the record's
    // Size, no openings (nor room held for them), no cache cells.
    CWallItem();
    // Everything but the merged opening record: independent paths, kept
    // outlines and openings.
    CWallItem(const CWallItem& other);
    CWallItem& operator=(const CWallItem& other);
    ~CWallItem() override;

    // --- Openings and joins (WallItem.cpp).
    // The openings in z-order.
    std::vector<CItem*>& Openings() { return *GetChildrenOfType(static_cast<int>(ItemType::DoorWindow)); }
    // A copy of opening set into the wall, the light sources around it
    // redrawn when it blocks light; dirty receives the changed area.
    CItem* AddDoorWinChild(const CDoorWinItem& opening, const CViewContext& context, Gdiplus::RectF* dirty) override;
    // An opening takes the wall's record, its stroke on both sides, and
    // the width of the branch it lies on (each figure of a wall is one
    // branch), not of a wider branch reaching over it where they meet.
    bool GiveOpeningLook(int figure, CWallBandProp& walls, CShadowProp& innerStroke,
                         CShadowProp& outerStroke) override;
    // Openings fit on the wall's path.
    const Gdiplus::GraphicsPath* GetOpeningOutline(Gdiplus::GraphicsPath& /*scratch*/,
                                                   bool& /*closesOpenFigures*/) override
    {
        return GetPath();
    }
    // The wall sets up the openings read into it once its line is read.
    bool HostsOpeningsWhenRead() const override { return false; }
    // A copied wall's openings link to it and take its style, as those of
    // a file do.
    void SettleCopiedChildren() override { RefitOpenings(); }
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

    // --- Hit tests and edits (WallEditing.cpp).
    // Selected under the transform or edit-shape tool: the base's test;
    // otherwise, within the bounds, the centre line within the record's
    // Size and 5 screen units. An opening under the cursor hits too.
    bool HitTestAtCursor(const CViewContext& context) override;
    // A click on one of the openings selects it; else the wall and the
    // branch under the click (none for a wall of one branch).
    void SetSelected(bool select, const Gdiplus::PointF& p, const CViewContext& context) override;
    void MoveCenterTo(const Gdiplus::PointF& p, bool centred) override;
    // The wall itself, or its selected openings, which slide along it (the
    // wall's picture redrawn for their gaps).
    Gdiplus::RectF DragSelected(const Gdiplus::PointF& from, const Gdiplus::PointF& to, bool keepRatio,
                                bool dragInProgress, bool quick, bool withChildren, CItem* owner) override;
    // The line base's removal; the openings that no longer lie on the band
    // then go.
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
    // The line base's record ("Wall": the base record, the widths ("SW"),
    // the path and base path, "WallProp", the counted openings; undo
    // snapshots add the kept outline). Files before kWidthsSince hold the
    // shared child layout.
    void Serialize(CMapArchive& archive, int major, int minor, bool snapshot) override;
    // The wall's record, or that of its selected openings.
    CItemProperties* GetSelectionProperties(std::vector<int>& ids) override;
    // A wall record, or the wall record a corridor or closed area carries
    // (see TBranchedLine::CarryWidths for the widths); the openings take
    // the wall's style again.
    bool ApplyProperties(const CItemProperties* properties) override;

private:
    // --- What the line base asks of the wall.
    // Branch i widened by its width, miter joins, flat ends.
    bool BuildBranchOutline(size_t i, Gdiplus::GraphicsPath& figure, const Gdiplus::GraphicsPath* baseFigure);
    // The columns added to the widened branches (when they show), united.
    void OutlinesBuilt(Gdiplus::GraphicsPath& outline);
    // Widths and the record's Size read are kept within range.
    void WidthListsRead();
    // The openings read link to the wall: those of a file also take its
    // style and sit on it, those of an undo snapshot keep the shape they
    // were stored with.
    void LineRead(bool snapshot);

    // The bounds GetBounds keeps: the wall outline with its openings, grown
    // by the outline and the stroke, on whole units widened by 2.
    Gdiplus::RectF MeasureBounds(bool unrotated);
    // Every opening takes the wall's style again and sits on its path.
    void RefitOpenings();
    // After a point or branch edit: the widths and the openings fitted to
    // the new path when the edit was done (one refused left the wall, and
    // its openings, as they were). Returns done.
    bool FitAfter(bool done);
    // The stored layout of files before kWidthsSince.
    void SerializeOlder(CMapArchive& archive, int major, int minor, bool snapshot);

    // The merged record of the selected openings (GetSelectionProperties).
    std::unique_ptr<CItemProperties> m_mergedOpenings;
};
