/*
 * Shows the user's art and the art that ships as one folder tree beside a picture grid, and
 * carries out new, rename, move, delete and import on them. Paths are built from tree items under
 * the user's root, and ShippedTwin maps such a path to the shipped root; items that ship are
 * refused for changes. Selecting a folder fills the grid, whose rows run in step with
 * m_picturePaths. Disk work comes first and the tree or grid follows its result. The caller passes
 * the hidden folders before showing the dialog and fetches the new list after Close.
 */
#include "ui/ArtManagerDlg.h"

#include "library/FileStem.h"

#include "records/AtomicFile.h"
#include "render/DataFolders.h"
#include "render/FolderListing.h"
#include "render/GlobalHelpers.h"
#include "ui/FieldWidth.h"
#include "ui/FileMessageDlg.h"
#include "ui/ImageThumbnails.h"
#include "ui/MoveArtFileDlg.h"
#include "ui/PictureGrid.h"
#include "ui/ResourceBitmap.h"
#include "ui/SmallDialog.h"
#include "ui/wxTreeCheckCtrl.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/listbase.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

// clang-format off
wxBEGIN_EVENT_TABLE(CArtManagerDlg, wxDialog)
    EVT_INIT_DIALOG(CArtManagerDlg::OnInitDialog)
    EVT_CONTEXT_MENU(CArtManagerDlg::OnContextMenu)
    EVT_TREE_SEL_CHANGED(ID_ART_TREE, CArtManagerDlg::OnTreeSelChanged)
    EVT_TREE_BEGIN_LABEL_EDIT(ID_ART_TREE, CArtManagerDlg::OnTreeBeginLabelEdit)
    EVT_TREE_END_LABEL_EDIT(ID_ART_TREE, CArtManagerDlg::OnTreeEndLabelEdit)
    EVT_TREE_ITEM_RIGHT_CLICK(ID_ART_TREE, CArtManagerDlg::OnTreeItemRightClick)
    EVT_LIST_ITEM_SELECTED(ID_ART_PICTURES, CArtManagerDlg::OnPictureSelected)
    EVT_LIST_ITEM_DESELECTED(ID_ART_PICTURES, CArtManagerDlg::OnPictureDeselected)
    EVT_LIST_END_LABEL_EDIT(ID_ART_PICTURES, CArtManagerDlg::OnPictureEndLabelEdit)
    EVT_LIST_ITEM_RIGHT_CLICK(ID_ART_PICTURES, CArtManagerDlg::OnPictureRightClick)
    EVT_MENU(ID_ART_SELECT_ALL, CArtManagerDlg::OnSelectAllPictures)
    EVT_BUTTON(ID_ART_NEW_FOLDER, CArtManagerDlg::OnNewFolder)
    EVT_BUTTON(ID_ART_MOVE_FOLDER, CArtManagerDlg::OnMoveFolder)
    EVT_BUTTON(ID_ART_DELETE_FOLDER, CArtManagerDlg::OnDeleteFolder)
    EVT_BUTTON(ID_ART_IMPORT, CArtManagerDlg::OnImport)
    EVT_BUTTON(ID_ART_MOVE_FILE, CArtManagerDlg::OnMoveFiles)
    EVT_BUTTON(ID_ART_DELETE_FILE, CArtManagerDlg::OnDeleteFiles)
    EVT_RADIOBUTTON(ID_ART_FEATURE_RADIO, CArtManagerDlg::OnFeatureKind)
    EVT_RADIOBUTTON(ID_ART_TEXTURE_RADIO, CArtManagerDlg::OnTextureKind)
    EVT_BUTTON(ID_ART_ADD_FOLDER, CArtManagerDlg::OnAddFolder)
    EVT_BUTTON(ID_ART_CLOSE_BOX, CArtManagerDlg::OnCloseNewFolderBox)
    EVT_BUTTON(ID_ART_CLOSE, CArtManagerDlg::OnClose)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

// The folder a fixed entry of the art tree stands for ("Features",
// "Frames"), its text being the interface language's name of it.
class CArtFolderKey : public wxTreeItemData {
public:
    // Holds the untranslated folder name, so that paths and comparisons do not depend on the
    // interface language.
    explicit CArtFolderKey(const wxString& folder) : m_folder(folder) {}
    const wxString& Folder() const { return m_folder; }

private:
    wxString m_folder;
};

const wxString kQuillmere = wxS("Quillmere");

// Where the user's art lies, and every new or moved folder and picture goes.
wxString OwnArtRoot()
{
    return GetUserDataFolder();
}

// The same place in the art that ships; empty when the program's folder is
// the user's (one root) or the path lies elsewhere.
wxString ShippedTwin(const wxString& path)
{
    const wxString own = OwnArtRoot();
    const wxString shipped = GetDataRoot();
    // The slash after the root matters: with the root "/own", the path "/own/Features/Trees"
    // belongs to it but "/own2/Trees" does not. The first then maps to "/ship/Features/Trees" for
    // a shipped root "/ship".
    if (shipped == own || shipped.empty() || !path.StartsWith(own + wxS("/")))
        return wxString();
    return shipped + path.Mid(own.length());
}

// The folder and, when it differs, its shipped twin: the folders that make
// one item of the tree.
std::vector<wxString> ArtTwins(const wxString& path)
{
    // The user's folder comes first, and the lists built from the pair depend on that order when a
    // name exists in both.
    std::vector<wxString> folders{path};
    const wxString twin = ShippedTwin(path);
    if (!twin.empty())
        folders.push_back(twin);
    return folders;
}

bool ShipsFolder(const wxString& path)
{
    const wxString twin = ShippedTwin(path);
    // Asks the disk, so a folder the user made is free to change while one that has a counterpart
    // in the shipped art is not, even if the user's root holds a folder of the same name.
    return !twin.empty() && wxDirExists(twin);
}

bool IsOwnArt(const wxString& path)
{
    // Used for single pictures, whose paths come from either root. Where both roots are the same
    // folder, shipped pictures pass as the user's own, in line with ShippedTwin finding no twin
    // there.
    return path.StartsWith(OwnArtRoot() + wxS("/"));
}

// A typed name that becomes one path component.
bool IsAcceptableArtName(const wxString& name)
{
    // IsSafeFileStem answers with null when it has no objection to the name.
    return IsSafeFileStem(name) == nullptr;
}

void TellArt(const wxString& text)
{
    wxMessageBox(text, kQuillmere, wxOK | wxICON_ERROR, nullptr);
}

void TellRefusedName(const wxString& name)
{
    TellArt(FileStemMessage(name));
}

void TellShipped()
{
    TellArt(_("This art ships with Quillmere and can not be changed."));
}

bool AskYesNo(const wxString& text, wxWindow* parent)
{
    // The answer comes back as wxYES, and closing the box in another way counts as no.
    return wxMessageBox(text, kQuillmere, wxYES_NO, parent) == wxYES;
}

