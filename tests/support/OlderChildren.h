// Pools, zones, bridges, wall towers and light sources as files before format 0.27 hold them: in the shared child
// layout, their records only the name and light blocking. The tests of older
// layouts write their children through these. Each class is made, copied and
// destroyed in OlderChildren.cpp, so that its vtable is made there alone.
#pragma once

#include "items/base/ChildItem.h"
#include "items/base/ParentItem.h"

namespace qlmtest {

class CPlainPoolProperties : public TChildProperties<CPlainPoolProperties, ItemType::Pool> {};
class CPlainPoolItem
    : public TChildItem<CItem, CPlainPoolItem, CPlainPoolProperties, ItemType::Pool, GEOMETRY_CLOSED> {
public:
    CPlainPoolItem();
    CPlainPoolItem(const CPlainPoolItem& other);
    CPlainPoolItem& operator=(const CPlainPoolItem& other);
    ~CPlainPoolItem() override;
};
class CPlainZoneProperties : public TChildProperties<CPlainZoneProperties, ItemType::Zone> {};
class CPlainZoneItem
    : public TChildItem<CItem, CPlainZoneItem, CPlainZoneProperties, ItemType::Zone, GEOMETRY_CLOSED> {
public:
    CPlainZoneItem();
    CPlainZoneItem(const CPlainZoneItem& other);
    CPlainZoneItem& operator=(const CPlainZoneItem& other);
    ~CPlainZoneItem() override;
};

class CPlainBridgeProperties : public TChildProperties<CPlainBridgeProperties, ItemType::Bridge> {};
class CPlainBridgeItem
    : public TChildItem<CItem, CPlainBridgeItem, CPlainBridgeProperties, ItemType::Bridge, GEOMETRY_OPEN> {
public:
    CPlainBridgeItem();
    CPlainBridgeItem(const CPlainBridgeItem& other);
    CPlainBridgeItem& operator=(const CPlainBridgeItem& other);
    ~CPlainBridgeItem() override;
};

class CPlainWallTowerProperties : public TChildProperties<CPlainWallTowerProperties, ItemType::WallTower> {};
class CPlainWallTowerItem : public TChildItem<CItem, CPlainWallTowerItem, CPlainWallTowerProperties,
                                              ItemType::WallTower, GEOMETRY_POINT> {
public:
    CPlainWallTowerItem();
    CPlainWallTowerItem(const CPlainWallTowerItem& other);
    CPlainWallTowerItem& operator=(const CPlainWallTowerItem& other);
    ~CPlainWallTowerItem() override;
};
class CPlainLightSourceProperties : public TChildProperties<CPlainLightSourceProperties, ItemType::LightSource> {};
class CPlainLightSourceItem : public TChildItem<CItem, CPlainLightSourceItem, CPlainLightSourceProperties,
                                                ItemType::LightSource, GEOMETRY_POINT> {
public:
    CPlainLightSourceItem();
    CPlainLightSourceItem(const CPlainLightSourceItem& other);
    CPlainLightSourceItem& operator=(const CPlainLightSourceItem& other);
    ~CPlainLightSourceItem() override;
};

// A new child of the type as a file before 0.27 holds it.
inline CItem* NewChildAsBefore027(ItemType type)
{
    if (type == ItemType::Pool)
        return new CPlainPoolItem;
    if (type == ItemType::Zone)
        return new CPlainZoneItem;
    if (type == ItemType::Bridge)
        return new CPlainBridgeItem;
    if (type == ItemType::WallTower)
        return new CPlainWallTowerItem;
    if (type == ItemType::LightSource)
        return new CPlainLightSourceItem;
    return CParentItem::NewChild(type, nullptr, nullptr);
}

}  // namespace qlmtest
