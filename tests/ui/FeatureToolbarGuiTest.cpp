// The feature tool's toolbar: which controls each placement shows, the
// number fields (taken while typed only in range, brought into range when
// left), the list cycle's choices, and each change posted as a copy of the
// bar's record with the feature type; showing a record posts nothing.
#include "ui/toolbars/FeatureToolbar.h"

#include "records/ItemTypes.h"
#include "ui/MainFrameEvents.h"
#include "ui/wxComboSlider.h"
#include "view/ViewEvents.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include <vector>

#include "support/ToolbarFixture.h"

namespace {

using Bar = CFeatureToolbar;

class FeatureToolbar : public qlmtest::ToolbarFixture<Bar> {
protected:
    void SetUp() override { Open(10699, wxSize(1600, 120)); }
    void Tick(int id, bool on) { ToolbarFixture::Tick(bar, id, on); }
    void Choose(int id, wxEventType type, int value) { Send(id, type, value); }
    void Type(Bar::Field which, const wxString& text, bool leave) { ToolbarFixture::Type(bar->GetField(which), text, leave); }
    std::vector<CFeatureToolSettings> Posted() { return PostedRecords<CFeatureToolSettings>(int(ItemType::Feature)); }
};

}  // namespace

TEST_F(FeatureToolbar, EachPlacementShowsItsOwnControls)
{
    EXPECT_EQ(bar->GetName(), wxS("Feature Toolbar"));
    struct Row {
        int button;
        const char* spacing;  // the spacing label, or null when hidden
        bool vert, count, operations, pen;
    };
    const Row rows[] = {
        {Bar::ID_SINGLE, "Spacing:", false, false, false, false},
        {Bar::ID_TILE, "Spacing: Horz", true, false, false, false},
        {Bar::ID_BRICK, "Spacing: Horz", true, false, false, false},
        {Bar::ID_SCATTER, "Spacing: Horz", true, true, false, false},
        {Bar::ID_ALONG_PATH, nullptr, false, false, false, true},
        {Bar::ID_FILL_PATH, nullptr, false, false, true, true},
    };
    for (const Row& row : rows) {
        Click(row.button);
        const auto posted = Posted();
        ASSERT_EQ(posted.size(), 1u) << row.button;
        EXPECT_EQ(posted[0].Placement, row.button - Bar::ID_SINGLE);
        for (int other = Bar::ID_SINGLE; other <= Bar::ID_FILL_PATH; ++other)
            EXPECT_EQ(Pressed(other), other == row.button) << row.button << " " << other;
        const bool stamp = row.spacing != nullptr;
        EXPECT_EQ(Shown(Bar::ID_SPACING_LABEL), stamp) << row.button;
        if (stamp)
            EXPECT_EQ(dynamic_cast<wxStaticText*>(Find(Bar::ID_SPACING_LABEL))->GetLabel(), row.spacing);
        for (int id : {Bar::ID_NEW_ON_TOP, Bar::ID_HORZ_SPACING, Bar::ID_SIZE_JITTER, Bar::ID_ROTATION_JITTER,
                       Bar::ID_FLIP_X, Bar::ID_FLIP_Y, Bar::ID_CYCLE_LIST, Bar::ID_RANDOM, Bar::ID_IN_ORDER})
            EXPECT_EQ(Shown(id), stamp) << row.button << " " << id;
        EXPECT_EQ(Shown(Bar::ID_VERT_SPACING), row.vert) << row.button;
        EXPECT_EQ(Shown(Bar::ID_COUNT), row.count) << row.button;
        for (int id : {Bar::ID_NEW, Bar::ID_ADD, Bar::ID_SUBTRACT})
            EXPECT_EQ(Shown(id), row.operations) << row.button;
        EXPECT_EQ(Shown(Bar::ID_PEN_TYPE), row.pen) << row.button;
        EXPECT_EQ(Shown(Bar::ID_PEN_LABEL), row.pen) << row.button;
        for (int id = Bar::ID_SINGLE; id <= Bar::ID_FILL_PATH; ++id)
            EXPECT_TRUE(Shown(id));
    }
    // The pressed placement clicked again stays pressed and posts again.
    Click(Bar::ID_FILL_PATH);
    ASSERT_EQ(Posted().size(), 1u);
    EXPECT_TRUE(Pressed(Bar::ID_FILL_PATH));
}

