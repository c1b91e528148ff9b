/*
 * Keeps lists of branch sizes in step with the figures of a path, entry i belonging to figure i.
 * Starting or removing a branch changes paths and lists together, while fitting and dropping bring
 * a list back to the figure count after other changes. The outline cache further down is filled on
 * demand through a callback, and the dirty flag its caller passes in decides whether kept content
 * may still be used.
 */
#include "items/base/BranchSizes.h"

#include "records/MapArchive.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace branch_sizes {

int FigureCount(const Gdiplus::GraphicsPath* path)
{
    if (!path || path->GetPointCount() == 0)
        return 0;
    return Gdiplus::GraphicsPathIterator(path).GetSubpathCount();
}

bool AllEqual(const std::vector<int>& list)
{
    // Comparing neighbours is enough: if no entry differs from the next one, all are equal. {4, 4,
    // 5} stops at the pair 4, 5 and gives false.
    return std::adjacent_find(list.begin(), list.end(), std::not_equal_to<>()) == list.end();
}

int Largest(std::initializer_list<const std::vector<int>*> lists)
{
    int m = 0;
    bool any = false;
    for (const std::vector<int>* list : lists)
        for (int v : *list) {
            // The first entry replaces the starting 0 instead of competing with it, so a list of
            // {-3, -1} gives -1, not 0.
            m = any ? std::max(m, v) : v;
            any = true;
        }
    return m;
}

int EntryAt(const std::vector<int>& list, size_t i, int fill)
{
    return i < list.size() ? list[i] : fill;
}

bool Fit(std::vector<int>& list, int figures, int fill)
{
    // A path without figures still leaves one entry. {5, 7, 9} becomes {5, 7} for 2 figures, and
    // {5, 7, 9, 6} for 4 figures with fill 6.
    const size_t n = static_cast<size_t>(std::max(1, figures));
    if (list.size() == n)
        return false;
    list.resize(n, fill);
    return true;
}

void DropStartedBranch(std::vector<int>& list, int figures)
{
    // With 3 figures a list of 4 loses its last entry. With 0 figures nothing is dropped, so a
    // list never becomes empty here.
    if (figures > 0 && list.size() > static_cast<size_t>(figures))
        list.pop_back();
}

