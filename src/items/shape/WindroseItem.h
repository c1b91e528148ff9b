// A windrose: a compass rose placed at a point of the map.
// The item: its type and geometry kind, its own path and record, copying, its
// record in the archive, the bounds of its path (see items/base/ChildItem.h)
// and its placement with one click (items/base/PlacedItem.h); it is
// committed without a cache cell, drawing itself. It draws nothing yet.
#pragma once

#include "map/MapSettings.h"
#include "items/base/PlacedItem.h"
#include "map/MapBorder.h"

class CWindroseProperties : public TChildProperties<CWindroseProperties, ItemType::Windrose> {};

class CWindroseItem : public TPlacedItem<CWindroseItem, CWindroseProperties, ItemType::Windrose> {
public:
    // Unsaved copies of what the windrose is drawn against: the document's
    // border with the display toggle of the drawn border, and the map
    // settings (its size and scale).
    void SetDocumentSettings(const CMapBorder& border, bool borderShown)
    {
        m_border = border;
        m_borderShown = borderShown;
    }
    void SetMapSize(const CMapSettings& settings) { m_mapSettings = settings; }
    const CMapBorder& GetBorder() const { return m_border; }
    bool IsBorderShown() const { return m_borderShown; }
    const CMapSettings& GetMapSettings() const { return m_mapSettings; }

private:
    CMapBorder m_border;
    bool m_borderShown = false;
    CMapSettings m_mapSettings;
};
