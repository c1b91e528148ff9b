// Fields sized for the longest text they show, measured in their own font
// (the program's font, whatever the icon size): the toolkit's frame of the
// control (its borders and margins, the button of a combo) around the
// extent of that text, so that no digit or letter of a value is cut off.
//
// A field's texts are those its owner names (a range of numbers, a few
// words), those a combo or a choice lists, and, for a slider field, both
// ends of its range in each form its text was written in ("60 px", "100%",
// "12.50"). The panels, the options bars and the dialogs fit all their
// fields once their controls are made (FitFieldsIn); a slider field written
// in a new form later widens itself. The toolkit gives a field its final
// margins only on the screen: each field is measured again when its
// top-level window is shown, or at the first paint there once the field
// shows, and the windows around the fields that widened are then laid out
// again, once for all of them.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

class wxControl;
class wxWindow;
template <class T>
struct CFieldRange;

// The size of the field that shows the text whole.
wxSize FieldSizeFor(const wxControl& field, const wxString& longest);
// Adds the text to those the field is to show and fits the field (below).
void FitFieldToText(wxControl& field, const wxString& longest);
// The widest of the texts in the window's font (the first of equals).
wxString WidestText(const wxWindow& window, const std::vector<wxString>& texts);
// The sample with each of its digits replaced by the widest digit of the
// window's font: the widest text that a value written like the sample
// ("359", "20000.00") can take.
wxString WidestDigits(const wxWindow& window, const wxString& sample);

// The owner's texts of a field: added to those named before.
void AddFieldTexts(wxWindow& field, const std::vector<wxString>& texts);
// A number field: both ends of the range in its format.
void AddFieldRange(wxWindow& field, const CFieldRange<int>& range);
void AddFieldRange(wxWindow& field, const CFieldRange<double>& range);
// A slider field's text as written: both ends of its range in that form
// are among its texts from now on, and a wider one widens the field.
void NoteWrittenFieldText(wxControl& field, const wxString& text);

// Every text the field is to show whole: the owner's, the entries of a
// combo or a choice, a slider field's range in the forms it was written in
// (and as its slider writes it).
std::vector<wxString> FieldTexts(const wxWindow& field);
// The widest of them with the widest digits: empty for a field of no
// known texts (a name, a note).
wxString LongestFieldText(const wxWindow& field);

// Makes the width of the field that shows its longest text whole its
// minimum and its start: widened only (a wider minimum the field had
// stays). Once the toolkit gives the field its final margins on the
// screen, it is measured again and the windows around it laid out anew; a
// field widened after that makes its window lay out again at once.
void FitField(wxControl& field);
// FitField for each text field, combo and choice in the window and below.
void FitFieldsIn(wxWindow& window);
// True while a field shown in the window (or the window itself) is still
// to be measured on the screen, or a window around it still to be laid out
// again for it: what is shown then is not yet what the user is to see.
bool FieldsStillToFit(const wxWindow& window);
