/*
 * Shows a door or window record in number fields, lists, boxes and two collapsible sections, and
 * writes the user's input back into it. CreateSections builds the controls; LoadControls fills
 * them from m_properties and then has ApplyStyleRules switch them on or off by door style, swing
 * and lock. The input handlers change the record first and then call NotifyChanged, and those that
 * test m_loading stay quiet while the controls are being filled. Plain and VerticalSplit doors
 * must keep one of outline, fill and texture on, a rule that OnStyle, OnOutline and OnSectionCheck
 * uphold between them.
 */
#include "ui/panels/DoorWinPropPanel.h"

#include "ui/ItemPreviewStatic.h"
#include "ui/MainFrameEvents.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/panels/SectionSwitch.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

// Lets wxWidgets make the panel from its class name; this goes through the default constructor, so
// such a panel has no window until Create is called.
wxIMPLEMENT_DYNAMIC_CLASS(CDoorWinPropPanel, wxPanel);

namespace {

using D = CDoorWinPropPanel;
using R = CDoorWinProperties;
using Row = TNumberFieldRow<R>;

const long kCentred = wxALL | wxALIGN_CENTER_VERTICAL;
constexpr int kBorder = 5;


// GetTexture's result is copied, so a change to the copy reaches the record only through
// SetTexture. The change starts from the current texture, which keeps the fields it does not
// touch.
template <class F>
void EditTexture(R& r, F change)
{
    CTextureProp texture = r.GetTexture();
    change(texture);
    r.SetTexture(texture);
}

// Each row ties a field's id, range, display format and unit to three functions: read the value,
// tell whether the selection shares it, and store a new one. In the formats "%%" prints one
// percent sign, so a scale of 85 reads "85%" while a width of 85 reads "85 px".
const Row kWidthRow{D::ID_WIDTH, R::kMinSize, R::kMaxSize, L"%d px", L"px", [](const R& r) { return int(r.GetSize()); },
                    [](const R& r) { return r.IsValid(R::kSize); }, [](R& r, int v) { r.SetSize(v); }};
const Row kScaleRow{D::ID_SCALE, 10, 200, L"%d%%", L"%", [](const R& r) { return int(r.GetTexture().GetScale()); },
                    [](const R& r) { return r.GetTexture().IsValid(CTextureProp::kScale); },
                    [](R& r, int v) { EditTexture(r, [v](CTextureProp& t) { t.SetScale(v); }); }};
// Opacity starts at 1, not 0: a texture is hidden with its section's header box, not with this
// field.
const Row kOpacityRow{D::ID_OPACITY, 1, 100, L"%d%%", L"%",
                      [](const R& r) { return int(r.GetTexture().GetOpacity()); },
                      [](const R& r) { return r.GetTexture().IsValid(CTextureProp::kOpacity); },
                      [](R& r, int v) { EditTexture(r, [v](CTextureProp& t) { t.SetOpacity(v); }); }};

// What a style lets the user set.
struct StyleRule {
    bool swing;    // Thickness, Open and the flips
    bool follow;   // Follow Curve
    bool colour;   // the outline's colour
    bool layers;   // Outline and both sections
};

// Line keeps only Follow Curve and the outline's colour, Gap keeps nothing, and any other style
// allows everything. A new style therefore gets the full set of controls unless it is given a case
// here.
StyleRule RuleOf(DoorStyle style)
{
    switch (style) {
    case DoorStyle::Line: return {false, true, true, false};
    case DoorStyle::Gap: return {false, false, false, false};
    default: return {true, true, true, true};
    }
}

}  // namespace

CDoorWinPropPanel::CDoorWinPropPanel() : TNumberFieldPanel(_("Quillmere"), wxOK)
{
    m_previewId = ID_PREVIEW;
    m_savePresetId = ID_SAVE_PRESET;
}

CDoorWinPropPanel::CDoorWinPropPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : CDoorWinPropPanel()
{
    // The delegated constructor has already run, so the preview and Save Preset ids are set before
    // Create, and a virtual call made from Create reaches this class's overrides.
    Create(parent, id, pos, size, style);
}

