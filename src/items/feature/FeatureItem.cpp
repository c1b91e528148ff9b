/*
 * Holds the geometry, placement, editing, storage and labelling of a map feature shown with
 * library pictures: one picture, a set of instances, pictures along an open path, or pictures
 * filling a closed one. Single pictures and sets live by m_imagePosition and m_dimensions, while
 * the two path kinds live by m_path and pass much of the work to CItem. Three parallel vectors
 * hold instance positions, angles and properties, and an index means the same instance in each.
 * For a filled path an empty position vector marks the placement as stale, and UpdateRenderCache
 * rebuilds it before drawing. Code that changes geometry here generally calls InvalidateGeometry,
 * then RefitBox, then UpdateRenderCache, since each step reads what the one before it settled.
 */
#include "items/feature/FeatureItem.h"

#include "map/BaseProjection.h"
#include "records/MapArchive.h"
#include "render/Picture.h"
#include "render/PictureLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <unordered_map>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using Gdiplus::SizeF;

namespace {

// The low three bits of a GDI+ point type give its kind. Higher bits are flags such as the end of
// a closed figure, so types are masked before they are compared.
constexpr uint8_t kPathTypeMask = 0x07;
constexpr uint8_t kPathStart = 0;
constexpr uint8_t kPathLine = 1;
constexpr uint8_t kPathBezier = 3;

// The bounding rectangle of r turned by degrees about centre: x and y
// floored, width and height ceiled.
RectF RotatedBounds(const RectF& r, double degrees, const PointF& centre)
{
    // Turns the four corners and takes their extremes. A 10 x 10 square at (0, 0) turned 45
    // degrees about (5, 5) spans -2.07 to 12.07 on both axes, which gives x = -3 and width =
    // ceil(15.07) = 16.
    const double a = degrees * M_PI / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    const double xs[2] = {r.X, double(r.X) + r.Width};
    const double ys[2] = {r.Y, double(r.Y) + r.Height};
    for (double x : xs)
        for (double y : ys) {
            const double dx = x - centre.X;
            const double dy = y - centre.Y;
            const double rx = centre.X + dx * c - dy * s;
            const double ry = centre.Y + dx * s + dy * c;
            minX = std::min(minX, rx);
            maxX = std::max(maxX, rx);
            minY = std::min(minY, ry);
            maxY = std::max(maxY, ry);
        }
    // The size is measured from the floored corner, not from minX. Otherwise the part lost by
    // flooring would be missing at the right and bottom edges.
    const double x = std::floor(minX);
    const double y = std::floor(minY);
    return RectF(float(x), float(y), float(std::ceil(maxX - x)), float(std::ceil(maxY - y)));
}

// The figures of a flattened outline as polygons.
std::vector<std::vector<PointF>> OutlinePolygons(const GraphicsPath& path)
{
    // Flatten rewrites the path it is called on, so it works on a clone and the item keeps its
    // curves. The flatness of 0.25 bounds how far the line pieces may stray from the curve.
    std::unique_ptr<GraphicsPath> flat(path.Clone());
    flat->Flatten(nullptr, 0.25f);
    const std::vector<PointF> points = flat->GetPoints();
    const std::vector<Gdiplus::BYTE> types = flat->GetTypes();
    std::vector<std::vector<PointF>> figures;
    for (size_t i = 0; i < points.size() && i < types.size(); ++i) {
        // A start point opens a new polygon. The empty test covers a first point of another kind,
        // for which back() would have no element to return.
        if ((types[i] & kPathTypeMask) == kPathStart || figures.empty())
            figures.emplace_back();
        figures.back().push_back(points[i]);
    }
    return figures;
}

// The alternate (even-odd) fill test of a point against the polygons.
bool InsidePolygons(const std::vector<std::vector<PointF>>& figures, double x, double y)
{
    // Casts a ray from the point towards larger x and flips the answer at each edge it crosses. A
    // point in a hole crosses an even number of edges and so counts as outside, whichever way the
    // figures wind.
    bool inside = false;
    for (const std::vector<PointF>& f : figures) {
        const size_t n = f.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const double yi = f[i].Y, yj = f[j].Y;
            // One end must lie strictly below the other side of the test, so a corner shared by
            // two edges is not counted twice on a ray passing through it. Horizontal edges fail
            // the test too, which keeps yj - yi from being zero in the division.
            if ((yi > y) != (yj > y)) {
                const double xCross = f[i].X + (y - yi) * (double(f[j].X) - f[i].X) / (yj - yi);
                if (x < xCross)
                    inside = !inside;
            }
        }
    }
    return inside;
}

// Guards the grid walk of PlaceFillImages. A zero or NaN step would keep its loops from advancing
// properly and would spoil the bucket divisions, and steps below one unit would yield a huge
// number of candidates.
bool UsableStep(const SizeF& cell)
{
    return std::isfinite(cell.Width) && std::isfinite(cell.Height) && cell.Width >= 1 && cell.Height >= 1;
}

}  // namespace

CFeatureItem::CFeatureItem()
{
    m_canBlockLight = true;
    m_selectionBox.CornersOnly = true;
}

// Keeps the geometry kind and the style of the selection box in line with the type, so the type
// should be changed here and not by assigning m_featureType. Any number other than the two path
// types, including one read from an archive, is handled as a point.
void CFeatureItem::SetType(int type)
{
    m_featureType = type;
    m_hasShapeControlPoints = false;
    if (type == FEATURE_ALONG_PATH || type == FEATURE_FILL_PATH) {
        m_geometryKind = type == FEATURE_ALONG_PATH ? GEOMETRY_OPEN : GEOMETRY_CLOSED;
        m_selectionBox.CornersOnly = false;
    } else {
        m_geometryKind = GEOMETRY_POINT;
        m_selectionBox.CornersOnly = true;
    }
    InvalidateGeometry();
}

// Hands out pointers to the item's own vectors, so writes through them change the item at once.
// The caller has to keep the three at equal length and refresh the geometry itself.
void CFeatureItem::GetInstanceVectors(std::vector<PointF>*& positions, std::vector<double>*& angles,
                                      std::vector<CFeatureProperties>*& properties)
{
    positions = &m_instancePositions;
    angles = &m_instanceAngles;
    properties = &m_instanceProperties;
}

// Appends to the three vectors together, which keeps their indexes aligned. The frame in
// m_dimensions and the selection box are not touched, so a caller building a set has to settle
// those separately.
void CFeatureItem::AddInstance(const PointF& position, const CFeatureProperties& properties, double angle)
{
    m_instancePositions.push_back(position);
    m_instanceAngles.push_back(angle);
    m_instanceProperties.push_back(properties);
}

// Folds the failures into one null result: no library, an empty file name, a failed lookup, or a
// picture without a positive size. Callers can therefore scale by the width and height after a
// null test alone.
CPicture* CFeatureItem::LookupPicture(const CFeatureImageRef& ref) const
{
    CPicture* picture = nullptr;
    if (!m_symbolLibrary || ref.Image.empty())
        return nullptr;
    if (!m_symbolLibrary->Lookup(ref.Image, ref.Category, ref.Set, picture) || !picture)
        return nullptr;
    if (picture->GetWidth() <= 0 || picture->GetHeight() <= 0)
        return nullptr;
    return picture;
}

// Applies the item's own scale to the library size. When the picture can't be found, the item's
// current dimensions stand in, so a fill can still be spaced.
SizeF CFeatureItem::ScaledPictureSize(const CFeatureImageRef& ref) const
{
    const double scale = m_properties.GetScale();
    if (CPicture* picture = LookupPicture(ref))
        return SizeF(float(picture->GetWidth() * scale), float(picture->GetHeight() * scale));
    return SizeF(float(m_dimensions.Width * scale), float(m_dimensions.Height * scale));
}

