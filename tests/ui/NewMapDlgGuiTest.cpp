// The new-map dialog as a user fills it in: the fields typed into, the
// choices picked, the fields left, OK pressed, and the messages and
// questions answered through the modal hook.
#include "ui/NewMapDlg.h"

#include "document/TestFiles.h"
#include "items/river/RiverProperties.h"
#include "library/PresetSave.h"
#include "render/DataFolders.h"
#include "ui/MapPreviewStatic.h"
#include "ui/ThemeColors.h"

#include <algorithm>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/GuiTestSupport.h"

namespace {

using qlmtest::MessageOf;
using qlmtest::UserHook;

// Drives one dialog without showing it modally. The helpers set a control and then deliver the
// event a user's action would cause, and the tests read the result from the texts or from
// GetMapSettings. The temporary user folder starts empty, so no themes of the real user get into
// the lists.
class NewMapDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These folders are settings of the whole process, so they are kept for TearDown to
        // restore.
        m_oldResources = GetResourceFolder();
        m_oldUserData = GetUserDataFolder();
        SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
        SetUserDataFolder(m_userData.File(""));
    }
    void TearDown() override
    {
        // Covers the last dialog a test opened. Open overwrites the pointer without destroying
        // what it held, so a test that opens several dialogs destroys the earlier ones itself.
        if (dialog)
            dialog->Destroy();
        SetResourceFolder(m_oldResources);
        SetUserDataFolder(m_oldUserData);
    }

    // The dialog as the command of the mode opens it, initialised as showing
    // it would.
    CNewMapDlg* Open(int mode, const CMapSettings* settings = nullptr, int uiTheme = 0)
    {
        dialog = new CNewMapDlg(uiTheme, 0, nullptr);
        dialog->SetMode(mode);
        // The number and the name are both given in every mode, to show which one the mode uses: a
        // new map proposes "Untitled-7", while map set-up shows "Fen".
        dialog->SetUntitledNumber(7);
        dialog->SetMapName(wxS("Fen"));
        if (settings)
            dialog->SetMapSettings(*settings);
        // Comes after the setters, since the dialog starts up from the values it has been given by
        // then. ShowModal, which would normally send this event, is never called in this fixture.
        dialog->InitDialog();
        return dialog;
    }

    template <typename T>
    T* Control(int id) const
    {
        // Null when the id is unknown or belongs to another kind of control. The helpers below use
        // the result unchecked, so a wrong id ends in a crash and not in a failed expectation.
        return dynamic_cast<T*>(dialog->FindWindow(id));
    }
    wxTextCtrl* Field(int id) const { return Control<wxTextCtrl>(id); }
    wxChoice* Choice(int id) const { return Control<wxChoice>(id); }
    wxString Text(int id) const { return Field(id)->GetValue(); }
    wxString Chosen(int id) const { return Choice(id)->GetStringSelection(); }

    // Typing replaces the text of a field; every change is handled.
    void Type(int id, const wxString& text) { Field(id)->SetValue(text); }
    void Pick(int id, int index)
    {
        wxChoice* choice = Choice(id);
        // Selecting from code sends no event, so the choice event is sent by hand; Type needs no
        // such step because SetValue on a text field sends its own.
        choice->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, id);
        event.SetEventObject(choice);
        event.SetInt(index);
        choice->GetEventHandler()->ProcessEvent(event);
    }
    // FindString ignores case by default and returns wxNOT_FOUND for an unknown entry, which would
    // clear the selection. Entries that differ only in case cannot be told apart this way.
    void Pick(int id, const wxString& entry) { Pick(id, Choice(id)->FindString(entry)); }
    void Tick(int id, bool on)
    {
        auto* box = Control<wxCheckBox>(id);
        // The box is changed first and the event follows, the order a handler sees with a real
        // click.
        box->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetEventObject(box);
        event.SetInt(on);
        box->GetEventHandler()->ProcessEvent(event);
    }
    void Click(int id)
    {
        auto* button = Control<wxBitmapToggleButton>(id);
        // Flips the button before the event, as a click does. Clicking a button that is already
        // down therefore releases it.
        button->SetValue(!button->GetValue());
        wxCommandEvent event(wxEVT_TOGGLEBUTTON, id);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }
    // The field loses the keyboard focus; returns the messages shown.
    std::vector<wxString> Leave(int id)
    {
        std::vector<wxString> messages;
        // Any message box that opens while the event is handled is recorded and closed with OK; an
        // empty result means the field was left without complaint.
        UserHook user(wxID_OK, [&](wxDialog* box) { messages.push_back(MessageOf(box)); });
        wxFocusEvent event(wxEVT_KILL_FOCUS, id);
        event.SetEventObject(Field(id));
        Field(id)->GetEventHandler()->ProcessEvent(event);
        return messages;
    }
    // OK pressed, every question answered with answer: the dialog's result
    // (wxID_NONE while it stays open) and the messages and questions shown.
    int PressOk(int answer, std::vector<wxString>* shown = nullptr)
    {
        // The hook answers the message boxes that OK brings up, and it lives until the press is
        // over. The same answer goes to all of them.
        UserHook user(answer, [&](wxDialog* box) {
            if (shown)
                shown->push_back(MessageOf(box));
        });
        return qlmtest::PressButton(dialog, CNewMapDlg::ID_OK);
    }
    // The size in whole pixels as the dialog would hand it over, whatever units the fields show.
    wxSize Size() const { return dialog->GetMapSettings().Size; }

    CNewMapDlg* dialog = nullptr;

