#include "map/Shoreline.h"

#include "items/landmass/LandmassItem.h"
#include "render/DrawStyles.h"
#include "render/PathCombine.h"
#include "render/Picture.h"
#include "render/PictureLibrary.h"
#include "render/Utilities.h"

#include <clipper.hpp>
#include <pthread.h>

#include <algorithm>
#include <cmath>

using Gdiplus::Bitmap;
using Gdiplus::Color;
using Gdiplus::Graphics;
using Gdiplus::GraphicsPath;
using Gdiplus::Matrix;
using Gdiplus::Pen;
using Gdiplus::PointF;
using Gdiplus::RectF;
using Gdiplus::REAL;
using Gdiplus::SolidBrush;

namespace {

// The limits of the values that size threads, offsets and bitmaps.
constexpr int kMinLevel = 1, kMaxLevel = 6;
constexpr int kMinReach = 15, kMaxReach = 1000;
constexpr int kMinScale = 10, kMaxScale = 300;
constexpr int kMinLineSize = 1, kMaxLineSize = 10;
constexpr int kMinOpacity = 1, kMaxOpacity = 100;
// Outlines are thinned to this spacing before any style.
constexpr double kThinning = 8.0;
// The width of the blurred fade at the outer edge of the Sketch band, zoom 1.
constexpr double kSketchFade = 20.0;

// Anti-aliasing and the flattening of curves reach a little past the exact
// outline of what a style paints: islands this far beyond their reach still
// count for an area.
constexpr double kEdgeMargin = 2.0;

bool Overlaps(const RectF& bounds, const RectF& rect)
{
    return bounds.X + bounds.Width > rect.X && bounds.Y + bounds.Height > rect.Y &&
           rect.X + rect.Width > bounds.X && rect.Y + rect.Height > bounds.Y;
}

// Whether an outline (map units) whose bounds at the zoom, grown by reach,
// meet the working area (drawing units) paints there; width 0 is the whole
// map.
bool Reaches(const GraphicsPath& outline, double zoom, double reach, const RectF& area)
{
    if (area.Width == 0)
        return true;
    RectF bounds;
    outline.GetBounds(&bounds);
    const REAL z = static_cast<REAL>(zoom);
    const REAL r = static_cast<REAL>(reach + kEdgeMargin);
    return Overlaps(RectF(bounds.X * z - r, bounds.Y * z - r, bounds.Width * z + 2 * r, bounds.Height * z + 2 * r),
                    area);
}

// The working area of a request (map units) in drawing units.
RectF DrawingArea(const RectF& dirty, double zoom)
{
    const REAL z = static_cast<REAL>(zoom);
    return RectF(dirty.X * z, dirty.Y * z, dirty.Width * z, dirty.Height * z);
}

Color Rgb(uint32_t color, int alpha)
{
    const Color c(color);
    return Color(static_cast<Gdiplus::BYTE>(std::clamp(alpha, 0, 255)), c.GetR(), c.GetG(), c.GetB());
}

double OpacityIn255(int opacity)
{
    return opacity * 255.0 / 100.0;
}

bool UsableSize(int width, int height)
{
    return Bitmap::IsAllocatable(width, height);
}

// A window (drawing units) cut to the map's drawing rectangle grown by
// margin on every side: a coast carried far past the map would otherwise
// ask for a window larger than any picture may be, and beyond the margin
// nothing reaches a pixel of the map.
RectF WithinMap(const RectF& window, const wxSize& mapSize, double zoom, double margin)
{
    const auto m = static_cast<REAL>(margin);
    const RectF map(-m, -m, static_cast<REAL>(mapSize.x * zoom) + 2 * m, static_cast<REAL>(mapSize.y * zoom) + 2 * m);
    RectF cut;
    if (!RectF::Intersect(cut, window, map))
        return RectF(0, 0, 0, 0);
    return cut;
}

// The outlines (at the zoom) in groups: two outlines whose bounds grown by
// reach meet are in one group, so rings of different groups never touch and
// every group is drawn on its own. With an area (width not 0) only the groups
// with an outline whose grown bounds meet it; bounds, when given, receives
// each group's bounds (of its outlines' grown bounds). Groups keep the
// outlines' order.
std::vector<std::vector<const GraphicsPath*>> Clusters(const std::vector<std::unique_ptr<GraphicsPath>>& outlines,
                                                       double reach, const RectF& area,
                                                       std::vector<RectF>* bounds = nullptr)
{
    const size_t count = outlines.size();
    const REAL r = static_cast<REAL>(reach + kEdgeMargin);
    std::vector<RectF> grown(count);
    for (size_t i = 0; i < count; ++i) {
        RectF b;
        outlines[i]->GetBounds(&b);
        grown[i] = RectF(b.X - r, b.Y - r, b.Width + 2 * r, b.Height + 2 * r);
    }
    std::vector<size_t> parent(count);
    for (size_t i = 0; i < count; ++i)
        parent[i] = i;
    auto Root = [&](size_t i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    // A sweep from left to right: only outlines whose grown bounds overlap
    // in x are compared.
    std::vector<size_t> byLeft(count);
    for (size_t i = 0; i < count; ++i)
        byLeft[i] = i;
    std::sort(byLeft.begin(), byLeft.end(), [&](size_t a, size_t b) { return grown[a].X < grown[b].X; });
    for (size_t k = 0; k < count; ++k) {
        const RectF& a = grown[byLeft[k]];
        for (size_t m = k + 1; m < count && grown[byLeft[m]].X < a.GetRight(); ++m)
            if (Overlaps(a, grown[byLeft[m]])) {
                const size_t x = Root(byLeft[k]), y = Root(byLeft[m]);
                if (x != y)
                    parent[std::max(x, y)] = std::min(x, y);
            }
    }
    std::vector<bool> wanted(count, area.Width == 0);
    if (area.Width != 0)
        for (size_t i = 0; i < count; ++i)
            if (Overlaps(grown[i], area))
                wanted[Root(i)] = true;
    std::vector<std::vector<const GraphicsPath*>> groups;
    std::vector<size_t> groupOf(count, SIZE_MAX);
    if (bounds)
        bounds->clear();
    for (size_t i = 0; i < count; ++i) {
        const size_t root = Root(i);
        if (!wanted[root])
            continue;
        const bool opened = groupOf[root] == SIZE_MAX;
        if (opened) {
            groupOf[root] = groups.size();
            groups.emplace_back();
        }
        groups[groupOf[root]].push_back(outlines[i].get());
        if (bounds && opened)
            bounds->push_back(grown[i]);
        else if (bounds)
            RectF::Union((*bounds)[groupOf[root]], (*bounds)[groupOf[root]], grown[i]);
    }
    return groups;
}

// One ring of a level style, built on a thread of its own: for each group
// of outlines, the outlines offset outward and united, so that the rings of
// neighbouring islands fuse.
class CShorelineTask {
public:
    CShorelineTask(const std::vector<std::vector<const GraphicsPath*>>& groups,
                   std::vector<std::unique_ptr<GraphicsPath>>& rings, int size, int level, int levels, double zoom)
        : m_groups(groups), m_rings(rings), m_size(size), m_level(level), m_levels(levels), m_zoom(zoom)
    {
    }
    ~CShorelineTask() { Join(); }
    CShorelineTask(const CShorelineTask&) = delete;
    CShorelineTask& operator=(const CShorelineTask&) = delete;

    void Start() { m_thread = std::thread([this] { Run(); }); }
    void Join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    void Run()
    {
        const double ratio = CShoreline::RingRatio(m_level, m_levels);
        const int width = CShoreline::RingOffsetWidth(m_size, ratio, m_zoom);
        m_rings.clear();
        for (const auto& group : m_groups) {
            auto ring = std::make_unique<GraphicsPath>();
            for (const GraphicsPath* outline : group) {
                std::unique_ptr<GraphicsPath> offset(outline->Clone());
                if (!offset)
                    continue;
                CUtilities::OffsetPath(offset.get(), width, ClipperLib::jtRound, ClipperLib::etOpenButt, 1.0, 0.25);
                ring->AddPath(offset.get(), false);
            }
            CUtilities::MergePathFigures(ring.get(), ClipperLib::pftPositive, false, 2.0);
            m_rings.push_back(std::move(ring));
        }
    }

    const std::vector<std::vector<const GraphicsPath*>>& m_groups;
    std::vector<std::unique_ptr<GraphicsPath>>& m_rings;
    int m_size;
    int m_level;
    int m_levels;
    double m_zoom;
    std::thread m_thread;
};

}  // namespace

CShoreline::CShoreline() : m_filler(std::make_unique<CLandmassItem>()), m_worker([this] { Run(); })
{
    // Named here, before anyone can look, so that a debugger, top or a test
    // tells the worker apart.
    pthread_setname_np(m_worker.native_handle(), kShorelineThreadName);
}

CShoreline::~CShoreline()
{
    Stop();
}

void CShoreline::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_dataMutex);
        m_stop = true;
        m_target = nullptr;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

