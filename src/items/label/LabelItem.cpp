#include "items/label/LabelItem.h"

void CLabelItem::SetLabelType(int type)
{
    m_labelType = type;
    const bool onPath = type != LABEL_HORIZONTAL;
    m_geometryKind = onPath ? GEOMETRY_OPEN : GEOMETRY_POINT;
    m_hasShapeControlPoints = onPath;
    m_selectionBox.CornersOnly = !onPath;
}

Gdiplus::RectF CLabelItem::BeginTextEdit(bool start, const Gdiplus::PointF& /*point*/)
{
    const Gdiplus::RectF before = GetSelectionBoxRect();
    m_editingText = start;
    return UnionRects(before, GetSelectionBoxRect());
}

bool CLabelItem::IsPlaced()
{
    if (m_anchorPoint.X == -1 && m_anchorPoint.Y == -1 && GetPointCount() < 2)
        return false;
    return m_labelType != LABEL_HORIZONTAL ? m_pathFinished : true;
}

void CLabelItem::Reset()
{
    if (Gdiplus::GraphicsPath* path = GetPath())
        path->Reset();
    BeginStroke(Gdiplus::PointF(-1, -1));
    SetPosition(Gdiplus::PointF(-1, -1));
    m_anchorPoint = Gdiplus::PointF(-1, -1);
    m_pathFinished = false;
}