// --- Bounds and centre ------------------------------------------------------------------

RectF CFeatureItem::GetFlattenedPathBounds(const GraphicsPath* path)
{
    // A missing or empty path gives a rectangle of zeros. Flattening first makes the bounds follow
    // the curve itself and not its control points, which may lie well outside it.
    RectF r(0, 0, 0, 0);
    if (!path || path->GetPointCount() == 0)
        return r;
    std::unique_ptr<GraphicsPath> flat(path->Clone());
    flat->Flatten(nullptr, 0.25f);
    flat->GetBounds(&r);
    return r;
}

// Has one rule for each kind of geometry. With unrotated set, a path or a set is measured as it
// was before its turn; a single picture's result ignores the angle in both cases, and
// GetSelectionBoxRect adds the turn for it.
RectF CFeatureItem::GetBounds(bool unrotated)
{
    const double scale = m_properties.GetScale();
    if (m_featureType == FEATURE_ALONG_PATH || m_featureType == FEATURE_FILL_PATH) {
        // The result goes through CachedBounds, so code that changes the outline, the scale or the
        // dimensions calls InvalidateGeometry before it asks for bounds again.
        return CachedBounds(unrotated, [this, scale](bool u) {
            RectF b(0, 0, 0, 0);
            if (m_path->GetPointCount() > 0) {
                std::unique_ptr<GraphicsPath> flat(m_path->Clone());
                flat->Flatten(nullptr, 0.25f);
                // The stored outline is already turned. Turning the flattened copy back by
                // -m_angle about the centre recovers the upright shape, and m_path itself stays as
                // it is.
                if (u && m_angle != 0) {
                    const auto back = MakeRotation(-m_angle, GetCenter(nullptr));
                    flat->Transform(back.get());
                }
                flat->GetBounds(&b);
            }
            // Pictures along a path may reach a full picture size beyond it, those in a fill half
            // of one. For a fill with a 40 x 20 picture at scale 0.5 the margins are 10 and 5, so
            // outline bounds of (100, 100, 200, 100) become (90, 95, 220, 110).
            const double factor = m_featureType == FEATURE_ALONG_PATH ? 1.0 : 0.5;
            const double mw = double(m_dimensions.Width) * scale * factor;
            const double mh = double(m_dimensions.Height) * scale * factor;
            return RectF(float(std::trunc(b.X - mw)), float(std::trunc(b.Y - mh)),
                         float(std::trunc(std::ceil(b.Width + 2 * mw))),
                         float(std::trunc(std::ceil(b.Height + 2 * mh))));
        });
    }
    // Without a measured picture the path supplies the bounds. This returns before the stroke
    // margin below is added.
    if (HasStandInShape()) {
        RectF r(0, 0, 0, 0);
        m_path->GetBounds(&r);
        return r;
    }
    RectF r;
    if (m_featureType == FEATURE_INSTANCE_SET) {
        // The dimensions of a set are its finished frame, because each instance carries its own
        // scale. The item's scale is therefore left out here, unlike in the branch for a single
        // picture.
        r = RectF(float(std::floor(m_imagePosition.X)), float(std::floor(m_imagePosition.Y)),
                  float(std::ceil(m_dimensions.Width)), float(std::ceil(m_dimensions.Height)));
        if (!unrotated && m_angle != 0)
            r = RotatedBounds(r, m_angle, GetCenter(nullptr));
    } else {
        r = RectF(float(std::floor(m_imagePosition.X)), float(std::floor(m_imagePosition.Y)),
                  float(std::ceil(double(m_dimensions.Width) * scale)),
                  float(std::ceil(double(m_dimensions.Height) * scale)));
    }
    const CShadowProp& stroke = m_properties.Stroke();
    // The stroke adds its size on all four sides, so a size of 3 makes the box 6 wider and 6
    // higher.
    if (stroke.GetShow()) {
        const float size = float(stroke.GetSize());
        r = RectF(r.X - size, r.Y - size, r.Width + 2 * size, r.Height + 2 * size);
    }
    return r;
}

// GetBounds(false) has already turned a set or a path, so just the single picture is turned here.
// Turning the others as well would apply the angle twice.
RectF CFeatureItem::GetSelectionBoxRect()
{
    const RectF r = GetBounds(false);
    if (m_featureType == FEATURE_SINGLE && m_angle != 0)
        return RotatedBounds(r, m_angle, GetCenter(nullptr));
    return r;
}

// A null path or the item's own path asks for the centre of the item; another path goes to the
// base class. The scale counts for a single picture and not for a set, as in GetBounds, but the
// position is not floored here, so small moves don't get lost in rounding.
PointF CFeatureItem::GetCenter(GraphicsPath* path)
{
    if ((!path || path == m_path.get()) && !HasStandInShape()) {
        if (m_featureType == FEATURE_SINGLE) {
            const double scale = m_properties.GetScale();
            return PointF(float(m_imagePosition.X + m_dimensions.Width * scale / 2),
                          float(m_imagePosition.Y + m_dimensions.Height * scale / 2));
        }
        if (m_featureType == FEATURE_INSTANCE_SET)
            return PointF(m_imagePosition.X + m_dimensions.Width / 2, m_imagePosition.Y + m_dimensions.Height / 2);
    }
    return CItem::GetCenter(path);
}

PointF CFeatureItem::GetRoutingPoint()
{
    if (GetType() == FEATURE_SINGLE)
        return GetCenter(nullptr);
    if (GetType() == FEATURE_INSTANCE_SET)
        return GetImagePosition();
    return GetPosition();
}

// Mirrors the margins of GetBounds, a full picture width along a path and half of one in a fill.
// Creation and loading pass the result to RefitBox as the margin.
double CFeatureItem::GetStrokeWidth()
{
    const double width = double(m_dimensions.Width) * m_properties.GetScale();
    if (m_featureType == FEATURE_ALONG_PATH)
        return width;
    if (m_featureType == FEATURE_FILL_PATH)
        return width / 2;
    return 0;
}

// True for a point feature whose dimensions are both zero but which has a path to show instead.
// Once either dimension is set, the picture's frame decides bounds and centre again.
bool CFeatureItem::HasStandInShape() const
{
    return (m_featureType == FEATURE_SINGLE || m_featureType == FEATURE_INSTANCE_SET) && m_dimensions.Width == 0 &&
           m_dimensions.Height == 0 && m_path->GetPointCount() > 0;
}

// The comparisons are strict, so rectangles that merely share an edge don't overlap. A rectangle
// of zero size still counts when it lies strictly inside the bounds.
bool CFeatureItem::BoundsOverlap(const RectF& r)
{
    const RectF b = GetBounds(false);
    return b.X < r.X + r.Width && b.Y < r.Y + r.Height && r.X < b.X + b.Width && r.Y < b.Y + b.Height;
}

// The two rectangles are passed upright with the angle beside them. Call this after changes to
// position, size or angle, because the selection box does not read them from the item by itself.
void CFeatureItem::RefitBox(double margin)
{
    m_selectionBox.SetRects(GetCenter(nullptr), GetBounds(true), GetOutlineBounds(true), m_angle, margin);
}

// Enlarges r by the label last measured in DrawAutoLabel; a width of 0 means there is none to add.
// With r 40 wide and a label of 100 x 12, grow is 31, so r moves 31 to the left, becomes 102 wide
// and gains 12 in height.
void CFeatureItem::AddDrawnExtent(RectF& r)
{
    const float w = m_autoLabelRect.Width;
    if (w == 0)
        return;
    if (r.Width < w) {
        const float grow = (w - r.Width) / 2 + 1;
        r.X -= grow;
        r.Width += 2 * grow;
    }
    r.Height += m_autoLabelRect.Height;
}

