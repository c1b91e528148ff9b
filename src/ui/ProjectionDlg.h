// Map > Projection Options: the map's projection type and the width of the
// projected area, for the map size shown at the top. OK takes the width
// (brought within 500 px and the map width, with the range message) and
// ends the dialog; Cancel changes nothing. The other settings of the record
// pass through unchanged.
#pragma once

#include "map/ProjectionSettings.h"

#include <wx/dialog.h>

class wxChoice;
class wxComboSlider;
class wxStaticText;

enum {
    ID_PROJECTION_DLG = 8999,
    ID_PROJECTION_MAP_SIZE = 9000,
    ID_PROJECTION_TYPE = 9001,
    ID_PROJECTION_WIDTH = 9002,
    ID_PROJECTION_OK = 9019,
};

class CProjectionDlg : public wxDialog {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;
    static constexpr int kMinWidth = 500;
    static constexpr int kTypeCount = 7;

    CProjectionDlg(int appTheme, int appColor, wxWindow* parent, wxWindowID id = ID_PROJECTION_DLG,
                   const wxString& caption = _("Projection Options"), const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxSize(400, 300), long style = kStyle);
    ~CProjectionDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();

    void SetSettings(const CProjectionSettings& settings) { m_settings = settings; }
    CProjectionSettings GetSettings() const { return m_settings; }
    void SetMapSize(int width, int height);

    // The projection names, by type code.
    static wxString GetProjectionName(int type);

    wxChoice* GetTypeChoice() const { return m_type; }
    wxComboSlider* GetWidthField() const { return m_width; }

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnOK(wxCommandEvent& event);
    // The width typed, within 500 px and the map width (the message first
    // when it lay outside).
    int TakeWidth();

    int m_appTheme = 0;
    int m_appColor = 0;
    CProjectionSettings m_settings;
    int m_mapWidth = 0;
    int m_mapHeight = 0;
    wxStaticText* m_mapSize = nullptr;
    wxChoice* m_type = nullptr;
    wxComboSlider* m_width = nullptr;

    wxDECLARE_EVENT_TABLE();
};
