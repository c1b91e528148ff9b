// A new user's File > Export commands, with the file chooser and the
// dialogs answered as the user would: the whole map at half size (its
// pixels as the screen shows them), then one file per shown layer; an area
// dragged in the area dialog's preview; the selected landmass by its
// bounds. Also the driver's format names and per-layer file names.
#include "app/MainFrameWx.h"
#include "items/base/ExportSettings.h"
#include "map/MapGrid.h"
#include "ui/ExportAreaDlg.h"
#include "ui/ExportSettingsDlg.h"
#include "ui/MapAreaPreviewStatic.h"

#include <wx/checkbox.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/progdlg.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <set>

#include "app/FirstUseFixture.h"

using namespace qlmtest::firstuse;

namespace {

constexpr int kExportMap = 8012;
constexpr int kExportSelection = 8013;
constexpr int kExportArea = 8014;

// Compares channel by channel, so the tolerance bounds each of red, green and blue separately and
// not their sum. With a tolerance of 6, 250 against 244 passes and 250 against 243 fails, however
// well the other two channels agree.
bool Near(const qlmtest::Rgb& a, const qlmtest::Rgb& b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Unpacks the 0xAARRGGBB layout and drops the alpha: 0xFF102030 becomes 16, 32, 48. A transparent
// pixel can't be told from an opaque one here, so tests that care about alpha shift the raw value
// instead.
qlmtest::Rgb RgbOf(Gdiplus::ARGB c)
{
    return qlmtest::Rgb{int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
}

// The file chooser takes the file once it has read its folder.
int ChooseFile(wxFileDialog* files, const wxString& file)
{
    files->SetPath(file);
    EXPECT_TRUE(qlmtest::PumpUntil([&] { return files->GetPath() == file; })) << file;
    return wxID_OK;
}

// Sets the field as a whole, replacing what the dialog put there, so the dialog must be
// initialised first. The assertion ends only this helper: with the field missing the test is
// marked failed, but its caller goes on.
void Type(wxWindow* dialog, int id, const wxString& text)
{
    auto* field = qlmtest::FindChild<wxTextCtrl>(dialog, id);
    ASSERT_NE(field, nullptr) << id;
    field->SetValue(text);
}

// An image that can't be read, or a file that isn't there, gives (-1, -1). That equals no real
// size, so a missing export shows up as a failed size comparison.
wxSize ImageSize(const wxString& path)
{
    Gdiplus::Bitmap read(path.ToStdWstring());
    if (read.GetLastStatus() != Gdiplus::Ok)
        return wxSize(-1, -1);
    return wxSize(int(read.GetWidth()), int(read.GetHeight()));
}

class ExportDialogsFirstUse : public FirstUse {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the folder is built from m_home.
        FirstUse::SetUp();
        folder = wxString(m_home) + wxS("/exports");
        // Clears what an interrupted run may have left, since the tests draw conclusions from
        // exactly which files are in the folder.
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
    }
    void TearDown() override
    {
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        FirstUse::TearDown();
    }
    // Full paths of the files directly in the export folder, subfolders not searched. They are
    // sorted because a directory listing has no promised order.
    wxArrayString Files() const
    {
        wxArrayString files;
        wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES);
        files.Sort();
        return files;
    }
    // The export command with the file chooser answered with name and the
    // settings dialog (and the area dialog) played by the scripts.
    std::vector<wxString> Export(int command, const wxString& name,
                                 const std::function<void(wxDialog*)>& settings,
                                 const std::function<void(CExportAreaDlg*)>& area = nullptr)
    {
        // Every dialog that reaches the hook is noted in order of appearance, whatever its kind,
        // so a test can also prove that a dialog did not open or that an extra message did.
        std::vector<wxString> titles;
        qlmtest::UserHook hook([&](wxDialog* dialog) -> int {
            titles.push_back(dialog->GetTitle());
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                EXPECT_TRUE(files->HasFlag(wxFD_SAVE));
                EXPECT_TRUE(files->GetWildcard().Contains(wxS("*.png")) && files->GetWildcard().Contains(wxS("*.svg")));
                return ChooseFile(files, folder + wxS("/") + name);
            }
            if (auto* areaDialog = dynamic_cast<CExportAreaDlg*>(dialog)) {
                // The hook answers in place of the user, so it initialises the dialog itself
                // before the script reads or changes the controls. The same goes for the settings
                // dialog below.
                areaDialog->InitDialog();
                if (area)
                    area(areaDialog);
                return qlmtest::PressButton(dialog, CExportAreaDlg::ID_OK);
            }
            if (dynamic_cast<CExportSettingsDlg*>(dialog)) {
                dialog->InitDialog();
                if (settings)
                    settings(dialog);
                return qlmtest::PressButton(dialog, CExportSettingsDlg::ID_OK);
            }
            // Other dialogs, such as a message box, are simply confirmed. Their titles are already
            // noted, which is how the refusal without a selection is seen.
            return int(wxID_OK);
        });
        Command(command);
        // Pending events are handled while the hook still exists, because it stops answering
        // dialogs once this method returns.
        qlmtest::Flush();
        return titles;
    }
    wxString folder;
};

}  // namespace

