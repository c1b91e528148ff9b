// The building's outline from its corners, its bounds, committing a
// drawing, properties, drawing and SVG. The roof (lines, faces, shading)
// lies in BuildingRoof.cpp.
#include "items/building/BuildingItem.h"

#include "items/region/DrawnArea.h"
#include "records/MapArchive.h"
#include "render/svg/SVGWriter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The box an outline is built in (map units, double precision).
struct Box {
    // Only the top left corner and the size are stored; far edges and middles are worked out on
    // demand, so they follow later changes of w and h.
    double x0 = 0;
    double y0 = 0;
    double w = 0;
    double h = 0;
    double x1() const { return x0 + w; }
    double y1() const { return y0 + h; }
    double xm() const { return x0 + w / 2; }
    double ym() const { return y0 + h / 2; }
};

// A coordinate of -1 on either axis marks the point as not set, so (-1, 20) counts as unset too.
// CompleteCreation puts (-1, -1) into the draw point.
bool IsSet(const PointF& p)
{
    return p.X != -1 && p.Y != -1;
}

// Narrows to GDI+ floats at the last step, so that the box arithmetic before it keeps double
// precision.
PointF Pt(double x, double y)
{
    return PointF(static_cast<Gdiplus::REAL>(x), static_cast<Gdiplus::REAL>(y));
}

// The listed points as segments from the first one; closed, the segment
// back to the first point and the figure closed.
void AddOutline(GraphicsPath* path, const std::vector<PointF>& points, bool open)
{
    // A list of one point or none gives no segment here.
    for (size_t i = 1; i < points.size(); ++i)
        path->AddLine(points[i - 1], points[i]);
    if (!open && !points.empty()) {
        // The explicit segment back repeats the first point as the last. NormaliseAfterMirror
        // relies on that repeat when it turns the ring, and AppendRing on the first four points
        // being the corners.
        path->AddLine(points.back(), points.front());
        path->CloseFigure();
    }
}

}  // namespace

CBuildingItem::CBuildingItem()
{
    m_canBlockLight = true;
    m_hasShapeControlPoints = false;
}

// Settings that are missing or belong to another tool fail the cast and give the shared defaults,
// so callers need no null check. The const_cast is there only to reach the getter from a const
// method.
const CBuildingToolSettings& CBuildingItem::Tool() const
{
    static const CBuildingToolSettings defaults;
    const auto* tool = dynamic_cast<const CBuildingToolSettings*>(const_cast<CBuildingItem*>(this)->GetToolSettings());
    return tool ? *tool : defaults;
}

double CBuildingItem::Ratio() const
{
    const CBuildingToolSettings& tool = Tool();
    // A ratio with a side of 0 or less would spread no box; it counts as
    // square.
    if (tool.RatioWidth <= 0 || tool.RatioHeight <= 0)
        return 1.0;
    // Height per unit of width: a ratio of 4 wide to 3 high gives 0.75, and BuildShape takes it in
    // that direction.
    return static_cast<double>(tool.RatioHeight) / tool.RatioWidth;
}

