// Changing an item's geometry wholesale: the refresh every geometry change
// ends with, merging a second item of the same kind into this one (closed
// shapes by a boolean operation, open paths cut at their crossings), joining
// a linear item end to end with one of this item's figures, replacing the
// paths and thinning them for the Reduce Points command.
//
// The item path and the base path hold the same figures, figure k of one
// belonging to figure k of the other, and the branch size lists one entry per
// figure. Paths and lists read from damaged or older files need not agree:
// a figure without a partner is carried over unchanged, and a missing size
// entry counts as the stroke width.
#include "items/base/Item.h"

#include "document/FrameAccess.h"
#include "items/base/ItemPointEditDetail.h"
#include "render/GlobalHelpers.h"

#include <algorithm>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using ItemPointEditDetail::EntryOr;

namespace {

// MergeOpenPath finds crossings on copies flattened this finely.
constexpr float kMergeFlatness = 0.25f;
// A crossing is put into both paths when it lies this near their outlines.
// The crossing is computed on the flattened copy of this item's figure, so
// it lies on the other figure only up to rounding and flattening: with no
// tolerance at all it would reach neither path wherever a segment runs
// along an axis (its bounds have no extent there).
constexpr double kCrossingTolerance = 1.0;

bool HasPoints(const GraphicsPath* path)
{
    return path && path->GetPointCount() > 0;
}

}  // namespace

// --- The refresh after a geometry change ----------------------------------------

void CItem::RefitAfterGeometryChange(int firstStep, int lastStep)
{
    auto runs = [&](int from, int to) { return firstStep <= to && lastStep >= from; };
    if (runs(REFIT_INVALIDATE, REFIT_INVALIDATE))
        InvalidateGeometry();
    if (runs(REFIT_BOX, REFIT_BOX_LAST))
        RebuildSelectionBox();
    if (runs(REFIT_CACHE, REFIT_CACHE))
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
    if (runs(REFIT_COMPOSITE, REFIT_COMPOSITE))
        RebuildComposite(false, wxString());
}

void CItem::ReplacePaths(const GraphicsPath* path, const GraphicsPath* basePath)
{
    if (GraphicsPath* own = GetPath()) {
        own->Reset();
        if (path)
            own->AddPath(path, false);
    }
    m_basePath->Reset();
    if (basePath)
        m_basePath->AddPath(basePath, false);
    RefitAfterGeometryChange();
}

bool CItem::ReducePoints(int& countBefore, int& countAfter, RectF& dirty, double tolerance)
{
    const RectF before = GetBounds(false);
    GraphicsPath* path = GetPath();
    countBefore = countAfter = 0;
    const bool changed = path && ReducePathPoints(path, GetBasePath(), countBefore, countAfter, tolerance);
    // Bounds kept by the type are out of date once points went.
    if (changed)
        RefitAfterGeometryChange(REFIT_INVALIDATE, REFIT_INVALIDATE);
    dirty = UnionRects(before, GetBounds(false));
    if (changed)
        RefitAfterGeometryChange(REFIT_BOX, REFIT_CACHE);
    return changed;
}

// --- Merging -----------------------------------------------------------------------

bool CItem::MergeItem(CItem* incoming, int operation, void* extra)
{
    GraphicsPath* path = GetPath();
    if (!incoming || !path)
        return false;
    if (IsClosedShape()) {
        if (!CombineShape(incoming->GetPath(), incoming->GetBasePath(), operation,
                          static_cast<wxProgressDialog*>(extra)))
            return false;
    } else {
        // Two empty paths merge into nothing: the item stays as it is.
        if (!HasPoints(path) && !HasPoints(incoming->GetPath()))
            return false;
        MergeOpenPath(incoming->GetPath(), incoming->GetBasePath(), incoming->GetBranchSizes(),
                      incoming->GetBranchEndSizes(), incoming->GetStrokeWidth());
    }
    RefitAfterGeometryChange();
    return true;
}

void CItem::MergeOpenPath(GraphicsPath* inPath, GraphicsPath* inBase, const std::vector<int>& inSizes,
                          const std::vector<int>& inEndSizes, double inWidth)
{
    GraphicsPath* path = GetPath();
    if (!path)
        return;
    // The crossings are found on flattened copies, the points inserted into
    // the figures themselves.
    std::vector<std::vector<PointF>> ownPolylines, inPolylines;
    {
        std::unique_ptr<GraphicsPath> flat(path->Clone());
        flat->Flatten(nullptr, kMergeFlatness);
        CollectFigurePoints(flat.get(), ownPolylines);
    }
    if (inPath) {
        std::unique_ptr<GraphicsPath> flat(inPath->Clone());
        flat->Flatten(nullptr, kMergeFlatness);
        CollectFigurePoints(flat.get(), inPolylines);
    }
    FigureList own = SplitFigures(path);
    FigureList in = SplitFigures(inPath);

    std::vector<int> sizes = GetBranchSizes();
    std::vector<int> endSizes = GetBranchEndSizes();
    const double strokeWidth = GetStrokeWidth();
    const bool exact = strokeWidth != 0;
    std::vector<PointF> crossings;
    for (size_t i = 0; i < own.size() && i < ownPolylines.size(); ++i) {
        const std::vector<PointF>& a = ownPolylines[i];
        for (size_t j = 0; j < in.size() && j < inPolylines.size(); ++j) {
            const std::vector<PointF>& b = inPolylines[j];
            std::vector<PointF> found;
            if (!CollectPolylineIntersections(a, b, found))
                continue;
            // A crossing closer to an end of either figure than that end's
            // width is moved onto the end: the branches then meet there.
            const double s = EntryOr(sizes, i, strokeWidth);
            const double e = EntryOr(endSizes, i, s);
            const double t = EntryOr(inSizes, j, inWidth);
            const double u = EntryOr(inEndSizes, j, t);
            for (PointF& p : found) {
                if (GetDistance(p, a.front()) < s)
                    p = a.front();
                if (GetDistance(p, a.back()) < e)
                    p = a.back();
                if (GetDistance(p, b.front()) < t)
                    p = b.front();
                if (GetDistance(p, b.back()) < u)
                    p = b.back();
                InsertPointOnPath(p, own[i].get(), exact, kCrossingTolerance);
                InsertPointOnPath(p, in[j].get(), exact, kCrossingTolerance);
            }
            crossings.insert(crossings.end(), found.begin(), found.end());
        }
    }

    if (inBase)
        m_basePath->AddPath(inBase, false);
    path->Reset();
    for (const auto& figure : own)
        path->AddPath(figure.get(), false);
    for (const auto& figure : in)
        path->AddPath(figure.get(), false);
    sizes.insert(sizes.end(), inSizes.begin(), inSizes.end());
    endSizes.insert(endSizes.end(), inEndSizes.begin(), inEndSizes.end());
    SetBranchSizes(sizes);
    SetBranchEndSizes(endSizes);
    // Every crossing becomes a control point of the first figure holding it.
    for (const PointF& p : crossings)
        InsertPointAt(p);
}