bool CShoreline::IsRunning() const
{
    return !m_stop;
}

void CShoreline::SetEventTarget(wxEvtHandler* target, wxEventType eventType)
{
    std::lock_guard<std::mutex> lock(m_dataMutex);
    m_target = target;
    m_eventType = eventType;
}

void CShoreline::SetSettings(const CShorelineSettings& settings)
{
    std::lock_guard<std::mutex> lock(m_dataMutex);
    m_settings = settings;
}

CShorelineSettings CShoreline::GetSettings() const
{
    std::lock_guard<std::mutex> lock(m_dataMutex);
    return m_settings;
}

void CShoreline::SetPictureLibrary(CPictureLibrary* library)
{
    std::lock_guard<std::mutex> lock(m_dataMutex);
    if (library != m_settings.GetPictureLibrary()) {
        // A new library may hold another file under the same name.
        m_sketchLibrary.reset();
        m_sketchPath.clear();
    }
    m_settings.SetPictureLibrary(library);
}

double CShoreline::RingRatio(int ring, int levels)
{
    const double denominator = static_cast<double>(std::pow(1.4f, static_cast<float>(levels)) - 1.0f);
    const double numerator = static_cast<double>(std::pow(1.4f, static_cast<float>(ring)) - 1.0f);
    return denominator > 0 ? numerator / denominator : 1.0;
}

