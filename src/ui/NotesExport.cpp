#include "ui/NotesExport.h"

#include "document/DocVars.h"
#include "items/base/ItemTree.h"
#include "items/landmass/LandmassItem.h"
#include "notes/ItemNote.h"
#include "notes/rtf/RTFToWxXML.h"
#include "records/AtomicFile.h"
#include "records/RichTextNotes.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/numformatter.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtexthtml.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <sstream>

namespace {

// The notes of the item, then those of each of its children in the order
// they are collected (a parent's after its own).
void AppendNotesOf(CItem& item, wxString& joined, NotesLeftOut* leftOut)
{
    VisitItemTree(item, [&](CItem& held) { AppendRichTextNotes(joined, JoinItemNotes(held.GetNotes(), leftOut)); });
}

wxString EmptyRichTextDocument()
{
    return GetRichTextHeader() + wxS("</richtext>\n");
}

// Whether the body is a document the rich-text reader takes: XML whose root
// is "richtext". Maps from elsewhere, and the samples, keep plain text.
bool IsRichTextDocument(const wxString& body)
{
    if (body.find('<') == wxString::npos)
        return false;
    wxLogNull quiet;
    wxStringInputStream in(body);
    wxXmlDocument document;
    return document.Load(in) && document.GetRoot() && document.GetRoot()->GetName() == wxS("richtext");
}

// Plain text as a rich-text document: a paragraph for each of its lines,
// its markup characters as text. The runs stand in quotes, which the reader
// takes off, so that spaces and quotes at a line's ends are kept.
wxString PlainTextAsRichTextDocument(const wxString& text)
{
    wxString lines = text;
    lines.Replace(wxS("\r\n"), wxS("\n"));
    lines.Replace(wxS("\r"), wxS("\n"));
    wxString xml = GetRichTextHeader() + wxS("<paragraphlayout>\n");
    size_t start = 0;
    for (;;) {
        const size_t end = lines.find('\n', start);
        const wxString line = lines.substr(start, end == wxString::npos ? wxString::npos : end - start);
        xml += wxS("<paragraph>\n<text>\"") + EscapeRichTextXml(line) + wxS("\"</text>\n</paragraph>\n");
        if (end == wxString::npos)
            break;
        start = end + 1;
    }
    return xml + wxS("</paragraphlayout>\n</richtext>\n");
}

// The titles, each on a line of its own in quotes.
wxString TitleLines(const std::vector<wxString>& titles)
{
    wxString names;
    for (const wxString& title : titles)
        names += wxS("\n\"") + title + wxS("\"");
    return names;
}

}  // namespace

wxString JoinMapNotes(const CDocVars& vars, NotesLeftOut* leftOut)
{
    wxString joined;
    for (const std::unique_ptr<CLandmassItem>& item : vars.GetItems())
        if (item)
            AppendNotesOf(*item, joined, leftOut);
    return joined;
}

