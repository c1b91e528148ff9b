// The Shoreline Options dialog and its preview, answered through the
// modal-dialog hook: the number fields while typing and when they lose the
// focus, the controls each type enables, the Apply To list that switches
// the landmasses at once, and the preview's sample island.
#include "ui/ShorelineOptionsDlg.h"
#include "ui/ShorelinePreviewStatic.h"

#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassProperties.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/LineStyleCombo.h"
#include "ui/TextureSample.h"
#include "ui/wxComboSlider.h"
#include "ui/wxTreeCheckCtrl.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include <functional>
#include <memory>
#include <vector>

#include "support/GuiTestSupport.h"

namespace {

using qlmtest::UserHook;

// The tests use the result without a null check, so id has to name a wxComboSlider inside the
// dialog.
wxComboSlider* Field(wxWindow* dialog, int id)
{
    return qlmtest::FindChild<wxComboSlider>(dialog, id);
}

using qlmtest::LoseFocus;
using qlmtest::Tick;

// The SHORE_EDGE_ value is handed over unchanged as the entry to pick, so the tests count on the
// type list following the order of those constants.
void Choose(wxWindow* dialog, int type)
{
    qlmtest::Choose(dialog, ID_SHORELINE_TYPE, type);
}

// Runs the dialog: the script plays the user in the dialog (already
// filled) and answers; message boxes are answered OK, their texts and
// captions collected.
bool RunDialog(CShorelineSettings& settings, const std::vector<CItem*>& items,
               const std::function<int(CShorelineOptionsDlg*)>& user, std::vector<wxString>* messages = nullptr)
{
    // The same hook meets the options dialog and the message boxes raised from it. A box that
    // opens while the user script is still running enters the lambda a second time, and the failed
    // cast tells it apart.
    UserHook hook([&](wxDialog* dialog) {
        auto* shoreline = dynamic_cast<CShorelineOptionsDlg*>(dialog);
        if (!shoreline) {
            if (messages)
                messages->push_back(qlmtest::MessageOf(dialog) + wxS(" | ") + dialog->GetTitle());
            return int(wxID_OK);
        }
        // Validation stays off until the dialog is initialised, so the script has to run after
        // this call for focus-loss checks to take effect.
        dialog->InitDialog();
        return user(shoreline);
    });
    // The result is true when the dialog was accepted. Only then do the tests expect the edited
    // values in settings.
    return EditShorelineWithDialog(0, 0, settings, CCanvasProperties(), items, nullptr, nullptr);
}

// Builds a landmass with the given name, which may be empty, and its shoreline flag. The caller
// owns it and has to keep it alive as long as the dialog holds the raw pointer.
std::unique_ptr<CLandmassItem> Named(const wxString& name, bool flag)
{
    auto land = std::make_unique<CLandmassItem>();
    CLandmassProperties properties;
    CNameProp named;
    named.SetName(name);
    properties.SetName(named);
    // The name reaches the item through a property set, while the shoreline flag has its own
    // setter and is set directly afterwards.
    land->ApplyProperties(&properties);
    land->SetShorelineVisible(flag);
    return land;
}

}  // namespace

