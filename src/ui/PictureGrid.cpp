/*
 * Shows labelled pictures in a vertically scrolled grid of equal cells and reports selection,
 * focus, activation and label edits as list events. The items sit in one vector; the current item,
 * the selection anchor and the item being edited are indexes into it, with -1 for none, so
 * inserting and deleting must adjust them. Relayout turns the cell size and client width into
 * columns and rows, and painting, hit testing and scrolling all rely on its result. Events are
 * handled synchronously, so a handler may change the items in the middle of an operation.
 */
#include "ui/PictureGrid.h"

#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/imaglist.h>
#include <wx/listbase.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CPictureGrid, wxScrolledCanvas);

CPictureGrid::CPictureGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

CPictureGrid::~CPictureGrid()
{
    // A pending label edit must not fire for a grid that is being destroyed.
    m_editTimer.Stop();
}

bool CPictureGrid::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // wxWANTS_CHARS brings the arrows, Tab and Enter to OnKeyDown instead of dialog navigation,
    // which is why that method has to handle Tab itself.
    if (!wxScrolledCanvas::Create(parent, id, pos, size, style | wxVSCROLL | wxWANTS_CHARS))
        return false;
    // The buffered paint DC in OnPaint needs this style; OnPaint clears the whole background
    // itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT));
    ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);
    // The wheel is turned into whole rows here, not the helper's lines.
    DisableKeyboardScrolling();
    // SetOwner gives the timer its id, so it must come before the Bind below that reads the id.
    m_editTimer.SetOwner(this);
    Bind(wxEVT_PAINT, &CPictureGrid::OnPaint, this);
    Bind(wxEVT_SIZE, &CPictureGrid::OnSize, this);
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN})
        Bind(type, &CPictureGrid::OnMouse, this);
    Bind(wxEVT_MOUSEWHEEL, &CPictureGrid::OnWheel, this);
    Bind(wxEVT_KEY_DOWN, &CPictureGrid::OnKeyDown, this);
    Bind(wxEVT_SET_FOCUS, &CPictureGrid::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &CPictureGrid::OnFocus, this);
    Bind(wxEVT_TIMER, &CPictureGrid::OnEditTimer, this, m_editTimer.GetId());
    Relayout();
    return true;
}

bool CPictureGrid::SetFont(const wxFont& font)
{
    if (!wxScrolledCanvas::SetFont(font))
        return false;
    // Label widths depend on the font and must be measured again before the cells are laid out.
    MeasureLabels();
    Relayout();
    return true;
}

// ---- the items ---------------------------------------------------------------------

void CPictureGrid::SetImageList(wxImageList* images, int which)
{
    if (which != wxIMAGE_LIST_NORMAL)
        return;
    // Only the pointer is stored and the destructor does not free it, so the list must stay alive
    // while the grid uses it.
    m_images = images;
    Relayout();
}

wxImageList* CPictureGrid::GetImageList(int which) const
{
    return which == wxIMAGE_LIST_NORMAL ? m_images : nullptr;
}

long CPictureGrid::InsertItem(long index, const wxString& label, int image)
{
    // An open editor refers to its item by index, which the insertion could shift, so the edit is
    // cancelled first. Its end event may change the items, hence the index is clamped only
    // afterwards; -1 inserts at the front.
    FinishEdit(false);
    index = std::clamp(index, 0L, long(m_items.size()));
    m_items.insert(m_items.begin() + index, Item{label, image, false});
    m_labelWidth = std::max(m_labelWidth, LabelWidth(label));
    // Inserting at 2 moves a current item of 2 to 3. An index of -1 is left alone, as the
    // insertion index is at least 0.
    for (long* at : {&m_current, &m_anchor})
        if (*at >= index)
            ++*at;
    Relayout();
    return index;
}

bool CPictureGrid::DeleteItem(long item)
{
    if (!Valid(item))
        return false;
    FinishEdit(false);
    m_items.erase(m_items.begin() + item);
    // The removed label may have been the widest, so all are measured again; an insertion can only
    // widen and needs no such pass.
    MeasureLabels();
    // Deleting item 3 turns a current item of 5 into 4, while a current item of 3 becomes none. No
    // deselection or focus event is sent for the removed item.
    for (long* at : {&m_current, &m_anchor}) {
        if (*at == item)
            *at = -1;
        else if (*at > item)
            --*at;
    }
    Relayout();
    return true;
}

