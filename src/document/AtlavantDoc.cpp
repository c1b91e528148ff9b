/*
 * Holds one open map together with what the tools draw with, and carries it through new, open,
 * save, undo and close. A file is read into a LoadedMap first and moved into the document when the
 * read succeeded, so a failed open leaves the open map alone. An edit changes m_docVars first and
 * then calls RecordUndoAction, which stores the new state in m_history; Undo and Redo both end in
 * AfterStep, which brings overlays, cache cells and the modified flag back in line. The grid,
 * projection and border exist twice, as drawn members here and as settings in m_docVars, and the
 * two copies must be kept equal. Numbers given to recorded states tell whether the map is back at
 * its saved state.
 */
#include "document/AtlavantDoc.h"

#include "records/AtomicFile.h"
#include "records/FrameAccess.h"
#include "records/MapArchive.h"
#include "document/ItemCells.h"
#include "document/KeptRecords.h"
#include "document/MissingFiles.h"
#include "records/ItemProperties.h"
#include "items/base/ItemRegistry.h"
#include "items/base/ParentItem.h"
#include "items/landmass/LandmassItem.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <sstream>
#include <unordered_set>

using Gdiplus::PointF;
using Gdiplus::RectF;
using Gdiplus::SizeF;

namespace {

// A plain pointer that is not deleted here. While it is null, the notifications below do nothing.
CDataRecoveryAccess* g_recovery = nullptr;

// The source sits in a function-local static, so it is built at the first use and can be set even
// while other globals are still being initialised.
std::function<CAtlavantDoc*()>& ActiveDocumentSource()
{
    static std::function<CAtlavantDoc*()> source;
    return source;
}

// The types of the current properties records and of the working items
// (the partition has no record).
const std::vector<ItemType>& WorkingTypes()
{
    // Built at the first call and kept for the run, so the row flags are read once.
    static const std::vector<ItemType> types = GetTypesWhere([](const ItemTypeRow& row) { return row.workingItem; });
    return types;
}

// The types whose current records a map file keeps, in its theme.
const std::vector<ItemType>& TypesKeptInFiles()
{
    // A slot number of zero or more means the type has a place in the theme; either of the two
    // slots is enough.
    static const std::vector<ItemType> held =
        GetTypesWhere([](const ItemTypeRow& row) { return row.themeSlot >= 0 || row.laterThemeSlot >= 0; });
    return held;
}

// A record as the binary form of a file holds it.
std::string RecordBytes(CItemProperties& record)
{
    // The archive is opened for storing. Serialize both reads and writes, which is why the record
    // is taken by a reference that is not const.
    std::stringbuf buffer;
    CMapArchive archive(buffer, true);
    record.Serialize(archive);
    return buffer.str();
}

// An area of no width or height: a step or state recorded with none.
bool IsEmptyArea(const RectF& r)
{
    // One side of zero or less is enough, so a straight line with no height counts as empty until
    // the caller gives it some.
    return r.Width <= 0 || r.Height <= 0;
}

// The smallest rectangle holding both; an empty one adds nothing (it lies
// at no place, and taken as a point it would stretch the other to it).
RectF UnionOf(const RectF& a, const RectF& b)
{
    // When both are empty the result is b, which is empty as well.
    if (IsEmptyArea(a))
        return b;
    if (IsEmptyArea(b))
        return a;
    // Taking (0, 0, 10, 10) and (5, -5, 10, 10), the corner is (0, -5) and the far edges are 15
    // and 10, which gives a width of 15 and a height of 15.
    const float x = std::min(a.X, b.X);
    const float y = std::min(a.Y, b.Y);
    return RectF(x, y, std::max(a.X + a.Width, b.X + b.Width) - x, std::max(a.Y + a.Height, b.Y + b.Height) - y);
}

// Where the top-level items that ids name draw, as far as they reach past
// their bounds: area grown by that reach and holding what each draws. A step
// between two states redraws its area, which then holds the pictures the
// items leave and take. The history finds them, while it knows the items'
// objects, without a look at every item.
RectF WithDrawnReach(CDocVars& vars, const CUpdateMgr& history, const std::vector<int32_t>& ids, RectF area)
{
    // A step that names no items, such as one on the whole map, keeps the area it was given.
    if (ids.empty() || IsEmptyArea(area))
        return area;
    const std::unordered_set<int32_t> named(ids.begin(), ids.end());
    std::vector<CLandmassItem*> items;
    // An answer without a value means the history does not know the objects; the item list is then
    // searched by id.
    if (auto found = history.FindTopLevelItems(vars, named))
        items = std::move(*found);
    else
        for (const auto& item : vars.GetItems())
            if (item && named.contains(item->GetId()))
                items.push_back(item.get());
    float reach = 0;
    RectF drawn(0, 0, 0, 0);
    for (CLandmassItem* item : items) {
        // The base landmass adds no reach, so a step that names it alone gets its area back
        // unchanged.
        if (item->IsBaseLandmass())
            continue;
        const RectF bounds = item->GetBounds(false);
        RectF extent = item->GetDrawnBounds(false);
        // With a stroke width of 3 the margin is 16, so bounds of 100 by 50 give an extent of 132
        // by 82. A margin that is not finite falls back to 10.
        if (IsEmptyArea(extent)) {
            // Not drawn yet: the reach every drawn extent is grown by.
            const double margin = 10.0 + 2.0 * item->GetStrokeWidth();
            const float m = std::isfinite(margin) ? static_cast<float>(margin) : 10.0f;
            extent = RectF(bounds.X - m, bounds.Y - m, bounds.Width + 2 * m, bounds.Height + 2 * m);
        }
        // The largest overhang of the four sides, over the items looked at. Bounds (10, 10, 20,
        // 20) drawn as (4, 8, 30, 24) stick out by 6, 2, 4 and 2, so the reach is 6. It starts at
        // 0, so a drawing smaller than its bounds cannot make it negative.
        reach = std::max({reach, bounds.X - extent.X, bounds.Y - extent.Y,
                          extent.X + extent.Width - bounds.X - bounds.Width,
                          extent.Y + extent.Height - bounds.Y - bounds.Height});
        drawn = UnionOf(drawn, extent);
    }
    // An infinite reach would make the redraw area useless, so the plain area is returned instead.
    if (!std::isfinite(reach) || reach <= 0)
        return area;
    // Inflate moves each side outward, so a reach of 6 adds 12 to the width and to the height. The
    // area also covers the place an item has left, where its old picture stuck out as far as the
    // new one does now.
    area.Inflate(reach, reach);
    return UnionOf(area, drawn);
}

// Calls visit(item, role) for every item of the map.
template <typename Visit>
void VisitTree(CDocVars& vars, Visit&& visit)
{
    // Item 0 is the base landmass and gets the Composite role, the others get Pair. A parent is
    // visited before its children, whose roles come from VisitChildren. The list must hold no null
    // pointers here.
    auto& items = vars.GetItems();
    for (size_t i = 0; i < items.size(); ++i) {
        visit(*items[i], i == 0 ? CacheRole::Composite : CacheRole::Pair);
        VisitChildren(*items[i], visit);
    }
}

// The clock's tick count cut to its low 32 bits, which is enough to make runs differ.
uint32_t TimeSeed()
{
    return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

// Tells RecordUndoAction whether to store the expansion states of the layers along with a step.
bool StepKeepsLayerStates(int subject, int action)
{
    switch (action) {
    case UNDO_ACTION_DELETE:
    case UNDO_ACTION_ADD:
    case UNDO_ACTION_PASTE:
    case UNDO_ACTION_CUT:
    case UNDO_ACTION_LAYER_ORDER:
    case UNDO_ACTION_MERGE:
    case UNDO_ACTION_VISIBILITY_CHANGE:
    case UNDO_ACTION_PARTITION:
    case UNDO_ACTION_ADD_BRANCH:
    case UNDO_ACTION_CHANGE_PARENT:
    case UNDO_ACTION_COLLIGATE:
    case UNDO_ACTION_UNCOLLIGATE:
    case UNDO_ACTION_CHANGE_NAME:
        return true;
    default:
        // Other actions count when they are on the map itself, and an edit of text counts for
        // labels alone: the same action on another subject gives false.
        return subject == UNDO_SUBJECT_MAP || (subject == UNDO_SUBJECT_LABEL && action == UNDO_ACTION_EDIT_TEXT);
    }
}

// ---- free functions ------------------------------------------------------------------------

void SetDataRecoveryAccess(CDataRecoveryAccess* access)
{
    // The object must outlive its use here, or be taken out again by passing null.
    g_recovery = access;
}

CDataRecoveryAccess* GetDataRecoveryAccess()
{
    return g_recovery;
}

// Turns a kind of event into a call on the recovery object. Kinds not listed are ignored.
void NotifyDataRecovery(CAtlavantDoc* document, int kind)
{
    CDataRecoveryAccess* recovery = g_recovery;
    if (!recovery)
        return;
    switch (kind) {
    // A new map and a changed one are reported by the same call.
    case RECOVERY_NEW:
    case RECOVERY_MODIFIED:
        recovery->OnDocumentModified(document);
        break;
    case RECOVERY_SAVED:
        recovery->OnDocumentSaved(document);
        break;
    case RECOVERY_CLOSED:
        // While auto-saves are to be kept, the recovery object is not told of the close.
        if (!recovery->IsKeepingAutoSaves())
            recovery->OnDocumentClosed(document);
        break;
    default:
        break;
    }
}

// Replaces the earlier source; an empty function makes GetActiveDocument return null.
void SetActiveDocumentSource(std::function<CAtlavantDoc*()> source)
{
    ActiveDocumentSource() = std::move(source);
}

CAtlavantDoc* GetActiveDocument()
{
    const auto& source = ActiveDocumentSource();
    return source ? source() : nullptr;
}

// Supported are versions 0.3 up to 0.kFormatMinor. Thus 0.2 is Older, and 1.0 is Newer whatever
// its minor number is.
FileVersionCheck CheckFileVersion(int major, int minor)
{
    if (major > 0 || (major == 0 && minor > CMapArchive::kFormatMinor))
        return FileVersionCheck::Newer;
    // A major above 0 has been dealt with, so what is left is a negative major or a minor below 3.
    if (major < 0 || minor < 3)
        return FileVersionCheck::Older;
    return FileVersionCheck::Supported;
}

bool IsSupportedFileVersion(int major, int minor)
{
    return CheckFileVersion(major, minor) == FileVersionCheck::Supported;
}

// ---- construction ------------------------------------------------------------------------

struct CAtlavantDoc::LoadedMap {
    // A map under construction, apart from the document's own members. ReadMap fills it and may
    // stop halfway; dropping it then costs the open map nothing.
    CMapGrid grid;
    CMapProjection projection;
    CMapBorder border;
    std::unique_ptr<CDocVars> vars = std::make_unique<CDocVars>();
};

CAtlavantDoc::CAtlavantDoc() : CAtlavantDoc(TimeSeed()) {}

// Passing the seed makes the start of m_random repeatable, where the default constructor takes it
// from the clock.
CAtlavantDoc::CAtlavantDoc(uint32_t seed)
    : m_history(this), m_docVars(std::make_unique<CDocVars>()), m_random(seed)
{
    CreateTypeRecords();
}

CAtlavantDoc::~CAtlavantDoc() = default;

void CAtlavantDoc::CreateTypeRecords()
{
    const CItemRegistry& registry = CItemRegistry::Instance();
    for (ItemType type : WorkingTypes()) {
        // Both arrays are indexed by the type's code, the same index the getters below use.
        m_currentProperties[static_cast<int>(type)] = registry.CreateProperties(type);
        m_workingItems[static_cast<int>(type)] = registry.CreateItem(type);
    }
}

CItemProperties* CAtlavantDoc::GetCurrentProperties(ItemType type) const
{
    // The code is checked before it is used as an index, so an invalid type gives null. Callers
    // test for null, also because the partition has no record.
    const int code = static_cast<int>(type);
    return IsValidItemType(code) ? m_currentProperties[code].get() : nullptr;
}

// Runs change on the tools' record and returns whether it altered anything that is written to a
// file. The comparison is made on the serialized bytes, so a difference that Serialize does not
// write counts as no change.
bool CAtlavantDoc::ChangeCurrentProperties(ItemType type, const std::function<void(CItemProperties&)>& change)
{
    CItemProperties* current = GetCurrentProperties(type);
    if (!current)
        return false;
    const std::string before = RecordBytes(*current);
    change(*current);
    if (RecordBytes(*current) == before)
        return false;
    // A record that no file holds must not make the map look unsaved, though the change is still
    // reported to the caller.
    const std::vector<ItemType>& kept = TypesKeptInFiles();
    if (std::find(kept.begin(), kept.end(), type) != kept.end())
        Modify(true);
    return true;
}

void CAtlavantDoc::PutCurrentRecords(CMapTheme& theme, bool themedOnly) const
{
    static const std::vector<ItemType> themed = GetTypesWhere([](const ItemTypeRow& row) { return row.themed; });
    // The theme gets clones, so a later change of a tool's record does not reach into it.
    for (ItemType type : themedOnly ? themed : TypesKeptInFiles())
        if (const CItemProperties* current = GetCurrentProperties(type))
            theme.SetProperties(current->Clone());
}

CItem* CAtlavantDoc::GetWorkingItem(ItemType type) const
{
    const int code = static_cast<int>(type);
    return IsValidItemType(code) ? m_workingItems[code].get() : nullptr;
}

// ---- state -----------------------------------------------------------------------------------

void CAtlavantDoc::SetModified(bool modified)
{
    // A slot without a noted state counts as state 0, and m_savedState of 0 means that no state in
    // the history is the saved one.
    const auto current = m_slotStates.find(m_history.GetCurrent());
    const uint64_t state = current == m_slotStates.end() ? 0 : current->second;
    if (!modified)
        m_savedState = state;
    else if (state == m_savedState)
        m_savedState = 0;  // changed beyond what the history holds
    ShowModified(modified);
}

void CAtlavantDoc::NoteRecordedState()
{
    // A slot that is written again gets a new number. The number of a saved state that was
    // overwritten therefore matches nothing any more, which comparing slot numbers would miss.
    m_slotStates[m_history.GetCurrent()] = ++m_statesRecorded;
}

// Acts on a change of the flag alone, so the recovery object hears of the first unsaved edit and
// not of the ones after it. The flag is set before the calls, so those called read the new value.
void CAtlavantDoc::ShowModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    if (modified && g_recovery)
        g_recovery->OnFirstUnsavedEdit(this);
    if (m_observer)
        m_observer->OnModifiedChanged(*this);
}

void CAtlavantDoc::SetTitle(const wxString& title)
{
    if (m_title == title)
        return;
    m_title = title;
    if (m_observer)
        m_observer->OnTitleChanged(*this);
}

void CAtlavantDoc::SetMetadata(const CMapMetadata& metadata)
{
    // Equal metadata would add a step to the undo history that changes nothing.
    if (metadata == m_docVars->GetMetadata())
        return;
    m_docVars->GetMetadata() = metadata;
    // Metadata has no place on the map, so the step takes the area of the whole map and names no
    // items.
    const wxSize size = m_docVars->GetMapSettings().Size;
    RecordUndoAction(UNDO_SUBJECT_MAP, UNDO_ACTION_CHANGE, {}, PointF(0, 0),
                     SizeF(static_cast<float>(size.GetWidth()), static_cast<float>(size.GetHeight())));
}

void CAtlavantDoc::Tell(const wxString& message, bool error)
{
    // The message goes through a \"%s\" format when logged, so a percent sign in a file name is
    // not read as a format code.
    if (m_prompter)
        m_prompter->ShowMessage(message, error);
    else if (error)
        wxLogError("%s", message);
    else
        wxLogMessage("%s", message);
}

// Shows the error and hands back the same text as a failed result, so callers can return it
// directly.
DocumentResult CAtlavantDoc::Refuse(const wxString& message)
{
    Tell(message, true);
    return DocumentResult{false, message};
}

// ---- new, open, save, close --------------------------------------------------------------

bool CAtlavantDoc::OnNewDocument()
{
    m_docVars->GetItems().clear();
    SettleCacheCells();
    // The base landmass must be the first item: VisitTree and BindItemCaches tell it from the
    // others by its index 0.
    auto base = std::make_unique<CLandmassItem>();
    base->InitBaseLandmass(GetFeatureLibrary(), GetTextureLibrary(), m_cells->NewCell(),
                           m_docVars->GetMapSettings().Size);
    base->OwnCacheCells(m_cells.get());
    m_docVars->GetItems().push_back(std::move(base));
    // The map counts as ready once SetUpNewMap has given it its settings and its first undo state.
    m_ready = false;
    return true;
}

bool CAtlavantDoc::SetUpNewMap(const CMapSettings& settings)
{
    SetMapSettings(settings);
    if (CLandmassItem* base = m_docVars->GetBaseLandmass())
        base->SetMapSize(settings.Size);
    // The grid of a new map covers it.
    CGridSettings grid = m_grid.GetSettings();
    // The grid starts from its present settings, so only its size changes. The result is stored in
    // both copies, which AfterStep later compares.
    grid.SetGridSize(settings.Size.GetWidth(), settings.Size.GetHeight());
    m_grid.SetSettings(grid);
    m_docVars->GetGridSettings() = grid;
    m_ready = true;
    // Comes last, so that the first state of the history holds the finished set-up and an undo
    // cannot go behind it. The result is false when that state could not be recorded.
    return ResetUndo(GetUndoDepth());
}

bool CAtlavantDoc::SetUpNewMap(const CMapTheme& theme, const CMapSettings& settings)
{
    // This overwrites the map settings with those of the theme, so the settings asked for have to
    // be set after it.
    ApplyTheme(theme, true);
    SetMapSettings(settings);
    m_docVars->GetLabelStyles().SetFromStyleRecord(m_styleRecord);
    const wxSize size = settings.Size;
    // For a map 1000 pixels wide the projection gets a width of 900.
    m_docVars->GetProjectionSettings().SetWidth(size.GetWidth() - 100);
    // The cast assigns the settings part alone and leaves the rest of the overlay object as it
    // was.
    static_cast<CProjectionSettings&>(m_projection) = m_docVars->GetProjectionSettings();
    m_docVars->GetGridSettings().SetGridSize(size.GetWidth(), size.GetHeight());
    static_cast<CGridSettings&>(m_grid) = m_docVars->GetGridSettings();
    return SetUpNewMap(settings);
}

// Reads the sections in the order WriteDocument writes them; a change to one must be made in the
// other. The map passed in is usable when the outcome is Read.
CAtlavantDoc::ReadOutcome CAtlavantDoc::ReadMap(CMapArchive& archive, LoadedMap& map)
{
    if (!archive.IsOk())
        return ReadOutcome::Damaged;
    int major = 0, minor = 0;
    archive.GetFileVersion(&major, &minor);
    // The version is judged before any section is read, so an unsupported file is reported as such
    // and not as damaged.
    switch (CheckFileVersion(major, minor)) {
    case FileVersionCheck::Newer:
        return ReadOutcome::Newer;
    case FileVersionCheck::Older:
        return ReadOutcome::Older;
    case FileVersionCheck::Supported:
        break;
    }
    map.grid.Serialize(archive, major, minor);
    map.projection.Serialize(archive, major, minor);
    map.border.SerializeSection(archive, major, minor);
    // Guidelines are in files from version 0.25 on. Reading them from a 0.24 file would take the
    // bytes of the next section for them.
    if (major == 0 && minor >= 25)
        map.vars->SerializeGuidelines(archive, major, minor);
    map.vars->Serialize(archive, major, minor, GetFeatureLibrary(), GetTextureLibrary(), false);
    // A map without a base landmass is turned down even when the archive reports no error, as the
    // rest of the document relies on that item.
    if (!archive.IsOk() || !map.vars->GetBaseLandmass())
        return ReadOutcome::Damaged;
    return ReadOutcome::Read;
}

// Moves a fully read map into the document. Nothing here turns the file down any more, so it must
// be called after ReadMap returned Read. It leaves map.vars empty.
void CAtlavantDoc::TakeMap(LoadedMap& map, const wxString& path)
{
    m_grid = map.grid;
    m_projection = map.projection;
    m_border = map.border;
    // Assigning a border leaves its display toggle alone, which AfterStep depends on, so the
    // toggle from the file is set by itself.
    m_border.SetVisible(map.border.IsVisible());
    m_docVars = std::move(map.vars);
    m_docVars->GetGridSettings() = m_grid;
    m_docVars->GetProjectionSettings() = m_projection;
    m_docVars->GetBorder() = m_border;

    // Must be zero before BindItemCaches, which raises it past the group ids found in the map.
    m_nextGroupId = 0;
    BindItemCaches();
    SettleCacheCells();  // the cells of the items the map replaced
    // The theme passed is the map's own, so the assignment inside has the same object on both
    // sides. The false keeps the settings, canvas and shoreline read from the file and passes on
    // just the tools' records.
    ApplyTheme(m_docVars->GetTheme(), false);
    // Pictures and fonts are replaced before the history is reset, so the first undo state already
    // holds the replacements.
    RelinkMissingImages(path);
    ReplaceMissingFonts();
    ResetUndo(GetUndoDepth());
    m_lastEditKind = 0;
    m_ready = true;
}

// Reads or writes, depending on how the archive was opened. After a failed read m_lastRead holds
// the reason, from which Open picks its message.
bool CAtlavantDoc::SerializeDocument(CMapArchive& archive)
{
    if (!archive.IsStoring()) {
        LoadedMap map;
        m_lastRead = ReadMap(archive, map);
        if (m_lastRead != ReadOutcome::Read)
            return false;
        TakeMap(map, archive.GetFilePath());
        return true;
    }
    WriteDocument(archive, nullptr);
    return archive.IsOk();
}

// Without kept, the map is written in one go. With kept, the items go through it, so that it can
// use the history's list of changes to tell which records need writing anew.
void CAtlavantDoc::WriteDocument(CMapArchive& archive, CKeptRecords* kept, bool fromHistory)
{
    const int major = CMapArchive::kFormatMajor;
    const int minor = CMapArchive::kFormatMinor;
    // The file's theme holds what the tools draw with now, which an open
    // gives the tools again; the map's own theme stays as it is.
    CMapTheme theme = m_docVars->GetTheme();
    PutCurrentRecords(theme, false);
    m_grid.Serialize(archive, major, minor);
    m_projection.Serialize(archive, major, minor);
    m_border.SerializeSection(archive, major, minor);
    m_docVars->SerializeGuidelines(archive, major, minor);
    if (!kept) {
        m_docVars->Serialize(archive, major, minor, GetFeatureLibrary(), GetTextureLibrary(), false, &theme);
        return;
    }
    int32_t count = 0;
    // Head, items and tail take the place of the single Serialize call above, so they have to stay
    // in this order.
    m_docVars->SerializeHead(archive, major, minor, GetTextureLibrary(), false, count, &theme);
    CKeptRecords::StateSource state;
    // The source stays empty unless the caller asked for the history's state. It captures this and
    // is used during the call below.
    if (fromHistory)
        state = [this] { return m_history.ShareCurrentState(*m_docVars); };
    kept->WriteItems(archive, m_docVars->GetItems(), m_history.GetChanges(), state);
    m_docVars->SerializeTail(archive, &theme);
}

namespace {

// A count and not a flag, so an open started while another is under way does not clear it too
// early.
int g_mapOpensUnderWay = 0;

}  // namespace

bool IsMapBeingOpened()
{
    return g_mapOpensUnderWay > 0;
}

DocumentResult CAtlavantDoc::Open(const wxString& path)
{
    // The destructor lowers the count on each way out of Open, the refusals and an exception
    // included.
    struct Opening {
        Opening() { ++g_mapOpensUnderWay; }
        ~Opening() { --g_mapOpensUnderWay; }
        Opening(const Opening&) = delete;
        Opening& operator=(const Opening&) = delete;
    } opening;
    // What killed saves of this map left beside it goes first.
    RemoveLeftoverTemps(path);
    CMapArchive archive(path, DetectFileKind(path), false);
    if (!SerializeDocument(archive)) {
        // The two version outcomes have messages of their own; the rest is handled below as
        // unreadable or damaged.
        switch (m_lastRead) {
        case ReadOutcome::Newer:
            return Refuse(_("The file you selected was created by a newer version and cannot be opened."));
        case ReadOutcome::Older:
            return Refuse(_("The file you selected was created by an older version that is no longer supported "
                            "and cannot be opened."));
        default:
            break;
        }
        // When the file cannot be read at all, calling it damaged would mislead, so the archive's
        // own error is shown alone.
        if (!wxFileName::IsFileReadable(path))
            return Refuse(archive.GetError());
        wxString message = wxString::Format(_("\"%s\" is not a map or is damaged, and cannot be opened."),
                                            wxFileName(path).GetFullName());
        // A read that failed with the archive still in order leaves one cause, the missing base
        // landmass.
        const wxString reason = archive.IsOk() ? wxString(_("The file holds no base landmass.")) : archive.GetError();
        return Refuse(message + wxS("\n\n") + reason);
    }
    (void)archive.Close();
    m_filePath = path;
    SetTitle(wxFileName(path).GetFullName());
    // Comes after the history was reset. If the replaced map had unsaved changes, ResetUndo left
    // m_savedState alone, and this call sets it to the new first state.
    SetModified(false);
    return DocumentResult{true, wxString()};
}

// Writes the file and touches neither the path, the title nor the modified flag; Save changes
// those.
bool CAtlavantDoc::SaveToPath(const wxString& path, wxString* error)
{
    CMapArchive archive(path, MAP_FILE_UNKNOWN, true);
    SerializeDocument(archive);
    // Close gives the verdict on the whole write, which is why the result of SerializeDocument is
    // not looked at.
    if (archive.Close())
        return true;
    if (error)
        *error = archive.GetError();
    return false;
}

// Gives the whole map as the bytes of a binary file. The string passed in is moved from, so its
// earlier content is lost even when the call fails.
bool CAtlavantDoc::EncodeBinaryFile(std::string& bytes, wxString* error)
{
    // The room bytes has on entry is kept for the content.
    CMapArchive archive{CMapArchive::BinaryContent{std::move(bytes)}};
    SerializeDocument(archive);
    if (archive.TakeContent(bytes))
        return true;
    if (error)
        *error = archive.GetError();
    return false;
}

// The function makes a change still open in the user interface and returns another that takes it
// back. Passing an empty one ends this.
void CAtlavantDoc::SetUnconfirmedEdit(UnconfirmedEdit edit)
{
    m_unconfirmedEdit = std::move(edit);
    // A copy is due one interval from now, as after a first unsaved edit.
    if (m_unconfirmedEdit && g_recovery)
        g_recovery->OnFirstUnsavedEdit(this);
}

// Makes the copy in one of two ways: the whole map when an unconfirmed change is to be included,
// otherwise one that builds on the records kept from the copy before.
bool CAtlavantDoc::EncodeRecoveryCopy(std::shared_ptr<const CRecoveryCopy>& copy, size_t room, wxString* error,
                                      bool fromHistory)
{
    if (m_unconfirmedEdit) {
        // An empty function in return means there was nothing to make, and the normal way below is
        // taken.
        if (std::function<void()> takeBack = m_unconfirmedEdit()) {
            // The whole map, written with the change made; the records kept
            // and the journal of changes stay as they are, so that the next
            // copy takes from the copy before this one.
            struct TakeBack {
                std::function<void()>& undo;
                // Runs on success and on failure alike, so the open map does not keep the
                // unconfirmed change.
                ~TakeBack() { undo(); }
            } guard{takeBack};
            std::string bytes;
            bytes.reserve(room);
            if (!EncodeBinaryFile(bytes, error))
                return false;
            // Read before the move, since the string's size can't be relied on afterwards. The
            // copy is one run from 0 to that size, with no earlier copy behind it.
            const size_t size = bytes.size();
            copy = std::make_shared<CRecoveryCopy>(std::move(bytes), nullptr,
                                                   std::vector<CRecoveryCopy::Run>{{false, 0, size}}, size);
            return true;
        }
    }
    if (!m_keptRecords)
        m_keptRecords = std::make_unique<CKeptRecords>();
    std::string bytes;
    bytes.reserve(room);
    CMapArchive archive{CMapArchive::BinaryContent{std::move(bytes)}};
    WriteDocument(archive, m_keptRecords.get(), fromHistory);
    if (!archive.TakeContent(bytes)) {
        // Records of a write that failed must not serve the next copy. The journal is not cleared
        // here, so the changes stay noted for the next attempt.
        m_keptRecords->Clear();
        if (error)
            *error = archive.GetError();
        return false;
    }
    copy = m_keptRecords->Keep(std::move(bytes));
    // The changes may be forgotten once the copy holds them, so this follows Keep and not the
    // write.
    m_history.ClearChanges();
    return true;
}

// Path, title and saved state change after the file was written, so a failed save leaves the map
// marked as unsaved under its old name.
DocumentResult CAtlavantDoc::Save(const wxString& path)
{
    wxString error;
    if (!SaveToPath(path, &error))
        return Refuse(_("The map could not be saved.") + wxS("\n\n") + error);
    m_filePath = path;
    SetTitle(wxFileName(path).GetFullName());
    SetModified(false);
    // The file is complete on the disk now: the auto-save copy may go.
    NotifyDataRecovery(this, RECOVERY_SAVED);
    return DocumentResult{true, wxString()};
}

// Returns true when the map may be closed: it is unchanged, it was saved, or the user gave the
// changes up.
bool CAtlavantDoc::OnSaveModified()
{
    if (!m_modified)
        return true;
    // With nobody to ask, the changes are kept by refusing to close.
    if (!m_prompter) {
        wxLogWarning("%s", wxString::Format(_("\"%s\" has unsaved changes and stays open."), m_title));
        return false;
    }
    switch (m_prompter->AskSaveChanges(m_title)) {
    case CDocumentPrompter::SaveChoice::Save: {
        wxString path = m_filePath;
        // A map that has no file yet needs a path first. An empty answer counts as a cancel, and a
        // save that fails also keeps the map open.
        if (path.empty())
            path = m_prompter->AskSavePath(m_title);
        return !path.empty() && Save(path).ok;
    }
    case CDocumentPrompter::SaveChoice::DontSave:
        return true;
    case CDocumentPrompter::SaveChoice::Cancel:
        break;
    }
    return false;
}

void CAtlavantDoc::OnCloseDocument()
{
    NotifyDataRecovery(this, RECOVERY_CLOSED);
}

bool CAtlavantDoc::Close()
{
    // The recovery object hears of the close after the user agreed to it; told earlier, it would
    // take a map that stays open for closed.
    if (!OnSaveModified())
        return false;
    OnCloseDocument();
    return true;
}

// ---- items and themes ------------------------------------------------------------------------

void CAtlavantDoc::BindItemCaches()
{
    auto noteGroup = [this](const CItem& item) {
        // Leaves the next free group id above those in use: ids 2 and 7 give 8. The largest 32-bit
        // value is passed over, as adding 1 to it would overflow.
        if (item.IsGrouped() && item.GetGroupId() < INT32_MAX)
            m_nextGroupId = std::max(m_nextGroupId, item.GetGroupId() + 1);
    };
    auto bindChild = [&](CItem& child, CacheRole role) {
        LendCacheCells(child, role != CacheRole::Single);
        // A link in the Single role gets its cell, but its group id does not count.
        if (role != CacheRole::Single || child.GetType() != static_cast<int>(ItemType::Link))
            noteGroup(child);
    };
    auto& items = m_docVars->GetItems();
    for (size_t i = 0; i < items.size(); ++i) {
        CLandmassItem& item = *items[i];
        if (i == 0) {
            // The base landmass takes one cell, where the other top-level items get a pair.
            item.MakeBaseLandmass(m_cells->NewCell(), m_docVars->GetMapSettings().Size);
            item.OwnCacheCells(m_cells.get());
        } else {
            LendCacheCells(item, true);
        }
        noteGroup(item);
        VisitChildren(item, bindChild);
    }
}

// Gives cells to the items that lack them and leaves the others alone, so it may be called again
// at any time. BindItemCaches, in contrast, attaches new cells to each item it visits.
void CAtlavantDoc::SettleCacheCells()
{
    VisitTree(*m_docVars, [this](CItem& item, CacheRole role) { GiveCells(item, role); });
}

// Attaches new cells whatever the item had before and returns the id of the attachment. The item
// is also told which store its cells come from.
int CAtlavantDoc::LendCacheCells(CItem& item, bool pair)
{
    const int id = pair ? item.AttachCacheSlotPair(m_cells->NewCell(), m_cells->NewCell())
                        : item.AttachRenderCache(m_cells->NewCell());
    item.OwnCacheCells(m_cells.get());
    return id;
}

void CAtlavantDoc::GiveCells(CItem& item, CacheRole role)
{
    // An item that has its cells keeps them, and with them the pictures already drawn.
    if (item.HasCacheSlots())
        return;
    switch (role) {
    // Composite fills the second slot alone, Single the first alone, and Pair both.
    case CacheRole::Composite:
        item.SetCacheSlots(nullptr, m_cells->NewCell());
        break;
    case CacheRole::Pair:
        item.SetCacheSlots(m_cells->NewCell(), m_cells->NewCell());
        break;
    case CacheRole::Single:
        item.SetCacheSlots(m_cells->NewCell(), nullptr);
        break;
    }
    item.OwnCacheCells(m_cells.get());
}

// The cheaper counterpart of SettleCacheCells for a step that left the item set as it was: it
// looks just at the items the step read again.
void CAtlavantDoc::SettleCellsOfReadItems()
{
    // The children the step took away gave their cells back as they went.
    auto give = [this](CItem& child, CacheRole role) { GiveCells(child, role); };
    // The two lists run side by side: read[i] tells which children of items[i] were read. An item
    // beyond the end of the second list has its children visited in full.
    const std::vector<CLandmassItem*>& items = m_history.GetLastStepReadItems();
    const std::vector<CUpdateMgr::ReadChildren>& read = m_history.GetLastStepReadChildren();
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i])
            continue;
        // The children the step kept have their cells.
        if (i < read.size() && !read[i].all) {
            for (CItem* child : read[i].children)
                VisitChild(*items[i], *child, give);
            continue;
        }
        VisitChildren(*items[i], give);
    }
}

