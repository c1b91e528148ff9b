// How a segment staircase is drawn. Every segment of the centre line is one
// flight of steps, Size wide, a step every TreadWidth along it; where two
// flights meet the corner is cut on its bisector and becomes a landing, or
// two winder steps split by the corner line. The passes, in order: the steps
// (one polygon, or each step textured within its own band), the shadow each
// step edge casts on the step before it, the tread lines, the depth
// gradient over the first flight, the railings, the centre line while its
// points are edited, and the direction arrow over the middle of the first
// flight. While drawn or dragged only the lines are drawn.
#include "items/stairs/StairsItem.h"

#include "items/stairs/StairsPen.h"
#include "render/BezierSegment.h"
#include "render/Utilities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using Gdiplus::GraphicsPath;
using Gdiplus::Matrix;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr double kPi = std::numbers::pi;
// The spacing of the cross lines that sample a step.
constexpr double kBandSpacing = 5.0;

// A line across the centre line: its end on the left of the direction of
// travel, then its end on the right.
struct Cross {
    PointF left;
    PointF right;
};

struct Flight {
    CBezierSegment curve;
    double length = 0;
    std::vector<PointF> points;
    std::vector<Cross> cross;
    int depth = 0;
    // Filled by the per-flight pass.
    std::vector<Cross> edges;          // its boundary lines, then its corner line
    std::vector<bool> landing;         // per edge: it lies on a landing
    std::vector<Cross> middles;        // the lines through the middle of each step
    std::vector<std::vector<Cross>> bands;  // per step: its dense cross lines
    size_t boundaryCount = 0;
};

// The six points of a corner area: the corner line's right and left ends
// with the last step edge before it, and the first edge after it.
struct Corner {
    std::array<PointF, 6> hexagon;
    bool nearSide = false;
    bool farSide = false;
};

Cross CrossAt(const PointF& p, const PointF& n, double hw)
{
    return {PointF(float(p.X - hw * n.X), float(p.Y - hw * n.Y)),
            PointF(float(p.X + hw * n.X), float(p.Y + hw * n.Y))};
}

std::vector<Cross> DenseCross(const CBezierSegment& piece, double hw)
{
    std::vector<PointF> points;
    std::vector<PointF> normals;
    CUtilities::PlacePointsAlongSegments({piece}, points, true, &normals, true, kBandSpacing, 0);
    std::vector<Cross> out;
    out.reserve(points.size());
    for (size_t i = 0; i < points.size() && i < normals.size(); ++i)
        out.push_back(CrossAt(points[i], normals[i], hw));
    return out;
}

// The closed polygon of a run of cross lines: the left ends in order, the
// right ends back.
void AddBandPolygon(GraphicsPath& path, const std::vector<Cross>& lines)
{
    if (lines.size() < 2)
        return;
    std::vector<PointF> ring;
    ring.reserve(lines.size() * 2);
    for (const Cross& c : lines)
        ring.push_back(c.left);
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        ring.push_back(it->right);
    path.AddPolygon(ring.data(), Gdiplus::INT(ring.size()));
}

using stairs_pens::LinePen;

bool IsSet(const PointF& p)
{
    return p.X != -1 && p.Y != -1;
}

}  // namespace

