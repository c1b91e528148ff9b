/*
 * Draws a cave and its children on a GDI+ surface, writes both as SVG and supplies the shape for
 * the child composite. Draw paints the cave's own fill, strokes and outline, while DrawChildren
 * clips to that outline and runs the floor passes, DrawLights and the label pass in turn. The SVG
 * side instead takes its whole child order from one list of passes. DrawLights and
 * RebuildComposite name the same light obstacles, so a change to one set belongs in the other too.
 */
#include "items/cave/CaveItem.h"

#include "items/base/ChildComposite.h"
#include "items/base/ChildPasses.h"
#include "items/base/ClipPaths.h"
#include "items/link/LinkItem.h"
#include "render/PathClipper.h"
#include "render/svg/SVGWriter.h"

#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Drawn over the light sources, still clipped.
constexpr ChildPass kCaveLabelPasses[] = {{ItemType::Label, EXPORT_LAYER_LABELS}};
// The SVG order of the rows: the floor, then the light sources and the
// labels (a cave holds its openings in a list of its own, not among the
// lists the passes read).
const std::vector<ChildPass>& CaveSvgPasses()
{
    // Built on the first call and kept, so later exports reuse the same order.
    static const std::vector<ChildPass> passes = PassesInOrder(&ItemTypeRow::childSvgSlot);
    return passes;
}
}  // namespace

void CCaveItem::Draw(Gdiplus::Graphics* graphics, bool preview, bool toCache, double zoom)
{
    if (!graphics)
        return;
    // NaN passes a plain comparison with zero, so finiteness is tested first; a zoom of NaN, 0 or
    // -2 all draw at 1.
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    const DrawStart start = BeginDraw(preview, toCache, zoom);
    const RectF& bounds = start.bounds;
    GraphicsPath* path = start.path.get();
    // An unfinished outline gets only the pending stretch, and a settled one gets its fill and
    // strokes. A finished cave being edited matches neither branch and shows just its outline.
    if (start.inProgress) {
        AddPendingStretch(graphics, *path, zoom);
    } else if (!start.edited) {
        FillShape(graphics, path, start.shape, zoom);
        // The strokes cover the bounds: the inner one within the outline,
        // the outer one beyond it.
        const PointF origin = toCache ? PointF(0, 0) : PointF(bounds.X, bounds.Y);
        const Gdiplus::SizeF size(bounds.Width, bounds.Height);
        const CShadowProp inner = m_properties.GetInnerStroke();
        if (inner.GetShow())
            DrawShadow(graphics, path, path, inner, 0, origin, size, zoom, false, PointF(0, 0), false,
                       true);
        const CShadowProp outer = m_properties.GetOuterStroke();
        if (outer.GetShow())
            DrawShadow(graphics, path, path, outer, ShadowOuter, origin, size, zoom, false,
                       PointF(0, 0), false, true);
    }
    // Drawn after the fill and the strokes, so the outline lies on top of them, and in every
    // state.
    DrawOutline(graphics, path, m_properties.GetOutline(), start.inProgress, zoom);
    if (start.inProgress)
        DrawPointMarker(graphics, m_position, zoom);
}

// Gathers what stops the light, here the features and the wall children, and passes it on with the
// drawing options. Returns false at once when the cave has no lights.
bool CCaveItem::DrawLights(Gdiplus::Graphics* graphics, bool selectedOnly, bool shadows, double zoom,
                           const GraphicsPath* clip)
{
    const std::vector<CItem*>& lights = *GetChildrenOfType(static_cast<int>(ItemType::LightSource));
    if (lights.empty())
        return false;
    const LightObstacles blockers{nullptr,
                                  nullptr,
                                  nullptr,
                                  nullptr,
                                  GetChildrenOfType(static_cast<int>(ItemType::Feature)),
                                  WallChildrenOf(*this)};
    LitDrawing how;
    how.selectedOnly = selectedOnly;
    how.shadows = shadows;
    how.zoom = zoom;
    how.clip = clip;
    return DrawLitLights(graphics, lights, blockers, GetBounds(false), how);
}

bool CCaveItem::DrawChildren(Gdiplus::Graphics* graphics, LayerMask layerMask, bool withWallChildren,
                             bool selectedOnly, double zoom)
{
    if (!graphics)
        return false;
    // The clip is part of the saved state, so the Restore at the end gives the caller back its own
    // clip.
    const Gdiplus::GraphicsState saved = graphics->Save();
    // The outline within the visible clip, made as a polygon and set with
    // Replace: the library's regions fail on a target as large as a whole
    // map's export.
    const std::unique_ptr<GraphicsPath> outline = drawn_area::DevicePath(m_path.get(), zoom, PointF(0, 0));
    const clip_paths::PathPtr visible = clip_paths::VisibleClip(graphics);
    const clip_paths::PathPtr floor =
        clip_paths::Combine(outline.get(), visible.get(), CPathClipper::OperationIntersection);
    clip_paths::SetClip(graphics, floor.get());
    // The clip set above holds for all three steps. Their order is the stacking order: lights fall
    // over the floor's items, and labels stay readable above the lights.
    bool any = DrawPasses(*this, FloorPasses(), graphics, layerMask, withWallChildren, selectedOnly, zoom);
    // Lights cast no shadows while the view is moving. They also receive the floor path itself,
    // besides the clip already set on the surface. The |= evaluates its right side even when
    // something was drawn before, so no step is skipped.
    if (HasLayer(layerMask, EXPORT_LAYER_LIGHT_SOURCES))
        any |= DrawLights(graphics, selectedOnly, !m_viewContext.Moving, zoom, floor.get());
    any |= DrawPasses(*this, kCaveLabelPasses, graphics, layerMask, withWallChildren, selectedOnly, zoom);
    graphics->Restore(saved);
    return any;
}

// Only the solid fill and the outline are handed on; the inner and outer strokes play no part
// here.
void CCaveItem::WriteSvg(CSVGWriter& svg, double scale)
{
    const COutlineProp outline = m_properties.GetOutline();
    drawn_area::WriteAreaSvg(svg, m_path.get(), m_properties.GetSolidFill(), outline, outline.GetSize(), scale);
}

bool CCaveItem::WriteChildrenSvg(CSVGWriter& svg, LayerMask layerMask, bool withWallChildren, bool selectedOnly,
                                 double scale)
{
    // Lights and labels need no separate steps as they do in DrawChildren, since the list already
    // holds them in their places.
    return WritePasses(*this, CaveSvgPasses(), svg, layerMask, withWallChildren, selectedOnly, scale);
}

void CCaveItem::RebuildComposite(bool flag, const wxString& status, bool riversTouched, const RectF& area)
{
    // The base rebuild goes first, so the bounds and the path read below are those it leaves
    // behind.
    Base::RebuildComposite(flag, status, riversTouched, area);
    CompositeShape shape;
    // Two extents are given: the cave's own bounds, and the total bounds.
    shape.bounds = GetBounds(false);
    shape.total = GetTotalBounds();
    // Everything inside is cut at the outline.
    shape.floor = CItem::CopyPath(m_path.get());
    shape.obstacles = LightObstacles{nullptr, nullptr, nullptr, nullptr,
                                     GetChildrenOfType(static_cast<int>(ItemType::Feature)),
                                     WallChildrenOf(*this)};
    shape.allOnFloor = true;
    RebuildChildComposite(*this, shape, area);
}
