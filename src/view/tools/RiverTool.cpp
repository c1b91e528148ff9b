#include "view/tools/DrawingTool.h"

#include "document/AtlavantDoc.h"
#include "items/base/ViewContext.h"
#include "items/landmass/LandmassItem.h"
#include "items/river/RiverItem.h"
#include "items/river/RiverToolSettings.h"
#include "records/ItemProperties.h"
#include "records/ItemTypes.h"
#include "render/Utilities.h"
#include "view/ActionHint.h"
#include "view/MapItems.h"
#include "view/RedrawQueue.h"
#include "view/ViewEvents.h"
#include "view/ViewPainter.h"

#include <wx/intl.h>

#include <algorithm>
#include <memory>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

const PointF kEverything(-1, -1);

// Each segment of the outline, flattened, figures closed back to their
// starts.
template <class F>
void ForEachOutlineSegment(const GraphicsPath* outline, F&& visit)
{
    if (!outline || outline->GetPointCount() < 2)
        return;
    const std::unique_ptr<GraphicsPath> flat(outline->Clone());
    flat->Flatten(nullptr, 0.25f);
    const std::vector<PointF> points = flat->GetPoints();
    const std::vector<Gdiplus::BYTE> types = flat->GetTypes();
    const size_t n = std::min(points.size(), types.size());
    const auto starts = [&](size_t i) {
        return (types[i] & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeStart;
    };
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) {
        if (starts(i))
            start = i;
        const bool last = i + 1 == n || starts(i + 1);
        visit(points[i], last ? points[start] : points[i + 1]);
    }
}

// The crossing of the segment from a to b with the outline nearest a.
bool CoastCrossing(const GraphicsPath* outline, const PointF& a, const PointF& b, PointF& crossing)
{
    double nearest = -1;
    ForEachOutlineSegment(outline, [&](const PointF& p, const PointF& q) {
        PointF at;
        if (!CUtilities::GetSegmentIntersection(a, b, p, q, &at))
            return;
        const double d = CUtilities::GetDistanceSquared(a, at);
        if (nearest < 0 || d < nearest) {
            nearest = d;
            crossing = at;
        }
    });
    return nearest >= 0;
}

bool HasDelta(const CToolSettings& settings)
{
    const auto* river = dynamic_cast<const CRiverToolSettings*>(&settings);
    return river && river->HasDelta();
}

}  // namespace

void CRiverTool::PressItem(PointF& p, CItem*, CToolSettings*)
{
    RiverToolDown(p);
}

void CRiverTool::HoverItem(const PointF& p, CItem*, CToolSettings*, CItemProperties*)
{
    Context().CursorId = 10;
    RiverToolHover(p);
}

void CRiverTool::ReleaseItem(const PointF& p, CItem*, CToolSettings*)
{
    RiverButtonUp(p);
}

void CRiverTool::StartRiverBranch(CRiverItem* river)
{
    river->StartFigure();
    // The new branch starts as wide as the one before it ends.
    if (auto* current = CRiverProperties::Of(GetDefaultProperties(int(ItemType::River))))
        current->SetSize(current->GetEndSize());
    m_services.PostToolPropertiesChanged(int(ItemType::River), TOOL_RIVER);
}

// ---- the press -----------------------------------------------------------------------------------------------

void CRiverTool::RefuseRiverPoint()
{
    // The drawing goes on with the points it has; the status bar says why,
    // so that no box takes the clicks that follow.
    wxCommandEvent status(StatusTextEvent, kStatusMessageField);
    status.SetString(_("A river stays on the land or in the sea where it begins: this point lies beyond it. "
                       "Begin a river on the land and end it with a click on the coast."));
    SendToMainFrame(status);
}

void CRiverTool::EndRiverOnCoast(CRiverItem* river, CLandmassItem* land, const PointF& coast, int pen, bool delta)
{
    if (delta)
        river->SetHostOutline(land->GetPath());
    river->AddDrawingPoint(coast);
    // The Bezier curve pen ends on the release instead.
    if (delta || !CToolSettings::IsBezierPen(pen)) {
        m_services.RunFinishSequence(true);
        return;
    }
    m_services.CaptureForPen(pen);
}

