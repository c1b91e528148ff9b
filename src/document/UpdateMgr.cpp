#include "document/UpdateMgr.h"

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "records/FrameAccess.h"
#include "records/MapArchive.h"

#include <wx/log.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <streambuf>
#include <string>

namespace {

const char* const kSubjectLabels[] = {
    "Landmass", "Shape",     "Boundary",  "Region",    "Water",          "River",       "Road",
    "Travel Route", "Line",  "Label",     "Feature",   "Grid",           "Projection",  "Border",
    "Link",     "Map",       "Selection", "Auto Label", "Corridor",      "Cave",        "Closed Area",
    "Wall",     "Stairs",    "Pool",      "Structure", "Zone",           "Path",        "Stream",
    "Opening",  "Railroad",  "Plot",      "Building",  "City Wall",      "Wall Tower",  "Bridge",
    "Light Source", "Contour Region", "Windrose", "Guideline", "Selection", "",
};
static_assert(std::size(kSubjectLabels) == UNDO_SUBJECT_NONE + 1);

const char* const kActionLabels[] = {
    "Rotate Clock-Wise ", "Rotate Counter Clock-Wise ", "Move ", "Rotate ", "Scale ", "Move Points ",
    "Add Points ", "Delete Points ", "Make Line ", "Make Curve ", "Create Branch ", "Join Branches ",
    "Delete Branch ", "Delete ", "Add ", "Paste ", "Cut ", "Horizontal Flip ", "Vertical Flip ", "Change ",
    "Layer Order ", "Align ", "Center ", "Lock ", "Lock Properties ", "Group ", "Ungroup ", "Notes Change ",
    "Edit Text ", "Merge ", "Visibility Change ", "Reduce Points ", "Partition ", "Regenerate Segment ",
    "Add To ", "Subtract From ", "Add Branch ", "Change Parent of ", "Colligate ", "Uncolligate ",
    "Change Name ", "Delete Segment ", "",
};
static_assert(std::size(kActionLabels) == UNDO_ACTION_NONE + 1);

// Subject of each item type from Landmass (2) to Mixed (37).
constexpr int32_t kItemTypeSubjects[] = {
    UNDO_SUBJECT_LANDMASS,     UNDO_SUBJECT_REGION,       UNDO_SUBJECT_BOUNDARY,    UNDO_SUBJECT_WATER,
    UNDO_SUBJECT_RIVER,        UNDO_SUBJECT_ROAD,         UNDO_SUBJECT_TRAVEL_ROUTE, UNDO_SUBJECT_CORRIDOR,
    UNDO_SUBJECT_CLOSED_AREA,  UNDO_SUBJECT_CAVE,         UNDO_SUBJECT_POOL,        UNDO_SUBJECT_WALL,
    UNDO_SUBJECT_STRUCTURE,    UNDO_SUBJECT_STAIRS,       UNDO_SUBJECT_OPENING,     UNDO_SUBJECT_PATH,
    UNDO_SUBJECT_STREAM,       UNDO_SUBJECT_ZONE,         UNDO_SUBJECT_SHAPE,       UNDO_SUBJECT_RAILROAD,
    UNDO_SUBJECT_LINE,         UNDO_SUBJECT_PLOT,         UNDO_SUBJECT_BUILDING,    UNDO_SUBJECT_CITY_WALL,
    UNDO_SUBJECT_WALL_TOWER,   UNDO_SUBJECT_BRIDGE,       UNDO_SUBJECT_LIGHT_SOURCE, UNDO_SUBJECT_CONTOUR_REGION,
    UNDO_SUBJECT_WINDROSE,     UNDO_SUBJECT_GUIDELINE,    UNDO_SUBJECT_LABEL,       UNDO_SUBJECT_FEATURE,
    UNDO_SUBJECT_LINK,         UNDO_SUBJECT_NONE,         UNDO_SUBJECT_NONE,        UNDO_SUBJECT_MIXED_SELECTION,
};
constexpr int kFirstSubjectType = 2;
static_assert(std::size(kItemTypeSubjects) == 37 - kFirstSubjectType + 1);

}  // namespace

wxString GetUndoSubjectLabel(int subject)
{
    if (subject < 0 || subject > UNDO_SUBJECT_NONE)
        return wxS("**");
    return wxString::FromAscii(kSubjectLabels[subject]);
}

