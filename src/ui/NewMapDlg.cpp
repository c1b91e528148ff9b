/*
 * Edits a map's size, resolution, world scale and theme, for a new map, an imported one or the
 * setup of an existing one. m_settings is the shared state: the sides are held there in whole
 * pixels, and the fields show them in the chosen unit. The constructor builds the controls and
 * OnInitDialog fills them; text handlers then write edits back, leaving a size or resolution field
 * clamps it, and OnOK makes the last checks. The free functions after the anchor grid build the
 * layout, the theme list and the preview pages for whatever dialog is passed to them.
 */
#include "ui/NewMapDlg.h"

#include "library/ThemeFolders.h"
#include "render/DataFolders.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/FieldWidth.h"
#include "ui/ImageThumbnails.h"
#include "ui/MapPreviewStatic.h"
#include "ui/NumericField.h"
#include "ui/ResourceBitmap.h"
#include "ui/ThemeColors.h"
#include "view/MessageBoxes.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <vector>

// The label is also the key of its list entry: LoadNewMapTheme compares the selected text with
// this function's result, so the list has to be filled from it too.
wxString DefaultThemeLabel()
{
    return _("Default Theme");
}

wxString CurrentThemeLabel()
{
    return _("Current Theme");
}

namespace {

// Below and above these a width, a height or a resolution is out of range.
constexpr double kSideLow = kMinMapSizePx - 0.00001;
// The margin of 0.00001 absorbs the rounding of unit conversions, so that a side lying on the
// limit is not refused for an error in its last digits.
constexpr double kSideHigh = kMaxMapSizePx + 0.00001;
constexpr double kResolutionLow = kMinResolution - 0.00001;
constexpr double kResolutionHigh = kMaxResolution + 0.00001;

// The labels of the length units (px, in, cm, mm) and densities (px/in,
// px/cm, px/mm); the inch's in the interface's language.
wxString LengthLabel(int unit)
{
    // Clamping turns the -1 of a choice without a selection into pixels, and a number above 3 into
    // millimetres.
    switch (std::clamp(unit, 0, 3)) {
    case 1: return wxGETTEXT_IN_CONTEXT("unit", "in");
    case 2: return wxS("cm");
    case 3: return wxS("mm");
    default: return wxS("px");
    }
}

wxString DensityLabel(int unit)
{
    switch (std::clamp(unit, 0, 2)) {
    case 1: return wxS("px/cm");
    case 2: return wxS("px/mm");
    default: return _("px/in");
    }
}

wxString TwoDecimals(double value)
{
    return wxString::Format(wxS("%0.2f"), value);
}

// A limit written with two decimals, rounded toward the inside of the range
// (up for a lower limit, down for an upper one), so that it reads back
// inside it.
wxString InwardLimit(double value, bool lower)
{
    // 4.2333 becomes 423.33 hundredths, which gives 4.24 as a lower limit and 4.23 as an upper
    // one. The 1e-7 keeps rounding noise from moving a limit that is already exact: 50000.00000001
    // would otherwise be raised to 50001, and 500.00 would read 500.01.
    const double hundredths = value * 100.0;
    const double rounded = lower ? std::ceil(hundredths - 1e-7) : std::floor(hundredths + 1e-7);
    return TwoDecimals(rounded / 100.0);
}

// A pixel count from a double, truncated toward zero and kept far inside
// the int range.
int TruncatePixels(double px)
{
    // The clamp comes before the conversion because turning a double outside the int range into an
    // int is undefined. 499.9 gives 499, and -3.7 gives -3.
    return int(std::trunc(std::clamp(px, -1e9, 1e9)));
}

void FillUnitChoice(wxChoice* choice)
{
    choice->Append(_("pixels"));
    choice->Append(_("inches"));
    choice->Append(_("cm"));
    choice->Append(_("mm"));
}

void Colour(wxWindow* window, const wxColour& background, const wxColour& text)
{
    window->SetBackgroundColour(background);
    window->SetForegroundColour(text);
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CNewMapDlg, wxDialog)
    EVT_INIT_DIALOG(CNewMapDlg::OnInitDialog)
    EVT_CHOICE(CNewMapDlg::ID_PRESET, CNewMapDlg::OnPresetSelected)
    EVT_TEXT(CNewMapDlg::ID_WIDTH, CNewMapDlg::OnWidthText)
    EVT_CHOICE(CNewMapDlg::ID_WIDTH_UNIT, CNewMapDlg::OnWidthUnitSelected)
    EVT_TEXT(CNewMapDlg::ID_HEIGHT, CNewMapDlg::OnHeightText)
    EVT_CHOICE(CNewMapDlg::ID_HEIGHT_UNIT, CNewMapDlg::OnHeightUnitSelected)
    EVT_CHOICE(CNewMapDlg::ID_ORIENTATION, CNewMapDlg::OnOrientationSelected)
    EVT_TEXT(CNewMapDlg::ID_RESOLUTION, CNewMapDlg::OnResolutionText)
    EVT_CHOICE(CNewMapDlg::ID_RESOLUTION_UNIT, CNewMapDlg::OnResolutionUnitSelected)
    EVT_CHECKBOX(CNewMapDlg::ID_LOCK, CNewMapDlg::OnLockProportions)
    EVT_TOGGLEBUTTON(CNewMapDlg::ID_ANCHOR_FIRST + 0, CNewMapDlg::OnAnchorButton)
    EVT_TOGGLEBUTTON(CNewMapDlg::ID_ANCHOR_FIRST + 1, CNewMapDlg::OnAnchorButton)
    EVT_TOGGLEBUTTON(CNewMapDlg::ID_ANCHOR_FIRST + 2, CNewMapDlg::OnAnchorButton)
    EVT_TOGGLEBUTTON(CNewMapDlg::ID_ANCHOR_FIRST + 3, CNewMapDlg::OnAnchorButton)
    EVT_TOGGLEBUTTON(CNewMapDlg::ID_ANCHOR_FIRST + 4, CNewMapDlg::OnAnchorButton)
    EVT_TOGGLEBUTTON(CNewMapDlg::ID_ANCHOR_FIRST + 5, CNewMapDlg::OnAnchorButton)
    EVT_TOGGLEBUTTON(CNewMapDlg::ID_ANCHOR_FIRST + 6, CNewMapDlg::OnAnchorButton)
    EVT_TOGGLEBUTTON(CNewMapDlg::ID_ANCHOR_FIRST + 7, CNewMapDlg::OnAnchorButton)
    EVT_TOGGLEBUTTON(CNewMapDlg::ID_ANCHOR_FIRST + 8, CNewMapDlg::OnAnchorButton)
    EVT_TEXT(CNewMapDlg::ID_WORLD_VALUE, CNewMapDlg::OnWorldUnitValueText)
    EVT_TEXT(CNewMapDlg::ID_WORLD_NAME, CNewMapDlg::OnWorldUnitNameText)
    EVT_TEXT(CNewMapDlg::ID_MAP_UNIT, CNewMapDlg::OnMapUnitText)
    EVT_CHOICE(CNewMapDlg::ID_MAP_UNIT_UNIT, CNewMapDlg::OnMapUnitUnitSelected)
    EVT_CHOICE(CNewMapDlg::ID_THEME, CNewMapDlg::OnThemeSelected)
    EVT_NOTEBOOK_PAGE_CHANGED(CNewMapDlg::ID_NOTEBOOK, CNewMapDlg::OnNotebookPageChanged)
    EVT_BUTTON(CNewMapDlg::ID_OK, CNewMapDlg::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

CNewMapDlg::CNewMapDlg(int uiTheme, int iconTheme, wxWindow* parent, wxWindowID id, const wxString& title,
                       const wxPoint& pos, const wxSize& size, long style)
    : m_uiTheme(uiTheme), m_iconTheme(iconTheme)
{
    // A map whose size nobody has chosen yet.
    m_settings.Size = wxSize(0, 0);
    m_anchorImages.fill(wxS("arrow-placeholder"));
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title.empty() ? _("New Map") : title, pos, size, style);
    // The order matters: the fields must exist before they are fitted, the size hints are taken
    // from the fitted fields, and centring needs the final size.
    CreateControls();
    FitFieldsIn(*this);
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

CNewMapDlg::~CNewMapDlg() = default;

int CNewMapDlg::ShowModal()
{
    // A wxModalDialogHook can answer in place of the dialog, and then no init event is sent.
    // InitDialog is run afterwards in that case, so that the settings are filled in as usual, and
    // the name is taken here because OnOK did not run.
    const int result = wxDialog::ShowModal();
    if (!m_initialised) {
        InitDialog();
        if (result == wxID_OK)
            TakeMapName();
    }
    return result;
}

void CNewMapDlg::TakeMapName()
{
    if (m_mode == NEW_MAP_DLG_NEW_MAP || m_mode == NEW_MAP_DLG_TEMPLATE_NEW_MAP) {
        // An empty field falls back to the numbered name: with m_untitledNumber at 3, the English
        // text is "Untitled-3". The other modes keep the name already in m_mapName.
        m_mapName = m_name->GetValue();
        if (m_mapName.empty())
            m_mapName = wxString::Format(_("Untitled-%d"), m_untitledNumber);
    }
}

void CNewMapDlg::SetLibraries(CPictureLibrary* textures, CPictureLibrary* features)
{
    m_textures = textures;
    m_features = features;
}

CMapPreviewStatic* CNewMapDlg::GetPreview(int page) const
{
    return page >= 0 && page < 3 ? m_previews[size_t(page)] : nullptr;
}

void CNewMapDlg::CreateControls()
{
    const wxSize narrow = FromDIP(wxSize(55, -1));
    CNewMapDialogLayout layout = BeginNewMapDialog(*this, ID_NAME);
    wxBoxSizer* left = layout.left;
    m_name = layout.name;

    auto* sizeBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Map Size"));
    auto* fields = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    const auto label = [&](const wxString& text) {
        grid->Add(new wxStaticText(sizeBox->GetStaticBox(), wxID_STATIC, text), 0, wxALIGN_CENTER_VERTICAL);
    };
    // The controls of a group are children of its static box, not of the dialog.
    // ColourNewMapDialog relies on this depth when it walks the windows.
    wxWindow* box = sizeBox->GetStaticBox();
    label(_("Preset Sizes:"));
    m_preset = new wxChoice(box, ID_PRESET);
    // Listed now, so that the list is fitted to its longest entry with
    // the other fields below.
    for (int id = 0; id < kMapSizePresetCount; ++id)
        m_preset->Append(GetMapSizePresetName(id));
    grid->Add(m_preset, 0, wxEXPAND);
    // Each field as wide as the longest value it can show.
    const auto fieldWithUnit = [&](wxTextCtrl*& field, int fieldId, wxChoice*& unit, int unitId,
                                   const wxString& longest) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        field = new wxTextCtrl(box, fieldId, wxString(), wxDefaultPosition, narrow);
        FitFieldToText(*field, WidestDigits(*field, longest));
        unit = new wxChoice(box, unitId);
        row->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
        row->Add(unit, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(row);
    };
    // The longest side: the largest map in millimetres at the lowest
    // resolution.
    const wxString longestSide = TwoDecimals(kMaxMapSizePx / kMinResolution * 25.4);
    label(_("Width:"));
    fieldWithUnit(m_width, ID_WIDTH, m_widthUnit, ID_WIDTH_UNIT, longestSide);
    label(_("Height:"));
    fieldWithUnit(m_height, ID_HEIGHT, m_heightUnit, ID_HEIGHT_UNIT, longestSide);
    label(_("Orientation:"));
    m_orientation = new wxChoice(box, ID_ORIENTATION);
    grid->Add(m_orientation, 0, wxEXPAND);
    label(_("Resolution:"));
    fieldWithUnit(m_resolution, ID_RESOLUTION, m_resolutionUnit, ID_RESOLUTION_UNIT, TwoDecimals(kMaxResolution));
    fields->Add(grid, 0, wxALL, 5);
    m_lock = new wxCheckBox(box, ID_LOCK, _("Lock Proportions"));
    m_lock->SetValue(false);
    fields->Add(m_lock, 0, wxALL, 5);
    sizeBox->Add(fields);

    const wxString set = m_iconTheme == 0 ? wxS("Blue") : wxS("Orange");
    const wxBitmap placeholder = ScaleBitmap(
        LoadResourceBitmap(wxS("/Dialog Buttons/") + set + wxS("/arrow-placeholder-2x.png")), GetContentScaleFactor());
    auto* anchors = new wxGridSizer(3, 3, 0, 0);
    // The cells are numbered row by row, as the grid sizer places them: cell 5 is row 1, column 2.
    // OnAnchorButton gets the cell back by subtracting ID_ANCHOR_FIRST, and UpdateAnchorArrows
    // splits it by 3.
    for (int cell = 0; cell < 9; ++cell) {
        auto* button = new wxBitmapToggleButton(box, ID_ANCHOR_FIRST + cell, placeholder, wxDefaultPosition,
                                                wxDefaultSize, wxBU_EXACTFIT);
        button->SetValue(false);
        m_anchors[size_t(cell)] = button;
        anchors->Add(button);
    }
    sizeBox->Add(anchors, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    left->Add(sizeBox, 0, wxEXPAND | wxALL, 5);

    auto* worldBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("World Units"));
    wxWindow* world = worldBox->GetStaticBox();
    m_worldValue = new wxTextCtrl(world, ID_WORLD_VALUE, wxString(), wxDefaultPosition, FromDIP(wxSize(45, -1)));
    m_worldName = new wxTextCtrl(world, ID_WORLD_NAME, wxString(), wxDefaultPosition, FromDIP(wxSize(45, -1)));
    m_mapUnit = new wxTextCtrl(world, ID_MAP_UNIT, wxString(), wxDefaultPosition, FromDIP(wxSize(65, -1)));
    m_mapUnitUnit = new wxChoice(world, ID_MAP_UNIT_UNIT);
    // A map unit as long as the longest side; as many world units as the
    // largest map has pixels.
    AddFieldTexts(*m_mapUnit, {longestSide});
    AddFieldTexts(*m_worldValue, {TwoDecimals(kMaxMapSizePx)});
    worldBox->Add(m_worldValue, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    worldBox->Add(m_worldName, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    worldBox->Add(new wxStaticText(world, wxID_STATIC, wxS(" = ")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    worldBox->Add(m_mapUnit, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    worldBox->Add(m_mapUnitUnit, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    left->Add(worldBox, 0, wxEXPAND | wxALL, 5);

    m_themeChoice = AddThemeChoice(layout, wxID_STATIC, ID_THEME);
    m_notebook = new wxNotebook(layout.themeBox->GetStaticBox(), ID_NOTEBOOK, wxDefaultPosition,
                                FromDIP(wxSize(418, 310)), wxBORDER_NONE);
    m_previews = AddThemePreviewPages(*m_notebook, ID_OVERLAND_PAGE, false);
    FinishNewMapDialog(*this, layout, *m_notebook, ID_OK);

    // Focus events do not reach the dialog's event table from a child, so each field is bound by
    // itself. The world unit fields are left out: they have no range check on leaving.
    for (wxTextCtrl* field : {m_width, m_height, m_resolution})
        field->Bind(wxEVT_KILL_FOCUS, &CNewMapDlg::OnSizeFieldKillFocus, this);
}

void CNewMapDlg::OnInitDialog(wxInitDialogEvent& event)
{
    // The unit lists stay empty until this point. SideTyped tests their count, so a text event
    // raised earlier leaves the stored units alone.
    for (wxChoice* choice : {m_widthUnit, m_heightUnit, m_mapUnitUnit})
        FillUnitChoice(choice);
    m_resolutionUnit->Append(_("px/in"));
    m_resolutionUnit->Append(_("px/cm"));
    m_resolutionUnit->Append(_("px/mm"));

    m_preset->SetSelection(std::clamp(m_settings.SizePreset, 0, kMapSizePresetCount - 1));
    // The units are selected before any field is filled. SetValue further down raises text events,
    // and SideTyped then copies both selections into m_settings; a list that is filled but has no
    // selection would store -1.
    m_widthUnit->SetSelection(std::clamp(m_settings.WidthUnit, 0, 3));
    m_heightUnit->SetSelection(std::clamp(m_settings.HeightUnit, 0, 3));
    m_mapUnitUnit->SetSelection(std::clamp(m_settings.DistanceUnit, 0, 3));

    switch (m_mode) {
    case NEW_MAP_DLG_MAP_SETUP:
        SetTitle(_("Map Setup"));
        m_name->ChangeValue(m_mapName);
        m_name->Disable();
        m_anchor = ANCHOR_CENTRE;
        m_anchors[ANCHOR_CENTRE]->SetValue(true);
        break;
    case NEW_MAP_DLG_IMPORT_NEW_MAP:
        SetTitle(_("New Map"));
        m_name->ChangeValue(m_mapName);
        break;
    default:
        SetTitle(_("New Map"));
        m_name->ChangeValue(wxString::Format(_("Untitled-%d"), m_untitledNumber));
        // Only a size of 0 x 0, as the constructor sets it, is replaced; a size handed in
        // beforehand survives.
        if (m_settings.Size.GetWidth() == 0 && m_settings.Size.GetHeight() == 0)
            m_settings.Size = kDefaultNewMapSize;
        break;
    }
    if (m_mode != NEW_MAP_DLG_MAP_SETUP)
        for (wxBitmapToggleButton* button : m_anchors)
            button->Hide();

    // A copy is used because filling the width field runs SideTyped, which writes to
    // m_settings.Size before the height is shown.
    const wxSize size = m_settings.Size;
    m_width->SetValue(TwoDecimals(FromPixels(size.GetWidth(), m_settings.WidthUnit, m_settings.Resolution)));
    m_height->SetValue(TwoDecimals(FromPixels(size.GetHeight(), m_settings.HeightUnit, m_settings.Resolution)));

    m_orientation->Append(_("Portrait"));
    m_orientation->Append(_("Landscape"));
    // Only a map wider than high is landscape, so a square one is shown as portrait.
    m_orientation->SetSelection(m_settings.Size.GetHeight() < m_settings.Size.GetWidth() ? ORIENTATION_LANDSCAPE
                                                                                         : ORIENTATION_PORTRAIT);

    m_resolutionUnit->SetSelection(std::clamp(m_settings.ResolutionUnit, 0, 2));
    m_resolution->SetValue(TwoDecimals(FromPixelsPerInch(m_settings.Resolution, m_settings.ResolutionUnit)));

    m_worldValue->SetValue(TwoDecimals(m_settings.WorldUnitValue));
    m_worldName->SetValue(m_settings.WorldUnit);
    m_mapUnit->SetValue(TwoDecimals(FromPixels(m_settings.MapUnit, m_settings.DistanceUnit, m_settings.Resolution)));
    // Taken after the resolution field has been filled and read back: 300 px/in shown per
    // centimetre is 118.11, which reads back as 299.9994. Starting from that value, leaving the
    // untouched field makes ClampResolution rescale nothing.
    m_lastResolution = m_settings.Resolution;

    FillThemeChoice();
    int found = m_themeChoice->FindString(m_theme.GetName(), true);
    // A theme without a name, or one that is not listed, falls back to entry 0. That is the
    // default theme for a plain new map and the current theme in the other modes, as
    // FillNewMapThemeChoice orders them.
    if (found == wxNOT_FOUND || m_theme.GetName().empty())
        found = 0;
    m_themeChoice->SetSelection(found);
    m_themeIndexAtStart = found;
    m_themeIndexAtOk = found;

    if (m_mode == NEW_MAP_DLG_NEW_MAP)
        m_name->SetFocus();
    // The theme is loaded before the previews start, since each of them is given a copy of
    // m_theme.
    LoadSelectedTheme();
    StartThemePreviews(m_previews, m_textures, m_features, m_theme);
    // Taken after the fields are filled, because filling them stores the size as their two-decimal
    // texts read back. 1000 px at 300 px/in shows as 3.33 in, which is 999 px; measured against
    // 1000, an untouched map would count as shrinking.
    m_initialSize = m_settings.Size;
    if (m_mode == NEW_MAP_DLG_MAP_SETUP)
        UpdateAnchorArrows();
    Fit();
    Layout();
    if (m_uiTheme != 0)
        ApplyUiTheme();
    // Set last: until then OnSizeFieldKillFocus checks nothing, so no range message can appear
    // while the fields are being filled. ShowModal also reads it to see whether this handler has
    // run.
    m_initialised = true;
    event.Skip();
}

// --- size -------------------------------------------------------------------------------

void CNewMapDlg::OnWidthText(wxCommandEvent&)
{
    SideTyped(true);
}

void CNewMapDlg::OnHeightText(wxCommandEvent&)
{
    SideTyped(false);
}

// Runs for every change of a side's text, whether typed or put there by SetValue, and brings the
// other side, orientation, preset and arrows into line with it.
void CNewMapDlg::SideTyped(bool width)
{
    if (m_heightUnit->GetCount() > 0)
        m_settings.HeightUnit = m_heightUnit->GetSelection();
    if (m_widthUnit->GetCount() > 0)
        m_settings.WidthUnit = m_widthUnit->GetSelection();
    wxTextCtrl* field = width ? m_width : m_height;
    // The value is stored even when it is out of range, because a user typing 5000 passes through
    // 5 and 50. The range is checked on leaving the field and again at OK.
    const double px = ToPixels(ParseFieldDecimal(field->GetValue()), width ? m_settings.WidthUnit : m_settings.HeightUnit,
                               m_settings.Resolution);
    wxSize& size = m_settings.Size;
    const int current = width ? size.GetWidth() : size.GetHeight();
    // A text that reads back as the stored pixel count moves nothing, so showing the same side
    // again leaves the other one as it is.
    if (m_lockProportions && px != double(current)) {
        // The other side follows; m_lockRatio is never 0.
        const int other = TruncatePixels(width ? px * m_lockRatio : px / m_lockRatio);
        wxTextCtrl* otherField = width ? m_height : m_width;
        const int otherUnit = width ? m_settings.HeightUnit : m_settings.WidthUnit;
        (width ? size.y : size.x) = other;
        const wxString text = TwoDecimals(FromPixels(other, otherUnit, m_settings.Resolution));
        // ChangeValue raises no text event. SetValue would run this method for the other side,
        // which could then change the side being typed from a rounded text.
        if (text != otherField->GetValue())
            otherField->ChangeValue(text);
    }
    (width ? size.x : size.y) = TruncatePixels(px);
    m_settings.Orientation = OrientationOf(size);
    // Selecting from code raises no choice event, so OnOrientationSelected does not swap the sides
    // here.
    m_orientation->SetSelection(m_settings.Orientation);
    MatchPresetSize();
    if (m_mode == NEW_MAP_DLG_MAP_SETUP)
        UpdateAnchorArrows();
    // The side just stored was computed at the present resolution, so ClampResolution must not
    // scale it for an earlier change.
    m_lastResolution = m_settings.Resolution;
}

void CNewMapDlg::OnWidthUnitSelected(wxCommandEvent&)
{
    // The unit is stored first because SetValue runs SideTyped. The length itself is kept and only
    // written anew: 600 px at 300 px/in turns from 600.00 into 2.00 when inches are chosen.
    m_settings.WidthUnit = m_widthUnit->GetSelection();
    m_width->SetValue(TwoDecimals(FromPixels(m_settings.Size.GetWidth(), m_settings.WidthUnit, m_settings.Resolution)));
}

void CNewMapDlg::OnHeightUnitSelected(wxCommandEvent&)
{
    m_settings.HeightUnit = m_heightUnit->GetSelection();
    m_height->SetValue(
        TwoDecimals(FromPixels(m_settings.Size.GetHeight(), m_settings.HeightUnit, m_settings.Resolution)));
}

void CNewMapDlg::OnOrientationSelected(wxCommandEvent&)
{
    const int selected = m_orientation->GetSelection();
    if (selected == m_settings.Orientation)
        return;
    m_settings.Orientation = selected;
    // The ratio must be turned over before the fields change. With 1000 x 500 px locked, 0.5
    // becomes 2, so setting the width to 500 makes the height 1000; with the old ratio it would
    // become 250.
    m_lockRatio = 1.0 / m_lockRatio;
    // Both texts are read before either is written, since with locked proportions the first
    // SetValue rewrites the other field as well.
    const wxString oldWidth = m_width->GetValue();
    const wxString oldHeight = m_height->GetValue();
    m_width->SetValue(oldHeight);
    m_height->SetValue(oldWidth);
}

void CNewMapDlg::OnLockProportions(wxCommandEvent&)
{
    // The ratio is fixed at the moment the box is ticked: 3000 wide by 2000 high gives 0.667. In
    // every other case it is 1.0, so the divisions by m_lockRatio elsewhere have a divisor that is
    // not 0.
    m_lockProportions = m_lock->GetValue();
    const wxSize size = m_settings.Size;
    // A side of 0 has no ratio to keep.
    if (m_lockProportions && size.GetWidth() > 0 && size.GetHeight() > 0)
        m_lockRatio = double(size.GetHeight()) / double(size.GetWidth());
    else
        m_lockRatio = 1.0;
}

void CNewMapDlg::OnPresetSelected(wxCommandEvent&)
{
    const int id = m_preset->GetSelection();
    if (id < 0 || id >= kMapSizePresetCount)
        return;
    m_settings.SizePreset = id;
    // Entry 0 stands for no particular size, so choosing it leaves the fields alone.
    if (id == 0)
        return;
    // The lock is released first; otherwise setting the height at the end would change the width
    // that was just set.
    m_lockProportions = false;
    m_lockRatio = 1.0;
    m_lock->SetValue(false);
    const MapSizePreset& row = kMapSizePresets[id];
    m_settings.WidthUnit = m_settings.HeightUnit = row.Unit;
    // SideTyped reads the units from these lists, so both must show the preset's unit before the
    // first field is set.
    m_widthUnit->SetSelection(row.Unit);
    m_heightUnit->SetSelection(row.Unit);
    // This event still sees the old height, so MatchPresetSize may select another entry for a
    // moment; the height's event then matches the complete pair. The values come from the chosen
    // row and not from SizePreset, which can change in between.
    m_width->SetValue(TwoDecimals(row.Width));
    m_height->SetValue(TwoDecimals(row.Height));
}

void CNewMapDlg::MatchPresetSize()
{
    // The leading :: calls the free function of the same name. Selecting the entry afterwards
    // raises no event, so OnPresetSelected does not write the size back.
    const int id = ::MatchPresetSize(m_settings.Size, m_settings.Resolution);
    if (id != m_settings.SizePreset) {
        m_settings.SizePreset = id;
        m_preset->SetSelection(id);
    }
}

// --- resolution and world units -----------------------------------------------------------

void CNewMapDlg::OnResolutionText(wxCommandEvent&)
{
    const double ppi = ToPixelsPerInch(ParseFieldDecimal(m_resolution->GetValue()), m_settings.ResolutionUnit);
    // A text out of range leaves the last good resolution standing. The sides are not scaled here
    // but in ClampResolution, once the field is left; scaling at every key would truncate them
    // again and again.
    if (ppi >= kMinResolution && ppi <= kMaxResolution)
        m_settings.Resolution = ppi;
}

void CNewMapDlg::OnResolutionUnitSelected(wxCommandEvent&)
{
    m_settings.ResolutionUnit = m_resolutionUnit->GetSelection();
    // The density stays the same and only its text changes: 300 px/in is written as 118.11 px/cm.
    // The unit is stored beforehand because SetValue runs OnResolutionText.
    m_resolution->SetValue(TwoDecimals(FromPixelsPerInch(m_settings.Resolution, m_settings.ResolutionUnit)));
}

void CNewMapDlg::OnWorldUnitValueText(wxCommandEvent&)
{
    const double value = ParseFieldDecimal(m_worldValue->GetValue());
    // Zero and negative values are passed over, so the setting keeps its last positive value while
    // the field is being edited.
    if (value > 0)
        m_settings.WorldUnitValue = value;
}

void CNewMapDlg::OnWorldUnitNameText(wxCommandEvent&)
{
    m_settings.WorldUnit = m_worldName->GetValue();
}

void CNewMapDlg::OnMapUnitText(wxCommandEvent&)
{
    const double px = ToPixels(ParseFieldDecimal(m_mapUnit->GetValue()), m_settings.DistanceUnit, m_settings.Resolution);
    if (px > 0)
        m_settings.MapUnit = px;
}

void CNewMapDlg::OnMapUnitUnitSelected(wxCommandEvent& event)
{
    m_settings.DistanceUnit = m_mapUnitUnit->GetSelection();
    // Unlike the units of the sides, this one keeps the number and changes the length: 1.00 in at
    // 300 px/in is 300 px, and after choosing cm the same 1.00 is about 118.11 px.
    OnMapUnitText(event);
}

// --- range checks on leaving a field ------------------------------------------------------

void CNewMapDlg::OnSizeFieldKillFocus(wxFocusEvent& event)
{
    // Skipped at the start, so that the toolkit still handles the focus change whichever way the
    // method returns.
    event.Skip();
    if (!m_initialised)
        return;
    if (event.GetEventObject() == m_width)
        ClampSide(true);
    else if (event.GetEventObject() == m_height)
        ClampSide(false);
    else if (event.GetEventObject() == m_resolution)
        ClampResolution();
}

wxString CNewMapDlg::SideMinText(int unit) const
{
    return InwardLimit(FromPixels(kMinMapSizePx, unit, m_settings.Resolution), true);
}

wxString CNewMapDlg::SideMaxText(int unit) const
{
    return InwardLimit(FromPixels(kMaxMapSizePx, unit, m_settings.Resolution), false);
}

// Puts a side that is out of range on the nearer limit, after telling the user the range in the
// field's own unit. A side within the range returns early, since SideTyped has stored it already.
void CNewMapDlg::ClampSide(bool width)
{
    wxTextCtrl* field = width ? m_width : m_height;
    const int unit = width ? m_settings.WidthUnit : m_settings.HeightUnit;
    const double px = ToPixels(ParseFieldDecimal(field->GetValue()), unit, m_settings.Resolution);
    if (px >= kSideLow && px <= kSideHigh)
        return;
    const wxString label = LengthLabel(unit);
    const wxString min = SideMinText(unit);
    const wxString max = SideMaxText(unit);
    wxMessageBox(RangeMessage(min + wxS(" ") + label, max + wxS(" ") + label), kMessageCaption,
                 wxOK | wxICON_ERROR);
    // The side is exactly the limit; the field shows it rounded inward, set
    // without reading it back (4.23 cm would read back as 499 pixels).
    const bool low = px < kSideLow;
    field->ChangeValue(low ? min : max);
    wxSize& size = m_settings.Size;
    const int side = low ? kMinMapSizePx : kMaxMapSizePx;
    if (m_lockProportions && side != (width ? size.GetWidth() : size.GetHeight())) {
        // The side that follows is not checked here and can itself end up outside the range; OnOK
        // tests both sides.
        const int other = TruncatePixels(width ? side * m_lockRatio : side / m_lockRatio);
        (width ? size.y : size.x) = other;
        const int otherUnit = width ? m_settings.HeightUnit : m_settings.WidthUnit;
        (width ? m_height : m_width)->ChangeValue(TwoDecimals(FromPixels(other, otherUnit, m_settings.Resolution)));
    }
    (width ? size.x : size.y) = side;
    m_settings.Orientation = OrientationOf(size);
    m_orientation->SetSelection(m_settings.Orientation);
    MatchPresetSize();
    if (m_mode == NEW_MAP_DLG_MAP_SETUP)
        UpdateAnchorArrows();
}

void CNewMapDlg::ClampResolution()
{
    const int unit = m_settings.ResolutionUnit;
    const double ppi = ToPixelsPerInch(ParseFieldDecimal(m_resolution->GetValue()), unit);
    // The first part brings the resolution into its range; the second applies a change of
    // resolution to the sides and also runs when the typed value was fine.
    if (ppi < kResolutionLow || ppi > kResolutionHigh) {
        const wxString label = DensityLabel(unit);
        const wxString min = InwardLimit(FromPixelsPerInch(kMinResolution, unit), true);
        const wxString max = InwardLimit(FromPixelsPerInch(kMaxResolution, unit), false);
        wxMessageBox(RangeMessage(min + wxS(" ") + label, max + wxS(" ") + label), kMessageCaption,
                     wxOK | wxICON_ERROR);
        const bool low = ppi < kResolutionLow;
        m_settings.Resolution = low ? kMinResolution : kMaxResolution;
        m_resolution->ChangeValue(low ? min : max);
    }
    // The map keeps its physical size; a side shown in pixels keeps its
    // pixel count.
    if (m_lastResolution != m_settings.Resolution) {
        wxSize& size = m_settings.Size;
        // Going from 300 to 150 px/in gives 0.5: a width of 600 px shown as 2.00 in becomes 300 px
        // and is still 2.00 in. A width shown in pixels stays at 600. Either way the text in the
        // field remains true, so it is not rewritten.
        const double scale = m_settings.Resolution / m_lastResolution;
        if (m_settings.WidthUnit != LENGTH_PIXELS)
            size.x = TruncatePixels(size.GetWidth() * scale);
        if (m_settings.HeightUnit != LENGTH_PIXELS)
            size.y = TruncatePixels(size.GetHeight() * scale);
        // Without this, leaving the field a second time would scale the sides again.
        m_lastResolution = m_settings.Resolution;
    }
}

// --- anchor grid -------------------------------------------------------------------------

void CNewMapDlg::OnAnchorButton(wxCommandEvent& event)
{
    const int cell = event.GetId() - ID_ANCHOR_FIRST;
    if (cell < 0 || cell > 8)
        return;
    m_anchor = cell;
    UpdateAnchorArrows();
    // The toggle buttons act as one group, so the others are released here. SetValue raises no
    // toggle event, and the loop does not start this handler again.
    for (int other = 0; other < 9; ++other)
        if (other != cell)
            m_anchors[size_t(other)]->SetValue(false);
}

// Draws the grid as seen from the anchor cell. The size is compared with m_initialSize, and a side
// that has not changed counts as growing.
void CNewMapDlg::UpdateAnchorArrows()
{
    const bool widthShrinks = m_settings.Size.GetWidth() < m_initialSize.GetWidth();
    const bool heightShrinks = m_settings.Size.GetHeight() < m_initialSize.GetHeight();
    const int anchorRow = m_anchor / 3;
    const int anchorColumn = m_anchor % 3;
    const wxString set = m_iconTheme == 0 ? wxS("Blue") : wxS("Orange");
    for (int cell = 0; cell < 9; ++cell) {
        const int dr = cell / 3 - anchorRow;
        const int dc = cell % 3 - anchorColumn;
        wxString name = wxS("arrow-placeholder");
        // Only direct neighbours of the anchor get an arrow: all eight around the centre, but just
        // cells 1, 3 and 4 when the anchor is cell 0. The rest show the placeholder.
        if (cell != m_anchor && std::abs(dr) <= 1 && std::abs(dc) <= 1) {
            // Away from the anchor while growing, toward it while shrinking.
            const bool inwardX = dr == 0 ? widthShrinks : dc == 0 ? false : widthShrinks || heightShrinks;
            const bool inwardY = dc == 0 ? heightShrinks : dr == 0 ? false : widthShrinks || heightShrinks;
            // A straight neighbour turns inward when its own side shrinks, a diagonal one when
            // either does. With the anchor at cell 4, cell 2 has dr -1 and dc 1: growing gives
            // "arrow-top-right"; if the width shrinks, both signs flip and it becomes
            // "arrow-bottom-left".
            const int x = inwardX ? -dc : dc;
            const int y = inwardY ? -dr : dr;
            const wxString vertical = y < 0 ? wxS("top") : y > 0 ? wxS("bottom") : wxString();
            const wxString horizontal = x < 0 ? wxS("left") : x > 0 ? wxS("right") : wxString();
            name = wxS("arrow-") + vertical + (!vertical.empty() && !horizontal.empty() ? wxS("-") : wxS("")) +
                   horizontal;
        }
        m_anchorImages[size_t(cell)] = name;
        const wxBitmap image = ScaleBitmap(
            LoadResourceBitmap(wxS("/Dialog Buttons/") + set + wxS("/") + name + wxS("-2x.png")),
            GetContentScaleFactor());
        // A picture that does not load leaves the button's former one in place, although
        // m_anchorImages already holds the new name.
        if (image.IsOk()) {
            m_anchors[size_t(cell)]->SetBitmapLabel(image);
            m_anchors[size_t(cell)]->SetBitmapPosition(wxLEFT);
        }
    }
}

// --- themes ------------------------------------------------------------------------------

CNewMapDialogLayout BeginNewMapDialog(wxDialog& dialog, int nameId)
{
    // First of three steps that must run in order: this one, AddThemeChoice, then
    // FinishNewMapDialog. The second finds the dialog through layout.name, and the third needs the
    // theme box made by the second. Controls made in between take their place in the tab order
    // after the name field.
    CNewMapDialogLayout layout;
    layout.main = new wxBoxSizer(wxHORIZONTAL);
    layout.left = new wxBoxSizer(wxVERTICAL);
    layout.right = new wxBoxSizer(wxVERTICAL);
    layout.main->Add(layout.left, 0, wxEXPAND | wxALL, 5);
    layout.main->Add(layout.right, 1, wxEXPAND | wxALL, 5);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(new wxStaticText(&dialog, wxID_STATIC, _("Map Name:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    layout.name = new wxTextCtrl(&dialog, nameId, wxString());
    nameRow->Add(layout.name, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    layout.left->Add(nameRow, 0, wxEXPAND);
    return layout;
}

wxChoice* AddThemeChoice(CNewMapDialogLayout& layout, int labelId, int choiceId)
{
    layout.themeBox = new wxStaticBoxSizer(wxVERTICAL, layout.name->GetParent(), _("Initial Map Settings"));
    wxWindow* themes = layout.themeBox->GetStaticBox();
    auto* themeRow = new wxBoxSizer(wxHORIZONTAL);
    themeRow->Add(new wxStaticText(themes, labelId, _("Map Theme")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* choice = new wxChoice(themes, choiceId);
    themeRow->Add(choice, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    layout.themeBox->Add(themeRow, 0, wxEXPAND);
    return choice;
}

// Joins the loose pieces: the notebook goes into the theme box, and that box goes above the
// buttons in the right column. SetSizer then hands the whole tree of sizers to the dialog, which
// owns it from there on.
void FinishNewMapDialog(wxDialog& dialog, CNewMapDialogLayout& layout, wxNotebook& notebook, int okId)
{
    layout.themeBox->Add(&notebook, 1, wxEXPAND | wxALL, 5);
    layout.right->Add(layout.themeBox, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(&dialog, okId, _("OK")), 0, wxALL, 5);
    buttons->Add(new wxButton(&dialog, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);
    layout.right->Add(buttons, 0, wxALIGN_RIGHT);
    dialog.SetAffirmativeId(okId);
    dialog.SetSizer(layout.main);
}

void FillNewMapThemeChoice(wxChoice& choice, bool withCurrentTheme)
{
    // This entry must come first when it is offered, because CNewMapDlg::OnInitDialog falls back
    // to entry 0.
    if (withCurrentTheme)
        choice.Append(CurrentThemeLabel());
    choice.Append(DefaultThemeLabel());
    // The themes that ship and the user's own, in character-code order.
    for (const wxString& theme : ListAllThemes())
        choice.Append(theme);
}

void LoadNewMapTheme(const wxString& entry, CMapTheme& theme, const CMapTheme& currentTheme,
                     CPictureLibrary* textures)
{
    if (entry == DefaultThemeLabel()) {
        theme.ResetToDefaults();
        // The default theme is marked by an empty name, which OnInitDialog tests for when it
        // selects an entry.
        theme.SetName(wxString());
    } else if (entry == CurrentThemeLabel()) {
        theme = currentTheme;
    } else if (!entry.empty()) {
        // An empty entry, as a list without a selection gives, matches no branch and leaves the
        // theme unchanged.
        theme.SetPictureLibrary(textures);
        theme.LoadFromFolder(FindThemeFolder(entry), entry);
    }
}

std::array<CMapPreviewStatic*, 3> AddThemePreviewPages(wxNotebook& notebook, int firstPageId, bool centred)
{
    std::array<CMapPreviewStatic*, 3> previews{};
    const wxString pageNames[] = {_("Overland"), _("Dungeon"), _("City")};
    for (int page = 0; page < 3; ++page) {
        // Each page uses two identifiers, one for the panel and one for the preview: page 2 takes
        // firstPageId + 4 and + 5. The caller has to keep six in a row free.
        auto* panel = new wxPanel(&notebook, firstPageId + 2 * page, wxDefaultPosition, wxDefaultSize,
                                  wxTAB_TRAVERSAL | wxBORDER_NONE);
        auto* preview = new CMapPreviewStatic(panel, firstPageId + 1 + 2 * page, wxDefaultPosition,
                                              notebook.FromDIP(wxSize(450, 270)), wxBORDER_NONE);
        auto* pageSizer = new wxBoxSizer(wxVERTICAL);
        if (centred)
            pageSizer->Add(preview, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
        else
            pageSizer->Add(preview, 1, wxEXPAND);
        panel->SetSizer(pageSizer);
        previews[size_t(page)] = preview;
        notebook.AddPage(panel, pageNames[page]);
    }
    return previews;
}

void StartThemePreviews(const std::array<CMapPreviewStatic*, 3>& previews, CPictureLibrary* textures,
                        CPictureLibrary* symbols, const CMapTheme& theme)
{
    for (CMapPreviewStatic* preview : previews)
        preview->BuildSample(textures, symbols);
    for (int page = 0; page < 3; ++page) {
        // Each preview is handed its own copy, so a later change to the caller's theme shows only
        // after ShowThemeInPreviews.
        previews[size_t(page)]->SetTheme(CMapTheme(theme));
        previews[size_t(page)]->SetPreviewStyle(page);
    }
}

// Replaces the theme alone. The samples and the style of each page stay as StartThemePreviews set
// them, so that function has to run first.
void ShowThemeInPreviews(const std::array<CMapPreviewStatic*, 3>& previews, const CMapTheme& theme)
{
    for (CMapPreviewStatic* preview : previews)
        preview->SetTheme(CMapTheme(theme));
}

void ColourNewMapDialog(wxWindow& dialog, wxNotebook& notebook, int uiTheme)
{
    const wxColour background = CThemeColors::GetWindowBackground(uiTheme);
    const wxColour text = CThemeColors::GetTextColour(uiTheme);
    dialog.SetBackgroundColour(background);
    for (wxWindow* child : dialog.GetChildren()) {
        Colour(child, background, text);
        for (wxWindow* grandchild : child->GetChildren())
            Colour(grandchild, background, text);
    }
    // The pages need a walk of their own: the notebook sits inside a static box, which puts its
    // panels on the third level below the dialog and the previews on the fourth, while the loop
    // above reaches two.
    for (size_t page = 0; page < notebook.GetPageCount(); ++page) {
        wxWindow* panel = notebook.GetPage(page);
        Colour(panel, background, text);
        for (wxWindow* child : panel->GetChildren())
            Colour(child, background, text);
    }
    dialog.Refresh();
}

void CNewMapDlg::FillThemeChoice()
{
    FillNewMapThemeChoice(*m_themeChoice, m_mode != NEW_MAP_DLG_NEW_MAP);
}

void CNewMapDlg::LoadSelectedTheme()
{
    LoadNewMapTheme(m_themeChoice->GetStringSelection(), m_theme, m_currentTheme, m_textures);
}

void CNewMapDlg::OnThemeSelected(wxCommandEvent&)
{
    // The busy cursor lasts until the method returns, covering both the loading and the redrawing
    // of the previews.
    wxBusyCursor wait;
    LoadSelectedTheme();
    ShowThemeInPreviews(m_previews, m_theme);
}

void CNewMapDlg::OnNotebookPageChanged(wxBookCtrlEvent& event)
{
    wxBusyCursor wait;
    event.Skip();
}

void CNewMapDlg::ApplyUiTheme()
{
    ColourNewMapDialog(*this, *m_notebook, m_uiTheme);
}

// --- OK ----------------------------------------------------------------------------------

void CNewMapDlg::OnOK(wxCommandEvent&)
{
    TakeMapName();
    const wxSize size = m_settings.Size;
    const auto refuseSide = [&](bool width) {
        const int unit = width ? m_settings.WidthUnit : m_settings.HeightUnit;
        const wxString format = width ? _("Map width must be an integer value between %s %s and %s %s.")
                                      : _("Map height must be an integer value between %s %s and %s %s.");
        const wxString label = LengthLabel(unit);
        wxMessageBox(wxString::Format(format, SideMinText(unit), label, SideMaxText(unit), label), GetTitle(),
                     wxOK | wxICON_ERROR);
        (width ? m_width : m_height)->SetFocus();
    };
    // The sides are tested here although ClampSide checks them on leaving a field: a side that
    // followed its partner under locked proportions, or was scaled by ClampResolution, has not
    // been through that check.
    if (size.GetWidth() < kSideLow || size.GetWidth() > kSideHigh) {
        refuseSide(true);
        return;
    }
    if (size.GetHeight() < kSideLow || size.GetHeight() > kSideHigh) {
        refuseSide(false);
        return;
    }
    // Every side may reach the limit, but not both at once: the map's
    // picture must stay within what a bitmap may hold, or the map could be
    // drawn on but never shown or opened again.
    if (!CMapSettings::IsShowableSize(size)) {
        wxMessageBox(wxString::Format(_("A map may have at most %lld pixels in all (for example 8192 x 8192 "
                                        "pixels). Make the map smaller."),
                                      static_cast<long long>(Gdiplus::Bitmap::kMaxPixels)),
                     GetTitle(), wxOK | wxICON_ERROR);
        m_width->SetFocus();
        return;
    }
    m_themeIndexAtOk = m_themeChoice->GetSelection();
    const auto ask = [&](const wxString& question) {
        return wxMessageBox(question, GetTitle(), wxYES_NO | wxICON_QUESTION, this) == wxYES;
    };
    if (m_mode == NEW_MAP_DLG_MAP_SETUP && m_themeIndexAtOk != m_themeIndexAtStart)
        m_applyThemeToItems = ask(_("Do you want to apply the new map theme to existing items?"));
    // One smaller side is enough to crop: going from 4000 x 3000 to 5000 x 2000 asks too.
    // Answering No returns without EndModal, so the dialog stays open with its values.
    if ((m_mode == NEW_MAP_DLG_MAP_SETUP || m_mode == NEW_MAP_DLG_IMPORT_NEW_MAP) &&
        (size.GetWidth() < m_initialSize.GetWidth() || size.GetHeight() < m_initialSize.GetHeight()) &&
        !ask(_("You are selecting an smaller map size. This will crop and delete any objects completely outside "
               "the new map area. Do you want to continue?")))
        return;
    // Either side alone triggers this warning, in all modes. It is the last question, and only
    // passing it closes the dialog with wxID_OK.
    if ((size.GetWidth() > kLargeMapWarningPx || size.GetHeight() > kLargeMapWarningPx) &&
        !ask(_("Warning: Maps over 9000 px require higher system resources (i.e. 8 GB of RAM or more). Do you want "
               "to continue?")))
        return;
    EndModal(wxID_OK);
}
