// The fixed tables of the landmass's child vectors: the type of each vector
// in its declared order, the order in which the children are collected, the
// order of the child lists in the record and the reaching children.
#pragma once

#include "records/ItemTypes.h"

#include <array>
#include <cstddef>

namespace landmass_tables {

using T = ItemType;

// The child vectors in their declared order (the slots).
inline constexpr std::array<ItemType, 29> kSlotTypes{
    T::Line,     T::Label,         T::Feature,  T::Link,     T::Shape,     T::LightSource, T::Windrose,    T::Water,
    T::Region,   T::ContourRegion, T::Boundary, T::River,    T::Road,      T::Wall,        T::TravelRoute, T::Railroad,
    T::Corridor, T::ClosedArea,    T::Cave,     T::Pool,     T::Structure, T::Zone,        T::Path,        T::Stream,
    T::Stairs,   T::Plot,          T::Building, T::CityWall, T::Bridge};

// The collection order: light sources first (the click selection relies on
// it), labels after features.
inline constexpr std::array<ItemType, 29> kCollectOrder{
    T::LightSource, T::Region,   T::ContourRegion, T::Plot,       T::Water,    T::River,     T::Zone,     T::Stream,
    T::Path,        T::Cave,     T::Corridor,      T::ClosedArea, T::Pool,     T::Structure, T::Stairs,   T::Wall,
    T::Road,        T::Railroad, T::TravelRoute,   T::Building,   T::CityWall, T::Bridge,    T::Boundary, T::Shape,
    T::Line,        T::Feature,  T::Label,         T::Link,       T::Windrose};

// The child types the landmass keeps a working properties record for, in
// the order of its record slots (the types of the vectors and wall towers).
inline constexpr std::array<ItemType, 30> kWorkingRecordTypes{
    T::Region,    T::ContourRegion, T::Boundary, T::Water,     T::River,     T::Road,     T::TravelRoute, T::Line,
    T::Railroad,  T::Corridor,      T::Cave,     T::ClosedArea, T::Wall,     T::Pool,     T::Structure,   T::Zone,
    T::Path,      T::Stream,        T::Stairs,   T::LightSource, T::Shape,   T::Feature,  T::Label,       T::Link,
    T::Windrose,  T::Plot,          T::Building, T::CityWall,  T::WallTower, T::Bridge};

// The children that hold children of their own.
inline constexpr std::array<ItemType, 5> kParentOrder{T::Cave, T::Corridor, T::ClosedArea, T::Wall, T::CityWall};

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

// The children that may lie partly outside the outline: they count for the
// landmass's extent and hit test.
inline constexpr std::array<ItemType, 9> kReachingOrder{
    T::Feature, T::Label, T::Boundary, T::Bridge, T::CityWall, T::Railroad, T::Building, T::Wall, T::TravelRoute};

// The slots of the types of a table, in the table's order: the walks that
// run for every landmass (a box over thousands of them asks each) read the
// vectors straight from these.
template <std::size_t N>
constexpr std::array<int, N> SlotsOf(const std::array<ItemType, N>& types)
{
    std::array<int, N> slots{};
    for (std::size_t i = 0; i < N; ++i) {
        slots[i] = -1;
        for (std::size_t s = 0; s < kSlotTypes.size(); ++s)
            if (kSlotTypes[s] == types[i])
                slots[i] = static_cast<int>(s);
    }
    return slots;
}

template <std::size_t N>
constexpr bool EverySlotFound(const std::array<int, N>& slots)
{
    for (int slot : slots)
        if (slot < 0)
            return false;
    return true;
}

inline constexpr std::array<int, kCollectOrder.size()> kCollectSlots = SlotsOf(kCollectOrder);
inline constexpr std::array<int, kParentOrder.size()> kParentSlots = SlotsOf(kParentOrder);
inline constexpr std::array<int, kReachingOrder.size()> kReachingSlots = SlotsOf(kReachingOrder);
static_assert(EverySlotFound(kCollectSlots) && EverySlotFound(kParentSlots) && EverySlotFound(kReachingSlots));

}  // namespace landmass_tables
