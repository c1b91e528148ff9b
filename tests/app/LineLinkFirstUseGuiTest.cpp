// A new user draws a line and places a link on the land with real pointer
// input: the Line Tool's clicks and a right click give a navy line 4 wide;
// the Link Tool's click and a PDF chosen in the file dialog give a black
// circle marker, which a double click with the Select Tool hands to the
// desktop's opener; Undo takes the link away again; both file forms keep
// the pixels. A drawn line changed in its panel (an open head and a larger
// size, undone) and a freehand line from the Line Toolbar's pen.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "items/line/LineItem.h"
#include "items/link/LinkItem.h"
#include "support/PanelInput.h"
#include "ui/DesktopOpener.h"
#include "ui/PropertiesWndWx.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/panels/LinePropPanel.h"
#include "ui/toolbars/LineToolbar.h"
#include "ui/wxComboSlider.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"

#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/uiaction.h>

#include <vector>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

std::vector<CItem*> LinesAndLinks(CQLMView& view, ItemType type)
{
    std::vector<CItem*> out;
    for (int i = 0; i < view.GetItemCount(); ++i)
        if (CParentItem* parent = CParentItem::AsParent(view.GetItemAt(i)))
            if (const auto* children = parent->GetChildrenOfType(int(type)))
                out.insert(out.end(), children->begin(), children->end());
    return out;
}

TEST_F(FirstUse, ALineAndALinkToAPdfAreDrawnOpenedUndoneAndKept)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    auto at = [&](float dx, float dy) { return PointF(centre.X + dx, centre.Y + dy); };
    CAtlavantDoc* doc = view->GetMapDocument();

    // Three clicks of the Line Tool and a right click.
    PickTool(wxS("Line Tool (N)"));
    const int steps = doc->GetUndoHistory().GetNewest();
    ClickMap(at(-120, -60));
    ClickMap(at(0, -60));
    ClickMap(at(100, 20));
    RightClickMap(at(100, 20));
    ASSERT_TRUE(PumpUntil([&] { return LinesAndLinks(*view, ItemType::Line).size() == 1; }));
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    CItem* line = LinesAndLinks(*view, ItemType::Line)[0];
    EXPECT_GE(line->GetPath()->GetPointCount(), 3);

    // The map shows it navy and 4 wide across its first stretch.
    view->PaintToBuffer();
    const wxSize mapSize = view->GetMapSettings().Size;
    const auto render = [&] { return Pixels(view->RenderMapArea(wxRect(mapSize)).get()); };
    std::vector<Gdiplus::ARGB> pixels = render();
    ASSERT_EQ(pixels.size(), size_t(mapSize.x) * size_t(mapSize.y));
    const auto pixel = [&](const std::vector<Gdiplus::ARGB>& in, const PointF& p) {
        return in[size_t(std::lround(p.Y)) * size_t(mapSize.x) + size_t(std::lround(p.X))];
    };
    const auto navy = [](Gdiplus::ARGB c) {
        return std::abs(int((c >> 16) & 0xFF) - 0x00) < 30 && std::abs(int((c >> 8) & 0xFF) - 0x28) < 30 &&
               std::abs(int(c & 0xFF) - 0x64) < 30;
    };
    const PointF first = line->GetPath()->GetPoints().front();
    int across = 0;
    for (int dy = -6; dy <= 6; ++dy)
        across += navy(pixel(pixels, PointF(first.X + 40, first.Y + float(dy))));
    EXPECT_GE(across, 3);
    EXPECT_LE(across, 6) << "4 units wide";

    // The Link Tool: a click on the land, a PDF chosen in the file dialog.
    const wxString pdf = wxString(m_home) + wxS("/Harbour notes.pdf");
    wxFile(pdf, wxFile::write).Write(wxS("%PDF-1.4\n"));
    PickTool(wxS("Link Tool (K)"));
    const PointF linkAt = at(-40, 60);
    {
        qlmtest::UserHook user([&](wxDialog* dialog) {
            auto* files = dynamic_cast<wxFileDialog*>(dialog);
            if (!files)
                return int(wxID_CANCEL);
            files->SetPath(pdf);
            EXPECT_TRUE(PumpUntil([&] { return files->GetPath() == pdf; }));
            return int(wxID_OK);
        });
        ClickMap(linkAt);
        ASSERT_TRUE(PumpUntil([&] { return LinesAndLinks(*view, ItemType::Link).size() == 1; }));
    }
    auto* link = ItemCast<CLinkItem>(LinesAndLinks(*view, ItemType::Link)[0]);
    EXPECT_EQ(link->GetLinkedPath(), pdf);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Add Link"));
    view->PaintToBuffer();
    pixels = render();
    const PointF marker = link->GetMarkerPosition();
    const Gdiplus::ARGB middle = pixel(pixels, marker);
    EXPECT_LT(int((middle >> 16) & 0xFF) + int((middle >> 8) & 0xFF) + int(middle & 0xFF), 60) << "black";
    const Gdiplus::ARGB corner = pixel(pixels, PointF(marker.X - 7, marker.Y - 7));
    EXPECT_GT(int((corner >> 16) & 0xFF) + int((corner >> 8) & 0xFF) + int(corner & 0xFF), 100)
        << "a circle leaves its corners to the land";

    // A double click with the Select Tool hands the PDF to the desktop.
    std::vector<wxString> launched;
    CDesktopOpener::SetLauncher([&](const wxString& target) {
        launched.push_back(target);
        return true;
    });
    PickTool(wxS("Select Tool (V)"));
    HoverMap(marker);
    {
        qlmtest::UserHook yes([](wxDialog*) { return int(wxID_YES); });
        wxUIActionSimulator sim;
        sim.MouseDblClick(wxMOUSE_BTN_LEFT);
        EXPECT_TRUE(PumpUntil([&] { return launched.size() == 1; }));
    }
    CDesktopOpener::SetLauncher(nullptr);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], pdf);

    // Undo takes the link away and leaves the line.
    const std::vector<Gdiplus::ARGB> withLine = [&] {
        Command(kUndo);
        EXPECT_TRUE(PumpUntil([&] { return LinesAndLinks(*view, ItemType::Link).empty(); }));
        view->PaintToBuffer();
        return render();
    }();
    EXPECT_EQ(LinesAndLinks(*view, ItemType::Line).size(), 1u);
    EXPECT_FALSE(pixel(withLine, marker) == middle);

    // Both file forms keep the line and its pixels.
    const std::vector<PointF> points = LinesAndLinks(*view, ItemType::Line)[0]->GetPath()->GetPoints();
    CheckEachReopenedForm([&](int) {
        const std::vector<CItem*> lines = LinesAndLinks(*view, ItemType::Line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]->GetPath()->GetPoints(), points);
        view->PaintToBuffer();
        EXPECT_TRUE(render() == withLine);
    });
    wxRemoveFile(pdf);
}

