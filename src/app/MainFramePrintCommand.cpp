// File > Print...: the print layout dialog for the active map with its
// settings, its picture and the layout it printed with last; after
// "Print..." the job runs with the layout the dialog gives back.
#include "app/MainFrameWx.h"

#include "map/MapSettings.h"
#include "render/DataFolders.h"
#include "ui/PrintLayoutDlg.h"
#include "ui/PrintPreviewStatic.h"
#include "view/PrintoutQLM.h"
#include "view/QLMView.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

#include <memory>

void CMainFrameWx::OnPrintCommand(wxCommandEvent&)
{
    CQLMView* view = GetActiveView();
    if (!view)
        return;
    CPrintLayoutDlg dialog(m_appSettings.m_appTheme, m_appSettings.m_appColor, this, wxID_ANY, _("Print Layout"));
    dialog.SetMapSettings(view->GetMapSettings());
    const std::unique_ptr<Gdiplus::Bitmap> picture = RenderMapPreview(*view, *dialog.GetPreview());
    dialog.SetMapImage(picture.get());
    dialog.SetPrintLayout(view->GetPrintLayout());
    if (dialog.ShowModal() != wxID_OK)
        return;
    CPrintLayout layout = dialog.GetPrintLayout();
    // The printer and paper chosen in a page setup are kept for the next
    // print.
    if (dialog.IsPageSetupConfirmed())
        layout.SetPageSetupValid(true);
    // Printing to a file asks where the file goes each time, proposing the
    // file printed to last.
    wxPrintData data = layout.GetPrintData();
    if (data.GetPrinterName() == wxS("Print to File")) {
        // The first time, the map's name with ".pdf" in place of the map's
        // own extension, in the map's folder (the user's documents for a map
        // never saved), never the program's working folder.
        const wxFileName last(data.GetFilename());
        wxString name = last.GetFullName();
        if (name.empty())
            name = ChooserNameOf(view, wxS("pdf"));
        const wxString folder = last.GetPath().empty() ? ChooserFolderOf(view) : GetChooserFolder(data.GetFilename());
        wxFileDialog files(this, _("Print to File"), folder, name, _("PDF Files (*.pdf)|*.pdf"),
                           wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (files.ShowModal() != wxID_OK)
            return;
        wxString path = files.GetPath();
        if (wxFileName(path).GetExt().empty())
            path += wxS(".pdf");
        data.SetFilename(path);
        layout.SetPrintData(data);
    }
    PrintWithLayout(*view, layout);
}
