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
#include "ui/ZoomToDlg.h"
#include "view/ViewHost.h"

#include <wx/frame.h>  // before tabmdi.h, which needs the setup of wx/defs.h
#include <wx/aui/framemanager.h>
#include <wx/aui/tabmdi.h>
#include <wx/bitmap.h>
#include <wx/docview.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CLayersWnd;
class CMiniMapWnd;
class CPresetPaletteWnd;
class CPropertiesWndWx;
class CSplashDlg;
class CTextureSet;
class CToolOptionsWndWx;
class CToolWnd;
class CTutorialWnd;
class wxAuiToolBar;
class wxChoice;
class wxFileHistory;
class wxMenu;
class wxStatusBar;

// The frame's window layout in the settings file: "AUI" in the group "GUI".
inline constexpr const wchar_t* kLayoutKey = L"/GUI/AUI";

// The five toolbars, in the order they are built and refreshed.
enum MainToolbar : int { TOOLBAR_FILE, TOOLBAR_EDIT, TOOLBAR_VIEW, TOOLBAR_MAP, TOOLBAR_TOOL, TOOLBAR_COUNT };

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

    // --- menu bars -----------------------------------------------------------
    // The full bar (seven menus) with the keypad zoom accelerators; the
    // reduced bar (four menus) while no map is open. Each builds a new bar
    // and deletes the one it replaces.
    void BuildMenuBar();
    void BuildNoDocumentMenuBar();
    bool IsFullMenuBar() const { return m_fullMenuBar; }
    // Reloads the toolbar images in the icon colour, rebuilds the bar that
    // fits (full with an active view) and hands the colour to the panes.
    void ApplyIconTheme();

    // --- workspace -----------------------------------------------------------
    // The toolbars, panes and status bar, the default layout and the stored
    // one ("GUI/AUI"). Once, while the frame is created.
    void CreateToolbarsAndPanes();
    // The arrangement right after the panes were made.
    const wxString& GetDefaultLayout() const { return m_defaultLayout; }
    wxAuiToolBar* GetToolbar(MainToolbar bar) const { return m_toolbars[size_t(bar)]; }
    wxChoice* GetUnitsChoice() const { return m_unitsChoice; }
    wxChoice* GetSnapChoice() const { return m_snapChoice; }
    wxChoice* GetAngleChoice() const { return m_angleChoice; }
    CMiniMapWnd* GetMiniMapPane() const { return m_miniMap; }
    CToolWnd* GetToolPalette() const { return m_toolPalette; }
    CToolOptionsWndWx* GetToolOptionsPane() const { return m_toolOptions; }
    CLayersWnd* GetLayersPane() const { return m_layers; }
    CPresetPaletteWnd* GetPresetPane() const { return m_presets; }
    CPropertiesWndWx* GetPropertiesPane() const { return m_properties; }
    CTutorialWnd* GetTutorialPane() const { return m_tutorial; }

    // --- toolbar images --------------------------------------------------------
    static constexpr size_t kToolbarImageCount = 35;
    // The image names, in the order of the frame's bitmaps.
    static const wchar_t* GetToolbarImageName(size_t index);
    // Loads the 35 images of the icon colour at the UI size (0 small, 1
    // medium "MD", 2 large "LG"); any other size loads nothing. A file that
    // is missing or unreadable leaves its image empty.
    void LoadToolbarBitmaps(int uiSize);
    // Puts the images on the tools and sizes the toolbar panes; the caller
    // updates the layout.
    void RefreshToolbarBitmaps();
    // Applies the three UI size settings to the toolbars and the panes, then
    // updates the layout.
    void ApplyUISizes();
    const wxBitmap& GetToolbarBitmap(size_t index) const { return m_toolbarBitmaps[index]; }

    // --- art and palettes ------------------------------------------------------
    // Fill the libraries from the data folders, skipping the art set folders
    // in `hidden` (full paths, compared exactly). Features: art set, then
    // category folders (nested is false for the "Features" folder itself);
    // textures and borders: one folder per art set.
    void LoadFeatures(const wxString& folder, std::vector<wxString> hidden, int nested);
    void LoadTextures(const wxString& folder, std::vector<wxString> hidden);
    void LoadBorders(const wxString& folder, std::vector<wxString> hidden);
    // A texture set for each art set of "Textures" that holds a picture.
    void LoadTextureSets(const wxString& folder, std::vector<wxString> hidden);
    // Every file of the folder as a palette, "My Palette.qlcps" first.
    void LoadColorPalettes(const wxString& folder);
    const std::vector<std::unique_ptr<CTextureSet>>& GetTextureSets() const { return m_textureSets; }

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
    bool GetAngleSnap() const override { return m_appSettings.m_angleSnap; }
    int GetAngleIncrement() const override { return m_appSettings.m_angleIncrement; }
    int GetRulerUnit() const override { return m_rulerUnit; }
    CPictureLibrary* GetFeatureLibrary() const override { return &m_features; }
    CPictureLibrary* GetTextureLibrary() const override { return &m_textures; }
    CPictureLibrary* GetBorderLibrary() const override { return &m_borders; }
    std::vector<bool> GetLayerGroupStates() const override { return {}; }
    std::vector<CItem*>& GetClipboard() override { return m_clipboard; }
    std::vector<CItem*>& GetTransferList() override { return m_transfer; }
    wxDocManager* GetDocumentManager() const override { return m_docManager; }
    wxAuiMDIParentFrame* GetParentFrame() const override { return const_cast<CMainFrameWx*>(this); }
    // The map context menu and the guideline menu (MainFrameMenus.cpp).
    wxMenu* BuildMapContextMenu() override;
    wxMenu* BuildGuidelineContextMenu() override;
    wxEvtHandler* GetEventSink() override { return this; }
    void SetUpdatingView(CQLMView* view) override { m_updatingView = view; }
    CQLMView* GetUpdatingView() const override { return m_updatingView; }
    bool AskZoomPercent(double& percent) override
    {
        return AskZoomPercentWithDialog(m_appSettings.m_appTheme, percent);
    }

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
    void OnDocumentUpdated(wxCommandEvent& event);
    void OnViewDestroyed(wxCommandEvent& event);
    void OnResetWorkspace(wxCommandEvent& event);
    void InstallMenuBar(bool full);
    void ReleaseRecentMenu();
    void CreateToolbars();
    void CreatePanes();
    void CreateStatusBarFields();
    void ShowStatus(const wxString& status);
    void FitToDisplay();

    std::vector<std::unique_ptr<CToolSettings>> m_toolSettings;
    CSelectionToolSettings m_selection;
    int m_rulerUnit = 0;
    int m_toolState = 0;
    CQLMView* m_updatingView = nullptr;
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

    std::vector<std::unique_ptr<CTextureSet>> m_textureSets;
    CMiniMapWnd* m_miniMap = nullptr;
    CToolWnd* m_toolPalette = nullptr;
    CToolOptionsWndWx* m_toolOptions = nullptr;
    CLayersWnd* m_layers = nullptr;
    CPresetPaletteWnd* m_presets = nullptr;
    CPropertiesWndWx* m_properties = nullptr;
    wxStatusBar* m_statusBar = nullptr;
    CTutorialWnd* m_tutorial = nullptr;
    std::array<wxAuiToolBar*, TOOLBAR_COUNT> m_toolbars{};
    wxChoice* m_unitsChoice = nullptr;
    wxChoice* m_snapChoice = nullptr;
    wxChoice* m_angleChoice = nullptr;
    bool m_fullMenuBar = false;
    // The bar's "Recent Maps" menu, which the file history keeps up to date.
    wxMenu* m_recentMenu = nullptr;
    wxString m_defaultLayout;
    std::array<wxBitmap, kToolbarImageCount> m_toolbarBitmaps;

    wxDECLARE_EVENT_TABLE();
};
