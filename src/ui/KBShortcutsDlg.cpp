/*
 * Builds a modal dialog that lists shortcuts in groups, one radio button per group beside a
 * two-column list. The constructor first gathers the texts of all groups into m_groups from the
 * menu keys it is given, the tool table, the view key table and the mouse rows, and then creates
 * the window, whose controls read m_groups. Picking a radio button refills the one shared list
 * from the stored rows; nothing is gathered again while the dialog is open. Column widths are
 * measured once over all groups and set again after each refill.
 */
#include "ui/KBShortcutsDlg.h"

#include "items/base/ItemRegistry.h"
#include "records/ToolTable.h"
#include "ui/SmallDialog.h"
#include "view/ViewKeyTable.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include <algorithm>

namespace {

// How a mouse row's key text is made: a whole catalog string, the modifier
// word followed by a suffix that is looked up (with its leading blank), or
// "Hold " followed by the modifier word.
enum class Key { Whole, Modifier, HoldModifier };

// Tool comes last with a default, so rows that hold for no particular tool leave it out. A
// HoldModifier row's key text is not read.
struct MouseRow {
    const char* action;
    Key kind;
    const char* key;
    // The tool the gesture works with; the row shows only while that tool
    // can be picked (none: always).
    int tool = TOOL_NONE;
};

// The mouse's gestures and the modifier keys held with them. wxTRANSLATE
// marks the texts for the catalog; they are looked up when shown.
const MouseRow kMouse[] = {
    {wxTRANSLATE("Vertical scroll"), Key::Whole, wxTRANSLATE("Mouse Wheel")},
    {wxTRANSLATE("Horizontal scroll"), Key::Modifier, wxTRANSLATE(" + Shift + Mouse Wheel")},
    {wxTRANSLATE("Zoom in and out"), Key::Modifier, wxTRANSLATE(" + Mouse wheel scroll")},
    {wxTRANSLATE("Switch between current tool and pan tool"), Key::Whole, wxTRANSLATE("Middle Mouse Button")},
    {wxTRANSLATE("Lock proportions while scaling"), Key::Whole, wxTRANSLATE("Hold Shift while scaling")},
    {wxTRANSLATE("Rotation happens in multiples of 15°"), Key::Whole, wxTRANSLATE("Hold Shift while rotating")},
    {wxTRANSLATE("Removes from selection"), Key::Whole, wxTRANSLATE("Alt + Mouse click")},
    {wxTRANSLATE("Adds or removes item from selection"), Key::Modifier, wxTRANSLATE(" + Mouse click")},
    {wxTRANSLATE("Using eyedropper, adds color to Palette"), Key::Whole,
     wxTRANSLATE("Shift + Mouse click (Color Palette)")},
    {wxTRANSLATE("Adds a new point at the click location"), Key::Modifier, wxTRANSLATE(" + Mouse Click")},
    {wxTRANSLATE("Removes the point at the click location"), Key::Whole, wxTRANSLATE("Alt + Mouse Click")},
    {wxTRANSLATE("Moves the point clicked and dragged"), Key::Whole, wxTRANSLATE("Shift + Mouse click and drag")},
    {wxTRANSLATE("Snap line segment to 45° increments"), Key::Whole, wxTRANSLATE("Shift")},
    {wxTRANSLATE("Disable snapping while drawing"), Key::HoldModifier, ""},
    {wxTRANSLATE("Creates a new branch in open path"), Key::Whole, wxTRANSLATE("Alt + Click (while drawing)")},
    {wxTRANSLATE("Re-generate fractal segment"), Key::Whole, wxTRANSLATE("Shift + Mouse wheel forward")},
    {wxTRANSLATE("Return to a previous generated fractal"), Key::Whole, wxTRANSLATE("Shift + Mouse wheel back")},
    {wxTRANSLATE("Feature tool, change scale"), Key::Whole, wxTRANSLATE("Shift + Mouse wheel scroll"), TOOL_FEATURE},
    {wxTRANSLATE("Lighting tool, change radius"), Key::Whole, wxTRANSLATE("Shift + Mouse wheel scroll"), TOOL_LIGHT_SOURCE},
    {wxTRANSLATE("Any shape pen, change fixed size"), Key::Whole, wxTRANSLATE("Shift + Mouse wheel scroll")},
    {wxTRANSLATE("Feature tool, change rotation"), Key::Whole, wxTRANSLATE("Alt + Mouse wheel scroll"), TOOL_FEATURE},
    {wxTRANSLATE("Lighting tool, change angle"), Key::Whole, wxTRANSLATE("Alt + Mouse wheel scroll"), TOOL_LIGHT_SOURCE},
};

// The source texts are UTF-8 (some hold a degree sign), hence the explicit conversion. An empty
// text skips the lookup, since gettext catalogs keep their header under the empty key.
wxString Translated(const char* text)
{
    return *text ? wxGetTranslation(wxString::FromUTF8(text)) : wxString();
}

// With the modifier "Ctrl", a Modifier row holding " + Mouse click" gives "Ctrl + Mouse click",
// and a HoldModifier row gives "Hold Ctrl". The modifier is expected already translated; only the
// row's own text is looked up here.
wxString MouseKeyText(const MouseRow& row, const wxString& modifier)
{
    switch (row.kind) {
    case Key::Modifier: return modifier + Translated(row.key);
    case Key::HoldModifier: return _("Hold ") + modifier;
    case Key::Whole: break;
    }
    return Translated(row.key);
}

// TOOL_NONE is tested first, so rows without a tool never reach the registry.
bool CanPick(int tool)
{
    return tool == TOOL_NONE || CItemRegistry::Instance().IsToolAvailable(tool);
}

// A tool's tooltip as the palette shows it, without the letter in brackets
// at its end.
wxString ToolName(const ToolInfo& tool)
{
    wxString name = Translated(tool.tooltip);
    // The bracket must stand exactly three characters from the end, so only a single character in
    // brackets is cut: "Pan (H)" has its bracket at index 4, keeps "Pan " and is trimmed to "Pan",
    // while a name ending in "(12)" stays whole.
    if (name.length() >= 4 && name.EndsWith(wxS(")")) && name[name.length() - 3] == wxS('('))
        name = name.Left(name.length() - 3).Trim();
    return name;
}

}  // namespace

