// The Measure tool's press and hover. In Select Mode a click measures the
// deepest shown item under it; in Draw Mode clicks build a measuring path,
// straight or, with Following, along the outline of an item. The tool adds
// nothing to the map and records nothing for undo; finishing the drawing
// empties its item.
#include "view/tools/EditingTools.h"

#include "document/AtlavantDoc.h"
#include "items/base/ViewContext.h"
#include "items/landmass/LandmassItem.h"
#include "map/MapSettings.h"
#include "map/MeasureToolItem.h"
#include "map/MeasureToolSettings.h"
#include "records/ItemTypes.h"
#include "view/ActionHint.h"
#include "view/MapItems.h"
#include "view/RedrawQueue.h"

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

const PointF kEverything(-1, -1);

}  // namespace

bool CMeasureTool::DrawsSegments() const
{
    const auto* measure = dynamic_cast<const CMeasureToolSettings*>(SettingsOf(TOOL_MEASURE));
    return !measure || !measure->SelectMode;
}

void CMeasureTool::MeasureToolDown(const PointF& point)
{
    if (!Doc())
        return;
    CMeasureToolItem& measure = Doc()->GetMeasureToolItem();
    measure.SetMapSettings(GetMapSettings());
    if (const CToolSettings* settings = SettingsOf(TOOL_MEASURE))
        measure.ApplyToolSettings(*settings);
    const CMeasureToolSettings& settings = measure.GetSettings();

    if (settings.SelectMode) {
        // The topmost item under the point, searched down to its deepest
        // shown child.
        GraphicsPath outline(Gdiplus::FillModeAlternate);
        CItem* hit = nullptr;
        if (CDocVars* vars = m_services.DocVars()) {
            const auto& items = vars->GetItems();
            for (size_t i = items.size(); i-- > 0 && !hit;) {
                CLandmassItem* top = items[i].get();
                hit = top ? top->FindItemAtPoint(point, CViewContext(Context())) : nullptr;
            }
        }
        if (hit) {
            hit->AppendMeasuredOutline(&outline);
            measure.SetMeasuredItem(&outline, hit->GetGeometryKind(), hit->GetType(), point);
        } else {
            measure.SetMeasuredItem(nullptr, 0, 0, point);
        }
        Redraw().InvalidateEverything();
        m_services.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kEverything);
        return;
    }

    // Draw Mode: the click takes the direction the hover showed.
    PointF p = point;
    if (measure.GetPointCount() > 0 && m_services.IsAngleSnapActive(CToolSettings::kPenLine))
        p = m_services.SnapAngle(p, measure.GetLastPoint());
    if (!settings.Following) {
        measure.AddDrawingPoint(p);
        m_services.SetSnapTarget(nullptr);
        return;
    }
    const int type = int(ItemType::MeasureTool);
    CItem* under = m_services.FindSnapItemAt(p, type);
    if (measure.GetPointCount() > 0) {
        const PointF last = measure.GetLastPoint();
        CItem* traced = m_services.FindSnapItemAt(last, type);
        if (traced && traced == under) {
            // Along the outline from the last point to its edge point
            // nearest the click; a section of nothing leaves the click
            // without effect.
            GraphicsPath section(Gdiplus::FillModeAlternate);
            traced->GetOutlineSection(&section, nullptr, last, MapItems::SnapOntoEdge(traced, p), measure.GetBasePath(),
                                      nullptr);
            if (section.GetPointCount() > 0) {
                measure.AppendSection(&section);
                m_services.SetSnapTarget(traced);
            }
            return;
        }
    }
    m_services.SetSnapTarget(under);
    if (under)
        p = MapItems::SnapOntoEdge(under, p);
    measure.AddDrawingPoint(p);
}

void CMeasureTool::MeasureToolHover(const PointF& point)
{
    CViewContext& context = Context();
    if (!Doc())
        return;
    CMeasureToolItem& measure = Doc()->GetMeasureToolItem();
    if (const CToolSettings* settings = SettingsOf(TOOL_MEASURE))
        measure.ApplyToolSettings(*settings);
    const CMeasureToolSettings& settings = measure.GetSettings();
    if (settings.SelectMode) {
        context.CursorId = 0;
        return;
    }
    PointF p = point;
    if (measure.GetPointCount() > 0 && m_services.IsAngleSnapActive(CToolSettings::kPenLine))
        p = m_services.SnapAngle(p, measure.GetLastPoint());
    measure.BeginStroke(p);
    Hint().BeginHover(p);
    if (settings.Following)
        HoverFollowing(p, &measure, int(ItemType::MeasureTool), HINT_CONTINUE_FOLLOWING);
    Redraw().Invalidate(measure.GetDrawnBounds(true));
    m_services.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kEverything);
    context.CursorId = 10;
}

void CMeasureTool::TakeSettings(ToolId tool, const CToolSettings& settings)
{
    const auto* record = dynamic_cast<const CMeasureToolSettings*>(&settings);
    auto* stored = dynamic_cast<CMeasureToolSettings*>(SettingsOf(tool));
    if (!record || !Doc())
        return;
    CMeasureToolItem& measure = Doc()->GetMeasureToolItem();
    const Gdiplus::RectF before = measure.GetBounds(false);
    // What was measured in one mode means nothing in the other.
    const bool otherMode = record->SelectMode != (stored ? stored->SelectMode : measure.GetSettings().SelectMode);
    if (otherMode)
        measure.Reset();
    if (stored)
        *stored = *record;
    measure.ApplyToolSettings(*record);
    if (otherMode)
        m_services.AddChangedArea(before, false);
    m_services.AddChangedArea(measure.GetBounds(false), false);
    m_services.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kEverything);
}
