/*
 * Draws a circular light or a beam, tells whether a point hits it, and keeps its circle, centre,
 * rotation angle and selection box in step with its property record. Changes to centre or radius
 * pass through RebuildCircles, which drops the measured geometry and rebuilds the box. Cached
 * drawing describes the light's look as a key, looks for a picture with an equal key, and calls
 * the plain Draw to make one when none is found. Those pictures live in a list shared by the whole
 * process and guarded by a mutex. Plain drawing ends in one gradient fill for a point light, or in
 * a gradient sector multiplied by a blurred mask of rays for a beam.
 */
#include "items/light/LightSourceItem.h"

#include "render/gdiplus/GdiPlusPathGradient.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <mutex>
#include <numbers>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The largest gap, in path units, left between a curve and the line segments that replace it.
constexpr float kFlatness = 0.25f;

// A null path gives an empty one, so callers can use the result without a test. The clone belongs
// to the caller.
std::unique_ptr<GraphicsPath> Copy(const GraphicsPath* path)
{
    return path ? std::unique_ptr<GraphicsPath>(path->Clone()) : std::make_unique<GraphicsPath>();
}
// Strips the alpha byte of a colour. The drawing code puts its own alpha there, and a colour left
// with none is fully transparent.
constexpr uint32_t kRgb = 0x00FFFFFFu;

// Flattens a copy, because Flatten would replace the caller's curves with line segments. A null or
// empty path gives a zero rectangle at the origin.
RectF FlatBounds(const GraphicsPath* path)
{
    RectF r(0, 0, 0, 0);
    if (!path || path->GetPointCount() == 0)
        return r;
    std::unique_ptr<GraphicsPath> flat = Copy(path);
    flat->Flatten(nullptr, kFlatness);
    flat->GetBounds(&r);
    return r;
}

PointF Middle(const RectF& r)
{
    return PointF(r.X + r.Width / 2, r.Y + r.Height / 2);
}

// The pair (-1, -1) marks a point that was not given. One coordinate of -1 is still a real point:
// (-1, 5) counts as set.
bool IsSet(const PointF& p)
{
    return p.X != -1 || p.Y != -1;
}

// Scales about the origin, not about the shape's own middle: at zoom 2 a point at (10, 20) goes to
// (20, 40). Positions drawn with the copy therefore have to be multiplied by the same zoom.
std::unique_ptr<GraphicsPath> ScaledCopy(const GraphicsPath* path, double zoom)
{
    std::unique_ptr<GraphicsPath> copy = Copy(path);
    if (zoom != 1.0) {
        Gdiplus::Matrix scale;
        scale.Scale(static_cast<Gdiplus::REAL>(zoom), static_cast<Gdiplus::REAL>(zoom));
        copy->Transform(&scale);
    }
    return copy;
}

}  // namespace

// What a light's picture shows: its look and its circle, in the
// coordinates of its whole-unit bounds.
struct CLightSourceItem::PictureKey {
    uint32_t rgb = 0;
    int alpha = 0;
    double radius = 0;
    double angle = 0;
    double rotation = 0;
    int beamWidth = 0;
    int quality = 0;
    // Relative to the picture's corner, like the circle's points, so that lights at different
    // places can have equal keys. A circle starting at 100.25 in bounds starting at 98 gives 2.25,
    // and so does one at 300.25 in bounds at 298.
    PointF centre;
    std::vector<PointF> circle;
    int width = 0;
    int height = 0;

    // Numbers are compared exactly, so a light moved by a fraction of a unit needs another
    // picture. The four-iterator form of std::equal also returns false when the circles have
    // different numbers of points.
    bool operator==(const PictureKey& o) const
    {
        return rgb == o.rgb && alpha == o.alpha && radius == o.radius && angle == o.angle && rotation == o.rotation &&
               beamWidth == o.beamWidth && quality == o.quality && centre.Equals(o.centre) && width == o.width &&
               height == o.height &&
               std::equal(circle.begin(), circle.end(), o.circle.begin(), o.circle.end(),
                          [](const PointF& a, const PointF& b) { return a.Equals(b); });
    }
};

// A light's picture: the part of its whole-unit bounds that it draws on
// (the rest is clear), for a key.
struct CLightSourceItem::Picture {
    PictureKey key;
    std::unique_ptr<Gdiplus::Bitmap> part;  // null: nothing is drawn
    Gdiplus::Rect at;                       // where the part lies in the bounds
    // Four bytes for each pixel of the kept part. A picture with nothing drawn on it counts as
    // zero.
    size_t Bytes() const { return part ? size_t(at.Width) * size_t(at.Height) * 4 : 0; }
};

namespace {

// The pictures of the lights drawn last, the most recent first, within a
// budget of memory; a light larger than a quarter of it is drawn straight.
// A light keeps the picture it last drew from as well (see DrawCached), so
// that the pieces of a composite it is painted into are composed from one
// picture however many lights were drawn between them.
class CLightPictures {
public:
    using Picture = CLightSourceItem::Picture;
    static constexpr size_t kBudget = size_t(64) << 20;