int CShoreline::RingOffsetWidth(int size, double ratio, double zoom)
{
    return static_cast<int>(2.0 * size * ratio * zoom);
}

int CShoreline::LineAlpha(int opacity, int index, bool lineFade)
{
    const double op255 = OpacityIn255(opacity);
    if (!lineFade)
        return static_cast<int>(op255);
    return std::max(0, static_cast<int>(op255 - index * static_cast<double>(0.2f) * op255));
}

int CShoreline::FillAlpha(int opacity)
{
    return static_cast<int>(OpacityIn255(opacity) * 0.5);
}

std::vector<float> CShoreline::ProgressiveDash(int index, int levels)
{
    if (index < 1)
        return {};
    return {static_cast<float>(4 * (levels - index + 1)), 4.0f};
}

CShorelineSettings CShoreline::Limited(const CShorelineSettings& settings)
{
    CShorelineSettings limited(settings);
    limited.ClampToLimits();
    return limited;
}

std::shared_ptr<CPictureLibrary> CShoreline::SketchLibrary()
{
    // Called on the requesting thread with the data mutex held: the shared
    // library is only read here, and the worker gets a library of its own
    // holding just the picture's file.
    CPictureLibrary* shared = m_settings.GetPictureLibrary();
    if (!shared || m_settings.GetType() != SHORE_EDGE_SKETCH)
        return nullptr;
    CPicture* picture = nullptr;
    wxString path;
    if (shared->Lookup(m_settings.GetTextureName(), m_settings.GetTextureFolder(), wxString(), picture) && picture)
        path = picture->GetPath();
    if (m_sketchLibrary && path == m_sketchPath)
        return m_sketchLibrary;
    auto own = std::make_shared<CPictureLibrary>();
    if (!path.empty()) {
        own->Add(path);
        CPicture* loaded = nullptr;
        own->GetAt(0, loaded);  // read the file now, not on the worker
    }
    m_sketchLibrary = own;
    m_sketchPath = path;
    return own;
}

void CShoreline::Collect(Request& request, const std::vector<std::unique_ptr<CLandmassItem>>& items)
{
    request.outlines.clear();
    for (size_t i = 1; i < items.size(); ++i) {
        CLandmassItem* item = items[i].get();
        if (!item || !item->IsShown() || !item->IsShorelineVisible())
            continue;
        const GraphicsPath* path = item->GetPath();
        if (!path)
            continue;
        std::unique_ptr<GraphicsPath> copy(path->Clone());
        if (copy)
            request.outlines.push_back(std::move(copy));
    }
    request.sketchLibrary = SketchLibrary();
}

