/*
 * Maps the framework's pages, counted from 1, to the map's sheets, counted from 0.
 * OnPreparePrinting sets the page count that HasPage and GetPageInfo report, and OnPrintPage hands
 * each page to the view's print commands. Both take the printer's side of the grid from PrinterOf,
 * so sheets are counted and drawn for the same resolution and page size.
 */
#include "view/PrintoutQLM.h"

#include "map/MapSettings.h"
#include "view/PrintCommands.h"
#include "view/PrintLayout.h"
#include "view/QLMView.h"
#include "view/ViewCommands.h"

#include <wx/docview.h>
#include <wx/intl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CPrintoutQLM, wxPrintout);

namespace {

// The printer's side of the page grid as the framework set it.
PrinterPage PrinterOf(const wxPrintout& printout)
{
    int ppiX = 0, ppiY = 0, width = 0, height = 0;
    printout.GetPPIPrinter(&ppiX, &ppiY);
    printout.GetPageSizePixels(&width, &height);
    return PrinterPage{double(ppiX), double(ppiY), double(width), double(height)};
}

}  // namespace

wxString CPrintoutQLM::MakePrintoutTitle(CQLMView* view, const wxString& title)
{
    if (!title.empty())
        return title;
    if (view && view->GetDocument())
        return view->GetDocument()->GetUserReadableName();
    return _("Print Map");
}

CPrintoutQLM::CPrintoutQLM(CQLMView* view, const wxString& title)
    : wxPrintout(MakePrintoutTitle(view, title)), m_view(view)
{
}

bool CPrintoutQLM::OnBeginDocument(int startPage, int endPage)
{
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

void CPrintoutQLM::OnPreparePrinting()
{
    if (!m_view)
        return;
    const CMapSettings settings = m_view->GetMapSettings();
    const CPrintPageGrid grid(m_view->GetPrintLayout(), settings.Size.x, settings.Size.y, settings.Resolution,
                              PrinterOf(*this));
    m_pageCount = grid.GetSheetCount();
}

bool CPrintoutQLM::HasPage(int page)
{
    return page >= 1 && page <= m_pageCount;
}

bool CPrintoutQLM::OnPrintPage(int page)
{
    // With no view and no failure the page counts as printed; after a failure it returns false
    // without drawing.
    if (!m_view || m_failed)
        return !m_failed;
    wxDC* dc = GetDC();
    if (dc && m_view->Commands().Print().PrintPage(*dc, page - 1, PrinterOf(*this)))
        return true;
    // Set before the handler runs, so a handler that leads back here is not called twice. A null
    // device context also ends up here.
    m_failed = true;
    if (m_onFailure)
        m_onFailure();
    return false;
}

void CPrintoutQLM::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = 1;
    *maxPage = m_pageCount;
    *pageFrom = 1;
    *pageTo = m_pageCount;
}
