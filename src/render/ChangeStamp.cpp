#include "render/ChangeStamp.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr uint32_t kChunkBits = 12;
constexpr uint32_t kChunkSize = 1u << kChunkBits;
constexpr uint32_t kChunkCount = 1u << 16;

// Chunks of stamps that never move once made, so that a read needs no lock
// while another thread takes a slot.
struct StampTable {
    std::mutex lock;
    std::vector<uint32_t> free;
    uint32_t next = 0;
    std::atomic<std::atomic<uint64_t>*> chunks[kChunkCount]{};
    // What kNoSlot reads.
    std::atomic<uint64_t> unkept{0};
    // Moved by every change of a stamp.
    std::atomic<uint64_t> epoch{0};
    // The slot each of the last moves moved, at the epoch it made modulo
    // the journal's size: the epoch's low half over the slot. An entry
    // whose half is not its epoch's has been written over, or is not
    // written yet.
    std::atomic<uint64_t> journal[CChangeStamp::kJournal]{};
};

StampTable& Table()
{
    // Never destroyed: holders in static storage may outlive any other
    // object.
    static StampTable* const table = new StampTable;
    return *table;
}

std::atomic<uint64_t>& StampOf(StampTable& table, uint32_t slot)
{
    return table.chunks[slot >> kChunkBits].load(std::memory_order_acquire)[slot & (kChunkSize - 1)];
}

void Move(StampTable& table, uint32_t slot)
{
    StampOf(table, slot).fetch_add(1, std::memory_order_relaxed);
    const uint64_t epoch = table.epoch.fetch_add(1, std::memory_order_acq_rel) + 1;
    table.journal[epoch & (CChangeStamp::kJournal - 1)].store((epoch << 32) | slot, std::memory_order_release);
}

// The Unkept scopes held on this thread.
thread_local int tUnkept = 0;

uint32_t TakeSlot()
{
    if (tUnkept > 0)
        return CChangeStamp::kNoSlot;
    StampTable& table = Table();
    uint32_t slot;
    {
        std::lock_guard<std::mutex> hold(table.lock);
        if (!table.free.empty()) {
            slot = table.free.back();
            table.free.pop_back();
        } else {
            if (table.next >= kChunkSize * kChunkCount)
                return CChangeStamp::kNoSlot;
            slot = table.next++;
            std::atomic<std::atomic<uint64_t>*>& chunk = table.chunks[slot >> kChunkBits];
            if (!chunk.load(std::memory_order_relaxed))
                chunk.store(new std::atomic<uint64_t>[kChunkSize](), std::memory_order_release);
        }
    }
    Move(table, slot);
    return slot;
}

}  // namespace

CChangeStamp::Unkept::Unkept()
{
    ++tUnkept;
}

CChangeStamp::Unkept::~Unkept()
{
    --tUnkept;
}

CChangeStamp::CChangeStamp() : m_slot(TakeSlot()) {}

CChangeStamp::CChangeStamp(const CChangeStamp&) : m_slot(TakeSlot()) {}

CChangeStamp& CChangeStamp::operator=(const CChangeStamp&)
{
    Touch();
    return *this;
}

CChangeStamp::~CChangeStamp()
{
    if (m_slot == kNoSlot)
        return;
    StampTable& table = Table();
    Move(table, m_slot);
    std::lock_guard<std::mutex> hold(table.lock);
    table.free.push_back(m_slot);
}

void CChangeStamp::Touch() const
{
    if (m_slot != kNoSlot)
        Move(Table(), m_slot);
}

uint64_t CChangeStamp::Read(uint32_t slot)
{
    StampTable& table = Table();
    if (slot == kNoSlot)
        return table.unkept.fetch_add(1, std::memory_order_relaxed);
    return StampOf(table, slot).load(std::memory_order_relaxed);
}

uint64_t CChangeStamp::Epoch()
{
    return Table().epoch.load(std::memory_order_acquire);
}

bool CChangeStamp::MovedSince(uint64_t since, uint64_t now, std::vector<uint32_t>& out)
{
    out.clear();
    if (now < since || now - since > kJournal)
        return false;
    StampTable& table = Table();
    out.reserve(size_t(now - since));
    for (uint64_t epoch = since + 1; epoch <= now; ++epoch) {
        const uint64_t entry = table.journal[epoch & (kJournal - 1)].load(std::memory_order_acquire);
        if ((entry >> 32) != (epoch & 0xFFFFFFFFu))
            return false;
        out.push_back(uint32_t(entry));
    }
    return true;
}
