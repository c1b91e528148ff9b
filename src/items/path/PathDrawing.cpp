// What a path looks like: the bands of its branches with the caps at their
// joints, the picture in the view and the cache (plain, or with its soft
// edge through a blurred mask), the wireframe while it is edited, the
// preview while it is drawn, and the SVG form.
#include "items/path/PathItem.h"

#include "render/svg/SVGWriter.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr double kFlatness = 0.25;
constexpr uint32_t kWireframeColor = 0xFF000000;
constexpr float kWireframeWidth = 2.0f;
constexpr uint32_t kWorkPenColor = 0xFFFF0000;

// Scale by the zoom, then (for the cache) the move by minus the bounds'
// corner.
void SetToDevice(Gdiplus::Matrix& m, double zoom, const RectF* origin)
{
    m.Scale(static_cast<Gdiplus::REAL>(zoom), static_cast<Gdiplus::REAL>(zoom));
    if (origin)
        m.Translate(-origin->X, -origin->Y, Gdiplus::MatrixOrderAppend);
}

// One branch's centre line: its points, and the direction leaving each end
// (towards the first point after the start, the last before the end, that
// differs from it).
struct Branch {
    std::vector<PointF> points;
    double startAngle = 0;
    double endAngle = 0;
};

double Leaving(const std::vector<PointF>& points, bool fromEnd)
{
    const size_t n = points.size();
    const PointF& end = fromEnd ? points[n - 1] : points[0];
    for (size_t k = 1; k < n; ++k) {
        const PointF& next = fromEnd ? points[n - 1 - k] : points[k];
        if (!next.Equals(end))
            return CUtilities::GetAngle(end, next);
    }
    return 0;
}

// A joint found at one end of a branch: the other branch's width and the
// direction it leaves the joint in.
struct Joint {
    int width = 0;
    double angle = 0;
};

}  // namespace

// --- The bands ------------------------------------------------------------------------

bool CPathItem::BuildBranchOutline(size_t i, GraphicsPath& figure, const GraphicsPath*)
{
    Gdiplus::Pen pen(Gdiplus::Color(kWorkPenColor), static_cast<Gdiplus::REAL>(WidthAt(0, i)));
    pen.SetLineJoin(Gdiplus::LineJoinMiter);
    pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);
    BuildStrokeOutline(&figure, &pen, false, kFlatness);
    return true;
}

void CPathItem::BuildBody(const GraphicsPath& lines, GraphicsPath& body, GraphicsPath* edgeBody) const
{
    std::vector<std::vector<PointF>> points;
    CUtilities::SplitPathFigures(&lines, points, nullptr);
    std::vector<Branch> branches(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        if (points[i].empty())
            continue;
        branches[i].points = points[i];
        branches[i].startAngle = Leaving(points[i], false);
        branches[i].endAngle = Leaving(points[i], true);
    }
    const int edge = std::max(0, m_properties.GetOutline().GetSize());
    FigureList figures = SplitFigures(&lines);
    for (size_t i = 0; i < branches.size() && i < figures.size(); ++i) {
        const Branch& own = branches[i];
        if (own.points.empty())
            continue;
        const int width = WidthAt(0, i);
        // The joints at either end: every other branch whose end lies
        // exactly on one of this branch's ends, once each (its first
        // match).
        std::vector<Joint> atStart;
        std::vector<Joint> atEnd;
        const PointF& first = own.points.front();
        const PointF& last = own.points.back();
        for (size_t j = 0; j < branches.size(); ++j) {
            const Branch& other = branches[j];
            if (j == i || other.points.empty())
                continue;
            const Joint front{WidthAt(0, j), other.startAngle};
            const Joint back{WidthAt(0, j), other.endAngle};
            if (other.points.front().Equals(first))
                atStart.push_back(front);
            else if (other.points.back().Equals(first))
                atStart.push_back(back);
            else if (other.points.front().Equals(last))
                atEnd.push_back(front);
            else if (other.points.back().Equals(last))
                atEnd.push_back(back);
        }
        // A branch meeting one at least as wide runs on over it by the
        // share of the other's half width that lies across its own
        // direction (the last such joint of the list).
        const auto extension = [width](const std::vector<Joint>& joints, double ownAngle) {
            double run = 0;
            for (const Joint& joint : joints)
                if (joint.width >= width)
                    run = CapExtension(ownAngle, joint.angle, joint.width);
            return run;
        };
        GraphicsPath& figure = *figures[i];
        CUtilities::BuildCappedStrokeOutline(&figure, width, extension(atStart, own.startAngle),
                                             extension(atEnd, own.endAngle), kFlatness);
        body.AddPath(&figure, false);
        if (edgeBody) {
            std::unique_ptr<GraphicsPath> pushed = CItem::CopyPath(&figure);
            CUtilities::OffsetPath(pushed.get(), edge, ClipperLib::jtRound, ClipperLib::etClosedPolygon, 2.0,
                                   kFlatness);
            edgeBody->AddPath(pushed.get(), false);
        }
    }
}

