// The shoreline generator of a map view: it renders the shoreline effect
// around the land on a worker thread of its own, so that editing never waits
// for it. The view owns one; its thread runs from the generator's
// construction to its destruction (Stop ends it earlier, when the window it
// reports to goes away first).
//
// The main thread hands it requests (Update); under the generator's mutex a
// request stores the map size, the quality and the scale, replaces the
// generator's copies of the land outlines and unites the dirty rectangle
// with the one still pending. The worker takes the pending request, renders
// it and queues the event it was given on its event target: that event is
// the only way the worker reaches anything else.
//
// A render makes no picture yet: it counts the render and records the area
// rendered (GetRenderCount, GetLastRenderedRect), and Draw draws nothing.
#pragma once

#include "map/ShorelineSettings.h"
#include "render/gdiplus/GdiPlus.h"

#include <wx/event.h>
#include <wx/gdicmn.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CLandmassItem;
class CPictureLibrary;

class CShoreline {
public:
    // Starts the worker thread.
    CShoreline();
    // Stops and joins the worker thread.
    ~CShoreline();
    CShoreline(const CShoreline&) = delete;
    CShoreline& operator=(const CShoreline&) = delete;

    // Where the worker queues eventType (a thread event) after a render;
    // null queues nothing. Safe while the worker renders: a render that ends
    // after the target changed reports to the new one.
    void SetEventTarget(wxEvtHandler* target, wxEventType eventType);
    // Ends the worker thread and waits for it: no event is queued afterwards.
    // The generator keeps its state; requests are stored but not rendered.
    void Stop();
    bool IsRunning() const;

    void SetSettings(const CShorelineSettings& settings);
    CShorelineSettings GetSettings() const;
    void SetTextureLibrary(CPictureLibrary* library);

    // A request: the map size, the top-level items (the shown ones from index
    // 1 on whose shoreline flag is set give their outlines), the preview
    // quality, the scale and the map area that changed. Threaded requests go
    // to the worker; an unthreaded one renders at once on the calling thread.
    void Update(const wxSize& mapSize, const std::vector<std::unique_ptr<CLandmassItem>>& items, int quality,
                bool threaded, double scale, const Gdiplus::RectF& dirty);
    // Draws nothing yet: a render keeps no effect bitmap.
    void Draw(Gdiplus::Graphics& g, const wxSize& mapSize);

    // What the worker did, for the view and for tests.
    int GetRenderCount() const;
    // The area rendered last (empty before the first render).
    Gdiplus::RectF GetLastRenderedRect() const;
    // The outlines of the request pending or rendered last.
    size_t GetOutlineCount() const;
    // The dirty area waiting for the worker (empty when none waits).
    Gdiplus::RectF GetPendingRect() const;

private:
    struct Request {
        wxSize mapSize;
        int quality = 2;
        double scale = 1.0;
        Gdiplus::RectF dirty;
        std::vector<std::vector<Gdiplus::PointF>> outlines;
    };

    void Run();
    void Render(const Request& request);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    bool m_dirty = false;
    Request m_pending;
    CShorelineSettings m_settings;
    CPictureLibrary* m_textureLibrary = nullptr;
    wxEvtHandler* m_target = nullptr;
    wxEventType m_eventType = wxEVT_NULL;
    int m_renderCount = 0;
    Gdiplus::RectF m_lastRendered;
    std::thread m_worker;  // last: it starts once everything above is built
};
