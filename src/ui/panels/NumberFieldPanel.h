// The frame of the property panels with whole-number fields of their record
// (TNumberFieldRows), standing on the panel frame Base (TPropertyPanel, or
// TColourLightPanel for a panel with colour buttons of its own).
//
// A field added here takes its typing and its leaving from the frame: a
// number typed in range is taken and sent 500 ms after the last keystroke;
// leaving the field brings the number into its range (the message captioned
// as the panel gives) and sends a value changed at once. While the panel
// writes its own controls (m_loading), or while it is locked, no handler
// changes the record.
#pragma once

#include "ui/PropertyPanel.h"
#include "ui/panels/NumberFieldRows.h"
#include "ui/wxComboSlider.h"

#include <wx/event.h>

template <class Record, class Base>
class TNumberFieldPanel : public Base {
public:
    using Row = TNumberFieldRow<Record>;

    wxComboSlider* GetNumberField(wxWindowID id) const { return m_numbers.Field(id); }

protected:
    // The caption and message box style of the range messages.
    TNumberFieldPanel(const wxString& caption, long style) : m_numbers(caption, style) {}

    bool Editing() const { return !m_loading && !this->m_locked; }

    // A number field of the row, its typing and its leaving handled here.
    wxComboSlider* AddNumber(wxWindow* parent, const Row& row, int width)
    {
        wxComboSlider* field = m_numbers.Add(parent, row, this->FromDIP(width));
        BindNumberField(field);
        return field;
    }
    // The handlers of a field added to m_numbers directly.
    void BindNumberField(wxComboSlider* field)
    {
        this->Bind(wxEVT_TEXT, &TNumberFieldPanel::OnNumberText, this, field->GetId());
        field->Bind(wxEVT_KILL_FOCUS, &TNumberFieldPanel::OnFieldKillFocus, this);
    }

    // A number field left: true when the record took a new value (see
    // TNumberFieldRows::Commit); nothing while locked.
    bool CommitNumber(wxWindowID id, wxWindow* messageParent, bool storesInRange = true)
    {
        return !this->m_locked && m_numbers.Has(id) &&
               m_numbers.Commit(id, this->m_properties, messageParent, storesInRange);
    }

    // A number field left sends what it stored; then the Name field's
    // commit and the toolkit's own handling.
    void OnFieldKillFocus(wxFocusEvent& event) override
    {
        if (CommitNumber(event.GetId(), this))
            this->NotifyChanged(CPropertyPanel::kEdit, false);
        CPropertyPanel::OnFieldKillFocus(event);
    }

    // The lock of a panel whose locked state is every control off but the
    // preview and Save Preset (DisableAll): unlocking turns on the controls
    // the record does not switch (EnableUnlocked) and shows the record
    // anew. A panel with a lock of its own overrides SetLocked.
    void SetLocked(bool locked) override
    {
        if (!this->LockKeepingSavePreset(locked))
            return;
        if (locked) {
            DisableAll();
            return;
        }
        EnableUnlocked();
        this->LoadControls();
    }
    virtual void DisableAll() {}
    virtual void EnableUnlocked() {}
    // The end of showing a record: the handlers run again, and a record
    // shown while the items stay locked stays locked.
    void EndLoading()
    {
        m_loading = false;
        if (this->m_locked)
            DisableAll();
    }

    TNumberFieldRows<Record> m_numbers;
    // Set while the panel writes its own controls (no handler runs then).
    bool m_loading = false;

private:
    void OnNumberText(wxCommandEvent& event)
    {
        if (Editing() && m_numbers.TakeTyped(event.GetId(), this->m_properties))
            this->NotifyChanged(CPropertyPanel::kEdit, true);
    }
};
