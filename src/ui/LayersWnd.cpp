/*
 * Shows the map's items as a tree and keeps the two in step, in both directions. Levels alternate:
 * the root stands for the canvas, odd depths hold groups named by item type, even depths hold
 * items; MakeLayerNode turns a row into a CLayerNode address, and ResolveParent and ResolveNode
 * turn an address back into a row. Changes of the map arrive as addresses with an event serial,
 * while clicks, keys and drags leave as events to the main frame. m_updating mutes OnSelChanged
 * while code changes the tree, and m_currentNode gates copy and delete. Large groups get their
 * rows later, so methods compare serials before applying a change twice.
 */
#include "ui/LayersWnd.h"

#include "items/base/Item.h"
#include "items/base/ParentItem.h"
#include "records/ItemTypes.h"
#include "ui/CustomTreeCtrl.h"
#include "ui/MainFrameEvents.h"
#include "ui/ResourceBitmap.h"
#include "view/QLMView.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <algorithm>
#include <array>
#include <memory>

// A selection reaches the map by two routes: the tree's own change event goes through
// OnSelChanged, which filters it and updates the list, while the control's
// TreeSelectionChangedEvent goes to SyncSelectionToMap with the list as it stands.
wxBEGIN_EVENT_TABLE(CLayersWnd, wxPanel)
    EVT_CONTEXT_MENU(CLayersWnd::OnContextMenu)
    EVT_INIT_DIALOG(CLayersWnd::OnInitDialog)
    EVT_SIZE(CLayersWnd::OnSize)
    EVT_TREE_STATE_IMAGE_CLICK(wxID_ANY, CLayersWnd::OnStateImageClick)
    EVT_COMMAND(wxID_ANY, TreeSelectionChangedEvent, CLayersWnd::OnTreeSelectionNotice)
    EVT_TREE_SEL_CHANGED(CLayersWnd::ID_TREE, CLayersWnd::OnSelChanged)
    EVT_TREE_BEGIN_DRAG(CLayersWnd::ID_TREE, CLayersWnd::OnBeginDrag)
    EVT_TREE_END_DRAG(CLayersWnd::ID_TREE, CLayersWnd::OnEndDrag)
    EVT_TREE_KEY_DOWN(CLayersWnd::ID_TREE, CLayersWnd::OnTreeKey)
    EVT_BUTTON(CLayersWnd::ID_COPY, CLayersWnd::OnCopyLayer)
    EVT_BUTTON(CLayersWnd::ID_PASTE, CLayersWnd::OnPasteLayer)
    EVT_BUTTON(CLayersWnd::ID_DELETE, CLayersWnd::OnDeleteLayer)
wxEND_EVENT_TABLE()

namespace {

// The group of each item type code (its row's, untranslated); null for the
// codes without one.
const char* GroupOfType(int type)
{
    // The code is checked before the row lookup, so callers may pass a number that names no type.
    // They read the null as "no group": GetGroupName shows "Invalid" and GetGroupType passes on to
    // the next code.
    return IsValidItemType(type) ? GetItemTypeRow(ItemType(type)).group : nullptr;
}

// The groups of one parent, top to bottom: the group slots of the rows.
const std::vector<ItemType>& GroupOrder()
{
    // Built at the first call and kept. It holds type codes and not texts, so a translation is
    // looked up at each comparison.
    static const std::vector<ItemType> order = GetTypesInOrder(&ItemTypeRow::groupSlot);
    return order;
}

wxString CanvasText()
{
    // A function and not a constant, because the translation is looked up when the text is needed;
    // a constant would be filled at program start, before a locale is set.
    return _("Canvas");
}

// Also the sign by which RelabelChildren knows a cut label, so MakeNodeLabel has to end its cut
// texts with this same string. A name that ends in three dots by itself is treated as cut too, and
// its full name is asked for again.
const wxString kEllipsis = wxS("...");

}  // namespace

// The window is made in two steps: the base is default constructed and Create makes the widget,
// after which the child controls can be given this panel as their parent.
CLayersWnd::CLayersWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(0);
    wxPanel::Create(parent, id, pos, size, style);
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    // Sends the init event at once, so OnInitDialog runs inside this call. It uses the tree and
    // the buttons without testing them, so CreateControls has to come first.
    InitDialog();
}

// The tree and the buttons are child windows, which the toolkit destroys with their parent;
// nothing is deleted here.
CLayersWnd::~CLayersWnd() = default;

