/*
 * Checks how a theme keeps one properties record per item type, writes and reads those records,
 * compares and copies itself, and fills itself from a folder of preset files. Most tests start
 * from a theme whose records are each named after their type, so a record that was read can be
 * told from one left at its default, whose name is empty. The records are spread over two
 * elements: the theme section, whose contents depend on the format version, and a later element
 * for the five city records. Reading must call the two serializers in the same order as writing.
 */
#include "library/MapTheme.h"

#include "library/Preset.h"
#include "records/MapArchive.h"
#include "records/ItemProperties.h"
#include "items/base/ItemRegistry.h"
#include "items/landmass/LandmassProperties.h"
#include "map/CanvasProperties.h"
#include "support/RecordArchive.h"

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include <tinyxml2.h>

using qlmtest::ReadXml;
using qlmtest::WriteXml;
using qlmtest::TempFolder;

namespace {

// Keeps two cases apart: "(none)" means the theme has no record of the type, while an empty text
// means it has one with the default name. Tests that expect wxString() therefore also check that
// the record exists.
wxString NameOf(const CMapTheme& theme, ItemType type)
{
    const CItemProperties* record = theme.GetProperties(type);
    return record ? record->GetName().GetName() : wxS("(none)");
}

// A record of the type named after it.
CItemProperties* Named(ItemType type, const wxString& name)
{
    // The registry hands out a unique_ptr, which is released here, so the caller owns the result.
    // It must pass it to SetProperties, which takes it over, or hold it in a unique_ptr of its
    // own.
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
    // Goes through every code but sets only the types a theme has records for. The road's record,
    // for example, is named "Road", which is the text the tests below compare with.
    for (int code = 0; code < kItemTypeCount; ++code)
        if (CMapTheme::IsThemeType(static_cast<ItemType>(code)))
            theme.SetProperties(Named(static_cast<ItemType>(code), GetItemElementName(static_cast<ItemType>(code))));
    return theme;
}

}  // namespace

