// The canvas property panel: what it shows, what it sends and when, the
// texture picker's pick, the image section and the choice of an image
// file (with its copy into the Backgrounds folder).
#include "ui/CanvasPropPanel.h"

#include "document/TestFiles.h"
#include "render/DataFolders.h"
#include "render/PictureCanvas.h"
#include "render/PictureLibrary.h"
#include "support/ManualChangeTimer.h"
#include "support/TestMainFrame.h"
#include "support/TextureFolders.h"
#include "ui/ImageFileChoice.h"
#include "ui/MainFrameEvents.h"
#include "ui/QuestionDlg.h"
#include "ui/ResourceBitmap.h"
#include "ui/TexturePickerDlg.h"
#include "ui/TextureSample.h"
#include "ui/TextureSet.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxComboSlider.h"
#include "view/ViewEvents.h"

#include <wx/checkbox.h>
#include "ui/wxColourPickerInvalidCtrl.h"

#include <wx/clrpicker.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "support/GuiTestSupport.h"

using qlmtest::CTestMainFrame;
using qlmtest::MessageOf;
using qlmtest::PressButton;

namespace {

using ManualTimer = qlmtest::CManualChangeTimer;

// One report as the frame received it: the event's integer and a copy of the record taken inside
// the handler, so edits made later in the panel can't change what a test compares.
struct Sent {
    int change;
    CCanvasProperties record;
};

// A panel in a test main frame over texture folders "Cartography" (Dots,
// Waves) and "Sea" (Ripples); the user data folder and the data root are
// temporary folders of their own.
class CanvasPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The three folders are settings of the whole process, so their old values are kept before
        // the setters replace them; TearDown hands them back, or the next test would look in
        // folders that are gone.
        m_oldResources = GetResourceFolder();
        m_oldRoot = GetDataRoot();
        m_oldUser = GetUserDataFolder();
        // Resource folder and data root both name the source tree's resources, which is where the
        // shipped default image is found. Only the user data folder lies in a temporary folder, so
        // files copied during a test stay out of the source tree.
        SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
        SetDataRoot(wxS(QLM_SOURCE_RESOURCES));
        SetUserDataFolder(user.File("Quillmere"));
        std::filesystem::create_directories(std::filesystem::path(user.FileBytes("Quillmere")) / "Backgrounds");
        // The order given here fixes the indexes the tests use: Cartography is set 0 with Dots 0
        // and Waves 1, Sea is set 1 with Ripples 0.
        qlmtest::AddTextureFolders(art, library, sets,
                                   {{"Cartography", {"Dots.png", "Waves.png"}}, {"Sea", {"Ripples.png"}}});
        frame = new CTestMainFrame;
        // The cast keeps only reports that carry a canvas record. Skip lets other handlers of the
        // frame see the event as well.
        frame->Bind(ItemPropertiesChangedEvent, [this](CItemPropertiesEvent& event) {
            if (const auto* record = dynamic_cast<const CCanvasProperties*>(event.GetRecord()))
                sent.push_back({event.GetInt(), *record});
            event.Skip();
        });
        // The pair is the event's extra long, then its int. The tests read it as "ask again" and
        // "copy": {0, 1} stands for no more questions, always copy.
        frame->Bind(CopyToFolderChoiceEvent, [this](wxCommandEvent& event) {
            choices.push_back({event.GetExtraLong(), event.GetInt()});
        });
        panel = new CCanvasPropPanel;
        // The panel gets bare pointers to the sets and the library, set before Create. Both are
        // members of the fixture and must outlive the panel.
        panel->SetTextureSources(&sets, &library);
        panel->Create(frame);
        auto timer = std::make_unique<ManualTimer>();
        // The raw pointer has to be taken before the move, which empties the unique pointer. From
        // then on the panel owns the timer, and wait is good only as long as the panel keeps it.
        wait = timer.get();
        panel->SetChangeTimer(std::move(timer));
    }
    void TearDown() override
    {
        // The frame deletes the panel, its child, and this happens while the sets, the library and
        // the temporary folders still exist, since members of the fixture go only after TearDown.
        delete frame;
        SetResourceFolder(m_oldResources);
        SetDataRoot(m_oldRoot);
        SetUserDataFolder(m_oldUser);
    }
    // The user types into a field, then leaves it.
    static void Type(wxTextEntry* field, const wxString& text) { field->SetValue(text); }
    void Leave(wxWindow* field)
    {
        // The loss of focus is sent to the field by hand, so the result doesn't depend on whether
        // the window system really gave the test window the focus.
        wxFocusEvent event(wxEVT_KILL_FOCUS, field->GetId());
        event.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(event);
    }
    // A click on a section's header check box that leaves it in state.
    void ClickSection(wxCollapsibleSleak* section, int state, int wasUndetermined = 0)
    {
        // The box gets its new state before the event goes out, because the handler is to find the
        // state the click leaves behind. The event's int tells it whether the box was undetermined
        // before.
        section->SetCheckState(state);
        wxCommandEvent click(wxEVT_BUTTON, section->GetId());
        click.SetInt(wasUndetermined);
        click.SetEventObject(section);
        panel->GetEventHandler()->ProcessEvent(click);
    }
    // The user picks the file with the picker.
    void PickFile(const wxString& path)
    {
        panel->GetImageFile()->SetPath(path);
        wxFileDirPickerEvent event(wxEVT_FILEPICKER_CHANGED, panel->GetImageFile(), ID_CANVAS_IMAGE_FILE, path);
        panel->OnImageFileChanged(event);
        // Whatever the handler has queued for later runs here, so a test can check the outcome as
        // soon as PickFile returns.
        wxTheApp->ProcessPendingEvents();
    }
    CCanvasProperties WithImageShown()
    {
        CCanvasProperties canvas;
        // The parts of a record are worked on as copies: without the SetImage below, the change to
        // Show would never reach the canvas.
        CImageProp image = canvas.GetImage();
        image.SetShow(true);
        canvas.SetImage(image);
        return canvas;
    }
    // The name is appended without a separator, so the data folder's path has to end in one.
    wxString Backgrounds(const wxString& name) const { return GetDataFolder(DATA_BACKGROUNDS) + name; }

    qlmtest::TempFolder user;
    qlmtest::TempFolder art;
    CPictureLibrary library;
    std::vector<std::unique_ptr<CTextureSet>> sets;
    // The frame is the one window the fixture deletes itself. The panel and wait below are
    // borrowed: the first belongs to the frame, the second to the panel.
    CTestMainFrame* frame = nullptr;
    CCanvasPropPanel* panel = nullptr;
    ManualTimer* wait = nullptr;
    std::vector<Sent> sent;
    std::vector<std::pair<long, int>> choices;

