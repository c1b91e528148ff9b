// Where a grid of pictures puts its items: in rows read left to right and
// top to bottom, each row beginning at the first one's left edge, every
// item within the grid's client width. Takes a picture grid or an icon
// list (both answer the item calls), so that a test shows the same fault
// on either.
#pragma once

#include <wx/gdicmn.h>
#include <wx/listbase.h>

#include <sstream>
#include <string>

namespace qlmtest {

struct PictureRows {
    // The first item that breaks the layout, said how; empty when none.
    std::string fault;
    long rows = 0;
    long perRow = 0;
};

template <class Grid>
PictureRows PictureRowsOf(const Grid& grid)
{
    PictureRows result;
    const wxSize client = grid.GetClientSize();
    wxRect first, before;
    for (long i = 0; i < grid.GetItemCount(); ++i) {
        wxRect cell, picture;
        std::ostringstream fault;
        if (!grid.GetItemRect(i, cell) || !grid.GetItemRect(i, picture, wxLIST_RECT_ICON))
            fault << "item " << i << " has no rectangle";
        else if (cell.x < 0 || cell.GetRight() >= client.x || picture.GetRight() >= client.x)
            fault << "item " << i << " of " << grid.GetItemCount() << " at " << cell.x << " to " << cell.GetRight()
                  << ", the grid " << client.x << " wide";
        else if (i == 0)
            first = cell, result.rows = 1;
        else if (cell.y == before.y && cell.x <= before.x)
            fault << "item " << i << " left of the one before it in its row";
        else if (cell.y != before.y && (cell.y < before.y || cell.x != first.x))
            fault << "item " << i << " at " << cell.x << ", " << cell.y << " does not begin the next row";
        else if (cell.y != before.y)
            ++result.rows;
        if (!fault.str().empty()) {
            result.fault = fault.str();
            return result;
        }
        if (result.rows == 1)
            result.perRow = i + 1;
        before = cell;
    }
    return result;
}

}  // namespace qlmtest
