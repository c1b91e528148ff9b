#include "ui/LayersWnd.h"

CLayersWnd::CLayersWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
}

void CLayersWnd::SetUiSize(int uiSize)
{
    m_uiSize = uiSize;
}

void CLayersWnd::SetIconTheme(int color)
{
    m_color = color;
}

void CLayersWnd::ClearTree(bool refresh)
{
    if (refresh)
        Refresh();
}
