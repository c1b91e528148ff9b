// File > Print...: the print layout dialog for the active map with its
// settings, its picture and the layout it printed with last; after
// "Print..." the job runs with the layout the dialog gives back.
#include "app/MainFrameWx.h"

#include "map/MapSettings.h"
#include "ui/PrintLayoutDlg.h"
#include "view/QLMView.h"

void CMainFrameWx::OnPrintCommand(wxCommandEvent&)
{
    CQLMView* view = GetActiveView();
    if (!view)
        return;
    CPrintLayoutDlg dialog(m_appSettings.m_appTheme, m_appSettings.m_appColor, this, wxID_ANY, _("Print Layout"));
    dialog.SetMapSettings(view->GetMapSettings());
    dialog.SetMapImage(view->GetMapBitmap());
    dialog.SetPrintLayout(view->GetPrintLayout());
    if (dialog.ShowModal() != wxID_OK)
        return;
    CPrintLayout layout = dialog.GetPrintLayout();
    // The printer and paper chosen in a page setup are kept for the next
    // print.
    if (dialog.IsPageSetupConfirmed())
        layout.SetPageSetupValid(true);
    PrintWithLayout(*view, layout);
}
