// The preset palette pane: the saved presets of the current item type as
// thumbnails, on three pages. "All" shows the presets of the theme chosen in
// its theme choice, "Recent" and "Bookmarked" the view's lists of the type,
// which the frame hands in and which the pane only prunes. Selecting a
// thumbnail with "Apply" ticked applies the preset through the frame; the
// buttons and the context menu bookmark, move, rename and delete presets
// and make and delete themes.
//
// Presets are read lazily: one slot per (item type, theme), read from its
// theme folder the first time the "All" page shows it, its thumbnails drawn
// then with the item preview and kept in the slot's image list. The
// "Recent" and "Bookmarked" pages copy a preset's thumbnail from its slot,
// or draw it from the preset's own record while that slot is not read.
#pragma once

#include "library/Preset.h"

#include <wx/bitmap.h>
#include <wx/imaglist.h>
#include <wx/panel.h>

#include <array>
#include <memory>
#include <vector>

class CItemProperties;
class CPictureGrid;
class CPictureLibrary;
class wxBitmapButton;
class wxCheckBox;
class wxChoice;
class wxListEvent;
class wxNotebook;
class wxBookCtrlEvent;
class wxStaticText;

enum {
    ID_PRESETS_NOTEBOOK = 13100,
    ID_PRESETS_ALL_PAGE = 13101,
    ID_PRESETS_THEME = 13102,
    ID_PRESETS_ALL_LIST = 13103,
    ID_PRESETS_ALL_APPLY = 13104,
    ID_PRESETS_NEW_THEME = 13105,
    ID_PRESETS_DELETE_THEME = 13106,
    ID_PRESETS_SEPARATOR = 13107,
    ID_PRESETS_BOOKMARK = 13108,
    ID_PRESETS_MOVE = 13109,
    ID_PRESETS_DELETE = 13110,
    ID_PRESETS_RECENT_PAGE = 13111,
    ID_PRESETS_RECENT_LIST = 13112,
    ID_PRESETS_RECENT_APPLY = 13113,
    ID_PRESETS_BOOKMARKED_PAGE = 13114,
    ID_PRESETS_BOOKMARKED_LIST = 13115,
    ID_PRESETS_DELETE_BOOKMARK = 13116,
    ID_PRESETS_BOOKMARKED_APPLY = 13117,
    ID_PRESETS_MENU_BOOKMARK = 18010,
    ID_PRESETS_MENU_DELETE = 18011,
    ID_PRESETS_MENU_MOVE = 18012,
    ID_PRESETS_MENU_RENAME = 18013,
};

class CPresetPaletteWnd : public wxPanel {
public:
    static constexpr int kTypeSlots = 32;  // item types 1 to 32
    enum Page : int { AllPage = 0, RecentPage = 1, BookmarkedPage = 2 };
    using Presets = std::vector<CPreset>;

    CPresetPaletteWnd();
    ~CPresetPaletteWnd() override;

    // The menu-and-tool UI size (button images) and the preset UI size
    // (thumbnails), stored before Create.
    void SetUISizes(int menuToolUISize, int presetUISize);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    void SetPictureLibrary(CPictureLibrary* library) { m_pictureLibrary = library; }
    CPictureLibrary* GetPictureLibrary() const { return m_pictureLibrary; }
    // The icon colour set (0 "Blue", else "Orange") of the buttons; may be
    // given before Create.
    void SetAppColor(int appColor);
    int GetAppColor() const { return m_appColor; }
    // The view's lists of the shown type (not owned, may be null); shown at
    // the next refresh.
    void SetRecentPresets(Presets* presets) { m_recentPresets = presets; }
    void SetBookmarkedPresets(Presets* presets) { m_bookmarkedPresets = presets; }
    Presets* GetRecentPresets() const { return m_recentPresets; }
    Presets* GetBookmarkedPresets() const { return m_bookmarkedPresets; }

    // --- which type and theme the pane shows
    // Lists the themes again and drops every loaded slot (nothing is read).
    void ReloadPresets();
    // Reads one type's presets of one theme again and shows that theme; a
    // theme not listed yet lists the themes again first.
    void ReloadThemePresets(int itemType, const wxString& theme);
    void ShowPresetsForType(int itemType, Presets* recent, Presets* bookmarked);
    // The type of the preset; its theme is selected when listed.
    void ShowPresetsForPreset(const CPreset* preset, Presets* recent, Presets* bookmarked);
    // The type of the record, and the first read preset matching it marked.
    void ShowPresetsForProperties(const CItemProperties* record, Presets* recent, Presets* bookmarked);
    void ApplyUISizes(int menuToolUISize, int presetUISize);
    // The least height that shows the whole "All" page at the pane's
    // present width: with large icons its buttons may wrap onto a line of
    // their own.
    int GetLeastPaneHeight();
    // Marks where the preset lives (theme and row) without applying it.
    void SelectPreset(const CPreset* preset);
    // The theme of that name (ignoring case), else "My Theme".
    void SelectTheme(const wxString& name);
    wxString GetSelectedThemeName() const;
    void DeselectAllPresets();

    // --- state, for the frame and tests
    int GetItemType() const { return m_itemType; }
    int GetPage() const { return m_page; }
    bool GetApplyOnSelect() const { return m_applyOnSelect; }
    int GetMenuToolUISize() const { return m_menuToolUISize; }
    int GetPresetUISize() const { return m_presetUISize; }
    const std::vector<wxString>& GetThemeNames() const { return m_themeNames; }
    // The presets of a read slot (empty for an unread or missing one).
    const Presets& GetThemePresets(int itemType, int theme) const;
    // Whether the slot has been read (its image list exists).
    bool IsSlotRead(int itemType, int theme) const;
    wxSize GetThumbnailSize() const;
    bool HasSelectedPreset() const;
    bool CanBookmark() const;
    bool CanMove() const;
    bool CanRename() const;
    bool CanDelete() const;
    // The file names of the five button images last read.
    const std::vector<wxString>& GetButtonImageNames() const { return m_buttonImageNames; }

