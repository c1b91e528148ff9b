// File > New through the new-map dialog, the new-map choice's dispatch, and
// Map > Setup on the program's own main frame.
#include "app/MainFrameWx.h"

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "document/TestDocument.h"
#include "items/landmass/LandmassItem.h"
#include "map/MapSettings.h"
#include "render/DataFolders.h"
#include "ui/NewMapDlg.h"
#include "view/AtlavantDocManager.h"
#include "view/QLMView.h"
#include "view/ViewHost.h"

#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <vector>

#include "app/NewMapAnswer.h"
#include "app/ProgramFrameTest.h"

namespace {

using qlmtest::PumpUntil;

// These tests drive the program's main frame with the menu events a user's choice would send,
// while a hook in scope answers the dialogs that open, and then check the open documents, the
// map's settings and its undo history. The hook has to be in place before the command is sent,
// because the dialog is answered while the command runs. Hook, test and dialog share local
// variables by reference, so a test can change the next answer or read what the dialog showed. The
// fixture flushes after a command, and tests pump further where a new map or its view must be
// ready first.
class NewMapCommand : public qlmtest::ProgramFrameTest {
protected:
    void SetUp() override
    {
        ProgramFrameTest::SetUp();
        OpenFrame(wxSize(1000, 700));
    }
    void FileNew()
    {
        wxCommandEvent fileNew(wxEVT_MENU, wxID_NEW);
        frame->ProcessWindowEvent(fileNew);
        qlmtest::Flush();
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
        qlmtest::Flush();
    }
    // Null when the dialog has no window of that id, or has one that is not a text control.
    static wxTextCtrl* Field(wxDialog* dialog, int id) { return dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id)); }
    size_t Maps() const { return m_manager->GetDocumentsVector().size(); }
};

// The manager's count goes up on every File > New: a cancelled dialog's
// number is not given back.
TEST_F(NewMapCommand, ACancelledNewMapLeavesNothingAndTheNextProposesTheNextNumber)
{
    std::vector<wxString> proposed;
    // Captured by reference, so the one hook cancels the first dialog and confirms the second.
    int answer = wxID_CANCEL;
    qlmtest::UserHook user([&](wxDialog* dialog) {
        if (!dynamic_cast<CNewMapDlg*>(dialog))
            return int(wxID_CANCEL);
        // InitDialog moves the dialog's data into its controls, so it has to run before the
        // proposed name is read.
        dialog->InitDialog();
        proposed.push_back(Field(dialog, CNewMapDlg::ID_NAME)->GetValue());
        return answer == wxID_OK ? qlmtest::PressButton(dialog, CNewMapDlg::ID_OK) : answer;
    });
    FileNew();
    EXPECT_EQ(Maps(), 0u);
    answer = wxID_OK;
    FileNew();
    // The assertion ends the test when no map appears, so the first element taken below exists.
    ASSERT_TRUE(PumpUntil([&] { return Maps() == 1; }));
    EXPECT_EQ(proposed, (std::vector<wxString>{wxS("Untitled-1"), wxS("Untitled-2")}));
    wxDocument* document = m_manager->GetDocumentsVector()[0];
    EXPECT_EQ(document->GetTitle(), wxS("Untitled-2"));
    CAtlavantDoc* map = GetMapDocument(document);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->IsReady());
    EXPECT_EQ(map->GetDocVars().GetMapSettings().Size, kDefaultNewMapSize);
    EXPECT_EQ(map->GetDocVars().GetMapSettings().Orientation, ORIENTATION_LANDSCAPE);
}