TEST(ExportDriver, FormatNamesComeFromTheExtensionInLowerCase)
{
    // Besides letter case, the cases cover the short spellings (JPG gives jpeg, TIF gives tiff), a
    // dot in a folder name, which must not count as the extension, and a path without an
    // extension, which gives an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/Map.JPG", "jpeg"}, {"/tmp/Map.jpeg", "jpeg"}, {"/tmp/a.b/Map.TIF", "tiff"}, {"/tmp/Map.Tiff", "tiff"},
        {"/tmp/Map.png", "png"},  {"/tmp/Map.PDF", "pdf"},   {"/tmp/Map.svg", "svg"},       {"/tmp/Map", ""},
    };
    for (const auto& [path, format] : cases)
        EXPECT_EQ(CMainFrameWx::GetExportFormatName(wxString::FromUTF8(path)), wxString::FromUTF8(format)) << path;
}

TEST(ExportDriver, OnlyASingleLayerBitHasAName)
{
    // An empty name is expected for no bit, for two bits together, for the full mask and for bit
    // 36, which is a single bit but names no layer. The 1 is made a LayerMask before the shift, as
    // a plain int is commonly too narrow for it.
    const std::pair<LayerMask, const char*> cases[] = {
        {LayerBit(EXPORT_LAYER_LANDMASSES), "landmasses"},
        {LayerBit(EXPORT_LAYER_TRAVEL_ROUTES), "travel routes"},
        {LayerBit(EXPORT_LAYER_OPENINGS), "opening"},
        {LayerBit(EXPORT_LAYER_BORDER), "border"},
        {LayerBit(EXPORT_LAYER_WINDROSES), "windroses"},
        {0, ""},
        {LayerBit(EXPORT_LAYER_LANDMASSES) | LayerBit(EXPORT_LAYER_GRID), ""},
        {LayerMask(1) << 36, ""},
        {kAllLayers, ""},
    };
    for (const auto& [mask, name] : cases)
        EXPECT_EQ(CMainFrameWx::GetExportLayerName(mask), wxString::FromUTF8(name)) << std::hex << mask;
}