// Adds the outline spanned by m_position (P1) and m_drawPoint (P2) to the path without emptying it
// first. It works in two steps: a box is settled from the tool's options, then the shape's points
// are laid into that box. Open gives the same outline without its closing segment, for the base
// path.
void CBuildingItem::BuildShape(GraphicsPath* path, bool open, double r) const
{
    if (!path)
        return;
    const CBuildingToolSettings& tool = Tool();
    const PointF p1 = m_position;
    const PointF p2 = m_drawPoint;
    // Written as a negation so that NaN is caught along with 0 and negative values; dy / r below
    // needs a finite, positive ratio.
    if (!(r > 0) || !std::isfinite(r))
        r = 1.0;

    // The free box: the corners' extents, held to the ratio when it is fixed.
    double dx = std::fabs(double(p2.X) - p1.X);
    double dy = std::fabs(double(p2.Y) - p1.Y);
    // The drag is shrunk on one axis, never stretched, so the box stays within it. With r = 0.5 a
    // drag of 100 by 30 becomes 60 by 30, and one of 100 by 80 becomes 100 by 50.
    if (tool.FixedRatio) {
        if (dy / r <= dx)
            dx = dy / r;
        else
            dy = r * dx;
    }

    const int type = m_shapeType;
    Box b;
    if (type == kRectangle || type == kEllipse || type == kCourtyard) {
        // A courtyard keeps the box drawn: its wings narrow to it instead
        // (FitWingsToBox).
        const double least = 0.0;
        // A fixed size ignores the drag's extents and the ratio. The box follows P2, as its centre
        // or its top left corner, and falls back to P1 only when P2 is not set. Negative sizes
        // become 0.
        if (tool.FixedSize) {
            b.w = std::max<double>(tool.FixedWidth, least);
            b.h = std::max<double>(tool.FixedHeight, least);
            if (tool.FromCenter) {
                b.x0 = p2.X - b.w / 2;
                b.y0 = p2.Y - b.h / 2;
            } else {
                const PointF at = IsSet(p2) ? p2 : p1;
                b.x0 = at.X;
                b.y0 = at.Y;
            }
        } else if (tool.FromCenter) {
            // P1 is the centre here and the drag gives half the size, so both sides are doubled
            // and a fixed ratio still holds.
            dx = std::max(dx, least);
            dy = std::max(dy, least);
            b.w = 2 * dx;
            b.h = 2 * dy;
            b.x0 = p1.X - dx;
            b.y0 = p1.Y - dy;
        } else {
            b.w = std::max(dx, least);
            b.h = std::max(dy, least);
            // The box stays anchored at P1 and grows towards P2, which matters once the ratio has
            // shrunk it: from X 100 to X 40 with dx cut to 30, it spans 70 to 100 and not 40 to
            // 70.
            b.x0 = p2.X > p1.X ? p1.X : p1.X - b.w;
            b.y0 = p2.Y > p1.Y ? p1.Y : p1.Y - b.h;
        }
    } else if (type == kIntersect || type == kDoubleIntersect || type == kMiterIntersect || type == kDoubleMiter) {
        b.w = tool.FixedSize ? tool.FixedWidth : dx;
        b.h = tool.FixedSize ? tool.FixedHeight : dy;
        // The least length of the shape in multiples of its breadth, which is what its slanted
        // ends use up: half for one point, once for two points or one mitre, twice for two mitres.
        // A kDoubleMiter 30 high dragged 40 wide is widened to 60; any shorter and its two cuts
        // would cross.
        const double k = type == kIntersect ? 0.5 : type == kDoubleMiter ? 2.0 : 1.0;
        if (tool.Rotated)
            b.h = std::max(b.h, k * b.w);
        else
            b.w = std::max(b.w, k * b.h);
        // Without a first corner yet, a fixed-size shape hangs from the current point.
        if (tool.FixedSize && !IsSet(p1)) {
            b.x0 = p2.X;
            b.y0 = p2.Y;
        } else if (p2.X == p1.X && p2.Y == p1.Y) {
            // Equal corners are taken apart because the strict comparisons below would send the
            // box left and up from P1.
            b.x0 = p1.X;
            b.y0 = p1.Y;
        } else {
            b.x0 = p2.X > p1.X ? p1.X : p1.X - b.w;
            b.y0 = p2.Y > p1.Y ? p1.Y : p1.Y - b.h;
        }
    }

    const double x0 = b.x0, y0 = b.y0, x1 = b.x1(), y1 = b.y1(), xm = b.xm(), ym = b.ym(), W = b.w, H = b.h;
    // Strict comparisons: a drag straight down counts as leftward and a level one as upward, in
    // line with how the box was placed above.
    const bool right = p2.X > p1.X;
    const bool down = p2.Y > p1.Y;
    switch (type) {
    case kRectangle:
    case kCourtyard:
        AddOutline(path, {Pt(x0, y0), Pt(x1, y0), Pt(x1, y1), Pt(x0, y1)}, open);
        break;
    case kIntersect: {
        // The point lies at P1's end and is the first stored point.
        GraphicsPath figure(Gdiplus::FillModeAlternate);
        // Drawn leftward, the points are listed as the mirror image and so run anticlockwise on
        // screen; the other three listings run clockwise. Reversing brings this one into line.
        // Closed, the tip stays first, because it is also the repeated last point.
        bool reverse = false;
        if (!tool.Rotated && right)
            AddOutline(&figure, {Pt(x0, ym), Pt(x0 + H / 2, y0), Pt(x1, y0), Pt(x1, y1), Pt(x0 + H / 2, y1)}, open);
        else if (!tool.Rotated) {
            AddOutline(&figure, {Pt(x1, ym), Pt(x1 - H / 2, y0), Pt(x0, y0), Pt(x0, y1), Pt(x1 - H / 2, y1)}, open);
            reverse = true;
        } else if (down)
            AddOutline(&figure, {Pt(xm, y0), Pt(x1, y0 + W / 2), Pt(x1, y1), Pt(x0, y1), Pt(x0, y0 + W / 2)}, open);
        else
            AddOutline(&figure, {Pt(xm, y1), Pt(x0, y1 - W / 2), Pt(x0, y0), Pt(x1, y0), Pt(x1, y1 - W / 2)}, open);
        if (reverse)
            figure.Reverse();
        // The figure was built apart so that the reversal could not touch what the path already
        // held; false keeps it from being joined to that by a line.
        path->AddPath(&figure, false);
        break;
    }
    case kDoubleIntersect:
        // The shape is symmetric, so the direction of the drag makes no difference; only Rotated
        // chooses whether the two tips lie left and right or top and bottom.
        if (!tool.Rotated)
            AddOutline(path,
                       {Pt(x0, ym), Pt(x0 + H / 2, y0), Pt(x1 - H / 2, y0), Pt(x1, ym), Pt(x1 - H / 2, y1),
                        Pt(x0 + H / 2, y1)},
                       open);
        else
            AddOutline(path,
                       {Pt(xm, y0), Pt(x1, y0 + W / 2), Pt(x1, y1 - W / 2), Pt(xm, y1), Pt(x0, y1 - W / 2),
                        Pt(x0, y0 + W / 2)},
                       open);
        break;
    case kMiterIntersect: {
        // The corner at P1 is cut at 45 degrees across the whole end.
        std::vector<PointF> q = {Pt(x0, y0), Pt(x1, y0), Pt(x1, y1), Pt(x0, y1)};
        // The corners are listed clockwise from the top left, so P1 is index 0, 1, 2 or 3 for a
        // drag down-right, down-left, up-left or up-right. That corner slides along the length by
        // the full breadth, which makes the cut 45 degrees: dragged down-right from (0, 0) with H
        // = 20, q[0] moves to (20, 0) and the edge ends at (0, 20).
        if (!tool.Rotated) {
            if (down && right)
                q[0] = Pt(x0 + H, y0);
            else if (down)
                q[1] = Pt(x1 - H, y0);
            else if (!right)
                q[2] = Pt(x1 - H, y1);
            else
                q[3] = Pt(x0 + H, y1);
        } else {
            if (down && right)
                q[0] = Pt(x0, y0 + W);
            else if (down)
                q[1] = Pt(x1, y0 + W);
            else if (!right)
                q[2] = Pt(x1, y1 - W);
            else
                q[3] = Pt(x0, y1 - W);
        }
        AddOutline(path, q, open);
        break;
    }
    case kDoubleMiter:
        // Both ends cut at 45 degrees, the short side on P1's side.
        if (!tool.Rotated) {
            if (down)
                AddOutline(path, {Pt(x0 + H, y0), Pt(x1 - H, y0), Pt(x1, y1), Pt(x0, y1)}, open);
            else
                AddOutline(path, {Pt(x0, y0), Pt(x1, y0), Pt(x1 - H, y1), Pt(x0 + H, y1)}, open);
        } else {
            if (right)
                AddOutline(path, {Pt(x0, y0 + W), Pt(x1, y0), Pt(x1, y1), Pt(x0, y1 - W)}, open);
            else
                AddOutline(path, {Pt(x0, y0), Pt(x1, y0 + W), Pt(x1, y1 - W), Pt(x0, y1)}, open);
        }
        break;
    case kPolygon: {
        // The regular polygon of the drag-shape pen (at least a triangle).
        CToolSettings polygon;
        // The box above stays empty for a polygon: the shared builder gets the raw corners and the
        // ratio. The settings are copied so that forcing the shape and the side count leaves the
        // tool's own untouched.
        polygon.Assign(tool);
        polygon.DrawShape = 2;
        polygon.PolygonSides = std::max(3, tool.PolygonSides);
        CItem::BuildDragShapePath(path, p2, p1, open, polygon, r);
        break;
    }
    case kEllipse: {
        const RectF box(static_cast<Gdiplus::REAL>(x0), static_cast<Gdiplus::REAL>(y0), static_cast<Gdiplus::REAL>(W),
                        static_cast<Gdiplus::REAL>(H));
        if (!open) {
            path->AddEllipse(box);
            break;
        }
        // The open companion runs through the right, top, left and bottom
        // middles.
        GraphicsPath ellipse(Gdiplus::FillModeAlternate);
        ellipse.AddEllipse(box);
        const std::vector<PointF> points = ellipse.GetPoints();
        std::vector<PointF> middles;
        // GDI+ stores an ellipse as four Bezier curves sharing their ends; every third point lies
        // on the curve and those between are control points.
        for (size_t i : {size_t(0), size_t(3), size_t(6), size_t(9)})
            if (i < points.size())
                middles.push_back(points[i]);
        if (middles.size() > 1)
            path->AddLines(middles.data(), static_cast<int>(middles.size()));
        break;
    }
    default:
        break;
    }
}

