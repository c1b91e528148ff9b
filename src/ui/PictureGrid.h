// A grid of pictures with their labels under them, laid out in rows that
// wrap at the control's width and scrolled vertically by whole rows: no
// picture is cut at the right, nothing scrolls sideways, and a row that
// the bottom edge would cut is left for the scroll bar to bring up (unless
// not even one row fits). The pictures
// come from an image list (not owned); every cell has the list's picture
// size and the widest label's width, up to twice the picture's (a longer
// label is ellipsized).
//
// It answers the calls of an icon-mode list control that its users make
// (items inserted with a label and an image, states, the next selected
// item, rectangles, hit tests, label editing) and sends the same list
// events (wxEVT_LIST_ITEM_SELECTED, _DESELECTED, _FOCUSED, _ACTIVATED,
// _RIGHT_CLICK, _KEY_DOWN, _BEGIN_LABEL_EDIT, _END_LABEL_EDIT), a
// selection changed by a call included, so that handlers written for such
// a list keep working. The keys: the arrows move by one picture (Left,
// Right) and by one row (Up, Down), Page Up and Page Down by the rows in
// sight, Home and End to the first and last; Shift extends a multiple
// selection, Ctrl+A selects all there; Return activates; F2 edits the
// label where the style allows it, as does a second click on the one
// selected picture.
#pragma once

#include <wx/scrolwin.h>
#include <wx/timer.h>

#include <vector>

class wxImageList;
class wxListItem;
class wxTextCtrl;

class CPictureGrid : public wxScrolledCanvas {
public:
    // Styles (with the window styles, such as the border).
    static constexpr long kSingleSel = 0x0001;
    static constexpr long kEditLabels = 0x0002;

    CPictureGrid() = default;
    CPictureGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0);
    ~CPictureGrid() override;
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // The pictures' list (not owned; null shows labels only). which is the
    // list control's kind of list and only its normal list is kept.
    void SetImageList(wxImageList* images, int which = 0);
    wxImageList* GetImageList(int which = 0) const;

    long InsertItem(long index, const wxString& label, int image = -1);
    bool DeleteItem(long item);
    bool DeleteAllItems();
    int GetItemCount() const { return int(m_items.size()); }
    wxString GetItemText(long item, int column = 0) const;
    void SetItemText(long item, const wxString& text);
    int GetItemImage(long item) const;
    // The text, image and state of the item info.GetId() names.
    bool GetItem(wxListItem& info) const;
    // The first item from start + 1 whose label is the text (in any
    // letter case with partial, as its beginning), or wxNOT_FOUND.
    long FindItem(long start, const wxString& text, bool partial = false) const;

    // wxLIST_STATE_SELECTED and wxLIST_STATE_FOCUSED.
    bool SetItemState(long item, long state, long stateMask);
    int GetItemState(long item, long stateMask) const;
    int GetSelectedItemCount() const;
    // The next item after item (-1: from the first) having the state
    // (wxLIST_STATE_DONTCARE: any); geometry is wxLIST_NEXT_ALL.
    long GetNextItem(long item, int geometry = 0, int state = 0) const;
    bool EnsureVisible(long item);

    // In client coordinates: the cell (wxLIST_RECT_BOUNDS), the picture
    // (wxLIST_RECT_ICON) or the label (wxLIST_RECT_LABEL).
    bool GetItemRect(long item, wxRect& rect, int code = 0) const;
    // The item at a point of the client area, or wxNOT_FOUND; flags take
    // wxLIST_HITTEST_ONITEM or wxLIST_HITTEST_NOWHERE.
    long HitTest(const wxPoint& point, int& flags, long* column = nullptr) const;

    // Starts editing an item's label (when kEditLabels is set and no
    // handler vetoes the begin event); the editor, or null.
    wxTextCtrl* EditLabel(long item);
    wxTextCtrl* GetEditControl() const { return m_editor; }

    // The pictures in a row at the present width, the size of a cell.
    int GetColumnCount() const { return m_columns; }
    wxSize GetCellSize() const;
    // The least client height shows this many whole rows, and the least
    // width one picture, whatever size the pictures have.
    void SetShownRows(int rows);

    bool SetFont(const wxFont& font) override;
    bool AcceptsFocus() const override { return true; }
    bool AcceptsFocusFromKeyboard() const override { return true; }

protected:
    wxSize DoGetBestClientSize() const override;

private:
    struct Item {
        wxString label;
        int image = -1;
        bool selected = false;
    };

    bool IsSingleSel() const { return HasFlag(kSingleSel); }
    bool Valid(long item) const { return item >= 0 && item < long(m_items.size()); }
    int Border() const;
    int Gap() const;
    wxSize PictureSize() const;
    int LabelWidth(const wxString& label) const;
    void MeasureLabels();
    // The cells' left edge and the room between cells in a row.
    int CellStride() const;
    void Relayout();
    // Whether a cell's rectangle (in client coordinates) is drawn: the rows
    // shown are whole ones.
    bool IsWhollyShown(const wxRect& cell) const;
    void RefreshItem(long item);
    bool SendEvent(wxEventType type, long item, const wxPoint& point = wxDefaultPosition);
    // Selection state of one item; sends the event when it changed.
    void Select(long item, bool on);
    void SelectOnly(long item);
    void SelectRange(long from, long to);
    void ChangeCurrent(long item);
    // Moves the current item as a key asks, with the selection following.
    void MoveTo(long item, bool extend);
    void FinishEdit(bool accept);

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnEditTimer(wxTimerEvent& event);

    std::vector<Item> m_items;
    wxImageList* m_images = nullptr;
    long m_current = -1;
    long m_anchor = -1;
    int m_columns = 1;
    int m_labelWidth = 0;
    int m_shownRows = 1;
    bool m_keepShownRows = false;
    double m_wheel = 0;
    // A second click on the one selected item edits its label after the
    // double-click time, unless a double click activates it meanwhile.
    wxTimer m_editTimer;
    long m_editPending = -1;
    bool m_clickOnSelected = false;
    wxTextCtrl* m_editor = nullptr;
    long m_editItem = -1;
    bool m_finishing = false;

    wxDECLARE_DYNAMIC_CLASS(CPictureGrid);
};