// ---- building ------------------------------------------------------------------------

wxCheckBox* CDoorWinPropPanel::AddBox(wxWindow* parent, wxWindowID id, const wxString& label, bool threeState)
{
    auto* box = new wxCheckBox(parent, id, label, wxDefaultPosition, wxDefaultSize, threeState ? wxCHK_3STATE : 0);
    box->SetValue(false);
    // The handler is bound on the panel by id, which also works for a box inside a section's pane,
    // since command events travel up to the parents. Outline needs its own handler because
    // switching it off may be refused.
    Bind(wxEVT_CHECKBOX, id == ID_OUTLINE ? &CDoorWinPropPanel::OnOutline : &CDoorWinPropPanel::OnFlag, this, id);
    return box;
}

// Builds the controls from top to bottom. Plain controls are children of the panel, those of a
// section are children of its pane, so that they fold away and are disabled with it.
void CDoorWinPropPanel::CreateSections(wxBoxSizer* top)
{
    auto add = [](wxSizer* sizer, wxWindow* control) { sizer->Add(control, 0, kCentred, kBorder); };
    auto spacer = [](wxSizer* sizer) { sizer->Add(1, 5, 0, kCentred, kBorder); };
    auto number = [this](wxWindow* parent, const Row& row, int width) { return AddNumber(parent, row, width); };
    auto choice = [this](wxWindow* parent, wxWindowID id, int width, std::initializer_list<wxString> items,
                         void (CDoorWinPropPanel::*handler)(wxCommandEvent&)) {
        // A width of 0 leaves the list at its natural size (-1); a positive one is in DIPs and is
        // scaled to the display.
        auto* made = new wxChoice(parent, id, wxDefaultPosition, wxSize(width > 0 ? FromDIP(width) : -1, -1));
        for (const wxString& item : items)
            made->Append(item);
        Bind(wxEVT_CHOICE, handler, this, id);
        return made;
    };
    auto section = [this, top](wxWindowID id, const wxString& title) {
        auto* sleak = new wxCollapsibleSleak(this, id, title, wxDefaultPosition, wxDefaultSize,
                                             wxTAB_TRAVERSAL | wxNO_BORDER);
        sleak->ShowCheckBox(true);
        top->Add(sleak, 0, wxEXPAND | wxALL, kBorder);
        // A click on the header box arrives as a button event under the section's own id, which is
        // how OnSectionCheck tells the two sections apart.
        Bind(wxEVT_BUTTON, &CDoorWinPropPanel::OnSectionCheck, this, id);
        return sleak;
    };

    // Width, Style and Thickness with Let Light Through.
    auto* basic = new wxBoxSizer(wxHORIZONTAL);
    // Two columns, so labels and controls have to be added in turn.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    add(grid, new wxStaticText(this, ID_WIDTH_LABEL, _("Width")));
    add(grid, number(this, kWidthRow, 73));
    add(grid, new wxStaticText(this, ID_STYLE_LABEL, _("Style")));
    // The entries must stand in the order of the DoorStyle values: OnStyle casts the chosen index
    // to the enum, and LoadControls selects by the enum's number.
    m_style = choice(this, ID_STYLE, 0,
                     {_("Plain"), _("Horizontal Split"), _("Vertical Split"), _("Line"), _("Bar"), _("Gap")},
                     &CDoorWinPropPanel::OnStyle);
    add(grid, m_style);
    add(grid, new wxStaticText(this, ID_THICKNESS_LABEL, _("Thickness")));
    // The index is cast to DoorDepth in the same way, so choosing "Wide", the second entry, stores
    // DoorDepth(1). Reordering or inserting entries would change what a choice stores.
    m_thickness = choice(this, ID_THICKNESS, 0, {_("Same as Wall"), _("Wide"), _("Narrow"), _("Narrow w/ Gap")},
                         &CDoorWinPropPanel::OnThickness);
    add(grid, m_thickness);
    basic->Add(grid, 0, kCentred, kBorder);
    basic->AddStretchSpacer();
    add(basic, AddLightSwitch(ID_LET_LIGHT_THROUGH));
    top->Add(basic, 0, wxEXPAND | wxALL, kBorder);

    // The swing, and Follow Curve kept hidden.
    m_open = AddBox(this, ID_OPEN, wxGETTEXT_IN_CONTEXT("door state", "Open"), true);
    top->Add(m_open, 0, wxALL, kBorder);
    auto* flips = new wxBoxSizer(wxHORIZONTAL);
    m_flipHinge = AddBox(this, ID_FLIP_HINGE, _("Flip Hinge"), true);
    m_flipOpen = AddBox(this, ID_FLIP_OPEN, _("Flip Open"), true);
    add(flips, m_flipHinge);
    add(flips, m_flipOpen);
    top->Add(flips, 0, wxALL, kBorder);
    m_follow = AddBox(this, ID_FOLLOW_CURVE, _("Follow Curve"), true);
    // Hidden but still created: loading, the style rules and locking all use m_follow without a
    // null test.
    m_follow->Hide();
    top->Add(m_follow, 0, wxALL, kBorder);

    // The outline's colour and its box.
    auto* outline = new wxBoxSizer(wxHORIZONTAL);
    m_outlineColourLabel = new wxStaticText(this, ID_OUTLINE_COLOR_LABEL, _("Color"));
    add(outline, m_outlineColourLabel);
    add(outline, AddColour(this, ID_OUTLINE_COLOR));
    m_outline = AddBox(this, ID_OUTLINE, _("Outline"), false);
    add(outline, m_outline);
    top->Add(outline, 0, wxALL, kBorder);

    // Solid Fill.
    m_fillSection = section(ID_SOLID_FILL_SECTION, _("Solid Fill"));
    wxWindow* pane = m_fillSection->GetPane();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    add(row, new wxStaticText(pane, ID_SOLID_FILL_COLOR_LABEL, _("Color")));
    add(row, AddColour(pane, ID_SOLID_FILL_COLOR));
    pane->SetSizer(row);
    row->SetSizeHints(pane);

    // Texture.
    m_textureSection = section(ID_TEXTURE_SECTION, _("Texture"));
    pane = m_textureSection->GetPane();
    auto* box = new wxBoxSizer(wxVERTICAL);
    // Five columns: label, control, spacer, label, control. Each row needs its spacer, or the
    // items after it would slip one column to the left.
    grid = new wxFlexGridSizer(5, 0, 0);
    add(grid, new wxStaticText(pane, ID_TEXTURE_LABEL, _("Texture")));
    m_textureSample = new CTextureSample(pane, ID_TEXTURE_SAMPLE, wxDefaultPosition, FromDIP(wxSize(55, 20)));
    add(grid, m_textureSample);
    spacer(grid);
    add(grid, new wxStaticText(pane, ID_TEXTURE_COLOR_LABEL, _("Color")));
    add(grid, AddColour(pane, ID_TEXTURE_COLOR));
    add(grid, new wxStaticText(pane, ID_SCALE_LABEL, _("Scale")));
    add(grid, number(pane, kScaleRow, 70));
    spacer(grid);
    add(grid, new wxStaticText(pane, ID_OPACITY_LABEL, _("Opacity")));
    add(grid, number(pane, kOpacityRow, 70));
    box->Add(grid, 0, 0, 0);
    auto* blend = new wxBoxSizer(wxHORIZONTAL);
    add(blend, new wxStaticText(pane, ID_BLEND_LABEL, _("Blend Mode")));
    // The index itself is stored as the texture's blend mode, so "Additive" is kept as 1 and the
    // order of the entries is part of the record's meaning.
    m_blendMode = choice(pane, ID_BLEND_MODE, 70, {_("Multiply"), _("Additive"), _("Alpha")},
                         &CDoorWinPropPanel::OnBlendMode);
    add(blend, m_blendMode);
    box->Add(blend, 0, wxEXPAND | wxTOP | wxBOTTOM, kBorder);
    pane->SetSizer(box);
    box->SetSizeHints(pane);
    Bind(wxEVT_BUTTON, &CDoorWinPropPanel::OnTextureSample, this, ID_TEXTURE_SAMPLE);

    m_picker = CreateTexturePicker();
    m_textureSample->SetFlag(true);
    m_textureSample->SetTextureSets(m_textureSets);
    // Bound without an id, so the handler takes this event from any source that reaches the panel.
    Bind(TexturePickedEvent, &CDoorWinPropPanel::OnTexturePicked, this);
}

