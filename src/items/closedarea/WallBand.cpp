#include "items/closedarea/WallBand.h"

#include "items/base/ParentItem.h"
#include "items/light/LightSourceItem.h"
#include "render/PathClipper.h"

#include <clipper.hpp>

namespace wall_band {

std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> Figures(const Gdiplus::GraphicsPath* path)
{
    std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> out;
    if (!path || path->GetPointCount() == 0)
        return out;
    Gdiplus::GraphicsPathIterator iterator(path);
    Gdiplus::BOOL closed = 0;
    for (;;) {
        auto figure = std::make_unique<Gdiplus::GraphicsPath>(Gdiplus::FillModeAlternate);
        if (iterator.NextSubpath(figure.get(), &closed) <= 0)
            break;
        out.push_back(std::move(figure));
    }
    return out;
}

std::vector<bool> HoleFlags(const std::vector<std::unique_ptr<Gdiplus::GraphicsPath>>& figures)
{
    std::vector<bool> holes(figures.size(), false);
    for (size_t i = 0; i < figures.size(); ++i) {
        Gdiplus::PointF last;
        if (figures[i]->GetLastPoint(&last) != Gdiplus::Ok)
            continue;
        int holders = 0;
        for (size_t j = 0; j < figures.size(); ++j)
            if (j != i && figures[j]->IsVisible(last))
                ++holders;
        holes[i] = holders % 2 == 1;
    }
    return holes;
}

int FloorSideFigure(const std::vector<std::unique_ptr<Gdiplus::GraphicsPath>>& band, bool hole)
{
    if (band.size() < 2)
        return -1;
    Gdiplus::RectF x;
    Gdiplus::RectF y;
    band[0]->GetBounds(&x);
    band[1]->GetBounds(&y);
    const double areaX = double(x.Width) * x.Height;
    const double areaY = double(y.Width) * y.Height;
    if (areaX == areaY)
        return 1;
    const bool xSmaller = areaX < areaY;
    return (hole ? !xSmaller : xSmaller) ? 0 : 1;
}

namespace {

void AddPath(Gdiplus::GraphicsPath& to, const Gdiplus::GraphicsPath* from)
{
    if (from && from->GetPointCount() > 0)
        to.AddPath(from, false);
}

}  // namespace

void BuildWallPath(CItem& item, const Gdiplus::GraphicsPath* itemPath, const Gdiplus::GraphicsPath* basePath,
                   const CWallProperties& wall, int index, Gdiplus::GraphicsPath& out)
{
    if (!itemPath || itemPath->GetPointCount() == 0)
        return;
    const auto figures = Figures(itemPath);
    const auto baseFigures = Figures(basePath);
    const std::vector<bool> holes = HoleFlags(figures);
    CItem::AngleLists angles;
    if (wall.GetShowNotches() && basePath)
        CItem::PairOutlineFigures(angles, itemPath, basePath);

    Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), static_cast<Gdiplus::REAL>(wall.GetVisualWidth() - 1.0),
                     Gdiplus::UnitWorld);
    pen.SetLineJoin(Gdiplus::LineJoinMiter);
    pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);
    for (size_t i = 0; i < figures.size(); ++i) {
        Gdiplus::GraphicsPath band(Gdiplus::FillModeAlternate);
        band.AddPath(figures[i].get(), false);
        CUtilities::BuildStrokeOutline(&band, &pen, false, 0.25);
        if (i < baseFigures.size())
            item.AddWallNotches(&band, baseFigures[i].get(), &angles, wall, static_cast<int>(i), 1.0);
        CUtilities::MergePathFigures(&band, ClipperLib::pftPositive, false, 0.25);
        const auto sides = Figures(&band);
        const int floor = FloorSideFigure(sides, holes[i]);
        // A band too thin for two boundaries: the figure stands for both.
        const Gdiplus::GraphicsPath* floorSide = floor >= 0 ? sides[size_t(floor)].get() : figures[i].get();
        const Gdiplus::GraphicsPath* farSide = floor >= 0 ? sides[size_t(1 - floor)].get() : figures[i].get();
        if (index == WALL_PATH_FLOOR_SIDE || index == WALL_PATH_BOTH)
            out.AddPath(floorSide, false);
        if (index == WALL_PATH_FAR_SIDE || index == WALL_PATH_BOTH)
            out.AddPath(farSide, false);
    }
}

