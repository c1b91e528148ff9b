/*
 * Edits the automatic labels of a map's items: label styles by kind (shown, font, opacity) and a
 * switch for each listed item. Styles are changed in the working copy m_styles, while the switches
 * are written to the items at once. Choosing a kind sets m_currentType, and UpdateControls shows
 * its style and rebuilds the tree; the style handlers carry edits back and stand aside while
 * m_showing is set. Tree nodes hold no pointer to their item, so FillItemTree, OnSelectAll and
 * OnTreeStateImageClick pair the two by position and have to walk m_items in the same order, in
 * which entry 0 is the canvas.
 */
#include "ui/ItemAutoLabelDlg.h"

#include "items/base/Item.h"
#include "items/base/ParentItem.h"
#include "records/ItemProperties.h"
#include "ui/FieldWidth.h"
#include "ui/NumericField.h"
#include "ui/SmallDialog.h"
#include "ui/wxColourPickerInvalidCtrl.h"
#include "ui/wxComboSlider.h"
#include "ui/wxFontChoice.h"
#include "ui/wxTreeCheckCtrl.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

// Built once, at first use, and constant afterwards. An entry's position in the choice is its
// index in this list, which OnItemTypeChanged relies on. A negative labelStyle keeps a type out.
const std::vector<ItemType>& CItemAutoLabelDlg::GetKinds()
{
    static const std::vector<ItemType> kinds =
        GetTypesWhere([](const ItemTypeRow& row) { return row.labelStyle >= 0; });
    return kinds;
}

namespace {

const wxString kPercent = wxS("%d%%");

// The name of a kind in the kind list, translated.
wxString KindName(ItemType type)
{
    return wxGetTranslation(GetItemTypeName(type));
}

wxString ItemName(CItem* item)
{
    const CItemProperties* properties = item ? item->GetProperties() : nullptr;
    return properties ? wxString(properties->GetName().GetName()) : wxString();
}

}  // namespace