bool CPictureGrid::DeleteAllItems()
{
    FinishEdit(false);
    m_items.clear();
    m_labelWidth = 0;
    m_current = m_anchor = -1;
    Scroll(0, 0);
    Relayout();
    return true;
}

wxString CPictureGrid::GetItemText(long item, int) const
{
    return Valid(item) ? m_items[size_t(item)].label : wxString();
}

void CPictureGrid::SetItemText(long item, const wxString& text)
{
    if (!Valid(item))
        return;
    m_items[size_t(item)].label = text;
    MeasureLabels();
    Relayout();
}

int CPictureGrid::GetItemImage(long item) const
{
    return Valid(item) ? m_items[size_t(item)].image : -1;
}

bool CPictureGrid::GetItem(wxListItem& info) const
{
    const long item = info.GetId();
    if (!Valid(item))
        return false;
    info.SetText(m_items[size_t(item)].label);
    info.SetImage(m_items[size_t(item)].image);
    info.SetState(GetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED));
    return true;
}

// Searches without regard to case, from the item after start to the end and without wrapping; a
// start of -1 covers all items.
long CPictureGrid::FindItem(long start, const wxString& text, bool partial) const
{
    const wxString lower = text.Lower();
    for (long i = std::max(start + 1, 0L); i < long(m_items.size()); ++i) {
        const wxString label = m_items[size_t(i)].label.Lower();
        if (partial ? label.StartsWith(lower) : label == lower)
            return i;
    }
    return wxNOT_FOUND;
}

// ---- states --------------------------------------------------------------------------

bool CPictureGrid::SendEvent(wxEventType type, long item, const wxPoint& point)
{
    wxListEvent event(type, GetId());
    event.SetEventObject(this);
    event.m_itemIndex = item;
    event.m_item.m_itemId = item;
    event.m_item.m_text = GetItemText(item);
    event.m_item.m_image = GetItemImage(item);
    event.m_pointDrag = point;
    GetEventHandler()->ProcessEvent(event);
    return event.IsAllowed();
}

void CPictureGrid::Select(long item, bool on)
{
    // A state that does not change sends no event, so callers may select or deselect whole ranges
    // freely.
    if (!Valid(item) || m_items[size_t(item)].selected == on)
        return;
    // The state is stored before the event, so a handler that asks the grid sees the new
    // selection.
    m_items[size_t(item)].selected = on;
    RefreshItem(item);
    SendEvent(on ? wxEVT_LIST_ITEM_SELECTED : wxEVT_LIST_ITEM_DESELECTED, item);
}

void CPictureGrid::ChangeCurrent(long item)
{
    if (item == m_current)
        return;
    const long old = m_current;
    // Stored before the repaints and the event, so that both already see the new current item. An
    // item of -1 clears it without an event.
    m_current = item;
    RefreshItem(old);
    RefreshItem(item);
    if (Valid(item))
        SendEvent(wxEVT_LIST_ITEM_FOCUSED, item);
}

// The others are deselected first, so a handler of the final selection event finds one selected
// item, not two.
void CPictureGrid::SelectOnly(long item)
{
    // A handler may change the items: every index is checked as it is used.
    for (long i = 0; i < long(m_items.size()); ++i)
        if (i != item)
            Select(i, false);
    ChangeCurrent(item);
    Select(item, true);
}

// Takes its ends in either order: 5 and 2 select items 2 to 5. The current item and the anchor are
// left to the caller.
void CPictureGrid::SelectRange(long from, long to)
{
    if (from > to)
        std::swap(from, to);
    for (long i = 0; i < long(m_items.size()); ++i)
        if (i < from || i > to)
            Select(i, false);
    for (long i = from; i <= to; ++i)
        Select(i, true);
}

