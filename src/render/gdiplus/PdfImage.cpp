/*
 * Writes PDF documents into a caller's string through cairo's stream surface, which hands its
 * bytes to AppendToString. WriteImagePdf makes a whole document in one call, from an opaque copy
 * of the bitmap scaled to fill the page. PdfPages keeps one surface and one context between calls:
 * BeginPage for each page, PaintBitmap on it, Finish last. Its m_status holds the first failure,
 * which blocks further pages until Finish reports it. Both ways empty the string when the document
 * fails.
 */
#include "render/gdiplus/PdfImage.h"

#include "render/gdiplus/GdkGraphics.h"
#include "render/gdiplus/PixelConvert.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace Gdiplus {

namespace {

// Called from inside cairo's C code, which an exception must not cross: a string that cannot grow
// becomes a status, and cairo then keeps it as the surface's error.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length)
{
    try {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        return CAIRO_STATUS_NO_MEMORY;
    }
    return CAIRO_STATUS_SUCCESS;
}

// Both limits are allowed. NaN fails either comparison and is refused too. The two failure texts
// below spell the limits out, so they must change with the constants.
bool IsPageSide(double side)
{
    return side >= kPdfMinPageSide && side <= kPdfMaxPageSide;
}

PdfWriteResult Failure(int status, std::string reason)
{
    PdfWriteResult result;
    result.status = status;
    result.reason = std::move(reason);
    return result;
}

PdfWriteResult CairoFailure(cairo_status_t status)
{
    return Failure(int(status), cairo_status_to_string(status));
}

}  // namespace

PdfWriteResult WriteImagePdf(Bitmap& bitmap, double pageWidth, double pageHeight, std::string& out)
{
    out.clear();
    if (!IsPageSide(pageWidth) || !IsPageSide(pageHeight))
        return Failure(-1, "a PDF page side must be from 3 to 14400 points");
    const int w = static_cast<int>(bitmap.GetWidth());
    const int h = static_cast<int>(bitmap.GetHeight());
    if (w <= 0 || h <= 0)
        return Failure(int(CAIRO_STATUS_INVALID_SIZE), "the image is empty");

    std::vector<unsigned char> straight;
    try {
        straight.resize(size_t(w) * 4 * size_t(h));
    } catch (const std::bad_alloc&) {
        return CairoFailure(CAIRO_STATUS_NO_MEMORY);
    }
    if (!ReadStraightPixels(bitmap, Rect(0, 0, w, h), straight.data(), w * 4))
        return Failure(int(CAIRO_STATUS_READ_ERROR), "the image's pixels could not be read");

    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        const cairo_status_t status = cairo_surface_status(image);
        cairo_surface_destroy(image);
        return CairoFailure(status);
    }
    // Writing the pixels directly needs a flush before and a mark_dirty after, or cairo may work
    // from stale contents.
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < h; ++y) {
        // Source bytes run blue, green, red, alpha; cairo's RGB24 is one native 32-bit word with
        // red in bits 16 to 23. Bytes 10 20 30 80 (hex) become 0xFF302010: the alpha is dropped,
        // not blended.
        const unsigned char* from = straight.data() + size_t(y) * size_t(w) * 4;
        auto* to = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < w; ++x, from += 4)
            to[x] = 0xFF000000u | (uint32_t(from[2]) << 16) | (uint32_t(from[1]) << 8) | uint32_t(from[0]);
    }
    cairo_surface_mark_dirty(image);
    // Swapping with an empty vector gives the memory back at once, where clear() would keep it
    // while the PDF is made.
    std::vector<unsigned char>().swap(straight);

    cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(AppendToString, &out, pageWidth, pageHeight);
    cairo_t* cr = cairo_create(pdf);
    // One image pixel becomes one user unit: 1000 pixels across a 500 point page scale by 0.5. The
    // axes scale separately, so a page of other proportions stretches the image.
    cairo_scale(cr, pageWidth / w, pageHeight / h);
    cairo_set_source_surface(cr, image, 0, 0);
    // The filter belongs to the source pattern, so it can be set only after the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_show_page(cr);
    // Read before the context goes, as its error would be lost with it. Finishing the surface
    // writes the rest of the document through AppendToString, so the surface is asked only after
    // that.
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(pdf);
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_status(pdf);
    cairo_surface_destroy(pdf);
    cairo_surface_destroy(image);
    if (status != CAIRO_STATUS_SUCCESS) {
        out.clear();
        return CairoFailure(status);
    }
    PdfWriteResult result;
    result.ok = true;
    return result;
}