private:
    qlmtest::TempFolder m_userData;
    wxString m_oldResources;
    wxString m_oldUserData;
};

// The texts are compared in full, so a changed word in the dialog has to be changed here as well.
const wxString kLargeMapQuestion = wxS("Warning: Maps over 9000 px require higher system resources (i.e. 8 GB of "
                                       "RAM or more). Do you want to continue?");
const wxString kCropQuestion = wxS("You are selecting an smaller map size. This will crop and delete any objects "
                                   "completely outside the new map area. Do you want to continue?");

TEST_F(NewMapDlgTest, ANewMapStartsAtItsDefaultSizeAndScale)
{
    Open(NEW_MAP_DLG_NEW_MAP);
    EXPECT_EQ(dialog->GetTitle(), wxS("New Map"));
    EXPECT_EQ(Text(CNewMapDlg::ID_NAME), wxS("Untitled-7"));
    EXPECT_TRUE(Field(CNewMapDlg::ID_NAME)->IsEnabled());
    EXPECT_EQ(Text(CNewMapDlg::ID_WIDTH), wxS("3750.00"));
    EXPECT_EQ(Text(CNewMapDlg::ID_HEIGHT), wxS("2500.00"));
    EXPECT_EQ(Chosen(CNewMapDlg::ID_WIDTH_UNIT), wxS("pixels"));
    EXPECT_EQ(Chosen(CNewMapDlg::ID_ORIENTATION), wxS("Landscape"));
    EXPECT_EQ(Chosen(CNewMapDlg::ID_PRESET), wxS("Custom"));
    // Ten entries with "Custom" as one of them; index 9 is the last.
    EXPECT_EQ(Choice(CNewMapDlg::ID_PRESET)->GetCount(), 10u);
    EXPECT_EQ(Choice(CNewMapDlg::ID_PRESET)->GetString(9), wxS("300 mm x 150 mm (2:1)"));
    EXPECT_EQ(Text(CNewMapDlg::ID_RESOLUTION), wxS("300.00"));
    EXPECT_EQ(Chosen(CNewMapDlg::ID_RESOLUTION_UNIT), wxS("px/in"));
    EXPECT_EQ(Text(CNewMapDlg::ID_WORLD_VALUE) + wxS(" ") + Text(CNewMapDlg::ID_WORLD_NAME) + wxS(" = ") +
                  Text(CNewMapDlg::ID_MAP_UNIT) + wxS(" ") + Chosen(CNewMapDlg::ID_MAP_UNIT_UNIT),
              wxS("1.00 mi = 100.00 pixels"));
    EXPECT_EQ(Choice(CNewMapDlg::ID_THEME)->GetString(0), DefaultThemeLabel());
    // The anchor decides where existing content stays when a map is resized, so a new map shows
    // none of the nine buttons.
    for (int cell = 0; cell < 9; ++cell)
        EXPECT_FALSE(dialog->FindWindow(CNewMapDlg::ID_ANCHOR_FIRST + cell)->IsShown());
    EXPECT_EQ(Size(), wxSize(3750, 2500));
    EXPECT_EQ(dialog->GetMapSettings().Orientation, ORIENTATION_LANDSCAPE);

    // An empty name falls back to the proposed one.
    Type(CNewMapDlg::ID_NAME, wxString());
    EXPECT_EQ(PressOk(wxID_YES), wxID_OK);
    EXPECT_EQ(dialog->GetMapName(), wxS("Untitled-7"));
}

