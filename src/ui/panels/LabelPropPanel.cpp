/*
 * Builds the label property panel's controls and keeps them in step with the record m_properties
 * in both directions. CreateSections makes the controls and binds their events; LoadControls
 * writes the record into them, with m_loading set so that the edit handlers return at once. Going
 * the other way, a handler checks m_loading and m_locked, changes the record through its setters
 * and calls NotifyChanged. The seven whole-number fields share one path, indexed by Number:
 * kNumberRows for range and format, NumberValue to read, SetNumber to write. SetPoints decides
 * whether the Position row or the Background section is in use, and SetLocked turns editing off
 * and on as a whole.
 */
#include "ui/panels/LabelPropPanel.h"

#include "ui/ItemPreviewStatic.h"
#include "ui/FieldWidth.h"
#include "ui/NumericField.h"
#include "ui/ResourceBitmap.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"
#include "ui/wxFontChoice.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

wxIMPLEMENT_DYNAMIC_CLASS(CLabelPropPanel, wxPanel);

namespace {

// The doubled sign prints one percent sign, so 55 shows as "55%". AddNumber tells percent rows
// from pixel rows by the address of this string, so every percent row has to refer to this very
// object.
const wxString kPercent = wxS("%d%%");
const wxString kPixels = wxS("%d px");

// One field's limits, both inclusive, and its text format. The format is a reference: a Number
// added without a row in the table below does not compile, because a reference cannot be left
// unset.
struct NumberRow {
    int min;
    int max;
    const wxString& format;
};

// In the order of CLabelPropPanel::Number.
const NumberRow kNumberRows[CLabelPropPanel::kNumbers] = {
    {10, 100, kPercent}, {1, 10, kPixels}, {1, 100, kPercent}, {2, 100, kPixels},
    {1, 100, kPercent},  {1, 100, kPercent}, {1, 10, kPixels},
};

// Makes the range afresh on each call, so the caption is translated when it is needed and not
// while static objects are being set up, before a language can have been chosen.
CNumberRange RangeOf(CLabelPropPanel::Number number)
{
    const NumberRow& row = kNumberRows[number];
    return CNumberRange{row.min, row.max, row.format, _("Invalid Value"), wxOK | wxICON_ERROR};
}

// The toggles' images, in the order style, alignment, position.
const char* const kToggleImages[9] = {"bold",          "italic",          "underline",
                                      "justify-left",  "justify-center",  "justify-right",
                                      "TPAbove copy",  "TPOver",          "TPBelow"};

// Drops the alpha byte: 0x80FF8000 gives red 255, green 128, blue 0 and alpha 255. Opacity is a
// number of its own in the record, so the pickers show solid colours.
wxColour OpaqueColour(uint32_t argb)
{
    return wxColour((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, 0xFF);
}

// The way back from a picker, with the alpha byte set to 0xFF whatever the colour carries: red
// 255, green 128, blue 0 gives 0xFFFF8000. The casts to uint32_t keep the shift by 16 unsigned.
uint32_t OpaqueArgb(const wxColour& colour)
{
    return 0xFF000000u | (uint32_t(colour.Red()) << 16) | (uint32_t(colour.Green()) << 8) | colour.Blue();
}

// A colour the selected labels differ in is shown as the picker's invalid state, not as the one
// the merged record happens to hold.
void ShowColour(wxColourPickerInvalidCtrl* picker, bool valid, uint32_t argb)
{
    if (valid)
        picker->SetColour(OpaqueColour(argb));
    else
        picker->SetInvalid();
}

// Validity is tested first, because the Show value of a mixed selection says nothing about the
// single labels. Callers enable a section's pane for the checked state alone, so a mixed section
// has its controls off.
int SectionState(bool valid, bool show)
{
    if (!valid)
        return wxCollapsibleSleak::CHECK_UNDETERMINED;
    return show ? wxCollapsibleSleak::CHECK_CHECKED : wxCollapsibleSleak::CHECK_UNCHECKED;
}

// Reaches the direct children of the pane only. Controls that sit inside a static box are children
// of that box, so SetLocked has to walk them separately.
void EnablePane(wxCollapsibleSleak* section, bool enable)
{
    for (wxWindow* child : section->GetPane()->GetChildren())
        child->Enable(enable);
}

}  // namespace

// Only sets inherited options and creates no control. The panel therefore exists for a while with
// null control pointers, which is why the theme calls and LoadControls test for them.
CLabelPropPanel::CLabelPropPanel()
{
    m_previewSize = wxSize(230, 80);
    m_hasNameRow = false;
}

// 12.5 is printed as "12.50" and becomes "12.5"; 100 is printed as "100.00", loses two zeros and
// then the point, and becomes "100".
wxString CLabelPropPanel::FontSizeText(double size)
{
    wxString text = wxString::Format(wxS("%0.2f"), size);
    // Zeros are cut only when there is a point, and the loop stops at the point, so the zeros of
    // the whole part stay.
    if (text.Find(wxS('.')) != wxNOT_FOUND) {
        while (text.EndsWith(wxS("0")))
            text.RemoveLast();
        if (text.EndsWith(wxS(".")))
            text.RemoveLast();
    }
    return text;
}

// ---- building ----------------------------------------------------------------------------------------------

wxComboSlider* CLabelPropPanel::AddNumber(wxWindow* parent, Number number, int id)
{
    auto* field = new wxComboSlider(parent, id, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(70), -1));
    field->SetRange(kNumberRows[number].min, kNumberRows[number].max);
    // Compares addresses, not contents: the row's reference is bound to kPercent itself or to
    // kPixels.
    field->SetSuffix(&kNumberRows[number].format == &kPercent ? wxS("%") : wxS("px"));
    m_numbers[number] = field;
    // Text events are command events and travel up from the section panes, so the panel can catch
    // them by id. Focus events do not travel up, so that handler has to be bound on the field
    // itself.
    Bind(wxEVT_TEXT, &CLabelPropPanel::OnNumberText, this, id);
    field->Bind(wxEVT_KILL_FOCUS, &CLabelPropPanel::OnFieldKillFocus, this);
    return field;
}

