// The view's side of the main frame's event handlers: the routines that the
// frame hands property records, layer nodes and presets to. Today the typed
// item property routines, the layer-node edits and the merges change nothing
// (see QLMView.h); the canvas setter, the generic properties route, the merge
// dispatch, the layer names, the redraw after a layers-tree selection, the
// preview quality and the preset bookmarks work.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/base/Item.h"
#include "items/base/SelectionRecord.h"
#include "items/landmass/LandmassItem.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassProperties.h"
#include "items/line/LinkItem.h"
#include "items/opening/DoorWinItem.h"
#include "records/LayerNode.h"
#include "view/ViewChange.h"
#include "view/ViewCommandIds.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

#include <algorithm>

#include <wx/filename.h>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

const PointF kNoPoint(-1, -1);

}  // namespace

void CQLMView::SetCanvasProperties(const CItemProperties& record, bool redraw)
{
    if (!DocVars())
        return;
    const bool changed = DocVars()->GetCanvas().ApplyProperties(record);
    if (redraw) {
        if (changed)
            UpdateCanvasCache();
        TriggerScreenUpdate(DRAW_FULL, nullptr, kNoPoint);
    }
    // Canvas edits in a row (a colour dragged, numbers typed) make one step.
    if (changed)
        RecordChange(CViewChange::OfSubject(UNDO_ACTION_CHANGE, UNDO_SUBJECT_MAP)
                         .From(CViewChange::Bounds::Map)
                         .Repeats(int(ItemType::Canvas)));
}

void CQLMView::UpdateCanvasCache()
{
    if (!DocVars())
        return;
    const wxSize size = GetMapSettings().Size;
    DocVars()->GetCanvas().RebuildCache(size.x, size.y, GetViewContext().PreviewQuality);
}

void CQLMView::ApplyLandmassProperties(const CLandmassProperties& record, const std::vector<int32_t>& ids)
{
    // Does nothing yet: the landmasses keep their properties.
}

void CQLMView::ApplyDoorWindowProperties(const CDoorWinProperties& record, const std::vector<int32_t>& ids)
{
    // Does nothing yet: the doors and windows keep their properties.
}

void CQLMView::ApplyLabelProperties(const CLabelProperties& record, const std::vector<int32_t>& ids)
{
    // Does nothing yet: the labels keep their properties.
}

void CQLMView::ApplyLinkProperties(const CLinkProperties& record, const std::vector<int32_t>& ids)
{
    // Does nothing yet: the links keep their properties.
}

void CQLMView::ApplyItemProperties(const CItemProperties& record, const std::vector<int32_t>& ids)
{
    if (!m_doc || !DocVars())
        return;
    const int kind = int(record.GetItemType());
    if (!HasSelection()) {
        // The tool's defaults, and the item it is drawing.
        CItem* working = m_doc->GetWorkingItem(record.GetItemType());
        if (working)
            working->ApplyProperties(&record);
        if (CItemProperties* defaults = GetDefaultProperties(kind))
            defaults->Assign(record);
        if (kind == int(ItemType::Feature) || !working)
            return;
        AddChangedArea(working->GetDrawnBounds(true), false);
        TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kNoPoint);
        return;
    }
    const std::vector<int> wanted(ids.begin(), ids.end());
    RectF extent(0, 0, 0, 0);
    bool changed = false;
    bool renamed = false;
    for (int i = 0; i < GetItemCount(); ++i) {
        CLandmassItem* entry = Top(i);
        if (!entry->HasSelectedChildren())
            continue;
        RectF dirty(0, 0, 0, 0);
        bool rename = false;
        if (!entry->ApplyPropertiesToSelectedChildren(record, kind, dirty, rename, wanted))
            continue;
        changed = true;
        if (rename) {
            renamed = true;
            if (CItem* child = entry->GetFirstSelectedChild()) {
                CItem* item = child;
                while (item && !item->IsSelected() && item->HasSelectedChildren())
                    item = item->GetFirstSelectedChild();
                CLayerNode node = MakeLayerNode(item ? item : child, i, true);
                node.SetName(record.GetName().GetName());
                CLayerNodeEvent event(ItemRenamedEvent, node);
                event.SetInt(1);
                PostEventToMainFrame(event);
            }
        }
        if (dirty.Width > 0 || dirty.Height > 0) {
            AddChangedArea(dirty);
            InflateForHandles(dirty);
            if (extent.Width <= 0 && extent.Height <= 0)
                extent = dirty;
            else
                RectF::Union(extent, extent, dirty);
        }
    }
    if (!changed)
        return;
    if (renamed)
        RecordChange(CViewChange::OfItemType(UNDO_ACTION_CHANGE_NAME, kind).Rect(extent));
    else
        RecordChange(CViewChange::OfItemType(UNDO_ACTION_CHANGE, kind).Rect(extent).Repeats(kind));
    if (HasMultipleSelection())
        ResetSelectionBox(GetSelectionBounds(false));
    TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kNoPoint);
}

