// The small dialog in which the user chooses where moved art goes: an art
// set (moving a category), a category of an art set or a texture folder
// (moving pictures). It lists the folders of the art that ships and of the
// user's own, preselects by position, and on OK builds the destination: a
// folder of the user's own art (which may not exist yet when only the
// shipped art has it). It moves nothing itself.
#pragma once

#include <wx/dialog.h>

class wxBoxSizer;
class wxButton;
class wxChoice;
class wxStaticText;

enum {
    ID_MOVE_ART_FILE_DLG = 8999,
    ID_MOVE_ART_SET_CHOICE = 9000,
    ID_MOVE_ART_CATEGORY_CHOICE = 9001,
    ID_MOVE_ART_OK = 9002,
    ID_MOVE_ART_CANCEL = 9003,
};

class CMoveArtFileDialog : public wxDialog {
public:
    static constexpr long kStyle = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL;

    CMoveArtFileDialog(int theme, wxWindow* parent, wxWindowID id = ID_MOVE_ART_FILE_DLG,
                       const wxString& caption = _("Move Art File"), const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxSize(400, 300), long style = kStyle);
    ~CMoveArtFileDialog() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();

    // Call SetSetOnly and SetArtKind ("Features" or "Textures") first; each
    // index setter refills the choices from the disk.
    void SetSetOnly(bool setOnly) { m_setOnly = setOnly; }
    void SetArtKind(const wxString& kind) { m_artKind = kind; }
    void SetSetIndex(int index);
    void SetCategoryIndex(int index);
    // Empty until OK; no trailing separator.
    wxString GetDestination() const { return m_destination; }

    wxChoice* GetSetChoice() const { return m_setChoice; }
    wxChoice* GetCategoryChoice() const { return m_categoryChoice; }
    wxStaticText* GetSetLabel() const { return m_setLabel; }
    wxStaticText* GetCategoryLabel() const { return m_categoryLabel; }

private:
    void UpdateChoices();
    void FillSetChoice();
    void FillCategoryChoice(const wxString& setName);
    void FillTextureFolderChoice();
    void OnSetChoice(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    wxString m_artKind;
    wxString m_destination;
    bool m_setOnly = false;
    int m_setIndex = 0;
    int m_categoryIndex = 0;
    int m_appTheme = 0;
    wxBoxSizer* m_mainSizer = nullptr;
    wxStaticText* m_setLabel = nullptr;
    wxChoice* m_setChoice = nullptr;
    wxStaticText* m_categoryLabel = nullptr;
    wxChoice* m_categoryChoice = nullptr;
    wxBoxSizer* m_buttonSizer = nullptr;
    wxButton* m_okButton = nullptr;
    wxButton* m_cancelButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
