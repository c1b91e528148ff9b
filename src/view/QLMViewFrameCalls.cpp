// The view's side of the main frame's event handlers: the routines that the
// frame hands property records, layer nodes and presets to. Today the
// layer-node edits change nothing (see QLMView.h); the canvas setter, the
// properties routes, the merge dispatch, the layer names, the redraw after a
// layers-tree selection, the preview quality and the preset bookmarks work.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "items/base/Item.h"
#include "items/base/SelectionRecord.h"
#include "items/feature/FeatureItem.h"
#include "items/feature/FeatureToolSettings.h"
#include "items/landmass/LandmassItem.h"
#include "items/label/LabelItem.h"
#include "items/landmass/LandmassProperties.h"
#include "items/link/LinkItem.h"
#include "items/opening/DoorWinItem.h"
#include "records/LayerNode.h"
#include "records/ToolId.h"
#include "render/Picture.h"
#include "render/PictureLibrary.h"
#include "view/MapSetup.h"
#include "view/ViewChange.h"
#include "view/ViewCommandIds.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "view/tools/ViewTool.h"
#include "view/tools/ViewTools.h"

#include <algorithm>

#include <wx/filename.h>

using Gdiplus::PointF;
using Gdiplus::RectF;

void CQLMView::SetCanvasProperties(const CItemProperties& record, bool redraw)
{
    if (!DocVars())
        return;
    Commands().MapSetup().FinishMapChange(DocVars()->GetCanvas().ApplyProperties(record), redraw);
}

bool CQLMView::UndoDrawnSegment()
{
    if (!m_doc)
        return false;
    CItem* chosen = nullptr;
    // The items whose last segment Undo takes back while they are drawn, in
    // the rows' order, each once it holds the points its row asks.
    for (ItemType type : GetTypesInOrder(&ItemTypeRow::undoSlot)) {
        CItem* item = type == ItemType::MeasureTool ? &m_doc->GetMeasureToolItem() : m_doc->GetWorkingItem(type);
        if (item && item->GetPointCount() >= GetItemTypeRow(type).undoSegment) {
            chosen = item;
            break;
        }
    }
    if (chosen) {
        const RectF dirty = chosen->UndoLastSegment();
        if (dirty.Width > 0 || dirty.Height > 0)
            AddChangedArea(dirty);
    }
    TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kNoPoint);
    return chosen != nullptr;
}

CLabelItem* CQLMView::GetLabelBeingTyped()
{
    auto* label = m_doc ? dynamic_cast<CLabelItem*>(m_doc->GetWorkingItem(ItemType::Label)) : nullptr;
    if (!label)
        return nullptr;
    const bool onPath = label->GetLabelType() != CLabelItem::LABEL_HORIZONTAL && label->GetPointCount() > 1;
    return label->IsEditingText() || (onPath && m_tools->Chosen().TypesLabelText()) ? label : nullptr;
}

void CQLMView::UndoTextInput()
{
    CLabelItem* label = GetLabelBeingTyped();
    if (!label)
        return;
    AddChangedArea(label->GetSelectionBoxRect(), false);
    label->RevertText();
    AddChangedArea(label->GetSelectionBoxRect(), false);
    TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kNoPoint);
}

void CQLMView::OpenItemNote(bool isNew, int itemId)
{
    // Does nothing yet: no note window opens.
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
    RefreshItemsInRect(true, true, nullptr, UNDO_ACTION_NONE, UNDO_SUBJECT_NONE, Commands().MapSetup().GetRefreshRect());
    TriggerScreenUpdate(DRAW_FULL, nullptr, kNoPoint);
}

