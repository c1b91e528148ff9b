// A new user opens the sample map that ships with the program: the start-up
// dialog's "Open Sample Map" leads to the file chooser of the "Sample Maps"
// folder, the shipped map opens, holds what the sample promises and renders
// without a missing-picture hint, and saved in both file forms and opened
// again it holds the same items and renders the same pixels at 100 %. The
// shipped file itself is never saved over.
#include "app/MainFrameWx.h"
#include "document/SampleMapItems.h"
#include "render/DataFolders.h"
#include "ui/StartupDlg.h"

#include <wx/filedlg.h>

#include <filesystem>
#include <string>

#include "app/FirstUseFixture.h"

namespace {

using namespace qlmtest::firstuse;
using qlmtest::PumpUntil;
using qlmtest::UserHook;

constexpr int kOpenSampleMap = 8006;

class SampleMapFirstUse : public FirstUse {
protected:
    void SetUp() override
    {
        // The program's data root is its resources folder: the shipped art
        // and the sample maps are read from there.
        m_oldRoot = GetDataRoot();
        SetDataRoot(wxS(QLM_SOURCE_RESOURCES));
        FirstUse::SetUp();
    }
    void TearDown() override
    {
        FirstUse::TearDown();
        SetDataRoot(m_oldRoot);
    }

    // Answers the file chooser with the shipped sample (noting the folder it
    // opened in), the start-up dialog with "Open Sample Map".
    int PlayUser(wxDialog* dialog)
    {
        if (dynamic_cast<CStartupDlg*>(dialog))
            return qlmtest::PressButton(dialog, ID_STARTUP_OPEN_SAMPLE);
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            if (files->GetWindowStyle() & wxFD_SAVE) {
                ++saveQuestions;
                return wxID_CANCEL;
            }
            chooserFolder = files->GetDirectory();
            const wxString file = qlmtest::ShippedSampleMap(wxS(QLM_SOURCE_RESOURCES));
            files->SetPath(file);
            EXPECT_TRUE(PumpUntil([&] { return files->GetPath() == file; })) << file;
            return answerChooser;
        }
        return wxID_CANCEL;
    }

    // The whole map as the view renders it at 100 %, once the shoreline's
    // background render has come.
    std::vector<Gdiplus::ARGB> WholeMap()
    {
        CShoreline& shore = view->GetShoreline();
        EXPECT_TRUE(PumpUntil([&] { return !shore.IsDirty() && shore.GetRenderCount() > 0; }));
        const wxSize size = view->GetMapDocument()->GetDocVars().GetMapSettings().Size;
        return Pixels(view->RenderMapArea(wxRect(size)).get());
    }

    wxString chooserFolder;
    int answerChooser = wxID_OK;
    int saveQuestions = 0;

private:
    wxString m_oldRoot;
};

TEST_F(SampleMapFirstUse, StartupDialogOpensTheShippedSampleWhichSavesAndReopensTheSame)
{
    {
        UserHook user([&](wxDialog* d) { return PlayUser(d); });
        EXPECT_TRUE(frame->OfferStartupDialog());
        ASSERT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView()->IsReady(); }));
        // The start-up dialog, then the chooser of File > "Open Sample Map...".
        ASSERT_EQ(user.Answered().size(), 2u);
    }
    wxFileName shown(chooserFolder, wxString());
    shown.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    wxFileName shipped(wxS(QLM_SOURCE_RESOURCES "/Sample Maps/"));
    shipped.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    EXPECT_EQ(shown.GetPath(), shipped.GetPath());

    view = GetActiveView();
    const qlmtest::SampleMapContents opened = qlmtest::ContentsOf(*view->GetMapDocument());
    qlmtest::ExpectSampleMapContents(opened);

    // The sample is not written back into the program's folder: after a
    // change File > Save asks where the map should go, and the shipped file
    // stays as it was.
    EXPECT_EQ(view->GetDocument()->GetTitle(), wxS("Overland Sample"));
    const std::string shippedFile = qlmtest::ShippedSampleMap(wxS(QLM_SOURCE_RESOURCES)).utf8_string();
    const auto writtenBefore = std::filesystem::last_write_time(shippedFile);
    {
        UserHook user([&](wxDialog* d) { return PlayUser(d); });
        view->GetDocument()->Modify(true);
        Command(wxID_SAVE);
        EXPECT_EQ(saveQuestions, 1);
    }
    EXPECT_EQ(std::filesystem::last_write_time(shippedFile), writtenBefore);

    // Every texture and symbol it names is found: nothing shows the hint.
    const std::vector<Gdiplus::ARGB> pixels = WholeMap();
    ASSERT_EQ(pixels.size(), size_t(4000) * 3000);
    EXPECT_EQ(std::count_if(pixels.begin(), pixels.end(), qlmtest::IsHintRed), 0);

    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        SaveCloseReopen(wxString(m_home) + wxS("/sample.") + extension);
        ASSERT_NE(view, nullptr);
        const qlmtest::SampleMapContents again = qlmtest::ContentsOf(*view->GetMapDocument());
        EXPECT_EQ(again.byType, opened.byType);
        EXPECT_EQ(again.labels, opened.labels);
        EXPECT_EQ(again.symbols, opened.symbols);
        EXPECT_EQ(again.riverBranches, opened.riverBranches);
        EXPECT_EQ(again.pathLabels, opened.pathLabels);
        EXPECT_TRUE(WholeMap() == pixels);
    }
}

TEST_F(SampleMapFirstUse, CancelledChooserOpensNothing)
{
    answerChooser = wxID_CANCEL;
    UserHook user([&](wxDialog* d) { return PlayUser(d); });
    Command(kOpenSampleMap);
    qlmtest::Settle();
    ASSERT_EQ(user.Answered().size(), 1u);
    EXPECT_EQ(GetActiveView(), nullptr);
    EXPECT_TRUE(m_manager->GetDocumentsVector().empty());
}

}  // namespace
