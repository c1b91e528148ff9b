// The toolkit's idle pass for a window that keeps many hidden children
// made: a panel for each item type shown once, an options bar for each tool
// picked once, a section's folded controls.
//
// At each idle pass the toolkit walks every window below the frame, shown
// or not: each gets its internal idle work (its update-UI event among it)
// and an idle event searched through its handlers. Below a hidden window
// none of that shows: the toolkit itself sends no update-UI event to the
// children of a hidden window, and none of these windows' controls has
// idle work of its own. So a window passing its idle on through this gives
// a hidden child what the toolkit gives it (so that an update-UI handler
// could still show it) and leaves that child's own children out until it
// is shown again; a shown child has its whole pass as before.
#pragma once

class wxIdleEvent;
class wxWindow;

// The idle pass of window and of what is shown below it, as the toolkit's
// SendIdleEvents: true when a handler asked for more idle events.
bool SendIdleEventsToShown(wxWindow& window, wxIdleEvent& event);
