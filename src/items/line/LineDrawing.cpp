// What a line looks like: its pen and end shapes, drawn straight onto the
// view while it is drawn, composed opaque in its cache and made transparent
// once; its SVG form and the area its stroke covers.
#include "items/line/LineItem.h"

#include "items/road/SearouteItem.h"
#include "render/svg/SVGWriter.h"

#include <cmath>
#include <memory>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// How far back along the line each end shape begins, in cap units.
constexpr float kCapInsets[] = {1.9f, 1.0f, 0.0f, 1.9f, 1.9f};

}  // namespace

// The shapes of the two ends and the custom caps the pen holds of them.
struct CLineItem::CapShapes {
    GraphicsPath start{Gdiplus::FillModeAlternate};
    GraphicsPath end{Gdiplus::FillModeAlternate};
    std::unique_ptr<Gdiplus::CustomLineCap> startCap;
    std::unique_ptr<Gdiplus::CustomLineCap> endCap;
    int startCode = LINE_CAP_NONE;
    int endCode = LINE_CAP_NONE;
};

void CLineItem::PreparePen(Gdiplus::Pen& pen, CapShapes& caps, double zoom) const
{
    const uint32_t rgb = m_properties.GetColor() & 0x00FFFFFFu;
    pen.SetColor(Gdiplus::Color((uint32_t(DrawnAlpha()) << 24) | rgb));
    pen.SetWidth(static_cast<Gdiplus::REAL>(DrawnSize() * zoom));
    pen.SetDashStyle(static_cast<Gdiplus::DashStyle>(DrawnStyle()));
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    const Gdiplus::LineCap plain = DrawnStyle() != 0 ? Gdiplus::LineCapRound : Gdiplus::LineCapFlat;
    pen.SetLineCap(plain, plain, Gdiplus::DashCapFlat);
    const auto makeCap = [&](int code, GraphicsPath& shape) -> std::unique_ptr<Gdiplus::CustomLineCap> {
        if (code == LINE_CAP_NONE)
            return nullptr;
        CSearouteItem::BuildCapShape(code, shape);
        const bool outlined = code == LINE_CAP_OPEN_ARROW;
        auto cap = std::make_unique<Gdiplus::CustomLineCap>(outlined ? nullptr : &shape, outlined ? &shape : nullptr,
                                                            Gdiplus::LineCapFlat, kCapInsets[code]);
        cap->SetWidthScale(static_cast<Gdiplus::REAL>(DrawnCapSize()));
        return cap;
    };
    caps.startCode = DrawnCap(m_properties.GetStartCap());
    caps.endCode = DrawnCap(m_properties.GetEndCap());
    caps.startCap = makeCap(caps.startCode, caps.start);
    caps.endCap = makeCap(caps.endCode, caps.end);
    if (caps.startCap)
        pen.SetCustomStartCap(caps.startCap.get());
    if (caps.endCap)
        pen.SetCustomEndCap(caps.endCap.get());
}

void CLineItem::Draw(Gdiplus::Graphics* graphics, bool, bool intoCache, double zoom)
{
    if (!graphics)
        return;
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    const RectF bounds = GetBounds(false);
    const RectF* origin = intoCache ? &bounds : nullptr;
    if (DrawEditOutline(graphics, zoom, origin))
        return;

    Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), 1.0f);
    CapShapes caps;
    PreparePen(pen, caps, zoom);
    std::unique_ptr<GraphicsPath> line = ScaledCopy(m_path.get(), zoom, origin);

    if (!m_renderCacheSlot) {
        // The line being drawn: the stroke, or the rubber band to the
        // pointer.
        const GraphicsPath* stroke = GetStrokePath();
        if (stroke && stroke->GetPointCount() > 0) {
            line->AddPath(ScaledCopy(stroke, zoom, nullptr).get(), true);
        } else if (m_drawPoint.X != -1 && m_drawPoint.Y != -1 && HasPosition()) {
            BuildDrawingPath(graphics, line.get(), DrawingTool(), true, PointF(-1, -1), zoom);
        }
        RectF extent(0, 0, 0, 0);
        if (HasPosition())
            line->GetBounds(&extent);
        m_drawnExtent = extent;
    }
    if (line->GetPointCount() == 0)
        return;
    const int startCode = caps.startCap ? caps.startCode : 255;
    const int endCode = caps.endCap ? caps.endCode : 255;
    if (!intoCache) {
        DrawLineWithCaps(graphics, &pen, line.get(), &caps.start, &caps.end, startCode, endCode);
        return;
    }

    // Into the cache: opaque into a picture of the bounds' size, which then
    // takes the opacity as a whole.
    const int w = static_cast<int>(bounds.Width);
    const int h = static_cast<int>(bounds.Height);
    if (w <= 0 || h <= 0 || !Gdiplus::Bitmap::IsAllocatable(w, h))
        return;
    Gdiplus::Bitmap picture(w, h, Gdiplus::PixelFormat32bppPARGB);
    if (picture.GetLastStatus() != Gdiplus::Ok)
        return;
    {
        Gdiplus::Graphics canvas(&picture);
        SetGraphicsQuality(&canvas, m_viewContext.PreviewQuality);
        pen.SetColor(Gdiplus::Color(0xFF000000 | (m_properties.GetColor() & 0x00FFFFFFu)));
        DrawLineWithCaps(&canvas, &pen, line.get(), &caps.start, &caps.end, startCode, endCode);
    }
    ApplyBitmapOpacity(&picture, DrawnAlpha(), 0, 0, 0, 0);
    graphics->DrawImage(&picture, RectF(0, 0, float(w), float(h)), 0, 0, float(w), float(h), Gdiplus::UnitPixel);
}

// --- SVG and the covered area ---------------------------------------------------------------

void CLineItem::WriteSvg(CSVGWriter& svg, double scale)
{
    line_pen::WriteStrokedLine(svg, m_path.get(), scale, m_properties.GetColor(), DrawnOpacity(), DrawnSize(),
                               DrawnStyle());
}

void CLineItem::AppendPathTo(GraphicsPath* out, bool)
{
    line_pen::AppendStrokeArea(out, m_path.get(), DrawnSize(), DrawnStyle());
}
