// The keys and panes of every day, used through the program's own frame as
// a new user meets them: every key named for Redo redoes, the shortcuts
// list and the README name the keys the menus and the frame bind, a nudge
// from the keyboard takes the shoreline along, and the tool palette shows
// every tool at every icon size.
#include "app/MainFrameWx.h"

#include "map/MeasureToolItem.h"
#include "map/Shoreline.h"
#include "ui/CustomTreeCtrl.h"
#include "ui/KBShortcutsDlg.h"
#include "ui/LayersWnd.h"
#include "ui/NewMapDlg.h"
#include "ui/PresetPaletteWnd.h"
#include "ui/SizeSettingsDlg.h"
#include "ui/wxCollapsibleSleak.h"
#include "view/ViewEvents.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/regex.h>

#include <dlfcn.h>

#include <map>
#include <set>
#include <utility>

#include "app/FirstUseFixture.h"
#include "support/ShortcutRows.h"

// Last: their macros clash with names the program's headers use (the
// mouse wheel is turned through the X server).
#include <X11/Xlib.h>

namespace qlmtest::firstuse {
namespace {

using Rows = ShortcutRowList;

// The rows of the keyboard shortcuts list as Help > View Keyboard
// Shortcuts... shows them: those of the group with that label, or of every
// group.
Rows ShortcutRows(const wxString& group = wxString())
{
    CKBShortcutsDlg dialog(0, nullptr, CMainFrameWx::GetMenuShortcuts());
    wxListCtrl* list = dialog.GetShortcutList();
    Rows rows;
    for (int g = 0; g < dialog.GetGroupCount(); ++g) {
        if (!group.empty() && dialog.GetGroupLabel(g) != group)
            continue;
        dialog.FillShortcutList(g);
        for (long i = 0; i < list->GetItemCount(); ++i)
            rows.emplace_back(list->GetItemText(i, 0), list->GetItemText(i, 1));
    }
    return rows;
}

// A key as the menus write it ("Ctrl+Shift+Y"), from the list's "Ctrl +
// Shift + Y" or the README's "Ctrl+Shift+Y"; empty when it names no key.
wxString Key(wxString text)
{
    text.Replace(wxS(" "), wxString());
    text.Replace(wxS("Keypad+"), wxS("KP_ADD"));
    text.Replace(wxS("Keypad-"), wxS("KP_SUBTRACT"));
    wxAcceleratorEntry entry;
    return entry.FromString(wxS("x\t") + text) ? entry.ToString() : wxString();
}

// The pixels of two pictures of one size whose colour or alpha differ by
// more than 2.
int Differing(const std::vector<Gdiplus::ARGB>& a, const std::vector<Gdiplus::ARGB>& b)
{
    if (a.size() != b.size())
        return int(std::max(a.size(), b.size()));
    int differing = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)) > 2) {
                ++differing;
                break;
            }
    return differing;
}

// A notch of the mouse wheel where the pointer is: down (towards the user)
// or up.
void TurnWheel(bool down)
{
    using FakeButton = int (*)(Display*, unsigned int, int, unsigned long);
    const auto fake = reinterpret_cast<FakeButton>(dlsym(RTLD_DEFAULT, "XTestFakeButtonEvent"));
    ASSERT_NE(fake, nullptr);
    Display* display = wxGetX11Display();
    fake(display, down ? 5 : 4, True, 0);
    fake(display, down ? 5 : 4, False, 0);
    XFlush(display);
}

