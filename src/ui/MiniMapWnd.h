// The mini map pane, for the whole map small with the visible part marked.
// It draws nothing yet: it keeps what it was handed last.
#pragma once

#include "items/base/ViewContext.h"

#include <wx/panel.h>

namespace Gdiplus {
class Bitmap;
}

class CMiniMapWnd : public wxPanel {
public:
    // The panel is made with the parent alone (default id, place and size);
    // the other arguments are taken for the frame's sake and not used.
    CMiniMapWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                const wxString& name = wxASCII_STR(wxPanelNameStr));

    // Takes the view's map bitmap (none blanks the mini map), the top-left
    // corner and size of the visible part, a copy of the view context, the
    // flag and the changed area of the bitmap. The pane keeps whether it has
    // a map and the visible size, counts the updates and repaints (empty).
    void UpdateMiniMap(Gdiplus::Bitmap* bitmap, const wxPoint& corner, const wxSize& visible,
                       const CViewContext& context, bool flag, const wxRect& changed);
    bool HasMap() const { return m_hasMap; }
    wxSize GetVisibleSize() const { return m_visible; }
    int GetUpdates() const { return m_updates; }

private:
    bool m_hasMap = false;
    wxSize m_visible;
    int m_updates = 0;
};
