// Turning, mirroring, aligning and centring parent items: a selected parent
// carries its children along; a parent that only holds a selection hands the
// operation to its selected children and refreshes the water its rivers
// moved over.
#include "items/base/ParentItem.h"

#include "items/base/ParentItemDetail.h"
#include "records/ItemTypes.h"
#include "render/Utilities.h"

#include <cmath>

using Gdiplus::Matrix;
using Gdiplus::PointF;
using Gdiplus::RectF;
using ParentItemDetail::IsEmpty;
using ParentItemDetail::IsType;

namespace {

// Stands for "nothing yet" as the start of a union, and for "no rectangle given" where a caller
// passes one on.
const RectF kNoRect(0, 0, 0, 0);

// The mirror about the map origin.
Matrix MirrorMatrix(bool horizontal, bool vertical)
{
    // Scales by -1 on a mirrored axis and adds no shift, so a horizontal mirror sends (30, 20) to
    // (-30, 20). Callers have to move the result back into place themselves.
    return Matrix(horizontal ? -1.0f : 1.0f, 0, 0, vertical ? -1.0f : 1.0f, 0, 0);
}

}  // namespace

// ---- rivers and water --------------------------------------------------------------------

void CParentItem::NoteRiverOverParent(CItem* child, bool& riversTouched)
{
    // The flag is only ever raised here, so one variable can be passed for a whole walk, and once
    // it is set the bounds are no longer measured. Callers ask both before and after moving a
    // child: a river that leaves the parent's bounds counts as much as one that arrives.
    if (!riversTouched && IsType(child, ItemType::River) && RectsMeet(child->GetBounds(false), GetBounds(false)))
        riversTouched = true;
}

void CParentItem::RefreshWaterUnder(const RectF& river)
{
    const std::vector<CItem*>* water = GetChildrenOfType(static_cast<int>(ItemType::Water));
    if (!water)
        return;
    for (CItem* lake : *water) {
        if (!lake || !RectsMeet(lake->GetBounds(false), river))
            continue;
        // Moving is cleared on a copy, so the lake is drawn as for a finished state even during a
        // drag, while this parent's own context keeps its value.
        CViewContext context(m_viewContext);
        context.Moving = false;
        lake->SetViewState(context);
        lake->UpdateRenderCache(false, kNoRect);
    }
}

// ---- turning and mirroring ---------------------------------------------------------------

template <class Act>
RectF CParentItem::ArrangeSelectedChildren(Act&& act, bool rivers, bool clearPreview)
{
    RectF dirty = kNoRect;
    std::vector<RectF> areas;
    bool riversTouched = false;
    // A child's operation may not change the list, but a copy keeps the walk
    // safe should it do so.
    const std::vector<CItem*> children(m_selectedChildren.begin(), m_selectedChildren.end());
    areas.reserve(children.size());
    for (CItem* child : children) {
        if (!child)
            continue;
        if (rivers)
            NoteRiverOverParent(child, riversTouched);
        // Has to be measured before act runs, since afterwards the child's old place is lost and
        // the picture there could not be noted for rebuilding.
        const RectF before = MeasurePictureArea(*child);
        RectF r = act(child);
        // Done before r is used, so that what the light adds reaches both the returned rectangle
        // and the noted picture areas.
        if (child->CanBlockLight() && child->IsShown())
            AddLightSourceBounds(r);
        AccumulateRect(dirty, r);
        NotePictureAreas(areas, *child, before, r);
        if (rivers && IsType(child, ItemType::River)) {
            // Second look, now at the river's new place; the water refreshed next is likewise the
            // water under that new place.
            NoteRiverOverParent(child, riversTouched);
            RefreshWaterUnder(child->GetBounds(false));
        }
    }
    // The parent's own cache is renewed once after the walk, however many rivers touched it. With
    // clearPreview the moving state is lifted for that one update and then put back, as the drag
    // may still be going on.
    if (riversTouched) {
        const bool preview = m_viewContext.Moving;
        if (clearPreview)
            m_viewContext.Moving = false;
        UpdateRenderCache(false, kNoRect);
        m_viewContext.Moving = preview;
    }
    RebuildCompositeOver(areas, riversTouched);
    return dirty;
}

RectF CParentItem::Rotate(const PointF* about, bool dragInProgress, bool aboutGiven, double degrees)
{
    // Refused before any state changes: a NaN added to m_angle would stay there through every
    // later turn.
    if (!std::isfinite(degrees))
        return kNoRect;
    m_viewContext.Moving = dragInProgress;
    // A base landmass is never turned as a whole, even when selected; its selected children are
    // turned instead.
    if (m_selected && !IsBaseLandmass()) {
        // Taken with the old box and the old angle. The return value joins it with the box at the
        // new angle, so both the place left and the place taken are covered.
        RectF dirty = m_selectionBox.GetBounds(m_angle);
        const PointF pivot = (aboutGiven && about) ? *about : GetCenter(nullptr);
        if (!CUtilities::IsFinitePoint(pivot))
            return kNoRect;
        ApplyTransform(*MakeRotation(degrees, pivot), true, true, false);
        m_angle += degrees;
        NormalizeAngle();
        return UnionRects(dirty, m_selectionBox.GetBounds(m_angle));
    }
    return ArrangeSelectedChildren(
        [&](CItem* child) { return child->Rotate(about, dragInProgress, aboutGiven, degrees); }, true, true);
}

