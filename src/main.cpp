#include "app/Atlavant.h"
#include "render/gdiplus/Startup.h"

#include <wx/log.h>

// The application object is made here, where the program's entry is, so
// that the application's code is linked in with it.
wxIMPLEMENT_APP_NO_MAIN(CWxMyApp);

int main(int argc, char** argv)
{
    wxDisableAsserts();
    // "--help", "--version" and a refused command line need no display.
    if (const std::optional<int> code = CWxMyApp::AnswerBeforeToolkit(argc, argv))
        return *code;
    wxLog::SetLogLevel(wxLOG_Info);
    // The drawing library's fonts load while the toolkit starts; the
    // application waits for them when it starts the library.
    Gdiplus::BeginStartup();
    const int code = wxEntry(argc, argv);
    // The toolkit says -1 for every start that ended before the main loop.
    return code == -1 ? CWxMyApp::GetEarlyExitCode() : code;
}
