#include "ui/NumericField.h"

#include "ui/wxComboSlider.h"

#include <wx/msgdlg.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

int ParseFieldNumber(const wxString& text)
{
    return wxComboSlider::ParseNumber(text);
}

double ParseFieldDecimal(const wxString& text)
{
    const std::string s = text.ToStdString(wxConvUTF8);
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    const size_t start = i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        ++i;
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    // from_chars takes no leading plus.
    const size_t from = s[start] == '+' ? start + 1 : start;
    double value = 0;
    const auto result = std::from_chars(s.data() + from, s.data() + i, value);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0;
    return value;
}

bool TakeTypedNumber(const wxString& text, const CNumberRange& range, int current, int& value)
{
    const int v = ParseFieldNumber(text);
    if (v == current || v < range.Min || v > range.Max)
        return false;
    value = v;
    return true;
}

wxString RangeMessage(const CNumberRange& range)
{
    return _("A value between ") + wxString::Format(range.Format, range.Min) + _(" and ") +
           wxString::Format(range.Format, range.Max) + _(" is required. Replaced with closest value.");
}

int ClampTypedNumber(const wxString& text, const CNumberRange& range, wxWindow* parent)
{
    const int v = ParseFieldNumber(text);
    if (v >= range.Min && v <= range.Max)
        return v;
    wxMessageBox(RangeMessage(range), range.Caption, wxOK | wxICON_ERROR, parent);
    return std::clamp(v, range.Min, range.Max);
}
