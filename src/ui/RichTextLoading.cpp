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
    control.LayoutContent();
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
