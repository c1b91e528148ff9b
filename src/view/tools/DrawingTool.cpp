/*
 * Turns the mouse and wheel events of the drawing tools into changes to the item in progress.
 * Press, drag, hover and release look up the current tool in the shared context, fetch its stored
 * settings and its item, and go on to PressItem, DragItem, HoverItem or ReleaseItem, which by
 * default run the pen routines. Where the tool's row asks for it, a press or hover is first pushed
 * past the map edge and then snapped to an angle, and a pen swapped by the push is put back
 * afterwards. New settings and wheel steps go to the stored values first, then to the item.
 */
#include "view/tools/DrawingTool.h"

#include "document/AtlavantDoc.h"
#include "items/base/ViewContext.h"
#include "map/MapSettings.h"
#include "records/ItemProperties.h"
#include "records/ItemTypes.h"
#include "records/ToolTable.h"
#include "view/ActionHint.h"
#include "view/MapWindow.h"
#include "view/RedrawQueue.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <optional>

using Gdiplus::PointF;

namespace {

// Stands for "no point": the last point when there is no item, and the place of a repaint that has
// none.
const PointF kUnset(-1, -1);

// The snapping that the area tools with "Snap to Edge" apply around a press
// or a hover: the point and the item's last point are pushed past the map
// edge; when both moved the pen draws a straight line (unless freehand)
// until Restore puts the remembered pen back.
class CEdgePush {
public:
    // Remembers the pen before anything can change it. Without settings, or with "Snap to Edge"
    // off, p stays as it is and m_both stays false, which makes Restore do nothing.
    CEdgePush(const CToolServices& view, CItem* item, CToolSettings* settings, PointF& p, const wxSize& map)
        : m_item(item), m_settings(settings), m_pen(settings ? settings->PenType : kNoPenType)
    {
        if (!settings || !settings->SnapToEdge)
            return;
        bool lastMoved = false;
        bool pointMoved = false;
        const PointF last = item ? item->GetLastPoint() : kUnset;
        // Only the flag matters here; the pushed position is dropped, and the item's own last
        // point is not changed.
        view.PushPastMapEdge(last, map.x, map.y, &lastMoved);
        p = view.PushPastMapEdge(p, map.x, map.y, &pointMoved);
        // The line pen is for a segment with both ends pushed. If only the new point moved, p
        // keeps its pushed place but the pen stays.
        m_both = lastMoved && pointMoved;
        if (m_both && settings->PenType != CToolSettings::kPenFreehand)
            settings->PenType = CToolSettings::kPenLine;
    }
    // The pen type before the push.
    int GetPen() const { return m_pen; }
    // Has to be called by hand, as no destructor does it: a return between the push and this call
    // would leave the line pen in the tool's stored settings. The item gets the settings again
    // because it may have taken the line pen meanwhile.
    void Restore()
    {
        if (!m_both)
            return;
        m_settings->PenType = m_pen;
        if (m_item)
            m_item->ApplyToolSettings(*m_settings);
    }

private:
    CItem* m_item;
    CToolSettings* m_settings;
    int m_pen;
    bool m_both = false;
};


// The drawing row of a tool that this tool draws with (the pen, landmass,
// river and stairs flows); null for the placement tools and the tools of
// the view.
const ToolDrawing* FindDrawingRow(int tool)
{
    const ToolInfo* info = FindToolInfo(tool);
    if (!info)
        return nullptr;
    // The result points into the tool's own table entry and is not the caller's to free. For any
    // other flow it is null, which makes PressAt and HoverAt do nothing.
    switch (info->drawing.flow) {
    case ToolFlow::Pen:
    case ToolFlow::Landmass:
    case ToolFlow::River:
    case ToolFlow::Stairs:
        return &info->drawing;
    default:
        return nullptr;
    }
}

}  // namespace

// Both conditions count: a fixed size with another pen is no fixed shape. Null settings give
// false.
bool IsFixedShape(const CToolSettings* s)
{
    return s && s->PenType == CToolSettings::kPenDragShape && s->FixedSize;
}

// Without an item there is no last point to measure the angle from, so p stays as it is.
void CDrawingTool::SnapAngleOfPen(PointF& p, CItem* item, int pen) const
{
    if (item && m_services.IsAngleSnapActive(pen))
        p = m_services.SnapAngle(p, item->GetLastPoint());
}

namespace {

// The angle snapping of a row's rule for the item's next point drawn with
// pen; always says whether a rule of every pen snaps this point.
void SnapAngleByRow(const CToolServices& view, CViewHost* host, ToolAngleSnap rule, PointF& p, CItem* item, int pen,
                    bool always)
{
    if (!item)
        return;
    switch (rule) {
    case ToolAngleSnap::None:
        return;
    case ToolAngleSnap::ByPen:
        if (view.IsAngleSnapActive(pen))
            p = view.SnapAngle(p, item->GetLastPoint());
        return;
    case ToolAngleSnap::Always:
        if (!always)
            return;
        // Without a host only Shift can turn the snap on.
        if ((host && host->GetAngleSnap()) || view.Context().ShiftDown)
            p = view.SnapAngle(p, item->GetLastPoint());
        return;
    }
}

}  // namespace

