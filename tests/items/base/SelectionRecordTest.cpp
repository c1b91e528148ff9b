// The record the properties pane shows for a selection.
#include "items/base/SelectionRecord.h"

#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/light/LightSourceItem.h"
#include "items/region/RegionItem.h"
#include "items/road/RoadItem.h"

#include "items/base/ItemRegistry.h"
#include "items/base/ViewContext.h"
#include "items/citywall/CityWallProperties.h"
#include "items/closedarea/RoomProperties.h"
#include "items/shape/ShapeProperties.h"
#include "items/shape/WindroseProperties.h"
#include "items/stairs/StairsProperties.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

// Checks MakeSelectionRecord through both of its results: the record it returns and the ids and
// lock flag it writes into the caller's variables. The tests build items, make them alike or
// different in chosen fields, and pass them as a list of pointers. They then cast the returned
// record to its own class and ask IsValid field by field, where a field on which the items differ
// must come back not valid. The last test repeats this over a table of item types created through
// the registry.
TEST(SelectionRecord, OneTypeGivesItsRecordSeveralTypesAMixedOne)
{
    // Both variables start with values the call has to overwrite: for an empty selection 99 must
    // go and true must turn to false, although no record comes back.
    std::vector<int> ids{99};
    bool locked = true;
    EXPECT_EQ(MakeSelectionRecord({}, ids, locked), nullptr);
    EXPECT_TRUE(ids.empty());
    EXPECT_FALSE(locked);

    CRegionItem a, b;
    CRoadItem road;
    a.SetId(1);
    b.SetId(2);
    road.SetId(3);
    // GetName is worked on as a separate value and set back. Only a is named here, and the record
    // for a and b is expected to carry this text, a being first in the list.
    CNameProp name = a.GetProperties()->GetName();
    name.SetName(wxS("Marsh"));
    a.GetProperties()->SetName(name);
    const auto inf = std::numeric_limits<float>::infinity();
    b.SetSelected(true, Gdiplus::PointF(-inf, -inf), CViewContext());
    b.SetLockedProperties(true);
    // Without this check a lock that did not take would show up only further down, as a wrong flag
    // from MakeSelectionRecord.
    ASSERT_TRUE(b.IsLockedProperties());

    // One locked item is enough: b is locked and a is not, yet locked must come back true. The ids
    // follow the order of the list.
    std::unique_ptr<CItemProperties> regions = MakeSelectionRecord({&a, &b}, ids, locked);
    ASSERT_NE(regions, nullptr);
    EXPECT_EQ(regions->GetItemType(), ItemType::Region);
    EXPECT_NE(dynamic_cast<CRegionProperties*>(regions.get()), nullptr);
    EXPECT_EQ(regions->GetName().GetName(), wxS("Marsh"));
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));
    EXPECT_TRUE(locked);

    // The variables still hold {1, 2} and true from the previous call, so {1, 3} and false show
    // that each call starts afresh and adds nothing to what it finds.
    std::unique_ptr<CItemProperties> mixed = MakeSelectionRecord({&a, &road}, ids, locked);
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(mixed->GetItemType(), ItemType::Mixed);
    EXPECT_EQ(ids, (std::vector<int>{1, 3}));
    EXPECT_FALSE(locked);
}

// Several landmasses show what they share: the fields on which they differ
// are not valid, so the panel leaves them blank and an edit of another field
// does not copy one landmass's value onto the others.
TEST(SelectionRecord, SelectedLandmassesShowTheirMergedRecord)
{
    CLandmassItem a, b, c;
    // The colours pair up so that a and b differ while a and c agree; the same field is then seen
    // both not valid and valid.
    qlmtest::SetFillColor(a, 0xFF336699);
    qlmtest::SetFillColor(b, 0xFF996633);
    qlmtest::SetFillColor(c, 0xFF336699);
    std::vector<int> ids;
    bool locked = false;

    const std::unique_ptr<CItemProperties> differing = MakeSelectionRecord({&a, &b}, ids, locked);
    const auto* merged = dynamic_cast<const CLandmassProperties*>(differing.get());
    ASSERT_NE(merged, nullptr);
    EXPECT_FALSE(merged->GetSolidFill().IsValid(CSolidFillProp::kColor));
    // Validity is kept per field: the differing colour must not take down the opacity, which the
    // test left alone on both items.
    EXPECT_TRUE(merged->IsValid(CLandmassProperties::kOpacity));

    const std::unique_ptr<CItemProperties> alike = MakeSelectionRecord({&a, &c}, ids, locked);
    const auto* same = dynamic_cast<const CLandmassProperties*>(alike.get());
    ASSERT_NE(same, nullptr);
    EXPECT_TRUE(same->GetSolidFill().IsValid(CSolidFillProp::kColor));
    // The mask drops the alpha byte, so 0xFF336699 is compared as 0x336699 and the test says
    // nothing about alpha.
    EXPECT_EQ(same->GetSolidFill().GetColor() & 0xFFFFFF, 0x336699u);
}

// So do several light sources: a multiple selection whose lights differ in
// intensity and share their radius shows the radius alone.
TEST(SelectionRecord, SelectedLightsShowTheirMergedRecord)
{
    CLightSourceItem a, b;
    // A new record with only its intensity changed goes onto b, so its other values must match
    // those of an untouched light for the radius to count as shared.
    CLightSourceProperties dim;
    dim.SetIntensity(30);
    b.ApplyProperties(&dim);
    std::vector<int> ids;
    bool locked = false;
    const std::unique_ptr<CItemProperties> record = MakeSelectionRecord({&a, &b}, ids, locked);
    const auto* merged = dynamic_cast<const CLightSourceProperties*>(record.get());
    ASSERT_NE(merged, nullptr);
    EXPECT_FALSE(merged->IsValid(CLightSourceProperties::kIntensity));
    EXPECT_TRUE(merged->IsValid(CLightSourceProperties::kRadius));
    // The name is expected to be not valid although the test names neither light.
    EXPECT_FALSE(merged->GetName().IsValid(CNameProp::kName));
}

