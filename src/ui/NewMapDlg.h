// The new-map dialog: the name, the size with its units and preset, the
// resolution, the world units and the theme of a map. One dialog serves a
// new map, the set-up of the open map (with the anchor grid that says where
// the old map stays when the size changes), a new map for an import and a
// new map from a template (NewMapDlgMode).
//
// The text of each number field is the source of truth: every change of it,
// typed or set here with a change event, derives the stored numbers from
// the text. The range of the width, the height and the resolution is
// enforced softly when the field loses the focus (replaced with the nearer
// limit, with a message) and firmly at OK.
#pragma once

#include "library/MapTheme.h"
#include "map/MapSettings.h"

#include <wx/dialog.h>

#include <array>

class CMapPreviewStatic;
class CPictureLibrary;
class wxBitmapToggleButton;
class wxBoxSizer;
class wxStaticBoxSizer;
class wxBookCtrlEvent;
class wxCheckBox;
class wxChoice;
class wxNotebook;
class wxTextCtrl;

enum NewMapDlgMode : int {
    NEW_MAP_DLG_NEW_MAP = 0,
    NEW_MAP_DLG_MAP_SETUP = 1,
    NEW_MAP_DLG_IMPORT_NEW_MAP = 2,
    NEW_MAP_DLG_TEMPLATE_NEW_MAP = 3,
};

// The cell of the anchor grid, row by row: 0 top-left ... 4 centre ... 8
// bottom-right.
enum MapAnchor : int {
    ANCHOR_TOP_LEFT = 0,
    ANCHOR_TOP = 1,
    ANCHOR_TOP_RIGHT = 2,
    ANCHOR_LEFT = 3,
    ANCHOR_CENTRE = 4,
    ANCHOR_RIGHT = 5,
    ANCHOR_BOTTOM_LEFT = 6,
    ANCHOR_BOTTOM = 7,
    ANCHOR_BOTTOM_RIGHT = 8,
};

// The texts of the theme choice's two fixed entries.
wxString DefaultThemeLabel();  // "Default Theme", in the interface's language
wxString CurrentThemeLabel();  // "Current Theme"

// The pieces the new-map dialogs share. Their layout: two columns, the
// name row at the top of the left one; the "Initial Map Settings" box with
// its theme row, then the preview notebook, in the right one, OK and Cancel
// under it.
struct CNewMapDialogLayout {
    wxBoxSizer* main = nullptr;
    wxBoxSizer* left = nullptr;
    wxBoxSizer* right = nullptr;
    wxTextCtrl* name = nullptr;
    wxStaticBoxSizer* themeBox = nullptr;
};
CNewMapDialogLayout BeginNewMapDialog(wxDialog& dialog, int nameId);
// The theme box with its label and choice (controls made in the order the
// user tabs through them: call it after the size fields).
wxChoice* AddThemeChoice(CNewMapDialogLayout& layout, int labelId, int choiceId);
// The notebook under the theme row, the buttons, the dialog's sizer.
void FinishNewMapDialog(wxDialog& dialog, CNewMapDialogLayout& layout, wxNotebook& notebook, int okId);
// The theme choice: "Current Theme"
// (when asked), "Default Theme", then the themes that ship and the folders
// of the Themes data folder, in ascending order of their whole names.
void FillNewMapThemeChoice(wxChoice& choice, bool withCurrentTheme);
// The theme of a choice entry: the factory theme with no name, a copy of
// the current theme, or the theme folder of that name.
void LoadNewMapTheme(const wxString& entry, CMapTheme& theme, const CMapTheme& currentTheme,
                     CPictureLibrary* textures);
// The Overland, Dungeon and City pages of the notebook, each a panel (ids
// firstPageId, + 2, + 4) holding a preview 450 x 270 (the next id), which
// fills its page or, centred, keeps its size.
std::array<CMapPreviewStatic*, 3> AddThemePreviewPages(wxNotebook& notebook, int firstPageId, bool centred);
// Builds the three samples and shows the theme in them, each preview its
// own style.
void StartThemePreviews(const std::array<CMapPreviewStatic*, 3>& previews, CPictureLibrary* textures,
                        CPictureLibrary* symbols, const CMapTheme& theme);
// A newly chosen theme shown in the three previews.
void ShowThemeInPreviews(const std::array<CMapPreviewStatic*, 3>& previews, const CMapTheme& theme);
// The UI theme's colours on the dialog, its children and grandchildren,
// and the notebook's pages and their children.
void ColourNewMapDialog(wxWindow& dialog, wxNotebook& notebook, int uiTheme);

// The size a new map has when the caller gives none.
inline const wxSize kDefaultNewMapSize(3750, 2500);

class CNewMapDlg : public wxDialog {
public:
    enum ControlId {
        ID_NAME = 9000,
        ID_PRESET = 9001,
        ID_WIDTH = 9002,
        ID_WIDTH_UNIT = 9003,
        ID_HEIGHT = 9004,
        ID_HEIGHT_UNIT = 9005,
        ID_ORIENTATION = 9006,
        ID_RESOLUTION = 9007,
        ID_RESOLUTION_UNIT = 9008,
        ID_LOCK = 9009,
        ID_ANCHOR_FIRST = 9010,
        ID_ANCHOR_LAST = 9018,
        ID_WORLD_VALUE = 9019,
        ID_WORLD_NAME = 9020,
        ID_MAP_UNIT = 9021,
        ID_MAP_UNIT_UNIT = 9022,
        ID_THEME = 9023,
        ID_NOTEBOOK = 9024,
        ID_OVERLAND_PAGE = 9025,
        ID_OVERLAND_PREVIEW = 9026,
        ID_DUNGEON_PAGE = 9027,
        ID_DUNGEON_PREVIEW = 9028,
        ID_CITY_PAGE = 9029,
        ID_CITY_PREVIEW = 9030,
        ID_OK = 9031,
    };
    static constexpr int kDialogId = 8999;

