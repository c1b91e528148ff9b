// The map-wide option dialogs the view opens (Border, Shoreline and
// Guideline Options, Item Labels) and the item notes loop (list, editor,
// list again), each answered through the dialog hook as a user would.
#include "view/QLMView.h"

#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "document/TestDocument.h"
#include "document/UpdateMgr.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassTestItems.h"
#include "items/region/RegionItem.h"
#include "map/GuidelineItem.h"
#include "ui/AddGuidelineDlg.h"
#include "ui/BorderOptionsDlg.h"
#include "ui/GuidelineOptionsDlg.h"
#include "ui/ItemAutoLabelDlg.h"
#include "ui/NotesEditDlg.h"
#include "ui/NotesListDlg.h"
#include "ui/NumericField.h"
#include "ui/ShorelineOptionsDlg.h"
#include "ui/wxComboSlider.h"
#include "ui/wxTreeCheckCtrl.h"
#include "view/OptionDialogs.h"
#include "view/ViewCommandIds.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <limits>

#include "view/MapFrameTest.h"
#include "view/ViewCommands.h"

using Gdiplus::PointF;
using qlmtest::Flush;
using qlmtest::PumpUntil;
using qlmtest::Settle;

namespace {

// Fixture for tests that open a real map window and send menu commands to its view. A test calls
// Open first, then puts a dialog hook on the stack and calls Run while that hook is alive, because
// the hook is what answers the dialog the command opens.
class OptionDialogsGuiTest : public qlmtest::MapFrameTest {
protected:
    // Returns void because ASSERT_NE leaves the function with a plain return. The view, the
    // document and the steps the tests count are usable only after this has run.
    void Open()
    {
        view = m_frame->NewMap(wxSize(800, 600));
        ASSERT_NE(view, nullptr);
        doc = view->GetMapDocument();
        Settle();
        // Cleared after Settle, so that whatever happens while the new map settles does not count
        // as a modification made by the test.
        doc->SetModified(false);
    }
    // Sends the command to the view as a menu event and handles what it left pending before
    // returning, so a test can check the document and the hook's answers on the next line.
    void Run(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        view->ProcessEvent(command);
        Flush();
    }
    // The history's newest position. Tests compare it with a value taken earlier, so what the map
    // recorded before that point does not matter.
    int Steps() const { return doc->GetUndoHistory().GetNewest(); }
    template <class T>
    static T* Control(wxDialog* dialog, int id)
    {
        // Null when the dialog has no window with this id and also when that window is of another
        // type. The cancelling test uses the second case to tell a combo slider from a spin
        // control.
        return dynamic_cast<T*>(dialog->FindWindow(id));
    }

