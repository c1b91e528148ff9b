/*
 * Builds the controls that edit a bridge record, shows the record in them and writes each change
 * back into m_properties. CreateSections makes the controls and sorts them into row lists by the
 * switches they depend on. LoadControls copies the record into the controls, and EnableSection
 * turns the lists on or off from the section's switch and the boxes nested in it. The input
 * handlers go the other way: they write one value, switch the rows that hang on it and call
 * NotifyChanged. Values travel with a valid flag, which is off where the selection has no common
 * value.
 */
#include "ui/panels/BridgePropPanel.h"

#include "ui/panels/RecordRows.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CBridgePropPanel, wxPanel);

namespace {

using B = CBridgePropPanel;
using R = CBridgeProperties;
using V = CBridgeProperties;
using Row = TNumberFieldRow<R>;
using DeckTexture = TSubAccess<R, CTextureProp, &R::GetTexture, &R::SetTexture>;
using RailingTexture = TSubAccess<R, CTextureProp, &R::GetRailingTexture, &R::SetRailingTexture>;

// The deck's width and the sizes of planks, railings and posts.
template <int32_t (V::*Get)() const, void (V::*Set)(int32_t), uint64_t Bit>
Row PixelRow(wxWindowID id, int min, int max)
{
    // The getter, setter and valid bit are template arguments, so the three lambdas capture
    // nothing and a caller supplies only the id and range. The record holds an int32_t and the
    // field an int, hence the cast. A width of 24 reads "24 px".
    return Row{id, min, max, L"%d px", L"px", [](const R& r) { return int((r.*Get)()); },
               [](const R& r) { return r.IsValid(Bit); }, [](R& r, int v) { (r.*Set)(v); }};
}

// The Scale of the deck's or the railing's texture.
template <CTextureProp (V::*Get)() const, void (V::*Set)(const CTextureProp&)>
Row ScaleRow(wxWindowID id)
{
    using T = CTextureProp;
    // The accessor pair picks which of the two textures the row edits; the Scale inside it is the
    // same for both. The doubled percent sign in the format prints one, so 150 reads "150%", while
    // the unit after it is plain text.
    return SubNumberRow<TSubAccess<R, T, Get, Set>, &T::GetScale, &T::SetScale, T::kScale>(id, 10, 200, L"%d%%", L"%");
}

void EnableRows(const std::vector<wxWindow*>& rows, bool enable)
{
    for (wxWindow* row : rows)
        row->Enable(enable);
}

// Whether a box's value is on for the whole selection.
bool On(bool value, bool valid)
{
    return value && valid;
}

}  // namespace

CBridgePropPanel::CBridgePropPanel()
{
    m_previewId = ID_PREVIEW;
    m_savePresetId = ID_SAVE_PRESET;
    m_nameLabelId = wxID_STATIC;
    m_nameFieldId = ID_NAME;
    m_comparesOwnMask = true;
}

CBridgePropPanel::CBridgePropPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
    : CBridgePropPanel()
{
    // By the time this body runs the base classes are constructed, so virtual calls made under
    // Create reach this class's overrides. From a base constructor they would not.
    Create(parent, id, pos, size, style);
}

// ---- building ------------------------------------------------------------------------

