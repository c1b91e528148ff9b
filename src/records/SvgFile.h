// Saving an SVG export: the writer's whole document goes to the file through
// the atomic writer, so a failed save leaves any earlier file as it was.
#pragma once

#include <wx/string.h>

class CSVGWriter;
class CVersionNumber;

// Writes svg's document (CSVGWriter::FormatDocument) to path. False when the
// file could not be created, written, flushed or renamed into place; error
// then holds the reason with the file's name. The writer is unchanged, so it
// may be saved again.
[[nodiscard]] bool SaveSvgFile(const CSVGWriter& svg, const wxString& path, const CVersionNumber& version,
                               wxString* error = nullptr);
