// The frame of the property panels whose parts are sections switched on and
// off by their header boxes, with colour buttons, whole-number fields and
// texture boxes of their own (buildings, bridges, city walls, wall towers).
//
// Each control writes its one value and that value's valid bit: typed
// numbers (NumberFieldPanel.h) and angles are taken while in range and sent
// 500 ms after the last keystroke, and brought into their range when the
// field is left (the message captioned "Quillmere"); colours (stored opaque), blend modes,
// textures picked and headers clicked are sent at once. A header click that
// agrees with the Show the selection shares changes nothing; one on an
// undetermined header turns it off and sends. A texture box is the sample
// with its own picker, the colour, the angle, the box's own number fields
// and the blend mode. While the panel writes its controls, or while it is
// locked, no handler changes the record.
//
// A panel names its sections by index and tells the frame their Show
// values (GetShow, SetShow), which of their rows a Show turns on
// (EnableSection) and where each colour button's value lives. A texture's
// value is reached through its row (RecordRows.h); a texture may have a
// sample alone, with its colour, numbers and blend mode laid out by the
// panel.
#pragma once

#include "records/PropertyValues.h"
#include "ui/MainFrameEvents.h"
#include "ui/TextureSample.h"
#include "ui/panels/ColourLightPanel.h"
#include "ui/panels/NumberFieldPanel.h"
#include "ui/panels/RecordRows.h"
#include "ui/panels/SectionSwitch.h"
#include "ui/panels/TextureAngleField.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxComboSlider.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdint>
#include <vector>

class CTexturePickerDlg;

template <class Record>
class TSectionedPanel : public TNumberFieldPanel<Record, TColourLightPanel<Record>> {
    using Base = TNumberFieldPanel<Record, TColourLightPanel<Record>>;

public:
    using Row = TNumberFieldRow<Record>;

    void CollapseUncheckedSections() override
    {
        for (wxCollapsibleSleak* section : m_sections)
            if (section && section->GetCheckState() == wxCollapsibleSleak::CHECK_UNCHECKED)
                section->Collapse(true);
    }

    // A number field or a texture's angle field by its id.
    wxComboSlider* GetNumberField(wxWindowID id) const
    {
        for (const TextureBox& b : m_boxes)
            if (b.angle && b.angle->GetId() == id)
                return b.angle;
        return m_numbers.Field(id);
    }
    // The sample of a texture and its picker, by the sample's id.
    CTextureSample* GetTextureSample(wxWindowID sample) const
    {
        const TextureBox* b = BoxOfSample(sample);
        return b ? b->sample : nullptr;
    }
    CTexturePickerDlg* GetTexturePicker(wxWindowID sample) const
    {
        const TextureBox* b = BoxOfSample(sample);
        return b ? b->picker : nullptr;
    }
    wxCollapsibleSleak* GetSectionById(wxWindowID id) const
    {
        for (wxCollapsibleSleak* section : m_sections)
            if (section && section->GetId() == id)
                return section;
        return nullptr;
    }

protected:
    // One texture of the record and its box's controls (a texture whose
    // panel lays it out itself has no angle or blend mode of the box's).
    struct TextureBox {
        TTextureRow<Record> texture{};
        CTextureSample* sample = nullptr;
        CTexturePickerDlg* picker = nullptr;
        wxComboSlider* angle = nullptr;
        wxChoice* blendMode = nullptr;
        // Every label and control of the box that its switch turns on.
        std::vector<wxWindow*> rows;
        // Typing the angle as the field writes it (two decimals) is no
        // edit, even where the texture's angle has more.
        bool keepsShownAngle = false;
    };
    // The ids of a texture box's controls (the sample's is its row's).
    struct TextureBoxIds {
        wxWindowID colour, angle, blendLabel, blendMode;
    };

    using Base::AddNumber;
    using Base::Editing;
    using Base::m_loading;
    using Base::m_numbers;

    TSectionedPanel() : Base(_("Quillmere"), wxOK | wxICON_INFORMATION) {}

