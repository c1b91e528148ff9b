// A staircase of one of three kinds: a segment staircase, a flight of steps
// along a drawn centre line of lines and curves that turns at its corners,
// or a spiral or platform staircase whose steps run along an elliptical arc
// placed by a series of clicks (centre and size, start angle, end angle).
//
// The item path holds the centre line of a segment staircase and the whole
// outer ellipse of an arc staircase. The arc itself is kept as its centre
// (GetCentre), its radius point (GetRadiusPoint, never above the centre), and
// a start and swept angle in radians, 0 along +x and growing clockwise on
// the screen. The outer ellipse has the half height of the radius point's
// drop below the centre and the half width of that over the ratio (height
// over width), held within the radius point's reach sideways.
//
// Drawing (StairsDrawing.cpp for segment staircases, StairsArcDrawing.cpp
// for spiral and platform ones) and the SVG form (StairsSvg.cpp) follow the
// kind. While the stairs tool places a spiral or platform staircase, its
// drawing follows the pointer (see DrawSpiral).
#pragma once

#include "items/base/ChildItem.h"
#include "items/stairs/StairsProperties.h"
#include "items/stairs/StairsToolSettings.h"

#include <memory>

class CStairsItem : public TChildItem<CItem, CStairsItem, CStairsProperties, ItemType::Stairs, GEOMETRY_OPEN> {
    using Base = TChildItem<CItem, CStairsItem, CStairsProperties, ItemType::Stairs, GEOMETRY_OPEN>;

public:
    // Taken by the parent's AddStairsChild.
    CItem* AddAsChildOf(CParentItem& parent, const CViewContext& context, Gdiplus::RectF* dirty, int /*rootIndex*/,
                        int /*parentIndex*/) const override
    {
        return parent.AddStairsChild(*this, context, dirty);
    }
    // The placement steps of spiral and platform stairs.
    static constexpr int kNothingPlaced = 0;
    static constexpr int kCentreSet = 1;
    static constexpr int kSizeSet = 2;
    static constexpr int kStartAngleSet = 3;
    static constexpr int kComplete = 4;
    // The share of the stair width the selection keeps on either side.
    static constexpr float kMarginFactor = CStairsProperties::kMarginFactor;

    // The default record and tool settings; the box offers its corner
    // handles only.
    CStairsItem();
    CStairsItem(const CStairsItem& other);
    CStairsItem& operator=(const CStairsItem& other);
    ~CStairsItem() override;

    // --- Creation.
    // Committing the drawing: the libraries given, the cache cell, a new id;
    // spiral and platform stairs take the whole outer ellipse of their arc
    // as their path.
    void CompleteCreation(const CCreationContext& context) override;
    // The tool's record, then its kind becomes the item's.
    void ApplyToolSettings(const CToolSettings& settings) override;
    // A segment staircase takes the point as the next corner of its centre
    // line, refusing a turn sharper than 60 degrees with the Line pen;
    // spiral and platform stairs take one placement step: the centre, the
    // size (at least the stair width plus one from the centre each way,
    // never above it), the start angle, then the swept angle (0 to 2 pi); a
    // complete placement takes nothing more.
    void AddDrawingPoint(const Gdiplus::PointF& p) override;
    // Empty for the next drawing (TChildItem::Reset), the placement back at
    // its start; the kind and the record stay.
    void Reset();

    // --- Geometry and hit tests.
    // Segment: the band stroked Size wide (plus the outline, or the rails
    // when shown) along the centre line; arcs: the flattened outer ellipse
    // grown by the outline. Whole units: the corner cut toward zero, the
    // size rounded up.
    Gdiplus::RectF GetBounds(bool unrotated) override;
    // The width with the selection's margin on both sides.
    double GetStrokeWidth() override;
    // Appends the staircase's area to out: the band along the centre line,
    // the ring of an arc, or a platform's landing; out's own figures stay.
    void AppendPathTo(Gdiplus::GraphicsPath* out, bool flag) override;
    bool HitTestAtCursor(const CViewContext& context) override;
    bool HitTest(const Gdiplus::PointF& p, const CViewContext& context) override;
    // The figure of the centre line within the width + 5 of p; -1 for a
    // centre line of one figure.
    int HitSubpath(const Gdiplus::PointF& p) override;
    CItem* HitItem(const Gdiplus::PointF&, int, CItem*) override { return nullptr; }
    CItem* HitItemPart(const Gdiplus::PointF&, const Gdiplus::PointF&, int, int&) override { return nullptr; }
    void SetSelected(bool select, const Gdiplus::PointF& p, const CViewContext& context) override;

