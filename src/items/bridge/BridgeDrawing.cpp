// What a bridge looks like: per branch the deck with its planks, the patches
// over the joints of its straight pieces, the deck texture in strips between
// the planks and the shade at both ends; over them the railings along the
// outline of the whole deck, broken where a branch ends, and the posts on
// them; the preview while it is drawn and the SVG form.
#include "items/bridge/BridgeItem.h"

#include "render/svg/SVGWriter.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr double kFlatness = 0.25;
constexpr double kPi = std::numbers::pi;
// Inner points turning within this of straight on or straight back are
// dropped before the planks are laid.
constexpr double kStraightTolerance = 0.01;
// Posts turn with the average of their two neighbours' directions unless
// these run within this of one line.
constexpr double kPostStraightTolerance = 0.1;
// The most planks one straight piece takes; a longer piece spaces them
// wider.
constexpr int kMaxPlanksPerPiece = 4096;
// A railing breaks where it passes within this (squared, device units) of
// the end of a branch.
constexpr double kEndBreakSquared = 2.0;
constexpr uint32_t kShade = 0x64000000;
constexpr uint32_t kNoShade = 0x00000000;
// A shade's gradient runs on this far (device units) past where its line
// ends in the deck: the gradient repeats beyond its end, and the pixels
// along that end, sampled up to a pixel off the line, would take the
// repeat's dark start.
constexpr double kShadeReach = 1.5;
constexpr uint32_t kOverlayColor = 0xFF000000;

struct Plank {
    PointF a;
    PointF b;
};

// One branch as it is drawn: its centre line (device units, straight-through
// points dropped), its outline and width, and what its walk leaves for the
// later steps.
struct Branch {
    std::vector<PointF> points;
    std::unique_ptr<GraphicsPath> outline;
    int size = 0;  // map units
    std::vector<Plank> planks;
    // Per straight piece: the strip lines of its texture and their width.
    std::vector<std::vector<Plank>> strips;
    std::vector<double> stripWidths;
    std::vector<std::vector<PointF>> patches;
    std::vector<PointF> posts;
    std::vector<bool> skipped;
};

PointF Along(const PointF& a, const PointF& b, double t)
{
    return PointF(static_cast<Gdiplus::REAL>(a.X + (b.X - a.X) * t), static_cast<Gdiplus::REAL>(a.Y + (b.Y - a.Y) * t));
}

// The plank across the deck width wide through c, square to a -> b.
Plank Across(const PointF& a, const PointF& b, const PointF& c, double width)
{
    Plank plank;
    CUtilities::GetPerpendicularPoints(a, b, c, plank.a, plank.b, width);
    return plank;
}

// The points of a centre line without those that turn within the tolerance
// of straight on or straight back (nor repeats of the point before).
std::vector<PointF> CleanedLine(const std::vector<PointF>& points)
{
    std::vector<PointF> kept;
    for (size_t i = 0; i < points.size(); ++i) {
        const PointF& p = points[i];
        if (!kept.empty() && kept.back().Equals(p))
            continue;
        if (kept.empty() || i + 1 == points.size()) {
            kept.push_back(p);
            continue;
        }
        const double turn = std::fabs(CBridgeItem::TurnAngle(kept.back(), p, points[i + 1]));
        if (turn < kStraightTolerance || turn > kPi - kStraightTolerance)
            continue;
        kept.push_back(p);
    }
    return kept;
}

void SetRoundCaps(Gdiplus::Pen& pen)
{
    pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
}

