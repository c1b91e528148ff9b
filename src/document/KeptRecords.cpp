#include "document/KeptRecords.h"

#include "items/landmass/LandmassItem.h"

#include <cstring>

namespace {

// The head ends with the count of items (4 bytes).
constexpr size_t kCountBytes = 4;

}  // namespace

void CKeptRecords::WriteItems(CMapArchive& archive, const std::vector<std::unique_ptr<CLandmassItem>>& items,
                              const CUpdateMgr::Changes& changes)
{
    constexpr int major = CMapArchive::kFormatMajor;
    constexpr int minor = CMapArchive::kFormatMinor;
    const std::string_view head = archive.WrittenContent();
    // The settings as they were: the kept records may be taken.
    const bool usable = m_copy && !changes.everything && head.size() == m_headEnd && head.size() >= kCountBytes &&
                        std::memcmp(head.data(), m_copy->data(), head.size() - kCountBytes) == 0;
    m_newHeadEnd = head.size();
    m_next.clear();
    m_next.reserve(items.size());
    for (const auto& owned : items) {
        const CLandmassItem* item = owned.get();
        const size_t begin = archive.WrittenContent().size();
        const auto found = usable ? m_items.find(item) : m_items.end();
        const ItemRecord* old = found != m_items.end() && found->second.id == item->GetId() ? &found->second : nullptr;
        auto [at, made] = m_next.try_emplace(item);
        ItemRecord& record = at->second;
        record.id = item->GetId();
        record.place.begin = begin;
        if (!made)
            record.place.repeated = true;
        if (old && !changes.Touches(item)) {
            archive.PutRecordBytes(std::string_view(*m_copy).substr(old->place.begin, old->place.length));
            record.place.length = old->place.length;
            // The children lie as they did within the record.
            record.children = std::move(found->second.children);
            continue;
        }
        // Written again: the own children the journal names (all of them
        // when it names the item itself) are written, the others taken.
        const auto throughChildren = changes.children.find(item);
        m_writing = &record;
        m_old = old && throughChildren != changes.children.end() ? old : nullptr;
        m_changedChildren = m_old ? &throughChildren->second : nullptr;
        record.children.clear();
        archive.SetChildHook(this);
        owned->Serialize(archive, major, minor, false);
        archive.SetChildHook(nullptr);
        record.place.length = archive.WrittenContent().size() - begin;
    }
    m_writing = nullptr;
    m_old = nullptr;
    m_changedChildren = nullptr;
}

bool CKeptRecords::TakeChild(CMapArchive& archive, int32_t id, bool /*held*/)
{
    m_childBegin = archive.WrittenContent().size();
    if (!m_old || m_changedChildren->contains(id))
        return false;
    const auto found = m_old->children.find(id);
    if (found == m_old->children.end() || found->second.repeated)
        return false;
    const Place& place = found->second;
    archive.PutRecordBytes(std::string_view(*m_copy).substr(m_old->place.begin + place.begin, place.length));
    NoteChild(id, m_childBegin, archive.WrittenContent().size());
    return true;
}

void CKeptRecords::ChildWritten(CMapArchive& archive, int32_t id)
{
    NoteChild(id, m_childBegin, archive.WrittenContent().size());
}

void CKeptRecords::NoteChild(int32_t id, size_t begin, size_t end)
{
    auto [at, made] = m_writing->children.try_emplace(id);
    at->second.begin = begin - m_writing->place.begin;
    at->second.length = end - begin;
    if (!made)
        at->second.repeated = true;
}

void CKeptRecords::Keep(std::shared_ptr<const std::string> copy)
{
    if (!copy) {
        Clear();
        return;
    }
    m_copy = std::move(copy);
    m_headEnd = m_newHeadEnd;
    m_items = std::move(m_next);
    m_next.clear();
    // A repeated item is never taken.
    std::erase_if(m_items, [](const auto& entry) { return entry.second.place.repeated; });
}

void CKeptRecords::Clear()
{
    m_copy.reset();
    m_items.clear();
    m_next.clear();
    m_headEnd = 0;
}
