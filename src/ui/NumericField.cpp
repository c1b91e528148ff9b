#include "ui/NumericField.h"

#include "ui/wxComboSlider.h"

#include <wx/msgdlg.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

int ParseFieldNumber(const wxString& text)
{
    return wxComboSlider::ParseNumber(text);
}

bool TakeTypedNumber(const wxString& text, const CNumberRange& range, int current, int& value)
{
    const int v = ParseFieldNumber(text);
    if (v == current || v < range.Min || v > range.Max)
        return false;
    value = v;
    return true;
}

namespace {

wxString RangeMessageOf(const wxString& min, const wxString& max)
{
    return _("A value between ") + min + _(" and ") + max + _(" is required. Replaced with closest value.");
}

}  // namespace

wxString RangeMessage(const CNumberRange& range)
{
    return RangeMessageOf(wxString::Format(range.Format, range.Min), wxString::Format(range.Format, range.Max));
}

wxString RangeMessage(const CDecimalRange& range)
{
    return RangeMessageOf(wxString::Format(range.Format, range.Min), wxString::Format(range.Format, range.Max));
}

double ParseFieldDecimal(const wxString& text)
{
    const std::wstring wide = text.ToStdWstring();
    const double value = std::wcstod(wide.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}

double ClampTypedDecimal(const wxString& text, const CDecimalRange& range, wxWindow* parent)
{
    const double v = ParseFieldDecimal(text);
    if (v >= range.Min && v <= range.Max)
        return v;
    wxMessageBox(RangeMessage(range), range.Caption, wxOK | wxICON_ERROR, parent);
    return std::clamp(v, range.Min, range.Max);
}

int ClampTypedNumber(const wxString& text, const CNumberRange& range, wxWindow* parent)
{
    const int v = ParseFieldNumber(text);
    if (v >= range.Min && v <= range.Max)
        return v;
    wxMessageBox(RangeMessage(range), range.Caption, wxOK | wxICON_ERROR, parent);
    return std::clamp(v, range.Min, range.Max);
}
