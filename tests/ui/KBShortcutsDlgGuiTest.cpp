// The keyboard shortcuts reference: every key the menus bind, every tool
// letter and every key of the map canvas is listed, in the words of the
// menus and the palette; the keys of tools that cannot be picked are left
// out; the key column's width and the dark theme.
#include "ui/KBShortcutsDlg.h"

#include "app/MainFrameWx.h"
#include "items/base/ItemRegistry.h"
#include "records/ToolTable.h"
#include "view/ViewKeyTable.h"

#include "support/GuiTestSupport.h"
#include "support/ShortcutRows.h"

#include <wx/listctrl.h>
#include <wx/radiobut.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

using Rows = qlmtest::ShortcutRowList;
using qlmtest::KeysOf;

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

// The rows of the group with that label, as the user sees them after
// picking its button; empty when there is none.
Rows GroupRows(CKBShortcutsDlg& dialog, const wxString& label)
{
    for (int g = 0; g < dialog.GetGroupCount(); ++g) {
        auto* button = wxDynamicCast(dialog.FindWindow(ID_KB_SHORTCUTS_FIRST_GROUP + g), wxRadioButton);
        if (button && button->GetLabel() == label) {
            PickGroup(dialog, g);
            return RowsOf(dialog.GetShortcutList());
        }
    }
    return {};
}

bool Has(const Rows& rows, const wxString& action, const wxString& key)
{
    return std::find(rows.begin(), rows.end(), std::pair(action, key)) != rows.end();
}

// Each key of the menus is listed under its menu with the menu's label, the
// frame's second keys of a command on the rows after the label's; the
// table's own accelerators and the toolkit's keys of the stock commands are
// among them.
TEST(KBShortcutsDlgGuiTest, EveryKeyOfTheMenusIsListedUnderItsMenuWithItsLabel)
{
    const std::vector<MenuShortcut> menuKeys = CMainFrameWx::GetMenuShortcuts();
    CKBShortcutsDlg dialog(0, nullptr, menuKeys);
    EXPECT_EQ(dialog.GetTitle(), wxS("Keyboard Shortcuts"));
    auto* first = wxDynamicCast(dialog.FindWindow(ID_KB_SHORTCUTS_FIRST_GROUP), wxRadioButton);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetValue());
    EXPECT_EQ(first->GetLabel(), wxS("File"));

    for (const MenuShortcut& entry : menuKeys) {
        SCOPED_TRACE(entry.label);
        const Rows rows = GroupRows(dialog, entry.menu);
        const std::vector<wxString> keys = KeysOf(rows, entry.label);
        EXPECT_NE(std::find(keys.begin(), keys.end(), ShortcutKeyText(entry.key)), keys.end());
    }
    // The keys the menu table gives its entries, each under the label.
    int table = 0;
    for (int command = 8000; command < 8200; ++command) {
        const wxString accelerator = CMainFrameWx::GetMenuAccelerator(command);
        if (accelerator.empty())
            continue;
        ++table;
        const auto entry = std::find_if(menuKeys.begin(), menuKeys.end(),
                                        [&](const MenuShortcut& e) { return e.command == command; });
        ASSERT_NE(entry, menuKeys.end()) << accelerator;
        EXPECT_EQ(entry->key.ToString(), accelerator);
    }
    EXPECT_GE(table, 15);  // the walk saw the table

    const Rows file = GroupRows(dialog, wxS("File"));
    EXPECT_TRUE(Has(file, wxS("Print..."), wxS("Ctrl + P")));
    EXPECT_TRUE(Has(file, wxS("Open..."), wxS("Ctrl + O")));  // the toolkit's own
    EXPECT_TRUE(Has(file, wxS("Close"), wxS("Ctrl + W")));
    EXPECT_TRUE(Has(file, wxS("Exit"), wxS("Ctrl + Q")));
    const Rows edit = GroupRows(dialog, wxS("Edit"));
    EXPECT_EQ(KeysOf(edit, wxS("Redo")),
              (std::vector<wxString>{wxS("Ctrl + Shift + Y"), wxS("Ctrl + Y"), wxS("Ctrl + Shift + Z")}));
    EXPECT_TRUE(Has(edit, wxS("Copy"), wxS("Ctrl + C")));
    EXPECT_TRUE(Has(edit, wxS("Delete"), wxS("Delete")));
    EXPECT_TRUE(Has(edit, wxS("Send to Back"), wxS("Ctrl + Shift + B")));  // in a submenu
    const Rows view = GroupRows(dialog, wxS("View"));
    EXPECT_EQ(KeysOf(view, wxS("Zoom In")), (std::vector<wxString>{wxS("Ctrl + +"), wxS("Ctrl + Keypad +")}));
    EXPECT_TRUE(GroupRows(dialog, wxS("Help")).empty());  // no keys, no group
}