TEST_F(NewMapDlgTest, APresetSetsTheUnitsTheSizeAndTheOrientation)
{
    Open(NEW_MAP_DLG_NEW_MAP);
    // The lock is set first to show that a preset releases it: Letter does not have the 3:2 ratio
    // of the default map, so a lock still held would conflict with the preset's height.
    Tick(CNewMapDlg::ID_LOCK, true);
    Pick(CNewMapDlg::ID_PRESET, wxS("Letter"));
    EXPECT_FALSE(Control<wxCheckBox>(CNewMapDlg::ID_LOCK)->GetValue());
    EXPECT_EQ(Text(CNewMapDlg::ID_WIDTH), wxS("8.50"));
    EXPECT_EQ(Text(CNewMapDlg::ID_HEIGHT), wxS("11.00"));
    EXPECT_EQ(Chosen(CNewMapDlg::ID_WIDTH_UNIT), wxS("inches"));
    EXPECT_EQ(Chosen(CNewMapDlg::ID_HEIGHT_UNIT), wxS("inches"));
    // 8.5 in x 300 px/in = 2550 and 11 in x 300 px/in = 3300.
    EXPECT_EQ(Size(), wxSize(2550, 3300));
    EXPECT_EQ(Chosen(CNewMapDlg::ID_ORIENTATION), wxS("Portrait"));
    EXPECT_EQ(Chosen(CNewMapDlg::ID_PRESET), wxS("Letter"));

    Pick(CNewMapDlg::ID_PRESET, wxS("A4"));
    EXPECT_EQ(Text(CNewMapDlg::ID_WIDTH), wxS("210.00"));
    EXPECT_EQ(Chosen(CNewMapDlg::ID_WIDTH_UNIT), wxS("mm"));
    // 210 mm are 2480.3 px and 297 mm are 3507.9 px at 300 px/in. The fraction is cut off, not
    // rounded, hence 3507.
    EXPECT_EQ(Size(), wxSize(2480, 3507));
    EXPECT_EQ(dialog->GetMapSettings().SizePreset, 3);

    // "Custom" changes nothing.
    Pick(CNewMapDlg::ID_PRESET, wxS("Custom"));
    EXPECT_EQ(Size(), wxSize(2480, 3507));
    EXPECT_EQ(Chosen(CNewMapDlg::ID_WIDTH_UNIT), wxS("mm"));

    // Typed near a preset, in pixels: recognised within a tenth of an inch.
    Pick(CNewMapDlg::ID_WIDTH_UNIT, 0);
    Pick(CNewMapDlg::ID_HEIGHT_UNIT, 0);
    // At 300 px/in a tenth of an inch is 30 px. 2551 is 1 px from Letter's 2550 and still matches;
    // 2581 is 31 px away and does not.
    Type(CNewMapDlg::ID_WIDTH, wxS("2551"));
    Type(CNewMapDlg::ID_HEIGHT, wxS("3300"));
    EXPECT_EQ(Chosen(CNewMapDlg::ID_PRESET), wxS("Letter"));
    Type(CNewMapDlg::ID_WIDTH, wxS("2581"));
    EXPECT_EQ(Chosen(CNewMapDlg::ID_PRESET), wxS("Custom"));
    EXPECT_EQ(dialog->GetMapSettings().SizePreset, 0);
}

TEST_F(NewMapDlgTest, LockedProportionsFollowTypingAndTheOrientation)
{
    Open(NEW_MAP_DLG_NEW_MAP);
    Tick(CNewMapDlg::ID_LOCK, true);
    // The locked ratio is 3750:2500, or 1.5, so a width of 1500 gives a height of 1000.
    Type(CNewMapDlg::ID_WIDTH, wxS("1500"));
    EXPECT_EQ(Size(), wxSize(1500, 1000));
    EXPECT_EQ(Text(CNewMapDlg::ID_HEIGHT), wxS("1000.00"));

    // The other orientation swaps the two texts and keeps the ratio.
    Pick(CNewMapDlg::ID_ORIENTATION, wxS("Portrait"));
    EXPECT_EQ(Text(CNewMapDlg::ID_WIDTH), wxS("1000.00"));
    // The typed "1500" moves over as it stands, without decimals, because the texts are swapped
    // and not formatted again from the numbers.
    EXPECT_EQ(Text(CNewMapDlg::ID_HEIGHT), wxS("1500"));
    EXPECT_EQ(Size(), wxSize(1000, 1500));
    // After the swap the height is 1.5 times the width: 800 gives 1200.
    Type(CNewMapDlg::ID_WIDTH, wxS("800"));
    EXPECT_EQ(Size(), wxSize(800, 1200));
}

// A side of 0 has no ratio: locking it keeps sides equal instead of
// dividing by zero.
TEST_F(NewMapDlgTest, LockingASideOfZeroKeepsTheSidesEqual)
{
    Open(NEW_MAP_DLG_NEW_MAP);
    // The loop variable is the side that is set to zero before locking; the other one is then
    // typed into.
    for (const int side : {CNewMapDlg::ID_WIDTH, CNewMapDlg::ID_HEIGHT}) {
        SCOPED_TRACE(side);
        // The first round leaves the lock on. It has to come off before the sides are typed, or
        // the second field would change the first.
        Tick(CNewMapDlg::ID_LOCK, false);
        Type(CNewMapDlg::ID_WIDTH, wxS("3000"));
        Type(CNewMapDlg::ID_HEIGHT, wxS("2000"));
        Type(side, wxS("0"));
        Tick(CNewMapDlg::ID_LOCK, true);
        const int other = side == CNewMapDlg::ID_WIDTH ? CNewMapDlg::ID_HEIGHT : CNewMapDlg::ID_WIDTH;
        Type(other, wxS("800"));
        EXPECT_EQ(Size(), wxSize(800, 800));
    }
}

