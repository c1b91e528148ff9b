/*
 * Draws stairs in one of two ways, chosen by the kind in the settings record. Segment stairs go
 * through the common pen flow of the base tool. For other kinds a press adds a point, a drag
 * stretches the preview, and the release reads the item's placement state to add the size point,
 * finish or wait. The kind is read afresh on each event, so it must not change while a drawing is
 * open; taking new settings therefore commits that drawing first.
 */
#include "view/tools/DrawingTool.h"

#include "items/base/ViewContext.h"
#include "items/stairs/StairsItem.h"
#include "items/stairs/StairsToolSettings.h"
#include "records/ItemTypes.h"
#include "view/ActionHint.h"
#include "view/RedrawQueue.h"

using Gdiplus::PointF;

namespace {

const PointF kUnset(-1, -1);

// False also for a null record or one of another tool, which sends those to the common pen flow.
bool IsPlacedByClicks(const CToolSettings* settings)
{
    const auto* stairs = dynamic_cast<const CStairsToolSettings*>(settings);
    return stairs && stairs->StairsKind != CStairsToolSettings::kSegment;
}

// The kind of stairs of the record; without one, stairs along a path.
int StairsKindOf(const CToolSettings* settings)
{
    const auto* stairs = dynamic_cast<const CStairsToolSettings*>(settings);
    return stairs ? stairs->StairsKind : CStairsToolSettings::kSegment;
}

bool IsSpiralOrPlatform(int kind)
{
    return kind == CStairsToolSettings::kSpiral || kind == CStairsToolSettings::kPlatform;
}

}  // namespace

bool CStairsTool::CommitsDrawing(CItem& item, const CToolSettings* settings, bool)
{
    const int kind = StairsKindOf(settings);
    const int count = item.GetPointCount();
    // A spiral with one point passes and with two does not, while a segment needs two. A kind that
    // is none of the three gives false at any count.
    return kind == CStairsToolSettings::kSegment ? count > 1 : IsSpiralOrPlatform(kind) && count == 1;
}

int CStairsTool::DrawingHint(const CItem& item, const CToolSettings* settings) const
{
    const auto* stairs = ItemCast<CStairsItem>(&item);
    if (!stairs || !dynamic_cast<const CStairsToolSettings*>(settings) || !IsSpiralOrPlatform(StairsKindOf(settings)))
        return HINT_NONE;
    const int state = stairs->GetPlacementState();
    if (state == CStairsItem::kSizeSet)
        return HINT_SET_START_ANGLE;
    if (state == CStairsItem::kStartAngleSet)
        return HINT_SET_END_ANGLE;
    return HINT_NONE;
}

bool CStairsTool::SnapsAngleAlways(const CToolSettings* settings) const
{
    return StairsKindOf(settings) == CStairsToolSettings::kSegment;
}

bool CStairsTool::DrawsSegments() const
{
    return StairsKindOf(SettingsOf(TOOL_STAIRS)) == CStairsToolSettings::kSegment;
}

void CStairsTool::TakeSettings(ToolId tool, const CToolSettings& settings)
{
    const auto* record = dynamic_cast<const CStairsToolSettings*>(&settings);
    // The stored record still holds the old kind while Retool runs, so the drawing is committed
    // under the kind it was begun with; it is overwritten last.
    auto* stored = dynamic_cast<CStairsToolSettings*>(SettingsOf(tool));
    if (!record)
        return;
    // Other stairs are drawn otherwise: the drawing under way is committed
    // and the tool made ready again.
    if (stored && record->StairsKind != stored->StairsKind)
        m_services.Retool(true);
    // Looked up only after Retool, so that the new settings do not reach the drawing just
    // committed.
    if (CItem* item = GetInProgressItem(GetToolItemType(tool)))
        item->ApplyToolSettings(*record);
    if (stored)
        *stored = *record;
}

void CStairsTool::PressItem(PointF& p, CItem*, CToolSettings*)
{
    StairsToolDown(p);
}

void CStairsTool::DragItem(const PointF& p, CItem* item, CToolSettings* settings)
{
    if (!IsPlacedByClicks(settings)) {
        CDrawingTool::DragItem(p, item, settings);
        return;
    }
    // Spiral and platform stairs are sized by the drag.
    if (item) {
        item->BeginStroke(SnapHoverPoint(p, false));
        Redraw().Invalidate(item->GetDrawnBounds(true));
        m_services.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kUnset);
    }
}

void CStairsTool::ReleaseItem(const PointF& p, CItem*, CToolSettings*)
{
    StairsButtonUp(p);
}

void CStairsTool::StairsToolDown(const PointF& point)
{
    CToolSettings* settings = SettingsOf(TOOL_STAIRS);
    CItem* item = GetInProgressItem(int(ItemType::Stairs));
    if (!IsPlacedByClicks(settings)) {
        // PressPen takes a point it may change, hence the copy.
        PointF p = point;
        PressPen(p, item, settings);
        return;
    }
    if (!item)
        return;
    // The record is not null here, since IsPlacedByClicks refuses null.
    item->ApplyToolSettings(*settings);
    item->SetViewState(CViewContext(Context()));
    item->AddDrawingPoint(point);
    // Holding the mouse lets the release arrive even when the drag leaves the canvas.
    CaptureMouse();
}

void CStairsTool::StairsButtonUp(const PointF& point)
{
    CToolSettings* settings = SettingsOf(TOOL_STAIRS);
    CItem* item = GetInProgressItem(int(ItemType::Stairs));
    if (!IsPlacedByClicks(settings)) {
        ReleasePen(point, item, settings);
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
        m_services.RunFinishSequence(true);
        break;
    // In the states between, the release adds nothing and the drawing waits for the next press.
    default:
        break;
    }
}
