#include "ui/MiniMapWnd.h"

CMiniMapWnd::CMiniMapWnd(wxWindow* parent, wxWindowID, const wxPoint&, const wxSize&, long, const wxString&)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER)
{
}
