#include "app/MainFrameWx.h"

#include "app/MainFrameIds.h"

#include "document/AtlavantDoc.h"
#include "document/ConfigFile.h"
#include "library/DataFileCheck.h"
#include "records/ItemTypes.h"
#include "items/base/Item.h"
#include "items/base/ItemRegistry.h"
#include "render/DataFolders.h"
#include "ui/MainFrameEvents.h"
#include "ui/NewMapDlg.h"
#include "ui/NotesEditDlg.h"
#include "ui/PresetPaletteWnd.h"
#include "ui/ImageThumbnails.h"
#include "ui/ResourceBitmap.h"
#include "ui/SplashDlg.h"
#include "ui/DockArt.h"
#include "ui/DropdownWheel.h"
#include "ui/TextFieldKeys.h"
#include "ui/TextureSet.h"
#include "ui/ToolOptionsWndWx.h"
#include "view/AtlavantDocManager.h"
#include "view/AtlavantDocWx.h"
#include "view/MessageBoxes.h"
#include "view/QLMView.h"
#include "view/ViewEvents.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/filehistory.h>
#include <wx/icon.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/persist/toplevel.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

// The frame's place in the settings. The close saves it while the frame is
// still shown (once hidden, the window manager withdraws the window and
// takes its maximised state away, so a close that took a moment would keep
// the frame's client area, un-maximised); the save when the frame is
// destroyed then leaves what the close kept. The object stays registered
// until then, since it watches the frame's destruction.
class CPersistentMainFrame : public wxPersistentTLW {
public:
    explicit CPersistentMainFrame(wxTopLevelWindow* frame) : wxPersistentTLW(frame) {}
    void Save() const override
    {
        if (!m_kept)
            wxPersistentTLW::Save();
    }
    // Saves the place as it is now, for good.
    void Keep()
    {
        Save();
        m_kept = true;
    }

private:
    bool m_kept = false;
};

// Found for the frame by wxPersistentRegisterAndRestore.
static wxPersistentObject* wxCreatePersistentObject(CMainFrameWx* frame)
{
    return new CPersistentMainFrame(frame);
}

namespace {

const wxString kFramePersistName = wxS("QLMMainFrame");
// The least size a stored window comes back at: the size the program first
// opens at, which holds the menus, the toolbars, the panes and some map.
const wxSize kLeastFrameSize(800, 600);

// The display window is on (the first one when it is on none).
unsigned DisplayOf(const wxWindow* window)
{
    const int index = wxDisplay::GetFromWindow(window);
    return index == wxNOT_FOUND ? 0u : unsigned(index);
}

// Sets painted at the first paint of a window of frame.
class CFirstPaintWatch : public wxEventFilter {
public:
    CFirstPaintWatch(const wxWindow* frame, bool& painted) : m_frame(frame), m_painted(painted)
    {
        wxEvtHandler::AddFilter(this);
    }
    ~CFirstPaintWatch() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (!m_painted && event.GetEventType() == wxEVT_PAINT)
            if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()))
                if (wxGetTopLevelParent(window) == m_frame)
                    m_painted = true;
        return Event_Skip;
    }

private:
    const wxWindow* m_frame;
    bool& m_painted;
};

// The frame's notebook of maps; until a window of the frame is first
// painted it paints nothing at once, as the frame does. Nor does it when it
// is resized by a layout: its docking manager invalidates it and paints at
// once at each new size, and with it all the frame owed (the map, the bars,
// the docks), at each layout of the frame, such as a properties section
// opened. The invalidated notebook is painted with the frame's next paint.
class CMapNotebook : public wxAuiMDIClientWindow {
public:
    CMapNotebook(wxAuiMDIParentFrame* frame, const bool& painted) : wxAuiMDIClientWindow(frame), m_painted(painted) {}
    void Update() override
    {
        if (m_painted && !m_resizing)
            wxAuiMDIClientWindow::Update();
    }

protected:
    void DoSetSize(int x, int y, int width, int height, int flags) override
    {
        const bool resizing = m_resizing;
        m_resizing = true;
        wxAuiMDIClientWindow::DoSetSize(x, y, width, height, flags);
        m_resizing = resizing;
    }

private:
    const bool& m_painted;
    bool m_resizing = false;
};

// Centres frame on its display as CentreOnScreen(wxBOTH) does, in the
// display's client area asked before (each ask waits on the display server)
// while the frame is still on that display: a maximised frame stays, any
// other is centred with its top left and then its bottom right corner
// brought onto the area.
void CentreOnDisplay(wxTopLevelWindow& frame, unsigned display, const wxRect& area)
{
    if (DisplayOf(&frame) != display) {
        frame.CentreOnScreen(wxBOTH);
        return;
    }
    if (frame.IsMaximized())
        return;
    wxRect rect = frame.GetRect().CentreIn(area, wxBOTH);
    rect.Offset(std::max(area.GetLeft() - rect.GetLeft(), 0), std::max(area.GetTop() - rect.GetTop(), 0));
    rect.Offset(std::min(area.GetRight() - rect.GetRight(), 0), std::min(area.GetBottom() - rect.GetBottom(), 0));
    frame.SetSize(rect, wxSIZE_ALLOW_MINUS_ONE);
}

}  // namespace

