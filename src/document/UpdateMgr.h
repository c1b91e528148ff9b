// The undo history: every undoable edit is recorded as a snapshot of the
// document variables in a ring of a fixed depth, each with the record of the
// step that produced it. Undo and redo read an older or newer snapshot back
// into the same document variables, which reuse the item objects whose ids
// are still present.
//
// The ring holds at most depth states (depth - 1 undo steps). Snapshots are
// the binary form of CDocVars::Serialize with the snapshot flag, without a
// header. Their bytes are cut into chunks where the content says (a rolling
// hash over the last 64 bytes picks the ends, 1 to 8 KiB apart), and the
// chunks live once in a store shared by all slots: a slot is its list of
// chunks, kept in blocks that the slots share, and each block is one user
// of the chunks it holds, so a slot that shares a run of blocks with
// another costs one count per block. Two snapshots that differ in one item share every chunk but the one
// or two around that item, and every block of the list but the one or two
// that hold those, so a step costs about what it changed. Past a memory limit the oldest states go.
//
// Undo and redo read only what differs between the state the map is in and
// the one it goes to: the records of the top-level items (and the map's own
// settings) are compared, unchanged items stay as they are, changed ones are
// read in place, and the changed records are read apart first so that one
// that cannot be read leaves the map untouched. Two records that lie at the
// same places of the same chunks are the same without a look at their bytes,
// so a step costs about what it changed: one that moved one item among
// 10,000 compares a few records byte for byte and reads one. Between two
// states next to each other in the ring with one layout only the records
// the later one's step wrote are compared (each snapshot keeps their
// places): what a step costs follows them, not the map. Within a
// changed record the same goes for the item's children: those whose records
// hold the same bytes in both states (paired through the blocks of places
// the two states share, then by id) are passed over in runs and stay the
// objects they are, and only the children read again or made are looked at
// for their cells and holders, so a step that moved one child among 10,000
// reads that child.
//
// Recording a step writes afresh only what may have changed since the state
// the map is in was recorded or read: the map's own settings, the top-level
// items that are new objects, those the step names (the ids of the pending
// record) and those that hold, or held before the step, a child it names;
// within those, the own children (a room) that hold or held it.
// The record of every other item is taken from the current snapshot as it
// is. A step that names no item, or one that no item holds or held, writes
// every item. With the record check on (the test programs switch it on)
// every record so taken is also written afresh and compared, and a
// difference is reported with the ids of the items, whose new records are
// kept.
//
// A snapshot that cannot be written (a number that is not finite) is never
// recorded: the ring stays as it was and the variables are read back from
// the current state. Before a snapshot is read its chunks are checked
// against the hashes taken when it was written (those it shares with the
// state the map is in hold what the items hold already), so a damaged one is
// refused before it touches the variables; a read that fails all the same
// reads the current state back. Either way the position stays.
#pragma once

#include "records/UndoCodes.h"
#include "render/gdiplus/GdiPlus.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CAtlavantDoc;
class CDocVars;
class CItem;
class CLandmassItem;
class CPictureLibrary;
struct CRecordLayout;

// The menu label of a subject ("Landmass", "Travel Route"; empty for no
// subject; "**" for a code outside the table) and of an action ("Move ",
// each with its trailing space; empty for no action; "## " outside the
// table). Untranslated.
wxString GetUndoSubjectLabel(int subject);
wxString GetUndoActionLabel(int action);
// The step of an action on a subject, translated ("Move Landmass"): each
// action's text places its subject where the language puts it.
wxString GetUndoStepText(int action, int subject);
// The subject of a step that changed items of a type (UNDO_SUBJECT_NONE for
// the types without one).
int GetItemTypeUndoSubject(int itemType);

