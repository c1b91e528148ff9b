// The main frame's menu bars, toolbars, panes, status bar and layout, its
// toolbar images, and the art and palettes it loads at start-up.
#include "app/MainFrameWx.h"

#include "app/DocManagerFactory.h"
#include "app/InterfaceLanguage.h"
#include "records/MapArchive.h"
#include "document/TestFiles.h"
#include "render/DataFolders.h"
#include "render/Picture.h"
#include "render/PictureLibrary.h"
#include "ui/LayersWnd.h"
#include "ui/PresetPaletteWnd.h"
#include "ui/PropertiesWndWx.h"
#include "ui/TextureSet.h"
#include "ui/ToolOptionsWndWx.h"
#include "ui/ToolWnd.h"
#include "ui/TutorialWnd.h"
#include "view/MapWindow.h"
#include "view/MessageBoxes.h"
#include "view/QLMView.h"
#include "view/ViewHost.h"

#include "support/GuiTestSupport.h"

#include <wx/aui/auibar.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/fileconf.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sstream.h>
#include <wx/tglbtn.h>
#include <wx/translation.h>
#include <wx/statusbr.h>
#include <wx/stockitem.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace {

using qlmtest::DialogAnswerHook;
using qlmtest::PumpUntil;

// Each test starts with an empty configuration, the program's own images
// and a document manager of its own.
class Workspace : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldResources = GetResourceFolder();
        SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
        NewConfig(wxString());
        m_manager.reset(CreateDocManager());
    }
    void TearDown() override
    {
        if (m_frame)
            Close();
        m_manager.reset();
        delete wxConfigBase::Set(nullptr);
        SetResourceFolder(m_oldResources);
    }
    void NewConfig(const wxString& text)
    {
        wxStringInputStream in(text);
        m_config = new wxFileConfig(in);
        delete wxConfigBase::Set(m_config);
    }
    CMainFrameWx* Open(const CAppSettings& settings = CAppSettings())
    {
        m_frame = new CMainFrameWx;
        m_frame->SetAppSettings(settings);
        EXPECT_TRUE(m_frame->Create(m_manager.get(), nullptr, wxID_ANY, wxS("Quillmere"), wxDefaultPosition,
                                    wxSize(1000, 700)));
        m_frame->Show();
        qlmtest::Settle();
        return m_frame;
    }
    void Close()
    {
        for (wxDocument* document : m_manager->GetDocumentsVector())
            document->Modify(false);
        m_frame->Close(true);
        EXPECT_TRUE(PumpUntil([] { return GetViewHost() == nullptr; }));
        m_frame = nullptr;
    }
    // A new map through File > New, with its view's first update handled.
    void NewMap()
    {
        wxCommandEvent fileNew(wxEVT_MENU, wxID_NEW);
        m_frame->ProcessWindowEvent(fileNew);
        const size_t before = m_manager->GetDocumentsVector().size();
        ASSERT_TRUE(PumpUntil([&] { return m_manager->GetDocumentsVector().size() > before; }));
        qlmtest::Settle();
    }
    wxAuiPaneInfo& Pane(const char* name) { return m_frame->GetAuiManager().GetPane(wxString::FromUTF8(name)); }

    wxString m_oldResources;
    wxFileConfig* m_config = nullptr;
    std::unique_ptr<wxDocManager> m_manager;
    CMainFrameWx* m_frame = nullptr;
};

std::vector<wxString> Titles(wxMenuBar* bar)
{
    std::vector<wxString> titles;
    for (size_t i = 0; bar && i < bar->GetMenuCount(); ++i)
        titles.push_back(bar->GetMenuLabelText(i));
    return titles;
}

void Collect(wxMenu* menu, std::vector<wxMenuItem*>& items)
{
    for (wxMenuItem* item : menu->GetMenuItems()) {
        items.push_back(item);
        if (item->GetSubMenu())
            Collect(item->GetSubMenu(), items);
    }
}

std::vector<wxMenuItem*> AllItems(wxMenuBar* bar)
{
    std::vector<wxMenuItem*> items;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        Collect(bar->GetMenu(i), items);
    return items;
}

wxMenuItem* Find(wxMenuBar* bar, int id)
{
    for (wxMenuItem* item : AllItems(bar))
        if (item->GetId() == id)
            return item;
    return nullptr;
}

std::vector<wxString> Names(wxMenu* menu)
{
    std::vector<wxString> names;
    for (wxMenuItem* item : menu->GetMenuItems())
        names.push_back(item->IsSeparator() ? wxString(wxS("-")) : item->GetItemLabelText());
    return names;
}

const std::set<int> kCheckEntries = {8063, 8064, 8072, 8079, 8081, 8083, 8086, 8089, 8090, 8091, 8092, 8093,
                                     8104, 8106, 8111, 8112, 8113, 8114, 8116, 8117, 8118, 8119, 8120, 8125, 8126,
                                     8127, 8129, 8130, 8131, 8137, 8138, 8139, 8140, 8142, 8143, 8144};
const std::set<int> kStockEntries = {wxID_NEW,  wxID_OPEN, wxID_CLOSE, wxID_SAVE,     wxID_SAVEAS,
                                     wxID_CUT,  wxID_COPY, wxID_PASTE, wxID_SELECTALL};

}  // namespace

TEST_F(Workspace, TheReducedBarStandsUntilAMapOpensAndComesBackWhenTheLastCloses)
{
    Open();
    EXPECT_EQ(Titles(m_frame->GetMenuBar()), (std::vector<wxString>{"File", "Tools", "Settings", "Help"}));
    EXPECT_FALSE(m_frame->IsFullMenuBar());
    EXPECT_EQ(Names(m_frame->GetMenuBar()->GetMenu(0)),
              (std::vector<wxString>{"New", "New From Template...", "Open...", "Open Sample Map...", "-", "Import",
                                     "-", "Recent Maps", "-", "Exit"}));
    EXPECT_EQ(Names(m_frame->GetMenuBar()->GetMenu(1)),
              (std::vector<wxString>{"Color Palettes...", "-", "Art Manager..."}));
    EXPECT_FALSE(Pane("Map Tools").IsShown());

    NewMap();
    ASSERT_TRUE(PumpUntil([&] { return m_frame->IsFullMenuBar(); }));
    wxMenuBar* full = m_frame->GetMenuBar();
    EXPECT_EQ(Titles(full),
              (std::vector<wxString>{"File", "Edit", "Map", "View", "Tools", "Settings", "Help"}));
    EXPECT_TRUE(Pane("Map Tools").IsShown());
    // A second map leaves the bar as it is; closing one of two keeps it.
    NewMap();
    EXPECT_EQ(m_frame->GetMenuBar(), full);
    m_manager->GetDocumentsVector()[0]->Modify(false);
    ASSERT_TRUE(m_manager->CloseDocument(m_manager->GetDocumentsVector()[0], true));
    qlmtest::Settle();
    EXPECT_TRUE(m_frame->IsFullMenuBar());

    m_manager->GetDocumentsVector()[0]->Modify(false);
    ASSERT_TRUE(m_manager->CloseDocuments(true));
    ASSERT_TRUE(PumpUntil([&] { return !m_frame->IsFullMenuBar(); }));
    EXPECT_EQ(Titles(m_frame->GetMenuBar()), (std::vector<wxString>{"File", "Tools", "Settings", "Help"}));
    EXPECT_FALSE(Pane("Map Tools").IsShown());
    EXPECT_EQ(m_frame->GetTitle(), wxS("Quillmere"));
}