    static CLightPictures& Get()
    {
        static CLightPictures pictures;
        return pictures;
    }
    // The limit is 16 MiB, so 2048 by 2048 just fits and one more row does not. The factors are
    // widened before multiplying to keep the product from overflowing int.
    static bool Fits(int width, int height) { return size_t(width) * size_t(height) * 4 <= kBudget / 4; }

    // Compares the keys one after another under the lock. The shared pointer it returns keeps the
    // picture alive even if Keep drops it from the list right afterwards.
    std::shared_ptr<const Picture> Find(const CLightSourceItem::PictureKey& key)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
            if ((*it)->key == key) {
                // Relinks the node at the front without copying it. This is what makes the back of
                // the list the picture used longest ago, the one Keep drops first.
                m_kept.splice(m_kept.begin(), m_kept, it);
                return m_kept.front();
            }
        return nullptr;
    }
    // Does not look for an equal key, so it is meant to follow a Find that returned null.
    void Keep(const std::shared_ptr<const Picture>& picture)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_bytes += picture->Bytes();
        m_kept.push_front(picture);
        // The newest picture stays whatever its size. Dropping one releases just the list's share:
        // a light that still holds it in m_picture can go on drawing from it.
        while (m_bytes > kBudget && m_kept.size() > 1) {
            m_bytes -= m_kept.back()->Bytes();
            m_kept.pop_back();
        }
    }

private:
    // Guards both the list and the byte count, which have to change together.
    std::mutex m_mutex;
    std::list<std::shared_ptr<const Picture>> m_kept;
    // The sum of Bytes() over the list. It stays right because kept pictures are const, so the
    // amount subtracted on removal equals the amount once added.
    size_t m_bytes = 0;
};

}  // namespace

CLightSourceItem::CLightSourceItem()
{
    // ResizeByHandle gives a meaning to the four corner handles alone.
    m_selectionBox.CornersOnly = true;
}

// Moves the light's position even when path is null. Callers that use it for a temporary circle
// have to save m_position and put it back. Centre (100, 50) with radius 30 gives an ellipse in the
// box from (70, 20), 60 on each side.
void CLightSourceItem::SetLightCircle(GraphicsPath* path, const PointF& centre, double radius)
{
    m_position = centre;
    if (!path)
        return;
    path->Reset();
    const auto side = static_cast<float>(2 * radius);
    path->AddEllipse(static_cast<float>(centre.X - radius), static_cast<float>(centre.Y - radius), side, side);
}

// Needs m_path to exist, while the base path is optional. The order matters: both paths first,
// then the measured geometry is dropped, and the box is rebuilt last from the new circle.
void CLightSourceItem::RebuildCircles(const PointF& centre, double radius)
{
    SetLightCircle(m_path.get(), centre, radius);
    m_path->CloseFigure();
    if (m_basePath) {
        m_basePath->Reset();
        m_basePath->AddPath(m_path.get(), false);
    }
    InvalidateGeometry();
    RebuildSelectionBox();
}

PointF CLightSourceItem::GetLightPosition()
{
    if (m_path->GetPointCount() == 0)
        return m_position;
    // Measuring the circle flattens it: the middle is kept until the path
    // changes (every path's stamp is its own).
    if (m_centreStamp != m_path->GetChangeStamp()) {
        RectF r;
        m_path->GetBounds(&r);
        m_centre = Middle(r);
        m_centreStamp = m_path->GetChangeStamp();
    }
    return m_centre;
}

// Works in double and rounds outwards. A flat X of 100.25 and width of 50 give a left edge of
// floor(98.25) = 98 and a width of 55. The 3 added to the width makes up for the unit taken off
// the left, the unit wanted on the right and what floor cuts away. An empty path would still give
// a rectangle of 5 by 5, so callers test for points first.
RectF CLightSourceItem::GetWidenedBounds(const GraphicsPath* path)
{
    const RectF flat = FlatBounds(path);
    // The outline of a pen of width 2 reaches a unit beyond the path.
    const double x = double(flat.X) - 1;
    const double y = double(flat.Y) - 1;
    const double w = double(flat.Width) + 2;
    const double h = double(flat.Height) + 2;
    return RectF(static_cast<float>(std::floor(x - 1)), static_cast<float>(std::floor(y - 1)),
                 static_cast<float>(std::ceil(w + 3)), static_cast<float>(std::ceil(h + 3)));
}

RectF CLightSourceItem::GetBounds(bool unrotated)
{
    if (m_path->GetPointCount() == 0)
        return Base::GetBounds(unrotated);
    // A circle turned about its centre keeps its bounds.
    return CachedBounds(unrotated, [this](bool) { return GetWidenedBounds(m_path.get()); });
}

