// The options bars of the selection, transform and zoom tools and the item
// options dialog behind "Item Options": what each shows for a record, what
// the user's typing, ticking and clicking posts to the main frame (and
// when), and the filter bits the dialog sets, clears and leaves alone.
#include "ui/SelectionItemOptionsDlg.h"
#include "ui/toolbars/SelectionToolbar.h"
#include "ui/toolbars/TransformToolbar.h"
#include "ui/toolbars/ZoomToolbar.h"

#include "records/ItemTypes.h"
#include "support/ManualChangeTimer.h"
#include "ui/MainFrameEvents.h"
#include "ui/wxComboSlider.h"
#include "view/ViewEvents.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <cmath>
#include <memory>
#include <vector>

#include "support/ToolbarFixture.h"

namespace {

using Dlg = CSelectionItemOptionsDlg;

// Every one of the 64 bits set, so a filter that starts from it shows both which type bits a click
// clears and whether a bit of no type was lost on the way.
constexpr uint64_t kAll = ~uint64_t(0);
// The bits that belong to no item type.
constexpr uint64_t kForeign = 0xFFFFFFF000201E00ull;

// Sends the button event straight to the button's handler and returns when it has been handled, so
// a caller can check the outcome on the next line. The window must have a child of that id. The
// enabled state is not consulted: a disabled button would get the event as well.
void ClickButton(wxWindow* window, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    // Handlers may sit on the button or, as command events travel upwards, on the bar or dialog
    // around it. The event object tells them which control it came from.
    event.SetEventObject(window->FindWindow(id));
    window->FindWindow(id)->GetEventHandler()->ProcessEvent(event);
}

// ---- the item options dialog ---------------------------------------------------------------------------------

class ItemOptionsDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a new dialog without a parent, owned by the fixture. Except for the OK
        // test, the tests work on it without running it modally.
        dialog = std::make_unique<Dlg>(0, nullptr, Dlg::ID_DIALOG, wxS("Item Options"));
    }
    // Reads the three-state value, because a group's enable box also has to tell "some" from "all"
    // and "none". A plain GetValue has no room for the third answer.
    wxCheckBoxState Enable(int id) { return qlmtest::FindChild<wxCheckBox>(dialog.get(), id)->Get3StateValue(); }
    bool Ticked(int id) { return qlmtest::FindChild<wxCheckBox>(dialog.get(), id)->GetValue(); }
    // The box of a type's label.
    int Box(const char* label)
    {
        // Looks the id up in the dialog's own table, so tests can name a box by its label. The
        // click table further down uses raw ids instead, such as 9003 for Landmasses and 9007 for
        // Rivers.
        for (const Dlg::TypeBox& box : Dlg::GetTypeBoxes())
            if (wxString(box.Label) == label)
                return box.Id;
        // An unknown label marks the test as failed but does not stop it; the 0 returned is a
        // filler, not the id of a type box.
        ADD_FAILURE() << label;
        return 0;
    }
    std::unique_ptr<Dlg> dialog;
};

TEST_F(ItemOptionsDialog, TheBoxesShowTheFilterAndEachGroupsEnableBoxAllSomeOrNone)
{
    dialog->SetTypeFilter(kAll);
    for (const Dlg::TypeBox& box : Dlg::GetTypeBoxes())
        EXPECT_TRUE(Ticked(box.Id)) << box.Label;
    for (int id : {Dlg::ID_OVERLAND_ENABLE, Dlg::ID_DUNGEON_ENABLE, Dlg::ID_GENERAL_ENABLE, Dlg::ID_CITY_ENABLE})
        EXPECT_EQ(Enable(id), wxCHK_CHECKED) << id;

    // Overland whole, Dungeon empty, General partly (Labels), City partly
    // (Wall Towers).
    dialog->SetTypeFilter(kForeign | 0x4020000EFull | (uint64_t(1) << 8) | (uint64_t(1) << 31));
    // The mask handed in holds all nine Overland bits (0 to 3, 5 to 7, 25 and 34), bit 8 for
    // Labels and bit 31 for Wall Towers. The foreign bits are set too and must not count towards
    // any group, or Dungeon would not come out unchecked.
    EXPECT_EQ(Enable(Dlg::ID_OVERLAND_ENABLE), wxCHK_CHECKED);
    EXPECT_EQ(Enable(Dlg::ID_DUNGEON_ENABLE), wxCHK_UNCHECKED);
    EXPECT_EQ(Enable(Dlg::ID_GENERAL_ENABLE), wxCHK_UNDETERMINED);
    EXPECT_EQ(Enable(Dlg::ID_CITY_ENABLE), wxCHK_UNDETERMINED);
    EXPECT_TRUE(Ticked(Box("Labels")));
    EXPECT_TRUE(Ticked(Box("Wall Towers")));
    EXPECT_FALSE(Ticked(Box("Bridges")));
    EXPECT_FALSE(Ticked(Box("Walls")));
}