// --- Joining ---------------------------------------------------------------------------

void CItem::JoinLinearItem(CItem* incoming, bool connect)
{
    GraphicsPath* path = GetPath();
    GraphicsPath* inPath = incoming ? incoming->GetPath() : nullptr;
    if (!path || !inPath)
        return;
    GraphicsPath* inBase = incoming->GetBasePath();
    const PointF start = incoming->GetPosition();
    const PointF end = incoming->GetLastPoint();
    const double zoom = GetCurrentZoom();
    const double strokeWidth = GetStrokeWidth();

    std::vector<int> sizes = GetBranchSizes();
    std::vector<int> endSizes = GetBranchEndSizes();
    bool startPending = true;
    bool endPending = true;
    bool joined = false;
    GraphicsPath kept(Gdiplus::FillModeAlternate);
    GraphicsPath keptBase(Gdiplus::FillModeAlternate);
    FigureList figures = SplitFigures(path);
    FigureList baseFigures = SplitFigures(GetBasePath());
    const size_t pairs = std::min(figures.size(), baseFigures.size());
    // The size entry of the figure pair at hand (one behind once the joined
    // figure's entry is taken out).
    size_t i = 0;
    for (size_t k = 0; k < pairs; ++k, ++i) {
        GraphicsPath& figure = *figures[k];
        GraphicsPath& baseFigure = *baseFigures[k];
        if (!joined) {
            const double tolerance = EntryOr(sizes, i, strokeWidth) + 5.0 / zoom + 1.0;
            bool figuresFirst = false;
            bool reversed = false;
            // The start is tried first; a figure that declines it is not
            // asked about the end.
            if (startPending && IsPointOnPathOutline(&figure, start, true, tolerance)) {
                startPending = false;
                joined = JoinPathEnds(&figure, &baseFigure, inPath, inBase, false, connect, false, figuresFirst,
                                      reversed);
            } else if (endPending && IsPointOnPathOutline(&figure, end, true, tolerance)) {
                endPending = false;
                joined = JoinPathEnds(&figure, &baseFigure, inPath, inBase, true, connect, false, figuresFirst,
                                      reversed);
            }
            if (joined) {
                // The joined figure takes the host figure's sizes along, on
                // the side where the host now lies.
                std::vector<int> inSizes = incoming->GetBranchSizes();
                std::vector<int> inEndSizes = incoming->GetBranchEndSizes();
                if (reversed && !endSizes.empty())
                    std::swap(inSizes, inEndSizes);
                const int fallback = RoundToInt(strokeWidth);
                auto take = [&](std::vector<int>& target, std::vector<int>& source) {
                    if (!target.empty()) {
                        const int entry = EntryOr(source, i, fallback);
                        target.insert(figuresFirst ? target.end() : target.begin(), entry);
                    }
                    if (i < source.size())
                        source.erase(source.begin() + static_cast<std::ptrdiff_t>(i));
                };
                take(inSizes, sizes);
                take(inEndSizes, endSizes);
                --i;
                inPath->Reset();
                inPath->AddPath(&figure, false);
                if (inBase) {
                    inBase->Reset();
                    inBase->AddPath(&baseFigure, false);
                }
                incoming->SetBranchSizes(inSizes);
                incoming->SetBranchEndSizes(inEndSizes);
                continue;
            }
        }
        kept.AddPath(&figure, false);
        keptBase.AddPath(&baseFigure, false);
    }
    // Figures without a partner in the other path are kept as they are.
    for (size_t k = pairs; k < figures.size(); ++k)
        kept.AddPath(figures[k].get(), false);
    for (size_t k = pairs; k < baseFigures.size(); ++k)
        keptBase.AddPath(baseFigures[k].get(), false);

    path->Reset();
    path->AddPath(&kept, false);
    path->AddPath(inPath, false);
    m_basePath->Reset();
    m_basePath->AddPath(&keptBase, false);
    if (inBase)
        m_basePath->AddPath(inBase, false);
    const std::vector<int> inSizes = incoming->GetBranchSizes();
    const std::vector<int> inEndSizes = incoming->GetBranchEndSizes();
    sizes.insert(sizes.end(), inSizes.begin(), inSizes.end());
    endSizes.insert(endSizes.end(), inEndSizes.begin(), inEndSizes.end());
    SetBranchSizes(sizes);
    SetBranchEndSizes(endSizes);
}