TEST_F(NewMapDlgTest, AUnitSwitchShowsTheSizeInTheNewUnitAndReadsItBack)
{
    Open(NEW_MAP_DLG_NEW_MAP);
    // The pixels typed, the text expected in centimetres and the pixels that text stands for when
    // read again. 2549 px are 21.5815 cm, shown as 21.58, which is 2548.8 px and is cut to 2548.
    // 2550 px are exactly 21.59 cm and come back unchanged.
    struct Case {
        const char* pixels;
        const char* shown;
        int back;
    } const cases[] = {{"2549", "21.58", 2548}, {"2550", "21.59", 2550}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels);
        // The first round ends in centimetres, so the unit is set back before pixels are typed.
        Pick(CNewMapDlg::ID_WIDTH_UNIT, wxS("pixels"));
        Type(CNewMapDlg::ID_WIDTH, c.pixels);
        Pick(CNewMapDlg::ID_WIDTH_UNIT, wxS("cm"));
        EXPECT_EQ(Text(CNewMapDlg::ID_WIDTH), wxString(c.shown));
        EXPECT_EQ(Size().GetWidth(), c.back);
    }
}

// Leaving a side outside 500 to 20000 pixels replaces it with the nearer
// limit, exactly, shown rounded inward, so that OK then takes it.
TEST_F(NewMapDlgTest, ASideLeftOutOfRangeIsReplacedWithTheNearerLimit)
{
    // The width is checked apart from the text because the two may differ slightly: 169.33 cm read
    // back would be 19999.6 px and be cut to 19999, yet the limit of 20000 must be kept. Text that
    // is no number counts as too small and gets the lower limit.
    struct Case {
        const char* unit;
        const char* typed;
        const char* message;
        const char* shown;
        int width;
    } const cases[] = {
        {"pixels", "100", "A value between 500.00 px and 20000.00 px is required. Replaced with closest value.",
         "500.00", 500},
        {"pixels", "25000", "A value between 500.00 px and 20000.00 px is required. Replaced with closest value.",
         "20000.00", 20000},
        {"pixels", "many", "A value between 500.00 px and 20000.00 px is required. Replaced with closest value.",
         "500.00", 500},
        // 500 px are 4.233 cm and 20000 px 169.333 cm at 300 px/in.
        {"cm", "1", "A value between 4.24 cm and 169.33 cm is required. Replaced with closest value.", "4.24", 500},
        {"cm", "500", "A value between 4.24 cm and 169.33 cm is required. Replaced with closest value.", "169.33",
         20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << " " << c.unit);
        Open(NEW_MAP_DLG_NEW_MAP);
        Pick(CNewMapDlg::ID_WIDTH_UNIT, wxString(c.unit));
        Type(CNewMapDlg::ID_WIDTH, c.typed);
        EXPECT_EQ(Leave(CNewMapDlg::ID_WIDTH), std::vector<wxString>{wxString(c.message)});
        EXPECT_EQ(Text(CNewMapDlg::ID_WIDTH), wxString(c.shown));
        EXPECT_EQ(Size().GetWidth(), c.width);
        // Leaving again must be silent. This is why limits are rounded inward: 4.23 cm would be
        // 499.6 px, below the limit, and the dialog would reject its own replacement.
        EXPECT_EQ(Leave(CNewMapDlg::ID_WIDTH), std::vector<wxString>{});
        std::vector<wxString> shown;
        // A width of 20000 brings up the question about large maps, so the answer is Yes; 20000 x
        // 2500 is 50000000 pixels and stays below the limit on the whole map.
        EXPECT_EQ(PressOk(wxID_YES, &shown), wxID_OK);
        EXPECT_EQ(Size().GetWidth(), c.width);
        // Cleared as well as destroyed, so that TearDown does not destroy the same dialog a second
        // time.
        dialog->Destroy();
        dialog = nullptr;
    }
}

TEST_F(NewMapDlgTest, OkRefusesASideOutOfRangeThatWasNeverLeft)
{
    Open(NEW_MAP_DLG_NEW_MAP);
    // No focus event follows, so the replacement on leaving never happens and OK has to check the
    // range itself. It refuses with its own message and changes nothing.
    Type(CNewMapDlg::ID_HEIGHT, wxS("30"));
    std::vector<wxString> shown;
    EXPECT_EQ(PressOk(wxID_OK, &shown), wxID_NONE);
    EXPECT_EQ(shown, std::vector<wxString>{wxS("Map height must be an integer value between 500.00 px and "
                                               "20000.00 px.")});
}