TEST_F(NewMapCommand, TheNewMapTakesTheDialogsNameAndSize)
{
    qlmtest::UserHook user([&](wxDialog* dialog) {
        if (!dynamic_cast<CNewMapDlg*>(dialog))
            return int(wxID_YES);
        // Runs before the fields are set; run afterwards, its transfer of data into the controls
        // could overwrite them.
        dialog->InitDialog();
        Field(dialog, CNewMapDlg::ID_NAME)->SetValue(wxS("Coast"));
        Field(dialog, CNewMapDlg::ID_WIDTH)->SetValue(wxS("1500"));
        Field(dialog, CNewMapDlg::ID_HEIGHT)->SetValue(wxS("1000"));
        Field(dialog, CNewMapDlg::ID_WORLD_NAME)->SetValue(wxS("km"));
        return qlmtest::PressButton(dialog, CNewMapDlg::ID_OK);
    });
    FileNew();
    ASSERT_TRUE(PumpUntil([&] { return Maps() == 1; }));
    wxDocument* document = m_manager->GetDocumentsVector()[0];
    EXPECT_EQ(document->GetTitle(), wxS("Coast"));
    EXPECT_EQ(document->GetFilename(), wxS("Coast"));
    CAtlavantDoc* map = GetMapDocument(document);
    ASSERT_NE(map, nullptr);
    const CDocVars& vars = map->GetDocVars();
    EXPECT_EQ(vars.GetMapSettings().Size, wxSize(1500, 1000));
    EXPECT_EQ(vars.GetMapSettings().WorldUnit, wxS("km"));
    // The projection is narrower than the map, 1400 against 1500, and the stored settings must
    // agree with the projection in use.
    EXPECT_EQ(map->GetDocVars().GetProjectionSettings().Width, 1400);
    EXPECT_EQ(map->GetProjection().Width, 1400);
    EXPECT_EQ(map->GetGrid().Width, 1500);
    EXPECT_EQ(map->GetGrid().Height, 1000);
    // Naming and sizing a new map is not a step the user can undo.
    EXPECT_FALSE(map->CanUndo());
}

// File > New opens on the theme the last new map was made with, and on
// "Default Theme" again once that was chosen.
TEST_F(NewMapCommand, TheNextNewMapOpensOnTheLastThemeChosen)
{
    // The themes that ship with the program.
    struct Root {
        // Initialized before the constructor's body runs, so it holds the root as it was; the
        // destructor puts that back even when an assertion leaves the test early.
        wxString kept = GetDataRoot();
        Root() { SetDataRoot(wxS(QLM_SOURCE_RESOURCES)); }
        ~Root() { SetDataRoot(kept); }
    } root;
    std::vector<wxString> opened;
    wxString choose;
    qlmtest::UserHook user([&](wxDialog* dialog) {
        if (!dynamic_cast<CNewMapDlg*>(dialog))
            return int(wxID_YES);
        dialog->InitDialog();
        // The return value is the theme shown before the pick, so the list records what each
        // dialog opened on, not what was chosen in it.
        opened.push_back(qlmtest::firstuse::ChooseNewMapTheme(dialog, choose));
        return qlmtest::PressButton(dialog, CNewMapDlg::ID_OK);
    });
    for (const wxString& theme : {wxS("City"), wxS("Default Theme"), wxS("Dungeon")}) {
        choose = theme;
        // Maps from earlier rounds stay open, so each round waits for one more than it started
        // with.
        const size_t before = Maps();
        FileNew();
        ASSERT_TRUE(PumpUntil([&] { return Maps() == before + 1; }));
    }
    // The fourth dialog only shows what the third left behind: the picks City, Default Theme,
    // Dungeon appear one place later in the list, after the Default Theme of the first dialog.
    // Picking Dungeon again leaves the stored theme unchanged.
    choose = wxS("Dungeon");
    FileNew();
    EXPECT_EQ(opened, (std::vector<wxString>{wxS("Default Theme"), wxS("City"), wxS("Default Theme"), wxS("Dungeon")}));
    EXPECT_EQ(frame->GetAppSettings().m_newMapTheme, wxS("Dungeon"));
}

TEST_F(NewMapCommand, ChoicesOutsideZeroToFiveDoNothing)
{
    qlmtest::DialogAnswerHook answers(wxID_OK);
    // The nearest values on either side of the valid range.
    for (const int choice : {-1, 6}) {
        wxCommandEvent event(NewMapChoiceEvent, 0);
        event.SetInt(choice);
        frame->ProcessWindowEvent(event);
    }
    qlmtest::Flush();
    EXPECT_TRUE(answers.Answered().empty());
    EXPECT_EQ(Maps(), 0u);
}

