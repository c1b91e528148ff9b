// The transform tool: the press that picks a handle, the hover over the
// handles, the drag steps of one item or of a group (move, rotate, resize by
// the group box), the change-parent hint, and the commit of a drag as one
// undo step.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "document/UpdateMgr.h"
#include "items/feature/FeatureItem.h"
#include "items/landmass/LandmassItem.h"
#include "map/ShorelineSettings.h"
#include "view/MapWindow.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <cmath>
#include <memory>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Given as the point of the redraw requests in this file that concern an area rather than one
// position.
const PointF kEverything(-1, -1);
// 180 divided by pi: std::atan2 answers in radians, while the matrices and m_selectionAngle hold
// degrees.
constexpr double kDegreesPerRadian = 57.29577951308232;
// Degrees between the stops of a group rotation while Shift is held.
constexpr double kRotateSnap = 15.0;

// The test is for exactly zero, so a default rectangle reads as empty and one of negative size
// does not. The drag steps rely on it: an empty result from an item means that nothing moved.
bool IsEmptyRect(const RectF& r)
{
    return r.Width == 0 || r.Height == 0;
}

// An empty total is replaced, not united, because a union would take in its corner at the origin.
// With total (0, 0, 0, 0) and r (100, 100, 50, 50) the result is r; a union would give (0, 0, 150,
// 150).
void Accumulate(RectF& total, const RectF& r)
{
    if (IsEmptyRect(total))
        total = r;
    else
        RectF::Union(total, total, r);
}

// The corner handle positions of the box at the angle: top-left, top-right,
// bottom-right, bottom-left.
void CornerHandles(const CSelectionBox& box, double angle, PointF out[4])
{
    // The index in out is also the anchor number that GetHandleScale returns, so this order and
    // the anchors in its switch must change together.
    out[0] = box.GetOuterPoint(0, angle);
    out[1] = box.GetOuterPoint(2, angle);
    out[2] = box.GetOuterPoint(4, angle);
    out[3] = box.GetOuterPoint(6, angle);
}

// The preview flag of a drag step that has moved: items draw simplified
// while the application's Preview Mode asks for it (and without a frame).
bool IsDragPreview(const CViewHost* host, const CViewContext& context)
{
    return context.Moving && (!host || host->GetPreviewMode() == 1);
}

// The point c stays fixed and positive degrees turn clockwise on a map whose y axis runs down,
// which agrees with the sign of the atan2 difference in RotateGroupByDrag. A Gdiplus::Matrix
// cannot be copied, hence the pointer.
std::unique_ptr<Gdiplus::Matrix> RotationAbout(double degrees, const PointF& c)
{
    auto m = std::make_unique<Gdiplus::Matrix>();
    m->RotateAt(Gdiplus::REAL(degrees), c);
    return m;
}

}  // namespace

// ---- the press and the hover --------------------------------------------------------------------

void CQLMView::BeginTransform(const PointF& point)
{
    // Capture keeps the drag supplied with mouse events outside the canvas. wxWidgets stacks
    // captures, so a second one here would need a second release.
    if (m_canvas && !m_canvas->HasCapture())
        m_canvas->CaptureMouse();
    CViewContext& context = GetViewContext();
    m_gesture.BeginTransform();
    // What the map root's picture shows before the gesture's repaints may
    // serve its undo.
    if (CLandmassItem* root = DocVars() ? DocVars()->GetBaseLandmass() : nullptr)
        root->OpenEdit();
    // With Ctrl or Alt held over an existing selection the press chooses no handle and leaves the
    // selection alone; only the hover and the cursor are brought up to date.
    const bool toggle = context.ControlDown || context.AltDown;
    if (!(toggle && HasSelection())) {
        if (!HasMultipleSelection()) {
            CItem* item = GetSelectedItem();
            if (!item) {
                SelectAtPoint(point);
                m_gesture.ChooseHandle(CSelectionBox::HANDLE_NONE);
            } else {
                item->SetViewState(CViewContext(context));
                // A single selected item gets the first say. When it declines the press, the press
                // becomes an ordinary selection at that point.
                if (!item->BeginDrag(point))
                    SelectAtPoint(point);
                m_gesture.ChooseHandle(item->GetHandleAt(point));
            }
        } else {
            const double zoom = GetZoom();
            const double scale = GetContentScale();
            const int handle = m_selectionBox.HitTestHandle(point, m_selectionAngle, zoom, scale);
            // The order of the tests decides between overlapping targets: a resize handle wins
            // over the rotate handle, and that one over the inside of the box.
            // UpdateTransformHover asks in the same order, so the cursor announces what a press
            // would do.
            if (handle == CSelectionBox::HANDLE_NONE) {
                const bool rotate =
                    m_selectionBox.HitTestRotateHandle(GetSelectionCenter(), point, m_selectionAngle, zoom, scale);
                m_gesture.ChooseGroupDrag(handle, rotate);
                // A press that misses both the handles and the turned box gives up the whole
                // group.
                if (!rotate && !m_selectionBox.ContainsPoint(point, m_selectionAngle)) {
                    DeselectAll(true, false, nullptr);
                    PostSelectionChanged(0);
                } else {
                    PostSelectionChanged(1);
                }
            } else {
                m_gesture.ChooseGroupDrag(handle, false);
                PostSelectionChanged(1);
            }
            TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kEverything);
        }
    }
    UpdateTransformHover(point);
    ApplyCursor();
}