// ---- the pane's calls -----------------------------------------------------------------

void CDoorWinPropPanel::CollapseUncheckedSections()
{
    // Only a plainly unchecked section is folded; one in the mixed state stays as it is, since
    // some of the selected items may show that layer. The pointer test allows a call before the
    // sections exist.
    for (wxCollapsibleSleak* section : {m_textureSection, m_fillSection})
        if (section && section->GetCheckState() == wxCollapsibleSleak::CHECK_UNCHECKED)
            section->Collapse(true);
}

// The two sections are matched through their own pointers first; any other id is looked up among
// the panel's descendants, and the result is null if there is none.
wxWindow* CDoorWinPropPanel::GetControl(wxWindowID id) const
{
    for (wxWindow* window : {static_cast<wxWindow*>(m_fillSection), static_cast<wxWindow*>(m_textureSection)})
        if (window && window->GetId() == id)
            return window;
    return FindWindow(id);
}

// ---- showing the record ----------------------------------------------------------------

bool CDoorWinPropPanel::KeepsOneLayerOn() const
{
    const DoorStyle style = m_properties.GetDoorStyle();
    return style == DoorStyle::Plain || style == DoorStyle::VerticalSplit;
}

// These three tests read the boxes, not the record. A mixed section is not unchecked and so counts
// as on, whereas a mixed outline, shown unchecked, counts as off.
bool CDoorWinPropPanel::OutlineOff() const
{
    return !m_outline->GetValue();
}

