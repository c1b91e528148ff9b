// The landmass's composite: one bitmap of the size of its total bounds that
// holds the landmass's own cache with the caches of its children painted
// over it in their stacking order, links and windroses drawn directly, the
// automatic name labels on top and the landmass opacity applied to the
// whole. The map root has one too, without an own image. A change repaints
// only the dirty rectangle when the bitmap can be kept, and only the
// children that meet it.
#include "items/landmass/LandmassItem.h"

#include "records/FrameAccess.h"
#include "items/landmass/LandmassClip.h"
#include "render/PathClipper.h"

#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using landmass_clip::PathPtr;

namespace {

// The transparent white a composite starts from.
constexpr Gdiplus::ARGB kClearColor = 0x00FFFFFF;

// The child meets the unrounded dirty rectangle (strictly).
bool Meets(const RectF& dirty, const RectF& r)
{
    return dirty.X + dirty.Width > r.X && dirty.Y + dirty.Height > r.Y && r.X + r.Width > dirty.X &&
           r.Y + r.Height > dirty.Y;
}

}  // namespace

void CLandmassItem::DrawCorridorsAndRooms(Gdiplus::Graphics* graphics, bool partial, const RectF& dirty)
{
    // Every corridor and closed area that meets the dirty area (all when
    // not partial) is painted from its cache: their records hold no
    // merge-walls choice yet, so none is left out.
    for (ItemType type : {ItemType::Corridor, ItemType::ClosedArea}) {
        for (CItem* child : *GetChildrenOfType(static_cast<int>(type))) {
            if (!child)
                continue;
            if (partial && !RectsMeet(child->GetTotalBounds(), dirty))
                continue;
            child->DrawCached(graphics);
        }
    }
}

