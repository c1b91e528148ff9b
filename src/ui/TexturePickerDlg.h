// The small borderless dialog from which the user picks a texture for a
// property panel: a choice of texture sets and the thumbnails of the shown
// set. Each texture sample has its own picker, created hidden with the
// panel's controls and shown below the sample. A pick posts
// TexturePickedEvent to the panel (the picker as its object) and hides the
// picker; choosing the texture that is already current posts nothing.
#pragma once

#include <wx/dialog.h>
#include <wx/frame.h>

#include <memory>
#include <vector>

class CTextureSet;
class wxChoice;
class wxListCtrl;
class wxListEvent;

enum {
    ID_TEXTURE_PICKER_DLG = 15199,
    ID_TEXTURE_PICKER_SETS = 15200,
    ID_TEXTURE_PICKER_LIST = 15201,
};

// The int of TexturePickedEvent: the set in bits 0-15, the texture above.
int PackTexturePick(int set, int texture);
int PickedTextureSet(int packed);
int PickedTexture(int packed);

// Releases the texture sets before they are rebuilt (the art manager): every
// texture picker open in the program hides and detaches its image list
// first, then each set lets its thumbnails go and the list is emptied.
void ReleaseTextureSets(std::vector<std::unique_ptr<CTextureSet>>& sets);

class CTexturePickerDlg : public wxDialog {
public:
    using TextureSets = std::vector<std::unique_ptr<CTextureSet>>;
    static constexpr long kStyle = wxFRAME_NO_TASKBAR | wxTAB_TRAVERSAL;

    CTexturePickerDlg() = default;
    CTexturePickerDlg(const TextureSets* sets, wxWindow* parent, wxWindowID id, const wxString& caption,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(380, 300),
                      long style = kStyle);

    // Must come before Create.
    void SetTextureSets(const TextureSets* sets) { m_textureSets = sets; }
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(380, 300), long style = kStyle);

    // Showing attaches the shown set's thumbnails when a hidden picker was
    // given its set (they are read then, not for a picker never shown).
    bool Show(bool show = true) override;
    bool SetBackgroundColour(const wxColour& colour) override;
    bool SetForegroundColour(const wxColour& colour) override;

    // Shows the set's pictures; it becomes the current texture's set.
    void SelectTextureSet(int set);
    // Selects the picture in the shown list (-1: none).
    void SelectTexture(int texture);
    // Brings the set choice in line with the list of sets when their names
    // changed.
    void UpdateSetChoice();
    // Shows the picker with its top-left corner at the rectangle's bottom
    // left (overlapping its last row), or ending at its top when it would
    // pass the bottom of the display's work area. Modal: runs until a pick
    // and answers whether one was made.
    bool ShowBelow(const wxRect& screenRect, bool modal);

    // Hides the picker and lets go of the shown set's thumbnails (its list
    // emptied, no image list attached), before the sets are destroyed.
    void ReleaseImages();

    wxChoice* GetSetChoice() const { return m_setChoice; }
    wxListCtrl* GetPictureList() const { return m_pictureList; }
    int GetShownSet() const { return m_shownSet; }
    int GetTexture() const { return m_texture; }
    int GetTextureSet() const { return m_textureSet; }

private:
    void CreateControls();
    void FillPictureList();
    CTextureSet* ShownSet() const;
    void AttachThumbnails();
    void TakeOwedThumbnails();
    void FitListToNames();
    void OnSetChoice(wxCommandEvent& event);
    void OnPictureSelected(wxListEvent& event);
    void OnActivate(wxActivateEvent& event);

    wxChoice* m_setChoice = nullptr;
    wxListCtrl* m_pictureList = nullptr;
    const TextureSets* m_textureSets = nullptr;
    int m_shownSet = 0;
    int m_texture = 0;
    int m_textureSet = 0;
    // The list's items were filled while hidden, without their thumbnails.
    bool m_thumbnailsOwed = false;

    wxDECLARE_DYNAMIC_CLASS(CTexturePickerDlg);
    wxDECLARE_EVENT_TABLE();
};