void CAtlavantDoc::ApplyTheme(const CMapTheme& theme, bool alsoMap)
{
    CMapTheme& own = m_docVars->GetTheme();
    // Copied first; what follows reads from the map's own copy, so theme may be that same object.
    own = theme;
    if (alsoMap) {
        m_docVars->GetMapSettings() = own.GetMapSettings();
        // A theme without a canvas record leaves the canvas as it is.
        if (const CItemProperties* canvas = own.GetProperties(ItemType::Canvas))
            m_docVars->GetCanvas().ApplyProperties(*canvas);
        m_docVars->GetShorelineSettings() = own.GetShoreline();
    }
    for (ItemType type : WorkingTypes()) {
        const CItemProperties* record = own.GetProperties(type);
        CItemProperties* current = GetCurrentProperties(type);
        // A type the theme has no record for keeps the tools' present one.
        if (record && current)
            current->Assign(*record);
    }
    for (ItemType type : WorkingTypes()) {
        // The items take the current records and not the theme's, so those whose type the theme
        // lacks are brought in line too.
        CItem* item = GetWorkingItem(type);
        const CItemProperties* current = GetCurrentProperties(type);
        if (type != ItemType::Partition && item && current)
            item->ApplyProperties(current);
    }
}

// ---- after loading -----------------------------------------------------------------------