TEST_F(ExportDialogsFirstUse, TheMapAtHalfSizeThenOneFilePerShownLayer)
{
    ASSERT_NE(DrawPentagon(), nullptr);
    PickTool(wxS("Select Tool (V)"));
    const wxSize size = view->GetMapSettings().Size;
    // The first point lies on the land and the second, 200 units further down, on the bare canvas.
    // The alpha checks on the landmass file further down depend on this.
    const PointF points[] = {PointF(centre.X, centre.Y + 100), PointF(centre.X, centre.Y + 300)};
    const Shot screen = Take();

    const std::vector<wxString> titles = Export(kExportMap, wxS("Map.png"), [](wxDialog* settings) {
        Type(settings, CExportSettingsDlg::ID_SCALE, wxS("50"));
    });
    // Exactly the file chooser and the settings dialog: an error message would be a third title.
    ASSERT_EQ(titles.size(), 2u);
    const wxString map = folder + wxS("/Map.png");
    ASSERT_EQ(ImageSize(map), wxSize(size.x / 2, size.y / 2));
    {
        Gdiplus::Bitmap read(map.ToStdWstring());
        for (const PointF& p : points) {
            // The same map point is looked up twice: on screen through the view's transformation,
            // and in the file at half its map coordinates, so map point (1000, 800) is pixel (500,
            // 400).
            const wxPoint at = CanvasPoint(p);
            // A point outside the free part of the canvas would compare the export with something
            // other than the map.
            ASSERT_TRUE(FreeCanvasRect().Contains(at));
            const Gdiplus::ARGB pixel = qlmtest::PixelAt(read, int(p.X / 2), int(p.Y / 2));
            EXPECT_TRUE(Near(RgbOf(pixel), screen.At(at.x, at.y), 6)) << std::hex << pixel;
        }
    }
    // Removed so that the later check for no Map.png speaks of the second export and not of this
    // one.
    wxRemoveFile(map);

    // One file per layer: those that draw something, the hidden grid not.
    ASSERT_FALSE(view->GetGrid().IsShown());
    Export(kExportMap, wxS("Map.png"), [](wxDialog* settings) {
        Type(settings, CExportSettingsDlg::ID_SCALE, wxS("50"));
        qlmtest::Tick(settings, CExportSettingsDlg::ID_MULTIPLE_FILES, true);
    });
    const wxArrayString files = Files();
    std::set<wxString> names;
    for (const wxString& f : files)
        names.insert(wxFileName(f).GetFullName());
    EXPECT_TRUE(names.count(wxS("Map (landmasses).png"))) << wxJoin(files, ',');
    EXPECT_TRUE(names.count(wxS("Map (canvas).png"))) << wxJoin(files, ',');
    EXPECT_FALSE(names.count(wxS("Map (grid).png")));
    EXPECT_FALSE(names.count(wxS("Map.png")));
    for (const wxString& name : names) {
        EXPECT_TRUE(name.StartsWith(wxS("Map (")) && name.EndsWith(wxS(").png"))) << name;
        // Each layer file has the size of the whole map at the chosen scale, not of what the layer
        // draws, so the files can be laid over each other.
        EXPECT_EQ(ImageSize(folder + wxS("/") + name), wxSize(size.x / 2, size.y / 2)) << name;
    }
    // The landmass layer holds the land and nothing of the canvas.
    {
        Gdiplus::Bitmap land((folder + wxS("/Map (landmasses).png")).ToStdWstring());
        // Shifting by 24 leaves the alpha alone: 0xFF is opaque land, 0 is fully transparent,
        // where the canvas would otherwise show.
        EXPECT_EQ(qlmtest::PixelAt(land, int(points[0].X / 2), int(points[0].Y / 2)) >> 24, 0xFFu);
        EXPECT_EQ(qlmtest::PixelAt(land, int(points[1].X / 2), int(points[1].Y / 2)) >> 24, 0u);
    }

    // The next export starts as the dialog shows it: one file again.
    Export(kExportMap, wxS("Again.png"), nullptr);
    // Full size, so the 50 typed for the earlier exports isn't carried over either.
    EXPECT_EQ(ImageSize(folder + wxS("/Again.png")), size);
    EXPECT_FALSE(wxFileExists(folder + wxS("/Again (landmasses).png")));
}

