// The commands that turn, mirror, scale, align and centre the selection:
// Rotate 90 CW and CCW, the rotate gesture, the size fields of the transform
// options, Flip Horizontal and Vertical, the six Align commands and the four
// Center commands. Each ends in one undo step.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "document/UpdateMgr.h"
#include "items/landmass/LandmassItem.h"
#include "map/ShorelineSettings.h"
#include "view/ViewChange.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <wx/event.h>

#include <cmath>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

const PointF kEverything(-1, -1);
// This empty rectangle has two uses below: DrawShoreline gets it when no particular area is named,
// and AlignChildren gets it when the children have no outside reference.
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
    // Dividing by an extent near zero would blow up, so a flat selection, such as a level line
    // with height 0, keeps that axis at factor 1 while the other axis still scales.
    if (!std::isfinite(to) || !std::isfinite(from) || std::fabs(from) < kMinScaledExtent)
        return 1.0;
    // From 100 to 150 this gives 50 / 100 + 1 = 1.5. A huge target over a tiny extent can still
    // overflow, which the next line turns into 1.
    const double factor = (to - from) / from + 1.0;
    return std::isfinite(factor) ? factor : 1.0;
}

}  // namespace

// ---- turning -----------------------------------------------------------------------------

void CQLMView::RotateSelection(double degrees)
{
    // A non-finite angle has to stop here: added to m_selectionAngle, it would spoil each later
    // turn as well.
    if (!DocVars() || !HasSelection() || !std::isfinite(degrees))
        return;
    CViewContext& context = GetViewContext();
    // A joint turn treats the selection as one box: the box's area is recorded before and after.
    // Otherwise the area of each selected landmass is measured on its own inside the loop.
    const bool joint = HasMultipleSelection() && context.ToolId == TOOL_TRANSFORM;
    const CShorelineSettings shore = GetShorelineSettings();
    const float grow = shore.GetShow() ? float(shore.GetSize()) : 1.0f;
    // Reads m_selectionBox and m_selectionAngle at the moment of the call, so the same lambda
    // gives the old area before the turn and the new one after it.
    const auto boxRect = [&]() {
        RectF r = m_selectionBox.GetBounds(m_selectionAngle);
        r.Inflate(grow, grow);
        return r;
    };
    // Read once before anything moves. Measured again inside the loop, the centre could drift as
    // items turn, and later items would get another pivot.
    const PointF centre = GetSelectionCenter();
    if (joint)
        AddChangedArea(boxRect());
    // Must stand between the two boxRect() calls: the first needs the old angle, the second the
    // new angle together with the turned box.
    m_selectionAngle += degrees;
    bool landmassTurned = false;
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* item = Top(i);
        // Item 0 is never turned as a whole, even if selected; it can only take the branch for
        // selected children. A selected landmass takes this branch alone, so its children are not
        // handled a second time by the other one.
        if (i >= 1 && item->IsSelected()) {
            item->SetViewState(CViewContext(context));
            // The place the landmass leaves needs repainting as much as the place it reaches,
            // hence one measurement on each side of Rotate.
            if (!joint)
                AddChangedArea(MeasureLandmass(*item));
            item->Rotate(&centre, false, joint, degrees);
            if (!joint)
                AddChangedArea(MeasureLandmass(*item));
            landmassTurned = true;
        } else if (item->HasSelectedChildren()) {
            item->SetViewState(CViewContext(context));
            AddChangedArea(item->Rotate(&centre, false, joint, degrees));
        }
    }
    if (joint) {
        Gdiplus::Matrix turn;
        // GDI+ takes degrees here, and with y pointing down a positive angle turns clockwise,
        // which agrees with the +90 of OnRotateClockwise.
        turn.RotateAt(Gdiplus::REAL(degrees), centre);
        m_selectionBox.Transform(&turn);
        AddChangedArea(boxRect());
    }
    // Every turn is recorded under one action, whichever way it went.
    const CViewChange change = HasMultipleSelection()
                                   ? CViewChange::OfSubject(UNDO_ACTION_ROTATE_COUNTER_CLOCKWISE, UNDO_SUBJECT_SELECTION)
                                   : CViewChange::OfItemType(UNDO_ACTION_ROTATE_COUNTER_CLOCKWISE, GetSelectionType());
    // On failure RecordChange has already cleared the selection and asked for a full redraw, so
    // nothing is left to draw here.
    if (!RecordChange(change))
        return;
    // Turning only children leaves landmassTurned false, and the shoreline is not redrawn.
    if (landmassTurned)
        DrawShoreline(GetInvalidBounds());
    TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kEverything);
}

void CQLMView::OnRotateClockwise(wxCommandEvent&)
{
    RotateSelection(90);
    if (GetViewContext().ToolId == TOOL_TRANSFORM)
        PostSelectionChanged(1);
}

