// The main frame's handlers of the program-defined events: what the panes,
// toolbars and views tell each other goes through here. A handler that needs
// the active view does nothing without one; the payloads travel by value in
// the events, so nothing is left to free on any path.
#include "app/MainFrameWx.h"

#include "document/AtlavantDoc.h"
#include "records/ItemTypes.h"
#include "items/base/Item.h"
#include "items/base/ParentItem.h"
#include "items/feature/FeatureToolSettings.h"
#include "items/label/LabelItem.h"
#include "records/ItemProperties.h"
#include "ui/LayersWnd.h"
#include "ui/MainFrameEvents.h"
#include "ui/MiniMapWnd.h"
#include "ui/PresetPaletteWnd.h"
#include "ui/PropertiesWndWx.h"
#include "records/ToolId.h"
#include "records/ToolTable.h"
#include "ui/ToolOptionsWndWx.h"
#include "view/ClipboardCommands.h"
#include "view/MapWindow.h"
#include "view/MessageBoxes.h"
#include "view/OptionDialogs.h"
#include "view/PropertyRoutes.h"
#include "view/QLMView.h"
#include "view/tools/EditingTools.h"
#include "view/tools/ViewTools.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"
#include "view/ViewPresets.h"

#include <wx/statusbr.h>
#include <wx/thread.h>

#include <algorithm>
#include <memory>
#include <cmath>
#include <unordered_map>
#include <vector>

using Gdiplus::PointF;

namespace {

const PointF kWholeScreen(-1, -1);

// The record as the class of its item type, or null for another class.
template <class Record>
const Record* As(const CItemProperties* record)
{
    return dynamic_cast<const Record*>(record);
}

}  // namespace

void CMainFrameWx::OnOpenFiles(wxCommandEvent& event)
{
    const auto* paths = static_cast<const std::vector<wxString>*>(event.GetClientData());
    if (!paths || !m_docManager)
        return;
    for (const wxString& path : *paths)
        m_docManager->CreateDocument(path, wxDOC_SILENT);
}

void CMainFrameWx::OnCopyToFolderChoice(wxCommandEvent& event)
{
    m_appSettings.m_askAboutFolder = event.GetExtraLong() != 0;
    m_appSettings.m_copyToFolder = event.GetInt() != 0;
}

void CMainFrameWx::OnViewActivated(wxCommandEvent&)
{
    ClearToolMessage();
    CQLMView* view = GetActiveView();
    CAtlavantDoc* document = GetActiveDocument();
    if (view && document) {
        const int toolId = m_context.ToolId;
        const int toolKind = m_context.ToolKind;
        view->DeselectAll(true, false, nullptr);
        view->TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kWholeScreen);
        if (m_presets)
            m_presets->Refresh();
        // Nothing is selected: the pane shows the tool's defaults or the
        // map's background.
        UpdatePropertiesPane(view);
        UpdateToolOptions(toolKind, toolId);
        SetCurrentTool(toolId, toolKind, false, false);
        // The window takes the map's title as its tab shows it, with the
        // modified mark.
        if (!document->GetTitle().empty())
            view->OnChangeFilename();
        // A label being placed along a path goes on taking typed text.
        if (CLabelItem* label = view->GetInProgressLabel();
            label && label->GetLabelType() != CLabelItem::LABEL_HORIZONTAL && label->GetPointCount() > 1)
            view->StartCaretBlink(true);
    }
    wxCommandEvent zoom(ZoomChangedEvent);
    OnZoomChanged(zoom);
}

void CMainFrameWx::OnCanvasResized(wxCommandEvent&)
{
    CQLMView* view = GetActiveView();
    if (view && view->IsReady())
        view->TriggerScreenUpdate(DRAW_MAP_AREA, nullptr, kWholeScreen);
}

