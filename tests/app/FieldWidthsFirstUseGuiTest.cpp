// Every text field, combo and choice of the program shows its longest
// value whole in the interface's face, whatever that face is: each item
// type's panel (through the type rows), every options bar, and every
// dialog the menus open, with nothing selected and with a landmass
// selected, each shown on the screen as the user meets it. A field is
// measured against the text extent of its longest value in its own font;
// a text field that shows a number must name the values it takes, and a
// font field shows the face chosen whole. Each panel, with its sections
// open, fits the properties pane at the pane's first width.
#include <gtest/gtest.h>

#include "items/base/ItemRegistry.h"
#include "records/ToolTable.h"
#include "ui/DesktopOpener.h"
#include "ui/FieldWidth.h"
#include "ui/KBShortcutsDlg.h"
#include "ui/ItemTypeUiFactories.h"
#include "ui/NumericField.h"
#include "ui/PropertyPanel.h"
#include "ui/ToolWnd.h"
#include "ui/wxCollapsibleSleak.h"
#include "ui/wxComboSlider.h"
#include "ui/wxFontChoice.h"

#include <wx/bmpcbox.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/combobox.h>
#include <wx/dirdlg.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/odcombo.h>
#include <wx/printdlg.h>
#include <wx/progdlg.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

// The fields the fitting looks after: slider fields, choices and combos
// of text, text fields (not a combo control's own), spin fields.
bool IsField(wxWindow& window)
{
    if (dynamic_cast<wxFontChoice*>(&window))
        return true;
    if (dynamic_cast<wxOwnerDrawnComboBox*>(&window) || dynamic_cast<wxBitmapComboBox*>(&window))
        return false;
    if (dynamic_cast<wxTextCtrl*>(&window) && dynamic_cast<wxComboCtrl*>(window.GetParent()))
        return false;
    return dynamic_cast<wxComboSlider*>(&window) || dynamic_cast<wxChoice*>(&window) ||
           dynamic_cast<wxTextCtrl*>(&window) || dynamic_cast<wxSpinCtrl*>(&window);
}

// How many pixels of text the field shows inside its frame (a combo
// control's own text field, without the toolkit's margins).
int TextRoom(wxControl& field)
{
    if (auto* combo = dynamic_cast<wxComboCtrl*>(&field); combo && combo->GetTextCtrl()) {
        wxTextCtrl* text = combo->GetTextCtrl();
        return text->GetSize().x - text->GetSizeFromTextSize(0).x;
    }
    return field.GetSize().x - field.GetSizeFromTextSize(0).x;
}

wxString TextOf(wxWindow& field)
{
    if (auto* entry = dynamic_cast<wxTextEntry*>(&field))
        return entry->GetValue();
    if (auto* combo = dynamic_cast<wxComboCtrl*>(&field))
        return combo->GetValue();
    return wxString();
}

std::string Describe(wxWindow& field)
{
    return std::string(typeid(field).name()) + " " + std::to_string(field.GetId()) + " \"" +
           std::string(TextOf(field).utf8_str()) + "\"";
}