// One step: what it changed and did, what the step after it changed and did
// (none while it is the newest), the ids of its items and the area it
// touched.
struct CUndoRecord {
    int32_t Subject = UNDO_SUBJECT_NONE;
    int32_t Action = UNDO_ACTION_NONE;
    int32_t NextSubject = UNDO_SUBJECT_NONE;
    int32_t NextAction = UNDO_ACTION_NONE;
    std::vector<int32_t> ItemIds;
    Gdiplus::RectF Bounds{0, 0, 0, 0};

    bool operator==(const CUndoRecord& other) const;
};

// Which damage DamageSnapshot does to a slot's snapshot.
enum class SnapshotDamage {
    // The second half of the bytes is lost.
    CutShort,
    // A byte in the middle has changed.
    Corrupt,
    // The second half is lost and the slot's checks were taken again over
    // what is left: only reading the snapshot finds the damage.
    CutShortUnchecked,
};

class CUpdateMgr {
public:
    static constexpr unsigned kDefaultDepth = 50;
    static constexpr size_t kDefaultMemoryLimit = size_t(256) << 20;

    // Depth 50, all indices 0. The owner is the document whose Undo and Redo
    // commands follow this history; its flags are kept up to date. The
    // picture libraries are the main frame's (none without one).
    explicit CUpdateMgr(CAtlavantDoc* owner = nullptr);
    virtual ~CUpdateMgr();
    CUpdateMgr(const CUpdateMgr&) = delete;
    CUpdateMgr& operator=(const CUpdateMgr&) = delete;

    // Starts the history again with the given depth (at least 1): the state
    // of vars is the only one, described by an empty record, which vars
    // takes as its pending record. False when the snapshot could not be
    // written: the ring then holds no state to go back to.
    [[nodiscard]] bool Reset(CDocVars& vars, unsigned depth);
    // Records vars as a new step after the current one (its pending record
    // describes it); the steps that could be redone are dropped, and the
    // oldest state when the ring is full or the memory limit is passed.
    // False when the snapshot could not be written: nothing is recorded, and
    // vars are read back from the current state with its record.
    [[nodiscard]] bool Push(CDocVars& vars);
    // Captures vars again into the newest slot, with the pending record's
    // subject, action, bounds and ids; the indices stay. On failure as Push.
    [[nodiscard]] bool ReplaceNewest(CDocVars& vars);
    // Moves one step back (forward) and reads that state into vars, which
    // then takes its record. At the oldest (newest) state nothing moves and
    // the current state is read again. False when the snapshot is damaged or
    // could not be read back whole: the position stays and vars hold the
    // current state.
    [[nodiscard]] bool Undo(CDocVars& vars);
    [[nodiscard]] bool Redo(CDocVars& vars);
    // The top-level items of vars with the ids in named, found from the
    // places of the current state's records and the holders of its
    // children, without a look at each item; nullopt when the history
    // cannot tell (vars hold other top-level objects than those the current
    // state was written or read from), and the caller looks at every item.
    std::optional<std::vector<CLandmassItem*>> FindTopLevelItems(const CDocVars& vars,
                                                                 const std::unordered_set<int32_t>& named) const;
    // The child of vars with the id where the history's notes of the
    // current state find it (null when they find none there): what a step
    // naming the id starts from. Tests hold it to a walk of the map.
    CItem* FindNotedChild(const CDocVars& vars, int32_t id) const;
    // Notes the top-level item that the new children of the next step were
    // put into: recording that step looks for them there first. The item
    // is only compared with the map's; the next step, undo or redo forgets
    // it.
    void NoteNewChildrenIn(const CLandmassItem* item) { m_newChildrenIn.push_back(item); }
    // Gives the owner its can-undo and can-redo flags; false without one.
    bool UpdateCommandState();

