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

void CQLMView::SetCanvasProperties(const CItemProperties& record, bool redraw)
{
    if (!DocVars())
        return;
    FinishMapChange(DocVars()->GetCanvas().ApplyProperties(record), redraw);
}

void CQLMView::FinishMapChange(bool changed, bool redraw)
{
    if (redraw) {
        if (changed)
            UpdateCanvasCache();
        TriggerScreenUpdate(DRAW_FULL, nullptr, kNoPoint);
    }
    // Edits in a row (a colour dragged, numbers typed) make one step.
    if (changed)
        RecordChange(CViewChange::OfSubject(UNDO_ACTION_CHANGE, UNDO_SUBJECT_MAP)
                         .From(CViewChange::Bounds::Map)
                         .Repeats(int(ItemType::Canvas)));
}

void CQLMView::SetMapSettings(const CMapSettings& settings, bool redraw)
{
    if (!m_doc)
        return;
    const bool changed = settings != GetMapSettings();
    m_doc->SetMapSettings(settings);
    FinishMapChange(changed, redraw);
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
    if (!m_doc || !DocVars())
        return;
    if (!HasSelection()) {
        // The landmass tool's defaults, and the landmass it is drawing.
        CItem* working = m_doc->GetWorkingItem(ItemType::Landmass);
        if (working)
            working->ApplyProperties(&record);
        if (CItemProperties* defaults = GetDefaultProperties(int(ItemType::Landmass)))
            defaults->Assign(record);
        if (working) {
            AddChangedArea(working->GetDrawnBounds(true), false);
            TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kNoPoint);
        }
        return;
    }
    std::vector<int32_t> wanted(ids);
    std::sort(wanted.begin(), wanted.end());
    // The extent grows from the map's origin, as the other property routes'.
    RectF extent(0, 0, 0, 0);
    bool changed = false;
    bool renamed = false;
    // The base landmass is never selected as a whole.
    for (int i = 1; i < GetItemCount(); ++i) {
        CLandmassItem* item = Top(i);
        if (!item->IsSelected() || !std::binary_search(wanted.begin(), wanted.end(), item->GetId()))
            continue;
        const CItemProperties* current = item->GetProperties();
        renamed = current && current->DiffersOnlyInName(record);
        if (!item->ApplyProperties(&record))
            continue;
        changed = true;
        // The landmass draws itself in its new look: its own picture, then
        // the composite with its children's pictures as they are.
        item->SetViewState(GetViewContext());
        item->UpdateRenderCache(false, RectF(0, 0, 0, 0));
        item->RebuildComposite(false, wxString(), false, RectF(0, 0, 0, 0));
        if (renamed) {
            CLayerNode node;
            node.SetRootIndex(i);
            node.SetItemType(int(ItemType::Landmass));
            node.SetItemIndex(-1);
            node.SetName(record.GetName().GetName());
            CLayerNodeEvent event(ItemRenamedEvent, node);
            event.SetInt(1);
            PostEventToMainFrame(event);
        }
        RectF bounds = item->GetBounds(false);
        InflateForHandles(bounds);
        AddChangedArea(bounds, false);
        const float right = std::max(extent.GetRight(), bounds.GetRight());
        const float bottom = std::max(extent.GetBottom(), bounds.GetBottom());
        extent.X = std::min(extent.X, bounds.X);
        extent.Y = std::min(extent.Y, bounds.Y);
        extent.Width = right - extent.X;
        extent.Height = bottom - extent.Y;
    }
    if (changed)
        RecordPropertiesStep(*this, int(ItemType::Landmass), renamed, extent);
}

void CQLMView::ApplyFeatureToolSettings(const CFeatureToolSettings& settings)
{
    if (!m_doc || !DocVars())
        return;
    auto* current = m_mainFrame ? dynamic_cast<CFeatureToolSettings*>(m_mainFrame->GetToolSettings(TOOL_FEATURE))
                                : nullptr;
    if (current) {
        // Another placement draws another way: the tool switch runs again
        // for its cursor and options.
        if (current->Placement != settings.Placement) {
            const CViewContext& context = GetViewContext();
            PostToMainFrame(ToolChangedEvent, context.ToolId, context.ToolKind);
        }
        *current = settings;
    }
    auto* working = dynamic_cast<CFeatureItem*>(m_doc->GetWorkingItem(ItemType::Feature));
    if (!working)
        return;
    working->SetImageSize(FindFeatureImageSize());
    const CFeatureProperties own(*static_cast<const CFeatureProperties*>(working->GetProperties()));
    working->ApplyProperties(&own);
    switch (settings.Placement) {
    case CFeatureToolSettings::kSingle:
    case CFeatureToolSettings::kTile:
    case CFeatureToolSettings::kBrick:
    case CFeatureToolSettings::kScatter: working->SetType(CFeatureItem::FEATURE_SINGLE); break;
    case CFeatureToolSettings::kAlongPath: working->SetType(CFeatureItem::FEATURE_ALONG_PATH); break;
    case CFeatureToolSettings::kFillPath: working->SetType(CFeatureItem::FEATURE_FILL_PATH); break;
    default: break;
    }
}

