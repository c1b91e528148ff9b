// The main frame's two menu bars: the full bar while a map view is active,
// the reduced bar (file handling, art tools, settings and help) while no map
// is open. Both are built from the tables below, with their texts translated
// at that moment; the bar a switch takes down is kept for the switch back
// until the bars are built again. The update-UI rules decide check marks and
// enabled states.
#include "app/MainFrameWx.h"

#include "app/MainFrameIds.h"

#include <wx/accel.h>
#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/translation.h>

namespace {

enum class MenuKind {
    Normal,
    Check,
    Radio,
    // A check entry whose label is a language's own name, never translated.
    Language,
    Separator,
    // Opens a submenu: the rows up to the matching End are its entries.
    Submenu,
    End,
    // The "Recent Maps" submenu, filled by the document manager's file
    // history.
    RecentMaps,
};

// Which bars hold an entry.
enum : unsigned { kFull = 1, kReduced = 2, kBoth = kFull | kReduced };

// One entry. A stock command has an empty label and help text: the toolkit
// gives its own label, mnemonic and accelerator. Labels and help texts are
// UTF-8 and are looked up in the catalogs as they stand.
struct MenuEntry {
    int id;
    const char* label;
    const char* accelerator;
    MenuKind kind;
    const char* help;
    unsigned bars = kBoth;
};

const MenuEntry kFileMenu[] = {
    {wxID_NEW, "", "", MenuKind::Normal, ""},
    {8001, "New From", "", MenuKind::Submenu, "", kFull},
        {8002, "Selection...", "", MenuKind::Normal, "Create a new map from selection"},
        {8003, "Area...", "", MenuKind::Normal, ""},
        {8004, "Template...", "", MenuKind::Normal, ""},
    {0, "", "", MenuKind::End, ""},
    {8004, "New From Template...", "", MenuKind::Normal, "", kReduced},
    {wxID_OPEN, "", "", MenuKind::Normal, ""},
    {8006, "Open Sample Map...", "", MenuKind::Normal, "Open a sample map"},
    {0, "", "", MenuKind::Separator, ""},
    {wxID_CLOSE, "", "", MenuKind::Normal, "", kFull},
    {wxID_SAVE, "", "", MenuKind::Normal, "", kFull},
    {wxID_SAVEAS, "", "", MenuKind::Normal, "", kFull},
    {8010, "Save As Template...", "", MenuKind::Normal, "", kFull},
    {0, "", "", MenuKind::Separator, "", kFull},
    {8011, "Export", "", MenuKind::Submenu, "", kFull},
        {8012, "Map...", "", MenuKind::Normal, "Export map to other file formats"},
        {8013, "Selection...", "", MenuKind::Normal, ""},
        {8014, "Area...", "", MenuKind::Normal, ""},
        {8015, "Location Notes...", "", MenuKind::Normal, ""},
    {0, "", "", MenuKind::End, ""},
    {8016, "Import", "", MenuKind::Submenu, ""},
        {8017, "SVG...", "", MenuKind::Normal, ""},
        {8018, "Shape Files...", "", MenuKind::Normal, ""},
    {0, "", "", MenuKind::End, ""},
    {0, "", "", MenuKind::Separator, ""},
    {8020, "Print...", "Ctrl+P", MenuKind::Normal, "Print current map", kFull},
    {0, "", "", MenuKind::Separator, "", kFull},
    {8021, "Recent Maps", "", MenuKind::RecentMaps, ""},
    {0, "", "", MenuKind::Separator, ""},
    {wxID_EXIT, "Exit", "", MenuKind::Normal, ""},
};

const MenuEntry kEditMenu[] = {
    {8023, "Undo", "Ctrl+Z", MenuKind::Normal, "Undo the last action"},
    {8024, "Redo", "Ctrl+Shift+Y", MenuKind::Normal, "Redo the previously undone action"},
    {0, "", "", MenuKind::Separator, ""},
    {wxID_CUT, "", "", MenuKind::Normal, ""},
    {wxID_COPY, "", "", MenuKind::Normal, ""},
    {wxID_PASTE, "", "", MenuKind::Normal, ""},
    {0, "", "", MenuKind::Separator, ""},
    {wxID_SELECTALL, "", "", MenuKind::Normal, ""},
    {8029, "Deselect", "Ctrl+D", MenuKind::Normal, "Deselects all items"},
    {0, "", "", MenuKind::Separator, ""},
    {8030, "Delete", "Delete", MenuKind::Normal, "Delete selected items"},
    {0, "", "", MenuKind::Separator, ""},
    {8031, "Copy Properties", "Ctrl+Shift+C", MenuKind::Normal, "Copy Item Properties"},
    {8032, "Paste Properties", "Ctrl+Shift+V", MenuKind::Normal, "Paste Item Properties"},
    {8033, "Set Tool Properties", "Ctrl+T", MenuKind::Normal, "Set tool properties from item properties"},
    {0, "", "", MenuKind::Separator, ""},
    {8034, "Flip and Rotate", "", MenuKind::Submenu, ""},
        {8035, "Flip Horizontal", "", MenuKind::Normal, "Flip Horizontal Axis"},
        {8036, "Flip Vertical", "", MenuKind::Normal, "Flip Vertical Axis"},
        {8037, "Rotate 90\u00B0 CW", "", MenuKind::Normal, "Rotate clockwise 90 degrees"},
        {8038, "Rotate 90\u00B0 CCW", "", MenuKind::Normal, "Rotate counter-clockwise 90 degrees"},
    {0, "", "", MenuKind::End, ""},
    {8039, "Align", "", MenuKind::Submenu, ""},
        {8040, "Left", "", MenuKind::Normal, "Align items left edges"},
        {8041, "Right", "", MenuKind::Normal, "Align items right edges"},
        {8042, "Top", "", MenuKind::Normal, "Align items top edges"},
        {8043, "Bottom", "", MenuKind::Normal, "Align items bottom edges"},
        {8044, "Vertical Centers", "", MenuKind::Normal, "Align items vertical centers"},
        {8045, "Horizontal Centers", "", MenuKind::Normal, "Align items horizontal centers"},
    {0, "", "", MenuKind::End, ""},
    {8046, "Center", "", MenuKind::Submenu, ""},
        {8047, "Horizontally", "", MenuKind::Normal, "Center horizontally on map"},
        {8048, "Vertically", "", MenuKind::Normal, "Center vertically on map"},
        {8049, "Bounds Horizontally", "", MenuKind::Normal, "Center bounds horizontally on map"},
        {8050, "Bounds Vertically", "", MenuKind::Normal, "Center bounds vertically on map"},
    {0, "", "", MenuKind::End, ""},
    {8051, "Merge Paths", "", MenuKind::Submenu, ""},
        {8052, "Union", "", MenuKind::Normal, "Union of paths for selected items"},
        {8053, "Intersection", "", MenuKind::Normal, "Intersection of paths for selected items"},
        {8054, "Difference", "", MenuKind::Normal, "Difference of paths for selected items"},
    {0, "", "", MenuKind::End, ""},
    {8055, "Layer Order", "", MenuKind::Submenu, ""},
        {8056, "Move Forward", "Ctrl+F", MenuKind::Normal, ""},
        {8057, "Move Backward", "Ctrl+B", MenuKind::Normal, ""},
        {8058, "Send to Front", "Ctrl+Shift+F", MenuKind::Normal, ""},
        {8059, "Send to Back", "Ctrl+Shift+B", MenuKind::Normal, ""},
    {0, "", "", MenuKind::End, ""},
    {8060, "Auto Order Features", "", MenuKind::Normal, "Auto z-order of selected features"},
    {0, "", "", MenuKind::Separator, ""},
    {8061, "Group", "", MenuKind::Normal, "Group multiple items"},
    {8062, "Ungroup", "", MenuKind::Normal, "Disband a group"},
    {8063, "Lock In Place", "Ctrl+2", MenuKind::Check, "Locks from being moved"},
    {8064, "Lock Properties", "Ctrl+3", MenuKind::Check, "Locks properties from being changed"},
    {8065, "Colligate Features", "", MenuKind::Normal, "Combine features into a single layer"},
    {8066, "Uncolligate Features", "", MenuKind::Normal, "Uncombine previously colligated features"},
    {0, "", "", MenuKind::Separator, ""},
    {8067, "Rename...", "", MenuKind::Normal, "Edit item name"},
    {8068, "Item Notes...", "", MenuKind::Normal, "Edit notes of selected item"},
    {0, "", "", MenuKind::Separator, ""},
    {8069, "Relink Image...", "", MenuKind::Normal, "Change or relink image associated with feature"},
};

const MenuEntry kMapMenu[] = {
    {8070, "Setup...", "", MenuKind::Normal, "Setup map properties"},
    {0, "", "", MenuKind::Separator, ""},
    {8071, "Auto Labels...", "", MenuKind::Normal, "Setup automatic item labels"},
    {0, "", "", MenuKind::Separator, ""},
    {8072, "Show Grid", "Ctrl+G", MenuKind::Check, "Toggle Grid"},
    {8073, "Grid Options...", "", MenuKind::Normal, "Setup grid options"},
    {8075, "Snap Mode", "", MenuKind::Submenu, ""},
        {8076, "Edge", "", MenuKind::Radio, "Set pens to snap to gridlines"},
        {8077, "Center", "", MenuKind::Radio, "Set pens to snap to center of grid tiles"},
        {8078, "Off", "", MenuKind::Radio, "Turn off snapping"},
    {0, "", "", MenuKind::End, ""},
    {0, "", "", MenuKind::Separator, ""},
    {8079, "Show Projection Overlay", "", MenuKind::Check, "Toggle Projection Overlay"},
    {8080, "Projection Options...", "", MenuKind::Normal, "Setup projection overlay"},
    {0, "", "", MenuKind::Separator, ""},
    {8081, "Show Borders", "", MenuKind::Check, "Toggle map borders"},
    {8082, "Border Options...", "", MenuKind::Normal, "Setup map borders"},
    {0, "", "", MenuKind::Separator, ""},
    {8083, "Show Shorelines", "", MenuKind::Check, "Toggle Shorelines"},
    {8084, "Shoreline Options...", "", MenuKind::Normal, "Setup map shorelines"},
    {0, "", "", MenuKind::Separator, ""},
    {8085, "Metadata...", "", MenuKind::Normal, "Setup Metadata"},
};

const MenuEntry kViewMenu[] = {
    {8086, "Ruler", "", MenuKind::Check, "Show or hide the ruler"},
    {8088, "Ruler Units", "", MenuKind::Submenu, ""},
        {8089, "Pixels", "", MenuKind::Check, "Change the ruler units to pixels"},
        {8090, "Inches", "", MenuKind::Check, "Change the ruler units to inches"},
        {8091, "Millimeters", "", MenuKind::Check, "Change the ruler units to millimeters"},
        {8092, "Centimeters", "", MenuKind::Check, "Change the ruler units to centimeters"},
        {8093, "World Units", "", MenuKind::Check, "Change the ruler units to the world units"},
    {0, "", "", MenuKind::End, ""},
    {0, "", "", MenuKind::Separator, ""},
    {8094, "Add Guideline...", "", MenuKind::Normal, "Add a new guideline"},
    {8095, "Delete All Guidelines", "", MenuKind::Normal, "Delete all map guidelines"},
    {8096, "Guideline Options...", "", MenuKind::Normal, "Change the look of all guidelines"},
    {0, "", "", MenuKind::Separator, ""},
    {8097, "Zoom In", "Ctrl++", MenuKind::Normal, "Zoom into map"},
    {8098, "Zoom Out", "Ctrl+-", MenuKind::Normal, "Zoom out of map"},
    {8099, "Zoom to...", "", MenuKind::Normal, "Choose a custom zoom"},
    {8100, "Actual Pixels", "Ctrl+1", MenuKind::Normal, "Set zoom to show actual pixels"},
    {8101, "Fit To Screen", "Ctrl+0", MenuKind::Normal, "Set zoom to fit entire map to screen"},
    {0, "", "", MenuKind::Separator, ""},
    {8102, "Full Screen", "", MenuKind::Normal, "View map in fullscreen mode"},
};

const MenuEntry kToolsMenu[] = {
    {8103, "Reduce Points...", "", MenuKind::Normal, "Reduce selected item's points", kFull},
    {8104, "Auto Reduce Points", "", MenuKind::Check, "Automatically reduces redundant item points when items are created", kFull},
    {0, "", "", MenuKind::Separator, "", kFull},
    {8106, "Angle Snap", "", MenuKind::Check, "Toggle Angle Snap for drawing tools.", kFull},
    {8105, "Angle Snap Options...", "", MenuKind::Normal, "Open Snap Angle Options", kFull},
    {0, "", "", MenuKind::Separator, "", kFull},
    {8108, "Color Palettes...", "", MenuKind::Normal, "Opens Color Palette Window"},
    {0, "", "", MenuKind::Separator, ""},
    {8109, "Art Manager...", "", MenuKind::Normal, "Opens Art Manager Window"},
};

const MenuEntry kSettingsMenu[] = {
    {8110, "Windows", "", MenuKind::Submenu, ""},
        {8111, "Layers", "", MenuKind::Check, ""},
        {8112, "Mini Map", "", MenuKind::Check, ""},
        {8113, "Properties", "", MenuKind::Check, ""},
        {8114, "Preset Palette", "", MenuKind::Check, ""},
    {0, "", "", MenuKind::End, ""},
    {8115, "Toolbars", "", MenuKind::Submenu, ""},
        {8116, "File", "", MenuKind::Check, ""},
        {8117, "Edit", "", MenuKind::Check, ""},
        {8118, "Map", "", MenuKind::Check, ""},
        {8119, "View", "", MenuKind::Check, ""},
        {8120, "Tools", "", MenuKind::Check, ""},
    {0, "", "", MenuKind::End, ""},
    {8122, "Reset Workspace...", "", MenuKind::Normal, "Resets  toolbars, windows and pallets to default positions"},
    {0, "", "", MenuKind::Separator, ""},
    {8128, "Icon Color Theme", "", MenuKind::Submenu, ""},
        {8126, "Cool", "", MenuKind::Check, ""},
        {8127, "Warm", "", MenuKind::Check, ""},
    {0, "", "", MenuKind::End, ""},
    {8121, "Size Settings...", "", MenuKind::Normal, ""},
    {8133, "Language", "", MenuKind::Submenu, ""},
        {8129, "English", "", MenuKind::Language, ""},
        {8130, "Espa\u00F1ol", "", MenuKind::Language, ""},
        {8131, "Deutsch", "", MenuKind::Language, ""},
    {0, "", "", MenuKind::End, ""},
    {8134, "Reset Application Settings...", "", MenuKind::Normal, "Resets application settings"},
    {0, "", "", MenuKind::Separator, ""},
    {8136, "Preview Quality", "", MenuKind::Submenu, "", kFull},
        {8137, "Low Resolution", "", MenuKind::Check, "Set map preview quality to low resolution"},
        {8138, "Medium Resolution", "", MenuKind::Check, "Set map preivew qaulty to medium resolution"},
        {8139, "High Resolution", "", MenuKind::Check, "Set map preview quality to high resolution"},
        {8140, "Raster Resolution", "", MenuKind::Check, "Set map preview quality to raster resolution"},
    {0, "", "", MenuKind::End, ""},
    {8141, "Preview Mode", "", MenuKind::Submenu, "", kFull},
        {8143, "Outline", "", MenuKind::Check, "While editing item only show outline"},
        {8142, "Render", "", MenuKind::Check, "While editing item always render"},
    {0, "", "", MenuKind::End, ""},
    {0, "", "", MenuKind::Separator, "", kFull},
    {8144, "Tutorial Mode", "", MenuKind::Check, "Enable/Disable Tutorial Mode", kFull},
    {0, "", "", MenuKind::Separator, "", kFull},
    {8135, "Advanced Settings...", "", MenuKind::Normal, ""},
};

const MenuEntry kHelpMenu[] = {
    {8145, "View Help Document...", "", MenuKind::Normal, "Open help document"},
    {8146, "View Keyboard Shortcuts...", "", MenuKind::Normal, "View keyboard shortcuts"},
    {8147, "View Release Notes...", "", MenuKind::Normal, "Open release notes"},
    {0, "", "", MenuKind::Separator, ""},
    {8148, "Check for Updates...", "", MenuKind::Normal, "Check for updates"},
    {0, "", "", MenuKind::Separator, ""},
    {8149, "About Quillmere...", "", MenuKind::Normal, "Display program information, version number and copyright"},
};
// The context menus: the Edit menu from Cut on, with Paste of its own and
// without Select All and Deselect; and the menu of a guideline.
const MenuEntry kMapContextMenu[] = {
    {wxID_CUT, "", "", MenuKind::Normal, ""},
    {wxID_COPY, "", "", MenuKind::Normal, ""},
    {8027, "Paste", "Ctrl+V", MenuKind::Normal, "Insert Clipboard contents"},
    {0, "", "", MenuKind::Separator, ""},
    {8030, "Delete", "Delete", MenuKind::Normal, ""},
    {0, "", "", MenuKind::Separator, ""},
    {8031, "Copy Properties", "Ctrl+Shift+C", MenuKind::Normal, ""},
    {8032, "Paste Properties", "Ctrl+Shift+V", MenuKind::Normal, ""},
    {8033, "Set Tool Properties", "Ctrl+T", MenuKind::Normal, ""},
    {0, "", "", MenuKind::Separator, ""},
    {8034, "Flip and Rotate", "", MenuKind::Submenu, ""},
        {8035, "Flip Horizontal", "", MenuKind::Normal, "Flip Horizontal Axis"},
        {8036, "Flip Vertical", "", MenuKind::Normal, "Flip Vertical Axis"},
        {8037, "Rotate 90\u00B0 CW", "", MenuKind::Normal, "Rotate clockwise 90 degrees"},
        {8038, "Rotate 90\u00B0 CCW", "", MenuKind::Normal, "Rotate counter-clockwise 90 degrees"},
    {0, "", "", MenuKind::End, ""},
    {8039, "Align", "", MenuKind::Submenu, ""},
        {8040, "Left", "", MenuKind::Normal, "Align items left edges"},
        {8041, "Right", "", MenuKind::Normal, "Align items right edges"},
        {8042, "Top", "", MenuKind::Normal, "Align items top edges"},
        {8043, "Bottom", "", MenuKind::Normal, "Align items bottom edges"},
        {8044, "Vertical Centers", "", MenuKind::Normal, "Align items vertical centers"},
        {8045, "Horizontal Centers", "", MenuKind::Normal, "Align items horizontal centers"},
    {0, "", "", MenuKind::End, ""},
    {8046, "Center", "", MenuKind::Submenu, ""},
        {8047, "Horizontally", "", MenuKind::Normal, "Center horizontally on map"},
        {8048, "Vertically", "", MenuKind::Normal, "Center vertically on map"},
        {8049, "Bounds Horizontally", "", MenuKind::Normal, "Center bounds horizontally on map"},
        {8050, "Bounds Vertically", "", MenuKind::Normal, "Center bounds vertically on map"},
    {0, "", "", MenuKind::End, ""},
    {8051, "Merge Paths", "", MenuKind::Submenu, ""},
        {8052, "Union", "", MenuKind::Normal, ""},
        {8053, "Intersection", "", MenuKind::Normal, ""},
        {8054, "Difference", "", MenuKind::Normal, ""},
    {0, "", "", MenuKind::End, ""},
    {8055, "Layer Order", "", MenuKind::Submenu, ""},
        {8056, "Move Forward", "Ctrl+F", MenuKind::Normal, ""},
        {8057, "Move Backward", "Ctrl+B", MenuKind::Normal, ""},
        {8058, "Send to Front", "Ctrl+Shift+F", MenuKind::Normal, ""},
        {8059, "Send to Back", "Ctrl+Shift+B", MenuKind::Normal, ""},
    {0, "", "", MenuKind::End, ""},
    {8060, "Auto Order Features", "", MenuKind::Normal, ""},
    {0, "", "", MenuKind::Separator, ""},
    {8061, "Group", "", MenuKind::Normal, "Group multiple items"},
    {8062, "Ungroup", "", MenuKind::Normal, "Disband a group"},
    {8063, "Lock In Place", "Ctrl+2", MenuKind::Check, "Locks from being moved"},
    {8064, "Lock Properties", "Ctrl+3", MenuKind::Check, "Locks properties from being changed"},
    {8065, "Colligate Features", "", MenuKind::Normal, ""},
    {8066, "Uncolligate Features", "", MenuKind::Normal, ""},
    {0, "", "", MenuKind::Separator, ""},
    {8067, "Rename...", "", MenuKind::Normal, ""},
    {8068, "Item Notes...", "", MenuKind::Normal, ""},
    {0, "", "", MenuKind::Separator, ""},
    {8069, "Relink Image...", "", MenuKind::Normal, ""},
};

const MenuEntry kGuidelineContextMenu[] = {
    {8030, "Delete", "Delete", MenuKind::Normal, ""},
    {8096, "Guideline Options...", "", MenuKind::Normal, "Change the look of all guidelines"},
};

struct MenuTable {
    const char* title;
    const MenuEntry* entries;
    size_t count;
    unsigned bars;
};

const MenuTable kMenus[] = {
    {"File", kFileMenu, std::size(kFileMenu), kBoth},
    {"Edit", kEditMenu, std::size(kEditMenu), kFull},
    {"Map", kMapMenu, std::size(kMapMenu), kFull},
    {"View", kViewMenu, std::size(kViewMenu), kFull},
    {"Tools", kToolsMenu, std::size(kToolsMenu), kBoth},
    {"Settings", kSettingsMenu, std::size(kSettingsMenu), kBoth},
    {"Help", kHelpMenu, std::size(kHelpMenu), kBoth},
};

wxString Translated(const char* text)
{
    return *text ? wxGetTranslation(wxString::FromUTF8(text)) : wxString();
}

// The index after the End that closes the submenu opened at `open`.
size_t SkipSubmenu(const MenuEntry* entries, size_t count, size_t open)
{
    int depth = 0;
    for (size_t i = open; i < count; ++i) {
        if (entries[i].kind == MenuKind::Submenu)
            ++depth;
        else if (entries[i].kind == MenuKind::End && --depth == 0)
            return i + 1;
    }
    return count;
}

class CMenuBuilder {
public:
    CMenuBuilder(unsigned bar, wxDocManager* documents) : m_bar(bar), m_documents(documents) {}