// Builds the tree with a row of three buttons below it. The buttons are made without pictures,
// which OnInitDialog gives them.
void CLayersWnd::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    // The eye icons come with the first InitDialog.
    m_tree = new CCustomTreeCtrl(this, ID_TREE, wxDefaultPosition, FromDIP(wxSize(-1, 100)),
                                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_MULTIPLE, CCustomTreeCtrl::EyesFirst{});
    // The names are cut to the pane, so the tree asks no room of the map's
    // longest name: the pane narrows to a short name's row.
    m_tree->SetMinSize(FromDIP(wxSize(100, 100)));
    // Names filled in from the map are cut to the pane when their row shows.
    m_tree->SetLabelFitter([this](const wxTreeItemId& item, const wxString& text) {
        // The address is needed for its levels: they decide how much width MakeNodeLabel takes off
        // for the indent. The name comes from the text handed in, not from the row.
        CLayerNode node;
        MakeLayerNode(item, node);
        node.SetName(text);
        return MakeNodeLabel(node);
    });
    // Proportion 1 gives the tree all the spare height; the button row, with 0, keeps its own
    // height and stays at the right edge.
    column->Add(m_tree, 1, wxEXPAND | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 0, wxALIGN_RIGHT | wxALL, 5);
    m_copyButton = new wxBitmapButton(this, ID_COPY, wxNullBitmap, wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    m_pasteButton = new wxBitmapButton(this, ID_PASTE, wxNullBitmap, wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    m_deleteButton = new wxBitmapButton(this, ID_DELETE, wxNullBitmap, wxDefaultPosition, wxDefaultSize,
                                        wxBU_AUTODRAW);
    for (wxBitmapButton* button : {m_copyButton, m_pasteButton, m_deleteButton})
        row->Add(button, 0, wxALIGN_CENTER_VERTICAL);
    // A double click is a plain mouse event, which does not climb to the parent window as the
    // tree's notices do, so it is bound on the tree itself and has no place in the event table.
    m_tree->Bind(wxEVT_LEFT_DCLICK, &CLayersWnd::OnLeftDoubleClick, this);
    m_tree->SetDoubleBuffered(true);
}

// Puts the pane in its start state: pictures and tooltips on the buttons, eye images in the tree,
// no current node and all three buttons disabled. EnableItemButtons and EnablePaste switch them on
// later.
void CLayersWnd::OnInitDialog(wxInitDialogEvent& event)
{
    LoadButtonBitmaps();
    m_deleteButton->SetBitmap(m_deleteBitmap, wxLEFT);
    m_deleteButton->SetToolTip(_("Delete layer"));
    m_copyButton->SetBitmap(m_copyBitmap, wxLEFT);
    m_copyButton->SetToolTip(_("Copy layer"));
    m_pasteButton->SetBitmap(m_pasteBitmap, wxLEFT);
    m_pasteButton->SetToolTip(_("Paste layer"));
    m_deleteButton->Disable();
    m_copyButton->Disable();
    m_pasteButton->Disable();
    m_currentNode = CLayerNode();
    m_tree->SetEyeImages(m_iconTheme);
    Fit();
    // Taken after Fit, so that a size event with this same width does not relabel the rows; OnSize
    // compares widths.
    m_lastSize = GetSize();
    event.Skip();
}

// --- images ---------------------------------------------------------------------------

wxString CLayersWnd::ButtonImageName(const wxString& image, int theme, int uiSize)
{
    // The size picks the suffix and the theme picks the folder, where 0 is Blue and any other
    // number Orange. "CopyLayer" with theme 0 and size 1 gives "/Dialog
    // Buttons/Blue/CopyLayerMD.png". A size outside 0 to 2 gives an empty name and is turned away
    // before it can index the array.
    static const wxString suffixes[] = {wxString(), wxS("MD"), wxS("LG")};
    if (uiSize < 0 || uiSize > 2)
        return wxString();
    return wxString(wxS("/Dialog Buttons/")) + (theme == 0 ? wxS("Blue") : wxS("Orange")) + wxS("/") + image +
           suffixes[uiSize] + wxS(".png");
}

void CLayersWnd::LoadButtonBitmaps()
{
    // An unknown size leaves the bitmaps loaded before in place, where the empty names of
    // ButtonImageName would have replaced them.
    if (m_uiSize < 0 || m_uiSize > 2)
        return;
    m_copyBitmap = LoadResourceBitmap(ButtonImageName(wxS("CopyLayer"), m_iconTheme, m_uiSize));
    m_pasteBitmap = LoadResourceBitmap(ButtonImageName(wxS("PasteLayer"), m_iconTheme, m_uiSize));
    m_deleteBitmap = LoadResourceBitmap(ButtonImageName(wxS("DeleteItem"), m_iconTheme, m_uiSize));
}

// Hands the loaded bitmaps to the buttons and lays the pane out again. A bitmap that did not load
// is passed over, so its button keeps the picture it had.
void CLayersWnd::ApplyButtonBitmaps()
{
    const std::array<std::pair<wxBitmapButton*, const wxBitmap*>, 3> buttons = {
        {{m_copyButton, &m_copyBitmap}, {m_pasteButton, &m_pasteBitmap}, {m_deleteButton, &m_deleteBitmap}}};
    for (const auto& [button, bitmap] : buttons)
        if (bitmap->IsOk())
            button->SetBitmap(*bitmap, wxLEFT);
    // The disabled look is a greyed copy made from the normal picture, so it has to be made anew
    // each time the size or theme changes.
    for (const auto& [button, bitmap] : buttons)
        if (bitmap->IsOk())
            button->SetBitmapDisabled(wxBitmap(bitmap->ConvertToImage().ConvertToDisabled(255)));
    // Lets each button take its best size for the new picture. Without this step before Layout,
    // the sizer would go on with the minimum sizes of the old pictures.
    for (const auto& [button, bitmap] : buttons)
        button->SetInitialSize();
    Layout();
    Fit();
    Refresh();
}

// The number is stored as given. One outside 0 to 2 loads nothing, and the pictures already loaded
// are applied again.
void CLayersWnd::SetUiSize(int uiSize)
{
    m_uiSize = uiSize;
    LoadButtonBitmaps();
    ApplyButtonBitmaps();
}

// Unlike the size, the theme also changes the eyes in the tree, so the tree is told as well.
void CLayersWnd::SetIconTheme(int theme)
{
    m_iconTheme = theme;
    LoadButtonBitmaps();
    ApplyButtonBitmaps();
    m_tree->SetEyeImages(theme);
}

// --- groups ---------------------------------------------------------------------------

wxString CLayersWnd::GetGroupName(int type)
{
    // Groups are named in the current language, and the tree keeps no type with them. Lookups
    // therefore compare translated texts, and a group must be created and searched for with the
    // same translation.
    const char* name = GroupOfType(type);
    return name ? wxGetTranslation(name) : _("Invalid");
}

// The place of a group name among its siblings, counted from 0, or -1 for a text that is no group
// of the order. CreateGroupNode uses it to place a new group.
int CLayersWnd::GetGroupOrder(const wxString& name)
{
    const std::vector<ItemType>& order = GroupOrder();
    for (size_t i = 0; i < order.size(); ++i)
        if (name == wxGetTranslation(GroupOfType(int(order[i]))))
            return int(i);
    return -1;
}

// Turns the text of a group row back into a type code; 0 means that the text is no group name.
// Codes are tried upwards, so when several types share one group name the lowest code stands for
// them all.
int CLayersWnd::GetGroupType(const wxString& name)
{
    // A name outside the ordered groups is refused here, even if some type code carries it.
    if (GetGroupOrder(name) < 0)
        return 0;
    for (int type = 0; type < kItemTypeCount; ++type)
        if (const char* group = GroupOfType(type))
            if (name == wxGetTranslation(group))
                return type;
    return 0;
}

// --- lookups --------------------------------------------------------------------------

wxTreeItemId CLayersWnd::FindChildByText(const wxTreeItemId& item, const wxString& text) const
{
    return m_tree->FindChildByText(item, text);
}

// Makes the group row for a type at its fixed place among the parent's groups. It does not look
// whether the group is there already: callers ask FindGroupNode first, or the parent would get two
// groups of one name.
wxTreeItemId CLayersWnd::CreateGroupNode(int type, const wxTreeItemId& parent)
{
    if (!parent.IsOk())
        return wxTreeItemId();
    const wxString name = GetGroupName(type);
    const int order = GetGroupOrder(name);
    wxTreeItemId group;
    // Walks back through the order to the nearest group that exists and inserts after it. For a
    // group at place 3, the places 2, 1 and 0 are tried in turn; if none of them is in the tree,
    // or the name has no place (-1), the group goes in first.
    for (int i = order - 1; i >= 0 && !group.IsOk(); --i) {
        const wxTreeItemId before =
            FindChildByText(parent, wxGetTranslation(GroupOfType(int(GroupOrder()[size_t(i)]))));
        if (before.IsOk())
            group = m_tree->InsertItem(parent, before, name);
    }
    if (!group.IsOk())
        group = m_tree->InsertItem(parent, size_t(0), name);
    m_tree->ResetCheck(group);
    return group;
}

// An item row does not carry its type; it is read from the text of the group above it. The root
// and the groups give 0, which callers such as OnEndDrag use to tell them from items.
int CLayersWnd::GetNodeItemType(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return 0;
    const wxTreeItemId parent = m_tree->GetItemParent(item);
    // Groups lie at odd depths; their parents are the root or item nodes,
    // whose texts may read like a group name but name no type.
    if (!parent.IsOk() || m_tree->GetDepth(item) % 2 == 1)
        return 0;
    return GetGroupType(m_tree->GetItemText(parent));
}

// Passes an invalid row through as an invalid result, so it can be called on the outcome of
// ResolveParent without a test in between.
wxTreeItemId CLayersWnd::FindGroupNode(const wxTreeItemId& item, int type) const
{
    if (!item.IsOk())
        return wxTreeItemId();
    return FindChildByText(item, GetGroupName(type));
}

// Index 0 is the root, and n from 1 up is row n - 1 of the root's Landmass group: index 3 is the
// third landmass, at position 2. A negative index, or one past the end, gives an invalid id.
wxTreeItemId CLayersWnd::FindTopLevelNode(int rootIndex)
{
    wxTreeItemId root = m_tree->GetRootItem();
    if (rootIndex == 0) {
        // Not a mere lookup: asking for index 0 of an empty tree creates the root. After
        // ClearTree, this is how the first item added gets one.
        if (!root.IsOk())
            root = m_tree->AddRoot(CanvasText());
        return root;
    }
    if (rootIndex < 0 || !root.IsOk())
        return wxTreeItemId();
    return GetNthChild(FindGroupNode(root, int(ItemType::Landmass)), rootIndex - 1);
}

// The reverse of FindTopLevelNode: 0 for the root, otherwise one more than the row's position in
// the Landmass group.
int CLayersWnd::GetTopLevelIndex(const wxTreeItemId& item) const
{
    const wxTreeItemId root = m_tree->GetRootItem();
    if (item == root)
        return 0;
    const wxTreeItemId group = FindGroupNode(root, int(ItemType::Landmass));
    // Without a Landmass group the answer is 1, the index the first landmass would get. A row that
    // is not in the group gets the index after the last one, because GetChildPosition then returns
    // the number of rows.
    return group.IsOk() ? 1 + GetChildPosition(item, group) : 1;
}

// Counts from 0. A child that is not found gives the number of children, one past the last
// position, and an invalid parent gives 0; neither is reported as an error.
int CLayersWnd::GetChildPosition(const wxTreeItemId& child, const wxTreeItemId& parent) const
{
    if (!parent.IsOk())
        return 0;
    const int count = int(m_tree->GetChildrenCount(parent, false));
    // Items are appended most of the time: the last child needs no walk.
    if (child.IsOk() && child == m_tree->GetLastChild(parent))
        return count - 1;
    wxTreeItemIdValue cookie;
    int position = 0;
    for (wxTreeItemId item = m_tree->GetFirstChild(parent, cookie); item.IsOk();
         item = m_tree->GetNextChild(parent, cookie), ++position)
        if (item == child)
            return position;
    return count;
}

// Counts from 0 and gives an invalid id for a negative or too large n. The last row is fetched
// directly, while others cost a walk from the first child, so a loop over many rows should collect
// them once, as SelectNodes does.
wxTreeItemId CLayersWnd::GetNthChild(const wxTreeItemId& parent, int n) const
{
    if (!parent.IsOk() || n < 0 || size_t(n) >= m_tree->GetChildrenCount(parent, false))
        return wxTreeItemId();
    if (size_t(n) + 1 == m_tree->GetChildrenCount(parent, false))
        return m_tree->GetLastChild(parent);
    wxTreeItemIdValue cookie;
    wxTreeItemId item = m_tree->GetFirstChild(parent, cookie);
    for (int i = 0; i < n && item.IsOk(); ++i)
        item = m_tree->GetNextChild(parent, cookie);
    return item;
}

// Appends the direct children, in tree order, without emptying the list first; a caller that uses
// its list again has to clear it.
void CLayersWnd::CollectChildren(const wxTreeItemId& item, std::vector<wxTreeItemId>& children) const
{
    if (!item.IsOk())
        return;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(item, cookie); child.IsOk();
         child = m_tree->GetNextChild(item, cookie))
        children.push_back(child);
}

// Works out a row's address from its depth and the positions above it. Example: the fifth item of
// a group in the second landmass gets root index 2, item index 4 and no levels. The third child of
// the first item of type T on the canvas gets root index 0, level 1 type T with index 0, and item
// index 2. An invalid row leaves the node as it was.
void CLayersWnd::MakeLayerNode(const wxTreeItemId& item, CLayerNode& node) const
{
    if (!item.IsOk())
        return;
    // The item and its ancestors, the root first.
    std::vector<wxTreeItemId> chain;
    for (wxTreeItemId at = item; at.IsOk(); at = m_tree->GetItemParent(at))
        chain.insert(chain.begin(), at);
    const int depth = int(chain.size()) - 1;
    // The root counts as the base landmass: root index 0 and item index -1.
    if (depth == 0) {
        node.SetRootIndex(0);
        node.SetItemIndex(-1);
        node.SetItemType(int(ItemType::Landmass));
        return;
    }
    const bool group = depth % 2 == 1;
    auto typeOf = [this](const wxTreeItemId& at) { return GetNodeItemType(at); };
    auto posOf = [this](const wxTreeItemId& at) { return GetChildPosition(at, m_tree->GetItemParent(at)); };
    // A group gets a type but no item index. Callers tell a group from an item by the index still
    // being -1.
    if (group) {
        node.SetItemType(GetGroupType(m_tree->GetItemText(item)));
    } else {
        node.SetItemType(typeOf(item));
        node.SetItemIndex(posOf(item));
    }
    // The group of landmasses gets root index 1 and other groups of the root get 0.
    // SyncSelectionToMap relies on this: type Landmass with root index 0 means the root itself
    // there.
    if (depth == 1) {
        node.SetRootIndex(node.GetItemType() == int(ItemType::Landmass) ? 1 : 0);
        return;
    }
    // The item nodes on the way down (depths 2, 4, ...), not the item itself.
    std::vector<wxTreeItemId> path;
    // Even depths hold items, so a step of 2 passes over the groups. For a row at depth 6 this
    // takes the rows at depths 2 and 4.
    for (int d = 2; d < depth; d += 2)
        path.push_back(chain[size_t(d)]);
    if (depth == 2) {
        // A landmass is addressed by its root index alone; its item index is set to 0, overwriting
        // the position set above, so that it does not read as a group.
        if (node.GetItemType() == int(ItemType::Landmass)) {
            node.SetRootIndex(GetTopLevelIndex(item));
            node.SetItemIndex(0);
        } else {
            node.SetRootIndex(0);
        }
        return;
    }
    size_t first = 0;
    int root = 0;
    // A landmass at the top becomes the root index and uses up the first entry of the path. Any
    // other top item lies on the canvas, so the root index stays 0 and the item itself is level 1.
    if (typeOf(path.front()) == int(ItemType::Landmass)) {
        root = GetTopLevelIndex(path.front());
        first = 1;
    }
    // Deeper than two levels below a top-level item cannot be addressed.
    if (path.size() - first > 2)
        return;
    node.SetRootIndex(root);
    if (first < path.size()) {
        node.SetLevel1Index(posOf(path[first]));
        node.SetLevel1Type(typeOf(path[first]));
    }
    if (first + 1 < path.size()) {
        node.SetLevel2Index(posOf(path[first + 1]));
        node.SetLevel2Type(typeOf(path[first + 1]));
    }
}

