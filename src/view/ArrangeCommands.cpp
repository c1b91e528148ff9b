// The commands that turn, mirror, scale, align and centre the selection:
// Rotate 90 CW and CCW, the rotate gesture, the size fields of the transform
// options, Flip Horizontal and Vertical, the six Align commands and the four
// Center commands. Each ends in one undo step.
#include "view/QLMView.h"
#include "view/ViewCommandIds.h"

#include "document/AtlavantDoc.h"
#include "document/UpdateMgr.h"
#include "items/landmass/LandmassItem.h"
#include "map/ShorelineSettings.h"
#include "view/ArrangeCommands.h"
#include "view/ViewChange.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <wx/event.h>

#include <cmath>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

const PointF kEverything(-1, -1);
// Given where a call has no particular area or reference to pass.
const RectF kNoRect(0, 0, 0, 0);
constexpr double kPi = 3.141592653589793;
// An axis narrower than this is not scaled.
constexpr double kMinScaledExtent = 1e-6;

// The angle of the rotate gesture at its previous step, in radians; one for
// the program, as gestures come from one pointer at a time.
double g_lastGestureAngle = 0;

// The factor that takes an extent of from to one of to; 1 where that is no
// finite number or from has no extent.
double ScaleFactor(double to, double from)
{
    // Written as growth plus one: from 200 to 300 gives 100 / 200 + 1 = 1.5. An extent close to
    // zero would give a huge factor, so that axis keeps its size, as it does when the quotient
    // overflows.
    if (!std::isfinite(to) || !std::isfinite(from) || std::fabs(from) < kMinScaledExtent)
        return 1.0;
    const double factor = (to - from) / from + 1.0;
    return std::isfinite(factor) ? factor : 1.0;
}

}  // namespace

// The commands arrive at the view but run on this object, so it must live for as long as the view
// can send them. The rotate gesture is not bound here.
CArrangeCommands::CArrangeCommands(CQLMView& view) : CViewPart(view)
{
    view.Bind(wxEVT_MENU, &CArrangeCommands::OnFlipHorizontal, this, ID_FLIP_HORIZONTAL);
    view.Bind(wxEVT_MENU, &CArrangeCommands::OnFlipVertical, this, ID_FLIP_VERTICAL);
    view.Bind(wxEVT_MENU, &CArrangeCommands::OnRotateClockwise, this, ID_ROTATE_CLOCKWISE);
    view.Bind(wxEVT_MENU, &CArrangeCommands::OnRotateCounterClockwise, this, ID_ROTATE_COUNTER_CLOCKWISE);
    view.Bind(wxEVT_MENU, &CArrangeCommands::OnAlignLeft, this, ID_ALIGN_LEFT);
    view.Bind(wxEVT_MENU, &CArrangeCommands::OnAlignRight, this, ID_ALIGN_RIGHT);
    view.Bind(wxEVT_MENU, &CArrangeCommands::OnAlignTop, this, ID_ALIGN_TOP);
    view.Bind(wxEVT_MENU, &CArrangeCommands::OnAlignBottom, this, ID_ALIGN_BOTTOM);
    view.Bind(wxEVT_MENU, &CArrangeCommands::OnAlignVerticalCenters, this, ID_ALIGN_VERTICAL_CENTERS);
    view.Bind(wxEVT_MENU, &CArrangeCommands::OnAlignHorizontalCenters, this, ID_ALIGN_HORIZONTAL_CENTERS);
    view.Bind(wxEVT_MENU, &CArrangeCommands::OnCenterHorizontally, this, ID_CENTER_HORIZONTALLY);
    view.Bind(wxEVT_MENU, &CArrangeCommands::OnCenterVertically, this, ID_CENTER_VERTICALLY);
    view.Bind(wxEVT_MENU, &CArrangeCommands::OnCenterBoundsHorizontally, this, ID_CENTER_BOUNDS_HORIZONTALLY);
    view.Bind(wxEVT_MENU, &CArrangeCommands::OnCenterBoundsVertically, this, ID_CENTER_BOUNDS_VERTICALLY);
}

// ---- turning -----------------------------------------------------------------------------

