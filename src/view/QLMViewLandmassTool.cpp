// The Landmass tool's press and release.
#include "view/QLMView.h"

using Gdiplus::PointF;

void CQLMView::LandmassToolDown(const PointF& point)
{
    NoteCall("LandmassToolDown", point);
}

void CQLMView::LandmassButtonUp(const PointF& point)
{
    NoteCall("LandmassButtonUp", point);
}
