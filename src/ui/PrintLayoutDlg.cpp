/*
 * Lays out a map for printing and shows the result in a preview, with a printer list looked up in
 * the GTK library. m_layout holds what is in force, with offsets and tile sides in map pixels and
 * the scale as a factor; the fields show it as text, and the last accepted texts are remembered
 * beside it. An event handler takes one field, changes m_layout, brings the linked fields into
 * line, counts the sheets again and sends the outcome to the preview. Handlers write to fields
 * with ChangeValue, which raises no text event, so linked fields do not set each other off. The
 * printer page must be known before sheets are counted, and sheets counted before the page number
 * is shown.
 */
#include "ui/PrintLayoutDlg.h"

#include "map/MapSettings.h"
#include "ui/ExportLayersDlg.h"
#include "ui/FieldWidth.h"
#include "ui/ImageThumbnails.h"
#include "ui/NumericField.h"
#include "ui/PrintPreviewStatic.h"
#include "ui/ResourceBitmap.h"
#include "ui/SmallDialog.h"
#include "view/MessageBoxes.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/paper.h>
#include <wx/printdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <dlfcn.h>

#include <algorithm>
#include <tuple>
#include <cmath>
#include <utility>

namespace {

// The few calls of the GTK print system the printer list needs, looked up
// in the toolkit's GTK library already loaded in the process.
struct GtkPrinterHandle;
using GtkPrinterFunc = int (*)(GtkPrinterHandle*, void*);
using GtkEnumeratePrinters = void (*)(GtkPrinterFunc, void*, void (*)(void*), int);
using GtkPrinterGetName = const char* (*)(GtkPrinterHandle*);
using GtkPrinterIsDefault = int (*)(GtkPrinterHandle*);

// Carries the looked-up functions and the list to fill through the one untyped pointer that the
// enumeration hands to its callback.
struct PrinterWalk {
    GtkPrinterGetName name = nullptr;
    GtkPrinterIsDefault isDefault = nullptr;
    SystemPrinters* printers = nullptr;
};

// Called once for each printer. One without a name is passed over, and should several report being
// the default, the last of them is kept.
int AddGtkPrinter(GtkPrinterHandle* printer, void* data)
{
    auto* walk = static_cast<PrinterWalk*>(data);
    const char* name = walk->name(printer);
    if (!name)
        return 0;
    const wxString entry = wxString::FromUTF8(name);
    walk->printers->names.Add(entry);
    if (walk->isDefault(printer))
        walk->printers->defaultName = entry;
    return 0;  // go on with the next printer
}

// Null stands for ListGtkPrinters. It is read only while the controls are created, so a source has
// to be set before the dialog is constructed.
CPrintLayoutDlg::PrinterSource g_printerSource = nullptr;

// "%0.2f" with a "." point in every language.
wxString Fixed2(double value)
{
    return wxString::FromCDouble(value, 2);
}

double Number(const wxString& text)
{
    return ParseFieldDecimal(text);
}

// The inch and centimetre of the tile fields (0 inches, 1 centimetres).
double TileInches(double value, int unit)
{
    // Unit 1 is centimetres and every other value counts as inches: "12.70" in centimetres gives 5
    // inches.
    return unit == 1 ? value * kInchesPerCentimetre : value;
}

// The tile choices number their two units themselves (0 and 1), while FromPixels expects the
// LENGTH_ constants. A tile's unit has to pass through here before it is used in such a call.
int LengthUnitOfTile(int unit)
{
    return unit == 1 ? LENGTH_CENTIMETERS : LENGTH_INCHES;
}

}  // namespace

// Gives an empty list when one of the three functions cannot be found in the process;
// CreateControls treats that like a system without printers.
SystemPrinters ListGtkPrinters()
{
    SystemPrinters printers;
    PrinterWalk walk;
    walk.printers = &printers;
    const auto enumerate = reinterpret_cast<GtkEnumeratePrinters>(dlsym(RTLD_DEFAULT, "gtk_enumerate_printers"));
    walk.name = reinterpret_cast<GtkPrinterGetName>(dlsym(RTLD_DEFAULT, "gtk_printer_get_name"));
    walk.isDefault = reinterpret_cast<GtkPrinterIsDefault>(dlsym(RTLD_DEFAULT, "gtk_printer_is_default"));
    if (!enumerate || !walk.name || !walk.isDefault)
        return printers;
    // The last argument makes GTK wait until the enumeration is complete. It has to, since walk
    // and printers live on this stack frame and the callback writes to both. No destroy function
    // is passed, as nothing here was allocated for GTK to free.
    enumerate(&AddGtkPrinter, &walk, nullptr, 1);
    return printers;
}

void CPrintLayoutDlg::SetPrinterSource(PrinterSource source)
{
    // Kept for the whole process, not for one dialog; passing null brings back the GTK list.
    g_printerSource = source;
}

