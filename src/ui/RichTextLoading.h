// Filling a rich-text control from a document: rich-text XML from a
// stream, or RTF converted by the program's RTF reader. The note editor and
// the tutorial pane load their texts through these; the note editor saves
// its text through SaveRichTextXml.
#pragma once

#include <string>

class wxInputStream;
class wxOutputStream;
class wxRichTextBuffer;
class wxRichTextCtrl;

// Registers the toolkit's handler of rich-text XML with the rich-text
// buffers (their clipboard goes through it), once; the program does so at
// start-up.
void RegisterRichTextXmlHandler();
// Loads the rich-text XML document of the stream into the control (which
// is empty after when the stream holds no document it can read; nothing is
// told), then settles it as after opening a file: nothing to undo, not
// modified, the caret at the start, scrolled to the top, and laid out, now
// when the control is on the screen, else by its first paint. False
// when the stream held no document the control could read.
bool LoadRichTextXml(wxRichTextCtrl& control, wxInputStream& xml);
// Writes the buffer as the toolkit's rich-text XML handler writes it (the
// same bytes, without its style sheet), in a time that follows the length
// of the text: the toolkit's own writer looks each paragraph up by its
// index from the first, which takes seconds on a note of tens of
// thousands of lines. False when the stream cannot be written.
bool SaveRichTextXml(wxRichTextBuffer& buffer, wxOutputStream& out);
// Lays the control's content out at its client size, as its LayoutContent
// does, measured off the screen.
void LayOutRichText(wxRichTextCtrl& control);
// Lays out as LayOutRichText does the paragraphs from the first down to a
// view's height below the bottom of the view, and the rest when the
// program next waits for events, or before a key, a click, the wheel or
// the scroll bar reaches the control (whatever reads where the rest stands
// from code calls FinishRichTextLayout first). A control settled here lays
// out so when it loads on the screen and before a paint that finds its
// content not laid out.
void LayOutRichTextFirstView(wxRichTextCtrl& control);
// Lays out what LayOutRichTextFirstView left; the lines then stand where
// LayOutRichText puts them.
void FinishRichTextLayout(wxRichTextCtrl& control);
// Empties the control and settles it.
void ClearRichText(wxRichTextCtrl& control);
// Converts the RTF (its bytes; characters beyond ASCII in UTF-8) in memory
// and loads the result as LoadRichTextXml does. whole, when given, tells
// whether the RTF was read whole (see ConvertRtfToRichTextXml); what could
// be read is loaded either way.
bool LoadRtfIntoRichText(wxRichTextCtrl& control, const std::string& rtf, bool* whole = nullptr);
