// Colligate Features and Uncolligate Features: the selected features of one
// parent become a single instance-set feature named "Group <n>", and the
// selected instance sets become single features again. One step each.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "document/UpdateMgr.h"
#include "items/feature/FeatureItem.h"
#include "items/landmass/LandmassItem.h"
#include "records/LayerNode.h"
#include "view/MessageBoxes.h"
#include "view/ViewChange.h"
#include "view/ViewEvents.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Also covers a parent that returns no selected child.
bool IsFeature(CItem* item)
{
    return item && item->GetType() == int(ItemType::Feature);
}

}  // namespace

// Searches from the bottom up and returns the first top-level item whose first selected child is a
// feature, or -1. Both commands work on that one holder, so selected features under a later
// top-level item are not touched.
int CQLMView::FindSelectedFeatureHolder() const
{
    for (int i = 0; i < GetItemCount(); ++i) {
        CLandmassItem* entry = Top(i);
        if (entry->HasSelectedChildren() && IsFeature(entry->GetFirstSelectedChild()))
            return i;
    }
    return -1;
}

// Only the question is asked here. ColligateSelectedFeatures does the work without asking, so
// other callers can use it without a dialog.
void CQLMView::OnColligateFeatures(wxCommandEvent&)
{
    if (!DocVars())
        return;
    wxMessageDialog ask(nullptr,
                        _("All selected features will be combined. Z-order with features not combined will be lost.") +
                            wxS("\n") + _("Do you wish to continue?"),
                        kMessageCaption, wxYES_NO | wxICON_QUESTION);
    if (ask.ShowModal() != wxID_YES)
        return;
    ColligateSelectedFeatures();
}

bool CQLMView::ColligateSelectedFeatures()
{
    if (!DocVars())
        return false;
    // Restores the cursor in its destructor, so each return below needs no cleanup.
    wxBusyCursor busy;
    const int i = FindSelectedFeatureHolder();
    if (i < 0)
        return false;
    CLandmassItem* entry = Top(i);
    CLayerNode node;
    node.SetRootIndex(i);
    std::vector<CLayerNode> removed;
    CFeatureItem set = entry->ColligateSelectedFeatures(node, removed);
    // A set without positions means nothing was combined; no event is sent and no change recorded.
    if (set.GetInstancePositions().empty())
        return false;
    PostEventToMainFrame(CLayerNodesEvent(LayerNodesRemovedEvent, removed));
    set.SetViewState(CViewContext(GetViewContext()));
    set.SetPictureLibrary(m_featureLibrary);
    set.CompleteCreation({.cacheSlot = ReserveCacheSlot()});
    // The counter is raised only after the change is recorded. With the counter at 3 the set is
    // named "Group 3", and the next one becomes "Group 4"; a change that is not recorded leaves
    // the number to be used again.
    set.SetName(wxString::Format(_("Group %d"), m_groupCounter).ToStdWstring());
    AddItem(&set, entry, true, nullptr);
    if (!RecordChange(CViewChange::OfItemType(UNDO_ACTION_COLLIGATE, int(ItemType::Feature))))
        return false;
    ++m_groupCounter;
    TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
    return true;
}

void CQLMView::OnUncolligateFeatures(wxCommandEvent&)
{
    UncolligateSelectedFeatures();
}

// Takes the selected instance sets of one holder apart and adds their features to the parent they
// came from. Extraction comes first, then each feature is set up for drawing, and only then are
// all of them added together.
bool CQLMView::UncolligateSelectedFeatures()
{
    if (!DocVars())
        return false;
    wxBusyCursor busy;
    const int i = FindSelectedFeatureHolder();
    if (i < 0)
        return false;
    CLandmassItem* entry = Top(i);
    CLayerNode node;
    node.SetRootIndex(i);
    std::vector<CLayerNode> removed;
    CParentItem* holder = nullptr;
    // Fills in holder with the parent of the sets, which AddFeaturesToParent needs along with the
    // index of the top-level item.
    std::vector<CFeatureItem> features = entry->ExtractInstanceSets(holder, node, removed);
    PostEventToMainFrame(CLayerNodesEvent(LayerNodesRemovedEvent, removed));
    RectF area(0, 0, 0, 0);
    for (CFeatureItem& feature : features) {
        feature.SetViewState(CViewContext(GetViewContext()));
        feature.SetPictureLibrary(m_featureLibrary);
        feature.CompleteCreation({.cacheSlot = ReserveCacheSlot()});
        const RectF box = feature.GetSelectionBoxRect();
        // The first box replaces the empty start value instead of being joined with it. A union of
        // (0, 0, 0, 0) with a box at (100, 100) sized 20 by 20 would stretch from the map's origin
        // to (120, 120).
        if (area.Width == 0 || area.Height == 0)
            area = box;
        else
            RectF::Union(area, area, box);
        // Adding raises the counter again: the features keep the names
        // they had in the set.
        --m_nameCounters[int(ItemType::Feature)];
    }
    AddFeaturesToParent(features, holder, i);
    AddChangedArea(area, false);
    if (!RecordChange(
            CViewChange::OfItemType(UNDO_ACTION_UNCOLLIGATE, int(ItemType::Feature)).Rect(area)))
        return false;
    TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
    return true;
}