void CMainFrameWx::OnStatusText(wxCommandEvent& event)
{
    if (!m_statusBar || event.GetId() < 0 || event.GetId() >= m_statusBar->GetFieldsCount())
        return;
    // In the message field, where the menus' help shows too, an empty text
    // takes back only what a tool said.
    if (event.GetId() == kStatusMessageField) {
        if (event.GetString().empty()) {
            ClearToolMessage();
            return;
        }
        m_toolMessage = event.GetString();
        m_toolMessageByKey = false;
    }
    m_statusBar->SetStatusText(event.GetString(), event.GetId());
}

void CMainFrameWx::ClearToolMessage()
{
    if (m_statusBar && !m_toolMessage.empty() && m_statusBar->GetStatusText(kStatusMessageField) == m_toolMessage)
        m_statusBar->SetStatusText(wxString(), kStatusMessageField);
    m_toolMessage.clear();
    m_toolMessageByKey = false;
}

void CMainFrameWx::OnShorelineStatus(wxCommandEvent& event)
{
    if (m_statusBar)
        m_statusBar->SetStatusText(event.GetInt() == 1 ? _("Updating shoreline...") : wxString(), kShorelineField);
}

void CMainFrameWx::OnZoomChanged(wxCommandEvent&)
{
    CQLMView* view = GetActiveView();
    if (!view || !m_toolOptions)
        return;
    if (m_context.ToolId == TOOL_ZOOM) {
        const CZoomToolSettings copy = view->GetZoomSettings();
        m_toolOptions->ShowToolbar(0, TOOL_ZOOM, &copy);
    }
}

void CMainFrameWx::OnZoomToFit(wxCommandEvent&)
{
    // The view's Fit To Screen command, as the menu gives it.
    if (CQLMView* view = GetActiveView()) {
        wxCommandEvent fit(wxEVT_MENU, 8101);
        view->ProcessEvent(fit);
    }
}

CMiniMapSource CMainFrameWx::ActiveMiniMapSource()
{
    CQLMView* view = GetActiveView();
    if (!view || !view->GetCanvas())
        return {};
    CMiniMapSource source;
    source.view = view;
    source.mapSize = view->GetMapSettings().Size;
    source.render = [view](const Gdiplus::RectF& area, const wxSize& size) {
        return view->RenderMapArea(area, size, true);
    };
    source.renderPart = [view](CMapRenderer::ScaledParts& parts, size_t landmasses) {
        return view->RenderMapAreaPart(parts, landmasses, true);
    };
    // Rendered once the map's first paint and the tiles it leaves owed are
    // done (the view's idle tells).
    source.settling = view->OwesMapPictures();
    return source;
}

void CMainFrameWx::OnMiniMapUpdate(wxCommandEvent& event)
{
    if (!m_miniMap)
        return;
    const CMiniMapSource source = ActiveMiniMapSource();
    CQLMView* view = GetActiveView();
    if (source.IsEmpty() || !view) {
        m_miniMap->UpdateMiniMap(CMiniMapSource(), wxPoint(0, 0), wxSize(100, 100), CViewContext(), false, wxRect());
        return;
    }
    // The window's part of the map in the view's device pixels.
    CMapWindow* canvas = view->GetCanvas();
    const wxSize size = canvas->GetDeviceSize();
    const wxPoint corner = view->GetScrollPosition() + canvas->ToDevice(canvas->GetClientAreaOrigin());
    // The changed map area in whole map units.
    const Gdiplus::RectF changed = view->TakeMapDirtyRect();
    const int left = int(std::floor(changed.X));
    const int top = int(std::floor(changed.Y));
    const wxRect units(left, top, int(std::ceil(changed.GetRight())) - left, int(std::ceil(changed.GetBottom())) - top);
    m_miniMap->UpdateMiniMap(source, corner, size, m_context, event.GetInt() != 0,
                             changed.Width > 0 && changed.Height > 0 ? units : wxRect());
}

void CMainFrameWx::OnMiniMapNavigate(CMiniMapNavigateEvent& event)
{
    if (CQLMView* view = GetActiveView())
        view->NavigateFromMiniMap(event.GetPoint().x, event.GetPoint().y, event.GetClientSize().x, event.GetClientSize().y);
}