    // uiTheme 0 is the system's colours; iconTheme 0 the "Blue" images, any
    // other the "Orange" ones.
    CNewMapDlg(int uiTheme, int iconTheme, wxWindow* parent, wxWindowID id = kDialogId,
               const wxString& title = wxString(), const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    ~CNewMapDlg() override;

    // A dialog that a modal hook answered without showing it reports what it
    // would have started with.
    int ShowModal() override;

    // --- set before showing
    void SetMode(int mode) { m_mode = mode; }
    int GetMode() const { return m_mode; }
    void SetUntitledNumber(int number) { m_untitledNumber = number; }
    void SetMapName(const wxString& name) { m_mapName = name; }
    void SetMapSettings(const CMapSettings& settings) { m_settings = settings; }
    void SetTheme(const CMapTheme& theme) { m_theme = theme; }
    void SetCurrentTheme(const CMapTheme& theme) { m_currentTheme = theme; }
    void SetLibraries(CPictureLibrary* textures, CPictureLibrary* features);

    // --- read after OK
    wxString GetMapName() const { return m_mapName; }
    CMapSettings GetMapSettings() const { return m_settings; }
    CMapTheme GetTheme() const { return m_theme; }
    int GetThemeIndex() const { return m_themeIndexAtOk; }
    bool GetApplyThemeToItems() const { return m_applyThemeToItems; }
    int GetAnchor() const { return m_anchor; }

    bool IsInitialised() const { return m_initialised; }
    // The anchor grid's images as shown: each cell's image name
    // ("arrow-left", "arrow-placeholder", ...).
    std::array<wxString, 9> GetAnchorImageNames() const { return m_anchorImages; }
    CMapPreviewStatic* GetPreview(int page) const;

private:
    void CreateControls();
    void OnInitDialog(wxInitDialogEvent& event);

    void OnWidthText(wxCommandEvent& event);
    void OnHeightText(wxCommandEvent& event);
    void OnWidthUnitSelected(wxCommandEvent& event);
    void OnHeightUnitSelected(wxCommandEvent& event);
    void OnOrientationSelected(wxCommandEvent& event);
    void OnLockProportions(wxCommandEvent& event);
    void OnPresetSelected(wxCommandEvent& event);
    void OnResolutionText(wxCommandEvent& event);
    void OnResolutionUnitSelected(wxCommandEvent& event);
    void OnAnchorButton(wxCommandEvent& event);
    void OnWorldUnitValueText(wxCommandEvent& event);
    void OnWorldUnitNameText(wxCommandEvent& event);
    void OnMapUnitText(wxCommandEvent& event);
    void OnMapUnitUnitSelected(wxCommandEvent& event);
    void OnThemeSelected(wxCommandEvent& event);
    void OnNotebookPageChanged(wxBookCtrlEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnSizeFieldKillFocus(wxFocusEvent& event);

    // In the modes that name a new map: the name field's text, or the
    // proposed name when it is empty.
    void TakeMapName();
    // One side typed: the shared work of OnWidthText and OnHeightText.
    void SideTyped(bool width);
    // Range checks on leaving a field.
    void ClampSide(bool width);
    void ClampResolution();
    void MatchPresetSize();
    void UpdateAnchorArrows();
    void FillThemeChoice();
    void LoadSelectedTheme();
    void ApplyUiTheme();
    // The texts of the limits of a side in its unit, rounded inward so that
    // they read back inside the range.
    wxString SideMinText(int unit) const;
    wxString SideMaxText(int unit) const;

    int m_uiTheme;
    int m_iconTheme;
    int m_mode = NEW_MAP_DLG_NEW_MAP;
    int m_untitledNumber = 0;
    wxString m_mapName;
    CMapSettings m_settings;
    CMapTheme m_theme;
    CMapTheme m_currentTheme;
    CPictureLibrary* m_textures = nullptr;
    CPictureLibrary* m_features = nullptr;
    bool m_initialised = false;
    bool m_lockProportions = false;
    double m_lockRatio = 1.0;
    double m_lastResolution = 300.0;
    wxSize m_initialSize;
    int m_anchor = ANCHOR_CENTRE;
    int m_themeIndexAtStart = 0;
    int m_themeIndexAtOk = 0;
    bool m_applyThemeToItems = false;
    std::array<wxString, 9> m_anchorImages;

    wxTextCtrl* m_name = nullptr;
    wxChoice* m_preset = nullptr;
    wxTextCtrl* m_width = nullptr;
    wxChoice* m_widthUnit = nullptr;
    wxTextCtrl* m_height = nullptr;
    wxChoice* m_heightUnit = nullptr;
    wxChoice* m_orientation = nullptr;
    wxTextCtrl* m_resolution = nullptr;
    wxChoice* m_resolutionUnit = nullptr;
    wxCheckBox* m_lock = nullptr;
    std::array<wxBitmapToggleButton*, 9> m_anchors{};
    wxTextCtrl* m_worldValue = nullptr;
    wxTextCtrl* m_worldName = nullptr;
    wxTextCtrl* m_mapUnit = nullptr;
    wxChoice* m_mapUnitUnit = nullptr;
    wxChoice* m_themeChoice = nullptr;
    wxNotebook* m_notebook = nullptr;
    std::array<CMapPreviewStatic*, 3> m_previews{};

    wxDECLARE_EVENT_TABLE();
};