// Each letter that picks a tool is listed with the tool's palette tooltip;
// each key the map canvas takes is listed with its table's texts.
TEST(KBShortcutsDlgGuiTest, EveryToolLetterAndCanvasKeyIsListed)
{
    CKBShortcutsDlg dialog(0, nullptr);
    const Rows tools = GroupRows(dialog, wxS("Tool Selection"));
    int letters = 0;
    for (int letter = 'A'; letter <= 'Z'; ++letter) {
        const int tool = GetToolOfLetter(letter);
        if (tool == TOOL_NONE || !CItemRegistry::Instance().IsToolAvailable(tool))
            continue;
        ++letters;
        const wxString key(wxUniChar{letter});
        const auto row = std::find_if(tools.begin(), tools.end(), [&](const auto& r) { return r.second == key; });
        ASSERT_NE(row, tools.end()) << char(letter);
        EXPECT_EQ(row->first + wxS(" (") + key + wxS(")"), wxGetTranslation(FindToolInfo(tool)->tooltip));
    }
    EXPECT_EQ(size_t(letters), tools.size());
    EXPECT_TRUE(Has(tools, wxS("Box Select Tool"), wxS("M")));

    const Rows canvas = GroupRows(dialog, wxS("Map Window"));
    ASSERT_EQ(canvas.size(), GetViewKeys().size());
    for (const ViewKey& key : GetViewKeys())
        EXPECT_TRUE(Has(canvas, wxGetTranslation(key.action), wxGetTranslation(key.keyText))) << key.action;
    // The keys the canvas acts on, by their words in the list.
    const std::pair<int, const char*> taken[] = {
        {WXK_ESCAPE, "Esc"}, {' ', "Space (hold)"}, {'W', "W"}, {'S', "S"}, {'A', "A, D (while drawing)"},
        {'D', "A, D (while drawing)"}, {WXK_HOME, "Home, End, Delete (typing a label)"}};
    for (const auto& [code, text] : taken) {
        EXPECT_NE(FindViewKeyWork(code, false), ViewKeyWork::None) << text;
        // A structured binding is not captured by clang 14's lambdas.
        const char* const keys = text;
        EXPECT_NE(std::find_if(canvas.begin(), canvas.end(), [&](const auto& r) { return r.second == keys; }),
                  canvas.end())
            << text;
    }
    EXPECT_EQ(FindViewKeyWork(WXK_LEFT, true), ViewKeyWork::Scroll);
    EXPECT_EQ(FindViewKeyWork(WXK_NUMPAD0, true), ViewKeyWork::FitToScreen);
    EXPECT_EQ(FindViewKeyWork(WXK_NUMPAD0, false), ViewKeyWork::None);
    EXPECT_EQ(FindViewKeyWork('Q', false), ViewKeyWork::None);

    const Rows mouse = GroupRows(dialog, wxS("Mouse"));
    EXPECT_TRUE(Has(mouse, wxS("Horizontal scroll"), wxS("Ctrl + Shift + Mouse Wheel")));
    EXPECT_TRUE(Has(mouse, wxS("Disable snapping while drawing"), wxS("Hold Ctrl")));
    dialog.FillShortcutList(dialog.GetGroupCount());
    EXPECT_EQ(dialog.GetShortcutList()->GetItemCount(), 0);
}