void CShoreline::Update(const wxSize& mapSize, const std::vector<std::unique_ptr<CLandmassItem>>& items,
                        int quality, bool background, double zoom, const RectF& dirty)
{
    if (!GetSettings().GetShow())
        return;
    if (background) {
        {
            std::lock_guard<std::mutex> lock(m_dataMutex);
            m_pending.mapSize = mapSize;
            m_pending.quality = quality;
            m_pending.zoom = zoom;
            Collect(m_pending, items);
            if (!m_dirty) {
                m_pending.dirty = dirty;
            } else if (m_pending.dirty.Width == 0 || dirty.Width == 0) {
                m_pending.dirty = RectF(0, 0, 0, 0);
            } else {
                const REAL left = std::min(m_pending.dirty.X, dirty.X);
                const REAL top = std::min(m_pending.dirty.Y, dirty.Y);
                const REAL right = std::max(m_pending.dirty.GetRight(), dirty.GetRight());
                const REAL bottom = std::max(m_pending.dirty.GetBottom(), dirty.GetBottom());
                m_pending.dirty = RectF(left, top, right - left, bottom - top);
            }
            m_dirty = true;
        }
        m_wake.notify_all();
        return;
    }
    std::lock_guard<std::mutex> bitmapLock(m_bitmapMutex);
    TakeWorking(mapSize, items, quality, zoom, dirty);
    RenderWorking();
}

void CShoreline::TakeWorking(const wxSize& mapSize, const std::vector<std::unique_ptr<CLandmassItem>>& items,
                             int quality, double zoom, const RectF& dirty)
{
    std::lock_guard<std::mutex> lock(m_dataMutex);
    m_workingSettings = Limited(m_settings);
    m_working.mapSize = mapSize;
    m_working.quality = quality;
    m_working.zoom = zoom;
    m_working.dirty = dirty;
    Collect(m_working, items);
}

void CShoreline::RenderNow(Graphics& g, const wxSize& mapSize,
                           const std::vector<std::unique_ptr<CLandmassItem>>& items, int quality, double zoom)
{
    std::lock_guard<std::mutex> bitmapLock(m_bitmapMutex);
    TakeWorking(mapSize, items, quality, zoom, RectF(0, 0, 0, 0));
    CUtilities::SetGraphicsQuality(&g, quality);
    DrawStyles(g, m_workingSettings, zoom);
}

void CShoreline::Draw(Graphics& g, const wxSize& /*mapSize*/)
{
    // The bitmap is held for a whole render: a paint meanwhile shows no
    // shoreline rather than wait. The data is held only for moments (a
    // request taken, the worker looking for work, a count read): a paint
    // waits for it, or it would leave out a shoreline that is there.
    std::unique_lock<std::mutex> bitmapLock(m_bitmapMutex, std::try_to_lock);
    if (!bitmapLock.owns_lock())
        return;
    std::lock_guard<std::mutex> dataLock(m_dataMutex);
    if (m_dirty || !m_bitmap)
        return;
    const REAL w = static_cast<REAL>(m_bitmap->GetWidth());
    const REAL h = static_cast<REAL>(m_bitmap->GetHeight());
    g.DrawImage(m_bitmap.get(), RectF(0, 0, w, h), 0, 0, w, h, Gdiplus::UnitPixel);
}

int CShoreline::GetRenderCount() const
{
    std::lock_guard<std::mutex> lock(m_dataMutex);
    return m_renderCount;
}

RectF CShoreline::GetLastRenderedRect() const
{
    std::lock_guard<std::mutex> lock(m_dataMutex);
    return m_lastRendered;
}

size_t CShoreline::GetOutlineCount() const
{
    std::lock_guard<std::mutex> lock(m_dataMutex);
    return m_dirty ? m_pending.outlines.size() : m_lastOutlineCount;
}

RectF CShoreline::GetPendingRect() const
{
    std::lock_guard<std::mutex> lock(m_dataMutex);
    return m_dirty ? m_pending.dirty : RectF();
}

