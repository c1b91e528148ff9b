// The frame of the property panels of city walls and wall towers, whose
// records share their parts: a fill Color and Size at the top, then the
// sections Texture (sample and picker, colour, scale, blend mode, for a
// tower also its angle and Wrap), Roof (the box Line with its colour and
// size, the box Shade with Show and Light Source) and one section per
// battlement edge (Shape, Color, Size, the box Texture with its own Show,
// sample, colour, scale, opacity and blend mode, the box Outline with Show
// and colour), each switched by its header box.
//
// It stands on the sectioned frame (SectionedPanel.h): the sections, number
// fields, colours, texture samples and the tower's angle are the frame's.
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
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/panels/RecordRows.h"
#include "ui/panels/SectionSwitch.h"
#include "ui/panels/SectionedPanel.h"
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
class TWallStylePanel : public TSectionedPanel<R> {
    using Base = TSectionedPanel<R>;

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

protected:
    using Base::AddNumber;
    using Base::kBorder;
    using Base::kCentred;
    using Base::m_loading;
    using Base::m_numbers;

    // The top rows' ids follow the panel's: its id + 1 the preview, + 2
    // Save Preset, + 3 the Name field.
    explicit TWallStylePanel(wxWindowID panelId)
    {
        this->m_previewId = panelId + 1;
        this->m_savePresetId = panelId + 2;
        this->m_nameLabelId = wxID_STATIC;
        this->m_nameFieldId = panelId + 3;
    }

    // ---- building ----

    static void Add(wxSizer* sizer, wxWindow* control) { sizer->Add(control, 0, kCentred, kBorder); }
    static void Spacer(wxSizer* sizer) { sizer->Add(1, 5, 0, kCentred, kBorder); }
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
    // A texture's sample, in a box of the frame's of its own.
    CTextureSample* AddTextureSample(wxWindow* parent, const TextureRow& row)
    {
        return Base::AddTextureSample(parent, this->m_boxes.size(), row);
    }
    static wxStaticText* Label(wxWindow* parent, const wxString& text, wxWindowID id = wxID_STATIC)
    {
        return new wxStaticText(parent, id, text);
    }

    // A section switched by its header (show: the Show it stands for); its
    // controls and boxes are given once they are made (SetSectionControls).
    wxWindow* AddSection(wxBoxSizer* top, wxWindowID id, const wxString& title, const CheckRow& show)
    {
        m_sectionSlots.push_back({id, show, {}, {}});
        return Base::AddSection(top, m_sectionSlots.size() - 1, id, title);
    }
    // The controls a section switches directly, and its boxes that switch
    // controls of their own.
    void SetSectionControls(wxWindowID section, std::vector<wxWindow*> controls, std::vector<wxCheckBox*> boxes = {})
    {
        for (SectionSlot& s : m_sectionSlots)
            if (s.id == section) {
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
        static const std::vector<const char*> modes{wxTRANSLATE("Multiply"), wxTRANSLATE("Additive"), wxTRANSLATE("Alpha")};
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
        const size_t textureBox = this->m_boxes.size();
        Add(grid, keep(Label(pane, _("Texture"))));
        Add(grid, keep(AddTextureSample(pane, TextureRowOf<A>(ids.sample))));
        Spacer(grid);
        Add(grid, keep(Label(pane, _("Color"))));
        Add(grid, keep(AddColourRow(pane, SubValueRow<A, uint32_t, &T::GetColor, &T::SetColor, T::kColor>(ids.colour))));
        if (ids.angle) {
            Add(grid, keep(Label(pane, _("Angle"))));
            Add(grid, keep(this->AddTextureAngle(pane, textureBox, ids.angle)));
            this->m_boxes[textureBox].keepsShownAngle = true;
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
                                    {wxTRANSLATE("Top left"), wxTRANSLATE("Top right"), wxTRANSLATE("Bottom left"), wxTRANSLATE("Bottom right")});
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
                                     {wxTRANSLATE("Flat"), wxTRANSLATE("Simple"), wxTRANSLATE("Battlement - Wide"), wxTRANSLATE("Battlement - Narrow"), wxTRANSLATE("Battlement - Mix")})));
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
    void EndSections() { this->MakeTexturePickers(); }

    // ---- showing the record ----

    void LoadControls() override
    {
        CPropertyPanel::LoadControls();
        if (this->m_sections.empty())
            return;
        const R& r = this->m_properties;
        m_loading = true;
        if (wxTextCtrl* name = this->GetNameField())
            name->Enable(r.GetName().IsValid(CNameProp::kName));
        for (const ChoiceSlot& c : m_choices)
            c.choice->SetSelection(c.row.valid(r) ? c.row.get(r) : wxNOT_FOUND);
        for (const CheckSlot& c : m_checks)
            c.box->Set3StateValue(BoxStateOf(c.row.get(r), c.row.valid(r)));
        this->LoadSectionedControls();
        this->LoadLight();
        this->EndLoading();
    }

    void EnableUnlocked() override
    {
        for (wxWindow* control : m_topControls)
            control->Enable();
        this->EnableSectionBoxes();
    }

    // A section's Show, its controls on or off with it (its boxes' own
    // controls follow their boxes while it is on), and the colours.
    bool GetShow(size_t section, bool& valid) const override
    {
        const CheckRow& show = m_sectionSlots[section].show;
        valid = show.valid(this->m_properties);
        return show.get(this->m_properties);
    }
    void SetShow(size_t section, bool show) override { m_sectionSlots[section].show.set(this->m_properties, show); }
    void EnableSection(size_t section, bool on) override
    {
        const SectionSlot& s = m_sectionSlots[section];
        EnableAll(s.controls, on);
        for (wxCheckBox* box : s.boxes) {
            box->Enable(on);
            if (const CheckSlot* c = CheckOf(box))
                EnableAll(c->dependents, on && box->Get3StateValue() == wxCHK_CHECKED);
        }
    }
    bool ColourValue(wxWindowID id, uint32_t& argb) const override
    {
        for (const ColourRow& row : m_colourRows)
            if (row.id == id) {
                argb = row.get(this->m_properties);
                return row.valid(this->m_properties);
            }
        return false;
    }
    void SetColourValue(wxWindowID id, uint32_t argb) override
    {
        for (const ColourRow& row : m_colourRows)
            if (row.id == id)
                row.set(this->m_properties, argb);
    }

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
    struct SectionSlot {
        wxWindowID id;
        CheckRow show;
        std::vector<wxWindow*> controls;
        std::vector<wxCheckBox*> boxes;
    };

    bool Editing() const { return Base::Editing(); }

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
    void DisableAll() override
    {
        if (wxTextCtrl* name = this->GetNameField())
            name->Disable();
        for (wxWindow* control : m_topControls)
            control->Disable();
        this->DisableSections();
    }

    // ---- the user's input ----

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

    std::vector<ColourRow> m_colourRows;
    std::vector<ChoiceSlot> m_choices;
    std::vector<CheckSlot> m_checks;
    // The sections' Shows and controls, by the frame's section index.
    std::vector<SectionSlot> m_sectionSlots;
    std::vector<wxWindow*> m_topControls;
};