PointF CLightSourceItem::GetCenter(GraphicsPath* path)
{
    if (path)
        return Base::GetCenter(path);
    return GetLightPosition();
}

bool CLightSourceItem::IsDrawnAsOutline() const
{
    return m_outlineOnly || ShapeEdited();
}

void CLightSourceItem::CompleteCreation(const CCreationContext& context)
{
    // A position already given wins over the point the pointer hovers at. With neither set no
    // circle is made, but the base still completes the creation.
    const PointF at = HasPosition() ? m_position : m_drawPoint;
    if (IsSet(at)) {
        // Set before RebuildCircles, since the selection box is rebuilt there and should match the
        // new angle. ApplyProperties and Serialize keep the same order.
        m_angle = m_properties.DrawnRotation();
        RebuildCircles(at, m_properties.DrawnRadius());
    }
    Base::CompleteCreation(context);
}

// --- Drawing -----------------------------------------------------------------

void CLightSourceItem::Draw(Gdiplus::Graphics* graphics, bool quick, bool intoCache, double zoom)
{
    if (!graphics || !m_show)
        return;
    // Zero, negative, infinite and NaN zooms all draw at 1.
    const double z = std::isfinite(zoom) && zoom > 0 ? zoom : 1.0;
    const bool placing = m_path->GetPointCount() == 0;
    std::unique_ptr<GraphicsPath> shape = CItem::CopyPath(m_path.get());
    RectF b = GetBounds(false);
    PointF centre = GetLightPosition();
    if (placing) {
        // The light being placed follows the pointer (or stands at the
        // clicked point).
        const PointF at = HasPosition() ? m_position : m_drawPoint;
        // A light without a circle shows in quick drawing alone. Clearing the extent keeps an area
        // drawn earlier from being remembered as still covered.
        if (!quick || !IsSet(at)) {
            m_drawnExtent = RectF(0, 0, 0, 0);
            return;
        }
        // SetLightCircle writes m_position, but this circle is a preview. Without restoring it,
        // GetLightPosition would go on reporting a point the pointer merely passed.
        const PointF kept = m_position;
        SetLightCircle(shape.get(), at, m_properties.DrawnRadius());
        m_position = kept;
        centre = at;
        b = GetWidenedBounds(shape.get());
    }
    if (intoCache) {
        Gdiplus::Matrix back;
        back.Translate(-b.X, -b.Y);
        shape->Transform(&back);
    }
    std::unique_ptr<GraphicsPath> scaled = ScaledCopy(shape.get(), z);
    if (placing)
        m_drawnExtent = scaled->GetPointCount() > 0 ? GetWidenedBounds(scaled.get()) : RectF(0, 0, 0, 0);
    if (scaled->GetPointCount() == 0)
        return;

    if (IsDrawnAsOutline()) {
        // The width grows with the zoom, so the outline stays two map units wide.
        Gdiplus::Pen pen{Gdiplus::Color(kOutlineColour), static_cast<Gdiplus::REAL>(2 * z)};
        pen.SetDashStyle(Gdiplus::DashStyleDash);
        pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
        pen.SetLineJoin(Gdiplus::LineJoinRound);
        graphics->DrawPath(&pen, scaled.get());
        return;
    }
    PointF drawn(static_cast<float>(centre.X * z), static_cast<float>(centre.Y * z));
    if (intoCache) {
        drawn.X -= b.X;
        drawn.Y -= b.Y;
    }
    DrawLight(graphics, scaled.get(), drawn, m_properties.DrawnRadius() * z);
}

void CLightSourceItem::DrawCached(Gdiplus::Graphics* graphics)
{
    DrawCachedWithin(graphics, nullptr);
}