CPrintLayoutDlg::CPrintLayoutDlg(int appTheme, int iconSet, wxWindow* parent, wxWindowID id, const wxString& caption,
                                 const wxPoint& pos, const wxSize& size, long style)
    : m_theme(appTheme), m_iconSet(iconSet)
{
    CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CPrintLayoutDlg::CreateControls()
{
    // The conditional picks the function, and the trailing parentheses then call it. Names and
    // default are copied into members because OnInitDialog needs them later.
    const SystemPrinters printers = (g_printerSource ? g_printerSource : &ListGtkPrinters)();
    m_printers = printers.names;
    m_defaultPrinter = printers.defaultName;
    Bind(wxEVT_INIT_DIALOG, &CPrintLayoutDlg::OnInitDialog, this);
    // Leaves before a single control exists, with OnInitDialog already bound. This is why
    // OnInitDialog, SetMapSettings, ApplyPageSetup and several update methods first test a control
    // pointer and return when it is null.
    if (m_printers.empty()) {
        ShowMessageBox(_("There are no printers present in your system"), true);
        // Closes as Cancel does as soon as the dialog runs.
        wxPostEvent(this, wxCloseEvent(wxEVT_CLOSE_WINDOW, GetId()));
        return;
    }

    const int centre = wxALIGN_CENTER_VERTICAL | wxALL;
    const auto field = [&](wxWindow* parent, int id, const wxString& text) {
        return new wxTextCtrl(parent, id, text, wxDefaultPosition, wxSize(FromDIP(55), -1));
    };
    // A label and its control in a grid row.
    const auto labelled = [&](wxFlexGridSizer* grid, wxWindow* parent, const wxString& label, wxWindow* control) {
        grid->Add(new wxStaticText(parent, wxID_STATIC, label), 0, centre, 5);
        grid->Add(control, 0, centre, 5);
    };
    // The order is that of the unit numbers: a selection is stored as the unit itself in
    // OnSizeUnits and OnPositionUnits, and a unit is used as a selection here. Reordering the
    // entries would change what they mean.
    const wxString lengthUnits[] = {_("pixels"), _("inches"), wxS("cm"), wxS("mm")};
    const int widthUnit = std::clamp(int(m_settings.WidthUnit), 0, 3);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);
    auto* left = new wxBoxSizer(wxVERTICAL);
    top->Add(left, 1, wxEXPAND | wxALL, 5);
    m_paper = new wxStaticText(this, ID_PAPER, wxString());
    left->Add(m_paper, 0, wxALL, 5);
    m_preview = new CPrintPreviewStatic(this, ID_PREVIEW, wxDefaultPosition, wxSize(FromDIP(450), -1));
    m_preview->SetMinSize(wxSize(FromDIP(450), FromDIP(450)));
    left->Add(m_preview, 1, wxEXPAND | wxALL, 5);
    auto* pageRow = new wxBoxSizer(wxHORIZONTAL);
    left->Add(pageRow, 0, wxALIGN_RIGHT | wxALL, 5);
    m_page = new wxTextCtrl(this, ID_PAGE, wxString(), wxDefaultPosition, wxSize(FromDIP(30), -1));
    pageRow->Add(m_page, 0, centre, 5);
    m_pageCount = new wxStaticText(this, ID_PAGE_COUNT, wxS("/ 4"));
    pageRow->Add(m_pageCount, 0, centre, 5);
    const wxString set = m_iconSet == 0 ? wxS("Blue") : wxS("Orange");
    const auto arrow = [&](int id, const wxString& name) {
        auto* button = new wxButton(this, id, wxString(), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        const wxBitmap image = LoadResourceBitmap(wxS("/Dialog Buttons/") + set + wxS("/") + name + wxS(".png"));
        if (image.IsOk())
            button->SetBitmap(ScaleBitmap(image, GetContentScaleFactor()), wxLEFT);
        return button;
    };
    m_previous = arrow(ID_PREVIOUS_PAGE, wxS("arrow-left-2x"));
    pageRow->Add(m_previous, 0, centre, 5);
    m_next = arrow(ID_NEXT_PAGE, wxS("arrow-right-2x"));
    pageRow->Add(m_next, 0, centre, 5);
    m_selectLayers = new wxButton(this, ID_SELECT_LAYERS, _("Select Layers"));
    left->Add(m_selectLayers, 0, wxALL, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    top->Add(right, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Gives back the box as well as its sizer, because the controls of a group are created as
    // children of the box and laid out by the sizer.
    const auto group = [&](const wxString& title, int border) {
        auto* box = new wxStaticBox(this, wxID_ANY, title);
        auto* sizer = new wxStaticBoxSizer(box, wxVERTICAL);
        right->Add(sizer, 0, wxEXPAND | wxALL, border);
        return std::make_pair(box, sizer);
    };

    auto [printerBox, printerGroup] = group(_("Printer"), 5);
    // GTK's own printer to a file by the program's words (GTK's stay English
    // where the system has no locale of the language); its name is kept.
    wxArrayString shownPrinters = m_printers;
    for (wxString& name : shownPrinters)
        if (name == wxS("Print to File"))
            name = _("Print to File");
    // The entries stand in the same order as m_printers, and OnPrinterChoice uses the selection as
    // an index into that array. Sorting or filtering only the shown names would pick the wrong
    // printer.
    m_printer = new wxChoice(printerBox, ID_PRINTER, wxDefaultPosition, wxDefaultSize, shownPrinters);
    printerGroup->Add(m_printer, 0, wxEXPAND | wxALL, 5);
    m_pageSetup = new wxButton(printerBox, ID_PAGE_SETUP, _("Page Setup..."));
    printerGroup->Add(m_pageSetup, 0, wxALL, 5);

    auto [positionBox, positionGroup] = group(_("Position"), 5);
    m_centerBox = new wxCheckBox(positionBox, ID_CENTER, _("Center Map"));
    positionGroup->Add(m_centerBox, 0, wxALL, 5);
    auto* positionGrid = new wxFlexGridSizer(3, 2, 0, 0);
    positionGroup->Add(positionGrid, 0, wxALL, 5);
    m_top = field(positionBox, ID_TOP, wxS("0"));
    labelled(positionGrid, positionBox, _("Top:"), m_top);
    m_left = field(positionBox, ID_LEFT, wxS("0"));
    labelled(positionGrid, positionBox, _("Left:"), m_left);
    // A position as far off as a side of the largest map in pixels, either
    // way.
    for (wxTextCtrl* position : {m_top, m_left})
        AddFieldTexts(*position, {Fixed2(-kMaxMapSizePx)});
    m_positionUnits = new wxChoice(positionBox, ID_POSITION_UNITS, wxDefaultPosition, wxDefaultSize, 4, lengthUnits);
    m_positionUnits->SetSelection(widthUnit);
    // The position has its own unit, apart from the one of the printed size. It starts out the
    // same, but changing either choice leaves the other alone.
    m_positionUnit = widthUnit;
    labelled(positionGrid, positionBox, _("Units:"), m_positionUnits);

    // The printed size starts at 100 % of the settings held now.
    m_scaleText = wxS("100.00");
    m_widthText = Fixed2(::FromPixels(m_settings.Size.x, m_settings.WidthUnit, m_settings.Resolution));
    m_heightText = Fixed2(::FromPixels(m_settings.Size.y, m_settings.HeightUnit, m_settings.Resolution));
    auto [sizeBox, sizeGroup] = group(_("Scaled Print Size"), 5);
    m_fitBox = new wxCheckBox(sizeBox, ID_SCALE_TO_FIT, _("Scale to Fit"));
    sizeGroup->Add(m_fitBox, 0, wxALL, 5);
    auto* sizeGrid = new wxFlexGridSizer(4, 2, 0, 0);
    sizeGroup->Add(sizeGrid, 0, wxALL, 5);
    m_scale = field(sizeBox, ID_SCALE, wxS("100%"));
    labelled(sizeGrid, sizeBox, _("Scale:"), m_scale);
    m_width = field(sizeBox, ID_WIDTH, m_widthText);
    labelled(sizeGrid, sizeBox, _("Width:"), m_width);
    m_height = field(sizeBox, ID_HEIGHT, m_heightText);
    labelled(sizeGrid, sizeBox, _("Height:"), m_height);
    // A scale as the export takes it; a side of the largest map in pixels.
    AddFieldTexts(*m_scale, {wxS("1000.00%")});
    for (wxTextCtrl* side : {m_width, m_height})
        AddFieldTexts(*side, {Fixed2(kMaxMapSizePx)});
    m_sizeUnits = new wxChoice(sizeBox, ID_SIZE_UNITS, wxDefaultPosition, wxDefaultSize, 4, lengthUnits);
    m_sizeUnits->SetSelection(widthUnit);
    labelled(sizeGrid, sizeBox, _("Units:"), m_sizeUnits);
    m_resolution = new wxStaticText(sizeBox, ID_RESOLUTION,
                                    wxString::Format(_("Resolution: %s PPI"), Fixed2(m_settings.Resolution)));
    sizeGroup->Add(m_resolution, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // Plain variables, not a structured binding: the lambda below captures
    // the box, which clang 14 refuses for a binding.
    wxStaticBox* tilingBox = nullptr;
    wxStaticBoxSizer* tilingGroup = nullptr;
    std::tie(tilingBox, tilingGroup) = group(_("Tiling"), ConvertDialogToPixels(wxSize(3, 0)).x);
    m_showTiles = new wxCheckBox(tilingBox, ID_SHOW_TILES, _("Show"));
    tilingGroup->Add(m_showTiles, 0, 0, 0);
    auto* tileGrid = new wxFlexGridSizer(0, 3, 0, 0);
    tilingGroup->Add(tileGrid, 0, wxALL, 5);
    const wxString tileUnits[] = {wxGETTEXT_IN_CONTEXT("unit", "in"), wxS("cm")};
    // Label, field and unit choice of one tile side.
    const auto tileRow = [&](int labelId, const wxString& label, int fieldId, int unitId, wxStaticText*& labelCtrl,
                             wxTextCtrl*& fieldCtrl, wxChoice*& unitCtrl) {
        labelCtrl = new wxStaticText(tilingBox, labelId, label);
        tileGrid->Add(labelCtrl, 0, centre, 5);
        fieldCtrl = field(tilingBox, fieldId, wxString());
        tileGrid->Add(fieldCtrl, 0, centre, 5);
        unitCtrl = new wxChoice(tilingBox, unitId, wxDefaultPosition, wxSize(FromDIP(60), -1), 2, tileUnits);
        unitCtrl->SetSelection(0);
        tileGrid->Add(unitCtrl, 0, centre, 5);
    };
    tileRow(ID_TILE_WIDTH_LABEL, _("Width:"), ID_TILE_WIDTH, ID_TILE_WIDTH_UNIT, m_tileWidthLabel, m_tileWidth,
            m_tileWidthChoice);
    tileRow(ID_TILE_HEIGHT_LABEL, _("Height:"), ID_TILE_HEIGHT, ID_TILE_HEIGHT_UNIT, m_tileHeightLabel, m_tileHeight,
            m_tileHeightChoice);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    right->Add(buttons, 0, wxEXPAND | wxALL, 5);
    m_print = new wxButton(this, ID_PRINT, _("Print..."));
    SetAffirmativeId(ID_PRINT);
    buttons->Add(m_print, 0, wxALL, 5);
    buttons->Add(5, 5, 1);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);

    // Bound after the fields have received their first texts. Text, choice, checkbox and button
    // events are command events and travel up from the group boxes, so binding them on the dialog
    // by id is enough.
    Bind(wxEVT_TEXT, &CPrintLayoutDlg::OnPageText, this, ID_PAGE);
    Bind(wxEVT_BUTTON, &CPrintLayoutDlg::OnPreviousPage, this, ID_PREVIOUS_PAGE);
    Bind(wxEVT_BUTTON, &CPrintLayoutDlg::OnNextPage, this, ID_NEXT_PAGE);
    Bind(wxEVT_BUTTON, &CPrintLayoutDlg::OnSelectLayers, this, ID_SELECT_LAYERS);
    Bind(wxEVT_CHOICE, &CPrintLayoutDlg::OnPrinterChoice, this, ID_PRINTER);
    Bind(wxEVT_BUTTON, &CPrintLayoutDlg::OnPageSetup, this, ID_PAGE_SETUP);
    Bind(wxEVT_CHECKBOX, &CPrintLayoutDlg::OnCenterMap, this, ID_CENTER);
    Bind(wxEVT_TEXT, &CPrintLayoutDlg::OnTopText, this, ID_TOP);
    Bind(wxEVT_TEXT, &CPrintLayoutDlg::OnLeftText, this, ID_LEFT);
    Bind(wxEVT_CHOICE, &CPrintLayoutDlg::OnPositionUnits, this, ID_POSITION_UNITS);
    Bind(wxEVT_CHECKBOX, &CPrintLayoutDlg::OnScaleToFit, this, ID_SCALE_TO_FIT);
    Bind(wxEVT_TEXT, &CPrintLayoutDlg::OnScaleText, this, ID_SCALE);
    Bind(wxEVT_TEXT, &CPrintLayoutDlg::OnWidthText, this, ID_WIDTH);
    Bind(wxEVT_TEXT, &CPrintLayoutDlg::OnHeightText, this, ID_HEIGHT);
    Bind(wxEVT_CHOICE, &CPrintLayoutDlg::OnSizeUnits, this, ID_SIZE_UNITS);
    Bind(wxEVT_CHECKBOX, &CPrintLayoutDlg::OnShowTiles, this, ID_SHOW_TILES);
    Bind(wxEVT_TEXT, &CPrintLayoutDlg::OnTileWidthText, this, ID_TILE_WIDTH);
    Bind(wxEVT_TEXT, &CPrintLayoutDlg::OnTileHeightText, this, ID_TILE_HEIGHT);
    Bind(wxEVT_CHOICE, &CPrintLayoutDlg::OnTileWidthUnits, this, ID_TILE_WIDTH_UNIT);
    Bind(wxEVT_CHOICE, &CPrintLayoutDlg::OnTileHeightUnits, this, ID_TILE_HEIGHT_UNIT);
    Bind(wxEVT_BUTTON, &CPrintLayoutDlg::OnPrint, this, ID_PRINT);
    // Focus events do not travel up to parent windows, so these are bound on each field itself.
    // The handlers tell the fields apart by the event's id.
    for (wxTextCtrl* tile : {m_tileWidth, m_tileHeight})
        tile->Bind(wxEVT_KILL_FOCUS, &CPrintLayoutDlg::OnTileSizeKillFocus, this);
    for (wxTextCtrl* size : {m_scale, m_width, m_height})
        size->Bind(wxEVT_KILL_FOCUS, &CPrintLayoutDlg::OnSizeKillFocus, this);
    if (m_theme != 0)
        SetAppTheme(m_theme);
}

void CPrintLayoutDlg::SetAppTheme(int theme)
{
    ApplyDialogTheme(*this, theme, true);
    Refresh();
}

// ---- lengths and the page ------------------------------------------------------------

double CPrintLayoutDlg::ToPixels(int unit, double value) const
{
    // The member takes the unit first and the global function takes the value first. Both are
    // numbers, so a swapped call would still compile.
    return ::ToPixels(value, unit, m_settings.Resolution);
}

double CPrintLayoutDlg::FromPixels(int unit, double pixels) const
{
    return ::FromPixels(pixels, unit, m_settings.Resolution);
}

PrinterPage CPrintLayoutDlg::GetPrinterPage() const
{
    return m_printerPage;
}

double CPrintLayoutDlg::PageWidth() const
{
    // Printer dots to map pixels: 2550 dots at 300 dpi are 8.5 inches, which is 850 pixels for a
    // map of 100 PPI. A page without a resolution gives 0 instead of a division by zero.
    return m_printerPage.dpiX > 0 ? m_printerPage.width * m_settings.Resolution / m_printerPage.dpiX : 0.0;
}

double CPrintLayoutDlg::PageHeight() const
{
    return m_printerPage.dpiY > 0 ? m_printerPage.height * m_settings.Resolution / m_printerPage.dpiY : 0.0;
}

// The largest scale, in percent, at which both sides of the map fit the page. A page of 850 x 1100
// pixels and a map of 1700 x 1100 give 50 and 100, so 50 is taken. A map without an area gives
// 100.
double CPrintLayoutDlg::GetFitScale() const
{
    const wxSize map = m_settings.Size;
    if (map.x <= 0 || map.y <= 0)
        return 100.0;
    return std::min(100.0 * PageWidth() / map.x, 100.0 * PageHeight() / map.y);
}

int CPrintLayoutDlg::TilePixels(const wxString& text, int unit) const
{
    // Cut to whole pixels, but a text written from whole pixels in
    // centimetres ("12.70") gives those pixels again.
    const double pixels = TileInches(Number(text), unit) * m_settings.Resolution;
    // Five inches at 100 PPI may come out a hair below 500, which cutting alone would turn into
    // 499; the small addition prevents that. The clamp keeps a huge entry within the range of int,
    // as converting a larger double is undefined.
    return int(std::clamp(std::trunc(pixels + 1e-6), -1e9, 1e9));
}

// ---- the caller's operations -----------------------------------------------------------

void CPrintLayoutDlg::SetMapSettings(const CMapSettings& settings)
{
    m_settings = settings;
    // Without controls the settings are only remembered.
    if (!m_width)
        return;
    m_sizeUnits->SetSelection(std::clamp(int(m_settings.WidthUnit), 0, 3));
    // Shown, not typed: the scale stays as it is.
    const double scale = m_layout.GetScale();
    // The remembered texts and the fields are written together. Were only the fields changed,
    // UpdateSizeTexts would take them for differing entries, and SizeText would later compare
    // against an old text.
    m_widthText = Fixed2(FromPixels(m_settings.WidthUnit, scale * m_settings.Size.x));
    m_heightText = Fixed2(FromPixels(m_settings.HeightUnit, scale * m_settings.Size.y));
    m_width->ChangeValue(m_widthText);
    m_height->ChangeValue(m_heightText);
    m_resolution->SetLabel(wxString::Format(_("Resolution: %s PPI"), Fixed2(m_settings.Resolution)));
    CountPages();
    UpdateSizeTexts();
    UpdateControls(true);
}

void CPrintLayoutDlg::SetPrintLayout(const CPrintLayout& layout)
{
    // Only the printer data and its validity are taken over. Scale, offsets, tiling and layers of
    // the given layout are left out, and the controls follow when OnInitDialog runs.
    m_layout.SetPrintData(layout.GetPrintData());
    m_layout.SetPageSetupValid(layout.IsPageSetupValid());
}

void CPrintLayoutDlg::UpdatePaperLabel(const wxPrintData& data)
{
    if (!m_paper)
        return;
    // Paper that the database does not know is shown by its size instead, for example "210 x 297
    // mm".
    const wxPrintPaperType* paper =
        wxThePrintPaperDatabase ? wxThePrintPaperDatabase->FindPaperType(data.GetPaperId()) : nullptr;
    const wxString name = paper ? paper->GetName()
                                : wxString::Format(wxS("%d x %d mm"), data.GetPaperSize().x, data.GetPaperSize().y);
    m_paper->SetLabel(_("Paper Size: ") + name);
}

void CPrintLayoutDlg::UpdatePaperInfo(const wxPrintData& data)
{
    // The printout counts its sheets on the same page.
    const PrinterPage page = PrintDataPage(data);
    // Fractions of dots are cut from all four values. Everything that depends on the page (page
    // size in pixels, fit scale, centring, sheet count) reads this member, so it has to be set
    // before any of them is worked out.
    m_printerPage =
        PrinterPage{std::trunc(page.dpiX), std::trunc(page.dpiY), std::trunc(page.width), std::trunc(page.height)};
    // A tile is at most a page: the sides of this one, in either unit.
    for (const bool width : {true, false})
        if (wxTextCtrl* tile = width ? m_tileWidth : m_tileHeight) {
            AddFieldTexts(*tile, {Fixed2(FromPixels(LengthUnitOfTile(0), TileLimit(width))),
                                  Fixed2(FromPixels(LengthUnitOfTile(1), TileLimit(width)))});
            FitField(*tile);
        }
    // A printer context's logical origin before anything is printed.
    m_originX = 0;
    m_originY = 0;
}

void CPrintLayoutDlg::SendPage()
{
    // The preview keeps what it was last sent, so a change of the page, offsets, scale or sheet
    // has to be followed by this call. Offsets are cut to whole pixels for it, while m_layout
    // keeps the fractions.
    if (m_preview)
        m_preview->SetPage(m_printerPage, m_originX, m_originY, m_layout.GetScale(), int(m_layout.GetTop()),
                           int(m_layout.GetLeft()), m_sheet);
}

void CPrintLayoutDlg::SendTiling()
{
    if (m_preview)
        m_preview->SetTiling(m_layout.IsTiling(), m_layout.GetTileWidth(), m_layout.GetTileHeight());
}

void CPrintLayoutDlg::OnInitDialog(wxInitDialogEvent& event)
{
    // Lets the default handling of the event run as well.
    event.Skip();
    if (!m_printer)
        return;
    // Data from a page setup that is not valid is dropped in favour of fresh defaults. If the
    // paper then has neither an id nor a size in both directions, Letter is used, so that there is
    // a page to count on.
    wxPrintData data = m_layout.IsPageSetupValid() ? m_layout.GetPrintData() : wxPrintData();
    if (data.GetPaperId() == wxPAPER_NONE && !(data.GetPaperSize().x > 0 && data.GetPaperSize().y > 0))
        data.SetPaperId(wxPAPER_LETTER);
    // The layout's printer comes first, then the system's default, then the first in the list.
    // Index 0 exists because m_printer is only created when the list is not empty.
    int chosen = m_printers.Index(data.GetPrinterName());
    if (chosen == wxNOT_FOUND)
        chosen = m_printers.Index(m_defaultPrinter);
    if (chosen == wxNOT_FOUND)
        chosen = 0;
    m_printer->SetSelection(chosen);
    // The printer shown is the one printed on.
    data.SetPrinterName(m_printers[size_t(chosen)]);
    UpdatePaperLabel(data);
    // From here the order matters: UpdatePaperInfo sets the page that CountPages divides the map
    // over, and CountPages sets the sheet that SendPage passes on.
    m_layout.SetPrintData(data);
    UpdatePaperInfo(data);
    m_preview->SetMapImage(m_image);
    m_preview->SetMapSettings(m_settings);
    CountPages();
    SendPage();
    SendTiling();
    UpdateSizeTexts();
    UpdateControls(true);
}

// ---- the linked fields -----------------------------------------------------------------

void CPrintLayoutDlg::CountPages()
{
    // Also goes back to the first sheet, since the sheet shown before may no longer exist. The
    // page field and count are not rewritten here; callers do that afterwards, mostly through
    // UpdateControls.
    const wxSize map = m_settings.Size;
    const CPrintPageGrid grid(m_layout, map.x, map.y, m_settings.Resolution, GetPrinterPage());
    // Sheets are numbered from 0 inside the dialog and from 1 in the field: four sheets give a
    // last sheet of 3. The field's range never ends below 1, even when no sheet is counted.
    m_lastSheet = grid.GetSheetCount() - 1;
    m_sheet = 0;
    // The page field shows any page of the count.
    if (m_page) {
        AddFieldRange(*m_page, CNumberRange{1, std::max(1, m_lastSheet + 1), wxS("%d"), wxString()});
        FitField(*m_page);
    }
}

void CPrintLayoutDlg::CenterOnPage()
{
    // Works in map pixels. With tiling it is a single tile that is centred, otherwise the whole
    // scaled map.
    const double pageWidth = PageWidth(), pageHeight = PageHeight();
    double width, height;
    if (m_layout.IsTiling()) {
        width = m_layout.GetTileWidth();
        height = m_layout.GetTileHeight();
    }
    else {
        width = std::trunc(m_settings.Size.x * m_layout.GetScale());
        height = std::trunc(m_settings.Size.y * m_layout.GetScale());
    }
    // A map 600 pixels wide on a page of 850 starts at 125. One that is wider than the page starts
    // at 0, never at a negative offset, and each direction is decided separately.
    m_layout.SetLeft(pageWidth > width ? (pageWidth - width) / 2.0 : 0.0);
    m_layout.SetTop(pageHeight > height ? (pageHeight - height) / 2.0 : 0.0);
}

void CPrintLayoutDlg::UpdateSizeTexts()
{
    if (!m_width)
        return;
    const double scale = m_layout.GetScale();
    // Compares numbers, not texts, so a field that already says the same in another spelling ("5"
    // for "5.00") is not rewritten while it is being typed in. The remembered texts must be up to
    // date before this method is called.
    if (Number(m_width->GetValue()) != Number(m_widthText))
        m_width->ChangeValue(Fixed2(FromPixels(m_settings.WidthUnit, scale * m_settings.Size.x)));
    if (Number(m_height->GetValue()) != Number(m_heightText))
        m_height->ChangeValue(Fixed2(FromPixels(m_settings.HeightUnit, scale * m_settings.Size.y)));
    if (m_layout.IsTiling()) {
        // The tile sides are worked out afresh from the remembered texts, as the resolution may
        // have changed since. A text stored late would therefore be undone here by the old one.
        m_layout.SetTileWidth(std::max(kMinTile, TilePixels(m_tileWidthText, m_tileWidthUnit)));
        m_layout.SetTileHeight(std::max(kMinTile, TilePixels(m_tileHeightText, m_tileHeightUnit)));
        FitTilesToPaper();
        SendTiling();
    }
}

// Brings all controls into line with the flags, the layout and the remembered texts. Pass false
// while a position is being typed, or the entry would be reformatted after each key.
void CPrintLayoutDlg::UpdateControls(bool position)
{
    if (!m_scale)
        return;
    if (position) {
        m_left->ChangeValue(Fixed2(FromPixels(m_positionUnit, m_layout.GetLeft())));
        m_top->ChangeValue(Fixed2(FromPixels(m_positionUnit, m_layout.GetTop())));
    }
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_top, m_left, m_positionUnits})
        w->Enable(!m_center);
    // Fitting implies centring, so the box is ticked and locked. It must be ticked before
    // TakeScaleText runs below, because that ends in ApplyCenterBox, which reads the box.
    if (m_fit)
        m_centerBox->SetValue(true);
    m_centerBox->Enable(!m_fit);

    const bool tiling = m_layout.IsTiling();
    if (m_fit) {
        for (wxWindow* w : std::initializer_list<wxWindow*>{m_scale, m_width, m_height, m_sizeUnits})
            w->Disable();
        // The page or the map may have changed, so the fit scale is computed anew each time. When
        // it differs from the one in force, TakeScaleText calls this method again; that inner call
        // finds the scale already taken and goes no deeper.
        const wxString fit = Fixed2(GetFitScale());
        m_scale->ChangeValue(fit);
        TakeScaleText(fit);
    }
    else {
        m_scale->ChangeValue(m_scaleText);
        // Tiling and fitting exclude each other: while tiles are shown the fit box is cleared and
        // the scale and size controls are locked.
        if (tiling)
            m_fitBox->SetValue(false);
        for (wxWindow* w : std::initializer_list<wxWindow*>{m_fitBox, m_scale, m_width, m_height, m_sizeUnits})
            w->Enable(!tiling);
    }

    m_showTiles->SetValue(tiling);
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_tileWidthLabel, m_tileWidth, m_tileWidthChoice,
                                                         m_tileHeightLabel, m_tileHeight, m_tileHeightChoice})
        w->Enable(tiling);
    if (tiling) {
        m_tileWidth->ChangeValue(m_tileWidthText);
        m_tileHeight->ChangeValue(m_tileHeightText);
    }
    // Depends on CountPages having run after the last change that affects the number of sheets.
    m_page->ChangeValue(wxString::Format(wxS("%d"), m_sheet + 1));
    m_pageCount->SetLabel(wxString::Format(wxS("/ %d"), m_lastSheet + 1));
}

