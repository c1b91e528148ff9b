// The tutorial pane: the text of each tool from the program's resource
// folder, shown read-only from its start in its formats; a tool shown
// again is not reloaded; a missing file leaves only its own tool's text
// empty; and the texts are read as bytes, so that one character beyond
// ASCII blanks nothing under the C locale.
#include "ui/TutorialWnd.h"

#include "app/InterfaceLanguage.h"
#include "render/DataFolders.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/filename.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/translation.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/GuiTestSupport.h"

namespace {

constexpr int kNoTool = 40;

// A folder of the test's own under the temporary folder, removed with it.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qlm-tutorial-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

class TutorialPane : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        qlmtest::Flush();
        SetResourceFolder(m_resources);
    }
    // The pane of a frame of its own, built from the resource folder.
    void Open(const wxString& resources)
    {
        m_resources = GetResourceFolder();
        SetResourceFolder(resources);
        frame = new wxFrame(nullptr, wxID_ANY, wxS("Tutorial"), wxPoint(40, 40), wxSize(360, 400));
        pane = new CTutorialWnd(frame, 7999, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        frame->Show();
        qlmtest::Flush();
    }
    wxString Shown() { return pane->GetTextControl()->GetValue(); }
    // The source tree's texts copied into a resource folder of the test's.
    void CopyTexts(const std::filesystem::path& to)
    {
        const std::filesystem::path from = std::filesystem::path(QLM_SOURCE_RESOURCES) / "Text Files";
        std::filesystem::create_directories(to / "Text Files");
        std::filesystem::copy(from, to / "Text Files", std::filesystem::copy_options::recursive);
    }

    wxFrame* frame = nullptr;
    CTutorialWnd* pane = nullptr;

private:
    wxString m_resources;
};

