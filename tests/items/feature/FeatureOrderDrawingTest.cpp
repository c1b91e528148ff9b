// Features on the map's tiled composite: after Auto Order repaints only where
// pictures now lie the other way round, the map looks as a whole rebuild
// draws it; a turned picture is painted on every tile its corners reach.
#include "items/feature/FeatureItem.h"
#include "items/feature/FeatureProperties.h"
#include "items/feature/FeatureTestLibrary.h"
#include "items/landmass/LandmassTestItems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

using namespace qlmtest;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr int kMapW = 1500;
constexpr int kMapH = 1100;


// A map root of 1500 x 1100 (tiles of 512: three by three) and its features.
struct FeatureMap {
    FeatureMap() { root.InitBaseLandmass(nullptr, nullptr, cells.New(), wxSize(kMapW, kMapH)); }

    CFeatureItem& Add(const char* picture, float cx, float cy, double angle = 0)
    {
        auto* feature = new CFeatureItem();
        feature->SetPictureLibrary(art.Library());
        CFeatureProperties p;
        p.SetPicture(FeatureTestLibrary::Ref(picture));
        feature->ApplyProperties(&p);
        feature->MoveCenterTo(PointF(cx, cy), true);
        if (angle != 0)
            feature->SetAngle(angle);
        feature->SetId(int(Features().size()) + 1);
        feature->AttachRenderCache(cells.New());
        Features().push_back(feature);
        return *feature;
    }
    std::vector<CItem*>& Features() { return *root.GetChildrenOfType(int(ItemType::Feature)); }
    void SelectAll()
    {
        for (CItem* f : Features())
            root.SelectChild(f, PointF(0, 0), CViewContext(), true);
    }
    // The map drawn over white.
    std::vector<Gdiplus::ARGB> Look()
    {
        Gdiplus::Bitmap canvas(kMapW, kMapH, Gdiplus::PixelFormat32bppPARGB);
        {
            Gdiplus::Graphics g(&canvas);
            g.Clear(Gdiplus::Color(0xFFFFFFFF));
            root.DrawCached(&g);
        }
        return Pixels(canvas);
    }
    static std::vector<Gdiplus::ARGB> Pixels(Gdiplus::Bitmap& bitmap)
    {
        std::vector<Gdiplus::ARGB> out;
        out.reserve(size_t(kMapW) * kMapH);
        for (int y = 0; y < kMapH; ++y)
            for (int x = 0; x < kMapW; ++x) {
                Gdiplus::Color c;
                bitmap.GetPixel(x, y, &c);
                out.push_back(c.GetValue());
            }
        return out;
    }

    FeatureTestLibrary art;
    CellSet cells;
    CLandmassItem root;
};

// Pixels whose channels differ by more than tolerance.
int Differences(const std::vector<Gdiplus::ARGB>& a, const std::vector<Gdiplus::ARGB>& b, int tolerance = 0)
{
    int count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)) > tolerance) {
                ++count;
                break;
            }
    return count;
}

}  // namespace

TEST(FeatureOrderDrawing, AutoOrderLeavesTheMapAsAWholeRebuildDrawsIt)
{
    struct Case {
        const char* name;
        int count;
        float spreadX, spreadY;  // where the centres fall, from (100, 100)
        double angle;
        bool overlapsFlip;  // some pictures that meet change places
        // A turned picture painted through the clip of a partial rebuild
        // smooths its edges a little otherwise than painted whole; a picture
        // left out or painted in the wrong order differs by far more.
        int tolerance;
    };
    const Case cases[] = {
        {"scattered over the tiles, many meeting", 300, 1300, 900, 0, true, 0},
        {"stacked too deep to tell pairs apart", 1000, 10, 10, 0, true, 0},
        {"stacked on a few spots", 300, 60, 60, 0, true, 0},
        {"turned pictures across tile edges", 120, 1300, 900, 35, true, 24},
        {"far apart, none meeting", 12, 1300, 900, 0, false, 0},
    };
    const char* pictures[] = {"Halves.png", "HalfClear.png", "Red20.png", "Wide.PNG"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeatureMap map;
        std::mt19937 random(11);
        std::uniform_real_distribution<float> x(0, c.spreadX), y(0, c.spreadY);
        for (int i = 0; i < c.count; ++i) {
            if (c.overlapsFlip)
                map.Add(pictures[i % 4], 100 + x(random), 100 + y(random), c.angle);
            else  // a grid of well separated pictures, drawn bottom first
                map.Add(pictures[i % 4], 100 + float(i % 4) * 400, 1000 - float(i / 4) * 400, c.angle);
        }
        map.root.RebuildComposite(false, wxString());
        map.SelectAll();

        std::vector<RectF> areas;
        std::vector<CItem*> moved;
        const RectF dirty = map.root.AutoOrderFeatures(&areas, &moved);
        ASSERT_FALSE(moved.empty());
        EXPECT_EQ(!areas.empty(), c.overlapsFlip);
        EXPECT_EQ(dirty.Width > 0 && dirty.Height > 0, c.overlapsFlip);
        const std::vector<Gdiplus::ARGB> ordered = map.Look();

        map.root.RebuildComposite(false, wxString());
        EXPECT_EQ(Differences(ordered, map.Look(), c.tolerance), 0);
    }
}

TEST(FeatureOrderDrawing, ATurnedPictureIsPaintedOnEveryTileItsCornersReach)
{
    // A wide picture turned a quarter just above the first tile edge (512):
    // its unturned box stays on the first row of tiles, its turned one does
    // not.
    FeatureMap map;
    CFeatureItem& turned = map.Add("Wide.PNG", 300, 495, 90);
    map.root.RebuildComposite(false, wxString());
    // Again, now that its picture is made and tells where it lies.
    map.root.RebuildComposite(false, wxString());

    Gdiplus::Bitmap whole(kMapW, kMapH, Gdiplus::PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics g(&whole);
        g.Clear(Gdiplus::Color(0xFFFFFFFF));
        turned.DrawCached(&g);
    }
    const std::vector<Gdiplus::ARGB> expected = FeatureMap::Pixels(whole);
    ASSERT_NE(expected[size_t(513) * kMapW + 300], 0xFFFFFFFFu) << "the turned picture should cross the edge";
    EXPECT_EQ(Differences(map.Look(), expected), 0);
}
