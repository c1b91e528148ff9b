// The new-map-from-selection dialog as a user fills it in: the selection's
// size bounded at the start, the scale and canvas fields typed into and
// left, the theme and the check box, OK.
#include "ui/NewMapSelectionDlg.h"

#include "document/TestFiles.h"
#include "render/DataFolders.h"
#include "ui/MapPreviewStatic.h"
#include "ui/NewMapDlg.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "support/GuiTestSupport.h"

namespace {

using qlmtest::FindChild;
using qlmtest::LoseFocus;
using qlmtest::MessageOf;

// Exercises the dialog without a modal loop: Open builds it for a selection of a given size and
// runs InitDialog, then the tests put text into its fields, take the focus away and compare
// labels, fields and getters. The fixture swaps the global resource and user data folders for test
// ones and puts the old ones back at the end. The tests share one dialog pointer, so a test that
// opens several dialogs destroys the last one before Open overwrites the pointer, and TearDown
// destroys whichever is left. Messages gather across calls of Open until a test clears them.
class NewMapSelectionDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both folders are global settings, so the old values must be read before they are
        // replaced; otherwise TearDown would put the test folders back and later tests would run
        // with them.
        m_oldResources = GetResourceFolder();
        m_oldUserData = GetUserDataFolder();
        SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
        SetUserDataFolder(m_userData.File(""));
    }
    void TearDown() override
    {
        // A test may end without having opened a dialog. Destroy, rather than delete, is how
        // wxWidgets frees a top-level window, because events may still be waiting for it.
        if (dialog)
            dialog->Destroy();
        SetResourceFolder(m_oldResources);
        SetUserDataFolder(m_oldUserData);
    }

    // The dialog as the command opens it for a selection of w x h pixels,
    // initialised as showing it would; the messages it showed are kept.
    CNewMapSelectionDlg* Open(int w, int h)
    {
        // In place before the dialog is built, so a box raised at any step of the start-up is
        // answered with OK and recorded. The hook is local to Open: boxes raised later, while a
        // test types, do not go into these lists.
        qlmtest::UserHook user([&](wxDialog* box) {
            messages.push_back(MessageOf(box));
            titles.push_back(box->GetTitle());
            return int(wxID_OK);
        });
        dialog = new CNewMapSelectionDlg(0, nullptr);
        // Must come before InitDialog; the tests expect the number in the proposed name,
        // "Untitled-3", which also stands in for a name left empty.
        dialog->SetUntitledNumber(3);
        // The selection's size goes in through the canvas setters. After InitDialog the selection,
        // the canvas and the smallest canvas all start from it, once bounded.
        dialog->SetCanvasWidth(w);
        dialog->SetCanvasHeight(h);
        dialog->InitDialog();
        return dialog;
    }
    wxTextCtrl* Field(int id) const { return FindChild<wxTextCtrl>(dialog, id); }
    wxString Text(int id) const { return Field(id)->GetValue(); }
    wxString SizeLabel() const
    {
        // This is the size of the scaled selection, not of the canvas. The two part when the scale
        // goes down again: at 50 percent it reads 500 x 300 while the canvas is still 2000 x 1200.
        return FindChild<wxStaticText>(dialog, CNewMapSelectionDlg::ID_SCALED_SIZE)->GetLabel();
    }
    // SetValue sends a text event, which ChangeValue would not, so the dialog reacts as it does to
    // typing. The text is replaced in one go: "200" does not pass through "2" and "20".
    void Type(int id, const wxString& text) { Field(id)->SetValue(text); }
    // Typing and leaving are separate steps because the dialog treats them differently: a value it
    // refuses while typing is corrected in the field only when the focus goes.
    void Leave(int id) { LoseFocus(dialog, id); }
    wxSize Canvas() const { return wxSize(dialog->GetCanvasWidth(), dialog->GetCanvasHeight()); }

    CNewMapSelectionDlg* dialog = nullptr;
    std::vector<wxString> messages;
    std::vector<wxString> titles;

