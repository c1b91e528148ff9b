// Resource images and the missing-image hint of CUtilities.
#include "render/Utilities.h"

#include "render/DataFolders.h"

#include <cmath>
#include <memory>

using namespace Gdiplus;

namespace {

std::wstring ResourcePath(const wxString& name)
{
    return (GetResourceFolder() + name).ToStdWstring();
}

// The image file at path, or null when it cannot be read.
std::unique_ptr<Bitmap> LoadImage(const std::wstring& path)
{
    auto image = std::make_unique<Bitmap>(path);
    if (!image->GetNative() || image->GetLastStatus() != Ok)
        return nullptr;
    return image;
}

// Fills a shape with the hint: first the hint colour, then the named image
// tiled from the origin of the graphics' coordinate space. fill(brush, image
// width, image height) fills the shape with one brush.
template <class Fill>
void DrawHint(Graphics* graphics, const wxString& name, Fill fill)
{
    if (!graphics)
        return;
    std::unique_ptr<Bitmap> image = LoadImage(ResourcePath(name));
    if (!image)
        return;
    const UINT width = image->GetWidth();
    const UINT height = image->GetHeight();
    SolidBrush colour{Color(CUtilities::MissingImageHintColor)};
    ImageAttributes attributes;
    attributes.SetWrapMode(WrapModeTile, Color(0xFF000000), false);
    TextureBrush texture(image.get(), RectF(0, 0, REAL(width), REAL(height)), &attributes);
    fill(colour, width, height);
    fill(texture, width, height);
}

}  // namespace

void CUtilities::DrawImageFile(Graphics* graphics, wxString& name, const PointF& p, bool centre, double scale)
{
    name = GetResourceFolder() + name;
    if (!graphics || !std::isfinite(p.X) || !std::isfinite(p.Y) || !std::isfinite(scale) || scale <= 0)
        return;
    std::unique_ptr<Bitmap> image = LoadImage(name.ToStdWstring());
    if (!image)
        return;
    const double w = image->GetWidth();
    const double h = image->GetHeight();
    const double left = centre ? p.X - w * scale * 0.5 : p.X;
    const double top = centre ? p.Y - h * scale * 0.5 : p.Y;
    graphics->DrawImage(image.get(), RectF(REAL(left), REAL(top), REAL(w * scale), REAL(h * scale)), 0, 0, REAL(w),
                        REAL(h), UnitPixel);
}

void CUtilities::DrawMissingImageHint(Graphics* graphics, const wxString& name)
{
    DrawHint(graphics, name, [graphics](const Brush& brush, UINT width, UINT height) {
        graphics->FillRectangle(&brush, 0, 0, REAL(width), REAL(height));
    });
}

void CUtilities::DrawMissingImageHintInRegion(Graphics* graphics, const wxString& name, const Region* region)
{
    if (!region)
        return;
    DrawHint(graphics, name, [graphics, region](const Brush& brush, UINT, UINT) { graphics->FillRegion(&brush, region); });
}

void CUtilities::DrawMissingImageHintInPath(Graphics* graphics, const wxString& name, const GraphicsPath* path)
{
    if (!path)
        return;
    DrawHint(graphics, name, [graphics, path](const Brush& brush, UINT, UINT) { graphics->FillPath(&brush, path); });
}
