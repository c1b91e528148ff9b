// Whether Control was held at the canvas's last key press: a shortcut such
// as Ctrl+V reaches the view as a menu command that carries no key state,
// and by the time it is handled the key may be up again. Main thread only.
#pragma once

// The canvas's key-down handler notes the state; its key-up of Control
// clears it.
void NoteControlKey(bool down);
bool WasControlKeyDown();
