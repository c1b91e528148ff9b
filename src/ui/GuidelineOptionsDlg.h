// The Guideline Options dialog: the line width, style and opacity that all
// guidelines of a map share. It edits a working copy of the record's
// outline (its Show flag and texture stay as they came); the caller reads
// it back after OK.
#pragma once

#include "map/GuidelineProperties.h"

#include <wx/dialog.h>

class wxChoice;
class wxSpinCtrl;

enum {
    ID_GUIDELINE_OPTIONS_DLG = 8999,
    ID_GUIDELINE_WIDTH = 9000,
    ID_GUIDELINE_STYLE = 9001,
    ID_GUIDELINE_OPACITY = 9002,
};

class CGuidelineOptionsDlg : public wxDialog {
public:
    CGuidelineOptionsDlg(int theme, int color, wxWindow* parent, wxWindowID id, const wxString& caption,
                         const wxPoint& pos, const wxSize& size, long style);

    void SetGuidelineProperties(const CGuidelineProperties& properties);
    // The working record with what the controls hold.
    CGuidelineProperties GetGuidelineProperties() const;

private:
    void CreateControls();

    int m_theme;
    int m_color;
    CGuidelineProperties m_properties;
    wxSpinCtrl* m_width = nullptr;
    wxChoice* m_style = nullptr;
    wxSpinCtrl* m_opacity = nullptr;
};

// Edits properties in the dialog (no parent); true, with the edited record,
// on OK.
bool EditGuidelinesWithDialog(int theme, int color, CGuidelineProperties& properties);
