// The rectangle of the map that an area export turns into an image: the
// whole map in a CMapAreaPreviewStatic with the area on it, and four fields
// (X offset, Y offset, width, height, map pixels). Typing moves or resizes
// the rectangle, dragging it rewrites the fields. Within this dialog the
// area's MapWidth and MapHeight hold the map's size on the way in (SetArea)
// and Width and Height taken at Scale on the way out.
#pragma once

#include "map/MapSettings.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/MapArea.h"
#include "ui/MapAreaFields.h"

#include <wx/dialog.h>

class CMapAreaPreviewStatic;
class wxTextCtrl;

class CExportAreaDlg : public wxDialog {
public:
    enum ControlId {
        ID_PREVIEW = 9000,
        ID_X = 9001,
        ID_Y = 9002,
        ID_WIDTH = 9003,
        ID_HEIGHT = 9004,
        ID_OK = 9005,
    };
    // The bounds of MapWidth and MapHeight after a typed size.
    static constexpr int kMinOutput = kMinMapSizePx;
    static constexpr int kMaxOutput = kMaxMapSizePx;

    CExportAreaDlg(int appTheme, wxWindow* parent, wxWindowID id = wxID_ANY,
                   const wxString& caption = _("Export Area"), const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    // The picture of the whole map (not owned), handed to the preview.
    void SetMapImage(Gdiplus::Bitmap* image) { m_image = image; }
    // Takes the record; its MapWidth and MapHeight are the map's size.
    void SetArea(const CMapArea& area);
    CMapArea GetArea() const { return m_area; }
    Gdiplus::RectF GetAreaRect() const;
    void SetAppTheme(int theme);

    CMapAreaPreviewStatic* GetPreview() const { return m_preview; }

    // Width and Height cut to the map (the fields show the cut value, no
    // change event); true, with the output size taken again, when it cut.
    bool ClampToMap();
    // MapWidth and MapHeight: Width and Height at Scale, within 500 to 20000.
    void UpdateMapSize();

private:
    void CreateControls();
    void OnInitDialog(wxInitDialogEvent& event);
    void OnFieldText(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnPreviewChanged(wxCommandEvent& event);

    int m_theme = 0;
    CMapArea m_area;
    Gdiplus::Bitmap* m_image = nullptr;
    int m_mapWidth = 0;
    int m_mapHeight = 0;
    CMapAreaPreviewStatic* m_preview = nullptr;
    CMapAreaFields m_fields;
};