// --- Moving -----------------------------------------------------------------------------

void CFeatureItem::MoveCenterTo(const PointF& p, bool centred)
{
    // A path has no picture corner to place, so p is its centre whatever centred says. Transform
    // sees a pure translation here and keeps a fill's placement.
    if (m_featureType == FEATURE_ALONG_PATH || m_featureType == FEATURE_FILL_PATH) {
        const PointF c = GetCenter(nullptr);
        Gdiplus::Matrix m;
        m.Translate(p.X - c.X, p.Y - c.Y);
        Transform(m, true);
        m_imagePosition = p;
        return;
    }
    if (m_featureType == FEATURE_INSTANCE_SET) {
        // Centring goes through Transform so that the instances travel with the frame. The
        // position is set to p afterwards, replacing the shifted value that Transform left there.
        if (centred) {
            Gdiplus::Matrix m;
            m.Translate(p.X - m_imagePosition.X - m_dimensions.Width / 2,
                        p.Y - m_imagePosition.Y - m_dimensions.Height / 2);
            Transform(m, true);
        } else {
            m_imagePosition = p;
        }
        m_position = p;
        InvalidateGeometry();
        RefitBox(1.0);
        return;
    }
    if (centred) {
        const RectF box = GetSelectionBoxRect();
        m_imagePosition = PointF(p.X - box.Width / 2, p.Y - box.Height / 2);
    } else {
        m_imagePosition = p;
    }
    // For a single picture the item's position is the picture's corner, also when p was given as
    // the centre.
    m_position = m_imagePosition;
    InvalidateGeometry();
    RefitBox(1.0);
}

// Moves a point feature without resizing it, whereas TransformPlacement also applies the matrix's
// scale. The result covers the old and the new extent, labels included, so the caller can repaint
// both places.
RectF CFeatureItem::Transform(const Gdiplus::Matrix& m, bool refresh)
{
    if (m_featureType == FEATURE_ALONG_PATH || m_featureType == FEATURE_FILL_PATH) {
        Gdiplus::REAL e[6] = {1, 0, 0, 1, 0, 0};
        m.GetElements(e);
        // The comparison is exact on purpose: a fill may keep its placement just for a pure move.
        // Its positions are stored relative to the corner of the bounds, so they stay right when
        // the outline and the bounds shift together.
        const bool translation = e[0] == 1 && e[1] == 0 && e[2] == 0 && e[3] == 1;
        // A move carries the placement along with the bounds; any other
        // change of the outline places the pictures anew.
        if (!translation && m_featureType == FEATURE_FILL_PATH)
            m_instancePositions.clear();
        // The position of a path feature is its starting point, so it goes through the full matrix
        // together with the outline.
        if (HasPosition()) {
            PointF start = m_position;
            m.TransformPoints(&start, 1);
            m_position = start;
        }
        return CItem::Transform(m, refresh);
    }
    // Has to be measured before anything moves, or the area the item leaves would be missing from
    // the result.
    RectF before = GetSelectionBoxRect();
    AddDrawnExtent(before);
    // The box keeps its size: its centre moves.
    const PointF centre = GetCenter(nullptr);
    // The matrix acts on the centre and the shift it causes is applied to the corner. Doubling
    // about the origin with the centre at (50, 30) shifts the picture by (50, 30) and leaves its
    // size alone.
    PointF moved = centre;
    m.TransformPoints(&moved, 1);
    const float dx = moved.X - centre.X;
    const float dy = moved.Y - centre.Y;
    m_imagePosition.X += dx;
    m_imagePosition.Y += dy;
    if (m_featureType == FEATURE_INSTANCE_SET) {
        // Instance positions of a set are top left corners in the same coordinates as the frame.
        // Each is turned into a centre, moved and turned back, with kMissingBoxSize standing in
        // for a picture that can't be found. The property vector must be at least as long as the
        // position vector.
        for (size_t i = 0; i < m_instancePositions.size(); ++i) {
            const CFeatureProperties& record = m_instanceProperties[i];
            CPicture* picture = LookupPicture(record.GetPicture());
            const double scale = record.GetScale();
            const float w = picture ? float(picture->GetWidth() * scale) : kMissingBoxSize;
            const float h = picture ? float(picture->GetHeight() * scale) : kMissingBoxSize;
            PointF c(m_instancePositions[i].X + w / 2, m_instancePositions[i].Y + h / 2);
            m.TransformPoints(&c, 1);
            m_instancePositions[i] = PointF(c.X - w / 2, c.Y - h / 2);
        }
    }
    if (HasPosition()) {
        m_position.X += dx;
        m_position.Y += dy;
    }
    InvalidateGeometry();
    RefitBox(1.0);
    // A caller with more changes to come passes false and renders once at the end, as FlipAbout
    // does.
    if (refresh)
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
    RectF r = UnionRects(before, GetSelectionBoxRect());
    AddDrawnExtent(r);
    return r;
}

// Mirrors about an axis in two steps: it moves the centre to its mirror image, then flips the item
// in place. With the axis at x = 100 and the centre at 70 the shift is 2 * 30 = 60, which puts the
// centre at 130.
RectF CFeatureItem::FlipAbout(bool horizontal, bool vertical, const PointF& axis)
{
    const RectF old = GetBounds(false);
    const PointF c = GetCenter(nullptr);
    Gdiplus::Matrix m;
    m.Translate(horizontal ? 2 * (axis.X - c.X) : 0, vertical ? 2 * (axis.Y - c.Y) : 0);
    Transform(m, false);
    const RectF r = Flip(horizontal, vertical);
    return UnionRects(old, r);
}

// --- Resizing and mirroring stamps ------------------------------------------------------

namespace {

// Limits for the scale of a stamp, from a twentieth of the natural size to eight times it. They
// keep a drag from shrinking a picture to nothing or reversing its sign.
constexpr double kMinStampScale = 0.05;
constexpr double kMaxStampScale = 8.0;

}  // namespace

// Gives the corners clockwise from the top left of the upright box, each turned by the item's
// angle. ResizeByHandle refers to them by index, so the order must not change.
std::array<PointF, 4> CFeatureItem::TurnedCorners()
{
    const RectF b = GetBounds(true);
    std::array<PointF, 4> corners = {PointF(b.X, b.Y), PointF(b.X + b.Width, b.Y),
                                     PointF(b.X + b.Width, b.Y + b.Height), PointF(b.X, b.Y + b.Height)};
    if (m_angle != 0)
        MakeRotation(m_angle, GetCenter(nullptr))->TransformPoints(corners.data(), 4);
    return corners;
}