class EverydayUse : public FirstUse {
protected:
    // The pentagon drawn and undone: Redo has one step to take.
    void DrawAndUndo()
    {
        ASSERT_NE(DrawPentagon(), nullptr);
        Command(kUndo);
        ASSERT_EQ(view->GetItemCount(), itemsBefore);
    }
    int Current() const { return view->GetMapDocument()->GetUndoHistory().GetCurrent(); }
    // Settings > Size Settings... with the icon size chosen (0 Small, 2
    // Large) and OK.
    void ChooseIcons(int size)
    {
        UserHook user(wxID_OK, [size](wxDialog* d) {
            auto* sizes = static_cast<CSizeSettingsDlg*>(d);
            sizes->GetIconChoice()->SetSelection(size);
            wxCommandEvent picked(wxEVT_CHOICE, ID_SIZE_SETTINGS_ICONS);
            picked.SetInt(size);
            sizes->GetEventHandler()->ProcessEvent(picked);
        });
        Command(8121);  // Settings > Size Settings...
        Settle();
        ASSERT_EQ(frame->GetToolPalette()->GetUISize(), size);
    }
    // Turns the mouse wheel over the palette until the button lies in its
    // view (its whole height and its picture: a scroll bar may lie over the
    // margin of the last column); whether it does.
    bool ScrollPaletteTo(wxBitmapToggleButton* button)
    {
        CToolWnd* palette = frame->GetToolPalette();
        const wxRect view(palette->ClientToScreen(wxPoint(0, 0)), palette->GetClientSize());
        wxUIActionSimulator sim;
        sim.MouseMove(view.GetLeft() + 5, view.GetTop() + view.height / 2);
        Settle();
        const auto inView = [&] { return view.Contains(button->GetScreenRect().Deflate(12, 0)); };
        for (int turns = 0; turns < 40 && !inView(); ++turns) {
            // The scroll waited for: one that came late would move the
            // button from under the click.
            const int start = palette->GetViewStart().y;
            TurnWheel(button->GetScreenRect().GetBottom() > view.GetBottom());
            PumpUntil([&] { return palette->GetViewStart().y != start; });
            Settle();
        }
        return inView();
    }
    // A key typed on the map as the user types it.
    void TypeOnMap(int key, int modifiers = wxMOD_NONE)
    {
        view->GetCanvas()->SetFocus();
        Flush();
        wxUIActionSimulator sim;
        sim.Char(key, modifiers);
        Flush();
    }
    // The keys the full menu bar and the frame bind, by command; and each
    // entry's label as the menus show it.
    void ReadBindings(std::map<int, std::set<wxString>>& keys, std::map<wxString, int>& labels)
    {
        // A bar just built: the labels as the tables give them.
        frame->BuildMenuBar();
        wxMenuBar* bar = frame->GetMenuBar();
        ASSERT_NE(bar, nullptr);
        std::function<void(wxMenu*)> walk = [&](wxMenu* menu) {
            for (wxMenuItem* item : menu->GetMenuItems()) {
                if (item->IsSubMenu()) {
                    walk(item->GetSubMenu());
                    continue;
                }
                if (std::unique_ptr<wxAcceleratorEntry> accel{item->GetAccel()}) {
                    keys[item->GetId()].insert(accel->ToString());
                    labels[item->GetItemLabelText()] = item->GetId();
                }
            }
        };
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            walk(bar->GetMenu(i));
        for (const wxAcceleratorEntry& entry : CMainFrameWx::GetFrameAccelerators())
            keys[entry.GetCommand()].insert(entry.ToString());
    }
};

// Ctrl+Shift+Y, the key of Edit > Redo, and every key the shortcuts list
// names beside it redo exactly one step, before and after the menus were
// brought up to date.
TEST_F(EverydayUse, EveryKeyNamedForRedoRedoesOneStep)
{
    DrawAndUndo();
    wxMenuBar* bar = frame->GetMenuBar();
    bar->UpdateMenus();
    wxMenuItem* redo = bar->FindItem(kRedo);
    ASSERT_NE(redo, nullptr);
    const std::unique_ptr<wxAcceleratorEntry> label{redo->GetAccel()};
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->ToString(), wxS("Ctrl+Shift+Y"));

    std::set<wxString> keys{label->ToString()};
    for (const wxString& key : KeysOf(ShortcutRows(wxS("Edit")), wxS("Redo")))
        keys.insert(Key(key));
    EXPECT_EQ(keys, (std::set<wxString>{wxS("Ctrl+Shift+Y"), wxS("Ctrl+Y"), wxS("Ctrl+Shift+Z")}));
    for (const wxString& key : keys) {
        SCOPED_TRACE(key);
        wxAcceleratorEntry entry;
        ASSERT_TRUE(entry.FromString(wxS("x\t") + key));
        if (Current() == stepBefore + 1)
            Command(kUndo);
        ASSERT_EQ(Current(), stepBefore);
        bar->UpdateMenus();
        int modifiers = wxMOD_CONTROL;
        if (entry.GetFlags() & wxACCEL_SHIFT)
            modifiers |= wxMOD_SHIFT;
        TypeOnMap(wxTolower(entry.GetKeyCode()), modifiers);
        ASSERT_TRUE(PumpUntil([&] { return Current() == stepBefore + 1; }));
        Flush();
        EXPECT_EQ(Current(), stepBefore + 1);
        EXPECT_EQ(view->GetItemCount(), itemsBefore + 1);
    }
}

