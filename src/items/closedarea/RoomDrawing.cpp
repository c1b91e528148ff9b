#include "items/closedarea/RoomItem.h"

#include "items/base/ExportLayers.h"
#include "items/region/DrawnArea.h"
#include "records/ToolId.h"
#include "render/svg/SVGWriter.h"

#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr double kSamePoint = 0.5;

// The passes over the child lists: the list's type and its layer.
struct ChildPass {
    ItemType type;
    ExportLayer layer;
};

// Drawn clipped to the floor, in this order.
constexpr ChildPass kFloorPasses[] = {
    {ItemType::Zone, EXPORT_LAYER_ZONES},           {ItemType::Stream, EXPORT_LAYER_STREAMS},
    {ItemType::Pool, EXPORT_LAYER_POOLS},           {ItemType::Path, EXPORT_LAYER_PATHS},
    {ItemType::Structure, EXPORT_LAYER_STRUCTURES}, {ItemType::Stairs, EXPORT_LAYER_STAIRS},
    {ItemType::Wall, EXPORT_LAYER_WALLS},           {ItemType::Feature, EXPORT_LAYER_FEATURES},
};
// Drawn over the walls, unclipped.
constexpr ChildPass kTopPasses[] = {{ItemType::DoorWindow, EXPORT_LAYER_OPENINGS}, {ItemType::Label, EXPORT_LAYER_LABELS}};
// The SVG order.
constexpr ChildPass kSvgPasses[] = {
    {ItemType::DoorWindow, EXPORT_LAYER_OPENINGS},  {ItemType::Zone, EXPORT_LAYER_ZONES},
    {ItemType::Stream, EXPORT_LAYER_STREAMS},       {ItemType::Pool, EXPORT_LAYER_POOLS},
    {ItemType::Path, EXPORT_LAYER_PATHS},           {ItemType::Structure, EXPORT_LAYER_STRUCTURES},
    {ItemType::Stairs, EXPORT_LAYER_STAIRS},        {ItemType::Wall, EXPORT_LAYER_WALLS},
    {ItemType::Feature, EXPORT_LAYER_FEATURES},     {ItemType::LightSource, EXPORT_LAYER_LIGHT_SOURCES},
    {ItemType::Label, EXPORT_LAYER_LABELS},
};

void ScalePath(GraphicsPath& path, double zoom)
{
    if (zoom == 1.0)
        return;
    Gdiplus::Matrix m;
    m.Scale(static_cast<Gdiplus::REAL>(zoom), static_cast<Gdiplus::REAL>(zoom));
    path.Transform(&m);
}

// One child of a pass (and, for a wall, its own children) by the layer
// rules; act draws or writes one item, actChildren a wall's children with
// the selectedOnly flag given. Returns whether anything was handed on.
template <class Act, class ActChildren>
bool VisitChild(CItem* child, bool isWall, bool layerOn, bool withWallChildren, bool selectedOnly, Act&& act,
                ActChildren&& actChildren)
{
    if (!child || !child->IsShown())
        return false;
    bool any = false;
    const bool hasChildren = isWall && child->GetChildCount() > 0;
    if (!layerOn) {
        if (isWall && withWallChildren && hasChildren)
            any |= actChildren(child, selectedOnly && !child->IsSelected());
        return any;
    }
    if (!selectedOnly || child->IsSelected()) {
        act(child);
        any = true;
        if (hasChildren)
            any |= actChildren(child, false);
    } else if (hasChildren && child->HasSelectedChildren()) {
        any |= actChildren(child, true);
    }
    return any;
}

}  // namespace

