#include "map/Shoreline.h"

#include "items/landmass/LandmassItem.h"
#include "render/Utilities.h"

namespace {

std::vector<Gdiplus::PointF> OutlineOf(CLandmassItem& item)
{
    std::vector<Gdiplus::PointF> points;
    const Gdiplus::GraphicsPath* path = item.GetPath();
    const int count = path ? path->GetPointCount() : 0;
    if (count > 0) {
        points.resize(size_t(count));
        if (path->GetPathPoints(points.data(), count) != Gdiplus::Ok)
            points.clear();
    }
    return points;
}

}  // namespace

CShoreline::CShoreline() : m_worker([this] { Run(); }) {}

CShoreline::~CShoreline()
{
    Stop();
}

void CShoreline::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_target = nullptr;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

bool CShoreline::IsRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_stop;
}

void CShoreline::SetEventTarget(wxEvtHandler* target, wxEventType eventType)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_target = target;
    m_eventType = eventType;
}

void CShoreline::SetSettings(const CShorelineSettings& settings)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_settings = settings;
}

CShorelineSettings CShoreline::GetSettings() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_settings;
}

void CShoreline::SetTextureLibrary(CPictureLibrary* library)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_textureLibrary = library;
}

void CShoreline::Update(const wxSize& mapSize, const std::vector<std::unique_ptr<CLandmassItem>>& items,
                        int quality, bool threaded, double scale, const Gdiplus::RectF& dirty)
{
    // The outlines are copied here, on the caller's thread: the worker never
    // touches an item.
    std::vector<std::vector<Gdiplus::PointF>> outlines;
    for (size_t i = 1; i < items.size(); ++i) {
        CLandmassItem* item = items[i].get();
        if (item && item->IsShown() && item->IsShorelineVisible())
            outlines.push_back(OutlineOf(*item));
    }
    if (!threaded) {
        Request request;
        request.mapSize = mapSize;
        request.quality = quality;
        request.scale = scale;
        request.dirty = dirty;
        request.outlines = std::move(outlines);
        Render(request);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.mapSize = mapSize;
        m_pending.quality = quality;
        m_pending.scale = scale;
        m_pending.outlines = std::move(outlines);
        m_pending.dirty = m_dirty ? CUtilities::UniteShown(m_pending.dirty, dirty) : dirty;
        m_dirty = true;
    }
    m_wake.notify_all();
}

void CShoreline::Draw(Gdiplus::Graphics& /*g*/, const wxSize& /*mapSize*/)
{
    // Draws nothing yet: a render keeps no effect bitmap.
}

int CShoreline::GetRenderCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_renderCount;
}

Gdiplus::RectF CShoreline::GetLastRenderedRect() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastRendered;
}

size_t CShoreline::GetOutlineCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending.outlines.size();
}

Gdiplus::RectF CShoreline::GetPendingRect() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_dirty ? m_pending.dirty : Gdiplus::RectF();
}

void CShoreline::Render(const Request& request)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_renderCount;
    m_lastRendered = request.dirty;
}

void CShoreline::Run()
{
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || m_dirty; });
            if (m_stop)
                return;
            request = m_pending;
            m_dirty = false;
        }
        Render(request);
        std::lock_guard<std::mutex> lock(m_mutex);
        // Queued under the mutex: Stop and SetEventTarget wait for it, so no
        // event reaches a target after it was taken away.
        if (m_target && !m_stop)
            wxQueueEvent(m_target, new wxThreadEvent(m_eventType));
    }
}
