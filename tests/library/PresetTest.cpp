// A preset: its one record, read from its file, copied with the preset, and
// compared with the records of items.
#include "library/Preset.h"

#include "items/base/ItemRegistry.h"
#include "items/landmass/LandmassProperties.h"
#include "items/river/RiverProperties.h"
#include "library/PresetSave.h"
#include "records/ItemProperties.h"
#include "records/MapArchive.h"
#include "records/ToolSettings.h"
#include "document/TestFiles.h"
#include "support/RecordArchive.h"

#include <gtest/gtest.h>

using namespace qlmtest;

namespace {

CNameProp NameProp(const wxString& name)
{
    CNameProp prop;
    prop.SetName(name);
    return prop;
}

// Everything but the name and the opacity stays at its default, so two such records differ in
// these two values at most.
CLandmassProperties Landmass(const wxString& name, int opacity)
{
    CLandmassProperties record;
    record.SetName(NameProp(name));
    record.SetOpacity(opacity);
    return record;
}

// Writes the record as a preset file.
void WritePreset(const wxString& path, CItemProperties& record)
{
    CMapArchive archive(path, MAP_FILE_XML, true);
    record.Serialize(archive);
    // Closing is part of the check, since an error in writing may show only then. ASSERT_TRUE
    // leaves this helper only: after a failure the calling test still goes on.
    ASSERT_TRUE(archive.Close()) << archive.GetError();
}

}  // namespace

TEST(PresetTest, OnlyTheTypesWithPresetFilesHaveARecord)
{
    CPreset preset;
    EXPECT_EQ(preset.GetProperties(), nullptr);
    EXPECT_FALSE(preset.Matches(CLandmassProperties()));
    // Numbers without a record: 0, gaps in and above the range of types, and negative ones, which
    // must not be taken for valid indexes.
    for (int type : {0, 31, 33, 34, 37, 99, -1, -30}) {
        preset.Type = type;
        EXPECT_EQ(preset.GetProperties(), nullptr) << type;
        // Load reports success although the path does not exist, because without a record there is
        // nothing to fill.
        EXPECT_TRUE(preset.Load(wxS("/nowhere/at/all.qltlm"))) << "nothing to read for " << type;
    }
    for (int type = 1; type <= 32; ++type) {
        if (type == 31)
            continue;
        // The same preset changes its type in each round, so GetProperties has to follow the Type
        // field and must not hand back the record of the round before.
        preset.Type = type;
        ASSERT_NE(preset.GetProperties(), nullptr) << type;
        EXPECT_EQ(static_cast<int>(preset.GetProperties()->GetItemType()), type);
    }
}

TEST(PresetTest, InitReadsTheRecordOfItsTypeAndACopyOwnsItsOwn)
{
    TempFolder folder;
    CLandmassProperties stored = Landmass(wxS("Green hills"), 42);
    // True is not the default, so the value found below can only have come from the file.
    stored.SetLightBlocking(true);
    const wxString path = folder.File("Hills.qltlm");
    WritePreset(path, stored);

    CPreset preset;
    EXPECT_TRUE(preset.Init(path, wxS("My Theme"), wxS("Hills"), wxS("Hills.qltlm"), int(ItemType::Landmass)));
    EXPECT_EQ(preset.Path, path);
    EXPECT_EQ(preset.ThemeName, wxS("My Theme"));
    EXPECT_EQ(preset.Name, wxS("Hills"));
    EXPECT_EQ(preset.FileName, wxS("Hills.qltlm"));
    // The dynamic_cast proves the real class of the record; the static_casts further down rely on
    // it.
    const auto* read = dynamic_cast<const CLandmassProperties*>(preset.GetProperties());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read, stored);
    EXPECT_TRUE(read->GetLightBlocking());

    CPreset copy(preset);
    // Different addresses alone would not show that nothing is shared, so the copy is changed to 7
    // and the original must still hold 42.
    ASSERT_NE(copy.GetProperties(), preset.GetProperties());
    static_cast<CLandmassProperties*>(copy.GetProperties())->SetOpacity(7);
    EXPECT_EQ(static_cast<const CLandmassProperties*>(preset.GetProperties())->GetOpacity(), 42);
    // This preset has no record before the assignment, so the record has to arrive together with
    // the type and the path.
    CPreset assigned;
    assigned = copy;
    EXPECT_EQ(static_cast<const CLandmassProperties*>(assigned.GetProperties())->GetOpacity(), 7);
    EXPECT_EQ(assigned.Path, path);
}

