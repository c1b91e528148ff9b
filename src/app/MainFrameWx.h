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

#include "items/base/ExportSettings.h"
#include "records/FrameAccess.h"
#include "render/PictureLibrary.h"
#include "render/VersionNumber.h"
#include "render/gdiplus/GdiPlusTypes.h"
#include "ui/AppSettings.h"
#include "ui/KeptThemeAttributes.h"
#include "records/LayerNode.h"
#include "records/ToolSettings.h"
#include "ui/ZoomToDlg.h"
#include "view/PropertiesClipboard.h"
#include "view/UpdateUiTable.h"
#include "view/ViewHost.h"

#include <wx/frame.h>  // before tabmdi.h, which needs the setup of wx/defs.h
#include <wx/accel.h>
#include <wx/aui/framemanager.h>
#include <wx/aui/tabmdi.h>
#include <wx/bitmap.h>
#include <wx/docview.h>
#include <wx/weakref.h>

#include <array>
#include <functional>
#include <future>
#include <memory>
#include <tuple>
#include <vector>

struct MenuShortcut;
class CLayersWnd;
class wxFileDialog;
class wxProgressDialog;
namespace Gdiplus {
class Bitmap;
}
class CMiniMapWnd;
struct CMiniMapSource;
class CPresetPaletteWnd;
class CPropertiesWndWx;
class CSplashDlg;
class CPrintLayout;
class CDropdownWheel;
class CTextFieldKeys;
class CTextureSet;
class CToolOptionsWndWx;
class CToolWnd;
class CTutorialWnd;
class wxAuiToolBar;
class wxChoice;
class wxEventFilter;
class wxFileHistory;
class wxMenu;
class wxProgressDialog;
class CItemPropertiesEvent;
class CKeptNoteEditor;
class CLayerNodeEvent;
class CLayerNodesEvent;
class CMapTheme;
class CMiniMapNavigateEvent;
class CNamePropertiesEvent;
class COpenLinkedFileEvent;
class CPresetEvent;
class CPresetSavedEvent;
class CToolSettingsEvent;
class wxStatusBar;
struct CNewMapPart;

// The frame's window layout in the settings file: "AUI" in the group "GUI".
inline constexpr const wchar_t* kLayoutKey = L"/GUI/AUI";

