// The zone item's constructors and destructor, made here once.
#include "items/pool/ZoneItem.h"

CZoneItem::CZoneItem() = default;
CZoneItem::CZoneItem(const CZoneItem& other) = default;
CZoneItem& CZoneItem::operator=(const CZoneItem& other) = default;
CZoneItem::~CZoneItem() = default;
