// Printing a map without a printer dialog: the checks a print layout must
// pass before a job starts, and the printing of every sheet of its page
// grid into a PDF file, one page a sheet, laid out as a printer lays them
// out (the printable page is the page, a printed pixel measures dpi / R
// dots). The program's print job through the toolkit draws its pages with
// the same renderer.
#pragma once

#include <wx/string.h>

class CMapRenderer;
class CPrintPlacement;
class CMapSettings;
struct PrinterPage;

// What keeps the layout from being printed on that page; empty when
// nothing does: the map size, its resolution, the scale, the printer's
// resolution, the printable page and (with tiling) the tile sizes must be
// above 0, and the page grid must count at least one sheet.
wxString PrintLayoutProblem(const CMapSettings& settings, const CPrintPlacement& layout, const PrinterPage& page);

// Prints every sheet of the layout's page grid for the printer's page, in
// order, into the PDF file at path (through the atomic writer: a failure
// leaves what was there). False, with the reason in error, when the layout
// cannot be printed (PrintLayoutProblem), a sheet cannot be drawn or the
// file cannot be written.
bool PrintToPdfFile(CMapRenderer& renderer, const CPrintPlacement& layout, const PrinterPage& printer,
                    const wxString& path, wxString* error = nullptr);
