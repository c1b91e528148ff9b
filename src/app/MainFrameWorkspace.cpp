// The main frame's workspace: the five toolbars with their images, the seven
// panes around the tabbed maps, the status bar, the default and the stored
// layout, and the frame's reactions that show and hide them.
#include "app/MainFrameWx.h"

#include "app/MainFrameIds.h"
#include "document/AtlavantDoc.h"
#include "render/DataFolders.h"
#include "ui/AngleOptionsDlg.h"
#include "ui/LayersWnd.h"
#include "ui/MiniMapWnd.h"
#include "ui/PresetPaletteWnd.h"
#include "ui/PropertiesWndWx.h"
#include "ui/ResourceBitmap.h"
#include "ui/TextureSet.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/ToolWnd.h"
#include "ui/TutorialWnd.h"
#include "view/ItemNames.h"
#include "view/QLMView.h"
#include "view/ViewCommands.h"
#include "view/ViewEvents.h"

#include <wx/aui/auibar.h>
#include <wx/aui/dockart.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/translation.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The toolbar images: name, toolbar and the command of the tool that shows
// it. The names are the files' names under "Toolbar Buttons/<set>/".
struct ToolbarImage {
    const wchar_t* name;
    MainToolbar toolbar;
    int command;
};

const ToolbarImage kToolbarImages[] = {
    {L"New", TOOLBAR_FILE, wxID_NEW},
    {L"OpenFile", TOOLBAR_FILE, wxID_OPEN},
    {L"Save", TOOLBAR_FILE, wxID_SAVE},
    {L"Print", TOOLBAR_FILE, 8020},
    {L"ExportMap", TOOLBAR_FILE, 8012},
    {L"Cut", TOOLBAR_EDIT, 8025},
    {L"Copy", TOOLBAR_EDIT, 8026},
    {L"Paste", TOOLBAR_EDIT, 8027},
    {L"FlipHorz", TOOLBAR_EDIT, 8035},
    {L"FlipVert", TOOLBAR_EDIT, 8036},
    {L"RotateCW", TOOLBAR_EDIT, 8037},
    {L"RotateCCW", TOOLBAR_EDIT, 8038},
    {L"AlignLeft", TOOLBAR_EDIT, 8040},
    {L"AlignRight", TOOLBAR_EDIT, 8041},
    {L"AlignTop", TOOLBAR_EDIT, 8042},
    {L"AlignBottom", TOOLBAR_EDIT, 8043},
    {L"AlignVert", TOOLBAR_EDIT, 8044},
    {L"AlignHorzt", TOOLBAR_EDIT, 8045},
    {L"CenterHorz", TOOLBAR_EDIT, 8047},
    {L"CenterVert", TOOLBAR_EDIT, 8048},
    {L"Link", TOOLBAR_EDIT, 8061},
    {L"LinkOff", TOOLBAR_EDIT, 8062},
    {L"LockPosition", TOOLBAR_EDIT, 8063},
    {L"LockProperties", TOOLBAR_EDIT, 8064},
    {L"Rulers", TOOLBAR_VIEW, 8086},
    {L"Guideline", TOOLBAR_VIEW, 8094},
    {L"ZoomIn", TOOLBAR_VIEW, 8097},
    {L"ZoomOut", TOOLBAR_VIEW, 8098},
    {L"ZoomChoose", TOOLBAR_VIEW, 8099},
    {L"ShowGrid", TOOLBAR_MAP, 8072},
    {L"ShowProjection", TOOLBAR_MAP, 8079},
    {L"ShoreLines", TOOLBAR_MAP, 8083},
    {L"Borders", TOOLBAR_MAP, 8081},
    {L"AngleSnap", TOOLBAR_TOOL, 8106},
    {L"ArtManager", TOOLBAR_TOOL, 8109},
};
static_assert(std::size(kToolbarImages) == CMainFrameWx::kToolbarImageCount);

// What a toolbar holds, in order.
enum class ToolKind { Normal, Check, Separator, UnitsChoice, SnapChoice, AngleChoice };

struct ToolEntry {
    int command;
    ToolKind kind;
    const char* tooltip;
};

const ToolEntry kFileTools[] = {
    {wxID_NEW, ToolKind::Normal, wxTRANSLATE("Create a new map")},
    {wxID_OPEN, ToolKind::Normal, wxTRANSLATE("Open an existing map")},
    {wxID_SAVE, ToolKind::Normal, wxTRANSLATE("Save current map")},
    {0, ToolKind::Separator, ""},
    {8020, ToolKind::Normal, wxTRANSLATE("Print current map")},
    {8012, ToolKind::Normal, wxTRANSLATE("Export map to other file formats")},
};