void CArrangeCommands::RotateSelection(double degrees)
{
    // Turns all selected items about one centre: whole landmasses themselves, other selected items
    // through the landmass that holds them. An angle that is not finite must be kept out, as it
    // would stay in the selection angle, which is only ever added to here.
    if (!m_view.DocVars() || !m_view.HasSelection() || !std::isfinite(degrees))
        return;
    CViewContext& context = m_view.GetViewContext();
    // Several items under the transform tool count as one group. For whole landmasses the changed
    // area is then the selection box before and after the turn, instead of each one's own extent.
    const bool joint = m_view.HasMultipleSelection() && context.ToolId == TOOL_TRANSFORM;
    const CShorelineSettings shore = m_view.GetShorelineSettings();
    // The coast reaches outside the items' bounds, so the box grows by the shoreline's size, or by
    // 1 while it is hidden.
    const float grow = shore.GetShow() ? float(shore.GetSize()) : 1.0f;
    const auto boxRect = [&]() {
        // Reads the box and the angle at the time of the call. The first call must come before the
        // angle changes, the second after both angle and box have turned.
        RectF r = m_view.m_selectionBox.GetBounds(m_view.m_selectionAngle);
        r.Inflate(grow, grow);
        return r;
    };
    // Read once, before anything moves, so that each item turns about the same point.
    const PointF centre = m_view.GetSelectionCenter();
    if (joint)
        m_view.AddChangedArea(boxRect());
    m_view.m_selectionAngle += degrees;
    bool landmassTurned = false;
    // The item at 0 is never turned as a whole, only its selected children. For a selected
    // landmass the second branch is not reached, so children selected on it are not turned a
    // second time.
    for (int i = m_view.GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* item = m_view.Top(i);
        if (i >= 1 && item->IsSelected()) {
            item->SetViewState(CViewContext(context));
            if (!joint)
                m_view.AddChangedArea(m_view.MeasureLandmass(*item));
            // The extent is measured on both sides of the turn: the old place has to be erased and
            // the new one painted.
            item->Rotate(&centre, false, joint, degrees);
            if (!joint)
                m_view.AddChangedArea(m_view.MeasureLandmass(*item));
            landmassTurned = true;
        } else if (item->HasSelectedChildren()) {
            item->SetViewState(CViewContext(context));
            m_view.AddChangedArea(item->Rotate(&centre, false, joint, degrees));
        }
    }
    if (joint) {
        Gdiplus::Matrix turn;
        // The box gets the same turn as the items, so it keeps its slant instead of being rebuilt
        // upright.
        turn.RotateAt(Gdiplus::REAL(degrees), centre);
        m_view.m_selectionBox.Transform(&turn);
        m_view.AddChangedArea(boxRect());
    }
    // Every turn is recorded under one action, whichever way it went.
    const CViewChange change = m_view.HasMultipleSelection()
                                   ? CViewChange::OfSubject(UNDO_ACTION_ROTATE_COUNTER_CLOCKWISE, UNDO_SUBJECT_SELECTION)
                                   : CViewChange::OfItemType(UNDO_ACTION_ROTATE_COUNTER_CLOCKWISE, m_view.GetSelectionType());
    // When the change is not recorded, the coast and the screen are not updated from here.
    if (!m_view.RecordChange(change))
        return;
    // Only a whole landmass takes its coast along; turned children leave the shoreline as it is.
    if (landmassTurned)
        m_view.DrawShoreline(m_view.GetInvalidBounds());
    m_view.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kEverything);
}

void CArrangeCommands::OnRotateClockwise(wxCommandEvent&)
{
    RotateSelection(90);
    // The notice depends on the tool alone, so it goes out even if nothing was selected to turn.
    if (m_view.GetViewContext().ToolId == TOOL_TRANSFORM)
        PostSelectionChanged(1);
}

void CArrangeCommands::OnRotateCounterClockwise(wxCommandEvent&)
{
    RotateSelection(-90);
    if (m_view.GetViewContext().ToolId == TOOL_TRANSFORM)
        PostSelectionChanged(1);
}