private:
    qlmtest::TempFolder m_userData;
    wxString m_oldResources;
    wxString m_oldUserData;
};

TEST_F(NewMapSelectionDlgTest, TheSelectionIsBoundedToTheMapSizesAtTheStart)
{
    struct Case {
        wxSize selection;
        bool message;
        wxSize bounded;
    };
    // Each side is bounded by itself: 300 x 800 has only its width raised, to 500. Raising a side
    // is announced, while cutting 25000 down to 20000 happens silently.
    const Case cases[] = {
        {{300, 800}, true, {500, 800}},
        {{800, 120}, true, {800, 500}},
        {{25000, 600}, false, {20000, 600}},
        {{1000, 600}, false, {1000, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selection.x << " x " << c.selection.y);
        // Without this the message of an earlier case would still be counted, and the cases that
        // expect none would fail.
        messages.clear();
        titles.clear();
        if (dialog)
            dialog->Destroy();
        dialog = nullptr;
        Open(c.selection.x, c.selection.y);
        if (c.message) {
            // Stops the test here when the count is wrong, since the next lines index the first
            // element.
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], wxS("Selection size was smaller than the minimum map size. Changed map size to "
                                       "minimum (500 px x 500 px)."));
            EXPECT_EQ(titles[0], wxS("Quillmere"));
        } else {
            EXPECT_TRUE(messages.empty());
        }
        // At the opening scale of 100 percent the canvas, the selection and the smallest canvas
        // are the same bounded size.
        EXPECT_EQ(Canvas(), c.bounded);
        EXPECT_EQ(dialog->GetSelectionSize(), c.bounded);
        EXPECT_EQ(dialog->GetMinCanvasSize(), c.bounded);
        EXPECT_EQ(SizeLabel(), wxString::Format(wxS("(%d x %d)"), c.bounded.x, c.bounded.y));
        EXPECT_EQ(Text(CNewMapSelectionDlg::ID_CANVAS_WIDTH), wxString::Format(wxS("%d"), c.bounded.x));
        EXPECT_EQ(Text(CNewMapSelectionDlg::ID_SCALE), wxS("100"));
        EXPECT_EQ(Text(CNewMapSelectionDlg::ID_NAME), wxS("Untitled-3"));
    }
}

TEST_F(NewMapSelectionDlgTest, TheScaleGrowsTheCanvasAndSetsItsMinimum)
{
    Open(1000, 600);
    Type(CNewMapSelectionDlg::ID_SCALE, wxS("200"));
    EXPECT_EQ(SizeLabel(), wxS("(2000 x 1200)"));
    EXPECT_EQ(Canvas(), wxSize(2000, 1200));
    EXPECT_EQ(Text(CNewMapSelectionDlg::ID_CANVAS_WIDTH), wxS("2000"));
    EXPECT_EQ(Text(CNewMapSelectionDlg::ID_CANVAS_HEIGHT), wxS("1200"));
    EXPECT_EQ(dialog->GetScalePercent(), 200);
    // Half of 1000 x 600 lowers the minimum to 500 x 300. The canvas is already above that, so it
    // stays; only a minimum larger than the canvas pushes it up.
    Type(CNewMapSelectionDlg::ID_SCALE, wxS("50"));
    EXPECT_EQ(SizeLabel(), wxS("(500 x 300)"));
    EXPECT_EQ(Canvas(), wxSize(2000, 1200)) << "a larger canvas keeps its size";
    EXPECT_EQ(dialog->GetMinCanvasSize(), wxSize(500, 300));
    EXPECT_EQ(dialog->GetScalePercent(), 50);
}