    // Appends the entries from `i` up to the End of the current submenu (or
    // the table's end) to the menu; returns the index after them.
    size_t Fill(wxMenu* menu, const MenuEntry* entries, size_t count, size_t i)
    {
        while (i < count) {
            const MenuEntry& entry = entries[i];
            if (entry.kind == MenuKind::End)
                return i + 1;
            if (!(entry.bars & m_bar)) {
                i = entry.kind == MenuKind::Submenu ? SkipSubmenu(entries, count, i) : i + 1;
                continue;
            }
            switch (entry.kind) {
            case MenuKind::Separator:
                menu->AppendSeparator();
                ++i;
                break;
            case MenuKind::Submenu: {
                auto* submenu = new wxMenu;
                i = Fill(submenu, entries, count, i + 1);
                menu->Append(entry.id, Translated(entry.label), submenu, Translated(entry.help));
                break;
            }
            case MenuKind::RecentMaps: {
                // The file history fills and updates the menu from now on.
                auto* recent = new wxMenu;
                if (m_documents) {
                    m_documents->FileHistoryUseMenu(recent);
                    m_documents->FileHistoryAddFilesToMenu(recent);
                }
                m_recent = recent;
                menu->Append(entry.id, Translated(entry.label), recent, Translated(entry.help));
                ++i;
                break;
            }
            default:
                menu->Append(entry.id, Label(entry), Translated(entry.help), ItemKind(entry.kind));
                ++i;
                break;
            }
        }
        return i;
    }

