// The one check of the names a user types for things that become files or
// folders of their own directly inside a data folder: presets, themes,
// templates and colour palettes. Such a name is used as typed (no trimming),
// so it must not lead out of its folder, hide itself or be cut short by the
// system: it may not be empty, be "." or "..", begin with ".", or hold "/"
// or a null character. Everything else the file system decides (a name
// that is too long fails when the file is written, and that is reported
// there).
#pragma once

#include <wx/string.h>

// Null when the name may be used as typed; else the message key that refuses
// it: the untranslated message text (it is in the catalog), which may hold
// one "%s" for the name. FileStemMessage gives the finished message.
const char* IsSafeFileStem(const wxString& name);

// The translated message refusing the name, with the name in it; empty when
// the name is safe.
wxString FileStemMessage(const wxString& name);