TEST_F(TutorialPane, EachToolHasItsTextShownReadOnlyFromTheTopInItsFormats)
{
    Open(wxS(QLM_SOURCE_RESOURCES));
    wxRichTextCtrl* text = pane->GetTextControl();
    EXPECT_EQ(pane->GetToolId(), kNoTool);
    EXPECT_TRUE(Shown().StartsWith(wxS("Tutorial\nPick a tool"))) << Shown();

    std::set<wxString> texts;
    for (int tool = 0; tool <= kNoTool; ++tool) {
        pane->SetTool(tool < 8 ? 0 : 1, tool);
        qlmtest::Flush();
        SCOPED_TRACE(tool);
        EXPECT_GT(Shown().length(), 40u) << Shown();
        texts.insert(Shown());
        EXPECT_FALSE(text->IsEditable());
        EXPECT_EQ(text->GetInsertionPoint(), 0);
        EXPECT_EQ(text->GetViewStart().y, 0);
    }
    EXPECT_EQ(texts.size(), 41u) << "every tool has a text of its own";

    // The zoom tool's: a bold title, a paragraph, the keys after a tab.
    pane->SetTool(0, 4);
    EXPECT_TRUE(Shown().StartsWith(wxS("Zoom Tool (Z)\nClick the map"))) << Shown();
    EXPECT_NE(Shown().Find(wxS("Keys:\tZ picks")), wxNOT_FOUND) << Shown();
    wxRichTextAttr title, body;
    ASSERT_TRUE(text->GetStyle(1, title));
    ASSERT_TRUE(text->GetStyle(long(Shown().find(wxS("Click"))) + 1, body));
    EXPECT_EQ(title.GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_NE(body.GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_GT(title.GetFontSize(), body.GetFontSize());
}

TEST_F(TutorialPane, OnlyAnotherKindOrToolReloadsAndToolsOutOfRangeShowNoTool)
{
    Open(wxS(QLM_SOURCE_RESOURCES));
    wxRichTextCtrl* text = pane->GetTextControl();
    pane->SetTool(1, 12);
    const wxString river = Shown();
    EXPECT_TRUE(river.StartsWith(wxS("River Tool"))) << river;
    // Marked, the control keeps its mark while the same pair comes again.
    text->SetValue(wxS("marked"));
    pane->SetTool(1, 12);
    EXPECT_EQ(Shown(), wxS("marked"));
    pane->SetTool(0, 12);
    EXPECT_EQ(Shown(), river);

    pane->SetTool(0, 4);
    const wxString none = [&] {
        pane->SetTool(0, kNoTool);
        return Shown();
    }();
    for (int out : {-1, 41, 1000}) {
        pane->SetTool(0, 4);
        pane->SetTool(0, out);
        EXPECT_EQ(Shown(), none) << out;
        EXPECT_EQ(pane->GetToolId(), kNoTool) << out;
    }
}

TEST_F(TutorialPane, AMissingFileBlanksOnlyItsOwnToolAndTextsBeyondAsciiShowUnderTheCLocale)
{
    ScratchFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    CopyTexts(folder.Path());
    std::filesystem::remove(folder.Path() / "Text Files" / "ZoomTutorial.rtf");
    // A raw UTF-8 character in one text, one by code in another.
    {
        std::ofstream(folder.Path() / "Text Files" / "PanTutorial.rtf", std::ios::binary)
            << "{\\rtf1\\ansi Pan the caf\xC3\xA9 map.\\par}";
        std::ofstream(folder.Path() / "Text Files" / "MeasureTutorial.rtf", std::ios::binary)
            << "{\\rtf1\\ansi Measure the caf\\'e9 map.\\par}";
    }
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    Open(wxString::FromUTF8(folder.Path().string()));
    pane->SetTool(0, 4);
    EXPECT_TRUE(Shown().empty()) << Shown();
    pane->SetTool(0, 5);
    const wxString pan = Shown();
    pane->SetTool(0, 6);
    const wxString measure = Shown();
    std::setlocale(LC_ALL, locale.c_str());
    EXPECT_EQ(pan, wxString::FromUTF8("Pan the caf\xC3\xA9 map."));
    EXPECT_EQ(measure, wxString::FromUTF8("Measure the caf\xC3\xA9 map."));
    for (int tool : {0, 3, 7, 8, 39, kNoTool}) {
        pane->SetTool(tool < 8 ? 0 : 1, tool);
        EXPECT_GT(Shown().length(), 40u) << tool;
    }
}

// In German and in Spanish every tool's text is the language's own, titled
// with the catalog's name of the tool; a text the language lacks is shown
// in English.
TEST_F(TutorialPane, EachOfferedLanguageHasItsOwnTextOfEveryTool)
{
    std::vector<wxString> english;
    Open(wxS(QLM_SOURCE_RESOURCES));
    for (int tool = 0; tool <= kNoTool; ++tool) {
        pane->SetTool(tool < 8 ? 0 : 1, tool);
        english.push_back(Shown());
    }
    frame->Destroy();
    frame = nullptr;
    qlmtest::Flush();

    ScratchFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    CopyTexts(folder.Path());
    for (const int language : {1, 2}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(LoadInterfaceCatalogs(language, wxFileName(wxS(QLM_PROGRAM_PATH)).GetPath()));
        const wxString code = CTutorialWnd::GetTextLanguage();
        EXPECT_EQ(code, language == 1 ? wxS("es") : wxS("de"));
        std::filesystem::remove(folder.Path() / "Text Files" / code.ToStdString() / "ZoomTutorial.rtf");
        Open(wxString::FromUTF8(folder.Path().string()));
        for (int tool = 0; tool <= kNoTool; ++tool) {
            pane->SetTool(tool < 8 ? 0 : 1, tool);
            SCOPED_TRACE(tool);
            if (tool == 4)
                EXPECT_EQ(Shown(), english[size_t(tool)]);
            else
                EXPECT_NE(Shown(), english[size_t(tool)]);
        }
        pane->SetTool(1, 12);
        EXPECT_TRUE(Shown().StartsWith(wxGetTranslation(wxS("River Tool")) + wxS("\n"))) << Shown();
        EXPECT_NE(wxGetTranslation(wxS("River Tool")), wxS("River Tool"));
        frame->Destroy();
        frame = nullptr;
        qlmtest::Flush();
        wxTranslations::Set(nullptr);
    }
}

}  // namespace