    // A number for the state the items were last given by the history
    // (recorded, amended, read back by a step): a new one for each state
    // recorded or amended, the same again when a step comes back to a
    // state; 0 when the items hold no state of the history. A picture of
    // the map kept by this number shows that state.
    uint64_t GetShownState() const { return m_shownState; }
    bool CanUndo() const { return m_current != m_oldest; }
    bool CanRedo() const { return m_current != m_newest; }
    // The record of the state a redo goes to: the step it takes again (an
    // empty one when none can be redone).
    CUndoRecord GetRedoRecord() const { return CanRedo() ? GetRecord(Next(m_current)) : CUndoRecord(); }
    unsigned GetDepth() const { return m_depth; }
    int GetCurrent() const { return m_current; }
    int GetNewest() const { return m_newest; }
    int GetOldest() const { return m_oldest; }
    // The record of a slot (an empty one outside the ring).
    CUndoRecord GetRecord(int slot) const;
    // Bytes the snapshots hold: each chunk once with its bookkeeping, the
    // slots' lists of chunks, and the places of their records (each block of
    // them once, however many slots share it).
    size_t GetSnapshotMemory() const;
    // Bytes of the snapshot in a slot (0 for a slot without one).
    size_t GetSnapshotSize(int slot) const;
    // The number of different chunks held.
    size_t GetChunkCount() const;
    // The sizes of the chunks of a slot's snapshot, in order (where its
    // bytes were cut).
    std::vector<size_t> GetChunkSizes(int slot) const;
    // How many blocks a slot's list of chunks is kept in, and how many of
    // them another slot's list does not share.
    size_t GetChunkBlockCount(int slot) const;
    size_t GetChunkBlocksApart(int slot, int other) const;
    // Whether the last Undo or Redo made or destroyed top-level items (or
    // read every item): the cache cells of the items then need settling.
    bool HasLastStepChangedTheItemSet() const { return m_itemSetChanged; }
    // How many top-level item records the last Undo or Redo read.
    size_t GetLastStepReadCount() const { return m_lastStepReads; }
    // How many records of children of those items it read (the others were
    // the same in both states and stayed as they were).
    size_t GetLastStepChildReadCount() const { return m_lastStepChildReads; }
    // The top-level items the last Undo or Redo read again or made, when
    // that was all it changed (the map's own settings came out the same and
    // every other item was kept as it was); null after a step that read the
    // settings or every item, and after one that failed.
    const std::vector<CLandmassItem*>* GetLastStepItems() const
    {
        return m_lastStepOnlyItems ? &m_lastStepItems : nullptr;
    }
    // The top-level items the last Undo or Redo read again in place or
    // made, whatever else it read (empty after one that read every item).
    const std::vector<CLandmassItem*>& GetLastStepReadItems() const { return m_lastStepItems; }
    // The places among the map's items of those, in the same order, when
    // the step left every item at its place (null otherwise): each
    // landmass the step read or made is at one of them.
    const std::vector<size_t>* GetLastStepReadPlaces() const
    {
        return m_lastStepPlacesKnown ? &m_lastStepPlaces : nullptr;
    }
    // What of each of those items, in the same order, the step read again:
    // every child (all), or only the children listed, each with what it
    // holds; the other children stayed the objects they were.
    struct ReadChildren {
        bool all = true;
        std::vector<CItem*> children;
    };
    const std::vector<ReadChildren>& GetLastStepReadChildren() const { return m_lastStepReadChildren; }
    // The snapshot of a slot as one run of bytes (empty without one).
    std::string GetSnapshotBytes(int slot) const;
    // A state's snapshot shared with another thread (see CSharedState).
    class CSharedState;
    // The current state's snapshot, shared as it is (its chunks are not
    // copied), when vars hold the top-level item objects it was written or
    // read from (null otherwise): another thread may put its bytes together
    // and read the state from them (ReadState) while the map goes on
    // changing.
    std::shared_ptr<const CSharedState> ShareCurrentState(const CDocVars& vars);
    // Reads a snapshot's bytes into vars holding no items, as a snapshot is
    // read, on any thread: the items are vars' own, without picture
    // libraries or cache cells. False when the bytes cannot be read whole.
    [[nodiscard]] static bool ReadState(const std::string& bytes, CDocVars& vars, wxString* error = nullptr);
    // Where the records of a slot's snapshot lie (null without a snapshot,
    // or for one without a layout).
    const CRecordLayout* GetRecordLayout(int slot) const;
    // The most memory the snapshots may hold before the oldest states go
    // (the current one always stays). A lower limit applies at the next
    // step.
    void SetMemoryLimit(size_t bytes) { m_memoryLimit = bytes; }
    size_t GetMemoryLimit() const { return m_memoryLimit; }
    // Why the last step, undo or redo failed (empty after one that worked).
    const wxString& GetLastError() const { return m_lastError; }
    // The id that two items of the map held when the last step (Push,
    // ReplaceNewest) was refused for it; 0 otherwise. The history tells
    // items apart by their ids: a step that leaves two items of one id
    // (found among those it wrote, or by the record check among all) is
    // never recorded, since undoing it could put the one in place of the
    // other.
    int32_t GetLastSharedId() const { return m_sharedId; }
    // Tests: with every on, each undo and redo compares every record of the
    // two states, as the reference for the steps that look only at the
    // records their step wrote.
    static void SetCompareEveryRecord(bool every);
    // Tests: damages the snapshot of a slot in place of memory gone bad. The
    // chunks the slot shares with others stay as they are.
    void DamageSnapshot(int slot, SnapshotDamage damage);

