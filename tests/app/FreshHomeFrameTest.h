// The program's frame as a new user starts it: a fresh home folder of the
// test's own (HOME, and the user data folder in it), the source tree's
// resources as the data root, the frame opened at 1200 x 940. All is put
// back, and the folder removed, when the test ends.
#pragma once

#include "render/DataFolders.h"

#include <wx/filename.h>

#include <cstdlib>
#include <string>

// Last: its X11 headers define names the program's headers use.
#include "app/ProgramFrameTest.h"

namespace qlmtest {

class FreshHomeFrameTest : public ProgramFrameTest {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qlm-first-map-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_home = pattern;
        if (const char* home = getenv("HOME"))
            m_oldHome = home;
        setenv("HOME", m_home.c_str(), 1);
        m_oldRoot = GetDataRoot();
        m_oldUser = GetUserDataFolder();
        SetDataRoot(wxS(QLM_SOURCE_RESOURCES));
        SetUserDataFolder(Home() + wxS("/.Quillmere"));
        ProgramFrameTest::SetUp();
        OpenFrame(wxSize(1200, 940), wxPoint(0, 0));
    }
    void TearDown() override
    {
        ProgramFrameTest::TearDown();
        SetDataRoot(m_oldRoot);
        SetUserDataFolder(m_oldUser);
        if (m_oldHome.empty())
            unsetenv("HOME");
        else
            setenv("HOME", m_oldHome.c_str(), 1);
        wxFileName::Rmdir(Home(), wxPATH_RMDIR_RECURSIVE);
    }

    wxString Home() const { return wxString::FromUTF8(m_home); }
    // A menu command, with what it queued handled.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
        Flush();
    }

private:
    std::string m_home;
    std::string m_oldHome;
    wxString m_oldRoot, m_oldUser;
};

}  // namespace qlmtest
