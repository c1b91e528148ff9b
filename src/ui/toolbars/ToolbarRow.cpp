/*
 * Measures and places a toolbar's controls on one line or several. CalcMin decides whether to fold
 * and has Fold build the lines; RepositionChildren then places the items from those stored lines,
 * so it relies on a measure made since the items or the room last changed.
 */
#include "ui/toolbars/ToolbarRow.h"

#include <wx/statline.h>
#include <wx/window.h>

#include <algorithm>

namespace {

bool IsSeparator(const wxSizerItem& item)
{
    return item.IsWindow() && dynamic_cast<wxStaticLine*>(item.GetWindow()) != nullptr;
}

}  // namespace

void CToolbarRow::Fold()
{
    m_lines.clear();
    std::vector<wxSizerItem*> shown;
    for (wxSizerItem* item : GetChildren())
        if (item->IsShown())
            shown.push_back(item);
    size_t start = 0;
    while (start < shown.size()) {
        Line line;
        int across = 0;
        size_t next = start;
        for (; next < shown.size(); ++next) {
            const int width = shown[next]->GetMinSizeWithBorder().x;
            // The first item is taken even when wider than the room, so each pass of the outer
            // loop advances.
            if (next > start && across + width > m_room)
                break;
            across += width;
        }
        // The line ends after its last separator when the next control
        // would otherwise start a line in the middle of a group.
        if (next < shown.size()) {
            // With room 100 and widths 40, separator 5, 30, 40, the fourth item would reach 115;
            // the search back then ends the line after the separator, and 30 and 40 share the
            // next. Stopping above start + 1 keeps a leading separator from becoming a line by
            // itself.
            for (size_t i = next; i > start + 1; --i) {
                if (IsSeparator(*shown[i - 1])) {
                    next = i;
                    break;
                }
            }
        }
        for (size_t i = start; i < next; ++i) {
            const wxSize size = shown[i]->GetMinSizeWithBorder();
            line.items.push_back(shown[i]);
            line.size.x += size.x;
            // A separator stretches to its line's height and sets none.
            if (!IsSeparator(*shown[i]))
                line.size.y = std::max(line.size.y, size.y);
        }
        m_lines.push_back(std::move(line));
        start = next;
    }
}

wxSize CToolbarRow::CalcMin()
{
    // A panel of the row that has a row of its own (the pen's fields)
    // folds within the room as well, less its border.
    for (wxSizerItem* item : GetChildren()) {
        wxWindow* window = item->IsWindow() ? item->GetWindow() : nullptr;
        auto* inner = window ? dynamic_cast<CToolbarRow*>(window->GetSizer()) : nullptr;
        if (!inner)
            continue;
        const int border = item->GetMinSizeWithBorder().x - item->GetMinSize().x;
        // 0 would mean unlimited room, so a limited inner row gets at least 1: room 8 less border
        // 10 gives 1, not -2.
        const int room = m_room > 0 ? std::max(m_room - border, 1) : 0;
        if (inner->GetRoom() != room) {
            inner->SetRoom(room);
            // The window caches its best size, which would otherwise still reflect the old room
            // when the row is measured below.
            window->InvalidateBestSize();
        }
    }
    const wxSize oneLine = wxBoxSizer::CalcMin();
    m_folded = m_room > 0 && oneLine.x > m_room;
    if (!m_folded)
        return oneLine;
    Fold();
    wxSize least;
    // Lines of 45x20 and 70x24 give 70x44.
    for (const Line& line : m_lines) {
        least.x = std::max(least.x, line.size.x);
        least.y += line.size.y;
    }
    return least;
}

void CToolbarRow::RepositionChildren(const wxSize& minSize)
{
    if (!m_folded) {
        wxBoxSizer::RepositionChildren(minSize);
        return;
    }
    int y = m_position.y;
    for (const Line& line : m_lines) {
        int x = m_position.x;
        for (wxSizerItem* item : line.items) {
            const wxSize least = item->GetMinSizeWithBorder();
            const int flags = item->GetFlag();
            int height = least.y;
            int top = y;
            if ((flags & wxEXPAND) || IsSeparator(*item))
                height = line.size.y;
            else if (flags & wxALIGN_CENTER_VERTICAL)
                top += (line.size.y - least.y) / 2;
            else if (flags & wxALIGN_BOTTOM)
                top += line.size.y - least.y;
            item->SetDimension(wxPoint(x, top), wxSize(least.x, height));
            x += least.x;
        }
        y += line.size.y;
    }
}

CToolbarRow* MakeToolbarRow(wxWindow& toolbar)
{
    auto* row = new CToolbarRow;
    // The window takes ownership of the sizer, so callers must not delete the returned pointer.
    toolbar.SetSizer(row);
    return row;
}