CItemAutoLabelDlg::CItemAutoLabelDlg(int theme, int color, wxWindow* parent, wxWindowID id,
                                     const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
    : m_theme(theme), m_color(color)
{
    CreateSmallDialog(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
}

// ---- building ----------------------------------------------------------------------------------------------

void CItemAutoLabelDlg::CreateControls()
{
    // Apart from the opacity's focus handler, the handlers are bound after the controls are
    // filled, so events raised by the filling do not reach them.
    const long centred = wxALL | wxALIGN_CENTER_VERTICAL;
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* kindRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(kindRow, 0, wxALL, 5);
    kindRow->Add(new wxStaticText(this, wxID_STATIC, _("Item Type")), 0, centred, 5);
    m_kind = new wxChoice(this, ID_AUTO_LABEL_KIND);
    for (ItemType type : GetKinds())
        m_kind->Append(KindName(type));
    // This entry and the m_currentType set at the end are chosen separately; they name the same
    // kind only while Landmass comes first in GetKinds().
    m_kind->SetSelection(0);
    kindRow->Add(m_kind, 0, centred, 5);

    m_box = new wxStaticBox(this, ID_AUTO_LABEL_BOX, _("Label Properties"));
    auto* boxSizer = new wxStaticBoxSizer(m_box, wxHORIZONTAL);
    top->Add(boxSizer, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    auto* grid = new wxFlexGridSizer(5, 2, 0, 0);
    boxSizer->Add(grid, 0, wxALL, 5);
    m_show = new wxCheckBox(m_box, ID_AUTO_LABEL_SHOW, _("Enable Labels"));
    m_show->SetValue(false);
    grid->Add(m_show, 0, centred, 5);
    grid->Add(5, 5, 0, centred | wxALIGN_CENTER_HORIZONTAL, 5);
    grid->Add(new wxStaticText(m_box, wxID_STATIC, _("Font")), 0, centred, 5);
    m_face = new wxFontChoice(m_box, ID_AUTO_LABEL_FACE, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                              wxCB_READONLY);
    grid->Add(m_face, 0, centred, 5);
    grid->Add(new wxStaticText(m_box, wxID_STATIC, _("Font Size")), 0, centred, 5);
    m_size = new wxComboBox(m_box, ID_AUTO_LABEL_SIZE, wxString(), wxDefaultPosition, wxSize(FromDIP(55), -1),
                            LabelFontSizeEntries(), wxCB_DROPDOWN);
    AddFieldRange(*m_size, CNumberRange{kMinFontSize, kMaxFontSize, wxS("%d"), wxString()});
    grid->Add(m_size, 0, centred, 5);
    grid->Add(new wxStaticText(m_box, wxID_STATIC, _("Font Color")), 0, centred, 5);
    m_colour = new wxColourPickerInvalidCtrl(m_theme, m_color, m_box, ID_AUTO_LABEL_COLOUR, *wxBLACK,
                                             wxDefaultPosition, FromDIP(wxSize(55, 26)));
    grid->Add(m_colour, 0, centred, 5);
    grid->Add(new wxStaticText(m_box, wxID_STATIC, _("Font Opacity")), 0, centred, 5);
    m_opacity = new wxComboSlider(m_box, ID_AUTO_LABEL_OPACITY, wxString(), wxDefaultPosition,
                                  wxSize(FromDIP(55), -1), wxTE_PROCESS_ENTER);
    grid->Add(m_opacity, 0, centred, 5);
    auto* treeColumn = new wxBoxSizer(wxVERTICAL);
    boxSizer->Add(treeColumn, 0, wxALL | wxEXPAND, 5);
    m_selectAll = new wxCheckBox(m_box, ID_AUTO_LABEL_SELECT_ALL, _("Select All"));
    m_selectAll->SetValue(false);
    treeColumn->Add(m_selectAll, 0, wxALL, 5);
    m_tree = new wxTreeCheckCtrl(m_box, ID_AUTO_LABEL_TREE, wxDefaultPosition, FromDIP(wxSize(200, 200)),
                                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT);
    treeColumn->Add(m_tree, 1, wxALL | wxEXPAND, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 5);
    buttons->Add(new wxButton(this, ID_AUTO_LABEL_OK, _("OK")), 0, centred, 5);
    SetAffirmativeId(ID_AUTO_LABEL_OK);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, centred, 5);

    m_face->SetPopupMaxHeight(300);
    m_face->SetFaceEnumFlag(true);
    m_face->FillFaceNames();
    m_opacity->SetRange(kMinOpacity, kMaxOpacity);
    m_opacity->SetSuffix(wxS("%"));
    // Focus events do not climb to the parent window, so this handler is bound on the field
    // itself, not on the dialog by id.
    m_opacity->Bind(wxEVT_KILL_FOCUS, &CItemAutoLabelDlg::OnFontOpacityKillFocus, this);

    Bind(wxEVT_CHOICE, &CItemAutoLabelDlg::OnItemTypeChanged, this, ID_AUTO_LABEL_KIND);
    Bind(wxEVT_CHECKBOX, &CItemAutoLabelDlg::OnEnableLabels, this, ID_AUTO_LABEL_SHOW);
    Bind(wxEVT_COMBOBOX, &CItemAutoLabelDlg::OnFontFace, this, ID_AUTO_LABEL_FACE);
    Bind(wxEVT_COMBOBOX, &CItemAutoLabelDlg::OnFontSizeSelected, this, ID_AUTO_LABEL_SIZE);
    Bind(wxEVT_TEXT, &CItemAutoLabelDlg::OnFontSizeText, this, ID_AUTO_LABEL_SIZE);
    Bind(wxEVT_COLOURPICKER_CHANGED, &CItemAutoLabelDlg::OnFontColour, this, ID_AUTO_LABEL_COLOUR);
    Bind(wxEVT_TEXT, &CItemAutoLabelDlg::OnFontOpacityText, this, ID_AUTO_LABEL_OPACITY);
    Bind(wxEVT_CHECKBOX, &CItemAutoLabelDlg::OnSelectAll, this, ID_AUTO_LABEL_SELECT_ALL);
    Bind(wxEVT_TREE_STATE_IMAGE_CLICK, &CItemAutoLabelDlg::OnTreeStateImageClick, this);
    Bind(wxEVT_BUTTON, &CItemAutoLabelDlg::OnOK, this, ID_AUTO_LABEL_OK);

    if (m_theme != 0)
        ApplyThemeColours(m_theme);
    // UpdateControls reads the kind for both the style and the tree, so it has to be set first.
    m_currentType = ItemType::Landmass;
    m_itemsChanged = false;
    UpdateControls();
    m_controlsCreated = true;
}

void CItemAutoLabelDlg::ApplyThemeColours(int theme)
{
    ApplyDialogTheme(*this, theme, true);
    Refresh();
}

// ---- showing the kind --------------------------------------------------------------------------------------

int CItemAutoLabelDlg::CurrentStyle() const
{
    return CLabelStyleSet::GetStyleIndex(m_currentType);
}

void CItemAutoLabelDlg::SetLabelStyles(const CLabelStyleSet& styles)
{
    // A copy, so the caller's styles stay untouched while the dialog is open. The refresh also
    // refills the tree from m_items.
    m_styles = styles;
    UpdateControls();
}

void CItemAutoLabelDlg::UpdateControls()
{
    // m_showing marks the span in which code writes the controls; without it the style handlers
    // could store values back into m_styles while they are only being shown. The tree is filled
    // outside it, as its click handler does not consult the flag.
    const int style = CurrentStyle();
    const CFontProp font = m_styles.GetFont(style);
    m_showing = true;
    m_show->SetValue(m_styles.IsShown(style));
    m_face->SetSelectedFace(font.GetFace());
    // The colour is packed as alpha, red, green, blue: 0xFF336699 gives red 0x33, green 0x66 and
    // blue 0x99. The alpha is not shown, since the opacity has a field of its own.
    const uint32_t argb = font.GetColor();
    m_colour->SetColour(wxColour((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, 0xFF));
    const wxString size = wxString::Format(wxS("%0.0f"), font.GetSize());
    // A size found in the drop-down list is selected there, another is written as text. The
    // selection is cleared before that, since clearing it can also empty the edit part.
    const int entry = m_size->FindString(size, false);
    if (entry != wxNOT_FOUND) {
        m_size->SetSelection(entry);
    } else {
        m_size->SetSelection(wxNOT_FOUND);
        m_size->ChangeValue(size);
    }
    m_opacity->ChangeValue(wxString::Format(kPercent, m_styles.GetOpacity(style)));
    wxString kind;
    for (ItemType type : GetKinds())
        if (type == m_currentType)
            kind = KindName(type);
    m_box->SetLabel(kind + _(" Label Properties"));
    m_showing = false;
    FillItemTree();
    m_selectAll->SetValue(AreAllItemsChecked());
}

std::vector<CItem*>* CItemAutoLabelDlg::ChildrenOf(size_t index) const
{
    auto* parent = dynamic_cast<CParentItem*>(m_items[index]);
    return parent ? parent->GetChildrenOfType(int(m_currentType)) : nullptr;
}

size_t CItemAutoLabelDlg::FirstParentIndex() const
{
    if (m_currentType == ItemType::Landmass)
        return 0;
    // size_t(-1) plus one wraps to 0, so the search starts with the canvas.
    return NextParentIndex(size_t(-1));
}

size_t CItemAutoLabelDlg::NextParentIndex(size_t index) const
{
    if (m_currentType == ItemType::Landmass)
        return index + 1;
    // Finds the next item that has children of the current kind; m_items.size() marks the end.
    // With child counts 2, 0 and 3 the walk visits 0 and 2 and ends at 3. An index found here can
    // be given to ChildrenOf and the result dereferenced without a test.
    for (size_t next = index + 1; next < m_items.size(); ++next) {
        const std::vector<CItem*>* children = ChildrenOf(next);
        if (children && !children->empty())
            return next;
    }
    return m_items.size();
}

void CItemAutoLabelDlg::FillItemTree()
{
    m_tree->DeleteAllItems();
    m_tree->Refresh();
    const wxTreeItemId root = m_tree->AddRoot(wxString());
    auto addItem = [this](const wxTreeItemId& parent, CItem* item) {
        const wxTreeItemId node = m_tree->AppendItem(parent, ItemName(item));
        m_tree->ResetCheck(node);
        m_tree->SetCheck(node, item->GetShowAutoLabel() ? wxTreeCheckCtrl::STATE_ON : wxTreeCheckCtrl::STATE_OFF);
    };
    if (m_currentType == ItemType::Landmass) {
        // Landmasses stand directly under the hidden root. The canvas at index 0 is left out, so
        // the first node is m_items[1].
        for (size_t i = 1; i < m_items.size(); ++i)
            addItem(root, m_items[i]);
    } else {
        // Other kinds are grouped by the parent that holds them, one leaf for each child in list
        // order. Only the leaves are given an item's switch as their check.
        for (size_t i = FirstParentIndex(); i < m_items.size(); i = NextParentIndex(i)) {
            const wxTreeItemId group = m_tree->AppendItem(root, i == 0 ? _("Canvas") : ItemName(m_items[i]));
            for (CItem* child : *ChildrenOf(i))
                addItem(group, child);
        }
    }
    m_tree->ExpandAll();
}

bool CItemAutoLabelDlg::AreAllItemsChecked() const
{
    // Looks at the check marks, not at the items. A tree without entries counts as all checked,
    // one without a root does not.
    const wxTreeItemId root = m_tree->GetRootItem();
    if (!root.IsOk())
        return false;
    wxTreeItemIdValue cookie;
    wxTreeItemId first = m_tree->GetFirstChild(root, cookie);
    if (!first.IsOk())
        return true;
    // The first node speaks for all: FillItemTree makes either groups with at least one leaf each,
    // or plain nodes only.
    const bool grouped = m_tree->ItemHasChildren(first);
    for (wxTreeItemId node = first; node.IsOk(); node = m_tree->GetNextChild(root, cookie)) {
        if (!grouped) {
            if (m_tree->GetCheck(node) != wxTreeCheckCtrl::STATE_ON)
                return false;
            continue;
        }
        wxTreeItemIdValue inner;
        for (wxTreeItemId leaf = m_tree->GetFirstChild(node, inner); leaf.IsOk();
             leaf = m_tree->GetNextChild(node, inner))
            if (m_tree->GetCheck(leaf) != wxTreeCheckCtrl::STATE_ON)
                return false;
    }
    return true;
}

// ---- the user's edits --------------------------------------------------------------------------------------

void CItemAutoLabelDlg::OnItemTypeChanged(wxCommandEvent& event)
{
    // Nothing has to be saved before the switch, as accepted edits are already in m_styles. An
    // entry out of range keeps the current kind.
    const int entry = event.GetInt();
    if (entry >= 0 && size_t(entry) < GetKinds().size())
        m_currentType = GetKinds()[size_t(entry)];
    UpdateControls();
}

void CItemAutoLabelDlg::OnEnableLabels(wxCommandEvent&)
{
    if (!m_showing)
        m_styles.SetShown(CurrentStyle(), m_show->GetValue());
}

void CItemAutoLabelDlg::OnFontFace(wxCommandEvent&)
{
    if (m_showing)
        return;
    // The font is changed as a local copy and stored back whole, so size and colour survive a new
    // face. The other font handlers work the same way.
    CFontProp font = m_styles.GetFont(CurrentStyle());
    font.SetFace(m_face->GetSelectedFace());
    m_styles.SetFont(CurrentStyle(), font);
}

void CItemAutoLabelDlg::OnFontSizeSelected(wxCommandEvent&)
{
    if (m_showing || m_size->GetSelection() == wxNOT_FOUND)
        return;
    CFontProp font = m_styles.GetFont(CurrentStyle());
    font.SetSize(double(ParseFieldNumber(m_size->GetString(unsigned(m_size->GetSelection())))));
    m_styles.SetFont(CurrentStyle(), font);
}

void CItemAutoLabelDlg::OnFontSizeText(wxCommandEvent&)
{
    if (m_showing)
        return;
    // A number may be half typed, so a size outside the limits is passed over without a message
    // and m_styles keeps the last accepted one.
    const int size = ParseFieldNumber(m_size->GetValue());
    if (size < kMinFontSize || size > kMaxFontSize)
        return;
    CFontProp font = m_styles.GetFont(CurrentStyle());
    font.SetSize(double(size));
    m_styles.SetFont(CurrentStyle(), font);
}

void CItemAutoLabelDlg::OnFontColour(wxColourPickerEvent& event)
{
    if (m_showing)
        return;
    // The reverse of the unpacking in UpdateControls: red 0x33, green 0x66 and blue 0x99 become
    // 0xFF336699. The casts come before the shifts so that the arithmetic stays unsigned.
    const wxColour colour = event.GetColour();
    CFontProp font = m_styles.GetFont(CurrentStyle());
    // Opaque: the transparency is the kind's opacity.
    font.SetColor(0xFF000000u | (uint32_t(colour.Red()) << 16) | (uint32_t(colour.Green()) << 8) | colour.Blue());
    m_styles.SetFont(CurrentStyle(), font);
}

void CItemAutoLabelDlg::OnFontOpacityText(wxCommandEvent&)
{
    if (m_showing)
        return;
    const int opacity = ParseFieldNumber(m_opacity->GetValue());
    if (opacity >= kMinOpacity && opacity <= kMaxOpacity && opacity != m_styles.GetOpacity(CurrentStyle()))
        m_styles.SetOpacity(CurrentStyle(), opacity);
}

void CItemAutoLabelDlg::OnFontOpacityKillFocus(wxFocusEvent& event)
{
    event.Skip();
    if (!m_controlsCreated)
        return;
    const int stored = m_styles.GetOpacity(CurrentStyle());
    int value = ParseFieldNumber(m_opacity->GetValue());
    if (value != stored) {
        // OnFontOpacityText ignores values out of range, so such a value still differs from the
        // stored one here. It is reported, then replaced by the limit it passed and stored.
        if (value < kMinOpacity || value > kMaxOpacity) {
            wxMessageBox(RangeMessage(CNumberRange{kMinOpacity, kMaxOpacity, kPercent, wxString(), wxOK}),
                         wxS("Quillmere"), wxOK | wxICON_ERROR, nullptr);
            value = value < kMinOpacity ? kMinOpacity : kMaxOpacity;
        }
        m_styles.SetOpacity(CurrentStyle(), value);
    }
    // The text is rewritten even when the value is unchanged, so that a plain 75 becomes 75%. The
    // flag keeps this from coming back as an edit.
    m_showing = true;
    m_opacity->ChangeValue(wxString::Format(kPercent, value));
    m_showing = false;
}

void CItemAutoLabelDlg::OnSelectAll(wxCommandEvent&)
{
    const bool on = m_selectAll->GetValue();
    const wxTreeItemId root = m_tree->GetRootItem();
    if (!root.IsOk())
        return;
    wxTreeItemIdValue cookie;
    wxTreeItemId node = m_tree->GetFirstChild(root, cookie);
    if (!node.IsOk()) {
        m_selectAll->SetValue(false);
        return;
    }
    const int state = on ? wxTreeCheckCtrl::STATE_ON : wxTreeCheckCtrl::STATE_OFF;
    if (m_tree->ItemHasChildren(node)) {
        // Groups and parent indices advance together in the order FillItemTree made them. This
        // holds only while m_currentType and the items' children are the same as when the tree was
        // filled.
        for (size_t i = FirstParentIndex(); i < m_items.size() && node.IsOk(); i = NextParentIndex(i)) {
            const std::vector<CItem*>& children = *ChildrenOf(i);
            wxTreeItemIdValue inner;
            size_t k = 0;
            for (wxTreeItemId leaf = m_tree->GetFirstChild(node, inner); leaf.IsOk() && k < children.size();
                 leaf = m_tree->GetNextChild(node, inner), ++k) {
                m_tree->SetCheck(leaf, state);
                children[k]->SetShowAutoLabel(on);
            }
            node = m_tree->GetNextChild(root, cookie);
        }
    } else {
        // k starts at 1 to pass over the canvas, which has no node here.
        for (size_t k = 1; node.IsOk() && k < m_items.size(); node = m_tree->GetNextChild(root, cookie), ++k) {
            m_tree->SetCheck(node, state);
            m_items[k]->SetShowAutoLabel(on);
        }
    }
    // Set even when the items had this state already: it reports a write, not a difference.
    m_itemsChanged = true;
}

void CItemAutoLabelDlg::OnTreeStateImageClick(wxTreeEvent& event)
{
    event.Skip();
    const wxTreeItemId clicked = event.GetItem();
    if (!clicked.IsOk())
        return;
    const bool on = m_tree->GetCheck(clicked) == wxTreeCheckCtrl::STATE_ON;
    const wxTreeItemId root = m_tree->GetRootItem();
    const wxTreeItemId parent = m_tree->GetItemParent(clicked);
    bool matched = false;
    wxTreeItemIdValue cookie;
    if (parent == root) {
        // Counts along the top-level nodes to find the item: for the third node k has reached 3,
        // so m_items[3] is written.
        size_t k = 1;
        for (wxTreeItemId node = m_tree->GetFirstChild(root, cookie); node.IsOk() && k < m_items.size();
             node = m_tree->GetNextChild(root, cookie), ++k)
            if (node == clicked) {
                m_items[k]->SetShowAutoLabel(on);
                matched = true;
                break;
            }
    } else {
        wxTreeItemId group = m_tree->GetFirstChild(root, cookie);
        for (size_t i = FirstParentIndex(); i < m_items.size() && group.IsOk() && !matched;
             i = NextParentIndex(i), group = m_tree->GetNextChild(root, cookie)) {
            // continue still runs the loop's step, so i and group move on together until the
            // clicked leaf's parent is found.
            if (group != parent)
                continue;
            const std::vector<CItem*>& children = *ChildrenOf(i);
            wxTreeItemIdValue inner;
            size_t k = 0;
            for (wxTreeItemId leaf = m_tree->GetFirstChild(group, inner); leaf.IsOk() && k < children.size();
                 leaf = m_tree->GetNextChild(group, inner), ++k)
                if (leaf == clicked) {
                    children[k]->SetShowAutoLabel(on);
                    matched = true;
                    break;
                }
            break;
        }
    }
    if (matched)
        m_itemsChanged = true;
    m_selectAll->SetValue(AreAllItemsChecked());
}

void CItemAutoLabelDlg::OnOK(wxCommandEvent&)
{
    EndModal(wxID_OK);
}

bool EditLabelStylesWithDialog(int theme, int color, CLabelStyleSet& styles, const std::vector<CItem*>& items,
                               bool& itemsChanged)
{
    // The items have to begin with the canvas, followed by the landmasses, because the dialog
    // tells them apart by position alone. They are used while the dialog is open and have to
    // outlive ShowModal.
    CItemAutoLabelDlg dialog(theme, color, nullptr, ID_ITEM_AUTO_LABEL_DLG, _("Item Labels"), wxDefaultPosition,
                             wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    dialog.SetItems(items);
    dialog.SetLabelStyles(styles);
    const bool ok = dialog.ShowModal() == wxID_OK;
    // The switches were written to the items, whatever the answer.
    itemsChanged = dialog.GetItemsChanged();
    // After Cancel the styles are as before, yet itemsChanged can be true, so a false return does
    // not mean that nothing changed.
    if (ok)
        styles = dialog.GetLabelStyles();
    return ok;
}
