// The address of a layers-tree node: its defaults, its fields and copies
// that live apart.
#include "records/LayerNode.h"

#include <gtest/gtest.h>

namespace {

TEST(LayerNode, StartsNamingNothing)
{
    // A fresh node holds -1 in its four indices and 0 in its three types and visible state, so
    // index 0, which the wall below uses for its item, stays distinct from an index that is not
    // set.
    const CLayerNode node;
    EXPECT_EQ(node.GetRootIndex(), -1);
    EXPECT_EQ(node.GetLevel1Index(), -1);
    EXPECT_EQ(node.GetLevel2Index(), -1);
    EXPECT_EQ(node.GetItemIndex(), -1);
    EXPECT_EQ(node.GetLevel1Type(), 0);
    EXPECT_EQ(node.GetLevel2Type(), 0);
    EXPECT_EQ(node.GetItemType(), 0);
    EXPECT_EQ(node.GetVisibleState(), 0);
    EXPECT_TRUE(node.GetName().empty());
}

TEST(LayerNode, CopiesAreIndependent)
{
    CLayerNode wall;
    wall.SetRootIndex(1);
    wall.SetLevel1Index(1);
    wall.SetLevel1Type(10);
    wall.SetItemIndex(0);
    wall.SetItemType(13);
    wall.SetName(wxS("North wall"));
    wall.SetVisible(true);
    // SetVisible(true) stores 1, while SetVisibleState keeps any number it gets, so the state is
    // wider than a bool.
    EXPECT_EQ(wall.GetVisibleState(), 1);
    wall.SetVisibleState(7);  // stored as given
    EXPECT_EQ(wall.GetVisibleState(), 7);

    CLayerNode copy(wall);
    copy.SetName(wxS("South wall"));
    copy.SetLevel1Index(4);
    // Starting from a default node takes the assignment operator, where copy above takes the copy
    // constructor.
    CLayerNode assigned;
    assigned = wall;
    assigned.SetItemType(16);
    EXPECT_EQ(wall.GetName(), wxS("North wall"));
    EXPECT_EQ(wall.GetLevel1Index(), 1);
    EXPECT_EQ(wall.GetItemType(), 13);
    EXPECT_EQ(copy.GetName(), wxS("South wall"));
    EXPECT_EQ(copy.GetLevel1Type(), 10);
    EXPECT_EQ(assigned.GetName(), wxS("North wall"));
    EXPECT_EQ(assigned.GetVisibleState(), 7);
    EXPECT_EQ(assigned.GetRootIndex(), 1);
}

}  // namespace