RectF CParentItem::Flip(bool horizontal, bool vertical)
{
    if (m_selected && !IsBaseLandmass()) {
        const RectF dirty = GetBounds(false);
        // The centre has to be read before the mirror, which is made about the map origin. A
        // centre at (50, 20) mirrored horizontally lands at (-50, 20), and the second transform
        // shifts it by 100 back to where it was.
        const PointF c = GetCenter(nullptr);
        ApplyTransform(MirrorMatrix(horizontal, vertical), true, false, false);
        const PointF c2 = GetCenter(nullptr);
        ApplyTransform(*MakeTranslation(double(c.X) - c2.X, double(c.Y) - c2.Y), true, true, false);
        RebuildComposite(false, wxString(), false, kNoRect);
        RebuildSelectionBox();
        return UnionRects(dirty, GetBounds(false));
    }
    return ArrangeSelectedChildren([&](CItem* child) { return child->Flip(horizontal, vertical); }, true, false);
}

RectF CParentItem::FlipAbout(bool horizontal, bool vertical, const PointF& axis)
{
    if (!CUtilities::IsFinitePoint(axis))
        return kNoRect;
    if (m_selected && !IsBaseLandmass()) {
        const RectF dirty = GetBounds(false);
        const PointF c = GetCenter(nullptr);
        // Moves the centre to its mirror image first, then mirrors the parent in place there. With
        // the axis at 100 and the centre at 30, dx is 140 and the centre goes to 170; the mirror
        // sends it to -170 and the last shift of 340 brings it back. A point at 40 passes 180 and
        // -180 and ends at 160, as far from the axis as it began. An axis that is not mirrored
        // gets no shift.
        const double dx = horizontal ? 2.0 * (double(axis.X) - c.X) : 0.0;
        const double dy = vertical ? 2.0 * (double(axis.Y) - c.Y) : 0.0;
        ApplyTransform(*MakeTranslation(dx, dy), true, false, false);
        const PointF c2 = GetCenter(nullptr);
        ApplyTransform(MirrorMatrix(horizontal, vertical), true, false, false);
        const PointF c3 = GetCenter(nullptr);
        ApplyTransform(*MakeTranslation(double(c2.X) - c3.X, double(c2.Y) - c3.Y), true, true, false);
        RebuildComposite(false, wxString(), false, kNoRect);
        RebuildSelectionBox();
        return UnionRects(dirty, GetBounds(false));
    }
    return ArrangeSelectedChildren([&](CItem* child) { return child->FlipAbout(horizontal, vertical, axis); },
                                   false, false);
}

// ---- aligning ----------------------------------------------------------------------------

namespace {

// The line of a rectangle that an alignment lines up.
float LineOf(const RectF& r, int line)
{
    switch (line) {
    case 0: return r.X;
    case 1: return r.X + 0.5f * r.Width;
    case 2: return r.X + r.Width;
    case 3: return r.Y;
    case 4: return r.Y + 0.5f * r.Height;
    default: return r.Y + r.Height;
    }
}

}  // namespace

RectF CParentItem::AlignSelectedChildren(AlignLine line, RectF reference)
{
    const int which = static_cast<int>(line);
    const bool vertical = which >= 3;
    const std::vector<CItem*> children(m_selectedChildren.begin(), m_selectedChildren.end());
    CItem* first = children.empty() ? nullptr : children.front();
    // Without a usable reference the first selected child sets the line. It is read once, before
    // any child moves, so the target stays fixed for the whole walk.
    if (IsEmpty(reference) && first)
        reference = first->GetSelectionBoxRect();
    const float target = LineOf(reference, which);

    RectF dirty = kNoRect;
    std::vector<RectF> areas;
    bool riversTouched = false;
    for (CItem* child : children) {
        if (!child)
            continue;
        // The left edges are those of the selection boxes, the other lines
        // those of the bounds.
        const RectF measured = line == AlignLine::Left ? child->GetSelectionBoxRect() : child->GetBounds(false);
        const RectF before = MeasurePictureArea(*child);
        RectF r;
        // A child that holds a selection of its own is not moved. Its selected children are
        // aligned among themselves: the empty reference makes the nested call take its own first
        // child, not this target.
        if (child->HasSelectedChildren()) {
            CParentItem* nested = AsParent(child);
            r = nested ? nested->AlignSelectedChildren(line, kNoRect) : kNoRect;
        } else {
            NoteRiverOverParent(child, riversTouched);
            // With a target of 50, a child whose line is at 35 moves by 15, along one axis only.
            const float d = target - LineOf(measured, which);
            Matrix m;
            m.Translate(vertical ? 0.0f : d, vertical ? d : 0.0f);
            r = child->ApplyTransform(m, true, false, false);
            if (IsType(child, ItemType::River)) {
                NoteRiverOverParent(child, riversTouched);
                RefreshWaterUnder(r);
            }
        }
        // The first result replaces the empty start value. United with (0, 0, 0, 0), a result of
        // (100, 100, 20, 20) would grow to reach the map origin.
        if (IsEmpty(dirty))
            dirty = r;
        else
            RectF::Union(dirty, dirty, r);
        NotePictureAreas(areas, *child, before, r);
    }
    if (riversTouched)
        UpdateRenderCache(false, kNoRect);
    RebuildCompositeOver(areas, riversTouched);
    return dirty;
}

