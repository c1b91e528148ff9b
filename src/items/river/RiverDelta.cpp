// Drawing a river with the mouse, and the delta at the coast.
//
// A click adds the segment from the river's last point in the manner of the
// pen. With the Delta option and a fractal pen, a click that brings the
// river to the coast of the land it was started in (or a river started on
// that coast) fans out there into Branches arms: each fan's two arms reach
// the coast, or halfway and fan out again, within a 30 degree opening, two
// thirds as wide as the channel they leave. The arms are ordinary branches
// afterwards. Their shapes come from the river's fractal variant, drawn from
// the document's engine.
#include "items/river/RiverItem.h"

#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

PointF Midpoint(const PointF& a, const PointF& b)
{
    return PointF((a.X + b.X) * 0.5f, (a.Y + b.Y) * 0.5f);
}

double Distance(const PointF& a, const PointF& b)
{
    const double dx = double(b.X) - a.X;
    const double dy = double(b.Y) - a.Y;
    return std::sqrt(dx * dx + dy * dy);
}

// Half the delta's opening per unit of its distance from the coast: the
// arms spread within 30 degrees.
constexpr double kHalfOpening = 0.2679491924311227;  // tan 15 degrees

// Fans of at most 8 arms nest no deeper than this.
constexpr int kMaxFanDepth = 8;

}  // namespace

// --- Clicks -------------------------------------------------------------------------------

void CRiverItem::AddDrawingPoint(const PointF& p)
{
    std::mt19937* random = m_viewContext.Random;
    const CRiverToolSettings& tool = GetRiverToolSettings();
    if (TakeFirstPoint(p, tool))
        return;
    const int count = GetPointCount();
    const PointF last = SegmentStart();
    // A river started on the coast takes its second point there too.
    if (IsSamePoint(p, last) && !(m_startsOnCoast && count == 1))
        return;

    if (tool.PenType == CToolSettings::kPenFreehand) {
        AddFreehandPoint(p, last);
        return;
    }

    const GraphicsPath* host = m_hostOutline.get();
    if (tool.HasDelta() && host) {
        const PointF stroke = (m_drawPoint.X != -1 && m_drawPoint.Y != -1) ? m_drawPoint : p;
        auto onHost = [&](const PointF& q) { return HitTestPathOutline(host, q, CoastReach()); };
        // The delta goes in whole or not at all: on lists without the entry
        // of the branch it replaces, kept only when it was built.
        auto tryDelta = [&](bool dropLast, const PointF& fan, const PointF& coast, bool reversed) {
            std::vector<int> sizes = StartWidths();
            std::vector<int> endSizes = EndWidths();
            if (dropLast && !sizes.empty())
                sizes.pop_back();
            if (dropLast && !endSizes.empty())
                endSizes.pop_back();
            GraphicsPath arms(Gdiplus::FillModeAlternate);
            GraphicsPath armLines(Gdiplus::FillModeAlternate);
            if (!BuildDelta(host, &arms, &armLines, sizes, endSizes, fan, coast, reversed))
                return false;
            m_path->AddPath(&arms, false);
            m_basePath->AddPath(&armLines, false);
            StartWidths() = std::move(sizes);
            EndWidths() = std::move(endSizes);
            InvalidateGeometry();
            return true;
        };
        if (count == 1 && onHost(last)) {
            if (tryDelta(true, stroke, last, true)) {
                StartFigure();
                return;
            }
        } else if (count == 1 && onHost(stroke)) {
            if (tryDelta(true, last, stroke, false))
                return;
        } else if (count > 1 && onHost(stroke)) {
            // A branch started (Alt) but not yet drawn has widths and no
            // figure: the arms take its place.
            const int figures = Gdiplus::GraphicsPathIterator(m_path.get()).GetSubpathCount();
            const bool started = StartWidths().size() > static_cast<size_t>(figures);
            if (tryDelta(started, last, stroke, false))
                return;
        }
    }

    if (!IsSamePoint(p, last))
        m_basePath->AddLine(last, p);
    AddPenSegment(m_path.get(), last, p, tool, random);
    InvalidateGeometry();
}

// --- The delta ------------------------------------------------------------------------------

double CRiverItem::CoastReach() const
{
    // The view takes a click within 5 pixels of an outline as one on it.
    const double zoom = m_viewContext.GetZoom();
    return std::isfinite(zoom) && zoom > 0 && zoom < 1 ? kCoastReach / zoom : kCoastReach;
}