bool CPictureGrid::SetItemState(long item, long state, long stateMask)
{
    if (!Valid(item))
        return false;
    // Only the bits named in the mask change. Clearing the focus of an item that is not the
    // current one leaves the current item as it is.
    if (stateMask & wxLIST_STATE_FOCUSED)
        ChangeCurrent((state & wxLIST_STATE_FOCUSED) ? item : (m_current == item ? -1 : m_current));
    // The focus event just sent may have removed the item, hence the second check.
    if ((stateMask & wxLIST_STATE_SELECTED) && Valid(item)) {
        const bool on = (state & wxLIST_STATE_SELECTED) != 0;
        if (IsSingleSel() && on) {
            // One selected item, which is the current one.
            for (long i = 0; i < long(m_items.size()); ++i)
                if (i != item)
                    Select(i, false);
            ChangeCurrent(item);
        }
        Select(item, on);
        if (on)
            m_anchor = item;
    }
    return true;
}

int CPictureGrid::GetItemState(long item, long stateMask) const
{
    if (!Valid(item))
        return 0;
    int state = 0;
    if ((stateMask & wxLIST_STATE_SELECTED) && m_items[size_t(item)].selected)
        state |= wxLIST_STATE_SELECTED;
    if ((stateMask & wxLIST_STATE_FOCUSED) && item == m_current)
        state |= wxLIST_STATE_FOCUSED;
    return state;
}

int CPictureGrid::GetSelectedItemCount() const
{
    return int(std::count_if(m_items.begin(), m_items.end(), [](const Item& i) { return i.selected; }));
}

// Starts after the given item, so -1 begins at the first and passing back each result walks all
// matches. With both state bits set, either one is enough; the geometry argument is ignored.
long CPictureGrid::GetNextItem(long item, int, int state) const
{
    for (long i = std::max(item + 1, 0L); i < long(m_items.size()); ++i) {
        if (state == wxLIST_STATE_DONTCARE || ((state & wxLIST_STATE_SELECTED) && m_items[size_t(i)].selected) ||
            ((state & wxLIST_STATE_FOCUSED) && i == m_current))
            return i;
    }
    return -1;
}

// ---- the layout ------------------------------------------------------------------------

int CPictureGrid::Border() const
{
    return FromDIP(4);
}

int CPictureGrid::Gap() const
{
    return FromDIP(6);
}

// The image list's size is taken as it is; the fallback of 32 by 32 is scaled to the display and
// serves a missing list or one without a size.
wxSize CPictureGrid::PictureSize() const
{
    if (m_images) {
        const wxSize size = m_images->GetSize();
        if (size.x > 0 && size.y > 0)
            return size;
    }
    return FromDIP(wxSize(32, 32));
}

wxSize CPictureGrid::GetCellSize() const
{
    const wxSize picture = PictureSize();
    const int gap = Gap();
    // As wide as the widest label, up to twice the picture's width.
    const int label = std::min(m_labelWidth + gap, 2 * picture.x);
    return wxSize(std::max(picture.x + 2 * gap, label), gap + picture.y + gap / 2 + GetCharHeight() + gap);
}

int CPictureGrid::LabelWidth(const wxString& label) const
{
    return label.empty() ? 0 : GetTextExtent(label).x;
}

void CPictureGrid::MeasureLabels()
{
    m_labelWidth = 0;
    for (const Item& item : m_items)
        m_labelWidth = std::max(m_labelWidth, LabelWidth(item.label));
}

int CPictureGrid::CellStride() const
{
    // The room a row leaves is shared between its cells.
    const int width = GetClientSize().x - 2 * Border();
    const int cell = GetCellSize().x;
    // With a client width of 300, a border of 4 and cells of 64, four columns share 292, so the
    // stride is 73. The test for 0 guards the division before a layout has set the columns.
    return m_columns > 0 ? std::max(cell, width / m_columns) : cell;
}

void CPictureGrid::Relayout()
{
    const wxSize cell = GetCellSize();
    const wxSize client = GetClientSize();
    // At least one column is kept however narrow the window is, since item positions are found by
    // dividing by this number.
    m_columns = std::max(1, (client.x - 2 * Border()) / std::max(cell.x, 1));
    // Rounds up: 10 items in 4 columns give 13 / 4 = 3 rows.
    const int rows = (GetItemCount() + m_columns - 1) / m_columns;
    // One scroll unit is one row, so GetViewStart().y and the argument of Scroll are row numbers
    // throughout. The horizontal rate of 0 turns sideways scrolling off.
    SetScrollRate(0, cell.y);
    SetVirtualSize(client.x, rows * cell.y + 2 * Border());
    // The least height follows the cells (a new picture size).
    if (m_keepShownRows && GetMinClientSize() != DoGetBestClientSize()) {
        InvalidateBestSize();
        SetMinClientSize(DoGetBestClientSize());
    }
    Refresh();
}