wxBitmapToggleButton* CLabelPropPanel::AddToggle(wxWindow* parent, int id, const wxString& tip)
{
    // The button starts with a blank bitmap. PutToggleImages gives it its image once all nine
    // toggles exist.
    auto* toggle = new wxBitmapToggleButton(parent, id, BlankButtonBitmap(), wxDefaultPosition, wxDefaultSize,
                                            wxBU_EXACTFIT);
    toggle->SetValue(false);
    toggle->SetToolTip(tip);
    return toggle;
}

wxColourPickerInvalidCtrl* CLabelPropPanel::AddColour(wxWindow* parent, int id)
{
    // The theme and colour are passed in as they stand now; later changes reach the picker through
    // SetAppTheme and SetAppColor, whose lists must name each picker made here.
    auto* picker = new wxColourPickerInvalidCtrl(GetAppTheme(), GetAppColor(), parent, id, *wxBLACK,
                                                 wxDefaultPosition, FromDIP(wxSize(55, 26)));
    Bind(wxEVT_COLOURPICKER_CHANGED, &CLabelPropPanel::OnColour, this, id);
    return picker;
}

// Fills the sizer from top to bottom, binds the events and then loads the images. The order of
// creation matters in places: the control lists near the end copy pointers, so the controls they
// name must have been made by then.
void CLabelPropPanel::CreateSections(wxBoxSizer* top)
{
    const long centred = wxALL | wxALIGN_CENTER_VERTICAL;
    const int border = 5;
    if (CItemPreviewStatic* preview = GetPreview())
        preview->SetBackgroundColor(0xFFFFFF);
    auto label = [](wxWindow* parent, const wxString& text) { return new wxStaticText(parent, wxID_STATIC, text); };
    auto gap = [](wxSizer* sizer) { sizer->Add(5, 5, 0, wxALL, 0); };
    // Makes a section as a child of this panel and adds it to the top sizer. Its contents must be
    // children of its pane, not of the panel, as EnablePane works on the pane's children.
    auto section = [&](int id, const wxString& title) {
        auto* made = new wxCollapsibleSleak(this, id, title, wxDefaultPosition, wxDefaultSize,
                                            wxTAB_TRAVERSAL | wxNO_BORDER);
        top->Add(made, 0, wxEXPAND | wxALL, border);
        return made;
    };

    auto* opacityRow = new wxBoxSizer(wxHORIZONTAL);
    opacityRow->Add(label(this, _("Opacity")), 0, centred, border);
    opacityRow->Add(AddNumber(this, Opacity, ID_OPACITY), 0, centred, border);
    top->Add(opacityRow, 0, wxLEFT | wxRIGHT, border);

    // Format.
    m_format = section(ID_FORMAT, _("Format"));
    // Format cannot be switched off as a whole. CollapseUncheckedSections recognises it by the
    // hidden box, and SetLocked switches its controls one by one.
    m_format->ShowCheckBox(false);
    wxWindow* pane = m_format->GetPane();
    auto* format = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(format);
    auto* faceRow = new wxBoxSizer(wxHORIZONTAL);
    faceRow->Add(label(pane, _("Font")), 0, centred, border);
    m_fontFace = new wxFontChoice(pane, ID_FONT_FACE, wxString(), wxDefaultPosition, wxSize(FromDIP(180), -1), 0,
                                  nullptr, wxCB_READONLY);
    m_fontFace->SetPopupMaxHeight(300);
    m_fontFace->SetFaceEnumFlag(true);
    m_fontFace->FillFaceNames();
    faceRow->Add(m_fontFace, 0, centred, border);
    format->Add(faceRow);
    auto* sizeGrid = new wxFlexGridSizer(2, 0, 0);
    sizeGrid->Add(label(pane, _("Font Size")), 0, centred, border);
    // An editable drop-down: a size can be picked from the list or typed. The two texts added
    // below are "1000" and "999.99", the widest whole and the widest decimal size within the
    // limit.
    m_fontSize = new wxComboBox(pane, ID_FONT_SIZE, wxString(), wxDefaultPosition, wxSize(FromDIP(65), -1),
                                LabelFontSizeEntries(), wxCB_DROPDOWN);
    // Sizes are typed with up to two decimals.
    AddFieldTexts(*m_fontSize, {FontSizeText(kMaxFontSize), FontSizeText(kMaxFontSize - 0.01)});
    sizeGrid->Add(m_fontSize, 0, centred, border);
    sizeGrid->Add(label(pane, _("Font Color")), 0, centred, border);
    m_fontColor = AddColour(pane, ID_FONT_COLOR);
    sizeGrid->Add(m_fontColor, 0, centred, border);
    format->Add(sizeGrid);
    // Four columns: a label and its three toggles make one row each for style, alignment and
    // position.
    auto* toggles = new wxFlexGridSizer(4, 0, 0);
    const wxString styleTips[3] = {_("Bold"), _("Italic"), _("Underline")};
    const wxString alignTips[3] = {_("Align Left"), _("Align Center"), _("Align Right")};
    const wxString positionTips[3] = {_("Above Path"), _("Centered On Path"), _("Below Path")};
    toggles->Add(label(pane, _("Style")), 0, centred, border);
    // The ids are computed, so ID_BOLD, ID_ITALIC and ID_UNDERLINE must stay consecutive and in
    // the order of the tips. The same holds for the alignment and position ids in the two loops
    // below.
    for (int i = 0; i < 3; ++i) {
        m_style[size_t(i)] = AddToggle(pane, ID_BOLD + i, styleTips[i]);
        toggles->Add(m_style[size_t(i)], 0, centred, 2);
    }
    toggles->Add(label(pane, _("Alignment")), 0, centred, border);
    for (int i = 0; i < 3; ++i) {
        m_align[size_t(i)] = AddToggle(pane, ID_ALIGN_LEFT + i, alignTips[i]);
        toggles->Add(m_align[size_t(i)], 0, centred, 2);
    }
    m_positionLabel = label(pane, _("Position"));
    toggles->Add(m_positionLabel, 0, centred, border);
    for (int i = 0; i < 3; ++i) {
        m_position[size_t(i)] = AddToggle(pane, ID_ABOVE_PATH + i, positionTips[i]);
        toggles->Add(m_position[size_t(i)], 0, centred, 2);
    }
    format->Add(toggles);
    // Created hidden. LoadControls shows it when the text is on a path and runs past it, and then
    // has the pane measured again.
    m_runsPastNote = new wxStaticText(pane, ID_RUNS_PAST_PATH, _("The text runs on past the end of its path."));
    m_runsPastNote->Hide();
    format->Add(m_runsPastNote, 0, wxALL, border);
    format->SetSizeHints(pane);

    // Outline and Stroke: a colour, then a size and an opacity.
    auto bandSection = [&](int id, const wxString& title, wxColourPickerInvalidCtrl*& colour, Number size,
                           const wxString& sizeName, Number opacity) {
        // Takes consecutive ids from the section's own: id + 1 is the colour, id + 2 the size or
        // spread, id + 3 the opacity. An id put between them in the enum would shift the fields
        // onto wrong ids.
        wxCollapsibleSleak* made = section(id, title);
        wxWindow* inner = made->GetPane();
        auto* grid = new wxFlexGridSizer(5, 0, 0);
        inner->SetSizer(grid);
        grid->Add(label(inner, _("Color")), 0, centred, border);
        // The parameter is a reference to the member pointer, so this sets m_outlineColor or
        // m_strokeColor.
        colour = AddColour(inner, id + 1);
        grid->Add(colour, 0, centred, border);
        // Label and picker take two of the five columns; three gaps fill the row, so the size
        // label begins the next one.
        gap(grid);
        gap(grid);
        gap(grid);
        grid->Add(label(inner, sizeName), 0, centred, border);
        grid->Add(AddNumber(inner, size, id + 2), 0, centred, border);
        gap(grid);
        grid->Add(label(inner, _("Opacity")), 0, centred, border);
        grid->Add(AddNumber(inner, opacity, id + 3), 0, centred, border);
        grid->SetSizeHints(inner);
        return made;
    };
    m_outline = bandSection(ID_OUTLINE, _("Outline"), m_outlineColor, OutlineSize, _("Size"), OutlineOpacity);
    m_stroke = bandSection(ID_STROKE, _("Stroke"), m_strokeColor, StrokeSpread, _("Spread"), StrokeOpacity);

    // Background.
    m_background = section(ID_BACKGROUND, _("Background"));
    pane = m_background->GetPane();
    auto* background = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(background);
    auto* shapeRow = new wxBoxSizer(wxHORIZONTAL);
    auto* shapeLabel = label(pane, _("Shape"));
    shapeRow->Add(shapeLabel, 0, centred, border);
    m_shape = new wxChoice(pane, ID_BACKGROUND_SHAPE);
    // The position in this list is the number stored in the record: Circle is 0, Octagon 3. A new
    // shape belongs at the end, or stored numbers would come to mean other shapes.
    for (const wxString& shape : {_("Circle"), _("Rectangle"), _("Rounded"), _("Octagon")})
        m_shape->Append(shape);
    shapeRow->Add(m_shape, 0, centred, border);
    background->Add(shapeRow);
    auto* fillGrid = new wxFlexGridSizer(5, 0, 0);
    auto* fillColourLabel = label(pane, _("Color"));
    fillGrid->Add(fillColourLabel, 0, centred, border);
    m_backgroundColor = AddColour(pane, ID_BACKGROUND_COLOR);
    fillGrid->Add(m_backgroundColor, 0, centred, border);
    gap(fillGrid);
    auto* fillOpacityLabel = label(pane, _("Opacity"));
    fillGrid->Add(fillOpacityLabel, 0, centred, border);
    fillGrid->Add(AddNumber(pane, BackgroundOpacity, ID_BACKGROUND_OPACITY), 0, centred, border);
    background->Add(fillGrid);
    auto* outlineBox = new wxStaticBoxSizer(wxVERTICAL, pane, _("Outline"));
    // The outline's controls are made as children of the box, as wxWidgets advises for a static
    // box sizer. They are thus not direct children of the pane.
    wxWindow* boxWindow = outlineBox->GetStaticBox();
    m_backgroundOutlineShow = new wxCheckBox(boxWindow, ID_BACKGROUND_OUTLINE_SHOW, _("Show"), wxDefaultPosition,
                                             wxDefaultSize, wxCHK_3STATE);
    m_backgroundOutlineShow->SetValue(false);
    outlineBox->Add(m_backgroundOutlineShow, 0, wxALL, border);
    auto* outlineGrid = new wxFlexGridSizer(5, 0, 0);
    auto* outlineColourLabel = label(boxWindow, _("Color"));
    outlineGrid->Add(outlineColourLabel, 0, centred, border);
    m_backgroundOutlineColor = AddColour(boxWindow, ID_BACKGROUND_OUTLINE_COLOR);
    outlineGrid->Add(m_backgroundOutlineColor, 0, centred, border);
    gap(outlineGrid);
    auto* outlineSizeLabel = label(boxWindow, _("Size"));
    outlineGrid->Add(outlineSizeLabel, 0, centred, border);
    outlineGrid->Add(AddNumber(boxWindow, BackgroundOutlineSize, ID_BACKGROUND_OUTLINE_SIZE), 0, centred, border);
    outlineBox->Add(outlineGrid);
    background->Add(outlineBox, 0, wxEXPAND | wxALL, border);
    background->SetSizeHints(pane);
    // The controls that follow the fill's Show. The outline's check box is among them, since the
    // outline can be switched only while the background is shown.
    m_fillControls = {shapeLabel, m_shape, fillColourLabel, m_backgroundColor, fillOpacityLabel,
                      m_numbers[BackgroundOpacity], m_backgroundOutlineShow};
    // These follow the outline's own Show as well, so they are kept in a second list.
    m_backgroundOutlineControls = {outlineColourLabel, m_backgroundOutlineColor, outlineSizeLabel,
                                   m_numbers[BackgroundOutlineSize]};

    Bind(wxEVT_COMBOBOX, &CLabelPropPanel::OnFontFace, this, ID_FONT_FACE);
    Bind(wxEVT_COMBOBOX, &CLabelPropPanel::OnFontSizeChosen, this, ID_FONT_SIZE);
    Bind(wxEVT_TEXT, &CLabelPropPanel::OnFontSizeText, this, ID_FONT_SIZE);
    // Bound over a range of ids, three here and six on the next line. The handlers work out which
    // toggle was clicked from the id, so no other control may have an id within these ranges.
    Bind(wxEVT_TOGGLEBUTTON, &CLabelPropPanel::OnStyleToggle, this, ID_BOLD, ID_UNDERLINE);
    Bind(wxEVT_TOGGLEBUTTON, &CLabelPropPanel::OnAlignToggle, this, ID_ALIGN_LEFT, ID_BELOW_PATH);
    Bind(wxEVT_CHOICE, &CLabelPropPanel::OnBackgroundShape, this, ID_BACKGROUND_SHAPE);
    Bind(wxEVT_CHECKBOX, &CLabelPropPanel::OnBackgroundOutlineShow, this, ID_BACKGROUND_OUTLINE_SHOW);
    // A section reports a click on its check box as a button event with the section's id. Format
    // is left out, having no box to click.
    for (int id : {int(ID_OUTLINE), int(ID_STROKE), int(ID_BACKGROUND)})
        Bind(wxEVT_BUTTON, &CLabelPropPanel::OnSectionCheck, this, id);
    // Comes last, since the images are put on the toggles made above. No disabled images are made
    // at this point; SetAppColor and SetIconSize ask for them.
    LoadToggleImages();
    PutToggleImages(false);
}

