// Merge Paths: the union, intersection and difference of the selected
// outlines, the first selected landmass taking in the others one by one.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "document/UpdateMgr.h"
#include "items/landmass/LandmassItem.h"
#include "map/ShorelineSettings.h"
#include "records/LayerNode.h"
#include "view/MapWindow.h"
#include "view/ViewChange.h"
#include "view/ViewEvents.h"

#include <wx/cursor.h>

#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// Each of the three merge commands passes its mode to one routine, which walks the top-level items
// from index 0 and lets the first with a selection decide what is merged. A selected landmass
// other than the base becomes the survivor and absorbs the selected landmasses after it; an item
// with only selected children merges those itself. Changed areas are gathered along the way,
// removed nodes are announced to the main frame, and a single recorded change closes the operation
// before the redraw. The range check on the mode needs these values to stay contiguous.
enum MergeMode { MERGE_UNION = 0, MERGE_INTERSECTION = 1, MERGE_DIFFERENCE = 2 };

// The node of a whole top-level landmass.
CLayerNode TopLevelNode(int index)
{
    CLayerNode node;
    node.SetRootIndex(index);
    node.SetItemType(int(ItemType::Landmass));
    node.SetItemIndex(-1);
    return node;
}

bool HasNoPoints(CItem& item)
{
    Gdiplus::GraphicsPath* path = item.GetPath();
    return !path || path->GetPointCount() <= 0;
}

}  // namespace

void CQLMView::MergeUnion(wxProgressDialog* progress)
{
    MergeSelection(MERGE_UNION, progress);
}

void CQLMView::MergeIntersection(wxProgressDialog* progress)
{
    MergeSelection(MERGE_INTERSECTION, progress);
}

void CQLMView::MergeDifference(wxProgressDialog* progress)
{
    MergeSelection(MERGE_DIFFERENCE, progress);
}

void CQLMView::MergeSelection(int mode, wxProgressDialog* progress)
{
    if (!DocVars() || mode < MERGE_UNION || mode > MERGE_DIFFERENCE)
        return;
    if (m_canvas)
        m_canvas->SetCursor(wxCursor(wxCURSOR_WAIT));
    const CShorelineSettings shore = GetShorelineSettings();
    int type = 0;
    int survivor = -1;
    // Testing the landmass before its children means that an item selected as a whole never merges
    // its children here. A selected base landmass cannot survive, yet its selected children can
    // still be merged.
    for (int i = 0; i < GetItemCount(); ++i) {
        CLandmassItem* entry = Top(i);
        if (entry->IsSelected() && !entry->IsBaseLandmass()) {
            survivor = i;
            break;
        }
        if (entry->HasSelectedChildren()) {
            // Only the first item holding a selection merges it.
            RectF changed(0, 0, 0, 0);
            entry->SetViewState(CViewContext(GetViewContext()));
            type = entry->MergeSelectedChildren(changed, mode, i, progress);
            AddChangedArea(changed, false);
            if (mode == MERGE_UNION)
                AddChangedArea(m_selectionBox.GetBounds(m_selectionAngle), false);
            // The layers pane lists the children of the item afresh.
            PostToMainFrame(RebuildLayersEvent);
            break;
        }
    }

    bool merged = false;
    if (survivor >= 0) {
        type = int(ItemType::Landmass);
        const int i = survivor;
        // Starting after the survivor is enough, since no other landmass before it but the base
        // can be selected. With survivor 1 and items 3 and 4 selected, item 3 is absorbed and
        // removed, the old item 4 moves to 3, and the scan from 2 finds it there.
        for (int j = i + 1; j < GetItemCount();) {
            CLandmassItem* other = Top(j);
            if (!other->IsSelected()) {
                ++j;
                continue;
            }
            CLandmassItem* kept = Top(i);
            // Intersection and difference can take land away, so both extents are noted before the
            // outlines change. A union notes them afterwards, when the kept outline has grown, but
            // still before the other item is destroyed.
            if (mode != MERGE_UNION) {
                AddChangedArea(kept->GetExtentWithShoreline(shore), false);
                AddChangedArea(other->GetExtentWithShoreline(shore), false);
            }
            // A failed merge ends the scan, but earlier successful ones stay and are still
            // recorded below.
            if (!kept->MergeItem(other, mode, progress))
                break;
            merged = true;
            kept->SetGroupId(-1);
            if (mode == MERGE_UNION) {
                AddChangedArea(kept->GetExtentWithShoreline(shore), false);
                AddChangedArea(other->GetExtentWithShoreline(shore), false);
            }
            if (mode == MERGE_INTERSECTION) {
                CLayerNode node;
                node.SetRootIndex(i);
                std::vector<CLayerNode> removed;
                AddChangedArea(kept->SelectChildrenOutside(node, removed), false);
                PostEventToMainFrame(CLayerNodesEvent(LayerNodesRemovedEvent, removed));
            }
            DestroyTopLevelItem(j);
            PostEventToMainFrame(CLayerNodeEvent(LayerNodeRemovedEvent, TopLevelNode(j)));
            // Nothing may be left of the survivor, for example after intersecting two separate
            // outlines. Its index i lies below j, so removing j has not shifted it. The loop must
            // end here because kept is gone.
            if (HasNoPoints(*kept)) {
                DestroyTopLevelItem(i);
                PostEventToMainFrame(CLayerNodeEvent(LayerNodeRemovedEvent, TopLevelNode(i)));
                break;
            }
            if (mode != MERGE_DIFFERENCE) {
                CLayerNode node;
                node.SetRootIndex(i);
                PostEventToMainFrame(CLayerNodeEvent(LayerChildrenChangedEvent, node));
            }
            // The merged entry has left: the scan starts again after the
            // survivor so that nothing is skipped.
            j = i + 1;
        }
    }

    const RectF area = IsInvalidRegionInfinite() ? RectF(0, 0, 0, 0) : GetInvalidBounds();
    if (!RecordChange(CViewChange::OfItemType(UNDO_ACTION_MERGE, type)))
        return;
    // Only merged landmasses need a new shoreline; a merge of children leaves this flag false.
    if (merged)
        DrawShoreline(area);
    TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
}