    // The section of the index below the rows in top, its header box
    // shown; its pane, for the section's controls.
    wxWindow* AddSection(wxBoxSizer* top, size_t index, wxWindowID id, const wxString& title)
    {
        auto* sleak = new wxCollapsibleSleak(this, id, title, wxDefaultPosition, wxDefaultSize,
                                             wxTAB_TRAVERSAL | wxNO_BORDER);
        sleak->ShowCheckBox(true);
        top->Add(sleak, 0, wxEXPAND | wxALL, kBorder);
        if (m_sections.size() <= index)
            m_sections.resize(index + 1, nullptr);
        m_sections[index] = sleak;
        this->Bind(wxEVT_BUTTON, &TSectionedPanel::OnSectionCheck, this, id);
        return sleak->GetPane();
    }

    // The sample of the texture box of the index, its clicks opening the
    // box's picker (made by MakeTexturePickers).
    CTextureSample* AddTextureSample(wxWindow* parent, size_t index, const TTextureRow<Record>& texture)
    {
        if (m_boxes.size() <= index)
            m_boxes.resize(index + 1);
        TextureBox& b = m_boxes[index];
        b.texture = texture;
        b.sample = new CTextureSample(parent, texture.sample, wxDefaultPosition, this->FromDIP(wxSize(55, 20)));
        return b.sample;
    }
    // The Angle field of the texture box of the index.
    wxComboSlider* AddTextureAngle(wxWindow* parent, size_t index, wxWindowID id)
    {
        TextureBox& b = m_boxes[index];
        b.angle = new wxComboSlider(parent, id, wxEmptyString, wxDefaultPosition, wxSize(this->FromDIP(73), -1));
        SetUpTextureAngleField(*b.angle);
        this->Bind(wxEVT_TEXT, &TSectionedPanel::OnAngleText, this, id);
        b.angle->Bind(wxEVT_KILL_FOCUS, &TSectionedPanel::OnFieldKillFocus, this);
        return b.angle;
    }
    // The pickers of the samples made since the last call.
    void MakeTexturePickers()
    {
        for (TextureBox& b : m_boxes) {
            if (!b.sample || b.picker)
                continue;
            this->Bind(wxEVT_BUTTON, &TSectionedPanel::OnTextureSample, this, b.texture.sample);
            b.picker = this->CreateTexturePicker();
            b.sample->SetFlag(true);
            b.sample->SetTextureSets(this->m_textureSets);
        }
        if (!m_pickBound) {
            this->Bind(TexturePickedEvent, &TSectionedPanel::OnTexturePicked, this);
            m_pickBound = true;
        }
    }

    // The texture box of the index for the record's texture: into the
    // sizer, a grid of five columns ("Texture" with the sample, "Color";
    // "Angle", then the fields given, two to a row), then "Blend Mode" with
    // its choice. Controls of the panel's own join the grid through extra
    // (a null entry: an empty cell).
    void BuildTextureBox(wxWindow* owner, wxSizer* into, size_t index, const TTextureRow<Record>& texture,
                         const TextureBoxIds& ids, const std::vector<std::pair<wxString, Row>>& fields,
                         const std::vector<wxWindow*>& extra = {})
    {
        if (m_boxes.size() <= index)
            m_boxes.resize(index + 1);
        TextureBox& b = m_boxes[index];
        auto cell = [&b](wxSizer* sizer, wxWindow* made) {
            sizer->Add(made, 0, kCentred, kBorder);
            b.rows.push_back(made);
        };
        auto label = [owner](const wxString& text, wxWindowID id = wxID_STATIC) {
            return new wxStaticText(owner, id, text);
        };
        size_t cells = 0;
        auto* grid = new wxFlexGridSizer(5, 0, 0);
        // The spacer between the two columns of fields; a null cell is one
        // more spacer.
        auto next = [&](wxWindow* made) {
            if (made)
                cell(grid, made);
            else
                grid->Add(1, 5, 0, kCentred, kBorder);
            if (++cells % 4 == 2)
                grid->Add(1, 5, 0, kCentred, kBorder);
        };
        next(label(_("Texture")));
        next(AddTextureSample(owner, index, texture));
        next(label(_("Color")));
        next(this->AddColour(owner, ids.colour));
        next(label(_("Angle")));
        next(AddTextureAngle(owner, index, ids.angle));
        for (const auto& [text, row] : fields) {
            next(label(text));
            next(AddNumber(owner, row, 70));
        }
        for (wxWindow* own : extra)
            next(own);
        into->Add(grid, 0, 0, 0);

        auto* blend = new wxBoxSizer(wxHORIZONTAL);
        cell(blend, label(_("Blend Mode"), ids.blendLabel));
        b.blendMode = new wxChoice(owner, ids.blendMode, wxDefaultPosition, wxSize(this->FromDIP(70), -1));
        for (const wxString& mode : {_("Multiply"), _("Additive"), _("Alpha")})
            b.blendMode->Append(mode);
        this->Bind(wxEVT_CHOICE, &TSectionedPanel::OnBlendMode, this, ids.blendMode);
        cell(blend, b.blendMode);
        into->Add(blend, 0, wxEXPAND | wxTOP | wxBOTTOM, kBorder);
        MakeTexturePickers();
    }

