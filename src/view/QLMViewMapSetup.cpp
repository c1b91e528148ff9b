// The map-wide change of Map > Setup: the map's new size around the anchor.
#include "view/QLMView.h"

#include "document/DocVars.h"
#include "items/landmass/LandmassItem.h"
#include "render/gdiplus/GdiPlus.h"

#include <algorithm>

void CQLMView::ResizeMap(const wxSize& oldSize, const wxSize& newSize, int anchor)
{
    if (!DocVars())
        return;
    anchor = std::clamp(anchor, 0, 8);
    const float dx = float(newSize.GetWidth() - oldSize.GetWidth()) * float(anchor % 3) / 2.0f;
    const float dy = float(newSize.GetHeight() - oldSize.GetHeight()) * float(anchor / 3) / 2.0f;
    if (dx != 0 || dy != 0) {
        Gdiplus::Matrix m;
        m.Translate(dx, dy);
        for (int i = 0; i < GetItemCount(); ++i) {
            CLandmassItem* item = Top(i);
            item->SetViewState(CViewContext(GetViewContext()));
            // The base landmass stays the map; what lies on it moves.
            if (i > 0)
                item->Transform(m, true);
            item->TransformChildren(m, true, false);
            if (i > 0)
                item->RebuildComposite(false, wxString());
        }
    }
    if (CLandmassItem* base = DocVars()->GetBaseLandmass()) {
        base->SetMapSize(newSize);
        base->RebuildComposite(false, wxString());
    }
}
