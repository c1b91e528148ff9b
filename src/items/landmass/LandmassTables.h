// The tables of the landmass's child vectors: the order of the child lists in
// the record, and the orders the types' rows give its children.
#pragma once

#include "records/ItemTypes.h"

#include <array>
#include <vector>

namespace landmass_tables {

using T = ItemType;

// The child lists of the record. The last three came with later formats.
inline constexpr std::array<ItemType, 29> kArchiveOrder{
    T::Region,      T::Boundary,  T::Water,       T::River,         T::Road,    T::Railroad,
    T::TravelRoute, T::Label,     T::Feature,     T::Link,          T::Cave,    T::Corridor,
    T::ClosedArea,  T::Structure, T::Stairs,      T::Wall,          T::Pool,    T::Zone,
    T::Path,        T::Stream,    T::Shape,       T::Line,          T::Plot,    T::Building,
    T::CityWall,    T::Bridge,    T::LightSource, T::ContourRegion, T::Windrose};
// Lists in every format; light sources and contour regions from 0.22 on;
// windroses from 0.24 on.
inline constexpr int kListsBefore022 = 26;
inline constexpr int kListsBefore024 = 28;

// The orders the types' rows give a landmass's children (their landSlot,
// collectSlot, parentWalkSlot and reachSlot), made once: the
// walks that run for every landmass (a box over thousands of them asks each)
// read the vectors straight from these.
struct ChildOrders {
    // The type of each child vector, by slot.
    std::vector<ItemType> slotTypes;
    // The slot of every type code; -1 for the codes without a vector.
    std::array<int, kItemTypeCount> slotOfType{};
    // The slots in the collection order, of the children that hold children
    // of their own, and of the reaching children.
    std::vector<int> collectSlots;
    std::vector<int> parentSlots;
    std::vector<int> reachingSlots;
};
const ChildOrders& Orders();

}  // namespace landmass_tables
