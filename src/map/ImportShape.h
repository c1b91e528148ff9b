// One outline read by an import (SVG or shapefile) and what the user chose
// for it: the name the new item gets, its item type, whether the outline is
// a closed figure, and whether it is imported at all.
#pragma once

#include <wx/string.h>

struct CImportShape {
    wxString Name;
    int ItemType = 0;
    bool Closed = false;
    bool Import = true;
};