// A hint mode of HINT_NONE means that a click has nothing to act on, so the press is dropped.
// Otherwise p comes back pushed and snapped, since PressAt works on the caller's point.
void CDrawingTool::Press(PointF& p, const wxMouseEvent&)
{
    if (Hint().GetMode() != HINT_NONE)
        PressAt(p);
}

PointF CDrawingTool::Drag(const PointF& raw, const PointF&)
{
    // An event at the point the cursor already has would add nothing. This needs CursorPoint to
    // still hold the previous position when Drag is called.
    if (!raw.Equals(Context().CursorPoint))
        DragAt(raw);
    return raw;
}

void CDrawingTool::Hover(const PointF& raw)
{
    HoverAt(SnapHoverPoint(raw, false));
}

void CDrawingTool::PressAt(PointF& p)
{
    const int tool = Context().ToolId;
    const ToolDrawing* row = FindDrawingRow(tool);
    if (!row)
        return;
    CToolSettings* settings = SettingsOf(tool);
    CItem* item = GetInProgressItem(GetToolItemType(ToolId(tool)));
    // "Snap to Edge" pushes the points past the edges for the press; the
    // angle snaps by the pen the press began with.
    std::optional<CEdgePush> push;
    // Kept apart from the settings because the push may set PenType to the line pen, while the
    // ByPen rule must be asked about the pen the user chose.
    int pen = settings ? settings->PenType : kNoPenType;
    if (row->pushesPastEdge) {
        push.emplace(m_services, item, settings, p, GetMapSettings().Size);
        pen = push->GetPen();
    }
    SnapAngleByRow(m_services, Host(), row->pressAngle, p, item, pen, SnapsAngleAlways(settings));
    PressItem(p, item, settings);
    // Goes before the one-click test: that test reads PenType, and a fixed drag shape with the
    // line pen still in place would not count as complete.
    if (push)
        push->Restore();
    if (CompletesWithOneClick(*row, settings))
        m_services.FinishAndRestartTool(false);
}

void CDrawingTool::DragAt(const PointF& p)
{
    const CViewContext& context = Context();
    const int tool = context.ToolId;
    const ToolDrawing* row = FindDrawingRow(tool);
    CToolSettings* settings = SettingsOf(tool);
    CItem* item = GetInProgressItem(GetToolItemType(ToolId(tool)));
    // Tools without a drawing row skip DragItem and go straight to the pen drag. The point gets
    // neither edge push nor angle snap here.
    if (row)
        DragItem(p, item, settings);
    else
        DragPen(p, item, settings, context.ControlDown);
}

void CDrawingTool::HoverAt(const PointF& snapped)
{
    CViewContext& context = Context();
    const int tool = context.ToolId;
    const ToolDrawing* row = FindDrawingRow(tool);
    if (!row)
        return;
    const int itemType = GetToolItemType(ToolId(tool));
    CToolSettings* settings = SettingsOf(tool);
    CItem* item = GetInProgressItem(itemType);
    CItemProperties* properties = GetDefaultProperties(itemType);
    PointF p = snapped;
    // Tested before the push, which could replace the drag-shape pen and hide the fixed shape. The
    // preview therefore follows the hover point without edge push or angle snap.
    if (row->fixedSizePreview && IsFixedShape(settings)) {
        HoverFixedSizeShape(p, item, settings, properties);
        return;
    }
    std::optional<CEdgePush> push;
    int pen = settings ? settings->PenType : kNoPenType;
    if (row->pushesPastEdge) {
        push.emplace(m_services, item, settings, p, GetMapSettings().Size);
        pen = push->GetPen();
    }
    SnapAngleByRow(m_services, Host(), row->hoverAngle, p, item, pen, SnapsAngleAlways(settings));
    HoverItem(p, item, settings, properties);
    if (push)
        push->Restore();
}

// Does not ask for a drawing row, so ReleaseItem also runs for tools that PressAt passes over.
void CDrawingTool::Release(const PointF& p, const PointF&)
{
    const int tool = Context().ToolId;
    CToolSettings* settings = SettingsOf(tool);
    CItem* item = GetInProgressItem(GetToolItemType(ToolId(tool)));
    ReleaseItem(p, item, settings);
}

void CDrawingTool::PressItem(PointF& p, CItem* item, CToolSettings* settings)
{
    PressPen(p, item, settings);
}

void CDrawingTool::DragItem(const PointF& p, CItem* item, CToolSettings* settings)
{
    DragPen(p, item, settings, Context().ControlDown);
}

void CDrawingTool::HoverItem(const PointF& p, CItem* item, CToolSettings* settings, CItemProperties* properties)
{
    HoverPen(p, item, settings, properties);
    // Read after HoverPen, from the same mode that Press tests, so the cursor shows whether a
    // click would be taken.
    Context().CursorId = Hint().GetMode() == HINT_NONE ? 19 : 10;
}

