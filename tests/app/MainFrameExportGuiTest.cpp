// The frame's export routines writing files: tiles, PDF pages, the JPEG
// quality, and every way a file can fail to be written told to the user.
#include "app/MainFrameWx.h"
#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/base/ExportSettings.h"
#include "items/landmass/LandmassTestItems.h"
#include "map/MapGrid.h"
#include "records/AtomicFile.h"
#include "support/OddFiles.h"
#include "support/PdfPageBox.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/ProgramFrameTest.h"

using qlmtest::PumpUntil;

namespace {

// Reads the bytes unchanged. A file that can't be opened gives an empty string, not an error, so a
// missing export shows up only in the caller's check of the content.
std::string ReadAll(const wxString& path)
{
    std::ifstream in(path.ToStdString(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The folder the tiles go to, and the tile files in it as each save began.
wxString g_tileFolder;
// At file level because NoteTilesBeforeSave is a free function that is handed nothing but the
// step. A test that installs it first sets g_tileFolder and clears this list, or entries of an
// earlier run would be counted.
std::vector<std::set<std::string>> g_tilesAtEachSave;

// Bare names in a set, so two results compare equal whatever order the directory lists its files
// in.
std::set<std::string> TileFiles()
{
    std::set<std::string> names;
    wxArrayString files;
    wxDir::GetAllFiles(g_tileFolder, &files, wxEmptyString, wxDIR_FILES);
    static const std::regex tile("map_Tile[0-9]+-[0-9]+\\.png");
    for (const wxString& f : files) {
        const std::string name = wxFileName(f).GetFullName().ToStdString();
        // The whole name has to match: map_Tile2-1.png counts, while map.png, edge_Tile2-1.png and
        // a temporary .map_Tile1-1.png.tmp-Zz9Yy8 do not.
        if (std::regex_match(name, tile))
            names.insert(name);
    }
    return names;
}

// Notes one snapshot per save, taken at the step that creates the temporary file. The tile being
// saved is not yet there under its name, so entry i holds just the tiles finished before save i,
// and entry 0 is empty.
void NoteTilesBeforeSave(AtomicFileStep step)
{
    if (step == AtomicFileStep::CreateTemp)
        g_tilesAtEachSave.push_back(TileFiles());
}

// Gives each test a new map in a folder of its own, with the frame exporting from that map's view.
// The tests change the document directly, call the frame's export routines, then look at the files
// left in the folder and at the dialogs a hook answered.
class FrameExport : public qlmtest::NewMapInFolderTest {
protected:
    void SetUp() override
    {
        NewMapInFolderTest::SetUp();
        // A fatal assertion inside a helper returns only from that helper. The wrapper ends SetUp
        // as well, so the view isn't used after a failed opening.
        ASSERT_NO_FATAL_FAILURE(OpenNewMap("/tmp/qlm-export-XXXXXX"));
        frame->SetExportView(view);
    }
    void TearDown() override
    {
        // The observer and the fault outlive a test that stops at a fatal assertion before its own
        // reset. Left in place, they would record or break the exports of the next test.
        SetAtomicFileStepObserver(nullptr);
        ClearAtomicFileFault();
        NewMapInFolderTest::TearDown();
    }
    wxString File(const wxString& name) const { return m_folder + wxS("/") + name; }
    // Sets the size in map units. The output's pixels come from CExportSettings, so the two
    // together fix the scale: a map 2000 wide exported 4000 wide is drawn at scale 2.
    void SetMapSize(int w, int h) { view->GetMapDocument()->GetDocVars().GetMapSettings().Size = wxSize(w, h); }
    // Files in the folder (temporaries included).
    size_t FileCount() const
    {
        wxArrayString files;
        return wxDir::GetAllFiles(m_folder, &files, wxEmptyString, wxDIR_FILES);
    }

    // Exports the map to whole.png whole and to map.png in tiles of
    // tileWidth x tileHeight, both at the output size, telling the user
    // nothing.
    void ExportWholeAndInTiles(const wxSize& output, int tileWidth, int tileHeight)
    {
        // The assertions below are fatal and leave only this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE before they compare files.
        const wxSize map = view->GetMapDocument()->GetDocVars().GetMapSettings().Size;
        CExportSettings settings;
        settings.SetPixelSize({output.x, output.y});
        qlmtest::DialogAnswerHook hook;
        ASSERT_TRUE(frame->ExportMapImage(File(wxS("whole.png")), wxS("png"), kAllLayers, settings, map.x, map.y,
                                          nullptr, false));
        // The same settings object goes on to the second export, so tiling is the one thing that
        // differs between the two outputs.
        settings.SetTiled(true);
        settings.SetTileWidth(tileWidth);
        settings.SetTileHeight(tileHeight);
        ASSERT_TRUE(frame->ExportMapImage(File(wxS("map.png")), wxS("png"), kAllLayers, settings, map.x, map.y,
                                          nullptr, false));
        EXPECT_TRUE(hook.Answered().empty());
    }
    // The pixels of map.png's tile (column, row), of tiles tileWidth x
    // tileHeight, unlike whole.png's there (-1: a file unread); adds those of
    // the colour to ofColour.
    int TileDifferences(int column, int row, int tileWidth, int tileHeight, Gdiplus::ARGB colour, int& ofColour)
    {
        Gdiplus::Bitmap whole(File(wxS("whole.png")).ToStdWstring());
        Gdiplus::Bitmap tile(File(wxString::Format(wxS("map_Tile%d-%d.png"), column, row)).ToStdWstring());
        // A Gdiplus::Bitmap reports a failed load by its status, not by an exception. The -1 keeps
        // an unreadable file from passing for a tile with 0 differences.
        if (whole.GetLastStatus() != Gdiplus::Ok || tile.GetLastStatus() != Gdiplus::Ok)
            return -1;
        int differing = 0;
        // Runs over the tile's own size, since tiles at the right and bottom edges are cut. With
        // 1200 pixels in tiles of 500, the third column is 200 wide, and going on to 500 would
        // read past the whole image.
        for (int y = 0; y < int(tile.GetHeight()); ++y)
            for (int x = 0; x < int(tile.GetWidth()); ++x) {
                const Gdiplus::ARGB p = qlmtest::PixelAt(tile, x, y);
                // Columns and rows count from 1, so tile (2, 3) of 500 x 300 starts at (500, 600)
                // in the whole image and its pixel (10, 20) is compared with (510, 620). Each
                // unequal pair adds 1.
                differing += p != qlmtest::PixelAt(whole, (column - 1) * tileWidth + x, (row - 1) * tileHeight + y);
                ofColour += p == colour;
            }
        return differing;
    }
};

// Checks the cutting, the names and the order of writing. No tile size is set, so the default
// applies: 4000 splits into 1500, 1500 and 1000, and 2500 into 1500 and 1000, which makes six
// tiles.
TEST_F(FrameExport, TilesAreWrittenRowByRowEachCutToTheBitmap)
{
    SetMapSize(2000, 1250);
    auto& items = view->GetMapDocument()->GetDocVars().GetItems();
    items.push_back(qlmtest::MakeLandmass(100, 100, 1800, 1000));
    CExportSettings settings;
    settings.SetPixelSize({4000, 2500});
    settings.SetTiled(true);
    g_tileFolder = m_folder;
    g_tilesAtEachSave.clear();
    SetAtomicFileStepObserver(NoteTilesBeforeSave);
    qlmtest::DialogAnswerHook hook;
    ASSERT_TRUE(frame->ExportMapImage(File(wxS("map.png")), wxS("png"), kAllLayers, settings, 2000, 1250, nullptr,
                                      false));
    SetAtomicFileStepObserver(nullptr);
    EXPECT_TRUE(hook.Answered().empty());
    // A tiled export writes tiles in place of the file it was asked for, not beside it.
    EXPECT_FALSE(wxFileExists(File(wxS("map.png"))));

    const struct {
        const char* name;
        int w, h;
    } tiles[] = {{"map_Tile1-1.png", 1500, 1500}, {"map_Tile2-1.png", 1500, 1500}, {"map_Tile3-1.png", 1000, 1500},
                 {"map_Tile1-2.png", 1500, 1000}, {"map_Tile2-2.png", 1500, 1000}, {"map_Tile3-2.png", 1000, 1000}};
    // Fatal, because the loop indexes the snapshots by tile. It also shows that each tile is saved
    // once.
    ASSERT_EQ(g_tilesAtEachSave.size(), std::size(tiles));
    std::set<std::string> written;
    for (size_t i = 0; i < std::size(tiles); ++i) {
        SCOPED_TRACE(tiles[i].name);
        // The snapshot before save i must equal the names of tiles 0 to i - 1. This proves that
        // the column runs fastest: 1-1, 2-1, 3-1, then 1-2.
        EXPECT_EQ(g_tilesAtEachSave[i], written) << "in order";
        written.insert(tiles[i].name);
        Gdiplus::Bitmap tile(File(tiles[i].name).ToStdWstring());
        ASSERT_EQ(tile.GetLastStatus(), Gdiplus::Ok);
        EXPECT_EQ(int(tile.GetWidth()), tiles[i].w);
        EXPECT_EQ(int(tile.GetHeight()), tiles[i].h);
    }
    EXPECT_EQ(TileFiles(), written);
    // The landmass at scale 2 starts at (200, 200): inside the first tile,
    // and the tile (2, 2) shows its part of it at its own origin.
    Gdiplus::Bitmap first(File(tiles[0].name).ToStdWstring());
    // The point (150, 150) lies outside the landmass, so its full alpha byte shows that the bare
    // canvas is exported opaque.
    EXPECT_EQ(qlmtest::PixelAt(first, 150, 150) >> 24, 0xFFu);
    Gdiplus::Bitmap inner(File(tiles[4].name).ToStdWstring());
    // Tile (2, 2) starts at (1500, 1500) of the output, so its (10, 10) is the output's (1510,
    // 1510). The landmass covers 200 to 3800 across and 200 to 2200 down, so both points lie in
    // its fill. A tile drawn without its offset would show the canvas here, at (10, 10).
    EXPECT_EQ(qlmtest::PixelAt(inner, 10, 10), qlmtest::PixelAt(first, 1000, 1000));

    // An output as large as one tile writes the single tile _Tile1-1; one a
    // pixel wider a second tile one pixel wide.
    settings.SetPixelSize({1501, 1500});
    ASSERT_TRUE(frame->ExportMapImage(File(wxS("edge.png")), wxS("png"), kAllLayers, settings, 2000, 1250, nullptr,
                                      false));
    Gdiplus::Bitmap sliver(File(wxS("edge_Tile2-1.png")).ToStdWstring());
    EXPECT_EQ(int(sliver.GetWidth()), 1);
    // The height of 1500 fills one row exactly, so no second row of tiles may appear.
    EXPECT_FALSE(wxFileExists(File(wxS("edge_Tile1-2.png"))));
    // An area export is never tiled.
    settings.SetPixelSize({100, 100});
    // The settings still have tiling switched on from above, which is what makes this check count.
    ASSERT_TRUE(frame->ExportAreaImage(File(wxS("area.png")), wxS("png"), kAllLayers, settings, nullptr, 0, 0, 500,
                                       500, false));
    EXPECT_TRUE(wxFileExists(File(wxS("area.png"))));
    EXPECT_FALSE(wxFileExists(File(wxS("area_Tile1-1.png"))));
}

// Compares all nine tiles with the untiled image: columns of 500, 500 and 200 pixels, rows of 300,
// 300 and 200. A grid line or label that shifted or broke at a tile's edge would make pixels
// differ.
TEST_F(FrameExport, TilesWithTheGridHaveThePixelsOfTheWholeImage)
{
    SetMapSize(600, 400);
    auto& items = view->GetMapDocument()->GetDocVars().GetItems();
    items.push_back(qlmtest::MakeLandmass(60, 50, 420, 300));
    CMapGrid& grid = view->GetMapDocument()->GetGrid();
    // Works on a copy, so the changes reach the grid only through SetSettings below.
    CGridSettings settings = grid.GetSettings();
    settings.Type = GRID_HEX;
    settings.UnitHeight = 60;
    settings.LineColor = 0xFFFF00FFu;
    // Full opacity with an opaque colour leaves pixels of exactly 0xFFFF00FF, the value
    // TileDifferences counts.
    settings.LineOpacity = 100;
    settings.LabelShow = true;
    settings.SetGridSize(580, 380);
    grid.SetSettings(settings);
    grid.SetShown(true);
    ASSERT_NO_FATAL_FAILURE(ExportWholeAndInTiles({1200, 800}, 500, 300));
    int magenta = 0;
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column <= 3; ++column)
            EXPECT_EQ(TileDifferences(column, row, 500, 300, 0xFFFF00FFu, magenta), 0)
                << "tile " << column << "-" << row;
    // The grid is in them.
    EXPECT_GT(magenta, 1000);
}

TEST_F(FrameExport, ATranslucentLandmassLargerThanOneBitmapIsExportedInTiles)
{
    // 9000 x 8000 pixels at the export's scale, reaching far past the map:
    // its picture is made for what each tile shows.
    SetMapSize(1000, 800);
    auto& items = view->GetMapDocument()->GetDocVars().GetItems();
    items.push_back(qlmtest::MakeLandmass(-4000, -3600, 9000, 8000));
    auto* properties = static_cast<CLandmassProperties*>(items.back()->GetProperties());
    properties->SetOpacity(50);
    // Output and map have the same size, so the scale is 1. Tiles of 600 x 500 cut it into two
    // columns (600 and 400) and two rows (500 and 300).
    ASSERT_NO_FATAL_FAILURE(ExportWholeAndInTiles({1000, 800}, 600, 500));
    // Only fills the counter parameter; its value is not checked.
    int none = 0;
    for (const auto& [column, row] : {std::pair{1, 1}, std::pair{2, 2}})
        EXPECT_EQ(TileDifferences(column, row, 600, 500, 0, none), 0) << "tile " << column << "-" << row;
    // Half of the landmass over the canvas: not the opaque landmass.
    const auto middle = [&] {
        // Loads whole.png anew at each call, so the result depends on which export wrote the file
        // last. The point (500, 400) is the middle of the map, well inside the landmass, which
        // reaches from -4000 to 5000 across and from -3600 to 4400 down.
        Gdiplus::Bitmap whole(File(wxS("whole.png")).ToStdWstring());
        return qlmtest::PixelAt(whole, 500, 400);
    };
    // Has to be read before the next export overwrites whole.png with the opaque landmass.
    const Gdiplus::ARGB translucent = middle();
    properties->SetOpacity(100);
    ASSERT_NO_FATAL_FAILURE(ExportWholeAndInTiles({1000, 800}, 600, 500));
    EXPECT_NE(translucent, middle());
}

// No resolution is set for the first page: 1500 pixels at 300 ppi are 5 inches, and at 72 points
// to the inch that gives the 360 expected below.
TEST_F(FrameExport, APdfPageMeasuresTheImageAtItsResolution)
{
    SetMapSize(1500, 1500);
    CExportSettings settings;
    settings.SetPixelSize({1500, 1500});
    wxString told;
    // The messages are joined into one string, so it is cleared before the tiled export. The
    // hook's own count of dialogs runs on through the test.
    qlmtest::UserHook hook(wxID_OK, [&](wxDialog* dialog) { told += qlmtest::MessageOf(dialog); });
    ASSERT_TRUE(frame->ExportMapImage(File(wxS("page.pdf")), wxS("pdf"), kAllLayers, settings, 1500, 1500, nullptr,
                                      false));
    const auto box = qlmtest::PdfMediaBox(ReadAll(File(wxS("page.pdf"))));
    ASSERT_TRUE(box);
    EXPECT_EQ(*box, (std::array<double, 4>{0, 0, 360, 360}));

    // A page below 3 points (100 pixels at 4000 ppi: 1.8) is refused: the
    // user hears of it, naming the file, and no file is left. Tiles of a
    // PDF export: the one pixel wide one is refused, the others written.
    settings.SetPixelSize({100, 100});
    settings.SetResolution(4000);
    EXPECT_FALSE(frame->ExportMapImage(File(wxS("tiny.pdf")), wxS("pdf"), kAllLayers, settings, 1500, 1500, nullptr,
                                       false));
    // One dialog in all so far, so the successful export of page.pdf showed none.
    ASSERT_EQ(hook.Answered().size(), 1u);
    EXPECT_TRUE(told.Contains(File(wxS("tiny.pdf")))) << told;
    EXPECT_FALSE(wxFileExists(File(wxS("tiny.pdf"))));

    told.clear();
    settings.SetResolution(300);
    settings.SetPixelSize({1501, 1500});
    settings.SetTiled(true);
    // One refused tile makes the whole export return false, though the other tile is kept. The
    // sliver is 1501 - 1500 = 1 pixel wide, 0.24 points at 300 ppi, below the limit of 3.
    EXPECT_FALSE(frame->ExportMapImage(File(wxS("tiles.pdf")), wxS("pdf"), kAllLayers, settings, 1500, 1500,
                                       nullptr, false));
    EXPECT_TRUE(told.Contains(File(wxS("tiles_Tile2-1.pdf")))) << told;
    EXPECT_FALSE(wxFileExists(File(wxS("tiles_Tile2-1.pdf"))));
    EXPECT_TRUE(wxFileExists(File(wxS("tiles_Tile1-1.pdf"))));
    EXPECT_EQ(hook.Answered().size(), 2u);
}

TEST_F(FrameExport, TheJpegQualityReachesTheEncoder)
{
    SetMapSize(400, 300);
    auto& items = view->GetMapDocument()->GetDocVars().GetItems();
    // Twelve small shapes along the diagonal give the picture many edges, which is where the JPEG
    // quality shows in the file size. The last one ends at (374, 240), still inside the map.
    for (int i = 0; i < 12; ++i)
        items.push_back(qlmtest::MakeLandmass(10.0f + 31 * i, 13.0f + 17 * i, 23, 40));
    CExportSettings settings;
    settings.SetPixelSize({400, 300});
    std::vector<size_t> sizes;
    for (int quality : {100, 40}) {
        settings.SetQuality(quality);
        const wxString path = File(wxString::Format(wxS("q%d.jpeg"), quality));
        ASSERT_TRUE(frame->ExportMapImage(path, wxS("jpeg"), kAllLayers, settings, 400, 300, nullptr, false));
        sizes.push_back(ReadAll(path).size());
    }
    // The file at quality 40 must be smaller than two thirds of the one at 100: against 30000
    // bytes, under 20000. Multiplying avoids a rounding division, and two empty files fail as
    // well, since 0 is not less than 0.
    EXPECT_LT(sizes[1] * 3, sizes[0] * 2) << sizes[0] << " " << sizes[1];
}

// Each raster export carries the export's resolution, as the toolkit's own
// image readers find it; and none of them tells the user anything once the
// toolkit's image handlers are in (they take libtiff's messages into the
// log, which the program shows in a box).
TEST_F(FrameExport, RasterExportsRecordTheirResolutionAndTellNothing)
{
    SetMapSize(200, 100);
    view->GetMapDocument()->GetDocVars().GetItems().push_back(qlmtest::MakeLandmass(10, 10, 50, 50));
    wxInitAllImageHandlers();
    CExportSettings settings;
    settings.SetPixelSize({200, 100});
    settings.SetResolution(250);
    // Set up before the exports and the image reading below, so that it collects the log messages
    // of both.
    const qlmtest::ToldLog log;
    qlmtest::DialogAnswerHook hook;
    for (const char* format : {"png", "jpeg", "tiff", "bmp"}) {
        SCOPED_TRACE(format);
        const wxString path = File(wxS("map.") + wxString(format));
        ASSERT_TRUE(frame->ExportMapImage(path, wxString(format), kAllLayers, settings, 200, 100, nullptr, false));
        wxImage image;
        ASSERT_TRUE(image.LoadFile(path));
        EXPECT_EQ(image.GetWidth(), 200);
        // Readers may give the resolution per centimetre. 250 ppi is then about 98.4, and the
        // factor 2.54 brings it back to pixels per inch. The tolerance of 2 covers formats that
        // store whole numbers: 98 * 2.54 is 248.9.
        const double inch = image.GetOptionInt(wxIMAGE_OPTION_RESOLUTIONUNIT) == wxIMAGE_RESOLUTION_CM ? 2.54 : 1;
        for (const wxString option : {wxIMAGE_OPTION_RESOLUTIONX, wxIMAGE_OPTION_RESOLUTIONY}) {
            double resolution = 0;
            // Parsed by the C locale's rules, so a decimal comma in the user's locale doesn't
            // matter. An option the reader did not set is empty and fails here.
            EXPECT_TRUE(image.GetOption(option).ToCDouble(&resolution)) << image.GetOption(option);
            EXPECT_NEAR(resolution * inch, 250, 2) << option;
        }
    }
    wxString told;
    for (const wxString& text : log.Told())
        told << text << wxS("\n");
    EXPECT_TRUE(told.empty()) << told;
    EXPECT_TRUE(hook.Answered().empty());
}

// Runs a table of failing exports, each of which must return false, show exactly one message with
// the file's full path and the cause, and leave no new file.
TEST_F(FrameExport, ExportsThatCannotBeWrittenAreToldNamingTheFile)
{
    SetMapSize(400, 300);
    view->GetMapDocument()->GetDocVars().GetItems().push_back(qlmtest::MakeLandmass(10, 10, 100, 100));
    CExportSettings settings;
    settings.SetPixelSize({400, 300});
    std::vector<wxString> told;
    qlmtest::UserHook hook(wxID_OK, [&](wxDialog* dialog) { told.push_back(qlmtest::MessageOf(dialog)); });

    // Each case: the file, what is done, and a word the message holds.
    const wxString kept = File(wxS("kept.png"));
    {
        // Known content, read back after the loop to show that a failed export leaves the earlier
        // file as it was.
        std::ofstream(kept.ToStdString()) << "old";
    }
    // The lambdas capture by reference and run only in the loop below, while the settings and the
    // hook are still alive.
    const struct {
        const char* name;
        std::function<bool()> run;
        const char* word;
    } cases[] = {
        {"map.xyz", [&] { return frame->ExportMapImage(File(wxS("map.xyz")), wxS("xyz"), kAllLayers, settings, 400,
                                                       300, nullptr, false); },
         "xyz"},
        {"noext", [&] { return frame->ExportMapImage(File(wxS("noext")), wxString(), kAllLayers, settings, 400, 300,
                                                     nullptr, false); },
         "noext"},
        {"sel.png", [&] { return frame->ExportSelectionImage(File(wxS("sel.png")), wxS("png"), settings, 0, 0,
                                                             nullptr, false); },
         "width"},
        {"zero.png", [&] { return frame->ExportAreaImage(File(wxS("zero.png")), wxS("png"), kAllLayers, settings,
                                                         nullptr, 0, 0, 0, 100, false); },
         "width"},
        {"tile0.png",
         [&] {
             // Changes a copy, because the later cases share the original settings.
             CExportSettings tiled = settings;
             tiled.SetTiled(true);
             tiled.SetTileWidth(0);
             return frame->ExportMapImage(File(wxS("tile0.png")), wxS("png"), kAllLayers, tiled, 400, 300, nullptr,
                                          false);
         },
         "tiles"},
        {"huge.png",
         [&] {
             CExportSettings huge = settings;
             // 40000 x 30000 is 1.2 billion pixels. The refusal has to state the size asked for,
             // hence the word looked for.
             huge.SetPixelSize({40000, 30000});
             return frame->ExportMapImage(File(wxS("huge.png")), wxS("png"), kAllLayers, huge, 400, 300, nullptr,
                                          false);
         },
         "40000"},
        {"kept.png",
         [&] {
             // Fails the step that would put the finished temporary file in place of kept.png, so
             // the old file is still there when the error comes.
             SetAtomicFileFault(AtomicFileStep::Rename, ENOSPC);
             const bool ok = frame->ExportMapImage(kept, wxS("png"), kAllLayers, settings, 400, 300, nullptr, false);
             // Cleared at once, or the fault would still be set for the cases after this one.
             ClearAtomicFileFault();
             return ok;
         },
         "kept.png"},
        {"gone/map.svg", [&] { return frame->ExportMapImage(File(wxS("gone/map.svg")), wxS("svg"), kAllLayers,
                                                            settings, 400, 300, nullptr, false); },
         "gone"},
        // A full disk says so, as a map's save does.
        {"full.png",
         [&] {
             SetAtomicFileFault(AtomicFileStep::Write, ENOSPC);
             const bool ok =
                 frame->ExportMapImage(File(wxS("full.png")), wxS("png"), kAllLayers, settings, 400, 300, nullptr, false);
             ClearAtomicFileFault();
             return ok;
         },
         "No space left on device"},
        {"pipe.png",
         [&] {
             // The pipe is made inside the run, after the loop has counted the files, and the
             // check at the end of the loop allows for that one extra entry.
             EXPECT_TRUE(qlmtest::MakeFifo(File(wxS("pipe.png")).ToStdString()));
             return frame->ExportMapImage(File(wxS("pipe.png")), wxS("png"), kAllLayers, settings, 400, 300, nullptr,
                                          false);
         },
         "it is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        const size_t files = FileCount();
        EXPECT_FALSE(c.run());
        // Not fatal, so one bad case doesn't hide the rest. The continue below keeps told[0] from
        // being read when no message came.
        EXPECT_EQ(told.size(), 1u);
        if (told.size() != 1)
            continue;
        EXPECT_TRUE(told[0].Contains(File(wxString(c.name)))) << told[0];
        EXPECT_TRUE(told[0].Contains(wxString(c.word))) << told[0];
        // The user should get a cause in words, not the drawing library's bare status.
        EXPECT_FALSE(told[0].Contains(wxS("drawing library status"))) << told[0];
        EXPECT_EQ(FileCount(), files + (std::string(c.name) == "pipe.png")) << "no file left behind";
    }
    EXPECT_EQ(ReadAll(kept), "old");
    EXPECT_EQ(hook.Answered().front(), wxS("Quillmere"));
}

}  // namespace

namespace {

// What killed exports left beside their files: the next export to the name
// sweeps the temporary files of the whole image and of its tiles, and
// leaves those of other files and those a live writer still holds.
TEST_F(FrameExport, TheLeftoversOfKilledExportsAreSweptByTheNextExportToTheName)
{
    SetMapSize(400, 300);
    CExportSettings settings;
    settings.SetPixelSize({400, 300});
    // One leftover of the image itself, one of its first tile, and one of a tile far beyond any
    // this small map would have. The export below is not tiled, so the tiles' leftovers must go
    // even when no tile is written.
    const std::vector<std::string> swept = {".map.png.tmp-a1B2c3", ".map_Tile1-1.png.tmp-Zz9Yy8",
                                            ".map_Tile12-7.png.tmp-000000"};
    // Near misses: another base name, a name that starts like a tile's but has no column and row,
    // another extension, and a match for map.png that is spared only because of the lock taken
    // below.
    const std::vector<std::string> kept = {".other.png.tmp-a1B2c3", ".map_Tiles.png.tmp-a1B2c3",
                                           ".map.jpeg.tmp-a1B2c3", ".map.png.tmp-HeLd00"};
    for (const auto& names : {swept, kept})
        for (const std::string& name : names)
            std::ofstream(File(wxString::FromUTF8(name)).ToStdString()) << std::string(1000, 'x');
    // A save under way elsewhere holds its lock.
    const int held = open(File(wxS(".map.png.tmp-HeLd00")).fn_str(), O_RDONLY | O_CLOEXEC);
    // A flock belongs to the open file, not to the process, so this descriptor blocks an attempt
    // by the export in the same process just as another program's would. If the open failed, flock
    // gets -1 and the test stops here.
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);

    qlmtest::DialogAnswerHook hook;
    ASSERT_TRUE(frame->ExportMapImage(File(wxS("map.png")), wxS("png"), kAllLayers, settings, 400, 300, nullptr,
                                      false));
    // Closing releases the lock, so it has to wait until the export has done its sweep.
    close(held);
    for (const std::string& name : swept)
        EXPECT_FALSE(wxFileExists(File(wxString::FromUTF8(name)))) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(wxFileExists(File(wxString::FromUTF8(name)))) << name;
    EXPECT_TRUE(hook.Answered().empty());
}

}  // namespace
