#include "items/landmass/LandmassItem.h"

#include "document/MapArchive.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <algorithm>

using qlmtest::ReadXml;
using qlmtest::WriteXml;
using qlmtest::XmlValues;

namespace {

std::string LandmassXml(CLandmassItem& item)
{
    return WriteXml([&](CMapArchive& ar) { item.Serialize(ar, 0, 26, false); });
}

}  // namespace

TEST(LandmassItem, BecomingTheBaseLandmassTakesTheCompositeCellAndANewId)
{
    CLandmassItem item;
    EXPECT_FALSE(item.IsBaseLandmass());
    Gdiplus::Bitmap* cell = nullptr;
    const int before = item.GetId();
    const int id = item.MakeBaseLandmass(&cell, wxSize(300, 200));
    EXPECT_NE(id, before);
    EXPECT_EQ(item.GetId(), id);
    EXPECT_TRUE(item.IsBaseLandmass());
    EXPECT_EQ(item.GetRenderCacheSlot2(), &cell);
    EXPECT_EQ(item.GetRenderCacheSlot(), nullptr);
    EXPECT_EQ(item.GetMapSize(), wxSize(300, 200));
}

TEST(LandmassItem, ItsRecordRoundTripsWithTwentyNineEmptyChildLists)
{
    CLandmassItem item;
    item.GetPath()->AddRectangle(Gdiplus::RectF(1, 2, 30, 40));
    Gdiplus::Bitmap* cell = nullptr;
    item.MakeBaseLandmass(&cell, wxSize(10, 10));
    item.SetShorelineVisible(false);
    item.SetGroupId(4);
    const std::string xml = LandmassXml(item);
    const auto values = XmlValues(xml);
    // The notes' count, then one count per child list.
    EXPECT_EQ(std::count(values.begin(), values.end(), "Landmass/Children="), 1 + CLandmassItem::kChildListCount);
    EXPECT_NE(std::find(values.begin(), values.end(), "Landmass/Base=1"), values.end());
    EXPECT_NE(std::find(values.begin(), values.end(), "Landmass/IsShorelineVisible=0"), values.end());

    CLandmassItem read;
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar, 0, 26, false); }));
    EXPECT_TRUE(read.IsBaseLandmass());
    EXPECT_FALSE(read.IsShorelineVisible());
    EXPECT_EQ(read.GetGroupId(), 4);
    EXPECT_EQ(read.GetPath()->GetPointCount(), 4);
}

TEST(LandmassItem, ALandmassHoldingChildrenIsNotReadYet)
{
    CLandmassItem item;
    std::string xml = LandmassXml(item);
    const size_t at = xml.find("<Children Ct=\"0\"/>");
    ASSERT_NE(at, std::string::npos);
    xml.replace(at, 18, "<Children Ct=\"1\"/><Region/>");
    CLandmassItem read;
    EXPECT_FALSE(ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar, 0, 26, false); }));
}

TEST(LandmassItem, FilesBefore022HaveNoShorelineFlagAndFewerLists)
{
    CLandmassItem item;
    item.SetShorelineVisible(false);
    std::string xml = LandmassXml(item);
    const size_t flag = xml.find("<IsShorelineVisible>");
    ASSERT_NE(flag, std::string::npos);
    xml.erase(flag, xml.find("</IsShorelineVisible>") + 21 - flag);
    // Lists 27 to 29 are not there either: only 26 lists.
    for (int i = 0; i < 3; ++i)
        xml.erase(xml.rfind("<Children Ct=\"0\"/>"), 18);
    const size_t version = xml.find("version=\"0.26\"");
    xml.replace(version, 14, "version=\"0.21\"");
    CLandmassItem read;
    ASSERT_TRUE(ReadXml(xml, [&](CMapArchive& ar) { read.Serialize(ar, 0, 21, false); }));
    EXPECT_TRUE(read.IsShorelineVisible());  // the flag a new landmass has
}
