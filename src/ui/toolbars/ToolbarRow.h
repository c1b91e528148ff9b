// The row of an options toolbar's controls. While it has the room (or no
// room is set) it is the one line a horizontal box sizer lays out; on a
// pane narrower than that line it folds onto as many lines as it needs,
// each line ending after its last separator where the next control does
// not fit, so that a group of controls stays together. Every control keeps
// its least size, its border and its vertical alignment on its line; a
// separator takes its line's height.
#pragma once

#include <wx/sizer.h>

#include <vector>

class CToolbarRow : public wxBoxSizer {
public:
    CToolbarRow() : wxBoxSizer(wxHORIZONTAL) {}

    // The width the row may take; 0 for as wide as its one line.
    void SetRoom(int width) { m_room = width; }
    int GetRoom() const { return m_room; }
    // The number of lines the last layout or measure gave.
    int GetLineCount() const { return m_folded ? int(m_lines.size()) : 1; }

    wxSize CalcMin() override;
    void RepositionChildren(const wxSize& minSize) override;

private:
    struct Line {
        std::vector<wxSizerItem*> items;
        wxSize size;
    };
    // The shown items folded into lines no wider than the room.
    void Fold();

    int m_room = 0;
    bool m_folded = false;
    std::vector<Line> m_lines;
};

// Gives a toolbar a row of its own as its sizer, and returns it.
CToolbarRow* MakeToolbarRow(wxWindow& toolbar);
