// The address of a node of the layers tree: the top-level item, up to two
// levels of child groups (each an index and the item type of the group) and
// the item itself. Layer events carry one on the heap; items that hold
// children find, show or select a child by it.
#pragma once

#include <wx/string.h>

class CLayerNode {
public:
    CLayerNode() = default;

    int GetRootIndex() const { return m_rootIndex; }
    void SetRootIndex(int index) { m_rootIndex = index; }
    int GetLevel1Index() const { return m_level1Index; }
    void SetLevel1Index(int index) { m_level1Index = index; }
    int GetLevel1Type() const { return m_level1Type; }
    void SetLevel1Type(int type) { m_level1Type = type; }
    int GetLevel2Index() const { return m_level2Index; }
    void SetLevel2Index(int index) { m_level2Index = index; }
    int GetLevel2Type() const { return m_level2Type; }
    void SetLevel2Type(int type) { m_level2Type = type; }
    int GetItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int index) { m_itemIndex = index; }
    int GetItemType() const { return m_itemType; }
    void SetItemType(int type) { m_itemType = type; }
    bool IsVisible() const { return m_visible != 0; }
    int GetVisibleState() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible ? 1 : 0; }
    void SetVisibleState(int state) { m_visible = state; }
    wxString GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }

private:
    // An index of -1 and a type of 0 mean that the level is not used.
    int m_rootIndex = -1;
    int m_level1Index = -1;
    int m_level1Type = 0;
    int m_level2Index = -1;
    int m_level2Type = 0;
    int m_itemIndex = -1;
    int m_itemType = 0;
    int m_visible = 0;
    wxString m_name;
};