bool DrawLitLights(Gdiplus::Graphics* graphics, const std::vector<CItem*>& lights, const LightObstacles& obstacles,
                   const Gdiplus::RectF& areaBounds, bool selectedOnly, bool shadows, double zoom)
{
    if (!graphics)
        return false;
    bool any = false;
    for (CItem* item : lights) {
        if (!item || !item->IsShown() || (selectedOnly && !item->IsSelected()))
            continue;
        auto* light = static_cast<CLightSourceItem*>(item);
        if (!shadows) {
            light->Draw(graphics, false, false, zoom);
            any = true;
            continue;
        }
        const Gdiplus::RectF lightBounds = light->GetBounds(false);
        Gdiplus::RectF seen;
        Gdiplus::RectF::Union(seen, lightBounds, areaBounds);
        const Gdiplus::PointF centre = light->GetCenter(nullptr);

        Gdiplus::GraphicsPath blocking(Gdiplus::FillModeAlternate);
        AddPath(blocking, obstacles.walls);
        Gdiplus::GraphicsPath leaves(Gdiplus::FillModeAlternate);
        AddPath(leaves, obstacles.leaves);
        // Children that block light and do not hold the light.
        auto addBlockers = [&](const std::vector<CItem*>* children, int fill) {
            if (!children)
                return;
            for (CItem* child : *children) {
                if (!child || !child->BlocksLight())
                    continue;
                const Gdiplus::RectF r = child->GetBounds(false);
                if (!CParentItem::RectsMeet(r, lightBounds) || child->ContainsPoint(centre))
                    continue;
                Gdiplus::GraphicsPath outline(Gdiplus::FillModeAlternate);
                child->AppendPathTo(&outline, true);
                CUtilities::MergePathFigures(&outline, fill, false, 1.0);
                AddPath(blocking, &outline);
                Gdiplus::RectF::Union(seen, seen, r);
            }
        };
        addBlockers(obstacles.features, ClipperLib::pftEvenOdd);
        addBlockers(obstacles.wallChildren, ClipperLib::pftPositive);
        CUtilities::MergePathFigures(&blocking, ClipperLib::pftPositive, false, 1.0);
        if (obstacles.gaps && obstacles.gaps->GetPointCount() > 0) {
            CPathClipper clipper(&blocking, obstacles.gaps, CPathClipper::OperationDifference);
            Gdiplus::GraphicsPath open(Gdiplus::FillModeAlternate);
            clipper.GetResultPath(&open);
            blocking.Reset();
            AddPath(blocking, &open);
        }
        AddPath(blocking, &leaves);
        CUtilities::MergePathFigures(&blocking, ClipperLib::pftEvenOdd, false, 1.0);

        Gdiplus::GraphicsPath lit(Gdiplus::FillModeAlternate);
        CUtilities::BuildVisibilityPath(light->GetLightPosition(), &blocking, &lit, Gdiplus::PointF(seen.X, seen.Y),
                                        Gdiplus::SizeF(seen.Width, seen.Height), zoom);
        if (obstacles.leafCuts && obstacles.leafCuts->GetPointCount() > 0) {
            Gdiplus::GraphicsPath cuts(Gdiplus::FillModeAlternate);
            cuts.AddPath(obstacles.leafCuts, false);
            Gdiplus::Matrix scale;
            scale.Scale(static_cast<Gdiplus::REAL>(zoom), static_cast<Gdiplus::REAL>(zoom));
            cuts.Transform(&scale);
            CPathClipper clipper(&lit, &cuts, CPathClipper::OperationDifference);
            Gdiplus::GraphicsPath kept(Gdiplus::FillModeAlternate);
            clipper.GetResultPath(&kept);
            lit.Reset();
            AddPath(lit, &kept);
        }
        const Gdiplus::GraphicsState state = graphics->Save();
        graphics->SetClip(&lit, Gdiplus::CombineModeIntersect);
        light->Draw(graphics, false, false, zoom);
        graphics->Restore(state);
        any = true;
    }
    return any;
}

}  // namespace wall_band
