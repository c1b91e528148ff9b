// The view's printed sheets: each sheet of the print layout's page grid is
// rendered alone, in printed pixels, and painted on the printer's page.
#include "view/QLMView.h"

#include "view/PrintLayout.h"
#include "view/PrintoutQLM.h"

#include "render/gdiplus/GdkGraphics.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/intl.h>

#include <cmath>

namespace {

// The cairo context a printer's or a memory context draws with: the GTK
// printer context hands its own out, the others theirs through their
// graphics context.
cairo_t* CairoOf(wxDC& dc)
{
    if (wxDCImpl* impl = dc.GetImpl())
        if (void* cairo = impl->GetCairoContext())
            return static_cast<cairo_t*>(cairo);
    if (wxGraphicsContext* graphics = dc.GetGraphicsContext())
        return static_cast<cairo_t*>(graphics->GetNativeContext());
    return nullptr;
}

}  // namespace

wxPrintout* CQLMView::OnCreatePrintout()
{
    return new CPrintoutQLM(this, wxEmptyString);
}

bool CQLMView::PrintPage(wxDC& dc, int sheet)
{
    const wxSize ppi = dc.GetPPI(), size = dc.GetSize();
    return PrintPage(dc, sheet, PrinterPage{double(ppi.x), double(ppi.y), double(size.x), double(size.y)});
}

bool CQLMView::PrintPage(wxDC& dc, int sheet, const PrinterPage& printer)
{
    m_exportError.clear();
    const CMapSettings settings = GetMapSettings();
    const CPrintLayout& layout = m_printLayout;
    const CPrintPageGrid grid(layout, settings.Size.x, settings.Size.y, settings.Resolution, printer);
    if (!grid.IsValid()) {
        m_exportError = _("the map size, its resolution, the print scale, the printer's resolution, the printable "
                          "page and the tiles must all be above 0");
        return false;
    }
    const PrintSheetPart part = grid.GetSheet(sheet);
    if (!(part.width > 0 && part.height > 0))
        return true;

    // The sheet's part alone, in printed pixels, from its corner on.
    const double bw = std::ceil(part.width), bh = std::ceil(part.height);
    if (!Gdiplus::Bitmap::IsAllocatable(bw, bh)) {
        m_exportError = wxString::Format(_("a sheet of %.0f x %.0f printed pixels is larger than the program can "
                                           "draw (at most %d pixels a side and %lld pixels in all)"),
                                         bw, bh, int(Gdiplus::Bitmap::kMaxEdge), Gdiplus::Bitmap::kMaxPixels);
        return false;
    }
    Gdiplus::Bitmap bitmap(int(bw), int(bh), Gdiplus::PixelFormat32bppPARGB);
    if (bitmap.GetLastStatus() != Gdiplus::Ok) {
        m_exportError = wxString::Format(_("there is not enough memory for the picture of a sheet of %.0f x %.0f "
                                           "printed pixels"),
                                         bw, bh);
        return false;
    }
    {
        Gdiplus::Graphics g(&bitmap);
        g.SetClip(Gdiplus::RectF(0, 0, float(bw), float(bh)));
        g.TranslateTransform(float(-part.mapX), float(-part.mapY));
        // ".png" is no transparent format: white lies behind the map.
        RenderLayersForExport(g, layout.GetLayers(), layout.GetPrintChildren(), wxS(".png"), nullptr,
                              layout.GetScale(), false);
    }
    if (!m_exportError.empty())
        return false;

    const double fx = printer.dpiX / settings.Resolution, fy = printer.dpiY / settings.Resolution;
    if (!PaintBitmapOnCairo(CairoOf(dc), bitmap, part.pageX * fx, part.pageY * fy, part.width, part.height, fx,
                            fy)) {
        m_exportError = _("the printer's page could not be drawn on");
        return false;
    }
    return true;
}