wxCheckBox* CBridgePropPanel::AddCheck(wxWindow* parent, wxWindowID id, const wxString& text)
{
    // wxCHK_3STATE lets the code put the box in the undetermined state, which LoadControls needs
    // for values the selection differs in. Since the style that also allows it to the user is not
    // given, a click can only check or uncheck.
    auto* box = new wxCheckBox(parent, id, text, wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
    box->Set3StateValue(wxCHK_UNCHECKED);
    Bind(wxEVT_CHECKBOX, &CBridgePropPanel::OnCheckBox, this, id);
    // LoadControls finds its boxes by id through GetCheckBox and uses the result without a null
    // test, so a box it loads has to be created by this method.
    m_checks.push_back(box);
    return box;
}

void CBridgePropPanel::CreateSections(wxBoxSizer* top)
{
    auto label = [](wxWindow* parent, const wxString& text) { return new wxStaticText(parent, wxID_STATIC, text); };
    auto add = [](wxSizer* sizer, wxWindow* control) {
        sizer->Add(control, 0, kCentred, kBorder);
        return control;
    };
    auto spacer = [](wxSizer* sizer) { sizer->Add(1, 5, 0, kCentred, kBorder); };
    auto finish = [](wxWindow* pane, wxSizer* sizer) {
        pane->SetSizer(sizer);
        sizer->SetSizeHints(pane);
    };
    // "Size" and its field at the end of a section's rows.
    auto size = [&](Section section, wxWindow* pane, wxSizer* sizer, const Row& row) {
        m_rows[section].push_back(add(sizer, label(pane, _("Size"))));
        m_rows[section].push_back(add(sizer, AddNumber(pane, row, 70)));
    };
    // A box of a section's with the "Show" that switches the rest of it.
    auto switchedBox = [&](Section section, wxWindow* pane, const wxString& title, wxWindowID showId) {
        // The controls are children of the static box, not of the pane, as wxWidgets advises for
        // wxStaticBoxSizer. Show goes into the section's rows and so follows the header alone. The
        // controls it governs belong in another list; if Show were among them, switching it off
        // would disable the very box needed to switch it on again.
        auto* sizer = new wxStaticBoxSizer(wxVERTICAL, pane, title);
        wxCheckBox* show = AddCheck(sizer->GetStaticBox(), showId, _("Show"));
        sizer->Add(show, 0, wxLEFT | wxRIGHT, kBorder);
        m_rows[section].push_back(show);
        return sizer;
    };

    // The deck: colour and width, then its shade.
    auto* deck = new wxFlexGridSizer(4, 0, 0);
    add(deck, label(this, _("Color")));
    wxWindow* colour = add(deck, AddColour(this, ID_COLOR));
    add(deck, label(this, _("Width")));
    wxWindow* width = add(deck, AddNumber(this, PixelRow<&R::GetSize, &R::SetSize, R::kSize>(ID_WIDTH, 10, 200), 73));
    top->Add(deck, 0, wxLEFT | wxRIGHT, kBorder);
    auto* shadeRow = new wxBoxSizer(wxHORIZONTAL);
    wxWindow* shade = add(shadeRow, AddCheck(this, ID_SHADE, _("Shade")));
    top->Add(shadeRow, 0, wxLEFT | wxRIGHT, kBorder);
    m_baseControls = {colour, width, shade};

    // Texture: the deck's.
    wxWindow* pane = AddSection(top, Texture, ID_TEXTURE_SECTION, _("Texture"));
    auto* box = new wxBoxSizer(wxVERTICAL);
    BuildTextureBox(pane, box, Deck, TextureRowOf<DeckTexture>(ID_TEXTURE_SAMPLE),
                    {ID_TEXTURE_COLOR, ID_TEXTURE_ANGLE, ID_TEXTURE_BLEND_LABEL, ID_TEXTURE_BLEND_MODE},
                    {{_("Scale"), ScaleRow<&R::GetTexture, &R::SetTexture>(ID_TEXTURE_SCALE)}});
    finish(pane, box);

    // Planks: the line colour, and the width unless the drawing picks it.
    pane = AddSection(top, Planks, ID_PLANKS_SECTION, _("Planks"));
    auto* grid = new wxFlexGridSizer(4, 0, 0);
    // The order inside the braces matters: C++ evaluates an initializer list from left to right,
    // so the label enters the grid before its button. As plain function arguments the two calls
    // could run in either order. With the two spacers they fill the four cells of the first row.
    m_rows[Planks] = {add(grid, label(pane, _("Line Color"))), add(grid, AddColour(pane, ID_PLANKS_COLOR))};
    spacer(grid);
    spacer(grid);
    const Row planksWidth = PixelRow<&R::GetPlanksWidth, &R::SetPlanksWidth, R::kPlanksWidth>(ID_PLANKS_WIDTH, 4, 40);
    // Kept apart from m_rows because the width depends on two switches, the Planks header and
    // Auto. The grid's second row is then label, field, spacer and Auto.
    m_planksWidthRows = {add(grid, label(pane, _("Width"))), add(grid, AddNumber(pane, planksWidth, 70))};
    spacer(grid);
    m_rows[Planks].push_back(add(grid, AddCheck(pane, ID_PLANKS_AUTO, _("Auto"))));
    finish(pane, grid);

    // Railing: colour and size, and a texture of its own.
    pane = AddSection(top, Railing, ID_RAILING_SECTION, _("Railing"));
    box = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The assignment replaces the whole list, so it must come before the calls of size and
    // switchedBox, which append to it.
    m_rows[Railing] = {add(row, label(pane, _("Color"))), add(row, AddColour(pane, ID_RAILING_COLOR))};
    spacer(row);
    size(Railing, pane, row,
         PixelRow<&R::GetRailingWidth, &R::SetRailingWidth, R::kRailingWidth>(ID_RAILING_SIZE, 2, 30));
    box->Add(row, 0, 0, 0);
    wxStaticBoxSizer* railingTexture = switchedBox(Railing, pane, _("Texture"), ID_RAILING_TEXTURE_SHOW);
    BuildTextureBox(railingTexture->GetStaticBox(), railingTexture, RailingBox,
                    TextureRowOf<RailingTexture>(ID_RAILING_TEXTURE_SAMPLE),
                    {ID_RAILING_TEXTURE_COLOR, ID_RAILING_TEXTURE_ANGLE, ID_RAILING_BLEND_LABEL,
                     ID_RAILING_BLEND_MODE},
                    {{_("Scale"), ScaleRow<&R::GetRailingTexture, &R::SetRailingTexture>(ID_RAILING_TEXTURE_SCALE)}});
    box->Add(railingTexture, 0, wxEXPAND | wxALL, kBorder);
    finish(pane, box);

    // Posts: colour, shape and size, and their outline.
    pane = AddSection(top, Posts, ID_POSTS_SECTION, _("Posts"));
    box = new wxBoxSizer(wxVERTICAL);
    grid = new wxFlexGridSizer(5, 0, 0);
    m_rows[Posts] = {add(grid, label(pane, _("Color"))), add(grid, AddColour(pane, ID_POSTS_COLOR))};
    for (int i = 0; i < 3; ++i)
        spacer(grid);
    m_rows[Posts].push_back(add(grid, label(pane, _("Shape"))));
    m_postsShape = new wxChoice(pane, ID_POSTS_SHAPE, wxDefaultPosition, wxSize(FromDIP(80), -1));
    // The position in this list is the number stored in the record, 0 for Square and 1 for Circle:
    // OnPostsShape writes the selection index and LoadControls selects by the stored number.
    // Reordering the entries would change what existing records show.
    for (const wxString& shape : {_("Square"), _("Circle")})
        m_postsShape->Append(shape);
    Bind(wxEVT_CHOICE, &CBridgePropPanel::OnPostsShape, this, ID_POSTS_SHAPE);
    m_rows[Posts].push_back(add(grid, m_postsShape));
    spacer(grid);
    size(Posts, pane, grid, PixelRow<&R::GetPostsWidth, &R::SetPostsWidth, R::kPostsWidth>(ID_POSTS_SIZE, 4, 20));
    box->Add(grid, 0, 0, 0);
    wxStaticBoxSizer* outline = switchedBox(Posts, pane, _("Outline"), ID_POSTS_OUTLINE_SHOW);
    wxStaticBox* outlineBox = outline->GetStaticBox();
    auto* outlineRow = new wxBoxSizer(wxHORIZONTAL);
    m_outlineRows = {add(outlineRow, label(outlineBox, _("Color"))),
                     add(outlineRow, AddColour(outlineBox, ID_POSTS_OUTLINE_COLOR))};
    outline->Add(outlineRow, 0, 0, 0);
    box->Add(outline, 0, wxEXPAND | wxALL, kBorder);
    finish(pane, box);
}

// ---- the record ---------------------------------------------------------------------

wxCheckBox* CBridgePropPanel::GetCheckBox(wxWindowID id) const
{
    // Only boxes made by AddCheck are in the list; the header box of a section is not, and asking
    // for one gives null.
    for (wxCheckBox* box : m_checks)
        if (box->GetId() == id)
            return box;
    return nullptr;
}

void CBridgePropPanel::PreparePreset(CBridgeProperties& preset)
{
    preset.SetUniformSize(true);
}

void CBridgePropPanel::AdjustShownRecord(CBridgeProperties& record, bool toolMode) const
{
    if (!record.GetUniformSize() && !toolMode)
        record.ExcludeSize();
}

bool CBridgePropPanel::GetShow(size_t section, bool& valid) const
{
    // The result and valid are separate answers: the switch's value, and whether the whole
    // selection shares it. The deck texture keeps its valid mask inside its own sub-record, while
    // the other three sections use bits of the bridge's mask. An unknown section is reported as
    // off and not valid.
    const R& r = m_properties;
    switch (section) {
    case Texture: valid = r.GetTexture().IsValid(CTextureProp::kShow); return r.GetTexture().GetShow();
    case Planks: valid = r.IsValid(R::kPlanksShow); return r.GetPlanksShow();
    case Railing: valid = r.IsValid(R::kRailingShow); return r.GetRailingShow();
    case Posts: valid = r.IsValid(R::kPostsShow); return r.GetPostsShow();
    default: valid = false; return false;
    }
}

void CBridgePropPanel::SetShow(size_t section, bool show)
{
    R& r = m_properties;
    switch (section) {
    case Texture:
        // GetTexture returns the texture by value, so a change made to that copy alone would be
        // lost; the setter passed along puts it back into the record.
        EditSubRecord(r, &R::GetTexture, &R::SetTexture, [show](CTextureProp& t) { t.SetShow(show); });
        break;
    // Each header sets its valid bit, so that a click on a header the
    // selection differs in reaches every selected bridge.
    case Planks: r.SetPlanksShow(show); break;
    case Railing: r.SetRailingShow(show); break;
    case Posts: r.SetPostsShow(show); break;
    default: break;
    }
}

void CBridgePropPanel::EnableSection(size_t section, bool on)
{
    const R& r = m_properties;
    switch (section) {
    case Texture: EnableRows(m_boxes[Deck].rows, on); break;
    case Planks:
        EnableRows(m_rows[Planks], on);
        // The width goes off only when Auto is on for the whole selection. If one bridge has Auto
        // and another has not, the valid bit is off, On gives false and the field stays usable, so
        // a width can still be typed for all of them.
        EnableRows(m_planksWidthRows, on && !On(r.GetPlanksAutoWidth(), r.IsValid(R::kPlanksAutoWidth)));
        break;
    case Railing: {
        const CTextureProp texture = r.GetRailingTexture();
        EnableRows(m_rows[Railing], on);
        // Here the same test works the other way round: a Show the selection differs in counts as
        // off, and the texture's rows stay disabled until the box is checked.
        EnableRows(m_boxes[RailingBox].rows, on && On(texture.GetShow(), texture.IsValid(CTextureProp::kShow)));
        break;
    }
    case Posts:
        EnableRows(m_rows[Posts], on);
        EnableRows(m_outlineRows, on && On(r.GetPostsShowOutline(), r.IsValid(R::kPostsShowOutline)));
        break;
    default: break;
    }
}

bool CBridgePropPanel::ColourValue(wxWindowID id, uint32_t& argb) const
{
    const R& r = m_properties;
    // argb is filled in even when the value is not valid, so a caller has to go by the returned
    // flag. For an id without a colour argb is left as it was.
    auto own = [&](uint32_t value, uint64_t bit) {
        argb = value;
        return r.IsValid(bit);
    };
    auto texture = [&argb](const CTextureProp& t) {
        argb = t.GetColor();
        return t.IsValid(CTextureProp::kColor);
    };
    switch (id) {
    case ID_COLOR: return own(r.GetColor(), R::kColor);
    case ID_TEXTURE_COLOR: return texture(r.GetTexture());
    case ID_PLANKS_COLOR: return own(r.GetPlanksColor(), R::kPlanksColor);
    case ID_RAILING_COLOR: return own(r.GetRailingColor(), R::kRailingColor);
    case ID_RAILING_TEXTURE_COLOR: return texture(r.GetRailingTexture());
    case ID_POSTS_COLOR: return own(r.GetPostsColor(), R::kPostsColor);
    case ID_POSTS_OUTLINE_COLOR: return own(r.GetPostsOutlineColor(), R::kPostsOutlineColor);
    default: return false;
    }
}

void CBridgePropPanel::SetColourValue(wxWindowID id, uint32_t argb)
{
    R& r = m_properties;
    auto texture = [argb](CTextureProp& t) { t.SetColor(argb); };
    switch (id) {
    case ID_COLOR: r.SetColor(argb); break;
    case ID_TEXTURE_COLOR: EditSubRecord(r, &R::GetTexture, &R::SetTexture, texture); break;
    case ID_PLANKS_COLOR: r.SetPlanksColor(argb); break;
    case ID_RAILING_COLOR: r.SetRailingColor(argb); break;
    case ID_RAILING_TEXTURE_COLOR: EditSubRecord(r, &R::GetRailingTexture, &R::SetRailingTexture, texture); break;
    case ID_POSTS_COLOR: r.SetPostsColor(argb); break;
    case ID_POSTS_OUTLINE_COLOR: r.SetPostsOutlineColor(argb); break;
    default: break;
    }
}

// ---- showing the record ----------------------------------------------------------------

void CBridgePropPanel::LoadControls()
{
    CPropertyPanel::LoadControls();
    // m_postsShape is null until CreateSections has made the controls, and the code below uses it
    // and the check boxes without further tests.
    if (!m_postsShape)
        return;
    const R& r = m_properties;
    m_loading = true;
    if (wxTextCtrl* name = GetNameField())
        name->Enable(r.GetName().IsValid(CNameProp::kName));
    m_postsShape->SetSelection(r.IsValid(R::kPostsShape) ? r.GetPostsShape() : wxNOT_FOUND);
    const CTextureProp railing = r.GetRailingTexture();
    GetCheckBox(ID_SHADE)->Set3StateValue(BoxStateOf(r.GetShadowing(), r.IsValid(R::kShadowing)));
    GetCheckBox(ID_PLANKS_AUTO)->Set3StateValue(BoxStateOf(r.GetPlanksAutoWidth(), r.IsValid(R::kPlanksAutoWidth)));
    GetCheckBox(ID_RAILING_TEXTURE_SHOW)
        ->Set3StateValue(BoxStateOf(railing.GetShow(), railing.IsValid(CTextureProp::kShow)));
    GetCheckBox(ID_POSTS_OUTLINE_SHOW)
        ->Set3StateValue(BoxStateOf(r.GetPostsShowOutline(), r.IsValid(R::kPostsShowOutline)));
    LoadSectionedControls();
    EndLoading();
}

void CBridgePropPanel::DisableAll()
{
    if (wxTextCtrl* name = GetNameField())
        name->Disable();
    EnableRows(m_baseControls, false);
    DisableSections();
}

void CBridgePropPanel::EnableUnlocked()
{
    // The name field is left alone here because LoadControls has its own condition for it: it is
    // enabled only when the record's name is valid.
    EnableRows(m_baseControls, true);
    EnableSectionBoxes();
}

// ---- the user's input --------------------------------------------------------------------

void CBridgePropPanel::OnPostsShape(wxCommandEvent&)
{
    // No selection is wxNOT_FOUND, which is -1 and must not be stored as a shape.
    if (!Editing() || m_postsShape->GetSelection() == wxNOT_FOUND)
        return;
    m_properties.SetPostsShape(m_postsShape->GetSelection());
    NotifyChanged(kEdit, false);
}

void CBridgePropPanel::OnCheckBox(wxCommandEvent& event)
{
    auto* box = dynamic_cast<wxCheckBox*>(event.GetEventObject());
    if (!Editing() || !box)
        return;
    // Checked only in the checked state.
    const bool on = box->Get3StateValue() == wxCHK_CHECKED;
    switch (box->GetId()) {
    case ID_SHADE: m_properties.SetShadowing(on); break;
    case ID_PLANKS_AUTO:
        m_properties.SetPlanksAutoWidth(on);
        // The dependent rows are switched at once, from the click itself, by the rule
        // EnableSection applies to a loaded record. Auto is the opposite of the two Show boxes
        // below: ticking it turns its rows off.
        EnableRows(m_planksWidthRows, !on);
        break;
    case ID_RAILING_TEXTURE_SHOW:
        EditSubRecord(m_properties, &R::GetRailingTexture, &R::SetRailingTexture,
                      [on](CTextureProp& t) { t.SetShow(on); });
        EnableRows(m_boxes[RailingBox].rows, on);
        break;
    case ID_POSTS_OUTLINE_SHOW:
        m_properties.SetPostsShowOutline(on);
        EnableRows(m_outlineRows, on);
        break;
    default: return;
    }
    NotifyChanged(kEdit, false);
}