void CRoomItem::Draw(Gdiplus::Graphics* graphics, bool preview, bool toCache, double zoom)
{
    if (!graphics)
        return;
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    const Gdiplus::GraphicsState saved = graphics->Save();

    std::unique_ptr<GraphicsPath> path = CopyPath(m_path.get());
    std::unique_ptr<GraphicsPath> base = CopyPath(m_basePath.get());
    RectF bounds = GetBounds(false);
    const CToolSettings* tool = GetToolSettings();
    const bool fixedShape = tool && tool->PenType == CToolSettings::kPenDragShape && tool->FixedSize;
    const bool inProgress = !m_renderCacheSlot && preview;
    if (inProgress) {
        AddShapeInProgress(graphics, *path, zoom);
        bounds = GetPathBounds(path.get(), false);
    }
    ScalePath(*path, zoom);
    if (!m_renderCacheSlot) {
        RectF extent(0, 0, 0, 0);
        if (HasPosition() || fixedShape)
            path->GetBounds(&extent);
        m_drawnExtent = extent;
    }
    ScalePath(*base, zoom);

    const bool shapeEdited = m_viewContext.ToolId == TOOL_EDIT_SHAPE && m_selected;
    const bool merged = m_properties.GetMergeWalls();
    if (m_renderCacheSlot || !preview) {
        if (toCache) {
            Gdiplus::Matrix shift;
            shift.Translate(-bounds.X, -bounds.Y);
            path->Transform(&shift);
            base->Transform(&shift);
        }
        RectF shape(0, 0, 0, 0);
        path->GetBounds(&shape);
        if (!m_viewContext.Moving && !shapeEdited && !merged) {
            const CSolidFillProp fill = m_properties.GetFloorFill();
            if (fill.GetShow()) {
                Gdiplus::SolidBrush brush{Gdiplus::Color(fill.GetColorWithOpacity())};
                graphics->FillPath(&brush, path.get());
            }
            const CTextureProp texture = m_properties.GetFloorTexture();
            if (texture.GetShow() && m_textureLibrary)
                FillWithTexture(true, m_textureLibrary, PointF(shape.X, shape.Y), drawn_area::UsableTexture(texture),
                                graphics, zoom, Gdiplus::SizeF(shape.Width, shape.Height), path.get(), false);
        }
    }

    std::unique_ptr<GraphicsPath> outline = CopyPath(path.get());
    if (merged && m_renderCacheSlot) {
        graphics->Restore(saved);
        return;
    }
    const bool outlineOnly = inProgress || m_viewContext.Moving || shapeEdited;
    const CWallProperties wall = m_properties.GetWalls();
    AngleLists angles;
    std::vector<std::vector<PointF>> baseFigures;
    if (wall.GetShowNotches()) {
        PairOutlineFigures(angles, outline.get(), base.get());
        SplitPathFigures(base.get(), baseFigures, nullptr);
    }
    outline->Flatten(nullptr, 0.25f);

    const PointF origin(static_cast<Gdiplus::REAL>(bounds.X * zoom), static_cast<Gdiplus::REAL>(bounds.Y * zoom));
    const Gdiplus::SizeF size(static_cast<Gdiplus::REAL>(bounds.Width * zoom),
                              static_cast<Gdiplus::REAL>(bounds.Height * zoom));
    DrawWallBand(graphics, outline.get(), nullptr, base.get(), &angles, zoom, origin, size, nullptr, nullptr, nullptr,
                 wall, m_properties.GetInnerStroke(), m_properties.GetOuterStroke(), true, outlineOnly, toCache);
    DrawOutlineNotches(graphics, baseFigures, angles, wall, outlineOnly, zoom);

    if (shapeEdited) {
        Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), static_cast<Gdiplus::REAL>(2 * zoom), Gdiplus::UnitWorld);
        pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
        pen.SetLineJoin(Gdiplus::LineJoinRound);
        graphics->DrawPath(&pen, path.get());
    }
    if (inProgress && !fixedShape)
        DrawPointMarker(graphics, m_position, zoom);
    graphics->Restore(saved);
}

void CRoomItem::AddShapeInProgress(Gdiplus::Graphics* graphics, GraphicsPath& path, double zoom)
{
    const CToolSettings* tool = GetToolSettings();
    if (m_strokePath && m_strokePath->GetPointCount() > 0) {
        path.AddPath(m_strokePath.get(), true);
        return;
    }
    if (!tool || m_drawPoint.X == -1 || m_drawPoint.Y == -1)
        return;
    PointF last = m_position;
    if (path.GetPointCount() > 0)
        path.GetLastPoint(&last);
    if (IsNear(last.X, m_drawPoint.X, kSamePoint) && IsNear(last.Y, m_drawPoint.Y, kSamePoint))
        return;
    if (tool->DrawShape != CToolSettings::kDrawShapePen) {
        path.Reset();
        BuildDragShapePath(&path, m_drawPoint, m_position, false, *tool, GetDragShapeRatio(*tool));
    } else if (tool->PenType == CToolSettings::kPenLine) {
        if (!m_strokePoints.empty())
            AddScaledLines(&path, m_strokePoints, 1.0);
        else
            path.AddLine(last, m_drawPoint);
    } else if (tool->PenType == CToolSettings::kPenBezier) {
        AddPendingBezier(&path, last, 1.0);
        DrawPendingBezierHandles(graphics, zoom);
    }
}

