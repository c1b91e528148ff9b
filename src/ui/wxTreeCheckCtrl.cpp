/*
 * Shows a tree whose rows carry a two-state image, a check box or an eye, and puts off work until
 * a row needs it. A new row's state and text fitting wait in m_held until the row is painted,
 * hit-tested, measured or changed, when ApplyHeld hands them to the base tree. Children can wait
 * too: m_unmade keeps a count and a function for an item, which MakeUnmadeChildren runs once.
 * These maps are keyed by item id, so each way of deleting rows has to clear their entries.
 */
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
    EVT_TREE_DELETE_ITEM(wxID_ANY, wxTreeCheckCtrl::OnDeleteItem)
    EVT_PAINT(wxTreeCheckCtrl::OnPaint)
wxEND_EVENT_TABLE()

wxTreeCheckCtrl::wxTreeCheckCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxTreeCtrl(parent, id, pos, size, style, wxDefaultValidator, wxASCII_STR(wxTreeCtrlNameStr))
{
    CreateCheckBoxImages();
}

// Leaves the tree without state images, for an owner that calls SetEyeImages next; that call makes
// the check boxes itself if the eyes cannot be loaded.
wxTreeCheckCtrl::wxTreeCheckCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                 EyesFirst)
    : wxTreeCtrl(parent, id, pos, size, style, wxDefaultValidator, wxASCII_STR(wxTreeCtrlNameStr))
{
}

wxTreeCheckCtrl::~wxTreeCheckCtrl() = default;

void wxTreeCheckCtrl::CreateCheckBoxImages()
{
    wxRendererNative& renderer = wxRendererNative::Get();
    const wxSize size = renderer.GetCheckBoxSize(this);
    auto* images = new wxImageList(size.x, size.y, true, 1);
    // The order sets the state numbers: image 0 is unchecked, image 1 checked. SetEyeImages adds
    // its pair in the same order, so states keep their meaning when the images are exchanged.
    for (int flags : {0, int(wxCONTROL_CHECKED)}) {
        wxBitmap box(size.x, size.y);
        {
            // The inner block ends the DC, which lets go of the bitmap before it is copied into
            // the list.
            wxMemoryDC dc(box);
            dc.SetBackground(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
            dc.Clear();
            renderer.DrawCheckBox(this, dc, wxRect(size), flags);
        }
        images->Add(box);
    }
    // The tree owns an assigned list and frees the one it replaces.
    AssignStateImageList(images);
}

// Set 0 with open false gives "/Dialog Buttons/Blue/NoeyeLayer.png"; any other set takes the
// Orange folder.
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
        // Only a tree that has no images yet gets check boxes; one with eyes from an earlier call
        // keeps them.
        if (!GetStateImageList())
            CreateCheckBoxImages();
        return false;
    }
    auto* images = new wxImageList(hidden.GetWidth(), hidden.GetHeight(), true, 1);
    images->Add(hidden);
    images->Add(shown);
    AssignStateImageList(images);
    return true;
}

// The state is only noted in m_held, so adding many rows costs no state change for each. A state
// other than off or on gives a plain row with nothing held.
wxTreeItemId wxTreeCheckCtrl::AppendCheckItem(const wxTreeItemId& parent, const wxString& text, int state,
                                              bool fitWhenShown)
{
    const wxTreeItemId item = AppendItem(parent, text);
    if (item.IsOk() && (state == STATE_OFF || state == STATE_ON))
        m_held[item.GetID()] = Held{state, fitWhenShown};
    return item;
}

namespace {

// Takes the deletion events of a tree emptied whole, each row's in turn,
// before the tree's handlers and its parents see them; other events pass.
class CRowDeletionSink : public wxEvtHandler {
public:
    // Returning true ends the handling of a deletion event, so OnDeleteItem does not run for these
    // rows; DeleteAllItems has to clear the maps itself.
    bool ProcessEvent(wxEvent& event) override
    {
        return event.GetEventType() == wxEVT_TREE_DELETE_ITEM || wxEvtHandler::ProcessEvent(event);
    }
};

}  // namespace

void wxTreeCheckCtrl::DeleteAllItems()
{
    // Nothing but the held states listens to the rows of a whole tree
    // going, and those go first: each row's event would cost more than the
    // row.
    m_held.clear();
    m_unmade.clear();
    m_versions.clear();
    CRowDeletionSink sink;
    PushEventHandler(&sink);
    wxTreeCtrl::DeleteAllItems();
    // The sink lives on the stack, so it is popped without being deleted, and before it goes out
    // of scope.
    PopEventHandler(false);
}

