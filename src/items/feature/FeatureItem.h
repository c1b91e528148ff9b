// A feature: a symbol picture placed on the map.
// The item so far: its type and geometry kind, its own path and record,
// copying, its record in the archive and the bounds of its path (see
// items/base/ChildItem.h); drawing and editing come with its subsystem.
#pragma once

#include "items/base/ChildItem.h"

class CFeatureProperties : public TChildProperties<CFeatureProperties, ItemType::Feature> {};

class CFeatureItem : public TChildItem<CItem, CFeatureItem, CFeatureProperties, ItemType::Feature, GEOMETRY_POINT> {
public:
    // The symbol library the feature's pictures come from; not owned.
    void SetPictureLibrary(CPictureLibrary* symbols) { m_symbolLibrary = symbols; }
};