// Each side may be 20000 pixels, but a map the program could not show is
// refused at OK: it would be drawn on, saved and then never opened again.
TEST_F(NewMapDlgTest, OkRefusesAMapTooLargeToShowInAll)
{
    // The limit is 67108864 pixels and is itself allowed: 8192 x 8192 is exactly that. 9000 x 8000
    // is 72000000 and too many, though both sides are in range, while 20000 x 3000 is 60000000 and
    // passes.
    const struct {
        const char* width;
        const char* height;
        int result;
    } cases[] = {{"20000", "20000", wxID_NONE}, {"9000", "8000", wxID_NONE}, {"8192", "8192", wxID_OK},
                 {"20000", "3000", wxID_OK}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        Open(NEW_MAP_DLG_NEW_MAP);
        Type(CNewMapDlg::ID_WIDTH, wxString::FromUTF8(c.width));
        Type(CNewMapDlg::ID_HEIGHT, wxString::FromUTF8(c.height));
        std::vector<wxString> shown;
        // Answered with Yes, so that a refusal can only come from the pixel limit and not from
        // declining the question about large maps.
        EXPECT_EQ(PressOk(wxID_YES, &shown), c.result);
        // The list is searched and not compared as a whole, because a side above 9000 can add the
        // large-map question to it.
        const bool refused = std::find(shown.begin(), shown.end(),
                                       wxS("A map may have at most 67108864 pixels in all (for example 8192 x 8192 "
                                           "pixels). Make the map smaller.")) != shown.end();
        EXPECT_EQ(refused, c.result == wxID_NONE);
        dialog->Destroy();
        dialog = nullptr;
    }
}

TEST_F(NewMapDlgTest, TheResolutionKeepsItsRangeAndThePhysicalSize)
{
    Open(NEW_MAP_DLG_NEW_MAP);
    // A value out of range is not taken while typing, so the settings stay at 300 until the field
    // is left, and only then become 10.
    Type(CNewMapDlg::ID_RESOLUTION, wxS("5"));
    EXPECT_EQ(dialog->GetMapSettings().Resolution, 300.0);
    EXPECT_EQ(Leave(CNewMapDlg::ID_RESOLUTION),
              std::vector<wxString>{wxS("A value between 10.00 px/in and 5000.00 px/in is required. Replaced with "
                                        "closest value.")});
    EXPECT_EQ(dialog->GetMapSettings().Resolution, 10.0);
    EXPECT_EQ(Text(CNewMapDlg::ID_RESOLUTION), wxS("10.00"));
    // In px/mm the lower limit shows rounded up, inside the range.
    Pick(CNewMapDlg::ID_RESOLUTION_UNIT, wxS("px/mm"));
    // 10 px/in are 0.3937 px/mm, shown as 0.40, and 5000 px/in are 196.85 px/mm. The setting below
    // is exactly 10, not the 10.16 that 0.40 px/mm would give.
    Type(CNewMapDlg::ID_RESOLUTION, wxS("0.1"));
    EXPECT_EQ(Leave(CNewMapDlg::ID_RESOLUTION),
              std::vector<wxString>{wxS("A value between 0.40 px/mm and 196.85 px/mm is required. Replaced with "
                                        "closest value.")});
    EXPECT_EQ(Text(CNewMapDlg::ID_RESOLUTION), wxS("0.40"));
    EXPECT_EQ(dialog->GetMapSettings().Resolution, 10.0);
    dialog->Destroy();

    // A width shown in inches keeps its inches: half the resolution, half
    // the pixels, once; a height shown in pixels keeps its pixels.
    Open(NEW_MAP_DLG_NEW_MAP);
    Pick(CNewMapDlg::ID_WIDTH_UNIT, wxS("inches"));
    EXPECT_EQ(Text(CNewMapDlg::ID_WIDTH), wxS("12.50"));
    // Typing the resolution does not resize the map yet; otherwise the steps 1, 15 and 150 would
    // each scale it.
    Type(CNewMapDlg::ID_RESOLUTION, wxS("150"));
    EXPECT_EQ(Size(), wxSize(3750, 2500));
    EXPECT_TRUE(Leave(CNewMapDlg::ID_RESOLUTION).empty());
    // 12.5 in x 150 px/in = 1875. The height is shown in pixels and so stays at 2500.
    EXPECT_EQ(Size(), wxSize(1875, 2500));
    EXPECT_EQ(Text(CNewMapDlg::ID_WIDTH), wxS("12.50"));
    // Leaving a second time without a new value must not halve the width again.
    EXPECT_TRUE(Leave(CNewMapDlg::ID_RESOLUTION).empty());
    EXPECT_EQ(Size(), wxSize(1875, 2500));
}