// The shortcuts list names, with each menu label, every key the menus and
// the frame bind to the command and no other; the user's documents (the
// README, the user guide) name keys bound to it, the menu's own among
// them.
TEST_F(EverydayUse, TheReadmeAndTheShortcutsListAgreeWithTheMenus)
{
    NewMap();
    std::map<int, std::set<wxString>> bound;
    std::map<wxString, int> labels;
    ReadBindings(bound, labels);
    ASSERT_FALSE(labels.empty());

    // Every key bound to a command is listed with the command's label, and
    // the list names no other key for it.
    const Rows rows = ShortcutRows();
    std::map<int, std::set<wxString>> listed;
    for (const auto& [label, command] : labels) {
        SCOPED_TRACE(label);
        for (const wxString& text : KeysOf(rows, label)) {
            const wxString key = Key(text);
            EXPECT_FALSE(key.empty()) << text;
            listed[command].insert(key);
        }
        EXPECT_EQ(listed[command], bound[command]);
    }

    // The README and the user guide name an entry and its keys in brackets
    // after it.
    wxString readme, guide;
    ASSERT_TRUE(wxFFile(wxS(QLM_SOURCE_RESOURCES "/../README.md")).ReadAll(&readme));
    ASSERT_TRUE(wxFFile(wxS(QLM_SOURCE_RESOURCES "/../docs/USER-GUIDE.md")).ReadAll(&guide));
    readme += wxS("\n") + guide;
    wxRegEx blanks(wxS("[[:space:]]+"));
    blanks.ReplaceAll(&readme, wxS(" "));
    wxRegEx token(wxS("((Ctrl|Shift|Alt)\\+)+[^ ,;)]+"));
    int named = 0;
    for (const auto& [label, command] : labels) {
        wxString quoted = label;
        for (const char* special : {"\\", ".", "+", "(", ")", "[", "]", "?", "*", "^", "$", "|", "{", "}"})
            quoted.Replace(wxString::FromUTF8(special), wxS("\\") + wxString::FromUTF8(special));
        wxRegEx mention(wxS("[ >\"]") + quoted + wxS("\"? \\(([^)]*)\\)"));
        ASSERT_TRUE(mention.IsValid()) << label;
        wxString rest = readme;
        while (mention.Matches(rest)) {
            SCOPED_TRACE(label);
            size_t start = 0, length = 0;
            mention.GetMatch(&start, &length, 0);
            wxString inside = mention.GetMatch(rest, 1);
            rest = rest.Mid(start + length);
            std::set<wxString> keys;
            while (token.Matches(inside)) {
                size_t at = 0, size = 0;
                token.GetMatch(&at, &size, 0);
                keys.insert(Key(inside.Mid(at, size)));
                inside = inside.Mid(at + size);
            }
            if (keys.empty())
                continue;
            ++named;
            for (const wxString& key : keys)
                EXPECT_EQ(bound[command].count(key), 1u) << key << " is not bound to " << label;
            wxMenuItem* item = frame->GetMenuBar()->FindItem(command);
            const std::unique_ptr<wxAcceleratorEntry> accel{item->GetAccel()};
            EXPECT_EQ(keys.count(accel->ToString()), 1u) << label;
        }
    }
    // Undo, Redo, the grid, the locks, the layer order, the zoom, printing.
    EXPECT_GE(named, 12);
}

