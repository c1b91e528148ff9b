// The River tool's press, hover and release.
#include "view/QLMView.h"

using Gdiplus::PointF;

void CQLMView::RiverToolDown(const PointF& point)
{
    NoteCall("RiverToolDown", point);
}

void CQLMView::RiverToolHover(const PointF& point)
{
    NoteCall("RiverToolHover", point);
}

void CQLMView::RiverButtonUp(const PointF& point)
{
    NoteCall("RiverButtonUp", point);
}