// A row that has already taken its state is held again with that same state, so that only its text
// changes when it is next shown.
void wxTreeCheckCtrl::FitWhenShown(const wxTreeItemId& item)
{
    if (!item.IsOk())
        return;
    const auto found = m_held.find(item.GetID());
    if (found != m_held.end())
        found->second.fit = true;
    else
        m_held.emplace(item.GetID(), Held{GetItemState(item), true});
}

void wxTreeCheckCtrl::ReserveCheckItems(size_t more)
{
    // The argument counts rows to come, on top of those held now.
    m_held.reserve(m_held.size() + more);
}

// Hands a row what was held back for it, once; a row with nothing held is left alone.
void wxTreeCheckCtrl::ApplyHeld(const wxTreeItemId& item)
{
    const auto found = m_held.find(item.GetID());
    if (found == m_held.end())
        return;
    const Held held = found->second;
    // The entry goes before the fitter runs: a fitter that asks for the row's rectangle comes
    // through GetBoundingRect, which would otherwise call back here without end.
    m_held.erase(found);
    if (held.fit && m_fitter) {
        const wxString text = GetItemText(item);
        const wxString fitted = m_fitter(item, text);
        if (fitted != text)
            SetItemText(item, fitted);
    }
    SetItemState(item, held.state);
}

// Gives the rows inside the window their held state and text just before they are drawn. Rows
// scrolled out of sight stay held.
void wxTreeCheckCtrl::ApplyToShownRows()
{
    if (m_held.empty() || IsFrozen())
        return;
    // The rows' places are those of the last layout.
    if (m_dirty)
        DoDirtyProcessing();
    const wxTreeItemId root = GetRootItem();
    if (!root.IsOk())
        return;
    const int height = GetClientSize().y;
    // Pre-order over the expanded items, to the first row below the window.
    std::vector<std::pair<wxTreeItemId, wxTreeItemIdValue>> open;
    // Handles one row and puts its first child on the stack if it is expanded; false ends the
    // whole walk.
    auto visit = [&](const wxTreeItemId& item) {
        wxRect row;
        // The base version is called on purpose: the override would apply the held state of each
        // row walked, even those above the window.
        if (!wxTreeCtrl::GetBoundingRect(item, row))
            return true;
        // Rows come in order from top to bottom, so none after this one can be in view.
        if (row.y >= height)
            return false;
        // With rows 20 high, one at y = -10 has its bottom at 9 and is applied; one at y = -40
        // ends at -21 and is passed over, though its children are still walked.
        if (row.GetBottom() >= 0)
            ApplyHeld(item);
        if (IsExpanded(item)) {
            wxTreeItemIdValue cookie;
            const wxTreeItemId child = GetFirstChild(item, cookie);
            if (child.IsOk())
                open.emplace_back(child, cookie);
        }
        return true;
    };
    // A hidden root has no row of its own, so the walk starts at its children.
    if (!HasFlag(wxTR_HIDE_ROOT)) {
        if (!visit(root))
            return;
    } else {
        wxTreeItemIdValue cookie;
        const wxTreeItemId child = GetFirstChild(root, cookie);
        if (child.IsOk())
            open.emplace_back(child, cookie);
    }
    while (!open.empty()) {
        const wxTreeItemId current = open.back().first;
        // The stack entry moves on to the next sibling before the current row is visited, because
        // visit may push onto the vector.
        open.back().first = GetNextChild(GetItemParent(current), open.back().second);
        if (!open.back().first.IsOk())
            open.erase(open.end() - 1);
        // A child pushed by visit goes on top and is walked next.
        if (!visit(current))
            return;
    }
}

void wxTreeCheckCtrl::SetCheck(const wxTreeItemId& item, int state)
{
    if (!item.IsOk() || (state != STATE_OFF && state != STATE_ON))
        return;
    const auto found = m_held.find(item.GetID());
    if (found != m_held.end()) {
        // A change of state is a change of the row: it takes all it was
        // held back.
        found->second.state = state;
        ApplyHeld(item);
        return;
    }
    // An unchanged state is not set again, which spares the row a redraw.
    if (GetItemState(item) != state)
        SetItemState(item, state);
}

