/*
 * Edits the size, resolution, quality, layers and tiling of an export. The pixel size in
 * m_settings is the master value: a typed entry is checked against the limits, turned into a pixel
 * size and stored, then UpdateFields rewrites the fields that depend on it. Entries that cannot be
 * used stay visible while the user types, and OnKillFocus puts most of them right. Callers pass
 * the settings first and the map size after them, because SetMapSize reads the resolution and
 * replaces the pixel size. The preview, layer and tiling controls exist only in the map scope.
 */
#include "ui/ExportSettingsDlg.h"

#include "ui/ExportLayersDlg.h"
#include "ui/ExportPreviewStatic.h"
#include "ui/FieldWidth.h"
#include "ui/NumericField.h"
#include "ui/SmallDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCmPerInch = 2.54;

// "%.2f" with a "." point in every language.
wxString Fixed2(double value)
{
    return wxString::FromCDouble(value, 2);
}

double Decimal(const wxString& text)
{
    return ParseFieldDecimal(text);
}

// Two decimals differ when they show differently with two places.
bool Differ(double a, double b)
{
    // 10.001 and 10.004 both show as 10.00 and count as equal, so rounding in a field is not taken
    // for a new entry.
    return Fixed2(a) != Fixed2(b);
}

// Both bounds are allowed. The test takes a double so that callers can check the value before its
// fraction is cut: half a pixel above the maximum fails.
bool InPixelLimits(double v)
{
    return v >= CExportSettingsDlg::kMinPixels && v <= CExportSettingsDlg::kMaxPixels;
}

wxString Whole(int value)
{
    return wxString::Format(wxS("%d"), value);
}

}  // namespace

CExportSettingsDlg::CExportSettingsDlg(int appTheme, int scope, wxWindow* parent, wxWindowID id,
                                       const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
    : m_theme(appTheme)
{
    // The scope has to be in place before the dialog is created, because the callback picks the
    // layout by it.
    m_settings.SetScope(scope);
    CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] {
        if (m_settings.GetScope() == EXPORT_SCOPE_MAP)
            CreateControls();
        else
            CreateCompactControls();
    });
}

