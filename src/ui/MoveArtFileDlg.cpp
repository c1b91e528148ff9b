/*
 * Fills one or two lists with art folder names read from the disk and turns the selected names
 * into a destination path. The index setters lead to UpdateChoices, which picks labels and lists
 * by m_artKind; for features the category list is built from the set selected at that moment, and
 * is built again when the user picks another set. Listing looks through all the folders
 * GetDataFolders gives for the kind, while OnOK builds on the single one from GetDataFolder.
 */
#include "ui/MoveArtFileDlg.h"

#include "render/DataFolders.h"
#include "render/FolderListing.h"
#include "ui/SmallDialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <vector>

// clang-format off
wxBEGIN_EVENT_TABLE(CMoveArtFileDialog, wxDialog)
    EVT_CHOICE(ID_MOVE_ART_SET_CHOICE, CMoveArtFileDialog::OnSetChoice)
    EVT_BUTTON(ID_MOVE_ART_OK, CMoveArtFileDialog::OnOK)
    EVT_BUTTON(ID_MOVE_ART_CANCEL, CMoveArtFileDialog::OnCancel)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

// The folder of that name in each of the kind's folders.
std::vector<wxString> MoveTargetFolders(unsigned kind, const wxString& name)
{
    // An empty name stands for the kind's folders themselves. With folders A and B, the name
    // "Trees" gives Trees inside A and Trees inside B; whether they exist is not checked here.
    std::vector<wxString> folders;
    for (const wxString& folder : GetDataFolders(kind))
        folders.push_back(name.empty() ? folder : JoinFolderPath(folder, name));
    return folders;
}

// Replaces the list's entries and selects by position, falling back to the first entry when the
// position is out of range: with 3 names, 2 selects the third, while 3 or -1 selects the first. An
// empty list is left without a selection, as it has no entry 0.
void FillChoiceWith(wxChoice* choice, const std::vector<wxString>& names, int preselect)
{
    choice->Clear();
    for (const wxString& name : names)
        choice->Append(name);
    if (!names.empty())
        choice->SetSelection(preselect >= 0 && preselect < int(names.size()) ? preselect : 0);
}

// Gives an empty string when nothing is selected, since wxNOT_FOUND is no valid index for
// GetString.
wxString SelectedText(const wxChoice* choice)
{
    const int at = choice->GetSelection();
    return at == wxNOT_FOUND ? wxString() : choice->GetString(unsigned(at));
}

}  // namespace

CMoveArtFileDialog::CMoveArtFileDialog(int theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                                       const wxPoint& pos, const wxSize& size, long style)
    : m_appTheme(theme)
{
    Create(parent, id, caption, pos, size, style);
}

CMoveArtFileDialog::~CMoveArtFileDialog() = default;

