/*
 * Builds the controls that edit a building record and keeps them in step with the building's
 * shape, which decides the roof styles on offer and whether Wrap and Size are visible.
 * CreateSections makes the controls and ends with SetShapeType, which fills the style list.
 * LoadControls copies m_properties into the controls; the input handlers write a value back,
 * adjust the rows depending on it and call NotifyChanged. Colours and numbers go through row
 * descriptions that pair a control's id with accessors of the record. The shape arrives through
 * TakeValue, apart from the record.
 */
#include "ui/panels/BuildingPropPanel.h"

#include "ui/ItemPreviewStatic.h"
#include "ui/MainFrameEvents.h"
#include "ui/NumericField.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/panels/SectionSwitch.h"
#include "ui/panels/RecordRows.h"
#include "ui/panels/TextureAngleField.h"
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
#include <wx/tglbtn.h>

#include <algorithm>
#include <initializer_list>
#include <type_traits>

wxIMPLEMENT_DYNAMIC_CLASS(CBuildingPropPanel, wxPanel);

namespace {

using B = CBuildingPropPanel;
using R = CBuildingProperties;
using Row = TNumberFieldRow<R>;

const wchar_t* const kPixels = L"%d px";
const wchar_t* const kPercent = L"%d%%";

// The roof types of the styles a shape offers, in the list's order.
std::vector<int> RoofTypesOf(int shape)
{
    using I = CBuildingItem;
    // A style's position here is its index in the choice: FillRoofStyles appends in this order,
    // and the two index conversions use the same list. Gable comes first for every shape, which
    // lets index 0 serve as the fallback. The courtyard has Simple Hip in place of Hip; shapes not
    // named get all four styles.
    switch (shape) {
    case I::kDoubleIntersect:
    case I::kDoubleMiter: return {I::kGable};
    case I::kIntersect: return {I::kGable, I::kHip};
    case I::kMiterIntersect: return {I::kGable, I::kHip, I::kMansard};
    case I::kCourtyard: return {I::kGable, I::kSimpleHip, I::kMansard};
    default: return {I::kGable, I::kHip, I::kSimpleHip, I::kMansard};
    }
}

using RoofSub = TSubAccess<R, CRoofProp, &R::GetRoof, &R::SetRoof>;
using OutlineSub = TSubAccess<R, COutlineProp, &R::GetOutline, &R::SetOutline>;
using OuterTextureSub = TSubAccess<R, CTextureProp, &R::GetOuterTexture, &R::SetOuterTexture>;
using InnerTextureSub = TSubAccess<R, CTextureProp, &R::GetInnerTexture, &R::SetInnerTexture>;
using FillSub = TSubAccess<R, CSolidFillProp, &R::GetSolidFill, &R::SetSolidFill>;

Row RoofSizeRow()
{
    using P = CRoofProp;
    return SubNumberRow<RoofSub, &P::GetSize, &P::SetSize, P::kSize>(B::ID_ROOF_SIZE, 1, 10, kPixels, L"px");
}

Row OutlineRow(wxWindowID id)
{
    using O = COutlineProp;
    if (id == B::ID_OUTLINE_SIZE)
        return SubNumberRow<OutlineSub, &O::GetSize, &O::SetSize, O::kSize>(id, 1, 30, kPixels, L"px");
    return SubNumberRow<OutlineSub, &O::GetOpacity, &O::SetOpacity, O::kOpacity>(id, 1, 100, kPercent, L"%");
}

// The Scale and Opacity of the outer or the inner texture.
template <bool Inner>
Row TextureRow(bool scale)
{
    using A = std::conditional_t<Inner, InnerTextureSub, OuterTextureSub>;
    using T = CTextureProp;
    // Outer or inner is a template argument because it selects accessor types at compile time;
    // scale or opacity is an ordinary choice made when the row is built. TextureRow<true>(false),
    // for instance, is the inner opacity, 1 to 100 percent.
    if (scale)
        return SubNumberRow<A, &T::GetScale, &T::SetScale, T::kScale>(Inner ? B::ID_INNER_SCALE : B::ID_OUTER_SCALE,
                                                                      10, 200, kPercent, L"%");
    return SubNumberRow<A, &T::GetOpacity, &T::SetOpacity, T::kOpacity>(
        Inner ? B::ID_INNER_OPACITY : B::ID_OUTER_OPACITY, 1, 100, kPercent, L"%");
}

const Row kSizeRow{B::ID_SIZE, 20, 200, kPixels, L"px", [](const R& r) { return r.GetSize(); },
                   [](const R& r) { return r.IsValid(R::kSize); }, [](R& r, int v) { r.SetSize(v); }};
const Row kFillOpacityRow = SubNumberRow<FillSub, &CSolidFillProp::GetOpacity, &CSolidFillProp::SetOpacity,
                                         CSolidFillProp::kOpacity>(B::ID_FILL_OPACITY, 1, 100, kPercent, L"%");

// The row of one of the five colours (none for another id).
TValueRow<R, uint32_t> BuildingColourRow(wxWindowID id)
{
    // ColourValue and SetColourValue both look up their accessors here, so reading and writing a
    // colour cannot disagree about which id means which sub-record.
    switch (id) {
    case B::ID_ROOF_COLOR: return ColourRowOf<RoofSub>(id);
    case B::ID_OUTLINE_COLOR: return ColourRowOf<OutlineSub>(id);
    case B::ID_OUTER_COLOR: return ColourRowOf<OuterTextureSub>(id);
    case B::ID_INNER_COLOR: return ColourRowOf<InnerTextureSub>(id);
    case B::ID_FILL_COLOR: return ColourRowOf<FillSub>(id);
    default: return {};
    }
}

}  // namespace

