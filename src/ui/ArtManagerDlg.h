// The art manager: the modal dialog in which the user organises the art
// folders (feature art sets and their categories, texture folders, the
// border frames and corners, the backgrounds) and their pictures, and
// chooses with the eye of each art set and texture folder which of them the
// program loads.
//
// The tree shows the art that ships with the program together with the
// user's own: a folder of the same name in both is one item. An item's path
// is the user's folder (user data folder + "/" + kind + ...), where every
// new folder, imported or moved picture goes; art that ships is listed and
// can be hidden but is never changed.
#pragma once

#include "items/feature/ArtFolder.h"

#include <wx/dialog.h>
#include <wx/treebase.h>

#include <memory>
#include <vector>

class CPictureGrid;
class wxBitmapButton;
class wxButton;
class wxComboBox;
class wxImageList;
class wxListEvent;
class wxRadioButton;
class wxSizer;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;
class wxTreeCheckCtrl;
class wxTreeEvent;
class wxWindowDisabler;

enum {
    ID_ART_MANAGER_DLG = 8999,
    ID_ART_TREE = 9000,
    ID_ART_PICTURES = 9001,
    ID_ART_NEW_FOLDER = 9002,
    ID_ART_MOVE_FOLDER = 9003,
    ID_ART_DELETE_FOLDER = 9004,
    ID_ART_IMPORT = 9005,
    ID_ART_MOVE_FILE = 9006,
    ID_ART_DELETE_FILE = 9007,
    ID_ART_NEW_FOLDER_BOX = 9008,
    ID_ART_FEATURE_RADIO = 9009,
    ID_ART_TEXTURE_RADIO = 9010,
    ID_ART_SET_COMBO = 9011,
    ID_ART_FOLDER_NAME = 9012,
    ID_ART_ADD_FOLDER = 9013,
    ID_ART_CLOSE_BOX = 9014,
    ID_ART_CLOSE = 9015,
    ID_ART_SELECT_ALL = 9016,
    ID_ART_MENU_DELETE = 9999,
    ID_ART_MENU_MOVE = 10000,
    ID_ART_MENU_RENAME = 10001,
};

class CArtManagerDlg : public wxDialog {
public:
    static constexpr long kStyle = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL;

    CArtManagerDlg(int appTheme, int appColor, wxWindow* parent, wxWindowID id = ID_ART_MANAGER_DLG,
                   const wxString& caption = _("Art Manager"), const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxSize(800, 450), long style = kStyle);
    ~CArtManagerDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();

    // The folders the program does not load, as paths of the user's folder
    // and, for art that ships, of the shipped folder. Until the Close button
    // collects the eyes, GetHiddenFolders returns the list it was given.
    void SetHiddenFolders(const std::vector<wxString>& folders);
    std::vector<wxString> GetHiddenFolders() const;

    void LoadArtSets();
    void LoadCategories(const wxString& artSetName, int artSetIndex);
    void LoadTextureFolders();
    void BuildArtTree();

    wxString GetItemPath(const wxTreeItemId& item, bool* isTopLevel = nullptr) const;
    wxString GetSelectedFolderPath(bool* isTopLevel = nullptr) const;
    bool IsCategoryItem(const wxTreeItemId& item) const;
    bool IsModifiableFolder(const wxTreeItemId& item) const;
    int GetItemIndex(const wxTreeItemId& item) const;
    bool IsPictureFolderSelected() const;
    wxString GetSelectedArtKind() const;
    bool HasArtSet(const wxString& name) const;

    void FillPictureList(const wxString& folderPath);
    // Gives the item a free folder name under parentPath and creates the
    // folder; false (the failure told, with the path) when it cannot be made.
    bool CreateFolderForItem(const wxString& parentPath, const wxTreeItemId& item, wxString name);
    void AddFeatureFolder(const wxTreeItemId& featuresItem, const wxString& artSetName, wxString categoryName,
                          bool newArtSet);
    void FillArtSetCombo();
    bool RemoveFolder(const wxString& path);
    void ApplyThemeColours(int theme);

    // The file commands; the handlers of the buttons and of the context
    // menu call these.
    void DeleteSelectedFolder();
    void MoveSelectedFolder();
    void MoveSelectedPictures();
    void DeleteSelectedPictures();
    // Copies the files into the selected picture folder.
    void ImportFiles(const std::vector<wxString>& paths);
    // What ending a label edit does: false when the edit is refused (the
    // label stays), true when the new label stands.
    bool RenameFolderItem(const wxTreeItemId& item, const wxString& label);
    bool RenamePicture(long index, const wxString& label);
    // Runs the Close button: collects the eyes and ends the modal run.
    void CollectHiddenFolders();

