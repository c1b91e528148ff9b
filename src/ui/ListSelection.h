// Clearing the selection of list controls and picture grids.
#pragma once

class CPictureGrid;
class wxGenericListCtrl;

// Clears the selected state of the first selected row, if any.
void DeselectFirstListItem(wxGenericListCtrl& list);
void DeselectFirstListItem(CPictureGrid& grid);

// Clears the selected state of every selected row. Only when a row is
// selected is the control frozen meanwhile and refreshed afterwards (with its
// background erased).
void DeselectAllListItems(wxGenericListCtrl& list);
void DeselectAllListItems(CPictureGrid& grid);