// The modifiers come out in the fixed order Ctrl, Alt, Shift, whatever the order the flags were
// combined in, and the key comes last: Ctrl and Shift with 's' gives "Ctrl + Shift + S".
wxString ShortcutKeyText(const wxAcceleratorEntry& key)
{
    wxString text;
    const auto add = [&text](const wxString& part) {
        if (!text.empty())
            text << wxS(" + ");
        text << part;
    };
    const int flags = key.GetFlags();
    if (flags & wxACCEL_CTRL)
        add(_("Ctrl"));
    if (flags & wxACCEL_ALT)
        add(_("Alt"));
    if (flags & wxACCEL_SHIFT)
        add(_("Shift"));
    const int code = key.GetKeyCode();
    switch (code) {
    // The context gives the key's name a catalog entry apart from other uses of the word "Delete".
    case WXK_DELETE: add(wxGETTEXT_IN_CONTEXT("keyboard key", "Delete")); break;
    case WXK_NUMPAD_ADD: add(_("Keypad +")); break;
    case WXK_NUMPAD_SUBTRACT: add(_("Keypad -")); break;
    default:
        // Printable ASCII above the blank is shown as the character itself, letters in upper case.
        // Other codes, such as function keys, are named by wxWidgets from an entry without
        // modifiers, because those were already added above and would otherwise appear twice.
        if (code > ' ' && code < 127)
            add(wxString(wxUniChar(code)).Upper());
        else
            add(wxAcceleratorEntry(wxACCEL_NORMAL, code).ToString());
        break;
    }
    return text;
}

// clang-format off
wxBEGIN_EVENT_TABLE(CKBShortcutsDlg, wxDialog)
    EVT_RADIOBUTTON(wxID_ANY, CKBShortcutsDlg::OnGroup)
wxEND_EVENT_TABLE()
// clang-format on

CKBShortcutsDlg::CKBShortcutsDlg(int theme, wxWindow* parent, const std::vector<MenuShortcut>& menuKeys,
                                 wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                                 long style)
    : m_theme(theme)
{
    // The groups must be complete before the window is created: CreateControls makes a button for
    // each and measures their rows.
    MakeGroups(menuKeys);
    Create(parent, id, caption, pos, size, style);
}

