// Records handed down through parents: properties to selected children (ids,
// the rename flag, child parents only when no direct child took it), themes
// (the map root keeps its own record) and the rename of selected features.
#include "items/base/ParentItem.h"

#include "items/cave/CaveItem.h"
#include "items/feature/FeatureItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/pool/PoolItem.h"
#include "items/road/RoadItem.h"
#include "items/walltower/WallTowerTestItems.h"
#include "library/MapTheme.h"

#include <gtest/gtest.h>

using Gdiplus::PointF;
using Gdiplus::RectF;
using namespace qlmtest;

namespace {

// The parent's calls take an item type as a plain int, so the enum values are converted once here.
constexpr int kRoad = int(ItemType::Road);
constexpr int kPool = int(ItemType::Pool);
constexpr int kRegion = int(ItemType::Region);

// Reads through the item's record without a null check, so it suits only items that have one.
wxString NameOf(CItem& item)
{
    return item.GetProperties()->GetName().GetName();
}

// Record appears only in the return type and cannot be deduced, so each call has to spell it out.
template <class Record>
Record Named(const wxString& name)
{
    return NamedRecord<Record>(name);
}

}  // namespace

// A tower listed in the selection of the landmass above its wall (as a
// selection made through the landmass lists it) changes its wall's look:
// the area the landmass repaints is the wall's, not the whole landmass.
TEST(ParentProperties, ATowerListedAboveItsWallRepaintsTheWallsAreaOnly)
{
    // Far larger than the wall, which runs from x = 100 to 600: a repaint of the whole landmass
    // could not pass the area check below.
    auto land = MakeLandmass(0, 0, 4000, 3000);
    TowerWall towers(MakeCityWall({{{PointF(100, 100), PointF(600, 100)}, 40}}));
    CWallTowerItem* tower = towers.Place(PointF(300, 100));
    ASSERT_NE(tower, nullptr);
    // Ownership leaves the set here, as the landmass is about to list the same wall.
    CCityWallItem* wall = towers.map.wall.release();
    land->GetChildrenOfType(int(ItemType::CityWall))->push_back(wall);
    land->SelectChild(tower, PointF(0, 0), CViewContext(), false);
    ASSERT_TRUE(tower->IsSelected());

    // Starting from the tower's own record leaves the colour as the only difference.
    CWallTowerProperties record = tower->CopyProperties();
    record.SetColor(0xFF6A4A3A);
    RectF dirty;
    bool rename = false;
    // The empty id list names no child in particular, so the selection and the type alone decide
    // who takes the record.
    EXPECT_TRUE(land->ApplyPropertiesToSelectedChildren(record, int(ItemType::WallTower), dirty, rename, {}));
    EXPECT_EQ(tower->CopyProperties().GetColor(), 0xFF6A4A3Au);
    // The largest area allowed: the wall's bounds joined with the tower's selection box, as a
    // tower may stand out of its wall.
    RectF around = wall->GetBounds(false);
    RectF::Union(around, around, tower->GetSelectionBoxRect());
    // Shared edges count as inside. Used both ways round, it bounds the dirty area from above by
    // the wall and tower together, and from below by the tower's own box.
    const auto holds = [](const RectF& outer, const RectF& inner) {
        return outer.X <= inner.X && outer.Y <= inner.Y && outer.GetRight() >= inner.GetRight() &&
               outer.GetBottom() >= inner.GetBottom();
    };
    EXPECT_TRUE(holds(around, dirty)) << dirty.X << ", " << dirty.Y << " " << dirty.Width << " x " << dirty.Height;
    EXPECT_TRUE(holds(dirty, tower->GetSelectionBoxRect()));

    // The wall goes back to the set that made it.
    land->GetChildrenOfType(int(ItemType::CityWall))->clear();
    // The landmass's list is emptied first because towers, declared after land, is destroyed
    // before it; land would otherwise still list a wall that is gone.
    towers.map.wall.reset(wall);
}

