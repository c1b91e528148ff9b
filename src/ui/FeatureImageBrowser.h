// The feature image browser that the feature-list dialogs carry: a notebook
// with the pages "All Features" (the pictures of a set's category, or of all
// its categories) and "Search" (the pictures whose names hold a text), an
// "Add to Your List" button under each grid, and the grid of the user's list
// that the host places. The host says what its list is (UserList); the
// browser fills the grids from the catalogue and keeps every grid's
// thumbnails in image lists of its own, so the catalogue's stay untouched.
#pragma once

#include "items/feature/FeatureImageRef.h"
#include "items/feature/FeatureList.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

class CFeatureCatalog;
class CPictureGrid;
class CPictureLibrary;
class wxBookCtrlEvent;
class wxChoice;
class wxCommandEvent;
class wxImageList;
class wxNotebook;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

// Window identifiers of the browser's controls.
enum {
    ID_BROWSER_NOTEBOOK = 9000,
    ID_BROWSER_ALL_PAGE = 9001,
    ID_BROWSER_SET = 9002,
    ID_BROWSER_CATEGORY = 9003,
    ID_BROWSER_GRID = 9004,
    ID_BROWSER_ADD = 9005,
    ID_BROWSER_SEARCH_PAGE = 9006,
    ID_BROWSER_SEARCH_SET_LABEL = 9007,
    ID_BROWSER_SEARCH_SET = 9008,
    ID_BROWSER_SEARCH_TEXT = 9009,
    ID_BROWSER_SEARCH = 9010,
    ID_BROWSER_SEARCH_GRID = 9011,
    ID_BROWSER_SEARCH_ADD = 9012,
    ID_BROWSER_NO_MATCHES = 9013,
};

// The grid fills the browser shares with the feature panel. Each fill
// detaches the grid's image list, gives the grid a fresh one of edge x edge
// pixels (owned by the caller through images) and copies the catalogue's
// thumbnails into it, so the catalogue's own lists never change; item i of
// the grid stands for element i of what it was filled from.

// The wait cursor on the host and the grid frozen while it is refilled.
class CGridFill {
public:
    CGridFill(wxWindow* host, CPictureGrid* grid);
    ~CGridFill();
    CGridFill(const CGridFill&) = delete;
    CGridFill& operator=(const CGridFill&) = delete;

private:
    wxWindow* m_host;
    CPictureGrid* m_grid;
};

// The pictures of a category of a set, or of every category in turn
// (category -1), labelled with their names up to the last "." (in the
// every-category view only with labelAll).
void FillCatalogGrid(CFeatureCatalog& catalog, CPictureGrid& grid, std::unique_ptr<wxImageList>& images, int edge,
                     int set, int category, bool labelAll);
// The pictures of a set (-1: of every set, set after set) whose names up
// to the last "." hold the lower-case text, in any letter case; results
// becomes their references in grid order.
void FillSearchGrid(CFeatureCatalog& catalog, CPictureGrid& grid, std::unique_ptr<wxImageList>& images, int edge,
                    int set, const wxString& lowerText, CFeatureList& results);
// One item per entry: its thumbnail when the catalogue holds the picture,
// else the broken-link hint; labelled, when asked, with the picture's name
// up to its last "." (a picture not found has no label).
void FillReferenceGrid(CFeatureCatalog* catalog, CPictureGrid& grid, std::unique_ptr<wxImageList>& images, int edge,
                       const std::vector<CFeatureImageRef>& entries, bool labels);
// The picture at a grid item filled by FillCatalogGrid for (set,
// category); false for an item beyond the pictures.
bool CatalogPictureAt(const CFeatureCatalog& catalog, int set, int category, long item, CFeatureImageRef& ref);
// The selected items of a grid, ascending.
std::vector<long> SelectedGridItems(const CPictureGrid& grid);
// "No Matches Found" centred across the grid at half its height, shown.
void ShowNoMatchesOver(wxStaticText& label, const CPictureGrid& grid);

class CFeatureImageBrowser {
public:
    // The list "Add to Your List" extends and the list grid shows.
    struct UserList {
        std::function<int()> Count;
        std::function<CFeatureImageRef(int)> Entry;
        std::function<void(const CFeatureImageRef&)> Add;
        std::function<void(int)> RemoveAt;
    };

    // The browser of host (a dialog): its handlers are bound to the host.
    explicit CFeatureImageBrowser(wxWindow* host);
    ~CFeatureImageBrowser();

    // Builds the notebook in the host and returns it.
    wxNotebook* CreateNotebook();
    // Builds the user's list grid in parent.
    CPictureGrid* CreateListGrid(wxWindow* parent, int id);
    void SetUserList(UserList list) { m_list = std::move(list); }
    // Called after the page is stored when the notebook shows page 0.
    void SetAllFeaturesShown(std::function<void()> hook) { m_allShown = std::move(hook); }

    // The picture library (not owned), the catalogue (lent by its owner for
    // the browser's life) and the "Feature UI Size" value (0, 1, 2).
    void InitBrowser(CPictureLibrary* library, CFeatureCatalog* catalog, int uiSize);
    int GetThumbnailSize() const { return m_edge; }

    // The browser's part of the dialog's start.
    void Start();
    void FillSetChoices();
    void FillCategoryChoice();
    void FillFeatureGrid();
    void FillListGrid();
    void SearchFeatures(const wxString& lowerText);
    void AddSelectedToList();
    void RemoveSelectedFromList();
    void ApplyThemeColours(int theme);
    // "No Matches Found" on the system theme: white, the theme's text.
    void ApplyPlainColours();

    wxNotebook* GetNotebook() const { return m_notebook; }
    CPictureGrid* GetFeatureGrid() const { return m_grid; }
    CPictureGrid* GetSearchGrid() const { return m_searchGrid; }
    CPictureGrid* GetListGrid() const { return m_listGrid; }
    wxStaticText* GetNoMatches() const { return m_noMatches; }
    const CFeatureList& GetSearchResults() const { return m_results; }
    int GetCurrentPage() const { return m_page; }

private:
    void OnSetChoice(wxCommandEvent& event);
    void OnCategoryChoice(wxCommandEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnSearch(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void SelectFirst(CPictureGrid* grid);

    wxWindow* m_host;
    CPictureLibrary* m_library = nullptr;
    CFeatureCatalog* m_catalog = nullptr;
    int m_edge = 88;
    int m_page = 0;
    UserList m_list;
    std::function<void()> m_allShown;
    CFeatureList m_results;
    std::unique_ptr<wxImageList> m_gridImages;
    std::unique_ptr<wxImageList> m_searchImages;
    std::unique_ptr<wxImageList> m_listImages;
    wxNotebook* m_notebook = nullptr;
    wxChoice* m_set = nullptr;
    wxChoice* m_category = nullptr;
    CPictureGrid* m_grid = nullptr;
    wxChoice* m_searchSet = nullptr;
    wxTextCtrl* m_searchText = nullptr;
    CPictureGrid* m_searchGrid = nullptr;
    CPictureGrid* m_listGrid = nullptr;
    wxStaticText* m_noMatches = nullptr;
};