// The faults of the fields shown in window: each cut field with its
// longest text, its room and that text's extent.
void CollectCutFields(wxWindow& window, const std::string& where, std::vector<std::string>& faults)
{
    for (wxWindow* child : window.GetChildren()) {
        CollectCutFields(*child, where, faults);
        auto* field = dynamic_cast<wxControl*>(child);
        if (!field || !IsField(*field) || !field->IsShownOnScreen())
            continue;
        // A font field shows the face chosen, of all those installed.
        auto* font = dynamic_cast<wxFontChoice*>(field);
        const wxString longest =
            font ? (font->HasNoSelection() ? wxString() : font->GetSelectedFace()) : LongestFieldText(*field);
        if (font && longest.empty())
            continue;
        if (longest.empty()) {
            double number = 0;
            if (dynamic_cast<wxTextEntry*>(field) && ParseFieldDecimal(TextOf(*field), number))
                faults.push_back(where + ": " + Describe(*field) + " shows a number but names no values");
            continue;
        }
        if (const auto* slider = dynamic_cast<wxComboSlider*>(field); slider && slider->GetRangeMin() == slider->GetRangeMax())
            faults.push_back(where + ": " + Describe(*field) + " has no range");
        const int extent = field->GetTextExtent(longest).x;
        const int room = TextRoom(*field);
        if (room < extent)
            faults.push_back(where + ": " + Describe(*field) + " shows " + std::to_string(room) + " of the " +
                             std::to_string(extent) + " pixels of \"" + std::string(longest.utf8_str()) + "\" (" +
                             std::to_string(field->GetSize().x) + " wide, at least " +
                             std::to_string(field->GetMinSize().x) + ", " +
                             std::to_string(FieldSizeFor(*field, longest).x) + " needed)");
    }
}

// The faults of a dialog larger than its screen: the dialog past the
// screen's work area, a button smaller than it needs, or a button of the
// dialog's own (not of a body that scrolls) past the dialog's edge.
void CollectCutButtons(wxDialog& dialog, const std::string& where, std::vector<std::string>& faults)
{
    const int display = wxDisplay::GetFromWindow(&dialog);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    const wxRect box = dialog.GetScreenRect();
    if (!area.Contains(box))
        faults.push_back(where + ": the dialog lies at " + std::to_string(box.x) + ", " + std::to_string(box.y) +
                         " to " + std::to_string(box.GetRight()) + ", " + std::to_string(box.GetBottom()) +
                         " on a screen to " + std::to_string(area.GetRight()) + ", " +
                         std::to_string(area.GetBottom()));
    const wxRect inside(dialog.ClientToScreen(wxPoint(0, 0)), dialog.GetClientSize());
    std::vector<wxWindow*> open{&dialog};
    while (!open.empty()) {
        wxWindow* window = open.back();
        open.pop_back();
        for (wxWindow* child : window->GetChildren())
            if (!child->IsTopLevel() && child->IsShown())
                open.push_back(child);
        auto* button = dynamic_cast<wxButton*>(window);
        if (!button)
            continue;
        const wxRect at = button->GetScreenRect();
        // As large as the dialog made it on purpose (a colour swatch, a row
        // of short zoom steps), else as the toolkit would have it.
        wxSize whole = button->GetBestSize();
        const wxSize least = button->GetMinSize();
        if (least.x > 0)
            whole.x = least.x;
        if (least.y > 0)
            whole.y = least.y;
        const std::string name = "button \"" + std::string(button->GetLabel().utf8_str()) + "\"";
        if (at.width < whole.x || at.height < whole.y)
            faults.push_back(where + ": " + name + " is " + std::to_string(at.width) + " x " +
                             std::to_string(at.height) + " of " + std::to_string(whole.x) + " x " +
                             std::to_string(whole.y));
        else if (button->GetParent() == &dialog && !inside.Contains(at))
            faults.push_back(where + ": " + name + " lies past the dialog's edge");
    }
}

