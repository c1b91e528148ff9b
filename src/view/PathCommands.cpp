// Merge Paths: the union, intersection and difference of the selected
// outlines, the first selected landmass taking in the others one by one.
#include "view/QLMView.h"
#include "view/ViewCommandIds.h"

#include "document/AtlavantDoc.h"
#include "document/UpdateMgr.h"
#include "items/landmass/LandmassItem.h"
#include "map/ShorelineSettings.h"
#include "records/LayerNode.h"
#include "view/MapWindow.h"
#include "view/PathCommands.h"
#include "view/ViewChange.h"
#include "view/ViewEvents.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <wx/cursor.h>

#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The numbers matter: OnMergePaths gets them by subtracting command ids, RunMergeRoutine switches
// on the bare values, and MergeSelection checks its range against the first and the last.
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

// A missing path counts as empty too. MergeSelection asks this after a merge to learn whether the
// survivor still has an outline.
bool HasNoPoints(CItem& item)
{
    Gdiplus::GraphicsPath* path = item.GetPath();
    return !path || path->GetPointCount() <= 0;
}

}  // namespace

CPathCommands::CPathCommands(CQLMView& view) : CViewPart(view)
{
    // One handler serves the whole id range, so the ids must follow each other in the order union,
    // intersection, difference.
    view.Bind(wxEVT_MENU, &CPathCommands::OnMergePaths, this, ID_UNION, ID_DIFFERENCE);
    view.Bind(wxEVT_MENU, &CPathCommands::OnReducePoints, this, ID_REDUCE_POINTS);
}

void CPathCommands::MergeUnion(wxProgressDialog* progress)
{
    MergeSelection(MERGE_UNION, progress);
}

void CPathCommands::MergeIntersection(wxProgressDialog* progress)
{
    MergeSelection(MERGE_INTERSECTION, progress);
}

void CPathCommands::MergeDifference(wxProgressDialog* progress)
{
    MergeSelection(MERGE_DIFFERENCE, progress);
}