TEST_F(NewMapDlgTest, WorldUnitsTakeOnlyValuesAboveZero)
{
    Open(NEW_MAP_DLG_NEW_MAP);
    Type(CNewMapDlg::ID_WORLD_VALUE, wxS("2.5"));
    // Zero is ignored and the last good value, 2.5, stays in the settings. The same holds for the
    // -3 below, where the default of 100 remains.
    Type(CNewMapDlg::ID_WORLD_VALUE, wxS("0"));
    Type(CNewMapDlg::ID_WORLD_NAME, wxS("League"));
    Type(CNewMapDlg::ID_MAP_UNIT, wxS("-3"));
    EXPECT_EQ(dialog->GetMapSettings().WorldUnitValue, 2.5);
    EXPECT_EQ(dialog->GetMapSettings().WorldUnit, wxS("League"));
    EXPECT_EQ(dialog->GetMapSettings().MapUnit, 100.0);
    // The map distance's unit reads the same text again in the new unit.
    Type(CNewMapDlg::ID_MAP_UNIT, wxS("2"));
    // The text "2" is not converted but read again as inches, and MapUnit is kept in pixels: 2 in
    // x 300 px/in = 600.
    Pick(CNewMapDlg::ID_MAP_UNIT_UNIT, wxS("inches"));
    EXPECT_EQ(dialog->GetMapSettings().MapUnit, 600.0);
    EXPECT_EQ(dialog->GetMapSettings().DistanceUnit, LENGTH_INCHES);
}

TEST_F(NewMapDlgTest, OkAsksTheQuestionsOfItsMode)
{
    // The questions are listed in the order they must appear. More than 9000 px brings the
    // large-map question, so 9000 itself does not. The crop question belongs to map set-up and
    // import, where existing content could be lost; a new map may shrink without it.
    struct Case {
        const char* what;
        int mode;
        const char* width;
        std::vector<wxString> questions;
    } const cases[] = {
        {"9000 wide", NEW_MAP_DLG_NEW_MAP, "9000", {}},
        {"9001 wide", NEW_MAP_DLG_NEW_MAP, "9001", {kLargeMapQuestion}},
        {"9001 wide, a template's map", NEW_MAP_DLG_TEMPLATE_NEW_MAP, "9001", {kLargeMapQuestion}},
        {"set-up, narrower", NEW_MAP_DLG_MAP_SETUP, "3000", {kCropQuestion}},
        {"set-up, wider", NEW_MAP_DLG_MAP_SETUP, "4000", {}},
        {"import, narrower", NEW_MAP_DLG_IMPORT_NEW_MAP, "3000", {kCropQuestion}},
        {"new map, narrower", NEW_MAP_DLG_NEW_MAP, "3000", {}},
        {"set-up, narrower and 9001 high", NEW_MAP_DLG_MAP_SETUP, "3000", {kCropQuestion, kLargeMapQuestion}},
    };
    CMapSettings given;
    // The size the typed one is compared with: 3000 is narrower and crops, 4000 is wider and does
    // not.
    given.Size = wxSize(3750, 2500);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const int answer : {wxID_NO, wxID_YES}) {
            Open(c.mode, &given);
            Type(CNewMapDlg::ID_WIDTH, c.width);
            // Only the last row expects two questions, and it needs a side above 9000 beside the
            // narrower width.
            if (c.questions.size() == 2)
                Type(CNewMapDlg::ID_HEIGHT, wxS("9001"));
            std::vector<wxString> shown;
            const int result = PressOk(answer, &shown);
            // No stops at the first question.
            const std::vector<wxString> expected =
                answer == wxID_NO && !c.questions.empty() ? std::vector<wxString>{c.questions.front()} : c.questions;
            EXPECT_EQ(shown, expected) << answer;
            // A row without questions closes for either answer, since nothing is there to be
            // declined. In the others No leaves the dialog open.
            EXPECT_EQ(result, answer == wxID_YES || c.questions.empty() ? wxID_OK : wxID_NONE);
            dialog->Destroy();
            dialog = nullptr;
        }
    }
}

