// The view's side of the main frame's event handlers: the routines that the
// frame hands property records, layer nodes and presets to. Today the
// property routines, the layer-node edits and the merges change nothing (see
// QLMView.h); the merge dispatch, the layer names, the redraw after a
// layers-tree selection, the preview quality and the preset bookmarks work.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/base/Item.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassProperties.h"
#include "items/line/LinkItem.h"
#include "items/opening/DoorWinItem.h"
#include "records/LayerNode.h"
#include "view/ViewCommandIds.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <algorithm>

using Gdiplus::PointF;

namespace {

const PointF kNoPoint(-1, -1);

std::vector<int> Ids(const std::vector<int32_t>& ids)
{
    return std::vector<int>(ids.begin(), ids.end());
}

std::vector<int> NodeArgs(const CLayerNode& node)
{
    return {node.GetRootIndex(), node.GetLevel1Index(), node.GetLevel2Index(), node.GetItemIndex(),
            node.GetItemType()};
}

}  // namespace

void CQLMView::SetCanvasProperties(const CItemProperties& record, bool apply)
{
    if (m_routineObserver)
        m_routineObserver(CRoutineCall{"SetCanvasProperties", kNoPoint, nullptr, nullptr, {apply ? 1 : 0}, &record});
}

void CQLMView::ApplyLandmassProperties(const CLandmassProperties& record, const std::vector<int32_t>& ids)
{
    if (m_routineObserver)
        m_routineObserver(CRoutineCall{"ApplyLandmassProperties", kNoPoint, nullptr, nullptr, Ids(ids), &record});
}

void CQLMView::ApplyDoorWindowProperties(const CDoorWinProperties& record, const std::vector<int32_t>& ids)
{
    if (m_routineObserver)
        m_routineObserver(CRoutineCall{"ApplyDoorWindowProperties", kNoPoint, nullptr, nullptr, Ids(ids), &record});
}

void CQLMView::ApplyLabelProperties(const CLabelProperties& record, const std::vector<int32_t>& ids)
{
    if (m_routineObserver)
        m_routineObserver(CRoutineCall{"ApplyLabelProperties", kNoPoint, nullptr, nullptr, Ids(ids), &record});
}

void CQLMView::ApplyLinkProperties(const CLinkProperties& record, const std::vector<int32_t>& ids)
{
    if (m_routineObserver)
        m_routineObserver(CRoutineCall{"ApplyLinkProperties", kNoPoint, nullptr, nullptr, Ids(ids), &record});
}

void CQLMView::ApplyItemProperties(const CItemProperties& record, const std::vector<int32_t>& ids)
{
    if (m_routineObserver)
        m_routineObserver(CRoutineCall{"ApplyItemProperties", kNoPoint, nullptr, nullptr, Ids(ids), &record});
}

void CQLMView::ApplyNameToSelection(const CItemProperties& record)
{
    if (m_routineObserver)
        m_routineObserver(CRoutineCall{"ApplyNameToSelection", kNoPoint, nullptr, nullptr, {}, &record});
}

void CQLMView::OpenItemNote(bool isNew, int itemId)
{
    NoteCall("OpenItemNote", kNoPoint, nullptr, nullptr, {isNew ? 1 : 0, itemId});
}

void CQLMView::RenameItemFromNode(const CLayerNode& node)
{
    NoteCall("RenameItemFromNode", kNoPoint, nullptr, nullptr, NodeArgs(node));
}

void CQLMView::SetNodeVisibility(const CLayerNode& node, bool lastOfClick)
{
    std::vector<int> args = NodeArgs(node);
    args.push_back(lastOfClick ? 1 : 0);
    NoteCall("SetNodeVisibility", kNoPoint, nullptr, nullptr, std::move(args));
}

void CQLMView::DeleteSelection()
{
    NoteCall("DeleteSelection", kNoPoint);
}

void CQLMView::CopySelection()
{
    NoteCall("CopySelection", kNoPoint);
}

void CQLMView::PasteFromLayers()
{
    NoteCall("PasteFromLayers", kNoPoint);
}