const ToolEntry kEditTools[] = {
    {8025, ToolKind::Normal, wxTRANSLATE("Cut the selection and put it on the Clipboard")},
    {8026, ToolKind::Normal, wxTRANSLATE("Copy the selection and put it on the Clipboard")},
    {8027, ToolKind::Normal, wxTRANSLATE("Insert Clipboard contents")},
    {0, ToolKind::Separator, ""},
    {8035, ToolKind::Normal, wxTRANSLATE("Flip Horizontal Axis")},
    {8036, ToolKind::Normal, wxTRANSLATE("Flip Vertical Axis")},
    {8037, ToolKind::Normal, wxTRANSLATE("Rotate clockwise 90 degrees")},
    {8038, ToolKind::Normal, wxTRANSLATE("Rotate counter-clockwise 90 degrees")},
    {0, ToolKind::Separator, ""},
    {8040, ToolKind::Normal, wxTRANSLATE("Align items left edges")},
    {8041, ToolKind::Normal, wxTRANSLATE("Align items right edges")},
    {8042, ToolKind::Normal, wxTRANSLATE("Align items top edges")},
    {8043, ToolKind::Normal, wxTRANSLATE("Align items bottom edges")},
    {8044, ToolKind::Normal, wxTRANSLATE("Align items vertical centers")},
    {8045, ToolKind::Normal, wxTRANSLATE("Align items horizontal centers")},
    {0, ToolKind::Separator, ""},
    {8047, ToolKind::Normal, wxTRANSLATE("Center horizontally on map")},
    {8048, ToolKind::Normal, wxTRANSLATE("Center vertically on map")},
    {0, ToolKind::Separator, ""},
    {8061, ToolKind::Normal, wxTRANSLATE("Group multiple items")},
    {8062, ToolKind::Normal, wxTRANSLATE("Disband a group")},
    {8063, ToolKind::Check, wxTRANSLATE("Locks from being moved")},
    {8064, ToolKind::Check, wxTRANSLATE("Locks properties from being changed")},
};

const ToolEntry kViewTools[] = {
    {8086, ToolKind::Check, wxTRANSLATE("Show or hide the ruler")},
    {ID_UNITS_CHOICE, ToolKind::UnitsChoice, ""},
    {0, ToolKind::Separator, ""},
    {8094, ToolKind::Normal, wxTRANSLATE("Add a new guideline")},
    {0, ToolKind::Separator, ""},
    {8097, ToolKind::Normal, wxTRANSLATE("Zoom into map")},
    {8098, ToolKind::Normal, wxTRANSLATE("Zoom out of map")},
    {8099, ToolKind::Normal, wxTRANSLATE("Choose a custom zoom")},
};

const ToolEntry kMapTools[] = {
    {8072, ToolKind::Check, wxTRANSLATE("Toggle Grid")},
    {ID_SNAP_CHOICE, ToolKind::SnapChoice, ""},
    {0, ToolKind::Separator, ""},
    {8079, ToolKind::Check, wxTRANSLATE("Toggle Projection Overlay")},
    {0, ToolKind::Separator, ""},
    {8083, ToolKind::Check, wxTRANSLATE("Toggle Shorelines")},
    {0, ToolKind::Separator, ""},
    {8081, ToolKind::Check, wxTRANSLATE("Toggle map borders")},
};

const ToolEntry kToolTools[] = {
    {8106, ToolKind::Check, wxTRANSLATE("Toggle Angle Snap for drawing tools.")},
    {ID_ANGLE_CHOICE, ToolKind::AngleChoice, ""},
    {8109, ToolKind::Normal, wxTRANSLATE("Opens Art Manager Window")},
};

struct ToolbarTable {
    const wchar_t* paneName;
    int windowId;
    const ToolEntry* tools;
    size_t count;
};

const ToolbarTable kToolbarTables[TOOLBAR_COUNT] = {
    {L"File Toolbar", ID_FILE_TOOLBAR, kFileTools, std::size(kFileTools)},
    {L"Edit Toolbar", ID_EDIT_TOOLBAR, kEditTools, std::size(kEditTools)},
    {L"View Toolbar", ID_VIEW_TOOLBAR, kViewTools, std::size(kViewTools)},
    {L"Map Toolbar", ID_MAP_TOOLBAR, kMapTools, std::size(kMapTools)},
    {L"Tool Toolbar", ID_TOOL_TOOLBAR, kToolTools, std::size(kToolTools)},
};

// The pane names of the stored layout (never translated).
const wxString kToolOptionsPane = wxS("Tool Options Window");
const wxString kToolPalettePane = wxS("Map Tools");
const wxString kMiniMapPane = wxS("Mini Map");
const wxString kLayersPane = wxS("Layers");
const wxString kPresetsPane = wxS("Presets");
const wxString kPropertiesPane = wxS("Properties");
const wxString kTutorialPane = wxS("Tutorial Window");