// Turns the row off at once and drops whatever was held for it, a pending fit included. False
// means only that the item was invalid.
bool wxTreeCheckCtrl::ResetCheck(const wxTreeItemId& item)
{
    if (!item.IsOk())
        return false;
    m_held.erase(item.GetID());
    SetItemState(item, STATE_OFF);
    return true;
}

// A held state wins, since the base tree does not know it yet.
int wxTreeCheckCtrl::GetCheck(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return STATE_NONE;
    const auto found = m_held.find(item.GetID());
    return found != m_held.end() ? found->second.state : GetItemState(item);
}

wxTreeItemId wxTreeCheckCtrl::DoTreeHitTest(const wxPoint& point, int& flags) const
{
    // A row pointed at is a shown row: it takes its state (and its image)
    // before the answer says where the point lies.
    const wxTreeItemId item = wxTreeCtrl::DoTreeHitTest(point, flags);
    if (item.IsOk() && m_held.count(item.GetID()) != 0) {
        const_cast<wxTreeCheckCtrl*>(this)->ApplyHeld(item);
        // Asked a second time because the new image and text can shift what lies under the point,
        // which would leave the first flags out of date.
        return wxTreeCtrl::DoTreeHitTest(point, flags);
    }
    return item;
}

bool wxTreeCheckCtrl::GetBoundingRect(const wxTreeItemId& item, wxRect& rect, bool textOnly) const
{
    // Whoever asks where a row lies is about to show it or point at it.
    if (item.IsOk() && m_held.count(item.GetID()) != 0)
        const_cast<wxTreeCheckCtrl*>(this)->ApplyHeld(item);
    return wxTreeCtrl::GetBoundingRect(item, rect, textOnly);
}

void wxTreeCheckCtrl::OnPaint(wxPaintEvent& event)
{
    // Runs before the base class draws; Skip then lets its own paint handler do the drawing.
    ApplyToShownRows();
    event.Skip();
}

// An id is the address of its item, so an entry left behind could later be taken for that of a new
// row at the same address.
void wxTreeCheckCtrl::OnDeleteItem(wxTreeEvent& event)
{
    if (!m_held.empty())
        m_held.erase(event.GetItem().GetID());
    if (!m_unmade.empty())
        m_unmade.erase(event.GetItem().GetID());
    if (!m_versions.empty())
        m_versions.erase(event.GetItem().GetID());
    event.Skip();
}

// --- children made when needed --------------------------------------------------------

void wxTreeCheckCtrl::MakeChildrenWhenNeeded(const wxTreeItemId& item, size_t count,
                                             std::function<void(const wxTreeItemId&)> make)
{
    // Only real children count here. A second call before they are made replaces the earlier count
    // and function.
    if (!item.IsOk() || !make || wxTreeCtrl::GetChildrenCount(item, false) != 0)
        return;
    m_unmade[item.GetID()] = Unmade{count, std::move(make)};
    // Shows the expander although no child exists yet.
    SetItemHasChildren(item, true);
}

// Keeps the announced count right while the children are still unmade; otherwise it does nothing.
// The count stops at zero: 5 with a change of -2 gives 3, 1 with -2 gives 0.
void wxTreeCheckCtrl::CountUnmadeChild(const wxTreeItemId& item, int change)
{
    if (!item.IsOk())
        return;
    const auto found = m_unmade.find(item.GetID());
    if (found == m_unmade.end())
        return;
    if (change < 0 && found->second.count < size_t(-change))
        found->second.count = 0;
    else
        found->second.count += change;
}

// The count, the function and the version move together, and the function will later be called
// with the new item. Nothing moves if the target already has real children.
void wxTreeCheckCtrl::MoveUnmadeChildren(const wxTreeItemId& from, const wxTreeItemId& to)
{
    if (!from.IsOk() || !to.IsOk() || wxTreeCtrl::GetChildrenCount(to, false) != 0)
        return;
    const auto found = m_unmade.find(from.GetID());
    if (found == m_unmade.end())
        return;
    // Taken out before the target's entry is added, as adding to the map may invalidate the
    // iterator.
    Unmade moved = std::move(found->second);
    m_unmade.erase(found);
    SetItemHasChildren(from, false);
    m_unmade[to.GetID()] = std::move(moved);
    SetItemHasChildren(to, true);
}

