// Selecting a label, finding it and its handles under the mouse, and showing
// that it is selected. A horizontal label is hit inside its turned box and
// resized by its corners; a path label along its path or inside its glyphs.
#include "items/label/LabelHelpers.h"
#include "items/label/LabelItem.h"

#include "records/ItemTypes.h"

#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using namespace label_detail;

namespace {

// The corner zone of a press, in screen pixels.
constexpr double kCornerZone = 7;
// How far from its placement path a path label is still hit, beyond its
// font size.
constexpr double kPathHitMargin = 5;

}  // namespace

void CLabelItem::SetSelected(bool select, const PointF& p, const CViewContext& context)
{
    m_dragSelecting = false;
    const CSelectionToolSettings& filter = context.SelectionSettings;
    if (!m_show ||
        !IsTypeInSelectFilter(filter.GetSelectByType(), filter.GetTypeFilter(), static_cast<ItemType>(m_type))) {
        m_selected = false;
        m_viewContext = context;
        ClearGrabbed();
        return;
    }
    auto endEditing = [this] {
        m_editingText = false;
        m_caret = static_cast<int>(m_text.size());
        m_selectionAnchor = m_caret;
    };
    if (m_labelType == LABEL_HORIZONTAL) {
        // The corners and the rotate handle are found at the new zoom.
        m_viewContext = context;
        if (context.ShowsTransformBox())
            BeginDrag(p);
        if (!select)
            endEditing();
        m_selected = select;
        return;
    }
    if (!m_selected && select)
        RebuildSelectionBox(m_properties.Font.GetSize());
    m_dragOperation = DRAG_NONE;
    m_selected = select;
    m_viewContext = context;
    if (context.ShowsTransformBox()) {
        ClearGrabbed();
        BeginDrag(p);
        BeginPointDrag(p);
    } else if (context.ShowsShapePoints()) {
        BeginPointDrag(p);
    }
    if (!select) {
        endEditing();
        ClearGrabbed();
    }
}

bool CLabelItem::HitTestAtCursor(const CViewContext& context)
{
    const PointF p = context.CursorPoint;
    if (m_labelType == LABEL_HORIZONTAL) {
        // Nothing placed yet: the item's test of its own geometry.
        if (!HasAnchor())
            return CItem::HitTestAtCursor(CViewContext(context));
        RectF b = GetBounds(false);
        const PointF c(b.X + b.Width / 2, b.Y + b.Height / 2);
        if (m_viewContext.ShowsTransformBox())
            b = Grown(b, kCornerZone / UsableZoom(context.GetZoom()));
        GraphicsPath box(Gdiplus::FillModeAlternate);
        box.AddRectangle(b);
        if (m_angle != 0)
            box.Transform(MakeRotation(m_angle, c).get());
        return box.IsVisible(p);
    }
    if (m_selected && m_viewContext.ShowsHandles())
        return CItem::HitTestAtCursor(CViewContext(context));
    if (HitTestPathOutline(m_path.get(), p, m_properties.Font.GetSize() + kPathHitMargin))
        return true;
    RefreshLayout();
    GraphicsPath glyphs(Gdiplus::FillModeWinding);
    m_textBlock.AppendPathsTo(&glyphs);
    return glyphs.GetPointCount() > 0 && glyphs.IsVisible(p);
}

int CLabelItem::HitBoxHandle(const PointF& p, bool& onRotate)
{
    // The box of a horizontal label answers for its corners only; it has no
    // base-path points of its own, so the item's test serves both types.
    return CItem::HitBoxHandle(p, onRotate);
}

bool CLabelItem::BeginDrag(const PointF& p)
{
    if (m_labelType != LABEL_HORIZONTAL || !HasAnchor())
        return CItem::BeginDrag(p);
    const double zoom = UsableZoom(m_viewContext.GetZoom());
    const double scale = m_viewContext.Scale > 0 && std::isfinite(m_viewContext.Scale) ? m_viewContext.Scale : 1.0;
    const double t = kCornerZone / zoom;
    PointF corners[4];
    GetTurnedCorners(corners);
    // The corners in the order they are tried: top-left, bottom-right,
    // top-right, bottom-left, with their handle numbers.
    constexpr std::pair<int, int> kOrder[] = {{0, 0}, {2, 7}, {1, 2}, {3, 5}};
    m_activeHandle = kNoHandle;
    for (const auto& [corner, handle] : kOrder) {
        const PointF& k = corners[corner];
        if (std::fabs(double(k.X) - p.X) <= t && std::fabs(double(k.Y) - p.Y) <= t) {
            m_activeHandle = handle;
            break;
        }
    }
    const RectF b = GetBounds(false);
    const PointF c(b.X + b.Width / 2, b.Y + b.Height / 2);
    m_rotateHandleHit = m_selectionBox.HitTestRotateHandle(c, p, m_angle, zoom, scale);
    if (m_activeHandle == kNoHandle) {
        m_dragOperation = m_rotateHandleHit ? DRAG_ROTATE : DRAG_MOVE;
        return m_rotateHandleHit;
    }
    m_dragOperation = DRAG_RESIZE;
    return true;
}

void CLabelItem::DrawSelection(Gdiplus::Graphics* graphics, int which, double zoom)
{
    if (!graphics || m_editingText)
        return;
    if (m_labelType != LABEL_HORIZONTAL) {
        DrawPlacementPath(graphics, false, zoom);
        CItem::DrawSelection(graphics, which, zoom);
        return;
    }
    if (m_viewContext.ShowsTransformBox() || !HasAnchor()) {
        CItem::DrawSelection(graphics, which, zoom);
        return;
    }
    // A dashed black-and-white frame round the turned text box, in device
    // units.
    const auto z = static_cast<float>(zoom);
    const RectF b0 = GetBounds(false);
    const RectF b(b0.X * z, b0.Y * z, b0.Width * z, b0.Height * z);
    const PointF c(b.X + b.Width / 2, b.Y + b.Height / 2);
    Gdiplus::Pen dashed(Gdiplus::Color(0xFF000000), 1.0f, Gdiplus::UnitWorld);
    const Gdiplus::REAL pattern[] = {4, 4, 4, 4};
    dashed.SetDashPattern(pattern, 4);
    const Gdiplus::Pen solid(Gdiplus::Color(0xFFFFFFFF), 1.0f, Gdiplus::UnitWorld);
    GraphicsPath frame(Gdiplus::FillModeAlternate);
    frame.AddRectangle(b);
    if (m_angle != 0)
        frame.Transform(MakeRotation(m_angle, c).get());
    graphics->DrawPath(&solid, &frame);
    graphics->DrawPath(&dashed, &frame);
}

RectF CLabelItem::UpdateSelectionBox()
{
    const RectF area = BeginTextEdit(false, PointF(0, 0));
    SetSelected(false, PointF(0, 0), CViewContext(m_viewContext));
    InvalidateGeometry();
    m_laidOut = false;
    RebuildSelectionBox(1.0);
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    return area;
}
