/*
 * Builds the controls for a wall's band and moves values between them and the panel's own record,
 * m_properties. Number fields are described by rows holding an id, a range and accessors, while
 * colours and section switches go through functions that pick the sub-record by id or section.
 * LoadControls fills the controls from the record; the handlers go the other way, writing a value
 * and then calling NotifyChanged. The flags m_loading and m_locked make handlers drop events that
 * are not edits by the user. CreateSections has to come first, since the other steps use the
 * controls it makes.
 */
#include "ui/panels/WallPropPanel.h"

#include "ui/ItemPreviewStatic.h"
#include "ui/MainFrameEvents.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/panels/SectionSwitch.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

wxIMPLEMENT_DYNAMIC_CLASS(CWallPropPanel, wxPanel);

namespace {

using W = CWallPropPanel;
using Row = TNumberFieldRow<CWallProperties>;

const long kCentred = wxALL | wxALIGN_CENTER_VERTICAL;
constexpr int kBorder = 5;
const wchar_t* const kPixels = L"%d px";
// The doubled sign prints one percent sign, so 75 shows as "75%".
const wchar_t* const kPercent = L"%d%%";

// A sub-record of the wall record's band: a copy changed and put back.
template <class Sub, class F>
void EditSub(CWallProperties& r, Sub (CWallBandProp::*get)() const, void (CWallBandProp::*set)(const Sub&), F change)
{
    // The band is a reference into the record, but sub is a copy: a change to it reaches the
    // record only through the setter at the end.
    CWallBandProp& band = r.Band();
    Sub sub = (band.*get)();
    change(sub);
    (band.*set)(sub);
}

// A row lists the id, the least and greatest value, the text format and the unit, then three
// functions: read the value, tell whether it is valid, and store it. Size is read and stored
// through the record itself, while its valid bit lies in the band.
const Row kSizeRow{W::ID_SIZE, 1, 300, kPixels, L"px", [](const CWallProperties& r) { return int(r.GetSize()); },
                   [](const CWallProperties& r) { return r.GetBand().IsValid(CWallBandProp::kSize); },
                   [](CWallProperties& r, int v) { r.SetSize(v); }};
const Row kScaleRow{W::ID_TEXTURE_SCALE, 10, 200, kPercent, L"%",
                    [](const CWallProperties& r) { return int(r.GetBand().GetTexture().GetScale()); },
                    [](const CWallProperties& r) { return r.GetBand().GetTexture().IsValid(CTextureProp::kScale); },
                    [](CWallProperties& r, int v) {
                        // Scale lies two levels down, in the band's texture, so it is stored
                        // through a copy of the whole texture.
                        EditSub(r, &CWallBandProp::GetTexture, &CWallBandProp::SetTexture,
                                [v](CTextureProp& t) { t.SetScale(v); });
                    }};
const Row kOutlineSizeRow{W::ID_OUTLINE_SIZE, 1, 60, kPixels, L"px",
                          [](const CWallProperties& r) { return int(r.GetBand().GetOutline().GetSize()); },
                          [](const CWallProperties& r) { return r.GetBand().GetOutline().IsValid(COutlineProp::kSize); },
                          [](CWallProperties& r, int v) {
                              EditSub(r, &CWallBandProp::GetOutline, &CWallBandProp::SetOutline,
                                      [v](COutlineProp& o) { o.SetSize(v); });
                          }};
// The column size is a value of the band itself, called notch size there, so it needs no
// sub-record copy.
const Row kColumnSizeRow{W::ID_COLUMN_SIZE, 1, 60, kPixels, L"px",
                         [](const CWallProperties& r) { return int(r.GetBand().GetNotchSize()); },
                         [](const CWallProperties& r) { return r.GetBand().IsValid(CWallBandProp::kNotchSize); },
                         [](CWallProperties& r, int v) { r.Band().SetNotchSize(v); }};
// The stroke is held in a shadow record, and the field labelled Spread is that record's size.
const Row kSpreadRow{W::ID_SPREAD, 10, 180, kPixels, L"px",
                     [](const CWallProperties& r) { return int(r.GetBand().GetStroke().GetSize()); },
                     [](const CWallProperties& r) { return r.GetBand().GetStroke().IsValid(CShadowProp::kSize); },
                     [](CWallProperties& r, int v) {
                         EditSub(r, &CWallBandProp::GetStroke, &CWallBandProp::SetStroke,
                                 [v](CShadowProp& s) { s.SetSize(v); });
                     }};
// The range starts at 1, so 0 is no way to hide the stroke; its header box does that.
const Row kOpacityRow{W::ID_OPACITY, 1, 100, kPercent, L"%",
                      [](const CWallProperties& r) { return int(r.GetBand().GetStroke().GetOpacity()); },
                      [](const CWallProperties& r) { return r.GetBand().GetStroke().IsValid(CShadowProp::kOpacity); },
                      [](CWallProperties& r, int v) {
                          EditSub(r, &CWallBandProp::GetStroke, &CWallBandProp::SetStroke,
                                  [v](CShadowProp& s) { s.SetOpacity(v); });
                      }};

// One of the four colours: whether it is valid, and its value.
bool ColourValue(const CWallProperties& r, wxWindowID id, uint32_t& argb)
{
    // The colour is written to argb even when its bit is not valid, so a caller must look at the
    // result before using it.
    auto take = [&argb](const auto& sub, auto bit) {
        argb = sub.GetColor();
        return sub.IsValid(bit);
    };
    switch (id) {
    case W::ID_FILL_COLOR: return take(r.GetBand().GetSolidFill(), CSolidFillProp::kColor);
    case W::ID_TEXTURE_COLOR: return take(r.GetBand().GetTexture(), CTextureProp::kColor);
    case W::ID_OUTLINE_COLOR: return take(r.GetBand().GetOutline(), COutlineProp::kColor);
    case W::ID_STROKE_COLOR: return take(r.GetBand().GetStroke(), CShadowProp::kColor);
    // For any other id argb keeps what the caller had in it.
    default: return false;
    }
}

void SetColourValue(CWallProperties& r, wxWindowID id, uint32_t argb)
{
    // Generic because the four sub-records are of different types that share SetColor. It takes a
    // reference, so it changes the copy that EditSub then puts back.
    auto colour = [argb](auto& sub) { sub.SetColor(argb); };
    switch (id) {
    case W::ID_FILL_COLOR: EditSub(r, &CWallBandProp::GetSolidFill, &CWallBandProp::SetSolidFill, colour); break;
    case W::ID_TEXTURE_COLOR: EditSub(r, &CWallBandProp::GetTexture, &CWallBandProp::SetTexture, colour); break;
    case W::ID_OUTLINE_COLOR: EditSub(r, &CWallBandProp::GetOutline, &CWallBandProp::SetOutline, colour); break;
    case W::ID_STROKE_COLOR: EditSub(r, &CWallBandProp::GetStroke, &CWallBandProp::SetStroke, colour); break;
    default: break;
    }
}

}  // namespace

