#include "view/ViewToolServices.h"

#include "view/MapWindow.h"
#include "view/QLMView.h"
#include "view/ViewHost.h"
#include "view/ViewPainter.h"

using Gdiplus::PointF;

CViewContext& CViewToolServices::Context() const
{
    return m_view.GetViewContext();
}

CAtlavantDoc* CViewToolServices::Doc() const
{
    return m_view.m_doc;
}

CDocVars* CViewToolServices::DocVars() const
{
    return m_view.DocVars();
}

CMapWindow* CViewToolServices::Canvas() const
{
    return m_view.m_canvas;
}

CViewHost* CViewToolServices::Host() const
{
    return m_view.m_mainFrame;
}

CToolSettings* CViewToolServices::SettingsOf(int tool) const
{
    return m_view.m_mainFrame ? m_view.m_mainFrame->GetToolSettings(tool) : nullptr;
}

CPictureLibrary* CViewToolServices::FeatureLibrary() const
{
    return m_view.m_featureLibrary;
}

CPictureLibrary* CViewToolServices::TextureLibrary() const
{
    return m_view.m_textureLibrary;
}

int CViewToolServices::SnapMode() const
{
    return m_view.m_snapMode;
}

bool CViewToolServices::IsGridShown() const
{
    return m_view.IsGridShown();
}

CViewGesture& CViewToolServices::Gesture() const
{
    return m_view.m_gesture;
}

CActionHint& CViewToolServices::Hint() const
{
    return m_view.m_actionHint;
}

CRedrawQueue& CViewToolServices::Redraw() const
{
    return m_view.m_redraw;
}

void CViewToolServices::ShowStampPreviewAt(const PointF& p) const
{
    m_view.m_stampPreviewAt = p;
}

void CViewToolServices::EndedOnRelease(int tool) const
{
    m_view.m_endedOnReleaseTool = tool;
}

void CViewToolServices::CaptureMouse() const
{
    if (CMapWindow* canvas = m_view.m_canvas; canvas && !canvas->HasCapture())
        canvas->CaptureMouse();
}

void CViewToolServices::CaptureForPen(int pen) const
{
    m_view.CaptureForPen(pen);
}

Gdiplus::Bitmap** CViewToolServices::ReserveCacheSlot() const
{
    return m_view.ReserveCacheSlot();
}

void CViewToolServices::GiveBackCacheSlot(Gdiplus::Bitmap** cell) const
{
    m_view.GiveBackCacheSlot(cell);
}

CItem* CViewToolServices::FindHostAt(const PointF& q) const
{
    return m_view.FindHostAt(q);
}

CItem* CViewToolServices::FindTopItemAt(const PointF& q, bool includeBase) const
{
    return m_view.FindTopItemAt(q, includeBase);
}

CItem* CViewToolServices::FindChildOfTypeAt(CItem* host, int type, const PointF& p, bool fromLast,
                                            const PointF* also) const
{
    return m_view.FindChildOfTypeAt(host, type, p, fromLast, also);
}

CLandmassItem* CViewToolServices::FindRiverContainer(const PointF& first, const PointF* last, bool coast) const
{
    return m_view.FindRiverContainer(first, last, coast);
}

void CViewToolServices::CollectTopItemsNear(std::initializer_list<PointF> points,
                                            std::vector<CLandmassItem*>& out) const
{
    m_view.Painter().CollectTopItemsNear(points, out);
}

void CViewToolServices::CollectTopLabelHostsAt(const PointF& p, std::vector<CLandmassItem*>& out) const
{
    m_view.Painter().CollectTopLabelHostsAt(p, out);
}

void CViewToolServices::PressFirstPoint(PointF& point, CItem* item, const CToolSettings& settings) const
{
    m_view.PressFirstPoint(point, item, settings);
}

void CViewToolServices::PressFurtherPoint(PointF& point, CItem* item, const CToolSettings& settings,
                                          FollowingClick tracing) const
{
    m_view.PressFurtherPoint(point, item, settings, tracing);
}

bool CViewToolServices::EndAdditionIfReached(CItem* item, const PointF& p) const
{
    return m_view.EndAdditionIfReached(item, p);
}

void CViewToolServices::HoverEditTarget(const PointF& p, CItem* item, int operation) const
{
    m_view.HoverEditTarget(p, item, operation);
}

void CViewToolServices::StepThroughCells(CItem* item, const PointF& p) const
{
    m_view.StepThroughCells(item, p);
}

void CViewToolServices::AdoptLookOf(CItem* item, CItem* source) const
{
    m_view.AdoptLookOf(item, source);
}

void CViewToolServices::JoinItemUnder(CItem* item, const PointF& p) const
{
    m_view.JoinItemUnder(item, p);
}

void CViewToolServices::PostToolPropertiesChanged(int itemType, int tool) const
{
    m_view.PostToolPropertiesChanged(itemType, tool);
}