// ---- images and theme --------------------------------------------------------------------------------------

void CLabelPropPanel::LoadToggleImages()
{
    // The application colour picks the folder: colour 0 loads "/Dialog Buttons/Blue/bold.png" for
    // the first toggle, any other colour the same name under Orange.
    const wxString set = GetAppColor() == 0 ? wxS("Blue") : wxS("Orange");
    for (size_t i = 0; i < m_toggleImages.size(); ++i)
        m_toggleImages[i] =
            LoadResourceBitmap(wxS("/Dialog Buttons/") + set + wxS("/") + wxString::FromAscii(kToggleImages[i]) +
                               wxS(".png"));
}

void CLabelPropPanel::PutToggleImages(bool disabled)
{
    // Must list the toggles in the order of kToggleImages, as toggle and image are matched by
    // index.
    const std::array<wxBitmapToggleButton*, 9> toggles = {m_style[0], m_style[1], m_style[2],
                                                          m_align[0], m_align[1], m_align[2],
                                                          m_position[0], m_position[1], m_position[2]};
    for (size_t i = 0; i < toggles.size(); ++i) {
        // A toggle not created yet is passed over, and one whose image failed to load keeps the
        // bitmap it has.
        if (!toggles[i] || !m_toggleImages[i].IsOk())
            continue;
        toggles[i]->SetBitmapLabel(m_toggleImages[i]);
        toggles[i]->SetBitmapPosition(wxLEFT);
        if (disabled)
            toggles[i]->SetBitmapDisabled(m_toggleImages[i].ConvertToDisabled(255));
    }
}

