// The layers pane of the map's items by type. It shows no tree yet: it keeps
// its icon size and colour and the nodes the main frame hands it.
#pragma once

#include "records/LayerNode.h"

#include <wx/panel.h>

#include <vector>

class CItem;

class CLayersWnd : public wxPanel {
public:
    CLayersWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // The icon size (0 small, 1 medium, 2 large) of the pane's buttons.
    void SetUiSize(int uiSize);
    int GetUiSize() const { return m_uiSize; }
    // The icon colour set (0 "Blue", else "Orange") of the buttons and eyes.
    void SetIconTheme(int color);
    int GetIconTheme() const { return m_color; }
    // Empties the tree; refreshes when asked.
    void ClearTree(bool refresh);

    // The tree's operations that the main frame calls for the map's
    // changes. The pane keeps the nodes in a flat list in the order it
    // received them (GetNodes); RemoveChildNodes and AddChildNodes do
    // nothing yet, AddTopLevelNode only counts.
    void AddNode(const CLayerNode& node, bool select);
    void AddNodes(const std::vector<CLayerNode>& nodes);
    void RemoveNode(const CLayerNode& node);
    void RemoveNodes(const std::vector<CLayerNode>& nodes);
    void RemoveChildNodes(const CLayerNode& node);
    void AddChildNodes(CItem* item, const CLayerNode& node);
    void AddTopLevelNode(CItem* item);
    void RenameNode(const CLayerNode& node);
    void SetNodesVisible(const std::vector<CLayerNode>& nodes);
    void ThawTree();
    void EnablePaste(bool enable) { m_pasteEnabled = enable; }
    bool IsPasteEnabled() const { return m_pasteEnabled; }
    const std::vector<CLayerNode>& GetNodes() const { return m_nodes; }
    // Top-level nodes added since the tree was last cleared.
    int GetTopLevelCount() const { return m_topLevel; }

private:
    int m_uiSize = 0;
    int m_color = 0;
    std::vector<CLayerNode> m_nodes;
    int m_topLevel = 0;
    bool m_pasteEnabled = false;
};