    // Switches the record check on (a report to call with what differs) or
    // off (an empty one). For the test programs: it costs a whole write per
    // step. With it on, a step is also refused when any two items of the
    // map hold one id, and reported.
    static void SetRecordCheck(std::function<void(const wxString&)> report);
    // How many top-level item records the last step (Reset, Push,
    // ReplaceNewest) wrote afresh; the others were taken as they were.
    size_t GetLastCaptureWrites() const { return m_lastCaptureWrites; }
    // How many records of children of those items it wrote (the others were
    // taken from the state before).
    size_t GetLastCaptureChildWrites() const { return m_lastCaptureChildWrites; }

    // What the steps (records, undos, redos, resets) may have changed in
    // the items since the journal was last cleared: every item, or the
    // top-level items changed throughout and those changed only through
    // some of their own children (their ids). An item written or read by a
    // step is in it; one whose record a step took as it was is not. It
    // starts out holding everything, and so does a step that read or wrote
    // every item. For whoever keeps what it made of the items' records (the
    // auto-save's copies).
    struct Changes {
        bool everything = true;
        std::unordered_set<const CLandmassItem*> items;
        std::unordered_map<const CLandmassItem*, std::unordered_set<int32_t>> children;
        // Whether item may have changed, and whether only through its own
        // children (then those listed).
        bool Touches(const CLandmassItem* item) const { return everything || items.contains(item) || children.contains(item); }
    };
    const Changes& GetChanges() const { return m_changes; }
    void ClearChanges() { m_changes = Changes{false, {}, {}}; }

