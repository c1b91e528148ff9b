// A map theme: one default properties record for each item type that has
// one. Items that are re-themed keep their name and take the rest of the
// record from here.
#pragma once

#include "document/ItemTypes.h"

class CItemProperties;

class CMapTheme {
public:
    CMapTheme();
    virtual ~CMapTheme();
    CMapTheme(const CMapTheme&) = delete;
    CMapTheme& operator=(const CMapTheme&) = delete;

    // The theme's record for a type, or null when the theme has none.
    const CItemProperties* GetProperties(ItemType type) const;
    // Replaces the record of the record's own type (the theme owns it).
    void SetProperties(CItemProperties* properties);

private:
    CItemProperties* m_properties[kItemTypeCount] = {};
};
