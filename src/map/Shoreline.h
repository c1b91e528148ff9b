// The shoreline generator of a map view: it renders the shoreline effect
// (rings, shading, a textured band or a soft halo around the land) into an
// off-screen bitmap of the whole map on a worker thread of its own, so that
// editing never waits for it. The view owns one; the shoreline options
// dialog's preview owns another and renders on its own thread.
//
// Requests (Update) store the map size, the quality, the zoom, copies of
// the land outlines and the dirty rectangle under the data mutex; waiting
// requests unite their rectangles (width 0 is the whole map and absorbs
// any other). The worker takes the request (the snapshot) and renders it
// under the bitmap mutex, then queues the event it was given on its target
// unless a newer request already waits. Draw only try-locks the bitmap:
// while a render runs (the worker takes its snapshot with the bitmap held)
// or a request waits it draws nothing and returns at once; the data it
// locks as every reader does, for the moments others hold it.
//
// Lock order is always the bitmap mutex, then the data mutex.
#pragma once

#include "map/ShorelineSettings.h"
#include "render/gdiplus/GdiPlus.h"

#include <wx/event.h>
#include <wx/gdicmn.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CLandmassItem;
class CPictureLibrary;

// The name of the generator's worker thread, as the system lists it.
inline constexpr char kShorelineThreadName[] = "qlm-shoreline";

class CShoreline {
public:
    // Starts the worker thread.
    CShoreline();
    // Stops and joins the worker thread (a render under way ends first).
    ~CShoreline();
    CShoreline(const CShoreline&) = delete;
    CShoreline& operator=(const CShoreline&) = delete;

    // Where the worker queues eventType (a thread event) after a render;
    // null queues nothing. Safe while the worker renders.
    void SetEventTarget(wxEvtHandler* target, wxEventType eventType);
    // Ends the worker thread and waits for it: no event is queued afterwards.
    // Requests are still stored but no longer rendered in the background.
    void Stop();
    bool IsRunning() const;

    // Masked assignment into the settings; the picture library stays.
    void SetSettings(const CShorelineSettings& settings);
    CShorelineSettings GetSettings() const;
    // The library the Sketch picture is looked up in (on the calling
    // thread: the worker gets its own copy of the picture).
    void SetPictureLibrary(CPictureLibrary* library);

    // A request: the map size, the top-level items (the shown ones from
    // index 1 on whose shoreline flag is set give their outlines), the
    // quality, the zoom and the area that changed (width 0: the whole map).
    // Ignored while the settings' Show is off. A background request goes to
    // the worker; an immediate one renders at once on the calling thread.
    void Update(const wxSize& mapSize, const std::vector<std::unique_ptr<CLandmassItem>>& items, int quality,
                bool background, double zoom, const Gdiplus::RectF& dirty);
    // Draws the whole effect straight into g at the zoom (export, printing);
    // waits for a render under way and leaves the bitmap as it is.
    void RenderNow(Gdiplus::Graphics& g, const wxSize& mapSize,
                   const std::vector<std::unique_ptr<CLandmassItem>>& items, int quality, double zoom);
    // Copies the bitmap (the map at the last request's zoom, one pixel of
    // it to one unit of g) to (0, 0) of g when no render holds it and no
    // request waits; else draws nothing.
    void Draw(Gdiplus::Graphics& g, const wxSize& mapSize);

    // What the generator did, for the view and for tests.
    int GetRenderCount() const;
    // The area rendered last (width 0: the whole map).
    Gdiplus::RectF GetLastRenderedRect() const;
    // The outlines of the request pending or rendered last.
    size_t GetOutlineCount() const;
    // The dirty area waiting for the worker (empty when none waits).
    Gdiplus::RectF GetPendingRect() const;
    bool IsDirty() const { return m_dirty; }
    // No request waits and the worker renders none: Draw draws the bitmap
    // now (a request taken by the worker is no longer dirty, but Draw
    // still draws nothing until its render ends).
    bool IsSettled() const { return !m_dirty && !m_rendering; }