// The close handler sits in the static table so that it runs after the
// document-frame base's bound handler, which closes the documents first and
// vetoes the close when the user cancels.
wxBEGIN_EVENT_TABLE(CMainFrameWx, wxDocParentFrameAny<wxAuiMDIParentFrame>)
    EVT_CLOSE(CMainFrameWx::OnClose)
wxEND_EVENT_TABLE()

CMainFrameWx::CMainFrameWx() : m_noteEditor(std::make_unique<CKeptNoteEditor>())
{
    m_toolSettings = CItemRegistry::Instance().CreateAllToolSettings();
    m_context.PreviewQuality = 2;
}

CMainFrameWx::~CMainFrameWx()
{
    if (m_hosting) {
        wxConfigBase* config = wxConfigBase::Get();
        if (config)
            config->Write(kLayoutKey, m_aui.SavePerspective());
        m_aui.UnInit();
        // The menus go with the window; the file history outlives it.
        ReleaseRecentMenu();
        CQLMView::ClearActiveView();
        if (auto* manager = dynamic_cast<CAtlavantDocManager*>(m_docManager))
            manager->SetNewMapTarget(nullptr);
        SetActiveDocumentSource(nullptr);
        SetViewHost(nullptr);
        SetMainFrameAccess(nullptr);
        SetAppSettingsAccess({}, {});
    }
    // The maps closed and still being freed go with the frame whose
    // picture libraries they drew from.
    ReleaseRetiredMaps();
    for (CItem* item : m_clipboard)
        delete item;
    for (CItem* item : m_transfer)
        delete item;
}

wxVisualAttributes CMainFrameWx::GetDefaultAttributes() const
{
    return m_themeAttributes.Get(
        *this, [this] { return wxDocParentFrameAny<wxAuiMDIParentFrame>::GetDefaultAttributes(); });
}

