// A new user draws a line and places a link on the land with real pointer
// input: the Line Tool's clicks and a right click give a navy line 4 wide;
// the Link Tool's click and a PDF chosen in the file dialog give a black
// circle marker, which a double click with the Select Tool hands to the
// desktop's opener; Undo takes the link away again; both file forms keep
// the pixels.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "items/line/LineItem.h"
#include "items/link/LinkItem.h"
#include "ui/DesktopOpener.h"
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

}  // namespace