wxString GetUndoActionLabel(int action)
{
    if (action < 0 || action > UNDO_ACTION_NONE)
        return wxS("## ");
    return wxString::FromAscii(kActionLabels[action]);
}

int GetItemTypeUndoSubject(int itemType)
{
    const int i = itemType - kFirstSubjectType;
    if (i < 0 || i >= static_cast<int>(std::size(kItemTypeSubjects)))
        return UNDO_SUBJECT_NONE;
    return kItemTypeSubjects[i];
}

bool CUndoRecord::operator==(const CUndoRecord& other) const
{
    return Subject == other.Subject && Action == other.Action && NextSubject == other.NextSubject &&
           NextAction == other.NextAction && ItemIds == other.ItemIds && Bounds.X == other.Bounds.X &&
           Bounds.Y == other.Bounds.Y && Bounds.Width == other.Bounds.Width && Bounds.Height == other.Bounds.Height;
}

// ---- snapshot buffers ----------------------------------------------------------------------

// A growable byte buffer for one snapshot. Positioning it at 0 for writing
// empties it (its memory stays for the next capture); positioning it for
// reading serves what it holds.
class CUpdateMgr::CSnapshotBuffer : public std::streambuf {
public:
    size_t Size() const { return m_data.size(); }
    size_t Capacity() const { return m_data.capacity(); }
    // Makes room for a snapshot of about bytes, so that capturing one does
    // not double the buffer on its way.
    void Reserve(size_t bytes)
    {
        if (m_data.capacity() < bytes)
            m_data.reserve(bytes);
    }

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode which) override
    {
        if (offset == 0 && dir == std::ios_base::end && (which & std::ios_base::in))
            return pos_type(static_cast<off_type>(m_data.size()));
        if (offset == 0 && dir == std::ios_base::beg)
            return seekpos(pos_type(0), which);
        return pos_type(off_type(-1));
    }
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override
    {
        if (position != pos_type(0))
            return pos_type(off_type(-1));
        if (which & std::ios_base::out) {
            m_data.clear();
            setg(nullptr, nullptr, nullptr);
        } else {
            char* begin = m_data.data();
            setg(begin, begin, begin + m_data.size());
        }
        return pos_type(0);
    }
    std::streamsize xsputn(const char* data, std::streamsize count) override
    {
        m_data.append(data, static_cast<size_t>(count));
        return count;
    }
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            m_data.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    std::streamsize xsgetn(char* out, std::streamsize count) override
    {
        const std::streamsize available = egptr() - gptr();
        const std::streamsize n = std::min(count, available);
        if (n > 0) {
            std::memcpy(out, gptr(), static_cast<size_t>(n));
            gbump(static_cast<int>(n));
        }
        return n;
    }

private:
    std::string m_data;
};

// ---- the history ---------------------------------------------------------------------------

CUpdateMgr::CUpdateMgr(CAtlavantDoc* owner)
    : m_featureLibrary(GetFeatureLibrary()), m_textureLibrary(GetTextureLibrary()), m_owner(owner)
{
    Allocate(kDefaultDepth);
}

CUpdateMgr::~CUpdateMgr() = default;

void CUpdateMgr::Allocate(unsigned depth)
{
    m_depth = std::max(depth, 1u);
    m_snapshots.clear();
    m_snapshots.resize(m_depth);
    for (auto& snapshot : m_snapshots)
        snapshot = std::make_unique<CSnapshotBuffer>();
    m_records.assign(m_depth, CUndoRecord());
}

int CUpdateMgr::Next(int slot) const
{
    return static_cast<unsigned>(slot + 1) > m_depth - 1 ? 0 : slot + 1;
}

void CUpdateMgr::SetPictureLibraries(CPictureLibrary* featureLibrary, CPictureLibrary* textureLibrary)
{
    m_featureLibrary = featureLibrary;
    m_textureLibrary = textureLibrary;
}