TEST_F(ExportDialogsFirstUse, AnAreaDraggedInThePreviewIsExportedAtTheChosenScale)
{
    ASSERT_NE(DrawPentagon(), nullptr);
    const wxSize size = view->GetMapSettings().Size;
    CMapArea dragged;
    Export(
        kExportArea, wxS("Area.png"),
        [](wxDialog* settings) { Type(settings, CExportSettingsDlg::ID_SCALE, wxS("50")); },
        [&](CExportAreaDlg* area) {
            // The user drags the bottom-right corner towards the middle.
            area->Show();
            // The dialog has to be really on screen before the preview's position is converted to
            // screen coordinates for the simulated mouse.
            qlmtest::Flush();
            CMapAreaPreviewStatic* preview = area->GetPreview();
            const Gdiplus::RectF r = preview->GetAreaRect();
            // The right and bottom edges lie just past the area, so one pixel is taken off each to
            // stay within it.
            const wxPoint corner = preview->ClientToScreen(wxPoint(int(r.GetRight()) - 1, int(r.GetBottom()) - 1));
            wxUIActionSimulator sim;
            sim.MouseMove(corner);
            qlmtest::Flush();
            // The button goes down only once the preview reports the corner as the active handle;
            // pressed earlier, the drag might not take hold of it.
            EXPECT_TRUE(qlmtest::PumpUntil(
                [&] { return preview->GetActiveHandle() == CSelectionBox::HANDLE_BOTTOM_RIGHT; }));
            sim.MouseDown();
            qlmtest::Flush();
            // The drag goes in small steps with events handled between them, as a hand would move.
            // The last step ends 80 pixels left of and 64 above the corner.
            for (int k = 1; k <= 8; ++k) {
                sim.MouseMove(corner - wxPoint(10 * k, 8 * k));
                qlmtest::Flush();
            }
            sim.MouseUp();
            qlmtest::Flush();
            dragged = area->GetArea();
            area->Hide();
        });
    // Shows that the drag took effect. Without this, an untouched area would pass the size check
    // below as well.
    ASSERT_LT(dragged.GetWidth(), size.x);
    ASSERT_LT(dragged.GetHeight(), size.y);
    // Only the bottom-right corner moved, so the origin stays at the map's top left.
    EXPECT_EQ(dragged.GetX(), 0);
    EXPECT_EQ(dragged.GetY(), 0);
    // Halves are cut off, not rounded: a width of 801 gives 400 pixels.
    EXPECT_EQ(ImageSize(folder + wxS("/Area.png")),
              wxSize(int(dragged.GetWidth() * 0.5f), int(dragged.GetHeight() * 0.5f)));
}

TEST_F(ExportDialogsFirstUse, TheSelectionIsExportedByItsBoundsAndNoSelectionIsRefused)
{
    ASSERT_NE(DrawPentagon(), nullptr);
    Command(8029);
    // Nothing selected: told before any dialog.
    const std::vector<wxString> refused = Export(kExportSelection, wxS("None.png"), nullptr);
    // One title means the message alone: neither the file chooser nor the settings dialog came up.
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0], wxS("Quillmere"));
    EXPECT_TRUE(Files().empty());

    PickTool(wxS("Select Tool (V)"));
    ClickMap(centre);
    const Gdiplus::RectF bounds = view->GetSelectionBounds(false);
    // Guards against an empty selection, whose bounds would make the size comparison below
    // meaningless.
    ASSERT_GT(bounds.Width, 100);
    Export(kExportSelection, wxS("Selection.png"), nullptr);
    EXPECT_EQ(ImageSize(folder + wxS("/Selection.png")), wxSize(int(bounds.Width), int(bounds.Height)));
}

