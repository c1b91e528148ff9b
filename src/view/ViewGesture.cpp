/*
 * Keeps the kind of gesture apart from the data gathered during it, so that ending one resets the
 * kind and guideline but leaves the rest readable.
 */
#include "view/ViewGesture.h"

using Gdiplus::RectF;

void CViewGesture::End()
{
    m_kind = Kind::None;
    m_guideline = -1;
}

void CViewGesture::BeginTransform()
{
    m_kind = Kind::Transform;
    m_area = RectF(0, 0, 0, 0);
    // Until the press chooses, no handle is grabbed and the drag moves.
    m_handle = CSelectionBox::HANDLE_NONE;
    m_groupDrag = DRAG_NONE;
}

void CViewGesture::ChooseGroupDrag(int handle, bool onRotateHandle)
{
    m_handle = handle;
    // A grabbed handle wins: the rotate flag counts only when handle is HANDLE_NONE.
    if (handle != CSelectionBox::HANDLE_NONE)
        m_groupDrag = DRAG_RESIZE;
    else
        m_groupDrag = onRotateHandle ? DRAG_ROTATE : DRAG_MOVE;
}

void CViewGesture::WidenArea(const RectF& rect)
{
    // A union with the emptied area would reach back to the origin: (0,0,0,0) joined with
    // (100,100,20,20) would give (0,0,120,120).
    if (m_area.Width == 0 || m_area.Height == 0)
        m_area = rect;
    else
        RectF::Union(m_area, m_area, rect);
}

void CViewGesture::CoverStep(const RectF& rect, bool continuing)
{
    if (continuing)
        WidenArea(rect);
    else
        StartArea(rect);
}

void CViewGesture::GrabGuideline(int index)
{
    m_kind = Kind::Guideline;
    m_guideline = index;
}

void CViewGesture::LetGoGuideline()
{
    if (m_kind == Kind::Guideline)
        m_kind = Kind::None;
    m_guideline = -1;
}

void CViewGesture::Nudge(const RectF& dirty, bool continuing)
{
    if (m_kind == Kind::None)
        m_kind = Kind::Nudge;
    if (continuing)
        RectF::Union(m_area, m_area, dirty);
    else
        m_area = dirty;
    m_nudged = true;
}

bool CViewGesture::EndNudges()
{
    if (m_kind == Kind::Nudge)
        m_kind = Kind::None;
    // Read before the reset, so a second call with no nudge in between returns false.
    const bool nudged = m_nudged;
    m_nudged = false;
    return nudged;
}
