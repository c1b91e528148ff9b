// The SVG import dialog and its item types: what a path of the imported
// drawing can become, in the two groups of its item type tree.
#pragma once

#include "map/ImportPathEntry.h"
#include "records/ItemTypes.h"
#include "render/svg/SVGImportReader.h"

#include <wx/dialog.h>
#include <wx/string.h>
#include <wx/treebase.h>

#include <vector>

struct SvgImportType {
    const char* Name;  // translated where shown
    ItemType Type;
};

// The types of one group of the tree in the tree's order (their rows' SVG
// import slots): "Overland Items" (Landmass, Region, Water, River, Road,
// Travel Route, Railroad, Boundary: the types of the overland tools) or
// "Dungeon Items" (Cave, Corridor, Closed Area, Pool, Structure, Zone,
// Path, Stream, Stair, Wall).
const std::vector<SvgImportType>& GetSvgImportTypes(bool dungeon);

// The item type a node of the tree stands for, by its shown text: a type's
// translated name, or a group's name for the group's first type; None for
// any other text.
ItemType SvgImportTypeOf(const wxString& shown);

// True for the import types drawn as open lines (River, Road, Travel Route,
// Railroad, Corridor, Wall, Stair, Path, Stream): a closed path cannot
// become one of them.
bool IsOpenPathImportType(int type);

// The scale of an import as the dialogs show it ("250.00%"), and a number
// read back from what the user typed (a scale, an offset): the number at
// the start of the text, whatever follows it ignored, 0 when there is none.
// None of them depends on the locale.
wxString FormatImportPercent(double percent);
wxString FormatImportSize(double size);
double ReadImportPercent(const wxString& text);

class wxRadioButton;
class wxWindow;

// What Fit scales a drawing of width x height by to fit a map of mapSize:
// the smaller ratio of the sides the drawing has, 0 when it has none.
float ImportFitRatio(const wxSize& mapSize, float width, float height);
// The SVG import dialog's target back to a new map: Fit off and disabled,
// the typed scale on.
void ResetImportScaleForNewMap(wxRadioButton* fit, wxRadioButton* custom, wxWindow* scaleField);

class wxCheckBox;
class wxListBox;
class wxRadioButton;
class wxStaticBox;
class wxTextCtrl;
class wxTreeCtrl;
class wxTreeEvent;

// File > Import > SVG...: which paths of the file are imported and as
// which item type, the scale, and whether they go into a new map or into
// the open one. The dialog edits only its own entries; the command reads
// them back after OK.
class CSVGImportDlg : public wxDialog {
public:
    enum {
        ID_WIDTH = 9000,
        ID_HEIGHT = 9001,
        ID_CUSTOM = 9002,
        ID_SCALE = 9003,
        ID_FIT = 9004,
        ID_NEW_MAP = 9005,
        ID_CURRENT_MAP = 9006,
        ID_PATH_LIST = 9007,
        ID_PATH_BOX = 9008,
        ID_IMPORT_PATH = 9009,
        ID_TYPE_TREE = 9010,
        ID_OK = 9011,
    };

    CSVGImportDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& title,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                  long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void SetPaths(const std::vector<CSVGPathInfo>& infos);
    // The size of the union of the paths' bounds before scaling.
    void SetSizes(double width, double height);
    void SetHasCurrentMap(bool has);
    void SetMapSize(int width, int height);
    void SetAppTheme(int theme);

    bool IsNewMapTarget() const { return m_newMap; }
    double GetScalePercent() const { return m_scale; }
    std::vector<CImportPathEntry> GetPaths() const { return m_entries; }

private:
    void CreateControls();
    void FillItemTypeTree();
    int GetItemTypeOfTreeItem(const wxTreeItemId& item) const;
    wxTreeItemId FindTreeItemOfType(int type) const;
    void SelectTreeItem(const wxTreeItemId& item);
    std::vector<int> SelectedPaths() const;

    void OnCustomScale(wxCommandEvent& event);
    void OnScaleText(wxCommandEvent& event);
    void OnFitScale(wxCommandEvent& event);
    void OnNewMap(wxCommandEvent& event);
    void OnCurrentMap(wxCommandEvent& event);
    void OnPathSelected(wxCommandEvent& event);
    void OnImportPath(wxCommandEvent& event);
    void OnItemTypeSelected(wxTreeEvent& event);
    void OnOK(wxCommandEvent& event);

    std::vector<CImportPathEntry> m_entries;
    bool m_newMap = true;
    bool m_hasCurrentMap = false;
    double m_scale = 100.0;
    float m_sourceWidth = 0;
    float m_sourceHeight = 0;
    int m_mapWidth = 0;
    int m_mapHeight = 0;
    int m_theme = 0;

    wxTextCtrl* m_width = nullptr;
    wxTextCtrl* m_height = nullptr;
    wxRadioButton* m_custom = nullptr;
    wxTextCtrl* m_scaleField = nullptr;
    wxRadioButton* m_fit = nullptr;
    wxRadioButton* m_newMapButton = nullptr;
    wxRadioButton* m_currentMapButton = nullptr;
    wxListBox* m_pathList = nullptr;
    wxStaticBox* m_pathBox = nullptr;
    wxCheckBox* m_importPath = nullptr;
    wxTreeCtrl* m_tree = nullptr;

    wxDECLARE_EVENT_TABLE();
};