void CPictureGrid::SetShownRows(int rows)
{
    m_shownRows = std::max(1, rows);
    m_keepShownRows = true;
    Relayout();
}

wxSize CPictureGrid::DoGetBestClientSize() const
{
    const wxSize cell = GetCellSize();
    return wxSize(cell.x + 2 * Border(), m_shownRows * cell.y + 2 * Border());
}

bool CPictureGrid::GetItemRect(long item, wxRect& rect, int code) const
{
    if (!Valid(item))
        return false;
    const wxSize cell = GetCellSize();
    const int stride = CellStride();
    const int column = int(item % m_columns);
    const int row = int(item / m_columns);
    // The result is in client coordinates and may lie outside the window after scrolling. With a
    // stride of 73, cells 64 by 62 and four columns, item 5 stands in column 1 of row 1, at 4 + 73
    // + 4 = 81 across and 66 down when unscrolled.
    wxPoint origin = CalcScrolledPosition(wxPoint(Border() + column * stride + (stride - cell.x) / 2,
                                                  Border() + row * cell.y));
    const wxRect bounds(origin, cell);
    const wxSize picture = PictureSize();
    const int gap = Gap();
    switch (code) {
    case wxLIST_RECT_ICON: rect = wxRect(origin + wxPoint(gap, gap), picture); break;
    case wxLIST_RECT_LABEL:
        rect = wxRect(bounds.x + 1, bounds.y + gap + picture.y + gap / 2, bounds.width - 2, GetCharHeight());
        break;
    default: rect = bounds; break;
    }
    return true;
}

long CPictureGrid::HitTest(const wxPoint& point, int& flags, long* column) const
{
    if (column)
        *column = 0;
    flags = wxLIST_HITTEST_NOWHERE;
    const wxPoint at = CalcUnscrolledPosition(point) - wxPoint(Border(), Border());
    const wxSize cell = GetCellSize();
    const int stride = CellStride();
    // Integer division rounds toward zero, so a point in the left or top border would otherwise
    // count as column or row 0.
    if (at.x < 0 || at.y < 0)
        return wxNOT_FOUND;
    const int c = at.x / stride;
    const int r = at.y / cell.y;
    const long item = long(r) * m_columns + c;
    // The division can leave a strip right of the last column. At a client width of 302, four
    // strides of 73 fill 292 of 294 pixels, and a point in the last two would give column 4, the
    // first item of the next row.
    if (c >= m_columns || !Valid(item))
        return wxNOT_FOUND;
    wxRect rect;
    // The stride includes the space between cells, so the point must also lie in the cell itself.
    GetItemRect(item, rect);
    if (!rect.Contains(point))
        return wxNOT_FOUND;
    if (!IsWhollyShown(rect))
        return wxNOT_FOUND;
    flags = wxLIST_HITTEST_ONITEM;
    return item;
}

bool CPictureGrid::IsWhollyShown(const wxRect& cell) const
{
    // A row cut by the bottom edge is left out where a whole one fits.
    const int bottom = GetClientSize().y;
    if (cell.GetBottom() < bottom)
        return true;
    // In a window lower than one cell the top row is still accepted, though cut; otherwise nothing
    // could be seen or clicked. Painting and hit testing share this rule, so a row left undrawn
    // cannot be clicked.
    return cell.y <= Border() && cell.y < bottom;
}

bool CPictureGrid::EnsureVisible(long item)
{
    if (!Valid(item))
        return false;
    const int rowHeight = GetCellSize().y;
    const int row = int(item / m_columns);
    // Counts whole rows only. With 3 shown from row 2, asking for row 6 scrolls to row 4, the
    // least move that brings it in.
    const int shown = std::max(1, (GetClientSize().y - 2 * Border()) / std::max(rowHeight, 1));
    int first = GetViewStart().y;
    if (row < first)
        first = row;
    else if (row >= first + shown)
        first = row - shown + 1;
    if (first != GetViewStart().y)
        Scroll(0, first);
    return true;
}