// The faults of the report lists shown in window: a column narrower than
// one of its texts with the room the list draws it in, or columns wider
// together than the list shows.
void CollectCutLists(wxWindow& window, const std::string& where, std::vector<std::string>& faults)
{
    for (wxWindow* child : window.GetChildren()) {
        CollectCutLists(*child, where, faults);
        // A short list of choices shows each of its rows: below the last
        // there is room to spare.
        if (auto* box = dynamic_cast<wxListBox*>(child); box && box->IsShownOnScreen() && box->GetCount() > 0 &&
                                                          box->GetCount() <= 6) {
            const wxSize room = box->GetClientSize();
            if (box->HitTest(wxPoint(room.x / 2, room.y - 2)) != wxNOT_FOUND)
                faults.push_back(where + ": the list of " + std::to_string(box->GetCount()) + " rows shows " +
                                 std::to_string(room.y) + " px of them");
        }
        auto* list = dynamic_cast<wxListCtrl*>(child);
        if (!list || !list->InReportView() || !list->IsShownOnScreen())
            continue;
        int total = 0;
        for (int column = 0; column < list->GetColumnCount(); ++column) {
            const int width = list->GetColumnWidth(column);
            total += width;
            for (long item = 0; item < list->GetItemCount(); ++item) {
                const wxString text = list->GetItemText(item, column);
                // The list keeps a few pixels each side of a text.
                if (list->GetTextExtent(text).x + 8 > width)
                    faults.push_back(where + ": column " + std::to_string(column) + " is " + std::to_string(width) +
                                     " wide for \"" + std::string(text.utf8_str()) + "\" (" +
                                     std::to_string(list->GetTextExtent(text).x) + ")");
            }
        }
        if (total > list->GetClientSize().x)
            faults.push_back(where + ": the columns take " + std::to_string(total) + " of a list showing " +
                             std::to_string(list->GetClientSize().x));
    }
}

// Every section of a panel opened, so that each of its fields shows.
void ExpandSections(wxWindow& window)
{
    for (wxWindow* child : window.GetChildren()) {
        if (auto* section = dynamic_cast<wxCollapsibleSleak*>(child); section && section->IsCollapsed())
            section->Collapse(false);
        ExpandSections(*child);
    }
}

// The dialogs of the toolkit and the desktop: not ours to lay out.
bool IsNativeDialog(wxDialog* dialog)
{
    return dynamic_cast<wxFileDialogBase*>(dialog) || dynamic_cast<wxMessageDialogBase*>(dialog) ||
           dynamic_cast<wxPrintDialogBase*>(dialog) || dynamic_cast<wxPageSetupDialogBase*>(dialog) ||
           dynamic_cast<wxColourDialog*>(dialog) || dynamic_cast<wxFontDialogBase*>(dialog) ||
           dynamic_cast<wxDirDialogBase*>(dialog) || dynamic_cast<wxGenericProgressDialog*>(dialog);
}

// The controls shown in the panel that reach past the pane's right edge,
// and the panel itself when it is wider than the pane shows it.
void CollectOverhangs(CPropertiesWndWx& pane, wxWindow& panel, const std::string& where,
                      std::vector<std::string>& faults)
{
    const int room = pane.GetClientSize().x;
    const int right = pane.ClientToScreen(wxPoint(room, 0)).x;
    if (panel.GetSize().x > room || pane.GetVirtualSize().x > room)
        faults.push_back(where + ": the panel is " + std::to_string(panel.GetSize().x) + " wide (" +
                         std::to_string(panel.GetEffectiveMinSize().x) + " at least) in a pane of " +
                         std::to_string(room) + " showing " + std::to_string(pane.GetVirtualSize().x) + " across");
    std::vector<wxWindow*> windows(panel.GetChildren().begin(), panel.GetChildren().end());
    while (!windows.empty()) {
        wxWindow* window = windows.back();
        windows.pop_back();
        if (!window->IsShownOnScreen())
            continue;
        const wxRect box = window->GetScreenRect();
        if (box.GetRight() >= right) {
            faults.push_back(where + ": " + std::string(typeid(*window).name()) + " \"" +
                             std::string(window->GetLabel().utf8_str()) + "\" reaches " +
                             std::to_string(box.GetRight() + 1 - right) + " px past the pane (" +
                             std::to_string(box.width) + " wide, " + std::to_string(window->GetEffectiveMinSize().x) +
                             " at least)");
            continue;
        }
        // (A control within the pane is not walked into: its parts are its own.)
        if (!dynamic_cast<wxControl*>(window))
            windows.insert(windows.end(), window->GetChildren().begin(), window->GetChildren().end());
    }
}

std::string NameOf(wxWindow& window)
{
    return std::string(typeid(window).name()) + " \"" + std::string(window.GetLabel().utf8_str()) + "\"";
}