// Can run before the sections are built, so null pickers are skipped.
void CLabelPropPanel::SetAppTheme(int theme)
{
    CPropertyPanel::SetAppTheme(theme);
    for (wxColourPickerInvalidCtrl* picker :
         {m_fontColor, m_outlineColor, m_strokeColor, m_backgroundColor, m_backgroundOutlineColor})
        if (picker)
            picker->SetAppTheme(theme);
}

void CLabelPropPanel::SetAppColor(int color)
{
    for (wxColourPickerInvalidCtrl* picker :
         {m_fontColor, m_outlineColor, m_strokeColor, m_backgroundColor, m_backgroundOutlineColor})
        if (picker)
            picker->SetAppColor(color);
    // The base call comes before the images are loaded, because LoadToggleImages asks
    // GetAppColor() which set to use.
    CPropertyPanel::SetAppColor(color);
    LoadToggleImages();
    PutToggleImages(true);
}

void CLabelPropPanel::SetIconSize(int size)
{
    CPropertyPanel::SetIconSize(size);
    PutToggleImages(true);
}

// ---- the pane's calls --------------------------------------------------------------------------------------

void CLabelPropPanel::SetPoints(int onPath)
{
    // A selection's choice has bit 2 for a text that runs past its path.
    m_onPath = onPath > 0 ? (onPath & 1) : onPath;
    // 1 gives on the path without the note; 3 gives m_onPath 1 with the note; 0 gives neither. A
    // negative value is kept as it is and is neither on nor off a path: LoadControls then disables
    // the Position row and also hides Background.
    m_runsPast = onPath > 0 && (onPath & 2) != 0;
    // While the panel is locked the flags are only stored. Unlocking runs LoadControls, which then
    // shows them.
    if (!m_locked)
        LoadControls();
}