    // Both pointers are null until Open has set them.
    CQLMView* view = nullptr;
    CAtlavantDoc* doc = nullptr;
};

// All the settings are copied by value before the first dialog opens, so the comparisons at the
// end would show a change made through any of the four dialogs.
TEST_F(OptionDialogsGuiTest, CancellingAnyOptionDialogChangesAndRecordsNothing)
{
    Open();
    // Put straight into the list, which records no step and leaves the modified flag as Open
    // cleared it. Both are checked at the end.
    doc->GetGuidelines().push_back(CGuidelineItem());
    // The border lives in two places, the map's undo state and the document itself, so each gets a
    // copy of its own.
    const CMapBorder border = doc->GetDocVars().GetBorder();
    const CMapBorder saved = doc->GetBorder();
    const bool borderShown = doc->GetBorder().IsVisible();
    const CShorelineSettings shoreline = doc->GetDocVars().GetShorelineSettings();
    const CGuidelineProperties guidelines = doc->GetGuidelineProperties();
    const CLabelStyleSet labels = doc->GetDocVars().GetLabelStyles();
    const int steps = Steps();
    const struct {
        int command;
        const char* title;
        int control;  // a control the user changes before cancelling
    } cases[] = {
        {ID_BORDER_OPTIONS, "Border Options", ID_BORDER_MARGIN_X},
        {ID_SHORELINE_OPTIONS, "Shoreline Options", ID_SHORELINE_REACH},
        {ID_GUIDELINE_OPTIONS, "Guideline Options", ID_GUIDELINE_WIDTH},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        qlmtest::UserHook cancel(wxID_CANCEL, [&](wxDialog* dialog) {
            // InitDialog comes before the new value, because filling the fields afterwards would
            // overwrite it. The value is moved by 3 from whatever is shown, so it differs from the
            // stored one: a field reading "12 px" is set to "15 px".
            if (auto* slider = Control<wxComboSlider>(dialog, c.control)) {
                dialog->InitDialog();
                slider->SetValue(wxString::Format(wxS("%d px"), ParseFieldNumber(slider->GetValue()) + 3));
                return;
            }
            // A control that is no combo slider has to be a spin control. The assertion ends only
            // this lambda, but the failure still counts for the test.
            auto* field = Control<wxSpinCtrl>(dialog, c.control);
            ASSERT_NE(field, nullptr);
            field->SetValue(field->GetValue() + 3);
        });
        Run(c.command);
        // Comparing with a list of one title proves two things: the command opened the right
        // dialog, and it opened no second one.
        EXPECT_EQ(cancel.Answered(), std::vector<wxString>{wxString(c.title)});
    }
    {
        // This dialog is handled outside the table because its control is a check box, which is
        // changed by inverting it and not by adding to a number.
        qlmtest::UserHook cancel(wxID_CANCEL, [&](wxDialog* dialog) {
            auto* shown = Control<wxCheckBox>(dialog, ID_AUTO_LABEL_SHOW);
            ASSERT_NE(shown, nullptr);
            shown->SetValue(!shown->GetValue());
        });
        Run(ID_AUTO_LABELS);
        EXPECT_EQ(cancel.Answered(), std::vector<wxString>{wxS("Item Labels")});
    }
    EXPECT_EQ(Steps(), steps);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(doc->GetDocVars().GetBorder() == border);
    EXPECT_TRUE(doc->GetBorder() == saved);
    EXPECT_EQ(doc->GetBorder().IsVisible(), borderShown);
    EXPECT_TRUE(static_cast<const CShoreEdgeProp&>(doc->GetDocVars().GetShorelineSettings()) == shoreline);
    EXPECT_TRUE(doc->GetGuidelineProperties() == guidelines);
    EXPECT_TRUE(doc->GetDocVars().GetLabelStyles() == labels);
}

// OK stores the border in the map's undo state and in the border that is
// saved and drawn, shows it, and is one step; undoing it brings the old
// border back to both.
TEST_F(OptionDialogsGuiTest, BorderOptionsOkIsOneStepThatUndoTakesBackFromTheSavedBorderToo)
{
    Open();
    const int oldSize = doc->GetBorder().GetLineSize();
    const int steps = Steps();
    // The field opens on the stored size with its unit and is given a bare number. With an old
    // size of 10 it reads "10 px", is set to "25", and 25 must arrive in both borders.
    qlmtest::UserHook ok(wxID_OK, [&](wxDialog* dialog) {
        dialog->InitDialog();
        auto* size = Control<wxComboSlider>(dialog, ID_BORDER_LINE_SIZE);
        ASSERT_NE(size, nullptr);
        EXPECT_EQ(size->GetValue(), wxString::Format("%d px", oldSize));
        size->SetValue(wxString::Format("%d", oldSize + 15));
    });
    Run(ID_BORDER_OPTIONS);
    ASSERT_EQ(ok.Answered().size(), 1u);
    EXPECT_EQ(doc->GetDocVars().GetBorder().GetLineSize(), oldSize + 15);
    EXPECT_EQ(doc->GetBorder().GetLineSize(), oldSize + 15);
    EXPECT_TRUE(doc->GetBorder().IsVisible());
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Border"));
    EXPECT_TRUE(doc->IsModified());

    // StepHistory(true) goes back one step and StepHistory(false) goes forward again. The result
    // is asserted because the checks after it mean nothing if no step was taken.
    ASSERT_TRUE(view->StepHistory(true));
    EXPECT_EQ(doc->GetDocVars().GetBorder().GetLineSize(), oldSize);
    EXPECT_EQ(doc->GetBorder().GetLineSize(), oldSize) << "the border saved with the map stayed changed";
    EXPECT_TRUE(doc->GetBorder().IsVisible()) << "undo does not switch the display";
    ASSERT_TRUE(view->StepHistory(false));
    EXPECT_EQ(doc->GetBorder().GetLineSize(), oldSize + 15);
}

// OK switches the effect on; a step is recorded only when the settings
// changed.
TEST_F(OptionDialogsGuiTest, ShorelineOptionsRecordOnlyAChangeAndSwitchTheEffectOn)
{
    Open();
    // Set directly on the settings, which records no step. It makes the first OK a real change
    // even though the hook touches no field.
    doc->GetDocVars().GetShorelineSettings().SetShow(false);
    // Captured by reference, so one hook serves all three runs. While it is negative the dialog is
    // accepted as it opened; once it is set, the hook types it into the reach field.
    int reach = -1;
    qlmtest::UserHook ok(wxID_OK, [&](wxDialog* dialog) {
        dialog->InitDialog();
        if (reach < 0)
            return;
        auto* field = Control<wxComboSlider>(dialog, ID_SHORELINE_REACH);
        ASSERT_NE(field, nullptr);
        field->SetValue(wxString::Format(wxS("%d px"), reach));
    });
    const int steps = Steps();
    Run(ID_SHORELINE_OPTIONS);
    EXPECT_TRUE(doc->GetDocVars().GetShorelineSettings().GetShow());
    EXPECT_TRUE(view->GetShoreline().GetSettings().GetShow()) << "the generator takes them";
    EXPECT_EQ(Steps(), steps + 1) << "switching the effect on is a change";
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Map"));

    // The effect is on by now and the hook still leaves the fields alone, so the dialog returns
    // exactly what is stored.
    Run(ID_SHORELINE_OPTIONS);
    EXPECT_EQ(Steps(), steps + 1) << "the same settings again: no step";

    // Taken from the stored size, so it is certain to differ: a size of 20 gives 27. From here on
    // the hook writes it into the field.
    reach = doc->GetDocVars().GetShorelineSettings().GetSize() + 7;
    Run(ID_SHORELINE_OPTIONS);
    EXPECT_EQ(doc->GetDocVars().GetShorelineSettings().GetSize(), reach);
    EXPECT_EQ(Steps(), steps + 2);
    EXPECT_EQ(ok.Answered().size(), 3u);
}

// The Apply To switches are saved with the map: switching one marks it
// modified even when the dialog is cancelled, and records no step.
TEST_F(OptionDialogsGuiTest, ShorelineSwitchesOfTheLandmassesMarkTheMapModified)
{
    Open();
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 100, 100, 100, 100);
    ASSERT_TRUE(land->IsShorelineVisible());
    // Cleared again after the landmass was added, so that the modified flag checked at the end can
    // come only from the dialog.
    doc->SetModified(false);
    const int steps = Steps();
    qlmtest::UserHook cancel(wxID_CANCEL, [&](wxDialog* dialog) {
        dialog->InitDialog();
        auto* all = Control<wxCheckBox>(dialog, ID_SHORELINE_SELECT_ALL);
        ASSERT_NE(all, nullptr);
        all->SetValue(false);
        // SetValue on a wxCheckBox sends no event, so the click is sent by hand. Without it the
        // dialog would not learn that the box changed.
        wxCommandEvent click(wxEVT_CHECKBOX, ID_SHORELINE_SELECT_ALL);
        click.SetEventObject(all);
        all->GetEventHandler()->ProcessEvent(click);
    });
    Run(ID_SHORELINE_OPTIONS);
    EXPECT_FALSE(land->IsShorelineVisible());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(Steps(), steps);
}

