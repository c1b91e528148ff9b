// The one helper of the program's number fields (combo sliders and text
// fields): the value a typed text stands for, taken while typing only when
// it lies in the field's range, and the range enforced when the field loses
// the focus, with the message "A value between <min> and <max> is required.
// Replaced with closest value." under the caption the field gives.
#pragma once

#include <wx/string.h>

#include <cstdint>

class wxTextEntry;
class wxWindow;

// A field's range, how its values are written ("%d%%", "%d px", "%0.1f";
// the limits in the message are written the same way), the caption of its
// range message and the message box's style.
template <class T>
struct CFieldRange {
    T Min = 0;
    T Max = 0;
    wxString Format;
    wxString Caption;
    long Style = wxOK | wxICON_ERROR;
};
// Whole numbers, and decimal numbers.
using CNumberRange = CFieldRange<int>;
using CDecimalRange = CFieldRange<double>;

// The number a text stands for: its leading base-10 integer after blanks,
// with an optional sign; 0 when it has none; numbers beyond the int range
// saturate.
int ParseFieldNumber(const wxString& text);

// The leading decimal number of a text after blanks (a texture angle):
// false, value untouched, when it has none or it is not finite ("inf",
// "nan", "1e999").
bool ParseFieldDecimal(const wxString& text, double& value);
// The decimal number a text stands for: its leading number after blanks,
// with an optional sign and fraction ("3.33 in" is 3.33); 0 when it has
// none. Never infinite or not a number.
double ParseFieldDecimal(const wxString& text);
// That number truncated toward zero to a whole number ("120.7" is 120,
// "55.7 px" is 55), saturating at the ends of the int range: a huge or
// non-finite text never reaches an int.
int ParseFieldTruncated(const wxString& text);

// While typing: true, with value, when the text's number lies within the
// range and differs from current; else the field's value stays.
bool TakeTypedNumber(const wxString& text, const CNumberRange& range, int current, int& value);
// A field's own text taken the same way into setting, stored there; null
// fields take nothing.
bool TakeFieldNumber(const wxTextEntry* field, int min, int max, int32_t& setting);
// The same for a field whose value may be mixed (currentValid false, the
// items of a selection differ): there any number in range is taken, even
// the one the merged record happens to hold.
bool TakeTypedNumber(const wxString& text, const CNumberRange& range, int current, bool currentValid, int& value);

// The range message with the limits in the field's format.
wxString RangeMessage(const CNumberRange& range);
wxString RangeMessage(const CDecimalRange& range);
// The range message with the limits written out by the caller.
wxString RangeMessage(const wxString& min, const wxString& max);

// On focus loss: the text's number, brought into the range; when it lay
// outside, the range message was shown first (the range's style, parent
// given).
int ClampTypedNumber(const wxString& text, const CNumberRange& range, wxWindow* parent);
double ClampTypedDecimal(const wxString& text, const CDecimalRange& range, wxWindow* parent);

// What a field's focus loss did with its text.
enum class FieldCommit {
    LeftEmpty,  // an empty field of a mixed value: it stays empty
    Unchanged,  // the value it holds: write it back, send nothing
    Stored,     // value is new (brought into the range): store and send it
};
// The commit of a panel's number field when it loses the focus, current
// being the record's value and currentValid its valid bit.
FieldCommit CommitTypedNumber(const wxString& text, const CNumberRange& range, int current, bool currentValid,
                              wxWindow* parent, int& value);

// The same for a decimal field (a texture angle): a number in range is
// stored as typed, fraction and all; a text without a finite number counts
// as 0.
FieldCommit CommitTypedDecimal(const wxString& text, const CDecimalRange& range, double current, bool currentValid,
                               wxWindow* parent, double& value);

// CommitTypedNumber on a field's own text, then the field shows the value
// in the range's format (without a text event); true when value is new and
// is to be stored and sent.
bool CommitNumberField(wxTextEntry& field, const CNumberRange& range, int current, bool currentValid,
                       wxWindow* parent, int& value);
