/*
 * Stairs are drawn either as a band along a line path (segment) or as a band around an ellipse
 * (the arc kinds, such as spiral and platform). For a segment m_path is the centre line; for an
 * arc it is the whole outer ellipse, and the centre, radius point, start angle, sweep and ratio
 * say which part carries steps. Clicks arrive in AddDrawingPoint, and CompleteCreation then lays
 * the ellipse. Hit shape and end handles are derived from the arc values on demand, while bounds
 * come from m_path, so an edit has to keep both in step, as Transform does. Angles are in radians
 * and grow clockwise from the right, y pointing down.
 */
#include "items/stairs/StairsItem.h"

#include "items/base/ItemArcs.h"
#include "records/MapArchive.h"
#include "render/Utilities.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::Matrix;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTurn = 2 * kPi;
// The largest distance, in path units, allowed between a curve and the straight pieces that
// replace it when it is flattened.
constexpr double kFlatness = 0.25;

bool NearBoth(const PointF& a, const PointF& b)
{
    return CUtilities::IsNear(a.X, b.X, 0.5) && CUtilities::IsNear(a.Y, b.Y, 0.5);
}

// An angle above a turn loses one, below zero gains one.
double WithinTurn(double a)
{
    // Only one turn is added or removed, so the input has to lie between minus one turn and two
    // turns. Exactly one turn stays as it is, which keeps a full sweep from becoming an empty one.
    if (a > kTurn)
        return a - kTurn;
    if (a < 0)
        return a + kTurn;
    return a;
}

// The arc angle of a handle dragged to the direction -x.
double HandleAngle(double x)
{
    // The result lies between 0 and one turn. A handle dragged straight below the centre has the
    // direction -270 degrees, so x is 270 and the angle becomes 360 - 270 = 90.
    if (x > 0)
        return kTurn - x;
    if (x < -kTurn)
        return -x - kTurn;
    return -x;
}

// The pen of the band outlines: width, miter join, flat ends.
std::unique_ptr<Gdiplus::Pen> BandPen(double width)
{
    auto pen = std::make_unique<Gdiplus::Pen>(Gdiplus::Color(0xFF000000), Gdiplus::REAL(width));
    // Flat caps end the band exactly at the first and last point of the line, and miter joins keep
    // its corners pointed, so the widened outline has straight ends and sharp bends.
    pen->SetLineJoin(Gdiplus::LineJoinMiter);
    pen->SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapRound);
    return pen;
}

// The figures of a path, each as a path of its own.
std::vector<std::unique_ptr<GraphicsPath>> Figures(const GraphicsPath& path)
{
    std::vector<std::unique_ptr<GraphicsPath>> out;
    const std::vector<PointF> points = path.GetPoints();
    const std::vector<Gdiplus::BYTE> types = path.GetTypes();
    size_t start = 0;
    // The loop runs one step past the last point so that the final figure is closed off too. With
    // the types start, line, line, start, line, it cuts at 3 and at 5, giving figures of three and
    // two points. An empty path gives an empty list.
    for (size_t i = 1; i <= points.size(); ++i) {
        // The type byte also carries flags, such as the one that closes a figure, so it is masked
        // before it is compared with the start type.
        if (i < points.size() && (types[i] & Gdiplus::PathPointTypePathTypeMask) != Gdiplus::PathPointTypeStart)
            continue;
        auto figure = std::make_unique<GraphicsPath>(points.data() + start, types.data() + start,
                                                     Gdiplus::INT(i - start), Gdiplus::FillModeAlternate);
        out.push_back(std::move(figure));
        start = i;
    }
    return out;
}

}  // namespace

CStairsItem::CStairsItem()
{
    m_hasShapeControlPoints = false;
    m_selectionBox.CornersOnly = true;
}

// --- Creation -------------------------------------------------------------------

double CStairsItem::ToolRatio() const
{
    const CToolSettings* tool = const_cast<CStairsItem*>(this)->GetToolSettings();
    // Without usable tool values the ratio is 1, which means a circle. Otherwise it is height over
    // width: 2 wide by 1 high gives 0.5.
    if (!tool || tool->RatioWidth <= 0 || tool->RatioHeight <= 0)
        return 1.0;
    return double(tool->RatioHeight) / tool->RatioWidth;
}

void CStairsItem::ApplyToolSettings(const CToolSettings& settings)
{
    Base::ApplyToolSettings(settings);
    // Settings of another type leave the kind as it was.
    if (const auto* stairs = dynamic_cast<const CStairsToolSettings*>(&settings))
        m_kind = stairs->StairsKind;
    m_ratio = ToolRatio();
}

