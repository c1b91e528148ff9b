/*
 * Fills picture grids from the feature catalogue and runs a browser with a page for all features
 * and a page for searching. The fill functions add pictures and items in step, so an item's number
 * leads back to its picture, by CatalogPictureAt, the search results or the position in the user's
 * list. A host calls CreateNotebook and, if it shows the list, CreateListGrid, then InitBrowser
 * and Start; after that the choices, buttons and page changes refill the grids. The user's list is
 * reached through the callbacks in m_list.
 */
#include "ui/FeatureImageBrowser.h"

#include "render/FolderListing.h"
#include "render/GlobalHelpers.h"
#include "ui/FeatureCatalog.h"
#include "ui/ListSelection.h"
#include "ui/PictureGrid.h"
#include "ui/ResourceBitmap.h"
#include "ui/ThemeColors.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/imaglist.h>
#include <wx/listbase.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <vector>

namespace {

constexpr long kGridStyle = CPictureGrid::kEditLabels | wxBORDER_SIMPLE;

}  // namespace

// ---- the shared fills ----------------------------------------------------------------

CGridFill::CGridFill(wxWindow* host, CPictureGrid* grid) : m_host(host), m_grid(grid)
{
    // The wait cursor and the freeze last as long as this object, so a fill of many items repaints
    // once, when the scope ends.
    m_host->SetCursor(wxCursor(wxCURSOR_WAIT));
    m_grid->Freeze();
}

CGridFill::~CGridFill()
{
    m_grid->Thaw();
    m_host->SetCursor(wxCursor(wxCURSOR_ARROW));
}

namespace {

// Detaches the grid before the old list is destroyed, since the grid does not own it. The caller
// fills the returned list and attaches it afterwards; images stays the owner. An edge of 0 or less
// gives a 1 x 1 list.
wxImageList* FreshImages(std::unique_ptr<wxImageList>& images, CPictureGrid& grid, int edge)
{
    grid.SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    images = std::make_unique<wxImageList>(std::max(edge, 1), std::max(edge, 1), false, 0);
    return images.get();
}

// Falls back to a bitmap of the same size when the resource cannot be loaded, so the caller has
// something to add for an entry it cannot show.
wxBitmap BrokenLinkHint(int edge)
{
    edge = std::max(edge, 1);
    wxBitmap hint = LoadResourceBitmap(wxS("/Item Hints/link-broken-4x.png"));
    if (hint.IsOk())
        return wxBitmap(hint.ConvertToImage().Scale(edge, edge, wxIMAGE_QUALITY_HIGH));
    return wxBitmap(edge, edge, 32);
}

}  // namespace

// A negative category stands for the whole set: with 4 categories, -1 runs over 0 to 3, while
// category 2 runs over 2 alone. Names are left out in the whole-set view unless labelAll is set.
void FillCatalogGrid(CFeatureCatalog& catalog, CPictureGrid& grid, std::unique_ptr<wxImageList>& images, int edge,
                     int set, int category, bool labelAll)
{
    grid.DeleteAllItems();
    wxImageList* list = FreshImages(images, grid, edge);
    const bool all = category < 0;
    const int first = all ? 0 : category;
    const int last = all ? catalog.GetCategoryCount(set) : category + 1;
    long item = 0;
    for (int j = first; j < last; ++j) {
        // The size is read from the list and not from edge, because FreshImages may have raised it
        // to 1.
        wxGenericImageList* thumbs = catalog.EnsureThumbnails(set, j, list->GetSize().GetWidth());
        const std::vector<CFeatureCatalog::File>& files = catalog.GetFiles(set, j);
        // The item number runs on across categories: after a first category of 3 files, the second
        // starts at item 3. CatalogPictureAt counts back in the same order, so the two must change
        // together.
        for (size_t k = 0; k < files.size(); ++k, ++item) {
            list->Add(thumbs ? thumbs->GetBitmap(int(k)) : wxBitmap());
            grid.InsertItem(item, all && !labelAll ? wxString() : NameWithoutExtension(files[k].Name), int(item));
        }
    }
    grid.SetImageList(list, wxIMAGE_LIST_NORMAL);
}

