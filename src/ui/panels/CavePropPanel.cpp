/*
 * Builds and runs the property panel for caves, keeping its controls in step with one record,
 * m_properties. CreateSections makes the controls and files them under their Control numbers, from
 * which their window ids also come, so creation, lookup and event handling all depend on that
 * numbering. LoadControls carries the record into the controls with m_loading set; the input
 * handlers go the other way, each changing a value in the record and then calling NotifyChanged.
 * Whole-number fields and colours share code through rows looked up by Control, while the
 * texture's angle, blend mode and sample have handlers of their own.
 */
#include "ui/panels/CavePropPanel.h"

#include "ui/ItemPreviewStatic.h"
#include "ui/MainFrameEvents.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/panels/PanelColours.h"
#include "ui/panels/SectionSwitch.h"
#include "ui/panels/RecordRows.h"
#include "ui/panels/TextureAngleField.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// Creation by class name goes through the default constructor, so that constructor has to stay;
// Create must follow it.
wxIMPLEMENT_DYNAMIC_CLASS(CCavePropPanel, wxPanel);

namespace {

using R = CCaveProperties;
using Row = TNumberFieldRow<R>;

const long kCaveCentred = wxALL | wxALIGN_CENTER_VERTICAL;
constexpr int kCaveBorder = 5;
// The doubled percent sign prints as one: 80 shows as "80%".
const wchar_t* const kCavePercent = L"%d%%";
const wchar_t* const kCavePixels = L"%d px";

using Fill = TSubAccess<R, CSolidFillProp, &R::GetSolidFill, &R::SetSolidFill>;
using Outline = TSubAccess<R, COutlineProp, &R::GetOutline, &R::SetOutline>;
using Texture = TSubAccess<R, CTextureProp, &R::GetTexture, &R::SetTexture>;
using Inner = TSubAccess<R, CShadowProp, &R::GetInnerStroke, &R::SetInnerStroke>;
using Outer = TSubAccess<R, CShadowProp, &R::GetOuterStroke, &R::SetOuterStroke>;

// The six whole-number fields: range, format and the value they edit.
Row CaveNumberRow(CavePanel::Control control, wxWindowID id)
{
    using O = COutlineProp;
    using T = CTextureProp;
    using S = CShadowProp;
    // The two numbers after the id are the field's lowest and highest value, so an outline size
    // runs from 1 to 30. The texture angle has no row here because it is a fractional value
    // handled by its own field. A control without a case falls into the last row and would edit
    // the outer stroke's opacity, so a new number field needs a case of its own.
    switch (control) {
    case CavePanel::OutlineSize: return SubNumberRow<Outline, &O::GetSize, &O::SetSize, O::kSize>(id, 1, 30, kCavePixels, L"px");
    case CavePanel::TextureScale: return SubNumberRow<Texture, &T::GetScale, &T::SetScale, T::kScale>(id, 10, 200, kCavePercent, L"%");
    case CavePanel::InnerSpread: return SubNumberRow<Inner, &S::GetSize, &S::SetSize, S::kSize>(id, 10, 180, kCavePixels, L"px");
    case CavePanel::InnerOpacity: return SubNumberRow<Inner, &S::GetOpacity, &S::SetOpacity, S::kOpacity>(id, 10, 100, kCavePercent, L"%");
    case CavePanel::OuterSpread: return SubNumberRow<Outer, &S::GetSize, &S::SetSize, S::kSize>(id, 10, 180, kCavePixels, L"px");
    default:  // OuterOpacity
        return SubNumberRow<Outer, &S::GetOpacity, &S::SetOpacity, S::kOpacity>(id, 10, 100, kCavePercent, L"%");
    }
}

// The row of one of the five colours (none for another control).
TValueRow<R, uint32_t> CaveColourRow(CavePanel::Control control)
{
    // Both LoadControls and OnColour go through this row, so a colour is read from and written to
    // the same sub-record.
    switch (control) {
    case CavePanel::FillColor: return ColourRowOf<Fill>();
    case CavePanel::OutlineColor: return ColourRowOf<Outline>();
    case CavePanel::TextureColor: return ColourRowOf<Texture>();
    case CavePanel::InnerStrokeColor: return ColourRowOf<Inner>();
    case CavePanel::OuterStrokeColor: return ColourRowOf<Outer>();
    default: return {};
    }
}

// LoadControls walks this list. A new colour button needs an entry here as well as a case in
// CaveColourRow, or it would never show the record's colour.
constexpr CavePanel::Control kCaveColours[] = {CavePanel::FillColor, CavePanel::InnerStrokeColor,
                                               CavePanel::OuterStrokeColor, CavePanel::TextureColor,
                                               CavePanel::OutlineColor};

}  // namespace