// The event gives the total angle since the gesture began, in radians, while RotateSelection wants
// the degrees added since the last event. Totals of 0.10 and then 0.15 make a step of 0.05 * 180 /
// pi, about 2.86 degrees.
void CArrangeCommands::OnGestureRotate(wxRotateGestureEvent& event)
{
    const double angle = event.GetRotationAngle();
    if (!std::isfinite(angle))
        return;
    // The first event becomes its own starting point, so its step is 0 and nothing is left over
    // from the gesture before.
    if (event.IsGestureStart())
        g_lastGestureAngle = angle;
    const double step = (angle - g_lastGestureAngle) * 180.0 / kPi;
    g_lastGestureAngle = angle;
    RotateSelection(step);
    if (m_view.m_mainFrame)
        m_view.m_mainFrame->SetGestureRotation(step);
    // Stored before the notice is posted, so that the step is in place when the notice is handled.
    m_gestureRotation = step;
    PostSelectionChanged(0);
}

// ---- scaling -----------------------------------------------------------------------------

void CArrangeCommands::ScaleSelection(double width, double height)
{
    // Scales the selection to the given width and height in two moves: a scaling about the map's
    // origin, then a shift that brings the centre back to where it was.
    if (!m_view.DocVars() || !m_view.HasSelection())
        return;
    // Single images, feature sets and labels keep their proportions: only
    // their places move.
    bool keep = m_view.GetSelectionType() == int(ItemType::Label);
    FeatureKindFlags kinds{};
    m_view.MarkSelectedFeatureKinds(kinds);
    if (kinds[0] || kinds[3])
        keep = true;
    const CShorelineSettings shore = m_view.GetShorelineSettings();
    const float grow = shore.GetShow() ? float(shore.GetSize()) : 1.0f;
    const auto grownBounds = [&]() {
        RectF r = m_view.GetSelectionBounds(false);
        r.Inflate(grow, grow);
        return r;
    };

    const PointF before = m_view.GetSelectionCenter();
    const RectF size = m_view.GetSelectionBounds(true);
    // Taken before the transform and kept, because the old coast is needed again at the end.
    const RectF grownBefore = grownBounds();
    m_view.AddChangedArea(grownBefore);
    // Each axis has its own factor: a selection of 200 x 100 set to 300 x 100 gets 1.5 and 1.
    const double sx = ScaleFactor(width, size.Width);
    const double sy = ScaleFactor(height, size.Height);
    Gdiplus::Matrix scale;
    scale.Scale(Gdiplus::REAL(sx), Gdiplus::REAL(sy));
    m_view.TransformSelection(scale, false, keep);
    // The scaling also moves the selection: by 2 on both axes a centre at (100, 50) lands on (200,
    // 100), and the shift is then (-100, -50). The centre is measured again and not calculated,
    // since items that keep their proportions need not follow the matrix exactly.
    const PointF after = m_view.GetSelectionCenter();
    Gdiplus::Matrix back;
    back.Translate(before.X - after.X, before.Y - after.Y);
    m_view.TransformSelection(back, true, keep);
    const RectF grownAfter = grownBounds();
    m_view.AddChangedArea(grownAfter);
    // Starts at 1, so a selection of children alone, or on the item at 0, redraws no coast.
    bool landmassScaled = false;
    for (int i = 1; i < m_view.GetItemCount(); ++i)
        landmassScaled = landmassScaled || m_view.Top(i)->IsSelected();
    if (!m_view.RecordChange(m_view.HasMultipleSelection() ? CViewChange::OfSubject(UNDO_ACTION_SCALE, UNDO_SUBJECT_SELECTION)
                                             : CViewChange::OfItemType(UNDO_ACTION_SCALE, m_view.GetSelectionType())))
        return;
    // The coast as it was and as it is now.
    if (landmassScaled) {
        RectF coast;
        RectF::Union(coast, grownBefore, grownAfter);
        m_view.DrawShoreline(coast);
    }
}

// ---- mirroring ---------------------------------------------------------------------------

