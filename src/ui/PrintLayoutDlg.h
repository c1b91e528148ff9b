// The print layout dialog shown before a map is printed: a preview of one
// printed sheet with page navigation and the layers button on the left; on
// the right the printer and its page setup, the map's position on the page,
// its printed scale or size, tiling, and "Print..." and "Cancel". The dialog
// edits its own print layout and hands a copy back when the user prints.
//
// Lengths on paper are printed pixels (1 / resolution inch); the page grid
// of view/PrintLayout.h counts the sheets, as the printout does. The
// position, scale, size and tile fields are kept in step with each other:
// writing a field runs its handler as if the user had typed it, and a
// handler that finds its text equal to the one last taken does nothing.
// A scale of 0 or less is refused and the previous one kept.
#pragma once

#include "map/MapSettings.h"
#include "render/gdiplus/GdiPlus.h"
#include "view/PrintLayout.h"

#include <wx/arrstr.h>
#include <wx/dialog.h>

class CPrintPreviewStatic;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxFocusEvent;
class wxStaticText;
class wxTextCtrl;

// The printers of the system and the one marked as the default (empty when
// none is).
struct SystemPrinters {
    wxArrayString names;
    wxString defaultName;
};
// The printers the toolkit's GTK print system offers, its "Print to File"
// printer among them, in its order; waits until every print backend has
// answered.
SystemPrinters ListGtkPrinters();

class CPrintLayoutDlg : public wxDialog {
public:
    enum ControlId {
        ID_PAPER = 9000,
        ID_PREVIEW = 9001,
        ID_PAGE = 9002,
        ID_PAGE_COUNT = 9003,
        ID_PREVIOUS_PAGE = 9004,
        ID_NEXT_PAGE = 9005,
        ID_SELECT_LAYERS = 9006,
        ID_PRINTER = 9007,
        ID_PAGE_SETUP = 9008,
        ID_CENTER = 9009,
        ID_TOP = 9010,
        ID_LEFT = 9011,
        ID_POSITION_UNITS = 9012,
        ID_SCALE_TO_FIT = 9013,
        ID_SCALE = 9014,
        ID_WIDTH = 9015,
        ID_HEIGHT = 9016,
        ID_SIZE_UNITS = 9017,
        ID_RESOLUTION = 9018,
        ID_SHOW_TILES = 9019,
        ID_TILE_WIDTH_LABEL = 9020,
        ID_TILE_WIDTH = 9021,
        ID_TILE_WIDTH_UNIT = 9022,
        ID_TILE_HEIGHT_LABEL = 9023,
        ID_TILE_HEIGHT = 9024,
        ID_TILE_HEIGHT_UNIT = 9025,
        ID_PRINT = 9027,
    };
    // The least tile side, printed pixels.
    static constexpr int kMinTile = 100;

