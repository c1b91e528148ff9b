// Colligate Features and Uncolligate Features: the selected features of one
// parent become a single instance-set feature named "Group <n>", and the
// selected instance sets become single features again. One step each.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "document/UpdateMgr.h"
#include "items/feature/FeatureItem.h"
#include "items/landmass/LandmassItem.h"
#include "records/LayerNode.h"
#include "view/ItemNames.h"
#include "view/MessageBoxes.h"
#include "view/OrderCommands.h"
#include "view/ViewChange.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

bool IsFeature(CItem* item)
{
    // A null item simply counts as not a feature, so a lookup that found no child can be passed
    // straight in.
    return item && item->GetType() == int(ItemType::Feature);
}

}  // namespace

// Goes from index 0 upwards and judges each entry by its first selected child alone: if that child
// is of another type the entry is passed over, even when features are selected further on. When
// null comes back, node has not been touched.
CLandmassItem* COrderCommands::FindSelectedFeatureHolder(CLayerNode& node) const
{
    if (!m_view.DocVars())
        return nullptr;
    for (int i = 0; i < m_view.GetItemCount(); ++i) {
        CLandmassItem* entry = m_view.Top(i);
        if (entry->HasSelectedChildren() && IsFeature(entry->GetFirstSelectedChild())) {
            node.SetRootIndex(i);
            return entry;
        }
    }
    return nullptr;
}

void COrderCommands::OnColligateFeatures(wxCommandEvent&)
{
    if (!m_view.DocVars())
        return;
    // The question belongs to the menu command alone; ColligateSelectedFeatures does the work
    // without asking. Any answer but Yes, closing the dialog included, leaves the drawing as it
    // is.
    wxMessageDialog ask(nullptr,
                        _("All selected features will be combined. Z-order with features not combined will be lost.") +
                            wxS("\n") + _("Do you wish to continue?"),
                        kMessageCaption, wxYES_NO | wxICON_QUESTION);
    if (ask.ShowModal() != wxID_YES)
        return;
    ColligateSelectedFeatures();
}

bool COrderCommands::ColligateSelectedFeatures()
{
    wxBusyCursor busy;
    CLayerNode node;
    CLandmassItem* entry = FindSelectedFeatureHolder(node);
    if (!entry)
        return false;
    std::vector<CLayerNode> removed;
    CFeatureItem set = entry->ColligateSelectedFeatures(node, removed);
    // With no instances there is nothing to add, so this returns before an event is posted, a
    // cache slot reserved or a step recorded.
    if (set.GetInstancePositions().empty())
        return false;
    PostEventToMainFrame(CLayerNodesEvent(LayerNodesRemovedEvent, removed));
    set.SetViewState(CViewContext(m_view.GetViewContext()));
    set.SetPictureLibrary(m_view.m_featureLibrary);
    set.CompleteCreation({.cacheSlot = m_view.ReserveCacheSlot()});
    // The counter is only read here and raised after the step is recorded. If it gives 3, the set
    // becomes "Group 3", and a failed record leaves 3 free for the next try.
    set.SetName(wxString::Format(_("Group %d"), m_view.Commands().Names().GetNameCounter(0, true)).ToStdWstring());
    m_view.PassLentCells(set, m_view.AddItem(&set, entry, true, nullptr));
    if (!m_view.RecordChange(CViewChange::OfItemType(UNDO_ACTION_COLLIGATE, int(ItemType::Feature))))
        return false;
    m_view.Commands().Names().RaiseNameCounter(0, true);
    m_view.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
    return true;
}

void COrderCommands::OnUncolligateFeatures(wxCommandEvent&)
{
    UncolligateSelectedFeatures();
}

bool COrderCommands::UncolligateSelectedFeatures()
{
    wxBusyCursor busy;
    CLayerNode node;
    CLandmassItem* entry = FindSelectedFeatureHolder(node);
    if (!entry)
        return false;
    std::vector<CLayerNode> removed;
    CParentItem* holder = nullptr;
    // holder starts null and comes back from the extraction, as removed does; both must be taken
    // from this call before the features go back in below.
    std::vector<CFeatureItem> features = entry->ExtractInstanceSets(holder, node, removed);
    PostEventToMainFrame(CLayerNodesEvent(LayerNodesRemovedEvent, removed));
    RectF area(0, 0, 0, 0);
    for (CFeatureItem& feature : features) {
        feature.SetViewState(CViewContext(m_view.GetViewContext()));
        feature.SetPictureLibrary(m_view.m_featureLibrary);
        feature.CompleteCreation({.cacheSlot = m_view.ReserveCacheSlot()});
        const RectF box = feature.GetSelectionBoxRect();
        // An area without width or height means no box has been taken yet. Joining a first box at
        // (100, 50) sized 20 by 10 with the zero rectangle would give (0, 0, 120, 60) and stretch
        // the area to the origin.
        if (area.Width == 0 || area.Height == 0)
            area = box;
        else
            RectF::Union(area, area, box);
        // Adding raises the counter again: the features keep the names
        // they had in the set.
        m_view.Commands().Names().LowerNameCounter(int(ItemType::Feature));
    }
    // The features go in together, after each one has been completed in the loop, under the root
    // index that FindSelectedFeatureHolder put in node.
    m_view.AddFeaturesToParent(features, holder, node.GetRootIndex());
    m_view.AddChangedArea(area, false);
    if (!m_view.RecordChange(
            CViewChange::OfItemType(UNDO_ACTION_UNCOLLIGATE, int(ItemType::Feature)).Rect(area)))
        return false;
    m_view.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
    return true;
}