TEST_F(Workspace, TheFullBarHoldsEveryEntryWithItsKindLabelAndHelp)
{
    Open();
    m_frame->BuildMenuBar();
    wxMenuBar* bar = m_frame->GetMenuBar();
    std::set<int> radios, checks;
    size_t own = 0;
    for (wxMenuItem* item : AllItems(bar)) {
        if (item->IsSeparator())
            continue;
        if (item->GetKind() == wxITEM_RADIO)
            radios.insert(item->GetId());
        if (item->GetKind() == wxITEM_CHECK)
            checks.insert(item->GetId());
        if (kStockEntries.count(item->GetId()))
            continue;
        ++own;
        EXPECT_EQ(item->GetItemLabel().Find('&'), wxNOT_FOUND) << item->GetItemLabel();
        // (The toolkit itself marks the first entry of a radio group.)
        if (item->GetKind() != wxITEM_RADIO)
            EXPECT_FALSE(item->IsChecked()) << item->GetId();
        EXPECT_TRUE(item->IsEnabled()) << item->GetId();
    }
    EXPECT_EQ(radios, (std::set<int>{8076, 8077, 8078}));
    EXPECT_EQ(checks, kCheckEntries);
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        EXPECT_EQ(bar->GetMenuLabel(i).Find('&'), wxNOT_FOUND);

    struct Row {
        int id;
        const char* label;  // with the accelerator after a tab
        const char* help;  // null: the toolkit's stock help
    };
    const Row rows[] = {
        {8002, "Selection...", "Create a new map from selection"},
        {8004, "Template...", ""},
        {8020, "Print...\tCtrl+P", "Print current map"},
        {8021, "Recent Maps", ""},
        {wxID_EXIT, "Exit\tCtrl+Q", nullptr},
        {8023, "Undo\tCtrl+Z", "Undo the last action"},
        {8024, "Redo\tCtrl+Shift+Y", "Redo the previously undone action"},
        {8030, "Delete\tDelete", "Delete selected items"},
        {8037, "Rotate 90\u00B0 CW", "Rotate clockwise 90 degrees"},
        {8038, "Rotate 90\u00B0 CCW", "Rotate counter-clockwise 90 degrees"},
        {8059, "Send to Back\tCtrl+Shift+B", ""},
        {8063, "Lock In Place\tCtrl+2", "Locks from being moved"},
        {8076, "Edge", "Set pens to snap to gridlines"},
        {8097, "Zoom In\tCtrl++", "Zoom into map"},
        {8098, "Zoom Out\tCtrl+-", "Zoom out of map"},
        {8102, "Full Screen", "View map in fullscreen mode"},
        {8122, "Reset Workspace...", "Resets  toolbars, windows and pallets to default positions"},
        {8130, "Espa\u00F1ol", ""},
        {8138, "Medium Resolution", "Set map preivew qaulty to medium resolution"},
        {8149, "About Quillmere...", "Display program information, version number and copyright"},
    };
    for (const Row& row : rows) {
        wxMenuItem* item = Find(bar, row.id);
        ASSERT_NE(item, nullptr) << row.id;
        EXPECT_EQ(item->GetItemLabel(), wxString::FromUTF8(row.label)) << row.id;
        if (row.help)
            EXPECT_EQ(item->GetHelp(), wxString::FromUTF8(row.help)) << row.id;
    }
    // The Language menu offers the three languages chosen there; French is
    // reached through the configuration file only.
    ASSERT_NE(Find(bar, 8133), nullptr);
    EXPECT_EQ(Names(Find(bar, 8133)->GetSubMenu()),
              (std::vector<wxString>{wxS("English"), wxS("Espa\u00F1ol"), wxS("Deutsch")}));
    // Stock entries keep the toolkit's labels.
    EXPECT_EQ(Find(bar, wxID_SAVE)->GetItemLabelText(), wxGetStockLabel(wxID_SAVE, wxSTOCK_NOFLAGS));
    // Seven menus of the sizes the tables give (separators counted).
    const size_t sizes[] = {18, 34, 18, 14, 9, 15, 7};
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        EXPECT_EQ(bar->GetMenu(i)->GetMenuItemCount(), sizes[i]) << bar->GetMenuLabelText(i);
    EXPECT_GT(own, 100u);
}

namespace {

// Where the README sends its reader in the menus ("File > Export > Map...",
// "the Map menu's "Show Grid""), the paths that the full bar does not hold
// there; checked counts the paths read. A label may be cited without its
// "...".
std::vector<std::string> MenuPathsNotInTheBar(const std::string& readme, wxMenuBar* bar, int& checked)
{
    const std::string text = std::regex_replace(readme, std::regex("\\s+"), " ");
    // The bar's own menu titles, in the interface's language.
    std::string titles;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        titles += (titles.empty() ? "" : "|") + bar->GetMenuLabelText(i).utf8_string();
    const std::regex cited("(?:^|[^\\w])(" + titles + ")( > | menu's )");
    std::vector<std::string> missing;
    checked = 0;
    for (std::sregex_iterator m(text.begin(), text.end(), cited), end; m != end; ++m) {
        ++checked;
        const std::string title = (*m)[1];
        std::string rest = text.substr(size_t(m->position() + m->length()));
        const int index = bar->FindMenu(wxString::FromUTF8(title));
        wxMenu* menu = index == wxNOT_FOUND ? nullptr : bar->GetMenu(size_t(index));
        while (menu) {
            for (const char* quote : {"\"", "\u201E"})
                if (rest.rfind(quote, 0) == 0)
                    rest.erase(0, std::string(quote).size());
            wxMenuItem* best = nullptr;
            size_t length = 0;
            for (wxMenuItem* item : menu->GetMenuItems()) {
                const std::string label = item->IsSeparator() ? std::string() : item->GetItemLabelText().utf8_string();
                // A label may be cited without its "..." (or the toolkit's " …").
                std::string bare = label;
                for (const char* dots : {"...", "\u2026"})
                    if (bare.size() > std::string(dots).size() &&
                        bare.compare(bare.size() - std::string(dots).size(), std::string::npos, dots) == 0)
                        bare.erase(bare.size() - std::string(dots).size());
                while (!bare.empty() && (bare.back() == ' ' || static_cast<unsigned char>(bare.back()) == 0xA0))
                    bare.pop_back();
                if (bare.size() >= 2 && static_cast<unsigned char>(bare[bare.size() - 2]) == 0xC2 &&
                    static_cast<unsigned char>(bare.back()) == 0xA0)
                    bare.erase(bare.size() - 2);
                for (const std::string& name : {label, bare})
                    if (!name.empty() && name.size() > length && rest.compare(0, name.size(), name) == 0 &&
                        (rest.size() == name.size() || !std::isalnum(static_cast<unsigned char>(rest[name.size()])))) {
                        best = item;
                        length = name.size();
                    }
            }
            if (!best)
                break;
            rest.erase(0, length);
            menu = best->GetSubMenu() && rest.rfind(" > ", 0) == 0 ? best->GetSubMenu() : nullptr;
            if (menu)
                rest.erase(0, 3);
            else
                rest.clear();
        }
        if (!rest.empty())
            missing.push_back(title + " > " + rest.substr(0, 40));
    }
    return missing;
}

}  // namespace

