// The Grid Options dialog: the grid's type, size and spacing, the look of
// its lines and its cell labels, on a working copy of the settings that the
// preview on the right shows after every accepted change. Sizes are shown
// and typed in the unit the dialog's Units choice names (pixels, inches,
// centimetres, millimetres, through the map's resolution); the settings
// always hold whole pixels.
#pragma once

#include "map/GridSettings.h"

#include <wx/dialog.h>

class CGridPreviewStatic;
class CLineStyleCombo;
class wxBoxSizer;
class wxCheckBox;
class wxChoice;
class wxColourPickerEvent;
class wxColourPickerInvalidCtrl;
class wxComboBox;
class wxComboSlider;
class wxFontChoice;
class wxRadioButton;
class wxStaticText;

// Window identifiers of the dialog's controls (the dialog itself is opened
// with the Grid Type choice's number).
enum {
    ID_GRID_OPTIONS_DLG = 8999,
    ID_GRID_TYPE = 8999,
    ID_GRID_MAP_SIZE = 9000,
    ID_GRID_UNITS = 9001,
    ID_GRID_CLIP_CELLS = 9003,
    ID_GRID_WIDTH = 9004,
    ID_GRID_HEIGHT = 9005,
    ID_GRID_LINE_WIDTH_LABEL = 9006,
    ID_GRID_LINE_WIDTH = 9007,
    ID_GRID_LINE_OPACITY = 9008,
    ID_GRID_ANTI_ALIAS = 9009,
    ID_GRID_LABEL_SHOW = 9010,
    ID_GRID_LINE_COLOR = 9011,
    ID_GRID_LINE_STYLE_LABEL = 9012,
    ID_GRID_LINE_STYLE = 9013,
    ID_GRID_HOR_SPACING_LABEL = 9014,
    ID_GRID_HOR_SPACING = 9015,
    ID_GRID_VERT_SPACING_LABEL = 9016,
    ID_GRID_VERT_SPACING = 9017,
    ID_GRID_HORIZONTAL_HEX = 9018,
    ID_GRID_VERTICAL_HEX = 9019,
    ID_GRID_SHOW_VERTICALS = 9020,
    ID_GRID_LABEL_OPACITY_LABEL = 9022,
    ID_GRID_LABEL_OPACITY = 9023,
    ID_GRID_LABEL_COLOR_LABEL = 9024,
    ID_GRID_LABEL_COLOR = 9025,
    ID_GRID_LABEL_START_LABEL = 9026,
    ID_GRID_LABEL_X_START = 9027,
    ID_GRID_LABEL_Y_START = 9028,
    ID_GRID_LABEL_FONT_LABEL = 9029,
    ID_GRID_LABEL_FONT = 9030,
    ID_GRID_LABEL_SEPARATOR_LABEL = 9031,
    ID_GRID_LABEL_SEPARATOR = 9032,
    ID_GRID_LABEL_SIZE_LABEL = 9033,
    ID_GRID_LABEL_SIZE = 9034,
    ID_GRID_LABEL_ALIGN_LABEL = 9035,
    ID_GRID_LABEL_ALIGN = 9036,
    ID_GRID_PREVIEW = 9037,
    ID_GRID_OK = 9038,
};

// Edits settings for a map of mapSize at resolution (pixels per inch) in the
// dialog (no parent); true, with the dialog's settings, on OK.
bool EditGridSettingsWithDialog(int appTheme, int appColor, CGridSettings& settings, const wxSize& mapSize,
                                double resolution);