TEST_F(ItemOptionsDialog, ClicksChangeTheirOwnBitsAndLeaveTheBitsOfNoTypeAsTheyCame)
{
    // Each row: the filter handed in, the user's clicks, the filter after.
    struct Step {
        int id;      // a button, or a check box ticked (on) or unticked
        // Ignored for the two buttons, whose rows pass false.
        bool on;
    };
    // The four group masks share no bit and together make 0xFFFDFE1FF. City, for example, is
    // 0x1F0000000, bits 28 to 32: taken out of all ones it gives ~0x1F0000000, added to an empty
    // filter it gives the mask itself. A type moved to another group, or a new type, means
    // changing these masks and kForeign together.
    const struct {
        const char* what;
        uint64_t in;
        std::vector<Step> steps;
        uint64_t out;
    } cases[] = {
        {"Clear All", kAll, {{Dlg::ID_CLEAR_ALL, false}}, kForeign},
        {"Check All", kForeign & 0x00F0F0F000001000ull, {{Dlg::ID_CHECK_ALL, false}},
         (kForeign & 0x00F0F0F000001000ull) | 0xFFFDFE1FFull},
        {"Landmasses off", kAll, {{9003, false}}, 0xFFFFFFFFFFFFFFFEull},
        {"Overland off", kAll, {{Dlg::ID_OVERLAND_ENABLE, false}}, ~0x4020000EFull},
        {"Dungeon off", kAll, {{Dlg::ID_DUNGEON_ENABLE, false}}, ~0x1DFE000ull},
        {"General off", kAll, {{Dlg::ID_GENERAL_ENABLE, false}}, ~0xA0C000110ull},
        {"City off", kAll, {{Dlg::ID_CITY_ENABLE, false}}, ~0x1F0000000ull},
        {"City on again", 0, {{Dlg::ID_CITY_ENABLE, true}}, 0x1F0000000ull},
        {"Clear All, Rivers", kAll, {{Dlg::ID_CLEAR_ALL, false}, {9007, true}}, kForeign | (uint64_t(1) << 3)},
        {"Clear All, Wall Towers, Check All, Clear All", 0x8000000000000A00ull,
         {{Dlg::ID_CLEAR_ALL, false}, {9035, true}, {Dlg::ID_CHECK_ALL, false}, {Dlg::ID_CLEAR_ALL, false}},
         0x8000000000000A00ull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one dialog, so this call has to replace the state the row before left
        // behind, including the foreign bits the dialog carries along. The last row hands in bits
        // 9, 11 and 63, none of them a type's, and must get just these back after its four clicks.
        dialog->SetTypeFilter(c.in);
        for (const Step& step : c.steps) {
            // The buttons have no state to set, so they are clicked, while check boxes are brought
            // to the state the row names.
            if (step.id == Dlg::ID_CHECK_ALL || step.id == Dlg::ID_CLEAR_ALL)
                ClickButton(dialog.get(), step.id);
            else
                qlmtest::Tick(dialog.get(), step.id, step.on);
        }
        // Printed in hexadecimal on failure, since a wrong bit can be found there by eye and not
        // in a decimal number.
        EXPECT_EQ(dialog->GetTypeFilter(), c.out) << std::hex << dialog->GetTypeFilter();
    }

    // After "Clear All" every box is clear; one type box ticked leaves its
    // group undetermined, the others unchecked.
    dialog->SetTypeFilter(kAll);
    ClickButton(dialog.get(), Dlg::ID_CLEAR_ALL);
    for (const Dlg::TypeBox& box : Dlg::GetTypeBoxes())
        EXPECT_FALSE(Ticked(box.Id)) << box.Label;
    // Wall Towers is one of five City types, so City becomes undetermined, while a group without a
    // ticked box must stay unchecked.
    qlmtest::Tick(dialog.get(), Box("Wall Towers"), true);
    EXPECT_EQ(Enable(Dlg::ID_CITY_ENABLE), wxCHK_UNDETERMINED);
    EXPECT_EQ(Enable(Dlg::ID_OVERLAND_ENABLE), wxCHK_UNCHECKED);

    // One box off in a whole group: undetermined; on again: checked.
    dialog->SetTypeFilter(kAll);
    // The other direction: the group box has to follow its type boxes when one leaves a full group
    // and when it comes back, not just when the filter is set from outside.
    qlmtest::Tick(dialog.get(), Box("Landmasses"), false);
    EXPECT_EQ(Enable(Dlg::ID_OVERLAND_ENABLE), wxCHK_UNDETERMINED);
    qlmtest::Tick(dialog.get(), Box("Landmasses"), true);
    EXPECT_EQ(Enable(Dlg::ID_OVERLAND_ENABLE), wxCHK_CHECKED);

    // The group boxes cover the item types the selection filter knows:
    // Rivers alone lets rivers through and nothing else.
    dialog->SetTypeFilter(kAll);
    ClickButton(dialog.get(), Dlg::ID_CLEAR_ALL);
    qlmtest::Tick(dialog.get(), Box("Rivers"), true);
    // Ties the dialog's bits to the code that reads them. The mask comparisons above would still
    // pass if dialog and filter disagreed on which bit means rivers; this check would not.
    EXPECT_TRUE(IsTypeInSelectFilter(true, dialog->GetTypeFilter(), ItemType::River));
    EXPECT_FALSE(IsTypeInSelectFilter(true, dialog->GetTypeFilter(), ItemType::Landmass));
    EXPECT_FALSE(IsTypeInSelectFilter(true, dialog->GetTypeFilter(), ItemType::Stream));
}

TEST_F(ItemOptionsDialog, OKEndsWithOK)
{
    EXPECT_EQ(qlmtest::PressButton(dialog.get(), Dlg::ID_OK), wxID_OK);
}

// ---- the selection toolbar -----------------------------------------------------------------------------------

class SelectionToolbar : public qlmtest::ToolbarFixture<CSelectionToolbar> {
protected:
    void SetUp() override { Open(16299, wxSize(600, 80)); }
    // The cast gives null if the control is missing or of another class, so a changed control type
    // shows up at the first use.
    wxCheckBox* Box() { return dynamic_cast<wxCheckBox*>(bar->FindWindow(CSelectionToolbar::ID_SELECT_BY_TYPE)); }
    wxWindow* Options() { return bar->FindWindow(CSelectionToolbar::ID_ITEM_OPTIONS); }
    std::vector<CSelectionToolSettings> Posted()
    {
        // Taking the records also empties the recorder. Tests depend on this: a bare Posted()
        // throws away what the setup caused, and each later call returns what came since the last
        // one.
        return PostedRecords<CSelectionToolSettings>(TOOL_SELECT);
    }
};

TEST_F(SelectionToolbar, SelectByTypePostsTheRecordAndEnablesItemOptions)
{
    EXPECT_EQ(bar->GetName(), wxS("Selection Toolbar"));
    EXPECT_FALSE(Box()->GetValue());
    EXPECT_FALSE(Options()->IsEnabled());

    CSelectionToolSettings shown;
    shown.SetSelectByType(true);
    // The filter and the rotation are not touched by the clicks below. They are given unusual
    // values so that the posts can show that the whole record travels along and not just the flag
    // that changed.
    shown.SetTypeFilter(0x1234);
    shown.Rotation = 30;
    bar->SetSettings(shown);
    EXPECT_TRUE(Box()->GetValue());
    EXPECT_TRUE(Options()->IsEnabled());
    EXPECT_TRUE(Posted().empty()) << "showing a record posts nothing";

    // Unticked first, because the record shown has the box ticked. The two posts are then checked
    // in the order of the clicks.
    qlmtest::Tick(bar, CSelectionToolbar::ID_SELECT_BY_TYPE, false);
    EXPECT_FALSE(Options()->IsEnabled());
    qlmtest::Tick(bar, CSelectionToolbar::ID_SELECT_BY_TYPE, true);
    EXPECT_TRUE(Options()->IsEnabled());
    const auto posted = Posted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_FALSE(posted[0].GetSelectByType());
    EXPECT_TRUE(posted[1].GetSelectByType());
    for (const auto& record : posted) {
        EXPECT_EQ(record.GetTypeFilter(), 0x1234u);
        EXPECT_DOUBLE_EQ(record.Rotation, 30.0);
    }
}

TEST_F(SelectionToolbar, ItemOptionsPostsTheEditedFilterOnOKAndNothingOnCancel)
{
    qlmtest::Tick(bar, CSelectionToolbar::ID_SELECT_BY_TYPE, true);
    // Drops the post made by the tick above, so that the checks below see what the dialog causes
    // and nothing else.
    Posted();
    {
        // The hook is set up before the click because the click does not return until the dialog
        // is closed. It runs the lambda on the open dialog and then answers with the given id; the
        // braces end it before the next hook is made.
        qlmtest::UserHook cancel(wxID_CANCEL, [](wxDialog* dialog) {
            ClickButton(dialog, Dlg::ID_CLEAR_ALL);
        });
        ClickButton(bar, CSelectionToolbar::ID_ITEM_OPTIONS);
        ASSERT_EQ(cancel.Answered().size(), 1u);
        EXPECT_EQ(cancel.Answered()[0], wxS("Item Options"));
    }
    EXPECT_TRUE(Posted().empty());
    // The test never sets a filter, so a new bar starts with all bits set. "Clear All" inside the
    // cancelled dialog must not reach the bar's record.
    EXPECT_EQ(bar->GetSettings().GetTypeFilter(), kAll);
    {
        qlmtest::UserHook ok(wxID_OK, [](wxDialog* dialog) {
            ClickButton(dialog, Dlg::ID_CLEAR_ALL);
            qlmtest::Tick(dialog, 9007, true);
        });
        ClickButton(bar, CSelectionToolbar::ID_ITEM_OPTIONS);
    }
    const auto posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    // Starting from all ones, "Clear All" leaves the foreign bits and Rivers adds bit 3, which
    // makes 0xFFFFFFF000201E08.
    EXPECT_EQ(posted[0].GetTypeFilter(), kForeign | (uint64_t(1) << 3));
    EXPECT_TRUE(posted[0].GetSelectByType());
}

// ---- the transform toolbar -----------------------------------------------------------------------------------

using TB = CTransformToolbar;

// Replaces the bar's wait by a timer the test runs by hand. Typing starts the wait, RunOutTimer
// ends it, and Posted shows what went out, so no test depends on real time.
class TransformToolbar : public qlmtest::ToolbarFixture<TB> {
protected:
    void SetUp() override
    {
        Open(15399, wxSize(1200, 80));
        auto manual = std::make_unique<qlmtest::CManualChangeTimer>();
        // The raw pointer is taken before the move, after which the bar owns the timer. It is
        // valid as long as the bar keeps this timer.
        timer = manual.get();
        bar->SetNotifyTimer(std::move(manual));
    }
    // A selection of the size in the units, of the kind, at 300 pixels an
    // inch and 2 leagues to 100 pixels.
    void Show(double width, double height, int unit = 0, int kind = 0, bool selected = true, bool lock = false)
    {
        CSelectionToolSettings record;
        record.Width = width;
        record.Height = height;
        record.WidthUnit = record.HeightUnit = unit;
        record.LockProportions = lock;
        record.Rotation = 45;
        // The rotation is fixed at 45 so that angle tests have a known start. Width and height are
        // handed over in pixels whatever unit is chosen; the unit decides how the fields show
        // them.
        bar->SetSettings(record, selected, kind, wxS("leagues"), 300.0, 2.0, 100.0);
    }
    wxTextCtrl* Field(int id) { return dynamic_cast<wxTextCtrl*>(bar->FindWindow(id)); }
    wxComboSlider* Angle() { return dynamic_cast<wxComboSlider*>(bar->FindWindow(TB::ID_ROTATION)); }
    wxBitmapToggleButton* Lock() { return dynamic_cast<wxBitmapToggleButton*>(bar->FindWindow(TB::ID_LOCK)); }
    void Type(int id, const wxString& text)
    {
        // SetValue is used because it sends the text event that typing would send; ChangeValue
        // would not. The whole text arrives as one change, so tests that mean single keystrokes
        // call this once for each state of the field.
        if (id == TB::ID_ROTATION)
            Angle()->SetValue(text);
        else
            Field(id)->SetValue(text);
    }
    std::vector<CSelectionToolSettings> Posted()
    {
        return PostedRecords<CSelectionToolSettings>(TOOL_TRANSFORM);
    }
    // The posts the running wait hands over when it runs out.
    std::vector<CSelectionToolSettings> RunOutTimer()
    {
        EXPECT_TRUE(timer->running);
        EXPECT_EQ(timer->started, 500);
        // The handler is called just when a wait is running. Calling it regardless could produce a
        // post that no typing asked for and hide the failure reported above.
        if (timer->running)
            bar->OnNotifyTimer();
        return Posted();
    }
    qlmtest::CManualChangeTimer* timer = nullptr;
};

TEST_F(TransformToolbar, ASizeTypedBelowTenPixelsIsTakenOnlyAsTenWhenTheFieldIsLeft)
{
    EXPECT_EQ(bar->GetName(), wxS("Transform Toolbar"));
    Show(100, 50);
    EXPECT_EQ(Field(TB::ID_WIDTH)->GetValue(), wxS("100"));
    Type(TB::ID_WIDTH, wxS("5"));
    // 5 may be the start of 50 or 500, so it is neither taken nor counted as a change: the width
    // stays 100 and no wait starts. Leaving the field settles the matter and raises it to 10.
    EXPECT_DOUBLE_EQ(bar->GetSettings().Width, 100.0);
    EXPECT_FALSE(timer->running);
    qlmtest::LoseFocus(bar, TB::ID_WIDTH);
    EXPECT_DOUBLE_EQ(bar->GetSettings().Width, 10.0);
    EXPECT_EQ(Field(TB::ID_WIDTH)->GetValue(), wxS("10"));
    const auto posted = Posted();
    ASSERT_EQ(posted.size(), 1u) << "posted at once";
    EXPECT_DOUBLE_EQ(posted[0].Width, 10.0);
    EXPECT_DOUBLE_EQ(posted[0].Height, 50.0) << "no proportion on focus loss";
    EXPECT_FALSE(timer->running);
}

TEST_F(TransformToolbar, NumbersThatAreNoneOrTooLargeAreNotTakenWhileTyping)
{
    // Each: typed into W (px) of a 100 x 50 selection; Width while typing
    // and after the field is left.
    const struct {
        const char* typed;
        double typing;
        double left;
    } cases[] = {
        {"1e999", 100, 10}, {"inf", 100, 10}, {"nan", 100, 10}, {"abc", 100, 10},
        {"2000000", 100, 1000000}, {"1000000", 1000000, 1000000}, {"250.5", 250.5, 250.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Show(100, 50);
        Type(TB::ID_WIDTH, wxString::FromAscii(c.typed));
        EXPECT_DOUBLE_EQ(bar->GetSettings().Width, c.typing);
        qlmtest::LoseFocus(bar, TB::ID_WIDTH);
        EXPECT_DOUBLE_EQ(bar->GetSettings().Width, c.left);
        // Whatever was posted in this row, and there may be more than one record, must be finite
        // and within 10 to 1000000. The call also empties the recorder for the next row.
        for (const auto& record : Posted())
            EXPECT_TRUE(std::isfinite(record.Width) && record.Width >= 10 && record.Width <= 1000000);
        // Reset by hand so that a wait started in this row is not carried into the next.
        timer->running = false;
    }
}

TEST_F(TransformToolbar, WithTheLockTheOtherSizeFollowsAndOnePostComesAfterTheWait)
{
    Show(100, 50, 0, 0, true, true);
    EXPECT_TRUE(Lock()->GetValue());
    // "2" is below 10 and is passed over. "20" gives 20 x 10 and "200" gives 200 x 100, both
    // keeping the 2 to 1 of the 100 x 50 selection. Two of the three texts were taken, hence two
    // starts of the wait.
    Type(TB::ID_WIDTH, wxS("2"));
    Type(TB::ID_WIDTH, wxS("20"));
    Type(TB::ID_WIDTH, wxS("200"));
    EXPECT_DOUBLE_EQ(bar->GetSettings().Height, 100.0);
    EXPECT_EQ(Field(TB::ID_HEIGHT)->GetValue(), wxS("100"));
    EXPECT_TRUE(Posted().empty()) << "nothing before the wait runs out";
    EXPECT_EQ(timer->starts, 2) << "each keystroke taken starts the wait again";
    const auto posted = RunOutTimer();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_DOUBLE_EQ(posted[0].Width, 200.0);
    EXPECT_DOUBLE_EQ(posted[0].Height, 100.0);

    // Another change while the wait runs posts at once and ends the wait.
    Type(TB::ID_HEIGHT, wxS("60"));
    // The proportion works from either side: a height of 60 at 2 to 1 gives a width of 120.
    EXPECT_DOUBLE_EQ(bar->GetSettings().Width, 120.0);
    EXPECT_TRUE(timer->running);
    // The tick must carry the pending height with it. If the wait went on afterwards, the same
    // change would be posted a second time.
    qlmtest::Tick(bar, TB::ID_FEATURES, true);
    EXPECT_FALSE(timer->running);
    const auto now = Posted();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_DOUBLE_EQ(now[0].Height, 60.0);
    EXPECT_TRUE(now[0].ApplyToFeatures);
}

TEST_F(TransformToolbar, TheSelectionKindDecidesWhatMayBeEdited)
{
    // Kind 1: shown locked and not clickable; the sizes move together
    // though the record's lock is off.
    Show(100, 50, 0, 1);
    EXPECT_TRUE(Lock()->GetValue());
    EXPECT_FALSE(Lock()->IsEnabled());
    Type(TB::ID_HEIGHT, wxS("100"));
    // Doubling the height from 50 to 100 doubles the width from 100 to 200. The lock forced by the
    // kind is a matter of display and arithmetic and must not be written into the record, or it
    // would stick to the next selection.
    EXPECT_DOUBLE_EQ(bar->GetSettings().Width, 200.0);
    EXPECT_FALSE(bar->GetSettings().LockProportions);

    // Kind 2: no size, the angle still works.
    Show(100, 50, 0, 2);
    EXPECT_TRUE(Field(TB::ID_WIDTH)->GetValue().empty());
    EXPECT_FALSE(Field(TB::ID_WIDTH)->IsEnabled());
    EXPECT_FALSE(Field(TB::ID_HEIGHT)->IsEnabled());
    EXPECT_FALSE(bar->FindWindow(TB::ID_WIDTH_UNIT)->IsEnabled());
    EXPECT_TRUE(Angle()->IsEnabled());
    EXPECT_TRUE(bar->FindWindow(TB::ID_CLEAR_ANGLE)->IsEnabled());
    // Clears out earlier posts, so that the single record counted below is the one for the angle.
    Posted();
    Type(TB::ID_ROTATION, wxS("90"));
    ASSERT_EQ(RunOutTimer().size(), 1u);

    // Nothing selected: size, units, lock, angle and Clear Angle off; the
    // switches keep their states.
    qlmtest::Tick(bar, TB::ID_CHILDREN, false);
    qlmtest::Tick(bar, TB::ID_SELECT_BY_TYPE, true);
    // Takes the bar's own record, with both switches as just ticked, and shows it again with
    // nothing selected. This tells apart a switch that keeps its state from one that is reset
    // along with the selection.
    CSelectionToolSettings record = bar->GetSettings();
    bar->SetSettings(record, false, 0, wxS("leagues"), 300.0, 2.0, 100.0);
    for (int id : {int(TB::ID_WIDTH), int(TB::ID_HEIGHT), int(TB::ID_WIDTH_UNIT), int(TB::ID_HEIGHT_UNIT),
                   int(TB::ID_LOCK), int(TB::ID_ROTATION), int(TB::ID_CLEAR_ANGLE)})
        EXPECT_FALSE(bar->FindWindow(id)->IsEnabled()) << id;
    EXPECT_FALSE(dynamic_cast<wxCheckBox*>(bar->FindWindow(TB::ID_CHILDREN))->GetValue());
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(bar->FindWindow(TB::ID_SELECT_BY_TYPE))->GetValue());
    EXPECT_TRUE(bar->FindWindow(TB::ID_ITEM_OPTIONS)->IsEnabled());
    // The control exists, since it is looked up here, but stays hidden. Its value still travels
    // through the record.
    EXPECT_FALSE(bar->FindWindow(TB::ID_SCALE_WIDTHS)->IsShown());
}

TEST_F(TransformToolbar, UnitsConvertWithoutChangingTheSizeHeld)
{
    // Percent of the size at SetSettings, which stays the reference.
    Show(400, 200, CSelectionToolSettings::kUnitPercent);
    EXPECT_EQ(Field(TB::ID_WIDTH)->GetValue(), wxS("100.00"));
    Type(TB::ID_WIDTH, wxS("50"));
    EXPECT_DOUBLE_EQ(bar->GetSettings().Width, 200.0);
    // 75 % of the 400 pixels at SetSettings is 300. Measured against the 200 just typed it would
    // be 150, and every keystroke would shrink the size further.
    Type(TB::ID_WIDTH, wxS("75"));
    EXPECT_DOUBLE_EQ(bar->GetSettings().Width, 300.0);
    // Ends the wait left by the typing and, with the call below, drops its posts, so that each
    // unit chosen later can be expected to post exactly one record.
    timer->running = false;
    Posted();

    // The display units of each field, at 300 pixels an inch and 2 leagues
    // to 100 pixels: switching a unit rewrites the field and posts the unit
    // at once, never a new size.
    const struct {
        int unit;
        // For 500 pixels: 500 / 300 is 1.67 inches, times 2.54 is 4.23 centimetres or 42.33
        // millimetres; 500 x 2 / 100 is 10 leagues; percent shows 100 because 500 is the
        // reference. Pixels come last, so that the round trip ends where it began.
        const char* shown;
    } units[] = {{1, "1.67"}, {2, "4.23"}, {3, "42.33"}, {4, "10.00"}, {5, "100.00"}, {0, "500"}};
    Show(500, 500, 0);
    for (const auto& u : units) {
        SCOPED_TRACE(u.unit);
        qlmtest::Choose(bar, TB::ID_WIDTH_UNIT, u.unit);
        EXPECT_EQ(Field(TB::ID_WIDTH)->GetValue(), wxString::FromAscii(u.shown));
        const auto posted = Posted();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].WidthUnit, u.unit);
        EXPECT_DOUBLE_EQ(posted[0].Width, 500.0);
        // Leaving the field as it is changes nothing either.
        qlmtest::LoseFocus(bar, TB::ID_WIDTH);
        // The text is rounded: 1.67 inches read back would be 501 pixels. A post here would mean
        // that the field's text had replaced the exact size held.
        EXPECT_TRUE(Posted().empty());
    }
    // A value typed in inches is taken in inches.
    qlmtest::Choose(bar, TB::ID_HEIGHT_UNIT, 1);
    Posted();
    Type(TB::ID_HEIGHT, wxS("2"));
    // 2 inches at 300 pixels an inch are 600 pixels; the record holds pixels whatever the field
    // shows.
    EXPECT_DOUBLE_EQ(bar->GetSettings().Height, 600.0);

    // A world unit of no size reads as pixels; 100 % of no size shows
    // nothing and takes nothing.
    CSelectionToolSettings record;
    record.Width = 500;
    record.Height = 0;
    record.WidthUnit = CSelectionToolSettings::kUnitWorld;
    // With both world figures 0 the conversion would be 500 x 0 / 0, which has no value, so the
    // field has to fall back to the pixel count.
    bar->SetSettings(record, true, 0, wxS("leagues"), 300.0, 0.0, 0.0);
    EXPECT_EQ(Field(TB::ID_WIDTH)->GetValue(), wxS("500.00"));
    EXPECT_TRUE(Field(TB::ID_HEIGHT)->GetValue().empty());
    EXPECT_FALSE(Field(TB::ID_HEIGHT)->IsEnabled());
}

