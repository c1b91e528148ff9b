// Fields sized for the longest text they show, measured in their own font
// (the program's font, whatever the icon size): the toolkit's frame of the
// control (its borders and margins, the button of a combo) around the
// extent of that text, so that no digit or letter of a value is cut off.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

class wxControl;
class wxWindow;

// The size of the field that shows the text whole.
wxSize FieldSizeFor(const wxControl& field, const wxString& longest);
// Makes that width the field's minimum and its start; the toolkit keeps
// the height, and a wider minimum the field had stays.
void FitFieldToText(wxControl& field, const wxString& longest);
// The widest of the texts in the window's font (the first of equals).
wxString WidestText(const wxWindow& window, const std::vector<wxString>& texts);
// The sample with each of its digits replaced by the widest digit of the
// window's font: the widest text that a value written like the sample
// ("359", "20000.00") can take.
wxString WidestDigits(const wxWindow& window, const wxString& sample);