private:
    wxString m_oldResources, m_oldRoot, m_oldUser;
};

}  // namespace

TEST_F(CanvasPanelTest, ShowingARecordFillsTheControlsAndSendsNothing)
{
    EXPECT_EQ(panel->GetId(), ID_CANVAS_PANEL);
    // The class must be registered with the wxWidgets run-time class information under exactly
    // this name, or creating it by name gives null.
    EXPECT_NE(wxCreateDynamicObject(wxS("CCanvasPropPanel")), nullptr);

    CCanvasProperties canvas;
    CTextureProp texture = canvas.GetTexture();
    // The colour is written as alpha, red, green, blue, one byte each: 0xFF336699 is opaque, and
    // the button below has to show 0x33, 0x66, 0x99.
    texture.Set(true, 150, 40, wxS("Waves.png"), wxS("Cartography"), 0.0, 0xFF336699, false, 2);
    canvas.SetTexture(texture);
    CImageProp image = canvas.GetImage();
    // Show and Auto Fit are both on. Together they make the checks further down meaningful: the
    // image's opacity can be edited, while its scale and offsets are off although the section is
    // on.
    image.Set(true, true, wxS("/maps/back.png"), wxS("png"), 200, 70, 12, -4);
    canvas.SetImage(image);
    panel->SetProperties(canvas);
    // Filling the controls must not pass for input by the user. Otherwise merely selecting a
    // canvas would send its own record back as an edit or start the wait.
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(wait->IsRunning());
    // The whole record is compared, so a value that got lost or rounded on its way through a
    // control's text would show up here.
    EXPECT_EQ(panel->GetProperties(), canvas);

    EXPECT_EQ(panel->GetTextureScale()->GetValue(), wxS("150%"));
    EXPECT_EQ(panel->GetTextureOpacity()->GetValue(), wxS("40%"));
    EXPECT_EQ(panel->GetImageScale()->GetValue(), wxS("200%"));
    EXPECT_EQ(panel->GetXOffset()->GetValue(), wxS("12 px"));
    EXPECT_EQ(panel->GetYOffset()->GetValue(), wxS("-4 px"));
    EXPECT_EQ(panel->GetBlendMode()->GetSelection(), 2);
    EXPECT_EQ(panel->GetTextureColourButton()->GetColour(), wxColour(0x33, 0x66, 0x99));
    // The fill was never set in this record, so this is the colour a new canvas record starts
    // with.
    EXPECT_EQ(panel->GetColourButton()->GetColour(), wxColour(0x54, 0x70, 0x7B));
    // Only the last part of the path is shown: "/maps/back.png" gives "back.png".
    EXPECT_EQ(panel->GetImageName()->GetValue(), wxS("back.png"));
    EXPECT_EQ(panel->GetTextureSample()->GetTextureSet(), 0);
    EXPECT_EQ(panel->GetTextureSample()->GetTexture(), 1);
    EXPECT_EQ(panel->GetTextureSection()->GetCheckState(), wxCollapsibleSleak::CHECK_CHECKED);
    EXPECT_TRUE(panel->GetTextureScale()->IsEnabled());
    // Auto Fit on: the scale and offsets wait.
    EXPECT_EQ(panel->GetAutoFit()->Get3StateValue(), wxCHK_CHECKED);
    EXPECT_FALSE(panel->GetImageScale()->IsEnabled());
    EXPECT_FALSE(panel->GetXOffset()->IsEnabled());
    EXPECT_TRUE(panel->GetImageOpacity()->IsEnabled());

    // Mixed values: no blend mode, an undetermined Auto Fit.
    CCanvasProperties other = canvas;
    CTextureProp otherTexture = other.GetTexture();
    otherTexture.SetColorBlendMode(0);
    CTextureProp merged = canvas.GetTexture();
    // Merging keeps what both records share and marks the rest as mixed. Blend mode 2 against 0
    // has no common value, so the list must select nothing rather than one of the two.
    merged.MergeWith(otherTexture);
    CImageProp otherImage = image;
    otherImage.SetAutoFit(false);
    CImageProp mergedImage = image;
    mergedImage.MergeWith(otherImage);
    CCanvasProperties mixed;
    mixed.SetTexture(merged);
    mixed.SetImage(mergedImage);
    panel->SetProperties(mixed);
    EXPECT_EQ(panel->GetBlendMode()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(panel->GetAutoFit()->Get3StateValue(), wxCHK_UNDETERMINED);
    EXPECT_TRUE(sent.empty());
}

TEST_F(CanvasPanelTest, TypedNumbersWaitForTheTimerEverythingElseGoesAtOnce)
{
    panel->SetProperties(CCanvasProperties());
    // A number is typed digit by digit, so "2" may be the start of "25". It is neither taken nor
    // corrected while typing goes on; correction waits until the field is left.
    Type(panel->GetTextureOpacity(), wxS("2"));
    EXPECT_FALSE(wait->IsRunning()) << "2 is outside 10-100: nothing yet";
    Type(panel->GetTextureOpacity(), wxS("25"));
    EXPECT_TRUE(wait->IsRunning());
    EXPECT_EQ(wait->started, 500);
    EXPECT_TRUE(sent.empty());
    // The manual timer never fires by itself. This call plays its expiry, which sends the one
    // pending report and leaves no wait running.
    panel->OnTimer();  // the wait runs out
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].change, 1);
    EXPECT_EQ(sent[0].record.GetTexture().GetOpacity(), 25);
    EXPECT_FALSE(wait->IsRunning());

    // Leaving the field with the value it holds sends nothing more.
    Leave(panel->GetTextureOpacity());
    // Leaving rewrites the plain "25" in the field's own format, with the unit. That rewriting
    // must not count as another edit.
    EXPECT_EQ(panel->GetTextureOpacity()->GetValue(), wxS("25%"));
    EXPECT_EQ(sent.size(), 1u);

    // Letters in an offset field give 0; leaving writes "0 px".
    Type(panel->GetXOffset(), wxS("12"));
    // The 12 typed first matters: the offset starts from a value other than 0, so the 0 read next
    // shows that the letters were taken as 0 and not just ignored.
    Type(panel->GetXOffset(), wxS("abc"));
    EXPECT_EQ(panel->GetProperties().GetImage().GetXOffset(), 0);
    Leave(panel->GetXOffset());
    EXPECT_EQ(panel->GetXOffset()->GetValue(), wxS("0 px"));

    // A blend mode is sent at once.
    sent.clear();
    // SetSelection raises no event in wxWidgets, so the choice event is built and sent by hand
    // below.
    panel->GetBlendMode()->SetSelection(0);
    wxCommandEvent choice(wxEVT_CHOICE, ID_CANVAS_BLEND);
    choice.SetInt(0);
    panel->GetEventHandler()->ProcessEvent(choice);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].record.GetTexture().GetColorBlendMode(), 0);
    // After a report sent at once no wait may be left running, or a second report could follow it.
    EXPECT_FALSE(wait->IsRunning());

    // A preset: change kind 1.
    sent.clear();
    CCanvasProperties preset = CCanvasProperties();
    CSolidFillProp fill = preset.GetFill();
    fill.SetColor(0xFF112233);
    preset.SetFill(fill);
    panel->ApplyPreset(preset);
    ASSERT_EQ(sent.size(), 1u);
    // The number is 2 to the power 30 plus 1: the 1 that an ordinary edit carried above, with bit
    // 30 added to mark a preset.
    EXPECT_EQ(sent[0].change, 1073741825);
    EXPECT_EQ(panel->GetColourButton()->GetColour(), wxColour(0x11, 0x22, 0x33));
}