void CPictureGrid::RefreshItem(long item)
{
    // An index without an item, such as -1 for no current one, is ignored, so callers need no
    // check.
    wxRect rect;
    if (GetItemRect(item, rect))
        RefreshRect(rect.Inflate(2));
}

// ---- drawing -----------------------------------------------------------------------

void CPictureGrid::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetFont(GetFont());
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const wxColour highlightText = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
    const bool focused = HasFocus();
    for (long i = 0; i < long(m_items.size()); ++i) {
        wxRect bounds;
        GetItemRect(i, bounds);
        // Rows above the window are passed over; the first one not shown below ends the loop, as
        // later items lie in the same row or lower.
        if (bounds.GetBottom() < 0)
            continue;
        if (!IsWhollyShown(bounds))
            break;
        const Item& item = m_items[size_t(i)];
        wxRect picture, label;
        GetItemRect(i, picture, wxLIST_RECT_ICON);
        GetItemRect(i, label, wxLIST_RECT_LABEL);
        // An image index outside the list leaves the picture blank, but the label is still drawn.
        if (m_images && item.image >= 0 && item.image < m_images->GetImageCount())
            m_images->Draw(item.image, dc, picture.x, picture.y, wxIMAGELIST_DRAW_TRANSPARENT);
        // The 4 pixels held back are the 2 on each side that the highlight behind the text adds. A
        // text 40 wide in a label of 62 gets a ground 44 wide starting 9 in, and the text starts
        // 11 in.
        const wxString text = wxControl::Ellipsize(item.label, dc, wxELLIPSIZE_END, label.width - 4);
        const wxSize extent = dc.GetTextExtent(text);
        const wxRect textRect(label.x + (label.width - extent.x) / 2 - 2, label.y, extent.x + 4, label.height);
        if (item.selected) {
            dc.SetPen(wxPen(highlight, FromDIP(2)));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(picture.Inflate(FromDIP(2)));
            if (!text.empty()) {
                dc.SetPen(*wxTRANSPARENT_PEN);
                dc.SetBrush(wxBrush(highlight));
                dc.DrawRectangle(textRect);
            }
        }
        dc.SetTextForeground(item.selected ? highlightText : GetForegroundColour());
        dc.DrawText(text, textRect.x + 2, textRect.y);
        if (focused && i == m_current)
            wxRendererNative::Get().DrawFocusRect(this, dc, bounds.Deflate(1));
    }
}

void CPictureGrid::OnSize(wxSizeEvent& event)
{
    // The number of columns may change and move the current item to another row, so it is brought
    // back into view after the layout.
    Relayout();
    if (m_current >= 0)
        EnsureVisible(m_current);
    event.Skip();
}

// Serves both gaining and losing the focus: the focus rectangle is drawn only while the grid has
// it.
void CPictureGrid::OnFocus(wxFocusEvent& event)
{
    RefreshItem(m_current);
    event.Skip();
}

// ---- the mouse and the keys ----------------------------------------------------------

void CPictureGrid::OnMouse(wxMouseEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN) {
        // Done before the hit test, because accepting a label can change the cell widths and so
        // which item lies under the pointer.
        FinishEdit(true);
        SetFocus();
    }
    int flags = 0;
    const long item = HitTest(event.GetPosition(), flags);
    if (type == wxEVT_LEFT_DOWN) {
        m_editTimer.Stop();
        // Read before this click changes the selection: only a press on the item that was already
        // current and alone selected may open the editor on release.
        m_clickOnSelected = Valid(item) && item == m_current && GetSelectedItemCount() == 1 &&
                            m_items[size_t(item)].selected;
        if (!Valid(item)) {
            if (!IsSingleSel() && !event.ControlDown())
                for (long i = 0; i < long(m_items.size()); ++i)
                    Select(i, false);
            return;
        }
        if (!IsSingleSel() && event.ControlDown()) {
            ChangeCurrent(item);
            Select(item, !m_items[size_t(item)].selected);
            m_anchor = item;
        } else if (!IsSingleSel() && event.ShiftDown() && Valid(m_anchor)) {
            ChangeCurrent(item);
            SelectRange(m_anchor, item);
        } else {
            SelectOnly(item);
            m_anchor = item;
        }
        return;
    }
    if (type == wxEVT_LEFT_UP) {
        if (m_clickOnSelected && item == m_current && Valid(item) && HasFlag(kEditLabels)) {
            m_editPending = item;
            // The edit waits for the double-click time, so that a second click can still stop the
            // timer and activate the item instead. The lower bound of 100 also covers a metric the
            // system does not supply, reported as -1.
            m_editTimer.StartOnce(std::max(100, wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC)));
        }
        m_clickOnSelected = false;
        return;
    }
    if (type == wxEVT_LEFT_DCLICK) {
        m_editTimer.Stop();
        if (Valid(item))
            SendEvent(wxEVT_LIST_ITEM_ACTIVATED, item);
        return;
    }
    // The right button selects an item not yet selected, then asks for its
    // menu.
    if (Valid(item) && !m_items[size_t(item)].selected) {
        SelectOnly(item);
        m_anchor = item;
    }
    SendEvent(wxEVT_LIST_ITEM_RIGHT_CLICK, Valid(item) ? item : -1, event.GetPosition());
}

