#include "app/Atlavant.h"

#include <wx/log.h>

// The application object is made here, where the program's entry is, so
// that the application's code is linked in with it.
wxIMPLEMENT_APP_NO_MAIN(CWxMyApp);

int main(int argc, char** argv)
{
    wxDisableAsserts();
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}