// With the bitmap mutex held: the working request into the bitmap.
void CShoreline::RenderWorking()
{
    // The bitmap holds the map at the request's zoom: a preview drawn in a
    // screen's own pixels asks for its zoom, the view for 1.
    const double zoom = m_working.zoom > 0 && std::isfinite(m_working.zoom) ? m_working.zoom : 1.0;
    const wxSize size(static_cast<int>(std::ceil(m_working.mapSize.x * zoom)),
                      static_cast<int>(std::ceil(m_working.mapSize.y * zoom)));
    RectF area = m_working.dirty;
    // A map of another size (after Map Setup) is rendered anew as a whole.
    const bool resized = m_bitmap && (int(m_bitmap->GetWidth()) != size.x || int(m_bitmap->GetHeight()) != size.y);
    if (area.Width == 0 || !m_bitmap || resized) {
        m_bitmap.reset();
        area = RectF(0, 0, 0, 0);
        if (UsableSize(size.x, size.y)) {
            auto bitmap = std::make_unique<Bitmap>(size.x, size.y, Gdiplus::PixelFormat32bppPARGB);
            if (bitmap->GetLastStatus() == Gdiplus::Ok)
                m_bitmap = std::move(bitmap);
        }
        m_working.dirty = area;
    } else {
        // Whole pixels: a pixel on the area's edge is drawn anew, not mixed
        // with what it showed before.
        const REAL left = std::floor(area.X), top = std::floor(area.Y);
        area = RectF(left, top, std::ceil(area.GetRight()) - left, std::ceil(area.GetBottom()) - top);
        m_working.dirty = area;
    }
    if (m_bitmap) {
        Graphics g(m_bitmap.get());
        CUtilities::SetGraphicsQuality(&g, m_working.quality);
        if (area.Width != 0) {
            g.SetClip(DrawingArea(area, zoom), Gdiplus::CombineModeReplace);
            g.Clear(Color(0x00FFFFFF));
        }
        DrawStyles(g, m_workingSettings, m_working.zoom);
    }
    std::lock_guard<std::mutex> lock(m_dataMutex);
    ++m_renderCount;
    m_lastRendered = area;
    m_lastOutlineCount = m_working.outlines.size();
}

void CShoreline::ReportDone()
{
    std::lock_guard<std::mutex> lock(m_dataMutex);
    // The bitmap is free again: Draw draws it from here on.
    m_rendering = false;
    // Queued under the mutex: Stop and SetEventTarget wait for it, so no
    // event reaches a target after it was taken away. A newer request that
    // already waits reports with its own render.
    if (m_target && !m_stop && !m_dirty)
        wxQueueEvent(m_target, new wxThreadEvent(m_eventType));
}

void CShoreline::Run()
{
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_dataMutex);
            m_wake.wait(lock, [this] { return m_stop || m_dirty; });
            if (m_stop)
                return;
        }
        {
            std::lock_guard<std::mutex> bitmapLock(m_bitmapMutex);
            {
                // The snapshot: a request after it sets the flag again and
                // is rendered by the next pass.
                std::lock_guard<std::mutex> lock(m_dataMutex);
                m_workingSettings = Limited(m_settings);
                m_working.mapSize = m_pending.mapSize;
                m_working.quality = m_pending.quality;
                m_working.zoom = m_pending.zoom;
                m_working.dirty = m_pending.dirty;
                m_working.sketchLibrary = m_pending.sketchLibrary;
                m_working.outlines.clear();
                for (const auto& outline : m_pending.outlines)
                    if (GraphicsPath* copy = outline->Clone())
                        m_working.outlines.emplace_back(copy);
                m_rendering = true;
                m_dirty = false;
            }
            RenderWorking();
        }
        ReportDone();
    }
}

void CShoreline::DrawStyles(Graphics& g, const CShorelineSettings& settings, double zoom)
{
    if (m_working.outlines.empty() || !(zoom > 0) || !std::isfinite(zoom))
        return;
    for (auto& outline : m_working.outlines) {
        int before = 0, after = 0;
        CUtilities::ReducePathPoints(outline.get(), nullptr, before, after, kThinning);
    }
    switch (settings.GetType()) {
    case SHORE_EDGE_SKETCH:
        DrawSketch(g, settings, zoom);
        break;
    case SHORE_EDGE_STROKE:
        DrawStroke(g, settings, zoom);
        break;
    default:
        DrawLevels(g, settings, zoom);
        break;
    }
}