// Each letter of the list's "Tool Selection" group picks the tool whose name
// carries it, and the status bar names the tool it picked until a tool is
// picked on the palette; the letters of the tools that cannot be picked are
// not listed and pick nothing.
TEST_F(EverydayUse, TheToolLettersListedAreTheOnesThatPickATool)
{
    NewMap();
    const auto message = [&] { return frame->GetStatusBar()->GetStatusText(kStatusMessageField); };
    const auto toolOfLetter = [](const wxString& letter) {
        for (int t = 0; t < TOOL_NONE; ++t)
            if (wxGetTranslation(FindToolInfo(t)->tooltip).EndsWith(wxS("(") + letter + wxS(")")))
                return t;
        return int(TOOL_NONE);
    };
    std::set<wxString> listed;
    for (const auto& [action, letter] : ShortcutRows(wxS("Tool Selection"))) {
        SCOPED_TRACE(action);
        const int tool = toolOfLetter(letter);
        ASSERT_NE(tool, TOOL_NONE) << letter;
        listed.insert(letter);
        // From another tool: the Select Tool, or the Pan Tool for V.
        PickTool(tool == TOOL_SELECT ? wxS("Pan Tool (H)") : wxS("Select Tool (V)"));
        EXPECT_EQ(message(), wxString());
        TypeOnMap(wxTolower(letter[0]));
        EXPECT_TRUE(PumpUntil([&] { return frame->GetViewContext().ToolId == tool; }));
        EXPECT_TRUE(message().Contains(wxGetTranslation(FindToolInfo(tool)->tooltip))) << message();
        PressEscape();
    }
    for (int t = 0; t < TOOL_NONE; ++t) {
        const wxString tooltip = wxGetTranslation(FindToolInfo(t)->tooltip);
        if (!tooltip.EndsWith(wxS(")")))
            continue;
        const wxString letter = tooltip.Mid(tooltip.length() - 2, 1);
        if (listed.count(letter))
            continue;
        SCOPED_TRACE(tooltip);
        EXPECT_FALSE(CItemRegistry::Instance().IsToolAvailable(t));
        PickTool(wxS("Select Tool (V)"));
        TypeOnMap(wxTolower(letter[0]));
        EXPECT_EQ(frame->GetViewContext().ToolId, TOOL_SELECT);
        EXPECT_EQ(message(), wxString());
    }
    EXPECT_GE(listed.size(), 8u);
}

// With the Transform Tool, Shift+Arrow moves the selected landmass and its
// shoreline with it: once the generator is done, the effect the map draws
// is what a redraw of the whole map gives. The list says the arrows move with that
// tool; with the Select Tool they move nothing.
TEST_F(EverydayUse, AShiftArrowNudgeTakesTheShorelineAlong)
{
    CLandmassItem* land = DrawSelectedPentagon();
    ASSERT_NE(land, nullptr);
    CQLMView* map = view;
    CShoreline& shoreline = map->GetShoreline();
    // The generator done with the requests made, and the map told so (its
    // status cleared and the map drawn again).
    const auto settled = [&](int renders) {
        const bool rendered =
            PumpUntil([&] { return shoreline.IsSettled() && shoreline.GetRenderCount() > renders; });
        Flush();
        return rendered && PumpUntil([&] { return frame->GetStatusBar()->GetStatusText(1).empty(); });
    };
    int renders = shoreline.GetRenderCount();
    Command(8083);  // Map > Show Shorelines
    ASSERT_TRUE(map->GetShorelineSettings().GetShow());
    ASSERT_TRUE(settled(renders));
    Flush();
    const wxSize size = map->GetMapDocument()->GetDocVars().GetMapSettings().Size;
    const auto effect = [&] {
        Gdiplus::Bitmap page(size.x, size.y, Gdiplus::PixelFormat32bppPARGB);
        Gdiplus::Graphics g(&page);
        g.Clear(Gdiplus::Color(0));
        shoreline.Draw(g, size);
        return Pixels(&page);
    };
    const std::vector<Gdiplus::ARGB> before = effect();

    const Rows edit = ShortcutRows(wxS("Map Window"));
    EXPECT_EQ(KeysOf(edit, wxS("Move selected item by larger increment")),
              std::vector<wxString>{wxS("Shift + Arrows (Transform Tool)")});
    const RectF start = land->GetBounds(false);
    TypeOnMap(WXK_RIGHT, wxMOD_SHIFT);
    EXPECT_NEAR(land->GetBounds(false).X, start.X, 0.01) << "the Select Tool nudges nothing";

    PickTool(wxS("Transform Tool (T)"));
    ASSERT_TRUE(land->IsSelected());
    const int step = Current();
    renders = shoreline.GetRenderCount();
    TypeOnMap(WXK_RIGHT, wxMOD_SHIFT);
    ASSERT_TRUE(PumpUntil([&] { return Current() == step + 1; }));
    EXPECT_NEAR(land->GetBounds(false).X, start.X + 11, 0.01);
    ASSERT_TRUE(settled(renders));
    Flush();
    const std::vector<Gdiplus::ARGB> nudged = effect();
    EXPECT_GT(Differing(nudged, before), 0);

    // The whole map drawn afresh.
    renders = shoreline.GetRenderCount();
    map->DrawShoreline(RectF(0, 0, 0, 0));
    ASSERT_TRUE(settled(renders));
    Flush();
    // An area drawn again alone may round an edge pixel otherwise than the
    // whole map drawn at once, by a step of alpha.
    EXPECT_EQ(Differing(effect(), nudged), 0) << "the shoreline stayed behind";
}