void CQLMView::UpdateTransformHover(const PointF& point)
{
    // One value for every view: the hot rotate handle is redrawn when the
    // pointer enters or leaves it.
    static bool s_lastRotateHover = false;
    CViewContext& context = GetViewContext();
    bool rotateHover = false;
    // Cleared first, so that a pointer over nothing ends with cursor 0 and not with the one of the
    // previous move.
    context.CursorId = 0;
    if (!HasMultipleSelection()) {
        for (int i = GetItemCount() - 1; i >= 0; --i) {
            CLandmassItem* item = Top(i);
            // Item 0 counts only through its selected children, while the others also count when
            // selected themselves. The first match from the end of the list answers alone.
            if ((i >= 1 && item->IsSelected()) || item->HasSelectedChildren()) {
                context.CursorId = item->HitBoxHandle(point, rotateHover);
                break;
            }
        }
    } else if (m_selectionBox.IsValid()) {
        const double zoom = GetZoom();
        const double scale = GetContentScale();
        int handle = CSelectionBox::HANDLE_NONE;
        // Hidden handles cannot be hit, but the rotate handle and the inside of the box still can.
        if (m_selectionBox.ShowHandles)
            handle = m_selectionBox.HitTestHandle(point, m_selectionAngle, zoom, scale);
        if (handle != CSelectionBox::HANDLE_NONE) {
            context.CursorId = CSelectionBox::GetHandleCursor(handle, m_selectionAngle);
        } else {
            rotateHover =
                m_selectionBox.HitTestRotateHandle(GetSelectionCenter(), point, m_selectionAngle, zoom, scale);
            if (rotateHover)
                context.CursorId = 0;
            else
                context.CursorId = m_selectionBox.ContainsPoint(point, m_selectionAngle) ? 1 : 0;
        }
    }
    // The overlay is repainted on a change of state only; without this test each mouse move would
    // ask for a redraw.
    if (rotateHover != s_lastRotateHover) {
        s_lastRotateHover = rotateHover;
        TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kEverything);
    }
}

// ---- drag steps ----------------------------------------------------------------------------------

