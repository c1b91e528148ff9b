// qlm_sample_shot: the picture of a map as the program shows it, for the
// documentation. It starts the program's own main frame (under a display:
// xvfb-run), opens the map through the document manager, takes the view's
// render of the whole map at 100 % and writes it scaled to the width asked
// for as a PNG file. Given new:<theme> in place of a map file, it runs File >
// New instead, chooses the theme in the new-map dialog, and on the new map
// draws a user's first strokes of a map of that kind ("Dungeon": two rooms,
// a corridor, doors, stairs, a pool, a torch; "City": a river and its bridge,
// a road through a gate, walls, towers, houses, a garden) with the items'
// own records, which the theme gave, and takes the picture of it. Given
// window:<map file>, it opens the map as File > "Open Sample Map..." does,
// in the window filling the screen,
// fits the map into the canvas and takes the picture of the whole window as
// the screen shows it (menus, toolbars, palette, panes), scaled to the
// width.
//
//     qlm_sample_shot <resources folder> <map file> <png file> [width]
//     qlm_sample_shot <resources folder> new:<theme> <png file> [width]
//     qlm_sample_shot <resources folder> window:<map file> <png file> [width]
//
// tools/screenshot.sh builds and runs it for the pictures of docs/images/.
// It is built on request only, never by `make run` or `make test`.
#include "CityMaker.h"
#include "DungeonMaker.h"

#include "app/DocManagerFactory.h"
#include "app/MainFrameWx.h"
#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "render/DataFolders.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/NewMapDlg.h"
#include "view/QLMView.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/sstream.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>