// The railing runs along the figures of the deck outline: each figure
// walked from its first point, broken where a segment passes a branch end;
// the open run at the figure's end goes on over the first point, into the
// figure's first run when that starts there (a figure no end breaks stays
// one closed run).
void BuildRailingRuns(const GraphicsPath& deck, const std::vector<Branch>& branches, GraphicsPath& runs)
{
    std::vector<PointF> ends;
    for (const Branch& b : branches)
        if (!b.points.empty()) {
            ends.push_back(b.points.front());
            ends.push_back(b.points.back());
        }
    std::vector<std::vector<PointF>> figures;
    CUtilities::SplitPathFigures(&deck, figures, nullptr);
    for (const std::vector<PointF>& figure : figures) {
        const size_t m = figure.size();
        if (m < 2)
            continue;
        std::vector<std::vector<PointF>> closed;
        std::vector<PointF> run;
        bool broken = false;
        // The first run starts at the first point: the figure's first
        // segment is no break.
        bool firstAtStart = false;
        for (size_t i = 0; i < m; ++i) {
            run.push_back(figure[i]);
            const PointF& next = figure[(i + 1) % m];
            const bool crosses = std::any_of(ends.begin(), ends.end(), [&](const PointF& e) {
                return CUtilities::GetSegmentDistanceSquared(figure[i], next, e) < kEndBreakSquared;
            });
            if (!crosses)
                continue;
            if (!broken)
                firstAtStart = run.size() >= 2;
            broken = true;
            if (run.size() >= 2)
                closed.push_back(std::move(run));
            run.clear();
        }
        if (!broken) {
            runs.StartFigure();
            runs.AddLines(run.data(), static_cast<int>(run.size()));
            runs.CloseFigure();
            continue;
        }
        if (!run.empty()) {
            run.push_back(figure.front());
            if (firstAtStart) {
                run.insert(run.end(), closed.front().begin() + 1, closed.front().end());
                closed.front() = std::move(run);
            } else {
                closed.push_back(std::move(run));
            }
        }
        for (const std::vector<PointF>& r : closed) {
            if (r.size() < 2)
                continue;
            runs.StartFigure();
            runs.AddLines(r.data(), static_cast<int>(r.size()));
        }
    }
}

// The direction a post turns with (see CUtilities::GetAngle): its
// neighbours on the same deck edge are two candidates away.
double PostDirection(const std::vector<PointF>& c, size_t j)
{
    const size_t n = c.size();
    if (j < 2)
        return j + 2 < n ? CUtilities::GetAngle(c[j], c[j + 2]) : 0.0;
    if (j + 2 >= n)
        return CUtilities::GetAngle(c[j - 2], c[j]);
    const double back = CUtilities::GetAngle(c[j - 2], c[j]);
    const double turn = std::fabs(CBridgeItem::TurnAngle(c[j - 2], c[j], c[j + 2]));
    if (turn < kPostStraightTolerance || turn > kPi - kPostStraightTolerance)
        return back;
    const double ahead = CUtilities::GetAngle(c[j], c[j + 2]);
    // The mean direction, through the shorter way round.
    double diff = std::remainder(ahead - back, 2 * kPi);
    return back + diff / 2;
}

}  // namespace

// --- The preview ------------------------------------------------------------------------

void CBridgeItem::AddPreview(Gdiplus::Graphics* graphics, GraphicsPath& lines, double zoom)
{
    const PointF pointer = m_drawPoint;
    const bool pending = HasPosition() && pointer.X != -1 && pointer.Y != -1;
    if (pending && m_path->GetPointCount() >= 2 && RefusesLinePoint(pointer)) {
        // The piece the line pen would refuse is not shown either.
        RectF extent(0, 0, 0, 0);
        lines.GetBounds(&extent);
        m_drawnExtent = extent;
        return;
    }
    AddDrawingPreview(graphics, lines, zoom);
}

// --- Drawing --------------------------------------------------------------------------------