// Shrinks tiles that the current paper cannot hold and rewrites their texts. It neither counts
// sheets nor tells the preview; the callers see to that afterwards.
void CPrintLayoutDlg::FitTilesToPaper()
{
    if (!m_tileWidth)
        return;
    for (const bool width : {true, false}) {
        const wxString& text = width ? m_tileWidthText : m_tileHeightText;
        const int unit = width ? m_tileWidthUnit : m_tileHeightUnit;
        const double limit = std::trunc(TileLimit(width));
        // A tile that fits keeps the text as typed. If the limit itself is below the smallest
        // tile, no size would satisfy both, and nothing is changed.
        if (!(TilePixels(text, unit) > limit) || limit < kMinTile)
            continue;
        const wxString shrunk = Fixed2(FromPixels(LengthUnitOfTile(unit), limit));
        // The side is set from the limit itself, not from the text, which is rounded to two
        // decimals.
        SetTileSide(width, int(limit));
        (width ? m_tileWidthText : m_tileHeightText) = shrunk;
        (width ? m_tileWidth : m_tileHeight)->ChangeValue(shrunk);
    }
}

// Takes the state of the box, not of m_center, so code that sets the box must do so first.
// SetValue raises no event, which is why other methods call this one directly.
void CPrintLayoutDlg::ApplyCenterBox()
{
    m_center = m_centerBox->GetValue();
    if (m_center)
        CenterOnPage();
    else {
        // Without centring the map goes back to the top left corner. TakeScaleText ends here too,
        // so a new scale also clears typed offsets.
        m_layout.SetLeft(0.0);
        m_layout.SetTop(0.0);
    }
    CountPages();
    UpdateControls(true);
    SendPage();
}

