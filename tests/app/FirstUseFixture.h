// The fixture of the tests that follow a new user through the program's
// main frame: a fresh home folder, a fixed random seed, the map zoomed out
// so that a drawn pentagon fits the canvas, and the steps the user takes
// with real pointer input (tools picked on the palette, clicks on the map,
// files saved and reopened).
#pragma once

#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/base/ItemRegistry.h"
#include "items/landmass/LandmassItem.h"
#include "map/MapSettings.h"
#include "records/ToolTable.h"
#include "render/DataFolders.h"
#include "render/PictureCanvas.h"
#include "render/gdiplus/GdiPlus.h"
#include "support/ListClicks.h"
#include "ui/PictureGrid.h"
#include "ui/PropertiesWndWx.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/ToolWnd.h"
#include "ui/TutorialWnd.h"
#include "ui/panels/FeaturePropPanel.h"
#include "ui/toolbars/PointsEditToolbar.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"

#include <wx/aui/framemanager.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/collpane.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/statbox.h>
#include <wx/translation.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/InterfaceLanguage.h"
#include "app/NewMapAnswer.h"
#include "app/ProgramFrameTest.h"
#include "view/ViewCommands.h"
#include "view/ViewZoom.h"

namespace qlmtest::firstuse {

using Gdiplus::PointF;
using qlmtest::PumpUntil;
using Gdiplus::RectF;

// The frame's Edit > Undo and Redo commands.
constexpr int kUndo = 8023;
constexpr int kRedo = 8024;
constexpr uint32_t kSeed = 20261217;
constexpr Gdiplus::ARGB kLandFill = 0xFFC6A26F;

// What a map shows of its drawn landmass, to compare before and after a file.
struct LandmassRecord {
    std::vector<PointF> points;
    std::vector<Gdiplus::BYTE> types;
    std::unique_ptr<CItemProperties> properties;
    wxString name;
};

inline LandmassRecord Record(CItem& item)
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

// Read in one pass: a call a pixel took a fifth of a first-use test's time.
inline std::vector<Gdiplus::ARGB> Pixels(Gdiplus::Bitmap* bitmap)
{
    if (!bitmap)
        return {};
    std::vector<Gdiplus::ARGB> out = qlmtest::AllPixels(*bitmap);
    if (out.empty() && bitmap->GetWidth() > 0 && bitmap->GetHeight() > 0)
        ADD_FAILURE() << "the pixels of a " << bitmap->GetWidth() << " x " << bitmap->GetHeight()
                      << " picture could not be read";
    return out;
}

inline Gdiplus::ARGB Argb(const qlmtest::Rgb& c)
{
    return 0xFF000000u | (Gdiplus::ARGB(c.r) << 16) | (Gdiplus::ARGB(c.g) << 8) | Gdiplus::ARGB(c.b);
}

// What the X server shows of the canvas, kept as plain colours.
struct Shot {
    wxSize size;
    std::vector<qlmtest::Rgb> pixels;
    const qlmtest::Rgb& At(int x, int y) const { return pixels[size_t(y) * size_t(size.x) + size_t(x)]; }
};

inline bool Same(const qlmtest::Rgb& a, const qlmtest::Rgb& b)
{
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

// The share of the pixels of the area (in the first shot's coordinates)
// that the second shot shows unchanged at an offset.
inline double Matching(const Shot& a, const Shot& b, const wxRect& area, wxPoint offset = wxPoint(0, 0))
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

// A left click on a control, as the pointer gives it: at its middle, or
// at the fraction of its width given.
inline void ClickWindow(wxWindow* window, double across = 0.5)
{
    ASSERT_TRUE(window && window->IsShownOnScreen());
    wxUIActionSimulator sim;
    // Moved until the pointer is there: the panes may still be settling.
    for (int i = 0; i < 10; ++i) {
        const wxRect box = window->GetScreenRect();
        const wxPoint at(box.GetLeft() + int(box.GetWidth() * across), box.GetTop() + box.GetHeight() / 2);
        sim.MouseMove(at);
        qlmtest::Flush();
        if (wxGetMousePosition() == at)
            break;
    }
    sim.MouseDown(wxMOUSE_BTN_LEFT);
    qlmtest::Flush();
    sim.MouseUp(wxMOUSE_BTN_LEFT);
    qlmtest::Flush();
}

// Clicks into a text field (left of the button of a combo), selects what
// it holds and types the text.
inline void TypeInto(wxWindow* field, const char* text)
{
    ClickWindow(field, 0.25);
    ASSERT_TRUE(PumpUntil([&] {
        const wxWindow* focus = wxWindow::FindFocus();
        return focus && (focus == field || focus->GetParent() == field);
    }));
    wxUIActionSimulator sim;
    sim.Char('a', wxMOD_CONTROL);
    qlmtest::Flush();
    sim.Text(text);
    qlmtest::Flush();
}

// The controls shown in window, those of its panels too, of a section
// (which may be taller than the pane it lies in) and of a group box (whose
// window, at the foot of its parent, reaches a few pixels past the frame it
// draws and past the parent); each marked not yet seen.
inline void CollectShownControls(wxWindow& window, std::map<wxWindow*, bool>& controls)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        if (dynamic_cast<wxStaticBox*>(child))
            CollectShownControls(*child, controls);
        else if ((dynamic_cast<wxControl*>(child) && !dynamic_cast<wxCollapsiblePaneBase*>(child)) ||
                 child->GetChildren().empty())
            controls[child] = false;
        else
            CollectShownControls(*child, controls);
    }
}

