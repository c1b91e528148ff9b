// Picks the angle increment of angle snapping from ten fixed steps (1 to
// 120 degrees). The dialog only holds the increment while it is open: an
// increment that is not one of the steps shows the first step but stays as
// it is until the user picks one.
#pragma once

#include <wx/dialog.h>

class wxChoice;

enum {
    ID_ANGLE_OPTIONS_DLG = 8999,
    ID_ANGLE_OPTIONS_CHOICE = 9000,
};

class CAngleOptionsDlg : public wxDialog {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;
    // The steps, in degrees, in the order of the choice.
    static constexpr int kSteps[] = {1, 5, 10, 15, 20, 30, 45, 60, 90, 120};

    CAngleOptionsDlg(int theme, wxWindow* parent, wxWindowID id = ID_ANGLE_OPTIONS_DLG,
                     const wxString& caption = _("Angle Options"), const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxSize(400, 300), long style = kStyle);
    ~CAngleOptionsDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    void SetAppTheme(int theme);

    void SetAngle(int degrees);
    int GetAngle() const { return m_angle; }
    // Selects the step that shows the increment, or the first step.
    void SelectCurrentAngle();

    wxChoice* GetAngleChoice() const { return m_choice; }

    // The choice's text of a step ("45°"): the toolbar's angle choice shows
    // the same texts.
    static wxString StepText(int degrees);

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnAngleSelected(wxCommandEvent& event);

    wxChoice* m_choice = nullptr;
    int m_angle = 45;
    int m_theme = 0;

    wxDECLARE_EVENT_TABLE();
};

// Shows the dialog as the frame's "Angle Snap Options..." command does; true
// with the chosen increment on OK.
bool AskAngleIncrementWithDialog(int theme, wxWindow* parent, int& degrees);
