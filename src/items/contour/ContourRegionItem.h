// A contour region: a closed outline of the contour region tool.
// The item so far: its type and geometry kind, its own path and record,
// copying, its record in the archive and the bounds of its path (see
// items/base/ChildItem.h); drawing and editing come with its subsystem.
#pragma once

#include "items/base/ChildItem.h"

class CContourRegionProperties : public TChildProperties<CContourRegionProperties, ItemType::ContourRegion> {};

class CContourRegionItem
    : public TChildItem<CItem, CContourRegionItem, CContourRegionProperties, ItemType::ContourRegion, GEOMETRY_CLOSED> {
};
