// Start-up of the targets of the windows: a wx application on the display
// the process was given (tools/own-display.sh gives each run one of its
// own), with every modal dialog answered at once and the log kept quiet.
#pragma once

#include "fuzz/FuzzTarget.h"
#include "render/DataFolders.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/log.h>
#include <wx/modalhook.h>

#include <cstdlib>
#include <string>

namespace qlmfuzz {

inline void StartToolkit()
{
    class FuzzApp : public wxApp {
    public:
        bool OnInit() override { return true; }
    };
    // Answers every modal dialog with OK without showing it.
    class AnswerEveryDialog : public wxModalDialogHook {
    protected:
        int Enter(wxDialog*) override { return wxID_OK; }
        void Exit(wxDialog*) override {}
    };
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    wxDisableAsserts();
    wxApp::SetInstance(new FuzzApp);
    if (!wxEntryStart(argc, argv)) {
        const char* display = std::getenv("DISPLAY");
        Fail(std::string("cannot start the toolkit on display \"") + (display ? display : "") + "\"");
    }
    wxTheApp->CallOnInit();
    wxLog::EnableLogging(false);
    SetResourceFolder(wxS(QLM_SOURCE_RESOURCES));
    static AnswerEveryDialog hook;
    hook.Register();
}

}  // namespace qlmfuzz