    wxMenuBar* Build()
    {
        auto* bar = new wxMenuBar;
        for (const MenuTable& table : kMenus) {
            if (!(table.bars & m_bar))
                continue;
            auto* menu = new wxMenu;
            Fill(menu, table.entries, table.count, 0);
            bar->Append(menu, Translated(table.title));
        }
        return bar;
    }

    wxMenu* GetRecentMenu() const { return m_recent; }

private:
    static wxString Label(const MenuEntry& entry)
    {
        wxString label = entry.kind == MenuKind::Language ? wxString::FromUTF8(entry.label) : Translated(entry.label);
        if (*entry.accelerator)
            label << wxS('\t') << wxString::FromUTF8(entry.accelerator);
        return label;
    }
    static wxItemKind ItemKind(MenuKind kind)
    {
        switch (kind) {
        case MenuKind::Check:
        case MenuKind::Language:
            return wxITEM_CHECK;
        case MenuKind::Radio:
            return wxITEM_RADIO;
        default:
            return wxITEM_NORMAL;
        }
    }

    unsigned m_bar;
    wxDocManager* m_documents;
    wxMenu* m_recent = nullptr;
};

}  // namespace

void CMainFrameWx::InstallMenuBar(bool full)
{
    CMenuBuilder builder(full ? kFull : kReduced, m_docManager);
    wxMenuBar* bar = builder.Build();
    // A bar kept from before has the texts of then.
    DropKeptMenuBar();
    ShowBar(bar, builder.GetRecentMenu(), full, false);
}