Gdiplus::SizeF CQLMView::FindFeatureImageSize() const
{
    const auto* defaults = dynamic_cast<const CFeatureProperties*>(GetDefaultProperties(int(ItemType::Feature)));
    CPictureLibrary* library = m_mainFrame ? m_mainFrame->GetFeatureLibrary() : nullptr;
    if (!defaults || !library)
        return Gdiplus::SizeF(0, 0);
    const CFeatureImageRef image = defaults->GetPicture();
    CPicture* picture = nullptr;
    // A picture the library does not know (or cannot read) has no size.
    if (!library->Lookup(image.Image, image.Category, image.Set, picture) || !picture)
        return Gdiplus::SizeF(0, 0);
    const double width = picture->GetWidth();
    const double height = picture->GetHeight();
    if (!(width > 0 && height > 0))
        return Gdiplus::SizeF(0, 0);
    return Gdiplus::SizeF(float(width), float(height));
}

void CQLMView::ApplyOpeningProperties(const CDoorWinProperties& record, const std::vector<int32_t>& ids)
{
    // Openings are children of walls, closed areas and other parents: the
    // generic route reaches them, and its layer node follows the wall rule.
    ApplyItemProperties(record, ids);
}

void CQLMView::ApplyLabelProperties(const CLabelProperties& record, const std::vector<int32_t>& ids)
{
    if (!m_doc || !DocVars())
        return;
    auto* label = dynamic_cast<CLabelItem*>(m_doc->GetWorkingItem(ItemType::Label));
    if (label && label->IsEditingText()) {
        // The label being typed changes at once; the keys typed next still
        // go into it unless the user is typing a size or opacity.
        AddChangedArea(label->GetSelectionBoxRect(), false);
        const bool keepFocus = label->CopyProperties().DiffersInNumericValues(record);
        label->ApplyProperties(&record);
        if (!keepFocus)
            FocusCanvas();
        AddChangedArea(label->GetSelectionBoxRect(), false);
        TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kNoPoint);
        return;
    }
    if (HasSelection()) {
        const std::vector<int> wanted(ids.begin(), ids.end());
        RectF extent(0, 0, 0, 0);
        bool renamed = false;
        const bool changed = ApplyToSelectedChildren(
            [&](CLandmassItem& entry, RectF& dirty, bool&) {
                return entry.ApplyLabelPropertiesToChildren(record, dirty, wanted);
            },
            wxString(), false, extent, renamed);
        if (changed)
            RecordPropertiesStep(*this, int(ItemType::Label), false, extent);
        return;
    }
    auto* defaults = dynamic_cast<CLabelProperties*>(GetDefaultProperties(int(ItemType::Label)));
    const bool keepFocus = defaults && defaults->DiffersInNumericValues(record);
    if (label)
        label->ApplyProperties(&record);
    if (defaults)
        *defaults = record;
    if (label)
        AddChangedArea(label->GetSelectionBoxRect(), false);
    TriggerScreenUpdate(DRAW_TEMP_ITEMS, nullptr, kNoPoint);
    if (!keepFocus)
        FocusCanvas();
}

void CQLMView::ApplyLinkProperties(const CLinkProperties& record, const std::vector<int32_t>& ids)
{
    if (!m_doc || !DocVars())
        return;
    if (!HasSelection()) {
        // The link being placed and the tool's defaults, as for every type.
        ApplyItemProperties(record, ids);
        return;
    }
    const std::vector<int> wanted(ids.begin(), ids.end());
    RectF extent(0, 0, 0, 0);
    bool renamed = false;
    const bool changed = ApplyToSelectedChildren(
        [&](CLandmassItem& entry, RectF& dirty, bool& rename) {
            return entry.ApplyLinkPropertiesToChildren(record, dirty, rename, wanted);
        },
        record.GetName().GetName(), true, extent, renamed);
    if (changed)
        RecordPropertiesStep(*this, int(ItemType::Link), renamed, extent);
}

bool CQLMView::ApplyToSelectedChildren(const std::function<bool(CLandmassItem&, RectF&, bool&)>& apply,
                                       const wxString& newName, bool fromOrigin, RectF& extent, bool& renamed)
{
    bool changed = false;
    for (int i = 0; i < GetItemCount(); ++i) {
        CLandmassItem* entry = Top(i);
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
                CLayerNode node = MakeLayerNode(item ? item : child, i, true);
                node.SetName(newName);
                CLayerNodeEvent event(ItemRenamedEvent, node);
                event.SetInt(1);
                PostEventToMainFrame(event);
            }
        }
        if (dirty.Width > 0 || dirty.Height > 0) {
            AddChangedArea(dirty);
            InflateForHandles(dirty);
            if (!fromOrigin && extent.Width <= 0 && extent.Height <= 0)
                extent = dirty;
            else
                RectF::Union(extent, extent, dirty);
        }
    }
    return changed;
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
    bool renamed = false;
    const bool changed = ApplyToSelectedChildren(
        [&](CLandmassItem& entry, RectF& dirty, bool& rename) {
            return entry.ApplyPropertiesToSelectedChildren(record, kind, dirty, rename, wanted);
        },
        record.GetName().GetName(), false, extent, renamed);
    if (changed)
        RecordPropertiesStep(*this, kind, renamed, extent);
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
    return label->IsEditingText() || (onPath && GetViewContext().ToolId == TOOL_LABEL) ? label : nullptr;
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
    RefreshItemsInRect(true, true, nullptr, UNDO_ACTION_NONE, UNDO_SUBJECT_NONE, GetRefreshRect());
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
