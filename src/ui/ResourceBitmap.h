// Images of the user interface read from the program's resource folder.
#pragma once

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/string.h>

class wxAnyButton;

// The PNG file GetResourceFolder() + name (names begin with a slash:
// "/Dialog Buttons/Blue/EyeLayer.png"). A file that is missing or cannot be
// read gives an invalid bitmap and logs nothing; the caller decides what to
// tell the user.
wxBitmap LoadResourceBitmap(const wxString& name);
// A picture with its form for screens at scale 2: the PNG file of the name
// (given without ".png") and, where there is one, name + "-2x.png" with
// twice its pixels each way. A window shows it at the first one's size, on
// a screen at scale 2 from the second one's pixels. Empty when the first
// cannot be read.
wxBitmapBundle LoadResourceBundle(const wxString& name);

// A toolbar button's picture: "/Toolbar Buttons/<set>/<name><size>.png",
// the set "Blue" for colour 0 and "Orange" for any other, the size suffix
// nothing, "MD" or "LG" for icon size 0, 1 or 2. False, with image left as
// it was, for an icon size outside 0 to 2; an unreadable file gives an
// invalid bitmap.
bool LoadToolbarBitmap(const wxString& name, int appColor, int iconSize, wxBitmap& image);
// The same for a dialog or panel button: "/Dialog Buttons/<set>/<name><size>.png".
bool LoadDialogButtonBitmap(const wxString& name, int appColor, int iconSize, wxBitmap& image);
// The image on the button, left of its label, with its disabled form made
// from it (unless disabledImage is off); the button fitted to it.
void ShowButtonImage(wxAnyButton& button, const wxBitmap& image, bool disabledImage = true);
// A transparent 16 x 16 picture for a button whose own could not be read.
wxBitmap BlankButtonBitmap();
