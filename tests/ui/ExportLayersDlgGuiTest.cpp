// The export layers dialog: group Enable boxes against their layer boxes
// (all, none, mixed), the mask bits behind each box, the children box, the
// print variant and the theme colours.
#include "ui/ExportLayersDlg.h"

#include "ui/ThemeColors.h"

#include <wx/checkbox.h>

#include <memory>

#include "support/GuiTestSupport.h"

namespace {

using L = CExportLayersDlg;

wxCheckBox* Box(wxWindow* dialog, int id)
{
    return qlmtest::FindChild<wxCheckBox>(dialog, id);
}

// An Enable box has a third, mixed state, which the plain boolean value cannot express.
wxCheckBoxState EnableState(wxWindow* dialog, int id)
{
    return Box(dialog, id)->Get3StateValue();
}

// Builds a mask from bit numbers; an empty list gives 0 and a repeated number changes nothing. The
// 1 is widened to LayerMask before the shift because layer bits go up to 35, too far for a 32-bit
// integer.
LayerMask Bits(std::initializer_list<int> bits)
{
    LayerMask mask = 0;
    for (int b : bits)
        mask |= LayerMask(1) << b;
    return mask;
}

}  // namespace

TEST(ExportLayersDlg, OpensWithEveryLayerOnAndEachBoxOwnsItsBit)
{
    L d(0, nullptr);
    EXPECT_EQ(d.GetLayerMask(), kAllLayers);
    EXPECT_TRUE(d.GetExportChildren());
    for (int id : L::GroupEnableIds())
        EXPECT_EQ(EnableState(&d, id), wxCHK_CHECKED) << id;
    // Each box clears exactly its own bit: the ids follow the screen order,
    // not the bits ("Contour Regions" is third but has the group's last id).
    struct Case {
        int id;
        int bit;
    };
    // Ids and bits cannot be computed from each other: 9009 owns bit 34, while its neighbour 9008
    // owns 25. A layer added in the middle of a group would break any such arithmetic.
    const Case cases[] = {{9001, 0},  {9009, 34}, {9003, 5},  {9008, 25}, {9011, 28}, {9015, 32}, {9017, 19},
                          {9021, 13}, {9024, 17}, {9027, 23}, {9029, 4},  {9030, 8},  {9034, 35}, {9036, 11},
                          {9037, 10}, {9038, 9},  {9040, 21}};
    for (const Case& c : cases) {
        // A new dialog starts with every bit set, so exactly one cleared bit is expected in each
        // row.
        L fresh(0, nullptr);
        qlmtest::Tick(&fresh, c.id, false);
        // The complement also covers the bits above the last layer, so these must stay set when a
        // box is cleared.
        EXPECT_EQ(fresh.GetLayerMask(), ~(LayerMask(1) << c.bit)) << c.id;
    }
    for (int layer = 0; layer < kExportLayerCount; ++layer)
        EXPECT_NE(Box(&d, L::LayerBoxId(ExportLayer(layer))), nullptr) << layer;
}

TEST(ExportLayersDlg, EnableBoxesShowAllNoneOrSomeOfTheirGroup)
{
    L d(0, nullptr);
    qlmtest::Tick(&d, L::LayerBoxId(EXPORT_LAYER_LANDMASSES), false);
    EXPECT_EQ(d.GetLayerMask(), ~LayerBit(EXPORT_LAYER_LANDMASSES));
    // One layer off among others still on makes the group mixed; ticking it again brings back both
    // the full state and the full mask.
    EXPECT_EQ(EnableState(&d, L::ID_OVERLAND_ENABLE), wxCHK_UNDETERMINED);
    qlmtest::Tick(&d, L::LayerBoxId(EXPORT_LAYER_LANDMASSES), true);
    EXPECT_EQ(EnableState(&d, L::ID_OVERLAND_ENABLE), wxCHK_CHECKED);
    EXPECT_EQ(d.GetLayerMask(), kAllLayers);

    for (ExportLayer layer : {EXPORT_LAYER_PLOTS, EXPORT_LAYER_BUILDINGS, EXPORT_LAYER_CITY_WALLS,
                              EXPORT_LAYER_WALL_TOWERS, EXPORT_LAYER_BRIDGES})
        qlmtest::Tick(&d, L::LayerBoxId(layer), false);
    EXPECT_EQ(EnableState(&d, L::ID_CITY_ENABLE), wxCHK_UNCHECKED);
    // With the last of its five layers off the group is no longer mixed, and bits 28 to 32 are all
    // clear.
    EXPECT_EQ(d.GetLayerMask() & Bits({28, 29, 30, 31, 32}), 0u);

    // The Dungeon group's Enable box: bits 13 to 20 and 22 to 24, not the
    // border's 21 between them.
    L dungeon(0, nullptr);
    qlmtest::Tick(&dungeon, L::ID_DUNGEON_ENABLE, false);
    EXPECT_EQ(dungeon.GetLayerMask(), ~Bits({13, 14, 15, 16, 17, 18, 19, 20, 22, 23, 24}));
    for (int id = 9017; id <= 9027; ++id)
        EXPECT_FALSE(Box(&dungeon, id)->GetValue()) << id;
    // 9040 is the border's box with bit 21. Clearing bits 13 to 24 as one range would wrongly
    // switch it off.
    EXPECT_TRUE(Box(&dungeon, 9040)->GetValue());
    qlmtest::Tick(&dungeon, L::ID_DUNGEON_ENABLE, true);
    EXPECT_EQ(dungeon.GetLayerMask(), kAllLayers);
    for (int id = 9017; id <= 9027; ++id)
        EXPECT_TRUE(Box(&dungeon, id)->GetValue()) << id;
}