void CPrintLayoutDlg::OnCenterMap(wxCommandEvent&)
{
    ApplyCenterBox();
}

void CPrintLayoutDlg::PositionText(bool top)
{
    wxTextCtrl* field = top ? m_top : m_left;
    const double offset = ToPixels(m_positionUnit, Number(field->GetValue()));
    // An entry that means the same offset, such as "1" becoming "1.0", needs no new count.
    if (offset == (top ? m_layout.GetTop() : m_layout.GetLeft()))
        return;
    if (top)
        m_layout.SetTop(offset);
    else
        m_layout.SetLeft(offset);
    CountPages();
    UpdateControls(false);
    SendPage();
}

void CPrintLayoutDlg::OnTopText(wxCommandEvent&)
{
    PositionText(true);
}

void CPrintLayoutDlg::OnLeftText(wxCommandEvent&)
{
    PositionText(false);
}

void CPrintLayoutDlg::OnPositionUnits(wxCommandEvent&)
{
    m_positionUnit = m_positionUnits->GetSelection();
    // Shown in the unit; the offsets themselves stay.
    m_left->ChangeValue(Fixed2(FromPixels(m_positionUnit, m_layout.GetLeft())));
    m_top->ChangeValue(Fixed2(FromPixels(m_positionUnit, m_layout.GetTop())));
}