TEST_F(CanvasPanelTest, OutOfRangeNumbersAreReplacedByTheNearestBoundWithTheMessage)
{
    std::vector<std::pair<wxString, wxString>> boxes;
    // The hook plays the user at each dialog: it notes title and text and answers OK, so a modal
    // box never waits for a real click.
    qlmtest::UserHook hook([&](wxDialog* dialog) {
        boxes.emplace_back(dialog->GetTitle(), MessageOf(dialog));
        return wxID_OK;
    });
    panel->SetProperties(CCanvasProperties());
    struct Case {
        wxComboSlider* slider;
        const char* typed;
        const char* shown;
        const char* message;
    };
    // One number below its range, one above and one that is no number. 5 rises to 10, 900 falls to
    // 300, and "x" ends at the lower bound 10. The two scales have different upper bounds, 800 for
    // the image and 300 for the texture.
    const Case cases[] = {
        {panel->GetImageScale(), "5", "10%", "A value between 10% and 800% is required. Replaced with closest value."},
        {panel->GetTextureScale(), "900", "300%",
         "A value between 10% and 300% is required. Replaced with closest value."},
        {panel->GetImageOpacity(), "x", "10%",
         "A value between 10% and 100% is required. Replaced with closest value."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Boxes and reports are emptied for each case, so the counts of one below belong to that
        // case alone.
        boxes.clear();
        sent.clear();
        Type(c.slider, wxString::FromUTF8(c.typed));
        // Typing the bad value has no effect by itself. Message, replacement and report all come
        // from leaving the field.
        EXPECT_FALSE(wait->IsRunning());
        EXPECT_TRUE(sent.empty());
        Leave(c.slider);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].first, wxS("Invalid Value"));
        EXPECT_EQ(boxes[0].second, wxString::FromUTF8(c.message));
        EXPECT_EQ(c.slider->GetValue(), wxString::FromUTF8(c.shown));
        EXPECT_EQ(sent.size(), 1u) << "sent at once";
    }
    // The record must hold the replaced values, not just the fields: 10 for the typed 5 and 300
    // for the typed 900.
    EXPECT_EQ(panel->GetProperties().GetImage().GetScale(), 10);
    EXPECT_EQ(panel->GetProperties().GetTexture().GetScale(), 300);
}