void CLightSourceItem::DrawCachedWithin(Gdiplus::Graphics* graphics, const RectF* within)
{
    if (!graphics || !m_show)
        return;
    // The picture covers the bounds in whole units, so that it lands on whole
    // pixels wherever a move left them.
    const RectF b = GetBounds(false);
    // Both edges are rounded outwards and the width is their difference. Bounds from 10.5 with
    // width 20 run from 10 to 31, so 21 units are needed; rounding up the width alone would give
    // 20 and cut the right edge.
    const double left = std::floor(double(b.X));
    const double top = std::floor(double(b.Y));
    const double width = std::ceil(double(b.X) + b.Width) - left;
    const double height = std::ceil(double(b.Y) + b.Height) - top;
    // The order of the tests matters: width and height are converted to int only after
    // IsAllocatable has accepted them, since converting a double outside int's range is undefined.
    if (IsDrawnAsOutline() || m_path->GetPointCount() == 0 || !Gdiplus::Bitmap::IsAllocatable(width, height) ||
        !CLightPictures::Fits(int(width), int(height))) {
        Draw(graphics, false, false, 1.0);
        return;
    }
    const auto x0 = static_cast<float>(left);
    const auto y0 = static_cast<float>(top);
    // The key has to hold everything that changes the pixels Draw makes. A new property that
    // affects the look must be added here and to the key's comparison, or lights that look
    // different would share one picture.
    PictureKey key;
    key.rgb = m_properties.GetColor() & kRgb;
    key.alpha = m_properties.CentreAlpha();
    key.radius = m_properties.DrawnRadius();
    key.angle = m_properties.DrawnAngle();
    key.rotation = m_properties.DrawnRotation();
    key.beamWidth = m_properties.DrawnBeamWidth();
    key.quality = m_viewContext.PreviewQuality;
    const PointF centre = GetLightPosition();
    key.centre = PointF(centre.X - x0, centre.Y - y0);
    key.circle = m_path->GetPoints();
    for (PointF& p : key.circle)
        p = PointF(p.X - x0, p.Y - y0);
    key.width = int(width);
    key.height = int(height);

    // The picture drawn from last, while it shows the same; else one of a
    // light that looks alike, else a new one.
    if (!m_picture || !(m_picture->key == key)) {
        CLightPictures& pictures = CLightPictures::Get();
        std::shared_ptr<const Picture> found = pictures.Find(key);
        if (!found) {
            Gdiplus::Bitmap whole(key.width, key.height, Gdiplus::PixelFormat32bppPARGB);
            // Without memory for the picture the light is drawn straight to the target, and
            // nothing is kept, so the next call tries again.
            if (whole.GetLastStatus() != Gdiplus::Ok) {
                Draw(graphics, false, false, 1.0);
                return;
            }
            {
                // The inner block ends this Graphics before the bitmap's pixels are read, so that
                // all drawing has reached them.
                Gdiplus::Graphics g(&whole);
                CUtilities::SetGraphicsQuality(&g, key.quality);
                // Moves the light's whole-unit corner to the bitmap's origin, which is why Draw is
                // called with intoCache false: the shift is already made.
                g.TranslateTransform(-x0, -y0);
                Draw(&g, false, false, 1.0);
            }
            // Only the part drawn on is kept: a beam lights a sector of its
            // bounds.
            auto made = std::make_shared<Picture>();
            if (!CUtilities::CopyDrawnPart(&whole, made->part, made->at)) {
                Draw(graphics, false, false, 1.0);
                return;
            }
            // The key goes in before Keep, because Find can compare it as soon as the picture is
            // in the list, and from then on the picture is const.
            made->key = std::move(key);
            pictures.Keep(made);
            found = std::move(made);
        }
        m_picture = std::move(found);
    }
    // A null part means the light leaves no pixels, and there is nothing to copy. The picture is
    // kept all the same, so that the empty result is not worked out again.
    if (Gdiplus::Bitmap* part = m_picture->part.get()) {
        // The picture's whole pixels, those meeting within.
        const Gdiplus::Rect& at = m_picture->at;
        double x = double(x0) + at.X, y = double(y0) + at.Y;
        double right = x + at.Width, bottom = y + at.Height;
        if (within) {
            // Trims the picture to the pixels that meet the area. With x0 = 98 and at.X = 4 the
            // part starts at 102; an area starting at 110.5 moves that to 110, and copying then
            // starts at column 110 - 98 - 4 = 8 of the part.
            x = std::max(x, std::floor(double(within->X)));
            y = std::max(y, std::floor(double(within->Y)));
            right = std::min(right, std::ceil(double(within->X) + within->Width));
            bottom = std::min(bottom, std::ceil(double(within->Y) + within->Height));
            if (!(right > x) || !(bottom > y))
                return;
        }
        const auto w = static_cast<float>(right - x);
        const auto h = static_cast<float>(bottom - y);
        // Source and target have the same size in whole units, so at a scale of 1 the pixels are
        // copied without being stretched.
        graphics->DrawImage(part, RectF(float(x), float(y), w, h), float(x - x0 - at.X), float(y - y0 - at.Y), w, h,
                            Gdiplus::UnitPixel);
    }
}

void CLightSourceItem::DrawLight(Gdiplus::Graphics* graphics, const GraphicsPath* path, const PointF& centre,
                                 double rayLength)
{
    if (m_properties.IsPointLight())
        DrawPointLight(graphics, path, centre);
    else
        DrawBeam(graphics, path, centre, rayLength);
}

void CLightSourceItem::DrawPointLight(Gdiplus::Graphics* graphics, const GraphicsPath* path, const PointF& centre)
{
    const uint32_t rgb = m_properties.GetColor() & kRgb;
    Gdiplus::PathGradientBrush brush(path);
    brush.SetCenterPoint(centre);
    brush.SetCenterColor(Gdiplus::Color((uint32_t(m_properties.CentreAlpha()) << 24) | rgb));
    // The same colour as the centre with alpha 0, so that only the opacity falls towards the rim
    // and the hue stays. With alpha 0xC8 and colour 0xFFCC66 the gradient runs from 0xC8FFCC66 to
    // 0x00FFCC66.
    const Gdiplus::Color rim(rgb);
    // SetSurroundColors takes the count by pointer and can write to it, so it needs a variable.
    // One colour serves the whole rim.
    Gdiplus::INT count = 1;
    brush.SetSurroundColors(&rim, &count);
    graphics->FillPath(&brush, path);
}

