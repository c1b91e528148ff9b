// The auto-save manager as the running program hosts it: the open maps of
// the document manager, opening a recovered copy as a document, the
// start-up question (the program passes its question dialog), the repeating
// timer whose tick marks a save as due, the idle step that then writes the
// copies, the warning when auto-saving fails, and the last copies before the
// program dies.
//
// The manager is made once, when the start-up has finished (it reads the
// frame's advanced settings for its folder), and lives until the program
// ends. The documents reach it through the process-wide recovery access.
#pragma once

#include "document/DataRecovery.h"

#include <wx/timer.h>

#include <functional>
#include <memory>

class CAdvancedSettingsRecord;
class wxDocManager;
class wxFileConfig;

class CAppRecovery : public CDataRecoveryHost {
public:
    // The question at start; by default a message box captioned with the
    // program's name (tests answer it their own way).
    using Asker = std::function<bool(const wxString& message)>;
    // Shows a warning that auto-saving fails, or, given an empty text, takes
    // it away (the program uses the main frame's status bar).
    using Warner = std::function<void(const wxString& warning)>;

    CAppRecovery(wxDocManager* manager, Asker asker = {});
    ~CAppRecovery() override;
    CAppRecovery(const CAppRecovery&) = delete;
    CAppRecovery& operator=(const CAppRecovery&) = delete;

    // The folder the copies go under: the per-user local data folder, or the
    // advanced settings' auto-save folder when they say not to use the
    // default and it is an existing folder.
    static wxString ChooseFolder(const CAdvancedSettingsRecord& advanced, const wxString& defaultFolder);

    // Makes the manager (all features, the interval in milliseconds), with
    // its index in the configuration that is saved to configFile, and
    // installs it as the documents' recovery access. Once only.
    CDataRecovery* Start(int interval, const wxString& folder, wxFileConfig* config, const wxString& configFile);
    CDataRecovery* Get() const { return m_recovery.get(); }

    // Reads the index, clears the auto-save folder of what it does not
    // name, and when it names copies, asks and reopens them.
    void RecoverAtStart();
    // The frame's close, after the documents closed: the copies and their
    // index are kept (with fresh copies) or removed.
    void OnFrameClosed();
    // Idle time: writes the copies when a save is due.
    bool OnIdle();
    // Where auto-save failures are shown: the warning once when saving
    // begins to fail, an empty text once it works again.
    void SetWarner(Warner warner) { m_warner = std::move(warner); }
    // The last chance before the program ends: a recovery copy of every
    // modified map now, kept for the next start (CDataRecovery::
    // SaveEverythingNow). False when a copy could not be written or the
    // manager was not started.
    bool SaveEverythingNow();
    // How many maps have unsaved changes, asking for no memory: a crash
    // signal's handler counts them while the interrupted code may hold the
    // allocator's lock.
    int CountUnsavedMaps() const;

    // The repeating timer the manager starts and stops; a test ticks it at
    // once with Notify.
    wxTimer& GetTimer() { return m_timer; }

    // CDataRecoveryHost
    std::vector<CAtlavantDoc*> GetDocuments() override;
    CAtlavantDoc* OpenDocument(const wxString& path) override;
    bool AskRecover(const wxString& message) override;
    void StartTimer(int milliseconds) override;
    void StopTimer() override;
    void OnAutoSaveFailed(const wxString& message) override;
    void OnAutoSaveWorking() override;

private:
    wxDocManager* m_manager;
    Asker m_asker;
    Warner m_warner;
    wxTimer m_timer;
    std::unique_ptr<CDataRecovery> m_recovery;
};