// Two sets of number fields, because each set has one message style: the information icon for the
// wall's own fields, the error icon for the stroke's.
CWallPropPanel::CWallPropPanel()
    : m_numbers(_("Quillmere"), wxOK | wxICON_INFORMATION), m_strokeNumbers(_("Quillmere"), wxOK | wxICON_ERROR)
{
    m_previewId = ID_PREVIEW;
    m_savePresetId = ID_SAVE_PRESET;
    m_nameLabelId = wxID_STATIC;
    m_nameFieldId = ID_NAME;
}

CWallPropPanel::CWallPropPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CWallPropPanel()
{
    // The delegated constructor has already run, so the ids it sets are in place before Create.
    Create(parent, id, pos, size, style);
}

// ---- building ------------------------------------------------------------------------

wxComboSlider* CWallPropPanel::AddNumber(TNumberFieldRows<CWallProperties>& rows, wxWindow* parent, const Row& row,
                                         int width)
{
    wxComboSlider* field = rows.Add(parent, row, FromDIP(width));
    // Text events are command events and travel up to the parent, so the panel can catch them by
    // id. Focus events do not travel up, which is why the next line binds on the field itself.
    Bind(wxEVT_TEXT, &CWallPropPanel::OnNumberText, this, row.id);
    field->Bind(wxEVT_KILL_FOCUS, &CWallPropPanel::OnFieldKillFocus, this);
    return field;
}

