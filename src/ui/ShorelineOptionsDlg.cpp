/*
 * Runs a modal editor for the look of shorelines. EditShorelineWithDialog hands the settings,
 * canvas, items and texture sources to the dialog before ShowModal, because OnInitDialog fills the
 * controls from them. From then on a control's handler writes its value into m_settings, and
 * RefreshPreview passes a copy to the preview. The number fields share one table, reached through
 * FieldOf: TakeTyped reads it while the user types, Validate when a field loses the focus. The
 * Apply To tree works on the landmasses themselves through m_items, so Cancel discards m_settings
 * but leaves those switches as they are.
 */
#include "ui/ShorelineOptionsDlg.h"

#include "items/landmass/LandmassItem.h"
#include "render/PictureLibrary.h"
#include "ui/LineStyleCombo.h"
#include "ui/MainFrameEvents.h"
#include "ui/NumericField.h"
#include "ui/ShorelinePreviewStatic.h"
#include "ui/SmallDialog.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/ThemeColors.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"
#include "ui/wxTreeCheckCtrl.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>

// One number field: its id, limits, text form, the unit the slider writes
// and where the working settings keep its value.
struct CShorelineOptionsDlg::NumberField {
    // Both the window id of the control and the key that FieldOf searches by.
    int id;
    int min;
    int max;
    const wchar_t* format;
    const wchar_t* suffix;
    // A pointer to member, since the table is static while the control belongs to one dialog; the
    // methods apply it to this.
    wxComboSlider* CShorelineOptionsDlg::*control;
    std::function<int(const CShorelineSettings&)> get;
    std::function<void(CShorelineSettings&, int)> set;
};

