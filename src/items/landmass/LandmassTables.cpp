/*
 * Turns the order columns of the item type rows into lists of child-vector slots, built once and
 * then shared by reference.
 */
#include "items/landmass/LandmassTables.h"

namespace landmass_tables {

namespace {

// The slots of the types of an order, in the order.
std::vector<int> SlotsOf(const ChildOrders& orders, int ItemTypeRow::*slot)
{
    std::vector<int> slots;
    for (ItemType type : GetTypesInOrder(slot))
        slots.push_back(orders.slotOfType[static_cast<size_t>(type)]);
    return slots;
}

ChildOrders MakeOrders()
{
    ChildOrders orders;
    orders.slotTypes = GetTypesInOrder(&ItemTypeRow::landSlot);
    // Must precede the loop, which overwrites only types having a vector: the third entry of
    // slotTypes gets 2, the rest stay -1.
    orders.slotOfType.fill(-1);
    for (size_t i = 0; i < orders.slotTypes.size(); ++i)
        orders.slotOfType[static_cast<size_t>(orders.slotTypes[i])] = static_cast<int>(i);
    // SlotsOf looks types up in slotOfType, so that table has to be complete by here.
    orders.collectSlots = SlotsOf(orders, &ItemTypeRow::collectSlot);
    orders.parentSlots = SlotsOf(orders, &ItemTypeRow::parentWalkSlot);
    orders.reachingSlots = SlotsOf(orders, &ItemTypeRow::reachSlot);
    return orders;
}

}  // namespace

const ChildOrders& Orders()
{
    static const ChildOrders orders = MakeOrders();
    return orders;
}

}  // namespace landmass_tables