// Follows one value through typing, focus loss and OK. While typing, a number outside 15 to 1000
// leaves the last good value in place; losing the focus is what replaces it with the nearer limit.
TEST(ShorelineOptionsDlg, ReachTakesNumbersInRangeWhileTypingAndTheNearerLimitOnFocusLoss)
{
    CShorelineSettings settings;
    std::vector<wxString> messages;
    std::vector<int> stored;
    ASSERT_TRUE(RunDialog(
        settings, {nullptr},
        [&](CShorelineOptionsDlg* d) {
            wxComboSlider* reach = Field(d, ID_SHORELINE_REACH);
            for (const char* typed : {"", "2", "20", "200", "2000"}) {
                reach->SetValue(wxString::FromUTF8(typed));
                // Read after each change to catch the live value. The empty text and 2 leave the
                // initial 45, then 20 and 200 are taken, and 2000 is over the limit, so 200 stays.
                stored.push_back(d->GetSettings().GetSize());
            }
            // The field still holds 2000 here, so this raises the message box, which the hook
            // answers before the call returns. The field then shows 1000 with its unit.
            LoseFocus(d, ID_SHORELINE_REACH);
            EXPECT_EQ(reach->GetValue(), wxS("1000 px"));
            return qlmtest::PressButton(d, ID_SHORELINE_OK);
        },
        &messages));
    EXPECT_EQ(stored, (std::vector<int>{45, 45, 20, 200, 200}));
    EXPECT_EQ(settings.GetSize(), 1000);
    // Comparing the whole list also proves that pressing OK afterwards does not raise the message
    // a second time, since the field already holds a valid value.
    EXPECT_EQ(messages, std::vector<wxString>{
                            wxS("A value between 15 px and 1000 px is required. Replaced with closest value. | Quillmere")});
}

// Runs the same steps for several fields: type a text, leave the field, press OK, then compare the
// stored value, the text shown and the message.
TEST(ShorelineOptionsDlg, EachFieldOnFocusLossKeepsItsOwnFormAndLimits)
{
    struct Case {
        int id;
        const char* typed;
        // A getter per case lets one loop read values that live in different places: opacity and
        // line size belong to the outline, levels and scale to the settings themselves.
        std::function<int(const CShorelineSettings&)> value;
        int expected;
        const char* shown;
        const char* message;  // empty: none
    };
    // A text without a number, such as abc, ends at the lower limit with a message. With 3x the
    // leading 3 counts and is in range, so there is no message and the text stays as typed. Out of
    // range, 9 levels become 6 and a scale of 5 becomes 10%.
    const Case cases[] = {
        {ID_SHORELINE_OPACITY, "abc", [](const CShorelineSettings& s) { return s.GetOutline().GetOpacity(); }, 1,
         "1%", "A value between 1% and 100% is required. Replaced with closest value."},
        {ID_SHORELINE_OPACITY, "100", [](const CShorelineSettings& s) { return s.GetOutline().GetOpacity(); }, 100,
         "100%", ""},
        {ID_SHORELINE_LEVELS, "3x", [](const CShorelineSettings& s) { return s.GetLevel(); }, 3, "3x", ""},
        {ID_SHORELINE_LEVELS, "9", [](const CShorelineSettings& s) { return s.GetLevel(); }, 6, "6",
         "A value between 1 and 6 is required. Replaced with closest value."},
        {ID_SHORELINE_SCALE, "5", [](const CShorelineSettings& s) { return s.GetScale(); }, 10, "10%",
         "A value between 10% and 300% is required. Replaced with closest value."},
        {ID_SHORELINE_LINE_SIZE, "11", [](const CShorelineSettings& s) { return s.GetOutline().GetSize(); }, 10,
         "10 px", "A value between 1 px and 10 px is required. Replaced with closest value."},
    };
    for (const Case& c : cases) {
        // Fresh settings for each case, so that a value or message from the case before cannot
        // make this one pass.
        CShorelineSettings settings;
        std::vector<wxString> messages;
        wxString shown;
        ASSERT_TRUE(RunDialog(
            settings, {nullptr},
            [&](CShorelineOptionsDlg* d) {
                Field(d, c.id)->SetValue(wxString::FromUTF8(c.typed));
                LoseFocus(d, c.id);
                // The text has to be read inside the script, because the dialog is only reachable
                // while it runs.
                shown = Field(d, c.id)->GetValue();
                return qlmtest::PressButton(d, ID_SHORELINE_OK);
            },
            &messages))
            << c.typed;
        EXPECT_EQ(c.value(settings), c.expected) << c.typed;
        EXPECT_EQ(shown, wxString::FromUTF8(c.shown)) << c.typed;
        // Tests the first character: an empty literal starts with its terminating zero, which
        // means that no message is expected.
        if (*c.message)
            EXPECT_EQ(messages, std::vector<wxString>{wxString::FromUTF8(c.message) + wxS(" | Quillmere")});
        else
            EXPECT_TRUE(messages.empty()) << c.typed;
    }
}

