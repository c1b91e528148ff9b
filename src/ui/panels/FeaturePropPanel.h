// The property panel of features (symbol stamps). Below the frame's top
// rows (preview, Save Preset, Name, with the "Let Light Through" toggle
// beside the name) it shows the sections Options (opacity, scale, flips),
// Colorize (colour, strength, blend mode), Stroke (colour, spread,
// opacity) and, for features filling a closed path, Fill Path Options
// (spacing, pattern, the cycle list); then the browser of the feature
// library: "All Features" (a set and a category, or all its categories),
// "Your Feature Lists" (the lists of the FeatureLists folder) and
// "Search". A fill-path feature cycling through a list shows that list's
// page instead of the browser.
//
// The panel builds and owns the catalogue of the feature library and its
// thumbnails; the feature-list dialogs borrow them. Choosing a picture in
// any grid takes it into the record and sends it at once; in tool mode the
// panel always keeps a picture chosen (the first of the grid, or none for
// an empty grid). The feature tool can ask for the next or a random picture
// of the page shown (AdvanceFeature).
#pragma once

#include "items/feature/FeatureList.h"
#include "items/feature/FeatureProperties.h"
#include "ui/FeatureCatalog.h"
#include "ui/PropertyPanel.h"

#include <memory>
#include <random>
#include <vector>

class CPictureGrid;
class wxBookCtrlEvent;
class wxBitmapToggleButton;
class wxCheckBox;
class wxChoice;
class wxColourPickerEvent;
class wxColourPickerInvalidCtrl;
class wxCollapsibleSleak;
class wxComboSlider;
class wxImageList;
class wxListEvent;
class wxNotebook;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

enum {
    ID_FEATURE_PANEL = 10599,
    ID_FEATURE_SAVE_PRESET = 10600,
    ID_FEATURE_NAME_LABEL = 10601,
    ID_FEATURE_NAME = 10602,
    ID_FEATURE_NOTEBOOK = 10603,
    ID_FEATURE_ALL_PAGE = 10604,
    ID_FEATURE_SET_LABEL = 10605,
    ID_FEATURE_SET = 10606,
    ID_FEATURE_CATEGORY_LABEL = 10607,
    ID_FEATURE_CATEGORY = 10608,
    ID_FEATURE_GRID = 10609,
    ID_FEATURE_SEARCH_PAGE = 10610,
    ID_FEATURE_SEARCH_SET_LABEL = 10611,
    ID_FEATURE_SEARCH_SET = 10612,
    ID_FEATURE_SEARCH_TEXT = 10613,
    ID_FEATURE_SEARCH = 10614,
    ID_FEATURE_SEARCH_GRID = 10615,
    ID_FEATURE_NO_MATCHES = 10616,
    ID_FEATURE_LISTS_PAGE = 10617,
    ID_FEATURE_LISTS_LABEL = 10618,
    ID_FEATURE_LIST_CHOICE = 10619,
    ID_FEATURE_MANAGE_LISTS = 10620,
    ID_FEATURE_LIST_GRID = 10621,
    ID_FEATURE_OPTIONS = 10622,
    ID_FEATURE_OPACITY_LABEL = 10623,
    ID_FEATURE_OPACITY = 10624,
    ID_FEATURE_SCALE_LABEL = 10625,
    ID_FEATURE_SCALE = 10626,
    ID_FEATURE_FLIP_H = 10627,
    ID_FEATURE_FLIP_V = 10628,
    ID_FEATURE_COLORIZE = 10629,
    ID_FEATURE_COLOR_LABEL = 10630,
    ID_FEATURE_COLOR = 10631,
    ID_FEATURE_COLORIZE_OPACITY_LABEL = 10632,
    ID_FEATURE_COLORIZE_OPACITY = 10633,
    ID_FEATURE_BLEND_LABEL = 10634,
    ID_FEATURE_BLEND = 10635,
    ID_FEATURE_STROKE = 10636,
    ID_FEATURE_STROKE_COLOR = 10637,
    ID_FEATURE_STROKE_SPREAD = 10638,
    ID_FEATURE_STROKE_OPACITY = 10639,
    ID_FEATURE_FILL_OPTIONS = 10640,
    ID_FEATURE_SPACING_LABEL = 10641,
    ID_FEATURE_SPACING = 10642,
    ID_FEATURE_PATTERN_LABEL = 10643,
    ID_FEATURE_PATTERN = 10644,
    ID_FEATURE_CYCLE = 10645,
    ID_FEATURE_CYCLE_RANDOM = 10646,
    ID_FEATURE_CYCLE_IN_ORDER = 10647,
    ID_FEATURE_CYCLE_NOTEBOOK = 10648,
    ID_FEATURE_CYCLE_PAGE = 10649,
    ID_FEATURE_CYCLE_LIST_CHOICE = 10650,
    ID_FEATURE_CYCLE_MANAGE = 10651,
    ID_FEATURE_CYCLE_GRID = 10652,
    ID_FEATURE_LIGHT = 10653,
};