bool CUpdateMgr::Capture(CDocVars& vars, int slot)
{
    CSnapshotBuffer& buffer = *m_snapshots[static_cast<size_t>(slot)];
    // Successive snapshots of a document differ little in size.
    buffer.Reserve(m_lastSnapshotSize + m_lastSnapshotSize / 8);
    CMapArchive archive(buffer, true);
    vars.Serialize(archive, CMapArchive::kFormatMajor, CMapArchive::kFormatMinor, m_featureLibrary, m_textureLibrary,
                   true);
    m_lastSnapshotSize = buffer.Size();
    if (!archive.IsOk()) {
        wxLogError("%s", archive.GetError());
        return false;
    }
    return true;
}

bool CUpdateMgr::Restore(CDocVars& vars, int slot)
{
    CMapArchive archive(*m_snapshots[static_cast<size_t>(slot)], false);
    vars.Serialize(archive, CMapArchive::kFormatMajor, CMapArchive::kFormatMinor, m_featureLibrary, m_textureLibrary,
                   true);
    if (!archive.IsOk()) {
        wxLogError("%s", archive.GetError());
        return false;
    }
    return true;
}

void CUpdateMgr::Reset(CDocVars& vars, unsigned depth)
{
    if (std::max(depth, 1u) != m_depth)
        Allocate(depth);
    m_current = m_newest = m_oldest = 0;
    Capture(vars, 0);
    m_records[0] = CUndoRecord();
    vars.SetUndoRecord(m_records[0]);
    UpdateCommandState();
}

bool CUpdateMgr::Push(CDocVars& vars)
{
    const CUndoRecord& pending = vars.GetUndoRecord();
    m_records[static_cast<size_t>(m_current)].NextSubject = pending.Subject;
    m_records[static_cast<size_t>(m_current)].NextAction = pending.Action;
    m_newest = Next(m_current);
    const bool captured = Capture(vars, m_newest);
    CUndoRecord& record = m_records[static_cast<size_t>(m_newest)];
    record = pending;
    record.NextSubject = UNDO_SUBJECT_NONE;
    record.NextAction = UNDO_ACTION_NONE;
    m_current = m_newest;
    if (m_oldest == m_current)
        m_oldest = Next(m_current);  // the ring was full: the oldest state goes
    UpdateCommandState();
    return captured;
}

bool CUpdateMgr::ReplaceNewest(CDocVars& vars)
{
    const bool captured = Capture(vars, m_newest);
    const CUndoRecord& pending = vars.GetUndoRecord();
    CUndoRecord& record = m_records[static_cast<size_t>(m_newest)];
    record.Subject = pending.Subject;
    record.Action = pending.Action;
    record.Bounds = pending.Bounds;
    record.ItemIds = pending.ItemIds;
    return captured;
}

bool CUpdateMgr::Undo(CDocVars& vars)
{
    if (m_current != m_oldest)
        m_current = m_current - 1 < 0 ? static_cast<int>(m_depth) - 1 : m_current - 1;
    UpdateCommandState();
    const bool restored = Restore(vars, m_current);
    vars.SetUndoRecord(m_records[static_cast<size_t>(m_current)]);
    return restored;
}

bool CUpdateMgr::Redo(CDocVars& vars)
{
    if (m_current != m_newest)
        m_current = Next(m_current);
    UpdateCommandState();
    const bool restored = Restore(vars, m_current);
    vars.SetUndoRecord(m_records[static_cast<size_t>(m_current)]);
    return restored;
}

bool CUpdateMgr::UpdateCommandState()
{
    if (!m_owner)
        return false;
    m_owner->SetCanRedo(CanRedo() ? 1 : 0);
    m_owner->SetCanUndo(CanUndo() ? 1 : 0);
    return true;
}

CUndoRecord CUpdateMgr::GetRecord(int slot) const
{
    if (slot < 0 || static_cast<unsigned>(slot) >= m_depth)
        return CUndoRecord();
    return m_records[static_cast<size_t>(slot)];
}

size_t CUpdateMgr::GetSnapshotMemory() const
{
    size_t bytes = 0;
    for (const auto& snapshot : m_snapshots)
        bytes += snapshot->Capacity();
    return bytes;
}

size_t CUpdateMgr::GetSnapshotSize(int slot) const
{
    if (slot < 0 || static_cast<unsigned>(slot) >= m_depth)
        return 0;
    return m_snapshots[static_cast<size_t>(slot)]->Size();
}
