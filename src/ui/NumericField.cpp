/*
 * Turns typed text into whole or decimal numbers and settles them against a range. The Take
 * functions refuse a number out of range silently and leave the output alone, while the Clamp
 * functions show a message and return the nearest bound. The Commit functions build on clamping
 * and first sort out an empty field and an unchanged value. Whole numbers use the combo slider's
 * parser; decimals go through a scanner here that limits what strtod gets to see.
 */
#include "ui/NumericField.h"

#include "ui/wxComboSlider.h"

#include <wx/msgdlg.h>
#include <wx/textentry.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdlib>
#include <string>

namespace {

// A value outside the range is brought into it, after the range message.
template <class T>
T Clamped(T value, const CFieldRange<T>& range, wxWindow* parent)
{
    // For a range of 1 to 10, 7 returns at once, while 25 shows the message and gives 10.
    // std::clamp requires Min to be no greater than Max.
    if (value >= range.Min && value <= range.Max)
        return value;
    wxMessageBox(RangeMessage(range), range.Caption, range.Style, parent);
    return std::clamp(value, range.Min, range.Max);
}

}  // namespace

int ParseFieldNumber(const wxString& text)
{
    return wxComboSlider::ParseNumber(text);
}

bool TakeTypedNumber(const wxString& text, const CNumberRange& range, int current, int& value)
{
    const int v = ParseFieldNumber(text);
    // A number equal to current counts as nothing to take. With range 1 to 100 and current 50,
    // "70" is taken, but "50" and "150" both return false with value untouched.
    if (v == current || v < range.Min || v > range.Max)
        return false;
    value = v;
    return true;
}

bool TakeFieldNumber(const wxTextEntry* field, int min, int max, int32_t& setting)
{
    int value = 0;
    // Only the bounds matter here, as this path shows no message. The setting itself serves as the
    // current value.
    if (!field || !TakeTypedNumber(field->GetValue(), CNumberRange{min, max, wxString(), wxString()}, setting, value))
        return false;
    setting = value;
    return true;
}

bool TakeTypedNumber(const wxString& text, const CNumberRange& range, int current, bool currentValid, int& value)
{
    if (currentValid)
        return TakeTypedNumber(text, range, current, value);
    // Without a valid current value there is nothing to compare with, so a number that happens to
    // equal current is still taken.
    const int v = ParseFieldNumber(text);
    if (v < range.Min || v > range.Max)
        return false;
    value = v;
    return true;
}

wxString RangeMessage(const CNumberRange& range)
{
    return RangeMessage(wxString::Format(range.Format, range.Min), wxString::Format(range.Format, range.Max));
}

// Min and Max are doubles here, so Format must hold a floating-point conversion, where the
// whole-number overload needs an integer one.
wxString RangeMessage(const CDecimalRange& range)
{
    return RangeMessage(wxString::Format(range.Format, range.Min), wxString::Format(range.Format, range.Max));
}

wxString RangeMessage(const wxString& min, const wxString& max)
{
    return _("A value between ") + min + _(" and ") + max + _(" is required. Replaced with closest value.");
}

double ParseFieldDecimal(const wxString& text)
{
    double value = 0.0;
    // Unreadable text counts as 0, which a later clamp may move: "abc" in a range of 1 to 10 ends
    // as 1.
    return ParseFieldDecimal(text, value) ? value : 0.0;
}

int ParseFieldTruncated(const wxString& text)
{
    // Cuts toward zero: "2.9" gives 2 and "-2.9" gives -2. The limits are tested before the cast,
    // because converting a double beyond int's range is undefined; "3000000000" gives 2147483647.
    const double value = std::trunc(ParseFieldDecimal(text));
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(value);
}

int ClampTypedNumber(const wxString& text, const CNumberRange& range, wxWindow* parent)
{
    return Clamped(ParseFieldNumber(text), range, parent);
}

double ClampTypedDecimal(const wxString& text, const CDecimalRange& range, wxWindow* parent)
{
    return Clamped(ParseFieldDecimal(text), range, parent);
}

// Reads the longest number at the start and ignores what follows: " 12.5 mm" gives 12.5 and
// "1.2.3" gives 1.2. On false, value is left as it was.
bool ParseFieldDecimal(const wxString& text, double& value)
{
    const std::string bytes = text.ToStdString();
    const char* start = bytes.c_str();
    while (*start == ' ' || *start == '\t')
        ++start;
    // Only digits, a sign and one point: no "inf", "nan" or hexadecimal.
    size_t end = 0;
    if (start[end] == '-' || start[end] == '+')
        ++end;
    bool digits = false, point = false;
    for (;; ++end) {
        if (start[end] >= '0' && start[end] <= '9')
            digits = true;
        else if (start[end] == '.' && !point)
            point = true;
        else
            break;
    }
    // Refuses an empty text, a lone sign or a lone point, while ".5" and "5." pass.
    if (!digits)
        return false;
    // An exponent is taken when digits follow it.
    if (start[end] == 'e' || start[end] == 'E') {
        // A separate index looks ahead, so "5e" or "5e+" leaves end before the letter and reads as
        // 5.
        size_t e = end + 1;
        if (start[e] == '-' || start[e] == '+')
            ++e;
        if (start[e] >= '0' && start[e] <= '9') {
            while (start[e] >= '0' && start[e] <= '9')
                ++e;
            end = e;
        }
    }
    // strtod gets only the scanned part. Given all of "0x1F" it could read hexadecimal; cut at the
    // "x", it reads 0.
    const std::string number(start, end);
    char* stop = nullptr;
    const double parsed = std::strtod(number.c_str(), &stop);
    // Digits alone can still overflow: "1e999" becomes infinite and is refused.
    if (!std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

FieldCommit CommitTypedNumber(const wxString& text, const CNumberRange& range, int current, bool currentValid,
                              wxWindow* parent, int& value)
{
    // This return leaves value unassigned, so callers must check for LeftEmpty before using it.
    if (text.empty() && !currentValid)
        return FieldCommit::LeftEmpty;
    const int typed = ParseFieldNumber(text);
    // Tested before the range, so a valid current value outside it is kept without a message when
    // the user did not change it.
    if (typed == current && currentValid) {
        value = current;
        return FieldCommit::Unchanged;
    }
    value = ClampTypedNumber(text, range, parent);
    return FieldCommit::Stored;
}

FieldCommit CommitTypedDecimal(const wxString& text, const CDecimalRange& range, double current, bool currentValid,
                               wxWindow* parent, double& value)
{
    if (text.empty() && !currentValid)
        return FieldCommit::LeftEmpty;
    // Compares the parsed numbers, not their spelling: "0.1250" with a current 0.125 is Unchanged.
    if (currentValid && ParseFieldDecimal(text) == current) {
        value = current;
        return FieldCommit::Unchanged;
    }
    value = ClampTypedDecimal(text, range, parent);
    return FieldCommit::Stored;
}

bool CommitNumberField(wxTextEntry& field, const CNumberRange& range, int current, bool currentValid,
                       wxWindow* parent, int& value)
{
    const FieldCommit commit = CommitTypedNumber(field.GetValue(), range, current, currentValid, parent, value);
    if (commit == FieldCommit::LeftEmpty)
        return false;
    // Rewrites the field in the range's format, also when unchanged, so it shows the value settled
    // on. ChangeValue, unlike SetValue, sends no text event, so no handler runs again for it.
    field.ChangeValue(wxString::Format(range.Format, value));
    return commit == FieldCommit::Stored;
}
