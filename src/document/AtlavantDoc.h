// The map document: everything that makes up one open map, and every
// operation on it as a whole. It owns the document variables (the settings
// records, the guidelines and the tree of items), the undo history, its grid,
// projection and border objects, the cache cells of its
// items' bitmaps, one current properties record and one working item for
// each drawable item type, the measure-tool item, a default style record and
// the random engine its items draw from.
//
// The document needs no window. The toolkit's document and view framework
// reaches it through a thin binding of the view and application layers,
// which forwards new, open, save, close and the modified flag here and
// listens to the changes of the modified flag and the title (an observer).
// Messages and questions for the user go through a prompter that the GUI
// layers implement with message boxes (tests answer them themselves);
// without one, messages go to the log and the close question keeps the
// document open.
//
// Files are outside input: a file that cannot be read, is no map, is damaged
// or comes from an unsupported format is refused with a message and leaves
// the document as it was; saving goes through the archive's atomic writer,
// so a failed save leaves the old file as it was and the document modified.
#pragma once

#include "document/CacheCells.h"
#include "document/DocVars.h"
#include "records/StyleRecord.h"
#include "document/UpdateMgr.h"
#include "map/GuidelineItem.h"
#include "map/GuidelineProperties.h"
#include "map/MapBorder.h"
#include "map/MapGrid.h"
#include "map/MapProjection.h"
#include "map/MeasureToolItem.h"
#include "document/MapRuler.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <unordered_map>
#include <vector>

class CAtlavantDoc;
class CKeptRecords;
class CRecoveryCopy;
class CItem;
class CItemProperties;
class CMapArchive;
class CParentItem;
enum class CacheRole;

// The user, as the document asks and tells them things.
class CDocumentPrompter {
public:
    enum class SaveChoice { Save, DontSave, Cancel };

    virtual ~CDocumentPrompter() = default;
    // A message box captioned "Quillmere", with the error icon when error is
    // set, else the information icon.
    virtual void ShowMessage(const wxString& text, bool error) = 0;
    // Whether to save the changes of the document titled title before it
    // closes.
    virtual SaveChoice AskSaveChanges(const wxString& title) = 0;
    // Where to save a document that has no file yet; empty when the user
    // cancels.
    virtual wxString AskSavePath(const wxString& title) = 0;
    // A picture file of the map is missing: asks question (yes or no) and on
    // yes lets the user pick a file among the types of wildcard. The file
    // picked, or empty (the default: nobody to ask).
    virtual wxString LocateMissingFile(const wxString& /*question*/, const wxString& /*wildcard*/)
    {
        return wxString();
    }
    // The face names of the installed fonts; false when they cannot be told
    // (the default), and then no face counts as missing.
    virtual bool GetInstalledFaces(std::vector<wxString>& /*faces*/) { return false; }
    // A replacement for the missing face, with message: replacement holds
    // the face offered first and takes the user's choice; false when the
    // question was closed without one (the default).
    virtual bool AskReplacementFont(const wxString& /*missingFace*/, const wxString& /*message*/,
                                    wxString& /*replacement*/)
    {
        return false;
    }
};

// What follows the document's state (the framework binding).
class CDocumentObserver {
public:
    virtual ~CDocumentObserver() = default;
    virtual void OnModifiedChanged(CAtlavantDoc& /*document*/) {}
    virtual void OnTitleChanged(CAtlavantDoc& /*document*/) {}
};

// The auto-save manager as documents reach it; the application installs its
// manager (and removes it with null before destroying it).
class CDataRecoveryAccess {
public:
    virtual ~CDataRecoveryAccess() = default;
    virtual void OnDocumentModified(CAtlavantDoc* document) = 0;
    // The document's modified mark came on: it holds a change that neither
    // a save nor an auto-save copy holds.
    virtual void OnFirstUnsavedEdit(CAtlavantDoc* /*document*/) {}
    virtual void OnDocumentSaved(CAtlavantDoc* document) = 0;
    virtual void OnDocumentClosed(CAtlavantDoc* document) = 0;
    // Auto-save copies are kept at exit (so a closed document keeps its copy).
    virtual bool IsKeepingAutoSaves() const = 0;
    // A file of the auto-save folder (the document manager leaves such
    // files out of the recent files: they go once their map is saved or
    // closed).
    virtual bool IsAutoSaveCopy(const wxString& /*path*/) const { return false; }
};
void SetDataRecoveryAccess(CDataRecoveryAccess* access);
CDataRecoveryAccess* GetDataRecoveryAccess();

