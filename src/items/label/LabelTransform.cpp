// Resizing, rotating and scaling the placement of a label, and committing a
// new one. A horizontal label is a rigid box: its anchor point, its font size
// and its angle; a path label follows the item's operations on its
// placement path.
#include "items/label/LabelHelpers.h"
#include "items/label/LabelItem.h"

#include <algorithm>
#include <cmath>
#include <iterator>

using Gdiplus::Matrix;
using Gdiplus::PointF;
using Gdiplus::RectF;
using namespace label_detail;

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
// A Shift drag turns by whole steps of this many degrees.
constexpr double kRotationStep = 15.0;

PointF HalfSize(const RectF& r)
{
    return PointF(r.Width * 0.5f, r.Height * 0.5f);
}

// For each corner handle, the frame corner (top-left 0, top-right 1,
// bottom-right 2, bottom-left 3) whose distance to the pointer gives the new
// width, and the one that stays in place.
struct CornerRule {
    int handle;
    int widthCorner;
    int fixedCorner;
};
constexpr CornerRule kCornerRules[] = {{0, 1, 2}, {2, 0, 3}, {5, 2, 1}, {7, 3, 0}};

const CornerRule* RuleOf(int handle)
{
    for (const CornerRule& rule : kCornerRules)
        if (rule.handle == handle)
            return &rule;
    return nullptr;
}

}  // namespace

RectF CLabelItem::GrownForZoom(const RectF& a, const RectF& b) const
{
    return Grown(UnionRects(a, b), 4 * UsableZoom(m_viewContext.GetZoom()) + 1);
}

RectF CLabelItem::TransformPlacement(const Matrix& m, bool refresh)
{
    if (m_labelType != LABEL_HORIZONTAL || !HasAnchor())
        return Transform(m, refresh);
    const RectF r0 = GetSelectionBoxRect();
    Gdiplus::REAL e[6] = {1, 0, 0, 1, 0, 0};
    m.GetElements(e);
    // A matrix that is no transform at all moves nothing.
    if (!std::all_of(std::begin(e), std::end(e), [](Gdiplus::REAL v) { return std::isfinite(v); }))
        return r0;
    // Only a pure scale about the origin scales the text; a scale that is no
    // positive number would leave no font.
    double factor = e[1] == 0 && e[2] == 0 && e[4] == 0 && e[5] == 0 ? double(e[0]) : 1.0;
    if (!(factor > 0) || !std::isfinite(factor))
        factor = 1.0;
    const RectF before = GetBounds(false);
    PointF p = m_anchorPoint + HalfSize(before);
    if (factor != 1.0) {
        m_properties.Font.SetSize(m_properties.Font.GetSize() * factor);
        InvalidateGeometry();
    }
    const PointF half = HalfSize(GetBounds(false));
    m_anchorPoint = p - half;
    m.TransformPoints(&p, 1);
    m_anchorPoint = p - half;
    InvalidateGeometry();
    if (refresh) {
        RebuildSelectionBox(1.0);
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
    }
    return UnionRects(r0, GetSelectionBoxRect());
}

RectF CLabelItem::ResizeByHandle(const PointF& from, const PointF& to, bool keepRatio, bool dragInProgress,
                                 bool passOn)
{
    if (m_labelType != LABEL_HORIZONTAL || !HasAnchor())
        return CItem::ResizeByHandle(from, to, keepRatio, dragInProgress, passOn);
    const RectF r0 = GetSelectionBoxRect();
    m_viewContext.Moving = dragInProgress;
    PointF before[4];
    GetTurnedCorners(before);
    const double width = GetBounds(false).Width;
    const CornerRule* rule = RuleOf(m_activeHandle);
    double factor = 1.0;
    // A box without width keeps its size.
    if (rule && width > 0 && IsFinitePoint(to))
        factor = GetDistance(before[rule->widthCorner], to) / width;
    if (!std::isfinite(factor) || !(factor > 0))
        factor = 1.0;
    double size = m_properties.Font.GetSize() * factor;
    if (!std::isfinite(size))
        size = kMinResizeFontSize;
    size = std::clamp(size, kMinResizeFontSize, kMaxResizeFontSize);
    m_properties.Font.SetSize(size);
    InvalidateGeometry();
    if (rule) {
        PointF after[4];
        GetTurnedCorners(after);
        m_anchorPoint = m_anchorPoint - (after[rule->fixedCorner] - before[rule->fixedCorner]);
        InvalidateGeometry();
    }
    const RectF dirty = GrownForZoom(r0, GetSelectionBoxRect());
    RebuildSelectionBox(1.0);
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    return dirty;
}

RectF CLabelItem::RotateByDrag(const PointF& from, const PointF& to, bool dragInProgress)
{
    if (m_labelType != LABEL_HORIZONTAL || !HasAnchor())
        return CItem::RotateByDrag(from, to, dragInProgress);
    m_viewContext.Moving = dragInProgress;
    const PointF c = GetCenter(nullptr);
    // Each angle in single precision, their difference in double.
    const float angleTo = std::atan2(to.Y - c.Y, to.X - c.X);
    const float angleFrom = std::atan2(from.Y - c.Y, from.X - c.X);
    double delta = double(angleTo) * kDegreesPerRadian - double(angleFrom) * kDegreesPerRadian;
    if (!std::isfinite(delta))
        return RectF(0, 0, 0, 0);
    if (m_viewContext.ShiftDown) {
        if (std::fabs(delta) <= kRotationStep)
            return RectF(0, 0, 0, 0);
        delta = std::trunc(delta / kRotationStep) * kRotationStep;
    }
    const RectF r0 = GetSelectionBoxRect();
    m_angle += delta;
    NormalizeAngle();
    const RectF dirty = GrownForZoom(r0, GetSelectionBoxRect());
    RebuildSelectionBox(1.0);
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    return dirty;
}

RectF CLabelItem::Rotate(const PointF* about, bool dragInProgress, bool aboutGiven, double degrees)
{
    if (m_labelType != LABEL_HORIZONTAL || !HasAnchor())
        return CItem::Rotate(about, dragInProgress, aboutGiven, degrees);
    if (!std::isfinite(degrees))
        return RectF(0, 0, 0, 0);
    const RectF r0 = GetSelectionBoxRect();
    m_viewContext.Moving = dragInProgress;
    const PointF centre = GetCenter(nullptr);
    m_angle += degrees;
    NormalizeAngle();
    const RectF dirty = GrownForZoom(r0, GetSelectionBoxRect());
    RebuildSelectionBox(1.0);
    // The label's centre follows the turn; its text stays upright in its
    // own frame.
    const PointF q = aboutGiven && about ? *about : centre;
    Transform(*MakeRotation(degrees, q), true);
    RebuildSelectionBox(1.0);
    return dirty;
}

void CLabelItem::CompleteCreation(const CCreationContext& context)
{
    if (context.cacheSlot)
        AttachRenderCache(context.cacheSlot);
    if (m_labelType != LABEL_HORIZONTAL && context.reduce) {
        int before = 0;
        int after = 0;
        ReducePathPoints(m_path.get(), GetBasePath(), before, after, 0.6);
    }
    SetId(NextId());
    InvalidateGeometry();
    m_laidOut = false;
    RebuildSelectionBox(m_properties.Font.GetSize());
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
}