// Gives the angle from the centre to q, between -270 and 90 degrees: right is 0, above is -90,
// left is -180 and below is -270. Callers that need a value from 0 to one turn have to wrap it
// themselves. A point on the centre has no direction and counts as 0.
double CStairsItem::DirectionTo(const PointF& q) const
{
    const double dx = double(m_centre.X) - q.X;
    const double dy = double(m_centre.Y) - q.Y;
    if (dx == 0 && dy == 0)
        return 0;
    return -(std::atan2(dx, dy) + kPi / 2);
}

// Segments grow by one corner per press, while arcs take their values one press at a time: centre,
// size, start angle, sweep. The kind is read from the current tool settings, not from m_kind, and
// without stairs settings it is a segment.
void CStairsItem::AddDrawingPoint(const PointF& p)
{
    const auto* settings = dynamic_cast<const CStairsToolSettings*>(GetToolSettings());
    const int kind = settings ? settings->StairsKind : CStairsToolSettings::kSegment;
    if (kind == CStairsToolSettings::kSegment) {
        if (!HasPosition()) {
            CItem::AddDrawingPoint(p);
            return;
        }
        // The corner the press continues from, and the one before it.
        PointF last = m_position;
        PointF before(-1, -1);
        const int count = GetPointCount();
        // With a single point the path has no line yet, so the press continues from m_position and
        // there is no earlier corner to measure a turn against.
        if (count != 1) {
            const std::vector<PointF> points = m_path->GetPoints();
            last = points.empty() ? PointF(0, 0) : points.back();
            before = points.size() < 2 ? PointF(0, 0) : points[points.size() - 2];
        }
        // A press within half a unit of the last corner on both axes is dropped, so a double click
        // adds no line of almost no length.
        if (NearBoth(p, last))
            return;
        const int pen = settings ? settings->PenType : CToolSettings::kPenLine;
        // A Bezier pen only sets the pending curve here, with both control points and the end on
        // the press; m_path itself is not extended in this branch.
        if (CToolSettings::IsBezierPen(pen)) {
            m_pendingBezier.Set(last, p, p, p);
        } else if (pen == CToolSettings::kPenLine) {
            if (!m_strokePoints.empty()) {
                AddScaledLines(m_path.get(), m_strokePoints, 1.0);
            } else {
                // No turn sharper than 60 degrees at a corner.
                const double a = std::fabs(CUtilities::GetAngleBetween(last, before, p));
                // Values above 300 degrees are the same sharp corners measured the other way
                // round. Legs that meet at 45 degrees are refused, and the early return leaves
                // both paths untouched; a right angle passes.
                if (count > 1 && (a < kPi / 3 || a > 5 * kPi / 3))
                    return;
                m_path->AddLine(last, p);
            }
        }
        // The base path gets one straight line per accepted press whatever the pen, even where
        // m_path receives a whole freehand stroke.
        m_basePath->AddLine(last, p);
        InvalidateGeometry();
        return;
    }
    if (m_placementState == kNothingPlaced) {
        m_position = p;
        m_centre = p;
    } else if (!TakePlacementValue(p)) {
        return;
    }
    // The state advances by one, so the placement states must stay consecutive in the order in
    // which TakePlacementValue handles them. A press it does not take returns earlier and changes
    // nothing.
    ++m_placementState;
    InvalidateGeometry();
}

PointF CStairsItem::RadiusPointFor(const PointF& p) const
{
    // With size 40, a press 100 right of and 30 below the centre is too close vertically, so the
    // point becomes 100 right and 41 below. A press far enough away keeps its x, and its vertical
    // distance is always measured downwards.
    const double size = m_properties.GetSize();
    const double dx = std::fabs(double(p.X) - m_centre.X);
    const double dy = std::fabs(double(p.Y) - m_centre.Y);
    // The radius point lies below the centre, at least the stair width plus
    // one away each way, so the ellipse never collapses.
    if (size > dy || size > dx)
        return PointF(float(m_centre.X + std::max(dx, size + 1)), float(m_centre.Y + size + 1));
    return PointF(p.X, float(m_centre.Y + dy));
}

// Stores what the current state waits for. It returns false when nothing is left to place, which
// keeps the state from moving on.
bool CStairsItem::TakePlacementValue(const PointF& p)
{
    switch (m_placementState) {
    case kCentreSet:
        m_radiusPoint = RadiusPointFor(p);
        return true;
    case kSizeSet:
        m_startAngle = DirectionTo(p);
        return true;
    case kStartAngleSet:
        m_sweepAngle = SweepTo(p);
        return true;
    default:
        return false;
    }
}

