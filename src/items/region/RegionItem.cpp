// How a region draws itself (with its soft-edge layer), writes its SVG
// element, shows its selection and takes properties records.
#include "items/region/RegionItem.h"

#include "items/cave/CaveItem.h"
#include "items/closedarea/RoomItem.h"
#include "items/corridor/CorridorItem.h"
#include "items/landmass/LandmassProperties.h"
#include "items/pool/ZoneItem.h"
#include "map/CanvasProperties.h"
#include "render/svg/SVGWriter.h"

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The line that shows an outline-less region while it is transformed.
constexpr Gdiplus::ARGB kSelectionLineColor = 0x64000000;
constexpr Gdiplus::REAL kSelectionLineWidth = 2.0f;

// The region's record with the value records of a foreign record taken in
// (masked); false for a type the region takes nothing from.
bool TakeForeignLook(CRegionProperties& m, const CItemProperties& record)
{
    if (const auto* canvas = dynamic_cast<const CCanvasProperties*>(&record)) {
        m.SetSolidFill(canvas->GetFill());
        m.SetTexture(canvas->GetTexture());
    } else if (const auto* landmass = dynamic_cast<const CLandmassProperties*>(&record)) {
        m.SetSolidFill(landmass->GetSolidFill());
        m.SetOutline(landmass->GetOutline());
        m.SetTexture(landmass->GetTexture());
    } else if (const auto* corridor = dynamic_cast<const CCorridorProperties*>(&record)) {
        m.SetSolidFill(corridor->GetFloorFill());
        m.SetTexture(corridor->GetFloorTexture());
        m.SetOutline(corridor->GetWalls().GetOutline());
    } else if (const auto* room = dynamic_cast<const CRoomProperties*>(&record)) {
        m.SetSolidFill(room->GetFloorFill());
        m.SetTexture(room->GetFloorTexture());
        m.SetOutline(room->GetWalls().GetOutline());
    } else if (const auto* cave = dynamic_cast<const CCaveProperties*>(&record)) {
        m.SetSolidFill(cave->GetSolidFill());
        m.SetOutline(cave->GetOutline());
        m.SetTexture(cave->GetTexture());
    } else if (const auto* zone = dynamic_cast<const CZoneProperties*>(&record)) {
        m.SetSolidFill(zone->GetSolidFill());
        m.SetOutline(zone->GetOutline());
        m.SetSoftEdge(zone->GetSoftEdge());
        m.SetTexture(zone->GetTexture());
    } else {
        return false;
    }
    return true;
}

}  // namespace

double CRegionItem::GetGrowth() const
{
    const COutlineProp outline = m_properties.GetOutline();
    const CSoftEdgeProp edge = m_properties.GetSoftEdge();
    const double spreadPart = edge.GetSize() * 0.25;
    if (outline.GetShow() && edge.GetShow())
        return edge.GetSize() > outline.GetSize() ? spreadPart : outline.GetSize();
    if (outline.GetShow())
        return outline.GetSize();
    return edge.GetShow() ? spreadPart : 0;
}

std::tuple<bool, int, bool, int> CRegionItem::BoundsKey() const
{
    const COutlineProp outline = m_properties.GetOutline();
    const CSoftEdgeProp edge = m_properties.GetSoftEdge();
    return {outline.GetShow(), outline.GetSize(), edge.GetShow(), edge.GetSize()};
}

bool CRegionItem::ApplyProperties(const CItemProperties* properties)
{
    if (!properties)
        return false;
    if (dynamic_cast<const CRegionProperties*>(properties))
        return ApplyOwnRecord(properties);
    CRegionProperties m(m_properties);
    if (!TakeForeignLook(m, *properties))
        return false;
    TakeRecord(m);
    return true;
}

void CRegionItem::Draw(Gdiplus::Graphics* graphics, bool preview, bool cacheMode, double zoom)
{
    if (!graphics)
        return;
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    const RectF bounds = GetBounds(false);
    const std::unique_ptr<GraphicsPath> path =
        drawn_area::DevicePath(m_path.get(), zoom, cacheMode ? PointF(bounds.X, bounds.Y) : PointF(0, 0));
    RectF shape(0, 0, 0, 0);
    path->GetBounds(&shape);

    const bool inProgress = !m_renderCacheSlot && preview;
    const bool edited = m_viewContext.Moving || (m_viewContext.ToolId == TOOL_EDIT_SHAPE && m_selected);
    if (inProgress) {
        AddPendingStretch(graphics, *path, zoom);
        DrawPointMarker(graphics, m_position, zoom);
    } else if (!edited) {
        if (m_properties.GetSoftEdge().GetShow()) {
            DrawSoftEdgeLayer(graphics, *path, bounds, shape, cacheMode, zoom);
        } else {
            FillShape(graphics, path.get(), shape, zoom);
        }
    }
    DrawOutline(graphics, path.get(), m_properties.GetOutline(), inProgress, zoom);
}