void CQLMView::DragTransform(const PointF& point, bool continuing)
{
    // A drag is a chain of small steps, each from context.DownPoint to the pointer. The first one
    // comes with continuing false and starts the area the gesture covers; later ones widen it.
    CViewContext& context = GetViewContext();
    const bool preview = IsDragPreview(m_mainFrame, context);
    // The transform toolbar's "Lock Proportions" toggle asks for what Shift
    // does; its "Children" check box is only handed on to the items.
    const bool keepRatio = context.ShiftDown || context.SelectionSettings.LockProportions;
    const bool withChildren = context.SelectionSettings.ApplyToChildren;
    const CShorelineSettings shore = GetShorelineSettings();
    const PointF from = context.DownPoint;
    // A step from a press point that was never set (or to a pointer far
    // off) makes no matrix that is a number: nothing moves.
    if (!CUtilities::IsFinitePoint(from) || !CUtilities::IsFinitePoint(point))
        return;
    bool applied = false;
    bool landmassMoved = false;
    if (!HasMultipleSelection()) {
        for (int i = GetItemCount() - 1; i >= 0; --i) {
            CLandmassItem* item = Top(i);
            if (i >= 1 && item->IsSelected() && !item->CItem::IsLocked()) {
                // The extent is taken before the item moves, since afterwards the place it left
                // could no longer be asked for. The new extent is reported separately after
                // DragSelected.
                RectF before = item->IsBaseLandmass() ? item->GetSelectionExtent(shore)
                                                      : item->GetExtentWithShoreline(shore);
                InflateForHandles(before);
                AddChangedArea(before, false);
                m_gesture.CoverStep(before, continuing);
                item->SetViewState(CViewContext(context));
                const RectF r = item->DragSelected(from, point, keepRatio, preview, continuing, withChildren, nullptr);
                AddChangedArea(item->GetExtentWithShoreline(shore));
                if (!IsEmptyRect(r)) {
                    applied = true;
                    landmassMoved = true;
                }
                // With a single selection no other item can be the dragged one, so the walk ends
                // here even if the step moved nothing.
                break;
            }
            if (item->HasSelectedChildren()) {
                item->SetSelectionViewState(context);
                RectF r = item->DragSelected(from, point, keepRatio, preview, continuing, withChildren, nullptr);
                if (!IsEmptyRect(r)) {
                    // The handles drawn around the children reach beyond the rectangle that
                    // DragSelected returns, so it is widened before it is repainted. A selection
                    // of doors and windows is left as it is.
                    if (item->GetSelectedChildrenType() != int(ItemType::DoorWindow))
                        InflateForHandles(r);
                    m_gesture.CoverStep(r, continuing);
                    AddChangedArea(r, false);
                    applied = true;
                }
            }
        }
    } else if (HasNoOpeningsOrTowers() && !IsSelectionLockedInPlace()) {
        // Reached only for a group that contains no openings or towers and is not locked in place;
        // other groups do not move at all. A chosen resize handle comes first, then rotation, and
        // a plain move is what remains.
        if (m_gesture.GetHandle() != CSelectionBox::HANDLE_NONE && m_selectionBox.ShowHandles) {
            ResizeGroupByHandle(point, continuing);
            applied = true;
        } else if (m_gesture.IsRotatingGroup()) {
            applied = RotateGroupByDrag(point, continuing);
        } else {
            MoveGroupByDrag(point, continuing, applied);
        }
        // One unlocked selected landmass is enough to answer the shoreline question below, so the
        // loop stops at the first. Item 0 is left out, as it is not dragged itself.
        for (int i = 1; i < GetItemCount() && applied && !landmassMoved; ++i)
            landmassMoved = Top(i)->IsSelected() && !Top(i)->CItem::IsLocked();
    }
    UpdateReparentHint(point);
    if (!applied)
        return;
    // A moved landmass casts its shoreline anywhere on the window.
    if (!continuing && landmassMoved && shore.GetShow() && m_canvas)
        AddChangedArea(GetShownMapRect(), false);
    // Only an applied step moves the start point on. After a refused one, such as a Shift rotation
    // below the snap, the next step is measured from the same point, so small movements add up
    // until they count.
    context.DownPoint = point;
    TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kEverything);
}