TEST_F(NewMapSelectionDlgTest, AScaleOutOfRangeIsRefusedAndWrittenBackOnLeaving)
{
    // Too large (a side of 20000 or more), and so small that the copy would
    // collapse or turn over.
    for (const wxString& typed : {wxS("2000"), wxS("0"), wxS("-50"), wxS("abc")}) {
        SCOPED_TRACE(typed.ToStdString());
        if (dialog)
            dialog->Destroy();
        Open(1000, 600);
        // A good scale other than the opening 100 goes in first, so the checks can tell a return
        // to the last accepted value from a reset to the default.
        Type(CNewMapSelectionDlg::ID_SCALE, wxS("150"));
        Type(CNewMapSelectionDlg::ID_SCALE, typed);
        // The refusal already holds while the field still shows the refused text; leaving then
        // only rewrites the field. For "2000" the width would be 1000 x 20 = 20000, which is just
        // too large.
        EXPECT_EQ(dialog->GetScalePercent(), 150);
        EXPECT_EQ(SizeLabel(), wxS("(1500 x 900)"));
        Leave(CNewMapSelectionDlg::ID_SCALE);
        EXPECT_EQ(Text(CNewMapSelectionDlg::ID_SCALE), wxS("150"));
        EXPECT_EQ(dialog->GetScalePercent(), 150);
        EXPECT_EQ(dialog->GetMinCanvasSize(), wxSize(1500, 900));
    }
    // The largest scale whose sides stay below 20000 is taken.
    Type(CNewMapSelectionDlg::ID_SCALE, wxS("1999"));
    // Uses the dialog left by the last pass of the loop: 1000 x 19.99 = 19990 and 600 x 19.99 =
    // 11994.
    EXPECT_EQ(SizeLabel(), wxS("(19990 x 11994)"));
    // The smallest whole percentage still leaves both sides above zero, so it is accepted.
    Type(CNewMapSelectionDlg::ID_SCALE, wxS("1"));
    EXPECT_EQ(SizeLabel(), wxS("(10 x 6)"));
}

