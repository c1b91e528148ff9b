// The about box and the backer credits: the version line, the credits file
// in its encodings and line ends, read afresh at each opening, and the dark
// theme.
#include "ui/AboutDlg.h"

#include "render/DataFolders.h"
#include "ui/ThemeColors.h"

#include "support/GuiTestSupport.h"

#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <fstream>
#include <string>

using qlmtest::PressButton;
using qlmtest::UserHook;

namespace {

// A resource folder of the test's own with a "Documents" folder.
class CreditsFolder {
public:
    // The order matters here. The old folder is read before it is replaced, and CreateTempFileName
    // leaves a real file behind, which has to go before a directory can take its name.
    // wxPATH_MKDIR_FULL then makes the root and "Documents" in one call.
    CreditsFolder()
    {
        m_old = GetResourceFolder();
        m_root = wxFileName::CreateTempFileName(wxS("qlm-credits"));
        wxRemoveFile(m_root);
        wxFileName::Mkdir(m_root + wxS("/Documents"), 0700, wxPATH_MKDIR_FULL);
        SetResourceFolder(m_root);
    }
    // The former resource folder is set back first, so the setting does not name a directory that
    // is being deleted.
    ~CreditsFolder()
    {
        SetResourceFolder(m_old);
        wxFileName::Rmdir(m_root, wxPATH_RMDIR_RECURSIVE);
    }
    wxString Path() const { return m_root + wxS("/Documents/backers.txt"); }
    // Each call replaces the whole file, and the temporary stream closes at the end of the
    // statement, so a reader called next finds all the bytes. Binary mode keeps CR, LF and NUL
    // bytes as given.
    void Write(const std::string& bytes) const
    {
        std::ofstream(Path().ToStdString(), std::ios::binary) << bytes;
    }

private:
    wxString m_old, m_root;
};

TEST(AboutDlgGuiTest, TheVersionLineReadsExactlyTheGivenText)
{
    CAboutDlg about(0, nullptr);
    EXPECT_EQ(about.GetTitle(), wxS("About Quillmere"));
    EXPECT_EQ(about.GetVersionText(), wxS("Version 1.0"));
    about.SetVersion(wxS("Version 1.0.6"));
    EXPECT_EQ(about.GetVersionText(), wxS("Version 1.0.6"));

    // The command's about box: the program's version, and Close ends it.
    wxString shown;
    // The hook is handed the dialog that ShowAboutBox runs and gives the answer in the user's
    // place. The text is copied out here because the test has no other hold on that dialog.
    UserHook user([&](wxDialog* d) -> int {
        shown = static_cast<CAboutDlg*>(d)->GetVersionText();
        return wxID_CANCEL;
    });
    ShowAboutBox(0);
    EXPECT_EQ(shown, wxS("Version 1.0.6"));
}

// Each expected text has its lines ended by a single LF, whatever the file used, and one more LF
// at the end. So "A\nB" and "A\rB\r" both give "A\nB\n\n", and an empty file gives just "\n".
TEST(AboutDlgGuiTest, TheCreditsTextTakesEveryEncodingAndLineEnd)
{
    CreditsFolder folder;
    struct Case {
        const char* what;
        std::string bytes;
        wxString text;
    };
    // The UTF-16 case needs its length of 10 (two bytes of BOM and four characters of two bytes),
    // since a string built from the literal alone would end at the first NUL. Its literal is split
    // after \xFE because the A would otherwise be read as a further hex digit. In the ISO-8859-1
    // case \xE9 before a line end is not valid UTF-8, so the bytes have to be read as single-byte
    // characters.
    const Case cases[] = {
        {"empty", "", wxS("\n")},
        {"plain", "A\nB", wxS("A\nB\n\n")},
        {"UTF-8 with BOM, CR LF", "\xEF\xBB\xBFZo\xC3\xAB\r\nB\r\n", wxString::FromUTF8("Zo\xC3\xAB\nB\n\n")},
        {"lone CR", "A\rB\r", wxS("A\nB\n\n")},
        {"UTF-16 LE with BOM", std::string("\xFF\xFE" "A\0\xE9\0\n\0B\0", 10), wxString::FromUTF8("A\xC3\xA9\nB\n\n")},
        {"ISO-8859-1", "Jos\xE9\nM\xFCller\n", wxString::FromUTF8("Jos\xC3\xA9\nM\xC3\xBCller\n\n")},
        {"blank lines kept", "A\n\n  B  \n", wxS("A\n\n  B  \n\n")},
    };
    for (const Case& c : cases) {
        folder.Write(c.bytes);
        EXPECT_EQ(ReadCreditsText(folder.Path()), c.text) << c.what;
    }
    // A missing file gives an empty string, unlike an empty file, which gives one line end.
    EXPECT_EQ(ReadCreditsText(folder.Path() + wxS(".missing")), wxString());
}

TEST(AboutDlgGuiTest, TheBackersButtonReadsTheFileAtEachOpening)
{
    CreditsFolder folder;
    folder.Write("First\n");
    std::vector<wxString> texts;
    std::vector<wxString> titles;
    // The hook is entered again while it runs: pressing the button in the about box opens the
    // backers dialog, which comes back here and takes the early return. Titles are noted on entry,
    // so the about box comes first in the list.
    UserHook user([&](wxDialog* d) -> int {
        titles.push_back(d->GetTitle());
        if (auto* backers = dynamic_cast<CBackersDlg*>(d)) {
            texts.push_back(backers->GetCreditsBox()->GetValue());
            return wxID_OK;
        }
        PressButton(d, ID_ABOUT_BACKERS);
        // The file changes while the about box stays open, so the second opening shows "Second"
        // only if the text is read again and not kept from the first.
        folder.Write("Second\r\n");
        PressButton(d, ID_ABOUT_BACKERS);
        return wxID_CANCEL;
    });
    CAboutDlg about(0, nullptr);
    EXPECT_EQ(about.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(titles, (std::vector<wxString>{wxS("About Quillmere"), wxS("Backers"), wxS("Backers")}));
    EXPECT_EQ(texts, (std::vector<wxString>{wxS("First\n\n"), wxS("Second\n\n")}));

    // Without the file the box is empty and the dialog opens as usual.
    wxRemoveFile(folder.Path());
    // The dialog is never shown here, so the box holds what construction alone put in it.
    CBackersDlg missing(0, nullptr);
    EXPECT_EQ(missing.GetCreditsBox()->GetValue(), wxString());
}

TEST(AboutDlgGuiTest, TheDarkThemeColoursBothDialogs)
{
    CreditsFolder folder;
    folder.Write("A\n");
    CAboutDlg about(1, nullptr);
    CBackersDlg backers(1, nullptr);
    // The numbers are the direct children of each dialog. The count is asserted before the
    // colours, so a control added to either dialog has to be counted here too.
    const std::pair<wxDialog*, size_t> dialogs[] = {{&about, 6u}, {&backers, 3u}};
    for (const auto& [dialog, children] : dialogs) {
        SCOPED_TRACE(dialog->GetTitle());
        EXPECT_EQ(dialog->GetBackgroundColour(), CThemeColors::GetWindowBackground(1));
        ASSERT_EQ(dialog->GetChildren().size(), children);
        for (wxWindow* child : dialog->GetChildren()) {
            EXPECT_EQ(child->GetBackgroundColour(), wxColour(37, 37, 38));
            EXPECT_EQ(child->GetForegroundColour(), wxColour(241, 241, 241));
        }
    }
    // The system theme: only the credits box takes the dialog's background.
    CBackersDlg plain(0, nullptr);
    EXPECT_EQ(plain.GetCreditsBox()->GetBackgroundColour(), plain.GetBackgroundColour());
}

}  // namespace
