// The Add Guideline dialog: the orientation and the position of one new
// guideline. The position is typed in pixels, inches, centimetres or
// millimetres (the dialog opens in pixels, for a horizontal guideline at 0)
// and shown beside the map's size in the same unit; it is kept between 0
// and the map's edge (the height for a horizontal guideline, the width for
// a vertical one) and handed back in map pixels. A number typed past the
// edge is not taken while typing; when the field loses the focus the
// position goes to the edge after a message, and below 0 silently to 0.
#pragma once

#include "map/MapSettings.h"

#include <wx/dialog.h>

class wxChoice;
class wxComboSlider;
class wxFocusEvent;
class wxInitDialogEvent;
class wxRadioButton;
class wxStaticText;

enum {
    ID_ADD_GUIDELINE_DLG = 8999,
    ID_ADD_GUIDELINE_WIDTH = 9010,
    ID_ADD_GUIDELINE_HEIGHT = 9011,
    ID_ADD_GUIDELINE_UNITS = 9012,
    ID_ADD_GUIDELINE_POSITION = 9013,
    ID_ADD_GUIDELINE_HORIZONTAL = 9014,
    ID_ADD_GUIDELINE_VERTICAL = 9015,
};

class CAddGuidelineDlg : public wxDialog {
public:
    CAddGuidelineDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style);

    // The map the guideline goes on (pixels) and its resolution (pixels per
    // inch; 300 when it is no positive number).
    void SetMapSize(const wxSize& size);
    void SetResolution(double pixelsPerInch);
    // The position in map pixels.
    double GetPosition() const { return m_position; }
    bool IsVertical() const { return m_vertical; }
    // The selected unit: 0 px, 1 in, 2 cm, 3 mm.
    int GetUnit() const { return m_unit; }
    // The largest position: the map's width for a vertical guideline, its
    // height for a horizontal one.
    int GetLimit() const { return m_vertical ? m_mapWidth : m_mapHeight; }
    // Between the selected unit and map pixels.
    double UnitToPixels(double value) const;
    double PixelsToUnit(double pixels) const;
    wxString GetUnitSuffix() const;
    void SetAppTheme(int theme);

private:
    void CreateControls();
    void InitControls();
    // The labels and the position field in the selected unit.
    void UpdateUnits();
    // The position field's text in the unit, as the dialog writes it.
    wxString PositionText(double valueInUnit) const;
    void ValidatePosition();
    void OnInitDialog(wxInitDialogEvent& event);
    void OnUnitSelected(wxCommandEvent& event);
    void OnPositionText(wxCommandEvent& event);
    void OnHorizontalSelected(wxCommandEvent& event);
    void OnVerticalSelected(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnPositionKillFocus(wxFocusEvent& event);

    int m_theme;
    int m_mapWidth = 0;
    int m_mapHeight = 0;
    double m_resolution = 300.0;
    int m_unit = LENGTH_PIXELS;
    double m_position = 0.0;
    bool m_vertical = false;
    wxStaticText* m_widthLabel = nullptr;
    wxStaticText* m_heightLabel = nullptr;
    wxChoice* m_units = nullptr;
    wxComboSlider* m_positionField = nullptr;
    wxRadioButton* m_horizontal = nullptr;
    wxRadioButton* m_verticalButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Asks for a new guideline on the map in the dialog (no parent); true, with
// its orientation and position, on OK.
bool AskNewGuidelineWithDialog(int theme, const CMapSettings& map, bool& vertical, double& position);
