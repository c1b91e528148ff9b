/*
 * Browses the feature art on disk and returns one picture as a set, category and file name.
 * Opening the dialog fills the labels, reads the folders under m_roots into m_sets and builds the
 * tree from them. A tree selection refills the thumbnail list, and a list selection enables
 * Relink. After the confirmation the choice is read back from the texts of the tree and the list,
 * so those texts must stay the plain folder and file names. The image reference and the folders
 * have to be set before the dialog is shown.
 */
#include "ui/RelinkImageDlg.h"

#include "render/DataFolders.h"
#include "render/FolderListing.h"
#include "render/GlobalHelpers.h"
#include "ui/ImageThumbnails.h"
#include "ui/PictureGrid.h"
#include "ui/SmallDialog.h"
#include "ui/ThemeColors.h"
#include "view/MessageBoxes.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/listbase.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>


// clang-format off
wxBEGIN_EVENT_TABLE(CRelinkImageDlg, wxDialog)
    EVT_INIT_DIALOG(CRelinkImageDlg::OnInitDialog)
    EVT_TREE_SEL_CHANGED(ID_RELINK_TREE, CRelinkImageDlg::OnTreeSelChanged)
    EVT_LIST_ITEM_SELECTED(ID_RELINK_LIST, CRelinkImageDlg::OnListItemSelected)
    EVT_LIST_ITEM_DESELECTED(ID_RELINK_LIST, CRelinkImageDlg::OnListItemDeselected)
    EVT_BUTTON(ID_RELINK_BUTTON, CRelinkImageDlg::OnRelink)
wxEND_EVENT_TABLE()
// clang-format on

CRelinkImageDlg::CRelinkImageDlg(int theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                                 const wxPoint& pos, const wxSize& size, long style)
    : m_theme(theme), m_roots(GetDataFolders(DATA_FEATURES))
{
    Create(parent, id, caption, pos, size, style);
}

CRelinkImageDlg::~CRelinkImageDlg()
{
    // The list only borrows the thumbnails. m_images is destroyed before the base class destroys
    // the child windows, so without this the control would be left with a dangling pointer.
    if (m_list)
        m_list->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
}

