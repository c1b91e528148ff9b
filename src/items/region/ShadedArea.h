// What the region and the zone share on top of the drawn area: a closed
// outline painted with a solid fill and an optional texture, which may fade
// out over its rim (the soft edge), with an optional outline on top. Their
// record is the area look record (RegionProperties.h); the zone is drawn
// with the same passes as the region and differs in how far its soft edge
// reaches beyond the outline (Self::kSoftEdgeReach) and in the records of
// the other's type it takes.
#pragma once

#include "items/region/DrawnArea.h"
#include "render/SoftEdge.h"

#include <tuple>

namespace area_look {

// The look of a record of another type taken into the value records of an
// area of the receiver's type (masked; never the name): the parts of it the
// receiver takes (GetLookSources). False for a type the area takes nothing
// from.
bool TakeForeignLook(ItemType receiver, const CItemProperties& record, CSolidFillProp& fill, COutlineProp& outline,
                     CSoftEdgeProp& edge, CTextureProp& texture);

// A selected area without an outline (outlineShown false) shows a thin dark
// line along its path while it is transformed and while its shape control
// points are edited.
void DrawSelectionGuide(Gdiplus::Graphics* graphics, const CViewContext& view, bool selected, bool outlineShown,
                        const Gdiplus::GraphicsPath* path, double zoom);

}  // namespace area_look

template <class Self, class Properties, class Tool, ItemType Type>
class TShadedArea : public TDrawnArea<Self, Properties, Tool, Type> {
public:
    // Device units (map units x zoom; moved to the cache bitmap's origin in
    // cacheMode). The item in progress (no cache, preview): its outline with
    // the stretch towards the pointer and the start marker. Dragged or edited
    // in the edit-shape tool: the thin outline only. Else the fill and the
    // texture, through the soft-edge layer when the soft edge shows (both
    // fading out over the edge), then the outline.
    void Draw(Gdiplus::Graphics* graphics, bool preview, bool cacheMode, double zoom) override
    {
        if (!graphics)
            return;
        if (!std::isfinite(zoom) || zoom <= 0)
            zoom = 1.0;
        const Gdiplus::RectF bounds = this->GetBounds(false);
        const std::unique_ptr<Gdiplus::GraphicsPath> path = drawn_area::DevicePath(
            this->m_path.get(), zoom, cacheMode ? Gdiplus::PointF(bounds.X, bounds.Y) : Gdiplus::PointF(0, 0));
        Gdiplus::RectF shape(0, 0, 0, 0);
        path->GetBounds(&shape);

        const CViewContext& view = this->m_viewContext;
        const bool inProgress = !this->m_renderCacheSlot && preview;
        const bool edited = view.DrawsAsOutline(this->m_selected);
        if (inProgress) {
            this->DrawInProgress(graphics, *path, zoom);
        } else if (!edited) {
            if (this->m_properties.GetSoftEdge().GetShow())
                DrawSoftEdgeLayer(graphics, *path, bounds, shape, cacheMode, zoom);
            else
                this->FillShape(graphics, path.get(), shape, zoom);
        }
        this->DrawOutline(graphics, path.get(), this->m_properties.GetOutline(), inProgress, zoom);
    }

    // One path element by the Show flags: filled, filled and stroked, or
    // (no fill) stroked, the outline at its own size whatever the scale.
    // The soft edge and the texture are not written.
    void WriteSvg(CSVGWriter& svg, double scale) override
    {
        const COutlineProp outline = this->m_properties.GetOutline();
        drawn_area::WriteAreaSvg(svg, this->m_path.get(), this->m_properties.GetSolidFill(), outline,
                                 outline.GetSize(), scale);
    }

    // The outline guide of an outline-less selected area, then the item
    // base's selection.
    void DrawSelection(Gdiplus::Graphics* graphics, int which, double zoom) override
    {
        area_look::DrawSelectionGuide(graphics, this->m_viewContext, this->m_selected,
                                      this->m_properties.GetOutline().GetShow(), this->m_path.get(), zoom);
        CItem::DrawSelection(graphics, which, zoom);
    }

    // A record of the area's own type (see TDrawnArea::ApplyOwnRecord), or
    // the look of a foreign record (area_look::TakeForeignLook), whatever
    // the lock. Any other type returns false.
    bool ApplyProperties(const CItemProperties* properties) override
    {
        if (!properties)
            return false;
        if (dynamic_cast<const Properties*>(properties))
            return this->ApplyOwnRecord(properties);
        Properties m(this->m_properties);
        auto [fill, outline, edge, texture] = m.Layers();
        if (!area_look::TakeForeignLook(Properties::kItemType, *properties, fill, outline, edge, texture))
            return false;
        this->TakeRecord(m);
        return true;
    }

