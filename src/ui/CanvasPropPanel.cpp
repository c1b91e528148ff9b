/*
 * Edits the canvas's fill colour, texture and background image. m_properties holds the current
 * state: LoadControls copies it into the controls, and the handlers take a record out of it, alter
 * that and set it back before calling NotifyChanged. While code fills fields itself, m_loading is
 * set so that the text, colour and choice handlers ignore the events this raises. Percentages are
 * taken over while they are typed and tidied or corrected when the field loses the focus. Create
 * has to run before the controls exist, and the methods that can be called earlier test for that.
 */
#include "ui/CanvasPropPanel.h"

#include "render/PictureLibrary.h"
#include "ui/FieldWidth.h"
#include "ui/MainFrameEvents.h"
#include "ui/panels/ImageOffsetField.h"
#include "ui/NumericField.h"
#include "ui/QuestionDlg.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/ThemeColors.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CCanvasPropPanel, wxPanel);

namespace {

// wxTRANSLATE just marks the text for the catalogue, since no language is loaded when statics are
// set up. Percent translates it at each call.
const char* const kInvalidValue = wxTRANSLATE("Invalid Value");

// The ranges of the four sliders.
CNumberRange Percent(int lowest, int highest)
{
    return CNumberRange{lowest, highest, wxS("%d%%"), wxGetTranslation(kInvalidValue)};
}

// The panel's colour button.
CColourButton* MakeColourButton(int theme, int color, wxWindow* parent, wxWindowID id, const wxSize& size)
{
    // Black is a placeholder until LoadControls sets the stored colour. The parent window owns the
    // button.
    return new wxColourPickerInvalidCtrl(theme, color, parent, id, *wxBLACK, wxDefaultPosition, size);
}

wxColour OpaqueColour(uint32_t argb)
{
    // The alpha byte is dropped: 0x80FF8000 becomes the opaque colour (255, 128, 0).
    return wxColour((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, 255);
}

uint32_t ArgbOf(const wxColour& colour)
{
    // The reverse of OpaqueColour, with alpha forced to full: (255, 128, 0) becomes 0xFFFF8000. A
    // colour picked by the user is therefore stored opaque, whatever alpha was there before.
    return 0xFF000000u | (uint32_t(colour.Red()) << 16) | (uint32_t(colour.Green()) << 8) | colour.Blue();
}

wxString PercentText(int value)
{
    // The doubled percent sign prints as one, so 40 gives "40%".
    return wxString::Format(wxS("%d%%"), value);
}

}  // namespace

// Makes the object without its window, as wxWidgets' dynamic creation requires; Create does the
// rest. The question dialog has no parent, so no other window destroys it and the destructor has
// to.
CCanvasPropPanel::CCanvasPropPanel()
{
    m_question = new CQuestionDlg(nullptr, ID_QUESTION_DLG, _("Quillmere"), wxDefaultPosition, wxSize(400, 300),
                                  wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
}

// Delegating first makes sure m_question exists, because OnImageFileChanged dereferences it
// without a test.
CCanvasPropPanel::CCanvasPropPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
    : CCanvasPropPanel()
{
    Create(parent, id, pos, size, style);
}

CCanvasPropPanel::~CCanvasPropPanel()
{
    // Destroy and not delete: wxWidgets puts off deleting a top-level window until its pending
    // events are handled.
    if (m_question)
        m_question->Destroy();
}

bool CCanvasPropPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxPanel::Create(parent, id, pos, size, style))
        return false;
    CreateControls();
    // The fields get their widths before the sizer is fitted, so that the panel's size is measured
    // from the final widths.
    FitFieldsIn(*this);
    GetSizer()->Fit(this);
    return true;
}

