// The routines of the selection, view and drawing tools that the mouse
// handlers dispatch to.
#include "view/QLMView.h"

void CQLMView::SelectToolDown(const Gdiplus::PointF&) {}
void CQLMView::TransformToolDown(const Gdiplus::PointF&) {}
void CQLMView::EditShapeToolDown(const Gdiplus::PointF&) {}
void CQLMView::MeasureToolDown(const Gdiplus::PointF&) {}
void CQLMView::PartitionToolDown(const Gdiplus::PointF&) {}
void CQLMView::DrawToolDown(const Gdiplus::PointF&) {}
void CQLMView::DrawToolDrag(const Gdiplus::PointF&) {}
void CQLMView::DrawToolHover(const Gdiplus::PointF&) {}
void CQLMView::FinishFeatureStamp() {}