std::unique_ptr<CItemProperties> CQLMView::MakeSelectionRecord(std::vector<int>& ids, bool& locked) const
{
    std::vector<CItem*> selected;
    CollectSelectedItems(selected);
    return ::MakeSelectionRecord(selected, ids, locked);
}

void CQLMView::ApplyNameToSelection(const CItemProperties& record)
{
    // Does nothing yet: the selection keeps its names.
}

void CQLMView::OpenItemNote(bool isNew, int itemId)
{
    // Does nothing yet: no note window opens.
}

void CQLMView::RenameItemFromNode(const CLayerNode& node)
{
    // Does nothing yet: the item keeps its name.
}

void CQLMView::SetNodeVisibility(const CLayerNode& node, bool lastOfClick)
{
    // Does nothing yet: the item stays shown or hidden as it was.
}

void CQLMView::MoveLayerNode(const CLayerNode& node, int anchor, bool flag)
{
    // Does nothing yet: the item keeps its place among the layers.
}

void CQLMView::DropLayerNode(const CLayerNode& dragged, const CLayerNode& target, bool flag)
{
    // Does nothing yet: the dragged item keeps its place among the layers.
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
    // A node that names no item of this map (a root outside the items, an
    // item gone since) keeps its own name.
    const int root = node.GetRootIndex();
    if (!DocVars() || root < 0 || root >= GetItemCount())
        return node.GetName();
    CItem* top = GetItemAt(root);
    if (!top)
        return node.GetName();
    if (node.GetItemType() == int(ItemType::Landmass))
        return GetItemLayerName(top);
    CItem* item = FindLayerNodeItem(node);
    return item ? GetItemLayerName(item) : node.GetName();
}

std::vector<bool> CQLMView::GetLayerGroupStates() const
{
    return DocVars() ? DocVars()->GetLayerExpansionStates() : std::vector<bool>();
}

void CQLMView::RedrawAfterLayerSelection()
{
    PostSelectionChanged(1);
    TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kNoPoint);
}

void CQLMView::SetPreviewQuality(int quality)
{
    GetViewContext().PreviewQuality = quality;
    TriggerScreenUpdate(DRAW_FULL, nullptr, kNoPoint);
}

bool CQLMView::BookmarkPreset(int itemType, const wxString& path)
{
    if (itemType < 0 || itemType >= kItemTypeCount)
        return true;
    CPreset preset;
    preset.Type = itemType;
    preset.Path = path;
    const wxFileName file(path);
    preset.Name = file.GetName();
    preset.FileName = file.GetFullName();
    if (m_bookmarkedPresets.Contains(preset))
        return true;
    const std::vector<CPreset>* list = m_bookmarkedPresets.FindTypeList(itemType);
    if (list && list->size() >= kMaxBookmarks)
        return false;
    m_bookmarkedPresets.Add(preset);
    return true;
}

std::vector<wxString> CQLMView::GetBookmarkedPresets(int itemType) const
{
    std::vector<wxString> paths;
    if (const std::vector<CPreset>* list = m_bookmarkedPresets.FindTypeList(itemType))
        for (const CPreset& preset : *list)
            paths.push_back(preset.Path);
    return paths;
}