// The look is kept once for the document and once in each guideline, and OK has to reach all of
// them with a single step. Two guidelines are used so that updating only the first one would fail.
TEST_F(OptionDialogsGuiTest, GuidelineOptionsGiveEveryGuidelineTheNewLookInOneStep)
{
    Open();
    // Makes two default guidelines without using the add command, so the history does not move
    // before the steps are counted.
    doc->GetGuidelines().resize(2);
    const int steps = Steps();
    qlmtest::UserHook ok(wxID_OK, [&](wxDialog* dialog) {
        dialog->InitDialog();
        Control<wxComboSlider>(dialog, ID_GUIDELINE_WIDTH)->SetValue(wxS("6 px"));
        Control<wxComboSlider>(dialog, ID_GUIDELINE_OPACITY)->SetValue(wxS("40%"));
    });
    Run(ID_GUIDELINE_OPTIONS);
    EXPECT_EQ(doc->GetGuidelineProperties().GetOutline().GetSize(), 6);
    EXPECT_EQ(doc->GetGuidelineProperties().GetOutline().GetOpacity(), 40);
    for (CGuidelineItem& guideline : doc->GetGuidelines()) {
        const auto* look = static_cast<CGuidelineProperties*>(guideline.GetProperties());
        EXPECT_EQ(look->GetOutline().GetSize(), 6);
        EXPECT_EQ(look->GetOutline().GetOpacity(), 40);
    }
    EXPECT_EQ(Steps(), steps + 1);
    // The step for a new look is expected under the same label as the one for adding a guideline.
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Add Guideline"));
}

