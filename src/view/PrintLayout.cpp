#include "view/PrintLayout.h"

#include <wx/paper.h>

#include <cmath>

int PrintQualityDpi(int quality)
{
    if (quality > 0)
        return quality;
    switch (quality) {
    case wxPRINT_QUALITY_HIGH:
        return 1200;
    case wxPRINT_QUALITY_MEDIUM:
        return 600;
    case wxPRINT_QUALITY_LOW:
        return 300;
    case wxPRINT_QUALITY_DRAFT:
        return 150;
    default:
        return 600;
    }
}

PrinterPage PrintDataPage(const wxPrintData& data)
{
    const double dpi = PrintQualityDpi(data.GetQuality());
    // Tenths of a millimetre.
    wxSize paper;
    if (const wxPrintPaperType* type = wxThePrintPaperDatabase ? wxThePrintPaperDatabase->FindPaperType(data.GetPaperId()) : nullptr)
        paper = type->GetSize();
    // The toolkit's print data start without paper and with the size
    // wxDefaultSize: not a paper of their own, Letter.
    else if (data.GetPaperId() == wxPAPER_NONE && data.GetPaperSize() != wxSize(0, 0) &&
             data.GetPaperSize() != wxDefaultSize)
        paper = data.GetPaperSize() * 10;
    else
        paper = wxSize(2159, 2794);
    if (data.GetOrientation() == wxLANDSCAPE)
        paper = wxSize(paper.y, paper.x);
    return PrinterPage{dpi, dpi, std::round(paper.x / 254.0 * dpi), std::round(paper.y / 254.0 * dpi)};
}