namespace {

// The reference form of dynamic_cast throws std::bad_cast for a record of another class, where the
// pointer form would give a null to be dereferenced.
template <class Record>
const Record& As(const CItemProperties& record)
{
    return dynamic_cast<const Record&>(record);
}

}  // namespace

// Every type merges its own record: two items that differ in one value show
// that value as not valid and a value they share as valid, so an edit of one
// field in the panel never copies the first item's other values onto the
// rest of the selection. One case for each of the record families.
TEST(SelectionRecord, SelectedItemsOfEveryKindShowTheirMergedRecord)
{
    using Check = std::function<bool(const CItemProperties&)>;
    // The change edits one field of a record; changedValid asks about that same field and
    // sharedValid about one the change leaves alone. A new entry has to keep to this pairing, or
    // the checks below prove nothing.
    struct Case {
        ItemType type;
        std::function<void(CItemProperties&)> change;
        Check changedValid;
        Check sharedValid;
    };
    // Takes the fill by value and returns the changed copy, so the caller must set it back into
    // the record, as the shape and room entries do.
    const auto recolour = [](CSolidFillProp fill) {
        fill.SetColor(0xFF123456);
        return fill;
    };
    const Case cases[] = {
        {ItemType::Shape,
         [&](CItemProperties& r) {
             auto& shape = dynamic_cast<CShapeProperties&>(r);
             shape.SetSolidFill(recolour(shape.GetSolidFill()));
         },
         [](const CItemProperties& r) { return As<CShapeProperties>(r).GetSolidFill().IsValid(CSolidFillProp::kColor); },
         [](const CItemProperties& r) {
             // The shared field lies in the same fill as the changed colour, which shows that a
             // fill is merged by its parts and not as a whole.
             return As<CShapeProperties>(r).GetSolidFill().IsValid(CSolidFillProp::kOpacity);
         }},
        {ItemType::Windrose, [](CItemProperties& r) { dynamic_cast<CWindroseProperties&>(r).SetInnerCircle(77); },
         [](const CItemProperties& r) { return As<CWindroseProperties>(r).IsValid(CWindroseProperties::kInnerCircle); },
         [](const CItemProperties& r) { return As<CWindroseProperties>(r).IsValid(CWindroseProperties::kOuterCircle); }},
        {ItemType::CityWall, [](CItemProperties& r) { dynamic_cast<CCityWallProperties&>(r).SetColor(0xFF123456); },
         [](const CItemProperties& r) { return As<CCityWallProperties>(r).IsValid(CCityWallProperties::kColor); },
         [](const CItemProperties& r) { return As<CCityWallProperties>(r).IsValid(CCityWallProperties::kSize); }},
        {ItemType::Stairs, [](CItemProperties& r) { dynamic_cast<CStairsProperties&>(r).SetSize(77); },
         [](const CItemProperties& r) { return As<CStairsProperties>(r).IsValid(CStairsProperties::kSize); },
         [](const CItemProperties& r) { return As<CStairsProperties>(r).IsValid(CStairsProperties::kTreadWidth); }},
        {ItemType::ClosedArea,
         [&](CItemProperties& r) {
             auto& room = dynamic_cast<CRoomProperties&>(r);
             room.SetFloorFill(recolour(room.GetFloorFill()));
         },
         [](const CItemProperties& r) { return As<CRoomProperties>(r).GetFloorFill().IsValid(CSolidFillProp::kColor); },
         [](const CItemProperties& r) { return As<CRoomProperties>(r).IsValid(CRoomProperties::kMergeWalls); }},
    };
    const CItemRegistry& registry = CItemRegistry::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(registry.GetDisplayName(c.type).utf8_string());
        std::unique_ptr<CItem> a = registry.CreateItem(c.type);
        std::unique_ptr<CItem> b = registry.CreateItem(c.type);
        // A failed assertion returns from the whole test, so the types after this one are not
        // tried either.
        ASSERT_TRUE(a && b);
        // The edit is made on a clone, which the unique_ptr owns, and reaches b only through
        // ApplyProperties. That must report success, or a and b would still be equal and the merge
        // would have no difference to find.
        std::unique_ptr<CItemProperties> changed(b->GetProperties()->Clone());
        c.change(*changed);
        ASSERT_TRUE(b->ApplyProperties(changed.get()));
        std::vector<int> ids;
        bool locked = false;
        // The control: with a alone the field must be valid, so a false for both items comes from
        // their difference and not from a type that never marks the field valid.
        const std::unique_ptr<CItemProperties> alone = MakeSelectionRecord({a.get()}, ids, locked);
        ASSERT_NE(alone, nullptr);
        EXPECT_TRUE(c.changedValid(*alone));
        const std::unique_ptr<CItemProperties> both = MakeSelectionRecord({a.get(), b.get()}, ids, locked);
        ASSERT_NE(both, nullptr);
        EXPECT_EQ(both->GetItemType(), c.type);
        // For the windrose b has the inner circle 77 and a its initial one, so kInnerCircle must
        // be not valid while kOuterCircle, equal on both, stays valid.
        EXPECT_FALSE(c.changedValid(*both));
        EXPECT_TRUE(c.sharedValid(*both));
    }
}
