// The "Layers" pane: the map's items as a tree in which every item type of a
// parent forms a group (a layer). The root "Canvas" is the base landmass;
// its groups hold its children and, in "Landmasses", the other top-level
// landmasses; an item with children holds groups of its own, two levels
// deep. Each node has an eye (shown or hidden). The user selects, shows,
// hides and drags items here and copies, pastes or deletes the selection
// with three buttons.
//
// The pane never changes the map: what it wants done is posted to the main
// frame as a layer event, and the frame calls it back with the operations
// below when the map has changed. A node's meaning follows from its place
// in the tree alone (no item data is attached): MakeLayerNode turns a tree
// item into the address of a map item or group (CLayerNode), the lookups
// turn an address back into a tree item.
#pragma once

#include "records/LayerNode.h"

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/string.h>
#include <wx/treebase.h>

#include <cstdint>
#include <vector>

class CCustomTreeCtrl;
class CItem;
class wxBitmapButton;
class wxTreeEvent;

class CLayersWnd : public wxPanel {
public:
    enum {
        ID_TREE = 11600,
        ID_COPY = 11601,
        ID_PASTE = 11602,
        ID_DELETE = 11603,
    };
    CLayersWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    ~CLayersWnd() override;

    // The button image size (0 normal, 1 "MD", 2 "LG"; others keep the
    // images) and colour set (0 "Blue", else "Orange", also of the eyes).
    void SetUiSize(int uiSize);
    int GetUiSize() const { return m_uiSize; }
    void SetIconTheme(int theme);
    int GetIconTheme() const { return m_iconTheme; }
    // The resource path of a button image ("/Dialog Buttons/Blue/CopyLayerMD.png");
    // empty for a size without images.
    static wxString ButtonImageName(const wxString& image, int theme, int uiSize);

    // --- the groups ---------------------------------------------------------------
    // The group name of an item type ("Invalid" for a type without a group),
    // the place of a group name in the order of groups (-1 for none), and
    // the type of a group name (0 for none). Names are translated.
    static wxString GetGroupName(int type);
    static int GetGroupOrder(const wxString& name);
    static int GetGroupType(const wxString& name);

    // --- lookups (none posts events) ----------------------------------------------
    wxTreeItemId FindChildByText(const wxTreeItemId& item, const wxString& text) const;
    // Inserts the group of type under parent at its place in the order.
    wxTreeItemId CreateGroupNode(int type, const wxTreeItemId& parent);
    // The item type of an item node (the type of its group); 0 for the root
    // and for group nodes.
    int GetNodeItemType(const wxTreeItemId& item) const;
    wxTreeItemId FindGroupNode(const wxTreeItemId& item, int type) const;
    // 0: the root (made "Canvas" in an empty tree); k >= 1: the k-th child of
    // the root's "Landmasses" group.
    wxTreeItemId FindTopLevelNode(int rootIndex);
    int GetTopLevelIndex(const wxTreeItemId& item) const;
    int GetChildPosition(const wxTreeItemId& child, const wxTreeItemId& parent) const;
    wxTreeItemId GetNthChild(const wxTreeItemId& parent, int n) const;
    void CollectChildren(const wxTreeItemId& item, std::vector<wxTreeItemId>& children) const;
    // Fills the address fields of node from the place of a tree item.
    void MakeLayerNode(const wxTreeItemId& item, CLayerNode& node) const;
    // The horizontal room the depth of a node takes.
    int GetNodeIndent(const CLayerNode& node) const;

    // --- what the main frame calls ------------------------------------------------
    void ClearTree(bool refresh);
    // Holds the tree's layout and painting until ThawTree (once for many
    // nodes added).
    void FreezeTree();
    void ThawTree();
    void ResetTreeSelection();
    void EnablePaste(bool enable);
    std::vector<bool> GetExpandedState() const;
    void SetExpandedState(const std::vector<bool>& states);
    // The open rows by their names (CCustomTreeCtrl::SaveOpenRows), for a
    // tree made again from the same map.
    std::vector<std::vector<wxString>> GetOpenRows() const;
    void OpenRows(const std::vector<std::vector<wxString>>& rows);

    // A change of items comes with the number of its layer event (0 for
    // none): a group whose rows were filled in or made from the map after
    // that event already shows it and takes it no second time.
    void AddNode(const CLayerNode& node, int flag, uint64_t serial = 0);
    void AddNodes(const std::vector<CLayerNode>& nodes, uint64_t serial = 0);
    void RemoveNode(const CLayerNode& node, uint64_t serial = 0);
    void RemoveNodes(const std::vector<CLayerNode>& nodes, uint64_t serial = 0);
    void RemoveChildNodes(const CLayerNode& node);
    void AddChildNodes(CItem* item, const CLayerNode& path);
    void AddTopLevelNode(CItem* item);
    void SetNodesVisible(const std::vector<CLayerNode>& nodes, uint64_t serial = 0);
    void SelectNodes(const std::vector<CLayerNode>& nodes);
    void ReorderGroup(const CLayerNode* nodes, int count);
    void RenameNode(const CLayerNode& node, uint64_t serial = 0);
    // The text a node shows: its name without newlines, cut with "..." to
    // the width of the pane.
    wxString MakeNodeLabel(const CLayerNode& node) const;
    void RelabelAll();