// The tool options' pane is as large as its window asks, whatever a layout
// said: the frame's first layout is taken before any tool has filled the
// bar, and gives it no size.
void FitToolOptionsPane(wxAuiManager& aui, const wxWindow& options)
{
    aui.GetPane(kToolOptionsPane).BestSize(options.GetBestSize());
}

wxString Translated(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

// The image of a tool's command on its toolbar; -1 for none.
int FindToolbarImage(MainToolbar toolbar, int command)
{
    for (size_t i = 0; i < std::size(kToolbarImages); ++i)
        if (kToolbarImages[i].toolbar == toolbar && kToolbarImages[i].command == command)
            return int(i);
    return -1;
}

wxChoice* MakeChoice(wxWindow* parent, int id, const wxArrayString& entries, const wxString& selection)
{
    auto* choice = new wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, entries, 0);
    choice->SetStringSelection(selection);
    return choice;
}

// A pane of the left or right dock with its caption, first as large as
// given; how narrow the user may make it follows its window (see
// FitSideColumns).
wxAuiPaneInfo DockedPane(const wxString& name, const char* caption, wxSize size)
{
    return wxAuiPaneInfo()
        .Name(name)
        .Caption(Translated(caption))
        .BestSize(size)
        .MinSize(wxSize(1, size.y))
        .TopDockable(false)
        .BottomDockable(false)
        .DestroyOnClose(false)
        .Resizable(true);
}

// A toolbar of the frame. Its size handling never paints at once, and
// nothing does until its first paint (with the frame's first paint): the
// toolkit's immediate paint waits for the display server to finish all it
// was sent and then paints every part of the frame that waits for a paint,
// for each toolbar and each layout (the start, and a map's window shown or
// closed, lay the frame out several times). Its paint is asked for all the
// same and comes with the frame's next one.
class CFrameToolBar : public wxAuiToolBar {
public:
    CFrameToolBar(wxWindow* parent, wxWindowID id, long style)
        : wxAuiToolBar(parent, id, wxDefaultPosition, wxDefaultSize, style)
    {
        Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            m_painted = true;
            event.Skip();
        });
        Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            m_sizing = true;
            OnSize(event);
            m_sizing = false;
        });
    }
    void Update() override
    {
        if (m_painted && !m_sizing)
            wxAuiToolBar::Update();
    }

private:
    bool m_painted = false;
    bool m_sizing = false;
};

// The frame's status bar. The toolkit's bar paints at once, at each new
// text of a field, everything the frame has owed since its last paint (the
// map, the panes): at each move of the pointer over the map for the
// coordinates' field. A field's new text is painted with the frame's next
// paint instead, a few milliseconds later, but for the message field's,
// which may tell of a long step about to begin.
class CFrameStatusBar : public wxStatusBar {
public:
    using wxStatusBar::wxStatusBar;

protected:
    void DoUpdateStatusText(int number) override
    {
        if (number == kStatusMessageField) {
            wxStatusBar::DoUpdateStatusText(number);
            return;
        }
        wxRect field;
        if (GetFieldRect(number, field))
            RefreshRect(field, true);
    }
};

}  // namespace

const wchar_t* CMainFrameWx::GetToolbarImageName(size_t index)
{
    return index < std::size(kToolbarImages) ? kToolbarImages[index].name : L"";
}

void CMainFrameWx::CreateToolbarsAndPanes()
{
    BuildNoDocumentMenuBar();
    CreateToolbars();
    CreatePanes();
    CreateStatusBarFields();
    m_defaultLayout = m_aui.SavePerspective();
    // The toolbars were made with the small images.
    if (m_appSettings.m_menuToolUiSize != 0)
        LoadToolbarBitmaps(m_appSettings.m_menuToolUiSize);
    RefreshToolbarBitmaps();
    // The stored arrangement, as the user left it; the layout is not
    // checked here (the manager refuses what it cannot read).
    wxConfigBase* config = wxConfigBase::Get();
    wxString stored;
    if (config && config->Read(kLayoutKey, &stored))
        LoadLayout(stored);
    // A pane the stored arrangement shows keeps the sizes it gave.
    BuildShownPanes();
    DragAcceptFiles(true);
    FitToolOptionsPane(m_aui, *m_toolOptions);
    FlowToolbars();
    m_aui.Update();
}

