// The boundary and region toolbars: what a fresh bar shows, the operations
// as one radio group (a pressed one clicked again stays pressed and posts
// again), and each change posted as a copy of the bar's record with the
// bar's item type.
#include "ui/toolbars/BoundaryToolbar.h"
#include "ui/toolbars/RegionToolbar.h"

#include "records/ItemTypes.h"
#include "render/DataFolders.h"
#include "ui/MainFrameEvents.h"
#include "ui/toolbars/MapPenPanel.h"
#include "view/ViewEvents.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/tglbtn.h>

#include <memory>
#include <vector>

// Last: it brings X11 headers that define macros clashing with the names above.
#include "support/ToolbarFixture.h"

namespace {

template <class Bar>
class AreaToolbar : public qlmtest::ToolbarFixture<Bar> {
protected:
    using qlmtest::ToolbarFixture<Bar>::bar;
    using qlmtest::ToolbarFixture<Bar>::recorder;
    using Record = std::decay_t<decltype(std::declval<Bar>().GetSettings())>;
    static constexpr int kType = std::is_same_v<Bar, CRegionToolbar> ? int(ItemType::Region) : int(ItemType::Boundary);

    void SetUp() override { this->Open(kType == int(ItemType::Region) ? 13599 : 9199, wxSize(1200, 120)); }
    wxWindow* Find(int id) { return bar->FindWindow(id); }
    bool Pressed(int id) { return dynamic_cast<wxBitmapToggleButton*>(Find(id))->GetValue(); }
    wxChoice* Pens() { return dynamic_cast<wxChoice*>(Find(Bar::ID_PEN_TYPE)); }
    void Click(int id) { this->ClickToggle(id); }
    void Send(int id, wxEventType type, int value)
    {
        wxCommandEvent event(type, id);
        event.SetInt(value);
        event.SetEventObject(Find(id));
        Find(id)->GetEventHandler()->ProcessEvent(event);
        qlmtest::Flush();
    }
    std::vector<Record> Posted() { return this->template PostedRecords<Record>(kType); }

};

using Bars = ::testing::Types<CBoundaryToolbar, CRegionToolbar>;
TYPED_TEST_SUITE(AreaToolbar, Bars);

}  // namespace

TYPED_TEST(AreaToolbar, AFreshBarShowsNewTheFractalPenAndFollowing)
{
    using Bar = TypeParam;
    EXPECT_EQ(this->bar->GetName(), this->kType == int(ItemType::Region) ? wxS("Region Toolbar") : wxS("Boundary Toolbar"));
    EXPECT_TRUE(this->Pressed(Bar::ID_NEW));
    EXPECT_FALSE(this->Pressed(Bar::ID_ADD));
    EXPECT_FALSE(this->Pressed(Bar::ID_SUBTRACT));
    ASSERT_EQ(this->Pens()->GetCount(), 5u);
    EXPECT_EQ(this->Pens()->GetStringSelection(), wxS("Fractal"));
    EXPECT_TRUE(this->Find(Bar::ID_PEN_PANEL)->IsShown());
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(this->Find(Bar::ID_FOLLOWING))->GetValue());
    EXPECT_FALSE(dynamic_cast<wxCheckBox*>(this->Find(Bar::ID_SNAP_TO_EDGE))->GetValue());
    EXPECT_TRUE(this->Posted().empty()) << "building the bar posts nothing";
}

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
    this->Click(Bar::ID_ADD);
    posted = this->Posted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].EditOperation, 1);
    EXPECT_TRUE(this->Pressed(Bar::ID_ADD));
    EXPECT_FALSE(this->Pressed(Bar::ID_SUBTRACT));

    // Freehand hides the pen panel; Line keeps it.
    this->Pens()->SetSelection(4);
    this->Send(Bar::ID_PEN_TYPE, wxEVT_CHOICE, 4);
    EXPECT_FALSE(this->Find(Bar::ID_PEN_PANEL)->IsShown());
    this->Pens()->SetSelection(3);
    this->Send(Bar::ID_PEN_TYPE, wxEVT_CHOICE, 3);
    EXPECT_TRUE(this->Find(Bar::ID_PEN_PANEL)->IsShown());

    dynamic_cast<wxCheckBox*>(this->Find(Bar::ID_SNAP_TO_EDGE))->SetValue(true);
    this->Send(Bar::ID_SNAP_TO_EDGE, wxEVT_CHECKBOX, 1);
    dynamic_cast<wxCheckBox*>(this->Find(Bar::ID_FOLLOWING))->SetValue(false);
    this->Send(Bar::ID_FOLLOWING, wxEVT_CHECKBOX, 0);
    posted = this->Posted();
    ASSERT_EQ(posted.size(), 4u);
    EXPECT_EQ(posted[0].PenType, CToolSettings::kPenFreehand);
    EXPECT_EQ(posted[1].PenType, CToolSettings::kPenLine);
    EXPECT_TRUE(posted[2].SnapToEdge);
    EXPECT_FALSE(posted[3].Following);
    EXPECT_TRUE(posted[3].SnapToEdge);
    EXPECT_EQ(posted[3].EditOperation, 1);

    // A record handed over is shown and posts nothing.
    typename TestFixture::Record shown;
    shown.EditOperation = 2;
    shown.PenType = CToolSettings::kPenBezier;
    this->bar->SetSettings(shown);
    EXPECT_TRUE(this->Pressed(Bar::ID_SUBTRACT));
    EXPECT_EQ(this->Pens()->GetStringSelection(), wxS("Bezier curve"));
    EXPECT_TRUE(this->Posted().empty());
}