    // The full path of a listed picture (the user's file, or the shipped one).
    wxString GetPicturePath(long index) const;

    wxTreeCheckCtrl* GetArtTree() const { return m_artTree; }
    CPictureGrid* GetPictureList() const { return m_pictureList; }
    wxImageList* GetPictureImages() const { return m_pictureImages.get(); }
    wxButton* GetImportButton() const { return m_importButton; }
    wxWindow* GetButton(int id) const;
    wxComboBox* GetArtSetCombo() const { return m_artSetCombo; }
    wxTextCtrl* GetFolderNameText() const { return m_folderNameText; }
    wxStaticBox* GetNewFolderBox() const { return m_newFolderBox; }
    int GetNewFolderKind() const { return m_newFolderKind; }
    const std::vector<CArtFolder>& GetArtSets() const { return m_artSets; }
    const std::vector<wxString>& GetTextureFolders() const { return m_textureFolders; }
    // The enabling of the context menu's Delete, Move and Rename for a
    // request at that screen point.
    struct MenuState {
        bool shown = false, canDelete = false, canMove = false, canRename = false;
    };
    MenuState ContextMenuAt(const wxPoint& screen);

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnContextMenuCommand(wxCommandEvent& event);
    void OnTreeSelChanged(wxTreeEvent& event);
    void OnTreeBeginLabelEdit(wxTreeEvent& event);
    void OnTreeEndLabelEdit(wxTreeEvent& event);
    void OnTreeItemRightClick(wxTreeEvent& event);
    void OnPictureSelected(wxListEvent& event);
    void OnPictureDeselected(wxListEvent& event);
    void OnPictureEndLabelEdit(wxListEvent& event);
    void OnPictureRightClick(wxListEvent& event);
    void OnSelectAllPictures(wxCommandEvent& event);
    void OnNewFolder(wxCommandEvent& event);
    void OnMoveFolder(wxCommandEvent& event);
    void OnDeleteFolder(wxCommandEvent& event);
    void OnImport(wxCommandEvent& event);
    void OnMoveFiles(wxCommandEvent& event);
    void OnDeleteFiles(wxCommandEvent& event);
    void OnFeatureKind(wxCommandEvent& event);
    void OnTextureKind(wxCommandEvent& event);
    void OnAddFolder(wxCommandEvent& event);
    void OnCloseNewFolderBox(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);

    int ItemDepth(const wxTreeItemId& item) const;
    // The folder an entry stands for: a fixed entry's own (its text is
    // translated), else its text.
    wxString FolderName(const wxTreeItemId& item) const;
    // The tree's selection; an invalid id for none (or the hidden root).
    wxTreeItemId SelectedFolderItem() const;
    void SetEyeFromHiddenList(const wxTreeItemId& item);
    void RefreshPictures();
    void RelayoutNewFolderBox();
    bool ReplaceFolderOnRename(const wxTreeItemId& parent, const wxTreeItemId& item, const wxString& newPath,
                               const wxString& oldPath, const wxString& newName);
    std::vector<long> SelectedPictures() const;

    int m_appColor = 0;
    int m_appTheme = 0;
    int m_newFolderKind = 0;
    std::unique_ptr<wxImageList> m_pictureImages;
    wxString m_editLabel;
    std::vector<CArtFolder> m_artSets;
    std::vector<wxString> m_textureFolders;
    std::vector<wxString> m_collectedHiddenFolders;
    std::vector<wxString> m_hiddenFolders;
    bool m_collected = false;
    bool m_contextOnTree = false;
    bool m_contextOnList = false;
    std::vector<wxString> m_picturePaths;

    wxSizer* m_mainSizer = nullptr;
    wxTreeCheckCtrl* m_artTree = nullptr;
    CPictureGrid* m_pictureList = nullptr;
    wxBitmapButton* m_newFolderButton = nullptr;
    wxBitmapButton* m_moveFolderButton = nullptr;
    wxBitmapButton* m_deleteFolderButton = nullptr;
    wxButton* m_importButton = nullptr;
    wxBitmapButton* m_moveFileButton = nullptr;
    wxBitmapButton* m_deleteFileButton = nullptr;
    wxStaticBox* m_newFolderBox = nullptr;
    wxSizer* m_newFolderSizer = nullptr;
    wxRadioButton* m_featureRadio = nullptr;
    wxRadioButton* m_textureRadio = nullptr;
    wxStaticText* m_artSetLabel = nullptr;
    wxComboBox* m_artSetCombo = nullptr;
    wxStaticText* m_folderNameLabel = nullptr;
    wxTextCtrl* m_folderNameText = nullptr;
    wxButton* m_addFolderButton = nullptr;
    wxButton* m_closeBoxButton = nullptr;
    wxButton* m_closeButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
