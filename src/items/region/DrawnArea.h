// What the boundary and the region share: a closed outline drawn with a pen
// tool into the document's item in progress, committed as a child of a
// landmass, whose record is a set of value records with an outline. The
// clicks of the drawing (by the pen of the item's tool settings), the
// bounds grown by what the item paints beyond its outline, the moving of
// its centre and the taking of a record of its own type. Drawing, SVG and
// the taking of foreign records are each type's own.
#pragma once

#include "items/base/ChildItem.h"

#include <cmath>

class CSVGWriter;

namespace drawn_area {

// Two points closer than this on both axes are one point.
constexpr double kSamePointTolerance = 0.5;

// Whole map units: x and y truncated toward zero, width and height raised.
Gdiplus::RectF SnapOutward(const Gdiplus::RectF& r);
// The dash style of an outline Style; a style outside the list (a damaged
// or newer file) draws a solid line.
Gdiplus::DashStyle DashStyleOf(int style);
// The outline's pen at width: its colour with opacity, its dash style,
// round caps and join.
std::unique_ptr<Gdiplus::Pen> OutlinePen(const COutlineProp& outline, double width);
// A copy of path scaled by zoom about the origin and then moved by -shift.
std::unique_ptr<Gdiplus::GraphicsPath> DevicePath(const Gdiplus::GraphicsPath* path, double zoom,
                                                  const Gdiplus::PointF& shift);
// One path element of a filled area: the path scaled by scale, filled with
// the fill (colour with opacity) when that shows and stroked with the
// outline's pen at penWidth when the outline shows or the fill does not.
void WriteAreaSvg(CSVGWriter& svg, const Gdiplus::GraphicsPath* path, const CSolidFillProp& fill,
                  const COutlineProp& outline, double penWidth, double scale);
// The texture as it is safe to draw: a scale of at least 1 %.
CTextureProp UsableTexture(const CTextureProp& texture);
// The texture's picture is in the library but comes out under a pixel a
// side at zoom.
bool IsTileBelowAPixel(CPictureLibrary* library, const CTextureProp& texture, double zoom);

}  // namespace drawn_area

template <class Self, class Properties, class Tool, ItemType Type>
class TDrawnArea : public TChildItem<CItem, Self, Properties, Type, GEOMETRY_CLOSED> {
    using Base = TChildItem<CItem, Self, Properties, Type, GEOMETRY_CLOSED>;

public:
    // The class's default record and its tool's default settings; shape
    // control points.
    TDrawnArea()
    {
        this->m_hasShapeControlPoints = true;
        Base::ApplyToolSettings(Tool());
    }

    // Committing the drawing: the texture library and the cache cell (with
    // it a new id); the closing segment by the pen (cellCentre: the stroke
    // was snapped to cell centres), the closed figure, with reduce the path
    // thinned keeping points reduceRange apart, the render cache and the
    // selection box.
    void CompleteCreation(const CCreationContext& context) override
    {
        this->CompleteDrawnItem(nullptr, context.textures, context.cacheSlot, nullptr, context.reduce,
                                context.reduceRange, context.cellCentre);
    }

    double GetStrokeWidth() override { return this->m_properties.GetOutline().GetSize(); }

    // Moves the item so that its centre lies on p.
    void MoveCenterTo(const Gdiplus::PointF& p, bool) override
    {
        const Gdiplus::PointF c = this->GetCenter(nullptr);
        Gdiplus::Matrix m;
        m.Translate(p.X - c.X, p.Y - c.Y);
        this->Transform(m, false);
    }

    // The bounds of the flattened outline (unturned when asked), grown on
    // every side by what the type paints beyond it (Self::GetGrowth), in
    // whole units.
    Gdiplus::RectF GetBounds(bool unrotated) override
    {
        const bool cacheValid = this->m_cachedBounds.X != -1 && this->m_cachedBounds.Y != -1;
        if (!unrotated && cacheValid)
            return drawn_area::SnapOutward(this->m_cachedBounds);
        Gdiplus::RectF r = this->GetOutlineBounds(unrotated);
        const auto grow = static_cast<float>(static_cast<Self*>(this)->GetGrowth());
        r.Inflate(grow, grow);
        if (!unrotated)
            this->m_cachedBounds = r;
        return drawn_area::SnapOutward(r);
    }