// Scales a stamp in proportion whatever keepRatio says, and holds the corner opposite the dragged
// handle in place. It derives one factor from the drag, applies it, measures how far the fixed
// corner has strayed, and shifts the item back by that much.
RectF CFeatureItem::ResizeByHandle(const PointF& from, const PointF& to, bool keepRatio, bool dragInProgress,
                                   bool passOn)
{
    // The outline is about to change shape, so the placement is dropped and gets rebuilt at the
    // next render.
    if (m_featureType == FEATURE_FILL_PATH)
        m_instancePositions.clear();
    if (m_featureType != FEATURE_SINGLE && m_featureType != FEATURE_INSTANCE_SET)
        return CItem::ResizeByHandle(from, to, keepRatio, dragInProgress, passOn);
    RectF r = GetSelectionBoxRect();
    AddDrawnExtent(r);
    m_viewContext.Moving = dragInProgress;
    // Which corner stays, and the signs of the change, by handle.
    struct Corner {
        int handle;
        int fixed;
        int signX;
        int signY;
    };
    // The signs make an outward drag positive at each corner. Handle 7 sits opposite corner 0, the
    // top left, so it grows towards the right and down; handle 0 grows towards the left and up. A
    // handle not listed here leaves the item unchanged.
    static constexpr Corner kCorners[] = {{7, 0, 1, 1}, {5, 1, -1, 1}, {2, 3, 1, -1}, {0, 2, -1, -1}};
    const Corner* corner = nullptr;
    for (const Corner& c : kCorners)
        if (c.handle == m_activeHandle)
            corner = &c;
    const RectF bounds = GetBounds(true);
    // A picture of no size (not measured yet) is not scaled.
    if (!corner || !(bounds.Width > 0) || !(bounds.Height > 0) || !IsFinitePoint(from) || !IsFinitePoint(to))
        return r;
    // Taken before the scale changes, since these are the places the fixed corner has to return
    // to.
    const std::array<PointF, 4> before = TurnedCorners();
    PointF moved[2] = {from, to};
    // Brings the drag into the item's upright axes. Without this, pulling a turned picture along
    // its own width would be read partly as a change in height.
    if (m_angle != 0)
        MakeRotation(-m_angle, GetCenter(nullptr))->TransformPoints(moved, 2);
    const double dx = corner->signX * (double(moved[1].X) - moved[0].X) / bounds.Width;
    const double dy = corner->signY * (double(moved[1].Y) - moved[0].Y) / bounds.Height;
    // The axis that changed more wins.
    const double f = 1 + (std::fabs(dx) < std::fabs(dy) ? dy : dx);
    if (!std::isfinite(f))
        return r;
    if (m_featureType == FEATURE_SINGLE) {
        // Dragging past the fixed corner can make f negative; the clamp then holds the picture at
        // the smallest scale.
        m_properties.SetScale(std::clamp(f * m_properties.GetScale(), kMinStampScale, kMaxStampScale));
    } else {
        for (CFeatureProperties& instance : m_instanceProperties)
            instance.SetScale(std::clamp(f * instance.GetScale(), kMinStampScale, kMaxStampScale));
        m_dimensions = Gdiplus::SizeF(float(m_dimensions.Width * f), float(m_dimensions.Height * f));
    }
    // The new size must be in effect before the corners are measured again.
    InvalidateGeometry();
    RefitBox(1.0);
    const std::array<PointF, 4> after = TurnedCorners();
    // Scaling keeps the image position, which is the top left corner, so another fixed corner
    // drifts. When handle 0 enlarges an upright 100 x 50 picture to 120 x 60, the bottom right
    // corner has moved by (20, 10) and delta is (-20, -10). For a turned item this also makes up
    // for the shifted centre of rotation.
    const PointF delta(before[size_t(corner->fixed)].X - after[size_t(corner->fixed)].X,
                       before[size_t(corner->fixed)].Y - after[size_t(corner->fixed)].Y);
    if (m_featureType == FEATURE_INSTANCE_SET) {
        // The arrangement scales about the set's corner with the pictures.
        const PointF p = m_imagePosition;
        // With the corner at x = 10 and f = 1.5, an instance at 30 goes to 10 + 1.5 * 20 = 40
        // before delta is added. The frame's old corner is the reference, so m_imagePosition is
        // moved after this loop.
        for (PointF& q : m_instancePositions)
            q = PointF(float(p.X + f * (q.X - p.X) + delta.X), float(p.Y + f * (q.Y - p.Y) + delta.Y));
    }
    m_imagePosition.X += delta.X;
    m_imagePosition.Y += delta.Y;
    if (HasPosition()) {
        m_position.X += delta.X;
        m_position.Y += delta.Y;
    }
    InvalidateGeometry();
    RefitBox(1.0);
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    r = UnionRects(r, GetSelectionBoxRect());
    AddDrawnExtent(r);
    r.Inflate(1, 1);
    return r;
}

// Toggles flags in the picture records, so flipping twice brings back the first state. The frame
// does not change, and the extent measured at the start still holds at the end. Path features
// mirror their outline in the base class instead.
RectF CFeatureItem::Flip(bool horizontal, bool vertical)
{
    if (m_featureType != FEATURE_SINGLE && m_featureType != FEATURE_INSTANCE_SET)
        return CItem::Flip(horizontal, vertical);
    RectF r = GetSelectionBoxRect();
    AddDrawnExtent(r);
    // Each picture turns over where it stands: an instance set's
    // arrangement is not mirrored.
    auto turnOver = [&](CFeatureProperties& record) {
        if (vertical)
            record.SetFlipV(!record.GetFlipV());
        if (horizontal)
            record.SetFlipH(!record.GetFlipH());
    };
    if (m_featureType == FEATURE_SINGLE) {
        turnOver(m_properties);
    } else {
        for (CFeatureProperties& instance : m_instanceProperties)
            turnOver(instance);
    }
    AddDrawnExtent(r);
    r.Inflate(1, 1);
    RefitBox(1.0);
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    return r;
}

// Lets point features grow with the matrix, where Transform would just move their centres. Path
// features need no such distinction and go straight to Transform.
RectF CFeatureItem::TransformPlacement(const Gdiplus::Matrix& m, bool refresh)
{
    if (m_featureType != FEATURE_SINGLE && m_featureType != FEATURE_INSTANCE_SET)
        return Transform(m, refresh);
    Gdiplus::REAL e[6] = {1, 0, 0, 1, 0, 0};
    m.GetElements(e);
    // A scale is read from the first element alone, and just when the matrix has no shear, turn or
    // offset. A matrix that doubles gives s = 2, while one with an offset gives s = 1 and acts
    // purely as a move. A zero, negative or non-finite scale returns an empty rectangle and
    // changes nothing.
    const double s = e[1] == 0 && e[2] == 0 && e[4] == 0 && e[5] == 0 ? double(e[0]) : 1.0;
    if (!std::isfinite(s) || !(s > 0))
        return RectF(0, 0, 0, 0);
    RectF before = GetSelectionBoxRect();
    AddDrawnExtent(before);
    if (m_featureType == FEATURE_SINGLE) {
        // The picture grows about its centre; the matrix then moves that.
        const double old = m_properties.GetScale();
        m_properties.SetScale(old * s);
        // Moves the corner by half the change in size so that the centre holds still. A picture 40
        // wide going from scale 1 to 2 shifts by 40 * 0.5 * (1 - 2) = -20.
        m_imagePosition.X += float(m_dimensions.Width * 0.5 * (old - old * s));
        m_imagePosition.Y += float(m_dimensions.Height * 0.5 * (old - old * s));
        if (HasPosition())
            m_position = m_imagePosition;
        InvalidateGeometry();
        // Transform now shifts the enlarged picture by its centre, and carries the position along
        // by the same amount.
        const RectF moved = Transform(m, refresh);
        RectF r = UnionRects(before, moved);
        r.Inflate(2, 2);
        return r;
    }
    // A set: its frame moves by its centre, then each instance grows and
    // moves by its own.
    PointF centre(m_imagePosition.X + m_dimensions.Width * 0.5f, m_imagePosition.Y + m_dimensions.Height * 0.5f);
    m.TransformPoints(&centre, 1);
    m_imagePosition = PointF(centre.X - m_dimensions.Width * 0.5f, centre.Y - m_dimensions.Height * 0.5f);
    m_dimensions = Gdiplus::SizeF(float(m_dimensions.Width * s), float(m_dimensions.Height * s));
    for (size_t i = 0; i < m_instancePositions.size() && i < m_instanceProperties.size(); ++i) {
        CFeatureProperties& record = m_instanceProperties[i];
        record.SetScale(std::clamp(record.GetScale() * s, kMinStampScale, kMaxStampScale));
        CPicture* picture = LookupPicture(record.GetPicture());
        // Here a picture that can't be found counts as having no size, so the stored point itself
        // is moved.
        const float w = picture ? float(picture->GetWidth() * record.GetScale()) : 0;
        const float h = picture ? float(picture->GetHeight() * record.GetScale()) : 0;
        PointF c(m_instancePositions[i].X + w / 2, m_instancePositions[i].Y + h / 2);
        m.TransformPoints(&c, 1);
        m_instancePositions[i] = PointF(c.X - w / 2, c.Y - h / 2);
    }
    if (HasPosition())
        m_position = m_imagePosition;
    InvalidateGeometry();
    // Without refresh neither the selection box nor the render cache is updated, and both are left
    // to the caller.
    if (refresh) {
        RefitBox(1.0);
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
    }
    RectF r = UnionRects(before, GetSelectionBoxRect());
    AddDrawnExtent(r);
    r.Inflate(2, 2);
    return r;
}