TEST_F(TransformToolbar, TheAngleIsTakenWithinItsRangeAndClearAngleAsks)
{
    Show(100, 50);
    EXPECT_EQ(Angle()->GetValue(), wxString(L"45.00\u00B0"));
    Type(TB::ID_ROTATION, wxS("45.005"));
    // 45.005 differs from 45 by 0.005. Such a difference is below what the two decimals shown can
    // express, so it counts as no change and starts no wait.
    EXPECT_FALSE(timer->running);
    EXPECT_TRUE(Posted().empty()) << "within 0.01 of the angle";
    // Typed key by key: one post with the last angle once the wait is over.
    Type(TB::ID_ROTATION, wxS("3"));
    Type(TB::ID_ROTATION, wxS("30"));
    EXPECT_TRUE(Posted().empty());
    auto posted = RunOutTimer();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_DOUBLE_EQ(posted[0].Rotation, 30.0);
    Type(TB::ID_ROTATION, wxS("400"));
    EXPECT_FALSE(timer->running) << "out of range while typing";
    std::vector<wxString> messages;
    {
        // The message is copied out while the dialog is open. The list lives outside the braces so
        // that it can be checked after the hook is gone.
        qlmtest::UserHook hook(wxID_OK, [&](wxDialog* dialog) { messages.push_back(qlmtest::MessageOf(dialog)); });
        qlmtest::LoseFocus(bar, TB::ID_ROTATION);
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], wxString(L"A value between 0\u00B0 and 360\u00B0 is required. Replaced with closest value."));
    posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    // 400 is brought to the upper bound, 360, and stays 360 rather than being turned into 0.
    // Leaving the field posts at once, without a wait.
    EXPECT_DOUBLE_EQ(posted[0].Rotation, 360.0);
    EXPECT_EQ(Angle()->GetValue(), wxString(L"360.00\u00B0"));

    Type(TB::ID_ROTATION, wxS("12.5"));
    // The result is not needed, but the call posts the 12.5 and empties the recorder. Without it
    // the check after "No" would find this record, and the question would start from another
    // angle.
    RunOutTimer();
    {
        qlmtest::UserHook no(wxID_NO, nullptr);
        ClickButton(bar, TB::ID_CLEAR_ANGLE);
        EXPECT_EQ(no.Answered().size(), 1u);
    }
    EXPECT_TRUE(Posted().empty());
    EXPECT_FALSE(bar->GetSettings().ClearAngle);
    {
        qlmtest::UserHook yes(wxID_YES, nullptr);
        ClickButton(bar, TB::ID_CLEAR_ANGLE);
    }
    posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    // Clearing is a request of its own, sent with the angle set to 0. A record with Rotation 0
    // alone would be an ordinary turn to 0.
    EXPECT_TRUE(posted[0].ClearAngle);
    EXPECT_DOUBLE_EQ(posted[0].Rotation, 0.0);
    EXPECT_EQ(Angle()->GetValue(), wxString(L"0.00\u00B0"));

    // The request goes out once: the next angle is a turn again.
    Type(TB::ID_ROTATION, wxS("20"));
    posted = RunOutTimer();
    ASSERT_EQ(posted.size(), 1u);
    // If the flag stayed in the bar's record, every later turn would be sent as a clearing too.
    EXPECT_FALSE(posted[0].ClearAngle);
    EXPECT_DOUBLE_EQ(posted[0].Rotation, 20.0);
    // At 0 there is nothing to clear: nothing is asked of the view.
    bar->SetSettings(CSelectionToolSettings(), true, 0, wxS("leagues"), 300.0, 2.0, 100.0);
    {
        qlmtest::UserHook yes(wxID_YES, nullptr);
        ClickButton(bar, TB::ID_CLEAR_ANGLE);
    }
    EXPECT_TRUE(Posted().empty());
    EXPECT_FALSE(bar->GetSettings().ClearAngle);
}