TEST(MapTheme, AFactoryThemeHasARecordForEveryTypeWithPresets)
{
    CMapTheme theme;
    ASSERT_NE(theme.GetProperties(ItemType::Landmass), nullptr) << "a new theme has every record";
    theme.ResetToDefaults();
    for (int code = 0; code < kItemTypeCount; ++code) {
        const auto type = static_cast<ItemType>(code);
        // The && binds tighter than the ||, so this means codes 1 to 30 and also 32. Codes 0 and
        // 31 have no record and must give null.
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
    // The last two arguments are the format version, here 0.26, and they decide which records the
    // section holds.
    const std::string xml = WriteXml([&](CMapArchive& ar) { theme.Serialize(ar, 0, 26); });
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.Parse(xml.c_str()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* section = doc.RootElement()->FirstChildElement();
    ASSERT_NE(section, nullptr);
    EXPECT_STREQ(section->Name(), "Theme");
    std::vector<std::string> names;
    for (const tinyxml2::XMLElement* e = section->FirstChildElement(); e; e = e->NextSiblingElement())
        names.push_back(e->Name());
    // Three elements come first (the name, the map settings and the shoreline), then the 26
    // records, which makes 29 in all. The order is part of the format: the records that came with
    // later versions stand at the end, where an older format can leave them unread.
    const std::vector<std::string> expected = {
        "Text0",        "Map",           "ShoreEdgeProp", "CanvasProp",     "LandmassProp",    "RegionProp",
        "BoundaryProp", "WaterProp",     "RiverProp",     "RoadProp",       "LabelProp",       "TravelRouteProp",
        "CorridorProp", "ClosedAreaProp", "CaveProp",     "WallProp",       "StructureProp",   "StairsProp",
        "PoolProp",     "Door-WindowProp", "ZoneProp",    "PathProp",       "StreamProp",      "RailroadProp",
        "ShapeProp",    "LineProp",      "LightSourceProp", "ContourRegionProp", "WindroseProp",
    };
    EXPECT_EQ(names, expected);
}

TEST(MapTheme, OlderFormatsLeaveTheLaterRecordsAndTheSectionHoldsNoCityRecord)
{
    CMapTheme stored = NamedTheme();
    // (Files of all these formats hold the records completed in 0.27 with
    // their base alone.)
    const std::string xml = qlmtest::WithRecordsAsBefore027(
        WriteXml([&](CMapArchive& ar) { stored.Serialize(ar, 0, CMapArchive::kFormatMinor); }));
    const std::string current = qlmtest::CurrentVersionAttribute();
    const size_t version = xml.find(current);
    ASSERT_NE(version, std::string::npos);
    // Version 0.21 reads none of the three later records, 0.23 reads the light source and the
    // contour region, and 0.26 reads the windrose as well.
    struct Case {
        int minor;
        bool lightAndContour;
        bool windrose;
    } const cases[] = {{21, false, false}, {23, true, false}, {26, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minor);
        CMapTheme read;
        // The defaults have empty names, so an empty name after reading means that the record was
        // not touched.
        read.ResetToDefaults();
        // The elements of the later records are left over at the end.
        std::string old = xml;
        // Each round changes a new copy of the text, so the position found once stays right. Only
        // the version differs between the rounds; the elements are the same, and the same minor
        // version is passed to Serialize.
        old.replace(version, current.size(), "version=\"0." + std::to_string(c.minor) + "\"");
        ASSERT_TRUE(ReadXml(old, [&](CMapArchive& ar) { read.Serialize(ar, 0, c.minor); }));
        EXPECT_EQ(read.GetName(), wxS("Coast"));
        EXPECT_EQ(NameOf(read, ItemType::Line), wxS("Line"));
        EXPECT_EQ(NameOf(read, ItemType::LightSource), c.lightAndContour ? wxS("LightSource") : wxString());
        EXPECT_EQ(NameOf(read, ItemType::ContourRegion), c.lightAndContour ? wxS("ContourRegion") : wxString());
        EXPECT_EQ(NameOf(read, ItemType::Windrose), c.windrose ? wxS("Windrose") : wxString());
        // The stored theme has names for these records too. That they come back empty in every
        // round shows that the section does not carry them, whatever the version.
        for (ItemType city : {ItemType::Plot, ItemType::Building, ItemType::CityWall, ItemType::WallTower,
                              ItemType::Bridge})
            EXPECT_EQ(NameOf(read, city), wxString()) << static_cast<int>(city);
    }
}

// The records the section never held come after it, in an element of their
// own; an archive that ends before it leaves them as they were.
TEST(MapTheme, TheCityRecordsGoInAnElementOfTheirOwn)
{
    CMapTheme stored = NamedTheme();
    const std::string xml = WriteXml([&](CMapArchive& ar) {
        stored.Serialize(ar, 0, CMapArchive::kFormatMinor);
        stored.SerializeLaterRecords(ar);
    });
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.Parse(xml.c_str()), tinyxml2::XML_SUCCESS);
    // Both elements are called Theme, so only their position tells them apart: the second child of
    // the root is the one with the city records.
    const tinyxml2::XMLElement* later = doc.RootElement()->FirstChildElement()->NextSiblingElement();
    ASSERT_NE(later, nullptr);
    EXPECT_STREQ(later->Name(), "Theme");
    std::vector<std::string> names;
    for (const tinyxml2::XMLElement* e = later->FirstChildElement(); e; e = e->NextSiblingElement())
        names.push_back(e->Name());
    const std::vector<std::string> expected = {"PlotProp", "BuildingProp", "CityWallProp", "WallTowerProp",
                                               "BridgeProp"};
    EXPECT_EQ(names, expected);

    const ItemType city[] = {ItemType::Plot, ItemType::Building, ItemType::CityWall, ItemType::WallTower,
                             ItemType::Bridge};
    // The same two calls serve for writing and for reading, since the archive decides the
    // direction. The inner lambda holds a reference to the theme, so the theme must outlive it.
    const auto both = [](CMapTheme& t) {
        return [&t](CMapArchive& ar) {
            t.Serialize(ar, 0, CMapArchive::kFormatMinor);
            t.SerializeLaterRecords(ar);
        };
    };
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "XML");
        CMapTheme read;
        read.ResetToDefaults();
        if (binary)
            ASSERT_TRUE(qlmtest::ReadBinary(qlmtest::WriteBinary(both(stored)), 0, CMapArchive::kFormatMinor,
                                            both(read)));
        else
            ASSERT_TRUE(ReadXml(xml, both(read)));
        // Equality covers the city records, so this fails if either of the two elements was not
        // read back.
        EXPECT_TRUE(read == stored);
        // Without the element: the city records keep their defaults.
        CMapTheme alone;
        alone.ResetToDefaults();
        // Writes the section alone, yet it is read with both calls. SerializeLaterRecords must
        // accept that the archive has ended, and the read as a whole must still succeed.
        const auto section = [&stored](CMapArchive& ar) { stored.Serialize(ar, 0, CMapArchive::kFormatMinor); };
        if (binary)
            ASSERT_TRUE(qlmtest::ReadBinary(qlmtest::WriteBinary(section), 0, CMapArchive::kFormatMinor,
                                            both(alone)));
        else
            ASSERT_TRUE(ReadXml(WriteXml(section), both(alone)));
        // The road's name proves that the section itself was read, so the empty names below are
        // not simply the result of reading nothing.
        EXPECT_EQ(NameOf(alone, ItemType::Road), wxS("Road"));
        for (ItemType type : city)
            EXPECT_EQ(NameOf(alone, type), wxString()) << static_cast<int>(type);
    }
}