void CPrintLayoutDlg::ApplyScaleToFit()
{
    m_fit = m_fitBox->GetValue();
    if (m_fit) {
        // Ticking the box by code raises no event, so the flag has to be set beside it.
        m_center = true;
        m_centerBox->SetValue(true);
    }
    else {
        // Leaving the fit returns to 100 % and not to the scale typed before it.
        m_scaleText = wxS("100.00");
        m_layout.SetScale(1.0);
        m_widthText = Fixed2(FromPixels(m_settings.WidthUnit, m_settings.Size.x));
        m_heightText = Fixed2(FromPixels(m_settings.HeightUnit, m_settings.Size.y));
    }
    CenterOnPage();
    CountPages();
    UpdateSizeTexts();
    // With the fit flag this takes the fit scale.
    UpdateControls(true);
    m_preview->SetMapSettings(m_settings);
    SendPage();
}

void CPrintLayoutDlg::OnScaleToFit(wxCommandEvent&)
{
    ApplyScaleToFit();
}

// Returns true only when the scale was changed. Called for typed text and, by UpdateControls, for
// the computed fit scale.
bool CPrintLayoutDlg::TakeScaleText(const wxString& text)
{
    const double percent = Number(text);
    // A scale of 0 or less would leave the map without printed size.
    if (percent == Number(m_scaleText) || !(percent > 0.0))
        return false;
    // Stored before UpdateControls is called: with the fit on, that method comes back here with
    // the same text, and the comparison above ends the recursion only because this is already set.
    m_scaleText = text;
    m_layout.SetScale(percent / 100.0);
    m_widthText = Fixed2(FromPixels(m_settings.WidthUnit, m_settings.Size.x * percent / 100.0));
    m_heightText = Fixed2(FromPixels(m_settings.HeightUnit, m_settings.Size.y * percent / 100.0));
    UpdateSizeTexts();
    CountPages();
    UpdateControls(true);
    // Places the map anew for its changed size, then counts the sheets and sends the page again.
    ApplyCenterBox();
    return true;
}