// Every menu entry the user's documents name (the README, the user guide,
// the features list, and the German guide in the German menus) is in the
// menu it names.
TEST_F(Workspace, TheMenusTheUsersDocumentsNameHoldTheEntriesTheyName)
{
    Open();
    const auto check = [&](const char* document) {
        SCOPED_TRACE(document);
        std::ifstream in(std::string(QLM_SOURCE_RESOURCES) + "/../" + document);
        ASSERT_TRUE(in);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        int checked = 0;
        EXPECT_EQ(MenuPathsNotInTheBar(text, m_frame->GetMenuBar(), checked), std::vector<std::string>{});
        EXPECT_GT(checked, 5) << "the document's menu paths were not found";
    };
    m_frame->BuildMenuBar();
    for (const char* document : {"README.md", "docs/USER-GUIDE.md", "docs/FEATURES.md"})
        check(document);
    ASSERT_TRUE(LoadInterfaceCatalogs(2, wxFileName(wxS(QLM_PROGRAM_PATH)).GetPath()));
    m_frame->BuildMenuBar();
    check("docs/USER-GUIDE.de.md");
    wxTranslations::Set(nullptr);
    m_frame->BuildMenuBar();
}

// Rebuilding the bar (icon colour, language) takes the old "Recent Maps"
// menu out of the file history and deletes the old bar, so the history
// never writes into freed menus.
TEST_F(Workspace, RebuildingTheBarHandsTheFileHistoryOnlyTheNewRecentMenu)
{
    Open();
    wxFileHistory* history = m_manager->GetFileHistory();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->GetMenus().GetCount(), 1u);
    wxWeakRef<wxMenuBar> first(m_frame->GetMenuBar());
    m_frame->ApplyIconTheme();
    m_frame->BuildMenuBar();
    m_frame->ApplyIconTheme();
    EXPECT_EQ(first.get(), nullptr);
    ASSERT_EQ(history->GetMenus().GetCount(), 1u);
    wxMenu* recent = Find(m_frame->GetMenuBar(), 8021)->GetSubMenu();
    EXPECT_EQ(history->GetMenus().GetFirst()->GetData(), recent);

    history->AddFileToHistory(wxS("/maps/Coast.qlm"));
    EXPECT_EQ(recent->GetMenuItemCount(), 1u);
    Close();
    EXPECT_EQ(history->GetMenus().GetCount(), 0u);
    history->AddFileToHistory(wxS("/maps/Hills.qlm"));  // no menu to write into
    EXPECT_EQ(history->GetCount(), 2u);
}

// Every entry of a bar as the user meets it: title, label with its keys,
// kind, check mark, enabled state, and the entries of its submenus.
std::vector<std::string> Entries(wxMenuBar* bar)
{
    std::vector<std::string> entries;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        entries.push_back("[" + bar->GetMenuLabel(i).utf8_string() + "]");
        std::vector<wxMenuItem*> items;
        Collect(bar->GetMenu(i), items);
        for (const wxMenuItem* item : items)
            entries.push_back(std::to_string(item->GetId()) + " " + item->GetItemLabel().utf8_string() + " " +
                              std::to_string(int(item->GetKind())) + (item->IsCheckable() && item->IsChecked() ? " on" : "") +
                              (item->IsEnabled() ? "" : " off") + (item->GetSubMenu() ? " >" : ""));
    }
    return entries;
}

// Opening and closing maps switches between the bars again and again: each
// time the bar shown is the one a new build gives, and the file history
// writes only into the "Recent Maps" menu shown, which lists the files added
// while the other bar was up.
TEST_F(Workspace, SwitchingBarsShowsWhatANewBarWouldAndRecentListsTheWholeHistory)
{
    Open();
    wxFileHistory* history = m_manager->GetFileHistory();
    ASSERT_NE(history, nullptr);
    const auto recentShown = [&] {
        wxMenu* recent = Find(m_frame->GetMenuBar(), 8021)->GetSubMenu();
        return history->GetMenus().GetCount() == 1 && history->GetMenus().GetFirst()->GetData() == recent;
    };
    // The files "Recent Maps" lists, by name (the toolkit shows the folder
    // or not, as it is filled).
    const auto recentFiles = [&] {
        std::vector<wxString> files;
        for (const wxString& name : Names(Find(m_frame->GetMenuBar(), 8021)->GetSubMenu()))
            files.push_back(name.AfterLast(wxS(' ')).AfterLast(wxS('/')));
        return files;
    };
    const auto asBuiltNow = [&](bool full) {
        const std::vector<std::string> shown = Entries(m_frame->GetMenuBar());
        if (full)
            m_frame->BuildMenuBar();
        else
            m_frame->BuildNoDocumentMenuBar();
        qlmtest::Settle();
        return std::make_pair(shown, Entries(m_frame->GetMenuBar()));
    };
    const auto closeMap = [&] {
        m_manager->GetDocumentsVector()[0]->Modify(false);
        ASSERT_TRUE(m_manager->CloseDocuments(true));
        ASSERT_TRUE(PumpUntil([&] { return !m_frame->IsFullMenuBar(); }));
        qlmtest::Settle();
    };
    history->AddFileToHistory(wxS("/maps/Coast.qlm"));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        NewMap();
        ASSERT_TRUE(m_frame->IsFullMenuBar());
        EXPECT_TRUE(recentShown());
        history->AddFileToHistory(wxS("/maps/Hills.qlm"));
        closeMap();
        EXPECT_TRUE(recentShown());
        history->AddFileToHistory(wxS("/maps/Marsh.qlm"));
        EXPECT_EQ(recentFiles(), (std::vector<wxString>{"Marsh.qlm", "Hills.qlm", "Coast.qlm"}));
        NewMap();
        EXPECT_TRUE(recentShown());
        EXPECT_EQ(recentFiles(), (std::vector<wxString>{"Marsh.qlm", "Hills.qlm", "Coast.qlm"}));
        history->AddFileToHistory(wxS("/maps/Coast.qlm"));
        closeMap();
        EXPECT_EQ(recentFiles(), (std::vector<wxString>{"Coast.qlm", "Marsh.qlm", "Hills.qlm"}));
    }
    // The second round showed bars kept from the first; against new ones:
    NewMap();
    const auto full = asBuiltNow(true);
    EXPECT_EQ(full.first, full.second);
    EXPECT_TRUE(recentShown());
    closeMap();
    const auto reduced = asBuiltNow(false);
    EXPECT_EQ(reduced.first, reduced.second);
    EXPECT_TRUE(recentShown());
    // A bar built anew drops the kept one: opening a map now builds the
    // full bar again, as it was.
    NewMap();
    EXPECT_EQ(Entries(m_frame->GetMenuBar()), full.second);
    EXPECT_TRUE(recentShown());
    Close();
    EXPECT_EQ(history->GetMenus().GetCount(), 0u);
}

