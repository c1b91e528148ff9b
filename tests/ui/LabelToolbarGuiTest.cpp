// The label toolbar: the two placing modes as a radio pair, the path-only
// controls, one posted record per user change and none for a record shown,
// the pen panel's changes reaching only the pen fields, and the images.
#include "ui/toolbars/LabelToolbar.h"

#include "records/ItemTypes.h"
#include "ui/ResourceBitmap.h"
#include "ui/toolbars/MapPenPanel.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/tglbtn.h>

#include <vector>

#include "support/ToolbarFixture.h"

namespace {

using Bar = CLabelToolbar;

// Adds to the shared toolbar fixture what the label bar needs: its posted records, the pen
// controls and two checks on the visible controls. Tests act as a user would, then compare the
// posted records with what the bar shows.
class LabelToolbar : public qlmtest::ToolbarFixture<Bar> {
protected:
    void SetUp() override { Open(10899, wxSize(1400, 120)); }

    // Also empties the list, so each call returns only the records posted since the one before.
    // Tests call it without using the result to drop records they don't care about.
    std::vector<CLabelToolSettings> Posted() { return PostedRecords<CLabelToolSettings>(int(ItemType::Label)); }
    CMapPenPanel* PenPanel() { return dynamic_cast<CMapPenPanel*>(Find(Bar::ID_PEN_PANEL)); }
    wxChoice* Pens() { return dynamic_cast<wxChoice*>(Find(Bar::ID_PEN_TYPE)); }
    // Whether every path-only control but the pen panel is shown.
    bool PathControlsShown()
    {
        // The separators share one id, so a search by id would find just one of them. Counting
        // over the children proves that both are shown.
        int lines = 0;
        for (wxWindow* child : bar->GetChildren())
            if (child->GetId() == Bar::ID_SEPARATOR && child->IsShown())
                ++lines;
        return lines == 2 && Shown(Bar::ID_PEN_LABEL) && Shown(Bar::ID_PEN_TYPE) && Shown(Bar::ID_FOLLOWING);
    }
    // Counts every child except the two mode buttons, the pen panel included. It is not the
    // opposite of PathControlsShown: with only some controls visible, this gives true and that
    // gives false.
    bool AnyPathControlShown()
    {
        for (wxWindow* child : bar->GetChildren())
            if (child->GetId() != Bar::ID_HORIZONTAL && child->GetId() != Bar::ID_CUSTOM_PATH && child->IsShown())
                return true;
        return false;
    }
};

}  // namespace

TEST_F(LabelToolbar, AFreshBarShowsOnlyTheTwoButtonsWithTheToolDefaults)
{
    EXPECT_EQ(bar->GetName(), wxS("Label Toolbar"));
    EXPECT_TRUE(Pressed(Bar::ID_HORIZONTAL));
    EXPECT_FALSE(Pressed(Bar::ID_CUSTOM_PATH));
    EXPECT_FALSE(AnyPathControlShown());
    const CLabelToolSettings& s = bar->GetSettings();
    EXPECT_EQ(s.PenType, CToolSettings::kPenBezier);
    EXPECT_EQ(s.FractalAmplitude, 5);
    EXPECT_EQ(s.FractalFactor, 2);
    EXPECT_TRUE(s.AutoAmplitude);
    EXPECT_FALSE(s.AutoSegment);
    // The default comes from a float, and 0.8f widened to double is about 0.80000001. An exact
    // comparison with 0.8 would fail.
    EXPECT_EQ(s.Tension, double(0.8f));
    EXPECT_FALSE(s.Following);
    EXPECT_EQ(s.LabelType, CLabelToolSettings::kHorizontal);
    EXPECT_TRUE(Posted().empty());
}

TEST_F(LabelToolbar, TheTwoButtonsActAsARadioPairAndEachClickPostsOneRecord)
{
    struct Case {
        int clicked;
        int labelType;
        bool pathControls;
    };
    // Each button is clicked twice in a row. The second click must leave it pressed and still post
    // one record, as the first does.
    const Case cases[] = {
        {Bar::ID_CUSTOM_PATH, CLabelToolSettings::kCustomPath, true},
        {Bar::ID_CUSTOM_PATH, CLabelToolSettings::kCustomPath, true},  // the pressed one again
        {Bar::ID_HORIZONTAL, CLabelToolSettings::kHorizontal, false},
        {Bar::ID_HORIZONTAL, CLabelToolSettings::kHorizontal, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicked);
        Click(c.clicked);
        const std::vector<CLabelToolSettings> posted = Posted();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].LabelType, c.labelType);
        const bool path = c.labelType == CLabelToolSettings::kCustomPath;
        EXPECT_EQ(Pressed(Bar::ID_CUSTOM_PATH), path);
        EXPECT_EQ(Pressed(Bar::ID_HORIZONTAL), !path);
        if (c.pathControls) {
            EXPECT_TRUE(PathControlsShown());
            EXPECT_TRUE(Shown(Bar::ID_PEN_PANEL));
            EXPECT_EQ(Pens()->GetStringSelection(), wxS("Bezier curve"));
        } else {
            EXPECT_FALSE(AnyPathControlShown());
        }
    }
    // The horizontal state is narrower than the path state.
    const int narrow = bar->GetSize().x;
    Click(Bar::ID_CUSTOM_PATH);
    EXPECT_GT(bar->GetSize().x, narrow);
}