void CRiverTool::RiverToolDown(const PointF& point)
{
    auto* river = ItemCast<CRiverItem>(GetInProgressItem(int(ItemType::River)));
    CToolSettings* settings = SettingsOf(TOOL_RIVER);
    CDocVars* vars = m_services.DocVars();
    if (!river || !settings || !vars)
        return;
    river->ApplyToolSettings(*settings);
    river->SetViewState(CViewContext(Context()));
    const CViewContext& context = Context();
    const int pen = settings->PenType;
    const bool delta = HasDelta(*settings);

    if (river->GetPointCount() == 0) {
        river->AddDrawingPoint(point);
        // On another river the new one becomes its tributary: it looks like
        // that river but keeps its own widths.
        if (settings->Merge)
            m_services.JoinItemUnder(river, point);
        if (pen == CToolSettings::kPenDragShape)
            CaptureMouse();
        return;
    }

    const PointF first = river->GetPosition();
    const PointF last = river->GetLastPoint();

    if (settings->Following) {
        CItem* a = m_services.FindSnapItemAt(last, int(ItemType::River));
        CItem* b = m_services.FindSnapItemAt(point, int(ItemType::River));
        const GraphicsPath* preview = river->GetStrokePath();
        if (a && a == b && preview && preview->GetPointCount() > 0) {
            // The section the hover traced along the item's outline.
            m_services.SetSnapTarget(a);
            GraphicsPath section;
            GraphicsPath baseSection;
            a->GetOutlineSection(&section, &baseSection, last, point, river->GetBasePath(), nullptr);
            river->AppendStrokePath(&section, &baseSection, pen == CToolSettings::kPenFreehand, false);
            if (context.AltDown)
                StartRiverBranch(river);
            m_services.CaptureForPen(pen);
            return;
        }
        m_services.SetSnapTarget(b);
    }

    // A click on the coast of the river's landmass ends the river there.
    if (CLandmassItem* container = m_services.FindRiverContainer(first, &last, false)) {
        if (delta)
            river->SetHostOutline(container->GetPath());
        if (container->HitOutline(point)) {
            EndRiverOnCoast(river, container, point, pen, delta);
            return;
        }
    }

    // Otherwise the river grows inside the item that holds its first point;
    // a click on anything above that item, or outside it, adds nothing, and
    // says why.
    std::vector<CLandmassItem*> near;
    m_services.CollectTopItemsNear({first, point}, near);
    near.push_back(Top(0));
    CLandmassItem* container = nullptr;
    bool onAnother = false;
    for (CLandmassItem* top : near) {
        if (ItemAcceptsAt(top, first, context)) {
            container = top;
            break;
        }
        onAnother = onAnother || ItemAcceptsAt(top, point, context);
    }
    // A river on a landmass led past its coast ends where it meets the
    // coast.
    PointF coast;
    if (container && container != Top(0) && !ItemAcceptsAt(container, point, context) &&
        CoastCrossing(container->GetPath(), last, point, coast)) {
        EndRiverOnCoast(river, container, coast, pen, delta);
        return;
    }
    if (onAnother || !container || !ItemAcceptsAt(container, point, context)) {
        RefuseRiverPoint();
        return;
    }
    if (container->HitOutline(first))
        river->SetStartsOnCoast(true);
    river->AddDrawingPoint(point);
    // With a Bezier pen the branch starts on the release.
    if (context.AltDown && !CToolSettings::IsBezierPen(pen))
        StartRiverBranch(river);
    m_services.CaptureForPen(pen);
}

// ---- the hover -------------------------------------------------------------------------------------------------