TEST_F(Workspace, ToolbarsChoicesPanesAndStatusBarAsFirstBuilt)
{
    Open();
    struct Bar {
        MainToolbar bar;
        const char* pane;
        int id;
        int tools;       // without separators and controls
        int separators;
        int controls;
    };
    const Bar bars[] = {{TOOLBAR_FILE, "File Toolbar", 18000, 5, 1, 0},
                        {TOOLBAR_EDIT, "Edit Toolbar", 18001, 19, 4, 0},
                        {TOOLBAR_VIEW, "View Toolbar", 18002, 5, 2, 1},
                        {TOOLBAR_MAP, "Map Toolbar", 18003, 4, 3, 1},
                        {TOOLBAR_TOOL, "Tool Toolbar", 18004, 2, 0, 1}};
    int row = 0;
    for (const Bar& b : bars) {
        wxAuiToolBar* bar = m_frame->GetToolbar(b.bar);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetId(), b.id);
        int tools = 0, separators = 0, controls = 0;
        for (size_t i = 0; i < bar->GetToolCount(); ++i) {
            wxAuiToolBarItem* item = bar->FindToolByIndex(int(i));
            if (item->GetKind() == wxITEM_SEPARATOR)
                ++separators;
            else if (item->GetWindow())
                ++controls;
            else {
                ++tools;
                EXPECT_TRUE(item->GetBitmapBundle().IsOk()) << b.pane << " " << item->GetId();
                EXPECT_TRUE(item->GetLabel().empty());
                EXPECT_FALSE(item->GetShortHelp().empty());
            }
        }
        EXPECT_EQ(tools, b.tools) << b.pane;
        EXPECT_EQ(separators, b.separators) << b.pane;
        EXPECT_EQ(controls, b.controls) << b.pane;
        wxAuiPaneInfo& pane = Pane(b.pane);
        ASSERT_TRUE(pane.IsOk()) << b.pane;
        EXPECT_EQ(pane.window, bar);
        EXPECT_TRUE(pane.IsToolbar());
        EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_TOP);
        // In the top rows in their order, the first in the first row (the
        // frame may be too narrow for one row).
        EXPECT_TRUE(pane.dock_row == row || pane.dock_row == row + 1) << b.pane << " " << pane.dock_row;
        row = pane.dock_row;
        EXPECT_FALSE(pane.IsLeftDockable() || pane.IsRightDockable() || pane.IsFloatable());
    }
    EXPECT_EQ(m_frame->GetToolbar(TOOLBAR_EDIT)->FindTool(8063)->GetKind(), wxITEM_CHECK);
    EXPECT_EQ(m_frame->GetToolbar(TOOLBAR_FILE)->FindTool(wxID_NEW)->GetShortHelp(), wxS("Create a new map"));

    EXPECT_EQ(m_frame->GetUnitsChoice()->GetId(), 8087);
    EXPECT_EQ(m_frame->GetUnitsChoice()->GetStringSelection(), wxS("Pixels"));
    EXPECT_EQ(m_frame->GetUnitsChoice()->GetCount(), 5u);
    EXPECT_EQ(m_frame->GetSnapChoice()->GetStringSelection(), wxS("No Snap"));
    EXPECT_EQ(m_frame->GetSnapChoice()->GetSelection(), 2);
    EXPECT_EQ(m_frame->GetAngleChoice()->GetStringSelection(), wxS("45\u00B0"));
    EXPECT_EQ(m_frame->GetAngleChoice()->GetCount(), 10u);

    // Panes: place, visibility.
    struct PaneRow {
        const char* name;
        int dock;
        int layer;
        int row;
        bool shown;
        bool floating;
    };
    const PaneRow panes[] = {
        {"Tool Options Window", wxAUI_DOCK_TOP, 10, 1, true, false},
        {"Map Tools", wxAUI_DOCK_LEFT, 10, 0, false, false},
        {"Mini Map", wxAUI_DOCK_LEFT, 0, 0, true, false},
        {"Layers", wxAUI_DOCK_LEFT, 0, 0, true, false},
        {"Presets", wxAUI_DOCK_RIGHT, 0, 0, true, false},
        {"Properties", wxAUI_DOCK_RIGHT, 0, 0, true, false},
        {"Tutorial Window", wxAUI_DOCK_LEFT, 0, 0, false, true},
    };
    for (const PaneRow& row : panes) {
        wxAuiPaneInfo& pane = Pane(row.name);
        ASSERT_TRUE(pane.IsOk()) << row.name;
        EXPECT_EQ(pane.dock_direction, row.dock) << row.name;
        EXPECT_EQ(pane.dock_layer, row.layer) << row.name;
        EXPECT_EQ(pane.dock_row, row.row) << row.name;
        EXPECT_EQ(pane.IsShown(), row.shown) << row.name;
        EXPECT_EQ(pane.IsFloating(), row.floating) << row.name;
    }
    EXPECT_EQ(Pane("Mini Map").dock_proportion, 1);
    EXPECT_EQ(Pane("Layers").caption, wxS("Layers"));
    EXPECT_EQ(Pane("Tutorial Window").caption, wxS("Tutorial"));
    EXPECT_EQ(m_frame->GetToolOptionsPane()->GetName(), wxS("Tool Options Window"));
    EXPECT_EQ(Pane("Tool Options Window").best_size, m_frame->GetToolOptionsPane()->GetBestSize());

    // The status bar: a fixed field and two that share the rest 1 : 3; menu
    // help goes to the middle one.
    wxStatusBar* status = m_frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetId(), 20000);
    ASSERT_EQ(status->GetFieldsCount(), 3);
    EXPECT_EQ(status->GetStatusWidth(0), int(m_frame->GetContentScaleFactor() * 150));
    EXPECT_EQ(status->GetStatusWidth(1), -1);
    EXPECT_EQ(status->GetStatusWidth(2), -3);
    EXPECT_EQ(m_frame->GetStatusBarPane(), 1);
    EXPECT_FALSE(m_frame->GetDefaultLayout().empty());
}