void CMainFrameWx::ShowBar(wxMenuBar* bar, wxMenu* recent, bool full, bool keepOld)
{
    wxMenuBar* old = GetMenuBar();
    wxMenu* oldRecent = m_recentMenu;
    SetMenuBar(bar);
    m_recentMenu = recent;
    m_fullMenuBar = full;
    if (!old || old == bar)
        return;
    // The old bar's recent-maps menu leaves the file history, which would
    // otherwise go on writing into it while it is kept or after it is gone.
    if (oldRecent && m_docManager)
        m_docManager->FileHistoryRemoveMenu(oldRecent);
    if (keepOld) {
        m_keptMenuBar = old;
        m_keptRecentMenu = oldRecent;
    } else {
        delete old;
    }
}

void CMainFrameWx::SwitchMenuBar(bool full)
{
    if (GetMenuBar() && m_fullMenuBar == full)
        return;
    if (!m_keptMenuBar) {
        // The bar shown now is kept for the next switch back.
        CMenuBuilder builder(full ? kFull : kReduced, m_docManager);
        wxMenuBar* bar = builder.Build();
        ShowBar(bar, builder.GetRecentMenu(), full, true);
        return;
    }
    wxMenuBar* bar = m_keptMenuBar;
    wxMenu* recent = m_keptRecentMenu;
    m_keptMenuBar = nullptr;
    m_keptRecentMenu = nullptr;
    // The kept recent-maps menu lists the history as it is now, as a new
    // one would.
    if (recent && m_docManager) {
        while (recent->GetMenuItemCount() > 0)
            recent->Destroy(recent->FindItemByPosition(0));
        m_docManager->FileHistoryUseMenu(recent);
        m_docManager->FileHistoryAddFilesToMenu(recent);
    }
    ShowBar(bar, recent, full, true);
}