std::string Box(const wxRect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// The controls shown in window that do not lie within their parent's
// client area (the parts of a control are its own; the children of a
// scrolled window may lie beyond what it shows). A group box is left out:
// the toolkit's window of a box at the foot of its parent reaches 3 to 13
// px past it, and past the frame it draws (seen through the window for the
// line panel's "Caps", Grid Options' "Grid Labels" and Color Palettes' two
// boxes: each frame shows whole with its contents, its foot a few pixels
// above the parent's); the controls inside a box are the box's own.
void CollectMisplaced(wxWindow& window, const std::string& where, std::vector<std::string>& faults)
{
    const wxRect room(window.ClientToScreen(wxPoint(0, 0)), window.GetClientSize());
    const bool scrolled = dynamic_cast<wxScrollHelperBase*>(&window) != nullptr;
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel() || !child->IsShownOnScreen())
            continue;
        const wxRect box = child->GetScreenRect();
        if (!scrolled && !dynamic_cast<wxStaticBox*>(child) && !room.Contains(box))
            faults.push_back(where + ": " + NameOf(*child) + " at " + Box(box) + " reaches past its parent's " +
                             Box(room));
        if (!dynamic_cast<wxControl*>(child))
            CollectMisplaced(*child, where, faults);
    }
}

// The controls of a scrolled window that the user cannot scroll to and see
// whole: each lies within the window's virtual area, and once the window
// is scrolled to it (its top to the window's top, across only when it lies
// past the right edge) it shows whole within the window and the screen.
// The window is scrolled back to where it was.
void CollectOutOfScrollReach(wxWindow& window, const wxRect& screen, const std::string& where,
                             std::vector<std::string>& faults)
{
    auto* scroller = dynamic_cast<wxScrollHelperBase*>(&window);
    if (!scroller)
        return;
    const wxPoint origin = window.ClientToScreen(wxPoint(0, 0));
    const wxSize client = window.GetClientSize();
    const wxRect shows = wxRect(origin, client).Intersect(screen);
    const wxRect area(wxPoint(0, 0), window.GetVirtualSize());
    int stepX = 0, stepY = 0;
    scroller->GetScrollPixelsPerUnit(&stepX, &stepY);
    const wxPoint start = scroller->GetViewStart();
    std::map<wxWindow*, bool> whole;
    CollectShownControls(window, whole);
    // Each control's place in the virtual area, from the top.
    std::vector<std::pair<wxRect, wxWindow*>> places;
    for (const auto& [control, shown] : whole) {
        wxRect box = control->GetScreenRect();
        box.SetPosition(scroller->CalcUnscrolledPosition(box.GetPosition() - origin));
        places.emplace_back(box, control);
        if (!area.Contains(box))
            faults.push_back(where + ": " + NameOf(*control) + " at " + Box(box) + " lies past the " +
                             Box(area) + " its scrolled window holds");
    }
    std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) {
        return a.first.y != b.first.y ? a.first.y < b.first.y : a.first.x < b.first.x;
    });
    const auto mark = [&] {
        for (auto& [control, shown] : whole)
            shown = shown || shows.Contains(control->GetScreenRect());
    };
    mark();
    for (const auto& [box, control] : places) {
        if (whole[control])
            continue;
        const int x = stepX > 0 && box.GetRight() >= client.x ? box.x / stepX : 0;
        const int y = stepY > 0 ? box.y / stepY : 0;
        scroller->Scroll(x, y);
        qlmtest::Flush();
        mark();
        if (!whole[control])
            faults.push_back(where + ": " + NameOf(*control) + " at " + Box(box) + " of the scrolled area is " +
                             Box(control->GetScreenRect()) + " when scrolled to, in a window showing " +
                             Box(shows));
    }
    scroller->Scroll(start.x, start.y);
    qlmtest::Flush();
}