void CPictureGrid::OnEditTimer(wxTimerEvent&)
{
    // If the current item has changed while the timer ran, no editor opens.
    if (Valid(m_editPending) && m_editPending == m_current)
        EditLabel(m_editPending);
    m_editPending = -1;
}

void CPictureGrid::OnWheel(wxMouseEvent& event)
{
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || event.GetWheelDelta() <= 0) {
        event.Skip();
        return;
    }
    // One row a notch, the rows kept whole.
    m_wheel += double(event.GetWheelRotation()) / event.GetWheelDelta();
    const int rows = int(m_wheel);
    if (rows == 0)
        return;
    m_wheel -= rows;
    Scroll(0, std::max(0, GetViewStart().y - rows));
}

void CPictureGrid::MoveTo(long item, bool extend)
{
    if (m_items.empty())
        return;
    // Callers may pass a target beyond either end, such as -1 for Left on the first item.
    item = std::clamp(item, 0L, long(m_items.size()) - 1);
    if (extend && !IsSingleSel() && Valid(m_anchor)) {
        ChangeCurrent(item);
        SelectRange(m_anchor, item);
    } else {
        SelectOnly(item);
        m_anchor = item;
    }
    EnsureVisible(item);
}

void CPictureGrid::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    {
        wxListEvent keyEvent(wxEVT_LIST_KEY_DOWN, GetId());
        keyEvent.SetEventObject(this);
        keyEvent.m_code = key;
        keyEvent.m_itemIndex = m_current;
        // The key goes to the list's handlers first; it is swallowed only when one handled the
        // event and vetoed it.
        if (GetEventHandler()->ProcessEvent(keyEvent) && !keyEvent.IsAllowed())
            return;
    }
    const long columns = m_columns;
    const long shownRows =
        std::max(1, (GetClientSize().y - 2 * Border()) / std::max(GetCellSize().y, 1));
    const long from = Valid(m_current) ? m_current : -1;
    const bool extend = event.ShiftDown();
    switch (key) {
    case WXK_LEFT:
        MoveTo(from < 0 ? 0 : from - 1, extend);
        return;
    case WXK_RIGHT:
        MoveTo(from < 0 ? 0 : from + 1, extend);
        return;
    case WXK_UP:
        // No row above: the current item stays.
        MoveTo(from < 0 ? 0 : (from >= columns ? from - columns : from), extend);
        return;
    case WXK_DOWN:
        MoveTo(from < 0 ? 0 : (from + columns < GetItemCount() ? from + columns : from), extend);
        return;
    case WXK_PAGEUP:
        // Stops at the top row of the same column: from item 9 with 4 columns and 3 rows shown, 9
        // - 12 is below 0 and item 1 is taken.
        MoveTo(from < 0 ? 0 : std::max(from % columns, from - columns * shownRows), extend);
        return;
    case WXK_PAGEDOWN: {
        long to = from < 0 ? 0 : from + columns * shownRows;
        // Steps back row by row to keep the column. With 10 items in 4 columns and 3 rows shown,
        // item 1 aims at 13 and lands on 9. Clamping alone could end in another column.
        while (to >= GetItemCount() && to - columns >= from)
            to -= columns;
        MoveTo(to, extend);
        return;
    }
    case WXK_HOME: MoveTo(0, extend); return;
    case WXK_END: MoveTo(GetItemCount() - 1, extend); return;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        if (Valid(m_current))
            SendEvent(wxEVT_LIST_ITEM_ACTIVATED, m_current);
        return;
    case WXK_F2:
        if (Valid(m_current))
            EditLabel(m_current);
        return;
    case WXK_TAB:
        Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
        return;
    default: break;
    }
    if (event.GetModifiers() == wxMOD_CONTROL && key == 'A' && !IsSingleSel()) {
        for (long i = 0; i < long(m_items.size()); ++i)
            Select(i, true);
        return;
    }
    event.Skip();
}

