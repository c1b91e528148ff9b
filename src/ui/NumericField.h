// The one helper of the program's number fields (combo sliders and text
// fields): the value a typed text stands for, taken while typing only when
// it lies in the field's range, and the range enforced when the field loses
// the focus, with the message "A value between <min> and <max> is required.
// Replaced with closest value." under the caption the field gives.
#pragma once

#include <wx/string.h>

class wxWindow;

// A field's range, how its values are written ("%d%%", "%d px", "%0.1f";
// the limits in the message are written the same way) and the caption of
// its range message.
template <class T>
struct CFieldRange {
    T Min = 0;
    T Max = 0;
    wxString Format;
    wxString Caption;
};
// Whole numbers, and decimal numbers.
using CNumberRange = CFieldRange<int>;
using CDecimalRange = CFieldRange<double>;

// The number a text stands for: its leading base-10 integer after blanks,
// with an optional sign; 0 when it has none; numbers beyond the int range
// saturate.
int ParseFieldNumber(const wxString& text);
// The decimal number a text starts with (after blanks, with an optional
// sign; the rest is ignored); 0 when it starts with none. A text that reads
// as infinite or not a number counts as none.
double ParseFieldDecimal(const wxString& text);

// While typing: true, with value, when the text's number lies within the
// range and differs from current; else the field's value stays.
bool TakeTypedNumber(const wxString& text, const CNumberRange& range, int current, int& value);

// The range message with the limits in the field's format.
wxString RangeMessage(const CNumberRange& range);
wxString RangeMessage(const CDecimalRange& range);

// On focus loss: the text's number, brought into the range; when it lay
// outside, the range message was shown first (error icon, parent given).
int ClampTypedNumber(const wxString& text, const CNumberRange& range, wxWindow* parent);
double ClampTypedDecimal(const wxString& text, const CDecimalRange& range, wxWindow* parent);
