// The modal dialog that edits a map's eight descriptive texts.
#pragma once

#include "records/MapMetadata.h"

#include <wx/dialog.h>

class wxTextCtrl;

// Window identifiers of the dialog and its text controls (in field order).
enum {
    ID_METADATA_DLG = 17299,
    ID_METADATA_TITLE = 17300,
    ID_METADATA_DESCRIPTION = 17301,
    ID_METADATA_AUTHOR = 17302,
    ID_METADATA_AUTHOR_EMAIL = 17303,
    ID_METADATA_LICENSE_NAME = 17304,
    ID_METADATA_LICENSE_URL = 17305,
    ID_METADATA_PROJECT_HOMEPAGE = 17306,
    ID_METADATA_COMMENTS = 17307,
};

// Edits metadata in the dialog (no parent, the theme's colours); true, with
// the dialog's texts in metadata, when the user chose OK.
bool EditMetadataWithDialog(int theme, CMapMetadata& metadata);

class CMetadataDlg : public wxDialog {
public:
    CMetadataDlg(int theme, wxWindow* parent, wxWindowID id = ID_METADATA_DLG,
                 const wxString& caption = _("Metadata"), const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxSize(400, 300), long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    ~CMetadataDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    // Colours of the UI theme on the dialog and its direct children.
    void ApplyUiTheme(int theme);

    // The record the dialog edits; the controls show it when the dialog
    // opens, and OK copies them back into it.
    void SetMetadata(const CMapMetadata& metadata);
    CMapMetadata GetMetadata() const { return m_metadata; }

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    int m_theme;
    CMapMetadata m_metadata;
    wxTextCtrl* m_title = nullptr;
    wxTextCtrl* m_description = nullptr;
    wxTextCtrl* m_author = nullptr;
    wxTextCtrl* m_authorEmail = nullptr;
    wxTextCtrl* m_licenseName = nullptr;
    wxTextCtrl* m_licenseURL = nullptr;
    wxTextCtrl* m_projectHomepage = nullptr;
    wxTextCtrl* m_comments = nullptr;

    wxDECLARE_EVENT_TABLE();
};
