// Rivers and streams restyled in their panels as a new user does it: a river
// of two branches drawn on the land, selected, 20 typed into End Size and the
// field left: both branches widen at their ends on the screen, in one step of
// the history. A stream drawn and selected loses its soft edge when "Soft
// Edge" is unticked: its edge turns sharp. Both file forms keep the widths
// and the stream's record.
#include <gtest/gtest.h>

#include "items/river/RiverItem.h"
#include "items/river/StreamItem.h"
#include "render/Utilities.h"
#include "ui/PropertiesWndWx.h"
#include "ui/panels/RiverPropPanel.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxComboSlider.h"

#include <wx/uiaction.h>

#include <cmath>
#include <vector>

#include "app/FirstUseFixture.h"
#include "support/PanelInput.h"

using namespace qlmtest::firstuse;

namespace {

// The one item of a type on the map's landmasses (null without one, or
// with more).
CItem* OnlyOfType(CQLMView& view, ItemType type)
{
    std::vector<CItem*> found;
    for (int i = 0; i < view.GetItemCount(); ++i)
        if (const auto* items = static_cast<CLandmassItem*>(view.GetItemAt(i))->GetChildrenOfType(int(type)))
            found.insert(found.end(), items->begin(), items->end());
    return found.size() == 1 ? found.front() : nullptr;
}

// The last point of each figure of an item's path and the point a little
// before it.
std::vector<std::pair<PointF, PointF>> FigureEnds(CItem* item)
{
    std::vector<std::pair<PointF, PointF>> ends;
    Gdiplus::GraphicsPathIterator figures(item->GetPath());
    Gdiplus::GraphicsPath figure;
    Gdiplus::BOOL closed = FALSE;
    while (figures.NextSubpath(&figure, &closed) > 0) {
        figure.Flatten(nullptr, 0.25f);
        const std::vector<PointF> points = figure.GetPoints();
        if (points.size() >= 2)
            ends.emplace_back(points.back(), points[points.size() * 7 / 8]);
        figure.Reset();
    }
    return ends;
}

// The pixels of the canvas around a map point that two shots show
// differently.
int ChangedAround(const Shot& a, const Shot& b, const wxPoint& at, int reach)
{
    int changed = 0;
    for (int y = at.y - reach; y <= at.y + reach; ++y)
        for (int x = at.x - reach; x <= at.x + reach; ++x)
            if (x >= 0 && y >= 0 && x < a.size.x && y < a.size.y && !Same(a.At(x, y), b.At(x, y)))
                ++changed;
    return changed;
}

}  // namespace

