// The left-button release over the map: the capture ends, the point snaps
// (grid, cell centre or guidelines, as for the press) and the release
// routine of the current tool gets it. A gesture cut short (the capture or
// the focus lost, a tool change, the map closing, Undo or Redo) ends here
// too, the way its release would end it. The guideline snapping that every
// mouse handler uses lives here as well.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/landmass/LandmassItem.h"
#include "map/GuidelineItem.h"
#include "view/MapWindow.h"
#include "view/ViewHost.h"
#include "view/tools/ViewTool.h"
#include "view/tools/ViewTools.h"

#include <cmath>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Guidelines pull a coordinate within this many guideline widths.
constexpr double kGuidelineReach = 5.0;

}  // namespace

void CQLMView::SnapToGuidelines(PointF& out, const PointF& in)
{
    out = in;
    if (!m_doc)
        return;
    const double reach = kGuidelineReach * m_doc->GetGuidelineProperties().GetOutline().GetSize();
    for (const CGuidelineItem& guideline : m_doc->GetGuidelines()) {
        const double g = guideline.GetLinePosition();
        const double v = guideline.GetOrientation() ? in.X : in.Y;
        if (g - reach <= v && v <= g + reach)
            (guideline.GetOrientation() ? out.X : out.Y) = Gdiplus::REAL(g);
    }
}

void CQLMView::OnLButtonUp(wxMouseEvent& event)
{
    UpdateKeyState(event);
    ReleaseLeftButton(PointerToMap(event.GetPosition()));
    event.Skip();
}

void CQLMView::ReleaseLeftButton(const PointF& raw)
{
    m_releasing = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_releasing};
    if (m_canvas && m_canvas->HasCapture())
        m_canvas->ReleaseMouse();
    if (m_doc)
        m_doc->SetLastEditKind(0);
    CViewContext& context = GetViewContext();
    context.LeftDown = false;
    const PointF p = SnapPressPoint(raw);

    m_tools->Current().Release(p, raw);
    // The drag of the selection or of its points ends here: items draw in
    // full again, even before the pointer moves on.
    if (context.Moving) {
        context.Moving = false;
        TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
    }
    if (context.RedrawPending) {
        context.RedrawPending = false;
        const wxSize map = GetMapSettings().Size;
        InvalidateMapRect(RectF(0, 0, Gdiplus::REAL(map.x), Gdiplus::REAL(map.y)));
        TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
    }
    m_gesture.End();
}

// ---- gestures cut short ---------------------------------------------------------------------------

bool CQLMView::EndGesture()
{
    if (m_releasing)
        return false;
    CViewContext& context = GetViewContext();
    bool ended = false;
    if (m_tools->Current().Cancel())
        ended = true;
    if (m_gesture.GetKind() == CViewGesture::Kind::Nudge) {
        EndNudgeSeries();
        ended = true;
    }
    if (context.Moving) {
        // A drag that no release could commit (its button state was lost)
        // draws in full again.
        context.Moving = false;
        TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
    }
    context.RightDown = false;
    m_gesture.End();
    if (CLandmassItem* root = DocVars() ? DocVars()->GetBaseLandmass() : nullptr)
        root->CloseEdit();
    return ended;
}

void CQLMView::OnMouseCaptureLost()
{
    EndGesture();
    m_redraw.InvalidateEverything();
    TriggerScreenUpdate(DRAW_OVERLAY, nullptr, PointF(-1, -1));
}

void CQLMView::OnCanvasFocusLost()
{
    // Keys held on the canvas are not heard of again: a nudge series ends
    // as its key-up would end it, and so does a drag.
    EndGesture();
}

bool CQLMView::IsGestureLeftOpen()
{
    const CViewContext& context = GetViewContext();
    switch (m_gesture.GetKind()) {
    case CViewGesture::Kind::None:
        // Items drawn as dragged with no gesture to commit them.
        return context.Moving && !context.LeftDown;
    case CViewGesture::Kind::Transform:
    case CViewGesture::Kind::Guideline:
        // Only the button's release may end these.
        return !context.LeftDown;
    case CViewGesture::Kind::Nudge:
        // Only the arrow's key-up, which a canvas without the focus never
        // hears.
        return m_canvas && !m_canvas->HasFocus();
    }
    return false;
}
