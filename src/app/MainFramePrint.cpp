// The print job: a view's map printed with a print layout through the
// toolkit's GTK printing framework.
#include "app/MainFrameWx.h"

#include "view/MessageBoxes.h"
#include "view/PrintLayout.h"
#include "view/PrintoutQLM.h"
#include "view/QLMView.h"

#include <wx/filename.h>
#include <wx/gtk/print.h>
#include <wx/intl.h>
#include <wx/print.h>

#include <dlfcn.h>

namespace {

// The GTK printer that writes the job to a file.
const wxString kPrintToFile = wxS("Print to File");

// The GTK print system's settings of the print data, shared by every copy
// of it (and so by the job's); null without the GTK print system.
wxGtkPrintNativeData* GtkNativeOf(const wxPrintData& data)
{
    return wxDynamicCast(data.GetNativeData(), wxGtkPrintNativeData);
}

// A GTK function of the running program (the toolkit loaded the library),
// found by name; null when it is not there.
template <class F>
F* GtkFunction(const char* name)
{
    return reinterpret_cast<F*>(dlsym(RTLD_DEFAULT, name));
}

// The toolkit hands the print data's printer to GTK but not its file name:
// for the "Print to File" printer the file goes into the GTK settings that
// the job reads.
void PassOutputFile(const wxPrintData& data)
{
    if (data.GetPrinterName() != kPrintToFile || data.GetFilename().empty())
        return;
    wxGtkPrintNativeData* native = GtkNativeOf(data);
    using SetFn = void(GtkPrintSettings*, const char*, const char*);
    auto* set = GtkFunction<SetFn>("gtk_print_settings_set");
    if (!native || !native->GetPrintConfig() || !set)
        return;
    wxFileName file(data.GetFilename());
    file.MakeAbsolute();
    const wxString ext = file.GetExt().Lower();
    const char* format = ext == wxS("ps") ? "ps" : ext == wxS("svg") ? "svg" : "pdf";
    set(native->GetPrintConfig(), "output-uri", wxFileName::FileNameToURL(file).utf8_str());
    set(native->GetPrintConfig(), "output-file-format", format);
}

// Stops the job under way of the print data.
void CancelJob(const wxPrintData& data)
{
    using CancelFn = void(GtkPrintOperation*);
    wxGtkPrintNativeData* native = GtkNativeOf(data);
    auto* cancel = GtkFunction<CancelFn>("gtk_print_operation_cancel");
    if (native && native->GetPrintJob() && cancel)
        cancel(native->GetPrintJob());
}

// What keeps the layout from being printed on that page; empty when
// nothing does.
wxString PrintProblem(const CMapSettings& settings, const CPrintLayout& layout, const PrinterPage& page)
{
    if (settings.Size.x < 1 || settings.Size.y < 1)
        return _("the map has no width or no height");
    if (!(settings.Resolution > 0))
        return _("the map's resolution must be above 0");
    if (!(layout.GetScale() > 0))
        return _("the print scale must be above 0");
    if (!(page.dpiX > 0) || !(page.dpiY > 0))
        return _("the printer's resolution must be above 0");
    if (!(page.width > 0) || !(page.height > 0))
        return _("the paper has no printable width or height");
    if (layout.IsTiling() && (layout.GetTileWidth() < 1 || layout.GetTileHeight() < 1))
        return _("the tiles must be at least 1 x 1 printed pixels");
    const CPrintPageGrid grid(layout, settings.Size.x, settings.Size.y, settings.Resolution, page);
    if (!grid.IsValid())
        return _("the print layout is too large to be counted in sheets");
    if (grid.GetSheetCount() < 1)
        return _("nothing of the map falls on a sheet");
    return wxString();
}

}  // namespace

bool CMainFrameWx::PrintWithLayout(CQLMView& view, const CPrintLayout& layout)
{
    // The job prints at the quality's resolution, never at 0 or less.
    wxPrintData data = layout.GetPrintData();
    data.SetQuality(PrintQualityDpi(data.GetQuality()));
    CPrintLayout stored = layout;
    stored.SetPrintData(data);

    const wxString title = CPrintoutQLM::MakePrintoutTitle(&view, wxEmptyString);
    const wxString problem = PrintProblem(view.GetMapSettings(), stored, PrintDataPage(data));
    if (!problem.empty()) {
        ShowMessageBox(wxString::Format(_("Could not print \"%s\": %s."), title, problem), true);
        return false;
    }
    view.SetPrintLayout(stored);

    PassOutputFile(data);
    wxPrintDialogData dialogData(data);
    wxPrinter printer(&dialogData);
    CPrintoutQLM printout(&view, wxEmptyString);
    printout.SetFailureHandler([&data] { CancelJob(data); });
    const bool printed = printer.Print(this, &printout, false);
    if (printout.HasFailed()) {
        ShowMessageBox(wxString::Format(_("Could not print \"%s\": %s."), title, view.GetExportError()), true);
        return false;
    }
    if (!printed && wxPrinter::GetLastError() == wxPRINTER_ERROR) {
        ShowMessageBox(wxString::Format(_("Could not print \"%s\": the printer did not take the job."), title),
                       true);
        return false;
    }
    return printed;
}