// The string is held by reference and must outlive this object: without Finish, destroying the
// surface can still append to it.
PdfPages::PdfPages(std::string& out) : m_out(out)
{
    m_out.clear();
    m_status.ok = true;
}

PdfPages::~PdfPages()
{
    if (m_cairo)
        cairo_destroy(m_cairo);
    if (m_surface)
        cairo_surface_destroy(m_surface);
}

bool PdfPages::BeginPage(double pageWidth, double pageHeight, double unitX, double unitY)
{
    // A failure sticks: a document with one refused page takes no more pages, and Finish reports
    // the first reason.
    if (!m_status.ok)
        return false;
    if (!IsPageSide(pageWidth) || !IsPageSide(pageHeight)) {
        m_status = Failure(-1, "a PDF page side must be from 3 to 14400 points");
        return false;
    }
    // Written as !(unit > 0) so that NaN is refused as well; infinity needs the separate test.
    if (!(unitX > 0) || !(unitY > 0) || !std::isfinite(unitX) || !std::isfinite(unitY)) {
        m_status = Failure(-1, "a PDF page's units must be above 0 points");
        return false;
    }
    // The surface needs a page size to be created, so it waits for the first page. For later pages
    // show_page must come first: it closes the page before, and the new size may be set only while
    // the current page is still undrawn.
    if (!m_surface) {
        m_surface = cairo_pdf_surface_create_for_stream(AppendToString, &m_out, pageWidth, pageHeight);
        m_cairo = cairo_create(m_surface);
    } else {
        cairo_show_page(m_cairo);
        cairo_pdf_surface_set_size(m_surface, pageWidth, pageHeight);
    }
    if (const cairo_status_t status = cairo_status(m_cairo); status != CAIRO_STATUS_SUCCESS) {
        m_status = CairoFailure(status);
        return false;
    }
    // The context keeps its matrix from page to page. Without the reset the scales would multiply:
    // 72 / 300 = 0.24 would be 0.0576 on the second page.
    cairo_identity_matrix(m_cairo);
    cairo_scale(m_cairo, unitX, unitY);
    ++m_pages;
    return true;
}

bool PdfPages::PaintBitmap(const Bitmap& bitmap, double x, double y, double width, double height, double scaleX,
                           double scaleY)
{
    // The context is null before the first page and again after Finish.
    if (!m_status.ok || !m_cairo)
        return false;
    return PaintBitmapOnCairo(m_cairo, bitmap, x, y, width, height, scaleX, scaleY);
}

PdfWriteResult PdfPages::Finish()
{
    PdfWriteResult result = m_status;
    if (result.ok && m_pages == 0)
        result = Failure(-1, "the document has no page");
    if (m_cairo) {
        if (result.ok) {
            cairo_show_page(m_cairo);
            if (const cairo_status_t status = cairo_status(m_cairo); status != CAIRO_STATUS_SUCCESS)
                result = CairoFailure(status);
        }
        cairo_destroy(m_cairo);
        m_cairo = nullptr;
    }
    if (m_surface) {
        // Finishing writes the document's end, so a failed append may show only in the status read
        // after it. An earlier failure keeps its own reason.
        cairo_surface_finish(m_surface);
        if (const cairo_status_t status = cairo_surface_status(m_surface); result.ok && status != CAIRO_STATUS_SUCCESS)
            result = CairoFailure(status);
        cairo_surface_destroy(m_surface);
        m_surface = nullptr;
    }
    if (!result.ok)
        m_out.clear();
    // Even a good document leaves a failure here, so BeginPage refuses from now on. A second
    // Finish would return this failure and empty the string, so call it once.
    m_status = result.ok ? Failure(-1, "the document is finished") : result;
    return result;
}

}  // namespace Gdiplus