// The guideline commands' steps hold the guidelines: Undo takes back an
// added guideline and a new look, Redo brings them again.
TEST_F(OptionDialogsGuiTest, UndoAndRedoTakeBackAndBringAgainAnAddedGuidelineAndANewLook)
{
    Open();
    {
        // This hook takes no fixed answer: the function plays the user and returns the dialog's
        // result itself, here by pressing OK after the fields are filled.
        qlmtest::UserHook add([](wxDialog* dialog) -> int {
            dialog->InitDialog();
            auto* vertical = qlmtest::FindChild<wxRadioButton>(dialog, ID_ADD_GUIDELINE_VERTICAL);
            vertical->SetValue(true);
            // Setting a wxRadioButton from code sends no event, so the choice is announced to the
            // dialog by hand, as a click would do it.
            wxCommandEvent chosen(wxEVT_RADIOBUTTON, ID_ADD_GUIDELINE_VERTICAL);
            chosen.SetEventObject(vertical);
            vertical->GetEventHandler()->ProcessEvent(chosen);
            qlmtest::FindChild<wxComboSlider>(dialog, ID_ADD_GUIDELINE_POSITION)->SetValue(wxS("250"));
            // The position field loses the focus before OK is pressed, as it does when a user
            // moves on from it to the button.
            qlmtest::LoseFocus(dialog, ID_ADD_GUIDELINE_POSITION);
            return qlmtest::PressButton(dialog, wxID_OK);
        });
        Run(ID_ADD_GUIDELINE);
    }
    ASSERT_EQ(doc->GetGuidelines().size(), 1u);
    // GetOrientation is true for a vertical guideline, the kind chosen in the dialog. The same two
    // values are checked again after redo, so a guideline that came back with default values would
    // fail.
    EXPECT_TRUE(doc->GetGuidelines()[0].GetOrientation());
    EXPECT_EQ(doc->GetGuidelines()[0].GetLinePosition(), 250);
    ASSERT_TRUE(view->StepHistory(true));
    EXPECT_TRUE(doc->GetGuidelines().empty());
    ASSERT_TRUE(view->StepHistory(false));
    ASSERT_EQ(doc->GetGuidelines().size(), 1u);
    EXPECT_TRUE(doc->GetGuidelines()[0].GetOrientation());
    EXPECT_EQ(doc->GetGuidelines()[0].GetLinePosition(), 250);

    const double width = doc->GetGuidelineProperties().GetOutline().GetSize();
    // The width set below has to be a new one. If it were 7 already, OK would change nothing and
    // the undo further down would take back the added guideline instead.
    ASSERT_NE(width, 7);
    {
        qlmtest::UserHook ok(wxID_OK, [&](wxDialog* dialog) {
            dialog->InitDialog();
            Control<wxComboSlider>(dialog, ID_GUIDELINE_WIDTH)->SetValue(wxS("7 px"));
        });
        Run(ID_GUIDELINE_OPTIONS);
    }
    // Looks the guideline up in the document on each call. Undo and redo change the list, so a
    // pointer kept from before a step might no longer be valid.
    auto lineWidth = [&] {
        return static_cast<CGuidelineProperties*>(doc->GetGuidelines()[0].GetProperties())->GetOutline().GetSize();
    };
    ASSERT_EQ(doc->GetGuidelineProperties().GetOutline().GetSize(), 7);
    ASSERT_EQ(lineWidth(), 7);
    ASSERT_TRUE(view->StepHistory(true));
    EXPECT_EQ(doc->GetGuidelineProperties().GetOutline().GetSize(), width);
    // Undoing the new look must leave the guideline itself in place, which shows that adding it
    // and changing its look are two separate steps.
    ASSERT_EQ(doc->GetGuidelines().size(), 1u);
    EXPECT_EQ(lineWidth(), width);
    ASSERT_TRUE(view->StepHistory(false));
    EXPECT_EQ(doc->GetGuidelineProperties().GetOutline().GetSize(), 7);
    EXPECT_EQ(lineWidth(), 7);
}

TEST_F(OptionDialogsGuiTest, ItemLabelsRecordOnlyAChangedSetOverAllItems)
{
    Open();
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 100, 100, 100, 100);
    const int steps = Steps();
    {
        // Scoped so that this hook is gone before the one that changes a setting takes over.
        qlmtest::DialogAnswerHook ok(wxID_OK);
        Run(ID_AUTO_LABELS);
        ASSERT_EQ(ok.Answered().size(), 1u);
    }
    EXPECT_EQ(Steps(), steps) << "OK without a change";

    // The dialog opens on the landmass style, so the hook can tick Show without choosing a kind
    // first. The new value is the inverse of the stored one and therefore always a change.
    const int landmass = CLabelStyleSet::GetStyleIndex(ItemType::Landmass);
    const bool shown = doc->GetDocVars().GetLabelStyles().IsShown(landmass);
    qlmtest::UserHook ok(wxID_OK, [&](wxDialog* dialog) { qlmtest::Tick(dialog, ID_AUTO_LABEL_SHOW, !shown); });
    Run(ID_AUTO_LABELS);
    EXPECT_EQ(doc->GetDocVars().GetLabelStyles().IsShown(landmass), !shown);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Auto Label"));
    const CUndoRecord step = doc->GetUndoHistory().GetRecord(Steps());
    // The test never selects the landmass, so its id can be in the newest record only if the step
    // covers unselected items too.
    EXPECT_NE(std::find(step.ItemIds.begin(), step.ItemIds.end(), land->GetId()), step.ItemIds.end())
        << "the step names every item, selected or not";
}

