/*
 * Stands in for the program's main frame so map views can run in GUI tests. The constructor makes
 * the document manager and window, binds a handler to the view events and installs the frame as
 * view host; from then on what the views send ends up in m_events, with the nodes of layer events
 * in lists beside it. NewMap opens a map through the manager, and CloseAllMaps, which the
 * destructor also runs, takes the maps down again. The dialog methods pass their arguments on to
 * the real dialogs, so a test that calls them must have an answer ready.
 */
#include "support/TestMainFrame.h"

#include "document/AtlavantDoc.h"
#include "records/ItemTypes.h"
#include "items/base/ItemRegistry.h"
#include "records/ToolSettings.h"
#include "ui/RelinkImageDlg.h"
#include "ui/RenameDlg.h"
#include "ui/AddGuidelineDlg.h"
#include "ui/BorderOptionsDlg.h"
#include "ui/GuidelineOptionsDlg.h"
#include "ui/ItemAutoLabelDlg.h"
#include "ui/MainFrameEvents.h"
#include "ui/NotesEditDlg.h"
#include "ui/NotesListDlg.h"
#include "ui/ShorelineOptionsDlg.h"
#include "ui/GridOptionsDlg.h"
#include "ui/MetadataDlg.h"
#include "ui/ZoomToDlg.h"
#include "view/AtlavantDocManager.h"
#include "view/AtlavantDocWx.h"
#include "view/OptionDialogs.h"
#include "view/QLMView.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"

#include <wx/menu.h>

#include "support/GuiTestSupport.h"

namespace {

// The template creates its view from class information, so this class needs the dynamic-class
// macros and a default constructor.
class NoView : public wxView {
public:
    void OnDraw(wxDC*) override {}
    wxDECLARE_DYNAMIC_CLASS(NoView);
};
wxIMPLEMENT_DYNAMIC_CLASS(NoView, wxView);

}  // namespace

