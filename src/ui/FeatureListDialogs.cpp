/*
 * Runs two modal dialogs around one shared image browser: a manager of named feature lists kept as
 * files in a folder, and an editor for a single cycle list held in memory. Each dialog hands the
 * browser callbacks onto its own data, so adding and removing pictures goes from the browser
 * through the callbacks to that data. The manager writes new lists and deletes old ones at once
 * but holds picture changes until its "Close" button, while the editor works on a copy that
 * EditCycleList compares with the caller's list afterwards. In both, InitBrowser must come before
 * ShowModal, since the init handler starts the browser.
 */
#include "ui/FeatureListDialogs.h"

#include "records/DataFileProblems.h"
#include "render/DataFolders.h"
#include "render/FolderListing.h"
#include "ui/NewListDlg.h"
#include "ui/PictureGrid.h"
#include "ui/SmallDialog.h"
#include "view/MessageBoxes.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/listbase.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CFeatureListManagerDlg, wxDialog)
    EVT_INIT_DIALOG(CFeatureListManagerDlg::OnInitDialog)
    EVT_CHOICE(ID_LISTMGR_CHOICE, CFeatureListManagerDlg::OnListChoice)
    EVT_BUTTON(ID_LISTMGR_NEW, CFeatureListManagerDlg::OnNewList)
    EVT_BUTTON(ID_LISTMGR_DELETE, CFeatureListManagerDlg::OnDeleteList)
    EVT_BUTTON(ID_LISTMGR_REMOVE, CFeatureListManagerDlg::OnRemove)
    EVT_BUTTON(ID_LISTMGR_CLOSE, CFeatureListManagerDlg::OnCloseButton)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(CFeatureFillListEditDlg, wxDialog)
    EVT_INIT_DIALOG(CFeatureFillListEditDlg::OnInitDialog)
    EVT_BUTTON(ID_FILLLIST_REMOVE, CFeatureFillListEditDlg::OnRemove)
    EVT_BUTTON(ID_FILLLIST_CLOSE, CFeatureFillListEditDlg::OnCloseButton)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

void SelectFirstItem(CPictureGrid* grid)
{
    // An empty list has no item 0 to select, so the grid is then left alone.
    if (grid && grid->GetItemCount() > 0)
        grid->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

}  // namespace

// ---- the list manager -------------------------------------------------------------------

CFeatureListManagerDlg::CFeatureListManagerDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                                               const wxPoint& pos, const wxSize& size, long style)
    : m_theme(theme), m_browser(this)
{
    // The callbacks look up the chosen list at the moment they run, so a new selection redirects
    // the browser without registering them again. With no list chosen the count is 0 and an entry
    // is a default reference.
    m_browser.SetUserList({
        [this] { return Chosen() ? Chosen()->GetCount() : 0; },
        [this](int i) { return Chosen() ? Chosen()->GetEntry(i) : CFeatureImageRef(); },
        [this](const CFeatureImageRef& ref) {
            // A non-null result also proves that the selection is a valid index, which is why it
            // can index m_edited below without a check of its own.
            if (CFeatureList* list = Editable()) {
                // The list may decline the picture. Only a changed count marks it as edited, so a
                // list left as it was is not rewritten on close.
                const int before = list->GetCount();
                list->Add(ref);
                if (list->GetCount() != before)
                    m_edited[size_t(m_choice->GetSelection())] = true;
            }
        },
        [this](int i) {
            if (CFeatureList* list = Editable()) {
                // As for adding: a removal that takes nothing out leaves the list unmarked.
                const int before = list->GetCount();
                list->RemoveAt(i);
                if (list->GetCount() != before)
                    m_edited[size_t(m_choice->GetSelection())] = true;
            }
        },
    });
    m_browser.SetAllFeaturesShown([this] { m_browser.FillListGrid(); });
    Create(parent, id, caption, pos, size, style);
}

CFeatureListManagerDlg::~CFeatureListManagerDlg() = default;