    CTextureProp TextureOfBox(size_t index) const { return m_boxes[index].texture.get(this->m_properties); }
    void SetTextureOfBox(size_t index, const CTextureProp& texture)
    {
        m_boxes[index].texture.set(this->m_properties, texture);
    }

    // The number fields, the texture boxes' angles, blend modes and
    // samples, the section headers with their rows and the colours, as
    // the record has them (no handler runs).
    void LoadSectionedControls()
    {
        const Record& r = this->m_properties;
        m_numbers.Load(r);
        for (size_t i = 0; i < m_boxes.size(); ++i) {
            const CTextureProp texture = TextureOfBox(i);
            if (m_boxes[i].angle)
                ShowTextureAngle(*m_boxes[i].angle, texture);
            if (m_boxes[i].blendMode)
                m_boxes[i].blendMode->SetSelection(
                    texture.IsValid(CTextureProp::kColorBlendMode) ? texture.GetColorBlendMode() : wxNOT_FOUND);
            this->ShowTextureSample(m_boxes[i].sample, texture);
        }
        for (size_t s = 0; s < m_sections.size(); ++s) {
            bool valid = false;
            const bool show = GetShow(s, valid);
            const int state = SectionStateOf(show, valid);
            m_sections[s]->SetCheckState(state);
            EnableSection(s, state == wxCollapsibleSleak::CHECK_CHECKED);
        }
        this->LoadColours([this](wxWindowID id, uint32_t& argb) { return ColourValue(id, argb); });
    }

    // Every header box and every section's rows off.
    void DisableSections()
    {
        for (size_t s = 0; s < m_sections.size(); ++s) {
            m_sections[s]->EnableCheckBox(false);
            EnableSection(s, false);
        }
    }
    void EnableSectionBoxes()
    {
        for (wxCollapsibleSleak* section : m_sections)
            section->EnableCheckBox(true);
    }

    // A section's Show in the record (and whether the selection shares
    // it), the record's Show written, and the section's rows on (those
    // that hang on a box of their own as the record has it) or all off.
    virtual bool GetShow(size_t section, bool& valid) const = 0;
    virtual void SetShow(size_t section, bool show) = 0;
    virtual void EnableSection(size_t section, bool on) = 0;
    // A colour button's value (and whether it is valid), and a picked one
    // stored.
    virtual bool ColourValue(wxWindowID id, uint32_t& argb) const = 0;
    virtual void SetColourValue(wxWindowID id, uint32_t argb) = 0;
    // Whether the last section shown may be turned off; where not, its
    // header is checked again and the record sent all the same.
    virtual bool LetsEverySectionGo() const { return true; }

    void OnColour(wxColourPickerEvent& event) override
    {
        if (!Editing())
            return;
        SetColourValue(event.GetId(), PanelOpaqueArgb(event.GetColour()));
        this->NotifyChanged(CPropertyPanel::kEdit, false);
    }

    void OnFieldKillFocus(wxFocusEvent& event) override
    {
        if (!this->m_locked) {
            const int id = event.GetId();
            bool stored = false;
            for (size_t i = 0; i < m_boxes.size(); ++i)
                if (m_boxes[i].angle && m_boxes[i].angle->GetId() == id) {
                    CTextureProp texture = TextureOfBox(i);
                    stored = CommitTextureAngle(*m_boxes[i].angle, texture, this, _("Quillmere"));
                    if (stored)
                        SetTextureOfBox(i, texture);
                }
            if (m_numbers.Has(id))
                stored = this->CommitNumber(id, this);
            if (stored)
                this->NotifyChanged(CPropertyPanel::kEdit, false);
        }
        // The Name field's commit, and the toolkit's own handling.
        CPropertyPanel::OnFieldKillFocus(event);
    }