// Moves the unlocked selected landmasses and the selected children of the others by the same
// offset, then shifts the selection box to match. The result goes into applied: false means that
// no item reported an area, and the box then stays where it was.
void CQLMView::MoveGroupByDrag(const PointF& point, bool continuing, bool& applied)
{
    CViewContext& context = GetViewContext();
    const CShorelineSettings shore = GetShorelineSettings();
    const PointF from = context.DownPoint;
    RectF box = m_selectionBox.GetBounds(m_selectionAngle);
    AddChangedArea(box);
    RectF moved(0, 0, 0, 0);
    RectF before(0, 0, 0, 0);
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* item = Top(i);
        // A landmass that is locked, or item 0, may still hold selected children, so failing this
        // test does not by itself rule the item out.
        const bool movesItself = i >= 1 && item->IsSelected() && !item->CItem::IsLocked();
        if (!movesItself && !item->HasSelectedChildren())
            continue;
        if (movesItself) {
            item->SetViewState(CViewContext(context));
            const RectF extent = item->GetExtentWithShoreline(shore);
            Accumulate(before, extent);
            Accumulate(moved, extent);
            // For a landmass, moved joins the extent from before the step with the area
            // TranslateByDrag returns, while before keeps the old extent alone. For children one
            // rectangle serves both.
            Accumulate(moved, item->TranslateByDrag(from, point));
        } else {
            item->SetSelectionViewState(context);
            const RectF r = item->TranslateByDrag(from, point);
            Accumulate(before, r);
            Accumulate(moved, r);
        }
    }
    applied = !IsEmptyRect(moved);
    if (!applied)
        return;
    Gdiplus::Matrix shift;
    shift.Translate(point.X - from.X, point.Y - from.Y);
    m_selectionBox.Transform(&shift);
    box = m_selectionBox.GetBounds(m_selectionAngle);
    // The first step records where the items stood; from then on the box at its new place is
    // added.
    if (!continuing)
        m_gesture.StartArea(before);
    else
        m_gesture.WidenArea(box);
    AddChangedArea(box);
}

// Turns the group by the angle between two rays from its centre, one to the last point and one to
// the pointer. With the centre at (0, 0), from (10, 0) to (0, 10) is 90 - 0 = 90 degrees. False
// means that nothing was turned.
bool CQLMView::RotateGroupByDrag(const PointF& point, bool continuing)
{
    CViewContext& context = GetViewContext();
    ApplyCursor();
    // Taken before any item turns, so that the gesture's area includes the position the group
    // started from.
    if (!continuing)
        m_gesture.StartArea(GetSelectionBoundsWithShoreline());
    // Read once ahead of the loop: all items and the box must turn about the same point, or they
    // would drift apart.
    const PointF c = GetSelectionCenter();
    const CShorelineSettings shore = GetShorelineSettings();
    const float grow = shore.GetShow() ? float(shore.GetSize()) : 1.0f;
    // These bounds belong to the old angle and must be read before m_selectionAngle changes.
    RectF old = m_selectionBox.GetBounds(m_selectionAngle);
    old.Inflate(grow, grow);
    const PointF from = context.DownPoint;
    double delta = (std::atan2(double(point.Y) - c.Y, double(point.X) - c.X) -
                    std::atan2(double(from.Y) - c.Y, double(from.X) - c.X)) *
                   kDegreesPerRadian;
    if (!std::isfinite(delta))
        return false;
    // Shift allows whole multiples of the snap, cut towards zero: 40 degrees become 30 and -20
    // become -15. Up to and including 15 the step is refused and DownPoint stays, so three moves
    // of 6 degrees are seen as 6, 12 and 18, and the third turns the group by 15.
    if (context.ShiftDown) {
        if (std::fabs(delta) <= kRotateSnap)
            return false;
        delta = std::trunc(delta / kRotateSnap) * kRotateSnap;
    }
    m_selectionAngle += delta;
    AddChangedArea(old);
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* item = Top(i);
        if ((i >= 1 && item->IsSelected() && !item->CItem::IsLocked()) || item->HasSelectedChildren()) {
            item->SetViewState(CViewContext(context));
            item->Rotate(&c, IsDragPreview(m_mainFrame, context), true, delta);
        }
    }
    // The angle was advanced above; turning the box by the same delta keeps the two in step for
    // the bounds read next and for later hit tests.
    m_selectionBox.Transform(RotationAbout(delta, c).get());
    RectF now = m_selectionBox.GetBounds(m_selectionAngle);
    now.Inflate(1, 1);
    AddChangedArea(now);
    return true;
}