    // iconSet 0 takes the page arrows of the blue set, any other the orange.
    CPrintLayoutDlg(int appTheme, int iconSet, wxWindow* parent, wxWindowID id = wxID_ANY,
                    const wxString& caption = _("Print Layout"), const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    // Where the printer list comes from (ListGtkPrinters unless replaced,
    // as tests do; null restores it). Read when a dialog is built.
    using PrinterSource = SystemPrinters (*)();
    static void SetPrinterSource(PrinterSource source);

    // The caller's order: SetMapSettings, SetMapImage, SetPrintLayout, then
    // ShowModal (wxID_OK for "Print...") and GetPrintLayout.
    void SetMapSettings(const CMapSettings& settings);
    // The picture of the whole map, one picture pixel per map pixel (not
    // owned); the preview gets it when the dialog opens.
    void SetMapImage(Gdiplus::Bitmap* image) { m_image = image; }
    // Takes only the printer settings and whether they were chosen before;
    // the rest starts anew: 100 %, no offsets, no tiling, every layer.
    void SetPrintLayout(const CPrintLayout& layout);
    CPrintLayout GetPrintLayout() const { return m_layout; }
    // Whether the user confirmed a page setup in this dialog.
    bool IsPageSetupConfirmed() const { return m_pageSetupConfirmed; }
    // Takes print data confirmed in a page setup: the paper, the sheets,
    // the tiles shrunk to the page, and "Scale to Fit" applied again.
    void ApplyPageSetup(const wxPrintData& data);

    // False when the system had no printer: the dialog then has no
    // controls and closes at once.
    bool HasPrinters() const { return !m_printers.empty(); }
    const wxArrayString& GetPrinterNames() const { return m_printers; }
    CPrintPreviewStatic* GetPreview() const { return m_preview; }
    int GetCurrentSheet() const { return m_sheet; }
    // The sheets the layout needs.
    int GetSheetCount() const { return m_lastSheet + 1; }
    // The printer's resolution and the paper in dots.
    PrinterPage GetPrinterPage() const;
    void SetAppTheme(int theme);

    // The length in a unit (LengthUnit) in printed pixels, and back.
    double ToPixels(int unit, double value) const;
    double FromPixels(int unit, double pixels) const;
    // The scale in percent at which the whole map fits one page.
    double GetFitScale() const;

private:
    void CreateControls();
    void OnInitDialog(wxInitDialogEvent& event);
    void UpdatePaperInfo(const wxPrintData& data);
    void UpdatePaperLabel(const wxPrintData& data);
    void SendPage();
    void SendTiling();
    void CountPages();
    void CenterOnPage();
    void UpdateSizeTexts();
    void UpdateControls(bool position);
    void FitTilesToPaper();
    double PageWidth() const;
    double PageHeight() const;
    // A tile text in its unit (0 inches, 1 centimetres) in printed pixels.
    int TilePixels(const wxString& text, int unit) const;
    // The side in the page that limits a tile.
    double TileLimit(bool width) const { return width ? PageWidth() : PageHeight(); }
    // Whether a tile field's text, in inches, differs from the one taken.
    bool TileTextChanged(bool width) const;
    void SetTileSide(bool width, int pixels);
    void TileText(bool width);
    void CommitTile(bool width);
    void AfterTileChange();
    void TileUnits(bool width);
    void SizeText(bool width);
    void PositionText(bool top);
    // Takes a scale text in percent as the scale; false when it is the one
    // taken last or is refused (0 or less).
    bool TakeScaleText(const wxString& text);
    void ApplyCenterBox();
    void ApplyScaleToFit();
    void OnSizeKillFocus(wxFocusEvent& event);

    void OnPageText(wxCommandEvent& event);
    void OnPreviousPage(wxCommandEvent& event);
    void OnNextPage(wxCommandEvent& event);
    void OnSelectLayers(wxCommandEvent& event);
    void OnPrinterChoice(wxCommandEvent& event);
    void OnPageSetup(wxCommandEvent& event);
    void OnCenterMap(wxCommandEvent& event);
    void OnTopText(wxCommandEvent& event);
    void OnLeftText(wxCommandEvent& event);
    void OnPositionUnits(wxCommandEvent& event);
    void OnScaleToFit(wxCommandEvent& event);
    void OnScaleText(wxCommandEvent& event);
    void OnWidthText(wxCommandEvent& event);
    void OnHeightText(wxCommandEvent& event);
    void OnSizeUnits(wxCommandEvent& event);
    void OnShowTiles(wxCommandEvent& event);
    void OnTileWidthText(wxCommandEvent& event);
    void OnTileHeightText(wxCommandEvent& event);
    void OnTileSizeKillFocus(wxFocusEvent& event);
    void OnTileWidthUnits(wxCommandEvent& event);
    void OnTileHeightUnits(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);

    int m_theme = 0;
    int m_iconSet = 0;
    CMapSettings m_settings;
    int m_positionUnit = LENGTH_PIXELS;
    Gdiplus::Bitmap* m_image = nullptr;
    wxString m_scaleText;
    wxString m_widthText;
    wxString m_heightText;
    // The printer's page, in whole dots (and dots per inch).
    PrinterPage m_printerPage{1.0, 1.0, 0.0, 0.0};
    int m_originX = 0;
    int m_originY = 0;
    bool m_center = false;
    bool m_fit = false;
    int m_sheet = 0;
    int m_lastSheet = 0;
    wxString m_tileWidthText = wxS("5");
    wxString m_tileHeightText = wxS("5");
    int m_tileWidthUnit = 0;
    int m_tileHeightUnit = 0;
    CPrintLayout m_layout;
    wxArrayString m_printers;
    wxString m_defaultPrinter;
    bool m_pageSetupConfirmed = false;

    wxStaticText* m_paper = nullptr;
    CPrintPreviewStatic* m_preview = nullptr;
    wxTextCtrl* m_page = nullptr;
    wxStaticText* m_pageCount = nullptr;
    wxButton* m_previous = nullptr;
    wxButton* m_next = nullptr;
    wxButton* m_selectLayers = nullptr;
    wxChoice* m_printer = nullptr;
    wxButton* m_pageSetup = nullptr;
    wxCheckBox* m_centerBox = nullptr;
    wxTextCtrl* m_top = nullptr;
    wxTextCtrl* m_left = nullptr;
    wxChoice* m_positionUnits = nullptr;
    wxCheckBox* m_fitBox = nullptr;
    wxTextCtrl* m_scale = nullptr;
    wxTextCtrl* m_width = nullptr;
    wxTextCtrl* m_height = nullptr;
    wxChoice* m_sizeUnits = nullptr;
    wxStaticText* m_resolution = nullptr;
    wxCheckBox* m_showTiles = nullptr;
    wxStaticText* m_tileWidthLabel = nullptr;
    wxTextCtrl* m_tileWidth = nullptr;
    wxChoice* m_tileWidthChoice = nullptr;
    wxStaticText* m_tileHeightLabel = nullptr;
    wxTextCtrl* m_tileHeight = nullptr;
    wxChoice* m_tileHeightChoice = nullptr;
    wxButton* m_print = nullptr;
};
