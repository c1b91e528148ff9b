#include "items/shape/ShapeItem.h"

#include "items/shape/PaintedBounds.h"

#include "render/svg/SVGWriter.h"

#include <cmath>
#include <memory>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

bool IsSetPoint(const PointF& p)
{
    return p.X != -1 || p.Y != -1;
}

void ScalePath(GraphicsPath* path, double scale)
{
    if (scale == 1.0)
        return;
    Gdiplus::Matrix m;
    m.Scale(static_cast<Gdiplus::REAL>(scale), static_cast<Gdiplus::REAL>(scale));
    path->Transform(&m);
}

}  // namespace

void CShapeItem::CompleteCreation(const CCreationContext& context)
{
    CompleteDrawnItem(nullptr, context.textures, context.cacheSlot, nullptr, context.reduce, context.reduceRange,
                      false);
    // The pen's outline redrew its cache when it closed; a dragged box has
    // its cache drawn here.
    const CToolSettings* tool = GetToolSettings();
    if (tool && tool->PenType == CToolSettings::kPenDragShape)
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

void CShapeItem::RebuildShapeFromCorners()
{
    const CToolSettings* tool = GetToolSettings();
    if (!tool || !HasPosition() || !IsSetPoint(m_drawPoint))
        return;
    const double ratio = CItem::GetDragShapeRatio(*tool);
    m_path->Reset();
    CItem::BuildDragShapePath(m_path.get(), m_drawPoint, m_position, false, *tool, ratio);
    if (m_basePath) {
        m_basePath->Reset();
        CItem::BuildDragShapePath(m_basePath.get(), m_drawPoint, m_position, true, *tool, ratio);
    }
    InvalidateGeometry();
}

RectF CShapeItem::GetPathBounds(GraphicsPath* path, bool unrotated)
{
    return PaintedPathBounds(path, m_properties.GetOutline().GetSize(), unrotated, m_angle, GetCenter(m_path.get()));
}

RectF CShapeItem::GetBounds(bool unrotated)
{
    const RectF cached = m_cachedBounds;
    if (!unrotated && cached.X != -1 && cached.Y != -1)
        return cached;
    const RectF r = GetPathBounds(m_path.get(), unrotated);
    if (!unrotated)
        m_cachedBounds = r;
    return r;
}

double CShapeItem::GetStrokeWidth()
{
    return m_properties.GetOutline().GetSize();
}

void CShapeItem::Draw(Gdiplus::Graphics* graphics, bool preview, bool intoCache, double zoom)
{
    if (!graphics || !m_show)
        return;
    const double z = std::isfinite(zoom) && zoom > 0 ? zoom : 1.0;
    std::unique_ptr<GraphicsPath> shape = CItem::CopyPath(m_path.get());
    const CToolSettings* tool = GetToolSettings();
    const bool drawing = IsTemplate() && preview && !intoCache;
    const bool fixedBox = tool && tool->PenType == CToolSettings::kPenDragShape && tool->FixedSize;

    if (intoCache) {
        const RectF bounds = GetBounds(false);
        Gdiplus::Matrix toCell;
        toCell.Translate(-bounds.X, -bounds.Y);
        shape->Transform(&toCell);
    } else if (drawing) {
        // What is being added towards the pointer, in map units.
        GraphicsPath* stroke = GetStrokePath();
        if (stroke && stroke->GetPointCount() > 0) {
            shape->AddPath(stroke, true);
        } else if (IsSetPoint(m_drawPoint) && tool) {
            if (tool->PenType == CToolSettings::kPenDragShape)
                shape->Reset();
            BuildDrawingPath(graphics, shape.get(), *tool, false, PointF(-1, -1), z);
        }
    }
    ScalePath(shape.get(), intoCache ? 1.0 : z);

    if (drawing) {
        if (HasPosition() || fixedBox)
            shape->GetBounds(&m_drawnExtent);
        else
            m_drawnExtent = RectF(0, 0, 0, 0);
    }
    if (shape->GetPointCount() == 0) {
        if (drawing && HasPosition() && !fixedBox)
            DrawPointMarker(graphics, m_position, z);
        return;
    }

    RectF box;
    shape->GetBounds(&box);
    const bool outlineOnly = drawing || m_viewContext.Moving || (m_viewContext.ToolId == TOOL_EDIT_SHAPE && m_selected);
    if (!outlineOnly) {
        const CSolidFillProp fill = m_properties.GetSolidFill();
        if (fill.GetShow()) {
            Gdiplus::SolidBrush brush{Gdiplus::Color(fill.GetColorWithOpacity())};
            graphics->FillPath(&brush, shape.get());
        }
        const CTextureProp texture = m_properties.GetTexture();
        if (texture.GetShow() && m_textureLibrary)
            FillWithTexture(true, m_textureLibrary, PointF(box.X, box.Y), texture, graphics, intoCache ? 1.0 : z,
                            Gdiplus::SizeF(box.Width, box.Height), shape.get(), false);
    }
    DrawOutline(graphics, shape.get(), m_properties.GetOutline(), drawing, intoCache ? 1.0 : z);
    if (drawing && HasPosition() && !fixedBox)
        DrawPointMarker(graphics, m_position, z);
}

void CShapeItem::WriteSvg(CSVGWriter& svg, double scale)
{
    if (m_path->GetPointCount() == 0)
        return;
    const CSolidFillProp fill = m_properties.GetSolidFill();
    const COutlineProp outline = m_properties.GetOutline();
    Gdiplus::SolidBrush brush{Gdiplus::Color(fill.GetColorWithOpacity())};
    Gdiplus::Pen pen(Gdiplus::Color(outline.GetColorWithOpacity()), static_cast<Gdiplus::REAL>(outline.GetSize() * scale));
    pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    pen.SetDashStyle(static_cast<Gdiplus::DashStyle>(outline.GetStyle()));
    std::unique_ptr<GraphicsPath> path = CItem::CopyPath(m_path.get());
    ScalePath(path.get(), scale);
    if (fill.GetShow() && !outline.GetShow())
        svg.WriteFilledPath(&brush, path.get());
    else if (fill.GetShow())
        svg.WriteFilledStrokedPath(&brush, &pen, path.get());
    else
        svg.WriteStrokedPath(&pen, path.get());
}

bool CShapeItem::ApplyProperties(const CItemProperties* properties)
{
    if (!properties || properties->GetItemType() != ItemType::Shape)
        return false;
    const auto* record = dynamic_cast<const CShapeProperties*>(properties);
    if (!record)
        return false;
    const CShapeProperties copy(*record);
    if (copy == m_properties || IsLockedProperties())
        return false;
    if (m_properties.DiffersOnlyInName(copy)) {
        m_properties = copy;
        m_properties.SetAllValid();
        return true;
    }
    const COutlineProp before = m_properties.GetOutline();
    m_properties = copy;
    m_properties.SetAllValid();
    const COutlineProp after = m_properties.GetOutline();
    if (before.GetSize() != after.GetSize() || before.GetShow() != after.GetShow()) {
        InvalidateGeometry();
        RebuildSelectionBox();
    }
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    return true;
}
