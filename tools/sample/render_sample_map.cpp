// qlm_sample_shot: the picture of a map as the program shows it, for the
// documentation. It starts the program's own main frame (under a display:
// xvfb-run), opens the map through the document manager, takes the view's
// render of the whole map at 100 % and writes it scaled to the width asked
// for as a PNG file.
//
//     qlm_sample_shot <resources folder> <map file> <png file> [width]
//
// tools/screenshot.sh builds and runs it for docs/images/overland-sample.png.
// It is built on request only, never by `make run` or `make test`.
#include "app/DocManagerFactory.h"
#include "app/MainFrameWx.h"
#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "render/DataFolders.h"
#include "render/gdiplus/GdiPlus.h"
#include "view/QLMView.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/sstream.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

class ShotApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// Nobody is there to answer: every dialog is cancelled, and named.
class NobodyAnswers : public wxModalDialogHook {
public:
    NobodyAnswers() { Register(); }
    ~NobodyAnswers() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        std::fprintf(stderr, "dialog cancelled: %s\n", dialog->GetTitle().utf8_str().data());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// Lets the program work (its idle and background work included) until done
// holds, for at most about a minute.
bool RunUntil(const std::function<bool()>& done)
{
    for (int waited = 0; !done(); waited += 10) {
        if (waited > 60000)
            return false;
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        wxMilliSleep(10);
    }
    return true;
}

bool Shoot(CMainFrameWx& frame, const wxString& map, const wxString& png, int width)
{
    if (!frame.GetDocumentManager()->CreateDocument(map, wxDOC_SILENT) ||
        !RunUntil([] { return GetActiveView() && GetActiveView()->IsReady(); })) {
        std::fprintf(stderr, "cannot open %s\n", map.utf8_str().data());
        return false;
    }
    CQLMView* view = GetActiveView();
    // The shoreline is rendered in the background: the picture waits for it.
    if (view->GetShorelineSettings().GetShow() &&
        !RunUntil([&] { return !view->GetShoreline().IsDirty() && view->GetShoreline().GetRenderCount() > 0; }))
        std::fprintf(stderr, "the shoreline did not come\n");
    const wxSize size = view->GetMapDocument()->GetDocVars().GetMapSettings().Size;
    const std::unique_ptr<Gdiplus::Bitmap> whole = view->RenderMapArea(wxRect(size));
    if (!whole)
        return false;
    const int height = int(double(size.y) * width / size.x + 0.5);
    Gdiplus::Bitmap shot(width, height, Gdiplus::PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&shot);
        g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
        g.DrawImage(whole.get(), Gdiplus::RectF(0, 0, Gdiplus::REAL(width), Gdiplus::REAL(height)), 0, 0,
                    Gdiplus::REAL(size.x), Gdiplus::REAL(size.y), Gdiplus::UnitPixel);
    }
    const bool ok = shot.Save(png.ToStdWstring(), L"image/png") == Gdiplus::Ok;
    std::printf("%s %s (%d x %d)\n", ok ? "wrote" : "FAILED", png.utf8_str().data(), width, height);
    for (wxDocument* document : frame.GetDocumentManager()->GetDocumentsVector())
        document->Modify(false);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s <resources folder> <map file> <png file> [width]\n", argv[0]);
        return 2;
    }
    const wxString resources = wxString::FromUTF8(argv[1]);
    const wxString map = wxString::FromUTF8(argv[2]);
    const wxString png = wxString::FromUTF8(argv[3]);
    const int width = argc == 5 ? std::atoi(argv[4]) : 1200;
    wxDisableAsserts();
    wxApp::SetInstance(new ShotApp);
    int one = 1;
    char name[] = "qlm_sample_shot";
    char* args[] = {name, nullptr};
    if (!wxEntryStart(one, args)) {
        std::fprintf(stderr, "cannot start the GUI (no display?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    wxInitAllImageHandlers();
    if (Gdiplus::EnsureStartup() != Gdiplus::Ok) {
        std::fprintf(stderr, "cannot start the drawing library\n");
        return 1;
    }
    SetResourceFolder(resources);
    SetDataRoot(resources);
    // Settings held in memory: the user's own are neither read nor written.
    wxStringInputStream in{wxString()};
    delete wxConfigBase::Set(new wxFileConfig(in));
    bool ok = false;
    {
        NobodyAnswers nobody;
        std::unique_ptr<wxDocManager> manager(CreateDocManager());
        auto* frame = new CMainFrameWx;
        if (frame->Create(manager.get(), nullptr, wxID_ANY, wxS("Quillmere"), wxPoint(0, 0), wxSize(1200, 900))) {
            frame->Show();
            ok = Shoot(*frame, map, png, width);
            frame->Close(true);
            // The frame and its panes are gone before the manager goes.
            RunUntil([] { return wxTopLevelWindows.empty(); });
        }
    }
    delete wxConfigBase::Set(nullptr);
    wxEntryCleanup();
    return ok ? 0 : 1;
}
