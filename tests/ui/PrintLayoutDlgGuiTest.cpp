// The print layout dialog and its sheet preview: the page that print data
// give, the sheet placed in the preview and the part of the map each sheet
// shows, the printer list (no printer, a printer gone), the linked
// position, scale, size and tile fields, refused scales and the page
// navigation.
#include "ui/PrintLayoutDlg.h"

#include "app/InterfaceLanguage.h"
#include "ui/PrintPreviewStatic.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <memory>
#include <vector>

#include "support/GuiTestSupport.h"

namespace {

using D = CPrintLayoutDlg;
using Gdiplus::ARGB;

// Full alpha matters here: the tests compare whole ARGB values, and an opaque colour also passes
// through the premultiplied bitmaps unchanged.
constexpr ARGB kRed = 0xFFFF0000u;
constexpr ARGB kBlue = 0xFF0000FFu;
constexpr ARGB kWhite = 0xFFFFFFFFu;
constexpr ARGB kGrey = 0xFF808080u;

// The default, Office, differs from the OfficeDraft that Letter600 asks for, so a test can tell a
// kept printer from a fallback. The order counts too: index 2, chosen in a test, is the printer to
// a file.
SystemPrinters OfficePrinters()
{
    SystemPrinters printers;
    printers.names.Add(wxS("Office"));
    printers.names.Add(wxS("OfficeDraft"));
    printers.names.Add(wxS("Print to File"));
    printers.defaultName = wxS("Office");
    return printers;
}

// No names and no default.
SystemPrinters NoPrinters()
{
    return SystemPrinters();
}

// The printer list of the tests, whatever the machine has.
struct Printers {
    // Sets the source for the enclosing scope, and the destructor resets it with null. Declare it
    // before any dialog: the dialog takes its printers when it is built, and locals die in reverse
    // order, so the dialog goes first.
    explicit Printers(D::PrinterSource source = &OfficePrinters) { D::SetPrinterSource(source); }
    ~Printers() { D::SetPrinterSource(nullptr); }
};

// Letter at 600 dpi: 5100 x 6600 dots.
wxPrintData Letter600(const wxString& printer = wxS("OfficeDraft"))
{
    // A positive quality is a resolution in dpi, so 8.5 x 11 inches give 8.5 * 600 = 5100 by 11 *
    // 600 = 6600 dots.
    wxPrintData data;
    data.SetQuality(600);
    data.SetPaperId(wxPAPER_LETTER);
    data.SetOrientation(wxPORTRAIT);
    data.SetPrinterName(printer);
    return data;
}

// A map of 3000 x 2000 pixels at 300 pixels per inch, its lengths shown in
// the unit.
CMapSettings Map(int unit = LENGTH_PIXELS)
{
    // At 300 pixels per inch the map is 10 x 6.67 inches, the figures the size fields show. Each
    // printed pixel covers two dots of the 600 dpi page, which makes the page 2550 x 3300 printed
    // pixels.
    CMapSettings settings;
    settings.Size = wxSize(3000, 2000);
    settings.Resolution = 300.0;
    settings.WidthUnit = settings.HeightUnit = unit;
    return settings;
}

// The dialog as the print command opens it, on Letter at 600 dpi.
std::unique_ptr<D> Open(const CMapSettings& settings = Map(), const wxPrintData& data = Letter600())
{
    // InitDialog is called by hand because the dialog is not shown, and it comes last so that the
    // fields are filled from the map and layout just set. The page setup must be marked valid, or
    // the dialog puts the printer's defaults in place of the given print data.
    auto dialog = std::make_unique<D>(0, 0, nullptr);
    dialog->SetMapSettings(settings);
    CPrintLayout layout;
    layout.SetPrintData(data);
    layout.SetPageSetupValid(true);
    dialog->SetPrintLayout(layout);
    dialog->InitDialog();
    return dialog;
}

wxString Text(wxWindow* dialog, int id)
{
    // A missing field gives a text that no comparison expects, so the test fails with a readable
    // value instead of dereferencing null.
    auto* field = qlmtest::FindChild<wxTextCtrl>(dialog, id);
    return field ? field->GetValue() : wxS("(none)");
}

void Type(wxWindow* dialog, int id, const wxString& text)
{
    // The assertion leaves this helper only; the calling test goes on. SetValue sends the text
    // event, so the dialog reacts as it does to typing, while the focus stays where it was.
    // Leaving the field is a separate step, LoseFocus.
    auto* field = qlmtest::FindChild<wxTextCtrl>(dialog, id);
    ASSERT_NE(field, nullptr) << id;
    field->SetValue(text);
}

bool Enabled(wxWindow* dialog, int id)
{
    // IsThisEnabled reads the control's own state and ignores its parents, so a disabled or
    // unshown parent does not change the answer. An id without a window gives false.
    wxWindow* w = dialog->FindWindow(id);
    return w && w->IsThisEnabled();
}

// The position of the colour change tells which map column a preview pixel shows. The caller owns
// the bitmap and keeps it until the last paint, as the preview is handed a plain pointer.
std::unique_ptr<Gdiplus::Bitmap> Picture(int w, int h, int split)
{
    // Red left of the split column, blue from it on.
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(w, h, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(bitmap.get());
    g.Clear(Gdiplus::Color(kRed));
    Gdiplus::SolidBrush blue{Gdiplus::Color(kBlue)};
    g.FillRectangle(&blue, Gdiplus::REAL(split), 0.0f, Gdiplus::REAL(w - split), Gdiplus::REAL(h));
    return bitmap;
}

// Renders off screen into a bitmap that starts fully transparent, so no window has to be shown,
// and a pixel that nothing painted keeps alpha 0.
std::unique_ptr<Gdiplus::Bitmap> Paint(const CPrintPreviewStatic& preview, const wxSize& client)
{
    auto target = std::make_unique<Gdiplus::Bitmap>(client.x, client.y, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(target.get());
    preview.Render(g, client);
    return target;
}

// A wxWidgets frame is ended with Destroy, not delete, and takes its child windows with it. That
// is why the tests create the preview with new and do not delete it.
struct Host {
    Host() : frame(new wxFrame(nullptr, wxID_ANY, wxS("preview host"))) {}
    ~Host() { frame->Destroy(); }
    wxFrame* frame;
};

}  // namespace

TEST(PrinterPage, PrintDataGiveTheResolutionAndThePaperInDots)
{
    struct Case {
        int quality;
        wxPaperSize paper;
        wxSize millimetres;
        wxPrintOrientation orientation;
        PrinterPage expected;
    };
    // Expected values are dpi across, dpi down, width and height. A4 at 150 dpi shows the
    // rounding: 210 / 25.4 * 150 = 1240.2 gives 1240, and 297 / 25.4 * 150 = 1753.9 gives 1754.
    const Case cases[] = {
        {600, wxPAPER_LETTER, wxDefaultSize, wxPORTRAIT, {600, 600, 5100, 6600}},
        // Landscape turns the paper, as the printout's page turns.
        {600, wxPAPER_LETTER, wxDefaultSize, wxLANDSCAPE, {600, 600, 6600, 5100}},
        // The toolkit's medium quality, and print data without paper: Letter.
        {wxPRINT_QUALITY_MEDIUM, wxPAPER_NONE, wxDefaultSize, wxPORTRAIT, {600, 600, 5100, 6600}},
        {wxPRINT_QUALITY_DRAFT, wxPAPER_A4, wxDefaultSize, wxPORTRAIT, {150, 150, 1240, 1754}},
        // A paper of its own size, 100 x 200 mm at 254 dpi.
        {254, wxPAPER_NONE, wxSize(100, 200), wxPORTRAIT, {254, 254, 1000, 2000}},
    };
    for (const Case& c : cases) {
        wxPrintData data;
        data.SetQuality(c.quality);
        data.SetPaperId(c.paper);
        // wxDefaultSize is -1 x -1, so only the case with a paper of its own size sets one; the
        // others rely on the paper id.
        if (c.millimetres.x > 0)
            data.SetPaperSize(c.millimetres);
        data.SetOrientation(c.orientation);
        const PrinterPage page = PrintDataPage(data);
        EXPECT_EQ(page.dpiX, c.expected.dpiX) << c.quality;
        EXPECT_EQ(page.dpiY, c.expected.dpiY) << c.quality;
        EXPECT_EQ(page.width, c.expected.width) << c.quality << " " << c.paper;
        EXPECT_EQ(page.height, c.expected.height) << c.quality << " " << c.paper;
    }
}

TEST(PrintPreview, TheSheetIsFittedOnGreyAndEachSheetShowsItsPartOfTheMap)
{
    Host host;
    auto* preview = new CPrintPreviewStatic(host.frame, 9001, wxDefaultPosition, wxSize(450, 600));
    // Red up to map column 2550 (the first page's width), blue after it.
    auto picture = Picture(3000, 2000, 2550);
    preview->SetMapImage(picture.get());
    preview->SetMapSettings(Map());
    // The last three arguments are the top offset, the left offset and the sheet index counted
    // from 0. Top comes before left.
    preview->SetPage(PrinterPage{600, 600, 5100, 6600}, 0, 0, 1.0, 0, 0, 0);
    const wxSize client(450, 600);
    const CPrintPreviewStatic::SheetPlacement placement = preview->PlaceSheet(client);
    // The page is 2550 x 3300 printed pixels. The width allows 450 / 2550 = 0.176 and the height
    // 600 / 3300 = 0.182; the smaller one wins so that the whole sheet fits.
    EXPECT_DOUBLE_EQ(placement.zoom, 450.0 / 2550.0);
    // The height is 3300 * 0.1765 = 582, and the 18 pixels left over are split into 9 above and 9
    // below.
    EXPECT_EQ(placement.sheet, wxRect(0, 9, 450, 582));

    // Sheet 0: the map's left 2550 pixels fill the paper's width.
    auto shown = Paint(*preview, client);
    // Rows 4 and 595 lie outside the sheet, which covers rows 9 to 590.
    EXPECT_EQ(qlmtest::PixelAt(*shown, 225, 4), kGrey);
    EXPECT_EQ(qlmtest::PixelAt(*shown, 225, 595), kGrey);
    EXPECT_EQ(qlmtest::PixelAt(*shown, 5, 20), kRed);
    // Window column 445 is map column 445 / 0.1765 = 2521, still left of the split at 2550. Blue
    // here would mean that the sheet shows too much of the map.
    EXPECT_EQ(qlmtest::PixelAt(*shown, 445, 20), kRed);
    // The map is 2000 printed pixels high: 353 window pixels from y = 9.
    EXPECT_EQ(qlmtest::PixelAt(*shown, 225, 355), kRed);
    // The map ends at 9 + 353 = 362, so row 355 is still map and row 370 is bare paper.
    EXPECT_EQ(qlmtest::PixelAt(*shown, 225, 370), kWhite);

    // Sheet 1: the remaining 450 map pixels (79 window pixels) at the left.
    preview->SetPage(PrinterPage{600, 600, 5100, 6600}, 0, 0, 1.0, 0, 0, 1);
    shown = Paint(*preview, client);
    EXPECT_EQ(qlmtest::PixelAt(*shown, 5, 20), kBlue);
    // Column 75 is 425 map pixels into the sheet, map column 2975. Column 90 would be 510, past
    // the 450 that remain, and shows paper.
    EXPECT_EQ(qlmtest::PixelAt(*shown, 75, 20), kBlue);
    EXPECT_EQ(qlmtest::PixelAt(*shown, 90, 20), kWhite);
    EXPECT_EQ(qlmtest::PixelAt(*shown, 225, 4), kGrey);
}

TEST(PrintPreview, OffsetsAndTilesPlaceThePartOnTheSheet)
{
    Host host;
    auto* preview = new CPrintPreviewStatic(host.frame, 9001, wxDefaultPosition, wxSize(450, 600));
    // With Left 300 sheet 0 ends at map column 2250, where blue begins.
    auto picture = Picture(3000, 2000, 2250);
    preview->SetMapImage(picture.get());
    preview->SetMapSettings(Map());
    const double z = 450.0 / 2550.0;
    preview->SetPage(PrinterPage{600, 600, 5100, 6600}, 0, 0, 1.0, 0, 300, 0);
    auto shown = Paint(*preview, wxSize(450, 600));
    // The map begins at 300 * z = 52.9. The probes fall at columns 51 and 55, one on each side of
    // that edge, with room for rounding.
    EXPECT_EQ(qlmtest::PixelAt(*shown, int(290 * z), 20), kWhite);
    EXPECT_EQ(qlmtest::PixelAt(*shown, int(310 * z) + 1, 20), kRed);
    EXPECT_EQ(qlmtest::PixelAt(*shown, 445, 20), kRed);
    preview->SetPage(PrinterPage{600, 600, 5100, 6600}, 0, 0, 1.0, 0, 300, 1);
    shown = Paint(*preview, wxSize(450, 600));
    // Column 3 is about 17 map pixels into sheet 1, map column 2267. Blue shows that the left
    // offset shifts sheet 0 only: sheet 1 goes on at its own left edge, with no margin and no map
    // column lost.
    EXPECT_EQ(qlmtest::PixelAt(*shown, 3, 20), kBlue);

    // Tiles of 1500: sheet 3 of 2 x 2 is the tile in column 1, row 1 (map
    // 1500 to 3000 by 1500 to 2000), blue from map column 2250 on, placed
    // at (Left, Top) = (300, 600).
    preview->SetTiling(true, 1500, 1500);
    preview->SetPage(PrinterPage{600, 600, 5100, 6600}, 0, 0, 1.0, 600, 300, 3);
    shown = Paint(*preview, wxSize(450, 600));
    // Row 200 of the tile: the sheet's top edge at 9 plus int(800 * z) = 141 gives 150.
    const int y = 9 + int((600 + 200) * z);
    // Tile column 100 is map column 1600, left of the split at 2250; tile column 1000 is map
    // column 2500, right of it.
    EXPECT_EQ(qlmtest::PixelAt(*shown, int((300 + 100) * z), y), kRed);
    EXPECT_EQ(qlmtest::PixelAt(*shown, int((300 + 1000) * z), y), kBlue);
    // The tile holds only 500 rows of the map.
    EXPECT_EQ(qlmtest::PixelAt(*shown, int((300 + 100) * z), 9 + int((600 + 560) * z)), kWhite);
    // Printed column 200 lies left of the offset of 300, so the neighbouring tile must not show
    // there.
    EXPECT_EQ(qlmtest::PixelAt(*shown, int(200 * z), y), kWhite);
}

TEST(PrintPreview, WithoutAPictureNothingIsDrawn)
{
    Host host;
    auto* preview = new CPrintPreviewStatic(host.frame, 9001, wxDefaultPosition, wxSize(100, 100));
    preview->SetMapSettings(Map());
    preview->SetPage(PrinterPage{600, 600, 5100, 6600}, 0, 0, 1.0, 0, 0, 0);
    // The shift leaves the alpha byte alone. Zero means that not even the grey ground was painted,
    // although map settings and page are both set.
    EXPECT_EQ(qlmtest::PixelAt(*Paint(*preview, wxSize(100, 100)), 50, 50) >> 24, 0u);
}

TEST(PrintLayoutDlg, WithoutPrintersTheUserIsToldAndTheDialogClosesAsCancel)
{
    Printers none(&NoPrinters);
    std::vector<wxString> messages;
    // The hook must stand before the dialog is built, because the message comes from the
    // constructor. It also sees the print dialog itself and has to let that one through.
    qlmtest::UserHook hook([&](wxDialog* dialog) -> int {
        if (dynamic_cast<D*>(dialog))
            return wxID_NONE;  // runs for real
        messages.push_back(qlmtest::MessageOf(dialog));
        return wxID_OK;
    });
    D dialog(0, 0, nullptr);
    // Counted right after construction. It is an assertion because the next line indexes the first
    // message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], wxS("There are no printers present in your system"));
    EXPECT_FALSE(dialog.HasPrinters());
    EXPECT_EQ(dialog.FindWindow(D::ID_PRINT), nullptr);
    // A dialog without its controls must still accept map settings. ShowModal then gives Cancel
    // from the dialog's own code, since the hook has no answer for it.
    dialog.SetMapSettings(Map());
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
}

TEST(PrintLayoutDlg, ThePrinterOfThePrintDataOrElseTheDefaultIsChosen)
{
    Printers printers;
    auto kept = Open(Map(), Letter600(wxS("OfficeDraft")));
    auto* choice = qlmtest::FindChild<wxChoice>(kept.get(), D::ID_PRINTER);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetCount(), 3u);
    EXPECT_EQ(choice->GetStringSelection(), wxS("OfficeDraft"));
    // Basement is not in the list, so the default is selected and also written into the print
    // data; otherwise the layout would go on naming a printer that is gone.
    auto gone = Open(Map(), Letter600(wxS("Basement")));
    EXPECT_EQ(qlmtest::FindChild<wxChoice>(gone.get(), D::ID_PRINTER)->GetStringSelection(), wxS("Office"));
    EXPECT_EQ(gone->GetPrintLayout().GetPrintData().GetPrinterName(), wxS("Office"));
    qlmtest::Choose(gone.get(), D::ID_PRINTER, 2);
    EXPECT_EQ(gone->GetPrintLayout().GetPrintData().GetPrinterName(), wxS("Print to File"));

    // In German the printer to a file reads in German and keeps its name.
    ASSERT_TRUE(LoadInterfaceCatalogs(2, wxFileName(wxS(QLM_PROGRAM_PATH)).GetPath()));
    auto german = Open(Map(), Letter600(wxS("Print to File")));
    EXPECT_EQ(qlmtest::FindChild<wxChoice>(german.get(), D::ID_PRINTER)->GetStringSelection(), wxS("In Datei drucken"));
    EXPECT_EQ(german->GetPrintLayout().GetPrintData().GetPrinterName(), wxS("Print to File"));
    // The German dialog is destroyed first, then the translations are dropped, so that the
    // following tests read English texts again.
    german.reset();
    wxTranslations::Set(nullptr);
}

TEST(PrintLayoutDlg, OpeningAgainKeepsThePrinterDataButStartsAtFullSize)
{
    Printers printers;
    auto first = Open();
    // Tiling is switched on before the width is typed; the layout taken from the dialog then
    // differs from the starting state the second dialog is expected to show.
    qlmtest::Tick(first.get(), D::ID_SHOW_TILES, true);
    Type(first.get(), D::ID_TILE_WIDTH, wxS("2"));
    CPrintLayout chosen = first->GetPrintLayout();
    ASSERT_TRUE(chosen.IsTiling());
    // Scale and layers are changed directly in the layout, giving the second dialog more to reset:
    // 0.5 must become 1.0, and two layers must become all 64 bits.
    chosen.SetScale(0.5);
    chosen.SetLayers(0x3);

    D second(0, 0, nullptr);
    second.SetMapSettings(Map());
    second.SetPrintLayout(chosen);
    second.InitDialog();
    const CPrintLayout again = second.GetPrintLayout();
    EXPECT_EQ(again.GetPrintData().GetPrinterName(), wxS("OfficeDraft"));
    EXPECT_EQ(again.GetPrintData().GetQuality(), 600);
    EXPECT_EQ(again.GetScale(), 1.0);
    EXPECT_FALSE(again.IsTiling());
    EXPECT_EQ(again.GetLayers(), ~uint64_t(0));
    EXPECT_EQ(again.GetLeft(), 0.0);
    // Without a page setup the printer's defaults: Letter in high quality.
    CPrintLayout fresh = chosen;
    // The print data still say 600 dpi and OfficeDraft, but an invalid page setup makes the dialog
    // ignore their resolution: 1200 dpi gives 8.5 * 1200 = 10200 dots across.
    fresh.SetPageSetupValid(false);
    D third(0, 0, nullptr);
    third.SetMapSettings(Map());
    third.SetPrintLayout(fresh);
    third.InitDialog();
    EXPECT_EQ(third.GetPrinterPage().dpiX, 1200);
    EXPECT_EQ(third.GetPrinterPage().width, 10200);
    EXPECT_EQ(third.GetPrintLayout().GetPrintData().GetPaperId(), wxPAPER_LETTER);
}

TEST(PrintLayoutDlg, TheSheetsAreCountedOnThePaperOfThePrintData)
{
    Printers printers;
    auto dialog = Open();
    EXPECT_EQ(dialog->GetPrinterPage().width, 5100);
    EXPECT_EQ(dialog->GetPrinterPage().height, 6600);
    // 3000 printed pixels on pages of 2550: 2 columns, 1 row.
    EXPECT_EQ(dialog->GetSheetCount(), 2);
    EXPECT_EQ(qlmtest::FindChild<wxStaticText>(dialog.get(), D::ID_PAGE_COUNT)->GetLabel(), wxS("/ 2"));
    EXPECT_TRUE(qlmtest::FindChild<wxStaticText>(dialog.get(), D::ID_PAPER)->GetLabel().StartsWith(wxS("Paper Size: Letter")));
    // Landscape: pages of 3300 x 2550 hold the map on one sheet.
    wxPrintData landscape = Letter600();
    landscape.SetOrientation(wxLANDSCAPE);
    // Applies the setup as a confirmed one: 6600 dots at 600 dpi are 3300 printed pixels, enough
    // for the map's 3000, and 2550 are enough for its 2000.
    dialog->ApplyPageSetup(landscape);
    EXPECT_TRUE(dialog->IsPageSetupConfirmed());
    EXPECT_EQ(dialog->GetPrinterPage().width, 6600);
    EXPECT_EQ(dialog->GetSheetCount(), 1);
}

TEST(PrintLayoutDlg, ScaleToFitTakesTheFitScaleAndCentres)
{
    Printers printers;
    auto dialog = Open();
    // In percent: the smaller of 2550 / 3000 = 0.85 and 3300 / 2000 = 1.65.
    EXPECT_DOUBLE_EQ(dialog->GetFitScale(), 85.0);
    qlmtest::Tick(dialog.get(), D::ID_SCALE_TO_FIT, true);
    EXPECT_EQ(Text(dialog.get(), D::ID_SCALE), wxS("85.00"));
    const CPrintLayout layout = dialog->GetPrintLayout();
    EXPECT_DOUBLE_EQ(layout.GetScale(), 0.85);
    EXPECT_DOUBLE_EQ(layout.GetLeft(), 0.0);
    // At 85 % the map is 2550 x 1700 printed pixels, so nothing is left over across, and (3300 -
    // 1700) / 2 = 800 down.
    EXPECT_DOUBLE_EQ(layout.GetTop(), 800.0);
    EXPECT_EQ(dialog->GetSheetCount(), 1);
    auto* center = qlmtest::FindChild<wxCheckBox>(dialog.get(), D::ID_CENTER);
    EXPECT_TRUE(center->GetValue());
    // Fitting sets scale, size and position itself, so the controls that could contradict it are
    // locked, the centre box included.
    for (int id : {D::ID_CENTER, D::ID_SCALE, D::ID_WIDTH, D::ID_HEIGHT, D::ID_TOP, D::ID_LEFT})
        EXPECT_FALSE(Enabled(dialog.get(), id)) << id;

    // Cleared: back to 100 %, still centred.
    qlmtest::Tick(dialog.get(), D::ID_SCALE_TO_FIT, false);
    EXPECT_EQ(Text(dialog.get(), D::ID_SCALE), wxS("100.00"));
    EXPECT_DOUBLE_EQ(dialog->GetPrintLayout().GetScale(), 1.0);
    // At full size (3300 - 2000) / 2 = 650. The top offset is worked out again from the new scale,
    // not kept from the fitted one.
    EXPECT_DOUBLE_EQ(dialog->GetPrintLayout().GetTop(), 650.0);
    EXPECT_TRUE(Enabled(dialog.get(), D::ID_SCALE));
}

TEST(PrintLayoutDlg, TheSizeFieldsFollowTheScaleAndSetIt)
{
    Printers printers;
    auto dialog = Open(Map(LENGTH_INCHES));
    EXPECT_EQ(Text(dialog.get(), D::ID_WIDTH), wxS("10.00"));
    EXPECT_EQ(Text(dialog.get(), D::ID_HEIGHT), wxS("6.67"));
    // 5 of 10 inches is 50 %, and the height follows to 3.33. The linked fields are rewritten with
    // two decimals, while the field being typed in keeps the user's own text.
    Type(dialog.get(), D::ID_WIDTH, wxS("5"));
    EXPECT_EQ(Text(dialog.get(), D::ID_SCALE), wxS("50.00"));
    EXPECT_EQ(Text(dialog.get(), D::ID_HEIGHT), wxS("3.33"));
    EXPECT_DOUBLE_EQ(dialog->GetPrintLayout().GetScale(), 0.5);
    EXPECT_EQ(dialog->GetSheetCount(), 1);
    // A typed scale sets the sizes; in centimetres.
    Type(dialog.get(), D::ID_SCALE, wxS("200"));
    EXPECT_EQ(Text(dialog.get(), D::ID_WIDTH), wxS("20.00"));
    // The map becomes 6000 x 4000 printed pixels: 3 pages of 2550 across times 2 of 3300 down.
    EXPECT_EQ(dialog->GetSheetCount(), 6);
    // The unit's value serves as its index in the list. Only the display changes: 20 in * 2.54 =
    // 50.80 cm.
    qlmtest::Choose(dialog.get(), D::ID_SIZE_UNITS, LENGTH_CENTIMETERS);
    EXPECT_EQ(Text(dialog.get(), D::ID_WIDTH), wxS("50.80"));
    EXPECT_EQ(Text(dialog.get(), D::ID_HEIGHT), wxS("33.87"));
}

TEST(PrintLayoutDlg, AScaleOfZeroOrLessIsRefusedAndThePreviousKept)
{
    Printers printers;
    auto dialog = Open(Map(LENGTH_INCHES));
    Type(dialog.get(), D::ID_SCALE, wxS("50"));
    ASSERT_DOUBLE_EQ(dialog->GetPrintLayout().GetScale(), 0.5);
    // Zero, a negative number and a text without a number. Scale, sheet count and the linked width
    // must all stay at the state for 50 %.
    for (const wxString& typed : {wxS("0"), wxS("-20"), wxS("none")}) {
        Type(dialog.get(), D::ID_SCALE, typed);
        EXPECT_DOUBLE_EQ(dialog->GetPrintLayout().GetScale(), 0.5) << typed;
        EXPECT_EQ(dialog->GetSheetCount(), 1) << typed;
        EXPECT_EQ(Text(dialog.get(), D::ID_WIDTH), wxS("5.00")) << typed;
    }
    // Leaving the field replaces the refused text with the accepted scale, written 50 as it was
    // typed and not 50.00.
    qlmtest::LoseFocus(dialog.get(), D::ID_SCALE);
    EXPECT_EQ(Text(dialog.get(), D::ID_SCALE), wxS("50"));
    for (int id : {D::ID_WIDTH, D::ID_HEIGHT}) {
        // A size of 0 would mean a scale of 0, so it is refused in the same way and the scale
        // field is left alone.
        Type(dialog.get(), id, wxS("0"));
        EXPECT_DOUBLE_EQ(dialog->GetPrintLayout().GetScale(), 0.5) << id;
        EXPECT_EQ(Text(dialog.get(), D::ID_SCALE), wxS("50")) << id;
    }
}

TEST(PrintLayoutDlg, ThePositionFieldsSetTheOffsetsInTheirUnit)
{
    Printers printers;
    auto dialog = Open();
    Type(dialog.get(), D::ID_LEFT, wxS("600"));
    EXPECT_DOUBLE_EQ(dialog->GetPrintLayout().GetLeft(), 600.0);
    // 3600 printed pixels across pages of 2550: 2 sheets still; 5700: 3.
    EXPECT_EQ(dialog->GetSheetCount(), 2);
    qlmtest::Choose(dialog.get(), D::ID_POSITION_UNITS, LENGTH_INCHES);
    // The offset of 600 printed pixels stays and is shown as 600 / 300 = 2 inches. From here on
    // typed offsets are in inches, so 1.5 means 450.
    EXPECT_EQ(Text(dialog.get(), D::ID_LEFT), wxS("2.00"));
    Type(dialog.get(), D::ID_TOP, wxS("1.5"));
    EXPECT_DOUBLE_EQ(dialog->GetPrintLayout().GetTop(), 450.0);
    // 9 inches are 2700 printed pixels; with the map's 3000 that makes 5700, more than two pages
    // of 2550.
    Type(dialog.get(), D::ID_LEFT, wxS("9"));
    EXPECT_EQ(dialog->GetSheetCount(), 3);
    // Centring takes over the offsets and locks the fields.
    qlmtest::Tick(dialog.get(), D::ID_CENTER, true);
    // The map is wider than one page, so there is no room to share out and the left offset becomes
    // 0, not the negative half of 2550 - 3000.
    EXPECT_DOUBLE_EQ(dialog->GetPrintLayout().GetLeft(), 0.0);
    EXPECT_DOUBLE_EQ(dialog->GetPrintLayout().GetTop(), 650.0);
    EXPECT_FALSE(Enabled(dialog.get(), D::ID_LEFT));
    qlmtest::Tick(dialog.get(), D::ID_CENTER, false);
    // Clearing the box gives 0, not the 1.5 inches typed before centring.
    EXPECT_DOUBLE_EQ(dialog->GetPrintLayout().GetTop(), 0.0);
    EXPECT_TRUE(Enabled(dialog.get(), D::ID_LEFT));
}

TEST(PrintLayoutDlg, TilesAreKeptBetweenTheLeastSideAndThePage)
{
    Printers printers;
    auto dialog = Open();
    // A scale other than 100 % is set first, to show that tiling puts it back to 1.0 and locks the
    // scale and size controls.
    Type(dialog.get(), D::ID_SCALE, wxS("50"));
    qlmtest::Tick(dialog.get(), D::ID_SHOW_TILES, true);
    CPrintLayout layout = dialog->GetPrintLayout();
    EXPECT_TRUE(layout.IsTiling());
    EXPECT_DOUBLE_EQ(layout.GetScale(), 1.0);
    EXPECT_EQ(layout.GetTileWidth(), 1500);
    EXPECT_EQ(layout.GetTileHeight(), 1500);
    // Tiles of 1500 need 2 columns for 3000 and 2 rows for 2000, the second row only partly
    // filled.
    EXPECT_EQ(dialog->GetSheetCount(), 4);
    EXPECT_EQ(Text(dialog.get(), D::ID_TILE_WIDTH), wxS("5"));
    for (int id : {D::ID_SCALE_TO_FIT, D::ID_SCALE, D::ID_WIDTH, D::ID_HEIGHT, D::ID_SIZE_UNITS})
        EXPECT_FALSE(Enabled(dialog.get(), id)) << id;
    EXPECT_TRUE(Enabled(dialog.get(), D::ID_TILE_WIDTH));

    // 0.2 in is 60 printed pixels: refused while typing, 100 on leaving.
    Type(dialog.get(), D::ID_TILE_WIDTH, wxS("0.2"));
    // The previous tile stays in force while the typed one is out of range. Correcting at once
    // would fight with the user, who may still be typing.
    EXPECT_EQ(dialog->GetPrintLayout().GetTileWidth(), 1500);
    qlmtest::LoseFocus(dialog.get(), D::ID_TILE_WIDTH);
    EXPECT_EQ(dialog->GetPrintLayout().GetTileWidth(), 100);
    EXPECT_EQ(Text(dialog.get(), D::ID_TILE_WIDTH), wxS("0.33"));
    // 3000 / 100 columns, and still two rows of 1500.
    EXPECT_EQ(dialog->GetSheetCount(), 30 * 2);
    // Wider than the page (2550): the page's width on leaving.
    Type(dialog.get(), D::ID_TILE_WIDTH, wxS("20"));
    EXPECT_EQ(dialog->GetPrintLayout().GetTileWidth(), 100);
    qlmtest::LoseFocus(dialog.get(), D::ID_TILE_WIDTH);
    EXPECT_EQ(dialog->GetPrintLayout().GetTileWidth(), 2550);
    EXPECT_EQ(Text(dialog.get(), D::ID_TILE_WIDTH), wxS("8.50"));

    // Another unit shows the same tile.
    Type(dialog.get(), D::ID_TILE_HEIGHT, wxS("5"));
    // Tile height has its own unit list. The tile stays at 1500 printed pixels, and 5 in * 2.54 is
    // shown as 12.70.
    qlmtest::Choose(dialog.get(), D::ID_TILE_HEIGHT_UNIT, 1);
    EXPECT_EQ(Text(dialog.get(), D::ID_TILE_HEIGHT), wxS("12.70"));
    EXPECT_EQ(dialog->GetPrintLayout().GetTileHeight(), 1500);

    // A smaller paper shrinks the tiles to its page: A5 (148 x 210 mm) is
    // about 1748 x 2480 printed pixels.
    wxPrintData a5 = Letter600();
    a5.SetPaperId(wxPAPER_A5);
    // Taken from PrintDataPage, so the check follows its rounding of 148 mm; the assertion then
    // ties the result to the real paper size.
    const int a5Width = int(PrintDataPage(a5).width * 300 / 600);
    ASSERT_NEAR(a5Width, 1748, 2);
    dialog->ApplyPageSetup(a5);
    // The width of 2550 is cut to the A5 page, while the height of 1500 already fits its 2480 and
    // stays.
    EXPECT_EQ(dialog->GetPrintLayout().GetTileWidth(), a5Width);
    EXPECT_EQ(dialog->GetPrintLayout().GetTileHeight(), 1500);
}

TEST(PrintLayoutDlg, ThePageFieldAndArrowsMoveBetweenTheSheets)
{
    Printers printers;
    auto dialog = Open();
    ASSERT_EQ(dialog->GetSheetCount(), 2);
    // With two sheets, 3 is past the end, 0 is before the start and a word is no number: none of
    // them moves the preview.
    for (const wxString& typed : {wxS("3"), wxS("0"), wxS("word")}) {
        Type(dialog.get(), D::ID_PAGE, typed);
        EXPECT_EQ(dialog->GetCurrentSheet(), 0) << typed;
    }
    // The field counts sheets from 1, GetCurrentSheet from 0.
    Type(dialog.get(), D::ID_PAGE, wxS("2"));
    EXPECT_EQ(dialog->GetCurrentSheet(), 1);
    // Already on the last sheet: the arrow stops there and does not wrap round. The previous arrow
    // does the same on the first sheet below.
    qlmtest::PressButton(dialog.get(), D::ID_NEXT_PAGE);
    EXPECT_EQ(dialog->GetCurrentSheet(), 1);
    qlmtest::PressButton(dialog.get(), D::ID_PREVIOUS_PAGE);
    EXPECT_EQ(dialog->GetCurrentSheet(), 0);
    EXPECT_EQ(Text(dialog.get(), D::ID_PAGE), wxS("1"));
    qlmtest::PressButton(dialog.get(), D::ID_PREVIOUS_PAGE);
    EXPECT_EQ(dialog->GetCurrentSheet(), 0);
    qlmtest::PressButton(dialog.get(), D::ID_NEXT_PAGE);
    EXPECT_EQ(dialog->GetCurrentSheet(), 1);
    EXPECT_EQ(Text(dialog.get(), D::ID_PAGE), wxS("2"));
    EXPECT_EQ(qlmtest::PressButton(dialog.get(), D::ID_PRINT), wxID_OK);
}
