// The map view of the view's benchmarks: the GUI tests' main frame with one
// new map, whose canvas is hidden with the client size given, so that it
// paints only when asked to (PaintToBuffer). Needs the toolkit started
// (qlmbench::Ready).
#pragma once

#include "view/QLMView.h"

#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "view/MapWindow.h"

namespace qlmbench {

struct CViewBenchFixture {
    CViewBenchFixture(const wxSize& map, const wxSize& client)
    {
        Gdiplus::EnsureStartup();
        frame = new qlmtest::CTestMainFrame;
        frame->advanced.SetCenterWhenZoomedOut(true);
        view = frame->NewMap(map);
        if (!view)
            return;
        doc = view->GetMapDocument();
        view->GetCanvas()->Hide();
        view->GetCanvas()->SetClientSize(client);
        view->UpdateVirtualSize();
    }
    ~CViewBenchFixture()
    {
        if (wxWindow* canvas = view ? view->GetCanvas() : nullptr; canvas && canvas->HasCapture())
            canvas->ReleaseMouse();
        frame->CloseAllMaps();
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }
    CViewBenchFixture(const CViewBenchFixture&) = delete;
    CViewBenchFixture& operator=(const CViewBenchFixture&) = delete;

    // Gives an item of the map a picture cell of its own, as the document
    // does when it takes the item in; the item keeps its id.
    void AttachCacheCell(CItem& item)
    {
        const int32_t id = item.GetId();
        item.AttachRenderCache(doc->NewCacheCell());
        item.SetId(id);
    }

    // A mode-0 request and its paint.
    void PaintWhole()
    {
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, Gdiplus::PointF(-1, -1));
        view->PaintToBuffer();
    }

    qlmtest::CTestMainFrame* frame = nullptr;
    CQLMView* view = nullptr;
    CAtlavantDoc* doc = nullptr;
};

}  // namespace qlmbench