void CBuildingItem::RebuildShapeFromCorners()
{
    const double r = Ratio();
    BuildShape(m_path.get(), false, r);
    if (m_basePath)
        BuildShape(m_basePath.get(), true, r);
    // Has to follow BuildShape, since it measures the box in m_path.
    FitWingsToBox();
    InvalidateGeometry();
}

void CBuildingItem::FitWingsToBox()
{
    if (m_shapeType != kCourtyard || m_path->GetPointCount() < 4)
        return;
    // The depth asked for is remembered before the first narrowing; a negative value means not yet
    // taken. With a depth of 50, a box 90 across narrows the wings to 30, and when it grows to 240
    // they return to 50. Measured from the narrowed size, they would stay at 30.
    if (m_drawnWing < 0)
        m_drawnWing = m_properties.GetSize();
    const std::vector<PointF> corners = m_path->GetPoints();
    // Two adjoining sides are measured as lengths, so the result does not depend on the box lying
    // along the axes.
    const double shorter = std::min(std::hypot(double(corners[1].X) - corners[0].X, double(corners[1].Y) - corners[0].Y),
                                    std::hypot(double(corners[2].X) - corners[1].X, double(corners[2].Y) - corners[1].Y));
    // Wings of the depth asked for while they leave the court a third of
    // the shorter side; narrower in a smaller box, down to a unit.
    const int fitted = std::max(1, int(std::floor(shorter / 3)));
    m_properties.SetSize(std::min(m_drawnWing, fitted));
}

