// Asks for the pixel range of the Reduce Points command: a decimal number
// from 0.1 to 8.0, typed or stepped by tenths with a spin button. The field
// starts at 1.0, or at the range proposed (the one the program's settings
// use for new items). OK accepts a value within the range; one outside it
// is replaced by the nearest bound, with the range message, and the dialog
// stays open. GetRange is 0 until OK accepted a value.
#pragma once

#include <wx/dialog.h>

class wxSpinButton;
class wxSpinEvent;
class wxTextCtrl;

enum {
    ID_REDUCE_POINTS_DLG = 8999,
    ID_REDUCE_POINTS_RANGE = 9000,
    ID_REDUCE_POINTS_SPIN = 9001,
    ID_REDUCE_POINTS_OK = 9002,
};

class CReducePointsDlg : public wxDialog {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;
    static constexpr double kMinRange = 0.1;
    static constexpr double kMaxRange = 8.0;

    CReducePointsDlg(int theme, wxWindow* parent, wxWindowID id = ID_REDUCE_POINTS_DLG,
                     const wxString& caption = _("Reduce Points"), const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxSize(400, 300), long style = kStyle);
    ~CReducePointsDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    void SetAppTheme(int theme);

    double GetRange() const { return m_range; }
    // Shows the range, brought into the dialog's, in the field and on the
    // spin button.
    void ProposeRange(double range);

    wxTextCtrl* GetRangeField() const { return m_field; }
    wxSpinButton* GetSpinButton() const { return m_spin; }

private:
    void OnSpin(wxSpinEvent& event);
    void OnOK(wxCommandEvent& event);

    int m_theme = 0;
    double m_range = 0;
    wxTextCtrl* m_field = nullptr;
    wxSpinButton* m_spin = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Shows the dialog as the Reduce Points command does (no parent, the caption
// "Reduce Points"), proposing range; true with the accepted range on OK.
bool AskReduceRangeWithDialog(int theme, double& range);
