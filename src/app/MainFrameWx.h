// The main frame: the AUI MDI parent frame in whose tabs the maps open, and
// the owner of the state that views, panes and tools share (settings, the
// master view context, one settings record per tool, the clipboards, the
// picture libraries, the palettes). It is the map view's host and the model's
// main-frame access while it lives.
//
// Life: constructed by the start-up, given the settings records, then
// Create() builds the window behind the splash window and posts StartupEvent
// to itself. Closing first lets the document manager close every document (a
// refusal keeps the frame open with nothing written), then writes the
// settings and hides the frame; the destructor stores the window layout under
// "GUI/AUI".
#pragma once

#include "document/FrameAccess.h"
#include "render/PictureLibrary.h"
#include "render/VersionNumber.h"
#include "ui/AppSettings.h"
#include "ui/ToolSettings.h"
#include "view/ViewHost.h"

#include <wx/frame.h>  // before tabmdi.h, which needs the setup of wx/defs.h
#include <wx/aui/framemanager.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

#include <functional>
#include <memory>
#include <vector>

class CSplashDlg;
class wxFileHistory;

class CMainFrameWx : public wxDocParentFrameAny<wxAuiMDIParentFrame>,
                     public CViewHost,
                     public CMainFrameAccess {
public:
    CMainFrameWx();
    ~CMainFrameWx() override;

    // Creates the window and loads everything behind the splash window;
    // posts StartupEvent. Returns true.
    bool Create(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU,
                const wxString& name = wxASCII_STR(wxFrameNameStr));

    // The settings records (copies in and out).
    CAppSettings GetAppSettings() const { return m_appSettings; }
    void SetAppSettings(const CAppSettings& settings) { m_appSettings = settings; }
    void SetAdvancedSettings(const CAdvancedSettingsRecord& settings) { m_advanced = settings; }
    void SetFileHistory(wxFileHistory* history) { m_fileHistory = history; }
    wxFileHistory* GetFileHistory() const { return m_fileHistory; }
    // How the start goes on: no files on the command line, or files given.
    void SetNoFiles(bool on) { m_noFiles = on; }
    void SetFilesGiven(bool on) { m_filesGiven = on; }
    bool IsLoadingFinished() const { return m_loadingFinished; }
    const CVersionNumber& GetVersion() const { return m_version; }
    wxAuiManager& GetAuiManager() { return m_aui; }

    // What the StartupEvent handler calls once the loading is over (the
    // application's start-up finishing: recovery, queued requests, files).
    void SetStartupHandler(std::function<void()> handler) { m_startupHandler = std::move(handler); }
    // Run by the close handler once the documents have closed.
    void SetClosedHandler(std::function<void()> handler) { m_closedHandler = std::move(handler); }
    // A new map titled "Untitled-<number>", ready for drawing.
    void NewMap(int newMapNumber);

    // CViewHost
    CViewContext& GetViewContext() override { return m_context; }
    CAdvancedSettingsRecord GetAdvancedSettings() const override { return m_advanced; }
    CToolSettings* GetToolSettings(int toolId) override;
    CSelectionToolSettings& GetSelectionToolSettings() override { return m_selection; }
    void SetToolState(int state) override { m_toolState = state; }
    int GetRulerUnit() const override { return m_rulerUnit; }
    CPictureLibrary* GetFeatureLibrary() const override { return &m_features; }
    CPictureLibrary* GetTextureLibrary() const override { return &m_textures; }
    CPictureLibrary* GetBorderLibrary() const override { return &m_borders; }
    std::vector<bool> GetLayerGroupStates() const override { return {}; }
    std::vector<CItem*>& GetClipboard() override { return m_clipboard; }
    std::vector<CItem*>& GetTransferList() override { return m_transfer; }
    wxDocManager* GetDocumentManager() const override { return m_docManager; }
    wxAuiMDIParentFrame* GetParentFrame() const override { return const_cast<CMainFrameWx*>(this); }
    wxEvtHandler* GetEventSink() override { return this; }

    // CMainFrameAccess
    double GetCurrentZoom() const override { return m_context.GetZoom(); }
    bool IsDragInProgress() const override { return false; }
    wxString GetCurrentPaletteName() const override { return m_paletteName; }
    void SetCurrentPaletteName(const wxString& name) override { m_paletteName = name; }
    std::vector<ColorPalette> GetPalettes() const override { return m_palettes; }
    std::vector<wxString> GetPaletteNames() const override { return m_paletteNames; }
    void SetPalettes(const std::vector<ColorPalette>& palettes, const std::vector<wxString>& names) override;
    int GetUndoDepth() const override { return m_advanced.GetUndoDepth(); }
    std::vector<bool> GetLayerExpansionStates() const override { return {}; }
    void ShowInformation(const wxString& text) override;

private:
    void OnClose(wxCloseEvent& event);
    void OnStartup(wxCommandEvent& event);
    void OnNewMapChoice(wxCommandEvent& event);
    void BuildMenuBar();
    void ShowStatus(const wxString& status);
    void FitToDisplay();

    std::vector<std::unique_ptr<CToolSettings>> m_toolSettings;
    CSelectionToolSettings m_selection;
    int m_rulerUnit = 0;
    int m_toolState = 0;
    std::vector<CItem*> m_clipboard;
    std::vector<CItem*> m_transfer;
    wxAuiManager m_aui;
    CVersionNumber m_version;
    CAppSettings m_appSettings;
    CAdvancedSettingsRecord m_advanced;
    CViewContext m_context;
    mutable CPictureLibrary m_features;
    mutable CPictureLibrary m_textures;
    mutable CPictureLibrary m_borders;
    wxFileHistory* m_fileHistory = nullptr;
    std::vector<ColorPalette> m_palettes;
    std::vector<wxString> m_paletteNames;
    wxString m_paletteName;
    CSplashDlg* m_splash = nullptr;
    bool m_noFiles = false;
    bool m_filesGiven = false;
    bool m_loadingFinished = false;
    bool m_hosting = false;
    std::function<void()> m_startupHandler;
    std::function<void()> m_closedHandler;

    wxDECLARE_EVENT_TABLE();
};