// The text must come in lower case, because only the label is lowered before comparing. The
// extension takes no part in the match. A negative set searches all sets.
void FillSearchGrid(CFeatureCatalog& catalog, CPictureGrid& grid, std::unique_ptr<wxImageList>& images, int edge,
                    int set, const wxString& lowerText, CFeatureList& results)
{
    DeselectAllListItems(grid);
    grid.DeleteAllItems();
    // Restarted together with the grid, so that hit i in the grid is entry i in the results;
    // AddSelectedToList reads them by item number.
    results = CFeatureList();
    wxImageList* list = FreshImages(images, grid, edge);
    const int first = set < 0 ? 0 : set;
    // The upper bound is clipped to the catalogue: set 5 of 3 gives the range 5 to 3, which is
    // empty.
    const int last = set < 0 ? catalog.GetSetCount() : std::min(set + 1, catalog.GetSetCount());
    long item = 0;
    for (int s = first; s < last; ++s) {
        for (int j = 0; j < catalog.GetCategoryCount(s); ++j) {
            const std::vector<CFeatureCatalog::File>& files = catalog.GetFiles(s, j);
            for (size_t k = 0; k < files.size(); ++k) {
                const wxString label = NameWithoutExtension(files[k].Name);
                if (!label.Lower().Contains(lowerText))
                    continue;
                // Asked for after the match, so a category without a hit does not have its
                // pictures loaded.
                wxGenericImageList* thumbs = catalog.EnsureThumbnails(s, j, list->GetSize().GetWidth());
                grid.InsertItem(item, label, int(item));
                list->Add(thumbs ? thumbs->GetBitmap(int(k)) : wxBitmap());
                // Set, category and file name together are unique in the
                // catalogue: no hit can repeat another.
                results.AddDistinct(
                    CFeatureImageRef(catalog.GetSetName(s), catalog.GetCategoryName(s, j), files[k].Name));
                ++item;
            }
        }
    }
    grid.SetImageList(list, wxIMAGE_LIST_NORMAL);
}

// An entry the catalogue lacks keeps its place with the broken-link picture and no label. Item i
// therefore stays entry i, which removing from the list relies on. With a null catalogue all
// entries are shown that way.
void FillReferenceGrid(CFeatureCatalog* catalog, CPictureGrid& grid, std::unique_ptr<wxImageList>& images, int edge,
                       const std::vector<CFeatureImageRef>& entries, bool labels)
{
    const wxBitmap hint = BrokenLinkHint(edge);
    grid.DeleteAllItems();
    wxImageList* list = FreshImages(images, grid, edge);
    for (size_t i = 0; i < entries.size(); ++i) {
        const CFeatureImageRef& entry = entries[i];
        int s = 0, c = 0, k = 0;
        wxGenericImageList* thumbs = nullptr;
        if (catalog && catalog->Locate(entry.Set, entry.Category, entry.Image, s, c, k))
            thumbs = catalog->EnsureThumbnails(s, c, list->GetSize().GetWidth());
        list->Add(thumbs ? thumbs->GetBitmap(k) : hint);
        grid.InsertItem(long(i), labels && thumbs ? NameWithoutExtension(entry.Image) : wxString(), int(i));
    }
    grid.SetImageList(list, wxIMAGE_LIST_NORMAL);
}

// Turns an item of FillCatalogGrid back into its picture; set and category must be those the grid
// was filled with. ref is written only when the result is true.
bool CatalogPictureAt(const CFeatureCatalog& catalog, int set, int category, long item, CFeatureImageRef& ref)
{
    if (set < 0 || set >= catalog.GetSetCount() || item < 0)
        return false;
    if (category < 0) {
        category = 0;
        // Takes off the size of each category passed: with categories of 3 and 5 files, item 4
        // becomes file 1 of the second. An item past the end stops at the category count, where
        // GetFiles gives an empty list and the check below fails.
        while (category < catalog.GetCategoryCount(set) && item >= long(catalog.GetFiles(set, category).size()))
            item -= long(catalog.GetFiles(set, category++).size());
    }
    const std::vector<CFeatureCatalog::File>& files = catalog.GetFiles(set, category);
    if (item >= long(files.size()))
        return false;
    ref = CFeatureImageRef(catalog.GetSetName(set), catalog.GetCategoryName(set, category), files[size_t(item)].Name);
    return true;
}