void CBridgeItem::Draw(Gdiplus::Graphics* graphics, bool quick, bool intoCache, double zoom)
{
    // The working path in map units: the bridge, and while it is drawn the
    // piece towards the pointer; scaled to the device once.
    const std::unique_ptr<GraphicsPath> lines = LinesToDraw(graphics, zoom);
    if (!lines)
        return;
    const bool editing = ShapeEdited();
    const bool plain = (quick && !m_renderCacheSlot) || m_viewContext.Moving || editing;
    const RectF b = GetBounds(false);
    {
        Gdiplus::Matrix toDevice;
        if (intoCache)
            toDevice.Translate(-b.X, -b.Y);
        toDevice.Scale(static_cast<Gdiplus::REAL>(zoom), static_cast<Gdiplus::REAL>(zoom), Gdiplus::MatrixOrderAppend);
        lines->Transform(&toDevice);
    }
    const CBridgeProperties& record = m_properties;
    const CTextureProp deckTexture = record.GetTexture();
    const bool textured = deckTexture.GetShow() && !plain && m_textureLibrary;
    // The texture frame: the scaled bounds (at the bitmap's corner in the
    // cache).
    const Gdiplus::SizeF frame(static_cast<Gdiplus::REAL>(b.Width * zoom), static_cast<Gdiplus::REAL>(b.Height * zoom));
    const PointF frameCorner = intoCache ? PointF(0, 0)
                                         : PointF(static_cast<Gdiplus::REAL>(b.X * zoom),
                                                  static_cast<Gdiplus::REAL>(b.Y * zoom));

    // --- The branches: their cleaned centre lines, outlines and order.
    std::vector<std::vector<PointF>> figurePoints;
    CUtilities::SplitPathFigures(lines.get(), figurePoints, nullptr);
    FigureList figures = SplitFigures(lines.get());
    std::vector<Branch> branches(std::min(figurePoints.size(), figures.size()));
    GraphicsPath deck(Gdiplus::FillModeAlternate);
    for (size_t k = 0; k < branches.size(); ++k) {
        Branch& branch = branches[k];
        branch.points = CleanedLine(figurePoints[k]);
        branch.size = WidthAt(0, k);
        Gdiplus::Pen pen(Gdiplus::Color(kOverlayColor), static_cast<Gdiplus::REAL>(branch.size * zoom));
        ShapeDeckPen(pen);
        branch.outline = std::move(figures[k]);
        BuildStrokeOutline(branch.outline.get(), &pen, false, kFlatness);
        deck.AddPath(branch.outline.get(), false);
        CUtilities::MergePathFigures(branch.outline.get(), ClipperLib::pftPositive, false, kFlatness);
    }
    // A narrow branch ending on a wider deck goes first, so that the wider
    // deck covers the junction.
    for (size_t j = 0; j < branches.size(); ++j) {
        int swaps = 0;
        for (size_t s = j + 1; s < branches.size() && swaps <= 3; ++s) {
            const Branch& own = branches[j];
            const Branch& other = branches[s];
            if (other.points.empty() || own.points.empty())
                continue;
            bool swap = false;
            for (const PointF& end : {other.points.front(), other.points.back()}) {
                if (!own.outline->IsVisible(end))
                    continue;
                const bool atOwnEnd = end.Equals(own.points.front()) || end.Equals(own.points.back());
                if (!(other.size >= own.size && atOwnEnd))
                    swap = true;
            }
            if (swap) {
                std::swap(branches[j], branches[s]);
                ++swaps;
                s = j;
            }
        }
    }
    CUtilities::MergePathFigures(&deck, ClipperLib::pftPositive, false, kFlatness);

    // --- Per branch: deck, planks, joints, textures and shade.
    const bool walks = record.GetPlanksShow() || record.GetRailingShow() || record.GetPostsShow();
    const double postSize = std::max(0, record.GetPostsWidth()) * zoom;
    for (Branch& branch : branches) {
        const std::vector<PointF>& p = branch.points;
        const size_t n = p.size();
        const double width = branch.size * zoom;
        double spacing = (record.GetPlanksAutoWidth() || !record.GetPlanksShow()) ? 0.25 * branch.size
                                                                                   : record.GetPlanksWidth();
        spacing *= zoom;
        // A textured deck is left to its texture (unfilled while plain).
        if (!deckTexture.GetShow() || (!plain && !m_textureLibrary)) {
            Gdiplus::SolidBrush brush{Gdiplus::Color(record.GetColor())};
            graphics->FillPath(&brush, branch.outline.get());
        }
        if (n > 1) {
            const Plank start = Across(p[0], p[1], p[0], width);
            branch.posts = {start.a, start.b};
        }
        if (walks && n > 1) {
            const double half = (branch.size * 0.5 + 1) * zoom;
            double setback = 0;
            Plank last = Across(p[0], p[1], p[0], width);
            for (size_t j = 0; j + 1 < n; ++j) {
                const PointF& a = p[j];
                const PointF& e = p[j + 1];
                const double length = CUtilities::GetDistance(a, e);
                int count = spacing > 0 && std::isfinite(length / spacing) ? int(std::min<double>(length / spacing, kMaxPlanksPerPiece)) : 0;
                const double step = count > 0 ? std::max(spacing, length / kMaxPlanksPerPiece) : 0;
                const bool lastPiece = j + 2 == n;
                double covered = count * step;
                double out = 0;
                PointF mitre1 = e;
                PointF mitre2 = e;
                if (!lastPiece) {
                    double turn = TurnAngle(a, e, p[j + 2]);
                    // A sharper turn is mitred as one of 60 degrees.
                    if (std::fabs(turn) < kPi / 3)
                        turn = turn < 0 ? -kPi / 3 : kPi / 3;
                    const double h = std::atan2(std::sin(turn) * half, std::cos(turn) * half + half);
                    covered -= std::fabs(half / std::tan(h));
                    out = std::fabs(half / std::tan(turn - h));
                    const double phi = (turn - h) - std::atan2(e.Y - a.Y, e.X - a.X);
                    double reach = turn > 0 ? half / std::sin(h) - zoom : half / std::sin(h) + zoom;
                    const double limit = kMitreLimit * width / 2;
                    reach = std::clamp(reach, -limit, limit);
                    const PointF towards(static_cast<Gdiplus::REAL>(reach * std::cos(phi)),
                                         static_cast<Gdiplus::REAL>(-reach * std::sin(phi)));
                    mitre1 = PointF(e.X - towards.X, e.Y - towards.Y);
                    mitre2 = PointF(e.X + towards.X, e.Y + towards.Y);
                }
                bool first = true;
                std::vector<Plank> strips;
                for (int m = 1; m <= count; ++m) {
                    const double d = m * step;
                    const PointF at = Along(a, e, double(m) / count);
                    if (setback < d && d < covered) {
                        const Plank plank = Across(a, e, at, width);
                        branch.planks.push_back(plank);
                        last = plank;
                        if (m % 4 == 0)
                            branch.posts.insert(branch.posts.end(), {plank.a, plank.b});
                        if (first && j > 0 && !branch.patches.empty()) {
                            branch.patches.back().insert(branch.patches.back().end(), {plank.a, plank.b});
                            branch.posts.insert(branch.posts.end(), {plank.a, plank.b});
                        }
                        first = false;
                    }
                    if ((d < covered || lastPiece) && d > 0.5 * step + setback)
                        strips.push_back(Across(a, e, Along(a, e, (m - 0.5) / count), width));
                }
                branch.strips.push_back(std::move(strips));
                branch.stripWidths.push_back(count > 0 ? std::ceil(length / count) : 0.0);
                if (!lastPiece) {
                    branch.patches.push_back({mitre1, last.b, last.a, mitre2});
                    branch.posts.insert(branch.posts.end(), {last.a, last.b, mitre1, mitre2});
                }
                setback = out;
            }
            // Thinning: a post nearer than 2.5 post sizes to the last one
            // kept on its edge goes; the start's and end's stay.
            const double spread = 2.5 * postSize;
            const size_t posts = branch.posts.size();
            branch.skipped.assign(posts, false);
            if (posts >= 6) {
                size_t kept[2] = {0, 1};
                for (size_t j = 2; j < posts; ++j) {
                    const size_t edge = j % 2;
                    if (CUtilities::GetDistance(branch.posts[j], branch.posts[kept[edge]]) < spread)
                        branch.skipped[j] = true;
                    else
                        kept[edge] = j;
                }
            }
        }
        if (n > 1) {
            const Plank end = Across(p[n - 2], p[n - 1], p[n - 1], width);
            const double spread = 2.5 * postSize;
            for (size_t j = 0; j < branch.posts.size(); ++j)
                if (!branch.skipped.empty() && j >= 2 && !branch.skipped[j] &&
                    CUtilities::GetDistance(branch.posts[j], j % 2 == 0 ? end.a : end.b) < spread)
                    branch.skipped[j] = true;
            branch.posts.insert(branch.posts.end(), {end.a, end.b});
            branch.skipped.resize(branch.posts.size(), false);
        }

        // The deck texture: whole without planks, else in strips between
        // them with the joints patched.
        if (textured) {
            CSolidFillProp background;
            background.Set(true, 100, record.GetColor(), 0);
            const double scale = std::max(1, deckTexture.GetScale()) / 100.0 * zoom;
            Gdiplus::SolidBrush brush{Gdiplus::Color(record.GetColor())};
            const PointF origin(frameCorner);
            if (!record.GetPlanksShow()) {
                graphics->FillPath(&brush, branch.outline.get());
                FillWithTexture(true, m_textureLibrary, origin, deckTexture, graphics, zoom, frame,
                                branch.outline.get(), false);
            } else {
                for (size_t j = 0; j < branch.strips.size(); ++j) {
                    if (branch.strips[j].empty() || !(branch.stripWidths[j] > 0))
                        continue;
                    GraphicsPath strips(Gdiplus::FillModeAlternate);
                    for (const Plank& s : branch.strips[j]) {
                        strips.StartFigure();
                        strips.AddLine(s.a, s.b);
                    }
                    CUtilities::DrawTexturedFill(graphics, m_textureLibrary, &strips, nullptr, deckTexture,
                                                 branch.stripWidths[j], scale, frameCorner, frame, background,
                                                 m_viewContext.PreviewQuality, false, 0, intoCache, false);
                }
                for (const std::vector<PointF>& patch : branch.patches) {
                    if (patch.size() < 4)
                        continue;
                    GraphicsPath shape(Gdiplus::FillModeAlternate);
                    shape.AddPolygon(patch.data(), static_cast<int>(patch.size()));
                    graphics->FillPath(&brush, &shape);
                    CTextureProp turned = deckTexture;
                    const double g = CUtilities::GetAngle(patch[0], patch[3]);
                    turned.SetAngle(180.0 - 180.0 * g / kPi);
                    FillWithTexture(true, m_textureLibrary, origin, turned, graphics, zoom, frame, &shape, true);
                }
            }
        }
        if (record.GetPlanksShow()) {
            Gdiplus::Pen pen(Gdiplus::Color(record.GetPlanksColor()), static_cast<Gdiplus::REAL>(2 * zoom));
            pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapRound);
            pen.SetLineJoin(Gdiplus::LineJoinRound);
            for (const Plank& plank : branch.planks)
                graphics->DrawLine(&pen, plank.a, plank.b);
        }
        if (record.GetShadowing() && n > 1 && width > 0) {
            const auto shade = [&](const PointF& from, const PointF& to, uint32_t fromColor, uint32_t toColor,
                                   const PointF& a, const PointF& e) {
                if (from.Equals(to) || a.Equals(e))
                    return;
                Gdiplus::LinearGradientBrush brush(from, to, Gdiplus::Color(fromColor), Gdiplus::Color(toColor));
                Gdiplus::Pen pen(&brush, static_cast<Gdiplus::REAL>(width));
                pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);
                graphics->DrawLine(&pen, a, e);
            };
            if (n == 2) {
                const PointF middle = Along(p[0], p[1], 0.5);
                const PointF past = CUtilities::GetPointTowards(middle, p[1], 0.5);
                shade(p[0], CUtilities::GetPointTowards(middle, p[1], kShadeReach), kShade, kNoShade, p[0], middle);
                shade(CUtilities::GetPointTowards(middle, p[0], kShadeReach), p[1], kNoShade, kShade, past, p[1]);
            } else {
                const PointF away =
                    CUtilities::GetPointTowards(p[0], p[1], CUtilities::GetDistance(p[0], p[1]) + kShadeReach);
                shade(p[0], away, kShade, kNoShade, p[0], p[1]);
                const PointF behind = CUtilities::GetPointTowards(p[n - 2], p[n - 1], -kShadeReach);
                shade(behind, p[n - 1], kNoShade, kShade, p[n - 2], p[n - 1]);
            }
        }
    }

    // --- Railings and posts.
    GraphicsPath railing(Gdiplus::FillModeAlternate);
    if ((record.GetRailingShow() || record.GetPostsShow()) && deck.GetPointCount() > 0)
        BuildRailingRuns(deck, branches, railing);
    if (record.GetRailingShow() && railing.GetPointCount() > 0 && record.GetRailingWidth() > 0) {
        const double railWidth = record.GetRailingWidth() * zoom;
        const CTextureProp railTexture = record.GetRailingTexture();
        if (!plain && railTexture.GetShow() && m_textureLibrary) {
            CSolidFillProp background;
            background.Set(true, 100, record.GetRailingColor(), 0);
            CUtilities::DrawTexturedFill(graphics, m_textureLibrary, &railing, nullptr, railTexture, railWidth,
                                         std::max(1, railTexture.GetScale()) / 100.0 * zoom, frameCorner, frame,
                                         background, m_viewContext.PreviewQuality, false, 0, intoCache, false);
        } else {
            std::unique_ptr<GraphicsPath> band = CItem::CopyPath(&railing);
            Gdiplus::Pen pen(Gdiplus::Color(record.GetRailingColor()), static_cast<Gdiplus::REAL>(railWidth));
            ShapeDeckPen(pen);
            BuildStrokeOutline(band.get(), &pen, false, kFlatness);
            CUtilities::MergePathFigures(band.get(), ClipperLib::pftPositive, false, kFlatness);
            Gdiplus::SolidBrush brush{Gdiplus::Color(record.GetRailingColor())};
            graphics->FillPath(&brush, band.get());
        }
    }
    if (record.GetPostsShow() && !plain && postSize > 0) {
        std::vector<std::vector<PointF>> candidates;
        for (const Branch& branch : branches)
            candidates.push_back(branch.posts);
        std::vector<std::vector<int>> off;
        CUtilities::FindPointsOffPath(&railing, candidates, off, false);
        Gdiplus::SolidBrush brush{Gdiplus::Color(record.GetPostsColor())};
        Gdiplus::Pen outline(Gdiplus::Color(record.GetPostsOutlineColor()), static_cast<Gdiplus::REAL>(0.25 * postSize));
        outline.SetLineJoin(Gdiplus::LineJoinRound);
        outline.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);
        for (size_t k = 0; k < branches.size(); ++k) {
            Branch& branch = branches[k];
            branch.skipped.resize(branch.posts.size(), false);
            for (int j : off[k])
                branch.skipped[size_t(j)] = true;
            for (size_t j = 0; j < branch.posts.size(); ++j) {
                if (branch.skipped[j])
                    continue;
                const PointF c = branch.posts[j];
                GraphicsPath post(Gdiplus::FillModeAlternate);
                const RectF square(static_cast<Gdiplus::REAL>(c.X - postSize / 2),
                                   static_cast<Gdiplus::REAL>(c.Y - postSize / 2),
                                   static_cast<Gdiplus::REAL>(postSize), static_cast<Gdiplus::REAL>(postSize));
                if (record.GetPostsShape() == CBridgeProperties::kPostSquare) {
                    post.AddRectangle(square);
                    Gdiplus::Matrix turn;
                    turn.RotateAt(static_cast<Gdiplus::REAL>(180.0 - PostDirection(branch.posts, j) * 180.0 / kPi), c);
                    post.Transform(&turn);
                } else {
                    post.AddEllipse(square);
                }
                graphics->FillPath(&brush, &post);
                if (record.GetPostsShowOutline())
                    graphics->DrawPath(&outline, &post);
            }
        }
    }

    // --- The overlay.
    Gdiplus::Pen overlay(Gdiplus::Color(kOverlayColor), static_cast<Gdiplus::REAL>(2 * zoom));
    SetRoundCaps(overlay);
    if (editing)
        graphics->DrawPath(&overlay, lines.get());
    else if (plain && !record.GetRailingShow() && !record.GetPlanksShow() && deckTexture.GetShow())
        graphics->DrawPath(&overlay, &deck);
}

// --- SVG ------------------------------------------------------------------------------------------

void CBridgeItem::WriteSvg(CSVGWriter& svg, double scale)
{
    svg.BeginGroup();
    Gdiplus::Pen pen(Gdiplus::Color(m_properties.GetColor()), 1.0f);
    pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapRound);
    pen.SetLineJoin(Gdiplus::LineJoinMiter);
    line_pen::WriteBranchStrokes(svg, m_path.get(), scale, pen, [&](size_t i) { return double(WidthAt(0, i)); });
    svg.EndGroup();
}