    // --- Edits.
    void MoveCenterTo(const Gdiplus::PointF& p, bool centred) override;
    // Always keeping the proportions.
    Gdiplus::RectF ResizeByHandle(const Gdiplus::PointF& from, const Gdiplus::PointF& to, bool keepRatio,
                                  bool dragInProgress, bool passOn) override;
    // Segment: the base's. Arcs: a move carries the whole arc, a mirror
    // turns its angles, a scale about the origin scales the radius point and
    // lays the whole outer ellipse (of ratio 1) as the path, anything else
    // moves the centre and turns the start angle, the radii kept.
    Gdiplus::RectF Transform(const Gdiplus::Matrix& m, bool refresh) override;
    // Arcs: the two handles at the ends of the arc turn its start or its
    // end; a segment staircase edits its points as every open item does.
    Gdiplus::RectF DragGrabbedPoint(const Gdiplus::PointF& from, const Gdiplus::PointF& to,
                                    bool dragInProgress) override;
    void FindEditPoint(int pathKind, const Gdiplus::PointF& p) override;
    bool HitBasePathPoint(const Gdiplus::PointF& p) override;
    Gdiplus::RectF DrawEditPoints(Gdiplus::Graphics* graphics, int which, double zoom) override;
    void DrawSelection(Gdiplus::Graphics* graphics, int which, double zoom) override;
    // Arcs have no points to delete or add.
    bool DeletePoint(const Gdiplus::PointF& p, Gdiplus::RectF& dirty, wxString* refusal = nullptr) override;
    bool AddPoint(const Gdiplus::PointF& p) override;
    // A stairs record: false when it equals the item's or the properties
    // are locked; a rename is taken without a redraw; a change of width
    // refits the box.
    bool ApplyProperties(const CItemProperties* properties) override;

    // --- Archive, drawing and SVG.
    // "Stairs": the base record, the centre line and the base path, the
    // record, the kind, the centre, the radius point and the two angles. A
    // file older than format 0.27 is read in the shared child layout (see
    // TChildItem::Serialize) and the rest keeps what the item had.
    void Serialize(CMapArchive& archive, int major, int minor, bool snapshot) override;
    void Draw(Gdiplus::Graphics* graphics, bool inProgress, bool intoCache, double zoom) override;
    void WriteSvg(CSVGWriter& svg, double scale) override;
    void DrawSegment(Gdiplus::Graphics* graphics, bool inProgress, bool intoCache, double zoom);
    // A spiral staircase: the band between the outer and the inner arc cut
    // by tread lines (none at the start of the flight), each tread textured
    // and shading the one before it, darkened at the start of the flight,
    // with rails along both arcs and an arrow over 10 to 40 % of the
    // flight; InvertDirection runs the flight the other way. In the view's
    // pass for the item being drawn (being drawn, no cache, not into the
    // cache) it first follows the pointer: the radius point while the size
    // is chosen, then the start angle, then the swept angle, with a red
    // guide line from the centre towards the pointer while an angle is
    // chosen, and keeps that preview's area as its extra extent.
    void DrawSpiral(Gdiplus::Graphics* graphics, bool beingDrawn, bool intoCache, double zoom);
    // A platform staircase: Size / TreadWidth steps as rings from the outer
    // arc inwards around the landing (filled and outlined with Landing),
    // each ring's middle textured, each step edge shading the step below it
    // (above it with InvertDirection), shaded darker towards the rim
    // (towards the landing inverted), its two ends closed by railings or
    // lines short of a whole turn. It follows the pointer as DrawSpiral does.
    void DrawPlatform(Gdiplus::Graphics* graphics, bool beingDrawn, bool intoCache, double zoom);
    // The area of the placement preview (map units); empty once placed.
    Gdiplus::RectF GetExtraExtent() override;
    void WriteSegmentSvg(CSVGWriter& svg, double scale);
    void WriteArcSvg(CSVGWriter& svg, double scale);