bool CDoorWinPropPanel::FillOff() const
{
    return m_fillSection->GetCheckState() == wxCollapsibleSleak::CHECK_UNCHECKED;
}

bool CDoorWinPropPanel::TextureOff() const
{
    return m_textureSection->GetCheckState() == wxCollapsibleSleak::CHECK_UNCHECKED;
}

void CDoorWinPropPanel::LoadControls()
{
    CPropertyPanel::LoadControls();
    if (!m_light)
        return;
    const R& r = m_properties;
    // Filling a control can raise the same event as typing in it; while the flag is set, the
    // handlers that test it return at once, so loading does not write back into the record.
    m_loading = true;
    if (wxTextCtrl* name = GetNameField())
        name->Enable(r.GetName().IsValid(CNameProp::kName));
    // From here on a value the selection differs in is shown as such: boxes take their third state
    // and lists have no entry selected.
    m_numbers.Load(r);
    m_follow->Set3StateValue(BoxStateOf(r.GetDoorFollow(), r.IsValid(R::kDoorFollow)));
    const bool openValid = r.IsValid(R::kDoorOpen);
    m_open->Set3StateValue(BoxStateOf(r.GetDoorOpen(), openValid));
    m_flipHinge->Set3StateValue(BoxStateOf(r.GetDoorFlipHinge(), r.IsValid(R::kDoorFlipHinge)));
    m_flipOpen->Set3StateValue(BoxStateOf(r.GetDoorFlipOpen(), r.IsValid(R::kDoorFlipOpen)));
    m_style->SetSelection(r.IsValid(R::kDoorStyle) ? int(r.GetDoorStyle()) : wxNOT_FOUND);
    m_thickness->SetSelection(r.IsValid(R::kDoorDepth) ? int(r.GetDoorDepth()) : wxNOT_FOUND);

    const CTextureProp texture = r.GetTexture();
    m_textureSection->SetCheckState(SectionStateOf(texture.GetShow(), texture.IsValid(CTextureProp::kShow)));
    // A mixed outline shows unchecked: the box has no third state.
    const COutlineProp outline = r.GetOutline();
    m_outline->SetValue(outline.IsValid(COutlineProp::kShow) && outline.GetShow());
    const CSolidFillProp fill = r.GetSolidFill();
    m_fillSection->SetCheckState(SectionStateOf(fill.GetShow(), fill.IsValid(CSolidFillProp::kShow)));

    // Answers for one colour button at a time: it writes the record's colour to argb and returns
    // whether the selection shares it. The default case stands for the texture's colour.
    LoadColoursAndLight([&](wxWindowID id, uint32_t& argb) {
        switch (id) {
        case ID_OUTLINE_COLOR: argb = outline.GetColor(); return outline.IsValid(COutlineProp::kColor);
        case ID_SOLID_FILL_COLOR: argb = fill.GetColor(); return fill.IsValid(CSolidFillProp::kColor);
        default: argb = texture.GetColor(); return texture.IsValid(CTextureProp::kColor);
        }
    });
    ShowTextureSample(m_textureSample, texture);
    m_blendMode->SetSelection(texture.IsValid(CTextureProp::kColorBlendMode) ? texture.GetColorBlendMode()
                                                                             : wxNOT_FOUND);
    // Has to follow the section states set above, because the rules read them to decide whether a
    // pane is enabled.
    ApplyStyleRules();
    m_loading = false;
}