void CQLMView::OnRotateCounterClockwise(wxCommandEvent&)
{
    RotateSelection(-90);
    if (GetViewContext().ToolId == TOOL_TRANSFORM)
        PostSelectionChanged(1);
}

// wxWidgets reports the angle in radians, summed up since the gesture began, while RotateSelection
// wants the change in degrees since the last event. Going from 0.10 to 0.25 radians gives a step
// of 0.15 * 180 / pi, about 8.6 degrees.
void CQLMView::OnGestureRotate(wxRotateGestureEvent& event)
{
    const double angle = event.GetRotationAngle();
    // Leaves g_lastGestureAngle alone, so the next usable event measures from the last good angle
    // and no part of the turn is lost.
    if (!std::isfinite(angle))
        return;
    // The first event becomes its own baseline, giving a step of 0. Without this, the final angle
    // of the previous gesture would be subtracted from the new one.
    if (event.IsGestureStart())
        g_lastGestureAngle = angle;
    const double step = (angle - g_lastGestureAngle) * 180.0 / kPi;
    g_lastGestureAngle = angle;
    RotateSelection(step);
    if (m_mainFrame)
        m_mainFrame->SetGestureRotation(step);
    // Holds the latest step, not the total turn of the gesture.
    m_gestureRotation = step;
    PostSelectionChanged(0);
}

// ---- scaling -----------------------------------------------------------------------------

void CQLMView::ScaleSelection(double width, double height)
{
    if (!DocVars() || !HasSelection())
        return;
    // Single images, feature sets and labels keep their proportions: only
    // their places move.
    bool keep = GetSelectionType() == int(ItemType::Label);
    FeatureKindFlags kinds{};
    MarkSelectedFeatureKinds(kinds);
    if (kinds[0] || kinds[3])
        keep = true;
    const CShorelineSettings shore = GetShorelineSettings();
    const float grow = shore.GetShow() ? float(shore.GetSize()) : 1.0f;
    const auto grownBounds = [&]() {
        RectF r = GetSelectionBounds(false);
        r.Inflate(grow, grow);
        return r;
    };

    // The scale matrix works about the map's origin and so also shifts the selection. A centre at
    // (200, 100) scaled by 1.5 lands at (300, 150); the second transform then moves it by (-100,
    // -50), back to where it was.
    const PointF before = GetSelectionCenter();
    const RectF size = GetSelectionBounds(true);
    const RectF grownBefore = grownBounds();
    AddChangedArea(grownBefore);
    // width and height are target sizes, not factors. Both factors are taken from the bounds read
    // before the first transform, since that transform changes them.
    const double sx = ScaleFactor(width, size.Width);
    const double sy = ScaleFactor(height, size.Height);
    Gdiplus::Matrix scale;
    scale.Scale(Gdiplus::REAL(sx), Gdiplus::REAL(sy));
    TransformSelection(scale, false, keep);
    const PointF after = GetSelectionCenter();
    Gdiplus::Matrix back;
    back.Translate(before.X - after.X, before.Y - after.Y);
    TransformSelection(back, true, keep);
    const RectF grownAfter = grownBounds();
    AddChangedArea(grownAfter);
    bool landmassScaled = false;
    // Starts at 1 because item 0 does not count as a scaled landmass. Selected children alone
    // leave the flag false, and the coast is not redrawn.
    for (int i = 1; i < GetItemCount(); ++i)
        landmassScaled = landmassScaled || Top(i)->IsSelected();
    if (!RecordChange(HasMultipleSelection() ? CViewChange::OfSubject(UNDO_ACTION_SCALE, UNDO_SUBJECT_SELECTION)
                                             : CViewChange::OfItemType(UNDO_ACTION_SCALE, GetSelectionType())))
        return;
    // The coast as it was and as it is now.
    if (landmassScaled) {
        RectF coast;
        // The union takes in both outlines: after shrinking, the old coast lies outside the new
        // bounds and would otherwise stay on screen.
        RectF::Union(coast, grownBefore, grownAfter);
        DrawShoreline(coast);
    }
}

// ---- mirroring ---------------------------------------------------------------------------