void CPrintLayoutDlg::OnScaleText(wxCommandEvent&)
{
    TakeScaleText(m_scale->GetValue());
}

// Width and height share one scale, so typing either sets the scale and rewrites the other. The
// field being typed in is left untouched, so the cursor and a half-typed number survive.
void CPrintLayoutDlg::SizeText(bool width)
{
    wxTextCtrl* field = width ? m_width : m_height;
    wxString& remembered = width ? m_widthText : m_heightText;
    const wxString text = field->GetValue();
    if (text.empty() || text == remembered)
        return;
    const int side = width ? m_settings.Size.x : m_settings.Size.y;
    const int unit = width ? m_settings.WidthUnit : m_settings.HeightUnit;
    // For a map 800 pixels wide at 100 PPI, "4" inches are 400 pixels and give 50 percent; a
    // height of 600 pixels then shows as "3.00". A map side of 0 ends in the refusal below.
    const double percent = side > 0 ? ToPixels(unit, Number(text)) * 100.0 / side : 0.0;
    // A size of 0 or less gives no scale: the previous one stays.
    if (!(percent > 0.0))
        return;
    remembered = text;
    m_scaleText = Fixed2(percent);
    m_scale->ChangeValue(m_scaleText);
    // The layout takes the exact scale, while the scale field shows it rounded to two decimals.
    // Reading the scale back from that field would shift the size just typed.
    m_layout.SetScale(percent / 100.0);
    wxTextCtrl* other = width ? m_height : m_width;
    wxString& otherText = width ? m_heightText : m_widthText;
    const int otherSide = width ? m_settings.Size.y : m_settings.Size.x;
    const int otherUnit = width ? m_settings.HeightUnit : m_settings.WidthUnit;
    otherText = Fixed2(FromPixels(otherUnit, m_layout.GetScale() * otherSide));
    other->ChangeValue(otherText);
    if (m_center)
        CenterOnPage();
    CountPages();
    m_page->ChangeValue(wxString::Format(wxS("%d"), m_sheet + 1));
    m_pageCount->SetLabel(wxString::Format(wxS("/ %d"), m_lastSheet + 1));
    SendPage();
}