TEST_F(Workspace, TheLayoutIsStoredAtExitAndAnEditedOneIsAppliedAtTheNextStart)
{
    Open();
    Close();
    wxString layout;
    ASSERT_TRUE(m_config->Read(wxS("/GUI/AUI"), &layout));
    EXPECT_TRUE(layout.StartsWith(wxS("layout2|")));
    for (const char* name : {"File Toolbar", "Edit Toolbar", "View Toolbar", "Map Toolbar", "Tool Toolbar",
                             "Tool Options Window", "Map Tools", "Mini Map", "Layers", "Presets", "Properties",
                             "Tutorial Window"})
        EXPECT_NE(layout.Find(wxString::Format(wxS("name=%s;"), name)), wxNOT_FOUND) << name;

    // The layers pane moved to the right and the mini map hidden, by hand.
    wxString edited;
    for (wxString part : wxSplit(layout, '|')) {
        if (part.StartsWith(wxS("name=Layers;")))
            part.Replace(wxS(";dir=4;"), wxS(";dir=2;"));
        if (part.StartsWith(wxS("name=Mini Map;"))) {
            long state = 0;
            const wxString after = part.AfterFirst(';').AfterFirst(';');  // past name and caption
            ASSERT_TRUE(after.StartsWith(wxS("state=")));
            after.Mid(6).BeforeFirst(';').ToLong(&state);
            part.Replace(wxString::Format(wxS("state=%ld;"), state),
                         wxString::Format(wxS("state=%ld;"), state | wxAuiPaneInfo::optionHidden));
        }
        edited << part << wxS('|');
    }
    edited.RemoveLast();
    m_config->Write(wxS("/GUI/AUI"), edited);
    Open();
    EXPECT_EQ(Pane("Layers").dock_direction, wxAUI_DOCK_RIGHT);
    EXPECT_FALSE(Pane("Mini Map").IsShown());
    // The tool options keep their own best size whatever the file said.
    EXPECT_EQ(Pane("Tool Options Window").best_size, m_frame->GetToolOptionsPane()->GetBestSize());
}

TEST_F(Workspace, ResetWorkspaceAsksThenRestoresTheDefaultLayout)
{
    CAppSettings settings;
    settings.m_tutorialMode = false;
    m_config->Write(wxS("/GUI/AUI"), wxS("layout2|"));
    Open(settings);
    Pane("Layers").Hide();
    Pane("Tutorial Window").Show();
    m_frame->GetAuiManager().Update();

    wxCommandEvent reset(wxEVT_MENU, 8122);
    {
        DialogAnswerHook no(wxID_NO);
        m_frame->ProcessWindowEvent(reset);
        EXPECT_EQ(no.Answered(), std::vector<wxString>{wxS("Reset Workspace")});
    }
    EXPECT_TRUE(m_config->Exists(wxS("/GUI/AUI")));
    EXPECT_FALSE(Pane("Layers").IsShown());

    {
        DialogAnswerHook yes(wxID_YES);
        m_frame->ProcessWindowEvent(reset);
        EXPECT_EQ(yes.Answered().size(), 1u);
    }
    EXPECT_FALSE(m_config->Exists(wxS("/GUI/AUI")));
    EXPECT_TRUE(Pane("Layers").IsShown());
    EXPECT_TRUE(Pane("Map Tools").IsShown());  // even with no map open
    EXPECT_FALSE(Pane("Tutorial Window").IsShown());
    EXPECT_EQ(m_frame->GetCursor().GetCursor(), wxSTANDARD_CURSOR->GetCursor());
    EXPECT_NE(m_frame->GetCursor().GetCursor(), wxHOURGLASS_CURSOR->GetCursor());
}

// What a new user first sees with a map open: the tool palette docked
// beside the map, nothing floating over the map or the menu bar, the
// tutorial below the menus and toolbars and clear of the palette's tools,
// and message boxes on the main window.
TEST_F(Workspace, TheFirstLayoutLeavesTheMapAndTheMenusClear)
{
    CAppSettings settings;
    settings.m_tutorialMode = true;
    Open(settings);
    m_frame->Move(0, 0);
    NewMap();
    CQLMView* view = GetActiveView();
    ASSERT_NE(view, nullptr);
    const wxRect canvas = view->GetCanvas()->GetScreenRect();
    const wxRect palette = m_frame->GetToolPalette()->GetScreenRect();
    EXPECT_TRUE(Pane("Map Tools").IsShown());
    EXPECT_TRUE(Pane("Map Tools").IsDocked());
    EXPECT_EQ(wxGetTopLevelParent(m_frame->GetToolPalette()), m_frame);
    EXPECT_FALSE(palette.Intersects(canvas));
    EXPECT_LE(palette.GetRight(), canvas.GetLeft());

    // The tutorial floats, but below the toolbars at the top.
    wxAuiPaneInfo& tutorial = Pane("Tutorial Window");
    ASSERT_TRUE(tutorial.IsShown());
    ASSERT_TRUE(tutorial.IsFloating() && tutorial.frame);
    int top = 0;
    for (const char* bar : {"File Toolbar", "Tool Options Window"})
        top = std::max(top, Pane(bar).window->GetScreenRect().GetBottom());
    EXPECT_GT(tutorial.frame->GetScreenRect().GetTop(), top);
    EXPECT_GE(tutorial.frame->GetScreenRect().GetLeft(), m_frame->GetScreenRect().GetLeft());
    EXPECT_FALSE(tutorial.frame->GetScreenRect().Intersects(m_frame->GetToolPalette()->GetScreenRect()))
        << "the tutorial hides the palette's tools";

    // A message of the program is centred on the main window: it is its
    // parent, and the text goes to stderr as well.
    wxWindow* parent = nullptr;
    long style = 0;
    {
        qlmtest::UserHook user(wxID_OK, [&](wxDialog* dialog) {
            parent = dialog->GetParent();
            if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
                style = box->GetMessageDialogStyle();
        });
        ShowMessageBox(wxS("Linked file is missing"), true);
    }
    EXPECT_EQ(parent, m_frame);
    EXPECT_TRUE(style & wxCENTRE);
}

