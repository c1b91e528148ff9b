#include "ui/SVGImportDlg.h"

#include <gtest/gtest.h>

TEST(SvgImportTypes, ANodeOfTheTypeTreeGivesItsItemType)
{
    struct Case {
        const char* shown;
        ItemType type;
    } const cases[] = {
        {"Overland Items", ItemType::Landmass}, {"Dungeon Items", ItemType::Cave},
        {"Travel Route", ItemType::TravelRoute}, {"Boundary", ItemType::Boundary},
        {"Closed Area", ItemType::ClosedArea},  {"Stair", ItemType::Stairs},
        {"Wall", ItemType::Wall},                {"Label", ItemType::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SvgImportTypeOf(wxString::FromUTF8(c.shown)), c.type) << c.shown;
}