// Derives each control's enabled state afresh from the record, so it can be called after any load.
// For a Line door, for example, Follow Curve and the outline's colour are on, while Thickness,
// Open, the flips, the Outline box and both sections are off.
void CDoorWinPropPanel::ApplyStyleRules()
{
    const R& r = m_properties;
    // A style the selection differs in (or one out of range) limits nothing.
    const int style = int(r.GetDoorStyle());
    const StyleRule rule = r.IsValid(R::kDoorStyle) && style >= 0 && style <= int(DoorStyle::Gap)
                               ? RuleOf(r.GetDoorStyle())
                               : StyleRule{true, true, true, true};
    // The flips need a door that is open for the whole selection; a mixed Open leaves them
    // disabled.
    const bool open = r.IsValid(R::kDoorOpen) && r.GetDoorOpen();
    m_thickness->Enable(rule.swing);
    m_open->Enable(rule.swing);
    m_flipHinge->Enable(rule.swing && open);
    m_flipOpen->Enable(rule.swing && open);
    m_follow->Enable(rule.follow);
    m_outlineColourLabel->Enable(rule.colour);
    GetControl(ID_OUTLINE_COLOR)->Enable(rule.colour);
    m_outline->Enable(rule.layers);
    for (wxCollapsibleSleak* section : {m_fillSection, m_textureSection}) {
        section->EnableCheckBox(rule.layers);
        // A pane is usable only when its header is fully checked; a mixed section's controls stay
        // off until a click settles it.
        EnableSectionPane(section, rule.layers &&
                                       section->GetCheckState() == wxCollapsibleSleak::CHECK_CHECKED);
    }
    // The lock comes last, as the lines above may just have enabled controls that must stay off.
    if (m_locked)
        DisableLocked();
}

void CDoorWinPropPanel::DisableLocked()
{
    // Save Preset and Let Light Through stay on.
    if (wxTextCtrl* name = GetNameField())
        name->Disable();
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_style, m_thickness, m_follow, m_open, m_flipHinge,
                                                              m_flipOpen, m_outline, m_outlineColourLabel,
                                                              GetControl(ID_OUTLINE_COLOR),
                                                              m_numbers.Field(ID_WIDTH)})
        control->Disable();
    for (wxCollapsibleSleak* section : {m_fillSection, m_textureSection}) {
        section->EnableCheckBox(false);
        EnableSectionPane(section, false);
    }
    m_light->Enable();
}

