// The Add Guideline dialog: the user picks a vertical or horizontal
// guideline and its position on the map (map pixels, within the map's
// width or height).
#pragma once

#include "map/MapSettings.h"

#include <wx/dialog.h>

class wxRadioBox;
class wxSpinCtrlDouble;

enum {
    ID_ADD_GUIDELINE_DLG = 8999,
    ID_ADD_GUIDELINE_ORIENTATION = 9010,
    ID_ADD_GUIDELINE_POSITION = 9011,
};

class CAddGuidelineDlg : public wxDialog {
public:
    CAddGuidelineDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style);

    // The map the guideline goes on: its size bounds the position.
    void SetMapSettings(const CMapSettings& settings);
    bool IsVertical() const;
    double GetPosition() const;

private:
    wxRadioBox* m_orientation = nullptr;
    wxSpinCtrlDouble* m_position = nullptr;
    CMapSettings m_map;
};

// Asks for a new guideline in the dialog (no parent); true, with its
// orientation and position, on OK.
bool AskNewGuidelineWithDialog(int theme, const CMapSettings& map, bool& vertical, double& position);
