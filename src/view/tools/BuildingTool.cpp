#include "view/tools/DrawingTool.h"

#include "items/base/Item.h"
#include "items/base/ViewContext.h"
#include "records/ItemTypes.h"
#include "records/ToolTable.h"

using Gdiplus::PointF;

void CBuildingTool::TakeSettings(ToolId tool, const CToolSettings& settings)
{
    // The record's panel choice is its draw style; a record without one is
    // not the tool's.
    const int style = settings.GetPanelChoice();
    if (style < 0)
        return;
    CToolSettings* stored = SettingsOf(tool);
    const int keptStyle = stored ? stored->GetPanelChoice() : style;
    if (stored)
        stored->Assign(settings);
    if (CItem* item = GetInProgressItem(GetToolItemType(tool))) {
        item->TakePanelChoice(style);
        if (item->GetPointCount() > 0 || settings.FixedSize)
            item->ApplyToolSettings(settings);
    }
    // Another draw style needs the tool's cursor and options again; the
    // drawing stays.
    if (style != keptStyle)
        m_services.Retool(false);
}

bool CBuildingTool::CompletesWithOneClick(const ToolDrawing& row, const CToolSettings* settings) const
{
    return (settings && settings->IsPlacedByOneClick()) || CDrawingTool::CompletesWithOneClick(row, settings);
}

void CBuildingTool::ReleaseItem(const PointF& p, CItem* item, CToolSettings* settings)
{
    // The release ends the drag that spans a building, unless the press
    // placed it with its one click.
    if (!(settings && settings->IsPlacedByOneClick()))
        CDrawingTool::ReleaseItem(p, item, settings);
}
