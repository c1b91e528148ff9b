// File > Export > "Location Notes...": the notes of every item of a map
// written as one HTML page.
#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

class CDocVars;
class CItemNote;

// The titles of the notes an export did not write whole, in the order met.
struct NotesLeftOut {
    // RTF bodies cut short: the page holds what could be read of them.
    std::vector<wxString> cutShort;
    // Bodies longer than the note editor opens (CItemNote::kMaxEditableLength):
    // the page holds the title of such a note alone.
    std::vector<wxString> tooLong;
    bool Empty() const { return cutShort.empty() && tooLong.empty(); }
};

// The notes of the whole map as one rich-text XML document: those of the
// base landmass (with the notes of everything inside it), then those of each
// further top-level item in map order, joined as the note editor's documents
// join, each body taken as NoteBodyAsRichTextXml gives it. Empty for a map
// without notes. leftOut, when given, receives the titles of the notes not
// written whole, in map order.
wxString JoinMapNotes(const CDocVars& vars, NotesLeftOut* leftOut = nullptr);

// The file name proposed for the notes of a map of that name: the name
// without its last extension, then " Notes" ("Elderwood.qlm" gives
// "Elderwood Notes").
wxString ProposeNotesFileName(const wxString& mapName);

// A note's body as the rich-text XML document an export writes: an RTF body
// converted by the RTF reader, a body of one character or none (a note never
// edited) an empty document, a body that is no rich-text document (plain
// text, as the samples keep) a document of its lines as paragraphs, any
// other body as it stands. A body longer than the note editor opens is not
// converted: an empty document, the note's title noted in leftOut's tooLong;
// an RTF body cut short gives what could be read of it, the title noted in
// leftOut's cutShort (when leftOut is given).
wxString NoteBodyAsRichTextXml(const CItemNote& note, NotesLeftOut* leftOut = nullptr);
// The notes of one item joined into one document in list order, each body
// after a paragraph that holds its title (bodies taken as
// NoteBodyAsRichTextXml gives them). Empty without notes. leftOut, when
// given, receives the titles of the notes not written whole, in list order.
wxString JoinItemNotes(const std::vector<CItemNote>& notes, NotesLeftOut* leftOut = nullptr);
// A note alone as the page of its own export shows it: its body as
// NoteBodyAsRichTextXml gives it, or, for a body longer than the note editor
// opens, its title alone (noted in leftOut's tooLong).
wxString SingleNoteAsRichTextXml(const CItemNote& note, NotesLeftOut* leftOut = nullptr);
// What an export tells when it wrote the notes of these titles only in part
// or by their title alone (empty when there are none).
wxString NotesLeftOutMessage(const NotesLeftOut& leftOut);

// The rich-text XML document as an HTML page (an empty document for an
// empty text). Empty when the text is no rich-text document.
std::string RichTextXmlToHtml(const wxString& xml);

// Writes the page of the notes to path through the atomic writer: a failure
// leaves an existing file as it was. False, with the reason (naming the
// file) in error when given.
bool WriteNotesHtml(const wxString& xml, const wxString& path, wxString* error = nullptr);
