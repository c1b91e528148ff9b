// The boundary, region, contour region, lake and cave toolbars: what a fresh bar shows, the
// operations as one radio group (a pressed one clicked again stays pressed
// and posts again), and each change posted as a copy of the bar's record
// with the bar's item type; the lake bar's images and pen panel.
#include "ui/toolbars/BoundaryToolbar.h"
#include "ui/toolbars/CaveToolbar.h"
#include "ui/toolbars/ContourRegionToolbar.h"
#include "ui/toolbars/LakeToolbar.h"
#include "ui/toolbars/RegionToolbar.h"

#include "records/ItemTypes.h"
#include "render/DataFolders.h"
#include "ui/MainFrameEvents.h"
#include "ui/ResourceBitmap.h"
#include "ui/toolbars/MapPenPanel.h"
#include "view/ViewEvents.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/tglbtn.h>

#include <memory>
#include <vector>

#include "support/ToolbarFixture.h"

namespace {

// One set of test bodies runs against five toolbar classes, with their differences settled at
// compile time from Bar. The record type is taken from what GetSettings returns, kType from
// comparing Bar with the class types, and the window id, the title and the Following default from
// kType. Another bar needs its own branch in these chains; without one it is tested with the
// Boundary values.
template <class Bar>
class AreaToolbar : public qlmtest::ToolbarFixture<Bar> {
protected:
    using qlmtest::ToolbarFixture<Bar>::bar;
    using qlmtest::ToolbarFixture<Bar>::recorder;
    using Record = std::decay_t<decltype(std::declval<Bar>().GetSettings())>;
    // The last branch tests nothing, so a Bar that matches no comparison counts as Boundary. For
    // CLakeToolbar the first comparison fails and the second gives ItemType::Water, which then
    // leads to id 11099 and the title "Lake Toolbar".
    static constexpr int kType = std::is_same_v<Bar, CRegionToolbar>  ? int(ItemType::Region)
                                 : std::is_same_v<Bar, CLakeToolbar> ? int(ItemType::Water)
                                 : std::is_same_v<Bar, CCaveToolbar> ? int(ItemType::Cave)
                                 : std::is_same_v<Bar, CContourRegionToolbar> ? int(ItemType::ContourRegion)
                                                                     : int(ItemType::Boundary);
    // The bar's window id and name, and whether its tool follows by default.
    static constexpr int kId = kType == int(ItemType::Region)  ? 13599
                               : kType == int(ItemType::Water) ? 11099
                               : kType == int(ItemType::Cave)  ? 9899
                               : kType == int(ItemType::ContourRegion) ? 16799
                                                               : 9199;
    static constexpr bool kFollows = kType != int(ItemType::Water) && kType != int(ItemType::Cave);
    // A function and not a constant like its neighbours, because wxString cannot be a constexpr
    // value here.
    static wxString Title()
    {
        return kType == int(ItemType::Region)  ? wxS("Region Toolbar")
               : kType == int(ItemType::Water) ? wxS("Lake Toolbar")
               : kType == int(ItemType::Cave)  ? wxS("Cave Toolbar")
               : kType == int(ItemType::ContourRegion) ? wxS("Contour Region Toolbar")
                                               : wxS("Boundary Toolbar");
    }

    // The base class depends on Bar, so its members are found only through this-> or a using
    // declaration.
    void SetUp() override { this->Open(kId, wxSize(1200, 120)); }
    wxChoice* Pens() { return dynamic_cast<wxChoice*>(this->Find(Bar::ID_PEN_TYPE)); }
    // The word template is needed because PostedRecords is a member template of a dependent base.
    // The tests rely on each call handing over only what was posted since the call before.
    std::vector<Record> Posted() { return this->template PostedRecords<Record>(kType); }

};

using Bars = ::testing::Types<CBoundaryToolbar, CRegionToolbar, CLakeToolbar, CCaveToolbar, CContourRegionToolbar>;
// Each TYPED_TEST below is built once per type in Bars, so the two of them make ten tests.
TYPED_TEST_SUITE(AreaToolbar, Bars);

}  // namespace

TYPED_TEST(AreaToolbar, AFreshBarShowsNewTheFractalPenAndFollowing)
{
    using Bar = TypeParam;
    EXPECT_EQ(this->bar->GetName(), this->Title());
    // All three buttons are checked, since a group with two pressed at once would pass a look at
    // New alone.
    EXPECT_TRUE(this->Pressed(Bar::ID_NEW));
    EXPECT_FALSE(this->Pressed(Bar::ID_ADD));
    EXPECT_FALSE(this->Pressed(Bar::ID_SUBTRACT));
    // The count fixes the valid positions as 0 to 4; the next test picks 3 and 4 by number.
    ASSERT_EQ(this->Pens()->GetCount(), 5u);
    EXPECT_EQ(this->Pens()->GetStringSelection(), wxS("Fractal"));
    EXPECT_TRUE(this->Find(Bar::ID_PEN_PANEL)->IsShown());
    EXPECT_EQ(dynamic_cast<wxCheckBox*>(this->Find(Bar::ID_FOLLOWING))->GetValue(), this->kFollows);
    EXPECT_FALSE(dynamic_cast<wxCheckBox*>(this->Find(Bar::ID_SNAP_TO_EDGE))->GetValue());
    EXPECT_TRUE(this->Posted().empty()) << "building the bar posts nothing";
}

