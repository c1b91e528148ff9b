// A dungeon just opened, scaled down while the map root's children still owe
// their pictures, as the zoomed-out view shows it: the children are drawn
// afresh at the scale in bands of the picture's rows on the bitmap workers,
// a child lying over two bands drawn by both at once. The picture is the one
// drawn on the calling thread alone (a map whose rooms hold lights is drawn
// there whole). The map is saved and opened again as the program opens one, so
// that the children's paths still wait to be made when the bands begin.
// Built under ThreadSanitizer too (qlm_tsan_tests), where the bands' draws
// of one child and of the map root's lists must not race.
#include "maprender/MapRenderer.h"

#include "document/TestFiles.h"
#include "library/MapTheme.h"
#include "support/TestSupport.h"

#include "sample/DungeonMaker.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr int kBandsMapWidth = 1600;
constexpr int kBandsMapHeight = 1000;

CMapTheme BandsDungeonTheme()
{
    CMapTheme theme;
    theme.LoadFromFolder(wxString(QLM_SOURCE_RESOURCES "/Themes/Dungeon"), wxS("Dungeon"));
    return theme;
}

// Map rows where the bands of 2, 3, 5 and 12 meet (the map shown 2 / 5 of
// its size).
constexpr float kBandEdges[] = {200, 400, 600, 800, 500, 332.5f, 665, 82.5f, 915};

// A dungeon of one kind of walled area: each made tall enough to lie over
// a band's edge, overlapping one another.
struct DungeonCase {
    const char* name;
    std::function<void(sample::DungeonMaker&)> make;
};

void PrintTo(const DungeonCase& c, std::ostream* out)
{
    *out << c.name;
}

// The places of the areas, spread over the map and overlapping.
PointF AreaAt(int i)
{
    return PointF(float(80 + i * 373 % 1420), float(70 + i * 211 % 840));
}

const DungeonCase kDungeons[] = {
    {"caves",
     [](sample::DungeonMaker& map) {
         for (int i = 0; i < 36; ++i)
             map.Outline<CCaveItem>(ItemType::Cave,
                                    sample::Polygon(AreaAt(i), float(50 + i % 5 * 12), 9, 0.3f * float(i)), nullptr);
     }},
    {"rooms",
     [](sample::DungeonMaker& map) {
         for (int i = 0; i < 36; ++i) {
             const PointF p = AreaAt(i);
             const float w = float(90 + i % 4 * 20), h = float(70 + i % 3 * 40);
             map.Outline<CRoomItem>(ItemType::ClosedArea, {p, {p.X + w, p.Y}, {p.X + w, p.Y + h}, {p.X, p.Y + h}},
                                    nullptr);
         }
     }},
    {"corridors",
     [](sample::DungeonMaker& map) {
         for (int i = 0; i < 30; ++i) {
             const PointF p = AreaAt(i);
             map.Line<CCorridorItem>(ItemType::Corridor, {p, {p.X + 120, p.Y + 30}, {p.X + 150, p.Y + 190}}, nullptr);
         }
     }},
    {"areas at band edges",
     [](sample::DungeonMaker& map) {
         // Corridors, rooms and caves whose points end half a unit to a
         // unit and a half short of and past the map rows where the bands
         // of 2, 3, 5 and 12 meet (the map shown 2 / 5 of its size): the
         // antialiased edge reaches the next band's first row, which draws
         // them too.
         for (int i = 0; i < 9; ++i) {
             const float x = float(60 + i * 170), e = kBandEdges[i];
             map.Line<CCorridorItem>(ItemType::Corridor, {{x, e - 80}, {x + 30, e - 1}, {x + 60, e - 80}}, nullptr);
             map.Line<CCorridorItem>(ItemType::Corridor, {{x + 70, e + 80}, {x + 100, e + 1}, {x + 130, e + 80}},
                                     nullptr);
             map.Outline<CRoomItem>(ItemType::ClosedArea, {{x, e + 60}, {x + 50, e + 58}, {x + 25, e + 1.5f}}, nullptr);
             map.Outline<CRoomItem>(ItemType::ClosedArea, {{x + 80, e - 60}, {x + 130, e - 58}, {x + 105, e - 1.5f}},
                                    nullptr);
             map.Outline<CCaveItem>(ItemType::Cave, {{x, e - 0.5f - 90}, {x + 40, e - 0.5f - 100}, {x + 20, e - 0.5f}},
                                    nullptr);
             map.Outline<CCaveItem>(ItemType::Cave,
                                    {{x + 80, e + 0.5f + 90}, {x + 120, e + 0.5f + 100}, {x + 100, e + 0.5f}}, nullptr);
             map.Line<CCorridorItem>(ItemType::Corridor, {{x + 150, e - 120}, {x + 150, e - 1}}, nullptr);
             map.Line<CCorridorItem>(ItemType::Corridor, {{x + 160, e + 120}, {x + 160, e + 1}}, nullptr);
         }
     }},
    {"rooms with lights",
     [](sample::DungeonMaker& map) {
         // Rows of rooms each overlapping the next, lights of the tool's
         // size in the upper two near the next one's wall: a light falls on
         // the floor of the room drawn over it, past the room that holds
         // it. The lower rows are unlit, apart from the lights.
         for (int row = 0; row < 4; ++row)
             for (int column = 0; column < 5; ++column) {
                 const float x = float(60 + column * 290), y = float(60 + row * 230);
                 map.Outline<CRoomItem>(ItemType::ClosedArea, {{x, y}, {x + 330, y}, {x + 330, y + 250}, {x, y + 250}},
                                        nullptr);
                 if (row < 2) {
                     map.Light({x + 300, y + 210}, nullptr);
                     map.Light({x + 40, y + 30}, nullptr);
                 }
             }
     }},
};