// Reset Workspace in a frame that fills the screen, as the program opens,
// and in one as narrow as a portrait monitor, where the main toolbars wrap
// into the options bar's row: the options bar comes back docked below the
// first row, as high as its tool's controls, over no toolbar and the
// palette, every main toolbar whole beside it, and a drawing tool chosen
// afterwards shows its bar there (at_scale_2.* again at scale 2).
TEST_F(Workspace, ResetWorkspaceDocksTheOptionsBarWithEveryToolbarWhole)
{
    CAppSettings settings;
    settings.m_tutorialMode = false;
    Open(settings);
    NewMap();
    wxAuiPaneInfo& options = Pane("Tool Options Window");
    ASSERT_TRUE(options.IsOk());
    wxWindow* bar = options.window;
    ASSERT_NE(bar, nullptr);
    const auto check = [&](const std::string& where) {
        SCOPED_TRACE(where);
        EXPECT_TRUE(options.IsShown());
        EXPECT_TRUE(options.IsDocked());
        ASSERT_TRUE(bar->IsShownOnScreen());
        const wxRect shown = bar->GetScreenRect();
        EXPECT_GE(shown.height, bar->GetBestSize().y) << "the bar's controls are cut";
        EXPECT_FALSE(shown.Intersects(m_frame->GetToolPalette()->GetScreenRect())) << "the bar lies over the palette";
        for (const char* name : {"File Toolbar", "Edit Toolbar", "View Toolbar", "Map Toolbar", "Tool Toolbar"}) {
            wxWindow* toolbar = Pane(name).window;
            ASSERT_NE(toolbar, nullptr) << name;
            const wxRect box = toolbar->GetScreenRect();
            EXPECT_FALSE(shown.Intersects(box)) << "the bar lies over the " << name;
            EXPECT_GE(box.width, toolbar->GetBestSize().x) << "the " << name << " is cut";
        }
    };
    const wxSize portrait(1080, std::min(1000, wxDisplay(0u).GetClientArea().height));
    for (const bool narrow : {false, true}) {
        if (narrow) {
            m_frame->Maximize(false);
            m_frame->SetSize(wxRect(wxPoint(0, 0), portrait));
            ASSERT_TRUE(PumpUntil([&] { return m_frame->GetSize() == portrait; }));
        } else {
            m_frame->Maximize();
        }
        qlmtest::Settle();
        {
            DialogAnswerHook yes(wxID_YES);
            wxCommandEvent reset(wxEVT_MENU, 8122);
            m_frame->ProcessWindowEvent(reset);
        }
        qlmtest::Settle();
        const std::string where = narrow ? "as wide as a portrait monitor" : "filling the screen";
        check(where);
        // A drawing tool's bar, the highest, in the same row.
        m_frame->SetCurrentTool(TOOL_LANDMASS, 1, true, false);
        qlmtest::Settle();
        check(where + ", the Landmass Tool picked");
        m_frame->SetCurrentTool(TOOL_SELECT, 0, true, false);
    }

    // Settings > Toolbars > Tool Options hides the bar and brings it back.
    wxMenuItem* entry = Find(m_frame->GetMenuBar(), 8125);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetItemLabelText(), wxS("Tool Options"));
    EXPECT_TRUE(entry->IsCheckable());
    for (const bool showing : {false, true}) {
        wxCommandEvent toggle(wxEVT_MENU, 8125);
        m_frame->ProcessWindowEvent(toggle);
        qlmtest::Settle();
        EXPECT_EQ(options.IsShown(), showing);
        EXPECT_EQ(bar->IsShownOnScreen(), showing);
    }
    EXPECT_GE(bar->GetScreenRect().height, bar->GetBestSize().y);
}

TEST_F(Workspace, ResetWorkspaceShowsTheTutorialInTutorialMode)
{
    CAppSettings settings;
    settings.m_tutorialMode = true;
    Open(settings);
    EXPECT_FALSE(Pane("Tutorial Window").IsShown());
    DialogAnswerHook yes(wxID_YES);
    wxCommandEvent reset(wxEVT_MENU, 8122);
    m_frame->ProcessWindowEvent(reset);
    EXPECT_TRUE(Pane("Tutorial Window").IsShown());
}

// The tool palette and the tutorial are made when first shown. An
// arrangement stored while both were shown brings them back at the next
// start whole, at the sizes it gave, the tutorial on its text for no tool;
// so does Reset Workspace in a frame that never showed them.
TEST_F(Workspace, APaletteAndTutorialShownFirstByTheStoredLayoutAreWhole)
{
    CAppSettings settings;
    settings.m_tutorialMode = true;
    Open(settings);
    NewMap();
    const wxString layout = m_frame->GetAuiManager().SavePerspective();
    const wxSize paletteSize = Pane("Map Tools").best_size;
    const wxSize tutorialSize = Pane("Tutorial Window").floating_size;
    ASSERT_TRUE(Pane("Map Tools").IsShown() && Pane("Tutorial Window").IsShown());
    Close();

    // The same arrangement, but the map is not open: the shown tutorial
    // tells of no tool.
    auto* host = new wxFrame(nullptr, wxID_ANY, wxS("Tutorial"));
    const wxString noTool =
        (new CTutorialWnd(host, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0))->GetTextControl()->GetValue();
    host->Destroy();
    m_config->Write(wxS("/GUI/AUI"), layout);
    Open(settings);
    wxAuiPaneInfo& palettePane = Pane("Map Tools");
    wxAuiPaneInfo& tutorialPane = Pane("Tutorial Window");
    ASSERT_TRUE(palettePane.IsShown() && tutorialPane.IsShown());
    auto* palette = dynamic_cast<CToolWnd*>(palettePane.window);
    auto* tutorial = dynamic_cast<CTutorialWnd*>(tutorialPane.window);
    ASSERT_TRUE(palette && tutorial);
    ASSERT_NE(palette->GetToolButton(TOOL_SELECT), nullptr);
    EXPECT_TRUE(palette->GetToolButton(TOOL_SELECT)->IsShownOnScreen());
    EXPECT_EQ(palettePane.best_size, paletteSize);
    EXPECT_EQ(tutorialPane.floating_size, tutorialSize);
    ASSERT_NE(tutorial->GetTextControl(), nullptr);
    EXPECT_TRUE(tutorial->GetTextControl()->IsShownOnScreen());
    EXPECT_EQ(tutorial->GetTextControl()->GetValue(), noTool);
    Close();

    // Reset Workspace first of all: the palette as the frame first laid it
    // out, and the tutorial, whole.
    m_config->DeleteAll();
    Open(settings);
    {
        DialogAnswerHook yes(wxID_YES);
        wxCommandEvent reset(wxEVT_MENU, 8122);
        m_frame->ProcessWindowEvent(reset);
    }
    qlmtest::Settle();
    palette = dynamic_cast<CToolWnd*>(Pane("Map Tools").window);
    ASSERT_TRUE(palette && Pane("Map Tools").IsShown());
    ASSERT_NE(palette->GetToolButton(TOOL_SELECT), nullptr);
    EXPECT_TRUE(palette->GetToolButton(TOOL_SELECT)->IsShownOnScreen());
    EXPECT_EQ(Pane("Map Tools").best_size, palette->GetSizer()->ComputeFittingClientSize(palette));
    EXPECT_EQ(Pane("Map Tools").min_size.y, palette->GetLeastPaneHeight());
    tutorial = dynamic_cast<CTutorialWnd*>(Pane("Tutorial Window").window);
    ASSERT_TRUE(tutorial && Pane("Tutorial Window").IsShown());
    ASSERT_NE(tutorial->GetTextControl(), nullptr);
    EXPECT_EQ(tutorial->GetTextControl()->GetValue(), noTool);
}