void CAtlavantDoc::RelinkMissingImages(const wxString& documentPath)
{
    const wxString folder = documentPath.BeforeLast('/');
    auto& items = m_docVars->GetItems();
    // The pictures of the landmasses (the base one aside), then the canvas:
    // a file several of them name is asked about once.
    std::vector<CImageProp> pictures;
    // One place for each landmass but the base one, plus one for the canvas, makes the number of
    // items.
    pictures.reserve(items.size());
    for (size_t i = 1; i < items.size(); ++i)
        pictures.push_back(items[i]->GetLandmassProperties().GetBackgroundImage());
    CMapCanvas& canvas = m_docVars->GetCanvas();
    CCanvasProperties canvasProperties = canvas.CopyProperties();
    pictures.push_back(canvasProperties.GetImage());

    std::vector<CImageProp*> each;
    // The pointers are taken once pictures is complete, since a vector that grows may move its
    // elements.
    for (CImageProp& picture : pictures)
        each.push_back(&picture);
    const std::vector<bool> changed = ResolveMissingPictures(each, folder, m_prompter);
    // Only the records of the landmasses whose picture moved are copied.
    for (size_t i = 0; i + 1 < items.size(); ++i) {
        // Entry i belongs to item i + 1, as the base landmass was left out. With three items,
        // entries 0 and 1 are items 1 and 2, and entry 2 is the canvas.
        if (!changed[i])
            continue;
        CLandmassProperties record = items[i + 1]->GetLandmassProperties();
        record.SetBackgroundImage(pictures[i]);
        items[i + 1]->ApplyProperties(&record);
    }
    // The canvas was added last, so there is at least this one entry.
    if (changed.back()) {
        canvasProperties.SetImage(pictures.back());
        canvas.ApplyProperties(canvasProperties);
    }
}