    void SetOwner(CAtlavantDoc* owner) { m_owner = owner; }
    void SetPictureLibraries(CPictureLibrary* featureLibrary, CPictureLibrary* textureLibrary);

private:
    class CChunkStore;
    class CChunkWriter;
    class CChunkReader;
    struct Chunk;
    // The snapshot of one state: its chunks in order, its size and a digest
    // of the chunks' hashes and sizes.
    //
    // Where each top-level item's record starts is kept too (the part before
    // the first record is the map's own settings), with the id each record
    // holds, and within each record where the records of the item's own
    // children start and end, in the order written, with their ids: a step
    // that changed a few children of an item that holds many writes and
    // reads back only theirs. Snapshots with the same layout (items moved,
    // restyled, not added or taken away) share one; the others share the
    // blocks of it that did not change (see RecordLayout.h). A snapshot past
    // 4 GiB has none.
    //
    // While a snapshot is written its chunks are a plain list; once held
    // they are kept in blocks, and a snapshot written against another takes
    // the blocks of it that hold the same chunks.
    struct ChunkBlock;
    using ChunkBlocks = std::vector<std::shared_ptr<const ChunkBlock>>;
    // A chunk's hash and size, kept beside the pointer to it.
    struct ChunkFacts {
        uint64_t hash = 0;
        size_t size = 0;
    };
    struct Snapshot {
        // The plain list while written: each chunk with its facts, and
        // whether the list is one of its users. A chunk taken from the state
        // written against is not: that state's blocks hold it until the
        // list is kept in blocks.
        std::vector<Chunk*> chunks;
        std::vector<ChunkFacts> facts;
        std::vector<bool> owned;
        void Append(Chunk* chunk, ChunkFacts fact, bool own)
        {
            chunks.push_back(chunk);
            facts.push_back(fact);
            owned.push_back(own);
        }
        ChunkBlocks blocks;
        size_t size = 0;
        uint64_t digest = 0;
        bool held = false;
        std::shared_ptr<const CRecordLayout> records;
        // What its lists of blocks and its layout hold, counted as though
        // no other slot shared them (ListMemory), once it is held.
        size_t listMemory = 0;
        // The places of the records written afresh when it was taken
        // against the state before it in the ring, in order: with the same
        // layout as that state, every other record holds the bytes of the
        // record at its place there, so a step between the two looks at
        // these alone. None when not known (written whole, against another
        // state, or most records written).
        std::optional<std::vector<uint32_t>> written;
    };
    // For each child (at any depth) of a top-level item, that item, and the
    // id of the item's own child whose record holds the child's (the child's
    // own id for one of the item's own children): a child that leaves a
    // room changes the room's record as well as its own.
    //
    // With them, where the child lay: its object, its direct parent (item
    // for one of item's own children) with the parent's id, its type (the
    // list of the parent that holds it) and its place in that list. These
    // are only compared: a step finds a child it names where its holder
    // noted it by looking down from the live top-level item, list by list,
    // so that a child moved in place costs its depth, not the map.
    struct Holder {
        const CLandmassItem* item = nullptr;
        int32_t within = 0;
        CItem* object = nullptr;
        const CItem* parent = nullptr;
        int32_t parentId = 0;
        int32_t type = 0;
        uint32_t place = 0;
    };
    using HolderMap = std::unordered_map<int32_t, Holder>;
    class CSnapshotBytes;
    class CRunFinder;
    class CChildWriter;
    class CChildReader;
    class CRunReader;
    enum class Partial { Done, Whole, Failed };