namespace {

// Packs a colour as 0xAARRGGBB with the alpha byte set to 255, whatever alpha the wxColour
// carries. Red 18, green 52 and blue 86 give 0xFF123456.
uint32_t OpaqueColour(const wxColour& colour)
{
    return 0xFF000000u + uint32_t(colour.Red()) * 65536u + uint32_t(colour.Green()) * 256u + uint32_t(colour.Blue());
}

// Reverses OpaqueColour for the three colour bytes. The top byte is dropped, so 0x80123456 and
// 0xFF123456 give the same colour.
wxColour ColourOf(uint32_t argb)
{
    return wxColour((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// Changes one property of the outline and keeps the rest: the outline is copied out, the given
// setter runs on the copy, and the copy is put back. Without the final SetOutline the settings
// would not change.
void SetLineValue(CShorelineSettings& settings, void (COutlineProp::*set)(int), int value)
{
    COutlineProp line = settings.GetOutline();
    (line.*set)(value);
    settings.SetOutline(line);
}

using D = CShorelineOptionsDlg;

}  // namespace

wxBEGIN_EVENT_TABLE(CShorelineOptionsDlg, wxDialog)
    EVT_INIT_DIALOG(CShorelineOptionsDlg::OnInitDialog)
    EVT_CHOICE(ID_SHORELINE_TYPE, CShorelineOptionsDlg::OnTypeSelected)
    EVT_COLOURPICKER_CHANGED(ID_SHORELINE_COLOR, CShorelineOptionsDlg::OnColourChanged)
    EVT_TEXT(ID_SHORELINE_REACH, CShorelineOptionsDlg::OnReachText)
    EVT_TEXT(ID_SHORELINE_OPACITY, CShorelineOptionsDlg::OnOpacityText)
    EVT_TEXT(ID_SHORELINE_LEVELS, CShorelineOptionsDlg::OnLevelsText)
    EVT_TEXT(ID_SHORELINE_SCALE, CShorelineOptionsDlg::OnScaleText)
    EVT_COMBOBOX(ID_SHORELINE_STYLE, CShorelineOptionsDlg::OnStyleSelected)
    EVT_TEXT(ID_SHORELINE_LINE_SIZE, CShorelineOptionsDlg::OnLineSizeText)
    EVT_CHECKBOX(ID_SHORELINE_LINE_FADE, CShorelineOptionsDlg::OnLineFadeClicked)
    EVT_CHECKBOX(ID_SHORELINE_PROG_DASH, CShorelineOptionsDlg::OnProgDashClicked)
    EVT_CHECKBOX(ID_SHORELINE_SELECT_ALL, CShorelineOptionsDlg::OnSelectAllClicked)
    EVT_TREE_STATE_IMAGE_CLICK(wxID_ANY, CShorelineOptionsDlg::OnApplyToCheckClicked)
    EVT_BUTTON(ID_SHORELINE_SKETCH, CShorelineOptionsDlg::OnTextureSampleClicked)
    EVT_BUTTON(ID_SHORELINE_OK, CShorelineOptionsDlg::OnOkClicked)
wxEND_EVENT_TABLE()

const CShorelineOptionsDlg::NumberField* CShorelineOptionsDlg::FieldOf(int id) const
{
    // Built on the first call and shared by later ones. Reach, levels and scale sit directly in
    // the settings, while opacity and line size belong to the outline and are written through
    // SetLineValue. A new row also needs its control in the focus loop of CreateControls and its
    // id in the range loop of OnInitDialog.
    static const NumberField fields[] = {
        {ID_SHORELINE_REACH, 15, 1000, L"%d px", L"px", &D::m_reach,
         [](const CShorelineSettings& s) { return s.GetSize(); },
         [](CShorelineSettings& s, int v) { s.SetSize(v); }},
        {ID_SHORELINE_OPACITY, 1, 100, L"%d%%", L"%", &D::m_opacity,
         [](const CShorelineSettings& s) { return s.GetOutline().GetOpacity(); },
         [](CShorelineSettings& s, int v) { SetLineValue(s, &COutlineProp::SetOpacity, v); }},
        {ID_SHORELINE_LEVELS, 1, 6, L"%d", L"", &D::m_levels,
         [](const CShorelineSettings& s) { return s.GetLevel(); },
         [](CShorelineSettings& s, int v) { s.SetLevel(v); }},
        {ID_SHORELINE_SCALE, 10, 300, L"%d%%", L"%", &D::m_scale,
         [](const CShorelineSettings& s) { return s.GetScale(); },
         [](CShorelineSettings& s, int v) { s.SetScale(v); }},
        {ID_SHORELINE_LINE_SIZE, 1, 10, L"%d px", L"px", &D::m_lineSize,
         [](const CShorelineSettings& s) { return s.GetOutline().GetSize(); },
         [](CShorelineSettings& s, int v) { SetLineValue(s, &COutlineProp::SetSize, v); }},
    };
    for (const NumberField& field : fields)
        if (field.id == id)
            return &field;
    // Null means that the id is no number field. OnNumberKillFocus tests for it; WriteField,
    // TakeTyped and Validate use the result directly, so they must be given an id from the table.
    return nullptr;
}

// The caller's settings are written on OK alone; after Cancel they are as they were. The items and
// texture sources are used through pointers while the dialog runs, so they must stay alive until
// this returns.
bool EditShorelineWithDialog(int theme, int color, CShorelineSettings& settings, const CCanvasProperties& canvas,
                             const std::vector<CItem*>& items,
                             const std::vector<std::unique_ptr<CTextureSet>>* textureSets,
                             CPictureLibrary* textureLibrary, bool* flagsChanged)
{
    CShorelineOptionsDlg dialog(theme, color, nullptr, ID_SHORELINE_OPTIONS_DLG, _("Shoreline Options"),
                                wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    dialog.SetTextureSources(textureSets, textureLibrary);
    dialog.SetSettings(settings);
    dialog.SetCanvasProperties(canvas);
    dialog.SetItems(items);
    const bool ok = dialog.ShowModal() == wxID_OK;
    // Reported before the result is looked at, because a landmass switched in the Apply To list
    // stays switched after Cancel and the caller has to hear of it then too.
    if (flagsChanged)
        *flagsChanged = dialog.ChangedLandmassFlags();
    if (!ok)
        return false;
    settings = dialog.GetSettings();
    return true;
}

// The theme and colour are set in the initialiser list because CreateControls, passed here as a
// callback, already reads them.
CShorelineOptionsDlg::CShorelineOptionsDlg(int theme, int color, wxWindow* parent, wxWindowID id,
                                           const wxString& caption, const wxPoint& pos, const wxSize& size,
                                           long style)
    : m_theme(theme), m_color(color)
{
    CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

CShorelineOptionsDlg::~CShorelineOptionsDlg() = default;

// Keeps the two pointers without taking ownership. The library may be null: SketchTextureIndex
// then gives -1 for both indexes, and a picked texture is not stored in the settings.
void CShorelineOptionsDlg::SetTextureSources(const TextureSets* sets, CPictureLibrary* library)
{
    m_textureSets = sets;
    m_textureLibrary = library;
}

// Builds the controls and their layout but gives them no values; those come in OnInitDialog, once
// the setters have run. The windows are owned by their parents and the sizers by the dialog, so
// nothing here is deleted by hand.
void CShorelineOptionsDlg::CreateControls()
{
    const int border = 5;
    const auto cell = wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL;
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);
    auto* left = new wxBoxSizer(wxVERTICAL);
    top->Add(left, 0, wxGROW | wxALL, border);

    auto* grid = new wxFlexGridSizer(4, 4, 0, 0);
    left->Add(grid, 0, wxALL, border);
    const auto number = [this](wxWindow* parent, int id, int width) {
        return new wxComboSlider(parent, id, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(width), -1),
                                 wxTE_PROCESS_ENTER);
    };
    const auto label = [](wxWindow* parent, const wxString& text) {
        return new wxStaticText(parent, wxID_STATIC, text);
    };
    grid->Add(label(this, _("Type")), 0, cell, border);
    // The position in this list is stored as the type and the type is used to select the entry, so
    // the order of the names must follow the values of the types.
    m_type = new wxChoice(this, ID_SHORELINE_TYPE);
    // Filled here, so that the dialog's layout leaves room for the longest.
    for (const wxString& type : {_("Outline"), _("Shade"), _("Shadeline"), _("Sketch"), _("Stroke")})
        m_type->Append(type);
    grid->Add(m_type, 0, cell, border);
    grid->Add(label(this, _("Color")), 0, cell, border);
    m_colour = new wxColourPickerInvalidCtrl(m_theme, m_color, this, ID_SHORELINE_COLOR, wxNullColour,
                                             wxDefaultPosition, FromDIP(wxSize(55, 26)));
    grid->Add(m_colour, 0, cell, border);
    grid->Add(label(this, _("Reach")), 0, cell, border);
    m_reach = number(this, ID_SHORELINE_REACH, 73);
    grid->Add(m_reach, 0, cell, border);
    grid->Add(label(this, _("Opacity")), 0, cell, border);
    m_opacity = number(this, ID_SHORELINE_OPACITY, 70);
    grid->Add(m_opacity, 0, cell, border);
    m_levelsLabel = label(this, _("Levels"));
    grid->Add(m_levelsLabel, 0, cell, border);
    m_levels = number(this, ID_SHORELINE_LEVELS, 70);
    grid->Add(m_levels, 0, cell, border);
    // The two spacers fill the last two cells of the third row, after Levels. Without them Sketch
    // and Scale would move up beside it, as the grid fills its cells in order.
    grid->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, border);
    grid->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, border);
    m_sketchLabel = label(this, _("Sketch"));
    grid->Add(m_sketchLabel, 0, cell, border);
    m_sample = new CTextureSample(this, ID_SHORELINE_SKETCH, wxDefaultPosition, FromDIP(wxSize(55, 20)));
    grid->Add(m_sample, 0, cell, border);
    m_scaleLabel = label(this, _("Scale"));
    grid->Add(m_scaleLabel, 0, cell, border);
    m_scale = number(this, ID_SHORELINE_SCALE, 70);
    grid->Add(m_scale, 0, cell, border);

    auto* boxes = new wxBoxSizer(wxHORIZONTAL);
    left->Add(boxes, 0, wxGROW | wxALL, border);
    auto* lineSizer = new wxStaticBoxSizer(wxVERTICAL, this, _("Line Options"));
    // The line controls take the static box as their parent, not the dialog, which makes them
    // grandchildren when SetAppTheme walks the windows.
    wxStaticBox* lineBox = lineSizer->GetStaticBox();
    boxes->Add(lineSizer, 0, wxALL, border);
    auto* lineGrid = new wxFlexGridSizer(4, 2, 0, 0);
    lineSizer->Add(lineGrid, 0, wxALL, border);
    m_styleLabel = label(lineBox, _("Style"));
    lineGrid->Add(m_styleLabel, 0, cell, border);
    m_style = new CLineStyleCombo(lineBox, ID_SHORELINE_STYLE);
    m_style->SetSampleKind(CLineStyleCombo::kDashStyles);
    lineGrid->Add(m_style, 0, cell, border);
    m_lineSizeLabel = label(lineBox, _("Size"));
    lineGrid->Add(m_lineSizeLabel, 0, cell, border);
    m_lineSize = number(lineBox, ID_SHORELINE_LINE_SIZE, 70);
    lineGrid->Add(m_lineSize, 0, cell, border);
    m_lineFade = new wxCheckBox(lineBox, ID_SHORELINE_LINE_FADE, _("Progressive Fade"));
    lineSizer->Add(m_lineFade, 0, wxALL, border);
    m_progDash = new wxCheckBox(lineBox, ID_SHORELINE_PROG_DASH, _("Progressive Dash"));
    lineSizer->Add(m_progDash, 0, wxALL, border);

    auto* applySizer = new wxStaticBoxSizer(wxVERTICAL, this, _("Apply To"));
    wxStaticBox* applyBox = applySizer->GetStaticBox();
    boxes->Add(applySizer, 1, wxGROW | wxALL, border);
    m_selectAll = new wxCheckBox(applyBox, ID_SHORELINE_SELECT_ALL, _("Select All"));
    applySizer->Add(m_selectAll, 0, wxALL, border);
    m_applyTo = new wxTreeCheckCtrl(applyBox, ID_SHORELINE_APPLY_TO, wxDefaultPosition, FromDIP(wxSize(150, 150)),
                                    wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT);
    m_applyTo->SetEyeImages(m_color);
    applySizer->Add(m_applyTo, 1, wxGROW | wxALL, border);

    auto* right = new wxBoxSizer(wxVERTICAL);
    top->Add(right, 0, wxGROW | wxALL, border);
    m_preview = new CShorelinePreviewStatic(this, ID_SHORELINE_PREVIEW_WINDOW, wxDefaultPosition,
                                            FromDIP(wxSize(220, 220)), 0);
    right->Add(m_preview, 0, wxALL, border);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    right->Add(buttons, 0, wxALIGN_RIGHT | wxALL, border);
    buttons->Add(new wxButton(this, ID_SHORELINE_OK, _("OK")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    // Makes the custom id the dialog's accepting button in place of wxID_OK. The click itself is
    // handled by OnOkClicked.
    SetAffirmativeId(ID_SHORELINE_OK);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

    // Focus events do not travel up to the parent window as command events do, so the handler is
    // bound to each field and not listed in the event table.
    for (wxComboSlider* field : {m_reach, m_opacity, m_levels, m_scale, m_lineSize})
        field->Bind(wxEVT_KILL_FOCUS, &CShorelineOptionsDlg::OnNumberKillFocus, this);
    Bind(TexturePickedEvent, &CShorelineOptionsDlg::OnTexturePicked, this);
    // Comes last because SetAppTheme colours the children that exist when it runs; a control
    // created later would keep its default colours.
    if (m_theme == 1)
        SetAppTheme(m_theme);
}

void CShorelineOptionsDlg::SetAppTheme(int theme)
{
    // The line and Apply To controls are children of their boxes: two
    // levels take the colours.
    SetBackgroundColour(CThemeColors::GetWindowBackground(theme));
    const wxColour background = CThemeColors::GetWindowBackground(theme);
    const wxColour text = CThemeColors::GetTextColour(theme);
    for (wxWindow* child : GetChildren()) {
        child->SetBackgroundColour(background);
        child->SetForegroundColour(text);
        for (wxWindow* grandchild : child->GetChildren()) {
            grandchild->SetBackgroundColour(background);
            grandchild->SetForegroundColour(text);
        }
    }
    Refresh(true);
}

// Fills the dialog just before it appears. The preview gets its library and canvas first, since
// UpdateControls starts by sending it the settings.
void CShorelineOptionsDlg::OnInitDialog(wxInitDialogEvent& event)
{
    m_preview->SetPictureLibrary(m_textureLibrary);
    m_preview->SetCanvasProperties(m_canvas);
    for (int id : {ID_SHORELINE_LEVELS, ID_SHORELINE_REACH, ID_SHORELINE_OPACITY, ID_SHORELINE_LINE_SIZE,
                   ID_SHORELINE_SCALE}) {
        // Limits and suffixes come from the table, so the sliders and the checks on typed text
        // work with the same range.
        const NumberField* field = FieldOf(id);
        (this->*field->control)->SetRange(field->min, field->max);
        (this->*field->control)->SetSuffix(field->suffix);
    }
    // Created as a child of the dialog, which destroys it, and kept hidden until the texture
    // sample is clicked.
    m_picker = new CTexturePickerDlg;
    m_picker->SetTextureSets(m_textureSets);
    m_picker->Create(this, ID_SHORELINE_TEXTURE_PICKER, _("Texture Picker"), wxDefaultPosition, wxSize(380, 300),
                     wxTAB_TRAVERSAL | wxFRAME_NO_TASKBAR);
    m_picker->Hide();
    m_sample->SetFlag(true);
    m_sample->SetTextureSets(m_textureSets);
    // Five entries, selected by indexes 0 to 4; that is why the style is clamped to this range
    // elsewhere. They must be present before UpdateControls selects one.
    for (const wchar_t* style : {L"_______", L"- - - -", L" . . . ", L"-.-.-.-", L"-..-..-"})
        m_style->Append(style);
    UpdateControls();
    // Set last, so that a field losing the focus while the controls are still being filled does
    // not run Validate on unfinished text.
    m_initialised = true;
    event.Skip();
}

void CShorelineOptionsDlg::RefreshPreview()
{
    m_preview->SetSettings(CShorelineSettings(m_settings));
}

// Puts the stored value into the control in the field's own text form: a reach of 120 is shown as
// "120 px", an opacity of 80 as "80%".
void CShorelineOptionsDlg::WriteField(int id)
{
    const NumberField* field = FieldOf(id);
    (this->*field->control)->SetValue(wxString::Format(field->format, field->get(m_settings)));
}

// The settings keep the texture by folder and picture name, so the indexes are looked up anew at
// each call and follow the library as it stands.
std::pair<int, int> CShorelineOptionsDlg::SketchTextureIndex() const
{
    if (!m_textureLibrary)
        return {-1, -1};
    const wxString folder = m_settings.GetTextureFolder();
    return {m_textureLibrary->GetFolderIndex(folder, wxString()),
            m_textureLibrary->FindIndex(m_settings.GetTextureName(), folder, wxString())};
}

void CShorelineOptionsDlg::ShowSketchTexture()
{
    const auto [set, picture] = SketchTextureIndex();
    m_sample->SetTextureSet(set);
    m_sample->SetTexture(picture);
}

// Brings the controls in line with m_settings. The enabling steps depend on the type and the dash
// setting, and the Select All box on the tree rows, so FillApplyToList has to run before
// AreAllApplyToChecked.
void CShorelineOptionsDlg::UpdateControls()
{
    RefreshPreview();
    for (int id : {ID_SHORELINE_REACH, ID_SHORELINE_LINE_SIZE, ID_SHORELINE_OPACITY, ID_SHORELINE_SCALE})
        WriteField(id);
    // A stored style outside the list shows the nearest entry, so 7 selects entry 4. The setting
    // itself is not altered.
    m_style->SetSelection(std::clamp(m_settings.GetOutline().GetStyle(), 0, 4));
    m_colour->SetColour(ColourOf(m_settings.GetColor()));
    m_lineFade->SetValue(m_settings.GetLineFade());
    m_progDash->SetValue(m_settings.GetProgDash());
    m_type->SetSelection(std::clamp(m_settings.GetType(), 0, 4));
    ShowSketchTexture();
    EnableByType();
    const int type = m_settings.GetType();
    // Levels have no use for these two types. Their field is left unwritten here and is filled by
    // OnTypeSelected when a type that uses it is chosen.
    if (type != SHORE_EDGE_SKETCH && type != SHORE_EDGE_STROKE)
        WriteField(ID_SHORELINE_LEVELS);
    EnableLineOptions(m_settings.DrawsLines());
    FillApplyToList();
    m_selectAll->SetValue(AreAllApplyToChecked());
}

// Enables the controls that the type uses. The comparison relies on the types with levels having
// the lowest values, up to SHORE_EDGE_SHADELINE; Stroke gets neither levels nor the sketch
// controls.
void CShorelineOptionsDlg::EnableByType()
{
    const int type = m_settings.GetType();
    const bool levels = type <= SHORE_EDGE_SHADELINE;
    const bool sketch = type == SHORE_EDGE_SKETCH;
    m_levelsLabel->Enable(levels);
    m_levels->Enable(levels);
    m_sketchLabel->Enable(sketch);
    m_sample->Enable(sketch);
    m_scaleLabel->Enable(sketch);
    m_scale->Enable(sketch);
}

// The style needs one condition more than the rest: progressive dash replaces the choice of a
// style, so the list stays disabled while that is on.
void CShorelineOptionsDlg::EnableLineOptions(bool enable)
{
    const bool style = enable && !m_settings.GetProgDash();
    m_styleLabel->Enable(style);
    m_style->Enable(style);
    m_lineSizeLabel->Enable(enable);
    m_lineSize->Enable(enable);
    m_lineFade->Enable(enable);
    m_progDash->Enable(enable);
}

// Stores the new type first, because EnableByType and DrawsLines read it from the settings. The
// fields that the type uses are then filled again, as UpdateControls may have left the levels
// empty.
void CShorelineOptionsDlg::OnTypeSelected(wxCommandEvent&)
{
    // With nothing selected GetSelection gives -1, which becomes type 0.
    m_settings.SetType(std::max(m_type->GetSelection(), 0));
    const int type = m_settings.GetType();
    if (type == SHORE_EDGE_SKETCH) {
        ShowSketchTexture();
        WriteField(ID_SHORELINE_SCALE);
    } else if (type != SHORE_EDGE_STROKE) {
        WriteField(ID_SHORELINE_LEVELS);
    }
    EnableByType();
    if (m_settings.DrawsLines()) {
        WriteField(ID_SHORELINE_LINE_SIZE);
        m_style->SetSelection(std::clamp(m_settings.GetOutline().GetStyle(), 0, 4));
        m_lineFade->SetValue(m_settings.GetLineFade());
        m_progDash->SetValue(m_settings.GetProgDash());
    }
    EnableLineOptions(m_settings.DrawsLines());
    RefreshPreview();
}

void CShorelineOptionsDlg::OnColourChanged(wxColourPickerEvent&)
{
    m_settings.SetColor(OpaqueColour(m_colour->GetColour()));
    RefreshPreview();
}

// Takes over a number while it is being typed and never rewrites the control, so the user can go
// on typing. On the way to a reach of 120 the text is "1" and then "12", both below the minimum of
// 15; Validate settles what remains once the focus leaves.
void CShorelineOptionsDlg::TakeTyped(int id)
{
    const NumberField* field = FieldOf(id);
    int value = 0;
    // The settings and the preview change only when TakeTypedNumber reports a number to take;
    // otherwise the earlier value stays.
    if (TakeTypedNumber((this->*field->control)->GetValue(), CNumberRange{field->min, field->max, wxString(), wxString()},
                        field->get(m_settings), value)) {
        field->set(m_settings, value);
        RefreshPreview();
    }
}

void CShorelineOptionsDlg::OnReachText(wxCommandEvent&)
{
    TakeTyped(ID_SHORELINE_REACH);
}

void CShorelineOptionsDlg::OnOpacityText(wxCommandEvent&)
{
    TakeTyped(ID_SHORELINE_OPACITY);
}

void CShorelineOptionsDlg::OnLevelsText(wxCommandEvent&)
{
    TakeTyped(ID_SHORELINE_LEVELS);
}

void CShorelineOptionsDlg::OnScaleText(wxCommandEvent&)
{
    TakeTyped(ID_SHORELINE_SCALE);
}

void CShorelineOptionsDlg::OnLineSizeText(wxCommandEvent&)
{
    TakeTyped(ID_SHORELINE_LINE_SIZE);
}

// Settles a field when the user leaves it. If the text already stands for the stored value, just
// its form is restored: "120" becomes "120 px". Otherwise the number from ClampTypedNumber is
// stored and written back, so that control and settings agree again.
void CShorelineOptionsDlg::Validate(int id)
{
    const NumberField* field = FieldOf(id);
    wxComboSlider* control = this->*field->control;
    const wxString text = control->GetValue();
    if (ParseFieldNumber(text) == field->get(m_settings)) {
        // The levels keep what was typed after the number.
        if (id != ID_SHORELINE_LEVELS)
            WriteField(id);
        return;
    }
    const CNumberRange range{field->min, field->max, field->format, wxS("Quillmere"), wxICON_ERROR};
    field->set(m_settings, ClampTypedNumber(text, range, nullptr));
    WriteField(id);
    RefreshPreview();
}

// Serves the five number fields and finds the right one by the id of the event. Skip lets the
// control do its own work on losing the focus.
void CShorelineOptionsDlg::OnNumberKillFocus(wxFocusEvent& event)
{
    if (m_initialised) {
        const int id = event.GetId();
        if (FieldOf(id))
            Validate(id);
    }
    event.Skip();
}

void CShorelineOptionsDlg::OnStyleSelected(wxCommandEvent&)
{
    SetLineValue(m_settings, &COutlineProp::SetStyle, std::max(m_style->GetSelection(), 0));
    RefreshPreview();
}

void CShorelineOptionsDlg::OnLineFadeClicked(wxCommandEvent&)
{
    m_settings.SetLineFade(m_lineFade->GetValue());
    RefreshPreview();
}

// Switches the style list along with the box. The line options need no test here, since the box is
// disabled when the type draws no lines.
void CShorelineOptionsDlg::OnProgDashClicked(wxCommandEvent&)
{
    m_settings.SetProgDash(m_progDash->GetValue());
    m_styleLabel->Enable(!m_settings.GetProgDash());
    m_style->Enable(!m_settings.GetProgDash());
    RefreshPreview();
}

// Ends with wxID_OK because EditShorelineWithDialog compares against it; the default handling
// would return the button's own id.
void CShorelineOptionsDlg::OnOkClicked(wxCommandEvent&)
{
    EndModal(wxID_OK);
}

// Opens the picker below the sample with the current texture selected. The rectangle is in screen
// coordinates because the picker is a window of its own.
void CShorelineOptionsDlg::OnTextureSampleClicked(wxCommandEvent&)
{
    const wxRect rect(m_sample->GetScreenPosition(), m_sample->GetSize());
    const auto [set, picture] = SketchTextureIndex();
    m_picker->SelectTextureSet(set);
    m_picker->SelectTexture(picture);
    m_picker->ShowBelow(rect, true);
}

// The event's integer carries both the set and the picture, which the two helpers take apart. The
// set index also serves as the folder index of the library, so the texture sets and the library's
// folders must be in the same order.
void CShorelineOptionsDlg::OnTexturePicked(wxCommandEvent& event)
{
    // Events from any other sender are ignored.
    if (event.GetEventObject() != m_picker)
        return;
    const int set = PickedTextureSet(event.GetInt());
    const int picture = PickedTexture(event.GetInt());
    m_sample->SetTextureSet(set);
    if (m_textureLibrary)
        m_settings.SetTextureFolder(m_textureLibrary->GetFolderName(set, 0));
    m_sample->SetTexture(picture);
    if (m_textureLibrary)
        m_settings.SetTextureName(m_textureLibrary->GetPictureName(picture, set, 0));
    RefreshPreview();
}

// Adds one row per item from index 1 on, a null item or one that is no landmass included, so that
// row n, counted from 0, belongs to m_items[n + 1]. The click handlers rely on this; leaving out a
// row would switch the wrong landmass.
void CShorelineOptionsDlg::FillApplyToList()
{
    m_applyTo->DeleteAllItems();
    m_applyTo->Refresh();
    const wxTreeItemId root = m_applyTo->AddRoot(wxEmptyString);
    for (size_t k = 1; k < m_items.size(); ++k) {
        CItem* item = m_items[k];
        const CItemProperties* properties = item ? item->GetProperties() : nullptr;
        const wxTreeItemId row = m_applyTo->AppendItem(root, properties ? properties->GetName().GetName() : wxString());
        m_applyTo->ResetCheck(row);
        const auto* landmass = dynamic_cast<CLandmassItem*>(item);
        // Items that are no landmass start unchecked, as does a landmass with its shoreline
        // hidden.
        m_applyTo->SetCheck(row, landmass && landmass->IsShorelineVisible() ? 1 : 0);
    }
    m_applyTo->ExpandAll();
}

// One unchecked row is enough for false, and so is a tree without a root.
bool CShorelineOptionsDlg::AreAllApplyToChecked() const
{
    const wxTreeItemId root = m_applyTo->GetRootItem();
    if (!root.IsOk())
        return false;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId row = m_applyTo->GetFirstChild(root, cookie); row.IsOk(); row = m_applyTo->GetNextSibling(row))
        if (m_applyTo->GetCheck(row) != 1)
            return false;
    return true;
}

// Finds the clicked row by walking rows and items side by side from k = 1. The check is read as
// the new state, so the tree must have switched it before the event arrives.
void CShorelineOptionsDlg::OnApplyToCheckClicked(wxTreeEvent& event)
{
    const wxTreeItemId clicked = event.GetItem();
    if (clicked.IsOk()) {
        const bool on = m_applyTo->GetCheck(clicked) == 1;
        wxTreeItemIdValue cookie;
        size_t k = 1;
        for (wxTreeItemId row = m_applyTo->GetFirstChild(m_applyTo->GetRootItem(), cookie);
             row.IsOk() && k < m_items.size(); row = m_applyTo->GetNextSibling(row), ++k) {
            if (row != clicked)
                continue;
            // A landmass that already has the wanted state is not written, so m_flagsChanged
            // reports real changes and not mere clicks.
            if (auto* landmass = dynamic_cast<CLandmassItem*>(m_items[k]);
                landmass && landmass->IsShorelineVisible() != on) {
                landmass->SetShorelineVisible(on);
                m_flagsChanged = true;
            }
            break;
        }
    }
    m_selectAll->SetValue(AreAllApplyToChecked());
    event.Skip();
}

// Gives the rows the state of the box and passes it on to the landmasses behind them. With no rows
// to check, the box is cleared again.
void CShorelineOptionsDlg::OnSelectAllClicked(wxCommandEvent&)
{
    const bool on = m_selectAll->GetValue();
    const wxTreeItemId root = m_applyTo->GetRootItem();
    if (!root.IsOk())
        return;
    if (m_applyTo->GetChildrenCount(root, false) == 0) {
        m_selectAll->SetValue(false);
        return;
    }
    wxTreeItemIdValue cookie;
    size_t k = 1;
    for (wxTreeItemId row = m_applyTo->GetFirstChild(root, cookie); row.IsOk();
         row = m_applyTo->GetNextSibling(row), ++k) {
        m_applyTo->SetCheck(row, on ? 1 : 0);
        // The index is tested here because the loop runs over the rows; a row without an item
        // would just get its check mark.
        auto* landmass = k < m_items.size() ? dynamic_cast<CLandmassItem*>(m_items[k]) : nullptr;
        if (landmass && landmass->IsShorelineVisible() != on) {
            landmass->SetShorelineVisible(on);
            m_flagsChanged = true;
        }
    }
}
