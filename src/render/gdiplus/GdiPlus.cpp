#include "render/gdiplus/GdiPlus.h"

#include "render/gdiplus/GdiPlusBmp.h"
#include "render/gdiplus/GdiPlusFlat.h"
#include "render/gdiplus/GdiPlusImageFiles.h"
#include "render/gdiplus/GdiPlusJpeg.h"
#include "render/gdiplus/GdiPlusPathGradient.h"
#include "render/gdiplus/PictureSize.h"
#include "render/gdiplus/PixelConvert.h"
#include "render/gdiplus/RegularFile.h"
#include "render/gdiplus/Startup.h"
#include "render/gdiplus/Utf16Buffer.h"

#include <cairo.h>
#include <clipper.hpp>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <future>
#include <iterator>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Gdiplus {

// ---------------------------------------------------------------------------
// Start-up and text lock

namespace {

// fontconfig's configuration, loaded once on a thread of its own: most of
// what the library's start costs.
const std::shared_future<void>& FontConfiguration()
{
    static const std::shared_future<void> loaded = std::async(std::launch::async, [] { FcInit(); }).share();
    return loaded;
}

}  // namespace

void BeginStartup()
{
    (void)FontConfiguration();
}

Status EnsureStartup()
{
    static Status status = [] {
        FontConfiguration().wait();
        GdiplusStartupInput input;
        uintptr_t token = 0;
        return GdiplusStartup(&token, &input, nullptr);
    }();
    return status;
}

std::recursive_mutex& TextMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

namespace {
using TextLock = std::lock_guard<std::recursive_mutex>;
}

bool RectF::Union(RectF& out, const RectF& a, const RectF& b)
{
    REAL l = std::min(a.GetLeft(), b.GetLeft());
    REAL t = std::min(a.GetTop(), b.GetTop());
    REAL r = std::max(a.GetRight(), b.GetRight());
    REAL btm = std::max(a.GetBottom(), b.GetBottom());
    out = RectF(l, t, r - l, btm - t);
    return !out.IsEmptyArea();
}

bool RectF::Intersect(RectF& out, const RectF& a, const RectF& b)
{
    REAL l = std::max(a.GetLeft(), b.GetLeft());
    REAL t = std::max(a.GetTop(), b.GetTop());
    REAL r = std::min(a.GetRight(), b.GetRight());
    REAL btm = std::min(a.GetBottom(), b.GetBottom());
    out = RectF(l, t, r - l, btm - t);
    return !out.IsEmptyArea();
}

// ---------------------------------------------------------------------------
// Matrix

Matrix::Matrix()
{
    SetStatus(GdipCreateMatrix(&m_native));
}

Matrix::Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy)
{
    SetStatus(GdipCreateMatrix2(m11, m12, m21, m22, dx, dy, &m_native));
}

Matrix::~Matrix()
{
    if (m_native)
        GdipDeleteMatrix(m_native);
}

Matrix* Matrix::Clone() const
{
    GpMatrix* clone = nullptr;
    SetStatus(GdipCloneMatrix(m_native, &clone));
    return new Matrix(clone);
}

Status Matrix::Reset()
{
    return SetStatus(GdipSetMatrixElements(m_native, 1, 0, 0, 1, 0, 0));
}

Status Matrix::SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy)
{
    return SetStatus(GdipSetMatrixElements(m_native, m11, m12, m21, m22, dx, dy));
}

Status Matrix::GetElements(REAL* elements) const
{
    return SetStatus(GdipGetMatrixElements(m_native, elements));
}

REAL Matrix::OffsetX() const
{
    REAL e[6] = {1, 0, 0, 1, 0, 0};
    GetElements(e);
    return e[4];
}

REAL Matrix::OffsetY() const
{
    REAL e[6] = {1, 0, 0, 1, 0, 0};
    GetElements(e);
    return e[5];
}

Status Matrix::Multiply(const Matrix* other, MatrixOrder order)
{
    return SetStatus(GdipMultiplyMatrix(m_native, other ? other->m_native : nullptr, order));
}

Status Matrix::Translate(REAL dx, REAL dy, MatrixOrder order)
{
    return SetStatus(GdipTranslateMatrix(m_native, dx, dy, order));
}

Status Matrix::Scale(REAL sx, REAL sy, MatrixOrder order)
{
    return SetStatus(GdipScaleMatrix(m_native, sx, sy, order));
}

Status Matrix::Rotate(REAL angle, MatrixOrder order)
{
    return SetStatus(GdipRotateMatrix(m_native, angle, order));
}

Status Matrix::RotateAt(REAL angle, const PointF& centre)
{
    Status s = SetStatus(GdipTranslateMatrix(m_native, centre.X, centre.Y, MatrixOrderPrepend));
    if (s == Ok)
        s = SetStatus(GdipRotateMatrix(m_native, angle, MatrixOrderPrepend));
    if (s == Ok)
        s = SetStatus(GdipTranslateMatrix(m_native, -centre.X, -centre.Y, MatrixOrderPrepend));
    return s;
}

Status Matrix::Shear(REAL shearX, REAL shearY, MatrixOrder order)
{
    return SetStatus(GdipShearMatrix(m_native, shearX, shearY, order));
}

Status Matrix::Invert()
{
    return SetStatus(GdipInvertMatrix(m_native));
}

Status Matrix::TransformPoints(PointF* points, INT count) const
{
    return SetStatus(GdipTransformMatrixPoints(m_native, points, count));
}

Status Matrix::TransformVectors(PointF* points, INT count) const
{
    return SetStatus(GdipVectorTransformMatrixPoints(m_native, points, count));
}

bool Matrix::IsIdentity() const
{
    BOOL result = 0;
    SetStatus(GdipIsMatrixIdentity(m_native, &result));
    return result != 0;
}

bool Matrix::IsInvertible() const
{
    BOOL result = 0;
    SetStatus(GdipIsMatrixInvertible(m_native, &result));
    return result != 0;
}

// ---------------------------------------------------------------------------
// GraphicsPath

bool IsWellFormedPathTypes(const BYTE* types, INT count)
{
    if (count <= 0)
        return true;
    if (!types)
        return false;
    INT i = 0;
    while (i < count) {
        if ((types[i] & PathPointTypePathTypeMask) != PathPointTypeStart)
            return false;
        // A figure ends at the next start point.
        INT end = i + 1;
        while (end < count && (types[end] & PathPointTypePathTypeMask) != PathPointTypeStart)
            ++end;
        INT figurePoints = end - i;
        if (figurePoints < 2 && end < count)
            return false;  // a one-point figure followed by another
        INT k = i + 1;
        while (k < end) {
            BYTE t = types[k] & PathPointTypePathTypeMask;
            if (t == PathPointTypeLine) {
                ++k;
            } else if (t == PathPointTypeBezier) {
                INT run = 0;
                while (k < end && (types[k] & PathPointTypePathTypeMask) == PathPointTypeBezier) {
                    ++run;
                    ++k;
                }
                if (run % 3 != 0)
                    return false;
            } else {
                return false;
            }
        }
        i = end;
    }
    return true;
}

uint64_t NewPathStamp()
{
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

GraphicsPath::GraphicsPath(FillMode fillMode)
{
    SetStatus(GdipCreatePath(fillMode, &m_native));
}

GraphicsPath::GraphicsPath(const PointF* points, const BYTE* types, INT count, FillMode fillMode)
    : GraphicsPath(points, IsWellFormedPathTypes(types, count) ? types : nullptr, count, fillMode, WellFormedTypes{})
{
}

GraphicsPath::GraphicsPath(const PointF* points, const BYTE* types, INT count, FillMode fillMode, WellFormedTypes)
{
    if (count < 0 || (count > 0 && (!points || !types))) {
        SetStatus(GdipCreatePath(fillMode, &m_native));
        SetStatus(InvalidParameter);
        return;
    }
    if (count == 0) {
        SetStatus(GdipCreatePath(fillMode, &m_native));
        return;
    }
    if (SetStatus(GdipCreatePath2(points, types, count, fillMode, &m_native)) != Ok)
        return;
    INT made = 0;
    GdipGetPointCount(m_native, &made);
    if (made != count) {
        GdipResetPath(m_native);
        SetStatus(InvalidParameter);
    }
}

PathPoints::PathPoints(size_t count)
{
    if (count > size_t(INT32_MAX))
        throw std::length_error("PathPoints: too many points");
    m_block = static_cast<Block*>(::operator new(sizeof(Block) + count * (sizeof(PointF) + sizeof(BYTE))));
    m_block->count = static_cast<uint32_t>(count);
    m_block->fillMode = FillModeAlternate;
}

PathPoints::PathPoints(const PointF* points, const BYTE* types, size_t count) : PathPoints(count)
{
    std::copy_n(points, count, Points());
    std::copy_n(types, count, Types());
}

PathPoints& PathPoints::operator=(PathPoints&& other) noexcept
{
    if (this != &other) {
        ::operator delete(m_block);
        m_block = std::exchange(other.m_block, nullptr);
    }
    return *this;
}

PathPoints::~PathPoints()
{
    ::operator delete(m_block);
}

GraphicsPath::GraphicsPath(PathPoints&& points, FillMode fillMode, WellFormedTypes)
{
    if (!points.m_block) {
        SetStatus(GdipCreatePath(fillMode, &m_native));
        SetStatus(InvalidParameter);
        return;
    }
    // The count is kept from the start, so that counting a waiting path
    // takes no lock (thousands are counted at each edit).
    m_count.store(static_cast<INT>(points.Count()), std::memory_order_relaxed);
    m_countStamp.store(m_stamp, std::memory_order_relaxed);
    points.m_block->fillMode = fillMode;
    m_pending = std::move(points);
    m_waiting.store(true, std::memory_order_relaxed);
}

namespace {

// The lock of paths waiting for their library's path: one for all, since a
// path waits only until its first use.
std::mutex& WaitingPathsMutex()
{
    static std::mutex mutex;
    return mutex;
}

}  // namespace

template <class Answer>
bool GraphicsPath::AnswerWaiting(Answer&& answer) const
{
    if (!m_waiting.load(std::memory_order_acquire))
        return false;
    const std::lock_guard<std::mutex> lock(WaitingPathsMutex());
    if (!m_pending.m_block)
        return false;
    answer(m_pending);
    return true;
}

GpPath* GraphicsPath::MakeNative() const
{
    const std::lock_guard<std::mutex> lock(WaitingPathsMutex());
    if (!m_pending.m_block)
        return m_native;
    const PathPoints pending = std::move(m_pending);
    const INT count = static_cast<INT>(pending.Count());
    const FillMode fillMode = pending.m_block->fillMode;
    GpPath* native = nullptr;
    if (count == 0) {
        SetStatus(GdipCreatePath(fillMode, &native));
    } else if (SetStatus(GdipCreatePath2(pending.Points(), pending.Types(), count, fillMode, &native)) == Ok) {
        INT made = 0;
        GdipGetPointCount(native, &made);
        if (made != count) {
            GdipResetPath(native);
            SetStatus(InvalidParameter);
            // What was answered from the points no longer holds.
            m_countStamp.store(0, std::memory_order_relaxed);
            m_boundsStamp.store(0, std::memory_order_relaxed);
        }
    }
    m_native = native;
    m_waiting.store(false, std::memory_order_release);
    return native;
}

GraphicsPath::~GraphicsPath()
{
    if (m_native)
        GdipDeletePath(m_native);
}

GraphicsPath* GraphicsPath::Clone() const
{
    GpPath* clone = nullptr;
    SetStatus(GdipClonePath(GetNative(), &clone));
    return new GraphicsPath(clone);
}

Status GraphicsPath::Reset()
{
    return Changed(SetStatus(GdipResetPath(GetNative())));
}

INT GraphicsPath::GetPointCount() const
{
    if (m_countStamp.load(std::memory_order_acquire) == m_stamp)
        return m_count.load(std::memory_order_relaxed);
    INT count = 0;
    if (SetStatus(GdipGetPointCount(GetNative(), &count)) == Ok) {
        m_count.store(count, std::memory_order_relaxed);
        m_countStamp.store(m_stamp, std::memory_order_release);
    }
    return count;
}

Status GraphicsPath::GetPathTypes(BYTE* types, INT count) const
{
    bool copied = false;
    if (types && AnswerWaiting([&](const PathPoints& pending) {
            if ((copied = count == static_cast<INT>(pending.Count())))
                std::copy_n(pending.Types(), pending.Count(), types);
        }) && copied)
        return Ok;
    return SetStatus(GdipGetPathTypes(GetNative(), types, count));
}

Status GraphicsPath::GetPathPoints(PointF* points, INT count) const
{
    bool copied = false;
    if (points && AnswerWaiting([&](const PathPoints& pending) {
            if ((copied = count == static_cast<INT>(pending.Count())))
                std::copy_n(pending.Points(), pending.Count(), points);
        }) && copied)
        return Ok;
    return SetStatus(GdipGetPathPoints(GetNative(), points, count));
}

Status GraphicsPath::GetPathPoints(Point* points, INT count) const
{
    return SetStatus(GdipGetPathPointsI(GetNative(), points, count));
}

std::vector<PointF> GraphicsPath::GetPoints() const
{
    std::vector<PointF> points;
    if (AnswerWaiting([&points](const PathPoints& pending) {
            points.assign(pending.Points(), pending.Points() + pending.Count());
        }))
        return points;
    points.resize(static_cast<size_t>(GetPointCount()));
    if (!points.empty())
        GetPathPoints(points.data(), static_cast<INT>(points.size()));
    return points;
}

std::vector<BYTE> GraphicsPath::GetTypes() const
{
    std::vector<BYTE> types;
    if (AnswerWaiting([&types](const PathPoints& pending) {
            types.assign(pending.Types(), pending.Types() + pending.Count());
        }))
        return types;
    types.resize(static_cast<size_t>(GetPointCount()));
    if (!types.empty())
        GetPathTypes(types.data(), static_cast<INT>(types.size()));
    return types;
}

FillMode GraphicsPath::GetFillMode() const
{
    FillMode mode = FillModeAlternate;
    if (AnswerWaiting([&mode](const PathPoints& pending) { mode = pending.m_block->fillMode; }))
        return mode;
    SetStatus(GdipGetPathFillMode(GetNative(), &mode));
    return mode;
}

Status GraphicsPath::SetFillMode(FillMode fillMode)
{
    return Changed(SetStatus(GdipSetPathFillMode(GetNative(), fillMode)));
}

Status GraphicsPath::StartFigure()
{
    return Changed(SetStatus(GdipStartPathFigure(GetNative())));
}

Status GraphicsPath::CloseFigure()
{
    return Changed(SetStatus(GdipClosePathFigure(GetNative())));
}

Status GraphicsPath::CloseAllFigures()
{
    return Changed(SetStatus(GdipClosePathFigures(GetNative())));
}

Status GraphicsPath::Reverse()
{
    return Changed(SetStatus(GdipReversePath(GetNative())));
}

Status GraphicsPath::GetLastPoint(PointF* point) const
{
    return SetStatus(GdipGetPathLastPoint(GetNative(), point));
}

Status GraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2)
{
    return Changed(SetStatus(GdipAddPathLine(GetNative(), x1, y1, x2, y2)));
}

Status GraphicsPath::AddLines(const PointF* points, INT count)
{
    return Changed(SetStatus(GdipAddPathLine2(GetNative(), points, count)));
}

Status GraphicsPath::AddLines(const Point* points, INT count)
{
    return Changed(SetStatus(GdipAddPathLine2I(GetNative(), points, count)));
}

Status GraphicsPath::AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    // The library adds an arc of a whole turn from 0 degrees against the
    // clock whatever its start angle and sense: such an arc is added as two
    // half turns from its start in its sense.
    if (std::fabs(sweepAngle) >= 360 && std::isfinite(startAngle)) {
        const REAL half = sweepAngle > 0 ? 180.0f : -180.0f;
        Status s = GdipAddPathArc(GetNative(), x, y, width, height, startAngle, half);
        if (s == Ok)
            s = GdipAddPathArc(GetNative(), x, y, width, height, startAngle + half, half);
        return Changed(SetStatus(s));
    }
    return Changed(SetStatus(GdipAddPathArc(GetNative(), x, y, width, height, startAngle, sweepAngle)));
}

Status GraphicsPath::AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4)
{
    return Changed(SetStatus(GdipAddPathBezier(GetNative(), p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y, p4.X, p4.Y)));
}

Status GraphicsPath::AddBeziers(const PointF* points, INT count)
{
    return Changed(SetStatus(GdipAddPathBeziers(GetNative(), points, count)));
}