void CMainFrameWx::OnToolChanged(wxCommandEvent& event)
{
    const bool byKey = event.GetString() == kToolPickedByKey;
    SetCurrentTool(event.GetInt(), int(event.GetExtraLong()), false, event.GetString() == wxS("1"));
    // A letter typed on the map picks a tool wherever the user looks: the
    // status bar says which, until a tool is picked again.
    if (byKey && m_statusBar && m_context.ToolId == event.GetInt()) {
        if (const ToolInfo* tool = FindToolInfo(event.GetInt())) {
            m_toolMessage = wxString::Format(_("%s picked by its key"), wxGetTranslation(tool->tooltip));
            m_toolMessageByKey = true;
            m_statusBar->SetStatusText(m_toolMessage, kStatusMessageField);
        }
    }
}

void CMainFrameWx::OnToolSettingsChanged(CToolSettingsEvent& event)
{
    CQLMView* view = GetActiveView();
    if (view && event.GetSettings())
        view->ApplyToolSettings(*event.GetSettings(), event.GetTool());
    // Another placement of the feature tool shows its sections.
    if (const auto* feature = dynamic_cast<const CFeatureToolSettings*>(event.GetSettings());
        feature && m_properties && m_context.ToolId == TOOL_FEATURE && m_properties->GetToolMode())
        m_properties->SetFeatureType(feature->GetPanelChoice(), true);
}

void CMainFrameWx::OnFinishDrawing(wxCommandEvent& event)
{
    if (CQLMView* view = GetActiveView())
        view->FinishDrawing(int(event.GetExtraLong()), event.GetInt(), true, false, false);
}

void CMainFrameWx::OnPointsEditOperation(wxCommandEvent& event)
{
    if (CQLMView* view = GetActiveView())
        view->GetTools().EditShape().OnPointsEditOperation(event.GetExtraLong(), event.GetInt());
}

void CMainFrameWx::OnFeatureAdvance(wxCommandEvent& event)
{
    if (m_properties)
        m_properties->AdvanceFeature(event.GetInt());
}

void CMainFrameWx::OnClearContextPoints(wxCommandEvent&)
{
    if (CQLMView* view = GetActiveView())
        view->ClearContextPoints();
}

void CMainFrameWx::OnSelectionChanged(wxCommandEvent& event)
{
    CQLMView* view = GetActiveView();
    // A selection made on the map shows in the layers tree (one made there
    // is shown already).
    if (event.GetInt() == 0)
        SyncLayerSelection(view);
    if (!view || !GetActiveDocument())
        return;
    const CViewContext context = m_context;
    std::vector<int> ids;
    bool locked = false;
    const std::unique_ptr<CItemProperties> record = view->Commands().PropertyRoutes().MakeSelectionRecord(ids, locked);
    double angle = 0.0;
    if (record) {
        const int type = int(record->GetItemType());
        CItem* first = view->GetSelectedItem();
        angle = ids.size() == 1 && first ? first->GetAngle() : view->GetSelectionAngle();
        if (m_properties) {
            if (type == int(ItemType::Mixed)) {
                m_properties->ShowPanel(type, false);
            } else {
                ShowSelectionPanelMode(*view, type, context);
                m_properties->SetItemProperties(*record, false, &ids, locked);
            }
        }
    } else if (context.ToolKind != 1 && m_properties &&
               (context.ToolId == TOOL_SELECT || context.ToolId == TOOL_TRANSFORM)) {
        m_properties->SetCanvasProperties(view->GetCanvasProperties());
    }
    if (m_presets) {
        if (record) {
            const int type = int(record->GetItemType());
            std::vector<CPreset>* recent = view->Commands().Presets().GetRecentPresets().FindTypeList(type);
            std::vector<CPreset>* bookmarked = view->Commands().Presets().GetBookmarkedPresets().FindTypeList(type);
            if (type == int(ItemType::Mixed))
                m_presets->ShowPresetsForType(type, recent, bookmarked);
            else
                m_presets->ShowPresetsForProperties(record.get(), recent, bookmarked);
        } else {
            ShowPresetsForTool(*view, context.ToolId, context.ToolKind);
        }
    }
    if (context.ToolId == TOOL_TRANSFORM)
        ShowTransformToolbar(*view, context.ToolKind, angle, true);
    else if (context.ToolId == TOOL_EDIT_SHAPE)
        UpdateToolOptions(context.ToolKind, TOOL_EDIT_SHAPE);
    view->FocusCanvas();
}