class CFeaturePropPanel : public TPropertyPanel<CFeatureProperties> {
public:
    // The kinds of feature shown (SetFeatureType).
    static constexpr int kSingle = 0;
    static constexpr int kAlongPath = 1;
    static constexpr int kFillPath = 2;
    static constexpr int kMixed = 4;
    // The browser's pages.
    enum Page { AllFeatures = 0, YourLists = 1, Search = 2 };
    // Advance modes.
    static constexpr int kAdvanceInOrder = 1;

    CFeaturePropPanel();
    ~CFeaturePropPanel() override;

    // Before Create: the feature picture library (not owned), and the
    // icon size with the "Feature UI Size" setting (0 to 2) of the
    // thumbnails; the feature folders read at Create (default: the data
    // folders of the features).
    void SetPictureLibrary(CPictureLibrary* library) { m_library = library; }
    CPictureLibrary* GetPictureLibrary() const { return m_library; }
    using CPropertyPanel::SetIconSize;
    void SetIconSize(int iconSize, int featureUiSize);
    void SetFeatureFolders(std::vector<wxString> folders) { m_folders = std::move(folders); }

    // Reads the catalogue again from the folders (thumbnails of the UI
    // size), leaving out the art sets switched off in the settings, and
    // refills every choice and grid.
    void LoadFeatures(const std::vector<wxString>& folders, int featureUiSize);
    // The feature lists of the FeatureLists folder, and both list choices.
    void LoadFeatureLists();
    void FillListChoices();

    // The record for the items with the ids (null keeps them), locked or
    // not, in tool mode or not. True when the controls were refreshed: the
    // record (values and masks), the mode or the page shown changed since
    // the last call of any feature panel. No edit handler runs.
    bool SetProperties(const CFeatureProperties& record, const std::vector<int>* ids, bool locked,
                       bool toolMode = false);
    bool ShowRecord(const CItemProperties& record, bool toolMode, const std::vector<int>* ids, bool locked) override;
    void ResetToDefaults() override;
    // The kind of the features shown (kSingle, kAlongPath, kFillPath,
    // kMixed): which sections are shown; relayout lays the panel out.
    void SetFeatureType(int type, bool relayout);
    int GetFeatureType() const { return m_featureType; }
    // The next picture of the page shown (kAdvanceInOrder) or a random one;
    // sent at once, never renaming the features.
    void AdvanceFeature(int mode);
    // The pane's per-kind values: the feature type and the advance.
    void TakeValue(Value which, int value, bool flag) override;
    std::optional<ToolChoice> GetToolChoice() const override { return ToolChoice{Value::FeatureType, true, false}; }

    void CollapseUncheckedSections() override;
    void SetAppTheme(int theme) override;
    void SetAppColor(int color) override;

    // The browsing operations.
    void FillCategoryChoice();
    void FillFeatureGrid();
    void FillListGrid();
    // userChoice: the user picked the list in the choice (a list that
    // cannot be read is then refused with why).
    bool FillCycleListGrid(bool userChoice = false);
    void SearchFeatures(const wxString& lowerText);
    void ApplyFeatureGridSelection();
    void ApplyListGridSelection();
    void ApplySearchGridSelection();
    void SelectCurrentFeature();
    // Enter in the Name field; the field left.
    void OnTextEnter(wxCommandEvent& event);
    void ApplyNameFromField();

