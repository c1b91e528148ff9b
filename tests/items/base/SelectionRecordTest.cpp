// The record the properties pane shows for a selection.
#include "items/base/SelectionRecord.h"

#include "items/region/RegionItem.h"
#include "items/road/RoadItem.h"

#include "items/base/ViewContext.h"

#include <gtest/gtest.h>

#include <limits>

TEST(SelectionRecord, OneTypeGivesItsRecordSeveralTypesAMixedOne)
{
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
    CNameProp name = a.GetProperties()->GetName();
    name.SetName(wxS("Marsh"));
    a.GetProperties()->SetName(name);
    const auto inf = std::numeric_limits<float>::infinity();
    b.SetSelected(true, Gdiplus::PointF(-inf, -inf), CViewContext());
    b.SetLockedProperties(true);
    ASSERT_TRUE(b.IsLockedProperties());

    std::unique_ptr<CItemProperties> regions = MakeSelectionRecord({&a, &b}, ids, locked);
    ASSERT_NE(regions, nullptr);
    EXPECT_EQ(regions->GetItemType(), ItemType::Region);
    EXPECT_NE(dynamic_cast<CRegionProperties*>(regions.get()), nullptr);
    EXPECT_EQ(regions->GetName().GetName(), wxS("Marsh"));
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));
    EXPECT_TRUE(locked);

    std::unique_ptr<CItemProperties> mixed = MakeSelectionRecord({&a, &road}, ids, locked);
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(mixed->GetItemType(), ItemType::Mixed);
    EXPECT_EQ(ids, (std::vector<int>{1, 3}));
    EXPECT_FALSE(locked);
}
