// Printing the view's map: its print layout, the Print command and the
// printed sheets, each rendered alone by the map renderer.
#pragma once

#include "render/gdiplus/GdiPlus.h"
#include "view/PrintLayout.h"
#include "view/ViewPart.h"

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;
struct PrinterPage;

class CPrintCommands : public CViewPart {
public:
    // Binds the part's commands on the view.
    explicit CPrintCommands(CQLMView& view);

    // The print layout of the view's map: a copy; the print command stores
    // the one its dialog hands back.
    CPrintLayout GetPrintLayout() const { return m_printLayout; }
    void SetPrintLayout(const CPrintLayout& layout) { m_printLayout = layout; }
    void OnPrint(wxCommandEvent& event);
    // Draws sheet n (from 0) of the print layout's page grid on a printer's
    // context: only the part of the map that sheet carries is rendered, in
    // printed pixels, and painted where the grid places it, one printed
    // pixel measuring dpi / R device units. The printer's side of the grid
    // is the context's resolution and size, or the one given. A sheet
    // outside the grid draws nothing. False, with GetExportError telling
    // why, when the sheet's picture could not be made or drawn.
    bool PrintPage(wxDC& dc, int sheet);
    bool PrintPage(wxDC& dc, int sheet, const PrinterPage& printer);
    // Why the last sheet could not be drawn; empty when it could.
    const wxString& GetExportError() const { return m_exportError; }

private:
    CPrintLayout m_printLayout;
    wxString m_exportError;
};