double CStairsItem::SweepTo(const PointF& p) const
{
    // Both directions lie between -270 and 90 degrees, so one added turn is enough to make the
    // difference positive. From a start at the right (0) to a press above (-90) the sweep is -90 +
    // 360 = 270.
    double sweep = DirectionTo(p) - m_startAngle;
    if (sweep < 0)
        sweep += kTurn;
    return sweep;
}

void CStairsItem::Reset()
{
    m_previewExtent = RectF(0, 0, 0, 0);
    Base::Reset();
    m_placementState = kNothingPlaced;
    m_centre = PointF(-1, -1);
    m_radiusPoint = PointF(-1, -1);
    m_startAngle = 0;
    // A full turn is the neutral sweep: until the last press sets a real one, the arc spans the
    // whole ellipse.
    m_sweepAngle = kTurn;
}

void CStairsItem::SetArc(const PointF& centre, const PointF& radiusPoint, double start, double sweep)
{
    m_centre = centre;
    m_radiusPoint = radiusPoint;
    m_startAngle = start;
    m_sweepAngle = sweep;
}

void CStairsItem::LayOuterEllipse(double ratio)
{
    m_path->Reset();
    double w = 0;
    double h = 0;
    // From 0: the path's bounds then are those of the ellipse, which give
    // the ratio back when a file is read.
    ItemArcs::AddPieFromDrag(m_path.get(), m_radiusPoint, m_centre, true, 0, kTurn, ratio, w, h);
    InvalidateGeometry();
}

