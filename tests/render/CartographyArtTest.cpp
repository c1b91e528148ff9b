// The "Cartography" art set as the program finds it in resources/: every
// file catalogued and readable, the names the factory defaults use present,
// and every texture (and every border frame along its length) repeating
// without a seam.
#include "render/Picture.h"
#include "render/PictureLibrary.h"
#include "render/gdiplus/PixelConvert.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The repository's resources folder, as the program stages it.
fs::path Resources()
{
    return fs::path(QLM_SOURCE_RESOURCES);
}

std::vector<fs::path> SortedFolders(const fs::path& folder)
{
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_directory())
            out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

bool IsPictureFile(const fs::path& path)
{
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* accepted : {".png", ".jpg", ".jpeg", ".tiff", ".tif", ".bmp", ".gif", ".svg"})
        if (ext == accepted)
            return true;
    return false;
}

// Every file in the folder that is not hidden: an art folder holds
// pictures only, so each of them must become a picture of its library.
int CountFiles(const fs::path& folder)
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
            ++count;
    return count;
}

// The three libraries filled from the art folders the way the program
// fills them: features by art set and category, textures and borders by the
// folders directly below their data folder.
class ArtLibraries : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const auto& set : SortedFolders(Resources() / "Features"))
            for (const auto& category : SortedFolders(set)) {
                features.AddFolder(wxString::FromUTF8(category.string()));
                featureFiles += CountFiles(category);
            }
        for (const auto& sub : SortedFolders(Resources() / "Textures")) {
            textures.AddFolder(wxString::FromUTF8(sub.string()));
            textureFiles += CountFiles(sub);
        }
        for (const auto& sub : SortedFolders(Resources() / "Borders")) {
            borders.AddFolder(wxString::FromUTF8(sub.string()));
            borderFiles += CountFiles(sub);
        }
    }

    CPictureLibrary features, textures, borders;
    int featureFiles = 0, textureFiles = 0, borderFiles = 0;
};

// Straight-alpha pixels of an image file decoded through the drawing layer,
// bytes blue, green, red, alpha.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> bytes;
    // A pixel's colour premultiplied by its alpha, plus the alpha: clear
    // pixels compare equal whatever colour they keep.
    void At(int x, int y, int out[4]) const
    {
        const uint8_t* p = &bytes[(size_t(y) * width + x) * 4];
        for (int c = 0; c < 3; ++c)
            out[c] = p[c] * p[3] / 255;
        out[3] = p[3];
    }
};

Pixels Decode(const fs::path& path)
{
    Pixels px;
    Gdiplus::Bitmap bitmap(path.wstring());
    px.width = int(bitmap.GetWidth());
    px.height = int(bitmap.GetHeight());
    px.bytes.resize(size_t(px.width) * px.height * 4);
    if (px.width > 0 && !ReadStraightPixels(bitmap, Gdiplus::Rect(0, 0, px.width, px.height), px.bytes.data(),
                                            px.width * 4))
        px.width = px.height = 0;
    return px;
}

// How a tile's wrap-around compares with its inside along one direction. A
// "pair" is two neighbouring columns (or rows): its difference is the mean
// absolute difference, over the premultiplied channels, of the pixels side
// by side. The wrap is the pair of the last column and the first. A seam is
// a wrap that stands out from the inside as an eye would see it: more than
// half as strong again as the average pair, and beyond the ordinary spread
// of the tile's own pairs (hard-edged patterns have strong pairs inside
// too, and one of those may well fall on the wrap).
struct SeamMeasure {
    double interior = 0;  // mean over the inside pairs
    double spread = 0;    // their standard deviation
    double wrap = 0;
    bool Seamless() const { return wrap <= 1.5 * interior + 0.05 || wrap <= interior + 3 * spread; }
};

std::ostream& operator<<(std::ostream& os, const SeamMeasure& m)
{
    return os << "wrap " << m.wrap << " against interior " << m.interior << " (spread " << m.spread << ")";
}

SeamMeasure MeasureSeam(const Pixels& px, bool acrossColumns)
{
    const int along = acrossColumns ? px.width : px.height;
    const int lines = acrossColumns ? px.height : px.width;
    auto pair = [&](int a, int b) {
        double sum = 0;
        for (int line = 0; line < lines; ++line) {
            int p[4], q[4];
            if (acrossColumns) {
                px.At(a, line, p);
                px.At(b, line, q);
            } else {
                px.At(line, a, p);
                px.At(line, b, q);
            }
            sum += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) + std::abs(p[3] - q[3]);
        }
        return sum / lines;
    };
    std::vector<double> inside;
    for (int i = 0; i + 1 < along; ++i)
        inside.push_back(pair(i, i + 1));
    SeamMeasure m;
    for (double v : inside)
        m.interior += v;
    m.interior /= double(inside.size());
    for (double v : inside)
        m.spread += (v - m.interior) * (v - m.interior);
    m.spread = std::sqrt(m.spread / double(inside.size()));
    m.wrap = pair(along - 1, 0);
    return m;
}