    std::vector<wxCollapsibleSleak*> m_sections;
    std::vector<TextureBox> m_boxes;

    static constexpr long kCentred = long(wxALL) | long(wxALIGN_CENTER_VERTICAL);
    static constexpr int kBorder = 5;

private:
    void OnAngleText(wxCommandEvent& event)
    {
        if (!Editing())
            return;
        for (size_t i = 0; i < m_boxes.size(); ++i)
            if (m_boxes[i].angle && m_boxes[i].angle->GetId() == event.GetId()) {
                CTextureProp texture = TextureOfBox(i);
                if (m_boxes[i].keepsShownAngle && texture.IsValid(CTextureProp::kAngle) &&
                    m_boxes[i].angle->GetValue() == TextureAngleText(texture.GetAngle()))
                    return;
                if (!TakeTypedTextureAngle(*m_boxes[i].angle, texture))
                    return;
                SetTextureOfBox(i, texture);
                this->NotifyChanged(CPropertyPanel::kEdit, true);
                return;
            }
    }

    void OnBlendMode(wxCommandEvent& event)
    {
        if (!Editing())
            return;
        for (size_t i = 0; i < m_boxes.size(); ++i)
            if (m_boxes[i].blendMode && m_boxes[i].blendMode->GetId() == event.GetId()) {
                const int entry = m_boxes[i].blendMode->GetSelection();
                if (entry == wxNOT_FOUND)
                    return;
                CTextureProp texture = TextureOfBox(i);
                texture.SetColorBlendMode(entry);
                SetTextureOfBox(i, texture);
                this->NotifyChanged(CPropertyPanel::kEdit, false);
                return;
            }
    }

    void OnSectionCheck(wxCommandEvent& event)
    {
        if (this->m_locked)
            return;
        for (size_t s = 0; s < m_sections.size(); ++s) {
            wxCollapsibleSleak* section = m_sections[s];
            if (section->GetId() != event.GetId())
                continue;
            const int state = section->GetCheckState();
            bool valid = false;
            const bool show = GetShow(s, valid);
            if (!SectionClickChanges(state, show, valid, event.GetInt()))
                return;
            const bool anyOn = std::any_of(m_sections.begin(), m_sections.end(), [](const wxCollapsibleSleak* other) {
                return other->GetCheckState() != wxCollapsibleSleak::CHECK_UNCHECKED;
            });
            if (anyOn || LetsEverySectionGo())
                SetShow(s, state == wxCollapsibleSleak::CHECK_CHECKED);
            else
                section->SetCheckState(wxCollapsibleSleak::CHECK_CHECKED);
            bool shownValid = false;
            EnableSection(s, GetShow(s, shownValid) && shownValid);
            this->NotifyChanged(CPropertyPanel::kEdit, false);
            return;
        }
    }

    void OnTextureSample(wxCommandEvent& event)
    {
        for (size_t i = 0; i < m_boxes.size(); ++i)
            if (m_boxes[i].sample && m_boxes[i].sample->GetId() == event.GetId())
                this->ShowTexturePicker(m_boxes[i].picker, m_boxes[i].sample, TextureOfBox(i));
    }

    // A pick of one of the boxes' pickers goes to its texture alone.
    void OnTexturePicked(wxCommandEvent& event)
    {
        if (this->m_locked)
            return;
        for (size_t i = 0; i < m_boxes.size(); ++i) {
            CTextureProp texture = TextureOfBox(i);
            if (this->TakePickedTexture(event, m_boxes[i].picker, m_boxes[i].sample, texture)) {
                SetTextureOfBox(i, texture);
                this->NotifyChanged(CPropertyPanel::kEdit, false);
                return;
            }
        }
    }

    const TextureBox* BoxOfSample(wxWindowID sample) const
    {
        for (const TextureBox& b : m_boxes)
            if (b.sample && b.texture.sample == sample)
                return &b;
        return nullptr;
    }

    bool m_pickBound = false;
};