TEST_F(TransformToolbar, SwitchesPassThroughAndTheLockImageFollowsSizeAndColour)
{
    CSelectionToolSettings record;
    record.ScaleWidths = true;
    record.Width = record.Height = 100;
    bar->SetSettings(record, true, 0, wxS("leagues"), 300.0, 2.0, 100.0);
    qlmtest::Tick(bar, TB::ID_CHILDREN, false);
    const auto posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_TRUE(posted[0].ScaleWidths) << "kept though never shown";
    // The tick arrives without a wait, unlike typed sizes and angles: a click is a finished
    // change, so it is posted right away.
    EXPECT_FALSE(posted[0].ApplyToChildren);
    {
        qlmtest::UserHook cancel(wxID_CANCEL, nullptr);
        ClickButton(bar, TB::ID_ITEM_OPTIONS);
    }
    EXPECT_TRUE(Posted().empty());

    for (int size : {0, 1, 2}) {
        bar->SetIconSize(size);
        // The colour is switched on for the middle size and off again after it, so the image has
        // to be rebuilt for a new size and a new colour together. The widths expected are 16, 24
        // and 32 pixels.
        bar->SetAppColor(size == 1);
        ASSERT_TRUE(bar->GetLockBitmap().IsOk()) << size;
        EXPECT_EQ(bar->GetLockBitmap().GetWidth(), 16 + 8 * size);
    }
}