Status GraphicsPath::AddCurve(const PointF* points, INT count)
{
    return Changed(SetStatus(GdipAddPathCurve(GetNative(), points, count)));
}

Status GraphicsPath::AddCurve(const PointF* points, INT count, REAL tension)
{
    return Changed(SetStatus(GdipAddPathCurve2(GetNative(), points, count, tension)));
}

Status GraphicsPath::AddClosedCurve(const PointF* points, INT count)
{
    return Changed(SetStatus(GdipAddPathClosedCurve(GetNative(), points, count)));
}

Status GraphicsPath::AddRectangle(const RectF& rect)
{
    return Changed(SetStatus(GdipAddPathRectangle(GetNative(), rect.X, rect.Y, rect.Width, rect.Height)));
}

Status GraphicsPath::AddRectangle(const Rect& rect)
{
    return Changed(SetStatus(GdipAddPathRectangleI(GetNative(), rect.X, rect.Y, rect.Width, rect.Height)));
}

Status GraphicsPath::AddEllipse(REAL x, REAL y, REAL width, REAL height)
{
    return Changed(SetStatus(GdipAddPathEllipse(GetNative(), x, y, width, height)));
}

Status GraphicsPath::AddPie(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    return Changed(SetStatus(GdipAddPathPie(GetNative(), x, y, width, height, startAngle, sweepAngle)));
}

Status GraphicsPath::AddPolygon(const PointF* points, INT count)
{
    return Changed(SetStatus(GdipAddPathPolygon(GetNative(), points, count)));
}

Status GraphicsPath::AddPath(const GraphicsPath* path, bool connect)
{
    // Appending an empty path adds nothing, but the library then writes a
    // byte past the end of its type array when that array is full.
    if (GetNative() && path && path->GetNative() && path->GetPointCount() == 0)
        return Ok;
    return Changed(SetStatus(GdipAddPathPath(GetNative(), path ? path->GetNative() : nullptr, connect ? 1 : 0)));
}

Status GraphicsPath::AddString(const std::wstring& text, const FontFamily* family, INT style, REAL emSize,
                               const RectF& layoutRect, const StringFormat* format)
{
    const REAL size = emSize * FontSizeCorrection(LibraryDpi());
    TextLock lock(TextMutex());
    CUtf16Buffer buffer(text);
    return Changed(SetStatus(GdipAddPathString(GetNative(), buffer.Get(), buffer.Length(), family ? family->GetNative() : nullptr,
                                       style, size, &layoutRect, format ? format->GetNative() : nullptr)));
}

Status GraphicsPath::Flatten(const Matrix* matrix, REAL flatness)
{
    return Changed(SetStatus(GdipFlattenPath(GetNative(), matrix ? matrix->GetNative() : nullptr, flatness)));
}

Status GraphicsPath::Transform(const Matrix* matrix)
{
    if (!matrix)
        return Ok;
    return Changed(SetStatus(GdipTransformPath(GetNative(), matrix->GetNative())));
}

Status GraphicsPath::GetBounds(RectF* bounds, const Matrix* matrix, const Pen* pen) const
{
    const bool plain = !matrix && !pen && bounds;
    if (plain && m_boundsStamp.load(std::memory_order_acquire) == m_stamp) {
        *bounds = RectF(m_boundsX.load(std::memory_order_relaxed), m_boundsY.load(std::memory_order_relaxed),
                        m_boundsWidth.load(std::memory_order_relaxed), m_boundsHeight.load(std::memory_order_relaxed));
        return Ok;
    }
    const Status status = SetStatus(GdipGetPathWorldBounds(GetNative(), bounds, matrix ? matrix->GetNative() : nullptr,
                                                           pen ? pen->GetNative() : nullptr));
    if (plain && status == Ok) {
        m_boundsX.store(bounds->X, std::memory_order_relaxed);
        m_boundsY.store(bounds->Y, std::memory_order_relaxed);
        m_boundsWidth.store(bounds->Width, std::memory_order_relaxed);
        m_boundsHeight.store(bounds->Height, std::memory_order_relaxed);
        m_boundsStamp.store(m_stamp, std::memory_order_release);
    }
    return status;
}

bool GraphicsPath::IsVisible(REAL x, REAL y, const Graphics* g) const
{
    // The library answers for (x + 1, y + 0.5): ask it about the shifted
    // point so the answer is for (x, y).
    BOOL result = 0;
    SetStatus(GdipIsVisiblePathPoint(GetNative(), x - 1.0f, y - 0.5f, g ? g->GetNative() : nullptr, &result));
    return result != 0;
}

bool GraphicsPath::IsOutlineVisible(REAL x, REAL y, const Pen* pen, const Graphics* g) const
{
    if (!pen)
        return false;
    // The library strokes with width - 0.5 for this test: widen a copy.
    GpPen* wide = nullptr;
    if (SetStatus(GdipClonePen(pen->GetNative(), &wide)) != Ok)
        return false;
    REAL width = 1;
    GdipGetPenWidth(wide, &width);
    GdipSetPenWidth(wide, width + 0.5f);
    BOOL result = 0;
    SetStatus(GdipIsOutlineVisiblePathPoint(GetNative(), x, y, wide, g ? g->GetNative() : nullptr, &result));
    GdipDeletePen(wide);
    return result != 0;
}

// ---------------------------------------------------------------------------
// GraphicsPathIterator

GraphicsPathIterator::GraphicsPathIterator(const GraphicsPath* path)
{
    SetStatus(GdipCreatePathIter(&m_native, path ? path->GetNative() : nullptr));
}

GraphicsPathIterator::~GraphicsPathIterator()
{
    if (m_native)
        GdipDeletePathIter(m_native);
}

INT GraphicsPathIterator::NextSubpath(INT* startIndex, INT* endIndex, BOOL* isClosed)
{
    INT count = 0;
    SetStatus(GdipPathIterNextSubpath(m_native, &count, startIndex, endIndex, isClosed));
    return count;
}

INT GraphicsPathIterator::NextSubpath(GraphicsPath* path, BOOL* isClosed)
{
    INT count = 0;
    SetStatus(GdipPathIterNextSubpathPath(m_native, &count, path ? path->GetNative() : nullptr, isClosed));
    if (path)
        path->Changed(Ok);
    return count;
}

INT GraphicsPathIterator::GetSubpathCount() const
{
    INT count = 0;
    SetStatus(GdipPathIterGetSubpathCount(m_native, &count));
    return count;
}

INT GraphicsPathIterator::GetCount() const
{
    INT count = 0;
    SetStatus(GdipPathIterGetCount(m_native, &count));
    return count;
}

void GraphicsPathIterator::Rewind()
{
    SetStatus(GdipPathIterRewind(m_native));
}

// ---------------------------------------------------------------------------
// Region

Region::Region()
{
    SetStatus(GdipCreateRegion(&m_native));
}

Region::Region(const RectF& rect)
{
    SetStatus(GdipCreateRegionRect(&rect, &m_native));
}

Region::~Region()
{
    if (m_native)
        GdipDeleteRegion(m_native);
}

Region* Region::Clone() const
{
    Region* r = new Region();
    if (r->m_native)
        GdipDeleteRegion(r->m_native);
    r->m_native = nullptr;
    SetStatus(GdipCloneRegion(m_native, &r->m_native));
    return r;
}

Status Region::MakeEmpty()
{
    return SetStatus(GdipSetEmpty(m_native));
}

Status Region::MakeInfinite()
{
    return SetStatus(GdipSetInfinite(m_native));
}

Status Region::Union(const RectF& rect)
{
    return SetStatus(GdipCombineRegionRect(m_native, &rect, CombineModeUnion));
}

Status Region::Intersect(const RectF& rect)
{
    return SetStatus(GdipCombineRegionRect(m_native, &rect, CombineModeIntersect));
}

Status Region::Exclude(const RectF& rect)
{
    return SetStatus(GdipCombineRegionRect(m_native, &rect, CombineModeExclude));
}

Status Region::Union(const Region* region)
{
    return SetStatus(GdipCombineRegionRegion(m_native, region ? region->m_native : nullptr, CombineModeUnion));
}

Status Region::Intersect(const Region* region)
{
    return SetStatus(GdipCombineRegionRegion(m_native, region ? region->m_native : nullptr, CombineModeIntersect));
}

Status Region::Exclude(const Region* region)
{
    return SetStatus(GdipCombineRegionRegion(m_native, region ? region->m_native : nullptr, CombineModeExclude));
}

Status Region::Translate(REAL dx, REAL dy)
{
    return SetStatus(GdipTranslateRegion(m_native, dx, dy));
}

namespace {

// The library answers whether a region is empty or infinite, and its
// bounds, only with a graphics at hand (it fails without one); the program
// asks without one too. A process-wide graphics of one pixel stands in.
GpGraphics* QueryGraphics(const Graphics* g)
{
    if (g)
        return g->GetNative();
    static GpGraphics* const scratch = [] {
        static BYTE pixel[4] = {};
        GpBitmap* bitmap = nullptr;
        GpGraphics* graphics = nullptr;
        if (GdipCreateBitmapFromScan0(1, 1, 4, PixelFormat32bppPARGB, pixel, &bitmap) == Ok)
            GdipGetImageGraphicsContext(bitmap, &graphics);
        return graphics;
    }();
    return scratch;
}

}  // namespace

bool Region::IsEmpty(const Graphics* g) const
{
    BOOL result = 0;
    SetStatus(GdipIsEmptyRegion(m_native, QueryGraphics(g), &result));
    return result != 0;
}

bool Region::IsInfinite(const Graphics* g) const
{
    BOOL result = 0;
    SetStatus(GdipIsInfiniteRegion(m_native, QueryGraphics(g), &result));
    return result != 0;
}

Status Region::GetBounds(RectF* rect, const Graphics* g) const
{
    return SetStatus(GdipGetRegionBounds(m_native, QueryGraphics(g), rect));
}

bool Region::IsVisible(const RectF& rect, const Graphics* g) const
{
    BOOL result = 0;
    SetStatus(GdipIsVisibleRegionRect(m_native, rect.X, rect.Y, rect.Width, rect.Height,
                                      g ? g->GetNative() : nullptr, &result));
    return result != 0;
}

bool Region::IsVisible(const PointF& p, const Graphics* g) const
{
    BOOL result = 0;
    SetStatus(GdipIsVisibleRegionPoint(m_native, p.X, p.Y, g ? g->GetNative() : nullptr, &result));
    return result != 0;
}

std::vector<RectF> Region::GetRegionScans(const Matrix* matrix) const
{
    Matrix identity;
    GpMatrix* m = matrix ? matrix->GetNative() : identity.GetNative();
    UINT count = 0;
    std::vector<RectF> rects;
    if (SetStatus(GdipGetRegionScansCount(m_native, &count, m)) != Ok || count == 0)
        return rects;
    rects.resize(count);
    INT got = static_cast<INT>(count);
    if (SetStatus(GdipGetRegionScans(m_native, rects.data(), &got, m)) != Ok)
        got = 0;
    rects.resize(static_cast<size_t>(std::max(0, std::min<INT>(got, static_cast<INT>(count)))));
    return rects;
}

// ---------------------------------------------------------------------------
// CustomLineCap

CustomLineCap::CustomLineCap(const GraphicsPath* fillPath, const GraphicsPath* strokePath, LineCap baseCap,
                             REAL baseInset)
{
    SetStatus(GdipCreateCustomLineCap(fillPath ? fillPath->GetNative() : nullptr,
                                      strokePath ? strokePath->GetNative() : nullptr, baseCap, baseInset,
                                      &m_native));
}

CustomLineCap::~CustomLineCap()
{
    if (m_native)
        GdipDeleteCustomLineCap(m_native);
}

CustomLineCap* CustomLineCap::Clone() const
{
    CustomLineCap* cap = new CustomLineCap();
    SetStatus(GdipCloneCustomLineCap(m_native, &cap->m_native));
    return cap;
}

REAL CustomLineCap::GetBaseInset() const
{
    REAL inset = 0;
    SetStatus(GdipGetCustomLineCapBaseInset(m_native, &inset));
    return inset;
}

Status CustomLineCap::SetBaseInset(REAL inset)
{
    return SetStatus(GdipSetCustomLineCapBaseInset(m_native, inset));
}

REAL CustomLineCap::GetWidthScale() const
{
    REAL scale = 1;
    SetStatus(GdipGetCustomLineCapWidthScale(m_native, &scale));
    return scale;
}

Status CustomLineCap::SetWidthScale(REAL scale)
{
    return SetStatus(GdipSetCustomLineCapWidthScale(m_native, scale));
}

// ---------------------------------------------------------------------------
// Brushes

Brush::~Brush()
{
    if (m_native)
        GdipDeleteBrush(m_native);
}

namespace {
class ClonedBrush : public Brush {
public:
    explicit ClonedBrush(GpBrush* native) { m_native = native; }
};
}  // namespace

Brush* Brush::Clone() const
{
    GpBrush* clone = nullptr;
    SetStatus(GdipCloneBrush(m_native, &clone));
    return new ClonedBrush(clone);
}

BrushType Brush::GetType() const
{
    BrushType type = BrushTypeSolidColor;
    SetStatus(GdipGetBrushType(m_native, &type));
    return type;
}

SolidBrush::SolidBrush(const Color& color)
{
    SetStatus(GdipCreateSolidFill(color.GetValue(), &m_native));
}

Status SolidBrush::GetColor(Color* color) const
{
    ARGB argb = 0;
    Status s = SetStatus(GdipGetSolidFillColor(m_native, &argb));
    if (color)
        color->SetValue(argb);
    return s;
}

Color SolidBrush::GetColor() const
{
    Color c;
    GetColor(&c);
    return c;
}

Status SolidBrush::SetColor(const Color& color)
{
    return SetStatus(GdipSetSolidFillColor(m_native, color.GetValue()));
}

TextureBrush::TextureBrush(const Image* image, WrapMode wrapMode)
{
    SetStatus(GdipCreateTexture(image ? image->GetNative() : nullptr, wrapMode, &m_native));
}

TextureBrush::TextureBrush(const Image* image, const RectF& sourceRect, const ImageAttributes* attributes)
    : m_colourAdjusted(attributes && attributes->IsColourAdjusted()),
      m_wholeImage(image && sourceRect.X == 0 && sourceRect.Y == 0 && sourceRect.Width == REAL(image->GetWidth()) &&
                   sourceRect.Height == REAL(image->GetHeight()))
{
    SetStatus(GdipCreateTextureIA(image ? image->GetNative() : nullptr, attributes ? attributes->GetNative() : nullptr,
                                  sourceRect.X, sourceRect.Y, sourceRect.Width, sourceRect.Height, &m_native));
}

Status TextureBrush::SetTransform(const Matrix* matrix)
{
    return SetStatus(GdipSetTextureTransform(m_native, matrix ? matrix->GetNative() : nullptr));
}

Status TextureBrush::ResetTransform()
{
    return SetStatus(GdipResetTextureTransform(m_native));
}

Status TextureBrush::TranslateTransform(REAL dx, REAL dy, MatrixOrder order)
{
    return SetStatus(GdipTranslateTextureTransform(m_native, dx, dy, order));
}

Status TextureBrush::ScaleTransform(REAL sx, REAL sy, MatrixOrder order)
{
    return SetStatus(GdipScaleTextureTransform(m_native, sx, sy, order));
}

Status TextureBrush::RotateTransform(REAL angle, MatrixOrder order)
{
    return SetStatus(GdipRotateTextureTransform(m_native, angle, order));
}

Status TextureBrush::SetWrapMode(WrapMode wrapMode)
{
    return SetStatus(GdipSetTextureWrapMode(m_native, wrapMode));
}

LinearGradientBrush::LinearGradientBrush(const PointF& p1, const PointF& p2, const Color& c1, const Color& c2)
{
    SetStatus(GdipCreateLineBrush(&p1, &p2, c1.GetValue(), c2.GetValue(), WrapModeTile, &m_native));
}

// ---------------------------------------------------------------------------
// Pen

Pen::Pen(const Color& color, REAL width, Unit unit)
{
    SetStatus(GdipCreatePen1(color.GetValue(), width, unit, &m_native));
}

Pen::Pen(const Brush* brush, REAL width, Unit unit)
{
    SetStatus(GdipCreatePen2(brush ? brush->GetNative() : nullptr, width, unit, &m_native));
}

Pen::~Pen()
{
    if (m_native)
        GdipDeletePen(m_native);
}

Pen* Pen::Clone() const
{
    GpPen* clone = nullptr;
    SetStatus(GdipClonePen(m_native, &clone));
    return new Pen(clone);
}

Status Pen::SetWidth(REAL width)
{
    return SetStatus(GdipSetPenWidth(m_native, width));
}