bool CMainFrameWx::Create(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title,
                          const wxPoint& pos, const wxSize& size, long style, const wxString& name)
{
    if (!wxDocParentFrameAny<wxAuiMDIParentFrame>::Create(manager, parent, id, title, pos, size, style, name))
        return false;
    SetViewHost(this);
    SetMainFrameAccess(this);
    SetAppSettingsAccess([this] { return m_appSettings; },
                         [this](const CAppSettings& settings) {
                             // A dialog's "Don't ask this again".
                             m_appSettings = settings;
                             KeepSettings();
                         });
    // The model's active document is the active view's.
    SetActiveDocumentSource([] {
        CQLMView* view = GetActiveView();
        return view ? view->GetMapDocument() : nullptr;
    });
    m_hosting = true;
    m_fieldKeys = std::make_unique<CTextFieldKeys>();
    m_dropdownWheel = std::make_unique<CDropdownWheel>();
    // The New command of the document manager asks the frame for the map.
    if (auto* maps = dynamic_cast<CAtlavantDocManager*>(manager))
        maps->SetNewMapTarget(this);
    BindEventTable();

    m_firstPaintWatch = std::make_unique<CFirstPaintWatch>(this, m_painted);
    Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& event) {
        m_themeAttributes.Forget();
        event.Skip();
    });
    m_aui.SetManagedWindow(this);
    // The docks drawn where a paint of the frame has to draw.
    m_aui.SetArtProvider(new CDockArt);
    m_aui.SetFlags(m_aui.GetFlags() ^ (wxAUI_MGR_TRANSPARENT_DRAG | wxAUI_MGR_LIVE_RESIZE));
    // The docking manager lays the whole frame out again and paints it at
    // once on every size notice of the frame. The toolkit sends one also
    // when the frame's client area kept its size (a map's window made or
    // closed, the tool palette shown): the layout the manager last made
    // stands then, and the notice goes no further.
    m_aui.Bind(wxEVT_SIZE, [this, laidOut = wxSize()](wxSizeEvent& event) mutable {
        const wxSize client = GetClientSize();
        if (client == laidOut)
            return;
        laidOut = client;
        // The toolbars take the rows the new width needs before the
        // manager lays the frame out.
        FlowToolbars();
        event.Skip();
        // The options bar, whose pane may keep its width, fits the part of
        // it the new width leaves in view once the frame is laid out.
        CallAfter([this] {
            if (m_toolOptions)
                m_toolOptions->FitToRoom();
        });
    });

    // Pictures that are missing stay empty; loading them logs nothing.
    wxLogNull quiet;
    const wxString iconPath = GetResourceFolder() + wxS("/qlm.ico");
    if (wxFileExists(iconPath)) {
        wxIcon icon(iconPath, wxBITMAP_TYPE_ICO);
        if (icon.IsOk())
            SetIcon(icon);
    }

    const bool restored = wxPersistentRegisterAndRestore(this, kFramePersistName);
    // The area of the display the frame is on, asked once: each ask waits on
    // the display server. Filling it leaves the frame on that display.
    const unsigned display = DisplayOf(this);
    const wxRect area = wxDisplay(display).GetClientArea();
    if (!restored)
        FillDisplay(area);
    FitToDisplay(area);
    m_version = GetApplicationVersion();
    wxConfigBase* config = wxConfigBase::Get();
    const std::vector<wxString> hidden = config ? ReadArtFolders(*config) : std::vector<wxString>();
    StartReadingArt(hidden);

    // No splash without its picture.
    const wxBitmap splash = ScaleBitmap(LoadResourceBitmap(wxS("/Logos/SplashLogo.png")), GetContentScaleFactor());
    if (splash.IsOk()) {
        m_splash = new CSplashDlg(splash, wxSPLASH_CENTRE_ON_SCREEN, -1, nullptr);
        wxTheApp->Yield(true);
    }

    ShowStatus(_("Initializing UI..."));
    std::srand(unsigned(std::time(nullptr)));
    CreateToolbarsAndPanes();
    CentreOnDisplay(*this, display, area);
    ShowStatus(_("Loading features..."));
    ArtLoaded();
    ShowStatus(_("Loading textures..."));
    for (const wxString& folder : GetDataFolders(DATA_TEXTURES))
        LoadTextureSets(folder, hidden);
    ShowStatus(_("Loading borders..."));
    for (const wxString& folder : GetDataFolders(DATA_COLOR_PALETTES))
        LoadColorPalettes(folder);
    ShowStatus(_("Loading presets..."));
    // The files of the user's folders that cannot be read are found now,
    // to be told of in one message once the start has finished.
    CheckUserDataFiles();
    m_presets->SetPictureLibrary(&m_textures);
    m_presets->ReloadPresets();
    // The toolbars and the menu bar were made in the icon colour.
    ApplyIconColourToPanes();
    ShowStatus(_("Finished loading..."));

    m_loadingFinished = true;
    // Its own close handling destroys it.
    if (m_splash && !m_splash->IsBeingDeleted())
        m_splash->Close();
    m_splash.Release();
    wxQueueEvent(this, new wxCommandEvent(StartupEvent, 0));
    return true;
}

void CMainFrameWx::StartReadingArt(const std::vector<wxString>& hidden)
{
    ArtLoaded();
    // The art that ships with the program, then the user's own. Only the
    // file system is read there: the pictures open when first drawn.
    m_artReading = std::async(std::launch::async, [this, hidden, features = GetDataFolders(DATA_FEATURES),
                                                   textures = GetDataFolders(DATA_TEXTURES),
                                                   borders = GetDataFolders(DATA_BORDERS)] {
        wxLogNull quiet;
        for (const wxString& folder : features)
            LoadFeatures(folder, hidden, 0);
        for (const wxString& folder : textures)
            LoadTextures(folder, hidden);
        for (const wxString& folder : borders)
            LoadBorders(folder, hidden);
    });
}

void CMainFrameWx::ShowStatus(const wxString& status)
{
    // The splash may have closed itself on a key or a click.
    if (m_splash && !m_splash->IsBeingDeleted())
        m_splash->UpdateStatus(status, m_version.Format());
}

void CMainFrameWx::FillDisplay(const wxRect& area)
{
    SetSize(area);
    Maximize();
}

void CMainFrameWx::FitToDisplay(const wxRect& area)
{
    const wxSize size = GetSize();
    if (size.x < 0 || size.y < 0 || size.x > area.width || size.y > area.height) {
        Move(0, 0);
        SetSize(area.width, area.height);
        return;
    }
    const wxSize least(std::min(kLeastFrameSize.x, area.width), std::min(kLeastFrameSize.y, area.height));
    if (size.x >= least.x && size.y >= least.y)
        return;
    wxRect grown(GetPosition(), wxSize(std::max(size.x, least.x), std::max(size.y, least.y)));
    // Whole on the display.
    grown.x = std::clamp(grown.x, area.x, area.GetRight() + 1 - grown.width);
    grown.y = std::clamp(grown.y, area.y, area.GetBottom() + 1 - grown.height);
    SetSize(grown);
}

void CMainFrameWx::KeepSettings()
{
    if (wxConfigBase* config = wxConfigBase::Get(false)) {
        WriteAppSettings(*config, m_appSettings, m_advanced);
        FlushConfig(*config);
    }
}