// Builds two bitmaps of equal size and offset, the gradient sector and the mask of rays, then
// blurs the mask, multiplies the sector by it and draws the result. Empty bounds, no overlap with
// the clip, or a bitmap that cannot be made end it with nothing drawn.
void CLightSourceItem::DrawBeam(Gdiplus::Graphics* graphics, const GraphicsPath* path, const PointF& centre,
                                double rayLength)
{
    const RectF b = FlatBounds(path);
    if (!(b.Width > 0) || !(b.Height > 0))
        return;
    // Only the part of the light's bounds that the clip lets show (with the
    // blur's reach around it) is worked on.
    RectF area = b;
    RectF clip;
    if (graphics->GetClipBounds(&clip) == Gdiplus::Ok && std::isfinite(clip.X) && std::isfinite(clip.Y) &&
        std::isfinite(clip.Width) && std::isfinite(clip.Height)) {
        // The blur mixes in neighbours up to its reach away. Without this margin, pixels near the
        // clip's edge would come out differently from the same pixels in a full drawing, and
        // adjoining pieces would show a seam.
        clip.Inflate(float(kBeamBlur), float(kBeamBlur));
        if (!RectF::Intersect(area, area, clip))
            return;
    }
    const double x0 = std::floor(double(area.X));
    const double y0 = std::floor(double(area.Y));
    const double width = std::ceil(double(area.X) + area.Width) - x0;
    const double height = std::ceil(double(area.Y) + area.Height) - y0;
    // Written as negated comparisons so that a NaN size is turned away too.
    if (!(width >= 1) || !(height >= 1) || !Gdiplus::Bitmap::IsAllocatable(width, height))
        return;
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    Gdiplus::Bitmap light(w, h, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Bitmap mask(w, h, Gdiplus::PixelFormat32bppPARGB);
    if (light.GetLastStatus() != Gdiplus::Ok || mask.GetLastStatus() != Gdiplus::Ok)
        return;

    const double angle = m_properties.DrawnAngle();
    // The rotation is the middle of the beam, not its start: rotation 90 with angle 60 sweeps from
    // 60 to 120 degrees.
    const auto start = static_cast<Gdiplus::REAL>(m_properties.DrawnRotation() - angle / 2);
    const auto sweep = static_cast<Gdiplus::REAL>(angle);
    const auto dx = static_cast<Gdiplus::REAL>(-x0);
    const auto dy = static_cast<Gdiplus::REAL>(-y0);

    {
        Gdiplus::Graphics g(&light);
        CUtilities::SetGraphicsQuality(&g, m_viewContext.PreviewQuality);
        g.TranslateTransform(dx, dy);
        GraphicsPath pie;
        // Uses the full bounds b, not the clipped area, so the sector has the same shape whichever
        // piece of it is being drawn.
        pie.AddPie(b.X, b.Y, b.Width, b.Height, start, sweep);
        const uint32_t rgb = m_properties.GetColor() & kRgb;
        const uint32_t full = (uint32_t(m_properties.CentreAlpha()) << 24) | rgb;
        Gdiplus::PathGradientBrush brush(path);
        brush.SetCenterPoint(centre);
        const Gdiplus::Color colours[4] = {Gdiplus::Color(rgb), Gdiplus::Color(rgb), Gdiplus::Color(full),
                                           Gdiplus::Color(full)};
        // Positions run from the rim at 0 to the centre at 1. The light is clear in the outer
        // hundredth, reaches half its alpha at 0.48 and is full over the last twentieth around the
        // centre.
        const Gdiplus::REAL positions[4] = {0.0f, 0.01f, 0.95f, 1.0f};
        brush.SetInterpolationColors(colours, positions, 4);
        g.FillPath(&brush, &pie);
    }

    {
        // One ray per unit of arc at half the radius, from the centre to
        // the rim; the rays at both sides fade out.
        Gdiplus::Graphics g(&mask);
        g.TranslateTransform(dx, dy);
        // Neighbouring rays overlap, more so near the centre. Plain edges and SourceCopy make each
        // ray replace what lies under it; blending would add up the alphas, and smoothed edges
        // would copy half-clear pixels over solid ones.
        g.SetSmoothingMode(Gdiplus::SmoothingModeNone);
        g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
        GraphicsPath arc;
        // An ellipse of half the size about the same middle: for bounds 100 wide from 0 it spans
        // 25 to 75.
        arc.AddArc(b.X + b.Width / 4, b.Y + b.Height / 4, b.Width / 2, b.Height / 2, start, sweep);
        std::vector<PointF> points;
        std::vector<PointF> normals;
        CUtilities::PlacePointsAlongPath(&arc, points, true, &normals, false, 1.0, 0.0, false);
        const size_t n = std::min(points.size(), normals.size());
        // Rays to fade on each side. With 52 rays and a beam width of 50 it is 52 * 50 / 205 = 12,
        // so alpha climbs from 0 to 1 over rays 0 to 11 and falls back over 40 to 51. Dividing by
        // 205 keeps the count below half of n for widths from 0 to 100, so the two sides cannot
        // overlap and n - faded cannot wrap round.
        const auto faded = static_cast<size_t>(double(n) * (100 - m_properties.DrawnBeamWidth()) / 205.0);
        // A single faded ray at a side is transparent.
        const double step = faded > 1 ? 1.0 / double(faded - 1) : 0.0;
        // Each ray starts from its point halfway out and runs this far both ways along the normal,
        // which takes it from the centre to the rim.
        const double half = rayLength / 2;
        Gdiplus::Pen pen{Gdiplus::Color(0xFF000000), 2.0f};
        for (size_t i = 0; i < n; ++i) {
            double alpha = 1.0;
            if (i < faded)
                alpha = double(i) * step;
            else if (i >= n - faded)
                alpha = faded > 1 ? 1.0 - double(i - (n - faded)) * step : 0.0;
            const auto a = static_cast<uint32_t>(std::clamp(255.0 * alpha, 0.0, 255.0));
            pen.SetColor(Gdiplus::Color(a << 24));
            const PointF& p = points[i];
            const PointF& nn = normals[i];
            g.DrawLine(&pen, PointF(static_cast<float>(p.X - nn.X * half), static_cast<float>(p.Y - nn.Y * half)),
                       PointF(static_cast<float>(p.X + nn.X * half), static_cast<float>(p.Y + nn.Y * half)));
        }
        g.SetCompositingMode(Gdiplus::CompositingModeSourceOver);
    }
    // Blurring before the mask is applied softens the edges of the rays and leaves the gradient
    // itself as it was.
    CUtilities::BlurAlpha(&mask, kBeamBlur, 255, 255, 255, false);
    CUtilities::ApplyAlphaMask(&light, &mask);
    graphics->DrawImage(&light, RectF(static_cast<float>(x0), static_cast<float>(y0), float(w), float(h)), 0, 0,
                        float(w), float(h), Gdiplus::UnitPixel);
}

void CLightSourceItem::DrawSelection(Gdiplus::Graphics* graphics, int which, double zoom)
{
    if (!graphics)
        return;
    Base::DrawSelection(graphics, which, zoom);
    // A zoom of 0 stands for the view's own zoom here, while the base was handed the value
    // unchanged.
    const double z = zoom != 0 ? zoom : m_viewContext.GetZoom();
    if (m_path->GetPointCount() == 0)
        return;
    std::unique_ptr<GraphicsPath> scaled = ScaledCopy(m_path.get(), z);
    if (m_viewContext.ShowsPlainSelection() && m_currentSubpath != -1) {
        Gdiplus::Pen picked{Gdiplus::Color(kPickedColour), 1.0f};
        picked.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
        picked.SetLineJoin(Gdiplus::LineJoinRound);
        graphics->DrawPath(&picked, scaled.get());
    }
    // Unlike the outline in Draw, the widths of these pens do not follow the zoom.
    Gdiplus::Pen dashed{Gdiplus::Color(kSelectionColour), 2.0f};
    dashed.SetDashStyle(Gdiplus::DashStyleDash);
    dashed.SetLineJoin(Gdiplus::LineJoinRound);
    dashed.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapRound);
    graphics->DrawPath(&dashed, scaled.get());
}