// The width taken up left of a name, in steps of 30 units by the kind of address; the tree is not
// asked where the text starts. An item on the canvas counts 3 steps, so with a vertical scroll bar
// it loses 3 * 30 + 15 = 105 units before scaling.
int CLayersWnd::GetNodeIndent(const CLayerNode& node) const
{
    int levels;
    const bool level1 = node.GetLevel1Type() != 0;
    const bool level2 = node.GetLevel2Type() != 0;
    if (node.GetItemType() == int(ItemType::Landmass))
        levels = 2;
    else if (node.GetRootIndex() == 0)
        levels = !level1 ? 3 : (!level2 ? 4 : 6);
    else
        levels = level1 && level2 ? 7 : 5;
    int indent = FromDIP(30) * levels;
    if (m_tree && m_tree->HasVerticalScrollBar())
        indent += FromDIP(15);
    return indent;
}

// Counts the root, the groups and the items at all depths; an empty tree gives 0.
int CLayersWnd::CountNodes() const
{
    const wxTreeItemId root = m_tree->GetRootItem();
    return root.IsOk() ? 1 + int(m_tree->GetChildrenCount(root, true)) : 0;
}

// --- what the main frame calls --------------------------------------------------------

void CLayersWnd::ClearTree(bool refresh)
{
    m_tree->UnselectAll();
    // Deleting rows can make the tree report selection changes. With the flag up, OnSelChanged
    // returns at once and nothing is sent to the map for rows that are on their way out.
    m_updating = true;
    m_tree->Freeze();
    // The lists go before the items they name.
    m_tree->ClearSelectedItems(true);
    m_tree->ForgetItems();
    // The root goes as well; FindTopLevelNode(0) makes a new one when it is next asked for.
    m_tree->DeleteAllItems();
    m_tree->Thaw();
    if (refresh)
        m_tree->Refresh();
    m_updating = false;
}

// Freezes nest, so each call needs its own ThawTree. The methods that add rows look at IsFrozen
// and, inside such a pair, leave the thaw to the caller.
void CLayersWnd::FreezeTree()
{
    m_tree->Freeze();
}

void CLayersWnd::ThawTree()
{
    // A thaw without a freeze is an error in the toolkit, so a call too many is ignored here.
    if (m_tree->IsFrozen()) {
        m_tree->Thaw();
        m_tree->Refresh();
    }
}

// Also forgets the current node, so the copy and delete handlers, which test its type, send
// nothing until something is selected again.
void CLayersWnd::ResetTreeSelection()
{
    // Every selected item is listed (the selection handler lists what the
    // tree selects): unselecting the list and the focused item is enough,
    // and costs no walk over a tree of many thousand items.
    m_currentNode = CLayerNode();
    m_tree->ClearSelectedItems(true);
    const wxTreeItemId focused = m_tree->GetFocusedItem();
    if (focused.IsOk() && m_tree->IsSelected(focused))
        m_tree->SelectItem(focused, false);
}

void CLayersWnd::EnablePaste(bool enable)
{
    m_pasteButton->Enable(enable);
}

// Copy and delete follow the selection together; paste is switched separately through EnablePaste.
void CLayersWnd::EnableItemButtons(bool enable)
{
    m_copyButton->Enable(enable);
    m_deleteButton->Enable(enable);
}

std::vector<bool> CLayersWnd::GetExpandedState() const
{
    return m_tree->SaveExpandedState();
}

void CLayersWnd::SetExpandedState(const std::vector<bool>& states)
{
    m_tree->RestoreExpandedState(states);
}

std::vector<std::vector<wxString>> CLayersWnd::GetOpenRows() const
{
    return m_tree->SaveOpenRows();
}

void CLayersWnd::OpenRows(const std::vector<std::vector<wxString>>& rows)
{
    m_tree->RestoreOpenRows(rows);
}

// True for an address with root index 0 and item index -1, which is the root itself or a group
// outside the landmasses. The levels are not looked at. Removal and visibility changes skip such
// addresses, since they name no single item.
bool CLayersWnd::NamesRootGroup(const CLayerNode& node)
{
    return node.GetRootIndex() == 0 && node.GetItemIndex() == -1;
}

// Steps from the top-level row down through level 1 and level 2 to the row that holds the
// addressed item's group. Each step needs its group and its index; if one is not there, the result
// is invalid. Level 2 is looked at only when level 1 is set.
wxTreeItemId CLayersWnd::ResolveParent(const CLayerNode& node)
{
    wxTreeItemId parent = FindTopLevelNode(node.GetRootIndex());
    if (parent.IsOk() && node.GetLevel1Type() != 0) {
        parent = GetNthChild(FindGroupNode(parent, node.GetLevel1Type()), node.GetLevel1Index());
        if (parent.IsOk() && node.GetLevel2Type() != 0)
            parent = GetNthChild(FindGroupNode(parent, node.GetLevel2Type()), node.GetLevel2Index());
    }
    return parent;
}

// Finds the row of an address and, if asked, the group it lies in. A landmass is found by its root
// index and its item index is ignored. The group can be valid although the row is not, when the
// index is past the end.
wxTreeItemId CLayersWnd::ResolveNode(const CLayerNode& node, wxTreeItemId* group)
{
    wxTreeItemId found;
    wxTreeItemId in;
    if (node.GetItemType() == int(ItemType::Landmass)) {
        found = FindTopLevelNode(node.GetRootIndex());
        in = found.IsOk() ? m_tree->GetItemParent(found) : wxTreeItemId();
    } else {
        in = FindGroupNode(ResolveParent(node), node.GetItemType());
        found = GetNthChild(in, node.GetItemIndex());
    }
    if (group)
        *group = in;
    return found;
}

void CLayersWnd::DeleteTreeItem(const wxTreeItemId& item)
{
    if (!item.IsOk())
        return;
    // No list of the tree may keep an item that is gone.
    m_tree->ForgetItems();
    m_tree->Delete(item);
}

void CLayersWnd::AddNode(const CLayerNode& node, int, uint64_t serial)
{
    // With the tree frozen here, AddNodes leaves thaw and repaint to this method, so a single node
    // costs one repaint.
    const bool frozen = m_tree->IsFrozen();
    if (!frozen)
        m_tree->Freeze();
    AddNodes(std::vector<CLayerNode>{node}, serial);
    if (!frozen)
        m_tree->Thaw();
    m_tree->Refresh();
}

// Adds a row for each node, making its group when there is none yet. Nodes without a type, and
// nodes whose parent is not in the tree, are passed over. A serial of 0 switches off the test for
// rows that are shown already.
void CLayersWnd::AddNodes(const std::vector<CLayerNode>& nodes, uint64_t serial)
{
    const bool frozen = m_tree->IsFrozen();
    if (!frozen)
        m_tree->Freeze();
    for (const CLayerNode& node : nodes) {
        const int type = node.GetItemType();
        if (type == 0)
            continue;
        wxTreeItemId group;
        wxTreeItemId added;
        if (type == int(ItemType::Landmass)) {
            if (node.GetRootIndex() == 0) {
                // The base landmass is the root, whatever it is called.
                added = FindTopLevelNode(0);
            } else {
                const wxTreeItemId root = FindTopLevelNode(0);
                group = FindGroupNode(root, type);
                if (!group.IsOk())
                    group = CreateGroupNode(type, root);
                added = m_tree->AppendItem(group, MakeNodeLabel(node));
                m_tree->ResetCheck(added);
            }
        } else {
            const wxTreeItemId parent = ResolveParent(node);
            if (!parent.IsOk())
                continue;
            group = FindGroupNode(parent, type);
            // The group's rows were read from the map after this change, so the item is among
            // them; adding it again would show it twice.
            if (ShowsAlready(group, serial))
                continue;
            if (!group.IsOk())
                group = CreateGroupNode(type, parent);
            // The group's eye is put out first and lit again below if the new item is visible, so
            // the group ends with the eye of the item added last.
            m_tree->SetCheck(group, 0);
            if (m_tree->HasUnmadeChildren(group)) {
                // The map holds the item already: its row comes with the
                // group's others.
                m_tree->CountUnmadeChild(group, 1);
                // The row does not exist yet, so its state can be shown only on the group's eye.
                if (node.GetVisibleState() != 0)
                    m_tree->SetCheck(group, 1);
                continue;
            }
            const wxString label = MakeNodeLabel(node);
            const int at = node.GetItemIndex();
            const int count = int(m_tree->GetChildrenCount(group, false));
            // Features go in at their own index, other items at the end. In a group of 3 rows,
            // index 1 inserts before the second row, while index 3 or a negative one appends.
            if (type == int(ItemType::Feature) && at >= 0 && at < count)
                added = m_tree->InsertItem(group, size_t(at), label);
            else
                added = m_tree->AppendItem(group, label);
            m_tree->ResetCheck(added);
        }
        if (node.GetVisibleState() == 0) {
            m_tree->SetCheck(added, 0);
        } else {
            m_tree->SetCheck(added, 1);
            // The base landmass is the root and lies in no group, so the group id may be invalid
            // here.
            if (group.IsOk())
                m_tree->SetCheck(group, 1);
        }
    }
    if (!frozen) {
        m_tree->Thaw();
        m_tree->Refresh();
    }
}