void CArrangeCommands::FlipSelection(bool horizontal, bool vertical)
{
    // Mirrors the selection, as a group about its common centre when joint, otherwise landmass by
    // landmass with Flip, which is given no centre.
    if (!m_view.DocVars() || !m_view.HasSelection())
        return;
    CViewContext& context = m_view.GetViewContext();
    const bool joint = m_view.HasMultipleSelection() && context.ToolId == TOOL_TRANSFORM;
    // The action is picked by horizontal alone, so callers set exactly one of the two flags, as
    // both handlers do.
    const int action = horizontal ? UNDO_ACTION_HORIZONTAL_FLIP : UNDO_ACTION_VERTICAL_FLIP;
    PointF centre(0, 0);
    if (joint) {
        centre = m_view.GetSelectionCenter();
        const CShorelineSettings shore = m_view.GetShorelineSettings();
        const float grow = shore.GetShow() ? float(shore.GetSize()) : 1.0f;
        // The group's area before the flip; its area afterwards is added once the loop is done.
        RectF box = m_view.m_selectionBox.GetBounds(m_view.m_selectionAngle);
        box.Inflate(grow, grow);
        m_view.AddChangedArea(box);
    }
    // Counts landmasses acted on, not items: three labels selected on one landmass make 1, and the
    // undo step is named by their type. Two landmasses make 2, and it is named as a selection.
    int acted = 0;
    int type = int(ItemType::Landmass);
    bool landmassFlipped = false;
    for (int i = m_view.GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* item = m_view.Top(i);
        if (i >= 1 && item->IsSelected()) {
            item->SetViewState(CViewContext(context));
            if (joint) {
                item->FlipAbout(horizontal, vertical, centre);
            } else {
                m_view.AddChangedArea(m_view.MeasureLandmass(*item));
                item->Flip(horizontal, vertical);
                m_view.AddChangedArea(m_view.MeasureLandmass(*item));
            }
            type = int(ItemType::Landmass);
            landmassFlipped = true;
            ++acted;
        } else if (item->HasSelectedChildren()) {
            item->SetViewState(CViewContext(context));
            type = item->GetSelectedChildrenType();
            m_view.AddChangedArea(joint ? item->FlipAbout(horizontal, vertical, centre) : item->Flip(horizontal, vertical));
            ++acted;
        }
    }
    if (joint)
        m_view.AddChangedArea(m_view.GetSelectionBoundsWithShoreline());
    const CViewChange change = acted == 1 ? CViewChange::OfItemType(action, type)
                                          : CViewChange::OfSubject(action, UNDO_SUBJECT_SELECTION);
    // Read before the change is recorded and used after it. An infinite invalid region has no
    // usable bounds, so the empty rectangle stands in.
    const RectF area = m_view.IsInvalidRegionInfinite() ? kNoRect : m_view.GetInvalidBounds();
    if (!m_view.RecordChange(change))
        return;
    // The box was not mirrored along with the items, so it is rebuilt from their new bounds.
    m_view.ResetSelectionBox(m_view.GetSelectionBounds(false));
    if (landmassFlipped)
        m_view.DrawShoreline(area);
    m_view.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kEverything);
}

void CArrangeCommands::OnFlipHorizontal(wxCommandEvent&)
{
    FlipSelection(true, false);
}

void CArrangeCommands::OnFlipVertical(wxCommandEvent&)
{
    FlipSelection(false, true);
}

// ---- aligning ----------------------------------------------------------------------------