// The dungeon made, saved and opened again, drawn with the map root's
// children owed in 5 bands first, then on the calling thread, then in 2, 3
// and 12 bands: every banded picture is the one-thread one, pixel for pixel.
void ExpectBandsDrawAsOneThread(const std::function<void(sample::DungeonMaker&)>& make)
{
    qlmtest::TempFolder folder;
    const wxString path = folder.File("dungeon.qlm");
    {
        sample::DungeonMaker maker(7, kBandsMapWidth, kBandsMapHeight, BandsDungeonTheme());
        maker.Vars().GetShorelineSettings().SetShow(false);
        make(maker);
        ASSERT_GT(maker.Root()->GetChildCount(), 10);
        ASSERT_TRUE(maker.doc.SaveToPath(path));
    }
    CAtlavantDoc doc(7);
    ASSERT_TRUE(doc.Open(path).ok);
    CLandmassItem* root = doc.GetDocVars().GetBaseLandmass();
    ASSERT_NE(root, nullptr);
    const wxSize size = root->GetMapSize();
    root->DeferPictures(CLandmassItem::FirstShownArea(size));

    const RectF area(0, 0, float(size.x), float(size.y));
    const wxSize shown(size.x * 2 / 5, size.y * 2 / 5);
    const auto render = [&](int bands) {
        CMapRenderer renderer(&doc, nullptr, nullptr);
        renderer.SetOwedChildrenScaled(true);
        renderer.SetOwedChildrenBands(bands);
        const std::unique_ptr<Gdiplus::Bitmap> bitmap = renderer.RenderScaled(area, shown);
        EXPECT_EQ(renderer.GetError(), wxString());
        return bitmap ? qlmtest::AllPixels(*bitmap) : std::vector<Gdiplus::ARGB>();
    };
    // The bands first: nothing has made the children's paths yet.
    const std::vector<Gdiplus::ARGB> bandsFirst = render(5);
    const std::vector<Gdiplus::ARGB> oneThread = render(1);
    ASSERT_FALSE(oneThread.empty());
    EXPECT_TRUE(root->OwesChildPictures()) << "the draw built the children's pictures";
    // The children show: not the canvas alone.
    size_t otherColours = 0;
    for (Gdiplus::ARGB pixel : oneThread)
        otherColours += pixel != oneThread.front();
    EXPECT_GT(otherColours, oneThread.size() / 10);
    const auto differing = [&oneThread](const std::vector<Gdiplus::ARGB>& banded) {
        size_t count = banded.size() == oneThread.size() ? 0 : banded.size() + oneThread.size();
        for (size_t i = 0; i < banded.size() && i < oneThread.size(); ++i)
            count += banded[i] != oneThread[i];
        return count;
    };
    EXPECT_EQ(differing(bandsFirst), 0u) << "5 bands, first";
    for (int bands : {2, 3, 12})
        EXPECT_EQ(differing(render(bands)), 0u) << bands << " bands";
    EXPECT_TRUE(root->OwesChildPictures());
}