void CAtlavantDoc::ReplaceMissingFonts()
{
    // The label styles in the order the question goes through them.
    static constexpr int kStyleOrder[] = {
        LABEL_STYLE_BOUNDARY, LABEL_STYLE_FEATURE,  LABEL_STYLE_WATER,        LABEL_STYLE_LANDMASS, LABEL_STYLE_RAILROAD,
        LABEL_STYLE_REGION,   LABEL_STYLE_RIVER,    LABEL_STYLE_ROAD,         LABEL_STYLE_TRAVEL_ROUTE,
    };
    CLabelStyleSet& styles = m_docVars->GetLabelStyles();
    std::vector<FontFaceUse> uses;
    // The style is captured by value because the loop variable changes, the set by reference
    // because the change has to reach it. The font is copied and put back with a new face, so its
    // other attributes stay.
    for (int style : kStyleOrder)
        uses.push_back({styles.GetFont(style).GetFace(), [&styles, style](const wxString& face) {
                            CFontProp font = styles.GetFont(style);
                            font.SetFace(face);
                            styles.SetFont(style, font);
                        }});
    ReplaceMissingFaces(uses, m_prompter);
}

// ---- undo ------------------------------------------------------------------------------------

bool CAtlavantDoc::RecordUndoAction(int subject, int action, const std::vector<int32_t>& ids, const PointF& position,
                                    const SizeF& size)
{
    // Called after the map was changed. The record lies in m_docVars and is therefore stored with
    // the state it describes.
    CUndoRecord& pending = m_docVars->GetUndoRecord();
    pending.Subject = subject;
    pending.Action = action;
    // The new state is the newest, so there is no step after it to redo.
    pending.NextSubject = UNDO_SUBJECT_NONE;
    pending.NextAction = UNDO_ACTION_NONE;
    pending.ItemIds = ids;
    // A unit to spare around the area (a line along an axis has one of no
    // height or width); a step of no area at all keeps none.
    pending.Bounds = size.Width <= 0 && size.Height <= 0
                         ? RectF(0, 0, 0, 0)
                         : WithDrawnReach(*m_docVars, m_history, ids,
                                          RectF(position.X - 1, position.Y - 1, size.Width + 2, size.Height + 2));
    m_lastEditKind = 0;
    // Notes the overlays for the state being left, while its slot is still the current one, unless
    // a note exists. After the push the new slot gets its own.
    NoteShownOverlays(false);
    if (!m_history.Push(*m_docVars)) {
        RefuseStep();
        return false;
    }
    NoteRecordedState();
    NoteShownOverlays(true);
    if (StepKeepsLayerStates(subject, action)) {
        std::vector<bool> states;
        if (GetLayerExpansionStates(states))
            m_docVars->SetLayerExpansionStates(states);
    }
    // Not SetModified, which could wipe out the number of the saved state; with that kept, undoing
    // back to it shows the map as saved again.
    ShowModified(true);
    return true;
}

