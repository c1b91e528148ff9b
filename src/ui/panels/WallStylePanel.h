// The frame of the property panels of city walls and wall towers, whose
// records share their parts: a fill Color and Size at the top, then the
// sections Texture (sample and picker, colour, scale, blend mode, for a
// tower also its angle and Wrap), Roof (the box Line with its colour and
// size, the box Shade with Show and Light Source) and one section per
// battlement edge (Shape, Color, Size, the box Texture with its own Show,
// sample, colour, scale, opacity and blend mode, the box Outline with Show
// and colour), each switched by its header box.
//
// Every control is a row of a table (RecordRows.h): showing the record
// fills each control from its row and runs no handler, and an edit writes
// its one value through its row (and so its valid bit) and sends the
// record, typed numbers 500 ms after the last keystroke, everything else at
// once. A field left is brought into its range with the message captioned
// "Quillmere". Values the selection differs in show as no value: an empty
// field, no selection, a colour button left as it was, an undetermined box
// or header with its controls off. A box inside a section (a texture's or
// an outline's Show) switches its own controls while the section is on. A
// locked selection has every control off but the preview and Save Preset.
#pragma once

#include "records/PropertyValues.h"
#include "ui/MainFrameEvents.h"
#include "ui/NumericField.h"
#include "ui/panels/TextureAngleField.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/panels/ColourLightPanel.h"
#include "ui/panels/NumberFieldRows.h"
#include "ui/panels/RecordRows.h"
#include "ui/panels/SectionSwitch.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxComboSlider.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

template <class R>
class TWallStylePanel : public TColourLightPanel<R> {
public:
    using ColourRow = TValueRow<R, uint32_t>;
    using ChoiceRow = TValueRow<R, int>;
    using CheckRow = TValueRow<R, bool>;
    using TextureRow = TTextureRow<R>;
    using NumberRow = TNumberFieldRow<R>;

    // The ids of a Texture section's controls (angle and wrap 0: none).
    struct TextureIds {
        wxWindowID section, sample, colour, angle, scale, wrap, blendLabel, blendMode;
    };
    // The ids of the Roof section's (shade editable: the box Shade follows
    // its Show; else it stays off, for an item that draws no shade).
    struct RoofIds {
        wxWindowID section, colour, size, shadeShow, lightSource;
        bool shadeEditable;
    };
    // The ids of an edge section's.
    struct EdgeIds {
        wxWindowID section, shape, colour, size, textureShow, sample, textureColour, scale, opacity, blendLabel,
            blendMode, outlineShow, outlineColour;
    };

    static constexpr double kAngleMin = 0.0;
    static constexpr double kAngleMax = 360.0;

    void CollapseUncheckedSections() override
    {
        for (const SectionSlot& s : m_sections)
            if (s.sleak->GetCheckState() == wxCollapsibleSleak::CHECK_UNCHECKED)
                s.sleak->Collapse(true);
    }

    // The controls, for the pane and for tests.
    wxComboSlider* GetNumberField(wxWindowID id) const
    {
        if (m_angle && m_angle->GetId() == id)
            return m_angle;
        return m_numbers.Field(id);
    }
    wxCollapsibleSleak* GetSectionById(wxWindowID id) const
    {
        for (const SectionSlot& s : m_sections)
            if (s.sleak->GetId() == id)
                return s.sleak;
        return nullptr;
    }
    CTexturePickerDlg* GetTexturePicker(wxWindowID sample) const
    {
        for (const TextureSlot& t : m_textures)
            if (t.row.sample == sample)
                return t.picker;
        return nullptr;
    }
    CTextureSample* GetTextureSample(wxWindowID sample) const
    {
        for (const TextureSlot& t : m_textures)
            if (t.row.sample == sample)
                return t.sample;
        return nullptr;
    }

protected:
    // The top rows' ids follow the panel's: its id + 1 the preview, + 2
    // Save Preset, + 3 the Name field.
    explicit TWallStylePanel(wxWindowID panelId) : m_numbers(_("Quillmere"), wxOK | wxICON_INFORMATION)
    {
        this->m_previewId = panelId + 1;
        this->m_savePresetId = panelId + 2;
        this->m_nameLabelId = wxID_STATIC;
        this->m_nameFieldId = panelId + 3;
    }