// The part both layouts share: pixel size, document size with resolution, and compression. The
// controls are children of their static boxes, and their events reach the handlers bound on the
// dialog.
void CExportSettingsDlg::CreateSizeGroups(wxSizer* column)
{
    const int centre = wxALIGN_CENTER_VERTICAL | wxALL;
    const auto field = [&](wxWindow* parent, int id) {
        return new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(FromDIP(55), -1));
    };
    const auto choice = [&](wxWindow* parent, int id, const wxString& a, const wxString& b) {
        const wxString items[] = {a, b};
        auto* c = new wxChoice(parent, id, wxDefaultPosition, wxSize(FromDIP(60), -1), 2, items);
        // Index 0 is the inch unit and index 1 the centimetre unit in every choice of this dialog;
        // the conversions test for 1.
        c->SetSelection(0);
        return c;
    };

    auto* pixelBox = new wxStaticBox(this, wxID_ANY, _("Pixel Size"));
    auto* pixelGroup = new wxStaticBoxSizer(pixelBox, wxVERTICAL);
    column->Add(pixelGroup, 0, wxEXPAND | wxALL, 5);
    auto* pixelGrid = new wxFlexGridSizer(3, 3, 0, 0);
    pixelGroup->Add(pixelGrid, 0, wxALL, 5);
    pixelGrid->Add(new wxStaticText(pixelBox, wxID_STATIC, _("Scale")), 0, centre, 5);
    m_scale = field(pixelBox, ID_SCALE);
    // A scale of four digits and its decimals shows whole.
    FitFieldToText(*m_scale, WidestDigits(*m_scale, wxS("1000.00")));
    pixelGrid->Add(m_scale, 0, centre, 5);
    pixelGrid->Add(new wxStaticText(pixelBox, wxID_STATIC, wxS("%")), 0, centre | wxALIGN_CENTER_HORIZONTAL, 5);
    pixelGrid->Add(new wxStaticText(pixelBox, wxID_STATIC, _("Width")), 0, centre, 5);
    m_pixelWidth = field(pixelBox, ID_PIXEL_WIDTH);
    pixelGrid->Add(m_pixelWidth, 0, centre, 5);
    pixelGrid->Add(new wxStaticText(pixelBox, wxID_STATIC, wxS("px")), 0, centre | wxALIGN_CENTER_HORIZONTAL, 5);
    pixelGrid->Add(new wxStaticText(pixelBox, wxID_STATIC, _("Height")), 0, centre, 5);
    m_pixelHeight = field(pixelBox, ID_PIXEL_HEIGHT);
    pixelGrid->Add(m_pixelHeight, 0, centre, 5);
    pixelGrid->Add(new wxStaticText(pixelBox, wxID_STATIC, wxS("px")), 0, centre | wxALIGN_CENTER_HORIZONTAL, 5);

    auto* docBox = new wxStaticBox(this, wxID_ANY, _("Document Size"));
    auto* docGroup = new wxStaticBoxSizer(docBox, wxVERTICAL);
    column->Add(docGroup, 0, wxEXPAND | wxALL, 5);
    auto* docGrid = new wxFlexGridSizer(3, 3, 0, 0);
    docGroup->Add(docGrid, 0, wxEXPAND | wxALL, 5);
    docGrid->Add(new wxStaticText(docBox, wxID_STATIC, _("Width")), 0, centre, 5);
    m_docWidth = field(docBox, ID_DOC_WIDTH);
    docGrid->Add(m_docWidth, 0, centre, 5);
    m_docWidthChoice = choice(docBox, ID_DOC_WIDTH_UNIT, wxGETTEXT_IN_CONTEXT("unit", "in"), wxS("cm"));
    docGrid->Add(m_docWidthChoice, 0, centre, 5);
    docGrid->Add(new wxStaticText(docBox, wxID_STATIC, _("Height")), 0, centre, 5);
    m_docHeight = field(docBox, ID_DOC_HEIGHT);
    docGrid->Add(m_docHeight, 0, centre, 5);
    m_docHeightChoice = choice(docBox, ID_DOC_HEIGHT_UNIT, wxGETTEXT_IN_CONTEXT("unit", "in"), wxS("cm"));
    docGrid->Add(m_docHeightChoice, 0, centre, 5);
    docGrid->Add(new wxStaticText(docBox, wxID_STATIC, _("Resolution")), 0, centre, 5);
    m_resolution = field(docBox, ID_RESOLUTION);
    docGrid->Add(m_resolution, 0, centre, 5);
    m_resolutionChoice = choice(docBox, ID_RESOLUTION_UNIT, _("px/in"), wxS("px/cm"));
    // The widest values they take show whole: pixels up to the largest
    // export; a resolution up to its largest, and a document size up to
    // the largest export at the least resolution in centimetres, each of
    // four digits with two decimals.
    for (wxTextCtrl* pixels : {m_pixelWidth, m_pixelHeight})
        FitFieldToText(*pixels, WidestDigits(*pixels, Whole(kMaxPixels)));
    for (wxTextCtrl* decimal : {m_docWidth, m_docHeight, m_resolution})
        FitFieldToText(*decimal, WidestDigits(*decimal, wxS("0000.00")));
    docGrid->Add(m_resolutionChoice, 0, centre, 5);

    auto* qualityBox = new wxStaticBox(this, wxID_ANY, _("Compression"));
    auto* qualityGroup = new wxStaticBoxSizer(qualityBox, wxVERTICAL);
    column->Add(qualityGroup, 0, wxEXPAND | wxALL, 5);
    auto* qualityRow = new wxBoxSizer(wxHORIZONTAL);
    qualityGroup->Add(qualityRow, 0, wxALL, 5);
    m_qualityLabel = new wxStaticText(qualityBox, wxID_STATIC, _("Quality"));
    qualityRow->Add(m_qualityLabel, 0, centre, 5);
    // The slider starts at the stored quality, while the number field beside it stays empty until
    // SetImageFormat is given jpeg.
    m_qualitySlider = new wxSlider(qualityBox, ID_QUALITY_SLIDER, m_settings.GetQuality(), 0, 100);
    qualityRow->Add(m_qualitySlider, 0, centre, 5);
    m_quality = field(qualityBox, ID_QUALITY);
    qualityRow->Add(m_quality, 0, centre, 5);

    // SetValue would raise wxEVT_TEXT just as typing does. The code therefore fills the fields
    // with ChangeValue, which sends no event; otherwise one update would set off the next.
    Bind(wxEVT_TEXT, &CExportSettingsDlg::OnScaleUpdated, this, ID_SCALE);
    Bind(wxEVT_TEXT, &CExportSettingsDlg::OnPixelWidthUpdated, this, ID_PIXEL_WIDTH);
    Bind(wxEVT_TEXT, &CExportSettingsDlg::OnPixelHeightUpdated, this, ID_PIXEL_HEIGHT);
    Bind(wxEVT_TEXT, &CExportSettingsDlg::OnDocWidthUpdated, this, ID_DOC_WIDTH);
    Bind(wxEVT_CHOICE, &CExportSettingsDlg::OnDocWidthUnitSelected, this, ID_DOC_WIDTH_UNIT);
    Bind(wxEVT_TEXT, &CExportSettingsDlg::OnDocHeightUpdated, this, ID_DOC_HEIGHT);
    Bind(wxEVT_CHOICE, &CExportSettingsDlg::OnDocHeightUnitSelected, this, ID_DOC_HEIGHT_UNIT);
    Bind(wxEVT_TEXT, &CExportSettingsDlg::OnResolutionUpdated, this, ID_RESOLUTION);
    Bind(wxEVT_CHOICE, &CExportSettingsDlg::OnResolutionUnitSelected, this, ID_RESOLUTION_UNIT);
    Bind(wxEVT_SLIDER, &CExportSettingsDlg::OnQualitySliderUpdated, this, ID_QUALITY_SLIDER);
    Bind(wxEVT_TEXT, &CExportSettingsDlg::OnQualityUpdated, this, ID_QUALITY);
    Bind(wxEVT_INIT_DIALOG, &CExportSettingsDlg::OnInitDialog, this);
    Bind(wxEVT_BUTTON, &CExportSettingsDlg::OnOkClick, this, ID_OK);
}

void CExportSettingsDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 1, wxEXPAND, 0);
    auto* left = new wxBoxSizer(wxVERTICAL);
    row->Add(left, 1, wxEXPAND | wxALL, 5);
    m_preview = new CExportPreviewStatic(this, ID_PREVIEW, wxDefaultPosition, wxSize(FromDIP(450), -1));
    m_preview->SetMinSize(wxSize(FromDIP(450), -1));
    left->Add(m_preview, 1, wxEXPAND | wxALL, 5);
    auto* right = new wxBoxSizer(wxVERTICAL);
    row->Add(right, 0, 0, 0);
    CreateSizeGroups(right);

    auto* layersBox = new wxStaticBox(this, wxID_ANY, _("Layers"));
    auto* layersGroup = new wxStaticBoxSizer(layersBox, wxHORIZONTAL);
    right->Add(layersGroup, 0, wxEXPAND | wxALL, 5);
    m_layers = new wxButton(layersBox, ID_LAYERS, _("Layers..."));
    layersGroup->Add(m_layers, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_multipleFiles = new wxCheckBox(layersBox, ID_MULTIPLE_FILES, _("Multiple Files"));
    layersGroup->Add(m_multipleFiles, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* tilingBox = new wxStaticBox(this, wxID_ANY, _("Tiling"));
    auto* tilingGroup = new wxStaticBoxSizer(tilingBox, wxVERTICAL);
    right->Add(tilingGroup, 0, wxEXPAND | wxALL, ConvertDialogToPixels(wxSize(3, 0)).x);
    m_tilingShow = new wxCheckBox(tilingBox, ID_TILING_SHOW, _("Show"));
    tilingGroup->Add(m_tilingShow, 0, 0, 0);
    auto* tileGrid = new wxFlexGridSizer(0, 3, 0, 0);
    tilingGroup->Add(tileGrid, 0, wxEXPAND | wxALL, 5);
    const int centre = wxALIGN_CENTER_VERTICAL | wxALL;
    // The same order as the unit choices in CreateSizeGroups, since ToInches and FromInches serve
    // both.
    const wxString units[] = {wxGETTEXT_IN_CONTEXT("unit", "in"), wxS("cm")};
    m_tileWidthLabel = new wxStaticText(tilingBox, ID_TILE_WIDTH_LABEL, _("Width"));
    tileGrid->Add(m_tileWidthLabel, 0, centre, 5);
    m_tileWidth = new wxTextCtrl(tilingBox, ID_TILE_WIDTH, wxString(), wxDefaultPosition, wxSize(FromDIP(55), -1));
    tileGrid->Add(m_tileWidth, 0, centre, 5);
    m_tileWidthChoice = new wxChoice(tilingBox, ID_TILE_WIDTH_UNIT, wxDefaultPosition, wxSize(FromDIP(60), -1), 2,
                                     units);
    m_tileWidthChoice->SetSelection(0);
    tileGrid->Add(m_tileWidthChoice, 0, centre, 5);
    m_tileHeightLabel = new wxStaticText(tilingBox, ID_TILE_HEIGHT_LABEL, _("Height"));
    tileGrid->Add(m_tileHeightLabel, 0, centre, 5);
    m_tileHeight =
        new wxTextCtrl(tilingBox, ID_TILE_HEIGHT, wxString(), wxDefaultPosition, wxSize(FromDIP(55), -1));
    tileGrid->Add(m_tileHeight, 0, centre, 5);
    m_tileHeightChoice = new wxChoice(tilingBox, ID_TILE_HEIGHT_UNIT, wxDefaultPosition, wxSize(FromDIP(60), -1),
                                      2, units);
    m_tileHeightChoice->SetSelection(0);
    tileGrid->Add(m_tileHeightChoice, 0, centre, 5);
    m_autoLayout = new wxCheckBox(tilingBox, ID_AUTO_LAYOUT, _("Auto Layout"));
    tilingGroup->Add(m_autoLayout, 0, wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    m_ok = new wxButton(this, ID_OK, _("OK"));
    SetAffirmativeId(ID_OK);
    buttons->Add(m_ok, 0, wxALL, 5);
    m_cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    buttons->Add(m_cancel, 0, wxALL, 5);

    Bind(wxEVT_BUTTON, &CExportSettingsDlg::OnLayersClick, this, ID_LAYERS);
    Bind(wxEVT_CHECKBOX, &CExportSettingsDlg::OnMultipleFilesClick, this, ID_MULTIPLE_FILES);
    Bind(wxEVT_CHECKBOX, &CExportSettingsDlg::OnTilingShowClick, this, ID_TILING_SHOW);
    Bind(wxEVT_TEXT, &CExportSettingsDlg::OnTileWidthUpdated, this, ID_TILE_WIDTH);
    Bind(wxEVT_CHOICE, &CExportSettingsDlg::OnTileWidthUnitSelected, this, ID_TILE_WIDTH_UNIT);
    Bind(wxEVT_TEXT, &CExportSettingsDlg::OnTileHeightUpdated, this, ID_TILE_HEIGHT);
    Bind(wxEVT_CHOICE, &CExportSettingsDlg::OnTileHeightUnitSelected, this, ID_TILE_HEIGHT_UNIT);
    Bind(wxEVT_CHECKBOX, &CExportSettingsDlg::OnAutoLayoutClick, this, ID_AUTO_LAYOUT);
    // Needs every field to exist, the tile fields included, because it uses their pointers
    // directly.
    BindFocusLoss(true);
    if (m_theme != 0)
        SetAppTheme(m_theme);
    m_autoLayout->Hide();
}

// The layout for every scope but the map. It creates no preview, layer or tiling controls, so
// shared code has to test the pointer or the scope before it touches one.
void CExportSettingsDlg::CreateCompactControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    CreateSizeGroups(top);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    m_ok = new wxButton(this, ID_OK, _("OK"));
    SetAffirmativeId(ID_OK);
    buttons->Add(m_ok, 0, wxALL, 5);
    m_cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    buttons->Add(m_cancel, 0, wxALL, 5);
    BindFocusLoss(false);
    if (m_theme != 0)
        SetAppTheme(m_theme);
}

// Focus events are not command events and do not travel up to the dialog, so each field gets its
// own binding. Pass true only when the tile fields have been created.
void CExportSettingsDlg::BindFocusLoss(bool tiles)
{
    for (wxTextCtrl* field : {m_scale, m_pixelWidth, m_pixelHeight, m_docWidth, m_docHeight, m_resolution, m_quality})
        field->Bind(wxEVT_KILL_FOCUS, &CExportSettingsDlg::OnKillFocus, this);
    if (tiles)
        for (wxTextCtrl* field : {m_tileWidth, m_tileHeight})
            field->Bind(wxEVT_KILL_FOCUS, &CExportSettingsDlg::OnKillFocus, this);
}

void CExportSettingsDlg::SetAppTheme(int theme)
{
    ApplyDialogTheme(*this, theme, true);
}

// Stores the record and writes no field; SetMapSize, SetImageFormat and OnInitDialog show its
// values later. Its scope has to match the one given to the constructor, because OnInitDialog
// decides by scope whether to use the preview.
void CExportSettingsDlg::SetSettings(const CExportSettings& settings)
{
    m_settings = settings;
}

void CExportSettingsDlg::SetMapSize(std::pair<int, int> size)
{
    // A source without width or height would divide by zero below.
    m_source = {std::max(1, size.first), std::max(1, size.second)};
    // The output starts at the size of the map, which is 100 percent, whatever pixel size
    // SetSettings brought.
    m_settings.SetPixelSize(m_source);
    m_pixelWidth->ChangeValue(Whole(m_source.first));
    m_pixelHeight->ChangeValue(Whole(m_source.second));
    m_scaleText = Fixed2(float(m_settings.GetPixelWidth()) / float(m_source.first) * 100.0f);
    m_scale->ChangeValue(m_scaleText);
    // Pixels per inch, so the document size comes out in inches: a map of 3000 x 2000 at 300 shows
    // 10.00 and 6.67. The remembered texts are set along with the fields, so that the first
    // keystroke is compared with what is shown.
    const double r = m_settings.GetResolution();
    m_docWidthText = Fixed2(m_source.first / r);
    m_docHeightText = Fixed2(m_source.second / r);
    m_docWidth->ChangeValue(m_docWidthText);
    m_docHeight->ChangeValue(m_docHeightText);
}

// Sets up the controls that depend on the file format, whose name may be in any case. Quality can
// be edited only for "jpeg"; another spelling of it does not match.
void CExportSettingsDlg::SetImageFormat(const wxString& format)
{
    const wxString name = format.Lower();
    const bool jpeg = name == wxS("jpeg");
    if (jpeg) {
        m_settings.SetJpegFlag(1);
        m_qualitySlider->SetRange(0, 100);
        m_qualitySlider->SetValue(m_settings.GetQuality());
        m_quality->ChangeValue(Whole(m_settings.GetQuality()));
    }
    m_qualityLabel->Enable(jpeg);
    m_qualitySlider->Enable(jpeg);
    m_quality->Enable(jpeg);
    // An svg export offers no tiling, so the Show box is disabled along with its fields. The scope
    // test comes before m_tilingShow is used, since the compact layout has no such box.
    if (name == wxS("svg") && m_settings.GetScope() == EXPORT_SCOPE_MAP) {
        m_tilingShow->Disable();
        EnableTiling(false);
    }
}

// Switches everything below the Show box, but not the box itself. Does nothing in the compact
// layout.
void CExportSettingsDlg::EnableTiling(bool enable)
{
    if (!m_tilingShow)
        return;
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_tileWidthLabel, m_tileWidth, m_tileWidthChoice,
                                                         m_tileHeightLabel, m_tileHeight, m_tileHeightChoice,
                                                         m_autoLayout})
        w->Enable(enable);
}

