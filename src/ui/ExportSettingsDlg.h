// The settings of one image export, asked before it is written: the output
// size as a scale of the source, a pixel size, a document size in inches or
// centimetres and a resolution, all kept consistent; the JPEG quality; and,
// for the whole map, the layers, one file per layer and tiling, with a
// preview that shows the tile grid. The whole map gets the full layout, a
// selection or an area a compact one without preview, layers and tiling.
//
// Pixel sizes and tile sizes stay within 100 to 90000 pixels, the
// resolution within 30 to 4000 pixels per inch; an entry that would leave
// them is not taken. Decimal numbers are written and read with a "." point
// whatever the language, so what the dialog shows reads back the same.
#pragma once

#include "items/base/ExportSettings.h"
#include "render/gdiplus/GdiPlus.h"

#include <wx/dialog.h>

#include <utility>

class CExportPreviewStatic;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxFocusEvent;
class wxSlider;
class wxStaticText;
class wxTextCtrl;

class CExportSettingsDlg : public wxDialog {
public:
    enum ControlId {
        ID_PREVIEW = 9000,
        ID_SCALE = 9001,
        ID_PIXEL_WIDTH = 9002,
        ID_PIXEL_HEIGHT = 9003,
        ID_DOC_WIDTH = 9004,
        ID_DOC_WIDTH_UNIT = 9005,
        ID_DOC_HEIGHT = 9006,
        ID_DOC_HEIGHT_UNIT = 9007,
        ID_RESOLUTION = 9008,
        ID_RESOLUTION_UNIT = 9009,
        ID_QUALITY_SLIDER = 9010,
        ID_QUALITY = 9011,
        ID_LAYERS = 9012,
        ID_MULTIPLE_FILES = 9013,
        ID_TILING_SHOW = 9014,
        ID_TILE_WIDTH_LABEL = 9015,
        ID_TILE_WIDTH = 9016,
        ID_TILE_WIDTH_UNIT = 9017,
        ID_TILE_HEIGHT_LABEL = 9018,
        ID_TILE_HEIGHT = 9019,
        ID_TILE_HEIGHT_UNIT = 9020,
        ID_AUTO_LAYOUT = 9021,
        ID_OK = 9022,
    };
    // The limits of the pixel and tile sizes and of the resolution (px/in).
    static constexpr int kMinPixels = 100;
    static constexpr int kMaxPixels = 90000;
    static constexpr double kMinResolution = 30.0;
    static constexpr double kMaxResolution = 4000.0;
    // The largest output OK accepts (23000 x 23000) and the side it offers.
    static constexpr long long kMaxOutputPixels = 529000000LL;
    static constexpr int kMaxOutputSide = 23000;

