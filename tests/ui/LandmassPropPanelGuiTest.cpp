// The landmass property panel: its controls, what a record shows, typed
// numbers (sent after the wait) and their range on leaving (sent at once),
// the sections with the one that must stay on, the lock, presets saved and
// applied, and the background image (the default one, a picked file and
// its copy).
#include "ui/panels/LandmassPropPanel.h"

#include "document/TestFiles.h"
#include "items/landmass/LandmassTestItems.h"
#include "records/MapArchive.h"
#include "render/DataFolders.h"
#include "render/PictureCanvas.h"
#include "support/ManualChangeTimer.h"
#include "support/TestMainFrame.h"
#include "ui/MainFrameEvents.h"
#include "ui/QuestionDlg.h"
#include "ui/SavePresetDlg.h"
#include "ui/TexturePickerDlg.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"
#include "view/ViewEvents.h"

#include <wx/choice.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/textctrl.h>

#include <cmath>
#include <filesystem>

#include "support/GuiTestSupport.h"

using qlmtest::CTestMainFrame;
using qlmtest::MessageOf;
using qlmtest::PressButton;

namespace {

using ManualTimer = qlmtest::CManualChangeTimer;
using Panel = CLandmassPropPanel;

// Holds one property change as the frame received it. The record is kept by value, so what the
// panel does afterwards cannot alter what a test compares.
struct Sent {
    int number;
    CLandmassProperties record;
    std::vector<int32_t> ids;
};

// A message box as the user saw it.
struct Box {
    wxString title;
    wxString text;
};

// Built from the code point 0xB0, so the expected texts do not depend on the encoding the source
// is read in.
const wxString kDegree(wxUniChar(0xB0));

// Fixture with a panel on a test frame and every property event recorded in sent. Tests show a
// record or act on a control, then look at sent, at the panel's record and at whether the wait is
// running. No test waits for real time: the end of the delay is a direct call of OnTimer().
class LandmassPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The three folders are settings shared by the whole process. They are read before
        // anything is changed, so that TearDown can hand them back to the next test.
        m_oldResources = GetResourceFolder();
        m_oldRoot = GetDataRoot();
        m_oldUser = GetUserDataFolder();
        SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
        SetDataRoot(wxS(QLM_SOURCE_RESOURCES));
        // The user folder lies in the fixture's temporary folder, so whatever is written there
        // goes away with the test.
        SetUserDataFolder(user.File("Quillmere"));
        frame = new CTestMainFrame;
        // Records of another type are passed over by the cast and leave no entry. Skip() lets
        // handlers further along still receive the event.
        frame->Bind(ItemPropertiesChangedEvent, [this](CItemPropertiesEvent& event) {
            if (const auto* record = dynamic_cast<const CLandmassProperties*>(event.GetRecord()))
                sent.push_back({event.GetInt(), *record, event.GetIds()});
            event.Skip();
        });
        // The pair holds the extra long first and the int second; the image test compares both.
        frame->Bind(CopyToFolderChoiceEvent,
                    [this](wxCommandEvent& event) { choices.push_back({event.GetExtraLong(), event.GetInt()}); });
        panel = new Panel;
        panel->Create(frame, ID_LANDMASS_PANEL);
        // The raw pointer has to be taken before the move, because the unique_ptr is empty
        // afterwards. From then on the panel owns the timer and wait merely looks at it, so wait
        // must not be used once the panel is gone.
        auto timer = std::make_unique<ManualTimer>();
        wait = timer.get();
        panel->SetChangeTimer(std::move(timer));
    }
    void TearDown() override
    {
        // Deleting the frame takes the panel, its child, and the panel's timer along. It comes
        // before the folders are put back, so the windows close under the same folders they were
        // opened with.
        delete frame;
        SetResourceFolder(m_oldResources);
        SetDataRoot(m_oldRoot);
        SetUserDataFolder(m_oldUser);
    }

    // Finds a number field by its id. The tests reach the opacity and offset fields through
    // getters of their own, which is why the range test picks between the two ways.
    wxComboSlider* Field(wxWindowID id) const { return panel->GetNumberField(id); }
    // The user types into a field (each keystroke a text event), then
    // leaves it.
    static void Type(wxTextEntry* field, const wxString& text) { field->SetValue(text); }
    // Sends the kill-focus event by hand, so a test does not depend on which window really has the
    // keyboard focus. SetEventObject names the field, as a real event would.
    void Leave(wxWindow* field)
    {
        wxFocusEvent event(wxEVT_KILL_FOCUS, field->GetId());
        event.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(event);
    }
    // Leaves the field while recording the message boxes it shows.
    std::vector<Box> LeaveAndRead(wxWindow* field)
    {
        std::vector<Box> boxes;
        // The hook has to exist while Leave() runs, since a message box is modal and would
        // otherwise wait for a user. It answers OK each time, and an empty result means that no
        // box came up.
        qlmtest::UserHook hook([&](wxDialog* dialog) {
            boxes.push_back({dialog->GetTitle(), MessageOf(dialog)});
            return int(wxID_OK);
        });
        Leave(field);
        return boxes;
    }
    // A click on a section's header check box that leaves it in state.
    void ClickSection(Panel::Section which, int state, int wasUndetermined = 0)
    {
        // The click event carries only the former undetermined state, so the new check state must
        // already be on the section when the event goes out. wasUndetermined is 1 for a click that
        // settles a mixed section.
        wxCollapsibleSleak* section = panel->GetSection(which);
        section->SetCheckState(state);
        wxCommandEvent click(wxEVT_BUTTON, section->GetId());
        click.SetInt(wasUndetermined);
        click.SetEventObject(section);
        panel->GetEventHandler()->ProcessEvent(click);
    }
    void PickColour(Panel::Section which, const wxColour& colour)
    {
        wxColourPickerInvalidCtrl* button = panel->GetColourButton(which);
        // The colour goes both onto the button and into the event, so the two agree, as they do
        // after a real pick.
        button->SetColour(colour);
        wxColourPickerEvent picked(button, button->GetId(), colour);
        button->GetEventHandler()->ProcessEvent(picked);
    }
    void PickFile(const wxString& path)
    {
        panel->GetImagePicker()->SetPath(path);
        wxFileDirPickerEvent event(wxEVT_FILEPICKER_CHANGED, panel->GetImagePicker(), ID_LANDMASS_IMAGE_FILE, path);
        panel->GetEventHandler()->ProcessEvent(event);
        // Handles whatever the pick has queued, so callers can check the result as soon as
        // PickFile returns.
        wxTheApp->ProcessPendingEvents();
    }
    // Every control of the sections' panes and the top fields enabled.
    std::vector<wxWindow*> Controls() const
    {
        // Takes the direct children of each pane, not deeper ones. The check boxes in the section
        // headers are not in the list, so the lock test asks for those separately.
        std::vector<wxWindow*> out{panel->GetNameField(), panel->GetOpacityField()};
        for (int s = 0; s < Panel::kSections; ++s)
            for (wxWindow* child : panel->GetSection(Panel::Section(s))->GetPane()->GetChildren())
                out.push_back(child);
        return out;
    }

    // Being the first data member it is destroyed last, after TearDown has closed the windows that
    // use the folder.
    qlmtest::TempFolder user;
    CTestMainFrame* frame = nullptr;
    Panel* panel = nullptr;
    // Owned by the panel, not by the fixture.
    ManualTimer* wait = nullptr;
    std::vector<Sent> sent;
    std::vector<std::pair<long, int>> choices;