// Each address is resolved when its turn comes, in the tree as the removals before it left it. The
// indices must therefore be given in an order that allows for this: after row 2 of a group is
// gone, the old row 3 is found at index 2.
void CLayersWnd::RemoveNodes(const std::vector<CLayerNode>& nodes, uint64_t serial)
{
    ResetTreeSelection();
    m_tree->Freeze();
    m_updating = true;
    for (const CLayerNode& node : nodes)
        RemoveOneNode(node, serial);
    m_tree->Thaw();
    m_updating = false;
    m_tree->Refresh();
}

void CLayersWnd::RemoveNode(const CLayerNode& node, uint64_t serial)
{
    ResetTreeSelection();
    RemoveOneNode(node, serial);
    m_tree->Refresh();
}

// A group remembers the serial of the last map event when its rows were taken from the map. With
// version 12, events up to 12 are already in the rows and event 13 still has to be applied. Serial
// 0 means "not known" and gives false.
bool CLayersWnd::ShowsAlready(const wxTreeItemId& group, uint64_t serial) const
{
    return serial != 0 && group.IsOk() && serial <= m_tree->GetChildrenVersion(group);
}

void CLayersWnd::RemoveOneNode(const CLayerNode& node, uint64_t serial)
{
    // The root and its groups are not removed by address; a group goes when its last item does.
    if (node.GetItemType() == 0 || NamesRootGroup(node))
        return;
    if (node.GetItemType() != int(ItemType::Landmass)) {
        const wxTreeItemId group = FindGroupNode(ResolveParent(node), node.GetItemType());
        // Rows made from the map after the item left lack it already; rows
        // not made yet are one fewer to make. Either way the group goes with
        // the last of its items.
        const bool shown = ShowsAlready(group, serial);
        if (shown || m_tree->HasUnmadeChildren(group)) {
            if (!shown)
                m_tree->CountUnmadeChild(group, -1);
            if (m_tree->GetChildrenCount(group, false) == 0) {
                // A group can be selected on its own; it is unselected before its row is deleted.
                if (m_tree->IsSelected(group))
                    m_tree->SelectItem(group, false);
                DeleteTreeItem(group);
            }
            return;
        }
    }
    wxTreeItemId group;
    const wxTreeItemId found = ResolveNode(node, &group);
    // The root stands for the base landmass and stays, even when its address is given.
    if (!found.IsOk() || found == m_tree->GetRootItem())
        return;
    // Only the item's row is gone after this, with its own children; the group's id stays valid
    // and can be asked whether it is empty now.
    DeleteTreeItem(found);
    if (group.IsOk() && m_tree->GetChildrenCount(group, false) == 0) {
        if (m_tree->IsSelected(group))
            m_tree->SelectItem(group, false);
        DeleteTreeItem(group);
    }
}

// Empties a row but keeps the row itself. The address names that row through its root index and
// levels; its item type and index are not read.
void CLayersWnd::RemoveChildNodes(const CLayerNode& node)
{
    ResetTreeSelection();
    wxTreeItemId parent = FindTopLevelNode(node.GetRootIndex());
    if (!parent.IsOk())
        return;
    const int types[2] = {node.GetLevel1Type(), node.GetLevel2Type()};
    const int indices[2] = {node.GetLevel1Index(), node.GetLevel2Index()};
    for (int level = 0; level < 2 && types[level] != 0; ++level) {
        const wxTreeItemId group = FindGroupNode(parent, types[level]);
        if (!group.IsOk())
            break;
        parent = GetNthChild(group, indices[level]);
        if (!parent.IsOk())
            return;
    }
    // The tree's lists have to let go of the rows before they are deleted, as in DeleteTreeItem.
    m_tree->ForgetItems();
    m_tree->DeleteChildren(parent);
}

// Here the path names the item itself, not a place inside its parent: its root index and levels
// lead to the item's own row, which is why ResolveParent finds the row to fill.
void CLayersWnd::AddChildNodes(CItem* item, const CLayerNode& path)
{
    if (!item)
        return;
    const wxTreeItemId parent = ResolveParent(path);
    if (!parent.IsOk())
        return;
    const bool frozen = m_tree->IsFrozen();
    if (!frozen)
        m_tree->Freeze();
    FillChildNodes(item, parent, path);
    if (!frozen) {
        m_tree->Thaw();
        m_tree->Refresh();
    }
}

void CLayersWnd::FillChildNodes(CItem* item, const wxTreeItemId& parent, const CLayerNode& path)
{
    // Items of other classes have no child lists by type to hand out, so their children are
    // gathered into one list and all their rows are made now.
    auto* holder = dynamic_cast<CParentItem*>(item);
    if (!holder) {
        std::vector<CItem*> children;
        item->CollectChildren(children);
        AppendChildRows(item, children, parent, path);
        return;
    }
    // A group new to the tree whose items hold no children of their own
    // goes in with its eye and its number only: its rows are made when it
    // is first opened or walked, from the map as it is then (nothing of the
    // items is read before). The other groups are filled row by row.
    for (int type = 0; type < kItemTypeCount; ++type) {
        const std::vector<CItem*>* children = holder->GetChildrenOfType(type);
        if (!children || children->empty())
            continue;
        // Row by row is needed when the group is in the tree already, or when items of this type
        // can hold children and so need groups of their own below them.
        if (const wxTreeItemId group = FindGroupNode(parent, type); group.IsOk() || CParentItem::IsParentType(type)) {
            // A group whose rows are still to be made makes them from the
            // map, these among them.
            if (!m_tree->HasUnmadeChildren(group))
                AppendChildRows(item, *children, parent, path);
            continue;
        }
        // Null entries are not counted, since AppendChildRows makes no row for them. The number
        // the tree is told has to match the rows that come later.
        size_t count = 0;
        CItem* last = nullptr;
        for (CItem* child : *children)
            if (child) {
                ++count;
                last = child;
            }
        if (!last)
            continue;
        const wxTreeItemId group = CreateGroupNode(type, parent);
        // The last child decides the group's eye, the same rule that AppendChildRows follows, so a
        // group looks the same whether its rows exist or not.
        m_tree->SetCheck(group, last->IsShown() ? wxTreeCheckCtrl::STATE_ON : wxTreeCheckCtrl::STATE_OFF);
        // The tree keeps this callback, with the plain item pointer in it, for as long as the rows
        // are not made. The item may be gone by then, so MakeGroupRows checks the pointer against
        // the map before it uses it.
        m_tree->MakeChildrenWhenNeeded(group, count,
                                       [this, item, type](const wxTreeItemId& made) { MakeGroupRows(made, item, type); });
        // Marks what the count already includes: events up to this serial must not change it
        // again.
        m_tree->SetChildrenVersion(group, LastLayerEventSerial());
    }
}

// Tells whether `owner` is still the map's item at the group's place. The pointer may be stale, so
// it is compared by address and not read.
bool CLayersWnd::HoldsGroupOwner(const wxTreeItemId& group, CItem* owner) const
{
    // Without a map in a view (a pane on its own) the items it was given
    // are the map. With one, the owner must still be the item at the
    // group's place: a map whose items were made anew (a step through the
    // history) has a refill of the tree on its way, and the old items are
    // gone.
    const CQLMView* view = GetActiveView();
    if (!view)
        return true;
    // The places of the item rows from the owner up to a top-level item,
    // then down the map along them.
    const wxTreeItemId root = m_tree->GetRootItem();
    std::vector<std::pair<int, int>> places;  // type, index
    int top = 0;
    // Climbs two levels a round, from an item row over its group to the next item row. Reaching
    // the root leaves `top` at 0, the base landmass. For a group in item 3 of type T within
    // landmass 2, this gives top = 2 and the one place (T, 3).
    for (wxTreeItemId at = m_tree->GetItemParent(group); at.IsOk() && at != root;) {
        const wxTreeItemId in = m_tree->GetItemParent(at);
        const int type = GetNodeItemType(at);
        if (!in.IsOk() || type == 0)
            return false;
        if (type == int(ItemType::Landmass)) {
            top = GetTopLevelIndex(at);
            break;
        }
        places.emplace_back(type, GetChildPosition(at, in));
        at = m_tree->GetItemParent(in);
    }
    if (top < 0 || top >= view->GetItemCount())
        return false;
    CItem* at = view->GetItemAt(top);
    // The places were collected from the bottom up, so they are followed in reverse. A type list
    // or an index that the map does not have ends the search with null.
    for (auto place = places.rbegin(); place != places.rend() && at; ++place) {
        auto* parent = dynamic_cast<CParentItem*>(at);
        const std::vector<CItem*>* children = parent ? parent->GetChildrenOfType(place->first) : nullptr;
        at = children && place->second >= 0 && size_t(place->second) < children->size()
                 ? (*children)[size_t(place->second)]
                 : nullptr;
    }
    return at == owner;
}

// Called by the tree when a group's rows are first needed. If the map no longer holds the owner at
// that place, no rows are made.
void CLayersWnd::MakeGroupRows(const wxTreeItemId& group, CItem* owner, int type)
{
    // This has to come before the cast below, which reads the object behind the pointer.
    if (!HoldsGroupOwner(group, owner))
        return;
    auto* holder = dynamic_cast<CParentItem*>(owner);
    const std::vector<CItem*>* children = holder ? holder->GetChildrenOfType(type) : nullptr;
    if (!children)
        return;
    const bool frozen = m_tree->IsFrozen();
    if (!frozen)
        m_tree->Freeze();
    // The rows hold no children: no address below them is needed.
    AppendChildRows(owner, *children, m_tree->GetItemParent(group), CLayerNode());
    // The rows show the map as it is now, so change events up to this serial that arrive later are
    // passed over by ShowsAlready.
    m_tree->SetChildrenVersion(group, LastLayerEventSerial());
    if (!frozen)
        m_tree->Thaw();
}

