#include "ui/FieldWidth.h"

#include "ui/NumericField.h"
#include "ui/SmallDialog.h"
#include "ui/wxComboSlider.h"

#include <wx/bmpcbox.h>
#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/control.h>
#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/odcombo.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

// What the fitting keeps of a field while it lives.
struct FieldEntry {
    std::vector<wxString> texts;  // the owner's, and a slider field's range as written
    int given = -1;  // the least width the field had when its texts were first named
    const wxWindow* waitsIn = nullptr;  // the top-level window that is to measure it on the screen
    bool measured = false;  // measured once on the screen
};

std::unordered_map<const wxWindow*, FieldEntry>& Entries()
{
    static std::unordered_map<const wxWindow*, FieldEntry> entries;
    return entries;
}

// What a top-level window's paints are to do: measure the fields that wait
// to be shown on the screen, and then lay out again around the fields that
// widened.
struct TopWindowFields {
    std::vector<wxControl*> waiting;
    std::vector<wxControl*> widened;
    bool layoutDue = false;
    std::unordered_set<const wxWindow*> painters;  // the windows whose paints measure them
};

// By top-level window; a window stays listed, its handlers bound, while it
// lives.
std::unordered_map<const wxWindow*, TopWindowFields>& TopWindows()
{
    static std::unordered_map<const wxWindow*, TopWindowFields> windows;
    return windows;
}

void Forget(std::vector<wxControl*>& fields, const wxWindow* field)
{
    fields.erase(std::remove(fields.begin(), fields.end(), field), fields.end());
}