void CExportSettingsDlg::SendToPreview()
{
    if (m_preview)
        m_preview->SetSettings(m_settings, m_source);
}

// Fills in what only has to be ready when the dialog opens: the resolution in pixels per inch and,
// in the map scope, the preview.
void CExportSettingsDlg::OnInitDialog(wxInitDialogEvent& event)
{
    m_resolutionText = Fixed2(m_settings.GetResolution());
    m_resolution->ChangeValue(m_resolutionText);
    // Lets the default handling of the event run as well.
    event.Skip();
    if (m_settings.GetScope() != EXPORT_SCOPE_MAP)
        return;
    m_preview->SetImage(m_image);
    SendToPreview();
    // This only disables, so controls that SetImageFormat switched off for svg stay off.
    if (!m_tilingShow->GetValue())
        EnableTiling(false);
}

// Unit 1 is centimetres and any other value is inches: 5.08 with unit 1 gives 2. Lengths are
// compared and turned into pixels in inches, because the stored resolution is per inch.
double CExportSettingsDlg::ToInches(double value, int unit)
{
    return unit == 1 ? value / kCmPerInch : value;
}

double CExportSettingsDlg::FromInches(double inches, int unit)
{
    return unit == 1 ? inches * kCmPerInch : inches;
}

// Gives the output size for a scale in percent and tells whether both sides are within the limits.
// Fractions are cut, not rounded: 33.33 percent of 3000 x 2000 gives 999 x 666. w and h are
// written even when the result is false, so use them only after true.
bool CExportSettingsDlg::SizeForScale(double scale, int& w, int& h) const
{
    const float fw = float(m_source.first) * float(scale) / 100.0f;
    const float fh = float(m_source.second) * float(scale) / 100.0f;
    w = int(fw);
    h = int(fh);
    return InPixelLimits(fw) && InPixelLimits(fh);
}