bool CAtlavantDoc::RecordItemUndoAction(int itemType, int action, const std::vector<int32_t>& ids,
                                        const PointF& position, const SizeF& size)
{
    return RecordUndoAction(GetItemTypeUndoSubject(itemType), action, ids, position, size);
}

// Adds a further change to the step just recorded instead of making a new one. The area grows to
// hold both changes, and the items are those the step already names.
bool CAtlavantDoc::AmendUndoStep(const PointF& position, const SizeF& size)
{
    CUndoRecord& pending = m_docVars->GetUndoRecord();
    pending.Bounds =
        UnionOf(pending.Bounds, WithDrawnReach(*m_docVars, m_history, pending.ItemIds, RectF(position.X, position.Y, size.Width, size.Height)));
    bool recorded = false;
    // While a redo is possible the current state is not the newest one, so replacing the newest
    // would destroy a state ahead. The change then becomes a step of its own.
    if (m_history.CanRedo()) {
        // The newest slot holds a state the user can still redo to.
        pending.NextSubject = UNDO_SUBJECT_NONE;
        pending.NextAction = UNDO_ACTION_NONE;
        recorded = m_history.Push(*m_docVars);
    } else {
        recorded = m_history.ReplaceNewest(*m_docVars);
    }
    if (!recorded) {
        m_lastEditKind = 0;
        RefuseStep();
        return false;
    }
    // The slot's content has changed, so it takes a new number. If the map was saved at state 5
    // and this makes it 6, coming back to the slot does not count as saved.
    NoteRecordedState();
    NoteShownOverlays(true);
    ShowModified(true);
    return true;
}

