#include "ui/KBShortcutsDlg.h"

#include "items/base/ItemRegistry.h"
#include "records/ToolId.h"
#include "ui/SmallDialog.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include <iterator>

namespace {

// How a row's key text is made: a whole catalog string, the modifier word
// followed by a suffix that is looked up (with its leading blank) or one
// that is not, or "Hold " followed by the modifier word.
enum class Key { Whole, Modifier, ModifierFixed, HoldModifier };

struct ShortcutRow {
    const char* action;  // empty: a second key of the row above
    Key kind;
    const char* key;
    // The tool the key works with; the row shows only while that tool can
    // be picked (none: always).
    int tool = TOOL_NONE;
};

// wxTRANSLATE marks the texts for the catalog; they are looked up when shown.
const ShortcutRow kFileAndEdit[] = {
    {wxTRANSLATE("Undo last action"), Key::Modifier, wxTRANSLATE(" + Z")},
    {wxTRANSLATE("Redo action"), Key::Modifier, wxTRANSLATE(" + Shift + Y")},
    {"", Key::Modifier, wxTRANSLATE(" + Y")},
    {"", Key::Modifier, wxTRANSLATE(" + Shift + Z")},
    {wxTRANSLATE("Copy selection"), Key::Modifier, wxTRANSLATE(" + C")},
    {wxTRANSLATE("Paste"), Key::Modifier, wxTRANSLATE(" + V")},
    {wxTRANSLATE("Cut selection"), Key::Modifier, wxTRANSLATE(" + X")},
    {wxTRANSLATE("Select all"), Key::Modifier, wxTRANSLATE(" + A")},
    {wxTRANSLATE("Deselect all"), Key::Modifier, wxTRANSLATE(" + D")},
    {wxTRANSLATE("Zoom in"), Key::ModifierFixed, " + +"},
    {wxTRANSLATE("Zoom out"), Key::ModifierFixed, " + -"},
    {wxTRANSLATE("New map"), Key::Modifier, wxTRANSLATE(" + N")},
    {wxTRANSLATE("Open map"), Key::Modifier, wxTRANSLATE(" + O")},
    {wxTRANSLATE("Print map"), Key::Modifier, wxTRANSLATE(" + P")},
    {wxTRANSLATE("Save map"), Key::Modifier, wxTRANSLATE(" + S")},
    {wxTRANSLATE("Copy properties"), Key::Modifier, wxTRANSLATE(" + Shift + C")},
    {wxTRANSLATE("Paste properties"), Key::Modifier, wxTRANSLATE(" + Shift + V")},
    {wxTRANSLATE("Set tool properties from selection"), Key::Modifier, wxTRANSLATE(" + T")},
    {wxTRANSLATE("Lock position"), Key::ModifierFixed, " + 2"},
    {wxTRANSLATE("Lock properties"), Key::ModifierFixed, " + 3"},
};

const ShortcutRow kNavigation[] = {
    {wxTRANSLATE("Vertical scroll"), Key::Whole, wxTRANSLATE("Mouse Wheel")},
    {wxTRANSLATE("Horizontal scroll"), Key::Modifier, wxTRANSLATE(" + Shift + Mouse Wheel")},
    {wxTRANSLATE("Vertical & Horizontal scroll"), Key::Modifier, wxTRANSLATE(" + Arrows")},
    {wxTRANSLATE("Temporary switch to pan tool"), Key::Whole, wxTRANSLATE("Space (hold)")},
    {wxTRANSLATE("Switch between current tool and pan tool"), Key::Whole, wxTRANSLATE("Middle Mouse Button")},
    {wxTRANSLATE("Fits map to screen"), Key::ModifierFixed, " + 0"},
    {wxTRANSLATE("Shows map in actual pixel size"), Key::ModifierFixed, " + 1"},
};

const ShortcutRow kAdvancedEdit[] = {
    {wxTRANSLATE("Bring item forward in z-order"), Key::Modifier, wxTRANSLATE(" + F")},
    {wxTRANSLATE("Bring item to the front of z-order"), Key::Modifier, wxTRANSLATE(" + Shift + F")},
    {wxTRANSLATE("Send item backward in z-order"), Key::Modifier, wxTRANSLATE(" + B")},
    {wxTRANSLATE("Send item to the back of z-order"), Key::Modifier, wxTRANSLATE(" + Shift + B")},
    {wxTRANSLATE("Toggle grid"), Key::Modifier, wxTRANSLATE(" + G")},
    {wxTRANSLATE("Move selected item"), Key::Whole, wxTRANSLATE("Arrows (Transform Tool)")},
    {wxTRANSLATE("Move selected item by larger increment"), Key::Whole, wxTRANSLATE("Shift + Arrows (Transform Tool)")},
    {wxTRANSLATE("Lock proportions while scaling"), Key::Whole, wxTRANSLATE("Hold Shift while scaling")},
    {wxTRANSLATE("Rotation happens in multiples of 15°"), Key::Whole, wxTRANSLATE("Hold Shift while rotating")},
    {wxTRANSLATE("Removes from selection"), Key::Whole, wxTRANSLATE("Alt + Mouse click")},
    {wxTRANSLATE("Adds or removes item from selection"), Key::Modifier, wxTRANSLATE(" + Mouse click")},
    {wxTRANSLATE("Using eyedropper, adds color to Palette"), Key::Whole,
     wxTRANSLATE("Shift + Mouse click (Color Palette)")},
};

const ShortcutRow kShapeEdit[] = {
    {wxTRANSLATE("Adds a new point at the click location"), Key::Modifier, wxTRANSLATE(" + Mouse Click")},
    {wxTRANSLATE("Removes the point at the click location"), Key::Whole, wxTRANSLATE("Alt + Mouse Click")},
    {wxTRANSLATE("Moves the point clicked and dragged"), Key::Whole, wxTRANSLATE("Shift + Mouse click and drag")},
};

const ShortcutRow kToolSelection[] = {
    {wxTRANSLATE("Select tool"), Key::Whole, wxTRANSLATE("V"), TOOL_SELECT},
    {wxTRANSLATE("Marquee/rubber band select"), Key::Whole, wxTRANSLATE("M"), TOOL_BOX_SELECT},
    {wxTRANSLATE("Transform tool"), Key::Whole, wxTRANSLATE("T"), TOOL_TRANSFORM},
    {wxTRANSLATE("Pan tool"), Key::Whole, wxTRANSLATE("H"), TOOL_PAN},
    {wxTRANSLATE("Zoom tool"), Key::Whole, wxTRANSLATE("Z"), TOOL_ZOOM},
    {wxTRANSLATE("Partition tool"), Key::Whole, wxTRANSLATE("P"), TOOL_PARTITION},
    {wxTRANSLATE("Measure tool"), Key::Whole, wxTRANSLATE("E"), TOOL_MEASURE},
    {wxTRANSLATE("Edit Points tool"), Key::Whole, wxTRANSLATE("O"), TOOL_EDIT_SHAPE},
    {wxTRANSLATE("Feature tool"), Key::Whole, wxTRANSLATE("F"), TOOL_FEATURE},
    {wxTRANSLATE("Label/Text tool"), Key::Whole, wxTRANSLATE("L"), TOOL_LABEL},
    {wxTRANSLATE("Link tool"), Key::Whole, wxTRANSLATE("K"), TOOL_LINK},
    {wxTRANSLATE("Line tool"), Key::Whole, wxTRANSLATE("N"), TOOL_LINE},
    {wxTRANSLATE("Shape tool"), Key::Whole, wxTRANSLATE("B"), TOOL_SHAPE},
    {wxTRANSLATE("Light Source tool"), Key::Whole, wxTRANSLATE("I"), TOOL_LIGHT_SOURCE},
    {wxTRANSLATE("Windrose tool"), Key::Whole, wxTRANSLATE("R"), TOOL_WINDROSE},
};

const ShortcutRow kDrawing[] = {
    {wxTRANSLATE("Snap line segment to 45° increments"), Key::Whole, wxTRANSLATE("Shift")},
    {wxTRANSLATE("Re-generate fractal segment"), Key::Whole, wxTRANSLATE("W")},
    {"", Key::Whole, wxTRANSLATE("Shift + Mouse wheel forward")},
    {wxTRANSLATE("Return to a previous generated fractal"), Key::Whole, wxTRANSLATE("S")},
    {"", Key::Whole, wxTRANSLATE("Shift + Mouse wheel back")},
    {wxTRANSLATE("Feature tool, change scale"), Key::Whole, wxTRANSLATE("Shift + Mouse wheel scroll"), TOOL_FEATURE},
    {wxTRANSLATE("Lighting tool, change radius"), Key::Whole, wxTRANSLATE("Shift + Mouse wheel scroll"), TOOL_LIGHT_SOURCE},
    {wxTRANSLATE("Any shape pen, change fixed size"), Key::Whole, wxTRANSLATE("Shift + Mouse wheel scroll")},
    {wxTRANSLATE("Feature tool, change rotation"), Key::Whole, wxTRANSLATE("Alt + Mouse wheel scroll"), TOOL_FEATURE},
    {wxTRANSLATE("Lighting tool, change angle"), Key::Whole, wxTRANSLATE("Alt + Mouse wheel scroll"), TOOL_LIGHT_SOURCE},
    {wxTRANSLATE("Zoom in and out"), Key::Modifier, wxTRANSLATE(" + Mouse wheel scroll")},
    {wxTRANSLATE("Disable snapping while drawing"), Key::HoldModifier, ""},
    {wxTRANSLATE("Creates a new branch in open path"), Key::Whole, wxTRANSLATE("Alt + Click (while drawing)")},
    {wxTRANSLATE("Change width of open path"), Key::Whole, wxTRANSLATE("Left, Right arrow (while drawing)")},
    {wxTRANSLATE("Change end width of river items"), Key::Whole, wxTRANSLATE("Up, Down arrow (while drawing)")},
    {wxTRANSLATE("Change fractalization of item"), Key::Whole, wxTRANSLATE("A, D (while drawing)")},
};

struct ShortcutGroup {
    const char* label;
    const ShortcutRow* rows;
    size_t count;
    // The key column keeps at least the width of its heading.
    bool headingWidth;
};

const ShortcutGroup kGroups[CKBShortcutsDlg::kGroupCount] = {
    {wxTRANSLATE("File and Edit"), kFileAndEdit, std::size(kFileAndEdit), true},
    {wxTRANSLATE("Navigation"), kNavigation, std::size(kNavigation), false},
    {wxTRANSLATE("Advanced Edit"), kAdvancedEdit, std::size(kAdvancedEdit), false},
    {wxTRANSLATE("Shape Edit"), kShapeEdit, std::size(kShapeEdit), false},
    {wxTRANSLATE("Tool Selection"), kToolSelection, std::size(kToolSelection), true},
    {wxTRANSLATE("Drawing"), kDrawing, std::size(kDrawing), false},
};

wxString Translated(const char* text)
{
    return *text ? wxGetTranslation(wxString::FromUTF8(text)) : wxString();
}

wxString KeyText(const ShortcutRow& row, const wxString& modifier)
{
    switch (row.kind) {
    case Key::Modifier: return modifier + Translated(row.key);
    case Key::ModifierFixed: return modifier + wxString::FromUTF8(row.key);
    case Key::HoldModifier: return _("Hold ") + modifier;
    case Key::Whole: break;
    }
    return Translated(row.key);
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CKBShortcutsDlg, wxDialog)
    EVT_RADIOBUTTON(wxID_ANY, CKBShortcutsDlg::OnGroup)
wxEND_EVENT_TABLE()
// clang-format on

CKBShortcutsDlg::CKBShortcutsDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                                 const wxPoint& pos, const wxSize& size, long style)
    : m_theme(theme)
{
    Create(parent, id, caption, pos, size, style);
}

