// The application's document manager: the toolkit's manager of open
// documents, document templates and the file history, with a counter of the
// new maps begun since the program started. The New command does not make a
// document itself: it asks the main frame (NewMapChoiceEvent) to run its
// new-map flow, which shows the new-map dialog and then makes the document
// through NewDocument.
#pragma once

#include <wx/docview.h>
#include <wx/event.h>

class CAtlavantDoc;

// The map document a framework document carries (the binding
// CAtlavantDocWx), or null.
CAtlavantDoc* GetMapDocument(wxDocument* document);

// Posted to the main frame by the New command: integer 0 (a plain new map),
// extra long the new-map counter after the command counted it.
wxDECLARE_EVENT(NewMapChoiceEvent, wxCommandEvent);

class CAtlavantDocManager : public wxDocManager {
public:
    // Counter 0; the framework initialised (file history made).
    CAtlavantDocManager();

    // A new map through the first template (whose document adds the base
    // landmass), counted; null without a template, or when the framework
    // made no map. The caller sets the map up, then ResetUndo and SetReady.
    CAtlavantDoc* NewDocument();
    // Opens a file through the template of its extension; null when it could
    // not be opened (the document told the user why).
    wxDocument* OpenDocument(const wxString& path);
    // Opens the file history's entry index without asking anything; a file
    // that is gone is reported and dropped from the history. Null for an
    // index without an entry.
    wxDocument* OpenRecentFile(int index);

    int GetNewMapCounter() const { return m_newMapCounter; }
    void SetNewMapCounter(int counter) { m_newMapCounter = counter; }
    // Where the New command's request goes (the main frame); nothing is
    // posted without one.
    void SetNewMapTarget(wxEvtHandler* target) { m_newMapTarget = target; }

    void OnOpenFileFailure() override {}
    // The Open dialog: its first filter shows every map the templates
    // read (both forms), then each template's own; the file's template,
    // by the filter chosen where the file matches it, else by its
    // extension. Saving asks the toolkit's way.
    wxDocTemplate* SelectDocumentPath(wxDocTemplate** templates, int noTemplates, wxString& path, long flags,
                                      bool save = false) override;
    // Files of the auto-save folder (copies opened by recovery) and shipped
    // files (the sample maps) stay out of the recent files.
    void AddFileToHistory(const wxString& file) override;
    // The New command: with a template, counts the map and posts the
    // request to the main frame.
    virtual void OnFileNew(wxCommandEvent& event);

private:
    int m_newMapCounter = 0;
    wxEvtHandler* m_newMapTarget = nullptr;

    wxDECLARE_EVENT_TABLE();
};