void CAtlavantDoc::NoteShownOverlays(bool replace)
{
    const int slot = m_history.GetCurrent();
    // With replace false an earlier note wins, so a state keeps what was first noted for it.
    if (replace || !m_shownOverlays.contains(slot))
        m_shownOverlays[slot] = ShownOverlays{m_grid.IsShown(), m_projection.IsShown()};
}

void CAtlavantDoc::RefuseStep()
{
    // Taking the change back may have made items anew, and those have no cells yet.
    SettleCacheCells();
    // The archive's reason names no file here: the user is told what it
    // means instead.
    if (m_history.GetLastSharedId() != 0)
        Tell(_("The last change could not be recorded for undo and has been taken back: it would have left two "
               "items of the map that the undo history cannot tell apart, and undoing it could have lost one of "
               "them."),
             true);
    else
        Tell(_("The last change could not be recorded for undo and has been taken back: it gave the map a value "
               "that cannot be stored, such as a coordinate that is not a number."),
             true);
}

// The common end of Undo and Redo. Returns the area to redraw, or nothing when the step failed.
std::optional<RectF> CAtlavantDoc::AfterStep(bool stepped, int before, const RectF& beforeBounds)
{
    // Items made or destroyed by the step take or give back their cells.
    if (!stepped || m_history.HasLastStepChangedTheItemSet())
        SettleCacheCells();
    else
        SettleCellsOfReadItems();
    m_lastEditKind = 0;
    if (!stepped) {
        Tell(_("The map cannot go to that state of the undo history: its copy is damaged. The map stays as it is.") +
                 wxS("\n\n") + m_history.GetLastError(),
             true);
        return std::nullopt;
    }
    // The border that is saved and drawn follows the state stepped to (its
    // display toggle stays).
    m_border = m_docVars->GetBorder();
    // Back at the saved state the map is as saved again.
    if (m_history.GetCurrent() != before) {
        const auto state = m_slotStates.find(m_history.GetCurrent());
        ShowModified(m_savedState == 0 || state == m_slotStates.end() || state->second != m_savedState);
    }
    // The grid takes the settings of the state the map went to; a change
    // builds its bitmap anew at the next draw.
    if (m_grid.GetSettings() != m_docVars->GetGridSettings())
        m_grid.SetSettings(m_docVars->GetGridSettings());
    // So does the projection overlay (its picture is rendered again when
    // next drawn).
    if (static_cast<const CProjectionSettings&>(m_projection) != m_docVars->GetProjectionSettings())
        static_cast<CProjectionSettings&>(m_projection) = m_docVars->GetProjectionSettings();
    // Both are shown as they were in that state, when it was noted.
    if (const auto noted = m_shownOverlays.find(m_history.GetCurrent()); noted != m_shownOverlays.end()) {
        m_grid.SetShown(noted->second.grid);
        m_projection.SetShown(noted->second.projection);
    }
    // A state recorded with no area (the first one of the history) adds
    // nothing to the step's.
    return UnionOf(beforeBounds, m_docVars->GetUndoRecord().Bounds);
}