    // A soft edge that would fade the whole area away (a province imported
    // at a country's or the world's scale) is halved until the area shows,
    // or hidden where even a pixel's edge would hide it.
    void FitStyleToImportedSize() override
    {
        const Gdiplus::GraphicsPath* path = this->GetPath();
        CSoftEdgeProp edge = this->m_properties.GetSoftEdge();
        int size = edge.GetSize();
        if (!path || path->GetPointCount() == 0 || !edge.GetShow() || size <= 0 || !SoftEdgePaintsNothing(*path, size))
            return;
        while (size > 1 && SoftEdgePaintsNothing(*path, size))
            size /= 2;
        if (SoftEdgePaintsNothing(*path, size))
            edge.SetShow(false);
        else
            edge.SetSize(size);
        Properties fitted = this->m_properties;
        fitted.SetSoftEdge(edge);
        this->ApplyProperties(&fitted);
    }

    // What is painted beyond the outline: with the outline and the soft
    // edge shown, the soft edge's reach when it is larger than the outline
    // size, else the outline size; the outline alone its size; the soft
    // edge alone its reach.
    double GetGrowth() const
    {
        const COutlineProp outline = this->m_properties.GetOutline();
        const CSoftEdgeProp edge = this->m_properties.GetSoftEdge();
        const double reach = edge.GetSize() * Self::kSoftEdgeReach;
        if (outline.GetShow() && edge.GetShow())
            return edge.GetSize() > outline.GetSize() ? reach : outline.GetSize();
        if (outline.GetShow())
            return outline.GetSize();
        return edge.GetShow() ? reach : 0;
    }
    std::tuple<bool, int, bool, int> BoundsKey() const
    {
        const COutlineProp outline = this->m_properties.GetOutline();
        const CSoftEdgeProp edge = this->m_properties.GetSoftEdge();
        return {outline.GetShow(), outline.GetSize(), edge.GetShow(), edge.GetSize()};
    }

private:
    // The fill and texture over the whole layer of the bounds, faded by the
    // shape pulled in by a quarter of the spread and blurred by half of it.
    // A layer that cannot be made (under a pixel, or too large) draws
    // nothing.
    void DrawSoftEdgeLayer(Gdiplus::Graphics* graphics, const Gdiplus::GraphicsPath& path,
                           const Gdiplus::RectF& bounds, const Gdiplus::RectF& shape, bool cacheMode, double zoom)
    {
        const double x = cacheMode ? 0.0 : bounds.X * zoom;
        const double y = cacheMode ? 0.0 : bounds.Y * zoom;
        const double w = bounds.Width * zoom;
        const double h = bounds.Height * zoom;
        if (!Gdiplus::Bitmap::IsAllocatable(w, h))
            return;
        // An area within the band its edge fades over shows nothing of the
        // layer: its mask stays clear.
        if (SoftEdgePaintsNothing(path, this->m_properties.GetSoftEdge().GetSize() * zoom))
            return;
        const int width = static_cast<int>(w);
        const int height = static_cast<int>(h);
        Gdiplus::Bitmap mask(width, height, Gdiplus::PixelFormat32bppPARGB);
        Gdiplus::Bitmap layer(width, height, Gdiplus::PixelFormat32bppPARGB);
        if (mask.GetLastStatus() != Gdiplus::Ok || layer.GetLastStatus() != Gdiplus::Ok)
            return;
        {
            Gdiplus::Graphics g(&layer);
            this->SetGraphicsQuality(&g, this->m_viewContext.PreviewQuality);
            const CSolidFillProp fill = this->m_properties.GetSolidFill();
            if (fill.GetShow())
                g.Clear(Gdiplus::Color(fill.GetColorWithOpacity()));
            const CTextureProp texture = this->m_properties.GetTexture();
            if (texture.GetShow() && this->m_textureLibrary) {
                Gdiplus::GraphicsPath whole(Gdiplus::FillModeAlternate);
                whole.AddRectangle(
                    Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>(width), static_cast<Gdiplus::REAL>(height)));
                const Gdiplus::PointF origin(static_cast<Gdiplus::REAL>(shape.X - x),
                                             static_cast<Gdiplus::REAL>(shape.Y - y));
                this->FillTexture(&g, origin, texture, zoom,
                                  Gdiplus::SizeF(static_cast<Gdiplus::REAL>(w), static_cast<Gdiplus::REAL>(h)), &whole);
            }
        }
        {
            Gdiplus::Graphics g(&mask);
            this->ApplySoftEdge(&g, &mask, &path, cacheMode,
                                Gdiplus::PointF(static_cast<Gdiplus::REAL>(x), static_cast<Gdiplus::REAL>(y)),
                                this->m_properties.GetSoftEdge().GetSize() * zoom);
        }
        this->ApplyAlphaMask(&layer, &mask);
        const auto left = static_cast<Gdiplus::REAL>(static_cast<int>(x));
        const auto top = static_cast<Gdiplus::REAL>(static_cast<int>(y));
        graphics->DrawImage(&layer,
                            Gdiplus::RectF(left, top, static_cast<Gdiplus::REAL>(width),
                                           static_cast<Gdiplus::REAL>(height)),
                            0, 0, static_cast<Gdiplus::REAL>(width), static_cast<Gdiplus::REAL>(height),
                            Gdiplus::UnitPixel);
    }
};