// The status bar's fields: the zoom, then the main one (menu help, notes
// such as the shoreline's), then the pointer's position.
inline constexpr int kZoomField = 0;
inline constexpr int kShorelineField = 1;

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
    // Takes the record the Advanced Settings dialog returned: the auto-save
    // interval goes to the interval handler, the scroll rate to the canvas
    // of every open map; the undo depth applies from the next new or opened
    // map on.
    void ApplyAdvancedSettings(const CAdvancedSettingsRecord& settings);
    // Writes the settings into the configuration and saves it through the
    // settings writer now, not only at exit: what a dialog's OK confirmed
    // outlives a crash or a kill.
    void KeepSettings();
    // Who takes a new auto-save interval (milliseconds): the application's
    // auto-save manager.
    void SetAutoSaveIntervalHandler(std::function<void(int)> handler)
    {
        m_autoSaveIntervalHandler = std::move(handler);
    }
    void SetFileHistory(wxFileHistory* history) { m_fileHistory = history; }
    wxFileHistory* GetFileHistory() const { return m_fileHistory; }
    // How the start goes on: no files on the command line, or files given.
    void SetNoFiles(bool on) { m_noFiles = on; }
    void SetFilesGiven(bool on) { m_filesGiven = on; }
    bool IsLoadingFinished() const { return m_loadingFinished; }
    const CVersionNumber& GetVersion() const { return m_version; }
    // Until a window of the frame is first painted, the frame paints
    // nothing at once (its paint comes with the pending events): an update
    // would first wait for the display server to finish all it was sent, at
    // each layout of the frame as the start sizes it.
    void Update() override;
    // The theme's font and colours for the frame, looked up once (and again
    // after a change of the desktop's theme): each paint of the frame asks
    // for all three for its device context, and again for the docks' own.
    wxVisualAttributes GetDefaultAttributes() const override;
    // The maps' notebook, which does the same.
    wxAuiMDIClientWindow* OnCreateClient() override;
    wxAuiManager& GetAuiManager() { return m_aui; }

    // --- menu bars -----------------------------------------------------------
    // The full bar (seven menus) with the keypad zoom accelerators; the
    // reduced bar (four menus) while no map is open. Each builds a new bar
    // and deletes the one it replaces and the one kept.
    void BuildMenuBar();
    void BuildNoDocumentMenuBar();
    // The same bars as a map is opened or the last one closed: the bar kept
    // from the last switch is shown again, and the one taken down is kept.
    void ShowMapMenuBar();
    void ShowNoDocumentMenuBar();
    bool IsFullMenuBar() const { return m_fullMenuBar; }
    // The keys the frame itself binds beside those of the menu labels: the
    // keypad's plus and minus for zooming, and Redo's second and third keys.
    static std::vector<wxAcceleratorEntry> GetFrameAccelerators();
    // The accelerator text of a command's menu entry ("Ctrl+Shift+Y"); empty
    // for a command without one or a stock command.
    static wxString GetMenuAccelerator(int command);
    // Every key of the full bar's menus, menu by menu in the bar's order,
    // each with the label and title the menus show now, a command's keys of
    // the frame's own after that of its label.
    static std::vector<MenuShortcut> GetMenuShortcuts();
    // Reloads the toolbar images in the icon colour, rebuilds the bar that
    // fits (full with an active view) and hands the colour to the panes.
    void ApplyIconTheme();
    // Only the panes' part of it: the toolbars and bars made with the
    // colour already have it.
    void ApplyIconColourToPanes();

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
    // Made when first shown or asked for here.
    CToolWnd* GetToolPalette() const;
    CToolOptionsWndWx* GetToolOptionsPane() const { return m_toolOptions; }
    CLayersWnd* GetLayersPane() const { return m_layers; }
    CPresetPaletteWnd* GetPresetPane() const { return m_presets; }
    CPropertiesWndWx* GetPropertiesPane() const { return m_properties; }
    CTutorialWnd* GetTutorialPane() const;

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
    // Forgets the stored pane arrangement ("GUI/AUI") and lays the panes out
    // as the frame first built them (the tool palette shown, the tutorial
    // as its setting says).
    void RestoreDefaultLayout();
    // The same without forgetting the stored arrangement.
    void LoadDefaultLayout();
    // Makes the tool palette's buttons and the tutorial's text where their
    // panes are to be shown (they are made when first shown); the caller
    // updates the layout.
    void BuildShownPanes();
    // Places the panes and toolbars as a saved layout says; each pane keeps
    // the caption it has now, which follows what it shows, not the caption
    // the layout was saved with. The caller updates the layout.
    void LoadLayout(const wxString& layout);
    // The main toolbars docked along the top laid in rows that fit the
    // frame's width: where a row is wider than the frame, the toolbars, in
    // their order, start a new row each where the one before is full; the
    // user's own rows come back once the frame is wide enough for them, and
    // rows that fit are left as the user arranged them. The caller updates
    // the layout.
    void FlowToolbars();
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
    // Every file of the folder as a palette after those read before; a
    // palette of a name read before takes the earlier one's place. A folder's
    // "My Palette.qlcps" goes first of all.
    void LoadColorPalettes(const wxString& folder);
    const std::vector<std::unique_ptr<CTextureSet>>& GetTextureSets() const { return m_textureSets; }
    // Empties the feature, texture and border libraries and the texture
    // sets (open texture pickers let go of their thumbnails first).
    void ReleaseArtLibraries();
    // Reads the libraries and texture sets again from the data folders,
    // leaving out the hidden folders; progress hears 40, 60, 80 and 90 as
    // features, textures, texture sets and borders are done.
    void ReloadArtLibraries(const std::vector<wxString>& hidden, const std::function<void(int)>& progress = {});
    // After a rebuild: the presets reloaded, the panels reset, and every
    // map view on the Select tool with nothing selected, its shoreline and
    // items drawn again with the new art.
    void RedrawMapsWithNewArt();
    // The map views of every open document, in the document manager's order.
    std::vector<CQLMView*> GetMapViews() const;

    // What the StartupEvent handler calls once the loading is over (the
    // application's start-up finishing: recovery, queued requests, files).
    void SetStartupHandler(std::function<void()> handler) { m_startupHandler = std::move(handler); }
    // Shows the start-up dialog when the "Show Startup" setting is on, no
    // file was named on the command line and no map is open, and acts on
    // the choice (the flag of its check box becomes the setting). True when
    // the dialog was shown.
    bool OfferStartupDialog();
    // Opens the maps named on the command line, each told about when it
    // cannot be opened; true when one opened. When none opened the start
    // goes on as one without files: the start-up dialog may be offered.
    bool OpenStartupFiles(const std::vector<wxString>& files);
    // Run by the close handler once the documents have closed.
    void SetClosedHandler(std::function<void()> handler) { m_closedHandler = std::move(handler); }
    // The new-map dialog (proposing "Untitled-<number>"), then a new map
    // with its name, theme and settings, ready for drawing; nothing when
    // the dialog is cancelled.
    void NewMap(int newMapNumber);
    // The theme a new map was made with, which the next New Map offers:
    // kept in the settings at once.
    void KeepNewMapTheme(const wxString& theme);
    // A map made with the theme starts each tool whose preset names a pen
    // (the City theme's streets: the Line pen) with that pen.
    void StartThemeToolPens(const CMapTheme& theme);
    // The other routines of the new-map choice (1 to 5); nothing yet.
    void NewMapFromSelection();
    void NewMapFromArea();
    void NewMapFromTemplate();  // a template file read, then the new-map dialog (MainFrameTemplates.cpp)
    void ImportSvg();
    void ImportShapeFile();
    // The imports' new map: the new-map dialog with the file's name and the
    // size proposed; the new map's view, or null when none was made.
    CQLMView* NewImportMap(const wxString& name, const wxSize& size);
    // After the items were made: in a new map (its first state, modified)
    // or in the open map (layers, views and the whole canvas redrawn).
    void FinishImportMap(CQLMView* view);
    void FinishImportIntoMap(CQLMView* view);
    // A new map made from part of the open map (the transfer list already
    // filled from it), MainFrameNewFrom.cpp: see CNewMapPart. The new map's
    // view, or null when no map was made.
    CQLMView* MakeMapFromPart(CQLMView& source, const CNewMapPart& part);
    // The auto-save warning in the status bar's main field; an empty text
    // takes it away if the field still shows it (other texts stay).
    void ShowAutoSaveWarning(const wxString& warning);

    // --- services (MainFrameServices.cpp) ---------------------------------------------
    // The place of an item in the layers tree (its defaults without an
    // active view; root -1 for an item the document does not hold).
    CLayerNode MakeLayerNode(CItem* item);
    // The node's own name, or the one the active view reports for it.
    wxString GetLayerNodeName(const CLayerNode& node);
    // A node dropped on a node of another top-level item: the active view
    // moves the item and records the step.
    void MoveItemToParent(const CLayerNode& dragged, const CLayerNode& target, bool last) override;
    // The item's direct parent in the active view; null without a view or
    // for a top-level item.
    CItem* FindParentItem(CItem* item);
    // The child vector of the type of the top-level item that holds item as
    // a direct child (active view, else the updating view); null otherwise.
    std::vector<CItem*>* GetSiblingsOfType(CItem* item, int type);
    // Shows the tool options of the tool (kind 0: selection and view tools,
    // 1: drawing tools) with its settings record.
    void UpdateToolOptions(int kind, int toolId);
    // The point-edit flags of the view's selected item (none: all false).
    // Returns them (point-editable, shape control points, can branch).
    std::array<bool, 3> UpdatePointEditState(CQLMView* view);
    // The properties pane shows the current drawing tool's defaults, or,
    // under the other tools, the selection's record (no panel for a
    // selection of several types) or, with nothing selected, the map's
    // background.
    void UpdatePropertiesPane(CQLMView* view);
    // Escape in full-screen mode: the frame as it was before, with the
    // panes and toolbars laid out as they were.
    void LeaveFullScreen() override;
    bool IsFullScreenMode() const override { return IsFullScreen(); }
    // The position of the image encoder with exactly this MIME type and its
    // class id; -1 for an empty or unknown type.
    static int GetEncoderClsid(const wchar_t* mimeType, Gdiplus::CLSID* clsid);

    // --- image export (MainFrameExport.cpp) ----------------------------------
    // The view the exports render (set by the command that starts one).
    void SetExportView(CQLMView* view);
    CQLMView* GetExportView() const;
    // Each renders the export view at the settings' pixel size into one
    // bitmap and writes it to path (format: the lower-case extension) whole,
    // or as tiles named base + "_Tile<column>-<row>" when tiled (not for
    // areas); "svg" goes through the SVG writer instead. True when every
    // file was written, or nothing was to be written (the render drew
    // nothing or was skipped); on a failure the user is told, naming the
    // file, and the routine returns false. Sizes that cannot be rendered (a
    // source or tile side below 1, an output the bitmap size guard refuses)
    // are refused with a message before anything is drawn.
    bool ExportMapImage(const wxString& path, const wxString& format, LayerMask mask,
                        const CExportSettings& settings, int mapWidth, int mapHeight, wxProgressDialog* progress,
                        bool showProgress);
    bool ExportSelectionImage(const wxString& path, const wxString& format, const CExportSettings& settings,
                              int selectionWidth, int selectionHeight, wxProgressDialog* progress, bool showProgress);
    bool ExportAreaImage(const wxString& path, const wxString& format, LayerMask mask,
                         const CExportSettings& settings, wxProgressDialog* progress, float areaX, float areaY,
                         float areaWidth, float areaHeight, bool showProgress);
    // Prints the view's map with the layout through the toolkit's printing
    // framework (no print dialog of the system; the printer, paper and
    // quality are the layout's print data, a print quality code taken as
    // its resolution). Before the job, the map size, its resolution, the
    // scale, the printer's resolution, the printable page and the tile
    // sizes must be above 0: else the user is told and nothing is printed
    // nor stored. The layout is stored in the view first. When the print
    // data names the GTK "Print to File" printer, the job goes to its file
    // name as PDF (refused without a file name). A
    // sheet that cannot be drawn ends the job with a message. True when the
    // job was printed (MainFramePrint.cpp).
    bool PrintWithLayout(CQLMView& view, const CPrintLayout& layout);
    // The export driver: the selection, an area (x, y, width, height, map
    // pixels) or the whole map, as the settings' scope says, to the path of
    // the file dialog in the format of its extension; the whole map as one
    // file or one file per layer of the mask ("<name> (<layer>).<ext>" in
    // the export folder; optional map parts only when shown, and for SVG
    // only the layers with a vector form), stopping when the progress
    // dialog is cancelled. Nothing without a file dialog, progress dialog
    // or export view.
    void ExportMap(wxFileDialog* files, wxProgressDialog* progress, const CExportSettings& settings, float areaX,
                   float areaY, float areaWidth, float areaHeight);
    // The translated name of the layer when the mask holds exactly one of
    // the 36 layer bits ("landmasses"), else empty.
    static wxString GetExportLayerName(LayerMask mask);
    // The format name of an output path: its extension in lower case, with
    // "jpg" as "jpeg" and "tif" as "tiff".
    static wxString GetExportFormatName(const wxString& path);
    // The folder the per-layer files go into.
    void SetExportFolder(const wxString& folder) { m_exportFolder = folder; }
    // The folder the file choosers of a map's commands (its exports, its
    // printing to a file, an import) open in: the map's own folder, or the
    // user's documents for a map never saved or no map (GetChooserFolder).
    static wxString ChooserFolderOf(const CQLMView* view);
    // The name those choosers propose: the map's name without its map
    // extension, with the extension given ("Harbour.png").
    static wxString ChooserNameOf(CQLMView* view, const wxString& extension);
    // File > Export > Map..., Selection... and Area...: the file, the area
    // (for an area), the settings, then the export behind a progress dialog.
    void RunExportCommand(int scope);
    wxString GetCurrentThemeName() const;
    wxString GetShownPresetTheme() const override { return GetCurrentThemeName(); }
    void SelectPresetTheme(const wxString& name);
    std::vector<bool> GetLayerTreeExpansion() const { return {}; }
    // Switches the current tool of the active map and brings the panes in
    // line: the tool's options (rebuilt when the tool changed, or with force
    // for the selection tools and the drawing tools that take the map's
    // units), a drawing tool's next default name and its defaults in the
    // properties pane, the palette and the tutorial; then the view commits
    // what was being drawn and takes the tool (quiet: no selection notice).
    // Without an active map nothing changes.
    void SetCurrentTool(int toolId, int toolKind, bool quiet, bool force);
    // The default name a drawing tool gives its next item ("Landmass 3");
    // empty for the label and link tools and every other id.
    static wxString GetDefaultItemName(int toolId, int counter);

    // --- linked files, merging, updates (LinkedFiles.cpp) -------------------------------
    // Merges the selected paths of the active view (0 union, 1 intersection,
    // 2 difference) behind a progress dialog.
    void MergeWithProgress(int mode) override;
    int GetMergeMode() const { return m_mergeMode; }
    // The view being merged; null outside a merge.
    static CQLMView* GetMergeView();
    // The merge worker: the view's merge routine of the mode, then the
    // dialog goes to 100.
    void RunMergeStep(wxProgressDialog* dialog);
    // Opens the linked file: a map here, a PDF or a picture with the
    // desktop's program after the user agreed, anything else refused.
    void OpenLinkedFile(const wxString& path);
    // The angle snap step a choice text gives: its leading digits ("45°"
    // gives 45); an empty text gives 1. A text that gives a step below 1
    // keeps the previous step.
    static int ParseAngleStep(const wxString& text, int previous);
    // The preview quality of the views of every document.
    void SetPreviewQuality(int quality);

    // CViewHost
    CViewContext& GetViewContext() override { return m_context; }
    CAdvancedSettingsRecord GetAdvancedSettings() const override { return m_advanced; }
    CToolSettings* GetToolSettings(int toolId) override;
    CSelectionToolSettings& GetSelectionToolSettings() override { return m_selection; }
    void SetToolState(int state) override { m_toolState = state; }
    void SetGestureRotation(double degrees) override { m_gestureRotation = degrees; }
    double GetGestureRotation() const { return m_gestureRotation; }
    bool GetAngleSnap() const override { return m_appSettings.m_angleSnap; }
    int GetAngleIncrement() const override { return m_appSettings.m_angleIncrement; }
    int GetPreviewMode() const override { return m_appSettings.m_previewMode; }
    int GetRulerUnit() const override { return m_rulerUnit; }
    void SetRulerUnit(int unit) override { m_rulerUnit = unit; }
    CPropertiesClipboard* GetPropertiesClipboard() override { return &m_propertiesClipboard; }
    CPictureLibrary* GetFeatureLibrary() const override { return &ArtLoaded().m_features; }
    CPictureLibrary* GetTextureLibrary() const override { return &ArtLoaded().m_textures; }
    CPictureLibrary* GetBorderLibrary() const override { return &ArtLoaded().m_borders; }
    // The layers tree's expanded flags (MainFrameServices.cpp).
    std::vector<bool> GetLayerGroupStates() const override;
    std::vector<CItem*>& GetClipboard() override { return m_clipboard; }
    std::vector<CItem*>& GetTransferList() override { return m_transfer; }
    bool GetClipboardWasCut() const override { return m_clipboardWasCut; }
    void SetClipboardWasCut(bool cut) override { m_clipboardWasCut = cut; }
    wxDocManager* GetDocumentManager() const override { return m_docManager; }
    wxAuiMDIParentFrame* GetParentFrame() const override { return const_cast<CMainFrameWx*>(this); }
    // The map context menu and the guideline menu (MainFrameMenus.cpp).
    wxMenu* BuildMapContextMenu() override;
    wxMenu* BuildGuidelineContextMenu() override;
    wxEvtHandler* GetEventSink() override { return this; }
    void SetUpdatingView(CQLMView* view) override { m_updatingView = view; }
    CQLMView* GetUpdatingView() const override { return m_updatingView; }
    bool EditMetadata(CMapMetadata& metadata) override;
    bool AskNewGuideline(const CMapSettings& map, bool& vertical, double& position) override;
    bool EditGridSettings(CGridSettings& settings, const wxSize& mapSize, double resolution) override;
    bool AskZoomPercent(double& percent) override
    {
        return AskZoomPercentWithDialog(m_appSettings.m_appTheme, percent);
    }
    bool AskNewName(wxString& name) override;
    bool AskRelinkImage(CFeatureImageRef& ref) override;
    // The map option dialogs and the item notes (MainFrameOptionDialogs.cpp).
    bool EditBorder(CMapBorder& border, const CMapSettings& map) override;
    bool EditShorelineSettings(CShorelineSettings& settings, const CCanvasProperties& canvas,
                               const std::vector<CItem*>& items) override;
    bool EditGuidelineProperties(CGuidelineProperties& properties) override;
    bool EditLabelStyles(CLabelStyleSet& styles, const std::vector<CItem*>& items, bool& itemsChanged) override;
    bool ShowItemNotes(const wxString& name, std::vector<CItemNote>& notes, bool& deleted) override;
    bool EditNote(const CItemNote& note, CItemNote& edited) override;
    bool GetNoteBeingEdited(CItemNote& note) const override;
    bool AskReduceRange(double& range) override;

    // CMainFrameAccess
    double GetCurrentZoom() const override { return m_context.GetZoom(); }
    // The selection (or its points) is being dragged or nudged in the
    // active map: its items rebuild the parts a drag uncovers.
    bool IsDragInProgress() const override { return m_context.Moving; }
    // The colour palette chosen last in the active map ("My Palette" while
    // no map is open); a palette chosen with no map open is kept for none.
    wxString GetCurrentPaletteName() const override;
    void SetCurrentPaletteName(const wxString& name) override;
    std::vector<ColorPalette> GetPalettes() const override { return m_palettes; }
    std::vector<wxString> GetPaletteNames() const override { return m_paletteNames; }
    void SetPalettes(const std::vector<ColorPalette>& palettes, const std::vector<wxString>& names) override;
    int GetUndoDepth() const override { return m_advanced.GetUndoDepth(); }
    std::vector<bool> GetLayerExpansionStates() const override { return GetLayerGroupStates(); }
    void ShowInformation(const wxString& text) override;