std::optional<RectF> CAtlavantDoc::Undo()
{
    // Copied before the step, which replaces the record in m_docVars with that of the state it
    // goes to.
    const RectF before = m_docVars->GetUndoRecord().Bounds;
    const int at = m_history.GetCurrent();
    const bool stepped = m_history.Undo(*m_docVars);
    return AfterStep(stepped, at, before);
}

std::optional<RectF> CAtlavantDoc::Redo()
{
    // Here it is the area of the state being left; the area of the redone step is read in
    // AfterStep.
    const RectF before = m_docVars->GetUndoRecord().Bounds;
    const int at = m_history.GetCurrent();
    const bool stepped = m_history.Redo(*m_docVars);
    return AfterStep(stepped, at, before);
}

bool CAtlavantDoc::ResetUndo(int depth)
{
    // A depth of 0 or less becomes 1. This has to happen before the cast, which would turn -1 into
    // a huge number.
    if (m_history.Reset(*m_docVars, static_cast<unsigned>(std::max(depth, 1)))) {
        // The numbers belong to slots of the old history and would be taken for states of the new
        // one.
        m_slotStates.clear();
        NoteRecordedState();
        // A map unchanged since it was opened or saved is at its saved state.
        if (!m_modified)
            m_savedState = m_slotStates[m_history.GetCurrent()];
        return true;
    }
    // With no recorded state there is nothing to compare with, so the map cannot count as back at
    // its saved state.
    m_slotStates.clear();
    m_savedState = 0;
    Tell(_("The map cannot be recorded for undo: it holds a value that cannot be stored, such as a coordinate "
           "that is not a number. Changes to it cannot be undone."),
         true);
    return false;
}

// The record of the current state names the step that led to it, which is the one an undo takes
// back.
wxString CAtlavantDoc::GetUndoMenuLabel() const
{
    const CUndoRecord& pending = m_docVars->GetUndoRecord();
    // With nothing to undo, the command alone: no empty subject after it.
    const wxString step = ::GetUndoStepText(pending.Action, pending.Subject);
    return step.empty() ? _("Undo") : wxString::Format(_("Undo %s"), step);
}

wxString CAtlavantDoc::GetRedoMenuLabel() const
{
    const CUndoRecord& pending = m_docVars->GetUndoRecord();
    // The next action and subject describe the step ahead. RecordUndoAction sets them to none, so
    // after a new edit the label is the command alone.
    const wxString step = ::GetUndoStepText(pending.NextAction, pending.NextSubject);
    return step.empty() ? _("Redo") : wxString::Format(_("Redo %s"), step);
}
