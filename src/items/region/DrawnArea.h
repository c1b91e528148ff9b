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

// Under is the item class beneath: the plain child item, or for an area
// holding children its parent class (a TChildParent of the same Self).
template <class Self, class Properties, class Tool, ItemType Type,
          class Under = TChildItem<CItem, Self, Properties, Type, GEOMETRY_CLOSED>>
class TDrawnArea : public Under {
    using Base = Under;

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

    // What Draw starts from: the bounds, the outline in device units at zoom
    // (moved to the cache's origin in cache mode) and its bounds, whether the
    // item is the tool's item in progress (no cache, preview) and whether it
    // is moved or shape-edited, when only its outline shows.
    struct DrawStart {
        Gdiplus::RectF bounds;
        std::unique_ptr<Gdiplus::GraphicsPath> path;
        Gdiplus::RectF shape;
        bool inProgress = false;
        bool edited = false;
    };
    DrawStart BeginDraw(bool preview, bool cacheMode, double zoom)
    {
        DrawStart start;
        start.bounds = this->GetBounds(false);
        start.path = drawn_area::DevicePath(this->m_path.get(), zoom,
                                            cacheMode ? Gdiplus::PointF(start.bounds.X, start.bounds.Y)
                                                      : Gdiplus::PointF(0, 0));
        start.shape = Gdiplus::RectF(0, 0, 0, 0);
        start.path->GetBounds(&start.shape);
        const CViewContext& view = this->m_viewContext;
        start.inProgress = !this->m_renderCacheSlot && preview;
        start.edited = view.DrawsAsOutline(this->m_selected);
        return start;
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

    // The item in progress on screen: the pending stretch added to its
    // outline path (device units) and the start marker (not for a
    // fixed-size shape drag).
    void DrawInProgress(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath& path, double zoom)
    {
        AddPendingStretch(graphics, path, zoom);
        const CToolSettings* tool = this->GetToolSettings();
        if (!(tool && tool->PenType == CToolSettings::kPenDragShape && tool->FixedSize))
            this->DrawPointMarker(graphics, this->m_position, zoom);
    }
};
