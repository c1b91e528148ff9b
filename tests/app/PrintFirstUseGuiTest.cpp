// A new user's File > Print...: the print layout dialog opens on the map
// shown, with its size and the layout it printed with last, and Cancel
// prints nothing and keeps that layout.
#include "app/MainFrameWx.h"
#include "ui/PrintLayoutDlg.h"
#include "ui/PrintPreviewStatic.h"
#include "support/PdfPageBox.h"

#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/ExportChecks.h"
#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {


class PrintFirstUse : public FirstUse {};

}  // namespace

TEST_F(PrintFirstUse, TheDialogOpensOnTheMapShownAndCancelKeepsTheLayout)
{
    NewMap();
    CPrintLayout before = view->GetPrintLayout();
    before.SetTiling(true);
    before.SetScale(0.25);
    view->SetPrintLayout(before);
    const wxSize size = view->GetMapSettings().Size;
    int opened = 0;
    qlmtest::UserHook hook([&](wxDialog* dialog) -> int {
        auto* layout = dynamic_cast<CPrintLayoutDlg*>(dialog);
        if (!layout)
            return wxID_CANCEL;
        ++opened;
        layout->InitDialog();
        EXPECT_TRUE(layout->HasPrinters());
        // The GTK print system always offers printing to a file.
        EXPECT_NE(layout->GetPrinterNames().Index(wxS("Print to File")), wxNOT_FOUND);
        // The dialog starts at 100 % without tiles, whatever the view kept.
        const CPrintLayout working = layout->GetPrintLayout();
        EXPECT_EQ(working.GetScale(), 1.0);
        EXPECT_FALSE(working.IsTiling());
        // The sheets of the map's size on the printer's page.
        const PrinterPage page = layout->GetPrinterPage();
        const CPrintPageGrid grid(working, size.x, size.y, view->GetMapSettings().Resolution, page);
        EXPECT_EQ(layout->GetSheetCount(), grid.GetSheetCount());
        EXPECT_GE(grid.GetSheetCount(), 1);
        return wxID_CANCEL;
    });
    Command(kPrint);
    EXPECT_EQ(opened, 1);
    const CPrintLayout after = view->GetPrintLayout();
    EXPECT_TRUE(after.IsTiling());
    EXPECT_EQ(after.GetScale(), 0.25);
}

// The grid shown on the map (View > Show Grid) shows in the print
// layout dialog's preview, as it does on the printed page: its lines change
// many of the preview's pixels from those of the map without the grid.
TEST_F(PrintFirstUse, TheShownGridShowsInThePrintPreview)
{
    NewMap();
    const auto previewPixels = [&] {
        std::vector<Gdiplus::ARGB> pixels;
        qlmtest::UserHook hook([&](wxDialog* dialog) -> int {
            auto* layout = dynamic_cast<CPrintLayoutDlg*>(dialog);
            if (!layout)
                return wxID_CANCEL;
            layout->InitDialog();
            CPrintPreviewStatic* preview = layout->GetPreview();
            const wxSize client = preview->GetClientSize();
            Gdiplus::Bitmap drawn(client.x, client.y, Gdiplus::PixelFormat32bppPARGB);
            {
                Gdiplus::Graphics g(&drawn);
                g.Clear(Gdiplus::Color(0xFFFFFFFF));
                preview->Render(g, client);
            }
            pixels = Pixels(&drawn);
            return wxID_CANCEL;
        });
        Command(kPrint);
        return pixels;
    };
    const std::vector<Gdiplus::ARGB> plain = previewPixels();
    Command(8072);  // View > Show Grid
    ASSERT_TRUE(view->GetMapDocument()->GetGrid().IsShown());
    const std::vector<Gdiplus::ARGB> gridded = previewPixels();
    ASSERT_EQ(plain.size(), gridded.size());
    ASSERT_FALSE(plain.empty());
    size_t changed = 0;
    for (size_t i = 0; i < plain.size(); ++i)
        changed += plain[i] != gridded[i];
    // The preview is a few hundred pixels across: the grid's lines cross it
    // many times.
    EXPECT_GT(changed, plain.size() / 50) << changed << " of " << plain.size();
}

// Printed to the GTK print system's "Print to File" printer: the program
// asks for the file, and the PDF holds one page per sheet of the layout.
TEST_F(PrintFirstUse, PrintToFileAsksForTheFileAndWritesOnePagePerSheet)
{
    NewMap();
    const wxString pdf = wxString(m_home) + wxS("/printed.pdf");
    int expected = 0;
    wxString proposed;
    qlmtest::UserHook hook([&](wxDialog* dialog) -> int {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
            proposed = files->GetFilename();
        // Tiles of 1500 printed pixels: several sheets even on one page.
        return AnswerPrintToFile(dialog, pdf, expected, [](CPrintLayoutDlg& layout) {
            qlmtest::Tick(&layout, CPrintLayoutDlg::ID_SHOW_TILES, true);
        });
    });
    Command(kPrint);
    ASSERT_TRUE(PumpUntil([&] { return wxFileExists(pdf); }));
    EXPECT_FALSE(proposed.empty());
    EXPECT_TRUE(proposed.EndsWith(wxS(".pdf"))) << proposed;
    EXPECT_GE(expected, 1);
    std::ifstream in(pdf.ToStdString(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(qlmtest::PdfPageCount(text), expected) << text.size() << " bytes";
    EXPECT_TRUE(view->GetPrintLayout().IsTiling());
}

// Print to File proposes the map's name as a PDF, in the map's own folder,
// the user's documents folder while the map was never saved; never the
// program's working folder, never the map's extension before ".pdf".
TEST_F(PrintFirstUse, PrintToFileProposesTheMapsNameInTheMapsFolder)
{
    NewMap();
    const wxString unsaved = view->GetDocument()->GetUserReadableName();
    const wxString folder = wxString(m_home) + wxS("/maps");
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved" : "never saved");
        if (saved)
            SaveCloseReopen(folder + wxS("/Harbour.qlmx"));
        const wxString pdf = wxString(m_home) + (saved ? wxS("/saved.pdf") : wxS("/unsaved.pdf"));
        int expected = 0;
        wxString name, directory;
        qlmtest::UserHook hook([&](wxDialog* dialog) -> int {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                name = files->GetFilename();
                directory = files->GetDirectory();
            }
            return AnswerPrintToFile(dialog, pdf, expected, [](CPrintLayoutDlg&) {});
        });
        Command(kPrint);
        ASSERT_TRUE(PumpUntil([&] { return wxFileExists(pdf); }));
        if (saved) {
            EXPECT_EQ(name, wxS("Harbour.pdf"));
            EXPECT_EQ(wxFileName::DirName(directory).GetPath(), wxFileName::DirName(folder).GetPath());
        } else {
            EXPECT_EQ(name, unsaved + wxS(".pdf"));
            EXPECT_NE(wxFileName::DirName(directory).GetPath(), wxFileName::DirName(wxGetCwd()).GetPath());
        }
    }
}
