// The least of a main frame that map views need, for the GUI tests: an AUI
// MDI parent frame with a document manager and the map templates, installed
// as the view host. It holds the master view context, one settings record
// per drawing tool and the point-editing record (Edit Shape's), the
// advanced settings, the ruler unit, the layers window's group states and
// the clipboards, and records every event the views send it. The real main
// frame replaces it once the application shell exists.
#pragma once

#include "records/LayerNode.h"
#include "view/ViewHost.h"

#include <wx/frame.h>  // before tabmdi.h, which needs the setup of wx/defs.h
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

#include <memory>
#include <vector>

class CAtlavantDoc;
class CAtlavantDocManager;
class CQLMView;

namespace qlmtest {

// Registers the map document with a view that shows nothing, for tests of
// documents and their manager without a main frame (the map view needs one).
void AddMapTemplateWithoutView(wxDocManager& manager);

// A new map of the manager (its first template) that was never saved,
// titled title, registered with the auto-save manager and modified; null
// when none was made.
CAtlavantDoc* ModifiedNewMap(CAtlavantDocManager& manager, const wxString& title);

class CTestMainFrame : public wxDocParentFrameAny<wxAuiMDIParentFrame>, public CViewHost {
public:
    struct Event {
        wxEventType type;
        int id;
        int value;
        long extra;
        wxString text;
    };

    // Shown at a known size, installed as the host.
    CTestMainFrame();
    // Closes every document (without asking), removes the host.
    ~CTestMainFrame() override;

    // A new map of the size through the document manager, shown in a tab
    // and updated once; null when it failed.
    CQLMView* NewMap(const wxSize& size);
    // Closes every open map without asking.
    void CloseAllMaps();

    const std::vector<Event>& GetEvents() const { return m_events; }
    int CountEvents(wxEventType type) const;
    void ClearEvents()
    {
        m_events.clear();
        nodes.clear();
        quietNodes.clear();
        batches.clear();
        removedBatches.clear();
        removedNodes.clear();
        renamedNodes.clear();
    }

    // What the tests set.
    CAdvancedSettingsRecord advanced;
    int rulerUnit = 0;
    std::vector<bool> groupStates;
    int toolState = -1;
    // The nodes of the layer events, in order.
    std::vector<CLayerNode> nodes;
    // The nodes of LayerNodeAddedQuietEvent, in order.
    std::vector<CLayerNode> quietNodes;
    // The feature library views take when they are made (none by default).
    CPictureLibrary* featureLibrary = nullptr;
    // The node lists of the batch layer events, in order.
    std::vector<std::vector<CLayerNode>> batches;
    // The node lists of LayerNodesRemovedEvent and the nodes of
    // LayerNodeRemovedEvent, in order.
    std::vector<std::vector<CLayerNode>> removedBatches;
    std::vector<CLayerNode> removedNodes;
    // The nodes of ItemRenamedEvent, in order.
    std::vector<CLayerNode> renamedNodes;
    // Every view that announced its first update, in order.
    std::vector<CQLMView*> updatingViews;
    bool angleSnap = false;
    int angleIncrement = 45;
    // Context menus built so far (each a small menu that names its kind:
    // the map menu holds Relink Image, the guideline menu Guideline Options).
    int mapMenusBuilt = 0;
    int guidelineMenusBuilt = 0;