class FirstUse : public qlmtest::ProgramFrameTest {
protected:
    void SetUp() override
    {
        m_home = FreshHome();
        ASSERT_FALSE(m_home.empty());
        if (const char* home = getenv("HOME"))
            m_oldHome = home;
        setenv("HOME", m_home.c_str(), 1);
        // The interface language of the run (QLM_TEST_LANGUAGE, the
        // setting's number), its catalogs loaded as the program loads them.
        if (const char* language = getenv("QLM_TEST_LANGUAGE"))
            interfaceLanguage = atoi(language);
        if (interfaceLanguage != 0)
            ASSERT_TRUE(LoadInterfaceCatalogs(interfaceLanguage, wxFileName(wxS(QLM_PROGRAM_PATH)).GetPath()));
        ProgramFrameTest::SetUp();
        OpenFrame(frameSize, framePosition);
    }
    void TearDown() override
    {
        ProgramFrameTest::TearDown();
        if (interfaceLanguage != 0)
            wxTranslations::Set(nullptr);  // deletes the catalogs
        if (m_oldHome.empty())
            unsetenv("HOME");
        else
            setenv("HOME", m_oldHome.c_str(), 1);
        for (const char* extension : {"qlm", "qlmx"})
            wxRemoveFile(wxString(m_home) + wxS("/pentagon.") + extension);
        if (!m_themeDataRoot.empty())
            SetDataRoot(m_themeDataRoot);
    }