// The caption and style are those of the message box; OnFieldKillFocus passes the same pair for
// the angle, which the base does not handle.
CCavePropPanel::CCavePropPanel() : TNumberFieldPanel(_("Quillmere"), wxOK | wxICON_ERROR) {}

CCavePropPanel::CCavePropPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CCavePropPanel()
{
    Create(parent, id, pos, size, style);
}

// ---- building ------------------------------------------------------------------------

wxWindow* CCavePropPanel::GetControl(Control control) const
{
    // The range test lets a computed or cast number come in; anything outside the enum gives null,
    // not a read past the array.
    return control >= 0 && control < kControls ? m_controls[control] : nullptr;
}

wxComboSlider* CCavePropPanel::GetNumberField(wxWindowID id) const
{
    // Takes a window id, not a Control. The angle is answered separately because it was never
    // added to m_numbers.
    return id == IdOf(TextureAngle) ? m_angle : m_numbers.Field(id);
}

wxColourPickerInvalidCtrl* CCavePropPanel::GetColourButton(Control control) const
{
    // Null both for a control that is not built yet and for one that is not a colour button.
    return dynamic_cast<wxColourPickerInvalidCtrl*>(GetControl(control));
}

// Returns the pane inside the collapsible section. The caller must use it as the parent of the
// section's controls and give it a sizer; the header itself is already placed in top.
wxWindow* CCavePropPanel::AddSection(wxBoxSizer* top, Section section, Control control, const wxString& title)
{
    auto* sleak = new wxCollapsibleSleak(this, IdOf(control), title, wxDefaultPosition, wxDefaultSize,
                                         wxTAB_TRAVERSAL | wxNO_BORDER);
    sleak->ShowCheckBox(true);
    top->Add(sleak, 0, wxEXPAND | wxALL, kCaveBorder);
    m_sections[section] = sleak;
    m_controls[control] = sleak;
    // Command events climb from child to parent, so the panel can catch the header's click by its
    // id.
    Bind(wxEVT_BUTTON, &CCavePropPanel::OnSectionCheck, this, IdOf(control));
    return sleak->GetPane();
}

wxColourPickerInvalidCtrl* CCavePropPanel::AddColour(wxWindow* parent, Control control)
{
    auto* button = new wxColourPickerInvalidCtrl(GetAppTheme(), GetAppColor(), parent, IdOf(control), *wxBLACK,
                                                 wxDefaultPosition, FromDIP(wxSize(55, 26)));
    // The black passed above is only a placeholder: the button starts without a value and gets one
    // when LoadControls finds a valid colour.
    button->SetInvalid();
    // This list does not own the buttons, their parent window does. It lets SetAppTheme and
    // SetAppColor reach every colour button later.
    m_colours.push_back(button);
    m_controls[control] = button;
    Bind(wxEVT_COLOURPICKER_CHANGED, &CCavePropPanel::OnColour, this, IdOf(control));
    return button;
}

wxComboSlider* CCavePropPanel::AddNumber(wxWindow* parent, Control control, int width)
{
    // The qualified name is needed because this method hides the base's AddNumber. The base builds
    // the field from the row; here it is only filed under its Control as well.
    wxComboSlider* field = TNumberFieldPanel::AddNumber(parent, CaveNumberRow(control, IdOf(control)), width);
    m_controls[control] = field;
    return field;
}

