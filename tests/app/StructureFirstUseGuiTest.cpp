// Structures as a new user draws them, with real pointer input through the
// program's frame: the Structural Tool from the palette opens its bar on
// Rectangle Draw and a drag leaves a light grey block with a black outline;
// Subtract with Ellipse Draw dragged across it cuts a round hole that shows
// the floor; Pen Draw with the Line clicks a triangle closed on its start;
// ticking Texture in the panel textures the selected block; Undo takes that
// back, and both file forms open again with the same pixels at 100 %.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "items/opening/StructureItem.h"
#include "ui/PropertiesWndWx.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/panels/StructurePropPanel.h"
#include "ui/toolbars/StructureToolbar.h"
#include "ui/wxCollapsibleSleak.h"

#include <wx/choice.h>

#include <vector>

#include "app/FirstUseFixture.h"
#include "support/PanelInput.h"
#include "view/ViewCommands.h"
#include "view/ViewZoom.h"

using namespace qlmtest::firstuse;

namespace {

class StructureFirstUse : public FirstUse {
protected:
    PointF At(float dx, float dy) const { return PointF(centre.X + dx, centre.Y + dy); }
    std::vector<CItem*> Structures() const
    {
        std::vector<CItem*>* items = land ? land->GetChildrenOfType(int(ItemType::Structure)) : nullptr;
        return items ? *items : std::vector<CItem*>();
    }
    int Step() const { return view->GetMapDocument()->GetUndoHistory().GetCurrent(); }
    void AtFullSize()
    {
        view->Commands().Zoom().ZoomAboutPoint(centre, 1.0);
        unitsPerPixel = 1;
        qlmtest::Settle();
    }
    static uint32_t PixelOf(Gdiplus::Bitmap& map, const PointF& p)
    {
        Gdiplus::Color c;
        map.GetPixel(int(p.X), int(p.Y), &c);
        return c.GetValue();
    }
    CLandmassItem* land = nullptr;
};

TEST_F(StructureFirstUse, BlocksAreDrawnCutTexturedUndoneAndSavedAsTheyShow)
{
    land = DrawPentagon(300);
    ASSERT_NE(land, nullptr);
    AtFullSize();
    const uint32_t floor = PixelOf(*RenderedMap(), At(0, 0));

    PickTool(wxS("Structural Tool"));
    auto* bar = dynamic_cast<CStructureToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    auto pressed = [&](int id) { return dynamic_cast<wxBitmapToggleButton*>(bar->FindWindow(id))->GetValue(); };
    EXPECT_TRUE(pressed(CStructureToolbar::ID_RECTANGLE_DRAW)) << "the bar opens on Rectangle Draw";
    EXPECT_TRUE(pressed(CStructureToolbar::ID_NEW));

    // A block dragged out: light grey inside a black outline.
    const int before = Step();
    DragMap(At(-120, -80), At(120, 80));
    ASSERT_TRUE(PumpUntil([&] { return Structures().size() == 1; }));
    EXPECT_EQ(Step(), before + 1);
    {
        std::unique_ptr<Gdiplus::Bitmap> map = RenderedMap();
        EXPECT_EQ(PixelOf(*map, At(0, 0)), 0xFFC0C0C0u) << "the fill";
        EXPECT_EQ(PixelOf(*map, At(0, -80)), 0xFF000000u) << "the outline";
        EXPECT_EQ(PixelOf(*map, At(0, -95)), floor) << "outside the block";
    }

    // Subtract with Ellipse Draw, dragged across the block's middle: a round
    // hole shows the floor through it; the block keeps its grey round it.
    PressToggle(bar, CStructureToolbar::ID_SUBTRACT);
    PressToggle(bar, CStructureToolbar::ID_ELLIPSE_DRAW);
    const int beforeCut = Step();
    DragMap(At(-40, -40), At(40, 40));
    ASSERT_TRUE(PumpUntil([&] { return Step() == beforeCut + 1; }));
    ASSERT_EQ(Structures().size(), 1u) << "cut, not added";
    {
        std::unique_ptr<Gdiplus::Bitmap> map = RenderedMap();
        EXPECT_EQ(PixelOf(*map, At(0, 0)), floor) << "the hole";
        EXPECT_EQ(PixelOf(*map, At(-80, 0)), 0xFFC0C0C0u) << "the block beside it";
        EXPECT_EQ(PixelOf(*map, At(0, -40)), 0xFF000000u) << "the hole's outline";
    }

    // New, Pen Draw and the Line: a triangle clicked and closed on its start.
    PressToggle(bar, CStructureToolbar::ID_NEW);
    PressToggle(bar, CStructureToolbar::ID_PEN_DRAW);
    auto* pens = dynamic_cast<wxChoice*>(bar->FindWindow(CStructureToolbar::ID_PEN_TYPE));
    ASSERT_NE(pens, nullptr);
    ASSERT_TRUE(pens->IsShownOnScreen());
    EXPECT_EQ(pens->GetStringSelection(), wxS("Line"));
    const int beforeTriangle = Step();
    for (const PointF& p : {At(-50, 110), At(50, 110), At(0, 190), At(-50, 110)})
        ClickMap(p);
    ASSERT_TRUE(PumpUntil([&] { return Structures().size() == 2; }));
    EXPECT_EQ(Step(), beforeTriangle + 1);
    EXPECT_EQ(PixelOf(*RenderedMap(), At(0, 140)), 0xFFC0C0C0u) << "inside the triangle";

    // The block selected and its Texture ticked in the panel.
    PickTool(wxS("Select Tool (V)"));
    ClickMap(At(-100, 0));
    ASSERT_TRUE(PumpUntil([&] { return Structures()[0]->IsSelected(); }));
    CPropertiesWndWx* pane = frame->GetPropertiesPane();
    ASSERT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == wxS("Structure Properties"); }))
        << pane->GetPaneCaption();
    auto* panel = dynamic_cast<CStructurePropPanel*>(pane->GetPanel(int(ItemType::Structure)));
    ASSERT_NE(panel, nullptr);
    wxCollapsibleSleak* texture = panel->GetSection(AreaPanel::Texture);
    ASSERT_EQ(texture->GetCheckState(), wxCollapsibleSleak::CHECK_UNCHECKED);
    const std::vector<uint32_t> untextured = MapPicture();
    const int beforeTexture = Step();
    qlmtest::ClickSectionBox(panel, texture, wxCollapsibleSleak::CHECK_CHECKED);
    qlmtest::Flush();
    ASSERT_TRUE(PumpUntil([&] { return Step() == beforeTexture + 1; }));
    auto* block = dynamic_cast<CStructureItem*>(Structures()[0]);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->CopyProperties().GetTexture().GetShow());
    EXPECT_FALSE(MapPicture() == untextured) << "the texture shows";

    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return Step() == beforeTexture; }));
    block = dynamic_cast<CStructureItem*>(Structures()[0]);
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(block->CopyProperties().GetTexture().GetShow());
    const std::vector<uint32_t> pixels = MapPicture();
    EXPECT_TRUE(pixels == untextured) << "undone as it was";

    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        AtFullSize();
        land = view->GetItemCount() > 1 ? dynamic_cast<CLandmassItem*>(view->GetItemAt(1)) : nullptr;
        ASSERT_NE(land, nullptr);
        EXPECT_EQ(Structures().size(), 2u);
        EXPECT_TRUE(MapPicture() == pixels) << "the same pixels";
    }
}

}  // namespace
