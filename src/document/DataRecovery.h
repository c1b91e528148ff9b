// The auto-save manager: at an interval it writes a copy of every modified
// open map into the auto-save folder and keeps an index from each document
// to its newest copy in the configuration group "/Autosave". A normal exit
// deletes the copies and the group; after a crash the group survives, and at
// the next start the user is asked once whether to reopen the copies, which
// then open as modified documents titled "<title> [Recovered]", or lose them.
//
// The manager needs no window. The application gives it a host: the open
// documents, opening a file as a document, the start-up question, and the
// timer whose tick only marks a save as due; the shell's idle handling then
// calls RunIdleStep, which does the writing. The timer runs from the first
// unsaved edit (a document's modified mark coming on) while any document is
// modified, so the first copy of a session's work is due one interval after
// its first change; a step that finds nothing to copy stops it.
//
// A crash at any moment leaves a copy of every modified map that the index
// on the disk names: a new copy is written through the atomic writer, read
// back, entered in the index and the index flushed before the copy it
// replaces is deleted. A copy holds the binary form of the map whatever the
// map's own file is (reading it back checks its header), and with
// FEATURE_BACKGROUND the idle step only takes the map's bytes: a worker
// thread writes and checks the file, and the index names the copy at the
// idle step after it is done (the worker wakes the idle handling). A copy
// that has no records of the copy before to take (a session's first) takes
// the undo history's current state instead of writing every item: the
// worker reads the state into items of its own and writes their records. Whatever
// else the manager is asked first waits for the copies being written. The index and the configuration are written through
// the atomic writer too (SaveConfigFile) when the manager is given the
// configuration file.
//
// Keys: a document is indexed under its file path (".qlm" added when it has
// no extension), or, without a file, its title followed by ".qlm". Two open
// documents whose keys are alike (the same file twice, two new maps of one
// name, names that differ only in letter case, which the configuration file
// does not tell apart) get entries of their own: the second key carries a
// numbered suffix that is dropped where the key is read as a path or title.
#pragma once

#include "document/AtlavantDoc.h"
#include "document/ConfigFile.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

class wxConfigBase;
class wxFileConfig;

// What the manager asks of the application.
class CDataRecoveryHost {
public:
    virtual ~CDataRecoveryHost() = default;
    // The open documents in the document manager's order.
    virtual std::vector<CAtlavantDoc*> GetDocuments() = 0;
    // Opens a file as a new document without asking for anything; null when
    // it cannot be opened (the document has told the user why).
    virtual CAtlavantDoc* OpenDocument(const wxString& path) = 0;
    // Whether to bring back the auto-saved copies (the question is asked
    // once for all of them).
    virtual bool AskRecover(const wxString& message) = 0;
    // The timer: started repeating at an interval, and stopped. Its tick
    // calls CDataRecovery::SetAutoSaveDue(true) and nothing else.
    virtual void StartTimer(int /*milliseconds*/) {}
    virtual void StopTimer() {}
    // Around the opening of a recovered document (the main frame holds its
    // drawing meanwhile).
    virtual void BeginRecovery() {}
    virtual void EndRecovery() {}
    // Auto-saving began to fail: told once, however many saves fail after
    // it, with a message that says what failed. Then told once that it works
    // again, after the first save that wrote every copy.
    virtual void OnAutoSaveFailed(const wxString& /*message*/) {}
    virtual void OnAutoSaveWorking() {}
};

class CDataRecovery : public CDataRecoveryAccess {
public:
    // Feature bits; the application passes all of them (kAllFeatures).
    enum : int {
        FEATURE_AUTOSAVE = 0x04,  // with FEATURE_TIMER: copies are written
        FEATURE_TIMER = 0x08,     // Init starts the host's timer
        FEATURE_INDEX = 0x10,     // the document notices keep the index
        FEATURE_RECOVER = 0x20,   // with FEATURE_INDEX: recovery at start
        kAllFeatures = 0x3F,
        // The idle step's copies are written by a worker thread.
        FEATURE_BACKGROUND = 0x40,
    };
    static constexpr int kDefaultInterval = 240000;  // milliseconds (4 minutes)

    CDataRecovery(int flags, int interval, CDataRecoveryHost* host);
    // Tries once more to delete the copies whose deletion failed, and stops
    // the timer.
    ~CDataRecovery() override;
    CDataRecovery(const CDataRecovery&) = delete;
    CDataRecovery& operator=(const CDataRecovery&) = delete;

