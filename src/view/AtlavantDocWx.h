// The toolkit's binding of a map document: a wxDocument that owns one
// headless CAtlavantDoc and forwards new, open, save, close and the modified
// flag to it. It answers the document's questions and messages with message
// boxes captioned "Quillmere" and follows its modified flag and title.
//
// The two document templates of maps (the binary form "*.qlm" and the XML
// form "*.qlmx", both creating this document with a CQLMView) are made by
// CreateMapDocTemplates for whichever document manager the application uses.
#pragma once

#include "document/AtlavantDoc.h"

#include <wx/docview.h>

#include <memory>

class CAtlavantDocWx : public wxDocument, public CDocumentPrompter, public CDocumentObserver {
public:
    CAtlavantDocWx();
    ~CAtlavantDocWx() override;

    // The map itself.
    CAtlavantDoc& GetMap() { return *m_map; }
    const CAtlavantDoc& GetMap() const { return *m_map; }

    bool OnNewDocument() override;
    bool OnSaveModified() override;
    bool OnCloseDocument() override;
    bool IsModified() const override;
    void Modify(bool modified) override;

    // CDocumentPrompter
    void ShowMessage(const wxString& text, bool error) override;
    SaveChoice AskSaveChanges(const wxString& title) override;
    wxString AskSavePath(const wxString& title) override;

    // CDocumentObserver
    void OnModifiedChanged(CAtlavantDoc& document) override;
    void OnTitleChanged(CAtlavantDoc& document) override;

protected:
    bool DoOpenDocument(const wxString& file) override;
    bool DoSaveDocument(const wxString& file) override;

private:
    wxDECLARE_DYNAMIC_CLASS(CAtlavantDocWx);

    std::unique_ptr<CAtlavantDoc> m_map;
};

// The document and view type names of the map templates.
extern const wxString kMapDocTypeName;   // "Map Doc"
extern const wxString kMapViewTypeName;  // "Map View"

// Registers the two map templates with the manager (which owns them): the
// binary form first, then the XML form.
void CreateMapDocTemplates(wxDocManager* manager);