// Works in two stages: a scan settles what is merged, either a landmass or the children of one
// item, then the landmass loop runs if a survivor was found. Both ways end in a single recorded
// step, under type 0 when the scan found nothing.
void CPathCommands::MergeSelection(int mode, wxProgressDialog* progress)
{
    if (!m_view.DocVars() || mode < MERGE_UNION || mode > MERGE_DIFFERENCE)
        return;
    if (m_view.m_canvas)
        m_view.m_canvas->SetCursor(wxCursor(wxCURSOR_WAIT));
    const CShorelineSettings shore = m_view.GetShorelineSettings();
    int type = 0;
    int survivor = -1;
    for (int i = 0; i < m_view.GetItemCount(); ++i) {
        CLandmassItem* entry = m_view.Top(i);
        // The base landmass is never the survivor, even when selected, but its selected children
        // can still be merged by the test below.
        if (entry->IsSelected() && !entry->IsBaseLandmass()) {
            survivor = i;
            break;
        }
        // Whichever comes first in the list decides: an item with selected children ahead of a
        // selected landmass ends the scan, survivor stays -1 and the landmass loop is skipped.
        if (entry->HasSelectedChildren()) {
            // Only the first item holding a selection merges it.
            RectF changed(0, 0, 0, 0);
            entry->SetViewState(CViewContext(m_view.GetViewContext()));
            type = entry->MergeSelectedChildren(changed, mode, i, progress);
            m_view.AddChangedArea(changed, false);
            if (mode == MERGE_UNION)
                m_view.AddChangedArea(m_view.m_selectionBox.GetBounds(m_view.m_selectionAngle), false);
            // The layers pane lists the children of the item afresh.
            PostToMainFrame(RebuildLayersEvent);
            break;
        }
    }

    bool merged = false;
    if (survivor >= 0) {
        type = int(ItemType::Landmass);
        const int i = survivor;
        // j moves on only past unselected entries. With 1, 2 and 4 selected, 1 takes in 2, which
        // leaves the list; old 3 is now at 2 and is passed over, and old 4 is found at 3.
        for (int j = i + 1; j < m_view.GetItemCount();) {
            CLandmassItem* other = m_view.Top(j);
            if (!other->IsSelected()) {
                ++j;
                continue;
            }
            CLandmassItem* kept = m_view.Top(i);
            // An intersection or difference can shrink the outline, so the old extents have to be
            // marked before MergeItem changes it. A union is marked afterwards, when its extent
            // has grown.
            if (mode != MERGE_UNION) {
                m_view.AddChangedArea(kept->GetExtentWithShoreline(shore), false);
                m_view.AddChangedArea(other->GetExtentWithShoreline(shore), false);
            }
            // A failed merge ends the loop with the other landmass still in the list; those taken
            // in earlier stay merged.
            if (!kept->MergeItem(other, mode, progress))
                break;
            merged = true;
            kept->SetGroupId(-1);
            if (mode == MERGE_UNION) {
                m_view.AddChangedArea(kept->GetExtentWithShoreline(shore), false);
                m_view.AddChangedArea(other->GetExtentWithShoreline(shore), false);
            }
            if (mode == MERGE_INTERSECTION) {
                CLayerNode node;
                node.SetRootIndex(i);
                std::vector<CLayerNode> removed;
                m_view.AddChangedArea(kept->SelectChildrenOutside(node, removed), false);
                PostEventToMainFrame(CLayerNodesEvent(LayerNodesRemovedEvent, removed));
            }
            // other must not be used after this. As j is greater than i, the survivor keeps its
            // index.
            m_view.DestroyTopLevelItem(j);
            PostEventToMainFrame(CLayerNodeEvent(LayerNodeRemovedEvent, TopLevelNode(j)));
            // A survivor left without an outline goes as well, and the loop must stop because kept
            // is gone. merged stays true, so the shoreline is still redrawn.
            if (HasNoPoints(*kept)) {
                m_view.DestroyTopLevelItem(i);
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

    // Read before the change is recorded and kept for DrawShoreline; an infinite region is passed
    // on as an empty rectangle.
    const RectF area = m_view.IsInvalidRegionInfinite() ? RectF(0, 0, 0, 0) : m_view.GetInvalidBounds();
    if (!m_view.RecordChange(CViewChange::OfItemType(UNDO_ACTION_MERGE, type)))
        return;
    // Merging children leaves merged false, so only landmass merges redraw the shoreline.
    if (merged)
        m_view.DrawShoreline(area);
    m_view.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, PointF(-1, -1));
    // What is selected now is the item the others went into: the panes show
    // it instead of the selection of several.
    PostSelectionChanged(0);
}

void CPathCommands::OnMergePaths(wxCommandEvent& event)
{
    MergePaths(event.GetId() - ID_UNION);
}

void CPathCommands::MergePaths(int mode)
{
    std::vector<CItem*> selected;
    m_view.CollectSelectedItems(selected);
    // With nothing selected no merge routine runs, so no step is recorded either.
    if (selected.empty())
        return;
    long points = 0;
    for (CItem* item : selected)
        points += item->GetPointCount();
    CViewHost* host = GetViewHost();
    // The limit is exceeded, not reached: items of 1800 and 1200 points merge at once, while 1800
    // and 1201 go to the host's progress dialog. Without a host, or with a first item of another
    // geometry kind, the count does not matter.
    if (host && selected.front()->GetGeometryKind() == 1 && points > kMergeDialogPoints)
        host->MergeWithProgress(mode);
    else
        RunMergeRoutine(mode, nullptr);
}

// progress may be null, as MergePaths passes it, and is handed down unchanged to the merge calls.
// A mode outside 0 to 2 does nothing.
void CPathCommands::RunMergeRoutine(int mode, wxProgressDialog* progress)
{
    switch (mode) {
    case 0: MergeUnion(progress); break;
    case 1: MergeIntersection(progress); break;
    case 2: MergeDifference(progress); break;
    default: break;
    }
}