// Makes a row for each child under the group of its type, and goes on into the children that have
// children themselves. Null entries are skipped.
void CLayersWnd::AppendChildRows(CItem* item, const std::vector<CItem*>& children, const wxTreeItemId& parent,
                                 const CLayerNode& path)
{
    // The groups of this parent, each looked up or made once, with the eye
    // of the item added to it last (the eye the group is left with).
    struct Group {
        int type;
        wxTreeItemId id;
        int lastState;
    };
    std::vector<Group> groups;
    m_tree->ReserveCheckItems(children.size());
    // What the rows show is read from a run of items first, in a loop of
    // its own: the items lie far apart in memory, and their reads overlap
    // when nothing else comes between them. The memory of a name kept in
    // the item is asked for ahead of its copy into the tree; a run is short
    // enough for what it brought in to be there still when its rows are
    // made.
    struct Row {
        CItem* item;
        int type;
        int state;
        bool parent;
        // Points to the name kept inside the item, or is null when the item keeps none; the name
        // is then built by GetItemLayerName.
        const wxString* kept;
    };
    constexpr size_t kRun = 64;
    std::vector<Row> rows;
    rows.reserve(std::min(children.size(), kRun));
    // 150 children are handled as the runs 0 to 63, 64 to 127 and 128 to 149.
    for (size_t start = 0; start < children.size(); start += kRun) {
        rows.clear();
        for (size_t i = start; i < std::min(children.size(), start + kRun); ++i) {
            CItem* child = children[i];
            if (!child)
                continue;
            const int state = child->IsShown() ? wxTreeCheckCtrl::STATE_ON : wxTreeCheckCtrl::STATE_OFF;
            const wxString* kept = GetKeptLayerName(child);
            // A hint to the processor only; the result is the same without it.
            if (kept)
                __builtin_prefetch(kept->wx_str());
            rows.push_back(Row{child, child->GetType(), state, child->GetChildCount() > 0, kept});
        }
        for (const Row& row : rows) {
            const int type = row.type;
            auto group =
                std::find_if(groups.begin(), groups.end(), [type](const Group& g) { return g.type == type; });
            if (group == groups.end()) {
                wxTreeItemId id = FindGroupNode(parent, type);
                if (!id.IsOk())
                    id = CreateGroupNode(type, parent);
                group = groups.insert(groups.end(), Group{type, id, wxTreeCheckCtrl::STATE_OFF});
            }
            // The eye goes in with the item, and the name is cut to the pane
            // only once its row is shown.
            wxTreeItemId added;
            // A name without a line break goes into the tree straight from the item. Otherwise a
            // copy is made and the breaks are taken out, since a row is one line; MakeNodeLabel
            // does the same.
            if (row.kept && row.kept->find(wxS('\n')) == wxString::npos) {
                added = m_tree->AppendCheckItem(group->id, *row.kept, row.state, true);
            } else {
                wxString name = row.kept ? *row.kept : GetItemLayerName(row.item);
                name.Replace(wxS("\n"), wxString());
                added = m_tree->AppendCheckItem(group->id, name, row.state, true);
            }
            group->lastState = row.state;
            if (row.parent) {
                CLayerNode deeper = path;
                // Children of a landmass, the base one included, are level 1 of the address;
                // children of anything else are level 2. The path of the item above is copied
                // first, so its root index and level 1 are kept.
                if (item->GetType() == int(ItemType::Landmass)) {
                    deeper.SetLevel1Index(item->FindChildIndex(row.item));
                    deeper.SetLevel1Type(type);
                } else {
                    deeper.SetLevel2Index(item->FindChildIndex(row.item));
                    deeper.SetLevel2Type(type);
                }
                deeper.SetItemType(0);
                FillChildNodes(row.item, added, deeper);
            }
        }
    }
    // Set after all rows are in, since rows and their children may have changed the eye on the
    // way. The last child of each type decides.
    for (const Group& group : groups)
        m_tree->SetCheck(group.id, group.lastState);
}

// Adds a landmass with everything below it. The base landmass takes the root, which is made if
// need be, while any other one is appended to the root's Landmass group.
void CLayersWnd::AddTopLevelNode(CItem* item)
{
    if (!item)
        return;
    // One repaint for the item and all its children.
    const bool frozen = m_tree->IsFrozen();
    if (!frozen)
        m_tree->Freeze();
    wxTreeItemId added;
    wxTreeItemId group;
    if (item->IsBaseLandmass()) {
        added = FindTopLevelNode(0);
        // One state change: each measures the item's text again.
        m_tree->SetCheck(added, item->IsShown() ? 1 : 0);
    } else {
        CLayerNode node;
        node.SetItemType(int(ItemType::Landmass));
        node.SetName(GetItemLayerName(item));
        const wxTreeItemId root = FindTopLevelNode(0);
        group = FindGroupNode(root, int(ItemType::Landmass));
        if (!group.IsOk())
            group = CreateGroupNode(int(ItemType::Landmass), root);
        // The eye goes in with the row, which measures its text once it is
        // shown (a map of many thousand landmasses lists them all).
        added = m_tree->AppendCheckItem(group, MakeNodeLabel(node),
                                        item->IsShown() ? wxTreeCheckCtrl::STATE_ON : wxTreeCheckCtrl::STATE_OFF,
                                        false);
    }
    // The group's eye is only switched on here; a hidden landmass does not put it out, since
    // others in the group may be visible.
    if (item->IsShown() && group.IsOk())
        m_tree->SetCheck(group, 1);
    CLayerNode path;
    // The index is read back from the new row. It is the last of its group, which GetChildPosition
    // finds without a walk.
    path.SetRootIndex(GetTopLevelIndex(added));
    FillChildNodes(item, added, path);
    if (!frozen) {
        m_tree->Thaw();
        m_tree->Refresh();
    }
}

// Shows in the tree what the map has already changed. The eyes of the groups above the named rows
// are left alone.
void CLayersWnd::SetNodesVisible(const std::vector<CLayerNode>& nodes, uint64_t serial)
{
    ResetTreeSelection();
    m_tree->Freeze();
    for (const CLayerNode& node : nodes) {
        if (node.GetItemType() == 0 || NamesRootGroup(node))
            continue;
        // A row not made yet takes its eye from the map when it is made; rows
        // made after the change show it already.
        if (node.GetItemType() != int(ItemType::Landmass)) {
            const wxTreeItemId group = FindGroupNode(ResolveParent(node), node.GetItemType());
            if (m_tree->HasUnmadeChildren(group) || ShowsAlready(group, serial))
                continue;
        }
        const wxTreeItemId found = ResolveNode(node, nullptr);
        if (!found.IsOk())
            continue;
        m_tree->SetCheck(found, node.GetVisibleState() != 0 ? 1 : 0);
        // The rows below take the same state. SetDescendantsChecked also posts visibility events
        // for item rows it reaches, so this call does more than paint eyes.
        if (m_tree->GetChildrenCount(found, false) > 0)
            SetDescendantsChecked(found, node.GetVisibleState());
    }
    m_tree->Thaw();
    m_tree->Refresh();
}

// Takes over a selection made in the map. The flag stays up throughout, so the selecting done here
// is not reported back to the map as a choice of the user.
void CLayersWnd::SelectNodes(const std::vector<CLayerNode>& nodes)
{
    m_updating = true;
    // The rows of the group last used are kept, so 500 nodes in a row from one group cost one walk
    // over its children and not 500.
    std::vector<wxTreeItemId> members;
    wxTreeItemId membersOf;
    bool found = false;
    // Each entry is selected in the tree before it is listed.
    m_tree->BeginSelectionBatch();
    for (size_t i = 0; i < nodes.size(); ++i) {
        const CLayerNode& node = nodes[i];
        // The last node is the one scrolled into view and made the current node; the others are
        // selected and listed.
        const bool last = i + 1 == nodes.size();
        const wxTreeItemId top = FindTopLevelNode(node.GetRootIndex());
        if (node.GetItemType() == int(ItemType::Landmass)) {
            if (!top.IsOk())
                continue;
            SelectTreeItem(top, true);
            if (last) {
                m_tree->EnsureVisible(top);
                m_currentNode.SetRootIndex(GetTopLevelIndex(top));
                m_currentNode.SetItemIndex(-1);
                m_currentNode.SetItemType(int(ItemType::Landmass));
            }
            // The root is selected in the tree but kept out of the list, since it is no layer that
            // could be copied or deleted.
            if (node.GetRootIndex() != 0)
                m_tree->AddToSelection(top);
            found = true;
            continue;
        }
        if (node.GetItemType() == 0)
            continue;
        const wxTreeItemId group = FindGroupNode(ResolveParent(node), node.GetItemType());
        // Without a group there are no rows to remember, and the list of the group before must not
        // be used for the next node.
        if (!group.IsOk()) {
            membersOf = wxTreeItemId();
            members.clear();
            continue;
        }
        if (members.empty() || group != membersOf) {
            members.clear();
            CollectChildren(group, members);
            membersOf = group;
        }
        const int index = node.GetItemIndex();
        if (index < 0 || size_t(index) >= members.size())
            continue;
        const wxTreeItemId item = members[size_t(index)];
        SelectTreeItem(item, true);
        if (last) {
            m_tree->EnsureVisible(item);
            CLayerNode address;
            MakeLayerNode(item, address);
            m_currentNode.SetRootIndex(address.GetRootIndex());
            m_currentNode.SetItemIndex(address.GetItemIndex());
            m_currentNode.SetItemType(node.GetItemType());
            if (address.GetLevel1Type() != 0) {
                m_currentNode.SetLevel1Index(address.GetLevel1Index());
                m_currentNode.SetLevel1Type(address.GetLevel1Type());
            }
            if (address.GetLevel2Type() != 0) {
                m_currentNode.SetLevel2Index(address.GetLevel2Index());
                m_currentNode.SetLevel2Type(address.GetLevel2Type());
            }
        }
        m_tree->AddToSelection(item);
        found = true;
    }
    m_tree->EndSelectionBatch();
    if (found) {
        // After the batch has ended, the tree's selection is set again from the list, so that the
        // two agree.
        m_tree->SelectListedItems(true);
        EnableItemButtons(true);
    } else {
        ResetTreeSelection();
        EnableItemButtons(false);
    }
    m_updating = false;
}

