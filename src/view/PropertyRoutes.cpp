// The view's side of the main frame's event handlers: the routines that the
// frame hands property records, layer nodes and presets to. Today the
// layer-node edits change nothing (see QLMView.h); the canvas setter, the
// properties routes, the merge dispatch, the layer names, the redraw after a
// layers-tree selection, the preview quality and the preset bookmarks work.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/base/Item.h"
#include "items/base/SelectionRecord.h"
#include "items/landmass/LandmassItem.h"
#include "records/ItemTypes.h"
#include "records/LayerNode.h"
#include "view/MapSetup.h"
#include "view/PropertyRoutes.h"
#include "view/ViewChange.h"
#include "view/ViewCommandIds.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "view/tools/ViewTool.h"
#include "view/tools/ViewTools.h"

#include <algorithm>

#include <wx/filename.h>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The undo step of a properties panel's change to the selected items of a
// type over extent, then the repaint. A run of changes in the panel is one
// step ("Change " amended); a rename is a step apart ("Change Name ").
void RecordPropertiesStep(CQLMView& view, int itemType, bool renamed, const RectF& extent)
{
    if (renamed)
        view.RecordChange(CViewChange::OfItemType(UNDO_ACTION_CHANGE_NAME, itemType).Rect(extent));
    else
        view.RecordChange(CViewChange::OfItemType(UNDO_ACTION_CHANGE, itemType).Rect(extent).Repeats(itemType));
    if (view.HasMultipleSelection())
        view.ResetSelectionBox(view.GetSelectionBounds(false));
    view.TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kNoPoint);
}

}  // namespace

void CPropertyRoutes::UpdateCanvasCache()
{
    if (!m_view.DocVars())
        return;
    const wxSize size = m_view.GetMapSettings().Size;
    m_view.DocVars()->GetCanvas().RebuildCache(size.x, size.y, m_view.GetViewContext().PreviewQuality);
}

bool CPropertyRoutes::ApplyToSelectedChildren(const std::function<bool(CLandmassItem&, RectF&, bool&)>& apply,
                                       const wxString& newName, bool fromOrigin, RectF& extent, bool& renamed)
{
    bool changed = false;
    for (int i = 0; i < m_view.GetItemCount(); ++i) {
        CLandmassItem* entry = m_view.Top(i);
        if (!entry->HasSelectedChildren())
            continue;
        RectF dirty(0, 0, 0, 0);
        bool rename = false;
        if (!apply(*entry, dirty, rename))
            continue;
        changed = true;
        if (rename) {
            renamed = true;
            if (CItem* child = entry->GetFirstSelectedChild()) {
                CItem* item = child;
                while (item && !item->IsSelected() && item->HasSelectedChildren())
                    item = item->GetFirstSelectedChild();
                CLayerNode node = m_view.MakeLayerNode(item ? item : child, i, true);
                node.SetName(newName);
                CLayerNodeEvent event(ItemRenamedEvent, node);
                event.SetInt(1);
                PostEventToMainFrame(event);
            }
        }
        if (dirty.Width > 0 || dirty.Height > 0) {
            m_view.AddChangedArea(dirty);
            m_view.InflateForHandles(dirty);
            if (!fromOrigin && extent.Width <= 0 && extent.Height <= 0)
                extent = dirty;
            else
                RectF::Union(extent, extent, dirty);
        }
    }
    return changed;
}

void CPropertyRoutes::ApplyItemProperties(const CItemProperties& record, const std::vector<int32_t>& ids)
{
    if (!m_view.m_doc || !m_view.DocVars())
        return;
    // The record's repaints, its step and the repaint after it are one edit
    // of the map root's picture.
    const CLandmassItem::EditScope edit(m_view.DocVars()->GetBaseLandmass());
    const ItemType type = record.GetItemType();
    const int kind = int(type);
    // The type's tool: what it has under way may take the record first;
    // without a selection the record is its own.
    CViewTool& tool = m_view.GetTools().Of(GetDrawingTool(type));
    if (tool.TakesPanelRecordAtOnce(record))
        return;
    if (!m_view.HasSelection()) {
        tool.TakePanelRecord(record);
        return;
    }
    // The items that are no children are the map's top-level items.
    if (!GetItemTypeRow(type).child) {
        ApplyToSelectedTopItems(record, ids);
        return;
    }
    const std::vector<int> wanted(ids.begin(), ids.end());
    RectF extent(0, 0, 0, 0);
    bool renamed = false;
    const bool changed = ApplyToSelectedChildren(
        [&](CLandmassItem& entry, RectF& dirty, bool& rename) {
            return entry.ApplyPropertiesToSelectedChildren(record, kind, dirty, rename, wanted);
        },
        record.GetName().GetName(), tool.PanelStepFromOrigin(), extent, renamed);
    if (changed)
        RecordPropertiesStep(m_view, kind, renamed, extent);
}

void CPropertyRoutes::ApplyToSelectedTopItems(const CItemProperties& record, const std::vector<int32_t>& ids)
{
    const int kind = int(record.GetItemType());
    std::vector<int32_t> wanted(ids);
    std::sort(wanted.begin(), wanted.end());
    // The extent grows from the map's origin.
    RectF extent(0, 0, 0, 0);
    bool changed = false;
    bool renamed = false;
    // The base landmass is never selected as a whole.
    for (int i = 1; i < m_view.GetItemCount(); ++i) {
        CLandmassItem* item = m_view.Top(i);
        if (!item->IsSelected() || item->GetType() != kind ||
            !std::binary_search(wanted.begin(), wanted.end(), item->GetId()))
            continue;
        const CItemProperties* current = item->GetProperties();
        renamed = current && current->DiffersOnlyInName(record);
        if (!item->ApplyProperties(&record))
            continue;
        changed = true;
        // The item draws itself in its new look: its own picture, then the
        // composite with its children's pictures as they are.
        item->SetViewState(m_view.GetViewContext());
        item->UpdateRenderCache(false, RectF(0, 0, 0, 0));
        item->RebuildComposite(false, wxString(), false, RectF(0, 0, 0, 0));
        if (renamed) {
            CLayerNode node;
            node.SetRootIndex(i);
            node.SetItemType(kind);
            node.SetItemIndex(-1);
            node.SetName(record.GetName().GetName());
            CLayerNodeEvent event(ItemRenamedEvent, node);
            event.SetInt(1);
            PostEventToMainFrame(event);
        }
        RectF bounds = item->GetBounds(false);
        m_view.InflateForHandles(bounds);
        m_view.AddChangedArea(bounds, false);
        const float right = std::max(extent.GetRight(), bounds.GetRight());
        const float bottom = std::max(extent.GetBottom(), bounds.GetBottom());
        extent.X = std::min(extent.X, bounds.X);
        extent.Y = std::min(extent.Y, bounds.Y);
        extent.Width = right - extent.X;
        extent.Height = bottom - extent.Y;
    }
    if (changed)
        RecordPropertiesStep(m_view, kind, renamed, extent);
}

std::unique_ptr<CItemProperties> CPropertyRoutes::MakeSelectionRecord(std::vector<int>& ids, bool& locked) const
{
    std::vector<CItem*> selected;
    m_view.CollectSelectedItems(selected);
    return ::MakeSelectionRecord(selected, ids, locked);
}

void CPropertyRoutes::ApplyNameToSelection(const CItemProperties& record)
{
    // Does nothing yet: the selection keeps its names.
}