void CCavePropPanel::CreateSections(wxBoxSizer* top)
{
    auto label = [this](wxWindow* parent, Control control, const wxString& text) {
        auto* l = new wxStaticText(parent, IdOf(control), text);
        m_controls[control] = l;
        return l;
    };
    auto add = [](wxSizer* sizer, wxWindow* control) { sizer->Add(control, 0, kCaveCentred, kCaveBorder); };
    // In a grid the spacer also takes up a cell, so removing one shifts every control after it by
    // a column.
    auto spacer = [](wxSizer* sizer) { sizer->Add(1, 5, 0, wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, kCaveBorder); };

    // The floor's colour, below the Name row.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    top->Add(grid, 0, wxLEFT | wxRIGHT, kCaveBorder);
    add(grid, label(this, ColorLabel, _("Color")));
    add(grid, AddColour(this, FillColor));

    // Outline.
    wxWindow* pane = AddSection(top, Outline, OutlineSection, _("Outline"));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    add(row, label(pane, OutlineColorLabel, _("Color")));
    add(row, AddColour(pane, OutlineColor));
    spacer(row);
    add(row, label(pane, OutlineSizeLabel, _("Size")));
    add(row, AddNumber(pane, OutlineSize, 70));
    pane->SetSizer(row);
    // Makes the pane's minimum size fit its contents.
    row->SetSizeHints(pane);

    // Texture.
    pane = AddSection(top, Texture, TextureSection, _("Texture"));
    auto* box = new wxBoxSizer(wxVERTICAL);
    // Five columns: label, control, spacer, label, control. The ten cells added below make two
    // rows, sample and colour above angle and scale.
    auto* cells = new wxFlexGridSizer(5, 0, 0);
    add(cells, label(pane, TextureLabel, _("Texture")));
    m_textureSample = new CTextureSample(pane, IdOf(TextureSample), wxDefaultPosition, FromDIP(wxSize(55, 20)));
    m_controls[TextureSample] = m_textureSample;
    Bind(wxEVT_BUTTON, &CCavePropPanel::OnTextureSample, this, IdOf(TextureSample));
    add(cells, m_textureSample);
    spacer(cells);
    add(cells, label(pane, TextureColorLabel, _("Color")));
    add(cells, AddColour(pane, TextureColor));
    add(cells, label(pane, TextureAngleLabel, _("Angle")));
    m_angle = new wxComboSlider(pane, IdOf(TextureAngle), wxEmptyString, wxDefaultPosition, wxSize(FromDIP(73), -1));
    SetUpTextureAngleField(*m_angle, false);
    m_controls[TextureAngle] = m_angle;
    Bind(wxEVT_TEXT, &CCavePropPanel::OnAngleText, this, IdOf(TextureAngle));
    // Focus events do not climb to the parent as command events do, so this one is bound on the
    // field itself.
    m_angle->Bind(wxEVT_KILL_FOCUS, &CCavePropPanel::OnFieldKillFocus, this);
    add(cells, m_angle);
    spacer(cells);
    add(cells, label(pane, TextureScaleLabel, _("Scale")));
    add(cells, AddNumber(pane, TextureScale, 70));
    box->Add(cells, 0, 0, 0);
    row = new wxBoxSizer(wxHORIZONTAL);
    add(row, label(pane, TextureBlendLabel, _("Blend Mode")));
    m_blendMode = new wxChoice(pane, IdOf(TextureBlendMode), wxDefaultPosition, wxSize(FromDIP(70), -1));
    // The order is part of the data: the entry's position is what the record stores, 0 for
    // Multiply, 1 for Additive and 2 for Alpha. wxTRANSLATE only marks the text for the catalogue;
    // the lookup happens when it is appended.
    for (const char* mode : {wxTRANSLATE("Multiply"), wxTRANSLATE("Additive"), wxTRANSLATE("Alpha")})
        m_blendMode->Append(wxGetTranslation(wxString::FromUTF8(mode)));
    m_controls[TextureBlendMode] = m_blendMode;
    Bind(wxEVT_CHOICE, &CCavePropPanel::OnBlendMode, this, IdOf(TextureBlendMode));
    add(row, m_blendMode);
    box->Add(row, 0, wxEXPAND | wxTOP | wxBOTTOM, kCaveBorder);
    pane->SetSizer(box);
    box->SetSizeHints(pane);

    // Inner and Outer Stroke: the same grid, each control one id after the
    // section's header.
    const struct {
        Section section;
        Control header;
        const char* title;
    } strokes[] = {{InnerStroke, InnerStrokeSection, wxTRANSLATE("Inner Stroke")},
                   {OuterStroke, OuterStrokeSection, wxTRANSLATE("Outer Stroke")}};
    for (const auto& stroke : strokes) {
        // Relies on both strokes listing their controls in the same unbroken order after the
        // header. For the inner stroke, at(4) is InnerSpread and at(6) is InnerOpacity, which is
        // how AddNumber finds the right row.
        auto at = [&stroke](int offset) { return Control(stroke.header + offset); };
        pane = AddSection(top, stroke.section, stroke.header, wxGetTranslation(wxString::FromUTF8(stroke.title)));
        cells = new wxFlexGridSizer(5, 0, 0);
        add(cells, label(pane, at(1), _("Color")));
        add(cells, AddColour(pane, at(2)));
        spacer(cells);
        // Two empty cells fill the first row up to five columns, so Spread starts the second row.
        for (int i = 0; i < 2; ++i)
            cells->Add(5, 5, 0, kCaveCentred, kCaveBorder);
        add(cells, label(pane, at(3), _("Spread")));
        add(cells, AddNumber(pane, at(4), 70));
        spacer(cells);
        add(cells, label(pane, at(5), _("Opacity")));
        add(cells, AddNumber(pane, at(6), 70));
        pane->SetSizer(cells);
        cells->SetSizeHints(pane);
    }

    // The sample and its picker.
    m_textureSample->SetFlag(true);
    m_textureSample->SetTextureSets(m_textureSets);
    m_picker = CreateTexturePicker();
    Bind(TexturePickedEvent, &CCavePropPanel::OnTexturePicked, this);
}

