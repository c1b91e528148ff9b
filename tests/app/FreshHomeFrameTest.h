// The program's frame as a new user starts it: a fresh home folder of the
// test's own (HOME, and the user data folder in it), the source tree's
// resources as the data root, the frame opened at 1200 x 940. All is put
// back, and the folder removed, when the test ends.
#pragma once

#include "app/TempHome.h"
#include "render/DataFolders.h"

#include <optional>

#include "app/ProgramFrameTest.h"

namespace qlmtest {

class FreshHomeFrameTest : public ProgramFrameTest {
protected:
    void SetUp() override
    {
        m_home.emplace();
        ASSERT_FALSE(Home().empty());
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
        m_home.reset();
    }

    wxString Home() const { return m_home ? m_home->Path() : wxString(); }
    // A menu command, with what it queued handled.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
        Flush();
    }

private:
    std::optional<TempHome> m_home;
    wxString m_oldRoot, m_oldUser;
};

}  // namespace qlmtest