// Focus can move while a dialog is still being set up. Leaving a field at that stage must not
// bring up a message box, so this hook leaves out the InitDialog call that RunDialog makes.
TEST(ShorelineOptionsDlg, NoValidationBeforeTheDialogIsInitialised)
{
    CShorelineSettings settings;
    std::vector<wxString> messages;
    UserHook hook([&](wxDialog* dialog) {
        if (!dynamic_cast<CShorelineOptionsDlg*>(dialog)) {
            messages.push_back(qlmtest::MessageOf(dialog));
            return int(wxID_OK);
        }
        // If this did validate and complain, the box would come through the hook above and its
        // text would land in messages.
        LoseFocus(dialog, ID_SHORELINE_REACH);
        return int(wxID_CANCEL);
    });
    // Cancel makes the call return false.
    EXPECT_FALSE(EditShorelineWithDialog(0, 0, settings, CCanvasProperties(), {nullptr}, nullptr, nullptr));
    EXPECT_TRUE(messages.empty());
}

// Walks through the types in a single dialog, so each change has to switch off what the previous
// type enabled as well as switch on its own controls.
TEST(ShorelineOptionsDlg, EachTypeEnablesItsOwnControls)
{
    // Levels, sketch texture, scale, line size; the line style follows the
    // line options unless the progressive dash is on.
    struct Case {
        int type;
        bool levels, sketch, scale, lines;
    };
    const Case cases[] = {
        {SHORE_EDGE_OUTLINE, true, false, false, true}, {SHORE_EDGE_SHADE, true, false, false, false},
        {SHORE_EDGE_SHADELINE, true, false, false, true}, {SHORE_EDGE_SKETCH, false, true, true, false},
        {SHORE_EDGE_STROKE, false, false, false, false},
    };
    CShorelineSettings settings;
    RunDialog(settings, {nullptr}, [&](CShorelineOptionsDlg* d) {
        for (const Case& c : cases) {
            Choose(d, c.type);
            EXPECT_EQ(Field(d, ID_SHORELINE_LEVELS)->IsEnabled(), c.levels) << c.type;
            EXPECT_EQ(qlmtest::FindChild<CTextureSample>(d, ID_SHORELINE_SKETCH)->IsEnabled(), c.sketch) << c.type;
            EXPECT_EQ(Field(d, ID_SHORELINE_SCALE)->IsEnabled(), c.scale) << c.type;
            EXPECT_EQ(Field(d, ID_SHORELINE_LINE_SIZE)->IsEnabled(), c.lines) << c.type;
            // Style and progressive dash share the lines flag here because the dash is not ticked
            // during this loop. The steps after it cover the ticked case.
            EXPECT_EQ(qlmtest::FindChild<CLineStyleCombo>(d, ID_SHORELINE_STYLE)->IsEnabled(), c.lines) << c.type;
            EXPECT_EQ(qlmtest::FindChild<wxCheckBox>(d, ID_SHORELINE_PROG_DASH)->IsEnabled(), c.lines) << c.type;
            // Reach has no column in the table, since it stays enabled for each of the five types.
            EXPECT_TRUE(Field(d, ID_SHORELINE_REACH)->IsEnabled());
            EXPECT_EQ(d->GetSettings().GetType(), c.type);
        }
        // The progressive dash keeps the style off across type changes.
        Choose(d, SHORE_EDGE_OUTLINE);
        Tick(d, ID_SHORELINE_PROG_DASH, true);
        // Shade disables the line controls and Outline enables them again. That second change must
        // still respect the tick and not enable the style along with the rest.
        Choose(d, SHORE_EDGE_SHADE);
        Choose(d, SHORE_EDGE_OUTLINE);
        EXPECT_FALSE(qlmtest::FindChild<CLineStyleCombo>(d, ID_SHORELINE_STYLE)->IsEnabled());
        Tick(d, ID_SHORELINE_PROG_DASH, false);
        EXPECT_TRUE(qlmtest::FindChild<CLineStyleCombo>(d, ID_SHORELINE_STYLE)->IsEnabled());
        return int(wxID_CANCEL);
    });
}