// Other kinds of value are ignored. LabelType is the kind that GetToolChoice names for this panel.
void CLabelPropPanel::TakeValue(Value which, int value, bool)
{
    if (which == Value::LabelType)
        SetPoints(value);
}

// Only ever collapses. A checked section, or one whose state is mixed, stays as the user left it.
void CLabelPropPanel::CollapseUncheckedSections()
{
    // Format's box is hidden and never set: it always collapses.
    for (wxCollapsibleSleak* section : {m_format, m_outline, m_stroke, m_background})
        if (section->GetCheckState() == wxCollapsibleSleak::CHECK_UNCHECKED || !section->IsCheckBoxShown())
            section->Collapse(true);
}

// ---- showing the record ------------------------------------------------------------------------------------

int CLabelPropPanel::NumberValue(Number number, bool& valid) const
{
    // For a value the labels differ in, valid becomes false but a number is still returned.
    // Callers must look at valid before they show the number or compare with it.
    const CLabelProperties& r = m_properties;
    switch (number) {
    case Opacity:
        valid = r.IsValid(CLabelProperties::kOpacity);
        return r.GetOpacity();
    case OutlineSize:
        valid = r.Outline.IsValid(COutlineProp::kSize);
        return r.Outline.GetSize();
    case OutlineOpacity:
        valid = r.Outline.IsValid(COutlineProp::kOpacity);
        return r.Outline.GetOpacity();
    case StrokeSpread:
        valid = r.Stroke.IsValid(CShadowProp::kSize);
        return r.Stroke.GetSize();
    case StrokeOpacity:
        valid = r.Stroke.IsValid(CShadowProp::kOpacity);
        return r.Stroke.GetOpacity();
    case BackgroundOpacity:
        valid = r.GetBackgroundFill().IsValid(CSolidFillProp::kOpacity);
        return r.GetBackgroundFill().GetOpacity();
    case BackgroundOutlineSize:
        valid = r.GetBackgroundOutline().IsValid(COutlineProp::kSize);
        return r.GetBackgroundOutline().GetSize();
    default:
        // Reached for kNumbers, which is a count and not a field.
        valid = false;
        return 0;
    }
}

// Does no range check of its own; OnNumberText tests the range before calling, and ValidateNumber
// passes on what CommitTypedNumber stored. It also sends nothing: the caller has to call
// NotifyChanged.
void CLabelPropPanel::SetNumber(Number number, int value)
{
    CLabelProperties& r = m_properties;
    switch (number) {
    case Opacity: r.SetOpacity(value); break;
    case OutlineSize: r.Outline.SetSize(value); break;
    case OutlineOpacity: r.Outline.SetOpacity(value); break;
    case StrokeSpread: r.Stroke.SetSize(value); break;
    case StrokeOpacity: r.Stroke.SetOpacity(value); break;
    case BackgroundOpacity: {
        // The background's fill is reached through a getter and a setter, so a copy is changed and
        // written back. Without the write back the edit would be lost. Outline and Stroke are
        // plain members and are changed in place.
        CSolidFillProp fill = r.GetBackgroundFill();
        fill.SetOpacity(value);
        r.SetBackgroundFill(fill);
        break;
    }
    case BackgroundOutlineSize: {
        COutlineProp outline = r.GetBackgroundOutline();
        outline.SetSize(value);
        r.SetBackgroundOutline(outline);
        break;
    }
    default: break;
    }
}

// With a mixed value all three buttons are up; otherwise exactly the one whose index equals the
// value is down, and none for a value outside 0 to 2.
void CLabelPropPanel::ShowGroup(const std::array<wxBitmapToggleButton*, 3>& group, bool valid, int value)
{
    for (int i = 0; i < 3; ++i)
        group[size_t(i)]->SetValue(valid && value == i);
}

void CLabelPropPanel::EnableBackgroundOutline(bool shown)
{
    for (wxWindow* control : m_backgroundOutlineControls)
        control->Enable(shown);
}

// Needs the record to be up to date, since it reads the outline's Show from it. With the fill off
// the outline controls go off too, whatever the outline's Show is, and its check box keeps its
// last mark.
void CLabelPropPanel::EnableBackground(bool fillShown)
{
    for (wxWindow* control : m_fillControls)
        control->Enable(fillShown);
    if (fillShown) {
        const bool outline = m_properties.GetBackgroundOutline().GetShow();
        m_backgroundOutlineShow->SetValue(outline);
        EnableBackgroundOutline(outline);
    } else {
        EnableBackgroundOutline(false);
    }
}