// Finds the height that keeps the map's proportions for a typed width: 1500 on a map of 3000 x
// 2000 is 50 percent and gives 1000. Both sides have to pass the limits, so a width that is fine
// by itself can fail because of its height.
bool CExportSettingsDlg::SizeForPixelWidth(int m, int& h) const
{
    const float percent = float(m * 100.0 / m_source.first);
    const float fh = percent * float(m_source.second) / 100.0f;
    h = int(fh);
    return InPixelLimits(m) && InPixelLimits(fh);
}

// The mirror of SizeForPixelWidth: the typed side is the height and the width is derived.
bool CExportSettingsDlg::SizeForPixelHeight(int m, int& w) const
{
    const float fw = float(m * 100.0 / m_source.second) * float(m_source.first) / 100.0f;
    w = int(fw);
    return InPixelLimits(m) && InPixelLimits(fw);
}

// Works for either document side; width tells which one was typed. At 300 pixels per inch on a map
// of 3000 x 2000, a width of 5.25 inches is 1575 pixels or 52.5 percent; the percent is cut to 52,
// so the height becomes 1040 while the width stays 1575.
bool CExportSettingsDlg::SizeForDocSide(bool width, double inches, int& w, int& h) const
{
    // The typed side in pixels; the other through the whole percent of it.
    const double typed = m_settings.GetResolution() * inches;
    const int from = width ? m_source.first : m_source.second;
    const int to = width ? m_source.second : m_source.first;
    const float percent = std::trunc(float(typed * 100.0 / from));
    const float other = percent * float(to) / 100.0f;
    w = width ? int(typed) : int(other);
    h = width ? int(other) : int(typed);
    return InPixelLimits(typed) && InPixelLimits(other);
}

void CExportSettingsDlg::OnScaleUpdated(wxCommandEvent&)
{
    const wxString entry = m_scale->GetValue();
    const double s = Decimal(entry);
    int w = 0, h = 0;
    if (s == Decimal(m_scaleText) || !SizeForScale(s, w, h))
        return;
    // Stored before UpdateFields, which reads the new size from m_settings.
    m_settings.SetPixelSize({w, h});
    // Kept as typed, so that OnKillFocus can put back exactly this text after a later entry that
    // cannot be used.
    m_scaleText = entry;
    UpdateFields(1);
}

// Needs no remembered text: the width in m_settings is the last accepted entry, and the comparison
// and OnKillFocus both go by it.
void CExportSettingsDlg::OnPixelWidthUpdated(wxCommandEvent&)
{
    const int m = ParseFieldNumber(m_pixelWidth->GetValue());
    int h = 0;
    if (m == m_settings.GetPixelWidth() || !SizeForPixelWidth(m, h))
        return;
    m_settings.SetPixelSize({m, h});
    UpdateFields(2);
}

void CExportSettingsDlg::OnPixelHeightUpdated(wxCommandEvent&)
{
    const int m = ParseFieldNumber(m_pixelHeight->GetValue());
    int w = 0;
    if (m == m_settings.GetPixelHeight() || !SizeForPixelHeight(m, w))
        return;
    m_settings.SetPixelSize({w, m});
    UpdateFields(3);
}

