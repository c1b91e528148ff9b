// A count of the times anything became selected, in every item of every
// map: an item's own flag set, an item copied with its flag set, or an entry
// added to a parent's list of selected children. A caller that saw nothing
// selected at one count knows nothing is selected while the count stays
// the same, without a look at any item (deselecting and deleting never
// make anything selected, so they leave the count as it is).
//
// A second count moves whenever anything gives a selection up: a flag set
// off or destroyed while on, or entries taken out of a list or destroyed
// with it. Both counts the same: no item's selection changed.
//
// The flag and the list below are the only ways an item holds its
// selection; each moves the counts as it takes a selection in or gives
// one up.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>

class CItem;

namespace SelectionStamp {

inline std::atomic<uint64_t>& Counter()
{
    static std::atomic<uint64_t> counter{1};
    return counter;
}

// The count now.
inline uint64_t Now()
{
    return Counter().load(std::memory_order_acquire);
}

// Something became selected.
inline void Advance()
{
    Counter().fetch_add(1, std::memory_order_acq_rel);
}

inline std::atomic<uint64_t>& GivenUpCounter()
{
    static std::atomic<uint64_t> counter{1};
    return counter;
}

// The count of selections given up now.
inline uint64_t GivenUp()
{
    return GivenUpCounter().load(std::memory_order_acquire);
}

// Something gave its selection up.
inline void GiveUp()
{
    GivenUpCounter().fetch_add(1, std::memory_order_acq_rel);
}

// The count of parents' lists of selected children that hold entries, in
// every item of every map (kept by the list below). While it is 0 no parent
// holds a selected child: a landmass asked whether any of its child parents
// does answers without reading its child lists.
inline std::atomic<int64_t>& HeldListsCounter()
{
    static std::atomic<int64_t> counter{0};
    return counter;
}

inline bool AnyListHeld()
{
    return HeldListsCounter().load(std::memory_order_acquire) != 0;
}

}  // namespace SelectionStamp

// An item's selected flag: a bool that moves the count whenever it is set
// on (a copy of a set flag too).
class CSelectedFlag {
public:
    CSelectedFlag() = default;
    CSelectedFlag(bool on) : m_on(on) { Note(); }
    CSelectedFlag(const CSelectedFlag& other) : m_on(other.m_on) { Note(); }
    ~CSelectedFlag()
    {
        if (m_on)
            SelectionStamp::GiveUp();
    }
    CSelectedFlag& operator=(const CSelectedFlag& other) { return *this = other.m_on; }
    CSelectedFlag& operator=(bool on)
    {
        if (m_on && !on)
            SelectionStamp::GiveUp();
        m_on = on;
        Note();
        return *this;
    }
    operator bool() const { return m_on; }

private:
    void Note() const
    {
        if (m_on)
            SelectionStamp::Advance();
    }
    bool m_on = false;
};

// A parent's list of selected children: a list that moves the count when
// an entry is added or a list with entries is copied in, and the count of
// those given up when entries go; it keeps the count of lists holding
// entries as it turns empty or not. Entries are added by push_back alone
// and taken out by clear, pop_back, pop_front, erase and remove.
class CSelectedChildList : public std::list<CItem*> {
    using Base = std::list<CItem*>;

public:
    CSelectedChildList() = default;
    CSelectedChildList(const CSelectedChildList& other) : Base(other)
    {
        Note();
        NoteHeld(+1);
    }
    ~CSelectedChildList()
    {
        NoteGivenUp();
        NoteHeld(-1);
    }
    CSelectedChildList& operator=(const CSelectedChildList& other)
    {
        NoteGivenUp();
        NoteHeld(-1);
        Base::operator=(other);
        Note();
        NoteHeld(+1);
        return *this;
    }
    void push_back(CItem* item)
    {
        const bool was = !empty();
        Base::push_back(item);
        SelectionStamp::Advance();
        if (!was)
            NoteHeld(+1);
    }
    void clear()
    {
        NoteGivenUp();
        NoteHeld(-1);
        Base::clear();
    }
    void pop_back()
    {
        SelectionStamp::GiveUp();
        Base::pop_back();
        NoteEmptied();
    }
    void pop_front()
    {
        SelectionStamp::GiveUp();
        Base::pop_front();
        NoteEmptied();
    }
    iterator erase(const_iterator at)
    {
        SelectionStamp::GiveUp();
        const iterator next = Base::erase(at);
        NoteEmptied();
        return next;
    }
    iterator erase(const_iterator first, const_iterator last)
    {
        if (first == last)
            return Base::erase(first, last);
        SelectionStamp::GiveUp();
        const iterator next = Base::erase(first, last);
        NoteEmptied();
        return next;
    }
    size_type remove(CItem* const& item)
    {
        const size_type removed = Base::remove(item);
        if (removed) {
            SelectionStamp::GiveUp();
            NoteEmptied();
        }
        return removed;
    }
    template <class... Args>
    void remove_if(Args&&...) = delete;
    template <class... Args>
    void unique(Args&&...) = delete;
    template <class... Args>
    void push_front(Args&&...) = delete;
    template <class... Args>
    void insert(Args&&...) = delete;
    template <class... Args>
    void emplace(Args&&...) = delete;
    template <class... Args>
    void emplace_back(Args&&...) = delete;
    template <class... Args>
    void emplace_front(Args&&...) = delete;
    template <class... Args>
    void splice(Args&&...) = delete;
    template <class... Args>
    void assign(Args&&...) = delete;
    template <class... Args>
    void merge(Args&&...) = delete;
    template <class... Args>
    void resize(Args&&...) = delete;
    template <class... Args>
    void swap(Args&&...) = delete;

private:
    void Note() const
    {
        if (!empty())
            SelectionStamp::Advance();
    }
    void NoteGivenUp() const
    {
        if (!empty())
            SelectionStamp::GiveUp();
    }
    // This list, holding entries, comes (+1) or goes (-1) from the count of
    // lists that hold entries.
    void NoteHeld(int64_t change) const
    {
        if (!empty())
            SelectionStamp::HeldListsCounter().fetch_add(change, std::memory_order_acq_rel);
    }
    // An entry went: the list left the count if it holds none now.
    void NoteEmptied() const
    {
        if (empty())
            SelectionStamp::HeldListsCounter().fetch_sub(1, std::memory_order_acq_rel);
    }
};
