#include "ui/RichTextLoading.h"

#include "notes/StdInputStreamAdapter.h"
#include "notes/rtf/RTFToWxXML.h"

#include <wx/log.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextxml.h>

#include <iostream>
#include <sstream>

namespace {

void Settle(wxRichTextCtrl& control)
{
    control.DiscardEdits();
    control.SetInsertionPoint(0);
    // A control not on the screen yet is laid out by its first paint, at
    // the size it shows at. Laid out now, it would be laid out once more:
    // showing a dialog gives its controls their final sizes, and a new size
    // throws the layout away.
    if (control.IsShownOnScreen())
        control.LayoutContent();
    else
        control.GetBuffer().Invalidate(wxRICHTEXT_ALL);
    control.PositionCaret();
    control.SetupScrollbars(true);
    control.Refresh(false);
}

}  // namespace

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