// Handles both document size fields. The remembered text is in the unit the field shows at the
// moment, so it is converted with the same unit as the entry.
void CExportSettingsDlg::DocEntry(bool width)
{
    wxTextCtrl* field = width ? m_docWidth : m_docHeight;
    wxString& remembered = width ? m_docWidthText : m_docHeightText;
    const int unit = width ? m_docWidthUnit : m_docHeightUnit;
    const wxString entry = field->GetValue();
    const double v = ToInches(Decimal(entry), unit);
    int w = 0, h = 0;
    // Compared in inches at two decimals: 10.00 cm and 10.01 cm both give 3.94 and count as no
    // change.
    if (!Differ(v, ToInches(Decimal(remembered), unit)) || !SizeForDocSide(width, v, w, h))
        return;
    m_settings.SetPixelSize({w, h});
    remembered = entry;
    UpdateFields(width ? 4 : 5);
}

void CExportSettingsDlg::OnDocWidthUpdated(wxCommandEvent&)
{
    DocEntry(true);
}

void CExportSettingsDlg::OnDocHeightUpdated(wxCommandEvent&)
{
    DocEntry(false);
}

// m_resolutionText is in pixels per inch even while the field shows pixels per centimetre; an
// entry of 100 px/cm is compared and stored as 254.
void CExportSettingsDlg::OnResolutionUpdated(wxCommandEvent&)
{
    double v = Decimal(m_resolution->GetValue());
    if (m_resolutionUnit == 1)
        v *= kCmPerInch;
    if (!Differ(v, Decimal(m_resolutionText)) || v < kMinResolution || v > kMaxResolution)
        return;
    m_resolutionText = Fixed2(v);
    m_settings.SetResolution(v);
    // A new resolution keeps the pixel size and changes the document size: 3000 pixels are 10
    // inches at 300 and 20 inches at 150.
    UpdateFields(0);
}

// Handles both tile fields. Unlike the document sides, the two tile sides do not depend on each
// other, and the output size stays as it is, so only the preview grid needs an update.
void CExportSettingsDlg::TileEntry(bool width)
{
    wxTextCtrl* field = width ? m_tileWidth : m_tileHeight;
    wxString& remembered = width ? m_tileWidthText : m_tileHeightText;
    const int unit = width ? m_tileWidthUnit : m_tileHeightUnit;
    const wxString entry = field->GetValue();
    const double v = ToInches(Decimal(entry), unit);
    const double r = ToInches(Decimal(remembered), unit);
    if (!Differ(v, r))
        return;
    // Tiles are stored in pixels: 2.5 inches at 300 pixels per inch is 750.
    const double tile = m_settings.GetResolution() * v;
    if (!InPixelLimits(tile))
        return;
    if (width)
        m_settings.SetTileWidth(int(tile));
    else
        m_settings.SetTileHeight(int(tile));
    remembered = entry;
    SendToPreview();
}

void CExportSettingsDlg::OnTileWidthUpdated(wxCommandEvent&)
{
    TileEntry(true);
}

void CExportSettingsDlg::OnTileHeightUpdated(wxCommandEvent&)
{
    TileEntry(false);
}

// Brings the other fields in line with m_settings after a change. mode names the source: 0 the
// resolution, 1 the scale, 2 and 3 the pixel width and height, 4 and 5 the document width and
// height. The source field is skipped, because rewriting it would disturb the text being typed;
// the others are rewritten only when their number differs.
void CExportSettingsDlg::UpdateFields(int mode)
{
    const int w = m_settings.GetPixelWidth(), h = m_settings.GetPixelHeight();
    const double r = m_settings.GetResolution();
    if (mode != 2 && ParseFieldNumber(m_pixelWidth->GetValue()) != w)
        m_pixelWidth->ChangeValue(Whole(w));
    if (mode != 3 && ParseFieldNumber(m_pixelHeight->GetValue()) != h)
        m_pixelHeight->ChangeValue(Whole(h));
    if (mode != 1) {
        // The scale comes from the width alone: 1500 of 3000 shows 50.00.
        const wxString text = Fixed2(double(w) / m_source.first * 100.0);
        if (Decimal(text) != Decimal(m_scale->GetValue())) {
            m_scale->ChangeValue(text);
            // Remembered together with the field, so that OnScaleUpdated does not take the derived
            // value for a new entry.
            m_scaleText = text;
        }
    }
    if (mode != 4) {
        // The size in inches is shown in the unit chosen for this field; width and height may use
        // different units.
        const wxString text = Fixed2(FromInches(w / r, m_docWidthUnit));
        if (float(Decimal(text)) != float(Decimal(m_docWidth->GetValue()))) {
            m_docWidth->ChangeValue(text);
            m_docWidthText = text;
        }
    }
    if (mode != 5) {
        const wxString text = Fixed2(FromInches(h / r, m_docHeightUnit));
        if (float(Decimal(text)) != float(Decimal(m_docHeight->GetValue()))) {
            m_docHeight->ChangeValue(text);
            m_docHeightText = text;
        }
    }
    if (m_settings.GetScope() != EXPORT_SCOPE_MAP)
        return;
    if (mode == 0 && m_settings.IsTiled()) {
        // The tiles keep their length in inches or centimetres; held within
        // the pixel limits, so that a low resolution never leaves a tile
        // that neither the grid nor the export can use.
        const auto tile = [&](const wxString& text, int unit) {
            const double pixels = r * ToInches(Decimal(text), unit);
            return int(std::clamp(pixels, double(kMinPixels), double(kMaxPixels)));
        };
        // Worked out from the remembered texts, since a field may hold an entry that was not
        // accepted. A tile of 2 inches goes from 600 to 300 pixels when the resolution drops from
        // 300 to 150.
        m_settings.SetTileWidth(tile(m_tileWidthText, m_tileWidthUnit));
        m_settings.SetTileHeight(tile(m_tileHeightText, m_tileHeightUnit));
    }
    SendToPreview();
}

