#include "ui/NumericField.h"

#include "ui/wxComboSlider.h"

#include <wx/msgdlg.h>

#include <algorithm>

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
