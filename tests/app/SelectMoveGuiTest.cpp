// A new user's first edit, end to end in the program's own frame: a map with
// one landmass; the Select tool picked from the tool palette selects it by a
// click inside and its frame shows; the Transform tool drags it by (+50, +30)
// and its outline moves by as much on the screen; the move is one undo step
// that the frame's Undo and Redo take back and do again; saved in both file
// forms and reopened, the landmass keeps the moved outline.
#include "app/DocManagerFactory.h"
#include "app/MainFrameWx.h"
#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "document/TestDocument.h"
#include "items/landmass/LandmassItem.h"
#include "render/DataFolders.h"
#include "ui/ToolWnd.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"
#include "view/ViewCommandIds.h"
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

#include <unistd.h>

// Last: its X11 headers define names the program's headers use.
#include "support/GuiTestSupport.h"

namespace {

using Gdiplus::PointF;
using Gdiplus::RectF;
using qlmtest::Flush;
using qlmtest::PumpUntil;

// The frame's Edit > Undo and Redo commands.
constexpr int kUndo = 8023;
constexpr int kRedo = 8024;

// What the X server shows of the canvas, kept as plain colours.
struct Shot {
    wxSize size;
    std::vector<qlmtest::Rgb> pixels;
    const qlmtest::Rgb& At(int x, int y) const { return pixels[size_t(y) * size_t(size.x) + size_t(x)]; }
};

bool Same(const qlmtest::Rgb& a, const qlmtest::Rgb& b)
{
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

// The share of the pixels of the area (in the first shot's coordinates)
// that the second shot shows unchanged at an offset.
double Matching(const Shot& a, const Shot& b, const wxRect& area, wxPoint offset = wxPoint(0, 0))
{
    int same = 0, total = 0;
    for (int y = area.y; y < area.GetBottom(); ++y)
        for (int x = area.x; x < area.GetRight(); ++x) {
            const int bx = x + offset.x, by = y + offset.y;
            if (x < 0 || y < 0 || x >= a.size.x || y >= a.size.y || bx < 0 || by < 0 || bx >= b.size.x ||
                by >= b.size.y)
                continue;
            ++total;
            same += Same(a.At(x, y), b.At(bx, by));
        }
    return total ? double(same) / total : 0.0;
}

class SelectMove : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fresh home folder, as for a first start, and one fixed sequence
        // of random numbers for the fractal edges.
        char pattern[] = "/tmp/qlm-select-move-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_home = pattern;
        if (const char* home = getenv("HOME"))
            m_oldHome = home;
        setenv("HOME", m_home.c_str(), 1);
        std::srand(1);
        m_oldResources = GetResourceFolder();
        SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
        wxStringInputStream in(wxString{});
        delete wxConfigBase::Set(new wxFileConfig(in));
        m_manager.reset(CreateDocManager());

        frame = new CMainFrameWx;
        ASSERT_TRUE(frame->Create(m_manager.get(), nullptr, wxID_ANY, wxS("Quillmere"), wxPoint(0, 0),
                                  wxSize(1270, 1000)));
        frame->Show();
        qlmtest::Settle();
        wxCommandEvent fileNew(wxEVT_MENU, wxID_NEW);
        frame->ProcessWindowEvent(fileNew);
        ASSERT_TRUE(PumpUntil([] { return GetActiveView() != nullptr; }));
        view = GetActiveView();
        doc = view->GetMapDocument();
        canvas = view->GetCanvas();
        ASSERT_NE(canvas, nullptr);
        // The size the New Map dialog will give the map.
        CMapSettings settings = doc->GetDocVars().GetMapSettings();
        settings.Size = wxSize(500, 400);
        doc->SetMapSettings(settings);
        view->OnUpdate(nullptr, nullptr);
        Flush();
    }
    void TearDown() override
    {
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
        wxFileName::Rmdir(m_home, wxPATH_RMDIR_RECURSIVE);
    }

    // The map's one landmass, made the way the document fixtures make it.
    // (Drawn with the Landmass tool once that tool commits a landmass.)
    CLandmassItem* StartWithOneLandmass(const RectF& area)
    {
        CLandmassItem* land = qlmtest::AddLandmass(*doc, area.X, area.Y, area.Width, area.Height);
        // With the look a new landmass takes, drawn into its cache.
        land->ApplyProperties(doc->GetCurrentProperties(ItemType::Landmass));
        land->SetViewState(CViewContext(view->GetViewContext()));
        land->UpdateRenderCache(false, RectF(0, 0, 0, 0));
        land->RebuildComposite(false, wxString(), false, land->GetBounds(false));
        doc->ResetUndo(20);
        view->TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
        Painted();
        return land;
    }