// The folder and every missing one above it.
bool MakeArtFolder(const wxString& path)
{
    wxLogNull quiet;
    // An existing folder counts as success, so callers can ask for a destination without testing
    // it first. wxLogNull silences the wxWidgets error box because the callers show their own
    // message.
    return wxDirExists(path) || wxFileName::Mkdir(path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
}

bool MoveArtPath(const wxString& from, const wxString& to, bool replace)
{
    wxLogNull quiet;
    // Without replace, an existing file or folder at the target is a refusal, reported by the same
    // false as a failed rename. Callers that need to tell the two apart test the target
    // themselves.
    if (!replace && (wxFileExists(to) || wxDirExists(to)))
        return false;
    return wxRenameFile(from, to, replace);
}

// Copies through the atomic writer, so that a failed copy never leaves a
// part of a picture under the target's name (nor writes through a link
// onto anything but a regular file).
bool CopyArtFile(const wxString& from, const wxString& to, bool replace)
{
    wxLogNull quiet;
    // As in MoveArtPath, false covers both an existing target and a failed copy.
    if (!replace && wxFileExists(to))
        return false;
    return CopyFileAtomically(from, to);
}

wxString LastComponent(const wxString& path)
{
    return path.AfterLast(wxS('/'));
}

// A destination of the move dialog that names a folder: the kind's folder
// followed by exactly `parts` non-empty names.
bool IsCompleteDestination(const wxString& destination, unsigned kind, int parts)
{
    const wxString base = GetDataFolder(kind);
    if (!destination.StartsWith(base))
        return false;
    // wxSplit treats a backslash as an escape character unless told otherwise; the zero character
    // turns that off, so a backslash stays in its name and reaches the name check.
    const wxArrayString names = wxSplit(destination.Mid(base.length()), wxS('/'), wxS('\0'));
    // The count tells the depth: "Trees/Oak" below the kind's folder is two names, a category in
    // an art set, while "Trees" alone is one and is refused where a category is needed.
    if (int(names.size()) != parts)
        return false;
    return std::all_of(names.begin(), names.end(), [](const wxString& n) { return IsAcceptableArtName(n); });
}

wxBitmap ArtButtonImage(int appColor, const wxString& name, double scale)
{
    const wxString set = appColor == 0 ? wxS("Blue") : wxS("Orange");
    wxBitmap image = ScaleBitmap(LoadResourceBitmap(wxS("/Dialog Buttons/") + set + wxS("/") + name + wxS(".png")), scale);
    // A picture that can not be loaded yields a blank image, so the button is still built from a
    // valid bitmap.
    return image.IsOk() ? image : BlankButtonBitmap();
}

}  // namespace

