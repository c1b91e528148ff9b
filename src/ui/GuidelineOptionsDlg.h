// The Guideline Options dialog: the line width, style, colour and opacity
// that all guidelines of a map share. It edits a working copy of the
// record's outline (its Show flag and texture stay as they came): every
// accepted change goes into the copy at once, so OK hands back the last
// valid values; the caller reads it back after OK. A number typed outside
// its field's range is not taken while typing and is brought to the nearest
// limit, with a message, when the field loses the focus; a field left empty
// for a mixed value stays so.
#pragma once

#include "map/GuidelineProperties.h"

#include <wx/dialog.h>

class CLineStyleCombo;
class wxColourPickerEvent;
class wxColourPickerInvalidCtrl;
class wxComboSlider;
class wxFocusEvent;
class wxInitDialogEvent;

enum {
    ID_GUIDELINE_OPTIONS_DLG = 8999,
    ID_GUIDELINE_WIDTH = 9000,
    ID_GUIDELINE_STYLE = 9001,
    ID_GUIDELINE_COLOR = 9002,
    ID_GUIDELINE_OPACITY = 9003,
};

class CGuidelineOptionsDlg : public wxDialog {
public:
    CGuidelineOptionsDlg(int theme, int color, wxWindow* parent, wxWindowID id, const wxString& caption,
                         const wxPoint& pos, const wxSize& size, long style);

    // The working copy (masked assignment); the controls show it when the
    // dialog starts.
    void SetGuidelineProperties(const CGuidelineProperties& properties);
    CGuidelineProperties GetGuidelineProperties() const { return m_properties; }
    void SetAppTheme(int theme);
    // The record in the controls; a field whose valid bit is clear shows
    // nothing.
    void UpdateControls();

private:
    void CreateControls();
    void OnInitDialog(wxInitDialogEvent& event);
    void OnWidthText(wxCommandEvent& event);
    void OnStyle(wxCommandEvent& event);
    void OnColour(wxColourPickerEvent& event);
    void OnOpacityText(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    // The focus-loss checks of the two number fields.
    void CheckWidth();
    void CheckOpacity();

    int m_theme;
    int m_color;
    CGuidelineProperties m_properties;
    wxComboSlider* m_width = nullptr;
    CLineStyleCombo* m_style = nullptr;
    wxColourPickerInvalidCtrl* m_colour = nullptr;
    wxComboSlider* m_opacity = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Edits properties in the dialog (no parent); true, with the edited record,
// on OK.
bool EditGuidelinesWithDialog(int theme, int color, CGuidelineProperties& properties);