// A new user changes a drawn line in its panel: "Open Arrow" as its end and
// Size 8, one step that Undo takes back; then draws a freehand line
// with the Line Toolbar's pen; both file forms keep the pixels.
TEST_F(FirstUse, ALineTakesAnOpenHeadAndASizeInItsPanelAndAFreehandStrokeFollowsThePointer)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    auto at = [&](float dx, float dy) { return PointF(centre.X + dx, centre.Y + dy); };
    CAtlavantDoc* doc = view->GetMapDocument();
    PickTool(wxS("Line Tool (N)"));
    ClickMap(at(-120, -60));
    ClickMap(at(0, -60));
    ClickMap(at(100, 20));
    RightClickMap(at(100, 20));
    ASSERT_TRUE(PumpUntil([&] { return LinesAndLinks(*view, ItemType::Line).size() == 1; }));
    const auto line = [&] { return LinesAndLinks(*view, ItemType::Line).at(0); };
    const auto record = [&] { return *static_cast<const CLineProperties*>(line()->GetProperties()); };
    const std::vector<PointF> points = line()->GetPath()->GetPoints();

    PickTool(wxS("Select Tool (V)"));
    ClickMap(points[points.size() / 2]);
    ASSERT_TRUE(PumpUntil([&] { return line()->IsSelected(); }));
    CPropertiesWndWx* pane = frame->GetPropertiesPane();
    ASSERT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == wxS("Line Properties"); }))
        << pane->GetPaneCaption();
    auto* panel = dynamic_cast<CLinePropPanel*>(pane->GetPanel(int(ItemType::Line)));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsShownOnScreen());
    EXPECT_EQ(panel->GetEndCapChoice()->GetStringSelection(), wxS("Arrow"));

    // The width across the line's first stretch, in the line's colour.
    const auto width = [&](const std::vector<Gdiplus::ARGB>& pixels) {
        const PointF first = points.front();
        int across = 0;
        for (int dy = -10; dy <= 10; ++dy) {
            const Gdiplus::ARGB c = At(pixels, PointF(first.X + 40, first.Y + float(dy)));
            across += int((c >> 16) & 0xFF) < 30 && std::abs(int((c >> 8) & 0xFF) - 0x28) < 30 &&
                      std::abs(int(c & 0xFF) - 0x64) < 30;
        }
        return across;
    };
    // The pixels that differ around the line's end.
    const PointF end = points.back();
    const auto changedAtEnd = [&](const std::vector<Gdiplus::ARGB>& a, const std::vector<Gdiplus::ARGB>& b) {
        int changed = 0;
        for (int dy = -14; dy <= 14; ++dy)
            for (int dx = -14; dx <= 14; ++dx)
                changed += At(a, PointF(end.X + float(dx), end.Y + float(dy))) !=
                           At(b, PointF(end.X + float(dx), end.Y + float(dy)));
        return changed;
    };
    const std::vector<Gdiplus::ARGB> before = Picture();
    EXPECT_LE(width(before), 6);
    const int steps = doc->GetUndoHistory().GetNewest();

    qlmtest::Choose(panel, ID_LINE_END_CAP, LINE_CAP_OPEN_ARROW);
    ASSERT_TRUE(PumpUntil([&] { return record().GetEndCap() == LINE_CAP_OPEN_ARROW; }));
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    const std::vector<Gdiplus::ARGB> open = Picture();
    EXPECT_GT(changedAtEnd(before, open), 10) << "an open head";

    wxComboSlider* size = panel->GetNumberField(ID_LINE_SIZE);
    size->SetFocus();
    size->SetValue(wxS("8"));
    qlmtest::LeaveField(size);
    ASSERT_TRUE(PumpUntil([&] { return record().GetSize() == 8; })) << "after the wait";
    qlmtest::Flush();
    // Edits of the line's look in a row make one step.
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Line"));
    EXPECT_EQ(record().GetEndCap(), LINE_CAP_OPEN_ARROW);
    const std::vector<Gdiplus::ARGB> thick = Picture();
    EXPECT_GE(width(thick), 7) << "thicker";

    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return record().GetEndCap() == LINE_CAP_ARROW; }));
    EXPECT_EQ(record().GetSize(), 4);
    EXPECT_TRUE(Picture() == before) << "the head as it was";

    // Freehand from the Line Toolbar: the stroke follows the pointer.
    PickTool(wxS("Line Tool (N)"));
    auto* bar = dynamic_cast<CLineToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    qlmtest::Choose(bar, CLineToolbar::ID_PEN_TYPE, 2);
    qlmtest::Flush();
    EXPECT_FALSE(bar->FindWindow(CLineToolbar::ID_PEN_PREVIEW)->IsShown());
    ASSERT_NE(frame->GetToolSettings(TOOL_LINE), nullptr);
    EXPECT_EQ(frame->GetToolSettings(TOOL_LINE)->PenType, CToolSettings::kPenFreehand);
    const PointF from = at(-100, 80), to = at(60, 120);
    {
        // Pressed, dragged along and let go; the line goes on until the
        // right click.
        wxUIActionSimulator sim;
        HoverMap(from);
        sim.MouseDown(wxMOUSE_BTN_LEFT);
        qlmtest::Flush();
        for (int step = 1; step <= 8; ++step) {
            const PointF p(from.X + (to.X - from.X) * step / 8, from.Y + (to.Y - from.Y) * step / 8);
            sim.MouseMove(view->GetCanvas()->ClientToScreen(CanvasPoint(p)));
            ASSERT_TRUE(PumpUntil([&] {
                const PointF c = view->GetViewContext().CursorPoint;
                return std::fabs(c.X - p.X) <= Reach() && std::fabs(c.Y - p.Y) <= Reach();
            })) << "move " << step;
        }
        sim.MouseUp(wxMOUSE_BTN_LEFT);
        qlmtest::Flush();
    }
    RightClickMap(to);
    ASSERT_TRUE(PumpUntil([&] { return LinesAndLinks(*view, ItemType::Line).size() == 2; }));
    CItem* stroke = LinesAndLinks(*view, ItemType::Line)[1];
    const std::vector<PointF> drawn = stroke->GetPath()->GetPoints();
    ASSERT_GE(drawn.size(), 2u);
    const double length = std::hypot(to.X - from.X, to.Y - from.Y);
    for (const PointF& p : drawn) {
        // Within a few units of the pointer's way.
        const double cross = std::fabs((to.X - from.X) * (p.Y - from.Y) - (to.Y - from.Y) * (p.X - from.X)) / length;
        EXPECT_LT(cross, 6.0) << p.X << ", " << p.Y;
    }
    EXPECT_LT(std::hypot(drawn.front().X - from.X, drawn.front().Y - from.Y), 6.0);
    const double reached = ((drawn.back().X - from.X) * (to.X - from.X) + (drawn.back().Y - from.Y) * (to.Y - from.Y)) /
                           (length * length);
    EXPECT_GT(reached, 0.7) << "most of the way along";

    const std::vector<Gdiplus::ARGB> both = Picture();
    CheckEachReopenedForm([&](int) {
        EXPECT_EQ(LinesAndLinks(*view, ItemType::Line).size(), 2u);
        EXPECT_TRUE(Picture() == both);
    });
}

}  // namespace