TEST(MapTheme, ACopyOwnsItsRecordsAndTheLibraryIsCopiedButNeverSaved)
{
    // A made-up address with no object behind it. The theme may copy and compare the pointer but
    // must not follow or delete it.
    auto* library = reinterpret_cast<CPictureLibrary*>(0x30);
    CMapTheme theme = NamedTheme();
    theme.SetPictureLibrary(library);
    CMapTheme copy(theme);
    EXPECT_EQ(copy.GetPictureLibrary(), library);
    // The two addresses must differ: each theme has its own record, so replacing the road in one
    // cannot change or free the road of the other.
    EXPECT_NE(copy.GetProperties(ItemType::Road), theme.GetProperties(ItemType::Road));
    theme.SetProperties(Named(ItemType::Road, wxS("Changed")));
    EXPECT_EQ(NameOf(copy, ItemType::Road), wxS("Road"));
    // Self-assignment must keep the records. An assignment that freed its own records before
    // cloning the source's would lose them here, as both are the same object.
    copy = copy;
    EXPECT_EQ(NameOf(copy, ItemType::Road), wxS("Road"));

    CMapTheme read;
    ASSERT_TRUE(ReadXml(WriteXml([&](CMapArchive& ar) { copy.Serialize(ar, 0, 26); }),
                        [&](CMapArchive& ar) { read.Serialize(ar, 0, 26); }));
    EXPECT_EQ(read.GetPictureLibrary(), nullptr);
    // The shoreline has a library pointer of its own, so it is checked separately from the
    // theme's.
    EXPECT_EQ(read.GetShoreline().GetPictureLibrary(), nullptr);
    EXPECT_EQ(NameOf(read, ItemType::Label), wxS("Label"));
}

namespace {

// Writes a preset file of a record named name.
void WriteNamedPreset(const std::string& path, ItemType type, const wxString& name)
{
    // The folders on the way to the file are made first, so a test can name paths such as
    // "Isles/Archive/Atoll.qltlm" directly.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // No theme takes this record over, so the unique_ptr has to free it.
    std::unique_ptr<CItemProperties> record(Named(type, name));
    CMapArchive archive(wxString::FromUTF8(path), MAP_FILE_XML, true);
    record->Serialize(archive);
    // Closing tells whether the writing succeeded. A failed ASSERT leaves only this helper, and
    // the calling test goes on.
    ASSERT_TRUE(archive.Close()) << archive.GetError();
}

}  // namespace