CArtManagerDlg::CArtManagerDlg(int appTheme, int appColor, wxWindow* parent, wxWindowID id,
                               const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
    : m_appColor(appColor), m_appTheme(appTheme)
{
    // Create runs CreateControls, which reads the colour and the theme, so both are set in the
    // initialiser list before this call.
    Create(parent, id, caption, pos, size, style);
}

CArtManagerDlg::~CArtManagerDlg()
{
    // The dialog owns the image list, and its members are destroyed before the base class destroys
    // the child windows. Detaching it here keeps the grid from holding a pointer to a deleted
    // list. The test covers a dialog whose controls were not created.
    if (m_pictureList)
        m_pictureList->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
}

bool CArtManagerDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                            const wxSize& size, long style)
{
    return CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CArtManagerDlg::CreateControls()
{
    const double scale = GetContentScaleFactor();
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_mainSizer);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    m_mainSizer->Add(top, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    auto* left = new wxBoxSizer(wxVERTICAL);
    top->Add(left, 0, wxALL, 5);
    left->Add(new wxStaticText(this, wxID_STATIC, _("Art Folders")), 0, wxALL, 5);
    // The root is hidden, so the user sees the four kinds of art as the top level; ItemDepth
    // counts them as depth 1.
    m_artTree = new wxTreeCheckCtrl(this, ID_ART_TREE, wxDefaultPosition, FromDIP(wxSize(300, 300)),
                                    wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_EDIT_LABELS | wxTR_HIDE_ROOT |
                                        wxBORDER_SIMPLE);
    m_artTree->SetEyeImages(m_appColor);
    left->Add(m_artTree, 0, wxALL | wxEXPAND, 5);
    auto* folderButtons = new wxBoxSizer(wxHORIZONTAL);
    left->Add(folderButtons, 0, wxALL, 5);
    m_newFolderButton = new wxBitmapButton(this, ID_ART_NEW_FOLDER, ArtButtonImage(m_appColor, wxS("Add"), scale),
                                           wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    m_moveFolderButton = new wxBitmapButton(this, ID_ART_MOVE_FOLDER, ArtButtonImage(m_appColor, wxS("Move"), scale),
                                            wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    m_deleteFolderButton = new wxBitmapButton(this, ID_ART_DELETE_FOLDER,
                                              ArtButtonImage(m_appColor, wxS("remove"), scale), wxDefaultPosition,
                                              wxDefaultSize, wxBU_AUTODRAW);
    for (wxWindow* button : {static_cast<wxWindow*>(m_newFolderButton), static_cast<wxWindow*>(m_moveFolderButton),
                             static_cast<wxWindow*>(m_deleteFolderButton)})
        folderButtons->Add(button, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    top->Add(right, 0, wxALL, 5);
    right->Add(5, 15, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    m_pictureList = new CPictureGrid(this, ID_ART_PICTURES, wxDefaultPosition, FromDIP(wxSize(300, 300)),
                                     CPictureGrid::kEditLabels | wxBORDER_SIMPLE);
    right->Add(m_pictureList, 0, wxALL | wxEXPAND, 5);
    auto* fileButtons = new wxBoxSizer(wxHORIZONTAL);
    right->Add(fileButtons, 0, wxALL | wxALIGN_RIGHT, 5);
    m_importButton = new wxButton(this, ID_ART_IMPORT, _("Import"));
    m_moveFileButton = new wxBitmapButton(this, ID_ART_MOVE_FILE, ArtButtonImage(m_appColor, wxS("Move"), scale),
                                          wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    m_deleteFileButton = new wxBitmapButton(this, ID_ART_DELETE_FILE,
                                            ArtButtonImage(m_appColor, wxS("DeleteItem"), scale), wxDefaultPosition,
                                            wxDefaultSize, wxBU_AUTODRAW);
    for (wxWindow* button : {static_cast<wxWindow*>(m_importButton), static_cast<wxWindow*>(m_moveFileButton),
                             static_cast<wxWindow*>(m_deleteFileButton)})
        fileButtons->Add(button, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);

    m_newFolderBox = new wxStaticBox(this, ID_ART_NEW_FOLDER_BOX, _("New Folder"));
    auto* boxSizer = new wxStaticBoxSizer(m_newFolderBox, wxVERTICAL);
    m_newFolderSizer = boxSizer;
    m_mainSizer->Add(boxSizer, 0, wxALL | wxEXPAND, 5);
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    boxSizer->Add(radios, 0, wxALL, 5);
    // The radio buttons and the fields below are children of the static box, so they are shown and
    // hidden along with it.
    m_featureRadio = new wxRadioButton(m_newFolderBox, ID_ART_FEATURE_RADIO, _("Feature"), wxDefaultPosition,
                                       wxDefaultSize, wxRB_GROUP);
    m_featureRadio->SetValue(true);
    radios->Add(m_featureRadio, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_textureRadio = new wxRadioButton(m_newFolderBox, ID_ART_TEXTURE_RADIO, _("Texture"));
    m_textureRadio->SetValue(false);
    radios->Add(m_textureRadio, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_artSetLabel =
        new wxStaticText(m_newFolderBox, wxID_STATIC, _("Enter a new Art Set or choose an existing Art Set"));
    boxSizer->Add(m_artSetLabel, 0, wxALL, 5);
    // The names span the box, and are never narrower than the names the
    // box proposes.
    m_artSetCombo = new wxComboBox(m_newFolderBox, ID_ART_SET_COMBO, wxString(), wxDefaultPosition, wxDefaultSize,
                                   0, nullptr, wxCB_DROPDOWN);
    // The combo box must at least fit the proposed entry, whose length changes with the language.
    FitFieldToText(*m_artSetCombo, _("New Art Set"));
    boxSizer->Add(m_artSetCombo, 0, wxALL | wxEXPAND, 5);
    m_folderNameLabel = new wxStaticText(m_newFolderBox, wxID_STATIC, _("Enter a new Category folder"));
    boxSizer->Add(m_folderNameLabel, 0, wxALL, 5);
    m_folderNameText = new wxTextCtrl(m_newFolderBox, ID_ART_FOLDER_NAME, wxString());
    FitFieldToText(*m_folderNameText, WidestText(*m_folderNameText, {_("New Category"), _("New Texture")}));
    boxSizer->Add(m_folderNameText, 0, wxALL | wxEXPAND, 5);
    auto* boxButtons = new wxBoxSizer(wxHORIZONTAL);
    boxSizer->Add(boxButtons, 0, wxALL | wxALIGN_RIGHT, 5);
    m_addFolderButton = new wxButton(m_newFolderBox, ID_ART_ADD_FOLDER, _("Add"));
    boxButtons->Add(m_addFolderButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // Cancel: the dialog's own Close stays the one Close.
    m_closeBoxButton = new wxButton(m_newFolderBox, ID_ART_CLOSE_BOX, _("Cancel"));
    boxButtons->Add(m_closeBoxButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);

    m_closeButton = new wxButton(this, ID_ART_CLOSE, _("Close"));
    m_mainSizer->Add(m_closeButton, 0, wxALL | wxALIGN_RIGHT, 5);

    // Comes after all controls exist, since colouring works on the finished dialog. Theme 0 keeps
    // the system colours.
    if (m_appTheme != 0)
        ApplyThemeColours(m_appTheme);
    // Ctrl+A arrives as a menu command with this id, which the event table sends to
    // OnSelectAllPictures even though no menu holds such an entry.
    wxAcceleratorEntry selectAll(wxACCEL_CTRL, int('A'), ID_ART_SELECT_ALL);
    SetAcceleratorTable(wxAcceleratorTable(1, &selectAll));
}

wxWindow* CArtManagerDlg::GetButton(int id) const
{
    return FindWindow(id);
}

void CArtManagerDlg::ApplyThemeColours(int theme)
{
    ApplyDialogTheme(*this, theme, true);
}

void CArtManagerDlg::SetHiddenFolders(const std::vector<wxString>& folders)
{
    // Has to be called before the dialog is initialised: the eyes are set from this list while the
    // tree is built, and a later change does not reach them.
    if (&folders != &m_hiddenFolders)
        m_hiddenFolders = folders;
}

std::vector<wxString> CArtManagerDlg::GetHiddenFolders() const
{
    // Until CollectHiddenFolders has run, the caller gets back the list it passed in, so leaving
    // the dialog without the Close button's handler changes nothing.
    return m_collected ? m_collectedHiddenFolders : m_hiddenFolders;
}

void CArtManagerDlg::OnInitDialog(wxInitDialogEvent& /*event*/)
{
    m_newFolderButton->SetToolTip(_("New Folder"));
    m_moveFolderButton->SetToolTip(_("Move Folder"));
    m_deleteFolderButton->SetToolTip(_("Delete Folder"));
    m_moveFileButton->SetToolTip(_("Move File"));
    m_deleteFileButton->SetToolTip(_("Delete File"));
    // Nothing is selected at the start, so the commands that need a selection begin disabled; the
    // selection handlers enable them.
    for (wxWindow* button : {static_cast<wxWindow*>(m_moveFolderButton), static_cast<wxWindow*>(m_deleteFolderButton),
                             static_cast<wxWindow*>(m_moveFileButton), static_cast<wxWindow*>(m_deleteFileButton),
                             static_cast<wxWindow*>(m_importButton)})
        button->Disable();
    // Both loads come before BuildArtTree, which takes its items from m_artSets and
    // m_textureFolders and does not look at the disk itself.
    LoadArtSets();
    LoadTextureFolders();
    BuildArtTree();
    m_mainSizer->Show(m_newFolderSizer, false);
    RelayoutNewFolderBox();
}

// ---------------------------------------------------------------------------
// Loading and the tree

void CArtManagerDlg::LoadArtSets()
{
    m_artSets.clear();
    // Both roots are listed together, so a set that exists in the user's folder, in the shipped
    // art or in both makes one entry.
    const std::vector<wxString> sets = ListSubFolders(ArtTwins(OwnArtRoot() + wxS("/Features")));
    for (size_t i = 0; i < sets.size(); ++i) {
        // The set is added before its categories are loaded, because LoadCategories reaches it by
        // index and ignores an index that is not there yet.
        m_artSets.emplace_back(sets[i]);
        LoadCategories(sets[i], int(i));
    }
}

void CArtManagerDlg::LoadCategories(const wxString& artSetName, int artSetIndex)
{
    if (artSetIndex < 0 || size_t(artSetIndex) >= m_artSets.size())
        return;
    for (const wxString& name : ListSubFolders(ArtTwins(OwnArtRoot() + wxS("/Features/") + artSetName)))
        m_artSets[size_t(artSetIndex)].AddEntry(name);
}

void CArtManagerDlg::LoadTextureFolders()
{
    m_textureFolders = ListSubFolders(ArtTwins(OwnArtRoot() + wxS("/Textures")));
}

void CArtManagerDlg::SetEyeFromHiddenList(const wxTreeItemId& item)
{
    const wxString path = GetItemPath(item);
    const wxString twin = ShippedTwin(path);
    // An empty path is never listed. That matters for folders without a shipped twin, for which
    // ShippedTwin returns an empty string.
    const auto listed = [this](const wxString& p) {
        return !p.empty() && std::find(m_hiddenFolders.begin(), m_hiddenFolders.end(), p) != m_hiddenFolders.end();
    };
    m_artTree->ResetCheck(item);
    // A set counts as hidden if either its own or its shipped path is in the list, since
    // CollectHiddenFolders stores both for shipped art.
    m_artTree->SetCheck(item, listed(path) || listed(twin) ? wxTreeCheckCtrl::STATE_OFF : wxTreeCheckCtrl::STATE_ON);
}

void CArtManagerDlg::BuildArtTree()
{
    m_artTree->DeleteAllItems();
    const wxTreeItemId root = m_artTree->AddRoot(wxString());
    const auto fixed = [this](const wxTreeItemId& parent, const wxString& shown, const wxString& folder) {
        // Fixed entries show a translated text and carry their folder name as item data; the tree
        // owns the data and deletes it with the item.
        return m_artTree->AppendItem(parent, shown, -1, -1, new CArtFolderKey(folder));
    };
    const wxTreeItemId features = fixed(root, _("Features"), wxS("Features"));
    const wxTreeItemId textures = fixed(root, _("Textures"), wxS("Textures"));
    const wxTreeItemId borders = fixed(root, _("Borders"), wxS("Borders"));
    fixed(root, _("Backgrounds"), wxS("Backgrounds"));
    for (const CArtFolder& set : m_artSets) {
        const wxTreeItemId item = m_artTree->AppendItem(features, set.GetName());
        SetEyeFromHiddenList(item);
        // Categories get no eye: art is switched off by whole art set or texture folder.
        for (const wxString& category : set.GetEntries())
            m_artTree->AppendItem(item, category);
    }
    for (const wxString& name : m_textureFolders)
        SetEyeFromHiddenList(m_artTree->AppendItem(textures, name));
    fixed(borders, _("Frames"), wxS("Frames"));
    fixed(borders, _("Corners"), wxS("Corners"));
    // The tree takes its hidden root as its current item: nothing is selected.
    m_artTree->Unselect();
    m_mainSizer->Fit(this);
}

wxString CArtManagerDlg::FolderName(const wxTreeItemId& item) const
{
    // Folders read from disk have no such data, and for them the text shown is the real folder
    // name. Compare and build paths with this method, because the text of a fixed entry changes
    // with the language.
    if (const auto* key = dynamic_cast<const CArtFolderKey*>(m_artTree->GetItemData(item)))
        return key->Folder();
    return m_artTree->GetItemText(item);
}

int CArtManagerDlg::ItemDepth(const wxTreeItemId& item) const
{
    // Counts the steps up to the hidden root: 1 for a kind such as "Features", 2 for an art set, a
    // texture folder or "Frames", 3 for a category.
    int depth = 0;
    for (wxTreeItemId at = item; at.IsOk() && at != m_artTree->GetRootItem(); at = m_artTree->GetItemParent(at))
        ++depth;
    return depth;
}

wxString CArtManagerDlg::GetItemPath(const wxTreeItemId& item, bool* isTopLevel) const
{
    if (isTopLevel)
        *isTopLevel = false;
    // An invalid item gives an empty path, which callers treat as no selection.
    if (!item.IsOk())
        return wxString();
    const wxTreeItemId root = m_artTree->GetRootItem();
    // The path lies under the user's root even when the folder exists just in the shipped art;
    // callers add the shipped side through ArtTwins or ShippedTwin. The category Oak in the set
    // Trees gives the root followed by "/Features/Trees/Oak".
    const wxString base = OwnArtRoot() + wxS("/");
    const wxTreeItemId parent = m_artTree->GetItemParent(item);
    if (!parent.IsOk() || parent == root) {
        if (isTopLevel)
            *isTopLevel = true;
        return base + FolderName(item);
    }
    const wxTreeItemId grand = m_artTree->GetItemParent(parent);
    if (!grand.IsOk() || grand == root)
        return base + FolderName(parent) + wxS("/") + FolderName(item);
    return base + FolderName(grand) + wxS("/") + FolderName(parent) + wxS("/") +
           FolderName(item);
}

wxTreeItemId CArtManagerDlg::SelectedFolderItem() const
{
    const wxTreeItemId selection = m_artTree->GetSelection();
    // The hidden root can be the tree's current item, so it is treated as no selection.
    return selection.IsOk() && selection != m_artTree->GetRootItem() ? selection : wxTreeItemId();
}

wxString CArtManagerDlg::GetSelectedFolderPath(bool* isTopLevel) const
{
    const wxTreeItemId selection = SelectedFolderItem();
    if (!selection.IsOk()) {
        if (isTopLevel)
            *isTopLevel = false;
        return wxString();
    }
    return GetItemPath(selection, isTopLevel);
}

bool CArtManagerDlg::IsCategoryItem(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return false;
    const wxTreeItemId root = m_artTree->GetRootItem();
    const wxTreeItemId parent = m_artTree->GetItemParent(item);
    if (!parent.IsOk() || parent == root)
        return false;
    const wxTreeItemId grand = m_artTree->GetItemParent(parent);
    // A category is an item two levels below "Features". Texture folders and art sets fail here
    // because their grandparent is the hidden root.
    return grand.IsOk() && grand != root && FolderName(grand) == wxS("Features");
}

bool CArtManagerDlg::IsModifiableFolder(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return false;
    const wxTreeItemId parent = m_artTree->GetItemParent(item);
    // The four kinds and the two folders under "Borders" are fixed parts of the art layout; art
    // sets, categories and texture folders may be renamed or deleted. Whether the folder ships is
    // a separate question, asked when the command runs.
    return parent.IsOk() && parent != m_artTree->GetRootItem() && FolderName(parent) != wxS("Borders");
}

int CArtManagerDlg::GetItemIndex(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return 0;
    const wxTreeItemId parent = m_artTree->GetItemParent(item);
    if (!parent.IsOk())
        return 0;
    // The position among the item's siblings, counted from 0; the move dialog uses it to open on
    // the current set or category. An invalid item gives 0, the first entry.
    int index = 0;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_artTree->GetFirstChild(parent, cookie); child.IsOk();
         child = m_artTree->GetNextChild(parent, cookie), ++index)
        if (child == item)
            return index;
    return index;
}

bool CArtManagerDlg::IsPictureFolderSelected() const
{
    const wxTreeItemId item = SelectedFolderItem();
    if (!item.IsOk())
        return false;
    // Which level holds pictures depends on the kind: "Backgrounds" holds them itself, textures
    // and borders one level down, features two levels down. An art set holds categories, so
    // selecting it shows no pictures.
    switch (ItemDepth(item)) {
    case 1:
        return FolderName(item) == wxS("Backgrounds");
    case 2: {
        const wxString parent = FolderName(m_artTree->GetItemParent(item));
        return parent == wxS("Textures") || parent == wxS("Borders");
    }
    case 3:
        return FolderName(m_artTree->GetItemParent(m_artTree->GetItemParent(item))) == wxS("Features");
    default:
        return false;
    }
}

wxString CArtManagerDlg::GetSelectedArtKind() const
{
    wxTreeItemId item = SelectedFolderItem();
    if (!item.IsOk())
        return wxString();
    // Climbs from the selected item to its ancestor at depth 1, so a category, its art set and
    // "Features" itself all answer "Features".
    for (int depth = ItemDepth(item); depth > 1; --depth)
        item = m_artTree->GetItemParent(item);
    return FolderName(item);
}

bool CArtManagerDlg::HasArtSet(const wxString& name) const
{
    return std::any_of(m_artSets.begin(), m_artSets.end(), [&](const CArtFolder& set) { return set.GetName() == name; });
}

// ---------------------------------------------------------------------------
// The picture list

void CArtManagerDlg::FillPictureList(const wxString& folderPath)
{
    wxBusyCursor busy;
    // Thumbnails are 70 pixels square at scale 1 and 140 at scale 2.
    const int edge = int(70 * GetContentScaleFactor());
    m_pictureList->Freeze();
    m_pictureList->DeleteAllItems();
    // The grid lets go of the old image list first, because the next assignment destroys it.
    m_pictureList->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    m_pictureImages = std::make_unique<wxImageList>(edge, edge, false, 0);
    m_pictureList->SetImageList(m_pictureImages.get(), wxIMAGE_LIST_NORMAL);
    m_picturePaths.clear();
    long n = 0;
    // The user's own files first: a name found in both is the user's.
    for (const wxString& path : ListFolderFiles(ArtTwins(folderPath))) {
        const wxString name = path.AfterLast(wxS('/'));
        const int dot = name.Find(wxS('.'), true);
        // The extension is lowered and keeps its dot: "Oak.PNG" gives ".png". A name without a dot
        // gives an empty string, matches neither image type and is skipped.
        const wxString extension = dot == wxNOT_FOUND ? wxString() : (wxS(".") + name.Mid(size_t(dot) + 1)).Lower();
        if (IsRasterImageExtension(extension))
            AddImageThumbnail(*m_pictureImages, path, edge, edge, false);
        else if (IsSvgExtension(extension))
            AddSvgThumbnail(*m_pictureImages, path, edge, edge);
        else
            continue;
        // The number n is at once the row, the image index and the index in m_picturePaths. It
        // advances just for pictures, after the thumbnail call, so that call has to add one image
        // per file for the three to stay in step.
        m_pictureList->InsertItem(n, name, int(n));
        m_picturePaths.push_back(path);
        ++n;
    }
    m_pictureList->Thaw();
    m_pictureList->Refresh();
}

wxString CArtManagerDlg::GetPicturePath(long index) const
{
    // A row outside the list gives an empty path instead of reading past the end.
    return index >= 0 && size_t(index) < m_picturePaths.size() ? m_picturePaths[size_t(index)] : wxString();
}

void CArtManagerDlg::RefreshPictures()
{
    // Refilling drops the selection, which is why the move and delete buttons are disabled at the
    // end. Row numbers taken before this call are no longer valid after it.
    m_pictureList->DeleteAllItems();
    m_picturePaths.clear();
    if (IsPictureFolderSelected())
        FillPictureList(GetSelectedFolderPath());
    m_moveFileButton->Disable();
    m_deleteFileButton->Disable();
}

std::vector<long> CArtManagerDlg::SelectedPictures() const
{
    std::vector<long> items;
    // The search starts before the first row and ends with -1, so the rows come back in ascending
    // order.
    for (long i = m_pictureList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i != -1;
         i = m_pictureList->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        items.push_back(i);
    return items;
}

// ---------------------------------------------------------------------------
// New folders

bool CArtManagerDlg::CreateFolderForItem(const wxString& parentPath, const wxTreeItemId& item, wxString name)
{
    if (name.empty())
        name = _("New Folder");
    wxString candidate = name;
    // A name is taken if either root has a folder of that name, because a new folder with a
    // shipped name would merge with the shipped one in the tree.
    const auto taken = [&](const wxString& c) {
        const wxString path = parentPath + wxS("/") + c;
        return wxDirExists(path) || ShipsFolder(path);
    };
    // The number is added to the original name each time, so with "Oak" and "Oak1" taken the
    // result is "Oak2" and not "Oak12".
    for (int k = 1; taken(candidate); ++k)
        candidate = name + wxString::Format(wxS("%d"), k);
    // The item takes the name finally chosen, and callers read it back from the item text since it
    // may differ from what they asked for.
    m_artTree->SetItemText(item, candidate);
    const wxString path = parentPath + wxS("/") + candidate;
    if (MakeArtFolder(path))
        return true;
    // No item stays for a folder that is not there.
    m_artTree->Delete(item);
    TellArt(_("Can not create the folder ") + path + wxS("."));
    return false;
}

void CArtManagerDlg::AddFeatureFolder(const wxTreeItemId& featuresItem, const wxString& artSetName,
                                      wxString categoryName, bool newArtSet)
{
    const wxString featuresPath = OwnArtRoot() + wxS("/Features");
    wxTreeItemId setItem;
    if (newArtSet) {
        setItem = m_artTree->AppendItem(featuresItem, artSetName);
        m_artTree->ResetCheck(setItem);
        m_artTree->SetCheck(setItem, wxTreeCheckCtrl::STATE_ON);
        // On failure the item has been deleted, so setItem must not be used any further.
        if (!CreateFolderForItem(featuresPath, setItem, artSetName))
            return;
    } else {
        setItem = m_artTree->FindChildByText(featuresItem, artSetName);
        if (!setItem.IsOk())
            return;
    }
    if (categoryName.empty())
        categoryName = _("New Category");
    const wxTreeItemId category = m_artTree->AppendItem(setItem, categoryName);
    m_artTree->Expand(setItem);
    // The set's folder name is read from the item, which may have received a number. If the set
    // exists just in the shipped art, MakeArtFolder also creates its folder under the user's root.
    if (CreateFolderForItem(featuresPath + wxS("/") + m_artTree->GetItemText(setItem), category, categoryName))
        m_artTree->SortChildren(setItem);
    // Reloaded from disk so that HasArtSet and the combo box know the new set and category.
    LoadArtSets();
    if (newArtSet) {
        FillArtSetCombo();
        // The new set becomes the choice, so pressing Add again puts the next category into it
        // instead of making another set.
        m_artSetCombo->SetStringSelection(m_artTree->GetItemText(setItem));
    }
}

void CArtManagerDlg::FillArtSetCombo()
{
    m_artSetCombo->Clear();
    // Entry 0 is the proposal for a new set; the existing sets follow in the order of m_artSets.
    m_artSetCombo->Append(_("New Art Set"));
    for (const CArtFolder& set : m_artSets)
        m_artSetCombo->Append(set.GetName());
}

void CArtManagerDlg::RelayoutNewFolderBox()
{
    // The dialog takes the height of what it shows: no empty band where the
    // box was, and Return adds the folder while the box is open.
    if (m_newFolderBox->IsShown())
        m_addFolderButton->SetDefault();
    else
        SetDefaultItem(nullptr);
    // SetSizeHints resizes the dialog to what the sizer now needs and makes that the minimum size,
    // so the dialog can shrink again after the box is hidden.
    m_mainSizer->SetSizeHints(this);
    Layout();
}

void CArtManagerDlg::OnNewFolder(wxCommandEvent& /*event*/)
{
    m_mainSizer->Show(m_newFolderSizer, true);
    // Setting a radio button from code sends no event, so the state that OnFeatureKind would set
    // up is set here as well. The label and combo box are shown again because OnTextureKind may
    // have hidden them earlier.
    m_featureRadio->SetValue(true);
    m_artSetLabel->Show();
    m_artSetCombo->Show();
    FillArtSetCombo();
    m_newFolderKind = 0;
    m_artSetCombo->SetSelection(0);
    m_folderNameLabel->SetLabel(_("Enter a new Category folder"));
    m_folderNameText->SetValue(_("New Category"));
    RelayoutNewFolderBox();
}

void CArtManagerDlg::OnFeatureKind(wxCommandEvent& /*event*/)
{
    m_newFolderKind = 0;
    m_artSetCombo->Show();
    FillArtSetCombo();
    m_artSetLabel->Show();
    m_artSetCombo->SetSelection(0);
    m_folderNameLabel->SetLabel(_("Enter a new Category folder"));
    m_folderNameText->SetValue(_("New Category"));
    RelayoutNewFolderBox();
}

void CArtManagerDlg::OnTextureKind(wxCommandEvent& /*event*/)
{
    // 0 stands for a category in an art set and 1 for a texture folder; OnAddFolder picks the
    // parent folder by this number. Textures have no sets, so the set controls are hidden.
    m_newFolderKind = 1;
    m_artSetLabel->Hide();
    m_artSetCombo->Hide();
    m_folderNameLabel->SetLabel(_("Enter a new Texture folder"));
    m_folderNameText->SetValue(_("New Texture"));
    RelayoutNewFolderBox();
}

void CArtManagerDlg::OnCloseNewFolderBox(wxCommandEvent& event)
{
    m_mainSizer->Show(m_newFolderSizer, false);
    RelayoutNewFolderBox();
    event.Skip();
}

void CArtManagerDlg::OnAddFolder(wxCommandEvent& /*event*/)
{
    m_artTree->SetFocus();
    const wxString kind = m_newFolderKind == 0 ? wxS("Features") : wxS("Textures");
    wxTreeItemId kindItem;
    wxTreeItemIdValue cookie;
    // The kind's item is found by its folder name and not by its text, which is translated.
    for (wxTreeItemId child = m_artTree->GetFirstChild(m_artTree->GetRootItem(), cookie); child.IsOk();
         child = m_artTree->GetNextChild(m_artTree->GetRootItem(), cookie))
        if (FolderName(child) == kind)
            kindItem = child;
    if (!kindItem.IsOk())
        return;
    const wxString folderName = m_folderNameText->GetValue();
    // An empty name is let through, since a default name replaces it further on; a name that was
    // typed is checked before anything is created.
    if (!folderName.empty() && !IsAcceptableArtName(folderName)) {
        TellRefusedName(folderName);
        return;
    }
    if (m_newFolderKind == 0) {
        const int s = m_artSetCombo->GetSelection();
        // Whether the set is new is judged by name: entry 0 counts as new as long as no set is
        // called that, and so does text that matches no selected entry. A new set whose name is
        // taken gets a number from CreateFolderForItem.
        const bool newSet = s == wxNOT_FOUND || !HasArtSet(m_artSetCombo->GetString(unsigned(s)));
        const wxString setName = newSet ? m_artSetCombo->GetValue() : m_artSetCombo->GetString(unsigned(s));
        if (newSet && !setName.empty() && !IsAcceptableArtName(setName)) {
            TellRefusedName(setName);
            return;
        }
        AddFeatureFolder(kindItem, setName, folderName, newSet);
        return;
    }
    const wxString name = folderName.empty() ? wxString(_("New Texture")) : folderName;
    const wxTreeItemId item = m_artTree->AppendItem(kindItem, name);
    m_artTree->ResetCheck(item);
    m_artTree->SetCheck(item, wxTreeCheckCtrl::STATE_ON);
    m_artTree->Expand(kindItem);
    // Sorted after creation, once the item has its final name; on failure the item is already
    // gone.
    if (CreateFolderForItem(OwnArtRoot() + wxS("/Textures"), item, name))
        m_artTree->SortChildren(kindItem);
}

// ---------------------------------------------------------------------------
// Selections, the context menu and Close

void CArtManagerDlg::OnTreeSelChanged(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    // The old pictures are cleared first, so a folder that holds none, such as an art set, leaves
    // an empty grid.
    m_pictureList->DeleteAllItems();
    m_picturePaths.clear();
    m_moveFileButton->Disable();
    m_deleteFileButton->Disable();
    if (IsPictureFolderSelected()) {
        FillPictureList(GetItemPath(item));
        m_importButton->Enable();
    } else {
        m_importButton->Disable();
    }
    // The kinds and the folders under "Borders" can not be deleted. An invalid item counts as
    // fixed, which also keeps ItemDepth and the parent lookup from being asked about it.
    const bool fixed = !item.IsOk() || ItemDepth(item) <= 1 ||
                       FolderName(m_artTree->GetItemParent(item)) == wxS("Borders");
    m_deleteFolderButton->Enable(!fixed);
    // Only a category can change its place, from one art set to another; sets and texture folders
    // have nowhere else to go.
    m_moveFolderButton->Enable(IsCategoryItem(item));
}

void CArtManagerDlg::OnTreeItemRightClick(wxTreeEvent& event)
{
    if (m_artTree->GetSelection().IsOk())
        m_artTree->Unselect();
    // The context menu's folder commands work on the tree's selection, so the clicked item has to
    // become the selected one.
    m_artTree->SelectItem(event.GetItem());
}

void CArtManagerDlg::OnTreeBeginLabelEdit(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    // The veto stops editing of the fixed entries, whose text is a translation and not a folder
    // name.
    if (!IsModifiableFolder(item)) {
        m_editLabel.clear();
        event.Veto();
        return;
    }
    m_editLabel = m_artTree->GetItemText(item);
}

void CArtManagerDlg::OnPictureSelected(wxListEvent& event)
{
    if (event.GetIndex() == -1) {
        m_moveFileButton->Disable();
        m_deleteFileButton->Disable();
        return;
    }
    m_deleteFileButton->Enable();
    const wxString kind = GetSelectedArtKind();
    // Pictures can be moved between categories or between texture folders; backgrounds and borders
    // have no destination that MoveSelectedPictures would accept.
    m_moveFileButton->Enable(kind != wxS("Backgrounds") && kind != wxS("Borders"));
}

void CArtManagerDlg::OnPictureDeselected(wxListEvent& /*event*/)
{
    m_moveFileButton->Disable();
    m_deleteFileButton->Disable();
}

void CArtManagerDlg::OnPictureRightClick(wxListEvent& event)
{
    // Clears the selection and then selects the clicked picture, so the menu's commands act on
    // that one. SelectedPictures returns a finished list, so changing states in the loop does not
    // disturb it.
    for (long i : SelectedPictures())
        m_pictureList->SetItemState(i, 0, wxLIST_STATE_SELECTED);
    if (event.GetIndex() != -1)
        m_pictureList->SetItemState(event.GetIndex(), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void CArtManagerDlg::OnSelectAllPictures(wxCommandEvent& /*event*/)
{
    if (m_pictureList->GetItemCount() == 0)
        return;
    for (long i = 0; i < m_pictureList->GetItemCount(); ++i)
        if (!(m_pictureList->GetItemState(i, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED))
            m_pictureList->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    m_pictureList->SetFocus();
}

CArtManagerDlg::MenuState CArtManagerDlg::ContextMenuAt(const wxPoint& screen)
{
    // The two flags outlive this call: OnContextMenuCommand reads them to learn which control the
    // menu was opened on, as the command event does not say.
    m_contextOnTree = false;
    m_contextOnList = false;
    int flags = 0;
    const wxTreeItemId treeItem = m_artTree->HitTest(m_artTree->ScreenToClient(screen), flags);
    // The hit alone is not enough, since the point is tested against both controls; it must also
    // lie inside the control's rectangle on the screen.
    m_contextOnTree = treeItem.IsOk() && m_artTree->GetScreenRect().Contains(screen);
    int listFlags = 0;
    const long listItem = m_pictureList->HitTest(m_pictureList->ScreenToClient(screen), listFlags);
    m_contextOnList = listItem != wxNOT_FOUND && m_pictureList->GetScreenRect().Contains(screen);
    MenuState state;
    state.shown = m_contextOnTree || m_contextOnList;
    state.canDelete = (m_contextOnTree && IsModifiableFolder(treeItem)) || m_contextOnList;
    state.canRename = state.canDelete;
    // In the tree, Move is offered for categories, matching the Move button. Shipped art is not
    // ruled out here; the commands refuse it with a message.
    state.canMove = (m_contextOnTree && IsCategoryItem(treeItem)) || m_contextOnList;
    return state;
}

void CArtManagerDlg::OnContextMenu(wxContextMenuEvent& event)
{
    const MenuState state = ContextMenuAt(event.GetPosition());
    event.Skip();
    if (!state.shown)
        return;
    wxMenu menu;
    menu.Append(ID_ART_MENU_DELETE, _("Delete"));
    menu.Append(ID_ART_MENU_MOVE, _("Move"));
    menu.Append(ID_ART_MENU_RENAME, _("Rename"));
    menu.Enable(ID_ART_MENU_DELETE, state.canDelete);
    menu.Enable(ID_ART_MENU_MOVE, state.canMove);
    menu.Enable(ID_ART_MENU_RENAME, state.canRename);
    menu.Bind(wxEVT_MENU, &CArtManagerDlg::OnContextMenuCommand, this);
    // PopupMenu returns after the menu has closed, so the local menu object lives long enough for
    // its command to be handled.
    PopupMenu(&menu, ScreenToClient(event.GetPosition()));
}

void CArtManagerDlg::OnContextMenuCommand(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (m_contextOnList) {
        if (id == ID_ART_MENU_DELETE) {
            DeleteSelectedPictures();
        } else if (id == ID_ART_MENU_MOVE) {
            MoveSelectedPictures();
        } else if (id == ID_ART_MENU_RENAME) {
            const std::vector<long> selected = SelectedPictures();
            // One label can be edited at a time, so the first selected picture is taken.
            if (!selected.empty())
                m_pictureList->EditLabel(selected.front());
        }
        return;
    }
    if (!m_contextOnTree)
        return;
    const wxTreeItemId selection = SelectedFolderItem();
    // The tree's selection is checked again, because the menu was enabled for the item under the
    // pointer. MoveSelectedFolder makes its own check.
    if (id == ID_ART_MENU_DELETE && IsModifiableFolder(selection))
        DeleteSelectedFolder();
    else if (id == ID_ART_MENU_MOVE)
        MoveSelectedFolder();
    else if (id == ID_ART_MENU_RENAME && IsModifiableFolder(selection))
        m_artTree->EditLabel(selection);
}

void CArtManagerDlg::CollectHiddenFolders()
{
    // The list is built anew from the tree, so a hidden folder that no longer has an item drops
    // out. Only the second level is visited, where the art sets and texture folders with their
    // eyes are.
    m_collectedHiddenFolders.clear();
    const wxTreeItemId root = m_artTree->GetRootItem();
    wxTreeItemIdValue kindCookie;
    for (wxTreeItemId kind = m_artTree->GetFirstChild(root, kindCookie); kind.IsOk();
         kind = m_artTree->GetNextChild(root, kindCookie)) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = m_artTree->GetFirstChild(kind, cookie); child.IsOk();
             child = m_artTree->GetNextChild(kind, cookie)) {
            if (m_artTree->GetCheck(child) != wxTreeCheckCtrl::STATE_OFF)
                continue;
            const wxString path = GetItemPath(child);
            // For a shipped set both paths are stored, for example "/own/Features/Trees" and
            // "/ship/Features/Trees", so the set is hidden whichever root it is loaded from.
            m_collectedHiddenFolders.push_back(path);
            // Art that ships is loaded from its own folder.
            if (ShipsFolder(path))
                m_collectedHiddenFolders.push_back(ShippedTwin(path));
        }
    }
    m_collected = true;
}

void CArtManagerDlg::OnClose(wxCommandEvent& /*event*/)
{
    CollectHiddenFolders();
    EndModal(wxID_OK);
}

// ---------------------------------------------------------------------------
// Folder commands

bool CArtManagerDlg::RemoveFolder(const wxString& path)
{
    wxBusyCursor busy;
    wxLogNull quiet;
    // False means the folder was missing or could not be removed completely; OnDeleteFolder looks
    // at the disk again to tell the two apart.
    return wxDirExists(path) && wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
}

void CArtManagerDlg::OnDeleteFolder(wxCommandEvent& /*event*/)
{
    bool top = false;
    const wxString path = GetSelectedFolderPath(&top);
    // No selection and a top-level kind get the same refusal.
    if (path.empty() || top) {
        wxMessageBox(_("Can not delete folder."), kQuillmere, wxOK, nullptr);
        return;
    }
    // A folder that ships would still be listed from the shipped root after a deletion.
    if (ShipsFolder(path)) {
        TellShipped();
        return;
    }
    if (!AskYesNo(_("Are you sure you want to delete this Folder? Deleting a folder will delete all the files and "
                    "folders found within the folder."),
                  nullptr))
        return;
    // A folder already gone leaves no item behind either.
    if (!RemoveFolder(path) && wxDirExists(path)) {
        TellArt(_("Can not delete the folder ") + path + wxS("."));
        return;
    }
    if (SelectedFolderItem().IsOk())
        m_artTree->Delete(SelectedFolderItem());
}

void CArtManagerDlg::DeleteSelectedFolder()
{
    if (IsModifiableFolder(SelectedFolderItem())) {
        wxCommandEvent none;
        // The handler ignores its event, so an empty one is enough to share its checks and its
        // question.
        OnDeleteFolder(none);
    }
}

void CArtManagerDlg::OnTreeEndLabelEdit(wxTreeEvent& event)
{
    // The tree sets no label of its own: the rename below does, once the
    // folder has its new name.
    event.Veto();
    if (event.IsEditCancelled())
        return;
    const wxTreeItemId item = event.GetItem();
    const wxString label = event.GetLabel();
    // Postponed until the edit event is over, because the rename may open a message box, delete
    // items and sort the tree. The label is copied, as the event does not outlive this handler.
    CallAfter([this, item, label] { RenameFolderItem(item, label); });
}

bool CArtManagerDlg::RenameFolderItem(const wxTreeItemId& item, const wxString& label)
{
    if (label.empty() || !item.IsOk())
        return false;
    const wxTreeItemId parent = m_artTree->GetItemParent(item);
    if (!parent.IsOk() || parent == m_artTree->GetRootItem())
        return false;
    const wxString oldName = m_artTree->GetItemText(item);
    if (label == oldName)
        return false;
    if (!IsAcceptableArtName(label)) {
        TellRefusedName(label);
        return false;
    }
    const wxString parentPath = GetItemPath(parent);
    const wxString newPath = parentPath + wxS("/") + label;
    const wxString oldPath = parentPath + wxS("/") + oldName;
    // Both ends are checked: a shipped folder keeps its name, and another folder may not take the
    // name of a shipped one, with which it would merge in the tree.
    if (ShipsFolder(oldPath) || ShipsFolder(newPath)) {
        TellShipped();
        return false;
    }
    // A folder already at the new name needs the user's consent and is handled separately; it has
    // its own tree item that must go too.
    if (wxDirExists(newPath))
        return ReplaceFolderOnRename(parent, item, newPath, oldPath, label);
    if (!MoveArtPath(oldPath, newPath, false))
        return false;
    // The item gets its new text after the disk rename has succeeded, so tree and disk agree if it
    // fails.
    m_artTree->SetItemText(item, label);
    m_artTree->SortChildren(parent);
    return true;
}

bool CArtManagerDlg::ReplaceFolderOnRename(const wxTreeItemId& parent, const wxTreeItemId& item,
                                           const wxString& newPath, const wxString& oldPath, const wxString& newName)
{
    if (!AskReplace(m_appTheme, true, newName))
        return false;
    // The tree item of the folder to be replaced is looked up before anything is removed, so that
    // a name the tree does not know stops the rename with the disk unchanged.
    const wxTreeItemId existing = m_artTree->FindChildByText(parent, newName);
    if (!existing.IsOk())
        return false;
    // The old folder has to go first: MoveArtPath is called without replace and refuses a target
    // that exists.
    if (!RemoveFolder(newPath)) {
        TellArt(_("Can not delete the folder ") + newPath + wxS("."));
        return false;
    }
    m_artTree->Delete(existing);
    if (!MoveArtPath(oldPath, newPath, false))
        return false;
    m_artTree->SetItemText(item, newName);
    m_artTree->SortChildren(parent);
    return true;
}

void CArtManagerDlg::OnMoveFolder(wxCommandEvent& /*event*/)
{
    MoveSelectedFolder();
}

void CArtManagerDlg::MoveSelectedFolder()
{
    const wxTreeItemId selection = SelectedFolderItem();
    if (!IsCategoryItem(selection))
        return;
    const wxString src = GetSelectedFolderPath();
    if (ShipsFolder(src)) {
        TellShipped();
        return;
    }
    wxString dest;
    {
        // The inner block destroys the dialog before any message or question below is shown.
        CMoveArtFileDialog dialog(m_appTheme, nullptr);
        dialog.SetSetOnly(true);
        dialog.SetArtKind(GetSelectedArtKind());
        // The dialog opens on the set that the category is in now, given by its position under
        // "Features".
        dialog.SetSetIndex(GetItemIndex(m_artTree->GetItemParent(selection)));
        if (dialog.ShowModal() != wxID_OK)
            return;
        dest = dialog.GetDestination();
    }
    // No art set to move to: nothing moves.
    if (!IsCompleteDestination(dest, DATA_FEATURES, 1))
        return;
    const wxString name = m_artTree->GetItemText(selection);
    const wxString target = dest + wxS("/") + name;
    // Choosing the set the category is already in would otherwise lead to the question of
    // replacing the folder with itself.
    if (target == src)
        return;
    if (!MakeArtFolder(dest)) {
        TellArt(_("Can not create the folder ") + dest + wxS("."));
        return;
    }
    bool appended = false;
    // The plain case, where nothing is in the way. The flag records that the target set has no
    // item for this category yet, so one must be added below.
    if (!wxDirExists(target) && !ShipsFolder(target) && MoveArtPath(src, target, false)) {
        appended = true;
    } else {
        if (ShipsFolder(target)) {
            TellShipped();
            return;
        }
        if (!AskReplace(m_appTheme, true, name))
            return;
        if (!RemoveFolder(target) || !MoveArtPath(src, target, false)) {
            wxMessageBox(_("Can not move folder."), wxMessageBoxCaptionStr, wxOK, nullptr);
            return;
        }
    }
    // The parents are read from the selected item, so the item itself is deleted last.
    const wxTreeItemId oldSet = m_artTree->GetItemParent(selection);
    const wxTreeItemId features = oldSet.IsOk() ? m_artTree->GetItemParent(oldSet) : wxTreeItemId();
    if (!features.IsOk())
        return;
    const wxTreeItemId newSet = m_artTree->FindChildByText(features, LastComponent(dest));
    if (!newSet.IsOk())
        return;
    // After a replacement the new set already shows an item of this name, and adding another would
    // list the folder twice.
    if (appended) {
        m_artTree->AppendItem(newSet, name);
        m_artTree->SortChildren(newSet);
    }
    m_artTree->Delete(selection);
}

// ---------------------------------------------------------------------------
// Picture commands

void CArtManagerDlg::OnDeleteFiles(wxCommandEvent& /*event*/)
{
    DeleteSelectedPictures();
}

void CArtManagerDlg::DeleteSelectedPictures()
{
    const std::vector<long> selected = SelectedPictures();
    if (selected.empty())
        return;
    if (!AskYesNo(_("Are you sure you want to delete this file(s)?"), this))
        return;
    bool shipped = false;
    wxString failed;
    {
        // Silences the wxWidgets message for each file; the failures are gathered and told once
        // after the loop. The block ends before the messages.
        wxLogNull quiet;
        for (long i : selected) {
            const wxString path = GetPicturePath(i);
            // Rows from the shipped art are skipped and reported together, while the user's own
            // files in the same selection are still deleted.
            if (!IsOwnArt(path))
                shipped = true;
            else if (!wxRemoveFile(path))
                failed += wxS("\n") + path;
        }
    }
    // Refreshed after the loop, since a refill inside it would change the row numbers still to be
    // handled.
    RefreshPictures();
    if (!failed.empty())
        TellArt(_("Can not delete the file(s):") + failed);
    if (shipped)
        TellShipped();
}

void CArtManagerDlg::OnPictureEndLabelEdit(wxListEvent& event)
{
    event.Veto();
    if (event.IsEditCancelled())
        return;
    const long index = event.GetIndex();
    const wxString label = event.GetLabel();
    // As with folders, the rename waits until the edit event is over; its question and a refill of
    // the grid would otherwise run in the middle of it. The veto leaves the text to RenamePicture.
    CallAfter([this, index, label] { RenamePicture(index, label); });
}

bool CArtManagerDlg::RenamePicture(long index, const wxString& label)
{
    if (label.empty() || index < 0 || index >= m_pictureList->GetItemCount())
        return false;
    const wxString oldName = m_pictureList->GetItemText(index);
    const wxString oldPath = GetPicturePath(index);
    wxString oldBase, oldExt, newBase, newExt;
    wxFileName::SplitPath(oldName, nullptr, &oldBase, &oldExt, wxPATH_UNIX);
    wxFileName::SplitPath(label, nullptr, &newBase, &newExt, wxPATH_UNIX);
    // The file keeps its extension: for "Tree.png" the label "Oak" gives "Oak.png", "Oak.png"
    // stays as typed, and "Oak.jpg" gives "Oak.jpg.png", because renaming does not convert the
    // picture.
    const wxString newName = oldExt == newExt ? label : label + wxS(".") + oldExt;
    if (newName == oldName)
        return false;
    if (!IsAcceptableArtName(label)) {
        TellRefusedName(label);
        return false;
    }
    // Checked on the stored path, since the row's text does not tell which root the picture comes
    // from.
    if (!IsOwnArt(oldPath)) {
        TellShipped();
        return false;
    }
    if (!AskYesNo(_("Are you sure you want rename this item?"), this))
        return false;
    // The new path stays in the picture's own folder; just the last component changes.
    const wxString newPath = oldPath.BeforeLast(wxS('/')) + wxS("/") + newName;
    if (wxFileExists(newPath)) {
        if (!AskReplace(m_appTheme, false, newName))
            return false;
        if (!MoveArtPath(oldPath, newPath, true)) {
            wxMessageBox(_("Unable to rename item."), kQuillmere, wxOK | wxICON_ERROR, nullptr);
            return false;
        }
        // The replaced picture had a row of its own, which must disappear, so the grid is filled
        // again.
        RefreshPictures();
        return true;
    }
    if (!MoveArtPath(oldPath, newPath, false)) {
        wxMessageBox(_("Unable to rename item."), kQuillmere, wxOK | wxICON_ERROR, nullptr);
        return false;
    }
    m_pictureList->SetItemText(index, newName);
    // Without a refill, the row's text and its stored path are changed together, or later commands
    // would use the old file name.
    m_picturePaths[size_t(index)] = newPath;
    return true;
}

void CArtManagerDlg::OnMoveFiles(wxCommandEvent& /*event*/)
{
    MoveSelectedPictures();
}

void CArtManagerDlg::MoveSelectedPictures()
{
    const wxTreeItemId selection = SelectedFolderItem();
    // These positions let the move dialog open where the pictures are now; for a category, the
    // parent's position is that of its art set.
    const int categoryIndex = GetItemIndex(selection);
    const wxTreeItemId parent = selection.IsOk() ? m_artTree->GetItemParent(selection) : wxTreeItemId();
    const int setIndex = parent.IsOk() ? GetItemIndex(parent) : 0;
    const wxString kind = GetSelectedArtKind();
    wxString dest;
    {
        CMoveArtFileDialog dialog(m_appTheme, nullptr);
        dialog.SetSetOnly(false);
        dialog.SetArtKind(kind);
        dialog.SetSetIndex(setIndex);
        dialog.SetCategoryIndex(categoryIndex);
        if (dialog.ShowModal() != wxID_OK)
            return;
        dest = dialog.GetDestination();
    }
    const wxString src = GetSelectedFolderPath();
    // Only a whole destination takes pictures: a category of an art set, or
    // a texture folder; the same folder changes nothing.
    const bool complete = (kind == wxS("Features") && IsCompleteDestination(dest, DATA_FEATURES, 2)) ||
                          (kind == wxS("Textures") && IsCompleteDestination(dest, DATA_TEXTURES, 1));
    if (!complete || dest == src) {
        RefreshPictures();
        return;
    }
    if (!MakeArtFolder(dest)) {
        TellArt(_("Can not create the folder ") + dest + wxS("."));
        return;
    }
    bool applyAll = false, replace = false, shipped = false;
    // The rows are collected once and the grid is not refilled before the loop ends, so each
    // number still means the same picture.
    for (long i : SelectedPictures()) {
        const wxString from = GetPicturePath(i);
        const wxString name = m_pictureList->GetItemText(i);
        const wxString to = dest + wxS("/") + name;
        if (!IsOwnArt(from)) {
            shipped = true;
            continue;
        }
        // Once the user has answered for all files, the stored answer is passed on as replace and
        // no further question is asked.
        if (applyAll) {
            if (!MoveArtPath(from, to, replace))
                wxMessageBox(_("Can not move file."), wxMessageBoxCaptionStr, wxOK, nullptr);
            continue;
        }
        // A picture with no namesake at the destination moves without a question.
        if (!wxFileExists(to) && MoveArtPath(from, to, false))
            continue;
        bool forAll = false;
        const bool yes = AskReplace(m_appTheme, false, name, &forAll);
        if (yes && !MoveArtPath(from, to, true))
            wxMessageBox(_("Can not move file."), wxMessageBoxCaptionStr, wxOK, nullptr);
        // The answer is kept for the following files, but it takes effect just when the user also
        // chose to apply it to all; otherwise the next conflict asks again.
        replace = yes;
        applyAll = forAll;
    }
    RefreshPictures();
    if (shipped)
        TellShipped();
}

void CArtManagerDlg::OnImport(wxCommandEvent& /*event*/)
{
    const wxString wildcard =
        wxS("All Supported Formats|*.png;*.jpg;*.jpeg;*.jpe;*.tiff;*.tif;*.bmp;*.svg;*.svgz;*.gif|PNG (*.png)|*.png|"
            "JPEG (*.jpg;*.jpeg;*.jpe)|*.jpg;*.jpeg;*.jpe|TIFF (*.tif;*.tiff)|*.tif;*.tiff|BMP (*.bmp)|*.bmp|"
            "GIF (*.gif)|*.gif|SVG (*.svg;*.svgz)|*.svg;*.svgz");
    wxArrayString paths;
    {
        wxFileDialog dialog(nullptr, wxFileSelectorPromptStr, GetChooserFolder(wxString()), wxString(), wildcard,
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
        if (dialog.ShowModal() != wxID_OK)
            return;
        dialog.GetPaths(paths);
    }
    // The chosen files are passed on as plain paths, so ImportFiles does not depend on the file
    // dialog.
    ImportFiles(std::vector<wxString>(paths.begin(), paths.end()));
}

void CArtManagerDlg::ImportFiles(const std::vector<wxString>& paths)
{
    if (!IsPictureFolderSelected())
        return;
    // The path lies under the user's root even for a shipped folder, so imported pictures become
    // the user's own and the shipped art is left alone. MakeArtFolder creates the folder there if
    // it is missing.
    const wxString folder = GetSelectedFolderPath();
    if (!MakeArtFolder(folder)) {
        TellArt(_("Can not create the folder ") + folder + wxS("."));
        return;
    }
    bool applyAll = false, replace = false;
    for (const wxString& path : paths) {
        if (!wxFileExists(path))
            continue;
        // The directory part is dropped, so each file lands directly in the selected folder under
        // its own name.
        const wxString name = wxFileName(path).GetFullName();
        const wxString target = folder + wxS("/") + name;
        // A file imported onto itself stays as it is.
        if (wxFileName(path).SameAs(wxFileName(target)))
            continue;
        // The same scheme as in MoveSelectedPictures: copy without asking where the name is free,
        // ask on a conflict, and reuse the answer once it is given for all.
        if (applyAll) {
            if (!CopyArtFile(path, target, replace))
                wxMessageBox(_("Can not copy file."), wxMessageBoxCaptionStr, wxOK, nullptr);
            continue;
        }
        if (!wxFileExists(target) && CopyArtFile(path, target, false))
            continue;
        bool forAll = false;
        const bool yes = AskReplace(m_appTheme, false, name, &forAll);
        if (yes && !CopyArtFile(path, target, true))
            wxMessageBox(_("Can not copy file."), wxMessageBoxCaptionStr, wxOK, nullptr);
        replace = yes;
        applyAll = forAll;
    }
    // One refill after the loop shows the imported pictures, whatever became of the single files.
    RefreshPictures();
}