// The controls shown in window that the user cannot see whole on the
// screen: each lies within the screen, or, inside a scrolled window, can be
// scrolled to and seen whole (the parts of a control are its own).
void CollectPastTheScreen(wxWindow& window, const wxRect& screen, const std::string& where,
                          std::vector<std::string>& faults)
{
    if (dynamic_cast<wxScrollHelperBase*>(&window)) {
        CollectOutOfScrollReach(window, screen, where, faults);
        return;
    }
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel() || !child->IsShownOnScreen())
            continue;
        const wxRect box = child->GetScreenRect();
        if (!screen.Contains(box))
            faults.push_back(where + ": " + NameOf(*child) + " at " + Box(box) + " reaches past the screen " +
                             Box(screen));
        if (!dynamic_cast<wxControl*>(child))
            CollectPastTheScreen(*child, screen, where, faults);
    }
}

// The buttons of a dialog with a text that are shown lower than they ask,
// narrower than their text or past the dialog (a colour swatch, a button
// without text, may be any width; a button in a body that scrolls lies
// where the scrolling brings it, CollectOutOfScrollReach).
void CollectCutButtons(wxWindow& window, const wxRect& dialog, const std::string& where,
                       std::vector<std::string>& faults, bool scrolled = false)
{
    scrolled = scrolled || dynamic_cast<wxScrollHelperBase*>(&window) != nullptr;
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel() || !child->IsShownOnScreen())
            continue;
        if (auto* button = dynamic_cast<wxButton*>(child); button && !button->GetLabelText().empty()) {
            const wxRect box = button->GetScreenRect();
            const wxSize asks = button->GetBestSize();
            if (box.width < button->GetTextExtent(button->GetLabelText()).x + 8 || box.height < asks.y ||
                (!scrolled && !dialog.Contains(box)))
                faults.push_back(where + ": " + NameOf(*button) + " is " + Box(box) + " of " +
                                 std::to_string(asks.x) + "x" + std::to_string(asks.y) + " in the dialog's " +
                                 Box(dialog));
        }
        CollectCutButtons(*child, dialog, where, faults, scrolled);
    }
}

struct MenuEntry {
    int id;
    wxString path;
};

// The entries of the menus that open a dialog ("..."), submenus walked.
void DialogEntries(wxMenu* menu, const wxString& path, std::vector<MenuEntry>& out)
{
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        const wxString here = path + wxS(" > ") + item->GetItemLabelText();
        if (item->GetSubMenu())
            DialogEntries(item->GetSubMenu(), here, out);
        else if (item->GetItemLabelText().EndsWith(wxS("...")) || item->GetItemLabelText().EndsWith(wxS("\u2026")))
            out.push_back({item->GetId(), here});
    }
}

// The family fontconfig gives for the generic sans face.
std::string SansFace()
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans"));
    if (!pattern)
        return {};
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::string family;
    FcChar8* name = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
        family = reinterpret_cast<const char*>(name);
    if (match)
        FcPatternDestroy(match);
    return family;
}

class FieldWidthsFirstUse : public FirstUse {
protected:
    // The entries that open a web page or a file start nothing. A run
    // under another sans face (QLM_TEST_SANS_FACE) checks that the
    // interface has it: a machine without the face would pass unseen.
    void SetUp() override
    {
        FirstUse::SetUp();
        if (const char* face = getenv("QLM_TEST_SANS_FACE"))
            ASSERT_EQ(SansFace(), face) << "the sans face is not installed (tools/packages.txt)";
        CDesktopOpener::SetLauncher([](const wxString&) { return true; });
    }
    void TearDown() override
    {
        CDesktopOpener::SetLauncher(nullptr);
        FirstUse::TearDown();
    }

    std::vector<std::string> faults;
    std::set<std::string> dialogsSeen;