void CQLMView::FlipSelection(bool horizontal, bool vertical)
{
    if (!DocVars() || !HasSelection())
        return;
    CViewContext& context = GetViewContext();
    // A joint flip mirrors the items about one common centre, so they also trade places; otherwise
    // Flip is called on each item without a centre.
    const bool joint = HasMultipleSelection() && context.ToolId == TOOL_TRANSFORM;
    // The two callers set exactly one flag. Were both set, the step would be recorded as a
    // horizontal flip.
    const int action = horizontal ? UNDO_ACTION_HORIZONTAL_FLIP : UNDO_ACTION_VERTICAL_FLIP;
    PointF centre(0, 0);
    if (joint) {
        centre = GetSelectionCenter();
        const CShorelineSettings shore = GetShorelineSettings();
        const float grow = shore.GetShow() ? float(shore.GetSize()) : 1.0f;
        RectF box = m_selectionBox.GetBounds(m_selectionAngle);
        box.Inflate(grow, grow);
        AddChangedArea(box);
    }
    // Counts top-level items, not selected children: two selected children of one landmass count
    // as 1. With a count of 1 the undo step names the item type in type, otherwise it names the
    // selection.
    int acted = 0;
    int type = int(ItemType::Landmass);
    bool landmassFlipped = false;
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* item = Top(i);
        if (i >= 1 && item->IsSelected()) {
            item->SetViewState(CViewContext(context));
            if (joint) {
                item->FlipAbout(horizontal, vertical, centre);
            } else {
                AddChangedArea(MeasureLandmass(*item));
                item->Flip(horizontal, vertical);
                AddChangedArea(MeasureLandmass(*item));
            }
            type = int(ItemType::Landmass);
            landmassFlipped = true;
            ++acted;
        } else if (item->HasSelectedChildren()) {
            item->SetViewState(CViewContext(context));
            type = item->GetSelectedChildrenType();
            AddChangedArea(joint ? item->FlipAbout(horizontal, vertical, centre) : item->Flip(horizontal, vertical));
            ++acted;
        }
    }
    if (joint)
        AddChangedArea(GetSelectionBoundsWithShoreline());
    const CViewChange change = acted == 1 ? CViewChange::OfItemType(action, type)
                                          : CViewChange::OfSubject(action, UNDO_SUBJECT_SELECTION);
    // Read before RecordChange, which may trigger a redraw. An invalid region that is still
    // infinite has no useful bounds, so the empty rectangle stands in for them.
    const RectF area = IsInvalidRegionInfinite() ? kNoRect : GetInvalidBounds();
    if (!RecordChange(change))
        return;
    // The box is made anew from the bounds of the mirrored items, not mirrored itself as
    // RotateSelection turns its box.
    ResetSelectionBox(GetSelectionBounds(false));
    if (landmassFlipped)
        DrawShoreline(area);
    TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kEverything);
}

void CQLMView::OnFlipHorizontal(wxCommandEvent&)
{
    FlipSelection(true, false);
}

void CQLMView::OnFlipVertical(wxCommandEvent&)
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
    // One coordinate of the result is always 0, so aligning never moves an item along the other
    // axis. With r from x 100 to 300 and b from 10 to 50, the left edge gives 90, the right 250
    // and the horizontal centres 200 - 30 = 170. An edge not listed counts as ALIGN_H_CENTERS.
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
    // Keep these cases in step with AlignOffset, including the default, or whole landmasses and
    // children would line up differently under one command. The returned rectangle is the area the
    // caller records as changed.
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
    // The base landmass can come here from CenterSelection, when it holds selected children.
    return item.IsBaseLandmass() ? item.GetSelectionExtent(shore) : item.GetExtentWithShoreline(shore);
}

}  // namespace

void CQLMView::AlignSelection(int edge)
{
    if (!DocVars() || !HasMultipleSelection())
        return;
    // The reference is read once: the item it comes from moves by nothing.
    const RectF reference = GetAlignReferenceBounds();
    const CShorelineSettings shore = GetShorelineSettings();
    bool changed = false;
    // Stops at 1: the children of item 0 are aligned after the loop, against the same reference.
    for (int i = GetItemCount() - 1; i >= 1; --i) {
        CLandmassItem* item = Top(i);
        if (item->IsSelected()) {
            AddChangedArea(WholeExtent(*item, shore));
            // The offset is taken from the item's own bounds, while the areas to repaint include
            // the shoreline.
            const PointF d = AlignOffset(edge, reference, item->GetBounds(false));
            Gdiplus::Matrix m;
            m.Translate(d.X, d.Y);
            item->ApplyTransform(m, true, false, false);
            item->RebuildComposite(false, wxString());
            AddChangedArea(WholeExtent(*item, shore));
            changed = true;
        } else if (item->HasSelectedChildren()) {
            // Children of an unselected landmass line up among themselves;
            // the walk ends with them.
            AddChangedArea(AlignChildren(*item, edge, kNoRect));
            changed = true;
            // Leaves the loop only; the selected children of item 0 are still aligned below.
            break;
        }
    }
    if (GetItemCount() > 0 && Top(0)->HasSelectedChildren()) {
        AddChangedArea(AlignChildren(*Top(0), edge, reference));
        changed = true;
    }
    // The flag tells that something was handled, not that it moved: an offset of 0 still records a
    // step.
    if (changed) {
        ResetSelectionBox(GetSelectionBounds(false));
        if (!RecordChange(CViewChange::OfSubject(UNDO_ACTION_ALIGN, UNDO_SUBJECT_SELECTION)))
            return;
    }
    DrawShoreline(kNoRect);
    TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kEverything);
}