bool CRiverItem::BuildDelta(const GraphicsPath* host, GraphicsPath* target, GraphicsPath* baseTarget,
                            std::vector<int>& sizes, std::vector<int>& endSizes, const PointF& fan, const PointF& coast,
                            bool reversed)
{
    if (!host || !target)
        return false;
    const CRiverToolSettings& tool = GetRiverToolSettings();
    for (const auto& figure : SplitFigures(host)) {
        // The arms end on points of the coast itself: curves are flattened.
        figure->Flatten(nullptr, 0.25f);
        if (!IsPointOnPathOutline(figure.get(), coast, true, CoastReach()))
            continue;
        if (figure->GetPointCount() < 2)
            return false;
        // Aimed at the coast itself: where the click fell within the reach
        // (a matter of the screen's pixels) does not shape the delta.
        const PointF aim = GetNearestPathPoint(figure.get(), coast);
        const size_t before = sizes.size();
        const int pointsBefore = target->GetPointCount();
        BuildDeltaArms(*figure, target, baseTarget, sizes, endSizes, fan, aim, tool.Branches, 0,
                       m_properties.GetEndSize(), reversed, 0);
        return sizes.size() > before && target->GetPointCount() > pointsBefore;
    }
    return false;
}

void CRiverItem::BuildDeltaArms(const GraphicsPath& figure, GraphicsPath* target, GraphicsPath* baseTarget,
                                std::vector<int>& sizes, std::vector<int>& endSizes, const PointF& fan,
                                const PointF& coast, int n, int index, int sizeBase, bool reversed, int depth)
{
    const std::vector<PointF> q = figure.GetPoints();
    const std::vector<Gdiplus::BYTE> types = figure.GetTypes();
    const int m = static_cast<int>(std::min(q.size(), types.size()));
    if (m < 2 || depth > kMaxFanDepth)
        return;
    int i1 = 0;
    int i2 = 0;
    LocatePointOnPath(coast, q.data(), types.data(), m, false, GetStrokeWidth(), &i1, &i2, nullptr, 0, false);
    if (i1 < 0 || i1 >= m || i2 < 0 || i2 >= m)
        return;

    // The opening: step outward along the coast, 3 points a side at a time,
    // until the last chord spans the 30 degree cone seen from the fan point,
    // or the steps have gone round the figure.
    const double opening = 2 * kHalfOpening * Distance(fan, coast);
    int wraps = 0;
    double chord = 0;
    do {
        chord = Distance(q[static_cast<size_t>(i1)], q[static_cast<size_t>(i2)]);
        i1 -= 3;
        i2 += 3;
        if (i1 < 0) {
            i1 = m - 1;
            ++wraps;
        }
        if (i2 >= m) {
            i2 = 0;
            ++wraps;
        }
    } while (chord < opening && wraps <= 1);
    const PointF x1 = q[static_cast<size_t>(i1)];
    const PointF x2 = q[static_cast<size_t>(i2)];

    const CRiverToolSettings& tool = GetRiverToolSettings();
    EnsureFractalLists(static_cast<size_t>(index) + 2, tool.FractalFactor, m_viewContext.Random);
    int s = sizeBase * 2 / 3;
    if (s <= 0)
        s = 1;
    const std::vector<double>* list = GetFractalList(index);
    const double v = list ? (*list)[1] : 0.0;
    const long long parity = static_cast<long long>(std::trunc(10000 * v));

    struct SubFan {
        PointF from;
        PointF to;
        int arms;
    };
    PointF endA = x1;
    PointF endB = x2;
    std::vector<SubFan> subFans;
    if (n == 3) {
        if (parity % 2 == 0) {
            endB = Midpoint(fan, x2);
            subFans.push_back({endB, x2, 2});
        } else {
            endA = Midpoint(fan, x1);
            subFans.push_back({endA, x1, 1});
        }
    } else if (n >= 4) {
        endA = Midpoint(fan, x1);
        endB = Midpoint(fan, x2);
        const int h = n / 2;
        const int r = n - h;
        const bool odd = (parity / n) % 2 != 0;
        subFans.push_back({endA, x1, odd ? h : r});
        subFans.push_back({endB, x2, odd ? r : h});
    }

    auto addArms = [&] {
        const PointF ends[2] = {endA, endB};
        for (int a = 0; a < 2; ++a) {
            GraphicsPath arm(Gdiplus::FillModeAlternate);
            AddFractalEdge(&arm, fan, ends[a], tool, index + a, 1.0);
            if (reversed)
                arm.Reverse();
            target->AddPath(&arm, false);
            if (baseTarget) {
                GraphicsPath line(Gdiplus::FillModeAlternate);
                if (reversed)
                    line.AddLine(ends[a], fan);
                else
                    line.AddLine(fan, ends[a]);
                baseTarget->AddPath(&line, false);
            }
            sizes.push_back(s);
            endSizes.push_back(s);
        }
    };
    auto addSubFans = [&] {
        for (const SubFan& sub : subFans)
            BuildDeltaArms(figure, target, baseTarget, sizes, endSizes, sub.from, sub.to, sub.arms, index + 2, s,
                           reversed, depth + 1);
    };
    if (reversed) {
        addSubFans();
        addArms();
    } else {
        addArms();
        addSubFans();
    }
}
