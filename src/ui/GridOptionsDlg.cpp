/*
 * Edits a grid's settings in a modal dialog with a live preview and hands them back on OK.
 * EditGridSettingsWithDialog gives the dialog its settings, map size and resolution first; showing
 * it then fills the controls from them. The handlers share m_settings, where sizes stay in pixels
 * whatever unit the fields show. Acceptable values are taken while they are typed, text that was
 * not acceptable is put right when its field loses the focus, and OnOK checks the grid size once
 * more.
 */
#include "ui/GridOptionsDlg.h"

#include "ui/GridPreviewStatic.h"
#include "ui/LineStyleCombo.h"
#include "ui/FieldWidth.h"
#include "ui/NumericField.h"
#include "ui/SmallDialog.h"
#include "ui/ThemeColors.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"
#include "ui/wxFontChoice.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>

namespace {

// This is 1 / 2.54. UnitsToPixels multiplies by it and PixelsToUnits divides by it, so the two
// directions cancel out.
constexpr double kInchesPerCentimetre = 0.3937007874015748;
// The smallest grid size and the spacing range, in pixels; grids may reach
// this far past the map's size.
constexpr int kMinGridSize = 20;
constexpr int kGridOverhang = 600;
constexpr int kMinSpacing = 10;
constexpr int kMaxSpacing = 1200;

const wxString kCaption = wxS("Quillmere");

// Packs the colour as 0xAARRGGBB with the alpha forced to 0xFF: red 255, green 128, blue 0 gives
// 0xFFFF8000. How opaque lines and labels are is kept apart, in LineOpacity and LabelOpacity.
uint32_t OpaqueColour(const wxColour& colour)
{
    return 0xFF000000u + uint32_t(colour.Red()) * 65536u + uint32_t(colour.Green()) * 256u + uint32_t(colour.Blue());
}

// The way back from OpaqueColour, for the colour pickers; the alpha byte is dropped.
wxColour ColourOf(uint32_t argb)
{
    return wxColour((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

}  // namespace

wxBEGIN_EVENT_TABLE(CGridOptionsDlg, wxDialog)
    EVT_INIT_DIALOG(CGridOptionsDlg::OnInitDialog)
    EVT_CHOICE(ID_GRID_UNITS, CGridOptionsDlg::OnUnits)
    EVT_CHOICE(ID_GRID_TYPE, CGridOptionsDlg::OnGridType)
    EVT_CHECKBOX(ID_GRID_CLIP_CELLS, CGridOptionsDlg::OnClipCells)
    EVT_TEXT(ID_GRID_WIDTH, CGridOptionsDlg::OnGridWidthText)
    EVT_TEXT(ID_GRID_HEIGHT, CGridOptionsDlg::OnGridHeightText)
    EVT_TEXT(ID_GRID_LINE_WIDTH, CGridOptionsDlg::OnLineWidthText)
    EVT_TEXT(ID_GRID_LINE_OPACITY, CGridOptionsDlg::OnLineOpacityText)
    EVT_CHECKBOX(ID_GRID_ANTI_ALIAS, CGridOptionsDlg::OnAntiAlias)
    EVT_COLOURPICKER_CHANGED(ID_GRID_LINE_COLOR, CGridOptionsDlg::OnLineColour)
    EVT_COMBOBOX(ID_GRID_LINE_STYLE, CGridOptionsDlg::OnLineStyle)
    EVT_TEXT(ID_GRID_HOR_SPACING, CGridOptionsDlg::OnHorizontalSpacingText)
    EVT_TEXT(ID_GRID_VERT_SPACING, CGridOptionsDlg::OnVerticalSpacingText)
    EVT_RADIOBUTTON(ID_GRID_HORIZONTAL_HEX, CGridOptionsDlg::OnHorizontalHex)
    EVT_RADIOBUTTON(ID_GRID_VERTICAL_HEX, CGridOptionsDlg::OnVerticalHex)
    EVT_CHECKBOX(ID_GRID_SHOW_VERTICALS, CGridOptionsDlg::OnShowVerticalLines)
    EVT_CHECKBOX(ID_GRID_LABEL_SHOW, CGridOptionsDlg::OnShowLabels)
    EVT_TEXT(ID_GRID_LABEL_OPACITY, CGridOptionsDlg::OnLabelOpacityText)
    EVT_COLOURPICKER_CHANGED(ID_GRID_LABEL_COLOR, CGridOptionsDlg::OnLabelColour)
    EVT_TEXT(ID_GRID_LABEL_X_START, CGridOptionsDlg::OnLabelXStartText)
    EVT_TEXT(ID_GRID_LABEL_Y_START, CGridOptionsDlg::OnLabelYStartText)
    EVT_COMBOBOX(ID_GRID_LABEL_FONT, CGridOptionsDlg::OnLabelFont)
    EVT_COMBOBOX(ID_GRID_LABEL_SIZE, CGridOptionsDlg::OnLabelSizeSelected)
    EVT_TEXT(ID_GRID_LABEL_SIZE, CGridOptionsDlg::OnLabelSizeText)
    EVT_CHOICE(ID_GRID_LABEL_ALIGN, CGridOptionsDlg::OnLabelAlignment)
    EVT_CHOICE(ID_GRID_LABEL_SEPARATOR, CGridOptionsDlg::OnLabelSeparator)
    EVT_BUTTON(ID_GRID_OK, CGridOptionsDlg::OnOK)
wxEND_EVENT_TABLE()

bool EditGridSettingsWithDialog(int appTheme, int appColor, CGridSettings& settings, const wxSize& mapSize,
                                double resolution)
{
    // The constructor builds the controls but leaves them without values. OnInitDialog fills them
    // when ShowModal starts, reading the settings, map size and resolution, so the three setters
    // have to come before it. The caller's settings are written after OK alone; any other end
    // leaves them as they were.
    CGridOptionsDlg dialog(appTheme, appColor, nullptr);
    dialog.SetGridSettings(settings);
    dialog.SetMapSize(mapSize.GetWidth(), mapSize.GetHeight());
    dialog.SetResolution(resolution);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    settings = dialog.GetGridSettings();
    return true;
}

CGridOptionsDlg::CGridOptionsDlg(int appTheme, int appColor, wxWindow* parent, wxWindowID id,
                                 const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
    : m_appTheme(appTheme), m_appColor(appColor)
{
    // Init has to run before Create, since it sets to null the pointers that CreateControls fills.
    // The theme and colour are set earlier still, in the initialiser list, because CreateControls
    // passes them to the colour pickers.
    Init();
    Create(parent, id, caption, pos, size, style);
}

CGridOptionsDlg::~CGridOptionsDlg() = default;

// Gives each control pointer a null value, which UpdatePreview and several text handlers test
// before they use it. The resolution starts at the same 300 that SetResolution falls back to, so
// the unit conversions never divide by zero.
void CGridOptionsDlg::Init()
{
    m_topSizer = nullptr;
    m_mapSizeText = nullptr;
    m_units = m_gridType = m_labelSeparator = m_labelAlign = nullptr;
    m_clipCells = m_showVerticals = m_antiAlias = m_labelShow = nullptr;
    m_gridWidth = m_gridHeight = m_horSpacing = m_vertSpacing = m_lineWidth = m_lineOpacity = nullptr;
    m_labelXStart = m_labelYStart = m_labelOpacity = nullptr;
    m_horSpacingLabel = m_vertSpacingLabel = m_lineWidthLabel = m_lineStyleLabel = nullptr;
    m_labelFontLabel = m_labelSeparatorLabel = m_labelSizeLabel = m_labelAlignLabel = nullptr;
    m_labelColourLabel = m_labelStartLabel = m_labelOpacityLabel = nullptr;
    m_horizontalHex = m_verticalHex = nullptr;
    m_lineStyle = nullptr;
    m_lineColour = m_labelColour = nullptr;
    m_labelFont = nullptr;
    m_labelSize = nullptr;
    m_preview = nullptr;
    m_mapWidth = 0;
    m_mapHeight = 0;
    m_resolution = 300.0;
    m_initialised = false;
}

bool CGridOptionsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
{
    return CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

// Builds the left column of four titled sections and the right column with the preview and the
// buttons. The choices get no entries here and the fields no ranges; that is left to OnInitDialog,
// when the map size and settings are known.
void CGridOptionsDlg::CreateControls()
{
    m_topSizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(m_topSizer);
    auto* left = new wxBoxSizer(wxVERTICAL);
    m_topSizer->Add(left, 0, wxALL, 0);
    // Dialog units follow the dialog's font, so borders, spacers and field widths grow with the
    // text.
    const int border = ConvertDialogToPixels(wxSize(3, 3)).x;
    const wxSize spacer = ConvertDialogToPixels(wxSize(5, 5));
    const wxSize fieldSize(ConvertDialogToPixels(wxSize(50, -1)).x, -1);
    const wxSize startSize(ConvertDialogToPixels(wxSize(40, -1)).x, -1);
    const long centred = wxALIGN_CENTER_VERTICAL | wxALL;
    auto field = [&](wxWindow* parent, int fieldId, const wxSize& size) {
        return new wxComboSlider(parent, fieldId, wxEmptyString, wxDefaultPosition, size, wxTE_PROCESS_ENTER);
    };
    // Zero rows lets the grid grow as items are added. The five columns are label, field, spacer,
    // label, field, so each row needs exactly five items: one too few or too many moves everything
    // after it into the wrong column.
    auto grid5 = [] { return new wxFlexGridSizer(0, 5, 0, 0); };

    // Current Map Size
    auto* mapBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Current Map Size"));
    wxStaticBox* mapParent = mapBox->GetStaticBox();
    left->Add(mapBox, 0, wxEXPAND | wxALL, border);
    m_mapSizeText = new wxStaticText(mapParent, ID_GRID_MAP_SIZE, _("Width: px  Height: px"));
    mapBox->Add(m_mapSizeText, 0, centred, border);
    mapBox->Add(new wxStaticText(mapParent, wxID_STATIC, _("Units")), 0, centred, border);
    m_units = new wxChoice(mapParent, ID_GRID_UNITS);
    mapBox->Add(m_units, 0, centred, border);

    // Grid Setup
    auto* setupBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Grid Setup"));
    wxStaticBox* setup = setupBox->GetStaticBox();
    left->Add(setupBox, 0, wxEXPAND | wxALL, border);
    wxFlexGridSizer* setupGrid = grid5();
    setupBox->Add(setupGrid, 0, wxALL, 0);
    setupGrid->Add(new wxStaticText(setup, wxID_STATIC, _("Grid Type")), 0, centred, border);
    m_gridType = new wxChoice(setup, ID_GRID_TYPE);
    setupGrid->Add(m_gridType, 0, centred, border);
    setupGrid->Add(spacer.x, spacer.y);
    m_clipCells = new wxCheckBox(setup, ID_GRID_CLIP_CELLS, _("Clip Cells"));
    setupGrid->Add(m_clipCells, 0, centred, border);
    // The check box carries its own text and takes the fourth cell. This spacer fills the fifth,
    // so that Grid Width starts a new row.
    setupGrid->Add(spacer.x, spacer.y);
    setupGrid->Add(new wxStaticText(setup, wxID_STATIC, _("Grid Width")), 0, centred, border);
    m_gridWidth = field(setup, ID_GRID_WIDTH, fieldSize);
    setupGrid->Add(m_gridWidth, 0, centred, border);
    setupGrid->Add(spacer.x, spacer.y);
    setupGrid->Add(new wxStaticText(setup, wxID_STATIC, _("Grid Height")), 0, centred, border);
    m_gridHeight = field(setup, ID_GRID_HEIGHT, fieldSize);
    setupGrid->Add(m_gridHeight, 0, centred, border);
    m_horSpacingLabel = new wxStaticText(setup, ID_GRID_HOR_SPACING_LABEL, _("Horizontal Spacing"));
    setupGrid->Add(m_horSpacingLabel, 0, centred, border);
    m_horSpacing = field(setup, ID_GRID_HOR_SPACING, fieldSize);
    setupGrid->Add(m_horSpacing, 0, centred, border);
    setupGrid->Add(spacer.x, spacer.y);
    m_vertSpacingLabel = new wxStaticText(setup, ID_GRID_VERT_SPACING_LABEL, _("Vertical Spacing"));
    setupGrid->Add(m_vertSpacingLabel, 0, centred, border);
    m_vertSpacing = field(setup, ID_GRID_VERT_SPACING, fieldSize);
    setupGrid->Add(m_vertSpacing, 0, centred, border);
    auto* hexRow = new wxBoxSizer(wxHORIZONTAL);
    setupBox->Add(hexRow, 0, wxALL, 0);
    m_horizontalHex = new wxRadioButton(setup, ID_GRID_HORIZONTAL_HEX, _("Horizontal Hex"));
    hexRow->Add(m_horizontalHex, 0, centred, border);
    m_verticalHex = new wxRadioButton(setup, ID_GRID_VERTICAL_HEX, _("Vertical Hex"));
    hexRow->Add(m_verticalHex, 0, centred, border);
    hexRow->Add(spacer.x, spacer.y);
    m_showVerticals = new wxCheckBox(setup, ID_GRID_SHOW_VERTICALS, _("Show Vertical Lines"));
    hexRow->Add(m_showVerticals, 0, centred, border);

    // Line Setup
    auto* lineBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Line Setup"));
    wxStaticBox* line = lineBox->GetStaticBox();
    left->Add(lineBox, 0, wxEXPAND | wxALL, border);
    wxFlexGridSizer* lineGrid = grid5();
    lineBox->Add(lineGrid, 0, wxALL, 0);
    m_lineWidthLabel = new wxStaticText(line, ID_GRID_LINE_WIDTH_LABEL, _("Width"));
    lineGrid->Add(m_lineWidthLabel, 0, centred, border);
    m_lineWidth = field(line, ID_GRID_LINE_WIDTH, fieldSize);
    lineGrid->Add(m_lineWidth, 0, centred, border);
    lineGrid->Add(spacer.x, spacer.y);
    m_lineStyleLabel = new wxStaticText(line, ID_GRID_LINE_STYLE_LABEL, _("Style"));
    lineGrid->Add(m_lineStyleLabel, 0, centred, border);
    m_lineStyle = new CLineStyleCombo(line, ID_GRID_LINE_STYLE);
    lineGrid->Add(m_lineStyle, 0, centred, border);
    lineGrid->Add(new wxStaticText(line, wxID_STATIC, _("Color")), 0, centred, border);
    m_lineColour = new wxColourPickerInvalidCtrl(m_appTheme, m_appColor, line, ID_GRID_LINE_COLOR, *wxBLACK,
                                                 wxDefaultPosition, FromDIP(wxSize(55, 26)));
    lineGrid->Add(m_lineColour, 0, centred, border);
    lineGrid->Add(spacer.x, spacer.y);
    lineGrid->Add(new wxStaticText(line, wxID_STATIC, _("Opacity")), 0, centred, border);
    m_lineOpacity = field(line, ID_GRID_LINE_OPACITY, fieldSize);
    lineGrid->Add(m_lineOpacity, 0, centred, border);
    m_antiAlias = new wxCheckBox(line, ID_GRID_ANTI_ALIAS, _("Anti-Alias"));
    m_antiAlias->SetValue(true);
    lineGrid->Add(m_antiAlias, 0, centred, border);

    // Grid Labels
    auto* labelBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Grid Labels"));
    wxStaticBox* labels = labelBox->GetStaticBox();
    left->Add(labelBox, 0, wxEXPAND | wxALL, border);
    m_labelShow = new wxCheckBox(labels, ID_GRID_LABEL_SHOW, _("Show"));
    labelBox->Add(m_labelShow, 0, wxALL, 0);
    wxFlexGridSizer* labelGrid = grid5();
    labelBox->Add(labelGrid, 0, wxALL, 0);
    m_labelFontLabel = new wxStaticText(labels, ID_GRID_LABEL_FONT_LABEL, _("Font"));
    labelGrid->Add(m_labelFontLabel, 0, centred, border);
    m_labelFont = new wxFontChoice(labels, ID_GRID_LABEL_FONT);
    labelGrid->Add(m_labelFont, 0, centred, border);
    labelGrid->Add(spacer.x, spacer.y);
    m_labelSeparatorLabel = new wxStaticText(labels, ID_GRID_LABEL_SEPARATOR_LABEL, _("Separator"));
    labelGrid->Add(m_labelSeparatorLabel, 0, centred, border);
    m_labelSeparator = new wxChoice(labels, ID_GRID_LABEL_SEPARATOR);
    labelGrid->Add(m_labelSeparator, 0, centred, border);
    m_labelSizeLabel = new wxStaticText(labels, ID_GRID_LABEL_SIZE_LABEL, _("Size"));
    labelGrid->Add(m_labelSizeLabel, 0, centred, border);
    m_labelSize = new wxComboBox(labels, ID_GRID_LABEL_SIZE, wxEmptyString, wxDefaultPosition,
                                 wxSize(FromDIP(55), -1), 0, nullptr, wxCB_DROPDOWN);
    // The same limits, 6 and 1000, are tested in OnLabelSizeText; change them together.
    AddFieldRange(*m_labelSize, CNumberRange{6, 1000, wxS("%d"), wxString()});
    labelGrid->Add(m_labelSize, 0, centred, border);
    labelGrid->Add(spacer.x, spacer.y);
    m_labelAlignLabel = new wxStaticText(labels, ID_GRID_LABEL_ALIGN_LABEL, _("Alignment"));
    labelGrid->Add(m_labelAlignLabel, 0, centred, border);
    m_labelAlign = new wxChoice(labels, ID_GRID_LABEL_ALIGN);
    labelGrid->Add(m_labelAlign, 0, centred, border);
    m_labelColourLabel = new wxStaticText(labels, ID_GRID_LABEL_COLOR_LABEL, _("Color"));
    labelGrid->Add(m_labelColourLabel, 0, centred, border);
    m_labelColour = new wxColourPickerInvalidCtrl(m_appTheme, m_appColor, labels, ID_GRID_LABEL_COLOR, *wxBLACK,
                                                  wxDefaultPosition, FromDIP(wxSize(55, 26)));
    labelGrid->Add(m_labelColour, 0, centred, border);
    labelGrid->Add(spacer.x, spacer.y);
    m_labelStartLabel = new wxStaticText(labels, ID_GRID_LABEL_START_LABEL, _("Start Index"));
    labelGrid->Add(m_labelStartLabel, 0, centred, border);
    // Both start fields share one cell of the grid through a sizer of their own, which keeps this
    // row at five items.
    auto* startRow = new wxBoxSizer(wxHORIZONTAL);
    m_labelXStart = field(labels, ID_GRID_LABEL_X_START, startSize);
    startRow->Add(m_labelXStart, 0, wxALIGN_CENTER_VERTICAL, 0);
    m_labelYStart = field(labels, ID_GRID_LABEL_Y_START, startSize);
    startRow->Add(m_labelYStart, 0, wxALIGN_CENTER_VERTICAL, 0);
    labelGrid->Add(startRow, 0, wxALIGN_CENTER_VERTICAL, 0);
    m_labelOpacityLabel = new wxStaticText(labels, ID_GRID_LABEL_OPACITY_LABEL, _("Opacity"));
    labelGrid->Add(m_labelOpacityLabel, 0, centred, border);
    m_labelOpacity = field(labels, ID_GRID_LABEL_OPACITY, fieldSize);
    labelGrid->Add(m_labelOpacity, 0, centred, border);

    // The preview and the buttons
    auto* right = new wxBoxSizer(wxVERTICAL);
    m_topSizer->Add(right, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    m_preview = new CGridPreviewStatic(this, ID_GRID_PREVIEW, wxDefaultPosition, ConvertDialogToPixels(wxSize(270, 249)));
    right->Add(m_preview, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    right->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 0);
    const wxSize buttonSize(ConvertDialogToPixels(wxSize(50, -1)).x, -1);
    buttons->Add(new wxButton(this, ID_GRID_OK, _("OK"), wxDefaultPosition, buttonSize), 0, centred, border);
    // The OK button has an id of its own, so the dialog must be told that it is the affirmative
    // one. Its click goes to OnOK through the event table; OnOK does not skip the event, so the
    // default handling can't close the dialog after a refused size.
    SetAffirmativeId(ID_GRID_OK);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, buttonSize), 0, centred, border);

    // Focus events do not travel up to the parent window as command events do, so an entry in the
    // dialog's event table would not see them. Each field is bound by itself, with the dialog as
    // the receiver.
    for (wxComboSlider* f : {m_gridWidth, m_gridHeight, m_lineWidth, m_lineOpacity, m_horSpacing, m_vertSpacing,
                             m_labelXStart, m_labelYStart, m_labelOpacity})
        f->Bind(wxEVT_KILL_FOCUS, &CGridOptionsDlg::OnKillFocus, this);
    // Comes last because SetAppTheme walks the children that exist at that moment. Theme 0 keeps
    // the colours the controls were created with.
    if (m_appTheme != 0)
        SetAppTheme(m_appTheme);
}

void CGridOptionsDlg::SetAppTheme(int theme)
{
    // The sections' controls are children of their boxes: two levels take
    // the colours.
    ApplyDialogTheme(*this, theme);
    const wxColour background = CThemeColors::GetWindowBackground(theme);
    const wxColour text = CThemeColors::GetTextColour(theme);
    for (wxWindow* child : GetChildren())
        for (wxWindow* grandchild : child->GetChildren()) {
            grandchild->SetBackgroundColour(background);
            grandchild->SetForegroundColour(text);
        }
    // New colours show once the windows are painted again, background included.
    Refresh(true);
}

// Takes pixels. The size only reaches the field ranges and the size text when UpdateUnitDisplay
// next runs, so set it before the dialog is shown.
void CGridOptionsDlg::SetMapSize(int width, int height)
{
    m_mapWidth = width;
    m_mapHeight = height;
}

double CGridOptionsDlg::SetResolution(double resolution)
{
    // A resolution that is no positive number would make every size zero
    // or infinite: such a map counts as 300 pixels per inch.
    m_resolution = std::isfinite(resolution) && resolution > 0 ? resolution : 300.0;
    return m_resolution;
}

// SizeUnit 1 is inches, 2 centimetres, 3 millimetres, and anything else pixels. The result keeps
// its fraction and the callers truncate it: 5 cm at 300 pixels per inch is 590.55, stored as 590.
double CGridOptionsDlg::UnitsToPixels(double value) const
{
    switch (m_settings.SizeUnit) {
    case 1: return value * m_resolution;
    case 2: return value * m_resolution * kInchesPerCentimetre;
    case 3: return value / 10 * kInchesPerCentimetre * m_resolution;
    default: return value;
    }
}

// The inverse of UnitsToPixels: 600 pixels at 300 per inch are 2 in, 5.08 cm or 50.8 mm.
// SetResolution keeps m_resolution positive, so the divisions are defined.
double CGridOptionsDlg::PixelsToUnits(double pixels) const
{
    switch (m_settings.SizeUnit) {
    case 1: return pixels / m_resolution;
    case 2: return pixels / m_resolution / kInchesPerCentimetre;
    case 3: return pixels / m_resolution / kInchesPerCentimetre * 10;
    default: return pixels;
    }
}

// The cases must match those of the two conversions above and the order of the entries in the
// units choice. Callers also compare the result with px to find out whether sizes are shown as
// whole pixels.
wxString CGridOptionsDlg::GetUnitSuffix() const
{
    switch (m_settings.SizeUnit) {
    case 1: return wxS("in");
    case 2: return wxS("cm");
    case 3: return wxS("mm");
    default: return wxS("px");
    }
}

// Formats a stored pixel size for a field: whole pixels, or two decimals in the other units. At
// 300 pixels per inch, 600 reads "600 px" or "2.00 in".
wxString CGridOptionsDlg::SizeText(double pixels) const
{
    if (GetUnitSuffix() == wxS("px"))
        return wxString::Format(wxS("%d %s"), int(pixels), wxS("px"));
    return wxString::Format(wxS("%0.2f %s"), PixelsToUnits(pixels), GetUnitSuffix());
}

void CGridOptionsDlg::UpdatePreview()
{
    // The preview is created after all the fields, so a call made before that finds a null pointer
    // and does nothing.
    if (m_preview)
        m_preview->SetGridSettings(m_settings);
}

// The first spacing field edits one of two settings, chosen by the grid type: UnitHeight for hex,
// diamond and isometric, HorSpace for rectangle and dot. A reference is returned so that callers
// can write through it. Ask for it again after Type changes, as an older reference still points to
// the former type's setting.
int32_t& CGridOptionsDlg::HorizontalSpacing()
{
    const bool cellHeight =
        m_settings.Type == GRID_HEX || m_settings.Type == GRID_DIAMOND || m_settings.Type == GRID_ISOMETRIC;
    return cellHeight ? m_settings.UnitHeight : m_settings.HorSpace;
}

// ---- filling the controls ------------------------------------------------------------------------

void CGridOptionsDlg::OnInitDialog(wxInitDialogEvent& event)
{
    // The handlers store the index of the selected entry as the setting, so the order of the
    // entries is part of the data: px is SizeUnit 0 and mm is 3. The same holds for the grid
    // types, line styles, separators and alignments below.
    for (const wchar_t* unit : {L"px", L"in", L"cm", L"mm"})
        m_units->Append(unit);
    m_gridType->Append(_("Rectangle"));
    m_gridType->Append(_("Hex"));
    m_gridType->Append(_("Diamond"));
    m_gridType->Append(_("Isometric"));
    m_gridType->Append(_("Dot"));
    for (const wchar_t* style : {L"_______", L"- - - -", L" . . . ", L"-.-.-.-", L"-..-..-"})
        m_lineStyle->Append(style);
    // The size and spacing ranges set here are in pixels. UpdateControls below reaches
    // UpdateUnitDisplay, which sets these four again in the chosen unit.
    m_gridWidth->SetRange(kMinGridSize, m_mapWidth + kGridOverhang);
    m_gridHeight->SetRange(kMinGridSize, m_mapHeight + kGridOverhang);
    m_lineWidth->SetRange(1, 10);
    m_lineOpacity->SetRange(10, 100);
    m_horSpacing->SetRange(kMinSpacing, kMaxSpacing);
    m_vertSpacing->SetRange(kMinSpacing, kMaxSpacing);
    m_labelXStart->SetRange(-100, 100);
    m_labelYStart->SetRange(-100, 100);
    m_labelOpacity->SetRange(10, 100);
    // The line width keeps this suffix for good, since it is measured in pixels in every unit;
    // UpdateUnitDisplay changes the suffix of the other four.
    for (wxComboSlider* f : {m_gridWidth, m_gridHeight, m_lineWidth, m_horSpacing, m_vertSpacing})
        f->SetSuffix(wxS("px"));
    m_lineOpacity->SetSuffix(wxS("%"));
    m_labelOpacity->SetSuffix(wxS("%"));
    m_labelFont->SetPopupMaxHeight(300);
    m_labelFont->SetFaceEnumFlag(true);
    m_labelFont->FillFaceNames();
    m_labelFont->SetSelectedFace(m_settings.LabelFont.GetFace());
    // The context lets a translator tell this separator named Space from the same word used
    // elsewhere.
    m_labelSeparator->Append(wxGETTEXT_IN_CONTEXT("separator", "Space"));
    m_labelSeparator->Append(_("Comma"));
    m_labelSeparator->Append(_("Hyphen"));
    // Gives 38 entries: 6 to 18 by ones, 20 to 48 by twos, then ten larger ones up to 96. They are
    // plain whole numbers because UpdateControls looks a size up by its text and the size handlers
    // parse the entry's text back.
    for (int size = 6; size <= 18; ++size)
        m_labelSize->Append(wxString::Format(wxS("%d"), size));
    for (int size = 20; size <= 48; size += 2)
        m_labelSize->Append(wxString::Format(wxS("%d"), size));
    for (int size : {50, 56, 60, 66, 70, 76, 80, 86, 90, 96})
        m_labelSize->Append(wxString::Format(wxS("%d"), size));
    m_labelAlign->Append(_("Top"));
    m_labelAlign->Append(_("Center"));
    m_labelAlign->Append(_("Bottom"));
    UpdateControls();
    // Set after the controls are filled: until then OnKillFocus leaves the fields alone, so that
    // an empty one is not taken for a wrong entry.
    m_initialised = true;
    // Lets the default handling of the event go on, which transfers data to controls that have
    // validators.
    event.Skip();
}

// Writes the settings into the controls and decides which of them can be used for the current grid
// type. It runs at the start, when the type changes and when labels are switched on or off. The
// clamps only pick an entry that exists: a LineStyle of 9 selects entry 4, while the setting stays
// 9.
void CGridOptionsDlg::UpdateControls()
{
    m_units->SetSelection(std::clamp(m_settings.SizeUnit, 0, 3));
    m_gridType->SetSelection(std::clamp(m_settings.Type, 0, 4));
    m_clipCells->SetValue(m_settings.CellClip);
    m_lineColour->SetColour(ColourOf(m_settings.LineColor));
    m_lineOpacity->SetValue(wxString::Format(wxS("%d%%"), m_settings.LineOpacity));
    // Fills the map size text and the size and spacing fields, whose texts and ranges depend on
    // the unit.
    UpdateUnitDisplay();
    const bool dot = m_settings.Type == GRID_DOT;
    // One field serves two settings, the dot size for dots and the line width for the other types.
    // OnLineWidthText and OnKillFocus make the same choice by type, so the three have to agree.
    m_lineWidth->SetValue(wxString::Format(wxS("%d px"), dot ? m_settings.DotSize : m_settings.LineWidth));
    m_lineWidthLabel->SetLabel(dot ? _("Dot Size") : _("Width"));
    m_lineStyleLabel->Show(!dot);
    m_lineStyle->Show(!dot);
    if (!dot)
        m_lineStyle->SetSelection(std::clamp(m_settings.LineStyle, 0, 4));
    const bool isometric = m_settings.Type == GRID_ISOMETRIC;
    // For the other types the box is disabled and keeps the state it last showed.
    if (isometric)
        m_showVerticals->SetValue(m_settings.IsoVert);
    m_showVerticals->Enable(isometric);
    m_antiAlias->SetValue(m_settings.AntiAlias);
    const bool hex = m_settings.Type == GRID_HEX;
    // HexOrientation 0 is the vertical form; any other value shows as horizontal.
    if (hex) {
        m_verticalHex->SetValue(m_settings.HexOrientation == 0);
        m_horizontalHex->SetValue(m_settings.HexOrientation != 0);
    }
    m_verticalHex->Enable(hex);
    m_horizontalHex->Enable(hex);

    wxWindow* labelControls[] = {m_labelFont,       m_labelSize,        m_labelColour,       m_labelAlign,
                                 m_labelOpacity,    m_labelSeparator,   m_labelXStart,       m_labelYStart,
                                 m_labelFontLabel,  m_labelSizeLabel,   m_labelColourLabel,  m_labelAlignLabel,
                                 m_labelOpacityLabel, m_labelSeparatorLabel, m_labelStartLabel};
    // Setting a check box from code sends no click event, so LabelShow keeps its value here. The
    // labels come back as they were when another type is chosen.
    if (dot) {
        // Dots have no labels.
        m_labelShow->SetValue(false);
        m_labelShow->Enable(false);
        for (wxWindow* w : labelControls)
            w->Enable(false);
    } else {
        m_labelFont->SetSelectedFace(m_settings.LabelFont.GetFace());
        const wxString size = wxString::Format(wxS("%0.0f"), m_settings.LabelFont.GetSize());
        const int entry = m_labelSize->FindString(size);
        // The size is compared as text without decimals. One that is not in the list, such as 19,
        // is written into the box instead; ChangeValue sends no text event, so OnLabelSizeText
        // does not run for it.
        if (entry != wxNOT_FOUND)
            m_labelSize->SetSelection(entry);
        else
            m_labelSize->ChangeValue(size);
        m_labelAlign->SetSelection(std::clamp(m_settings.LabelAlign, 0, 2));
        m_labelColour->SetColour(ColourOf(m_settings.LabelFont.GetColor()));
        m_labelOpacity->SetValue(wxString::Format(wxS("%d%%"), m_settings.LabelOpacity));
        m_labelSeparator->SetSelection(std::clamp(m_settings.LabelSeparator, 0, 2));
        m_labelXStart->SetValue(wxString::Format(wxS("%d"), m_settings.LabelXStart));
        m_labelYStart->SetValue(wxString::Format(wxS("%d"), m_settings.LabelYStart));
        m_labelShow->Enable(true);
        m_labelShow->SetValue(m_settings.LabelShow);
        for (wxWindow* w : labelControls)
            w->Enable(m_settings.LabelShow);
        // This changes what the choice shows and not LabelAlign. With Bottom stored, an isometric
        // grid shows Center, and going back to a rectangle shows Bottom again.
        if (m_settings.LabelShow && (m_settings.Type == GRID_DIAMOND || isometric)) {
            // Diamond and isometric labels are always centred in their cells.
            m_labelAlign->SetSelection(1);
            m_labelAlign->Enable(false);
            m_labelAlignLabel->Enable(false);
        }
    }
    UpdatePreview();
    // Showing or hiding the line style and the vertical spacing changes the room the sections
    // need, so the dialog is laid out again and then fitted to its contents.
    Layout();
    Fit();
    if (m_topSizer)
        m_topSizer->Fit(this);
}

// Shows the same pixel settings in the current unit; no setting is assigned here. It runs after a
// change of unit, and from UpdateControls because the grid type decides which spacing fields are
// seen.
void CGridOptionsDlg::UpdateUnitDisplay()
{
    // Ranges are whole numbers of the unit, with the low end rounded up and the high end down so
    // that neither passes the pixel limit. At 300 pixels per inch and a map 3000 wide, the width
    // runs from 1 (20 pixels are 0.07 in) to 12 (3600 pixels).
    const double low = std::ceil(PixelsToUnits(kMinGridSize));
    m_gridWidth->SetRange(int(low), int(std::trunc(PixelsToUnits(double(m_mapWidth) + kGridOverhang))));
    m_gridHeight->SetRange(int(low), int(std::trunc(PixelsToUnits(double(m_mapHeight) + kGridOverhang))));
    // The spacing limits of 10 and 1200 pixels are rounded the same way: in centimetres at 300
    // pixels per inch, 0.08 becomes 1 and 10.16 becomes 10.
    const int spacingLow = int(std::ceil(PixelsToUnits(kMinSpacing)));
    const int spacingHigh = int(std::trunc(PixelsToUnits(kMaxSpacing)));
    m_horSpacing->SetRange(spacingLow, spacingHigh);
    m_vertSpacing->SetRange(spacingLow, spacingHigh);
    const wxString suffix = GetUnitSuffix();
    for (wxComboSlider* f : {m_gridWidth, m_gridHeight, m_horSpacing, m_vertSpacing})
        f->SetSuffix(suffix);
    if (suffix == wxS("px"))
        m_mapSizeText->SetLabel(wxString::Format(wxS("%s%d %s      %s%d %s"), _("Width: "), m_mapWidth, wxS("px"),
                                                 _("Height: "), m_mapHeight, wxS("px")));
    else
        m_mapSizeText->SetLabel(wxString::Format(wxS("%s%0.2f %s      %s%0.2f %s"), _("Width: "),
                                                 PixelsToUnits(m_mapWidth), suffix, _("Height: "),
                                                 PixelsToUnits(m_mapHeight), suffix));
    m_gridWidth->SetValue(SizeText(m_settings.Width));
    m_gridHeight->SetValue(SizeText(m_settings.Height));
    // Rectangles and dots have two spacings. The other types have a single cell height, so the
    // first field is relabelled and the second hidden; VertSpace keeps its value meanwhile.
    const bool cells = m_settings.Type == GRID_RECTANGLE || m_settings.Type == GRID_DOT;
    m_horSpacing->SetValue(SizeText(HorizontalSpacing()));
    m_horSpacingLabel->SetLabel(cells ? _("Horizontal Spacing") : _("Height"));
    if (cells)
        m_vertSpacing->SetValue(SizeText(m_settings.VertSpace));
    m_vertSpacing->Show(cells);
    m_vertSpacingLabel->Show(cells);
    Layout();
}

// ---- the edit handlers ---------------------------------------------------------------------------

bool CGridOptionsDlg::TakeTypedSize(wxComboSlider* field, double min, double max, int32_t current,
                                    int32_t& value) const
{
    // Runs at each change of the text, so an unacceptable number is passed over without a message:
    // it may be half typed. On the way to a width of 600 px, 6 is below 20 and ignored, then 60
    // and 600 are taken. CheckGridSize and CheckSpacing deal with what is left when the focus
    // goes.
    const double pixels = UnitsToPixels(ParseFieldDecimal(field->GetValue()));
    if (pixels == double(current) || pixels < min || pixels > max)
        return false;
    // The fraction is cut off, not rounded. The current value came in as a copy, so callers may
    // pass the same setting for both arguments.
    value = int32_t(std::trunc(pixels));
    return true;
}

// The stored pixels stay the same and only their display changes. The unit must be set first,
// because the conversions and the suffix read it from m_settings.
void CGridOptionsDlg::OnUnits(wxCommandEvent&)
{
    m_settings.SizeUnit = m_units->GetSelection();
    UpdateUnitDisplay();
}

// A refresh of everything is needed, as the type decides which controls are shown or enabled and
// which setting the spacing and width fields edit. UpdateControls also updates the preview.
void CGridOptionsDlg::OnGridType(wxCommandEvent&)
{
    m_settings.Type = m_gridType->GetSelection();
    UpdateControls();
}

void CGridOptionsDlg::OnClipCells(wxCommandEvent&)
{
    m_settings.CellClip = m_clipCells->GetValue();
    UpdatePreview();
}

// The pointer is assigned once the field's constructor has returned, so a text event sent from
// inside the constructor would still find it null. The other size and spacing handlers test theirs
// for the same reason.
void CGridOptionsDlg::OnGridWidthText(wxCommandEvent&)
{
    if (m_gridWidth &&
        TakeTypedSize(m_gridWidth, kMinGridSize, double(m_mapWidth) + kGridOverhang, m_settings.Width, m_settings.Width))
        UpdatePreview();
}

void CGridOptionsDlg::OnGridHeightText(wxCommandEvent&)
{
    if (m_gridHeight && TakeTypedSize(m_gridHeight, kMinGridSize, double(m_mapHeight) + kGridOverhang,
                                      m_settings.Height, m_settings.Height))
        UpdatePreview();
}

// With a hex grid a typed 50 px goes to UnitHeight, with a rectangle to HorSpace.
void CGridOptionsDlg::OnHorizontalSpacingText(wxCommandEvent&)
{
    int32_t& setting = HorizontalSpacing();
    if (m_horSpacing && TakeTypedSize(m_horSpacing, kMinSpacing, kMaxSpacing, setting, setting))
        UpdatePreview();
}

void CGridOptionsDlg::OnVerticalSpacingText(wxCommandEvent&)
{
    if (m_vertSpacing && TakeTypedSize(m_vertSpacing, kMinSpacing, kMaxSpacing, m_settings.VertSpace,
                                       m_settings.VertSpace))
        UpdatePreview();
}

// Dot sizes run from 5 to 30 and line widths from 1 to 10. OnKillFocus passes the same pairs for
// these settings; if the two differed, a number could be refused here and still left standing in
// the field.
void CGridOptionsDlg::OnLineWidthText(wxCommandEvent&)
{
    const bool changed = m_settings.Type == GRID_DOT ? TakeFieldNumber(m_lineWidth, 5, 30, m_settings.DotSize)
                                                     : TakeFieldNumber(m_lineWidth, 1, 10, m_settings.LineWidth);
    if (changed)
        UpdatePreview();
}

void CGridOptionsDlg::OnLineOpacityText(wxCommandEvent&)
{
    if (TakeFieldNumber(m_lineOpacity, 10, 100, m_settings.LineOpacity))
        UpdatePreview();
}

void CGridOptionsDlg::OnLabelOpacityText(wxCommandEvent&)
{
    if (TakeFieldNumber(m_labelOpacity, 10, 100, m_settings.LabelOpacity))
        UpdatePreview();
}

void CGridOptionsDlg::OnLabelXStartText(wxCommandEvent&)
{
    if (TakeFieldNumber(m_labelXStart, -100, 100, m_settings.LabelXStart))
        UpdatePreview();
}

void CGridOptionsDlg::OnLabelYStartText(wxCommandEvent&)
{
    if (TakeFieldNumber(m_labelYStart, -100, 100, m_settings.LabelYStart))
        UpdatePreview();
}

void CGridOptionsDlg::OnLabelSizeText(wxCommandEvent&)
{
    if (!m_labelSize)
        return;
    // Like the size fields, this skips numbers that may be half typed: the 1 of 12 is below 6 and
    // changes nothing. A size equal to the current one is skipped too, which saves a redraw of the
    // preview.
    const int size = ParseFieldNumber(m_labelSize->GetValue());
    if (double(size) == m_settings.LabelFont.GetSize() || size < 6 || size > 1000)
        return;
    m_settings.LabelFont.SetSize(size);
    UpdatePreview();
}

void CGridOptionsDlg::OnLabelSizeSelected(wxCommandEvent& event)
{
    // The index comes from the event, or from the box when the event carries none. The size is
    // read from the entry itself, so it does not matter whether the box already shows the new
    // text.
    const int entry = event.GetSelection() >= 0 ? event.GetSelection() : m_labelSize->GetSelection();
    if (entry < 0)
        return;
    m_settings.LabelFont.SetSize(ParseFieldNumber(m_labelSize->GetString(unsigned(entry))));
    UpdatePreview();
}

void CGridOptionsDlg::OnLabelFont(wxCommandEvent&)
{
    m_settings.LabelFont.SetFace(m_labelFont->GetSelectedFace());
    // A typed size leaves no entry selected: the size in the box stays.
    const int entry = m_labelSize->GetSelection();
    if (entry >= 0) {
        // The selected entry's size is applied along with the face; a result of zero or less
        // leaves the size alone.
        const int size = ParseFieldNumber(m_labelSize->GetString(unsigned(entry)));
        if (size > 0)
            m_settings.LabelFont.SetSize(size);
    }
    UpdatePreview();
}

void CGridOptionsDlg::OnAntiAlias(wxCommandEvent&)
{
    m_settings.AntiAlias = m_antiAlias->GetValue();
    UpdatePreview();
}

void CGridOptionsDlg::OnLineColour(wxColourPickerEvent&)
{
    m_settings.LineColor = OpaqueColour(m_lineColour->GetColour());
    UpdatePreview();
}

void CGridOptionsDlg::OnLabelColour(wxColourPickerEvent&)
{
    m_settings.LabelFont.SetColor(OpaqueColour(m_labelColour->GetColour()));
    UpdatePreview();
}

void CGridOptionsDlg::OnLineStyle(wxCommandEvent&)
{
    // With nothing selected the index is -1, which becomes 0, the first style.
    m_settings.LineStyle = std::max(0, m_lineStyle->GetSelection());
    UpdatePreview();
}

void CGridOptionsDlg::OnHorizontalHex(wxCommandEvent&)
{
    // A radio button sends its event when it becomes the selected one, so each of the two handlers
    // can store its own value without asking for the other's state.
    m_settings.HexOrientation = 1;
    if (m_settings.LabelShow) {
        m_labelAlign->SetSelection(std::clamp(m_settings.LabelAlign, 0, 2));
        m_labelAlign->Enable(true);
        m_labelAlignLabel->Enable(true);
    }
    UpdatePreview();
}

void CGridOptionsDlg::OnVerticalHex(wxCommandEvent&)
{
    m_settings.HexOrientation = 0;
    UpdatePreview();
}

void CGridOptionsDlg::OnShowVerticalLines(wxCommandEvent&)
{
    m_settings.IsoVert = m_showVerticals->GetValue();
    UpdatePreview();
}

void CGridOptionsDlg::OnShowLabels(wxCommandEvent&)
{
    // UpdateControls and not just the preview, because the label controls are enabled or disabled
    // with this box.
    m_settings.LabelShow = m_labelShow->GetValue();
    UpdateControls();
}

void CGridOptionsDlg::OnLabelAlignment(wxCommandEvent&)
{
    m_settings.LabelAlign = m_labelAlign->GetSelection();
    UpdatePreview();
}

void CGridOptionsDlg::OnLabelSeparator(wxCommandEvent&)
{
    m_settings.LabelSeparator = m_labelSeparator->GetSelection();
    UpdatePreview();
}

// Reads the two grid sizes from their fields again, since an unacceptable number was never stored
// by the text handlers. The other settings are returned as they stand in m_settings.
void CGridOptionsDlg::OnOK(wxCommandEvent&)
{
    const double width = UnitsToPixels(ParseFieldDecimal(m_gridWidth->GetValue()));
    const double height = UnitsToPixels(ParseFieldDecimal(m_gridHeight->GetValue()));
    // A grid may reach 600 pixels past the map: with a map 3000 wide, 3600 is accepted and 3601
    // refused. After the message the dialog stays open with the typed text, and Width and Height
    // are not touched.
    if (width > double(m_mapWidth) + kGridOverhang || height > double(m_mapHeight) + kGridOverhang) {
        wxMessageBox(_("Grid size can not be larger than map size."), kCaption, wxOK | wxICON_ERROR, nullptr);
        return;
    }
    // The smallest size holds here too, silently, as when a field loses the
    // focus: a field left empty gives no grid of no size.
    m_settings.Width = int32_t(std::trunc(std::max(width, double(kMinGridSize))));
    m_settings.Height = int32_t(std::trunc(std::max(height, double(kMinGridSize))));
    // Ends with wxID_OK and not with the button's own id, because EditGridSettingsWithDialog
    // compares the result with wxID_OK.
    EndModal(wxID_OK);
}

// ---- the checks when a field loses the focus ---------------------------------------------------------

void CGridOptionsDlg::OnKillFocus(wxFocusEvent& event)
{
    // Focus events must be skipped so that the control's own handling of the lost focus still
    // happens.
    event.Skip();
    if (!m_initialised)
        return;
    // The field is found by the id in the event; an id that belongs to no slider field ends the
    // check here.
    auto* field = dynamic_cast<wxComboSlider*>(FindWindow(event.GetId()));
    if (!field)
        return;
    const bool dot = m_settings.Type == GRID_DOT;
    // Pairs each field with its setting, limits and text format. The limits repeat those of the
    // text handlers, so a new field needs its entry in both places.
    switch (field->GetId()) {
    case ID_GRID_WIDTH: CheckGridSize(field, m_settings.Width, m_mapWidth); break;
    case ID_GRID_HEIGHT: CheckGridSize(field, m_settings.Height, m_mapHeight); break;
    case ID_GRID_LINE_WIDTH:
        if (dot)
            CheckWholeNumber(field, m_settings.DotSize, 5, 30, wxS("%d px"), true);
        else
            CheckWholeNumber(field, m_settings.LineWidth, 1, 10, wxS("%d px"), true);
        break;
    case ID_GRID_LINE_OPACITY: CheckWholeNumber(field, m_settings.LineOpacity, 10, 100, wxS("%d%%"), true); break;
    // The setting is looked up at this moment, so the check goes to the one that belongs to the
    // current type.
    case ID_GRID_HOR_SPACING: CheckSpacing(field, HorizontalSpacing()); break;
    case ID_GRID_VERT_SPACING: CheckSpacing(field, m_settings.VertSpace); break;
    case ID_GRID_LABEL_OPACITY: CheckWholeNumber(field, m_settings.LabelOpacity, 10, 100, wxS("%d%%"), true); break;
    case ID_GRID_LABEL_X_START: CheckWholeNumber(field, m_settings.LabelXStart, -100, 100, wxS("%d"), false); break;
    case ID_GRID_LABEL_Y_START: CheckWholeNumber(field, m_settings.LabelYStart, -100, 100, wxS("%d"), false); break;
    default: break;
    }
}

// Has three outcomes. A number equal to the setting is at most written out again, a different one
// within the limits is left alone, and one outside them is replaced in both setting and field by
// what ClampTypedNumber returns.
void CGridOptionsDlg::CheckWholeNumber(wxComboSlider* field, int32_t& setting, int min, int max,
                                       const wxString& format, bool rewriteEqual)
{
    const wxString text = field->GetValue();
    const int typed = ParseFieldNumber(text);
    if (typed == setting) {
        // Rewriting restores the unit, so a bare 80 typed as an opacity becomes "80%". The start
        // indices have no unit, and their text is left as typed.
        if (rewriteEqual)
            field->SetValue(wxString::Format(format, setting));
        return;
    }
    if (typed >= min && typed <= max)
        return;
    setting = ClampTypedNumber(text, CNumberRange{min, max, format, kCaption}, this);
    field->SetValue(wxString::Format(format, setting));
    UpdatePreview();
}

// Tidies the text of a grid size and brings it within its limits. Too small a size is raised to 20
// pixels without a message, while one more than 600 pixels past the map is announced and cut to
// that limit.
void CGridOptionsDlg::CheckGridSize(wxComboSlider* field, int32_t& setting, int mapExtent)
{
    const double typed = ParseFieldDecimal(field->GetValue());
    double pixels = UnitsToPixels(typed);
    const bool inPixels = GetUnitSuffix() == wxS("px");
    // The usual case in pixels, since the text handler has already stored the number; only the
    // text is written anew, so that 800 becomes "800 px".
    if (pixels == double(setting)) {
        field->SetValue(inPixels ? wxString::Format(wxS("%d %s"), int(std::trunc(typed)), wxS("px"))
                                 : wxString::Format(wxS("%0.2f %s"), typed, GetUnitSuffix()));
        return;
    }
    const double most = double(mapExtent) + kGridOverhang;
    if (pixels < kMinGridSize) {
        pixels = kMinGridSize;
    } else if (pixels > most) {
        wxMessageBox(_("Grid size can not be larger than map size."), kCaption, wxOK | wxICON_ERROR, this);
        pixels = most;
    }
    setting = int32_t(std::trunc(pixels));
    // In the other units the text is made from the pixels before truncation, so it keeps what was
    // typed. At 300 pixels per inch 3 mm is 35.43 pixels: 35 is stored and the field reads "3.00
    // mm", where 35 itself would read "2.96 mm".
    field->SetValue(inPixels ? wxString::Format(wxS("%d %s"), setting, wxS("px"))
                             : wxString::Format(wxS("%0.2f %s"), PixelsToUnits(pixels), GetUnitSuffix()));
    UpdatePreview();
}

// Unlike a grid size, a spacing outside its limits is announced at either end. The setting is
// written only in that case; for a number within the limits the text handler has stored it, and
// just the field's text is renewed.
void CGridOptionsDlg::CheckSpacing(wxComboSlider* field, int32_t& setting)
{
    const double typed = ParseFieldDecimal(field->GetValue());
    double pixels = UnitsToPixels(typed);
    const bool inPixels = GetUnitSuffix() == wxS("px");
    if (pixels == double(setting)) {
        field->SetValue(inPixels ? wxString::Format(wxS("%d %s"), int(std::trunc(typed)), wxS("px"))
                                 : wxString::Format(wxS("%0.2f %s"), typed, GetUnitSuffix()));
        return;
    }
    if (pixels < kMinSpacing || pixels > kMaxSpacing) {
        // The limits are shown in the current unit: in centimetres at 300 pixels per inch the
        // message names 0.08 cm and 10.16 cm.
        const wxString low = wxString::Format(wxS("%0.2f %s"), PixelsToUnits(kMinSpacing), GetUnitSuffix());
        const wxString high = wxString::Format(wxS("%0.2f %s"), PixelsToUnits(kMaxSpacing), GetUnitSuffix());
        wxMessageBox(_("A value between ") + low + _(" and ") + high +
                         _(" is required. Replaced with closest value."),
                     kCaption, wxOK | wxICON_ERROR, this);
        pixels = pixels < kMinSpacing ? kMinSpacing : kMaxSpacing;
        // Both limits are whole pixels, so the conversion loses nothing here.
        setting = int32_t(pixels);
    }
    field->SetValue(inPixels ? wxString::Format(wxS("%d %s"), int(std::trunc(pixels)), wxS("px"))
                             : wxString::Format(wxS("%0.2f %s"), PixelsToUnits(pixels), GetUnitSuffix()));
    UpdatePreview();
}