void CRiverTool::RiverToolHover(const PointF& point)
{
    Hint().BeginHover(point);
    auto* river = ItemCast<CRiverItem>(GetInProgressItem(int(ItemType::River)));
    CToolSettings* settings = SettingsOf(TOOL_RIVER);
    CDocVars* vars = m_services.DocVars();
    if (!river || !settings || !vars || vars->GetItems().empty())
        return;
    river->BeginStroke(point);
    const CViewContext& context = Context();
    const int count = river->GetPointCount();
    const bool delta = HasDelta(*settings);

    if (SnapMode() == SNAP_CENTER && m_services.IsGridShown() && !context.ControlDown && count > 0)
        m_services.StepThroughCells(river, point);
    if (context.AltDown && count > 0)
        Hint().Show(point, HINT_CREATE_BRANCH);
    if (settings->Following)
        HoverFollowing(point, river, int(ItemType::River), HINT_CONTINUE_FOLLOWING);

    CLandmassItem* container = nullptr;
    if (count == 0) {
        std::vector<CLandmassItem*> near;
        m_services.CollectTopItemsNear({point}, near);
        near.push_back(Top(0));
        CLandmassItem* top = nullptr;
        for (size_t i = 0; i < near.size() && !top; ++i)
            if (ItemAcceptsAt(near[i], point, context))
                top = near[i];
        if (top && top->HitOutline(point)) {
            Hint().Show(point, delta ? HINT_CREATE_DELTA : HINT_START_RIVER);
        } else if (top && settings->Merge) {
            if (m_services.FindChildOfTypeAt(top, int(ItemType::River), point, false, nullptr))
                Hint().Show(point, HINT_START_BRANCH);
        }
    } else {
        container = m_services.FindRiverContainer(river->GetPosition(), nullptr, false);
        if (container && delta)
            river->SetHostOutline(container->GetPath());
        CLandmassItem* host = container ? container : Top(0);
        if (host && ItemAcceptsAt(host, point, context)) {
            if (settings->Merge) {
                // Over another river the drawing shows the look it takes on
                // merging; elsewhere the tool's own look, unless the river is
                // a tributary and keeps the look of its source.
                if (CItem* other = m_services.FindChildOfTypeAt(host, int(ItemType::River), point, false, nullptr)) {
                    Hint().Show(point, HINT_MERGE);
                    if (!river->HasParent())
                        m_services.AdoptLookOf(river, other);
                } else if (!river->HasParent()) {
                    if (CItemProperties* current = GetDefaultProperties(int(ItemType::River)))
                        river->ApplyProperties(current);
                }
            }
            if (host->HitOutline(point))
                Hint().Show(point, delta ? HINT_CREATE_DELTA : HINT_END_RIVER);
        }
    }

    if (container) {
        Redraw().Invalidate(container->GetBounds(false));
        m_services.TriggerScreenUpdate(DRAW_TEMP_ITEMS, container, kEverything);
    } else {
        Redraw().Invalidate(river->GetDrawnBounds(true));
        m_services.TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kEverything);
    }
    Context().CursorId = 10;
}

// ---- the release -----------------------------------------------------------------------------------------------

void CRiverTool::RiverButtonUp(const PointF& point)
{
    auto* river = ItemCast<CRiverItem>(GetInProgressItem(int(ItemType::River)));
    CToolSettings* settings = SettingsOf(TOOL_RIVER);
    CDocVars* vars = m_services.DocVars();
    if (!river || !settings || !vars || vars->GetItems().empty())
        return;
    const int pen = settings->PenType;
    if (pen == CToolSettings::kPenDragShape) {
        m_services.RunFinishSequence(true);
        return;
    }
    const bool alt = Context().AltDown;
    const bool delta = HasDelta(*settings);
    // The river has reached a coast: at least two points and the coast of a
    // landmass other than the base under e.
    auto onCoast = [&](const PointF& e) {
        if (river->GetPointCount() < 2)
            return false;
        std::vector<CLandmassItem*> near;
        m_services.CollectTopItemsNear({e}, near);
        return std::any_of(near.begin(), near.end(), [&](CLandmassItem* top) { return top->HitOutline(e); });
    };

    PointF e = point;
    if (CToolSettings::IsBezierPen(pen)) {
        SettleBezierEnd(river, *settings, e);
        // The Bezier fractal pen with a delta ends at the coast on the click.
        const bool ends = (pen == CToolSettings::kPenBezier || !delta) && onCoast(e);
        if (alt) {
            // The Bezier fractal pen starts the branch alone: the widths and
            // the frame stay as they are.
            if (pen == CToolSettings::kPenBezier)
                StartRiverBranch(river);
            else
                river->StartFigure();
        } else if (ends) {
            m_services.RunFinishSequence(true);
            return;
        }
    }

    // A release on another river of the river's landmass ends the river on
    // it.
    if (settings->Merge && river->GetPointCount() >= 2) {
        CLandmassItem* container = m_services.FindRiverContainer(river->GetPosition(), nullptr, true);
        if (container && delta)
            river->SetHostOutline(container->GetPath());
        CLandmassItem* host = container ? container : Top(0);
        if (ItemAcceptsAt(host, e, Context()) &&
            m_services.FindChildOfTypeAt(host, int(ItemType::River), e, false, nullptr))
            m_services.RunFinishSequence(true);
    }
}