TEST_F(OptionDialogsGuiTest, ItemLabelsEyeClicksRecordOnOKAndOnlyMarkTheMapOnCancel)
{
    Open();
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 100, 100, 100, 100);
    land->SetShowAutoLabel(false);
    Settle();
    doc->SetModified(false);
    const int steps = Steps();
    // Compared at the very end: eye clicks change the landmass's own switch and must leave the
    // map's label styles as they were.
    const CLabelStyleSet before = doc->GetDocVars().GetLabelStyles();
    // The eye of the only landmass, clicked as the user does it.
    auto clickEye = [](wxDialog* dialog) {
        auto* tree = qlmtest::FindChild<wxTreeCheckCtrl>(dialog, ID_AUTO_LABEL_TREE);
        ASSERT_NE(tree, nullptr);
        wxTreeItemIdValue cookie;
        // The landmass's node is the first one below the tree's root. The event names the node, as
        // a click on its state image would.
        const wxTreeItemId node = tree->GetFirstChild(tree->GetRootItem(), cookie);
        ASSERT_TRUE(node.IsOk());
        wxTreeEvent click(wxEVT_TREE_STATE_IMAGE_CLICK, tree, node);
        tree->GetEventHandler()->ProcessEvent(click);
    };
    struct Case {
        const char* what;
        int answer;
        bool click;
        int newSteps;
        bool redrawn;
        bool modified;
    };
    const Case cases[] = {
        {"OK with nothing changed", wxID_OK, false, 0, false, false},
        {"Cancel after an eye click", wxID_CANCEL, true, 0, false, true},
        {"OK after an eye click", wxID_OK, true, 1, true, true},
    };
    // The cases build on each other, because the landmass keeps its switch from one to the next.
    // The eye starts off, stays off in the first case, goes on in the cancelled one and off again
    // in the last. Only that last case adds a step, hence the total of one after the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settle();
        doc->SetModified(false);
        // Emptied for each case, so that an infinite region found afterwards can only come from
        // this case's dialog.
        view->ResetInvalidRegion(Gdiplus::RectF(0, 0, 0, 0));
        ASSERT_FALSE(view->IsInvalidRegionInfinite());
        const int start = Steps();
        const bool eye = land->GetShowAutoLabel();
        {
            qlmtest::UserHook hook(c.answer, [&](wxDialog* dialog) {
                if (c.click)
                    clickEye(dialog);
            });
            // Sent without Run, because Run ends with a Flush and the invalid region has to be
            // read before pending work is handled. The Flush follows at the end of the case.
            wxCommandEvent command(wxEVT_MENU, ID_AUTO_LABELS);
            view->ProcessEvent(command);
            ASSERT_EQ(hook.Answered().size(), 1u);
        }
        EXPECT_EQ(land->GetShowAutoLabel(), c.click ? !eye : eye) << "the switch stays as clicked";
        EXPECT_EQ(Steps(), start + c.newSteps);
        EXPECT_EQ(view->IsInvalidRegionInfinite(), c.redrawn) << "the whole view is redrawn";
        EXPECT_EQ(doc->IsModified(), c.modified);
        Flush();
    }
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Auto Label"));
    EXPECT_TRUE(doc->GetDocVars().GetLabelStyles() == before);
}