void CBuildingItem::CompleteCreation(const CCreationContext& context)
{
    // A library missing from the context leaves the one the item already has.
    if (context.textures)
        m_textureLibrary = context.textures;
    if (context.symbols)
        m_symbolLibrary = context.symbols;
    const double r = Ratio();
    BuildShape(m_path.get(), false, r);
    if (m_basePath)
        BuildShape(m_basePath.get(), true, r);
    FitWingsToBox();
    m_path->CloseFigure();
    // Cleared only now, because BuildShape reads the draw point as the second corner.
    m_drawPoint = PointF(-1, -1);
    if (context.cacheSlot)
        AttachRenderCache(context.cacheSlot);
    else
        m_id = CItem::NextId();
    InvalidateGeometry();
    RebuildSelectionBox();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

void CBuildingItem::Reset()
{
    TChildItem::Reset();
    // Undoes the narrowing of FitWingsToBox, so that the next courtyard starts from the depth
    // asked for and not from what fitted the last box.
    if (m_drawnWing >= 0)
        m_properties.SetSize(m_drawnWing);
    m_drawnWing = -1;
}

void CBuildingItem::ApplyToolSettings(const CToolSettings& settings)
{
    TChildItem::ApplyToolSettings(settings);
    // The item keeps its own copy of the flag, which Serialize stores; settings of another tool
    // leave it as it was.
    if (const auto* tool = dynamic_cast<const CBuildingToolSettings*>(&settings))
        m_buildingRotate = tool->Rotated;
}

void CBuildingItem::AddDrawingPoint(const PointF& p)
{
    // The first point only becomes the position; segments start with the second.
    if (!HasPosition()) {
        m_position = p;
        return;
    }
    PointF last = m_position;
    if (GetPointCount() != 1 && m_path->GetPointCount() > 0)
        m_path->GetLastPoint(&last);
    // A point within half a unit of the last on both axes adds nothing: after (10, 10), (10.4,
    // 10.5) is dropped but (10.4, 10.6) goes on.
    if (std::fabs(p.X - last.X) <= 0.5f && std::fabs(p.Y - last.Y) <= 0.5f)
        return;
    if (HitAnchor(p))
        return;
    // Only the base path grows point by point; m_path is built from the two corners.
    if (m_basePath)
        m_basePath->AddLine(last, p);
}

RectF CBuildingItem::GetBoundsOfPath(const GraphicsPath* path, bool unrotated)
{
    if (!path || path->GetPointCount() == 0)
        return RectF(0, 0, 0, 0);
    // Widening works in place, so it is done on a clone. The stroke is included because it reaches
    // beyond the path, and mitred joins reach furthest at sharp corners.
    std::unique_ptr<GraphicsPath> stroke(path->Clone());
    Gdiplus::Pen pen(Gdiplus::Color(0xFFFF0000), static_cast<Gdiplus::REAL>(m_properties.GetOutline().GetSize()));
    pen.SetLineJoin(Gdiplus::LineJoinMiter);
    pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);
    CUtilities::BuildStrokeOutline(stroke.get(), &pen, false, 0.25);
    stroke->Flatten(nullptr, 0.25f);
    // Turned back after widening, so that the box fits the upright stroke tightly instead of
    // enclosing the rotated one.
    if (unrotated) {
        const std::unique_ptr<Gdiplus::Matrix> back = MakeRotation(-m_angle, GetCenter(nullptr));
        stroke->Transform(back.get());
    }
    RectF r(0, 0, 0, 0);
    stroke->GetBounds(&r);
    // Rounds to whole units with a margin on each side. A left edge of 10.6 and a width of 50.2
    // give 9 and 55, so the box ends at 64, past the true 60.8. Truncation goes towards zero, but
    // after the subtraction of 1 the edge still lies left of the true one for negative values too.
    // Values that are not finite or are huge become 0.
    const auto whole = [](double v) {
        return std::isfinite(v) && std::fabs(v) < 2e9 ? static_cast<Gdiplus::REAL>(std::trunc(v))
                                                       : static_cast<Gdiplus::REAL>(0);
    };
    return RectF(whole(r.X - 1.0), whole(r.Y - 1.0), whole(std::ceil(double(r.Width)) + 4.0),
                 whole(std::ceil(double(r.Height)) + 4.0));
}

