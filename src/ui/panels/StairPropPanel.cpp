/*
 * Shows one stairs record in the panel's controls and writes the user's edits back into it. Tables
 * tie a control's id to the functions that read a value, tell whether it is valid, and set it.
 * CreateSections builds the controls and must run before LoadControls can fill them from
 * m_properties. In the other direction the handlers find the row or texture an event belongs to,
 * change m_properties, enable or disable the dependent controls and then call NotifyChanged. The
 * flags m_loading and m_locked keep most handlers from treating a programmed or barred change as
 * an edit.
 */
#include "ui/panels/StairPropPanel.h"

#include "items/stairs/StairsToolSettings.h"
#include "ui/MainFrameEvents.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/panels/PanelColours.h"
#include "ui/panels/SectionSwitch.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <initializer_list>

wxIMPLEMENT_DYNAMIC_CLASS(CStairPropPanel, wxPanel);

namespace {

using P = CStairPropPanel;
using R = CStairsProperties;
using Row = TNumberFieldRow<R>;

const long kCentred = wxALL | wxALIGN_CENTER_VERTICAL;
constexpr int kBorder = 5;
const wchar_t* const kPixels = L"%d px";
// In a printf format the doubled sign yields one percent sign, so 50 reads as 50%.
const wchar_t* const kPercent = L"%d%%";

// A sub-record of the stairs record: read, or a copy changed and put back.
template <class Sub, const Sub& (R::*Get)() const, void (R::*Set)(const Sub&)>
struct Part {
    // Passes on the getter's own reference without a copy, so the result should not be kept beyond
    // the record's next change.
    static const Sub& Of(const R& r) { return (r.*Get)(); }
    template <class F>
    static void Edit(R& r, F change)
    {
        // The setters take a whole sub-record, so the copy carries the untouched fields back with
        // the changed one: a new texture scale keeps the colour, opacity and blend mode that were
        // read here.
        Sub sub = (r.*Get)();
        change(sub);
        (r.*Set)(sub);
    }
};
using StepFill = Part<CSolidFillProp, &R::GetStepFill, &R::SetStepFill>;
using StepOutline = Part<COutlineProp, &R::GetStepOutline, &R::SetStepOutline>;
using StepTexture = Part<CTextureProp, &R::GetStepTexture, &R::SetStepTexture>;
using Arrow = Part<COutlineProp, &R::GetDirectionArrow, &R::SetDirectionArrow>;
using RailingFill = Part<CSolidFillProp, &R::GetRailingFill, &R::SetRailingFill>;
using RailingTexture = Part<CTextureProp, &R::GetRailingTexture, &R::SetRailingTexture>;

// The number fields.
template <int32_t (R::*Get)() const, void (R::*Set)(int32_t), uint64_t Bit>
Row Scalar(wxWindowID id, int min, int max)
{
    // The accessors and the validity bit are template arguments, so the three lambdas capture
    // nothing. The bit is tested on the stairs record itself, not on a sub-record.
    return Row{id, min, max, kPixels, L"px", [](const R& r) { return int((r.*Get)()); },
               [](const R& r) { return r.IsValid(Bit); }, [](R& r, int v) { (r.*Set)(v); }};
}
// Like Scalar, but for a number inside a part of the record: Of names the part, and Bit belongs to
// the sub-record's own validity mask. Setting goes through Edit, which puts the whole sub-record
// back.
template <class Of, class Sub, int (Sub::*Get)() const, void (Sub::*Set)(int), int32_t Bit>
Row SubNumber(wxWindowID id, int min, int max, const wchar_t* format, const wchar_t* suffix)
{
    return Row{id, min, max, format, suffix, [](const R& r) { return (Of::Of(r).*Get)(); },
               [](const R& r) { return Of::Of(r).IsValid(Bit); },
               [](R& r, int v) { Of::Edit(r, [v](Sub& s) { (s.*Set)(v); }); }};
}
// Steps and railings have the same texture fields, so only the part and the control's id differ
// between the two uses.
template <class Of>
Row TextureScale(wxWindowID id)
{
    return SubNumber<Of, CTextureProp, &CTextureProp::GetScale, &CTextureProp::SetScale, CTextureProp::kScale>(
        id, 10, 200, kPercent, L"%");
}
template <class Of>
Row TextureOpacity(wxWindowID id)
{
    return SubNumber<Of, CTextureProp, &CTextureProp::GetOpacity, &CTextureProp::SetOpacity,
                     CTextureProp::kOpacity>(id, 1, 100, kPercent, L"%");
}

// The ranges of the width, tread and railing fields come from the record class, so a changed limit
// there reaches the panel too. The outline size has its range, 1 to 30, written out in its row.
const Row kWidthRow = Scalar<&R::GetSize, &R::SetSize, R::kSize>(P::ID_WIDTH, R::kMinSize, R::kMaxSize);
const Row kTreadWidthRow =
    Scalar<&R::GetTreadWidth, &R::SetTreadWidth, R::kTreadWidth>(P::ID_TREAD_WIDTH, R::kMinTreadWidth, R::kMaxTreadWidth);
const Row kOutlineSizeRow =
    SubNumber<StepOutline, COutlineProp, &COutlineProp::GetSize, &COutlineProp::SetSize, COutlineProp::kSize>(
        P::ID_OUTLINE_SIZE, 1, 30, kPixels, L"px");
const Row kRailingWidthRow = Scalar<&R::GetRailingWidth, &R::SetRailingWidth, R::kRailingWidth>(
    P::ID_RAILING_WIDTH, R::kMinRailingWidth, R::kMaxRailingWidth);

// The check boxes: the value each shows and sets, and whether it is valid.
struct FlagRow {
    wxWindowID id;
    // Returns the value and reports through valid whether it holds; valid is written on every
    // call, so both must be looked at together.
    bool (*get)(const R&, bool& valid);
    void (*set)(R&, bool);
};
// For flags held directly in the stairs record; Show below serves the Show flag inside a
// sub-record.
template <bool (R::*Get)() const, void (R::*Set)(bool), uint64_t Bit>
FlagRow Switch(wxWindowID id)
{
    return {id,
            [](const R& r, bool& valid) {
                valid = r.IsValid(Bit);
                return (r.*Get)();
            },
            [](R& r, bool v) { (r.*Set)(v); }};
}
template <class Of>
FlagRow Show(wxWindowID id)
{
    return {id,
            [](const R& r, bool& valid) {
                const auto& sub = Of::Of(r);
                // decltype gives a const reference type here, through which no class constant can
                // be named. Stripping it leaves the part's class, so StepTexture tests
                // CTextureProp::kShow and Arrow tests COutlineProp::kShow.
                valid = sub.IsValid(std::decay_t<decltype(sub)>::kShow);
                return sub.GetShow();
            },
            [](R& r, bool v) { Of::Edit(r, [v](auto& sub) { sub.SetShow(v); }); }};
}
// Each box made by AddCheck needs a row here, because LoadControls uses the row it looks up
// without testing for null. The railings' own on/off switch is absent since it sits in the section
// header and has its own handler.
const FlagRow kFlags[] = {
    Switch<&R::GetLanding, &R::SetLanding, R::kLanding>(P::ID_LANDINGS),
    Switch<&R::GetDepthShading, &R::SetDepthShading, R::kDepthShading>(P::ID_DEPTH_SHADING),
    Switch<&R::GetInvertDirection, &R::SetInvertDirection, R::kInvertDirection>(P::ID_INVERT),
    Switch<&R::GetShadowing, &R::SetShadowing, R::kShadowing>(P::ID_SHADOWING),
    Switch<&R::GetStaggerTexture, &R::SetStaggerTexture, R::kStaggerTexture>(P::ID_STAGGER),
    Show<StepTexture>(P::ID_STEP_TEXTURE_SHOW),
    Show<Arrow>(P::ID_ARROW_SHOW),
    Show<RailingTexture>(P::ID_RAILING_TEXTURE_SHOW),
};

// Gives null for an id that has no row, which OnCheck takes as a reason to ignore the event.
const FlagRow* FlagOf(wxWindowID id)
{
    for (const FlagRow& row : kFlags)
        if (row.id == id)
            return &row;
    return nullptr;
}

// The colour buttons: the colour each shows and sets.
struct ColourRow {
    wxWindowID id;
    // The roles are the reverse of FlagRow's: the result is the validity and the colour comes back
    // through argb, which is filled even when the result is false.
    bool (*get)(const R&, uint32_t& argb);
    void (*set)(R&, uint32_t argb);
};
template <class Of>
ColourRow Colour(wxWindowID id)
{
    return {id,
            [](const R& r, uint32_t& argb) {
                const auto& sub = Of::Of(r);
                argb = sub.GetColor();
                // The colour bit is taken from the part's own class, so one template serves fills,
                // outlines and textures alike.
                return sub.IsValid(std::decay_t<decltype(sub)>::kColor);
            },
            [](R& r, uint32_t argb) { Of::Edit(r, [argb](auto& sub) { sub.SetColor(argb); }); }};
}
// As with the flags, each button made by AddColour needs a row, since LoadControls calls through
// the lookup directly. The two texture buttons get computed ids, so those must match the ids
// listed here.
const ColourRow kColours[] = {
    Colour<StepFill>(P::ID_STEP_COLOR),         Colour<StepOutline>(P::ID_OUTLINE_COLOR),
    Colour<StepTexture>(P::ID_STEP_TEXTURE_COLOR), Colour<Arrow>(P::ID_ARROW_COLOR),
    Colour<RailingFill>(P::ID_RAILING_COLOR),   Colour<RailingTexture>(P::ID_RAILING_TEXTURE_COLOR),
};

const ColourRow* ColourOf(wxWindowID id)
{
    for (const ColourRow& row : kColours)
        if (row.id == id)
            return &row;
    return nullptr;
}

}  // namespace