// Adds the change of the item's angle to the angle of each instance, so the pictures turn with the
// set. The argument is the angle held before the turn; if nothing changed, the render is skipped
// too.
void CFeatureItem::TurnInstances(double before)
{
    if (m_featureType != FEATURE_INSTANCE_SET || m_angle == before)
        return;
    const double turn = m_angle - before;
    for (double& angle : m_instanceAngles) {
        // fmod keeps the sign of its first argument, hence the correction that brings the result
        // into 0 to 360. An angle of 350 turned by 30 becomes 20, and 10 turned by -30 becomes
        // 340.
        angle = std::fmod(angle + turn, 360.0);
        if (angle < 0)
            angle += 360.0;
    }
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

RectF CFeatureItem::RotateByDrag(const PointF& from, const PointF& to, bool dragInProgress)
{
    // The base class changes m_angle, so the old value has to be saved first; TurnInstances works
    // from the difference.
    const double before = m_angle;
    const RectF r = CItem::RotateByDrag(from, to, dragInProgress);
    TurnInstances(before);
    return r;
}

RectF CFeatureItem::Rotate(const PointF* about, bool dragInProgress, bool aboutGiven, double degrees)
{
    const double before = m_angle;
    const RectF r = CItem::Rotate(about, dragInProgress, aboutGiven, degrees);
    TurnInstances(before);
    return r;
}

// Carries a point feature over by its centre and keeps its size. It returns 0 on success and 1
// when the centre has no valid place in either projection, in which case nothing has been changed
// yet.
int CFeatureItem::Reproject(CBaseProjection& from, CBaseProjection& to)
{
    if (m_featureType != FEATURE_SINGLE && m_featureType != FEATURE_INSTANCE_SET) {
        // Reprojection can bend the outline, so a fill has to be placed anew.
        if (m_featureType == FEATURE_FILL_PATH)
            m_instancePositions.clear();
        return CItem::Reproject(from, to);
    }
    // The dimensions of a set are already final, so its centre is found without the item's scale.
    const double scale = m_featureType == FEATURE_SINGLE ? m_properties.GetScale() : 1.0;
    const float halfW = float(double(m_dimensions.Width) * 0.5 * scale);
    const float halfH = float(double(m_dimensions.Height) * 0.5 * scale);
    const PointF centre(m_imagePosition.X + halfW, m_imagePosition.Y + halfH);
    double latitude = 0;
    double longitude = 0;
    from.Unproject(centre, latitude, longitude);
    // Written as a negated range test so that NaN coordinates are refused along with those out of
    // range.
    if (!(latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180))
        return 1;
    const PointF carried = to.Project(latitude, longitude);
    if (!IsFinitePoint(carried))
        return 1;
    const float dx = carried.X - centre.X;
    const float dy = carried.Y - centre.Y;
    m_imagePosition.X += dx;
    m_imagePosition.Y += dy;
    // The instances take the same shift as the frame. The arrangement is thus moved as a whole and
    // not distorted by the new projection.
    for (PointF& q : m_instancePositions) {
        q.X += dx;
        q.Y += dy;
    }
    if (HasPosition()) {
        m_position.X += dx;
        m_position.Y += dy;
    }
    InvalidateGeometry();
    RefitBox(1.0);
    return 0;
}

// --- Drawing a path feature click by click ----------------------------------------------

void CFeatureItem::AddDrawingPoint(const PointF& p)
{
    // The first click just fixes the starting point; segments begin with the second.
    if (!HasPosition()) {
        m_position = p;
        return;
    }
    PointF last = m_position;
    // Before any segment exists the path has no last point, so the starting point serves as the
    // previous one.
    if (m_path->GetPointCount() > 0)
        m_path->GetLastPoint(&last);
    // A click within half a unit of the previous point on both axes is dropped, so that a double
    // click adds no tiny segment.
    if (IsNear(p.X, last.X, 0.5) && IsNear(p.Y, last.Y, 0.5))
        return;
    if (!HitAnchor(p))
        m_basePath->AddLine(last, p);
    const CToolSettings* tool = GetToolSettings();
    const int pen = tool ? tool->PenType : CToolSettings::kPenLine;
    if (pen == CToolSettings::kPenBezier) {
        // The curve is kept pending and not added to the path yet. With its last three points all
        // at p it runs straight until they are changed.
        m_pendingBezier.Set(last, p, p, p);
    } else if (pen == CToolSettings::kPenLine) {
        // Points collected from a stroke replace the straight line to p when there are any.
        if (m_strokePoints.empty())
            m_path->AddLine(last, p);
        else
            AddScaledLines(m_path.get(), m_strokePoints, 1.0);
    }
}

void CFeatureItem::CompleteCreation(const CCreationContext& context)
{
    // A fill needs a closed outline, so the last point is joined to the start with the pen in use.
    // The joining piece is skipped when the two are within half a unit of each other.
    if (m_featureType == FEATURE_FILL_PATH && HasPosition()) {
        const PointF start = m_position;
        PointF last = start;
        if (m_path->GetPointCount() > 0)
            m_path->GetLastPoint(&last);
        if (!IsNear(last.X, start.X, 0.5) || !IsNear(last.Y, start.Y, 0.5)) {
            const CToolSettings* tool = GetToolSettings();
            const int pen = tool ? tool->PenType : CToolSettings::kPenLine;
            if (pen == CToolSettings::kPenBezier) {
                m_pendingBezier.Set(last, start, start, start);
                // Commits the curve just set as pending; otherwise the outline would be closed
                // without it.
                ResolveDrawPoint();
            } else if (m_strokePoints.empty()) {
                m_path->AddLine(last, start);
            } else {
                m_strokePoints.push_back(start);
                AddScaledLines(m_path.get(), m_strokePoints, 1.0);
            }
        }
        m_path->CloseFigure();
    }
    // With a cache slot from the caller the item attaches to that; without one it takes a new id.
    if (context.cacheSlot)
        AttachRenderCache(context.cacheSlot);
    else
        m_id = NextId();
    m_drawPoint = PointF(-1, -1);
    InvalidateGeometry();
    RefitBox(GetStrokeWidth());
    // For a new fill the position vector is still empty, so this call also makes the first
    // placement.
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

void CFeatureItem::ResetShape(bool keepRotation)
{
    Reset();
    m_selectionBox.CornersOnly = false;
    m_instancePositions.clear();
    m_instanceProperties.clear();
    // With keepRotation the instance angles survive while positions and properties go, so the
    // vectors differ in length until a placement or a load clears and refills them.
    if (!keepRotation) {
        SetAngle(0);
        m_instanceAngles.clear();
    }
}

// --- Placement --------------------------------------------------------------------------

void CFeatureItem::SamplePathPoints(const GraphicsPath* path, std::vector<PointF>& out)
{
    // Appends to out without clearing it. Points on lines are taken as they are, and a curve adds
    // its start and two points on the way. A path of start A, line to B and a curve to D yields A,
    // B, the curve at 0.25 and 0.75, and D.
    if (!path)
        return;
    const std::vector<PointF> pts = path->GetPoints();
    const std::vector<Gdiplus::BYTE> types = path->GetTypes();
    const size_t n = std::min(pts.size(), types.size());
    const auto kind = [&](size_t i) { return uint8_t(types[i] & kPathTypeMask); };
    size_t i = 0;
    while (i < n) {
        // In GDI+ a curve is its current point followed by three Bezier points. Whether a curve
        // begins at i is therefore seen from the kind of the next point.
        const bool endsHere = i + 1 >= n || kind(i + 1) != kPathBezier;
        if (endsHere) {
            // Of two equal neighbours the first is dropped and the second is taken in the next
            // round. The end of a curve is kept even when the next point repeats it.
            const bool repeated = kind(i) != kPathBezier && i + 1 < n && pts[i].X == pts[i + 1].X &&
                                  pts[i].Y == pts[i + 1].Y;
            if (!repeated)
                out.push_back(pts[i]);
            ++i;
            continue;
        }
        if (i + 3 >= n) {
            // A curve cut short: its points as they stand.
            for (; i < n; ++i)
                out.push_back(pts[i]);
            break;
        }
        CBezierSegment segment;
        segment.Set(pts[i], pts[i + 1], pts[i + 2], pts[i + 3]);
        out.push_back(pts[i]);
        out.push_back(segment.GetPointAt(0.25));
        out.push_back(segment.GetPointAt(0.75));
        // Stops on the curve's end point, which may also be the start of the next curve.
        i += 3;
    }
}

std::vector<PointF> CFeatureItem::SampleOwnPath()
{
    std::vector<PointF> out;
    const std::unique_ptr<GraphicsPath> copy = CopyPath(m_path.get());
    SamplePathPoints(copy.get(), out);
    return out;
}

// Does nothing while a placement exists, so clearing the positions is how other methods ask for a
// new one. PlaceFillImages stores at least one instance, which keeps an outline too small for any
// picture from being placed again at each render.
void CFeatureItem::EnsureFillPlacement()
{
    if (m_featureType == FEATURE_FILL_PATH && m_instancePositions.empty() && m_path->GetPointCount() > 0)
        PlaceFillImages();
}

void CFeatureItem::PlaceFillImages()
{
    // Spacing is a percentage of the picture's scaled size. A picture 40 wide at scale 0.5 with a
    // spacing of 150 gives a cell 30 wide.
    const double spacing = m_properties.GetFillSpacing() / 100.0;
    const double scale = m_properties.GetScale();
    const bool multi = m_properties.IsMultiImage();
    const std::vector<CFeatureImageRef> list = m_properties.GetCycleList();
    // Cycling through several pictures starts with the first of the list; an empty list gives an
    // empty reference.
    CFeatureImageRef current = multi ? (list.empty() ? CFeatureImageRef() : list.front()) : m_properties.GetPicture();
    int index = 0;
    std::vector<CFeatureImageRef> recorded;
    std::vector<PointF> accepted;

    SizeF size = ScaledPictureSize(current);
    SizeF largest = size;
    SizeF cell(float(size.Width * spacing), float(size.Height * spacing));

    const std::vector<std::vector<PointF>> outline = OutlinePolygons(*m_path);
    const RectF r = GetFlattenedPathBounds(m_path.get());
    const PointF c = CItem::GetCenter(m_path.get());
    const double minX = r.X, minY = r.Y, maxX = double(r.X) + r.Width, maxY = double(r.Y) + r.Height;
    const int pattern = m_properties.GetFillPattern();
    // Random values come from the document's engine that the view context
    // carries, so that a seed repeats a fill; without one nothing is drawn
    // (Scatter keeps the grid points, Random cycling goes in order).
    std::mt19937* random = m_viewContext.Random;
    // A value of 0.5 lands exactly in the middle of the scatter range, which is the grid point
    // itself.
    const auto fraction = [random] { return random ? RandomInRange(*random, 0, 1) : 0.5; };

    // Scatter compares a candidate with the accepted points near it only:
    // points in buckets of the first cell's size.
    const SizeF bucket = cell;
    std::unordered_map<int64_t, std::vector<size_t>> buckets;
    const auto bucketKey = [&](double x, double y) {
        // Packs the two bucket numbers into one key, x in the upper half and y in the lower. The
        // mask stops the sign bits of a negative y from spilling into x: bucket (1, -1) becomes
        // 0x1FFFFFFFF. The search in isFree builds its keys the same way, and the two must stay
        // alike.
        const int64_t bx = int64_t(std::floor(x / bucket.Width));
        const int64_t by = int64_t(std::floor(y / bucket.Height));
        return (bx << 32) ^ (by & 0xFFFFFFFF);
    };
    const auto isFree = [&](const PointF& q) {
        if (!InsidePolygons(outline, q.X, q.Y))
            return false;
        // The cell can grow after the bucket size was fixed, so the search widens with it. A cell
        // of 50 over buckets of 20 looks three buckets to each side.
        const int64_t reachX = int64_t(std::ceil(cell.Width / bucket.Width));
        const int64_t reachY = int64_t(std::ceil(cell.Height / bucket.Height));
        const int64_t bx = int64_t(std::floor(q.X / bucket.Width));
        const int64_t by = int64_t(std::floor(q.Y / bucket.Height));
        for (int64_t x = bx - reachX; x <= bx + reachX; ++x)
            for (int64_t y = by - reachY; y <= by + reachY; ++y) {
                const auto found = buckets.find((x << 32) ^ (y & 0xFFFFFFFF));
                if (found == buckets.end())
                    continue;
                for (size_t k : found->second) {
                    const PointF& p = accepted[k];
                    // Compares two boxes of the current cell size centred on the points. They
                    // collide when the points are closer than a cell on both axes; boxes that just
                    // touch are allowed.
                    const double qx = q.X - cell.Width / 2.0, qy = q.Y - cell.Height / 2.0;
                    const double px = p.X - cell.Width / 2.0, py = p.Y - cell.Height / 2.0;
                    if (qx + cell.Width > px && qy + cell.Height > py && qx < px + cell.Width &&
                        qy < py + cell.Height)
                        return false;
                }
            }
        return true;
    };
    // Chooses the picture for the next accepted point. It reads list[index], so it may run just
    // with a list that isn't empty, which consider checks.
    const auto pickNext = [&]() {
        const int count = static_cast<int>(list.size());
        if (count >= 2) {
            if (m_properties.GetMultiImageMode() == CFeatureProperties::kCycleInOrder) {
                ++index;
            } else {
                int next = index;
                // Draws again until the picture differs from the last one. The loop can end
                // because there are at least two entries to choose from.
                while (next == index)
                    next = random ? int((*random)() % unsigned(count)) : (index + 1) % count;
                index = next;
            }
        }
        if (index >= count)
            index = 0;
        current = list[static_cast<size_t>(index)];
        const SizeF next = ScaledPictureSize(current);
        largest = SizeF(std::max(largest.Width, next.Width), std::max(largest.Height, next.Height));
        // The cell grows and never shrinks. The walk reads it at each step, so once a larger
        // picture has come up, the remaining steps in all directions use the wider spacing.
        cell = SizeF(std::max(cell.Width, float(next.Width * spacing)), std::max(cell.Height, float(next.Height * spacing)));
    };
    const auto consider = [&](double x, double y) {
        PointF q{float(x), float(y)};
        if (pattern == CFeatureProperties::FILL_SCATTER) {
            // The two draws stand in separate statements so that x takes the first and y the
            // second; as arguments of one call their order would not be fixed. They are made for
            // rejected candidates too, which is part of what a seed repeats.
            const double r1 = fraction();
            const double r2 = fraction();
            // Shifts the grid point by up to one cell either way. With x = 100 and a cell of 20
            // the fraction 0 gives 80, 0.5 gives 100 and values near 1 approach 120.
            q = PointF(float((x - cell.Width) + 2 * cell.Width * r1), float((y - cell.Height) + 2 * cell.Height * r2));
            if (!isFree(q))
                return;
            // Stores the index the point is about to get, so this has to come before the push_back
            // below.
            buckets[bucketKey(q.X, q.Y)].push_back(accepted.size());
        } else if (!InsidePolygons(outline, q.X, q.Y)) {
            return;
        }
        accepted.push_back(q);
        // One picture is recorded for each accepted point, which keeps the two vectors aligned for
        // the sorting at the end.
        if (multi && !list.empty()) {
            recorded.push_back(current);
            pickNext();
        }
    };

    if (UsableStep(cell)) {
        const float half = pattern == CFeatureProperties::FILL_BRICK ? cell.Width / 2 : 0;
        // Rows upwards and downwards from the centre row; rows an odd number
        // of rows away start half a cell along (Brick).
        const auto walkRows = [&](bool down, bool right) {
            // Upward walks begin one row above the centre and so count from 1, which keeps odd and
            // even rows alternating across the centre row.
            int row = down ? 0 : 1;
            for (double y = down ? c.Y : c.Y - cell.Height; down ? y < maxY : y > minY;
                 y += down ? cell.Height : -cell.Height, ++row) {
                const double shift = (row % 2) ? half : 0;
                // The leftward walk starts one cell before the rightward one, so no column is
                // visited twice. With the centre at 100, a cell of 20 and a shift of 10, one takes
                // 110, 130 and so on, the other 90, 70 and so on.
                for (double x = (right ? c.X : c.X - cell.Width) + shift; right ? x < maxX : x > minX;
                     x += right ? cell.Width : -cell.Width)
                    consider(x, y);
            }
        };
        // The order of the four walks decides which point gets which picture and which random
        // values, so changing it would alter the fill that a seed produces.
        walkRows(true, true);
        walkRows(true, false);
        walkRows(false, false);
        walkRows(false, true);
    }

    // Dimensions of a filled path: the largest picture placed, unscaled, so
    // that the bounds reach half of it beyond the outline.
    if (scale > 0 && std::isfinite(scale) && largest.Width > 0 && largest.Height > 0)
        m_dimensions = SizeF(float(largest.Width / scale), float(largest.Height / scale));
    // The new dimensions change the bounds, and the origin for the stored positions is taken from
    // those bounds. Reading them before this call could give a corner that no longer fits.
    InvalidateGeometry();
    const RectF bounds = GetBounds(false);
    const PointF origin(bounds.X, bounds.Y);

    m_instancePositions.clear();
    m_instanceAngles.clear();
    m_instanceProperties.clear();
    // Positions are stored relative to the corner of the bounds, unlike those of a set. That is
    // why Transform can move a filled path without touching them. A record names a picture just
    // when several are in use.
    const auto store = [&](const PointF& p, const CFeatureImageRef* ref) {
        CFeatureProperties record;
        if (ref)
            record.SetPicture(*ref);
        m_instancePositions.push_back(PointF(p.X - origin.X, p.Y - origin.Y));
        m_instanceAngles.push_back(0);
        m_instanceProperties.push_back(record);
    };
    // Falls back to one instance at the centre, which also keeps the position vector from staying
    // empty.
    if (accepted.empty() || (multi && recorded.empty())) {
        store(c, multi ? &current : nullptr);
        return;
    }
    // Sorts indexes and not points, so that each point keeps its recorded picture. The result runs
    // from top to bottom and then left to right, and equal points stay in the order they were
    // accepted.
    std::vector<size_t> order(accepted.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return accepted[a].Y < accepted[b].Y || (accepted[a].Y == accepted[b].Y && accepted[a].X < accepted[b].X);
    });
    for (size_t k : order)
        store(accepted[k], multi ? &recorded[k] : nullptr);
}

// --- Properties -------------------------------------------------------------------------

bool CFeatureItem::ApplyProperties(const CItemProperties* properties)
{
    if (!properties || properties->GetItemType() != ItemType::Feature)
        return false;
    const auto* incoming = dynamic_cast<const CFeatureProperties*>(properties);
    if (!incoming)
        return false;
    const CFeatureProperties n(*incoming);
    // An item without dimensions has not been set up yet, so its first record is taken even if it
    // equals the current one or the properties are locked.
    const bool sized = m_dimensions.Width != 0 || m_dimensions.Height != 0;
    if (sized && (m_properties == n || IsLockedProperties()))
        return false;
    // A change of name alone affects neither geometry nor placement, so the render cache is left
    // alone.
    if (sized && m_properties.DiffersOnlyInName(n)) {
        m_properties = n;
        m_properties.SetAllValid();
        return true;
    }
    // Read under the old properties, so that the item can be put back on this centre after its
    // size has changed.
    const PointF c0 = GetCenter(nullptr);
    bool recentre = false;
    const CFeatureImageRef picture = n.GetPicture();
    if ((picture != m_properties.GetPicture() && n.IsValid(CFeatureProperties::kPicture)) || !sized) {
        // If the new picture can't be found, the old dimensions stay in force.
        if (CPicture* found = LookupPicture(picture))
            m_dimensions = SizeF(float(found->GetWidth()), float(found->GetHeight()));
        recentre = true;
    }
    if (n.GetScale() != m_properties.GetScale())
        recentre = true;
    if (m_featureType == FEATURE_FILL_PATH) {
        const CFeatureProperties& o = m_properties;
        // Compares what the placement depends on, and has to do so while m_properties still holds
        // the old values. Other changes, such as the stroke, keep the existing placement, so a
        // random fill doesn't rearrange itself.
        const bool keep = n.GetFillSpacing() == o.GetFillSpacing() && n.GetFillPattern() == o.GetFillPattern() &&
                          n.GetScale() == o.GetScale() && picture == o.GetPicture() &&
                          n.IsMultiImage() == o.IsMultiImage() && n.GetMultiImageMode() == o.GetMultiImageMode() &&
                          (!o.IsMultiImage() || CFeatureProperties::CycleListsEqual(n.CycleList(), o.CycleList()));
        if (!keep)
            m_instancePositions.clear();
    }
    m_properties = n;
    InvalidateGeometry();
    if (recentre) {
        const PointF c1 = GetCenter(nullptr);
        // Doubling the scale of a picture 40 wide moves its centre from 20 to 40 past the corner,
        // so the corner goes back by 20.
        m_imagePosition.X += c0.X - c1.X;
        m_imagePosition.Y += c0.Y - c1.Y;
        InvalidateGeometry();
    }
    m_properties.SetAllValid();
    // Placing a fill sets its dimensions and with them the bounds, so it comes before the box is
    // fitted.
    EnsureFillPlacement();
    RefitBox(1.0);
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    return true;
}

void CFeatureItem::UpdateRenderCache(bool quick, const RectF& clip)
{
    // The placement decides the bounds of a filled path, which size the
    // cache: it comes first.
    EnsureFillPlacement();
    CItem::UpdateRenderCache(quick, clip);
}

// --- Archive ----------------------------------------------------------------------------

void CFeatureItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    // One method serves both directions, so fields must be read in the order in which they are
    // written.
    archive.BeginItemElement(ItemType::Feature);
    CItem::Serialize(archive, major, minor, snapshot);
    const bool storing = archive.IsStoring();
    ExchangePaths(archive);
    if (storing) {
        archive.WritePoint(PropertyKey::Dimensions, PointF(m_dimensions.Width, m_dimensions.Height));
        archive.WritePoint(PropertyKey::Position, m_imagePosition);
        archive.WriteInt(PropertyKey::Type, m_featureType);
    } else {
        PointF dimensions(m_dimensions.Width, m_dimensions.Height);
        (void)archive.ReadPoint(PropertyKey::Dimensions, dimensions);
        m_dimensions = SizeF(dimensions.X, dimensions.Y);
        (void)archive.ReadPoint(PropertyKey::Position, m_imagePosition);
        int32_t type = m_featureType;
        (void)archive.ReadInt(PropertyKey::Type, type);
        // Goes through SetType so that the geometry kind and the selection box follow the loaded
        // type. It must come before the instance list, whose presence depends on the type.
        SetType(type);
    }
    m_properties.Serialize(archive);
    // A fill's instances are written always but read just from formats that have them. For an
    // older format the list stays as it was, and if it is empty the fill is placed at the next
    // render.
    const bool hasInstances = m_featureType == FEATURE_INSTANCE_SET ||
                              (m_featureType == FEATURE_FILL_PATH && (storing || IsFormatAtLeast(major, minor, kFillCacheSince)));
    if (hasInstances) {
        if (storing) {
            archive.WriteCount(static_cast<int32_t>(m_instancePositions.size()));
            for (size_t i = 0; i < m_instancePositions.size(); ++i) {
                archive.WritePoint(PropertyKey::Position, m_instancePositions[i]);
                archive.WriteDouble(PropertyKey::Angle, m_instanceAngles[i]);
                m_instanceProperties[i].Serialize(archive);
            }
        } else {
            // Empties the vectors first, so that loading into an item already in use replaces its
            // instances.
            m_instancePositions.clear();
            m_instanceAngles.clear();
            m_instanceProperties.clear();
            int32_t count = 0;
            // ReadCount refuses a count larger than the data that follows,
            // and the loop stops at the first damaged instance.
            if (archive.ReadCount(count)) {
                for (int32_t i = 0; i < count && archive.IsOk(); ++i) {
                    PointF position(0, 0);
                    double angle = 0;
                    CFeatureProperties record;
                    (void)archive.ReadPoint(PropertyKey::Position, position);
                    (void)archive.ReadDouble(PropertyKey::Angle, angle);
                    record.Serialize(archive);
                    // A record that failed halfway is not added; the instances read before it
                    // remain.
                    if (!archive.IsOk())
                        break;
                    AddInstance(position, record, angle);
                }
            }
        }
    }
    // Refits the box once type, dimensions and instances are in place. The render cache is not
    // built here.
    if (!storing && archive.IsOk()) {
        InvalidateGeometry();
        RefitBox(GetStrokeWidth());
    }
    archive.EndSection();
}