TEST_F(FeatureToolbar, NumbersAreTakenInRangeWhileTypedAndBroughtIntoRangeWhenLeft)
{
    struct Case {
        Bar::Field field;
        const char* typed;
        bool leave;
        int posts;       // records posted
        int stored;      // the field's value in the last record (or as before)
        const char* shown;
    };
    // Each case starts from the default record (spacings 100, count 2,
    // jitters 0).
    const Case cases[] = {
        {Bar::kHorzSpacing, "49", false, 0, 100, "49"},
        {Bar::kHorzSpacing, "201", false, 0, 100, "201"},
        {Bar::kHorzSpacing, "50", false, 1, 50, "50"},
        {Bar::kHorzSpacing, "200 %", false, 1, 200, "200 %"},
        {Bar::kHorzSpacing, "300", true, 1, 200, "200%"},
        {Bar::kHorzSpacing, "150 wide", true, 1, 150, "150%"},
        {Bar::kVertSpacing, "10", true, 1, 50, "50%"},
        // Text without a number is no spacing or count: nothing posted, the
        // stored value shown again.
        {Bar::kHorzSpacing, "wide", true, 0, 100, "100%"},
        {Bar::kCount, "many", true, 0, 2, "2"},
        {Bar::kCount, "0", true, 1, 1, "1"},
        {Bar::kCount, "2 copies", true, 0, 2, "2 copies"},
        // For the jitters 0 is a value: taken at once.
        {Bar::kSizeJitter, "30", true, 1, 30, "30%"},
        {Bar::kRotationJitter, "101", true, 1, 100, "100%"},
    };
    for (const Case& c : cases) {
        bar->SetSettings(CFeatureToolSettings());
        ASSERT_TRUE(Posted().empty());
        Type(c.field, c.typed, c.leave);
        const auto posted = Posted();
        EXPECT_EQ(int(posted.size()), c.posts) << c.typed;
        const CFeatureToolSettings& now = bar->GetSettings();
        const int values[] = {now.HorzSpacing, now.VertSpacing, now.Count, now.SizeJitter, now.RotationJitter};
        EXPECT_EQ(values[c.field], c.stored) << c.typed;
        if (!posted.empty()) {
            const auto& last = posted.back();
            const int sent[] = {last.HorzSpacing, last.VertSpacing, last.Count, last.SizeJitter, last.RotationJitter};
            EXPECT_EQ(sent[c.field], c.stored) << c.typed;
        }
        EXPECT_EQ(bar->GetField(c.field)->GetValue(), c.shown) << c.typed;
    }
    // Letters in a jitter field holding 30 read as 0, taken at once; leaving
    // the field rewrites the text and posts nothing more.
    CFeatureToolSettings thirty;
    thirty.RotationJitter = 30;
    bar->SetSettings(thirty);
    Type(Bar::kRotationJitter, "none", false);
    ASSERT_EQ(Posted().size(), 1u);
    EXPECT_EQ(bar->GetSettings().RotationJitter, 0);
    Type(Bar::kRotationJitter, "none", true);
    EXPECT_TRUE(Posted().empty());
    EXPECT_EQ(bar->GetField(Bar::kRotationJitter)->GetValue(), "0%");
}

TEST_F(FeatureToolbar, OrderFlipsPenAndTheListCycleArePosted)
{
    Click(Bar::ID_AUTO_ORDER);
    EXPECT_TRUE(Pressed(Bar::ID_AUTO_ORDER));
    EXPECT_FALSE(Pressed(Bar::ID_NEW_ON_TOP));
    Tick(Bar::ID_FLIP_X, true);
    auto* pen = dynamic_cast<wxChoice*>(Find(Bar::ID_PEN_TYPE));
    pen->SetSelection(1);
    Choose(Bar::ID_PEN_TYPE, wxEVT_CHOICE, 1);
    pen->SetSelection(0);
    Choose(Bar::ID_PEN_TYPE, wxEVT_CHOICE, 0);
    auto posted = Posted();
    ASSERT_EQ(posted.size(), 4u);
    EXPECT_EQ(posted[0].NewOrder, 2);
    EXPECT_TRUE(posted[1].FlipX);
    EXPECT_EQ(posted[2].PenType, CToolSettings::kPenBezier);
    EXPECT_EQ(posted[3].PenType, CToolSettings::kPenLine);

    // Cycle List starts in Random whatever was chosen before; off, it
    // disables both choices, which keep their state.
    auto* random = dynamic_cast<wxRadioButton*>(Find(Bar::ID_RANDOM));
    auto* inOrder = dynamic_cast<wxRadioButton*>(Find(Bar::ID_IN_ORDER));
    EXPECT_FALSE(random->IsEnabled());
    Tick(Bar::ID_CYCLE_LIST, true);
    inOrder->SetValue(true);
    Choose(Bar::ID_IN_ORDER, wxEVT_RADIOBUTTON, 1);
    Tick(Bar::ID_CYCLE_LIST, false);
    EXPECT_FALSE(random->IsEnabled());
    EXPECT_TRUE(inOrder->GetValue());
    Tick(Bar::ID_CYCLE_LIST, true);
    EXPECT_TRUE(random->GetValue());
    posted = Posted();
    ASSERT_EQ(posted.size(), 4u);
    EXPECT_EQ(posted[0].CycleListMode, 2);
    EXPECT_EQ(posted[1].CycleListMode, 1);
    EXPECT_EQ(posted[2].CycleListMode, 0);
    EXPECT_EQ(posted[3].CycleListMode, 2);

    // A record handed over is shown in every control and posts nothing.
    CFeatureToolSettings shown;
    shown.Placement = CFeatureToolSettings::kScatter;
    shown.Count = 7;
    shown.HorzSpacing = 150;
    shown.FlipY = true;
    shown.NewOrder = 1;
    shown.CycleListMode = 1;
    shown.PenType = CToolSettings::kPenFractal;  // no entry: the choice stays
    bar->SetSettings(shown);
    EXPECT_TRUE(Posted().empty());
    EXPECT_TRUE(Pressed(Bar::ID_SCATTER));
    EXPECT_TRUE(Pressed(Bar::ID_NEW_ON_BOTTOM));
    EXPECT_EQ(bar->GetField(Bar::kCount)->GetValue(), "7");
    EXPECT_EQ(bar->GetField(Bar::kHorzSpacing)->GetValue(), "150%");
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(Find(Bar::ID_FLIP_Y))->GetValue());
    EXPECT_TRUE(inOrder->GetValue());
    EXPECT_TRUE(inOrder->IsEnabled());
    EXPECT_EQ(pen->GetSelection(), 0);
}