CStairPropPanel::CStairPropPanel() : TNumberFieldPanel(_("Quillmere"), wxOK | wxICON_INFORMATION)
{
    // Set in the default constructor, which the other one delegates to, so the ids are in place on
    // both paths before the window is created.
    m_previewId = ID_PREVIEW;
    m_savePresetId = ID_SAVE_PRESET;
    m_nameLabelId = ID_NAME_LABEL;
    m_nameFieldId = ID_NAME;
}

CStairPropPanel::CStairPropPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
    : CStairPropPanel()
{
    Create(parent, id, pos, size, style);
}

// ---- building ------------------------------------------------------------------------

wxCheckBox* CStairPropPanel::AddCheck(wxWindow* parent, wxWindowID id, const wxString& text)
{
    // Without the style that lets users pick the third state, only code can set it. A mixed value
    // can thus be displayed, while a click leaves the box either checked or unchecked.
    auto* box = new wxCheckBox(parent, id, text, wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
    box->Set3StateValue(wxCHK_UNCHECKED);
    m_checks.push_back(box);
    // Command events travel up through the parent windows, so binding on the panel also catches
    // boxes that lie inside a section's pane or a static box. The id alone tells them apart and
    // must be unique in the panel.
    Bind(wxEVT_CHECKBOX, &CStairPropPanel::OnCheck, this, id);
    return box;
}

wxColourPickerInvalidCtrl* CStairPropPanel::AddColour(wxWindow* parent, wxWindowID id)
{
    // The button takes the theme and colour of this moment; later changes reach it through
    // m_colours in SetAppTheme and SetAppColor.
    auto* button = new wxColourPickerInvalidCtrl(GetAppTheme(), GetAppColor(), parent, id, wxColour(),
                                                 wxDefaultPosition, FromDIP(wxSize(55, 26)));
    m_colours.push_back(button);
    Bind(wxEVT_COLOURPICKER_CHANGED, &CStairPropPanel::OnColour, this, id);
    return button;
}

// Ids are computed, so they must be consecutive where they are declared: firstId is the Show box,
// +1 the sample, +2 the colour, +3 the scale and +4 the opacity. The blend mode's choice likewise
// follows its label's id by one.
wxStaticBoxSizer* CStairPropPanel::AddTextureBox(wxWindow* pane, Texture texture, wxWindowID firstId,
                                                 wxWindowID blendLabelId)
{
    TextureControls& t = m_textures[texture];
    auto* sizer = new wxStaticBoxSizer(wxVERTICAL, pane, _("Texture"));
    wxStaticBox* box = sizer->GetStaticBox();
    auto add = [](wxSizer* into, wxWindow* control) { into->Add(control, 0, kCentred, kBorder); };
    // Left out of the dependants on purpose of use: it has to stay enabled when the texture is
    // off, or the texture could not be switched on again.
    t.show = AddCheck(box, firstId, _("Show"));
    sizer->Add(t.show, 0, wxLEFT | wxRIGHT, kBorder);

    auto* grid = new wxFlexGridSizer(5, 0, 0);
    t.sample = new CTextureSample(box, firstId + 1, wxDefaultPosition, FromDIP(wxSize(55, 20)));
    Bind(wxEVT_BUTTON, &CStairPropPanel::OnTextureSample, this, firstId + 1);
    // The part is a template argument and must be fixed at compile time, so the texture known only
    // at run time chooses between two instantiations.
    const Row scale = texture == Steps ? TextureScale<StepTexture>(firstId + 3) : TextureScale<RailingTexture>(firstId + 3);
    const Row opacity =
        texture == Steps ? TextureOpacity<StepTexture>(firstId + 4) : TextureOpacity<RailingTexture>(firstId + 4);
    // A braced list is evaluated from left to right, so the controls are created in reading order,
    // which is also the default order of the Tab key.
    const std::initializer_list<wxWindow*> cells = {
        new wxStaticText(box, wxID_STATIC, _("Texture")), t.sample,
        new wxStaticText(box, wxID_STATIC, _("Color")),   AddColour(box, firstId + 2),
        new wxStaticText(box, wxID_STATIC, _("Scale")),   AddNumber(box, scale, 70),
        new wxStaticText(box, wxID_STATIC, _("Opacity")), AddNumber(box, opacity, 70)};
    // Indexes the controls only, not the spacers. A spacer follows index 1 and index 5 (5 % 4 is
    // 1), so each four controls fill one row of the five columns.
    size_t i = 0;
    for (wxWindow* cell : cells) {
        add(grid, cell);
        // The spacer between the two columns of fields.
        if (i++ % 4 == 1)
            grid->Add(1, 5, 0, kCentred, kBorder);
        t.dependants.push_back(cell);
    }
    sizer->Add(grid, 0, 0, 0);

    auto* blend = new wxBoxSizer(wxHORIZONTAL);
    auto* blendLabel = new wxStaticText(box, blendLabelId, _("Blend Mode"));
    t.blendMode = new wxChoice(box, blendLabelId + 1, wxDefaultPosition, wxSize(FromDIP(70), -1));
    // The position in this list is the value stored in the record: Multiply is 0, Additive 1 and
    // Alpha 2. LoadControls and OnBlendMode pass it through unconverted, so reordering the entries
    // would change the meaning of existing records.
    for (const wxString& mode : {_("Multiply"), _("Additive"), _("Alpha")})
        t.blendMode->Append(mode);
    Bind(wxEVT_CHOICE, &CStairPropPanel::OnBlendMode, this, blendLabelId + 1);
    add(blend, blendLabel);
    add(blend, t.blendMode);
    t.dependants.insert(t.dependants.end(), {blendLabel, t.blendMode});
    // Stagger is a flag of the stairs record rather than of the texture, yet it is enabled and
    // disabled together with the step texture's fields.
    if (texture == Steps) {
        wxCheckBox* stagger = AddCheck(box, ID_STAGGER, _("Stagger"));
        add(blend, stagger);
        t.dependants.push_back(stagger);
    }
    sizer->Add(blend, 0, wxEXPAND | wxTOP | wxBOTTOM, kBorder);

    // Each texture has a picker of its own, which lets OnTexturePicked tell from the sender which
    // texture was chosen.
    t.picker = CreateTexturePicker();
    t.sample->SetFlag(true);
    t.sample->SetTextureSets(m_textureSets);
    return sizer;
}

void CStairPropPanel::CreateSections(wxBoxSizer* top)
{
    auto label = [](wxWindow* parent, const wxString& text) { return new wxStaticText(parent, wxID_STATIC, text); };
    auto add = [](wxSizer* sizer, wxWindow* control) { sizer->Add(control, 0, kCentred, kBorder); };
    // With a border of 5 on all sides the 1 by 5 item takes up 11 by 15 pixels.
    auto spacer = [](wxSizer* sizer) { sizer->Add(1, 5, 0, kCentred, kBorder); };
    // Makes a collapsible section as a child of the panel and returns it; its contents belong in
    // GetPane(), not in the section itself.
    auto section = [this, top](wxWindowID id, const wxString& title, bool checkBox) {
        auto* sleak = new wxCollapsibleSleak(this, id, title, wxDefaultPosition, wxDefaultSize,
                                             wxTAB_TRAVERSAL | wxNO_BORDER);
        sleak->ShowCheckBox(checkBox);
        top->Add(sleak, 0, wxEXPAND | wxALL, kBorder);
        return sleak;
    };

    // Width, then the three switches of the whole staircase.
    auto* widthRow = new wxFlexGridSizer(2, 0, 0);
    add(widthRow, label(this, _("Width")));
    wxComboSlider* width = AddNumber(this, kWidthRow, 73);
    add(widthRow, width);
    top->Add(widthRow, 0, wxLEFT | wxRIGHT, kBorder);
    auto* switches = new wxBoxSizer(wxHORIZONTAL);
    // Starts the list afresh, to be extended below by the Steps controls. It holds what
    // EnableUnlocked may enable without conditions; controls that depend on a switch go into other
    // lists.
    m_baseControls = {width};
    for (const auto& [id, text] : {std::pair(ID_LANDINGS, _("Landings")), std::pair(ID_DEPTH_SHADING, _("Shade")),
                                   std::pair(ID_INVERT, _("Invert"))}) {
        wxCheckBox* box = AddCheck(this, id, text);
        add(switches, box);
        m_baseControls.push_back(box);
    }
    top->Add(switches, 0, wxLEFT | wxRIGHT, kBorder);

    // Steps: their colour, size and shadows, the outline, the texture and
    // the direction arrow.
    m_steps = section(ID_STEPS_SECTION, _("Steps"), false);
    wxWindow* pane = m_steps->GetPane();
    // Kept as a member because LoadControls hides and shows the arrow box through it.
    m_stepsSizer = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(4, 0, 0);
    wxColourPickerInvalidCtrl* stepColour = AddColour(pane, ID_STEP_COLOR);
    wxComboSlider* tread = AddNumber(pane, kTreadWidthRow, 73);
    wxCheckBox* shadowing = AddCheck(pane, ID_SHADOWING, _("Shade"));
    add(grid, label(pane, _("Color")));
    add(grid, stepColour);
    // Two spacers fill the last two of the four columns, so that the Size label begins the second
    // row.
    spacer(grid);
    spacer(grid);
    add(grid, label(pane, _("Size")));
    add(grid, tread);
    spacer(grid);
    add(grid, shadowing);
    m_stepsSizer->Add(grid, 0, 0, 0);

    auto* outline = new wxStaticBoxSizer(wxHORIZONTAL, pane, _("Outline"));
    wxStaticBox* outlineBox = outline->GetStaticBox();
    wxColourPickerInvalidCtrl* outlineColour = AddColour(outlineBox, ID_OUTLINE_COLOR);
    wxComboSlider* outlineSize = AddNumber(outlineBox, kOutlineSizeRow, 70);
    add(outline, label(outlineBox, _("Color")));
    add(outline, outlineColour);
    spacer(outline);
    add(outline, label(outlineBox, _("Size")));
    add(outline, outlineSize);
    m_stepsSizer->Add(outline, 0, wxEXPAND | wxALL, kBorder);
    m_stepsSizer->Add(AddTextureBox(pane, Steps, ID_STEP_TEXTURE_SHOW, ID_STEP_BLEND_LABEL), 0, wxEXPAND | wxALL,
                      kBorder);

    m_arrowBox = new wxStaticBoxSizer(wxVERTICAL, pane, _("Direction Arrow"));
    wxStaticBox* arrowBox = m_arrowBox->GetStaticBox();
    wxCheckBox* arrowShow = AddCheck(arrowBox, ID_ARROW_SHOW, _("Show"));
    m_arrowBox->Add(arrowShow, 0, wxLEFT | wxRIGHT, kBorder);
    auto* arrowRow = new wxBoxSizer(wxHORIZONTAL);
    // The Show box stays out of this list, which is enabled and disabled by that box's state.
    m_arrowControls = {label(arrowBox, _("Color")), AddColour(arrowBox, ID_ARROW_COLOR)};
    for (wxWindow* control : m_arrowControls)
        add(arrowRow, control);
    m_arrowBox->Add(arrowRow, 0, 0, 0);
    m_stepsSizer->Add(m_arrowBox, 0, wxEXPAND | wxALL, kBorder);
    pane->SetSizer(m_stepsSizer);
    // Comes after the last box has been added, since it fits the pane to the sizer's contents and
    // makes that its minimum size.
    m_stepsSizer->SetSizeHints(pane);
    // The step texture's Show box exists only once AddTextureBox has run, so this list is
    // completed after the boxes are built.
    m_baseControls.insert(m_baseControls.end(), {stepColour, tread, shadowing, outlineColour, outlineSize,
                                                 m_textures[Steps].show, arrowShow});

    // Railings, on and off in the header: colour, size and texture.
    m_railings = section(ID_RAILINGS_SECTION, _("Railings"), true);
    // A click on the header's check box arrives as a button event with the section's id.
    Bind(wxEVT_BUTTON, &CStairPropPanel::OnRailingsCheck, this, ID_RAILINGS_SECTION);
    pane = m_railings->GetPane();
    auto* railings = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxStaticText* colourLabel = label(pane, _("Color"));
    wxColourPickerInvalidCtrl* railingColour = AddColour(pane, ID_RAILING_COLOR);
    wxStaticText* sizeLabel = label(pane, _("Size"));
    wxComboSlider* railingWidth = AddNumber(pane, kRailingWidthRow, 70);
    add(row, colourLabel);
    add(row, railingColour);
    spacer(row);
    add(row, sizeLabel);
    add(row, railingWidth);
    railings->Add(row, 0, 0, 0);
    railings->Add(AddTextureBox(pane, Railings, ID_RAILING_TEXTURE_SHOW, ID_RAILING_BLEND_LABEL), 0,
                  wxEXPAND | wxALL, kBorder);
    pane->SetSizer(railings);
    railings->SetSizeHints(pane);
    // Holds the texture's Show box but not the fields below it: those need both the railings and
    // the texture to be on, which EnableRailings works out.
    m_railingControls = {colourLabel, railingColour, sizeLabel, railingWidth, m_textures[Railings].show};

    // Bound without an id, so the handler has to compare the sender with the two pickers.
    Bind(TexturePickedEvent, &CStairPropPanel::OnTexturePicked, this);
}

// ---- the pane's calls -----------------------------------------------------------------

void CStairPropPanel::SetStairsKind(int kind)
{
    // The kind is kept even while the panel is locked. The reload is then left out, as it would
    // enable controls again; the next LoadControls takes the kind up.
    m_kind = kind;
    if (!m_locked)
        LoadControls();
}

void CStairPropPanel::TakeValue(Value which, int value, bool)
{
    if (which == Value::StairsKind)
        SetStairsKind(value);
}

void CStairPropPanel::CollapseUncheckedSections()
{
    // The Steps header has no box and so never shows checked.
    for (wxCollapsibleSleak* section : {m_steps, m_railings})
        if (section && section->GetCheckState() == wxCollapsibleSleak::CHECK_UNCHECKED)
            section->Collapse(true);
}

void CStairPropPanel::SetAppTheme(int theme)
{
    // The base class goes first, then the existing buttons, which hold a theme of their own.
    CPropertyPanel::SetAppTheme(theme);
    for (wxColourPickerInvalidCtrl* button : m_colours)
        button->SetAppTheme(theme);
}

void CStairPropPanel::SetAppColor(int color)
{
    CPropertyPanel::SetAppColor(color);
    for (wxColourPickerInvalidCtrl* button : m_colours)
        button->SetAppColor(color);
}

wxColourPickerInvalidCtrl* CStairPropPanel::GetColourButton(wxWindowID id) const
{
    for (wxColourPickerInvalidCtrl* button : m_colours)
        if (button->GetId() == id)
            return button;
    return nullptr;
}

bool CStairPropPanel::IsDirectionArrowShown() const
{
    // IsShown reports the box's own flag, which stays true while the surrounding section is
    // collapsed. Before the box is made the answer is false.
    return m_arrowBox && m_arrowBox->GetStaticBox()->IsShown();
}

// ---- showing the record ----------------------------------------------------------------

CTextureProp CStairPropPanel::TextureOf(Texture texture) const
{
    // Returned by value, so changing the result leaves the record alone; changes go through
    // EditTexture.
    return texture == Steps ? m_properties.GetStepTexture() : m_properties.GetRailingTexture();
}

void CStairPropPanel::EditTexture(Texture texture, const std::function<void(CTextureProp&)>& change)
{
    if (texture == Steps)
        StepTexture::Edit(m_properties, change);
    else
        RailingTexture::Edit(m_properties, change);
}

void CStairPropPanel::EnableTexture(Texture texture, bool enable)
{
    for (wxWindow* control : m_textures[texture].dependants)
        control->Enable(enable);
}

// The railings' own fields follow the argument alone. The texture's fields also need a valid Show
// flag that is on, so with railings on and a mixed Show they stay disabled while the Show box
// itself is usable.
void CStairPropPanel::EnableRailings(bool on)
{
    for (wxWindow* control : m_railingControls)
        control->Enable(on);
    const CTextureProp texture = TextureOf(Railings);
    EnableTexture(Railings, on && texture.IsValid(CTextureProp::kShow) && texture.GetShow());
}

// Needs the sections to be built, as m_railings is used without a test. EnableUnlocked reverses
// this only for the base controls and the header box; the name and the dependent fields get their
// state back from LoadControls.
void CStairPropPanel::DisableAll()
{
    if (wxTextCtrl* name = GetNameField())
        name->Disable();
    m_numbers.ForEach([](wxComboSlider* field) { field->Disable(); });
    for (wxCheckBox* box : m_checks)
        box->Disable();
    for (wxColourPickerInvalidCtrl* button : m_colours)
        button->Disable();
    for (Texture texture : {Steps, Railings})
        EnableTexture(texture, false);
    for (wxWindow* control : m_arrowControls)
        control->Disable();
    // Also reaches the labels in the railings row, which are in none of the lists walked above.
    EnableRailings(false);
    m_railings->EnableCheckBox(false);
}

void CStairPropPanel::LoadControls()
{
    CPropertyPanel::LoadControls();
    // Not before the panel's controls are made.
    if (!m_railings)
        return;
    const R& r = m_properties;
    // Set after the early return, which would otherwise skip EndLoading. While it is set, OnCheck,
    // OnColour and OnBlendMode ignore events, so filling a control does not write back to the
    // record.
    m_loading = true;
    if (wxTextCtrl* name = GetNameField())
        name->Enable(r.GetName().IsValid(CNameProp::kName));
    m_numbers.Load(r);
    for (wxCheckBox* box : m_checks) {
        bool valid = false;
        const bool on = FlagOf(box->GetId())->get(r, valid);
        box->Set3StateValue(BoxStateOf(on, valid));
    }
    for (wxColourPickerInvalidCtrl* button : m_colours) {
        uint32_t argb = 0;
        // A colour that is not valid shows as invalid, except the outline's, which shows white.
        // This affects the display only; the record keeps its state.
        if (ColourOf(button->GetId())->get(r, argb))
            button->SetColour(PanelColourOf(argb));
        else if (button->GetId() == ID_OUTLINE_COLOR)
            button->SetColour(*wxWHITE);
        else
            button->SetInvalid();
    }
    for (Texture t : {Steps, Railings}) {
        const CTextureProp texture = TextureOf(t);
        // wxNOT_FOUND clears the selection, so an invalid blend mode shows no entry instead of a
        // wrong one.
        m_textures[t].blendMode->SetSelection(
            texture.IsValid(CTextureProp::kColorBlendMode) ? texture.GetColorBlendMode() : wxNOT_FOUND);
        ShowTextureSample(m_textures[t].sample, texture);
        EnableTexture(t, texture.IsValid(CTextureProp::kShow) && texture.GetShow());
    }
    // Platform staircases have no arrow; a selection of several kinds shows
    // it.
    const bool arrow = m_kind != CStairsToolSettings::kPlatform;
    // Hiding a box leaves its space until the next layout, so the pane is laid out again, but only
    // when the visibility really changes.
    if (arrow != IsDirectionArrowShown()) {
        m_stepsSizer->Show(m_arrowBox, arrow);
        m_steps->GetPane()->Layout();
    }
    const COutlineProp& direction = r.GetDirectionArrow();
    for (wxWindow* control : m_arrowControls)
        control->Enable(direction.IsValid(COutlineProp::kShow) && direction.GetShow());
    const int railings = SectionStateOf(r.GetRailingShow(), r.IsValid(R::kRailingShow));
    m_railings->SetCheckState(railings);
    // A mixed state counts as off here: the railings' fields stay disabled until the header box is
    // clicked.
    EnableRailings(railings == wxCollapsibleSleak::CHECK_CHECKED);
    EndLoading();
}

// Fields that hang on a Show box or on the railings' switch are left as they are, because only the
// record can tell their state; LoadControls sets them.
void CStairPropPanel::EnableUnlocked()
{
    for (wxWindow* control : m_baseControls)
        control->Enable();
    m_railings->EnableCheckBox(true);
}

// ---- the user's input --------------------------------------------------------------------

void CStairPropPanel::OnCheck(wxCommandEvent& event)
{
    const FlagRow* row = FlagOf(event.GetId());
    auto* box = dynamic_cast<wxCheckBox*>(event.GetEventObject());
    // Nothing has been changed up to this point, so an event during loading, on a locked panel or
    // from an unknown sender has no effect.
    if (m_loading || m_locked || !row || !box)
        return;
    // Anything but a full check is written as false, the undetermined state included.
    const bool on = box->Get3StateValue() == wxCHK_CHECKED;
    row->set(m_properties, on);
    // Only these three boxes have dependent fields; the others need no more than the record's
    // change. The fields are updated here directly, without a full reload.
    if (event.GetId() == ID_STEP_TEXTURE_SHOW)
        EnableTexture(Steps, on);
    else if (event.GetId() == ID_RAILING_TEXTURE_SHOW)
        EnableTexture(Railings, on);
    else if (event.GetId() == ID_ARROW_SHOW)
        for (wxWindow* control : m_arrowControls)
            control->Enable(on);
    NotifyChanged(kEdit, false);
}

void CStairPropPanel::OnColour(wxColourPickerEvent& event)
{
    const ColourRow* row = ColourOf(event.GetId());
    if (m_loading || m_locked || !row)
        return;
    // Stored opaque.
    row->set(m_properties, PanelOpaqueArgb(event.GetColour()));
    NotifyChanged(kEdit, false);
}

void CStairPropPanel::OnBlendMode(wxCommandEvent& event)
{
    // The handler is bound to two ids only, so whatever is not the steps' choice is the railings'.
    const Texture texture = event.GetId() == ID_STEP_BLEND_MODE ? Steps : Railings;
    const int entry = m_textures[texture].blendMode->GetSelection();
    if (m_loading || m_locked || entry == wxNOT_FOUND)
        return;
    EditTexture(texture, [entry](CTextureProp& t) { t.SetColorBlendMode(entry); });
    NotifyChanged(kEdit, false);
}

void CStairPropPanel::OnRailingsCheck(wxCommandEvent& event)
{
    if (m_locked)
        return;
    const int state = m_railings->GetCheckState();
    const R& r = m_properties;
    // Compares the header's new state with the record before anything is written, so a click that
    // changes nothing sends no notification.
    if (!SectionClickChanges(state, r.GetRailingShow(), r.IsValid(R::kRailingShow), event.GetInt()))
        return;
    // The mixed state counts as on here, whereas LoadControls leaves the fields disabled for it.
    const bool on = state != wxCollapsibleSleak::CHECK_UNCHECKED;
    m_properties.SetRailingShow(on);
    EnableRailings(on);
    NotifyChanged(kEdit, false);
}

void CStairPropPanel::OnTextureSample(wxCommandEvent& event)
{
    const Texture texture = event.GetId() == ID_STEP_TEXTURE_SAMPLE ? Steps : Railings;
    // Only opens the picker with a copy of the current texture; the choice comes back later
    // through OnTexturePicked.
    ShowTexturePicker(m_textures[texture].picker, m_textures[texture].sample, TextureOf(texture));
}

void CStairPropPanel::OnTexturePicked(wxCommandEvent& event)
{
    for (Texture texture : {Steps, Railings}) {
        TextureControls& t = m_textures[texture];
        if (event.GetEventObject() != t.picker)
            continue;
        // The lambda works on the copy that Part::Edit makes, and the changed copy is put back
        // before the notification goes out. An event from any other sender passes through the loop
        // without effect.
        EditTexture(texture, [&](CTextureProp& picked) { TakePickedTexture(event, t.picker, t.sample, picked); });
        NotifyChanged(kEdit, false);
        return;
    }
}
