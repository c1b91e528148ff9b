#include "render/Utilities.h"

#include "document/DataFolders.h"

#include <cmath>

using namespace Gdiplus;

void CUtilities::DrawImageFile(Graphics* graphics, wxString& name, const PointF& point, bool centre, double scale)
{
    name = GetResourceFolder() + name;
    if (!graphics || !std::isfinite(scale) || scale <= 0)
        return;
    Bitmap image(name.ToStdWstring());
    if (image.GetLastStatus() != Ok || !image.GetNative())
        return;
    const double w = image.GetWidth();
    const double h = image.GetHeight();
    RectF dest(point.X, point.Y, REAL(w * scale), REAL(h * scale));
    if (centre) {
        dest.X = REAL(point.X - w * scale * 0.5);
        dest.Y = REAL(point.Y - h * scale * 0.5);
    }
    graphics->DrawImage(&image, dest, 0, 0, REAL(w), REAL(h), UnitPixel);
}