// --- Drawing --------------------------------------------------------------------------------

void CPathItem::Draw(Gdiplus::Graphics* graphics, bool draft, bool intoCache, double zoom)
{
    const std::unique_ptr<GraphicsPath> lines = LinesToDraw(graphics, zoom);
    if (!lines)
        return;

    const bool edgeShown = m_properties.GetOutline().GetShow();
    const bool softShown = m_properties.GetSoftEdge().GetShow();
    const bool soft = softShown && (m_renderCacheSlot || !draft);
    GraphicsPath body(Gdiplus::FillModeAlternate);
    GraphicsPath edgeBody(Gdiplus::FillModeAlternate);
    BuildBody(*lines, body, soft && edgeShown ? &edgeBody : nullptr);

    const RectF b = GetBounds(false);
    Gdiplus::Matrix toDevice;
    SetToDevice(toDevice, zoom, intoCache ? &b : nullptr);
    body.Transform(&toDevice);
    edgeBody.Transform(&toDevice);
    lines->Transform(&toDevice);
    RectF drawn(0, 0, 0, 0);
    lines->GetBounds(&drawn);
    const PointF origin(drawn.X, drawn.Y);
    const RectF area(static_cast<Gdiplus::REAL>(b.X * zoom), static_cast<Gdiplus::REAL>(b.Y * zoom),
                     static_cast<Gdiplus::REAL>(b.Width * zoom), static_cast<Gdiplus::REAL>(b.Height * zoom));

    if (DrawnAsOutline()) {
        // While edited: the centre lines and the merged outline.
        Gdiplus::Pen pen(Gdiplus::Color(kWireframeColor), kWireframeWidth);
        pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
        pen.SetLineJoin(Gdiplus::LineJoinRound);
        graphics->DrawPath(&pen, lines.get());
        CUtilities::MergePathFigures(&body, ClipperLib::pftPositive, false, kFlatness);
        graphics->DrawPath(&pen, &body);
        return;
    }
    CUtilities::MergePathFigures(&body, ClipperLib::pftPositive, false, kFlatness);
    if (soft) {
        if (edgeShown)
            CUtilities::MergePathFigures(&edgeBody, ClipperLib::pftPositive, false, kFlatness);
        PaintSoftEdge(graphics, body, edgeBody, draft, intoCache, zoom, area, origin);
    } else {
        PaintPlain(graphics, body, draft, intoCache, zoom, area, origin);
    }
}

void CPathItem::PaintEdge(Gdiplus::Graphics* graphics, GraphicsPath& shape, bool draft, double zoom,
                          const PointF& offset, const Gdiplus::SizeF& size, bool local)
{
    const COutlineProp edge = m_properties.GetOutline();
    const double width = std::max(0, edge.GetSize()) * zoom;
    const std::unique_ptr<Gdiplus::Pen> pen = line_pen::MakeRoundPen(edge.GetColorWithOpacity(), width, edge.GetStyle());
    graphics->DrawPath(pen.get(), &shape);
    const CTextureProp texture = edge.GetTexture();
    if (!texture.GetShow() || draft || !m_textureLibrary)
        return;
    CSolidFillProp background;
    background.Set(true, edge.GetOpacity(), edge.GetColor(), 0);
    CTextureProp band = texture;
    band.SetOpacity(edge.GetOpacity());
    shape.Reverse();
    DrawTexturedFill(graphics, m_textureLibrary, &shape, nullptr, band, width,
                     std::max(1, texture.GetScale()) / 100.0 * zoom, offset, size, background,
                     m_viewContext.PreviewQuality, false, 0, local, false);
    shape.Reverse();
}

void CPathItem::PaintPlain(Gdiplus::Graphics* graphics, GraphicsPath& body, bool draft, bool intoCache, double zoom,
                           const RectF& area, const PointF& origin)
{
    const CSolidFillProp fill = m_properties.GetSolidFill();
    const CTextureProp texture = m_properties.GetTexture();
    const bool edgeShown = m_properties.GetOutline().GetShow();
    const Gdiplus::SizeF size(area.Width, area.Height);
    if (!edgeShown)
        body.SetFillMode(Gdiplus::FillModeWinding);
    if (fill.GetShow()) {
        Gdiplus::SolidBrush brush{Gdiplus::Color(fill.GetColorWithOpacity())};
        graphics->FillPath(&brush, &body);
    }
    if (texture.GetShow() && !draft && m_textureLibrary) {
        CTextureProp safe = texture;
        safe.SetScale(std::max(1, texture.GetScale()));
        FillWithTexture(true, m_textureLibrary, origin, safe, graphics, zoom, size, &body, false);
    }
    // The path being drawn always shows its outline.
    if (edgeShown || (!m_renderCacheSlot && draft)) {
        const PointF corner = intoCache ? PointF(0, 0) : PointF(area.X, area.Y);
        PaintEdge(graphics, body, draft, zoom, corner, size, intoCache);
    }
}