// Builds the row of basic controls and then the four sections from top to bottom. The small
// functions at the start add controls with the same borders and bind their events, so each block
// below mostly states its layout.
void CWallPropPanel::CreateSections(wxBoxSizer* top)
{
    auto label = [](wxWindow* parent, const wxString& text, wxWindowID id = wxID_STATIC) {
        return new wxStaticText(parent, id, text);
    };
    auto add = [](wxSizer* sizer, wxWindow* control) { sizer->Add(control, 0, kCentred, kBorder); };
    // Takes up one grid cell between two pairs of controls. Leaving one out would shift every
    // later control of that grid by a column.
    auto spacer = [](wxSizer* sizer) { sizer->Add(1, 5, 0, kCentred, kBorder); };
    auto section = [this, top](Section which, wxWindowID id, const wxString& title) {
        auto* sleak = new wxCollapsibleSleak(this, id, title, wxDefaultPosition, wxDefaultSize,
                                             wxTAB_TRAVERSAL | wxNO_BORDER);
        sleak->ShowCheckBox(true);
        top->Add(sleak, 0, wxEXPAND | wxALL, kBorder);
        m_sections[which] = sleak;
        // A click on a section's header arrives as a button event with the section's id;
        // OnSectionCheck finds the section by that id.
        Bind(wxEVT_BUTTON, &CWallPropPanel::OnSectionCheck, this, id);
        // Controls of a section must be children of this pane, not of the section, to fold away
        // with it.
        return sleak->GetPane();
    };
    // The position of an entry is the value stored in the record, since OnChoice writes the index:
    // in the blend modes "Additive" is 1. New entries belong at the end, or existing records would
    // show a different name.
    auto choice = [this](wxWindow* parent, wxWindowID id, wxSize size, std::initializer_list<wxString> items) {
        auto* made = new wxChoice(parent, id, wxDefaultPosition, size);
        for (const wxString& item : items)
            made->Append(item);
        Bind(wxEVT_CHOICE, &CWallPropPanel::OnChoice, this, id);
        return made;
    };

    // The band's colour and size with Let Light Through.
    auto* basic = new wxBoxSizer(wxHORIZONTAL);
    auto* grid = new wxFlexGridSizer(4, 0, 0);
    add(grid, label(this, _("Color")));
    add(grid, AddColour(this, ID_FILL_COLOR));
    grid->Add(label(this, _("Size")), 0, wxRIGHT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, kBorder);
    add(grid, AddNumber(m_numbers, this, kSizeRow, 73));
    basic->Add(grid, 0, wxLEFT, kBorder);
    // The stretching space pushes the light switch to the right edge.
    basic->AddStretchSpacer();
    basic->Add(AddLightSwitch(ID_LET_LIGHT_THROUGH), 0, wxALL, kBorder);
    top->Add(basic, 0, wxEXPAND, 0);

    // Texture.
    wxWindow* pane = section(Texture, ID_TEXTURE_SECTION, _("Texture"));
    auto* box = new wxBoxSizer(wxVERTICAL);
    // Five columns: label, control, spacer, label, control. The first row holds Texture and Color,
    // and Scale begins the second.
    grid = new wxFlexGridSizer(5, 0, 0);
    add(grid, label(pane, _("Texture")));
    m_textureSample = new CTextureSample(pane, ID_TEXTURE_SAMPLE, wxDefaultPosition, FromDIP(wxSize(55, 20)));
    add(grid, m_textureSample);
    spacer(grid);
    add(grid, label(pane, _("Color")));
    add(grid, AddColour(pane, ID_TEXTURE_COLOR));
    add(grid, label(pane, _("Scale")));
    add(grid, AddNumber(m_numbers, pane, kScaleRow, 70));
    box->Add(grid, 0, 0, 0);
    auto* blend = new wxBoxSizer(wxHORIZONTAL);
    add(blend, label(pane, _("Blend Mode"), ID_BLEND_LABEL));
    m_blendMode = choice(pane, ID_BLEND_MODE, wxSize(FromDIP(70), -1), {_("Multiply"), _("Additive"), _("Alpha")});
    add(blend, m_blendMode);
    box->Add(blend, 0, wxEXPAND | wxTOP | wxBOTTOM, kBorder);
    pane->SetSizer(box);
    // Makes the sizer's smallest size the least size of the pane, so that its controls are not cut
    // off.
    box->SetSizeHints(pane);
    Bind(wxEVT_BUTTON, &CWallPropPanel::OnTextureSample, this, ID_TEXTURE_SAMPLE);

    // Outline.
    pane = section(Outline, ID_OUTLINE_SECTION, _("Outline"));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    add(row, label(pane, _("Color")));
    add(row, AddColour(pane, ID_OUTLINE_COLOR));
    spacer(row);
    add(row, label(pane, _("Size")));
    add(row, AddNumber(m_numbers, pane, kOutlineSizeRow, 70));
    pane->SetSizer(row);
    row->SetSizeHints(pane);

    // Columns at the wall's points.
    pane = section(Columns, ID_COLUMNS_SECTION, _("Columns"));
    grid = new wxFlexGridSizer(5, 0, 0);
    add(grid, label(pane, _("Shape")));
    m_columnShape = choice(pane, ID_COLUMN_SHAPE, wxDefaultSize, {_("Square"), _("Circle")});
    // A starting entry until LoadControls sets the record's shape, or none where the walls differ.
    m_columnShape->SetSelection(0);
    add(grid, m_columnShape);
    spacer(grid);
    add(grid, label(pane, _("Size")));
    add(grid, AddNumber(m_numbers, pane, kColumnSizeRow, 70));
    pane->SetSizer(grid);
    grid->SetSizeHints(pane);

    // Stroke: a band of colour around the wall.
    pane = section(Stroke, ID_STROKE_SECTION, _("Stroke"));
    box = new wxBoxSizer(wxVERTICAL);
    grid = new wxFlexGridSizer(5, 0, 0);
    add(grid, label(pane, _("Color")));
    add(grid, AddColour(pane, ID_STROKE_COLOR));
    // The label and the colour fill two of the five cells; three spacers fill the other three, so
    // that Spread starts the second row.
    for (int i = 0; i < 3; ++i)
        spacer(grid);
    add(grid, label(pane, _("Spread")));
    // Spread and Opacity go into the stroke's own set of fields, which decides the message shown
    // when they are left.
    add(grid, AddNumber(m_strokeNumbers, pane, kSpreadRow, 73));
    spacer(grid);
    add(grid, label(pane, _("Opacity")));
    add(grid, AddNumber(m_strokeNumbers, pane, kOpacityRow, 70));
    box->Add(grid, 0, 0, 0);
    pane->SetSizer(box);
    box->SetSizeHints(pane);

    m_picker = CreateTexturePicker();
    m_textureSample->SetFlag(true);
    m_textureSample->SetTextureSets(m_textureSets);
    // Bound without an id, so every such event that reaches the panel goes to OnTexturePicked.
    Bind(TexturePickedEvent, &CWallPropPanel::OnTexturePicked, this);
}