void CLabelPropPanel::LoadControls()
{
    CPropertyPanel::LoadControls();
    // Background is the last section created, so a null pointer means that the sections are not
    // built yet.
    if (!m_background)
        return;
    const CLabelProperties& r = m_properties;
    // Writing the controls runs no edit handler: a record shown changes
    // nothing and sends nothing.
    m_loading = true;
    for (int n = 0; n < kNumbers; ++n) {
        bool valid = false;
        const int value = NumberValue(Number(n), valid);
        // A mixed value leaves the field empty. Otherwise the row's format is used, so an outline
        // size of 3 shows as "3 px".
        m_numbers[size_t(n)]->ChangeValue(valid ? wxString::Format(kNumberRows[n].format, value) : wxString());
    }
    const CFontProp& font = r.Font;
    if (font.IsValid(CFontProp::kFace))
        m_fontFace->SetSelectedFace(font.GetFace());
    else
        m_fontFace->SetSelection(-1);
    if (font.IsValid(CFontProp::kSize)) {
        const wxString size = FontSizeText(font.GetSize());
        // Looks for the size in the list as text, so the list entries have to be written the way
        // FontSizeText writes them to be found.
        const int entry = m_fontSize->FindString(size, true);
        if (entry != wxNOT_FOUND) {
            m_fontSize->SetSelection(entry);
        } else {
            // The selection is cleared before the text is written, because clearing it can empty
            // the text as well.
            m_fontSize->SetSelection(wxNOT_FOUND);
            m_fontSize->ChangeValue(size);
        }
    } else {
        m_fontSize->SetSelection(wxNOT_FOUND);
        m_fontSize->ChangeValue(wxString());
    }
    m_shape->SetSelection(r.IsValid(CLabelProperties::kBackgroundShape) ? r.GetBackgroundShape() : wxNOT_FOUND);
    const CSolidFillProp fill = r.GetBackgroundFill();
    const COutlineProp backgroundOutline = r.GetBackgroundOutline();
    ShowColour(m_fontColor, font.IsValid(CFontProp::kColor), font.GetColor());
    ShowColour(m_outlineColor, r.Outline.IsValid(COutlineProp::kColor), r.Outline.GetColor());
    ShowColour(m_strokeColor, r.Stroke.IsValid(CShadowProp::kColor), r.Stroke.GetColor());
    ShowColour(m_backgroundColor, fill.IsValid(CSolidFillProp::kColor), fill.GetColor());
    ShowColour(m_backgroundOutlineColor, backgroundOutline.IsValid(COutlineProp::kColor), backgroundOutline.GetColor());
    // The style toggles have no third state: a mixed value shows as not pressed, so the first
    // click turns the style on for all the selected labels.
    m_style[0]->SetValue(font.IsValid(CFontProp::kBold) && font.GetBold());
    m_style[1]->SetValue(font.IsValid(CFontProp::kItalic) && font.GetItalic());
    m_style[2]->SetValue(font.IsValid(CFontProp::kUnderlined) && font.GetUnderlined());
    ShowGroup(m_align, r.IsValid(CLabelProperties::kAlignH), r.GetAlignH());
    const bool onPath = m_onPath == 1;
    m_positionLabel->Enable(onPath);
    // The pane is measured and the panel laid out again only when the note appears or goes, not at
    // each load.
    if (m_runsPastNote && m_runsPastNote->IsShown() != (onPath && m_runsPast)) {
        m_runsPastNote->Show(onPath && m_runsPast);
        m_format->GetPane()->GetSizer()->SetSizeHints(m_format->GetPane());
        Layout();
    }
    for (wxBitmapToggleButton* toggle : m_position)
        toggle->Enable(onPath);
    // Off a path the disabled toggles are left as they were.
    if (onPath)
        ShowGroup(m_position, r.IsValid(CLabelProperties::kAlignV), r.GetAlignV());
    const int outlineState = SectionState(r.Outline.IsValid(COutlineProp::kShow), r.Outline.GetShow());
    m_outline->SetCheckState(outlineState);
    EnablePane(m_outline, outlineState == wxCollapsibleSleak::CHECK_CHECKED);
    const int strokeState = SectionState(r.Stroke.IsValid(CShadowProp::kShow), r.Stroke.GetShow());
    m_stroke->SetCheckState(strokeState);
    EnablePane(m_stroke, strokeState == wxCollapsibleSleak::CHECK_CHECKED);
    // Every value but 0 hides the section, the negative one included. While hidden, its check box
    // and panes are not brought up to date; the other branch does that when the value is 0 again,
    // before showing it.
    if (m_onPath != 0) {
        if (m_background->IsShown()) {
            m_background->Hide();
            Layout();
        }
    } else {
        const int state = SectionState(fill.IsValid(CSolidFillProp::kShow), fill.GetShow());
        m_background->SetCheckState(state);
        EnableBackground(state == wxCollapsibleSleak::CHECK_CHECKED);
        if (!m_background->IsShown()) {
            m_background->Show();
            Layout();
        }
    }
    m_loading = false;
}

