// The River tool's press, hover and release. A river lives inside land: it
// starts anywhere on a landmass (on another river it becomes that river's
// tributary), ends where a click lands on the coast of its landmass or on
// another river, and stays inside the landmass of its first point; Alt
// starts a new branch, and with "Delta" a river drawn with a fractal pen
// fans out into a delta at the coast.
#include "view/QLMView.h"
#include "view/ViewPainter.h"

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "items/river/RiverItem.h"
#include "items/river/RiverToolSettings.h"
#include "view/MapWindow.h"

#include <algorithm>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

const PointF kEverything(-1, -1);

bool HasDelta(const CToolSettings& settings)
{
    const auto* river = dynamic_cast<const CRiverToolSettings*>(&settings);
    return river && river->HasDelta();
}

}  // namespace

// ---- helpers ---------------------------------------------------------------------------------------------

void CQLMView::StartRiverBranch(CRiverItem* river)
{
    river->StartFigure();
    // The new branch starts as wide as the one before it ends.
    if (auto* current = CRiverProperties::Of(GetDefaultProperties(int(ItemType::River))))
        current->SetSize(current->GetEndSize());
    PostToolPropertiesChanged(int(ItemType::River), TOOL_RIVER);
}

CLandmassItem* CQLMView::FindRiverContainer(const PointF& first, const PointF* last, bool coast)
{
    CDocVars* vars = DocVars();
    if (!vars)
        return nullptr;
    const CViewContext& context = GetViewContext();
    std::vector<CLandmassItem*> near;
    if (last)
        Painter().CollectTopItemsNear({first, *last}, near);
    else
        Painter().CollectTopItemsNear({first}, near);
    for (CLandmassItem* top : near)
        if (ItemAcceptsAt(top, first, context) || (last && ItemAcceptsAt(top, *last, context)) ||
            (coast && top->HitOutline(first)))
            return top;
    return nullptr;
}

// ---- the press -----------------------------------------------------------------------------------------------

void CQLMView::RiverToolDown(const PointF& point)
{
    auto* river = ItemCast<CRiverItem>(GetInProgressItem(int(ItemType::River)));
    CToolSettings* settings = GetToolSettingsOf(TOOL_RIVER);
    CDocVars* vars = DocVars();
    if (!river || !settings || !vars)
        return;
    river->ApplyToolSettings(*settings);
    river->SetViewState(CViewContext(GetViewContext()));
    const CViewContext& context = GetViewContext();
    const int pen = settings->PenType;
    const bool delta = HasDelta(*settings);

    if (river->GetPointCount() == 0) {
        river->AddDrawingPoint(point);
        // On another river the new one becomes its tributary: it looks like
        // that river but keeps its own widths.
        if (settings->Merge)
            JoinItemUnder(river, point);
        if (pen == CToolSettings::kPenDragShape && m_canvas && !m_canvas->HasCapture())
            m_canvas->CaptureMouse();
        return;
    }

    const PointF first = river->GetPosition();
    const PointF last = river->GetLastPoint();

    if (settings->Following) {
        CItem* a = FindSnapItemAt(last, int(ItemType::River));
        CItem* b = FindSnapItemAt(point, int(ItemType::River));
        const GraphicsPath* preview = river->GetStrokePath();
        if (a && a == b && preview && preview->GetPointCount() > 0) {
            // The section the hover traced along the item's outline.
            SetSnapTarget(a);
            GraphicsPath section;
            GraphicsPath baseSection;
            a->GetOutlineSection(&section, &baseSection, last, point, river->GetBasePath(), nullptr);
            river->AppendStrokePath(&section, &baseSection, pen == CToolSettings::kPenFreehand, false);
            if (context.AltDown)
                StartRiverBranch(river);
            CaptureForPen(pen);
            return;
        }
        SetSnapTarget(b);
    }

    // A click on the coast of the river's landmass ends the river there.
    if (CLandmassItem* container = FindRiverContainer(first, &last, false)) {
        if (delta)
            river->SetHostOutline(container->GetPath());
        if (container->HitOutline(point)) {
            river->AddDrawingPoint(point);
            // The Bezier curve pen ends on the release instead.
            if (delta || !CToolSettings::IsBezierPen(pen)) {
                RunFinishSequence(true);
                return;
            }
            CaptureForPen(pen);
            return;
        }
    }

    // Otherwise the river grows inside the item that holds its first point;
    // a click on anything above that item, or outside it, adds nothing.
    std::vector<CLandmassItem*> near;
    Painter().CollectTopItemsNear({first, point}, near);
    near.push_back(Top(0));
    CLandmassItem* container = nullptr;
    for (CLandmassItem* top : near) {
        if (ItemAcceptsAt(top, first, context)) {
            container = top;
            break;
        }
        if (ItemAcceptsAt(top, point, context))
            return;
    }
    if (!container || !ItemAcceptsAt(container, point, context))
        return;
    if (container->HitOutline(first))
        river->SetStartsOnCoast(true);
    river->AddDrawingPoint(point);
    // With a Bezier pen the branch starts on the release.
    if (context.AltDown && !CToolSettings::IsBezierPen(pen))
        StartRiverBranch(river);
    CaptureForPen(pen);
}

