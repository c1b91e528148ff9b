// The placement of spiral and platform stairs over three presses: the first
// press sets the centre and its release the size, the second press the
// start angle, the third the end angle, and that press's release ends the
// drawing. Stairs along a path are drawn with the common pen handlers.
#include "view/QLMView.h"

#include "items/stairs/StairsItem.h"
#include "items/stairs/StairsToolSettings.h"
#include "view/MapWindow.h"
#include "view/ViewHost.h"

using Gdiplus::PointF;

namespace {

bool IsPlacedByClicks(const CToolSettings* settings)
{
    const auto* stairs = dynamic_cast<const CStairsToolSettings*>(settings);
    return stairs && stairs->StairsKind != CStairsToolSettings::kSegment;
}

}  // namespace

void CQLMView::StairsToolDown(const PointF& point)
{
    CToolSettings* settings = GetToolSettingsOf(TOOL_STAIRS);
    CItem* item = GetInProgressItem(int(ItemType::Stairs));
    if (!IsPlacedByClicks(settings)) {
        PointF p = point;
        PressDrawingTool(p, item, settings);
        return;
    }
    if (!item)
        return;
    item->ApplyToolSettings(*settings);
    item->SetViewState(CViewContext(GetViewContext()));
    item->AddDrawingPoint(point);
    if (m_canvas && !m_canvas->HasCapture())
        m_canvas->CaptureMouse();
}

void CQLMView::StairsButtonUp(const PointF& point)
{
    CToolSettings* settings = GetToolSettingsOf(TOOL_STAIRS);
    CItem* item = GetInProgressItem(int(ItemType::Stairs));
    if (!IsPlacedByClicks(settings)) {
        ReleaseDrawingTool(point, item, settings);
        return;
    }
    auto* stairs = ItemCast<CStairsItem>(item);
    if (!stairs)
        return;
    switch (stairs->GetPlacementState()) {
    case CStairsItem::kCentreSet:
        // Pressed at the centre, dragged and released: the size in one
        // gesture.
        stairs->AddDrawingPoint(point);
        break;
    case CStairsItem::kComplete:
        RunFinishSequence(true);
        break;
    default:
        break;
    }
}