// Builds the rows from top to bottom, then sets ranges and choices, and binds the handlers last,
// so that events raised while the controls are being set up do not reach them.
void CCanvasPropPanel::CreateControls()
{
    const int border = 5;
    const long centred = wxALIGN_CENTER_VERTICAL | wxALL;
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(CreateSavePresetRow(ID_CANVAS_SAVE_PRESET, ID_CANVAS_TOP_LINE), 0, wxEXPAND);

    auto* colorRow = new wxBoxSizer(wxHORIZONTAL);
    colorRow->Add(new wxStaticText(this, ID_CANVAS_COLOR_LABEL, _("Color")), 0, centred, border);
    m_color = MakeColourButton(GetAppTheme(), GetAppColor(), this, ID_CANVAS_COLOR, FromDIP(wxSize(55, 26)));
    colorRow->Add(m_color, 0, centred, border);
    top->Add(colorRow);

    // The texture section.
    m_textureSection = new wxCollapsibleSleak(this, ID_CANVAS_TEXTURE_SECTION, _("Texture"));
    // The check box carries the texture's Show flag. It is separate from the section being open or
    // collapsed.
    m_textureSection->ShowCheckBox(true);
    top->Add(m_textureSection, 0, wxEXPAND | wxALL, border);
    wxWindow* pane = m_textureSection->GetPane();
    auto* textureBox = new wxBoxSizer(wxVERTICAL);
    // Five columns, filled in the order of the Add calls: label, field, gap, label, field. Leaving
    // out a spacer would move everything after it one cell along.
    auto* grid = new wxFlexGridSizer(5, 0, 0);
    auto label = [&](wxWindow* parent, wxWindowID id, const wxString& text) {
        return new wxStaticText(parent, id, text);
    };
    wxWindow* textureLabel = label(pane, ID_CANVAS_TEXTURE_LABEL, _("Texture"));
    grid->Add(textureLabel, 0, centred, border);
    m_textureSample = new CTextureSample(pane, ID_CANVAS_TEXTURE_SAMPLE, wxDefaultPosition, FromDIP(wxSize(55, 20)));
    grid->Add(m_textureSample, 0, centred, border);
    grid->Add(1, 5);
    wxWindow* textureColorLabel = label(pane, ID_CANVAS_TEXTURE_COLOR_LABEL, _("Color"));
    grid->Add(textureColorLabel, 0, centred, border);
    m_textureColor = MakeColourButton(GetAppTheme(), GetAppColor(), pane, ID_CANVAS_TEXTURE_COLOR, FromDIP(wxSize(55, 26)));
    grid->Add(m_textureColor, 0, centred, border);
    wxWindow* scaleLabel = label(pane, ID_CANVAS_TEXTURE_SCALE_LABEL, _("Scale"));
    grid->Add(scaleLabel, 0, centred, border);
    m_textureScale = new wxComboSlider(pane, ID_CANVAS_TEXTURE_SCALE, wxEmptyString, wxDefaultPosition,
                                       wxSize(FromDIP(70), -1));
    grid->Add(m_textureScale, 0, centred, border);
    grid->Add(1, 5);
    wxWindow* opacityLabel = label(pane, ID_CANVAS_TEXTURE_OPACITY_LABEL, _("Opacity"));
    grid->Add(opacityLabel, 0, centred, border);
    m_textureOpacity = new wxComboSlider(pane, ID_CANVAS_TEXTURE_OPACITY, wxEmptyString, wxDefaultPosition,
                                         wxSize(FromDIP(70), -1));
    grid->Add(m_textureOpacity, 0, centred, border);
    textureBox->Add(grid);
    auto* blendRow = new wxBoxSizer(wxHORIZONTAL);
    wxWindow* blendLabel = label(pane, ID_CANVAS_BLEND_LABEL, _("Blend Mode"));
    blendRow->Add(blendLabel, 0, centred, border);
    m_blendMode = new wxChoice(pane, ID_CANVAS_BLEND, wxDefaultPosition, wxSize(FromDIP(70), -1));
    blendRow->Add(m_blendMode, 0, centred, border);
    textureBox->Add(blendRow, 0, wxEXPAND | wxTOP | wxBOTTOM, border);
    pane->SetSizer(textureBox);
    // Kept so that EnableTextureControls can grey the labels together with their fields.
    m_textureLabels = {textureLabel, textureColorLabel, scaleLabel, opacityLabel, blendLabel};

    // The background image section.
    m_imageSection = new wxCollapsibleSleak(this, ID_CANVAS_IMAGE_SECTION, _("Background Image"));
    m_imageSection->ShowCheckBox(true);
    top->Add(m_imageSection, 0, wxEXPAND | wxALL, border);
    // From here on pane means the image section's pane, so the order of the two blocks matters.
    pane = m_imageSection->GetPane();
    auto* imageBox = new wxBoxSizer(wxVERTICAL);
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    wxWindow* imageLabel = label(pane, ID_CANVAS_IMAGE_LABEL, _("Image"));
    fileRow->Add(imageLabel, 0, centred, border);
    m_imageName = new wxTextCtrl(pane, ID_CANVAS_IMAGE_NAME, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxTE_READONLY | wxTE_PROCESS_ENTER);
    fileRow->Add(m_imageName, 1, centred, border);
    // The picker at the row's end once the section first opens.
    m_imageSection->SetFirstOpeningMaker([this, pane, fileRow, centred, border] {
        // This can run long after CreateControls has returned, which is why the locals are
        // captured by value. Until then there is no picker, so EnableImageControls tests
        // m_imageFile first and GetImageFile forces the making.
        m_imageFile = MakeImageFilePicker(pane, ID_CANVAS_IMAGE_FILE, m_imageName);
        fileRow->Add(m_imageFile, 0, centred, border);
    });
    imageBox->Add(fileRow, 0, wxEXPAND);
    // Four columns: opacity with two spacers, then scale, Auto Fit and a spacer, then the two
    // offsets with their labels.
    auto* imageGrid = new wxFlexGridSizer(4, 0, 0);
    wxWindow* imageOpacityLabel = label(pane, ID_CANVAS_IMAGE_OPACITY_LABEL, _("Opacity"));
    imageGrid->Add(imageOpacityLabel, 0, centred, border);
    m_imageOpacity = new wxComboSlider(pane, ID_CANVAS_IMAGE_OPACITY, wxEmptyString, wxDefaultPosition,
                                       wxSize(FromDIP(70), -1));
    imageGrid->Add(m_imageOpacity, 0, centred, border);
    imageGrid->Add(1, 5);
    imageGrid->Add(1, 5);
    m_imageScaleLabel = label(pane, ID_CANVAS_IMAGE_SCALE_LABEL, _("Scale"));
    imageGrid->Add(m_imageScaleLabel, 0, centred, border);
    m_imageScale = new wxComboSlider(pane, ID_CANVAS_IMAGE_SCALE, wxEmptyString, wxDefaultPosition,
                                     wxSize(FromDIP(70), -1));
    imageGrid->Add(m_imageScale, 0, centred, border);
    // The third state shows an auto fit value that is not valid in the properties. The user can
    // reach it too, and OnAutoFit then takes it as on.
    m_autoFit = new wxCheckBox(pane, ID_CANVAS_AUTO_FIT, _("Auto Fit"), wxDefaultPosition, wxDefaultSize,
                               wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER);
    m_autoFit->Set3StateValue(wxCHK_UNCHECKED);
    imageGrid->Add(m_autoFit, 0, centred, border);
    imageGrid->Add(1, 5);
    m_xOffsetLabel = label(pane, ID_CANVAS_X_OFFSET_LABEL, _("X Offset"));
    imageGrid->Add(m_xOffsetLabel, 0, centred, border);
    m_xOffset = new wxTextCtrl(pane, ID_CANVAS_X_OFFSET, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(70), -1));
    NameImageOffsetValues(*m_xOffset);
    imageGrid->Add(m_xOffset, 0, centred, border);
    m_yOffsetLabel = label(pane, ID_CANVAS_Y_OFFSET_LABEL, _("Y Offset"));
    imageGrid->Add(m_yOffsetLabel, 0, centred, border);
    m_yOffset = new wxTextCtrl(pane, ID_CANVAS_Y_OFFSET, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(70), -1));
    NameImageOffsetValues(*m_yOffset);
    imageGrid->Add(m_yOffset, 0, centred, border);
    imageBox->Add(imageGrid);
    pane->SetSizer(imageBox);
    // Just the labels that follow the Show flag alone. The scale and offset labels are members of
    // their own because auto fit greys them as well.
    m_imageLabels = {imageLabel, imageOpacityLabel};
    m_textureSection->GetPane()->Layout();
    m_imageSection->GetPane()->Layout();

    // The slider limits are given again as Percent ranges in OnNumberText and ValidatePercent.
    // Change them together, or the slider offers values that the typed check treats differently.
    m_textureOpacity->SetRange(10, 100);
    m_textureOpacity->SetSuffix(wxS("%"));
    m_textureScale->SetRange(CCanvasProperties::kTextureScaleMin, CCanvasProperties::kTextureScaleMax);
    m_textureScale->SetSuffix(wxS("%"));
    m_imageOpacity->SetRange(10, 100);
    m_imageOpacity->SetSuffix(wxS("%"));
    m_imageScale->SetRange(CCanvasProperties::kImageScaleMin, CCanvasProperties::kImageScaleMax);
    m_imageScale->SetSuffix(wxS("%"));
    // The position in the list is the stored blend mode: 0 Multiply, 1 Additive, 2 Alpha.
    // OnBlendMode saves the index and LoadControls selects by it, so a new mode belongs at the
    // end.
    m_blendMode->Append(_("Multiply"));
    m_blendMode->Append(_("Additive"));
    m_blendMode->Append(_("Alpha"));

    m_textureSample->SetFlag(true);
    m_textureSample->SetTextureSets(m_textureSets);
    m_picker = CreateTexturePicker();

    // The handlers.
    Bind(wxEVT_COLOURPICKER_CHANGED, &CCanvasPropPanel::OnColorChanged, this, ID_CANVAS_COLOR);
    Bind(wxEVT_COLOURPICKER_CHANGED, &CCanvasPropPanel::OnTextureColorChanged, this, ID_CANVAS_TEXTURE_COLOR);
    for (wxWindowID id : {ID_CANVAS_TEXTURE_SCALE, ID_CANVAS_TEXTURE_OPACITY, ID_CANVAS_IMAGE_OPACITY,
                          ID_CANVAS_IMAGE_SCALE})
        Bind(wxEVT_TEXT, &CCanvasPropPanel::OnNumberText, this, id);
    Bind(wxEVT_TEXT, &CCanvasPropPanel::OnOffsetText, this, ID_CANVAS_X_OFFSET);
    Bind(wxEVT_TEXT, &CCanvasPropPanel::OnOffsetText, this, ID_CANVAS_Y_OFFSET);
    // The file picker need not exist yet: the binding goes by id, and the event comes up to the
    // panel once the picker is made.
    Bind(wxEVT_FILEPICKER_CHANGED, &CCanvasPropPanel::OnImageFileChanged, this, ID_CANVAS_IMAGE_FILE);
    Bind(wxEVT_CHECKBOX, &CCanvasPropPanel::OnAutoFit, this, ID_CANVAS_AUTO_FIT);
    Bind(wxEVT_BUTTON, &CCanvasPropPanel::OnTexturePicker, this, ID_CANVAS_TEXTURE_SAMPLE);
    Bind(wxEVT_BUTTON, &CCanvasPropPanel::OnTextureSection, this, ID_CANVAS_TEXTURE_SECTION);
    Bind(wxEVT_BUTTON, &CCanvasPropPanel::OnImageSection, this, ID_CANVAS_IMAGE_SECTION);
    Bind(wxEVT_CHOICE, &CCanvasPropPanel::OnBlendMode, this, ID_CANVAS_BLEND);
    Bind(TexturePickedEvent, &CCanvasPropPanel::OnTexturePicked, this);
    // Focus events do not travel up to parent windows, so each field needs its own binding.
    for (wxWindow* field : std::initializer_list<wxWindow*>{m_textureScale, m_textureOpacity, m_imageOpacity,
                                                            m_imageScale, m_xOffset, m_yOffset})
        field->Bind(wxEVT_KILL_FOCUS, &CCanvasPropPanel::OnKillFocus, this);
}