TEST_F(NewMapSelectionDlgTest, CanvasSidesAreTakenInRangeWhileTypingAndClampedOnLeaving)
{
    struct Case {
        const wxChar* typed;
        // A 1000 here for another typed number means that the value was not taken yet and the
        // canvas kept its opening width. So 20000 is refused while typing but accepted on leaving.
        int whileTyping;
        int afterLeaving;
        const wxChar* shown;
    };
    // The selection is 1000 wide: the canvas may not be narrower.
    const Case cases[] = {
        {wxS("1500"), 1500, 1500, wxS("1500")},
        {wxS("20000"), 1000, 20000, wxS("20000")},
        {wxS("30000"), 1000, 20000, wxS("20000")},
        {wxS("1000"), 1000, 1000, wxS("1000")},
        {wxS("700"), 1000, 1000, wxS("1000")},
        {wxS("x"), 1000, 1000, wxS("1000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString(c.typed).ToStdString());
        if (dialog)
            dialog->Destroy();
        Open(1000, 600);
        Type(CNewMapSelectionDlg::ID_CANVAS_WIDTH, c.typed);
        EXPECT_EQ(dialog->GetCanvasWidth(), c.whileTyping);
        Leave(CNewMapSelectionDlg::ID_CANVAS_WIDTH);
        // Leaving brings the number into the range from the scaled selection's width to 20000:
        // 30000 becomes 20000 and 700 becomes 1000. Text that is no number ends at 1000 as well.
        EXPECT_EQ(dialog->GetCanvasWidth(), c.afterLeaving);
        EXPECT_EQ(Text(CNewMapSelectionDlg::ID_CANVAS_WIDTH), c.shown);
        // The height follows the same rules with its own minimum.
        Type(CNewMapSelectionDlg::ID_CANVAS_HEIGHT, wxS("400"));
        Leave(CNewMapSelectionDlg::ID_CANVAS_HEIGHT);
        // 400 is below the selection's height of 600, so the height is raised to 600, whatever the
        // width was set to.
        EXPECT_EQ(dialog->GetCanvasHeight(), 600);
    }
}

TEST_F(NewMapSelectionDlgTest, OkGivesTheNameAndTheCanvasMode)
{
    struct Case {
        const wxChar* name;
        bool parentCanvas;
        int theme;  // 0 "Current Theme", 1 "Default Theme"
        const wxChar* expectedName;
        int mode;
    };
    // The check box outranks the theme: ticked, both themes give FromParentLandmass. Unticked, row
    // 0 gives FromCurrentMap and row 1 FromTheme.
    const Case cases[] = {
        {wxS(""), true, 1, wxS("Untitled-3"), FromParentLandmass},
        {wxS("Isle"), false, 0, wxS("Isle"), FromCurrentMap},
        {wxS("Isle"), false, 1, wxS("Isle"), FromTheme},
        {wxS("Isle"), true, 0, wxS("Isle"), FromParentLandmass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.parentCanvas << " " << c.theme);
        if (dialog)
            dialog->Destroy();
        Open(1000, 600);
        auto* check = FindChild<wxCheckBox>(dialog, CNewMapSelectionDlg::ID_PARENT_CANVAS);
        ASSERT_NE(check, nullptr);
        EXPECT_TRUE(check->GetValue()) << "on when the dialog opens";
        qlmtest::Tick(dialog, CNewMapSelectionDlg::ID_PARENT_CANVAS, c.parentCanvas);
        qlmtest::Choose(dialog, CNewMapSelectionDlg::ID_THEME, c.theme);
        Type(CNewMapSelectionDlg::ID_NAME, c.name);
        EXPECT_EQ(qlmtest::PressButton(dialog, CNewMapSelectionDlg::ID_OK), wxID_OK);
        EXPECT_EQ(dialog->GetMapName(), c.expectedName);
        EXPECT_EQ(dialog->GetCanvasMode(), c.mode);
        EXPECT_EQ(dialog->GetThemeIndex(), c.theme);
    }
}

TEST_F(NewMapSelectionDlgTest, TheThemeListAndThePreviews)
{
    Open(1000, 600);
    auto* themes = FindChild<wxChoice>(dialog, CNewMapSelectionDlg::ID_THEME);
    ASSERT_NE(themes, nullptr);
    // At least two, not exactly two: only the first two rows are fixed, and the test makes no
    // claim about further ones.
    ASSERT_GE(themes->GetCount(), 2u);
    EXPECT_EQ(themes->GetString(0), CurrentThemeLabel());
    EXPECT_EQ(themes->GetString(1), DefaultThemeLabel());
    EXPECT_EQ(themes->GetSelection(), 0);
    // The position in this array is both the page number given to GetPreview and the style the
    // preview must report, so its order matters.
    const int ids[3] = {CNewMapSelectionDlg::ID_OVERLAND_PREVIEW, CNewMapSelectionDlg::ID_DUNGEON_PREVIEW,
                        CNewMapSelectionDlg::ID_CITY_PREVIEW};
    for (int page = 0; page < 3; ++page) {
        CMapPreviewStatic* preview = dialog->GetPreview(page);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->GetId(), ids[page]);
        EXPECT_EQ(preview->GetPreviewStyle(), page);
        EXPECT_TRUE(preview->IsSampleBuilt());
    }
    // Another theme reaches every preview.
    CMapTheme current;
    current.SetName(wxS("Marsh"));
    dialog->SetCurrentTheme(current);
    // Row 0 stands for the current theme, so it is chosen again after SetCurrentTheme. The
    // previews are checked only after both steps; the test does not show that the first alone
    // would refresh them.
    qlmtest::Choose(dialog, CNewMapSelectionDlg::ID_THEME, 0);
    for (int page = 0; page < 3; ++page)
        EXPECT_EQ(dialog->GetPreview(page)->GetTheme().GetName(), wxS("Marsh"));
    EXPECT_EQ(dialog->GetTheme().GetName(), wxS("Marsh"));
}

}  // namespace