RectF CBuildingItem::GetBounds(bool unrotated)
{
    return CachedBounds(unrotated, [this](bool u) {
        RectF r(0, 0, 0, 0);
        // Before an outline exists the bounds are an empty rectangle at the position, or at the
        // origin without one.
        if (m_path->GetPointCount() > 0)
            r = GetBoundsOfPath(m_path.get(), u);
        else if (HasPosition())
            r = RectF(m_position.X, m_position.Y, 0, 0);
        return r;
    });
}

double CBuildingItem::GetStrokeWidth()
{
    return m_properties.GetOutline().GetSize();
}

bool CBuildingItem::IsRoofTypeValid(int roofType) const
{
    // The range test takes kGable and kMansard as the two ends of the roof type values; the switch
    // then narrows the choice by shape. kGable passes for every shape, which is why
    // KeepReadValuesInRange falls back on it.
    if (roofType < kGable || roofType > kMansard)
        return false;
    switch (m_shapeType) {
    case kIntersect:
        return roofType == kGable || roofType == kHip;
    case kDoubleIntersect:
    case kDoubleMiter:
        return roofType == kGable;
    case kMiterIntersect:
        return roofType != kSimpleHip;
    case kCourtyard:
        return roofType != kHip;
    default:
        return true;
    }
}

// Returns true only when the record was taken. Null, another item type, an equal record and locked
// properties all leave the item as it was.
bool CBuildingItem::ApplyProperties(const CItemProperties* properties)
{
    if (!properties || properties->GetItemType() != ItemType::Building)
        return false;
    const auto* own = dynamic_cast<const CBuildingProperties*>(properties);
    if (!own)
        return false;
    CBuildingProperties c(*own);
    if (m_properties == c || IsLockedProperties())
        return false;
    // A new name alone changes nothing that is drawn, so the render cache is left alone.
    if (m_properties.DiffersOnlyInName(c)) {
        m_properties = c;
        m_properties.SetAllValid();
        return true;
    }
    const COutlineProp before = m_properties.GetOutline();
    const COutlineProp after = c.GetOutline();
    const bool outlineChanged = before.GetSize() != after.GetSize() || before.GetShow() != after.GetShow();
    CRoofProp roof = c.GetRoof();
    // A roof this shape cannot carry keeps its present type, while the other roof values still
    // apply: a hip roof sent to a courtyard changes everything but the type. The roof is a copy,
    // so it has to be put back.
    if (!IsRoofTypeValid(roof.GetType())) {
        roof.SetType(m_properties.GetRoof().GetType());
        c.SetRoof(roof);
    }
    m_properties = c;
    m_properties.SetAllValid();
    // The outline's size goes into the bounds, so changing it affects more than the picture; other
    // values need only the redraw below.
    if (outlineChanged) {
        InvalidateGeometry();
        RebuildSelectionBox();
    }
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    return true;
}