CKBShortcutsDlg::~CKBShortcutsDlg() = default;

void CKBShortcutsDlg::MakeGroups(const std::vector<MenuShortcut>& menuKeys)
{
    // A menu's group, its keys in the menu's order; a command's second key
    // on a row of its own.
    int last = 0;
    // A group ends when the menu label changes, so the entries of one menu have to arrive next to
    // each other; a label that returns later starts a second group.
    for (const MenuShortcut& entry : menuKeys) {
        if (m_groups.empty() || m_groups.back().label != entry.menu)
            m_groups.push_back({entry.menu, {}});
        std::vector<Row>& rows = m_groups.back().rows;
        // Two successive entries of command 7 in one menu give a labelled row and then a row with
        // an empty action. The test for empty rows makes the first row of a group carry its label
        // even if the command equals the last one of the group before, or the initial 0.
        const bool again = !rows.empty() && last == entry.command;
        rows.push_back({again ? wxString() : entry.label, ShortcutKeyText(entry.key)});
        last = entry.command;
    }

    // The tool letters, in the palette's order; a tool that cannot be
    // picked takes no letter.
    Group tools{_("Tool Selection"), {}};
    for (int section = 0; section < TOOL_SECTION_COUNT; ++section) {
        const ToolSectionInfo& shown = GetToolSection(section);
        for (int i = 0; i < shown.toolCount; ++i) {
            const int tool = shown.tools[size_t(i)];
            const int letter = GetToolLetter(tool);
            // A letter of 0 means that the tool has none. Availability is read now, so the rows
            // show the state at the time the dialog is constructed.
            if (letter != 0 && CanPick(tool))
                tools.rows.push_back({ToolName(*FindToolInfo(tool)), wxString(wxUniChar(letter))});
        }
    }
    m_groups.push_back(std::move(tools));

    Group canvas{_("Map Window"), {}};
    for (const ViewKey& key : GetViewKeys())
        canvas.rows.push_back({Translated(key.action), Translated(key.keyText)});
    m_groups.push_back(std::move(canvas));

    Group mouse{_("Mouse"), {}};
    const wxString modifier = _("Ctrl");
    for (const MouseRow& row : kMouse)
        if (CanPick(row.tool))
            mouse.rows.push_back({Translated(row.action), MouseKeyText(row, modifier)});
    m_groups.push_back(std::move(mouse));

    // The group number is added to the first radio button id, so this limit also bounds the ids in
    // use. Groups are dropped from the end, the mouse group first and the menus last.
    if (m_groups.size() > size_t(kMaxGroups))
        m_groups.resize(size_t(kMaxGroups));
}

bool CKBShortcutsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
{
    return CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CKBShortcutsDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* groups = new wxBoxSizer(wxVERTICAL);
    row->Add(groups, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    for (int g = 0; g < GetGroupCount(); ++g) {
        // wxRB_GROUP on the first button alone starts the set; the later ones join it and exclude
        // one another.
        auto* button = new wxRadioButton(this, ID_KB_SHORTCUTS_FIRST_GROUP + g, m_groups[size_t(g)].label,
                                         wxDefaultPosition, wxDefaultSize, g == 0 ? wxRB_GROUP : 0);
        button->SetValue(g == 0);
        groups->Add(button, 0, wxALL, 5);
    }
    row->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
             wxEXPAND | wxALL, 5);
    // The longest groups scroll in the list.
    m_list = new wxListCtrl(this, ID_KB_SHORTCUTS_LIST, wxDefaultPosition, FromDIP(wxSize(515, 280)),
                            wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_NO_SORT_HEADER | wxLC_SINGLE_SEL |
                                wxBORDER_SIMPLE);
    m_list->InsertColumn(0, _("Action"), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE);
    m_list->InsertColumn(1, _("Shortcut"), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE);
    row->Add(m_list, 1, wxEXPAND | wxALL, 5);
    // This has to come after both columns exist and before the first fill, which applies the
    // widths, and before Fit, which takes in the list's new minimum size.
    SizeColumnsForAllGroups();

    // With wxID_CANCEL the button needs no handler here: wxDialog itself ends the modal loop on
    // it, and on Escape too.
    top->Add(new wxButton(this, wxID_CANCEL, _("Close")), 0, wxALIGN_RIGHT | wxALL, 5);

    // SetValue on a radio button sends no event, so the first group is filled by hand.
    FillShortcutList(0);
    top->Fit(this);
    // Theme 0 leaves the controls with the look they were created with.
    if (m_theme != 0)
        SetAppTheme(m_theme);
}

