/*
 * Shows saved presets as thumbnails on three notebook pages: the presets of one theme and item
 * type, the recent ones and the bookmarked ones. Presets and image lists of themes are kept in
 * slots by type and theme, filled from disk when first shown. The history pages work on vectors
 * the callers own and are built when first needed. The Show calls set the item type and refill the
 * page through RefreshPresetList, where row j stands for preset j. A selection made by the user
 * then goes to the main frame as an event, while one made by SelectPreset is kept from applying by
 * m_selectingPreset. Commands that change files bring the slots, the histories and the rows back
 * in step afterwards.
 */
#include "ui/PresetPaletteWnd.h"

#include "library/FileStem.h"
#include "library/ThemeFolders.h"
#include "records/DataFileProblems.h"
#include "records/ItemProperties.h"
#include "records/ItemTypes.h"
#include "render/DataFolders.h"
#include "render/FolderListing.h"
#include "render/Utilities.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/DockArt.h"
#include "ui/FileMessageDlg.h"
#include "ui/ImageThumbnails.h"
#include "ui/ItemPreviewStatic.h"
#include "ui/ListSelection.h"
#include "ui/MainFrameEvents.h"
#include "ui/MovePresetDlg.h"
#include "ui/PictureGrid.h"
#include "ui/NewThemeDlg.h"
#include "ui/ResourceBitmap.h"
#include "view/GdiCanvas.h"
#include "view/ViewEvents.h"

#include <wx/aui/aui.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/listbase.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/wrapsizer.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// Without kSingleSel the user can select several pictures; the commands of this pane still act on
// the first selected row, which FirstSelectedRow finds.
constexpr long kListStyle = CPictureGrid::kEditLabels;

// What follows the name of a preset whose file could not be read.
wxString UnreadableMark()
{
    // The mark belongs to the shown label and is not stored in CPreset::Name.
    // OnAllListEndLabelEdit strips this same text, so both must get it from here.
    return wxS(" ") + _("(unreadable)");
}

// A preset's label in the lists: its name, marked when it is unreadable.
wxString PresetLabel(const CPreset& preset)
{
    // Code that looks a row up by the bare name, as SelectPreset does, does not match an
    // unreadable preset, because its label is longer than its name.
    return preset.IsReadable() ? preset.Name : preset.Name + UnreadableMark();
}

// Item types count from 1 and the slot arrays from 0, so type t lives at index t - 1. This test
// guards that subtraction: type 0 would give index -1.
bool IsPresetType(int type)
{
    return type >= 1 && type <= CPresetPaletteWnd::kTypeSlots;
}

// The word that names a type in the pane's title; null for the types that
// have no presets.
const char* TitleWord(int type)
{
    // The range test must come first, so that the type table is not asked about a number outside
    // the preset types. A type with an empty extension has no preset files, hence no word.
    if (!IsPresetType(type) || !*GetItemTypeRow(ItemType(type)).extension)
        return nullptr;
    return GetItemTypeWord(ItemType(type));
}

// The entry of the choice spelt so ignoring case; -1 when absent.
int FindChoiceEntry(const wxChoice& choice, const wxString& name)
{
    // The index returned is the control's own, and the first match wins when two entries differ
    // only in letter case.
    for (unsigned i = 0; i < choice.GetCount(); ++i)
        if (choice.GetString(i).IsSameAs(name, false))
            return int(i);
    return -1;
}

// Gives -1 both for a null list and for a list with nothing selected, so callers need a single
// test, row < 0. The search starts after -1, that is at row 0.
long FirstSelectedRow(const CPictureGrid* list)
{
    return list ? list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) : -1;
}

// The thumbnail list of a page.
CPictureGrid* MakePresetList(wxWindow* page, int id)
{
    // The 100 by 100 size is just a start, scaled to the display; the page's sizer stretches the
    // list from there.
    return new CPictureGrid(page, id, wxDefaultPosition, page->FromDIP(wxSize(100, 100)), kListStyle);
}

// A button of a page; its image is given with the icon colour.
wxBitmapButton* MakePresetButton(wxWindow* page, int id)
{
    return new wxBitmapButton(page, id, BlankButtonBitmap(), wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
}

}  // namespace

// The controls are made in Create, not here, so SetUISizes and SetAppColor can be called in
// between and take effect on the first build.
CPresetPaletteWnd::CPresetPaletteWnd() = default;

// The grids are child windows, destroyed by the wxWindow base destructor after this class's own
// members are gone. Without detaching them here they would hold pointers to freed image lists for
// that time.
CPresetPaletteWnd::~CPresetPaletteWnd()
{
    // The lists borrow the image lists; they go before them.
    if (m_allList)
        m_allList->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    // A null list here means that the history pages were not built.
    if (m_recentList)
        m_recentList->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    if (m_bookmarkedList)
        m_bookmarkedList->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
}

// Stores the sizes without redrawing anything. Call it before Create, which reads both of them;
// for a pane that already exists ApplyUISizes does the rebuilding.
void CPresetPaletteWnd::SetUISizes(int menuToolUISize, int presetUISize)
{
    m_menuToolUISize = menuToolUISize;
    m_presetUISize = presetUISize;
}

// CreateControls builds the windows and sizers, then InitControls gives them images, tool tips and
// states, so the second relies on each pointer the first has set. When the base Create fails no
// child is made.
bool CPresetPaletteWnd::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxPanel::Create(parent, id, pos, size, style))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    // This refills the list of a pane that has no themes yet. They are listed later, when a Show
    // call or ReloadThemePresets finds m_presetsLoaded false, which keeps disk work out of the
    // creation.
    InitControls();
    return true;
}

// --- layout --------------------------------------------------------------------