void Erase(std::vector<int>& list, size_t i)
{
    if (i < list.size())
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

Uniformity Describe(int current, std::initializer_list<const std::vector<int>*> lists)
{
    Uniformity u;
    // At least one list must be passed, as the first is read unchecked. Its length alone decides
    // whether current is valid and whether the item has a single branch.
    const std::vector<int>& first = **lists.begin();
    if (current != -1) {
        if (current < 0 || static_cast<size_t>(current) >= first.size())
            return u;
        u.known = u.uniform = u.fromBranch = true;
        u.branch = static_cast<size_t>(current);
        return u;
    }
    u.known = true;
    if (first.size() == 1) {
        u.uniform = u.fromBranch = true;
        return u;
    }
    // Each list is compared only within itself: {4, 4} with {6, 6} is uniform, {4, 5} with {6, 6}
    // is not.
    u.uniform = std::all_of(lists.begin(), lists.end(), [](const std::vector<int>* l) { return AllEqual(*l); });
    return u;
}

void Exchange(CMapArchive& archive, std::vector<int>& list, bool start)
{
    if (archive.IsStoring()) {
        archive.WriteWidthList(list, start);
        return;
    }
    list.clear();
    (void)archive.ReadWidthList(list, start);
}

void SkipPaths(CMapArchive& archive, int count)
{
    for (int i = 0; i < count && archive.IsOk(); ++i) {
        Gdiplus::GraphicsPath* path = nullptr;
        if (archive.ReadPath(path) >= 0)
            delete path;
    }
}

void StartBranch(Gdiplus::GraphicsPath& path, Gdiplus::GraphicsPath* base,
                 std::initializer_list<std::pair<std::vector<int>*, int>> entries)
{
    for (const auto& [list, value] : entries)
        list->push_back(value);
    // StartFigure adds no point, so FigureCount does not rise yet although the lists already have
    // their new entry.
    path.StartFigure();
    if (base)
        base->StartFigure();
}

bool RemoveBranch(Gdiplus::GraphicsPath& path, Gdiplus::GraphicsPath* base, int current,
                  std::initializer_list<std::vector<int>*> lists)
{
    if (current < 0 || static_cast<size_t>(current) >= (*lists.begin())->size())
        return false;
    const auto index = static_cast<size_t>(current);
    // The figures go first because this step can refuse. The lists are then still untouched and go
    // on matching the paths.
    if (!RemoveFigure(path, base, index))
        return false;
    for (std::vector<int>* list : lists)
        Erase(*list, index);
    return true;
}

bool RemoveFigure(Gdiplus::GraphicsPath& path, Gdiplus::GraphicsPath* base, size_t i)
{
    if (!base)
        return false;
    // The figures to keep are collected here and the paths are rewritten only after the walk, so a
    // false result leaves both as they were.
    std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> kept[2];
    Gdiplus::GraphicsPath* paths[2] = {&path, base};
    Gdiplus::GraphicsPathIterator figures(&path);
    Gdiplus::GraphicsPathIterator baseFigures(base);
    Gdiplus::GraphicsPathIterator* walks[2] = {&figures, &baseFigures};
    bool found = false;
    for (size_t k = 0;; ++k) {
        std::unique_ptr<Gdiplus::GraphicsPath> pair[2];
        Gdiplus::BOOL closed = 0;
        bool more = true;
        for (int side = 0; side < 2 && more; ++side) {
            pair[side] = std::make_unique<Gdiplus::GraphicsPath>(Gdiplus::FillModeAlternate);
            more = paths[side]->GetPointCount() > 0 && walks[side]->NextSubpath(pair[side].get(), &closed) > 0;
        }
        // With 4 figures in path, 3 in base and i = 1, the walk ends at k = 3 and both paths are
        // rebuilt from figures 0 and 2.
        if (!more)
            break;
        if (k == i) {
            found = true;
            continue;
        }
        for (int side = 0; side < 2; ++side)
            kept[side].push_back(std::move(pair[side]));
    }
    if (!found)
        return false;
    for (int side = 0; side < 2; ++side) {
        paths[side]->Reset();
        for (const auto& figure : kept[side])
            paths[side]->AddPath(figure.get(), false);
    }
    return true;
}

CBranchOutlineCache::CBranchOutlineCache()
{
    for (auto& path : m_paths)
        path = std::make_unique<Gdiplus::GraphicsPath>(Gdiplus::FillModeAlternate);
}

CBranchOutlineCache& CBranchOutlineCache::operator=(const CBranchOutlineCache& other)
{
    if (this == &other)
        return *this;
    for (size_t i = 0; i < m_paths.size(); ++i) {
        m_paths[i] = std::make_unique<Gdiplus::GraphicsPath>(Gdiplus::FillModeAlternate);
        if (other.m_paths[i] && other.m_paths[i]->GetPointCount() > 0)
            m_paths[i]->AddPath(other.m_paths[i].get(), false);
    }
    return *this;
}

void CBranchOutlineCache::Append(Gdiplus::GraphicsPath* out, int index, bool& dirty,
                                 const std::function<void(Gdiplus::GraphicsPath&)>& build)
{
    Gdiplus::GraphicsPath& cache = *m_paths[static_cast<size_t>(std::clamp(index, 0, 2))];
    if (cache.GetPointCount() > 0 && !dirty) {
        out->AddPath(&cache, false);
        return;
    }
    // The flag speaks for all three caches. Since it is cleared below, emptying only this one
    // would let the other two pass off old content as current.
    if (dirty)
        Reset();
    else
        cache.Reset();
    build(cache);
    dirty = false;
    out->AddPath(&cache, false);
}

void CBranchOutlineCache::Transform(const Gdiplus::Matrix& m)
{
    for (auto& path : m_paths)
        path->Transform(&m);
}

void CBranchOutlineCache::Reset()
{
    for (auto& path : m_paths)
        path->Reset();
}

void CBranchOutlineCache::Serialize(CMapArchive& archive)
{
    if (archive.IsStoring()) {
        for (const auto& path : m_paths)
            archive.WritePath(path.get());
        return;
    }
    SkipPaths(archive, static_cast<int>(m_paths.size()));
    // Empty caches make the next Append build again, whatever its dirty flag says.
    Reset();
}

// For X 10.5, Width 20.25 and grow 3, X becomes 7 (from 7.5) and Width 27 (from 26.25).
Gdiplus::RectF GrownBounds(const Gdiplus::RectF& r, double grow)
{
    const double x = std::trunc(double(r.X) - grow);
    const double y = std::trunc(double(r.Y) - grow);
    return Gdiplus::RectF(static_cast<float>(x), static_cast<float>(y),
                          static_cast<float>(std::ceil(double(r.Width) + 2 * grow)),
                          static_cast<float>(std::ceil(double(r.Height) + 2 * grow)));
}

}  // namespace branch_sizes
