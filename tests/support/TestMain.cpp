// Entry of the headless test program: no display is needed.
#include "support/TestSupport.h"

#include <wx/init.h>
#include <wx/log.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    qlmtest::ReportCrashes();
    wxInitializer wx;  // base library only (strings, files, configuration)
    if (!wx.IsOk())
        return 1;
    wxLog::SetActiveTarget(new wxLogStderr);
    ::testing::AddGlobalTestEnvironment(new qlmtest::GdiplusEnvironment);
    qlmtest::CheckUndoRecords();
    qlmtest::CheckKeptMeasures();
    return RUN_ALL_TESTS();
}