// Kinds of news for the auto-save manager.
enum DataRecoveryNotice : int {
    RECOVERY_NEW = 0,
    RECOVERY_MODIFIED = 1,
    RECOVERY_SAVED = 2,
    RECOVERY_CLOSED = 3,
};
// Tells the auto-save manager about a document: new or modified, saved,
// closed (only while copies are not kept at exit). Nothing without a manager
// or for another kind.
void NotifyDataRecovery(CAtlavantDoc* document, int kind);

// Whether the layers pane's tree state is kept with a step of this subject
// and action (those that change the tree or what it shows); an undo or
// redo of such a step brings the tree state back with the rebuilt tree.
bool StepKeepsLayerStates(int subject, int action);

// Whether a map is being opened (CAtlavantDoc::Open is under way): the
// questions an open asks run event loops of their own, in which nothing may
// start another open.
bool IsMapBeingOpened();

// The current document of the main frame's document manager, given by the
// application (null without one).
void SetActiveDocumentSource(std::function<CAtlavantDoc*()> source);
CAtlavantDoc* GetActiveDocument();

// The formats this program reads: 0.3 to 0.27.
enum class FileVersionCheck { Supported, Newer, Older };
FileVersionCheck CheckFileVersion(int major, int minor);
bool IsSupportedFileVersion(int major, int minor);

// The outcome of opening or saving: whether it worked, and the message the
// user was shown when it did not.
struct DocumentResult {
    bool ok = false;
    wxString message;
    explicit operator bool() const { return ok; }
};

class CAtlavantDoc {
public:
    // The random engine is seeded from the time.
    CAtlavantDoc();
    // A fixed seed (tests, reproducible runs).
    explicit CAtlavantDoc(uint32_t seed);
    // Deletes the cached bitmaps, then the rest.
    virtual ~CAtlavantDoc();
    CAtlavantDoc(const CAtlavantDoc&) = delete;
    CAtlavantDoc& operator=(const CAtlavantDoc&) = delete;

    void SetPrompter(CDocumentPrompter* prompter) { m_prompter = prompter; }
    CDocumentPrompter* GetPrompter() const { return m_prompter; }
    void SetObserver(CDocumentObserver* observer) { m_observer = observer; }

    // --- Life cycle -------------------------------------------------------------------
    // A new map: its only item is the base landmass (the main frame's picture
    // libraries, a new cache cell, the map size of the map settings). The
    // document is not ready until the new-map flow has set it up (ResetUndo,
    // SetReady).
    bool OnNewDocument();
    // Opens a map file of either form. On success the document holds the
    // map, one undo state, is ready, not modified, and takes the file's path
    // and name. A refused file (unreadable, no map, damaged, no base
    // landmass, an unsupported format) is shown to the user and changes
    // nothing, in the document or in the file.
    DocumentResult Open(const wxString& path);
    bool DoOpenDocument(const wxString& path) { return Open(path).ok; }
    // Saves the map to path, in the binary form for the extension "qlm" and
    // in XML for any other. On success the document takes the path and name,
    // is not modified, and the auto-save manager hears of it; a failure is
    // shown to the user and leaves the document modified and the old file as
    // it was.
    DocumentResult Save(const wxString& path);
    bool OnSaveDocument(const wxString& path) { return Save(path).ok; }
    // Writes the map to path and nothing else (the document's path, name and
    // modified flag stay): saving and auto-saving. On failure the reason goes
    // to error.
    [[nodiscard]] bool SaveToPath(const wxString& path, wxString* error = nullptr);
    bool DoSaveDocument(const wxString& path) { return SaveToPath(path); }
    // The bytes of the map's file in the binary form, whatever its own file
    // is (auto-save copies): written into memory, nothing saved. On failure
    // the reason goes to error.
    [[nodiscard]] bool EncodeBinaryFile(std::string& bytes, wxString* error = nullptr);
    // The same bytes, made from the last ones made so: the records of the
    // items (and of their own children) that no step changed since are
    // taken from those (document/KeptRecords.h), which the copy is kept
    // with. The copy only notes where it takes them: its bytes are put
    // together when first asked for (CRecoveryCopy::Bytes), on any thread.
    // room: about how large the bytes written afresh come out. On failure
    // the reason goes to error and nothing is kept.
    // With fromHistory, a copy that has no records to take (the first one)
    // notes the undo history's current state in their place when the map's
    // items are that state's objects: the records are written from it when
    // the bytes are put together, and this costs a look at each item. The
    // copy then holds the state as last recorded (an edit under way comes
    // with the next one).
    [[nodiscard]] bool EncodeRecoveryCopy(std::shared_ptr<const CRecoveryCopy>& copy, size_t room,
                                          wxString* error = nullptr, bool fromHistory = false);
    // Whether the document may close: a modified document asks the user to
    // save it (Save saves, and a failed or cancelled save keeps it open;
    // Don't Save lets it close; Cancel keeps it open).
    bool OnSaveModified();
    // The document closes: the auto-save manager hears of it.
    void OnCloseDocument();
    // OnSaveModified, then OnCloseDocument; false when the document stays
    // open.
    bool Close();
    // Writes the whole document into an archive that writes, or reads it
    // from one that reads (see Open). False when the archive failed or, when
    // reading, the file was refused.
    bool SerializeDocument(CMapArchive& archive);

