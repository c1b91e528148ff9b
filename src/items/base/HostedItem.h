// A point item that is set into a host item (an opening into a wall, a
// closed area, a corridor or a cave wall; a wall tower onto a city wall):
// the host found under it while it is placed, and its reset (see
// items/base/PlacedItem.h).
//
// A map item's host is its parent, which outlives it. The in-progress item
// of a tool is no child of its host: the host its hover found may be taken
// away before the press (an undo, a delete), so it is held with its id too,
// and handed out only through the checked lookups (IsFittedOn,
// FindHeldHost): an item that still holds that id at that address. The
// item's own routines reach it (Host) only while it is their parent, or,
// for an item of no parent, as the tool set it.
#pragma once

#include "items/base/PlacedItem.h"

#include <functional>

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
    bool HasHost() const { return m_host != nullptr; }
    // The id the host had when it was set; 0 without a host.
    int GetHostId() const { return m_hostId; }
    // candidate is the host, under the id it had when it was set (the held
    // pointer is only compared).
    bool IsFittedOn(const CItem& candidate) const override
    {
        return m_host && &candidate == m_host && candidate.GetId() == m_hostId;
    }
    // The host while find (a lookup of the map's items by id) still answers
    // it for the id it had when it was set; else null.
    CItem* FindHeldHost(const std::function<CItem*(int)>& find) const
    {
        CItem* found = m_host ? find(m_hostId) : nullptr;
        return found && IsFittedOn(*found) ? found : nullptr;
    }
    // Where the item sits on its host's outline: its position.
    Gdiplus::PointF GetAnchor() const { return this->GetPosition(); }
    // Empty again for the next placement, without a host.
    void Reset()
    {
        Base::Reset();
        SetHost(nullptr);
    }

protected:
    // The host for the item's own routines: while the item has a parent, the
    // held host only when it is that parent (a host held from before the
    // item was handed to another parent is never handed out, nor looked
    // at); without a parent (a tool's item), the one its hover or press set
    // just now. Null without one.
    CItem* Host() const
    {
        const CItem* parent = this->GetParent();
        return !parent || parent == m_host ? m_host : nullptr;
    }

private:
    CItem* m_host = nullptr;
    int m_hostId = 0;
};