void CBuildingItem::AppendOutlineTo(GraphicsPath* out)
{
    if (!out)
        return;
    if (GraphicsPath* path = GetPath())
        out->AddPath(path, false);
    // The ring runs against the outer outline, so the court is left out under a nonzero fill as
    // well as an alternate one. A scale of 1.0 keeps it in map units.
    if (m_shapeType == kCourtyard)
        AddCourtyardRing(out, true, 1.0);
}

void CBuildingItem::AddCourtyardRing(GraphicsPath* out, bool reverse, double scale)
{
    GraphicsPath* path = GetPath();
    if (!out || !path || m_shapeType != kCourtyard)
        return;
    std::vector<PointF> corners = path->GetPoints();
    // Corners and wing depth are scaled alike, so the ring keeps its place in the box: at scale 2
    // a depth of 10 becomes 20.
    for (PointF& p : corners)
        p = Pt(p.X * scale, p.Y * scale);
    AppendRing(out, corners, m_properties.GetSize() * scale, reverse);
}

void CBuildingItem::AppendRing(GraphicsPath* out, const std::vector<PointF>& corners, double inset, bool reverse) const
{
    // A damaged outline of fewer than four corners has no ring.
    if (corners.size() < 4)
        return;
    const PointF* o = corners.data();
    const double d01 = std::hypot(double(o[1].X) - o[0].X, double(o[1].Y) - o[0].Y);
    const double d12 = std::hypot(double(o[2].X) - o[1].X, double(o[2].Y) - o[1].Y);
    // At half a side the inner corners meet in the middle; deeper, they would pass each other and
    // turn the ring over. For sides of 100 and 40 an inset of 30 is cut to 20 and the court closes
    // to a line.
    if (inset > d01 / 2)
        inset = d01 / 2;
    if (inset > d12 / 2)
        inset = d12 / 2;
    // Each corner moves along the bisector between the edge leaving it and
    // the edge arriving: inwards by the inset along both edges of a
    // rectangle that runs clockwise on screen.
    const double reach = inset * std::numbers::sqrt2;
    PointF inner[4];
    for (int k = 0; k < 4; ++k) {
        const PointF& from = o[k];
        const PointF& to = o[(k + 1) % 4];
        // The arguments are X before Y, so the angle is counted from straight down the screen. For
        // a top edge from (0, 0) to (100, 0) it is pi/2 - 3pi/4 = -pi/4, which puts the inner
        // corner at (inset, inset). Corners listed anticlockwise would land outside the box.
        const double angle = std::atan2(double(to.X) - from.X, double(to.Y) - from.Y) - 3 * std::numbers::pi / 4;
        inner[k] = Pt(from.X + reach * std::cos(angle), from.Y - reach * std::sin(angle));
    }
    GraphicsPath ring(Gdiplus::FillModeAlternate);
    ring.AddLine(inner[0], inner[1]);
    ring.AddLine(inner[1], inner[2]);
    ring.AddLine(inner[2], inner[3]);
    ring.AddLine(inner[3], inner[0]);
    ring.CloseFigure();
    if (reverse)
        ring.Reverse();
    out->AddPath(&ring, false);
}

