/*
 * Drives the SVG import dialog through its own controls and compares what they show with what the
 * dialog's getters return. Open builds the dialog and hands it paths, size and map state before a
 * test touches a control; the helpers then look controls up by id in that one dialog. Message
 * boxes and modal runs are answered by a UserHook, which has to exist before the step that shows
 * them. The mapping from tree text to item type is checked separately, without a dialog.
 */
#include "ui/SVGImportDlg.h"

#include <gtest/gtest.h>

// Group names resolve to a concrete type, as "Dungeon Items" does to Cave, and a text with no type
// to import, such as "Label", gives None.
TEST(SvgImportTypes, ANodeOfTheTypeTreeGivesItsItemType)
{
    struct Case {
        const char* shown;
        ItemType type;
    } const cases[] = {
        {"Overland Items", ItemType::Landmass}, {"Dungeon Items", ItemType::Cave},
        {"Travel Route", ItemType::TravelRoute}, {"Boundary", ItemType::Boundary},
        {"Closed Area", ItemType::ClosedArea},  {"Stair", ItemType::Stairs},
        {"Wall", ItemType::Wall},                {"Label", ItemType::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SvgImportTypeOf(wxString::FromUTF8(c.shown)), c.type) << c.shown;
}

#include "support/GuiTestSupport.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <memory>

namespace {

using qlmtest::FindChild;

// Open has to run before any other helper, since they all search the dialog it makes.
class SVGImportDlgTest : public ::testing::Test {
protected:
    // Width and height are the size shown at 100% scale. mapSize is ignored unless hasMap is true.
    void Open(const std::vector<CSVGPathInfo>& infos, double width, double height, bool hasMap = false,
              wxSize mapSize = wxSize(0, 0))
    {
        dialog = std::make_unique<CSVGImportDlg>(0, nullptr, 8999, wxS("SVG Import Items"));
        dialog->SetPaths(infos);
        dialog->SetSizes(width, height);
        dialog->SetHasCurrentMap(hasMap);
        if (hasMap)
            dialog->SetMapSize(mapSize.x, mapSize.y);
    }
    void TearDown() override
    {
        // A wxWidgets top-level window is deleted through Destroy, so the pointer is released
        // first; otherwise unique_ptr would delete the same window again.
        if (dialog)
            dialog.release()->Destroy();
    }
    wxString Text(int id) { return FindChild<wxTextCtrl>(dialog.get(), id)->GetValue(); }
    void Radio(int id) { qlmtest::PickRadio(dialog.get(), id); }
    // Replaces the selection with the given zero-based rows. The list allows several rows, so each
    // SetSelection adds one.
    void SelectPaths(const std::vector<int>& rows)
    {
        auto* list = FindChild<wxListBox>(dialog.get(), CSVGImportDlg::ID_PATH_LIST);
        list->DeselectAll();
        for (int row : rows)
            list->SetSelection(row);
        // wxListBox sends no event when code changes its selection. One event is sent by hand
        // after the last row is set, so the dialog sees the finished selection.
        wxCommandEvent event(wxEVT_LISTBOX, CSVGImportDlg::ID_PATH_LIST);
        event.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(event);
    }
    wxTreeCtrl* Tree() { return FindChild<wxTreeCtrl>(dialog.get(), CSVGImportDlg::ID_TYPE_TREE); }
    // The tree row shown with that text.
    wxTreeItemId Row(const wxString& text)
    {
        wxTreeCtrl* tree = Tree();
        // Searches with an explicit stack. The last child pushed is looked at first, so of two
        // siblings with the same text the lower one is returned.
        std::vector<wxTreeItemId> todo{tree->GetRootItem()};
        while (!todo.empty()) {
            const wxTreeItemId item = todo.back();
            todo.pop_back();
            if (item != tree->GetRootItem() && tree->GetItemText(item) == text)
                return item;
            wxTreeItemIdValue cookie;
            for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk(); c = tree->GetNextChild(item, cookie))
                todo.push_back(c);
        }
        // An invalid id means that no row has the text.
        return wxTreeItemId();
    }
    // An empty string means that no row is selected.
    wxString SelectedRow()
    {
        // The tree keeps its current row when no row is selected.
        const wxTreeItemId item = Tree()->GetSelection();
        return item.IsOk() && Tree()->IsSelected(item) ? Tree()->GetItemText(item) : wxString();
    }

    std::unique_ptr<CSVGImportDlg> dialog;
};

// The flag marks a closed path: "coast" refuses an open type such as Road, while the other two
// accept any type.
const std::vector<CSVGPathInfo> kPaths = {{wxS("coast"), true}, {wxS("river"), false}, {wxS("road"), false}};

}  // namespace

