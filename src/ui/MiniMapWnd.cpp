#include "ui/MiniMapWnd.h"

CMiniMapWnd::CMiniMapWnd(wxWindow* parent, wxWindowID, const wxPoint&, const wxSize&, long, const wxString&)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER)
{
}

void CMiniMapWnd::UpdateMiniMap(Gdiplus::Bitmap* bitmap, const wxPoint&, const wxSize& visible, const CViewContext&,
                                bool, const wxRect&)
{
    m_hasMap = bitmap != nullptr;
    m_visible = visible;
    ++m_updates;
    Refresh();
}
