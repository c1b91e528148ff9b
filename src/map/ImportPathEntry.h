// One source path of an import into a map (an SVG file's path, a shape
// file's shape) and what the user chose for it: the name the new item gets,
// the item type it becomes (a landmass unless chosen otherwise), whether
// the path is a closed figure, and whether it is imported at all. The
// entries of an import run parallel to its paths: entry i describes path i,
// and a path not wanted keeps its entry with Import off. A plain value.
#pragma once

#include <wx/string.h>

struct CImportPathEntry {
    wxString Name;
    int ItemType = 2;  // ItemType::Landmass
    bool Closed = false;
    bool Import = true;
};