TEST_F(OptionDialogsGuiTest, RegionNamesSwitchedOnReachTheLandmassesUndoAndTheSavedMap)
{
    Open();
    CLandmassItem* land = qlmtest::AddLandmass(*doc, 100, 100, 300, 300);
    for (const wchar_t* name : {L"Marsh", L"Heath"}) {
        auto& region = qlmtest::AddChild<CRegionItem>(*land, 120, 120, 50, 50);
        // This is a copy, so the new name reaches the region only when the copy is handed back
        // through SetName on its properties.
        CNameProp text = region.GetProperties()->GetName();
        text.SetName(name);
        region.GetProperties()->SetName(text);
    }
    Settle();
    // The map with its regions is where the history starts.
    ASSERT_TRUE(doc->ResetUndo(50));
    const int region = CLabelStyleSet::GetStyleIndex(ItemType::Region);
    // The names must be off at the start, or ticking Show would change nothing and the pictures
    // before and after could be equal.
    ASSERT_FALSE(doc->GetDocVars().GetLabelStyles().IsShown(region));
    // The pixels over the two regions (and around them, where their names
    // go) as the map shows them.
    const wxRect around(60, 60, 170, 170);
    // Renders the area and returns its colours row by row, 170 x 170 = 28900 values. The area runs
    // from 60 to 230 and the regions from 120 to 170, which leaves 60 on each side for the names.
    // An empty result means the rendering failed.
    auto pixels = [&] {
        std::vector<Gdiplus::ARGB> out;
        const std::unique_ptr<Gdiplus::Bitmap> shown = view->RenderMapArea(around);
        if (!shown)
            return out;
        for (int y = 0; y < around.height; ++y)
            for (int x = 0; x < around.width; ++x) {
                Gdiplus::Color c;
                shown->GetPixel(x, y, &c);
                out.push_back(c.GetValue());
            }
        return out;
    };
    const std::vector<Gdiplus::ARGB> unlabelled = pixels();
    // Guards the comparison after the undo: two failed renderings would both be empty and would
    // count as equal.
    ASSERT_FALSE(unlabelled.empty());
    {
        qlmtest::UserHook ok(wxID_OK, [&](wxDialog* dialog) {
            // The kind comes first, because the Show box and the size that follow apply to the
            // kind chosen. Entry 1 is the regions' style, as the checks on the region index below
            // confirm.
            qlmtest::Choose(dialog, ID_AUTO_LABEL_KIND, 1);
            qlmtest::Tick(dialog, ID_AUTO_LABEL_SHOW, true);
            auto* size = qlmtest::FindChild<wxComboBox>(dialog, ID_AUTO_LABEL_SIZE);
            ASSERT_NE(size, nullptr);
            size->SetValue(wxS("24"));
        });
        Run(ID_AUTO_LABELS);
    }
    Flush();
    EXPECT_NE(pixels(), unlabelled) << "the region names show on the map";
    // The landmass has its own view of the styles, so a change that reached only the document's
    // set would fail here.
    const CLabelStyleSet& used = land->GetLabelStyles();
    EXPECT_TRUE(used.IsShown(region)) << "the landmass draws its regions' names";
    EXPECT_EQ(used.GetFont(region).GetSize(), 24);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Auto Label"));

    // Save and reopen: the styles come back with the map.
    const wxString base = wxFileName::CreateTempFileName(wxS("qlm-labels"));
    // CreateTempFileName creates the file it names, so the map is saved to a second file beside it
    // and both are removed below. The document manager picks the document type by the extension.
    const wxString path = base + wxS(".qlmx");
    ASSERT_TRUE(doc->OnSaveDocument(path));
    wxDocument* reopened = m_frame->GetDocumentManager()->CreateDocument(path, wxDOC_SILENT);
    ASSERT_NE(reopened, nullptr);
    auto* again = wxDynamicCast(reopened->GetFirstView(), CQLMView);
    ASSERT_NE(again, nullptr);
    // The reopened map finishes loading while events are handled, so its styles are read only once
    // its view reports that it is ready.
    ASSERT_TRUE(qlmtest::PumpUntil([&] { return again->IsReady(); }));
    const CLabelStyleSet& read = again->GetMapDocument()->GetDocVars().GetLabelStyles();
    EXPECT_TRUE(read.IsShown(region));
    EXPECT_EQ(read.GetFont(region).GetSize(), 24);
    wxRemoveFile(path);
    wxRemoveFile(base);

    // Undo may put another object in the landmass's place, so the id is kept and the item is
    // looked up again after the step.
    const int landId = land->GetId();
    ASSERT_TRUE(view->StepHistory(true));
    Flush();
    EXPECT_FALSE(doc->GetDocVars().GetLabelStyles().IsShown(region));
    auto* undone = dynamic_cast<CLandmassItem*>(view->FindItemById(landId));
    ASSERT_NE(undone, nullptr);
    EXPECT_FALSE(undone->GetLabelStyles().IsShown(region)) << "undo takes the region names off the map";
    EXPECT_EQ(pixels(), unlabelled);
}

// ---- item notes ------------------------------------------------------------------------------