TEST_F(LabelToolbar, FreehandHidesOnlyThePenPanelAndThePanelChangesOnlyPenFields)
{
    Click(Bar::ID_CUSTOM_PATH);
    Tick(bar, Bar::ID_FOLLOWING, true);
    std::vector<CLabelToolSettings> posted = Posted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_TRUE(posted[1].Following);

    // SetSelection on a wxChoice sends no event, so the event is sent by hand. The pen constant
    // serves as the index, which ties the order of the list's entries to the constants.
    Pens()->SetSelection(CToolSettings::kPenFreehand);
    Send(Bar::ID_PEN_TYPE, wxEVT_CHOICE, CToolSettings::kPenFreehand);
    posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].PenType, CToolSettings::kPenFreehand);
    EXPECT_FALSE(Shown(Bar::ID_PEN_PANEL));
    EXPECT_TRUE(PathControlsShown());

    ChooseEntry(Bar::ID_PEN_TYPE, CToolSettings::kPenLine);
    // Drops the record of the pen change, so that the count further down covers the tension change
    // alone.
    Posted();
    ASSERT_TRUE(Shown(Bar::ID_PEN_PANEL));
    // The pen panel must be told of the new pen type when it comes back, and not keep the one it
    // had before it was hidden.
    EXPECT_EQ(PenPanel()->GetSettings().PenType, CToolSettings::kPenLine);

    ChooseEntry(Bar::ID_PEN_TYPE, CToolSettings::kPenBezier);
    Posted();
    // The tension field is in percent.
    ToolbarFixture::Type(dynamic_cast<wxComboSlider*>(PenPanel()->FindWindow(CMapPenPanel::ID_TENSION)), wxS("30"),
                         false);
    posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_DOUBLE_EQ(posted[0].Tension, 0.3);
    // Only the tension may change. The pen type, the following flag and the label type set earlier
    // must come through, so the bar may not replace its whole record with the panel's values.
    EXPECT_EQ(posted[0].PenType, CToolSettings::kPenBezier);
    EXPECT_TRUE(posted[0].Following);
    EXPECT_EQ(posted[0].LabelType, CLabelToolSettings::kCustomPath);
}

TEST_F(LabelToolbar, ShowingARecordRefreshesTheStateAndPostsNothing)
{
    CLabelToolSettings record;
    record.LabelType = CLabelToolSettings::kCustomPath;
    record.PenType = CToolSettings::kPenFreehand;
    record.Following = true;
    bar->SetSettings(record);
    qlmtest::Flush();
    EXPECT_TRUE(Pressed(Bar::ID_CUSTOM_PATH));
    EXPECT_FALSE(Pressed(Bar::ID_HORIZONTAL));
    EXPECT_TRUE(PathControlsShown());
    EXPECT_FALSE(Shown(Bar::ID_PEN_PANEL));
    EXPECT_EQ(Pens()->GetStringSelection(), wxS("Freehand"));
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(Find(Bar::ID_FOLLOWING))->GetValue());

    // Any type but the path one shows the horizontal state.
    record.LabelType = 7;
    // The record still asks for a freehand pen and following, yet no path control may appear: the
    // label type alone decides.
    bar->SetSettings(record);
    EXPECT_TRUE(Pressed(Bar::ID_HORIZONTAL));
    EXPECT_FALSE(AnyPathControlShown());
    EXPECT_TRUE(Posted().empty());
}

TEST_F(LabelToolbar, TheImagesFollowTheColourSetAndSize)
{
    bar->SetIconSize(2);
    bar->SetAppColor(1);
    // Reads the button's bitmap anew on each call, so every check sees the image as it is after
    // the latest change.
    const auto label = [&](int id) { return dynamic_cast<wxBitmapToggleButton*>(Find(id))->GetBitmapLabel(); };
    EXPECT_TRUE(qlmtest::SameBitmap(label(Bar::ID_HORIZONTAL), LoadResourceBitmap(wxS("/Toolbar Buttons/Orange/AlongLineLG.png"))));
    EXPECT_TRUE(qlmtest::SameBitmap(label(Bar::ID_CUSTOM_PATH), LoadResourceBitmap(wxS("/Toolbar Buttons/Orange/AlongPathLG.png"))));
    // Guards the two checks above: they would prove little if both buttons carried the same
    // picture.
    EXPECT_FALSE(qlmtest::SameBitmap(label(Bar::ID_HORIZONTAL), label(Bar::ID_CUSTOM_PATH)));
    EXPECT_TRUE(dynamic_cast<wxBitmapToggleButton*>(Find(Bar::ID_HORIZONTAL))->GetBitmapDisabled().IsOk());
    bar->SetIconSize(5);  // no such size: the images stay
    // The width of 32 belongs to size 2 set above, so a size of 5 has changed nothing.
    EXPECT_EQ(label(Bar::ID_HORIZONTAL).GetWidth(), 32);
    bar->SetIconSize(0);
    bar->SetAppColor(0);
    EXPECT_TRUE(qlmtest::SameBitmap(label(Bar::ID_CUSTOM_PATH), LoadResourceBitmap(wxS("/Toolbar Buttons/Blue/AlongPath.png"))));
}