REAL Pen::GetWidth() const
{
    REAL width = 0;
    SetStatus(GdipGetPenWidth(m_native, &width));
    return width;
}

Status Pen::SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap)
{
    return SetStatus(GdipSetPenLineCap197819(m_native, startCap, endCap, dashCap));
}

Status Pen::SetStartCap(LineCap cap)
{
    return SetStatus(GdipSetPenStartCap(m_native, cap));
}

Status Pen::SetEndCap(LineCap cap)
{
    return SetStatus(GdipSetPenEndCap(m_native, cap));
}

LineCap Pen::GetStartCap() const
{
    LineCap cap = LineCapFlat;
    SetStatus(GdipGetPenStartCap(m_native, &cap));
    return cap;
}

LineCap Pen::GetEndCap() const
{
    LineCap cap = LineCapFlat;
    SetStatus(GdipGetPenEndCap(m_native, &cap));
    return cap;
}

Status Pen::SetDashCap(DashCap cap)
{
    return SetStatus(GdipSetPenDashCap197819(m_native, cap));
}

Status Pen::SetLineJoin(LineJoin join)
{
    return SetStatus(GdipSetPenLineJoin(m_native, join));
}

LineJoin Pen::GetLineJoin() const
{
    LineJoin join = LineJoinMiter;
    SetStatus(GdipGetPenLineJoin(m_native, &join));
    return join;
}

Status Pen::SetMiterLimit(REAL limit)
{
    return SetStatus(GdipSetPenMiterLimit(m_native, limit));
}

REAL Pen::GetMiterLimit() const
{
    REAL limit = 10;
    SetStatus(GdipGetPenMiterLimit(m_native, &limit));
    return limit;
}

Status Pen::SetColor(const Color& color)
{
    return SetStatus(GdipSetPenColor(m_native, color.GetValue()));
}

Status Pen::GetColor(Color* color) const
{
    ARGB argb = 0;
    Status s = SetStatus(GdipGetPenColor(m_native, &argb));
    if (color)
        color->SetValue(argb);
    return s;
}

Status Pen::SetBrush(const Brush* brush)
{
    return SetStatus(GdipSetPenBrushFill(m_native, brush ? brush->GetNative() : nullptr));
}

PenType Pen::GetPenType() const
{
    PenType type = PenTypeUnknown;
    SetStatus(GdipGetPenFillType(m_native, &type));
    return type;
}

Status Pen::SetDashStyle(DashStyle style)
{
    return SetStatus(GdipSetPenDashStyle(m_native, style));
}

DashStyle Pen::GetDashStyle() const
{
    DashStyle style = DashStyleSolid;
    SetStatus(GdipGetPenDashStyle(m_native, &style));
    return style;
}

Status Pen::SetDashOffset(REAL offset)
{
    return SetStatus(GdipSetPenDashOffset(m_native, offset));
}

REAL Pen::GetDashOffset() const
{
    REAL offset = 0;
    SetStatus(GdipGetPenDashOffset(m_native, &offset));
    return offset;
}

Status Pen::SetDashPattern(const REAL* dashes, INT count)
{
    return SetStatus(GdipSetPenDashArray(m_native, dashes, count));
}

INT Pen::GetDashPatternCount() const
{
    INT count = 0;
    SetStatus(GdipGetPenDashCount(m_native, &count));
    return count;
}

Status Pen::GetDashPattern(REAL* dashes, INT count) const
{
    return SetStatus(GdipGetPenDashArray(m_native, dashes, count));
}

Status Pen::SetCustomStartCap(const CustomLineCap* cap)
{
    return SetStatus(GdipSetPenCustomStartCap(m_native, cap ? cap->GetNative() : nullptr));
}

Status Pen::SetCustomEndCap(const CustomLineCap* cap)
{
    return SetStatus(GdipSetPenCustomEndCap(m_native, cap ? cap->GetNative() : nullptr));
}

Status Pen::GetCustomStartCap(CustomLineCap* cap) const
{
    if (!cap)
        return SetStatus(InvalidParameter);
    if (cap->m_native) {
        GdipDeleteCustomLineCap(cap->m_native);
        cap->m_native = nullptr;
    }
    return SetStatus(GdipGetPenCustomStartCap(m_native, &cap->m_native));
}

Status Pen::GetCustomEndCap(CustomLineCap* cap) const
{
    if (!cap)
        return SetStatus(InvalidParameter);
    if (cap->m_native) {
        GdipDeleteCustomLineCap(cap->m_native);
        cap->m_native = nullptr;
    }
    return SetStatus(GdipGetPenCustomEndCap(m_native, &cap->m_native));
}

// ---------------------------------------------------------------------------
// Images

Image::~Image()
{
    if (m_native)
        GdipDisposeImage(m_native);
}

void Image::LearnSize() const
{
    if (m_native && m_sizeOf == m_native)
        return;
    UINT w = 0, h = 0;
    const Status widthStatus = SetStatus(GdipGetImageWidth(m_native, &w));
    const Status heightStatus = SetStatus(GdipGetImageHeight(m_native, &h));
    m_width = w;
    m_height = h;
    m_sizeOf = widthStatus == Ok && heightStatus == Ok ? m_native : nullptr;
}

UINT Image::GetWidth() const
{
    LearnSize();
    return m_width;
}

UINT Image::GetHeight() const
{
    LearnSize();
    return m_height;
}

PixelFormat Image::GetPixelFormat() const
{
    PixelFormat f = 0;
    SetStatus(GdipGetImagePixelFormat(m_native, &f));
    return f;
}

namespace {

// A straight-alpha (ARGB) copy of a premultiplied bitmap, for the encoders:
// the library writes premultiplied colours as they stand.
Status NewStraightCopy(GpImage* image, GpBitmap** copy)
{
    *copy = nullptr;
    UINT width = 0, height = 0;
    GdipGetImageWidth(image, &width);
    GdipGetImageHeight(image, &height);
    const Rect all(0, 0, INT(width), INT(height));
    BitmapData source = {};
    Status s = GdipBitmapLockBits(image, &all, ImageLockModeRead, PixelFormat32bppPARGB, &source);
    if (s != Ok)
        return s;
    BitmapData target = {};
    s = GdipCreateBitmapFromScan0(INT(width), INT(height), 0, PixelFormat32bppARGB, nullptr, copy);
    if (s == Ok)
        s = GdipBitmapLockBits(*copy, &all, ImageLockModeWrite, PixelFormat32bppARGB, &target);
    if (s == Ok) {
        UnpremultiplyPixels(static_cast<const BYTE*>(source.Scan0), INT(width), INT(height), source.Stride,
                            static_cast<BYTE*>(target.Scan0), target.Stride);
        s = GdipBitmapUnlockBits(*copy, &target);
    }
    GdipBitmapUnlockBits(image, &source);
    if (s != Ok && *copy) {
        GdipDisposeImage(*copy);
        *copy = nullptr;
    }
    return s;
}

}  // namespace

Status Image::Save(const std::wstring& fileName, const std::wstring& mimeType, const EncoderParameters* params) const
{
    CLSID clsid{};
    if (FindImageEncoder(mimeType, &clsid) < 0)
        return SetStatus(UnknownImageFormat);
    // The library's encoders write no resolution, and its TIFF encoder a
    // malformed alpha tag: TIFF is written here, the others get their
    // resolution afterwards.
    const REAL xdpi = GetHorizontalResolution(), ydpi = GetVerticalResolution();
    const std::string path = WideFileNameToUtf8(fileName);
    if (mimeType == L"image/tiff")
        return SetStatus(detail::WriteTiff(m_native, path, xdpi, ydpi));
    // Pixels with alpha are written as PNG here in one pass, with their
    // resolution: no straight copy, no file written twice.
    const PixelFormat format = GetPixelFormat();
    if (mimeType == L"image/png" && (format == PixelFormat32bppARGB || format == PixelFormat32bppPARGB))
        return SetStatus(detail::WritePng(m_native, path, xdpi, ydpi));
    CUtf16Buffer name(fileName);
    Status s = Ok;
    if (format != PixelFormat32bppPARGB) {
        s = GdipSaveImageToFile(m_native, name.Get(), &clsid, params);
    } else {
        GpBitmap* straight = nullptr;
        s = NewStraightCopy(m_native, &straight);
        if (s == Ok) {
            s = GdipSaveImageToFile(straight, name.Get(), &clsid, params);
            GdipDisposeImage(straight);
        }
    }
    if (s == Ok)
        s = detail::StampResolution(path, mimeType, xdpi, ydpi);
    return SetStatus(s);
}

Status Image::Encode(const std::wstring& mimeType, const EncoderParameters* params, std::string& bytes) const
{
    bytes.clear();
    // The encoders write to a file they open by name: a file in memory,
    // named through the process's descriptors, holds what they write.
    const int fd = memfd_create("qlm-encoded-image", MFD_CLOEXEC);
    if (fd < 0)
        return SetStatus(Win32Error);
    const std::string name = "/proc/self/fd/" + std::to_string(fd);
    std::wstring wide(name.begin(), name.end());
    Status s = Save(wide, mimeType, params);
    if (s == Ok) {
        struct stat st;
        if (fstat(fd, &st) != 0 || st.st_size < 0) {
            s = Win32Error;
        } else {
            bytes.resize(size_t(st.st_size));
            size_t done = 0;
            while (done < bytes.size()) {
                const ssize_t n = pread(fd, bytes.data() + done, bytes.size() - done, off_t(done));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                done += size_t(n);
            }
            if (done != bytes.size()) {
                bytes.clear();
                s = Win32Error;
            }
        }
    }
    close(fd);
    return SetStatus(s);
}

int FindImageEncoder(const std::wstring& mimeType, CLSID* clsid)
{
    if (mimeType.empty())
        return -1;
    UINT count = 0, size = 0;
    if (GdipGetImageEncodersSize(&count, &size) != Ok || count == 0 || size == 0)
        return -1;
    std::vector<unsigned char> storage(size);
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(storage.data());
    if (GdipGetImageEncoders(count, size, codecs) != Ok)
        return -1;
    for (UINT i = 0; i < count; ++i) {
        if (Utf16ToWide(codecs[i].MimeType) != mimeType)
            continue;
        if (clsid)
            *clsid = codecs[i].Clsid;
        return int(i);
    }
    return -1;
}

bool Bitmap::IsAllocatable(double width, double height)
{
    // Written so that NaN fails every comparison.
    return width >= 1 && height >= 1 && width <= kMaxEdge && height <= kMaxEdge &&
           width * height <= double(kMaxPixels);
}

namespace {

// The status of a bitmap size that IsAllocatable refuses.
Status RefusedSize(INT width, INT height)
{
    return width <= 0 || height <= 0 ? InvalidParameter : ValueOverflow;
}

}  // namespace

Bitmap::Bitmap(INT width, INT height, PixelFormat format)
{
    if (!IsAllocatable(width, height)) {
        SetStatus(RefusedSize(width, height));
        return;
    }
    if (format == PixelFormat32bppPARGB) {
        // Own the pixels in a cairo surface: same premultiplied layout.
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(m_surface);
            m_surface = nullptr;
            SetStatus(OutOfMemory);
            return;
        }
        SetStatus(GdipCreateBitmapFromScan0(width, height, cairo_image_surface_get_stride(m_surface), format,
                                            cairo_image_surface_get_data(m_surface), &m_native));
        return;
    }
    SetStatus(GdipCreateBitmapFromScan0(width, height, 0, format, nullptr, &m_native));
}

Bitmap::Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0)
{
    if (!IsAllocatable(width, height)) {
        SetStatus(RefusedSize(width, height));
        return;
    }
    SetStatus(GdipCreateBitmapFromScan0(width, height, stride, format, scan0, &m_native));
}

namespace {

// The library looks every pixel of an indexed image up in the image's
// palette without checking the index whenever it converts the image (a lock
// in another format, a draw): the pixels of a damaged file, or those a GIF
// frame smaller than its picture leaves unset, read past the palette's end.
// The palette is filled up to every index the pixel format can hold, the
// added entries transparent.
void CompletePalette(GpImage* image)
{
    PixelFormat format = 0;
    if (GdipGetImagePixelFormat(image, &format) != Ok || !(format & PixelFormatIndexed))
        return;
    const UINT bits = (UINT(format) >> 8) & 0xFF;
    if (bits == 0 || bits > 8)
        return;
    const UINT entries = 1u << bits;
    // The palette in words: Flags, Count, then the entries.
    constexpr size_t kHeader = offsetof(ColorPalette, Entries) / sizeof(ARGB);
    static_assert(offsetof(ColorPalette, Entries) == kHeader * sizeof(ARGB));
    INT size = 0;
    if (GdipGetImagePaletteSize(image, &size) != Ok || size < INT(kHeader * sizeof(ARGB)))
        return;
    const size_t held = (size_t(size) - kHeader * sizeof(ARGB)) / sizeof(ARGB);
    std::vector<ARGB> words(kHeader + std::max<size_t>(held, entries), 0);
    auto* palette = reinterpret_cast<ColorPalette*>(words.data());
    if (GdipGetImagePalette(image, palette, size) != Ok || palette->Count >= entries)
        return;
    // The entries past the ones the image holds are 0: transparent.
    palette->Count = entries;
    GdipSetImagePalette(image, palette);
}

// A decoded straight ARGB bitmap whose pixels are in fact premultiplied,
// made straight in place.
void StraightenDecodedPixels(GpImage* image)
{
    PixelFormat format = 0;
    UINT width = 0, height = 0;
    GdipGetImageWidth(image, &width);
    GdipGetImageHeight(image, &height);
    if (GdipGetImagePixelFormat(image, &format) != Ok || format != PixelFormat32bppARGB || !width || !height)
        return;
    const Rect all(0, 0, INT(width), INT(height));
    BitmapData data = {};
    if (GdipBitmapLockBits(image, &all, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppARGB, &data) != Ok)
        return;
    auto* pixels = static_cast<BYTE*>(data.Scan0);
    UnpremultiplyPixels(pixels, INT(width), INT(height), data.Stride, pixels, data.Stride);
    GdipBitmapUnlockBits(image, &data);
}

}  // namespace

Bitmap::Bitmap(const std::wstring& fileName)
{
    // The library opens files by name and waits on whatever it opens: open
    // the file ourselves, make sure it is a regular file, and let the
    // library read that very file through its descriptor.
    off_t size = 0;
    const int fd = OpenRegularFile(WideFileNameToUtf8(fileName), &size);
    if (fd < 0) {
        SetStatus(errno == ENOENT ? FileNotFound : Win32Error);
        return;
    }
    // Nothing is decoded of a picture whose header claims more than a
    // bitmap may hold.
    if (!detail::GifFramesFit(fd, size) || !ClaimedPictureSizeFits(fd, size)) {
        close(fd);
        SetStatus(ValueOverflow);
        return;
    }
    // The files the library decodes wrongly are decoded here: JPEG files
    // (CMYK, smooth upsampling, EXIF orientation), OS/2, run-length and
    // 16-bit BMP files, TIFF files with rows and columns swapped or of
    // float or 16-bit CMYK samples, grey and RGB PNG files with a
    // transparent colour.
    Status s = UnknownImageFormat;
    bool own = true;
    if (detail::IsJpeg(fd, size))
        s = detail::DecodeJpeg(fd, size, &m_native);
    else if (detail::IsBmpTheLibraryMisreads(fd, size))
        s = detail::DecodeBmp(fd, size, &m_native);
    else if (detail::IsTiffTheLibraryMisreads(fd))
        s = detail::DecodeTiff(fd, &m_native);
    else if (detail::IsPngTheLibraryMisreads(fd, size))
        s = detail::DecodePng(fd, &m_native);
    else
        own = false;
    if (!own) {
        const std::string opened = "/proc/self/fd/" + std::to_string(fd);
        s = access(opened.c_str(), R_OK) == 0
                ? GdipCreateBitmapFromFile(CUtf16Buffer(std::wstring(opened.begin(), opened.end())).Get(), &m_native)
                : GdipCreateBitmapFromFile(CUtf16Buffer(fileName).Get(), &m_native);
    }
    if (s != Ok && m_native) {
        GdipDisposeImage(m_native);
        m_native = nullptr;
    }
    if (!m_native && !own) {
        // 32-bit BMP files with colour masks (the usual form with an alpha
        // channel) are refused by the library.
        GpBitmap* decoded = nullptr;
        const Status bmp = detail::DecodeBmp(fd, size, &decoded);
        if (bmp == Ok) {
            m_native = decoded;
            s = Ok;
        } else if (bmp == ValueOverflow) {
            s = ValueOverflow;
        }
    }
    // The library hands a TIFF's alpha pixels out premultiplied.
    const bool premultipliedTiff = m_native && detail::TiffDecodesPremultiplied(fd);
    Rect frame;
    const bool uncoveredGif = m_native && !own && detail::GifFirstFrameUncovered(fd, size, frame);
    close(fd);
    if (premultipliedTiff)
        StraightenDecodedPixels(m_native);
    if (m_native) {
        UINT w = 0, h = 0;
        GdipGetImageWidth(m_native, &w);
        GdipGetImageHeight(m_native, &h);
        if (!IsAllocatable(w, h)) {
            GdipDisposeImage(m_native);
            m_native = nullptr;
            s = ValueOverflow;
        }
    }
    if (m_native)
        CompletePalette(m_native);
    // A GIF without a global colour table whose first frame is smaller
    // than its screen: the rest is transparent, as other readers show it.
    if (uncoveredGif && m_native)
        detail::ClearOutside(&m_native, frame);
    SetStatus(s);
}

