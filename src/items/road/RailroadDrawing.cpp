// Drawing a railroad: the item on the map, in its render cache and while it
// is drawn; the track in its seven styles; the SVG export.
#include "items/road/RailroadItem.h"

#include "render/PathCombine.h"
#include "render/svg/SVGWriter.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::REAL;
using Gdiplus::RectF;

namespace {

// Crosstie spacings and dash lengths below a unit are taken as a unit.
constexpr double kMinSpacing = 1.0;
// The rails' outlines are built and merged at this flatness.
constexpr double kRailFlatness = 0.25;
// The second tie of a pair of half ties lies this share of a step further on.
constexpr double kPairOffset = 0.1;
// The dash pattern of the dark street band, in band widths, with AutoSpace.
constexpr REAL kAutoDash = 3.0f;

bool IsSet(const PointF& p)
{
    return p.X != -1 && p.Y != -1;
}

PointF Scaled(const PointF& p, double z)
{
    return PointF(static_cast<REAL>(p.X * z), static_cast<REAL>(p.Y * z));
}

void SetRound(Gdiplus::Pen& pen)
{
    pen.SetStartCap(Gdiplus::LineCapRound);
    pen.SetEndCap(Gdiplus::LineCapRound);
    pen.SetDashCap(Gdiplus::DashCapRound);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
}

// The track's colour: the record's red, green and blue with its opacity.
Gdiplus::Color TrackColour(const CRailroadProperties& record)
{
    const int opacity = std::clamp(record.GetOpacity(), 0, 100);
    const auto alpha = static_cast<Gdiplus::BYTE>(static_cast<int>(opacity * 255.0 / 100.0));
    const uint32_t rgb = record.GetColor();
    return Gdiplus::Color(alpha, static_cast<Gdiplus::BYTE>(rgb >> 16), static_cast<Gdiplus::BYTE>(rgb >> 8),
                          static_cast<Gdiplus::BYTE>(rgb));
}

// The distinct points of the path in their order (a point equal to an
// earlier one is left out).
std::vector<PointF> DistinctPoints(const GraphicsPath* path)
{
    std::vector<PointF> out;
    if (!path || path->GetPointCount() == 0)
        return out;
    std::unordered_set<uint64_t> seen;
    for (const PointF& p : path->GetPoints()) {
        uint32_t x = 0, y = 0;
        const float fx = p.X + 0.0f, fy = p.Y + 0.0f;  // -0 and +0 are one point
        std::memcpy(&x, &fx, sizeof x);
        std::memcpy(&y, &fy, sizeof y);
        if (seen.insert(uint64_t(x) << 32 | y).second)
            out.push_back(p);
    }
    return out;
}

// The crossties of one figure, appended to ties as separate lines: full
// width, half ties alternating between the two sides, or pairs of half ties
// alternating so. The alternation starts on the side the normals point to.
void AddCrossties(const GraphicsPath& figure, RailroadStyleKind style, double spacing, double half,
                  GraphicsPath& ties)
{
    std::vector<PointF> points, normals;
    CUtilities::PlacePointsAlongPath(&figure, points, false, &normals, false, spacing, 0, false);
    std::vector<PointF> pairs, pairNormals;
    if (style == RR_NARROW_MULTI)
        CUtilities::PlacePointsAlongPath(&figure, pairs, false, &pairNormals, false, spacing, kPairOffset, false);
    const auto along = [half](const PointF& p, const PointF& n, double side) {
        return PointF(static_cast<REAL>(p.X + side * half * n.X), static_cast<REAL>(p.Y + side * half * n.Y));
    };
    const auto tie = [&](const PointF& a, const PointF& b) {
        ties.StartFigure();
        ties.AddLine(a, b);
    };
    const size_t n = std::min(points.size(), normals.size());
    for (size_t k = 0; k < n; ++k) {
        const PointF& p = points[k];
        const PointF& v = normals[k];
        const double side = k % 2 == 0 ? 1 : -1;
        switch (style) {
        case RR_NARROW_SINGLE:
            tie(p, along(p, v, side));
            break;
        case RR_NARROW_MULTI:
            tie(p, along(p, v, side));
            if (k < pairs.size() && k < pairNormals.size())
                tie(pairs[k], along(pairs[k], pairNormals[k], side));
            break;
        default:
            tie(along(p, v, -1), along(p, v, 1));
            break;
        }
    }
}

}  // namespace