class OwedChildrenBands : public ::testing::TestWithParam<DungeonCase> {};

}  // namespace

TEST_P(OwedChildrenBands, AMapRootsOwedChildrenDrawnInBandsAreTheOnesDrawnOnOneThread)
{
    ExpectBandsDrawAsOneThread(GetParam().make);
}

INSTANTIATE_TEST_SUITE_P(Dungeons, OwedChildrenBands, ::testing::ValuesIn(kDungeons),
                         [](const ::testing::TestParamInfo<DungeonCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (*c != ' ')
                                     name += *c;
                             return name;
                         });

namespace {

// The types whose children draw apart, as the registry's rows say, each on
// a map of its own, then all of them on one map.
struct ApartCase {
    std::string name;
    std::vector<ItemType> types;
};

void PrintTo(const ApartCase& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<ApartCase> ApartCases()
{
    const std::vector<ItemType> apart = GetTypesWhere([](const ItemTypeRow& row) { return row.pictureApart; });
    std::vector<ApartCase> cases;
    for (ItemType type : apart)
        cases.push_back({GetItemTypeRow(type).ownName, {type}});
    if (apart.size() > 1)
        cases.push_back({"EveryType", apart});
    return cases;
}

// One item of the type drawn with the Line pen as its tool draws one: an
// outline clicked corner by corner, or a line point by point.
void DrawnOfType(sample::DungeonMaker& map, ItemType type, const std::vector<PointF>& points)
{
    const bool closed = GetItemTypeRow(type).geometry == GEOMETRY_CLOSED;
    auto item = map.Drawn<CItem>(type, points, CToolSettings::kPenLine, false, [closed](CToolSettings& tool) {
        if (closed)
            tool.DrawShape = CToolSettings::kDrawShapePen;
    });
    map.Commit(type, std::move(item), nullptr);
}

class OwedChildrenBandsByType : public ::testing::TestWithParam<ApartCase> {};

}  // namespace

TEST(OwedChildrenBandsByTypeRows, SomeTypeDrawsApart)
{
    EXPECT_FALSE(ApartCases().empty());
}

TEST_P(OwedChildrenBandsByType, ChildrenOfTypesThatDrawApartDrawInBandsAsOnOneThread)
{
    const std::vector<ItemType>& types = GetParam().types;
    ExpectBandsDrawAsOneThread([&types](sample::DungeonMaker& map) {
        size_t next = 0;
        const auto type = [&] { return types[next++ % types.size()]; };
        // Spread over the map, overlapping one another.
        for (int i = 0; i < 30; ++i) {
            const ItemType t = type();
            const PointF p = AreaAt(i);
            if (GetItemTypeRow(t).geometry == GEOMETRY_CLOSED)
                DrawnOfType(map, t, sample::Polygon(p, float(50 + i % 5 * 12), 7, 0.3f * float(i)));
            else
                DrawnOfType(map, t, {p, {p.X + 120, p.Y + 30}, {p.X + 150, p.Y + 190}});
        }
        // Ending half a unit to a unit and a half short of and past the
        // rows where bands meet: the antialiased edge reaches the next
        // band's first row, which draws them too.
        for (int i = 0; i < 9; ++i) {
            const float x = float(60 + i * 170), e = kBandEdges[i];
            for (float side : {-1.0f, 1.0f})
                for (int k = 0; k < 3; ++k) {
                    const ItemType t = type();
                    const float left = x + (side < 0 ? 0.0f : 85.0f) + float(k) * 27, d = side * (0.5f + 0.5f * float(k));
                    // An outline's flat side along the row, a line's end
                    // across it.
                    if (GetItemTypeRow(t).geometry == GEOMETRY_CLOSED)
                        DrawnOfType(map, t, {{left, e + side * 90}, {left + 22, e + side * 100}, {left + 22, e + d},
                                             {left, e + d}});
                    else
                        DrawnOfType(map, t, {{left + 12, e + side * 120}, {left + 12, e + d}});
                }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Registry, OwedChildrenBandsByType, ::testing::ValuesIn(ApartCases()),
                         [](const ::testing::TestParamInfo<ApartCase>& info) { return info.param.name; });