void CMainFrameWx::CreateToolbars()
{
    for (int index = 0; index < TOOLBAR_COUNT; ++index) {
        const ToolbarTable& table = kToolbarTables[index];
        auto* bar = new CFrameToolBar(this, table.windowId, wxAUI_TB_GRIPPER);
        m_toolbars[size_t(index)] = bar;
        // Every tool is first added with its small image.
        if (index == TOOLBAR_FILE)
            LoadToolbarBitmaps(0);
        for (size_t t = 0; t < table.count; ++t) {
            const ToolEntry& tool = table.tools[t];
            switch (tool.kind) {
            case ToolKind::Separator:
                bar->AddSeparator();
                break;
            case ToolKind::UnitsChoice: {
                wxArrayString units;
                for (const char* unit : {wxTRANSLATE("Pixels"), wxTRANSLATE("Inches"), wxTRANSLATE("Centimeters"), wxTRANSLATE("Millimeters"), wxTRANSLATE("World Units")})
                    units.Add(Translated(unit));
                m_unitsChoice = MakeChoice(bar, tool.command, units, Translated(wxTRANSLATE("Pixels")));
                bar->AddControl(m_unitsChoice, wxString());
                break;
            }
            case ToolKind::SnapChoice: {
                wxArrayString modes;
                for (const char* mode : {wxTRANSLATE("Snap Edge"), wxTRANSLATE("Snap Center"), wxTRANSLATE("No Snap")})
                    modes.Add(Translated(mode));
                m_snapChoice = MakeChoice(bar, tool.command, modes, Translated(wxTRANSLATE("No Snap")));
                bar->AddControl(m_snapChoice, wxString());
                break;
            }
            case ToolKind::AngleChoice: {
                wxArrayString angles;
                for (int angle : CAngleOptionsDlg::kSteps)
                    angles.Add(CAngleOptionsDlg::StepText(angle));
                m_angleChoice = MakeChoice(bar, tool.command, angles, CAngleOptionsDlg::StepText(45));
                bar->AddControl(m_angleChoice, wxString());
                break;
            }
            default: {
                const int image = FindToolbarImage(MainToolbar(index), tool.command);
                const wxBitmap bitmap = image >= 0 ? m_toolbarBitmaps[size_t(image)] : wxBitmap();
                bar->AddTool(tool.command, wxString(), bitmap, wxBitmapBundle(),
                             tool.kind == ToolKind::Check ? wxITEM_CHECK : wxITEM_NORMAL, Translated(tool.tooltip),
                             wxString(), nullptr);
                break;
            }
            }
        }
        bar->Realize();
        m_aui.AddPane(bar, wxAuiPaneInfo()
                               .Name(table.paneName)
                               .ToolbarPane()
                               .Top()
                               .Row(0)
                               .Position(0)
                               .LeftDockable(false)
                               .RightDockable(false)
                               .CaptionVisible(false)
                               .CloseButton(false)
                               .DestroyOnClose(false)
                               .Resizable(false)
                               .Floatable(false)
                               .Gripper(true)
                               .PaneBorder(false));
    }
}