void CDoorWinPropPanel::SetLocked(bool locked)
{
    // A false result means there is nothing further to do here.
    if (!LockKeepingSavePreset(locked))
        return;
    if (locked) {
        DisableLocked();
        return;
    }
    // Everything is enabled first, then LoadControls takes back what the style, the swing or a
    // name the items differ in rules out. It also brings back the flips and the outline's colour,
    // which are not in this list.
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_style, m_numbers.Field(ID_WIDTH), m_thickness,
                                                              m_open, m_follow, m_outline})
        control->Enable();
    for (wxCollapsibleSleak* section : {m_fillSection, m_textureSection})
        section->EnableCheckBox(true);
    LoadControls();
}

// ---- the user's input --------------------------------------------------------------------

void CDoorWinPropPanel::OnColour(wxColourPickerEvent& event)
{
    if (m_loading || m_locked)
        return;
    const uint32_t argb = PanelOpaqueArgb(event.GetColour());
    R& r = m_properties;
    // The three colour buttons share this handler, so the id picks the layer. Each branch copies
    // the layer, changes its colour and stores it back, leaving its other fields alone.
    if (event.GetId() == ID_OUTLINE_COLOR) {
        COutlineProp outline = r.GetOutline();
        outline.SetColor(argb);
        r.SetOutline(outline);
    } else if (event.GetId() == ID_SOLID_FILL_COLOR) {
        CSolidFillProp fill = r.GetSolidFill();
        fill.SetColor(argb);
        r.SetSolidFill(fill);
    } else {
        EditTexture(r, [argb](CTextureProp& t) { t.SetColor(argb); });
    }
    NotifyChanged(kEdit, false);
}

void CDoorWinPropPanel::OnLetLightThrough(wxCommandEvent& event)
{
    // Left on while locked.
    if (!m_loading)
        TColourLightPanel<CDoorWinProperties>::OnLetLightThrough(event);
}

void CDoorWinPropPanel::OnStyle(wxCommandEvent&)
{
    const int entry = m_style->GetSelection();
    // No entry is selected while the selection's styles differ; casting wxNOT_FOUND would give a
    // style that does not exist.
    if (m_loading || m_locked || entry == wxNOT_FOUND)
        return;
    const DoorStyle style = DoorStyle(entry);
    // A style that keeps a layer on, chosen with all three off, turns the
    // outline on.
    if ((style == DoorStyle::Plain || style == DoorStyle::VerticalSplit) && OutlineOff() && FillOff() &&
        TextureOff()) {
        COutlineProp outline = m_properties.GetOutline();
        outline.SetShow(true);
        m_properties.SetOutline(outline);
    }
    // The outline is settled before the style, and both are in the record before the reload, so
    // the controls show the finished state and the listeners are told once.
    m_properties.SetDoorStyle(style);
    LoadControls();
    NotifyChanged(kEdit, false);
}

void CDoorWinPropPanel::OnThickness(wxCommandEvent&)
{
    const int entry = m_thickness->GetSelection();
    if (m_loading || m_locked || entry == wxNOT_FOUND)
        return;
    m_properties.SetDoorDepth(DoorDepth(entry));
    NotifyChanged(kEdit, false);
}

void CDoorWinPropPanel::OnBlendMode(wxCommandEvent&)
{
    const int entry = m_blendMode->GetSelection();
    if (m_loading || m_locked || entry == wxNOT_FOUND)
        return;
    EditTexture(m_properties, [entry](CTextureProp& t) { t.SetColorBlendMode(entry); });
    NotifyChanged(kEdit, false);
}