Bitmap::~Bitmap()
{
    if (m_native) {
        GdipDisposeImage(m_native);
        m_native = nullptr;
    }
    if (m_surface)
        cairo_surface_destroy(m_surface);
}

Bitmap* Bitmap::FromFile(const std::wstring& fileName)
{
    return new Bitmap(fileName);
}

void Bitmap::NoteOutsideChange() const
{
    if (m_surface && m_cairoInStep.exchange(false))
        cairo_surface_flush(m_surface);
}

void Bitmap::BringCairoInStep() const
{
    if (!m_surface || m_cairoInStep.load())
        return;
    cairo_surface_flush(m_surface);
    cairo_surface_mark_dirty(m_surface);
    m_cairoInStep.store(true);
}

BYTE* Bitmap::GetOwnedScan0() const
{
    // The caller may write through it.
    NoteOutsideChange();
    return m_surface ? cairo_image_surface_get_data(m_surface) : nullptr;
}

INT Bitmap::GetOwnedStride() const
{
    return m_surface ? cairo_image_surface_get_stride(m_surface) : 0;
}

Status Bitmap::DiscardPixels(const Rect& rect)
{
    if (!m_surface)
        return SetStatus(InvalidParameter);
    const INT w = INT(GetWidth()), h = INT(GetHeight());
    const INT x0 = std::max(0, rect.X), y0 = std::max(0, rect.Y);
    const INT x1 = rect.Width > 0 ? INT(std::min<long long>(w, (long long)rect.X + rect.Width)) : x0;
    const INT y1 = rect.Height > 0 ? INT(std::min<long long>(h, (long long)rect.Y + rect.Height)) : y0;
    if (x1 <= x0 || y1 <= y0)
        return Ok;
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pageSize <= 0)
        return Ok;
    const auto page = uintptr_t(pageSize);
    cairo_surface_flush(m_surface);
    BYTE* data = cairo_image_surface_get_data(m_surface);
    const ptrdiff_t stride = cairo_image_surface_get_stride(m_surface);
    // Whole rows lie end to end: their span goes at once.
    const bool wholeRows = x0 == 0 && x1 == w && stride == ptrdiff_t(w) * 4;
    for (INT y = y0; y < y1; y = wholeRows ? y1 : y + 1) {
        const auto from = uintptr_t(data + y * stride + ptrdiff_t(x0) * 4);
        const auto to = wholeRows ? uintptr_t(data + y1 * stride) : uintptr_t(data + y * stride + ptrdiff_t(x1) * 4);
        const uintptr_t first = (from + page - 1) / page * page;
        const uintptr_t last = to / page * page;
        if (first < last)
            madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    }
    cairo_surface_mark_dirty(m_surface);
    return Ok;
}

Status Bitmap::LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data)
{
    if (!data)
        return SetStatus(InvalidParameter);
    std::memset(data, 0, sizeof(*data));
    NoteOutsideChange();
    return SetStatus(GdipBitmapLockBits(m_native, rect, flags, format, data));
}

Status Bitmap::UnlockBits(BitmapData* data)
{
    NoteOutsideChange();
    return SetStatus(GdipBitmapUnlockBits(m_native, data));
}

Status Bitmap::GetPixel(INT x, INT y, Color* color) const
{
    ARGB argb = 0;
    Status s = SetStatus(GdipBitmapGetPixel(m_native, x, y, &argb));
    if (color)
        color->SetValue(argb);
    return s;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color)
{
    NoteOutsideChange();
    return SetStatus(GdipBitmapSetPixel(m_native, x, y, color.GetValue()));
}

Status Bitmap::SetResolution(REAL xdpi, REAL ydpi)
{
    return SetStatus(GdipBitmapSetResolution(m_native, xdpi, ydpi));
}

REAL Image::GetHorizontalResolution() const
{
    REAL r = 0;
    if (m_native)
        GdipGetImageHorizontalResolution(m_native, &r);
    return r;
}

REAL Image::GetVerticalResolution() const
{
    REAL r = 0;
    if (m_native)
        GdipGetImageVerticalResolution(m_native, &r);
    return r;
}

// ---------------------------------------------------------------------------
// ImageAttributes

ImageAttributes::ImageAttributes()
{
    SetStatus(GdipCreateImageAttributes(&m_native));
}

ImageAttributes::~ImageAttributes()
{
    if (m_native)
        GdipDisposeImageAttributes(m_native);
}

ImageAttributes* ImageAttributes::Clone() const
{
    ImageAttributes* copy = new ImageAttributes();
    if (copy->m_native)
        GdipDisposeImageAttributes(copy->m_native);
    copy->m_native = nullptr;
    SetStatus(GdipCloneImageAttributes(m_native, &copy->m_native));
    copy->m_colourAdjusted = m_colourAdjusted;
    return copy;
}

Status ImageAttributes::SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags flags, ColorAdjustType type)
{
    const Status status = SetStatus(GdipSetImageAttributesColorMatrix(m_native, type, 1, matrix, nullptr, flags));
    if (status == Ok)
        m_colourAdjusted = true;
    return status;
}

Status ImageAttributes::SetWrapMode(WrapMode wrap, const Color& color, bool clamp)
{
    return SetStatus(GdipSetImageAttributesWrapMode(m_native, wrap, color.GetValue(), clamp ? 1 : 0));
}

// ---------------------------------------------------------------------------
// Fonts and text

namespace {

std::wstring Lowered(std::wstring s)
{
    for (auto& c : s)
        c = static_cast<wchar_t>(std::towlower(c));
    return s;
}

}  // namespace

// How fontconfig answers for a family name, which is what the library
// draws with: the families its configuration puts in place of the name, and
// the face it matches.
namespace {

bool SameFamilyName(const std::string& a, const std::string& b)
{
    return FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(a.c_str()), reinterpret_cast<const FcChar8*>(b.c_str())) ==
           0;
}

std::vector<std::string> FamiliesOf(const FcPattern* pattern)
{
    std::vector<std::string> families;
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        families.emplace_back(reinterpret_cast<const char*>(value));
    return families;
}

FcPattern* FamilyPattern(const std::string& name)
{
    FcPattern* pattern = FcPatternCreate();
    if (pattern) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    }
    return pattern;
}

// The families fontconfig's configuration lists for a name, the name first,
// then its aliases, then the fallback it gives every name.
std::vector<std::string> SubstitutedFamilies(const std::string& name)
{
    FcPattern* pattern = FamilyPattern(name);
    if (!pattern)
        return {};
    std::vector<std::string> families = FamiliesOf(pattern);
    FcPatternDestroy(pattern);
    return families;
}

struct MatchedFace {
    std::vector<std::string> families;
    std::string file;
};

// The face fontconfig matches for a name, matched as the library matches it.
MatchedFace MatchFace(const std::string& name)
{
    MatchedFace face;
    FcPattern* pattern = FamilyPattern(name);
    if (!pattern)
        return face;
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        face.families = FamiliesOf(match);
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            face.file = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return face;
}

// Where the fallback begins among a name's substituted families. The
// configuration gives a name that is no generic family one (sans-serif
// when it says nothing else) and puts the generic family's preferred faces
// just before it, as it does when the generic family itself is asked for;
// so the fallback begins as many places before the generic name as the
// generic family's own list has before it. 0 for a generic name.
size_t FallbackStart(const std::vector<std::string>& families)
{
    struct Generic {
        std::string name;
        size_t preferred = 0;  // the faces its own list has before it
    };
    static const std::vector<Generic> generics = [] {
        std::vector<Generic> list;
        for (const char* name : {"sans-serif", "serif", "monospace", "cursive", "fantasy", "system-ui", "emoji", "math"}) {
            const std::vector<std::string> own = SubstitutedFamilies(name);
            const auto at = std::find_if(own.begin(), own.end(), [&](const std::string& f) { return SameFamilyName(f, name); });
            list.push_back({name, at == own.end() ? 0 : static_cast<size_t>(at - own.begin())});
        }
        return list;
    }();
    size_t start = families.size();
    for (const Generic& generic : generics) {
        const auto at = std::find_if(families.begin(), families.end(),
                                     [&](const std::string& f) { return SameFamilyName(f, generic.name); });
        if (at == families.end())
            continue;
        const size_t index = static_cast<size_t>(at - families.begin());
        start = std::min(start, index > generic.preferred ? index - generic.preferred : 0);
    }
    return start;
}

// Whether the face matched for a name was made for it: the face carries the
// name among its families, or the configuration declares the face's family
// an alias of the name (the metric-compatible faces such as Liberation Sans
// for Arial, the URW faces for the PostScript names), or the name is a
// generic family. The fallback a name fontconfig does not know gets is no
// face for it.
bool IsFaceForName(const std::string& name, const MatchedFace& face)
{
    const auto named = [&](const std::string& family) {
        return std::any_of(face.families.begin(), face.families.end(),
                           [&](const std::string& own) { return SameFamilyName(own, family); });
    };
    if (named(name))
        return true;
    const std::vector<std::string> families = SubstitutedFamilies(name);
    const size_t fallback = FallbackStart(families);
    if (fallback == 0)
        return true;
    return std::any_of(families.begin() + 1, families.begin() + static_cast<std::ptrdiff_t>(fallback), named);
}

// The start of the library's family record (libgdiplus 6.1): its collection
// and the pattern of the face it matched. The library names the face it
// draws by that pattern's first family.
struct LibraryFamilyRecord {
    void* collection;
    FcPattern* pattern;
};

// A face listed under several families (the file of DejaVu Sans Condensed
// is DejaVu Sans first) is drawn by its first one, another face; the
// family asked for is put first in the library's pattern of the face, when
// that pattern is the face we matched.
void PutFamilyFirst(GpFontFamily* native, const std::string& name, const MatchedFace& face)
{
    FcPattern* pattern = reinterpret_cast<LibraryFamilyRecord*>(native)->pattern;
    FcChar8* file = nullptr;
    if (!pattern || FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch ||
        face.file != reinterpret_cast<const char*>(file))
        return;
    std::vector<std::string> families = FamiliesOf(pattern);
    const auto at =
        std::find_if(families.begin(), families.end(), [&](const std::string& f) { return SameFamilyName(f, name); });
    if (at == families.begin() || at == families.end())
        return;
    std::rotate(families.begin(), at, at + 1);
    FcPatternDel(pattern, FC_FAMILY);
    for (const std::string& family : families)
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
}

}  // namespace

FontFamily::FontFamily() = default;

FontFamily::FontFamily(const std::wstring& name)
{
    TextLock lock(TextMutex());
    CUtf16Buffer buffer(name);
    if (SetStatus(GdipCreateFontFamilyFromName(buffer.Get(), nullptr, &m_native)) != Ok)
        return;
    const std::wstring found = GetFamilyName();
    if (Lowered(found) == Lowered(name))
        return;
    // The library hands back the face fontconfig matches, for unknown names
    // too (the generic sans); it names it by its first family, at most 31
    // characters of it.
    const std::string wanted = WideFileNameToUtf8(name);
    const MatchedFace face = MatchFace(wanted);
    const std::string foundName = WideFileNameToUtf8(found);
    const bool sameFace = !face.families.empty() && !foundName.empty() &&
                          SameFamilyName(face.families.front().substr(0, foundName.size()), foundName);
    if (!sameFace || !IsFaceForName(wanted, face)) {
        GdipDeleteFontFamily(m_native);
        m_native = nullptr;
        SetStatus(FontFamilyNotFound);
        return;
    }
    PutFamilyFirst(m_native, wanted, face);
}

FontFamily::~FontFamily()
{
    if (m_native) {
        TextLock lock(TextMutex());
        GdipDeleteFontFamily(m_native);
    }
}

const FontFamily* FontFamily::GenericSerif()
{
    static FontFamily* family = [] {
        TextLock lock(TextMutex());
        auto* f = new FontFamily();
        f->SetStatus(GdipGetGenericFontFamilySerif(&f->m_native));
        return f;
    }();
    return family;
}

const FontFamily* FontFamily::GenericSansSerif()
{
    static FontFamily* family = [] {
        TextLock lock(TextMutex());
        auto* f = new FontFamily();
        f->SetStatus(GdipGetGenericFontFamilySansSerif(&f->m_native));
        return f;
    }();
    return family;
}

const FontFamily* FontFamily::GenericMonospace()
{
    static FontFamily* family = [] {
        TextLock lock(TextMutex());
        auto* f = new FontFamily();
        f->SetStatus(GdipGetGenericFontFamilyMonospace(&f->m_native));
        return f;
    }();
    return family;
}

FontFamily* FontFamily::Clone() const
{
    TextLock lock(TextMutex());
    auto* f = new FontFamily();
    if (m_native)
        f->SetStatus(GdipCloneFontFamily(m_native, &f->m_native));
    return f;
}

std::wstring FontFamily::GetFamilyName() const
{
    if (!m_native)
        return std::wstring();
    TextLock lock(TextMutex());
    WCHAR name[32 + 1] = {};
    if (SetStatus(GdipGetFamilyName(m_native, name, 0)) != Ok)
        return std::wstring();
    return Utf16ToWide(name, 32);
}

bool FontFamily::IsStyleAvailable(INT style) const
{
    if (!m_native)
        return false;
    TextLock lock(TextMutex());
    BOOL ok = 0;
    SetStatus(GdipIsStyleAvailable(m_native, style, &ok));
    return ok != 0;
}

REAL LibraryDpi()
{
    static REAL dpi = [] {
        EnsureStartup();
        REAL value = 96;
        Bitmap probe(1, 1, PixelFormat32bppPARGB);
        GpGraphics* g = nullptr;
        if (probe.GetNative() && GdipGetImageGraphicsContext(probe.GetNative(), &g) == Ok) {
            GdipGetDpiX(g, &value);
            GdipDeleteGraphics(g);
        }
        return value > 0 ? value : REAL(96);
    }();
    return dpi;
}

REAL FontSizeCorrection(REAL libraryDpi)
{
    if (!(libraryDpi > 0))
        return 1;
    return libraryDpi / 96.0f;
}

Font::Font(const FontFamily* family, REAL emSize, INT style, Unit unit) : m_size(emSize), m_style(style), m_unit(unit)
{
    Create(family);
}

Font::Font(const std::wstring& familyName, REAL emSize, INT style, Unit unit)
    : m_size(emSize), m_style(style), m_unit(unit)
{
    FontFamily family(familyName);
    if (!family.IsAvailable()) {
        SetStatus(FontFamilyNotFound);
        return;
    }
    Create(&family);
}

void Font::Create(const FontFamily* family)
{
    if (!family || !family->GetNative()) {
        SetStatus(InvalidParameter);
        return;
    }
    REAL size = m_size;
    if (m_unit == UnitPixel || m_unit == UnitWorld)
        size *= FontSizeCorrection(LibraryDpi());
    TextLock lock(TextMutex());
    SetStatus(GdipCreateFont(family->GetNative(), size, m_style, m_unit, &m_native));
}

Font::~Font()
{
    if (m_native) {
        TextLock lock(TextMutex());
        GdipDeleteFont(m_native);
    }
}

Font* Font::Clone() const
{
    TextLock lock(TextMutex());
    auto* f = new Font(static_cast<const FontFamily*>(nullptr), m_size, m_style, m_unit);
    f->m_lastStatus = Ok;
    if (m_native)
        f->SetStatus(GdipCloneFont(m_native, &f->m_native));
    return f;
}

Status Font::GetFamily(FontFamily* family) const
{
    if (!family || !m_native)
        return SetStatus(InvalidParameter);
    TextLock lock(TextMutex());
    if (family->m_native) {
        GdipDeleteFontFamily(family->m_native);
        family->m_native = nullptr;
    }
    return SetStatus(GdipGetFamily(m_native, &family->m_native));
}