// ---- the pane's calls -----------------------------------------------------------------

void CWallPropPanel::CollapseUncheckedSections()
{
    // An undetermined section stays as it is: some of the selected walls may use it. Null entries
    // are skipped.
    for (wxCollapsibleSleak* section : m_sections)
        if (section && section->GetCheckState() == wxCollapsibleSleak::CHECK_UNCHECKED)
            section->Collapse(true);
}

wxComboSlider* CWallPropPanel::GetNumberField(wxWindowID id) const
{
    // The id does not tell which set a field belongs to, so the stroke's set is asked when the
    // first has no such field.
    wxComboSlider* field = m_numbers.Field(id);
    return field ? field : m_strokeNumbers.Field(id);
}

// ---- sections -------------------------------------------------------------------------

bool CWallPropPanel::GetShow(Section section, bool& valid) const
{
    // The result means something only when valid comes back true. Callers must pass both on, as a
    // mixed Show is neither on nor off.
    const CWallProperties& r = m_properties;
    switch (section) {
    case Texture: valid = r.GetBand().GetTexture().IsValid(CTextureProp::kShow); return r.GetBand().GetTexture().GetShow();
    case Outline: valid = r.GetBand().GetOutline().IsValid(COutlineProp::kShow); return r.GetBand().GetOutline().GetShow();
    // The columns have no sub-record; their switch and its valid bit are in the band.
    case Columns: valid = r.GetBand().IsValid(CWallBandProp::kShowNotches); return r.GetBand().GetShowNotches();
    case Stroke: valid = r.GetBand().GetStroke().IsValid(CShadowProp::kShow); return r.GetBand().GetStroke().GetShow();
    default: valid = false; return false;
    }
}