private:
    wxString m_oldResources, m_oldRoot, m_oldUser;
};

CLandmassProperties Named(const wxString& name)
{
    return qlmtest::NamedRecord<CLandmassProperties>(name);
}

}  // namespace

// Checks first how the panel is built, then that showing a record fills the controls without being
// mistaken for an edit.
TEST_F(LandmassPanelTest, TheControlsStandUnderTheirIdsAndARecordShowsWithoutSending)
{
    EXPECT_NE(wxCreateDynamicObject(wxS("CLandmassPropPanel")), nullptr);
    // The ids are written as numbers on purpose of the check: a constant that gets another value
    // makes the lookup fail here, which a comparison by constant would not notice.
    EXPECT_NE(dynamic_cast<wxComboSlider*>(panel->FindWindow(11204)), nullptr) << "the Opacity field";
    CTexturePickerDlg* picker = panel->GetTexturePicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetId(), ID_TEXTURE_PICKER_DLG);
    EXPECT_EQ(picker->GetParent(), panel);
    EXPECT_FALSE(picker->IsShown());
    for (int id : {11205, 11212, 11216, 11224, 11231})
        EXPECT_NE(dynamic_cast<wxCollapsibleSleak*>(panel->FindWindow(id)), nullptr) << id;
    wxChoice* blend = panel->GetBlendMode();
    ASSERT_EQ(blend->GetCount(), 3u);
    EXPECT_EQ(blend->GetString(2), wxS("Alpha"));

    CLandmassProperties record = Named(wxS("Avalon"));
    record.SetOpacity(80);
    // The parts of a record are fetched as copies, so each has to be set back after the change;
    // without SetTexture the record would keep its old texture.
    CTextureProp texture = record.GetTexture();
    // Three decimals where the field shows two: 12.345 appears as 12.35 with a degree sign, while
    // the record must still hold 12.345 afterwards.
    texture.SetAngle(12.345);
    texture.SetShow(false);
    texture.SetColorBlendMode(1);
    record.SetTexture(texture);
    CImageProp image = record.GetBackgroundImage();
    // Of these values, 150 comes back as the text of the scale field, -20 as that of the X offset,
    // and the file part of the path as the image name.
    image.Set(true, false, wxS("/maps/Coast.png"), wxS("png"), 150, 60, -20, 7);
    record.SetBackgroundImage(image);
    const std::vector<int> ids{7};
    // The result tells whether anything new was shown: true here, and false at the end of the test
    // when the same record comes a second time.
    EXPECT_TRUE(panel->SetProperties(record, &ids, false));
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(wait->IsRunning());
    EXPECT_EQ(panel->GetProperties(), record) << "the rounded angle is only shown";
    EXPECT_EQ(panel->GetNameField()->GetValue(), wxS("Avalon"));
    EXPECT_EQ(panel->GetOpacityField()->GetValue(), wxS("80%"));
    EXPECT_EQ(Field(ID_LANDMASS_TEXTURE_ANGLE)->GetValue(), wxS("12.35") + kDegree);
    EXPECT_EQ(Field(ID_LANDMASS_IMAGE_SCALE)->GetValue(), wxS("150%"));
    EXPECT_EQ(panel->GetXOffsetField()->GetValue(), wxS("-20 px"));
    EXPECT_EQ(panel->GetImageNameField()->GetValue(), wxS("Coast.png"));
    EXPECT_EQ(blend->GetSelection(), 1);
    // The texture was set not to show, so its header is unchecked and its fields are off. The
    // image is shown, so its fields stay on: each section follows its own flag.
    EXPECT_EQ(panel->GetSection(Panel::Texture)->GetCheckState(), wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_FALSE(Field(ID_LANDMASS_TEXTURE_SCALE)->IsEnabled());
    EXPECT_TRUE(Field(ID_LANDMASS_IMAGE_SCALE)->IsEnabled());
    EXPECT_FALSE(panel->SetProperties(record, nullptr, false)) << "the same record again";
}