// Replaces the state and refills the controls without calling NotifyChanged, so a caller can load
// properties without having them reported back as an edit. ResetToDefaults goes the same way.
bool CCanvasPropPanel::SetProperties(const CCanvasProperties& properties)
{
    m_properties = properties;
    LoadControls();
    return true;
}

void CCanvasPropPanel::ApplyPreset(const CCanvasProperties& properties)
{
    ApplyPresetRecord(properties, false);
}

void CCanvasPropPanel::ApplyPresetRecord(const CItemProperties& preset, bool)
{
    // A preset of any other type changes nothing.
    if (preset.GetItemType() != ItemType::Canvas)
        return;
    // Unlike SetProperties, applying a preset counts as a change. It is notified with 1 as the
    // first argument, where the edits made in the controls pass 0.
    m_properties.Assign(preset);
    NotifyChanged(1, false);
    LoadControls();
}

void CCanvasPropPanel::ResetToDefaults()
{
    SetProperties(CCanvasProperties());
}

void CCanvasPropPanel::SetFolderOptions(bool ask, bool copy)
{
    // Kept for the next image the user picks, when OnImageFileChanged hands them to
    // ChooseImageFile.
    m_folderOptions.Ask = ask;
    m_folderOptions.Copy = copy;
}

void CCanvasPropPanel::CollapseUncheckedSections()
{
    // Both sections are made in CreateControls, so testing one covers the two. A section whose box
    // is checked keeps the state the user left it in.
    if (!m_textureSection)
        return;
    if (m_textureSection->GetCheckState() == wxCollapsibleSleak::CHECK_UNCHECKED)
        m_textureSection->Collapse(true);
    if (m_imageSection->GetCheckState() == wxCollapsibleSleak::CHECK_UNCHECKED)
        m_imageSection->Collapse(true);
}

