// A point item that is set into a host item (an opening into a wall, a
// closed area, a corridor or a cave wall; a wall tower onto a city wall):
// the host found under it while it is placed, and its reset (see
// items/base/PlacedItem.h).
#pragma once

#include "items/base/PlacedItem.h"

template <class Derived, class Properties, ItemType Type>
class THostedItem : public TPlacedItem<Derived, Properties, Type> {
    using Base = TPlacedItem<Derived, Properties, Type>;

public:
    // The host found under the item by the hover; null while there is none.
    // Not owned.
    void SetHost(CItem* host) { m_host = host; }
    CItem* GetHost() const { return m_host; }
    bool HasHost() const { return m_host != nullptr; }
    // Where the item sits on its host's outline: its position.
    Gdiplus::PointF GetAnchor() const { return this->GetPosition(); }
    // Empty again for the next placement, without a host.
    void Reset()
    {
        Base::Reset();
        m_host = nullptr;
    }

private:
    CItem* m_host = nullptr;
};