void CBuildingItem::Draw(Gdiplus::Graphics* graphics, bool preview, bool cacheMode, double zoom)
{
    if (!graphics)
        return;
    // A zoom that is not finite or not positive is drawn as 1, since it scales the path and the
    // wing depth below.
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    const bool inProgress = !m_renderCacheSlot && preview;

    // The outline in map units: while drawing, the shape of the corners
    // once the current one is more than half a unit from the first.
    GraphicsPath outline(Gdiplus::FillModeAlternate);
    if (inProgress && IsSet(m_position) && IsSet(m_drawPoint) &&
        !(std::fabs(m_drawPoint.X - m_position.X) <= 0.5f && std::fabs(m_drawPoint.Y - m_position.Y) <= 0.5f))
        BuildShape(&outline, false, Ratio());
    else
        outline.AddPath(m_path.get(), false);
    // The first corner is marked while a box is dragged from it.
    const bool marked = inProgress && IsSet(m_position) && !Tool().FixedSize;
    if (outline.GetPointCount() == 0) {
        if (marked)
            DrawPointMarker(graphics, m_position, zoom);
        return;
    }
    // The outline in progress exists only in this call, so its bounds are measured afresh and not
    // taken through CachedBounds.
    RectF bounds = inProgress ? GetBoundsOfPath(&outline, false) : GetBounds(false);
    // In cache mode the drawing is moved so that the corner of its bounds falls on the origin; the
    // bounds are moved by the same amount below to stay in step with the path.
    const PointF shift = cacheMode ? PointF(bounds.X, bounds.Y) : PointF(0, 0);
    const std::unique_ptr<GraphicsPath> path = drawn_area::DevicePath(&outline, zoom, shift);
    // The path is already in device units here, so the wing depth is multiplied by the zoom to
    // match.
    if (m_shapeType == kCourtyard)
        AppendRing(path.get(), path->GetPoints(), m_properties.GetSize() * zoom, false);
    bounds.X -= shift.X;
    bounds.Y -= shift.Y;

    // While drawn, dragged or edited only the outline and the roof lines.
    const bool edited = DrawnAsOutline();
    if (!inProgress && !edited) {
        const CSolidFillProp fill = m_properties.GetSolidFill();
        if (fill.GetShow()) {
            Gdiplus::SolidBrush brush{Gdiplus::Color(fill.GetColorWithOpacity())};
            graphics->FillPath(&brush, path.get());
        }
        if (m_textureLibrary &&
            (m_properties.GetOuterTexture().GetShow() || m_properties.GetRoof().GetAddShowShade()))
            DrawRoofAndTexture(graphics, path.get(), bounds, zoom);
    }
    // Drawn after the fill and the texture so that neither covers it; the roof lines follow on
    // top.
    DrawOutline(graphics, path.get(), m_properties.GetOutline(), inProgress, zoom);
    if (marked)
        DrawPointMarker(graphics, m_position, zoom);
    if (m_properties.GetRoof().GetShow())
        DrawRoofLines(graphics, path.get(), zoom);
}

void CBuildingItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    // Only reading looks at the format; storing always writes the full layout below.
    if (!archive.IsStoring() && !IsFormatAtLeast(major, minor, CBuildingProperties::kFullRecordSince)) {
        // Older files hold the shared child layout (paths, position, record):
        // shape and rotate flag keep what the item had.
        TChildItem::Serialize(archive, major, minor, snapshot);
        if (archive.IsOk())
            KeepReadValuesInRange();
        return;
    }
    archive.BeginItemElement(ItemType::Building);
    CItem::Serialize(archive, major, minor, snapshot);
    ExchangePaths(archive);
    int32_t shape = m_shapeType;
    // A shape number outside the known range reads as a rectangle. The shape has to be settled
    // before KeepReadValuesInRange, which judges the roof type by it.
    if (archive.ExchangeInt(PropertyKey::Type, shape) && !archive.IsStoring())
        m_shapeType = shape >= kRectangle && shape <= kCourtyard ? shape : kRectangle;
    archive.ExchangeBool(PropertyKey::BuildingRotate, m_buildingRotate);
    m_properties.Serialize(archive);
    if (!archive.IsStoring() && archive.IsOk()) {
        KeepReadValuesInRange();
        InvalidateGeometry();
        RebuildSelectionBox();
    }
    // Reached after a failed read too, so that the element begun above is always ended.
    archive.EndSection();
}

void CBuildingItem::KeepReadValuesInRange()
{
    CRoofProp roof = m_properties.GetRoof();
    if (!IsRoofTypeValid(roof.GetType()))
        roof.SetType(kGable);
    // Shade angles outside 0 to 3 become 0, as texture blend modes outside 0 to 2 become 1 below.
    // Roof and textures are changed as copies and then set back.
    if (roof.GetShadeAngle() < 0 || roof.GetShadeAngle() > 3)
        roof.SetShadeAngle(0);
    m_properties.SetRoof(roof);
    const auto blendable = [](CTextureProp texture) {
        if (texture.GetColorBlendMode() < 0 || texture.GetColorBlendMode() > 2)
            texture.SetColorBlendMode(1);
        return texture;
    };
    m_properties.SetOuterTexture(blendable(m_properties.GetOuterTexture()));
    m_properties.SetInnerTexture(blendable(m_properties.GetInnerTexture()));
}