    // ---- building ----

    static constexpr long kCentred = long(wxALL) | long(wxALIGN_CENTER_VERTICAL);
    static constexpr int kBorder = 5;

    static void Add(wxSizer* sizer, wxWindow* control) { sizer->Add(control, 0, kCentred, kBorder); }
    static void Spacer(wxSizer* sizer) { sizer->Add(1, 5, 0, kCentred, kBorder); }

    wxComboSlider* AddNumber(wxWindow* parent, const NumberRow& row, int width)
    {
        wxComboSlider* field = m_numbers.Add(parent, row, this->FromDIP(width));
        this->Bind(wxEVT_TEXT, &TWallStylePanel::OnNumberText, this, row.id);
        field->Bind(wxEVT_KILL_FOCUS, &TWallStylePanel::OnFieldKillFocus, this);
        return field;
    }
    wxColourPickerInvalidCtrl* AddColourRow(wxWindow* parent, const ColourRow& row)
    {
        m_colourRows.push_back(row);
        return this->AddColour(parent, row.id);
    }
    wxChoice* AddChoice(wxWindow* parent, const ChoiceRow& row, const std::vector<const char*>& entries,
                        int width = -1)
    {
        auto* choice = new wxChoice(parent, row.id, wxDefaultPosition,
                                    width > 0 ? wxSize(this->FromDIP(width), -1) : wxDefaultSize);
        for (const char* entry : entries)
            choice->Append(wxGetTranslation(entry));
        choice->SetSelection(0);
        m_choices.push_back({choice, row});
        this->Bind(wxEVT_CHOICE, &TWallStylePanel::OnChoice, this, row.id);
        return choice;
    }
    // A three-state box; its dependents are on only while it is checked
    // (and its section on).
    wxCheckBox* AddCheck(wxWindow* parent, const CheckRow& row, const wxString& label,
                         std::vector<wxWindow*> dependents = {})
    {
        auto* box = new wxCheckBox(parent, row.id, label, wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
        m_checks.push_back({box, row, std::move(dependents)});
        this->Bind(wxEVT_CHECKBOX, &TWallStylePanel::OnCheckBox, this, row.id);
        return box;
    }
    void SetCheckDependents(wxCheckBox* box, std::vector<wxWindow*> dependents)
    {
        for (CheckSlot& c : m_checks)
            if (c.box == box)
                c.dependents = std::move(dependents);
    }
    CTextureSample* AddTextureSample(wxWindow* parent, const TextureRow& row)
    {
        auto* sample = new CTextureSample(parent, row.sample, wxDefaultPosition, this->FromDIP(wxSize(55, 20)));
        m_textures.push_back({sample, nullptr, row});
        this->Bind(wxEVT_BUTTON, &TWallStylePanel::OnTextureSample, this, row.sample);
        return sample;
    }
    static wxStaticText* Label(wxWindow* parent, const wxString& text, wxWindowID id = wxID_STATIC)
    {
        return new wxStaticText(parent, id, text);
    }

    // A section switched by its header (show: the Show it stands for); its
    // controls and boxes are given once they are made (SetSectionControls).
    wxWindow* AddSection(wxBoxSizer* top, wxWindowID id, const wxString& title, const CheckRow& show)
    {
        auto* sleak =
            new wxCollapsibleSleak(this, id, title, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
        sleak->ShowCheckBox(true);
        top->Add(sleak, 0, wxEXPAND | wxALL, kBorder);
        m_sections.push_back({sleak, show, {}, {}});
        this->Bind(wxEVT_BUTTON, &TWallStylePanel::OnSectionCheck, this, id);
        return sleak->GetPane();
    }
    // The controls a section switches directly, and its boxes that switch
    // controls of their own.
    void SetSectionControls(wxWindowID section, std::vector<wxWindow*> controls, std::vector<wxCheckBox*> boxes = {})
    {
        for (SectionSlot& s : m_sections)
            if (s.sleak->GetId() == section) {
                s.controls = std::move(controls);
                s.boxes = std::move(boxes);
            }
    }
    // The top row's controls, switched by the lock alone.
    void AddTopControl(wxWindow* control) { m_topControls.push_back(control); }

    // The record's own fill Color and Size (20 to 200 px) in a grid of the
    // panel, switched by the lock.
    wxFlexGridSizer* AddColourAndSize(wxWindowID colourId, wxWindowID sizeId)
    {
        auto* grid = new wxFlexGridSizer(4, 0, 0);
        Add(grid, Label(this, _("Color")));
        wxWindow* colour = AddColourRow(this, {colourId, [](const R& r) { return uint32_t(r.GetColor()); },
                                               [](const R& r) { return r.IsValid(R::kColor); },
                                               [](R& r, uint32_t v) { r.SetColor(v); }});
        Add(grid, colour);
        Add(grid, Label(this, _("Size")));
        wxWindow* size = AddNumber(this, {sizeId, 20, 200, L"%d px", L"px", [](const R& r) { return int(r.GetSize()); },
                                          [](const R& r) { return r.IsValid(R::kSize); },
                                          [](R& r, int v) { r.SetSize(v); }},
                                   73);
        Add(grid, size);
        AddTopControl(colour);
        AddTopControl(size);
        return grid;
    }

    // The blend mode list of a texture.
    static const std::vector<const char*>& BlendModes()
    {
        static const std::vector<const char*> modes{"Multiply", "Additive", "Alpha"};
        return modes;
    }

    // The section Texture of the texture A reaches.
    template <class A>
    void AddTextureSection(wxBoxSizer* top, const TextureIds& ids)
    {
        using T = CTextureProp;
        wxWindow* pane = AddSection(top, ids.section, _("Texture"), SubValueRow<A, bool, &T::GetShow, &T::SetShow, T::kShow>(ids.section));
        std::vector<wxWindow*> controls;
        auto keep = [&controls](wxWindow* control) {
            controls.push_back(control);
            return control;
        };
        auto* box = new wxBoxSizer(wxVERTICAL);
        auto* grid = new wxFlexGridSizer(5, 0, 0);
        Add(grid, keep(Label(pane, _("Texture"))));
        Add(grid, keep(AddTextureSample(pane, TextureRowOf<A>(ids.sample))));
        Spacer(grid);
        Add(grid, keep(Label(pane, _("Color"))));
        Add(grid, keep(AddColourRow(pane, SubValueRow<A, uint32_t, &T::GetColor, &T::SetColor, T::kColor>(ids.colour))));
        if (ids.angle) {
            Add(grid, keep(Label(pane, _("Angle"))));
            Add(grid, keep(AddAngle(pane, ids.angle, TextureRowOf<A>(ids.sample))));
            Spacer(grid);
        }
        Add(grid, keep(Label(pane, _("Scale"))));
        Add(grid, keep(AddNumber(pane, SubNumberRow<A, &T::GetScale, &T::SetScale, T::kScale>(ids.scale, 10, 200, L"%d%%", L"%"), 70)));
        if (ids.wrap)
            Add(grid, keep(AddCheck(pane, SubValueRow<A, bool, &T::GetTextureWrap, &T::SetTextureWrap, T::kTextureWrap>(ids.wrap), _("Wrap"))));
        box->Add(grid, 0, 0, 0);
        auto* blend = new wxBoxSizer(wxHORIZONTAL);
        Add(blend, keep(Label(pane, _("Blend Mode"), ids.blendLabel)));
        Add(blend, keep(AddChoice(pane, SubValueRow<A, int, &T::GetColorBlendMode, &T::SetColorBlendMode, T::kColorBlendMode>(ids.blendMode), BlendModes(), 70)));
        box->Add(blend, 0, wxEXPAND | wxTOP | wxBOTTOM, kBorder);
        pane->SetSizer(box);
        box->SetSizeHints(pane);
        SetSectionControls(ids.section, std::move(controls));
    }

    // The section Roof of the roof A reaches.
    template <class A>
    void AddRoofSection(wxBoxSizer* top, const RoofIds& ids)
    {
        using P = CRoofProp;
        wxWindow* pane = AddSection(top, ids.section, _("Roof"), SubValueRow<A, bool, &P::GetShow, &P::SetShow, P::kShow>(ids.section));
        auto* box = new wxBoxSizer(wxVERTICAL);
        auto* line = new wxStaticBoxSizer(wxHORIZONTAL, pane, _("Line"));
        wxStaticBox* lineBox = line->GetStaticBox();
        std::vector<wxWindow*> controls;
        controls.push_back(Label(lineBox, _("Color")));
        Add(line, controls.back());
        controls.push_back(AddColourRow(lineBox, SubValueRow<A, uint32_t, &P::GetColor, &P::SetColor, P::kColor>(ids.colour)));
        Add(line, controls.back());
        line->Add(1, 5, 0, 0, 0);
        controls.push_back(Label(lineBox, _("Size")));
        Add(line, controls.back());
        controls.push_back(AddNumber(lineBox, SubNumberRow<A, &P::GetSize, &P::SetSize, P::kSize>(ids.size, 1, 10, L"%d px", L"px"), 70));
        Add(line, controls.back());
        box->Add(line, 0, wxEXPAND | wxALL, kBorder);

        auto* shade = new wxStaticBoxSizer(wxVERTICAL, pane, _("Shade"));
        wxStaticBox* shadeBox = shade->GetStaticBox();
        wxCheckBox* show = nullptr;
        if (ids.shadeEditable) {
            show = AddCheck(shadeBox, SubValueRow<A, bool, &P::GetAddShowShade, &P::SetAddShowShade, P::kAddShowShade>(ids.shadeShow), _("Show"));
        } else {
            // The item draws no shade: the box shows no value and stays off.
            show = new wxCheckBox(shadeBox, ids.shadeShow, _("Show"), wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
        }
        shade->Add(show, 0, 0, 0);
        auto* lightRow = new wxBoxSizer(wxHORIZONTAL);
        wxStaticText* lightLabel = Label(shadeBox, _("Light Source"));
        Add(lightRow, lightLabel);
        wxChoice* light = AddChoice(shadeBox, SubValueRow<A, int, &P::GetShadeAngle, &P::SetShadeAngle, P::kShadeAngle>(ids.lightSource),
                                    {"Top left", "Top right", "Bottom left", "Bottom right"});
        Add(lightRow, light);
        shade->Add(lightRow, 0, 0, 0);
        box->Add(shade, 0, wxEXPAND | wxALL, kBorder);
        pane->SetSizer(box);
        box->SetSizeHints(pane);
        if (ids.shadeEditable) {
            SetCheckDependents(show, {lightLabel, light});
            SetSectionControls(ids.section, std::move(controls), {show});
        } else {
            for (wxWindow* off : std::initializer_list<wxWindow*>{show, lightLabel, light})
                off->Disable();
            SetSectionControls(ids.section, std::move(controls));
        }
    }

    // An edge section of the edge A reaches.
    template <class A>
    void AddEdgeSection(wxBoxSizer* top, const EdgeIds& ids, const wxString& title)
    {
        using E = CWallEdgeProp;
        using T = CTextureProp;
        using Tex = TNestedAccess<A, CTextureProp, &E::GetTexture, &E::SetTexture>;
        wxWindow* pane = AddSection(top, ids.section, title, SubValueRow<A, bool, &E::GetShow, &E::SetShow, E::kShow>(ids.section));
        std::vector<wxWindow*> controls;
        auto keep = [&controls](wxWindow* control) {
            controls.push_back(control);
            return control;
        };
        auto* box = new wxBoxSizer(wxVERTICAL);
        auto* shapeRow = new wxBoxSizer(wxHORIZONTAL);
        Add(shapeRow, keep(Label(pane, _("Shape"))));
        Add(shapeRow, keep(AddChoice(pane, SubValueRow<A, int, &E::GetStyle, &E::SetStyle, E::kStyle>(ids.shape),
                                     {"Flat", "Simple", "Battlement - Wide", "Battlement - Narrow", "Battlement - Mix"})));
        box->Add(shapeRow, 0, 0, 0);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        Add(row, keep(Label(pane, _("Color"))));
        Add(row, keep(AddColourRow(pane, SubValueRow<A, uint32_t, &E::GetColor, &E::SetColor, E::kColor>(ids.colour))));
        Spacer(row);
        Add(row, keep(Label(pane, _("Size"))));
        Add(row, keep(AddNumber(pane, SubNumberRow<A, &E::GetSize, &E::SetSize, E::kSize>(ids.size, 2, 40, L"%d px", L"px"), 70)));
        box->Add(row, 0, 0, 0);

        // The edge's texture, with its own Show.
        auto* texture = new wxStaticBoxSizer(wxVERTICAL, pane, _("Texture"));
        wxStaticBox* textureBox = texture->GetStaticBox();
        wxCheckBox* textureShow = AddCheck(textureBox, SubValueRow<Tex, bool, &T::GetShow, &T::SetShow, T::kShow>(ids.textureShow), _("Show"));
        texture->Add(textureShow, 0, 0, 0);
        std::vector<wxWindow*> textureRows;
        auto inBox = [&textureRows](wxWindow* control) {
            textureRows.push_back(control);
            return control;
        };
        auto* grid = new wxFlexGridSizer(5, 0, 0);
        Add(grid, inBox(Label(textureBox, _("Texture"))));
        Add(grid, inBox(AddTextureSample(textureBox, TextureRowOf<Tex>(ids.sample))));
        Spacer(grid);
        Add(grid, inBox(Label(textureBox, _("Color"))));
        Add(grid, inBox(AddColourRow(textureBox, SubValueRow<Tex, uint32_t, &T::GetColor, &T::SetColor, T::kColor>(ids.textureColour))));
        Add(grid, inBox(Label(textureBox, _("Scale"))));
        Add(grid, inBox(AddNumber(textureBox, SubNumberRow<Tex, &T::GetScale, &T::SetScale, T::kScale>(ids.scale, 10, 200, L"%d%%", L"%"), 70)));
        Spacer(grid);
        Add(grid, inBox(Label(textureBox, _("Opacity"))));
        Add(grid, inBox(AddNumber(textureBox, SubNumberRow<Tex, &T::GetOpacity, &T::SetOpacity, T::kOpacity>(ids.opacity, 1, 100, L"%d%%", L"%"), 70)));
        texture->Add(grid, 0, 0, 0);
        auto* blend = new wxBoxSizer(wxHORIZONTAL);
        Add(blend, inBox(Label(textureBox, _("Blend Mode"), ids.blendLabel)));
        Add(blend, inBox(AddChoice(textureBox, SubValueRow<Tex, int, &T::GetColorBlendMode, &T::SetColorBlendMode, T::kColorBlendMode>(ids.blendMode), BlendModes(), 70)));
        texture->Add(blend, 0, wxEXPAND | wxTOP | wxBOTTOM, kBorder);
        box->Add(texture, 0, wxEXPAND | wxALL, kBorder);
        SetCheckDependents(textureShow, std::move(textureRows));

        // Its outline.
        auto* outline = new wxStaticBoxSizer(wxHORIZONTAL, pane, _("Outline"));
        wxStaticBox* outlineBox = outline->GetStaticBox();
        wxCheckBox* outlineShow = AddCheck(outlineBox, SubValueRow<A, bool, &E::GetShowOutline, &E::SetShowOutline, E::kShowOutline>(ids.outlineShow), _("Show"));
        Add(outline, outlineShow);
        wxStaticText* outlineLabel = Label(outlineBox, _("Color"));
        Add(outline, outlineLabel);
        wxColourPickerInvalidCtrl* outlineColour = AddColourRow(outlineBox, SubValueRow<A, uint32_t, &E::GetOutlineColor, &E::SetOutlineColor, E::kOutlineColor>(ids.outlineColour));
        Add(outline, outlineColour);
        box->Add(outline, 0, wxEXPAND | wxALL, kBorder);
        SetCheckDependents(outlineShow, {outlineLabel, outlineColour});

        pane->SetSizer(box);
        box->SetSizeHints(pane);
        SetSectionControls(ids.section, std::move(controls), {textureShow, outlineShow});
    }

    // The pickers, once every sample is made.
    void EndSections()
    {
        for (TextureSlot& t : m_textures) {
            t.picker = this->CreateTexturePicker();
            t.sample->SetFlag(true);
            t.sample->SetTextureSets(this->m_textureSets);
        }
        this->Bind(TexturePickedEvent, &TWallStylePanel::OnTexturePicked, this);
    }

    // ---- showing the record ----

    void LoadControls() override
    {
        CPropertyPanel::LoadControls();
        if (m_sections.empty())
            return;
        const R& r = this->m_properties;
        m_loading = true;
        if (wxTextCtrl* name = this->GetNameField())
            name->Enable(r.GetName().IsValid(CNameProp::kName));
        m_numbers.Load(r);
        if (m_angle) {
            const CTextureProp texture = m_angleRow.get(r);
            m_angle->ChangeValue(texture.IsValid(CTextureProp::kAngle) ? AngleText(texture.GetAngle()) : wxString());
        }
        for (const ChoiceSlot& c : m_choices)
            c.choice->SetSelection(c.row.valid(r) ? c.row.get(r) : wxNOT_FOUND);
        for (const CheckSlot& c : m_checks)
            c.box->Set3StateValue(BoxStateOf(c.row.get(r), c.row.valid(r)));
        for (const TextureSlot& t : m_textures)
            this->ShowTextureSample(t.sample, t.row.get(r));
        this->LoadColoursAndLight([this, &r](wxWindowID id, uint32_t& argb) {
            for (const ColourRow& row : m_colourRows)
                if (row.id == id) {
                    argb = row.get(r);
                    return row.valid(r);
                }
            return false;
        });
        for (const SectionSlot& s : m_sections) {
            const int state = SectionStateOf(s.show.get(r), s.show.valid(r));
            s.sleak->SetCheckState(state);
            EnableSection(s, state == wxCollapsibleSleak::CHECK_CHECKED);
        }
        m_loading = false;
        // A record shown while the items stay locked stays locked.
        if (this->m_locked)
            DisableAll();
    }

    void SetLocked(bool locked) override
    {
        if (!this->LockKeepingSavePreset(locked))
            return;
        if (locked) {
            DisableAll();
            return;
        }
        for (wxWindow* control : m_topControls)
            control->Enable();
        for (const SectionSlot& s : m_sections)
            s.sleak->EnableCheckBox(true);
        LoadControls();
    }

    // The angle as the field shows it: two decimals and the degree sign.
    static wxString AngleText(double angle) { return wxString::Format(wxS("%0.2f\u00B0"), angle); }

    TNumberFieldRows<R> m_numbers;

private:
    struct ChoiceSlot {
        wxChoice* choice;
        ChoiceRow row;
    };
    struct CheckSlot {
        wxCheckBox* box;
        CheckRow row;
        std::vector<wxWindow*> dependents;
    };
    struct TextureSlot {
        CTextureSample* sample;
        CTexturePickerDlg* picker;
        TextureRow row;
    };
    struct SectionSlot {
        wxCollapsibleSleak* sleak;
        CheckRow show;
        std::vector<wxWindow*> controls;
        std::vector<wxCheckBox*> boxes;
    };

    bool Editing() const { return !m_loading && !this->m_locked; }

    wxComboSlider* AddAngle(wxWindow* parent, wxWindowID id, const TextureRow& row)
    {
        m_angle = new wxComboSlider(parent, id, wxEmptyString, wxDefaultPosition, wxSize(this->FromDIP(73), -1));
        m_angle->SetRange(int(kAngleMin), int(kAngleMax));
        m_angle->SetSuffix(wxString(wxUniChar(0xB0)));
        m_angleRow = row;
        this->Bind(wxEVT_TEXT, &TWallStylePanel::OnAngleText, this, id);
        m_angle->Bind(wxEVT_KILL_FOCUS, &TWallStylePanel::OnFieldKillFocus, this);
        return m_angle;
    }

    const CheckSlot* CheckOf(const wxCheckBox* box) const
    {
        for (const CheckSlot& c : m_checks)
            if (c.box == box)
                return &c;
        return nullptr;
    }
    static void EnableAll(const std::vector<wxWindow*>& controls, bool enable)
    {
        for (wxWindow* control : controls)
            control->Enable(enable);
    }
    // The section's controls on or off; its boxes' own controls follow
    // their boxes while it is on.
    void EnableSection(const SectionSlot& s, bool on)
    {
        EnableAll(s.controls, on);
        for (wxCheckBox* box : s.boxes) {
            box->Enable(on);
            if (const CheckSlot* c = CheckOf(box))
                EnableAll(c->dependents, on && box->Get3StateValue() == wxCHK_CHECKED);
        }
    }
    void DisableAll()
    {
        if (wxTextCtrl* name = this->GetNameField())
            name->Disable();
        for (wxWindow* control : m_topControls)
            control->Disable();
        for (const SectionSlot& s : m_sections) {
            s.sleak->EnableCheckBox(false);
            EnableSection(s, false);
        }
    }

    // ---- the user's input ----

    void OnNumberText(wxCommandEvent& event)
    {
        if (Editing() && m_numbers.TakeTyped(event.GetId(), this->m_properties))
            this->NotifyChanged(CPropertyPanel::kEdit, true);
    }
    void OnAngleText(wxCommandEvent&)
    {
        if (!Editing())
            return;
        const wxString text = m_angle->GetValue();
        double angle = 0.0;
        // A text without a finite number is left for the check on leaving.
        if (!ParseFieldDecimal(text, angle) || angle < kAngleMin || angle > kAngleMax)
            return;
        CTextureProp texture = m_angleRow.get(this->m_properties);
        const bool valid = texture.IsValid(CTextureProp::kAngle);
        // The angle as shown (rounded to its two decimals) is no edit; any
        // angle in range is taken where the selection differs.
        if (valid && (angle == texture.GetAngle() || text == AngleText(texture.GetAngle())))
            return;
        texture.SetAngle(angle);
        m_angleRow.set(this->m_properties, texture);
        this->NotifyChanged(CPropertyPanel::kEdit, true);
    }
    void CommitAngle()
    {
        CTextureProp texture = m_angleRow.get(this->m_properties);
        if (!CommitTextureAngle(*m_angle, texture, this, _("Quillmere")))
            return;
        m_angleRow.set(this->m_properties, texture);
        this->NotifyChanged(CPropertyPanel::kEdit, false);
    }
    void OnFieldKillFocus(wxFocusEvent& event) override
    {
        if (!this->m_locked) {
            const int id = event.GetId();
            if (m_angle && id == m_angle->GetId())
                CommitAngle();
            else if (m_numbers.Has(id) && m_numbers.Commit(id, this->m_properties, this))
                this->NotifyChanged(CPropertyPanel::kEdit, false);
        }
        // The Name field's commit, and the toolkit's own handling.
        CPropertyPanel::OnFieldKillFocus(event);
    }
    void OnColour(wxColourPickerEvent& event) override
    {
        if (!Editing())
            return;
        for (const ColourRow& row : m_colourRows)
            if (row.id == event.GetId()) {
                // Stored opaque.
                row.set(this->m_properties, PanelOpaqueArgb(event.GetColour()));
                this->NotifyChanged(CPropertyPanel::kEdit, false);
                return;
            }
    }
    void OnLetLightThrough(wxCommandEvent& event) override
    {
        if (Editing())
            TColourLightPanel<R>::OnLetLightThrough(event);
    }
    void OnChoice(wxCommandEvent& event)
    {
        if (!Editing())
            return;
        for (const ChoiceSlot& c : m_choices)
            if (c.choice->GetId() == event.GetId() && c.choice->GetSelection() != wxNOT_FOUND) {
                c.row.set(this->m_properties, c.choice->GetSelection());
                this->NotifyChanged(CPropertyPanel::kEdit, false);
                return;
            }
    }
    void OnCheckBox(wxCommandEvent& event)
    {
        auto* box = dynamic_cast<wxCheckBox*>(event.GetEventObject());
        const CheckSlot* c = box ? CheckOf(box) : nullptr;
        if (!Editing() || !c)
            return;
        // Checked only in the checked state; an undetermined box counts as
        // unchecked.
        const bool on = box->Get3StateValue() == wxCHK_CHECKED;
        c->row.set(this->m_properties, on);
        EnableAll(c->dependents, on);
        this->NotifyChanged(CPropertyPanel::kEdit, false);
    }
    void OnSectionCheck(wxCommandEvent& event)
    {
        if (this->m_locked)
            return;
        for (const SectionSlot& s : m_sections) {
            if (s.sleak->GetId() != event.GetId())
                continue;
            const int state = s.sleak->GetCheckState();
            R& r = this->m_properties;
            if (!SectionClickChanges(state, s.show.get(r), s.show.valid(r), event.GetInt()))
                return;
            s.show.set(r, state == wxCollapsibleSleak::CHECK_CHECKED);
            EnableSection(s, s.show.get(r));
            this->NotifyChanged(CPropertyPanel::kEdit, false);
            return;
        }
    }
    void OnTextureSample(wxCommandEvent& event)
    {
        for (const TextureSlot& t : m_textures)
            if (t.row.sample == event.GetId())
                this->ShowTexturePicker(t.picker, t.sample, t.row.get(this->m_properties));
    }
    void OnTexturePicked(wxCommandEvent& event)
    {
        for (const TextureSlot& t : m_textures) {
            CTextureProp texture = t.row.get(this->m_properties);
            if (!this->TakePickedTexture(event, t.picker, t.sample, texture))
                continue;
            t.row.set(this->m_properties, texture);
            this->NotifyChanged(CPropertyPanel::kEdit, false);
            return;
        }
    }

    std::vector<ColourRow> m_colourRows;
    std::vector<ChoiceSlot> m_choices;
    std::vector<CheckSlot> m_checks;
    std::vector<TextureSlot> m_textures;
    std::vector<SectionSlot> m_sections;
    std::vector<wxWindow*> m_topControls;
    wxComboSlider* m_angle = nullptr;
    TextureRow m_angleRow{};
    // Set while the panel writes its own controls (no handler runs then).
    bool m_loading = false;
};
