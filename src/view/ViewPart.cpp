/*
 * Lends a view part its view's state through m_view. The pointers are read from the view on each
 * call and not kept, so a part sees a changed document or canvas at once.
 */
#include "view/ViewPart.h"

#include "view/MapWindow.h"
#include "view/QLMView.h"
#include "view/ViewHost.h"

CViewContext& CViewPart::Context() const
{
    return m_view.GetViewContext();
}

CAtlavantDoc* CViewPart::Doc() const
{
    return m_view.m_doc;
}

CMapWindow* CViewPart::Canvas() const
{
    return m_view.m_canvas;
}

CViewHost* CViewPart::Host() const
{
    return m_view.m_mainFrame;
}

// Without a host the answer is null, so callers must test it.
CToolSettings* CViewPart::SettingsOf(int tool) const
{
    return m_view.m_mainFrame ? m_view.m_mainFrame->GetToolSettings(tool) : nullptr;
}

CRedrawQueue& CViewPart::Redraw() const
{
    return m_view.m_redraw;
}

CActionHint& CViewPart::Hint() const
{
    return m_view.m_actionHint;
}

CViewGesture& CViewPart::Gesture() const
{
    return m_view.m_gesture;
}

int CViewPart::SnapMode() const
{
    return m_view.m_snapMode;
}

CPictureLibrary* CViewPart::FeatureLibrary() const
{
    return m_view.m_featureLibrary;
}

CPictureLibrary* CViewPart::TextureLibrary() const
{
    return m_view.m_textureLibrary;
}

void CViewPart::ShowStampPreviewAt(const Gdiplus::PointF& p) const
{
    m_view.m_stampPreviewAt = p;
}

// Asks for the capture only when a canvas exists and does not hold it yet: wxWidgets expects each
// CaptureMouse to be matched by one release.
void CViewPart::CaptureMouse() const
{
    if (CMapWindow* canvas = m_view.m_canvas; canvas && !canvas->HasCapture())
        canvas->CaptureMouse();
}