    // --- State ------------------------------------------------------------------------
    bool IsModified() const { return m_modified; }
    // Marks the map changed (a change the undo history does not hold
    // leaves no state of it as the saved one) or saved (the history's
    // current state becomes the saved one).
    void SetModified(bool modified);
    void Modify(bool modified) { SetModified(modified); }
    wxString GetFilePath() const { return m_filePath; }
    void SetFilePath(const wxString& path) { m_filePath = path; }
    wxString GetTitle() const { return m_title; }
    void SetTitle(const wxString& title);
    bool IsReady() const { return m_ready; }
    void SetReady() { m_ready = true; }

    // A change the user is making in a dialog and has not confirmed yet (the
    // note being typed in the note editor): the recovery copies hold the map
    // as it would be were it confirmed, and the map needs a copy while the
    // dialog is open, as a modified one does. The function makes the change
    // on the map's items and gives back what takes it away again (empty:
    // nothing to make now); both run on this thread, around the writing of
    // one copy. An empty function ends it.
    using UnconfirmedEdit = std::function<std::function<void()>()>;
    void SetUnconfirmedEdit(UnconfirmedEdit edit);
    bool HasUnconfirmedEdit() const { return static_cast<bool>(m_unconfirmedEdit); }

    CDocVars& GetDocVars() { return *m_docVars; }
    const CDocVars& GetDocVars() const { return *m_docVars; }
    // A copy of the theme in the document variables.
    CMapTheme GetTheme() const { return m_docVars->GetTheme(); }
    // Gives the theme a copy of the current record (what new items of the
    // type take) of every type it holds a record of; with themedOnly, of
    // those whose row is themed alone (the theme made from the map's look).
    void PutCurrentRecords(CMapTheme& theme, bool themedOnly) const;
    CStyleRecord GetStyleRecord() const { return m_styleRecord; }
    // Copies every field into the document variables' map settings.
    void SetMapSettings(const CMapSettings& settings) { m_docVars->GetMapSettings() = settings; }
    // The settings of a new map that no edit has touched yet: they replace
    // the map settings, the base landmass takes their size, the map is ready
    // and its history starts again from it, so that undoing the first edit
    // comes back to this map. False (the user told) when the map cannot be
    // recorded.
    bool SetUpNewMap(const CMapSettings& settings);
    // A new map from the new-map dialog: the theme with its map settings,
    // canvas and shoreline (ApplyTheme with alsoMap), then the dialog's map
    // settings over them, the label styles of the default style record, the
    // graticule 100 pixels narrower than the map, the grid over the whole
    // map; then SetUpNewMap.
    bool SetUpNewMap(const CMapTheme& theme, const CMapSettings& settings);
    // Replaces the map's metadata; a change is an undoable step of the map
    // and marks the document modified.
    void SetMetadata(const CMapMetadata& metadata);
    int GetNextGroupId() const { return m_nextGroupId; }
    void SetNextGroupId(int id) { m_nextGroupId = id; }
    // The engine every random value of the document's items comes from.
    std::mt19937& GetRandom() { return m_random; }
    void SetRandomSeed(uint32_t seed) { m_random.seed(seed); }

