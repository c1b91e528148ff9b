#include "ui/LayersWnd.h"

#include <algorithm>

CLayersWnd::CLayersWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
}

void CLayersWnd::SetUiSize(int uiSize)
{
    m_uiSize = uiSize;
}

void CLayersWnd::SetIconTheme(int color)
{
    m_color = color;
}

void CLayersWnd::ClearTree(bool refresh)
{
    m_nodes.clear();
    m_topLevel = 0;
    if (refresh)
        Refresh();
}

namespace {

bool SamePlace(const CLayerNode& a, const CLayerNode& b)
{
    return a.GetRootIndex() == b.GetRootIndex() && a.GetLevel1Index() == b.GetLevel1Index() &&
           a.GetLevel1Type() == b.GetLevel1Type() && a.GetLevel2Index() == b.GetLevel2Index() &&
           a.GetLevel2Type() == b.GetLevel2Type() && a.GetItemIndex() == b.GetItemIndex() &&
           a.GetItemType() == b.GetItemType();
}

}  // namespace

void CLayersWnd::AddNode(const CLayerNode& node, bool)
{
    m_nodes.push_back(node);
}

void CLayersWnd::AddNodes(const std::vector<CLayerNode>& nodes)
{
    m_nodes.insert(m_nodes.end(), nodes.begin(), nodes.end());
}

void CLayersWnd::RemoveNode(const CLayerNode& node)
{
    auto found = std::find_if(m_nodes.begin(), m_nodes.end(), [&](const CLayerNode& n) { return SamePlace(n, node); });
    if (found != m_nodes.end())
        m_nodes.erase(found);
}

void CLayersWnd::RemoveNodes(const std::vector<CLayerNode>& nodes)
{
    for (const CLayerNode& node : nodes)
        RemoveNode(node);
}

void CLayersWnd::RemoveChildNodes(const CLayerNode&) {}

void CLayersWnd::AddChildNodes(CItem*, const CLayerNode&) {}

void CLayersWnd::AddTopLevelNode(CItem*)
{
    ++m_topLevel;
}

void CLayersWnd::RenameNode(const CLayerNode& node)
{
    for (CLayerNode& n : m_nodes)
        if (SamePlace(n, node))
            n.SetName(node.GetName());
}

void CLayersWnd::SetNodesVisible(const std::vector<CLayerNode>& nodes)
{
    for (const CLayerNode& node : nodes)
        for (CLayerNode& n : m_nodes)
            if (SamePlace(n, node))
                n.SetVisibleState(node.GetVisibleState());
}

void CLayersWnd::ThawTree()
{
    Refresh();
}