TEST(MapTheme, EqualityIgnoresTheNameAndMapSettingsAndComparesEveryRecord)
{
    const CMapTheme base = NamedTheme();
    CMapTheme renamed = base;
    renamed.SetName(wxS("Elsewhere"));
    CMapSettings bigger = renamed.GetMapSettings();
    bigger.Size = wxSize(4000, 3000);
    renamed.SetMapSettings(bigger);
    renamed.SetPictureLibrary(reinterpret_cast<CPictureLibrary*>(0x40));
    // The canvas is the one record here whose name does not count in the comparison. A bridge with
    // another name does make themes differ, as the list below shows.
    std::unique_ptr<CCanvasProperties> canvas(static_cast<CCanvasProperties*>(base.GetProperties(ItemType::Canvas)->Clone()));
    CNameProp canvasName;
    canvasName.SetName(wxS("Renamed canvas"));
    canvas->SetName(canvasName);
    renamed.SetProperties(canvas.release());
    // Four more things differ by now: the theme's name, its map size, its picture library and the
    // name of its canvas record. None of them may count.
    EXPECT_TRUE(renamed == base);
    EXPECT_FALSE(renamed != base);

    const struct {
        const char* what;
        std::function<void(CMapTheme&)> change;
    } changes[] = {
        {"bridge", [](CMapTheme& t) { t.SetProperties(Named(ItemType::Bridge, wxS("Stone bridge"))); }},
        {"label blocking light",
         [](CMapTheme& t) {
             // The changes to a record all follow one pattern: clone it, change the clone and hand
             // it over. SetProperties is thus given a new record and never the one the theme
             // already holds.
             CItemProperties* label = t.GetProperties(ItemType::Label)->Clone();
             label->SetLightBlocking(!label->GetLightBlocking());
             t.SetProperties(label);
         }},
        {"landmass opacity",
         [](CMapTheme& t) {
             auto* land = static_cast<CLandmassProperties*>(t.GetProperties(ItemType::Landmass)->Clone());
             // Halving gives another value for any opacity except 0, so the default must not be 0
             // for this case to test anything.
             land->SetOpacity(land->GetOpacity() / 2);
             t.SetProperties(land);
         }},
        {"canvas fill",
         [](CMapTheme& t) {
             auto* canvas = static_cast<CCanvasProperties*>(t.GetProperties(ItemType::Canvas)->Clone());
             CSolidFillProp fill = canvas->GetFill();
             fill.SetColor(0xFF102030);
             canvas->SetFill(fill);
             t.SetProperties(canvas);
         }},
        {"shoreline",
         [](CMapTheme& t) {
             CShorelineSettings shoreline = t.GetShoreline();
             shoreline.SetSize(shoreline.GetSize() + 3);
             t.SetShoreline(shoreline);
         }},
    };
    // Each change is made to a new copy of the base, so a difference can only come from that one
    // change.
    for (const auto& c : changes) {
        CMapTheme changed = base;
        c.change(changed);
        EXPECT_FALSE(changed == base) << c.what;
        EXPECT_TRUE(changed != base) << c.what;
    }

    // A file of 0.26 holds no bridge record: both themes read back alike.
    CMapTheme bridged = base;
    bridged.SetProperties(Named(ItemType::Bridge, wxS("Stone bridge")));
    CMapTheme readBase, readBridged;
    // Serialize also reads, so it is not const and cannot be called on the const base; a temporary
    // copy is written instead.
    ASSERT_TRUE(ReadXml(WriteXml([&](CMapArchive& ar) { CMapTheme(base).Serialize(ar, 0, 26); }),
                        [&](CMapArchive& ar) { readBase.Serialize(ar, 0, 26); }));
    ASSERT_TRUE(ReadXml(WriteXml([&](CMapArchive& ar) { bridged.Serialize(ar, 0, 26); }),
                        [&](CMapArchive& ar) { readBridged.Serialize(ar, 0, 26); }));
    EXPECT_TRUE(readBase == readBridged);
    EXPECT_FALSE(readBase == base) << "the five records a file of 0.26 lacks keep their defaults";
}

