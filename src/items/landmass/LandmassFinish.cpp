// Finishing the outline the landmass tool drew, and the edit-shape tool's
// drags of a grabbed point or segment, of the landmass or of its last
// selected child, with the area to repaint and the composite kept in step.
#include "items/landmass/LandmassItem.h"

#include "items/landmass/LandmassClip.h"
#include "render/PathClipper.h"
#include "render/Utilities.h"

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using landmass_clip::PathPtr;

namespace {

// The drag area grows by this much around the change.
constexpr float kDragMargin = 10;
// And the control polygon by this much.
constexpr float kControlMargin = 2.5f;

bool IsEmptyRect(const RectF& r)
{
    return r.Width == 0 || r.Height == 0;
}

RectF PathBounds(const GraphicsPath* path)
{
    RectF r(0, 0, 0, 0);
    if (!landmass_clip::IsEmpty(path))
        path->GetBounds(&r);
    return r;
}

RectF Union(const RectF& a, const RectF& b)
{
    if (IsEmptyRect(a))
        return b;
    if (IsEmptyRect(b))
        return a;
    RectF r;
    RectF::Union(r, a, b);
    return r;
}

RectF Grown(const RectF& r, float margin)
{
    return RectF(r.X - margin, r.Y - margin, r.Width + 2 * margin, r.Height + 2 * margin);
}

// r grown outward to whole units: the pictures repainted over it meet their
// old pixels on pixel edges.
RectF WholeUnits(const RectF& r)
{
    const float left = std::floor(r.X), top = std::floor(r.Y);
    return RectF(left, top, std::ceil(r.X + r.Width) - left, std::ceil(r.Y + r.Height) - top);
}

}  // namespace

void CLandmassItem::FinishDrawing(CPictureLibrary* featureLibrary, CPictureLibrary* textureLibrary,
                                  Gdiplus::Bitmap** firstSlot, Gdiplus::Bitmap** secondSlot, bool reduce,
                                  double reduceRange, bool snapped)
{
    SetPictureLibraries(featureLibrary, textureLibrary);
    AttachCacheSlotPair(firstSlot, secondSlot);
    // Closing by the pen, the end of the drawing state and the thinning are
    // the item base's finish of a drawn figure.
    FinishDrawnFigure(m_path.get(), m_toolSettings, reduce, snapped, m_viewContext.Random, reduceRange);
    m_drawPoint = PointF(-1, -1);
    ClearFractalVariants();
    RebuildSelectionBox();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    RebuildComposite(false, wxString(), false, RectF(0, 0, 0, 0));
}