void CMainFrameWx::DropKeptMenuBar()
{
    delete m_keptMenuBar;
    m_keptMenuBar = nullptr;
    m_keptRecentMenu = nullptr;
}

std::vector<wxAcceleratorEntry> CMainFrameWx::GetFrameAccelerators()
{
    // The keypad's plus and minus zoom as well as the labels' Ctrl++ and
    // Ctrl+-. Redo answers Ctrl+Y and Ctrl+Shift+Z besides the Ctrl+Shift+Y
    // of its label, the keys other programs redo with.
    return {
        wxAcceleratorEntry(wxACCEL_CTRL, WXK_NUMPAD_ADD, ID_ZOOM_IN),
        wxAcceleratorEntry(wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT, ID_ZOOM_OUT),
        wxAcceleratorEntry(wxACCEL_CTRL, 'Y', 8024),
        wxAcceleratorEntry(wxACCEL_CTRL | wxACCEL_SHIFT, 'Z', 8024),
    };
}

wxString CMainFrameWx::GetMenuAccelerator(int command)
{
    for (const MenuTable& table : kMenus)
        for (size_t i = 0; i < table.count; ++i)
            if (table.entries[i].id == command && *table.entries[i].accelerator)
                return wxString::FromUTF8(table.entries[i].accelerator);
    return wxString();
}