    // --- Ring geometry of the level styles (Outline, Shade, Shadeline).
    // The share of the reach of ring n (1 nearest the coast) of levels
    // rings: (1.4^n - 1) / (1.4^levels - 1), the powers in single precision.
    static double RingRatio(int ring, int levels);
    // The offset width of the ring (the ring lies half of it off the coast).
    static int RingOffsetWidth(int size, double ratio, double zoom);
    // Alpha of the ring lines at opacity percent, of ring index i (0 nearest)
    // with the line fade, and of the fill.
    static int LineAlpha(int opacity, int index, bool lineFade);
    static int FillAlpha(int opacity);
    // The dash pattern (in pen widths) of ring index i of levels rings with
    // the progressive dash; empty for the solid first ring.
    static std::vector<float> ProgressiveDash(int index, int levels);
    // The settings with every value the generator sizes threads and bitmaps
    // by brought within its limits.
    static CShorelineSettings Limited(const CShorelineSettings& settings);

private:
    struct Request {
        wxSize mapSize;
        int quality = 2;
        double zoom = 1.0;
        Gdiplus::RectF dirty;
        std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> outlines;
        // The Sketch picture, alone in a library of its own (null: no
        // library, nothing drawn).
        std::shared_ptr<CPictureLibrary> sketchLibrary;
    };

    void Run();
    // Fills request from the items (and the settings, under the data mutex).
    void Collect(Request& request, const std::vector<std::unique_ptr<CLandmassItem>>& items);
    std::shared_ptr<CPictureLibrary> SketchLibrary();
    // With the bitmap mutex held: the working set of an immediate render.
    void TakeWorking(const wxSize& mapSize, const std::vector<std::unique_ptr<CLandmassItem>>& items, int quality,
                     double zoom, const Gdiplus::RectF& dirty);
    void RenderWorking();
    void ReportDone();

    void DrawStyles(Gdiplus::Graphics& g, const CShorelineSettings& settings, double zoom);
    void DrawLevels(Gdiplus::Graphics& g, const CShorelineSettings& settings, double zoom);
    void DrawSketch(Gdiplus::Graphics& g, const CShorelineSettings& settings, double zoom);
    // The band of one group of outlines (at the zoom) that no other band
    // meets.
    void DrawSketchGroup(Gdiplus::Graphics& g, const CShorelineSettings& settings, double zoom,
                         const std::vector<const Gdiplus::GraphicsPath*>& group);
    void DrawStroke(Gdiplus::Graphics& g, const CShorelineSettings& settings, double zoom);

    // Data mutex: settings, pending request, target, counters.
    mutable std::mutex m_dataMutex;
    // Bitmap mutex: the bitmap and the working request.
    mutable std::mutex m_bitmapMutex;
    std::condition_variable m_wake;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_dirty{false};
    // The worker took a request and has not yet let the bitmap go.
    std::atomic<bool> m_rendering{false};
    CShorelineSettings m_settings;
    Request m_pending;
    CShorelineSettings m_workingSettings;
    Request m_working;
    std::unique_ptr<Gdiplus::Bitmap> m_bitmap;
    // The item whose texture filler paints the Sketch band; made on the
    // owner's thread, used under the bitmap mutex.
    std::unique_ptr<CLandmassItem> m_filler;
    // The private library of the last Sketch picture resolved, and its file.
    std::shared_ptr<CPictureLibrary> m_sketchLibrary;
    wxString m_sketchPath;
    wxEvtHandler* m_target = nullptr;
    wxEventType m_eventType = wxEVT_NULL;
    int m_renderCount = 0;
    Gdiplus::RectF m_lastRendered;
    size_t m_lastOutlineCount = 0;
    std::thread m_worker;  // last: it starts once everything above is built
};
