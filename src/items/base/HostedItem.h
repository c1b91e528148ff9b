// A point item that is set into a host item (an opening into a wall, a
// closed area, a corridor or a cave wall; a wall tower onto a city wall):
// the host found under it while it is placed, and its reset (see
// items/base/PlacedItem.h).
//
// A map item's host is its parent, which outlives it. The in-progress item
// of a tool is no child of its host: the host its hover found may be taken
// away before the press (an undo, a delete), so it is held with its id too,
// and the view takes it only while the map still holds that item under
// that id.
#pragma once

#include "items/base/PlacedItem.h"

template <class Derived, class Properties, ItemType Type>
class THostedItem : public TPlacedItem<Derived, Properties, Type> {
    using Base = TPlacedItem<Derived, Properties, Type>;

public:
    // The host found under the item by the hover; null while there is none.
    // Not owned.
    void SetHost(CItem* host)
    {
        m_host = host;
        m_hostId = host ? host->GetId() : 0;
    }
    CItem* GetHost() const override { return m_host; }
    bool HasHost() const { return m_host != nullptr; }
    // The id the host had when it was set; 0 without a host.
    int GetHostId() const { return m_hostId; }
    // Where the item sits on its host's outline: its position.
    Gdiplus::PointF GetAnchor() const { return this->GetPosition(); }
    // Empty again for the next placement, without a host.
    void Reset()
    {
        Base::Reset();
        SetHost(nullptr);
    }

private:
    CItem* m_host = nullptr;
    int m_hostId = 0;
};