// A theme's preset may name the pen its type's tool starts with after its
// record: read back as written, none without it (every preset the user
// saves), and a pen that is no drawing pen, or no number, leaves the tool's
// pen alone but keeps the record.
TEST(PresetTest, APenAfterTheRecordIsTheToolsStartingPen)
{
    TempFolder folder;
    CLandmassProperties stored = Landmass(wxS("Hills"), 42);
    ASSERT_TRUE(WritePresetFile(folder.File("Line.qltlm"), stored, nullptr, CToolSettings::kPenLine));
    ASSERT_TRUE(WritePresetFile(folder.File("None.qltlm"), stored));
    ASSERT_TRUE(WritePresetFile(folder.File("Shape.qltlm"), stored, nullptr, CToolSettings::kPenDragShape));
    std::string garbled = ReadBytes(folder.FileBytes("Line.qltlm"));
    // The search text is 11 characters long, and so is its replacement: only the digit 3, as the
    // line pen is written, turns into an x and the rest of the XML stays well formed. The ASSERT
    // guards the replace, which would throw at npos.
    const size_t at = garbled.find("<ToolPen>3<");
    ASSERT_NE(at, std::string::npos) << garbled;
    garbled.replace(at, 11, "<ToolPen>x<");
    WriteBytes(folder.FileBytes("Garbled.qltlm"), garbled);

    const std::pair<const char*, int> cases[] = {
        {"Line.qltlm", CToolSettings::kPenLine},
        {"None.qltlm", CPreset::kNoToolPen},
        {"Shape.qltlm", CPreset::kNoToolPen},
        {"Garbled.qltlm", CPreset::kNoToolPen},
    };
    for (const auto& [name, pen] : cases) {
        CPreset preset;
        preset.Type = int(ItemType::Landmass);
        // An unusable pen is no reading error: Load succeeds in all four cases, and the record is
        // compared in full below.
        EXPECT_TRUE(preset.Load(folder.File(name))) << name << ": " << preset.Problem;
        EXPECT_EQ(preset.ToolPen, pen) << name;
        EXPECT_EQ(*static_cast<const CLandmassProperties*>(preset.GetProperties()), stored) << name;
        EXPECT_EQ(CPreset(preset).ToolPen, pen) << name;
    }
}

TEST(PresetTest, AFileThatCannotBeReadLeavesTheDefaults)
{
    TempFolder folder;
    CLandmassProperties stored = Landmass(wxS("Hills"), 42);
    WritePreset(folder.File("Hills.qltlm"), stored);
    const std::string whole = ReadBytes(folder.FileBytes("Hills.qltlm"));
    // Three ways to fail: the first half of a good file starts as proper XML and breaks off, the
    // garbage fails at its first bytes, and Missing.qltlm is not written at all.
    WriteBytes(folder.FileBytes("Cut.qltlm"), whole.substr(0, whole.size() / 2));
    WriteBytes(folder.FileBytes("Garbage.qltlm"), "\x01\x02 not a preset");

    const CLandmassProperties defaults;
    for (const char* name : {"Missing.qltlm", "Cut.qltlm", "Garbage.qltlm"}) {
        CPreset preset;
        preset.Type = int(ItemType::Landmass);
        // An opacity of 3 is put in beforehand to show that a failed Load resets the record:
        // neither this old value nor anything read before the break may remain.
        static_cast<CLandmassProperties*>(preset.GetProperties())->SetOpacity(3);
        EXPECT_FALSE(preset.Load(folder.File(name))) << name;
        EXPECT_EQ(*static_cast<const CLandmassProperties*>(preset.GetProperties()), defaults) << name;
    }
    // A preset is no map: its reason says so.
    CPreset garbage;
    // The type has to be set before Load, since it decides which record is read; for a type
    // without one, Load would succeed without touching the file.
    garbage.Type = int(ItemType::Landmass);
    EXPECT_FALSE(garbage.Load(folder.File("Garbage.qltlm")));
    EXPECT_EQ(garbage.Problem, wxString::Format(wxS("The file \"%s\" is damaged: it begins neither as a binary nor "
                                                    "as an XML file of Quillmere does."),
                                                folder.File("Garbage.qltlm")));
}