namespace {

using Gdiplus::PointF;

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

// The user of File > "Open Sample Map...": chooses the map file in its
// chooser.
class SampleMapUser : public wxModalDialogHook {
public:
    explicit SampleMapUser(const wxString& map) : m_map(map) { Register(); }
    ~SampleMapUser() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        if (!files) {
            std::fprintf(stderr, "dialog cancelled: %s\n", dialog->GetTitle().utf8_str().data());
            return wxID_CANCEL;
        }
        // The toolkit's chooser takes the path in a while.
        files->SetPath(m_map);
        for (int waited = 0; files->GetPath() != m_map && waited < 10000; waited += 10) {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    wxString m_map;
};

// The user of File > New: chooses the theme in the new-map dialog and
// presses OK.
class NewMapUser : public wxModalDialogHook {
public:
    explicit NewMapUser(const wxString& theme) : m_theme(theme) { Register(); }
    ~NewMapUser() override { Unregister(); }
    bool chosen = false;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* newMap = dynamic_cast<CNewMapDlg*>(dialog);
        if (!newMap) {
            std::fprintf(stderr, "dialog cancelled: %s\n", dialog->GetTitle().utf8_str().data());
            return wxID_CANCEL;
        }
        newMap->InitDialog();
        auto* choice = dynamic_cast<wxChoice*>(newMap->FindWindow(CNewMapDlg::ID_THEME));
        const int entry = choice ? choice->FindString(m_theme, true) : wxNOT_FOUND;
        if (entry == wxNOT_FOUND) {
            std::fprintf(stderr, "no theme %s in the new-map dialog\n", m_theme.utf8_str().data());
            return wxID_CANCEL;
        }
        choice->SetSelection(entry);
        wxCommandEvent picked(wxEVT_CHOICE, CNewMapDlg::ID_THEME);
        picked.SetEventObject(choice);
        picked.SetInt(entry);
        choice->GetEventHandler()->ProcessEvent(picked);
        chosen = true;
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    wxString m_theme;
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

// The active view's whole map at 100 %, scaled to the width, as a PNG file.
bool ShootActiveMap(CMainFrameWx& frame, const wxString& png, int width)
{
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

bool Shoot(CMainFrameWx& frame, const wxString& map, const wxString& png, int width)
{
    if (!frame.GetDocumentManager()->CreateDocument(map, wxDOC_SILENT) ||
        !RunUntil([] { return GetActiveView() && GetActiveView()->IsReady(); })) {
        std::fprintf(stderr, "cannot open %s\n", map.utf8_str().data());
        return false;
    }
    return ShootActiveMap(frame, png, width);
}

// The whole window with the map open and fitted to the screen, as the
// screen shows it, scaled to the width, as a PNG file.
bool ShootWindow(CMainFrameWx& frame, const wxString& map, const wxString& png, int width)
{
    // Opened as the user opens a sample: under its name, with no file.
    {
        SampleMapUser user(map);
        wxCommandEvent sample(wxEVT_MENU, 8006);  // File > "Open Sample Map..."
        frame.ProcessWindowEvent(sample);
    }
    if (!RunUntil([] { return GetActiveView() && GetActiveView()->IsReady(); })) {
        std::fprintf(stderr, "cannot open %s\n", map.utf8_str().data());
        return false;
    }
    CQLMView* view = GetActiveView();
    // The window filling the screen, as at a first start, and its panes laid
    // out before the map is fitted into the canvas they leave.
    frame.SetSize(wxGetClientDisplayRect());
    int rounds = 0;
    RunUntil([&] { return ++rounds > 100; });
    wxCommandEvent fit(wxEVT_MENU, 8101);  // View > Fit To Screen
    frame.ProcessWindowEvent(fit);
    if (view->GetShorelineSettings().GetShow() &&
        !RunUntil([&] { return !view->GetShoreline().IsDirty() && view->GetShoreline().GetRenderCount() > 0; }))
        std::fprintf(stderr, "the shoreline did not come\n");
    // Every window painted.
    rounds = 0;
    RunUntil([&] { return ++rounds > 300; });
    const wxRect box = frame.GetScreenRect();
    wxBitmap whole(box.GetSize());
    {
        wxScreenDC screen;
        wxMemoryDC into(whole);
        into.Blit(0, 0, box.width, box.height, &screen, box.x, box.y);
    }
    const int height = int(double(box.height) * width / box.width + 0.5);
    const wxImage shot = whole.ConvertToImage().Scale(width, height, wxIMAGE_QUALITY_HIGH);
    const bool ok = shot.SaveFile(png, wxBITMAP_TYPE_PNG);
    std::printf("%s %s (%d x %d)\n", ok ? "wrote" : "FAILED", png.utf8_str().data(), width, height);
    for (wxDocument* document : frame.GetDocumentManager()->GetDocumentsVector())
        document->Modify(false);
    return ok;
}

// A user's first strokes on a new dungeon map, every item as its tool makes
// it with the map's own records: two rooms joined by a corridor through two
// doors, a flight of stairs, a pool, a torch and a room number.
void FirstDungeonStrokes(sample::DungeonMaker& map)
{
    map.Outline<CRoomItem>(ItemType::ClosedArea, {{800, 700}, {1600, 700}, {1600, 1400}, {800, 1400}}, L"Hall");
    map.Outline<CRoomItem>(ItemType::ClosedArea, sample::Polygon({2500, 1050}, 380, 8, float(M_PI / 8)),
                           L"Great Hall");
    map.Line<CCorridorItem>(ItemType::Corridor, {{1580, 1050}, {2170, 1050}}, L"Passage");
    map.Opening({1600, 1050}, DoorStyle::Plain, 80, L"Hall Door");
    map.Opening({2149, 1050}, DoorStyle::VerticalSplit, 80, L"Great Doors");
    map.Line<CStairsItem>(ItemType::Stairs, {{950, 780}, {950, 1000}}, L"Stairs Down");
    map.Outline<CPoolItem>(ItemType::Pool, sample::Polygon({1250, 1150}, 130, 10), L"Pool");
    map.Light({2500, 1050}, L"Torch");
    map.Label(L"1", {1450, 1300}, 60, false, sample::kInk);
}

// A user's first strokes on a new city map: a river with a bridge, the
// road over it through a gate between two walls with their towers, a row of
// houses on each side of the road and a garden.
void FirstCityStrokes(sample::CityMaker& map)
{
    map.Line(ItemType::Stream, {{2600, 0}, {2500, 800}, {2650, 1600}, {2550, 2500}}, L"River",
             CToolSettings::kPenFractal);
    map.Line(ItemType::Road, {{0, 1250}, {2460, 1240}, {2720, 1230}, {3750, 1220}}, L"High Road");
    map.Line(ItemType::Bridge, {{2460, 1240}, {2720, 1230}}, L"Bridge");
    map.Wall({{600, 1150}, {700, 500}, {1800, 400}, {2450, 500}}, L"North Wall");
    map.Wall({{600, 1350}, {700, 2000}, {1800, 2100}, {2420, 2000}}, L"South Wall");
    map.Tower({600, 1150}, CWallTowerItem::kRound, L"Gate Tower");
    map.Tower({600, 1350}, CWallTowerItem::kRound, L"Gate Tower");
    for (const PointF& at : {PointF(700, 500), PointF(1800, 400), PointF(700, 2000), PointF(1800, 2100)})
        map.Tower(at, CWallTowerItem::kSquare, L"Wall Tower");
    std::mt19937 random(1);
    map.Row(PointF(1000, 1110), true, 4, 130, 90, random, {sample::kTiles});
    map.Row(PointF(1000, 1290), true, 4, 130, 100, random, {sample::kTiles});
    map.Plot({{1000, 1500}, {1560, 1500}, {1560, 1800}, {1000, 1800}}, L"Garden", 0xFFB9C48F);
    map.Label(L"High Road", PointF(), 45, true, sample::kInk, {{150, 1190}, {600, 1190}});
}

// File > New with the theme chosen, the first strokes of a map of its kind
// drawn on the new map, and the picture of the whole map.
bool ShootNewMap(CMainFrameWx& frame, const wxString& theme, const wxString& png, int width)
{
    NewMapUser user(theme);
    frame.NewMap(1);
    if (!user.chosen || !RunUntil([] { return GetActiveView() && GetActiveView()->IsReady(); }))
        return false;
    CAtlavantDoc& doc = *GetActiveView()->GetMapDocument();
    const wxString made = doc.GetTheme().GetName();
    if (made != theme) {
        std::fprintf(stderr, "the new map is of theme \"%s\"\n", made.utf8_str().data());
        return false;
    }
    // The first strokes, saved and the map closed (before the makers' art
    // it draws with goes); the whole map as it opens again.
    const wxString saved = wxFileName::CreateTempFileName(wxS("qlm-shot")) + wxS(".qlm");
    const auto close = [&frame] {
        wxDocument* document = GetActiveView()->GetDocument();
        document->Modify(false);
        frame.GetDocumentManager()->CloseDocument(document, true);
        return RunUntil([] { return GetActiveView() == nullptr; });
    };
    if (theme == wxS("Dungeon")) {
        sample::DungeonMaker strokes(doc);
        FirstDungeonStrokes(strokes);
        if (!strokes.Save(saved) || !close())
            return false;
    } else if (theme == wxS("City")) {
        sample::CityMaker strokes(doc);
        FirstCityStrokes(strokes);
        if (!strokes.Save(saved) || !close())
            return false;
    } else {
        return true;
    }
    const bool ok = Shoot(frame, saved, png, width);
    wxRemoveFile(saved);
    wxRemoveFile(saved.BeforeLast('.'));
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s <resources folder> <map file> | new:<theme> | window:<map file> <png file> [width]\n", argv[0]);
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
            if (map.StartsWith(wxS("new:")))
                ok = ShootNewMap(*frame, map.Mid(4), png, width);
            else if (map.StartsWith(wxS("window:")))
                ok = ShootWindow(*frame, map.Mid(7), png, width);
            else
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