namespace {

enum AlignEdge { ALIGN_LEFT, ALIGN_RIGHT, ALIGN_TOP, ALIGN_BOTTOM, ALIGN_V_CENTERS, ALIGN_H_CENTERS };

// The move that lines the rectangle b up with the reference r, in single
// precision.
PointF AlignOffset(int edge, const RectF& r, const RectF& b)
{
    // With a reference at X 100, 50 wide, and b at X 20, 30 wide, left moves by 80, right by 150 -
    // 50 = 100 and horizontal centres by 125 - 35 = 90. One axis always stays 0. ALIGN_H_CENTERS
    // is the default case.
    switch (edge) {
    case ALIGN_LEFT: return PointF(r.X - b.X, 0);
    case ALIGN_RIGHT: return PointF((r.X + r.Width) - (b.X + b.Width), 0);
    case ALIGN_TOP: return PointF(0, r.Y - b.Y);
    case ALIGN_BOTTOM: return PointF(0, (r.Y + r.Height) - (b.Y + b.Height));
    case ALIGN_V_CENTERS: return PointF(0, (r.Y + 0.5f * r.Height) - (b.Y + 0.5f * b.Height));
    default: return PointF((r.X + 0.5f * r.Width) - (b.X + 0.5f * b.Width), 0);
    }
}

// The parent's operation that lines up its selected children.
RectF AlignChildren(CItem& parent, int edge, const RectF& reference)
{
    // The cases must pair up with those of AlignOffset, or whole landmasses and children would
    // line up differently under the same command.
    switch (edge) {
    case ALIGN_LEFT: return parent.AlignChildrenLeft(reference);
    case ALIGN_RIGHT: return parent.AlignChildrenRight(reference);
    case ALIGN_TOP: return parent.AlignChildrenTop(reference);
    case ALIGN_BOTTOM: return parent.AlignChildrenBottom(reference);
    case ALIGN_V_CENTERS: return parent.AlignChildrenVerticalCenters(reference);
    default: return parent.AlignChildrenHorizontalCenters(reference);
    }
}

// A whole landmass's extent with the shoreline as the align and centre
// commands measure it.
RectF WholeExtent(CLandmassItem& item, const CShorelineSettings& shore)
{
    return item.IsBaseLandmass() ? item.GetSelectionExtent(shore) : item.GetExtentWithShoreline(shore);
}

}  // namespace

void CArrangeCommands::AlignSelection(int edge)
{
    // Lining up needs at least two items, so a single selection does nothing here, not even a
    // redraw.
    if (!m_view.DocVars() || !m_view.HasMultipleSelection())
        return;
    // The reference is read once: the item it comes from moves by nothing.
    const RectF reference = m_view.GetAlignReferenceBounds();
    const CShorelineSettings shore = m_view.GetShorelineSettings();
    bool changed = false;
    // Stops at 1, as the item at 0 is handled after the loop. That step is also reached when the
    // loop ends early.
    for (int i = m_view.GetItemCount() - 1; i >= 1; --i) {
        CLandmassItem* item = m_view.Top(i);
        if (item->IsSelected()) {
            m_view.AddChangedArea(WholeExtent(*item, shore));
            // The move compares bounds taken without the shoreline settings, while the changed
            // areas around it are measured with them: the coast is repainted but does not shift
            // the item.
            const PointF d = AlignOffset(edge, reference, item->GetBounds(false));
            Gdiplus::Matrix m;
            m.Translate(d.X, d.Y);
            item->ApplyTransform(m, true, false, false);
            // The composite is rebuilt after the move and before the new extent is measured.
            item->RebuildComposite(false, wxString());
            m_view.AddChangedArea(WholeExtent(*item, shore));
            changed = true;
        } else if (item->HasSelectedChildren()) {
            // Children of an unselected landmass line up among themselves;
            // the walk ends with them.
            m_view.AddChangedArea(AlignChildren(*item, edge, kNoRect));
            changed = true;
            break;
        }
    }
    // Children of the item at 0 line up with the same reference as the whole landmasses.
    if (m_view.GetItemCount() > 0 && m_view.Top(0)->HasSelectedChildren()) {
        m_view.AddChangedArea(AlignChildren(*m_view.Top(0), edge, reference));
        changed = true;
    }
    // Without a landmass or child to line up, no undo step is made and the box stays, but the
    // redraw below still runs.
    if (changed) {
        m_view.ResetSelectionBox(m_view.GetSelectionBounds(false));
        if (!m_view.RecordChange(CViewChange::OfSubject(UNDO_ACTION_ALIGN, UNDO_SUBJECT_SELECTION)))
            return;
    }
    m_view.DrawShoreline(kNoRect);
    m_view.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kEverything);
}

void CArrangeCommands::OnAlignLeft(wxCommandEvent&)
{
    AlignSelection(ALIGN_LEFT);
}

void CArrangeCommands::OnAlignRight(wxCommandEvent&)
{
    AlignSelection(ALIGN_RIGHT);
}

void CArrangeCommands::OnAlignTop(wxCommandEvent&)
{
    AlignSelection(ALIGN_TOP);
}

void CArrangeCommands::OnAlignBottom(wxCommandEvent&)
{
    AlignSelection(ALIGN_BOTTOM);
}

void CArrangeCommands::OnAlignVerticalCenters(wxCommandEvent&)
{
    AlignSelection(ALIGN_V_CENTERS);
}