// Collects the numbers before anything is changed, so callers can deselect items while they go
// through the result. The search starts at -1 so that item 0 is included.
std::vector<long> SelectedGridItems(const CPictureGrid& grid)
{
    std::vector<long> items;
    for (long i = grid.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
         i = grid.GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        items.push_back(i);
    return items;
}

void ShowNoMatchesOver(wxStaticText& label, const CPictureGrid& grid)
{
    // In the parent's coordinates: the label is the grid's sibling, raised
    // over it (a window that is not a page of a notebook is never painted).
    const wxRect rect = grid.GetRect();
    // Centres the label across the grid, with its top edge at mid-height: a grid at x 10, 300
    // wide, and a label 100 wide give 10 + 150 - 50 = 110.
    label.Move(rect.x + rect.width / 2 - label.GetSize().GetWidth() / 2, rect.y + rect.height / 2);
    label.Show();
    label.Raise();
}

// ---- the browser ---------------------------------------------------------------------

CFeatureImageBrowser::CFeatureImageBrowser(wxWindow* host) : m_host(host)
{
    // Command events travel up from the pages to the host, so binding there by id works before the
    // controls exist. The handlers point at this object, which must therefore live as long as the
    // host can send these events. The set choice of the search page has no handler here; a new set
    // takes effect with the next search.
    m_host->Bind(wxEVT_CHOICE, &CFeatureImageBrowser::OnSetChoice, this, ID_BROWSER_SET);
    m_host->Bind(wxEVT_CHOICE, &CFeatureImageBrowser::OnCategoryChoice, this, ID_BROWSER_CATEGORY);
    m_host->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CFeatureImageBrowser::OnPageChanged, this, ID_BROWSER_NOTEBOOK);
    m_host->Bind(wxEVT_TEXT_ENTER, &CFeatureImageBrowser::OnSearch, this, ID_BROWSER_SEARCH_TEXT);
    m_host->Bind(wxEVT_BUTTON, &CFeatureImageBrowser::OnSearch, this, ID_BROWSER_SEARCH);
    m_host->Bind(wxEVT_BUTTON, &CFeatureImageBrowser::OnAdd, this, ID_BROWSER_ADD);
    m_host->Bind(wxEVT_BUTTON, &CFeatureImageBrowser::OnAdd, this, ID_BROWSER_SEARCH_ADD);
}

// The image lists belong to this object and go with it, while the grids belong to their parent
// windows. The grids must still exist at this point, since they are called to let go of the lists.
CFeatureImageBrowser::~CFeatureImageBrowser()
{
    // The grids outlive nothing they show.
    for (CPictureGrid* grid : {m_grid, m_searchGrid, m_listGrid})
        if (grid)
            grid->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
}

