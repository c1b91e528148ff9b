// Openings for the opening tests: one fitted on a given outline with no
// host, and one set into a straight wall on the map.
#pragma once

#include "items/opening/DoorWinItem.h"
#include "items/wall/WallItem.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace qlmtest {

// A path of open figures through the given points.
inline std::unique_ptr<Gdiplus::GraphicsPath> Outline(const std::vector<std::vector<Gdiplus::PointF>>& figures)
{
    auto path = std::make_unique<Gdiplus::GraphicsPath>(Gdiplus::FillModeAlternate);
    for (const auto& figure : figures) {
        path->StartFigure();
        path->AddLines(figure.data(), static_cast<int>(figure.size()));
    }
    return path;
}

// The point lists of the figures of the opening's main path.
inline std::vector<std::vector<Gdiplus::PointF>> Figures(CDoorWinItem& opening)
{
    std::vector<std::vector<Gdiplus::PointF>> figures;
    CUtilities::SplitPathFigures(opening.GetPath(), figures, nullptr);
    return figures;
}

inline std::vector<Gdiplus::PointF> FigurePoints(CDoorWinItem& opening, size_t k)
{
    const auto figures = Figures(opening);
    return k < figures.size() ? figures[k] : std::vector<Gdiplus::PointF>();
}

inline size_t FigureCount(CDoorWinItem& opening)
{
    return Figures(opening).size();
}

// The bounds of figure k's points.
inline Gdiplus::RectF FigureBounds(CDoorWinItem& opening, size_t k)
{
    const std::vector<Gdiplus::PointF> points = FigurePoints(opening, k);
    if (points.empty())
        return Gdiplus::RectF(0, 0, 0, 0);
    float x0 = points[0].X, x1 = x0, y0 = points[0].Y, y1 = y0;
    for (const Gdiplus::PointF& p : points) {
        x0 = std::min(x0, p.X);
        x1 = std::max(x1, p.X);
        y0 = std::min(y0, p.Y);
        y1 = std::max(y1, p.Y);
    }
    return Gdiplus::RectF(x0, y0, x1 - x0, y1 - y0);
}

// The opening of the record fitted near near on the figures, for a host
// band width wide.
inline std::unique_ptr<CDoorWinItem> FittedOn(const std::vector<std::vector<Gdiplus::PointF>>& figures,
                                              const Gdiplus::PointF& near, double width,
                                              const CDoorWinProperties& record = CDoorWinProperties())
{
    auto opening = std::make_unique<CDoorWinItem>();
    opening->ApplyProperties(&record);
    auto outline = Outline(figures);
    opening->PlaceOnHostPath(opening->GetPath(), outline.get(), near, width);
    return opening;
}

// A wall on the map along the points, of width size (outline 2), holding
// openings: the cells of the wall and of each opening are the fixture's.
struct WallWithOpenings {
    CWallItem wall;
    Gdiplus::Bitmap* wallCache = nullptr;
    Gdiplus::Bitmap* wallComposite = nullptr;
    std::vector<std::unique_ptr<Gdiplus::Bitmap*>> cells;

    explicit WallWithOpenings(const std::vector<Gdiplus::PointF>& points, int size = 8)
        : WallWithOpenings(std::vector<std::vector<Gdiplus::PointF>>{points}, std::vector<int>{size})
    {
    }
    // A wall of several branches, each of its own width; the record's Size
    // is the first branch's.
    WallWithOpenings(const std::vector<std::vector<Gdiplus::PointF>>& branches, const std::vector<int>& sizes)
    {
        for (Gdiplus::GraphicsPath* path : {wall.GetPath(), wall.GetBasePath()})
            for (const auto& points : branches) {
                path->StartFigure();
                path->AddLines(points.data(), static_cast<int>(points.size()));
            }
        wall.SetPosition(branches.front().front());
        wall.SetBranchSizes({sizes.front()});
        CWallProperties record = wall.CopyProperties();
        record.SetSize(sizes.front());
        wall.ApplyProperties(&record);
        wall.SetBranchSizes(sizes);
        wall.RebuildSelectionBox();
        wall.SetCacheSlots(&wallCache, &wallComposite);
    }
    ~WallWithOpenings()
    {
        for (auto& cell : cells)
            delete *cell;
        delete wallComposite;
        delete wallCache;
    }
    WallWithOpenings(const WallWithOpenings&) = delete;
    WallWithOpenings& operator=(const WallWithOpenings&) = delete;

    // An opening of the record placed at p as the opening tool places it.
    CDoorWinItem* Place(const Gdiplus::PointF& p, const CDoorWinProperties& record = CDoorWinProperties())
    {
        CDoorWinItem tool;
        tool.ApplyProperties(&record);
        tool.SetHost(&wall);
        tool.MoveCenterTo(p, false);
        cells.push_back(std::make_unique<Gdiplus::Bitmap*>(nullptr));
        CCreationContext context;
        context.cacheSlot = cells.back().get();
        tool.CompleteCreation(context);
        Gdiplus::RectF dirty;
        return static_cast<CDoorWinItem*>(wall.AddDoorWinChild(tool, CViewContext(), &dirty));
    }
};

}  // namespace qlmtest