bool CRelinkImageDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
{
    return CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CRelinkImageDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // Left empty here; OnInitDialog writes the text once the dialog has a width to wrap it to.
    m_instruction = new wxStaticText(this, wxID_STATIC, wxString());
    top->Add(m_instruction, 0, wxALIGN_LEFT | wxALL, 5);
    m_current = new wxStaticText(this, wxID_STATIC, _("Current Image:"));
    top->Add(m_current, 0, wxALIGN_LEFT | wxALL, 5);

    auto* browse = new wxBoxSizer(wxHORIZONTAL);
    top->Add(browse, 1, wxEXPAND | wxALL, 5);
    // The root is hidden, so the art sets appear as the top level with their categories below
    // them.
    m_tree = new wxTreeCtrl(this, ID_RELINK_TREE, wxDefaultPosition, wxSize(-1, FromDIP(350)),
                            wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE);
    browse->Add(m_tree, 1, wxEXPAND | wxALL, 5);
    m_list = new CPictureGrid(this, ID_RELINK_LIST, wxDefaultPosition, FromDIP(wxSize(360, 350)));
    browse->Add(m_list, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    m_relink = new wxButton(this, ID_RELINK_BUTTON, _("Relink"));
    SetAffirmativeId(ID_RELINK_BUTTON);
    buttons->Add(m_relink, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    if (m_theme != 0)
        SetAppTheme(m_theme);
}

void CRelinkImageDlg::SetAppTheme(int theme)
{
    ApplyDialogTheme(*this, theme);
    Refresh();
}

void CRelinkImageDlg::SetImageRef(const CFeatureImageRef& ref)
{
    if (&ref != &m_ref)
        m_ref = ref;
}

// Runs when the dialog is about to be shown, not at construction, which is why changes to m_ref
// and m_roots made in between still take effect.
void CRelinkImageDlg::OnInitDialog(wxInitDialogEvent&)
{
    const int width = GetSize().GetWidth();
    m_instruction->SetLabel(_("Select an art set and category to display the contained images. Then select an "
                              "image. Select Relink to apply that image to all features that contain that same "
                              "image."));
    m_instruction->Wrap(width - 10);
    m_current->SetLabel(_("Current Image Information") + wxS("\n\n") + _("Art Set: ") + m_ref.Set + wxS("\n") +
                        _("Category: ") + m_ref.Category + wxS("\n") + _("Image Name: ") + m_ref.Image);
    // The labels have just changed height, so the sizers must place everything again.
    Layout();
    LoadArtSets();
    FillTree();
    // Nothing is chosen yet; selecting a picture enables the button.
    m_relink->Enable(false);
}

void CRelinkImageDlg::LoadArtSets()
{
    // Starts afresh, so a second run doesn't list the sets twice.
    m_sets.clear();
    for (const wxString& name : ListSubFolders(m_roots)) {
        CArtFolder set(name);
        // The set is looked up under every root, so one that is spread over two roots gathers the
        // categories of both.
        std::vector<wxString> folders;
        for (const wxString& root : m_roots)
            folders.push_back(JoinFolderPath(root, name));
        for (const wxString& category : ListSubFolders(folders))
            set.AddEntry(category);
        m_sets.push_back(set);
    }
}

void CRelinkImageDlg::FillTree()
{
    m_tree->DeleteAllItems();
    // The root's text is never seen; it exists only because a tree needs a single root to hang the
    // sets on.
    const wxTreeItemId root = m_tree->AddRoot(wxString());
    for (const CArtFolder& set : m_sets) {
        const wxTreeItemId node = m_tree->AppendItem(root, set.GetName());
        for (const wxString& category : set.GetEntries())
            m_tree->AppendItem(node, category);
    }
}

wxTreeItemId CRelinkImageDlg::FindNode(const wxString& set, const wxString& category) const
{
    const wxTreeItemId root = m_tree->GetRootItem();
    // A tree that hasn't been filled has no root.
    if (!root.IsOk())
        return wxTreeItemId();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId node = m_tree->GetFirstChild(root, cookie); node.IsOk();
         node = m_tree->GetNextChild(root, cookie)) {
        if (m_tree->GetItemText(node) != set)
            continue;
        if (category.empty())
            return node;
        // The inner loop needs its own cookie; sharing the outer one would lose the place among
        // the sets.
        wxTreeItemIdValue inner;
        for (wxTreeItemId child = m_tree->GetFirstChild(node, inner); child.IsOk();
             child = m_tree->GetNextChild(node, inner))
            if (m_tree->GetItemText(child) == category)
                return child;
    }
    return wxTreeItemId();
}

void CRelinkImageDlg::OnTreeSelChanged(wxTreeEvent& event)
{
    // Clears the old pictures before anything else, so a node without pictures of its own shows an
    // empty list and Relink can't act on a picture from the previous node.
    m_list->DeleteAllItems();
    m_relink->Enable(false);
    const wxTreeItemId node = event.GetItem();
    // A set that has categories shows nothing itself; the user must pick one of them.
    if (!node.IsOk() || m_tree->ItemHasChildren(node))
        return;
    const wxTreeItemId parent = m_tree->GetItemParent(node);
    // A childless node at the top level is a set without categories, whose pictures lie directly
    // in its own folder. Deeper nodes are categories, and their parent names the set.
    if (!parent.IsOk() || parent == m_tree->GetRootItem())
        FillImageList(m_tree->GetItemText(node), wxString());
    else
        FillImageList(m_tree->GetItemText(parent), m_tree->GetItemText(node));
}

void CRelinkImageDlg::FillImageList(const wxString& set, const wxString& category)
{
    SetCursor(wxCursor(wxCURSOR_WAIT));
    // In physical pixels: at a content scale of 1.5 the edge is 105.
    const int edge = int(kThumbnailEdge * GetContentScaleFactor());
    // Holds back repainting until Thaw, so the list doesn't flicker as items arrive.
    m_list->Freeze();
    m_list->DeleteAllItems();
    // The old image list must be detached first, since the assignment to m_images below destroys
    // it.
    m_list->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    m_images = std::make_unique<wxImageList>(edge, edge, false, 0);
    m_list->SetImageList(m_images.get(), wxIMAGE_LIST_NORMAL);

    // One candidate folder per root: set "Trees" with category "Oak" gives root/Trees/Oak, and an
    // empty category gives root/Trees.
    std::vector<wxString> folders;
    for (const wxString& root : m_roots)
        folders.push_back(category.empty() ? JoinFolderPath(root, set)
                                           : JoinFolderPath(JoinFolderPath(root, set), category));
    long index = 0;
    for (const wxString& path : ListFolderFiles(folders)) {
        const wxFileName file(path);
        // Lower case with a leading dot for the two tests below, so "A.PNG" is checked as ".png".
        const wxString extension = wxS(".") + file.GetExt().Lower();
        if (IsRasterImageExtension(extension))
            AddImageThumbnail(*m_images, path, edge, edge, false);
        else if (IsSvgExtension(extension))
            AddSvgThumbnail(*m_images, path, edge, edge);
        else
            continue;
        // The row number is also the picture's index in m_images, so files skipped above must not
        // advance it. The text is the file name with its extension, which StoreChosenImage later
        // reads back.
        m_list->InsertItem(index, file.GetFullName(), int(index));
        ++index;
    }
    m_list->Thaw();
    SetCursor(wxCursor(wxCURSOR_ARROW));
}

void CRelinkImageDlg::OnListItemSelected(wxListEvent& event)
{
    // An event that names no item enables nothing.
    if (event.GetIndex() >= 0)
        m_relink->Enable(true);
}

void CRelinkImageDlg::OnListItemDeselected(wxListEvent&)
{
    m_relink->Enable(false);
}

void CRelinkImageDlg::OnRelink(wxCommandEvent&)
{
    const wxString question = _("Relinking will replace the image on ALL features that contain the same image as "
                                "the selected feature. Are you sure you want to relink?");
    // Any answer but Yes returns to the open dialog with the selection and m_ref unchanged.
    if (wxMessageDialog(this, question, kMessageCaption, wxYES_NO | wxICON_QUESTION).ShowModal() != wxID_YES)
        return;
    // Must come before EndModal, as the caller reads m_ref once ShowModal returns.
    StoreChosenImage();
    EndModal(wxID_OK);
}

// Reads the choice from the controls, not from remembered state: for a category node the parent's
// text is the set, the node's the category and the list item's the image. If a selection is
// missing, m_ref keeps the earlier picture.
void CRelinkImageDlg::StoreChosenImage()
{
    const wxTreeItemId node = m_tree->GetSelection();
    if (!node.IsOk())
        return;
    const wxTreeItemId parent = m_tree->GetItemParent(node);
    if (!parent.IsOk())
        return;
    // Starting at -1 searches from the first item.
    const long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (item < 0)
        return;
    m_ref = CFeatureImageRef(m_tree->GetItemText(parent), m_tree->GetItemText(node), m_list->GetItemText(item));
}

bool AskRelinkImageWithDialog(int theme, CFeatureImageRef& ref)
{
    CRelinkImageDlg dialog(theme, nullptr, ID_RELINK_DLG, _("Relink Image"), wxDefaultPosition, wxSize(400, 300),
                           CRelinkImageDlg::kStyle);
    // Has to precede ShowModal, whose start writes the reference into the label.
    dialog.SetImageRef(ref);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    ref = dialog.GetImageRef();
    return true;
}