// Turns a pull on a handle into the relative growth of each axis and the corner that has to stay
// put. Pulling handle 4 to the right by 50 on a width of 200 gives sx = 0.25, which the caller
// applies as a scale of 1.25. Both points must already be in the unturned frame of the box.
void CQLMView::GetHandleScale(int handle, const PointF& p0, const PointF& p1, double w, double h, bool uniform,
                              double& sx, double& sy, int& anchor)
{
    // An axis without extent cannot be scaled: its factor stays 0, so that
    // no item is handed a matrix that is no number.
    auto ratio = [](double d, double extent) { return extent != 0 && std::isfinite(extent) ? d / extent : 0.0; };
    // The factors ending in 0 grow when the pointer moves left or up, those ending in 1 when it
    // moves right or down. Each handle picks the one that points away from its anchor.
    const double dx0 = ratio(double(p0.X) - p1.X, w), dx1 = ratio(double(p1.X) - p0.X, w);
    const double dy0 = ratio(double(p0.Y) - p1.Y, h), dy1 = ratio(double(p1.Y) - p0.Y, h);
    // Compares sizes but keeps the sign, so that shrinking works too: of 0.1 and -0.3 it picks
    // -0.3.
    auto larger = [](double a, double b) { return std::fabs(a) >= std::fabs(b) ? a : b; };
    sx = sy = 0;
    switch (handle) {
    // The anchor lies opposite the handle: the top-left handle holds corner 2, the bottom-right. A
    // uniform resize takes the stronger pull for both axes.
    case 0: sx = dx0; sy = dy0; anchor = 2; if (uniform) sx = sy = larger(sx, sy); break;
    // An edge handle changes one axis only. When uniform it also listens to movement along the
    // edge, so a sideways pull scales the group as well.
    case 1: sy = dy0; anchor = 3; if (uniform) sx = sy = larger(dx1, dy0); break;
    case 2: sx = dx1; sy = dy0; anchor = 3; if (uniform) sx = sy = larger(sx, sy); break;
    case 3: sx = dx0; anchor = 1; if (uniform) sx = sy = larger(dx0, dy1); break;
    case 4: sx = dx1; anchor = 0; if (uniform) sx = sy = larger(dx1, dy1); break;
    case 5: sx = dx0; sy = dy1; anchor = 1; if (uniform) sx = sy = larger(sx, sy); break;
    case 6: sy = dy1; anchor = 0; if (uniform) sx = sy = larger(dx1, dy1); break;
    case 7: sx = dx1; sy = dy1; anchor = 0; if (uniform) sx = sy = larger(sx, sy); break;
    // An unknown handle leaves both factors at 0, which the caller turns into a scale of 1.
    default: anchor = 0; break;
    }
}

// Resizes a turned group along its own sides in four passes: turn it upright about its centre,
// scale it, turn it back, then shift it so that the anchor corner returns to its old place. Each
// pass works on the result of the one before, so their order is fixed.
void CQLMView::ResizeGroupByHandle(const PointF& point, bool continuing)
{
    CViewContext& context = GetViewContext();
    SelectedTypeFlags types{};
    MarkSelectedChildTypes(types);
    // Certain labels and feature kinds in the selection force one factor for both axes even
    // without Shift or the lock. The same flag goes along with each TransformSelection call.
    bool keep = false;
    if (types[size_t(ItemType::Label)] && !AreSelectedLabelsOfType(1))
        keep = true;
    if (types[size_t(ItemType::Feature)]) {
        FeatureKindFlags kinds{};
        MarkSelectedFeatureKinds(kinds);
        if (kinds[0] || kinds[3])
            keep = true;
    }
    const CShorelineSettings shore = GetShorelineSettings();
    const float grow = shore.GetShow() ? float(shore.GetSize()) : 0.0f;
    RectF box = m_selectionBox.GetBounds(m_selectionAngle);
    box.Inflate(grow, grow);
    if (!continuing)
        m_gesture.StartArea(box);
    AddChangedArea(box);

    PointF p0 = context.DownPoint, p1 = point;
    const PointF c = GetSelectionCenter();
    PointF a[4];
    // The corners are noted before the first pass; the last one needs them to know where the
    // anchor belongs.
    CornerHandles(m_selectionBox, m_selectionAngle, a);
    const auto unturn = RotationAbout(-m_selectionAngle, c);
    TransformSelection(*unturn, false, keep);
    const RectF bounds = m_selectionBox.GetBounds(m_selectionAngle);
    // The drag has to go through the same matrix as the group. In a box turned by 90 degrees a
    // pull of (0, 10) becomes (10, 0), which is a change of its width.
    PointF ends[2] = {p0, p1};
    unturn->TransformPoints(ends, 2);
    p0 = ends[0];
    p1 = ends[1];
    const bool uniform = context.ShiftDown || context.SelectionSettings.LockProportions || keep;
    double sx = 0, sy = 0;
    int anchor = 0;
    GetHandleScale(m_gesture.GetHandle(), p0, p1, bounds.Width, bounds.Height, uniform, sx, sy, anchor);
    Gdiplus::Matrix scale;
    // This scales about the map's origin, not about the anchor, so the group also shifts: an edge
    // at x = 100 lands at 125 under a factor of 1.25. The final translation takes that shift out.
    scale.Scale(Gdiplus::REAL(1 + sx), Gdiplus::REAL(1 + sy));
    TransformSelection(scale, false, keep);
    // Scaling has moved the centre, so the turn back needs the new one rather than c.
    const PointF c2 = GetSelectionCenter();
    TransformSelection(*RotationAbout(m_selectionAngle, c2), false, keep);
    PointF b[4];
    CornerHandles(m_selectionBox, m_selectionAngle, b);
    Gdiplus::Matrix back;
    // The distance from where the anchor corner ended up to where it was. Adding it makes the
    // corner opposite the handle appear fixed during the drag.
    back.Translate(a[anchor].X - b[anchor].X, a[anchor].Y - b[anchor].Y);
    TransformSelection(back, true, keep);
    RectF now = m_selectionBox.GetBounds(m_selectionAngle);
    now.Inflate(grow, grow);
    AddChangedArea(now);
}

