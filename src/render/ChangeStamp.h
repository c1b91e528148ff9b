// A number that changes whenever what holds it changes, kept in one table
// for every holder: a cache over thousands of holders (a landmass's measure
// of its children's boxes) reads the table to find the few that changed,
// with no look at each holder.
//
// The holder calls Touch() on each change. A copy takes a slot of its own;
// a copy assigned over a stamp keeps the slot and touches it; a slot let go
// is touched before it serves another holder, so that a slot's stamp never
// comes back to a value it had. Slots are taken and let go from any thread;
// a slot is touched by its holder's thread.
#pragma once

#include <cstdint>
#include <vector>

class CChangeStamp {
public:
    // A slot that no table entry stands for: its stamp is never the same
    // twice.
    static constexpr uint32_t kNoSlot = UINT32_MAX;

    CChangeStamp();
    CChangeStamp(const CChangeStamp&);
    CChangeStamp& operator=(const CChangeStamp&);
    ~CChangeStamp();

    void Touch() const;
    uint32_t GetSlot() const { return m_slot; }
    // The stamp of a slot now.
    static uint64_t Read(uint32_t slot);
    // A number that moves whenever any stamp does: while it stands, no
    // slot needs reading.
    static uint64_t Epoch();
    // The slots whose stamps moved between the epochs since and now (each
    // move once, in order, a slot as often as it moved), into out; false
    // when the table no longer tells: more moves than it keeps the slots of
    // (kJournal), or one still under way on another thread. Then any slot
    // may have moved.
    static constexpr uint64_t kJournal = uint64_t(1) << 14;
    static bool MovedSince(uint64_t since, uint64_t now, std::vector<uint32_t>& out);

    // While one is held on a thread, the stamps made there take no slot
    // (kNoSlot): neither they nor their copies move the table, whatever is
    // done with them. For objects no cache follows, made and dropped in
    // bulk off the window's thread (a map read back for a copy's bytes),
    // whose moves would push those of the map out of the journal.
    class Unkept {
    public:
        Unkept();
        ~Unkept();
        Unkept(const Unkept&) = delete;
        Unkept& operator=(const Unkept&) = delete;
    };

private:
    uint32_t m_slot;
};