namespace qlmtest {

void AddMapTemplateWithoutView(wxDocManager& manager)
{
    // The template is not leaked: its constructor registers it with the manager, which deletes its
    // templates when it goes.
    new wxDocTemplate(&manager, wxS("Map"), wxS("*.qlm"), wxString(), wxS("qlm"), kMapDocTypeName, wxS("No View"),
                      wxCLASSINFO(CAtlavantDocWx), wxCLASSINFO(NoView));
}

CAtlavantDoc* ModifiedNewMap(CAtlavantDocManager& manager, const wxString& title)
{
    CAtlavantDoc* map = manager.NewDocument();
    if (!map)
        return nullptr;
    map->SetTitle(title);
    // The title is set before this call and Modify comes after it, so the map is already named
    // when it is registered and when it turns modified.
    NotifyDataRecovery(map, RECOVERY_NEW);
    map->Modify(true);
    return map;
}

CTestMainFrame::CTestMainFrame() : m_manager(std::make_unique<wxDocManager>())
{
    // The manager must exist and have its templates before Create, which ties the window to it.
    CreateMapDocTemplates(m_manager.get());
    Create(m_manager.get(), nullptr, wxID_ANY, wxS("Quillmere"), wxPoint(0, 0), wxSize(1000, 800));
    // GetToolSettings uses the tool id as the index into this vector, so its order must stay the
    // order of the ids.
    m_toolSettings = CItemRegistry::Instance().CreateAllToolSettings();
    // These events are plain command events whose id, int, extra long and string say everything,
    // so one handler does for all of them. Events that carry nodes or a path have classes of their
    // own and are bound one by one below.
    const std::vector<wxEventType> recorded = {
        CanvasResizedEvent, MiniMapUpdateEvent,   ViewActivatedEvent, RebuildLayersEvent,
        LayerGroupStateEvent, ViewDestroyedEvent, SelectionChangedEvent, ShorelineStatusEvent,
        StatusTextEvent,    ZoomChangedEvent,     ClearContextPointsEvent, DocumentUpdatedEvent,
        ToolChangedEvent,   FeatureAdvanceEvent,  ItemPropertiesChangedEvent, LayersThawEvent,
        ClipboardFilledEvent};
    // A bare event type does not tell Bind which event class the handler takes; the tag supplies
    // it. The handler does not skip the event, so its processing ends here.
    for (wxEventType type : recorded)
        Bind(wxEventTypeTag<wxCommandEvent>(type), [this](wxCommandEvent& event) {
            m_events.push_back(
                {event.GetEventType(), event.GetId(), event.GetInt(), event.GetExtraLong(), event.GetString()});
        });
    // The event and its node are recorded together: the n-th LayerNodeAddedEvent in m_events
    // belongs to the n-th entry of nodes. ClearEvents empties both, which keeps them in step.
    Bind(LayerNodeAddedEvent, [this](CLayerNodeEvent& event) {
        m_events.push_back({event.GetEventType(), event.GetId(), event.GetInt(), 0, wxString()});
        nodes.push_back(event.GetNode());
    });
    Bind(LayerNodeAddedQuietEvent, [this](CLayerNodeEvent& event) {
        m_events.push_back({event.GetEventType(), event.GetId(), event.GetInt(), 0, wxString()});
        quietNodes.push_back(event.GetNode());
    });
    // A renamed item's node: its name is the event's text.
    Bind(ItemRenamedEvent, [this](CLayerNodeEvent& event) {
        // Here the extra field holds the node's root index, where the other node events record 0.
        m_events.push_back({event.GetEventType(), event.GetId(), event.GetInt(), event.GetNode().GetRootIndex(),
                            event.GetNode().GetName()});
        renamedNodes.push_back(event.GetNode());
    });
    // A link to open: the path is the event's text.
    Bind(OpenLinkedFileEvent, [this](COpenLinkedFileEvent& event) {
        m_events.push_back({event.GetEventType(), event.GetId(), event.GetInt(), 0, event.GetPath()});
    });
    Bind(LayerNodesAddedEvent, [this](CLayerNodesEvent& event) {
        // For a batch the value is the number of nodes, not the event's int: three nodes added at
        // once give one event with value 3 and one entry in batches.
        m_events.push_back({event.GetEventType(), event.GetId(), int(event.GetNodes().size()), 0, wxString()});
        batches.push_back(event.GetNodes());
    });
    // This request is carried out and not recorded, so CountEvents finds none of its type.
    Bind(EditItemNoteEvent, [this](wxCommandEvent& event) {
        // The active view, or the one map's while none became active.
        auto* view = wxDynamicCast(m_manager->GetCurrentView(), CQLMView);
        const wxDocVector docs = m_manager->GetDocumentsVector();
        // With no active view and either no map or several open, view stays null and the request
        // is dropped, as nothing tells which map it is for.
        if (!view && docs.size() == 1)
            view = wxDynamicCast(docs.front()->GetFirstView(), CQLMView);
        if (view)
            view->Commands().Options().EditItemNote(event.GetExtraLong() != 0, event.GetInt());
    });
    Bind(LayerNodesRemovedEvent, [this](CLayerNodesEvent& event) {
        m_events.push_back({event.GetEventType(), event.GetId(), int(event.GetNodes().size()), 0, wxString()});
        removedBatches.push_back(event.GetNodes());
    });
    Bind(LayerNodeRemovedEvent, [this](CLayerNodeEvent& event) {
        m_events.push_back({event.GetEventType(), event.GetId(), event.GetInt(), 0, wxString()});
        removedNodes.push_back(event.GetNode());
    });
    // Installed only now, so that a view asking its host finds the tool settings and event
    // handlers in place.
    SetViewHost(this);
    Show();
}

// The maps close while the frame is still the host, because closing views may still call it or
// send it events. The items left in the two lists are owned by the frame: a test must not delete
// an item it leaves there, nor leave the same item in both lists, or it would be deleted twice.
CTestMainFrame::~CTestMainFrame()
{
    CloseAllMaps();
    SetViewHost(nullptr);
    CQLMView::ClearActiveView();
    for (CItem* item : m_clipboard)
        delete item;
    for (CItem* item : m_transfer)
        delete item;
}

CToolSettings* CTestMainFrame::GetToolSettings(int toolId)
{
    // With five records, ids 0 to 4 are valid; -1 and 5 give null. The frame keeps ownership of
    // the record returned.
    if (toolId < 0 || size_t(toolId) >= m_toolSettings.size())
        return nullptr;
    return m_toolSettings[size_t(toolId)].get();
}

// The frame keeps no pointer to the menu, so deleting it falls to the caller. The same holds for
// the guideline menu.
wxMenu* CTestMainFrame::BuildMapContextMenu()
{
    ++mapMenusBuilt;
    auto* menu = new wxMenu;
    menu->Append(8069, wxS("Relink Image..."));
    return menu;
}

wxMenu* CTestMainFrame::BuildGuidelineContextMenu()
{
    ++guidelineMenusBuilt;
    auto* menu = new wxMenu;
    menu->Append(8096, wxS("Guideline Options..."));
    return menu;
}

// Counts what was recorded since the last ClearEvents, or since the frame was made.
int CTestMainFrame::CountEvents(wxEventType type) const
{
    int count = 0;
    for (const Event& event : m_events)
        count += event.type == type ? 1 : 0;
    return count;
}

CQLMView* CTestMainFrame::NewMap(const wxSize& size)
{
    wxDocument* doc = m_manager->CreateDocument(wxString(), wxDOC_NEW);
    auto* mapDoc = wxDynamicCast(doc, CAtlavantDocWx);
    // The cast gives null for a null document too, so this one test covers a failed creation and a
    // document of another class.
    if (!mapDoc)
        return nullptr;
    // Only the size is replaced; the other settings stay as the new document has them.
    CMapSettings settings = mapDoc->GetMap().GetDocVars().GetMapSettings();
    settings.Size = size;
    mapDoc->GetMap().SetUpNewMap(settings);
    auto* view = wxDynamicCast(mapDoc->GetFirstView(), CQLMView);
    if (!view)
        return nullptr;
    // The update has to follow SetUpNewMap, so that the view first sees the map at the requested
    // size.
    view->OnUpdate(nullptr, nullptr);
    Settle();
    return view;
}

void CTestMainFrame::CloseAllMaps()
{
    if (!m_manager)
        return;
    // A modified document would ask whether to save it, and the test would hang on that question.
    // Clearing the flag on all of them first lets them close silently.
    for (wxDocument* doc : m_manager->GetDocumentsVector())
        doc->Modify(false);
    m_manager->CloseDocuments(true);
    Settle();
    // A large map closed is freed over idle rounds: nothing of it outlives
    // the test.
    ReleaseRetiredMaps();
}

bool CTestMainFrame::EditMetadata(CMapMetadata& metadata)
{
    return EditMetadataWithDialog(0, metadata);
}

bool CTestMainFrame::EditGridSettings(CGridSettings& settings, const wxSize& mapSize, double resolution)
{
    return EditGridSettingsWithDialog(0, 0, settings, mapSize, resolution);
}

bool CTestMainFrame::AskNewGuideline(const CMapSettings& map, bool& vertical, double& position)
{
    return AskNewGuidelineWithDialog(0, map, vertical, position);
}

bool CTestMainFrame::EditBorder(CMapBorder& border, const CMapSettings& map)
{
    return EditBorderWithDialog(0, 0, border, map, nullptr, nullptr, nullptr);
}

bool CTestMainFrame::EditShorelineSettings(CShorelineSettings& settings, const CCanvasProperties& canvas,
                                           const std::vector<CItem*>& items)
{
    return EditShorelineWithDialog(0, 0, settings, canvas, items, nullptr, nullptr);
}

bool CTestMainFrame::EditGuidelineProperties(CGuidelineProperties& properties)
{
    return EditGuidelinesWithDialog(0, 0, properties);
}

bool CTestMainFrame::EditLabelStyles(CLabelStyleSet& styles, const std::vector<CItem*>& items, bool& itemsChanged)
{
    return EditLabelStylesWithDialog(0, 0, styles, items, itemsChanged);
}

bool CTestMainFrame::ShowItemNotes(const wxString& name, std::vector<CItemNote>& notes, bool& deleted)
{
    // The frame passes itself along so that the list's requests to edit a note reach the
    // EditItemNoteEvent handler bound in the constructor.
    return ShowItemNotesWithDialog(0, this, name, wxString(), notes, deleted);
}

bool CTestMainFrame::EditNote(const CItemNote& note, CItemNote& edited)
{
    // A note that is too long is refused before the copy, so edited is left untouched.
    if (TellIfTooLongToEdit(note))
        return false;
    // The dialog works on this copy and the caller's note stays as it was. Since edited is filled
    // before the user answers, it counts only when the result is true.
    edited = note;
    return EditNoteWithDialog(0, 0, edited);
}

bool CTestMainFrame::AskZoomPercent(double& percent)
{
    return AskZoomPercentWithDialog(0, percent);
}

bool CTestMainFrame::AskRelinkImage(CFeatureImageRef& ref)
{
    return AskRelinkImageWithDialog(0, ref);
}

bool CTestMainFrame::AskNewName(wxString& name)
{
    return AskNewNameWithDialog(0, name);
}

}  // namespace qlmtest
