// Images of the user interface read from the program's resource folder.
#pragma once

#include <wx/bitmap.h>
#include <wx/string.h>

// The PNG file GetResourceFolder() + name (names begin with a slash:
// "/Dialog Buttons/Blue/EyeLayer.png"). A file that is missing or cannot be
// read gives an invalid bitmap and logs nothing; the caller decides what to
// tell the user.
wxBitmap LoadResourceBitmap(const wxString& name);