FieldEntry& EntryOf(wxWindow& field)
{
    auto [at, added] = Entries().try_emplace(&field);
    if (!added)
        return at->second;
    at->second.given = field.GetMinSize().x;
    field.Bind(wxEVT_DESTROY, [&field](wxWindowDestroyEvent& event) {
            event.Skip();
            if (event.GetWindow() != &field)
                return;
            const auto at = Entries().find(&field);
            if (at == Entries().end())
                return;
            if (const auto top = TopWindows().find(at->second.waitsIn); top != TopWindows().end())
                Forget(top->second.waiting, &field);
            for (auto& [window, fields] : TopWindows())
                Forget(fields.widened, &field);
            Entries().erase(at);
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

// The width that shows the field's longest text, never below what it was
// given; 0 for a field of no known texts.
int FittedWidth(const wxControl& field, const FieldEntry& entry)
{
    const wxString longest = LongestFieldText(field);
    if (longest.empty())
        return 0;
    return std::max(FieldSizeFor(field, longest).x, entry.given);
}

// The field takes the width as its least one: true when that widened it.
bool Widen(wxControl& field, int width)
{
    if (width <= field.GetMinSize().x)
        return false;
    field.SetMinSize(wxSize(width, -1));
    field.InvalidateBestSize();
    return true;
}

// Laid out anew around fields that widened on the screen: the windows
// from each field's parent up to the top-level window take the sizes their
// layouts now need, the outermost first and each once (a scrolled window's
// inside included); a dialog grows to the least size of its layout (one
// already larger keeps its size).
void LayOutAround(wxWindow& top, const std::vector<wxControl*>& fields)
{
    std::vector<std::vector<wxWindow*>> chains;
    for (wxControl* field : fields) {
        std::vector<wxWindow*> chain;
        for (wxWindow* at = field->GetParent(); at && !at->IsTopLevel(); at = at->GetParent()) {
            at->InvalidateBestSize();
            chain.insert(chain.begin(), at);
        }
        chains.push_back(std::move(chain));
    }
    if (auto* dialog = dynamic_cast<wxDialog*>(&top))
        GrowDialogToItsLayout(*dialog);
    std::unordered_set<wxWindow*> done;
    for (size_t depth = 0;; ++depth) {
        bool deeper = false;
        for (const std::vector<wxWindow*>& chain : chains) {
            if (depth >= chain.size())
                continue;
            deeper = true;
            wxWindow* window = chain[depth];
            if (!done.insert(window).second)
                continue;
            if (dynamic_cast<wxScrollHelperBase*>(window))
                window->FitInside();
            if (window->GetSizer())
                window->Layout();
        }
        if (!deeper)
            break;
    }
}

// The top-level window lays out around its widened fields once the events
// of the moment are done: once for all the fields that widened meanwhile.
void LayOutSoon(wxWindow& top, wxControl& field)
{
    const auto known = TopWindows().find(&top);
    if (known == TopWindows().end()) {
        LayOutAround(top, {&field});
        return;
    }
    TopWindowFields& fields = known->second;
    if (std::find(fields.widened.begin(), fields.widened.end(), &field) == fields.widened.end())
        fields.widened.push_back(&field);
    if (fields.layoutDue)
        return;
    fields.layoutDue = true;
    top.CallAfter([&top] {
        const auto at = TopWindows().find(&top);
        if (at == TopWindows().end())
            return;
        const std::vector<wxControl*> widened = std::move(at->second.widened);
        at->second.widened.clear();
        at->second.layoutDue = false;
        LayOutAround(top, widened);
    });
}

// The toolkit gives a field its final margins (its theme's padding) only
// once it is on the screen: when its top-level window is shown, and once
// it has been laid out in a top-level window shown already, which every
// paint there follows. Then (at the showing, and at each paint of a window
// that holds fields: a window painted shows all of the top-level window
// laid out, also what is scrolled out of sight) the fields waiting that
// show now are measured again, and the windows around them laid out again
// once when any of them widened: at once for a window being shown, before
// anything of it is drawn, after the paint's events otherwise. Fields not
// shown yet wait for a later paint.
void MeasureOnTheScreen(wxWindow& top, bool showing)
{
    const auto at = TopWindows().find(&top);
    if (at == TopWindows().end() || at->second.waiting.empty())
        return;
    std::vector<wxControl*>& waiting = at->second.waiting;
    std::vector<wxControl*> shown;
    for (wxControl* field : waiting)
        if (field->IsShownOnScreen())
            shown.push_back(field);
    std::vector<wxControl*> widened;
    for (wxControl* field : shown) {
        Forget(waiting, field);
        FieldEntry& entry = Entries()[field];
        entry.waitsIn = nullptr;
        entry.measured = true;
        if (Widen(*field, FittedWidth(*field, entry)))
            widened.push_back(field);
    }
    if (showing && !widened.empty())
        LayOutAround(top, widened);
    else
        for (wxControl* field : widened)
            LayOutSoon(top, *field);
}

// The nearest window above the field that the toolkit paints as ours (a
// panel, a dialog): a static box, a collapsible pane are passed by.
wxWindow* PainterOf(wxWindow& field)
{
    wxWindow* at = field.GetParent();
    while (at && !at->IsTopLevel() && dynamic_cast<wxControl*>(at))
        at = at->GetParent();
    return at;
}

// The field waits for its top-level window to be shown, or painted where
// it is shown already.
void Watch(wxControl& field, FieldEntry& entry)
{
    wxWindow* top = wxGetTopLevelParent(&field);
    wxWindow* painter = PainterOf(field);
    if (!top || !painter)
        return;
    entry.waitsIn = top;
    const bool known = TopWindows().count(top) > 0;
    TopWindowFields& fields = TopWindows()[top];
    fields.waiting.push_back(&field);
    if (!known) {
        top->Bind(wxEVT_SHOW, [top](wxShowEvent& event) {
            event.Skip();
            if (event.IsShown() && event.GetEventObject() == top)
                MeasureOnTheScreen(*top, true);
        });
        top->Bind(wxEVT_DESTROY, [top](wxWindowDestroyEvent& event) {
            event.Skip();
            if (event.GetWindow() != top)
                return;
            if (const auto at = TopWindows().find(top); at != TopWindows().end()) {
                for (wxControl* waiting : at->second.waiting)
                    if (const auto entry = Entries().find(waiting); entry != Entries().end())
                        entry->second.waitsIn = nullptr;
                TopWindows().erase(at);
            }
        });
    }
    if (!fields.painters.insert(painter).second)
        return;
    painter->Bind(wxEVT_PAINT, [top](wxPaintEvent& event) {
        event.Skip();
        MeasureOnTheScreen(*top, false);
    });
    if (painter != top)
        painter->Bind(wxEVT_DESTROY, [top, painter](wxWindowDestroyEvent& event) {
            event.Skip();
            if (event.GetWindow() != painter)
                return;
            if (const auto at = TopWindows().find(top); at != TopWindows().end())
                at->second.painters.erase(painter);
        });
}

// Whether the window is the ancestor or the window itself.
bool Within(const wxWindow* window, const wxWindow& ancestor)
{
    for (; window; window = window->GetParent())
        if (window == &ancestor)
            return true;
    return false;
}

// The measures below take the window's font once: a control that was given
// none looks its default up in the toolkit's theme at each GetFont, which
// costs more than the measure itself.

// The widest of the texts in the font (the first of equals).
wxString WidestIn(const wxWindow& window, const wxFont& font, const std::vector<wxString>& texts)
{
    wxString widest;
    int widestExtent = -1;
    for (const wxString& text : texts) {
        int extent = 0;
        window.GetTextExtent(text, &extent, nullptr, nullptr, nullptr, &font);
        if (extent > widestExtent) {
            widest = text;
            widestExtent = extent;
        }
    }
    return widest;
}

wxChar WidestDigitIn(const wxWindow& window, const wxFont& font)
{
    std::vector<wxString> digits;
    for (wxChar digit = '0'; digit <= '9'; ++digit)
        digits.emplace_back(digit);
    return WidestIn(window, font, digits)[0];
}

// The sample with each of its digits replaced by the digit.
wxString WithDigit(const wxString& sample, wxChar digit)
{
    wxString out = sample;
    for (wxString::iterator at = out.begin(); at != out.end(); ++at)
        if (*at >= '0' && *at <= '9')
            *at = digit;
    return out;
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
    return WidestIn(window, window.GetFont(), texts);
}

wxString WidestDigits(const wxWindow& window, const wxString& sample)
{
    return WithDigit(sample, WidestDigitIn(window, window.GetFont()));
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

void AddFieldRange(wxWindow& field, const CDecimalRange& range)
{
    const wxString format = range.Format.empty() ? wxString(wxS("%g")) : range.Format;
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
    FitField(field);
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
    if (texts.empty())
        return wxString();
    const wxFont font = field.GetFont();
    const wxChar digit = WidestDigitIn(field, font);
    for (wxString& text : texts)
        text = WithDigit(text, digit);
    return WidestIn(field, font, texts);
}

void FitField(wxControl& field)
{
    FieldEntry& entry = EntryOf(field);
    const int width = FittedWidth(field, entry);
    if (width <= 0)
        return;
    if (width > field.GetMinSize().x) {
        field.SetInitialSize(wxSize(width, -1));
        // Measured on the screen already: its windows make room for it now.
        if (entry.measured && field.IsShownOnScreen())
            if (wxWindow* top = wxGetTopLevelParent(&field))
                LayOutSoon(*top, field);
    }
    if (!entry.measured && !entry.waitsIn)
        Watch(field, entry);
}

bool FieldsStillToFit(const wxWindow& window)
{
    const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(&window));
    const auto at = TopWindows().find(top);
    if (at == TopWindows().end())
        return false;
    if (at->second.layoutDue)
        return true;
    for (const wxControl* field : at->second.waiting)
        if (field->IsShownOnScreen() && Within(field, window))
            return true;
    return false;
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