    // The configuration the index lives in, and the file it is saved to
    // through the atomic writer (see SaveConfigFile). Without it the index
    // goes to the global configuration, which is flushed its own way.
    void SetConfig(wxFileConfig* config, const wxString& file);

    // The folder becomes baseFolder + "/Autosave" (the base folder is made
    // when missing, the auto-save folder with the first copy); the timer
    // starts when a document is modified already, else at the first unsaved
    // edit. Always true.
    bool Init(const wxString& baseFolder);
    int GetInterval() const { return m_interval; }
    // Stores the interval and restarts the timer with it when it runs.
    void SetInterval(int milliseconds);
    wxString GetFolder() const { return m_folder; }
    void SetFolder(const wxString& folder) { m_folder = folder; }
    bool IsAutoSaveDue() const { return m_due; }
    void SetAutoSaveDue(bool due) { m_due = due; }
    bool IsKeepingAutoSaves() const override { return m_keepOnExit; }
    void SetKeepingAutoSaves(bool keep) { m_keepOnExit = keep; }

    // --- The index in the configuration ----------------------------------------------
    // Writes every entry into "/Autosave" and saves the configuration.
    // True when the index has an entry and the configuration was saved.
    bool WriteIndex();
    // Reads "/Autosave" into the index and deletes the group; true when an
    // entry was read. Entries written by older versions (with ">" for "/")
    // read the same. An entry that names anything but a copy in the
    // auto-save folder under a copy's name (IsIndexedCopy) is dropped
    // unread: its file is neither offered nor removed (a copy in the folder
    // it may have named is adopted at the start all the same).
    bool ReadIndex();
    // The name of an index entry in the configuration for a key, and back:
    // "/" is written ">", and "%", ">" and control characters as "%" and two
    // hexadecimal digits.
    static wxString EscapeEntryName(const wxString& key);
    static wxString UnescapeEntryName(const wxString& name);

    // --- Saving ---------------------------------------------------------------------------
    // The idle-time step: when a save is due, a copy of every modified open
    // document (which stays modified), then the index; the due mark is
    // cleared, and the timer stopped when no document was modified. False
    // when nothing was due. A step that leaves a modified
    // document without a new copy, or the copies without an index on the
    // disk that names them, is a failure; one that copies every modified
    // document is a success; the host hears when the one follows the other
    // (OnAutoSaveFailed, OnAutoSaveWorking).
    bool RunIdleStep();
    // Whether the last step that had copies to write failed.
    bool IsAutoSaveFailing() const { return m_failing; }
    // Waits for the copies being written in the background and takes them
    // as the idle step takes the ones it writes itself: the index names
    // those written, the host hears of the step's outcome.
    void FinishPendingCopies();
    // Whether copies, or the index that names them, are being written.
    bool HasPendingCopies() const { return !m_pending.empty() || m_stepOpen || m_indexWrite.has_value(); }
    // A modified document, or one with an edit not yet confirmed
    // (CAtlavantDoc::SetUnconfirmedEdit), gets a new copy that replaces its
    // old one (the document's modified flag becomes keepModified); any
    // other loses its copy. A failed write keeps the old copy and the index as
    // they were. False only without auto-saving or without a document.
    bool AutoSaveDocument(CAtlavantDoc* document, bool keepModified);
    // AutoSaveDocument(document, false) for every open document.
    bool AutoSaveAll();
    // The last chance before the program ends: at once, due or not, a copy
    // of every modified open document (which stays modified) and the index;
    // a document whose copy throws is passed over. The copies are then kept
    // at exit, so the next start offers them as after a crash. True when
    // every modified document has a copy that the index on the disk names.
    bool SaveEverythingNow();

    // --- Document notices -----------------------------------------------------------------
    // A new document, or one whose key changed, is registered under its key
    // with no copy (ignored while RecoverDocuments runs).
    void OnDocumentModified(CAtlavantDoc* document) override;
    // The timer starts (one interval until the copy) unless it runs.
    void OnFirstUnsavedEdit(CAtlavantDoc* document) override;
    // The document's copy goes; it is registered again under its new path.
    void OnDocumentSaved(CAtlavantDoc* document) override;
    // The document's copy and entry go; the configuration group is pruned.
    void OnDocumentClosed(CAtlavantDoc* document) override;