void CPrintLayoutDlg::OnWidthText(wxCommandEvent&)
{
    SizeText(true);
}

void CPrintLayoutDlg::OnHeightText(wxCommandEvent&)
{
    SizeText(false);
}

void CPrintLayoutDlg::OnSizeKillFocus(wxFocusEvent& event)
{
    // The text control needs the event as well for its own focus handling.
    event.Skip();
    // A refused entry gives way to the value in force.
    if (event.GetId() == ID_SCALE && !(Number(m_scale->GetValue()) > 0.0))
        m_scale->ChangeValue(m_scaleText);
    else if (event.GetId() == ID_WIDTH && !(Number(m_width->GetValue()) > 0.0))
        m_width->ChangeValue(m_widthText);
    else if (event.GetId() == ID_HEIGHT && !(Number(m_height->GetValue()) > 0.0))
        m_height->ChangeValue(m_heightText);
}

void CPrintLayoutDlg::OnSizeUnits(wxCommandEvent&)
{
    const int unit = m_sizeUnits->GetSelection();
    // One choice serves both sides, so units that differed in the map settings become the same
    // here. Only the dialog's copy of the settings changes, and the printed size stays: "1.00"
    // inch turns into "2.54" cm.
    m_settings.WidthUnit = unit;
    m_settings.HeightUnit = unit;
    m_widthText = Fixed2(FromPixels(unit, m_layout.GetScale() * m_settings.Size.x));
    m_heightText = Fixed2(FromPixels(unit, m_layout.GetScale() * m_settings.Size.y));
    m_width->ChangeValue(m_widthText);
    m_height->ChangeValue(m_heightText);
    UpdateSizeTexts();
}

void CPrintLayoutDlg::OnShowTiles(wxCommandEvent&)
{
    const bool tiling = m_showTiles->GetValue();
    m_layout.SetTiling(tiling);
    if (tiling) {
        // Tiles cut the map at its own size, so scale and fit are both reset when tiling is
        // switched on. Switching it off leaves the scale at 100 %.
        m_layout.SetScale(1.0);
        m_scaleText = wxS("100.00");
        m_widthText = Fixed2(FromPixels(m_settings.WidthUnit, m_settings.Size.x));
        m_heightText = Fixed2(FromPixels(m_settings.HeightUnit, m_settings.Size.y));
        m_width->ChangeValue(m_widthText);
        m_height->ChangeValue(m_heightText);
        m_fit = false;
        m_fitBox->SetValue(false);
    }
    // Has to come before centring: it turns the tile texts into pixels, and CenterOnPage centres a
    // tile of that size.
    UpdateSizeTexts();
    if (m_center)
        CenterOnPage();
    CountPages();
    UpdateControls(true);
    SendPage();
    // Needed when tiling is switched off, because UpdateSizeTexts sends the tiling only while it
    // is on.
    SendTiling();
}

// ---- the tiles ----------------------------------------------------------------------------

void CPrintLayoutDlg::AfterTileChange()
{
    // Expects the new side in the layout and its text already remembered, since UpdateSizeTexts
    // below derives the side from that text once more.
    if (m_center)
        CenterOnPage();
    SendTiling();
    CountPages();
    UpdateSizeTexts();
    UpdateControls(true);
    SendPage();
}

// Compares both texts as inches with two decimals, so "8.5" and "8.50" are the same size and cause
// no recount.
bool CPrintLayoutDlg::TileTextChanged(bool width) const
{
    const wxString& text = (width ? m_tileWidth : m_tileHeight)->GetValue();
    const wxString& remembered = width ? m_tileWidthText : m_tileHeightText;
    const int unit = width ? m_tileWidthUnit : m_tileHeightUnit;
    return Fixed2(TileInches(Number(text), unit)) != Fixed2(TileInches(Number(remembered), unit));
}

void CPrintLayoutDlg::SetTileSide(bool width, int pixels)
{
    if (width)
        m_layout.SetTileWidth(pixels);
    else
        m_layout.SetTileHeight(pixels);
}

void CPrintLayoutDlg::TileText(bool width)
{
    if (!TileTextChanged(width))
        return;
    // Out of range it stays in the field until the field loses the focus.
    const wxString text = (width ? m_tileWidth : m_tileHeight)->GetValue();
    const int pixels = TilePixels(text, width ? m_tileWidthUnit : m_tileHeightUnit);
    if (pixels < kMinTile || pixels > TileLimit(width))
        return;
    // Side and text are both stored before AfterTileChange, which would otherwise bring back the
    // previous size from the old text.
    SetTileSide(width, pixels);
    (width ? m_tileWidthText : m_tileHeightText) = text;
    AfterTileChange();
}

void CPrintLayoutDlg::OnTileWidthText(wxCommandEvent&)
{
    TileText(true);
}