// Two landmasses that differ: the differing values show as no value, the
// Shadow section is undetermined with its controls off, and one click on it
// switches the shadow off for both.
TEST_F(LandmassPanelTest, MixedValuesShowAsNoValueAndOneClickSettlesASection)
{
    CLandmassProperties a = Named(wxS("A"));
    CLandmassProperties b = Named(wxS("B"));
    CShadowProp shadow = b.GetShadow();
    // Derived from a rather than written as a constant, so the two landmasses differ whatever the
    // default is. The opacity below is chosen the same way: 60 if a has 50, otherwise 50.
    shadow.SetShow(!a.GetShadow().GetShow());
    shadow.SetColor(0xFF102030);
    b.SetShadow(shadow);
    b.SetOpacity(a.GetOpacity() == 50 ? 60 : 50);
    // Gives the button a known colour before the mixed record arrives, so it can be seen to
    // survive. The pick is sent at once, hence the clear() after it.
    PickColour(Panel::Shadow, wxColour(1, 2, 3));
    sent.clear();
    CLandmassProperties mixed = a;
    // Merging clears the valid bit of each value in which the two differ. The record still holds
    // some number for such a value, but the bit says that it does not count.
    mixed.MergeWith(b);
    panel->SetProperties(mixed, nullptr, false);
    EXPECT_FALSE(panel->GetNameField()->IsEnabled()) << "several never get one name";
    EXPECT_EQ(panel->GetOpacityField()->GetValue(), wxString());
    EXPECT_EQ(panel->GetSection(Panel::Shadow)->GetCheckState(), wxCollapsibleSleak::CHECK_UNDETERMINED);
    EXPECT_FALSE(Field(ID_LANDMASS_SHADOW_SPREAD)->IsEnabled());
    EXPECT_EQ(panel->GetColourButton(Panel::Shadow)->GetColour(), wxColour(1, 2, 3)) << "the button keeps its colour";

    // Leaving the empty Opacity field of a mixed value changes nothing.
    EXPECT_TRUE(LeaveAndRead(panel->GetOpacityField()).empty());
    // An empty field would count as out of range for a single value. For a mixed one it must stay
    // as it is, or merely passing through the field would give both landmasses the same opacity.
    EXPECT_TRUE(sent.empty());

    // The last argument says that the section was undetermined before the click. Afterwards the
    // show flag is valid and false, while the colour bit stays clear, so the change does not claim
    // one colour for both.
    ClickSection(Panel::Shadow, wxCollapsibleSleak::CHECK_UNCHECKED, 1);
    ASSERT_EQ(sent.size(), 1u);
    const CShadowProp off = sent[0].record.GetShadow();
    EXPECT_TRUE(off.IsValid(CShadowProp::kShow));
    EXPECT_FALSE(off.GetShow());
    EXPECT_FALSE(off.IsValid(CShadowProp::kColor)) << "the colours still differ";
    EXPECT_FALSE(sent[0].record.IsValid(CLandmassProperties::kOpacity));

    // Typing the Opacity the merged record happens to hold (the first
    // landmass's) still sets it for both.
    panel->GetOpacityField()->SetValue(wxString::Format(wxS("%d"), a.GetOpacity()));
    // The typed number equals the one in the merged record, so comparing numbers alone would find
    // no change. What has to change is the valid bit, which turns the first landmass's opacity
    // into a value for both.
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[1].record.IsValid(CLandmassProperties::kOpacity));
    EXPECT_EQ(sent[1].record.GetOpacity(), a.GetOpacity());
}