TEST_F(FirstUse, ARiverWidensInItsPanelAndAStreamLosesItsSoftEdge)
{
    CLandmassItem* land = DrawPentagon();
    ASSERT_NE(land, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    auto at = [&](float dx, float dy) { return PointF(centre.X + dx, centre.Y + dy); };

    // A river of two branches from inland to the coast: Alt held on the
    // second click.
    PickTool(wxS("River Tool"));
    ClickMap(at(-60, -40));
    {
        wxUIActionSimulator sim;
        sim.KeyDown(WXK_ALT);
        qlmtest::Flush();
        ClickMap(at(-10, 0));
        sim.KeyUp(WXK_ALT);
        qlmtest::Flush();
    }
    const double a = -50 * M_PI / 180;
    ClickMap(CUtilities::GetNearestPathPoint(
        land->GetPath(), PointF(Gdiplus::REAL(centre.X + 170 * std::cos(a)), Gdiplus::REAL(centre.Y + 170 * std::sin(a)))));
    ASSERT_TRUE(PumpUntil([&] { return OnlyOfType(*view, ItemType::River) != nullptr; }));
    CItem* river = OnlyOfType(*view, ItemType::River);
    ASSERT_EQ(Gdiplus::GraphicsPathIterator(river->GetPath()).GetSubpathCount(), 2);
    const std::vector<int> starts = river->GetBranchSizes();
    ASSERT_EQ(river->GetBranchEndSizes(), (std::vector<int>{6, 6}));

    // Selected, its panel shows its widths.
    CPropertiesWndWx* pane = frame->GetPropertiesPane();
    PickTool(wxS("Select Tool (V)"));
    const auto ends = FigureEnds(river);
    ASSERT_EQ(ends.size(), 2u);
    ClickMap(ends[0].second);
    ASSERT_TRUE(PumpUntil([&] { return river->IsSelected(); }));
    ASSERT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == wxS("River Properties"); }))
        << pane->GetPaneCaption();
    auto* rivers = dynamic_cast<CRiverPropPanel*>(pane->GetPanel(int(ItemType::River)));
    ASSERT_NE(rivers, nullptr);
    wxComboSlider* endSize = rivers->GetNumberField(AreaPanel::EndSize);
    ASSERT_TRUE(endSize->IsShownOnScreen());
    EXPECT_EQ(endSize->GetValue(), wxS("6 px"));

    const Shot before = Take();
    const int steps = doc->GetUndoHistory().GetNewest();
    // Typed digit by digit, then the field left: the typed width goes when
    // the panel's wait runs out.
    endSize->SetFocus();
    for (const char* typed : {"2", "20"})
        endSize->SetValue(wxString(typed));
    qlmtest::LeaveField(endSize);
    EXPECT_EQ(endSize->GetValue(), wxS("20 px"));
    EXPECT_TRUE(PumpUntil([&] {
        river = OnlyOfType(*view, ItemType::River);
        return river && river->GetBranchEndSizes() == std::vector<int>{20, 20};
    }));
    qlmtest::Flush();
    EXPECT_EQ(river->GetBranchSizes(), starts) << "the start widths stay";
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1) << "one step";
    const Shot after = Take();
    for (const auto& [end, nearEnd] : ends)
        EXPECT_GT(ChangedAround(before, after, CanvasPoint(nearEnd), 8), 6)
            << "wider near the end at " << end.X << ", " << end.Y;
    EXPECT_EQ(ChangedAround(before, after, CanvasPoint(at(0, 100)), 8), 0) << "the land away from it";

    // A stream across the south of the land.
    PickTool(wxS("Stream Tool"));
    const std::vector<PointF> course = {at(-120, 50), at(-40, 100), at(40, 50), at(100, 80)};
    for (const PointF& p : course)
        ClickMap(p);
    RightClickMap(course.back());
    ASSERT_TRUE(PumpUntil([&] { return OnlyOfType(*view, ItemType::Stream) != nullptr; }));
    auto* stream = static_cast<CStreamItem*>(OnlyOfType(*view, ItemType::Stream));
    ASSERT_TRUE(stream->CopyProperties().GetSoftEdge().GetShow()) << "drawn with a soft edge";

    const wxSize mapSize = view->GetMapSettings().Size;
    // The map's pixels at zoom 1 on the two lines out of the stream's middle
    // across its edge (the edge line reaches about 33 units out, its soft
    // edge 10 more).
    const auto across = [&] {
        view->PaintToBuffer();
        const std::vector<Gdiplus::ARGB> pixels = Pixels(view->RenderMapArea(wxRect(mapSize)).get());
        Gdiplus::GraphicsPath flat;
        flat.AddPath(stream->GetPath(), false);
        flat.Flatten(nullptr, 0.25f);
        const std::vector<PointF> points = flat.GetPoints();
        const size_t mid = points.size() / 2;
        const PointF d = CUtilities::GetUnitVector(points[mid], points[mid + 1]);
        std::vector<Gdiplus::ARGB> line;
        for (float side : {-1.f, 1.f})
            for (float off = 0; off < 60; off += 1) {
                const PointF p(points[mid].X - side * off * d.Y, points[mid].Y + side * off * d.X);
                line.push_back(pixels[size_t(std::lround(p.Y)) * size_t(mapSize.x) + size_t(std::lround(p.X))]);
            }
        return line;
    };
    // The pixels in the edge's full brown.
    const auto brown = [](const std::vector<Gdiplus::ARGB>& line) {
        int n = 0;
        for (Gdiplus::ARGB c : line)
            n += std::abs(int(c >> 16 & 0xFF) - 0x80) <= 24 && std::abs(int(c >> 8 & 0xFF) - 0x52) <= 24 &&
                 int(c & 0xFF) <= 24;
        return n;
    };
    const std::vector<Gdiplus::ARGB> soft = across();

    PickTool(wxS("Select Tool (V)"));
    ClickMap(course[1]);
    ASSERT_TRUE(PumpUntil([&] { return stream->IsSelected(); }));
    ASSERT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == wxS("Stream Properties"); }))
        << pane->GetPaneCaption();
    auto* streams = dynamic_cast<CStreamPropPanel*>(pane->GetPanel(int(ItemType::Stream)));
    ASSERT_NE(streams, nullptr);
    wxCollapsibleSleak* softEdge = streams->GetSection(AreaPanel::SoftEdge);
    ASSERT_EQ(softEdge->GetCheckState(), wxCollapsibleSleak::CHECK_CHECKED);
    const int streamSteps = doc->GetUndoHistory().GetNewest();
    qlmtest::ClickSectionBox(streams, softEdge, wxCollapsibleSleak::CHECK_UNCHECKED);
    qlmtest::Flush();
    stream = static_cast<CStreamItem*>(OnlyOfType(*view, ItemType::Stream));
    EXPECT_FALSE(stream->CopyProperties().GetSoftEdge().GetShow());
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), streamSteps + 1);
    const std::vector<Gdiplus::ARGB> sharp = across();
    int changed = 0;
    for (size_t i = 0; i < soft.size(); ++i)
        changed += soft[i] != sharp[i];
    EXPECT_GT(brown(sharp), brown(soft) + 2) << "the edge's brown reaches its rim: " << brown(soft) << " then "
                                              << brown(sharp) << ", " << changed << " changed";

    const std::vector<int> riverStarts = river->GetBranchSizes();
    const CStreamProperties streamRecord = stream->CopyProperties();
    const std::vector<int> streamStarts = stream->GetBranchSizes();
    const std::vector<int> streamEnds = stream->GetBranchEndSizes();
    CheckEachReopenedForm([&](int) {
        CItem* readRiver = OnlyOfType(*view, ItemType::River);
        auto* read = static_cast<CStreamItem*>(OnlyOfType(*view, ItemType::Stream));
        ASSERT_NE(readRiver, nullptr);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(readRiver->GetBranchEndSizes(), (std::vector<int>{20, 20}));
        EXPECT_EQ(readRiver->GetBranchSizes(), riverStarts);
        EXPECT_TRUE(read->CopyProperties() == streamRecord);
        EXPECT_EQ(read->GetBranchSizes(), streamStarts);
        EXPECT_EQ(read->GetBranchEndSizes(), streamEnds);
    });
}