void CCanvasPropPanel::SetAppTheme(int theme)
{
    // The base class keeps the theme, and CreateControls reads it back when it makes the buttons.
    // A theme set before Create is therefore not lost, though the button pointers are still null.
    CPropertyPanel::SetAppTheme(theme);
    for (CColourButton* button : {m_color, m_textureColor})
        if (button)
            button->SetAppTheme(theme);
}

void CCanvasPropPanel::SetAppColor(int color)
{
    CPropertyPanel::SetAppColor(color);
    for (CColourButton* button : {m_color, m_textureColor})
        if (button)
            button->SetAppColor(color);
}

// Leaves the section's own check box alone, so that the user can switch the texture on again.
void CCanvasPropPanel::EnableTextureControls(bool enable)
{
    for (wxWindow* window : m_textureLabels)
        window->Enable(enable);
    for (wxWindow* window : std::initializer_list<wxWindow*>{m_textureSample, m_textureColor, m_textureScale,
                                                             m_textureOpacity, m_blendMode})
        window->Enable(enable);
}

void CCanvasPropPanel::EnableImageControls(bool show, bool autoFit)
{
    for (wxWindow* window : m_imageLabels)
        window->Enable(show);
    for (wxWindow* window : std::initializer_list<wxWindow*>{m_imageName, m_imageOpacity, m_autoFit})
        window->Enable(show);
    if (m_imageFile)
        m_imageFile->Enable(show);
    // Scale and offsets have a use just when the image is shown and not fitted by itself. With
    // show and autoFit both true, the opacity stays usable while scale, X and Y are grey.
    const bool placed = show && !autoFit;
    for (wxWindow* window : std::initializer_list<wxWindow*>{m_imageScaleLabel, m_imageScale, m_xOffsetLabel,
                                                             m_xOffset, m_yOffsetLabel, m_yOffset})
        window->Enable(placed);
}

