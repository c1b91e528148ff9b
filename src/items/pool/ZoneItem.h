// A zone: a closed, shaded area of a dungeon or other map, drawn with any pen
// of the zone tool or dragged out as a shape, painted like a region (a fill
// and texture that may fade out over the rim, an optional outline on top;
// see items/region/ShadedArea.h).
#pragma once

#include "items/pool/ZoneProperties.h"
#include "items/pool/ZoneToolSettings.h"
#include "items/region/ShadedArea.h"

class CZoneItem : public TShadedArea<CZoneItem, CZoneProperties, CZoneToolSettings, ItemType::Zone> {
public:
    CZoneItem();
    CZoneItem(const CZoneItem& other);
    CZoneItem& operator=(const CZoneItem& other);
    ~CZoneItem() override;

    // Taken by the parent's AddZoneChild.
    CItem* AddAsChildOf(CParentItem& parent, const CViewContext& context, Gdiplus::RectF* dirty, int /*rootIndex*/,
                        int /*parentIndex*/) const override
    {
        return parent.AddZoneChild(*this, context, dirty);
    }
    // A shown soft edge paints half its spread beyond the outline.
    static constexpr double kSoftEdgeReach = 0.5;

    // "Zone": the shared child layout (see TChildItem::Serialize). A file
    // older than format 0.27 holds the record's base part only.
};