// Settings > Size Settings... with Large icons: the palette stays inside
// the frame, and every tool can be scrolled to and clicked; the presets
// pane shows "Apply" whole. Back to Small, the buttons and the palette are
// as they were.
TEST_F(EverydayUse, AtLargeIconsEveryPaletteToolCanBeReachedAndClicked)
{
    // The frame of a small screen.
    frame->SetSize(wxSize(1024, 768));
    Settle();
    NewMap();
    CToolWnd* palette = frame->GetToolPalette();
    const auto buttons = [&] {
        std::vector<wxRect> rects;
        for (int t = 0; t < TOOL_NONE; ++t)
            rects.push_back(palette->GetToolButton(t)->GetRect());
        return rects;
    };
    const std::vector<wxRect> small = buttons();
    const wxSize smallPalette = palette->GetSize();
    ChooseIcons(2);
    const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    const wxRect shown = palette->GetScreenRect();
    EXPECT_TRUE(client.Contains(shown)) << shown.GetBottom() << " below " << client.GetBottom();
    for (int t = 0; t < TOOL_NONE; ++t) {
        wxBitmapToggleButton* button = palette->GetToolButton(t);
        const wxString name = wxGetTranslation(FindToolInfo(t)->tooltip);
        SCOPED_TRACE(name);
        EXPECT_GE(button->GetSize().x, 48);
        // Scrolled to with the mouse wheel over the palette.
        EXPECT_TRUE(ScrollPaletteTo(button)) << button->GetScreenRect().GetBottom();
        EXPECT_TRUE(button->IsShownOnScreen());
        if (button->IsEnabled())
            PickTool(name);
    }
    // "Apply" and the buttons beside it whole, inside the presets pane.
    CPresetPaletteWnd* presets = frame->GetPresetPane();
    const wxRect pane(presets->ClientToScreen(wxPoint(0, 0)), presets->GetClientSize());
    wxCheckBox* apply = presets->GetApplyCheck(CPresetPaletteWnd::AllPage);
    EXPECT_GE(apply->GetSize().x, apply->GetBestSize().x);
    EXPECT_TRUE(pane.Contains(apply->GetScreenRect()));
    for (int id : {ID_PRESETS_NEW_THEME, ID_PRESETS_DELETE_THEME, ID_PRESETS_BOOKMARK, ID_PRESETS_MOVE,
                   ID_PRESETS_DELETE}) {
        const wxRect button = presets->GetButton(id)->GetScreenRect();
        EXPECT_TRUE(pane.Contains(button)) << id << ": " << button.GetRight() << " past " << pane.GetRight();
        EXPECT_FALSE(button.Intersects(apply->GetScreenRect())) << id;
    }

    ChooseIcons(0);
    EXPECT_EQ(buttons(), small);
    EXPECT_EQ(palette->GetSize(), smallPalette);
}

