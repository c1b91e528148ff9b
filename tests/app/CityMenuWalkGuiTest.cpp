// Every command of the menu bar on the shipped city map, walked from the
// frame's own menus as a user meets them: once with nothing selected and
// once with a building selected (clicked with the Select Tool). Each entry
// must be enabled exactly where it can work, and an enabled one must do
// what it says: an edit is one undo step that one Undo takes back, a
// dialog opens and is closed again leaving the map as it was, a toggle
// shows its check, a view command changes what is shown and leaves the
// map alone.
#include "app/MainFrameWx.h"

#include "document/SampleMapItems.h"
#include "render/DataFolders.h"
#include "ui/DesktopOpener.h"
#include "view/MapWindow.h"
#include "view/ViewCommands.h"
#include "view/ViewZoom.h"

#include <wx/menu.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/FirstUseFixture.h"
#include "app/MapStateCheck.h"

namespace qlmtest::firstuse {
namespace {

// What an entry does in one state of the map: nothing, for an entry that
// is disabled there.
enum class Outcome {
    Disabled,
    Edit,  // one undo step, which one Undo takes back
    Dialog,  // a window opens; closed unanswered, the map is as it was
    Toggle,  // the entry's check turns (or, among choices, moves to it); again, back
    Shows,  // what the view shows changes; the map stays as it was
    SelectsAll,  // every item of the map selected (its landmasses), the map as it was
    SelectsNone,  // nothing selected, the map as it was
    Keeps,  // no step, no window, the map as it was (a copy, a save)
    Launch,  // a document or page handed to the desktop
    Leaves,  // closes the map or the program: not run here
    History,  // Undo and Redo: run with every edit
};

// With nothing selected, and with the building selected.
struct Expected {
    Outcome none;
    Outcome item;
};

using enum Outcome;

// The entries whose outcomes the menu itself does not tell. The rest follow
// from the entry: a check or radio entry is a toggle, a label ending in
// "..." opens a dialog, any other entry edits; in the Edit menu only with
// the building selected.
const std::map<int, Expected> kOwnRows = {
    {wxID_NEW, {Dialog, Dialog}},
    {8002, {Disabled, Dialog}},  // New From > Selection...
    {wxID_CLOSE, {Leaves, Leaves}},
    {wxID_EXIT, {Leaves, Leaves}},
    // The map as opened holds no change; the second walk follows the
    // first's edits (each undone, none saved).
    {wxID_SAVE, {Disabled, Keeps}},
    {8023, {History, History}},
    {8024, {History, History}},
    {wxID_COPY, {Disabled, Keeps}},
    {wxID_PASTE, {Edit, Edit}},
    {wxID_SELECTALL, {SelectsAll, SelectsAll}},
    {8029, {SelectsNone, SelectsNone}},  // Deselect
    {8031, {Keeps, Keeps}},  // Copy Properties
    {8032, {Keeps, Edit}},  // Paste Properties: nothing to paste onto
    {8033, {Disabled, Keeps}},  // Set Tool Properties
    {8095, {Disabled, Disabled}},  // Delete All Guidelines: the map has none
    {8097, {Shows, Shows}},
    {8098, {Shows, Shows}},
    {8100, {Shows, Shows}},
    {8101, {Shows, Shows}},
    {8102, {Shows, Shows}},  // Full Screen
    {8103, {Disabled, Disabled}},  // Reduce Points...: a building has no points to thin
    {8145, {Launch, Launch}},
    {8147, {Launch, Launch}},
    {8148, {Launch, Launch}},
};

// The Edit menu's entries that want more than one building: two or more
// items (align, merge, group), a group, symbols, an image, an item behind
// the first building in its list (it is at the back).
const int kNeedMore[] = {8040, 8041, 8042, 8043, 8044, 8045, 8052, 8053, 8054, 8057,
                         8059, 8060, 8061, 8062, 8065, 8066, 8069};

std::map<int, Expected> Exceptions()
{
    std::map<int, Expected> rows = kOwnRows;
    for (int id : kNeedMore)
        rows[id] = {Disabled, Disabled};
    return rows;
}

const std::map<int, Expected> kExceptions = Exceptions();

struct Entry {
    int id;
    wxString path;  // "Edit > Flip and Rotate > Flip Horizontal"
    wxItemKind kind;
    bool dots;
    bool editMenu;
    Expected expected;
};

// The command entries of the bar, submenus walked, the file history's
// entries left out (they open the maps last used).
void Walk(wxMenu* menu, const wxString& path, bool editMenu, std::vector<Entry>& out)
{
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        const wxString label = item->GetItemLabelText();
        const wxString here = path + wxS(" > ") + label;
        if (item->IsSubMenu()) {
            Walk(item->GetSubMenu(), here, editMenu, out);
            continue;
        }
        if (item->GetId() >= wxID_FILE1 && item->GetId() <= wxID_FILE9)
            continue;
        Entry e{item->GetId(), here, item->GetKind(), label.EndsWith(wxS("...")), editMenu, {}};
        const Outcome made = e.kind == wxITEM_CHECK || e.kind == wxITEM_RADIO ? Toggle : e.dots ? Dialog : Edit;
        if (auto found = kExceptions.find(e.id); found != kExceptions.end())
            e.expected = found->second;
        else
            e.expected = {editMenu ? Disabled : made, made};
        out.push_back(e);
    }
}

class CityMenuWalk : public TNotedSteps<FirstUse> {
protected:
    void SetUp() override
    {
        m_oldRoot = GetDataRoot();
        SetDataRoot(wxS(QLM_SOURCE_RESOURCES));
        halfZoom = false;
        FirstUse::SetUp();
        CDesktopOpener::SetLauncher([this](const wxString& target) {
            launched.push_back(target);
            return true;
        });
    }
    void TearDown() override
    {
        CDesktopOpener::SetLauncher(nullptr);
        FirstUse::TearDown();
        SetDataRoot(m_oldRoot);
    }