wxString NoteBodyAsRichTextXml(const CItemNote& note, NotesLeftOut* leftOut)
{
    // As the note editor, the export converts no body longer than that: its
    // document would take some hundred bytes of memory a character.
    if (note.IsTooLongToEdit()) {
        if (leftOut)
            leftOut->tooLong.push_back(note.GetTitle());
        return EmptyRichTextDocument();
    }
    const wxString body = note.GetText();
    // The reader writes the document without an XML declaration, which
    // joined documents count on.
    if (body.StartsWith(wxS("{\\rtf1"))) {
        std::istringstream in(std::string(body.utf8_str()));
        std::ostringstream xml;
        if (!ConvertRtfToRichTextXml(in, xml) && leftOut)
            leftOut->cutShort.push_back(note.GetTitle());
        return wxS("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + wxString::FromUTF8(xml.str());
    }
    if (body.length() <= 1)
        return EmptyRichTextDocument();
    if (!IsRichTextDocument(body))
        return PlainTextAsRichTextDocument(body);
    return body;
}

wxString JoinItemNotes(const std::vector<CItemNote>& notes, NotesLeftOut* leftOut)
{
    // The bodies as written, without a copy of the notes' own texts.
    std::vector<CItemNote> exported;
    exported.reserve(notes.size());
    for (const CItemNote& note : notes)
        exported.push_back(note.WithText(NoteBodyAsRichTextXml(note, leftOut)));
    return wxString(CItem::MergeNotesToRichText(exported));
}

wxString SingleNoteAsRichTextXml(const CItemNote& note, NotesLeftOut* leftOut)
{
    if (!note.IsTooLongToEdit())
        return NoteBodyAsRichTextXml(note, leftOut);
    if (leftOut)
        leftOut->tooLong.push_back(note.GetTitle());
    const std::vector<CItemNote> titled{note.WithText(EmptyRichTextDocument())};
    return wxString(CItem::MergeNotesToRichText(titled));
}

wxString NotesLeftOutMessage(const NotesLeftOut& leftOut)
{
    wxString message;
    if (!leftOut.cutShort.empty())
        message = wxString::Format(wxPLURAL("Part of the text of this note could not be read, and the page holds "
                                            "what could be:%s",
                                            "Part of the text of these notes could not be read, and the page holds "
                                            "what could be:%s",
                                            leftOut.cutShort.size()),
                                   TitleLines(leftOut.cutShort));
    if (!leftOut.tooLong.empty()) {
        if (!message.empty())
            message += wxS("\n\n");
        message += wxString::Format(
            wxPLURAL("This note is stored in more than the %s characters a note may take to be written, and the "
                     "page holds its title alone:%s",
                     "These notes are stored in more than the %s characters a note may take to be written, and the "
                     "page holds their titles alone:%s",
                     leftOut.tooLong.size()),
            wxNumberFormatter::ToString(static_cast<wxULongLong_t>(CItemNote::kMaxEditableLength),
                                        wxNumberFormatter::Style_WithThousandsSep),
            TitleLines(leftOut.tooLong));
    }
    return message;
}

wxString ProposeNotesFileName(const wxString& mapName)
{
    const size_t dot = mapName.rfind('.');
    return (dot == wxString::npos ? mapName : mapName.substr(0, dot)) + _(" Notes");
}

namespace {

// The characters that end a tag's attribute or the tag itself.
const wxString kAttributeBreaks = wxS("\"'<>");

// A font's name or a link's address as the HTML handler writes it, as it
// stands, into a tag's attribute: whatever would end the attribute goes
// (from a name, which never holds it) or is written as the address's own
// escape (%22 and the like). Whether anything changed.
bool CleanAttributes(wxRichTextAttr& style)
{
    bool changed = false;
    if (style.HasFontFaceName() && style.GetFontFaceName().find_first_of(kAttributeBreaks) != wxString::npos) {
        wxString face = style.GetFontFaceName();
        for (const wxUniChar c : kAttributeBreaks)
            face.Replace(wxString(c), wxString());
        style.SetFontFaceName(face);
        changed = true;
    }
    if (style.HasURL() && style.GetURL().find_first_of(kAttributeBreaks) != wxString::npos) {
        wxString url = style.GetURL();
        for (const wxUniChar c : kAttributeBreaks)
            url.Replace(wxString(c), wxString::Format(wxS("%%%02X"), static_cast<unsigned>(c.GetValue())));
        style.SetURL(url);
        changed = true;
    }
    return changed;
}

// The HTML handler writes the text of each run as it stands, so a "<" or an
// "&" in a note would be read as markup: the runs are escaped first, and the
// fonts' names and the links of every object cleaned (CleanAttributes).
void EscapeMarkup(wxRichTextCompositeObject& object)
{
    CleanAttributes(object.GetAttributes());
    for (wxRichTextObjectList::compatibility_iterator node = object.GetChildren().GetFirst(); node;
         node = node->GetNext()) {
        wxRichTextObject* child = node->GetData();
        CleanAttributes(child->GetAttributes());
        if (auto* run = wxDynamicCast(child, wxRichTextPlainText)) {
            wxString text = run->GetText();
            if (text.find_first_of(wxS("&<>")) == wxString::npos)
                continue;
            text.Replace(wxS("&"), wxS("&amp;"));
            text.Replace(wxS("<"), wxS("&lt;"));
            text.Replace(wxS(">"), wxS("&gt;"));
            run->SetText(text);
        } else if (auto* inner = wxDynamicCast(child, wxRichTextCompositeObject)) {
            EscapeMarkup(*inner);
        }
    }
}

}  // namespace

std::string RichTextXmlToHtml(const wxString& xml)
{
    wxRichTextBuffer buffer;
    if (!xml.empty()) {
        // Handlers of our own: the export does not rely on the ones a pane
        // may have registered.
        wxRichTextXMLHandler reader;
        wxStringInputStream in(xml);
        if (!reader.LoadFile(&buffer, in))
            buffer.Reset();
    }
    // The buffer's own style is its object's (EscapeMarkup cleans it), the
    // style of what is typed next is apart.
    EscapeMarkup(buffer);
    wxRichTextAttr typed = buffer.GetDefaultStyle();
    if (CleanAttributes(typed))
        buffer.SetDefaultStyle(typed);
    // The runs' ranges follow their new lengths.
    buffer.UpdateRanges();
    wxRichTextHTMLHandler writer(wxS("HTML"), wxS("html"), wxRICHTEXT_TYPE_HTML);
    wxMemoryOutputStream out;
    if (!writer.SaveFile(&buffer, out))
        return std::string();
    std::string bytes(out.GetSize(), '\0');
    if (!bytes.empty())
        out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

bool WriteNotesHtml(const wxString& xml, const wxString& path, wxString* error)
{
    const std::string html = RichTextXmlToHtml(xml);
    if (html.empty()) {
        if (error)
            *error = wxString::Format(_("The notes could not be written as HTML to \"%s\"."), path);
        return false;
    }
    return WriteFileAtomically(path, html, error);
}
