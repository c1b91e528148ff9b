// What the sample maps that ship in resources/Sample Maps/ hold, counted
// the same way by the headless test of the shipped file and by the
// test that opens it through the program's frame: its items by type (with
// the children of every landmass), the rivers' branches, the labels along
// a path, the lake's shore, the symbols it names, and the map-wide effects.
#pragma once

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/building/BuildingItem.h"
#include "items/citywall/CityWallProperties.h"
#include "items/river/StreamProperties.h"
#include "items/feature/FeatureItem.h"
#include "items/line/LineProperties.h"
#include "items/walltower/WallTowerItem.h"
#include "items/label/LabelItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/stairs/StairsItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/water/LakeItem.h"
#include "items/water/LakeProperties.h"
#include "map/MapBorder.h"
#include "map/MapGrid.h"
#include "records/ItemTypes.h"
#include "render/gdiplus/GdiPlus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qlmtest {

// The file as it ships, beside the other resources: the overland sample,
// or the sample of the name given.
inline wxString ShippedSampleMap(const wxString& resources, const wxString& name = wxS("Overland Sample"))
{
    return resources + wxS("/Sample Maps/") + name + wxS(".qlm");
}

struct SampleMapContents {
    std::map<int, int> byType;             // item type -> items (top-level and children)
    int riverBranches = 0;                 // the most figures of one river: its tributaries join it
    int pathLabels = 0;                    // labels along a drawn path
    int lakesWithShore = 0;                // lakes whose shore is drawn
    int fractalCoasts = 0;                 // landmasses of many more points than drawn corners
    std::vector<CFeatureImageRef> symbols; // the pictures the features name
    std::vector<std::wstring> labels;      // the labels' texts
    int wallBranches = 0;                  // the most branches of one city wall
    int widestWall = 0;                    // the widest city wall
    int narrowestRiver = 0;                // the narrowest end of the narrowest stream
    float longestBridge = 0;               // from one end of a bridge to the other
    std::vector<std::wstring> unnamed;     // the types of the items with no name
    int towersOnWalls = 0;                 // wall towers that stand on a wall
    std::set<int> buildingShapes;          // the shapes of the buildings
    int shadedRoofs = 0;                   // buildings whose roof is shown and shaded
    std::set<wxString> roofTextures;       // the textures of the roofs' slopes
    int arrowLines = 0;                    // lines that end in an arrow
    bool border = false, grid = false, shoreline = false;
    wxSize size;
    // Of a dungeon map.
    std::set<int> doorStyles;              // the styles of the openings
    std::set<int> doorDepths;              // and their depths
    std::set<int> stairsKinds;             // segment, spiral, platform
    int corridorBranches = 0;              // the most branches of one corridor
    int notedItems = 0;                    // items that carry a note
};