void CRegionItem::DrawSoftEdgeLayer(Gdiplus::Graphics* graphics, const GraphicsPath& path, const RectF& bounds,
                                    const RectF& shape, bool cacheMode, double zoom)
{
    // The layer covers the bounds in device pixels.
    const double x = cacheMode ? 0.0 : bounds.X * zoom;
    const double y = cacheMode ? 0.0 : bounds.Y * zoom;
    const double w = bounds.Width * zoom;
    const double h = bounds.Height * zoom;
    if (!Gdiplus::Bitmap::IsAllocatable(w, h))
        return;
    const int width = static_cast<int>(w);
    const int height = static_cast<int>(h);
    Gdiplus::Bitmap mask(width, height, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Bitmap layer(width, height, Gdiplus::PixelFormat32bppPARGB);
    if (mask.GetLastStatus() != Gdiplus::Ok || layer.GetLastStatus() != Gdiplus::Ok)
        return;

    // The fill and the texture over the whole layer.
    {
        Gdiplus::Graphics g(&layer);
        SetGraphicsQuality(&g, m_viewContext.PreviewQuality);
        const CSolidFillProp fill = m_properties.GetSolidFill();
        if (fill.GetShow())
            g.Clear(Gdiplus::Color(fill.GetColorWithOpacity()));
        const CTextureProp texture = m_properties.GetTexture();
        if (texture.GetShow() && m_textureLibrary) {
            GraphicsPath whole(Gdiplus::FillModeAlternate);
            whole.AddRectangle(RectF(0, 0, static_cast<Gdiplus::REAL>(width), static_cast<Gdiplus::REAL>(height)));
            const PointF origin(static_cast<Gdiplus::REAL>(shape.X - x), static_cast<Gdiplus::REAL>(shape.Y - y));
            FillTexture(&g, origin, texture, zoom,
                        Gdiplus::SizeF(static_cast<Gdiplus::REAL>(w), static_cast<Gdiplus::REAL>(h)), &whole);
        }
    }
    // The shape pulled in by a quarter of the spread and blurred by half of
    // it, as the layer's alpha.
    {
        Gdiplus::Graphics g(&mask);
        ApplySoftEdge(&g, &mask, &path, cacheMode, PointF(static_cast<Gdiplus::REAL>(x), static_cast<Gdiplus::REAL>(y)),
                      m_properties.GetSoftEdge().GetSize() * zoom);
    }
    ApplyAlphaMask(&layer, &mask);
    const auto left = static_cast<Gdiplus::REAL>(static_cast<int>(x));
    const auto top = static_cast<Gdiplus::REAL>(static_cast<int>(y));
    graphics->DrawImage(&layer, RectF(left, top, static_cast<Gdiplus::REAL>(width), static_cast<Gdiplus::REAL>(height)),
                        0, 0, static_cast<Gdiplus::REAL>(width), static_cast<Gdiplus::REAL>(height), Gdiplus::UnitPixel);
}

void CRegionItem::WriteSvg(CSVGWriter& svg, double scale)
{
    const COutlineProp outline = m_properties.GetOutline();
    drawn_area::WriteAreaSvg(svg, m_path.get(), m_properties.GetSolidFill(), outline, outline.GetSize(), scale);
}

void CRegionItem::DrawSelection(Gdiplus::Graphics* graphics, int which, double zoom)
{
    const int tool = m_viewContext.ToolId;
    const bool shapePoints =
        tool == TOOL_EDIT_SHAPE && m_viewContext.PointsEditSettings.PointSet == TARGET_CONTROL_POINTS;
    if (graphics && m_selected && (tool == TOOL_TRANSFORM || shapePoints) && !m_properties.GetOutline().GetShow()) {
        const std::unique_ptr<GraphicsPath> path = drawn_area::DevicePath(m_path.get(), zoom, PointF(0, 0));
        Gdiplus::Pen pen(Gdiplus::Color(kSelectionLineColor), kSelectionLineWidth);
        graphics->DrawPath(&pen, path.get());
    }
    CItem::DrawSelection(graphics, which, zoom);
}
