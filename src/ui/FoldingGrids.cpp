#include "ui/FoldingGrids.h"

#include "ui/wxCollapsibleSleak.h"

#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/window.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// What a grid gave up to fold, kept as the user data of the grid's item in
// the sizer that holds it: its columns, and the spacers between its pairs
// with their places among its cells.
class CGridFold : public wxObject {
public:
    struct Spacer {
        size_t index;
        wxSize size;
        int flag;
        int border;
    };
    int wideCols = 0;
    int cols = 0;
    std::vector<Spacer> spacers;
    std::vector<int> growableCols;
};

// A row of controls stacked into a column, kept likewise.
class CRowStack : public wxObject {};

// A grid of pairs: two or four columns, or five whose middle column holds
// only spacers; no fixed rows and no growable rows.
bool IsPairGrid(wxFlexGridSizer& grid)
{
    if (dynamic_cast<wxGridBagSizer*>(&grid) || grid.GetRows() != 0)
        return false;
    for (size_t row = 0; row < grid.GetItemCount(); ++row)
        if (grid.IsRowGrowable(row))
            return false;
    const int cols = grid.GetCols();
    if (cols == 2 || cols == 4)
        return true;
    if (cols != 5)
        return false;
    size_t i = 0;
    for (const wxSizerItem* item : grid.GetChildren())
        if (i++ % 5 == 2 && !item->IsSpacer())
            return false;
    return true;
}

// The least width of the item as it stands now (a field may have widened
// since its sizer last looked).
int MinWidth(wxSizerItem& item)
{
    if (!item.IsShown())
        return 0;
    item.CalcMin();
    return item.GetMinSizeWithBorder().x;
}

// The width of the grid laid out in the columns given (the grid's own, two
// or one), whatever it shows now.
int WidthIn(wxFlexGridSizer& grid, const CGridFold& fold, int cols)
{
    std::vector<int> widths;
    for (wxSizerItem* item : grid.GetChildren())
        widths.push_back(MinWidth(*item));
    if (cols == fold.wideCols)
        for (const CGridFold::Spacer& spacer : fold.spacers)
            widths.insert(widths.begin() + std::ptrdiff_t(std::min(spacer.index, widths.size())),
                          spacer.size.x + ((spacer.flag & wxLEFT) ? spacer.border : 0) +
                              ((spacer.flag & wxRIGHT) ? spacer.border : 0));
    else if (fold.spacers.empty() && fold.wideCols == 5)
        for (size_t i = widths.size(); i-- > 0;)
            if (i % 5 == 2)
                widths.erase(widths.begin() + std::ptrdiff_t(i));
    std::vector<int> columns(size_t(cols), 0);
    for (size_t i = 0; i < widths.size(); ++i)
        columns[i % columns.size()] = std::max(columns[i % columns.size()], widths[i]);
    int width = 0;
    for (const int column : columns)
        width += column;
    return width + grid.GetHGap() * (cols - 1);
}

void SetGrowableCols(wxFlexGridSizer& grid, const std::vector<int>& cols)
{
    for (int col = 0; col < 5; ++col)
        if (grid.IsColGrowable(size_t(col)))
            grid.RemoveGrowableCol(size_t(col));
    for (const int col : cols)
        if (col < grid.GetCols() && !grid.IsColGrowable(size_t(col)))
            grid.AddGrowableCol(size_t(col));
}

// The grid laid out in the columns given: the spacers between its pairs
// taken out for fewer columns than its own, put back for its own.
void LayInColumns(wxFlexGridSizer& grid, CGridFold& fold, int cols)
{
    if (cols == fold.wideCols) {
        for (const CGridFold::Spacer& spacer : fold.spacers)
            grid.Insert(std::min(spacer.index, grid.GetItemCount()), spacer.size.x, spacer.size.y, 0, spacer.flag,
                        spacer.border);
        fold.spacers.clear();
    } else if (fold.wideCols == 5 && fold.spacers.empty()) {
        // Taken from the last, so that the places stay those of the grid's
        // own columns.
        for (size_t i = grid.GetItemCount(); i-- > 0;) {
            if (i % 5 != 2)
                continue;
            wxSizerItem* item = grid.GetItem(i);
            fold.spacers.insert(fold.spacers.begin(), {i, item->GetMinSize(), item->GetFlag(), item->GetBorder()});
            grid.Remove(int(i));
        }
    }
    grid.SetCols(cols);
    std::vector<int> growable;
    for (const int col : fold.growableCols) {
        const int pairCol = fold.wideCols == 5 && col >= 3 ? col - 3 : col % 2;
        growable.push_back(cols == fold.wideCols ? col : cols == 2 ? pairCol : 0);
    }
    SetGrowableCols(grid, growable);
    fold.cols = cols;
}

