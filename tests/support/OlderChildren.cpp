// The plain children of files before format 0.27: their vtables made here once.
#include "support/OlderChildren.h"

namespace qlmtest {

// Defines out of line the constructors, assignments and destructors of the five plain child
// classes, each defaulted so that the work passes to its `TChildItem` base.
CPlainPoolItem::CPlainPoolItem() = default;
CPlainPoolItem::CPlainPoolItem(const CPlainPoolItem& other) = default;
CPlainPoolItem& CPlainPoolItem::operator=(const CPlainPoolItem& other) = default;
CPlainPoolItem::~CPlainPoolItem() = default;

CPlainZoneItem::CPlainZoneItem() = default;
CPlainZoneItem::CPlainZoneItem(const CPlainZoneItem& other) = default;
CPlainZoneItem& CPlainZoneItem::operator=(const CPlainZoneItem& other) = default;
// The destructor is the one virtual function the class itself declares; defaulted in the header it
// would be inline, and the vtable could be emitted in each file that uses the class.
CPlainZoneItem::~CPlainZoneItem() = default;

CPlainBridgeItem::CPlainBridgeItem() = default;
CPlainBridgeItem::CPlainBridgeItem(const CPlainBridgeItem& other) = default;
CPlainBridgeItem& CPlainBridgeItem::operator=(const CPlainBridgeItem& other) = default;
CPlainBridgeItem::~CPlainBridgeItem() = default;

CPlainWallTowerItem::CPlainWallTowerItem() = default;
// Declaring the copy operations leaves the class without implicit moves, so a temporary is copied
// too.
CPlainWallTowerItem::CPlainWallTowerItem(const CPlainWallTowerItem& other) = default;
CPlainWallTowerItem& CPlainWallTowerItem::operator=(const CPlainWallTowerItem& other) = default;
CPlainWallTowerItem::~CPlainWallTowerItem() = default;

// `NewChildAsBefore027` calls this from the header, so its users must link this file.
CPlainLightSourceItem::CPlainLightSourceItem() = default;
CPlainLightSourceItem::CPlainLightSourceItem(const CPlainLightSourceItem& other) = default;
CPlainLightSourceItem& CPlainLightSourceItem::operator=(const CPlainLightSourceItem& other) = default;
CPlainLightSourceItem::~CPlainLightSourceItem() = default;

}  // namespace qlmtest