inline void CountItem(CItem* item, SampleMapContents& out)
{
    if (!item)
        return;
    ++out.byType[item->GetType()];
    switch (static_cast<ItemType>(item->GetType())) {
    case ItemType::River: out.riverBranches = std::max(out.riverBranches, int(item->GetBranchSizes().size())); break;
    case ItemType::Label: {
        auto* label = ItemCast<CLabelItem>(item);
        out.labels.push_back(label->GetText());
        if (label->GetLabelType() == CLabelItem::LABEL_PATH)
            ++out.pathLabels;
        break;
    }
    case ItemType::Water:
        if (ItemCast<CLakeItem>(item)->CopyProperties().GetShoreEdge().GetShow())
            ++out.lakesWithShore;
        break;
    case ItemType::Feature: out.symbols.push_back(ItemCast<CFeatureItem>(item)->CopyProperties().GetPicture()); break;
    case ItemType::DoorWindow: {
        const CDoorWinProperties look = ItemCast<CDoorWinItem>(item)->CopyProperties();
        out.doorStyles.insert(int(look.GetDoorStyle()));
        out.doorDepths.insert(int(look.GetDoorDepth()));
        break;
    }
    case ItemType::Stairs: out.stairsKinds.insert(ItemCast<CStairsItem>(item)->GetKind()); break;
    case ItemType::Corridor:
        out.corridorBranches = std::max(out.corridorBranches, int(item->GetBranchSizes().size()));
        break;
    case ItemType::CityWall:
        out.wallBranches = std::max(out.wallBranches, int(item->GetBranchSizes().size()));
        out.widestWall =
            std::max(out.widestWall, int(static_cast<const CCityWallProperties*>(item->GetProperties())->GetSize()));
        break;
    case ItemType::Stream: {
        const auto* look = static_cast<const CStreamProperties*>(item->GetProperties());
        const int narrow = std::min(look->GetStartSize(), look->GetEndSize());
        out.narrowestRiver = out.narrowestRiver == 0 ? narrow : std::min(out.narrowestRiver, narrow);
        break;
    }
    case ItemType::Bridge: {
        Gdiplus::GraphicsPath* path = item->GetPath();
        if (path && path->GetPointCount() > 1) {
            std::vector<Gdiplus::PointF> points(size_t(path->GetPointCount()));
            path->GetPathPoints(points.data(), int(points.size()));
            out.longestBridge = std::max(out.longestBridge, float(std::hypot(points.back().X - points.front().X,
                                                                              points.back().Y - points.front().Y)));
        }
        break;
    }
    case ItemType::WallTower: out.towersOnWalls += ItemCast<CWallTowerItem>(item)->HasHost(); break;
    case ItemType::Building: {
        auto* building = ItemCast<CBuildingItem>(item);
        out.buildingShapes.insert(building->GetShapeType());
        const CBuildingProperties look = building->CopyProperties();
        if (look.GetRoof().GetShow() && look.GetRoof().GetAddShowShade())
            ++out.shadedRoofs;
        if (look.GetOuterTexture().GetShow())
            out.roofTextures.insert(look.GetOuterTexture().GetName());
        break;
    }
    case ItemType::Line: {
        const auto* look = static_cast<const CLineProperties*>(item->GetProperties());
        const int32_t end = look->GetEndCap();
        out.arrowLines += end == LINE_CAP_ARROW || end == LINE_CAP_CLASSIC_ARROW || end == LINE_CAP_OPEN_ARROW;
        break;
    }
    default: break;
    }
    if (!item->GetNotes().empty())
        ++out.notedItems;
    if (const CItemProperties* look = item->GetProperties(); look && look->GetName().GetName().empty())
        out.unnamed.push_back(wxString(GetItemTypeRow(static_cast<ItemType>(item->GetType())).ownName).ToStdWstring());
    if (CParentItem::IsParentType(item->GetType())) {
        std::vector<CItem*> children;
        item->CollectChildren(children);
        for (CItem* child : children)
            CountItem(child, out);
    }
}

inline SampleMapContents ContentsOf(CAtlavantDoc& doc)
{
    SampleMapContents out;
    auto& items = doc.GetDocVars().GetItems();
    for (size_t i = 0; i < items.size(); ++i) {
        CItem* top = items[i].get();
        if (i == 0) {
            // The map root is no landmass of the map: only its children count.
            std::vector<CItem*> children;
            top->CollectChildren(children);
            for (CItem* child : children)
                CountItem(child, out);
            continue;
        }
        CountItem(top, out);
        if (top->GetPointCount() > 200)
            ++out.fractalCoasts;
    }
    out.border = doc.GetBorder().IsVisible();
    out.grid = doc.GetGrid().IsShown();
    out.shoreline = doc.GetDocVars().GetShorelineSettings().GetShow();
    out.size = doc.GetDocVars().GetMapSettings().Size;
    return out;
}

inline int CountOf(const SampleMapContents& c, ItemType type)
{
    const auto found = c.byType.find(int(type));
    return found == c.byType.end() ? 0 : found->second;
}