TEST_F(Workspace, ToolbarImagesFollowTheColourAndSizeAndAMissingOneStaysEmpty)
{
    Open();
    for (int size : {0, 1, 2}) {
        m_frame->LoadToolbarBitmaps(size);
        const int edge = 16 + 8 * size;
        for (size_t i = 0; i < CMainFrameWx::kToolbarImageCount; ++i) {
            ASSERT_TRUE(m_frame->GetToolbarBitmap(i).IsOk()) << i << " at size " << size;
            EXPECT_EQ(m_frame->GetToolbarBitmap(i).GetWidth(), edge);
        }
    }
    // A size outside 0 to 2 keeps what was loaded.
    m_frame->LoadToolbarBitmaps(3);
    m_frame->LoadToolbarBitmaps(-1);
    EXPECT_EQ(m_frame->GetToolbarBitmap(0).GetWidth(), 32);

    // A copy of the Orange set without "ZoomInMD.png": that image alone is
    // empty, and after the refresh only its tool has no picture.
    qlmtest::TempFolder folder;
    const std::filesystem::path source = std::filesystem::path(QLM_SOURCE_RESOURCES) / "Toolbar Buttons" / "Orange";
    std::filesystem::create_directories(folder.Path() / "Toolbar Buttons" / "Orange");
    std::filesystem::copy(source, folder.Path() / "Toolbar Buttons" / "Orange");
    std::filesystem::remove(folder.Path() / "Toolbar Buttons" / "Orange" / "ZoomInMD.png");
    SetResourceFolder(wxString::FromUTF8(folder.Path().string()));
    CAppSettings warm = m_frame->GetAppSettings();
    warm.m_appColor = 1;
    m_frame->SetAppSettings(warm);
    m_frame->LoadToolbarBitmaps(1);
    m_frame->RefreshToolbarBitmaps();
    for (size_t i = 0; i < CMainFrameWx::kToolbarImageCount; ++i)
        EXPECT_EQ(m_frame->GetToolbarBitmap(i).IsOk(), wxString(CMainFrameWx::GetToolbarImageName(i)) != wxS("ZoomIn"))
            << CMainFrameWx::GetToolbarImageName(i);
    wxAuiToolBar* view = m_frame->GetToolbar(TOOLBAR_VIEW);
    EXPECT_FALSE(view->FindTool(8097)->GetBitmapBundle().IsOk());
    EXPECT_EQ(view->FindTool(8098)->GetBitmapBundle().GetDefaultSize(), wxSize(24, 24));
    // The pane takes the toolbar's size along the top.
    EXPECT_EQ(Pane("View Toolbar").best_size, view->GetHintSize(wxAUI_DOCK_TOP));
}

TEST_F(Workspace, SizesAndColourReachThePanes)
{
    CAppSettings settings;
    settings.m_menuToolUiSize = 2;
    settings.m_featureUiSize = 0;
    settings.m_presetUiSize = 1;
    settings.m_appColor = 1;
    Open(settings);
    EXPECT_EQ(m_frame->GetToolPalette()->GetUISize(), 2);
    EXPECT_EQ(m_frame->GetLayersPane()->GetUiSize(), 2);
    EXPECT_EQ(m_frame->GetToolOptionsPane()->GetIconSize(), 2);
    EXPECT_EQ(m_frame->GetPresetPane()->GetPresetUISize(), 1);
    EXPECT_EQ(m_frame->GetPropertiesPane()->GetFeaturePreviewSize(), 0);
    EXPECT_EQ(m_frame->GetLayersPane()->GetIconTheme(), 1);
    EXPECT_EQ(m_frame->GetPresetPane()->GetAppColor(), 1);
    EXPECT_EQ(m_frame->GetPropertiesPane()->GetAppColor(), 1);
    EXPECT_EQ(m_frame->GetToolOptionsPane()->GetAppColor(), 1);
    EXPECT_EQ(m_frame->GetPresetPane()->GetPictureLibrary(), m_frame->GetTextureLibrary());
    EXPECT_EQ(m_frame->GetPropertiesPane()->GetFeatureLibrary(), m_frame->GetFeatureLibrary());
    EXPECT_EQ(m_frame->GetToolbarBitmap(0).GetWidth(), 32);

    settings.m_menuToolUiSize = 1;
    settings.m_presetUiSize = 2;
    settings.m_featureUiSize = 2;
    m_frame->SetAppSettings(settings);
    m_frame->ApplyUISizes();
    EXPECT_EQ(m_frame->GetToolbarBitmap(0).GetWidth(), 24);
    EXPECT_EQ(m_frame->GetToolPalette()->GetUISize(), 1);
    EXPECT_EQ(m_frame->GetPresetPane()->GetPresetUISize(), 2);
    EXPECT_EQ(m_frame->GetPresetPane()->GetThumbnailSize(), m_frame->GetPresetPane()->FromDIP(wxSize(65, 78)));
    EXPECT_EQ(m_frame->GetPresetPane()->GetMenuToolUISize(), 1);
    EXPECT_EQ(m_frame->GetPropertiesPane()->GetFeaturePreviewSize(), 2);
    EXPECT_EQ(m_frame->GetPropertiesPane()->GetFeatureFolder(), GetDataFolder(DATA_FEATURES));
    EXPECT_EQ(Pane("Tool Options Window").best_size, m_frame->GetToolOptionsPane()->GetBestSize());
}