void CPathItem::PaintSoftEdge(Gdiplus::Graphics* graphics, const GraphicsPath& body, const GraphicsPath& edgeBody,
                              bool draft, bool intoCache, double zoom, const RectF& area, const PointF& origin)
{
    const double w = std::floor(area.Width);
    const double h = std::floor(area.Height);
    if (!(w >= 1 && h >= 1) || !Gdiplus::Bitmap::IsAllocatable(w, h))
        return;
    const int width = static_cast<int>(w);
    const int height = static_cast<int>(h);
    Gdiplus::Bitmap mask(width, height, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Bitmap colour(width, height, Gdiplus::PixelFormat32bppPARGB);
    if (mask.GetLastStatus() != Gdiplus::Ok || colour.GetLastStatus() != Gdiplus::Ok)
        return;
    // The shapes on the layer, whose corner is the bounds' corner.
    const bool edgeShown = m_properties.GetOutline().GetShow();
    std::unique_ptr<GraphicsPath> fillShape = CItem::CopyPath(&body);
    std::unique_ptr<GraphicsPath> edgeShape = CItem::CopyPath(&edgeBody);
    PointF layerOrigin = origin;
    if (!intoCache) {
        const Gdiplus::Matrix toLayer(1, 0, 0, 1, -area.X, -area.Y);
        fillShape->Transform(&toLayer);
        edgeShape->Transform(&toLayer);
        layerOrigin = PointF(origin.X - area.X, origin.Y - area.Y);
    }

    // The mask: the shape (the edge's where it shows) pulled in by a quarter
    // of the spread, blurred by half of it.
    {
        Gdiplus::Graphics g(&mask);
        const GraphicsPath* maskShape = edgeShown && edgeShape->GetPointCount() > 0 ? edgeShape.get() : fillShape.get();
        ApplySoftEdge(&g, &mask, maskShape, true, PointF(0, 0),
                      std::max(0, m_properties.GetSoftEdge().GetSize()) * zoom);
    }
    // The colours over the whole layer, then the edge along the band.
    {
        Gdiplus::Graphics g(&colour);
        SetGraphicsQuality(&g, m_viewContext.PreviewQuality);
        const CSolidFillProp fill = m_properties.GetSolidFill();
        if (fill.GetShow())
            g.Clear(Gdiplus::Color(fill.GetColorWithOpacity()));
        const CTextureProp texture = m_properties.GetTexture();
        const Gdiplus::SizeF size(static_cast<Gdiplus::REAL>(width), static_cast<Gdiplus::REAL>(height));
        if (texture.GetShow() && !draft && m_textureLibrary) {
            GraphicsPath whole(Gdiplus::FillModeAlternate);
            whole.AddRectangle(RectF(0, 0, size.Width, size.Height));
            CTextureProp safe = texture;
            safe.SetScale(std::max(1, texture.GetScale()));
            FillWithTexture(true, m_textureLibrary, layerOrigin, safe, &g, zoom, size, &whole, false);
        }
        if (edgeShown)
            PaintEdge(&g, *fillShape, draft, zoom, PointF(0, 0), size, true);
    }
    ApplyAlphaMask(&colour, &mask);
    const PointF at = intoCache ? PointF(0, 0)
                                : PointF(static_cast<Gdiplus::REAL>(std::trunc(area.X)),
                                         static_cast<Gdiplus::REAL>(std::trunc(area.Y)));
    graphics->DrawImage(&colour, RectF(at.X, at.Y, static_cast<Gdiplus::REAL>(width), static_cast<Gdiplus::REAL>(height)),
                        0, 0, static_cast<Gdiplus::REAL>(width), static_cast<Gdiplus::REAL>(height), Gdiplus::UnitPixel);
}

// --- SVG ------------------------------------------------------------------------------------------

void CPathItem::WriteSvg(CSVGWriter& svg, double scale)
{
    const CSolidFillProp fill = m_properties.GetSolidFill();
    const std::unique_ptr<Gdiplus::Pen> pen = line_pen::MakeRoundPen(fill.GetColorWithOpacity(), 1.0, fill.GetStyle());
    line_pen::WriteBranchStrokes(svg, m_path.get(), scale, *pen, [&](size_t i) { return double(WidthAt(0, i)); });
}
