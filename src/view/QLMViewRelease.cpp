// The left-button release over the map: the capture ends, the point snaps
// (grid, cell centre or guidelines, as for the press) and the release
// routine of the current tool gets it. The guideline snapping that every
// mouse handler uses lives here too.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/building/BuildingToolSettings.h"
#include "map/GuidelineItem.h"
#include "view/MapWindow.h"
#include "view/ViewHost.h"

using Gdiplus::PointF;

namespace {

// Guidelines pull a coordinate within this many guideline widths.
constexpr double kGuidelineReach = 5.0;

// The release of a building ends its drag unless the press already placed
// it.
bool ReleasesBuilding(const CToolSettings* settings)
{
    const auto* building = dynamic_cast<const CBuildingToolSettings*>(settings);
    return !(building && building->IsPlacedByOneClick());
}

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
    if (m_canvas && m_canvas->HasCapture())
        m_canvas->ReleaseMouse();
    if (m_doc)
        m_doc->SetLastEditKind(0);
    CViewContext& context = GetViewContext();
    context.LeftDown = false;
    UpdateKeyState(event);
    const PointF raw = PointerToMap(event.GetPosition());
    const PointF p = SnapPressPoint(raw);

    const int tool = context.ToolId;
    const bool panning = context.SpaceDown || context.HandMode;
    if (context.ToolKind != 1 || panning) {
        if (tool == TOOL_PAN || panning) {
            OnPanUp(p);
        } else {
            switch (tool) {
            case TOOL_EDIT_SHAPE:
                OnEditShapeUp(p);
                break;
            case TOOL_ZOOM:
                StepZoom(p, !context.ControlDown);
                break;
            case TOOL_PARTITION:
                OnPartitionButtonUp(p);
                break;
            case TOOL_BOX_SELECT:
            case TOOL_SELECT:
            case TOOL_TRANSFORM:
                if (m_gesture.GetGuideline() == -1)
                    OnSelectToolUp(p);
                else
                    DropGuideline(raw);
                break;
            default:
                break;
            }
        }
    } else {
        CToolSettings* settings = m_mainFrame ? m_mainFrame->GetToolSettings(tool) : nullptr;
        CItem* item = GetInProgressItem(GetToolItemType(ToolId(tool)));
        switch (tool) {
        case TOOL_LANDMASS:
            LandmassButtonUp(p);
            break;
        case TOOL_RIVER:
            RiverButtonUp(p);
            break;
        case TOOL_LABEL:
            OnLabelToolUp(p, context.ShiftDown);
            break;
        case TOOL_FEATURE:
            ReleaseFeatureTool(p, item, settings);
            break;
        case TOOL_STAIRS:
            StairsButtonUp(p);
            break;
        case TOOL_LINK:
        case TOOL_OPENING:
        case TOOL_WALL_TOWER:
        case TOOL_WINDROSE:
            // These tools act on the press.
            break;
        case TOOL_BUILDING:
            if (ReleasesBuilding(settings))
                ReleaseDrawingTool(p, item, settings);
            break;
        default:
            if (tool > TOOL_LANDMASS && tool < TOOL_NONE)
                ReleaseDrawingTool(p, item, settings);
            break;
        }
    }
    // The drag of the selection or of its points ends here: items draw in
    // full again, even before the pointer moves on.
    if (context.Moving) {
        context.Moving = false;
        TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
    }
    m_gesture.End();
    event.Skip();
}