void CStairsItem::CompleteCreation(const CCreationContext& context)
{
    // An arc left before its size was given has no ellipse to lay. Later states do, even when
    // start angle or sweep were never placed, because Reset gave those usable values.
    if (IsArc() && m_placementState >= kSizeSet)
        LayOuterEllipse(m_ratio);
    m_drawPoint = PointF(-1, -1);
    m_previewExtent = RectF(0, 0, 0, 0);
    CompleteDrawnItem(nullptr, context.textures, context.cacheSlot, nullptr, false, CItem::kFinishReduceRange, false);
    if (m_renderCacheSlot)
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

// --- Arc geometry -----------------------------------------------------------------

void CStairsItem::AddArc(GraphicsPath* path, const PointF& p, double sweep, double ratio, double& width,
                         double& height) const
{
    ItemArcs::AddPieFromDrag(path, p, m_centre, true, m_startAngle, sweep, ratio, width, height);
}

void CStairsItem::AddInnerArc(GraphicsPath* path, double width, double height, double ix, double iy,
                              double sweep) const
{
    const PointF p(float(m_centre.X + width / 2 - ix), float(m_radiusPoint.Y + height / 2 - iy));
    double w = 0;
    double h = 0;
    AddArc(path, p, sweep, m_ratio, w, h);
}

// Limits the band depth on small ellipses, each axis on its own. For a width of 60 and a size of
// 40, 40 exceeds the half width 30, so the inset becomes 29 and the inner arc keeps a half width
// of 1 instead of turning inside out.
void CStairsItem::ClampedInsets(double width, double height, double& sW, double& sH) const
{
    const double size = m_properties.GetSize();
    sW = size > width / 2 ? width / 2 - 1 : size;
    sH = size > height / 2 ? height / 2 - 1 : size;
}

void CStairsItem::AddBandArcs(GraphicsPath& outer, GraphicsPath& inner, double& sW, double& sH) const
{
    double w = 0;
    double h = 0;
    // The outer arc has to come first: its width and height are what the insets and the inner arc
    // are worked out from.
    AddArc(&outer, m_radiusPoint, m_sweepAngle, m_ratio, w, h);
    ClampedInsets(w, h, sW, sH);
    AddInnerArc(&inner, w, h, sW, sH, m_sweepAngle);
}

// The handles sit in the middle of the band, at the two ends of an arc inset by half the band
// depth. The result is false when that arc has fewer than two points, and first and last are then
// unchanged. Editing code passes a scale of 1 so that the points compare with m_grabbedPoint in
// map units.
bool CStairsItem::GetArcEndPoints(PointF& first, PointF& last, double scale)
{
    double w = 0;
    double h = 0;
    // No path is passed because only the width and height of the outer arc are wanted.
    AddArc(nullptr, m_radiusPoint, m_sweepAngle, m_ratio, w, h);
    double sW = 0;
    double sH = 0;
    ClampedInsets(w, h, sW, sH);
    GraphicsPath inner(Gdiplus::FillModeAlternate);
    AddInnerArc(&inner, w, h, sW / 2, sH / 2, m_sweepAngle);
    const std::vector<PointF> points = inner.GetPoints();
    if (points.size() < 2)
        return false;
    first = PointF(float(points.front().X * scale), float(points.front().Y * scale));
    last = PointF(float(points.back().X * scale), float(points.back().Y * scale));
    return true;
}

// --- Shape, bounds and hit tests ----------------------------------------------------

double CStairsItem::GetStrokeWidth()
{
    const double size = m_properties.GetSize();
    return size + 2 * (double(kMarginFactor) * size);
}

void CStairsItem::BuildShape(GraphicsPath& shape)
{
    const double size = m_properties.GetSize();
    if (!IsArc()) {
        // A line needs two points before it can be widened; until then the shape stays empty and
        // hits nothing.
        if (m_path->GetPointCount() < 2)
            return;
        shape.AddPath(m_path.get(), false);
        const auto pen = BandPen(size);
        CUtilities::BuildStrokeOutline(&shape, pen.get(), false, kFlatness);
        return;
    }
    double w = 0;
    double h = 0;
    if (m_kind == CStairsToolSettings::kPlatform && m_properties.GetLanding()) {
        // The landing: between the outer arc and the chord of the inner one.
        GraphicsPath area(Gdiplus::FillModeAlternate);
        AddArc(&area, m_radiusPoint, m_sweepAngle, m_ratio, w, h);
        // At practically a full turn there are no open ends to join, so the arc stays alone and
        // the landing is the whole ellipse.
        if (std::fabs(m_sweepAngle * 180 / kPi) < 359) {
            GraphicsPath inner(Gdiplus::FillModeAlternate);
            AddInnerArc(&inner, w, h, size, size, m_sweepAngle);
            inner.Flatten(nullptr, float(kFlatness));
            const std::vector<PointF> in = inner.GetPoints();
            const std::vector<PointF> out = area.GetPoints();
            if (in.size() >= 2 && !out.empty()) {
                // The outline runs along the outer arc, across to the inner arc's end, straight
                // along the chord to the inner arc's start, and closes back to where it began.
                area.AddLine(out.back(), in.back());
                area.AddLine(in.back(), in.front());
                area.CloseFigure();
            }
        }
        shape.AddPath(&area, false);
        return;
    }
    // The band the steps are drawn in: from the outer arc in to the inner
    // one. The inner arc keeps the outer one's proportions, so on a flattened
    // or stretched ellipse the band is deeper along the longer axis; a pen
    // of one width along a middle arc would miss part of the drawn steps.
    GraphicsPath outer(Gdiplus::FillModeAlternate);
    GraphicsPath inner(Gdiplus::FillModeAlternate);
    double sW = 0;
    double sH = 0;
    AddBandArcs(outer, inner, sW, sH);
    if (outer.GetPointCount() < 2 || inner.GetPointCount() < 2)
        return;
    // Reversing the inner arc lets one figure run out along the outer arc and back along the inner
    // one. In the same direction, the joining line would cut across the band.
    inner.Reverse();
    shape.AddPath(&outer, false);
    shape.AddPath(&inner, true);
    shape.CloseFigure();
}

void CStairsItem::AppendPathTo(GraphicsPath* out, bool)
{
    if (!out)
        return;
    GraphicsPath shape(Gdiplus::FillModeAlternate);
    BuildShape(shape);
    if (shape.GetPointCount() > 0)
        out->AddPath(&shape, false);
}

RectF CStairsItem::GetBounds(bool unrotated)
{
    return CachedBounds(unrotated, [this](bool u) { return ComputeBounds(u); });
}

RectF CStairsItem::ComputeBounds(bool unrotated)
{
    const double size = m_properties.GetSize();
    const double outline = m_properties.GetStepOutline().GetSize();
    // Works on a copy, since widening, flattening and turning all change the path.
    std::unique_ptr<GraphicsPath> path = CItem::CopyPath(m_path.get());
    if (path->GetPointCount() == 0) {
        if (HasPosition())
            return RectF(std::trunc(m_position.X), std::trunc(m_position.Y), 0, 0);
        return RectF(0, 0, 0, 0);
    }
    // The stored path is already rotated. For unrotated bounds the shape itself is turned back
    // before it is measured, because turning a finished box instead would give one that is too
    // large.
    const auto turnBack = [&](GraphicsPath& p) {
        if (!unrotated || m_angle == 0)
            return;
        const PointF c = GetCenter(nullptr);
        Matrix m;
        m.RotateAt(float(-m_angle), c);
        p.Transform(&m);
    };
    RectF r;
    if (!IsArc()) {
        double width = size + 4 * outline;
        // The railing and the step outline overlap in the margin, so the larger one counts. With
        // size 40, outline 1 and railing width 3 the pen is 40 + max(6, 4) = 46 wide.
        if (m_properties.GetRailingShow())
            width = size + std::max(2.0 * m_properties.GetRailingWidth(), 4 * outline);
        const auto pen = BandPen(width);
        CUtilities::BuildStrokeOutline(path.get(), pen.get(), false, kFlatness);
        turnBack(*path);
        path->GetBounds(&r);
        r.Inflate(float(outline + 1), float(outline + 1));
    } else {
        // For an arc this is the complete ellipse, so the bounds do not shrink with the sweep and
        // stay put while an end handle is dragged.
        path->Flatten(nullptr, float(kFlatness));
        turnBack(*path);
        path->GetBounds(&r);
        if (!m_properties.GetRailingShow()) {
            r = RectF(float(r.X - outline), float(r.Y - 4 * outline), float(r.Width + 2 * outline),
                      float(r.Height + 8 * outline));
        } else if (m_kind == CStairsToolSettings::kSpiral) {
            // Each side grows by four railing outlines plus half the railing: outline 1 and
            // railing width 6 give 4 + 3 = 7.
            const double grow = 4.0 * m_properties.GetRailingOutline().GetSize() + m_properties.GetRailingWidth() / 2.0;
            r.Inflate(float(grow), float(grow));
        }
        if (m_kind != CStairsToolSettings::kSpiral && m_properties.GetShadowing()) {
            const double grow = m_properties.GetTreadWidth() / 2.0;
            r.Inflate(float(grow), float(grow));
        }
    }
    return RectF(std::trunc(r.X), std::trunc(r.Y), std::ceil(r.Width), std::ceil(r.Height));
}

bool CStairsItem::HitTest(const PointF& p, const CViewContext& context)
{
    (void)context;
    // While the transform box is shown, the box decides the hit and not the drawn shape, so the
    // empty middle of an arc counts as well.
    if (m_selected && m_viewContext.ShowsTransformBox())
        return m_selectionBox.ContainsPoint(p, m_angle);
    CViewContext fresh;
    fresh.CursorPoint = p;
    return HitTestAtCursor(fresh);
}

bool CStairsItem::HitTestAtCursor(const CViewContext& context)
{
    const PointF p = context.CursorPoint;
    if (m_selected && m_viewContext.ShowsTransformBox())
        return m_selectionBox.ContainsPoint(p, m_angle);
    // In point editing the outline is tried first, then the handles. A hit on an arc handle also
    // stores it in m_grabbedPoint, so this test changes the item.
    if (ShapeEdited()) {
        if (HitOutline(p))
            return true;
        if (IsArc()) {
            PointF first;
            PointF last;
            if (!GetArcEndPoints(first, last, 1.0))
                return false;
            if (HitMarker(p, first, 1)) {
                m_grabbedPoint = first;
                return true;
            }
            if (HitMarker(p, last, 1)) {
                m_grabbedPoint = last;
                return true;
            }
            return false;
        }
        const int selector = m_viewContext.PointsEditSettings.PointSet;
        GraphicsPath* edited = selector == TARGET_PATH_POINTS      ? m_path.get()
                               : selector == TARGET_CONTROL_POINTS ? m_basePath.get()
                                                                   : nullptr;
        if (!edited)
            return false;
        for (const PointF& q : edited->GetPoints())
            if (HitMarker(p, q, selector))
                return true;
        return false;
    }
    // The cheap box test comes first and spares building the exact shape for points that are far
    // away.
    if (!IsInBounds(p))
        return false;
    GraphicsPath shape(Gdiplus::FillModeAlternate);
    BuildShape(shape);
    return shape.IsVisible(p) != 0;
}

// Returns the index of the figure near p, numbered as Figures lists them, which is also how
// DrawSelection reads m_currentSubpath. A path with a single figure gives -1, the same as a miss.
int CStairsItem::HitSubpath(const PointF& p)
{
    const auto figures = Figures(*m_path);
    if (figures.size() < 2)
        return -1;
    const double reach = m_properties.GetSize() + 5.0;
    for (size_t i = 0; i < figures.size(); ++i) {
        if (figures[i]->GetPointCount() == 0)
            break;
        if (CUtilities::IsPointOnPathOutline(figures[i].get(), p, true, reach))
            return int(i);
    }
    return -1;
}

void CStairsItem::SetSelected(bool select, const PointF& p, const CViewContext& context)
{
    SetSelectedBranched(select, p, CViewContext(context));
}

// --- Edits ---------------------------------------------------------------------------

void CStairsItem::MoveCenterTo(const PointF& p, bool)
{
    // The move is a pure translation, so an arc goes through the branch of Transform that shifts
    // the radius point along with the path.
    const PointF c = GetCenter(nullptr);
    Matrix m;
    m.Translate(p.X - c.X, p.Y - c.Y);
    Transform(m, false);
}

RectF CStairsItem::ResizeByHandle(const PointF& from, const PointF& to, bool, bool dragInProgress, bool passOn)
{
    // The third argument is always passed on as true, whatever the caller gave.
    return Base::ResizeByHandle(from, to, true, dragInProgress, passOn);
}

// Arcs cannot just transform their path, since their angles and radius point live outside it. The
// matrix is sorted into move, mirror, scale about the origin, or anything else, which is treated
// as a rotation. The returned area covers the selection box before and after, so the old box is
// read before anything changes.
RectF CStairsItem::Transform(const Matrix& m, bool refresh)
{
    if (!IsArc())
        return Base::Transform(m, refresh);
    const RectF before = GetSelectionBoxRect();
    Gdiplus::REAL e[6] = {1, 0, 0, 1, 0, 0};
    m.GetElements(e);
    const PointF oldCentre = m_centre;
    const PointF oldRadius = m_radiusPoint;
    PointF centre = m_centre;
    m.TransformPoints(&centre, 1);
    const bool noShear = e[1] == 0 && e[2] == 0;
    const bool noMove = e[4] == 0 && e[5] == 0;
    bool keepOffset = true;
    if (noShear && e[0] == 1 && e[3] == 1) {
        m.TransformPoints(&m_radiusPoint, 1);
        m_path->Transform(&m);
        keepOffset = false;
    } else if (noShear && noMove && e[0] == -1 && e[3] == 1) {
        // A mirror swaps the two ends, so the new start is the image of the old end. Start 0 and
        // sweep 90 give 180 - 0 - 90 = 90, and the arc from 0 to 90 becomes the one from 90 to
        // 180.
        m_startAngle = kPi - m_startAngle - m_sweepAngle;
        m_path->Transform(&m);
    } else if (noShear && noMove && e[0] == 1 && e[3] == -1) {
        m_startAngle = kTurn - m_startAngle - m_sweepAngle;
        m_path->Transform(&m);
    } else if (noShear && noMove) {
        m.TransformPoints(&m_radiusPoint, 1);
        // The new centre has to be stored first, because laying the ellipse reads both the centre
        // and the radius point.
        m_centre = centre;
        LayOuterEllipse(1.0);
        keepOffset = false;
    } else {
        // For a rotation by 30 degrees e[0] is the cosine and e[1] the sine, so the arc tangent
        // gives -30 and the start angle grows by 30.
        m_startAngle -= std::atan2(-e[1], e[0]);
        m_path->Transform(&m);
    }
    m_basePath->Transform(&m);
    m_centre = centre;
    // Mirrors and rotations leave the size alone, so the radius point follows the centre with its
    // old offset. Rotating it as well would swap the axes: a quarter turn makes an offset of (100,
    // 50) into (-50, 100).
    if (keepOffset)
        m_radiusPoint = PointF(centre.X + (oldRadius.X - oldCentre.X), centre.Y + (oldRadius.Y - oldCentre.Y));
    if (HasPosition())
        m_position = m_centre;
    InvalidateGeometry();
    m_selectionBox.Transform(&m);
    if (refresh)
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
    return UnionRects(before, GetSelectionBoxRect());
}

void CStairsItem::FindEditPoint(int pathKind, const PointF& p)
{
    if (!IsArc()) {
        Base::FindEditPoint(pathKind, p);
        return;
    }
    // Clearing first means that a miss leaves no handle grabbed. At a full sweep both handles
    // coincide, and the first one wins.
    ClearGrabbed();
    PointF first;
    PointF last;
    if (!GetArcEndPoints(first, last, 1.0))
        return;
    if (HitMarker(p, first, 1))
        m_grabbedPoint = first;
    else if (HitMarker(p, last, 1))
        m_grabbedPoint = last;
}

bool CStairsItem::HitBasePathPoint(const PointF& p)
{
    if (!IsArc())
        return Base::HitBasePathPoint(p);
    PointF first;
    PointF last;
    return GetArcEndPoints(first, last, 1.0) && (HitMarker(p, first, 1) || HitMarker(p, last, 1));
}

RectF CStairsItem::DragGrabbedPoint(const PointF& from, const PointF& to, bool dragInProgress)
{
    if (!IsArc())
        return Base::DragGrabbedPoint(from, to, dragInProgress);
    PointF first;
    PointF last;
    if (!GetArcEndPoints(first, last, 1.0))
        return RectF(0, 0, 0, 0);
    // Only the direction from the centre counts; the distance of the cursor does not change the
    // size.
    const double x = -DirectionTo(to);
    if (m_grabbedPoint.Equals(first)) {
        // Moving the start keeps the end in place. With start 0 and sweep 90, a drag to 30 makes x
        // -30, s 330 and the sum 420, which wraps to a sweep of 60; the new start is 30 and the
        // end is still 90.
        const double s = WithinTurn(m_startAngle + x);
        m_sweepAngle = WithinTurn(s + m_sweepAngle);
        m_startAngle = HandleAngle(x);
        // The grabbed point is compared exactly with the computed ends, so it has to be taken
        // afresh after the angles change, or the next drag step would match neither handle.
        if (GetArcEndPoints(first, last, 1.0))
            m_grabbedPoint = first;
    } else if (m_grabbedPoint.Equals(last)) {
        const double end = HandleAngle(x);
        // A placed start may be as low as -270, so it is wrapped before the sweep is taken. With
        // start 300 and the end dragged to 30 the difference is -270, which wraps to 90.
        m_startAngle = WithinTurn(m_startAngle);
        m_sweepAngle = WithinTurn(end - m_startAngle);
        if (GetArcEndPoints(first, last, 1.0))
            m_grabbedPoint = last;
    }
    InvalidateGeometry();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    return GetBounds(false);
}

RectF CStairsItem::DrawEditPoints(Gdiplus::Graphics* graphics, int which, double zoom)
{
    if (!IsArc())
        return Base::DrawEditPoints(graphics, which, zoom);
    RectF dirty = GetBounds(false);
    dirty.Inflate(5, 5);
    PointF first;
    PointF last;
    if (!graphics || !GetArcEndPoints(first, last, zoom))
        return dirty;
    const Gdiplus::SmoothingMode mode = graphics->GetSmoothingMode();
    graphics->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::Pen outline(Gdiplus::Color(0xFF000000), 2);
    for (const PointF& q : {first, last}) {
        const PointF onMap(float(q.X / zoom), float(q.Y / zoom));
        Gdiplus::SolidBrush fill(Gdiplus::Color(onMap.Equals(m_grabbedPoint) ? 0xFFFFFFFF : 0xFFFF0000));
        // Only the handle's position is scaled, so the circle stays 8 units across at any zoom.
        graphics->FillEllipse(&fill, q.X - 4, q.Y - 4, 8.0f, 8.0f);
        graphics->DrawEllipse(&outline, q.X - 4, q.Y - 4, 8.0f, 8.0f);
    }
    graphics->SetSmoothingMode(mode);
    return dirty;
}

void CStairsItem::DrawSelection(Gdiplus::Graphics* graphics, int which, double zoom)
{
    if (!graphics)
        return;
    Base::DrawSelection(graphics, which, zoom);
    if (zoom == 0)
        zoom = m_viewContext.GetZoom();
    Matrix scale;
    scale.Scale(float(zoom), float(zoom));
    const double size = m_properties.GetSize();
    if (m_viewContext.ShowsPlainSelection() && m_currentSubpath != -1) {
        const auto figures = Figures(*m_path);
        if (m_currentSubpath >= 0 && size_t(m_currentSubpath) < figures.size()) {
            GraphicsPath& figure = *figures[size_t(m_currentSubpath)];
            figure.Transform(&scale);
            // The highlight covers half the stair width, or the full width for sizes up to 1,
            // where half would hardly show. Size 40 at zoom 2 gives a pen of 40.
            Gdiplus::Pen pen(Gdiplus::Color(0x78FFFFFF), float(size <= 1 ? size * zoom : size * 0.5 * zoom));
            pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
            pen.SetLineJoin(Gdiplus::LineJoinRound);
            graphics->DrawPath(&pen, &figure);
        }
    }
    if (IsArc()) {
        // The dashed line shows the full outer ellipse, including the part outside the sweep.
        std::unique_ptr<GraphicsPath> path = CItem::CopyPath(m_path.get());
        path->Transform(&scale);
        Gdiplus::Pen pen(Gdiplus::Color(0x64FFFFFF), 2);
        pen.SetDashStyle(Gdiplus::DashStyleDash);
        pen.SetLineJoin(Gdiplus::LineJoinRound);
        graphics->DrawPath(&pen, path.get());
    }
}

bool CStairsItem::DeletePoint(const PointF& p, RectF& dirty, wxString* refusal)
{
    // An arc is defined by its centre, radius point and angles, so it has no path points to
    // remove; AddPoint refuses for the same reason.
    if (IsArc())
        return false;
    return Base::DeletePoint(p, dirty, refusal);
}

bool CStairsItem::AddPoint(const PointF& p)
{
    if (IsArc())
        return false;
    return Base::AddPoint(p);
}

bool CStairsItem::ApplyProperties(const CItemProperties* properties)
{
    const auto* stairs = dynamic_cast<const CStairsProperties*>(properties);
    if (!stairs || properties->GetItemType() != ItemType::Stairs)
        return false;
    const CStairsProperties incoming(*stairs);
    if (incoming == m_properties || IsLockedProperties())
        return false;
    // A change of name alone affects nothing that is drawn, so the geometry and the render cache
    // are kept.
    if (m_properties.DiffersOnlyInName(incoming)) {
        m_properties = incoming;
        m_properties.SetAllValid();
        return true;
    }
    // This is a reference to the current properties, so the comparison has to be finished before
    // they are overwritten; afterwards it would compare the new values with themselves.
    const CStairsProperties& was = m_properties;
    const bool widthChanges = was.GetStepOutline().GetSize() != incoming.GetStepOutline().GetSize() ||
                              was.GetSize() != incoming.GetSize() ||
                              was.GetRailingWidth() != incoming.GetRailingWidth() ||
                              was.GetRailingShow() != incoming.GetRailingShow();
    m_properties = incoming;
    m_properties.SetAllValid();
    InvalidateGeometry();
    if (widthChanges)
        RebuildSelectionBox();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    return true;
}

// --- Archive -------------------------------------------------------------------------

void CStairsItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    if (!archive.IsStoring() && !IsFormatAtLeast(major, minor, CStairsProperties::kFullRecordSince)) {
        // Older files hold the shared child layout (paths, position, record):
        // kind, arc and angles keep what the item had.
        Base::Serialize(archive, major, minor, snapshot);
        return;
    }
    // Storing always uses this full layout, whatever version is passed in. Values are exchanged in
    // the same order in both directions, so a change of order here affects reading and writing
    // alike.
    archive.BeginItemElement(ItemType::Stairs);
    CItem::Serialize(archive, major, minor, snapshot);
    ExchangePaths(archive);
    m_properties.Serialize(archive);
    archive.ExchangeInt(PropertyKey::Type, m_kind);
    if (archive.IsStoring()) {
        archive.WritePoint(PropertyKey::StartPoint, m_centre);
        archive.WritePoint(PropertyKey::EndPoint, m_radiusPoint);
    } else {
        (void)archive.ReadPoint(PropertyKey::StartPoint, m_centre);
        (void)archive.ReadPoint(PropertyKey::EndPoint, m_radiusPoint);
    }
    archive.ExchangeDouble(PropertyKey::StartAngle, m_startAngle);
    archive.ExchangeDouble(PropertyKey::SweepAngle, m_sweepAngle);
    if (!archive.IsStoring() && archive.IsOk()) {
        // Angles that are not finite numbers would spoil every later calculation, so they fall
        // back to the values Reset gives.
        if (!std::isfinite(m_startAngle))
            m_startAngle = 0;
        if (!std::isfinite(m_sweepAngle))
            m_sweepAngle = kTurn;
        const std::vector<PointF> points = m_path->GetPoints();
        if (IsArc()) {
            m_position = m_centre;
            // The ratio the arc was drawn with is that of its outer ellipse.
            RectF r;
            m_path->GetBounds(&r);
            // An ellipse 200 wide and 100 high gives back 0.5. A flat or empty path has no usable
            // ratio, and the current one stays.
            if (points.size() >= 2 && r.Width > 0 && r.Height > 0)
                m_ratio = double(r.Height) / r.Width;
        } else if (!points.empty()) {
            m_position = points.front();
        }
        InvalidateGeometry();
        RebuildSelectionBox();
    }
    archive.EndSection();
}

// --- Drawing and SVG -----------------------------------------------------------------

void CStairsItem::Draw(Gdiplus::Graphics* graphics, bool inProgress, bool intoCache, double zoom)
{
    if (!graphics)
        return;
    // A zoom that is zero, negative or not a number is replaced by 1 before it reaches the drawing
    // methods.
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    if (m_kind == CStairsToolSettings::kSegment)
        DrawSegment(graphics, inProgress, intoCache, zoom);
    else if (m_kind == CStairsToolSettings::kSpiral)
        DrawSpiral(graphics, inProgress, intoCache, zoom);
    else
        DrawPlatform(graphics, inProgress, intoCache, zoom);
}

void CStairsItem::WriteSvg(CSVGWriter& svg, double scale)
{
    // The arc kinds share one writer, while Draw has separate methods for spiral and platform.
    if (m_kind == CStairsToolSettings::kSegment)
        WriteSegmentSvg(svg, scale);
    else
        WriteArcSvg(svg, scale);
}

CStairsItem::CStairsItem(const CStairsItem& other) = default;
CStairsItem& CStairsItem::operator=(const CStairsItem& other) = default;
CStairsItem::~CStairsItem() = default;
