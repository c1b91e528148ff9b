#include "ui/ToolWnd.h"

#include <wx/sizer.h>

CToolWnd::CToolWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
}

void CToolWnd::SetUISize(int uiSize)
{
    m_uiSize = uiSize;
    GetSizer()->Fit(this);
    Layout();
    Refresh();
}

void CToolWnd::UpdateToolImages()
{
    ++m_imageUpdates;
}