class CGridOptionsDlg : public wxDialog {
public:
    CGridOptionsDlg(int appTheme, int appColor, wxWindow* parent, wxWindowID id = ID_GRID_OPTIONS_DLG,
                    const wxString& caption = _("Grid Options"), const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxSize(800, 450), long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    ~CGridOptionsDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    void SetAppTheme(int theme);

    // Set before the dialog is shown: the controls are filled from them when
    // it opens.
    void SetGridSettings(const CGridSettings& settings) { m_settings = settings; }
    CGridSettings GetGridSettings() const { return m_settings; }
    void SetMapSize(int width, int height);
    double SetResolution(double resolution);

    // The current unit's conversions and suffix ("px", "in", "cm", "mm").
    double UnitsToPixels(double value) const;
    double PixelsToUnits(double pixels) const;
    wxString GetUnitSuffix() const;

    CGridPreviewStatic* GetPreview() const { return m_preview; }
    bool IsInitialised() const { return m_initialised; }

private:
    void Init();
    void UpdateControls();
    void UpdateUnitDisplay();
    void UpdatePreview();
    // A size field's text in the current unit.
    wxString SizeText(double pixels) const;
    // Whether the field's text stands for a new size in range; the size in
    // pixels, truncated.
    bool TakeTypedSize(wxComboSlider* field, double min, double max, int32_t current, int32_t& value) const;
    // The setting the Horizontal Spacing field edits for the grid type.
    int32_t& HorizontalSpacing();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnUnits(wxCommandEvent& event);
    void OnGridType(wxCommandEvent& event);
    void OnClipCells(wxCommandEvent& event);
    void OnGridWidthText(wxCommandEvent& event);
    void OnGridHeightText(wxCommandEvent& event);
    void OnLineWidthText(wxCommandEvent& event);
    void OnLineOpacityText(wxCommandEvent& event);
    void OnAntiAlias(wxCommandEvent& event);
    void OnLineColour(wxColourPickerEvent& event);
    void OnLineStyle(wxCommandEvent& event);
    void OnHorizontalSpacingText(wxCommandEvent& event);
    void OnVerticalSpacingText(wxCommandEvent& event);
    void OnHorizontalHex(wxCommandEvent& event);
    void OnVerticalHex(wxCommandEvent& event);
    void OnShowVerticalLines(wxCommandEvent& event);
    void OnShowLabels(wxCommandEvent& event);
    void OnLabelOpacityText(wxCommandEvent& event);
    void OnLabelColour(wxColourPickerEvent& event);
    void OnLabelXStartText(wxCommandEvent& event);
    void OnLabelYStartText(wxCommandEvent& event);
    void OnLabelFont(wxCommandEvent& event);
    void OnLabelSizeSelected(wxCommandEvent& event);
    void OnLabelSizeText(wxCommandEvent& event);
    void OnLabelAlignment(wxCommandEvent& event);
    void OnLabelSeparator(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    // The checks when a field loses the focus: out-of-range values become
    // the nearest bound after the range message.
    void CheckGridSize(wxComboSlider* field, int32_t& setting, int mapExtent);
    void CheckSpacing(wxComboSlider* field, int32_t& setting);
    void CheckWholeNumber(wxComboSlider* field, int32_t& setting, int min, int max, const wxString& format,
                          bool rewriteEqual);

    wxBoxSizer* m_topSizer;
    wxStaticText* m_mapSizeText;
    wxChoice* m_units;
    wxChoice* m_gridType;
    wxCheckBox* m_clipCells;
    wxComboSlider* m_gridWidth;
    wxComboSlider* m_gridHeight;
    wxStaticText* m_horSpacingLabel;
    wxComboSlider* m_horSpacing;
    wxStaticText* m_vertSpacingLabel;
    wxComboSlider* m_vertSpacing;
    wxRadioButton* m_horizontalHex;
    wxRadioButton* m_verticalHex;
    wxCheckBox* m_showVerticals;
    wxStaticText* m_lineWidthLabel;
    wxComboSlider* m_lineWidth;
    wxStaticText* m_lineStyleLabel;
    CLineStyleCombo* m_lineStyle;
    wxColourPickerInvalidCtrl* m_lineColour;
    wxComboSlider* m_lineOpacity;
    wxCheckBox* m_antiAlias;
    wxCheckBox* m_labelShow;
    wxStaticText* m_labelFontLabel;
    wxFontChoice* m_labelFont;
    wxStaticText* m_labelSeparatorLabel;
    wxChoice* m_labelSeparator;
    wxStaticText* m_labelSizeLabel;
    wxComboBox* m_labelSize;
    wxStaticText* m_labelAlignLabel;
    wxChoice* m_labelAlign;
    wxStaticText* m_labelColourLabel;
    wxColourPickerInvalidCtrl* m_labelColour;
    wxStaticText* m_labelStartLabel;
    wxComboSlider* m_labelXStart;
    wxComboSlider* m_labelYStart;
    wxStaticText* m_labelOpacityLabel;
    wxComboSlider* m_labelOpacity;
    CGridPreviewStatic* m_preview;

    int32_t m_mapWidth;
    int32_t m_mapHeight;
    double m_resolution;
    CGridSettings m_settings;
    int32_t m_appTheme = 0;
    int32_t m_appColor = 0;
    bool m_initialised;

    wxDECLARE_EVENT_TABLE();
};