void CMainFrameWx::OnClose(wxCloseEvent& event)
{
    // The documents are closed by now (the base's handler ran first): the
    // auto-save copies are kept or removed.
    if (m_closedHandler)
        m_closedHandler();
    wxConfigBase* config = wxConfigBase::Get();
    if (config)
        WriteAppSettings(*config, m_appSettings, m_advanced);
    // The window's place is kept while it is still shown (see
    // CPersistentMainFrame).
    if (auto* place = dynamic_cast<CPersistentMainFrame*>(wxPersistenceManager::Get().Find(this)))
        place->Keep();
    Hide();
    event.Skip();
}

void CMainFrameWx::OnNewMapChoice(wxCommandEvent& event)
{
    switch (event.GetInt()) {
    case 0: NewMap(int(event.GetExtraLong())); break;
    case 1: NewMapFromSelection(); break;
    case 2: NewMapFromArea(); break;
    case 3: NewMapFromTemplate(); break;
    case 4: ImportSvg(); break;
    case 5: ImportShapeFile(); break;
    default: break;
    }
}

void CMainFrameWx::KeepNewMapTheme(const wxString& theme)
{
    m_appSettings.m_newMapTheme = theme;
    // Kept at once, not only when the program ends: one killed later still
    // opens the next New Map on this theme.
    KeepSettings();
}

void CMainFrameWx::StartThemeToolPens(const CMapTheme& theme)
{
    for (int code = 1; code < kItemTypeCount; ++code) {
        const auto type = static_cast<ItemType>(code);
        const int pen = theme.GetToolPen(type);
        if (pen < 0)
            continue;
        if (CToolSettings* settings = GetToolSettings(GetToolOfItemType(type)))
            settings->PenType = pen;
    }
}

void CMainFrameWx::NewMap(int newMapNumber)
{
    if (!m_docManager)
        return;
    CNewMapDlg dialog(m_appSettings.m_appTheme, m_appSettings.m_appColor, nullptr, CNewMapDlg::kDialogId,
                      _("New Map"));
    dialog.SetUntitledNumber(newMapNumber);
    dialog.SetMode(NEW_MAP_DLG_NEW_MAP);
    dialog.SetLibraries(&m_textures, &m_features);
    // The dialog opens on the theme the last new map was made with.
    CMapTheme last;
    last.SetName(m_appSettings.m_newMapTheme);
    dialog.SetTheme(last);
    if (dialog.ShowModal() != wxID_OK)
        return;
    KeepNewMapTheme(dialog.GetTheme().GetName());
    wxDocument* document = m_docManager->CreateDocument(wxString(), wxDOC_NEW);
    CAtlavantDoc* map = GetMapDocument(document);
    if (!map)
        return;
    const wxString name = dialog.GetMapName();
    document->SetTitle(name);
    document->SetFilename(name, true);
    map->SetTitle(name);
    const CMapTheme theme = dialog.GetTheme();
    map->SetUpNewMap(theme, dialog.GetMapSettings());
    StartThemeToolPens(theme);
    NotifyDataRecovery(map, RECOVERY_NEW);
    document->UpdateAllViews();
    SelectPresetTheme(theme.GetName());
}

void CMainFrameWx::Update()
{
    if (m_painted)
        wxDocParentFrameAny<wxAuiMDIParentFrame>::Update();
}

wxAuiMDIClientWindow* CMainFrameWx::OnCreateClient()
{
    return new CMapNotebook(this, m_painted);
}

void CMainFrameWx::OnStartup(wxCommandEvent&)
{
    Show();
    Raise();
    Refresh();
    if (m_startupHandler)
        m_startupHandler();
}

CToolSettings* CMainFrameWx::GetToolSettings(int toolId)
{
    if (toolId < 0 || size_t(toolId) >= m_toolSettings.size())
        return nullptr;
    return m_toolSettings[size_t(toolId)].get();
}

void CMainFrameWx::SetPalettes(const std::vector<ColorPalette>& palettes, const std::vector<wxString>& names)
{
    m_palettes = palettes;
    m_paletteNames = names;
}

void CMainFrameWx::ShowInformation(const wxString& text)
{
    ShowMessageBox(text, false);
}

void CMainFrameWx::ShowAutoSaveWarning(const wxString& warning)
{
    constexpr int kMainField = 1;
    if (!m_statusBar || m_statusBar->GetFieldsCount() <= kMainField)
        return;
    if (!warning.empty())
        m_statusBar->SetStatusText(warning, kMainField);
    else if (!m_autoSaveWarning.empty() && m_statusBar->GetStatusText(kMainField) == m_autoSaveWarning)
        m_statusBar->SetStatusText(wxString(), kMainField);
    m_autoSaveWarning = warning;
}