// --- art and palettes ----------------------------------------------------------

namespace {

void Touch(const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    qlmtest::WriteBytes(path.string(), "x");
}

std::vector<wxString> PictureKeys(CPictureLibrary& library)
{
    std::vector<wxString> keys;
    for (int i = 0; i < library.GetCount(); ++i) {
        CPicture* picture = nullptr;
        // The keys without loading: the paths tell set, folder and name.
        library.GetAt(i, picture);
        keys.push_back(picture ? picture->GetPath().AfterLast('/') : wxString());
    }
    return keys;
}

}  // namespace

TEST(MainFrameArt, LibrariesAndTextureSetsSkipSwitchedOffArtSets)
{
    qlmtest::TempFolder root;
    const auto& r = root.Path();
    Touch(r / "Features" / "loose.png");
    Touch(r / "Features" / "Set" / "direct.png");
    Touch(r / "Features" / "Set" / "Trees" / "oak.svg");
    Touch(r / "Features" / "Set" / "Hills" / "hill.PNG");
    Touch(r / "Features" / "Set" / "Hills" / "notes.txt");
    Touch(r / "Features" / "Off" / "Trees" / "pine.png");
    Touch(r / "Textures" / "stone" / "b.png");
    Touch(r / "Textures" / "Stone" / "a.png");
    Touch(r / "Textures" / "Old.Maps" / "paper.jpg");
    Touch(r / "Textures" / "Deep" / "inner" / "x.png");
    Touch(r / "Textures" / "Off" / "y.png");
    Touch(r / "Borders" / "Frames" / "rope.png");
    Touch(r / "Borders" / "Off" / "vine.png");
    const wxString data = wxString::FromUTF8(r.string());
    const std::vector<wxString> hidden = {data + wxS("/Features/Off"), data + wxS("/Textures/Off"),
                                          data + wxS("/Borders/Off"), data + wxS("/Textures/stone/")};

    CMainFrameWx frame;  // no window: the loaders need none
    frame.LoadFeatures(data + wxS("/Features/"), hidden, 0);
    frame.LoadTextures(data + wxS("/Textures/"), hidden);
    frame.LoadTextureSets(data + wxS("/Textures/"), hidden);
    frame.LoadBorders(data + wxS("/Borders/"), hidden);

    EXPECT_EQ(PictureKeys(*frame.GetFeatureLibrary()), (std::vector<wxString>{"hill.PNG", "oak.svg"}));
    // Capitals sort first; "stone/" with its separator is not "stone".
    EXPECT_EQ(PictureKeys(*frame.GetTextureLibrary()), (std::vector<wxString>{"paper.jpg", "a.png", "b.png"}));
    EXPECT_EQ(PictureKeys(*frame.GetBorderLibrary()), (std::vector<wxString>{"rope.png"}));
    std::vector<std::pair<wxString, wxString>> sets;
    for (const auto& set : frame.GetTextureSets())
        sets.emplace_back(set->GetName(), set->GetFolderPath());
    const std::vector<std::pair<wxString, wxString>> expected = {
        {"Old", data + wxS("/Textures/Old.Maps")},
        {"Stone", data + wxS("/Textures/Stone")},
        {"stone", data + wxS("/Textures/stone")},
    };
    EXPECT_EQ(sets, expected);
    EXPECT_EQ(frame.GetTextureSets()[0]->GetThumbnails().GetSize(), wxSize(68, 68));
}

// The palettes that ship and the user's own: in name order, the default
// first, a palette of the user's taking the place of a shipped one of the
// same name.
TEST(MainFrameArt, PalettesComeInNameOrderWithTheDefaultFirst)
{
    qlmtest::TempFolder shipped, own;
    const wxString oldRoot = GetDataRoot();
    const wxString oldUser = GetUserDataFolder();
    SetDataRoot(wxString::FromUTF8(shipped.Path().string()));
    SetUserDataFolder(wxString::FromUTF8(own.Path().string()));
    std::filesystem::create_directories(shipped.Path() / "ColorPalettes");
    std::filesystem::create_directories(own.Path() / "ColorPalettes");
    const auto write = [&](const wxString& folder, const char* name, std::vector<uint32_t> colors) {
        CMapArchive archive(folder + wxString::FromUTF8(name), MAP_FILE_XML, true);
        archive.WriteInt(PropertyKey::Size, int32_t(colors.size()));
        for (uint32_t color : colors)
            archive.WriteUInt(PropertyKey::Color, color);
        EXPECT_TRUE(archive.Close());
    };
    const wxString ships = GetShippedDataFolder(DATA_COLOR_PALETTES);
    write(ships, "Zebra.qlcps", {0xFF000001u});
    write(ships, "autumn.v2.qlcps", {0xFF000002u, 0xFF000003u});
    write(ships, "Sea.qlcps", {});
    // Only palette files count: a backup copy is no palette.
    write(ships, "Sea.bak", {0xFF000004u});
    const auto load = [](CMainFrameWx& frame) {
        for (const wxString& folder : GetDataFolders(DATA_COLOR_PALETTES))
            frame.LoadColorPalettes(folder);
    };
    {
        CMainFrameWx frame;
        load(frame);
        EXPECT_EQ(frame.GetPaletteNames(), (std::vector<wxString>{"Sea", "Zebra", "autumn.v2"}));
        ASSERT_EQ(frame.GetPalettes().size(), 3u);
        EXPECT_EQ(frame.GetPalettes()[2], (ColorPalette{0xFF000002u, 0xFF000003u}));
    }
    write(GetDataFolder(DATA_COLOR_PALETTES), "My Palette.qlcps", {0xFF0000FFu});
    write(GetDataFolder(DATA_COLOR_PALETTES), "Zebra.qlcps", {0xFF000009u});
    {
        CMainFrameWx frame;
        load(frame);
        EXPECT_EQ(frame.GetPaletteNames(), (std::vector<wxString>{"My Palette", "Sea", "Zebra", "autumn.v2"}));
        ASSERT_EQ(frame.GetPalettes().size(), 4u);
        EXPECT_EQ(frame.GetPalettes()[0], ColorPalette{0xFF0000FFu});
        EXPECT_EQ(frame.GetPalettes()[2], ColorPalette{0xFF000009u});
    }
    SetDataRoot(oldRoot);
    SetUserDataFolder(oldUser);
}