// --- Hit tests -----------------------------------------------------------------

std::unique_ptr<GraphicsPath> CLightSourceItem::LitArea(const GraphicsPath* path) const
{
    std::unique_ptr<GraphicsPath> area = CItem::CopyPath(path);
    if (m_properties.DrawnAngle() < 360.0 && area->GetPointCount() > 0) {
        // Measured before the Reset that empties the path. The sector is cut from the bounds of
        // the path passed in, so the same code serves the full circle and the small core, with the
        // same start and sweep as the drawn beam.
        const RectF b = FlatBounds(area.get());
        area->Reset();
        const double angle = m_properties.DrawnAngle();
        area->AddPie(b.X, b.Y, b.Width, b.Height, static_cast<Gdiplus::REAL>(m_properties.DrawnRotation() - angle / 2),
                     static_cast<Gdiplus::REAL>(angle));
    }
    return area;
}

bool CLightSourceItem::HitsArea(const GraphicsPath* area, const PointF& p) const
{
    if (!area || area->GetPointCount() == 0)
        return false;
    // A cheap test that comes before IsVisible. The widened bounds enclose the area, so it cannot
    // turn away a point inside.
    const RectF b = GetWidenedBounds(area);
    if (!(p.X >= b.X && p.X < b.X + b.Width && p.Y >= b.Y && p.Y < b.Y + b.Height))
        return false;
    return area->IsVisible(p);
}