TEST_F(CanvasPanelTest, SectionsSwitchTheirPartsAndAutoFitTheImagePlacement)
{
    panel->SetProperties(CCanvasProperties());
    // A new canvas record has its texture off, so the section's parts start disabled.
    EXPECT_FALSE(panel->GetTextureScale()->IsEnabled());
    ClickSection(panel->GetTextureSection(), wxCollapsibleSleak::CHECK_CHECKED);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].record.GetTexture().GetShow());
    EXPECT_TRUE(panel->GetTextureScale()->IsEnabled());
    ClickSection(panel->GetTextureSection(), wxCollapsibleSleak::CHECK_UNCHECKED);
    ASSERT_EQ(sent.size(), 2u);
    // The earlier entry in sent still says "on", because each report is a copy of the record at
    // its time.
    EXPECT_FALSE(sent[1].record.GetTexture().GetShow());
    // The state it already has, not from undetermined: nothing.
    ClickSection(panel->GetTextureSection(), wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_EQ(sent.size(), 2u);

    // The image on without a file: the default image of the Backgrounds
    // folder.
    ClickSection(panel->GetImageSection(), wxCollapsibleSleak::CHECK_CHECKED);
    EXPECT_EQ(panel->GetImageName()->GetValue(), wxS("DefaultMapImage.png"));
    // This is a copy taken while the image is on. It is compared further down, after the section
    // has been switched off, to show that the path survives.
    const CImageProp image = panel->GetProperties().GetImage();
    EXPECT_TRUE(image.GetShow());
    // The default image carries its name with the dot, ".png". A file picked by the user gets
    // "png" without it, as the copy test below expects.
    EXPECT_EQ(image.GetName(), wxS(".png"));
    EXPECT_TRUE(image.GetPath().EndsWith(wxS("/Backgrounds/DefaultMapImage.png"))) << image.GetPath();
    EXPECT_TRUE(wxFileExists(image.GetPath())) << "it ships";
    // Off: the field empties, the path stays for the next time.
    ClickSection(panel->GetImageSection(), wxCollapsibleSleak::CHECK_UNCHECKED);
    EXPECT_EQ(panel->GetImageName()->GetValue(), wxString());
    EXPECT_EQ(panel->GetProperties().GetImage().GetPath(), image.GetPath());
    EXPECT_FALSE(panel->GetImageOpacity()->IsEnabled());
    ClickSection(panel->GetImageSection(), wxCollapsibleSleak::CHECK_CHECKED);
    EXPECT_EQ(panel->GetImageName()->GetValue(), wxS("DefaultMapImage.png"));

    panel->GetAutoFit()->Set3StateValue(wxCHK_CHECKED);
    wxCommandEvent tick(wxEVT_CHECKBOX, ID_CANVAS_AUTO_FIT);
    // The same event object is sent for both ticks and carries no state, so the handler has to
    // read the box itself. Set3StateValue must therefore come before each sending.
    panel->GetEventHandler()->ProcessEvent(tick);
    EXPECT_TRUE(panel->GetProperties().GetImage().GetAutoFit());
    EXPECT_FALSE(panel->GetImageScale()->IsEnabled());
    EXPECT_FALSE(panel->GetYOffset()->IsEnabled());
    panel->GetAutoFit()->Set3StateValue(wxCHK_UNCHECKED);
    panel->GetEventHandler()->ProcessEvent(tick);
    EXPECT_TRUE(panel->GetImageScale()->IsEnabled());
    EXPECT_TRUE(panel->GetYOffset()->IsEnabled());
}