// Replaces all rows of one group by the given nodes, in their order. The first node decides which
// group it is, and a member left out of `nodes` loses its row, so the whole group has to be
// passed.
void CLayersWnd::ReorderGroup(const CLayerNode* nodes, int count)
{
    if (!nodes || count <= 0)
        return;
    m_updating = true;
    m_tree->ClearSelectedItems(true);
    const CLayerNode& first = nodes[0];
    // For a landmass, ResolveParent would lead to the landmass's own row; its group hangs on the
    // root.
    const wxTreeItemId parent = first.GetItemType() == int(ItemType::Landmass) && first.GetLevel1Type() == 0
                                    ? FindTopLevelNode(0)
                                    : ResolveParent(first);
    const wxTreeItemId group = FindGroupNode(parent, first.GetItemType());
    if (group.IsOk()) {
        m_tree->ForgetItems();
        m_tree->DeleteChildren(group);
        for (int i = 0; i < count; ++i) {
            const wxTreeItemId added = m_tree->AppendItem(group, MakeNodeLabel(nodes[i]));
            m_tree->ResetCheck(added);
            if (nodes[i].GetVisibleState() == 0) {
                m_tree->SetCheck(added, 0);
            } else {
                m_tree->SetCheck(added, 1);
                // The group's eye is lit by any visible member and not put out by a hidden one.
                m_tree->SetCheck(group, 1);
            }
        }
    }
    m_updating = false;
}

void CLayersWnd::RenameNode(const CLayerNode& node, uint64_t serial)
{
    const wxString label = MakeNodeLabel(node);
    wxTreeItemId target;
    // Landmasses are found by their root index, other items by their index in the group.
    if (node.GetItemType() == int(ItemType::Landmass) && node.GetRootIndex() != 0) {
        target = FindTopLevelNode(node.GetRootIndex());
    } else if (node.GetItemType() != 0) {
        const wxTreeItemId group = FindGroupNode(ResolveParent(node), node.GetItemType());
        // Rows made after the renaming took the new name from the map already.
        if (ShowsAlready(group, serial))
            return;
        target = GetNthChild(group, node.GetItemIndex());
    }
    // The root keeps the translated canvas text, whatever the base landmass is called.
    if (target.IsOk() && target != m_tree->GetRootItem())
        m_tree->SetItemText(target, label);
}

// Cuts a name to the pane's width by its average character width. With no scaling, a pane 250 wide
// leaves an item on the canvas 250 - 20 - 90 = 140. A name of 40 characters, 280 wide, averages 7,
// so 20 characters fit; 4 are given up for the mark, and 16 characters and "..." remain.
wxString CLayersWnd::MakeNodeLabel(const CLayerNode& node) const
{
    wxString text = node.GetName();
    text.Replace(wxS("\n"), wxString());
    const int width = GetSize().x;
    const int room = width - FromDIP(20) - GetNodeIndent(node);
    // The tree draws the text, so its font has to do the measuring.
    const wxWindow* measure = m_tree ? static_cast<const wxWindow*>(m_tree) : this;
    const int textWidth = text.empty() ? 0 : measure->GetTextExtent(text).x;
    if (textWidth - room <= 0)
        return text;
    const int length = int(text.length());
    const int average = length > 0 ? textWidth / length : 0;
    // Nothing to measure by: the text as it is, or only the mark when there
    // is no room at all.
    if (average <= 0)
        return room > 0 ? text : kEllipsis;
    int keep = room / average;
    // Makes room for the mark. With 4 characters or fewer nothing is taken off, or no part of the
    // name would be left.
    if (keep > 4)
        keep -= 4;
    if (keep < 0)
        return text + kEllipsis;
    return text.Left(size_t(keep)) + kEllipsis;
}

wxString CLayersWnd::GetFullName(const CLayerNode& node) const
{
    CQLMView* view = GetActiveView();
    return view ? view->GetLayerNodeName(node) : wxString();
}

void CLayersWnd::OnSize(wxSizeEvent& event)
{
    // A size event may come before the tree exists or has a root. Only the width counts, since a
    // change of height does not alter where names are cut.
    if (m_tree && m_tree->GetRootItem().IsOk() && event.GetSize().x != m_lastSize.x) {
        m_lastSize = event.GetSize();
        RelabelAll();
    }
    // Lets the default handling go on, which lays out the sizer.
    event.Skip();
}

void CLayersWnd::RelabelAll()
{
    m_tree->Freeze();
    const wxTreeItemId root = m_tree->GetRootItem();
    if (root.IsOk())
        RelabelChildren(root);
    m_tree->Thaw();
    m_tree->Refresh();
}

// `item` must be the root or an item row, so that its children are groups; the recursion at the
// end passes item rows only.
void CLayersWnd::RelabelChildren(const wxTreeItemId& item)
{
    wxTreeItemIdValue groups;
    for (wxTreeItemId group = m_tree->GetFirstChild(item, groups); group.IsOk();
         group = m_tree->GetNextChild(item, groups)) {
        // Rows not made yet are fitted to the pane when they are made.
        if (m_tree->HasUnmadeChildren(group) || m_tree->GetChildrenCount(group, false) == 0)
            continue;
        // The address of the group once; its items differ by their index.
        CLayerNode groupNode;
        MakeLayerNode(group, groupNode);
        const bool landmasses =
            groupNode.GetItemType() == int(ItemType::Landmass) && item == m_tree->GetRootItem();
        wxTreeItemIdValue cookie;
        int index = 0;
        for (wxTreeItemId child = m_tree->GetFirstChild(group, cookie); child.IsOk();
             child = m_tree->GetNextChild(group, cookie), ++index) {
            CLayerNode node = groupNode;
            // The same numbering as in MakeLayerNode: landmasses differ in their root index,
            // counted from 1, with item index 0; all others differ in their item index.
            if (landmasses) {
                node.SetRootIndex(1 + index);
                node.SetItemIndex(0);
            } else {
                node.SetItemIndex(index);
            }
            const wxString text = m_tree->GetItemText(child);
            // A cut label takes its full name from the map again (without a
            // map to ask, or for a node the map no longer has, it stays) and
            // is cut anew at once; a name that was whole is measured against
            // the new width only once its row is shown.
            if (text.EndsWith(kEllipsis)) {
                const wxString full = GetFullName(node);
                node.SetName(full.empty() ? text : full);
                const wxString label = MakeNodeLabel(node);
                if (label != text)
                    m_tree->SetItemText(child, label);
            } else {
                m_tree->FitWhenShown(child);
            }
            if (m_tree->GetChildrenCount(child, false) > 0)
                RelabelChildren(child);
        }
    }
}

// --- the user's actions ---------------------------------------------------------------

void CLayersWnd::Post(wxEventType type, const CLayerNode* node, int value, int id)
{
    // The event carries a copy of the node, or an empty one for null. What `value` and `id` mean
    // depends on the event: for visibility, value 1 marks the last event of a click; for a drop,
    // value is the new index and id marks the last move.
    CLayerNodeEvent event(type, node ? *node : CLayerNode());
    event.SetInt(value);
    event.SetId(id);
    PostEventToMainFrame(event);
}

// Selects a row and moves the focus to it, even if it was selected already. With `expandParents`
// the closed rows above it are opened first, so that it can be seen.
void CLayersWnd::SelectTreeItem(const wxTreeItemId& item, bool expandParents)
{
    if (!item.IsOk())
        return;
    if (expandParents)
        for (wxTreeItemId parent = m_tree->GetItemParent(item); parent.IsOk(); parent = m_tree->GetItemParent(parent))
            if (!m_tree->IsExpanded(parent))
                m_tree->Expand(parent);
    if (!m_tree->IsSelected(item))
        m_tree->SelectItem(item);
    m_tree->SetFocusedItem(item);
}

void CLayersWnd::OnTreeSelectionNotice(wxCommandEvent&)
{
    SyncSelectionToMap();
}

void CLayersWnd::OnSelChanged(wxTreeEvent& event)
{
    // The change comes from code such as SelectNodes, which keeps the list and the buttons right
    // by itself.
    if (m_updating)
        return;
    const wxTreeItemId item = event.GetItem();
    // Rows that lost the selection, and changes during a drag, are no new choice of the user.
    if (!item.IsOk() || m_tree->IsDragging() || !m_tree->IsSelected(item))
        return;
    // The same row reported as both old and new starts a new list with just this row.
    if (item == event.GetOldItem())
        m_tree->ClearSelectedItems(false);
    m_tree->AddToSelection(item);
    SyncSelectionToMap();
}

