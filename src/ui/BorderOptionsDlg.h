// The Border Options dialog: the map border's margin and line. It edits a
// working copy of the border; the caller reads it back after OK.
#pragma once

#include "map/MapBorder.h"
#include "map/MapSettings.h"

#include <wx/dialog.h>

class wxCheckBox;
class wxChoice;
class wxSpinCtrl;

enum {
    ID_BORDER_OPTIONS_DLG = 8999,
    ID_BORDER_SHOW_MARGIN = 9000,
    ID_BORDER_MARGIN_X = 9001,
    ID_BORDER_MARGIN_Y = 9002,
    ID_BORDER_SHOW_LINE = 9003,
    ID_BORDER_LINE_STYLE = 9004,
    ID_BORDER_LINE_SIZE = 9005,
};

class CBorderOptionsDlg : public wxDialog {
public:
    CBorderOptionsDlg(int theme, int color, wxWindow* parent, wxWindowID id, const wxString& caption,
                      const wxPoint& pos, const wxSize& size, long style);

    // The border shown; its other settings come back as they went in.
    void SetBorder(const CMapBorder& border);
    // The map's size bounds the margins (half of each side).
    void SetMapSettings(const CMapSettings& settings);
    // The working border with what the controls hold.
    CMapBorder GetBorder() const;

private:
    void CreateControls();

    int m_theme;
    int m_color;
    CMapBorder m_border;
    wxCheckBox* m_showMargin = nullptr;
    wxSpinCtrl* m_marginX = nullptr;
    wxSpinCtrl* m_marginY = nullptr;
    wxCheckBox* m_showLine = nullptr;
    wxChoice* m_lineStyle = nullptr;
    wxSpinCtrl* m_lineSize = nullptr;
};

// Edits border in the dialog (no parent); true, with the edited border, on
// OK.
bool EditBorderWithDialog(int theme, int color, CMapBorder& border, const CMapSettings& map);