// Changes the unit of one length field, for the document and the tiles alike. current and
// remembered are references to that field's members, so both are updated in place. No pixel size
// changes.
void CExportSettingsDlg::SwitchLengthUnit(wxChoice* choice, int& current, wxTextCtrl* field, wxString& remembered)
{
    // The length stays; the field shows it in the unit chosen.
    const int unit = choice->GetSelection();
    if (unit == current)
        return;
    // The text is still in the old unit, so it has to be read before current is overwritten. 10.00
    // in becomes 25.40 cm.
    const double inches = ToInches(Decimal(field->GetValue()), current);
    current = unit;
    // Remembered in the new unit, because the entry handlers and OnKillFocus read this text with
    // the current unit.
    remembered = Fixed2(FromInches(inches, unit));
    field->ChangeValue(remembered);
}

void CExportSettingsDlg::DocUnit(bool width)
{
    if (width)
        SwitchLengthUnit(m_docWidthChoice, m_docWidthUnit, m_docWidth, m_docWidthText);
    else
        SwitchLengthUnit(m_docHeightChoice, m_docHeightUnit, m_docHeight, m_docHeightText);
}

void CExportSettingsDlg::OnDocWidthUnitSelected(wxCommandEvent&)
{
    DocUnit(true);
}

void CExportSettingsDlg::OnDocHeightUnitSelected(wxCommandEvent&)
{
    DocUnit(false);
}

void CExportSettingsDlg::OnResolutionUnitSelected(wxCommandEvent&)
{
    const int unit = m_resolutionChoice->GetSelection();
    if (unit == m_resolutionUnit)
        return;
    double v = Decimal(m_resolution->GetValue());
    // The reverse of a length conversion, because the unit is in the divisor: 300 px/in becomes
    // 118.11 px/cm.
    v = unit == 1 ? v / kCmPerInch : v * kCmPerInch;
    m_resolutionUnit = unit;
    // m_resolutionText stays in pixels per inch. The shown 118.11 converts back to 299.9994, which
    // reads 300.00 at two decimals, so the rounding is not taken for a new resolution.
    m_resolution->ChangeValue(Fixed2(v));
}

// The tile counterpart of DocUnit. The stored tile size and the grid stay as they are, since only
// the way the length is written changes.
void CExportSettingsDlg::TileUnit(bool width)
{
    if (width)
        SwitchLengthUnit(m_tileWidthChoice, m_tileWidthUnit, m_tileWidth, m_tileWidthText);
    else
        SwitchLengthUnit(m_tileHeightChoice, m_tileHeightUnit, m_tileHeight, m_tileHeightText);
}

void CExportSettingsDlg::OnTileWidthUnitSelected(wxCommandEvent&)
{
    TileUnit(true);
}

void CExportSettingsDlg::OnTileHeightUnitSelected(wxCommandEvent&)
{
    TileUnit(false);
}

// The slider and the number field share the quality in m_settings. Each handler stores the value
// and then writes the other control without an event, so they do not call each other in turn.
void CExportSettingsDlg::OnQualitySliderUpdated(wxCommandEvent&)
{
    const int value = m_qualitySlider->GetValue();
    if (value == m_settings.GetQuality())
        return;
    m_settings.SetQuality(value);
    m_quality->ChangeValue(Whole(value));
}

void CExportSettingsDlg::OnQualityUpdated(wxCommandEvent&)
{
    const int value = ParseFieldNumber(m_quality->GetValue());
    if (value != m_settings.GetQuality()) {
        // An entry of 150 is stored as 100 and the field rewritten to match; a value within 0 to
        // 100 leaves the typed text alone.
        const int stored = std::clamp(value, 0, 100);
        m_settings.SetQuality(stored);
        if (stored != value)
            m_quality->ChangeValue(Whole(stored));
    }
    m_qualitySlider->SetValue(m_settings.GetQuality());
}

