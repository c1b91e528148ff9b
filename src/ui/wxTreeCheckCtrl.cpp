#include "ui/wxTreeCheckCtrl.h"

#include "render/DataFolders.h"
#include "ui/ResourceBitmap.h"

#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/log.h>
#include <wx/renderer.h>

#include <utility>
#include <vector>

wxBEGIN_EVENT_TABLE(wxTreeCheckCtrl, wxTreeCtrl)
    EVT_TREE_STATE_IMAGE_CLICK(wxID_ANY, wxTreeCheckCtrl::OnStateImageClick)
wxEND_EVENT_TABLE()

wxTreeCheckCtrl::wxTreeCheckCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxTreeCtrl(parent, id, pos, size, style, wxDefaultValidator, wxASCII_STR(wxTreeCtrlNameStr))
{
    CreateCheckBoxImages();
}

wxTreeCheckCtrl::~wxTreeCheckCtrl() = default;

void wxTreeCheckCtrl::CreateCheckBoxImages()
{
    wxRendererNative& renderer = wxRendererNative::Get();
    const wxSize size = renderer.GetCheckBoxSize(this);
    auto* images = new wxImageList(size.x, size.y, true, 1);
    for (int flags : {0, int(wxCONTROL_CHECKED)}) {
        wxBitmap box(size.x, size.y);
        {
            wxMemoryDC dc(box);
            dc.SetBackground(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
            dc.Clear();
            renderer.DrawCheckBox(this, dc, wxRect(size), flags);
        }
        images->Add(box);
    }
    AssignStateImageList(images);
}

wxString wxTreeCheckCtrl::EyeImageName(int colourSet, bool open)
{
    return wxString(wxS("/Dialog Buttons/")) + (colourSet ? wxS("Orange") : wxS("Blue")) +
           (open ? wxS("/EyeLayer") : wxS("/NoeyeLayer")) + wxS(".png");
}

bool wxTreeCheckCtrl::SetEyeImages(int colourSet)
{
    const wxBitmap hidden = LoadResourceBitmap(EyeImageName(colourSet, false));
    const wxBitmap shown = LoadResourceBitmap(EyeImageName(colourSet, true));
    // An image list sized from a bad bitmap would show nothing (or the wrong
    // image for a state): keep the images the tree has.
    if (!hidden.IsOk() || !shown.IsOk() || hidden.GetSize() != shown.GetSize()) {
        wxLogWarning(_("The eye images in \"%s\" could not be read; layers keep check boxes."),
                     GetResourceFolder() + wxS("/Dialog Buttons/") + (colourSet ? wxS("Orange") : wxS("Blue")));
        return false;
    }
    auto* images = new wxImageList(hidden.GetWidth(), hidden.GetHeight(), true, 1);
    images->Add(hidden);
    images->Add(shown);
    AssignStateImageList(images);
    return true;
}

void wxTreeCheckCtrl::SetCheck(const wxTreeItemId& item, int state)
{
    if (!item.IsOk() || (state != STATE_OFF && state != STATE_ON))
        return;
    if (GetItemState(item) != state)
        SetItemState(item, state);
}

bool wxTreeCheckCtrl::ResetCheck(const wxTreeItemId& item)
{
    if (!item.IsOk())
        return false;
    SetItemState(item, STATE_OFF);
    return true;
}

int wxTreeCheckCtrl::GetCheck(const wxTreeItemId& item) const
{
    return item.IsOk() ? GetItemState(item) : STATE_NONE;
}

int wxTreeCheckCtrl::CountVisibleCheckItems() const
{
    const wxTreeItemId root = GetRootItem();
    if (!root.IsOk())
        return 0;
    // Depth first from the root, entering only expanded items. Children are
    // walked with cookies: the tree finds an item's next sibling by
    // searching its parent's children, which would make long runs of
    // siblings quadratic.
    int count = 0;
    auto counts = [this](const wxTreeItemId& item) {
        const int state = GetItemState(item);
        return state == STATE_OFF || state == STATE_ON;
    };
    count += counts(root);
    std::vector<std::pair<wxTreeItemId, wxTreeItemIdValue>> open;
    if (IsExpanded(root)) {
        wxTreeItemIdValue cookie;
        const wxTreeItemId first = GetFirstChild(root, cookie);
        if (first.IsOk())
            open.emplace_back(first, cookie);
    }
    while (!open.empty()) {
        auto& [item, cookie] = open.back();
        const wxTreeItemId current = item;
        count += counts(current);
        item = GetNextChild(GetItemParent(current), cookie);
        if (!item.IsOk())
            open.pop_back();
        if (IsExpanded(current)) {
            wxTreeItemIdValue childCookie;
            const wxTreeItemId child = GetFirstChild(current, childCookie);
            if (child.IsOk())
                open.emplace_back(child, childCookie);
        }
    }
    return count;
}

wxTreeItemId wxTreeCheckCtrl::FindChildByText(const wxTreeItemId& parent, const wxString& text) const
{
    if (!parent.IsOk())
        return wxTreeItemId();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk(); child = GetNextChild(parent, cookie))
        if (GetItemText(child) == text)
            return child;
    return wxTreeItemId();
}

void wxTreeCheckCtrl::OnStateImageClick(wxTreeEvent& event)
{
    // The owner's handler for the same click reads the new state.
    SetItemState(event.GetItem(), wxTREE_ITEMSTATE_NEXT);
    event.Skip();
}