// Tells the map the whole selection anew: first to drop everything, then one event for each listed
// row. The buttons and m_currentNode end up as the last row handled leaves them.
void CLayersWnd::SyncSelectionToMap()
{
    PostToMainFrame(DeselectAllEvent, 1);
    // A copy, since the loop below adds a group's children to the tree's list while it runs.
    const std::vector<wxTreeItemId> listed = m_tree->GetSelectedItems();
    if (listed.empty()) {
        m_currentNode = CLayerNode();
        Post(LayerSelectEvent, &m_currentNode, 0);
        EnableItemButtons(false);
        return;
    }
    bool redraw = true;
    for (const wxTreeItemId& item : listed) {
        if (!item.IsOk())
            continue;
        const int state = m_tree->GetCheck(item);
        // A hidden row cannot be selected in the map: an empty node with only the visible state
        // goes out in its place, and the buttons are switched off.
        if (state != 1) {
            CLayerNode hidden;
            hidden.SetVisibleState(state);
            m_currentNode = hidden;
            Post(LayerSelectEvent, &hidden, 0);
            EnableItemButtons(false);
            continue;
        }
        CLayerNode node;
        MakeLayerNode(item, node);
        node.SetVisibleState(1);
        // The root stands for no single layer. Rows listed before it have been posted already, so
        // the map is told once more to drop everything.
        if (node.GetItemType() == int(ItemType::Landmass) && node.GetRootIndex() == 0) {
            m_currentNode = CLayerNode();
            EnableItemButtons(false);
            PostToMainFrame(DeselectAllEvent, 1);
            PostToMainFrame(SelectionChangedEvent, 1);
            continue;
        }
        m_currentNode = node;
        const bool group = node.GetItemIndex() == -1;
        Post(LayerSelectEvent, &node, group ? 1 : 0);
        EnableItemButtons(true);
        // Picking a group means picking its members. The map gets one event with value 1 for the
        // whole group, while in the tree the members are selected and listed and the group row
        // itself is unselected. The flag keeps these changes out of OnSelChanged.
        if (group) {
            m_updating = true;
            wxTreeItemIdValue cookie;
            for (wxTreeItemId child = m_tree->GetFirstChild(item, cookie); child.IsOk();
                 child = m_tree->GetNextChild(item, cookie)) {
                if (!m_tree->IsSelected(child))
                    m_tree->SelectItem(child);
                m_tree->AddToSelection(child);
            }
            m_tree->SelectItem(item, false);
            m_tree->Expand(item);
            m_updating = false;
            redraw = false;
        }
    }
    if (redraw)
        PostToMainFrame(LayerSelectionRedrawEvent, 0);
}

void CLayersWnd::OnStateImageClick(wxTreeEvent& event)
{
    ToggleNodeVisibility(event.GetItem());
    event.Skip();
}

void CLayersWnd::ToggleNodeVisibility(const wxTreeItemId& item)
{
    if (!item.IsOk())
        return;
    // The eye is not flipped here. The state the tree has now is taken as the new one and passed
    // on to the rows below and to the map.
    const int state = m_tree->GetCheck(item);
    CLayerNode node;
    MakeLayerNode(item, node);
    node.SetVisibleState(state);
    if (m_tree->GetChildrenCount(item, false) > 0)
        SetDescendantsChecked(item, state);
    if (node.GetItemIndex() != -1) {
        Post(LayerVisibilityToggledEvent, &node, 1);
    } else if (m_tree->GetItemParent(item).IsOk()) {
        PostGroupVisibility(item, node);
    } else {
        // The root is never sent: its groups are, and only the last of them
        // asks for the step of the click.
        std::vector<std::pair<wxTreeItemId, int>> groups;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId group = m_tree->GetFirstChild(item, cookie); group.IsOk();
             group = m_tree->GetNextChild(item, cookie)) {
            const int type = GetGroupType(m_tree->GetItemText(group));
            // Groups that would send nothing are left out beforehand. Otherwise the mark for the
            // last one could fall to a group without rows, and no event of the click would carry
            // it.
            if (type != 0 && m_tree->GetChildrenCount(group, false) > 0)
                groups.emplace_back(group, type);
        }
        for (size_t i = 0; i < groups.size(); ++i) {
            node.SetItemType(groups[i].second);
            PostGroupVisibility(groups[i].first, node, i + 1 == groups.size());
        }
    }
}

// Goes down two levels a round. Direct children get the eye only; the rows below them get the eye
// and an event with value 0. For a landmass the first are its groups and the second its items,
// each of which is then followed down in turn.
void CLayersWnd::SetDescendantsChecked(const wxTreeItemId& item, int state)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(item, cookie); child.IsOk();
         child = m_tree->GetNextChild(item, cookie)) {
        m_tree->SetCheck(child, state);
        wxTreeItemIdValue inner;
        for (wxTreeItemId grand = m_tree->GetFirstChild(child, inner); grand.IsOk();
             grand = m_tree->GetNextChild(child, inner)) {
            CLayerNode node;
            MakeLayerNode(grand, node);
            node.SetVisibleState(state);
            m_tree->SetCheck(grand, state);
            if (m_tree->GetChildrenCount(grand, false) > 0)
                SetDescendantsChecked(grand, state);
            Post(LayerVisibilityToggledEvent, &node, 0);
        }
    }
}

void CLayersWnd::PostGroupVisibility(const wxTreeItemId& group, const CLayerNode& node, bool lastOfClick)
{
    const int count = int(m_tree->GetChildrenCount(group, false));
    if (count == 0)
        return;
    const int last = lastOfClick ? 1 : 0;
    // The group of landmasses is sent as one event with item index -1. Every other group sends one
    // event for each member.
    if (node.GetItemType() == int(ItemType::Landmass)) {
        CLayerNode layer;
        layer.SetRootIndex(node.GetRootIndex());
        layer.SetItemIndex(-1);
        layer.SetItemType(int(ItemType::Landmass));
        layer.SetVisibleState(node.GetVisibleState());
        Post(LayerVisibilityToggledEvent, &layer, last);
        return;
    }
    for (int i = 0; i < count; ++i) {
        CLayerNode child = node;
        child.SetName(wxString());
        child.SetItemIndex(i);
        // With 3 members in the last group of a click, the events carry 0, 0 and 1.
        Post(LayerVisibilityToggledEvent, &child, i + 1 == count ? last : 0);
    }
}

void CLayersWnd::OnLeftDoubleClick(wxMouseEvent& event)
{
    // The item under the pointer: the first click of a double click on a
    // group has moved the focus to the group's items.
    int flags = 0;
    wxTreeItemId item = m_tree->HitTest(event.GetPosition(), flags);
    if (!item.IsOk())
        item = m_tree->GetFocusedItem();
    if (item.IsOk()) {
        CLayerNode node;
        MakeLayerNode(item, node);
        // Groups and the root have no place on the map to centre on.
        if (node.GetItemIndex() != -1)
            Post(LayerCenterOnItemEvent, &node, 0);
    }
    event.Skip();
}

void CLayersWnd::OnContextMenu(wxContextMenuEvent& event)
{
    const wxPoint screen = event.GetPosition();
    // The event gives screen coordinates. The menu needs them relative to this pane and the hit
    // test relative to the tree, so they are converted twice.
    const wxPoint inPane = ScreenToClient(screen);
    int flags = 0;
    const wxTreeItemId item = m_tree->HitTest(m_tree->ScreenToClient(screen), flags);
    CViewHost* host = GetViewHost();
    if (item.IsOk() && host) {
        // The press made the row right-clicked the selection; the map takes
        // it (the notices are queued on the frame) before the menu asks
        // which of its entries apply.
        if (wxTheApp)
            wxTheApp->ProcessPendingEvents();
        // The menu belongs to this handler: PopupMenu returns once it is closed, and then the
        // pointer frees it. A null menu shows nothing.
        std::unique_ptr<wxMenu> menu(host->BuildMapContextMenu());
        if (menu)
            PopupMenu(menu.get(), inPane);
    }
    event.Skip();
}

void CLayersWnd::OnCopyLayer(wxCommandEvent&)
{
    // The current node only tells whether there is anything to copy. The event names no layer, so
    // what is copied is up to its receiver.
    if (m_currentNode.GetItemType() != 0)
        PostToMainFrame(LayerCopyEvent, 0);
}

void CLayersWnd::OnPasteLayer(wxCommandEvent&)
{
    Post(LayerPasteEvent, nullptr, 0);
}

void CLayersWnd::OnDeleteLayer(wxCommandEvent&)
{
    if (m_currentNode.GetItemType() == 0)
        return;
    // No row is deleted here; rows leave through RemoveNodes or RemoveNode. The tree's list of
    // selected rows is emptied at once.
    PostToMainFrame(LayerDeleteEvent, 0);
    m_tree->ClearSelectedItems(true);
}

void CLayersWnd::OnTreeKey(wxTreeEvent& event)
{
    const wxKeyEvent& key = event.GetKeyEvent();
    const int code = key.GetKeyCode();
    if ((code != WXK_DELETE && code != WXK_NUMPAD_DELETE) || key.HasAnyModifiers())
        return;
    // Takes the same path as the delete button. The key works without asking whether the button is
    // enabled, so the test of the current node in OnDeleteLayer is what holds it back.
    wxCommandEvent press(wxEVT_BUTTON, ID_DELETE);
    OnDeleteLayer(press);
}

// --- drag and drop --------------------------------------------------------------------

bool CLayersWnd::CanContain(int childType, int parentType)
{
    // OnEndDrag asks this only when the two types differ; items of one type can be dropped on each
    // other without it.
    const ItemType child = ItemType(childType);
    // The map (the tree's root) and the parents that hold a landmass's
    // children take every child type but those set into a host.
    if (ItemType(parentType) == ItemType::Canvas || GetParentKind(parentType) == ParentKind::Landmass)
        return GetItemTypeRow(child).child && !IsHostedType(childType);
    // A dungeon parent takes the types of its child lists but those set
    // into a host and the light sources.
    if (GetParentKind(parentType) != ParentKind::Floor || IsHostedType(childType) || child == ItemType::LightSource)
        return false;
    const std::span<const ItemType> lists = GetItemTypeRow(ItemType(parentType)).children;
    return std::find(lists.begin(), lists.end(), child) != lists.end();
}