TEST_F(SVGImportDlgTest, OpensOnTheFirstPathAsLandmassAtFullSize)
{
    Open(kPaths, 200, 100);
    EXPECT_EQ(FindChild<wxListBox>(dialog.get(), CSVGImportDlg::ID_PATH_LIST)->GetCount(), 3u);
    EXPECT_TRUE(FindChild<wxCheckBox>(dialog.get(), CSVGImportDlg::ID_IMPORT_PATH)->GetValue());
    EXPECT_EQ(SelectedRow(), wxS("Landmass"));
    EXPECT_EQ(Text(CSVGImportDlg::ID_WIDTH), wxS("200.00"));
    EXPECT_EQ(Text(CSVGImportDlg::ID_HEIGHT), wxS("100.00"));
    EXPECT_EQ(Text(CSVGImportDlg::ID_SCALE), wxS("100.00%"));
    EXPECT_TRUE(FindChild<wxRadioButton>(dialog.get(), CSVGImportDlg::ID_NEW_MAP)->GetValue());
    // Without an open map there is nothing to import into or fit to, so both choices are disabled.
    EXPECT_FALSE(FindChild<wxRadioButton>(dialog.get(), CSVGImportDlg::ID_CURRENT_MAP)->IsEnabled());
    EXPECT_FALSE(FindChild<wxRadioButton>(dialog.get(), CSVGImportDlg::ID_FIT)->IsEnabled());
    EXPECT_TRUE(dialog->IsNewMapTarget());

    // Typing a scale shows the scaled size.
    FindChild<wxTextCtrl>(dialog.get(), CSVGImportDlg::ID_SCALE)->SetValue(wxS("50"));
    // 200 x 50 / 100 = 100 and 100 x 50 / 100 = 50. The typed text needs no percent sign.
    EXPECT_EQ(Text(CSVGImportDlg::ID_WIDTH), wxS("100.00"));
    EXPECT_EQ(Text(CSVGImportDlg::ID_HEIGHT), wxS("50.00"));
    EXPECT_DOUBLE_EQ(dialog->GetScalePercent(), 50.0);
}

TEST_F(SVGImportDlgTest, FitTakesTheSmallerRatioOfTheOpenMap)
{
    Open(kPaths, 200, 200, true, wxSize(1000, 500));
    // The current map has to be picked before Fit, which is disabled while a new map is the
    // target.
    Radio(CSVGImportDlg::ID_CURRENT_MAP);
    EXPECT_FALSE(dialog->IsNewMapTarget());
    Radio(CSVGImportDlg::ID_FIT);
    // The ratios are 1000 / 200 = 5 and 500 / 200 = 2.5. The smaller one wins, giving 250% and a
    // width of 200 x 2.5 = 500, so the drawing stays within the map.
    EXPECT_EQ(Text(CSVGImportDlg::ID_SCALE), wxS("250.00%"));
    EXPECT_EQ(Text(CSVGImportDlg::ID_WIDTH), wxS("500.00"));
    EXPECT_FALSE(FindChild<wxTextCtrl>(dialog.get(), CSVGImportDlg::ID_SCALE)->IsEnabled());
    // Back to a new map: the fitted scale stays, Fit is off.
    Radio(CSVGImportDlg::ID_NEW_MAP);
    EXPECT_DOUBLE_EQ(dialog->GetScalePercent(), 250.0);
    EXPECT_FALSE(FindChild<wxRadioButton>(dialog.get(), CSVGImportDlg::ID_FIT)->IsEnabled());
    EXPECT_TRUE(dialog->IsNewMapTarget());
}