    // The canvas point of a map point.
    wxPoint OnCanvas(const PointF& p)
    {
        const wxRect r = view->MapToDeviceRect(DRAW_MAP_AREA, RectF(p.X, p.Y, 0, 0));
        return r.GetTopLeft();
    }
    void MoveTo(const wxPoint& client)
    {
        m_sim.MouseMove(canvas->ClientToScreen(client));
        Flush();
    }
    // The pointer away from the map (so that no hover mark shows), and the
    // paints that are due.
    void Painted()
    {
        m_sim.MouseMove(wxPoint(1270, 1010));
        Flush();
        canvas->Refresh();
        canvas->Update();
        Flush();
    }
    Shot Take()
    {
        Painted();
        qlmtest::CScreenPixels screen(canvas);
        Shot shot;
        shot.size = screen.GetSize();
        shot.pixels.reserve(size_t(shot.size.x) * size_t(shot.size.y));
        for (int y = 0; y < shot.size.y; ++y)
            for (int x = 0; x < shot.size.x; ++x)
                shot.pixels.push_back(screen.At(x, y));
        return shot;
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
        Flush();
    }
    int Steps() const { return doc->GetUndoHistory().GetNewest(); }
    CLandmassItem* TopItem(size_t i) { return doc->GetDocVars().GetItems()[i].get(); }

    wxString m_oldResources;
    std::string m_home, m_oldHome;
    std::unique_ptr<wxDocManager> m_manager;
    wxUIActionSimulator m_sim;
    CMainFrameWx* frame = nullptr;
    CQLMView* view = nullptr;
    CAtlavantDoc* doc = nullptr;
    CMapWindow* canvas = nullptr;
};

