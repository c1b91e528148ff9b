// The dialog of File > New From > Area...: the rectangle of the open map
// that becomes a new map, typed as offsets and a size or dragged on a
// picture of the whole map, the scale of the new map and with it its size,
// and its name. It changes no document: the command reads the area after
// OK.
//
// The area record's MapWidth and MapHeight hold the open map's size on the
// way in (SetArea) and the new map's size, within 500 to 20000 pixels, on
// the way out. Typing stores a value only when its result is in range;
// leaving a field puts the stored value back or cuts a size to the map.
#pragma once

#include "render/gdiplus/GdiPlus.h"
#include "ui/MapArea.h"
#include "ui/MapAreaFields.h"

#include <wx/dialog.h>

class CMapAreaPreviewStatic;
class wxTextCtrl;

class CNewMapFromAreaDlg : public wxDialog {
public:
    enum ControlId {
        ID_PREVIEW = 9000,
        ID_NAME = 9001,
        ID_X = 9002,
        ID_Y = 9003,
        ID_AREA_WIDTH = 9004,
        ID_AREA_HEIGHT = 9005,
        ID_SCALE = 9006,
        ID_MAP_WIDTH = 9008,
        ID_MAP_HEIGHT = 9009,
        ID_OK = 9010,
    };
    static constexpr int kDialogId = 8999;
    // The smallest scale taken, percent: a smaller one would collapse or
    // mirror the copy.
    static constexpr float kMinScalePercent = 1.0f;

    CNewMapFromAreaDlg(int uiTheme, wxWindow* parent, wxWindowID id = kDialogId,
                       const wxString& title = wxString(), const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxSize(400, 300),
                       long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    // --- set before showing
    void SetUntitledNumber(int number) { m_untitledNumber = number; }
    // The picture of the whole open map (not owned), for the preview.
    void SetMapBitmap(Gdiplus::Bitmap* bitmap) { m_mapBitmap = bitmap; }
    // Takes the record; its MapWidth and MapHeight are the open map's size,
    // and the new map starts at the area's size.
    void SetArea(const CMapArea& area);

    // --- read after OK
    CMapArea GetArea() const { return m_area; }

    wxSize GetSourceMapSize() const { return wxSize(m_sourceMapWidth, m_sourceMapHeight); }
    bool IsInitialised() const { return m_initialised; }
    CMapAreaPreviewStatic* GetPreview() const { return m_areaPreview; }

    // Width and Height cut to the open map (the fields show the cut value);
    // true, with the new map's size taken again, when it cut.
    bool FitAreaToMap();
    // MapWidth and MapHeight: the area at Scale, within 500 to 20000.
    void UpdateMapSize();

private:
    // The field that a refresh of the shown values leaves as typed.
    enum class Typed { Scale, MapWidth, MapHeight };

    void CreateControls();
    void OnInitDialog(wxInitDialogEvent& event);
    void OnXOffsetText(wxCommandEvent& event);
    void OnYOffsetText(wxCommandEvent& event);
    void OnAreaWidthText(wxCommandEvent& event);
    void OnAreaHeightText(wxCommandEvent& event);
    void OnScaleText(wxCommandEvent& event);
    void OnMapWidthText(wxCommandEvent& event);
    void OnMapHeightText(wxCommandEvent& event);
    void OnSizeFieldKillFocus(wxFocusEvent& event);
    void OnPreviewAreaChanged(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    void AreaFieldTyped(CMapAreaFields::Field field, const wxCommandEvent& event);
    // A new map side typed: the other side and the scale follow it.
    void MapSideTyped(bool width, int v);
    void UpdateFields(Typed leftAlone);
    void ClampAreaSide(bool width);
    void ClampScale();
    void ClampMapSide(bool width);
    wxSize SourceSize() const { return wxSize(m_sourceMapWidth, m_sourceMapHeight); }

    int m_uiTheme;
    CMapArea m_area;
    bool m_initialised = false;
    int m_untitledNumber = 0;
    Gdiplus::Bitmap* m_mapBitmap = nullptr;
    int m_sourceMapWidth = 0;
    int m_sourceMapHeight = 0;
    CMapAreaPreviewStatic* m_areaPreview = nullptr;
    wxTextCtrl* m_name = nullptr;
    CMapAreaFields m_areaFields;
    wxTextCtrl* m_scale = nullptr;
    wxTextCtrl* m_mapWidth = nullptr;
    wxTextCtrl* m_mapHeight = nullptr;

    wxDECLARE_EVENT_TABLE();
};