    // --- Access.
    int GetPlacementState() const { return m_placementState; }
    int GetKind() const { return m_kind; }
    // The panel's kind for staircases of several kinds: what they have in
    // common.
    static constexpr int kMixedKinds = 3;
    int CombinePanelChoice(int soFar) const override { return soFar < 0 || soFar == m_kind ? m_kind : kMixedKinds; }
    void SetKind(int kind) { m_kind = kind; }
    Gdiplus::PointF GetCentre() const { return m_centre; }
    Gdiplus::PointF GetRadiusPoint() const { return m_radiusPoint; }
    double GetStartAngle() const { return m_startAngle; }
    double GetSweepAngle() const { return m_sweepAngle; }
    // The ratio of the outer ellipse, height over width.
    double GetRatio() const { return m_ratio; }
    // The arc of the theme preview: centre, radius point and angles.
    void SetArc(const Gdiplus::PointF& centre, const Gdiplus::PointF& radiusPoint, double start, double sweep);
    // The direction of q seen from the centre, in the screen's clockwise
    // sense, in [-3 pi / 2, pi / 2); 0 for q on the centre.
    double DirectionTo(const Gdiplus::PointF& q) const;
    // The ends of the inner arc at half the clamped inset, times scale:
    // where the arc's two handles lie. False, with first and last as they
    // were, when that arc has fewer than two points.
    bool GetArcEndPoints(Gdiplus::PointF& first, Gdiplus::PointF& last, double scale);
    // The arc from the start angle over sweep of the ellipse about the
    // centre whose radius point is p (the outer one for p = the radius
    // point), appended to path; its full width and height.
    void AddArc(Gdiplus::GraphicsPath* path, const Gdiplus::PointF& p, double sweep, double ratio, double& width,
                double& height) const;
    // The inner arc inset by (ix, iy) from the outer one of full size
    // (width, height).
    void AddInnerArc(Gdiplus::GraphicsPath* path, double width, double height, double ix, double iy,
                     double sweep) const;
    // The insets of the arc's far edge: the stair width, held within the
    // outer half-axes less one.
    void ClampedInsets(double width, double height, double& sW, double& sH) const;
    // The two rims of the band a spiral's steps are drawn in: the outer arc
    // and the inner one at the clamped insets (sW, sH), over the item's
    // angles.
    void AddBandArcs(Gdiplus::GraphicsPath& outer, Gdiplus::GraphicsPath& inner, double& sW, double& sH) const;
    // The radius point a press at p sets once the centre is placed: below
    // the centre, at least the stair width plus one from it each way.
    Gdiplus::PointF RadiusPointFor(const Gdiplus::PointF& p) const;
    // The swept angle from the start angle to the direction of p, 0 to 2 pi.
    double SweepTo(const Gdiplus::PointF& p) const;
    // The value the placement step under way takes from the point p: the
    // radius point, the start angle or the swept angle; false at any other
    // step.
    bool TakePlacementValue(const Gdiplus::PointF& p);

private:
    bool IsArc() const { return m_kind != CStairsToolSettings::kSegment; }
    // The ratio of the tool settings, height over width (1 without them).
    double ToolRatio() const;
    // The outer ellipse of the arc over a whole turn becomes the path.
    void LayOuterEllipse(double ratio);
    // The area of AppendPathTo, built in shape.
    void BuildShape(Gdiplus::GraphicsPath& shape);
    Gdiplus::RectF ComputeBounds(bool unrotated);
    // --- Spiral and platform drawing (StairsArcDrawing.cpp).
    // Only the lines: while dragged, edited, or drawn.
    bool DrawsArcLinesOnly(bool beingDrawn) const;
    // What a spiral or platform pass knows before it draws: the mode, and
    // the centre and the bounds on the device (StairsArcDrawing.cpp).
    struct ArcPass;
    // Follows the pointer in the view's pass for the item being drawn, then
    // builds the outer arc (its angles flipped with flip) and shows the
    // preview; false (with the point marker drawn) while there is no radius
    // point yet.
    bool BeginArcPass(Gdiplus::Graphics* graphics, bool beingDrawn, bool intoCache, double zoom, bool flip,
                      ArcPass& pass);
    // The centre and the bounds of the pass on the device under toDevice.
    void PlaceArcPass(const Gdiplus::Matrix& toDevice, double zoom, ArcPass& pass);
    // The arc of the ellipse about the centre whose radius point is
    // dragPoint, from start over sweep; its full width and height.
    void AddArcPiece(Gdiplus::GraphicsPath* path, const Gdiplus::PointF& dragPoint, double start, double sweep,
                     double& width, double& height) const;
    // The same as a path of its own taken to the device by toDevice.
    std::unique_ptr<Gdiplus::GraphicsPath> ArcPiece(const Gdiplus::PointF& dragPoint, double start, double sweep,
                                                    const Gdiplus::Matrix& toDevice) const;
    // Map units to the device: less the bounds' corner into the cache, then
    // times zoom.
    Gdiplus::Matrix* NewDeviceMatrix(bool intoCache, double zoom);
    // The guide line and the preview's extent, from the unscaled outer arc
    // of full size (width, height).
    void ShowPreview(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath& outer, double width, double height,
                     double zoom);

    int m_kind = CStairsToolSettings::kSegment;
    int m_placementState = kNothingPlaced;
    double m_startAngle = 0;
    double m_sweepAngle = 2 * 3.14159265358979323846;
    Gdiplus::PointF m_radiusPoint{-1, -1};
    Gdiplus::PointF m_centre{0, 0};
    double m_ratio = 1.0;
    Gdiplus::RectF m_previewExtent{0, 0, 0, 0};
};
