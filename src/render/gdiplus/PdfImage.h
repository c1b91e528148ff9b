// PDF documents written through cairo's PDF surface: a bitmap as a
// one-page document whose page, of the size the caller gives in points,
// shows the whole image opaque (straight colours with the alpha dropped);
// and documents of several pages, each of its own size, on which bitmaps
// are painted where the caller places them (printed sheets).
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <string>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace Gdiplus {

// The page sides a PDF page may have, in points.
constexpr double kPdfMinPageSide = 3.0;
constexpr double kPdfMaxPageSide = 14400.0;

struct PdfWriteResult {
    bool ok = false;
    // 0 when written; -1 for a refused page size; else cairo's status.
    int status = 0;
    // Why it failed (English, for the message); empty when written.
    std::string reason;
};

// Writes the bitmap as the only content of a page pageWidth x pageHeight
// points into out (replacing its content). A page side outside
// kPdfMinPageSide..kPdfMaxPageSide (or not a number) is refused before
// anything is made; out is then left empty.
PdfWriteResult WriteImagePdf(Bitmap& bitmap, double pageWidth, double pageHeight, std::string& out);

// A PDF document of pages, made page by page into out (its content
// replaced). Each page has a size of its own in points and units of the
// caller's (a printer's dots: 72 / dpi points each); bitmaps are painted on
// it as PaintBitmapOnCairo paints them. The document is complete only once
// Finish says so.
class PdfPages {
public:
    explicit PdfPages(std::string& out);
    ~PdfPages();
    PdfPages(const PdfPages&) = delete;
    PdfPages& operator=(const PdfPages&) = delete;

    // Ends the page before, if any, and starts one of pageWidth x
    // pageHeight points whose units measure unitX x unitY points. A page
    // side outside kPdfMinPageSide..kPdfMaxPageSide, a unit that is not a
    // positive number or a document in error is refused: false, and Finish
    // then fails.
    bool BeginPage(double pageWidth, double pageHeight, double unitX, double unitY);
    // Paints the top-left width x height pixels of the bitmap on the page,
    // its corner at (x, y) units and each pixel scaleX x scaleY units (see
    // PaintBitmapOnCairo). False, with nothing painted, without a page or
    // for what that function refuses; the document itself stays good.
    bool PaintBitmap(const Bitmap& bitmap, double x, double y, double width, double height, double scaleX,
                     double scaleY);
    // Ends the last page and the document: out holds it when ok, else out
    // is emptied. A document without a page fails.
    PdfWriteResult Finish();

private:
    std::string& m_out;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cairo = nullptr;
    int m_pages = 0;
    // Whether the document is still good, and why not when it failed.
    PdfWriteResult m_status;
};

}  // namespace Gdiplus