void CWallPropPanel::SetShow(Section section, bool show)
{
    CWallProperties& r = m_properties;
    // Texture, outline and stroke each have a SetShow of their own, so one generic function serves
    // all three. Columns are set directly in the band.
    auto set = [show](auto& sub) { sub.SetShow(show); };
    switch (section) {
    case Texture: EditSub(r, &CWallBandProp::GetTexture, &CWallBandProp::SetTexture, set); break;
    case Outline: EditSub(r, &CWallBandProp::GetOutline, &CWallBandProp::SetOutline, set); break;
    case Columns: r.Band().SetShowNotches(show); break;
    case Stroke: EditSub(r, &CWallBandProp::GetStroke, &CWallBandProp::SetStroke, set); break;
    default: break;
    }
}

void CWallPropPanel::DisableAll()
{
    // The name field may be missing, unlike the controls below, which are used without a check and
    // so must exist by now.
    if (wxTextCtrl* name = GetNameField())
        name->Disable();
    GetColourButton(ID_FILL_COLOR)->Disable();
    m_numbers.Field(ID_SIZE)->Disable();
    m_light->Disable();
    for (wxCollapsibleSleak* section : m_sections) {
        // The header box goes off along with the pane. A box still clickable would change its tick
        // while OnSectionCheck ignores the click, and would then disagree with the record.
        section->EnableCheckBox(false);
        EnableSectionPane(section, false);
    }
}

// ---- showing the record ----------------------------------------------------------------

void CWallPropPanel::AdjustShownRecord(CWallProperties& record, bool toolMode) const
{
    // Walls whose branches differ in width: no Size shows, and none is sent
    // unless the user types one. The working copy keeps the Size it held,
    // as the masked assignment leaves it, so that the same record shown
    // again is no change.
    if (!toolMode && !record.GetUniformSize() && record.GetBand().IsValid(CWallBandProp::kSize)) {
        // The order matters: the size is stored first and then excluded, so that it ends as not
        // valid. If the panel holds 20 and a wall with branches of 10 and 40 is shown, the record
        // gets 20 and the field stays empty.
        record.SetSize(m_properties.GetSize());
        record.ExcludeSize();
    }
}

