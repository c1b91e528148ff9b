// Edit > "Rename...": the selected item takes a new name from the rename
// dialog the host shows; the layers tree hears of it and the change is one
// undo step.
#include "view/QLMView.h"
#include "view/MapWindow.h"
#include "view/ViewChange.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include "items/base/Item.h"
#include "records/ItemProperties.h"
#include "records/ItemTypes.h"
#include "records/LayerNode.h"

bool CQLMView::CanRename(const CItem* item) const
{
    return item && !HasMultipleSelection() && item->GetType() != int(ItemType::Label) &&
           item->GetType() != int(ItemType::Link);
}

void CQLMView::OnRename(wxCommandEvent&)
{
    CItem* item = GetSelectedItem();
    if (!CanRename(item) || !m_mainFrame)
        return;
    CItemProperties* properties = item->GetProperties();
    if (!properties)
        return;
    const wxString current = properties->GetName().GetName();
    wxString name = current;
    if (!m_mainFrame->AskNewName(name) || name == current)
        return;
    RenameItem(item, name);
}

void CQLMView::RenameItem(CItem* item, const wxString& name)
{
    CItemProperties* properties = item->GetProperties();
    CNameProp record = properties->GetName();
    record.SetName(name);
    properties->SetName(record);
    item->RebuildComposite(false, wxString());
    CItem* parent = FindParentItem(item);
    // A parent that draws its children's names shows the new one.
    if (parent && item->GetType() != int(ItemType::Landmass))
        parent->RebuildComposite(false, wxString());

    CItem* top = item;
    while (CItem* above = FindParentItem(top))
        top = above;
    CLayerNode node = MakeLayerNode(item, GetTopLevelIndex(top), true);
    node.SetName(name);
    if (m_canvas)
        m_canvas->SetFocus();
    CLayerNodeEvent renamed(ItemRenamedEvent, node);
    renamed.SetInt(1);
    PostEventToMainFrame(renamed);
    PostSelectionChanged(1);

    Gdiplus::RectF area = item->GetBounds(false);
    AddChangedArea(area);
    RecordChange(CViewChange::OfItemType(UNDO_ACTION_CHANGE_NAME, item->GetType()).Redraw(DRAW_MAP_AREA));
}
