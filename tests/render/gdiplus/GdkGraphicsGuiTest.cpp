// Drawing passes into a window's drawing surface (CGdkDrawable) through the
// layer's GdipCreateFromGdkDrawable.
#include "render/gdiplus/GdkGraphics.h"

#include "render/gdiplus/GdiPlusFlat.h"

#include "support/TestSupport.h"

#include <cairo.h>

#include <X11/Xlib.h>

#include <wx/string.h>
#include <wx/utils.h>

#include <cstdlib>

using namespace Gdiplus;

namespace {

// The resolution the display asks for: Xft.dpi, else 96.
REAL DisplayDpi()
{
    // XGetDefault gives null when the resource is not set, and atof gives 0 for text that is no
    // number, so both cases fall back to 96.
    const char* value = XGetDefault(wxGetX11Display(), "Xft", "dpi");
    return value && std::atof(value) > 0 ? REAL(std::atof(value)) : REAL(96);
}

TEST(GdipCreateFromGdkDrawable, RejectsMissingArgumentsAndCreatesNothing)
{
    CGdkDrawable drawable;
    // The pointer starts out non-null and is never followed: the null check after the call then
    // shows that the failing call itself cleared it.
    GpGraphics* graphics = reinterpret_cast<GpGraphics*>(&drawable);
    // Not sized yet: nothing to draw into.
    EXPECT_EQ(GdipCreateFromGdkDrawable(&drawable, wxGetDisplay(), 10, 10, &graphics), InvalidParameter);
    EXPECT_EQ(graphics, nullptr);
    ASSERT_TRUE(drawable.Resize(10, 10));
    EXPECT_EQ(GdipCreateFromGdkDrawable(&drawable, wxGetDisplay(), 10, 10, nullptr), InvalidParameter);
    // The call without an output pointer has to fail before a pass begins. Nobody would hold a
    // graphics to end that pass, and a drawable in a pass refuses to resize.
    EXPECT_FALSE(drawable.IsDrawing());
    graphics = reinterpret_cast<GpGraphics*>(&drawable);
    EXPECT_EQ(GdipCreateFromGdkDrawable(nullptr, wxGetDisplay(), 10, 10, &graphics), InvalidParameter);
    EXPECT_EQ(graphics, nullptr);
    // Collapsing the window drops the surface.
    EXPECT_FALSE(drawable.Resize(0, 10));
    EXPECT_EQ(GdipCreateFromGdkDrawable(&drawable, wxGetDisplay(), 0, 10, &graphics), InvalidParameter);
}

TEST(GdipCreateFromGdkDrawable, WindowFillsHaveNoDarkerRim)
{
    // Window drawing takes the same rim-free fill route as off-screen bitmaps.
    CGdkDrawable drawable;
    ASSERT_TRUE(drawable.Resize(60, 50));
    {
        CGdkDrawScope scope(drawable, wxGetDisplay(), 60, 50);
        ASSERT_TRUE(scope.IsOk());
        Graphics& g = scope.GetGraphics();
        EXPECT_EQ(g.GetTargetBitmap(), drawable.GetBitmap());
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        GraphicsPath path;
        path.AddEllipse(4.3f, 5.6f, 40.5f, 30.2f);
        // Alpha 0x80 is 128. One coat over the clear surface leaves 128 where the ellipse covers a
        // pixel whole and less at its edge. A second coat on a rim pixel would raise it above 128,
        // up to about 192 at full coverage.
        SolidBrush brush(Color(0x80FF0000));
        EXPECT_EQ(g.FillPath(&brush, &path), Ok);
    }
    int maxAlpha = 0;
    // The pixels are read after the scope has closed, so the pass is over. The shift by 24 keeps
    // the alpha byte.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x)
            maxAlpha = std::max<int>(maxAlpha, qlmtest::PixelAt(*drawable.GetBitmap(), x, y) >> 24);
    EXPECT_EQ(maxAlpha, 128);
}

TEST(GdipCreateFromGdkDrawable, EveryPassStartsFreshAtTheDisplayResolution)
{
    CGdkDrawable drawable;
    ASSERT_TRUE(drawable.Resize(40, 30));
    {
        CGdkDrawScope pass(drawable, wxGetDisplay(), 40, 30);
        ASSERT_TRUE(pass.IsOk());
        EXPECT_TRUE(drawable.IsDrawing());
        // This pass leaves a moved origin and a small clip behind on purpose; the second pass
        // below must show neither of them.
        pass.GetGraphics().TranslateTransform(15, 5);
        pass.GetGraphics().SetClip(RectF(0, 0, 5, 5));
        // The graphics draws into the surface's memory: it must not go away.
        EXPECT_FALSE(drawable.Resize(80, 60));
        EXPECT_EQ(drawable.GetWidth(), 40);
        SolidBrush blue(Color(255, 0, 0, 255));
        // The clip was set after the move, so it lies at (15, 5) on the surface and the blue
        // reaches only x 15 to 19, y 5 to 9.
        EXPECT_EQ(pass.GetGraphics().FillRectangle(&blue, 0, 0, 40, 30), Ok);
    }
    EXPECT_FALSE(drawable.IsDrawing());

    // Width and height are not used: the graphics covers the drawable.
    CGdkDrawScope pass(drawable, wxGetDisplay(), 1, 1);
    ASSERT_EQ(pass.GetStatus(), Ok);
    Graphics& g = pass.GetGraphics();
    Matrix transform;
    ASSERT_EQ(g.GetTransform(&transform), Ok);
    EXPECT_TRUE(transform.IsIdentity());
    RectF clip;
    ASSERT_EQ(g.GetClipBounds(&clip), Ok);
    // The clip only has to contain the 40 x 30 surface, so bounds reaching further out pass as
    // well. The 5 x 5 clip of the first pass would fail.
    EXPECT_LE(clip.X, 0);
    EXPECT_LE(clip.Y, 0);
    EXPECT_GE(clip.X + clip.Width, 40);
    EXPECT_GE(clip.Y + clip.Height, 30);
    EXPECT_EQ(g.GetDpiX(), DisplayDpi());
    EXPECT_EQ(g.GetDpiY(), DisplayDpi());
    if (!XGetDefault(wxGetX11Display(), "Xft", "dpi"))
        EXPECT_EQ(g.GetDpiX(), 96);

    // It draws into the drawable's own memory, over the whole surface.
    SolidBrush red(Color(255, 255, 0, 0));
    ASSERT_EQ(g.FillRectangle(&red, 35, 25, 5, 5), Ok);
    // The stride counts bytes, so row 27 is found on the byte pointer before the cast to 32-bit
    // pixels.
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(drawable.GetSurface()) +
                                                        27 * cairo_image_surface_get_stride(drawable.GetSurface()));
    // The red covers x 35 to 39 and y 25 to 29, so (37, 27) is opaque red. (30, 27) lies outside
    // both the red and the earlier blue and stays clear.
    EXPECT_EQ(row[37], 0xFFFF0000u);
    EXPECT_EQ(row[30], 0x00000000u);
}

TEST(GdipCreateFromGdkDrawable, DefaultFontIsSerifAtTwelvePoints)
{
    const Gdiplus::Font& font = CGdkDrawable::DefaultFont();
    ASSERT_TRUE(font.IsAvailable());
    FontFamily family;
    ASSERT_EQ(font.GetFamily(&family), Ok);
    // A name such as "Sans Serif" would pass this search too; the comparison with GenericSerif
    // below settles the family.
    EXPECT_NE(family.GetFamilyName().find(L"Serif"), std::wstring::npos)
        << "family " << wxString(family.GetFamilyName());
    EXPECT_EQ(family.GetFamilyName(), FontFamily::GenericSerif()->GetFamilyName());
    // Both start at values other than those expected, so a call that returned Ok without writing
    // its result would be noticed.
    REAL size = 0;
    Unit unit = UnitPixel;
    ASSERT_EQ(GdipGetFontSize(font.GetNative(), &size), Ok);
    ASSERT_EQ(GdipGetFontUnit(font.GetNative(), &unit), Ok);
    EXPECT_EQ(size, 12);
    EXPECT_EQ(unit, UnitPoint);
    EXPECT_EQ(font.GetStyle(), FontStyleRegular);
}

}  // namespace