// Without the flag, AdjustShownRecord takes the Size out of a record shown outside tool mode.
void CWallPropPanel::PreparePreset(CWallProperties& preset)
{
    // The preset's Size shows whatever the selection's widths were.
    preset.SetUniformSize(true);
}

void CWallPropPanel::LoadControls()
{
    CPropertyPanel::LoadControls();
    // Without the light switch CreateSections has not run yet, and the fields and sections used
    // below do not exist.
    if (!m_light)
        return;
    const CWallProperties& r = m_properties;
    // Filling controls can raise the same events as typing or picking, and the handlers would take
    // them for edits. No return may be added before the flag is cleared, or later input would be
    // ignored.
    m_loading = true;
    if (wxTextCtrl* name = GetNameField())
        name->Enable(r.GetName().IsValid(CNameProp::kName));
    m_numbers.Load(r);
    m_strokeNumbers.Load(r);
    for (int s = 0; s < kSections; ++s) {
        bool valid = false;
        const bool show = GetShow(Section(s), valid);
        // Show and its valid bit together give one of three states: checked, unchecked or
        // undetermined.
        const int state = SectionStateOf(show, valid);
        m_sections[size_t(s)]->SetCheckState(state);
        // An undetermined section has its pane off just like an unchecked one. Its controls come
        // on once a click has settled Show for all the walls.
        EnableSectionPane(m_sections[size_t(s)], state == wxCollapsibleSleak::CHECK_CHECKED);
    }
    const CTextureProp texture = r.GetBand().GetTexture();
    // wxNOT_FOUND clears the choice, so a mixed blend mode shows no entry, and OnChoice stores
    // nothing while none is selected.
    m_blendMode->SetSelection(texture.IsValid(CTextureProp::kColorBlendMode) ? texture.GetColorBlendMode()
                                                                             : wxNOT_FOUND);
    m_columnShape->SetSelection(r.GetBand().IsValid(CWallBandProp::kNotchShape) ? r.GetBand().GetNotchShape() : wxNOT_FOUND);
    LoadColoursAndLight([&r](wxWindowID id, uint32_t& argb) { return ColourValue(r, id, argb); });
    ShowTextureSample(m_textureSample, texture);
    m_loading = false;
    // A record shown while the walls stay locked stays locked.
    if (m_locked)
        DisableAll();
}

// Locking turns the controls off in one go. Unlocking takes two steps: the controls that do not
// depend on the record come on here, then LoadControls settles the name field and the panes.
void CWallPropPanel::SetLocked(bool locked)
{
    // On false the call ends here and leaves this panel's controls untouched.
    if (!LockKeepingSavePreset(locked))
        return;
    if (locked) {
        DisableAll();
        return;
    }
    GetColourButton(ID_FILL_COLOR)->Enable();
    m_numbers.Field(ID_SIZE)->Enable();
    m_light->Enable();
    for (wxCollapsibleSleak* section : m_sections)
        section->EnableCheckBox(true);
    // Must come last and with m_locked already false: LoadControls turns on the panes of checked
    // sections only, and while locked it would end by disabling everything again.
    LoadControls();
}

// ---- the user's input --------------------------------------------------------------------

void CWallPropPanel::OnColour(wxColourPickerEvent& event)
{
    if (m_loading || m_locked)
        return;
    // Stored opaque.
    SetColourValue(m_properties, event.GetId(), PanelOpaqueArgb(event.GetColour()));
    // The false here, against the true in OnNumberText, marks a change that was not typed.
    NotifyChanged(kEdit, false);
}

void CWallPropPanel::OnNumberText(wxCommandEvent& event)
{
    if (m_loading || m_locked)
        return;
    // The second set is asked only when the first did not take the text. If neither does, the
    // record is unchanged and nothing is sent.
    if (m_numbers.TakeTyped(event.GetId(), m_properties) || m_strokeNumbers.TakeTyped(event.GetId(), m_properties))
        NotifyChanged(kEdit, true);
}

