// The records of the binary form of a map as last written (the auto-save's
// copies), kept so that the next copy takes the bytes of every top-level
// item, and of every own child of one, that no step changed since, instead
// of writing it again: a copy of a large map after a few edits writes those
// few items. What may have changed is what the undo history's journal says
// (CUpdateMgr::Changes). The map's own settings are written every time;
// when they come out otherwise than in the copy before (the count of items
// apart), nothing is taken from that copy.
//
// A copy is made of parts (CRecoveryCopy): the bytes written afresh, and
// runs of the copy before it where records are taken. The thread that makes
// the copy only notes where those runs lie; the bytes are put together when
// they are first asked for, which the auto-save's worker does as it writes
// the file, so that a step on the program's thread costs what changed and a
// look at each item, not the size of the map.
#pragma once

#include "document/UpdateMgr.h"
#include "records/MapArchive.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class CLandmassItem;

// The bytes of one copy, as runs of those written for it and of the copy
// before it. Bytes puts them together once, on whichever thread asks first
// (another asking meanwhile waits for it), and lets the parts go: a copy
// handed to another thread is read there and nowhere else is written.
class CRecoveryCopy {
public:
    struct Run {
        bool fromBefore = false;  // else from the bytes written afresh
        size_t begin = 0;
        size_t length = 0;
    };
    CRecoveryCopy(std::string fresh, std::shared_ptr<const CRecoveryCopy> before, std::vector<Run> runs, size_t size);
    CRecoveryCopy(const CRecoveryCopy&) = delete;
    CRecoveryCopy& operator=(const CRecoveryCopy&) = delete;

    // The copy's bytes (the binary form of the map).
    const std::string& Bytes() const;
    size_t Size() const { return m_size; }

private:
    mutable std::once_flag m_joined;
    mutable std::string m_bytes;
    mutable std::string m_fresh;
    mutable std::shared_ptr<const CRecoveryCopy> m_before;
    mutable std::vector<Run> m_runs;
    size_t m_size = 0;
};

class CKeptRecords : private CChildRecordHook {
public:
    // Writes the items' records into archive (the binary form written into
    // memory, the map's settings and the count of items already in it):
    // each one the journal changes says is as it was in the kept copy is
    // only noted as a run of that copy, the others are written; notes where
    // each record lies in the copy for the next one.
    void WriteItems(CMapArchive& archive, const std::vector<std::unique_ptr<CLandmassItem>>& items,
                    const CUpdateMgr::Changes& changes);
    // The copy of the bytes the archive handed over (the file header, the
    // settings, the records written and what follows them) with the runs
    // WriteItems noted; it is kept for the next copy. Null after a failed
    // write: nothing is kept.
    std::shared_ptr<const CRecoveryCopy> Keep(std::string written);
    void Clear();
    bool IsEmpty() const { return !m_copy; }

private:
    // Where a record lies in its copy: its offset (a child's from its item's
    // record) and length; a child id met twice in one item is never taken.
    struct Place {
        size_t begin = 0;
        size_t length = 0;
    };
    struct ChildPlace {
        int32_t id = 0;
        Place place;
        bool repeated = false;
    };
    struct ItemRecord {
        const CLandmassItem* item = nullptr;
        int32_t id = 0;
        Place place;
        // In the order written.
        std::vector<ChildPlace> children;
    };

    bool TakeChild(CMapArchive& archive, int32_t id, bool held) override;
    void ChildWritten(CMapArchive& archive, int32_t id) override;
    void NoteChild(int32_t id, size_t begin, size_t end);
    // Where the copy being made stands: the bytes written and those taken.
    size_t Offset(const CMapArchive& archive) const { return archive.WrittenContent().size() + m_taken; }
    // The record of the kept copy for the item at place i of the list
    // (null: none to take).
    ItemRecord* OldRecordOf(const CLandmassItem* item, size_t i);
    // A run of the kept copy goes in at the archive's end.
    void Take(const CMapArchive& archive, size_t begin, size_t length);
    // Marks the children of a record written whose ids are met twice.
    static void MarkRepeated(std::vector<ChildPlace>& children);

    std::shared_ptr<const CRecoveryCopy> m_copy;
    // The kept copy's bytes before the items' records (the count of items
    // last), and the records in the order of the list they were written in.
    std::string m_head;
    std::vector<ItemRecord> m_items;
    // While WriteItems runs: the records being noted (kept by Keep), the
    // runs and how many bytes they took, the item written, its old record
    // (null: none to take children from), the place of its next child
    // there, where its children lie by id (made when a child is not where
    // the last one was followed), and the children that may have changed
    // (null: none of them).
    std::vector<ItemRecord> m_next;
    std::vector<CRecoveryCopy::Run> m_runs;
    size_t m_fresh = 0;
    size_t m_taken = 0;
    std::unordered_map<const CLandmassItem*, size_t> m_oldByItem;
    bool m_oldByItemMade = false;
    ItemRecord* m_writing = nullptr;
    const ItemRecord* m_old = nullptr;
    size_t m_oldChild = 0;
    std::unordered_map<int32_t, size_t> m_oldChildren;
    bool m_oldChildrenMade = false;
    const std::unordered_set<int32_t>* m_changedChildren = nullptr;
    size_t m_childBegin = 0;
    std::string m_newHead;
    bool m_usable = false;
};