// Copies m_properties into the controls. Call it after each change to m_properties that did not
// come from the controls themselves; before CreateControls it does nothing.
void CCanvasPropPanel::LoadControls()
{
    if (!m_textureSection)
        return;
    // Filling the fields raises their events: the handlers change nothing
    // meanwhile.
    m_loading = true;
    const CTextureProp texture = m_properties.GetTexture();
    const CImageProp image = m_properties.GetImage();
    m_textureOpacity->SetValue(PercentText(texture.GetOpacity()));
    m_textureScale->SetValue(PercentText(texture.GetScale()));
    const int set = TextureSetOf(texture);
    const int picture = TextureOf(texture);
    if (texture.IsValid(CTextureProp::kName)) {
        m_textureSample->SetTextureSet(set);
        m_textureSample->SetTexture(picture);
    } else {
        // Without a valid name there is no picture to show, and -1 stands for none in the sample.
        m_textureSample->SetTexture(-1);
    }
    m_picker->SelectTextureSet(set);
    m_picker->SelectTexture(picture);
    m_textureColor->SetColour(OpaqueColour(texture.GetColor()));
    // An index that is not valid must not appear as a real mode; wxNOT_FOUND leaves the choice
    // with nothing selected.
    m_blendMode->SetSelection(texture.IsValid(CTextureProp::kColorBlendMode) ? texture.GetColorBlendMode()
                                                                             : wxNOT_FOUND);
    m_color->SetColour(OpaqueColour(m_properties.GetFill().GetColor()));
    m_imageOpacity->SetValue(PercentText(image.GetOpacity()));
    m_imageScale->SetValue(PercentText(image.GetScale()));
    m_xOffset->SetValue(wxString::Format(wxS("%d px"), image.GetXOffset()));
    m_yOffset->SetValue(wxString::Format(wxS("%d px"), image.GetYOffset()));
    // GetAutoFit is trusted for the box just when the value is valid; otherwise the box shows the
    // third state.
    if (image.IsValid(CImageProp::kAutoFit))
        m_autoFit->Set3StateValue(image.GetAutoFit() ? wxCHK_CHECKED : wxCHK_UNCHECKED);
    else
        m_autoFit->Set3StateValue(wxCHK_UNDETERMINED);
    if (!image.GetShow())
        m_imageName->SetValue(wxString());
    else if (!image.GetPath().empty())
        m_imageName->SetValue(image.GetFileName());
    // The check state and the enabling are separate calls, since setting the box does not by
    // itself grey the section's fields.
    m_textureSection->SetCheckState(texture.GetShow() ? wxCollapsibleSleak::CHECK_CHECKED
                                                      : wxCollapsibleSleak::CHECK_UNCHECKED);
    EnableTextureControls(texture.GetShow());
    m_imageSection->SetCheckState(image.GetShow() ? wxCollapsibleSleak::CHECK_CHECKED
                                                  : wxCollapsibleSleak::CHECK_UNCHECKED);
    EnableImageControls(image.GetShow(), image.GetAutoFit());
    m_loading = false;
}

