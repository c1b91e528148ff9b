// Plots as a new user draws them, with real pointer input through the
// program's frame: the Plot Tool from the palette draws with the Line pen,
// four corners clicked and closed on the first leave a pale green parcel
// with its olive outline; Rectangle Draw drags a second; Subtract cuts a
// notch out of the first; the Partition Tool divides the second in two, the
// new one named "... fracture"; the fill changed in the panel, Undo takes
// it back, and both file forms open again with the same pixels at 100 %.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "items/landmass/LandmassItem.h"
#include "items/plot/PlotItem.h"
#include "ui/PropertiesWndWx.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/panels/PlotPropPanel.h"
#include "ui/toolbars/PlotToolbar.h"
#include "ui/wxColourPickerInvalidCtrl.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>

#include <vector>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

constexpr uint32_t kPlotGreen = 0xFFD2DE9E;
constexpr uint32_t kOlive = 0xFF48521B;

class PlotFirstUse : public FirstUse {
protected:
    PointF At(float dx, float dy) const { return FromCentre(dx, dy); }
    std::vector<CItem*> Plots() { return ChildrenOfType(ItemType::Plot); }
    static wxString NameOf(CItem* item) { return item->GetProperties()->GetName().GetName(); }
};

TEST_F(PlotFirstUse, ParcelsAreDrawnCutPartitionedRecolouredUndoneAndSavedAsTheyShow)
{
    ASSERT_NE(DrawPentagon(300), nullptr);
    AtFullSizeAboutCentre();
    const uint32_t ground = MapPixel(*RenderedMap(), At(0, 0));

    PickTool(wxS("Plot Tool"));
    auto* bar = dynamic_cast<CPlotToolbar*>(frame->GetToolOptionsPane()->GetShownToolbar());
    ASSERT_NE(bar, nullptr);
    auto pressed = [&](int id) { return dynamic_cast<wxBitmapToggleButton*>(bar->FindWindow(id))->GetValue(); };
    EXPECT_TRUE(pressed(CPlotToolbar::ID_NEW));
    EXPECT_TRUE(pressed(CPlotToolbar::ID_PEN_DRAW));
    auto* pens = dynamic_cast<wxChoice*>(bar->FindWindow(CPlotToolbar::ID_PEN_TYPE));
    ASSERT_NE(pens, nullptr);
    EXPECT_EQ(pens->GetStringSelection(), wxS("Line"));

    // Four corners clicked and the first again: one plot, one step.
    const int before = CurrentStep();
    for (const PointF& p : {At(-160, -120), At(-40, -120), At(-40, -40), At(-160, -40), At(-160, -120)})
        ClickMap(p);
    ASSERT_TRUE(PumpUntil([&] { return Plots().size() == 1; }));
    EXPECT_EQ(CurrentStep(), before + 1);
    {
        std::unique_ptr<Gdiplus::Bitmap> map = RenderedMap();
        EXPECT_EQ(MapPixel(*map, At(-100, -80)), kPlotGreen) << "the flat tint";
        EXPECT_EQ(MapPixel(*map, At(-100, -120)), kOlive) << "the outline";
        EXPECT_EQ(MapPixel(*map, At(-100, -126)), ground) << "outside the plot";
    }

    // Rectangle Draw and a drag of 200 x 100: a second plot.
    PressToggle(bar, CPlotToolbar::ID_RECTANGLE_DRAW);
    DragMap(At(-100, 30), At(100, 130));
    ASSERT_TRUE(PumpUntil([&] { return Plots().size() == 2; }));
    const RectF second = Plots()[1]->GetBounds(false);
    EXPECT_NEAR(second.Width, 206, 1);
    EXPECT_NEAR(second.Height, 106, 1);

    // Subtract and a rectangle across the first plot's right edge: a notch.
    PressToggle(bar, CPlotToolbar::ID_SUBTRACT);
    const int beforeCut = CurrentStep();
    DragMap(At(-70, -100), At(-20, -60));
    ASSERT_TRUE(PumpUntil([&] { return CurrentStep() == beforeCut + 1; }));
    ASSERT_EQ(Plots().size(), 2u) << "cut, not added";
    {
        std::unique_ptr<Gdiplus::Bitmap> map = RenderedMap();
        EXPECT_EQ(MapPixel(*map, At(-55, -80)), ground) << "the notch";
        EXPECT_EQ(MapPixel(*map, At(-120, -80)), kPlotGreen) << "the plot beside it";
    }

    // The Partition Tool across the second plot: two plots of it.
    const wxString name = NameOf(Plots()[1]);
    PickTool(wxS("Partition Tool (P)"));
    const int beforePartition = CurrentStep();
    ClickMap(At(0, 30));
    ClickMap(At(0, 80));
    ClickMap(At(0, 130));
    ASSERT_TRUE(PumpUntil([&] { return Plots().size() == 3; }));
    EXPECT_EQ(CurrentStep(), beforePartition + 1);
    std::vector<wxString> names;
    for (CItem* plot : Plots())
        names.push_back(NameOf(plot));
    EXPECT_NE(std::find(names.begin(), names.end(), name + wxS(" fracture")), names.end()) << name;

    // The first plot selected and its fill changed in the panel.
    PickTool(wxS("Select Tool (V)"));
    ClickMap(At(-120, -80));
    ASSERT_TRUE(PumpUntil([&] { return Plots()[0]->IsSelected(); }));
    CPropertiesWndWx* pane = frame->GetPropertiesPane();
    ASSERT_TRUE(PumpUntil([&] { return pane->GetPaneCaption() == wxS("Plot Properties"); }))
        << pane->GetPaneCaption();
    auto* panel = dynamic_cast<CPlotPropPanel*>(pane->GetPanel(int(ItemType::Plot)));
    ASSERT_NE(panel, nullptr);
    const std::vector<uint32_t> untouched = MapPicture();
    const int beforeFill = CurrentStep();
    wxColourPickerInvalidCtrl* fillColour = panel->GetColourButton(AreaPanel::SolidFill);
    fillColour->SetColour(wxColour(200, 60, 40));
    wxColourPickerEvent picked(fillColour, fillColour->GetId(), wxColour(200, 60, 40));
    fillColour->GetEventHandler()->ProcessEvent(picked);
    qlmtest::Flush();
    ASSERT_TRUE(PumpUntil([&] { return CurrentStep() == beforeFill + 1; }));
    EXPECT_EQ(MapPixel(*RenderedMap(), At(-120, -80)), 0xFFC83C28u) << "the new fill";

    Command(kUndo);
    ASSERT_TRUE(PumpUntil([&] { return CurrentStep() == beforeFill; }));
    const std::vector<uint32_t> pixels = MapPicture();
    EXPECT_TRUE(pixels == untouched) << "undone as it was";

    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(extension);
        ASSERT_NE(view, nullptr);
        AtFullSizeAboutCentre();
        EXPECT_EQ(Plots().size(), 3u);
        EXPECT_TRUE(MapPicture() == pixels) << "the same pixels";
    }
}

}  // namespace