// At Large icons on a small screen's frame, a palette section closed and
// opened again from its header (as the user tidies the palette) leaves the
// palette inside the frame, scrolling: the second row of City Tools, at
// its very end, is scrolled to with the wheel and clicked.
TEST_F(EverydayUse, AtLargeIconsASectionClosedAndOpenedAgainLeavesTheLastCityToolsInReach)
{
    frame->SetSize(wxSize(1024, 768));
    Settle();
    {
        UserHook user(wxID_OK, [](wxDialog* dialog) {
            if (auto* book = dynamic_cast<wxNotebook*>(dialog->FindWindow(CNewMapDlg::ID_NOTEBOOK)))
                book->SetSelection(2);
        });
        NewMap();
    }
    ASSERT_NE(view, nullptr);
    ChooseIcons(2);
    CToolWnd* palette = frame->GetToolPalette();
    wxCollapsibleSleak* first = palette->GetSection(0);
    ASSERT_NE(first, nullptr);
    for (bool collapsed : {true, false}) {
        SCOPED_TRACE(collapsed ? "closed" : "opened again");
        // A click on the header's middle; the first may only bring the
        // pointer there.
        for (int clicks = 0; clicks < 3 && first->IsCollapsed() != collapsed; ++clicks) {
            const wxRect header = first->GetHeaderRect();
            ClickSettled([&] { return first->ClientToScreen(header.GetPosition() + header.GetSize() / 2); });
            PumpUntil([&] { return first->IsCollapsed() == collapsed; });
        }
        ASSERT_EQ(first->IsCollapsed(), collapsed);
        Settle();
        const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
        const wxRect shown = palette->GetScreenRect();
        EXPECT_TRUE(client.Contains(shown)) << shown.GetBottom() << " below " << client.GetBottom();
    }
    for (ToolId tool : {TOOL_WALL_TOWER, TOOL_BRIDGE}) {
        wxBitmapToggleButton* button = palette->GetToolButton(tool);
        const wxString name = wxGetTranslation(FindToolInfo(tool)->tooltip);
        SCOPED_TRACE(name);
        EXPECT_TRUE(ScrollPaletteTo(button)) << button->GetScreenRect().GetBottom();
        PickTool(name);
    }
}

// The palette walk: on an empty new map, every tool of the palette picked
// through its button does what it is for. Each drawing tool's usual gesture
// (corners and a click on the start, clicks and a right click, a drag, a
// click) adds one item of the tool's type, shown in the layers pane, in one
// undo step that one undo takes back; an opening and a wall tower are
// placed on the wall drawn for them first. The tools that draw nothing
// change the view: the zoom, the scroll, the selection, the measure or the
// partitioned item.
class PaletteWalk : public EverydayUse {
protected:
    enum class Gesture { Closed, Open, Drag, Click, Label, Stairs, Link };
    struct Row {
        ToolId tool;
        Gesture gesture;
        ToolId host = TOOL_NONE;  // the tool of the item it must stand on
    };

    PointF Off(float dx, float dy) const { return PointF(middle.X + dx, middle.Y + dy); }
    // Every item of a type on the map, at any depth.
    int CountOfType(int type)
    {
        int n = 0;
        std::function<void(CItem*)> visit = [&](CItem* item) {
            if (!item)
                return;
            n += item->GetType() == type;
            if (CParentItem::IsParentType(item->GetType())) {
                std::vector<CItem*> children;
                item->CollectChildren(children);
                for (CItem* child : children)
                    visit(child);
            }
        };
        for (int i = 0; i < view->GetItemCount(); ++i) {
            CItem* top = view->GetItemAt(i);
            if (i > 0)
                visit(top);
            else {
                std::vector<CItem*> children;
                top->CollectChildren(children);
                for (CItem* child : children)
                    visit(child);
            }
        }
        return n;
    }
    unsigned LayerNodes() const { return frame->GetLayersPane()->GetTree()->GetCount(); }
    int Step() const { return view->GetMapDocument()->GetUndoHistory().GetCurrent(); }
    wxString Name(int tool) const { return wxGetTranslation(FindToolInfo(tool)->tooltip); }

    // The tool's gesture about a map point.
    void Perform(Gesture gesture, const PointF& at)
    {
        const PointF a(at.X - 80, at.Y - 50), b(at.X + 80, at.Y - 50), c(at.X + 60, at.Y + 60),
            d(at.X - 70, at.Y + 50);
        switch (gesture) {
        case Gesture::Closed:
            for (const PointF& p : {a, b, c, d, a})
                ClickMap(p);
            break;
        case Gesture::Open:
            ClickMap(a);
            ClickMap(b);
            RightClickMap(b);
            break;
        case Gesture::Drag: DragMap(a, c); break;
        case Gesture::Click: ClickMap(at); break;
        case Gesture::Stairs:
            ClickMap(a);
            ClickMap(b);
            ClickMap(c);
            RightClickMap(c);
            break;
        case Gesture::Label:
            ClickMap(at);
            TypeOnCanvas(wxS("Walk"));
            ClickMap(PointF(at.X + 150, at.Y + 150));
            PressEscape();
            break;
        case Gesture::Link: {
            UserHook user([&](wxDialog* dialog) {
                auto* files = dynamic_cast<wxFileDialog*>(dialog);
                if (!files)
                    return int(wxID_CANCEL);
                files->SetPath(linked);
                EXPECT_TRUE(PumpUntil([&] { return files->GetPath() == linked; }));
                return int(wxID_OK);
            });
            ClickMap(at);
            break;
        }
        }
        qlmtest::Settle();
    }

