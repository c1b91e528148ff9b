/*
 * Turns a cursor number into a cursor in two steps: the number gives a slot, and the slot gives a
 * stock cursor. SetCursor uses the object Create stored in that slot, or else makes one through
 * GetStockCursor.
 */
#include "view/ViewCursors.h"

#include <wx/window.h>

namespace {

// The stored cursors, in storage order.
constexpr wxStockCursor kStored[CViewCursors::kStoredCount] = {
    wxCURSOR_ARROW,  wxCURSOR_SIZING,    wxCURSOR_SIZENWSE, wxCURSOR_SIZENESW, wxCURSOR_SIZENESW,
    wxCURSOR_SIZENWSE, wxCURSOR_SIZEWE,  wxCURSOR_SIZEWE,   wxCURSOR_SIZENS,   wxCURSOR_SIZENS,
    wxCURSOR_MAGNIFIER, wxCURSOR_HAND,   wxCURSOR_HAND,     wxCURSOR_CHAR,     wxCURSOR_CHAR,
    wxCURSOR_ARROW,  wxCURSOR_ARROW,     wxCURSOR_ARROW,    wxCURSOR_NO_ENTRY};

// The stored slot of each cursor number (-1: made for the call).
constexpr int kSlotOfNumber[CViewCursors::kLastNumber + 1] = {0, 1,  5,  6,  3,  8,  2,  7,  4,  9,
                                                              -1, 10, 11, 12, 13, 14, 15, 16, 17, 18};

}  // namespace

void CViewCursors::Create()
{
    for (int i = 0; i < kStoredCount; ++i)
        m_cursors[i] = std::make_unique<wxCursor>(kStored[i]);
}

wxStockCursor CViewCursors::GetStockCursor(unsigned number)
{
    // Tested before the lookup because the cross has slot -1, which is no index into kStored.
    if (number == kCrossNumber)
        return wxCURSOR_CROSS;
    if (number > kLastNumber)
        return wxCURSOR_ARROW;
    // Number 4, for example, has slot 3, which is the NE-SW arrow.
    return kStored[kSlotOfNumber[number]];
}

void CViewCursors::SetCursor(unsigned number, wxWindow* window) const
{
    if (!window)
        return;
    const int slot = number <= kLastNumber ? kSlotOfNumber[number] : -1;
    // The pointer is null until Create has run; the number then still gets its cursor, made below.
    if (slot >= 0 && m_cursors[slot]) {
        window->SetCursor(*m_cursors[slot]);
        return;
    }
    window->SetCursor(wxCursor(GetStockCursor(number)));
}