void CMainFrameWx::CreatePanes()
{
    const int iconSize = m_appSettings.m_menuToolUiSize;

    m_toolOptions = new CToolOptionsWndWx(this, ID_TOOL_OPTIONS_PANE, wxDefaultPosition,
                                          wxSize(FromDIP(1200), -1), wxTAB_TRAVERSAL);
    // The colour set first: the toolbars read their images of the size in
    // the user's colours only.
    m_toolOptions->SetAppColor(m_appSettings.m_appColor);
    m_toolOptions->SetIconSize(iconSize);
    m_toolOptions->SetName(kToolOptionsPane);
    m_aui.AddPane(m_toolOptions, wxAuiPaneInfo()
                                     .Name(kToolOptionsPane)
                                     .ToolbarPane()
                                     .Top()
                                     .Layer(10)
                                     .Row(1)
                                     .Position(0)
                                     .LeftDockable(false)
                                     .RightDockable(false)
                                     .CaptionVisible(false)
                                     .CloseButton(false)
                                     .DestroyOnClose(false)
                                     .Resizable(false)
                                     .Gripper(true)
                                     .PaneBorder(false));

    // Hidden until a map opens: its buttons are made when it is first shown.
    m_toolPalette = new CToolWnd(this, ID_TOOL_PALETTE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                                 CToolWnd::WithoutControls{});
    m_toolPalette->SetUISize(iconSize);
    // Docked beside the map, so that it covers none of it, whatever the
    // screen; the user may still float it.
    m_aui.AddPane(m_toolPalette, wxAuiPaneInfo()
                                     .Name(kToolPalettePane)
                                     .ToolbarPane()
                                     .Left()
                                     .Layer(10)
                                     .Position(0)
                                     .MinSize(FromDIP(wxSize(150, 500)))
                                     .TopDockable(false)
                                     .BottomDockable(false)
                                     .CloseButton(false)
                                     .DestroyOnClose(false)
                                     .Resizable(false)
                                     .GripperTop(true)
                                     .Hide());

    m_miniMap = new CMiniMapWnd(this, ID_MINI_MAP_PANE, wxDefaultPosition, wxSize(250, 250),
                                wxTAB_TRAVERSAL | wxNO_BORDER);
    // A rebuild that waited renders the active view's map as it is then.
    m_miniMap->SetSource(&CMainFrameWx::ActiveMiniMapSource);
    m_aui.AddPane(m_miniMap, DockedPane(kMiniMapPane, wxTRANSLATE("Mini Map"), FromDIP(wxSize(330, 250))).Left().Position(0));
    // The mini map keeps its least height; the layers take the rest.
    m_aui.GetPane(kMiniMapPane).dock_proportion = 1;

    m_layers = new CLayersWnd(this, ID_LAYERS_PANE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_layers->SetUiSize(iconSize);
    m_aui.AddPane(m_layers, DockedPane(kLayersPane, wxTRANSLATE("Layers"), FromDIP(wxSize(330, 200))).Left().Position(1));

    m_presets = new CPresetPaletteWnd;
    m_presets->SetUISizes(iconSize, m_appSettings.m_presetUiSize);
    m_presets->SetAppColor(m_appSettings.m_appColor);
    m_presets->Create(this, ID_PRESET_PANE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_aui.AddPane(m_presets, DockedPane(kPresetsPane, wxTRANSLATE("Presets"), FromDIP(wxSize(330, 300))).Right().Position(1));
    // The presets keep their least height; the properties below take the
    // rest, so that the longest panel (the feature panel with its symbols)
    // fits.
    m_aui.GetPane(kPresetsPane).dock_proportion = 1;

    m_properties = new CPropertiesWndWx;
    m_properties->SetArtSources(&m_textureSets, &m_textures, &m_features);
    m_properties->SetIconSizes(iconSize, m_appSettings.m_featureUiSize);
    m_properties->Create(this, ID_PROPERTIES_PANE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_properties->SetAppColor(m_appSettings.m_appColor);
    m_properties->SetCopyToFolderOptions(m_appSettings.m_askAboutFolder, m_appSettings.m_copyToFolder);
    m_aui.AddPane(m_properties, DockedPane(kPropertiesPane, wxTRANSLATE("Properties"), FromDIP(wxSize(330, 300)))
                                    .Right()
                                    .Position(1)
                                    .FloatingPosition(280, 600));

    // Its texts are read when it is first shown.
    m_tutorial = new CTutorialWnd(this, ID_TUTORIAL_PANE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                                  CTutorialWnd::WithoutControls{});
    m_aui.AddPane(m_tutorial,
                  DockedPane(kTutorialPane, wxTRANSLATE("Tutorial"), FromDIP(wxSize(330, 360))).Float().Left().Layer(0).Hide());
    FitSideColumns();
}

void CMainFrameWx::FitSideColumns()
{
    // A side column is as narrow as the user drags it, down to what its
    // panes' controls need side by side: the layers' buttons, the presets'
    // tabs, the map's panel (a wider panel scrolls across). The mini map
    // and the tutorial draw at any width. The least width holds the
    // pane's border as well.
    const int border = 2 * m_aui.GetArtProvider()->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
    for (wxWindow* window : {static_cast<wxWindow*>(m_layers), static_cast<wxWindow*>(m_presets)}) {
        wxAuiPaneInfo& pane = m_aui.GetPane(window);
        if (pane.IsOk() && window->GetSizer())
            pane.MinSize(wxSize(window->GetSizer()->CalcMin().x + border, pane.min_size.y));
    }
    if (wxAuiPaneInfo& pane = m_aui.GetPane(m_properties); pane.IsOk())
        pane.MinSize(wxSize(m_properties->GetLeastPaneWidth() + border, pane.min_size.y));
    for (const wxString& name : {kMiniMapPane, kTutorialPane}) {
        wxAuiPaneInfo& pane = m_aui.GetPane(name);
        if (pane.IsOk())
            pane.MinSize(wxSize(FromDIP(80), pane.min_size.y));
    }
}

void CMainFrameWx::CreateStatusBarFields()
{
    m_statusBar = new CFrameStatusBar(this, ID_STATUS_BAR,
                                      wxSTB_SIZEGRIP | wxSTB_SHOW_TIPS | wxSTB_ELLIPSIZE_END |
                                          wxFULL_REPAINT_ON_RESIZE | wxBORDER_NONE);
    m_statusBar->SetBackgroundStyle(wxBG_STYLE_PAINT);
    // A fixed first field; the other two share the rest 1 : 3.
    const int widths[] = {int(GetContentScaleFactor() * 150), -1, -3};
    m_statusBar->SetFieldsCount(3, widths);
    SetStatusBarPane(1);
    SetStatusBar(m_statusBar);
}

void CMainFrameWx::OnResetWorkspace(wxCommandEvent&)
{
    if (wxMessageBox(_("Do you want to reset your window locations?"), _("Reset Workspace"),
                     wxYES_NO | wxICON_QUESTION) != wxYES)
        return;
    SetCursor(*wxHOURGLASS_CURSOR);
    RestoreDefaultLayout();
    SetCursor(*wxSTANDARD_CURSOR);
}

void CMainFrameWx::RestoreDefaultLayout()
{
    if (wxConfigBase* config = wxConfigBase::Get())
        config->DeleteEntry(kLayoutKey);
    LoadDefaultLayout();
}

void CMainFrameWx::LoadDefaultLayout()
{
    LoadLayout(m_defaultLayout);
    // The palette shown as it was when made, as the frame first laid it out.
    GetToolPalette();
    m_aui.GetPane(kToolPalettePane).BestSize(m_paletteBestSize).MinSize(m_paletteMinSize).Show();
    m_aui.GetPane(kTutorialPane).Show(m_appSettings.m_tutorialMode);
    BuildShownPanes();
    FitToolOptionsPane(m_aui, *m_toolOptions);
    FlowToolbars();
    m_aui.Update();
    PlaceTutorialPane();
}

CToolWnd* CMainFrameWx::GetToolPalette() const
{
    if (m_toolPalette && m_toolPalette->Build()) {
        // As low as the frame needs it: the palette scrolls where the frame
        // has no room for all its sections.
        m_paletteBestSize = m_toolPalette->GetSize();
        m_paletteMinSize = wxSize(m_paletteBestSize.x, m_toolPalette->GetLeastPaneHeight());
    }
    return m_toolPalette;
}

CTutorialWnd* CMainFrameWx::GetTutorialPane() const
{
    if (m_tutorial)
        m_tutorial->Build();
    return m_tutorial;
}

void CMainFrameWx::LoadLayout(const wxString& layout)
{
    std::vector<std::pair<wxString, wxString>> captions;
    const wxAuiPaneInfoArray& panes = m_aui.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
        captions.emplace_back(panes[i].name, panes[i].caption);
    // The manager refuses what it cannot read.
    (void)m_aui.LoadPerspective(layout, false);
    // The toolbars' places are the layout's now.
    m_toolbarPlaces.clear();
    for (const auto& [name, caption] : captions)
        if (wxAuiPaneInfo& pane = m_aui.GetPane(name); pane.IsOk())
            pane.Caption(caption);
    // A layout stored by an earlier version held the columns' old least
    // width.
    FitSideColumns();
}

void CMainFrameWx::FlowToolbars()
{
    const int room = GetClientSize().x;
    if (room <= 0)
        return;
    std::vector<wxAuiPaneInfo*> bars;
    for (wxAuiToolBar* bar : m_toolbars) {
        if (!bar)
            continue;
        wxAuiPaneInfo& pane = m_aui.GetPane(bar);
        if (pane.IsOk() && pane.IsShown() && pane.IsDocked() && pane.dock_direction == wxAUI_DOCK_TOP)
            bars.push_back(&pane);
    }
    const auto width = [](const wxAuiPaneInfo* pane) {
        return std::max(pane->best_size.x, pane->window ? pane->window->GetBestSize().x : 0);
    };
    // The places the user gave the toolbars (layer, row, place), before a
    // narrow frame wrapped them: taken back once they fit again.
    using Place = std::tuple<int, int, int>;
    const auto placeOf = [](const wxAuiPaneInfo* pane) {
        return Place(pane->dock_layer, pane->dock_row, pane->dock_pos);
    };
    const auto fits = [&](const std::vector<Place>& places) {
        std::vector<size_t> order(places.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return places[a] < places[b]; });
        int across = 0;
        for (size_t k = 0; k < order.size(); ++k) {
            const Place& place = places[order[k]];
            if (k > 0 && std::get<0>(places[order[k - 1]]) == std::get<0>(place) &&
                std::get<1>(places[order[k - 1]]) == std::get<1>(place))
                across = std::max(across, std::get<2>(place)) + width(bars[order[k]]);
            else
                across = std::get<2>(place) + width(bars[order[k]]);
            if (across > room)
                return false;
        }
        return true;
    };
    std::vector<Place> places;
    for (const wxAuiPaneInfo* pane : bars)
        places.push_back(placeOf(pane));
    const bool wrapped = m_toolbarPlaces.size() == bars.size() && !bars.empty();
    if (wrapped && fits(m_toolbarPlaces)) {
        for (size_t i = 0; i < bars.size(); ++i)
            std::tie(bars[i]->dock_layer, bars[i]->dock_row, bars[i]->dock_pos) = m_toolbarPlaces[i];
        m_toolbarPlaces.clear();
        return;
    }
    if (!wrapped && fits(places))
        return;
    if (!wrapped)
        m_toolbarPlaces = places;
    // The toolbars in the order the user gave them, each row filled.
    std::vector<size_t> order(bars.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return m_toolbarPlaces[a] < m_toolbarPlaces[b]; });
    const int layer = std::get<0>(m_toolbarPlaces[order.front()]);
    int row = std::get<1>(m_toolbarPlaces[order.front()]);
    int across = 0;
    for (const size_t i : order) {
        wxAuiPaneInfo* pane = bars[i];
        if (across > 0 && across + width(pane) > room) {
            ++row;
            across = 0;
        }
        pane->dock_layer = layer;
        pane->dock_row = row;
        pane->dock_pos = across;
        across += width(pane);
    }
    // The options bar, when a toolbar wrapped into its row, comes after the
    // toolbars there: the docking manager narrows the last panes of a row
    // too full, and the options bar shows what it cannot behind its button.
    wxAuiPaneInfo& options = m_aui.GetPane(kToolOptionsPane);
    if (options.IsOk() && options.IsShown() && options.IsDocked() && options.dock_direction == wxAUI_DOCK_TOP &&
        options.dock_layer == layer && options.dock_row <= row) {
        int after = 0;
        for (const wxAuiPaneInfo* pane : bars)
            if (pane->dock_row == options.dock_row)
                after = std::max(after, pane->dock_pos + width(pane));
        options.dock_pos = std::max(options.dock_pos, after);
    }
}

void CMainFrameWx::BuildShownPanes()
{
    if (m_aui.GetPane(kToolPalettePane).IsShown())
        GetToolPalette();
    if (m_aui.GetPane(kTutorialPane).IsShown())
        GetTutorialPane();
}

void CMainFrameWx::LoadToolbarBitmaps(int uiSize)
{
    for (size_t i = 0; i < std::size(kToolbarImages); ++i)
        LoadToolbarBitmap(kToolbarImages[i].name, m_appSettings.m_appColor, uiSize, m_toolbarBitmaps[i]);
}

void CMainFrameWx::RefreshToolbarBitmaps()
{
    for (size_t i = 0; i < std::size(kToolbarImages); ++i) {
        if (wxAuiToolBar* bar = m_toolbars[size_t(kToolbarImages[i].toolbar)])
            bar->SetToolBitmap(kToolbarImages[i].command, m_toolbarBitmaps[i]);
    }
    for (wxAuiToolBar* bar : m_toolbars) {
        if (!bar)
            continue;
        bar->Layout();
        bar->Fit();
        bar->Refresh(true);
    }
    for (wxAuiToolBar* bar : m_toolbars) {
        if (!bar)
            continue;
        wxAuiPaneInfo& pane = m_aui.GetPane(bar);
        bar->Freeze();
        bar->Realize();
        bar->Thaw();
        if (!pane.IsOk())
            continue;
        // The size of a bar along the top, on whichever side it stands.
        pane.BestSize(bar->GetHintSize(wxAUI_DOCK_TOP));
        if (pane.IsDocked()) {
            pane.FloatingSize(wxDefaultSize);
        } else if (pane.frame) {
            pane.frame->SetClientSize(pane.best_size);
        }
    }
}

void CMainFrameWx::ApplyUISizes()
{
    const int iconSize = m_appSettings.m_menuToolUiSize;
    LoadToolbarBitmaps(iconSize);
    RefreshToolbarBitmaps();
    m_toolPalette->SetUISize(iconSize);
    m_layers->SetUiSize(iconSize);
    m_presets->ApplyUISizes(iconSize, m_appSettings.m_presetUiSize);
    m_toolOptions->SetIconSize(iconSize);
    m_properties->SetIconSize(iconSize);
    m_properties->SetFeaturePreviewSize(GetDataFolder(DATA_FEATURES), m_appSettings.m_featureUiSize);
    m_aui.GetPane(kToolOptionsPane).BestSize(m_toolOptions->GetBestSize());
    FitSideColumns();
    FlowToolbars();
    m_aui.Update();
    // The presets keep room for the buttons that large icons wrap onto a
    // line of their own.
    wxAuiPaneInfo& presets = m_aui.GetPane(kPresetsPane);
    const int least = m_presets->GetLeastPaneHeight();
    if (least != presets.min_size.y) {
        presets.MinSize(wxSize(presets.min_size.x, least));
        m_aui.Update();
    }
}

void CMainFrameWx::ApplyIconTheme()
{
    LoadToolbarBitmaps(m_appSettings.m_menuToolUiSize);
    RefreshToolbarBitmaps();
    if (GetActiveView())
        BuildMenuBar();
    else
        BuildNoDocumentMenuBar();
    ApplyIconColourToPanes();
}

void CMainFrameWx::ApplyIconColourToPanes()
{
    const int color = m_appSettings.m_appColor;
    m_layers->SetIconTheme(color);
    m_presets->SetAppColor(color);
    m_properties->SetAppColor(color);
    m_toolOptions->SetAppColor(color);
}

void CMainFrameWx::OnDocumentUpdated(wxCommandEvent&)
{
    ClearToolMessage();
    m_properties->CollapseUncheckedSections();
    CQLMView* view = GetActiveView();
    CAtlavantDoc* document = GetActiveDocument();
    if (view && !m_fullMenuBar)
        ShowMapMenuBar();
    if (document)
        m_presets->SelectTheme(document->GetTheme().GetName());
    // New default names go on after the highest number the map holds.
    if (view)
        view->Commands().Names().RecountNameCounters();
    bool shown = false;
    wxAuiPaneInfo& palette = m_aui.GetPane(kToolPalettePane);
    if (!palette.IsShown()) {
        // The frame is laid out once below, with the palette shown.
        GetToolPalette()->UpdateToolImages(false);
        palette.Show();
        shown = true;
    }
    wxAuiPaneInfo& tutorial = m_aui.GetPane(kTutorialPane);
    if (!tutorial.IsShown() && m_appSettings.m_tutorialMode) {
        tutorial.Show();
        shown = true;
    }
    if (shown) {
        BuildShownPanes();
        m_aui.Update();
        PlaceTutorialPane();
    }
}

void CMainFrameWx::PlaceTutorialPane()
{
    wxAuiPaneInfo& tutorial = m_aui.GetPane(kTutorialPane);
    if (!tutorial.IsOk() || !tutorial.IsShown() || !tutorial.IsFloating() || !tutorial.frame)
        return;
    // Below the menu bar and the toolbars docked at the top, right of the
    // tool palette docked at the left edge of the frame: over the side
    // panes rather than the menus, the tools or the map's first row.
    int top = 0;
    int left = 0;
    const wxAuiPaneInfoArray& panes = m_aui.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        const wxAuiPaneInfo& pane = panes.Item(i);
        if (!pane.IsShown() || !pane.IsDocked())
            continue;
        if (pane.dock_direction == wxAUI_DOCK_TOP)
            top = std::max(top, pane.rect.GetBottom() + 1);
        else if (pane.name == kToolPalettePane && pane.dock_direction == wxAUI_DOCK_LEFT)
            left = std::max(left, pane.rect.GetRight() + 1);
    }
    const wxPoint lowest = ClientToScreen(wxPoint(left, top));
    const wxRect now = tutorial.frame->GetScreenRect();
    if (now.y >= lowest.y && now.x >= lowest.x)
        return;
    const wxPoint at(std::max(now.x, lowest.x), std::max(now.y, lowest.y));
    tutorial.FloatingPosition(at);
    tutorial.frame->Move(at);
}

void CMainFrameWx::OnViewDestroyed(wxCommandEvent&)
{
    ClearToolMessage();
    // The large pictures the map drew go with it; the maps still open
    // decode theirs again as they draw them.
    for (CPictureLibrary* library : {&m_features, &m_textures, &m_borders})
        library->ReleaseFullPictures();
    if (GetActiveView())
        return;
    // Back to the frame without a map: the reduced bar, empty panes, the
    // program's title, no tool palette. Painted once when all is done, not
    // at each pane that asks for its paint at once.
    const wxWindowUpdateLocker once(this);
    ShowNoDocumentMenuBar();
    m_toolOptions->ShowToolbar(0, 40, nullptr);
    m_properties->ClearPane();
    m_layers->ClearTree(true);
    // The pane let go of the lists of the view that went.
    m_presets->ShowPresetsForType(int(ItemType::None), nullptr, nullptr);
    wxAuiPaneInfo& tutorial = m_aui.GetPane(kTutorialPane);
    if (tutorial.IsShown())
        tutorial.Hide();
    CQLMView::ClearActiveView();
    SetTitle(wxS("Quillmere"));
    m_aui.GetPane(kToolPalettePane).Hide();
    m_aui.Update();
}