// ---- the pane's calls -----------------------------------------------------------------

void CCavePropPanel::CollapseUncheckedSections()
{
    // An undetermined section stays as it is, and none is ever expanded here. The null test allows
    // a call before the sections exist.
    for (wxCollapsibleSleak* section : m_sections)
        if (section && section->GetCheckState() == wxCollapsibleSleak::CHECK_UNCHECKED)
            section->Collapse(true);
}

void CCavePropPanel::SetAppTheme(int theme)
{
    CPropertyPanel::SetAppTheme(theme);
    // Buttons take the theme only when they are made, so later changes have to be handed on to
    // each.
    for (wxColourPickerInvalidCtrl* button : m_colours)
        button->SetAppTheme(theme);
}

void CCavePropPanel::SetAppColor(int color)
{
    for (wxColourPickerInvalidCtrl* button : m_colours)
        button->SetAppColor(color);
    CPropertyPanel::SetAppColor(color);
}

// ---- sections ---------------------------------------------------------------------------

bool CCavePropPanel::GetSectionShow(Section section, bool& valid) const
{
    // The sub-record arrives as a const reference, and decay_t strips that to the plain class so
    // that its kShow can be named. The returned flag means something only when valid comes back
    // true.
    auto read = [&valid](const auto& sub) {
        valid = sub.IsValid(std::decay_t<decltype(sub)>::kShow);
        return sub.GetShow();
    };
    const R& r = m_properties;
    // Outline and Texture are the panel's enumerators here; inside a member function they are
    // found before the aliases of the same name at the top.
    switch (section) {
    case Outline: return read(r.GetOutline());
    case Texture: return read(r.GetTexture());
    case InnerStroke: return read(r.GetInnerStroke());
    case OuterStroke: return read(r.GetOuterStroke());
    default: valid = false; return false;
    }
}