inline int SymbolsIn(const SampleMapContents& c, const char* category, const char* image = nullptr)
{
    int n = 0;
    for (const CFeatureImageRef& s : c.symbols)
        n += s.Set == wxS("Cartography") && s.Category == wxString::FromUTF8(category) &&
             (!image || s.Image == wxString::FromUTF8(image));
    return n;
}

// The map holds what the sample promises: two or three landmasses with
// fractal coasts, a region, a boundary, a lake with its shore, a river with a
// tributary, a road, a railroad, mountains, forests, towns, a castle and a
// compass from the "Cartography" set, labels (one along a path), and the
// border, grid and shoreline switched on.
inline void ExpectSampleMapContents(const SampleMapContents& c)
{
    EXPECT_EQ(c.size, wxSize(4000, 3000));
    EXPECT_GE(CountOf(c, ItemType::Landmass), 2);
    EXPECT_LE(CountOf(c, ItemType::Landmass), 3);
    EXPECT_EQ(c.fractalCoasts, CountOf(c, ItemType::Landmass));
    EXPECT_GE(CountOf(c, ItemType::Region), 1);
    EXPECT_GE(CountOf(c, ItemType::Boundary), 1);
    EXPECT_GE(CountOf(c, ItemType::Water), 1);
    EXPECT_GE(c.lakesWithShore, 1);
    EXPECT_GE(CountOf(c, ItemType::River), 1);
    EXPECT_GE(c.riverBranches, 2) << "a river with a tributary";
    EXPECT_GE(CountOf(c, ItemType::Road), 1);
    EXPECT_GE(CountOf(c, ItemType::Railroad), 1);
    EXPECT_GE(SymbolsIn(c, "Mountains"), 2);
    EXPECT_GE(SymbolsIn(c, "Forests"), 2);
    EXPECT_GE(SymbolsIn(c, "Settlements", "Town.svg") + SymbolsIn(c, "Settlements", "Capital.svg"), 2);
    EXPECT_GE(SymbolsIn(c, "Settlements", "Castle.svg"), 1);
    EXPECT_GE(SymbolsIn(c, "Markers", "Compass Rose.svg"), 1);
    EXPECT_EQ(int(c.symbols.size()), CountOf(c, ItemType::Feature));
    EXPECT_GE(CountOf(c, ItemType::Label), 4);
    EXPECT_GE(c.pathLabels, 1);
    EXPECT_TRUE(c.border);
    EXPECT_TRUE(c.grid);
    EXPECT_TRUE(c.shoreline);
}

// The dungeon sample holds what it promises: five rooms or more, two
// corridors (one branching), a cave, walls, openings of three styles or
// more (a window and a secret door among them: narrow ones), stairs of all
// three kinds, structures, a pool, a zone, a path, a light source,
// furniture and treasure of the "Dungeon" set, room numbers and a title, a
// note on two rooms and the grid.
inline void ExpectDungeonSampleContents(const SampleMapContents& c)
{
    EXPECT_EQ(c.size, wxSize(3000, 2000));
    EXPECT_EQ(CountOf(c, ItemType::Landmass), 0);
    EXPECT_GE(CountOf(c, ItemType::ClosedArea), 5);
    EXPECT_GE(CountOf(c, ItemType::Corridor), 2);
    EXPECT_GE(c.corridorBranches, 2) << "a branching corridor";
    EXPECT_GE(CountOf(c, ItemType::Cave), 1);
    EXPECT_GE(CountOf(c, ItemType::Wall), 2);
    EXPECT_GE(CountOf(c, ItemType::DoorWindow), 6);
    EXPECT_GE(c.doorStyles.size(), 3u);
    EXPECT_EQ(c.doorDepths.count(2), 1u) << "narrow openings: the window and the secret door";
    EXPECT_EQ(c.stairsKinds, (std::set<int>{0, 1, 2}));
    EXPECT_GE(CountOf(c, ItemType::Structure), 2);
    EXPECT_GE(CountOf(c, ItemType::Pool), 1);
    EXPECT_GE(CountOf(c, ItemType::Zone), 1);
    EXPECT_GE(CountOf(c, ItemType::Path), 1);
    EXPECT_GE(CountOf(c, ItemType::LightSource), 1);
    EXPECT_GE(SymbolsIn(c, "Dungeon"), 8);
    EXPECT_GE(SymbolsIn(c, "Dungeon", "Treasure.svg") + SymbolsIn(c, "Dungeon", "Chest.svg"), 2);
    EXPECT_EQ(int(c.symbols.size()), CountOf(c, ItemType::Feature));
    EXPECT_GE(CountOf(c, ItemType::Label), 6);
    EXPECT_GE(c.notedItems, 2);
    EXPECT_TRUE(c.grid);
}