    // The panel shown in the properties pane with its sections open.
    void CheckShownPanel(const std::string& where)
    {
        wxWindow* panel = frame->GetPropertiesPane()->GetShownPanel();
        ASSERT_NE(panel, nullptr) << where;
        ExpandSections(*panel);
        ASSERT_TRUE(PumpUntil([&] { return panel->IsShownOnScreen() && !FieldsStillToFit(*panel); })) << where;
        CollectCutFields(*panel, where, faults);
    }

    // Each menu entry that opens a dialog, run as the user runs it: each of
    // our dialogs shown, measured (its fields and lists, or by check) and
    // closed unanswered.
    void CheckMenuDialogs(const std::string& state,
                          const std::function<void(wxDialog&, const std::string&)>& check = {})
    {
        wxMenuBar* bar = frame->GetMenuBar();
        ASSERT_NE(bar, nullptr);
        std::vector<MenuEntry> entries;
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            DialogEntries(bar->GetMenu(i), bar->GetMenuLabelText(i), entries);
        ASSERT_FALSE(entries.empty());
        for (const MenuEntry& entry : entries) {
            bar->UpdateMenus();
            wxMenuItem* item = bar->FindItem(entry.id);
            if (!item || !item->IsEnabled())
                continue;
            const std::string where = state + ", " + std::string(entry.path.utf8_str());
            SCOPED_TRACE(where);
            qlmtest::RealModalRun run([](wxDialog* dialog) { return !IsNativeDialog(dialog); },
                                      [&](wxDialog* dialog) {
                                          dialogsSeen.insert(typeid(*dialog).name());
                                          EXPECT_TRUE(PumpUntil([&] { return !FieldsStillToFit(*dialog); }));
                                          if (check) {
                                              check(*dialog, where);
                                              return;
                                          }
                                          CollectCutFields(*dialog, where, faults);
                                          CollectCutLists(*dialog, where, faults);
                                          CollectCutButtons(*dialog, where, faults);
                                          // Each group of the shortcuts.
                                          if (auto* keys = dynamic_cast<CKBShortcutsDlg*>(dialog))
                                              for (int group = 1; group < keys->GetGroupCount(); ++group) {
                                                  keys->FillShortcutList(group);
                                                  qlmtest::Flush();
                                                  CollectCutLists(*dialog, where + " " + std::to_string(group),
                                                                  faults);
                                              }
                                      },
                                      false);
            qlmtest::UserHook others([](wxDialog*) { return int(wxID_CANCEL); });
            Command(entry.id);
            qlmtest::Flush();
        }
    }
};