bool CLightSourceItem::HitTestAtCursor(const CViewContext& context)
{
    const PointF p = context.CursorPoint;
    if (m_selected && context.ShowsTransformBox())
        return m_selectionBox.ContainsPoint(p, m_angle);
    return HitsArea(LitArea(m_path.get()).get(), p);
}

bool CLightSourceItem::HitTest(const PointF& p, const CViewContext& context)
{
    CViewContext at = context;
    at.CursorPoint = p;
    return HitTestAtCursor(at);
}

bool CLightSourceItem::HitTestCore(const CViewContext& context)
{
    if (m_path->GetPointCount() == 0)
        return false;
    // A fifth of the radius of the circle the light has.
    RectF r;
    m_path->GetBounds(&r);
    GraphicsPath core(Gdiplus::FillModeAlternate);
    // SetLightCircle moves m_position, and a hit test must leave the light where it is. For a
    // circle 200 wide the core's radius is 0.2 * 200 / 2 = 20.
    const PointF kept = m_position;
    SetLightCircle(&core, GetLightPosition(), kCoreShare * std::min(r.Width, r.Height) / 2);
    m_position = kept;
    return HitsArea(LitArea(&core).get(), context.CursorPoint);
}

// --- Geometry -------------------------------------------------------------------

RectF CLightSourceItem::Transform(const Gdiplus::Matrix& m, bool refresh)
{
    Gdiplus::REAL e[6] = {1, 0, 0, 1, 0, 0};
    m.GetElements(e);
    // The comparisons are exact on purpose of choosing a branch: a matrix that is even slightly
    // off these forms is treated as a turn.
    const bool translation = e[0] == 1 && e[1] == 0 && e[2] == 0 && e[3] == 1;
    const bool diagonal = e[1] == 0 && e[2] == 0 && e[4] == 0 && e[5] == 0;
    double angle = m_properties.DrawnRotation();
    bool scale = false;
    if (translation) {
    } else if (diagonal && e[0] == -1 && e[3] == 1) {
        // Mirroring left to right takes a beam at 30 degrees to 150; the upside-down mirror below
        // takes it to 330.
        angle = 180 - angle;
    } else if (diagonal && e[0] == 1 && e[3] == -1) {
        angle = 360 - angle;
    } else if (diagonal && e[0] == -1 && e[3] == -1) {
        angle += 180;  // both mirrors: a half turn
    } else if (diagonal) {
        scale = true;
    } else {
        // The matrix holds floats: the turn is read to a ten-thousandth of
        // a degree.
        const double turn = std::atan2(-double(e[1]), double(e[0])) * 180.0 / std::numbers::pi;
        // For a turn by t the elements hold cos t and sin t, and the negated sine makes the value
        // read here -t, so subtracting it adds the turn. A quarter turn reads as -90 and takes 30
        // to 120.
        angle -= std::round(turn * 1e4) / 1e4;
    }
    // The base is told not to refresh, since the angle, radius and circle are still to be settled
    // below.
    const RectF dirty = Base::Transform(m, false);
    angle = CLightSourceProperties::ReduceDegrees(angle);
    if (angle != m_properties.GetRotation())
        m_properties.SetRotation(angle);
    m_angle = angle;
    if (m_path->GetPointCount() > 0) {
        const RectF r = FlatBounds(m_path.get());
        if (scale) {
            // After an uneven scale the path is an ellipse. Its height decides: 120 high gives
            // radius 60, and RebuildCircles makes a true circle again from the radius the record
            // now holds.
            m_properties.SetRadius(r.Height / 2.0);
            RebuildCircles(Middle(r), m_properties.GetRadius());
        } else {
            // Read after the base has transformed the path, so this is the new middle.
            m_position = GetLightPosition();
            if (!translation)
                RebuildSelectionBox();
        }
    }
    if (refresh)
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
    return dirty;
}

RectF CLightSourceItem::RotateByDrag(const PointF& from, const PointF& to, bool dragInProgress)
{
    const RectF dirty = Base::RotateByDrag(from, to, dragInProgress);
    m_angle = m_properties.DrawnRotation();
    RebuildSelectionBox();
    return dirty;
}

RectF CLightSourceItem::Rotate(const PointF* about, bool dragInProgress, bool aboutGiven, double degrees)
{
    // Taken before the base turns anything. Setting the sum below makes the result exactly this
    // angle plus degrees, whatever the base did to the record, so the turn cannot be counted
    // twice. A degrees value that is not finite skips that step.
    const double before = m_properties.DrawnRotation();
    const RectF dirty = Base::Rotate(about, dragInProgress, aboutGiven, degrees);
    if (std::isfinite(degrees))
        m_properties.SetRotation(CLightSourceProperties::ReduceDegrees(before + degrees));
    m_angle = m_properties.DrawnRotation();
    RebuildSelectionBox();
    return dirty;
}