// Out-of-range numbers are ignored while typing and replaced by the nearer
// bound on leaving, with the range message in the field's own format; each
// such replacement is sent at once.
TEST_F(LandmassPanelTest, LeavingAFieldBringsItsValueIntoRange)
{
    // One row is a field, the text typed into it and what must be left after leaving it: the
    // stored number, the bounds named in the message and the text shown.
    struct Case {
        wxWindowID id;
        const char* typed;
        int stored;
        const char* bounds;  // the message's "A value between <...> is"
        const char* shown;
    };
    // A text that is no number takes the lower bound: abc gives 1 px. So does inf, which gives 1%
    // and not the upper bound. Opacity occurs twice, first ending at 100 and later at 1, and the
    // second is what the checks after the loop find.
    const Case cases[] = {
        {ID_LANDMASS_TEXTURE_SCALE, "5", 10, "10% and 200%", "10%"},
        {ID_LANDMASS_OUTLINE_SIZE, "abc", 1, "1 px and 10 px", "1 px"},
        {ID_LANDMASS_SHADOW_SPREAD, "150", 140, "10 px and 140 px", "140 px"},
        {ID_LANDMASS_OPACITY, "150", 100, "1% and 100%", "100%"},
        {ID_LANDMASS_IMAGE_SCALE, "900", 800, "1% and 800%", "800%"},
        {ID_LANDMASS_SOLID_FILL_OPACITY, "0", 1, "1% and 100%", "1%"},
        {ID_LANDMASS_OPACITY, "inf", 1, "1% and 100%", "1%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The rows share one panel, so the events of the row before are dropped first.
        sent.clear();
        wxComboSlider* field = c.id == ID_LANDMASS_OPACITY ? panel->GetOpacityField() : Field(c.id);
        Type(field, wxString::FromUTF8(c.typed));
        EXPECT_TRUE(sent.empty());
        // While typing, an out-of-range text neither changes the record nor starts the wait, so
        // there is nothing left to send later.
        EXPECT_FALSE(wait->IsRunning()) << "nothing was stored while typing";
        const std::vector<Box> boxes = LeaveAndRead(field);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, wxS("Invalid Value"));
        EXPECT_EQ(boxes[0].text, wxS("A value between ") + wxString::FromUTF8(c.bounds) +
                                     wxS(" is required. Replaced with closest value."));
        EXPECT_EQ(field->GetValue(), wxString::FromUTF8(c.shown));
        // A replacement skips the wait. The timer must also be idle afterwards, or the same change
        // would be sent twice.
        ASSERT_EQ(sent.size(), 1u) << "sent at once";
        EXPECT_FALSE(wait->IsRunning());
    }
    EXPECT_EQ(panel->GetProperties().GetTexture().GetScale(), 10);
    EXPECT_TRUE(panel->GetProperties().GetTexture().IsValid(CTextureProp::kScale));
    EXPECT_EQ(panel->GetProperties().GetShadow().GetSize(), 140);
    // The row with inf came after the one with 150, so 1 stands here and not 100.
    EXPECT_EQ(panel->GetProperties().GetOpacity(), 1);

    // A number in range is stored while typing and sent after the wait;
    // leaving the field only writes it in its format.
    sent.clear();
    Type(panel->GetOpacityField(), wxS("5"));
    // Both 5 and 55 lie within 1 to 100, so each is stored as it is typed. The two changes share
    // one wait, and a single event with 55 follows.
    Type(panel->GetOpacityField(), wxS("55"));
    EXPECT_EQ(panel->GetProperties().GetOpacity(), 55);
    EXPECT_TRUE(wait->IsRunning());
    EXPECT_EQ(wait->started, CPropertyPanel::kChangeDelay);
    // Leaving a field whose number is in range shows no box, sends nothing and does not cut the
    // wait short.
    EXPECT_TRUE(LeaveAndRead(panel->GetOpacityField()).empty());
    EXPECT_EQ(panel->GetOpacityField()->GetValue(), wxS("55%"));
    EXPECT_TRUE(sent.empty());
    // Stands for the end of the wait.
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].record.GetOpacity(), 55);
    // An ordinary edit carries the plain item type as its number; an applied preset adds a high
    // bit to it.
    EXPECT_EQ(sent[0].number, int(ItemType::Landmass));
}

