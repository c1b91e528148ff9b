// A fresh home folder of a test's own as HOME, made in /tmp: the HOME before
// is put back, and the folder removed, when it goes.
#pragma once

#include <wx/filename.h>
#include <wx/string.h>

#include <cstdlib>
#include <string>

namespace qlmtest {

class TempHome {
public:
    TempHome()
    {
        char pattern[] = "/tmp/qlm-home-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        m_home = pattern;
        if (const char* home = getenv("HOME"))
            m_oldHome = home;
        setenv("HOME", m_home.c_str(), 1);
    }
    ~TempHome()
    {
        if (m_home.empty())
            return;
        if (m_oldHome.empty())
            unsetenv("HOME");
        else
            setenv("HOME", m_oldHome.c_str(), 1);
        wxFileName::Rmdir(Path(), wxPATH_RMDIR_RECURSIVE);
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    // The folder; empty when none could be made (HOME is then left alone).
    wxString Path() const { return wxString::FromUTF8(m_home); }

private:
    std::string m_home;
    std::string m_oldHome;
};

}  // namespace qlmtest