// The steps build on one another: the operation and the tick set early on must still be in the
// records posted later, so moving a step changes what the checks after it see.
TYPED_TEST(AreaToolbar, EachChoiceIsPostedAsACopyOfTheRecordWithTheBarsType)
{
    using Bar = TypeParam;
    this->Click(Bar::ID_SUBTRACT);
    auto posted = this->Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].EditOperation, 2);
    EXPECT_TRUE(this->Pressed(Bar::ID_SUBTRACT));
    EXPECT_FALSE(this->Pressed(Bar::ID_NEW));

    // Add, then Add again while pressed: it stays pressed and posts again.
    this->Click(Bar::ID_ADD);
    // A toggle button left to itself pops out on a second click, so the bar has to press it in
    // again.
    this->Click(Bar::ID_ADD);
    posted = this->Posted();
    // Two and not three: Subtract's record was already taken by the first Posted().
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].EditOperation, 1);
    EXPECT_TRUE(this->Pressed(Bar::ID_ADD));
    EXPECT_FALSE(this->Pressed(Bar::ID_SUBTRACT));

    // Freehand hides the pen panel and the strip narrows; Line shows it
    // again and the strip grows back.
    this->Pens()->SetSelection(4);
    // wxChoice::SetSelection sends no event, so the choice event is sent by hand after it. The
    // same holds for SetValue on the check boxes below.
    this->Send(Bar::ID_PEN_TYPE, wxEVT_CHOICE, 4);
    EXPECT_FALSE(this->Find(Bar::ID_PEN_PANEL)->IsShown());
    // Measured while the panel is hidden and only compared with the later width, so the check does
    // not depend on the size of the font.
    const int narrow = this->bar->GetSize().GetWidth();
    this->Pens()->SetSelection(3);
    this->Send(Bar::ID_PEN_TYPE, wxEVT_CHOICE, 3);
    EXPECT_TRUE(this->Find(Bar::ID_PEN_PANEL)->IsShown());
    EXPECT_GT(this->bar->GetSize().GetWidth(), narrow);

    dynamic_cast<wxCheckBox*>(this->Find(Bar::ID_SNAP_TO_EDGE))->SetValue(true);
    this->Send(Bar::ID_SNAP_TO_EDGE, wxEVT_CHECKBOX, 1);
    dynamic_cast<wxCheckBox*>(this->Find(Bar::ID_FOLLOWING))->SetValue(false);
    this->Send(Bar::ID_FOLLOWING, wxEVT_CHECKBOX, 0);
    posted = this->Posted();
    // Two pen choices and two check boxes, one record each.
    ASSERT_EQ(posted.size(), 4u);
    EXPECT_EQ(posted[0].PenType, CToolSettings::kPenFreehand);
    EXPECT_EQ(posted[1].PenType, CToolSettings::kPenLine);
    EXPECT_TRUE(posted[2].SnapToEdge);
    EXPECT_FALSE(posted[3].Following);
    // The fourth record changes Following but still carries the tick of the third and the Add
    // operation of the earlier clicks, which shows that changes gather in one record.
    EXPECT_TRUE(posted[3].SnapToEdge);
    EXPECT_EQ(posted[3].EditOperation, 1);

    // A record handed over is shown and posts nothing.
    typename TestFixture::Record shown;
    shown.EditOperation = 2;
    shown.PenType = CToolSettings::kPenBezier;
    this->bar->SetSettings(shown);
    EXPECT_TRUE(this->Pressed(Bar::ID_SUBTRACT));
    EXPECT_EQ(this->Pens()->GetStringSelection(), wxS("Bezier curve"));
    // An operation no button stands for leaves the buttons as they were.
    shown.EditOperation = 3;
    // Subtract was pressed by the record before, so it must still be pressed after operation 3.
    this->bar->SetSettings(shown);
    EXPECT_TRUE(this->Pressed(Bar::ID_SUBTRACT));
    EXPECT_FALSE(this->Pressed(Bar::ID_NEW));
    EXPECT_FALSE(this->Pressed(Bar::ID_ADD));
    // Covers both SetSettings calls, as nothing has been read since the four records above.
    EXPECT_TRUE(this->Posted().empty());
}