void CExportSettingsDlg::OnLayersClick(wxCommandEvent&)
{
    // A new dialog for each click, so it opens with all layers on and not with the mask stored
    // before. Cancel returns early and keeps the earlier choice; OK replaces both the mask and the
    // children flag.
    CExportLayersDlg layers(m_theme, nullptr, 8999, _("Export Layers"), wxDefaultPosition, wxSize(400, 300),
                            wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    if (layers.ShowModal() != wxID_OK)
        return;
    m_settings.SetLayerMask(layers.GetLayerMask());
    m_settings.SetExportChildren(layers.GetExportChildren());
}

void CExportSettingsDlg::OnMultipleFilesClick(wxCommandEvent&)
{
    // The setting is the opposite of the box: ticking Multiple Files clears the single file flag.
    m_settings.SetSingleFile(!m_multipleFiles->GetValue());
}

void CExportSettingsDlg::OnTilingShowClick(wxCommandEvent&)
{
    const bool tiled = m_tilingShow->GetValue();
    // Stored before SendToPreview, because the preview reads this flag to decide whether to draw
    // the grid.
    m_settings.SetTiled(tiled);
    EnableTiling(tiled);
    if (tiled) {
        // With change events: the handlers find the texts unchanged.
        m_tileWidth->SetValue(m_tileWidthText);
        m_tileHeight->SetValue(m_tileHeightText);
    }
    SendToPreview();
}

void CExportSettingsDlg::OnAutoLayoutClick(wxCommandEvent&)
{
    // With automatic layout on, the tile sizes and their units cannot be edited; the labels keep
    // their state.
    const bool manual = !m_autoLayout->GetValue();
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_tileWidth, m_tileWidthChoice, m_tileHeight,
                                                         m_tileHeightChoice})
        w->Enable(manual);
}

void CExportSettingsDlg::OnOkClick(wxCommandEvent&)
{
    // Taken as long long because the product can exceed an int: 50000 x 50000 is 2,500,000,000,
    // above the 2,147,483,647 a 32-bit int holds.
    const long long w = m_settings.GetPixelWidth(), h = m_settings.GetPixelHeight();
    if (w * h > kMaxOutputPixels) {
        wxMessageBox(_("Export size exceeds the max size supported by this version."), GetTitle(),
                     wxOK | wxICON_ERROR, nullptr);
        (w >= h ? m_pixelWidth : m_pixelHeight)->ChangeValue(Whole(kMaxOutputSide));
        // The dialog stays open after the message, so the user can choose a smaller size.
        return;
    }
    EndModal(wxID_OK);
}

// Deals with entries the typing handlers did not take. An accepted entry equals the stored value
// by now, so the first test of each case fails and the field is left alone.
void CExportSettingsDlg::OnKillFocus(wxFocusEvent& event)
{
    // The text control needs the event too, to finish its own handling of the focus loss.
    event.Skip();
    int w = 0, h = 0;
    switch (event.GetId()) {
    case ID_SCALE: {
        const double s = Decimal(m_scale->GetValue());
        // Goes back to the last accepted text only when the entry differs from it and gives no
        // usable size. w and h only receive the result here and are not used.
        if (s != Decimal(m_scaleText) && !SizeForScale(s, w, h))
            m_scale->ChangeValue(m_scaleText);
        break;
    }
    case ID_PIXEL_WIDTH: {
        const int m = ParseFieldNumber(m_pixelWidth->GetValue());
        // The last accepted width is in m_settings, so the field is refilled from there.
        if (m != m_settings.GetPixelWidth() && !SizeForPixelWidth(m, h))
            m_pixelWidth->ChangeValue(Whole(m_settings.GetPixelWidth()));
        break;
    }
    case ID_PIXEL_HEIGHT: {
        const int m = ParseFieldNumber(m_pixelHeight->GetValue());
        if (m != m_settings.GetPixelHeight() && !SizeForPixelHeight(m, w))
            m_pixelHeight->ChangeValue(Whole(m_settings.GetPixelHeight()));
        break;
    }
    case ID_DOC_WIDTH:
    case ID_DOC_HEIGHT: {
        const bool width = event.GetId() == ID_DOC_WIDTH;
        wxTextCtrl* field = width ? m_docWidth : m_docHeight;
        const wxString& remembered = width ? m_docWidthText : m_docHeightText;
        const int unit = width ? m_docWidthUnit : m_docHeightUnit;
        const double v = ToInches(Decimal(field->GetValue()), unit);
        // The same test as in DocEntry, with the roles turned round: what that method left unused
        // is replaced here by the remembered text, which is already in the field's unit.
        if (Differ(v, ToInches(Decimal(remembered), unit)) && !SizeForDocSide(width, v, w, h))
            field->ChangeValue(remembered);
        break;
    }
    case ID_RESOLUTION: {
        double v = Decimal(m_resolution->GetValue());
        if (m_resolutionUnit == 1)
            v *= kCmPerInch;
        if (!Differ(v, Decimal(m_resolutionText)))
            break;
        // The resolution is moved to the nearest limit instead of back to its old value: an entry
        // above kMaxResolution becomes kMaxResolution.
        const double taken = std::clamp(v, kMinResolution, kMaxResolution);
        m_settings.SetResolution(taken);
        m_resolutionText = Fixed2(taken);
        // Only a limited value is written back, converted to the unit on show; an entry within the
        // limits keeps the text as typed.
        if (taken != v)
            m_resolution->ChangeValue(Fixed2(m_resolutionUnit == 1 ? taken / kCmPerInch : taken));
        break;
    }
    default: break;
    }
}