CKBShortcutsDlg::~CKBShortcutsDlg() = default;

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
    for (int g = 0; g < kGroupCount; ++g) {
        auto* button = new wxRadioButton(this, ID_KB_SHORTCUTS_FIRST_GROUP + g, Translated(kGroups[g].label));
        button->SetValue(g == 0);
        groups->Add(button, 0, wxALL, 5);
    }
    row->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
             wxEXPAND | wxALL, 5);
    m_list = new wxListCtrl(this, ID_KB_SHORTCUTS_LIST, wxDefaultPosition, FromDIP(wxSize(515, 280)),
                            wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_NO_SORT_HEADER | wxLC_SINGLE_SEL |
                                wxBORDER_SIMPLE);
    m_list->InsertColumn(0, _("Action"), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE);
    m_list->InsertColumn(1, _("Shortcut"), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE);
    row->Add(m_list, 1, wxEXPAND | wxALL, 5);

    top->Add(new wxButton(this, wxID_CANCEL, _("Close")), 0, wxALIGN_RIGHT | wxALL, 5);

    FillShortcutList(0);
    top->Fit(this);
    if (m_theme != 0)
        SetAppTheme(m_theme);
}

void CKBShortcutsDlg::SetAppTheme(int theme)
{
    ApplyDialogTheme(*this, theme);
}