void CShoreline::DrawLevels(Graphics& g, const CShorelineSettings& settings, double zoom)
{
    const Matrix scale(static_cast<REAL>(zoom), 0, 0, static_cast<REAL>(zoom), 0, 0);
    for (auto& outline : m_working.outlines) {
        outline->Transform(&scale);
        CUtilities::MergePathFigures(outline.get(), ClipperLib::pftEvenOdd, false, 1.0);
    }
    const int levels = settings.GetLevel();
    const COutlineProp line = settings.GetOutline();
    const int opacity = line.GetOpacity();

    Pen pen(Rgb(settings.GetColor(), LineAlpha(opacity, 0, false)), static_cast<REAL>(line.GetSize() * zoom));
    pen.SetDashStyle(static_cast<Gdiplus::DashStyle>(std::clamp(line.GetStyle(), 0, 4)));
    pen.SetDashCap(Gdiplus::DashCapRound);
    const SolidBrush brush(Rgb(settings.GetColor(), FillAlpha(opacity)));

    // Rectangle tests happen in drawing units, as the outlines are. The
    // outermost ring's line straddles it: half its width lies further out.
    const RectF area = DrawingArea(m_working.dirty, zoom);
    const int type = settings.GetType();
    const double lineWidth = type == SHORE_EDGE_SHADE ? 0.0 : line.GetSize() * zoom;
    std::vector<RectF> groupBounds;
    const std::vector<std::vector<const GraphicsPath*>> groups =
        Clusters(m_working.outlines, settings.GetSize() * zoom + lineWidth / 2, area, &groupBounds);
    if (groups.empty())
        return;
    std::vector<std::vector<std::unique_ptr<GraphicsPath>>> rings(static_cast<size_t>(levels));
    {
        std::vector<std::unique_ptr<CShorelineTask>> tasks;
        for (int n = 1; n <= levels; ++n) {
            tasks.push_back(std::make_unique<CShorelineTask>(groups, rings[size_t(n - 1)], settings.GetSize(), n,
                                                             levels, zoom));
            tasks.back()->Start();
        }
        for (auto& task : tasks)
            task->Join();
    }

    // A partial render draws the groups that meet the area whole, unclipped,
    // straight into the map's bitmap where a whole render draws them: each
    // group's own bounds are cleared first (no other group paints there, and
    // what lies there beyond the area is what the whole render paints
    // anyway). A window of their own would move the rings by its corner,
    // and the line drawing rounds otherwise at other coordinates: a pixel of
    // the coast then came out a level off the whole render's.
    if (area.Width != 0) {
        g.ResetClip();
        const RectF map(0, 0, static_cast<REAL>(m_working.mapSize.x * zoom),
                        static_cast<REAL>(m_working.mapSize.y * zoom));
        for (const RectF& bounds : groupBounds) {
            RectF cut;
            if (!RectF::Intersect(cut, bounds, map))
                continue;
            const REAL left = std::floor(cut.X), top = std::floor(cut.Y);
            g.SetClip(RectF(left, top, std::ceil(cut.GetRight()) - left, std::ceil(cut.GetBottom()) - top),
                      Gdiplus::CombineModeReplace);
            g.Clear(Color(0x00FFFFFF));
        }
        g.ResetClip();
    }
    for (int i = 0; i < levels; ++i) {
        if (settings.GetLineFade())
            pen.SetColor(Rgb(settings.GetColor(), LineAlpha(opacity, i, true)));
        if (settings.GetProgDash()) {
            const std::vector<float> dashes = ProgressiveDash(i, levels);
            if (dashes.empty())
                pen.SetDashStyle(Gdiplus::DashStyleSolid);
            else
                pen.SetDashPattern(dashes.data(), static_cast<Gdiplus::INT>(dashes.size()));
        }
        for (const auto& ring : rings[size_t(i)]) {
            if (type == SHORE_EDGE_OUTLINE) {
                g.DrawPath(&pen, ring.get());
            } else if (type == SHORE_EDGE_SHADE) {
                g.FillPath(&brush, ring.get());
            } else if (type == SHORE_EDGE_SHADELINE) {
                g.FillPath(&brush, ring.get());
                if (i != levels - 1)
                    g.DrawPath(&pen, ring.get());
            }
        }
    }
}

void CShoreline::DrawSketch(Graphics& g, const CShorelineSettings& settings, double zoom)
{
    const Matrix scale(static_cast<REAL>(zoom), 0, 0, static_cast<REAL>(zoom), 0, 0);
    for (auto& outline : m_working.outlines)
        outline->Transform(&scale);
    // Each group of islands whose bands and fades may meet is drawn on its
    // own and whole (see Clusters): a partial render draws the groups that
    // meet the area as a whole render does. The blurred edge of the opaque
    // part of the band reaches past the band by half the fade.
    const double reach = settings.GetSize() * zoom + kSketchFade * zoom;
    for (const auto& group : Clusters(m_working.outlines, reach, DrawingArea(m_working.dirty, zoom)))
        DrawSketchGroup(g, settings, zoom, group);
}

