// The drawing tools' input services: the item under the pointer for
// following and edge snapping, the drag step of the pen and shape tools, the
// copies of the frame's settings, the label tool's release, the restart of
// the feature tool's path, and the landmass a river lies in.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/label/LabelItem.h"
#include "items/label/LabelToolSettings.h"
#include "items/landmass/LandmassItem.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "view/ViewPainter.h"

#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

const PointF kEverything(-1, -1);

// Left and top inclusive, right and bottom exclusive.
bool InBounds(const RectF& r, const PointF& p)
{
    return r.X <= p.X && p.X < r.X + r.Width && r.Y <= p.Y && p.Y < r.Y + r.Height;
}

}  // namespace

// ---- the item under the pointer ----------------------------------------------------------------

CItem* CQLMView::GetSnapTarget() const
{
    // The remembered item may have been deleted since (an undo, a delete):
    // it counts only while the map still holds it under its id.
    if (!HoldsItem(m_snapTarget, m_snapTargetId))
        return nullptr;
    return m_snapTarget;
}

void CQLMView::SetSnapTarget(CItem* item)
{
    m_snapTarget = item;
    m_snapTargetId = item ? item->GetId() : 0;
}

CItem* CQLMView::FindSnapItemAt(const PointF& p, int typeArg)
{
    if (CItem* target = GetSnapTarget()) {
        if (target->HitItem(p, typeArg, target) == target)
            return target;
    }
    return FindUnderPointer(p, typeArg, false);
}

CItem* CQLMView::FindItemPartAt(const PointF& p, int typeArg)
{
    return FindUnderPointer(p, typeArg, true);
}

CItem* CQLMView::FindUnderPointer(const PointF& p, int typeArg, bool part)
{
    CDocVars* vars = DocVars();
    if (!vars || vars->GetItems().empty())
        return nullptr;
    auto hit = [&](CItem* item) -> CItem* {
        if (!part)
            return item->HitItem(p, typeArg, nullptr);
        int partCode = 0;
        return item->HitItemPart(p, p, typeArg, partCode);
    };
    const auto& items = vars->GetItems();
    CLandmassItem* base = items.front().get();
    int childType = 0;
    if (base && base->FindChildAt(p, CViewContext(GetViewContext()), &childType, false))
        return hit(base);
    for (size_t i = items.size(); i-- > 1;) {
        CItem* item = items[i].get();
        if (!item || !item->IsShown() || !InBounds(item->GetBounds(false), p))
            continue;
        if (CItem* found = hit(item))
            return found;
    }
    return nullptr;
}

// ---- settings copies -----------------------------------------------------------------------------

CAdvancedSettingsRecord CQLMView::GetAdvancedSettings() const
{
    return m_mainFrame ? m_mainFrame->GetAdvancedSettings() : CAdvancedSettingsRecord();
}

bool CQLMView::IsGridShown() const
{
    return m_doc && m_doc->GetGrid().IsShown();
}

// ---- the right click of the feature tool's path placements ------------------------------------------

void CQLMView::RestartCurrentTool()
{
    const CViewContext context = GetViewContext();
    ReleaseCanvasCapture();
    FinishDrawing(context.ToolId, context.ToolKind, true, false, false);
    DeselectAll(true, false, nullptr);
    if (m_mainFrame)
        PostToMainFrame(ToolChangedEvent, context.ToolId, context.ToolKind);
    TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kEverything);
}

CLandmassItem* CQLMView::FindRiverContainer(const PointF& first, const PointF* last, bool coast)
{
    CDocVars* vars = DocVars();
    if (!vars)
        return nullptr;
    const CViewContext& context = GetViewContext();
    std::vector<CLandmassItem*> near;
    if (last)
        Painter().CollectTopItemsNear({first, *last}, near);
    else
        Painter().CollectTopItemsNear({first}, near);
    for (CLandmassItem* top : near)
        if (ItemAcceptsAt(top, first, context) || (last && ItemAcceptsAt(top, *last, context)) ||
            (coast && top->HitOutline(first)))
            return top;
    return nullptr;
}