void CKBShortcutsDlg::FillShortcutList(int group)
{
    if (m_list->GetItemCount() > 0)
        m_list->DeleteAllItems();
    m_nextRow = 0;
    const wxString modifier = _("Ctrl");
    const bool known = group >= 0 && group < kGroupCount;
    if (known) {
        const ShortcutGroup& shown = kGroups[group];
        for (size_t i = 0; i < shown.count; ++i) {
            const ShortcutRow& row = shown.rows[i];
            // A key of a tool that cannot be picked does nothing: not listed.
            if (row.tool != TOOL_NONE && !CItemRegistry::Instance().IsToolAvailable(row.tool))
                continue;
            AddShortcut(KeyText(row, modifier), Translated(row.action));
        }
    }
    m_list->SetColumnWidth(0, wxLIST_AUTOSIZE);
    m_list->SetColumnWidth(1, known && kGroups[group].headingWidth ? wxLIST_AUTOSIZE_USEHEADER : wxLIST_AUTOSIZE);
}

void CKBShortcutsDlg::AddShortcut(const wxString& key, const wxString& action)
{
    const long item = m_list->InsertItem(m_nextRow, action);
    m_list->SetItem(item, 1, key);
    ++m_nextRow;
}

void CKBShortcutsDlg::OnGroup(wxCommandEvent& event)
{
    const int group = event.GetId() - ID_KB_SHORTCUTS_FIRST_GROUP;
    if (group >= 0 && group < kGroupCount)
        FillShortcutList(group);
}

void ShowKeyboardShortcuts(int theme, wxWindow* parent)
{
    CKBShortcutsDlg dialog(theme, parent, ID_KB_SHORTCUTS_DLG, _("Keyboard Shortcuts"), wxDefaultPosition,
                           wxSize(400, 300), CKBShortcutsDlg::kStyle);
    dialog.ShowModal();
}