// Map > Setup: the size changed around each anchor moves every item by
// none, half or all of the change; one step "Change Map" that Undo takes
// back; an unchanged dialog records nothing.
TEST_F(NewMapCommand, MapSetupResizesAroundTheAnchorAsOneStep)
{
    FileNew();
    ASSERT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView()->IsReady(); }));
    CQLMView* view = GetActiveView();
    CAtlavantDoc* doc = view->GetMapDocument();
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 1000, 1000, 200, 100);
    // Recorded as a step of its own before the baseline is taken, so undoing a map change later
    // leaves the landmass in place.
    ASSERT_TRUE(doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {land->GetId()}, Gdiplus::PointF(0, 0),
                                      Gdiplus::SizeF(1, 1)));
    const int id = land->GetId();
    // Looks the item up by id each time instead of keeping the pointer, since a resize or an undo
    // can take the item out of the map and bring it back.
    const auto corner = [&] {
        return view->FindItemById(id)->GetBounds(false);
    };
    const Gdiplus::RectF before = corner();

    // Unchanged: no step.
    const int steps = doc->GetUndoHistory().GetNewest();
    {
        wxString title;
        qlmtest::UserHook user(wxID_OK, [&](wxDialog* dialog) {
            dialog->InitDialog();
            title = dialog->GetTitle();
        });
        Command(8070);
        EXPECT_EQ(title, wxS("Map Setup"));
    }
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps);

    struct Case {
        int anchor;
        // The new size is 500 wider and 200 taller than the default. A centred axis moves an item
        // by half of that and a far edge by all of it, so the top anchor gives 250 and 0, the left
        // one 0 and 100.
        float dx, dy;
    } const cases[] = {{ANCHOR_TOP_LEFT, 0, 0}, {ANCHOR_CENTRE, 250, 100}, {ANCHOR_BOTTOM_RIGHT, 500, 200},
                       {ANCHOR_TOP, 250, 0},    {ANCHOR_LEFT, 0, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        qlmtest::UserHook user([&](wxDialog* dialog) {
            auto* setup = dynamic_cast<CNewMapDlg*>(dialog);
            if (!setup)
                return int(wxID_YES);
            setup->InitDialog();
            // The centre case sends no click, so it also checks that the dialog opens on the
            // centre anchor, even after the round before chose top left.
            if (c.anchor != ANCHOR_CENTRE) {
                // The anchor buttons have consecutive ids, with the anchor's value as the offset
                // from the first.
                wxCommandEvent click(wxEVT_TOGGLEBUTTON, CNewMapDlg::ID_ANCHOR_FIRST + c.anchor);
                setup->GetEventHandler()->ProcessEvent(click);
            }
            Field(setup, CNewMapDlg::ID_WIDTH)->SetValue(wxS("4250"));
            Field(setup, CNewMapDlg::ID_HEIGHT)->SetValue(wxS("2700"));
            return qlmtest::PressButton(setup, CNewMapDlg::ID_OK);
        });
        Command(8070);
        EXPECT_EQ(view->GetMapSettings().Size, wxSize(4250, 2700));
        const Gdiplus::RectF moved = corner();
        EXPECT_FLOAT_EQ(moved.X - before.X, c.dx);
        EXPECT_FLOAT_EQ(moved.Y - before.Y, c.dy);
        // One step above the baseline in every round, because the round before was undone and its
        // step is replaced rather than added to.
        EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
        EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Map"));
        // Taking the change back also restores the default size and the item's place, so each case
        // starts from the same state.
        Command(8023);
        EXPECT_EQ(view->GetMapSettings().Size, kDefaultNewMapSize);
        EXPECT_FLOAT_EQ(corner().X, before.X);
        EXPECT_FLOAT_EQ(corner().Y, before.Y);
    }

    // A map made smaller than where the landmass lies loses it in the same
    // step; Undo brings it back.
    {
        qlmtest::UserHook user([&](wxDialog* dialog) {
            auto* setup = dynamic_cast<CNewMapDlg*>(dialog);
            if (!setup)
                return int(wxID_NO);
            setup->InitDialog();
            // With the top-left anchor nothing shifts, so the landmass placed at 1000 lies beyond
            // the new right edge at 900.
            wxCommandEvent click(wxEVT_TOGGLEBUTTON, CNewMapDlg::ID_ANCHOR_FIRST + ANCHOR_TOP_LEFT);
            setup->GetEventHandler()->ProcessEvent(click);
            Field(setup, CNewMapDlg::ID_WIDTH)->SetValue(wxS("900"));
            return qlmtest::PressButton(setup, CNewMapDlg::ID_OK);
        });
        Command(8070);
    }
    EXPECT_EQ(view->GetMapSettings().Size.GetWidth(), 900);
    EXPECT_EQ(view->FindItemById(id), nullptr);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Map"));
    Command(8023);
    // Must hold before the corner is read, as that dereferences the item found.
    ASSERT_NE(view->FindItemById(id), nullptr);
    EXPECT_FLOAT_EQ(corner().X, before.X);
}

}  // namespace
