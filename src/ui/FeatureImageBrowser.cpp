#include "ui/FeatureImageBrowser.h"

#include "render/FolderListing.h"
#include "render/GlobalHelpers.h"
#include "ui/FeatureCatalog.h"
#include "ui/ListSelection.h"
#include "ui/ResourceBitmap.h"
#include "ui/ThemeColors.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <vector>

namespace {

constexpr long kGridStyle = wxLC_ICON | wxLC_EDIT_LABELS | wxBORDER_SIMPLE;

std::vector<long> SelectedItems(wxListCtrl* grid)
{
    std::vector<long> items;
    for (long i = grid->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
         i = grid->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        items.push_back(i);
    return items;
}

// Shows the wait cursor and freezes a grid while it is refilled.
class CGridFill {
public:
    CGridFill(wxWindow* host, wxListCtrl* grid) : m_host(host), m_grid(grid)
    {
        m_host->SetCursor(wxCursor(wxCURSOR_WAIT));
        m_grid->Freeze();
    }
    ~CGridFill()
    {
        m_grid->Thaw();
        m_host->SetCursor(wxCursor(wxCURSOR_ARROW));
    }

private:
    wxWindow* m_host;
    wxListCtrl* m_grid;
};

}  // namespace

CFeatureImageBrowser::CFeatureImageBrowser(wxWindow* host) : m_host(host)
{
    m_host->Bind(wxEVT_CHOICE, &CFeatureImageBrowser::OnSetChoice, this, ID_BROWSER_SET);
    m_host->Bind(wxEVT_CHOICE, &CFeatureImageBrowser::OnCategoryChoice, this, ID_BROWSER_CATEGORY);
    m_host->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CFeatureImageBrowser::OnPageChanged, this, ID_BROWSER_NOTEBOOK);
    m_host->Bind(wxEVT_TEXT_ENTER, &CFeatureImageBrowser::OnSearch, this, ID_BROWSER_SEARCH_TEXT);
    m_host->Bind(wxEVT_BUTTON, &CFeatureImageBrowser::OnSearch, this, ID_BROWSER_SEARCH);
    m_host->Bind(wxEVT_BUTTON, &CFeatureImageBrowser::OnAdd, this, ID_BROWSER_ADD);
    m_host->Bind(wxEVT_BUTTON, &CFeatureImageBrowser::OnAdd, this, ID_BROWSER_SEARCH_ADD);
}

