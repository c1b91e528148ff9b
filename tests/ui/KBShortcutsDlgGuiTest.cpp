// The keyboard shortcuts reference: the rows of each group, the key texts
// made with the modifier word, the width of the key column, and the dark
// theme.
#include "ui/KBShortcutsDlg.h"

#include "items/base/ItemRegistry.h"
#include "records/ToolTable.h"

#include "support/GuiTestSupport.h"

#include <wx/listctrl.h>
#include <wx/radiobut.h>

#include <algorithm>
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
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows.front(), std::pair(wxString("Undo last action"), wxString("Ctrl + Z")));
    // Redo's three keys, the second and third on rows of their own.
    EXPECT_EQ(rows[1], std::pair(wxString("Redo action"), wxString("Ctrl + Shift + Y")));
    EXPECT_EQ(rows[2], std::pair(wxString(), wxString("Ctrl + Y")));
    EXPECT_EQ(rows[3], std::pair(wxString(), wxString("Ctrl + Shift + Z")));
    EXPECT_EQ(rows[9], std::pair(wxString("Zoom in"), wxString("Ctrl + +")));
    EXPECT_EQ(rows[15], std::pair(wxString("Copy properties"), wxString("Ctrl + Shift + C")));
    EXPECT_EQ(rows.back(), std::pair(wxString("Lock properties"), wxString("Ctrl + 3")));
}

TEST(KBShortcutsDlgGuiTest, EachGroupListsItsOwnRows)
{
    CKBShortcutsDlg dialog(0, nullptr);
    wxListCtrl* list = dialog.GetShortcutList();
    const size_t counts[] = {20, 7, 12, 3};
    for (int group : {0, 3, 2, 1}) {
        PickGroup(dialog, group);
        EXPECT_EQ(size_t(list->GetItemCount()), counts[group]) << group;
    }

    PickGroup(dialog, 1);
    const Rows navigation = RowsOf(list);
    EXPECT_EQ(navigation[0], std::pair(wxString("Vertical scroll"), wxString("Mouse Wheel")));
    EXPECT_EQ(navigation[1], std::pair(wxString("Horizontal scroll"), wxString("Ctrl + Shift + Mouse Wheel")));
    EXPECT_EQ(navigation[6], std::pair(wxString("Shows map in actual pixel size"), wxString("Ctrl + 1")));

    PickGroup(dialog, 5);
    const Rows drawing = RowsOf(list);
    EXPECT_EQ(drawing[1].first, wxS("Re-generate fractal segment"));
    EXPECT_EQ(drawing[2], std::pair(wxString(), wxString("Shift + Mouse wheel forward")));
    EXPECT_EQ(drawing[4], std::pair(wxString(), wxString("Shift + Mouse wheel back")));
    EXPECT_EQ(drawing[0].first, wxS("Snap line segment to 45\u00B0 increments"));
    // After the rows of the tools that can be picked.
    EXPECT_NE(std::find(drawing.begin(), drawing.end(),
                        std::pair(wxString("Disable snapping while drawing"), wxString("Hold Ctrl"))),
              drawing.end());

    dialog.FillShortcutList(6);
    EXPECT_EQ(list->GetItemCount(), 0);
}

// The keys of the tools that cannot be picked are left out, in "Tool
// Selection" and in "Drawing"; the list follows the tools as they become
// available.
TEST(KBShortcutsDlgGuiTest, TheKeysOfToolsThatCannotBePickedAreLeftOut)
{
    CItemRegistry& registry = CItemRegistry::Instance();
    const ItemTypeFactories features = registry.GetFactories(ItemType::Feature);
    const ItemTypeFactories lights = registry.GetFactories(ItemType::LightSource);
    const auto letters = [] {
        CKBShortcutsDlg dialog(0, nullptr);
        PickGroup(dialog, 4);
        wxString keys;
        for (const auto& [action, key] : RowsOf(dialog.GetShortcutList())) {
            EXPECT_EQ(key.length(), 1u) << action;
            keys += key;
        }
        return keys;
    };
    const auto drawing = [] {
        CKBShortcutsDlg dialog(0, nullptr);
        PickGroup(dialog, 5);
        std::vector<wxString> actions;
        for (const auto& [action, key] : RowsOf(dialog.GetShortcutList()))
            actions.push_back(action);
        return actions;
    };
    const auto has = [](const std::vector<wxString>& actions, const char* action) {
        return std::find(actions.begin(), actions.end(), wxString(action)) != actions.end();
    };
    // In the list's order, each with its tool.
    const std::pair<char, int> tools[] = {
        {'V', TOOL_SELECT},   {'M', TOOL_BOX_SELECT}, {'T', TOOL_TRANSFORM}, {'H', TOOL_PAN},
        {'Z', TOOL_ZOOM},     {'P', TOOL_PARTITION},  {'E', TOOL_MEASURE},   {'O', TOOL_EDIT_SHAPE},
        {'F', TOOL_FEATURE},  {'L', TOOL_LABEL},      {'K', TOOL_LINK},      {'N', TOOL_LINE},
        {'B', TOOL_SHAPE},    {'I', TOOL_LIGHT_SOURCE}, {'R', TOOL_WINDROSE}};
    for (const bool drawn : {false, true}) {
        SCOPED_TRACE(drawn);
        for (auto [type, factories] : {std::pair(ItemType::Feature, features), std::pair(ItemType::LightSource, lights)}) {
            factories.drawn = drawn;
            registry.Register(type, factories);
        }
        wxString expected;
        for (const auto& [letter, tool] : tools)
            if (registry.IsToolAvailable(tool))
                expected += letter;
        EXPECT_EQ(letters(), expected);
        EXPECT_EQ(expected.Contains(wxS("F")), drawn);
        const bool lights = registry.IsToolAvailable(TOOL_LIGHT_SOURCE);
        const std::vector<wxString> actions = drawing();
        for (const char* action : {"Feature tool, change scale", "Feature tool, change rotation"})
            EXPECT_EQ(has(actions, action), drawn) << action;
        for (const char* action : {"Lighting tool, change radius", "Lighting tool, change angle"})
            EXPECT_EQ(has(actions, action), lights) << action;
        EXPECT_TRUE(has(actions, "Any shape pen, change fixed size"));
    }
    registry.Register(ItemType::Feature, features);
    registry.Register(ItemType::LightSource, lights);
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