// Makes the picker if the section has not been opened yet, so although const it can create a
// window. Before Create it makes nothing.
wxFilePickerCtrl* CCanvasPropPanel::GetImageFile() const
{
    if (m_imageSection)
        m_imageSection->MakeOnFirstOpening();
    return m_imageFile;
}

// Puts a chosen file into the controls and the properties. It does not notify; OnImageFileChanged
// does that after the call.
void CCanvasPropPanel::SetImage(const wxString& name, const wxString& path, const wxString& extension)
{
    m_imageName->SetValue(name);
    m_loading = true;
    // Goes through GetImageFile because the picker may not have been made yet. With m_loading set,
    // an event raised by SetPath is ignored by OnImageFileChanged.
    GetImageFile()->SetPath(path);
    m_loading = false;
    CImageProp image = m_properties.GetImage();
    image.SetPath(path);
    // The record's name field takes the extension, as OnImageSection does with ".png"; the name to
    // display went into the text field above.
    image.SetName(extension);
    m_properties.SetImage(image);
}

void CCanvasPropPanel::OnColorChanged(wxColourPickerEvent&)
{
    if (m_loading)
        return;
    // The getter's result is a local copy here, so the change has no effect until SetFill puts it
    // back. The other handlers follow the same pattern.
    CSolidFillProp fill = m_properties.GetFill();
    fill.SetColor(ArgbOf(m_color->GetColour()));
    m_properties.SetFill(fill);
    NotifyChanged(0, false);
}

void CCanvasPropPanel::OnTextureColorChanged(wxColourPickerEvent&)
{
    if (m_loading)
        return;
    CTextureProp texture = m_properties.GetTexture();
    texture.SetColor(ArgbOf(m_textureColor->GetColour()));
    m_properties.SetTexture(texture);
    NotifyChanged(0, false);
}

// Serves the four percentage fields at each keystroke. When TakeTypedNumber refuses the text,
// nothing is stored or notified and the text stays as typed, so that a half-typed number is not
// corrected under the user's hands. ValidatePercent deals with it when the focus leaves.
void CCanvasPropPanel::OnNumberText(wxCommandEvent& event)
{
    if (m_loading)
        return;
    CTextureProp texture = m_properties.GetTexture();
    CImageProp image = m_properties.GetImage();
    const wxString text = event.GetString();
    int value = 0;
    switch (event.GetId()) {
    case ID_CANVAS_TEXTURE_SCALE:
        if (!TakeTypedNumber(text, Percent(CCanvasProperties::kTextureScaleMin, CCanvasProperties::kTextureScaleMax),
                             texture.GetScale(), value))
            return;
        texture.SetScale(value);
        break;
    case ID_CANVAS_TEXTURE_OPACITY:
        if (!TakeTypedNumber(text, Percent(10, 100), texture.GetOpacity(), value))
            return;
        texture.SetOpacity(value);
        break;
    case ID_CANVAS_IMAGE_OPACITY:
        if (!TakeTypedNumber(text, Percent(10, 100), image.GetOpacity(), value))
            return;
        image.SetOpacity(value);
        break;
    case ID_CANVAS_IMAGE_SCALE:
        if (!TakeTypedNumber(text, Percent(CCanvasProperties::kImageScaleMin, CCanvasProperties::kImageScaleMax),
                             image.GetScale(), value))
            return;
        image.SetScale(value);
        break;
    default:
        return;
    }
    // One of the two records was altered; the other goes back as it came, which spares a second
    // switch.
    m_properties.SetTexture(texture);
    m_properties.SetImage(image);
    NotifyChanged(0, true);
}

