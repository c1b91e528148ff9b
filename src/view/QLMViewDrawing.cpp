// The paint path of the map view: the off-screen map bitmap, the paint passes
// of each draw mode and the overlays drawn onto the window.
#include "view/QLMView.h"

void CQLMView::OnDraw(wxDC* /*dc*/)
{
    // Nothing is painted before the first update has set the view up; the
    // paint passes come with the map drawing.
    if (!m_ready)
        return;
}

void CQLMView::TriggerScreenUpdate(int drawMode, CItem* item, const Gdiplus::PointF& point)
{
    m_drawMode = drawMode;
    m_drawItem = item;
    m_drawPoint = point;
}

Gdiplus::RectF CQLMView::TakeMapDirtyRect()
{
    const Gdiplus::RectF rect = m_mapDirtyRect;
    m_mapDirtyRect = Gdiplus::RectF();
    return rect;
}