TEST(ParentProperties, OnlyTheListedSelectedRoadChangesAndAPureRenameRaisesTheFlag)
{
    auto land = MakeLandmass(0, 0, 200, 200);
    auto& a = AddChild<CRoadItem>(*land, 10, 10, 50, 20).Select();
    auto& b = AddChild<CRoadItem>(*land, 100, 100, 50, 20).Select();
    // Same type as the other two but outside the selection, so a record meant for selected roads
    // has to pass it by.
    AddChild<CRoadItem>(*land, 10, 150, 50, 20).SetId(3);  // not selected
    a.SetId(1);
    b.SetId(2);
    // Select was called on the roads themselves, so the landmass's own list is brought up to date
    // before an edit walks it.
    land->RebuildSelectedList();
    const wxString bName = NameOf(b);

    RectF dirty(1, 1, 1, 1);
    bool rename = false;
    // Both roads are selected and of the right type; only the id list keeps b out.
    EXPECT_TRUE(land->ApplyPropertiesToSelectedChildren(Named<CRoadProperties>(wxS("Old Way")), kRoad, dirty, rename,
                                                        {a.GetId()}));
    EXPECT_EQ(NameOf(a), wxS("Old Way"));
    EXPECT_EQ(NameOf(b), bName);
    EXPECT_TRUE(rename);
    EXPECT_EQ(dirty.X, a.GetSelectionBoxRect().X);
    EXPECT_GE(dirty.GetRight(), a.GetSelectionBoxRect().GetRight());
    // Road a spans y = 10 to 30 and b starts at 100, so the limit leaves a's selection box some
    // margin and still shuts b out.
    EXPECT_LT(dirty.GetBottom(), 100) << "b's area is not part of it";

    // The same name again is no rename; a record of another type changes
    // nothing and raises nothing.
    rename = false;
    land->ApplyPropertiesToSelectedChildren(Named<CRoadProperties>(wxS("Old Way")), kRoad, dirty, rename,
                                            {a.GetId()});
    EXPECT_FALSE(rename);
    // The type asked for matches the selected roads but the record is a pool's, so the mismatch
    // alone must stop it.
    EXPECT_FALSE(land->ApplyPropertiesToSelectedChildren(Named<CPoolProperties>(wxS("Mere")), kRoad, dirty, rename,
                                                         {}));
    EXPECT_FALSE(rename);
    EXPECT_EQ(dirty.Width, 0);
}

// Changing more than the name is no rename, and a child whose properties
// are locked keeps its record.
TEST(ParentProperties, AStyleChangeIsNoRenameAndLockedChildrenKeepTheirs)
{
    auto land = MakeLandmass(0, 0, 200, 200);
    auto& a = AddChild<CRegionItem>(*land, 10, 10, 40, 40).Select();
    auto& b = AddChild<CRegionItem>(*land, 60, 10, 40, 40).Select();
    land->RebuildSelectedList();
    // Still selected and listed, b can be kept out only by its lock.
    b.SetLockedProperties(true);
    ASSERT_TRUE(b.IsLockedProperties());

    // A copy by value: a itself stays unchanged until the record is applied.
    CRegionProperties record = *static_cast<CRegionProperties*>(a.GetProperties());
    CNameProp name = record.GetName();
    name.SetName(wxS("Marsh"));
    // The name, like the fill below, is edited as a copy and has to be set back, or the record
    // would keep the old one.
    record.SetName(name);
    CSolidFillProp fill = record.GetSolidFill();
    fill.SetColor(0xFF123456);
    record.SetSolidFill(fill);
    RectF dirty(0, 0, 0, 0);
    bool rename = false;
    // True although b refuses the record: one child taking it is enough.
    EXPECT_TRUE(land->ApplyPropertiesToSelectedChildren(record, kRegion, dirty, rename, {}));
    EXPECT_FALSE(rename);
    // The mask drops the alpha byte, so 0xFF123456 is compared as 0x123456.
    EXPECT_EQ(static_cast<CRegionProperties*>(a.GetProperties())->GetSolidFill().GetColor() & 0xFFFFFF, 0x123456u);
    EXPECT_NE(static_cast<CRegionProperties*>(b.GetProperties())->GetSolidFill().GetColor() & 0xFFFFFF, 0x123456u);
}

TEST(ParentProperties, ChildParentsAreAskedOnlyWhenNoDirectChildTookTheRecord)
{
    auto land = MakeLandmass(0, 0, 300, 300);
    auto& pool = AddChild<CPoolItem>(*land, 10, 10, 20, 20).Select();
    auto& cave = AddChild<CCaveItem>(*land, 100, 100, 150, 150);
    auto& inner = AddChild<CPoolItem>(cave, 120, 120, 20, 20).Select();
    cave.RebuildSelectedList();
    land->RebuildSelectedList();
    // The cave is not selected itself, only the pool in it, so it is added by hand; the walk
    // reaches the inner pool through this entry.
    land->AppendSelectedChild(&cave);
    ASSERT_TRUE(cave.HasSelectedChildren());

    RectF dirty(0, 0, 0, 0);
    bool rename = false;
    EXPECT_TRUE(land->ApplyPropertiesToSelectedChildren(Named<CPoolProperties>(wxS("Mere")), kPool, dirty, rename, {}));
    EXPECT_EQ(NameOf(pool), wxS("Mere"));
    EXPECT_NE(NameOf(inner), wxS("Mere"));

    // The pool of the landmass no longer selected: the cave's takes it.
    pool.Select(false);
    // Rebuilding drops the deselected pool, and the cave has to be appended again afterwards.
    land->RebuildSelectedList();
    land->AppendSelectedChild(&cave);
    dirty = RectF(0, 0, 0, 0);
    EXPECT_TRUE(land->ApplyPropertiesToSelectedChildren(Named<CPoolProperties>(wxS("Tarn")), kPool, dirty, rename, {}));
    EXPECT_EQ(NameOf(inner), wxS("Tarn"));
    EXPECT_EQ(NameOf(pool), wxS("Mere"));
    EXPECT_GE(dirty.Width, inner.GetSelectionBoxRect().Width) << "the cave's area reaches the caller";
}