    void Allocate(unsigned depth);
    int Next(int slot) const;
    int Previous(int slot) const;
    // like: the snapshot of the state the map was last in (the current
    // one), whose unchanged records and chunks the new one shares, and
    // whose list of record offsets it may share.
    [[nodiscard]] bool Capture(CDocVars& vars, Snapshot& into, const Snapshot* like);
    // Whether like's records and chunks can be written against.
    static bool IsWrittenLike(const Snapshot* like);
    // Whether the children's runs of a layout fit its records.
    static bool HasSoundChildRuns(const CRecordLayout& layout);
    // Writes every byte through the chunk writer.
    [[nodiscard]] bool CaptureWhole(CDocVars& vars, Snapshot& captured, CRecordLayout& records);
    // Writes against like: only the chunks around records that differ from
    // like's are cut, hashed and stored; the result is the whole writer's.
    // With reuse (like is the state the map is in, whose item objects are
    // known) the records of the items the step cannot have changed are taken
    // from like without writing them. With reuse the holders of the
    // children are brought up to date for the new state.
    [[nodiscard]] bool CaptureAgainst(CDocVars& vars, Snapshot& captured, CRecordLayout& records, const Snapshot& like,
                                      bool reuse);
    // The holders of every child of vars; shared (when given) takes the
    // first id two children hold (0 when none does).
    static HolderMap FindHolders(CDocVars& vars, int32_t* shared = nullptr);
    // The holders of the children with the ids, those met (the walk ends
    // when every one is). The items of first (those of vars among them) are
    // looked through first, then those whose bounds meet near (when it is
    // not empty): a new child lies in the area its step touched.
    static HolderMap FindHoldersOf(CDocVars& vars, const std::unordered_set<int32_t>& ids,
                                   const std::vector<const CLandmassItem*>& first, const Gdiplus::RectF& near);
    // Notes item as the holder of each of its children, at any depth.
    // Each of these returns the first id that holders noted for another
    // object before (0 when none).
    static int32_t NoteChildrenOf(CLandmassItem& item, HolderMap& holders);
    // Notes item as the holder of its own child and of all it holds.
    static int32_t NoteChildAndBelow(CLandmassItem& item, CItem& child, HolderMap& holders);
    // Notes, with holder's item and within, every child below parent.
    static int32_t NoteBelow(const Holder& holder, CItem& parent, HolderMap& holders);
    // The first id of fresh (the children of the new state a step wrote)
    // whose child the notes of the state before still find in vars as
    // another object: two children that hold one id (0 when none). What it
    // costs follows fresh, not the map.
    int32_t FindHeldElsewhere(CDocVars& vars, const HolderMap& fresh) const;
    // The first id that two items of vars hold, top-level items and
    // children at any depth (0 when none): a walk of the whole map, for the
    // record check.
    static int32_t FindSharedId(CDocVars& vars);
    // The child with the id where the holders note it, found from top (the
    // live object of the top-level item noted as its holder) down through
    // the parents noted for it: null when a list on the way no longer holds
    // the object noted, or the object found has another id.
    CItem* FindWhereNoted(int32_t id, CLandmassItem& top, int depth = 0) const;
    // Notes the item objects vars hold, and which of them holds each child,
    // as those of the current state's records (after they were written or
    // read).
    void NoteLiveItems(CDocVars& vars, HolderMap holders);
    void NoteLiveItems(CDocVars& vars) { NoteLiveItems(vars, FindHolders(vars)); }
    // Notes only the item objects (the holders were brought up to date).
    void NoteLiveObjects(const CDocVars& vars);
    // Whether the top-level item objects of vars are those of the current
    // state's records, in their order.
    bool HoldsLiveObjects(const CDocVars& vars) const;
    // Reads a slot into vars; false when the read failed (vars partly
    // read). With live, the slot whose state vars hold: only what differs
    // from it is read (RestoreChanges); with -1 everything is.
    [[nodiscard]] bool Restore(CDocVars& vars, int slot, int live);
    // Reads into vars only the settings and the top-level items whose
    // records differ between slot and live (vars holding live's state):
    // unchanged items are kept as they are, changed ones read in place,
    // new ones made, those gone destroyed. Every changed record is first
    // read apart, so a damaged one leaves vars untouched (Failed). Whole
    // when vars do not match live's layout, ids repeat or a slot has no
    // offsets: the caller reads everything.
    Partial RestoreChanges(CDocVars& vars, int slot, int live, bool liveObjects);
    // The places of the only records that may differ between two states
    // next to each other in the ring with one layout (the later one's
    // written ones); null when they are not known.
    const std::vector<uint32_t>* FindRecordsApart(int slot, int live) const;
    // Moves to target (Undo, Redo).
    [[nodiscard]] bool StepTo(CDocVars& vars, int target);
    // After a failure: reads the current state back into vars with its
    // record.
    void TakeBackToCurrent(CDocVars& vars);
    // Whether the slot's chunks still hold what was written. The chunks it
    // shares with besides (the state the map is in, whose items hold those
    // bytes already) are taken as they are.
    bool IsIntact(const Snapshot& snapshot, const Snapshot* besides = nullptr) const;
    void Release(Snapshot& snapshot);
    // The chunks of a snapshot in order.
    static std::vector<Chunk*> ChunksOf(const Snapshot& snapshot);
    // Puts the chunks a snapshot was written with into blocks, taking the
    // blocks of like (if any) that hold the same run of chunks.
    void KeepInBlocks(Snapshot& snapshot, const Snapshot* like);
    void DamageChunks(Snapshot& snapshot, SnapshotDamage damage);
    // Drops the oldest states while the memory passes the limit.
    void KeepWithinLimit();
    // The bytes of a snapshot's list of blocks, of its blocks of chunks and
    // of its layout, of those not in counted yet (which takes them).
    static size_t ListMemory(const Snapshot& snapshot, std::unordered_set<const void*>& counted);