    // CViewHost
    CViewContext& GetViewContext() override { return m_context; }
    CAdvancedSettingsRecord GetAdvancedSettings() const override { return advanced; }
    CToolSettings* GetToolSettings(int toolId) override;
    CSelectionToolSettings& GetSelectionToolSettings() override { return m_selection; }
    void SetToolState(int state) override { toolState = state; }
    bool GetAngleSnap() const override { return angleSnap; }
    int GetAngleIncrement() const override { return angleIncrement; }
    int GetRulerUnit() const override { return rulerUnit; }
    void SetRulerUnit(int unit) override { rulerUnit = unit; }
    CPictureLibrary* GetFeatureLibrary() const override { return featureLibrary; }
    CPictureLibrary* GetTextureLibrary() const override { return nullptr; }
    CPictureLibrary* GetBorderLibrary() const override { return nullptr; }
    std::vector<bool> GetLayerGroupStates() const override { return groupStates; }
    std::vector<CItem*>& GetClipboard() override { return m_clipboard; }
    std::vector<CItem*>& GetTransferList() override { return m_transfer; }
    bool GetClipboardWasCut() const override { return clipboardWasCut; }
    void SetClipboardWasCut(bool cut) override { clipboardWasCut = cut; }
    bool clipboardWasCut = false;
    wxDocManager* GetDocumentManager() const override { return m_manager.get(); }
    wxAuiMDIParentFrame* GetParentFrame() const override
    {
        return const_cast<CTestMainFrame*>(this);
    }
    wxMenu* BuildMapContextMenu() override;
    wxMenu* BuildGuidelineContextMenu() override;
    wxEvtHandler* GetEventSink() override { return this; }
    void SetUpdatingView(CQLMView* view) override
    {
        m_updatingView = view;
        if (view)
            updatingViews.push_back(view);
    }
    CQLMView* GetUpdatingView() const override { return m_updatingView; }
    wxString GetShownPresetTheme() const override { return shownPresetTheme; }
    // The theme the preset palette would show.
    wxString shownPresetTheme;
    // Merges behind the progress dialog are counted (by mode) and run at
    // once.
    void MergeWithProgress(int mode) override
    {
        progressMerges.push_back(mode);
        CViewHost::MergeWithProgress(mode);
    }
    std::vector<int> progressMerges;
    // The real Zoom To dialog (answered by a test's dialog hook).
    bool AskZoomPercent(double& percent) override;
    // The real rename dialog (answered by a test's dialog hook).
    bool AskNewName(wxString& name) override;
    bool AskRelinkImage(CFeatureImageRef& ref) override;
    // The Reduce Points dialog answers with reduceRange; a negative range
    // is the user's Cancel.
    bool AskReduceRange(double& range) override
    {
        if (reduceRange < 0)
            return false;
        range = reduceRange;
        return true;
    }
    double reduceRange = -1;
    // The real Metadata dialog (answered by a test's dialog hook).
    bool EditMetadata(CMapMetadata& metadata) override;
    bool AskNewGuideline(const CMapSettings& map, bool& vertical, double& position) override;
    bool EditGridSettings(CGridSettings& settings, const wxSize& mapSize, double resolution) override;
    bool IsFullScreenMode() const override { return fullScreen; }
    void LeaveFullScreen() override
    {
        fullScreen = false;
        ++fullScreenLeft;
    }
    void UpdateToolOptions(int toolKind, int toolId) override { toolOptionsUpdates.push_back({toolKind, toolId}); }
    // The real option dialogs, notes list and note editor (answered by a
    // test's dialog hook). The list's editor requests go to the active
    // view's EditItemNote, as in the program.
    bool EditBorder(CMapBorder& border, const CMapSettings& map) override;
    bool EditShorelineSettings(CShorelineSettings& settings, const CCanvasProperties& canvas,
                               const std::vector<CItem*>& items) override;
    bool EditGuidelineProperties(CGuidelineProperties& properties) override;
    bool EditLabelStyles(CLabelStyleSet& styles, const std::vector<CItem*>& items, bool& itemsChanged) override;
    bool ShowItemNotes(const wxString& name, std::vector<CItemNote>& notes, bool& deleted) override;
    bool EditNote(const CItemNote& note, CItemNote& edited) override;

    bool fullScreen = false;
    int fullScreenLeft = 0;
    std::vector<std::pair<int, int>> toolOptionsUpdates;

private:
    std::unique_ptr<wxDocManager> m_manager;
    CViewContext m_context;
    CSelectionToolSettings m_selection;
    std::vector<std::unique_ptr<CToolSettings>> m_toolSettings;
    std::vector<CItem*> m_clipboard;
    std::vector<CItem*> m_transfer;
    std::vector<Event> m_events;
    CQLMView* m_updatingView = nullptr;
};

}  // namespace qlmtest