void CDoorWinPropPanel::OnFlag(wxCommandEvent& event)
{
    if (m_loading || m_locked)
        return;
    auto* box = dynamic_cast<wxCheckBox*>(FindWindow(event.GetId()));
    if (!box)
        return;
    // The user's clicks only switch between checked and unchecked; the third state is set by
    // LoadControls alone. A click on a mixed box thus gives the whole selection one value.
    const bool on = box->Get3StateValue() == wxCHK_CHECKED;
    R& r = m_properties;
    switch (event.GetId()) {
    case ID_OPEN:
        r.SetDoorOpen(on);
        // The flips follow the swing.
        LoadControls();
        break;
    case ID_FLIP_HINGE: r.SetDoorFlipHinge(on); break;
    case ID_FLIP_OPEN: r.SetDoorFlipOpen(on); break;
    case ID_FOLLOW_CURVE: r.SetDoorFollow(on); break;
    default: return;
    }
    NotifyChanged(kEdit, false);
}

void CDoorWinPropPanel::OnOutline(wxCommandEvent&)
{
    if (m_loading || m_locked)
        return;
    const bool on = m_outline->GetValue();
    COutlineProp outline = m_properties.GetOutline();
    // A click that agrees with an outline the selection shares changes
    // nothing; on a mixed one it always applies.
    if (on == outline.GetShow() && outline.IsValid(COutlineProp::kShow))
        return;
    // Refused only when the style needs a layer, the click turns the outline off, and fill and
    // texture are both off already. On a Plain door with just the outline on, unchecking it ticks
    // the box again and leaves the record's outline untouched.
    if (!KeepsOneLayerOn() || on || !FillOff() || !TextureOff()) {
        outline.SetShow(on);
        m_properties.SetOutline(outline);
    } else {
        // The last layer stays on; the record goes all the same.
        m_outline->SetValue(true);
    }
    NotifyChanged(kEdit, false);
}

void CDoorWinPropPanel::OnSectionCheck(wxCommandEvent& event)
{
    if (m_locked)
        return;
    const bool fill = event.GetId() == ID_SOLID_FILL_SECTION;
    wxCollapsibleSleak* section = fill ? m_fillSection : m_textureSection;
    // The box already shows the state after the click, while the record still holds the one before
    // it; SectionClickChanges gets both to decide whether there is anything to apply.
    const int state = section->GetCheckState();
    R& r = m_properties;
    const bool show = fill ? r.GetSolidFill().GetShow() : r.GetTexture().GetShow();
    const bool valid =
        fill ? r.GetSolidFill().IsValid(CSolidFillProp::kShow) : r.GetTexture().IsValid(CTextureProp::kShow);
    if (!SectionClickChanges(state, show, valid, event.GetInt()))
        return;
    // The remaining layer besides the outline. On a VerticalSplit door with outline and texture
    // off, unchecking Solid Fill finds both others off and is undone below.
    const bool otherOff = fill ? TextureOff() : FillOff();
    if (!KeepsOneLayerOn() || state != wxCollapsibleSleak::CHECK_UNCHECKED || !OutlineOff() || !otherOff) {
        const bool on = state != wxCollapsibleSleak::CHECK_UNCHECKED;
        if (fill) {
            CSolidFillProp solid = r.GetSolidFill();
            solid.SetShow(on);
            r.SetSolidFill(solid);
        } else {
            EditTexture(r, [on](CTextureProp& t) { t.SetShow(on); });
        }
    } else {
        // The last layer stays on.
        section->SetCheckState(wxCollapsibleSleak::CHECK_CHECKED);
    }
    // Enables the pane from the record, after the branches above have stored or refused the
    // change.
    EnableSectionPane(section, fill ? r.GetSolidFill().GetShow() : r.GetTexture().GetShow());
    NotifyChanged(kEdit, false);
}

void CDoorWinPropPanel::OnTextureSample(wxCommandEvent&)
{
    ShowTexturePicker(m_picker, m_textureSample, m_properties.GetTexture());
}

void CDoorWinPropPanel::OnTexturePicked(wxCommandEvent& event)
{
    // The lambda runs at once inside EditTexture, so its captures by reference stay valid; it
    // edits the copy, which EditTexture then stores in the record.
    EditTexture(m_properties, [&](CTextureProp& t) { TakePickedTexture(event, m_picker, m_textureSample, t); });
    // Sent whichever picker answered.
    NotifyChanged(kEdit, false);
}
