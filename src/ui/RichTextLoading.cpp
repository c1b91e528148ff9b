#include "ui/RichTextLoading.h"

#include "notes/StdInputStreamAdapter.h"
#include "notes/rtf/RTFToWxXML.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/log.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextxml.h>

#include <algorithm>
#include <iostream>
#include <sstream>

namespace {

void LayOutBeforePaint(wxPaintEvent& event)
{
    auto* control = wxDynamicCast(event.GetEventObject(), wxRichTextCtrl);
    if (control && !control->IsFrozen() && control->GetBuffer().IsDirty())
        LayOutRichText(*control);
    event.Skip();
}

void Settle(wxRichTextCtrl& control)
{
    // Once for each control: a handler bound twice would run twice.
    control.Unbind(wxEVT_PAINT, &LayOutBeforePaint);
    control.Bind(wxEVT_PAINT, &LayOutBeforePaint);
    control.DiscardEdits();
    control.SetInsertionPoint(0);
    // A control not on the screen yet is laid out by its first paint, at
    // the size it shows at. Laid out now, it would be laid out once more:
    // showing a dialog gives its controls their final sizes, and a new size
    // throws the layout away.
    if (control.IsShownOnScreen())
        LayOutRichText(control);
    else
        control.GetBuffer().Invalidate(wxRICHTEXT_ALL);
    control.PositionCaret();
    control.SetupScrollbars(true);
    control.Refresh(false);
}

}  // namespace

void LayOutRichText(wxRichTextCtrl& control)
{
    // Measured on a memory DC: a DC of the window asks the display server
    // for the resolution of the window's monitor at every box it measures,
    // one round trip each, which cost a 10 KB note several times its text
    // measuring. The layout is the same where both DCs have one resolution.
    wxBitmap pixel(1, 1);
    wxMemoryDC dc(pixel);
    if (!pixel.IsOk() || dc.GetPPI() != control.GetDPI()) {
        control.LayoutContent();
        return;
    }
    wxRichTextBuffer& buffer = control.GetBuffer();
    dc.SetFont(control.GetFont());
    dc.SetUserScale(control.GetScale(), control.GetScale());
    wxRichTextDrawingContext context(&buffer);
    buffer.Defragment(context);
    buffer.UpdateRanges();
    // Twice at most: the scroll bar that the first layout shows (or hides)
    // changes the width the lines have.
    for (int pass = 0; pass < 2; ++pass) {
        const wxSize client = control.GetClientSize();
        wxRect space(control.GetUnscaledSize(client));
        space.width = std::max(space.width, 10);
        space.height = std::max(space.height, 10);
        buffer.Invalidate(wxRICHTEXT_ALL);
        buffer.Layout(dc, context, space, space, wxRICHTEXT_FIXED_WIDTH | wxRICHTEXT_VARIABLE_HEIGHT);
        buffer.Invalidate(wxRICHTEXT_NONE);
        if (control.IsFrozen())
            return;
        control.SetupScrollbars();
        if (control.GetClientSize().x == client.x)
            return;
    }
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

void ClearRichText(wxRichTextCtrl& control)
{
    control.Clear();
    Settle(control);
}

bool LoadRtfIntoRichText(wxRichTextCtrl& control, const std::string& rtf)
{
    std::istringstream in(rtf);
    std::stringstream xml;
    ConvertRtfToRichTextXml(in, xml, &std::cerr);
    myStdInputStreamAdapter adapter(xml);
    return LoadRichTextXml(control, adapter);
}