void CQLMView::MoveLayerNode(const CLayerNode& node, int anchor, bool flag)
{
    std::vector<int> args = NodeArgs(node);
    args.push_back(anchor);
    args.push_back(flag ? 1 : 0);
    NoteCall("MoveLayerNode", kNoPoint, nullptr, nullptr, std::move(args));
}

void CQLMView::ApplyPointsEditOperation(int op)
{
    NoteCall("ApplyPointsEditOperation", kNoPoint, nullptr, nullptr, {op});
}

void CQLMView::DropLayerNode(const CLayerNode& dragged, const CLayerNode& target, bool flag)
{
    std::vector<int> args = NodeArgs(dragged);
    for (int value : NodeArgs(target))
        args.push_back(value);
    args.push_back(flag ? 1 : 0);
    NoteCall("DropLayerNode", kNoPoint, nullptr, nullptr, std::move(args));
}

void CQLMView::MergeUnion(wxProgressDialog* progress)
{
    NoteCall("MergeUnion", kNoPoint, nullptr, nullptr, {progress ? 1 : 0});
}

void CQLMView::MergeIntersection(wxProgressDialog* progress)
{
    NoteCall("MergeIntersection", kNoPoint, nullptr, nullptr, {progress ? 1 : 0});
}

void CQLMView::MergeDifference(wxProgressDialog* progress)
{
    NoteCall("MergeDifference", kNoPoint, nullptr, nullptr, {progress ? 1 : 0});
}

void CQLMView::RunMergeRoutine(int mode, wxProgressDialog* progress)
{
    switch (mode) {
    case 0: MergeUnion(progress); break;
    case 1: MergeIntersection(progress); break;
    case 2: MergeDifference(progress); break;
    default: break;
    }
}

void CQLMView::OnMergePaths(wxCommandEvent& event)
{
    MergePaths(event.GetId() - ID_UNION);
}

void CQLMView::MergePaths(int mode)
{
    std::vector<CItem*> selected;
    CollectSelectedItems(selected);
    if (selected.empty())
        return;
    long points = 0;
    for (CItem* item : selected)
        points += item->GetPointCount();
    CViewHost* host = GetViewHost();
    if (host && selected.front()->GetGeometryKind() == 1 && points > kMergeDialogPoints)
        host->MergeWithProgress(mode);
    else
        RunMergeRoutine(mode, nullptr);
}

wxString CQLMView::GetLayerNodeName(const CLayerNode& node) const
{
    const int root = node.GetRootIndex();
    if (root < 0 || root >= GetItemCount())
        return wxString();
    CItem* top = GetItemAt(root);
    if (!top)
        return wxString();
    if (node.GetItemType() == int(ItemType::Landmass))
        return GetItemLayerName(top);
    CItem* item = FindLayerNodeItem(node);
    return item ? GetItemLayerName(item) : wxString();
}

void CQLMView::RedrawAfterLayerSelection()
{
    PostSelectionChanged(1);
    TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kNoPoint);
}

void CQLMView::SetPreviewQuality(int quality)
{
    NoteCall("SetPreviewQuality", kNoPoint, nullptr, nullptr, {quality});
    GetViewContext().PreviewQuality = quality;
    TriggerScreenUpdate(DRAW_FULL, nullptr, kNoPoint);
}

bool CQLMView::BookmarkPreset(int itemType, const wxString& path)
{
    if (itemType < 0 || itemType >= kItemTypeCount)
        return true;
    if (m_bookmarks.size() < size_t(kItemTypeCount))
        m_bookmarks.resize(size_t(kItemTypeCount));
    std::vector<wxString>& list = m_bookmarks[size_t(itemType)];
    if (std::find(list.begin(), list.end(), path) != list.end())
        return true;
    if (list.size() >= kMaxBookmarks)
        return false;
    list.push_back(path);
    return true;
}

const std::vector<wxString>& CQLMView::GetBookmarkedPresets(int itemType) const
{
    static const std::vector<wxString> kNone;
    if (itemType < 0 || size_t(itemType) >= m_bookmarks.size())
        return kNone;
    return m_bookmarks[size_t(itemType)];
}