TEST_F(LandmassPanelTest, TheAngleKeepsTwoDecimalsAndNothingNotFiniteReachesTheRecord)
{
    wxComboSlider* angle = Field(ID_LANDMASS_TEXTURE_ANGLE);
    Type(angle, wxS("45.5"));
    // 45.5 has an exact binary form, so the comparison needs no tolerance.
    EXPECT_EQ(panel->GetProperties().GetTexture().GetAngle(), 45.5);
    EXPECT_TRUE(wait->IsRunning());
    EXPECT_TRUE(LeaveAndRead(angle).empty());
    EXPECT_EQ(angle->GetValue(), wxS("45.50") + kDegree);
    panel->OnTimer();
    ASSERT_EQ(sent.size(), 1u);

    // The bounds in the message are whole degrees, although the field itself shows two decimals.
    const wxString message =
        wxS("A value between 0") + kDegree + wxS(" and 360") + kDegree + wxS(" is required. Replaced with closest value.");
    struct Case {
        const char* typed;
        double stored;
    };
    // 400 is cut to 360 and -5 raised to 0. 1e400 is too large for a double and ends at 0 like
    // inf, not at 360. nan compares false with both bounds, so a plain comparison with them would
    // let it through.
    for (const Case& c : {Case{"400", 360.0}, Case{"-5", 0.0}, Case{"inf", 0.0}, Case{"nan", 0.0},
                          Case{"1e400", 0.0}, Case{"east", 0.0}}) {
        SCOPED_TRACE(c.typed);
        // Start from another angle, so that each case stores anew.
        Type(angle, wxS("90"));
        // Sends the 90 now, so that after clear() the list can hold nothing but the replacement
        // made on leaving.
        panel->OnTimer();
        sent.clear();
        Type(angle, wxString::FromUTF8(c.typed));
        EXPECT_EQ(panel->GetProperties().GetTexture().GetAngle(), 90.0) << "not stored while typing";
        const std::vector<Box> boxes = LeaveAndRead(angle);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, message);
        const double stored = panel->GetProperties().GetTexture().GetAngle();
        // Checked apart from the value, since an infinity or nan in the record would travel on to
        // whoever receives the event.
        EXPECT_TRUE(std::isfinite(stored));
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(angle->GetValue(), wxString::Format(wxS("%0.2f"), c.stored) + kDegree);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(std::isfinite(sent[0].record.GetTexture().GetAngle()));
    }
}

// Offsets may be negative and have no bounds to be moved to, so -20 is stored while typing and
// leaving shows no box, just the number with its unit.
TEST_F(LandmassPanelTest, TheOffsetsHaveNoRange)
{
    Type(panel->GetXOffsetField(), wxS("-20"));
    EXPECT_EQ(panel->GetProperties().GetBackgroundImage().GetXOffset(), -20);
    EXPECT_TRUE(wait->IsRunning());
    EXPECT_TRUE(LeaveAndRead(panel->GetXOffsetField()).empty());
    EXPECT_EQ(panel->GetXOffsetField()->GetValue(), wxS("-20 px"));
    Type(panel->GetYOffsetField(), wxString());
    EXPECT_EQ(panel->GetProperties().GetBackgroundImage().GetYOffset(), 0) << "an empty text stores nothing";
}

// A landmass with every section off would have nothing to draw, so the panel refuses to switch off
// the last one.
TEST_F(LandmassPanelTest, TheLastSectionOnStaysOnAndIsStillSent)
{
    CLandmassProperties record;
    COutlineProp outline = record.GetOutline();
    outline.SetShow(false);
    record.SetOutline(outline);
    CShadowProp shadow = record.GetShadow();
    shadow.SetShow(false);
    record.SetShadow(shadow);
    CTextureProp texture = record.GetTexture();
    texture.SetShow(false);
    record.SetTexture(texture);
    CImageProp image = record.GetBackgroundImage();
    image.SetShow(false);
    record.SetBackgroundImage(image);
    CSolidFillProp fill = record.GetSolidFill();
    // With the four others off, the solid fill is the one section that holds the landmass up.
    fill.SetShow(true);
    record.SetSolidFill(fill);
    panel->SetProperties(record, nullptr, false);

    // The click asks for unchecked. The panel puts the check back, keeps the fill in the record
    // and its button enabled, and still sends one event with the fill on.
    ClickSection(Panel::SolidFill, wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_EQ(panel->GetSection(Panel::SolidFill)->GetCheckState(), wxCollapsibleSleak::CHECK_CHECKED);
    EXPECT_TRUE(panel->GetProperties().GetSolidFill().GetShow());
    EXPECT_TRUE(panel->GetColourButton(Panel::SolidFill)->IsEnabled());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].record.GetSolidFill().GetShow());

    // With the outline on as well, the fill may go.
    ClickSection(Panel::Outline, wxCollapsibleSleak::CHECK_CHECKED);
    // The outline has to be switched on first, otherwise the fill would again be the last one and
    // come back. The three events are the refused click, the outline and the fill.
    ClickSection(Panel::SolidFill, wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_FALSE(panel->GetProperties().GetSolidFill().GetShow());
    EXPECT_FALSE(panel->GetColourButton(Panel::SolidFill)->IsEnabled());
    EXPECT_EQ(sent.size(), 3u);
}