TEST(ParentProperties, AThemeOnTheMapRootThemesItsChildrenButNotFeaturesOrItself)
{
    auto root = MakeLandmass(0, 0, 400, 400);
    Gdiplus::Bitmap* cell = nullptr;
    root->MakeBaseLandmass(&cell, wxSize(400, 400));
    // An ordinary landmass takes the theme's landmass record, as the last lines show, so the check
    // on the root's colour depends on this.
    ASSERT_TRUE(root->IsBaseLandmass());
    SetFillColor(*root, 0xFF010203);
    auto& region = AddChild<CRegionItem>(*root, 10, 10, 40, 40);
    region.SetName(L"Fen");
    auto& cave = AddChild<CCaveItem>(*root, 100, 100, 200, 200);
    auto& pool = AddChild<CPoolItem>(cave, 120, 120, 20, 20);
    auto& feature = AddChild<CFeatureItem>(*root, 300, 10, 20, 20);
    feature.SetName(L"Tower");

    CMapTheme theme;
    theme.SetProperties(new CLandmassProperties(WithFillColor(CLandmassProperties(), 0xFF0A0B0C)));
    CRegionProperties themedRegion;
    CSolidFillProp fill = themedRegion.GetSolidFill();
    fill.SetColor(0xFF445566);
    themedRegion.SetSolidFill(fill);
    theme.SetProperties(new CRegionProperties(themedRegion));
    auto* themedPool = new CPoolProperties(Named<CPoolProperties>(wxS("Themed")));
    CSolidFillProp water = themedPool->GetSolidFill();
    water.SetColor(0xFF203040);
    themedPool->SetSolidFill(water);
    themedPool->SetLightBlocking(true);
    // Handed over only once complete; the test neither changes nor deletes the record afterwards.
    theme.SetProperties(themedPool);

    root->ApplyTheme(theme);
    EXPECT_EQ(root->GetLandmassProperties().GetSolidFill().GetColor() & 0xFFFFFF, 0x010203u) << "the root's own";
    EXPECT_EQ(static_cast<CRegionProperties*>(region.GetProperties())->GetSolidFill().GetColor() & 0xFFFFFF,
              0x445566u);
    EXPECT_EQ(NameOf(region), wxS("Fen")) << "names stay";
    EXPECT_EQ(NameOf(feature), wxS("Tower"));
    const auto* poolRecord = static_cast<const CPoolProperties*>(pool.GetProperties());
    EXPECT_EQ(poolRecord->GetSolidFill().GetColor() & 0xFFFFFF, 0x203040u) << "the cave passes it on";
    // Colour, light blocking and name all came in the one themed record, yet only the colour
    // arrives: the flag was true there and reads false here.
    EXPECT_FALSE(poolRecord->GetLightBlocking()) << "a pool record's assignment keeps the pool's own";
    EXPECT_NE(NameOf(pool), wxS("Themed"));

    // Another landmass takes the theme's landmass record.
    auto land = MakeLandmass(0, 0, 100, 100);
    land->ApplyTheme(theme);
    EXPECT_EQ(land->GetLandmassProperties().GetSolidFill().GetColor() & 0xFFFFFF, 0x0A0B0Cu);
}

TEST(ParentProperties, SelectedFeaturesOfTheRootAreRenamedBeforeThoseOfAChildParent)
{
    auto land = MakeLandmass(0, 0, 400, 400);
    auto& a = AddChild<CFeatureItem>(*land, 10, 10, 20, 20).Select();
    auto& b = AddChild<CFeatureItem>(*land, 50, 10, 20, 20).Select();
    auto& cave = AddChild<CCaveItem>(*land, 100, 100, 200, 200);
    auto& c = AddChild<CFeatureItem>(cave, 120, 120, 20, 20).Select();
    cave.RebuildSelectedList();
    land->RebuildSelectedList();
    land->AppendSelectedChild(&cave);
    // Kept for comparison, so that the test need not know what a new feature is called.
    const wxString cName = NameOf(c);

    EXPECT_TRUE(land->RenameSelectedFeatures(Named<CFeatureProperties>(wxS("Shrine"))));
    EXPECT_EQ(NameOf(a), wxS("Shrine"));
    EXPECT_EQ(NameOf(b), wxS("Shrine"));
    EXPECT_EQ(NameOf(c), cName);

    a.Select(false);
    b.Select(false);
    // With a and b deselected, no direct child is left to take the name, and the call turns to the
    // cave.
    land->RebuildSelectedList();
    land->AppendSelectedChild(&cave);
    EXPECT_TRUE(land->RenameSelectedFeatures(Named<CFeatureProperties>(wxS("Cairn"))));
    EXPECT_EQ(NameOf(c), wxS("Cairn"));
    EXPECT_EQ(NameOf(a), wxS("Shrine"));

    c.Select(false);
    // The cave's list is rebuilt as well, and the cave is not appended this time, so neither level
    // offers a feature and the call answers false.
    cave.RebuildSelectedList();
    land->RebuildSelectedList();
    EXPECT_FALSE(land->RenameSelectedFeatures(Named<CFeatureProperties>(wxS("None"))));
}
