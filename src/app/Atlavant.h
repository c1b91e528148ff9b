// The application object.
#pragma once

#include <wx/app.h>

class CWxMyApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;
};

wxDECLARE_APP(CWxMyApp);