void CDrawingTool::ReleaseItem(const PointF& p, CItem* item, CToolSettings* settings)
{
    ReleasePen(p, item, settings);
}

// The default for the Always rule: every point may snap. A false here leaves the point alone even
// with Shift down.
bool CDrawingTool::SnapsAngleAlways(const CToolSettings*) const
{
    return true;
}

// The row has to allow it and the settings have to describe a fixed shape. CBuildingTool adds its
// own one-click case in front of this.
bool CDrawingTool::CompletesWithOneClick(const ToolDrawing& row, const CToolSettings* settings) const
{
    return row.oneClick == ToolOneClick::FixedShape && IsFixedShape(settings);
}

void CDrawingTool::DoubleClick(const PointF&)
{
    if (IsPanning() || m_services.GetCurrentPenType() == kNoPenType || !m_services.IsDrawingInProgress())
        return;
    m_services.ReleaseCanvasCapture();
    m_services.FinishAndRestartTool(true);
    m_services.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kUnset);
}

// With ToolAltHover::Press, pressing Alt gives true and releasing it false; with Both, either
// gives true. A tool without a drawing row gives false.
bool CDrawingTool::FollowsAlt(bool release) const
{
    // The tools whose hover shows a branch; the light only on the press.
    const ToolDrawing* row = FindDrawingRow(Context().ToolId);
    return row && (row->alt == ToolAltHover::Both || (row->alt == ToolAltHover::Press && !release));
}

void CDrawingTool::TakeSettings(ToolId tool, const CToolSettings& settings)
{
    const ItemTypeRow& row = GetItemTypeRow(ItemType(GetToolItemType(tool)));
    if (!row.record.taken)
        return;
    // The next item of the tool starts from the record; an item being drawn
    // (or one of a fixed size, placed with one click) takes it now.
    if (CToolSettings* stored = SettingsOf(tool))
        stored->Assign(settings);
    CItem* item = GetInProgressItem(int(row.type));
    const bool fixed = settings.PenType == CToolSettings::kPenDragShape && settings.FixedSize;
    // An item without points is left alone unless its type has fixedToo and the settings are a
    // fixed drag shape. The document is needed for the random source below.
    if (item && Doc() && (item->GetPointCount() > 0 || (row.record.fixedToo && fixed))) {
        item->ApplyToolSettings(settings);
        if (row.record.regenerate)
            item->StepFractalVariant(settings.FractalFactor, CItem::FRACTAL_STEP_RESET, Doc()->GetRandom());
    }
}

// Hands out the stored record itself, so a change made through the pointer changes the tool's
// settings.
CToolSettings* CDrawingTool::ShownSettings(ToolId tool) const
{
    return SettingsOf(tool);
}

void CDrawingTool::StepSizeByWheel(bool up, const PointF& p)
{
    const int tool = Context().ToolId;
    const int type = GetToolItemType(ToolId(tool));
    CToolSettings* settings = SettingsOf(tool);
    if (HasSizeFields(tool) && settings && settings->FixedSize) {
        constexpr double kFixedSizeStep = 10.0;
        const double sign = up ? 1.0 : -1.0;
        const int width = int(settings->FixedWidth + sign * kFixedSizeStep);
        const int height = int(settings->FixedHeight + sign * kFixedSizeStep);
        // Compared before the fields are overwritten, since afterwards they would match. Both
        // sides move by the same amount, not in proportion: 120 by 80 becomes 130 by 90.
        const bool changed = width != settings->FixedWidth || height != settings->FixedHeight;
        settings->FixedWidth = width;
        settings->FixedHeight = height;
        if (!changed)
            return;
        CItem* item = GetInProgressItem(type);
        if (item)
            item->ApplyToolSettings(*settings);
        m_services.PostToolChanged(tool, "1");
        RedrawInProgressItem(item, p);
        return;
    }
    // False from ChangeDefaultProperties means that no properties took the step, and the wheel
    // then does what it does for other tools.
    if (ChangeDefaultProperties(type, [up](CItemProperties& r) { r.StepSizeByWheel(up); }))
        ShowWheelStep(p);
    else
        CViewTool::StepSizeByWheel(up, p);
}

void CDrawingTool::TurnByWheel(double degrees, const PointF& p)
{
    const int type = GetToolItemType(ToolId(Context().ToolId));
    // Unlike the size step, a turn that no properties take is simply dropped.
    if (ChangeDefaultProperties(type, [degrees](CItemProperties& r) { r.TurnByWheel(degrees); }))
        ShowWheelStep(p);
}

// Call it after the default properties have changed: the item in progress reads them afresh here,
// and the next item starts from them.
void CDrawingTool::ShowWheelStep(const PointF& p)
{
    const int tool = Context().ToolId;
    const int type = GetToolItemType(ToolId(tool));
    CItem* item = GetInProgressItem(type);
    if (item)
        item->ApplyProperties(GetDefaultProperties(type));
    m_services.PostToolChanged(tool, wxString());
    RedrawInProgressItem(item, p);
}