void CMainFrameWx::ShowSelectionPanelMode(CQLMView& view, int type, const CViewContext& context)
{
    // The choice the selected items of the type make together, shown by
    // the type's panel as a tool's record would make it.
    std::vector<CItem*> selected;
    view.CollectSelectedItems(selected);
    int choice = -1;
    for (CItem* item : selected)
        if (item->GetType() == type)
            choice = item->CombinePanelChoice(choice);
    if (choice >= 0)
        m_properties->ShowSelectionChoice(type, choice);
    // The label tool's bar is for the label being placed.
    if (type == int(ItemType::Label) && context.ToolId == TOOL_LABEL && m_toolOptions)
        m_toolOptions->ShowToolbar(context.ToolKind, TOOL_NONE, nullptr);
}

void CMainFrameWx::UpdatePropertiesPane(CQLMView* view)
{
    if (!m_properties || !view)
        return;
    // A drawing tool edits the defaults of the items it makes.
    const int type = GetToolItemType(ToolId(view->GetViewContext().ToolId));
    if (type > 0 && type < kItemTypeCount)
        if (const CItemProperties* defaults = view->GetDefaultProperties(type)) {
            m_properties->SetItemProperties(*defaults, true, nullptr, false);
            return;
        }
    std::vector<int> ids;
    bool locked = false;
    if (std::unique_ptr<CItemProperties> record = view->Commands().PropertyRoutes().MakeSelectionRecord(ids, locked)) {
        m_properties->SetItemProperties(*record, false, &ids, locked);
        return;
    }
    // Nothing selected (a click on an empty spot, a step through the
    // history): the map's background as it is now.
    m_properties->SetCanvasProperties(view->GetCanvasProperties());
}

void CMainFrameWx::SyncLayerSelection(CQLMView* view)
{
    if (!m_layers)
        return;
    // First nothing (the tree's selection goes), then the selected items.
    m_layers->SelectNodes({CLayerNode()});
    if (!view || !GetActiveDocument())
        return;
    std::vector<CLayerNode> nodes;
    // Selected landmasses by their place; the selected children by their
    // path (an item the map no longer holds gives no node).
    for (int i = view->GetItemCount() - 1; i >= 0; --i) {
        CItem* top = view->GetItemAt(i);
        if (i > 0 && top->IsSelected()) {
            CLayerNode node;
            node.SetRootIndex(i);
            node.SetItemType(int(ItemType::Landmass));
            node.SetItemIndex(-1);
            nodes.push_back(node);
            continue;
        }
        auto* parent = dynamic_cast<CParentItem*>(top);
        if (!parent || !parent->HasSelectedChildren())
            continue;
        std::vector<CItem*> selected;
        parent->CollectSelectedItems(selected);
        // Many selected: the places of the item's own selected children,
        // one walk of each of its vectors that holds one (a search of the
        // map for each would grow with the map); the others, and a few,
        // are looked up.
        constexpr size_t kWalkFrom = 8;
        std::unordered_map<const CItem*, int> places;
        std::vector<int> walked;
        for (CItem* item : selected) {
            const int type = item->GetType();
            if (selected.size() >= kWalkFrom && std::find(walked.begin(), walked.end(), type) == walked.end()) {
                walked.push_back(type);
                if (const std::vector<CItem*>* group = parent->GetChildrenOfType(type))
                    for (size_t k = 0; k < group->size(); ++k)
                        if (CItem* child = (*group)[k]; child && child->IsSelected())
                            places.emplace(child, int(k));
            }
            CLayerNode node;
            if (const auto place = places.find(item); place != places.end()) {
                node.SetRootIndex(i);
                node.SetItemType(type);
                node.SetItemIndex(place->second);
            } else {
                node = MakeLayerNode(item);
            }
            if (node.GetRootIndex() >= 0)
                nodes.push_back(node);
        }
    }
    if (!nodes.empty())
        m_layers->SelectNodes(nodes);
    view->FocusCanvas();
}