TEST_F(LandmassPanelTest, CheckingTheImageWithoutAFileTakesTheDefaultLandImage)
{
    CLandmassProperties record;
    // The default image is taken for an empty path, so the test depends on a new record having
    // none.
    ASSERT_TRUE(record.GetBackgroundImage().GetPath().empty());
    panel->SetProperties(record, nullptr, false);
    ClickSection(Panel::Image, wxCollapsibleSleak::CHECK_CHECKED);
    const CImageProp image = panel->GetProperties().GetBackgroundImage();
    EXPECT_TRUE(image.GetShow());
    EXPECT_EQ(wxFileName(image.GetPath()).GetFullName(), wxS("DefaultLandImage.png"));
    EXPECT_TRUE(wxFileName::FileExists(image.GetPath())) << image.GetPath();
    EXPECT_EQ(panel->GetImageNameField()->GetValue(), wxS("DefaultLandImage.png"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].record.GetBackgroundImage().GetPath(), image.GetPath());
    // The shipped image is one the program reads.
    wxImage picture;
    EXPECT_TRUE(picture.LoadFile(image.GetPath(), wxBITMAP_TYPE_PNG));

    ClickSection(Panel::Image, wxCollapsibleSleak::CHECK_UNCHECKED);
    // Unchecking empties the name field but not the record, so the field's text cannot be used to
    // tell whether a path is set.
    EXPECT_EQ(panel->GetImageNameField()->GetValue(), wxString());
    EXPECT_EQ(panel->GetProperties().GetBackgroundImage().GetPath(), image.GetPath()) << "the path stays";
}

// A locked record shown after another locked record leaves every control
// disabled, and unlocking enables them by the record again.
TEST_F(LandmassPanelTest, ALockedRecordAfterAnotherLockedOneStaysLocked)
{
    const std::vector<int> ids{1};
    // The last argument is the lock. The ids are the same in all three calls, so the differences
    // come from the record and the lock alone.
    panel->SetProperties(Named(wxS("One")), &ids, true);
    for (wxWindow* control : Controls())
        EXPECT_FALSE(control->IsEnabled());
    CLandmassProperties other = Named(wxS("Two"));
    other.SetOpacity(30);
    // A locked panel still takes the new record and shows its values, 30% here. Filling the fields
    // must not enable them on the way.
    EXPECT_TRUE(panel->SetProperties(other, &ids, true));
    EXPECT_EQ(panel->GetOpacityField()->GetValue(), wxS("30%"));
    for (wxWindow* control : Controls())
        EXPECT_FALSE(control->IsEnabled()) << control->GetId();
    for (int s = 0; s < Panel::kSections; ++s)
        EXPECT_FALSE(panel->GetSection(Panel::Section(s))->IsCheckBoxEnabled());

    // Locked, a preset is not applied.
    panel->ApplyPreset(Named(wxS("Preset")), false);
    // The lock holds for presets as well as for the controls: nothing changes and nothing is sent.
    EXPECT_TRUE(sent.empty());

    // The record is the one already shown and only the lock differs, yet the controls have to be
    // enabled again.
    panel->SetProperties(other, &ids, false);
    EXPECT_TRUE(panel->GetOpacityField()->IsEnabled());
    EXPECT_TRUE(panel->GetNameField()->IsEnabled());
    EXPECT_TRUE(panel->GetSection(Panel::Outline)->IsCheckBoxEnabled());
    // Unlocking does not enable everything. The fields of a section follow its show flag, so the
    // expected value is read from the record.
    EXPECT_EQ(Field(ID_LANDMASS_OUTLINE_SIZE)->IsEnabled(), other.GetOutline().GetShow());
}

TEST_F(LandmassPanelTest, PresetsNeverRenameNorCarryAnImageFile)
{
    CLandmassProperties own = Named(wxS("Avalon"));
    CImageProp image = own.GetBackgroundImage();
    // The record and the preset get different image paths, so it can be told whose path ends up in
    // the event.
    image.SetPath(wxS("/maps/own.png"));
    image.SetName(wxS("png"));
    own.SetBackgroundImage(image);
    panel->SetProperties(own, nullptr, false);

    CLandmassProperties preset = Named(wxS("Preset"));
    preset.SetOpacity(42);
    CImageProp presetImage = preset.GetBackgroundImage();
    presetImage.SetPath(wxS("/presets/other.png"));
    preset.SetBackgroundImage(presetImage);

    // Several items: the name bit stays clear, each keeps its own name.
    panel->ApplyPreset(preset, true);
    ASSERT_EQ(sent.size(), 1u);
    // Bit 30 on top of the item type tells a preset from an ordinary edit, whose number is the
    // type alone.
    EXPECT_EQ(sent[0].number, (1 << 30) + int(ItemType::Landmass));
    EXPECT_FALSE(sent[0].record.GetName().IsValid(CNameProp::kName));
    // With the path bit clear, each item keeps its own image file, just as the clear name bit
    // leaves each its own name.
    EXPECT_FALSE(sent[0].record.GetBackgroundImage().IsValid(CImageProp::kPath));
    EXPECT_EQ(sent[0].record.GetOpacity(), 42);

    // One item: every value, with its own name and image file.
    panel->SetProperties(own, nullptr, false);
    sent.clear();
    panel->ApplyPreset(preset, false);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].record.GetName().GetName(), wxS("Avalon"));
    EXPECT_EQ(sent[0].record.GetBackgroundImage().GetPath(), wxS("/maps/own.png"));
}