CFeatureImageBrowser::~CFeatureImageBrowser()
{
    // The grids outlive nothing they show.
    for (wxListCtrl* grid : {m_grid, m_searchGrid, m_listGrid})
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
    m_grid = new wxListCtrl(all, ID_BROWSER_GRID, wxDefaultPosition, m_host->FromDIP(wxSize(300, 400)), kGridStyle);
    allSizer->Add(m_grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    allSizer->Add(new wxButton(all, ID_BROWSER_ADD, _("Add to Your List"), wxDefaultPosition,
                               m_host->FromDIP(wxSize(200, -1))),
                  0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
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
    m_searchText = new wxTextCtrl(search, ID_BROWSER_SEARCH_TEXT, wxString(), wxDefaultPosition, wxDefaultSize,
                                  wxTE_PROCESS_ENTER);
    textRow->Add(m_searchText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    textRow->Add(new wxButton(search, ID_BROWSER_SEARCH, _("Search"), wxDefaultPosition, wxDefaultSize,
                              wxBU_EXACTFIT),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_searchGrid =
        new wxListCtrl(search, ID_BROWSER_SEARCH_GRID, wxDefaultPosition, m_host->FromDIP(wxSize(300, 400)), kGridStyle);
    searchSizer->Add(m_searchGrid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    searchSizer->Add(new wxButton(search, ID_BROWSER_SEARCH_ADD, _("Add to Your List"), wxDefaultPosition,
                                  m_host->FromDIP(wxSize(200, -1))),
                     0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // On the page, raised over the grid: the notebook paints only its pages.
    m_noMatches = new wxStaticText(search, ID_BROWSER_NO_MATCHES, _("No Matches Found"));
    m_noMatches->Hide();
    m_notebook->AddPage(search, _("Search"));
    return m_notebook;
}

wxListCtrl* CFeatureImageBrowser::CreateListGrid(wxWindow* parent, int id)
{
    m_listGrid = new wxListCtrl(parent, id, wxDefaultPosition, m_host->FromDIP(wxSize(300, 400)), kGridStyle);
    return m_listGrid;
}

void CFeatureImageBrowser::InitBrowser(CPictureLibrary* library, CFeatureCatalog* catalog, int uiSize)
{
    m_library = library;
    m_catalog = catalog;
    m_edge = int(GetPreviewEdge(uiSize) * m_host->GetContentScaleFactor());
    for (wxListCtrl* grid : {m_grid, m_searchGrid, m_listGrid})
        if (grid)
            grid->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    m_gridImages.reset();
    m_searchImages.reset();
    m_listImages.reset();
}

wxImageList* CFeatureImageBrowser::ResetImages(std::unique_ptr<wxImageList>& images, wxListCtrl* grid)
{
    grid->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    images = std::make_unique<wxImageList>(std::max(m_edge, 1), std::max(m_edge, 1), false, 0);
    return images.get();
}

void CFeatureImageBrowser::Start()
{
    FillListGrid();
    FillSetChoices();
    FillCategoryChoice();
    FillFeatureGrid();
    SelectFirst(m_grid);
    m_noMatches->Hide();
}

void CFeatureImageBrowser::SelectFirst(wxListCtrl* grid)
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
    m_searchSet->Append(_("All Sets"));
    m_set->Thaw();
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
    m_category->Append(_("All Categories"));
    m_category->SetSelection(0);
}

void CFeatureImageBrowser::FillFeatureGrid()
{
    const int s = m_set->GetSelection();
    const int c = m_category->GetSelection();
    const int n = int(m_category->GetCount());
    if (!m_catalog || n <= 1)
        return;
    CGridFill fill(m_host, m_grid);
    m_grid->DeleteAllItems();
    wxImageList* images = ResetImages(m_gridImages, m_grid);
    const bool allCategories = c == n - 1;
    long item = 0;
    for (int j = allCategories ? 0 : c; j < (allCategories ? n - 1 : c + 1); ++j) {
        wxGenericImageList* thumbs = m_catalog->EnsureThumbnails(s, j, images->GetSize().GetWidth());
        const std::vector<CFeatureCatalog::File>& files = m_catalog->GetFiles(s, j);
        for (size_t k = 0; k < files.size(); ++k, ++item) {
            images->Add(thumbs ? thumbs->GetBitmap(int(k)) : wxBitmap());
            m_grid->InsertItem(item, allCategories ? wxString() : NameWithoutExtension(files[k].Name), int(item));
        }
    }
    m_grid->SetImageList(images, wxIMAGE_LIST_NORMAL);
}

void CFeatureImageBrowser::FillListGrid()
{
    if (!m_listGrid)
        return;
    const int edge = std::max(m_edge, 1);
    wxBitmap hint = LoadResourceBitmap(wxS("/Item Hints/link-broken-4x.png"));
    if (hint.IsOk())
        hint = wxBitmap(hint.ConvertToImage().Scale(edge, edge, wxIMAGE_QUALITY_HIGH));
    else
        hint = wxBitmap(edge, edge, 32);
    CGridFill fill(m_host, m_listGrid);
    m_listGrid->DeleteAllItems();
    wxImageList* images = ResetImages(m_listImages, m_listGrid);
    const int count = m_list.Count ? m_list.Count() : 0;
    for (int i = 0; i < count; ++i) {
        const CFeatureImageRef entry = m_list.Entry(i);
        int s = 0, c = 0, k = 0;
        wxGenericImageList* thumbs = nullptr;
        if (m_catalog && m_catalog->Locate(entry.Set, entry.Category, entry.Image, s, c, k))
            thumbs = m_catalog->EnsureThumbnails(s, c, edge);
        images->Add(thumbs ? thumbs->GetBitmap(k) : hint);
        m_listGrid->InsertItem(i, wxString(), i);
    }
    m_listGrid->SetImageList(images, wxIMAGE_LIST_NORMAL);
}

void CFeatureImageBrowser::SearchFeatures(const wxString& lowerText)
{
    const int g = m_searchSet->GetSelection();
    if (g < 0 || lowerText.empty() || !m_catalog)
        return;
    {
        CGridFill fill(m_host, m_searchGrid);
        DeselectAllListItems(*m_searchGrid);
        m_searchGrid->DeleteAllItems();
        m_results = CFeatureList();
        wxImageList* images = ResetImages(m_searchImages, m_searchGrid);
        const int h = int(m_searchSet->GetCount()) - 1;
        long item = 0;
        for (int s = g < h ? g : 0; s < (g < h ? g + 1 : h); ++s) {
            for (int j = 0; j < m_catalog->GetCategoryCount(s); ++j) {
                const std::vector<CFeatureCatalog::File>& files = m_catalog->GetFiles(s, j);
                for (size_t k = 0; k < files.size(); ++k) {
                    const wxString label = NameWithoutExtension(files[k].Name);
                    if (!label.Lower().Contains(lowerText))
                        continue;
                    wxGenericImageList* thumbs = m_catalog->EnsureThumbnails(s, j, images->GetSize().GetWidth());
                    m_searchGrid->InsertItem(item, label, int(item));
                    images->Add(thumbs ? thumbs->GetBitmap(int(k)) : wxBitmap());
                    m_results.Add(CFeatureImageRef(m_catalog->GetSetName(s), m_catalog->GetCategoryName(s, j),
                                                   files[k].Name));
                    ++item;
                }
            }
        }
        m_searchGrid->SetImageList(images, wxIMAGE_LIST_NORMAL);
    }
    if (m_results.GetCount() == 0) {
        const wxRect grid = m_searchGrid->GetRect();
        const wxSize label = m_noMatches->GetSize();
        m_noMatches->Move(grid.x + grid.width / 2 - label.GetWidth() / 2, grid.y + grid.height / 2);
        m_noMatches->Show();
        m_noMatches->Raise();
    } else {
        m_noMatches->Hide();
    }
    if (m_searchGrid->GetItemCount() > 0) {
        SelectFirst(m_searchGrid);
        m_searchGrid->EnsureVisible(0);
    }
}

void CFeatureImageBrowser::AddSelectedToList()
{
    if (!m_list.Add || !m_catalog)
        return;
    if (m_page == 0) {
        const int s = m_set->GetSelection();
        const int c = m_category->GetSelection();
        const int n = int(m_category->GetCount());
        if (s < 0 || c < 0)
            return;
        for (long item : SelectedItems(m_grid)) {
            int category = c;
            long k = item;
            if (c == n - 1) {
                category = 0;
                while (category < n - 1 && k >= long(m_catalog->GetFiles(s, category).size()))
                    k -= long(m_catalog->GetFiles(s, category++).size());
            }
            const std::vector<CFeatureCatalog::File>& files = m_catalog->GetFiles(s, category);
            if (k >= 0 && k < long(files.size()))
                m_list.Add(CFeatureImageRef(m_set->GetString(unsigned(s)), m_catalog->GetCategoryName(s, category),
                                            files[size_t(k)].Name));
            m_grid->SetItemState(item, 0, wxLIST_STATE_SELECTED);
        }
        return;
    }
    for (long item : SelectedItems(m_searchGrid)) {
        m_list.Add(m_results.GetEntry(int(item)));
        m_searchGrid->SetItemState(item, 0, wxLIST_STATE_SELECTED);
    }
}

void CFeatureImageBrowser::RemoveSelectedFromList()
{
    if (!m_listGrid || !m_list.RemoveAt)
        return;
    for (long item = m_listGrid->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item >= 0;
         item = m_listGrid->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        m_list.RemoveAt(int(item));
        m_listGrid->DeleteItem(item);
    }
    FillListGrid();
    SelectFirst(m_listGrid);
}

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
    const wxColour page = theme != 0 ? background : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    for (size_t i = 0; m_notebook && i < m_notebook->GetPageCount(); ++i) {
        wxWindow* pageWindow = m_notebook->GetPage(i);
        paint(pageWindow, page);
        for (wxWindow* child : pageWindow->GetChildren())
            paint(child, page);
    }
    paint(m_noMatches, theme != 0 ? background : wxColour(255, 255, 255));
    m_host->Refresh();
}

void CFeatureImageBrowser::ApplyPlainColours()
{
    m_noMatches->SetBackgroundColour(wxColour(255, 255, 255));
    m_noMatches->SetForegroundColour(CThemeColors::GetTextColour(0));
}

void CFeatureImageBrowser::OnSetChoice(wxCommandEvent&)
{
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
    if (page < 0 || page == m_page)
        return;
    m_page = page;
    if (page == 0) {
        m_noMatches->Hide();
        if (m_allShown)
            m_allShown();
    } else {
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
    if (m_listGrid)
        SelectFirst(m_listGrid);
}