void CPresetPaletteWnd::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // The borders of 5 above and below the notebook are the 10 that GetLeastPaneHeight adds.
    m_notebook = new wxNotebook(this, ID_PRESETS_NOTEBOOK, wxDefaultPosition, wxDefaultSize, wxBK_TOP | wxNO_BORDER);
    top->Add(m_notebook, 1, wxEXPAND | wxALL, 5);
    auto* all = new wxPanel(m_notebook, ID_PRESETS_ALL_PAGE, wxDefaultPosition, wxDefaultSize,
                            wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* allBox = new wxBoxSizer(wxVERTICAL);
    all->SetSizer(allBox);
    auto* themeRow = new wxBoxSizer(wxHORIZONTAL);
    allBox->Add(themeRow, 0, wxEXPAND | wxALL, 5);
    m_themeLabel = new wxStaticText(all, wxID_STATIC, _("Theme"));
    themeRow->Add(m_themeLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_themeChoice = new wxChoice(all, ID_PRESETS_THEME);
    themeRow->Add(m_themeChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* listBox = new wxBoxSizer(wxVERTICAL);
    allBox->Add(listBox, 1, wxEXPAND);
    m_allList = MakePresetList(all, ID_PRESETS_ALL_LIST);
    listBox->Add(m_allList, 1, wxEXPAND | wxTOP | wxBOTTOM, 5);
    // "Apply" and the buttons on one line where the pane is wide enough;
    // else the buttons go to a line of their own (large icons), and "Apply"
    // keeps its whole label. The buttons stay at the right either way.
    auto* bottom = new wxWrapSizer(wxHORIZONTAL, wxEXTEND_LAST_ON_EACH_LINE);
    allBox->Add(bottom, 0, wxEXPAND | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    m_allApplyCheck = new wxCheckBox(all, ID_PRESETS_ALL_APPLY, _("Apply"));
    bottom->Add(m_allApplyCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(buttons, 1, wxEXPAND);
    // The stretch spacer takes the spare width of the row, which pushes the buttons that follow to
    // the right edge.
    buttons->AddStretchSpacer(1);
    m_newThemeButton = MakePresetButton(all, ID_PRESETS_NEW_THEME);
    m_deleteThemeButton = MakePresetButton(all, ID_PRESETS_DELETE_THEME);
    m_bookmarkButton = MakePresetButton(all, ID_PRESETS_BOOKMARK);
    m_moveButton = MakePresetButton(all, ID_PRESETS_MOVE);
    m_deletePresetButton = MakePresetButton(all, ID_PRESETS_DELETE);
    buttons->Add(m_newThemeButton, 0, wxALIGN_CENTER_VERTICAL);
    buttons->Add(m_deleteThemeButton, 0, wxALIGN_CENTER_VERTICAL);
    buttons->Add(new wxStaticLine(all, ID_PRESETS_SEPARATOR, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
                 wxEXPAND | wxALL, 5);
    buttons->Add(m_bookmarkButton, 0, wxALIGN_CENTER_VERTICAL);
    buttons->Add(m_moveButton, 0, wxALIGN_CENTER_VERTICAL);
    buttons->Add(m_deletePresetButton, 0, wxALIGN_CENTER_VERTICAL);

    // The "Recent" and "Bookmarked" pages get their controls when first
    // chosen, or when asked for them (MakeHistoryPages).
    auto* recent = new wxPanel(m_notebook, ID_PRESETS_RECENT_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* bookmarked =
        new wxPanel(m_notebook, ID_PRESETS_BOOKMARKED_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);

    // The page constants (AllPage, RecentPage, BookmarkedPage) are used as notebook indices in
    // GetPage and GetSelection, so the pages must be added in that order.
    m_notebook->AddPage(all, _("All"), false);
    m_notebook->AddPage(recent, _("Recent"), false);
    m_notebook->AddPage(bookmarked, _("Bookmarked"), false);

    // The history image lists exist from the start, unlike the history grids, because
    // RefreshPresetList empties and refills them without testing for null.
    const wxSize thumb = GetThumbnailSize();
    m_bookmarkedImages = std::make_unique<wxImageList>(thumb.x, thumb.y, false, 0);
    m_recentImages = std::make_unique<wxImageList>(thumb.x, thumb.y, false, 0);

    // The controls of a page are there before it shows.
    m_notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent& event) {
        // The event is skipped so that the notebook still changes the page; building the controls
        // is done beside that, not in place of it.
        event.Skip();
        if (event.GetSelection() != AllPage)
            MakeHistoryPages();
    });
    m_notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CPresetPaletteWnd::OnPageChanged, this);
    m_themeChoice->Bind(wxEVT_CHOICE, &CPresetPaletteWnd::OnThemeChoice, this);
    m_allList->Bind(wxEVT_LIST_ITEM_SELECTED, &CPresetPaletteWnd::OnAllPresetSelected, this);
    m_allList->Bind(wxEVT_LIST_ITEM_DESELECTED, &CPresetPaletteWnd::OnPresetDeselected, this);
    m_allList->Bind(wxEVT_LIST_END_LABEL_EDIT, &CPresetPaletteWnd::OnAllListEndLabelEdit, this);
    m_allApplyCheck->Bind(wxEVT_CHECKBOX, &CPresetPaletteWnd::OnApplyCheck, this);
    for (wxBitmapButton* button :
         {m_newThemeButton, m_deleteThemeButton, m_bookmarkButton, m_moveButton, m_deletePresetButton})
        button->Bind(wxEVT_BUTTON, &CPresetPaletteWnd::OnButton, this);
    // Bound on the pane, not on each list: a context menu event is a command event and travels up
    // from the child windows until it is handled.
    Bind(wxEVT_CONTEXT_MENU, &CPresetPaletteWnd::OnContextMenu, this);
}

// m_recentList serves as the mark that both history pages are built, so the calls after the first
// cost one test. Before Create there is no notebook, and nothing happens.
void CPresetPaletteWnd::MakeHistoryPages() const
{
    if (m_recentList || !m_notebook)
        return;
    // Const for the getters: the pane itself is never a const object.
    const_cast<CPresetPaletteWnd*>(this)->MakeHistoryControls();
}

// Runs once, from MakeHistoryPages. The new controls may come long after the rest, so they take
// over the current state: the Apply setting, the enabled states and the delete image already
// loaded.
void CPresetPaletteWnd::MakeHistoryControls()
{
    wxWindow* recent = m_notebook->GetPage(RecentPage);
    wxWindow* bookmarked = m_notebook->GetPage(BookmarkedPage);

    auto* recentBox = new wxBoxSizer(wxVERTICAL);
    recent->SetSizer(recentBox);
    m_recentList = MakePresetList(recent, ID_PRESETS_RECENT_LIST);
    recentBox->Add(m_recentList, 1, wxEXPAND | wxTOP | wxBOTTOM, 5);
    m_recentApplyCheck = new wxCheckBox(recent, ID_PRESETS_RECENT_APPLY, _("Apply"));
    recentBox->Add(m_recentApplyCheck, 0, wxALL, 5);

    auto* bookmarkedBox = new wxBoxSizer(wxVERTICAL);
    bookmarked->SetSizer(bookmarkedBox);
    m_bookmarkedList = MakePresetList(bookmarked, ID_PRESETS_BOOKMARKED_LIST);
    bookmarkedBox->Add(m_bookmarkedList, 1, wxEXPAND | wxTOP | wxBOTTOM, 5);
    auto* bookmarkedRow = new wxBoxSizer(wxHORIZONTAL);
    bookmarkedBox->Add(bookmarkedRow, 0, wxEXPAND);
    m_bookmarkedApplyCheck = new wxCheckBox(bookmarked, ID_PRESETS_BOOKMARKED_APPLY, _("Apply"));
    bookmarkedRow->Add(m_bookmarkedApplyCheck, 0, wxALL, 5);
    bookmarkedRow->Add(5, 5, 1);
    m_deleteBookmarkButton = MakePresetButton(bookmarked, ID_PRESETS_DELETE_BOOKMARK);
    bookmarkedRow->Add(m_deleteBookmarkButton, 0, wxALIGN_CENTER_VERTICAL);

    // As the "All" page's controls stand: the three "Apply" boxes and the
    // preset buttons always change together.
    for (wxCheckBox* check : {m_recentApplyCheck, m_bookmarkedApplyCheck}) {
        check->SetToolTip(_("Apply preset when selected"));
        // Later changes reach these boxes through SetApply, but a change made before they existed
        // has to be copied here.
        check->SetValue(m_applyOnSelect);
        // IsThisEnabled asks for the control's own state and ignores disabled parents. IsEnabled
        // would also answer false when the pane or a parent is disabled for a moment, and the new
        // box would then stay disabled for good.
        check->Enable(m_allApplyCheck->IsThisEnabled());
    }
    m_deleteBookmarkButton->SetToolTip(_("Delete Bookmark"));
    m_deleteBookmarkButton->Enable(m_deletePresetButton->IsThisEnabled());
    ShowButtonImage(*m_deleteBookmarkButton, m_bmpDeleteItem.IsOk() ? m_bmpDeleteItem : BlankButtonBitmap());

    for (CPictureGrid* list : {m_recentList, m_bookmarkedList}) {
        list->Bind(wxEVT_LIST_ITEM_SELECTED, &CPresetPaletteWnd::OnHistoryPresetSelected, this);
        list->Bind(wxEVT_LIST_ITEM_DESELECTED, &CPresetPaletteWnd::OnPresetDeselected, this);
        // An entry of a history list is a copy whose row means nothing in
        // its theme: those lists rename nothing.
        list->Bind(wxEVT_LIST_BEGIN_LABEL_EDIT, &CPresetPaletteWnd::OnHistoryBeginLabelEdit, this);
    }
    for (wxCheckBox* check : {m_recentApplyCheck, m_bookmarkedApplyCheck})
        check->Bind(wxEVT_CHECKBOX, &CPresetPaletteWnd::OnApplyCheck, this);
    m_deleteBookmarkButton->Bind(wxEVT_BUTTON, &CPresetPaletteWnd::OnButton, this);
    // The pages already had their size while they were empty, so no size event need come to place
    // the new controls; they are laid out by hand.
    recent->Layout();
    bookmarked->Layout();
}

// The buttons that need a preset, and the Apply box, start disabled. EnableControls(true) frees
// the box once a type with presets is shown, and a selected row frees the buttons.
void CPresetPaletteWnd::InitControls()
{
    LoadButtonBitmaps();
    ApplyButtonBitmaps();
    m_deletePresetButton->SetToolTip(_("Delete Preset"));
    m_bookmarkButton->SetToolTip(_("Bookmark Preset"));
    m_moveButton->SetToolTip(_("Move Preset"));
    m_newThemeButton->SetToolTip(_("New Theme"));
    m_deleteThemeButton->SetToolTip(_("Delete Theme"));
    m_deletePresetButton->Disable();
    m_moveButton->Disable();
    m_bookmarkButton->Disable();
    m_allApplyCheck->SetToolTip(_("Apply preset when selected"));
    SetApply(true);
    m_allApplyCheck->Disable();
    FillThemeChoice();
    RefreshPresetList();
}

// Loads five images for the current colour and size and records their resource names. With a size
// outside 0 to 2, which would overrun kSuffix, the earlier bitmaps and names stay as they are.
void CPresetPaletteWnd::LoadButtonBitmaps()
{
    if (m_menuToolUISize < 0 || m_menuToolUISize > 2)
        return;
    const struct {
        const char* name;
        wxBitmap* bitmap;
    } images[] = {{"DeleteItem", &m_bmpDeleteItem},
                  {"bookmark", &m_bmpBookmark},
                  {"Move", &m_bmpMove},
                  {"Add", &m_bmpAdd},
                  {"remove", &m_bmpRemove}};
    static const char* const kSuffix[] = {"", "MD", "LG"};
    m_buttonImageNames.clear();
    for (const auto& image : images) {
        LoadDialogButtonBitmap(image.name, m_appColor, m_menuToolUISize, *image.bitmap);
        // For example colour 0, size 1 and "Move" give "/Dialog Buttons/Blue/MoveMD.png", and size
        // 0 adds no suffix.
        m_buttonImageNames.push_back(wxString::Format("/Dialog Buttons/%s/%s%s.png",
                                                      m_appColor == 0 ? "Blue" : "Orange", image.name,
                                                      kSuffix[m_menuToolUISize]));
    }
}

// One bitmap may serve several buttons: both delete buttons share m_bmpDeleteItem. The bookmark
// page's button is null until the history pages are built and is passed over. A bitmap that did
// not load gives a blank image.
void CPresetPaletteWnd::ApplyButtonBitmaps()
{
    const std::pair<wxBitmapButton*, const wxBitmap*> buttons[] = {
        {m_deletePresetButton, &m_bmpDeleteItem}, {m_deleteBookmarkButton, &m_bmpDeleteItem},
        {m_bookmarkButton, &m_bmpBookmark},       {m_moveButton, &m_bmpMove},
        {m_newThemeButton, &m_bmpAdd},            {m_deleteThemeButton, &m_bmpRemove}};
    for (const auto& [button, bitmap] : buttons)
        if (button)
            ShowButtonImage(*button, bitmap->IsOk() ? *bitmap : BlankButtonBitmap());
    Layout();
    Refresh();
}

void CPresetPaletteWnd::SetAppColor(int appColor)
{
    // Before Create the colour is only kept: Create reads the images in it.
    // The buttons show the images of the colour they have.
    const bool shown = m_notebook && appColor == m_appColor;
    m_appColor = appColor;
    if (!m_notebook || shown)
        return;
    LoadButtonBitmaps();
    ApplyButtonBitmaps();
}

// Each image list is made in this size, so a change of m_presetUISize makes the existing lists
// useless and ApplyUISizes replaces them. Where FromDIP scales by 1.5, size 1 gives 72 by 87
// instead of 48 by 58. An index outside 0 to 2 gives an empty size.
wxSize CPresetPaletteWnd::GetThumbnailSize() const
{
    static const wxSize kSizes[] = {wxSize(39, 47), wxSize(48, 58), wxSize(65, 78)};
    if (m_presetUISize < 0 || m_presetUISize > 2)
        return wxSize(0, 0);
    return FromDIP(kSizes[m_presetUISize]);
}

// --- enabling --------------------------------------------------------------------

CPictureGrid* CPresetPaletteWnd::GetList(int page) const
{
    if (page == RecentPage || page == BookmarkedPage)
        MakeHistoryPages();
    switch (page) {
    case AllPage: return m_allList;
    case RecentPage: return m_recentList;
    case BookmarkedPage: return m_bookmarkedList;
    default: return nullptr;
    }
}

wxCheckBox* CPresetPaletteWnd::GetApplyCheck(int page) const
{
    if (page == RecentPage || page == BookmarkedPage)
        MakeHistoryPages();
    switch (page) {
    case AllPage: return m_allApplyCheck;
    case RecentPage: return m_recentApplyCheck;
    case BookmarkedPage: return m_bookmarkedApplyCheck;
    default: return nullptr;
    }
}

// Only the bookmark page's button can be missing, so only its id builds the history pages. An
// unknown id gives null.
wxBitmapButton* CPresetPaletteWnd::GetButton(int id) const
{
    if (id == ID_PRESETS_DELETE_BOOKMARK)
        MakeHistoryPages();
    for (wxBitmapButton* button : {m_newThemeButton, m_deleteThemeButton, m_bookmarkButton, m_moveButton,
                                   m_deletePresetButton, m_deleteBookmarkButton})
        if (button && button->GetId() == id)
            return button;
    return nullptr;
}

// Returns a borrowed pointer, valid until the slot is reset or the sizes change. For the "All"
// page it is the slot of the current type and theme, and null when that slot has not been read;
// asking does not read it.
wxImageList* CPresetPaletteWnd::GetListImages(int page) const
{
    if (page == RecentPage)
        return m_recentImages.get();
    if (page == BookmarkedPage)
        return m_bookmarkedImages.get();
    const int theme = SelectedTheme();
    if (!IsPresetType(m_itemType) || theme < 0 || size_t(theme) >= m_themeImageLists[m_itemType - 1].size())
        return nullptr;
    return m_themeImageLists[m_itemType - 1][size_t(theme)].get();
}

// Looks at the current page only: a selection left on another page does not count.
bool CPresetPaletteWnd::HasSelectedPreset() const
{
    return FirstSelectedRow(GetList(m_page)) >= 0;
}

// The Can functions feed the context menu. Bookmarking works from "All" and "Recent", moving and
// renaming from "All" alone, and deleting from "All" (the file) or "Bookmarked" (the entry).
bool CPresetPaletteWnd::CanBookmark() const
{
    return HasSelectedPreset() && m_page != BookmarkedPage;
}

bool CPresetPaletteWnd::CanMove() const
{
    return HasSelectedPreset() && m_page == AllPage;
}

bool CPresetPaletteWnd::CanRename() const
{
    return CanMove();
}

bool CPresetPaletteWnd::CanDelete() const
{
    return HasSelectedPreset() && m_page != RecentPage;
}

// Disabling also empties the lists, because a type without presets has nothing to show. Enabling
// does not fill them again, so callers run RefreshPresetList themselves. The preset buttons are
// handled apart, in EnablePresetButtons.
void CPresetPaletteWnd::EnableControls(bool enable)
{
    m_themeLabel->Enable(enable);
    m_themeChoice->Enable(enable);
    for (wxCheckBox* check : {m_allApplyCheck, m_recentApplyCheck, m_bookmarkedApplyCheck})
        if (check)
            check->Enable(enable);
    if (!enable)
        for (CPictureGrid* list : {m_allList, m_recentList, m_bookmarkedList})
            if (list)
                list->DeleteAllItems();
}

void CPresetPaletteWnd::EnablePresetButtons(bool enable)
{
    for (wxBitmapButton* button : {m_deletePresetButton, m_moveButton, m_bookmarkButton, m_deleteBookmarkButton})
        if (button)
            button->Enable(enable);
}

// The one place where m_applyOnSelect changes together with the boxes, so the pages cannot
// disagree. Boxes not built yet copy the value later, in MakeHistoryControls.
void CPresetPaletteWnd::SetApply(bool apply)
{
    m_applyOnSelect = apply;
    // SetValue sends no event: the three boxes agree without echoes.
    for (wxCheckBox* check : {m_allApplyCheck, m_recentApplyCheck, m_bookmarkedApplyCheck})
        if (check)
            check->SetValue(apply);
}

void CPresetPaletteWnd::OnApplyCheck(wxCommandEvent& event)
{
    SetApply(event.IsChecked());
}

void CPresetPaletteWnd::OnPageChanged(wxBookCtrlEvent& event)
{
    // The selection is read from the notebook and compared with m_page, which is the page the rest
    // of the class works by. When they agree the rows are already right and the selection in the
    // list is kept.
    const int page = m_notebook->GetSelection();
    event.Skip();
    if (page == m_page || page < 0)
        return;
    if (page != AllPage)
        MakeHistoryPages();
    // m_page must be set before the refresh, which fills the list of the page it names.
    m_page = page;
    RefreshPresetList();
}

void CPresetPaletteWnd::OnThemeChoice(wxCommandEvent&)
{
    RefreshPresetList();
}

// --- themes and slots --------------------------------------------------------------------

void CPresetPaletteWnd::FillThemeChoice()
{
    // Appends without clearing, so it suits the newly made, empty choice. FillThemeList is the one
    // that starts over.
    for (const wxString& name : m_themeNames)
        m_themeChoice->Append(name);
    if (m_themeChoice->GetCount() > 0)
        m_themeChoice->SetSelection(0);
}

// Lists the themes again and selects the first entry. The former choice is lost, so a caller that
// wants to keep it must look it up by name afterwards, as MovePreset does. The slots are indexed
// by m_themeNames and must be reset along with it, which ReloadPresets does.
void CPresetPaletteWnd::FillThemeList()
{
    m_themeChoice->Clear();
    m_themeNames.clear();
    if (!HasThemesFolder())
        return;
    // The themes that ship beside the user's own.
    m_themeNames = ListAllThemes();
    // The placeholder goes into the choice but not into m_themeNames. SelectedTheme then finds
    // index 0 in a vector of size 0 and gives -1, so the placeholder is not taken for a theme.
    if (m_themeNames.empty())
        m_themeChoice->Append(_("No Themes Found"));
    for (const wxString& name : m_themeNames)
        m_themeChoice->Append(name);
    m_themeChoice->SetSelection(0);
}

// An index of the choice is also an index of m_themeNames and of the slots, since all of them
// follow one order. -1 stands for no choice, no selection or the placeholder.
int CPresetPaletteWnd::SelectedTheme() const
{
    const int theme = m_themeChoice ? m_themeChoice->GetSelection() : wxNOT_FOUND;
    return theme >= 0 && size_t(theme) < m_themeNames.size() ? theme : -1;
}

// Gives the text on show, which is the placeholder's when there are no themes. Code that needs a
// real theme goes by SelectedTheme.
wxString CPresetPaletteWnd::GetSelectedThemeName() const
{
    return m_themeChoice ? m_themeChoice->GetStringSelection() : wxString();
}

// Makes one empty slot for each theme: with 4 themes the type gets 4 null image lists and 4 empty
// preset vectors. A null image list means "not read yet". The caller must pass a type from 1 to
// kTypeSlots, as it is not checked here.
void CPresetPaletteWnd::ResetTypeSlots(int itemType)
{
    const size_t index = size_t(itemType - 1);
    // Clearing the slots destroys the image lists in them, so the grid has to let go of its
    // borrowed one first.
    if (m_allList && m_itemType == itemType)
        m_allList->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    m_themeImageLists[index].clear();
    m_themePresets[index].clear();
    m_themeImageLists[index].resize(m_themeNames.size());
    m_themePresets[index].resize(m_themeNames.size());
}

// Drops everything read so far and goes back to a fresh list of themes with unread slots; the
// files themselves are read later, by GetThemeImageList. The grid is left empty, so a refresh must
// follow to show rows.
void CPresetPaletteWnd::ReloadPresets()
{
    // Only the theme folders are listed: no wait to show.
    m_allList->DeleteAllItems();
    m_allList->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    FillThemeList();
    for (int type = 1; type <= kTypeSlots; ++type)
        ResetTypeSlots(type);
    m_presetsLoaded = true;
}

// Appends the theme's files of this type to its slot, so the slot must be empty beforehand, or
// each preset would be listed twice. Thumbnails are drawn only if the slot has an image list
// already; its callers see to that.
void CPresetPaletteWnd::LoadThemePresets(int itemType, int theme)
{
    const wxString pattern = GetPresetExtension(ItemType(itemType), false);
    if (pattern.empty() || theme < 0 || size_t(theme) >= m_themeNames.size())
        return;
    const size_t index = size_t(itemType - 1);
    Presets& presets = m_themePresets[index][size_t(theme)];
    wxImageList* images = m_themeImageLists[index][size_t(theme)].get();
    const wxString& themeName = m_themeNames[size_t(theme)];
    // ListFolderFiles sorts the full paths by character code.
    for (const wxString& path : ListFolderFiles(FindThemeFolder(themeName))) {
        // The pattern carries its dot, hence the dot put before the extension, and letter case
        // counts. GetName drops just the last extension, so a file "Red.v2.ext" becomes the preset
        // "Red.v2".
        const wxFileName file(path);
        if (!(wxS(".") + file.GetExt()).IsSameAs(pattern))
            continue;
        CPreset preset;
        preset.Init(path, themeName, file.GetName(), file.GetFullName(), itemType);
        presets.push_back(std::move(preset));
        // Drawn straight after the push, so that image and preset get the same index.
        if (images)
            RenderPresetThumbnail(*images, presets.back());
    }
}

// Takes an index from 0, not an item type, and adds 1 for LoadThemePresets. Both indices must be
// in range. The first call for a slot reads and draws the whole theme under a busy cursor; later
// calls return the kept list.
wxImageList* CPresetPaletteWnd::GetThemeImageList(int typeIndex, int theme)
{
    std::unique_ptr<wxImageList>& slot = m_themeImageLists[size_t(typeIndex)][size_t(theme)];
    if (slot)
        return slot.get();
    wxBusyCursor busy;
    const wxSize thumb = GetThumbnailSize();
    // The image list is stored before loading, because LoadThemePresets draws into the slot's
    // list. It also marks the slot as read, even when the theme turns out to hold no presets, so
    // an empty theme is not searched again each time.
    slot = std::make_unique<wxImageList>(thumb.x, thumb.y, false, 0);
    LoadThemePresets(typeIndex + 1, theme);
    return slot.get();
}

// Draws one preset off screen and appends the picture to the list. If the drawing or the
// conversion fails, a white picture takes its place, so the images that follow keep their numbers.
void CPresetPaletteWnd::RenderPresetThumbnail(wxImageList& list, const CPreset& preset) const
{
    using namespace Gdiplus;
    const wxSize size = GetThumbnailSize();
    const int w = size.x, h = size.y;
    // An unreadable preset shows no style: a blank thumbnail.
    const CItemProperties* record = preset.IsReadable() ? preset.GetProperties() : nullptr;
    wxBitmap thumbnail;
    // The thumbnail has a pixel for each of the screen's.
    const int s = DevicePixelsOf(*this);
    const ARGB ground = preset.Type == int(ItemType::LightSource) ? 0xFF2F4F4Fu : 0xFFFFFFFFu;
    const std::unique_ptr<Bitmap> bitmap = RenderWindowPicture(size, s, [&](Graphics& graphics) {
        graphics.Clear(Color(ground));
        if (record) {
            // The renderer is given a clone, since SetProperties is handed a pointer it could
            // write through while the preset's record is const. The clone lives until the drawing
            // is done.
            std::unique_ptr<CItemProperties> copy(record->Clone());
            CItemPreviewRenderer renderer;
            renderer.SetItemType(int(copy->GetItemType()), m_pictureLibrary);
            renderer.SetProperties(copy.get(), wxString(), false);
            graphics.SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
            graphics.SetSmoothingMode(SmoothingModeAntiAlias);
            graphics.SetCompositingQuality(CompositingQualityHighSpeed);
            renderer.Draw(graphics, 0, 0, w, h, ground);
        }
    });
    if (bitmap) {
        const wxImage image = OpaqueImageOf(*bitmap);
        // The scale factor tells wxBitmap that s pixels make one logical unit: with s = 2, an
        // image of 96 by 116 pixels fills a cell of 48 by 58.
        if (image.IsOk())
            thumbnail = wxBitmap(image, -1, double(s));
    }
    if (!thumbnail.IsOk() && w > 0 && h > 0) {
        wxImage blank(w, h);
        blank.SetRGB(wxRect(0, 0, w, h), 255, 255, 255);
        thumbnail = wxBitmap(blank);
    }
    // Thumbnail j belongs to preset j, also for one that could not be drawn.
    list.Add(thumbnail);
}

// Copies a thumbnail that a theme slot already holds, which saves reading and drawing the preset
// again. Presets are matched by path. When nothing matches, the list is left as it was, and the
// caller sees that from its image count.
void CPresetPaletteWnd::AddPresetThumbnail(wxImageList& list, const CPreset& preset)
{
    if (!IsPresetType(preset.Type))
        return;
    const size_t index = size_t(preset.Type - 1);
    for (size_t theme = 0; theme < m_themePresets[index].size(); ++theme) {
        const Presets& presets = m_themePresets[index][theme];
        for (size_t j = 0; j < presets.size(); ++j) {
            if (presets[j].Path != preset.Path)
                continue;
            wxImageList* images = m_themeImageLists[index][theme].get();
            // The slot may hold fewer images than presets, so the index is checked before the
            // picture is taken.
            if (images && int(j) < images->GetImageCount())
                list.Add(images->GetBitmap(int(j)));
            return;
        }
    }
}

// The static empty vector lets a reference be returned for bad indices too. An empty result can
// also mean that the slot is not read yet; IsSlotRead tells the two apart.
const CPresetPaletteWnd::Presets& CPresetPaletteWnd::GetThemePresets(int itemType, int theme) const
{
    static const Presets kNone;
    if (!IsPresetType(itemType) || theme < 0 || size_t(theme) >= m_themePresets[size_t(itemType - 1)].size())
        return kNone;
    return m_themePresets[size_t(itemType - 1)][size_t(theme)];
}

// A slot counts as read when it has an image list, whether or not it holds any presets.
bool CPresetPaletteWnd::IsSlotRead(int itemType, int theme) const
{
    return IsPresetType(itemType) && theme >= 0 &&
           size_t(theme) < m_themeImageLists[size_t(itemType - 1)].size() &&
           m_themeImageLists[size_t(itemType - 1)][size_t(theme)] != nullptr;
}

// Rebuilds the rows of the current page from the slots or the histories. The selection goes with
// the old rows, so the preset buttons are disabled first. Freeze and Thaw keep the half-filled
// list from being painted.
void CPresetPaletteWnd::RefreshPresetList()
{
    EnablePresetButtons(false);
    if (m_page == AllPage) {
        m_allList->Freeze();
        m_allList->DeleteAllItems();
        const int theme = SelectedTheme();
        // The first type's slots are empty until the themes have been listed, so this test keeps
        // the list blank before the first ReloadPresets and when there are no themes.
        if (!m_themePresets[0].empty() && IsPresetType(m_itemType) && !m_themePresets[m_itemType - 1].empty() &&
            theme >= 0) {
            // This call comes before the presets are looked at, since it is what fills an unread
            // slot.
            wxImageList* images = GetThemeImageList(m_itemType - 1, theme);
            m_allList->SetImageList(images, wxIMAGE_LIST_NORMAL);
            const Presets& presets = m_themePresets[m_itemType - 1][size_t(theme)];
            for (size_t j = 0; j < presets.size(); ++j)
                m_allList->InsertItem(long(j), PresetLabel(presets[j]), int(j));
        }
        m_allList->Thaw();
        m_allList->Refresh();
        return;
    }
    CPictureGrid* list = m_page == RecentPage ? m_recentList : m_bookmarkedList;
    if (!list)
        return;
    std::unique_ptr<wxImageList>& images = m_page == RecentPage ? m_recentImages : m_bookmarkedImages;
    Presets* presets = m_page == RecentPage ? m_recentPresets : m_bookmarkedPresets;
    list->Freeze();
    list->DeleteAllItems();
    // The grid lets go of the images before they are removed, so it holds no list whose pictures
    // are changing under it.
    list->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    images->RemoveAll();
    if (presets && !presets->empty()) {
        // On a history page the item type follows the last entry of that history, not the last
        // Show call. A preset without a record leaves the type alone.
        if (const CItemProperties* record = presets->back().GetProperties())
            m_itemType = int(record->GetItemType());
        for (size_t j = 0; j < presets->size(); ++j) {
            const CPreset& preset = (*presets)[j];
            // The count before adding is the index the new picture will get. With 3 pictures in
            // the list, before is 3, adding makes 4 and the row uses image 3; if nothing was
            // added, 3 > 3 fails and the row gets -1, no image.
            const int before = images->GetImageCount();
            AddPresetThumbnail(*images, preset);
            // A preset whose theme was not read, or whose slot was dropped
            // since (themes listed again after the art manager, a new or
            // deleted theme, a move), draws its thumbnail from its own
            // record: every row shows its own.
            if (images->GetImageCount() == before)
                RenderPresetThumbnail(*images, preset);
            list->InsertItem(long(j), PresetLabel(preset), images->GetImageCount() > before ? before : -1);
        }
    }
    list->SetImageList(images.get(), wxIMAGE_LIST_NORMAL);
    list->Thaw();
    list->Refresh();
}

// --- steering -------------------------------------------------------------------------

void CPresetPaletteWnd::ClearSlot(int itemType, int theme)
{
    const size_t index = size_t(itemType - 1);
    std::unique_ptr<wxImageList>& images = m_themeImageLists[index][size_t(theme)];
    if (images) {
        images->RemoveAll();
    } else {
        const wxSize thumb = GetThumbnailSize();
        images = std::make_unique<wxImageList>(thumb.x, thumb.y, false, 0);
    }
    m_themePresets[index][size_t(theme)].clear();
}

// Reads one theme again from disk and shows it. A known theme costs just its own slot; an unknown
// name makes the themes be listed afresh, which finds a folder made since. If the name is still
// absent, the choice ends on the placeholder or on nothing.
void CPresetPaletteWnd::ReloadThemePresets(int itemType, const wxString& theme)
{
    if (!IsPresetType(itemType))
        return;
    auto find = [&] {
        // The search is case-sensitive and goes through m_themeNames, so the placeholder cannot be
        // found.
        const auto it = std::find(m_themeNames.begin(), m_themeNames.end(), theme);
        return it == m_themeNames.end() ? -1 : int(it - m_themeNames.begin());
    };
    if (!m_presetsLoaded)
        ReloadPresets();
    int found = find();
    if (found >= 0) {
        ClearSlot(itemType, found);
        // The slot has its image list from ClearSlot, so RefreshPresetList below shows what is
        // loaded here and does not load it a second time.
        LoadThemePresets(itemType, found);
        m_themeChoice->SetSelection(found);
    } else {
        ReloadPresets();
        found = find();
        if (found >= 0)
            m_themeChoice->SetSelection(found);
        else if (m_themeNames.empty() && m_themeChoice->GetCount() > 0)
            m_themeChoice->SetSelection(0);
        else
            m_themeChoice->SetSelection(wxNOT_FOUND);
    }
    RefreshPresetList();
}

void CPresetPaletteWnd::UpdateTitle(int itemType)
{
    const char* word = TitleWord(itemType);
    // The type's word is translated by itself and put into the translated pattern, so no separate
    // title is needed for each type. Types without presets get the plain title.
    const wxString label = word ? wxString::Format(_("%s Presets"), wxGetTranslation(word)) : _("Presets");
    SetLabel(label);
    if (wxAuiManager* manager = wxAuiManager::GetManager(this)) {
        wxAuiPaneInfo& pane = manager->GetPane(this);
        // A manager answers for a window it does not know with an empty pane, so IsOk and the
        // window are tested before the pane is used. An unchanged caption skips the repainting.
        if (pane.IsOk() && pane.window && pane.caption != label) {
            pane.Caption(label);
            if (pane.IsFloating() && pane.frame)
                pane.frame->SetTitle(label);
            // The cheap repaint works only for a docked pane that is on screen with a caption and
            // a known rectangle; otherwise the manager lays everything out again.
            if (!pane.IsDocked() || !pane.IsShown() || !pane.HasCaption() || pane.rect.IsEmpty()) {
                manager->Update();
            } else {
                // The manager draws a docked pane's caption on the frame,
                // just above the pane: only that strip changes, and the
                // frame need not be laid out again for it.
                RefreshPaneCaption(*manager, pane);
            }
        }
    }
    Layout();
    Refresh();
}

// The two vectors are kept as borrowed pointers and read later by other methods, so they must
// outlive this call until others are passed. They are stored before the early return, so they are
// taken over even when the type is unchanged.
void CPresetPaletteWnd::ShowPresetsForType(int itemType, Presets* recent, Presets* bookmarked)
{
    m_recentPresets = recent;
    m_bookmarkedPresets = bookmarked;
    if (!m_presetsLoaded)
        ReloadPresets();
    if (itemType == m_itemType)
        return;
    m_itemType = itemType;
    if (IsPresetType(itemType)) {
        RefreshPresetList();
        EnableControls(true);
    } else {
        EnableControls(false);
    }
    UpdateTitle(itemType);
}

void CPresetPaletteWnd::ShowPresetsForPreset(const CPreset* preset, Presets* recent, Presets* bookmarked)
{
    m_recentPresets = recent;
    m_bookmarkedPresets = bookmarked;
    if (!preset || preset->Type == m_itemType)
        return;
    // The themes must be listed before the lookup below, since the choice has no theme entries
    // until then.
    if (!m_presetsLoaded)
        ReloadPresets();
    m_itemType = preset->Type;
    if (IsPresetType(m_itemType)) {
        // The preset's theme only: the row is not marked.
        const int entry = FindChoiceEntry(*m_themeChoice, preset->ThemeName);
        // A theme that is not in the choice leaves the present one selected, and the presets of
        // the new type are shown for that.
        if (entry >= 0)
            m_themeChoice->SetSelection(entry);
        RefreshPresetList();
        EnableControls(true);
    } else {
        EnableControls(false);
    }
    UpdateTitle(m_itemType);
}

// Marks the preset that a record corresponds to, without applying it. The pane changes to the
// record's type if need be, then the first matching preset is selected; without a match nothing
// stays selected.
void CPresetPaletteWnd::ShowPresetsForProperties(const CItemProperties* record, Presets* recent,
                                                 Presets* bookmarked)
{
    m_recentPresets = recent;
    m_bookmarkedPresets = bookmarked;
    if (!m_presetsLoaded)
        ReloadPresets();
    if (!record)
        return;
    const int type = int(record->GetItemType());
    if (type != m_itemType) {
        m_itemType = type;
        if (IsPresetType(type)) {
            RefreshPresetList();
            EnableControls(true);
        } else {
            EnableControls(false);
        }
        UpdateTitle(type);
    }
    // The search goes through the slots already read. A theme not opened yet for this type has an
    // empty slot, so a match in it is not found, and no files are read just to look for one.
    if (IsPresetType(type) && !m_themeNames.empty())
        for (const Presets& presets : m_themePresets[size_t(type - 1)])
            for (const CPreset& preset : presets)
                if (preset.Matches(*record)) {
                    // A copy: SelectPreset may rebuild the slots' lists.
                    const CPreset found = preset;
                    SelectPreset(&found);
                    return;
                }
    for (CPictureGrid* list : {m_allList, m_recentList, m_bookmarkedList})
        if (list)
            DeselectAllListItems(*list);
    EnablePresetButtons(false);
}

// Takes new sizes for an existing pane and ends on the "All" page. Thumbnails cannot be scaled in
// place, so another preset size drops all the slots, which also puts the theme choice back to its
// first entry.
void CPresetPaletteWnd::ApplyUISizes(int menuToolUISize, int presetUISize)
{
    const bool reload = presetUISize != m_presetUISize;
    m_menuToolUISize = menuToolUISize;
    m_presetUISize = presetUISize;
    if (reload)
        ReloadPresets();
    const wxSize thumb = GetThumbnailSize();
    // The grids are detached before the assignments below destroy the image lists they borrow.
    for (CPictureGrid* list : {m_recentList, m_bookmarkedList})
        if (list)
            list->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    m_recentImages = std::make_unique<wxImageList>(thumb.x, thumb.y, false, 0);
    m_bookmarkedImages = std::make_unique<wxImageList>(thumb.x, thumb.y, false, 0);
    RefreshPresetList();
    LoadButtonBitmaps();
    ApplyButtonBitmaps();
    // ChangeSelection sends no page events, unlike SetSelection, so OnPageChanged does not run and
    // m_page has to be set and the list refilled here.
    m_notebook->ChangeSelection(AllPage);
    if (m_page != AllPage) {
        m_page = AllPage;
        RefreshPresetList();
    }
}

int CPresetPaletteWnd::GetLeastPaneHeight()
{
    // Laid out at the present width first: the bottom row wraps by it.
    Layout();
    wxWindow* page = m_notebook->GetPage(AllPage);
    page->Layout();
    // The notebook's height less the page's is what the tabs take. With a page minimum of 290 and
    // 30 for the tabs the sum is 290 + 30 + 10 = 330; smaller sums are raised to FromDIP(300).
    const int tabs = m_notebook->GetSize().y - page->GetSize().y;
    return std::max(FromDIP(300), page->GetSizer()->CalcMin().y + tabs + 10);
}

// --- applying, selecting, bookmarking ---------------------------------------------------------

CPreset* CPresetPaletteWnd::SelectedPreset(int page, long* rowOut)
{
    const long row = FirstSelectedRow(GetList(page));
    if (rowOut)
        *rowOut = row;
    if (row < 0)
        return nullptr;
    if (page == AllPage) {
        const int theme = SelectedTheme();
        if (!IsPresetType(m_itemType) || theme < 0 || size_t(theme) >= m_themePresets[m_itemType - 1].size())
            return nullptr;
        Presets& presets = m_themePresets[m_itemType - 1][size_t(theme)];
        return size_t(row) < presets.size() ? &presets[size_t(row)] : nullptr;
    }
    Presets* presets = page == RecentPage ? m_recentPresets : page == BookmarkedPage ? m_bookmarkedPresets : nullptr;
    return presets && size_t(row) < presets->size() ? &(*presets)[size_t(row)] : nullptr;
}

// Sends the selected preset to the main frame, unless Apply is off or the selection came from
// SelectPreset. It clears m_selectingPreset on its way out, so the guard covers one selection.
void CPresetPaletteWnd::ApplySelectedPreset()
{
    if (m_applyOnSelect && !m_selectingPreset)
        if (CPreset* preset = SelectedPreset(m_page)) {
            // An unreadable preset holds no style of the user's: applying it
            // would give the items the class defaults.
            if (!preset->IsReadable()) {
                m_selectingPreset = false;
                // Told once while it stays the one chosen, after the click
                // that chose it has ended.
                if (m_toldUnreadable != preset->Path) {
                    m_toldUnreadable = preset->Path;
                    const wxString text =
                        wxString::Format(_("The preset %s cannot be applied: its file could not be read."),
                                         preset->Name) +
                        wxS("\n\n") + preset->Problem;
                    CallAfter([this, text] { Tell(text); });
                }
                return;
            }
            // A readable preset ends the silence: choosing the unreadable one again afterwards
            // tells the user again.
            m_toldUnreadable.clear();
            CPresetEvent event = CPresetEvent::Lend(PresetAppliedEvent, *preset, m_page == AllPage);
            SendToMainFrame(event);
        }
    m_selectingPreset = false;
}

void CPresetPaletteWnd::OnAllPresetSelected(wxListEvent& event)
{
    // The grid sends selection events for changes made by calls too. During SelectPreset such an
    // event is ignored here, with no applying and no change to the buttons.
    if (m_selectingPreset)
        return;
    if (event.GetIndex() < 0) {
        EnablePresetButtons(false);
        return;
    }
    // Applied first, since the handling of that event may change this pane; enabling the buttons
    // last leaves them matching the selection.
    ApplySelectedPreset();
    EnablePresetButtons(true);
}

void CPresetPaletteWnd::OnHistoryPresetSelected(wxListEvent& event)
{
    if (event.GetIndex() < 0) {
        EnablePresetButtons(false);
        return;
    }
    ApplySelectedPreset();
    EnablePresetButtons(true);
}

void CPresetPaletteWnd::OnPresetDeselected(wxListEvent&)
{
    EnablePresetButtons(false);
}

void CPresetPaletteWnd::BookmarkPreset()
{
    // A bookmark cannot be bookmarked again. The pane does not add to the bookmarks itself: it
    // posts an event with the preset to the main frame.
    if (m_page == BookmarkedPage)
        return;
    if (m_page == RecentPage && !m_recentPresets)
        return;
    if (const CPreset* preset = SelectedPreset(m_page))
        PostEventToMainFrame(CPresetEvent::Own(PresetBookmarkEvent, *preset));
}

// Shows the preset's theme and selects its row on the current page, with applying held off. The
// row is found by its name, ignoring case, and the first match is taken. A theme missing from the
// choice leaves the selection as it is.
void CPresetPaletteWnd::SelectPreset(const CPreset* preset)
{
    if (!preset)
        return;
    m_itemType = preset->Type;
    if (!IsPresetType(m_itemType)) {
        EnableControls(false);
        return;
    }
    const int entry = FindChoiceEntry(*m_themeChoice, preset->ThemeName);
    if (entry < 0) {
        EnableControls(true);
        return;
    }
    m_selectingPreset = true;
    CPictureGrid* list = GetList(m_page);
    // Changing the theme refills the list, which leaves nothing selected. With the same theme the
    // old rows stay, so the old selection has to be taken off by itself.
    if (entry != m_themeChoice->GetSelection()) {
        m_themeChoice->SetSelection(entry);
        RefreshPresetList();
    } else if (list) {
        DeselectFirstListItem(*list);
    }
    if (list)
        for (long row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row).IsSameAs(preset->Name, false)) {
                list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                break;
            }
    m_selectingPreset = false;
    EnableControls(true);
}

// An unknown name falls back to the default theme. If that is missing too, the entry is -1, which
// selects nothing, and the "All" list is then empty.
void CPresetPaletteWnd::SelectTheme(const wxString& name)
{
    int entry = FindChoiceEntry(*m_themeChoice, name);
    if (entry < 0)
        entry = FindChoiceEntry(*m_themeChoice, kDefaultThemeName);
    m_themeChoice->SetSelection(entry);
    RefreshPresetList();
}

void CPresetPaletteWnd::DeselectAllPresets()
{
    for (CPictureGrid* list : {m_allList, m_recentList, m_bookmarkedList})
        if (list)
            DeselectAllListItems(*list);
    EnablePresetButtons(false);
}

// --- commands -------------------------------------------------------------------------------

bool CPresetPaletteWnd::Ask(const wxString& question) const
{
    wxMessageDialog dialog(nullptr, question, wxS("Quillmere"), wxYES_NO | wxICON_QUESTION);
    return dialog.ShowModal() == wxID_YES;
}

void CPresetPaletteWnd::Tell(const wxString& message) const
{
    wxMessageDialog dialog(nullptr, message, wxS("Quillmere"), wxOK | wxICON_ERROR);
    dialog.ShowModal();
}

// Drops the entries whose files are gone. A null vector is allowed, as no history may have been
// passed yet.
void CPresetPaletteWnd::RemoveMissingPresets(Presets* presets)
{
    if (presets)
        presets->erase(std::remove_if(presets->begin(), presets->end(),
                                      [](const CPreset& preset) { return !wxFileExists(preset.Path); }),
                       presets->end());
}

void CPresetPaletteWnd::RemovePresetByPath(Presets* presets, const wxString& path)
{
    if (presets)
        presets->erase(std::remove_if(presets->begin(), presets->end(),
                                      [&](const CPreset& preset) { return preset.Path == path; }),
                       presets->end());
}

void CPresetPaletteWnd::PruneHistories()
{
    RemoveMissingPresets(m_recentPresets);
    RemoveMissingPresets(m_bookmarkedPresets);
}

// Besides answering, this tells the user why, so callers just return on true and should ask it
// before their own questions. Without a real theme it answers false, and callers check for that
// case themselves.
bool CPresetPaletteWnd::RefusesShippedTheme() const
{
    const int theme = SelectedTheme();
    if (theme < 0 || !IsShippedTheme(m_themeNames[size_t(theme)]))
        return false;
    Tell(wxString::Format(_("The theme \"%s\" comes with Quillmere and cannot be changed. Save a preset into a "
                            "theme of your own to change it."),
                          m_themeNames[size_t(theme)]));
    return true;
}

void CPresetPaletteWnd::DeletePreset()
{
    if (m_page != AllPage || RefusesShippedTheme() || !Ask(_("Are you sure you want to delete this preset?")))
        return;
    long row = -1;
    CPreset* preset = SelectedPreset(AllPage, &row);
    if (!preset)
        return;
    // A file the system keeps stays listed, as it is on disk.
    if (wxFileExists(preset->Path) && !wxRemoveFile(preset->Path)) {
        Tell(wxString::Format(_("Unable to delete the preset %s."), preset->Path));
        return;
    }
    ForgetUnreadableDataFile(preset->Path);
    const int theme = SelectedTheme();
    Presets& presets = m_themePresets[m_itemType - 1][size_t(theme)];
    // Preset and thumbnail are removed at the same row, so the later ones move up together: after
    // deleting row 2, what was preset 3 with image 3 is 2 with 2. The erase makes the pointer
    // invalid, so its path is used before this.
    presets.erase(presets.begin() + row);
    if (wxImageList* images = GetThemeImageList(m_itemType - 1, theme))
        images->Remove(int(row));
    PruneHistories();
    RefreshPresetList();
}

// Takes the entry out of the bookmarks; the preset's file stays on disk.
void CPresetPaletteWnd::DeleteBookmark()
{
    if (m_page != BookmarkedPage || !Ask(_("Are you sure you want to delete this bookmark?")))
        return;
    const long row = FirstSelectedRow(m_bookmarkedList);
    if (row < 0)
        return;
    if (m_bookmarkedPresets && size_t(row) < m_bookmarkedPresets->size()) {
        m_bookmarkedPresets->erase(m_bookmarkedPresets->begin() + row);
        RefreshPresetList();
    }
}

// Renames the file and then the preset in its slot. True tells the caller that the row may keep
// its new label; false means that the edit must be dropped, also after a rename that replaced
// another file, since the rows were rebuilt by then.
bool CPresetPaletteWnd::RenamePreset(long row, const wxString& theme, const wxString& newName)
{
    const int slot = SelectedTheme();
    if (!IsPresetType(m_itemType) || slot < 0 || row < 0)
        return false;
    Presets& presets = m_themePresets[m_itemType - 1][size_t(slot)];
    if (size_t(row) >= presets.size())
        return false;
    CPreset& preset = presets[size_t(row)];
    const wxString shown = m_allList->GetItemText(row);
    // The unchanged name is tested first, so that leaving the editor without a change shows no
    // message for a shipped theme.
    if (newName == preset.Name || RefusesShippedTheme())
        return false;
    if (IsSafeFileStem(newName)) {
        Tell(FileStemMessage(newName));
        return false;
    }
    const wxString fileName = newName + GetPresetExtension(ItemType(preset.Type), false);
    if (!Ask(_("Are you sure you want rename this preset?")))
        return false;
    const wxString target = JoinFolderPath(GetThemeFolder(theme), fileName);
    const wxString moved = JoinFolderPath(GetThemeFolder(preset.ThemeName), fileName);
    // With the name free the slot is updated in place and no file is read again. Passing false for
    // overwriting makes wxRenameFile fail rather than replace a file that appeared in the
    // meantime.
    if (!wxFileExists(target)) {
        if (!wxRenameFile(preset.Path, moved, false)) {
            Tell(_("Unable to rename."));
            return false;
        }
        if (!preset.IsReadable()) {
            // Still unreadable, under its new name.
            ForgetUnreadableDataFile(preset.Path);
            NoteUnreadableDataFile(moved, preset.Problem);
        }
        preset.Path = moved;
        preset.FileName = fileName;
        preset.Name = newName;
        return true;
    }
    {
        CFileMessageDialog question(m_appTheme, false, nullptr, 8999, _("Copy File"), wxDefaultPosition,
                                    wxSize(400, 300));
        question.SetFileName(fileName);
        if (question.ShowModal() != wxID_YES) {
            m_allList->SetItemText(row, shown);
            return false;
        }
    }
    // The user has agreed to replace the file, so this rename may overwrite.
    if (!wxRenameFile(preset.Path, moved, true)) {
        Tell(_("Unable to rename item."));
        m_allList->SetItemText(row, shown);
        return false;
    }
    // The slot is read again: preset is gone after this.
    const int type = preset.Type;
    const wxString themeName = preset.ThemeName;
    ReloadThemePresets(type, themeName);
    // Entries with the new path were copies of the file just replaced, so they go by path. Entries
    // with the old path go in PruneHistories, as that file no longer exists.
    RemovePresetByPath(m_recentPresets, moved);
    RemovePresetByPath(m_bookmarkedPresets, moved);
    PruneHistories();
    return false;
}

void CPresetPaletteWnd::OnAllListEndLabelEdit(wxListEvent& event)
{
    // The row being edited, which need not be the first selected one; a
    // cancelled edit renames nothing.
    if (event.IsEditCancelled() || event.GetLabel().empty())
        return;
    const int theme = SelectedTheme();
    if (theme < 0)
        return;
    wxString label = event.GetLabel();
    const long row = event.GetIndex();
    // The mark of an unreadable preset is no part of its name.
    if (label.EndsWith(UnreadableMark()))
        label.RemoveLast(UnreadableMark().length());
    // A rename that replaced a file rebuilt the list: the edit must not
    // write its label into the new rows.
    if (!RenamePreset(row, m_themeNames[size_t(theme)], label)) {
        // The veto keeps the grid from writing the typed label, so the row stays as RenamePreset
        // left it.
        event.Veto();
        return;
    }
    const Presets& presets = m_themePresets[m_itemType - 1][size_t(theme)];
    // The accepted label lacks the mark, so the whole label is written here and the grid's own
    // write is vetoed. Editing "Red (unreadable)" to "Blue (unreadable)" renames the preset to
    // "Blue", and the row shows "Blue (unreadable)".
    if (size_t(row) < presets.size() && !presets[size_t(row)].IsReadable()) {
        event.Veto();
        m_allList->SetItemText(row, PresetLabel(presets[size_t(row)]));
    }
}

void CPresetPaletteWnd::OnHistoryBeginLabelEdit(wxListEvent& event)
{
    event.Veto();
}

// Moves the file to the theme chosen in the dialog, replacing one of the same name there, and then
// reads both themes again. Only the current type's slots are touched, as the preset belongs to
// that type.
void CPresetPaletteWnd::MovePreset()
{
    long row = -1;
    CPreset* preset = SelectedPreset(AllPage, &row);
    const int source = SelectedTheme();
    if (!preset || source < 0 || RefusesShippedTheme())
        return;
    // Copied by value, because ReloadPresets below rebuilds m_themeNames and with it the meaning
    // of the index source.
    const wxString sourceName = m_themeNames[size_t(source)];
    wxString target;
    {
        CMovePresetDlg dialog(m_appTheme, nullptr, 8999, _("Move Preset"), wxDefaultPosition, wxSize(400, 300));
        dialog.SetPresetFileName(preset->FileName);
        if (dialog.ShowModal() != wxID_OK)
            return;
        target = dialog.GetThemeName();
    }
    const int type = m_itemType;
    const int targetEntry = FindThemeName(m_themeNames, target);
    const wxString moved = JoinFolderPath(GetThemeFolder(target), preset->FileName);
    // Choosing the preset's own theme gives the same path and counts as done without touching the
    // file.
    const bool done = moved == preset->Path || wxRenameFile(preset->Path, moved, true);
    if (!done)
        Tell(wxString::Format(_("Unable to move the preset to %s."), target));
    // A target that is not listed yet needs the themes listed again. Otherwise both slots are
    // emptied and read from disk, which also holds after a failed move. The preset pointer leads
    // into the source slot and must not be used from here on.
    if (targetEntry < 0) {
        ReloadPresets();
    } else {
        ClearSlot(type, source);
        ClearSlot(type, targetEntry);
        LoadThemePresets(type, source);
        // With source and target the same, a second load would append each preset twice.
        if (targetEntry != source)
            LoadThemePresets(type, targetEntry);
    }
    const int entry = FindChoiceEntry(*m_themeChoice, sourceName);
    if (entry >= 0)
        m_themeChoice->SetSelection(entry);
    // What the moved file replaced is no longer the preset the histories copied. Entries with the
    // old path are dropped by PruneHistories.
    if (done)
        RemovePresetByPath(m_recentPresets, moved);
    if (done)
        RemovePresetByPath(m_bookmarkedPresets, moved);
    PruneHistories();
    RefreshPresetList();
}

void CPresetPaletteWnd::NewTheme()
{
    wxString name;
    {
        CNewThemeDlg dialog(m_appTheme, nullptr, 8999, _("New Theme"), wxDefaultPosition, wxSize(400, 300));
        dialog.SetMode(CNewThemeDlg::Theme);
        if (dialog.ShowModal() != wxID_OK)
            return;
        name = dialog.GetEnteredName();
    }
    ReloadPresets();
    // ReloadPresets has put the choice on its first entry, so the new theme is looked up by the
    // name taken from the dialog.
    const int entry = FindChoiceEntry(*m_themeChoice, name);
    if (entry >= 0)
        m_themeChoice->SetSelection(entry);
}

// Removes the theme's folder with everything in it, presets of all types included. The shipped
// themes are refused before the question is asked.
void CPresetPaletteWnd::DeleteTheme()
{
    if (RefusesShippedTheme() || !Ask(_("Are you sure you want to delete this Theme? Deleting a theme also deletes all presets in the "
               "theme.")))
        return;
    const int theme = SelectedTheme();
    if (theme < 0)
        return;
    // The path is built before ReloadPresets replaces the names, and the message below still needs
    // it.
    const wxString folder = GetThemeFolder(m_themeNames[size_t(theme)]);
    std::error_code error;
    {
        wxBusyCursor busy;
        // Links inside are removed themselves, never followed: nothing
        // outside the theme's folder goes with it.
        std::filesystem::remove_all(std::filesystem::path(std::string(folder.fn_str())), error);
    }
    // The error code form of remove_all reports failures here instead of throwing. Part of the
    // folder may be gone by then, so the lists are rebuilt and the histories pruned in either
    // case.
    if (error)
        Tell(wxString::Format(_("Unable to delete the theme folder %s."), folder));
    ReloadPresets();
    PruneHistories();
    RefreshPresetList();
}

void CPresetPaletteWnd::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case ID_PRESETS_NEW_THEME: NewTheme(); break;
    case ID_PRESETS_DELETE_THEME: DeleteTheme(); break;
    case ID_PRESETS_BOOKMARK: BookmarkPreset(); break;
    case ID_PRESETS_MOVE: MovePreset(); break;
    case ID_PRESETS_DELETE: DeletePreset(); break;
    case ID_PRESETS_DELETE_BOOKMARK: DeleteBookmark(); break;
    default: break;
    }
}