void CLabelPropPanel::SetLocked(bool locked)
{
    // When this returns false there is nothing to switch, and the controls stay as they are.
    if (!LockKeepingSavePreset(locked))
        return;
    const bool enable = !locked;
    m_numbers[Opacity]->Enable(enable);
    m_fontFace->Enable(enable);
    m_fontSize->Enable(enable);
    m_fontColor->Enable(enable);
    for (const auto* group : {&m_style, &m_align, &m_position})
        for (wxBitmapToggleButton* toggle : *group)
            toggle->Enable(enable);
    // Locking disables the check boxes as well as the panes, or a section could still be switched
    // on and off.
    for (wxCollapsibleSleak* section : {m_outline, m_stroke, m_background}) {
        section->EnableCheckBox(enable);
        if (locked)
            EnablePane(section, false);
    }
    if (locked) {
        // The check box's parent is the static box, so this covers the outline controls that
        // EnablePane does not reach.
        for (wxWindow* child : m_backgroundOutlineShow->GetParent()->GetChildren())
            child->Disable();
        return;
    }
    // The sections' panes on again; LoadControls then sets each control by
    // the record.
    for (wxCollapsibleSleak* section : {m_outline, m_stroke, m_background})
        EnablePane(section, true);
    for (wxWindow* child : m_backgroundOutlineShow->GetParent()->GetChildren())
        child->Enable();
    LoadControls();
}

// ---- typing ------------------------------------------------------------------------------------------------

void CLabelPropPanel::OnNumberText(wxCommandEvent& event)
{
    // The guard in each edit handler: text written by LoadControls or ValidateNumber is not an
    // edit, and a locked panel takes none.
    if (m_loading || m_locked)
        return;
    for (int n = 0; n < kNumbers; ++n) {
        wxComboSlider* field = m_numbers[size_t(n)];
        if (field->GetId() != event.GetId())
            continue;
        bool valid = false;
        const int current = NumberValue(Number(n), valid);
        const wxString text = field->GetValue();
        // The overall opacity is read as a decimal number, its whole part
        // kept; the others as whole numbers.
        const int value = n == Opacity ? ParseFieldTruncated(text) : ParseFieldNumber(text);
        const CNumberRange range = RangeOf(Number(n));
        // A number out of range is left alone while typing, since it may be unfinished: on the way
        // to 15 the opacity field holds 1, below its minimum of 10, and only 15 is stored.
        // ValidateNumber deals with what remains when the field is left.
        if (value < range.Min || value > range.Max)
            return;
        // A mixed value takes any number in range, even the one the merged
        // record happens to hold.
        if (valid && value == current)
            return;
        SetNumber(Number(n), value);
        // The only call that passes true, which marks a typed number that is sent with a delay.
        NotifyChanged(kEdit, true);
        return;
    }
}

void CLabelPropPanel::OnFontFace(wxCommandEvent&)
{
    if (m_loading || m_locked)
        return;
    m_properties.Font.SetFace(m_fontFace->GetSelectedFace());
    NotifyChanged(kEdit, false);
}

void CLabelPropPanel::OnFontSizeChosen(wxCommandEvent& event)
{
    if (m_loading || m_locked)
        return;
    // Reads the chosen entry from the list and not from the box's text, so it does not matter
    // whether the text has been updated when the event arrives.
    const int entry = event.GetSelection();
    if (entry < 0 || entry >= int(m_fontSize->GetCount()))
        return;
    m_properties.Font.SetSize(ParseFieldDecimal(m_fontSize->GetString(unsigned(entry))));
    NotifyChanged(kEdit, false);
}

void CLabelPropPanel::OnFontSizeText(wxCommandEvent&)
{
    if (m_loading || m_locked)
        return;
    const double size = ParseFieldDecimal(m_fontSize->GetValue());
    // A text outside 6 to 1000 is passed over without a message. For 12 the first keystroke gives
    // 1 and is ignored, the second gives 12 and is stored.
    if (size < kMinFontSize || size > kMaxFontSize)
        return;
    const CFontProp& font = m_properties.Font;
    // Stops a text that means the same size, such as "12" turned into "12.0", from being sent
    // again. A mixed size takes any number.
    if (font.IsValid(CFontProp::kSize) && size == font.GetSize())
        return;
    m_properties.Font.SetSize(size);
    NotifyChanged(kEdit, false);
}

void CLabelPropPanel::OnColour(wxColourPickerEvent& event)
{
    if (m_loading || m_locked)
        return;
    // The stored colour is always fully opaque; the opacity fields are not touched.
    const uint32_t argb = OpaqueArgb(event.GetColour());
    CLabelProperties& r = m_properties;
    switch (event.GetId()) {
    case ID_FONT_COLOR: r.Font.SetColor(argb); break;
    case ID_OUTLINE_COLOR: r.Outline.SetColor(argb); break;
    case ID_STROKE_COLOR: r.Stroke.SetColor(argb); break;
    case ID_BACKGROUND_COLOR: {
        CSolidFillProp fill = r.GetBackgroundFill();
        fill.SetColor(argb);
        r.SetBackgroundFill(fill);
        break;
    }
    case ID_BACKGROUND_OUTLINE_COLOR: {
        COutlineProp outline = r.GetBackgroundOutline();
        outline.SetColor(argb);
        r.SetBackgroundOutline(outline);
        break;
    }
    // An id that is not one of the five pickers changes nothing, so nothing is sent.
    default: return;
    }
    NotifyChanged(kEdit, false);
}

