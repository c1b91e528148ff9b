/*
 * Prepares the pens, paths, rounded rectangles and texture values that areas are drawn and
 * exported with. WriteAreaSvg shows the usual path: the outline is copied and scaled by
 * DevicePath, its pen comes from OutlinePen, and the Show flags choose the element written. The
 * functions keep no state between calls, and the pens and paths they return are new objects the
 * caller owns, so the source path stays unchanged.
 */
#include "items/region/DrawnArea.h"

#include "render/Picture.h"
#include "render/PictureLibrary.h"
#include "render/svg/SVGWriter.h"

#include <algorithm>

namespace drawn_area {

namespace {

// Floats of this magnitude or more are whole numbers already.
constexpr float kWholeFloats = 8388608.0f;
// The smallest texture scale drawn, in percent.
constexpr int kMinTextureScale = 1;

// Cuts towards zero, so 2.7 becomes 2 and -2.7 becomes -2; infinities and NaN pass through.
float Truncate(float v)
{
    return std::fabs(v) >= kWholeFloats || !std::isfinite(v) ? v : std::trunc(v);
}

float Raise(float v)
{
    return std::fabs(v) >= kWholeFloats || !std::isfinite(v) ? v : std::ceil(v);
}

}  // namespace

Gdiplus::RectF SnapOutward(const Gdiplus::RectF& r)
{
    return Gdiplus::RectF(Truncate(r.X), Truncate(r.Y), Raise(r.Width), Raise(r.Height));
}

Gdiplus::DashStyle DashStyleOf(int style)
{
    // The number is cast straight to the GDI+ dash style, so the record's numbering must match
    // that enumeration. A number outside the range gives a solid line.
    return style >= 0 && style <= COutlineProp::kLastStyle ? static_cast<Gdiplus::DashStyle>(style)
                                                            : Gdiplus::DashStyleSolid;
}

std::unique_ptr<Gdiplus::Pen> OutlinePen(const COutlineProp& outline, double width)
{
    auto pen = std::make_unique<Gdiplus::Pen>(Gdiplus::Color(outline.GetColorWithOpacity()),
                                              static_cast<Gdiplus::REAL>(width));
    pen->SetDashStyle(DashStyleOf(outline.GetStyle()));
    pen->SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    // Round joins keep sharp corners from running out into the long spikes that mitred ones can
    // form.
    pen->SetLineJoin(Gdiplus::LineJoinRound);
    return pen;
}

std::unique_ptr<Gdiplus::GraphicsPath> DevicePath(const Gdiplus::GraphicsPath* path, double zoom,
                                                  const Gdiplus::PointF& shift)
{
    // The fill mode is set here because AddPath brings only the points. A null path gives an empty
    // result, not a null one.
    auto copy = std::make_unique<Gdiplus::GraphicsPath>(path ? path->GetFillMode() : Gdiplus::FillModeAlternate);
    if (path)
        copy->AddPath(path, false);
    Gdiplus::Matrix m;
    m.Translate(-shift.X, -shift.Y, Gdiplus::MatrixOrderAppend);
    // Prepending puts the scale before the translation, so the shift is not scaled: x = 10 at zoom
    // 2 with a shift of 3 becomes 17.
    m.Scale(static_cast<Gdiplus::REAL>(zoom), static_cast<Gdiplus::REAL>(zoom), Gdiplus::MatrixOrderPrepend);
    copy->Transform(&m);
    return copy;
}

void WriteAreaSvg(CSVGWriter& svg, const Gdiplus::GraphicsPath* path, const CSolidFillProp& fill,
                  const COutlineProp& outline, double penWidth, double scale)
{
    Gdiplus::SolidBrush brush{Gdiplus::Color(fill.GetColorWithOpacity())};
    const std::unique_ptr<Gdiplus::Pen> pen = OutlinePen(outline, penWidth);
    const std::unique_ptr<Gdiplus::GraphicsPath> scaled = DevicePath(path, scale, Gdiplus::PointF(0, 0));
    // With the fill hidden the outline's Show flag is not asked, so the area still yields a
    // stroked element.
    if (!fill.GetShow())
        svg.WriteStrokedPath(pen.get(), scaled.get());
    else if (outline.GetShow())
        svg.WriteFilledStrokedPath(&brush, pen.get(), scaled.get());
    else
        svg.WriteFilledPath(&brush, scaled.get());
}

CTextureProp UsableTexture(const CTextureProp& texture)
{
    // The correction is made on a copy, so the caller's record keeps its own scale: 0 is drawn as
    // 1 percent but stays stored as 0.
    CTextureProp usable(texture);
    if (usable.GetScale() < kMinTextureScale)
        usable.SetScale(kMinTextureScale);
    return usable;
}

bool IsTileBelowAPixel(CPictureLibrary* library, const CTextureProp& texture, double zoom)
{
    CPicture* picture = nullptr;
    // A texture that cannot be found counts as not too small.
    if (!library || !library->Lookup(texture.GetName(), texture.GetFolder(), wxString(), picture) || !picture)
        return false;
    // The scale is a percentage: a picture 64 wide at 50 percent and zoom 0.02 covers 0.64 of a
    // pixel, so the answer is true.
    const double k = texture.GetScale() / 100.0 * zoom;
    // One side below a pixel is enough. The negated test also answers true when the zoom is NaN.
    return !(picture->GetWidth() * k >= 1 && picture->GetHeight() * k >= 1);
}

}  // namespace drawn_area