    // scope: an ExportScope, which chooses the layout.
    CExportSettingsDlg(int appTheme, int scope, wxWindow* parent, wxWindowID id = wxID_ANY,
                       const wxString& caption = _("Export Settings"), const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    // The caller's order: SetSettings (with the scope of construction),
    // SetMapSize, SetImageFormat, for the whole map SetPreviewImage; then
    // ShowModal and, on OK, GetSettings.
    void SetSettings(const CExportSettings& settings);
    CExportSettings GetSettings() const { return m_settings; }
    // The size of what is exported at 100 %, map pixels (sides below 1 are
    // taken as 1); the output starts at that size.
    void SetMapSize(std::pair<int, int> size);
    // The output format ("png", "JPEG", ...): JPEG enables the quality, SVG
    // (never tiled) disables tiling.
    void SetImageFormat(const wxString& format);
    // The picture of the map at one pixel per map pixel (not owned).
    void SetPreviewImage(Gdiplus::Bitmap* image) { m_image = image; }
    float GetResolution() const { return float(m_settings.GetResolution()); }
    bool GetExportChildren() const { return m_settings.GetExportChildren(); }
    void SetFirstPlainFlag(bool flag) { m_settings.SetFirstPlainFlag(flag); }
    void SetAppTheme(int theme);

    CExportPreviewStatic* GetPreview() const { return m_preview; }

    // Shows the fields again from the settings, all but the one just taken
    // (mode 0 the resolution or none, 1 the scale, 2 the pixel width, 3 the
    // pixel height, 4 the document width, 5 the document height).
    void UpdateFields(int mode);

private:
    void CreateControls();
    void CreateCompactControls();
    void CreateSizeGroups(wxSizer* column);
    void BindFocusLoss(bool tiles);
    void OnInitDialog(wxInitDialogEvent& event);
    void OnScaleUpdated(wxCommandEvent& event);
    void OnPixelWidthUpdated(wxCommandEvent& event);
    void OnPixelHeightUpdated(wxCommandEvent& event);
    void OnDocWidthUpdated(wxCommandEvent& event);
    void OnDocHeightUpdated(wxCommandEvent& event);
    void OnResolutionUpdated(wxCommandEvent& event);
    void OnTileWidthUpdated(wxCommandEvent& event);
    void OnTileHeightUpdated(wxCommandEvent& event);
    void OnDocWidthUnitSelected(wxCommandEvent& event);
    void OnDocHeightUnitSelected(wxCommandEvent& event);
    void OnResolutionUnitSelected(wxCommandEvent& event);
    void OnTileWidthUnitSelected(wxCommandEvent& event);
    void OnTileHeightUnitSelected(wxCommandEvent& event);
    void OnQualitySliderUpdated(wxCommandEvent& event);
    void OnQualityUpdated(wxCommandEvent& event);
    void OnLayersClick(wxCommandEvent& event);
    void OnMultipleFilesClick(wxCommandEvent& event);
    void OnTilingShowClick(wxCommandEvent& event);
    void OnAutoLayoutClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    // The output size a scale or a document side gives; false when it
    // leaves the limits.
    bool SizeForScale(double scale, int& w, int& h) const;
    bool SizeForDocSide(bool width, double inches, int& w, int& h) const;
    bool SizeForPixelWidth(int m, int& h) const;
    bool SizeForPixelHeight(int m, int& w) const;
    // A document side of the field in inches, by its unit.
    static double ToInches(double value, int unit);
    static double FromInches(double inches, int unit);
    void DocEntry(bool width);
    void SwitchLengthUnit(wxChoice* choice, int& current, wxTextCtrl* field, wxString& remembered);
    void DocUnit(bool width);
    void TileEntry(bool width);
    void TileUnit(bool width);
    void EnableTiling(bool enable);
    void SendToPreview();

    CExportSettings m_settings;
    std::pair<int, int> m_source{100, 100};
    int m_docWidthUnit = 0;
    int m_docHeightUnit = 0;
    int m_resolutionUnit = 0;
    wxString m_docWidthText;
    wxString m_docHeightText;
    wxString m_resolutionText;
    wxString m_scaleText;
    Gdiplus::Bitmap* m_image = nullptr;
    wxString m_tileWidthText = wxS("5");
    wxString m_tileHeightText = wxS("5");
    int m_tileWidthUnit = 0;
    int m_tileHeightUnit = 0;
    int m_theme = 0;

    CExportPreviewStatic* m_preview = nullptr;
    wxTextCtrl* m_scale = nullptr;
    wxTextCtrl* m_pixelWidth = nullptr;
    wxTextCtrl* m_pixelHeight = nullptr;
    wxTextCtrl* m_docWidth = nullptr;
    wxChoice* m_docWidthChoice = nullptr;
    wxTextCtrl* m_docHeight = nullptr;
    wxChoice* m_docHeightChoice = nullptr;
    wxTextCtrl* m_resolution = nullptr;
    wxChoice* m_resolutionChoice = nullptr;
    wxStaticText* m_qualityLabel = nullptr;
    wxSlider* m_qualitySlider = nullptr;
    wxTextCtrl* m_quality = nullptr;
    wxButton* m_layers = nullptr;
    wxCheckBox* m_multipleFiles = nullptr;
    wxCheckBox* m_tilingShow = nullptr;
    wxStaticText* m_tileWidthLabel = nullptr;
    wxTextCtrl* m_tileWidth = nullptr;
    wxChoice* m_tileWidthChoice = nullptr;
    wxStaticText* m_tileHeightLabel = nullptr;
    wxTextCtrl* m_tileHeight = nullptr;
    wxChoice* m_tileHeightChoice = nullptr;
    wxCheckBox* m_autoLayout = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
};