bool CFeatureListManagerDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                    const wxSize& size, long style)
{
    // The controls are built by a callback handed to the shared helper, which is why the browser's
    // callbacks are set before Create is called.
    return CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CFeatureListManagerDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxALL, 5);
    row->Add(m_browser.CreateNotebook(), 0, wxALIGN_BOTTOM | wxALL, 5);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Your Lists"));
    row->Add(box, 0, wxALIGN_BOTTOM | wxALL, 5);
    // Controls laid out by a static box sizer are made children of the box itself, not of the
    // dialog, as wxWidgets advises.
    wxWindow* boxWindow = box->GetStaticBox();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    box->Add(buttons, 0, wxEXPAND | wxALL, 5);
    buttons->Add(new wxButton(boxWindow, ID_LISTMGR_NEW, _("New List")), 0, wxALL, 5);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(boxWindow, ID_LISTMGR_DELETE, _("Delete List")), 0, wxALL, 5);
    auto* choiceRow = new wxBoxSizer(wxHORIZONTAL);
    box->Add(choiceRow, 0, wxALL, 5);
    choiceRow->Add(new wxStaticText(boxWindow, wxID_STATIC, _("List")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The choice starts empty and is filled in OnInitDialog. Until then its selection is -1 and
    // Chosen gives null.
    m_choice = new wxChoice(boxWindow, ID_LISTMGR_CHOICE, wxDefaultPosition, FromDIP(wxSize(170, -1)));
    choiceRow->Add(m_choice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    box->Add(m_browser.CreateListGrid(boxWindow, ID_LISTMGR_GRID), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    box->Add(new wxButton(boxWindow, ID_LISTMGR_REMOVE, _("Remove from List"), wxDefaultPosition,
                          FromDIP(wxSize(200, -1))),
             0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    top->Add(new wxButton(this, ID_LISTMGR_CLOSE, _("Close")), 0, wxALIGN_RIGHT | wxALL, 5);
    // Colours are applied last, once the notebook and the list grid exist. Theme 0 is the system
    // theme.
    if (m_theme != 0)
        m_browser.ApplyThemeColours(m_theme);
    else
        m_browser.ApplyPlainColours();
}

void CFeatureListManagerDlg::InitBrowser(CPictureLibrary* library, CFeatureCatalog* catalog, int uiSize)
{
    m_browser.InitBrowser(library, catalog, uiSize);
}

// Saving, the check for a taken name and deletion all get their path here, so a list's name alone
// decides which file it stands for.
wxString CFeatureListManagerDlg::PathOf(const wxString& name) const
{
    return CFeatureList::GetFilePath(GetDataFolder(DATA_FEATURE_LISTS), name);
}

// The gate for changes: null without a word when no list is chosen, null after a message when the
// chosen one could not be read. Code that only shows a list uses Chosen, which brings up no
// message.
CFeatureList* CFeatureListManagerDlg::Editable()
{
    CFeatureList* list = Chosen();
    if (list && !list->IsReadable()) {
        ShowMessageBox(wxString::Format(_("The feature list \"%s\" cannot be changed: its file could not be read."),
                                        list->GetName()) +
                           wxS("\n\n") + list->GetProblem(),
                       true);
        return nullptr;
    }
    return list;
}

// Item i of the choice stands for m_lists[i]. With three lists, selection 2 gives the last one and
// selection -1 (nothing selected) gives null. The pointer goes into the vector, so it must not be
// kept across a call that adds, erases or reloads lists.
CFeatureList* CFeatureListManagerDlg::Chosen()
{
    const int index = m_choice ? m_choice->GetSelection() : -1;
    return index >= 0 && index < int(m_lists.size()) ? &m_lists[size_t(index)] : nullptr;
}

void CFeatureListManagerDlg::LoadLists()
{
    // Replaces what is in memory, including picture changes not yet written, so it is called only
    // while the dialog starts. m_edited runs parallel to m_lists and must keep the same length and
    // order.
    m_lists = ReadFeatureListFolder(GetDataFolder(DATA_FEATURE_LISTS));
    m_edited.assign(m_lists.size(), false);
}

// Labels are appended in the order of m_lists to an unsorted choice, which keeps the indexes
// equal. The selection returns to the first list, and as SetSelection sends no event, callers
// refill the list grid themselves.
void CFeatureListManagerDlg::FillListChoice()
{
    m_choice->Freeze();
    m_choice->Clear();
    for (const CFeatureList& list : m_lists)
        m_choice->Append(FeatureListLabel(list));
    m_choice->Thaw();
    if (!m_lists.empty())
        m_choice->SetSelection(0);
}

bool CFeatureListManagerDlg::WriteList(const CFeatureList& list)
{
    wxString error;
    if (list.SaveToFile(PathOf(list.GetName()), &error))
        return true;
    ShowMessageBox(wxString::Format(_("The feature list \"%s\" could not be saved."), PathOf(list.GetName())) +
                       wxS("\n\n") + error,
                   true);
    return false;
}

void CFeatureListManagerDlg::OnInitDialog(wxInitDialogEvent&)
{
    LoadLists();
    FillListChoice();
    // A folder without lists gets one default list. It is read back from the disk rather than
    // added in memory; if it cannot be written, the dialog opens with no list.
    if (m_lists.empty()) {
        CFeatureList first;
        first.SetName(CFeatureList::kDefaultName);
        if (WriteList(first)) {
            LoadLists();
            FillListChoice();
        }
    }
    // The browser starts after the choice has its selection, so its callbacks already find the
    // chosen list.
    m_browser.Start();
}

void CFeatureListManagerDlg::OnListChoice(wxCommandEvent&)
{
    // Switching saves nothing: changes to the previous list stay in m_lists, marked in m_edited,
    // until "Close".
    m_browser.FillListGrid();
    SelectFirstItem(m_browser.GetListGrid());
}

void CFeatureListManagerDlg::OnNewList(wxCommandEvent&)
{
    CNewListDlg dialog(m_theme, nullptr, ID_NEWLIST_DLG, _("New list"), wxDefaultPosition, wxSize(400, 300),
                       CNewListDlg::kStyle);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString name = dialog.GetListName();
    // A new list never takes the file of one there (readable or not, or
    // something that is no list file at all).
    struct stat st;
    // lstat looks at the entry itself, so even a link whose target is missing counts as a taken
    // name.
    if (lstat(PathOf(name).fn_str(), &st) == 0) {
        ShowMessageBox(_("A List with this name already exists. Please choose a different name."), false);
        return;
    }
    CFeatureList list;
    list.SetName(name);
    // A list that could not be written is not made.
    if (!WriteList(list))
        return;
    m_lists.push_back(list);
    // The file was written just above, so the new list starts with nothing to save.
    m_edited.push_back(false);
    // Refilling puts the selection back on the first list, so the loop below has to move it by
    // name afterwards.
    FillListChoice();
    for (size_t i = 0; i < m_lists.size(); ++i) {
        if (m_lists[i].GetName().IsSameAs(name, false)) {
            m_choice->SetSelection(int(i));
            break;
        }
    }
    m_browser.FillListGrid();
}

void CFeatureListManagerDlg::OnDeleteList(wxCommandEvent&)
{
    if (wxMessageDialog(this, _("Are you sure you want to delete this list?"), kMessageCaption,
                        wxYES_NO | wxICON_QUESTION)
            .ShowModal() != wxID_YES)
        return;
    const int index = m_choice->GetSelection();
    if (index >= 0 && index < int(m_lists.size())) {
        // The user's choice: also a list that could not be read goes (the
        // entry itself, a link never followed).
        const wxString path = PathOf(m_lists[size_t(index)].GetName());
        struct stat st;
        // A file that is already gone counts as deleted. When unlink fails, the return comes
        // before the erase, so the list stays in the dialog as it does on the disk.
        if (lstat(path.fn_str(), &st) == 0 && unlink(path.fn_str()) != 0) {
            ShowMessageBox(wxString::Format(_("The feature list \"%s\" could not be deleted."), path), true);
            return;
        }
        ForgetUnreadableDataFile(path);
        // Both vectors lose the same index to stay in step. With flags {false, true, false},
        // deleting list 0 leaves {true, false}, and the edited list, now at index 0, still has its
        // mark. Unsaved changes of the deleted list go with it.
        m_lists.erase(m_lists.begin() + index);
        m_edited.erase(m_edited.begin() + index);
    }
    // The first remaining list becomes the chosen one. After the last list is deleted nothing is
    // selected, the count callback gives 0 and the grid is filled as empty.
    FillListChoice();
    m_browser.FillListGrid();
}

void CFeatureListManagerDlg::OnRemove(wxCommandEvent&)
{
    if (!Chosen())
        return;
    m_browser.RemoveSelectedFromList();
}

void CFeatureListManagerDlg::OnCloseButton(wxCommandEvent&)
{
    // Only the lists the user changed: the others stay as they are on the
    // disk, and one that could not be read is never written back empty.
    for (size_t i = 0; i < m_lists.size(); ++i) {
        // The tests run from left to right, so a file is written, and a failure reported, only for
        // a list that is both edited and readable.
        if (m_edited[i] && m_lists[i].IsReadable() && WriteList(m_lists[i]))
            m_edited[i] = false;
    }
    EndModal(wxID_OK);
}

// ---- the cycle-list editor ---------------------------------------------------------------

CFeatureFillListEditDlg::CFeatureFillListEditDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                                                 const wxPoint& pos, const wxSize& size, long style)
    : m_theme(theme), m_browser(this)
{
    // These callbacks work on the dialog's own vector. There is no file and so no edited mark or
    // readability check; an index out of range gives a default reference or removes nothing.
    m_browser.SetUserList({
        [this] { return int(m_list.size()); },
        [this](int i) { return i >= 0 && i < int(m_list.size()) ? m_list[size_t(i)] : CFeatureImageRef(); },
        // The same picture may be in a cycle list more than once.
        [this](const CFeatureImageRef& ref) { m_list.push_back(ref); },
        [this](int i) {
            if (i >= 0 && i < int(m_list.size()))
                m_list.erase(m_list.begin() + i);
        },
    });
    Create(parent, id, caption, pos, size, style);
}

CFeatureFillListEditDlg::~CFeatureFillListEditDlg() = default;

bool CFeatureFillListEditDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                     const wxSize& size, long style)
{
    return CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CFeatureFillListEditDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxALL, 5);
    row->Add(m_browser.CreateNotebook(), 0, wxALIGN_BOTTOM | wxALL, 5);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Cycle List"));
    row->Add(box, 0, wxALIGN_BOTTOM | wxALL, 5);
    wxWindow* boxWindow = box->GetStaticBox();
    box->Add(m_browser.CreateListGrid(boxWindow, ID_FILLLIST_GRID), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    box->Add(new wxButton(boxWindow, ID_FILLLIST_REMOVE, _("Remove from List"), wxDefaultPosition,
                          FromDIP(wxSize(200, -1))),
             0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    top->Add(new wxButton(this, ID_FILLLIST_CLOSE, _("Close")), 0, wxALIGN_RIGHT | wxALL, 5);
    if (m_theme != 0)
        m_browser.ApplyThemeColours(m_theme);
    else
        m_browser.ApplyPlainColours();
}

void CFeatureFillListEditDlg::InitBrowser(CPictureLibrary* library, CFeatureCatalog* catalog, int uiSize,
                                          const std::vector<CFeatureImageRef>& list)
{
    m_browser.InitBrowser(library, catalog, uiSize);
    // A copy, so the caller's list does not change while the dialog is open.
    m_list = list;
}

void CFeatureFillListEditDlg::OnInitDialog(wxInitDialogEvent&)
{
    m_browser.Start();
}

void CFeatureFillListEditDlg::OnRemove(wxCommandEvent&)
{
    // No check for a chosen list is needed here, as the dialog's one list is always there.
    m_browser.RemoveSelectedFromList();
}

void CFeatureFillListEditDlg::OnCloseButton(wxCommandEvent&)
{
    EndModal(wxID_OK);
}

// The label is for display only and can differ from the name: an unreadable "Stars" shows as
// "Stars (unreadable)". Paths and lookups must use GetName.
wxString FeatureListLabel(const CFeatureList& list)
{
    return list.IsReadable() ? list.GetName() : wxString::Format(_("%s (unreadable)"), list.GetName());
}

std::vector<CFeatureList> ReadFeatureListFolder(const wxString& folder, std::vector<bool>* unreadable)
{
    std::vector<CFeatureList> lists;
    // Cleared first so that flag i belongs to list i of the result, whatever the caller's vector
    // held before.
    if (unreadable)
        unreadable->clear();
    const wxString extension = CFeatureList::kExtension;
    for (const wxString& path : ListFolderFiles(folder)) {
        // Exactly "*.qlfls": backups and temporaries beside a list never list.
        if (!path.EndsWith(extension))
            continue;
        CFeatureList list;
        // A list that fails to load is kept in the result, so the dialog can show it as unreadable
        // and the user can delete it. No error text is asked for here; Editable later takes it
        // from the list's GetProblem.
        const bool read = list.LoadFromFile(path, nullptr);
        lists.push_back(list);
        if (unreadable)
            unreadable->push_back(!read);
    }
    return lists;
}

// ---- the openers -------------------------------------------------------------------------

void ManageFeatureLists(int theme, CPictureLibrary* library, CFeatureCatalog* catalog, int uiSize)
{
    CFeatureListManagerDlg dialog(theme, nullptr, ID_FEATURE_LISTS_DLG, _("Feature List Manager"), wxDefaultPosition,
                                  wxSize(400, 300), CFeatureListManagerDlg::kStyle);
    // Must precede ShowModal, which triggers OnInitDialog and with it the browser's start.
    dialog.InitBrowser(library, catalog, uiSize);
    dialog.ShowModal();
}

// Returns true, with the list replaced, only when the edited content differs. Order and repeats
// count: from {A, B}, removing A and adding it again gives {B, A}, a change, while doing the same
// with B gives {A, B} again and returns false.
bool EditCycleList(int theme, CPictureLibrary* library, CFeatureCatalog* catalog, int uiSize,
                   std::vector<CFeatureImageRef>& list)
{
    CFeatureFillListEditDlg dialog(theme, nullptr, ID_FEATURE_LISTS_DLG, _("Feature List Edit"), wxDefaultPosition,
                                   wxSize(400, 300), CFeatureFillListEditDlg::kStyle);
    dialog.InitBrowser(library, catalog, uiSize, list);
    // The close box keeps the edits as "Close" does.
    dialog.ShowModal();
    const std::vector<CFeatureImageRef> edited = dialog.GetList();
    if (edited == list)
        return false;
    list = edited;
    return true;
}