bool CMoveArtFileDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                const wxSize& size, long style)
{
    return CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

void CMoveArtFileDialog::CreateControls()
{
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_mainSizer);
    m_mainSizer->Add(new wxStaticText(this, wxID_STATIC, _("Choose destination folder")), 0, wxALL, 5);
    m_mainSizer->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // Both "Static text" labels are placeholders until UpdateChoices sets them.
    m_setLabel = new wxStaticText(this, wxID_STATIC, _("Static text"));
    m_mainSizer->Add(m_setLabel, 0, wxALL, 5);
    m_setChoice = new wxChoice(this, ID_MOVE_ART_SET_CHOICE);
    m_mainSizer->Add(m_setChoice, 0, wxALL, 5);
    m_categoryLabel = new wxStaticText(this, wxID_STATIC, _("Static text"));
    m_mainSizer->Add(m_categoryLabel, 0, wxALL, 5);
    m_categoryChoice = new wxChoice(this, ID_MOVE_ART_CATEGORY_CHOICE);
    m_mainSizer->Add(m_categoryChoice, 0, wxALL, 5);
    m_mainSizer->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_buttonSizer = new wxBoxSizer(wxHORIZONTAL);
    m_mainSizer->Add(m_buttonSizer, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_okButton = new wxButton(this, ID_MOVE_ART_OK, _("OK"));
    SetAffirmativeId(ID_MOVE_ART_OK);
    // With an id other than wxID_CANCEL, wxDialog has to be told which button the Escape key
    // stands for.
    SetEscapeId(ID_MOVE_ART_CANCEL);
    m_buttonSizer->Add(m_okButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_cancelButton = new wxButton(this, ID_MOVE_ART_CANCEL, _("Cancel"));
    m_buttonSizer->Add(m_cancelButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    if (m_appTheme != 0)
        ApplyDialogTheme(*this, m_appTheme);
}

void CMoveArtFileDialog::SetSetIndex(int index)
{
    // The refill selects by both stored indices again, so calling either setter later discards
    // what the user had picked in the lists.
    m_setIndex = index;
    UpdateChoices();
}

void CMoveArtFileDialog::SetCategoryIndex(int index)
{
    m_categoryIndex = index;
    UpdateChoices();
}

void CMoveArtFileDialog::UpdateChoices()
{
    // Features show the category controls unless only a set is wanted, and the Show calls also
    // bring them back after Textures hid them. Another kind blanks the labels and leaves the lists
    // as they are.
    if (m_artKind == wxS("Features")) {
        m_categoryLabel->Show(!m_setOnly);
        m_categoryChoice->Show(!m_setOnly);
        m_setLabel->SetLabel(_("Sets"));
        m_categoryLabel->SetLabel(m_setOnly ? wxString() : _("Categories"));
        FillSetChoice();
    } else if (m_artKind == wxS("Textures")) {
        m_categoryLabel->Hide();
        m_categoryChoice->Hide();
        m_setLabel->SetLabel(_("Folders"));
        FillTextureFolderChoice();
    } else {
        m_setLabel->SetLabel(wxString());
        m_categoryLabel->SetLabel(wxString());
    }
}

void CMoveArtFileDialog::FillSetChoice()
{
    FillChoiceWith(m_setChoice, ListSubFolders(MoveTargetFolders(DATA_FEATURES, wxString())), m_setIndex);
    // Setting a selection in code sends no choice event, so the categories are filled directly.
    // They follow the set really selected, not m_setIndex: with 4 sets and index 9, the first
    // set's categories are listed.
    if (!m_setOnly)
        FillCategoryChoice(SelectedText(m_setChoice));
}

void CMoveArtFileDialog::FillCategoryChoice(const wxString& setName)
{
    std::vector<wxString> categories;
    // An empty name would make MoveTargetFolders return the feature folders themselves, and the
    // sets would be listed as categories.
    if (!setName.empty())
        categories = ListSubFolders(MoveTargetFolders(DATA_FEATURES, setName));
    FillChoiceWith(m_categoryChoice, categories, m_categoryIndex);
}

void CMoveArtFileDialog::FillTextureFolderChoice()
{
    FillChoiceWith(m_setChoice, ListSubFolders(MoveTargetFolders(DATA_TEXTURES, wxString())), 0);
}

void CMoveArtFileDialog::OnSetChoice(wxCommandEvent& /*event*/)
{
    if (m_artKind == wxS("Features"))
        FillCategoryChoice(SelectedText(m_setChoice));
}

void CMoveArtFileDialog::OnOK(wxCommandEvent& /*event*/)
{
    if (m_artKind == wxS("Features")) {
        // The name is appended without a separator, so this relies on GetDataFolder ending in one.
        // Set "Trees" and category "Oaks" add "Trees/Oaks" to it; with m_setOnly just "Trees" is
        // added.
        m_destination = GetDataFolder(DATA_FEATURES) + SelectedText(m_setChoice);
        if (!m_setOnly)
            m_destination += wxS("/") + SelectedText(m_categoryChoice);
    } else if (m_artKind == wxS("Textures")) {
        m_destination = GetDataFolder(DATA_TEXTURES) + SelectedText(m_setChoice);
    }
    EndModal(wxID_OK);
}

void CMoveArtFileDialog::OnCancel(wxCommandEvent& /*event*/)
{
    // Reports the standard wxID_CANCEL, not the button's own id, and leaves m_destination
    // untouched.
    EndModal(wxID_CANCEL);
}
