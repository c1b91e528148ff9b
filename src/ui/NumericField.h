// The one helper of the program's number fields (combo sliders and text
// fields): the value a typed text stands for, taken while typing only when
// it lies in the field's range, and the range enforced when the field loses
// the focus, with the message "A value between <min> and <max> is required.
// Replaced with closest value." under the caption the field gives.
#pragma once

#include <wx/string.h>

class wxWindow;

// A field's range, how its values are written ("%d%%", "%d px") and the
// caption of its range message.
struct CNumberRange {
    int Min = 0;
    int Max = 0;
    wxString Format;
    wxString Caption;
};

// The number a text stands for: its leading base-10 integer after blanks,
// with an optional sign; 0 when it has none; numbers beyond the int range
// saturate.
int ParseFieldNumber(const wxString& text);

// While typing: true, with value, when the text's number lies within the
// range and differs from current; else the field's value stays.
bool TakeTypedNumber(const wxString& text, const CNumberRange& range, int current, int& value);

// The range message with the limits in the field's format.
wxString RangeMessage(const CNumberRange& range);

// On focus loss: the text's number, brought into the range; when it lay
// outside, the range message was shown first (error icon, parent given).
int ClampTypedNumber(const wxString& text, const CNumberRange& range, wxWindow* parent);

// The same for fields of decimal numbers ("%0.1f"): the limits are written
// in the field's format, so that the message and the field agree.
struct CDecimalRange {
    double Min = 0;
    double Max = 0;
    wxString Format;
    wxString Caption;
};

// The decimal number a text starts with (after blanks, with an optional
// sign; the rest is ignored); 0 when it starts with none. A text that reads
// as infinite or not a number counts as none.
double ParseFieldDecimal(const wxString& text);
wxString RangeMessage(const CDecimalRange& range);
// The text's number brought into the range, with the message shown first
// when it lay outside.
double ClampTypedDecimal(const wxString& text, const CDecimalRange& range, wxWindow* parent);
