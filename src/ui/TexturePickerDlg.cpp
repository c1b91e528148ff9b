/*
 * Fills, places and shows the texture picker and reports the pick to its parent. SelectTextureSet
 * fills the list, then SelectTexture marks the current picture; the order matters because the
 * index is checked against the filled list. m_shownSet is the set on view, while m_textureSet and
 * m_texture tell the current texture, so looking through another set changes only the first. The
 * picker owns neither the sets nor their image lists, so ReleaseTextureSets detaches them before
 * the sets go.
 */
#include "ui/TexturePickerDlg.h"

#include "ui/MainFrameEvents.h"
#include "ui/TextureSet.h"

#include <wx/choice.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CTexturePickerDlg, wxDialog);

wxBEGIN_EVENT_TABLE(CTexturePickerDlg, wxDialog)
    EVT_CHOICE(ID_TEXTURE_PICKER_SETS, CTexturePickerDlg::OnSetChoice)
    EVT_LIST_ITEM_SELECTED(ID_TEXTURE_PICKER_LIST, CTexturePickerDlg::OnPictureSelected)
    EVT_ACTIVATE(CTexturePickerDlg::OnActivate)
wxEND_EVENT_TABLE()

int PackTexturePick(int set, int texture)
{
    // Set 2 and texture 5 give 5 * 65536 + 2 = 327682. The shift is done unsigned so that a
    // negative texture is well defined, and the mask keeps the set out of the texture's bits.
    return int((unsigned(texture) << 16) + (unsigned(set) & 0xFFFFu));
}

int PickedTextureSet(int packed)
{
    return int(unsigned(packed) & 0xFFFFu);
}

int PickedTexture(int packed)
{
    // The shift is on the signed value, so a packed texture of -1 comes back as -1; 327682 gives
    // 5.
    return packed >> 16;
}

CTexturePickerDlg::CTexturePickerDlg(const TextureSets* sets, wxWindow* parent, wxWindowID id,
                                     const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
{
    // Stored before Create, because CreateControls fills the set choice from it. The list is
    // borrowed, not owned.
    m_textureSets = sets;
    Create(parent, id, caption, pos, size, style);
}

bool CTexturePickerDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style)
{
    // The controls' command events stay in the picker.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, wxASCII_STR(wxDialogNameStr));
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    return true;
}

void CTexturePickerDlg::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_setChoice = new wxChoice(this, ID_TEXTURE_PICKER_SETS, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0);
    sizer->Add(m_setChoice, 0, wxEXPAND | wxALL, 5);
    // One column of cells as wide as the longest name, scrolled up and
    // down: a name is never cut at the list's side.
    m_pictureList = new wxListCtrl(this, ID_TEXTURE_PICKER_LIST, wxDefaultPosition, FromDIP(wxSize(190, 240)),
                                   wxLC_ICON | wxLC_ALIGN_TOP);
    sizer->Add(m_pictureList, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    // Entries are added in the order of the sets, so a position in the choice is also an index
    // into m_textureSets.
    if (m_textureSets)
        for (const auto& set : *m_textureSets)
            m_setChoice->Append(set->GetName());
}

bool CTexturePickerDlg::SetBackgroundColour(const wxColour& colour)
{
    if (m_setChoice)
        m_setChoice->SetBackgroundColour(colour);
    if (m_pictureList)
        m_pictureList->SetBackgroundColour(colour);
    return wxDialog::SetBackgroundColour(colour);
}

bool CTexturePickerDlg::SetForegroundColour(const wxColour& colour)
{
    if (m_setChoice)
        m_setChoice->SetForegroundColour(colour);
    return wxDialog::SetForegroundColour(colour);
}

void CTexturePickerDlg::FillPictureList()
{
    if (!m_pictureList)
        return;
    m_pictureList->Freeze();
    m_pictureList->DeleteAllItems();
    m_thumbnailsOwed = false;
    if (CTextureSet* set = ShownSet()) {
        const std::vector<wxString>& names = set->GetPictureNames();
        for (size_t i = 0; i < names.size(); ++i) {
            wxListItem item;
            // Item i takes name i and image i, which works because the set keeps names and
            // thumbnails in one order.
            item.SetId(long(i));
            item.SetColumn(0);
            item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_IMAGE);
            item.SetText(names[i]);
            item.SetImage(int(i));
            m_pictureList->InsertItem(item);
        }
        // The thumbnails of a whole set are read only for a picker that
        // shows them; a hidden one takes them when it shows.
        if (IsShown())
            AttachThumbnails();
        else
            m_thumbnailsOwed = true;
    }
    FitListToNames();
    m_pictureList->Thaw();
}

CTextureSet* CTexturePickerDlg::ShownSet() const
{
    // m_shownSet is stored unchecked and can be -1 when the choice has no selection, so the range
    // is tested here at each use.
    if (!m_textureSets || m_shownSet < 0 || size_t(m_shownSet) >= m_textureSets->size())
        return nullptr;
    return (*m_textureSets)[size_t(m_shownSet)].get();
}

void CTexturePickerDlg::AttachThumbnails()
{
    m_thumbnailsOwed = false;
    CTextureSet* set = ShownSet();
    if (!set || !m_pictureList)
        return;
    // The set keeps the list; the samples draw from it too.
    m_pictureList->SetImageList(&set->GetImageList(), wxIMAGE_LIST_NORMAL);
}

bool CTexturePickerDlg::Show(bool show)
{
    if (show)
        TakeOwedThumbnails();
    return wxDialog::Show(show);
}