TEST_F(NewMapDlgTest, TheThemeListAndTheApplyQuestionOfMapSetup)
{
    // "Autumn" and "autumn" are two themes only on a file system that tells case apart. The list
    // puts capitals first, so "autumn" comes after "Parchment".
    for (const char* folder : {"Parchment", "Autumn", "autumn"})
        std::filesystem::create_directories(std::filesystem::path(GetDataFolder(DATA_THEMES).ToStdString()) /
                                            folder);
    Open(NEW_MAP_DLG_NEW_MAP);
    EXPECT_EQ(Choice(CNewMapDlg::ID_THEME)->GetStrings(),
              wxArrayString(4, std::array<wxString, 4>{DefaultThemeLabel(), wxS("Autumn"), wxS("Parchment"),
                                                        wxS("autumn")}
                                   .data()));
    dialog->Destroy();

    CMapTheme mapTheme;
    mapTheme.SetName(wxS("Parchment"));
    // With change false the user switches to the first entry and back again, which must count as
    // no change. With change true the first entry stays chosen.
    for (const bool change : {false, true}) {
        SCOPED_TRACE(change);
        // Built without Open, because the map's theme has to be set before the dialog is
        // initialised.
        dialog = new CNewMapDlg(0, 0, nullptr);
        dialog->SetMode(NEW_MAP_DLG_MAP_SETUP);
        dialog->SetTheme(mapTheme);
        CMapSettings given;
        given.Size = wxSize(3750, 2500);
        dialog->SetMapSettings(given);
        dialog->InitDialog();
        EXPECT_EQ(Choice(CNewMapDlg::ID_THEME)->GetString(0), CurrentThemeLabel());
        EXPECT_EQ(Chosen(CNewMapDlg::ID_THEME), wxS("Parchment"));
        EXPECT_EQ(dialog->GetTheme().GetName(), wxS("Parchment"));
        // Entry 0 stands for the map's current theme and is an entry apart from the "Parchment"
        // folder, although the map's theme has that name.
        Pick(CNewMapDlg::ID_THEME, CurrentThemeLabel());
        // Every preview shows the theme chosen.
        for (int page = 0; page < 3; ++page)
            EXPECT_EQ(dialog->GetPreview(page)->GetTheme().GetName(), dialog->GetTheme().GetName());
        if (!change)
            Pick(CNewMapDlg::ID_THEME, wxS("Parchment"));
        std::vector<wxString> shown;
        EXPECT_EQ(PressOk(wxID_YES, &shown), wxID_OK);
        EXPECT_EQ(shown, change ? std::vector<wxString>{wxS("Do you want to apply the new map theme to existing "
                                                            "items?")}
                                : std::vector<wxString>{});
        // The flag follows the question: Yes sets it, and where no question was asked it stays
        // false despite the Yes given to PressOk.
        EXPECT_EQ(dialog->GetApplyThemeToItems(), change);
        EXPECT_EQ(dialog->GetThemeIndex(), change ? 0 : Choice(CNewMapDlg::ID_THEME)->FindString(wxS("Parchment")));
        dialog->Destroy();
        dialog = nullptr;
    }
}

// A theme that ships lies in the data root's Themes folder: it is listed
// beside the user's own and read from where it ships.
TEST_F(NewMapDlgTest, AThemeThatShipsIsListedAndReadFromWhereItShips)
{
    qlmtest::TempFolder shipped;
    std::filesystem::create_directories(shipped.Path() / "Themes" / "Coast");
    {
        // A river size of 40 marks this preset, so finding it again in the chosen theme shows
        // which file was read.
        CRiverProperties wide;
        wide.SetSize(40);
        ASSERT_TRUE(WritePresetFile(shipped.File("Themes/Coast/Wide.qltrv"), wide));
    }
    // The user's folder gets another theme, so the list must join both places.
    std::filesystem::create_directories(std::filesystem::path(GetDataFolder(DATA_THEMES).ToStdString()) / "Autumn");
    // The fixture restores the resource and user folders only, so this test keeps the data root
    // and sets it back at its end.
    const wxString oldRoot = GetDataRoot();
    SetDataRoot(wxString::FromUTF8(shipped.Path().string()));
    Open(NEW_MAP_DLG_NEW_MAP);
    EXPECT_EQ(Choice(CNewMapDlg::ID_THEME)->GetStrings(),
              wxArrayString(3, std::array<wxString, 3>{DefaultThemeLabel(), wxS("Autumn"), wxS("Coast")}.data()));
    Pick(CNewMapDlg::ID_THEME, wxS("Coast"));
    // The theme is held by value here, so the river pointer taken from it stays valid as long as
    // this variable does.
    const CMapTheme theme = dialog->GetTheme();
    EXPECT_EQ(theme.GetName(), wxS("Coast"));
    const auto* river = dynamic_cast<const CRiverProperties*>(theme.GetProperties(ItemType::River));
    ASSERT_NE(river, nullptr);
    EXPECT_EQ(river->GetSize(), 40);
    SetDataRoot(oldRoot);
}

// The anchor grid, row by row: "P" the placeholder, else the arrow's way.
std::string Grid(const std::array<wxString, 9>& images)
{
    std::string out;
    for (size_t cell = 0; cell < 9; ++cell) {
        wxString name = images[cell];
        name.Replace(wxS("arrow-"), wxString());
        const std::string way = name == wxS("placeholder") ? "P" : name.ToStdString();
        // Cells of a row are parted by a space and rows by a slash; the very first cell gets
        // neither. Cell 2 is thus written as " top-right" and cell 3 as " / left".
        out += (cell % 3 ? " " : cell ? " / " : "") + way;
    }
    return out;
}