REAL Font::GetHeight(const Graphics* g) const
{
    if (!m_native)
        return 0;
    const REAL correction = FontSizeCorrection(LibraryDpi());
    TextLock lock(TextMutex());
    REAL h = 0;
    SetStatus(GdipGetFontHeight(m_native, g ? g->GetNative() : nullptr, &h));
    return h / correction;
}

StringFormat::StringFormat(INT flags, LANGID language)
{
    SetStatus(GdipCreateStringFormat(flags, language, &m_native));
}

StringFormat::StringFormat(const StringFormat* other)
{
    SetStatus(GdipCloneStringFormat(other ? other->m_native : nullptr, &m_native));
}

StringFormat::~StringFormat()
{
    if (m_native)
        GdipDeleteStringFormat(m_native);
}

const StringFormat* StringFormat::GenericDefault()
{
    static StringFormat* format = [] {
        auto* f = new StringFormat();
        GdipDeleteStringFormat(f->m_native);
        f->m_native = nullptr;
        f->SetStatus(GdipStringFormatGetGenericDefault(&f->m_native));
        return f;
    }();
    return format;
}

const StringFormat* StringFormat::GenericTypographic()
{
    static StringFormat* format = [] {
        auto* f = new StringFormat();
        GdipDeleteStringFormat(f->m_native);
        f->m_native = nullptr;
        f->SetStatus(GdipStringFormatGetGenericTypographic(&f->m_native));
        return f;
    }();
    return format;
}

StringFormat* StringFormat::Clone() const
{
    return new StringFormat(this);
}

Status StringFormat::SetAlignment(StringAlignment align)
{
    return SetStatus(GdipSetStringFormatAlign(m_native, align));
}

StringAlignment StringFormat::GetAlignment() const
{
    StringAlignment a = StringAlignmentNear;
    SetStatus(GdipGetStringFormatAlign(m_native, &a));
    return a;
}

Status StringFormat::SetLineAlignment(StringAlignment align)
{
    return SetStatus(GdipSetStringFormatLineAlign(m_native, align));
}

StringAlignment StringFormat::GetLineAlignment() const
{
    StringAlignment a = StringAlignmentNear;
    SetStatus(GdipGetStringFormatLineAlign(m_native, &a));
    return a;
}

Status StringFormat::SetTrimming(StringTrimming trimming)
{
    return SetStatus(GdipSetStringFormatTrimming(m_native, trimming));
}

Status StringFormat::SetFormatFlags(INT flags)
{
    return SetStatus(GdipSetStringFormatFlags(m_native, flags));
}

Status StringFormat::SetMeasurableCharacterRanges(INT count, const CharacterRange* ranges)
{
    return SetStatus(GdipSetStringFormatMeasurableCharacterRanges(m_native, count, ranges));
}

INT StringFormat::GetFormatFlags() const
{
    INT flags = 0;
    SetStatus(GdipGetStringFormatFlags(m_native, &flags));
    return flags;
}

// ---------------------------------------------------------------------------
// Graphics

void Graphics::LibraryDrawsOn() const
{
    if (m_target)
        m_target->NoteOutsideChange();
}

Graphics::Graphics(Image* image)
{
    if (!image || !image->GetNative()) {
        SetStatus(InvalidParameter);
        return;
    }
    m_target = dynamic_cast<Bitmap*>(image);
    SetStatus(GdipGetImageGraphicsContext(image->GetNative(), &m_native));
    // Whoever holds the library's handle may draw through it.
    LibraryDrawsOn();
}

Graphics::Graphics(GpGraphics* native, bool owns, Bitmap* target) : m_native(native), m_owns(owns), m_target(target)
{
    if (!native)
        SetStatus(InvalidParameter);
    LibraryDrawsOn();
}

Graphics::~Graphics()
{
    DropCairo();
    if (m_native && m_owns)
        GdipDeleteGraphics(m_native);
}

Status Graphics::Clear(const Color& color)
{
    // On our bitmaps through cairo: the library's surface over the same
    // pixels takes a clear of all of them as leaving it clear, and skips its
    // next clear as having nothing to do, whatever cairo drew since.
    if (m_native && m_target && m_target->GetCairoSurface() && m_clip.reproducible) {
        cairo_t* cr = BeginCairo();
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, color.GetR() / 255.0, color.GetG() / 255.0, color.GetB() / 255.0,
                              color.GetA() / 255.0);
        cairo_paint(cr);
        EndCairo(cr);
        return SetStatus(Ok);
    }
    LibraryDrawsOn();
    return SetStatus(GdipGraphicsClear(m_native, color.GetValue()));
}

Status Graphics::SetSmoothingMode(SmoothingMode mode)
{
    return SetStatus(GdipSetSmoothingMode(m_native, mode));
}

SmoothingMode Graphics::GetSmoothingMode() const
{
    SmoothingMode mode = SmoothingModeDefault;
    SetStatus(GdipGetSmoothingMode(m_native, &mode));
    return mode;
}

Status Graphics::SetPixelOffsetMode(PixelOffsetMode mode)
{
    return SetStatus(GdipSetPixelOffsetMode(m_native, mode));
}

Status Graphics::SetInterpolationMode(InterpolationMode mode)
{
    return SetStatus(GdipSetInterpolationMode(m_native, mode));
}

InterpolationMode Graphics::GetInterpolationMode() const
{
    InterpolationMode mode = InterpolationModeDefault;
    SetStatus(GdipGetInterpolationMode(m_native, &mode));
    return mode;
}

Status Graphics::SetCompositingMode(CompositingMode mode)
{
    return SetStatus(GdipSetCompositingMode(m_native, mode));
}

CompositingMode Graphics::GetCompositingMode() const
{
    CompositingMode mode = CompositingModeSourceOver;
    SetStatus(GdipGetCompositingMode(m_native, &mode));
    return mode;
}

Status Graphics::SetCompositingQuality(CompositingQuality quality)
{
    return SetStatus(GdipSetCompositingQuality(m_native, quality));
}

Status Graphics::SetTextRenderingHint(TextRenderingHint hint)
{
    return SetStatus(GdipSetTextRenderingHint(m_native, hint));
}

TextRenderingHint Graphics::GetTextRenderingHint() const
{
    TextRenderingHint hint = TextRenderingHintSystemDefault;
    SetStatus(GdipGetTextRenderingHint(m_native, &hint));
    return hint;
}

REAL Graphics::GetDpiX() const
{
    REAL dpi = 0;
    SetStatus(GdipGetDpiX(m_native, &dpi));
    return dpi;
}

REAL Graphics::GetDpiY() const
{
    REAL dpi = 0;
    SetStatus(GdipGetDpiY(m_native, &dpi));
    return dpi;
}

Status Graphics::SetTransform(const Matrix* matrix)
{
    return SetStatus(GdipSetWorldTransform(m_native, matrix ? matrix->GetNative() : nullptr));
}

Status Graphics::GetTransform(Matrix* matrix) const
{
    return SetStatus(GdipGetWorldTransform(m_native, matrix ? matrix->GetNative() : nullptr));
}

Status Graphics::ResetTransform()
{
    return SetStatus(GdipResetWorldTransform(m_native));
}

Status Graphics::MultiplyTransform(const Matrix* matrix, MatrixOrder order)
{
    return SetStatus(GdipMultiplyWorldTransform(m_native, matrix ? matrix->GetNative() : nullptr, order));
}

Status Graphics::TranslateTransform(REAL dx, REAL dy, MatrixOrder order)
{
    return SetStatus(GdipTranslateWorldTransform(m_native, dx, dy, order));
}

Status Graphics::ScaleTransform(REAL sx, REAL sy, MatrixOrder order)
{
    return SetStatus(GdipScaleWorldTransform(m_native, sx, sy, order));
}

Status Graphics::RotateTransform(REAL angle, MatrixOrder order)
{
    return SetStatus(GdipRotateWorldTransform(m_native, angle, order));
}

GraphicsState Graphics::Save()
{
    GraphicsState state = 0;
    if (SetStatus(GdipSaveGraphics(m_native, &state)) == Ok)
        m_savedClips.emplace_back(state, m_clip);
    return state;
}

Status Graphics::Restore(GraphicsState state)
{
    Status s = SetStatus(GdipRestoreGraphics(m_native, state));
    // Restoring a state drops the states saved after it.
    auto saved = std::find_if(m_savedClips.begin(), m_savedClips.end(),
                              [state](const auto& entry) { return entry.first == state; });
    if (s == Ok && saved != m_savedClips.end())
        m_clip = saved->second;
    else
        m_clip.reproducible = false;
    m_savedClips.erase(saved, m_savedClips.end());
    DropCairo();
    return s;
}

namespace {

// The library antialiases for these two modes only (it stores Default and
// HighSpeed as None, and draws AntiAlias8x8 without antialiasing).
bool Antialiased(SmoothingMode mode)
{
    return mode == SmoothingModeAntiAlias || mode == SmoothingModeHighQuality;
}

// Device-space coordinates of points under the graphics' world transform;
// false when one is not finite.
bool ToDevice(GpGraphics* graphics, const PointF* points, INT count, std::vector<double>& xy)
{
    REAL m[6] = {1, 0, 0, 1, 0, 0};
    Matrix world;
    if (GdipGetWorldTransform(graphics, world.GetNative()) != Ok || world.GetElements(m) != Ok)
        return false;
    xy.resize(static_cast<size_t>(count) * 2);
    for (INT i = 0; i < count; ++i) {
        double x = double(m[0]) * points[i].X + double(m[2]) * points[i].Y + m[4];
        double y = double(m[1]) * points[i].X + double(m[3]) * points[i].Y + m[5];
        if (!std::isfinite(x) || !std::isfinite(y))
            return false;
        xy[2 * size_t(i)] = x;
        xy[2 * size_t(i) + 1] = y;
    }
    return true;
}

// Adds figures given by device coordinates and path point types to cr.
void PlotFigures(cairo_t* cr, const std::vector<double>& xy, const BYTE* types, INT count)
{
    const double* p = xy.data();
    for (INT i = 0; i < count;) {
        BYTE kind = types[i] & PathPointTypePathTypeMask;
        INT used = 1;
        if (kind == PathPointTypeStart || !cairo_has_current_point(cr)) {
            cairo_move_to(cr, p[2 * i], p[2 * i + 1]);
        } else if (kind == PathPointTypeBezier && i + 2 < count) {
            cairo_curve_to(cr, p[2 * i], p[2 * i + 1], p[2 * i + 2], p[2 * i + 3], p[2 * i + 4], p[2 * i + 5]);
            used = 3;
        } else {
            cairo_line_to(cr, p[2 * i], p[2 * i + 1]);
        }
        i += used;
        if (types[i - 1] & PathPointTypeCloseSubpath)
            cairo_close_path(cr);
    }
}

cairo_fill_rule_t FillRule(FillMode mode)
{
    return mode == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD;
}

const BYTE kRectangleTypes[4] = {PathPointTypeStart, PathPointTypeLine, PathPointTypeLine,
                                 PathPointTypeLine | PathPointTypeCloseSubpath};

}  // namespace

void Graphics::TrackClip(Status status, CombineMode mode, const PointF* points, const BYTE* types, INT count,
                         FillMode fillMode)
{
    DropCairo();
    ClipShape shape;
    bool followed = status == Ok && (mode == CombineModeReplace || mode == CombineModeIntersect) &&
                    ToDevice(m_native, points, count, shape.xy);
    if (!followed) {
        m_clip.reproducible = false;
        return;
    }
    shape.types.assign(types, types + count);
    shape.fillMode = fillMode;
    shape.antialias = Antialiased(GetSmoothingMode());
    if (mode == CombineModeReplace)
        m_clip = ClipState();
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (size_t i = 0; i + 1 < shape.xy.size(); i += 2) {
        x0 = std::min(x0, shape.xy[i]);
        x1 = std::max(x1, shape.xy[i]);
        y0 = std::min(y0, shape.xy[i + 1]);
        y1 = std::max(y1, shape.xy[i + 1]);
    }
    m_clip.x0 = std::max(m_clip.x0, x0);
    m_clip.y0 = std::max(m_clip.y0, y0);
    m_clip.x1 = std::min(m_clip.x1, x1);
    m_clip.y1 = std::min(m_clip.y1, y1);
    m_clip.shapes.push_back(std::move(shape));
}

Status Graphics::SetClip(const RectF& rect, CombineMode mode)
{
    Status s = SetStatus(GdipSetClipRect(m_native, rect.X, rect.Y, rect.Width, rect.Height, mode));
    PointF corners[4] = {{rect.X, rect.Y}, {rect.X + rect.Width, rect.Y}, {rect.X + rect.Width, rect.Y + rect.Height},
                         {rect.X, rect.Y + rect.Height}};
    TrackClip(s, mode, corners, kRectangleTypes, 4, FillModeAlternate);
    return s;
}

namespace {

// Clipper works on whole numbers: device coordinates in 1/256 pixel.
constexpr double kClipperScale = 256.0;

// The figures of device-space points and types, flattened, as closed
// Clipper polygons.
ClipperLib::Paths ToClipper(const std::vector<double>& xy, const BYTE* types, INT count)
{
    std::vector<PointF> points(static_cast<size_t>(count));
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = PointF(REAL(xy[2 * i]), REAL(xy[2 * i + 1]));
    GraphicsPath flat(points.data(), types, count);
    flat.Flatten(nullptr, 0.25f);
    const std::vector<PointF> p = flat.GetPoints();
    const std::vector<BYTE> t = flat.GetTypes();
    ClipperLib::Paths out;
    for (size_t i = 0; i < p.size() && i < t.size(); ++i) {
        if ((t[i] & PathPointTypePathTypeMask) == PathPointTypeStart || out.empty())
            out.emplace_back();
        out.back().emplace_back(ClipperLib::cInt(std::llround(p[i].X * kClipperScale)),
                                ClipperLib::cInt(std::llround(p[i].Y * kClipperScale)));
    }
    return out;
}

// The flattened figures of a path, each with its signed area and its bounds.
struct FlatFigure {
    size_t first = 0;
    size_t end = 0;
    std::vector<PointF> flat;
    double area = 0;
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
};

// Whether p lies inside the polygon (even-odd, a ray to the right).
bool InsidePolygon(const FlatFigure& f, const PointF& p)
{
    if (p.X < f.x0 || p.X > f.x1 || p.Y < f.y0 || p.Y > f.y1)
        return false;
    bool inside = false;
    const size_t n = f.flat.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const PointF& a = f.flat[i];
        const PointF& b = f.flat[j];
        if ((a.Y > p.Y) != (b.Y > p.Y) &&
            p.X < (double(b.X) - a.X) * (double(p.Y) - a.Y) / (double(b.Y) - a.Y) + a.X)
            inside = !inside;
    }
    return inside;
}

// A point well inside the polygon (even-odd): the middle of the widest span
// it holds along the row halfway across the largest gap between the heights
// of its corners, so on no side of it. False for a polygon with no area.
bool PointWellInside(const FlatFigure& f, PointF& p)
{
    std::vector<double> ys;
    ys.reserve(f.flat.size());
    for (const PointF& q : f.flat)
        ys.push_back(q.Y);
    std::sort(ys.begin(), ys.end());
    double y = 0, gap = 0;
    for (size_t i = 1; i < ys.size(); ++i)
        if (ys[i] - ys[i - 1] > gap) {
            gap = ys[i] - ys[i - 1];
            y = (ys[i] + ys[i - 1]) / 2;
        }
    if (!(gap > 0))
        return false;
    std::vector<double> xs;
    const size_t n = f.flat.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const PointF& a = f.flat[i];
        const PointF& b = f.flat[j];
        if ((a.Y > y) != (b.Y > y))
            xs.push_back((double(b.X) - a.X) * (y - a.Y) / (double(b.Y) - a.Y) + a.X);
    }
    std::sort(xs.begin(), xs.end());
    double width = 0;
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
        if (xs[i + 1] - xs[i] > width) {
            width = xs[i + 1] - xs[i];
            p = PointF(REAL((xs[i] + xs[i + 1]) / 2), REAL(y));
        }
    return width > 0;
}

