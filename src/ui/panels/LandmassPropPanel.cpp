/*
 * Edits one landmass record, m_properties, through sliders, colour buttons, text fields and five
 * sections that can each be switched on and off. LoadControls copies the record into the controls;
 * the event handlers go the other way, changing a copy of a sub-record, setting it back and
 * calling NotifyChanged. Whole-number fields share the kNumbers table, while the texture angle,
 * the image offsets, the colours and the background image have code of their own. Two flags govern
 * the handlers: m_loading mutes them while code writes to a control, and m_locked blocks edits.
 * CreateSections has to run before the record can be shown, since LoadControls stops early while
 * the controls are missing.
 */
#include "ui/panels/LandmassPropPanel.h"

#include "ui/ItemPreviewStatic.h"
#include "ui/MainFrameEvents.h"
#include "ui/NumericField.h"
#include "ui/panels/ImageOffsetField.h"
#include "ui/panels/TextureAngleField.h"
#include "ui/QuestionDlg.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"

#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

// Lets wxWidgets create the panel by class name, which needs a constructor without arguments; the
// controls are therefore built separately, in CreateSections.
wxIMPLEMENT_DYNAMIC_CLASS(CLandmassPropPanel, wxPanel);

namespace {

using Record = CLandmassProperties;

// A printf pattern: 80 becomes "80%", the doubled sign giving one literal percent. CreateSections
// also compares a row's format with this string to choose the suffix, so a third format would need
// its own case there.
const wxString kPercent = wxS("%d%%");
const wxString kPixels = wxS("%d px");

// One whole-number field: its range, how its value is written, and the
// record value it edits with that value's valid bit.
struct NumberRow {
    wxWindowID id;
    // Both bounds are inclusive. They set the slider's range in AddSlider and the accepted range
    // in RangeOf, so the two can't drift apart.
    int min;
    int max;
    const wxString& format;
    int (*get)(const Record&);
    // False stands for a mixed value: the merged record holds some number, but the field is shown
    // blank.
    bool (*valid)(const Record&);
    // Writes through a copy of the sub-record that is then set back whole, so the other values of
    // that sub-record keep what they had.
    void (*set)(Record&, int);
};

// Reads, tests and writes one value of a sub-record.
#define QLM_SUB_VALUE(Sub, Value, Bit)                                                                   \
    [](const Record& r) { return int(r.Get##Sub().Get##Value()); },                                     \
        [](const Record& r) { return r.Get##Sub().IsValid(Bit); },                                      \
        [](Record& r, int v) {                                                                           \
            auto sub = r.Get##Sub();                                                                     \
            sub.Set##Value(v);                                                                           \
            r.Set##Sub(sub);                                                                             \
        }

// The order matters: CreateSections fills m_numbers by walking this table, and LoadControls then
// pairs m_numbers[i] with kNumbers[i]. A new row also needs a slider created with its id in
// CreateSections, because the lookup there uses the found window without a null check.
const NumberRow kNumbers[] = {
    {ID_LANDMASS_OPACITY, 1, 100, kPercent, [](const Record& r) { return r.GetOpacity(); },
     [](const Record& r) { return r.IsValid(Record::kOpacity); }, [](Record& r, int v) { r.SetOpacity(v); }},
    {ID_LANDMASS_OUTLINE_SIZE, 1, 10, kPixels, QLM_SUB_VALUE(Outline, Size, COutlineProp::kSize)},
    {ID_LANDMASS_OUTLINE_OPACITY, 1, 100, kPercent, QLM_SUB_VALUE(Outline, Opacity, COutlineProp::kOpacity)},
    {ID_LANDMASS_SHADOW_SPREAD, 10, 140, kPixels, QLM_SUB_VALUE(Shadow, Size, CShadowProp::kSize)},
    {ID_LANDMASS_SHADOW_OPACITY, 1, 100, kPercent, QLM_SUB_VALUE(Shadow, Opacity, CShadowProp::kOpacity)},
    {ID_LANDMASS_TEXTURE_SCALE, 10, 200, kPercent, QLM_SUB_VALUE(Texture, Scale, CTextureProp::kScale)},
    {ID_LANDMASS_TEXTURE_OPACITY, 1, 100, kPercent, QLM_SUB_VALUE(Texture, Opacity, CTextureProp::kOpacity)},
    {ID_LANDMASS_IMAGE_SCALE, 1, 800, kPercent, QLM_SUB_VALUE(BackgroundImage, Scale, CImageProp::kScale)},
    {ID_LANDMASS_IMAGE_OPACITY, 1, 100, kPercent, QLM_SUB_VALUE(BackgroundImage, Opacity, CImageProp::kOpacity)},
    {ID_LANDMASS_SOLID_FILL_OPACITY, 1, 100, kPercent,
     QLM_SUB_VALUE(SolidFill, Opacity, CSolidFillProp::kOpacity)},
};

#undef QLM_SUB_VALUE

// Gives null for an id without a row, such as the texture angle or the offsets. AddSlider and
// OnFieldKillFocus rely on that to tell table fields from the others.
const NumberRow* FindNumber(wxWindowID id)
{
    for (const NumberRow& row : kNumbers)
        if (row.id == id)
            return &row;
    return nullptr;
}

// The angle stays out of kNumbers because it is a double with decimals, while the table handles
// int values. Both ends are allowed, so 0 and 360 are each valid.
constexpr double kAngleMin = 0.0;
constexpr double kAngleMax = 360.0;

// The range message of the landmass panel: "Invalid Value", the error icon,
// no parent.
CNumberRange RangeOf(const NumberRow& row)
{
    return CNumberRange{row.min, row.max, row.format, _("Invalid Value"), wxOK | wxICON_ERROR};
}

wxString NumberText(const NumberRow& row, int value)
{
    return wxString::Format(row.format, value);
}

wxString AngleText(double angle)
{
    // Two decimals and a degree sign, so 45.5 reads "45.50°". The text is rounded and can differ
    // from the stored angle, which is why ValidateTextureAngle takes care not to read it back.
    return wxString::Format(wxS("%0.2f"), angle) + wxString(wxUniChar(0xB0));
}

wxColour ColourOf(uint32_t argb)
{
    // The record packs a colour as alpha, red, green, blue from the high byte down, while wxColour
    // takes red, green, blue, alpha. 0x80FF0000 gives red 255, green 0, blue 0, alpha 128.
    return wxColour((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, (argb >> 24) & 0xFF);
}

// The reverse of ColourOf except for alpha, which is forced to 255: red 0x12, green 0x34, blue
// 0x56 give 0xFF123456. The casts to uint32_t keep the shifts unsigned.
uint32_t OpaqueArgb(const wxColour& colour)
{
    return 0xFF000000u | (uint32_t(colour.Red()) << 16) | (uint32_t(colour.Green()) << 8) | colour.Blue();
}

// The section whose header has the id.
int SectionOfId(wxWindowID id)
{
    // The result doubles as an index into m_sections; -1 marks an id that isn't a section header,
    // and OnSectionCheck tests for it before the cast to Section.
    switch (id) {
    case ID_LANDMASS_OUTLINE_SECTION: return CLandmassPropPanel::Outline;
    case ID_LANDMASS_SHADOW_SECTION: return CLandmassPropPanel::Shadow;
    case ID_LANDMASS_TEXTURE_SECTION: return CLandmassPropPanel::Texture;
    case ID_LANDMASS_IMAGE_SECTION: return CLandmassPropPanel::Image;
    case ID_LANDMASS_SOLID_FILL_SECTION: return CLandmassPropPanel::SolidFill;
    default: return -1;
    }
}

}  // namespace

CLandmassPropPanel::CLandmassPropPanel()
{
    // The dialog is created once without a parent and reused by OnBackgroundImageChanged for each
    // chosen file.
    m_question = new CQuestionDlg(nullptr, ID_QUESTION_DLG, _("Quillmere"), wxDefaultPosition, wxSize(400, 300),
                                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
}

CLandmassPropPanel::~CLandmassPropPanel()
{
    // With no parent window to delete it, the dialog has to be destroyed here. Top-level windows
    // go through Destroy rather than delete, so that events still pending for them can be handled
    // first.
    if (m_question)
        m_question->Destroy();
}

// ---- building ------------------------------------------------------------------------

wxWindow* CLandmassPropPanel::AddSection(wxBoxSizer* top, Section section, wxWindowID id, const wxString& title)
{
    auto* sleak = new wxCollapsibleSleak(this, id, title, wxDefaultPosition, wxDefaultSize,
                                         wxTAB_TRAVERSAL | wxNO_BORDER);
    sleak->ShowCheckBox(true);
    top->Add(sleak, 0, wxEXPAND | wxALL, 5);
    // Stored under the enum value, so code can reach the section by index as soon as this returns;
    // the Image section needs that for its opening maker.
    m_sections[section] = sleak;
    // The caller must create its controls as children of this pane, not of the panel:
    // EnableSection works on the pane's children.
    return sleak->GetPane();
}

wxComboSlider* CLandmassPropPanel::AddSlider(wxWindow* pane, wxWindowID id, int width)
{
    auto* slider = new wxComboSlider(pane, id, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(width), -1));
    // The texture angle isn't in the table and gets its range in CreateSections instead.
    if (const NumberRow* row = FindNumber(id))
        slider->SetRange(row->min, row->max);
    return slider;
}

wxColourPickerInvalidCtrl* CLandmassPropPanel::AddColourButton(wxWindow* pane, wxWindowID id)
{
    // Black is only a starting colour until LoadControls sets the record's colour or marks the
    // button invalid. Theme and colour are read at creation; later changes arrive through
    // SetAppTheme and SetAppColor.
    return new wxColourPickerInvalidCtrl(GetAppTheme(), GetAppColor(), pane, id, *wxBLACK, wxDefaultPosition,
                                         FromDIP(wxSize(55, 26)));
}

// Builds the controls first, then fills m_numbers, then binds the handlers. The loops near the end
// depend on that order: they dereference the fields and all five sections without null checks.
void CLandmassPropPanel::CreateSections(wxBoxSizer* top)
{
    const long centred = wxALL | wxALIGN_CENTER_VERTICAL;
    const int border = 5;
    auto label = [](wxWindow* parent, const wxString& text, wxWindowID id = wxID_STATIC) {
        return new wxStaticText(parent, id, text);
    };
    // Gaps and fillers of the sections' grids.
    auto gap = [](wxFlexGridSizer* grid) { grid->Add(1, 5, 0, wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 5); };
    // Fillers take up empty cells. The grids have five columns filled left to right, so a row with
    // just a label and a button needs a gap and two fillers to make five; otherwise the next label
    // would slide up into that row.
    auto filler = [](wxFlexGridSizer* grid) { grid->Add(5, 5, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5); };

    // The Opacity of the whole landmass, below the Name row.
    auto* opacityRow = new wxBoxSizer(wxHORIZONTAL);
    opacityRow->Add(label(this, _("Opacity"), ID_LANDMASS_OPACITY_LABEL), 0, centred, border);
    m_opacity = AddSlider(this, ID_LANDMASS_OPACITY);
    opacityRow->Add(m_opacity, 0, centred, border);
    top->Add(opacityRow, 0, wxEXPAND | wxLEFT | wxRIGHT, border);

    // Outline.
    wxWindow* pane = AddSection(top, Outline, ID_LANDMASS_OUTLINE_SECTION, _("Outline"));
    auto* grid = new wxFlexGridSizer(5, 0, 0);
    grid->Add(label(pane, _("Color"), ID_LANDMASS_OUTLINE_COLOR_LABEL), 0, centred, border);
    m_outlineColor = AddColourButton(pane, ID_LANDMASS_OUTLINE_COLOR);
    grid->Add(m_outlineColor, 0, centred, border);
    gap(grid);
    filler(grid);
    filler(grid);
    grid->Add(label(pane, _("Size"), ID_LANDMASS_OUTLINE_SIZE_LABEL), 0, centred, border);
    grid->Add(AddSlider(pane, ID_LANDMASS_OUTLINE_SIZE), 0, centred, border);
    gap(grid);
    grid->Add(label(pane, _("Opacity"), ID_LANDMASS_OUTLINE_OPACITY_LABEL), 0, centred, border);
    grid->Add(AddSlider(pane, ID_LANDMASS_OUTLINE_OPACITY), 0, centred, border);
    pane->SetSizer(grid);
    grid->SetSizeHints(pane);

    // Shadow.
    pane = AddSection(top, Shadow, ID_LANDMASS_SHADOW_SECTION, _("Shadow"));
    grid = new wxFlexGridSizer(5, 0, 0);
    grid->Add(label(pane, _("Color"), ID_LANDMASS_SHADOW_COLOR_LABEL), 0, centred, border);
    m_shadowColor = AddColourButton(pane, ID_LANDMASS_SHADOW_COLOR);
    grid->Add(m_shadowColor, 0, centred, border);
    gap(grid);
    filler(grid);
    filler(grid);
    grid->Add(label(pane, _("Spread")), 0, centred, border);
    grid->Add(AddSlider(pane, ID_LANDMASS_SHADOW_SPREAD), 0, centred, border);
    gap(grid);
    grid->Add(label(pane, _("Opacity")), 0, centred, border);
    grid->Add(AddSlider(pane, ID_LANDMASS_SHADOW_OPACITY), 0, centred, border);
    pane->SetSizer(grid);
    grid->SetSizeHints(pane);

    // Texture.
    pane = AddSection(top, Texture, ID_LANDMASS_TEXTURE_SECTION, _("Texture"));
    auto* box = new wxBoxSizer(wxVERTICAL);
    grid = new wxFlexGridSizer(5, 0, 0);
    grid->Add(label(pane, _("Texture")), 0, centred, border);
    m_textureSample = new CTextureSample(pane, ID_LANDMASS_TEXTURE_SAMPLE, wxDefaultPosition, FromDIP(wxSize(55, 20)));
    grid->Add(m_textureSample, 0, centred, border);
    gap(grid);
    grid->Add(label(pane, _("Color")), 0, centred, border);
    m_textureColor = AddColourButton(pane, ID_LANDMASS_TEXTURE_COLOR);
    grid->Add(m_textureColor, 0, centred, border);
    grid->Add(label(pane, _("Angle")), 0, centred, border);
    m_textureAngle = new wxComboSlider(pane, ID_LANDMASS_TEXTURE_ANGLE, wxEmptyString, wxDefaultPosition,
                                       wxSize(FromDIP(73), -1));
    grid->Add(m_textureAngle, 0, centred, border);
    gap(grid);
    grid->Add(label(pane, _("Scale")), 0, centred, border);
    grid->Add(AddSlider(pane, ID_LANDMASS_TEXTURE_SCALE), 0, centred, border);
    grid->Add(label(pane, _("Opacity")), 0, centred, border);
    grid->Add(AddSlider(pane, ID_LANDMASS_TEXTURE_OPACITY), 0, centred, border);
    gap(grid);
    box->Add(grid, 0, wxALL, border);
    auto* blendRow = new wxBoxSizer(wxHORIZONTAL);
    blendRow->Add(label(pane, _("Blend Mode"), ID_LANDMASS_BLEND_LABEL), 0, centred, border);
    // Created empty; the entries are appended further down, and their order carries meaning.
    m_blendMode = new wxChoice(pane, ID_LANDMASS_BLEND, wxDefaultPosition, wxSize(FromDIP(70), -1));
    blendRow->Add(m_blendMode, 0, centred, border);
    box->Add(blendRow, 0, wxEXPAND | wxTOP | wxBOTTOM, border);
    pane->SetSizer(box);
    box->SetSizeHints(pane);

    // Background Image.
    pane = AddSection(top, Image, ID_LANDMASS_IMAGE_SECTION, _("Background Image"));
    box = new wxBoxSizer(wxVERTICAL);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(label(pane, _("Image")), 0, centred, border);
    // Read-only: the name changes through the file picker or the section's check box, not by
    // typing.
    m_imageName = new wxTextCtrl(pane, ID_LANDMASS_IMAGE_NAME, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxTE_PROCESS_ENTER | wxTE_READONLY);
    nameRow->Add(m_imageName, 1, centred, border);
    box->Add(nameRow, 0, wxALL, border);
    // The picker below the name once the section first opens.
    m_sections[Image]->SetFirstOpeningMaker([this, pane, box, at = box->GetItemCount(), border] {
        m_imagePicker = MakeImageFilePicker(pane, ID_LANDMASS_IMAGE_FILE, m_imageName);
        box->Insert(at, m_imagePicker, 0, wxEXPAND | wxALL, border);
        box->SetSizeHints(pane);
    });
    // This grid is added to the box after the maker captured its position. At capture the box held
    // one item, the name row, so the picker is later inserted at index 1, between the name and
    // this grid. Adding items above the capture is fine, but moving the capture below this grid
    // would put the picker under it.
    grid = new wxFlexGridSizer(5, 0, 0);
    grid->Add(label(pane, _("Scale")), 0, centred, border);
    grid->Add(AddSlider(pane, ID_LANDMASS_IMAGE_SCALE), 0, centred, border);
    gap(grid);
    grid->Add(label(pane, _("Opacity")), 0, centred, border);
    grid->Add(AddSlider(pane, ID_LANDMASS_IMAGE_OPACITY), 0, wxTOP | wxBOTTOM | wxLEFT | wxALIGN_CENTER_VERTICAL,
              border);
    grid->Add(label(pane, _("X Offset")), 0, centred, border);
    m_xOffset = new wxTextCtrl(pane, ID_LANDMASS_X_OFFSET, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(70), -1));
    // The offsets are plain text fields and have no row in kNumbers, so they are handled by
    // OnOffsetText and ShowOffset without a range check in this panel.
    NameImageOffsetValues(*m_xOffset);
    grid->Add(m_xOffset, 0, centred, border);
    gap(grid);
    grid->Add(label(pane, _("Y Offset")), 0, centred, border);
    m_yOffset = new wxTextCtrl(pane, ID_LANDMASS_Y_OFFSET, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(70), -1));
    NameImageOffsetValues(*m_yOffset);
    grid->Add(m_yOffset, 0, wxTOP | wxBOTTOM | wxLEFT | wxALIGN_CENTER_VERTICAL, border);
    box->Add(grid, 0, wxEXPAND | wxALL, border);
    pane->SetSizer(box);
    box->SetSizeHints(pane);

    // Solid Fill.
    pane = AddSection(top, SolidFill, ID_LANDMASS_SOLID_FILL_SECTION, _("Solid Fill"));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(label(pane, _("Color")), 0, centred, border);
    m_solidFillColor = AddColourButton(pane, ID_LANDMASS_SOLID_FILL_COLOR);
    row->Add(m_solidFillColor, 0, centred, border);
    row->Add(1, 5, 0, wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, border);
    row->Add(label(pane, _("Opacity")), 0, centred, border);
    row->Add(AddSlider(pane, ID_LANDMASS_SOLID_FILL_OPACITY), 0, centred, border);
    pane->SetSizer(row);
    row->SetSizeHints(pane);

    // The number fields with their suffixes, the picker, the sample, the
    // preview and the blend modes.
    for (const NumberRow& number : kNumbers) {
        // FindWindow searches the children recursively, so it also finds sliders inside the
        // section panes. The cast is unchecked: the id must belong to a wxComboSlider.
        auto* field = static_cast<wxComboSlider*>(FindWindow(number.id));
        field->SetSuffix(number.format == kPercent ? wxString(wxS("%")) : wxString(wxS("px")));
        m_numbers.push_back(field);
    }
    // The slider works in whole degrees, 0 to 360, while typed text may carry decimals.
    m_textureAngle->SetRange(int(kAngleMin), int(kAngleMax));
    m_textureAngle->SetSuffix(wxString(wxUniChar(0xB0)));
    m_picker = CreateTexturePicker();
    m_textureSample->SetFlag(true);
    m_textureSample->SetTextureSets(m_textureSets);
    if (CItemPreviewStatic* preview = GetPreview())
        preview->SetBackgroundColor(0xFFFFFF);
    // The position in this list is the stored value: OnBlendMode writes the selected index to the
    // record and LoadControls selects by it. Multiply is 0, Additive 1 and Alpha 2, so reordering
    // would change the meaning of existing records.
    m_blendMode->Append(_("Multiply"));
    m_blendMode->Append(_("Additive"));
    m_blendMode->Append(_("Alpha"));

    // The handlers.
    for (wxComboSlider* field : m_numbers)
        Bind(wxEVT_TEXT, &CLandmassPropPanel::OnNumberText, this, field->GetId());
    // Text events are command events and travel up from the section panes, so binding on the panel
    // with the field's id is enough.
    Bind(wxEVT_TEXT, &CLandmassPropPanel::OnAngleText, this, ID_LANDMASS_TEXTURE_ANGLE);
    Bind(wxEVT_TEXT, &CLandmassPropPanel::OnOffsetText, this, ID_LANDMASS_X_OFFSET);
    Bind(wxEVT_TEXT, &CLandmassPropPanel::OnOffsetText, this, ID_LANDMASS_Y_OFFSET);
    for (wxWindowID id : {ID_LANDMASS_OUTLINE_COLOR, ID_LANDMASS_SHADOW_COLOR, ID_LANDMASS_TEXTURE_COLOR,
                          ID_LANDMASS_SOLID_FILL_COLOR})
        Bind(wxEVT_COLOURPICKER_CHANGED, &CLandmassPropPanel::OnColour, this, id);
    Bind(wxEVT_CHOICE, &CLandmassPropPanel::OnBlendMode, this, ID_LANDMASS_BLEND);
    // A section's check box reports as a button event carrying the section's own id.
    for (wxCollapsibleSleak* section : m_sections)
        Bind(wxEVT_BUTTON, &CLandmassPropPanel::OnSectionCheck, this, section->GetId());
    Bind(wxEVT_BUTTON, &CLandmassPropPanel::OnTextureSample, this, ID_LANDMASS_TEXTURE_SAMPLE);
    Bind(TexturePickedEvent, &CLandmassPropPanel::OnTexturePicked, this);
    // Bound by id, so it can be set up before the picker exists; the picker is made only when the
    // Image section first opens.
    Bind(wxEVT_FILEPICKER_CHANGED, &CLandmassPropPanel::OnBackgroundImageChanged, this, ID_LANDMASS_IMAGE_FILE);
    // Focus events don't propagate to parent windows, so each field needs its own binding here,
    // unlike the command events above.
    for (wxComboSlider* field : m_numbers)
        field->Bind(wxEVT_KILL_FOCUS, &CLandmassPropPanel::OnFieldKillFocus, this);
    for (wxWindow* field : std::initializer_list<wxWindow*>{m_textureAngle, m_xOffset, m_yOffset})
        field->Bind(wxEVT_KILL_FOCUS, &CLandmassPropPanel::OnFieldKillFocus, this);
}

// ---- the pane's calls -----------------------------------------------------------------

void CLandmassPropPanel::SetCopyToFolderOptions(bool ask, bool copy)
{
    // Kept until the next image is picked, when OnBackgroundImageChanged hands the options to
    // ChooseImageFile.
    m_folderOptions.Ask = ask;
    m_folderOptions.Copy = copy;
}

void CLandmassPropPanel::CollapseUncheckedSections()
{
    // A section with an undetermined box stays open, since some of the merged records may use it.
    for (wxCollapsibleSleak* section : m_sections)
        if (section && section->GetCheckState() == wxCollapsibleSleak::CHECK_UNCHECKED)
            section->Collapse(true);
}

void CLandmassPropPanel::SetAppTheme(int theme)
{
    // The null checks below let this run before CreateSections; buttons created later take the
    // theme from GetAppTheme.
    CPropertyPanel::SetAppTheme(theme);
    for (wxColourPickerInvalidCtrl* button : {m_outlineColor, m_shadowColor, m_textureColor, m_solidFillColor})
        if (button)
            button->SetAppTheme(theme);
}

void CLandmassPropPanel::SetAppColor(int color)
{
    CPropertyPanel::SetAppColor(color);
    for (wxColourPickerInvalidCtrl* button : {m_outlineColor, m_shadowColor, m_textureColor, m_solidFillColor})
        if (button)
            button->SetAppColor(color);
}

wxComboSlider* CLandmassPropPanel::GetNumberField(wxWindowID id) const
{
    // The angle field isn't in m_numbers and has to be answered separately. Any other unknown id
    // gives null.
    if (id == ID_LANDMASS_TEXTURE_ANGLE)
        return m_textureAngle;
    for (wxComboSlider* field : m_numbers)
        if (field->GetId() == id)
            return field;
    return nullptr;
}

wxColourPickerInvalidCtrl* CLandmassPropPanel::GetColourButton(Section section) const
{
    switch (section) {
    case Outline: return m_outlineColor;
    case Shadow: return m_shadowColor;
    case Texture: return m_textureColor;
    case SolidFill: return m_solidFillColor;
    // The Image section has no colour button.
    default: return nullptr;
    }
}

// ---- sections -------------------------------------------------------------------------

bool CLandmassPropPanel::GetShow(Section section) const
{
    // SolidFill falls under default here and in the two methods below, so a sixth section would
    // silently act on the solid fill until it got its own case.
    switch (section) {
    case Outline: return m_properties.GetOutline().GetShow();
    case Shadow: return m_properties.GetShadow().GetShow();
    case Texture: return m_properties.GetTexture().GetShow();
    case Image: return m_properties.GetBackgroundImage().GetShow();
    default: return m_properties.GetSolidFill().GetShow();
    }
}

// False means the records merged into this one disagree, which LoadControls shows as an
// undetermined check box.
bool CLandmassPropPanel::IsShowValid(Section section) const
{
    switch (section) {
    case Outline: return m_properties.GetOutline().IsValid(COutlineProp::kShow);
    case Shadow: return m_properties.GetShadow().IsValid(CShadowProp::kShow);
    case Texture: return m_properties.GetTexture().IsValid(CTextureProp::kShow);
    case Image: return m_properties.GetBackgroundImage().IsValid(CImageProp::kShow);
    default: return m_properties.GetSolidFill().IsValid(CSolidFillProp::kShow);
    }
}

// Each case edits a copy and sets it back; without that last step the change would be lost with
// the local variable. It sends no notice, which is left to the caller.
void CLandmassPropPanel::SetShow(Section section, bool show)
{
    switch (section) {
    case Outline: {
        COutlineProp outline = m_properties.GetOutline();
        outline.SetShow(show);
        m_properties.SetOutline(outline);
        break;
    }
    case Shadow: {
        CShadowProp shadow = m_properties.GetShadow();
        shadow.SetShow(show);
        m_properties.SetShadow(shadow);
        break;
    }
    case Texture: {
        CTextureProp texture = m_properties.GetTexture();
        texture.SetShow(show);
        m_properties.SetTexture(texture);
        break;
    }
    case Image: {
        CImageProp image = m_properties.GetBackgroundImage();
        image.SetShow(show);
        m_properties.SetBackgroundImage(image);
        break;
    }
    default: {
        CSolidFillProp fill = m_properties.GetSolidFill();
        fill.SetShow(show);
        m_properties.SetSolidFill(fill);
        break;
    }
    }
}

void CLandmassPropPanel::EnableSection(Section section, bool enable)
{
    if (!m_sections[section])
        return;
    // Reaches only the pane's direct children. The check box in the header is separate, so a
    // section that is off can still be switched on.
    for (wxWindow* child : m_sections[section]->GetPane()->GetChildren())
        child->Enable(enable);
}

// Undoing this takes more than enabling the same controls: which ones come back depends on the
// record, so SetLocked runs LoadControls for it. The null checks allow a call before the sections
// are built.
void CLandmassPropPanel::DisableAll()
{
    if (wxTextCtrl* name = GetNameField())
        name->Disable();
    if (m_opacity)
        m_opacity->Disable();
    for (int s = 0; s < kSections; ++s) {
        if (!m_sections[s])
            continue;
        m_sections[s]->EnableCheckBox(false);
        EnableSection(Section(s), false);
    }
}

void CLandmassPropPanel::OnSectionCheck(wxCommandEvent& event)
{
    const int found = SectionOfId(event.GetId());
    if (found < 0 || m_locked)
        return;
    const auto section = Section(found);
    wxCollapsibleSleak* sleak = m_sections[section];
    // An event is dropped when the box already agrees with the record, is not undetermined, and
    // the event carries 0 as its int. A non-zero int forces the rest to run even without a change.
    const int state = sleak->GetCheckState();
    if ((state == wxCollapsibleSleak::CHECK_CHECKED) == GetShow(section) &&
        state != wxCollapsibleSleak::CHECK_UNDETERMINED && event.GetInt() == 0)
        return;
    // At least one of the five stays on.
    const bool allOff = std::all_of(m_sections.begin(), m_sections.end(), [](wxCollapsibleSleak* s) {
        return s->GetCheckState() == wxCollapsibleSleak::CHECK_UNCHECKED;
    });
    // Say Outline is the only section on and gets unchecked: all five are then off, so its box is
    // checked again and SetShow is skipped, leaving the record's Outline on. An undetermined box
    // doesn't count as off.
    if (allOff)
        sleak->SetCheckState(wxCollapsibleSleak::CHECK_CHECKED);
    else
        SetShow(section, state != wxCollapsibleSleak::CHECK_UNCHECKED);
    // Read again from the box, because the branch above may have just checked it.
    const bool on = sleak->GetCheckState() == wxCollapsibleSleak::CHECK_CHECKED;
    EnableSection(section, on);
    if (section == Image) {
        // Switching the image off clears only the displayed name; the path stays in the record, so
        // switching it on again brings back the same image. The default is filled in only when
        // there is no path at all.
        CImageProp image = m_properties.GetBackgroundImage();
        m_loading = true;
        if (!on) {
            m_imageName->ChangeValue(wxString());
        } else if (image.GetPath().empty()) {
            // The default image of the Backgrounds folder.
            image.SetPath(DefaultLandImagePath());
            // The record's name holds just the extension, as in SetBackgroundImage, so the field
            // shows "DefaultLandImage.png".
            image.SetName(wxS(".png"));
            m_properties.SetBackgroundImage(image);
            m_imageName->ChangeValue(wxS("DefaultLandImage") + image.GetName());
        } else {
            m_imageName->ChangeValue(image.GetFileName());
        }
        m_loading = false;
    }
    NotifyChanged(kEdit, false);
}

// ---- showing the record ----------------------------------------------------------------

void CLandmassPropPanel::LoadControls()
{
    // The return below covers a record set before CreateSections has run, when none of the fields
    // exist yet.
    CPropertyPanel::LoadControls();
    if (!m_opacity)
        return;
    // Writing the fields runs no handler: a record shown sends nothing.
    m_loading = true;
    const CNameProp name = m_properties.GetName();
    if (wxTextCtrl* field = GetNameField())
        field->Enable(name.IsValid(CNameProp::kName));
    for (size_t i = 0; i < m_numbers.size(); ++i) {
        // Relies on m_numbers having the table's order. A valid opacity of 80 shows "80%"; a mixed
        // one shows an empty field.
        const NumberRow& row = kNumbers[i];
        m_numbers[i]->ChangeValue(row.valid(m_properties) ? NumberText(row, row.get(m_properties)) : wxString());
    }
    const CTextureProp texture = m_properties.GetTexture();
    m_textureAngle->ChangeValue(texture.IsValid(CTextureProp::kAngle) ? AngleText(texture.GetAngle()) : wxString());
    // wxNOT_FOUND clears the choice for a mixed blend mode; OnBlendMode ignores that state.
    m_blendMode->SetSelection(texture.IsValid(CTextureProp::kColorBlendMode) ? texture.GetColorBlendMode()
                                                                             : wxNOT_FOUND);
    const CImageProp image = m_properties.GetBackgroundImage();
    m_xOffset->ChangeValue(image.IsValid(CImageProp::kXOffset) ? wxString::Format(kPixels, image.GetXOffset())
                                                               : wxString());
    m_yOffset->ChangeValue(image.IsValid(CImageProp::kYOffset) ? wxString::Format(kPixels, image.GetYOffset())
                                                               : wxString());
    for (Section section : {Outline, Shadow, Texture, SolidFill, Image}) {
        int state = wxCollapsibleSleak::CHECK_UNDETERMINED;
        if (IsShowValid(section))
            state = GetShow(section) ? wxCollapsibleSleak::CHECK_CHECKED : wxCollapsibleSleak::CHECK_UNCHECKED;
        m_sections[section]->SetCheckState(state);
        // An undetermined section has its contents disabled, just like one that is off, until the
        // user checks it.
        EnableSection(section, state == wxCollapsibleSleak::CHECK_CHECKED);
    }
    const struct {
        wxColourPickerInvalidCtrl* button;
        bool valid;
        uint32_t argb;
    } colours[] = {
        {m_solidFillColor, m_properties.GetSolidFill().IsValid(CSolidFillProp::kColor),
         m_properties.GetSolidFill().GetColor()},
        {m_outlineColor, m_properties.GetOutline().IsValid(COutlineProp::kColor), m_properties.GetOutline().GetColor()},
        {m_shadowColor, m_properties.GetShadow().IsValid(CShadowProp::kColor), m_properties.GetShadow().GetColor()},
        {m_textureColor, texture.IsValid(CTextureProp::kColor), texture.GetColor()},
    };
    // A mixed colour is shown as invalid rather than as whichever colour the merged record holds.
    for (const auto& colour : colours) {
        if (colour.valid)
            colour.button->SetColour(ColourOf(colour.argb));
        else
            colour.button->SetInvalid();
    }
    ShowTextureSample(m_textureSample, texture);
    // The name needs the section on, a valid path and a path that isn't empty. A preset passed
    // through PreparePreset has its path marked invalid and so shows no name.
    m_imageName->ChangeValue(image.GetShow() && image.IsValid(CImageProp::kPath) && !image.GetPath().empty()
                                 ? image.GetFileName()
                                 : wxString());
    m_loading = false;
    // A record shown while the items stay locked stays locked.
    if (m_locked)
        DisableAll();
}

void CLandmassPropPanel::SetLocked(bool locked)
{
    // Repeated calls with the same state do nothing, so the record isn't reloaded without need.
    if (locked == m_locked)
        return;
    CPropertyPanel::SetLocked(locked);
    if (locked) {
        DisableAll();
        return;
    }
    if (m_opacity)
        m_opacity->Enable();
    // Unlocking brings back the check boxes and the opacity here, while LoadControls decides on
    // the Name field and each section's contents from the record. It must come after the base
    // call, since it disables everything again if m_locked is still set.
    for (wxCollapsibleSleak* section : m_sections)
        if (section)
            section->EnableCheckBox(true);
    LoadControls();
}

void CLandmassPropPanel::PreparePreset(CLandmassProperties& preset)
{
    CImageProp image = preset.GetBackgroundImage();
    // Only the valid bit is cleared; the path text and the other image values stay in the preset.
    image.ClearValid(CImageProp::kPath);
    preset.SetBackgroundImage(image);
}

void CLandmassPropPanel::PrepareSavedRecord(CLandmassProperties& copy)
{
    CImageProp image = copy.GetBackgroundImage();
    // Takes the image out altogether: switched off, with path and extension emptied. Scale,
    // opacity and offsets are kept.
    image.SetShow(false);
    image.SetPath(wxString());
    image.SetName(wxString());
    copy.SetBackgroundImage(image);
}

// ---- typing ---------------------------------------------------------------------------

void CLandmassPropPanel::OnNumberText(wxCommandEvent& event)
{
    // m_loading is set while code writes to the fields, so a displayed value isn't taken for a
    // typed one.
    if (m_loading || m_locked)
        return;
    const NumberRow* row = FindNumber(event.GetId());
    auto* field = GetNumberField(event.GetId());
    if (!row || !field)
        return;
    // A mixed value takes any number in range, even the one the merged
    // record happens to hold.
    int value = 0;
    // The record changes only when this returns true, with the number in value. Text it doesn't
    // accept is left alone here and dealt with by ValidateNumber when the field loses focus.
    if (!TakeTypedNumber(field->GetValue(), RangeOf(*row), row->get(m_properties), row->valid(m_properties), value))
        return;
    row->set(m_properties, value);
    NotifyChanged(kEdit, true);
}

void CLandmassPropPanel::OnAngleText(wxCommandEvent&)
{
    if (m_loading || m_locked)
        return;
    double angle = 0.0;
    // A text without a finite number ("", "inf", "nan") is left for the
    // check on leaving.
    if (!ParseFieldDecimal(m_textureAngle->GetValue(), angle))
        return;
    // Out-of-range angles are passed over without a message, because the user may still be typing.
    // For "400", the steps 4 and 40 are stored as they are typed, 400 is not, and leaving the
    // field then reports it and stores 360.
    CTextureProp texture = m_properties.GetTexture();
    if (angle == texture.GetAngle() || angle < kAngleMin || angle > kAngleMax)
        return;
    texture.SetAngle(angle);
    m_properties.SetTexture(texture);
    NotifyChanged(kEdit, true);
}

void CLandmassPropPanel::OnOffsetText(wxCommandEvent& event)
{
    if (m_loading || m_locked)
        return;
    const bool isX = event.GetId() == ID_LANDMASS_X_OFFSET;
    const wxString text = (isX ? m_xOffset : m_yOffset)->GetValue();
    // An emptied field keeps the stored offset, which ShowOffset puts back when the field loses
    // focus.
    if (text.empty())
        return;
    const int value = ParseFieldNumber(text);
    CImageProp image = m_properties.GetBackgroundImage();
    // Text that comes to the same number sends no notice.
    if (value == (isX ? image.GetXOffset() : image.GetYOffset()))
        return;
    if (isX)
        image.SetXOffset(value);
    else
        image.SetYOffset(value);
    m_properties.SetBackgroundImage(image);
    NotifyChanged(kEdit, true);
}

void CLandmassPropPanel::OnColour(wxColourPickerEvent& event)
{
    if (m_loading || m_locked)
        return;
    // Alpha from the picker is dropped; transparency has its own opacity fields.
    const uint32_t argb = OpaqueArgb(event.GetColour());
    switch (event.GetId()) {
    case ID_LANDMASS_OUTLINE_COLOR: {
        COutlineProp outline = m_properties.GetOutline();
        outline.SetColor(argb);
        m_properties.SetOutline(outline);
        break;
    }
    case ID_LANDMASS_SHADOW_COLOR: {
        CShadowProp shadow = m_properties.GetShadow();
        shadow.SetColor(argb);
        m_properties.SetShadow(shadow);
        break;
    }
    case ID_LANDMASS_TEXTURE_COLOR: {
        CTextureProp texture = m_properties.GetTexture();
        texture.SetColor(argb);
        m_properties.SetTexture(texture);
        break;
    }
    // Solid fill is the only other id bound to this handler, so default stands for it.
    default: {
        CSolidFillProp fill = m_properties.GetSolidFill();
        fill.SetColor(argb);
        m_properties.SetSolidFill(fill);
        break;
    }
    }
    NotifyChanged(kEdit, false);
}

void CLandmassPropPanel::OnBlendMode(wxCommandEvent&)
{
    if (m_loading || m_locked || m_blendMode->GetSelection() == wxNOT_FOUND)
        return;
    CTextureProp texture = m_properties.GetTexture();
    // The index is stored as it is; see the order of the entries in CreateSections.
    texture.SetColorBlendMode(m_blendMode->GetSelection());
    m_properties.SetTexture(texture);
    NotifyChanged(kEdit, false);
}

void CLandmassPropPanel::OnTextureSample(wxCommandEvent&)
{
    ShowTexturePicker(m_picker, m_textureSample, m_properties.GetTexture());
}

void CLandmassPropPanel::OnTexturePicked(wxCommandEvent& event)
{
    CTextureProp texture = m_properties.GetTexture();
    // The picked event is bound without an id, so the handler relies on this result: on false, the
    // copy is thrown away and the record stays untouched.
    if (!TakePickedTexture(event, m_picker, m_textureSample, texture))
        return;
    m_properties.SetTexture(texture);
    NotifyChanged(kEdit, false);
}

// ---- leaving a field ------------------------------------------------------------------

void CLandmassPropPanel::OnFieldKillFocus(wxFocusEvent& event)
{
    // The order of tests doesn't matter, as the ids are distinct, but an id matching none of them
    // still reaches the base call, and so does every id while the panel is locked.
    const wxWindowID id = event.GetId();
    if (!m_locked) {
        if (id == ID_LANDMASS_TEXTURE_ANGLE)
            ValidateTextureAngle();
        else if (id == ID_LANDMASS_X_OFFSET)
            ShowOffset(m_xOffset, m_properties.GetBackgroundImage().GetXOffset());
        else if (id == ID_LANDMASS_Y_OFFSET)
            ShowOffset(m_yOffset, m_properties.GetBackgroundImage().GetYOffset());
        else if (FindNumber(id))
            ValidateNumber(GetNumberField(id));
    }
    // The Name field's commit, and the toolkit's own handling.
    CPropertyPanel::OnFieldKillFocus(event);
}

void CLandmassPropPanel::ValidateNumber(wxComboSlider* field)
{
    const NumberRow* row = field ? FindNumber(field->GetId()) : nullptr;
    if (!row)
        return;
    int value = 0;
    // Numbers in range were usually stored already while typing, so this mostly settles what was
    // left over. False means there is nothing to write and no notice is due.
    if (!CommitNumberField(*field, RangeOf(*row), row->get(m_properties), row->valid(m_properties), nullptr, value))
        return;
    row->set(m_properties, value);
    NotifyChanged(kEdit, false);
}

void CLandmassPropPanel::ValidateTextureAngle()
{
    CTextureProp texture = m_properties.GetTexture();
    const wxString text = m_textureAngle->GetValue();
    // A mixed angle left blank stays mixed; without this return it would count as no number and be
    // set to 0.
    if (text.empty() && !texture.IsValid(CTextureProp::kAngle))
        return;
    double angle = 0.0;
    const bool number = ParseFieldDecimal(text, angle);
    // As shown, or the same number: the angle stays, decimals and all.
    if (ShowsTextureAngle(text, texture) ||
        (number && angle == texture.GetAngle() && texture.IsValid(CTextureProp::kAngle))) {
        // SetValue sends a text event, unlike ChangeValue, and the flag keeps OnAngleText out of
        // it. An angle of 33.333 is shown as "33.33°", and reading that back could replace the
        // stored value with the rounded one.
        m_loading = true;
        m_textureAngle->SetValue(AngleText(texture.GetAngle()));
        m_loading = false;
        return;
    }
    // No finite number ("abc", "inf", "1e400") is out of range as well: it
    // becomes the lower bound.
    if (!number || angle < kAngleMin || angle > kAngleMax) {
        const wxString degree(wxUniChar(0xB0));
        wxMessageBox(RangeMessage(wxString::Format(wxS("%d"), int(kAngleMin)) + degree,
                                  wxString::Format(wxS("%d"), int(kAngleMax)) + degree),
                     _("Invalid Value"), wxOK | wxICON_ERROR, nullptr);
        // Typed 400 becomes 360 and -5 becomes 0. Without a number there is nothing to clamp, so
        // the lower bound is taken directly.
        angle = number ? std::clamp(angle, kAngleMin, kAngleMax) : kAngleMin;
    }
    // A mixed angle can also get here with the very number the record holds: OnAngleText skips it
    // as equal, but the valid bit is off, so it is stored and reported now.
    texture.SetAngle(angle);
    m_properties.SetTexture(texture);
    m_loading = true;
    m_textureAngle->SetValue(AngleText(angle));
    m_loading = false;
    NotifyChanged(kEdit, false);
}

void CLandmassPropPanel::ShowOffset(wxTextCtrl* field, int value)
{
    // Rewrites the stored offset with its unit, so a typed 12 becomes "12 px". The flag keeps
    // OnOffsetText from treating that as an edit.
    m_loading = true;
    field->SetValue(wxString::Format(kPixels, value));
    m_loading = false;
}

// ---- the background image --------------------------------------------------------------

wxFilePickerCtrl* CLandmassPropPanel::GetImagePicker() const
{
    // Although const, this can create the picker: it runs the maker set in CreateSections, which
    // fills m_imagePicker. Before the sections exist the result is null.
    if (m_sections[Image])
        m_sections[Image]->MakeOnFirstOpening();
    return m_imagePicker;
}

void CLandmassPropPanel::SetBackgroundImage(const wxString& shown, const wxString& path, const wxString& extension)
{
    m_loading = true;
    m_imageName->SetValue(shown);
    // Goes through GetImagePicker rather than m_imagePicker, because the section may not have been
    // opened yet. The flag around it mutes OnBackgroundImageChanged should setting the path raise
    // an event.
    GetImagePicker()->SetPath(shown);
    m_loading = false;
    CImageProp image = m_properties.GetBackgroundImage();
    image.SetPath(path);
    // As with the default image, the name field of the record takes the extension. No notice is
    // sent here; the caller does that.
    image.SetName(extension);
    m_properties.SetBackgroundImage(image);
}

void CLandmassPropPanel::OnBackgroundImageChanged(wxFileDirPickerEvent&)
{
    if (m_loading || m_locked)
        return;
    // The event comes from the picker itself, so m_imagePicker is already set at this point.
    const wxString picked = m_imagePicker->GetPath();
    if (!picked.empty()) {
        // A copy that fails leaves the image as it was.
        if (const std::optional<CChosenImage> chosen =
                ChooseImageFile(picked, m_folderOptions, *m_question, nullptr, FailedCopy::KeepImage))
            SetBackgroundImage(chosen->Name, chosen->Path, chosen->Extension);
    }
    NotifyChanged(kEdit, false);
}
