#include "render/AlphaOutlineTracer.h"

#include "render/Utilities.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <new>
#include <unordered_map>
#include <unordered_set>

using Gdiplus::Point;

namespace {

const Point kNone(-1, -1);

bool IsNone(const Point& p)
{
    return p.X == -1 && p.Y == -1;
}

// Neighbour offsets in the order N, NE, E, SE, S, SW, W, NW.
constexpr int kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// Outlines longer than this are replaced by the bitmap's rectangle.
constexpr size_t kMaxContourPoints = 7500;

uint64_t Key(const Point& p)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(p.X)) << 32) | static_cast<uint32_t>(p.Y);
}

}  // namespace

CAlphaOutlineTracer::CAlphaOutlineTracer(int alphaThreshold) : m_threshold(alphaThreshold) {}

CAlphaOutlineTracer::~CAlphaOutlineTracer() = default;

void CAlphaOutlineTracer::SetPixels(const unsigned char* pixels, int width, int height, int stride)
{
    m_pixels = pixels;
    m_width = pixels && width > 0 && height > 0 ? width : 0;
    m_height = m_width ? height : 0;
    m_stride = stride;
    const size_t count = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
    m_mask.assign(count, 0);
    m_visits.assign(count, 0);
    m_markedCount = 0;
}

bool CAlphaOutlineTracer::IsOpaque(int x, int y) const
{
    return m_pixels[static_cast<ptrdiff_t>(y) * m_stride + static_cast<ptrdiff_t>(x) * 4 + 3] >= m_threshold;
}

void CAlphaOutlineTracer::Mark(int x, int y)
{
    uint8_t& m = m_mask[static_cast<size_t>(y) * m_width + x];
    if (!m) {
        m = 1;
        ++m_markedCount;
    }
}

void CAlphaOutlineTracer::Unmark(const Point& p)
{
    uint8_t& m = m_mask[Index(p)];
    if (m) {
        m = 0;
        --m_markedCount;
    }
}

bool CAlphaOutlineTracer::IsMarked(int x, int y) const
{
    return IsInside(x, y) && m_mask[static_cast<size_t>(y) * m_width + x] != 0;
}

void CAlphaOutlineTracer::BuildEdgeMask()
{
    // Rows: the pixel before and after every opaque run (or the run's own
    // end pixel where it meets the border).
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width;) {
            if (!IsOpaque(x, y)) {
                ++x;
                continue;
            }
            const int a = x;
            while (x < m_width && IsOpaque(x, y))
                ++x;
            const int b = x - 1;
            Mark(a > 0 ? a - 1 : 0, y);
            Mark(b < m_width - 1 ? b + 1 : m_width - 1, y);
        }
    }
    // Columns likewise.
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height;) {
            if (!IsOpaque(x, y)) {
                ++y;
                continue;
            }
            const int a = y;
            while (y < m_height && IsOpaque(x, y))
                ++y;
            const int b = y - 1;
            Mark(x, a > 0 ? a - 1 : 0);
            Mark(x, b < m_height - 1 ? b + 1 : m_height - 1);
        }
    }
}

bool CAlphaOutlineTracer::IsBoundaryPixel(int x, int y) const
{
    if (!IsMarked(x, y))
        return false;
    if (x == 0 || y == 0 || x == m_width - 1 || y == m_height - 1)
        return true;
    return !IsMarked(x, y - 1) || !IsMarked(x + 1, y) || !IsMarked(x, y + 1) || !IsMarked(x - 1, y);
}

bool CAlphaOutlineTracer::IsCandidate(const Point& p) const
{
    return IsInside(p.X, p.Y) && IsBoundaryPixel(p.X, p.Y);
}

Point CAlphaOutlineTracer::FindUnvisitedNeighbour(const Point& p) const
{
    for (int d = 0; d < 8; ++d) {
        const Point q(p.X + kDx[d], p.Y + kDy[d]);
        if (IsCandidate(q) && m_visits[Index(q)] == 0)
            return q;
    }
    return kNone;
}

Point CAlphaOutlineTracer::FindLeastVisitedNeighbour(const Point& p, bool lookAhead) const
{
    // NW, W, SW, S, SE, E, NE, N: the neighbour order backwards from NW.
    static constexpr int kOrder[8] = {7, 6, 5, 4, 3, 2, 1, 0};
    Point kept = kNone;
    int keptCount = 0;
    for (int k = 0; k < 8; ++k) {
        const int d = kOrder[k];
        const Point q(p.X + kDx[d], p.Y + kDy[d]);
        if (!IsCandidate(q))
            continue;
        const int count = m_visits[Index(q)];
        if (count == 0)
            return q;
        if (IsNone(kept) || count < keptCount) {
            kept = q;
            keptCount = count;
            continue;
        }
        // N, the last one, may still win a tie: by whichever of the two
        // leads on to the less visited pixel.
        if (d == 0 && lookAhead && count == keptCount) {
            const Point a = FindLeastVisitedNeighbour(kept, false);
            const Point b = FindLeastVisitedNeighbour(q, false);
            if (IsNone(a) || (!IsNone(b) && m_visits[Index(b)] < m_visits[Index(a)]))
                kept = q;
        }
    }
    return kept;
}

