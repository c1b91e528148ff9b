// The auto-save manager's host in the program: the documents of the
// document manager, opening an auto-save copy as a document without asking
// anything, the start-up question in the question dialog, the timer whose
// tick marks a save as due, and the main frame held still while a copy
// opens. The application makes one with its document manager and main
// frame, hands it to the CDataRecovery it makes, and tells it that manager
// before CDataRecovery::Init starts the timer.
#pragma once

#include "document/DataRecovery.h"

#include <wx/timer.h>

#include <memory>

class wxDocManager;
class wxWindow;

// The auto-save timer: its tick only marks a save as due (the shell's idle
// handling writes the copies).
class wxTimerRecovery : public wxTimer {
public:
    wxTimerRecovery() : wxTimer() {}
    void SetRecovery(CDataRecovery* recovery) { m_recovery = recovery; }
    void Notify() override;

private:
    CDataRecovery* m_recovery = nullptr;
};

class CDataRecoveryHostWx : public CDataRecoveryHost {
public:
    // Neither is owned; the frame may be null.
    CDataRecoveryHostWx(wxDocManager* manager, wxWindow* frame);
    ~CDataRecoveryHostWx() override;
    CDataRecoveryHostWx(const CDataRecoveryHostWx&) = delete;
    CDataRecoveryHostWx& operator=(const CDataRecoveryHostWx&) = delete;

    // The manager the timer marks (null: none).
    void SetRecovery(CDataRecovery* recovery) { m_timer.SetRecovery(recovery); }

    std::vector<CAtlavantDoc*> GetDocuments() override;
    // Opens the copy through the document manager (the template of its
    // extension, no dialog). The copy's name stays out of the recent files.
    CAtlavantDoc* OpenDocument(const wxString& path) override;
    // The question dialog captioned "Quillmere" without its check box; true
    // for Yes.
    bool AskRecover(const wxString& message) override;
    void StartTimer(int milliseconds) override;
    void StopTimer() override;
    void BeginRecovery() override;
    void EndRecovery() override;

    const wxTimerRecovery& GetTimer() const { return m_timer; }

private:
    wxDocManager* m_manager;
    wxWindow* m_frame;
    wxTimerRecovery m_timer;
};
