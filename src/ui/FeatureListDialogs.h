// The two dialogs of the feature lists, both built round the feature image
// browser:
// - the list manager, in which the user keeps the named lists of the
//   feature-list data folder (one ".qlfls" file each): make and delete
//   lists, add and remove pictures; "Close" writes the lists, the close box
//   writes none;
// - the cycle-list editor, in which the user edits the ordered pictures a
//   feature cycles through; however it is closed its list is the result.
#pragma once

#include "items/feature/FeatureImageRef.h"
#include "items/feature/FeatureList.h"
#include "ui/FeatureImageBrowser.h"

#include <wx/dialog.h>

#include <vector>

class CFeatureCatalog;
class CPictureLibrary;
class wxChoice;

// Window identifiers of the dialogs' own controls (the browser's are
// 9000 to 9013).
enum {
    ID_FEATURE_LISTS_DLG = 8999,
    ID_LISTMGR_CHOICE = 9014,
    ID_LISTMGR_NEW = 9015,
    ID_LISTMGR_DELETE = 9016,
    ID_LISTMGR_GRID = 9017,
    ID_LISTMGR_REMOVE = 9018,
    ID_LISTMGR_CLOSE = 9019,
    ID_FILLLIST_GRID = 9014,
    ID_FILLLIST_REMOVE = 9015,
    ID_FILLLIST_CLOSE = 9016,
};

class CFeatureListManagerDlg : public wxDialog {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

    CFeatureListManagerDlg(int theme, wxWindow* parent, wxWindowID id = ID_FEATURE_LISTS_DLG,
                           const wxString& caption = _("Feature List Manager"), const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxSize(400, 300), long style = kStyle);
    ~CFeatureListManagerDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    void InitBrowser(CPictureLibrary* library, CFeatureCatalog* catalog, int uiSize);

    // Reads every "*.qlfls" file of the folder (no hidden ones, no
    // sub-folders), sorted by character code. A file that cannot be read
    // is listed as unreadable, takes no pictures and is never written;
    // "Close" writes only the lists the user changed.
    void LoadLists();
    void FillListChoice();

    const std::vector<CFeatureList>& GetLists() const { return m_lists; }
    CFeatureImageBrowser& GetBrowser() { return m_browser; }
    wxChoice* GetListChoice() const { return m_choice; }

    void OnInitDialog(wxInitDialogEvent& event);

    // Whether the list was changed since it was read (and so is written at
    // "Close").
    bool IsListEdited(int index) const { return index >= 0 && size_t(index) < m_edited.size() && m_edited[size_t(index)]; }

private:
    CFeatureList* Chosen();
    // The chosen list when it may be changed; null, after telling the user
    // why, for one whose file could not be read.
    CFeatureList* Editable();
    wxString PathOf(const wxString& name) const;
    // Writes the list to its file; a failure is reported with the file's
    // name. False then.
    bool WriteList(const CFeatureList& list);

    void OnListChoice(wxCommandEvent& event);
    void OnNewList(wxCommandEvent& event);
    void OnDeleteList(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnCloseButton(wxCommandEvent& event);

    int m_theme = 0;
    CFeatureImageBrowser m_browser;
    std::vector<CFeatureList> m_lists;
    // One flag per list: changed since it was read.
    std::vector<bool> m_edited;
    wxChoice* m_choice = nullptr;

    wxDECLARE_EVENT_TABLE();
};

class CFeatureFillListEditDlg : public wxDialog {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

    CFeatureFillListEditDlg(int theme, wxWindow* parent, wxWindowID id = ID_FEATURE_LISTS_DLG,
                            const wxString& caption = _("Feature List Edit"), const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxSize(400, 300), long style = kStyle);
    ~CFeatureFillListEditDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    void InitBrowser(CPictureLibrary* library, CFeatureCatalog* catalog, int uiSize,
                     const std::vector<CFeatureImageRef>& list);
    std::vector<CFeatureImageRef> GetList() const { return m_list; }
    CFeatureImageBrowser& GetBrowser() { return m_browser; }

    void OnInitDialog(wxInitDialogEvent& event);

private:
    void OnRemove(wxCommandEvent& event);
    void OnCloseButton(wxCommandEvent& event);

    int m_theme = 0;
    CFeatureImageBrowser m_browser;
    std::vector<CFeatureImageRef> m_list;

    wxDECLARE_EVENT_TABLE();
};

// A list's entry in the choices that show lists: its name, marked when its
// file could not be read.
wxString FeatureListLabel(const CFeatureList& list);

// Every "*.qlfls" file of the folder (no hidden ones, no sub-folders),
// sorted by character code, each named after its file; a file that cannot
// be read gives an empty list, flagged in unreadable.
std::vector<CFeatureList> ReadFeatureListFolder(const wxString& folder, std::vector<bool>* unreadable = nullptr);

// The feature panel's "Manage Lists": runs the manager over the catalogue.
// The caller reads the list files again afterwards.
void ManageFeatureLists(int theme, CPictureLibrary* library, CFeatureCatalog* catalog, int uiSize);
// The feature panel's edit of a cycle list: true, with list replaced by the
// edited one, when the edit changed it (entries compared in order).
bool EditCycleList(int theme, CPictureLibrary* library, CFeatureCatalog* catalog, int uiSize,
                   std::vector<CFeatureImageRef>& list);