// ---- the hover -------------------------------------------------------------------------------------------------

void CQLMView::RiverToolHover(const PointF& point)
{
    m_actionHint.BeginHover(point);
    auto* river = ItemCast<CRiverItem>(GetInProgressItem(int(ItemType::River)));
    CToolSettings* settings = GetToolSettingsOf(TOOL_RIVER);
    CDocVars* vars = DocVars();
    if (!river || !settings || !vars || vars->GetItems().empty())
        return;
    river->BeginStroke(point);
    const CViewContext& context = GetViewContext();
    const int count = river->GetPointCount();
    const bool delta = HasDelta(*settings);

    if (m_snapMode == SNAP_CENTER && IsGridShown() && !context.ControlDown && count > 0)
        StepThroughCells(river, point);
    if (context.AltDown && count > 0)
        m_actionHint.Show(point, HINT_CREATE_BRANCH);
    if (settings->Following)
        HoverFollowing(point, river, int(ItemType::River), HINT_CONTINUE_FOLLOWING);

    CLandmassItem* container = nullptr;
    if (count == 0) {
        std::vector<CLandmassItem*> near;
        Painter().CollectTopItemsNear({point}, near);
        near.push_back(Top(0));
        CLandmassItem* top = nullptr;
        for (size_t i = 0; i < near.size() && !top; ++i)
            if (ItemAcceptsAt(near[i], point, context))
                top = near[i];
        if (top && top->HitOutline(point)) {
            m_actionHint.Show(point, delta ? HINT_CREATE_DELTA : HINT_START_RIVER);
        } else if (top && settings->Merge) {
            if (FindChildOfTypeAt(top, int(ItemType::River), point, false, nullptr))
                m_actionHint.Show(point, HINT_START_BRANCH);
        }
    } else {
        container = FindRiverContainer(river->GetPosition(), nullptr, false);
        if (container && delta)
            river->SetHostOutline(container->GetPath());
        CLandmassItem* host = container ? container : Top(0);
        if (host && ItemAcceptsAt(host, point, context)) {
            if (settings->Merge) {
                // Over another river the drawing shows the look it takes on
                // merging; elsewhere the tool's own look, unless the river is
                // a tributary and keeps the look of its source.
                if (CItem* other = FindChildOfTypeAt(host, int(ItemType::River), point, false, nullptr)) {
                    m_actionHint.Show(point, HINT_MERGE);
                    if (!river->HasParent())
                        AdoptLookOf(river, other);
                } else if (!river->HasParent()) {
                    if (CItemProperties* current = GetDefaultProperties(int(ItemType::River)))
                        river->ApplyProperties(current);
                }
            }
            if (host->HitOutline(point))
                m_actionHint.Show(point, delta ? HINT_CREATE_DELTA : HINT_END_RIVER);
        }
    }

    if (container) {
        m_redraw.Invalidate(container->GetBounds(false));
        TriggerScreenUpdate(DRAW_TEMP_ITEMS, container, kEverything);
    } else {
        m_redraw.Invalidate(river->GetDrawnBounds(true));
        TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kEverything);
    }
    GetViewContext().CursorId = 10;
}

// ---- the release -----------------------------------------------------------------------------------------------

void CQLMView::RiverButtonUp(const PointF& point)
{
    auto* river = ItemCast<CRiverItem>(GetInProgressItem(int(ItemType::River)));
    CToolSettings* settings = GetToolSettingsOf(TOOL_RIVER);
    CDocVars* vars = DocVars();
    if (!river || !settings || !vars || vars->GetItems().empty())
        return;
    const int pen = settings->PenType;
    if (pen == CToolSettings::kPenDragShape) {
        RunFinishSequence(true);
        return;
    }
    const bool alt = GetViewContext().AltDown;
    const bool delta = HasDelta(*settings);
    // The river has reached a coast: at least two points and the coast of a
    // landmass other than the base under e.
    auto onCoast = [&](const PointF& e) {
        if (river->GetPointCount() < 2)
            return false;
        std::vector<CLandmassItem*> near;
        Painter().CollectTopItemsNear({e}, near);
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
            RunFinishSequence(true);
            return;
        }
    }

    // A release on another river of the river's landmass ends the river on
    // it.
    if (settings->Merge && river->GetPointCount() >= 2) {
        CLandmassItem* container = FindRiverContainer(river->GetPosition(), nullptr, true);
        if (container && delta)
            river->SetHostOutline(container->GetPath());
        CLandmassItem* host = container ? container : Top(0);
        if (ItemAcceptsAt(host, e, GetViewContext()) && FindChildOfTypeAt(host, int(ItemType::River), e, false, nullptr))
            RunFinishSequence(true);
    }
}