TEST_F(LandmassPanelTest, SavePresetWritesNoImageAndSendsNothing)
{
    qlmtest::DataRootScope root;
    // The theme has to exist before the dialog opens, because the hook picks it from the list by
    // its name.
    std::filesystem::create_directories(root.Folder().FileBytes("Themes/Mine"));
    CLandmassProperties record = Named(wxS("Avalon"));
    CImageProp image = record.GetBackgroundImage();
    image.Set(true, false, wxS("/maps/Coast.png"), wxS("png"), 100, 100, 0, 0);
    record.SetBackgroundImage(image);
    record.SetOpacity(64);
    panel->SetProperties(record, nullptr, false);
    {
        // Plays the user inside the modal dialog: it picks the theme, types the name and presses
        // the button. Any other dialog is cancelled, and the missing file then fails the test.
        qlmtest::UserHook hook([&](wxDialog* dialog) {
            auto* save = dynamic_cast<CSavePresetDlg*>(dialog);
            if (!save)
                return int(wxID_CANCEL);
            save->GetThemeChoice()->SetStringSelection(wxS("Mine"));
            save->GetNameField()->SetValue(wxS("Coast"));
            return PressButton(dialog, ID_SAVEPRESET_OK);
        });
        wxCommandEvent press(wxEVT_BUTTON, ID_LANDMASS_SAVE_PRESET);
        press.SetEventObject(panel->GetSavePresetButton());
        panel->GetSavePresetButton()->GetEventHandler()->ProcessEvent(press);
    }
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(panel->GetProperties().GetBackgroundImage().GetPath(), wxS("/maps/Coast.png")) << "the panel keeps it";
    // The path is made of the chosen theme and the typed name, with the extension of landmass
    // presets.
    const wxString path = root.Folder().File("Themes/Mine/Coast.qltlm");
    ASSERT_TRUE(wxFileName::FileExists(path));
    // Reads the file back into a fresh record. The archive is closed at the end of its block,
    // before the values are compared.
    CLandmassProperties written;
    {
        CMapArchive archive(path, MAP_FILE_XML, false);
        written.Serialize(archive);
    }
    // The image is taken out of the file alone: not shown, no path, no name. The opacity of 64
    // proves that the rest was written.
    EXPECT_FALSE(written.GetBackgroundImage().GetShow());
    EXPECT_EQ(written.GetBackgroundImage().GetPath(), wxString());
    EXPECT_EQ(written.GetBackgroundImage().GetName(), wxString());
    EXPECT_EQ(written.GetOpacity(), 64);
}