    // A copy of the shipped city map in the home folder, opened: Save
    // writes the copy.
    void OpenCity()
    {
        const wxString copy = wxString(m_home) + wxS("/City Sample.qlm");
        ASSERT_TRUE(wxCopyFile(ShippedSampleMap(wxS(QLM_SOURCE_RESOURCES), wxS("City Sample")), copy));
        ASSERT_NE(frame->GetDocumentManager()->CreateDocument(copy, wxDOC_SILENT), nullptr);
        ASSERT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView()->IsReady(); }));
        view = GetActiveView();
        Settle();
    }
    CItem* BuildingAt(size_t i) const
    {
        const std::vector<CItem*> buildings = ItemsOfTypeAtAnyDepth(*view, ItemType::Building);
        return i < buildings.size() ? buildings[i] : nullptr;
    }
    CItem* Building() const { return BuildingAt(0); }
    static PointF Middle(CItem& item)
    {
        const Gdiplus::RectF box = item.GetBounds(false);
        return PointF(box.X + box.Width / 2, box.Y + box.Height / 2);
    }
    void Click(CItem* item)
    {
        ASSERT_NE(item, nullptr);
        if (view->GetViewContext().ToolId != TOOL_SELECT)
            PickTool(wxS("Select Tool (V)"));
        ClickMap(Middle(*item));
        ASSERT_TRUE(item->IsSelected());
    }
    // The map at 50 % about the first building (Actual Pixels and Fit To
    // Screen each change that), with nothing selected or
    // with that building clicked with the Select Tool. For the Edit menu,
    // the item clipboard and the copied properties first hold a second
    // building (of another look), as Copy and Copy Properties leave them.
    void Prepare(bool withItem, bool clipboards)
    {
        CItem* building = Building();
        ASSERT_NE(building, nullptr);
        view->ClearAllSelections(true);
        view->Commands().Zoom().ZoomAboutPoint(Middle(*building), 0.5);
        Settle();
        if (clipboards) {
            ASSERT_NO_FATAL_FAILURE(Click(BuildingAt(1)));
            Command(wxID_COPY);
            Command(8031);
            view->ClearAllSelections(true);
            Settle();
        }
        if (withItem)
            ASSERT_NO_FATAL_FAILURE(Click(building));
    }
    wxMenuItem* Item(int id) const { return frame->GetMenuBar()->FindItem(id); }
    bool Enabled(int id)
    {
        frame->GetMenuBar()->UpdateMenus();
        wxMenuItem* item = Item(id);
        return item && item->IsEnabled();
    }
    bool Checked(int id) const
    {
        frame->GetMenuBar()->UpdateMenus();
        wxMenuItem* item = Item(id);
        return item && item->IsCheckable() && item->IsChecked();
    }
    // The entries of the submenu holding id that are choices among
    // themselves: every entry checkable and exactly one checked. Empty for
    // an entry that checks on its own.
    std::vector<int> Choices(int id) const
    {
        wxMenuItem* entry = Item(id);
        wxMenu* menu = entry ? entry->GetMenu() : nullptr;
        if (!menu)
            return {};
        frame->GetMenuBar()->UpdateMenus();
        std::vector<int> ids;
        int checked = 0;
        for (wxMenuItem* item : menu->GetMenuItems()) {
            if (item->IsSeparator())
                continue;
            if (!item->IsCheckable())
                return {};
            ids.push_back(item->GetId());
            checked += item->IsChecked();
        }
        return checked == 1 ? ids : std::vector<int>{};
    }
    int CheckedOf(const std::vector<int>& ids) const
    {
        for (int id : ids)
            if (Checked(id))
                return id;
        return 0;
    }
    std::set<wxWindow*> Windows() const
    {
        std::set<wxWindow*> shown;
        for (wxWindow* w : wxTopLevelWindows)
            if (w->IsShown() && w != frame)
                shown.insert(w);
        return shown;
    }
    struct Seen {
        double zoom;
        wxPoint scroll;
        int selected;
        bool full;
        bool operator==(const Seen&) const = default;
    };
    // The items selected, and those not, at any depth.
    std::pair<int, int> Selected() const
    {
        std::pair<int, int> counts{0, 0};
        std::function<void(CItem*)> visit = [&](CItem* item) {
            (item->IsSelected() ? counts.first : counts.second)++;
            if (CParentItem::IsParentType(item->GetType()))
                for (int t = 0; t < kItemTypeCount; ++t)
                    if (std::vector<CItem*>* children = CParentItem::AsParent(item)->GetChildrenOfType(t))
                        for (CItem* child : *children)
                            visit(child);
        };
        for (int i = 1; i < view->GetItemCount(); ++i)
            visit(view->GetItemAt(i));
        return counts;
    }
    Seen Shown() const
    {
        return {view->GetZoom(), view->GetScrollPosition(), Selected().first, frame->IsFullScreen()};
    }
    int Newest() const { return view->GetMapDocument()->GetUndoHistory().GetNewest(); }

    void Try(const Entry& e, bool withItem);

    std::vector<wxString> launched;

