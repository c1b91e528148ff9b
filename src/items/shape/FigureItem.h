// What the closed figures painted with a fill, a texture and an outline
// share (shapes, structures): their record is a TFigureProperties
// (items/shape/FigureProperties.h). The user draws one point by point with
// the Line or Bezier pen until the outline closes, or as a rectangle,
// ellipse or regular polygon dragged out between the press and the pointer.
// The base path keeps the outline's corners (the clicked points, or the
// corners of the dragged box: a rectangle's four, an ellipse's four extreme
// points, a polygon's vertices).
//
// Its record in the archive is the child types' (items/base/ChildItem.h):
// the item path, the base path, the position and the record; the selection
// box is refitted after reading.
#pragma once

#include "items/base/ChildItem.h"
#include "items/shape/PaintedBounds.h"
#include "render/svg/SVGWriter.h"

#include <algorithm>
#include <cmath>
#include <memory>

template <class Self, class Properties, ItemType Type>
class TFigureItem : public TChildItem<CItem, Self, Properties, Type, GEOMETRY_CLOSED> {
public:
    // Committing the drawing: the texture library and the cache cell given,
    // a new id, the dragged box or the closing segment once, the closed
    // outline thinned with reduce (keeping the base path's points), the
    // selection box and the cache.
    void CompleteCreation(const CCreationContext& context) override
    {
        this->CompleteDrawnItem(nullptr, context.textures, context.cacheSlot, nullptr, context.reduce,
                                context.reduceRange, false);
        // The pen's outline redrew its cache when it closed; a dragged box
        // has its cache drawn here.
        const CToolSettings* tool = this->GetToolSettings();
        if (tool && tool->PenType == CToolSettings::kPenDragShape)
            this->UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    }
    // The dragged box from the press (the position) to the pointer (the draw
    // point): the closed figure into the item path, its corners into the
    // base path.
    void RebuildShapeFromCorners() override
    {
        const CToolSettings* tool = this->GetToolSettings();
        if (!tool || !this->HasPosition() || !IsSetPoint(this->m_drawPoint))
            return;
        const double ratio = CItem::GetDragShapeRatio(*tool);
        this->m_path->Reset();
        CItem::BuildDragShapePath(this->m_path.get(), this->m_drawPoint, this->m_position, false, *tool, ratio);
        if (this->m_basePath) {
            this->m_basePath->Reset();
            CItem::BuildDragShapePath(this->m_basePath.get(), this->m_drawPoint, this->m_position, true, *tool, ratio);
        }
        this->InvalidateGeometry();
    }

    // The margin of a figure's bounds around its stroke: one pixel on the
    // left and top and two on the right and bottom (a type may name its own).
    static constexpr PaintMargin kPaintMargin{};

    // The bounds of the path as the figure paints it: stroked with the
    // outline's Size as it is drawn (whether shown or not), unturned when
    // asked, with the type's margin (Self::kPaintMargin).
    Gdiplus::RectF GetPathBounds(Gdiplus::GraphicsPath* path, bool unrotated)
    {
        return PaintedPathBounds(path, DrawnOutlineSize(this->m_properties.GetOutline()), unrotated, this->m_angle,
                                 [this] { return this->GetCenter(this->m_path.get()); }, Self::kPaintMargin);
    }
    Gdiplus::RectF GetBounds(bool unrotated) override
    {
        return this->CachedBounds(unrotated, [this](bool u) { return GetPathBounds(this->m_path.get(), u); });
    }
    // The outline's Size, shown or not.
    double GetStrokeWidth() override { return this->m_properties.GetOutline().GetSize(); }

