// The user's data files (colour palettes, presets, map templates, feature
// lists) that could not be read, with why. A store that fails to read one
// notes it here and never writes it back: the file stays exactly as it is
// until the user deletes or replaces it on purpose. The lists that show the
// store's entries mark such a file as unreadable, and the start-up tells the
// user once, in one message, of every file noted by then; a file noted
// later is told where it is used.
//
// Safe to use from the threads that read a folder's files side by side.
#pragma once

#include <wx/string.h>

#include <utility>
#include <vector>

// The file at path (as the store names it) could not be read, for reason
// (translated, naming the file where the reading said so).
void NoteUnreadableDataFile(const wxString& path, const wxString& reason);
// The file was read after all, or the user deleted or replaced it.
void ForgetUnreadableDataFile(const wxString& path);
// Why the file could not be read when it was last read; empty when it was
// read (or never noted).
wxString GetUnreadableDataFileReason(const wxString& path);
// The files noted that the user has not been told of yet, in the order
// noted, each with its reason; they count as told afterwards.
std::vector<std::pair<wxString, wxString>> TakeUntoldUnreadableDataFiles();
// The text of the one message that tells of files (empty for none): a line
// for each (the first ones when there are many), and that they are left as
// they are.
wxString DescribeUnreadableDataFiles(const std::vector<std::pair<wxString, wxString>>& files);
// Forgets every file noted (for tests).
void ClearUnreadableDataFiles();