private:
    wxString m_oldRoot;
};

void CityMenuWalk::Try(const Entry& e, bool withItem)
{
    SCOPED_TRACE(e.path.utf8_string() + (withItem ? " (building selected)" : " (nothing selected)"));
    const Outcome expected = withItem ? e.expected.item : e.expected.none;
    ASSERT_NO_FATAL_FAILURE(Prepare(withItem, e.editMenu));
    const bool enabled = Enabled(e.id);
    if (expected != History)
        EXPECT_EQ(enabled, expected != Disabled);
    if (!enabled || expected == Leaves || expected == History)
        return;
    const MapState before = StateOf(*view);
    const int step = Step(), newest = Newest();
    const Seen seen = Shown();
    const bool wasChecked = Checked(e.id);
    const std::vector<int> choices = Choices(e.id);
    const int choiceBefore = CheckedOf(choices);
    const std::set<wxWindow*> windows = Windows();
    const size_t launches = launched.size();
    std::vector<wxString> dialogs;
    {
        UserHook user([&](wxDialog* dialog) {
            dialogs.push_back(dialog->GetTitle() + wxS(": ") + MessageOf(dialog));
            return int(wxID_CANCEL);
        });
        Command(e.id);
        Settle();
    }
    if (!view || view != GetActiveView())
        view = GetActiveView();
    ASSERT_NE(view, nullptr);
    std::set<wxWindow*> opened;
    for (wxWindow* w : Windows())
        if (!windows.count(w))
            opened.insert(w);
    const bool mapSame = [&] {
        const MapState after = StateOf(*view);
        if (after.items.size() != before.items.size())
            return false;
        for (size_t i = 0; i < after.items.size(); ++i)
            if (!(after.items[i] == before.items[i]))
                return false;
        return after.border == before.border && after.grid == before.grid && after.gridShown == before.gridShown;
    }();

    // A toggle may tell something (a language takes effect on the next
    // start) and, for a setting of the map, record a step.
    if (expected != Dialog && expected != Toggle)
        EXPECT_EQ(dialogs, std::vector<wxString>{});
    if (expected != Edit && expected != Toggle) {
        EXPECT_EQ(Newest(), newest);
        EXPECT_TRUE(mapSame);
    }
    switch (expected) {
    case Edit:
        EXPECT_EQ(Step(), step + 1);
        EXPECT_EQ(Newest(), step + 1);
        EXPECT_TRUE(Enabled(kUndo));
        Command(kUndo);
        EXPECT_EQ(Step(), step);
        ExpectSame(before, StateOf(*view), "after one Undo");
        break;
    case Dialog:
        EXPECT_TRUE(!dialogs.empty() || !opened.empty());
        break;
    case Toggle:
        if (choices.empty()) {
            EXPECT_NE(Checked(e.id), wasChecked);
            Command(e.id);
            EXPECT_EQ(Checked(e.id), wasChecked);
        } else {
            EXPECT_TRUE(Checked(e.id));
            EXPECT_EQ(CheckedOf(choices), e.id);
            if (choiceBefore && choiceBefore != e.id)
                Command(choiceBefore);
            EXPECT_EQ(CheckedOf(Choices(e.id)), choiceBefore);
        }
        ExpectSame(before, StateOf(*view), "toggled back");
        break;
    case Shows:
        EXPECT_FALSE(Shown() == seen);
        // Full screen is left with Escape, typed on the map.
        if (frame->IsFullScreen()) {
            view->GetCanvas()->SetFocus();
            Flush();
            wxUIActionSimulator().Char(WXK_ESCAPE);
            EXPECT_TRUE(PumpUntil([&] { return !frame->IsFullScreen(); }));
            Settle();
        }
        break;
    case SelectsAll:
        for (int i = 1; i < view->GetItemCount(); ++i)
            EXPECT_TRUE(view->GetItemAt(i)->IsSelected()) << i;
        break;
    case SelectsNone:
        EXPECT_EQ(Selected().first, 0);
        break;
    case Launch:
        EXPECT_EQ(launched.size(), launches + 1);
        break;
    default:
        break;
    }
    for (wxWindow* w : Windows())
        if (!windows.count(w))
            w->Close(true);
    Settle();
}

TEST_F(CityMenuWalk, EveryCommandIsEnabledWhereItWorksAndDoesWhatItSays)
{
    ASSERT_NO_FATAL_FAILURE(OpenCity());
    std::vector<Entry> entries;
    ASSERT_TRUE(PumpUntil([&] { return frame->IsFullMenuBar(); }));
    wxMenuBar* bar = frame->GetMenuBar();
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        Walk(bar->GetMenu(i), bar->GetMenuLabelText(i), bar->GetMenuLabelText(i) == wxS("Edit"), entries);
    ASSERT_GT(entries.size(), 100u);
    for (bool withItem : {false, true})
        for (const Entry& e : entries) {
            Try(e, withItem);
            if (!view)
                return;
        }
}

}  // namespace
}  // namespace qlmtest::firstuse