void CLayersWnd::OnBeginDrag(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    // A drag cannot start on the root or on a group. A group that is part of the selection still
    // moves along when the drag starts on a selected item.
    if (!item.IsOk() || item == m_tree->GetRootItem())
        return;
    CLayerNode node;
    MakeLayerNode(item, node);
    if (node.GetItemIndex() == -1)
        return;
    // What is dragged is the selection; a drag that starts outside it takes
    // the item under the mouse alone.
    const std::vector<wxTreeItemId> listed = m_tree->GetSelectedItems();
    if (std::find(listed.begin(), listed.end(), item) == listed.end()) {
        m_tree->ClearSelectedItems(false);
        m_tree->AddToSelection(item);
    }
    // While this is set, OnSelChanged ignores the tree, so passing over rows does not change the
    // selection.
    m_tree->SetDragging(true);
    // The toolkit gives up a tree drag unless the handler allows it.
    event.Allow();
}

void CLayersWnd::EndDragMode()
{
    if (m_tree->IsDragging())
        m_tree->SetDragging(false);
}

// Works in two passes: the first picks the rows that may move, the second moves them one by one.
// The drop may be on an item, a group or the root, and `targetType` and `intoGroup` record which.
void CLayersWnd::OnEndDrag(wxTreeEvent& event)
{
    if (!m_tree->IsDragging())
        return;
    m_updating = true;
    const wxTreeItemId target = event.GetItem();
    const std::vector<wxTreeItemId> dragged = m_tree->GetDraggedItems();
    std::vector<wxTreeItemId> moved;
    const bool onDragged = std::find(dragged.begin(), dragged.end(), target) != dragged.end();
    if (!dragged.empty() && target.IsOk() && !onDragged) {
        int targetType = GetNodeItemType(target);
        bool intoGroup = false;
        if (targetType == 0) {
            if (target == m_tree->GetRootItem()) {
                targetType = int(ItemType::Canvas);
            } else {
                targetType = GetGroupType(m_tree->GetItemText(target));
                intoGroup = true;
            }
        }
        // The items that will move, each with its type and whether it is a
        // group, decided before the tree changes: only the last of them asks
        // for the undo step of the gesture.
        struct Move {
            wxTreeItemId item;
            int type;
            bool group;
        };
        std::vector<Move> moves;
        for (const wxTreeItemId& item : dragged) {
            if (!item.IsOk() || !m_tree->GetItemParent(item).IsOk())
                continue;
            int type = GetNodeItemType(item);
            bool group = false;
            if (type == 0) {
                type = GetGroupType(m_tree->GetItemText(item));
                group = true;
            }
            // Rows of the target's type always pass. Other types need a target that can contain
            // them, and they cannot be dropped on a group, which holds its own type only.
            if (type != targetType && (!CanContain(type, targetType) || intoGroup))
                continue;
            moves.push_back({item, type, group});
        }
        wxTreeItemId previous;  // where the last item of the target's type landed
        for (size_t i = 0; i < moves.size(); ++i) {
            const Move& move = moves[i];
            const bool last = i + 1 == moves.size();
            wxTreeItemId anchor;
            wxTreeItemId placeholder;
            if (move.type == targetType) {
                // A drop on a group appends to it. A drop on an item of the same type goes after
                // that item, and each further row goes after the one moved before it: A and B
                // dropped on C give C, A, B.
                if (intoGroup)
                    anchor = m_tree->GetLastChild(target);
                else
                    anchor = previous.IsOk() ? previous : target;
            } else {
                wxTreeItemId group = FindGroupNode(target, move.type);
                if (!group.IsOk()) {
                    group = CreateGroupNode(move.type, target);
                    m_tree->SetCheck(group, m_tree->GetCheck(move.item));
                    // A move needs a row to land after, and a new group has none. This empty row
                    // serves as that anchor and is deleted once the move is done.
                    placeholder = m_tree->AppendItem(group, wxString());
                    anchor = placeholder;
                } else {
                    anchor = m_tree->GetLastChild(group);
                }
            }
            // A moved row is a new row and its old id is dead, so the new ids are collected for
            // the selection.
            std::vector<wxTreeItemId> landed = MoveDraggedNode(move.item, anchor, move.group, last);
            if (placeholder.IsOk())
                DeleteTreeItem(placeholder);
            if (!landed.empty() && move.type == targetType && !intoGroup)
                previous = landed.back();
            moved.insert(moved.end(), landed.begin(), landed.end());
        }
    }
    // Both the drag mode and the flag have to be off before the rows are selected again, because
    // OnSelChanged ignores the tree while either is set and the map would not hear of the
    // selection.
    EndDragMode();
    Refresh();
    m_updating = false;
    m_tree->UnselectAll();
    for (const wxTreeItemId& item : moved)
        SelectTreeItem(item, false);
    m_tree->SelectListedItems(true);
}

std::vector<wxTreeItemId> CLayersWnd::MoveDraggedNode(const wxTreeItemId& item, const wxTreeItemId& anchor,
                                                      bool isGroup, bool isLast)
{
    std::vector<wxTreeItemId> landed;
    if (!isGroup) {
        // The map is told first, because the addresses of both ends are read from the tree as it
        // is before the move.
        if (PostNodeMove(item, anchor, isLast))
            if (const wxTreeItemId added = MoveTreeNode(item, anchor); added.IsOk())
                landed.push_back(added);
        return landed;
    }
    // Every member of the group, last to first after the same anchor, so
    // that they keep their order; the group goes with its last member.
    std::vector<wxTreeItemId> members;
    CollectChildren(item, members);
    for (size_t i = members.size(); i-- > 0;) {
        if (PostNodeMove(members[i], anchor, isLast && i == 0))
            if (const wxTreeItemId added = MoveTreeNode(members[i], anchor); added.IsOk())
                landed.insert(landed.begin(), added);
    }
    return landed;
}

// Tells the map about one move and returns whether the tree may follow. The anchor is the row
// after which the item is to land.
bool CLayersWnd::PostNodeMove(const wxTreeItemId& item, const wxTreeItemId& anchor, bool isLast)
{
    // A move needs both ends in the tree.
    if (!item.IsOk() || !anchor.IsOk() || !m_tree->GetItemParent(anchor).IsOk())
        return false;
    CLayerNode source;
    CLayerNode destination;
    MakeLayerNode(item, source);
    MakeLayerNode(anchor, destination);
    int index;
    if (GetNodeItemType(item) == int(ItemType::Landmass)) {
        // The index in the list of landmasses after the move. Landmass 5 dropped on 2 gets 2 + 1 =
        // 3. Landmass 2 dropped on 5 gets 5: once it has left its old place, the anchor is number
        // 4 and the place after it is 5.
        index = GetTopLevelIndex(anchor) + (destination.GetRootIndex() < source.GetRootIndex() ? 1 : 0);
        destination.SetItemIndex(index);
    } else {
        index = GetChildPosition(anchor, m_tree->GetItemParent(anchor));
        destination.SetItemIndex(index);
        // The parents are the same if the root index and both levels agree; the type and index of
        // the item itself say nothing about its parent.
        const bool otherParent = source.GetRootIndex() != destination.GetRootIndex() ||
                                 source.GetLevel1Index() != destination.GetLevel1Index() ||
                                 source.GetLevel1Type() != destination.GetLevel1Type() ||
                                 source.GetLevel2Index() != destination.GetLevel2Index() ||
                                 source.GetLevel2Type() != destination.GetLevel2Type();
        if (otherParent) {
            // A change of parent goes straight to the host with both addresses, while a move
            // within one parent is posted as an event.
            if (CViewHost* host = GetViewHost())
                host->MoveItemToParent(source, destination, isLast);
            return true;
        }
    }
    Post(LayerDropEvent, &source, index, isLast ? 1 : 0);
    return true;
}

// Moves by copying: a new row goes in after the anchor, the subtree is copied to it, and the old
// row is deleted last, since the copy reads from it. Returns the new row, or an invalid id if
// nothing was moved.
wxTreeItemId CLayersWnd::MoveTreeNode(const wxTreeItemId& item, const wxTreeItemId& anchor)
{
    if (!item.IsOk() || !anchor.IsOk())
        return wxTreeItemId();
    // Refuses an anchor that lies below the item, since the copy would be deleted together with
    // the item. The item as its own anchor is allowed.
    for (wxTreeItemId at = anchor; at.IsOk(); at = m_tree->GetItemParent(at))
        if (at == item && at != anchor)
            return wxTreeItemId();
    const wxTreeItemId parent = m_tree->GetItemParent(anchor);
    if (!parent.IsOk())
        return wxTreeItemId();
    const wxTreeItemId added = m_tree->InsertItem(parent, anchor, m_tree->GetItemText(item));
    m_tree->ResetCheck(added);
    m_tree->SetCheck(added, m_tree->GetCheck(item));
    CopyChildNodes(added, item);
    if (m_tree->IsExpanded(item))
        m_tree->Expand(added);
    // Read before the row is deleted, since the id of the row cannot be asked afterwards. A group
    // left without rows goes too.
    const wxTreeItemId oldParent = m_tree->GetItemParent(item);
    DeleteTreeItem(item);
    if (oldParent.IsOk() && m_tree->GetChildrenCount(oldParent, false) == 0 && oldParent != m_tree->GetRootItem())
        DeleteTreeItem(oldParent);
    return added;
}

void CLayersWnd::CopyChildNodes(const wxTreeItemId& newParent, const wxTreeItemId& source)
{
    // Rows not made yet are not made for the move: the copy makes them
    // when it is first needed, from the same items.
    if (m_tree->HasUnmadeChildren(source)) {
        // The pending rows are handed over and not duplicated, which suits MoveTreeNode, as it
        // deletes the source afterwards.
        m_tree->MoveUnmadeChildren(source, newParent);
        return;
    }
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(source, cookie); child.IsOk();
         child = m_tree->GetNextChild(source, cookie)) {
        // The copy takes text, eye and children; whether the rows below were open is not carried
        // over, as MoveTreeNode opens the moved row only.
        const wxTreeItemId copy = m_tree->AppendItem(newParent, m_tree->GetItemText(child));
        m_tree->ResetCheck(copy);
        m_tree->SetCheck(copy, m_tree->GetCheck(child));
        if (m_tree->GetChildrenCount(child, false) > 0)
            CopyChildNodes(copy, child);
    }
}
