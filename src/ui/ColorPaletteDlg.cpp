/*
 * Lets the user edit one colour through number fields, a hex text, a colour control, palette cells
 * or a pixel of the screen. The input handlers set m_newColour and then run UpdateColourFields,
 * which writes the other views but leaves alone the one named as the source. The palettes lie in
 * parallel vectors (colours, names, edited flags, file problems) beside the choice, so an
 * insertion or removal must touch them all at one index. Colour changes stay in memory until OnOK
 * or OnClose runs SavePalettes, whereas RemovePalette deletes a file at once. The eyedropper is a
 * mode that holds the mouse capture and is ended by StopEyedropper.
 */
#include "ui/ColorPaletteDlg.h"

#include "library/ColorPaletteFile.h"
#include "render/DataFolders.h"
#include "render/GlobalHelpers.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/AppSettings.h"
#include "ui/FieldWidth.h"
#include "ui/ImageThumbnails.h"
#include "ui/NewThemeDlg.h"
#include "ui/QuestionDlg.h"
#include "ui/ResourceBitmap.h"
#include "ui/SmallDialog.h"
#include "ui/ThemeColors.h"
#include "ui/wxColorControl.h"
#include "ui/wxComboSlider.h"
#include "view/MessageBoxes.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/cursor.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cwchar>

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

unsigned Red(uint32_t argb) { return (argb >> 16) & 0xFF; }
unsigned Green(uint32_t argb) { return (argb >> 8) & 0xFF; }
unsigned Blue(uint32_t argb) { return argb & 0xFF; }

// Each channel is masked to its low byte before it is placed, so a larger value can't spill into
// its neighbour, and alpha is set to full. Red 0x33, green 0x66 and blue 0x99 give 0xFF336699.
uint32_t Argb(unsigned red, unsigned green, unsigned blue)
{
    return kOpaque | (red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF);
}