void wxTreeCheckCtrl::MakeUnmadeChildren(const wxTreeItemId& item)
{
    if (!item.IsOk())
        return;
    const auto found = m_unmade.find(item.GetID());
    if (found == m_unmade.end())
        return;
    // Out of the list first: the children go in through the insertions
    // that would make them.
    const std::function<void(const wxTreeItemId&)> make = std::move(found->second.make);
    m_unmade.erase(found);
    // The expander is cleared first, so an item whose function adds nothing ends up without one.
    SetItemHasChildren(item, false);
    make(item);
}

// Counts announced children without making them. For an item whose two children announce 3 and 4,
// the plain count is 0 and the recursive one 7.
size_t wxTreeCheckCtrl::CountUnmadeChildren(const wxTreeItemId& item, bool recursively) const
{
    if (!item.IsOk())
        return 0;
    if (!recursively) {
        const auto found = m_unmade.find(item.GetID());
        return found != m_unmade.end() ? found->second.count : 0;
    }
    size_t count = 0;
    for (const auto& [id, unmade] : m_unmade) {
        // Climbs from each waiting item to the root, the item itself included, and stops at the
        // first match so that each record counts once. The cost grows with the number of records
        // times their depth.
        for (wxTreeItemId at(id); at.IsOk(); at = GetItemParent(at))
            if (at == item) {
                count += unmade.count;
                break;
            }
    }
    return count;
}

void wxTreeCheckCtrl::Expand(const wxTreeItemId& item)
{
    // Made first, so that the base class has rows to open.
    MakeChildren(item);
    wxTreeCtrl::Expand(item);
}

// Children not yet made are dropped without being made, along with their expander and version.
void wxTreeCheckCtrl::DeleteChildren(const wxTreeItemId& item)
{
    if (item.IsOk() && m_unmade.erase(item.GetID()) != 0)
        SetItemHasChildren(item, false);
    if (item.IsOk())
        m_versions.erase(item.GetID());
    wxTreeCtrl::DeleteChildren(item);
}

// While children are unmade the version lives in their record, so it moves with MoveUnmadeChildren
// and goes when the record does. Call this after MakeChildrenWhenNeeded, which starts a new
// record.
void wxTreeCheckCtrl::SetChildrenVersion(const wxTreeItemId& item, uint64_t version)
{
    if (!item.IsOk())
        return;
    if (const auto unmade = m_unmade.find(item.GetID()); unmade != m_unmade.end())
        unmade->second.version = version;
    else
        m_versions[item.GetID()] = version;
}

// Looks in the same order as SetChildrenVersion writes; 0 stands for no version set.
uint64_t wxTreeCheckCtrl::GetChildrenVersion(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return 0;
    if (const auto unmade = m_unmade.find(item.GetID()); unmade != m_unmade.end())
        return unmade->second.version;
    const auto made = m_versions.find(item.GetID());
    return made != m_versions.end() ? made->second : 0;
}

wxTreeItemId wxTreeCheckCtrl::DoInsertItem(const wxTreeItemId& parent, size_t previous, const wxString& text,
                                           int image, int selectedImage, wxTreeItemData* data)
{
    // Waiting children go in before the new one, so that it takes its place among the full set.
    MakeChildren(parent);
    return wxTreeCtrl::DoInsertItem(parent, previous, text, image, selectedImage, data);
}

wxTreeItemId wxTreeCheckCtrl::DoInsertAfter(const wxTreeItemId& parent, const wxTreeItemId& idPrevious,
                                            const wxString& text, int image, int selImage, wxTreeItemData* data)
{
    MakeChildren(parent);
    return wxTreeCtrl::DoInsertAfter(parent, idPrevious, text, image, selImage, data);
}

// Counts rows with a check state whose ancestors are all expanded, whether or not they are
// scrolled into view. An unchecked-type root without a state, expanded over a collapsed checked
// row and an unchecked one, gives 2.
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
        // GetCheck also sees states still held, so rows never painted are counted.
        const int state = GetCheck(item);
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
        // Copied because item refers into the vector, and the pop or push below would leave that
        // reference dangling.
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

// Looks at direct children only and returns the first exact match, case included. The text
// compared is the row's present one, which for a fitted row is the fitted text.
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
    ApplyHeld(event.GetItem());
    // Steps on from the state the tree holds, which is why the held one had to be applied first.
    // With two images the step wraps: a checked row goes from image 1 back to 0.
    SetItemState(event.GetItem(), wxTREE_ITEMSTATE_NEXT);
    event.Skip();
}