void CTexturePickerDlg::TakeOwedThumbnails()
{
    if (m_thumbnailsOwed && m_pictureList) {
        // Pictures can widen the cells, so the list is measured again once they are attached.
        m_pictureList->Freeze();
        AttachThumbnails();
        FitListToNames();
        m_pictureList->Thaw();
        // The selection made while hidden scrolls into view.
        if (m_shownSet == m_textureSet && m_texture >= 0 && m_texture < m_pictureList->GetItemCount())
            m_pictureList->EnsureVisible(m_texture);
    }
}

void CTexturePickerDlg::FitListToNames()
{
    // Every cell is as wide as the widest name (or picture): the list holds
    // one beside its scroll bar.
    wxRect cell;
    if (m_pictureList->GetItemCount() == 0 || !m_pictureList->GetItemRect(0, cell))
        return;
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    // At 100% scale a cell ending at 230 with a scroll bar of 17 gives 230 + 8 + 17 = 255; one
    // ending at 150 gives 175, so 190 stands.
    const int width = std::max(FromDIP(190), cell.GetRight() + FromDIP(8) + scrollBar);
    if (width == m_pictureList->GetMinSize().x)
        return;
    m_pictureList->SetMinSize(wxSize(width, m_pictureList->GetMinSize().y));
    if (wxSizer* sizer = GetSizer())
        sizer->SetSizeHints(this);
}

void CTexturePickerDlg::SelectTextureSet(int set)
{
    m_shownSet = set;
    m_textureSet = set;
    // SetSelection sends no event, so OnSetChoice does not run and fill the list twice.
    if (m_setChoice)
        m_setChoice->SetSelection(set >= 0 && unsigned(set) < m_setChoice->GetCount() ? set : wxNOT_FOUND);
    FillPictureList();
}

void CTexturePickerDlg::SelectTexture(int texture)
{
    // Must be stored before SetItemState, which raises the selection event at once:
    // OnPictureSelected compares with m_texture and would otherwise post a pick and close the
    // picker.
    m_texture = texture;
    if (texture == -1 || !m_pictureList || texture >= m_pictureList->GetItemCount())
        return;
    m_pictureList->EnsureVisible(texture);
    m_pictureList->SetItemState(texture, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void CTexturePickerDlg::UpdateSetChoice()
{
    if (!m_setChoice || !m_textureSets)
        return;
    bool same = m_setChoice->GetCount() == m_textureSets->size();
    for (size_t i = 0; same && i < m_textureSets->size(); ++i)
        same = m_setChoice->GetString(unsigned(i)) == (*m_textureSets)[i]->GetName();
    if (same)
        return;
    // Clear drops the selection, so the set and the texture are selected again below. If the shown
    // set's index is now past the end, the choice shows nothing and the list stays empty.
    m_setChoice->Clear();
    for (const auto& set : *m_textureSets)
        m_setChoice->Append(set->GetName());
    const int texture = m_texture;
    SelectTextureSet(m_shownSet);
    if (texture != -1)
        SelectTexture(texture);
}

bool CTexturePickerDlg::ShowBelow(const wxRect& screenRect, bool modal)
{
    if (IsShown())
        Hide();
    UpdateSetChoice();
    // Laid out with its thumbnails before it is placed.
    TakeOwedThumbnails();
    const wxRect display = wxGetClientDisplayRect();
    // Read after the thumbnails are attached, since that can resize the dialog. With a work area
    // from 0 to 1040, a sample at y 900 of height 68 and a client height of 300, top is 967; 1267
    // passes 1039, so top becomes 600.
    const int clientHeight = GetClientSize().y;
    int top = screenRect.y + screenRect.height - 1;
    if (top + clientHeight >= display.y + display.height - 1)
        top = screenRect.y - clientHeight;
    Move(screenRect.x, top);
    if (modal)
        return ShowModal() != 0;
    return Show(true);
}

void CTexturePickerDlg::OnSetChoice(wxCommandEvent&)
{
    SetCursor(wxCursor(wxCURSOR_WAIT));
    // m_textureSet stays as it is: with texture 5 of set 0 current, clicking picture 5 of set 2 is
    // still a pick.
    m_shownSet = m_setChoice->GetSelection();
    FillPictureList();
    m_pictureList->SetFocus();
    SetCursor(wxCursor(wxCURSOR_ARROW));
}

void CTexturePickerDlg::OnPictureSelected(wxListEvent& event)
{
    const long index = event.GetIndex();
    if (index < 0)
        return;
    // The selection that SelectTexture made is no pick.
    if (index == m_texture && m_shownSet == m_textureSet)
        return;
    m_texture = int(index);
    // wxPostEvent queues a copy, so the parent handles the pick after this handler has hidden the
    // picker or ended its modal loop.
    wxCommandEvent picked(TexturePickedEvent, 0);
    picked.SetEventObject(this);
    picked.SetInt(PackTexturePick(m_shownSet, m_texture));
    if (wxWindow* parent = GetParent())
        wxPostEvent(parent, picked);
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}

void CTexturePickerDlg::OnActivate(wxActivateEvent& event)
{
    event.Skip();
}

void CTexturePickerDlg::ReleaseImages()
{
    if (IsShown())
        Hide();
    // Cleared so that a later Show does not ask the set for its images again.
    m_thumbnailsOwed = false;
    if (m_pictureList) {
        m_pictureList->DeleteAllItems();
        m_pictureList->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    }
}

void ReleaseTextureSets(std::vector<std::unique_ptr<CTextureSet>>& sets)
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* picker = dynamic_cast<CTexturePickerDlg*>(window))
            picker->ReleaseImages();
    for (const std::unique_ptr<CTextureSet>& set : sets)
        if (set)
            set->ReleaseImages();
    // Emptied in place: a picker or sample that points to this vector keeps a good pointer, and
    // its range check finds no set.
    sets.clear();
}
