// The placement of spiral and platform stairs over three presses.
#include "view/QLMView.h"

using Gdiplus::PointF;

void CQLMView::StairsToolDown(const PointF& point)
{
    NoteCall("StairsToolDown", point);
}

void CQLMView::StairsButtonUp(const PointF& point)
{
    NoteCall("StairsButtonUp", point);
}