// Tells the user during a drag that a release may change the parent; no item is moved to another
// parent here. Only the first item in the list with selected children is looked at.
void CQLMView::UpdateReparentHint(const PointF& point)
{
    const int n = GetItemCount();
    CLandmassItem* holder = nullptr;
    for (int i = 0; i < n && !holder; ++i)
        if (Top(i)->HasSelectedChildren())
            holder = Top(i);
    if (!holder)
        return;
    for (CItem* child = holder->GetFirstSelectedChild(); child; child = holder->GetNextSelectedChild(child)) {
        const int type = child->GetType();
        // Types that a drag does not release from their parent get no hint.
        if (!GetItemTypeRow(ItemType(type)).releasedOnDrag)
            continue;
        CItem* parent = FindParentItem(child);
        if (!parent)
            continue;
        // Once the child's box no longer touches its parent, the general hint is shown and no
        // candidate is looked for.
        if (!parent->IntersectsRect(child->GetSelectionBoxRect())) {
            m_actionHint.Show(point, HINT_CHANGE_PARENT);
            return;
        }
        std::vector<CItem*> candidates;
        CParentItem* owner = CParentItem::AsParent(parent);
        // Inside an ordinary parent only the parents among its own children are candidates. On the
        // base landmass the other top-level items come first, followed by the base's own child
        // parents.
        if (!parent->IsBaseLandmass()) {
            owner->CollectChildParents(candidates);
        } else {
            for (int i = 1; i < n; ++i)
                candidates.push_back(Top(i));
            owner->CollectChildParents(candidates);
        }
        const PointF centre = child->GetCenter(nullptr);
        for (CItem* candidate : candidates) {
            // A candidate must be a parent that takes this type, be shown, and lie under the
            // child's centre. The loop runs on after a match, so among several the last one is
            // shown last.
            CParentItem* p = CParentItem::AsParent(candidate);
            if (p && p->AcceptsChildType(type) && candidate->IsShown() &&
                candidate->HitTest(centre, CViewContext(GetViewContext())))
            {
                wxString name = candidate->GetProperties() ? candidate->GetProperties()->GetName().GetName() : wxString();
                m_actionHint.Show(point, HINT_CHANGE_PARENT_TO, name);
            }
        }
        // Only the first selected child that can change parent is examined
        // when GetNextSelectedChild cannot walk further.
        if (child == holder->GetNextSelectedChild(child))
            break;
    }
}

// ---- the commit ------------------------------------------------------------------------------------

