#include "document/KeptRecords.h"

#include "document/DocVars.h"
#include "items/landmass/LandmassItem.h"
#include "render/ChangeStamp.h"

#include <wx/intl.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The head ends with the count of items (4 bytes).
constexpr size_t kCountBytes = 4;

// The place in list of the first entry of the key (keyOf gives an entry's),
// looked up in index, which is made from the list when first asked; null
// for none.
template <class Key, class Entry, class KeyOf>
const size_t* FindPlace(std::unordered_map<Key, size_t>& index, bool& made, const std::vector<Entry>& list,
                        KeyOf&& keyOf, const Key& key)
{
    if (!made) {
        index.reserve(list.size());
        for (size_t k = 0; k < list.size(); ++k)
            index.try_emplace(keyOf(list[k]), k);
        made = true;
    }
    const auto found = index.find(key);
    return found != index.end() ? &found->second : nullptr;
}

}  // namespace

// ---- records made from a state -----------------------------------------------------------------

// What the copy that takes no records needs of the state its records are
// made from, shared by the copy (which makes them) and the kept records
// (which take their places afterwards, once the copy's bytes are put
// together): nothing in it is the map's.
struct CStateRecords {
    // The snapshot, and where the records go in the copy (the end of the
    // bytes written before them).
    std::shared_ptr<const CUpdateMgr::CSharedState> state;
    size_t at = 0;
    // The count of items the head before the records gives.
    size_t count = 0;
    // Made with the bytes: the records' places (their items are those read
    // from the state, gone by then: only their ids and places count).
    std::vector<CKeptRecords::ItemRecord> records;
    bool made = false;

    // The copy's bytes into bytes: those of fresh up to at, the records
    // written from the state, the rest of fresh. False, with the reason in
    // error, when the state could not be read or its records written.
    bool Write(const std::string& fresh, std::string& bytes, wxString& error);
};

bool CStateRecords::Write(const std::string& fresh, std::string& bytes, wxString& error)
{
    // The items read here are the copy's alone: their boxes, angles and
    // paths take no stamps, so that the table's journal still tells the
    // map's kept measures what moved meanwhile.
    const CChangeStamp::Unkept unkept;
    CDocVars vars;
    wxString why;
    // The snapshot's bytes are put together here, on the thread that makes
    // the copy, and its chunks let go.
    std::string room = state->Join();
    state.reset();
    const bool read = CUpdateMgr::ReadState(room, vars, &why);
    const size_t size = room.size();
    room.clear();
    room.reserve(size + fresh.size());
    // The records follow the bytes before them as they do in the copy, so
    // that the places noted are the copy's.
    CMapArchive archive{CMapArchive::BinaryContent{std::move(room)}};
    const size_t header = archive.WrittenContent().size();
    if (read && header <= at && at <= fresh.size()) {
        archive.PutRecordBytes(std::string_view(fresh).substr(header, at - header));
        CKeptRecords noted;
        noted.WriteItems(archive, vars.GetItems(), CUpdateMgr::Changes{});
        // A state of other items than the map's (one taken before the last
        // edit was recorded) would give a copy whose head counts items it
        // does not hold.
        if (noted.m_next.size() != count)
            why = wxString::Format(_("it holds %zu items, the map %zu"), noted.m_next.size(), count);
        else if (archive.TakeContent(bytes)) {
            bytes.append(fresh, at);
            records = std::move(noted.m_next);
            made = true;
            return true;
        } else {
            why = archive.GetError();
        }
    }
    error = wxString::Format(_("The map's last recorded state could not be written: %s"), why);
    return false;
}

// ---- a copy's bytes ----------------------------------------------------------------------------

CRecoveryCopy::CRecoveryCopy(std::string fresh, std::shared_ptr<const CRecoveryCopy> before, std::vector<Run> runs,
                             size_t size)
    : m_fresh(std::move(fresh)), m_before(std::move(before)), m_runs(std::move(runs)), m_size(size)
{
}

CRecoveryCopy::CRecoveryCopy(std::string fresh, std::shared_ptr<CStateRecords> state)
    : m_fresh(std::move(fresh)), m_state(std::move(state)), m_size(m_fresh.size())
{
}

CRecoveryCopy::~CRecoveryCopy() = default;

