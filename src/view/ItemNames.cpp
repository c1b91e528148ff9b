// Edit > "Rename...": the selected item takes a new name from the rename
// dialog the host shows; the layers tree hears of it and the change is one
// undo step.
#include "view/ItemNames.h"
#include "view/QLMView.h"
#include "view/ViewCommandIds.h"
#include "view/MapWindow.h"
#include "view/ViewChange.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include "items/base/Item.h"
#include "records/ItemProperties.h"
#include "records/ItemTypes.h"
#include "records/LayerNode.h"

CItemNames::CItemNames(CQLMView& view) : CViewPart(view)
{
    view.Bind(wxEVT_MENU, &CItemNames::OnRename, this, ID_RENAME);
}

bool CItemNames::CanRename(const CItem* item) const
{
    // A null item gives false, so OnRename can pass on the selection without testing it first.
    return item && !m_view.HasMultipleSelection() && item->GetType() != int(ItemType::Label) &&
           item->GetType() != int(ItemType::Link);
}

void CItemNames::OnRename(wxCommandEvent&)
{
    CItem* item = m_view.GetSelectedItem();
    // Without a host frame there is no dialog to ask for the name, so the command ends here.
    if (!CanRename(item) || !m_view.m_mainFrame)
        return;
    CItemProperties* properties = item->GetProperties();
    if (!properties)
        return;
    const wxString current = properties->GetName().GetName();
    wxString name = current;
    // The dialog writes its answer into name; current keeps the old one for the comparison.
    if (!m_view.m_mainFrame->AskNewName(name) || name == current)
        return;
    RenameItem(item, name);
}

void CItemNames::RenameItem(CItem* item, const wxString& name)
{
    // The item must have properties: they are used here without a test, which OnRename makes
    // before calling.
    CItemProperties* properties = item->GetProperties();
    // The name is changed in a local record and handed back with SetName, before the composites
    // are rebuilt from the properties.
    CNameProp record = properties->GetName();
    record.SetName(name);
    properties->SetName(record);
    item->RebuildComposite(false, wxString());
    CItem* parent = m_view.FindParentItem(item);
    // A parent that draws its children's names shows the new one.
    if (parent && item->GetType() != int(ItemType::Landmass))
        parent->RebuildComposite(false, wxString());

    // Climbs to the outermost ancestor, whose index the layer node needs. An item two levels down
    // takes two steps; a top-level item is its own top.
    CItem* top = item;
    while (CItem* above = m_view.FindParentItem(top))
        top = above;
    CLayerNode node = m_view.MakeLayerNode(item, m_view.GetTopLevelIndex(top), true);
    node.SetName(name);
    if (m_view.m_canvas)
        m_view.m_canvas->SetFocus();
    CLayerNodeEvent renamed(ItemRenamedEvent, node);
    renamed.SetInt(1);
    PostEventToMainFrame(renamed);
    PostSelectionChanged(1);

    // Read after the rebuild, so the area is that of the item as it now stands.
    Gdiplus::RectF area = item->GetBounds(false);
    m_view.AddChangedArea(area);
    m_view.RecordChange(CViewChange::OfItemType(UNDO_ACTION_CHANGE_NAME, item->GetType()).Redraw(DRAW_MAP_AREA));
}