// The first landmass stands for the map itself and gets no row, so row n belongs to lands[n + 1].
// The flags are changed on the items directly, while the dialog is open, and not on OK.
TEST(ShorelineOptionsDlg, ApplyToListsTheLandmassesAndSwitchesThemAtOnce)
{
    std::vector<std::unique_ptr<CLandmassItem>> lands;
    lands.push_back(Named(wxS("Map"), true));
    lands.push_back(Named(wxS("North"), true));
    // One landmass has no name and starts unchecked. It must still get a row, with an empty text,
    // and it keeps Select All off at the start.
    lands.push_back(Named(wxString(), false));
    lands.push_back(Named(wxS("South"), true));
    std::vector<CItem*> items;
    for (auto& land : lands)
        items.push_back(land.get());
    CShorelineSettings settings;
    // Kept for comparison after Cancel, which must leave the settings equal to this copy.
    const CShorelineSettings before = settings;
    bool changed = false;
    UserHook hook([&](wxDialog* dialog) {
        // An unchecked cast is enough, because this script does nothing that is expected to raise
        // a message box.
        auto* d = static_cast<CShorelineOptionsDlg*>(dialog);
        d->InitDialog();
        auto* tree = qlmtest::FindChild<wxTreeCheckCtrl>(d, ID_SHORELINE_APPLY_TO);
        auto* all = qlmtest::FindChild<wxCheckBox>(d, ID_SHORELINE_SELECT_ALL);
        // Rows in document order, the map item left out.
        std::vector<wxString> names;
        std::vector<int> checks;
        wxTreeItemIdValue cookie;
        std::vector<wxTreeItemId> rows;
        // GetFirstChild needs the cookie, but GetNextSibling goes on from the row itself. The loop
        // ends at the first invalid id, so an empty tree gives no rows.
        for (wxTreeItemId row = tree->GetFirstChild(tree->GetRootItem(), cookie); row.IsOk();
             row = tree->GetNextSibling(row)) {
            rows.push_back(row);
            names.push_back(tree->GetItemText(row));
            checks.push_back(tree->GetCheck(row));
        }
        EXPECT_EQ(names, (std::vector<wxString>{wxS("North"), wxString(), wxS("South")}));
        EXPECT_EQ(checks, (std::vector<int>{1, 0, 1}));
        EXPECT_FALSE(all->GetValue());

        // Checking the last unchecked row sets its flag and checks Select All.
        wxTreeEvent click(wxEVT_TREE_STATE_IMAGE_CLICK, tree, rows[1]);
        // Sent through the event handler so that the dialog's own reaction to a click on the check
        // image runs. Row 1 is the unnamed landmass, lands[2], the only one still off.
        tree->GetEventHandler()->ProcessEvent(click);
        EXPECT_TRUE(lands[2]->IsShorelineVisible());
        EXPECT_TRUE(all->GetValue());

        // Select All off clears every listed flag, never the map item's.
        Tick(d, ID_SHORELINE_SELECT_ALL, false);
        // Checks both sides of the change: the tick shown in the tree and the flags on the items
        // must agree.
        EXPECT_EQ(tree->GetCheck(rows[0]), 0);
        EXPECT_FALSE(lands[1]->IsShorelineVisible());
        EXPECT_FALSE(lands[3]->IsShorelineVisible());
        EXPECT_TRUE(lands[0]->IsShorelineVisible());
        return int(wxID_CANCEL);
    });
    // The last argument reports whether any landmass was switched. It is separate from the return
    // value, which is false here because of Cancel.
    EXPECT_FALSE(EditShorelineWithDialog(0, 0, settings, CCanvasProperties(), items, nullptr, nullptr, &changed));
    // Cancel keeps the switches and leaves the settings.
    EXPECT_TRUE(changed);
    EXPECT_FALSE(lands[1]->IsShorelineVisible());
    EXPECT_TRUE(settings == before);
}

