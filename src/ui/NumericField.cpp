#include "ui/NumericField.h"

#include "ui/wxComboSlider.h"

#include <wx/msgdlg.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

namespace {

template <class T>
wxString MessageOf(const CFieldRange<T>& range)
{
    return _("A value between ") + wxString::Format(range.Format, range.Min) + _(" and ") +
           wxString::Format(range.Format, range.Max) + _(" is required. Replaced with closest value.");
}

template <class T>
T Clamped(T value, const CFieldRange<T>& range, wxWindow* parent)
{
    if (value >= range.Min && value <= range.Max)
        return value;
    wxMessageBox(MessageOf(range), range.Caption, wxOK | wxICON_ERROR, parent);
    return std::clamp(value, range.Min, range.Max);
}

}  // namespace

int ParseFieldNumber(const wxString& text)
{
    return wxComboSlider::ParseNumber(text);
}

double ParseFieldDecimal(const wxString& text)
{
    const std::wstring wide = text.ToStdWstring();
    const double value = std::wcstod(wide.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0;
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
    return MessageOf(range);
}

wxString RangeMessage(const CDecimalRange& range)
{
    return MessageOf(range);
}

int ClampTypedNumber(const wxString& text, const CNumberRange& range, wxWindow* parent)
{
    return Clamped(ParseFieldNumber(text), range, parent);
}

double ClampTypedDecimal(const wxString& text, const CDecimalRange& range, wxWindow* parent)
{
    return Clamped(ParseFieldDecimal(text), range, parent);
}
