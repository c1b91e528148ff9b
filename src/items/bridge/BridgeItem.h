// A bridge: a wooden deck along open branches, each branch one figure of the
// centre line with a width of its own. The branches, their width list (one
// entry per figure, never empty), the kept hit outline (each branch stroked
// at its own width with mitred joins and flat ends; it moves with the
// bridge) and the branch operations are the line base's (see
// items/base/BranchedLine.h).
//
// Drawn (BridgeDrawing.cpp): per branch the deck with planks laid across it,
// the joints between straight pieces patched, the deck texture in strips
// between the planks and a shade darkening both ends; then the railings
// along the outline of the whole deck, broken where a branch ends, and the
// posts on them. The item: its geometry and editing (BridgeItem.cpp), its
// drawing and SVG (BridgeDrawing.cpp).
#pragma once

#include "items/base/BranchedLine.h"
#include "items/bridge/BridgeProperties.h"
#include "items/bridge/BridgeToolSettings.h"

#include <array>
#include <tuple>
#include <vector>

class CBridgeItem : public TBranchedLine<CBridgeItem, CBridgeProperties, CBridgeToolSettings, ItemType::Bridge, 1> {
    using Base = TBranchedLine<CBridgeItem, CBridgeProperties, CBridgeToolSettings, ItemType::Bridge, 1>;
    friend Base;

public:
    // The width (Size) of each branch; the hit outline is kept.
    static constexpr std::array<TWidthField<CBridgeProperties>, 1> kWidthFields{
        {{&CBridgeProperties::GetSize, &CBridgeProperties::SetSize, CBridgeProperties::kSize}}};
    static constexpr bool kKeepsOutlines = true;
    // The joints of the deck are mitred at most this many half widths out
    // from the centre line (the mitre of a 60 degree turn); a sharper turn
    // is cut off there.
    static constexpr double kMitreLimit = 2.0;

    // One branch of the record's Size, the bridge tool's default settings,
    // empty paths; the selection box offers its corners only.
    CBridgeItem();
    CBridgeItem(const CBridgeItem& other);
    CBridgeItem& operator=(const CBridgeItem& other);
    ~CBridgeItem() override;

    // --- Geometry and editing (BridgeItem.cpp).
    // A bridge is never picked by these tests.
    CItem* HitItem(const Gdiplus::PointF&, int, CItem*) override { return nullptr; }
    CItem* HitItemPart(const Gdiplus::PointF&, const Gdiplus::PointF&, int, int&) override { return nullptr; }
    // A click of the tool (see TBranchedLine::AddDrawingPoint); with the
    // line pen, a click that turns back by less than 60 degrees at the last
    // point adds nothing to either path.
    void AddDrawingPoint(const Gdiplus::PointF& p) override;
    // With the transform tool on a selected bridge: its turned box; with the
    // edit-shape tool: its centre line or a handle of the edited points;
    // otherwise inside the bounds and inside the deck (each branch at its
    // own width).
    bool HitTestAtCursor(const CViewContext& context) override;
    // The centre lines stroked at the widest branch (plus both railings when
    // they show) with mitred joins and flat ends, unturned when asked, grown
    // by the posts' diagonal when they show; the left and top edges rounded
    // down and the right and bottom ones up.
    Gdiplus::RectF GetBounds(bool unrotated) override;
    // The bounds once measured; before that a box that holds them, from the
    // points grown by what the stroke's mitres and the posts can reach,
    // without the outline built (a map just read measures the bridges near
    // an edit only).
    Gdiplus::RectF GetOuterBounds() override;
    // The widest branch plus the railing width, shown or not.
    double GetStrokeWidth() override;
    // Takes a copy of another bridge in: it runs on from the branch its
    // first point (else its last) lies on as a branch of its own, with its
    // widths; Size becomes valid and the bridge is measured and drawn
    // afresh.
    void JoinBridge(CBridgeItem& other);
    // The landmass's Merge of a new bridge: JoinBridge; any other line the
    // base's join.
    void TakeGeometryFrom(CItem& incoming) override;
    // Files from format 0.27 on hold the line base's element; older ones the
    // item element the bridge had then (its paths, its position and the
    // record's base part), every branch at the record's Size.
    void Serialize(CMapArchive& archive, int major, int minor, bool snapshot) override;

    // --- Drawing (BridgeDrawing.cpp).
    // The deck, planks, joints, textures, shade, railings and posts; plain
    // (no textures, no posts) while drawn, dragged or shape-edited, with the
    // centre line on top while shape-edited.
    void Draw(Gdiplus::Graphics* graphics, bool quick, bool intoCache, double zoom) override;
    // One group holding the deck as one stroked centre line per branch, at
    // its own width in the deck colour.
    void WriteSvg(CSVGWriter& svg, double scale) override;

    // The turn at b from a to c taken into (-pi, pi]: pi straight on, 0
    // straight back.
    static double TurnAngle(const Gdiplus::PointF& a, const Gdiplus::PointF& b, const Gdiplus::PointF& c);
    // The turn at b from a to c is sharper than 60 degrees.
    static bool IsSharpTurn(const Gdiplus::PointF& a, const Gdiplus::PointF& b, const Gdiplus::PointF& c);

    // The joins and ends of the deck's outlines: mitred (cut off at
    // kMitreLimit) with flat ends.
    static void ShapeDeckPen(Gdiplus::Pen& pen);

private:
    // --- What the line base asks of the bridge.
    // Branch i at its own width with mitred joins and flat ends.
    bool BuildBranchOutline(size_t i, Gdiplus::GraphicsPath& figure, const Gdiplus::GraphicsPath* baseFigure);
    std::tuple<bool, int, bool, int> BoundsKey() const;
    // The pen width of the bounds: the widest branch, and both railings when
    // they show.
    double BoundsPenWidth() const;

    // The line pen's next point p turns back too sharply at the end of the
    // centre line (two points or more, no freehand stroke, no branch just
    // started).
    bool RefusesLinePoint(const Gdiplus::PointF& p);
    // The bridge being drawn added to lines (map units): the pending piece
    // towards the pointer unless the line pen refuses it.
    void AddPreview(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath& lines, double zoom);
};
