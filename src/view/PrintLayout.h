// The print layout the view keeps for its map: the placement of the map on
// the sheets (and the page grid, maprender/PrintPageGrid.h) with the
// toolkit's print settings, and the printer's page those settings give.
#pragma once

#include "maprender/PrintPageGrid.h"

#include <wx/cmndata.h>

// A print layout: where the map lies on the sheets, with the printer and
// paper it is printed on.
class CPrintLayout : public CPrintPlacement {
public:
    CPrintLayout() = default;

    bool IsPageSetupValid() const { return m_pageSetupValid; }
    void SetPageSetupValid(bool valid) { m_pageSetupValid = valid; }
    // The printer, paper, orientation, quality and the rest of the
    // toolkit's print settings.
    wxPrintData GetPrintData() const { return m_printData; }
    void SetPrintData(const wxPrintData& data) { m_printData = data; }

private:
    bool m_pageSetupValid = false;
    wxPrintData m_printData;
};

// The dots per inch of a print quality: a positive quality is a resolution,
// the toolkit's negative codes are high 1200, medium 600, low 300 and draft
// 150 dpi, and anything else 600, so that no resolution is ever 0 or less.
int PrintQualityDpi(int quality);

// The page a printer will give for the print data: the quality's
// resolution (PrintQualityDpi) and the paper in dots, the paper database's
// size of the paper (the print data's own paper size for a paper without
// an id, Letter when that is not set either) with the print data's
// orientation applied. The whole paper is the printable page, as the
// toolkit's GTK printer context gives it.
PrinterPage PrintDataPage(const wxPrintData& data);
