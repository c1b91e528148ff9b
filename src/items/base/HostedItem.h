// A point item that is set into a host item (an opening into a wall, a
// closed area, a corridor or a cave wall; a wall tower onto a city wall):
// the host found under it while it is placed, its completion and its reset.
#pragma once

#include "items/base/ChildItem.h"

template <class Derived, class Properties, ItemType Type>
class THostedItem : public TChildItem<CItem, Derived, Properties, Type, GEOMETRY_POINT> {
    using Base = TChildItem<CItem, Derived, Properties, Type, GEOMETRY_POINT>;

public:
    // Committing the drawing: the libraries given, the cache cell, a new id,
    // the shape-pen outline and the finished path.
    void CompleteCreation(const CCreationContext& context) override
    {
        this->CompleteDrawnItem(nullptr, context.textures, context.cacheSlot, nullptr, false,
                                CItem::kFinishReduceRange, false);
    }
    // The host found under the item by the hover; null while there is none.
    // Not owned.
    void SetHost(CItem* host) { m_host = host; }
    CItem* GetHost() const { return m_host; }
    bool HasHost() const { return m_host != nullptr; }
    // Where the item sits on its host's outline: its position.
    Gdiplus::PointF GetAnchor() const { return this->GetPosition(); }
    // The click that places the item has set its position.
    bool HasStrokeStart() const { return this->HasPosition(); }
    // Empty again for the next placement, without a host.
    void Reset()
    {
        Base::Reset();
        m_host = nullptr;
    }

private:
    CItem* m_host = nullptr;
};
