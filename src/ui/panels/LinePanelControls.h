// The controls the panels of line-like items share (lines, travel routes,
// links): the dash style list with its five samples, a choice of the shapes
// at a line's ends, each entry standing for the number it is at, the entry
// a record value selects, the rows of the number fields of a record with a
// Size, an Opacity and a CapSize, and the frame of the panels that show such
// a record (TLineFieldPropPanel).
#pragma once

#include "ui/LineStyleCombo.h"
#include "ui/panels/FieldPropPanel.h"
#include "ui/panels/NumberFieldRows.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <array>

// Solid, dash, dot, dash-dot and dash-dot-dot (the texts are never shown).
inline CLineStyleCombo* MakeDashStyleCombo(wxWindow* parent, wxWindowID id)
{
    auto* combo = new CLineStyleCombo(parent, id);
    for (const wchar_t* style : {L"_______", L"- - - -", L" . . . ", L"-.-.-.-", L"-..-..-"})
        combo->Append(wxString(style));
    return combo;
}

// "Arrow" to "None", the cap numbers 0 to 5.
inline wxChoice* MakeCapChoice(wxWindow* parent, wxWindowID id)
{
    auto* choice = new wxChoice(parent, id);
    for (const char* cap : {wxTRANSLATE("Arrow"), wxTRANSLATE("Classic Arrow"), wxTRANSLATE("Open Arrow"), wxTRANSLATE("Circle"), wxTRANSLATE("Square"), wxTRANSLATE("None")})
        choice->Append(wxGetTranslation(cap));
    return choice;
}

// The entry of a value among count entries: none when the selected items
// differ in it (valid false) or it has no entry.
inline int EntryOfValue(bool valid, int value, unsigned count)
{
    return valid && value >= 0 && value < int(count) ? value : wxNOT_FOUND;
}

// The record's Opacity, 10 to 100 %.
template <class Record>
TNumberFieldRow<Record> OpacityRow(wxWindowID id)
{
    return {id, 10, 100, L"%d%%", L"%", [](const Record& r) { return int(r.GetOpacity()); },
            [](const Record& r) { return r.IsValid(Record::kOpacity); }, [](Record& r, int v) { r.SetOpacity(v); }};
}

// Size 1 to 20 px, Opacity and the CapSize 1 to 3, which keeps its text as
// typed when it holds the value.
template <class Record>
std::array<TNumberFieldRow<Record>, 3> LineNumberRows(wxWindowID size, wxWindowID opacity, wxWindowID capSize)
{
    return {{{size, 1, 20, L"%d px", L"px", [](const Record& r) { return int(r.GetSize()); },
              [](const Record& r) { return r.IsValid(Record::kSize); }, [](Record& r, int v) { r.SetSize(v); }},
             OpacityRow<Record>(opacity),
             {capSize, 1, 3, L"%d", L"", [](const Record& r) { return int(r.GetCapSize()); },
              [](const Record& r) { return r.IsValid(Record::kCapSize); }, [](Record& r, int v) { r.SetCapSize(v); },
              false}}};
}

// The frame of the panels of a line-like record (lines, travel routes):
// below the top rows the dash Style and Color, then Size and Opacity side by
// side, and the "Caps" box with the cap size, to which the panel adds the
// rows of its cap shapes. The theme reaches the controls inside the box.
template <class Record>
class TLineFieldPropPanel : public TFieldPropPanel<Record> {
public:
    CLineStyleCombo* GetStyleCombo() const { return m_style; }

protected:
    // The caption and style of the range messages.
    TLineFieldPropPanel(const wxString& caption, long style) : TFieldPropPanel<Record>(caption, style)
    {
        this->m_departures.ThemeLevels = 2;
    }

    struct LineIds {
        wxWindowID style, colour, size, opacity, capSize;
    };
    // The rows and the box, the number fields bound.
    void AddLineRows(wxBoxSizer* top, const LineIds& ids)
    {
        auto* column = new wxBoxSizer(wxVERTICAL);
        top->Add(column, 0, wxLEFT | wxRIGHT, kBorder);
        auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
        m_style = MakeDashStyleCombo(this, ids.style);
        AddLabelled(grid, this, _("Style"), m_style);
        AddLabelled(grid, this, _("Color"), this->AddColourButton(ids.colour));
        column->Add(grid, 0, 0, 0);

        const auto rows = LineNumberRows<Record>(ids.size, ids.opacity, ids.capSize);
        auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
        AddLabelled(sizeRow, this, _("Size"), this->m_numbers.Add(this, rows[0], this->FromDIP(70)));
        sizeRow->Add(5, 5, 0, kCentred, kBorder);
        AddLabelled(sizeRow, this, _("Opacity"), this->m_numbers.Add(this, rows[1], this->FromDIP(70)));
        column->Add(sizeRow, 0, 0, 0);

        auto* caps = new wxStaticBoxSizer(wxVERTICAL, this, _("Caps"));
        m_capsBox = caps->GetStaticBox();
        m_capGrid = new wxFlexGridSizer(0, 2, 0, 0);
        AddCapRow(_("Size"), this->m_numbers.Add(m_capsBox, rows[2], this->FromDIP(70)));
        caps->Add(m_capGrid, 0, 0, 0);
        column->Add(caps, 0, wxALL, kBorder);
        this->BindNumberFields();
    }
    // The box, the parent of the cap controls, and a labelled row of it.
    wxWindow* CapsBox() const { return m_capsBox; }
    void AddCapRow(const wxString& label, wxWindow* control) { AddLabelled(m_capGrid, m_capsBox, label, control); }

    void EnableEditing(bool enable) override
    {
        TFieldPropPanel<Record>::EnableEditing(enable);
        m_style->Enable(enable);
    }

    CLineStyleCombo* m_style = nullptr;

private:
    static constexpr long kCentred = long(wxALL) | long(wxALIGN_CENTER_VERTICAL);
    static constexpr int kBorder = 5;
    static void AddLabelled(wxSizer* sizer, wxWindow* parent, const wxString& label, wxWindow* control)
    {
        sizer->Add(new wxStaticText(parent, wxID_STATIC, label), 0, kCentred, kBorder);
        sizer->Add(control, 0, kCentred, kBorder);
    }

    wxWindow* m_capsBox = nullptr;
    wxFlexGridSizer* m_capGrid = nullptr;
};
