/*
 * Places a picture in a client area and paints it from a cached scaled copy. Draw asks FitPicture
 * for the place on every call, rebuilds the copy when the client size or scale differs from the
 * one it was made for, then draws it. SetSource drops the copy, so pixels changed in the same
 * bitmap show after another SetSource.
 */
#include "ui/FittedPicture.h"

#include <algorithm>
#include <cmath>

// The smaller percentage fits both axes. Client 200 x 100 and source 400 x 400 give 50 and 25, so
// the picture takes 100 x 100 at (50, 0) with scale 0.25.
FittedPlacement FitPicture(const wxSize& client, const wxSize& source)
{
    FittedPlacement placement;
    if (client.x <= 0 || client.y <= 0 || source.x <= 0 || source.y <= 0)
        return placement;
    const double p = std::min(client.x * 100.0 / source.x, client.y * 100.0 / source.y);
    const double sw = std::trunc(source.x * p / 100.0);
    const double sh = std::trunc(source.y * p / 100.0);
    const double x = client.x > sw ? (client.x - sw) * 0.5 : 0.0;
    const double y = client.y > sh ? (client.y - sh) * 0.5 : 0.0;
    placement.scale = p / 100.0;
    placement.rect = Gdiplus::RectF(Gdiplus::REAL(x), Gdiplus::REAL(y), Gdiplus::REAL(sw), Gdiplus::REAL(sh));
    return placement;
}

void CFittedPicture::SetSource(Gdiplus::Bitmap* picture, const wxSize& size)
{
    m_picture = picture;
    m_size = size;
    m_copy.reset();
    m_copyClient = wxSize();
}

FittedPlacement CFittedPicture::Draw(Gdiplus::Graphics& graphics, const wxSize& client, int scale)
{
    scale = std::max(1, scale);
    const FittedPlacement placement = FitPicture(client, m_size);
    if (!m_picture || placement.IsEmpty())
        return placement;
    const int pw = int(m_picture->GetWidth()), ph = int(m_picture->GetHeight());
    if (pw <= 0 || ph <= 0)
        return placement;
    const int cw = int(placement.rect.Width) * scale, ch = int(placement.rect.Height) * scale;
    if (cw < 1 || ch < 1)
        return placement;
    if (!m_copy || m_copyClient != client || m_copyScale != scale) {
        m_copy.reset();
        // When the copy can't be allocated, m_copy stays null: this paint scales the picture
        // itself and the next Draw tries again.
        if (Gdiplus::Bitmap::IsAllocatable(cw, ch)) {
            auto copy = std::make_unique<Gdiplus::Bitmap>(cw, ch, Gdiplus::PixelFormat32bppPARGB);
            if (copy->GetLastStatus() == Gdiplus::Ok) {
                Gdiplus::Graphics g(copy.get());
                g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
                g.DrawImage(m_picture, Gdiplus::RectF(0, 0, Gdiplus::REAL(cw), Gdiplus::REAL(ch)), 0, 0,
                            Gdiplus::REAL(pw), Gdiplus::REAL(ph), Gdiplus::UnitPixel);
                m_copy = std::move(copy);
                m_copyClient = client;
                m_copyScale = scale;
            }
        }
    }
    if (m_copy)
        graphics.DrawImage(m_copy.get(), placement.rect, 0, 0, Gdiplus::REAL(cw), Gdiplus::REAL(ch), Gdiplus::UnitPixel);
    else
        graphics.DrawImage(m_picture, placement.rect, 0, 0, Gdiplus::REAL(pw), Gdiplus::REAL(ph),
                           Gdiplus::UnitPixel);
    return placement;
}