void CKBShortcutsDlg::SetAppTheme(int theme)
{
    ApplyDialogTheme(*this, theme);
}

// Gives an empty string for a number outside the groups.
wxString CKBShortcutsDlg::GetGroupLabel(int group) const
{
    return group >= 0 && group < GetGroupCount() ? m_groups[size_t(group)].label : wxString();
}

// The list is emptied first, so a number outside the groups leaves it blank.
void CKBShortcutsDlg::FillShortcutList(int group)
{
    if (m_list->GetItemCount() > 0)
        m_list->DeleteAllItems();
    // AddShortcut inserts at this index, so it must return to 0 along with the emptied list.
    m_nextRow = 0;
    if (group >= 0 && group < GetGroupCount())
        for (const Row& row : m_groups[size_t(group)].rows)
            AddShortcut(row.key, row.action);
    // The same widths for every group: switching groups moves nothing.
    for (int column = 0; column < 2; ++column)
        m_list->SetColumnWidth(column, m_columnWidths[column]);
}

// Needs m_list, whose font does the measuring, and the finished m_groups. Starting from the
// headings keeps these readable even when all texts below are shorter.
void CKBShortcutsDlg::SizeColumnsForAllGroups()
{
    // The list's own measure (autosizing takes only the rows in view) of
    // every text of every group and of the headings, with the margins the
    // list draws its texts within.
    const int margin = FromDIP(16);
    m_columnWidths[0] = m_list->GetTextExtent(_("Action")).x + margin;
    m_columnWidths[1] = m_list->GetTextExtent(_("Shortcut")).x + margin;
    for (const Group& group : m_groups)
        for (const Row& row : group.rows) {
            m_columnWidths[0] = std::max(m_columnWidths[0], m_list->GetTextExtent(row.action).x + margin);
            m_columnWidths[1] = std::max(m_columnWidths[1], m_list->GetTextExtent(row.key).x + margin);
        }
    // Both columns in view, and the vertical scroll bar beside them.
    const int needed = m_columnWidths[0] + m_columnWidths[1] + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) +
                       FromDIP(8);
    // The list may grow to three quarters of the display's usable width. With 1920 pixels the cap
    // is 1440, so a need of 700 is met in full; with 800 it is cut to 600. A larger existing
    // minimum width still wins, and the height is kept.
    const int screen = wxDisplay(this).GetClientArea().width * 3 / 4;
    const wxSize least = m_list->GetMinSize();
    m_list->SetMinSize(wxSize(std::max(least.x, std::min(needed, screen)), least.y));
}

void CKBShortcutsDlg::AddShortcut(const wxString& key, const wxString& action)
{
    // InsertItem fills column 0 and returns the row's index, which the key text in column 1 is
    // then set by.
    const long item = m_list->InsertItem(m_nextRow, action);
    m_list->SetItem(item, 1, key);
    ++m_nextRow;
}

// The event table binds this to radio buttons of any id, so the group is recovered from the id and
// checked against the range before the list is touched.
void CKBShortcutsDlg::OnGroup(wxCommandEvent& event)
{
    const int group = event.GetId() - ID_KB_SHORTCUTS_FIRST_GROUP;
    if (group >= 0 && group < GetGroupCount())
        FillShortcutList(group);
}

// Returns only once the dialog is closed. The dialog lives on the stack, and each call gathers its
// groups anew.
void ShowKeyboardShortcuts(int theme, wxWindow* parent, const std::vector<MenuShortcut>& menuKeys)
{
    CKBShortcutsDlg dialog(theme, parent, menuKeys, ID_KB_SHORTCUTS_DLG, _("Keyboard Shortcuts"),
                           wxDefaultPosition, wxSize(400, 300), CKBShortcutsDlg::kStyle);
    dialog.ShowModal();
}