void CLabelPropPanel::OnStyleToggle(wxCommandEvent& event)
{
    if (m_loading || m_locked)
        return;
    const bool on = event.GetInt() != 0;
    switch (event.GetId()) {
    case ID_BOLD: m_properties.Font.SetBold(on); break;
    case ID_ITALIC: m_properties.Font.SetItalic(on); break;
    // The handler is bound to three consecutive ids, so what is neither bold nor italic is
    // underline.
    default: m_properties.Font.SetUnderlined(on); break;
    }
    NotifyChanged(kEdit, false);
}

void CLabelPropPanel::OnAlignToggle(wxCommandEvent& event)
{
    if (m_loading || m_locked)
        return;
    const bool position = event.GetId() >= ID_ABOVE_PATH;
    // Turns the id into the index within its group: ID_BELOW_PATH less ID_ABOVE_PATH is 2, stored
    // as the vertical alignment; ID_ALIGN_CENTER less ID_ALIGN_LEFT is 1, stored as the horizontal
    // one.
    const int value = event.GetId() - (position ? int(ID_ABOVE_PATH) : int(ID_ALIGN_LEFT));
    std::array<wxBitmapToggleButton*, 3>& group = position ? m_position : m_align;
    // The button has already changed its state when the event arrives, so a pressed one here means
    // a new choice. The other two are then released by hand, which makes the three act like radio
    // buttons.
    if (group[size_t(value)]->GetValue()) {
        if (position)
            m_properties.SetAlignV(value);
        else
            m_properties.SetAlignH(value);
        for (int i = 0; i < 3; ++i)
            if (i != value)
                group[size_t(i)]->SetValue(false);
    } else {
        // A click on the pressed one keeps it pressed.
        group[size_t(value)]->SetValue(true);
    }
    NotifyChanged(kEdit, false);
}

void CLabelPropPanel::OnBackgroundShape(wxCommandEvent&)
{
    // No selection is how a mixed shape is shown; it is not a shape to store.
    if (m_loading || m_locked || m_shape->GetSelection() == wxNOT_FOUND)
        return;
    m_properties.SetBackgroundShape(m_shape->GetSelection());
    NotifyChanged(kEdit, false);
}

void CLabelPropPanel::OnSectionCheck(wxCommandEvent& event)
{
    if (m_loading || m_locked)
        return;
    wxCollapsibleSleak* section = event.GetId() == ID_OUTLINE ? m_outline
                                  : event.GetId() == ID_STROKE ? m_stroke
                                                               : m_background;
    // Everything but unchecked counts as shown, the undetermined state included.
    const bool show = section->GetCheckState() != wxCollapsibleSleak::CHECK_UNCHECKED;
    CLabelProperties& r = m_properties;
    const bool held = section == m_outline  ? r.Outline.GetShow()
                      : section == m_stroke ? r.Stroke.GetShow()
                                            : r.GetBackgroundFill().GetShow();
    // An event that brings no change of state is dropped, unless it carries a nonzero int, which
    // lets it through even when the record already holds the same value.
    if (show == held && event.GetInt() == 0)
        return;
    if (section == m_outline) {
        r.Outline.SetShow(show);
        EnablePane(m_outline, show);
    } else if (section == m_stroke) {
        r.Stroke.SetShow(show);
        EnablePane(m_stroke, show);
    } else {
        CSolidFillProp fill = r.GetBackgroundFill();
        fill.SetShow(show);
        r.SetBackgroundFill(fill);
        // Called after the fill has been written back. It also sets the outline's check box and
        // controls from the record, so they are right again when the background is switched on.
        EnableBackground(show);
    }
    NotifyChanged(kEdit, false);
}

void CLabelPropPanel::OnBackgroundOutlineShow(wxCommandEvent&)
{
    if (m_loading || m_locked)
        return;
    // Of the three states only the checked one means shown. The fill's Show is not affected.
    const bool show = m_backgroundOutlineShow->Get3StateValue() == wxCHK_CHECKED;
    COutlineProp outline = m_properties.GetBackgroundOutline();
    outline.SetShow(show);
    m_properties.SetBackgroundOutline(outline);
    EnableBackgroundOutline(show);
    NotifyChanged(kEdit, false);
}

// ---- leaving a field ---------------------------------------------------------------------------------------

void CLabelPropPanel::OnFieldKillFocus(wxFocusEvent& event)
{
    // An id that is not among the number fields matches nothing. The base handler runs in every
    // case, locked or not.
    if (!m_locked)
        for (int n = 0; n < kNumbers; ++n)
            if (m_numbers[size_t(n)] && m_numbers[size_t(n)]->GetId() == event.GetId())
                ValidateNumber(Number(n));
    CPropertyPanel::OnFieldKillFocus(event);
}

// Settles the text when the field is left. A field left empty is not touched; for any other result
// the text is written again in the row's format, so an accepted 50 ends up as "50%" even if typed
// without the sign.
void CLabelPropPanel::ValidateNumber(Number number)
{
    wxComboSlider* field = m_numbers[number];
    bool valid = false;
    const int current = NumberValue(number, valid);
    int value = 0;
    // The message box has no parent window.
    const FieldCommit commit = CommitTypedNumber(field->GetValue(), RangeOf(number), current, valid, nullptr, value);
    if (commit == FieldCommit::LeftEmpty)
        return;
    if (commit == FieldCommit::Stored)
        SetNumber(number, value);
    // Keeps OnNumberText from taking the rewritten text for a new edit. The flag is cleared before
    // the change is sent, so it covers the writing alone.
    m_loading = true;
    field->ChangeValue(wxString::Format(kNumberRows[number].format, value));
    m_loading = false;
    if (commit == FieldCommit::Stored)
        NotifyChanged(kEdit, false);
}