    // The blocks of shared states their holders let go, for this thread to
    // release (see CSharedState).
    struct CLentBlocks;
    // Releases the blocks given back since the last call.
    void TakeBackLentBlocks();

    std::unique_ptr<CChunkStore> m_store;
    std::shared_ptr<CLentBlocks> m_lent;
    std::vector<Snapshot> m_snapshots;
    std::vector<CUndoRecord> m_records;
    // By slot, the number of its state (see GetShownState), and the
    // state's the items hold.
    std::vector<uint64_t> m_stateNumbers;
    uint64_t m_shownState = 0;
    // Gives the slot's state a number no state had before, and the items
    // that state.
    void NumberState(int slot);
    // Tells the map root's picture that what was painted since the state
    // numbered from is the step to the state numbered to (0, 0: to no
    // step it could undo).
    static void NoteEditRecorded(CDocVars& vars, uint64_t from, uint64_t to);
    unsigned m_depth = kDefaultDepth;
    size_t m_memoryLimit = kDefaultMemoryLimit;
    CPictureLibrary* m_featureLibrary = nullptr;
    CPictureLibrary* m_textureLibrary = nullptr;
    int m_current = 0;
    int m_newest = 0;
    int m_oldest = 0;
    CAtlavantDoc* m_owner = nullptr;
    wxString m_lastError;
    bool m_itemSetChanged = true;
    size_t m_lastStepReads = 0;
    size_t m_lastStepChildReads = 0;
    std::vector<CLandmassItem*> m_lastStepItems;
    std::vector<size_t> m_lastStepPlaces;
    bool m_lastStepPlacesKnown = false;
    std::vector<ReadChildren> m_lastStepReadChildren;
    bool m_lastStepOnlyItems = false;
    // The item object of each record of the current state, while known: an
    // item that is still that object and that no step named since holds
    // what its record holds. With them, for every child of the items, the
    // item that holds it; entries of children since taken away may stay
    // (they are only compared, never followed without a look at the items).
    std::vector<const CLandmassItem*> m_liveItems;
    HolderMap m_liveHolders;
    bool m_liveKnown = false;
    std::vector<const CLandmassItem*> m_newChildrenIn;
    size_t m_lastCaptureWrites = 0;
    size_t m_lastCaptureChildWrites = 0;
    int32_t m_sharedId = 0;
    Changes m_changes;
    // Journal entries: item changed throughout, or through its children.
    void NoteChanged(const CLandmassItem* item);
    void NoteChildrenChanged(const CLandmassItem* item, const std::unordered_set<int32_t>& ids);
    void NoteEverythingChanged() { m_changes = Changes{}; }
};

// The chunks of a state of the history, held for a thread that reads them
// while the history goes on (the auto-save's worker): a chunk's bytes never
// change while a block holds it. The chunk store is the history's thread's
// alone, so the blocks are not let go where the last holder lets this go:
// they go back to the history, which releases them on its own thread at the
// next step it records or state it shares. When the history is gone by then,
// what is left of its store is released under the lock that the blocks still
// lent share.
class CUpdateMgr::CSharedState {
public:
    CSharedState(ChunkBlocks blocks, size_t size, std::shared_ptr<CLentBlocks> lent);
    ~CSharedState();
    CSharedState(const CSharedState&) = delete;
    CSharedState& operator=(const CSharedState&) = delete;

    size_t Size() const { return m_size; }
    // The snapshot's bytes as one run, put together on the calling thread.
    std::string Join() const;

private:
    ChunkBlocks m_blocks;
    size_t m_size = 0;
    std::shared_ptr<CLentBlocks> m_lent;
};