// Pairs of a command id and whether it is allowed on the current page. No selected preset gives no
// pairs, and OnContextMenu then shows no menu.
std::vector<std::pair<int, bool>> CPresetPaletteWnd::ContextMenuEntries() const
{
    if (!HasSelectedPreset())
        return {};
    return {{ID_PRESETS_MENU_BOOKMARK, CanBookmark()},
            {ID_PRESETS_MENU_DELETE, CanDelete()},
            {ID_PRESETS_MENU_MOVE, CanMove()},
            {ID_PRESETS_MENU_RENAME, CanRename()}};
}

void CPresetPaletteWnd::OnContextMenu(wxContextMenuEvent& event)
{
    const std::vector<std::pair<int, bool>> entries = ContextMenuEntries();
    if (!entries.empty()) {
        wxPoint point = event.GetPosition();
        // A menu key gives no position, and the default is passed on so that PopupMenu picks the
        // place. A mouse click comes in screen coordinates, while PopupMenu takes the pane's own.
        point = point == wxDefaultPosition ? wxDefaultPosition : ScreenToClient(point);
        wxMenu menu;
        menu.Append(ID_PRESETS_MENU_BOOKMARK, _("Bookmark"));
        menu.AppendSeparator();
        menu.Append(ID_PRESETS_MENU_DELETE, _("Delete"));
        menu.Append(ID_PRESETS_MENU_MOVE, _("Move"));
        menu.Append(ID_PRESETS_MENU_RENAME, _("Rename"));
        for (const auto& [id, enabled] : entries)
            menu.Enable(id, enabled);
        menu.Bind(wxEVT_MENU, &CPresetPaletteWnd::OnContextMenuCommand, this);
        // PopupMenu returns after the menu has closed, so the menu can live on the stack.
        PopupMenu(&menu, point);
    }
    event.Skip();
}

void CPresetPaletteWnd::OnContextMenuCommand(wxCommandEvent& event)
{
    RunContextCommand(event.GetId());
}

// Checks the page again for deleting, where one id serves two commands: the file on "All", the
// entry on "Bookmarked".
void CPresetPaletteWnd::RunContextCommand(int id)
{
    switch (id) {
    case ID_PRESETS_MENU_BOOKMARK: BookmarkPreset(); break;
    case ID_PRESETS_MENU_DELETE:
        if (m_page == AllPage)
            DeletePreset();
        else if (m_page == BookmarkedPage)
            DeleteBookmark();
        break;
    case ID_PRESETS_MENU_MOVE: MovePreset(); break;
    case ID_PRESETS_MENU_RENAME: {
        const long row = FirstSelectedRow(m_allList);
        // This just opens the label editor. The renaming follows when the edit ends, through
        // OnAllListEndLabelEdit and RenamePreset.
        if (m_page == AllPage && row >= 0)
            m_allList->EditLabel(row);
        break;
    }
    default: break;
    }
}
