// A new user's first map: the program's frame started with a fresh home
// folder and a fixed random seed, a new map, the Landmass Tool picked in the
// tool palette and a pentagon drawn with real pointer input on the canvas;
// then what the map holds, what the window shows, and the same again after
// the map went through a file of each form.
#include <gtest/gtest.h>

#include "app/DocManagerFactory.h"
#include "app/MainFrameWx.h"
#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "document/UpdateMgr.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassProperties.h"
#include "io/MapSettings.h"
#include "map/CanvasProperties.h"
#include "render/DataFolders.h"
#include "ui/ToolTable.h"
#include "ui/ToolWnd.h"
#include "view/AtlavantDocManager.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"
#include "view/ViewHost.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Last: its X11 headers define names the program's headers use.
#include "support/GuiTestSupport.h"

using Gdiplus::PointF;
using qlmtest::PumpUntil;

namespace {

constexpr uint32_t kSeed = 20261217;
constexpr Gdiplus::ARGB kLandFill = 0xFFC6A26F;
const wxSize kMapSize(1000, 800);

// What a map shows of its drawn landmass, to compare before and after a file.
struct LandmassRecord {
    std::vector<PointF> points;
    std::vector<Gdiplus::BYTE> types;
    std::unique_ptr<CItemProperties> properties;
    wxString name;
};

LandmassRecord Record(CItem& item)
{
    LandmassRecord r;
    Gdiplus::GraphicsPath* path = item.GetPath();
    const int n = path ? path->GetPointCount() : 0;
    r.points.resize(size_t(n));
    r.types.resize(size_t(n));
    if (n > 0) {
        path->GetPathPoints(r.points.data(), n);
        path->GetPathTypes(r.types.data(), n);
    }
    r.properties.reset(item.GetProperties()->Clone());
    r.name = item.GetProperties()->GetName().GetName();
    return r;
}

std::vector<Gdiplus::ARGB> Pixels(Gdiplus::Bitmap* bitmap)
{
    std::vector<Gdiplus::ARGB> out;
    if (!bitmap)
        return out;
    for (int y = 0; y < int(bitmap->GetHeight()); ++y)
        for (int x = 0; x < int(bitmap->GetWidth()); ++x)
            out.push_back(qlmtest::PixelAt(*bitmap, x, y));
    return out;
}

Gdiplus::ARGB Argb(const qlmtest::Rgb& c)
{
    return 0xFF000000u | (Gdiplus::ARGB(c.r) << 16) | (Gdiplus::ARGB(c.g) << 8) | Gdiplus::ARGB(c.b);
}

class FirstUse : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_home = FreshHome();
        ASSERT_FALSE(m_home.empty());
        if (const char* home = getenv("HOME"))
            m_oldHome = home;
        setenv("HOME", m_home.c_str(), 1);
        m_oldResources = GetResourceFolder();
        SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
        wxStringInputStream in(wxString{});
        delete wxConfigBase::Set(new wxFileConfig(in));
        m_manager.reset(CreateDocManager());
        frame = new CMainFrameWx;
        ASSERT_TRUE(frame->Create(m_manager.get(), nullptr, wxID_ANY, wxS("Quillmere"), wxPoint(0, 0),
                                  wxSize(1200, 940)));
        frame->Show();
        qlmtest::Settle();
    }
    void TearDown() override
    {
        if (view)
            view->SetRoutineObserver(nullptr);
        if (frame) {
            for (wxDocument* document : m_manager->GetDocumentsVector())
                document->Modify(false);
            frame->Close(true);
            EXPECT_TRUE(PumpUntil([] { return GetViewHost() == nullptr; }));
        }
        m_manager.reset();
        delete wxConfigBase::Set(nullptr);
        SetResourceFolder(m_oldResources);
        if (m_oldHome.empty())
            unsetenv("HOME");
        else
            setenv("HOME", m_oldHome.c_str(), 1);
        for (const char* extension : {"qlm", "qlmx"})
            wxRemoveFile(wxString(m_home) + wxS("/pentagon.") + extension);
    }

    // An empty home folder of the test program's own, removed when the
    // program ends: the toolkit keeps the folder it first saw for its list
    // of recently used files and writes it while idle, after the test.
    static std::string FreshHome()
    {
        static std::string home;
        if (home.empty()) {
            char pattern[] = "/tmp/qlm-first-use-XXXXXX";
            if (!mkdtemp(pattern))
                return {};
            home = pattern;
            std::atexit([] { wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE); });
        }
        return home;
    }

    // File > New; the new map's view becomes the one the input goes to.
    void NewMap()
    {
        wxCommandEvent fileNew(wxEVT_MENU, wxID_NEW);
        frame->ProcessWindowEvent(fileNew);
        ASSERT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView()->IsReady(); }));
        qlmtest::Settle();
        Watch(GetActiveView());
        CAtlavantDoc* map = view->GetMapDocument();
        map->SetRandomSeed(kSeed);
        // The new-map dialog that offers a size is still to come: the map
        // takes one as that dialog will hand it over.
        CMapSettings settings = map->GetDocVars().GetMapSettings();
        settings.Size = kMapSize;
        map->SetMapSettings(settings);
        view->GetDocument()->UpdateAllViews();
        qlmtest::Settle();
    }
    void Watch(CQLMView* shown)
    {
        view = shown;
        view->SetRoutineObserver([this](const CRoutineCall& c) { calls.push_back({c.routine, c.point}); });
    }

    // Clicks the palette button of the tool the palette names so.
    void PickTool(const wxString& name)
    {
        CToolWnd* palette = frame->GetToolPalette();
        ASSERT_NE(palette, nullptr);
        int tool = TOOL_NONE;
        for (int t = 0; t < TOOL_NONE; ++t)
            if (wxGetTranslation(FindToolInfo(t)->tooltip) == name)
                tool = t;
        ASSERT_NE(tool, TOOL_NONE) << name;
        wxBitmapToggleButton* button = palette->GetToolButton(tool);
        ASSERT_TRUE(button && button->IsShownOnScreen()) << name;
        const wxRect box = button->GetScreenRect();
        wxUIActionSimulator sim;
        sim.MouseMove(box.GetLeft() + box.GetWidth() / 2, box.GetTop() + box.GetHeight() / 2);
        qlmtest::Flush();
        sim.MouseClick(wxMOUSE_BTN_LEFT);
        ASSERT_TRUE(PumpUntil([&] { return frame->GetViewContext().ToolId == tool; })) << name;
        qlmtest::Flush();
    }

    // The canvas's client area (canvas pixels) left of the tool palette
    // where the palette floats over it.
    wxRect FreeCanvasRect() const
    {
        CMapWindow* canvas = view->GetCanvas();
        wxRect free(canvas->GetClientSize());
        wxWindow* palette = wxGetTopLevelParent(frame->GetToolPalette());
        if (palette && palette != frame) {
            const wxRect over = palette->GetScreenRect();
            const wxPoint origin = canvas->ClientToScreen(wxPoint(0, 0));
            if (over.x > origin.x && over.x < origin.x + free.width)
                free.width = over.x - origin.x;
        }
        return free;
    }
    // The canvas pixel of a map point.
    wxPoint CanvasPoint(const PointF& p) const
    {
        const wxRect r = view->MapToDeviceRect(DRAW_FULL, Gdiplus::RectF(p.X, p.Y, 0, 0));
        return r.GetTopLeft();
    }
    // A left click on the canvas at a map point, as the pointer gives it:
    // moved there first (the hover prepares the press), then pressed and
    // released; waits until the view has seen the release.
    void ClickMap(const PointF& p)
    {
        CMapWindow* canvas = view->GetCanvas();
        const wxPoint at = CanvasPoint(p);
        ASSERT_TRUE(FreeCanvasRect().Contains(at)) << at.x << ", " << at.y;
        const size_t releases = Count("LandmassButtonUp");
        wxUIActionSimulator sim;
        sim.MouseMove(canvas->ClientToScreen(at));
        ASSERT_TRUE(PumpUntil([&] {
            const PointF c = view->GetViewContext().CursorPoint;
            return std::fabs(c.X - p.X) <= 2 && std::fabs(c.Y - p.Y) <= 2;
        }));
        sim.MouseClick(wxMOUSE_BTN_LEFT);
        ASSERT_TRUE(PumpUntil([&] { return Count("LandmassButtonUp") > releases; }));
    }
    size_t Count(const char* routine) const
    {
        size_t n = 0;
        for (const auto& c : calls)
            n += c.first == routine;
        return n;
    }

    // The first use up to the drawn pentagon, for the tests that go on from
    // it: a new map, the Landmass Tool from the palette, the five corners of
    // a pentagon on a circle 400 units across with the default pen, and a
    // click on the start marker. Returns the new landmass (null when none
    // came); centre and corners say where it lies.
    CLandmassItem* DrawPentagon()
    {
        NewMap();
        if (!view)
            return nullptr;
        PickTool(wxS("Landmass Tool"));
        // Round the middle of the part of the canvas that no floating pane
        // covers (the palette floats over its right side at first).
        const wxRect free = FreeCanvasRect();
        centre = view->DeviceToMap(
            PointF(Gdiplus::REAL(free.x + free.width / 2), Gdiplus::REAL(free.y + free.height / 2)));
        for (int k = 0; k < 5; ++k) {
            const double a = -M_PI / 2 + k * 2 * M_PI / 5;
            corners.emplace_back(Gdiplus::REAL(centre.X + 200 * std::cos(a)),
                                 Gdiplus::REAL(centre.Y + 200 * std::sin(a)));
        }
        itemsBefore = view->GetItemCount();
        stepBefore = view->GetMapDocument()->GetUndoHistory().GetNewest();
        for (const PointF& p : corners)
            ClickMap(p);
        ClickMap(corners.front());
        if (!PumpUntil([&] { return view->GetItemCount() > itemsBefore; }))
            return nullptr;
        // The tool is set up again for the next landmass.
        qlmtest::Flush();
        return static_cast<CLandmassItem*>(view->GetItemAt(view->GetItemCount() - 1));
    }

    // The colour the X server shows at a map point of the canvas, once the
    // window has painted it.
    Gdiplus::ARGB ShownAt(const PointF& p, Gdiplus::ARGB expected)
    {
        Gdiplus::ARGB shown = 0;
        PumpUntil([&] {
            qlmtest::CScreenPixels screen(view->GetCanvas());
            const wxPoint at = CanvasPoint(p);
            shown = screen.IsValid() ? Argb(screen.At(at.x, at.y)) : 0;
            return shown == expected;
        });
        return shown;
    }

    CMainFrameWx* frame = nullptr;
    CQLMView* view = nullptr;
    std::vector<std::pair<std::string, PointF>> calls;
    PointF centre;
    std::vector<PointF> corners;
    int itemsBefore = 0;
    int stepBefore = 0;
    std::string m_home;

