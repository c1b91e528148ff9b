// The lit areas below each walled area of a dungeon (whose lights fall on
// its floor), against a walk over every walled area drawn before it.
#include "items/landmass/LandmassItem.h"

#include "items/base/ChildComposite.h"
#include "items/base/ParentItem.h"
#include "library/MapTheme.h"
#include "support/UsingSourceResources.h"

#include "sample/DungeonMaker.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace {

// The walled areas drawn before area that hold a light, walking the map's
// walled areas in drawing order until area.
std::vector<CItem*> LitBelowByWalk(CLandmassItem& map, const CItem& area)
{
    std::vector<CItem*> below;
    for (ItemType type : WalledAreaTypes())
        if (const std::vector<CItem*>* areas = map.GetChildrenOfType(int(type)))
            for (CItem* holder : *areas) {
                if (holder == &area)
                    return below;
                const std::vector<CItem*>* lights = CParentItem::AsParent(holder)->GetChildrenOfType(int(ItemType::LightSource));
                if (lights && !lights->empty())
                    below.push_back(holder);
            }
    return below;
}

struct LitPattern {
    const char* name;
    // Whether the room or corridor made n-th holds a torch.
    bool (*lit)(int n);
};

void PrintTo(const LitPattern& p, std::ostream* out)
{
    *out << p.name;
}

class LitHoldersOfADungeon : public ::testing::TestWithParam<LitPattern> {
    qlmtest::UsingSourceResources m_resources;
};

TEST_P(LitHoldersOfADungeon, AreThoseAWalkFindsDrawnBeforeEachArea)
{
    CMapTheme theme;
    theme.LoadFromFolder(wxString(QLM_SOURCE_RESOURCES "/Themes/Dungeon"), wxS("Dungeon"));
    sample::DungeonMaker map(20270102u, 2000, 900, theme);
    // Rooms in two rows and corridors between the rows, made in an order
    // that mixes the two kinds (the corridors are drawn first).
    std::vector<Gdiplus::PointF> insides;
    int made = 0;
    for (int column = 0; column < 6; ++column) {
        for (int row = 0; row < 2; ++row) {
            const float x = 60.0f + 320.0f * float(column), y = 60.0f + 420.0f * float(row);
            const std::wstring name = L"Room " + std::to_wstring(made);
            ASSERT_NE(map.Outline<CRoomItem>(ItemType::ClosedArea, {{x, y}, {x + 240, y}, {x + 240, y + 300}, {x, y + 300}},
                                             name.c_str()),
                      nullptr);
            insides.emplace_back(x + 120, y + 150);
            ++made;
        }
        if (column % 2 == 0) {
            const float x = 200.0f + 320.0f * float(column);
            const std::wstring name = L"Passage " + std::to_wstring(made);
            ASSERT_NE(map.Line<CCorridorItem>(ItemType::Corridor, {{x, 390}, {x + 300, 390}}, name.c_str()), nullptr);
            insides.emplace_back(x + 150, 390);
            ++made;
        }
    }
    for (int n = 0; n < made; ++n)
        if (GetParam().lit(n))
            ASSERT_NE(map.Light(insides[size_t(n)], L"Torch"), nullptr) << n;

    CLandmassItem& root = *map.Root();
    const CLandmassItem::LitHolders holders(root);
    int areas = 0;
    for (ItemType type : WalledAreaTypes())
        if (const std::vector<CItem*>* children = root.GetChildrenOfType(int(type)))
            for (CItem* area : *children) {
                ++areas;
                const std::span<CItem* const> found = holders.Below(*area);
                EXPECT_EQ(std::vector<CItem*>(found.begin(), found.end()), LitBelowByWalk(root, *area))
                    << "area " << areas;
            }
    EXPECT_EQ(areas, made);
    // An item that is not one of the walled areas takes every lit one.
    CItem* torch = map.Light({1990, 890}, L"Outside");
    ASSERT_NE(torch, nullptr);
    const std::span<CItem* const> all = holders.Below(*torch);
    EXPECT_EQ(std::vector<CItem*>(all.begin(), all.end()), LitBelowByWalk(root, *torch));
}

const LitPattern kPatterns[] = {
    {"none", [](int) { return false; }},
    {"every_one", [](int) { return true; }},
    {"every_third", [](int n) { return n % 3 == 1; }},
    {"the_first_only", [](int n) { return n == 0; }},
    {"the_last_only", [](int n) { return n == 14; }},
};

INSTANTIATE_TEST_SUITE_P(Torches, LitHoldersOfADungeon, ::testing::ValuesIn(kPatterns),
                         [](const ::testing::TestParamInfo<LitPattern>& info) { return std::string(info.param.name); });

}  // namespace
