#include "ui/RichTextLoading.h"

#include "notes/StdInputStreamAdapter.h"
#include "notes/rtf/RTFToWxXML.h"

#include <wx/bitmap.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/log.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextxml.h>

#include <algorithm>
#include <limits>
#include <list>
#include <map>
#include <sstream>
#include <vector>

namespace {

// A first layout lays out the paragraphs down to this much more than a
// view below the bottom of the view; the rest follows when the program
// next waits, or before an event that reaches past them.
constexpr int kMarginViews = 1;

void LayOutBeforePaint(wxPaintEvent& event)
{
    auto* control = wxDynamicCast(event.GetEventObject(), wxRichTextCtrl);
    if (control && !control->IsFrozen() && control->GetBuffer().IsDirty())
        LayOutRichTextFirstView(*control);
    event.Skip();
}

void LayOutRestFirst(wxEvent& event)
{
    if (auto* control = wxDynamicCast(event.GetEventObject(), wxRichTextCtrl))
        FinishRichTextLayout(*control);
    event.Skip();
}

// What moves the caret, the view or the selection, or reads where the text
// stands: the rest is laid out before the control handles it.
const wxEventType kNeedsTheWholeLayout[] = {
    wxEVT_KEY_DOWN,
    wxEVT_CHAR,
    wxEVT_LEFT_DOWN,
    wxEVT_LEFT_DCLICK,
    wxEVT_MIDDLE_DOWN,
    wxEVT_RIGHT_DOWN,
    wxEVT_MOUSEWHEEL,
    wxEVT_SCROLLWIN_TOP,
    wxEVT_SCROLLWIN_BOTTOM,
    wxEVT_SCROLLWIN_LINEUP,
    wxEVT_SCROLLWIN_LINEDOWN,
    wxEVT_SCROLLWIN_PAGEUP,
    wxEVT_SCROLLWIN_PAGEDOWN,
    wxEVT_SCROLLWIN_THUMBTRACK,
    wxEVT_SCROLLWIN_THUMBRELEASE,
    wxEVT_IDLE,
};

void AwaitTheRest(wxRichTextCtrl& control, bool await)
{
    for (const wxEventType type : kNeedsTheWholeLayout) {
        // Once for each control: a handler bound twice would run twice.
        control.Unbind(wxEventTypeTag<wxEvent>(type), &LayOutRestFirst);
        if (await)
            control.Bind(wxEventTypeTag<wxEvent>(type), &LayOutRestFirst);
    }
}

void Settle(wxRichTextCtrl& control)
{
    // Once for each control: a handler bound twice would run twice.
    control.Unbind(wxEVT_PAINT, &LayOutBeforePaint);
    control.Bind(wxEVT_PAINT, &LayOutBeforePaint);
    // A new size only throws the layout away, whatever the length of the
    // text: the paint lays it out again from the view down, off the screen.
    // The toolkit's own answer to a size, beyond a length, lays every
    // paragraph out at once on a DC of the window, which took a 1 MB note
    // seconds when the editor was sized to be shown.
    control.SetDelayedLayoutThreshold(std::numeric_limits<long>::max());
    control.DiscardEdits();
    control.SetInsertionPoint(0);
    // A control not on the screen yet is laid out by its first paint, at
    // the size it shows at. Laid out now, it would be laid out once more:
    // showing a dialog gives its controls their final sizes, and a new size
    // throws the layout away.
    if (control.IsShownOnScreen()) {
        // The first view is the top of the text.
        control.Scroll(0, 0);
        LayOutRichTextFirstView(control);
    } else {
        AwaitTheRest(control, false);
        control.GetBuffer().Invalidate(wxRICHTEXT_ALL);
    }
    control.PositionCaret();
    control.SetupScrollbars(true);
    control.Refresh(false);
}

// The paragraph from which on none is laid out (the end of the text holds
// them), or nullptr.
wxRichTextParagraph* FirstNotLaidOut(wxRichTextBuffer& buffer)
{
    wxRichTextParagraph* first = nullptr;
    for (auto* node = buffer.GetChildren().GetLast(); node; node = node->GetPrevious()) {
        auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
        if (!paragraph || !paragraph->GetLines().empty())
            break;
        first = paragraph;
    }
    return first;
}

// Lays out the buffer's paragraphs from the first on until one ends below
// `bottom`, by the toolkit's own layout with the paragraphs after held out
// of the buffer (it lays out every paragraph it holds that has no lines).
// Those after are put back with no lines, below the last laid out, where
// drawing stops. True when every paragraph is laid out.
bool LayOutDownTo(wxRichTextBuffer& buffer, wxDC& dc, wxRichTextDrawingContext& context, const wxRect& space,
                  int bottom)
{
    wxRichTextObjectList& children = buffer.GetChildren();
    // The paragraphs held out, the last first.
    std::vector<wxRichTextObject*> held;
    held.reserve(children.GetCount());
    while (children.GetCount() > 1) {
        held.push_back(children.GetLast()->GetData());
        children.DeleteNode(children.GetLast());
    }
    buffer.Invalidate(wxRICHTEXT_ALL);
    for (;;) {
        buffer.Layout(dc, context, space, space, wxRICHTEXT_FIXED_WIDTH | wxRICHTEXT_VARIABLE_HEIGHT);
        buffer.Invalidate(wxRICHTEXT_NONE);
        if (held.empty())
            return true;
        const wxRichTextObject* last = children.GetLast()->GetData();
        if (last->GetPosition().y + last->GetCachedSize().y > bottom)
            break;
        children.Append(held.back());
        held.pop_back();
        buffer.Invalidate(children.GetLast()->GetData()->GetRange());
    }
    const wxRichTextObject* last = children.GetLast()->GetData();
    const wxPoint below(last->GetPosition().x, last->GetPosition().y + last->GetCachedSize().y);
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        if (auto* paragraph = wxDynamicCast(*it, wxRichTextParagraph))
            paragraph->ClearLines();
        (*it)->Move(below);
        children.Append(*it);
    }
    buffer.UpdateRanges();
    return false;
}

