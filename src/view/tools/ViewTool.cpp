#include "view/tools/ViewTool.h"

#include "document/AtlavantDoc.h"
#include "records/ItemProperties.h"
#include "view/QLMView.h"
#include "view/ViewEvents.h"

#include <cmath>

using Gdiplus::PointF;

void CViewTool::Press(PointF&, const wxMouseEvent&) {}

PointF CViewTool::Drag(const PointF& raw, const PointF&)
{
    return raw;
}

void CViewTool::Hover(const PointF&) {}

void CViewTool::Release(const PointF&, const PointF&) {}

void CViewTool::RightRelease(const PointF&) {}

void CViewTool::DoubleClick(const PointF&) {}

bool CViewTool::Cancel()
{
    const CViewContext& context = Context();
    if (!context.LeftDown)
        return false;
    // The release comes where the pointer was last seen over the map (the
    // press itself for a gesture that never moved).
    const PointF& last = context.CursorPoint;
    const bool seen = std::isfinite(last.X) && std::isfinite(last.Y) && last.X != -1;
    m_view.ReleaseLeftButton(seen ? last : context.DownPoint);
    return true;
}

void CViewTool::Finish(const PointF&)
{
    m_view.FinishAndRestartTool(true);
    m_view.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
}

void CViewTool::StepSizeByWheel(bool up, const PointF&)
{
    m_view.StepDrawingFractalVariant(up ? CItem::FRACTAL_STEP_FORWARD : CItem::FRACTAL_STEP_BACK);
}

void CViewTool::TakePanelRecord(const CItemProperties& record)
{
    if (CItem* working = GiveDefaultsPanelRecord(record)) {
        m_view.AddChangedArea(working->GetDrawnBounds(true), false);
        m_view.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kNoPoint);
    }
}

CItem* CViewTool::GiveDefaultsPanelRecord(const CItemProperties& record)
{
    CItem* working = Doc() ? Doc()->GetWorkingItem(record.GetItemType()) : nullptr;
    if (working)
        working->ApplyProperties(&record);
    m_view.ChangeDefaultProperties(int(record.GetItemType()),
                                   [&](CItemProperties& current) { current.Assign(record); });
    return working;
}

bool CViewTool::IsPanning() const
{
    const CViewContext& context = Context();
    return context.SpaceDown || context.HandMode;
}

PointF CViewTool::SnapDragPoint(const PointF& raw) const
{
    CAtlavantDoc* doc = Doc();
    const bool grid = doc && doc->GetGrid().IsShown();
    if (grid && SnapMode() == SNAP_EDGE)
        return m_view.SnapToGridByMode(raw, SNAP_EDGE);
    if (grid && SnapMode() == SNAP_CENTER)
        return m_view.SnapToGridByMode(raw, SNAP_CENTER);
    PointF p = raw;
    if (doc && !doc->GetGuidelines().empty())
        m_view.SnapToGuidelines(p, raw);
    return p;
}

PointF CEditingTool::Drag(const PointF& raw, const PointF& previous)
{
    if (raw.Equals(Context().CursorPoint)) {
        DragInPlace(raw);
        return raw;
    }
    PointF remembered = raw;
    const PointF p = SnapDrag(raw, previous, remembered);
    DragTo(p, raw);
    return remembered;
}

PointF CEditingTool::SnapDrag(const PointF& raw, const PointF&, PointF&)
{
    return SnapDragPoint(raw);
}