// The library fills a path clip by the winding rule whatever the path's
// fill mode. A path filled alternately whose figures do not cross one
// another covers as much under the winding rule once each figure turns one
// way at an even depth of nesting (within no figure, two, ...) and the other
// way at an odd one: the path with the figures that turn against that
// reversed, or null when none does (one figure, or figures already turning
// so). The figures are the same: the library's mask of them keeps its
// pixels.
std::unique_ptr<GraphicsPath> TurnedForWindingRule(const GraphicsPath& path)
{
    if (path.GetFillMode() != FillModeAlternate)
        return nullptr;
    const std::vector<PointF> points = path.GetPoints();
    const std::vector<BYTE> types = path.GetTypes();
    const size_t n = std::min(points.size(), types.size());
    std::vector<FlatFigure> figures;
    for (size_t i = 0; i < n; ++i)
        if ((types[i] & PathPointTypePathTypeMask) == PathPointTypeStart || figures.empty()) {
            if (!figures.empty())
                figures.back().end = i;
            figures.emplace_back();
            figures.back().first = i;
        }
    if (figures.size() < 2)
        return nullptr;
    figures.back().end = n;
    for (FlatFigure& f : figures) {
        GraphicsPath one(points.data() + f.first, types.data() + f.first, static_cast<INT>(f.end - f.first));
        one.Flatten(nullptr, 0.25f);
        f.flat = one.GetPoints();
        for (size_t i = 0, j = f.flat.size() - 1; i < f.flat.size(); j = i++) {
            f.area += double(f.flat[j].X) * f.flat[i].Y - double(f.flat[i].X) * f.flat[j].Y;
            f.x0 = std::min(f.x0, double(f.flat[i].X));
            f.x1 = std::max(f.x1, double(f.flat[i].X));
            f.y0 = std::min(f.y0, double(f.flat[i].Y));
            f.y1 = std::max(f.y1, double(f.flat[i].Y));
        }
    }
    // A figure's depth is the number of figures that hold it. Figures that
    // do not cross one another either hold one another or have no inside
    // in common, though they may share sides (a tile at its map's edge, a
    // part along its tile's side): a figure holds another when it is the
    // larger (of two equal ones, the earlier) and holds a point well inside
    // the other, a point that lies on no side of a figure as large. A point
    // on a side (the middle of the first) counted a figure sharing that side
    // as holding it. The turn of the first figure that no other holds is
    // the even depths'.
    std::vector<int> depth(figures.size(), 0);
    int evenTurn = 0;
    for (size_t i = 0; i < figures.size(); ++i) {
        PointF probe;
        if (figures[i].area == 0 || figures[i].flat.size() < 3 || !PointWellInside(figures[i], probe))
            continue;
        const double size = std::abs(figures[i].area);
        for (size_t j = 0; j < figures.size(); ++j) {
            const double other = std::abs(figures[j].area);
            if (j != i && figures[j].flat.size() >= 3 && (other > size || (other == size && j < i)) &&
                InsidePolygon(figures[j], probe))
                ++depth[i];
        }
        if (depth[i] == 0 && evenTurn == 0)
            evenTurn = figures[i].area > 0 ? 1 : -1;
    }
    if (evenTurn == 0)
        return nullptr;
    std::vector<bool> against(figures.size(), false);
    bool any = false;
    for (size_t i = 0; i < figures.size(); ++i) {
        if (figures[i].area == 0 || figures[i].flat.size() < 3)
            continue;
        const int wanted = depth[i] % 2 == 0 ? evenTurn : -evenTurn;
        against[i] = (figures[i].area > 0 ? 1 : -1) != wanted;
        any = any || against[i];
    }
    if (!any)
        return nullptr;
    auto turned = std::make_unique<GraphicsPath>(FillModeAlternate);
    for (size_t i = 0; i < figures.size(); ++i) {
        GraphicsPath one(points.data() + figures[i].first, types.data() + figures[i].first,
                         static_cast<INT>(figures[i].end - figures[i].first));
        if (against[i])
            one.Reverse();
        turned->AddPath(&one, false);
    }
    return turned;
}

// The cells of the library's largest clip mask (a 1-bit mask of the path's
// bounds on the device).
constexpr double kLibraryMaskCells = 2000000;

// Whether the library must be given the area of a path clip as one polygon:
// it fills a path clip by the winding rule whatever the path's fill mode,
// and it keeps an intersected clip as a mask of limited size (the
// intersection with a large path fails and leaves the clip as it was). So a
// clip of several figures filled alternately, and the intersection of a clip
// we follow with a path too large for a mask, goes to it as one polygon of
// its area, set with Replace in device space. Other clips stay the library's
// own, as they always were.
bool NeedsClipperClip(GpGraphics* native, const GraphicsPath& path, CombineMode mode, bool followed)
{
    if (mode != CombineModeIntersect || !followed)
        return false;
    const std::vector<PointF> points = path.GetPoints();
    std::vector<double> xy;
    if (points.empty() || !ToDevice(native, points.data(), static_cast<INT>(points.size()), xy))
        return false;
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        x0 = std::min(x0, xy[i]);
        x1 = std::max(x1, xy[i]);
        y0 = std::min(y0, xy[i + 1]);
        y1 = std::max(y1, xy[i + 1]);
    }
    return (std::ceil(x1) - std::floor(x0) + 1) * (std::ceil(y1) - std::floor(y0) + 1) > kLibraryMaskCells;
}

// Sets the library's clip to the path's area (intersected with the shapes,
// each with xy, types and fillMode in device space, when intersect is set).
template <class Shapes>
Status SetClipperClip(GpGraphics* native, const GraphicsPath& path, bool intersect, const Shapes& shapes)
{
    const std::vector<PointF> points = path.GetPoints();
    const std::vector<BYTE> types = path.GetTypes();
    std::vector<double> xy;
    if (points.empty() || points.size() != types.size() ||
        !ToDevice(native, points.data(), static_cast<INT>(points.size()), xy))
        return InvalidParameter;
    ClipperLib::Paths area;
    {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(ToClipper(xy, types.data(), static_cast<INT>(types.size())), ClipperLib::ptSubject, true);
        clipper.Execute(ClipperLib::ctUnion, area,
                        path.GetFillMode() == FillModeWinding ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd);
    }
    for (const auto& shape : shapes) {
        if (!intersect)
            break;
        ClipperLib::Clipper clipper;
        clipper.AddPaths(area, ClipperLib::ptSubject, true);
        clipper.AddPaths(ToClipper(shape.xy, shape.types.data(), static_cast<INT>(shape.types.size())),
                         ClipperLib::ptClip, true);
        ClipperLib::Paths next;
        clipper.Execute(ClipperLib::ctIntersection, next, ClipperLib::pftNonZero,
                        shape.fillMode == FillModeWinding ? ClipperLib::pftNonZero : ClipperLib::pftEvenOdd);
        area = std::move(next);
    }
    // Outer rings and holes by their turn, as one path in device space.
    GraphicsPath device(FillModeWinding);
    for (const ClipperLib::Path& ring : area) {
        if (ring.size() < 3)
            continue;
        std::vector<PointF> corners;
        corners.reserve(ring.size());
        for (const ClipperLib::IntPoint& q : ring)
            corners.emplace_back(REAL(double(q.X) / kClipperScale), REAL(double(q.Y) / kClipperScale));
        device.AddPolygon(corners.data(), static_cast<INT>(corners.size()));
    }
    Matrix world;
    Status s = GdipGetWorldTransform(native, world.GetNative());
    if (s != Ok)
        return s;
    GdipResetWorldTransform(native);
    s = device.GetPointCount() > 0 ? GdipSetClipPath(native, device.GetNative(), CombineModeReplace)
                                   : GdipSetClipRect(native, 0, 0, 0, 0, CombineModeReplace);
    GdipSetWorldTransform(native, world.GetNative());
    return s;
}

}  // namespace

Status Graphics::SetClip(const GraphicsPath* path, CombineMode mode)
{
    const bool ours = path && NeedsClipperClip(m_native, *path, mode, m_clip.reproducible);
    const std::unique_ptr<GraphicsPath> turned = path && !ours ? TurnedForWindingRule(*path) : nullptr;
    const GraphicsPath* given = turned ? turned.get() : path;
    Status s = SetStatus(ours ? SetClipperClip(m_native, *path, mode == CombineModeIntersect, m_clip.shapes)
                              : GdipSetClipPath(m_native, given ? given->GetNative() : nullptr, mode));
    if (s != Ok || !path) {
        DropCairo();
        m_clip.reproducible = false;
        return s;
    }
    std::vector<PointF> points = path->GetPoints();
    std::vector<BYTE> types = path->GetTypes();
    TrackClip(s, mode, points.data(), types.data(), static_cast<INT>(points.size()), path->GetFillMode());
    return s;
}

Status Graphics::SetClip(const Region* region, CombineMode mode)
{
    DropCairo();
    m_clip.reproducible = false;
    return SetStatus(GdipSetClipRegion(m_native, region ? region->GetNative() : nullptr, mode));
}

Status Graphics::ResetClip()
{
    Status s = SetStatus(GdipResetClip(m_native));
    DropCairo();
    m_clip = ClipState();
    m_clip.reproducible = s == Ok;
    return s;
}

Status Graphics::GetClipBounds(RectF* rect) const
{
    return SetStatus(GdipGetClipBounds(m_native, rect));
}

Status Graphics::GetVisibleClipBounds(RectF* rect) const
{
    if (!rect)
        return SetStatus(InvalidParameter);
    // The library's answer is right only without rotation and unclipped:
    // with a clip set under another transform it can give negative sizes.
    // Ours intersects the clip's bounds with the target's area taken back
    // into world coordinates.
    RectF clip;
    Status status = SetStatus(GdipGetClipBounds(m_native, &clip));
    if (status != Ok)
        return status;
    double x0 = clip.X, y0 = clip.Y, x1 = double(clip.X) + clip.Width, y1 = double(clip.Y) + clip.Height;
    if (m_target && m_target->GetNative()) {
        Matrix inverse;
        status = SetStatus(GdipGetWorldTransform(m_native, inverse.GetNative()));
        if (status != Ok)
            return status;
        const REAL w = REAL(m_target->GetWidth()), h = REAL(m_target->GetHeight());
        PointF corners[4] = {PointF(0, 0), PointF(w, 0), PointF(0, h), PointF(w, h)};
        if (inverse.Invert() == Ok && inverse.TransformPoints(corners, 4) == Ok) {
            double ax0 = corners[0].X, ay0 = corners[0].Y, ax1 = ax0, ay1 = ay0;
            for (const PointF& c : corners) {
                ax0 = std::min(ax0, double(c.X));
                ay0 = std::min(ay0, double(c.Y));
                ax1 = std::max(ax1, double(c.X));
                ay1 = std::max(ay1, double(c.Y));
            }
            x0 = std::max(x0, ax0);
            y0 = std::max(y0, ay0);
            x1 = std::min(x1, ax1);
            y1 = std::min(y1, ay1);
        } else {
            x1 = x0;  // a singular transform draws nothing
        }
    }
    if (!(x1 > x0 && y1 > y0))
        *rect = RectF(0, 0, 0, 0);
    else
        *rect = RectF(REAL(x0), REAL(y0), REAL(x1 - x0), REAL(y1 - y0));
    return Ok;
}

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2)
{
    LibraryDrawsOn();
    return SetStatus(GdipDrawLine(m_native, pen ? pen->GetNative() : nullptr, x1, y1, x2, y2));
}

Status Graphics::DrawLines(const Pen* pen, const PointF* points, INT count)
{
    LibraryDrawsOn();
    return SetStatus(GdipDrawLines(m_native, pen ? pen->GetNative() : nullptr, points, count));
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path)
{
    LibraryDrawsOn();
    return SetStatus(GdipDrawPath(m_native, pen ? pen->GetNative() : nullptr, path ? path->GetNative() : nullptr));
}

Status Graphics::DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height)
{
    LibraryDrawsOn();
    return SetStatus(GdipDrawRectangle(m_native, pen ? pen->GetNative() : nullptr, x, y, width, height));
}

Status Graphics::DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height)
{
    LibraryDrawsOn();
    return SetStatus(GdipDrawEllipse(m_native, pen ? pen->GetNative() : nullptr, x, y, width, height));
}

Status Graphics::DrawPolygon(const Pen* pen, const PointF* points, INT count)
{
    LibraryDrawsOn();
    return SetStatus(GdipDrawPolygon(m_native, pen ? pen->GetNative() : nullptr, points, count));
}

Status Graphics::DrawBezier(const Pen* pen, const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4)
{
    LibraryDrawsOn();
    return SetStatus(
        GdipDrawBezier(m_native, pen ? pen->GetNative() : nullptr, p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y, p4.X, p4.Y));
}

namespace {

// The interpolation mode as a cairo filter: the library itself always
// interpolates bilinearly.
cairo_filter_t ImageFilter(InterpolationMode mode)
{
    switch (mode) {
    case InterpolationModeNearestNeighbor:
        return CAIRO_FILTER_NEAREST;
    case InterpolationModeHighQuality:
    case InterpolationModeBicubic:
    case InterpolationModeHighQualityBilinear:
    case InterpolationModeHighQualityBicubic:
        return CAIRO_FILTER_GOOD;
    default:
        return CAIRO_FILTER_BILINEAR;
    }
}

}  // namespace

bool Graphics::CanFillWithCairo(const Brush* brush) const
{
    BrushType type = BrushTypeHatchFill;
    return m_native && m_target && m_target->GetCairoSurface() && m_clip.reproducible && brush &&
           brush->GetNative() && GdipGetBrushType(brush->GetNative(), &type) == Ok &&
           (type == BrushTypeSolidColor || (type == BrushTypeTextureFill && dynamic_cast<const TextureBrush*>(brush)) ||
            (type == BrushTypePathGradient && dynamic_cast<const PathGradientBrush*>(brush)));
}