    // --- Exit -----------------------------------------------------------------------------
    // Before the documents close: when copies are kept at exit, a copy of
    // every modified document (marked not modified) and the index.
    void BeforeDocumentsClose();
    // After the documents closed: every copy and the group "/Autosave" are
    // deleted. Does nothing, and answers false, while a document is still
    // open (its close was cancelled), or when copies are kept at exit.
    bool AfterDocumentsClosed();

    // Whether the file lies in the auto-save folder.
    bool IsAutoSaveCopy(const wxString& path) const override;
    // Whether the path is one a copy of this manager has: in the auto-save
    // folder, named as MakeAutoSavePath names copies.
    bool IsIndexedCopy(const wxString& path) const;

    // Deletes one copy (nothing for an empty path); a failure is remembered
    // and tried again when the manager goes.
    void RemoveAutoSaveFile(const wxString& path);
    // Deletes every copy the index names; the keys stay, with empty paths.
    void RemoveAllAutoSaveFiles();

    // --- Start-up -------------------------------------------------------------------------
    // The start: reads the index, deletes the copies it names whose maps
    // were saved after them (RemoveCopiesOfSavedMaps), adopts every copy in
    // the folder it does not name (AdoptFolderCopies: a lost or cut index
    // loses no copy), clears the folder of the temporary files of killed
    // writes (SweepFolder), then, when any copy is known, offers the copies
    // (RecoverDocuments). A copy goes only with the answer No, or when its
    // map was saved after it. True when a copy was offered.
    bool RecoverAtStart();
    // Deletes each copy the index names whose key is the path of a map file
    // last written after the copy; its entry keeps no copy.
    void RemoveCopiesOfSavedMaps();
    // Enters every complete copy in the folder that the index does not name
    // (a regular file of the user's, named as copies are) under the key its
    // name ends with, as a map without a file of that name; true when one
    // was entered.
    bool AdoptFolderCopies();
    // Removes from the auto-save folder what no run can use: the temporary
    // files of copies whose writing was killed (their writer's lock is
    // free). Complete copies and other files stay.
    void SweepFolder();
    // False; kept for the start-up sequence.
    bool FindRecoverableFiles() { return false; }
    // Asks whether to recover and records the answer for every copy.
    void PromptRecovery();
    // Offers the copies the index names that exist (one question), then
    // opens them as recovered documents or deletes them; the index is saved
    // afterwards. Always true.
    bool RecoverDocuments();
    // The question asked at start.
    static wxString GetRecoveryQuestion();

    // --- Names ----------------------------------------------------------------------------
    // The key a document would be indexed under now (see the header).
    static wxString GetDocumentFileName(const CAtlavantDoc* document);
    // A new copy's path for a key: the folder, a random UUID, "." and the
    // key's last path component; makes the folder when missing.
    wxString MakeAutoSavePath(const wxString& key);
    // "<title> [Recovered]", translated.
    static wxString MakeRecoveredTitle(const wxString& title);
    wxString GetTitleBeforeRecovery(const CAtlavantDoc* document) const;
    // A random (version 4) UUID in its 36-character text form.
    static wxString MakeUuid();
    // The key without the suffix that sets apart the entries of alike keys.
    static wxString BaseKeyOf(const wxString& indexKey);

    // For tests and the shell: the index (key to copy path, empty for none)
    // and the key a document is registered under (empty when none).
    const std::map<wxString, wxString>& GetIndex() const { return m_index; }
    wxString GetDocumentKey(const CAtlavantDoc* document) const;
    const wxArrayString& GetFailedRemovals() const { return m_failedRemovals; }

private:
    enum class CopyOutcome { None, Written, Failed, Pending };
    // A copy a worker is writing: its bytes went with it, the failure (empty
    // when the file is on the disk and reads back) comes back.
    struct PendingCopy {
        const CAtlavantDoc* document = nullptr;
        wxString key;
        wxString path;
        std::future<wxString> written;
    };

