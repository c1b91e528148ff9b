// Tool routines that the mouse handlers dispatch to: the angle and map-edge
// snapping of the pointer, the pan and box drags, the guidelines by mouse,
// the pan release, the partition tool's hover, and its press, drag and
// release, which change nothing today.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/plot/PartitionItem.h"
#include "map/GuidelineItem.h"
#include "render/GlobalHelpers.h"
#include "view/MapWindow.h"
#include "view/ViewHost.h"
#include "view/ActionHint.h"
#include "records/ItemProperties.h"
#include "view/tools/EditingTools.h"

#include <algorithm>
#include <cmath>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Screen pixels from a map edge within which a point goes past it, and how
// far past the edge it goes (map units).
constexpr double kEdgeReach = 10.0;
constexpr Gdiplus::REAL kPastEdge = 100.0f;
// The width of a ruler band at scale 1, as the press tells a vertical
// guideline from a horizontal one.
constexpr double kRulerBand = 20.0;

}  // namespace

// ---- snapping services -----------------------------------------------------------------------

PointF CQLMView::SnapAngle(const PointF& point, const PointF& anchor)
{
    if (anchor.X == -1 || anchor.Y == -1)
        return point;
    const int increment = m_mainFrame ? m_mainFrame->GetAngleIncrement() : 45;
    // No step to snap to: the point stays where it is.
    if (increment <= 0)
        return point;
    const double dx = double(point.X) - anchor.X;
    const double dy = double(point.Y) - anchor.Y;
    const double angle = std::atan2(dy, dx);
    const double step = increment / 180.0 * kPi;
    double n = std::trunc(angle / step);
    const double r = std::fmod(angle, step);
    // A remainder of half a step or more goes one step further from zero.
    if (r >= 0 && r >= step / 2)
        n += 1;
    else if (r < 0 && -r >= step / 2)
        n -= 1;
    const double distance = std::hypot(dx, dy);
    return PointF(Gdiplus::REAL(anchor.X + distance * std::cos(n * step)),
                  Gdiplus::REAL(anchor.Y + distance * std::sin(n * step)));
}

PointF CQLMView::PushPastMapEdge(const PointF& point, int mapWidth, int mapHeight, bool* moved)
{
    const double reach = kEdgeReach / GetZoom();
    PointF out = point;
    // A point already past the edge is pushed again (to the same place):
    // it counts as pushed, so that a run of points outside draws straight.
    bool pushed = true;
    if (double(point.X) <= reach)
        out.X = -kPastEdge;
    else if (double(point.X) >= mapWidth - reach)
        out.X = Gdiplus::REAL(mapWidth) + kPastEdge;
    else
        pushed = false;
    if (double(point.Y) <= reach) {
        out.Y = -kPastEdge;
        pushed = true;
    } else if (double(point.Y) >= mapHeight - reach) {
        out.Y = Gdiplus::REAL(mapHeight) + kPastEdge;
        pushed = true;
    }
    if (moved)
        *moved = pushed;
    return out;
}

// ---- drags of the view tools -------------------------------------------------------------------

void CQLMView::PanByDrag(const PointF& point)
{
    CViewContext& context = GetViewContext();
    context.CursorId = 13;
    const PointF down = context.DownPoint;
    const double dx = double(down.X) - point.X;
    const double dy = double(down.Y) - point.Y;
    if (dx == 0 && dy == 0)
        return;
    // Whole map units: at a high zoom a move of less than a unit scrolls
    // nothing.
    const double zoom = GetZoom();
    const int px = TruncToInt(TruncToInt(dx) * zoom);
    const int py = TruncToInt(TruncToInt(dy) * zoom);
    if (px == 0 && py == 0)
        return;
    ScrollBy(px, py);
}

// ---- guidelines by mouse ------------------------------------------------------------------------

void CQLMView::AddGuidelineFromRuler(const PointF& canvasPoint, const PointF& origin)
{
    if (!m_doc)
        return;
    CGuidelineItem guideline;
    *static_cast<CGuidelineProperties*>(guideline.GetProperties()) = m_doc->GetGuidelineProperties();
    guideline.SetMapSettings(GetMapSettings());
    // The corner where both rulers meet makes a vertical guideline. The
    // position is the pointer's window coordinate until the first drag
    // step puts it under the pointer on the map.
    // The band is as wide as the rulers are drawn: it grows with the
    // canvas's scale factor.
    const double band = kRulerBand * GetViewContext().Scale;
    if (canvasPoint.X <= origin.X + band)
        guideline.SetPlacement(true, canvasPoint.X);
    else if (canvasPoint.Y <= origin.Y + band)
        guideline.SetPlacement(false, canvasPoint.Y);
    else
        return;  // on neither ruler
    std::vector<CGuidelineItem>& guidelines = m_doc->GetGuidelines();
    guidelines.push_back(guideline);
    m_gesture.GrabGuideline(int(guidelines.size()) - 1);
}

bool CQLMView::GrabGuidelineAt(const PointF& point)
{
    if (!m_doc || m_doc->GetGuidelines().empty())
        return false;
    const int hit = HitTestGuidelines(point);
    // The selection wins over a guideline that runs under it.
    CItem* selected = GetSelectedItem();
    const bool onSelection = HasMultipleSelection() ? m_selectionBox.ContainsPoint(point, m_selectionAngle)
                                                    : selected && selected->ContainsPoint(point);
    if (onSelection || hit < 0) {
        m_gesture.LetGoGuideline();
        return false;
    }
    if (HasSelection())
        DeselectAll(true, false, nullptr);
    m_gesture.GrabGuideline(hit);
    return true;
}

void CQLMView::DropGuideline(const PointF& point)
{
    const int grabbed = m_gesture.GetGuideline();
    if (!m_doc || grabbed < 0 || size_t(grabbed) >= m_doc->GetGuidelines().size())
        return;
    std::vector<CGuidelineItem>& guidelines = m_doc->GetGuidelines();
    const CGuidelineItem& guideline = guidelines[size_t(grabbed)];
    const double zoom = GetZoom();
    const wxSize client = m_canvas ? m_canvas->GetDeviceSize() : wxSize();
    const wxSize content = GetContentSize(zoom);
    const double visibleWidth = std::min(client.x, content.x);
    const double visibleHeight = std::min(client.y, content.y);
    // Where the map begins on the canvas: past the rulers and the centring.
    const PointF start = GetMapOrigin(zoom);
    const wxPoint scroll = GetScrollPosition();
    bool stays = false;
    if (guideline.GetOrientation()) {
        const double x = guideline.GetLinePosition() * zoom - scroll.x + start.X;
        stays = x >= start.X && x < start.X + visibleWidth && visibleHeight > 1;
    } else {
        const double y = guideline.GetLinePosition() * zoom - scroll.y + start.Y;
        stays = y >= start.Y && y < start.Y + visibleHeight && visibleWidth > 1;
    }
    if (stays)
        return;
    guidelines.erase(guidelines.begin() + grabbed);
    TriggerScreenUpdate(DRAW_OVERLAY, nullptr, PointF(-1, -1));
}

void CQLMView::OnPanUp(const PointF& point)
{
    GetViewContext().CursorId = 12;
    ApplyCursor();
}