// Writes the name centred below the picture of a point feature and remembers the measured size for
// AddDrawnExtent. Pictures along a path get no label here, and a fill uses the base class's way of
// labelling.
void CFeatureItem::DrawAutoLabel(Gdiplus::Graphics* graphics, const std::wstring& face, uint32_t colour, double size,
                                 double opacity, double zoom)
{
    if (!m_show || !m_showAutoLabel || m_featureType == FEATURE_ALONG_PATH)
        return;
    const std::wstring name = m_properties.GetName().GetName().ToStdWstring();
    if (name.empty() || !graphics)
        return;
    if (m_featureType == FEATURE_FILL_PATH) {
        CItem::DrawAutoLabel(graphics, face, colour, size, opacity, zoom);
        return;
    }
    // Opacity is a percentage: 50 gives 127.5, cut to 127. A value that isn't finite draws fully
    // opaque.
    const double alpha = std::isfinite(opacity) ? std::clamp(opacity * 255 / 100, 0.0, 255.0) : 255.0;
    const Gdiplus::ARGB argb = (static_cast<uint32_t>(static_cast<int>(alpha)) << 24) | (colour & 0x00FFFFFF);
    const Gdiplus::FontFamily family(face);
    const Gdiplus::SolidBrush brush{Gdiplus::Color(argb)};
    Gdiplus::StringFormat format(0);
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentNear);
    const double scale = m_properties.GetScale();
    // A box 200 wide that starts 100 left of the picture's middle, so centred text falls under it.
    // With the corner at 50, a width of 40, scale 1 and zoom 2, the middle is at 140 and the box
    // runs from 40 to 240.
    const RectF layout(float((m_dimensions.Width * scale * 0.5 + m_imagePosition.X) * zoom - 100),
                       float((m_dimensions.Height * scale + m_imagePosition.Y) * zoom), 200, 200);
    const Gdiplus::Font font(&family, float(size * zoom), Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    graphics->DrawString(name, &font, layout, &format, &brush);
    RectF measured(0, 0, 0, 0);
    graphics->MeasureString(name, &font, layout, &format, &measured);
    m_autoLabelRect = measured;
}