    bool AutoSaves() const { return (m_flags & (FEATURE_AUTOSAVE | FEATURE_TIMER)) != 0; }
    // The host's timer, started at the interval unless it runs, and stopped.
    void StartTimer();
    void StopTimer();
    bool KeepsIndex() const { return (m_flags & FEATURE_INDEX) != 0; }
    wxConfigBase* Config() const;
    // Whether the configuration file is held (IsConfigFileHeld): the index
    // stays in memory, and counts as saved.
    bool IndexIsHeld() const;
    bool SaveConfig();
    // Writes the index into the configuration and saves it, waiting for the
    // writer; whether it was saved.
    bool SaveIndex();
    // Writes the index into the configuration and asks for it on the disk:
    // the settings file's writer writes it, then removes the copies it
    // replaced, waited for with wait (a failure's reason to failure), else
    // left under way (m_indexWrite); for a held file or another
    // configuration it is saved at once. False when it failed at once.
    bool StartIndexWrite(bool wait, wxString* failure);
    // Takes the outcome of the index write under way: waiting for it with
    // wait, else only when it is done (false while it is not). A failure
    // keeps the copies it was to remove for the next index, and its reason
    // goes to failure.
    bool SettleIndexWrite(bool wait, wxString* failure);
    struct IndexWrite;
    // Takes what an index write did.
    void TakeIndexWrite(const IndexWrite& write, const ConfigFileWrite& outcome, wxString* failure);
    // Whether the index on the disk is the one held (saved last, the group
    // touched by nothing else since).
    bool IsIndexOnDisk() const { return m_savedIndex && *m_savedIndex == m_index; }
    // AutoSaveDocument's work: None for a document that needs no copy (its
    // old copy is deleted), else whether the copy was written and read back;
    // a failure's reason goes to error.
    // With background (and FEATURE_BACKGROUND) the file is left to a
    // worker: Pending.
    CopyOutcome WriteCopy(CAtlavantDoc* document, bool keepModified, wxString* error, bool background = false);
    // Takes a copy whose file was written (failure empty) or not: the index
    // names it, the copy it replaces goes once the index is saved, and the
    // document (when given) is marked modified or not as asked.
    // The index is saved at once unless saveIndex is false (the idle step's
    // copies: their step writes it once).
    CopyOutcome TakeCopy(CAtlavantDoc* document, const wxString& key, const wxString& path, bool keepModified,
                         const wxString& failure, wxString* error, bool saveIndex = true);
    // Takes the copies the workers are done with (all of them, waiting, with
    // wait); the host hears the outcome of a step once all its copies are
    // taken.
    void CollectCopies(bool wait);
    // Tells the host when a save's outcome differs from the last one's.
    void NoteSaveOutcome(bool saved, const wxString& reason);
    // Registers the document under an index key for the key that no other
    // document holds and that no other entry takes in the configuration.
    wxString Register(CAtlavantDoc* document, const wxString& key);
    void Forget(const CAtlavantDoc* document);
    // Deletes the copies a newer copy replaced, once an index naming the
    // newer one is on the disk.
    void RemoveSuperseded();
    void RecoverEntry(const wxString& indexKey, const wxString& path);
    void PruneConfig();
    // The complete copies in the folder (regular files of the user's, named
    // as copies are) that the index does not name, as paths.
    std::vector<wxString> ListUnindexedCopies() const;

    std::map<wxString, wxString> m_index;
    // The index as last saved to the disk (none before, or after anything
    // else changed the group).
    std::optional<std::map<wxString, wxString>> m_savedIndex;
    std::map<wxString, bool> m_choices;
    std::map<const CAtlavantDoc*, wxString> m_keys;
    std::map<const CAtlavantDoc*, wxString> m_titlesBefore;
    // The size of each map's last copy, by index key: the room the next
    // one's bytes are given.
    std::map<wxString, size_t> m_copySizes;
    wxArrayString m_failedRemovals;
    // Copies replaced by a newer one while the index on the disk may still
    // name them.
    std::vector<wxString> m_superseded;
    wxString m_folder;
    int m_flags = 0;
    int m_interval = kDefaultInterval;
    bool m_due = false;
    bool m_keepOnExit = false;
    // The program is ending (SaveEverythingNow ran): nothing is deleted.
    bool m_ending = false;
    bool m_busy = false;
    // Whether the host's timer is used (FEATURE_TIMER, a host), and runs.
    bool m_timed = false;
    bool m_timerRunning = false;
    bool m_failing = false;
    std::vector<PendingCopy> m_pending;
    // The index being written by the settings file's writer, and the copies
    // it removes once it is on the disk.
    struct IndexWrite {
        ConfigWriteTicket ticket = 0;
        std::vector<wxString> removals;
    };
    std::optional<IndexWrite> m_indexWrite;
    // A step whose copies are being written: its outcome so far.
    bool m_stepOpen = false;
    bool m_stepSaved = true;
    wxString m_stepReason;
    CDataRecoveryHost* m_host = nullptr;
    wxFileConfig* m_config = nullptr;
    wxString m_configFile;
};
