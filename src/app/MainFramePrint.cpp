// The print job: a view's map printed with a print layout through the
// toolkit's GTK printing framework.
#include "app/MainFrameWx.h"

#include "maprender/MapPrint.h"
#include "records/AtomicFile.h"
#include "view/GtkFunction.h"
#include "view/MessageBoxes.h"
#include "view/PrintCommands.h"
#include "view/PrintLayout.h"
#include "view/PrintoutQLM.h"
#include "view/QLMView.h"
#include "view/ViewCommands.h"

#include <wx/filename.h>
#include <wx/gtk/print.h>
#include <wx/intl.h>
#include <wx/modalhook.h>
#include <wx/print.h>

namespace {

// The GTK printer that writes the job to a file.
const wxString kPrintToFile = wxS("Print to File");

// The GTK print system's settings of the print data, shared by every copy
// of it (and so by the job's); null without the GTK print system.
wxGtkPrintNativeData* GtkNativeOf(const wxPrintData& data)
{
    return wxDynamicCast(data.GetNativeData(), wxGtkPrintNativeData);
}

// The GTK print system prints only to printers it finds by name without
// its dialog, and it never finds its own "Print to File" printer that way:
// the job would wait for the printer list or end at once. A job for that
// printer with a file name is run here instead, as the GTK print system's
// export into that file (PDF), when the toolkit's print dialog (which
// shows nothing for a job without a prompt) is about to start it. The
// toolkit's handlers of the job's pages stay connected, so the printout
// draws every page as in any job. The file is written beside its target
// and takes its place only when the whole job was printed.
class CPrintToFileHook : public wxModalDialogHook {
public:
    explicit CPrintToFileHook(const wxPrintData& data) : m_data(data), m_file(AbsolutePath(data.GetFilename()))
    {
        if (m_data.GetPrinterName() == kPrintToFile && !m_data.GetFilename().empty()) {
            Register();
            m_registered = true;
        }
    }
    ~CPrintToFileHook() override
    {
        if (m_registered)
            Unregister();
    }
    // Why the file could not be made; empty when it could.
    const wxString& GetError() const { return m_error; }
    // Whether the export ran and failed.
    bool HasFailed() const { return m_failed; }
    // Puts the printed file in place of its target; the reason goes to
    // error when that failed.
    void Commit(wxString& error)
    {
        if (m_file.IsOpen() && !m_file.Commit())
            error = m_file.GetError();
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* print = dynamic_cast<wxGtkPrintDialog*>(dialog);
        wxGtkPrintNativeData* native = GtkNativeOf(m_data);
        if (!print || print->GetShowDialog() || !native || !native->GetPrintJob() || !native->GetPrintConfig())
            return wxID_NONE;
        return Export(*native) ? wxID_OK : (m_failed = true, wxID_CANCEL);
    }
    void Exit(wxDialog*) override {}

private:
    bool Export(wxGtkPrintNativeData& native)
    {
        using SetSettingsFn = void(GtkPrintOperation*, GtkPrintSettings*);
        using NewPageSetupFn = GtkPageSetup*();
        using GetOrientationFn = int(GtkPrintSettings*);
        using SetOrientationFn = void(GtkPageSetup*, int);
        using GetPaperFn = void*(GtkPrintSettings*);
        using SetPaperFn = void(GtkPageSetup*, void*);
        using FreePaperFn = void(void*);
        using SetPageSetupFn = void(GtkPrintOperation*, GtkPageSetup*);
        using UnrefFn = void(void*);
        using SetExportFn = void(GtkPrintOperation*, const char*);
        using RunFn = int(GtkPrintOperation*, int, void*, void**);
        auto* setSettings = GtkFunction<SetSettingsFn>("gtk_print_operation_set_print_settings");
        auto* newPageSetup = GtkFunction<NewPageSetupFn>("gtk_page_setup_new");
        auto* getOrientation = GtkFunction<GetOrientationFn>("gtk_print_settings_get_orientation");
        auto* setOrientation = GtkFunction<SetOrientationFn>("gtk_page_setup_set_orientation");
        auto* getPaper = GtkFunction<GetPaperFn>("gtk_print_settings_get_paper_size");
        auto* setPaper = GtkFunction<SetPaperFn>("gtk_page_setup_set_paper_size_and_default_margins");
        auto* freePaper = GtkFunction<FreePaperFn>("gtk_paper_size_free");
        auto* setPageSetup = GtkFunction<SetPageSetupFn>("gtk_print_operation_set_default_page_setup");
        auto* unref = GtkFunction<UnrefFn>("g_object_unref");
        auto* setExport = GtkFunction<SetExportFn>("gtk_print_operation_set_export_filename");
        auto* run = GtkFunction<RunFn>("gtk_print_operation_run");
        auto* freeError = GtkFunction<UnrefFn>("g_error_free");
        if (!setSettings || !newPageSetup || !getOrientation || !setOrientation || !getPaper || !setPaper ||
            !freePaper || !setPageSetup || !unref || !setExport || !run || !freeError)
            return false;
        // What the toolkit's dialog does before it runs the job: the print
        // data into the GTK settings, the page from them.
        m_data.ConvertToNative();
        GtkPrintOperation* job = native.GetPrintJob();
        GtkPrintSettings* settings = native.GetPrintConfig();
        setSettings(job, settings);
        GtkPageSetup* page = newPageSetup();
        setOrientation(page, getOrientation(settings));
        if (void* paper = getPaper(settings)) {
            setPaper(page, paper);
            freePaper(paper);
        }
        setPageSetup(job, page);
        unref(page);
        if (!m_file.Open()) {
            m_error = m_file.GetError();
            return false;
        }
        setExport(job, m_file.GetTempPath().fn_str());
        void* error = nullptr;
        constexpr int kExport = 3, kResultError = 0;
        const int result = run(job, kExport, nullptr, &error);
        if (error)
            freeError(error);
        return result != kResultError;
    }