TEST_F(NewMapDlgTest, TheAnchorArrowsPointTheWayTheMapGrowsOrShrinks)
{
    CMapSettings given;
    given.Size = wxSize(3750, 2500);
    Open(NEW_MAP_DLG_MAP_SETUP, &given);
    EXPECT_EQ(dialog->GetTitle(), wxS("Map Setup"));
    // Map set-up does not rename a map: it shows the name given and locks the field.
    EXPECT_FALSE(Field(CNewMapDlg::ID_NAME)->IsEnabled());
    EXPECT_EQ(Text(CNewMapDlg::ID_NAME), wxS("Fen"));
    EXPECT_EQ(dialog->GetAnchor(), ANCHOR_CENTRE);
    EXPECT_TRUE(Control<wxBitmapToggleButton>(CNewMapDlg::ID_ANCHOR_FIRST + ANCHOR_CENTRE)->GetValue());

    // Only the cells next to the anchor carry arrows, so the top-left anchor has three and the
    // rest are placeholders. An arrow points outward while its side grows or stays the same and
    // inward when it shrinks. A corner turns round completely as soon as one side shrinks: with
    // 3000 x 2500 and the top-left anchor, the cell to the lower right shows "top-left" while the
    // one below still shows "bottom".
    struct Case {
        int anchor;
        const char* width;
        const char* height;
        const char* grid;
    } const cases[] = {
        {ANCHOR_CENTRE, "3750", "2500",
         "top-left top top-right / left P right / bottom-left bottom bottom-right"},
        {ANCHOR_CENTRE, "3000", "2500",
         "bottom-right top bottom-left / right P left / top-right bottom top-left"},
        {ANCHOR_CENTRE, "3000", "2000",
         "bottom-right bottom bottom-left / right P left / top-right top top-left"},
        {ANCHOR_TOP_LEFT, "4000", "2500", "P right P / bottom bottom-right P / P P P"},
        {ANCHOR_TOP_LEFT, "3000", "2500", "P left P / bottom top-left P / P P P"},
        {ANCHOR_TOP_LEFT, "3000", "2000", "P left P / top top-left P / P P P"},
        {ANCHOR_BOTTOM, "3750", "2500", "P P P / top-left top top-right / left P right"},
        {ANCHOR_BOTTOM, "3000", "2000", "P P P / bottom-right bottom bottom-left / right P left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.anchor << " " << c.width << " x " << c.height);
        // Consecutive rows may share an anchor, and a second click on a button that is down would
        // release it.
        if (dialog->GetAnchor() != c.anchor)
            Click(CNewMapDlg::ID_ANCHOR_FIRST + c.anchor);
        // The arrows compare with the size given at the start, not with the previous row: the
        // third row keeps the width of 3000 and still expects its side arrows to point inward.
        Type(CNewMapDlg::ID_WIDTH, c.width);
        Type(CNewMapDlg::ID_HEIGHT, c.height);
        EXPECT_EQ(Grid(dialog->GetAnchorImageNames()), c.grid);
        EXPECT_EQ(dialog->GetAnchor(), c.anchor);
        // Exactly one button may be down, so choosing an anchor has to release the one before.
        for (int cell = 0; cell < 9; ++cell)
            EXPECT_EQ(Control<wxBitmapToggleButton>(CNewMapDlg::ID_ANCHOR_FIRST + cell)->GetValue(),
                      cell == c.anchor);
    }
}

TEST_F(NewMapDlgTest, TheDarkThemeColoursTheDialogAndThePreviewPages)
{
    Open(NEW_MAP_DLG_NEW_MAP, nullptr, 1);
    const wxColour background = CThemeColors::GetWindowBackground(1);
    const wxColour text = CThemeColors::GetTextColour(1);
    // The colour is also checked as plain numbers, since comparing the dialog with CThemeColors
    // alone would not notice a change of the palette.
    EXPECT_EQ(background, wxColour(37, 37, 38));
    EXPECT_EQ(dialog->GetBackgroundColour(), background);
    // A sample of the nesting: a field, a choice, a preview page and a preview inside the pages,
    // so colouring only the direct children would not be enough.
    for (wxWindow* window : {dialog->FindWindow(CNewMapDlg::ID_NAME), dialog->FindWindow(CNewMapDlg::ID_PRESET),
                             dialog->FindWindow(CNewMapDlg::ID_OVERLAND_PAGE),
                             dialog->FindWindow(CNewMapDlg::ID_CITY_PREVIEW)}) {
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetBackgroundColour(), background) << window->GetId();
        EXPECT_EQ(window->GetForegroundColour(), text) << window->GetId();
    }
}

}  // namespace