// ---- label editing -----------------------------------------------------------------

wxTextCtrl* CPictureGrid::EditLabel(long item)
{
    if (!Valid(item) || !HasFlag(kEditLabels))
        return nullptr;
    // Only one editor exists at a time, so an open one is accepted first. This and the begin event
    // can both run handlers, hence the item is checked again below.
    FinishEdit(true);
    if (!SendEvent(wxEVT_LIST_BEGIN_LABEL_EDIT, item) || !Valid(item))
        return nullptr;
    // Must come before the label's rectangle is read, because scrolling moves it.
    EnsureVisible(item);
    wxRect label;
    GetItemRect(item, label, wxLIST_RECT_LABEL);
    const int height = std::max(label.height + FromDIP(8), GetCharHeight() + FromDIP(10));
    const int width = std::max(label.width, GetCharWidth() * 12);
    // The editor is centred on the label: one 62 wide at 81 gets an editor 84 wide at 81 + 31 - 42
    // = 70. It is then pushed inside the window, or to 0 when it is wider than that.
    label = wxRect(label.x + label.width / 2 - width / 2, label.y - (height - label.height) / 2, width, height);
    label.x = std::clamp(label.x, 0, std::max(0, GetClientSize().x - label.width));
    m_editItem = item;
    m_editor = new wxTextCtrl(this, wxID_ANY, m_items[size_t(item)].label, label.GetPosition(), label.GetSize(),
                              wxTE_PROCESS_ENTER);
    m_editor->SelectAll();
    m_editor->SetFocus();
    m_editor->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { FinishEdit(true); });
    m_editor->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& key) {
        if (key.GetKeyCode() == WXK_ESCAPE)
            FinishEdit(false);
        else
            key.Skip();
    });
    m_editor->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& focus) {
        focus.Skip();
        // Not from within the editor's own focus change.
        CallAfter([this] { FinishEdit(true); });
    });
    return m_editor;
}

void CPictureGrid::FinishEdit(bool accept)
{
    // Does nothing without an open editor, so callers and the delayed focus handler can call it at
    // any time. The flag stops a handler of the end event from entering again, for instance by
    // inserting an item.
    if (!m_editor || m_finishing)
        return;
    m_finishing = true;
    wxTextCtrl* editor = m_editor;
    // The text and the item are copied out before the members are cleared, since the event and the
    // label change below still need them.
    const wxString text = editor->GetValue();
    const long item = m_editItem;
    m_editor = nullptr;
    m_editItem = -1;
    editor->Hide();
    // The editor may be the window whose event brought us here.
    CallAfter([editor] { editor->Destroy(); });
    if (Valid(item)) {
        wxListEvent event(wxEVT_LIST_END_LABEL_EDIT, GetId());
        event.SetEventObject(this);
        event.m_itemIndex = item;
        event.m_item.m_itemId = item;
        event.m_item.m_text = text;
        // A cancelled edit sends the end event too, marked as such. The item still has its old
        // label at that point; the new one is stored only if the edit was accepted, no handler
        // vetoed it and the item still exists.
        event.SetEditCanceled(!accept);
        GetEventHandler()->ProcessEvent(event);
        if (accept && event.IsAllowed() && Valid(item))
            SetItemText(item, text);
    }
    // The focus comes back from the editor, not from where the user took it.
    if (!FindFocus() || FindFocus() == editor)
        SetFocus();
    m_finishing = false;
}