    // A click of the drawing tool at p, by the pen of the tool settings
    // (TChildItem::AddPenPoint).
    void AddDrawingPoint(const Gdiplus::PointF& p) override { this->AddPenPoint(p); }

protected:
    // Takes a record of the class's own type (c): nothing when it equals the
    // item's or the item's properties are locked; a rename alone takes the
    // name without a redraw; else takeOwn(c).
    bool ApplyOwnRecord(const CItemProperties* properties)
    {
        const auto* own = dynamic_cast<const Properties*>(properties);
        if (!own)
            return false;
        const Properties c(*own);
        if (this->m_properties == c || this->IsLockedProperties())
            return false;
        if (this->m_properties.DiffersOnlyInName(c)) {
            this->m_properties = c;
            this->m_properties.SetAllValid();
            return true;
        }
        TakeRecord(c);
        return true;
    }
    // The record by masked assignment, all valid, then the new look: when
    // what decides the bounds changed (Self::BoundsKey) the bounds and the
    // selection box are measured afresh; the render cache is redrawn.
    void TakeRecord(const Properties& c)
    {
        const auto before = static_cast<Self*>(this)->BoundsKey();
        this->m_properties = c;
        this->m_properties.SetAllValid();
        if (static_cast<Self*>(this)->BoundsKey() != before) {
            this->InvalidateGeometry();
            this->RebuildSelectionBox();
        }
        this->UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    }

    // The solid fill and the texture of the record over path (device
    // units), shape being the path's bounds.
    void FillShape(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path, const Gdiplus::RectF& shape, double zoom)
    {
        const CSolidFillProp fill = this->m_properties.GetSolidFill();
        if (fill.GetShow()) {
            Gdiplus::SolidBrush brush{Gdiplus::Color(fill.GetColorWithOpacity())};
            graphics->FillPath(&brush, path);
        }
        const CTextureProp texture = this->m_properties.GetTexture();
        if (texture.GetShow() && this->m_textureLibrary)
            FillTexture(graphics, Gdiplus::PointF(shape.X, shape.Y), texture, zoom,
                        Gdiplus::SizeF(shape.Width, shape.Height), path);
    }

    // Fills path (device units) with the texture (a scale of at least 1 %)
    // tiled from origin, area being the shape's size; a picture that would
    // come out under a pixel counts as missing: the broken-link hint.
    void FillTexture(Gdiplus::Graphics* graphics, const Gdiplus::PointF& origin, const CTextureProp& texture,
                     double zoom, const Gdiplus::SizeF& area, Gdiplus::GraphicsPath* path)
    {
        const CTextureProp usable = drawn_area::UsableTexture(texture);
        if (drawn_area::IsTileBelowAPixel(this->m_textureLibrary, usable, zoom)) {
            CUtilities::DrawMissingImageHintInPath(graphics, CUtilities::MissingImageHintIcon, path);
            return;
        }
        this->FillWithTexture(true, this->m_textureLibrary, origin, usable, graphics, zoom, area, path, false);
    }

    // What the item in progress adds to its outline path (device units) on
    // screen: the stroke being dragged, or the pending stretch towards the
    // pointer by the pen; the drawn extent becomes the result's bounds.
    void AddPendingStretch(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath& path, double zoom)
    {
        if (this->m_strokePath->GetPointCount() > 0) {
            const std::unique_ptr<Gdiplus::GraphicsPath> stroke =
                drawn_area::DevicePath(this->m_strokePath.get(), zoom, Gdiplus::PointF(0, 0));
            path.AddPath(stroke.get(), true);
        } else if (this->m_drawPoint.X != -1 && this->m_drawPoint.Y != -1 &&
                   this->GetToolSettings()->PenType != CToolSettings::kPenFreehand) {
            this->BuildDrawingPath(graphics, &path, *this->GetToolSettings(), true, Gdiplus::PointF(-1, -1), zoom);
        }
        Gdiplus::RectF extent(0, 0, 0, 0);
        if (this->HasPosition())
            path.GetBounds(&extent);
        this->m_drawnExtent = extent;
    }
};