    // The frame closed as the user closes it, the maps unchanged.
    void CloseFrame()
    {
        for (wxDocument* document : m_manager->GetDocumentsVector())
            document->Modify(false);
        frame->Close(true);
        ASSERT_TRUE(PumpUntil([] { return GetViewHost() == nullptr; }));
        frame = nullptr;
        view = nullptr;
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
        view = NewMapThroughFileNew();
        ASSERT_NE(view, nullptr);
        CAtlavantDoc* map = view->GetMapDocument();
        map->SetRandomSeed(kSeed);
        ZoomAsTheTestsDo();
    }
    // File > New with the City theme that ships with the program chosen in
    // its dialog (and the map's size typed, when given); centre is the
    // middle of the canvas.
    void NewCityThemedMap(const wxSize& size = wxSize()) { NewThemedMap(wxS("City"), size); }
    // The same with the shipped theme of that name.
    void NewThemedMap(const wxString& theme, const wxSize& size = wxSize())
    {
        if (m_themeDataRoot.empty())
            m_themeDataRoot = GetDataRoot();
        SetDataRoot(wxS(QLM_SOURCE_RESOURCES));
        qlmtest::UserHook user([&](wxDialog* dialog) {
            if (!dynamic_cast<CNewMapDlg*>(dialog))
                return int(wxID_OK);
            dialog->InitDialog();
            ChooseNewMapTheme(dialog, theme);
            if (size.x > 0 && size.y > 0) {
                qlmtest::FindChild<wxTextCtrl>(dialog, CNewMapDlg::ID_WIDTH)->SetValue(wxString::Format(wxS("%d"), size.x));
                qlmtest::FindChild<wxTextCtrl>(dialog, CNewMapDlg::ID_HEIGHT)->SetValue(wxString::Format(wxS("%d"), size.y));
            }
            return qlmtest::PressButton(dialog, CNewMapDlg::ID_OK);
        });
        NewMap();
        const wxRect free = FreeCanvasRect();
        centre = view->DeviceToMap(
            PointF(Gdiplus::REAL(free.x + free.width / 2), Gdiplus::REAL(free.y + free.height / 2)));
    }
    void ZoomAsTheTestsDo()
    {
        if (!halfZoom)
            return;
        // Two map units to a screen pixel about the map's middle (four where
        // the screen leaves the map little room): the pentagon and a move of
        // it fit the canvas, and a move by whole steps of units is a whole
        // number of pixels.
        const wxRect free = FreeCanvasRect();
        unitsPerPixel = free.width >= 360 && free.height >= 360 ? 2 : 4;
        const wxSize size = view->GetMapDocument()->GetDocVars().GetMapSettings().Size;
        view->Commands().Zoom().ZoomAboutPoint(PointF(Gdiplus::REAL(size.x / 2), Gdiplus::REAL(size.y / 2)), 1.0 / unitsPerPixel);
        qlmtest::Settle();
    }
    // The whole map as it renders after a paint, row by row.
    std::vector<Gdiplus::ARGB> Picture()
    {
        view->PaintToBuffer();
        return Pixels(view->RenderMapArea(wxRect(view->GetMapSettings().Size)).get());
    }
    // The pixel of a map point in such a picture.
    Gdiplus::ARGB At(const std::vector<Gdiplus::ARGB>& pixels, const PointF& p)
    {
        const wxSize size = view->GetMapSettings().Size;
        return pixels[size_t(std::lround(p.Y)) * size_t(size.x) + size_t(std::lround(p.X))];
    }
    // A menu command of the frame.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
        qlmtest::Flush();
    }

    // Clicks the palette button of the tool the palette names so (in
    // English, or in the interface's language).
    void PickTool(const wxString& name)
    {
        CToolWnd* palette = frame->GetToolPalette();
        ASSERT_NE(palette, nullptr);
        int tool = TOOL_NONE;
        for (int t = 0; t < TOOL_NONE; ++t)
            if (wxString(FindToolInfo(t)->tooltip) == name || wxGetTranslation(FindToolInfo(t)->tooltip) == name)
                tool = t;
        ASSERT_NE(tool, TOOL_NONE) << name;
        wxBitmapToggleButton* button = palette->GetToolButton(tool);
        ASSERT_TRUE(button && button->IsShownOnScreen()) << name;
        // A button the palette holds out of sight (a low frame) is brought
        // into it as its scroll bar does.
        {
            const wxRect shown(palette->GetScreenPosition(), palette->GetClientSize());
            const wxRect at = button->GetScreenRect();
            int step = 1;
            palette->GetScrollPixelsPerUnit(nullptr, &step);
            int by = 0;
            if (step > 0 && at.GetBottom() > shown.GetBottom())
                by = (at.GetBottom() - shown.GetBottom() + step - 1) / step;
            else if (step > 0 && at.y < shown.y)
                by = -((shown.y - at.y + step - 1) / step);
            if (by != 0) {
                palette->Scroll(-1, palette->GetViewStart().y + by);
                qlmtest::Flush();
            }
        }
        // The panes may still be laying themselves out after the last pick,
        // or a late scroll may still be on its way: the button first stands
        // still, and is still where it stood once the pointer is over it.
        wxUIActionSimulator sim;
        wxRect box = button->GetScreenRect();
        for (int tries = 0; tries < 10; ++tries) {
            int still = 0;
            PumpUntil([&] {
                const wxRect now = button->GetScreenRect();
                still = now == box ? still + 1 : 0;
                box = now;
                return still >= 4;
            });
            sim.MouseMove(box.GetLeft() + box.GetWidth() / 2, box.GetTop() + box.GetHeight() / 2);
            qlmtest::Flush();
            if (button->GetScreenRect() == box)
                break;
            box = button->GetScreenRect();
        }
        sim.MouseClick(wxMOUSE_BTN_LEFT);
        ASSERT_TRUE(PumpUntil([&] { return frame->GetViewContext().ToolId == tool; })) << name;
        qlmtest::Flush();
    }

    // Settings > Tutorial Mode turned on, and its pane, which floats over the
    // side panes, moved aside as a user would; returns the pane.
    CTutorialWnd* ShowTutorialAside()
    {
        Command(8144);
        wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane(wxS("Tutorial Window"));
        EXPECT_TRUE(pane.IsShown());
        if (pane.frame) {
            const wxRect whole = frame->GetScreenRect();
            pane.frame->Move(whole.GetRight() - pane.frame->GetSize().x - 20,
                             whole.GetBottom() - pane.frame->GetSize().y - 40);
            qlmtest::Flush();
        }
        return frame->GetTutorialPane();
    }

    // A toggle button of a tool's options bar pressed as a click does.
    static void PressToggle(wxWindow* bar, int id)
    {
        auto* toggle = dynamic_cast<wxBitmapToggleButton*>(bar->FindWindow(id));
        ASSERT_NE(toggle, nullptr) << id;
        ASSERT_TRUE(toggle->IsShownOnScreen()) << id;
        toggle->SetValue(true);
        wxCommandEvent pressed(wxEVT_TOGGLEBUTTON, id);
        pressed.SetInt(1);
        pressed.SetEventObject(toggle);
        toggle->GetEventHandler()->ProcessEvent(pressed);
        qlmtest::Flush();
    }

    // The canvas's client area (canvas pixels): the palette is docked
    // beside it, nothing floats over it.
    wxRect FreeCanvasRect() const { return wxRect(view->GetCanvas()->GetClientSize()); }
    // How far (map units) the pointer's map point may lie from the one
    // aimed at: a pixel's worth.
    double Reach() const { return std::max(2, unitsPerPixel); }
    // The canvas pixel of a map point.
    wxPoint CanvasPoint(const PointF& p) const
    {
        const wxRect r = view->MapToDeviceRect(DRAW_FULL, Gdiplus::RectF(p.X, p.Y, 0, 0));
        return r.GetTopLeft();
    }
    // A left click on the canvas at a map point, as the pointer gives it:
    // moved there first (the hover prepares the press), then pressed and
    // released; waits until the canvas has handed the release on to the
    // view.
    void ClickMap(const PointF& p)
    {
        CMapWindow* canvas = view->GetCanvas();
        const wxPoint at = CanvasPoint(p);
        ASSERT_TRUE(FreeCanvasRect().Contains(at)) << at.x << ", " << at.y;
        wxUIActionSimulator sim;
        sim.MouseMove(canvas->ClientToScreen(at));
        ASSERT_TRUE(PumpUntil([&] {
            const PointF c = view->GetViewContext().CursorPoint;
            return std::fabs(c.X - p.X) <= Reach() && std::fabs(c.Y - p.Y) <= Reach();
        }));
        ASSERT_TRUE(CanvasTakesRelease([&] { sim.MouseClick(wxMOUSE_BTN_LEFT); }));
    }
    // Runs letGo, which releases the left button over the canvas, and waits
    // until the canvas has handed the release on to the view: a command
    // given before then would come in the middle of the gesture. False when
    // no release came.
    bool CanvasTakesRelease(const std::function<void()>& letGo)
    {
        CMapWindow* canvas = view->GetCanvas();
        int releases = 0;
        const auto count = [&releases](wxMouseEvent& event) {
            ++releases;
            event.Skip();
        };
        canvas->Bind(wxEVT_LEFT_UP, count);
        letGo();
        const bool released = PumpUntil([&] { return releases > 0; });
        canvas->Unbind(wxEVT_LEFT_UP, count);
        return released;
    }

    // The first use up to the drawn pentagon, for the tests that go on from
    // it: a new map, the Landmass Tool from the palette, the five corners of
    // a pentagon on a circle 400 units across (or of the radius given) with
    // the default pen, and a click on the start marker. Returns the new landmass (null when none
    // came); centre and corners say where it lies.
    CLandmassItem* DrawPentagon(double radius = 200)
    {
        NewMap();
        if (!view)
            return nullptr;
        PickTool(wxS("Landmass Tool"));
        return DrawPentagonOnMap(radius);
    }
    // The pentagon drawn with the current tool on the map shown: corners
    // and centre as DrawPentagon leaves them.
    CLandmassItem* DrawPentagonOnMap(double radius)
    {
        // Round the middle of the canvas.
        const wxRect free = FreeCanvasRect();
        centre = view->DeviceToMap(
            PointF(Gdiplus::REAL(free.x + free.width / 2), Gdiplus::REAL(free.y + free.height / 2)));
        for (int k = 0; k < 5; ++k) {
            const double a = -M_PI / 2 + k * 2 * M_PI / 5;
            corners.emplace_back(Gdiplus::REAL(centre.X + radius * std::cos(a)),
                                 Gdiplus::REAL(centre.Y + radius * std::sin(a)));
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

    // The map saved to file, closed and opened again from it; view is the
    // reopened map's view (null when that failed).
    void SaveCloseReopen(const wxString& file)
    {
        wxDocument* document = view->GetDocument();
        view = nullptr;
        ASSERT_TRUE(document->OnSaveDocument(file));
        ASSERT_TRUE(document->GetDocumentManager()->CloseDocument(document, true));
        ASSERT_TRUE(PumpUntil([] { return GetActiveView() == nullptr; }));
        ASSERT_NE(frame->GetDocumentManager()->CreateDocument(file, wxDOC_SILENT), nullptr);
        ASSERT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView()->IsReady(); }));
        view = GetActiveView();
    }

    // The map saved in each file form, closed, opened again and zoomed as
    // the tests do, then checked: it must hold as many items as before, the
    // last at the index given to the check.
    void CheckEachReopenedForm(const std::function<void(int index)>& check)
    {
        const int index = view->GetItemCount() - 1;
        for (const char* extension : {"qlm", "qlmx"}) {
            SCOPED_TRACE(extension);
            SaveCloseReopen(extension);
            ASSERT_NE(view, nullptr);
            ZoomAsTheTestsDo();
            ASSERT_EQ(view->GetItemCount(), index + 1);
            check(index);
        }
    }

    // DrawPentagon, then the Select Tool and a click inside it: the new
    // landmass selected (null when it did not come or is not selected).
    CLandmassItem* DrawSelectedPentagon(double radius = 200)
    {
        CLandmassItem* land = DrawPentagon(radius);
        if (!land)
            return nullptr;
        PickTool(wxS("Select Tool (V)"));
        ClickMap(centre);
        return land->IsSelected() ? land : nullptr;
    }

    // The map saved as pentagon.<extension>, closed and opened again.
    void SaveCloseReopen(const char* extension)
    {
        SaveCloseReopen(wxString(m_home) + wxS("/pentagon.") + extension);
    }

    // The pointer moved onto a map point of the canvas; waits until the
    // view has taken the move.
    void HoverMap(const PointF& p)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(view->GetCanvas()->ClientToScreen(CanvasPoint(p)));
        ASSERT_TRUE(PumpUntil([&] {
            const PointF c = view->GetViewContext().CursorPoint;
            return std::fabs(c.X - p.X) <= Reach() && std::fabs(c.Y - p.Y) <= Reach();
        }));
        qlmtest::Flush();
    }
    // The Edit Shape tool picked on the palette and its options bar's "Edit
    // Point or Segment" clicked: a drag then moves a point.
    void PickEditShapeToMovePoints()
    {
        PickTool(wxGetTranslation(FindToolInfo(TOOL_EDIT_SHAPE)->tooltip));
        auto* bar = dynamic_cast<CPointsEditToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
        ASSERT_NE(bar, nullptr);
        wxWindow* edit = bar->FindWindow(CPointsEditToolbar::ID_EDIT);
        ASSERT_TRUE(edit && edit->IsShownOnScreen());
        wxUIActionSimulator sim;
        const wxRect box = edit->GetScreenRect();
        sim.MouseMove(box.GetLeft() + box.GetWidth() / 2, box.GetTop() + box.GetHeight() / 2);
        qlmtest::Flush();
        sim.MouseClick(wxMOUSE_BTN_LEFT);
        ASSERT_TRUE(PumpUntil([&] { return view->GetViewContext().PointsEditSettings.EditMode == POINT_EDIT_MOVE; }));
    }
    // The map point at (dx, dy) from the centre DrawPentagon left.
    PointF FromCentre(float dx, float dy) const { return PointF(centre.X + dx, centre.Y + dy); }
    // The undo step the document stands at.
    int CurrentStep() const { return view->GetMapDocument()->GetUndoHistory().GetCurrent(); }
    // The view at 100 % about the centre, a map unit a pixel.
    void AtFullSizeAboutCentre()
    {
        view->Commands().Zoom().ZoomAboutPoint(centre, 1.0);
        unitsPerPixel = 1;
        qlmtest::Settle();
    }
    // A pixel of a rendered map at a map point (straight ARGB).
    static uint32_t MapPixel(Gdiplus::Bitmap& map, const PointF& p)
    {
        Gdiplus::Color c;
        map.GetPixel(int(p.X), int(p.Y), &c);
        return c.GetValue();
    }
    // The items of a type the map holds as children of its top-level
    // items, wherever the view put them.
    std::vector<CItem*> ChildrenOfType(ItemType type)
    {
        std::vector<CItem*> found;
        for (int i = 0; i < view->GetItemCount(); ++i)
            if (CParentItem* parent = CParentItem::AsParent(view->GetItemAt(i)))
                if (std::vector<CItem*>* list = parent->GetChildrenOfType(int(type)))
                    found.insert(found.end(), list->begin(), list->end());
        return found;
    }
    // A left-button drag from one map point to another.
    void DragMap(const PointF& from, const PointF& to)
    {
        ASSERT_NO_FATAL_FAILURE(HoldDragAt(from, to));
        wxUIActionSimulator sim;
        sim.MouseUp(wxMOUSE_BTN_LEFT);
        ASSERT_TRUE(PumpUntil([&] { return !view->GetCanvas()->HasCapture(); }));
        qlmtest::Flush();
    }
    // A left-button drag from one map point to another, the button still
    // held at the end.
    void HoldDragAt(const PointF& from, const PointF& to)
    {
        CMapWindow* canvas = view->GetCanvas();
        wxUIActionSimulator sim;
        HoverMap(from);
        sim.MouseDown(wxMOUSE_BTN_LEFT);
        ASSERT_TRUE(PumpUntil([&] { return canvas->HasCapture(); }));
        for (int step = 1; step <= 4; ++step) {
            const PointF p(from.X + (to.X - from.X) * step / 4, from.Y + (to.Y - from.Y) * step / 4);
            sim.MouseMove(canvas->ClientToScreen(CanvasPoint(p)));
            ASSERT_TRUE(PumpUntil([&] {
                const PointF c = view->GetViewContext().CursorPoint;
                return std::fabs(c.X - p.X) <= Reach() && std::fabs(c.Y - p.Y) <= Reach();
            })) << "move " << step;
        }
    }
    // A right click at a map point (a line tool's drawing finished there).
    void RightClickMap(const PointF& p)
    {
        HoverMap(p);
        wxUIActionSimulator sim;
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        qlmtest::Flush();
    }
    // A click on a screen point that may move while the pointer gets there
    // (a tree that scrolls or rebuilds): the pointer first settled on it.
    static void ClickSettled(const std::function<wxPoint()>& spot)
    {
        wxUIActionSimulator sim;
        for (int i = 0; i < 10; ++i) {
            const wxPoint p = spot();
            sim.MouseMove(p);
            qlmtest::Settle();
            if (wxGetMousePosition() == p && spot() == p)
                break;
        }
        sim.MouseClick();
        qlmtest::Settle();
    }
    // Keys typed on the canvas, as the keyboard sends them.
    void TypeOnCanvas(const wxString& text)
    {
        view->GetCanvas()->SetFocus();
        qlmtest::Flush();
        wxUIActionSimulator sim;
        for (wxUniChar c : text) {
            const int key = int(c.GetValue());
            if (key >= 'A' && key <= 'Z')
                sim.Char(key - 'A' + 'a', wxMOD_SHIFT);
            else
                sim.Char(key);
            qlmtest::Flush();
        }
    }
    // Escape typed on the canvas.
    void PressEscape()
    {
        wxKeyEvent escape(wxEVT_CHAR);
        escape.m_keyCode = WXK_ESCAPE;
        escape.m_uniChar = WXK_ESCAPE;
        view->GetCanvas()->ProcessWindowEvent(escape);
        qlmtest::Flush();
    }
    // The pixels of the canvas that the X server shows otherwise than a
    // fresh paint of the whole window does: what a paint left behind. The
    // bands along the right and bottom edges are left out: the toolkit's
    // overlay scroll bars fade in and out there on a timer of their own
    // whenever the pointer moves, so two shots of them differ by when they
    // were taken.
    int StaleTraces()
    {
        CMapWindow* canvas = view->GetCanvas();
        qlmtest::Flush();
        const Shot now = ShotAsIs();
        canvas->Refresh();
        canvas->Update();
        qlmtest::Flush();
        return Unlike(now, ShotAsIs());
    }
    // The pixels of the canvas that the X server shows otherwise than the
    // window painted from a render of the whole map: what a change left
    // behind in the map the view holds, or on the window.
    int StaleRender()
    {
        qlmtest::Flush();
        const Shot now = ShotAsIs();
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, kNoPoint);
        qlmtest::Flush();
        return Unlike(now, ShotAsIs());
    }
    // The pixels two shots of the canvas show otherwise, but for the bands
    // of the overlay scroll bars.
    static int Unlike(const Shot& now, const Shot& fresh)
    {
        if (now.size != fresh.size)
            return now.size.x * now.size.y;
        constexpr int kScrollBand = 16;
        int stale = 0;
        for (int y = 0; y < now.size.y - kScrollBand; ++y)
            for (int x = 0; x < now.size.x - kScrollBand; ++x)
                stale += !Same(now.At(x, y), fresh.At(x, y));
        return stale;
    }
    Shot ShotAsIs()
    {
        qlmtest::CScreenPixels screen(view->GetCanvas());
        Shot shot;
        shot.size = screen.GetSize();
        shot.pixels.reserve(size_t(shot.size.x) * size_t(shot.size.y));
        for (int y = 0; y < shot.size.y; ++y)
            for (int x = 0; x < shot.size.x; ++x)
                shot.pixels.push_back(screen.At(x, y));
        return shot;
    }

    // The map pixel of a map point, as the whole map renders at 100 %.
    uint32_t MapPixelAt(const PointF& p)
    {
        std::unique_ptr<Gdiplus::Bitmap> map = view->RenderMapArea(wxRect(view->GetMapSettings().Size));
        Gdiplus::Color c;
        map->GetPixel(int(p.X), int(p.Y), &c);
        return c.GetValue();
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

    // The whole map as the view renders it, the due paints done.
    std::unique_ptr<Gdiplus::Bitmap> RenderedMap()
    {
        qlmtest::Flush();
        view->PaintToBuffer();
        return view->RenderMapArea(wxRect(view->GetMapSettings().Size));
    }
    // Every second pixel of every second row of the whole map as it renders
    // at 100 %, to compare a map before and after a file.
    std::vector<uint32_t> MapPicture()
    {
        std::unique_ptr<Gdiplus::Bitmap> map = RenderedMap();
        std::vector<uint32_t> out;
        for (int y = 0; map && y < int(map->GetHeight()); y += 2)
            for (int x = 0; x < int(map->GetWidth()); x += 2) {
                Gdiplus::Color c;
                map->GetPixel(x, y, &c);
                out.push_back(c.GetValue());
            }
        return out;
    }

    // What the X server shows of the canvas, with the pointer away from the
    // map (so that no hover mark shows) and the due paints done.
    Shot Take()
    {
        CMapWindow* canvas = view->GetCanvas();
        wxUIActionSimulator sim;
        sim.MouseMove(frame->GetScreenRect().GetBottomRight() + wxPoint(20, 20));
        qlmtest::Flush();
        canvas->Refresh();
        canvas->Update();
        return TakeAsShown();
    }
    // What the X server shows of the canvas once the due paints are done,
    // the pointer left where it is (over a preview that follows it).
    Shot TakeAsShown()
    {
        qlmtest::Flush();
        return ShotAsIs();
    }

    // What the canvas's paint handler draws for a paint of the whole window
    // that the toolkit hands it now.
    std::vector<Gdiplus::ARGB> PaintedWhole()
    {
        CMapWindow* canvas = view->GetCanvas();
        int paints = 0;
        const auto count = [&](wxPaintEvent& event) {
            ++paints;
            event.Skip();
        };
        canvas->Bind(wxEVT_PAINT, count);
        canvas->Refresh(false);
        canvas->Update();
        EXPECT_TRUE(PumpUntil([&] { return paints > 0; })) << "no paint came";
        canvas->Unbind(wxEVT_PAINT, count);
        return qlmtest::AllPixels(*canvas->GetDrawable().GetBitmap());
    }
    // Once the window shows the map's shoreline: its worker renders the
    // effect after the map opens (or its land changes), and until the
    // worker's event repaints the window whole, the window shows the map
    // without it. A picture of the window taken before then is not the one
    // it keeps.
    void AwaitShorelineShown()
    {
        if (!view->GetShorelineSettings().GetShow())
            return;
        CShoreline& shore = view->GetShoreline();
        // The count is read under the lock the worker queues its event
        // within: once the worker is seen settled, the event is queued.
        ASSERT_TRUE(PumpUntil([&] { return shore.IsSettled() && shore.GetRenderCount() > 0; }));
        qlmtest::Flush();
    }

    // Where a control of the options bar shown can be seen: within the
    // frame, the screen and the part of the pane that shows the bar.
    wxRect BarSeen(const wxWindow& toolbar) const
    {
        wxRect seen(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
        seen.Intersect(wxDisplay(0u).GetGeometry());
        seen.Intersect(toolbar.GetParent()->GetScreenRect());
        return seen;
    }
    // Whether the screen has the bar and its controls where they were
    // asked to go.
    static bool BarOnScreen(const wxWindow& toolbar)
    {
        const wxPoint origin = toolbar.GetScreenPosition();
        if (origin.x - toolbar.GetParent()->GetScreenPosition().x != toolbar.GetPosition().x)
            return false;
        for (const wxWindow* control : toolbar.GetChildren())
            if (control->IsShown() && control->GetScreenPosition().x - origin.x != control->GetPosition().x)
                return false;
        return true;
    }
    // Presses the options bar's overflow button through the pointer; false
    // when the bar did not move.
    bool PressBarMore(const wxWindow& toolbar)
    {
        const int before = toolbar.GetPosition().x;
        ClickWindow(frame->GetToolOptionsPane()->GetOverflowButton());
        const bool moved = PumpUntil([&] { return toolbar.GetPosition().x != before && BarOnScreen(toolbar); });
        qlmtest::Settle();
        return moved;
    }

    // The options bar shown, walked through its overflow button as the
    // user presses it, from its start until the button hides or brings the
    // start back: the faults of each control of the bar never shown whole
    // within BarSeen, and of the button (past the frame or the screen,
    // moving nothing, not coming back to the start).
    void CollectBarControlsNeverShown(const wxWindow& toolbar, const std::string& where,
                                      std::vector<std::string>& faults)
    {
        wxButton* more = frame->GetToolOptionsPane()->GetOverflowButton();
        const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
        std::map<wxWindow*, bool> whole;
        CollectShownControls(const_cast<wxWindow&>(toolbar), whole);
        for (int press = 0; press < 8; ++press) {
            const wxRect seen = BarSeen(toolbar);
            for (auto& [control, shown] : whole)
                shown = shown || seen.Contains(control->GetScreenRect());
            if (!more->IsShownOnScreen())
                break;
            const wxRect button = more->GetScreenRect();
            if (!client.Contains(button) || !wxDisplay(0u).GetGeometry().Contains(button))
                faults.push_back(where + ": its button lies past the frame or the screen");
            if (!PressBarMore(toolbar)) {
                faults.push_back(where + ": the button moved nothing");
                break;
            }
            if (toolbar.GetPosition().x == 0)
                break;
        }
        if (toolbar.GetPosition().x != 0)
            faults.push_back(where + ": the button does not come back to the bar's start");
        for (const auto& [control, shown] : whole)
            if (!shown)
                faults.push_back(where + ": " + std::string(control->GetName().utf8_str()) + " " +
                                 std::string(control->GetLabel().utf8_str()) + " to " +
                                 std::to_string(control->GetScreenRect().GetRight()) + " is never shown whole");
    }

    // The interface language, as the setting numbers it (0 English).
    int interfaceLanguage = 0;
    // Where the frame opens. A test that starts the frame as the program
    // does gives it 800 x 600 at no position of its own.
    wxSize frameSize{1200, 940};
    wxPoint framePosition{0, 0};
    // Zoomed out (ZoomAsTheTestsDo): the pentagon fits beside the docked
    // panes of a small screen.
    bool halfZoom = true;
    int unitsPerPixel = 1;
    CQLMView* view = nullptr;
    PointF centre;
    std::vector<PointF> corners;
    int itemsBefore = 0;
    int stepBefore = 0;
    std::string m_home;

private:
    std::string m_oldHome;
    // The data root before NewCityThemedMap, put back after the test.
    wxString m_themeDataRoot;
};


// The first use on the program's own art, with the user's data folder in
// the fresh home; the frame can be closed and started again.
class OwnArtFirstUse : public FirstUse {
protected:
    void SetUp() override
    {
        m_oldRoot = GetDataRoot();
        m_oldUser = GetUserDataFolder();
        SetDataRoot(wxS(QLM_SOURCE_RESOURCES));
        SetUserDataFolder(wxString::FromUTF8(FreshHome()) + wxS("/art data"));
        FirstUse::SetUp();
    }
    void TearDown() override
    {
        FirstUse::TearDown();
        wxFileName::Rmdir(GetUserDataFolder(), wxPATH_RMDIR_RECURSIVE);
        SetDataRoot(m_oldRoot);
        SetUserDataFolder(m_oldUser);
    }
    // The art sets the feature panel offers.
    std::vector<wxString> FeatureSets() const
    {
        auto* panel = dynamic_cast<CFeaturePropPanel*>(frame->GetPropertiesPane()->GetPanel(int(ItemType::Feature)));
        std::vector<wxString> names;
        if (panel)
            for (unsigned i = 0; i < panel->GetSetChoice()->GetCount(); ++i)
                names.push_back(panel->GetSetChoice()->GetString(i));
        return names;
    }
    static bool Has(const std::vector<wxString>& names, const wxString& name)
    {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

private:
    wxString m_oldRoot, m_oldUser;
};

// The first use with the feature tool on the palette and art of its own:
// a set "Test Art" in the user's data folder (a tree red on the left and
// blue on the right, a green shrub) beside the program's own sets.
class FeaturePanelFirstUse : public FirstUse {
protected:
    void SetUp() override
    {
        m_oldRoot = GetDataRoot();
        m_oldUser = GetUserDataFolder();
        SetDataRoot(wxS(QLM_SOURCE_RESOURCES));
        const std::string user = FreshHome() + "/panel data";
        const wxString trees = wxString::FromUTF8(user) + wxS("/Features/Test Art/Trees");
        wxFileName::Mkdir(trees, 0777, wxPATH_MKDIR_FULL);
        wxFileName::Mkdir(wxString::FromUTF8(user) + wxS("/FeatureLists"), 0777, wxPATH_MKDIR_FULL);
        // Red on the left, blue on the right: a flip shows.
        qlmtest::WritePng(trees + wxS("/Tree.png"), 100, 100,
                          [](int x, int) { return x < 50 ? 0xFFFF0000u : 0xFF0000FFu; });

        qlmtest::WritePng(trees + wxS("/Shrub.png"), 20, 20, [](int, int) { return 0xFF00FF00u; });
        SetUserDataFolder(wxString::FromUTF8(user));
        MarkFeaturesDrawn(true);
        FirstUse::SetUp();
    }
    void TearDown() override
    {
        FirstUse::TearDown();
        MarkFeaturesDrawn(false);
        wxFileName::Rmdir(GetUserDataFolder(), wxPATH_RMDIR_RECURSIVE);
        SetDataRoot(m_oldRoot);
        SetUserDataFolder(m_oldUser);
    }
    // The feature tool is on the palette once features are drawn by it;
    // for this test they are.
    void MarkFeaturesDrawn(bool drawn)
    {
        ItemTypeFactories factories = CItemRegistry::Instance().GetFactories(ItemType::Feature);
        m_wasDrawn = m_wasDrawn || factories.drawn;
        factories.drawn = drawn || m_wasDrawn;
        CItemRegistry::Instance().Register(ItemType::Feature, factories);
    }
    template <class List>
    static void ClickRow(List* grid, long row)
    {
        qlmtest::ClickListRow(grid, row);
        qlmtest::Flush();
    }
    wxString m_oldRoot, m_oldUser;
    bool m_wasDrawn = false;
};

}  // namespace qlmtest::firstuse