void CMainFrameWx::OnDeselectAll(wxCommandEvent& event)
{
    CQLMView* view = GetActiveView();
    if (!view)
        return;
    if (m_context.ToolId == TOOL_LABEL)
        SetCurrentTool(TOOL_TRANSFORM, 0, true, false);
    view->DeselectAll(false, event.GetInt() != 0, nullptr);
}

void CMainFrameWx::OnItemPropertiesChanged(CItemPropertiesEvent& event)
{
    const unsigned kind = GetPropertyChangeKind(event.GetInt());
    if (kind == 0 && m_presets)
        m_presets->DeselectAllPresets();
    CQLMView* view = GetActiveView();
    const CItemProperties* record = event.GetRecord();
    if (!view || !record)
        return;
    const std::vector<int32_t>& ids = event.GetIds();
    if (ItemType(GetPropertyChangeType(event.GetInt())) == ItemType::Canvas) {
        view->SetCanvasProperties(*record, true);
        return;
    }
    // The panels' records are theirs: the route gets a full copy.
    const std::unique_ptr<CItemProperties> copy(record->Clone());
    if (copy)
        view->Commands().PropertyRoutes().ApplyItemProperties(*copy, ids);
}

void CMainFrameWx::OnNamePropertiesChanged(CNamePropertiesEvent& event)
{
    CQLMView* view = GetActiveView();
    if (!view || !event.GetRecord())
        return;
    // The base part only: name, item type, light flag, version.
    const CItemProperties& record = *event.GetRecord();
    CItemProperties copy;
    copy.SetItemType(record.GetItemType());
    copy.SetName(record.GetName());
    copy.SetLightBlocking(record.GetLightBlocking());
    view->Commands().PropertyRoutes().ApplyNameToSelection(copy);
}

void CMainFrameWx::OnEditItemNote(wxCommandEvent& event)
{
    if (CQLMView* view = GetActiveView())
        view->Commands().Options().EditItemNote(event.GetExtraLong() != 0, event.GetInt());
}

void CMainFrameWx::OnClipboardFilled(wxCommandEvent& event)
{
    if (m_layers)
        m_layers->EnablePaste(event.GetInt() != 0);
}

void CMainFrameWx::OnPresetApplied(CPresetEvent& event)
{
    // The panel of the preset's type applies it (and sends it to the map);
    // a preset from the palette's "All" page is remembered as recent.
    CQLMView* view = GetActiveView();
    if (!view)
        return;
    if (m_properties && event.GetRecord())
        m_properties->ApplyPreset(*event.GetRecord(), int(event.GetItemType()), view->HasMultipleSelection());
    const CPreset* preset = event.GetPreset();
    if (event.GetInt() == 0 || !preset)
        return;
    view->Commands().Presets().AddRecentPreset(*preset);
    if (m_presets)
        m_presets->SetRecentPresets(view->Commands().Presets().GetRecentPresets().FindTypeList(preset->Type));
}

void CMainFrameWx::OnPresetSaved(CPresetSavedEvent& event)
{
    SetCursor(*wxHOURGLASS_CURSOR);
    if (m_presets)
        m_presets->ReloadThemePresets(int(event.GetItemType()), event.GetThemeName());
    SetCursor(*wxSTANDARD_CURSOR);
}

void CMainFrameWx::OnPresetBookmark(CPresetEvent& event)
{
    CQLMView* view = GetActiveView();
    if (!view)
        return;
    const int type = int(event.GetItemType());
    if (!view->Commands().Presets().BookmarkPreset(type, event.GetPath()))
        ShowMessageBox(_("Reached the maximum number of bookmarks for this item type. Delete a bookmark before "
                         "adding more."),
                       false);
    // The view keeps the file; the bookmark takes the whole preset, record
    // and theme, so that it applies and shows as the preset does.
    std::vector<CPreset>* bookmarks = view->Commands().Presets().GetBookmarkedPresets().FindTypeList(type);
    if (const CPreset* preset = event.GetPreset(); preset && bookmarks)
        for (CPreset& bookmark : *bookmarks)
            if (bookmark.Path == preset->Path)
                bookmark = *preset;
    if (m_presets)
        m_presets->SetBookmarkedPresets(bookmarks);
}

