#include "library/MapTheme.h"

#include "records/MapArchive.h"
#include "records/ItemProperties.h"
#include "items/base/ItemRegistry.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

#include <tinyxml2.h>

using qlmtest::ReadXml;
using qlmtest::WriteXml;

namespace {

wxString NameOf(const CMapTheme& theme, ItemType type)
{
    const CItemProperties* record = theme.GetProperties(type);
    return record ? record->GetName().GetName() : wxS("(none)");
}

// A record of the type named after it.
CItemProperties* Named(ItemType type, const wxString& name)
{
    CItemProperties* record = CItemRegistry::Instance().CreateProperties(type).release();
    CNameProp prop;
    prop.SetName(name);
    record->SetName(prop);
    return record;
}

// A theme in which every theme type's record is named after its type.
CMapTheme NamedTheme()
{
    CMapTheme theme;
    theme.ResetToDefaults();
    theme.SetName(wxS("Coast"));
    for (int code = 0; code < kItemTypeCount; ++code)
        if (CMapTheme::IsThemeType(static_cast<ItemType>(code)))
            theme.SetProperties(Named(static_cast<ItemType>(code), GetItemElementName(static_cast<ItemType>(code))));
    return theme;
}

}  // namespace

TEST(MapTheme, AFactoryThemeHasARecordForEveryTypeWithPresets)
{
    CMapTheme theme;
    EXPECT_EQ(theme.GetProperties(ItemType::Landmass), nullptr);  // filled on request
    theme.ResetToDefaults();
    for (int code = 0; code < kItemTypeCount; ++code) {
        const auto type = static_cast<ItemType>(code);
        const bool has = code >= 1 && code <= 30 || code == 32;
        EXPECT_EQ(theme.GetProperties(type) != nullptr, has) << code;
        if (has)
            EXPECT_EQ(theme.GetProperties(type)->GetItemType(), type);
    }
    EXPECT_EQ(theme.GetProperties(static_cast<ItemType>(99)), nullptr);
}

TEST(MapTheme, TheSectionHoldsTheNameMapSettingsShorelineAnd26Records)
{
    CMapTheme theme = NamedTheme();
    const std::string xml = WriteXml([&](CMapArchive& ar) { theme.Serialize(ar, 0, 26); });
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.Parse(xml.c_str()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* section = doc.RootElement()->FirstChildElement();
    ASSERT_NE(section, nullptr);
    EXPECT_STREQ(section->Name(), "Theme");
    std::vector<std::string> names;
    for (const tinyxml2::XMLElement* e = section->FirstChildElement(); e; e = e->NextSiblingElement())
        names.push_back(e->Name());
    const std::vector<std::string> expected = {
        "Text0",        "Map",           "ShoreEdgeProp", "CanvasProp",     "LandmassProp",    "RegionProp",
        "BoundaryProp", "WaterProp",     "RiverProp",     "RoadProp",       "LabelProp",       "TravelRouteProp",
        "CorridorProp", "ClosedAreaProp", "CaveProp",     "WallProp",       "StructureProp",   "StairsProp",
        "PoolProp",     "Door-WindowProp", "ZoneProp",    "PathProp",       "StreamProp",      "RailroadProp",
        "ShapeProp",    "LineProp",      "LightSourceProp", "ContourRegionProp", "WindroseProp",
    };
    EXPECT_EQ(names, expected);
}

TEST(MapTheme, OlderFormatsLeaveTheLaterRecordsAndFiveRecordsAreNeverExchanged)
{
    CMapTheme stored = NamedTheme();
    const std::string xml = WriteXml([&](CMapArchive& ar) { stored.Serialize(ar, 0, 26); });
    const size_t version = xml.find("version=\"0.26\"");
    ASSERT_NE(version, std::string::npos);
    struct Case {
        int minor;
        bool lightAndContour;
        bool windrose;
    } const cases[] = {{21, false, false}, {23, true, false}, {26, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minor);
        CMapTheme read;
        read.ResetToDefaults();
        // The elements of the later records are left over at the end.
        std::string old = xml;
        old.replace(version, 14, "version=\"0." + std::to_string(c.minor) + "\"");
        ASSERT_TRUE(ReadXml(old, [&](CMapArchive& ar) { read.Serialize(ar, 0, c.minor); }));
        EXPECT_EQ(read.GetName(), wxS("Coast"));
        EXPECT_EQ(NameOf(read, ItemType::Line), wxS("Line"));
        EXPECT_EQ(NameOf(read, ItemType::LightSource), c.lightAndContour ? wxS("LightSource") : wxString());
        EXPECT_EQ(NameOf(read, ItemType::ContourRegion), c.lightAndContour ? wxS("ContourRegion") : wxString());
        EXPECT_EQ(NameOf(read, ItemType::Windrose), c.windrose ? wxS("Windrose") : wxString());
        for (ItemType never : {ItemType::Plot, ItemType::Building, ItemType::CityWall, ItemType::WallTower,
                               ItemType::Bridge})
            EXPECT_EQ(NameOf(read, never), wxString()) << static_cast<int>(never);
    }
}

TEST(MapTheme, ACopyOwnsItsRecordsAndTheLibraryIsCopiedButNeverSaved)
{
    auto* library = reinterpret_cast<CPictureLibrary*>(0x30);
    CMapTheme theme = NamedTheme();
    theme.SetPictureLibrary(library);
    CMapTheme copy(theme);
    EXPECT_EQ(copy.GetPictureLibrary(), library);
    EXPECT_NE(copy.GetProperties(ItemType::Road), theme.GetProperties(ItemType::Road));
    theme.SetProperties(Named(ItemType::Road, wxS("Changed")));
    EXPECT_EQ(NameOf(copy, ItemType::Road), wxS("Road"));
    copy = copy;
    EXPECT_EQ(NameOf(copy, ItemType::Road), wxS("Road"));

    CMapTheme read;
    ASSERT_TRUE(ReadXml(WriteXml([&](CMapArchive& ar) { copy.Serialize(ar, 0, 26); }),
                        [&](CMapArchive& ar) { read.Serialize(ar, 0, 26); }));
    EXPECT_EQ(read.GetPictureLibrary(), nullptr);
    EXPECT_EQ(read.GetShoreline().GetPictureLibrary(), nullptr);
    EXPECT_EQ(NameOf(read, ItemType::Label), wxS("Label"));
}