bool CRoomItem::DrawChildren(Gdiplus::Graphics* graphics, LayerMask layerMask, bool withWallChildren,
                             bool selectedOnly, double zoom)
{
    if (!graphics)
        return false;
    const Gdiplus::GraphicsState saved = graphics->Save();
    bool any = false;
    auto drawOne = [&](CItem* child) { child->Draw(graphics, false, false, zoom); };
    auto drawWallChildren = [&](CItem* wall, bool selected) {
        return wall->DrawChildren(graphics, layerMask, withWallChildren, selected, zoom);
    };
    auto pass = [&](const ChildPass& p) {
        const bool isWall = p.type == ItemType::Wall;
        for (CItem* child : *GetChildrenOfType(static_cast<int>(p.type)))
            any |= VisitChild(child, isWall, HasLayer(layerMask, p.layer), withWallChildren, selectedOnly, drawOne,
                              drawWallChildren);
    };

    // The floor: the band's floor-side boundary.
    GraphicsPath floor(Gdiplus::FillModeAlternate);
    AppendWallPath(&floor, WALL_PATH_FLOOR_SIDE);
    ScalePath(floor, zoom);
    graphics->SetClip(&floor, Gdiplus::CombineModeIntersect);
    for (const ChildPass& p : kFloorPasses)
        pass(p);
    graphics->Restore(saved);

    const std::vector<CItem*>& lights = *GetChildrenOfType(static_cast<int>(ItemType::LightSource));
    if (HasLayer(layerMask, EXPORT_LAYER_LIGHT_SOURCES) && !lights.empty()) {
        GraphicsPath obstacles(Gdiplus::FillModeAlternate);
        AppendWallPath(&obstacles, WALL_PATH_BOTH);
        wall_band::LightObstacles blockers{&obstacles, nullptr, nullptr, nullptr,
                                           GetChildrenOfType(static_cast<int>(ItemType::Feature)),
                                           GetChildrenOfType(static_cast<int>(ItemType::Wall))};
        any |= wall_band::DrawLitLights(graphics, lights, blockers, GetBounds(false), selectedOnly,
                                        !m_viewContext.Moving, zoom);
    }

    const Gdiplus::GraphicsState top = graphics->Save();
    for (const ChildPass& p : kTopPasses)
        pass(p);
    graphics->Restore(top);
    graphics->Restore(saved);
    return any;
}

void CRoomItem::WriteSvg(CSVGWriter& svg, double scale)
{
    const CSolidFillProp fill = m_properties.GetFloorFill();
    const CWallProperties wall = m_properties.GetWalls();
    Gdiplus::SolidBrush brush{Gdiplus::Color(fill.GetColorWithOpacity())};
    Gdiplus::Pen pen(Gdiplus::Color(wall.GetSolidFill().GetColorWithOpacity()),
                     static_cast<Gdiplus::REAL>(wall.GetVisualWidth()), Gdiplus::UnitWorld);
    pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    pen.SetLineJoin(Gdiplus::LineJoinMiter);
    pen.SetDashStyle(drawn_area::DashStyleOf(wall.GetOutline().GetStyle()));
    std::unique_ptr<GraphicsPath> path = CopyPath(m_path.get());
    ScalePath(*path, scale);
    svg.WriteFilledStrokedPath(&brush, &pen, path.get());
}

bool CRoomItem::WriteChildrenSvg(CSVGWriter& svg, LayerMask layerMask, bool withWallChildren, bool selectedOnly,
                                 double scale)
{
    bool any = false;
    auto writeOne = [&](CItem* child) { child->WriteSvg(svg, scale); };
    auto writeWallChildren = [&](CItem* wall, bool selected) {
        return wall->WriteChildrenSvg(svg, layerMask, withWallChildren, selected, scale);
    };
    for (const ChildPass& p : kSvgPasses) {
        const bool isWall = p.type == ItemType::Wall;
        for (CItem* child : *GetChildrenOfType(static_cast<int>(p.type)))
            any |= VisitChild(child, isWall, HasLayer(layerMask, p.layer), withWallChildren, selectedOnly, writeOne,
                              writeWallChildren);
    }
    return any;
}

void CRoomItem::RebuildComposite(bool flag, const wxString& status, bool riversTouched, const RectF& area)
{
    Base::RebuildComposite(flag, status, riversTouched, area);
    if (!m_renderCacheSlot2)
        return;
    Gdiplus::Bitmap*& composite = *m_renderCacheSlot2;
    delete composite;
    composite = nullptr;
    const RectF total = GetTotalBounds();
    const double left = std::trunc(double(total.X));
    const double top = std::trunc(double(total.Y));
    const double width = std::ceil(double(total.X) + total.Width - left);
    const double height = std::ceil(double(total.Y) + total.Height - top);
    if (!Gdiplus::Bitmap::IsAllocatable(width, height))
        return;
    auto made = std::make_unique<Gdiplus::Bitmap>(static_cast<int>(width), static_cast<int>(height),
                                                  Gdiplus::PixelFormat32bppPARGB);
    if (made->GetLastStatus() != Gdiplus::Ok)
        return;
    {
        Gdiplus::Graphics g(made.get());
        SetGraphicsQuality(&g, m_viewContext.PreviewQuality);
        g.TranslateTransform(static_cast<Gdiplus::REAL>(-left), static_cast<Gdiplus::REAL>(-top));
        if (m_renderCacheSlot && *m_renderCacheSlot) {
            Gdiplus::Bitmap* own = *m_renderCacheSlot;
            const RectF b = GetBounds(false);
            const auto w = static_cast<Gdiplus::REAL>(own->GetWidth());
            const auto h = static_cast<Gdiplus::REAL>(own->GetHeight());
            g.DrawImage(own, RectF(b.X, b.Y, w, h), 0, 0, w, h, Gdiplus::UnitPixel);
        }
        DrawChildren(&g, kAllLayers, true, false, 1.0);
    }
    composite = made.release();
}