void CCanvasPropPanel::OnOffsetText(wxCommandEvent& event)
{
    if (m_loading)
        return;
    CImageProp image = m_properties.GetImage();
    const int value = ParseFieldNumber(event.GetString());
    const bool isX = event.GetId() == ID_CANVAS_X_OFFSET;
    // A text that still parses to the stored offset, for instance after an edit to the unit alone,
    // is no change and is not notified.
    if (value == (isX ? image.GetXOffset() : image.GetYOffset()))
        return;
    if (isX)
        image.SetXOffset(value);
    else
        image.SetYOffset(value);
    m_properties.SetImage(image);
    // The text handlers pass true as the second argument; the notifications from the other
    // controls and from ValidatePercent pass false.
    NotifyChanged(0, true);
}

void CCanvasPropPanel::OnKillFocus(wxFocusEvent& event)
{
    // The native control needs the focus event too; without Skip its own handling, such as the
    // caret's, would not run.
    event.Skip();
    switch (event.GetId()) {
    case ID_CANVAS_TEXTURE_SCALE:
    case ID_CANVAS_TEXTURE_OPACITY:
    case ID_CANVAS_IMAGE_OPACITY:
    case ID_CANVAS_IMAGE_SCALE:
        // The cast holds because these four ids belong to the combo sliders that CreateControls
        // bound to this handler.
        ValidatePercent(static_cast<wxComboSlider*>(event.GetEventObject()));
        break;
    case ID_CANVAS_X_OFFSET:
        // Offsets have no range to check and OnOffsetText has already stored the number, so the
        // text is just written anew: "15" becomes "15 px".
        FormatOffset(m_xOffset, m_properties.GetImage().GetXOffset());
        break;
    case ID_CANVAS_Y_OFFSET:
        FormatOffset(m_yOffset, m_properties.GetImage().GetYOffset());
        break;
    default:
        break;
    }
}

// Settles a percentage field when it loses the focus. The first switch finds the range, the stored
// value and whether that value is valid; the second stores the corrected number.
void CCanvasPropPanel::ValidatePercent(wxComboSlider* slider)
{
    if (!slider)
        return;
    CTextureProp texture = m_properties.GetTexture();
    CImageProp image = m_properties.GetImage();
    CNumberRange range;
    int current = 0;
    bool valid = true;
    switch (slider->GetId()) {
    case ID_CANVAS_TEXTURE_SCALE:
        range = Percent(CCanvasProperties::kTextureScaleMin, CCanvasProperties::kTextureScaleMax);
        current = texture.GetScale();
        valid = texture.IsValid(CTextureProp::kScale);
        break;
    case ID_CANVAS_TEXTURE_OPACITY:
        range = Percent(10, 100);
        current = texture.GetOpacity();
        valid = texture.IsValid(CTextureProp::kOpacity);
        break;
    case ID_CANVAS_IMAGE_OPACITY:
        range = Percent(10, 100);
        current = image.GetOpacity();
        valid = image.IsValid(CImageProp::kOpacity);
        break;
    case ID_CANVAS_IMAGE_SCALE:
        range = Percent(CCanvasProperties::kImageScaleMin, CCanvasProperties::kImageScaleMax);
        current = image.GetScale();
        valid = image.IsValid(CImageProp::kScale);
        break;
    default:
        return;
    }
    const wxString text = slider->GetValue();
    // An empty field is the proper display of a value that is not valid. Passing through it with
    // the Tab key must not turn it into a number.
    if (text.empty() && !valid)
        return;
    // OnNumberText has already stored an accepted number, so here the sign is merely put back,
    // "40" becoming "40%", and nothing is notified a second time.
    if (ParseFieldNumber(text) == current) {
        m_loading = true;
        slider->SetValue(PercentText(current));
        m_loading = false;
        return;
    }
    // Reached when the text does not match the stored value, such as 5 typed for an opacity that
    // runs from 10 to 100. What ClampTypedNumber returns is stored and shown.
    const int value = ClampTypedNumber(text, range, this);
    switch (slider->GetId()) {
    case ID_CANVAS_TEXTURE_SCALE:
        texture.SetScale(value);
        break;
    case ID_CANVAS_TEXTURE_OPACITY:
        texture.SetOpacity(value);
        break;
    case ID_CANVAS_IMAGE_OPACITY:
        image.SetOpacity(value);
        break;
    // This can be nothing but the image scale, as the first switch has returned for other ids.
    default:
        image.SetScale(value);
        break;
    }
    m_properties.SetTexture(texture);
    m_properties.SetImage(image);
    // Without the flag, SetValue would bring OnNumberText in and the correction could be notified
    // twice.
    m_loading = true;
    slider->SetValue(PercentText(value));
    m_loading = false;
    NotifyChanged(0, false);
}