void CShoreline::DrawSketchGroup(Graphics& g, const CShorelineSettings& settings, double zoom,
                                 const std::vector<const GraphicsPath*>& group)
{
    const double z = zoom;
    const double reach = settings.GetSize() * z;
    GraphicsPath bandA(Gdiplus::FillModeWinding), bandB(Gdiplus::FillModeWinding), land(Gdiplus::FillModeWinding);
    for (const GraphicsPath* outline : group) {
        std::unique_ptr<GraphicsPath> shape(outline->Clone());
        if (!shape)
            continue;
        double widthA = 2 * reach;
        double widthB = 2 * reach - kSketchFade * z;
        // A small island gets a band of at most 90 percent of its smaller
        // side.
        RectF bounds;
        shape->GetBounds(&bounds);
        const double k = std::fabs(z - 1);
        const int x = static_cast<int>(bounds.X), y = static_cast<int>(bounds.Y);
        const int w = static_cast<int>(bounds.Width) + 2 * static_cast<int>(x * k);
        const int h = static_cast<int>(bounds.Height) + 2 * static_cast<int>(y * k);
        const float m = std::min(0.9f * static_cast<float>(w), 0.9f * static_cast<float>(h));
        if (reach > m) {
            widthA = 2.0 * m;
            widthB = 2.0 * (m - kSketchFade * z);
        }
        for (const auto& [width, band] : {std::pair{widthA, &bandA}, std::pair{widthB, &bandB}}) {
            if (!(width > 0))
                continue;
            Pen pen(Color(0xFF000000), static_cast<REAL>(width));
            pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
            pen.SetLineJoin(Gdiplus::LineJoinRound);
            std::unique_ptr<GraphicsPath> stroke(shape->Clone());
            if (!stroke)
                continue;
            CUtilities::BuildStrokeOutline(stroke.get(), &pen, false, 2.0);
            band->AddPath(stroke.get(), false);
        }
        land.AddPath(shape.get(), false);
    }
    // The bands lie on the water only.
    const std::unique_ptr<GraphicsPath> a = CombinePaths(bandA, land, ClipperLib::ctDifference);
    const std::unique_ptr<GraphicsPath> b = CombinePaths(bandB, land, ClipperLib::ctDifference);
    CPictureLibrary* library = m_working.sketchLibrary.get();
    if (!library || !a || a->GetPointCount() == 0)
        return;

    RectF boundsA;
    a->GetBounds(&boundsA);
    // The fade's blur reaches the map's pixels from within its width.
    boundsA = WithinMap(boundsA, m_working.mapSize, z, kSketchFade * z + kEdgeMargin);
    if (!(boundsA.Width > 0 && boundsA.Height > 0))
        return;
    const int rx = static_cast<int>(std::floor(boundsA.X)), ry = static_cast<int>(std::floor(boundsA.Y));
    const int rw = static_cast<int>(std::ceil(boundsA.GetRight())) - rx;
    const int rh = static_cast<int>(std::ceil(boundsA.GetBottom())) - ry;
    if (!UsableSize(rw, rh))
        return;
    const Matrix move(1, 0, 0, 1, static_cast<REAL>(-rx), static_cast<REAL>(-ry));
    a->Transform(&move);
    if (b)
        b->Transform(&move);

    Bitmap texture(rw, rh, Gdiplus::PixelFormat32bppPARGB);
    Bitmap mask(rw, rh, Gdiplus::PixelFormat32bppARGB);
    if (texture.GetLastStatus() != Gdiplus::Ok || mask.GetLastStatus() != Gdiplus::Ok)
        return;
    {
        Graphics tg(&texture);
        CUtilities::SetGraphicsQuality(&tg, m_working.quality);
        CTextureProp fill;
        fill.SetShow(true);
        fill.SetOpacity(settings.GetOutline().GetOpacity());
        fill.SetScale(settings.GetScale());
        fill.SetColor(settings.GetColor());
        fill.SetFolder(settings.GetTextureFolder());
        fill.SetName(settings.GetTextureName());
        // The tiling starts at the map's origin, so the pattern stays put
        // when the band changes.
        m_filler->FillWithTexture(true, library, PointF(static_cast<REAL>(-rx), static_cast<REAL>(-ry)), fill, &tg, z,
                               Gdiplus::SizeF(static_cast<REAL>(rw), static_cast<REAL>(rh)), a.get(), false);
    }
    if (b && b->GetPointCount() > 0) {
        Graphics mg(&mask);
        CUtilities::SetGraphicsQuality(&mg, m_working.quality);
        const SolidBrush black(Color(0xFF000000));
        mg.FillPath(&black, b.get());
    }
    CUtilities::BlurAlpha(&mask, static_cast<int>(z * 40 * 0.5), 0, 0, 0, false);
    CUtilities::ApplyAlphaMask(&texture, &mask);
    g.DrawImage(&texture, RectF(REAL(rx), REAL(ry), REAL(rw), REAL(rh)), 0, 0, REAL(rw), REAL(rh),
                Gdiplus::UnitPixel);
}

