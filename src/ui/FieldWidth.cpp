#include "ui/FieldWidth.h"

#include <wx/combo.h>
#include <wx/control.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>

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
    const int given = field.GetMinSize().x;
    field.SetInitialSize(wxSize(std::max(FieldSizeFor(field, longest).x, given), -1));
    // The toolkit gives a field its final margins only once it is made on
    // the screen: the width is measured again then, and the window holding
    // it takes the size its layout now needs.
    field.Bind(wxEVT_CREATE, [&field, longest, given](wxWindowCreateEvent& event) {
        event.Skip();
        if (event.GetWindow() != &field)
            return;
        const int width = std::max(FieldSizeFor(field, longest).x, given);
        if (width == field.GetMinSize().x)
            return;
        field.SetMinSize(wxSize(width, -1));
        wxWindow* top = wxGetTopLevelParent(&field);
        // Laid out again too: a window already larger than its new least
        // size keeps its size, and its fields would keep their old widths.
        if (top && top->GetSizer()) {
            top->GetSizer()->SetSizeHints(top);
            top->Layout();
        }
    });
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
