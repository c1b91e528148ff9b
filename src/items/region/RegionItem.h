// A region: a closed area of the map (a country, a province, a forest) drawn
// with the region tool, a child of a landmass, painted with a solid fill and
// an optional texture that may fade out over its edge (the soft edge), with
// an optional outline on top (see items/region/ShadedArea.h).
#pragma once

#include "items/region/RegionProperties.h"
#include "items/region/RegionToolSettings.h"
#include "items/region/ShadedArea.h"

class CRegionItem : public TShadedArea<CRegionItem, CRegionProperties, CRegionToolSettings, ItemType::Region> {
public:
    CRegionItem();
    CRegionItem(const CRegionItem& other);
    CRegionItem& operator=(const CRegionItem& other);
    ~CRegionItem() override;

    // A shown soft edge paints a quarter of its spread beyond the outline.
    static constexpr double kSoftEdgeReach = 0.25;
};