private:
    void OnClose(wxCloseEvent& event);
    // Reads the features, textures and borders of the data folders (but the
    // hidden art sets) on a thread of its own while the frame makes its
    // windows; nothing else touches those libraries until ArtLoaded.
    void StartReadingArt(const std::vector<wxString>& hidden);
    // The frame with its feature, texture and border libraries read.
    const CMainFrameWx& ArtLoaded() const
    {
        if (m_artReading.valid())
            m_artReading.get();
        return *this;
    }
    void OnStartup(wxCommandEvent& event);
    void OnNewMapChoice(wxCommandEvent& event);
    // Map > Setup...: the new-map dialog on the open map; its changes are
    // one step "Change Map".
    void OnMapSetup(wxCommandEvent& event);
    void OnProjectionOptions(wxCommandEvent& event);
    void OnDocumentUpdated(wxCommandEvent& event);
    void OnViewDestroyed(wxCommandEvent& event);
    void OnResetWorkspace(wxCommandEvent& event);
    void InstallMenuBar(bool full);
    void SwitchMenuBar(bool full);
    // Shows the bar with its recent-maps menu; the old one is kept or deleted.
    void ShowBar(wxMenuBar* bar, wxMenu* recent, bool full, bool keepOld);
    void DropKeptMenuBar();
    void ReleaseRecentMenu();
    void CreateToolbars();
    void CreatePanes();
    // The side panes' least widths, taken from their controls.
    void FitSideColumns();
    // Keeps a shown, floating tutorial pane off the menu bar and the
    // toolbars: it is moved down (and right) into the frame's client area
    // below them when it lies higher.
    void PlaceTutorialPane();
    void CreateStatusBarFields();
    void ShowStatus(const wxString& status);
    // The first start, with no stored geometry: the frame fills the
    // display's client area and is maximised (a desktop without a window
    // manager maximises nothing). The area is the display's client area,
    // asked once for the start.
    void FillDisplay(const wxRect& area);
    // A stored size that the display cannot show whole fills it; one too
    // small to work in (a damaged entry) grows to kLeastFrameSize, within
    // the display.
    void FitToDisplay(const wxRect& area);
    void BindEventTable();

    // Program-defined events (MainFrameEventHandlers.cpp).
    void OnOpenFiles(wxCommandEvent& event);
    void OnCopyToFolderChoice(wxCommandEvent& event);
    void OnViewActivated(wxCommandEvent& event);
    void OnCanvasResized(wxCommandEvent& event);
    void OnStatusText(wxCommandEvent& event);
    // Takes what a tool said in the message field away while the field
    // still shows it (a placement that worked, a step of the history, a
    // map opened, shown or closed).
    void ClearToolMessage();
    void OnShorelineStatus(wxCommandEvent& event);
    void OnZoomChanged(wxCommandEvent& event);
    void OnZoomToFit(wxCommandEvent& event);
    void OnMiniMapUpdate(wxCommandEvent& event);
    void OnMiniMapNavigate(CMiniMapNavigateEvent& event);
    // The map of the active view as the mini map draws it (empty without a
    // view on a canvas).
    static CMiniMapSource ActiveMiniMapSource();
    // A picture of view's whole map fitted into the preview window of a
    // dialog about to open (null when none can be made).
    static std::unique_ptr<Gdiplus::Bitmap> RenderMapPreview(CQLMView& view, const wxWindow& preview);
    void OnToolChanged(wxCommandEvent& event);
    void OnToolSettingsChanged(CToolSettingsEvent& event);
    void OnFinishDrawing(wxCommandEvent& event);
    void OnPointsEditOperation(wxCommandEvent& event);
    void OnFeatureAdvance(wxCommandEvent& event);
    void OnClearContextPoints(wxCommandEvent& event);
    void OnSelectionChanged(wxCommandEvent& event);
    void OnDeselectAll(wxCommandEvent& event);
    void OnItemPropertiesChanged(CItemPropertiesEvent& event);
    void OnNamePropertiesChanged(CNamePropertiesEvent& event);
    void OnEditItemNote(wxCommandEvent& event);
    void OnClipboardFilled(wxCommandEvent& event);
    void OnPresetApplied(CPresetEvent& event);
    void OnPresetSaved(CPresetSavedEvent& event);
    void OnPresetBookmark(CPresetEvent& event);
    void OnRebuildLayers(wxCommandEvent& event);
    // A listing of the layers tree queued while one waits already is left
    // out: the one waiting lists the map as it is when it is handled (an
    // opened map asks for one as it is read and again as its view is
    // activated).
    void QueueEvent(wxEvent* event) override;
    void OnLayerGroupState(wxCommandEvent& event);
    // Opens and closes the layers tree's groups by the flags (tree walk
    // order), as the map kept them.
    void RestoreLayerGroupStates(const std::vector<bool>& states);
    void OnLayerNodeAdded(CLayerNodeEvent& event);
    void OnLayerNodeAddedQuiet(CLayerNodeEvent& event);
    void OnLayerNodesAdded(CLayerNodesEvent& event);
    void OnLayerNodeRemoved(CLayerNodeEvent& event);
    void OnLayerNodesRemoved(CLayerNodesEvent& event);
    void OnLayerChildrenChanged(CLayerNodeEvent& event);
    void OnLayerOrderChanged(CLayerNodeEvent& event);
    void OnLayerVisibilityChanged(CLayerNodesEvent& event);
    void OnLayersThaw(wxCommandEvent& event);
    void OnItemRenamed(CLayerNodeEvent& event);
    void OnLayerSelect(CLayerNodeEvent& event);
    // The layers tree selects the nodes of the view's selected items (its
    // selection is cleared first, with or without a view).
    void SyncLayerSelection(CQLMView* view);
    // The mode a selection of one child type hands its panel (labels on a
    // path, the kind of features); under the label tool the tool options
    // show no bar.
    void ShowSelectionPanelMode(CQLMView& view, int type, const CViewContext& context);
    // The transform bar with the selection's angle and size (unrotated
    // bounds or not), stored as the frame's selection record.
    void ShowTransformToolbar(CQLMView& view, int toolKind, double angle, bool unrotated);
    void OnLayerSelectionRedraw(wxCommandEvent& event);
    void OnLayerVisibilityToggled(CLayerNodeEvent& event);
    void OnLayerDelete(wxCommandEvent& event);
    void OnLayerCopy(wxCommandEvent& event);
    void OnLayerPaste(CLayerNodeEvent& event);
    void OnLayerDrop(CLayerNodeEvent& event);
    void OnLayerCenterOnItem(CLayerNodeEvent& event);
    void OnOpenLinkedFile(COpenLinkedFileEvent& event);

    // Commands and update rules (MainFrameCommands.cpp).
    void OnPostNewMapChoice(wxCommandEvent& event);
    void OnUpdateNewFromSelection(wxUpdateUIEvent& event);
    void OnUpdateNeedsView(wxUpdateUIEvent& event);
    // The map view's own commands that the view leaves to the frame:
    // disabled while no map is open.
    void OnUpdateViewCommand(wxUpdateUIEvent& event);
    void OnUpdateEnabled(wxUpdateUIEvent& event);
    void OnNotYetAvailable(wxCommandEvent& event);
    // File > "Save As Template..." and File > Export > "Location Notes..."
    // (MainFrameTemplates.cpp, with NewMapFromTemplate).
    void OnSaveAsTemplate(wxCommandEvent& event);
    void OnExportNotes(wxCommandEvent& event);
    // File > Export > Map..., Selection..., Area... (MainFrameExportCommands.cpp).
    void OnExportCommand(wxCommandEvent& event);
    // File > Print...: the print layout dialog, then the print job
    // (MainFramePrintCommand.cpp).
    void OnPrintCommand(wxCommandEvent& event);
    // Tools > Color Palettes...: the palette dialog in editor mode on the
    // store; the store takes its palettes back however it ends
    // (MainFramePalettes.cpp).
    void OnColorPalettes(wxCommandEvent& event);
    // Art Manager... (MainFrameArtManager.cpp).
    void OnArtManager(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnUpdateUndo(wxUpdateUIEvent& event);
    void OnUpdateRedo(wxUpdateUIEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnUpdateSelectAll(wxUpdateUIEvent& event);
    void OnDeselect(wxCommandEvent& event);
    void OnFullScreen(wxCommandEvent& event);
    void OnAutoReducePoints(wxCommandEvent& event);
    void OnUpdateAutoReducePoints(wxUpdateUIEvent& event);
    void OnAngleSnap(wxCommandEvent& event);
    void OnUpdateAngleSnap(wxUpdateUIEvent& event);
    void OnAngleStepChoice(wxCommandEvent& event);
    void OnUpdateAngleStep(wxUpdateUIEvent& event);
    void OnSnapModeChoice(wxCommandEvent& event);
    void OnUpdateSnapMode(wxUpdateUIEvent& event);
    void OnRulerUnitsChoice(wxCommandEvent& event);
    void OnUpdateRulerUnits(wxUpdateUIEvent& event);
    void OnTogglePane(wxCommandEvent& event);
    void OnUpdateTogglePane(wxUpdateUIEvent& event);
    void OnAppTheme(wxCommandEvent& event);
    void OnUpdateAppTheme(wxUpdateUIEvent& event);
    void OnIconColor(wxCommandEvent& event);
    void OnUpdateIconColor(wxUpdateUIEvent& event);
    void OnLanguage(wxCommandEvent& event);
    void OnUpdateLanguage(wxUpdateUIEvent& event);
    void OnResetAppSettings(wxCommandEvent& event);
    void OnAdvancedSettings(wxCommandEvent& event);
    void OnSizeSettings(wxCommandEvent& event);
    void OnAngleOptions(wxCommandEvent& event);
    void OnKeyboardShortcuts(wxCommandEvent& event);
    void OnPreviewQuality(wxCommandEvent& event);
    void OnUpdatePreviewQuality(wxUpdateUIEvent& event);
    void OnPreviewMode(wxCommandEvent& event);
    void OnUpdatePreviewMode(wxUpdateUIEvent& event);
    void OnTutorialMode(wxCommandEvent& event);
    void OnUpdateTutorialMode(wxUpdateUIEvent& event);
    void OnCheckForUpdates(wxCommandEvent& event);
    void OnOpenDocumentFile(wxCommandEvent& event);
    // Help > "About Quillmere...".
    void OnAbout(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnDropFiles(wxDropFilesEvent& event);
    void OnPaneClose(wxAuiManagerEvent& event);
    // The AUI pane a toggle command names; null for another id.
    wxAuiPaneInfo* FindTogglePane(int id);
    // The parts of the tool switch for a drawing tool and for the selection
    // and view tools (0 to 7).
    void PrepareDrawingTool(CQLMView& view, int toolId, bool changed, bool force);
    void PrepareSelectionTool(CQLMView& view, int toolKind, int toolId);
    // Steers the preset palette after a tool switch: the drawing tool's type
    // (in the theme of its latest recent preset), else the canvas or nothing.
    void ShowPresetsForTool(CQLMView& view, int toolId, int toolKind);
    // Undo or redo one step of the active map, then the tree, the
    // selection and the tool follow and the map is redrawn.
    void StepHistory(bool undo);

    // The frame's update-UI handlers, one entry of its table of bound handlers.
    CUpdateUiTable m_updateUi{*this};
    std::vector<std::unique_ptr<CToolSettings>> m_toolSettings;
    CSelectionToolSettings m_selection;
    int m_rulerUnit = 0;
    CPropertiesClipboard m_propertiesClipboard;
    int m_toolState = 0;
    double m_gestureRotation = 0;
    CQLMView* m_updatingView = nullptr;
    wxWeakRef<CQLMView> m_exportView;
    wxString m_exportFolder;
    CExportSettings m_exportSettings;
    std::vector<CItem*> m_clipboard;
    std::vector<CItem*> m_transfer;
    bool m_clipboardWasCut = false;
    wxAuiManager m_aui;
    CVersionNumber m_version;
    CAppSettings m_appSettings;
    CAdvancedSettingsRecord m_advanced;
    std::function<void(int)> m_autoSaveIntervalHandler;
    CViewContext m_context;
    mutable CPictureLibrary m_features;
    mutable CPictureLibrary m_textures;
    mutable CPictureLibrary m_borders;
    wxFileHistory* m_fileHistory = nullptr;
    std::vector<ColorPalette> m_palettes;
    std::vector<wxString> m_paletteNames;
    // Cleared by itself when the splash closed early (a key or a click).
    wxWeakRef<CSplashDlg> m_splash;
    bool m_noFiles = false;
    bool m_filesGiven = false;
    bool m_loadingFinished = false;
    bool m_hosting = false;
    // Watches for the first paint of a window of the frame (see Update).
    std::unique_ptr<wxEventFilter> m_firstPaintWatch;
    bool m_painted = false;
    CKeptThemeAttributes m_themeAttributes;
    // Ctrl+A, Tab, Return and default buttons alike in every field and
    // dialog while the frame lives.
    std::unique_ptr<CTextFieldKeys> m_fieldKeys;
    // The wheel over a closed dropdown scrolls its pane while the frame
    // lives.
    std::unique_ptr<CDropdownWheel> m_dropdownWheel;
    // The note editor, made once the frame is first shown and the program
    // waits, and reused for every note; it goes with the frame.
    std::unique_ptr<CKeptNoteEditor> m_noteEditor;
    std::function<void()> m_startupHandler;
    std::function<void()> m_closedHandler;

    std::vector<std::unique_ptr<CTextureSet>> m_textureSets;
    // The reading of the art libraries, waited for before they go.
    mutable std::future<void> m_artReading;
    CMiniMapWnd* m_miniMap = nullptr;
    CToolWnd* m_toolPalette = nullptr;
    // The palette pane's sizes in the layout as first made: those of the
    // palette when its buttons were made.
    mutable wxSize m_paletteBestSize;
    mutable wxSize m_paletteMinSize;
    CToolOptionsWndWx* m_toolOptions = nullptr;
    CLayersWnd* m_layers = nullptr;
    // The map whose items the layers tree last listed (only compared).
    const CQLMView* m_layersListed = nullptr;
    // Whether a listing of the layers tree is queued and not yet handled.
    bool m_layersListingQueued = false;
    CPresetPaletteWnd* m_presets = nullptr;
    CPropertiesWndWx* m_properties = nullptr;
    wxStatusBar* m_statusBar = nullptr;
    // The last text a tool put in the message field.
    wxString m_toolMessage;
    // The message names the tool its letter picked (SetCurrentTool takes
    // it back).
    bool m_toolMessageByKey = false;
    CTutorialWnd* m_tutorial = nullptr;
    std::array<wxAuiToolBar*, TOOLBAR_COUNT> m_toolbars{};
    // The places (layer, row, place) of the docked main toolbars before
    // FlowToolbars wrapped them; empty while they are the user's own.
    std::vector<std::tuple<int, int, int>> m_toolbarPlaces;
    wxChoice* m_unitsChoice = nullptr;
    wxChoice* m_snapChoice = nullptr;
    wxChoice* m_angleChoice = nullptr;
    bool m_fullMenuBar = false;
    // The bar's "Recent Maps" menu, which the file history keeps up to date.
    wxMenu* m_recentMenu = nullptr;
    // The bar not shown, detached from the frame, and its recent-maps menu,
    // which the file history leaves alone while it is kept.
    wxMenuBar* m_keptMenuBar = nullptr;
    wxMenu* m_keptRecentMenu = nullptr;
    wxString m_defaultLayout;
    wxString m_autoSaveWarning;
    std::array<wxBitmap, kToolbarImageCount> m_toolbarBitmaps;
    int m_mergeMode = 0;
    wxString m_fullScreenLayout;
    // The zoom the status bar shows (-1 before the first).
    double m_shownZoom = -1.0;

    wxDECLARE_EVENT_TABLE();
};