    // For the pane, the dialogs and tests.
    CFeatureCatalog& GetCatalog() { return m_catalog; }
    const std::vector<CFeatureList>& GetFeatureLists() const { return m_lists; }
    const CFeatureList& GetSearchResults() const { return m_results; }
    int GetCurrentPage() const { return m_page; }
    int GetThumbnailSize() const { return m_edge; }
    int GetFeatureUiSize() const { return m_featureUiSize; }
    double GetScalePercent() const { return m_scalePercent; }
    wxNotebook* GetNotebook() const { return m_notebook; }
    wxNotebook* GetCycleNotebook() const { return m_cycleNotebook; }
    wxChoice* GetSetChoice() const { return m_set; }
    wxChoice* GetCategoryChoice() const { return m_category; }
    CPictureGrid* GetFeatureGrid() const { return m_grid; }
    wxChoice* GetListChoice() const { return m_listChoice; }
    CPictureGrid* GetListGrid() const { return m_listGrid; }
    wxChoice* GetSearchSetChoice() const { return m_searchSet; }
    wxTextCtrl* GetSearchText() const { return m_searchText; }
    CPictureGrid* GetSearchGrid() const { return m_searchGrid; }
    wxStaticText* GetNoMatches() const { return m_noMatches; }
    wxChoice* GetCycleListChoice() const { return m_cycleChoice; }
    CPictureGrid* GetCycleGrid() const { return m_cycleGrid; }
    wxComboSlider* GetNumberField(wxWindowID id) const;
    wxCheckBox* GetFlipH() const { return m_flipH; }
    wxCheckBox* GetFlipV() const { return m_flipV; }
    wxCheckBox* GetCycleCheck() const { return m_cycle; }
    wxRadioButton* GetCycleRandom() const { return m_cycleRandom; }
    wxRadioButton* GetCycleInOrder() const { return m_cycleInOrder; }
    wxCollapsibleSleak* GetColorizeSection() const { return m_colorize; }
    wxCollapsibleSleak* GetStrokeSection() const { return m_stroke; }
    wxCollapsibleSleak* GetOptionsSection() const { return m_options; }
    wxCollapsibleSleak* GetFillSection() const { return m_fill; }
    wxColourPickerInvalidCtrl* GetColorizeColour() const { return m_colorizeColour; }
    wxColourPickerInvalidCtrl* GetStrokeColour() const { return m_strokeColour; }
    wxChoice* GetBlendMode() const { return m_blend; }
    wxChoice* GetPattern() const { return m_pattern; }
    wxBitmapToggleButton* GetLightToggle() const { return m_light; }
    const wxBitmap& GetLightImage() const { return m_lightImage; }
    // The image lists the grids show (owned by the panel).
    const wxImageList* GetOwnedImages(Page page) const;
    const wxImageList* GetCycleImages() const { return m_cycleImages.get(); }

    // The shared page of the last SetProperties back to "no page", for
    // tests that start afresh.
    static void ResetLastPage();
    // The engine of the random advance (tests seed it).
    std::mt19937& GetRandomEngine() { return m_random; }

protected:
    void CreateSections(wxBoxSizer* top) override;
    void LoadControls() override;
    void SetLocked(bool locked) override;
    void OnFieldKillFocus(wxFocusEvent& event) override;
    CPictureLibrary* GetPreviewLibrary() const override { return m_library; }

private:
    void CreateBrowser(wxBoxSizer* top);
    wxComboSlider* AddSlider(wxWindow* parent, wxWindowID id, int width);
    wxCollapsibleSleak* AddSection(wxBoxSizer* top, wxWindowID id, const wxString& title, bool checkBox);
    void LoadLightImage();
    void UpdateLightImage();
    // Every control of a section's pane on or off.
    static void EnablePane(wxCollapsibleSleak* section, bool enable);
    void ShowBrowser(bool cycleList);

