/*
 * Pins down the export settings record and the table of export layers. The first two tests fix the
 * defaults and show that the setters neither clamp nor reject a value. The layer test first ties
 * each table position to its layer value, because the samples after it index the table by layer.
 * It then builds up the union of the group masks to show that the groups split bits 0 to 35
 * between them without overlap.
 */
#include "items/base/ExportSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

TEST(ExportSettings, ADefaultRecordExportsTheWholeMapAt100By100And300Ppi)
{
    const CExportSettings s;
    EXPECT_EQ(s.GetPixelSize(), std::make_pair(100, 100));
    EXPECT_EQ(s.GetResolution(), 300.0);
    EXPECT_FALSE(s.IsTiled());
    EXPECT_EQ(s.GetTileWidth(), 1500);
    EXPECT_EQ(s.GetTileHeight(), 1500);
    EXPECT_TRUE(s.GetSingleFile());
    EXPECT_EQ(s.GetScope(), EXPORT_SCOPE_MAP);
    // All 64 bits are set, not just the 36 that stand for layers, so this default has bits that no
    // group mask covers.
    EXPECT_EQ(s.GetLayerMask(), ~LayerMask(0));
    EXPECT_TRUE(s.GetExportChildren());
    EXPECT_EQ(s.GetQuality(), 100);
    EXPECT_EQ(s.GetJpegFlag(), 0);
    EXPECT_FALSE(s.GetFirstPlainFlag());
    EXPECT_FALSE(s.GetSecondPlainFlag());
}

TEST(ExportSettings, SettersStoreAnyValueAndCopiesKeepEveryField)
{
    CExportSettings s;
    s.SetPixelSize({0, 7});
    s.SetQuality(500);
    // The highest and the lowest bit together: passing the mask through 32 bits would lose bit 63.
    s.SetLayerMask(0x8000000000000001ull);
    s.SetTiled(true);
    s.SetTileWidth(-3);
    s.SetScope(9);
    s.SetSingleFile(false);
    s.SetExportChildren(false);
    s.SetResolution(72.5);
    s.SetJpegFlag(1);
    s.SetFirstPlainFlag(true);
    const CExportSettings copy = s;
    EXPECT_EQ(copy.GetPixelWidth(), 0);
    EXPECT_EQ(copy.GetPixelHeight(), 7);
    EXPECT_EQ(copy.GetQuality(), 500);
    EXPECT_EQ(copy.GetLayerMask(), 0x8000000000000001ull);
    EXPECT_TRUE(copy.IsTiled());
    EXPECT_EQ(copy.GetTileWidth(), -3);
    EXPECT_EQ(copy.GetScope(), 9);
    EXPECT_FALSE(copy.GetSingleFile());
    EXPECT_FALSE(copy.GetExportChildren());
    EXPECT_EQ(copy.GetResolution(), 72.5);
    EXPECT_EQ(copy.GetJpegFlag(), 1);
    EXPECT_TRUE(copy.GetFirstPlainFlag());
}

TEST(ExportLayers, TheTableNamesEachBitAndTheGroupsCoverThemOnce)
{
    for (int n = 0; n < kExportLayerCount; ++n)
        EXPECT_EQ(int(kExportLayerTable[n].layer), n);
    const struct {
        ExportLayer layer;
        const char* label;
        ExportLayerGroup group;
    } samples[] = {
        {EXPORT_LAYER_LANDMASSES, "Landmasses", ExportLayerGroup::Overland},
        {EXPORT_LAYER_FEATURES, "Features", ExportLayerGroup::General},
        {EXPORT_LAYER_CANVAS, "Canvas", ExportLayerGroup::Overlays},
        {EXPORT_LAYER_BORDER, "Border", ExportLayerGroup::Overlays},
        {EXPORT_LAYER_OPENINGS, "Openings", ExportLayerGroup::Dungeon},
        {EXPORT_LAYER_RAILROADS, "Railroads", ExportLayerGroup::Overland},
        {EXPORT_LAYER_CONTOUR_REGIONS, "Contour Regions", ExportLayerGroup::Overland},
        {EXPORT_LAYER_WALL_TOWERS, "Wall Towers", ExportLayerGroup::City},
        {EXPORT_LAYER_WINDROSES, "Windroses", ExportLayerGroup::General},
    };
    for (const auto& s : samples) {
        EXPECT_STREQ(kExportLayerTable[s.layer].label, s.label);
        EXPECT_EQ(kExportLayerTable[s.layer].group, s.group) << s.label;
    }
    EXPECT_EQ(LayerBit(EXPORT_LAYER_BORDER), 0x200000u);
    // Border is bit 21 (0x200000) and the rest of the group is bits 9 to 12 (0x1E00), so a group's
    // bits need not be adjacent.
    EXPECT_EQ(ExportLayerGroupMask(ExportLayerGroup::Overlays), 0x201E00u);
    // Bits 28 to 32: the last one lies beyond 32 bits, so the mask has to be built in LayerMask's
    // width.
    EXPECT_EQ(ExportLayerGroupMask(ExportLayerGroup::City), 0x1F0000000u);

    LayerMask all = 0;
    for (int g = 0; g < kExportLayerGroupCount; ++g) {
        const LayerMask mask = ExportLayerGroupMask(ExportLayerGroup(g));
        // Checked before the merge: a layer counted in two groups shows here, while the union
        // alone would hide it.
        EXPECT_EQ(all & mask, 0u) << ExportLayerGroupLabel(ExportLayerGroup(g));
        all |= mask;
    }
    EXPECT_EQ(all, (LayerMask(1) << 36) - 1);
    EXPECT_STREQ(ExportLayerGroupLabel(ExportLayerGroup::Dungeon), "Dungeon");
    // Only bits 0 to 35 are layers.
    EXPECT_FALSE(HasLayer(~((LayerMask(1) << 36) - 1), EXPORT_LAYER_WINDROSES));
    EXPECT_TRUE(HasLayer(kAllLayers, EXPORT_LAYER_WINDROSES));
}

}  // namespace
