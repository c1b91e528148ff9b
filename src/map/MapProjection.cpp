/*
 * Paints a graticule over a map, either straight into a graphics or by way of a bitmap. DrawCached
 * is the repaint path: it compares the size and settings recorded by RenderToBitmap with the
 * current ones, renders anew when they differ, and copies the part inside the clip. When no
 * picture could be made it falls back to Draw, which builds the graticule again on each call and
 * buffers just the clipped part. Neither drawing method looks at m_shown, so the caller has to
 * test IsShown first.
 */
#include "map/MapProjection.h"

#include "map/Graticule.h"
#include "records/MapArchive.h"
#include "render/gdiplus/GdiPlus.h"

#include <algorithm>
#include <cmath>

namespace {

// The whole pixels of the graphics' visible clip within a picture of width x
// height; empty when they do not meet.
Gdiplus::Rect ClipPixels(const Gdiplus::Graphics& g, int width, int height)
{
    Gdiplus::RectF clip;
    // Without a known clip the whole picture counts as visible, which costs time but leaves
    // nothing out.
    if (g.GetVisibleClipBounds(&clip) != Gdiplus::Ok)
        return Gdiplus::Rect(0, 0, width, height);
    // The edges round outwards so that partly covered pixels are included: a clip from 10.4 to
    // 15.6 gives pixels 10 to 16, a width of 6. The limits are applied in double, before the
    // casts, so a huge clip cannot overflow int.
    const double x0 = std::max(0.0, std::floor(double(clip.X)));
    const double y0 = std::max(0.0, std::floor(double(clip.Y)));
    const double x1 = std::min(double(width), std::ceil(double(clip.X) + clip.Width));
    const double y1 = std::min(double(height), std::ceil(double(clip.Y) + clip.Height));
    if (!(x1 > x0) || !(y1 > y0))
        return Gdiplus::Rect(0, 0, 0, 0);
    return Gdiplus::Rect(int(x0), int(y0), int(x1 - x0), int(y1 - y0));
}

// A graphics that draws the overlay as the cached picture is drawn.
void PrepareBuffer(Gdiplus::Graphics& g)
{
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
}

}  // namespace

CMapProjection::CMapProjection() = default;

CMapProjection::CMapProjection(const CMapProjection& other) : CProjectionSettings(other), m_shown(other.m_shown) {}

CMapProjection& CMapProjection::operator=(const CMapProjection& other)
{
    if (this == &other)
        return *this;
    CProjectionSettings::operator=(other);
    m_shown = other.m_shown;
    // The old picture shows the settings just replaced, and GetCachedBitmap would still hand it
    // out.
    m_picture.reset();
    m_rendered = false;
    return *this;
}

CMapProjection::~CMapProjection() = default;

void CMapProjection::Serialize(CMapArchive& archive, int major, int minor)
{
    archive.BeginProjectionElement();
    archive.ExchangeBool(PropertyKey::Show, m_shown);
    CProjectionSettings::Serialize(archive, major, minor);
    archive.EndSection();
}

void CMapProjection::Draw(Gdiplus::Graphics& g, int width, int height, bool direct, double scale) const
{
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    // Types outside 0 to 6 draw nothing; RenderToBitmap tests the same range, so both must change
    // together.
    if (ProjectionType < 0 || ProjectionType > 6 || width < 1 || height < 1)
        return;
    const CGraticule graticule = BuildGraticule(*this, width, height, scale);
    if (direct) {
        PaintGraticule(g, graticule, *this, scale);
        return;
    }
    // Only the part the clip shows goes through the scratch picture.
    const double w = std::trunc(width * scale), h = std::trunc(height * scale);
    // Written as a negated test so that a NaN scale also ends here. The upper limits keep the
    // casts to int defined; a 1000 pixel side at scale 0.0005 truncates to 0 and draws nothing.
    if (!(w >= 1 && h >= 1) || w > INT32_MAX || h > INT32_MAX)
        return;
    const Gdiplus::Rect part = ClipPixels(g, int(w), int(h));
    if (part.Width < 1 || part.Height < 1)
        return;
    if (!Gdiplus::Bitmap::IsAllocatable(part.Width, part.Height)) {
        // Larger than one picture may be: straight into the graphics.
        const Gdiplus::SmoothingMode smoothing = g.GetSmoothingMode();
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        PaintGraticule(g, graticule, *this, scale);
        g.SetSmoothingMode(smoothing);
        return;
    }
    Gdiplus::Bitmap scratch(part.Width, part.Height, Gdiplus::PixelFormat32bppPARGB);
    if (scratch.GetLastStatus() != Gdiplus::Ok)
        return;
    {
        Gdiplus::Graphics buffer(&scratch);
        PrepareBuffer(buffer);
        // Moves the overlay's pixel (part.X, part.Y) to the scratch picture's origin; the copy
        // below puts it back at the same place.
        buffer.TranslateTransform(-Gdiplus::REAL(part.X), -Gdiplus::REAL(part.Y));
        PaintGraticule(buffer, graticule, *this, scale);
    }
    const auto fw = Gdiplus::REAL(part.Width), fh = Gdiplus::REAL(part.Height);
    g.DrawImage(&scratch, Gdiplus::RectF(Gdiplus::REAL(part.X), Gdiplus::REAL(part.Y), fw, fh), 0, 0, fw, fh,
                Gdiplus::UnitPixel);
}

void CMapProjection::RenderToBitmap(const wxSize& mapSize)
{
    m_picture.reset();
    // Set before anything can fail, so a map that gets no picture is not tried again on each
    // repaint: DrawCached then finds m_rendered true and m_picture null.
    m_rendered = true;
    m_pictureSize = mapSize;
    // Only the CProjectionSettings part is kept, so changing the shown flag does not cause a new
    // rendering.
    m_pictureSettings = *this;
    if (!Gdiplus::Bitmap::IsAllocatable(mapSize.x, mapSize.y))
        return;
    auto picture = std::make_unique<Gdiplus::Bitmap>(mapSize.x, mapSize.y, Gdiplus::PixelFormat32bppPARGB);
    if (picture->GetLastStatus() != Gdiplus::Ok)
        return;
    {
        // A fresh transparent picture takes the drawing as a scratch picture
        // copied onto it would.
        Gdiplus::Graphics g(picture.get());
        PrepareBuffer(g);
        if (ProjectionType >= 0 && ProjectionType <= 6)
            PaintGraticule(g, BuildGraticule(*this, mapSize.x, mapSize.y, 1.0), *this, 1.0);
    }
    // Stored last, after its graphics has ended; every earlier return leaves m_picture null.
    m_picture = std::move(picture);
}

void CMapProjection::DrawCached(Gdiplus::Graphics& g, const wxSize& mapSize)
{
    if (!m_rendered || m_pictureSize != mapSize || m_pictureSettings != *this)
        RenderToBitmap(mapSize);
    if (!m_picture) {
        Draw(g, mapSize.x, mapSize.y, false, 1.0);
        return;
    }
    const Gdiplus::Rect part = ClipPixels(g, int(m_picture->GetWidth()), int(m_picture->GetHeight()));
    if (part.Width < 1 || part.Height < 1)
        return;
    const auto x = Gdiplus::REAL(part.X), y = Gdiplus::REAL(part.Y);
    const auto w = Gdiplus::REAL(part.Width), h = Gdiplus::REAL(part.Height);
    // Source and destination are the same rectangle, so the picture is copied at its own size.
    g.DrawImage(m_picture.get(), Gdiplus::RectF(x, y, w, h), x, y, w, h, Gdiplus::UnitPixel);
}
