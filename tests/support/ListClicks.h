// A user's click on a row of a list control or a picture grid (both answer
// the same item calls): the row alone selected, and the selection event its
// owner handles.
#pragma once

#include <wx/listctrl.h>

namespace qlmtest {

template <class List>
void ClickListRow(List* list, long row)
{
    for (long i = 0; i < list->GetItemCount(); ++i)
        list->SetItemState(i, 0, wxLIST_STATE_SELECTED);
    list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxListEvent event(wxEVT_LIST_ITEM_SELECTED, list->GetId());
    event.m_itemIndex = row;
    event.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(event);
}

}  // namespace qlmtest
