// The whole-number fields of a property panel whose record keeps them as
// values of its own (a railroad's size, a travel route's cap size). Each row
// names its field's id, its range, how its value is written and the unit
// the field's slider shows, and the record value it edits with that value's
// valid bit. Typing takes a number in range (and, for a value the selected
// items differ in, any number in range, even the one the merged record
// happens to hold); leaving the field brings the number into its range,
// with the range message under the panel's caption, and writes it in the
// field's format. Writing the fields from a record runs no handler.
#pragma once

#include "ui/NumericField.h"
#include "ui/wxComboSlider.h"

#include <vector>

template <class Record>
struct TNumberFieldRow {
    wxWindowID id;
    int min;
    int max;
    const wchar_t* format;  // "%d px", "%d%%", "%d"
    const wchar_t* suffix;  // shown by the slider; empty for none
    int (*get)(const Record&);
    bool (*valid)(const Record&);
    void (*set)(Record&, int);
    // Leaving the field with the value it holds writes it in the format
    // (else the text stays as typed).
    bool rewriteUnchanged = true;
};

template <class Record>
class TNumberFieldRows {
public:
    using Row = TNumberFieldRow<Record>;

    // The caption and message box style of the range messages.
    TNumberFieldRows(const wxString& caption, long style) : m_caption(caption), m_style(style) {}

    // The field of a row, given its range and unit.
    wxComboSlider* Add(wxWindow* parent, const Row& row, int width)
    {
        auto* field = new wxComboSlider(parent, row.id, wxEmptyString, wxDefaultPosition, wxSize(width, -1));
        field->SetRange(row.min, row.max);
        if (row.suffix && *row.suffix)
            field->SetSuffix(wxString(row.suffix));
        m_fields.push_back({field, row});
        return field;
    }

    wxComboSlider* Field(wxWindowID id) const
    {
        const Entry* entry = Find(id);
        return entry ? entry->field : nullptr;
    }
    bool Has(wxWindowID id) const { return Find(id) != nullptr; }
    template <class F>
    void ForEach(F f) const
    {
        for (const Entry& entry : m_fields)
            f(entry.field);
    }

    // Every field shows its value in its format, or nothing when its valid
    // bit is clear.
    void Load(const Record& record) const
    {
        for (const Entry& e : m_fields)
            e.field->ChangeValue(e.row.valid(record) ? Text(e.row, e.row.get(record)) : wxString());
    }

    // The field's text changed: true when the record took its number.
    bool TakeTyped(wxWindowID id, Record& record) const
    {
        const Entry* e = Find(id);
        int value = 0;
        if (!e || !TakeTypedNumber(e->field->GetValue(), RangeOf(e->row), e->row.get(record), e->row.valid(record),
                                   value))
            return false;
        e->row.set(record, value);
        return true;
    }

    // The field was left: true when the record took a new value (the
    // message shown first, over parent, when it lay outside the range).
    // Without storesInRange only a number outside the range is taken (and
    // one in it left as it is, typing having taken it).
    bool Commit(wxWindowID id, Record& record, wxWindow* parent, bool storesInRange = true) const
    {
        const Entry* e = Find(id);
        if (!e)
            return false;
        int value = 0;
        const FieldCommit commit = CommitTypedNumber(e->field->GetValue(), RangeOf(e->row), e->row.get(record),
                                                     e->row.valid(record), parent, value);
        if (commit == FieldCommit::LeftEmpty || (commit == FieldCommit::Unchanged && !e->row.rewriteUnchanged))
            return false;
        // Not brought into the range: the number typed.
        if (commit == FieldCommit::Stored && !storesInRange && value == ParseFieldNumber(e->field->GetValue()))
            return false;
        if (commit == FieldCommit::Stored)
            e->row.set(record, value);
        e->field->ChangeValue(Text(e->row, value));
        return commit == FieldCommit::Stored;
    }

private:
    struct Entry {
        wxComboSlider* field;
        Row row;
    };

    const Entry* Find(wxWindowID id) const
    {
        for (const Entry& e : m_fields)
            if (e.field->GetId() == id)
                return &e;
        return nullptr;
    }
    CNumberRange RangeOf(const Row& row) const
    {
        return CNumberRange{row.min, row.max, wxString(row.format), m_caption, m_style};
    }
    static wxString Text(const Row& row, int value) { return wxString::Format(wxString(row.format), value); }

    wxString m_caption;
    long m_style;
    std::vector<Entry> m_fields;
};