void CQLMView::CommitTransformDrag()
{
    CViewContext& context = GetViewContext();
    // A release with no drag commits nothing: the lock is not asked (a walk
    // over the whole selection, as large as the map after a box over it).
    if (!context.Moving || !m_doc)
        return;
    const bool multiple = HasMultipleSelection();
    uint8_t flags = multiple ? m_gesture.GetGroupDrag() : 0;
    if (multiple && IsSelectionLockedInPlace())
        return;
    const CShorelineSettings shore = GetShorelineSettings();
    const int tool = context.ToolId;
    // The list as it stands before EndDrag runs, handed to the items whose children may be
    // released.
    std::vector<CItem*> topLevel;
    for (int i = 0; i < GetItemCount(); ++i)
        topLevel.push_back(Top(i));
    int counted = 0;
    int labelType = int(ItemType::Landmass);
    bool reparented = false;
    // A child taken into another parent changes the one it left and the one
    // it joined: the step names them.
    const std::unordered_map<int32_t, int32_t> parents = ParentsOfReleasableChildren();
    // Filled over all the items in the loop, so that one undo step can name the children that
    // changed parent together.
    std::vector<int32_t> moved;
    bool landmass = false;
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CLandmassItem* item = Top(i);
        if (i >= 1 && item->IsSelected() && !item->CItem::IsLocked()) {
            std::vector<CItem*> released;
            item->EndDrag(tool, flags, &released, nullptr, i, false);
            ++counted;
            AddChangedArea(item->IsBaseLandmass() ? item->GetSelectionExtent(shore)
                                                  : item->GetExtentWithShoreline(shore));
            labelType = int(ItemType::Landmass);
            landmass = true;
        } else if (item->HasSelectedChildren()) {
            labelType = item->GetSelectedChildrenType();
            std::vector<CItem*> released;
            const RectF r = item->EndDrag(tool, flags, &released, &topLevel, i, context.ShiftDown);
            PostLayerNotices(item);
            // The compound assignment evaluates its right side each time. Written with a
            // short-circuiting "or", the released children of later items would not be placed once
            // the flag was true.
            reparented |= PlaceReleasedChildren(released, parents, moved);
            ++counted;
            CItem* first = item->GetFirstSelectedChild();
            // If the first selected child is locked and nothing was released, the returned
            // rectangle is not counted as changed.
            if ((first && !first->IsLocked()) || !released.empty())
                AddChangedArea(r);
        }
    }
    // When no item took part in the drag, no undo step is recorded.
    if (counted == 0)
        return;
    // The bits are tested in a fixed order and the first that is set names the step; with none set
    // it remains a move. A change of parent is named only for a move.
    int action = UNDO_ACTION_MOVE;
    if (flags & DRAG_MOVE)
        action = reparented ? UNDO_ACTION_CHANGE_PARENT : UNDO_ACTION_MOVE;
    else if (flags & DRAG_ROTATE)
        action = UNDO_ACTION_ROTATE;
    else if (flags & DRAG_RESIZE)
        action = UNDO_ACTION_SCALE;
    else if (flags & DRAG_POINT)
        action = UNDO_ACTION_MOVE_POINTS;
    // Has to come before the step is recorded, because the places passed during the drag belong to
    // the region it covers.
    if (!IsEmptyRect(m_gesture.GetArea()))
        AddChangedArea(m_gesture.GetArea());
    // The step covers the invalid region (the whole map while it is still
    // unbounded).
    CViewChange change = CViewChange::OfEntries(action, counted, labelType);
    if (reparented)
        change.Ids(NamedWithSelection(moved));
    RecordChange(change);
    if (landmass && shore.GetShow()) {
        const wxSize map = GetMapSettings().Size;
        DrawShoreline(IsInvalidRegionInfinite() ? RectF(0, 0, Gdiplus::REAL(map.x), Gdiplus::REAL(map.y))
                                                : GetInvalidBounds());
    }
    if (action == UNDO_ACTION_ROTATE || action == UNDO_ACTION_SCALE)
        PostSelectionChanged(1);
    // Items that joined another parent may no longer fit the old selection box, so it is measured
    // afresh and the map area redrawn.
    if (reparented) {
        ResetSelectionBox(GetSelectionBounds(false));
        PostSelectionChanged(0);
        TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kEverything);
    }
}
