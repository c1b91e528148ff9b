#include "ui/TutorialWnd.h"

CTutorialWnd::CTutorialWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
}

void CTutorialWnd::SetTool(int kind, int toolId)
{
    m_kind = kind;
    m_toolId = toolId;
}