// ---- the zoom toolbar ----------------------------------------------------------------------------------------

class ZoomToolbar : public qlmtest::ToolbarFixture<CZoomToolbar> {
protected:
    void SetUp() override { Open(8999, wxSize(600, 80)); }
    wxComboBox* Entry() { return bar->GetZoomEntry(); }
    void Enter(const wxString& text)
    {
        // ChangeValue sets the text without a text event, so the Enter event that follows is the
        // sole thing that can make the bar take the number.
        Entry()->ChangeValue(text);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, CZoomToolbar::ID_ZOOM);
        enter.SetEventObject(Entry());
        Entry()->GetEventHandler()->ProcessEvent(enter);
    }
    std::vector<CZoomToolSettings> Posted() { return PostedRecords<CZoomToolSettings>(TOOL_ZOOM); }
};

TEST_F(ZoomToolbar, ATypedZoomIsTakenOnEnterAndOutOfRangeOnesBecomeTheNearestBound)
{
    EXPECT_EQ(bar->GetName(), wxS("Zoom Toolbar"));
    EXPECT_EQ(Entry()->GetValue(), wxS("100.00 %"));
    EXPECT_EQ(Entry()->GetCount(), 13u);
    const wxString message = wxS("A value between 5.00 % and 2000.00 % is required. Replaced with closest value.");
    const struct {
        const char* typed;
        // The record holds a factor, not a percentage: "150" becomes 1.5, and the bounds 5 % and
        // 2000 % are 0.05 and 20. The percent sign is optional. Text without a usable number, the
        // empty text included, goes to the lower bound with a message, and so does 1e999, though
        // it stands for a huge number.
        double zoom;
        const char* shown;
        bool warned;
    } cases[] = {
        {"150", 1.5, "150.00 %", false},   {"150 %", 1.5, "150.00 %", false}, {"5", 0.05, "5.00 %", false},
        {"2000", 20.0, "2000.00 %", false}, {"4", 0.05, "5.00 %", true},      {"abc", 0.05, "5.00 %", true},
        {"", 0.05, "5.00 %", true},         {"2500", 20.0, "2000.00 %", true}, {"nan", 0.05, "5.00 %", true},
        {"inf", 0.05, "5.00 %", true},      {"1e999", 0.05, "5.00 %", true},  {"1e3", 10.0, "1000.00 %", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<wxString> messages;
        {
            qlmtest::UserHook hook(wxID_OK, [&](wxDialog* dialog) { messages.push_back(qlmtest::MessageOf(dialog)); });
            Enter(wxString::FromAscii(c.typed));
        }
        // Comparing whole lists checks two things at once: no message for a value in range, and
        // exactly one with the full wording otherwise.
        EXPECT_EQ(messages, c.warned ? std::vector<wxString>{message} : std::vector<wxString>{});
        EXPECT_EQ(Entry()->GetValue(), wxString::FromAscii(c.shown));
        const auto posted = Posted();
        // Enter posts even if the zoom is the one already held, as in the second row, where 150 %
        // follows 150 %.
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_DOUBLE_EQ(posted[0].Zoom, c.zoom);
    }
}

TEST_F(ZoomToolbar, PresetsActualPixelsFitToScreenAndTextLeftWithoutEnter)
{
    CZoomToolSettings shown;
    shown.Zoom = 2.5;
    bar->SetSettings(shown);
    EXPECT_EQ(Entry()->GetValue(), wxS("250.00 %"));
    // Looks at the raw recorder, so an event of any kind, not just a zoom record, would fail the
    // check.
    EXPECT_TRUE(recorder.events.empty());

    // Typed without Enter, then the focus leaves: the record's zoom again.
    Entry()->ChangeValue(wxS("150"));
    qlmtest::LoseFocus(bar, CZoomToolbar::ID_ZOOM);
    qlmtest::Flush();
    EXPECT_EQ(Entry()->GetValue(), wxS("250.00 %"));
    EXPECT_TRUE(Posted().empty());

    for (const auto& [entry, zoom] : {std::pair{1, 0.33}, std::pair{12, 20.0}}) {
        Entry()->SetSelection(entry);
        // SetSelection changes the entry without sending an event, so the choice is sent by hand,
        // with the index in the event as the control would put it. Entry 12 is the last of the 13.
        wxCommandEvent chosen(wxEVT_COMBOBOX, CZoomToolbar::ID_ZOOM);
        chosen.SetInt(entry);
        chosen.SetEventObject(Entry());
        Entry()->GetEventHandler()->ProcessEvent(chosen);
        const auto posted = Posted();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_DOUBLE_EQ(posted[0].Zoom, zoom);
    }

    ClickButton(bar, CZoomToolbar::ID_ACTUAL_PIXELS);
    // The step before left the zoom at 2000 %, so the entry, the text and the record all have to
    // move for these checks to hold.
    EXPECT_EQ(Entry()->GetSelection(), CZoomToolbar::kActualPixelsEntry);
    EXPECT_EQ(Entry()->GetValue(), wxS("100.00 %"));
    auto posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_DOUBLE_EQ(posted[0].Zoom, 1.0);

    ClickButton(bar, CZoomToolbar::ID_FIT_TO_SCREEN);
    // The recorder was emptied by the Posted call above, so this one event comes from the click.
    // It asks the view to fit and carries no zoom record, so the bar keeps the 1.0 set by the
    // button before.
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0]->GetEventType(), ZoomToFitEvent);
    EXPECT_DOUBLE_EQ(bar->GetSettings().Zoom, 1.0) << "the record is not changed";
}

}  // namespace