void CRailroadItem::Draw(Gdiplus::Graphics* graphics, bool, bool intoCache, double zoom)
{
    if (!graphics)
        return;
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    Gdiplus::Matrix toDevice;
    toDevice.Scale(static_cast<REAL>(zoom), static_cast<REAL>(zoom));
    if (intoCache) {
        const RectF b = GetBounds(false);
        toDevice.Translate(-b.X, -b.Y, Gdiplus::MatrixOrderAppend);
    }
    std::unique_ptr<GraphicsPath> track = CItem::CopyPath(m_path.get());
    track->Transform(&toDevice);

    // Dragged, or its points edited: the centre line only.
    const CViewContext& context = m_viewContext;
    if (context.DrawsAsOutline(m_selected)) {
        Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), 2);
        SetRound(pen);
        graphics->DrawPath(&pen, track.get());
        return;
    }

    std::unique_ptr<GraphicsPath> anchors = CItem::CopyPath(m_basePath.get());
    anchors->Transform(&toDevice);
    if (!m_renderCacheSlot) {
        // Being drawn: the stretch towards the pointer joins the track.
        const CToolSettings* tool = GetToolSettings();
        const GraphicsPath* stroke = GetStrokePath();
        if (stroke && stroke->GetPointCount() > 0) {
            std::unique_ptr<GraphicsPath> scaled = CItem::CopyPath(stroke);
            Gdiplus::Matrix scale;
            scale.Scale(static_cast<REAL>(zoom), static_cast<REAL>(zoom));
            scaled->Transform(&scale);
            track->AddPath(scaled.get(), true);
        } else if (tool && IsSet(m_drawPoint) && tool->PenType != CToolSettings::kPenFreehand) {
            BuildDrawingPath(graphics, track.get(), *tool, true, PointF(-1, -1), zoom);
        }
        RectF extent(0, 0, 0, 0);
        if (HasPosition() || (tool && tool->PenType == CToolSettings::kPenDragShape && tool->FixedSize))
            track->GetBounds(&extent);
        m_drawnExtent = extent;
    }
    DrawTrack(graphics, track.get(), anchors.get(), m_properties, zoom);
}

void CRailroadItem::DrawTrack(Gdiplus::Graphics* graphics, const GraphicsPath* track, const GraphicsPath* anchors,
                              CRailroadProperties record, double zoom) const
{
    if (!graphics || !track || track->GetPointCount() == 0)
        return;
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    const RailroadStyleKind style = record.GetTrackStyle();
    const double size = std::max(0, record.GetSize());
    const double width = size * zoom;
    const Gdiplus::Color colour = TrackColour(record);

    if (style == RR_SUBWAY) {
        DrawSubway(graphics, track, anchors, colour, width, zoom);
        return;
    }

    Gdiplus::Pen main(colour, static_cast<REAL>((size * 0.1 + 1.0) * zoom));
    SetRound(main);

    // The rails: the outline of the track's band, closed across both ends.
    std::unique_ptr<GraphicsPath> rails;
    if (style == RR_MULTI || style == RR_LIGHT_STREET || style == RR_DARK_STREET) {
        rails = CItem::CopyPath(track);
        Gdiplus::Pen band(colour, static_cast<REAL>(style == RR_MULTI ? width * 0.5 : width));
        band.SetLineJoin(Gdiplus::LineJoinMiter);
        CUtilities::BuildStrokeOutline(rails.get(), &band, false, kRailFlatness);
        CUtilities::MergePathFigures(rails.get(), ClipperLib::pftNonZero, false, kRailFlatness);
    }

    if (style == RR_DARK_STREET) {
        // Blocks and gaps of CrossTieSpace (three widths with AutoSpace).
        Gdiplus::Pen dash(colour, static_cast<REAL>(width));
        dash.SetLineJoin(Gdiplus::LineJoinRound);
        const REAL entry =
            record.GetAutoSpace()
                ? kAutoDash
                : static_cast<REAL>(std::max<double>(kMinSpacing, record.GetCrossTieSpace()) / std::max(1.0, size));
        const REAL pattern[] = {entry, entry, entry, entry};
        dash.SetDashPattern(pattern, 4);
        graphics->DrawPath(&dash, track);
        graphics->DrawPath(&main, rails.get());
        return;
    }

    const double spacing =
        std::max(kMinSpacing, record.GetAutoSpace() ? size * 4 : double(record.GetCrossTieSpace())) * zoom;
    GraphicsPath ties(Gdiplus::FillModeAlternate);
    Gdiplus::GraphicsPathIterator figures(track);
    GraphicsPath figure;
    Gdiplus::BOOL closed = 0;
    while (figures.NextSubpath(&figure, &closed) > 0)
        AddCrossties(figure, style, spacing, width * 0.5, ties);
    if (ties.GetPointCount() > 0)
        graphics->DrawPath(&main, &ties);
    graphics->DrawPath(&main, rails ? rails.get() : track);
}