void CCanvasPropPanel::FormatOffset(wxTextCtrl* field, int value)
{
    // Keeps OnOffsetText from treating the rewritten text as typing.
    m_loading = true;
    field->SetValue(wxString::Format(wxS("%d px"), value));
    m_loading = false;
}

void CCanvasPropPanel::OnAutoFit(wxCommandEvent&)
{
    if (m_loading)
        return;
    CImageProp image = m_properties.GetImage();
    image.SetAutoFit(m_autoFit->Get3StateValue() != wxCHK_UNCHECKED);
    m_properties.SetImage(image);
    // Scale and offsets turn grey or usable at once, without a full LoadControls.
    EnableImageControls(image.GetShow(), image.GetAutoFit());
    NotifyChanged(0, false);
}

void CCanvasPropPanel::OnBlendMode(wxCommandEvent&)
{
    if (m_loading)
        return;
    CTextureProp texture = m_properties.GetTexture();
    texture.SetColorBlendMode(m_blendMode->GetSelection());
    m_properties.SetTexture(texture);
    NotifyChanged(0, false);
}

void CCanvasPropPanel::OnTexturePicker(wxCommandEvent&)
{
    // The choice does not come back from this call but as a TexturePickedEvent, which
    // OnTexturePicked handles.
    ShowTexturePicker(m_picker, m_textureSample, m_properties.GetTexture());
}

void CCanvasPropPanel::OnTexturePicked(wxCommandEvent& event)
{
    CTextureProp texture = m_properties.GetTexture();
    // On false the local copy is dropped, so m_properties stays as it was.
    if (!TakePickedTexture(event, m_picker, m_textureSample, texture))
        return;
    m_properties.SetTexture(texture);
    NotifyChanged(0, false);
}

void CCanvasPropPanel::OnTextureSection(wxCommandEvent& event)
{
    CTextureProp texture = m_properties.GetTexture();
    const bool on = m_textureSection->GetCheckState() != wxCollapsibleSleak::CHECK_UNCHECKED;
    // Nothing happens when the box agrees with the stored flag and the event carries 0. With
    // another number the same state is stored and notified again. The comparison also covers
    // LoadControls, which sets the box from the stored flag, so no m_loading test is needed.
    if (on == texture.GetShow() && event.GetInt() == 0)
        return;
    texture.SetShow(on);
    m_properties.SetTexture(texture);
    EnableTextureControls(on);
    NotifyChanged(0, false);
}

void CCanvasPropPanel::OnImageSection(wxCommandEvent& event)
{
    CImageProp image = m_properties.GetImage();
    const bool on = m_imageSection->GetCheckState() != wxCollapsibleSleak::CHECK_UNCHECKED;
    if (on == image.GetShow() && event.GetInt() == 0)
        return;
    image.SetShow(on);
    EnableImageControls(on, image.GetAutoFit());
    if (on) {
        // Switching on without a path takes the default picture, and the field then reads
        // "DefaultMapImage.png". With a path from before, that file is shown again.
        if (image.GetPath().empty()) {
            // The default image of the Backgrounds folder.
            image.SetPath(DefaultMapImagePath());
            image.SetName(wxS(".png"));
            m_imageName->SetValue(wxS("DefaultMapImage") + image.GetName());
        } else {
            m_imageName->SetValue(image.GetFileName());
        }
    } else {
        // Just the displayed name is cleared. The path stays in the record, so switching the
        // section on again brings the same image back.
        m_imageName->SetValue(wxString());
    }
    m_properties.SetImage(image);
    NotifyChanged(0, false);
}

void CCanvasPropPanel::OnImageFileChanged(wxFileDirPickerEvent&)
{
    if (m_loading)
        return;
    const wxString picked = m_imageFile->GetPath();
    if (!picked.empty()) {
        // An empty result means no image was chosen, and the current one stays. SetImage gets the
        // path that ChooseImageFile returns, which need not be the one picked.
        if (const std::optional<CChosenImage> chosen = ChooseImageFile(picked, m_folderOptions, *m_question, this))
            SetImage(chosen->Name, chosen->Path, chosen->Extension);
    }
    NotifyChanged(0, false);
}