const std::string& CRecoveryCopy::Bytes() const
{
    std::call_once(m_joined, [this] {
        if (m_state) {
            if (!m_state->Write(m_fresh, m_bytes, m_error))
                m_bytes.clear();
        } else if (!m_before && m_runs.size() == 1 && !m_runs.front().fromBefore && m_runs.front().begin == 0 &&
            m_runs.front().length == m_fresh.size()) {
            m_bytes = std::move(m_fresh);
        } else {
            const std::string* before = m_before ? &m_before->Bytes() : nullptr;
            m_bytes.reserve(m_size);
            for (const Run& run : m_runs) {
                const std::string& from = run.fromBefore ? *before : m_fresh;
                m_bytes.append(from, run.begin, run.length);
            }
        }
        m_fresh = std::string();
        m_before.reset();
        m_runs = std::vector<Run>();
        m_state.reset();
    });
    return m_bytes;
}

// ---- the kept records --------------------------------------------------------------------------

CKeptRecords::ItemRecord* CKeptRecords::OldRecordOf(const CLandmassItem* item, size_t i)
{
    if (!m_usable)
        return nullptr;
    // Most items stand where they stood; the others are looked up.
    ItemRecord* old = nullptr;
    if (i < m_items.size() && m_items[i].item == item) {
        old = &m_items[i];
    } else if (const size_t* at = FindPlace(m_oldByItem, m_oldByItemMade, m_items,
                                            [](const ItemRecord& r) { return r.item; }, item)) {
        old = &m_items[*at];
    }
    return old && old->id == item->GetId() ? old : nullptr;
}

void CKeptRecords::Take(const CMapArchive& archive, size_t begin, size_t length)
{
    const size_t at = archive.WrittenContent().size();
    if (at > m_fresh)
        m_runs.push_back({false, m_fresh, at - m_fresh});
    m_fresh = at;
    if (!m_runs.empty() && m_runs.back().fromBefore && m_runs.back().begin + m_runs.back().length == begin)
        m_runs.back().length += length;
    else
        m_runs.push_back({true, begin, length});
    m_taken += length;
}

void CKeptRecords::SettleStateRecords()
{
    if (!m_state)
        return;
    const std::shared_ptr<CStateRecords> state = std::move(m_state);
    // Put together here when no one asked for the bytes yet.
    (void)m_copy->Bytes();
    bool same = state->made && state->records.size() == m_items.size();
    for (size_t i = 0; same && i < m_items.size(); ++i)
        same = state->records[i].id == m_items[i].id;
    if (!same) {
        Clear();
        m_stateFailed = true;
        return;
    }
    for (size_t i = 0; i < m_items.size(); ++i) {
        m_items[i].place = state->records[i].place;
        m_items[i].children = std::move(state->records[i].children);
    }
}

void CKeptRecords::WriteItems(CMapArchive& archive, const std::vector<std::unique_ptr<CLandmassItem>>& items,
                              const CUpdateMgr::Changes& changes, const StateSource& state)
{
    constexpr int major = CMapArchive::kFormatMajor;
    constexpr int minor = CMapArchive::kFormatMinor;
    SettleStateRecords();
    const std::string_view head = archive.WrittenContent();
    // The settings as they were: the kept records may be taken.
    m_usable = m_copy && !changes.everything && head.size() == m_head.size() && head.size() >= kCountBytes &&
               std::memcmp(head.data(), m_head.data(), head.size() - kCountBytes) == 0;
    m_newHead.assign(head);
    m_next.clear();
    m_next.reserve(items.size());
    m_runs.clear();
    m_fresh = 0;
    m_taken = 0;
    m_oldByItem.clear();
    m_oldByItemMade = false;
    m_nextState.reset();
    if (!m_usable && state && !std::exchange(m_stateFailed, false)) {
        if (std::shared_ptr<const CUpdateMgr::CSharedState> bytes = state()) {
            // The records are the state's: only their items are noted now.
            m_nextState = std::make_shared<CStateRecords>();
            m_nextState->state = std::move(bytes);
            m_nextState->at = head.size();
            m_nextState->count = items.size();
            for (const auto& item : items) {
                ItemRecord& record = m_next.emplace_back();
                record.item = item.get();
                record.id = item->GetId();
            }
            return;
        }
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const CLandmassItem* item = items[i].get();
        const size_t begin = Offset(archive);
        ItemRecord* old = OldRecordOf(item, i);
        ItemRecord& record = m_next.emplace_back();
        record.item = item;
        record.id = item->GetId();
        record.place.begin = begin;
        if (old && !changes.Touches(item)) {
            Take(archive, old->place.begin, old->place.length);
            record.place.length = old->place.length;
            // The children lie as they did within the record. (An item met
            // twice in the list finds them gone the second time: should it
            // be written again, its children are written too.)
            record.children = std::move(old->children);
            continue;
        }
        // Written again: the own children the journal names (all of them
        // when it names the item itself) are written, the others taken.
        const auto throughChildren = changes.children.find(item);
        m_writing = &record;
        m_old = old && throughChildren != changes.children.end() ? old : nullptr;
        m_oldChild = 0;
        m_oldChildren.clear();
        m_oldChildrenMade = false;
        m_changedChildren = m_old ? &throughChildren->second : nullptr;
        archive.SetChildHook(this);
        items[i]->Serialize(archive, major, minor, false);
        archive.SetChildHook(nullptr);
        record.place.length = Offset(archive) - begin;
        MarkRepeated(record.children);
    }
    m_writing = nullptr;
    m_old = nullptr;
    m_changedChildren = nullptr;
}