void CMainFrameWx::QueueEvent(wxEvent* event)
{
    // Only the program's thread asks for a listing.
    if (event && event->GetEventType() == RebuildLayersEvent && wxThread::IsMain()) {
        if (m_layersListingQueued) {
            delete event;
            return;
        }
        m_layersListingQueued = true;
    }
    wxDocParentFrameAny<wxAuiMDIParentFrame>::QueueEvent(event);
}

void CMainFrameWx::OnRebuildLayers(wxCommandEvent&)
{
    m_layersListingQueued = false;
    if (!m_layers)
        return;
    CQLMView* view = GetActiveView();
    // The same map listed again (after a merge, a partition, an undo) keeps
    // the rows that were open; a step that kept its own states sets them
    // after this.
    const std::vector<std::vector<wxString>> open =
        view && view == m_layersListed ? m_layers->GetOpenRows() : std::vector<std::vector<wxString>>();
    m_layers->ClearTree(false);
    // The tree lays its items out once, when it is thawed.
    m_layers->FreezeTree();
    if (view)
        for (int i = 0; i < view->GetItemCount(); ++i)
            m_layers->AddTopLevelNode(view->GetItemAt(i));
    m_layers->OpenRows(open);
    m_layers->ThawTree();
    m_layersListed = view;
}

void CMainFrameWx::OnLayerGroupState(wxCommandEvent&)
{
    // The tree of the active map opens and closes its groups as they were.
    CQLMView* view = GetActiveView();
    if (!view)
        return;
    const std::vector<bool> states = view->GetLayerGroupStates();
    if (!states.empty())
        RestoreLayerGroupStates(states);
}

void CMainFrameWx::RestoreLayerGroupStates(const std::vector<bool>& states)
{
    if (m_layers)
        m_layers->SetExpandedState(states);
}

void CMainFrameWx::OnLayerNodeAdded(CLayerNodeEvent& event)
{
    if (m_layers && event.GetNode().GetRootIndex() >= 0)
        m_layers->AddNode(event.GetNode(), true, event.GetSerial());
}

void CMainFrameWx::OnLayerNodeAddedQuiet(CLayerNodeEvent& event)
{
    if (m_layers && event.GetNode().GetRootIndex() >= 0)
        m_layers->AddNode(event.GetNode(), false, event.GetSerial());
}

void CMainFrameWx::OnLayerNodesAdded(CLayerNodesEvent& event)
{
    if (!m_layers)
        return;
    std::vector<CLayerNode> nodes;
    for (const CLayerNode& node : event.GetNodes())
        if (node.GetRootIndex() >= 0)
            nodes.push_back(node);
    m_layers->AddNodes(nodes, event.GetSerial());
}

void CMainFrameWx::OnLayerNodeRemoved(CLayerNodeEvent& event)
{
    if (m_layers && event.GetNode().GetRootIndex() >= 0)
        m_layers->RemoveNode(event.GetNode(), event.GetSerial());
}

void CMainFrameWx::OnLayerNodesRemoved(CLayerNodesEvent& event)
{
    if (m_layers)
        m_layers->RemoveNodes(event.GetNodes(), event.GetSerial());
}