namespace {

// The frame's own keys, set with the full bar; the table stays when the
// reduced bar comes back.
void SetFrameAccelerators(wxFrame& frame)
{
    const std::vector<wxAcceleratorEntry> keys = CMainFrameWx::GetFrameAccelerators();
    frame.SetAcceleratorTable(wxAcceleratorTable(int(keys.size()), keys.data()));
}

}  // namespace

void CMainFrameWx::BuildMenuBar()
{
    SetFrameAccelerators(*this);
    InstallMenuBar(true);
}

void CMainFrameWx::BuildNoDocumentMenuBar()
{
    InstallMenuBar(false);
}

void CMainFrameWx::ShowMapMenuBar()
{
    SetFrameAccelerators(*this);
    SwitchMenuBar(true);
}

void CMainFrameWx::ShowNoDocumentMenuBar()
{
    SwitchMenuBar(false);
}

void CMainFrameWx::ReleaseRecentMenu()
{
    if (m_recentMenu && m_docManager)
        m_docManager->FileHistoryRemoveMenu(m_recentMenu);
    m_recentMenu = nullptr;
    DropKeptMenuBar();
}

wxMenu* CMainFrameWx::BuildMapContextMenu()
{
    auto* menu = new wxMenu;
    CMenuBuilder(kFull, nullptr).Fill(menu, kMapContextMenu, std::size(kMapContextMenu), 0);
    return menu;
}

wxMenu* CMainFrameWx::BuildGuidelineContextMenu()
{
    auto* menu = new wxMenu;
    CMenuBuilder(kFull, nullptr).Fill(menu, kGuidelineContextMenu, std::size(kGuidelineContextMenu), 0);
    return menu;
}