void CStairsItem::DrawSegment(Gdiplus::Graphics* graphics, bool inProgress, bool intoCache, double zoom)
{
    const CStairsProperties& record = m_properties;
    const double z = zoom;
    const double t = record.GetTreadWidth() * z;
    const double hw = record.GetSize() * z * 0.5;
    const double outlineSize = record.GetStepOutline().GetSize();
    const double h = (record.GetSize() * 0.5 + outlineSize * 0.5) * z;
    const bool selectedEdit = ShapeEdited();
    const bool outlineOnly = (!m_renderCacheSlot && inProgress) || m_viewContext.Moving || selectedEdit;
    if (!(t > 0) || !(hw > 0))
        return;

    // The working path: the centre line, with the stretch to the pointer
    // while it is drawn, in device units.
    std::unique_ptr<GraphicsPath> work = CItem::CopyPath(m_path.get());
    const RectF b = GetBounds(false);
    if (intoCache) {
        Matrix shift;
        shift.Translate(-b.X, -b.Y);
        work->Transform(&shift);
    }
    if (inProgress && !m_renderCacheSlot && GetPointCount() > 0) {
        const GraphicsPath* stroke = GetStrokePath();
        if (stroke && stroke->GetPointCount() > 0) {
            work->AddPath(stroke, true);
        } else if (IsSet(m_drawPoint)) {
            const std::vector<PointF> points = work->GetPoints();
            PointF last = m_position;
            PointF before(-1, -1);
            if (GetPointCount() != 1 && !points.empty()) {
                last = points.back();
                before = points.size() >= 2 ? points[points.size() - 2] : PointF(-1, -1);
            }
            const CToolSettings* tool = GetToolSettings();
            const int pen = tool ? tool->PenType : CToolSettings::kPenLine;
            const bool near =
                CUtilities::IsNear(last.X, m_drawPoint.X, 0.5) && CUtilities::IsNear(last.Y, m_drawPoint.Y, 0.5);
            if (!near && pen == CToolSettings::kPenLine) {
                if (!m_strokePoints.empty()) {
                    AddScaledLines(work.get(), m_strokePoints, 1.0);
                } else {
                    // A leg folding back within 60 degrees is not shown.
                    const double a = std::fabs(CUtilities::GetAngleBetween(last, before, m_drawPoint));
                    if (GetPointCount() <= 1 || (a >= kPi / 3 && a <= 5 * kPi / 3))
                        work->AddLine(last, m_drawPoint);
                }
            } else if (!near && CToolSettings::IsBezierPen(pen)) {
                AddPendingBezier(work.get(), last, 1.0);
                DrawPendingBezierHandles(graphics, z);
            }
        }
    }
    {
        Matrix scale;
        scale.Scale(float(z), float(z));
        work->Transform(&scale);
    }
    if (inProgress && !m_renderCacheSlot) {
        RectF extent(0, 0, 0, 0);
        if (HasPosition())
            work->GetBounds(&extent);
        m_drawnExtent = extent;
    }
    if (record.GetInvertDirection())
        work->Reverse();

    // The flights, each with its points every half step (the first dropped
    // when there are three or more) and their cross lines.
    const std::vector<PointF> p = work->GetPoints();
    const std::vector<Gdiplus::BYTE> types = work->GetTypes();
    std::vector<Flight> flights;
    for (size_t i = 0; i + 1 < p.size();) {
        const Gdiplus::BYTE next = types[i + 1] & Gdiplus::PathPointTypePathTypeMask;
        Flight f;
        if (next == Gdiplus::PathPointTypeStart) {
            ++i;  // a new figure: no flight across the gap
            continue;
        }
        if (next == Gdiplus::PathPointTypeLine) {
            f.curve.Set(p[i], p[i], p[i + 1], p[i + 1]);
            f.length = CUtilities::GetDistance(p[i], p[i + 1]);
            i += 1;
        } else {
            if (i + 3 >= p.size())
                break;
            f.curve.Set(p[i], p[i + 1], p[i + 2], p[i + 3]);
            f.length = f.curve.GetLength();
            i += 3;
        }
        if (!(f.length > 1e-6)) {
            // A zero-length first flight draws no staircase; a later one
            // has no direction and is left out.
            if (flights.empty())
                return;
            continue;
        }
        GraphicsPath alone(Gdiplus::FillModeAlternate);
        alone.AddBezier(f.curve.GetStart(), f.curve.GetPoint(1), f.curve.GetPoint(2), f.curve.GetEnd());
        std::vector<PointF> normals;
        CUtilities::PlacePointsAlongPath(&alone, f.points, false, &normals, true, t * 0.5, 0, false);
        if (f.points.size() >= 3) {
            f.points.erase(f.points.begin());
            normals.erase(normals.begin());
        }
        for (size_t k = 0; k < f.points.size() && k < normals.size(); ++k)
            f.cross.push_back(CrossAt(f.points[k], normals[k], hw));
        const int half = int(f.points.size() * 0.5);
        f.depth = int(std::ceil(f.length / std::max(half, 1)));
        flights.push_back(std::move(f));
    }
    if (flights.empty() || flights.front().points.empty() || flights.front().cross.empty())
        return;

    // The per-flight pass: corners, step edges, bands and corner areas.
    std::vector<Cross> treads;
    std::vector<Cross> outlineSequence;
    std::vector<Corner> corners(flights.size());
    bool startEdgeSet = false;
    Cross startEdge;
    std::unique_ptr<CBezierSegment> tail;
    double startCut = 0;
    for (size_t s = 0; s < flights.size(); ++s) {
        Flight& f = flights[s];
        const bool last = s + 1 == flights.size();
        const size_t c = f.points.size();
        const size_t steps = (c + 1) / 2;
        double usable = double(steps) * t;
        const double S = startCut;
        startCut = 0;

        // The corner to the next flight, cut on its bisector.
        bool cornerSet = false;
        Cross cornerLine;
        if (!last && !flights[s + 1].points.empty() && c > 2) {
            const PointF A = f.points[c - 2];
            const PointF B = f.points[c - 1];
            const PointF C = flights[s + 1].points.front();
            double theta = std::atan2(double(B.X) - C.X, double(B.Y) - C.Y) - std::atan2(double(B.X) - A.X, double(B.Y) - A.Y);
            theta = std::remainder(theta, 2 * kPi);  // within [-pi, pi]
            // A turn sharper than 60 degrees (made by a curve or a point
            // drag) gets no corner cut.
            if (std::fabs(theta) >= kPi / 3 - 1e-9) {
                double phi = std::atan2(h * std::sin(theta), h * std::cos(theta) + h);
                if (std::fabs(std::fabs(theta) - kPi) < 1e-9)
                    phi = kPi / 2;  // straight on
                usable -= std::fabs(h / std::tan(phi));
                startCut = std::fabs(h / std::tan(theta - phi));
                const double d = (theta > 0 && theta <= kPi) ? h / std::sin(phi) - z : h / std::sin(phi) + z;
                const double beta = std::atan2(float(B.Y - A.Y), float(B.X - A.X));
                const double psi = theta - phi - beta;
                cornerLine.left = PointF(float(B.X + d * std::cos(psi)), float(B.Y - d * std::sin(psi)));
                cornerLine.right = PointF(float(B.X - d * std::cos(psi)), float(B.Y + d * std::sin(psi)));
                cornerSet = std::isfinite(cornerLine.left.X) && std::isfinite(cornerLine.left.Y) &&
                            std::isfinite(cornerLine.right.X) && std::isfinite(cornerLine.right.Y);
                if (!cornerSet)
                    startCut = 0;
            }
        }

        // Step edges at every other point, with the band of each step.
        bool firstKept = true;
        CBezierSegment piece = f.curve;
        for (size_t k = 1; 2 * k - 1 < c; ++k) {
            const double kt = double(k) * t;
            if (!(kt <= usable + 1e-9 && kt > S))
                continue;
            CBezierSegment first;
            CBezierSegment second;
            piece.SplitAtPoint(f.points[2 * k - 1], first, second);
            std::vector<Cross> dense = DenseCross(first, hw);
            if (dense.empty())
                dense.push_back(f.cross[2 * k - 1]);
            if (!(firstKept && s > 0)) {
                outlineSequence.insert(outlineSequence.end(), dense.begin(), dense.end());
                f.bands.push_back(dense);
            }
            treads.push_back(dense.back());
            f.edges.push_back(dense.back());
            f.landing.push_back(false);
            piece = second;
            firstKept = false;
        }
        f.boundaryCount = f.edges.size();
        if (last)
            tail = std::make_unique<CBezierSegment>(piece);

        // The far side of the previous corner.
        if (s > 0 && corners[s - 1].nearSide && f.boundaryCount > 0) {
            const Cross& F = record.GetLanding() || f.boundaryCount == 1 ? f.edges[0] : f.edges[1];
            corners[s - 1].hexagon[4] = F.left;
            corners[s - 1].hexagon[5] = F.right;
            corners[s - 1].farSide = true;
        }
        // The start edge of a first flight taken up by its corner.
        if (s == 0 && f.boundaryCount == 0 && flights.size() >= 2) {
            PointF e1;
            PointF e2;
            CUtilities::GetPerpendicularPoints(p.front(), f.points.front(), p.front(), e1, e2, record.GetSize() * z);
            startEdge = {e1, e2};
            startEdgeSet = true;
            outlineSequence.push_back(startEdge);
            if (cornerSet)
                corners[s].hexagon = {cornerLine.right, e2, e1, cornerLine.left, PointF(), PointF()};
            corners[s].nearSide = cornerSet;
        } else if (cornerSet && f.boundaryCount > 0) {
            const Cross& lb = f.edges.back();
            corners[s].hexagon = {cornerLine.right, lb.right, lb.left, cornerLine.left, PointF(), PointF()};
            corners[s].nearSide = true;
        }
        // The lines through the middles of the steps.
        for (size_t k = 1; 2 * (k - 1) < c; ++k) {
            const double kt = double(k) * t;
            if ((kt < usable || last) && kt >= t + S)
                f.middles.push_back(f.cross[2 * (k - 1)]);
        }
        // The corner line: a landing's edge, or the split between winders.
        if (cornerSet) {
            outlineSequence.push_back(cornerLine);
            f.edges.push_back(cornerLine);
            f.landing.push_back(record.GetLanding());
            if (!record.GetLanding())
                treads.push_back(cornerLine);
        }
    }
    if (tail && !(tail->GetPoint(1).Equals(tail->GetPoint(2)))) {
        std::vector<Cross> dense = DenseCross(*tail, hw);
        if (!dense.empty()) {
            outlineSequence.insert(outlineSequence.end(), dense.begin(), dense.end());
            flights.back().bands.push_back(dense);
            flights.back().edges.push_back(dense.back());
            flights.back().landing.push_back(false);
            treads.push_back(dense.back());
        }
    }

    const uint32_t stepColor = record.GetStepFill().GetColor();
    CPictureLibrary* textures = m_textureLibrary;
    const Gdiplus::PointF areaOrigin(float(b.X * z), float(b.Y * z));
    const Gdiplus::SizeF areaSize(float(b.Width * z), float(b.Height * z));

    // 1. The steps.
    if (!outlineOnly) {
        Gdiplus::SolidBrush brush{Gdiplus::Color(stepColor)};
        if (record.GetStepTexture().GetShow() && textures) {
            for (size_t s = 0; s < flights.size(); ++s) {
                const Flight& f = flights[s];
                for (size_t k = 0; k < f.middles.size(); ++k) {
                    const Gdiplus::GraphicsState saved = graphics->Save();
                    double width = f.depth;
                    GraphicsPath middle(Gdiplus::FillModeAlternate);
                    middle.AddLine(f.middles[k].left, f.middles[k].right);
                    if (k < f.bands.size() && f.bands[k].size() >= 2) {
                        const std::vector<Cross>& band = f.bands[k];
                        width = std::max({width, CUtilities::GetDistance(band.front().left, band.back().left),
                                          CUtilities::GetDistance(band.front().right, band.back().right)});
                        GraphicsPath clip(Gdiplus::FillModeAlternate);
                        AddBandPolygon(clip, band);
                        graphics->SetClip(&clip, Gdiplus::CombineModeIntersect);
                    }
                    CUtilities::DrawTexturedFill(graphics, textures, &middle, nullptr, record.GetStepTexture(), width,
                                                 record.GetStepTexture().GetScale() / 100.0 * z, areaOrigin, areaSize,
                                                 record.GetStepFill(), m_viewContext.PreviewQuality,
                                                 record.GetStaggerTexture(), int(k), intoCache, false);
                    graphics->Restore(saved);
                }
            }
        } else {
            GraphicsPath steps(Gdiplus::FillModeAlternate);
            AddBandPolygon(steps, outlineSequence);
            steps.CloseAllFigures();
            graphics->FillPath(&brush, &steps);
        }
        for (const Corner& corner : corners) {
            if (!corner.nearSide || !corner.farSide)
                continue;
            GraphicsPath hexagon(Gdiplus::FillModeAlternate);
            hexagon.AddPolygon(corner.hexagon.data(), 6);
            graphics->FillPath(&brush, &hexagon);
            if (record.GetStepTexture().GetShow() && textures) {
                CTextureProp texture = record.GetStepTexture();
                const double a = CUtilities::GetAngle(corner.hexagon[0], corner.hexagon[3]);
                texture.SetAngle(180 - a * 180 / kPi);
                RectF hb;
                hexagon.GetBounds(&hb);
                FillWithTexture(true, textures, PointF(hb.X, hb.Y), texture, graphics, z, areaSize, &hexagon, true);
            }
        }
    }

    // 2. Each step edge shades the step that ends at it.
    if (!outlineOnly && record.GetShadowing()) {
        const CShadowProp shadow = stairs_pens::StepShadow(record.GetTreadWidth());
        for (size_t s = 0; s < flights.size(); ++s) {
            const Flight& f = flights[s];
            for (size_t r = 0; r < f.edges.size(); ++r) {
                if (f.landing[r])
                    continue;
                const Cross& edge = f.edges[r];
                GraphicsPath line(Gdiplus::FillModeAlternate);
                line.AddLine(edge.left, edge.right);
                GraphicsPath area(Gdiplus::FillModeAlternate);
                const size_t band = s > 0 ? r - 1 : r;
                const Cross* previous = nullptr;
                if ((s == 0 || r > 0) && band < f.bands.size() && f.bands[band].size() >= 2)
                    AddBandPolygon(area, f.bands[band]);
                else if (r > 0)
                    previous = &f.edges[r - 1];
                else if (s > 0 && !flights[s - 1].edges.empty())
                    previous = &flights[s - 1].edges.back();
                else if (startEdgeSet)
                    previous = &startEdge;
                if (previous) {
                    const PointF quad[4] = {edge.left, edge.right, previous->right, previous->left};
                    area.AddPolygon(quad, 4);
                }
                stairs_pens::CastStepShadow(graphics, line, area, shadow, record.GetSize(), z, intoCache);
            }
        }
    }

    // 3. The tread lines.
    {
        const auto pen = LinePen(record.GetStepOutline().GetColor(), outlineSize * z, Gdiplus::LineCapFlat);
        for (const Cross& line : treads)
            graphics->DrawLine(pen.get(), line.left, line.right);
    }

    // 4. The depth gradient over the first flight, darkest at its start.
    if (record.GetDepthShading()) {
        GraphicsPath first(Gdiplus::FillModeAlternate);
        const CBezierSegment& curve = flights.front().curve;
        first.AddBezier(curve.GetStart(), curve.GetPoint(1), curve.GetPoint(2), curve.GetEnd());
        CUtilities::DrawGradientStroke(graphics, &first, 0x64000000, 0x00000000, intoCache,
                                       intoCache ? PointF(0, 0) : areaOrigin, areaSize, record.GetSize(), z);
    }

    // 5. The railings along both sides.
    if (record.GetRailingShow() && outlineSequence.size() >= 2) {
        std::vector<PointF> left;
        std::vector<PointF> right;
        for (const Cross& c : outlineSequence) {
            left.push_back(c.left);
            right.push_back(c.right);
        }
        const double reach = outlineSize * z * 0.5;
        for (std::vector<PointF>* rail : {&left, &right}) {
            const PointF u = CUtilities::GetUnitVector((*rail)[rail->size() - 2], rail->back());
            rail->back() = PointF(float(rail->back().X + u.X * reach), float(rail->back().Y + u.Y * reach));
        }
        const auto pen = LinePen(record.GetRailingFill().GetColor(), record.GetRailingWidth() * z, Gdiplus::LineCapFlat);
        for (const std::vector<PointF>* rail : {&left, &right}) {
            GraphicsPath path(Gdiplus::FillModeAlternate);
            path.AddLines(rail->data(), Gdiplus::INT(rail->size()));
            if (!outlineOnly && record.GetRailingTexture().GetShow() && textures)
                CUtilities::DrawTexturedFill(graphics, textures, &path, nullptr, record.GetRailingTexture(),
                                             record.GetRailingWidth() * z,
                                             record.GetRailingTexture().GetScale() / 100.0 * z, areaOrigin, areaSize,
                                             record.GetRailingFill(), m_viewContext.PreviewQuality, false, 0, intoCache,
                                             false);
            else
                graphics->DrawPath(pen.get(), &path);
        }
    }

    // 6. The centre line while its points are edited.
    if (selectedEdit) {
        const auto pen = LinePen(0xFF000000, 2 * z, Gdiplus::LineCapRound);
        graphics->DrawPath(pen.get(), work.get());
    }

    // 7. The arrow up the middle of the first flight.
    if (record.GetDirectionArrow().GetShow()) {
        const CBezierSegment& curve = flights.front().curve;
        CBezierSegment before;
        CBezierSegment rest;
        curve.SplitAtPoint(curve.GetPointAtLengthFraction(0.35), before, rest);
        CBezierSegment middle;
        CBezierSegment after;
        rest.SplitAtPoint(curve.GetPointAtLengthFraction(0.65), middle, after);
        GraphicsPath shaft(Gdiplus::FillModeAlternate);
        shaft.AddBezier(middle.GetStart(), middle.GetPoint(1), middle.GetPoint(2), middle.GetEnd());
        stairs_pens::DrawArrow(graphics, shaft, record.GetDirectionArrow().GetColor(), z, -2.5f);
    }
}