// With a single null item there are no rows, so Select All starts checked, as nothing is left
// unchecked. A click then leaves it unchecked and must not count as a change.
TEST(ShorelineOptionsDlg, AnEmptyListChecksSelectAllUntilItIsClicked)
{
    CShorelineSettings settings;
    // Starts as true so that the false expected at the end proves the call writes the flag even
    // when nothing was switched.
    bool changed = true;
    UserHook hook([&](wxDialog* dialog) {
        dialog->InitDialog();
        auto* all = qlmtest::FindChild<wxCheckBox>(dialog, ID_SHORELINE_SELECT_ALL);
        EXPECT_TRUE(all->GetValue());
        // The tick asks for checked, yet the box ends up unchecked, because its state is worked
        // out again from a list without a checked row.
        Tick(dialog, ID_SHORELINE_SELECT_ALL, true);
        EXPECT_FALSE(all->GetValue());
        return int(wxID_CANCEL);
    });
    EditShorelineWithDialog(0, 0, settings, CCanvasProperties(), {nullptr}, nullptr, nullptr, &changed);
    EXPECT_FALSE(changed);
}

// Renders into bitmaps and compares positions and pixels. The preview turns Show on in its own
// settings, since an effect that is off would leave nothing to see.
TEST(ShorelinePreviewStatic, ShowsTheEffectAroundTheCentredIslandWhateverShowSays)
{
    wxFrame frame(nullptr, wxID_ANY, wxS("preview"));
    // A child window belongs to its parent, so the frame deletes the preview at the end of the
    // test.
    auto* preview = new CShorelinePreviewStatic(&frame, ID_SHORELINE_PREVIEW, wxDefaultPosition, wxSize(220, 220));
    CShorelineSettings settings;  // Show is off
    settings.SetType(SHORE_EDGE_SHADE);
    settings.SetLevel(1);
    // The reach of 20 has to stay larger than the 8 px offset used for the sample below, or that
    // sample would miss the shade.
    settings.SetSize(20);
    preview->SetSettings(settings);
    EXPECT_TRUE(preview->GetSettings().GetShow());
    std::unique_ptr<Gdiplus::Bitmap> shown = preview->RenderPreview(wxSize(220, 220));
    ASSERT_NE(shown, nullptr);
    // Read after rendering, because the bounds follow the size last rendered. The centre is 220 /
    // 2 = 110 both ways, with 1 px allowed for rounding.
    const Gdiplus::RectF island = preview->GetIslandBounds();
    EXPECT_NEAR(island.X + island.Width / 2, 110, 1);
    EXPECT_NEAR(island.Y + island.Height / 2, 110, 1);
    // The shade lies on the water beside the island; far away only the
    // background shows.
    const int y = int(island.Y + island.Height / 2);
    // Sampled 8 px to the right of the island at half its height, which is inside the shade's
    // reach. The other sample, near the top left corner, is outside it.
    const Gdiplus::ARGB beside = qlmtest::PixelAt(*shown, int(island.GetRight()) + 8, y);
    const Gdiplus::ARGB far = qlmtest::PixelAt(*shown, 2, 2);
    EXPECT_NE(beside, far);

    // A resize renders at the new size and centres the island again.
    shown = preview->RenderPreview(wxSize(300, 160));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetWidth(), 300u);
    // The bounds are fetched anew. For 300 x 160 the centre moves to 150, 80, so bounds kept from
    // the first rendering would fail.
    const Gdiplus::RectF moved = preview->GetIslandBounds();
    EXPECT_NEAR(moved.X + moved.Width / 2, 150, 1);
    EXPECT_NEAR(moved.Y + moved.Height / 2, 80, 1);
}
