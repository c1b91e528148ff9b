// The library reads Xft.dpi once, at start-up, through Xlib's resource
// database, and applies it to every graphics. This test runs its own program
// twice as a text probe, with Xft.dpi 96 and 120 given through XENVIRONMENT
// (a file Xlib merges over the server's resources): that reaches only the
// probe processes, where setting the root window's RESOURCE_MANAGER would
// also reach every other test starting meanwhile.
#include "support/TestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace Gdiplus;

namespace {

const char* const kProbeVariable = "QLM_TEXT_PROBE";

RectF InkBounds(Bitmap& bitmap)
{
    int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
    for (int y = 0; y < int(bitmap.GetHeight()); ++y)
        for (int x = 0; x < int(bitmap.GetWidth()); ++x)
            if (qlmtest::PixelAt(bitmap, x, y) != 0) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? RectF() : RectF(REAL(left), REAL(top), REAL(right - left + 1), REAL(bottom - top + 1));
}

// The probe: the library's resolution, then for pixel, world and point fonts
// the measured box, the height and the drawn ink, then a text path's bounds.
void PrintTextProbe()
{
    EnsureStartup();
    std::printf("%g", LibraryDpi());
    const struct {
        Unit unit;
        REAL size;
    } fonts[] = {{UnitPixel, 20}, {UnitWorld, 20}, {UnitPoint, 15}};
    FontFamily family(L"DejaVu Sans");
    for (const auto& f : fonts) {
        Bitmap bitmap(240, 60, PixelFormat32bppPARGB);
        Graphics g(&bitmap);
        Font font(&family, f.size, FontStyleRegular, f.unit);
        RectF box;
        g.MeasureString(L"Hello, Fenwick", &font, RectF(0, 0, 0, 0), nullptr, &box);
        SolidBrush black(Color(0xFF000000));
        g.DrawString(L"Hello, Fenwick", &font, PointF(0, 0), &black);
        RectF ink = InkBounds(bitmap);
        std::printf(" %g %g %.3f %g %g %g %g", box.Width, box.Height, font.GetHeight(&g), ink.X, ink.Y, ink.Width,
                    ink.Height);
    }
    GraphicsPath path;
    path.AddString(L"Hello", &family, FontStyleRegular, 20, RectF(0, 0, 0, 0), nullptr);
    RectF bounds;
    path.GetBounds(&bounds);
    std::printf(" %.2f %.2f %.2f %.2f\n", bounds.X, bounds.Y, bounds.Width, bounds.Height);
}

// Runs as the probe, before the test program starts, when asked to.
const bool g_probeRun = [] {
    if (!std::getenv(kProbeVariable))
        return false;
    PrintTextProbe();
    std::fflush(stdout);
    std::_Exit(0);
}();

// Runs this program as the probe with the given Xft.dpi; the numbers it
// printed.
std::vector<double> ProbeAt(int dpi)
{
    namespace fs = std::filesystem;
    char folderTemplate[] = "/tmp/qlm-dpi-XXXXXX";
    if (!mkdtemp(folderTemplate))
        return {};
    const fs::path folder(folderTemplate);
    const fs::path resources = folder / "xresources";
    std::ofstream(resources) << "Xft.dpi:\t" << dpi << "\n";
    const std::string command = "XENVIRONMENT='" + resources.string() + "' " + kProbeVariable + "=1 '" +
                                fs::read_symlink("/proc/self/exe").string() + "'";
    std::vector<double> numbers;
    if (FILE* out = popen(command.c_str(), "r")) {
        double value;
        while (std::fscanf(out, "%lf", &value) == 1)
            numbers.push_back(value);
        pclose(out);
    }
    fs::remove_all(folder);
    return numbers;
}

TEST(GdiPlusDpi, TextMeasuresTheSameAt96And120Dpi)
{
    const std::vector<double> at96 = ProbeAt(96);
    const std::vector<double> at120 = ProbeAt(120);
    ASSERT_EQ(at96.size(), 26u);
    ASSERT_EQ(at120.size(), at96.size());
    ASSERT_EQ(at96[0], 96) << "the library did not take Xft.dpi from XENVIRONMENT";
    ASSERT_EQ(at120[0], 120) << "the library did not take Xft.dpi from XENVIRONMENT";
    const char* names[] = {"width", "height", "font height", "ink x", "ink y", "ink width", "ink height"};
    const char* fonts[] = {"20 px", "20 world units", "15 pt"};
    for (size_t i = 1; i < 22; ++i)
        EXPECT_NEAR(at120[i], at96[i], 0.01) << fonts[(i - 1) / 7] << ": " << names[(i - 1) % 7];
    for (size_t i = 22; i < 26; ++i)
        EXPECT_NEAR(at120[i], at96[i], 0.05) << "text path bounds";
    // A 20-pixel font is as wide as the 15-point one (15 pt at 96 dpi).
    EXPECT_EQ(at96[1], at96[15]);
    EXPECT_GT(at96[1], 100);
}

}  // namespace