cairo_pattern_t* Graphics::NewCairoSource(const Brush* brush) const
{
    BrushType type = BrushTypeHatchFill;
    if (GdipGetBrushType(brush->GetNative(), &type) != Ok)
        return nullptr;
    if (type == BrushTypeSolidColor) {
        ARGB argb = 0;
        if (GdipGetSolidFillColor(brush->GetNative(), &argb) != Ok)
            return nullptr;
        const Color c(argb);
        return cairo_pattern_create_rgba(c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0, c.GetA() / 255.0);
    }
    if (const auto* gradient = dynamic_cast<const PathGradientBrush*>(brush); gradient && type == BrushTypePathGradient) {
        REAL m[6] = {1, 0, 0, 1, 0, 0};
        if (!GetWorldElements(m))
            return nullptr;
        if (cairo_pattern_t* radial = gradient->NewCairoRadial(m))
            return radial;
        return gradient->NewCairoMesh(m);
    }
    const auto* texture = dynamic_cast<const TextureBrush*>(brush);
    if (type != BrushTypeTextureFill || !texture)
        return nullptr;
    WrapMode wrap = WrapModeTile;
    if (GdipGetTextureWrapMode(brush->GetNative(), &wrap) != Ok || (wrap != WrapModeTile && wrap != WrapModeClamp))
        return nullptr;
    cairo_surface_t* tile = texture->GetCairoTile();
    if (!tile)
        return nullptr;
    // Tile space -> world (the brush transform) -> device (the world
    // transform); the pattern takes the inverse, from device to tile space.
    REAL b[6] = {1, 0, 0, 1, 0, 0};
    REAL w[6] = {1, 0, 0, 1, 0, 0};
    Matrix brushMatrix, world;
    InterpolationMode interpolation = InterpolationModeDefault;
    if (GdipGetTextureTransform(brush->GetNative(), brushMatrix.GetNative()) != Ok ||
        brushMatrix.GetElements(b) != Ok || GdipGetWorldTransform(m_native, world.GetNative()) != Ok ||
        world.GetElements(w) != Ok || GdipGetInterpolationMode(m_native, &interpolation) != Ok)
        return nullptr;
    for (int i = 0; i < 6; ++i)
        if (!std::isfinite(b[i]) || !std::isfinite(w[i]))
            return nullptr;
    const cairo_matrix_t toWorld = {b[0], b[1], b[2], b[3], b[4], b[5]};
    const cairo_matrix_t toDevice = {w[0], w[1], w[2], w[3], w[4], w[5]};
    cairo_matrix_t fromDevice;
    cairo_matrix_multiply(&fromDevice, &toWorld, &toDevice);
    if (cairo_matrix_invert(&fromDevice) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    cairo_pattern_set_matrix(pattern, &fromDevice);
    cairo_pattern_set_extend(pattern, wrap == WrapModeTile ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_NONE);
    cairo_pattern_set_filter(pattern, ImageFilter(interpolation));
    if (cairo_pattern_status(pattern) != CAIRO_STATUS_SUCCESS) {
        cairo_pattern_destroy(pattern);
        return nullptr;
    }
    return pattern;
}

// A cairo context on the target's pixels, in device space, with the
// followed clip. The context and its clip are kept from one drawing to the
// next until the clip changes (the clip is held in device space, so the world
// transform does not change it): plotting a clip of many points again for
// every small fill would cost more than the fill. Each drawing runs between
// cairo_save and cairo_restore, so it starts from the same state, except the
// unscaled image draws, which change only the operator and the source of the
// kept state and which every other drawing sets for itself.
//
// The library may have drawn on these pixels since cairo last did: cairo is
// told before it draws (a surface it still thinks clear turns OVER into
// SOURCE), and the library's next drawing hands them back to it.
cairo_t* Graphics::BeginCairo() const
{
    cairo_surface_t* surface = m_target->GetCairoSurface();
    m_target->BringCairoInStep();
    if (!m_cairo) {
        m_cairo = cairo_create(surface);
        for (const ClipShape& clip : m_clip.shapes) {
            cairo_set_antialias(m_cairo, clip.antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
            cairo_set_fill_rule(m_cairo, FillRule(clip.fillMode));
            PlotFigures(m_cairo, clip.xy, clip.types.data(), static_cast<INT>(clip.types.size()));
            cairo_clip(m_cairo);
        }
    }
    cairo_save(m_cairo);
    return m_cairo;
}

void Graphics::EndCairo(cairo_t* cr) const
{
    cairo_new_path(cr);
    cairo_restore(cr);
    // A context in an error state draws nothing more: the next drawing
    // starts on a new one, as every drawing did before contexts were kept.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        DropCairo();
}

void Graphics::DropCairo() const
{
    if (m_cairo)
        cairo_destroy(m_cairo);
    m_cairo = nullptr;
}

bool Graphics::FillWithCairo(const Brush* brush, const PointF* points, const BYTE* types, INT count,
                             FillMode fillMode)
{
    std::vector<double> xy;
    SmoothingMode smoothing = SmoothingModeNone;
    CompositingMode compositing = CompositingModeSourceOver;
    if (count <= 0 || !ToDevice(m_native, points, count, xy) || GdipGetSmoothingMode(m_native, &smoothing) != Ok ||
        GdipGetCompositingMode(m_native, &compositing) != Ok)
        return false;
    cairo_pattern_t* source = NewCairoSource(brush);
    if (!source)
        return false;

    cairo_t* cr = BeginCairo();
    cairo_set_antialias(cr, Antialiased(smoothing) ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, FillRule(fillMode));
    cairo_set_operator(cr, compositing == CompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
    cairo_set_source(cr, source);
    PlotFigures(cr, xy, types, count);
    cairo_fill(cr);
    EndCairo(cr);
    cairo_pattern_destroy(source);
    return true;
}

bool Graphics::FillWithCairo(const Brush* brush, const GraphicsPath& path)
{
    std::vector<PointF> points = path.GetPoints();
    std::vector<BYTE> types = path.GetTypes();
    return points.size() == types.size() &&
           FillWithCairo(brush, points.data(), types.data(), static_cast<INT>(points.size()), path.GetFillMode());
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path)
{
    if (path && CanFillWithCairo(brush) && FillWithCairo(brush, *path))
        return Ok;
    LibraryDrawsOn();
    return SetStatus(GdipFillPath(m_native, brush ? brush->GetNative() : nullptr, path ? path->GetNative() : nullptr));
}

Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height)
{
    if (width > 0 && height > 0 && CanFillWithCairo(brush)) {
        PointF corners[4] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
        if (FillWithCairo(brush, corners, kRectangleTypes, 4, FillModeAlternate))
            return Ok;
    }
    LibraryDrawsOn();
    return SetStatus(GdipFillRectangle(m_native, brush ? brush->GetNative() : nullptr, x, y, width, height));
}

Status Graphics::FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height)
{
    if (width > 0 && height > 0 && CanFillWithCairo(brush)) {
        // The library's own ellipse outline, so the geometry is the same.
        GraphicsPath ellipse;
        if (ellipse.AddEllipse(x, y, width, height) == Ok && FillWithCairo(brush, ellipse))
            return Ok;
    }
    LibraryDrawsOn();
    return SetStatus(GdipFillEllipse(m_native, brush ? brush->GetNative() : nullptr, x, y, width, height));
}

Status Graphics::FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode fillMode)
{
    if (points && count >= 3 && CanFillWithCairo(brush)) {
        std::vector<BYTE> types(static_cast<size_t>(count), PathPointTypeLine);
        types.front() = PathPointTypeStart;
        types.back() |= PathPointTypeCloseSubpath;
        if (FillWithCairo(brush, points, types.data(), count, fillMode))
            return Ok;
    }
    LibraryDrawsOn();
    return SetStatus(GdipFillPolygon(m_native, brush ? brush->GetNative() : nullptr, points, count, fillMode));
}

Status Graphics::FillRegion(const Brush* brush, const Region* region)
{
    LibraryDrawsOn();
    return SetStatus(
        GdipFillRegion(m_native, brush ? brush->GetNative() : nullptr, region ? region->GetNative() : nullptr));
}

namespace {

// A premultiplied copy of a whole image as a cairo surface, or null. Images
// that are not premultiplied are read as ARGB and premultiplied here: the
// library hands them out straight even when asked for PARGB.
cairo_surface_t* NewPremultipliedSurface(const Image* image)
{
    const UINT width = image->GetWidth();
    const UINT height = image->GetHeight();
    if (width == 0 || height == 0 || width > 32767 || height > 32767)
        return nullptr;
    const bool premultiplied = image->GetPixelFormat() == PixelFormat32bppPARGB;
    const Rect all(0, 0, INT(width), INT(height));
    BitmapData data = {};
    if (GdipBitmapLockBits(image->GetNative(), &all, ImageLockModeRead,
                           premultiplied ? PixelFormat32bppPARGB : PixelFormat32bppARGB, &data) != Ok)
        return nullptr;
    cairo_surface_t* copy = nullptr;
    if (data.Scan0 && data.Stride >= INT(width * 4)) {
        copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, INT(width), INT(height));
        if (cairo_surface_status(copy) == CAIRO_STATUS_SUCCESS) {
            BYTE* to = cairo_image_surface_get_data(copy);
            const int toStride = cairo_image_surface_get_stride(copy);
            for (UINT y = 0; y < height; ++y)
                std::memcpy(to + ptrdiff_t(y) * toStride,
                            static_cast<const BYTE*>(data.Scan0) + ptrdiff_t(y) * data.Stride, size_t(width) * 4);
            if (!premultiplied)
                PremultiplyPixels(to, INT(width), INT(height), toStride);
            cairo_surface_mark_dirty(copy);
        } else {
            cairo_surface_destroy(copy);
            copy = nullptr;
        }
    }
    GdipBitmapUnlockBits(image->GetNative(), &data);
    return copy;
}

}  // namespace

namespace {

// An image the library handed out, seen through the wrapper without owning
// it.
class ImageView : public Image {
public:
    explicit ImageView(GpImage* native) { m_native = native; }
    ~ImageView() override { m_native = nullptr; }
};

}  // namespace

TextureBrush::~TextureBrush()
{
    if (m_tile)
        cairo_surface_destroy(m_tile);
}

void TextureBrush::ShareTileOf(const Bitmap& image)
{
    if (m_tileRead || m_colourAdjusted || !m_native || !m_wholeImage || !image.GetCairoSurface())
        return;
    image.BringCairoInStep();
    m_tile = cairo_surface_reference(image.GetCairoSurface());
    m_tileRead = true;
}

cairo_surface_t* TextureBrush::GetCairoTile() const
{
    if (m_tileRead || m_colourAdjusted || !m_native)
        return m_tile;
    m_tileRead = true;
    // The library's own copy of the tile, which no longer depends on the
    // image the brush was made from.
    GpImage* image = nullptr;
    if (GdipGetTextureImage(m_native, &image) != Ok || !image)
        return nullptr;
    ImageView view(image);
    m_tile = NewPremultipliedSurface(&view);
    GdipDisposeImage(image);
    return m_tile;
}

bool Graphics::GetWorldElements(REAL m[6]) const
{
    Matrix world;
    if (!m_native || GdipGetWorldTransform(m_native, world.GetNative()) != Ok || world.GetElements(m) != Ok)
        return false;
    for (int i = 0; i < 6; ++i)
        if (!std::isfinite(m[i]))
            return false;
    return true;
}

