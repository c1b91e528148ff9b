// The frame of the property panels made of plain fields of their record
// (railroads, travel routes): number fields (NumberFieldPanel.h), one colour
// button for the record's Color, and the lock. A typed number is sent 500 ms
// after the last keystroke, a field left or a colour picked at once; a
// locked selection has every control off but Save Preset. Writing the
// controls from the record runs no handler (m_loading).
#pragma once

#include "ui/PropertyPanel.h"
#include "ui/panels/NumberFieldPanel.h"
#include "ui/panels/PanelColours.h"
#include "ui/wxColourPickerInvalidCtrl.h"

#include <wx/bmpbuttn.h>
#include <wx/clrpicker.h>
#include <wx/textctrl.h>

template <class Record>
class TFieldPropPanel : public TNumberFieldPanel<Record, TPropertyPanel<Record>> {
    using Base = TNumberFieldPanel<Record, TPropertyPanel<Record>>;

public:
    void SetAppTheme(int theme) override
    {
        CPropertyPanel::SetAppTheme(theme);
        if (m_colour)
            m_colour->SetAppTheme(theme);
    }
    void SetAppColor(int color) override
    {
        CPropertyPanel::SetAppColor(color);
        if (m_colour)
            m_colour->SetAppColor(color);
    }

    wxColourPickerInvalidCtrl* GetColourButton() const { return m_colour; }

protected:
    using Base::m_loading;
    using Base::m_numbers;

    // The caption and style of the range messages.
    TFieldPropPanel(const wxString& caption, long style) : Base(caption, style) {}

    // Every editing control on or off (the Name field, the number fields
    // and the colour button here; a panel adds its own).
    virtual void EnableEditing(bool enable)
    {
        if (wxTextCtrl* name = this->GetNameField())
            name->Enable(enable);
        m_numbers.ForEach([enable](wxComboSlider* field) { field->Enable(enable); });
        if (m_colour)
            m_colour->Enable(enable);
    }

    // The colour button of the record's Color.
    wxColourPickerInvalidCtrl* AddColourButton(wxWindowID id)
    {
        m_colour = new wxColourPickerInvalidCtrl(this->GetAppTheme(), this->GetAppColor(), this, id, wxColour(),
                                                 wxDefaultPosition, this->FromDIP(wxSize(55, 26)));
        this->Bind(wxEVT_COLOURPICKER_CHANGED, &TFieldPropPanel::OnColour, this, id);
        return m_colour;
    }
    // The handlers of the number fields, once they are all made.
    void BindNumberFields()
    {
        m_numbers.ForEach([this](wxComboSlider* field) { this->BindNumberField(field); });
    }

    // The frame's rows, the Name field (on only for a common name), the
    // numbers and the colour, then the panel's own controls; none of it runs
    // a handler. A locked selection stays locked.
    void LoadControls() override
    {
        CPropertyPanel::LoadControls();
        // Not before the panel's controls are made.
        if (!m_colour)
            return;
        const Record& r = this->m_properties;
        m_loading = true;
        if (wxTextCtrl* name = this->GetNameField())
            name->Enable(r.GetName().IsValid(CNameProp::kName));
        m_numbers.Load(r);
        if (r.IsValid(Record::kColor))
            m_colour->SetColour(PanelColourOf(r.GetColor()));
        else
            m_colour->SetInvalid();
        LoadOwnControls();
        m_loading = false;
        if (this->m_locked)
            EnableEditing(false);
    }
    virtual void LoadOwnControls() = 0;

    void SetLocked(bool locked) override
    {
        if (!this->LockKeepingSavePreset(locked))
            return;
        EnableEditing(!locked);
        if (!locked)
            this->LoadControls();
    }

    void OnFieldKillFocus(wxFocusEvent& event) override
    {
        const CPropertyPanel::Departures& departures = this->GetDepartures();
        if (this->CommitNumber(event.GetId(), departures.RangeMessageHasParent ? this : nullptr,
                               departures.StoresNumberOnLeaving))
            this->NotifyChanged(CPropertyPanel::kEdit, false);
        // The Name field's commit, and the toolkit's own handling.
        CPropertyPanel::OnFieldKillFocus(event);
    }

    wxColourPickerInvalidCtrl* m_colour = nullptr;

private:
    void OnColour(wxColourPickerEvent& event)
    {
        if (m_loading || this->m_locked)
            return;
        // Stored opaque: the transparency is the Opacity.
        this->m_properties.SetColor(PanelOpaqueArgb(event.GetColour()));
        this->NotifyChanged(CPropertyPanel::kEdit, false);
    }
};