    wxNotebook* GetNotebook() const { return m_notebook; }
    wxChoice* GetThemeChoice() const { return m_themeChoice; }
    // The controls of a page; those of "Recent" and "Bookmarked" are made
    // when first asked for or when their page is first chosen.
    CPictureGrid* GetList(int page) const;
    wxCheckBox* GetApplyCheck(int page) const;
    wxBitmapButton* GetButton(int id) const;
    wxImageList* GetListImages(int page) const;

    // The commands, as their buttons and menu entries run them.
    void DeletePreset();
    void DeleteBookmark();
    void MovePreset();
    void BookmarkPreset();
    void NewTheme();
    void DeleteTheme();
    // Renames preset row of the All list in the theme; true only when the
    // file took the new name without replacing another (the label stands).
    bool RenamePreset(long row, const wxString& theme, const wxString& newName);
    // The context menu's entries and whether each is enabled, in order
    // (separator left out): Bookmark, Delete, Move, Rename. Empty when no
    // menu shows.
    std::vector<std::pair<int, bool>> ContextMenuEntries() const;
    void RunContextCommand(int id);

private:
    void CreateControls();
    // The controls of the "Recent" and "Bookmarked" pages, in the state the
    // "All" page's stand in; once.
    void MakeHistoryPages() const;
    void MakeHistoryControls();
    void InitControls();
    void LoadButtonBitmaps();
    void ApplyButtonBitmaps();
    void EnableControls(bool enable);
    void EnablePresetButtons(bool enable);
    void FillThemeChoice();
    void FillThemeList();
    void ResetTypeSlots(int itemType);
    void LoadThemePresets(int itemType, int theme);
    wxImageList* GetThemeImageList(int typeIndex, int theme);
    void RenderPresetThumbnail(wxImageList& list, const CPreset& preset) const;
    void AddPresetThumbnail(wxImageList& list, const CPreset& preset);
    void RefreshPresetList();
    void UpdateTitle(int itemType);
    void ClearSlot(int itemType, int theme);
    void PruneHistories();
    CPreset* SelectedPreset(int page, long* row = nullptr);
    int SelectedTheme() const;
    void ApplySelectedPreset();
    void SetApply(bool apply);
    static void RemoveMissingPresets(Presets* presets);
    static void RemovePresetByPath(Presets* presets, const wxString& path);
    bool Ask(const wxString& question) const;
    void Tell(const wxString& message) const;
    // Tells the user that the chosen theme ships with the program and is
    // not changed; false, saying nothing, for a theme of the user's.
    bool RefusesShippedTheme() const;

    void OnPageChanged(wxBookCtrlEvent& event);
    void OnThemeChoice(wxCommandEvent& event);
    void OnAllPresetSelected(wxListEvent& event);
    void OnHistoryPresetSelected(wxListEvent& event);
    void OnPresetDeselected(wxListEvent& event);
    void OnAllListEndLabelEdit(wxListEvent& event);
    void OnHistoryBeginLabelEdit(wxListEvent& event);
    void OnApplyCheck(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnContextMenuCommand(wxCommandEvent& event);

    CPictureLibrary* m_pictureLibrary = nullptr;
    int m_itemType = 0;
    Presets* m_recentPresets = nullptr;
    Presets* m_bookmarkedPresets = nullptr;
    bool m_presetsLoaded = false;
    int m_page = AllPage;
    bool m_selectingPreset = false;
    bool m_applyOnSelect = false;
    std::vector<wxString> m_themeNames;
    // The unreadable preset whose reason was told last (not again while it
    // stays chosen).
    wxString m_toldUnreadable;
    // Per type (index type - 1), per theme.
    std::array<std::vector<Presets>, kTypeSlots> m_themePresets;
    std::array<std::vector<std::unique_ptr<wxImageList>>, kTypeSlots> m_themeImageLists;
    std::unique_ptr<wxImageList> m_recentImages;
    std::unique_ptr<wxImageList> m_bookmarkedImages;
    int m_menuToolUISize = 0;
    int m_appTheme = 0;
    int m_appColor = 0;
    int m_presetUISize = 0;
    wxBitmap m_bmpDeleteItem, m_bmpBookmark, m_bmpMove, m_bmpAdd, m_bmpRemove;
    std::vector<wxString> m_buttonImageNames;

    wxNotebook* m_notebook = nullptr;
    wxStaticText* m_themeLabel = nullptr;
    wxChoice* m_themeChoice = nullptr;
    CPictureGrid* m_allList = nullptr;
    CPictureGrid* m_recentList = nullptr;
    CPictureGrid* m_bookmarkedList = nullptr;
    wxCheckBox* m_allApplyCheck = nullptr;
    wxCheckBox* m_recentApplyCheck = nullptr;
    wxCheckBox* m_bookmarkedApplyCheck = nullptr;
    wxBitmapButton* m_newThemeButton = nullptr;
    wxBitmapButton* m_deleteThemeButton = nullptr;
    wxBitmapButton* m_bookmarkButton = nullptr;
    wxBitmapButton* m_moveButton = nullptr;
    wxBitmapButton* m_deletePresetButton = nullptr;
    wxBitmapButton* m_deleteBookmarkButton = nullptr;
};