CBuildingPropPanel::CBuildingPropPanel()
{
    m_previewId = ID_PREVIEW;
    m_savePresetId = ID_SAVE_PRESET;
    m_nameLabelId = wxID_STATIC;
    m_nameFieldId = ID_NAME;
}

CBuildingPropPanel::CBuildingPropPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
    : CBuildingPropPanel()
{
    Create(parent, id, pos, size, style);
}

// ---- building ------------------------------------------------------------------------

void CBuildingPropPanel::BuildBox(wxStaticBoxSizer* into, Box box)
{
    // One routine builds both boxes, so a control added for one appears in the other unless it is
    // tied to this flag. They differ in ids, in the texture the rows reach and in Wrap, which only
    // the outer texture gets. The box value is also the index under which EnableSection later
    // finds the rows.
    const bool inner = box == Inner;
    wxStaticBox* owner = into->GetStaticBox();
    std::vector<wxWindow*> extra;
    if (!inner) {
        m_wrap = new wxCheckBox(owner, ID_WRAP, _("Wrap"), wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
        Bind(wxEVT_CHECKBOX, &CBuildingPropPanel::OnCheckBox, this, ID_WRAP);
        extra = {nullptr, m_wrap};
    }
    const TextureBoxIds ids = inner ? TextureBoxIds{ID_INNER_COLOR, ID_INNER_ANGLE, ID_INNER_BLEND_LABEL,
                                                    ID_INNER_BLEND_MODE}
                                    : TextureBoxIds{ID_OUTER_COLOR, ID_OUTER_ANGLE, ID_OUTER_BLEND_LABEL,
                                                    ID_OUTER_BLEND_MODE};
    BuildTextureBox(owner, into, box,
                    inner ? TextureRowOf<InnerTextureSub>(ID_INNER_SAMPLE) : TextureRowOf<OuterTextureSub>(ID_OUTER_SAMPLE),
                    ids,
                    {{_("Scale"), inner ? TextureRow<true>(true) : TextureRow<false>(true)},
                     {_("Opacity"), inner ? TextureRow<true>(false) : TextureRow<false>(false)}},
                    extra);
}
void CBuildingPropPanel::CreateSections(wxBoxSizer* top)
{
    auto label = [](wxWindow* parent, const wxString& text) { return new wxStaticText(parent, wxID_STATIC, text); };
    auto add = [](wxSizer* sizer, wxWindow* control) { sizer->Add(control, 0, kCentred, kBorder); };
    auto spacer = [](wxSizer* sizer) { sizer->Add(1, 5, 0, kCentred, kBorder); };
    auto section = [this, top](Section which, wxWindowID id, const wxString& title) {
        return AddSection(top, which, id, title);
    };

    // Let Light Through at the end of the Name row.
    if (wxTextCtrl* name = GetNameField())
        if (wxSizer* row = name->GetContainingSizer())
            row->Add(AddLightSwitch(ID_LET_LIGHT_THROUGH), 0, kCentred, kBorder);

    // The courtyard's wing depth.
    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    // Kept as a member because SetShapeType shows the label and its field for a courtyard only,
    // and because DisableAll and EnableUnlocked switch them by hand, the row being outside the
    // sections.
    m_sizeLabel = label(this, _("Size"));
    add(sizeRow, m_sizeLabel);
    add(sizeRow, AddNumber(this, kSizeRow, 73));
    top->Add(sizeRow, 0, wxEXPAND | wxLEFT | wxRIGHT, kBorder);

    // Roof.
    wxWindow* pane = section(Roof, ID_ROOF_SECTION, _("Roof"));
    auto* box = new wxBoxSizer(wxVERTICAL);
    auto* styleRow = new wxBoxSizer(wxHORIZONTAL);
    wxStaticText* styleLabel = label(pane, _("Style"));
    add(styleRow, styleLabel);
    // The list stays empty until SetShapeType fills it at the end of this method. While this
    // pointer is null, SetShapeType only remembers the shape.
    m_roofStyle = new wxChoice(pane, ID_ROOF_STYLE);
    Bind(wxEVT_CHOICE, &CBuildingPropPanel::OnRoofStyle, this, ID_ROOF_STYLE);
    add(styleRow, m_roofStyle);
    box->Add(styleRow, 0, 0, 0);
    auto* line = new wxStaticBoxSizer(wxHORIZONTAL, pane, _("Line"));
    wxStaticBox* lineBox = line->GetStaticBox();
    wxStaticText* lineColourLabel = label(lineBox, _("Color"));
    add(line, lineColourLabel);
    wxColourPickerInvalidCtrl* lineColour = AddColour(lineBox, ID_ROOF_COLOR);
    add(line, lineColour);
    line->Add(1, 5, 0, 0, 0);
    wxStaticText* lineSizeLabel = label(lineBox, _("Size"));
    add(line, lineSizeLabel);
    wxComboSlider* lineSize = AddNumber(lineBox, RoofSizeRow(), 70);
    add(line, lineSize);
    box->Add(line, 0, wxEXPAND | wxALL, kBorder);
    auto* shade = new wxStaticBoxSizer(wxVERTICAL, pane, _("Shade"));
    wxStaticBox* shadeBox = shade->GetStaticBox();
    m_shadeShow = new wxCheckBox(shadeBox, ID_SHADE_SHOW, _("Show"), wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
    Bind(wxEVT_CHECKBOX, &CBuildingPropPanel::OnCheckBox, this, ID_SHADE_SHOW);
    shade->Add(m_shadeShow, 0, 0, 0);
    auto* lightRow = new wxBoxSizer(wxHORIZONTAL);
    wxStaticText* lightLabel = label(shadeBox, _("Light Source"));
    add(lightRow, lightLabel);
    m_lightSource = new wxChoice(shadeBox, ID_LIGHT_SOURCE);
    // The order of the corners is the stored number: OnLightSource writes the entry's index as the
    // shade angle and LoadControls selects by it, so 0 is top left and 3 is bottom right.
    for (const wxString& corner : {_("Top left"), _("Top right"), _("Bottom left"), _("Bottom right")})
        m_lightSource->Append(corner);
    Bind(wxEVT_CHOICE, &CBuildingPropPanel::OnLightSource, this, ID_LIGHT_SOURCE);
    add(lightRow, m_lightSource);
    shade->Add(lightRow, 0, 0, 0);
    box->Add(shade, 0, wxEXPAND | wxALL, kBorder);
    pane->SetSizer(box);
    box->SetSizeHints(pane);
    // Show is among the rows that follow the Roof header alone. The light source also depends on
    // Show and so has its own list; in this one the header would enable it even with the shade
    // off.
    m_roofRows = {styleLabel, m_roofStyle, lineColourLabel, lineColour, lineSizeLabel, lineSize, m_shadeShow};
    m_lightSourceRows = {lightLabel, m_lightSource};

    // Outline.
    pane = section(Outline, ID_OUTLINE_SECTION, _("Outline"));
    auto* grid = new wxFlexGridSizer(5, 0, 0);
    add(grid, label(pane, _("Color")));
    add(grid, AddColour(pane, ID_OUTLINE_COLOR));
    for (int i = 0; i < 3; ++i)
        spacer(grid);
    add(grid, label(pane, _("Size")));
    add(grid, AddNumber(pane, OutlineRow(ID_OUTLINE_SIZE), 70));
    spacer(grid);
    add(grid, label(pane, _("Opacity")));
    add(grid, AddNumber(pane, OutlineRow(ID_OUTLINE_OPACITY), 70));
    pane->SetSizer(grid);
    grid->SetSizeHints(pane);

    // Texture: the slopes' (Outer) and a Mansard top's (Inner).
    pane = section(Texture, ID_TEXTURE_SECTION, _("Texture"));
    box = new wxBoxSizer(wxVERTICAL);
    auto* outer = new wxStaticBoxSizer(wxVERTICAL, pane, _("Outer"));
    BuildBox(outer, Outer);
    box->Add(outer, 0, wxEXPAND | wxALL, kBorder);
    m_innerBox = new wxStaticBoxSizer(wxVERTICAL, pane, _("Inner"));
    m_innerShow = new wxCheckBox(m_innerBox->GetStaticBox(), ID_INNER_SHOW, _("Show"), wxDefaultPosition,
                                 wxDefaultSize, wxCHK_3STATE);
    Bind(wxEVT_CHECKBOX, &CBuildingPropPanel::OnCheckBox, this, ID_INNER_SHOW);
    m_innerBox->Add(m_innerShow, 0, 0, 0);
    BuildBox(m_innerBox, Inner);
    box->Add(m_innerBox, 0, wxEXPAND | wxALL, kBorder);
    pane->SetSizer(box);
    box->SetSizeHints(pane);

    // Solid Fill.
    pane = section(SolidFill, ID_FILL_SECTION, _("Solid Fill"));
    auto* fill = new wxBoxSizer(wxHORIZONTAL);
    add(fill, label(pane, _("Color")));
    add(fill, AddColour(pane, ID_FILL_COLOR));
    spacer(fill);
    add(fill, label(pane, _("Opacity")));
    add(fill, AddNumber(pane, kFillOpacityRow, 70));
    pane->SetSizer(fill);
    fill->SetSizeHints(pane);

    // The style list and the rows the shape shows.
    SetShapeType(m_shapeType, false);
}

// ---- the pane's calls -----------------------------------------------------------------

void CBuildingPropPanel::TakeValue(Value which, int value, bool flag)
{
    if (which == Value::BuildingShape)
        SetShapeType(value, flag);
}

wxStaticBox* CBuildingPropPanel::GetInnerBox() const
{
    return m_innerBox ? m_innerBox->GetStaticBox() : nullptr;
}

// ---- the roof styles of the shape -------------------------------------------------------

wxString CBuildingPropPanel::GetRoofTypeName(int roofType)
{
    // wxTRANSLATE only marks a string for the catalogue and leaves it untranslated.
    // RoofChoiceIndexFromName compares against these names, so they have to be the same in every
    // language; FillRoofStyles translates them for display. An unknown type gives an empty name.
    switch (roofType) {
    case CBuildingItem::kGable: return wxString(wxTRANSLATE("Gable"));
    case CBuildingItem::kHip: return wxString(wxTRANSLATE("Hip"));
    case CBuildingItem::kSimpleHip: return wxString(wxTRANSLATE("Simple Hip"));
    case CBuildingItem::kMansard: return wxString(wxTRANSLATE("Mansard"));
    default: return wxString();
    }
}

bool CBuildingPropPanel::OffersRoofType(int roofType) const
{
    const std::vector<int> types = RoofTypesOf(m_shapeType);
    return std::find(types.begin(), types.end(), roofType) != types.end();
}

int CBuildingPropPanel::RoofTypeFromChoiceIndex(int index) const
{
    const std::vector<int> types = RoofTypesOf(m_shapeType);
    // The bounds test also covers wxNOT_FOUND, which is -1. With a courtyard, index 1 gives Simple
    // Hip, while index 3 is past the end and gives Gable.
    return index >= 0 && index < int(types.size()) ? types[size_t(index)] : CBuildingItem::kGable;
}

int CBuildingPropPanel::RoofChoiceIndex(int roofType) const
{
    // The inverse of RoofTypeFromChoiceIndex, and just as dependent on the shape: Mansard is entry
    // 3 in the full list but entry 2 for a courtyard.
    const std::vector<int> types = RoofTypesOf(m_shapeType);
    const auto at = std::find(types.begin(), types.end(), roofType);
    if (at != types.end())
        return int(at - types.begin());
    // A courtyard's hipped roof is its Simple Hip.
    if (m_shapeType == CBuildingItem::kCourtyard && roofType == CBuildingItem::kHip)
        return 1;
    return wxNOT_FOUND;
}

int CBuildingPropPanel::RoofChoiceIndexFromName(const wxString& name) const
{
    // Relies on the four types being consecutive numbers from kGable to kMansard. For a style the
    // shape does not offer RoofChoiceIndex gives -1, which max raises to 0, so the answer is
    // always an entry of the list: Hip on a double miter becomes entry 0, Gable.
    for (int type = CBuildingItem::kGable; type <= CBuildingItem::kMansard; ++type)
        if (name == GetRoofTypeName(type))
            return std::max(RoofChoiceIndex(type), 0);
    return 0;
}

void CBuildingPropPanel::FillRoofStyles()
{
    // Clear also drops the selection, so a caller has to select a style again afterwards.
    m_roofStyle->Clear();
    for (int type : RoofTypesOf(m_shapeType))
        m_roofStyle->Append(wxGetTranslation(GetRoofTypeName(type)));
}

void CBuildingPropPanel::SelectRoofType()
{
    // A style the shape lacks (a record from elsewhere) selects nothing.
    m_roofStyle->SetSelection(RoofChoiceIndex(m_properties.GetRoof().GetType()));
}

// Refits the panel to a shape: it refills the style list and, where the shape lacks the record's
// style, replaces that style. With apply the replacement is written and announced; without it only
// the preview shows it. Take Simple Hip, entry 2 of the full list. On kIntersect it is not
// offered, so the index becomes 0 and the type Gable. On a courtyard it moves to entry 1, but the
// type is still Simple Hip and nothing is written.
void CBuildingPropPanel::SetShapeType(int shapeType, bool apply)
{
    // Stored before the early return, so that a shape given before the controls exist is there
    // when CreateSections calls again.
    m_shapeType = shapeType;
    if (!m_roofStyle)
        return;
    // Has to be read before FillRoofStyles clears the list.
    const int before = m_roofStyle->GetSelection();
    m_wrap->Show(shapeType == CBuildingItem::kEllipse);
    m_sizeLabel->Show(shapeType == CBuildingItem::kCourtyard);
    m_numbers.Field(ID_SIZE)->Show(shapeType == CBuildingItem::kCourtyard);
    m_loading = true;
    FillRoofStyles();
    const CRoofProp roof = m_properties.GetRoof();
    const bool valid = roof.IsValid(CRoofProp::kType);
    const int index = RoofChoiceIndexFromName(GetRoofTypeName(roof.GetType()));
    if (valid)
        m_roofStyle->SetSelection(index);
    m_loading = false;
    // An index is only a position and can change while the style stays the same, so the type
    // behind it is compared as well before anything is replaced.
    if (valid && index != before) {
        const int type = RoofTypeFromChoiceIndex(index);
        if (type != roof.GetType()) {
            // The preview gets an edited copy, so m_properties keeps its own style unless apply is
            // set.
            CBuildingProperties shown(m_properties);
            EditSubRecord(shown, &R::GetRoof, &R::SetRoof, [type](CRoofProp& p) { p.SetType(type); });
            if (CItemPreviewStatic* preview = GetPreview())
                preview->SetProperties(shown, wxString(), m_locked);
            if (apply) {
                EditSubRecord(m_properties, &R::GetRoof, &R::SetRoof, [type](CRoofProp& p) { p.SetType(type); });
                ShowInnerBox(type == CBuildingItem::kMansard);
                NotifyChanged(kEdit, false);
            }
        }
    }
    if (apply)
        Layout();
}

void CBuildingPropPanel::ShowInnerBox(bool show)
{
    if (!m_innerBox)
        return;
    m_innerBox->GetStaticBox()->Show(show);
    m_innerBox->ShowItems(show);
    // wxWidgets caches a window's best size, so without the invalidation the layout could go on
    // using the height from before the box was shown or hidden. The pane is refreshed before the
    // control that encloses it.
    wxCollapsibleSleak* texture = m_sections[Texture];
    texture->GetPane()->InvalidateBestSize();
    texture->GetPane()->Layout();
    texture->InvalidateBestSize();
    texture->Layout();
}

void CBuildingPropPanel::PreparePreset(CBuildingProperties& preset)
{
    // A style the shape does not offer becomes Gable.
    const CRoofProp roof = preset.GetRoof();
    if (!OffersRoofType(roof.GetType()))
        EditSubRecord(preset, &R::GetRoof, &R::SetRoof, [](CRoofProp& p) { p.SetType(CBuildingItem::kGable); });
}

// ---- sections and rows ------------------------------------------------------------------

bool CBuildingPropPanel::GetShow(size_t section, bool& valid) const
{
    const R& r = m_properties;
    switch (section) {
    case Roof: valid = r.GetRoof().IsValid(CRoofProp::kShow); return r.GetRoof().GetShow();
    case Outline: valid = r.GetOutline().IsValid(COutlineProp::kShow); return r.GetOutline().GetShow();
    // The section's switch is the outer texture's; the inner texture has a Show of its own inside
    // the section.
    case Texture: valid = r.GetOuterTexture().IsValid(CTextureProp::kShow); return r.GetOuterTexture().GetShow();
    case SolidFill: valid = r.GetSolidFill().IsValid(CSolidFillProp::kShow); return r.GetSolidFill().GetShow();
    default: valid = false; return false;
    }
}

void CBuildingPropPanel::SetShow(size_t section, bool show)
{
    R& r = m_properties;
    auto set = [show](auto& sub) { sub.SetShow(show); };
    switch (section) {
    case Roof: EditSubRecord(r, &R::GetRoof, &R::SetRoof, set); break;
    case Outline: EditSubRecord(r, &R::GetOutline, &R::SetOutline, set); break;
    case Texture: EditSubRecord(r, &R::GetOuterTexture, &R::SetOuterTexture, set); break;
    case SolidFill: EditSubRecord(r, &R::GetSolidFill, &R::SetSolidFill, set); break;
    default: break;
    }
}

void CBuildingPropPanel::EnableRows(const std::vector<wxWindow*>& rows, bool enable)
{
    for (wxWindow* row : rows)
        row->Enable(enable);
}

void CBuildingPropPanel::EnableSection(size_t section, bool on)
{
    // Roof and Texture each hold a box that switches further rows, so they are enabled list by
    // list, and the nested rows need both switches on. The other two sections have no such box,
    // and their pane is switched as a whole.
    switch (section) {
    case Roof:
        EnableRows(m_roofRows, on);
        EnableRows(m_lightSourceRows, on && m_properties.GetRoof().GetAddShowShade());
        break;
    case Texture:
        EnableRows(m_boxes[Outer].rows, on);
        // Switched apart from the inner rows: it must stay usable while the inner texture is off,
        // or that texture could not be switched on again.
        m_innerShow->Enable(on);
        EnableRows(m_boxes[Inner].rows, on && m_properties.GetInnerTexture().GetShow());
        break;
    default: EnableSectionPane(m_sections[section], on); break;
    }
}

void CBuildingPropPanel::DisableAll()
{
    if (wxTextCtrl* name = GetNameField())
        name->Disable();
    m_sizeLabel->Disable();
    m_numbers.Field(ID_SIZE)->Disable();
    m_light->Disable();
    DisableSections();
}

// ---- showing the record ----------------------------------------------------------------

void CBuildingPropPanel::LoadControls()
{
    CPropertyPanel::LoadControls();
    // Nothing below can be filled before the controls exist, since the check boxes and choices are
    // used without a null test.
    if (!m_light)
        return;
    const R& r = m_properties;
    m_loading = true;
    if (wxTextCtrl* name = GetNameField())
        name->Enable(r.GetName().IsValid(CNameProp::kName));
    const CRoofProp roof = r.GetRoof();
    const CTextureProp outer = r.GetOuterTexture();
    const CTextureProp inner = r.GetInnerTexture();
    m_shadeShow->Set3StateValue(BoxStateOf(roof.GetAddShowShade(), roof.IsValid(CRoofProp::kAddShowShade)));
    m_wrap->Set3StateValue(BoxStateOf(outer.GetTextureWrap(), outer.IsValid(CTextureProp::kTextureWrap)));
    m_innerShow->Set3StateValue(BoxStateOf(inner.GetShow(), inner.IsValid(CTextureProp::kShow)));
    LoadSectionedControls();
    // A style the selection differs in must not appear as the one the merged record happens to
    // hold, so the choice is cleared instead.
    if (roof.IsValid(CRoofProp::kType))
        SelectRoofType();
    else
        m_roofStyle->SetSelection(wxNOT_FOUND);
    m_lightSource->SetSelection(roof.IsValid(CRoofProp::kShadeAngle) ? roof.GetShadeAngle() : wxNOT_FOUND);
    LoadLight();
    ShowInnerBox(roof.GetType() == CBuildingItem::kMansard);
    EndLoading();
}

void CBuildingPropPanel::EnableUnlocked()
{
    m_sizeLabel->Enable();
    m_numbers.Field(ID_SIZE)->Enable();
    m_light->Enable();
    EnableSectionBoxes();
}

// ---- the user's input --------------------------------------------------------------------

bool CBuildingPropPanel::ColourValue(wxWindowID id, uint32_t& argb) const
{
    return ReadRow(BuildingColourRow(id), m_properties, argb);
}

void CBuildingPropPanel::SetColourValue(wxWindowID id, uint32_t argb)
{
    WriteRow(BuildingColourRow(id), m_properties, argb);
}
void CBuildingPropPanel::OnLetLightThrough(wxCommandEvent& event)
{
    // The base handler does the edit; this override only keeps it from running while the panel is
    // not editing.
    if (Editing())
        TColourLightPanel::OnLetLightThrough(event);
}

void CBuildingPropPanel::OnLightSource(wxCommandEvent&)
{
    const int entry = m_lightSource->GetSelection();
    if (!Editing() || entry == wxNOT_FOUND)
        return;
    EditSubRecord(m_properties, &R::GetRoof, &R::SetRoof, [entry](CRoofProp& p) { p.SetShadeAngle(entry); });
    NotifyChanged(kEdit, false);
}
void CBuildingPropPanel::OnRoofStyle(wxCommandEvent&)
{
    if (!Editing() || m_roofStyle->GetSelection() == wxNOT_FOUND)
        return;
    const int type = RoofTypeFromChoiceIndex(m_roofStyle->GetSelection());
    EditSubRecord(m_properties, &R::GetRoof, &R::SetRoof, [type](CRoofProp& p) { p.SetType(type); });
    ShowInnerBox(type == CBuildingItem::kMansard);
    // The panel's layout follows the box shown or hidden.
    wxCollapsibleSleak* texture = m_sections[Texture];
    // Closing and reopening an expanded section makes it take up the pane's new height; a
    // collapsed one shows no pane and is left alone. Freeze and Thaw keep the two steps from being
    // drawn and must stay paired, or the panel would stop repainting.
    if (!texture->IsCollapsed()) {
        Freeze();
        texture->Collapse(true);
        texture->Collapse(false);
        Thaw();
    }
    NotifyChanged(kEdit, false);
}

void CBuildingPropPanel::OnCheckBox(wxCommandEvent& event)
{
    auto* box = dynamic_cast<wxCheckBox*>(event.GetEventObject());
    if (!Editing() || !box)
        return;
    // Checked only in the checked state.
    const bool on = box->Get3StateValue() == wxCHK_CHECKED;
    // The two Show boxes switch their dependent rows at once. The section's own switch need not be
    // asked here, because the boxes of a section that is off are disabled and cannot be clicked.
    // Wrap has no dependent rows.
    if (box == m_shadeShow) {
        EditSubRecord(m_properties, &R::GetRoof, &R::SetRoof, [on](CRoofProp& p) { p.SetAddShowShade(on); });
        EnableRows(m_lightSourceRows, on);
    } else if (box == m_wrap) {
        EditSubRecord(m_properties, &R::GetOuterTexture, &R::SetOuterTexture,
                      [on](CTextureProp& t) { t.SetTextureWrap(on); });
    } else if (box == m_innerShow) {
        EditSubRecord(m_properties, &R::GetInnerTexture, &R::SetInnerTexture, [on](CTextureProp& t) { t.SetShow(on); });
        EnableRows(m_boxes[Inner].rows, on);
    } else {
        return;
    }
    NotifyChanged(kEdit, false);
}