// A drawing context over a memory DC that measures each text in each font
// once: the toolkit's layout measures the same text again and again, for
// the lines it fits and once more at the width a scroll bar leaves.
class CMeasuringDCImpl : public wxGCDCImpl {
public:
    CMeasuringDCImpl(wxDC* owner, const wxMemoryDC& dc) : wxGCDCImpl(owner, dc) {}

    void DoGetTextExtent(const wxString& text, wxCoord* x, wxCoord* y, wxCoord* descent, wxCoord* leading,
                         const wxFont* font) const override
    {
        auto [at, added] = MeasuredIn(font ? *font : m_font).extents.try_emplace(text);
        Extent& extent = at->second;
        if (added)
            wxGCDCImpl::DoGetTextExtent(text, &extent.x, &extent.y, &extent.descent, &extent.leading, font);
        if (x)
            *x = extent.x;
        if (y)
            *y = extent.y;
        if (descent)
            *descent = extent.descent;
        if (leading)
            *leading = extent.leading;
    }

    bool DoGetPartialTextExtents(const wxString& text, wxArrayInt& widths) const override
    {
        auto [at, added] = MeasuredIn(m_font).partial.try_emplace(text);
        if (added && !wxGCDCImpl::DoGetPartialTextExtents(text, at->second)) {
            MeasuredIn(m_font).partial.erase(at);
            return false;
        }
        widths = at->second;
        return true;
    }

private:
    struct Extent {
        wxCoord x = 0, y = 0, descent = 0, leading = 0;
    };
    struct Measured {
        wxFont font;
        std::map<wxString, Extent> extents;
        std::map<wxString, wxArrayInt> partial;
    };

    Measured& MeasuredIn(const wxFont& font) const
    {
        for (Measured& measured : m_measured)
            if (measured.font.IsSameAs(font))
                return measured;
        m_measured.push_back(Measured{font, {}, {}});
        return m_measured.back();
    }

    // A list: what a measuring holds of one font stays where it is while
    // another font is added.
    mutable std::list<Measured> m_measured;
};

class CMeasuringDC : public wxDC {
public:
    explicit CMeasuringDC(const wxMemoryDC& dc) : wxDC(new CMeasuringDCImpl(this, dc)) {}
};

enum class Part { kWhole, kFirstView, kRest };

// Lays the control's content (or the part) out at its client size, as its
// LayoutContent does, measured off the screen.
void LayOut(wxRichTextCtrl& control, Part part)
{
    wxRichTextBuffer& buffer = control.GetBuffer();
    const wxRichTextParagraph* rest = part == Part::kRest ? FirstNotLaidOut(buffer) : nullptr;
    if (part == Part::kRest && !rest)
        return;
    auto layOutOnTheWindow = [&] {
        AwaitTheRest(control, false);
        control.LayoutContent();
    };
    // Measured on a memory DC: a DC of the window asks the display server
    // for the resolution of the window's monitor at every box it measures,
    // one round trip each, which cost a 10 KB note several times its text
    // measuring. The layout is the same where both DCs have one resolution.
    wxBitmap pixel(1, 1);
    if (!pixel.IsOk())
        return layOutOnTheWindow();
    wxMemoryDC memory(pixel);
    CMeasuringDC dc(memory);
    if (!dc.IsOk() || dc.GetPPI() != control.GetDPI())
        return layOutOnTheWindow();
    if (rest)
        buffer.Invalidate(wxRichTextRange(rest->GetRange().GetStart(), buffer.GetOwnRange().GetEnd()));
    dc.SetFont(control.GetFont());
    dc.SetUserScale(control.GetScale(), control.GetScale());
    wxRichTextDrawingContext context(&buffer);
    if (part != Part::kRest) {
        buffer.Defragment(context);
        buffer.UpdateRanges();
    }
    // Twice at most: the scroll bar that the first layout shows (or hides)
    // changes the width the lines have.
    for (int pass = 0; pass < 2; ++pass) {
        const wxSize client = control.GetClientSize();
        wxRect space(control.GetUnscaledSize(client));
        space.width = std::max(space.width, 10);
        space.height = std::max(space.height, 10);
        bool whole = true;
        if (part == Part::kFirstView) {
            const wxPoint viewBottom = control.GetUnscaledPoint(control.CalcUnscrolledPosition(wxPoint(0, client.y)));
            whole = LayOutDownTo(buffer, dc, context, space, viewBottom.y + kMarginViews * space.height);
        } else {
            if (part == Part::kWhole || pass > 0)
                buffer.Invalidate(wxRICHTEXT_ALL);
            buffer.Layout(dc, context, space, space, wxRICHTEXT_FIXED_WIDTH | wxRICHTEXT_VARIABLE_HEIGHT);
            buffer.Invalidate(wxRICHTEXT_NONE);
        }
        AwaitTheRest(control, !whole);
        if (control.IsFrozen())
            return;
        control.SetupScrollbars();
        if (control.GetClientSize().x == client.x)
            return;
    }
}

}  // namespace