TEST(MapTheme, AFolderGivesTheFirstPresetFileOfEachType)
{
    TempFolder themes;
    // Only alpine and Coast count for the landmass. They sort by character code, so "C" (67) comes
    // before "a" (97) and Coast wins. The hidden file would come before both if it counted, as "."
    // is 46, and so would Atoll in the sub-folder.
    WriteNamedPreset(themes.FileBytes("Isles/alpine.qltlm"), ItemType::Landmass, wxS("alpine"));
    WriteNamedPreset(themes.FileBytes("Isles/Coast.qltlm"), ItemType::Landmass, wxS("Coast"));
    WriteNamedPreset(themes.FileBytes("Isles/.Abyss.qltlm"), ItemType::Landmass, wxS("hidden"));
    WriteNamedPreset(themes.FileBytes("Isles/Archive/Atoll.qltlm"), ItemType::Landmass, wxS("in a sub-folder"));
    // The only road preset under Isles lies in a sub-folder and the other one belongs to another
    // theme, so the road must keep its factory record.
    WriteNamedPreset(themes.FileBytes("Isles/Archive/Avenue.qltrd"), ItemType::Road, wxS("in a sub-folder"));
    WriteNamedPreset(themes.FileBytes("Isles/Blue.qltlk"), ItemType::Water, wxS("Blue"));
    WriteNamedPreset(themes.FileBytes("Isles/Mist.qltcn"), ItemType::Canvas, wxS("Mist"));
    WriteNamedPreset(themes.FileBytes("Isles/Notes.qltlm.txt"), ItemType::Landmass, wxS("not a preset"));
    WriteNamedPreset(themes.FileBytes("Roads/Avenue.qltrd"), ItemType::Road, wxS("other theme"));

    CMapTheme theme;
    theme.LoadFromFolder(themes.File("Isles"), wxS("Isles"));
    EXPECT_EQ(theme.GetName(), wxS("Isles"));
    EXPECT_EQ(NameOf(theme, ItemType::Landmass), wxS("Coast")) << "capitals sort first";
    EXPECT_EQ(NameOf(theme, ItemType::Water), wxS("Blue"));
    CMapTheme factory;
    EXPECT_EQ(NameOf(theme, ItemType::Road), NameOf(factory, ItemType::Road));
    EXPECT_EQ(NameOf(theme, ItemType::Region), NameOf(factory, ItemType::Region));
    // The canvas record of the folder counts: its name does not, so load one
    // whose fill differs and see it taken.
    {
        CCanvasProperties sea;
        CSolidFillProp fill = sea.GetFill();
        fill.SetColor(0xFF0000AA);
        sea.SetFill(fill);
        // Writes over the Mist preset made above, so the folder still has a single canvas file and
        // the second load must pick up its new fill.
        CMapArchive archive(themes.File("Isles/Mist.qltcn"), MAP_FILE_XML, true);
        sea.Serialize(archive);
        ASSERT_TRUE(archive.Close());
    }
    theme.LoadFromFolder(themes.File("Isles"), wxS("Isles"));
    EXPECT_EQ(static_cast<const CCanvasProperties*>(theme.GetProperties(ItemType::Canvas))->GetFill().GetColor(),
              0xFF0000AAu);

    CPreset first;
    ASSERT_TRUE(CMapTheme::LoadFirstPreset(first, themes.File("Isles"), wxS("Isles"), ItemType::Landmass));
    EXPECT_EQ(first.Name, wxS("Coast"));
    EXPECT_EQ(first.FileName, wxS("Coast.qltlm"));
    EXPECT_EQ(first.ThemeName, wxS("Isles"));
    EXPECT_EQ(first.Path, themes.File("Isles/Coast.qltlm"));
    // A type with no file in the folder gives false and leaves the preset as it was constructed,
    // with type 0 and no path.
    CPreset none;
    EXPECT_FALSE(CMapTheme::LoadFirstPreset(none, themes.File("Isles"), wxS("Isles"), ItemType::Road));
    EXPECT_EQ(none.Type, 0);
    EXPECT_TRUE(none.Path.empty());

    // A folder that has gone: the factory theme under the name.
    CMapTheme gone = NamedTheme();
    gone.LoadFromFolder(themes.File("Gone"), wxS("Gone"));
    CMapTheme expected;
    expected.ResetToDefaults();
    EXPECT_TRUE(gone == expected);
    EXPECT_EQ(gone.GetName(), wxS("Gone"));
}
