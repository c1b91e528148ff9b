// Listing the art folders: the sub-folders of a folder and the files in it,
// in the one order the art catalogues use (ascending, case-sensitive: every
// capital letter before every small one), and the test that takes a file as
// an art picture.
#pragma once

#include <wx/string.h>

#include <vector>

// The names of the folder's sub-folders (no hidden ones), sorted. Nothing
// for a folder that is missing or cannot be read.
std::vector<wxString> ListSubFolders(const wxString& folder);
// The full paths of the files directly in the folder (no hidden files, no
// folders, links not followed), sorted. Nothing for a folder that is
// missing or cannot be read.
std::vector<wxString> ListFolderFiles(const wxString& folder);
// Those of its files that IsPictureFile takes, found in one pass over the
// folder.
std::vector<wxString> ListPictureFiles(const wxString& folder);
// The same over several folders that together make one (the art that
// ships and the user's own): the sub-folder names found in any of them,
// sorted, each once; the files of all of them sorted by file name, a name
// found in two folders taken from the first.
std::vector<wxString> ListSubFolders(const std::vector<wxString>& folders);
std::vector<wxString> ListFolderFiles(const std::vector<wxString>& folders);
// The folder's path with exactly one separator before the name.
wxString JoinFolderPath(const wxString& folder, const wxString& name);
// The last component of a path cut before its last ".", as a file name
// loses its extension ("a.b.qlcps" gives "a.b"); the whole component when it
// has no ".".
wxString NameWithoutExtension(const wxString& path);
// Whether the file's extension, in any letter case, is one of the raster or
// SVG picture extensions.
bool HasPictureExtension(const wxString& path);
// A picture the libraries can read whole: a picture extension on a regular
// file (a named pipe or device under such a name would block its reader).
bool IsPictureFile(const wxString& path);