void CArrangeCommands::OnAlignHorizontalCenters(wxCommandEvent&)
{
    AlignSelection(ALIGN_H_CENTERS);
}

// ---- centring ----------------------------------------------------------------------------

void CArrangeCommands::CenterSelection(bool horizontally, bool bounds)
{
    // Works for a single item as well as for several, unlike aligning; it needs only the item at
    // 0, whose bounds are taken as the map.
    if (!m_view.DocVars() || m_view.GetItemCount() == 0)
        return;
    const RectF map = m_view.Top(0)->GetBounds(false);
    // Half the size without adding the position, so the map is taken to start at (0, 0): 800 x 600
    // gives (400, 300).
    const PointF mid(0.5f * map.Width, 0.5f * map.Height);
    const bool multiple = m_view.HasMultipleSelection();
    const auto boundsCentre = [](const RectF& r) { return PointF(r.X + 0.5f * r.Width, r.Y + 0.5f * r.Height); };
    // Several items share one reference point, so each whole landmass gets the same move and their
    // distances are kept. A landmass selected alone uses its own centre instead, and common stays
    // (0, 0).
    PointF common(0, 0);
    if (multiple)
        common = bounds ? boundsCentre(m_view.GetSelectionBounds(false)) : m_view.GetSelectionCenter();
    const CShorelineSettings shore = m_view.GetShorelineSettings();
    bool moved = false;
    for (int i = 0; i < m_view.GetItemCount(); ++i) {
        CLandmassItem* item = m_view.Top(i);
        // The base landmass is never moved, even when it is selected; the selected children on it
        // are moved by the other branch.
        if (item->IsSelected() && !item->IsBaseLandmass()) {
            m_view.AddChangedArea(WholeExtent(*item, shore));
            PointF ref = common;
            if (!multiple)
                ref = bounds ? boundsCentre(item->GetBounds(false)) : item->GetCenter(nullptr);
            Gdiplus::Matrix m;
            // Only one axis moves. With the middle at X 400 and the reference at X 250, centring
            // horizontally shifts by (150, 0).
            m.Translate(horizontally ? mid.X - ref.X : 0.0f, horizontally ? 0.0f : mid.Y - ref.Y);
            item->ApplyTransform(m, true, false, false);
            item->RebuildComposite(false, wxString());
            m_view.AddChangedArea(WholeExtent(*item, shore));
            moved = true;
        } else if (item->HasSelectedChildren()) {
            m_view.AddChangedArea(WholeExtent(*item, shore));
            if (bounds)
                item->CenterChildrenBoundsOnMap(common, horizontally);
            else
                item->CenterChildrenOnMap(common, horizontally);
            m_view.AddChangedArea(WholeExtent(*item, shore));
            moved = true;
        }
    }
    // As in AlignSelection, the box and the undo step depend on something having been handled,
    // while the redraw does not.
    if (moved) {
        m_view.ResetSelectionBox(m_view.GetSelectionBounds(false));
        if (!m_view.RecordChange(CViewChange::OfSubject(UNDO_ACTION_CENTER, UNDO_SUBJECT_SELECTION)))
            return;
    }
    m_view.DrawShoreline(kNoRect);
    m_view.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kEverything);
}

void CArrangeCommands::CenterOnMap(bool horizontally)
{
    // The reference is the centre the items themselves report, through GetCenter or
    // GetSelectionCenter.
    CenterSelection(horizontally, false);
}

void CArrangeCommands::CenterBoundsOnMap(bool horizontally)
{
    // The reference is the middle of the bounding rectangle, which can differ from the centre that
    // CenterOnMap uses.
    CenterSelection(horizontally, true);
}

void CArrangeCommands::OnCenterHorizontally(wxCommandEvent&)
{
    CenterOnMap(true);
}

void CArrangeCommands::OnCenterVertically(wxCommandEvent&)
{
    CenterOnMap(false);
}

void CArrangeCommands::OnCenterBoundsHorizontally(wxCommandEvent&)
{
    CenterBoundsOnMap(true);
}

void CArrangeCommands::OnCenterBoundsVertically(wxCommandEvent&)
{
    CenterBoundsOnMap(false);
}