RectF CParentItem::AlignChildrenLeft(RectF reference)
{
    return AlignSelectedChildren(AlignLine::Left, reference);
}

RectF CParentItem::AlignChildrenHorizontalCenters(RectF reference)
{
    return AlignSelectedChildren(AlignLine::HorizontalCenter, reference);
}

RectF CParentItem::AlignChildrenRight(RectF reference)
{
    return AlignSelectedChildren(AlignLine::Right, reference);
}

RectF CParentItem::AlignChildrenTop(RectF reference)
{
    return AlignSelectedChildren(AlignLine::Top, reference);
}

RectF CParentItem::AlignChildrenVerticalCenters(RectF reference)
{
    return AlignSelectedChildren(AlignLine::VerticalCenter, reference);
}

RectF CParentItem::AlignChildrenBottom(RectF reference)
{
    return AlignSelectedChildren(AlignLine::Bottom, reference);
}

// ---- centring ----------------------------------------------------------------------------

void CParentItem::CenterSelectedChildren(const PointF& centre, bool horizontal, bool bounds)
{
    if (m_selectedChildren.empty())
        return;
    CItem* first = m_selectedChildren.front();
    // Only the first selected child decides whether the request goes down a level. This parent's
    // composite is then rebuilt whole, as no changed areas come back from the nested call.
    if (first && first->HasSelectedChildren()) {
        if (CParentItem* nested = AsParent(first))
            nested->CenterSelectedChildren(centre, horizontal, bounds);
        RebuildComposite(false, wxString(), false, kNoRect);
        return;
    }
    PointF target;
    if (IsBaseLandmass()) {
        const RectF map = GetBounds(false);
        target = PointF(0.5f * map.Width, 0.5f * map.Height);
    } else {
        target = GetCenter(nullptr);
    }
    PointF source = centre;
    // A single child is centred by its own middle, and the centre passed in is ignored. Several
    // children share the passed centre, so all move by the same amount and keep their distances.
    if (!HasSeveralSelectedChildren() && first) {
        if (bounds) {
            const RectF b = first->GetBounds(false);
            source = PointF(b.X + 0.5f * b.Width, b.Y + 0.5f * b.Height);
        } else {
            source = first->GetCenter(nullptr);
        }
    }
    // One axis per call: a target of 500 and a source of 420 shift by 80 horizontally and leave y
    // alone.
    const float dx = horizontal ? target.X - source.X : 0.0f;
    const float dy = horizontal ? 0.0f : target.Y - source.Y;
    // Left before the walk, so a bad centre moves no child at all.
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return;
    bool riversTouched = false;
    std::vector<RectF> areas;
    const std::vector<CItem*> children(m_selectedChildren.begin(), m_selectedChildren.end());
    for (CItem* child : children) {
        if (!child)
            continue;
        NoteRiverOverParent(child, riversTouched);
        Matrix m;
        m.Translate(dx, dy);
        const RectF before = MeasurePictureArea(*child);
        NotePictureAreas(areas, *child, before, child->ApplyTransform(m, true, false, false));
        if (IsType(child, ItemType::River)) {
            NoteRiverOverParent(child, riversTouched);
            RefreshWaterUnder(child->GetBounds(false));
        } else if (IsType(child, ItemType::Water)) {
            // Moved water renews its own cache; for a river it is the water beneath that is
            // refreshed.
            child->UpdateRenderCache(false, kNoRect);
        }
    }
    if (riversTouched)
        UpdateRenderCache(false, kNoRect);
    RebuildCompositeOver(areas, false);
}

void CParentItem::CenterChildrenOnMap(const PointF& centre, bool horizontal)
{
    // A single child is placed by its GetCenter here, and by the middle of its bounds in the
    // variant below.
    CenterSelectedChildren(centre, horizontal, false);
}

void CParentItem::CenterChildrenBoundsOnMap(const PointF& centre, bool horizontal)
{
    CenterSelectedChildren(centre, horizontal, true);
}
