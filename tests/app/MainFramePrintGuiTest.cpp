// The frame's print job: a map printed with a print layout through the GTK
// print system's "Print to File" printer into a PDF of the page grid's
// sheets, and the layouts that are refused before a job starts.
#include "app/MainFrameWx.h"
#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/landmass/LandmassTestItems.h"
#include "support/PdfPageBox.h"
#include "view/PrintLayout.h"

#include <wx/dir.h>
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

class FramePrint : public qlmtest::NewMapInFolderTest {
protected:
    void SetUp() override
    {
        NewMapInFolderTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenNewMap("/tmp/qlm-print-XXXXXX"));
        Settings().Size = wxSize(3000, 2000);
        Settings().Resolution = 300;
        view->GetMapDocument()->GetDocVars().GetItems().push_back(qlmtest::MakeLandmass(2000, 300, 900, 1400));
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
};

}  // namespace

TEST_F(FramePrint, PrintToFileWritesOnePdfPagePerSheet)
{
    const struct {
        const char* file;
        double scale;
        bool tiling;
        int quality;
        int sheets;
    } cases[] = {
        {"plain.pdf", 1, false, 300, 2},  // Letter at 300 ppi: pages of 2550 x 3300 printed pixels
        {"tiles.pdf", 1, true, 300, 4},
        {"half.pdf", 0.5, true, 300, 1},
        {"draft.pdf", 1, false, wxPRINT_QUALITY_DRAFT, 2},
        {"no quality.pdf", 1, false, 0, 2},  // taken as 600 dpi, never as 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        CPrintLayout layout = ToFile(wxString(c.file), c.scale, c.tiling);
        wxPrintData data = layout.GetPrintData();
        data.SetQuality(c.quality);
        layout.SetPrintData(data);
        ASSERT_EQ(Sheets(layout), c.sheets);
        MessageHook hook;
        EXPECT_TRUE(frame->PrintWithLayout(*view, layout));
        EXPECT_TRUE(hook.messages.empty()) << (hook.messages.empty() ? wxString() : hook.messages[0]);
        const std::string pdf = ReadAll(m_folder + wxS("/") + c.file);
        ASSERT_FALSE(pdf.empty());
        EXPECT_EQ(qlmtest::PdfPageCount(pdf), c.sheets);
        const auto box = qlmtest::PdfMediaBox(pdf);
        ASSERT_TRUE(box);
        EXPECT_NEAR((*box)[2], 612, 0.01);  // Letter, in points
        EXPECT_NEAR((*box)[3], 792, 0.01);
        // The view keeps the layout it printed with.
        EXPECT_EQ(view->GetPrintLayout().GetScale(), c.scale);
        EXPECT_EQ(view->GetPrintLayout().IsTiling(), c.tiling);
    }
}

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

// A sheet too large for one picture ends the job with a message instead of
// a blank sheet reported as printed.
TEST_F(FramePrint, ASheetThatCannotBeDrawnEndsTheJobWithAMessage)
{
    // 400 %: 12000 x 8000 printed pixels, on a custom paper of 1 x 1 m
    // whose first sheet carries 11811 x 8000 of them.
    CPrintLayout layout = ToFile(wxS("large.pdf"), 4);
    wxPrintData data = layout.GetPrintData();
    data.SetPaperId(wxPAPER_NONE);
    data.SetPaperSize(wxSize(1000, 1000));
    layout.SetPrintData(data);
    MessageHook hook;
    EXPECT_FALSE(frame->PrintWithLayout(*view, layout));
    ASSERT_EQ(hook.messages.size(), 1u) << (hook.messages.size() > 1 ? hook.messages[1] : wxString());
    EXPECT_EQ(hook.captions[0], wxS("Quillmere"));
    EXPECT_TRUE(hook.messages[0].Contains(wxS("larger than the program can draw"))) << hook.messages[0];
    // Nothing is left of the job, neither the file nor its temporary.
    wxArrayString files;
    EXPECT_EQ(wxDir::GetAllFiles(m_folder, &files), 0u) << (files.empty() ? wxString() : files[0]);
}