    // --- the user's actions -------------------------------------------------------
    void SyncSelectionToMap();
    void ToggleNodeVisibility(const wxTreeItemId& item);
    void SetDescendantsChecked(const wxTreeItemId& item, int state);
    // One eye event per item of the group (one for the whole "Landmasses"
    // layer); the last asks for the undo step when lastOfClick is set.
    void PostGroupVisibility(const wxTreeItemId& group, const CLayerNode& node, bool lastOfClick = true);
    // Whether an item of the child type may be dropped into an item of the
    // parent type (1 the root, the canvas).
    static bool CanContain(int childType, int parentType);
    // Selects an item in the tree and focuses it.
    void SelectTreeItem(const wxTreeItemId& item, bool expandParents);

    CCustomTreeCtrl* GetTree() const { return m_tree; }
    const CLayerNode& GetCurrentNode() const { return m_currentNode; }
    wxBitmapButton* GetCopyButton() const { return m_copyButton; }
    wxBitmapButton* GetPasteButton() const { return m_pasteButton; }
    wxBitmapButton* GetDeleteButton() const { return m_deleteButton; }
    // The tree's items, the root included.
    int CountNodes() const;

private:
    void CreateControls();
    void LoadButtonBitmaps();
    void ApplyButtonBitmaps();
    void EnableItemButtons(bool enable);
    // The tree item a node's path names (steps 1 to 3 of the lookups), and
    // its group; invalid items when the path does not hold.
    wxTreeItemId ResolveParent(const CLayerNode& node);
    wxTreeItemId ResolveNode(const CLayerNode& node, wxTreeItemId* group);
    // Nodes that name the root or a group of the root.
    static bool NamesRootGroup(const CLayerNode& node);
    void DeleteTreeItem(const wxTreeItemId& item);
    // Deletes the node's item, and its group when that is left empty.
    void RemoveOneNode(const CLayerNode& node, uint64_t serial);
    // Whether a group's rows came from the map after the layer event serial.
    bool ShowsAlready(const wxTreeItemId& group, uint64_t serial) const;
    wxString GetFullName(const CLayerNode& node) const;
    void RelabelChildren(const wxTreeItemId& item);
    // Adds the nodes of item's children (and theirs) below parent, item's
    // node in the tree, whose address is path, in one pass.
    void FillChildNodes(CItem* item, const wxTreeItemId& parent, const CLayerNode& path);
    // The rows of children (of item, in one or more groups) below parent.
    void AppendChildRows(CItem* item, const std::vector<CItem*>& children, const wxTreeItemId& parent,
                         const CLayerNode& path);
    // A group filled in with its number only: its rows made from its owner's
    // children of the type, while the owner is still in its place.
    void MakeGroupRows(const wxTreeItemId& group, CItem* owner, int type);
    bool HoldsGroupOwner(const wxTreeItemId& group, CItem* owner) const;
    void Post(wxEventType type, const CLayerNode* node, int value, int id = 0);

    // Drag and drop.
    std::vector<wxTreeItemId> MoveDraggedNode(const wxTreeItemId& item, const wxTreeItemId& anchor, bool isGroup,
                                              bool isLast);
    bool PostNodeMove(const wxTreeItemId& item, const wxTreeItemId& anchor, bool isLast);
    wxTreeItemId MoveTreeNode(const wxTreeItemId& item, const wxTreeItemId& anchor);
    void CopyChildNodes(const wxTreeItemId& newParent, const wxTreeItemId& source);
    void EndDragMode();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnStateImageClick(wxTreeEvent& event);
    void OnTreeSelectionNotice(wxCommandEvent& event);
    void OnSelChanged(wxTreeEvent& event);
    void OnBeginDrag(wxTreeEvent& event);
    void OnEndDrag(wxTreeEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnCopyLayer(wxCommandEvent& event);
    void OnPasteLayer(wxCommandEvent& event);
    void OnDeleteLayer(wxCommandEvent& event);
    // The Delete key typed in the tree: as the Delete button.
    void OnTreeKey(wxTreeEvent& event);

    CLayerNode m_currentNode;
    bool m_updating = false;
    int m_uiSize = 0;
    int m_iconTheme = 0;
    wxSize m_lastSize;
    wxBitmap m_copyBitmap;
    wxBitmap m_pasteBitmap;
    wxBitmap m_deleteBitmap;
    CCustomTreeCtrl* m_tree = nullptr;
    wxBitmapButton* m_copyButton = nullptr;
    wxBitmapButton* m_pasteButton = nullptr;
    wxBitmapButton* m_deleteButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
