// The records of the binary form of a map as last written (the auto-save's
// copies), kept so that the next copy takes the bytes of every top-level
// item, and of every own child of one, that no step changed since, instead
// of writing it again: a copy of a large map after a few edits writes those
// few items. What may have changed is what the undo history's journal says
// (CUpdateMgr::Changes). The map's own settings are written every time;
// when they come out otherwise than in the copy before (the count of items
// apart), nothing is taken from that copy.
#pragma once

#include "document/UpdateMgr.h"
#include "records/MapArchive.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CLandmassItem;

class CKeptRecords : private CChildRecordHook {
public:
    // Writes the items' records into archive (the binary form written into
    // memory, the map's settings and the count of items already in it),
    // each taken from the kept copy when the journal changes says it is as
    // it was there; notes where each record lies for the next copy.
    void WriteItems(CMapArchive& archive, const std::vector<std::unique_ptr<CLandmassItem>>& items,
                    const CUpdateMgr::Changes& changes);
    // The bytes the archive handed over: the records noted by the last
    // WriteItems lie in them. Null (or after a failed write) keeps nothing.
    void Keep(std::shared_ptr<const std::string> copy);
    void Clear();
    bool IsEmpty() const { return !m_copy; }

private:
    // Where a record lies: its offset (a child's from its item's record)
    // and length; a child id met twice in one item is never taken.
    struct Place {
        size_t begin = 0;
        size_t length = 0;
        bool repeated = false;
    };
    struct ItemRecord {
        int32_t id = 0;
        Place place;
        std::unordered_map<int32_t, Place> children;
    };

    bool TakeChild(CMapArchive& archive, int32_t id, bool held) override;
    void ChildWritten(CMapArchive& archive, int32_t id) override;
    void NoteChild(int32_t id, size_t begin, size_t end);

    std::shared_ptr<const std::string> m_copy;
    // Where the items' records begin in the kept copy.
    size_t m_headEnd = 0;
    std::unordered_map<const CLandmassItem*, ItemRecord> m_items;
    // While WriteItems runs: the records being noted (kept by Keep), the
    // item written, its old record (null: none to take children from) and
    // the children that may have changed (null: none of them).
    std::unordered_map<const CLandmassItem*, ItemRecord> m_next;
    ItemRecord* m_writing = nullptr;
    const ItemRecord* m_old = nullptr;
    const std::unordered_set<int32_t>* m_changedChildren = nullptr;
    size_t m_childBegin = 0;
    size_t m_newHeadEnd = 0;
};