TEST_F(SVGImportDlgTest, ItemTypesGoToTheSelectedPaths)
{
    Open(kPaths, 10, 10);
    // Answers each message with OK. Answered() gains an entry per dialog, so an empty list proves
    // that no message has appeared yet.
    qlmtest::UserHook hook(wxID_OK, nullptr);

    // Open paths take any type; a group gives its first type.
    SelectPaths({1, 2});
    Tree()->SelectItem(Row(wxS("River")));
    Tree()->SelectItem(Row(wxS("Dungeon Items")));
    std::vector<CImportPathEntry> entries = dialog->GetPaths();
    // Entries keep the order of kPaths, so 1 and 2 are the two selected rows.
    EXPECT_EQ(entries[1].ItemType, int(ItemType::Cave));
    EXPECT_EQ(entries[2].ItemType, int(ItemType::Cave));
    Tree()->SelectItem(Row(wxS("River")));
    SelectPaths({2});
    EXPECT_EQ(SelectedRow(), wxS("River"));
    SelectPaths({1, 2});
    EXPECT_EQ(SelectedRow(), wxS("River"));

    // A closed path refuses an open type: the message, and Landmass for all.
    EXPECT_TRUE(hook.Answered().empty());
    // One closed path in the selection is enough to refuse Road for all of it: row 1 is open and
    // was River, yet it falls back to Landmass too.
    SelectPaths({0, 1});
    Tree()->SelectItem(Row(wxS("Road")));
    ASSERT_EQ(hook.Answered().size(), 1u);
    EXPECT_EQ(hook.Answered()[0], wxS("Quillmere"));
    entries = dialog->GetPaths();
    EXPECT_EQ(entries[0].ItemType, int(ItemType::Landmass));
    EXPECT_EQ(entries[1].ItemType, int(ItemType::Landmass));
    EXPECT_EQ(SelectedRow(), wxS("Landmass"));
    // Paths of different types leave the tree without a selection.
    SelectPaths({1, 2});
    // Row 1 became Landmass in the refusal, but row 2 was not selected then and is still River.
    EXPECT_EQ(SelectedRow(), wxString());

    // An unticked path keeps its type, is not imported, and the tree is off.
    SelectPaths({2});
    qlmtest::Tick(dialog.get(), CSVGImportDlg::ID_IMPORT_PATH, false);
    EXPECT_FALSE(Tree()->IsEnabled());
    entries = dialog->GetPaths();
    EXPECT_FALSE(entries[2].Import);
    EXPECT_EQ(entries[2].ItemType, int(ItemType::River));
    // Only the selected path was unticked; its neighbour is still imported.
    EXPECT_TRUE(entries[1].Import);
}

TEST_F(SVGImportDlgTest, AScaleBelowOnePercentIsRefusedAtOK)
{
    Open(kPaths, 10, 10);
    FindChild<wxTextCtrl>(dialog.get(), CSVGImportDlg::ID_SCALE)->SetValue(wxS("abc"));
    // Text that is no number counts as 0, which is below the limit of 1%.
    EXPECT_DOUBLE_EQ(dialog->GetScalePercent(), 0.0);
    // The user presses OK; a message box is answered and recorded.
    std::vector<wxString> messages;
    std::vector<int> pressed;
    qlmtest::UserHook hook([&](wxDialog* shown) {
        // The message box opens while OK is being pressed, so this hook is entered a second time
        // before PressButton returns.
        if (shown != dialog.get()) {
            messages.push_back(qlmtest::MessageOf(shown));
            return int(wxID_OK);
        }
        const int result = qlmtest::PressButton(shown, CSVGImportDlg::ID_OK);
        pressed.push_back(result);
        // wxID_NONE means that OK left the dialog open. Cancel then ends ShowModal, so a refusal
        // shows up below as wxID_CANCEL.
        return result == wxID_NONE ? int(wxID_CANCEL) : result;
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].Find(wxS("1%")), wxNOT_FOUND);
    FindChild<wxTextCtrl>(dialog.get(), CSVGImportDlg::ID_SCALE)->SetValue(wxS("1.5"));
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    // Still the one message from the first run: 1.5 is accepted without another.
    EXPECT_EQ(messages.size(), 1u);
}