private:
    std::string m_oldHome;
    wxString m_oldResources;
    std::unique_ptr<wxDocManager> m_manager;
};

TEST_F(FirstUse, APentagonDrawnWithTheLandmassToolSurvivesBothFileForms)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();

    // One landmass with a fractal coast: far more points than clicks.
    EXPECT_EQ(view->GetItemCount(), itemsBefore + 1);
    ASSERT_NE(land->GetPath(), nullptr);
    EXPECT_GT(land->GetPath()->GetPointCount(), 50);
    EXPECT_EQ(view->GetInProgressItem(int(ItemType::Landmass))->GetPointCount(), 0);
    // One undo step records the addition.
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), stepBefore + 1);
    const CUndoRecord step = doc->GetUndoHistory().GetRecord(doc->GetUndoHistory().GetNewest());
    EXPECT_EQ(step.Action, UNDO_ACTION_ADD);
    EXPECT_EQ(step.Subject, UNDO_SUBJECT_LANDMASS);
    EXPECT_EQ(view->GetViewContext().ToolId, TOOL_LANDMASS);

    // The window: land at the centre, the canvas well outside the coast.
    const Gdiplus::ARGB canvasColour = 0xFF000000u | view->GetCanvasProperties().GetFill().GetColor();
    const PointF outside(centre.X, centre.Y + 300);
    EXPECT_EQ(ShownAt(centre, kLandFill), kLandFill);
    EXPECT_EQ(ShownAt(outside, canvasColour), canvasColour);

    view->PaintToBuffer();
    const std::vector<Gdiplus::ARGB> pixels = Pixels(view->GetMapBitmap());
    ASSERT_FALSE(pixels.empty());
    const LandmassRecord drawn = Record(*land);
    const int index = view->GetItemCount() - 1;

    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        const wxString path = wxString(m_home) + wxS("/pentagon.") + extension;
        wxDocument* document = view->GetDocument();
        ASSERT_TRUE(document->OnSaveDocument(path));
        view->SetRoutineObserver(nullptr);
        view = nullptr;
        ASSERT_TRUE(document->GetDocumentManager()->CloseDocument(document, true));
        ASSERT_TRUE(PumpUntil([] { return GetActiveView() == nullptr; }));

        wxDocument* reopened = frame->GetDocumentManager()->CreateDocument(path, wxDOC_SILENT);
        ASSERT_NE(reopened, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView()->IsReady(); }));
        Watch(GetActiveView());
        ASSERT_EQ(view->GetItemCount(), index + 1);
        const LandmassRecord read = Record(*view->GetItemAt(index));
        EXPECT_EQ(read.points, drawn.points);
        EXPECT_EQ(read.types, drawn.types);
        EXPECT_TRUE(*static_cast<CLandmassProperties*>(read.properties.get()) ==
                    *static_cast<CLandmassProperties*>(drawn.properties.get()));
        EXPECT_EQ(read.name, drawn.name);
        view->PaintToBuffer();
        EXPECT_TRUE(Pixels(view->GetMapBitmap()) == pixels);
        EXPECT_EQ(ShownAt(centre, kLandFill), kLandFill);
    }
}

}  // namespace
