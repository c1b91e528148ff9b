// The toolkit's binding of a map document: a wxDocument that owns one
// headless CAtlavantDoc and forwards new, open, save, close and the modified
// flag to it. It answers the document's questions and messages with message
// boxes captioned "Quillmere" and the toolkit's file dialogs, and follows the
// map's modified flag, title and file (a map that has no file any more, as
// one brought back from an auto-save copy that never had one, is saved
// through Save As, never over the file it was read from). The question for a
// missing font goes to the user interface's dialog, which the application
// installs (SetReplacementFontQuestion).
//
// The two document templates of maps (the binary form "*.qlm" and the XML
// form "*.qlmx", both creating this document with a CQLMView) are made by
// CreateMapDocTemplates for whichever document manager the application uses.
#pragma once

#include "document/AtlavantDoc.h"

#include <wx/docview.h>

#include <functional>
#include <memory>

class CAtlavantDocWx : public wxDocument, public CDocumentPrompter, public CDocumentObserver {
public:
    CAtlavantDocWx();
    ~CAtlavantDocWx() override;

    // The map itself.
    CAtlavantDoc& GetMap() { return *m_map; }
    const CAtlavantDoc& GetMap() const { return *m_map; }

    // A map opened from a file gets its view (its tab) only once it has
    // been read: one that cannot be read leaves no empty tab behind its
    // message.
    bool OnCreate(const wxString& path, long flags) override;
    // A shipped file (a sample map, IsShippedFile) opens as a new map under
    // its name, with no file: its first save asks where it goes.
    bool OnOpenDocument(const wxString& file) override;
    // The file chooser of AskSavePath, then the save; the file goes into
    // File > Recent Maps.
    bool SaveAs() override;
    bool OnNewDocument() override;
    bool OnSaveModified() override;
    bool OnCloseDocument() override;
    bool IsModified() const override;
    void Modify(bool modified) override;

    // CDocumentPrompter
    void ShowMessage(const wxString& text, bool error) override;
    SaveChoice AskSaveChanges(const wxString& title) override;
    // The file chooser, proposing the title as the name, in the map's own
    // folder or the user's documents (GetChooserFolder).
    wxString AskSavePath(const wxString& title) override;
    // Asks (Yes or No) whether to look for the picture, then lets the user
    // pick a file among the wildcard's types.
    wxString LocateMissingFile(const wxString& question, const wxString& wildcard) override;
    // The faces the toolkit's font enumeration lists.
    bool GetInstalledFaces(std::vector<wxString>& faces) override;
    // Through the installed question; false without one.
    bool AskReplacementFont(const wxString& missingFace, const wxString& message, wxString& replacement) override;

    // CDocumentObserver
    void OnModifiedChanged(CAtlavantDoc& document) override;
    void OnTitleChanged(CAtlavantDoc& document) override;

protected:
    bool DoOpenDocument(const wxString& file) override;
    bool DoSaveDocument(const wxString& file) override;

private:
    wxDECLARE_DYNAMIC_CLASS(CAtlavantDocWx);

    std::unique_ptr<CAtlavantDoc> m_map;
    // The flags of the view that waits for the file to be read.
    long m_viewFlags = 0;
    bool m_viewPending = false;
};

// The question for a font face of a map that is not installed: replacement
// holds the face offered first and takes the user's choice; false when the
// question was closed without one. The application installs the user
// interface's dialog here (null removes it); without one, missing faces
// stay as they are.
using ReplacementFontQuestion = std::function<bool(const wxString& face, wxString& replacement)>;
void SetReplacementFontQuestion(ReplacementFontQuestion question);

// A closed map's document is destroyed over the program's next idle rounds,
// slices of its top-level landmasses for about 20 ms a round, the last
// round the rest: the close of a large map stops the program no longer than
// a round. A map of no more landmasses than a slice (1024), or with no
// application to idle, goes at once. ReleaseRetiredMaps destroys what is still held (the main frame calls
// it before its picture libraries go); HasRetiredMaps says whether any is.
void RetireMap(std::unique_ptr<CAtlavantDoc> map);
void ReleaseRetiredMaps();
bool HasRetiredMaps();

// The document and view type names of the map templates.
extern const wxString kMapDocTypeName;   // "Map Doc"
extern const wxString kMapViewTypeName;  // "Map View"

// Registers the two map templates with the manager (which owns them): the
// binary form first, then the XML form.
void CreateMapDocTemplates(wxDocManager* manager);