void CPrintLayoutDlg::OnTileHeightText(wxCommandEvent&)
{
    TileText(false);
}

void CPrintLayoutDlg::CommitTile(bool width)
{
    // An entry that TileText accepted is already the remembered one and ends here. What goes on is
    // mostly an entry out of range, which is now pulled to the nearest permitted size.
    if (!TileTextChanged(width))
        return;
    wxTextCtrl* field = width ? m_tileWidth : m_tileHeight;
    wxString& remembered = width ? m_tileWidthText : m_tileHeightText;
    const int unit = width ? m_tileWidthUnit : m_tileHeightUnit;
    // The limit is raised to the smallest tile if the paper is smaller than that, because
    // std::clamp requires its lower bound not to exceed the upper one.
    const int limit = std::max(kMinTile, int(std::trunc(TileLimit(width))));
    const int pixels = std::clamp(TilePixels(field->GetValue(), unit), kMinTile, limit);
    SetTileSide(width, pixels);
    remembered = Fixed2(FromPixels(LengthUnitOfTile(unit), pixels));
    field->ChangeValue(remembered);
    AfterTileChange();
}

void CPrintLayoutDlg::OnTileSizeKillFocus(wxFocusEvent& event)
{
    event.Skip();
    // Bound to the two tile fields only, so any id other than the width's is the height's.
    CommitTile(event.GetId() == ID_TILE_WIDTH);
}

void CPrintLayoutDlg::TileUnits(bool width)
{
    wxChoice* choice = width ? m_tileWidthChoice : m_tileHeightChoice;
    int& unit = width ? m_tileWidthUnit : m_tileHeightUnit;
    wxTextCtrl* field = width ? m_tileWidth : m_tileHeight;
    wxString& remembered = width ? m_tileWidthText : m_tileHeightText;
    const int chosen = choice->GetSelection();
    if (chosen == unit)
        return;
    const double value = Number(field->GetValue());
    unit = chosen;
    // The same length written in the other unit: "8.50" inches become "21.59" centimetres and the
    // reverse. The tile's pixels do not change, so neither the count nor the preview is refreshed.
    remembered = Fixed2(chosen == 0 ? value * kInchesPerCentimetre : value / kInchesPerCentimetre);
    field->ChangeValue(remembered);
}

void CPrintLayoutDlg::OnTileWidthUnits(wxCommandEvent&)
{
    TileUnits(true);
}

void CPrintLayoutDlg::OnTileHeightUnits(wxCommandEvent&)
{
    TileUnits(false);
}

// ---- printer, layers, pages ----------------------------------------------------------------

void CPrintLayoutDlg::OnPrinterChoice(wxCommandEvent&)
{
    const int chosen = m_printer->GetSelection();
    if (chosen < 0 || chosen >= int(m_printers.size()))
        return;
    // Replaces only the printer's name in a copy of the data; paper and orientation stay as they
    // were, and so does the page used for counting.
    wxPrintData data = m_layout.GetPrintData();
    data.SetPrinterName(m_printers[size_t(chosen)]);
    m_layout.SetPrintData(data);
}

void CPrintLayoutDlg::OnPageSetup(wxCommandEvent&)
{
    wxPageSetupDialogData setup(m_layout.GetPrintData());
    // Only the print data is read back from that dialog. Where the map lies on the paper comes
    // from the Top and Left fields.
    setup.EnableMargins(false);
    setup.EnablePrinter(true);
    wxPageSetupDialog dialog(this, &setup);
    if (dialog.ShowModal() != wxID_OK)
        return;
    ApplyPageSetup(dialog.GetPageSetupDialogData().GetPrintData());
}

void CPrintLayoutDlg::ApplyPageSetup(const wxPrintData& confirmed)
{
    if (!m_printer)
        return;
    m_pageSetupConfirmed = true;
    wxPrintData data = confirmed;
    // Data without a printer name keeps the printer chosen so far. A name that is not in the list
    // is still stored, but the choice shown does not move.
    if (data.GetPrinterName().empty())
        data.SetPrinterName(m_layout.GetPrintData().GetPrinterName());
    const int chosen = m_printers.Index(data.GetPrinterName());
    if (chosen != wxNOT_FOUND)
        m_printer->SetSelection(chosen);
    m_layout.SetPrintData(data);
    UpdatePaperLabel(data);
    // Sets the new page, which the sheet count, the tile limits and the fit scale after it all
    // depend on.
    UpdatePaperInfo(data);
    CountPages();
    SendPage();
    FitTilesToPaper();
    UpdateControls(true);
    // Works out the fit scale for the new paper if the fit box is ticked, then centres, counts and
    // sends the page a last time.
    ApplyScaleToFit();
}

void CPrintLayoutDlg::OnSelectLayers(wxCommandEvent&)
{
    CExportLayersDlg layers(m_theme, nullptr, 8999, _("Export Layers"), wxDefaultPosition, wxSize(400, 300),
                            wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    layers.SetPrintMode(true);
    if (layers.ShowModal() != wxID_OK)
        return;
    // The mask and the children setting reach the layout only when that dialog is confirmed;
    // sheets and preview are not updated for them.
    m_layout.SetLayers(layers.GetLayerMask());
    m_layout.SetPrintChildren(layers.GetExportChildren());
}

void CPrintLayoutDlg::OnPageText(wxCommandEvent&)
{
    const int sheet = ParseFieldNumber(m_page->GetValue()) - 1;
    // A page outside the count leaves the sheet as it is, and the entry stays in the field.
    // UpdateControls is not called, so typing is not interrupted.
    if (sheet < 0 || sheet > m_lastSheet)
        return;
    m_sheet = sheet;
    SendPage();
}

void CPrintLayoutDlg::OnPreviousPage(wxCommandEvent&)
{
    if (m_sheet > 0)
        --m_sheet;
    // Also run at the first sheet, where it replaces an entry left in the page field by the page
    // really shown. OnNextPage does the same at the last one.
    UpdateControls(true);
    SendPage();
}

void CPrintLayoutDlg::OnNextPage(wxCommandEvent&)
{
    if (m_sheet < m_lastSheet)
        ++m_sheet;
    UpdateControls(true);
    SendPage();
}

void CPrintLayoutDlg::OnPrint(wxCommandEvent&)
{
    // Nothing is printed here. The dialog ends with the usual wxID_OK instead of the button's own
    // id, so the result of ShowModal can be tested as with other dialogs.
    EndModal(wxID_OK);
}
