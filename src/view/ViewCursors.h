// The view's stock mouse cursors, addressed by cursor numbers 0 to 19. Code
// never names a cursor: it stores a number in the view context's CursorId,
// and the view puts that number's cursor on its canvas.
//
//   0 arrow            1 four-way sizing   2..9 resize arrows by compass
//   10 cross (drawing) 11 magnifier        12, 13 hand
//   14, 15 text        16..18 arrow        19 no entry
//
// Numbers 2 to 9 step round the compass in 45-degree steps (NW-SE, W-E,
// NE-SW, N-S, then again), so a selection box adds its rotation's octant to a
// handle's number to keep the arrows aligned. 20 and above show the arrow.
#pragma once

#include <wx/cursor.h>

#include <memory>

class wxWindow;

class CViewCursors {
public:
    static constexpr int kStoredCount = 19;
    static constexpr unsigned kCrossNumber = 10;
    static constexpr unsigned kLastNumber = 19;

    CViewCursors() = default;
    CViewCursors(const CViewCursors&) = delete;
    CViewCursors& operator=(const CViewCursors&) = delete;

    // Makes the stored cursors.
    void Create();
    bool IsCreated() const { return m_cursors[0] != nullptr; }
    // Puts the cursor of the number on the window; the cross and the numbers
    // above 19 use a cursor made for the call.
    void SetCursor(unsigned number, wxWindow* window) const;
    // The stock cursor that a number shows.
    static wxStockCursor GetStockCursor(unsigned number);

private:
    std::unique_ptr<wxCursor> m_cursors[kStoredCount];
};