void LayOutRichText(wxRichTextCtrl& control)
{
    LayOut(control, Part::kWhole);
}

void LayOutRichTextFirstView(wxRichTextCtrl& control)
{
    LayOut(control, Part::kFirstView);
}

void FinishRichTextLayout(wxRichTextCtrl& control)
{
    AwaitTheRest(control, false);
    if (control.GetBuffer().IsDirty())
        LayOut(control, Part::kWhole);
    else
        LayOut(control, Part::kRest);
}

void RegisterRichTextXmlHandler()
{
    if (!wxRichTextBuffer::FindHandler(wxRICHTEXT_TYPE_XML))
        wxRichTextBuffer::AddHandler(new wxRichTextXMLHandler);
}

bool LoadRichTextXml(wxRichTextCtrl& control, wxInputStream& xml)
{
    wxRichTextXMLHandler handler;
    bool loaded = false;
    {
        wxLogNull quiet;
        loaded = handler.LoadFile(&control.GetBuffer(), xml);
    }
    if (!loaded)
        control.Clear();
    Settle(control);
    return loaded;
}

namespace {

// The toolkit's XML writer with the buffer's own element written here,
// its paragraphs walked along their list instead of by index.
class CLinearXmlWriter : public wxRichTextXMLHandler {
public:
    bool Write(wxRichTextBuffer& buffer, wxOutputStream& out) { return SaveFile(&buffer, out); }

protected:
    bool DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream) override
    {
        if (!stream.IsOk())
            return false;
        wxRichTextXMLHelper& helper = GetHelper();
        helper.SetupForSaving(GetEncoding());
        helper.SetFlags(GetFlags());
        helper.OutputString(stream, wxString::Format(wxS("<?xml version=\"1.0\" encoding=\"%s\"?>\n"),
                                                     helper.GetFileEncoding()));
        helper.OutputString(stream, wxS("<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">"));
        // The paragraph layout box, as the toolkit writes it.
        constexpr int kLevel = 1;
        const wxString name = buffer->GetXMLNodeName();
        helper.OutputIndentation(stream, kLevel);
        helper.OutputString(stream, wxS("<") + name);
        wxString attributes = helper.AddAttributes(buffer, true);
        if (buffer->GetPartialParagraph())
            attributes << wxS(" partialparagraph=\"true\"");
        helper.OutputString(stream, attributes + wxS(">"));
        if (buffer->GetProperties().GetCount() > 0)
            helper.WriteProperties(stream, buffer->GetProperties(), kLevel);
        for (wxRichTextObjectList::compatibility_iterator node = buffer->GetChildren().GetFirst(); node;
             node = node->GetNext())
            node->GetData()->ExportXML(stream, kLevel + 1, this);
        helper.OutputIndentation(stream, kLevel);
        helper.OutputString(stream, wxS("</") + name + wxS(">"));
        helper.OutputString(stream, wxS("\n</richtext>"));
        helper.OutputString(stream, wxS("\n"));
        return stream.IsOk();
    }
};

}  // namespace

bool SaveRichTextXml(wxRichTextBuffer& buffer, wxOutputStream& out)
{
    CLinearXmlWriter writer;
    return writer.Write(buffer, out);
}

void ClearRichText(wxRichTextCtrl& control)
{
    control.Clear();
    Settle(control);
}

bool LoadRtfIntoRichText(wxRichTextCtrl& control, const std::string& rtf, bool* whole)
{
    std::istringstream in(rtf);
    std::stringstream xml;
    const bool read = ConvertRtfToRichTextXml(in, xml);
    if (whole)
        *whole = read;
    myStdInputStreamAdapter adapter(xml);
    return LoadRichTextXml(control, adapter);
}
