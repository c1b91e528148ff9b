// Map > Projection Options: the map's projection and its graticule, edited
// on a working copy of the settings that the preview on the right shows
// after every change taken. A typed number is taken while typing only when
// it fits; when its field loses the focus the text is brought to a value
// that fits (the width and the line and opacity fields say so in a
// message); OK checks the window, the intervals and the width once more
// before the dialog may close. Cancel hands nothing back.
#pragma once

#include "map/ProjectionSettings.h"

#include <wx/dialog.h>

#include <cstdint>

class CLineStyleCombo;
class CProjectionPreviewStatic;
class wxCheckBox;
class wxChoice;
class wxColourPickerEvent;
class wxColourPickerInvalidCtrl;
class wxComboBox;
class wxComboSlider;
class wxFontChoice;
class wxStaticText;
class wxTextCtrl;

enum {
    ID_PROJECTION_DLG = 8999,
    ID_PROJECTION_MAP_SIZE = 9000,
    ID_PROJECTION_TYPE = 9001,
    ID_PROJECTION_WIDTH = 9002,
    ID_PROJECTION_LAT_TOP = 9003,
    ID_PROJECTION_LAT_BOTTOM = 9004,
    ID_PROJECTION_LAT_INTERVAL = 9005,
    ID_PROJECTION_LONG_LEFT = 9006,
    ID_PROJECTION_LONG_RIGHT = 9007,
    ID_PROJECTION_LONG_INTERVAL = 9008,
    ID_PROJECTION_LINE_WIDTH = 9009,
    ID_PROJECTION_LINE_STYLE = 9010,
    ID_PROJECTION_LINE_COLOR = 9011,
    ID_PROJECTION_LINE_OPACITY = 9012,
    ID_PROJECTION_LABEL_SHOW = 9013,
    ID_PROJECTION_LABEL_FONT = 9014,
    ID_PROJECTION_LABEL_SIZE = 9015,
    ID_PROJECTION_LABEL_COLOR = 9016,
    ID_PROJECTION_LABEL_OPACITY = 9017,
    ID_PROJECTION_PREVIEW = 9018,
    ID_PROJECTION_OK = 9019,
};

class CProjectionDlg : public wxDialog {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;
    // The width slider starts at kSliderMinWidth; a width is taken from
    // kMinWidth on.
    static constexpr int kSliderMinWidth = 500;
    static constexpr int kMinWidth = 1000;
    static constexpr int kTypeCount = 7;

    CProjectionDlg(int appTheme, int appColor, wxWindow* parent, wxWindowID id = ID_PROJECTION_DLG,
                   const wxString& caption = _("Projection Options"), const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxSize(400, 300), long style = kStyle);
    ~CProjectionDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();

    // Set before the dialog is shown: the controls are filled from them when
    // it opens.
    void SetSettings(const CProjectionSettings& settings) { m_settings = settings; }
    CProjectionSettings GetSettings() const { return m_settings; }
    void SetMapSize(int width, int height);
    void SetMapSize(const wxSize& size) { SetMapSize(size.GetWidth(), size.GetHeight()); }

    // The projection names, by type code.
    static wxString GetProjectionName(int type);

    CProjectionPreviewStatic* GetPreview() const { return m_preview; }
    bool IsInitialised() const { return m_initialised; }

private:
    // Shows the working copy in every control, enables those that apply and
    // hands the copy to the preview.
    void UpdateControls();
    void UpdatePreview();
    // The label size in the size box, an entry of its list when it has one.
    void ShowLabelSize();
    void ApplyThemeColours(int theme);

    void OnInitDialog(wxInitDialogEvent& event);
    void OnProjectionDlgUpdate(wxCommandEvent& event);
    void OnTypeChoice(wxCommandEvent& event);
    void OnWidthText(wxCommandEvent& event);
    void OnLatTopText(wxCommandEvent& event);
    void OnLatBottomText(wxCommandEvent& event);
    void OnLatIntervalText(wxCommandEvent& event);
    void OnLongLeftText(wxCommandEvent& event);
    void OnLongRightText(wxCommandEvent& event);
    void OnLongIntervalText(wxCommandEvent& event);
    void OnLineWidthText(wxCommandEvent& event);
    void OnLineStyleCombo(wxCommandEvent& event);
    void OnLineColourChanged(wxColourPickerEvent& event);
    void OnLineOpacityText(wxCommandEvent& event);
    void OnShowLabelCheck(wxCommandEvent& event);
    void OnFontChoice(wxCommandEvent& event);
    void OnSizeCombo(wxCommandEvent& event);
    void OnSizeText(wxCommandEvent& event);
    void OnLabelColourChanged(wxColourPickerEvent& event);
    void OnLabelOpacityText(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    // Stores a typed angle or interval that passes the test, and updates
    // the preview.
    void TakeAngle(wxTextCtrl* field, int32_t& setting, bool (*fits)(int64_t value, const CProjectionSettings&));
    // The corrections when a field loses the focus.
    void CheckAngle(wxTextCtrl* field, int32_t& setting, int64_t (*corrected)(int64_t value, const CProjectionSettings&));
    void CheckWidth();
    void CheckRange(wxComboSlider* field, int32_t& setting, int min, int max, const wxString& format);
    void CheckSize();

    CProjectionSettings m_settings;
    int m_mapWidth = 0;
    int m_mapHeight = 0;
    int m_appTheme = 0;
    int m_appColor = 0;
    wxStaticText* m_mapSize = nullptr;
    wxChoice* m_type = nullptr;
    wxComboSlider* m_width = nullptr;
    wxTextCtrl* m_latTop = nullptr;
    wxTextCtrl* m_latBottom = nullptr;
    wxTextCtrl* m_latInterval = nullptr;
    wxTextCtrl* m_longLeft = nullptr;
    wxTextCtrl* m_longRight = nullptr;
    wxTextCtrl* m_longInterval = nullptr;
    wxComboSlider* m_lineWidth = nullptr;
    CLineStyleCombo* m_lineStyle = nullptr;
    wxColourPickerInvalidCtrl* m_lineColour = nullptr;
    wxComboSlider* m_lineOpacity = nullptr;
    wxCheckBox* m_showLabel = nullptr;
    wxStaticText* m_fontLabel = nullptr;
    wxFontChoice* m_font = nullptr;
    wxStaticText* m_sizeLabel = nullptr;
    wxComboBox* m_size = nullptr;
    wxStaticText* m_labelColourLabel = nullptr;
    wxColourPickerInvalidCtrl* m_labelColour = nullptr;
    wxStaticText* m_labelOpacityLabel = nullptr;
    wxComboSlider* m_labelOpacity = nullptr;
    CProjectionPreviewStatic* m_preview = nullptr;
    bool m_initialised = false;
    // A correction is running (its message box may move the focus).
    bool m_checking = false;

    wxDECLARE_EVENT_TABLE();
};