void CQLMView::OnAlignLeft(wxCommandEvent&)
{
    AlignSelection(ALIGN_LEFT);
}

void CQLMView::OnAlignRight(wxCommandEvent&)
{
    AlignSelection(ALIGN_RIGHT);
}

void CQLMView::OnAlignTop(wxCommandEvent&)
{
    AlignSelection(ALIGN_TOP);
}

void CQLMView::OnAlignBottom(wxCommandEvent&)
{
    AlignSelection(ALIGN_BOTTOM);
}

void CQLMView::OnAlignVerticalCenters(wxCommandEvent&)
{
    AlignSelection(ALIGN_V_CENTERS);
}

void CQLMView::OnAlignHorizontalCenters(wxCommandEvent&)
{
    AlignSelection(ALIGN_H_CENTERS);
}

// ---- centring ----------------------------------------------------------------------------

void CQLMView::CenterSelection(bool horizontally, bool bounds)
{
    // There is no test for a selection here. With nothing selected the loop finds no work, moved
    // stays false and no undo step is recorded.
    if (!DocVars() || GetItemCount() == 0)
        return;
    const RectF map = Top(0)->GetBounds(false);
    // Uses only the size of item 0, as positions count from the map's corner at (0, 0). A map of
    // 1000 by 800 has its middle at (500, 400).
    const PointF mid(0.5f * map.Width, 0.5f * map.Height);
    const bool multiple = HasMultipleSelection();
    const auto boundsCentre = [](const RectF& r) { return PointF(r.X + 0.5f * r.Width, r.Y + 0.5f * r.Height); };
    // One shared reference point, read before the loop, gives several selected landmasses the same
    // shift and so keeps their distances. With a single selected landmass, its own centre replaces
    // it below.
    PointF common(0, 0);
    if (multiple)
        common = bounds ? boundsCentre(GetSelectionBounds(false)) : GetSelectionCenter();
    const CShorelineSettings shore = GetShorelineSettings();
    bool moved = false;
    for (int i = 0; i < GetItemCount(); ++i) {
        CLandmassItem* item = Top(i);
        // The base landmass is never moved, but its selected children are, through the other
        // branch.
        if (item->IsSelected() && !item->IsBaseLandmass()) {
            AddChangedArea(WholeExtent(*item, shore));
            PointF ref = common;
            if (!multiple)
                ref = bounds ? boundsCentre(item->GetBounds(false)) : item->GetCenter(nullptr);
            Gdiplus::Matrix m;
            // Moves along one axis only: with the middle at x 500 and the reference at x 320,
            // centring horizontally shifts by (180, 0).
            m.Translate(horizontally ? mid.X - ref.X : 0.0f, horizontally ? 0.0f : mid.Y - ref.Y);
            item->ApplyTransform(m, true, false, false);
            item->RebuildComposite(false, wxString());
            AddChangedArea(WholeExtent(*item, shore));
            moved = true;
        } else if (item->HasSelectedChildren()) {
            // The centring calls below hand back no area that is used here, so the extent of the
            // whole parent is recorded before and after.
            AddChangedArea(WholeExtent(*item, shore));
            if (bounds)
                item->CenterChildrenBoundsOnMap(common, horizontally);
            else
                item->CenterChildrenOnMap(common, horizontally);
            AddChangedArea(WholeExtent(*item, shore));
            moved = true;
        }
    }
    if (moved) {
        ResetSelectionBox(GetSelectionBounds(false));
        if (!RecordChange(CViewChange::OfSubject(UNDO_ACTION_CENTER, UNDO_SUBJECT_SELECTION)))
            return;
    }
    DrawShoreline(kNoRect);
    TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kEverything);
}

// Centres by the items' own centre, whereas CenterBoundsOnMap uses the middle of the bounding
// rectangle. The two differ where an item's centre is not the middle of its bounds.
void CQLMView::CenterOnMap(bool horizontally)
{
    CenterSelection(horizontally, false);
}

void CQLMView::CenterBoundsOnMap(bool horizontally)
{
    CenterSelection(horizontally, true);
}

void CQLMView::OnCenterHorizontally(wxCommandEvent&)
{
    CenterOnMap(true);
}

// false means vertically: the flag names the horizontal axis, and the other one is its negation.
void CQLMView::OnCenterVertically(wxCommandEvent&)
{
    CenterOnMap(false);
}

void CQLMView::OnCenterBoundsHorizontally(wxCommandEvent&)
{
    CenterBoundsOnMap(true);
}

void CQLMView::OnCenterBoundsVertically(wxCommandEvent&)
{
    CenterBoundsOnMap(false);
}