    CMapGrid& GetGrid() { return m_grid; }
    CMapProjection& GetProjection() { return m_projection; }
    // Whether the grid and the projection overlay are shown belongs to the
    // state of the undo history the map is in: Undo and Redo give back the
    // flags the state they go to had. The flags of the current state are
    // noted here before a step changes them (replace false: unless noted
    // already), and when they change without a step (replace true).
    void NoteShownOverlays(bool replace);
    CMapBorder& GetBorder() { return m_border; }
    // The rulers of the map's view (not saved with the map).
    CMapRuler& GetRuler() { return m_ruler; }
    // The guidelines and their style, held with the document variables (an
    // undo step takes them back).
    std::vector<CGuidelineItem>& GetGuidelines() { return m_docVars->GetGuidelines(); }
    CGuidelineProperties& GetGuidelineProperties() { return m_docVars->GetGuidelineProperties(); }
    // The current properties record of a drawable type (the one a new item
    // of the type gets), or null for another type.
    CItemProperties* GetCurrentProperties(ItemType type) const;
    // Runs change on the current properties record of the type (nothing
    // without one): what a tool draws with, changed by the user. The map
    // file keeps the records of most types (not the feature's or the
    // link's), so a change of one of those marks the map modified. Whether
    // the record changed.
    bool ChangeCurrentProperties(ItemType type, const std::function<void(CItemProperties&)>& change);
    // The item the drawing tool of a type builds while the user draws, or
    // null for a type without one.
    CItem* GetWorkingItem(ItemType type) const;
    CMeasureToolItem& GetMeasureToolItem() { return m_measureTool; }

    // A new cache cell for an item the view or a parent creates, lent to it
    // until it owns it (CItem::OwnCacheCells with GetCellPool).
    Gdiplus::Bitmap** NewCacheCell() { return m_cells->NewCell(); }
    // Gives back a cell no item owns (its bitmap is deleted).
    bool FreeCacheCell(Gdiplus::Bitmap** cell) { return m_cells->FreeCell(cell); }
    // New cells that item owns (two with pair, else one) and with them a new
    // id, which it returns.
    int LendCacheCells(CItem& item, bool pair);
    CCacheCells* GetCellPool() { return m_cells.get(); }
    const CCacheCells& GetCacheCells() const { return *m_cells; }

    // --- After loading ----------------------------------------------------------------
    // Gives every item its cache cells and a new id (the base landmass its
    // composite cell, other top-level landmasses and the parents among the
    // children two cells, other children one) and raises the next group id
    // above every group found (links do not count).
    void BindItemCaches();
    // Copies the theme into the document variables; with alsoMap their map
    // settings, canvas and shoreline take the theme's. Each current
    // properties record takes the theme's record of its type, and each
    // working item but the partition its current record.
    void ApplyTheme(const CMapTheme& theme, bool alsoMap);

    // After a map was read from documentPath: each picture whose file is
    // missing (the background picture of every top-level landmass but the
    // base one, then the canvas picture) is looked for beside the map, then
    // in a folder beside it named like the picture's old folder, then the
    // user is asked to locate it: once for each missing file, whatever the
    // number of pictures that name it, which all take what was found.
    void RelinkMissingImages(const wxString& documentPath);
    // After a map was read: the user picks a replacement for each font face
    // of the label styles that is not installed, once per face. (Label
    // items carry no font of their own yet.)
    void ReplaceMissingFonts();

    // --- Undo -------------------------------------------------------------------------
    // Records an edit made just before: subject, action, the ids of its items
    // and the rectangle it touched (grown by 1 on every side). Structural
    // steps, map-wide changes and label text edits also keep the layers
    // pane's expansion states. Marks the document modified and ends a series
    // of amended edits. False when the edit cannot be recorded (its snapshot
    // cannot be written, as for a coordinate that is not finite): the edit
    // is taken back (the map is read back from the current state, and items
    // the edit made are gone), the user is told, and the document's modified
    // flag stays as it was.
    bool RecordUndoAction(int subject, int action, const std::vector<int32_t>& ids, const Gdiplus::PointF& position,
                          const Gdiplus::SizeF& size);
    // RecordUndoAction with the subject of an item type.
    bool RecordItemUndoAction(int itemType, int action, const std::vector<int32_t>& ids,
                              const Gdiplus::PointF& position, const Gdiplus::SizeF& size);
    // Adds an edit to the newest step (the pending bounds grow to hold the
    // rectangle) instead of recording one of its own. When the document is
    // not at the newest state (after an undo) the edit becomes a step of its
    // own, so no state that could be redone is overwritten. False, with the
    // edit taken back, as RecordUndoAction.
    bool AmendUndoStep(const Gdiplus::PointF& position, const Gdiplus::SizeF& size);
    // One step back or forward; the area to repaint (both steps' bounds).
    // The last-edit kind is reset, so the next edit never amends a step the
    // user moved away from. Nothing when the state to go to is damaged or
    // cannot be read back whole: the map stays as it was (items may have
    // been made anew from the current state), the position stays, and the
    // user is told.
    std::optional<Gdiplus::RectF> Undo();
    std::optional<Gdiplus::RectF> Redo();
    // Starts the history again from the map as it is; false (the user told)
    // when its snapshot cannot be written.
    bool ResetUndo(int depth);
    int CanUndo() const { return m_canUndo; }
    int CanRedo() const { return m_canRedo; }
    void SetCanUndo(int can) { m_canUndo = can; }
    void SetCanRedo(int can) { m_canRedo = can; }
    void SetLastEditKind(int kind) { m_lastEditKind = kind; }
    int GetLastEditKind() const { return m_lastEditKind; }
    // "Undo " or "Redo " with the action and subject labels of the pending
    // step (the one after it for Redo), translated as one text.
    wxString GetUndoMenuLabel() const;
    wxString GetRedoMenuLabel() const;
    static wxString GetUndoActionLabel(int code) { return ::GetUndoActionLabel(code); }
    static wxString GetUndoSubjectLabel(int code) { return ::GetUndoSubjectLabel(code); }
    const CUpdateMgr& GetUndoHistory() const { return m_history; }
    CUpdateMgr& GetUndoHistory() { return m_history; }

private:
    // A map read from a file before it replaces the document's.
    struct LoadedMap;
    enum class ReadOutcome { Read, Newer, Older, Damaged };