// The image's file picker (its button makes a whole file dialog) is made
// as its section first opens: at the end of the image's row, next after the
// name field in the tab order and as enabled as it.
TEST_F(CanvasPanelTest, TheImagePickerMadeAtTheSectionsFirstOpeningSitsAfterTheName)
{
    // Both states are tried because the picker doesn't exist when the record is shown: it has to
    // take over the name field's enabled state at the moment it is made.
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "image shown" : "no image");
        // Each round needs a new panel, since the picker is made only at the first opening of the
        // section and that can't be repeated on the same one.
        auto* canvas = new CCanvasPropPanel;
        canvas->SetTextureSources(&sets, &library);
        canvas->Create(frame);
        canvas->SetProperties(shown ? WithImageShown() : CCanvasProperties());
        EXPECT_EQ(canvas->FindWindow(ID_CANVAS_IMAGE_FILE), nullptr);
        canvas->GetImageSection()->Collapse(false);
        wxWindow* picker = canvas->FindWindow(ID_CANVAS_IMAGE_FILE);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker, canvas->GetImageFile());
        const wxRect name = canvas->GetImageName()->GetRect();
        const wxRect box = picker->GetRect();
        // GetRight is the last column inside the rectangle: a field at x 10 with width 100 has its
        // right at 109, so the picker may start at 110.
        EXPECT_GE(box.x, name.GetRight() + 1);
        EXPECT_LE(box.GetRight(), picker->GetParent()->GetClientSize().x);
        // The centres are compared with a tolerance of one pixel, as two heights that differ by an
        // odd number can't be centred exactly.
        EXPECT_NEAR(box.y + box.height / 2.0, name.y + name.height / 2.0, 1.0);
        // Tab order follows the order of siblings in wxWidgets. A picker made late would land at
        // the end of it unless it is moved next to the name.
        EXPECT_EQ(canvas->GetImageName()->GetNextSibling(), picker);
        EXPECT_EQ(canvas->GetImageName()->IsEnabled(), shown);
        EXPECT_EQ(picker->IsEnabled(), shown);
        canvas->Destroy();
    }
}