// ARGB to the red-lowest packing of the colour model, and back (opaque).
uint32_t PackRgb(uint32_t argb) { return Red(argb) | Green(argb) << 8 | Blue(argb) << 16; }
// The red-lowest value 0x996633 comes back as 0xFF336699. Passing an ARGB value here without
// packing it first would swap red and blue.
uint32_t FromPackedRgb(uint32_t rgb) { return Argb(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

wxColour OpaqueColour(uint32_t argb) { return wxColour(Red(argb), Green(argb), Blue(argb)); }

wxString HexText(uint32_t argb) { return wxString::Format(wxS("%02X%02X%02X"), Red(argb), Green(argb), Blue(argb)); }

// The leading number of a text by the C library's rules: a whole number in
// a base, or a decimal number with a fraction; no number gives 0.
long LeadingLong(const wxString& text, int base)
{
    const std::wstring wide = text.ToStdWstring();
    errno = 0;
    return std::wcstol(wide.c_str(), nullptr, base);
}

// wcstod also reads "nan" and "inf", so a caller has to check the range of the result.
double LeadingDouble(const wxString& text)
{
    const std::wstring wide = text.ToStdWstring();
    return std::wcstod(wide.c_str(), nullptr);
}

// The name of the folder's palettes for the dialog's writes: none while the
// program has no user data folder (tests, tools), so nothing lands in "/".
wxString DefaultPaletteFolder()
{
    return GetUserDataFolder().empty() ? wxString() : GetDataFolder(DATA_COLOR_PALETTES);
}

// One cell of the colour list: the colour over light grey (its alpha
// blended), a black border.
wxBitmap ColourCell(const wxSize& size, uint32_t argb)
{
    // The image starts uncleared because the loop below writes each of its pixels. wxImage keeps
    // three bytes per pixel with no padding between rows, so one pointer can run through the whole
    // buffer.
    wxImage image(size.x, size.y, false);
    const unsigned alpha = argb >> 24;
    const auto blend = [alpha](unsigned channel) {
        // Adding 127 before the division rounds to the nearest value. Black at alpha 128 gives (0
        // + 200 * 127 + 127) / 255 = 100, about halfway to the grey; alpha 255 leaves the channel
        // as it is and alpha 0 gives the plain 200.
        return (unsigned char)((channel * alpha + 200 * (255 - alpha) + 127) / 255);
    };
    const unsigned char r = blend(Red(argb)), g = blend(Green(argb)), b = blend(Blue(argb));
    unsigned char* data = image.GetData();
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x, data += 3) {
            // The border's right and bottom lines lie on the last pixels.
            const bool border = x == 0 || y == 0 || x == size.x - 1 || y == size.y - 1;
            data[0] = border ? 0 : r;
            data[1] = border ? 0 : g;
            data[2] = border ? 0 : b;
        }
    return wxBitmap(image);
}

// An empty cell: white, crossed with two light grey lines, a black border.
wxBitmap EmptyCell(const wxSize& size)
{
    Gdiplus::Bitmap bitmap(size.x, size.y, Gdiplus::PixelFormat32bppPARGB);
    {
        // The inner block ends the Graphics object before the bitmap is read, so that its drawing
        // is complete by then.
        Gdiplus::Graphics g(&bitmap);
        g.Clear(Gdiplus::Color(0xFFC8C8C8u));
        const Gdiplus::SolidBrush white{Gdiplus::Color(kWhite)};
        g.FillRectangle(&white, 0, 0, size.x, size.y);
        Gdiplus::Pen cross(Gdiplus::Color(0xFFD3D3D3u), 3.0f);
        g.DrawLine(&cross, 0, 0, size.x, size.y);
        g.DrawLine(&cross, size.x - 1, 0, 0, size.y - 1);
        Gdiplus::Pen border(Gdiplus::Color(kOpaque), 1.0f);
        // A rectangle's right and bottom lines are drawn at x + width and y + height, so the size
        // less one puts them on the last pixels.
        g.DrawRectangle(&border, 0, 0, size.x - 1, size.y - 1);
    }
    const wxImage image = OpaqueImageOf(bitmap);
    // If the conversion fails, a plain white cell with a border stands in, so the list still gets
    // a picture for the position.
    return image.IsOk() ? wxBitmap(image) : ColourCell(size, kWhite);
}

// The colour of the screen pixel at a screen position.
uint32_t ReadScreenPixel(const wxPoint& at)
{
    wxScreenDC screen;
    // The toolkit keeps one drawing surface for the whole screen, and its
    // drawing library may read a copy kept from an earlier read: the
    // surface is marked as changed (by other programs, other windows), so
    // the pixel is read from the screen as it is now.
    if (auto* context = static_cast<cairo_t*>(screen.GetImpl()->GetCairoContext()))
        cairo_surface_mark_dirty(cairo_get_target(context));
    wxBitmap pixel(1, 1, 24);
    {
        // The block takes the bitmap out of the memory DC before it is converted: a bitmap should
        // not be read while a DC still has it selected.
        wxMemoryDC memory(pixel);
        memory.Blit(0, 0, 1, 1, &screen, at.x, at.y);
    }
    const wxImage image = pixel.ConvertToImage();
    // A pixel that can't be read counts as black.
    if (!image.IsOk())
        return kOpaque;
    return Argb(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

// A picture that can't be loaded is replaced by a blank one at its own size, so a button is made
// in either case and callers can use the result unchecked. The disabled look is a greyed copy of
// the same picture.
wxBitmapButton* ImageButton(wxWindow* parent, int id, const wxString& image, int appColor, double scale)
{
    wxBitmap bitmap;
    LoadDialogButtonBitmap(image, appColor, 0, bitmap);
    if (!bitmap.IsOk())
        bitmap = BlankButtonBitmap();
    else if (scale != 1.0)
        bitmap = ScaleBitmap(bitmap, scale);
    auto* button = new wxBitmapButton(parent, id, bitmap);
    button->SetBitmapDisabled(wxBitmap(bitmap.ConvertToImage().ConvertToDisabled(255)));
    return button;
}

}  // namespace

// Text and button events travel up from the controls inside the static boxes, so one table on the
// dialog catches them. Mouse events don't travel up: these entries see the dialog's own surface,
// or the whole screen while the dialog holds the capture.
wxBEGIN_EVENT_TABLE(CColorPaletteDlg, wxDialog)
    EVT_CHOICE(ID_COLOR_PALETTE_CHOICE, CColorPaletteDlg::OnPaletteChoice)
    EVT_LIST_ITEM_SELECTED(ID_COLOR_PALETTE_LIST, CColorPaletteDlg::OnColorSelected)
    EVT_BUTTON(ID_COLOR_PALETTE_NEW, CColorPaletteDlg::OnNewPalette)
    EVT_BUTTON(ID_COLOR_PALETTE_REMOVE, CColorPaletteDlg::OnRemovePalette)
    EVT_BUTTON(ID_COLOR_PALETTE_DELETE_COLOR, CColorPaletteDlg::OnDeleteColor)
    EVT_COMMAND(ID_COLOR_PALETTE_CONTROL, wxEVT_COLOR_CONTROL_CHANGED, CColorPaletteDlg::OnColorControl)
    EVT_TEXT(ID_COLOR_PALETTE_HUE, CColorPaletteDlg::OnHueText)
    EVT_TEXT(ID_COLOR_PALETTE_RED, CColorPaletteDlg::OnRedText)
    EVT_TEXT(ID_COLOR_PALETTE_SATURATION, CColorPaletteDlg::OnSaturationText)
    EVT_TEXT(ID_COLOR_PALETTE_GREEN, CColorPaletteDlg::OnGreenText)
    EVT_TEXT(ID_COLOR_PALETTE_LUMINANCE, CColorPaletteDlg::OnLuminanceText)
    EVT_TEXT(ID_COLOR_PALETTE_BLUE, CColorPaletteDlg::OnBlueText)
    EVT_TEXT(ID_COLOR_PALETTE_HEX, CColorPaletteDlg::OnHexText)
    EVT_TEXT_ENTER(ID_COLOR_PALETTE_HEX, CColorPaletteDlg::OnHexText)
    EVT_BUTTON(ID_COLOR_PALETTE_EYEDROPPER, CColorPaletteDlg::OnEyedropper)
    EVT_BUTTON(ID_COLOR_PALETTE_ADD, CColorPaletteDlg::OnAddToPalette)
    EVT_BUTTON(wxID_OK, CColorPaletteDlg::OnOK)
    EVT_BUTTON(wxID_CANCEL, CColorPaletteDlg::OnCancel)
    EVT_CLOSE(CColorPaletteDlg::OnClose)
    EVT_LEFT_DOWN(CColorPaletteDlg::OnLeftDown)
    EVT_RIGHT_DOWN(CColorPaletteDlg::OnRightDown)
    EVT_MOTION(CColorPaletteDlg::OnMouseMotion)
    EVT_MOUSE_CAPTURE_LOST(CColorPaletteDlg::OnMouseCaptureLost)
wxEND_EVENT_TABLE()

CColorPaletteDlg::CColorPaletteDlg(int appTheme, int appColor, wxWindow* parent, wxWindowID id,
                                   const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
    : m_appTheme(appTheme), m_appColor(appColor), m_paletteFolder(DefaultPaletteFolder())
{
    // The theme, icon colour and folder are set in the initialiser list, before the controls are
    // made, because CreateControls already reads the first two. The two flags are the dialog's own
    // copies; Confirm later clears a copy together with its setting.
    const CAppSettings settings = GetFrameAppSettings();
    m_confirmPaletteDelete = settings.m_confirmPaletteDelete;
    m_confirmColorDelete = settings.m_confirmColorDelete;
    CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

CColorPaletteDlg::~CColorPaletteDlg()
{
    // A window must not be destroyed while it holds the mouse, so the capture is given up first.
    if (HasCapture())
        ReleaseMouse();
    // SetImageList leaves the image list in the dialog's ownership, and the list control outlives
    // this body, as child windows are destroyed later. It is detached first so that it isn't left
    // pointing at a deleted list.
    if (m_colorList)
        m_colorList->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    delete m_colorImageList;
}

void CColorPaletteDlg::CreateControls()
{
    const double scale = GetContentScaleFactor();
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);

    // Left: the palettes and their colours.
    auto* leftBox = new wxStaticBox(this, wxID_ANY, wxString());
    auto* left = new wxStaticBoxSizer(leftBox, wxVERTICAL);
    top->Add(left, 0, wxEXPAND | wxALL, 5);
    auto* paletteRow = new wxBoxSizer(wxHORIZONTAL);
    left->Add(paletteRow, 0, wxALL, 5);
    paletteRow->Add(new wxStaticText(leftBox, wxID_STATIC, _("Palette")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_paletteChoice = new wxChoice(leftBox, ID_COLOR_PALETTE_CHOICE, wxDefaultPosition, wxSize(170, -1));
    paletteRow->Add(m_paletteChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_colorList = new wxListCtrl(leftBox, ID_COLOR_PALETTE_LIST, wxDefaultPosition, FromDIP(wxSize(260, 100)),
                                 wxLC_ICON | wxLC_SINGLE_SEL | wxBORDER_NONE);
    left->Add(m_colorList, 1, wxALL, 5);
    auto* paletteButtons = new wxBoxSizer(wxHORIZONTAL);
    left->Add(paletteButtons, 0, wxALIGN_RIGHT | wxALL, 5);
    m_newPaletteButton = ImageButton(leftBox, ID_COLOR_PALETTE_NEW, wxS("Add"), m_appColor, scale);
    m_newPaletteButton->SetToolTip(_("New Palette"));
    paletteButtons->Add(m_newPaletteButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_removePaletteButton = ImageButton(leftBox, ID_COLOR_PALETTE_REMOVE, wxS("remove"), m_appColor, scale);
    m_removePaletteButton->SetToolTip(_("Remove Palette"));
    paletteButtons->Add(m_removePaletteButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    paletteButtons->Add(new wxStaticLine(leftBox, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
                        wxEXPAND | wxALL, 5);
    m_deleteColorButton = ImageButton(leftBox, ID_COLOR_PALETTE_DELETE_COLOR, wxS("DeleteItem"), m_appColor, scale);
    m_deleteColorButton->SetToolTip(_("Delete Color"));
    paletteButtons->Add(m_deleteColorButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Middle: the colour being edited.
    auto* middleBox = new wxStaticBox(this, wxID_ANY, wxString());
    auto* middle = new wxStaticBoxSizer(middleBox, wxVERTICAL);
    top->Add(middle, 0, wxEXPAND | wxALL, 5);
    middle->Add(new wxStaticText(middleBox, wxID_STATIC, _("Colors:")), 0, wxALL, 5);
    auto* controlRow = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(controlRow, 0, wxEXPAND | wxALL, 5);
    m_colorControl = new wxColorControl(middleBox, ID_COLOR_PALETTE_CONTROL, wxDefaultPosition,
                                        FromDIP(wxSize(300, 200)), 0);
    controlRow->Add(m_colorControl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Six columns make one row: label, field and unit of a hue, saturation or luminance value, a
    // spacer, then label and field of a colour channel. The calls below fill the grid in that
    // order, so adding or dropping a cell shifts all the later ones.
    auto* grid = new wxFlexGridSizer(6, 0, 0);
    middle->Add(grid, 0, wxEXPAND | wxALL, 5);
    // Each field as wide as its widest value.
    const auto field = [&](int id, int max) {
        auto* combo = new wxComboSlider(middleBox, id, wxS("0"), wxDefaultPosition, wxDefaultSize, 0);
        FitFieldToText(*combo, WidestDigits(*combo, wxString::Format(wxS("%d"), max)));
        return combo;
    };
    const auto cell = [&](wxWindow* window) { grid->Add(window, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5); };
    const auto label = [&](const wxString& text) { cell(new wxStaticText(middleBox, wxID_STATIC, text)); };
    const auto spacer = [&] { grid->Add(1, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5); };
    label(_("Hue"));
    cell(m_hueField = field(ID_COLOR_PALETTE_HUE, 359));
    label(wxString::FromUTF8("\xC2\xB0"));
    spacer();
    label(_("Red"));
    cell(m_redField = field(ID_COLOR_PALETTE_RED, 255));
    label(_("Saturation"));
    cell(m_saturationField = field(ID_COLOR_PALETTE_SATURATION, 100));
    label(wxS("%"));
    spacer();
    label(_("Green"));
    cell(m_greenField = field(ID_COLOR_PALETTE_GREEN, 255));
    label(_("Luminance"));
    cell(m_luminanceField = field(ID_COLOR_PALETTE_LUMINANCE, 100));
    label(wxS("%"));
    spacer();
    label(_("Blue"));
    cell(m_blueField = field(ID_COLOR_PALETTE_BLUE, 255));

    auto* hexRow = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(hexRow, 0, wxEXPAND | wxALL, 5);
    auto* hexGrid = new wxFlexGridSizer(2, 0, 0);
    hexRow->Add(hexGrid, 0, wxALIGN_CENTER_VERTICAL);
    hexGrid->Add(new wxStaticText(middleBox, wxID_STATIC, wxS("#")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_hexField = new wxTextCtrl(middleBox, ID_COLOR_PALETTE_HEX, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxTE_PROCESS_ENTER);
    // Six digits are the whole RRGGBB text; alpha can't be typed.
    m_hexField->SetMaxLength(6);
    std::vector<wxString> hexRuns;
    // Digits may differ in width, so a run of six of each hex digit is measured and the widest run
    // sets the field's width.
    for (wxChar digit : wxString(wxS("0123456789ABCDEF")))
        hexRuns.emplace_back(digit, 6);
    FitFieldToText(*m_hexField, WidestText(*m_hexField, hexRuns));
    hexGrid->Add(m_hexField, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    hexRow->Add(5, 5, 1);
    auto* pickBox = new wxBoxSizer(wxVERTICAL);
    hexRow->Add(pickBox, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    m_eyedropperButton = ImageButton(middleBox, ID_COLOR_PALETTE_EYEDROPPER, wxS("eyedropper"), m_appColor, scale);
    m_eyedropperButton->SetToolTip(_("Eyedropper"));
    pickBox->Add(m_eyedropperButton, 0, wxALIGN_RIGHT | wxALL, 5);
    m_addToPaletteButton = new wxButton(middleBox, ID_COLOR_PALETTE_ADD, _("Add to Palette"));
    pickBox->Add(m_addToPaletteButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // Right: the new and the current colour, and OK.
    auto* right = new wxBoxSizer(wxVERTICAL);
    top->Add(right, 0, wxEXPAND | wxALL, 5);
    right->Add(new wxStaticText(this, wxID_STATIC, _("New")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_newSwatch = new wxPanel(this, ID_COLOR_PALETTE_NEW_SWATCH, wxDefaultPosition, FromDIP(wxSize(120, 50)),
                              wxBORDER_NONE);
    right->Add(m_newSwatch, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxLEFT | wxRIGHT, 5);
    m_currentSwatch = new wxPanel(this, ID_COLOR_PALETTE_CURRENT_SWATCH, wxDefaultPosition,
                                  FromDIP(wxSize(120, 50)), wxBORDER_NONE);
    right->Add(m_currentSwatch, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM | wxLEFT | wxRIGHT, 5);
    m_currentLabel = new wxStaticText(this, wxID_STATIC, _("Current"));
    right->Add(m_currentLabel, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    right->Add(5, 5, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_okButton = new wxButton(this, wxID_OK, _("OK"));
    right->Add(m_okButton, 0, wxEXPAND | wxALL, 5);
    // Cancel ends as the close box does: the palettes kept, the colour not
    // taken.
    right->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxEXPAND | wxALL, 5);

    for (wxWindow* colourField : std::initializer_list<wxWindow*>{m_hueField, m_redField, m_saturationField,
                                                                  m_greenField, m_luminanceField, m_blueField,
                                                                  m_hexField}) {
        // Focus events don't travel up to the dialog, so each field is bound directly. The text
        // field inside a combo can take the focus itself and is bound as well.
        colourField->Bind(wxEVT_KILL_FOCUS, &CColorPaletteDlg::OnFieldKillFocus, this);
        colourField->Bind(wxEVT_SET_FOCUS, &CColorPaletteDlg::OnFieldSetFocus, this);
        if (auto* combo = dynamic_cast<wxComboSlider*>(colourField); combo && combo->GetTextCtrl()) {
            combo->GetTextCtrl()->Bind(wxEVT_KILL_FOCUS, &CColorPaletteDlg::OnFieldKillFocus, this);
            combo->GetTextCtrl()->Bind(wxEVT_SET_FOCUS, &CColorPaletteDlg::OnFieldSetFocus, this);
        }
    }
    // The swatch is a window of its own, so a click on it would not reach the dialog's event
    // table. OnLeftDown asks for the pointer's screen position and doesn't use the event's
    // coordinates, so it can serve both windows.
    m_currentSwatch->Bind(wxEVT_LEFT_DOWN, &CColorPaletteDlg::OnLeftDown, this);

    // The eyedropper's hot spot is its tip, the image's bottom-left pixel.
    wxImage cursor;
    {
        // The log is silenced because a cursor file that can't be loaded is no error for the user:
        // the cross cursor below takes its place. OnEyedropper can therefore use
        // m_eyedropperCursor without a null check.
        wxLogNull quiet;
        cursor.LoadFile(GetResourceFolder() + wxS("/Cursors/EyeDropper.png"), wxBITMAP_TYPE_ANY);
    }
    if (cursor.IsOk()) {
        cursor.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 0);
        cursor.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, cursor.GetHeight() - 1);
        m_eyedropperCursor = std::make_unique<wxCursor>(cursor);
    } else {
        m_eyedropperCursor = std::make_unique<wxCursor>(wxCURSOR_CROSS);
    }

    m_hueField->SetRange(0, 359);
    m_saturationField->SetRange(0, 100);
    m_luminanceField->SetRange(0, 100);
    for (wxComboSlider* channel : {m_redField, m_greenField, m_blueField})
        channel->SetRange(0, 255);
    for (wxComboSlider* number :
         {m_hueField, m_redField, m_saturationField, m_greenField, m_luminanceField, m_blueField})
        number->SetSuffix(wxString());
    if (m_appTheme != 0)
        SetAppTheme(m_appTheme);
    m_deleteColorButton->Disable();
    SetNewColourSwatch(m_newColour);
    m_currentSwatch->SetBackgroundColour(OpaqueColour(m_currentColour));
    // This is set last. Until then the focus handlers do no work, as a focus event during creation
    // could find fields that don't exist yet.
    m_controlsCreated = true;
}

// Most controls are children of the two static boxes, so the walk goes two levels down. The
// swatches are left out because their background is the colour they show; the colour list and the
// colour control keep their own background too.
void CColorPaletteDlg::SetAppTheme(int theme)
{
    SetBackgroundColour(CThemeColors::GetWindowBackground(theme));
    for (wxWindow* child : GetChildren()) {
        if (child == m_newSwatch || child == m_currentSwatch)
            continue;
        child->SetBackgroundColour(CThemeColors::GetWindowBackground(theme));
        child->SetForegroundColour(CThemeColors::GetTextColour(theme));
        for (wxWindow* grandchild : child->GetChildren()) {
            if (grandchild == m_colorList || grandchild == m_colorControl)
                continue;
            grandchild->SetBackgroundColour(CThemeColors::GetWindowBackground(theme));
            grandchild->SetForegroundColour(CThemeColors::GetTextColour(theme));
        }
    }
    Refresh();
}

void CColorPaletteDlg::SetPalettes(const std::vector<ColorPalette>& palettes, const std::vector<wxString>& names)
{
    // A palette without a name (or a name without a palette) is left out:
    // the two stay parallel.
    const size_t count = std::min(palettes.size(), names.size());
    m_palettes.assign(palettes.begin(), palettes.begin() + ptrdiff_t(count));
    m_paletteNames.assign(names.begin(), names.begin() + ptrdiff_t(count));
    m_edited.assign(count, false);
    // This refills the choice, which drops its selection, so it has to run before the selection is
    // set. It also brings m_problems to the length of the names, and other methods index it
    // without a check.
    FindUnreadablePalettes();
    if (HasCurrentPalette())
        m_paletteChoice->SetSelection(m_paletteIndex);
    RebuildColorList();
    m_removePaletteButton->Enable(m_paletteIndex != 0);
    m_colorList->SetFocus();
}

// An empty folder turns the file side off: SavePalettes writes nothing and RemovePalette takes the
// palette out of the dialog alone. Another folder can change which files are readable, so the
// problems are looked up again; the selection is noted first and put back, since refilling the
// choice loses it.
void CColorPaletteDlg::SetPaletteFolder(const wxString& folder)
{
    m_paletteFolder = folder;
    const int shown = m_paletteChoice ? m_paletteChoice->GetSelection() : wxNOT_FOUND;
    FindUnreadablePalettes();
    if (shown != wxNOT_FOUND && unsigned(shown) < m_paletteChoice->GetCount())
        m_paletteChoice->SetSelection(shown);
}

void CColorPaletteDlg::FindUnreadablePalettes()
{
    std::vector<wxString> others;
    // The folder written to has an argument of its own below, so it is kept out of the list of the
    // others.
    for (const wxString& folder : GetDataFolders(DATA_COLOR_PALETTES))
        if (folder != m_paletteFolder)
            others.push_back(folder);
    // Each name gets one text, empty when there is no problem. The texts are made before the test
    // for the choice, so they are right even when the control doesn't exist.
    m_problems.clear();
    for (const wxString& name : m_paletteNames)
        m_problems.push_back(ColorPaletteProblem(name, m_paletteFolder, others));
    if (!m_paletteChoice)
        return;
    m_paletteChoice->Clear();
    for (size_t i = 0; i < m_paletteNames.size(); ++i)
        m_paletteChoice->Append(ChoiceLabel(i));
}

// The mark goes on the choice's text alone; m_paletteNames keeps the plain name, which is also
// used to find the file. The index must be below the size of m_problems.
wxString CColorPaletteDlg::ChoiceLabel(size_t i) const
{
    return m_problems[i].empty() ? m_paletteNames[i] : wxString::Format(_("%s (unreadable)"), m_paletteNames[i]);
}

wxString CColorPaletteDlg::GetPaletteProblem(int index) const
{
    return index >= 0 && size_t(index) < m_problems.size() ? m_problems[size_t(index)] : wxString();
}

bool CColorPaletteDlg::IsPaletteEdited(int index) const
{
    return index >= 0 && size_t(index) < m_edited.size() && m_edited[size_t(index)];
}

// Case is ignored, and a name that isn't found selects the first palette. With Base, Warm and Sea,
// "sea" selects 2 and "Moss" selects 0.
void CColorPaletteDlg::SelectPalette(const wxString& name)
{
    int index = 0;
    for (size_t i = 0; i < m_paletteNames.size(); ++i)
        if (m_paletteNames[i].IsSameAs(name, false)) {
            index = int(i);
            break;
        }
    if (index == m_paletteIndex)
        return;
    m_paletteIndex = index;
    m_paletteChoice->SetSelection(index);
    RebuildColorList();
}

// In this mode there is no current colour to compare with or go back to, and later calls of
// SetCurrentColour do nothing. The palettes have to be set beforehand, because the starting colour
// is the first one of the selected palette, or white if it has none.
void CColorPaletteDlg::InitEditorMode()
{
    m_editorMode = true;
    m_currentSwatch->Hide();
    m_currentLabel->Hide();
    Layout();
    m_newColour = HasCurrentPalette() && !m_palettes[size_t(m_paletteIndex)].empty()
                      ? m_palettes[size_t(m_paletteIndex)].front()
                      : kWhite;
    UpdateColourFields(SourceNone);
    UpdateHexField();
}

// The current and the new colour start out equal. A cell selected in the list is deselected, since
// the colour didn't come from it.
void CColorPaletteDlg::SetCurrentColour(uint32_t argb)
{
    if (m_editorMode)
        return;
    m_currentColour = argb;
    m_newColour = argb;
    m_currentSwatch->SetBackgroundColour(OpaqueColour(argb));
    m_currentSwatch->Refresh();
    UpdateColourFields(SourceNone);
    UpdateHexField();
}

// The alpha of the wxColour is dropped: Argb makes the result opaque.
void CColorPaletteDlg::SetCurrentColour(const wxColour& colour)
{
    SetCurrentColour(Argb(colour.Red(), colour.Green(), colour.Blue()));
}

wxString CColorPaletteDlg::GetSelectedPaletteName() const
{
    return HasCurrentPalette() ? m_paletteNames[size_t(m_paletteIndex)] : wxString();
}

// Image k, item k and colour k of the palette share one index, which OnColorSelected relies on;
// positions past the palette's end show empty cells. Deleting the items drops the visible
// selection while m_selectedColour keeps its value, so a caller that wants a cell selected has to
// select it again afterwards.
void CColorPaletteDlg::RebuildColorList()
{
    m_colorList->Freeze();
    m_colorList->DeleteAllItems();
    const wxSize swatch = FromDIP(wxSize(20, 20));
    auto* images = new wxImageList(swatch.x, swatch.y, false);
    if (HasCurrentPalette()) {
        const ColorPalette& palette = m_palettes[size_t(m_paletteIndex)];
        for (uint32_t colour : palette)
            images->Add(ColourCell(swatch, colour));
        if (palette.size() < size_t(kListCells)) {
            // Every empty cell is the same picture.
            const wxBitmap empty = EmptyCell(swatch);
            for (size_t k = palette.size(); k < size_t(kListCells); ++k)
                images->Add(empty);
        }
        m_colorList->SetImageList(images, wxIMAGE_LIST_NORMAL);
        for (int k = 0; k < images->GetImageCount(); ++k)
            m_colorList->InsertItem(k, wxString(), k);
    } else {
        m_colorList->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    }
    // The control keeps only a pointer to its image list, so the old list is deleted after the
    // control has been given the new one, or none.
    delete m_colorImageList;
    m_colorImageList = images;
    FitColorListToCells();
    m_colorList->Thaw();
    m_colorList->Refresh();
}

void CColorPaletteDlg::FitColorListToCells()
{
    // The list shows whole columns of cells: as many as its first width
    // holds, with its own margin on both sides, so none is cut at its edge.
    wxRect first, below, beside;
    // With fewer than two items, or before the control can report positions, there is no distance
    // between columns to measure, and the width stays as it is.
    if (m_colorList->GetItemCount() < 2 || !m_colorList->GetItemRect(0, first))
        return;
    // The loop counts the items that share the first one's x, which leaves rows as the index of
    // the first item in the next column. With four items down a column, items 1 to 3 match and
    // item 4 ends the loop. The test after it is needed because the loop also ends at the last
    // item or on a failed call.
    int rows = 1;
    while (rows < m_colorList->GetItemCount() && m_colorList->GetItemRect(rows, below) && below.x == first.x)
        ++rows;
    if (rows >= m_colorList->GetItemCount() || !m_colorList->GetItemRect(rows, beside) || beside.x <= first.x)
        return;
    const int step = beside.x - first.x;
    // Say the first cell has x 5 and width 30, the step is 40 and the display is unscaled. Then
    // room is 260 - 10 - 30 = 220, which holds five more columns, so there are six, and the width
    // becomes 10 + 5 * 40 + 30 = 240.
    const int room = FromDIP(260) - 2 * first.x - first.width;
    const int columns = 1 + std::max(0, room / step);
    const int width = 2 * first.x + (columns - 1) * step + first.width;
    // Stopping when the width already fits keeps a mere change of colours from resizing the
    // dialog.
    if (m_colorList->GetMinSize().x == width)
        return;
    m_colorList->SetMinSize(wxSize(width, m_colorList->GetMinSize().y));
    // The list's new minimum width changes what the whole layout needs, so the dialog is fitted to
    // it and its smallest size is set to match.
    if (wxSizer* sizer = GetSizer())
        sizer->SetSizeHints(this);
}

void CColorPaletteDlg::SavePalettes()
{
    if (m_paletteFolder.empty())
        return;
    // Only what the user changed: every other file stays as it is, and one
    // that could not be read is never written (it holds no colours here).
    std::vector<ColorPalette> palettes;
    std::vector<wxString> names;
    for (size_t i = 0; i < m_palettes.size(); ++i) {
        if (!m_edited[i] || !m_problems[i].empty())
            continue;
        palettes.push_back(m_palettes[i]);
        names.push_back(m_paletteNames[i]);
    }
    // The failures are collected so that the user sees one message for them all and not a box for
    // each.
    const std::vector<wxString> failures = SaveColorPalettes(m_paletteFolder, palettes, names);
    // Written: nothing left to write at a second end.
    std::fill(m_edited.begin(), m_edited.end(), false);
    if (failures.empty())
        return;
    wxString text = _("These palettes could not be saved:");
    for (const wxString& failure : failures)
        text += wxS("\n") + failure;
    ShowMessageBox(text, true);
}

// Palette 0 can't be removed, so the list never becomes empty this way. The file is deleted here
// and not when the dialog ends, so Cancel doesn't bring it back. All checks and the deletion come
// before the first change to the vectors, so a failure leaves the dialog as it was.
void CColorPaletteDlg::RemovePalette(int n)
{
    if (n <= 0 || n >= int(m_palettes.size()))
        return;
    if (!m_paletteFolder.empty()) {
        wxString error;
        bool removed;
        {
            // The inner block ends the wait cursor before a message box can open.
            wxBusyCursor wait;
            removed = RemoveColorPaletteFile(m_paletteFolder, m_paletteNames[size_t(n)], &error);
        }
        // A palette whose file stays would come back at the next start:
        // it stays in the dialog too.
        if (!removed) {
            ShowMessageBox(error, true);
            return;
        }
    }
    m_paletteChoice->Delete(unsigned(n));
    m_palettes.erase(m_palettes.begin() + n);
    m_paletteNames.erase(m_paletteNames.begin() + n);
    m_edited.erase(m_edited.begin() + n);
    m_problems.erase(m_problems.begin() + n);
    // The palette that followed takes the removed one's place, and after removing the last one the
    // palette before it is selected. Of four palettes, removing 1 leaves 1 selected and removing 3
    // selects 2.
    m_paletteIndex = n < int(m_palettes.size()) ? n : n - 1;
    m_paletteChoice->SetSelection(m_paletteIndex);
    m_selectedColour = -1;
    m_deleteColorButton->Disable();
    m_removePaletteButton->Enable(m_paletteIndex != 0);
    RebuildColorList();
    m_palettesModified = true;
}

void CColorPaletteDlg::ClearColourSelection()
{
    // The range test covers a list that has been rebuilt with fewer items since the cell was
    // selected.
    if (m_selectedColour >= 0 && m_selectedColour < m_colorList->GetItemCount())
        m_colorList->SetItemState(m_selectedColour, 0, wxLIST_STATE_SELECTED);
    m_selectedColour = -1;
    m_deleteColorButton->Disable();
}

void CColorPaletteDlg::OnPaletteChoice(wxCommandEvent& /*event*/)
{
    StopEyedropper();
    {
        wxBusyCursor wait;
        const int chosen = m_paletteChoice->GetSelection();
        // With nothing chosen, the first palette is used. The new colour is kept when the palette
        // changes; only the selection in the list is given up.
        m_paletteIndex = chosen == wxNOT_FOUND ? 0 : chosen;
        RebuildColorList();
    }
    m_removePaletteButton->Enable(m_paletteIndex != 0);
    m_selectedColour = -1;
    m_deleteColorButton->Disable();
    m_colorList->SetFocus();
}

void CColorPaletteDlg::OnColorSelected(wxListEvent& event)
{
    const long k = event.GetIndex();
    if (k < 0 || !HasCurrentPalette())
        return;
    const ColorPalette& palette = m_palettes[size_t(m_paletteIndex)];
    // An empty cell has no colour to take, so its selection is undone at once and the new colour
    // stays as it was.
    if (size_t(k) >= palette.size()) {
        m_colorList->SetItemState(k, 0, wxLIST_STATE_SELECTED);
        m_selectedColour = -1;
        m_deleteColorButton->Disable();
        return;
    }
    // Methods that select a cell themselves set m_selectedColour beforehand, so the event this
    // causes ends here and the colour isn't loaded a second time.
    if (k == m_selectedColour)
        return;
    m_selectedColour = int(k);
    m_deleteColorButton->Enable();
    m_newColour = palette[size_t(k)];
    // Naming the list as the source keeps UpdateColourFields from clearing the selection just
    // made.
    UpdateColourFields(SourceColorList);
    UpdateHexField();
}

void CColorPaletteDlg::OnAddToPalette(wxCommandEvent& /*event*/)
{
    StopEyedropper();
    if (!HasCurrentPalette())
        return;
    // A palette whose file could not be read is left as it is: its file
    // holds what the user had, which this dialog never saw.
    if (!m_problems[size_t(m_paletteIndex)].empty()) {
        ShowMessageBox(wxString::Format(_("The palette %s cannot be changed: its file could not be read."),
                                        m_paletteNames[size_t(m_paletteIndex)]) +
                           wxS("\n\n") + m_problems[size_t(m_paletteIndex)],
                       true);
        return;
    }
    ColorPalette& palette = m_palettes[size_t(m_paletteIndex)];
    // A full palette is left unchanged without a message.
    if (palette.size() >= size_t(kMaxColours))
        return;
    // The colour goes in with its alpha: one taken from a partly transparent cell keeps it, while
    // a colour entered in the fields or picked from the screen is opaque.
    palette.push_back(m_newColour);
    m_edited[size_t(m_paletteIndex)] = true;
    RebuildColorList();
    // The index is set before the cell is selected, so that OnColorSelected finds it already known
    // and returns.
    m_selectedColour = int(palette.size()) - 1;
    m_colorList->SetItemState(m_selectedColour, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    m_colorList->EnsureVisible(m_selectedColour);
    m_deleteColorButton->Enable();
    m_palettesModified = true;
}

void CColorPaletteDlg::OnNewPalette(wxCommandEvent& /*event*/)
{
    StopEyedropper();
    wxString name;
    // The question comes back until a name is accepted. Cancel leaves the method before anything
    // has been changed.
    for (;;) {
        CNewThemeDlg naming(m_appTheme, nullptr, ID_NEWTHEME_DLG, _("New Theme"), wxDefaultPosition,
                            wxSize(400, 300), CNewThemeDlg::kStyle);
        naming.SetMode(CNewThemeDlg::Palette);
        // Asked again, the user starts from the name refused.
        if (!name.empty())
            naming.GetNameField()->ChangeValue(name);
        if (naming.ShowModal() != wxID_OK)
            return;
        name = naming.GetEnteredName();
        // The name becomes a file name: one that would share a palette's file
        // (which the next save would overwrite), leave the folder or be
        // hidden is refused.
        const wxString refused = CheckNewPaletteName(name, m_paletteNames);
        if (refused.empty())
            break;
        ShowMessageBox(refused, true);
    }
    // The palette comes back from its file under the file's name.
    name = ColorPaletteName(ColorPalettePath(wxString(), name));
    const size_t index = NewPaletteIndex(m_paletteNames, name);
    m_paletteNames.insert(m_paletteNames.begin() + ptrdiff_t(index), name);
    m_palettes.insert(m_palettes.begin() + ptrdiff_t(index), ColorPalette());
    // The new palette counts as edited from the start, so it gets its file at the next save even
    // if no colour is added.
    m_edited.insert(m_edited.begin() + ptrdiff_t(index), true);
    m_problems.insert(m_problems.begin() + ptrdiff_t(index), wxString());
    m_paletteChoice->Insert(name, unsigned(index));
    m_paletteChoice->SetSelection(int(index));
    m_paletteIndex = int(index);
    // The new palette has no colour to keep selected.
    m_selectedColour = -1;
    m_deleteColorButton->Disable();
    m_removePaletteButton->Enable(m_paletteIndex != 0);
    RebuildColorList();
    m_palettesModified = true;
}

// The argument confirmSetting is the dialog's copy of the flag and setting points to the same flag
// in the application's settings; both must be cleared, or the question would return in this dialog
// or in the next one. The tick takes effect whatever the answer. The settings are read afresh just
// before the change, so that the other values go back as they are now.
bool CColorPaletteDlg::Confirm(const wxString& question, bool& confirmSetting, bool CAppSettings::*setting)
{
    CQuestionDlg ask(nullptr, ID_QUESTION_DLG, _("Quillmere"), wxDefaultPosition, wxSize(400, 300),
                     CQuestionDlg::kStyle);
    ask.SetMessage(question);
    const bool yes = ask.ShowModal() == wxID_OK;
    if (ask.IsDontAskAgain()) {
        confirmSetting = false;
        CAppSettings settings = GetFrameAppSettings();
        settings.*setting = false;
        SetFrameAppSettings(settings);
    }
    return yes;
}

void CColorPaletteDlg::OnRemovePalette(wxCommandEvent& /*event*/)
{
    StopEyedropper();
    if (m_paletteIndex == 0)
        return;
    // The flag is tested first, so the question is skipped once the user has asked not to see it.
    if (m_confirmPaletteDelete &&
        !Confirm(_("Are you sure you want to delete this palette? This will delete all the colors in the palette."),
                 m_confirmPaletteDelete, &CAppSettings::m_confirmPaletteDelete))
        return;
    if (m_paletteIndex < int(m_palettes.size()))
        RemovePalette(m_paletteIndex);
}

void CColorPaletteDlg::OnDeleteColor(wxCommandEvent& /*event*/)
{
    StopEyedropper();
    if (m_confirmColorDelete && !Confirm(_("Are you sure you want to delete this color?"), m_confirmColorDelete,
                                         &CAppSettings::m_confirmColorDelete))
        return;
    if (!HasCurrentPalette())
        return;
    ColorPalette& palette = m_palettes[size_t(m_paletteIndex)];
    // In a palette of three, deleting colour 1 keeps the selection at 1, now the former colour 2;
    // deleting colour 2 moves it to 1. Deleting the colour of a palette of one gives -1, which
    // means no selection.
    const int i = m_selectedColour;
    if (i < 0 || size_t(i) >= palette.size())
        return;
    palette.erase(palette.begin() + i);
    m_edited[size_t(m_paletteIndex)] = true;
    if (size_t(i) >= palette.size())
        m_selectedColour = i - 1;
    RebuildColorList();
    m_palettesModified = true;
    // The selection stays where the user sees it: on the colour that took
    // the deleted one's place (or the new last one), or, with none left,
    // cleared with nothing for the delete button to act on.
    if (m_selectedColour >= 0) {
        m_colorList->SetItemState(m_selectedColour, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        // The colour is loaded here because the selection event won't do it: m_selectedColour
        // already names this cell, so OnColorSelected returns early.
        m_newColour = palette[size_t(m_selectedColour)];
        UpdateColourFields(SourceColorList);
        UpdateHexField();
    } else {
        m_deleteColorButton->Disable();
    }
}

// The colour model.

void CColorPaletteDlg::RgbToHsl(uint32_t rgb, double& hue, double& saturation, double& lightness)
{
    // The argument is packed with red lowest, unlike the ARGB of m_newColour, so callers run
    // PackRgb first. The dialog treats the three results as fractions from 0 to 1.
    const HslColour hsl = wxColorControl::RgbToHsl(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    hue = hsl.hue;
    saturation = hsl.saturation;
    lightness = hsl.lightness;
}

uint32_t CColorPaletteDlg::HslToRgb(double hue, double saturation, double lightness)
{
    // The control's function takes lightness before saturation, the reverse of this method's own
    // order.
    return wxColorControl::ToBgr(wxColorControl::HslToRgb(hue, lightness, saturation));
}

// Missing digits count as zeros on the right, so a half-typed text already gives a colour: "12AB"
// becomes "12AB00" and gives 18, 171 and 0. A pair without a number, such as "GG", gives 0.
void CColorPaletteDlg::ParseHexColour(const wxString& text, long& red, long& green, long& blue)
{
    wxString padded = text;
    while (padded.length() < 6)
        padded += wxS("0");
    red = LeadingLong(padded.Mid(0, 2), 16);
    green = LeadingLong(padded.Mid(2, 2), 16);
    blue = LeadingLong(padded.Mid(4, 2), 16);
}

// Leaving out the source keeps the user's half-typed text and caret as they are. The hex field
// isn't written here; callers run UpdateHexField themselves, which lets OnHexText leave its own
// field alone.
void CColorPaletteDlg::UpdateColourFields(int source)
{
    const uint32_t c = m_newColour;
    // By the toolkit's convention ChangeValue sends no text event where SetValue does, so filling
    // the fields doesn't set off their own handlers in turn.
    const auto write = [](wxComboSlider* field, int value) { field->ChangeValue(wxString::Format(wxS("%d"), value)); };
    if (source != SourceRed)
        write(m_redField, int(Red(c)));
    if (source != SourceGreen)
        write(m_greenField, int(Green(c)));
    if (source != SourceBlue)
        write(m_blueField, int(Blue(c)));
    double h, s, l;
    RgbToHsl(PackRgb(c), h, s, l);
    // These fields show whole numbers: a hue fraction of 0.25 gives 359 * 0.25 = 89.75 and is
    // shown as 90. The colour itself isn't rounded to the number shown.
    if (source != SourceHue)
        write(m_hueField, RoundToInt(359 * h));
    if (source != SourceSaturation)
        write(m_saturationField, RoundToInt(100 * s));
    if (source != SourceLuminance)
        write(m_luminanceField, RoundToInt(100 * l));
    if (source != SourceColorControl)
        m_colorControl->SetColour(OpaqueColour(c));
    SetNewColourSwatch(c);
    // A colour that came from elsewhere no longer belongs to the selected cell, and the delete
    // button must not act on a cell the user has moved away from.
    if (m_selectedColour != -1 && source != SourceColorList)
        ClearColourSelection();
}

void CColorPaletteDlg::UpdateHexField()
{
    const wxString text = HexText(m_newColour);
    // An equal text isn't written again, which spares a repaint and leaves the caret in place.
    if (m_hexField->GetValue() == text)
        return;
    m_hexField->ChangeValue(text);
    m_hexField->Refresh();
    m_hexField->Update();
}

void CColorPaletteDlg::SetNewColourSwatch(uint32_t argb)
{
    // The swatch shows the colour opaque, as it is painted on a map.
    m_newSwatch->SetBackgroundColour(OpaqueColour(argb));
    m_newSwatch->Refresh();
    // Painting at once lets the swatch keep up with the pointer while the eyedropper moves.
    m_newSwatch->Update();
}

// The argument which picks hue (0), saturation (1) or luminance (2). A saturation of "40" becomes
// 0.4 and replaces that part, while the other two are worked out from m_newColour.
void CColorPaletteDlg::ApplyHslText(int which, const wxString& text, int source)
{
    const double t = LeadingDouble(text) / (which == 0 ? 359.0 : 100.0);
    double hsl[3];
    RgbToHsl(PackRgb(m_newColour), hsl[0], hsl[1], hsl[2]);
    // The range test is written as a negation so that a NaN is refused too, since comparisons with
    // it are false. A number outside the range changes nothing during typing; ValidateNumberField
    // handles it when the field loses the focus.
    if (t == hsl[which] || !(t >= 0 && t <= 1))
        return;
    hsl[which] = t;
    m_newColour = FromPackedRgb(HslToRgb(hsl[0], hsl[1], hsl[2]));
    UpdateColourFields(source);
    UpdateHexField();
}

void CColorPaletteDlg::ApplyChannelText(int shift, const wxString& text, int source)
{
    const long v = LeadingLong(text, 10);
    // An emptied field reads as 0 and so sets the channel to 0, while the field itself stays
    // empty. "300" is passed over here and brought into range when the focus leaves.
    if (v == long((m_newColour >> shift) & 0xFF) || v < 0 || v > 255)
        return;
    // The mask clears the old channel before the new one is put in. From 0xFF336699, a green of
    // 255 with shift 8 gives 0xFF33FF99.
    m_newColour = kOpaque | (m_newColour & ~(0xFFu << shift)) | uint32_t(v) << shift;
    UpdateColourFields(source);
    UpdateHexField();
}

void CColorPaletteDlg::OnHueText(wxCommandEvent& /*event*/) { ApplyHslText(0, m_hueField->GetValue(), SourceHue); }
void CColorPaletteDlg::OnSaturationText(wxCommandEvent& /*event*/)
{
    ApplyHslText(1, m_saturationField->GetValue(), SourceSaturation);
}
void CColorPaletteDlg::OnLuminanceText(wxCommandEvent& /*event*/)
{
    ApplyHslText(2, m_luminanceField->GetValue(), SourceLuminance);
}
void CColorPaletteDlg::OnRedText(wxCommandEvent& /*event*/) { ApplyChannelText(16, m_redField->GetValue(), SourceRed); }
void CColorPaletteDlg::OnGreenText(wxCommandEvent& /*event*/)
{
    ApplyChannelText(8, m_greenField->GetValue(), SourceGreen);
}
void CColorPaletteDlg::OnBlueText(wxCommandEvent& /*event*/) { ApplyChannelText(0, m_blueField->GetValue(), SourceBlue); }

void CColorPaletteDlg::OnHexText(wxCommandEvent& /*event*/)
{
    const wxString text = m_hexField->GetValue();
    // ValidateHexField writes its result with SetValue, which sends a text event; by then the text
    // matches the colour and the handler ends here.
    if (text == HexText(m_newColour))
        return;
    long red, green, blue;
    ParseHexColour(text, red, green, blue);
    m_newColour = Argb(unsigned(red), unsigned(green), unsigned(blue));
    // The hex field isn't rewritten, or the padding would appear under the user's hands: after "F"
    // the colour is 0xFFF00000, but the field still shows "F".
    UpdateColourFields(SourceNone);
}

void CColorPaletteDlg::OnFieldKillFocus(wxFocusEvent& event)
{
    // The control needs the focus event for its own work, so it is passed on before any early
    // return.
    event.Skip();
    if (!m_controlsCreated)
        return;
    // A combo reports the focus of its text field as its own or through the
    // text field itself.
    const auto* from = dynamic_cast<wxWindow*>(event.GetEventObject());
    int id = event.GetId();
    // An event from the text field inside a combo is traced back to the combo's id. The hex field
    // matches none of them and keeps the id the event came with.
    for (wxComboSlider* combo :
         {m_hueField, m_redField, m_saturationField, m_greenField, m_luminanceField, m_blueField})
        if (from && (from == combo || from == combo->GetTextCtrl()))
            id = combo->GetId();
    switch (id) {
    case ID_COLOR_PALETTE_HUE: ValidateNumberField(m_hueField, SourceHue); break;
    case ID_COLOR_PALETTE_SATURATION: ValidateNumberField(m_saturationField, SourceSaturation); break;
    case ID_COLOR_PALETTE_LUMINANCE: ValidateNumberField(m_luminanceField, SourceLuminance); break;
    case ID_COLOR_PALETTE_RED: ValidateNumberField(m_redField, SourceRed); break;
    case ID_COLOR_PALETTE_GREEN: ValidateNumberField(m_greenField, SourceGreen); break;
    case ID_COLOR_PALETTE_BLUE: ValidateNumberField(m_blueField, SourceBlue); break;
    case ID_COLOR_PALETTE_HEX: ValidateHexField(); break;
    default: break;
    }
}

void CColorPaletteDlg::ValidateNumberField(wxComboSlider* field, int source)
{
    const bool isHsl = source == SourceHue || source == SourceSaturation || source == SourceLuminance;
    const int maximum = source == SourceHue ? 359 : isHsl ? 100 : 255;
    const wxString format = source == SourceHue ? wxString::FromUTF8("%d\xC2\xB0")
                            : isHsl             ? wxString(wxS("%d%%"))
                                                : wxString(wxS("%d"));
    const wxString message = _("A value between ") + wxString::Format(format, 0) + _(" and ") +
                             wxString::Format(format, maximum) + _(" is required. Replaced with closest value.");
    const wxString text = field->GetValue();
    // A field left empty is not corrected or reported.
    if (text.empty())
        return;
    // Only the whole part counts here, whereas ApplyHslText also reads a fraction during typing.
    long v = LeadingLong(text, 10);
    double hsl[3];
    RgbToHsl(PackRgb(m_newColour), hsl[0], hsl[1], hsl[2]);
    long shown;
    switch (source) {
    case SourceHue: shown = RoundToInt(359 * hsl[0]); break;
    case SourceSaturation: shown = RoundToInt(100 * hsl[1]); break;
    case SourceLuminance: shown = RoundToInt(100 * hsl[2]); break;
    case SourceRed: shown = long(Red(m_newColour)); break;
    case SourceGreen: shown = long(Green(m_newColour)); break;
    default: shown = long(Blue(m_newColour)); break;
    }
    // A number equal to the rounded one shown is no change. Without this test, merely leaving the
    // field could shift the colour: a hue of 0.25 is shown as 90, but 90 / 359 is about 0.2507.
    if (v == shown)
        return;
    if (v < 0 || v > maximum) {
        wxMessageBox(message, _("Invalid Value"), wxOK | wxICON_ERROR, nullptr);
        // A hue of 400 becomes 359, a red of 300 becomes 255 and -5 becomes 0 in each of the
        // fields.
        v = v < 0 ? 0 : maximum;
    }
    switch (source) {
    case SourceHue: hsl[0] = double(v) / 359.0; break;
    case SourceSaturation: hsl[1] = double(v) / 100.0; break;
    case SourceLuminance: hsl[2] = double(v) / 100.0; break;
    default: break;
    }
    if (isHsl)
        m_newColour = FromPackedRgb(HslToRgb(hsl[0], hsl[1], hsl[2]));
    else {
        const int shift = source == SourceRed ? 16 : source == SourceGreen ? 8 : 0;
        m_newColour = kOpaque | (m_newColour & ~(0xFFu << shift)) | uint32_t(v) << shift;
    }
    // UpdateColourFields skips the source field, so the corrected number has to be written here.
    field->SetValue(wxString::Format(wxS("%ld"), v));
    UpdateColourFields(source);
    UpdateHexField();
}

void CColorPaletteDlg::ValidateHexField()
{
    const wxString message = _("A value between ") + wxS("000000") + _(" and ") + wxS("FFFFFF") +
                             _(" is required. Replaced with closest value.");
    wxString text = m_hexField->GetValue();
    if (text.empty())
        return;
    // The text is first read as one number, for the range alone; the channels are then taken from
    // its digit pairs.
    const long v = LeadingLong(text, 16);
    if (v < 0 || v > 0xFFFFFF) {
        wxMessageBox(message, _("Invalid Value"), wxOK | wxICON_ERROR, nullptr);
        text = v < 0 ? wxS("000000") : wxS("FFFFFF");
    }
    long red, green, blue;
    ParseHexColour(text, red, green, blue);
    // The channels are compared without alpha, so leaving the field unchanged neither makes a
    // partly transparent colour opaque nor clears the selection in the list.
    if (unsigned(red & 0xFF) != Red(m_newColour) || unsigned(green & 0xFF) != Green(m_newColour) ||
        unsigned(blue & 0xFF) != Blue(m_newColour)) {
        m_newColour = Argb(unsigned(red), unsigned(green), unsigned(blue));
        UpdateColourFields(SourceNone);
    }
    // The field ends in its full form: "ab" turns into "AB0000".
    m_hexField->SetValue(HexText(m_newColour));
}

void CColorPaletteDlg::OnFieldSetFocus(wxFocusEvent& event)
{
    event.Skip();
    // Going to a field to type ends the picking, so the pointer no longer changes the swatch
    // meanwhile.
    if (m_controlsCreated && m_eyedropperActive)
        StopEyedropper();
}

void CColorPaletteDlg::OnColorControl(wxCommandEvent& event)
{
    // The control reports its colour packed with red lowest, so it is turned back into ARGB first.
    m_newColour = FromPackedRgb(uint32_t(event.GetInt()));
    UpdateColourFields(SourceColorControl);
    UpdateHexField();
}

// The eyedropper.

bool CColorPaletteDlg::IsPointerOver(wxWindow* control) const
{
    if (!control || !control->IsShown())
        return false;
    // The pointer's position is asked from the system and not taken from an event, so the test
    // holds whichever window received the event.
    const wxPoint at = control->ScreenToClient(wxGetMousePosition());
    return wxRect(control->GetClientAreaOrigin(), control->GetClientSize()).Contains(at);
}

bool CColorPaletteDlg::IsPointerOutsideControls() const
{
    // Over these controls the pointer works as usual even while the eyedropper runs. The colour
    // list, the colour control and the swatches aren't among them, so a colour shown there can be
    // picked.
    for (wxWindow* control : std::initializer_list<wxWindow*>{
             m_paletteChoice, m_newPaletteButton, m_removePaletteButton, m_deleteColorButton, m_hueField, m_redField,
             m_saturationField, m_greenField, m_luminanceField, m_blueField, m_hexField, m_eyedropperButton,
             m_addToPaletteButton, m_okButton})
        if (IsPointerOver(control))
            return false;
    return true;
}

void CColorPaletteDlg::OnEyedropper(wxCommandEvent& /*event*/)
{
    // A second press of the button ends the mode.
    if (m_eyedropperActive) {
        StopEyedropper();
        return;
    }
    m_eyedropperActive = true;
    // With the capture, moves and clicks beyond the dialog's edge arrive here as well, which is
    // what lets a pixel of another window be picked.
    if (!HasCapture())
        CaptureMouse();
    SetCursor(*m_eyedropperCursor);
}

// It does nothing while the eyedropper is off, so the button and choice handlers can call it first
// without a test of their own.
void CColorPaletteDlg::StopEyedropper()
{
    if (!m_eyedropperActive)
        return;
    m_eyedropperActive = false;
    // After a lost capture there is nothing to release, and releasing a capture the window doesn't
    // hold is an error in the toolkit.
    if (HasCapture())
        ReleaseMouse();
    // A preview that was not taken goes.
    if (m_newSwatch->GetBackgroundColour() != OpaqueColour(m_newColour))
        SetNewColourSwatch(m_newColour);
    SetCursor(*wxSTANDARD_CURSOR);
}

void CColorPaletteDlg::OnMouseMotion(wxMouseEvent& event)
{
    event.Skip();
    if (!m_eyedropperActive)
        return;
    if (IsPointerOutsideControls()) {
        const wxPoint screen = ClientToScreen(event.GetPosition());
        const uint32_t pixel = ReadScreenPixel(screen);
        // This is a preview: m_newColour stays as it is until a click in OnLeftDown takes
        // m_pickedColour, and StopEyedropper puts the old colour back on the swatch if none was
        // taken.
        SetNewColourSwatch(pixel);
        m_pickedColour = kOpaque | pixel;
        SetCursor(*m_eyedropperCursor);
        // The capture is given up over a control, so that the control gets its own clicks, and
        // taken again once the pointer has left it.
        if (!HasCapture())
            CaptureMouse();
    } else {
        SetCursor(*wxSTANDARD_CURSOR);
        if (HasCapture())
            ReleaseMouse();
    }
}

void CColorPaletteDlg::OnLeftDown(wxMouseEvent& event)
{
    event.Skip();
    bool added = false;
    if (m_eyedropperActive) {
        if (IsPointerOutsideControls()) {
            m_newColour = m_pickedColour;
            ClearColourSelection();
            UpdateColourFields(SourceNone);
            UpdateHexField();
            // With Shift the picked colour also goes into the palette. OnAddToPalette stops the
            // eyedropper itself, so the mode ends on this branch too.
            if (event.ShiftDown()) {
                wxCommandEvent add(wxEVT_BUTTON, ID_COLOR_PALETTE_ADD);
                OnAddToPalette(add);
                // The colour added is shown selected.
                added = m_selectedColour != -1;
            } else {
                StopEyedropper();
            }
        } else {
            StopEyedropper();
        }
    } else if (IsPointerOver(m_currentSwatch) && (m_currentColour & 0xFFFFFF) != (m_newColour & 0xFFFFFF)) {
        // Outside the eyedropper, a click on the current colour brings it back as the new one.
        // Alpha is left out of the comparison because the swatches show both colours opaque.
        m_newColour = m_currentColour;
        ClearColourSelection();
        UpdateColourFields(SourceNone);
        UpdateHexField();
    }
    // Other clicks drop the selection, except one on the list, which handles its own, and one that
    // has just added a cell.
    if (!added && !IsPointerOver(m_colorList) && m_selectedColour != -1)
        ClearColourSelection();
}

void CColorPaletteDlg::OnRightDown(wxMouseEvent& event)
{
    event.Skip();
    StopEyedropper();
}

void CColorPaletteDlg::OnMouseCaptureLost(wxMouseCaptureLostEvent& /*event*/)
{
    // The toolkit expects a window that captures the mouse to handle this event. The capture is
    // already gone by now, so only the mode, the preview and the cursor are put right.
    StopEyedropper();
}

void CColorPaletteDlg::OnOK(wxCommandEvent& /*event*/)
{
    StopEyedropper();
    // Saving comes before the modal loop ends, so a message about a failed file appears while the
    // dialog is still open.
    SavePalettes();
    EndModal(wxID_OK);
}

void CColorPaletteDlg::OnClose(wxCloseEvent& /*event*/)
{
    StopEyedropper();
    SavePalettes();
    EndModal(wxID_CANCEL);
}

void CColorPaletteDlg::OnCancel(wxCommandEvent& /*event*/)
{
    // Close sends the close event, so the saving and the end of the dialog happen in OnClose.
    Close();
}