TEST_F(FieldWidthsFirstUse, EveryPanelBarAndDialogShowsTheLongestValueOfEachFieldWhole)
{
    NewMap();
    // Each item type's panel, shown as for a selection of that type.
    CPropertiesWndWx* properties = frame->GetPropertiesPane();
    int panels = 0;
    for (int type = 0; type < kItemTypeCount; ++type) {
        const auto ui = CItemRegistry::Instance().GetUiFactories(ItemType(type));
        if (!ui || !ui->propertyPanel.make)
            continue;
        properties->ShowPanel(type, false);
        qlmtest::Flush();
        CheckShownPanel(std::string("panel of ") + GetItemTypeRow(ItemType(type)).name);
        ++panels;
    }
    EXPECT_GT(panels, 20);

    // Every options bar, with the defaults panel its tool shows, in the
    // frame: a bar wider than the frame folds its controls onto more
    // lines. A floating pane still widens to the widest bar made (its
    // texts are longer in some languages), and the frame follows.
    CToolOptionsWndWx* options = frame->GetToolOptionsPane();
    const wxSize screenWide = frame->GetSize();
    const auto widen = [&] {
        if (options->GetSize().x >= options->GetMinSize().x)
            return;
        frame->SetSize(wxSize(frame->GetSize().x + options->GetMinSize().x - options->GetSize().x, screenWide.y));
        ASSERT_TRUE(PumpUntil([&] { return options->GetSize().x >= options->GetMinSize().x; }));
    };
    widen();
    for (int i = 0; i < kOptionsToolbarCount; ++i) {
        const COptionsToolbarRow& row = GetOptionsToolbarRow(i);
        COptionsToolbar* toolbar = options->FindToolbar(row.kind, row.tools[0]);
        ASSERT_NE(toolbar, nullptr) << row.name;
        widen();
        frame->SetCurrentTool(row.tools[0], row.kind, true, false);
        ASSERT_TRUE(PumpUntil([&] {
            return options->GetShownToolbar() == toolbar && toolbar->IsShownOnScreen() && !FieldsStillToFit(*toolbar);
        })) << row.name;
        CollectCutFields(*toolbar, std::string("bar ") + row.name, faults);
    }
    frame->SetSize(screenWide);
    ASSERT_TRUE(PumpUntil([&] { return frame->GetSize() == screenWide; }));
    PickTool(wxS("Select Tool (V)"));

    // Every dialog of the menus, with nothing selected and with the
    // landmass drawn selected.
    CheckMenuDialogs("nothing selected");
    ASSERT_NE(DrawSelectedPentagon(), nullptr);
    CheckShownPanel("landmass selected");
    // The Transform bar with the selection's size in its fields.
    PickTool(wxS("Transform Tool (T)"));
    {
        COptionsToolbar* transform = options->FindToolbar(0, TOOL_TRANSFORM);
        ASSERT_NE(transform, nullptr);
        ASSERT_TRUE(PumpUntil([&] {
            return options->GetShownToolbar() == transform && transform->IsShownOnScreen() &&
                   !FieldsStillToFit(*transform);
        }));
        CollectCutFields(*transform, "bar Transform Toolbar, landmass selected", faults);
    }
    PickTool(wxS("Select Tool (V)"));
    CheckMenuDialogs("landmass selected");
    EXPECT_GT(dialogsSeen.size(), 20u);

    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " fields cut:\n" << all;
}

// The frame filling the screen (at_scale_2.*: 3840 x 2160 at scale 2, 1920
// x 1080 window units; a laptop's 1366 x 768 under
// first_use_on_a_1366x768x24_screen): every tool's options bar and panel,
// and every dialog of every menu on a new map, has each of its controls
// within its parent and where the user sees it whole on the screen, and
// each dialog shows its buttons whole. A bar wider than the frame shows
// each control once its overflow button is pressed to it, a scrolled pane
// (the properties pane, a dialog's body) once scrolled to it.
using ScreenPlacementFirstUse = FieldWidthsFirstUse;

TEST_F(ScreenPlacementFirstUse, EveryBarPanelAndDialogLiesWithinTheScreenWithItsButtonsWhole)
{
    const wxRect screen = wxDisplay(0u).GetGeometry();
    frame->SetSize(wxDisplay(0u).GetClientArea());
    qlmtest::Flush();
    NewMap();
    CToolOptionsWndWx* options = frame->GetToolOptionsPane();
    CPropertiesWndWx* properties = frame->GetPropertiesPane();
    for (int i = 0; i < kOptionsToolbarCount; ++i) {
        const COptionsToolbarRow& row = GetOptionsToolbarRow(i);
        COptionsToolbar* toolbar = options->FindToolbar(row.kind, row.tools[0]);
        ASSERT_NE(toolbar, nullptr) << row.name;
        frame->SetCurrentTool(row.tools[0], row.kind, true, false);
        ASSERT_TRUE(PumpUntil([&] {
            return options->GetShownToolbar() == toolbar && toolbar->IsShownOnScreen() && !FieldsStillToFit(*toolbar);
        })) << row.name;
        qlmtest::Flush();
        const std::string where = std::string("bar ") + row.name;
        // A bar wider than the frame shows the rest behind its button.
        if (!options->GetOverflowButton()->IsShown() && !screen.Contains(toolbar->GetScreenRect()))
            faults.push_back(where + " at " + Box(toolbar->GetScreenRect()) + " reaches past the screen");
        CollectMisplaced(*toolbar, where, faults);
        CollectBarControlsNeverShown(*toolbar, where, faults);
        // The properties pane scrolls.
        if (wxWindow* panel = properties->GetShownPanel(); panel && panel->IsShownOnScreen()) {
            if (!screen.Contains(properties->GetScreenRect()))
                faults.push_back(where + ": the properties pane at " + Box(properties->GetScreenRect()) +
                                 " reaches past the screen");
            CollectMisplaced(*panel, where + ", its panel", faults);
            CollectPastTheScreen(*properties, screen, where + ", its panel", faults);
        }
    }
    PickTool(wxS("Select Tool (V)"));
    const auto check = [&](wxDialog& dialog, const std::string& where) {
        qlmtest::Flush();
        const wxRect box = dialog.GetScreenRect();
        if (!screen.Contains(box))
            faults.push_back(where + ": the dialog at " + Box(box) + " reaches past the screen");
        CollectMisplaced(dialog, where, faults);
        CollectPastTheScreen(dialog, screen, where, faults);
        CollectCutButtons(dialog, wxRect(dialog.ClientToScreen(wxPoint(0, 0)), dialog.GetClientSize()), where,
                          faults);
    };
    CheckMenuDialogs("a new map", check);
    EXPECT_GT(dialogsSeen.size(), 15u);

    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " misplaced:\n" << all;
}