Pixels Synthetic(int width, int height, const std::function<int(int, int)>& value)
{
    Pixels px;
    px.width = width;
    px.height = height;
    px.bytes.resize(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &px.bytes[(size_t(y) * width + x) * 4];
            p[0] = p[1] = p[2] = uint8_t(value(x, y));
            p[3] = 255;
        }
    return px;
}

}  // namespace

TEST_F(ArtLibraries, EveryArtFileIsCataloguedAndReadable)
{
    EXPECT_EQ(features.GetCount(), featureFiles);
    EXPECT_EQ(textures.GetCount(), textureFiles);
    EXPECT_EQ(borders.GetCount(), borderFiles);
    for (CPictureLibrary* library : {&features, &textures, &borders}) {
        for (int i = 0; i < library->GetCount(); ++i) {
            CPicture* p = nullptr;
            ASSERT_TRUE(library->GetAt(i, p));
            EXPECT_GT(p->GetWidth(), 1) << p->GetPath();
            EXPECT_GT(p->GetHeight(), 1) << p->GetPath();
        }
    }
}

TEST_F(ArtLibraries, TheNamesOfTheFactoryDefaultsAreThere)
{
    CPicture* p = nullptr;
    // The standard texture and the shoreline's texture of the set.
    for (const char* name : {"Dots.png", "Waves.png"}) {
        ASSERT_TRUE(textures.Lookup(wxString::FromUTF8(name), wxS("Cartography"), wxS("Textures"), p)) << name;
        EXPECT_EQ(p->GetKind(), CPicture::Raster);
    }
    // The city marks of the new-map preview.
    for (const char* name : {"CityCircle2.svg", "CityCircle5.svg"}) {
        ASSERT_TRUE(features.Lookup(wxString::FromUTF8(name), wxS("City Symbols"), wxS("Cartography"), p)) << name;
        EXPECT_EQ(p->GetKind(), CPicture::Svg);
    }
    // Symbols have an outline of their own shape.
    ASSERT_TRUE(features.Lookup(wxS("Star.svg"), wxString(), wxString(), p));
    EXPECT_GT(p->GetOutlinePath()->GetPointCount(), 4);
}

TEST_F(ArtLibraries, BorderPicturesAreRasterAndAtLeast64PixelsAcross)
{
    // The border dialog lists raster files of "Frames" and "Corners" only.
    EXPECT_GE(borders.GetFolderIndex(wxS("Frames"), wxS("Borders")), 0);
    EXPECT_GE(borders.GetFolderIndex(wxS("Corners"), wxS("Borders")), 0);
    for (int i = 0; i < borders.GetCount(); ++i) {
        CPicture* p = nullptr;
        ASSERT_TRUE(borders.GetAt(i, p));
        EXPECT_EQ(p->GetKind(), CPicture::Raster) << p->GetPath();
        EXPECT_GE(p->GetHeight(), 64) << p->GetPath();
    }
}

TEST(CartographyArt, SeamMeasureFindsASeamAndPassesAPeriodicTile)
{
    // A ramp jumps from light back to dark at the wrap; a whole number of
    // sine periods runs on smoothly, even where it is steepest at the wrap.
    const Pixels ramp = Synthetic(64, 16, [](int x, int) { return x * 4; });
    EXPECT_FALSE(MeasureSeam(ramp, true).Seamless()) << MeasureSeam(ramp, true);
    EXPECT_TRUE(MeasureSeam(ramp, false).Seamless());
    const Pixels wave = Synthetic(64, 64, [](int x, int y) {
        return int(127 + 120 * std::sin(2 * M_PI * (x + 0.5) * 3 / 64) * std::cos(2 * M_PI * (y + 0.5) / 64));
    });
    EXPECT_TRUE(MeasureSeam(wave, true).Seamless()) << MeasureSeam(wave, true);
    EXPECT_TRUE(MeasureSeam(wave, false).Seamless()) << MeasureSeam(wave, false);
    // A tile cut out of a larger smooth field shows its cut.
    const Pixels cut = Synthetic(64, 64, [](int x, int y) { return int(127 + 120 * std::sin((x + y) * 0.07)); });
    EXPECT_FALSE(MeasureSeam(cut, true).Seamless()) << MeasureSeam(cut, true);
}

TEST(CartographyArt, TexturesRepeatWithoutSeams)
{
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(Resources() / "Textures" / "Cartography")) {
        if (!IsPictureFile(entry.path()))
            continue;
        const Pixels px = Decode(entry.path());
        ASSERT_GE(px.width, 512) << entry.path();
        ASSERT_GE(px.height, 512) << entry.path();
        const SeamMeasure across = MeasureSeam(px, true);
        const SeamMeasure down = MeasureSeam(px, false);
        EXPECT_TRUE(across.Seamless()) << entry.path() << " left/right: " << across;
        EXPECT_TRUE(down.Seamless()) << entry.path() << " top/bottom: " << down;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(CartographyArt, BorderFramesRepeatAlongTheLineWithoutSeams)
{
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(Resources() / "Borders" / "Frames")) {
        if (!IsPictureFile(entry.path()))
            continue;
        const Pixels px = Decode(entry.path());
        ASSERT_GT(px.width, 0) << entry.path();
        const SeamMeasure along = MeasureSeam(px, true);
        EXPECT_TRUE(along.Seamless()) << entry.path() << ": " << along;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}