    // The fill, the texture and the outline at the zoom. Into the cache the
    // figure lies at the cell's origin. The figure being drawn (no cache
    // cell) drawn as a preview shows what is being added towards the
    // pointer, its outline only, and its start marker; a live transform or
    // the Edit Shape tool on the selected figure shows the outline only.
    void Draw(Gdiplus::Graphics* graphics, bool preview, bool intoCache, double zoom) override
    {
        using Gdiplus::GraphicsPath;
        using Gdiplus::PointF;
        using Gdiplus::RectF;
        if (!graphics || !this->m_show)
            return;
        const double z = std::isfinite(zoom) && zoom > 0 ? zoom : 1.0;
        std::unique_ptr<GraphicsPath> shape = CItem::CopyPath(this->m_path.get());
        const CToolSettings* tool = this->GetToolSettings();
        const bool drawing = IsTemplate() && preview && !intoCache;
        const bool fixedBox = tool && tool->PenType == CToolSettings::kPenDragShape && tool->FixedSize;

        if (intoCache) {
            const RectF bounds = GetBounds(false);
            Gdiplus::Matrix toCell;
            toCell.Translate(-bounds.X, -bounds.Y);
            shape->Transform(&toCell);
        } else if (drawing) {
            // What is being added towards the pointer, in map units.
            GraphicsPath* stroke = this->GetStrokePath();
            if (stroke && stroke->GetPointCount() > 0) {
                shape->AddPath(stroke, true);
            } else if (IsSetPoint(this->m_drawPoint) && tool) {
                if (tool->PenType == CToolSettings::kPenDragShape)
                    shape->Reset();
                this->BuildDrawingPath(graphics, shape.get(), *tool, false, PointF(-1, -1), z);
            }
        }
        ScalePath(shape.get(), intoCache ? 1.0 : z);

        if (drawing) {
            if (this->HasPosition() || fixedBox)
                shape->GetBounds(&this->m_drawnExtent);
            else
                this->m_drawnExtent = RectF(0, 0, 0, 0);
        }
        if (shape->GetPointCount() == 0) {
            if (drawing && this->HasPosition() && !fixedBox)
                this->DrawPointMarker(graphics, this->m_position, z);
            return;
        }

        RectF box;
        shape->GetBounds(&box);
        const bool outlineOnly = drawing || this->DrawnAsOutline();
        const Properties paint = Drawable(this->m_properties);
        if (!outlineOnly) {
            const CSolidFillProp fill = paint.GetSolidFill();
            if (fill.GetShow()) {
                Gdiplus::SolidBrush brush{Gdiplus::Color(fill.GetColorWithOpacity())};
                graphics->FillPath(&brush, shape.get());
            }
            const CTextureProp texture = paint.GetTexture();
            if (texture.GetShow() && this->m_textureLibrary)
                this->FillWithTexture(true, this->m_textureLibrary, PointF(box.X, box.Y), texture, graphics,
                                      intoCache ? 1.0 : z, Gdiplus::SizeF(box.Width, box.Height), shape.get(), false);
        }
        this->DrawOutline(graphics, shape.get(), paint.GetOutline(), drawing, intoCache ? 1.0 : z);
        if (drawing && this->HasPosition() && !fixedBox)
            this->DrawPointMarker(graphics, this->m_position, z);
    }
    // One path element: filled, stroked, or both, by the Show flags (a
    // figure with neither shown is stroked); the texture is not written.
    void WriteSvg(CSVGWriter& svg, double scale) override
    {
        if (this->m_path->GetPointCount() == 0)
            return;
        const CSolidFillProp fill = this->m_properties.GetSolidFill();
        const COutlineProp outline = this->m_properties.GetOutline();
        Gdiplus::SolidBrush brush{Gdiplus::Color(fill.GetColorWithOpacity())};
        Gdiplus::Pen pen(Gdiplus::Color(outline.GetColorWithOpacity()),
                         static_cast<Gdiplus::REAL>(outline.GetSize() * scale));
        pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
        pen.SetLineJoin(Gdiplus::LineJoinRound);
        pen.SetDashStyle(static_cast<Gdiplus::DashStyle>(outline.GetStyle()));
        std::unique_ptr<Gdiplus::GraphicsPath> path = CItem::CopyPath(this->m_path.get());
        ScalePath(path.get(), scale);
        if (fill.GetShow() && !outline.GetShow())
            svg.WriteFilledPath(&brush, path.get());
        else if (fill.GetShow())
            svg.WriteFilledStrokedPath(&brush, &pen, path.get());
        else
            svg.WriteStrokedPath(&pen, path.get());
    }

protected:
    // A record of the figure's own type: false when it changes nothing or
    // the record is locked; a rename takes the name only; otherwise the
    // record is taken (TakeRecord).
    bool ApplyOwnRecord(const CItemProperties* properties)
    {
        if (!properties || properties->GetItemType() != Type)
            return false;
        const auto* record = dynamic_cast<const Properties*>(properties);
        if (!record)
            return false;
        const Properties copy(*record);
        if (copy == this->m_properties || this->IsLockedProperties())
            return false;
        if (this->m_properties.DiffersOnlyInName(copy)) {
            this->m_properties = copy;
            this->m_properties.SetAllValid();
            return true;
        }
        TakeRecord(copy);
        return true;
    }
    // The record taken (masked) and made all valid; a new outline Size or
    // Show refits the selection box; the cache is redrawn.
    void TakeRecord(const Properties& record)
    {
        const COutlineProp before = this->m_properties.GetOutline();
        this->m_properties = record;
        this->m_properties.SetAllValid();
        const COutlineProp after = this->m_properties.GetOutline();
        if (before.GetSize() != after.GetSize() || before.GetShow() != after.GetShow()) {
            this->InvalidateGeometry();
            this->RebuildSelectionBox();
        }
        this->UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    }

private:
    // What a record from a file or an older panel may hold outside the
    // ranges, as it is drawn: opacities within 0 to 100 %, an outline
    // Size and a texture scale of at least 1 (the record keeps its values).
    static int DrawnOutlineSize(const COutlineProp& outline) { return std::max(outline.GetSize(), 1); }
    static Properties Drawable(const Properties& record)
    {
        Properties paint(record);
        CSolidFillProp fill = paint.GetSolidFill();
        fill.SetOpacity(std::clamp(fill.GetOpacity(), 0, 100));
        paint.SetSolidFill(fill);
        CTextureProp texture = paint.GetTexture();
        texture.SetOpacity(std::clamp(texture.GetOpacity(), 0, 100));
        texture.SetScale(std::max(texture.GetScale(), 1));
        paint.SetTexture(texture);
        COutlineProp outline = paint.GetOutline();
        outline.SetOpacity(std::clamp(outline.GetOpacity(), 0, 100));
        outline.SetSize(DrawnOutlineSize(outline));
        paint.SetOutline(outline);
        return paint;
    }

    // The figure being drawn: the tool's template, which holds no cache cell.
    bool IsTemplate() const { return this->GetRenderCacheSlot() == nullptr; }
    static bool IsSetPoint(const Gdiplus::PointF& p) { return p.X != -1 || p.Y != -1; }
    static void ScalePath(Gdiplus::GraphicsPath* path, double scale)
    {
        if (scale == 1.0)
            return;
        Gdiplus::Matrix m;
        m.Scale(static_cast<Gdiplus::REAL>(scale), static_cast<Gdiplus::REAL>(scale));
        path->Transform(&m);
    }
};