void CCavePropPanel::SetSectionShow(Section section, bool show)
{
    auto set = [show](auto& sub) { sub.SetShow(show); };
    R& r = m_properties;
    switch (section) {
    case Outline: EditSubRecord(r, &R::GetOutline, &R::SetOutline, set); break;
    case Texture: EditSubRecord(r, &R::GetTexture, &R::SetTexture, set); break;
    case InnerStroke: EditSubRecord(r, &R::GetInnerStroke, &R::SetInnerStroke, set); break;
    case OuterStroke: EditSubRecord(r, &R::GetOuterStroke, &R::SetOuterStroke, set); break;
    default: break;
    }
}

// CreateSections must have run, since the colour button and the sections are used without a null
// test.
void CCavePropPanel::DisableAll()
{
    if (wxTextCtrl* name = GetNameField())
        name->Disable();
    m_controls[FillColor]->Disable();
    for (wxCollapsibleSleak* section : m_sections) {
        section->EnableCheckBox(false);
        EnableSectionPane(section, false);
    }
}

// ---- showing the record ----------------------------------------------------------------

void CCavePropPanel::LoadControls()
{
    CPropertyPanel::LoadControls();
    // Without the angle field the sections are not built yet, and there is nothing more to fill.
    if (!m_angle)
        return;
    const R& r = m_properties;
    // Filling the controls can raise the same events as typing. The flag makes OnColour,
    // OnBlendMode and OnAngleText ignore them, so loading does not write back to the record or
    // report a change.
    m_loading = true;
    if (wxTextCtrl* name = GetNameField())
        name->Enable(r.GetName().IsValid(CNameProp::kName));
    m_numbers.Load(r);
    const CTextureProp texture = r.GetTexture();
    ShowTextureAngle(*m_angle, texture, false);
    // With differing blend modes nothing is selected, and OnBlendMode ignores that state.
    m_blendMode->SetSelection(texture.IsValid(CTextureProp::kColorBlendMode) ? texture.GetColorBlendMode()
                                                                             : wxNOT_FOUND);
    // The rows are on only for a section known to be shown. When the caves differ, valid is false,
    // so the box is undetermined and the rows are off whatever show says.
    for (Section section : {Outline, Texture, InnerStroke, OuterStroke}) {
        bool valid = false;
        const bool show = GetSectionShow(section, valid);
        m_sections[section]->SetCheckState(SectionStateOf(show, valid));
        EnableSectionPane(m_sections[section], valid && show);
    }
    for (Control control : kCaveColours) {
        // Packed as alpha, red, green, blue from the top byte down: 0x80FF4020 gives red 255,
        // green 64, blue 32 and alpha 128.
        uint32_t argb = 0;
        wxColourPickerInvalidCtrl* button = GetColourButton(control);
        // A colour the caves differ in leaves the button as it was.
        if (ReadRow(CaveColourRow(control), r, argb))
            button->SetColour(wxColour((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, argb >> 24));
    }
    ShowTextureSample(m_textureSample, texture);
    EndLoading();
}

// Leaves the Name field and the section panes alone, because their state depends on the record and
// LoadControls sets it.
void CCavePropPanel::EnableUnlocked()
{
    m_controls[FillColor]->Enable();
    for (wxCollapsibleSleak* section : m_sections)
        section->EnableCheckBox(true);
}

// ---- the user's input --------------------------------------------------------------------

void CCavePropPanel::OnColour(wxColourPickerEvent& event)
{
    if (m_loading || m_locked)
        return;
    // Turns the window id back into a Control by its distance from the first one, so the ids must
    // run in step with the enum.
    const auto control = Control(event.GetId() - IdOf(Control(0)));
    WriteRow(CaveColourRow(control), m_properties, PanelOpaqueArgb(event.GetColour()));
    NotifyChanged(kEdit, false);
}

void CCavePropPanel::OnBlendMode(wxCommandEvent&)
{
    const int entry = m_blendMode->GetSelection();
    // No selection is -1, which must not reach the record as a blend mode.
    if (m_loading || m_locked || entry == wxNOT_FOUND)
        return;
    EditSubRecord(m_properties, &R::GetTexture, &R::SetTexture, [entry](CTextureProp& t) { t.SetColorBlendMode(entry); });
    NotifyChanged(kEdit, false);
}

void CCavePropPanel::OnSectionCheck(wxCommandEvent& event)
{
    if (m_locked)
        return;
    // kSections stands for "not found" until an id matches.
    Section section = kSections;
    for (Section s : {Outline, Texture, InnerStroke, OuterStroke})
        if (m_sections[s]->GetId() == event.GetId())
            section = s;
    if (section == kSections)
        return;
    const int state = m_sections[section]->GetCheckState();
    bool valid = false;
    const bool show = GetSectionShow(section, valid);
    // Compares the click with what the record already holds, so one that changes nothing is
    // neither written nor reported.
    if (!SectionClickChanges(state, show, valid, event.GetInt()))
        return;
    // A click on an undetermined box turns the section off.
    const bool on = state == wxCollapsibleSleak::CHECK_CHECKED && event.GetInt() == 0;
    // Record, box and rows are all set from the same value. Writing it also settles an
    // undetermined section, hence the true passed for valid below.
    SetSectionShow(section, on);
    m_sections[section]->SetCheckState(SectionStateOf(on, true));
    EnableSectionPane(m_sections[section], on);
    NotifyChanged(kEdit, false);
}

void CCavePropPanel::OnAngleText(wxCommandEvent&)
{
    // Typing is tried on a copy, so text that is not accepted leaves the record untouched. Only
    // the angle is then carried over.
    CTextureProp texture = m_properties.GetTexture();
    if (m_loading || m_locked || !TakeTypedTextureAngle(*m_angle, texture))
        return;
    const double angle = texture.GetAngle();
    EditSubRecord(m_properties, &R::GetTexture, &R::SetTexture, [angle](CTextureProp& t) { t.SetAngle(angle); });
    // Passes true because the change comes from typing; the colour, blend mode and section
    // handlers pass false.
    NotifyChanged(kEdit, true);
}

void CCavePropPanel::OnTextureSample(wxCommandEvent&)
{
    ShowTexturePicker(m_picker, m_textureSample, m_properties.GetTexture());
}

void CCavePropPanel::OnTexturePicked(wxCommandEvent& event)
{
    // Set inside the lambda, which has to run before EditSubRecord returns for the test below to
    // work.
    bool taken = false;
    EditSubRecord(m_properties, &R::GetTexture, &R::SetTexture,
                  [&](CTextureProp& t) { taken = TakePickedTexture(event, m_picker, m_textureSample, t); });
    if (taken)
        NotifyChanged(kEdit, false);
}

// ---- leaving a field ------------------------------------------------------------------

void CCavePropPanel::OnFieldKillFocus(wxFocusEvent& event)
{
    // Only the angle is committed here, and only while unlocked. The base call at the end runs in
    // every case, also for the angle and for a locked panel.
    if (!m_locked && event.GetId() == IdOf(TextureAngle)) {
        CTextureProp texture = m_properties.GetTexture();
        if (CommitTextureAngle(*m_angle, texture, this, _("Quillmere"), wxOK | wxICON_ERROR, false)) {
            const double angle = texture.GetAngle();
            EditSubRecord(m_properties, &R::GetTexture, &R::SetTexture, [angle](CTextureProp& t) { t.SetAngle(angle); });
            NotifyChanged(kEdit, false);
        }
    }
    // The number fields, the Name field's commit, and the toolkit's own
    // handling.
    TNumberFieldPanel::OnFieldKillFocus(event);
}