// Each section of the tool palette shows its title whole in its header.
TEST_F(FieldWidthsFirstUse, EveryToolPaletteSectionShowsItsTitleWhole)
{
    NewMap();
    CToolWnd* palette = frame->GetToolPalette();
    ASSERT_NE(palette, nullptr);
    for (int index = 0; index < TOOL_SECTION_COUNT; ++index) {
        wxCollapsibleSleak* section = palette->GetSection(index);
        ASSERT_NE(section, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return section->IsShownOnScreen(); }));
        const wxRect header = section->GetHeaderRect();
        const wxRect label = section->GetLabelRect();
        EXPECT_LE(label.GetRight(), header.GetRight() - 2)
            << section->GetLabel() << ": " << label.width << " px of title in a header of " << header.width;
    }
}

// Each item type's panel and each tool's, with its sections open, fits the
// properties pane as the first layout makes it on the screen: no control
// reaches past the pane's right edge, and the pane needs no horizontal
// scrolling.
TEST_F(FieldWidthsFirstUse, EveryPanelWithItsSectionsOpenFitsThePropertiesPane)
{
    NewMap();
    CPropertiesWndWx* pane = frame->GetPropertiesPane();
    const auto check = [&](const std::string& where) {
        wxWindow* panel = pane->GetShownPanel();
        if (!panel)
            return;
        ExpandSections(*panel);
        ASSERT_TRUE(PumpUntil([&] { return panel->IsShownOnScreen() && !FieldsStillToFit(*panel); })) << where;
        qlmtest::Settle();
        CollectOverhangs(*pane, *panel, where, faults);
    };
    for (int type = 0; type < kItemTypeCount; ++type) {
        const auto ui = CItemRegistry::Instance().GetUiFactories(ItemType(type));
        if (!ui || !ui->propertyPanel.make)
            continue;
        pane->ShowPanel(type, false);
        qlmtest::Flush();
        check(std::string("panel of ") + GetItemTypeRow(ItemType(type)).name);
    }
    int tools = 0;
    for (int tool = 0; tool < 64; ++tool) {
        const ToolInfo* info = FindToolInfo(tool);
        if (!info)
            continue;
        frame->SetCurrentTool(tool, GetToolKind(tool), true, false);
        ASSERT_TRUE(PumpUntil([&] { return frame->GetViewContext().ToolId == tool; })) << info->name;
        qlmtest::Flush();
        check(std::string("tool ") + info->name);
        ++tools;
    }
    EXPECT_GT(tools, 30);

    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " overhangs:\n" << all;
}

}  // namespace