wxNotebook* CFeatureImageBrowser::CreateNotebook()
{
    m_notebook = new wxNotebook(m_host, ID_BROWSER_NOTEBOOK, wxDefaultPosition, wxDefaultSize, wxNB_TOP | wxBORDER_NONE);

    auto* all = new wxPanel(m_notebook, ID_BROWSER_ALL_PAGE);
    auto* allSizer = new wxBoxSizer(wxVERTICAL);
    all->SetSizer(allSizer);
    auto* filters = new wxFlexGridSizer(2, 2, 0, 0);
    allSizer->Add(filters, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    filters->Add(new wxStaticText(all, wxID_STATIC, _("Set")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_set = new wxChoice(all, ID_BROWSER_SET, wxDefaultPosition, m_host->FromDIP(wxSize(170, -1)));
    filters->Add(m_set, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    filters->Add(new wxStaticText(all, wxID_STATIC, _("Category")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_category = new wxChoice(all, ID_BROWSER_CATEGORY, wxDefaultPosition, m_host->FromDIP(wxSize(170, -1)));
    filters->Add(m_category, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_grid = new CPictureGrid(all, ID_BROWSER_GRID, wxDefaultPosition, m_host->FromDIP(wxSize(300, 400)), kGridStyle);
    allSizer->Add(m_grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    allSizer->Add(new wxButton(all, ID_BROWSER_ADD, _("Add to Your List"), wxDefaultPosition,
                               m_host->FromDIP(wxSize(200, -1))),
                  0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The page order matters: OnPageChanged and AddSelectedToList take page 0 as this one and
    // treat another page as the search.
    m_notebook->AddPage(all, _("All Features"));

    auto* search = new wxPanel(m_notebook, ID_BROWSER_SEARCH_PAGE);
    auto* searchSizer = new wxBoxSizer(wxVERTICAL);
    search->SetSizer(searchSizer);
    auto* setRow = new wxBoxSizer(wxHORIZONTAL);
    searchSizer->Add(setRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    setRow->Add(new wxStaticText(search, ID_BROWSER_SEARCH_SET_LABEL, _("Set")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                5);
    m_searchSet = new wxChoice(search, ID_BROWSER_SEARCH_SET, wxDefaultPosition, m_host->FromDIP(wxSize(170, -1)));
    setRow->Add(m_searchSet, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* textRow = new wxBoxSizer(wxHORIZONTAL);
    searchSizer->Add(textRow, 0, wxEXPAND | wxALL, 5);
    // Without wxTE_PROCESS_ENTER the field would not send the event that starts a search on the
    // Enter key.
    m_searchText = new wxTextCtrl(search, ID_BROWSER_SEARCH_TEXT, wxString(), wxDefaultPosition, wxDefaultSize,
                                  wxTE_PROCESS_ENTER);
    textRow->Add(m_searchText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    textRow->Add(new wxButton(search, ID_BROWSER_SEARCH, _("Search"), wxDefaultPosition, wxDefaultSize,
                              wxBU_EXACTFIT),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_searchGrid =
        new CPictureGrid(search, ID_BROWSER_SEARCH_GRID, wxDefaultPosition, m_host->FromDIP(wxSize(300, 400)), kGridStyle);
    searchSizer->Add(m_searchGrid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    searchSizer->Add(new wxButton(search, ID_BROWSER_SEARCH_ADD, _("Add to Your List"), wxDefaultPosition,
                                  m_host->FromDIP(wxSize(200, -1))),
                     0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // On the page, raised over the grid: the notebook paints only its pages.
    m_noMatches = new wxStaticText(search, ID_BROWSER_NO_MATCHES, _("No Matches Found"));
    // Kept out of the sizer, because ShowNoMatchesOver places it by hand and a layout would move
    // it away again.
    m_noMatches->Hide();
    m_notebook->AddPage(search, _("Search"));
    return m_notebook;
}

// Optional: a host without a list of its own skips this, and the methods that use the list grid
// test for null. The caller has to place the grid in its layout.
CPictureGrid* CFeatureImageBrowser::CreateListGrid(wxWindow* parent, int id)
{
    m_listGrid = new CPictureGrid(parent, id, wxDefaultPosition, m_host->FromDIP(wxSize(300, 400)), kGridStyle);
    return m_listGrid;
}

// Can be called again for another catalogue or size; the grids stay without pictures until they
// are filled again. The catalogue may be null, but otherwise must live as long as the browser uses
// it.
void CFeatureImageBrowser::InitBrowser(CPictureLibrary* library, CFeatureCatalog* catalog, int uiSize)
{
    m_library = library;
    m_catalog = catalog;
    // Turned into device pixels and cut to a whole number: a preview edge of 64 at a scale of 1.5
    // gives 96.
    m_edge = int(GetPreviewEdge(uiSize) * m_host->GetContentScaleFactor());
    // The grids let go of their lists before the resets below destroy them.
    for (CPictureGrid* grid : {m_grid, m_searchGrid, m_listGrid})
        if (grid)
            grid->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    m_gridImages.reset();
    m_searchImages.reset();
    m_listImages.reset();
}

// Needs the controls of CreateNotebook and the values of InitBrowser. The order counts: the
// categories depend on the selected set, and the grid on both choices. Selecting an entry from
// code sends no choice event, so the fills are called here directly.
void CFeatureImageBrowser::Start()
{
    FillListGrid();
    FillSetChoices();
    FillCategoryChoice();
    FillFeatureGrid();
    SelectFirst(m_grid);
    m_noMatches->Hide();
}

// Adds item 0 to the selection without clearing other items; an empty grid is left alone.
void CFeatureImageBrowser::SelectFirst(CPictureGrid* grid)
{
    if (grid->GetItemCount() > 0)
        grid->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void CFeatureImageBrowser::FillSetChoices()
{
    m_set->Freeze();
    m_set->Clear();
    m_searchSet->Clear();
    for (int s = 0; m_catalog && s < m_catalog->GetSetCount(); ++s) {
        m_set->Append(m_catalog->GetSetName(s));
        m_searchSet->Append(m_catalog->GetSetName(s));
    }
    // Comes last, so its index equals the number of sets, which is how SearchFeatures recognises
    // it. It also makes sure that there is an entry 0 to select when the catalogue is null or
    // empty.
    m_searchSet->Append(_("All Sets"));
    m_set->Thaw();
    // This choice has no entry for all sets and can be empty. Its selection is then -1, for which
    // the catalogue reports no categories.
    if (m_set->GetCount() > 0)
        m_set->SetSelection(0);
    m_searchSet->SetSelection(0);
}

void CFeatureImageBrowser::FillCategoryChoice()
{
    m_category->Freeze();
    m_category->Clear();
    const int s = m_set->GetSelection();
    for (int c = 0; m_catalog && c < m_catalog->GetCategoryCount(s); ++c)
        m_category->Append(m_catalog->GetCategoryName(s, c));
    m_category->Thaw();
    // Last again, so that the readers can tell it by its position, count - 1, whatever the
    // language.
    m_category->Append(_("All Categories"));
    m_category->SetSelection(0);
}

void CFeatureImageBrowser::FillFeatureGrid()
{
    const int s = m_set->GetSelection();
    const int c = m_category->GetSelection();
    const int n = int(m_category->GetCount());
    // A single entry is the one for all categories, so there is nothing to show and the grid stays
    // as it is.
    if (!m_catalog || n <= 1)
        return;
    CGridFill fill(m_host, m_grid);
    // The last entry becomes -1, the whole set: with 4 categories n is 5, so choice 4 turns into
    // -1 and choice 3 stays 3.
    FillCatalogGrid(*m_catalog, *m_grid, m_gridImages, m_edge, s, c == n - 1 ? -1 : c, false);
}

void CFeatureImageBrowser::FillListGrid()
{
    if (!m_listGrid)
        return;
    CGridFill fill(m_host, m_listGrid);
    std::vector<CFeatureImageRef> entries;
    // A host without a Count callback gets an empty grid. One that sets Count must set Entry too,
    // as it is called below without a test.
    const int count = m_list.Count ? m_list.Count() : 0;
    for (int i = 0; i < count; ++i)
        entries.push_back(m_list.Entry(i));
    FillReferenceGrid(m_catalog, *m_listGrid, m_listImages, m_edge, entries, false);
}

void CFeatureImageBrowser::SearchFeatures(const wxString& lowerText)
{
    const int g = m_searchSet->GetSelection();
    // An empty text would match all labels, so it is turned away here; the earlier results and
    // their grid stay as they are.
    if (g < 0 || lowerText.empty() || !m_catalog)
        return;
    {
        // The inner scope ends the freeze and the wait cursor before the message is placed and the
        // first hit selected. With 3 sets, h is 3, and choosing entry 3 searches all of them.
        CGridFill fill(m_host, m_searchGrid);
        const int h = int(m_searchSet->GetCount()) - 1;
        FillSearchGrid(*m_catalog, *m_searchGrid, m_searchImages, m_edge, g < h ? g : -1, lowerText, m_results);
    }
    if (m_results.GetCount() == 0)
        ShowNoMatchesOver(*m_noMatches, *m_searchGrid);
    else
        m_noMatches->Hide();
    if (m_searchGrid->GetItemCount() > 0) {
        SelectFirst(m_searchGrid);
        m_searchGrid->EnsureVisible(0);
    }
}

void CFeatureImageBrowser::AddSelectedToList()
{
    if (!m_list.Add || !m_catalog)
        return;
    // On the first page a picture is worked out from its position, on the search page it is read
    // from the stored results.
    if (m_page == 0) {
        const int s = m_set->GetSelection();
        const int c = m_category->GetSelection();
        const int n = int(m_category->GetCount());
        if (s < 0 || c < 0)
            return;
        for (long item : SelectedGridItems(*m_grid)) {
            CFeatureImageRef ref;
            // The category must be translated just as FillFeatureGrid does it, or the item numbers
            // would lead to other pictures.
            if (CatalogPictureAt(*m_catalog, s, c == n - 1 ? -1 : c, item, ref))
                m_list.Add(ref);
            // Deselected once handled, so pressing the button again does not add the same pictures
            // a second time.
            m_grid->SetItemState(item, 0, wxLIST_STATE_SELECTED);
        }
        return;
    }
    for (long item : SelectedGridItems(*m_searchGrid)) {
        m_list.Add(m_results.GetEntry(int(item)));
        m_searchGrid->SetItemState(item, 0, wxLIST_STATE_SELECTED);
    }
}

void CFeatureImageBrowser::RemoveSelectedFromList()
{
    if (!m_listGrid || !m_list.RemoveAt)
        return;
    // Starts over from -1 after each removal, because the items behind a deleted one move up: with
    // 1 and 3 selected, deleting 1 makes the old 3 item 2. The list and the grid lose the same
    // position in the same pass, so their numbers keep agreeing.
    for (long item = m_listGrid->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item >= 0;
         item = m_listGrid->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        m_list.RemoveAt(int(item));
        m_listGrid->DeleteItem(item);
    }
    // Deleting items does not take their pictures out of the image list; the refill builds both
    // anew, in step.
    FillListGrid();
    SelectFirst(m_listGrid);
}

// Paints the host's children and grandchildren first, then the pages and what lies on them. Needs
// CreateNotebook to have run, because the label is used without a test.
void CFeatureImageBrowser::ApplyThemeColours(int theme)
{
    const wxColour background = CThemeColors::GetWindowBackground(theme);
    const wxColour text = CThemeColors::GetTextColour(theme);
    m_host->SetBackgroundColour(background);
    const auto paint = [&](wxWindow* window, const wxColour& ground) {
        window->SetBackgroundColour(ground);
        window->SetForegroundColour(text);
    };
    for (wxWindow* child : m_host->GetChildren()) {
        paint(child, background);
        for (wxWindow* grandchild : child->GetChildren())
            paint(grandchild, background);
    }
    // The pages are grandchildren of the host and have just been given the dialog background, so
    // their own colour has to follow. It differs for theme 0 only, which takes the system's window
    // colour.
    const wxColour page = theme != 0 ? background : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    for (size_t i = 0; m_notebook && i < m_notebook->GetPageCount(); ++i) {
        wxWindow* pageWindow = m_notebook->GetPage(i);
        paint(pageWindow, page);
        for (wxWindow* child : pageWindow->GetChildren())
            paint(child, page);
    }
    // Painted last because the label is a child of the page but lies over the grid: under theme 0
    // it is white, whatever the page colour.
    paint(m_noMatches, theme != 0 ? background : wxColour(255, 255, 255));
    m_host->Refresh();
}

// Colours the label alone, with the values ApplyThemeColours gives it for theme 0, and leaves the
// other controls as they are.
void CFeatureImageBrowser::ApplyPlainColours()
{
    m_noMatches->SetBackgroundColour(wxColour(255, 255, 255));
    m_noMatches->SetForegroundColour(CThemeColors::GetTextColour(0));
}

void CFeatureImageBrowser::OnSetChoice(wxCommandEvent&)
{
    // The categories come first: refilling them resets the choice to entry 0, and the grid is then
    // filled from that selection.
    FillCategoryChoice();
    FillFeatureGrid();
    SelectFirst(m_grid);
}

void CFeatureImageBrowser::OnCategoryChoice(wxCommandEvent&)
{
    FillFeatureGrid();
    SelectFirst(m_grid);
    m_grid->SetFocus();
}

void CFeatureImageBrowser::OnPageChanged(wxBookCtrlEvent& event)
{
    const int page = event.GetSelection();
    // A repeated event for the page already shown is dropped, so it does not run the search again.
    if (page < 0 || page == m_page)
        return;
    m_page = page;
    if (page == 0) {
        m_noMatches->Hide();
        if (m_allShown)
            m_allShown();
    } else {
        // Turning to the search page searches at once for the text left in the field; an empty
        // field changes nothing.
        SearchFeatures(m_searchText->GetValue().Lower());
    }
}

void CFeatureImageBrowser::OnSearch(wxCommandEvent&)
{
    SearchFeatures(m_searchText->GetValue().Lower());
}

void CFeatureImageBrowser::OnAdd(wxCommandEvent&)
{
    AddSelectedToList();
    FillListGrid();
    // FillListGrid copes with a missing list grid itself, but SelectFirst does not, hence the
    // test.
    if (m_listGrid)
        SelectFirst(m_listGrid);
}