// The file chooser of an export opens in the user's documents for a map
// saved nowhere yet, and in the map's own folder once it is saved: never in
// the folder the program was started from.
TEST_F(ExportDialogsFirstUse, TheFileChooserStartsInTheMapsFolderElseInTheDocuments)
{
    // The name the chooser proposes, which Return takes.
    wxString proposed;
    // Runs the export command only as far as the chooser, notes its folder and proposed name, and
    // cancels, so no file is written and it can be called again after saving.
    const auto startFolder = [&] {
        wxString shown;
        qlmtest::UserHook hook([&](wxDialog* dialog) -> int {
            // The chooser names its folder once it has read it.
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                qlmtest::PumpUntil([&] { return !files->GetDirectory().empty(); });
                shown = files->GetDirectory();
                proposed = files->GetFilename();
            }
            return wxID_CANCEL;
        });
        Command(kExportMap);
        qlmtest::Flush();
        return wxFileName::DirName(shown);
    };
    NewMap();
    ASSERT_NE(view, nullptr);
    const wxFileName documents = wxFileName::DirName(wxStandardPaths::Get().GetDocumentsDir());
    // If both were the same folder, the test couldn't tell the documents from the folder the
    // program was started in.
    ASSERT_FALSE(documents.SameAs(wxFileName::DirName(wxGetCwd())));
    const wxFileName unsaved = startFolder();
    EXPECT_TRUE(unsaved.SameAs(documents)) << unsaved.GetFullPath() << " " << documents.GetFullPath();
    EXPECT_EQ(proposed, view->GetDocument()->GetUserReadableName() + wxS(".png"));

    ASSERT_TRUE(view->GetDocument()->OnSaveDocument(folder + wxS("/Saved.qlm")));
    const wxFileName saved = startFolder();
    EXPECT_TRUE(saved.SameAs(wxFileName::DirName(folder))) << saved.GetFullPath();
    // The map's own extension is replaced, not kept: Saved.qlm proposes Saved.png.
    EXPECT_EQ(proposed, wxS("Saved.png"));
}

// Return in the chooser's Name field, which proposes the map's name as a
// PNG file, takes that name: the settings follow and the file is written.
TEST_F(ExportDialogsFirstUse, ReturnInTheChoosersNameExportsTheProposedFile)
{
    NewMap();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->GetDocument()->OnSaveDocument(folder + wxS("/Marsh.qlm")));
    int chosen = wxID_NONE;
    // The file chooser runs here as a real modal dialog, because the key press has to reach its
    // Name field. The hook further down answers the settings dialog.
    qlmtest::RealModalRun run([](wxDialog* d) { return dynamic_cast<wxFileDialog*>(d) != nullptr; },
                              [&](wxDialog* d) {
                                  auto* files = static_cast<wxFileDialog*>(d);
                                  // A failure here leaves only this callback, so chosen keeps
                                  // wxID_NONE and the check after the command fails too.
                                  ASSERT_TRUE(qlmtest::PumpUntil([&] { return !files->GetDirectory().empty(); }));
                                  EXPECT_EQ(files->GetFilename(), wxS("Marsh.png"));
                                  wxUIActionSimulator keys;
                                  keys.Char(WXK_RETURN);
                                  // The return code is read only after the modal loop has ended,
                                  // as the key press is handled some time after it is sent.
                                  qlmtest::PumpUntil([d] { return !d->IsModal(); });
                                  chosen = d->GetReturnCode();
                              });
    std::vector<wxString> settings;
    qlmtest::UserHook hook([&](wxDialog* dialog) -> int {
        // Anything but the settings dialog is cancelled, so an unexpected question can't be agreed
        // to unnoticed.
        if (!dynamic_cast<CExportSettingsDlg*>(dialog))
            return int(wxID_CANCEL);
        settings.push_back(dialog->GetTitle());
        dialog->InitDialog();
        return qlmtest::PressButton(dialog, CExportSettingsDlg::ID_OK);
    });
    Command(kExportMap);
    qlmtest::Flush();
    // Checked first, since the chooser's result means something only if the callback ran.
    ASSERT_TRUE(run.Ran());
    EXPECT_EQ(chosen, wxID_OK);
    EXPECT_EQ(settings.size(), 1u);
    EXPECT_TRUE(wxFileExists(folder + wxS("/Marsh.png")));
}