void CMainFrameWx::OnLayerChildrenChanged(CLayerNodeEvent& event)
{
    const CLayerNode& node = event.GetNode();
    CQLMView* view = GetActiveView();
    if (!m_layers || !view || !GetActiveDocument())
        return;
    const int root = node.GetRootIndex();
    if (root < 0 || root >= view->GetItemCount())
        return;
    CItem* item = view->GetItemAt(root);
    // Down at most two levels, as far as the node's path holds.
    const int types[2] = {node.GetLevel1Type(), node.GetLevel2Type()};
    const int indices[2] = {node.GetLevel1Index(), node.GetLevel2Index()};
    for (int level = 0; level < 2 && item && types[level] != 0; ++level) {
        auto* parent = dynamic_cast<CParentItem*>(item);
        std::vector<CItem*>* children = parent ? parent->GetChildrenOfType(types[level]) : nullptr;
        if (!children || indices[level] < 0 || size_t(indices[level]) >= children->size())
            break;
        item = (*children)[size_t(indices[level])];
    }
    m_layers->RemoveChildNodes(node);
    m_layers->AddChildNodes(item, node);
}

void CMainFrameWx::OnLayerOrderChanged(CLayerNodeEvent& event)
{
    CQLMView* view = GetActiveView();
    if (!m_layers || !view || !GetActiveDocument())
        return;
    const CLayerNode& moved = event.GetNode();
    const int type = event.GetInt();
    const int count = view->GetItemCount();
    // The node of an item of the rebuilt group, at its place.
    auto nodeOf = [](CItem* item, const CLayerNode& path, int index, int itemType) {
        CLayerNode node = path;
        node.SetItemIndex(index);
        node.SetItemType(itemType);
        node.SetVisible(item->IsShown());
        node.SetName(GetItemLayerName(item));
        return node;
    };
    std::vector<CLayerNode> nodes;
    std::vector<std::pair<CItem*, CLayerNode>> subtrees;
    if (type == int(ItemType::Landmass)) {
        for (int i = 1; i < count; ++i) {
            CItem* item = view->GetItemAt(i);
            CLayerNode path;
            path.SetRootIndex(i);
            nodes.push_back(nodeOf(item, path, i, type));
            if (item->GetChildCount() > 0)
                subtrees.emplace_back(item, nodes.back());
        }
    } else if (moved.GetRootIndex() >= 0 && moved.GetRootIndex() < count) {
        // The parent whose vector of the type changed: the top-level item,
        // or the child parent one or two levels below it that the node names.
        CItem* parent = view->GetItemAt(moved.GetRootIndex());
        const auto childAt = [](CItem* holder, int childType, int index) -> CItem* {
            auto* p = dynamic_cast<CParentItem*>(holder);
            const std::vector<CItem*>* children = p ? p->GetChildrenOfType(childType) : nullptr;
            return children && index >= 0 && size_t(index) < children->size() ? (*children)[size_t(index)] : nullptr;
        };
        CLayerNode path;
        path.SetRootIndex(moved.GetRootIndex());
        int depth = 0;
        if (moved.GetLevel1Type() != 0) {
            parent = childAt(parent, moved.GetLevel1Type(), moved.GetLevel1Index());
            path.SetLevel1Index(moved.GetLevel1Index());
            path.SetLevel1Type(moved.GetLevel1Type());
            depth = 1;
            if (parent && moved.GetLevel2Type() != 0) {
                parent = childAt(parent, moved.GetLevel2Type(), moved.GetLevel2Index());
                path.SetLevel2Index(moved.GetLevel2Index());
                path.SetLevel2Type(moved.GetLevel2Type());
                depth = 2;
            }
        }
        auto* holder = dynamic_cast<CParentItem*>(parent);
        const std::vector<CItem*>* children = holder ? holder->GetChildrenOfType(type) : nullptr;
        for (size_t k = 0; children && k < children->size(); ++k) {
            CItem* child = (*children)[k];
            if (!child)
                continue;
            nodes.push_back(nodeOf(child, path, int(k), type));
            // No subtrees are rebuilt below the second level.
            if (depth < 2 && child->GetChildCount() > 0) {
                CLayerNode inner = nodes.back();
                if (depth == 0) {
                    inner.SetLevel1Index(int(k));
                    inner.SetLevel1Type(child->GetType());
                } else {
                    inner.SetLevel2Index(int(k));
                    inner.SetLevel2Type(child->GetType());
                }
                subtrees.emplace_back(child, inner);
            }
        }
    }
    m_layers->ReorderGroup(nodes.data(), int(nodes.size()));
    for (const auto& [item, path] : subtrees)
        m_layers->AddChildNodes(item, path);
    SyncLayerSelection(view);
}