// Sets this item up as a preview of the record in an area of w by h. The order matters: the size
// comes first, then the properties, and the zoom is worked out from the bounds that result.
void CFeatureItem::PrepareSample(CItemProperties& record, int w, int h, double& zoom, CPictureLibrary* library)
{
    const auto* values = dynamic_cast<const CFeatureProperties*>(&record);
    if (!values)
        return;
    const CFeatureImageRef ref = values->GetPicture();
    CPicture* picture = nullptr;
    Gdiplus::SizeF natural(kMissingBoxSize, kMissingBoxSize);
    if (library && !ref.Image.empty() && library->Lookup(ref.Image, ref.Category, ref.Set, picture) && picture &&
        picture->GetWidth() > 0 && picture->GetHeight() > 0)
        natural = Gdiplus::SizeF(Gdiplus::REAL(picture->GetWidth()), Gdiplus::REAL(picture->GetHeight()));
    // Gives the item dimensions before the record is applied, so it has a size even when the
    // picture can't be found.
    SetImageSize(natural);
    ApplyProperties(&record);
    // The zoom at which the box takes no more than nine tenths of the
    // preview: 1 when it fits as it is, never below 0.1.
    const Gdiplus::RectF box = GetBounds(false);
    // A box of 200 x 50 in an area of 100 x 100 gives 200 / 90 = 2.22 and a zoom of 0.45. An area
    // of zero size makes the ratio infinite, and the zoom then stays at 1.
    const double over = std::max(box.Width / (0.9 * w), box.Height / (0.9 * h));
    zoom = !(over > 1) || !std::isfinite(over) ? 1.0 : std::max(1 / over, 0.1);
    // The item works in unzoomed units, so the middle of the area is divided by the zoom.
    MoveCenterTo(Gdiplus::PointF(Gdiplus::REAL(w / (2 * zoom)), Gdiplus::REAL(h / (2 * zoom))), true);
}

CFeatureItem::CFeatureItem(const CFeatureItem& other) = default;
CFeatureItem& CFeatureItem::operator=(const CFeatureItem& other) = default;
CFeatureItem::~CFeatureItem() = default;