    // The record's picture (its bit set), sent at once unless unchanged;
    // cleared: three empty texts.
    void TakePicture(const CFeatureImageRef& ref);
    void ClearPicture();
    // In tool mode, with nothing selected: the grid's first row, or none.
    void TakeFirstRow(CPictureGrid* grid, void (CFeaturePropPanel::*apply)());
    void SelectCurrentInFeatureGrid();
    void SelectCurrentInListGrid();
    void SelectCurrentInSearchGrid();
    static void SelectRow(CPictureGrid* grid, long row);
    const CFeatureList* ChosenList() const;
    // The list of that name (in any letter case), or wxNOT_FOUND.
    int FindListNamed(const wxString& name) const;
    void RefillGrids();

    void OnNumberText(wxCommandEvent& event);
    void OnLightToggle(wxCommandEvent& event);
    void OnFlip(wxCommandEvent& event);
    void OnSectionCheck(wxCommandEvent& event);
    void OnColour(wxColourPickerEvent& event);
    void OnBlendMode(wxCommandEvent& event);
    void OnFillPattern(wxCommandEvent& event);
    void OnCycleListCheck(wxCommandEvent& event);
    void OnCycleMode(wxCommandEvent& event);
    void OnCycleListChoice(wxCommandEvent& event);
    void OnManageLists(wxCommandEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnSetChoice(wxCommandEvent& event);
    void OnCategoryChoice(wxCommandEvent& event);
    void OnFeatureGridSelected(wxListEvent& event);
    void OnListChoice(wxCommandEvent& event);
    void OnListGridSelected(wxListEvent& event);
    void OnSearch(wxCommandEvent& event);
    void OnSearchGridSelected(wxListEvent& event);
    // Focus left a number field: its range enforced, sent at once when that
    // changed the value.
    void CommitNumber(wxComboSlider* field);
    void CommitScale();

    CPictureLibrary* m_library = nullptr;
    std::vector<wxString> m_folders;
    CFeatureCatalog m_catalog;
    std::vector<CFeatureList> m_lists;
    CFeatureList m_results;
    std::unique_ptr<wxImageList> m_gridImages;
    std::unique_ptr<wxImageList> m_listImages;
    std::unique_ptr<wxImageList> m_searchImages;
    std::unique_ptr<wxImageList> m_cycleImages;
    double m_scalePercent = 100.0;
    int m_page = AllFeatures;
    int m_featureType = kSingle;
    int m_featureUiSize = 0;
    int m_edge = 88;
    int m_lightIconSize = 0;
    std::mt19937 m_random;
    // Set while the panel writes its own controls (no handler runs then).
    bool m_loading = false;

    wxBitmap m_lightImage;
    wxBitmapToggleButton* m_light = nullptr;
    wxCollapsibleSleak* m_options = nullptr;
    wxCollapsibleSleak* m_colorize = nullptr;
    wxCollapsibleSleak* m_stroke = nullptr;
    wxCollapsibleSleak* m_fill = nullptr;
    std::vector<wxComboSlider*> m_numbers;
    wxCheckBox* m_flipH = nullptr;
    wxCheckBox* m_flipV = nullptr;
    wxColourPickerInvalidCtrl* m_colorizeColour = nullptr;
    wxColourPickerInvalidCtrl* m_strokeColour = nullptr;
    wxChoice* m_blend = nullptr;
    wxChoice* m_pattern = nullptr;
    wxCheckBox* m_cycle = nullptr;
    wxRadioButton* m_cycleRandom = nullptr;
    wxRadioButton* m_cycleInOrder = nullptr;
    std::vector<wxWindow*> m_fillRows;
    wxNotebook* m_notebook = nullptr;
    wxChoice* m_set = nullptr;
    wxChoice* m_category = nullptr;
    CPictureGrid* m_grid = nullptr;
    wxChoice* m_listChoice = nullptr;
    CPictureGrid* m_listGrid = nullptr;
    wxChoice* m_searchSet = nullptr;
    wxTextCtrl* m_searchText = nullptr;
    CPictureGrid* m_searchGrid = nullptr;
    wxStaticText* m_noMatches = nullptr;
    wxNotebook* m_cycleNotebook = nullptr;
    wxChoice* m_cycleChoice = nullptr;
    CPictureGrid* m_cycleGrid = nullptr;
    std::vector<wxWindow*> m_manageButtons;

    wxDECLARE_DYNAMIC_CLASS(CFeaturePropPanel);
};