RectF CLightSourceItem::ResizeByHandle(const PointF& from, const PointF& to, bool /*keepRatio*/, bool dragInProgress,
                                       bool /*passOn*/)
{
    // The old box is measured before the circle changes, because the area to repaint has to cover
    // both the old and the new one.
    const RectF before = m_selectionBox.GetBounds(m_angle);
    m_outlineOnly = dragInProgress;
    if (m_path->GetPointCount() == 0 || !(before.Width > 0) || !(before.Height > 0))
        return before;
    const PointF c = GetLightPosition();
    PointF ends[2] = {from, to};
    // Turns both ends of the drag back about the light's centre, so that the movement is measured
    // along the box's own sides.
    const std::unique_ptr<Gdiplus::Matrix> back = MakeRotation(-m_angle, c);
    back->TransformPoints(ends, 2);
    const double w = before.Width;
    const double h = before.Height;
    const double dx = double(ends[1].X) - ends[0].X;
    const double dy = double(ends[1].Y) - ends[0].Y;
    double fx = 0;
    double fy = 0;
    // The centre stays put, so moving a corner changes the size by twice the movement. Dragging
    // handle 7 by (10, 4) on a box of 100 by 100 gives 0.2 and 0.08; the larger in magnitude wins
    // and a radius of 40 becomes 48. Other handles leave the factor at 0.
    switch (m_activeHandle) {
    case 0: fx = -2 * dx / w, fy = -2 * dy / h; break;
    case 2: fx = 2 * dx / w, fy = -2 * dy / h; break;
    case 5: fx = -2 * dx / w, fy = 2 * dy / h; break;
    case 7: fx = 2 * dx / w, fy = 2 * dy / h; break;
    default: break;
    }
    const double f = std::fabs(fx) >= std::fabs(fy) ? fx : fy;
    const double radius = m_properties.DrawnRadius();
    double grown = radius * (1 + f);
    // Dragging a corner past the centre can make the radius negative, and this catches that as
    // well as NaN and infinity.
    if (!std::isfinite(grown) || grown < CLightSourceProperties::kMinRadius)
        grown = CLightSourceProperties::kMinRadius;
    m_properties.SetRadius(grown);
    RebuildCircles(c, grown);
    RectF dirty = UnionRects(before, m_selectionBox.GetBounds(m_angle));
    AddDrawnExtent(dirty);
    return dirty;
}

RectF CLightSourceItem::EndDrag(uint8_t& operation)
{
    m_outlineOnly = false;
    return Base::EndDrag(operation);
}

bool CLightSourceItem::ApplyProperties(const CItemProperties* properties)
{
    if (!properties || properties->GetItemType() != ItemType::LightSource)
        return false;
    const auto* record = dynamic_cast<const CLightSourceProperties*>(properties);
    if (!record)
        return false;
    const CLightSourceProperties copy(*record);
    if (copy == m_properties || IsLockedProperties())
        return false;
    // Has to be asked before the assignment, after which the two records would no longer differ.
    const bool rename = m_properties.DiffersOnlyInName(copy);
    m_properties = copy;
    m_properties.SetAllValid();
    if (rename)
        return true;
    m_angle = m_properties.DrawnRotation();
    // The centre is measured from the old circle and returned by value, so it survives the reset
    // of the path inside RebuildCircles.
    if (m_path->GetPointCount() > 0)
        RebuildCircles(GetLightPosition(), m_properties.DrawnRadius());
    else
        InvalidateGeometry();
    return true;
}

void CLightSourceItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    Base::Serialize(archive, major, minor, snapshot);
    // Storing changes nothing in the light, and after a failed read the values are not used to
    // rebuild anything.
    if (archive.IsStoring() || !archive.IsOk())
        return;
    m_angle = m_properties.DrawnRotation();
    if (m_path->GetPointCount() == 0 && HasPosition())
        RebuildCircles(m_position, m_properties.DrawnRadius());
    InvalidateGeometry();
    RebuildSelectionBox();
}

void CLightSourceItem::PrepareSample(CItemProperties& record, int w, int h, double&, CPictureLibrary*)
{
    if (auto* light = dynamic_cast<CLightSourceProperties*>(&record))
        light->SetRadius(std::min(w, h));
}

// A copy shares the picture its source drew from last, and either light moves on to another once
// its key differs.
CLightSourceItem::CLightSourceItem(const CLightSourceItem& other) = default;
CLightSourceItem& CLightSourceItem::operator=(const CLightSourceItem& other) = default;
CLightSourceItem::~CLightSourceItem() = default;