    void CreateTypeRecords();
    // Writes the map's file form; with kept, the items' records through it.
    void WriteDocument(CMapArchive& archive, CKeptRecords* kept, bool fromHistory = false);
    ReadOutcome ReadMap(CMapArchive& archive, LoadedMap& map);
    void TakeMap(LoadedMap& map, const wxString& path);
    DocumentResult Refuse(const wxString& message);
    void Tell(const wxString& message, bool error);
    // Cells for the items an undo snapshot created (their ids stay); the
    // items it removed gave theirs back as they went.
    void SettleCacheCells();
    // After a step that read some landmasses again and kept the others:
    // cells for the children it made. Its cost follows those landmasses, not
    // the map.
    void SettleCellsOfReadItems();
    // New cells for an item of the tree that has none, by how it holds them.
    void GiveCells(CItem& item, CacheRole role);
    // Settles the cells after an undo or redo and marks the document
    // modified when it moved; a refused step is told to the user.
    std::optional<Gdiplus::RectF> AfterStep(bool stepped, int before, const Gdiplus::RectF& beforeBounds);
    // A step that could not be recorded: the cells of the items the edit
    // made are freed and the user is told.
    void RefuseStep();
    // The history's current slot holds a state just recorded.
    void NoteRecordedState();
    // Sets the flag and tells the observer, the saved state as it is.
    void ShowModified(bool modified);

    // First, so that it outlives the items of the document; an item kept
    // after the document gives its cells back to the closed pool.
    CCellPool m_cells;
    CUpdateMgr m_history;
    std::unique_ptr<CDocVars> m_docVars;
    // The records of the last recovery copy.
    std::unique_ptr<CKeptRecords> m_keptRecords;
    UnconfirmedEdit m_unconfirmedEdit;
    int m_canUndo = 0;
    int m_canRedo = 0;
    bool m_ready = false;
    int m_lastEditKind = 0;
    CMapGrid m_grid;
    CMapProjection m_projection;
    // The shown flags of the grid and the projection overlay in each slot
    // of the undo history that has them noted.
    struct ShownOverlays {
        bool grid = false;
        bool projection = false;
    };
    std::unordered_map<int, ShownOverlays> m_shownOverlays;
    CMapBorder m_border;
    CMapRuler m_ruler;
    std::unique_ptr<CItemProperties> m_currentProperties[kItemTypeCount];
    CMeasureToolItem m_measureTool;
    std::unique_ptr<CItem> m_workingItems[kItemTypeCount];
    CStyleRecord m_styleRecord;
    int m_nextGroupId = 0;
    std::mt19937 m_random;
    wxString m_filePath;
    wxString m_title;
    bool m_modified = false;
    // Each state the undo history's slots hold, by a number given when the
    // state is recorded; the saved file's (0 when no state is known as
    // saved), so that Undo or Redo back to it clears the modified flag.
    std::unordered_map<int, uint64_t> m_slotStates;
    uint64_t m_statesRecorded = 0;
    uint64_t m_savedState = 0;
    ReadOutcome m_lastRead = ReadOutcome::Read;
    CDocumentPrompter* m_prompter = nullptr;
    CDocumentObserver* m_observer = nullptr;
};
