// Picks another symbol picture for a feature: the art sets and categories of
// the feature library on the left, the pictures of the chosen category as
// thumbnails on the right. Relink asks once more and then returns the chosen
// picture as an image reference; Cancel and the close box keep the one the
// caller set. The dialog changes no feature itself: the map view's
// "Relink Image..." command gives the picture to every feature that showed
// the old one.
#pragma once

#include "items/feature/ArtFolder.h"
#include "items/feature/FeatureImageRef.h"

#include <wx/dialog.h>
#include <wx/treectrl.h>

#include <memory>
#include <vector>

class wxButton;
class wxImageList;
class CPictureGrid;
class wxListEvent;
class wxStaticText;

// Window identifiers of the dialog and its controls.
enum {
    ID_RELINK_DLG = 8999,
    ID_RELINK_TREE = 9000,
    ID_RELINK_LIST = 9001,
    ID_RELINK_BUTTON = 9002,
};

class CRelinkImageDlg : public wxDialog {
public:
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;
    // The edge of a thumbnail at content scale 1.
    static constexpr int kThumbnailEdge = 70;

    CRelinkImageDlg(int theme, wxWindow* parent, wxWindowID id = ID_RELINK_DLG,
                    const wxString& caption = _("Relink Image"), const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxSize(400, 300), long style = kStyle);
    ~CRelinkImageDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    void SetAppTheme(int theme);

    // The picture the feature shows now; set before the dialog opens.
    void SetImageRef(const CFeatureImageRef& ref);
    CFeatureImageRef GetImageRef() const { return m_ref; }
    // The folders the art sets are read from, in the order the feature
    // library reads them (the shipped art, then the user's); by default
    // those of the feature data folder.
    void SetFeatureFolders(const std::vector<wxString>& folders) { m_roots = folders; }

    // Fills the labels, the art sets and the tree (the dialog's start).
    void OnInitDialog(wxInitDialogEvent& event);

    const std::vector<CArtFolder>& GetArtSets() const { return m_sets; }
    wxTreeCtrl* GetTree() const { return m_tree; }
    CPictureGrid* GetPictureList() const { return m_list; }
    wxButton* GetRelinkButton() const { return m_relink; }
    wxStaticText* GetCurrentImageLabel() const { return m_current; }
    wxImageList* GetThumbnails() const { return m_images.get(); }
    // The tree node of an art set, or of a category in it (an empty
    // category names the set's own node); an invalid id when there is none.
    wxTreeItemId FindNode(const wxString& set, const wxString& category = wxString()) const;

private:
    void LoadArtSets();
    void FillTree();
    // The pictures of the art set, or of a category inside it: the set's
    // folder in each feature folder that has it, by file name (a name met
    // twice is the first folder's).
    void FillImageList(const wxString& set, const wxString& category);
    void StoreChosenImage();

    void OnTreeSelChanged(wxTreeEvent& event);
    void OnListItemSelected(wxListEvent& event);
    void OnListItemDeselected(wxListEvent& event);
    void OnRelink(wxCommandEvent& event);

    int m_theme = 0;
    CFeatureImageRef m_ref;
    std::vector<wxString> m_roots;
    std::vector<CArtFolder> m_sets;
    std::unique_ptr<wxImageList> m_images;
    wxStaticText* m_instruction = nullptr;
    wxStaticText* m_current = nullptr;
    wxTreeCtrl* m_tree = nullptr;
    CPictureGrid* m_list = nullptr;
    wxButton* m_relink = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Shows the dialog as the map view's "Relink Image..." command does (the
// theme of the "App Theme" setting, no parent, the caption "Relink Image")
// with the feature's picture; on Relink and Yes, ref becomes the chosen
// picture and the answer is true.
bool AskRelinkImageWithDialog(int theme, CFeatureImageRef& ref);
