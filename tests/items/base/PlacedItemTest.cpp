// The item types placed with one click (windrose, light source, opening,
// wall tower), one typed suite over what their base does for all of them:
// the click that places the item, committing it with or without a cache
// cell, the reset for the next placement, and the host of a hosted type,
// handed out only while it is the item under the id it had.
#include "items/light/LightSourceItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/shape/WindroseItem.h"
#include "items/walltower/WallTowerItem.h"

#include <gtest/gtest.h>

using Gdiplus::PointF;

namespace {

template <class T>
class PlacedItem : public testing::Test {};

using PlacedTypes = testing::Types<CWindroseItem, CLightSourceItem, CDoorWinItem, CWallTowerItem>;
TYPED_TEST_SUITE(PlacedItem, PlacedTypes);

template <class T>
constexpr bool kHosted = requires(T& item) { item.SetHost(nullptr); };

TYPED_TEST(PlacedItem, OneClickPlacesTheItem)
{
    TypeParam item;
    EXPECT_EQ(item.GetGeometryKind(), GEOMETRY_POINT);
    EXPECT_FALSE(item.HasStrokeStart());
    item.AddDrawingPoint(PointF(120, 80));
    EXPECT_TRUE(item.HasStrokeStart());
    EXPECT_EQ(item.GetPosition(), PointF(120, 80));
    EXPECT_EQ(item.GetPath()->GetPointCount(), 0) << "the click is the position only";
}

// Committed into a cache cell the item takes the cell; without one (a type
// that draws itself) it still gets an id of its own. Either way it keeps its
// place and gets a selection box.
TYPED_TEST(PlacedItem, CommittingWithAndWithoutACacheCell)
{
    for (bool withCell : {true, false}) {
        SCOPED_TRACE(withCell);
        TypeParam item;
        item.AddDrawingPoint(PointF(40, 60));
        Gdiplus::Bitmap* cell = nullptr;
        const int before = CItem::NextId();
        item.CompleteCreation({.cacheSlot = withCell ? &cell : nullptr});
        EXPECT_GT(item.GetId(), before);
        EXPECT_EQ(item.GetRenderCacheSlot(), withCell ? &cell : nullptr);
        EXPECT_EQ(item.GetPosition(), PointF(40, 60));
        EXPECT_TRUE(item.GetSelectionBox().IsValid());
        item.SetCacheSlots(nullptr, nullptr);
        delete cell;
    }
}

// The reset leaves nothing of the last placement: no position, no cache
// cell and, for a hosted type, no host (which may be gone by the next
// placement).
TYPED_TEST(PlacedItem, TheResetEmptiesTheItemForTheNextPlacement)
{
    TypeParam item;
    CWindroseItem host;
    if constexpr (kHosted<TypeParam>)
        item.SetHost(&host);
    item.AddDrawingPoint(PointF(10, 20));
    Gdiplus::Bitmap* cell = nullptr;
    item.CompleteCreation({.cacheSlot = &cell});
    item.Reset();
    EXPECT_FALSE(item.HasStrokeStart());
    EXPECT_FALSE(item.HasPosition());
    EXPECT_EQ(item.GetRenderCacheSlot(), nullptr);
    if constexpr (kHosted<TypeParam>)
        EXPECT_FALSE(item.HasHost());
    item.AddDrawingPoint(PointF(70, 30));
    EXPECT_EQ(item.GetPosition(), PointF(70, 30)) << "placed afresh";
    delete cell;
}

// A hosted item is fitted on the host it was set into while that item keeps
// the id it had then (a host freed and another item made at its place is
// not it); the lookup by id hands it out only while it finds that item.
TYPED_TEST(PlacedItem, TheHostIsHandedOutOnlyWhileTheMapHoldsItUnderItsId)
{
    if constexpr (kHosted<TypeParam>) {
        TypeParam item;
        CWindroseItem host, other;
        host.SetId(41);
        other.SetId(42);
        item.SetHost(&host);
        EXPECT_TRUE(item.IsFittedOn(host));
        EXPECT_FALSE(item.IsFittedOn(other));
        EXPECT_EQ(item.FindHeldHost([&](int id) -> CItem* { return id == 41 ? &host : nullptr; }), &host);
        EXPECT_EQ(item.FindHeldHost([](int) -> CItem* { return nullptr; }), nullptr) << "the map holds it no more";
        EXPECT_EQ(item.FindHeldHost([&](int) -> CItem* { return &other; }), nullptr) << "another item holds the id";
        host.SetId(43);
        EXPECT_FALSE(item.IsFittedOn(host)) << "another item at the host's place";
        EXPECT_EQ(item.FindHeldHost([&](int) -> CItem* { return &host; }), nullptr);
    } else {
        TypeParam item;
        CWindroseItem any;
        EXPECT_FALSE(item.IsFittedOn(any));
    }
}

}  // namespace