bool CAlphaOutlineTracer::IsNeighbour(const Point& a, const Point& b)
{
    return !(a == b) && std::abs(a.X - b.X) <= 1 && std::abs(a.Y - b.Y) <= 1;
}

CAlphaOutlineTracer::Walk CAlphaOutlineTracer::WalkContour(const Point& start, Contour& contour, size_t stopAbove)
{
    contour.assign(1, start);
    Point next = FindUnvisitedNeighbour(start);
    if (IsNone(next))
        return Walk::Rejected;
    ++m_visits[Index(next)];
    contour.push_back(next);

    // The least-visited rule always finds its way back to the start on the
    // finite set of marked pixels; the step limit only guards the loop.
    const long long maxSteps = 64LL * m_markedCount + 1024;
    for (long long step = 0; step < maxSteps; ++step) {
        ++m_walkSteps;
        if (next == start)
            return Walk::Accepted;
        const Point cur = next;
        int& curCount = m_visits[Index(cur)];
        Point n;
        if (curCount <= 1) {
            n = FindUnvisitedNeighbour(cur);
            ++curCount;
            if (IsNone(n))
                n = FindLeastVisitedNeighbour(cur, true);
        } else {
            n = FindLeastVisitedNeighbour(cur, true);
        }
        if (IsNone(n))
            return Walk::Rejected;
        if (++m_visits[Index(n)] == 1) {
            contour.push_back(n);
            if (contour.size() > stopAbove)
                return Walk::Overlong;
        }
        next = n;
    }
    return Walk::Rejected;
}

std::vector<CAlphaOutlineTracer::Contour> CAlphaOutlineTracer::ExtractContours(size_t stopAbove)
{
    std::vector<Contour> kept;
    size_t scan = 0;  // no pixel before it is marked any more
    const size_t count = m_mask.size();
    Contour contour;
    while (m_markedCount > 0) {
        while (scan < count && !m_mask[scan])
            ++scan;
        if (scan >= count)
            break;
        const Point start(static_cast<int>(scan % m_width), static_cast<int>(scan / m_width));
        const Walk walk = WalkContour(start, contour, stopAbove);
        if (walk == Walk::Overlong) {
            kept.push_back(contour);
            break;
        }
        const bool accepted = walk == Walk::Accepted;
        // Only pixels of the contour were visited: clearing them restores
        // the all-zero counts for the next walk.
        for (const Point& p : contour) {
            m_visits[Index(p)] = 0;
            Unmark(p);
        }
        if (accepted)
            kept.push_back(contour);
    }
    return kept;
}

void CAlphaOutlineTracer::TrimContour(Contour& contour)
{
    const size_t n = contour.size();
    std::unordered_set<uint64_t> seen;
    seen.insert(Key(contour.empty() ? kNone : contour[0]));
    size_t k = 1;
    for (; k < n; ++k)
        if (!seen.insert(Key(contour[k])).second)
            break;
    if (k >= n)
        return;
    const size_t m = k - 1;
    if (m == 0 || m != (n - 1) / 2)
        return;
    for (size_t i = 0; i < m; ++i)
        if (!(contour[m - 1 - i] == contour[m + 1 + i]))
            return;
    contour.resize(m + 1);
}

