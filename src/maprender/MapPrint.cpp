/*
 * Checks a print layout in order, the cheap tests of single values before the page grid is built,
 * then renders the grid's sheets one after another into a PDF held in memory. The path is written
 * only after the last sheet and the PDF's finish, so an earlier failure never touches the file.
 * The check returns its reason as text, and the printing passes it on through the optional error
 * pointer.
 */
#include "maprender/MapPrint.h"

#include "document/AtlavantDoc.h"
#include "map/MapSettings.h"
#include "maprender/MapRenderer.h"
#include "maprender/PrintPageGrid.h"
#include "records/AtomicFile.h"
#include "render/gdiplus/PdfImage.h"

#include <wx/intl.h>

#include <string>

wxString PrintLayoutProblem(const CMapSettings& settings, const CPrintPlacement& layout, const PrinterPage& page)
{
    if (settings.Size.x < 1 || settings.Size.y < 1)
        return _("the map has no width or no height");
    // Written as !(x > 0) rather than x <= 0, so that a NaN is refused too.
    if (!(settings.Resolution > 0))
        return _("the map's resolution must be above 0");
    if (!(layout.GetScale() > 0))
        return _("the print scale must be above 0");
    if (!(page.dpiX > 0) || !(page.dpiY > 0))
        return _("the printer's resolution must be above 0");
    if (!(page.width > 0) || !(page.height > 0))
        return _("the paper has no printable width or height");
    // Tile sizes count only when tiling; otherwise they may hold anything.
    if (layout.IsTiling() && (layout.GetTileWidth() < 1 || layout.GetTileHeight() < 1))
        return _("the tiles must be at least 1 x 1 printed pixels");
    const CPrintPageGrid grid(layout, settings.Size.x, settings.Size.y, settings.Resolution, page);
    if (!grid.IsValid())
        return _("the print layout is too large to be counted in sheets");
    if (grid.GetSheetCount() < 1)
        return _("nothing of the map falls on a sheet");
    return wxString();
}

bool PrintToPdfFile(CMapRenderer& renderer, const CPrintPlacement& layout, const PrinterPage& printer,
                    const wxString& path, wxString* error)
{
    auto fail = [error](const wxString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    CAtlavantDoc* doc = renderer.GetDocument();
    if (!doc)
        return fail(_("there is no map to print"));
    const CMapSettings settings = doc->GetDocVars().GetMapSettings();
    if (const wxString problem = PrintLayoutProblem(settings, layout, printer); !problem.empty())
        return fail(problem);
    const CPrintPageGrid grid(layout, settings.Size.x, settings.Size.y, settings.Resolution, printer);
    // Each page is the printable page, its units the printer's dots.
    const double unitX = 72.0 / printer.dpiX, unitY = 72.0 / printer.dpiY;
    std::string document;
    Gdiplus::PdfPages pages(document);
    for (int sheet = 0; sheet < grid.GetSheetCount(); ++sheet) {
        CPrintedSheet printed;
        if (!renderer.RenderSheet(layout, printer, sheet, printed))
            return fail(renderer.GetError());
        // Page size in points, then points per dot: at 600 dpi a unit is 0.12 points, so 4800 dots
        // make 576 points.
        if (!pages.BeginPage(printer.width * unitX, printer.height * unitY, unitX, unitY))
            break;
        // A sheet without map on it renders successfully with no picture: its page stays blank,
        // keeping one page a sheet. Position is already in dots; the scales are dots per printed
        // pixel.
        if (printed.picture && !pages.PaintBitmap(*printed.picture, printed.x, printed.y, printed.part.width,
                                                  printed.part.height, printed.scaleX, printed.scaleY))
            return fail(_("a sheet could not be drawn on its page"));
    }
    const Gdiplus::PdfWriteResult written = pages.Finish();
    if (!written.ok)
        return fail(wxString::FromUTF8(written.reason));
    wxString reason;
    if (!WriteFileAtomically(path, document, &reason))
        return fail(reason);
    return true;
}
