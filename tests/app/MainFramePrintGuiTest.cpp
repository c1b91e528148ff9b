// The frame's print job: a map printed with a print layout through the GTK
// print system's "Print to File" printer into a PDF of the page grid's
// sheets, and the layouts that are refused before a job starts.
#include "app/MainFrameWx.h"
#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/landmass/LandmassTestItems.h"
#include "support/PdfPageBox.h"
#include "view/PrintLayout.h"

#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/printdlg.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "app/ProgramFrameTest.h"

using qlmtest::PumpUntil;

namespace {

std::string ReadAll(const wxString& path)
{
    std::ifstream in(path.ToStdString(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lets the toolkit's own print dialog run (the job shows none: it only
// starts the GTK print operation; the test program's default answers let
// it through as well) and answers every other dialog with OK, keeping its
// caption and message.
class MessageHook : public wxModalDialogHook {
public:
    MessageHook() { Register(); }
    ~MessageHook() override { Unregister(); }
    std::vector<wxString> captions, messages;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (dynamic_cast<wxPrintDialogBase*>(dialog))
            return wxID_NONE;
        captions.push_back(dialog->GetTitle());
        messages.push_back(qlmtest::MessageOf(dialog));
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

class FramePrint : public qlmtest::ProgramFrameTest {
protected:
    void SetUp() override
    {
        ProgramFrameTest::SetUp();
        char folderTemplate[] = "/tmp/qlm-print-XXXXXX";
        ASSERT_NE(mkdtemp(folderTemplate), nullptr);
        m_folder = folderTemplate;
        OpenFrame(wxSize(1000, 700));
        const size_t before = m_manager->GetDocumentsVector().size();
        wxCommandEvent fileNew(wxEVT_MENU, wxID_NEW);
        frame->ProcessWindowEvent(fileNew);
        ASSERT_TRUE(PumpUntil([&] { return m_manager->GetDocumentsVector().size() > before; }));
        qlmtest::Settle();
        view = GetActiveView();
        ASSERT_NE(view, nullptr);
        Settings().Size = wxSize(3000, 2000);
        Settings().Resolution = 300;
        view->GetMapDocument()->GetDocVars().GetItems().push_back(qlmtest::MakeLandmass(2000, 300, 900, 1400));
    }
    void TearDown() override
    {
        ProgramFrameTest::TearDown();
        wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
    }
    CMapSettings& Settings() { return view->GetMapDocument()->GetDocVars().GetMapSettings(); }
    // A layout printing to the file name on Letter paper at 300 dpi.
    CPrintLayout ToFile(const wxString& name, double scale = 1, bool tiling = false) const
    {
        CPrintLayout layout;
        layout.SetScale(scale);
        layout.SetTiling(tiling);
        wxPrintData data;
        data.SetPrinterName(wxS("Print to File"));
        data.SetFilename(m_folder + wxS("/") + name);
        data.SetPaperId(wxPAPER_LETTER);
        data.SetQuality(300);
        layout.SetPrintData(data);
        return layout;
    }
    int Sheets(const CPrintLayout& layout)
    {
        const CMapSettings settings = view->GetMapSettings();
        return CPrintPageGrid(layout, settings.Size.x, settings.Size.y, settings.Resolution,
                              PrintDataPage(layout.GetPrintData()))
            .GetSheetCount();
    }

    CQLMView* view = nullptr;
    wxString m_folder;
};

}  // namespace

TEST_F(FramePrint, ALayoutThatCannotBeCountedIsRefusedBeforeTheJob)
{
    const struct {
        const char* name;
        wxSize size;
        double resolution;
        double scale;
        int tileWidth;
        wxSize paper;  // custom paper in mm; 0 x 0 for Letter
        const char* says;
    } cases[] = {
        {"no width", {0, 2000}, 300, 1, 1500, {0, 0}, "no width or no height"},
        {"no resolution", {3000, 2000}, 0, 1, 1500, {0, 0}, "resolution must be above 0"},
        {"scale 0", {3000, 2000}, 300, 0, 1500, {0, 0}, "scale must be above 0"},
        {"negative scale", {3000, 2000}, 300, -1, 1500, {0, 0}, "scale must be above 0"},
        {"no tile width", {3000, 2000}, 300, 1, 0, {0, 0}, "tiles must be at least 1 x 1"},
        {"no paper", {3000, 2000}, 300, 1, 1500, {-10, 200}, "no printable width or height"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().Size = c.size;
        Settings().Resolution = c.resolution;
        CPrintLayout layout = ToFile(wxS("refused.pdf"), c.scale, c.tileWidth != 1500);
        layout.SetTileWidth(c.tileWidth);
        if (c.paper != wxSize(0, 0)) {
            wxPrintData data = layout.GetPrintData();
            data.SetPaperId(wxPAPER_NONE);
            data.SetPaperSize(c.paper);
            layout.SetPrintData(data);
        }
        MessageHook hook;
        EXPECT_FALSE(frame->PrintWithLayout(*view, layout));
        ASSERT_EQ(hook.messages.size(), 1u);
        EXPECT_EQ(hook.captions[0], wxS("Quillmere"));
        EXPECT_TRUE(hook.messages[0].Contains(wxString(c.says))) << hook.messages[0];
        EXPECT_FALSE(wxFileName::FileExists(m_folder + wxS("/refused.pdf")));
        // The view keeps its last layout that could print.
        EXPECT_EQ(view->GetPrintLayout().GetScale(), 1.0);
        EXPECT_FALSE(view->GetPrintLayout().IsTiling());
    }
}
