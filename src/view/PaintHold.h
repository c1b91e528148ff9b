// Holding the paints of a top-level window until the program is next idle.
//
// Each immediate paint the toolkit is asked for (a notebook's new tab, a
// relayout of the docked panes, a caption or title changed) waits for the
// display server to finish all it was sent and then paints every part of
// the window that waits for a paint. While a map's window is made and the
// frame follows it (in events posted on the way), that is a whole paint of
// the frame several times over. Held, what was asked for is painted once,
// with the window's first paint after the program has handled what was
// posted.
#pragma once

class wxWindow;

// Holds the paints of the top-level window of window until the program is
// next idle; a window held already, or not made on the display yet, stays
// as it is.
void HoldPaintsUntilIdle(wxWindow* window);

// True while the top-level window of window has its paints held.
bool ArePaintsHeld(const wxWindow* window);