TEST_F(CanvasPanelTest, APickFromItsOwnPickerNamesTheTexture)
{
    panel->SetProperties(CCanvasProperties());
    // Event type and id don't tell one picker from another, so the panel has to go by the event
    // object. The same event is sent twice here, with only that object changed.
    wxCommandEvent picked(TexturePickedEvent, 0);
    picked.SetInt(PackTexturePick(0, 1));
    picked.SetEventObject(frame);  // another picker's
    panel->GetEventHandler()->ProcessEvent(picked);
    EXPECT_TRUE(sent.empty());

    picked.SetEventObject(panel->GetTexturePicker());
    panel->GetEventHandler()->ProcessEvent(picked);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].record.GetTexture().GetName(), wxS("Waves.png"));
    EXPECT_EQ(sent[0].record.GetTexture().GetFolder(), wxS("Cartography"));
    EXPECT_EQ(panel->GetTextureSample()->GetTexture(), 1);

    // Set 1, texture 0 is Ripples in Sea. Folder and name have to change together, as a texture is
    // found by both.
    picked.SetInt(PackTexturePick(1, 0));
    panel->GetEventHandler()->ProcessEvent(picked);
    EXPECT_EQ(panel->GetProperties().GetTexture().GetFolder(), wxS("Sea"));
    EXPECT_EQ(panel->GetProperties().GetTexture().GetName(), wxS("Ripples.png"));

    // A click on the sample opens the picker below it on the texture.
    wxCommandEvent click(wxEVT_BUTTON, ID_CANVAS_TEXTURE_SAMPLE);
    panel->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(panel->GetTexturePicker()->IsShown());
    // The picker opens on the pick made just before, set 1 and texture 0, and not on the first
    // set.
    EXPECT_EQ(panel->GetTexturePicker()->GetShownSet(), 1);
    EXPECT_EQ(panel->GetTexturePicker()->GetTexture(), 0);
    panel->GetTexturePicker()->Hide();
}