TEST_F(SelectMove, SelectMoveUndoRedoAndSaveALandmass)
{
    // Actual Pixels: one map unit to a pixel, so that a move on the map is
    // as long on the screen.
    Command(ID_ACTUAL_PIXELS);
    ASSERT_DOUBLE_EQ(view->GetZoom(), 1.0);
    // In the middle of the window, with room for the move.
    const wxSize client = canvas->GetClientSize();
    const PointF middle = view->DeviceToMap(PointF(Gdiplus::REAL(client.x / 2), Gdiplus::REAL(client.y / 2)));
    const RectF area(std::floor(middle.X) - 105, std::floor(middle.Y) - 75, 160, 120);
    CLandmassItem* land = StartWithOneLandmass(area);
    ASSERT_EQ(doc->GetDocVars().GetItems().size(), 2u);
    const RectF before = land->GetBounds(false);
    const wxRect onScreen = view->MapToDeviceRect(DRAW_MAP_AREA, before);
    ASSERT_TRUE(wxRect(client).Contains(wxRect(onScreen).Inflate(60)));
    const Shot plain = Take();

    // The Select tool from the palette, as a user picks it.
    wxBitmapToggleButton* selectButton = frame->GetToolPalette()->GetToolButton(TOOL_SELECT);
    ASSERT_NE(selectButton, nullptr);
    ASSERT_TRUE(selectButton->IsShownOnScreen());
    m_sim.MouseMove(selectButton->ClientToScreen(wxPoint(selectButton->GetSize().x / 2,
                                                          selectButton->GetSize().y / 2)));
    Flush();
    m_sim.MouseClick(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return view->GetViewContext().ToolId == TOOL_SELECT; }));

    // A click inside selects the landmass, and its frame shows around it.
    MoveTo(OnCanvas(PointF(area.X + 50, area.Y + 50)));
    m_sim.MouseClick(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return land->IsSelected(); }));
    const Shot selected = Take();
    wxRect frameBand = onScreen;
    frameBand.Inflate(12);
    EXPECT_LT(Matching(plain, selected, frameBand), 0.999) << "no selection frame shows";
    // Away from the landmass nothing changed.
    EXPECT_GT(Matching(plain, selected, wxRect(onScreen.x, onScreen.GetBottom() + 30, 80, 30)), 0.99);

    // The Transform tool drags it by (+50, +30).
    wxBitmapToggleButton* transformButton = frame->GetToolPalette()->GetToolButton(TOOL_TRANSFORM);
    ASSERT_NE(transformButton, nullptr);
    m_sim.MouseMove(transformButton->ClientToScreen(wxPoint(transformButton->GetSize().x / 2,
                                                            transformButton->GetSize().y / 2)));
    Flush();
    m_sim.MouseClick(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return view->GetViewContext().ToolId == TOOL_TRANSFORM; }));
    ASSERT_TRUE(land->IsSelected());
    // The frame as the Transform tool shows it.
    const Shot grabbed = Take();
    const int steps = Steps();
    const wxPoint start = OnCanvas(PointF(area.X + 80, area.Y + 60));
    MoveTo(start);
    m_sim.MouseDown(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return canvas->HasCapture(); }));
    for (int i = 1; i <= 5; ++i) {
        const wxPoint p = start + wxSize(10 * i, 6 * i);
        MoveTo(p);
        ASSERT_TRUE(PumpUntil([&] { return land->GetBounds(false).X == before.X + 10 * i; })) << "step " << i;
    }
    m_sim.MouseUp(wxMOUSE_BTN_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return Steps() == steps + 1 && !canvas->HasCapture(); }));
    const RectF moved = land->GetBounds(false);
    EXPECT_FLOAT_EQ(moved.X, before.X + 50);
    EXPECT_FLOAT_EQ(moved.Y, before.Y + 30);
    EXPECT_FLOAT_EQ(moved.Width, before.Width);
    EXPECT_FLOAT_EQ(moved.Height, before.Height);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Move Landmass"));

    // On the screen the landmass with its frame lies 50 right and 30 down.
    const Shot afterMove = Take();
    wxRect shape = onScreen;
    shape.Inflate(8);
    EXPECT_GT(Matching(grabbed, afterMove, shape, wxPoint(50, 30)), 0.98);
    EXPECT_LT(Matching(grabbed, afterMove, shape), 0.9);

    // Undo puts the same landmass back where it was, with the old pixels;
    // Redo moves it again.
    Command(kUndo);
    ASSERT_EQ(doc->GetDocVars().GetItems().size(), 2u);
    EXPECT_EQ(TopItem(1), land);
    EXPECT_FLOAT_EQ(TopItem(1)->GetBounds(false).X, before.X);
    EXPECT_FLOAT_EQ(TopItem(1)->GetBounds(false).Y, before.Y);
    const Shot undone = Take();
    const Shot& oldPixels = TopItem(1)->IsSelected() ? grabbed : plain;
    EXPECT_GT(Matching(oldPixels, undone, shape), 0.98);

    Command(kRedo);
    ASSERT_EQ(doc->GetDocVars().GetItems().size(), 2u);
    EXPECT_FLOAT_EQ(TopItem(1)->GetBounds(false).X, before.X + 50);
    EXPECT_FLOAT_EQ(TopItem(1)->GetBounds(false).Y, before.Y + 30);
    const Shot redone = Take();
    if (TopItem(1)->IsSelected())
        EXPECT_GT(Matching(afterMove, redone, shape, wxPoint(0, 0)), 0.98);
    else
        EXPECT_GT(Matching(plain, redone, shape, wxPoint(50, 30)), 0.98);

    // Saved in either form and reopened, the landmass keeps the moved
    // outline.
    std::vector<PointF> outline(size_t(TopItem(1)->GetPath()->GetPointCount()));
    TopItem(1)->GetPath()->GetPathPoints(outline.data(), int(outline.size()));
    ASSERT_FALSE(outline.empty());
    for (const char* name : {"moved.qlm", "moved.qlmx"}) {
        const wxString path = wxString::FromUTF8(m_home) + wxS("/") + wxString::FromAscii(name);
        ASSERT_TRUE(doc->Save(path).ok) << name;
        CAtlavantDoc reopened(2);
        ASSERT_TRUE(reopened.Open(path).ok) << name;
        ASSERT_EQ(reopened.GetDocVars().GetItems().size(), 2u) << name;
        CLandmassItem* again = reopened.GetDocVars().GetItems()[1].get();
        const RectF bounds = again->GetBounds(false);
        EXPECT_FLOAT_EQ(bounds.X, before.X + 50) << name;
        EXPECT_FLOAT_EQ(bounds.Y, before.Y + 30) << name;
        std::vector<PointF> points(size_t(again->GetPath()->GetPointCount()));
        again->GetPath()->GetPathPoints(points.data(), int(points.size()));
        EXPECT_EQ(points, outline) << name;
    }
}

}  // namespace
