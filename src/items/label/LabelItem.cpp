#include "items/label/LabelItem.h"

#include <algorithm>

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
    if (start && !m_editingText)
        m_textAtEditStart = m_text;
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

void CLabelItem::SetText(const std::wstring& text)
{
    m_text = text;
    m_caret = m_text.size();
}

void CLabelItem::RevertText()
{
    SetText(m_textAtEditStart);
}

void CLabelItem::TypeCharacter(int character)
{
    m_caret = std::min(m_caret, m_text.size());
    switch (character) {
    case 8:
        if (m_caret > 0) {
            m_text.erase(m_caret - 1, 1);
            --m_caret;
        }
        return;
    case 10:
    case 13:
        m_text.insert(m_caret++, 1, L'\n');
        return;
    default:
        break;
    }
    if (character <= 0 || (character < 32 && character != 9) || character == 127)
        return;
    m_text.insert(m_caret++, 1, wchar_t(character));
}

void CLabelItem::HandleEditKey(int keyCode, bool /*shift*/)
{
    m_caret = std::min(m_caret, m_text.size());
    switch (keyCode) {
    case 127:  // Delete
        if (m_caret < m_text.size())
            m_text.erase(m_caret, 1);
        break;
    case 313:  // Home
        m_caret = 0;
        break;
    case 312:  // End
        m_caret = m_text.size();
        break;
    case 314:  // Left
        if (m_caret > 0)
            --m_caret;
        break;
    case 316:  // Right
        if (m_caret < m_text.size())
            ++m_caret;
        break;
    default:
        break;
    }
}
