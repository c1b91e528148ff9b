// The keyboard shortcuts reference: the rows of each group, the key texts
// made with the modifier word, the width of the key column, and the dark
// theme.
#include "ui/KBShortcutsDlg.h"

#include "support/GuiTestSupport.h"

#include <wx/listctrl.h>
#include <wx/radiobut.h>

#include <utility>
#include <vector>

namespace {

using Rows = std::vector<std::pair<wxString, wxString>>;

Rows RowsOf(wxListCtrl* list)
{
    Rows rows;
    for (long i = 0; i < list->GetItemCount(); ++i)
        rows.emplace_back(list->GetItemText(i, 0), list->GetItemText(i, 1));
    return rows;
}

// The user picks a group's radio button.
void PickGroup(CKBShortcutsDlg& dialog, int group)
{
    auto* button = wxDynamicCast(dialog.FindWindow(ID_KB_SHORTCUTS_FIRST_GROUP + group), wxRadioButton);
    ASSERT_NE(button, nullptr);
    button->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, button->GetId());
    event.SetInt(1);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

TEST(KBShortcutsDlgGuiTest, OpensOnFileAndEditWithItsRows)
{
    CKBShortcutsDlg dialog(0, nullptr);
    EXPECT_EQ(dialog.GetTitle(), wxS("Keyboard Shortcuts"));
    auto* first = wxDynamicCast(dialog.FindWindow(ID_KB_SHORTCUTS_FIRST_GROUP), wxRadioButton);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetValue());
    const Rows rows = RowsOf(dialog.GetShortcutList());
    ASSERT_EQ(rows.size(), 18u);
    EXPECT_EQ(rows.front(), std::pair(wxString("Undo last action"), wxString("Ctrl + Z")));
    EXPECT_EQ(rows[7], std::pair(wxString("Zoom in"), wxString("Ctrl + +")));
    EXPECT_EQ(rows[13], std::pair(wxString("Copy properties"), wxString("Ctrl + Shift + C")));
    EXPECT_EQ(rows.back(), std::pair(wxString("Lock properties"), wxString("Ctrl + 3")));
}

TEST(KBShortcutsDlgGuiTest, EachGroupListsItsOwnRows)
{
    CKBShortcutsDlg dialog(0, nullptr);
    wxListCtrl* list = dialog.GetShortcutList();
    const size_t counts[] = {18, 7, 12, 3, 15, 16};
    for (int group : {5, 0, 3, 2, 4, 1}) {
        PickGroup(dialog, group);
        EXPECT_EQ(size_t(list->GetItemCount()), counts[group]) << group;
    }

    PickGroup(dialog, 1);
    const Rows navigation = RowsOf(list);
    EXPECT_EQ(navigation[0], std::pair(wxString("Vertical scroll"), wxString("Mouse Wheel")));
    EXPECT_EQ(navigation[1], std::pair(wxString("Horizontal scroll"), wxString("Ctrl + Shift + Mouse Wheel")));
    EXPECT_EQ(navigation[6], std::pair(wxString("Shows map in actual pixel size"), wxString("Ctrl + 1")));

    PickGroup(dialog, 4);
    wxString letters;
    for (const auto& [action, key] : RowsOf(list)) {
        EXPECT_EQ(key.length(), 1u) << action;
        letters += key;
    }
    EXPECT_EQ(letters, wxS("VMTHZPEOFLKNBIR"));

    PickGroup(dialog, 5);
    const Rows drawing = RowsOf(list);
    EXPECT_EQ(drawing[1].first, wxS("Re-generate fractal segment"));
    EXPECT_EQ(drawing[2], std::pair(wxString(), wxString("Shift + Mouse wheel forward")));
    EXPECT_EQ(drawing[4], std::pair(wxString(), wxString("Shift + Mouse wheel back")));
    EXPECT_EQ(drawing[0].first, wxS("Snap line segment to 45\u00B0 increments"));
    EXPECT_EQ(drawing[11], std::pair(wxString("Disable snapping while drawing"), wxString("Hold Ctrl")));

    dialog.FillShortcutList(6);
    EXPECT_EQ(list->GetItemCount(), 0);
}

TEST(KBShortcutsDlgGuiTest, TheKeyColumnKeepsTheHeadingWidthWhereTheGroupSaysSo)
{
    CKBShortcutsDlg dialog(0, nullptr);
    wxListCtrl* list = dialog.GetShortcutList();
    const int heading = list->GetTextExtent(wxS("Shortcut")).x;
    // Single letters are far narrower than the heading.
    PickGroup(dialog, 4);
    EXPECT_GE(list->GetColumnWidth(1), heading);
    PickGroup(dialog, 3);
    EXPECT_GE(list->GetColumnWidth(1), list->GetTextExtent(wxS("Shift + Mouse click and drag")).x);
}

TEST(KBShortcutsDlgGuiTest, TheDarkTheme)
{
    CKBShortcutsDlg dark(1, nullptr);
    EXPECT_EQ(dark.GetBackgroundColour(), wxColour(37, 37, 38));
    ASSERT_EQ(dark.GetChildren().size(), 9u);  // six radio buttons, the line, the list, Close
    for (wxWindow* child : dark.GetChildren()) {
        EXPECT_EQ(child->GetBackgroundColour(), wxColour(37, 37, 38));
        EXPECT_EQ(child->GetForegroundColour(), wxColour(241, 241, 241));
    }
    CKBShortcutsDlg plain(0, nullptr);
    EXPECT_NE(plain.GetBackgroundColour(), wxColour(37, 37, 38));
}

}  // namespace
