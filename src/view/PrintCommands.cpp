// The view's printed sheets: the map renderer renders each sheet of the
// print layout's page grid alone, in printed pixels, and it is painted on
// the printer's page.
#include "view/QLMView.h"
#include "view/ViewCommands.h"
#include "view/ViewCommandIds.h"

#include "view/PrintCommands.h"
#include "view/PrintLayout.h"
#include "view/PrintoutQLM.h"

#include "render/gdiplus/GdkGraphics.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/intl.h>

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

CPrintCommands::CPrintCommands(CQLMView& view) : CViewPart(view)
{
    view.Bind(wxEVT_MENU, &CPrintCommands::OnPrint, this, ID_PRINT);
}

wxPrintout* CQLMView::OnCreatePrintout()
{
    return new CPrintoutQLM(this, wxEmptyString);
}

bool CPrintCommands::PrintPage(wxDC& dc, int sheet)
{
    const wxSize ppi = dc.GetPPI(), size = dc.GetSize();
    return PrintPage(dc, sheet, PrinterPage{double(ppi.x), double(ppi.y), double(size.x), double(size.y)});
}

bool CPrintCommands::PrintPage(wxDC& dc, int sheet, const PrinterPage& printer)
{
    m_exportError.clear();
    CMapRenderer renderer = m_view.MakeRenderer();
    CPrintedSheet printed;
    if (!renderer.RenderSheet(m_printLayout, printer, sheet, printed)) {
        m_exportError = renderer.GetError();
        return false;
    }
    if (!printed.picture)
        return true;
    if (!PaintBitmapOnCairo(CairoOf(dc), *printed.picture, printed.x, printed.y, printed.part.width,
                            printed.part.height, printed.scaleX, printed.scaleY)) {
        m_exportError = _("the printer's page could not be drawn on");
        return false;
    }
    return true;
}

// File > Print... is the main frame's: it opens the print layout dialog.
void CPrintCommands::OnPrint(wxCommandEvent& event)
{
    event.Skip();
}

CPrintLayout CQLMView::GetPrintLayout() const
{
    return Commands().Print().GetPrintLayout();
}

void CQLMView::SetPrintLayout(const CPrintLayout& layout)
{
    Commands().Print().SetPrintLayout(layout);
}