bool Graphics::DrawImageWithCairo(Image* image, const RectF& dest, REAL srcX, REAL srcY, REAL srcWidth,
                                  REAL srcHeight, const REAL m[6])
{
    if (!m_native || !m_target || !m_target->GetCairoSurface() || !m_clip.reproducible || !image ||
        !image->GetNative() || image == m_target)
        return false;
    const double values[] = {dest.X, dest.Y, dest.Width, dest.Height, srcX, srcY, srcWidth, srcHeight};
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    if (!(dest.Width > 0 && dest.Height > 0 && srcWidth > 0 && srcHeight > 0))
        return false;
    if (m[0] == 1 && m[1] == 0 && m[2] == 0 && m[3] == 1 && dest.Width == srcWidth && dest.Height == srcHeight)
        return DrawUnscaledWithCairo(image, dest, srcX, srcY, m[4], m[5]);
    SmoothingMode smoothing = SmoothingModeNone;
    CompositingMode compositing = CompositingModeSourceOver;
    InterpolationMode interpolation = InterpolationModeDefault;
    if (GdipGetSmoothingMode(m_native, &smoothing) != Ok || GdipGetCompositingMode(m_native, &compositing) != Ok ||
        GdipGetInterpolationMode(m_native, &interpolation) != Ok)
        return false;

    auto* bitmap = dynamic_cast<Bitmap*>(image);
    cairo_surface_t* source = nullptr;
    if (bitmap && bitmap->GetCairoSurface()) {
        source = cairo_surface_reference(bitmap->GetCairoSurface());
        bitmap->BringCairoInStep();
    } else {
        source = NewPremultipliedSurface(image);
    }
    if (!source)
        return false;

    // Cairo's own nearest-neighbour sampling picks other source pixels
    // depending on the area drawn (a window repainted in part showed other
    // map units along the part's edges than repainted whole): those draws
    // are sampled here.
    if (ImageFilter(interpolation) == CAIRO_FILTER_NEAREST && m[1] == 0 && m[2] == 0 && m[0] > 0 && m[3] > 0 &&
        DrawNearestScaled(source, dest, srcX, srcY, srcWidth, srcHeight, m, Antialiased(smoothing),
                          compositing == CompositingModeSourceCopy)) {
        cairo_surface_destroy(source);
        return true;
    }

    cairo_t* cr = BeginCairo();
    const cairo_matrix_t toDevice = {m[0], m[1], m[2], m[3], m[4], m[5]};
    cairo_set_matrix(cr, &toDevice);
    cairo_set_antialias(cr, Antialiased(smoothing) ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr, dest.X, dest.Y, dest.Width, dest.Height);
    cairo_clip(cr);
    cairo_translate(cr, dest.X, dest.Y);
    cairo_scale(cr, double(dest.Width) / srcWidth, double(dest.Height) / srcHeight);
    cairo_translate(cr, -double(srcX), -double(srcY));
    cairo_set_source_surface(cr, source, 0, 0);
    // Padding, not fading, beyond the image's edges.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), ImageFilter(interpolation));
    cairo_set_operator(cr, compositing == CompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
    cairo_paint(cr);
    EndCairo(cr);
    cairo_surface_destroy(source);
    return true;
}

namespace {

// The surface a thread's nearest-neighbour draws sample into, kept from one
// draw to the next (one of each pixel format, grown to the largest part
// drawn) while it stays below kKeptPixels; a larger part takes a surface of
// its own.
struct NearestScratchSurfaces {
    static constexpr int64_t kKeptPixels = int64_t(4096) * 4096;
    // A run of device columns under one source column.
    struct Run {
        int start, length, column;
    };
    std::vector<Run> runs;
    cairo_surface_t* kept[2] = {nullptr, nullptr};
    ~NearestScratchSurfaces()
    {
        for (cairo_surface_t* surface : kept)
            if (surface)
                cairo_surface_destroy(surface);
    }
    // A surface of the format at least w x h, its pixels from (0, 0); null
    // when none could be made.
    cairo_surface_t* Surface(cairo_format_t format, int w, int h)
    {
        if (int64_t(w) * h > kKeptPixels) {
            cairo_surface_t* own = cairo_image_surface_create(format, w, h);
            if (cairo_surface_status(own) != CAIRO_STATUS_SUCCESS) {
                cairo_surface_destroy(own);
                return nullptr;
            }
            return own;
        }
        cairo_surface_t*& slot = kept[format == CAIRO_FORMAT_ARGB32 ? 0 : 1];
        if (slot && (cairo_image_surface_get_width(slot) < w || cairo_image_surface_get_height(slot) < h)) {
            w = std::max(w, cairo_image_surface_get_width(slot));
            h = std::max(h, cairo_image_surface_get_height(slot));
            cairo_surface_destroy(slot);
            slot = nullptr;
        }
        if (!slot) {
            slot = cairo_image_surface_create(format, w, h);
            if (cairo_surface_status(slot) != CAIRO_STATUS_SUCCESS) {
                cairo_surface_destroy(slot);
                slot = nullptr;
                return nullptr;
            }
        }
        cairo_surface_flush(slot);
        return slot;
    }
    // Done with a surface Surface gave.
    void Release(cairo_surface_t* surface)
    {
        if (surface != kept[0] && surface != kept[1])
            cairo_surface_destroy(surface);
    }
};

NearestScratchSurfaces& NearestScratch()
{
    thread_local NearestScratchSurfaces scratch;
    return scratch;
}

}  // namespace

bool Graphics::DrawNearestScaled(cairo_surface_t* source, const RectF& dest, REAL srcX, REAL srcY, REAL srcWidth,
                                 REAL srcHeight, const REAL m[6], bool antialias, bool replace)
{
    cairo_surface_flush(source);
    const cairo_format_t format = cairo_image_surface_get_format(source);
    const BYTE* pixels = cairo_image_surface_get_data(source);
    const int width = cairo_image_surface_get_width(source);
    const int height = cairo_image_surface_get_height(source);
    const int stride = cairo_image_surface_get_stride(source);
    if ((format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) || !pixels || width <= 0 || height <= 0)
        return false;
    // The device pixels the destination may reach, within the target and
    // the followed clip's bounds.
    const double a = m[0], d = m[3], e = m[4], f = m[5];
    const double x0 = std::max({std::floor(a * dest.X + e), std::floor(m_clip.x0), 0.0});
    const double y0 = std::max({std::floor(d * dest.Y + f), std::floor(m_clip.y0), 0.0});
    const double x1 = std::min({std::ceil(a * (double(dest.X) + dest.Width) + e), std::ceil(m_clip.x1),
                                double(m_target->GetWidth())});
    const double y1 = std::min({std::ceil(d * (double(dest.Y) + dest.Height) + f), std::ceil(m_clip.y1),
                                double(m_target->GetHeight())});
    if (!(x1 > x0 && y1 > y0))
        return true;
    if (!Bitmap::IsAllocatable(x1 - x0, y1 - y0))
        return false;
    const int left = int(x0), top = int(y0), w = int(x1 - x0), h = int(y1 - y0);
    // The source pixel under a device pixel's centre, as cairo's pattern
    // places it (a centre on a pixel's edge takes the pixel before it), held
    // to the image as its padded edges are.
    const auto under = [](double centre, double deviceScale, double deviceOffset, double destStart, double scale,
                          double sourceStart, int size) {
        const double at = sourceStart + ((centre - deviceOffset) / deviceScale - destStart) * scale;
        const double pixel = std::ceil(at) - 1;
        return int(std::clamp(pixel, 0.0, double(size - 1)));
    };
    // The runs of device columns under one source column: a draw scaled up
    // copies each as one fill, and a device row under the same source row
    // as the one before it as one copy of that row.
    using Run = NearestScratchSurfaces::Run;
    std::vector<Run>& runs = NearestScratch().runs;
    runs.clear();
    for (int i = 0; i < w; ++i) {
        const int column = under(left + i + 0.5, a, e, dest.X, double(srcWidth) / dest.Width, srcX, width);
        if (!runs.empty() && runs.back().column == column)
            ++runs.back().length;
        else
            runs.push_back({i, 1, column});
    }
    cairo_surface_t* part = NearestScratch().Surface(format, w, h);
    if (!part)
        return false;
    BYTE* out = cairo_image_surface_get_data(part);
    const int outStride = cairo_image_surface_get_stride(part);
    int lastRow = -1;
    for (int j = 0; j < h; ++j) {
        const int row = under(top + j + 0.5, d, f, dest.Y, double(srcHeight) / dest.Height, srcY, height);
        auto* to = reinterpret_cast<uint32_t*>(out + ptrdiff_t(j) * outStride);
        if (row == lastRow) {
            std::memcpy(to, out + ptrdiff_t(j - 1) * outStride, size_t(w) * 4);
            continue;
        }
        lastRow = row;
        const auto* from = reinterpret_cast<const uint32_t*>(pixels + ptrdiff_t(row) * stride);
        for (const Run& run : runs)
            std::fill_n(to + run.start, run.length, from[run.column]);
    }
    cairo_surface_mark_dirty(part);

    cairo_t* cr = BeginCairo();
    const cairo_matrix_t toDevice = {m[0], m[1], m[2], m[3], m[4], m[5]};
    cairo_set_matrix(cr, &toDevice);
    cairo_set_antialias(cr, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr, dest.X, dest.Y, dest.Width, dest.Height);
    cairo_clip(cr);
    cairo_identity_matrix(cr);
    // The kept surface may be larger than the part: its pixels beyond are
    // not the draw's.
    cairo_rectangle(cr, left, top, w, h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, part, left, top);
    cairo_set_operator(cr, replace ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
    cairo_paint(cr);
    EndCairo(cr);
    NearestScratch().Release(part);
    return true;
}

bool Graphics::MissesDrawableArea(const RectF& dest, const REAL m[6]) const
{
    // The destination's corners on the device, a pixel wider on every side
    // for the filters and antialiased edges.
    const double xs[2] = {dest.X, double(dest.X) + dest.Width};
    const double ys[2] = {dest.Y, double(dest.Y) + dest.Height};
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (double x : xs)
        for (double y : ys) {
            const double dx = double(m[0]) * x + double(m[2]) * y + m[4];
            const double dy = double(m[1]) * x + double(m[3]) * y + m[5];
            x0 = std::min(x0, dx);
            x1 = std::max(x1, dx);
            y0 = std::min(y0, dy);
            y1 = std::max(y1, dy);
        }
    // Not a number anywhere: the library decides.
    if (!(std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1)))
        return false;
    x0 -= 1;
    y0 -= 1;
    x1 += 1;
    y1 += 1;
    if (m_clip.reproducible && (x1 <= m_clip.x0 || m_clip.x1 <= x0 || y1 <= m_clip.y0 || m_clip.y1 <= y0))
        return true;
    return m_target && (x1 <= 0 || y1 <= 0 || double(m_target->GetWidth()) <= x0 ||
                        double(m_target->GetHeight()) <= y0);
}

bool Graphics::DrawUnscaledWithCairo(Image* image, const RectF& dest, REAL srcX, REAL srcY, REAL dx, REAL dy)
{
    // The library draws unscaled images exactly, at a cost of its own for
    // every draw; cairo draws them exactly too where whole pixels of one of
    // our bitmaps land on whole pixels. Other unscaled draws stay with the
    // library.
    auto* bitmap = dynamic_cast<Bitmap*>(image);
    cairo_surface_t* surface = bitmap ? bitmap->GetCairoSurface() : nullptr;
    const double x = double(dest.X) + dx, y = double(dest.Y) + dy;
    auto whole = [](double v) { return v == std::floor(v) && std::fabs(v) < 1e9; };
    if (!surface || !whole(x) || !whole(y) || !whole(dest.Width) || !whole(dest.Height))
        return false;
    CompositingMode compositing = CompositingModeSourceOver;
    if (GdipGetCompositingMode(m_native, &compositing) != Ok)
        return false;
    if (!whole(srcX) || !whole(srcY)) {
        // Whole pixels that take the picture between its pixels (a blurred
        // band drawn from a fraction into its bitmap), over the target: a
        // copy through an antialiased clip lands a level off the library's
        // in places, and stays with it.
        if (compositing == CompositingModeSourceCopy)
            return false;
        bitmap->BringCairoInStep();
        return DrawShiftedWithCairo(surface, x, y, dest.Width, dest.Height, srcX, srcY);
    }
    // A map draws thousands of these one after the other: they draw on the
    // kept context's own state (see BeginCairo), without saving it, and tell
    // cairo of the target's pixels only when something else may have changed
    // them since it was last told.
    if (!m_cairo)
        EndCairo(BeginCairo());
    cairo_t* cr = m_cairo;
    if (!cr)
        return false;
    m_target->BringCairoInStep();
    bitmap->BringCairoInStep();
    const cairo_operator_t op = compositing == CompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER;
    if (cairo_get_operator(cr) != op)
        cairo_set_operator(cr, op);
    cairo_set_source_surface(cr, surface, x - srcX, y - srcY);
    const bool allOfIt = srcX == 0 && srcY == 0 && dest.Width == REAL(image->GetWidth()) &&
                         dest.Height == REAL(image->GetHeight());
    if (op == CAIRO_OPERATOR_SOURCE || !allOfIt) {
        // Replacing, or a part of the image: only its rectangle.
        cairo_rectangle(cr, x, y, dest.Width, dest.Height);
        cairo_fill(cr);
    } else {
        // Over the target, the whole image: nothing beyond it changes.
        cairo_paint(cr);
    }
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        DropCairo();
    return true;
}

namespace {

// Bits of fraction of the library's sample positions, and of the weights
// of its bilinear filter.
constexpr int kFixedBits = 16;
constexpr int kWeightBits = 7;

// The row of source pixels from column first on, count of them, those
// beyond the image transparent.
void ReadPaddedRow(const BYTE* pixels, int width, int height, int stride, int row, int first, int count,
                   std::vector<uint32_t>& out)
{
    out.resize(size_t(count));
    const int from = std::max(first, 0), to = std::min(first + count, width);
    if (row < 0 || row >= height || to <= from) {
        std::fill(out.begin(), out.end(), 0u);
        return;
    }
    // Only the pixels beyond the image are cleared: the rest are copied over.
    std::fill(out.begin(), out.begin() + (from - first), 0u);
    std::memcpy(out.data() + (from - first), pixels + ptrdiff_t(row) * stride + ptrdiff_t(from) * 4,
                size_t(to - from) * 4);
    std::fill(out.begin() + (to - first), out.end(), 0u);
}

// The four weights of the library's bilinear filter, summing to 1 << (2 *
// kWeightBits).
struct FilterWeights {
    uint32_t w00, w10, w01, w11;
};

// Bytes count of the filter's output from the two rows' pixels (each byte
// of a pixel weighed alone with the same byte of the pixel to its right and
// of the two below, the sum cut to 8 bits as the library's filter cuts it).
inline void FilterBytes(const BYTE* __restrict a, const BYTE* __restrict b, BYTE* __restrict to, int count,
                        const FilterWeights& f)
{
    for (int k = 0; k < count; ++k)
        to[k] = BYTE((a[k] * f.w00 + a[k + 4] * f.w10 + b[k] * f.w01 + b[k + 4] * f.w11) >> (2 * kWeightBits));
}

// One row of the filter's output, w pixels, from pixels 0 to w of the rows
// above and below. Shadows and halos are mostly transparent, and often of
// one colour over long runs: where the pixels a run of output reads are all
// the same, each output pixel is that pixel (the weights sum to one), so
// such runs are copied rather than weighed.
void FilterRow(const uint32_t* __restrict upper, const uint32_t* __restrict lower, BYTE* __restrict to, int w,
               const FilterWeights& f)
{
    constexpr int kRun = 8;
    int i = 0;
    for (; i + kRun <= w; i += kRun) {
        const uint32_t first = upper[i];
        uint32_t differing = 0;
        for (int k = 0; k <= kRun; ++k)
            differing |= (upper[i + k] ^ first) | (lower[i + k] ^ first);
        if (differing == 0) {
            uint32_t* out = reinterpret_cast<uint32_t*>(to) + i;
            for (int k = 0; k < kRun; ++k)
                out[k] = first;
            continue;
        }
        FilterBytes(reinterpret_cast<const BYTE*>(upper + i), reinterpret_cast<const BYTE*>(lower + i), to + i * 4,
                    kRun * 4, f);
    }
    if (i < w)
        FilterBytes(reinterpret_cast<const BYTE*>(upper + i), reinterpret_cast<const BYTE*>(lower + i), to + i * 4,
                    (w - i) * 4, f);
}

}  // namespace

bool Graphics::DrawShiftedWithCairo(cairo_surface_t* source, double left, double top, double width, double height,
                                    double srcX, double srcY)
{
    // Only positions the library's fixed point holds exactly are sampled
    // here: no rounding of its own can then place them elsewhere.
    const auto exact = [](double v) {
        const double fixed = std::ldexp(v, kFixedBits);
        return std::fabs(v) < 16384 && fixed == std::floor(fixed);
    };
    if (!exact(srcX) || !exact(srcY) || std::fabs(left) > 16384 || std::fabs(top) > 16384)
        return false;
    cairo_surface_flush(source);
    const BYTE* pixels = cairo_image_surface_get_data(source);
    const int imageWidth = cairo_image_surface_get_width(source);
    const int imageHeight = cairo_image_surface_get_height(source);
    const int stride = cairo_image_surface_get_stride(source);
    if (cairo_image_surface_get_format(source) != CAIRO_FORMAT_ARGB32 || !pixels || imageWidth <= 0 ||
        imageHeight <= 0)
        return false;
    // The device pixels of the destination within the target and the
    // followed clip's bounds.
    const double x0 = std::max({left, std::floor(m_clip.x0), 0.0});
    const double y0 = std::max({top, std::floor(m_clip.y0), 0.0});
    const double x1 = std::min({left + width, std::ceil(m_clip.x1), double(m_target->GetWidth())});
    const double y1 = std::min({top + height, std::ceil(m_clip.y1), double(m_target->GetHeight())});
    if (!(x1 > x0 && y1 > y0))
        return true;
    const int partLeft = int(x0), partTop = int(y0), w = int(x1 - x0), h = int(y1 - y0);
    // Device pixel (i, j) samples the source at its centre, (i + 0.5, j +
    // 0.5) less the destination's corner plus the source's, and the filter
    // weighs the four pixels about that point less half a pixel: the same
    // fraction for every pixel of an unscaled draw.
    const int64_t fx = int64_t(std::ldexp(srcX, kFixedBits)) + (int64_t(partLeft) - int64_t(left)) * (1 << kFixedBits);
    const int64_t fy = int64_t(std::ldexp(srcY, kFixedBits)) + (int64_t(partTop) - int64_t(top)) * (1 << kFixedBits);
    const int firstColumn = int(fx >> kFixedBits), firstRow = int(fy >> kFixedBits);
    constexpr int kWeightMask = (1 << kWeightBits) - 1;
    const uint32_t dx = uint32_t(fx >> (kFixedBits - kWeightBits)) & kWeightMask;
    const uint32_t dy = uint32_t(fy >> (kFixedBits - kWeightBits)) & kWeightMask;
    constexpr uint32_t kOne = 1u << kWeightBits;
    const FilterWeights weights{(kOne - dx) * (kOne - dy), dx * (kOne - dy), (kOne - dx) * dy, dx * dy};

    cairo_surface_t* part = NearestScratch().Surface(CAIRO_FORMAT_ARGB32, w, h);
    if (!part)
        return false;
    BYTE* out = cairo_image_surface_get_data(part);
    const int outStride = cairo_image_surface_get_stride(part);
    thread_local std::vector<uint32_t> upper, lower;
    ReadPaddedRow(pixels, imageWidth, imageHeight, stride, firstRow, firstColumn, w + 1, upper);
    for (int j = 0; j < h; ++j) {
        ReadPaddedRow(pixels, imageWidth, imageHeight, stride, firstRow + j + 1, firstColumn, w + 1, lower);
        FilterRow(upper.data(), lower.data(), out + ptrdiff_t(j) * outStride, w, weights);
        upper.swap(lower);
    }
    cairo_surface_mark_dirty(part);

    if (!m_cairo)
        EndCairo(BeginCairo());
    cairo_t* cr = m_cairo;
    if (!cr) {
        NearestScratch().Release(part);
        return false;
    }
    m_target->BringCairoInStep();
    if (cairo_get_operator(cr) != CAIRO_OPERATOR_OVER)
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cr, part, partLeft, partTop);
    // The library's rectangle, not the part's: cairo paints a rectangle
    // that covers the whole target instead of filling it, and clips the
    // paint's edges otherwise.
    cairo_rectangle(cr, left, top, width, height);
    cairo_fill(cr);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        DropCairo();
    NearestScratch().Release(part);
    return true;
}

Status Graphics::DrawImage(Image* image, REAL x, REAL y)
{
    REAL m[6];
    if (image && image->GetNative() && GetWorldElements(m)) {
        const REAL w = REAL(image->GetWidth()), h = REAL(image->GetHeight());
        if (MissesDrawableArea(RectF(x, y, w, h), m))
            return SetStatus(Ok);
        if (DrawImageWithCairo(image, RectF(x, y, w, h), 0, 0, w, h, m))
            return Ok;
    }
    LibraryDrawsOn();
    return SetStatus(GdipDrawImage(m_native, image ? image->GetNative() : nullptr, x, y));
}

Status Graphics::DrawImage(Image* image, const RectF& dest)
{
    REAL m[6];
    if (image && image->GetNative() && GetWorldElements(m)) {
        if (MissesDrawableArea(dest, m))
            return SetStatus(Ok);
        const REAL w = REAL(image->GetWidth()), h = REAL(image->GetHeight());
        if (DrawImageWithCairo(image, dest, 0, 0, w, h, m))
            return Ok;
    }
    LibraryDrawsOn();
    return SetStatus(
        GdipDrawImageRect(m_native, image ? image->GetNative() : nullptr, dest.X, dest.Y, dest.Width, dest.Height));
}

Status Graphics::DrawImage(Image* image, const RectF& dest, REAL srcX, REAL srcY, REAL srcWidth, REAL srcHeight,
                           Unit srcUnit, const ImageAttributes* attributes)
{
    // Image attributes may tile beyond the destination in the library.
    REAL m[6];
    if (!attributes && image && image->GetNative() && GetWorldElements(m)) {
        if (MissesDrawableArea(dest, m))
            return SetStatus(Ok);
        if (srcUnit == UnitPixel && DrawImageWithCairo(image, dest, srcX, srcY, srcWidth, srcHeight, m))
            return Ok;
    }
    LibraryDrawsOn();
    return SetStatus(GdipDrawImageRectRect(m_native, image ? image->GetNative() : nullptr, dest.X, dest.Y,
                                           dest.Width, dest.Height, srcX, srcY, srcWidth, srcHeight, srcUnit,
                                           attributes ? attributes->GetNative() : nullptr, nullptr, nullptr));
}

Status Graphics::DrawString(const std::wstring& text, const Font* font, const RectF& layoutRect,
                            const StringFormat* format, const Brush* brush)
{
    TextLock lock(TextMutex());
    CUtf16Buffer buffer(text);
    LibraryDrawsOn();
    return SetStatus(GdipDrawString(m_native, buffer.Get(), buffer.Length(), font ? font->GetNative() : nullptr,
                                    &layoutRect, format ? format->GetNative() : nullptr,
                                    brush ? brush->GetNative() : nullptr));
}

Status Graphics::DrawString(const std::wstring& text, const Font* font, const PointF& origin, const Brush* brush)
{
    return DrawString(text, font, RectF(origin.X, origin.Y, 0, 0), nullptr, brush);
}

Status Graphics::MeasureString(const std::wstring& text, const Font* font, const RectF& layoutRect,
                               const StringFormat* format, RectF* boundingBox, INT* codepointsFitted,
                               INT* linesFilled) const
{
    TextLock lock(TextMutex());
    CUtf16Buffer buffer(text);
    return SetStatus(GdipMeasureString(m_native, buffer.Get(), buffer.Length(), font ? font->GetNative() : nullptr,
                                       &layoutRect, format ? format->GetNative() : nullptr, boundingBox,
                                       codepointsFitted, linesFilled));
}

Status Graphics::MeasureCharacterRanges(const std::wstring& text, const Font* font, const RectF& layoutRect,
                                        const StringFormat* format, INT count, Region* regions) const
{
    if (count < 0 || (count > 0 && !regions))
        return SetStatus(InvalidParameter);
    std::vector<GpRegion*> natives(static_cast<size_t>(count));
    for (INT i = 0; i < count; ++i)
        natives[static_cast<size_t>(i)] = regions[i].GetNative();
    TextLock lock(TextMutex());
    CUtf16Buffer buffer(text);
    return SetStatus(GdipMeasureCharacterRanges(m_native, buffer.Get(), buffer.Length(),
                                                font ? font->GetNative() : nullptr, &layoutRect,
                                                format ? format->GetNative() : nullptr, count, natives.data()));
}

}  // namespace Gdiplus