void CLandmassItem::RebuildComposite(bool /*flag*/, const wxString& /*status*/, bool /*riversTouched*/,
                                     const RectF& dirty)
{
    // 1. The dirty rectangle snapped outward to whole units.
    const RectF snapped(std::floor(dirty.X), std::floor(dirty.Y), std::ceil(dirty.Width), std::ceil(dirty.Height));
    bool partial = snapped.Width != 0 && snapped.Height != 0;
    if (!m_renderCacheSlot2)
        return;

    // 3. The bounds in whole pixels.
    const RectF b = GetBounds(false);
    const RectF t = GetTotalBounds();
    const double width = std::ceil(double(t.Width));
    const double height = std::ceil(double(t.Height));
    const float tx = std::trunc(t.X);
    const float ty = std::trunc(t.Y);
    const float bx = std::trunc(b.X);
    const float by = std::trunc(b.Y);

    // 4. A drag collects what it rebuilt for its end.
    if (IsDragInProgress()) {
        const IntRect d{static_cast<int32_t>(snapped.X), static_cast<int32_t>(snapped.Y),
                        static_cast<int32_t>(snapped.Width), static_cast<int32_t>(snapped.Height)};
        IntRect& area = m_dragRebuildArea;
        if (area.width == 0 || area.height == 0) {
            area = d;
        } else if (d.width != 0 && d.height != 0) {
            const int32_t left = std::min(area.x, d.x);
            const int32_t top = std::min(area.y, d.y);
            const int32_t right = std::max(area.x + area.width, d.x + d.width);
            const int32_t bottom = std::max(area.y + area.height, d.y + d.height);
            area = IntRect{left, top, right - left, bottom - top};
        }
    }

    // 5. Keep the bitmap for a partial rebuild of the same size; a new one
    // is rebuilt whole.
    Gdiplus::Bitmap*& bitmap = *m_renderCacheSlot2;
    const bool sizeUsable = Gdiplus::Bitmap::IsAllocatable(width, height);
    const int w = sizeUsable ? static_cast<int>(width) : 0;
    const int h = sizeUsable ? static_cast<int>(height) : 0;
    const bool reused = bitmap && partial && static_cast<int>(bitmap->GetWidth()) == w &&
                        static_cast<int>(bitmap->GetHeight()) == h;
    if (!reused) {
        delete bitmap;
        bitmap = nullptr;
        partial = false;
        if (!sizeUsable)
            return;
        auto created = std::make_unique<Gdiplus::Bitmap>(w, h, Gdiplus::PixelFormat32bppPARGB);
        if (created->GetLastStatus() != Gdiplus::Ok)
            return;
        bitmap = created.release();
    }

    // The own cache first, so that rendering it draws on no open graphics.
    if (!m_isBase && m_renderCacheSlot && !*m_renderCacheSlot)
        UpdateRenderCache(false, RectF(0, 0, 0, 0));

    {
        Gdiplus::Graphics g(bitmap);
        SetGraphicsQuality(&g, m_viewContext.PreviewQuality);
        // Children are painted at their map coordinates.
        g.TranslateTransform(-tx, -ty);

        // 7. Children reaching past the landmass on both sides rebuild it
        // whole.
        if (partial && ((t.X < b.X && b.X + b.Width < t.X + t.Width) || (t.Y < b.Y && b.Y + b.Height < t.Y + t.Height)))
            partial = false;
        const PathPtr c0 = partial ? landmass_clip::RectanglePath(snapped) : nullptr;
        landmass_clip::SetClip(&g, c0.get());

        // 8. The background.
        if (!m_isBase) {
            g.Clear(Gdiplus::Color(kClearColor));
            if (Gdiplus::Bitmap* own = m_renderCacheSlot ? *m_renderCacheSlot : nullptr)
                g.DrawImage(own, RectF(bx, by, float(own->GetWidth()), float(own->GetHeight())), 0, 0,
                            float(own->GetWidth()), float(own->GetHeight()), Gdiplus::UnitPixel);
        } else if (reused) {
            g.Clear(Gdiplus::Color(kClearColor));
        }

        // 9. The coast clip.
        PathPtr coast;
        if (!m_isBase) {
            coast = c0 ? landmass_clip::Combine(m_path.get(), c0.get(), CPathClipper::OperationIntersection)
                       : landmass_clip::Copy(m_path.get());
            landmass_clip::SetClip(&g, coast.get());
        }
        const GraphicsPath* inside = m_isBase ? c0.get() : coast.get();

        // 10. The children in their stacking order.
        auto paint = [&](ItemType type) {
            const bool byBox = type == ItemType::Feature || type == ItemType::Label;
            for (CItem* child : *GetChildrenOfType(static_cast<int>(type))) {
                if (!child)
                    continue;
                if (partial && !Meets(dirty, byBox ? child->GetSelectionBoxRect() : child->GetBounds(false)))
                    continue;
                child->DrawCached(&g);
            }
        };
        paint(ItemType::Region);
        paint(ItemType::ContourRegion);
        paint(ItemType::Plot);

        // Water, and the clip of the rivers without it.
        const bool moving = m_viewContext.Moving;
        PathPtr riverClip = landmass_clip::RectanglePath(b);
        for (CItem* water : *GetChildrenOfType(static_cast<int>(ItemType::Water))) {
            if (!water)
                continue;
            if (partial && !Meets(dirty, water->GetBounds(false)))
                continue;
            water->DrawCached(&g);
            if (!water->IsShown() || (water->IsSelected() && moving))
                continue;
            riverClip = landmass_clip::Combine(riverClip.get(), ItemCast<CLakeItem>(water)->GetCutoutPath(),
                                               CPathClipper::OperationDifference);
        }
        if (!m_isBase)
            riverClip = landmass_clip::Combine(riverClip.get(), coast.get(), CPathClipper::OperationIntersection);
        else if (c0)
            riverClip = landmass_clip::Combine(riverClip.get(), c0.get(), CPathClipper::OperationIntersection);
        landmass_clip::SetClip(&g, riverClip.get());
        paint(ItemType::River);
        landmass_clip::SetClip(&g, inside);

        paint(ItemType::Zone);
        paint(ItemType::Stream);
        paint(ItemType::Path);
        paint(ItemType::Cave);
        DrawCorridorsAndRooms(&g, partial, dirty);
        paint(ItemType::Pool);
        paint(ItemType::Structure);
        paint(ItemType::Stairs);

        // Not kept inside the coast.
        landmass_clip::SetClip(&g, c0.get());
        for (ItemType type : {ItemType::Wall, ItemType::Road, ItemType::Railroad, ItemType::TravelRoute,
                              ItemType::Building, ItemType::CityWall, ItemType::Bridge, ItemType::Boundary,
                              ItemType::Shape, ItemType::Line, ItemType::Feature})
            paint(type);

        // Light sources light what no blocker hides from them (not during
        // a drag).
        const GraphicsPath* lightBound = m_isBase ? c0.get() : coast.get();
        for (CItem* light : *GetChildrenOfType(static_cast<int>(ItemType::LightSource))) {
            if (!light || !light->IsShown())
                continue;
            if (partial && !Meets(dirty, light->GetBounds(false)))
                continue;
            if (!moving) {
                PathPtr cuts;
                PathPtr lit = BuildLitArea(light, 1.0, true, cuts);
                if (lightBound)
                    lit = landmass_clip::Combine(lit.get(), lightBound, CPathClipper::OperationIntersection);
                lit = landmass_clip::Combine(lit.get(), cuts.get(), CPathClipper::OperationDifference);
                landmass_clip::SetClip(&g, lit.get());
            } else {
                landmass_clip::SetClip(&g, c0.get());
            }
            light->DrawCached(&g);
        }
        landmass_clip::SetClip(&g, c0.get());

        paint(ItemType::Label);
        for (CItem* link : *GetChildrenOfType(static_cast<int>(ItemType::Link))) {
            if (!link || !link->IsShown() || (partial && !Meets(dirty, link->GetBounds(false))))
                continue;
            ItemCast<CLinkItem>(link)->SetCursorPosition(PointF(-1, -1));
            link->Draw(&g, false, false, 1.0);
        }
        for (CItem* windrose : *GetChildrenOfType(static_cast<int>(ItemType::Windrose))) {
            if (!windrose || !windrose->IsShown() || (partial && !Meets(dirty, windrose->GetBounds(false))))
                continue;
            windrose->Draw(&g, false, false, 1.0);
        }

        // 11. The automatic name labels.
        DrawAutoLabels(&g, kAllLayers, false, true, 1.0);
    }

    // 12. The landmass opacity over what was rebuilt.
    const int opacity = m_properties.GetOpacity();
    if (opacity != 100) {
        const int factor = static_cast<int>(opacity / 100.0 * 255);
        if (partial)
            ApplyBitmapOpacity(bitmap, factor, static_cast<int>(snapped.X - tx), static_cast<int>(snapped.Y - ty),
                               static_cast<int>(snapped.Width), static_cast<int>(snapped.Height));
        else
            ApplyBitmapOpacity(bitmap, factor, 0, 0, 0, 0);
    }
}