    static wxString AbsolutePath(const wxString& path)
    {
        wxFileName file(path);
        file.MakeAbsolute();
        return file.GetFullPath();
    }

    wxPrintData m_data;
    CAtomicFile m_file;
    wxString m_error;
    bool m_registered = false;
    bool m_failed = false;
};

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
// nothing does: what keeps any layout from being printed, and a job for
// the file printer without the file's name.
wxString PrintProblem(const CMapSettings& settings, const CPrintLayout& layout, const PrinterPage& page)
{
    wxString problem = PrintLayoutProblem(settings, layout, page);
    if (problem.empty() && layout.GetPrintData().GetPrinterName() == kPrintToFile &&
        layout.GetPrintData().GetFilename().empty())
        problem = _("printing to a file needs the file's name");
    return problem;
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

    CPrintToFileHook toFile(data);
    wxPrintDialogData dialogData(data);
    wxPrinter printer(&dialogData);
    CPrintoutQLM printout(&view, wxEmptyString);
    printout.SetFailureHandler([&data] { CancelJob(data); });
    const bool printed = printer.Print(this, &printout, false);
    if (printout.HasFailed()) {
        ShowMessageBox(wxString::Format(_("Could not print \"%s\": %s."), title, view.Commands().Print().GetExportError()), true);
        return false;
    }
    wxString fileError = toFile.GetError();
    if (fileError.empty() && printed)
        toFile.Commit(fileError);
    if (!fileError.empty()) {
        ShowMessageBox(wxString::Format(_("Could not print \"%s\": %s"), title, fileError), true);
        return false;
    }
    if (toFile.HasFailed() || (!printed && wxPrinter::GetLastError() == wxPRINTER_ERROR)) {
        ShowMessageBox(wxString::Format(_("Could not print \"%s\": the printer did not take the job."), title),
                       true);
        return false;
    }
    return printed;
}