TEST_F(CanvasPanelTest, TheSavePresetImageFollowsIconSizeAndColour)
{
    panel->SetAppColor(1);
    // Icon size 2 gives an image of 32 by 32 pixels, size 0 one of 16 by 16. The image has to be
    // renewed after each of these changes.
    panel->SetIconSize(2);
    const wxBitmap expected = LoadResourceBitmap(wxS("/Dialog Buttons/Orange/SaveLG.png"));
    ASSERT_TRUE(expected.IsOk());
    ASSERT_TRUE(panel->GetSavePresetImage().IsOk());
    EXPECT_EQ(panel->GetSavePresetImage().GetSize(), wxSize(32, 32));
    panel->SetIconSize(7);  // outside 0-2: kept
    EXPECT_EQ(panel->GetSavePresetImage().GetSize(), wxSize(32, 32));
    panel->SetAppColor(0);
    panel->SetIconSize(0);
    EXPECT_EQ(panel->GetSavePresetImage().GetSize(), wxSize(16, 16));
}

TEST(ImageFileChoice, TheInFolderTestComparesWholeComponents)
{
    struct Case {
        const char* path;
        const char* folder;
        bool inside;
    };
    // A slash at the folder's end makes no difference. "/opt/q2" begins with the text "/opt/q" but
    // is another folder, ".." is resolved before comparing, the folder must match from the root
    // on, and an empty folder contains nothing.
    for (const Case& c : {Case{"/opt/q/x.png", "/opt/q", true}, Case{"/opt/q/sub/x.png", "/opt/q/", true},
                          Case{"/opt/q2/x.png", "/opt/q", false}, Case{"/opt/x.png", "/opt/q", false},
                          Case{"/opt/q/../r/x.png", "/opt/q", false}, Case{"/home/opt/q/x.png", "/opt/q", false},
                          Case{"/opt/q/x.png", "", false}})
        EXPECT_EQ(IsPathInFolder(wxString::FromUTF8(c.path), wxString::FromUTF8(c.folder)), c.inside)
            << c.path << " in " << c.folder;
}

TEST_F(CanvasPanelTest, AnOutsideImageIsCopiedAsTheUserAnswers)
{
    panel->SetProperties(WithImageShown());
    qlmtest::TempFolder outside;
    qlmtest::WritePng(outside.File("pic.png"), 4, 4, [](int, int) { return 0xFF0000FFu; });
    qlmtest::WritePng(outside.File("other.png"), 4, 4, [](int, int) { return 0xFF00FF00u; });

    // Yes, "Don't ask this again" ticked.
    std::vector<wxString> titles;
    bool tick = true;
    int button = ID_QUESTION_YES;
    qlmtest::UserHook hook([&](wxDialog* dialog) {
        titles.push_back(dialog->GetTitle());
        // The copy question is told from other dialogs by its class. Its box has to be ticked
        // before the button is pressed, since the press ends the dialog; the other dialogs are
        // answered with No.
        if (auto* question = dynamic_cast<CQuestionDlg*>(dialog)) {
            question->GetDontAskBox()->SetValue(tick);
            return PressButton(dialog, button);
        }
        // The cast gives both returns of the lambda the same type, which its deduced return type
        // requires; wxID_NO alone is an enumerator.
        return int(wxID_NO);
    });
    PickFile(outside.File("pic.png"));
    ASSERT_EQ(titles, std::vector<wxString>{wxS("Quillmere")});
    EXPECT_TRUE(wxFileExists(Backgrounds(wxS("pic.png"))));
    CImageProp image = panel->GetProperties().GetImage();
    // The record must point at the copy. Pointing at the source would leave the canvas without its
    // image once the outside file is moved or deleted.
    EXPECT_EQ(image.GetPath(), Backgrounds(wxS("pic.png")));
    EXPECT_EQ(image.GetName(), wxS("png"));
    EXPECT_EQ(panel->GetImageName()->GetValue(), wxS("pic"));
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0], (std::pair<long, int>{0, 1}));
    EXPECT_FALSE(panel->GetFolderOptions().Ask);
    EXPECT_TRUE(panel->GetFolderOptions().Copy);
    // The pick leads to a question, a copy and a changed record, yet the frame hears of it in a
    // single report.
    EXPECT_EQ(sent.size(), 1u);

    // The next outside file is copied without a question.
    titles.clear();
    PickFile(outside.File("other.png"));
    EXPECT_TRUE(titles.empty());
    EXPECT_EQ(panel->GetProperties().GetImage().GetPath(), Backgrounds(wxS("other.png")));

    // pic.png is there already: "Confirm"; No keeps the image as it was.
    PickFile(outside.File("pic.png"));
    // The question about copying stays switched off, so the one title seen belongs to the
    // overwrite question, which "Don't ask this again" doesn't cover.
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0], wxS("Confirm"));
    EXPECT_EQ(panel->GetProperties().GetImage().GetPath(), Backgrounds(wxS("other.png")));

    // A file of the program's own folders is used where it is.
    titles.clear();
    // Copying without a question is still on from the first answer. An unchanged path therefore
    // shows that the file's own location kept it from being copied.
    const wxString own = GetResourceFolder() + wxS("/Backgrounds/DefaultMapImage.png");
    PickFile(own);
    EXPECT_TRUE(titles.empty());
    EXPECT_EQ(panel->GetProperties().GetImage().GetPath(), own);
}