// The keys of the tools that cannot be picked are left out, the letters and
// the mouse's rows; the list follows the tools as they become available.
TEST(KBShortcutsDlgGuiTest, TheKeysOfToolsThatCannotBePickedAreLeftOut)
{
    CItemRegistry& registry = CItemRegistry::Instance();
    const ItemTypeFactories features = registry.GetFactories(ItemType::Feature);
    const ItemTypeFactories lights = registry.GetFactories(ItemType::LightSource);
    const auto letters = [] {
        CKBShortcutsDlg dialog(0, nullptr);
        wxString keys;
        for (const auto& [action, key] : GroupRows(dialog, wxS("Tool Selection"))) {
            EXPECT_EQ(key.length(), 1u) << action;
            keys += key;
        }
        return keys;
    };
    const auto mouse = [] {
        CKBShortcutsDlg dialog(0, nullptr);
        std::vector<wxString> actions;
        for (const auto& [action, key] : GroupRows(dialog, wxS("Mouse")))
            actions.push_back(action);
        return actions;
    };
    const auto has = [](const std::vector<wxString>& actions, const char* action) {
        return std::find(actions.begin(), actions.end(), wxString(action)) != actions.end();
    };
    // In the palette's order, each with its tool.
    const std::pair<char, int> tools[] = {
        {'M', TOOL_BOX_SELECT}, {'V', TOOL_SELECT}, {'T', TOOL_TRANSFORM}, {'P', TOOL_PARTITION},
        {'O', TOOL_EDIT_SHAPE}, {'Z', TOOL_ZOOM},   {'H', TOOL_PAN},       {'E', TOOL_MEASURE},
        {'K', TOOL_LINK},       {'L', TOOL_LABEL},  {'N', TOOL_LINE},      {'B', TOOL_SHAPE},
        {'F', TOOL_FEATURE},    {'I', TOOL_LIGHT_SOURCE}, {'R', TOOL_WINDROSE}};
    for (const bool drawn : {false, true}) {
        SCOPED_TRACE(drawn);
        for (auto [type, factories] : {std::pair(ItemType::Feature, features), std::pair(ItemType::LightSource, lights)}) {
            factories.drawn = drawn;
            registry.Register(type, factories);
        }
        std::set<char> expected;
        for (const auto& [letter, tool] : tools)
            if (registry.IsToolAvailable(tool))
                expected.insert(letter);
        const wxString shown = letters();
        EXPECT_EQ(std::set<char>(shown.utf8_str().data(), shown.utf8_str().data() + shown.length()), expected);
        EXPECT_EQ(shown.Contains(wxS("F")), drawn);
        const bool lit = registry.IsToolAvailable(TOOL_LIGHT_SOURCE);
        const std::vector<wxString> actions = mouse();
        for (const char* action : {"Feature tool, change scale", "Feature tool, change rotation"})
            EXPECT_EQ(has(actions, action), drawn) << action;
        for (const char* action : {"Lighting tool, change radius", "Lighting tool, change angle"})
            EXPECT_EQ(has(actions, action), lit) << action;
        EXPECT_TRUE(has(actions, "Any shape pen, change fixed size"));
    }
    registry.Register(ItemType::Feature, features);
    registry.Register(ItemType::LightSource, lights);
}

TEST(KBShortcutsDlgGuiTest, TheKeyColumnIsAsWideAsItsKeysAndAtLeastItsHeading)
{
    CKBShortcutsDlg dialog(0, nullptr);
    wxListCtrl* list = dialog.GetShortcutList();
    const int heading = list->GetTextExtent(wxS("Shortcut")).x;
    // Single letters are far narrower than the heading.
    GroupRows(dialog, wxS("Tool Selection"));
    EXPECT_GE(list->GetColumnWidth(1), heading);
    GroupRows(dialog, wxS("Mouse"));
    EXPECT_GE(list->GetColumnWidth(1), list->GetTextExtent(wxS("Shift + Mouse click (Color Palette)")).x);
}

TEST(KBShortcutsDlgGuiTest, TheDarkTheme)
{
    CKBShortcutsDlg dark(1, nullptr, CMainFrameWx::GetMenuShortcuts());
    EXPECT_EQ(dark.GetBackgroundColour(), wxColour(37, 37, 38));
    // A radio button a group, the line, the list, Close.
    ASSERT_EQ(dark.GetChildren().size(), size_t(dark.GetGroupCount() + 3));
    for (wxWindow* child : dark.GetChildren()) {
        EXPECT_EQ(child->GetBackgroundColour(), wxColour(37, 37, 38));
        EXPECT_EQ(child->GetForegroundColour(), wxColour(241, 241, 241));
    }
    CKBShortcutsDlg plain(0, nullptr);
    EXPECT_NE(plain.GetBackgroundColour(), wxColour(37, 37, 38));
}

}  // namespace
