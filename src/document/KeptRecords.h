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
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/string.h>

class CLandmassItem;

// The records of the items of a copy that are made from a state of the undo
// history (its snapshot's bytes, which nothing changes) when the copy's
// bytes are put together: the state is read into items of their own there,
// on whichever thread that is, and their records written in the binary form
// of a map file, which are those the map's items would have written. The
// places of the records are noted for the next copy. See KeptRecords.cpp.
struct CStateRecords;

// The bytes of one copy, as runs of those written for it and of the copy
// before it, or, for a copy with nothing before it to take records from,
// those written for it with the records made from a state between the
// bytes before them and those after (CStateRecords). Bytes puts them
// together once, on whichever thread asks first (another asking meanwhile
// waits for it), and lets the parts go: a copy handed to another thread is
// read there and nowhere else is written.
class CRecoveryCopy {
public:
    struct Run {
        bool fromBefore = false;  // else from the bytes written afresh
        size_t begin = 0;
        size_t length = 0;
    };
    CRecoveryCopy(std::string fresh, std::shared_ptr<const CRecoveryCopy> before, std::vector<Run> runs, size_t size);
    // The bytes written afresh, with the records made from a state going in
    // where the state says.
    CRecoveryCopy(std::string fresh, std::shared_ptr<CStateRecords> state);
    ~CRecoveryCopy();
    CRecoveryCopy(const CRecoveryCopy&) = delete;
    CRecoveryCopy& operator=(const CRecoveryCopy&) = delete;

    // The copy's bytes (the binary form of the map); empty when the records
    // could not be made from the state (Error says why).
    const std::string& Bytes() const;
    // Why the bytes could not be put together (empty when they were, or
    // before Bytes was asked for).
    const wxString& Error() const { return m_error; }
    // The size of the copy; for one whose records are made from a state,
    // that of the bytes written afresh.
    size_t Size() const { return m_size; }

private:
    mutable std::once_flag m_joined;
    mutable std::string m_bytes;
    mutable std::string m_fresh;
    mutable std::shared_ptr<const CRecoveryCopy> m_before;
    mutable std::vector<Run> m_runs;
    mutable std::shared_ptr<CStateRecords> m_state;
    mutable wxString m_error;
    size_t m_size = 0;
};

class CKeptRecords : private CChildRecordHook {
public:
    // Writes the items' records into archive (the binary form written into
    // memory, the map's settings and the count of items already in it):
    // each one the journal changes says is as it was in the kept copy is
    // only noted as a run of that copy, the others are written; notes where
    // each record lies in the copy for the next one.
    // With no records to take (nothing kept, or everything changed) and a
    // state of the history whose items are those given (what state gives,
    // asked only then; null for none), nothing is written: the copy's
    // records are made from the state when its bytes are put together, and
    // their places taken from there by the next copy. After a copy whose
    // records could not be made so, the next one writes them here.
    using StateSource = std::function<std::shared_ptr<const CUpdateMgr::CSharedState>()>;
    void WriteItems(CMapArchive& archive, const std::vector<std::unique_ptr<CLandmassItem>>& items,
                    const CUpdateMgr::Changes& changes, const StateSource& state = nullptr);
    // The copy of the bytes the archive handed over (the file header, the
    // settings, the records written and what follows them) with the runs
    // WriteItems noted; it is kept for the next copy. Null after a failed
    // write: nothing is kept.
    std::shared_ptr<const CRecoveryCopy> Keep(std::string written);
    void Clear();
    bool IsEmpty() const { return !m_copy; }

private:
    friend struct CStateRecords;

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

    // Takes the places of the records of the kept copy from its state once
    // they are made (nothing is kept when they could not be, and the next
    // copy does not take its records from a state).
    void SettleStateRecords();

    std::shared_ptr<const CRecoveryCopy> m_copy;
    // The kept copy's records made from a state, until their places are
    // taken; with it, while WriteItems runs, the one the copy being made
    // notes.
    std::shared_ptr<CStateRecords> m_state;
    std::shared_ptr<CStateRecords> m_nextState;
    // The records could not be made from the last state: the next copy
    // writes them from the items (a damaged state is not met again and
    // again).
    bool m_stateFailed = false;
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