void CRailroadItem::DrawSubway(Gdiplus::Graphics* graphics, const GraphicsPath* track, const GraphicsPath* anchors,
                               const Gdiplus::Color& colour, double width, double zoom) const
{
    Gdiplus::Pen line(colour, static_cast<REAL>(width));
    SetRound(line);
    Gdiplus::Pen ring(colour, static_cast<REAL>(width / 3.0));
    SetRound(ring);
    const double diameter = width * 1.5;
    const auto d = static_cast<REAL>(diameter);

    // One circle at every distinct anchor; while the railroad is drawn and
    // has no anchors yet, at its first point and at the stroke start.
    std::vector<PointF> stations = DistinctPoints(anchors);
    if (stations.empty() && !m_renderCacheSlot) {
        for (const PointF& p : {m_drawPoint, m_position})
            if (IsSet(p))
                stations.push_back(Scaled(p, zoom));
    }
    GraphicsPath rings(Gdiplus::FillModeAlternate);
    for (const PointF& p : stations)
        rings.AddEllipse(static_cast<REAL>(p.X - diameter / 2), static_cast<REAL>(p.Y - diameter / 2), d, d);

    if (rings.GetPointCount() == 0 || !(diameter > 0)) {
        graphics->DrawPath(&line, track);
        return;
    }
    // The line is drawn through one clip polygon: the area it can cover
    // (within the current clip's bounds) minus the circles, where circles
    // that overlap are cut out once.
    RectF area(0, 0, 0, 0);
    track->GetBounds(&area);
    area.Inflate(static_cast<REAL>(width + 1), static_cast<REAL>(width + 1));
    RectF visible(0, 0, 0, 0);
    if (graphics->GetVisibleClipBounds(&visible) == Gdiplus::Ok && !RectF::Intersect(area, area, visible))
        area = RectF(0, 0, 0, 0);
    if (area.Width > 0 && area.Height > 0) {
        GraphicsPath whole(Gdiplus::FillModeAlternate);
        whole.AddRectangle(area);
        const std::unique_ptr<GraphicsPath> clip = CombinePaths(whole, rings, ClipperLib::ctDifference);
        const Gdiplus::GraphicsState saved = graphics->Save();
        graphics->SetClip(clip.get(), Gdiplus::CombineModeReplace);
        graphics->DrawPath(&line, track);
        graphics->Restore(saved);
    }
    graphics->DrawPath(&ring, &rings);
}

void CRailroadItem::WriteSvg(CSVGWriter& svg, double scale)
{
    if (m_path->GetPointCount() == 0)
        return;
    Gdiplus::Pen pen(TrackColour(m_properties), static_cast<REAL>(m_properties.GetSize() * scale));
    SetRound(pen);
    // The style's number read as a dash style: 1 to 4 dash, the others are
    // solid.
    const int style = static_cast<int>(m_properties.GetTrackStyle());
    if (style >= int(Gdiplus::DashStyleDash) && style <= int(Gdiplus::DashStyleDashDotDot))
        pen.SetDashStyle(static_cast<Gdiplus::DashStyle>(style));
    std::unique_ptr<GraphicsPath> path = CItem::CopyPath(m_path.get());
    Gdiplus::Matrix toScale;
    toScale.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    path->Transform(&toScale);
    svg.WriteStrokedPath(&pen, path.get());
}