RectF CBuildingItem::Transform(const Gdiplus::Matrix& m, bool refresh)
{
    Gdiplus::REAL e[6] = {};
    m.GetElements(e);
    // Only an exact mirror about an axis through the origin counts. One with a translation, such
    // as (-1, 0, 0, 1, 200, 0), goes to the base like any other transform and is not re-ordered.
    const bool horizontal = e[0] == -1 && e[1] == 0 && e[2] == 0 && e[3] == 1 && e[4] == 0 && e[5] == 0;
    const bool vertical = e[0] == 1 && e[1] == 0 && e[2] == 0 && e[3] == -1 && e[4] == 0 && e[5] == 0;
    if (!horizontal && !vertical)
        return TChildItem::Transform(m, refresh);
    // The base is told not to refresh, so that the cache is redrawn once, after the points are
    // back in order.
    const RectF r = TChildItem::Transform(m, false);
    // A mirror turns the outline's direction: it is put back in the order
    // it was built in (clockwise on screen from the corner the roof counts
    // from), so that a flip, which mirrors through here once, shades the
    // faces as a building drawn there. Only the shapes whose corners the
    // roof indexes that way are re-ordered.
    switch (m_shapeType) {
    case kRectangle:
    case kPolygon:
    case kMiterIntersect:
    case kCourtyard:
        NormaliseAfterMirror(vertical);
        break;
    case kIntersect:
        // Reversing is enough here: the tip is both first and last point of the closed outline, so
        // it stays first while the direction is restored.
        m_path->Reverse();
        if (m_basePath)
            m_basePath->Reverse();
        break;
    default:
        break;
    }
    InvalidateGeometry();
    if (refresh)
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
    return r;
}

void CBuildingItem::NormaliseAfterMirror(bool vertical)
{
    const int n = m_path->GetPointCount();
    if (n == 0)
        return;
    // Take corners A B C D A, clockwise from the top left. A horizontal mirror puts A at the top
    // right; reversed they read A D C B A, clockwise again but starting there. Turning the ring
    // one step back gives B A D C B, from the top left. After a vertical mirror A lies at the
    // bottom left, and one step forward gives D C B A D.
    m_path->Reverse();
    std::vector<PointF> points = m_path->GetPoints();
    std::vector<Gdiplus::BYTE> types(static_cast<size_t>(n));
    m_path->GetPathTypes(types.data(), n);
    // The ring turned by one corner, the point types staying in place; its
    // last point repeats the first again.
    if (vertical) {
        std::rotate(points.begin(), points.begin() + 1, points.end());
        points[size_t(n - 1)] = points[0];
    } else {
        std::rotate(points.rbegin(), points.rbegin() + 1, points.rend());
        points[0] = points[size_t(n - 1)];
    }
    // The types keep their places because the start mark belongs to the first point and the close
    // mark to the last, whichever corners now stand there.
    GraphicsPath turned(points.data(), types.data(), n, Gdiplus::FillModeAlternate);
    m_path->Reset();
    m_path->AddPath(&turned, false);
    if (m_basePath) {
        m_basePath->Reset();
        // The base path is the open outline, so the repeated last point is left off.
        if (n > 2)
            m_basePath->AddLines(points.data(), n - 1);
    }
}

void CBuildingItem::AppendPathTo(GraphicsPath* out, bool)
{
    if (!out)
        return;
    // Only this building's outline is grown, in a path of its own.
    GraphicsPath own(Gdiplus::FillModeAlternate);
    AppendOutlineTo(&own);
    if (own.GetPointCount() == 0)
        return;
    // The outline's size is used whether or not the outline is shown, as in GetBoundsOfPath.
    CUtilities::OffsetPath(&own, m_properties.GetOutline().GetSize(), 1, 4, 1.0, 0.25);
    out->AddPath(&own, false);
}

void CBuildingItem::WriteSvg(CSVGWriter& svg, double scale)
{
    const COutlineProp outline = m_properties.GetOutline();
    // A courtyard's court is no part of it: its ring goes in turned against
    // the wing's outline, a hole under the SVG's nonzero rule.
    GraphicsPath shape(Gdiplus::FillModeAlternate);
    AppendOutlineTo(&shape);
    // The shape is handed over in map units together with the scale, but the stroke width is
    // already multiplied by it.
    drawn_area::WriteAreaSvg(svg, &shape, m_properties.GetSolidFill(), outline, outline.GetSize() * scale, scale);
}

// Copying goes member by member, so a copy also carries the remembered wing depth and can still
// widen its wings again.
CBuildingItem::CBuildingItem(const CBuildingItem& other) = default;
CBuildingItem& CBuildingItem::operator=(const CBuildingItem& other) = default;
CBuildingItem::~CBuildingItem() = default;