// The grid held by the item in the most columns that fit the room: its
// own, two pairs' worth, or one (each label above its field).
bool FitGrid(wxSizerItem& item, wxFlexGridSizer& grid, int room)
{
    auto* fold = dynamic_cast<CGridFold*>(item.GetUserData());
    if (!fold) {
        if (item.GetUserData() || !IsPairGrid(grid))
            return false;
        auto made = std::make_unique<CGridFold>();
        made->wideCols = made->cols = grid.GetCols();
        for (int col = 0; col < grid.GetCols(); ++col)
            if (grid.IsColGrowable(size_t(col)))
                made->growableCols.push_back(col);
        fold = made.get();
        item.SetUserData(made.release());
    }
    int cols = 1;
    for (const int form : {fold->wideCols, 2})
        if (form <= fold->wideCols && WidthIn(grid, *fold, form) <= room) {
            cols = form;
            break;
        }
    if (cols == fold->cols)
        return false;
    LayInColumns(grid, *fold, cols);
    return true;
}

bool FitSizer(wxSizer& sizer, int room);

// A row of controls wider than its room, once its own grids are folded,
// stacks them in a column; a stacked row goes back to a row where it fits.
int Across(wxBoxSizer& row)
{
    int across = 0;
    for (wxSizerItem* child : row.GetChildren())
        across += MinWidth(*child);
    return across;
}

bool FitRow(wxSizerItem& item, wxBoxSizer& row, int room)
{
    const bool marked = dynamic_cast<CRowStack*>(item.GetUserData()) != nullptr;
    if (!marked && (row.GetOrientation() != wxHORIZONTAL || item.GetUserData() || dynamic_cast<wxStaticBoxSizer*>(&row)))
        return FitSizer(row, room);
    bool changed = FitSizer(row, room);
    if (row.GetOrientation() == wxVERTICAL) {
        // Stacked: a row again where its controls fit side by side.
        if (Across(row) > room)
            return changed;
        row.SetOrientation(wxHORIZONTAL);
        FitSizer(row, room);
        if (Across(row) <= room)
            return true;
    } else if (Across(row) <= room) {
        return changed;
    }
    if (!marked)
        item.SetUserData(new CRowStack);
    row.SetOrientation(wxVERTICAL);
    FitSizer(row, room);
    return true;
}

// The window's own layout in the room it has: a section's pane, a window
// of controls with its sizer.
bool FitWindow(wxWindow& window, int room)
{
    wxWindow* inside = &window;
    if (auto* section = dynamic_cast<wxCollapsibleSleak*>(&window)) {
        inside = section->GetPane();
        room -= 2;
    }
    if (!inside || !inside->GetSizer() || inside->IsTopLevel())
        return false;
    // A grid that is the window's own sizer goes into a column of its own,
    // whose item keeps what the grid gave up.
    if (auto* grid = dynamic_cast<wxFlexGridSizer*>(inside->GetSizer()); grid && IsPairGrid(*grid)) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        inside->SetSizer(column, false);
        column->Add(grid, 1, wxEXPAND, 0);
    }
    const bool changed = FitSizer(*inside->GetSizer(), room);
    // A least size its sizer gave the window (SetSizeHints) follows the
    // grids.
    if (inside->GetMinSize() != wxDefaultSize) {
        const wxSize least = inside->GetSizer()->CalcMin();
        if (least != inside->GetMinSize()) {
            inside->SetMinSize(least);
            return true;
        }
    }
    return changed;
}

bool FitSizer(wxSizer& sizer, int room)
{
    if (auto* box = dynamic_cast<wxStaticBoxSizer*>(&sizer)) {
        int top = 0, other = 0;
        box->GetStaticBox()->GetBordersForSizer(&top, &other);
        room -= 2 * other;
    }
    auto* boxSizer = dynamic_cast<wxBoxSizer*>(&sizer);
    const bool across = boxSizer && boxSizer->GetOrientation() == wxHORIZONTAL;
    // The others of a row take their least widths first.
    int others = 0;
    if (across)
        for (wxSizerItem* item : sizer.GetChildren())
            others += MinWidth(*item);
    bool changed = false;
    for (wxSizerItem* item : sizer.GetChildren()) {
        if (!item->IsShown())
            continue;
        int itemRoom = room;
        if (across)
            itemRoom -= others - MinWidth(*item);
        if (item->GetFlag() & wxLEFT)
            itemRoom -= item->GetBorder();
        if (item->GetFlag() & wxRIGHT)
            itemRoom -= item->GetBorder();
        if (wxSizer* inner = item->GetSizer()) {
            if (auto* grid = dynamic_cast<wxFlexGridSizer*>(inner))
                changed = FitGrid(*item, *grid, itemRoom) || changed;
            else if (auto* box = dynamic_cast<wxBoxSizer*>(inner))
                changed = FitRow(*item, *box, itemRoom) || changed;
        } else if (wxWindow* window = item->GetWindow()) {
            changed = FitWindow(*window, itemRoom) || changed;
        }
    }
    return changed;
}

void InvalidateBelow(wxWindow& window)
{
    window.InvalidateBestSize();
    for (wxWindow* child : window.GetChildren())
        if (!child->IsTopLevel())
            InvalidateBelow(*child);
}

}  // namespace

bool FoldGridsToWidth(wxWindow& window, int width)
{
    if (!window.GetSizer() || !FitSizer(*window.GetSizer(), width))
        return false;
    InvalidateBelow(window);
    return true;
}