void CKeptRecords::MarkRepeated(std::vector<ChildPlace>& children)
{
    if (children.size() < 2)
        return;
    std::vector<std::pair<int32_t, size_t>> ids;
    ids.reserve(children.size());
    for (size_t i = 0; i < children.size(); ++i)
        ids.emplace_back(children[i].id, i);
    std::sort(ids.begin(), ids.end());
    for (size_t k = 1; k < ids.size(); ++k)
        if (ids[k].first == ids[k - 1].first)
            children[ids[k].second].repeated = children[ids[k - 1].second].repeated = true;
}

bool CKeptRecords::TakeChild(CMapArchive& archive, int32_t id, bool /*held*/)
{
    m_childBegin = Offset(archive);
    if (!m_old || m_changedChildren->contains(id))
        return false;
    // The children are asked for in the order they were written: the next
    // one is looked for where the last one taken was followed.
    const std::vector<ChildPlace>& old = m_old->children;
    const ChildPlace* found = nullptr;
    if (m_oldChild < old.size() && old[m_oldChild].id == id) {
        found = &old[m_oldChild];
    } else if (const size_t* at = FindPlace(m_oldChildren, m_oldChildrenMade, old,
                                            [](const ChildPlace& c) { return c.id; }, id)) {
        found = &old[*at];
    }
    if (!found || found->repeated)
        return false;
    m_oldChild = size_t(found - old.data()) + 1;
    Take(archive, m_old->place.begin + found->place.begin, found->place.length);
    NoteChild(id, m_childBegin, Offset(archive));
    return true;
}

void CKeptRecords::ChildWritten(CMapArchive& archive, int32_t id)
{
    NoteChild(id, m_childBegin, Offset(archive));
}

void CKeptRecords::NoteChild(int32_t id, size_t begin, size_t end)
{
    ChildPlace& child = m_writing->children.emplace_back();
    child.id = id;
    child.place.begin = begin - m_writing->place.begin;
    child.place.length = end - begin;
}

std::shared_ptr<const CRecoveryCopy> CKeptRecords::Keep(std::string written)
{
    std::shared_ptr<const CRecoveryCopy> copy;
    if (m_nextState) {
        copy = std::make_shared<const CRecoveryCopy>(std::move(written), m_nextState);
        m_state = std::move(m_nextState);
    } else {
        if (written.size() > m_fresh)
            m_runs.push_back({false, m_fresh, written.size() - m_fresh});
        const size_t size = written.size() + m_taken;
        copy = std::make_shared<const CRecoveryCopy>(std::move(written), m_usable ? m_copy : nullptr,
                                                     std::move(m_runs), size);
        m_state.reset();
    }
    m_copy = copy;
    m_head = std::move(m_newHead);
    m_items = std::move(m_next);
    m_next.clear();
    m_runs.clear();
    m_oldByItem.clear();
    m_oldChildren.clear();
    return copy;
}

void CKeptRecords::Clear()
{
    m_copy.reset();
    m_state.reset();
    m_nextState.reset();
    m_head.clear();
    m_items.clear();
    m_next.clear();
    m_runs.clear();
    m_oldByItem.clear();
    m_oldChildren.clear();
}