TEST(PresetTest, AFileOfFormat021KeepsTheDefaultLightBlocking)
{
    TempFolder folder;
    CLandmassProperties stored = Landmass(wxS("Hills"), 42);
    stored.SetLightBlocking(true);
    WritePreset(folder.File("Hills.qltlm"), stored);
    std::string xml = ReadBytes(folder.FileBytes("Hills.qltlm"));
    // The current version text comes from the helper, so this test need not change when the format
    // version goes up.
    const std::string current = qlmtest::CurrentVersionAttribute();
    const size_t version = xml.find(current);
    ASSERT_NE(version, std::string::npos);
    xml.replace(version, current.size(), "version=\"0.21\"");
    // Files of that format have no LightBlocking element.
    const size_t flag = xml.find("<LightBlocking>");
    ASSERT_NE(flag, std::string::npos);
    // The closing tag is 16 characters long, so the count runs from the start of the opening tag
    // to just past the closing one and the whole element goes.
    xml.erase(flag, xml.find("</LightBlocking>", flag) + 16 - flag);
    WriteBytes(folder.FileBytes("Old.qltlm"), xml);

    CPreset preset;
    EXPECT_TRUE(preset.Init(folder.File("Old.qltlm"), wxS("T"), wxS("Old"), wxS("Old.qltlm"),
                            int(ItemType::Landmass)));
    // The stored record had the flag set, so false shows the default at work, while the opacity of
    // 42 below shows that the rest of the old file was read.
    EXPECT_FALSE(preset.GetProperties()->GetLightBlocking());
    EXPECT_EQ(static_cast<const CLandmassProperties*>(preset.GetProperties())->GetOpacity(), 42);
}

TEST(PresetTest, MatchingIgnoresTheItemNameAndTheUniformSizeFlag)
{
    CPreset landmass;
    landmass.Type = int(ItemType::Landmass);
    *static_cast<CLandmassProperties*>(landmass.GetProperties()) = Landmass(wxS("Preset name"), 60);

    CPreset river;
    river.Type = int(ItemType::River);
    auto* riverRecord = static_cast<CRiverProperties*>(river.GetProperties());
    riverRecord->SetSize(9);
    riverRecord->SetUniformSize(true);

    // Differs from the preset's record in the two ignored values only, so it must match; the wider
    // river below differs in size alone, 10 against 9, and must not.
    CRiverProperties sameRiver(*riverRecord);
    sameRiver.SetUniformSize(false);
    sameRiver.SetName(NameProp(wxS("Long river")));
    CRiverProperties widerRiver(*riverRecord);
    widerRiver.SetSize(10);

    const struct {
        const char* what;
        // References, because CItemProperties is a base class and copying through it would cut off
        // the values of the item type. The temporary records in the table live as long as the
        // array, since brace initialisation of an aggregate extends them; a constructor in this
        // struct would end that.
        const CPreset& preset;
        const CItemProperties& record;
        bool matches;
    } cases[] = {
        {"landmass named otherwise", landmass, Landmass(wxS("Isle"), 60), true},
        {"landmass of another opacity", landmass, Landmass(wxS("Preset name"), 61), false},
        {"another type with a default record", landmass, CRiverProperties(), false},
        {"river, other name and uniform flag", river, sameRiver, true},
        {"river of another size", river, widerRiver, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.preset.Matches(c.record), c.matches) << c.what;
}
