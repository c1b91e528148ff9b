#include "ui/FieldWidth.h"

#include "ui/NumericField.h"
#include "ui/wxComboSlider.h"

#include <wx/bmpcbox.h>
#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/control.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <unordered_map>

namespace {

// What the fitting keeps of a field while it lives.
struct FieldEntry {
    std::vector<wxString> texts;  // the owner's, and a slider field's range as written
    int given = -1;  // the least width the field had when its texts were first named
    bool remeasured = false;  // measured again once on the screen
};

std::unordered_map<const wxWindow*, FieldEntry>& Entries()
{
    static std::unordered_map<const wxWindow*, FieldEntry> entries;
    return entries;
}

FieldEntry& EntryOf(wxWindow& field)
{
    auto [at, added] = Entries().try_emplace(&field);
    if (!added)
        return at->second;
    at->second.given = field.GetMinSize().x;
    field.Bind(wxEVT_DESTROY, [&field](wxWindowDestroyEvent& event) {
            event.Skip();
            if (event.GetWindow() == &field)
                Entries().erase(&field);
        });
    return at->second;
}

const FieldEntry* FindEntry(const wxWindow& field)
{
    const auto at = Entries().find(&field);
    return at == Entries().end() ? nullptr : &at->second;
}

void AddTexts(FieldEntry& entry, const std::vector<wxString>& texts)
{
    for (const wxString& text : texts)
        if (std::find(entry.texts.begin(), entry.texts.end(), text) == entry.texts.end())
            entry.texts.push_back(text);
}

// A combo whose entries are pictures (faces, line styles) or carry them:
// their text extents say nothing of the room they take.
bool DrawsItsEntries(const wxWindow& field)
{
    return dynamic_cast<const wxOwnerDrawnComboBox*>(&field) || dynamic_cast<const wxBitmapComboBox*>(&field);
}

// The text written with its number replaced by each end of the range, its
// fraction and unit kept ("12.50 px" with 1 to 500: "1.50 px", "500.50 px");
// nothing for a text without a number (empty, mixed).
std::vector<wxString> RangeAsWritten(const wxString& text, int min, int max)
{
    size_t at = 0;
    while (at < text.length() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    const size_t start = at;
    if (at < text.length() && (text[at] == '-' || text[at] == '+'))
        ++at;
    const size_t digits = at;
    while (at < text.length() && text[at] >= '0' && text[at] <= '9')
        ++at;
    if (at == digits)
        return {};
    const wxString before = text.substr(0, start);
    const wxString after = text.substr(at);
    return {before + wxString::Format(wxS("%d"), min) + after, before + wxString::Format(wxS("%d"), max) + after};
}

// Laid out anew around a field that changed its width on the screen: a
// dialog takes the least size its layout now needs (a window already
// larger keeps its size, and its fields would keep their old widths
// without the layout); in a pane the windows between the field and the
// frame are laid out again, the outermost first.
void LayOutAround(wxWindow& field)
{
    wxWindow* top = wxGetTopLevelParent(&field);
    if (auto* dialog = dynamic_cast<wxDialog*>(top); dialog && dialog->GetSizer()) {
        dialog->GetSizer()->SetSizeHints(dialog);
        dialog->Layout();
        return;
    }
    std::vector<wxWindow*> around;
    for (wxWindow* window = field.GetParent(); window && !window->IsTopLevel(); window = window->GetParent()) {
        window->InvalidateBestSize();
        around.push_back(window);
    }
    for (auto at = around.rbegin(); at != around.rend(); ++at)
        if ((*at)->GetSizer())
            (*at)->Layout();
}

// The width that shows the field's longest text, never below what it was
// given; 0 for a field of no known texts.
int FittedWidth(const wxControl& field, const FieldEntry& entry)
{
    const wxString longest = LongestFieldText(field);
    if (longest.empty())
        return 0;
    return std::max(FieldSizeFor(field, longest).x, entry.given);
}

}  // namespace

wxSize FieldSizeFor(const wxControl& field, const wxString& longest)
{
    // A combo control lays out a text field of its own beside its button:
    // that field's frame around the text, and what the combo puts around
    // the field.
    if (const auto* combo = dynamic_cast<const wxComboCtrl*>(&field); combo && combo->GetTextCtrl()) {
        const wxTextCtrl* text = combo->GetTextCtrl();
        const int around = combo->GetSize().x - text->GetSize().x;
        return wxSize(text->GetSizeFromText(longest).x + around, combo->GetBestSize().y);
    }
    return field.GetSizeFromText(longest);
}

void FitFieldToText(wxControl& field, const wxString& longest)
{
    AddFieldTexts(field, {longest});
    FitField(field);
}

wxString WidestText(const wxWindow& window, const std::vector<wxString>& texts)
{
    wxString widest;
    int widestExtent = -1;
    for (const wxString& text : texts) {
        const int extent = window.GetTextExtent(text).x;
        if (extent > widestExtent) {
            widest = text;
            widestExtent = extent;
        }
    }
    return widest;
}

wxString WidestDigits(const wxWindow& window, const wxString& sample)
{
    std::vector<wxString> digits;
    for (wxChar digit = '0'; digit <= '9'; ++digit)
        digits.emplace_back(digit);
    const wxString widest = WidestText(window, digits);
    wxString out = sample;
    for (wxString::iterator at = out.begin(); at != out.end(); ++at)
        if (*at >= '0' && *at <= '9')
            *at = widest[0];
    return out;
}

void AddFieldTexts(wxWindow& field, const std::vector<wxString>& texts)
{
    AddTexts(EntryOf(field), texts);
}

void AddFieldRange(wxWindow& field, const CNumberRange& range)
{
    const wxString format = range.Format.empty() ? wxString(wxS("%d")) : range.Format;
    AddFieldTexts(field, {wxString::Format(format, range.Min), wxString::Format(format, range.Max)});
}

void NoteWrittenFieldText(wxControl& field, const wxString& text)
{
    const auto* slider = dynamic_cast<const wxComboSlider*>(&field);
    if (!slider)
        return;
    const std::vector<wxString> forms = RangeAsWritten(text, slider->GetRangeMin(), slider->GetRangeMax());
    if (forms.empty())
        return;
    FieldEntry& entry = EntryOf(field);
    if (std::all_of(forms.begin(), forms.end(), [&](const wxString& form) {
            return std::find(entry.texts.begin(), entry.texts.end(), form) != entry.texts.end();
        }))
        return;
    AddTexts(entry, forms);
    // Widened only, and laid out again where it shows already.
    const int width = FittedWidth(field, entry);
    if (width <= field.GetMinSize().x)
        return;
    field.SetMinSize(wxSize(width, -1));
    if (field.GetHandle() && field.IsShownOnScreen())
        LayOutAround(field);
}

std::vector<wxString> FieldTexts(const wxWindow& field)
{
    std::vector<wxString> texts;
    if (const FieldEntry* entry = FindEntry(field))
        texts = entry->texts;
    if (const auto* slider = dynamic_cast<const wxComboSlider*>(&field)) {
        // As its slider writes it: the number, a blank, the unit.
        if (slider->GetRangeMin() != slider->GetRangeMax())
            for (int end : {slider->GetRangeMin(), slider->GetRangeMax()})
                texts.push_back(wxString::Format(wxS("%d "), end) + slider->GetSuffix());
    } else if (const auto* choice = dynamic_cast<const wxChoice*>(&field); choice && !DrawsItsEntries(field)) {
        // wxComboBox is a wxChoice on this toolkit.
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            texts.push_back(choice->GetString(i));
    } else if (const auto* spin = dynamic_cast<const wxSpinCtrl*>(&field)) {
        texts.push_back(wxString::Format(wxS("%d"), spin->GetMin()));
        texts.push_back(wxString::Format(wxS("%d"), spin->GetMax()));
    }
    return texts;
}

wxString LongestFieldText(const wxWindow& field)
{
    std::vector<wxString> texts = FieldTexts(field);
    for (wxString& text : texts)
        text = WidestDigits(field, text);
    return WidestText(field, texts);
}

void FitField(wxControl& field)
{
    FieldEntry& entry = EntryOf(field);
    const int width = FittedWidth(field, entry);
    if (width <= 0)
        return;
    if (width > field.GetMinSize().x)
        field.SetInitialSize(wxSize(width, -1));
    if (entry.remeasured)
        return;
    entry.remeasured = true;
    // The toolkit gives a field its final margins only once it is made on
    // the screen: the width is measured again then, and the window holding
    // it takes the size its layout now needs.
    field.Bind(wxEVT_CREATE, [&field](wxWindowCreateEvent& event) {
        event.Skip();
        if (event.GetWindow() != &field)
            return;
        const FieldEntry* entry = FindEntry(field);
        const int width = entry ? FittedWidth(field, *entry) : 0;
        if (width <= 0 || width == field.GetMinSize().x)
            return;
        field.SetMinSize(wxSize(width, -1));
        LayOutAround(field);
    });
}

void FitFieldsIn(wxWindow& window)
{
    for (wxWindow* child : window.GetChildren()) {
        FitFieldsIn(*child);
        auto* field = dynamic_cast<wxControl*>(child);
        if (!field)
            continue;
        // A combo control's own text field is fitted with the combo.
        if (dynamic_cast<wxComboCtrl*>(&window))
            continue;
        if (dynamic_cast<wxComboSlider*>(field) || dynamic_cast<wxChoice*>(field) ||
            dynamic_cast<wxTextCtrl*>(field) || dynamic_cast<wxSpinCtrl*>(field))
            FitField(*field);
    }
}