// An outside file: asked, answered and copied; a copy that fails is told
// and leaves the record's image as it was; a file that is there already is
// overwritten only after Yes.
TEST_F(LandmassPanelTest, APickedImageIsCopiedOnlyAsTheUserSays)
{
    qlmtest::DataRootScope root;
    // The copies go into this folder of the temporary data root, so it is made before the first
    // pick.
    std::filesystem::create_directories(root.Folder().FileBytes("Backgrounds"));
    qlmtest::TempFolder outside;
    qlmtest::WritePng(outside.File("Coast.PNG"), 4, 4, [](int, int) { return 0xFF0000FFu; });
    qlmtest::WritePng(outside.File("Sea.png"), 4, 4, [](int, int) { return 0xFF00FF00u; });
    // Asked for after the data root was changed, so that it names the folder in the temporary
    // root.
    const wxString backgrounds = GetDataFolder(DATA_BACKGROUNDS);

    // No with "Don't ask this again": used in place, the answer sent.
    {
        qlmtest::UserHook hook([&](wxDialog* dialog) {
            auto* question = dynamic_cast<CQuestionDlg*>(dialog);
            EXPECT_NE(question, nullptr);
            if (!question)
                return int(wxID_CANCEL);
            // The box is ticked before No is pressed, because the answer is sent together with the
            // wish not to be asked again.
            question->GetDontAskBox()->SetValue(true);
            return PressButton(dialog, ID_QUESTION_NO);
        });
        PickFile(outside.File("Coast.PNG"));
        EXPECT_EQ(hook.Answered().size(), 1u);
    }
    CImageProp image = panel->GetProperties().GetBackgroundImage();
    EXPECT_EQ(image.GetPath(), outside.File("Coast.PNG"));
    // The record's image name is the extension in lower case: Coast.PNG gives png.
    EXPECT_EQ(image.GetName(), wxS("png"));
    EXPECT_EQ(panel->GetImageNameField()->GetValue(), wxS("Coast"));
    ASSERT_EQ(choices.size(), 1u);
    // Both numbers are 0: no more asking, and no copying.
    EXPECT_EQ(choices[0], (std::pair<long, int>{0, 0}));
    EXPECT_FALSE(panel->GetAskAboutFolder());
    EXPECT_EQ(sent.size(), 1u);

    // Copied without asking; a file of that name there: Confirm, No keeps
    // the image and the file.
    panel->SetCopyToFolderOptions(false, true);
    PickFile(outside.File("Sea.png"));
    EXPECT_EQ(panel->GetProperties().GetBackgroundImage().GetPath(), backgrounds + wxS("Sea.png"));
    // The outside file gets another colour under the same name. The first picture is fully green
    // and this one has no green, so one pixel of the copy tells whether it was overwritten.
    qlmtest::WritePng(outside.File("Sea.png"), 4, 4, [](int, int) { return 0xFFFF0000u; });
    std::vector<Box> boxes;
    {
        qlmtest::UserHook hook([&](wxDialog* dialog) {
            boxes.push_back({dialog->GetTitle(), MessageOf(dialog)});
            return int(wxID_NO);
        });
        PickFile(outside.File("Sea.png"));
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, wxS("Confirm"));
    EXPECT_EQ(boxes[0].text, wxS("Sea.png already exists. Do you want to overwrite the current file?"));
    wxImage kept;
    ASSERT_TRUE(kept.LoadFile(backgrounds + wxS("Sea.png")));
    EXPECT_EQ(kept.GetGreen(0, 0), 0xFF) << "not overwritten";

    // A copy that fails (a folder in the way): told, and the image stays.
    const CImageProp before = panel->GetProperties().GetBackgroundImage();
    qlmtest::WritePng(outside.File("Bay.png"), 4, 4, [](int, int) { return 0xFF00FF00u; });
    // A folder with the name of the target file makes the copy fail even though the hook answers
    // Yes to everything.
    std::filesystem::create_directories(std::string((backgrounds + wxS("Bay.png")).utf8_str()));
    boxes.clear();
    sent.clear();
    {
        qlmtest::UserHook hook([&](wxDialog* dialog) {
            boxes.push_back({dialog->GetTitle(), MessageOf(dialog)});
            return int(wxID_YES);
        });
        PickFile(outside.File("Bay.png"));
    }
    ASSERT_FALSE(boxes.empty());
    // Looks at the last box alone, so the test does not fix how many questions come before the
    // failure is told.
    EXPECT_TRUE(boxes.back().text.Contains(wxS("Bay.png"))) << boxes.back().text;
    EXPECT_EQ(panel->GetProperties().GetBackgroundImage().GetPath(), before.GetPath());
    EXPECT_EQ(panel->GetProperties().GetBackgroundImage().GetName(), before.GetName());
    EXPECT_EQ(sent.size(), 1u) << "the pick is still announced";

    // A file of the program's own folders is used where it is.
    boxes.clear();
    // Copying without asking is still switched on from above, so an unchanged path shows that the
    // file was recognised as the program's own.
    const wxString own = GetResourceFolder() + wxS("/Backgrounds/DefaultLandImage.png");
    {
        qlmtest::UserHook hook([&](wxDialog* dialog) {
            boxes.push_back({dialog->GetTitle(), MessageOf(dialog)});
            return int(wxID_YES);
        });
        PickFile(own);
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(panel->GetProperties().GetBackgroundImage().GetPath(), own);
}

TEST_F(LandmassPanelTest, ColoursAndTheBlendModeAreSentAtOnce)
{
    PickColour(Panel::SolidFill, wxColour(0x12, 0x34, 0x56, 0x80));
    ASSERT_EQ(sent.size(), 1u);
    // The picked alpha of 0x80 is dropped: the stored colour has 0xFF in its top byte, followed by
    // red, green and blue.
    EXPECT_EQ(sent[0].record.GetSolidFill().GetColor(), 0xFF123456u) << "always opaque";
    PickColour(Panel::Outline, wxColour(1, 2, 3));
    EXPECT_EQ(panel->GetProperties().GetOutline().GetColor(), 0xFF010203u);
    // Setting the selection from code sends no event in wxWidgets, so the choice event is sent by
    // hand with the same index.
    panel->GetBlendMode()->SetSelection(2);
    wxCommandEvent chosen(wxEVT_CHOICE, ID_LANDMASS_BLEND);
    chosen.SetInt(2);
    chosen.SetEventObject(panel->GetBlendMode());
    panel->GetBlendMode()->GetEventHandler()->ProcessEvent(chosen);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].record.GetTexture().GetColorBlendMode(), 2);
}
