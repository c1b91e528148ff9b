/*
 * Keeps the canvas keys in one constant table that serves both the displayed list and the lookup.
 * The lookup scans the rows from the top and returns the first match, while the list gets the same
 * rows as a view.
 */
#include "view/ViewKeyTable.h"

#include <wx/defs.h>
#include <wx/translation.h>

#include <iterator>

namespace {

using W = ViewKeyWork;

// Rows sharing a key and control value must name the same work, since only the first is found:
// Left without Control gives Arrow whichever of its three rows is meant. wxTRANSLATE only marks
// the texts, so whoever shows them must translate them.
const ViewKey kViewKeys[] = {
    {W::Escape, {WXK_ESCAPE}, false, wxTRANSLATE("Esc"),
     wxTRANSLATE("Finish drawing and pick the Select tool; leave Full Screen")},
    {W::PanCursor, {' '}, false, wxTRANSLATE("Space (hold)"), wxTRANSLATE("Temporary switch to pan tool")},
    {W::Scroll, {WXK_LEFT, WXK_UP, WXK_RIGHT, WXK_DOWN}, true, wxTRANSLATE("Ctrl + Arrows"),
     wxTRANSLATE("Vertical & Horizontal scroll")},
    {W::Arrow, {WXK_LEFT, WXK_UP, WXK_RIGHT, WXK_DOWN}, false, wxTRANSLATE("Arrows (Transform Tool)"),
     wxTRANSLATE("Move selected item")},
    {W::Arrow, {WXK_LEFT, WXK_UP, WXK_RIGHT, WXK_DOWN}, false, wxTRANSLATE("Shift + Arrows (Transform Tool)"),
     wxTRANSLATE("Move selected item by larger increment")},
    {W::Arrow, {WXK_LEFT, WXK_RIGHT}, false, wxTRANSLATE("Left, Right arrow (while drawing)"),
     wxTRANSLATE("Change width of open path")},
    {W::Arrow, {WXK_UP, WXK_DOWN}, false, wxTRANSLATE("Up, Down arrow (while drawing)"),
     wxTRANSLATE("Change end width of river items")},
    {W::EditText, {WXK_HOME, WXK_END, WXK_DELETE}, false, wxTRANSLATE("Home, End, Delete (typing a label)"),
     wxTRANSLATE("Move the caret or delete in the label's text")},
    {W::FitToScreen, {WXK_NUMPAD0, WXK_NUMPAD_INSERT}, true, wxTRANSLATE("Ctrl + Keypad 0"),
     wxTRANSLATE("Fits map to screen")},
    {W::ActualPixels, {WXK_NUMPAD1, WXK_NUMPAD_END}, true, wxTRANSLATE("Ctrl + Keypad 1"),
     wxTRANSLATE("Shows map in actual pixel size")},
    {W::FractalForward, {'W'}, false, wxTRANSLATE("W"), wxTRANSLATE("Re-generate fractal segment")},
    {W::FractalBack, {'S'}, false, wxTRANSLATE("S"), wxTRANSLATE("Return to a previous generated fractal")},
    {W::FractalFactor, {'A', 'D'}, false, wxTRANSLATE("A, D (while drawing)"),
     wxTRANSLATE("Change fractalization of item")},
};

}  // namespace

std::span<const ViewKey> GetViewKeys()
{
    return kViewKeys;
}

ViewKeyWork FindViewKeyWork(int key, bool control)
{
    for (const ViewKey& row : kViewKeys) {
        // Control must match exactly: Left gives Scroll with it and Arrow without, and Control+W
        // gives None.
        if (row.control != control)
            continue;
        // Unused slots are zero-filled; without the zero test, key 0 would match the Escape row.
        for (int k : row.keys)
            if (k != 0 && k == key)
                return row.work;
    }
    return ViewKeyWork::None;
}
