// The base of the item types placed with one click (a windrose, a light
// source, and through THostedItem an opening or a wall tower): the click
// sets the item's position, and the item is ready to be committed.
//
// A type's class names what is its own on top of it (what it is drawn
// against, its host, the point it shines from); committing is the base's,
// and the reset for the next placement TChildItem's.
#pragma once

#include "items/base/ChildItem.h"

template <class Self, class Properties, ItemType Type>
class TPlacedItem : public TChildItem<CItem, Self, Properties, Type, GEOMETRY_POINT> {
public:
    // Committing the placement: the texture library given, the cache cell
    // (a type that draws itself has none: a new id only), the selection box
    // about the position.
    void CompleteCreation(const CCreationContext& context) override
    {
        this->CompleteDrawnItem(nullptr, context.textures, context.cacheSlot, nullptr, false,
                                CItem::kFinishReduceRange, false);
    }
    // The click that places the item has set its position.
    bool HasStrokeStart() const { return this->HasPosition(); }
};
