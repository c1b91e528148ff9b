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
    table.epoch.fetch_add(1, std::memory_order_release);
}

uint32_t TakeSlot()
{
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