// The city sample holds what it promises: a walled town whose north wall
// has the citadel's wall as its branch and whose south wall leaves the west
// gate open between them, six or more towers on the walls, thirty or more
// named buildings of at least four shapes with shaded roofs in the town's
// roof textures, plots, roads and paths, a river wider than the walls with
// two bridges no longer than twice its width, a paved market square with
// city symbols, a contour region, a windrose, lines ending in arrows,
// district labels and street labels along paths, the border and the grid.
inline void ExpectCitySampleContents(const SampleMapContents& c)
{
    EXPECT_EQ(c.size, wxSize(4000, 3000));
    EXPECT_EQ(CountOf(c, ItemType::CityWall), 2) << "the walls north and south of the gate";
    EXPECT_GE(c.wallBranches, 2) << "the citadel's wall a branch of the town wall";
    EXPECT_GE(CountOf(c, ItemType::WallTower), 6);
    EXPECT_EQ(c.towersOnWalls, CountOf(c, ItemType::WallTower)) << "a tower off its wall";
    EXPECT_GE(CountOf(c, ItemType::Building), 30);
    EXPECT_GE(c.buildingShapes.size(), 4u);
    EXPECT_EQ(c.shadedRoofs, CountOf(c, ItemType::Building));
    for (const wchar_t* roof : {L"Roof Tiles.png", L"Slate.png", L"Thatch.png"})
        EXPECT_EQ(c.roofTextures.count(roof), 1u) << wxString(roof);
    EXPECT_GE(CountOf(c, ItemType::Plot), 5);
    EXPECT_GE(CountOf(c, ItemType::Road), 2);
    EXPECT_GE(CountOf(c, ItemType::Path), 2);
    EXPECT_GE(CountOf(c, ItemType::Stream), 1);
    EXPECT_GT(c.narrowestRiver, c.widestWall) << "the river wider than the walls";
    EXPECT_GE(CountOf(c, ItemType::Bridge), 2);
    EXPECT_GT(c.longestBridge, float(c.narrowestRiver));
    EXPECT_LT(c.longestBridge, 2.0f * float(c.narrowestRiver)) << "a bridge far longer than the river is wide";
    EXPECT_GE(SymbolsIn(c, "City"), 4);
    EXPECT_GE(CountOf(c, ItemType::ContourRegion), 1);
    EXPECT_GE(CountOf(c, ItemType::Windrose), 1);
    EXPECT_GE(c.arrowLines, 1);
    EXPECT_GE(CountOf(c, ItemType::Label), 6);
    EXPECT_GE(c.pathLabels, 2);
    EXPECT_TRUE(c.border);
    EXPECT_TRUE(c.grid);
    EXPECT_TRUE(c.unnamed.empty()) << "unnamed: " << (c.unnamed.empty() ? std::wstring() : c.unnamed.front());
}

// Pixels that carry the tint of the missing-picture hint (its red laid over
// the map): none of the sample's own colours is that red.
inline bool IsHintRed(Gdiplus::ARGB c)
{
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r >= 170 && r - g >= 110 && r - b >= 110;
}

}  // namespace qlmtest