using LakeToolbar = AreaToolbar<CLakeToolbar>;

// The alias fixes Bar, so the base is no longer dependent and the tests from here on can do
// without this->.
TEST_F(LakeToolbar, TheImagesFollowTheColourSetAndSize)
{
    auto image = [this](int id) { return dynamic_cast<wxBitmapToggleButton*>(Find(id))->GetBitmapLabel(); };
    // wxImage keeps three bytes per pixel here and holds alpha apart, so a difference in
    // transparency alone is not noticed.
    auto pixels = [](const wxBitmap& bitmap) {
        const wxImage image = bitmap.ConvertToImage();
        return std::vector<unsigned char>(image.GetData(), image.GetData() + 3 * image.GetWidth() * image.GetHeight());
    };
    // IsOk comes first because an invalid bitmap cannot be converted. The sizes are compared as
    // well as the bytes, since a 2 by 8 and a 4 by 4 image both give 48 bytes.
    auto same = [&](const wxBitmap& shown, const wxBitmap& file) {
        return shown.IsOk() && file.IsOk() && shown.GetSize() == file.GetSize() && pixels(shown) == pixels(file);
    };
    // Size 1 goes with the files ending in MD.
    bar->SetIconSize(1);
    const wxBitmap blueAdd = LoadResourceBitmap(wxS("/Toolbar Buttons/Blue/AddToItemMD.png"));
    EXPECT_TRUE(same(image(CLakeToolbar::ID_ADD), blueAdd));
    bar->SetIconSize(3);  // no such size: the images stay
    EXPECT_TRUE(same(image(CLakeToolbar::ID_ADD), blueAdd));
    bar->SetIconSize(1);
    bar->SetAppColor(7);  // any colour but 0: the Orange set
    EXPECT_TRUE(same(image(CLakeToolbar::ID_NEW), LoadResourceBitmap(wxS("/Toolbar Buttons/Orange/DrawNewItemMD.png"))));
    EXPECT_TRUE(same(image(CLakeToolbar::ID_SUBTRACT), LoadResourceBitmap(wxS("/Toolbar Buttons/Orange/SubFromItemMD.png"))));
    // Shows that the comparison can tell the two colour sets apart.
    EXPECT_FALSE(same(image(CLakeToolbar::ID_ADD), blueAdd));
    EXPECT_TRUE(Posted().empty());
}

TEST_F(LakeToolbar, ThePenPanelChangesOnlyThePenFieldsAndAShownRecordPostsNothing)
{
    CLakeToolSettings shown;
    shown.EditOperation = 2;
    shown.PenType = CToolSettings::kPenFreehand;
    shown.SnapToEdge = true;
    bar->SetSettings(shown);
    EXPECT_TRUE(Pressed(CLakeToolbar::ID_SUBTRACT));
    EXPECT_FALSE(Pressed(CLakeToolbar::ID_NEW));
    EXPECT_EQ(Pens()->GetStringSelection(), wxS("Freehand"));
    EXPECT_FALSE(Shown(CLakeToolbar::ID_PEN_PANEL));
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(Find(CLakeToolbar::ID_SNAP_TO_EDGE))->GetValue());
    EXPECT_TRUE(Posted().empty());

    // Entry 0 is the fractal pen, which brings the panel back after Freehand had hidden it.
    ChooseEntry(CLakeToolbar::ID_PEN_TYPE, 0);
    ASSERT_TRUE(Shown(CLakeToolbar::ID_PEN_PANEL));
    // Drops the record posted by that pen choice, so the count below covers the panel's event
    // alone.
    Posted();
    CLakeToolSettings pen;
    // Two more than the bar's own value, so a record posted without taking over the factor cannot
    // pass.
    pen.FractalFactor = bar->GetSettings().FractalFactor + 2;
    pen.Tension = 0.5;
    // These three fields differ from what the bar holds (2, kPenFractal and a set tick). If the
    // bar took over the whole record, the checks at the end would see 0, kPenLine and no tick.
    pen.EditOperation = 0;
    pen.PenType = CToolSettings::kPenLine;
    pen.SnapToEdge = false;
    CToolSettingsEvent changed(ToolSettingsChangedEvent, pen, TOOL_WATER);
    // The event goes straight to the bar under the panel's id, as if the panel had sent it.
    changed.SetId(CLakeToolbar::ID_PEN_PANEL);
    bar->GetEventHandler()->ProcessEvent(changed);
    const std::vector<CLakeToolSettings> posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].FractalFactor, pen.FractalFactor);
    EXPECT_EQ(posted[0].Tension, 0.5);
    EXPECT_EQ(posted[0].EditOperation, 2);
    EXPECT_EQ(posted[0].PenType, CToolSettings::kPenFractal);
    EXPECT_TRUE(posted[0].SnapToEdge);
}
