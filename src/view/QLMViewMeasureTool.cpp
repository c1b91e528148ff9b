// The Measure tool's press and hover. In Select Mode a click measures the
// deepest shown item under it; in Draw Mode clicks build a measuring path,
// straight or, with Following, along the outline of an item. The tool adds
// nothing to the map and records nothing for undo; finishing the drawing
// empties its item.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/building/BuildingItem.h"
#include "items/landmass/LandmassItem.h"
#include "map/MeasureToolItem.h"

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

const PointF kEverything(-1, -1);

}  // namespace

void CQLMView::MeasureToolDown(const PointF& point)
{
    if (!m_doc)
        return;
    CMeasureToolItem& measure = m_doc->GetMeasureToolItem();
    measure.SetMapSettings(GetMapSettings());
    if (const CToolSettings* settings = GetToolSettingsOf(TOOL_MEASURE))
        measure.ApplyToolSettings(*settings);
    const CMeasureToolSettings& settings = measure.GetSettings();

    if (settings.SelectMode) {
        // The topmost item under the point, searched down to its deepest
        // shown child.
        GraphicsPath outline(Gdiplus::FillModeAlternate);
        CItem* hit = nullptr;
        if (CDocVars* vars = DocVars()) {
            const auto& items = vars->GetItems();
            for (size_t i = items.size(); i-- > 0 && !hit;) {
                CLandmassItem* top = items[i].get();
                hit = top ? top->FindItemAtPoint(point, CViewContext(GetViewContext())) : nullptr;
            }
        }
        if (hit) {
            if (hit->GetType() == int(ItemType::Building))
                ItemCast<CBuildingItem>(hit)->AppendOutlineTo(&outline);
            else if (GraphicsPath* path = hit->GetPath())
                outline.AddPath(path, false);
            measure.SetMeasuredItem(&outline, hit->GetGeometryKind(), hit->GetType(), point);
        } else {
            measure.SetMeasuredItem(nullptr, 0, 0, point);
        }
        m_redraw.InvalidateEverything();
        TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kEverything);
        return;
    }

    // Draw Mode: the click takes the direction the hover showed.
    PointF p = point;
    if (measure.GetPointCount() > 0 && IsAngleSnapActive(CToolSettings::kPenLine))
        p = SnapAngle(p, measure.GetLastPoint());
    if (!settings.Following) {
        measure.AddDrawingPoint(p);
        SetSnapTarget(nullptr);
        return;
    }
    const int type = int(ItemType::MeasureTool);
    CItem* under = FindSnapItemAt(p, type);
    if (measure.GetPointCount() > 0) {
        const PointF last = measure.GetLastPoint();
        CItem* traced = FindSnapItemAt(last, type);
        if (traced && traced == under) {
            // Along the outline from the last point to its edge point
            // nearest the click; a section of nothing leaves the click
            // without effect.
            GraphicsPath section(Gdiplus::FillModeAlternate);
            traced->GetOutlineSection(&section, nullptr, last, SnapOntoEdge(traced, p), measure.GetBasePath(),
                                      nullptr);
            if (section.GetPointCount() > 0) {
                measure.AppendSection(&section);
                SetSnapTarget(traced);
            }
            return;
        }
    }
    SetSnapTarget(under);
    if (under)
        p = SnapOntoEdge(under, p);
    measure.AddDrawingPoint(p);
}

void CQLMView::MeasureToolHover(const PointF& point)
{
    CViewContext& context = GetViewContext();
    if (!m_doc)
        return;
    CMeasureToolItem& measure = m_doc->GetMeasureToolItem();
    if (const CToolSettings* settings = GetToolSettingsOf(TOOL_MEASURE))
        measure.ApplyToolSettings(*settings);
    const CMeasureToolSettings& settings = measure.GetSettings();
    if (settings.SelectMode) {
        context.CursorId = 0;
        return;
    }
    PointF p = point;
    if (measure.GetPointCount() > 0 && IsAngleSnapActive(CToolSettings::kPenLine))
        p = SnapAngle(p, measure.GetLastPoint());
    measure.BeginStroke(p);
    m_actionHint.BeginHover(p);
    if (settings.Following)
        HoverFollowing(p, &measure, int(ItemType::MeasureTool), HINT_CONTINUE_FOLLOWING);
    m_redraw.Invalidate(measure.GetDrawnBounds(true));
    TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kEverything);
    context.CursorId = 10;
}
