// The grids of a panel folded to the width it is given: a grid of two
// label-and-field pairs to a row (four columns, or five with an empty
// column of spacers between the pairs) that is wider than the room it has
// lays its pairs out one to a row instead, and goes back to two to a row
// once the room is wide enough again. The fields keep their widths, the
// labels their texts: only the cells move. A row of the panel's own next to
// a grid (a button at its right) leaves the grid the rest of its room.
#pragma once

class wxWindow;

// Folds or unfolds the grids below the window for the width the window is
// to take; true when a grid changed, the window's layout then to be made
// again (the best sizes below it are invalidated).
bool FoldGridsToWidth(wxWindow& window, int width);
