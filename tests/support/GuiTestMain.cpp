// Entry of the GUI test program: runs under a display (xvfb-run in CI), with
// a wx application object and a hook that answers modal dialogs.
#include "support/GuiTestSupport.h"

#include "ui/NewMapDlg.h"

#include <wx/app.h>
#include <wx/gtk/print.h>
#include <wx/log.h>
#include <wx/uilocale.h>

namespace {

class CTestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// What a test that names no answer gets: the new-map dialog's starting
// values (File > New makes a map as a user who only pressed OK would), the
// toolkit's print dialog run when it shows nothing (it only starts the GTK
// print job of a printout printed without a prompt), and Cancel for every
// other dialog.
class CDefaultAnswers : public qlmtest::DialogAnswerHook {
public:
    CDefaultAnswers() : DialogAnswerHook(wxID_CANCEL) {}

protected:
    int Enter(wxDialog* dialog) override
    {
        if (qlmtest::RealModalRun::LetsThrough(dialog))
            return wxID_NONE;
        if (auto* print = dynamic_cast<wxGtkPrintDialog*>(dialog); print && !print->GetShowDialog())
            return wxID_NONE;
        const int answer = DialogAnswerHook::Enter(dialog);
        return dynamic_cast<CNewMapDlg*>(dialog) ? int(wxID_OK) : answer;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    qlmtest::ReportCrashes();
    wxDisableAsserts();
    wxApp::SetInstance(new CTestApp);
    if (!wxEntryStart(argc, argv)) {
        const char* display = getenv("DISPLAY");
        fprintf(stderr, "cannot initialise the GUI on display \"%s\"\n", display ? display : "");
        return 1;
    }
    wxTheApp->CallOnInit();
    wxUILocale::UseDefault();
    wxLog::SetActiveTarget(new wxLogStderr);
    ::testing::AddGlobalTestEnvironment(new qlmtest::GdiplusEnvironment);
    qlmtest::CheckUndoRecords();
    qlmtest::CheckKeptMeasures();
    int result;
    {
        CDefaultAnswers hook;
        result = RUN_ALL_TESTS();
    }
    wxEntryCleanup();
    return result;
}