class ItemNotesGuiTest : public OptionDialogsGuiTest {
protected:
    // Adds a landmass and selects it, so that the notes command has an item to work on. Its name
    // becomes part of the list's title, "Keep Notes". Needs an open map.
    CLandmassItem* SelectedLand()
    {
        CLandmassItem* land = qlmtest::AddLandmass(*doc, 100, 100, 100, 100);
        CNameProp name = land->GetProperties()->GetName();
        name.SetName(wxS("Keep"));
        land->GetProperties()->SetName(name);
        CViewContext context(view->GetViewContext());
        const auto inf = std::numeric_limits<Gdiplus::REAL>::infinity();
        land->SetSelected(true, PointF(-inf, -inf), context);
        return land;
    }
    static CItemNote Note(const wxString& title)
    {
        CItemNote note;
        note.SetTitle(title);
        return note;
    }
    static std::vector<wxString> Titles(const std::vector<CItemNote>& notes)
    {
        std::vector<wxString> titles;
        for (const CItemNote& note : notes)
            titles.push_back(note.GetTitle());
        return titles;
    }
    // The first column of the notes list, from top to bottom. It is empty for a list without notes
    // and also for a dialog that has no such list.
    static std::vector<wxString> Rows(wxDialog* dialog)
    {
        std::vector<wxString> rows;
        if (auto* list = Control<wxListCtrl>(dialog, ID_NOTES_LIST))
            for (int i = 0; i < list->GetItemCount(); ++i)
                rows.push_back(list->GetItemText(i));
        return rows;
    }
};

// New in the list opens the editor on "Untitled 1"; OK stores the note and
// records it as one step; the list opens again with it, and the next New
// proposes "Untitled 2". Cancelling that editor adds nothing.
TEST_F(ItemNotesGuiTest, NewNotesAreNumberedStoredOnOkAndTheListComesBack)
{
    Open();
    CLandmassItem* land = SelectedLand();
    const int steps = Steps();
    std::vector<std::vector<wxString>> listed;
    std::vector<wxString> proposed;
    int shown = 0;
    // Five dialogs are expected: the empty list (New), the editor (OK), the list with one note
    // (New), the editor (Cancel), and the list once more (Cancel). A dialog of any other type is
    // cancelled but still counted, so it upsets the total.
    qlmtest::UserHook user([&](wxDialog* dialog) -> int {
        ++shown;
        if (dynamic_cast<CNotesListDlg*>(dialog)) {
            listed.push_back(Rows(dialog));
            // The rows are added before the count is taken, so the first and second list press New
            // and the third one closes.
            return listed.size() < 3 ? qlmtest::PressButton(dialog, ID_NOTES_NEW) : wxID_CANCEL;
        }
        auto* editor = dynamic_cast<CNotesEditDlg*>(dialog);
        if (!editor)
            return wxID_CANCEL;
        proposed.push_back(editor->GetTitleField()->GetValue());
        if (proposed.size() > 1)
            return wxID_CANCEL;
        editor->GetBody()->WriteText(wxS("A quiet harbour"));
        return wxID_OK;
    });
    Run(ID_ITEM_NOTES);
    // The dialogs may go on after the command has returned, so the test waits for the fifth. The
    // count is checked again after the Flush, which would catch a sixth.
    ASSERT_TRUE(PumpUntil([&] { return shown == 5; })) << shown;
    Flush();
    EXPECT_EQ(shown, 5);
    EXPECT_EQ(user.Answered().front(), wxS("Keep Notes"));
    EXPECT_EQ(proposed, (std::vector<wxString>{wxS("Untitled 1"), wxS("Untitled 2")}));
    EXPECT_EQ(listed, (std::vector<std::vector<wxString>>{{}, {wxS("Untitled 1")}, {wxS("Untitled 1")}}));
    ASSERT_EQ(land->GetNotes().size(), 1u);
    EXPECT_EQ(land->GetNotes()[0].GetTitle(), wxS("Untitled 1"));
    EXPECT_TRUE(land->GetNotes()[0].GetText().Contains(wxS("A quiet harbour")));
    EXPECT_TRUE(doc->IsModified()) << "closing the map must ask";
    EXPECT_EQ(Steps(), steps + 1) << "OK in the editor is one step, cancelling none";
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Notes Change Landmass"));
}

// A note deleted in the list (after the user confirmed) leaves the item
// when the list is closed, as one "Notes Change" step; answering No keeps
// it.
TEST_F(ItemNotesGuiTest, ADeletedNoteLeavesTheItemAsOneNotesChangeStep)
{
    Open();
    CLandmassItem* land = SelectedLand();
    for (const wxChar* title : {wxS("Inn"), wxS("Mill"), wxS("Gate")})
        land->AddNote(Note(title));
    // The landmass with its notes is a state of the history.
    doc->RecordUndoAction(UNDO_SUBJECT_LANDMASS, UNDO_ACTION_ADD, {land->GetId()}, PointF(100, 100),
                          Gdiplus::SizeF(100, 100));
    // Counted after the record above, so the deletion is the only step expected, and undoing it
    // lands on the state that holds all three notes.
    const int steps = Steps();
    // No comes first, because it has to leave "Mill" in row 1 for the second round to delete. Both
    // rounds together give one step, so the refused deletion records nothing.
    for (int answer : {wxID_NO, wxID_YES}) {
        // The hook is called again from inside its own button press: Delete opens a message box,
        // recognised by its text, which gets this round's answer. The list behind it is then
        // closed with Cancel, and a confirmed deletion still holds.
        qlmtest::UserHook user([&](wxDialog* dialog) -> int {
            if (!qlmtest::MessageOf(dialog).empty())
                return answer;
            auto* list = Control<wxListCtrl>(dialog, ID_NOTES_LIST);
            if (!list)
                return wxID_CANCEL;
            list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            qlmtest::PressButton(dialog, ID_NOTES_DELETE);
            return wxID_CANCEL;
        });
        Run(ID_ITEM_NOTES);
        Flush();
    }
    EXPECT_EQ(Titles(land->GetNotes()), (std::vector<wxString>{wxS("Inn"), wxS("Gate")}));
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Notes Change Landmass"));
    const int id = land->GetId();
    ASSERT_TRUE(view->StepHistory(true));
    // The item is fetched by its id, since the pointer from before the undo may no longer be the
    // one in the map.
    ASSERT_NE(view->FindItemById(id), nullptr);
    EXPECT_EQ(Titles(view->FindItemById(id)->GetNotes()),
              (std::vector<wxString>{wxS("Inn"), wxS("Mill"), wxS("Gate")}));
}