void CMainFrameWx::OnLayerVisibilityChanged(CLayerNodesEvent& event)
{
    if (m_layers)
        m_layers->SetNodesVisible(event.GetNodes(), event.GetSerial());
}

void CMainFrameWx::OnLayersThaw(wxCommandEvent&)
{
    if (m_layers)
        m_layers->ThawTree();
}

void CMainFrameWx::OnItemRenamed(CLayerNodeEvent& event)
{
    const CLayerNode& node = event.GetNode();
    if (node.GetRootIndex() < 0)
        return;
    if (event.GetInt() == 1) {
        if (m_layers)
            m_layers->RenameNode(node, event.GetSerial());
    } else if (CQLMView* view = GetActiveView()) {
        view->RenameItemFromNode(node);
    }
}

void CMainFrameWx::OnLayerSelect(CLayerNodeEvent& event)
{
    if (m_context.ToolId != TOOL_SELECT && m_context.ToolId != TOOL_TRANSFORM)
        SetCurrentTool(TOOL_TRANSFORM, 0, true, false);
    CQLMView* view = GetActiveView();
    const CLayerNode& node = event.GetNode();
    // A node that names no place (a stray one) leaves the selection alone.
    if (!view || node.GetRootIndex() < 0)
        return;
    if (node.GetItemType() == 0) {
        view->DeselectAll(true, false, nullptr);
        view->TriggerScreenUpdate(DRAW_OVERLAY, nullptr, kWholeScreen);
    } else if (event.GetInt() != 0) {
        view->SelectLayerGroup(node);
    } else {
        view->SelectLayerItem(node);
    }
}

void CMainFrameWx::OnLayerSelectionRedraw(wxCommandEvent&)
{
    if (CQLMView* view = GetActiveView())
        view->RedrawAfterLayerSelection();
}

void CMainFrameWx::OnLayerVisibilityToggled(CLayerNodeEvent& event)
{
    CQLMView* view = GetActiveView();
    if (view && event.GetNode().GetRootIndex() >= 0)
        view->ToggleLayerVisibility(event.GetNode(), event.GetInt() != 0);
}

void CMainFrameWx::OnLayerDelete(wxCommandEvent&)
{
    if (CQLMView* view = GetActiveView())
        view->DeleteFromLayers();
}

void CMainFrameWx::OnLayerCopy(wxCommandEvent&)
{
    if (CQLMView* view = GetActiveView())
        view->Commands().Clipboard().CopySelectionToClipboard();
}

void CMainFrameWx::OnLayerPaste(CLayerNodeEvent&)
{
    if (CQLMView* view = GetActiveView())
        view->Commands().Clipboard().PasteFromLayers();
}

void CMainFrameWx::OnLayerDrop(CLayerNodeEvent& event)
{
    CQLMView* view = GetActiveView();
    // A node that no longer names an item of the map (the map changed while
    // the drop waited) and an anchor before the first place move nothing.
    if (view && event.GetNode().GetRootIndex() >= 0 && event.GetInt() >= 0 &&
        (event.GetNode().GetItemType() == int(ItemType::Landmass)
             ? event.GetNode().GetRootIndex() < view->GetItemCount()
             : view->FindLayerNodeItem(event.GetNode()) != nullptr))
        view->MoveLayerNode(event.GetNode(), event.GetInt(), event.GetId() == 1);
}

void CMainFrameWx::OnLayerCenterOnItem(CLayerNodeEvent& event)
{
    CQLMView* view = GetActiveView();
    if (view && event.GetNode().GetRootIndex() >= 0)
        view->CenterOnLayerNode(event.GetNode());
}

void CMainFrameWx::OnOpenLinkedFile(COpenLinkedFileEvent& event)
{
    OpenLinkedFile(event.GetPath());
}
