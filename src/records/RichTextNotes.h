// Item notes are documents in the rich-text XML format of the toolkit's
// rich-text control. These are the fixed pieces from which a titled
// paragraph is built and the two operations that join note documents. The
// operations work on the text; they do not parse the XML.
#pragma once

#include <wx/string.h>

// The XML declaration and the opening "richtext" tag, each followed by a line
// break.
wxString GetRichTextHeader();
// The opening tags of a paragraph layout, a 12-point "Times New Roman"
// paragraph and its text, separated by line breaks (none after the last).
wxString GetRichTextParagraphStart();
// The closing tags of the text, the paragraph and the paragraph layout.
wxString GetRichTextParagraphEnd();

// One document holding a's content followed by b's: a without its closing
// tag (and the line break before it), then b without its XML declaration and
// opening tag. When one of the two is empty, the other unchanged.
wxString MergeRichTextNotes(wxString a, wxString b);
// The same join made in place: a becomes MergeRichTextNotes(a, b). Only the
// end of a is looked at and b is appended, so joining many notes one after
// the other takes time in proportion to their total length.
void AppendRichTextNotes(wxString& a, const wxString& b);
// The document d without its closing tag, then a paragraph that holds the
// title t (its XML markup characters escaped), then the content of the note
// body b. A body that is no document (no "<" and two ">" in it) is appended
// unchanged.
wxString SpliceRichTextNote(wxString d, wxString t, wxString b);

// Whether an XML document can hold the character at all, even as a
// character reference: no control character but TAB, LF and CR, no
// surrogate code point, no U+FFFE or U+FFFF.
bool IsXmlChar(wxUniChar c);

// The note document b without its XML declaration and opening "richtext"
// tag (from the first "<" through the second ">" after it): its content and
// its closing tag. A text without them is returned unchanged.
wxString GetRichTextNoteContent(wxString b);

// The text with "&", "<", ">" and the two quote marks written as XML
// character references, and the characters no XML document can hold
// (control characters other than TAB, LF and CR, surrogate code points,
// U+FFFE, U+FFFF) replaced by U+FFFD, so that a note titled with them still
// opens.
wxString EscapeRichTextXml(const wxString& text);