void CWallPropPanel::OnLetLightThrough(wxCommandEvent& event)
{
    // The base handler does the storing; this one only keeps it from running while the controls
    // are being filled or the walls are locked.
    if (!m_loading && !m_locked)
        TColourLightPanel::OnLetLightThrough(event);
}

void CWallPropPanel::OnChoice(wxCommandEvent& event)
{
    // Two choices are bound to this handler, so any id other than the blend mode's means the
    // column shape.
    auto* choice = event.GetId() == ID_BLEND_MODE ? m_blendMode : m_columnShape;
    // Without the last test wxNOT_FOUND, which is -1, would be stored as a blend mode or shape.
    if (m_loading || m_locked || choice->GetSelection() == wxNOT_FOUND)
        return;
    const int entry = choice->GetSelection();
    if (choice == m_blendMode)
        EditSub(m_properties, &CWallBandProp::GetTexture, &CWallBandProp::SetTexture,
                [entry](CTextureProp& t) { t.SetColorBlendMode(entry); });
    else
        m_properties.Band().SetNotchShape(entry);
    NotifyChanged(kEdit, false);
}

// Finds the clicked section by its id, compares its box with the record's Show, and stores the new
// state if the click changed it.
void CWallPropPanel::OnSectionCheck(wxCommandEvent& event)
{
    if (m_locked)
        return;
    for (int s = 0; s < kSections; ++s) {
        wxCollapsibleSleak* section = m_sections[size_t(s)];
        if (section->GetId() != event.GetId())
            continue;
        // The box has already changed when the event arrives, so this is the new state, while
        // GetShow still gives the old one.
        const int state = section->GetCheckState();
        bool valid = false;
        const bool show = GetShow(Section(s), valid);
        // A button event from the section need not mean a new Show, so the helper weighs the box,
        // the record and the event's number. When it finds no change, nothing is stored or sent.
        if (!SectionClickChanges(state, show, valid, event.GetInt()))
            return;
        const bool on = state == wxCollapsibleSleak::CHECK_CHECKED;
        SetShow(Section(s), on);
        // LoadControls is not called after an edit made here, so the pane has to be switched by
        // hand to follow its box.
        EnableSectionPane(section, on);
        NotifyChanged(kEdit, false);
        return;
    }
}

void CWallPropPanel::OnTextureSample(wxCommandEvent&)
{
    // The picker is given the texture as it is now in the record, so it follows earlier edits.
    ShowTexturePicker(m_picker, m_textureSample, m_properties.GetBand().GetTexture());
}

void CWallPropPanel::OnTexturePicked(wxCommandEvent& event)
{
    // EditSub returns nothing, so the function passed to it reports through this variable whether
    // the picked texture was taken. A pick that was not taken sends nothing.
    bool taken = false;
    EditSub(m_properties, &CWallBandProp::GetTexture, &CWallBandProp::SetTexture,
            [&](CTextureProp& t) { taken = TakePickedTexture(event, m_picker, m_textureSample, t); });
    if (taken)
        NotifyChanged(kEdit, false);
}

void CWallPropPanel::OnFieldKillFocus(wxFocusEvent& event)
{
    // While locked no number is committed, but the base handler at the end still runs, as the
    // toolkit needs focus events to be passed on.
    if (!m_locked) {
        // The Name field's event comes through here too. The Has tests keep each set from being
        // asked to commit a field that is not its own, and a commit that stores nothing sends
        // nothing.
        const int id = event.GetId();
        // The stroke's messages stand alone, with the error icon.
        if ((m_numbers.Has(id) && m_numbers.Commit(id, m_properties, this)) ||
            (m_strokeNumbers.Has(id) && m_strokeNumbers.Commit(id, m_properties, nullptr)))
            NotifyChanged(kEdit, false);
    }
    // The Name field's commit, and the toolkit's own handling.
    CPropertyPanel::OnFieldKillFocus(event);
}