TEST_F(CanvasPanelTest, TheAnswerNoWithDontAskUsesOutsideFilesInPlace)
{
    panel->SetProperties(WithImageShown());
    qlmtest::TempFolder outside;
    qlmtest::WritePng(outside.File("pic.png"), 4, 4, [](int, int) { return 0xFF0000FFu; });
    qlmtest::UserHook hook([&](wxDialog* dialog) {
        // The cast is unchecked, so this test relies on the copy question being the only dialog
        // that comes up.
        static_cast<CQuestionDlg*>(dialog)->GetDontAskBox()->SetValue(true);
        return PressButton(dialog, ID_QUESTION_NO);
    });
    PickFile(outside.File("pic.png"));
    EXPECT_EQ(panel->GetProperties().GetImage().GetPath(), outside.File("pic.png"));
    EXPECT_FALSE(wxFileExists(Backgrounds(wxS("pic.png"))));
    ASSERT_EQ(choices.size(), 1u);
    // Here the pair is {0, 0}: no more questions and no copying.
    EXPECT_EQ(choices[0], (std::pair<long, int>{0, 0}));
}

// A copy that fails for a reason other than an existing file is no
// overwrite question: it is reported with the file's name, and the canvas
// uses the file where it is instead of pointing into the folder.
TEST_F(CanvasPanelTest, AFailedCopyIsReportedAndTheFileUsedInPlace)
{
    panel->SetProperties(WithImageShown());
    // Asking off and copying on skips the question and goes straight to the copy, so the one box
    // counted below can only come from the copy's failure.
    panel->SetFolderOptions(false, true);
    qlmtest::TempFolder outside;
    qlmtest::WritePng(outside.File("pic.png"), 4, 4, [](int, int) { return 0xFF0000FFu; });
    // A folder in the way of the copy.
    std::filesystem::create_directories(std::string(Backgrounds(wxS("pic.png")).utf8_str()));
    std::vector<std::pair<wxString, wxString>> boxes;
    // The hook says Yes to whatever comes. If the panel took the failure for an existing file, the
    // box would be titled "Confirm" and the title check below would catch it.
    qlmtest::UserHook hook([&](wxDialog* dialog) {
        boxes.emplace_back(dialog->GetTitle(), MessageOf(dialog));
        return int(wxID_YES);
    });
    PickFile(outside.File("pic.png"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, wxS("Quillmere"));
    EXPECT_TRUE(boxes[0].second.Contains(wxS("pic.png"))) << boxes[0].second;
    EXPECT_EQ(panel->GetProperties().GetImage().GetPath(), outside.File("pic.png"));
}
