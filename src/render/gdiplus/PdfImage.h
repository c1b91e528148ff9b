// A bitmap as a one-page PDF document, written through cairo's PDF surface:
// the page, of the size the caller gives in points, shows the whole image
// opaque (straight colours with the alpha dropped).
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <string>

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

}  // namespace Gdiplus