RectF CLandmassItem::DragEditPoint(const PointF& from, const PointF& to, const CPointsEditToolSettings& settings,
                                   bool preview)
{
    const bool wasPreview = m_viewContext.Moving;
    m_viewContext.Moving = preview;
    RectF area(0, 0, 0, 0);

    if (!m_selected || CItem::IsLocked()) {
        // The drag belongs to the last selected child.
        if (m_selectedChildren.empty())
            return area;
        CItem* child = m_selectedChildren.back();
        if (!child || child->GetGeometryKind() == GEOMETRY_POINT)
            return area;
        if (child->HasSelectedChildren())
            area = child->DragSelectedChildEditPoint(from, to, preview);
        else if (child->IsSelected() && child->HasGrabbedPoint() && !child->CItem::IsLocked())
            area = child->DragGrabbedPoint(from, to, preview);
        else if (child->IsSelected() && child->HasGrabbedSegment() && !child->CItem::IsLocked())
            area = child->DragGrabbedSegment(from, to, preview);
        else
            return area;
        if (!wasPreview && child->GetType() == static_cast<int>(ItemType::River)) {
            for (CItem* water : *GetChildrenOfType(static_cast<int>(ItemType::Water))) {
                if (!water || !RectsMeet(water->GetBounds(false), area))
                    continue;
                water->SetViewState(CViewContext(m_viewContext));
                water->UpdateRenderCache(false, RectF(0, 0, 0, 0));
            }
            if (RectsMeet(GetBounds(false), area)) {
                m_viewContext.Moving = false;
                UpdateRenderCache(false, area);
                m_viewContext.Moving = true;
            }
        }
        if (!IsEmptyRect(area)) {
            m_pointDragStep = wasPreview;
            RebuildComposite(false, wxString(), false, area);
            m_pointDragStep = false;
        }
        return area;
    }

    const PathPtr before = landmass_clip::Copy(m_path.get());
    const PathPtr baseBefore = wasPreview ? landmass_clip::Copy(m_basePath.get()) : nullptr;
    const bool pointDrag = HasGrabbedPoint();
    const bool segmentDrag = !pointDrag && HasGrabbedSegment();
    // During the drag the own picture is repainted below, over what changed.
    m_holdOwnPicture = wasPreview;
    if (pointDrag)
        area = CItem::DragGrabbedPoint(from, to, preview);
    else if (segmentDrag)
        CItem::DragGrabbedSegment(from, to, preview);
    m_holdOwnPicture = false;
    if (!pointDrag && !segmentDrag)
        return area;

    if (wasPreview) {
        // What changed: the outline before and after, apart from where they
        // agree, which lies within the stretches that moved (measured by
        // the two regions when points came or went); and the control
        // polygon's stretches that moved.
        RectF changed(0, 0, 0, 0);
        if (!CUtilities::GetChangedStretchBounds(before.get(), m_path.get(), changed)) {
            const PathPtr gone = landmass_clip::Combine(before.get(), m_path.get(), CPathClipper::OperationDifference);
            const PathPtr added = landmass_clip::Combine(m_path.get(), before.get(), CPathClipper::OperationDifference);
            changed = Union(PathBounds(gone.get()), PathBounds(added.get()));
        }
        const size_t needed = pointDrag ? 2 : 3;
        RectF controls(0, 0, 0, 0);
        if (settings.PointSet == TARGET_PATH_POINTS && size_t(m_basePath->GetPointCount()) >= needed) {
            if (!CUtilities::GetChangedStretchBounds(baseBefore.get(), m_basePath.get(), controls))
                controls = PathBounds(m_basePath.get());
        }
        // Also a stretch of no height (or width) is repainted, with the
        // outline's stroke around it.
        const float margin = float(std::max<double>(kDragMargin, GetStrokeWidth() / 2 + 1));
        auto grown = [](const RectF& r, float by) {
            return r.Width > 0 || r.Height > 0 ? Grown(r, by) : RectF(0, 0, 0, 0);
        };
        area = Union(grown(changed, margin), grown(controls, kControlMargin + margin));
        // A step that moved nothing still reports an area, as every step does.
        if (IsEmptyRect(area))
            area = Grown(RectF(0, 0, 0, 0), margin);
        area = WholeUnits(area);
        RepaintOwnPictureOver(area);
        m_pointDragStep = true;
        RebuildComposite(false, wxString(), true, area);
        m_pointDragStep = false;
        return area;
    }
    if (pointDrag) {
        if (settings.PointSet == TARGET_PATH_POINTS)
            area = Union(PathBounds(before.get()), PathBounds(m_path.get()));
    } else {
        area = Union(PathBounds(before.get()),
                     settings.PointSet == TARGET_CONTROL_POINTS ? GetBounds(false) : PathBounds(m_path.get()));
    }
    RebuildComposite(false, wxString(), false, RectF(0, 0, 0, 0));
    return area;
}

int CLandmassItem::GetEditCursor(const PointF& p)
{
    CItem* target = m_selected ? this : (m_selectedChildren.empty() ? nullptr : m_selectedChildren.back());
    if (!target)
        return 0;
    if (target->HasGrabbedPoint())
        return 16;
    if (target->HasGrabbedSegment())
        return 17;
    return target->HitTest(p, CViewContext(m_viewContext)) ? 18 : 0;
}
