// The Measure tool's press and hover.
#include "view/QLMView.h"

using Gdiplus::PointF;

void CQLMView::MeasureToolDown(const PointF& point)
{
    NoteCall("MeasureToolDown", point);
}

void CQLMView::MeasureToolHover(const PointF& point)
{
    NoteCall("MeasureToolHover", point);
}
