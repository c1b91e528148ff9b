/*
 * Clears selections through two templates, one loop for both control types, which need only offer
 * the same search, state and repaint calls.
 */
#include "ui/ListSelection.h"

#include "ui/PictureGrid.h"

#include <wx/listctrl.h>

namespace {

template <class List>
void DeselectFirst(List& list)
{
    // Starting at -1 includes row 0 in the search; a negative result means nothing is selected.
    const long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row >= 0)
        list.SetItemState(row, 0, wxLIST_STATE_SELECTED);
}

template <class List>
void DeselectAll(List& list)
{
    long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row < 0)
        return;
    list.Freeze();
    // Each search resumes after the row just cleared, so one pass suffices.
    for (; row >= 0; row = list.GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        list.SetItemState(row, 0, wxLIST_STATE_SELECTED);
    list.Thaw();
    list.Refresh(true);
}

}  // namespace

void DeselectFirstListItem(wxGenericListCtrl& list)
{
    DeselectFirst(list);
}

void DeselectFirstListItem(CPictureGrid& grid)
{
    DeselectFirst(grid);
}

void DeselectAllListItems(wxGenericListCtrl& list)
{
    DeselectAll(list);
}

void DeselectAllListItems(CPictureGrid& grid)
{
    DeselectAll(grid);
}