// The halo is worked out only for the islands whose halo meets the area, in a
// window of whole pixels around them that holds all of their halo: the band
// is built where the land lies and the window is reached by whole-pixel
// moves, so a pixel of a partial render is the pixel a whole render gives
// it. (A window cut to the area would change how the rasterizer samples the
// rows that it cuts.)
void CShoreline::DrawStroke(Graphics& g, const CShorelineSettings& settings, double zoom)
{
    const double z = zoom;
    const double s = settings.GetSize();
    const int blur = static_cast<int>(std::floor(s * 0.5 * z));
    // Half the band's width off the coast, then the blur.
    const double reach = s * 0.5 * z + blur;
    const RectF area = DrawingArea(m_working.dirty, z);
    const Matrix scale(static_cast<REAL>(z), 0, 0, static_cast<REAL>(z), 0, 0);
    // Each island is filled on its own: what the rasterizer does on a row
    // then depends on that island alone, not on the others sharing the row.
    std::vector<std::unique_ptr<GraphicsPath>> islands;
    GraphicsPath land;
    for (const auto& outline : m_working.outlines) {
        if (!Reaches(*outline, z, reach, area))
            continue;
        std::unique_ptr<GraphicsPath> shape(outline->Clone());
        if (!shape)
            continue;
        shape->Transform(&scale);
        land.AddPath(shape.get(), false);
        islands.push_back(std::move(shape));
    }
    if (land.GetPointCount() == 0)
        return;
    RectF bounds;
    land.GetBounds(&bounds);
    const double grow = reach + kEdgeMargin;
    // The blur reaches the map's pixels from within grow of its edges.
    bounds = WithinMap(bounds, m_working.mapSize, z, grow);
    if (!(bounds.Width > 0 && bounds.Height > 0))
        return;
    double left = bounds.X - grow, top = bounds.Y - grow;
    double right = bounds.GetRight() + grow, bottom = bounds.GetBottom() + grow;
    const int wx = static_cast<int>(std::floor(left)), wy = static_cast<int>(std::floor(top));
    const int ww = static_cast<int>(std::ceil(right)) - wx, wh = static_cast<int>(std::ceil(bottom)) - wy;
    if (ww <= 0 || wh <= 0 || !UsableSize(ww, wh))
        return;
    Bitmap halo(ww, wh, Gdiplus::PixelFormat32bppPARGB);
    if (halo.GetLastStatus() != Gdiplus::Ok)
        return;

    // The coast widened to a band s wide, half of it over the water.
    Pen pen(Color(0xFF000000), static_cast<REAL>(s * z));
    pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    {
        Graphics hg(&halo);
        hg.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        hg.TranslateTransform(static_cast<REAL>(-wx), static_cast<REAL>(-wy));
        const int alpha = std::clamp(settings.GetOutline().GetOpacity() * 255 / 100, 0, 255);
        const SolidBrush black(Color(static_cast<Gdiplus::BYTE>(alpha), 0, 0, 0));
        for (const auto& island : islands) {
            std::unique_ptr<GraphicsPath> band(island->Clone());
            if (!band)
                continue;
            CUtilities::BuildStrokeOutline(band.get(), &pen, true, 0.25);
            hg.FillPath(&black, band.get());
        }
    }
    const Color colour(settings.GetColor());
    CUtilities::BlurAlpha(&halo, blur, colour.GetR(), colour.GetG(), colour.GetB(), true);
    {
        // The halo lies on the water only: the land is cut out of it, its
        // anti-aliased coast in proportion.
        Graphics hg(&halo);
        hg.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        hg.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
        hg.TranslateTransform(static_cast<REAL>(-wx), static_cast<REAL>(-wy));
        const SolidBrush clear(Color(0, 0, 0, 0));
        for (const auto& island : islands)
            hg.FillPath(&clear, island.get());
    }
    g.DrawImage(&halo, RectF(REAL(wx), REAL(wy), REAL(ww), REAL(wh)), 0, 0, REAL(ww), REAL(wh), Gdiplus::UnitPixel);
}
