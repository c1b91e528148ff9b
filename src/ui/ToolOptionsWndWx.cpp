#include "ui/ToolOptionsWndWx.h"

CToolOptionsWndWx::CToolOptionsWndWx(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : wxPanel(parent, id, pos, size, style)
{
}

void CToolOptionsWndWx::ShowToolbar(int /*kind*/, int toolId, const CToolSettings* /*settings*/)
{
    m_toolId = toolId;
}

void CToolOptionsWndWx::SetIconSize(int uiSize)
{
    m_uiSize = uiSize;
    Fit();
    Refresh();
}

void CToolOptionsWndWx::SetAppColor(int color)
{
    m_color = color;
}