// With two children selected, the list shows the notes of the last one
// selected; the editor writes to that item, not to the one the selection
// names first, and an index outside its notes opens no editor.
TEST_F(ItemNotesGuiTest, TheEditorWritesToTheItemWhoseListWasShown)
{
    Open();
    CLandmassItem* base = doc->GetDocVars().GetItems()[0].get();
    auto& first = qlmtest::AddChild<CRegionItem>(*base, 100, 100, 40, 40);
    auto& second = qlmtest::AddChild<CRegionItem>(*base, 200, 100, 40, 40);
    // Fixed ids that differ from each other, so the two regions cannot be taken for one another in
    // a lookup.
    first.SetId(900001);
    second.SetId(900002);
    for (auto* region : {&first, &second}) {
        CNameProp name = region->GetProperties()->GetName();
        name.SetName(region == &first ? wxS("Marsh") : wxS("Fen"));
        region->GetProperties()->SetName(name);
    }
    const CViewContext context(view->GetViewContext());
    // The last argument decides whether the earlier selection is kept: false selects the first
    // region alone, true adds the second to it.
    base->SelectChild(&first, PointF(0, 0), context, false);
    base->SelectChild(&second, PointF(0, 0), context, true);
    // The test depends on the two lookups disagreeing. If both named the same region, writing to
    // the wrong item would go unnoticed.
    ASSERT_EQ(base->GetLastSelectedChild(), &second);
    ASSERT_EQ(view->GetSelectedItem(), &first) << "the fixture needs the selection to name the other child";

    int lists = 0;
    // The first list presses New and each later one is closed. The editor gets the title "Ford"
    // and is accepted.
    qlmtest::UserHook user([&](wxDialog* dialog) -> int {
        if (dynamic_cast<CNotesListDlg*>(dialog))
            return ++lists == 1 ? qlmtest::PressButton(dialog, ID_NOTES_NEW) : wxID_CANCEL;
        auto* editor = dynamic_cast<CNotesEditDlg*>(dialog);
        if (editor)
            editor->GetTitleField()->SetValue(wxS("Ford"));
        return wxID_OK;
    });
    Run(ID_ITEM_NOTES);
    ASSERT_TRUE(PumpUntil([&] { return lists == 2; }));
    EXPECT_EQ(user.Answered(), (std::vector<wxString>{wxS("Fen Notes"), wxS("Item Note"), wxS("Fen Notes")}));
    EXPECT_EQ(Titles(second.GetNotes()), std::vector<wxString>{wxS("Ford")});
    EXPECT_TRUE(first.GetNotes().empty());

    // A note index the item does not have: the list again, no editor.
    view->Commands().Options().EditItemNote(true, 5);
    Flush();
    // Three dialogs from the first round and the list shown again make four. The item has one
    // note, so only index 0 exists and index 5 must not add an "Item Note" editor to the count.
    EXPECT_EQ(user.Answered().size(), 4u);
    EXPECT_EQ(user.Answered().back(), wxS("Fen Notes"));
    EXPECT_EQ(Titles(second.GetNotes()), std::vector<wxString>{wxS("Ford")});
}

// An empty list of answers means that the command opened no dialog at all. The hook would also
// cancel one that did open, so the test would fail and not wait for a user.
TEST_F(ItemNotesGuiTest, NothingSelectedShowsNoList)
{
    Open();
    qlmtest::DialogAnswerHook hook(wxID_CANCEL);
    Run(ID_ITEM_NOTES);
    EXPECT_TRUE(hook.Answered().empty());
}

}  // namespace
