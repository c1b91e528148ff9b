// The keys the map canvas takes itself (the tool letters aside, which the
// tool table holds, and the menus' keys, which the menu bar binds): for each
// the work it does, the keys that do it and the texts that name them where
// the program lists its keys. The canvas's key handling finds a key's work
// here, so a key it takes is one the list names.
#pragma once

#include <span>

enum class ViewKeyWork : unsigned char {
    None,
    // Ends the drawing under way and picks the Select tool; in Full Screen
    // leaves it.
    Escape,
    // Space held: the pan cursor, the map follows a drag.
    PanCursor,
    // Control and an arrow scroll the map.
    Scroll,
    // An arrow nudges the selection (Shift: the larger step), steps a
    // drawing tool's sizes or moves a label's caret.
    Arrow,
    // Home, End and Delete edit the text of a label being typed.
    EditText,
    // Control and the keypad's 0 or 1.
    FitToScreen,
    ActualPixels,
    // The fractal keys of a drawing under way: W the next variant, S the one
    // before (a feature tool with a cycle list steps the list), A and D a
    // lower and higher fractal factor.
    FractalForward,
    FractalBack,
    FractalFactor,
};

struct ViewKey {
    ViewKeyWork work;
    // Key codes (for the arrows, Delete, Home, End and the keypad) or the
    // upper-case characters of the key; 0 ends the list.
    int keys[4];
    // Control is held (the keys without it take no Control).
    bool control;
    // Untranslated texts: the keys as the list shows them and what they do.
    const char* keyText;
    const char* action;
};

// Every key of the canvas, in the order the list shows them. The same work
// may have several rows (the arrows with and without Shift).
std::span<const ViewKey> GetViewKeys();

// The work of a key code or upper-case character with Control held or
// not; None for a key the canvas leaves to others.
ViewKeyWork FindViewKeyWork(int key, bool control);