TEST(ExportLayersDlg, AClickOnAMixedEnableBoxClearsTheGroup)
{
    // However the toolkit moves a mixed box on a click, the group goes off.
    for (bool toolkitValue : {true, false}) {
        SCOPED_TRACE(toolkitValue);
        L d(0, nullptr);
        // One layer off puts the Overlays group into the mixed state that the click starts from.
        qlmtest::Tick(&d, L::LayerBoxId(EXPORT_LAYER_GRID), false);
        ASSERT_EQ(EnableState(&d, L::ID_OVERLAYS_ENABLE), wxCHK_UNDETERMINED);
        // The value passed is what the toolkit might leave in the box after the click. Both
        // outcomes must clear the group, so the result has to depend on the state before the
        // click.
        qlmtest::Tick(&d, L::ID_OVERLAYS_ENABLE, toolkitValue);
        EXPECT_EQ(EnableState(&d, L::ID_OVERLAYS_ENABLE), wxCHK_UNCHECKED);
        EXPECT_EQ(d.GetLayerMask(), ~Bits({9, 10, 11, 12, 21}));
        for (int id = 9036; id <= 9040; ++id)
            EXPECT_FALSE(Box(&d, id)->GetValue()) << id;
    }
}

TEST(ExportLayersDlg, EveryGroupOffLeavesOnlyTheBitsWithoutLayers)
{
    L d(0, nullptr);
    for (int id : L::GroupEnableIds())
        qlmtest::Tick(&d, id, false);
    // Shifting 1 by the layer count and subtracting 1 gives a mask of all layer bits; a count of
    // 4, for instance, gives binary 1111. Removing them from kAllLayers leaves the higher bits,
    // which no box controls.
    EXPECT_EQ(d.GetLayerMask(), kAllLayers & ~((LayerMask(1) << kExportLayerCount) - 1));
    qlmtest::Tick(&d, L::ID_CHILDREN, false);
    EXPECT_FALSE(d.GetExportChildren());
    EXPECT_EQ(qlmtest::PressButton(&d, L::ID_OK), wxID_OK);
}

TEST(ExportLayersDlg, ThePrintVariantRenamesTitleAndChildrenBoxOnly)
{
    L d(0, nullptr);
    EXPECT_EQ(d.GetTitle(), wxS("Export Layers"));
    EXPECT_EQ(Box(&d, L::ID_CHILDREN)->GetLabel(), wxS("Export Children of Unselected Parents"));
    d.SetPrintMode(true);
    EXPECT_TRUE(d.IsPrintMode());
    EXPECT_EQ(d.GetTitle(), wxS("Print Layers"));
    EXPECT_EQ(Box(&d, L::ID_CHILDREN)->GetLabel(), wxS("Print Children of Unselected Parents"));
    // The group boxes keep their label, as it names neither exporting nor printing.
    EXPECT_EQ(Box(&d, L::ID_OVERLAND_ENABLE)->GetLabel(), wxS("Enable"));
    qlmtest::Tick(&d, L::LayerBoxId(EXPORT_LAYER_LABELS), false);
    // Clearing a layer works on the mask in the same way after the switch to printing.
    EXPECT_EQ(d.GetLayerMask(), ~LayerBit(EXPORT_LAYER_LABELS));
}

TEST(ExportLayersDlg, TheDarkThemeReachesTheBoxesInsideTheGroups)
{
    L dark(1, nullptr);
    EXPECT_EQ(dark.GetBackgroundColour(), CThemeColors::GetWindowBackground(1));
    // A box inside a group is checked separately from the dialog, because colouring the dialog
    // alone would not prove that the nested controls were reached.
    wxCheckBox* landmasses = Box(&dark, L::LayerBoxId(EXPORT_LAYER_LANDMASSES));
    EXPECT_EQ(landmasses->GetForegroundColour(), CThemeColors::GetTextColour(1));
    EXPECT_EQ(landmasses->GetBackgroundColour(), CThemeColors::GetWindowBackground(1));
    // The comparison with theme 0 shows that the dark text colour is not simply the colour a box
    // has anyway.
    L plain(0, nullptr);
    EXPECT_NE(Box(&plain, L::LayerBoxId(EXPORT_LAYER_LANDMASSES))->GetForegroundColour(),
              CThemeColors::GetTextColour(1));
}