std::vector<CAlphaOutlineTracer::Contour> CAlphaOutlineTracer::MergeContours(const std::vector<Contour>& contours,
                                                                           size_t stopAbove)
{
    std::vector<Contour> result;
    // For every pixel, the contours of the result with a point there, so
    // that only contours next to an end are searched (a picture of scattered
    // specks has tens of thousands of contours): per pixel a list of
    // contour numbers in a shared pool, its head in a grid over the points'
    // bounds (or in a hash map when that grid would be too large).
    long long minX = LLONG_MAX, minY = LLONG_MAX, maxX = LLONG_MIN, maxY = LLONG_MIN;
    for (const Contour& c : contours)
        for (const Point& p : c) {
            minX = std::min<long long>(minX, p.X);
            minY = std::min<long long>(minY, p.Y);
            maxX = std::max<long long>(maxX, p.X);
            maxY = std::max<long long>(maxY, p.Y);
        }
    // One pixel more all round: the ends' neighbours are looked up too.
    const long long gridWidth = maxX >= minX ? maxX - minX + 3 : 0;
    const long long gridHeight = maxY >= minY ? maxY - minY + 3 : 0;
    // A grid as large as a bitmap may be; beyond, the hash map.
    const bool useGrid = Gdiplus::Bitmap::IsAllocatable(double(gridWidth), double(gridHeight));
    std::vector<int32_t> grid(useGrid ? static_cast<size_t>(gridWidth * gridHeight) : 0, -1);
    std::unordered_map<uint64_t, int32_t> sparse;
    struct Entry {
        size_t id;
        int32_t next;
    };
    std::vector<Entry> pool;
    auto head = [&](const Point& p) -> int32_t* {
        if (useGrid)
            return &grid[static_cast<size_t>((p.Y - minY + 1) * gridWidth + (p.X - minX + 1))];
        const auto found = sparse.find(Key(p));
        return found == sparse.end() ? nullptr : &found->second;
    };
    auto hold = [&](const Contour& contour, size_t id) {
        for (const Point& p : contour) {
            int32_t* first = head(p);
            if (!first)
                first = &sparse.emplace(Key(p), -1).first->second;
            bool held = false;
            for (int32_t e = *first; e >= 0 && !held; e = pool[static_cast<size_t>(e)].next)
                held = pool[static_cast<size_t>(e)].id == id;
            if (!held) {
                pool.push_back(Entry{id, *first});
                *first = static_cast<int32_t>(pool.size() - 1);
            }
        }
    };
    std::vector<size_t> candidates;
    for (const Contour& c : contours) {
        if (c.empty())
            continue;
        const Point& a = c.front();
        const Point& z = c.back();
        candidates.clear();
        for (const Point& end : {a, z}) {
            for (int d = 0; d < 8; ++d) {
                const int32_t* first = head(Point(end.X + kDx[d], end.Y + kDy[d]));
                for (int32_t e = first ? *first : -1; e >= 0; e = pool[static_cast<size_t>(e)].next)
                    candidates.push_back(pool[static_cast<size_t>(e)].id);
            }
        }
        std::sort(candidates.begin(), candidates.end(), std::greater<size_t>());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

        // The place is the last one found scanning the contours in order and
        // each from its start: the latest contour that touches, at its last
        // touching point.
        size_t target = result.size();
        size_t place = 0;
        bool byFirst = false;
        for (size_t id : candidates) {
            const Contour& d = result[id];
            if (d == c)
                continue;
            for (size_t k = d.size(); k-- > 0;) {
                const bool first = IsNeighbour(a, d[k]);
                if (first || IsNeighbour(z, d[k])) {
                    target = id;
                    place = k;
                    byFirst = first;
                    break;
                }
            }
            if (target < result.size())
                break;
        }
        if (target == result.size()) {
            result.push_back(c);
            hold(c, target);
        } else {
            // The inserted run begins with the end that touches the contour.
            Contour& d = result[target];
            if (byFirst)
                d.insert(d.begin() + static_cast<ptrdiff_t>(place), c.begin(), c.end());
            else
                d.insert(d.begin() + static_cast<ptrdiff_t>(place), c.rbegin(), c.rend());
            hold(c, target);
        }
        if (result[target].size() > stopAbove)
            break;
    }
    return result;
}

void CAlphaOutlineTracer::Trace(Gdiplus::Bitmap& bitmap, Gdiplus::GraphicsPath& path, bool svgTolerance)
{
    const Gdiplus::UINT width = bitmap.GetWidth();
    const Gdiplus::UINT height = bitmap.GetHeight();
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return;
    Gdiplus::Rect all(0, 0, static_cast<int>(width), static_cast<int>(height));
    Gdiplus::BitmapData data{};
    if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return;

    std::vector<Contour> merged;
    try {
        SetPixels(static_cast<const unsigned char*>(data.Scan0), static_cast<int>(width), static_cast<int>(height),
                  data.Stride);
        BuildEdgeMask();
        std::vector<Contour> contours = ExtractContours(kMaxContourPoints);
        for (Contour& c : contours)
            TrimContour(c);
        // Splicing only lengthens outlines: once one is over the limit the
        // answer is the rectangle, whatever the rest would join.
        merged = MergeContours(contours, kMaxContourPoints);
    } catch (const std::bad_alloc&) {
        merged.clear();
    }
    bitmap.UnlockBits(&data);
    m_pixels = nullptr;
    if (merged.empty())
        return;

    for (const Contour& c : merged) {
        if (c.size() > kMaxContourPoints) {
            path.AddRectangle(all);
            path.CloseAllFigures();
            return;
        }
    }
    const double range = svgTolerance ? 4.0 : 2.0;
    for (const Contour& c : merged) {
        Gdiplus::GraphicsPath figure(Gdiplus::FillModeAlternate);
        figure.AddLines(c.data(), static_cast<int>(c.size()));
        figure.CloseFigure();
        int before = 0;
        int after = 0;
        CUtilities::ReducePathPoints(&figure, nullptr, before, after, range);
        path.AddPath(&figure, false);
    }
}