    PointF middle;
    wxString linked;
};

TEST_F(PaletteWalk, EveryToolPickedOnThePaletteDoesItsJobOnAnEmptyMapAndOneUndoTakesItBack)
{
    NewMap();
    const wxRect free = FreeCanvasRect();
    middle = view->DeviceToMap(PointF(Gdiplus::REAL(free.x + free.width / 2), Gdiplus::REAL(free.y + free.height / 2)));
    // A file for the link to name.
    linked = wxString(m_home) + wxS("/Walk notes.pdf");
    wxFFile(linked, wxS("w")).Write(wxS("%PDF-1.4\n"));
    const Row drawing[] = {
        {TOOL_LANDMASS, Gesture::Closed},       {TOOL_REGION, Gesture::Closed},
        {TOOL_BOUNDARY, Gesture::Closed},       {TOOL_WATER, Gesture::Closed},
        {TOOL_RIVER, Gesture::Open},            {TOOL_ROAD, Gesture::Open},
        {TOOL_TRAVEL_ROUTE, Gesture::Open},     {TOOL_LINE, Gesture::Open},
        {TOOL_LABEL, Gesture::Label},           {TOOL_LINK, Gesture::Link},
        {TOOL_FEATURE, Gesture::Click},         {TOOL_CORRIDOR, Gesture::Open},
        {TOOL_CLOSED_AREA, Gesture::Drag},      {TOOL_CAVE, Gesture::Closed},
        {TOOL_STRUCTURE, Gesture::Drag},        {TOOL_WALL, Gesture::Open},
        {TOOL_STAIRS, Gesture::Stairs},         {TOOL_POOL, Gesture::Drag},
        {TOOL_OPENING, Gesture::Click, TOOL_WALL}, {TOOL_PATH, Gesture::Open},
        {TOOL_STREAM, Gesture::Open},           {TOOL_ZONE, Gesture::Closed},
        {TOOL_SHAPE, Gesture::Drag},            {TOOL_RAILROAD, Gesture::Open},
        {TOOL_PLOT, Gesture::Closed},           {TOOL_BUILDING, Gesture::Drag},
        {TOOL_CITY_WALL, Gesture::Open},        {TOOL_WALL_TOWER, Gesture::Click, TOOL_CITY_WALL},
        {TOOL_BRIDGE, Gesture::Open},           {TOOL_LIGHT_SOURCE, Gesture::Click},
        {TOOL_CONTOUR_REGION, Gesture::Closed}, {TOOL_WINDROSE, Gesture::Click},
    };
    std::set<int> walked;
    for (const Row& row : drawing) {
        SCOPED_TRACE(FindToolInfo(row.tool)->name);
        walked.insert(row.tool);
        const int type = FindToolInfo(row.tool)->itemType;
        // The host drawn first, its step kept.
        PointF at = middle;
        if (row.host != TOOL_NONE) {
            PickTool(Name(row.host));
            Perform(Gesture::Open, middle);
            ASSERT_TRUE(PumpUntil([&] { return CountOfType(FindToolInfo(row.host)->itemType) == 1; }));
            at = PointF(middle.X, middle.Y - 50);
        }
        const int count = CountOfType(type);
        const unsigned nodes = LayerNodes();
        const int steps = Step();
        PickTool(Name(row.tool));
        Perform(row.gesture, at);
        EXPECT_TRUE(PumpUntil([&] { return CountOfType(type) == count + 1; })) << CountOfType(type) << " items";
        EXPECT_TRUE(PumpUntil([&] { return LayerNodes() > nodes; })) << "in the layers pane";
        EXPECT_EQ(Step(), steps + 1) << "one step";
        PickTool(Name(TOOL_SELECT));
        Command(kUndo);
        EXPECT_TRUE(PumpUntil([&] { return CountOfType(type) == count; })) << "undone";
        if (row.host != TOOL_NONE) {
            Command(kUndo);
            EXPECT_TRUE(PumpUntil([&] { return CountOfType(FindToolInfo(row.host)->itemType) == 0; }));
        }
        EXPECT_TRUE(PumpUntil([&] { return view->GetItemCount() == 1; }))
            << "the map empty again: " << view->GetItemCount() << " top-level items, the last a "
            << GetItemTypeName(ItemType(view->GetItemAt(view->GetItemCount() - 1)->GetType())).utf8_string();
    }

    // The tools that draw nothing, each over a landmass drawn for it.
    PickTool(Name(TOOL_LANDMASS));
    Perform(Gesture::Closed, middle);
    ASSERT_TRUE(PumpUntil([&] { return view->GetItemCount() == 2; }));
    CItem* land = view->GetItemAt(1);
    const auto deselect = [&] {
        Command(kUndo);
        Command(kRedo);
        land = view->GetItemAt(1);
        qlmtest::Settle();
    };
    for (ToolId tool : {TOOL_SELECT, TOOL_TRANSFORM, TOOL_EDIT_SHAPE}) {
        SCOPED_TRACE(FindToolInfo(tool)->name);
        walked.insert(tool);
        deselect();
        ASSERT_FALSE(land->IsSelected());
        PickTool(Name(tool));
        ClickMap(middle);
        EXPECT_TRUE(PumpUntil([&] { return land->IsSelected(); })) << "a click selects";
    }
    {
        SCOPED_TRACE("TOOL_BOX_SELECT");
        walked.insert(TOOL_BOX_SELECT);
        deselect();
        PickTool(Name(TOOL_BOX_SELECT));
        DragMap(Off(-150, -120), Off(150, 120));
        EXPECT_TRUE(PumpUntil([&] { return land->IsSelected(); })) << "a box round it selects";
    }
    {
        SCOPED_TRACE("TOOL_ZOOM");
        walked.insert(TOOL_ZOOM);
        const double zoom = view->GetZoom();
        PickTool(Name(TOOL_ZOOM));
        ClickMap(middle);
        EXPECT_TRUE(PumpUntil([&] { return view->GetZoom() > zoom; })) << "a click zooms in";
        ZoomAsTheTestsDo();
    }
    {
        SCOPED_TRACE("TOOL_PAN");
        walked.insert(TOOL_PAN);
        const wxPoint scroll = view->GetScrollPosition();
        PickTool(Name(TOOL_PAN));
        DragMap(Off(60, 40), Off(-60, -40));
        EXPECT_TRUE(PumpUntil([&] { return view->GetScrollPosition() != scroll; })) << "a drag scrolls";
        ZoomAsTheTestsDo();
    }
    {
        SCOPED_TRACE("TOOL_MEASURE");
        walked.insert(TOOL_MEASURE);
        PickTool(Name(TOOL_MEASURE));
        ClickMap(Off(-100, 0));
        ClickMap(Off(100, 0));
        RightClickMap(Off(100, 0));
        CMeasureToolItem& measure = view->GetMapDocument()->GetMeasureToolItem();
        EXPECT_TRUE(PumpUntil([&] { return !measure.GetLabelTexts().empty(); })) << "a measure shown";
    }
    {
        SCOPED_TRACE("TOOL_PARTITION");
        walked.insert(TOOL_PARTITION);
        deselect();
        const int items = view->GetItemCount();
        const int steps = Step();
        PickTool(Name(TOOL_PARTITION));
        // From the coast across the land to the coast.
        ClickMap(CUtilities::GetNearestPathPoint(land->GetPath(), Off(0, -60)));
        ClickMap(Off(10, 0));
        ClickMap(CUtilities::GetNearestPathPoint(land->GetPath(), Off(0, 60)));
        EXPECT_TRUE(PumpUntil([&] { return view->GetItemCount() == items + 1; })) << "the land cut in two";
        EXPECT_EQ(Step(), steps + 1);
        PickTool(Name(TOOL_SELECT));
        Command(kUndo);
        EXPECT_TRUE(PumpUntil([&] { return view->GetItemCount() == items; })) << "undone";
    }
    EXPECT_EQ(walked.size(), size_t(TOOL_NONE)) << "every tool of the palette walked";
}

}  // namespace
}  // namespace qlmtest::firstuse
