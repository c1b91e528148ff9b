// A new user opens the sample map that ships with the program: the start-up
// dialog's "Open Sample Map" leads to the file chooser of the "Sample Maps"
// folder, the shipped map opens, holds what the sample promises and renders
// without a missing-picture hint, and saved in both file forms and opened
// again it holds the same items and renders the same pixels at 100 %. The
// shipped file itself is never saved over. An item of the city and of the
// dungeon sample moved and the move undone leaves the map's pixels as they
// were, through a save and a reopening; a textured item moved between
// whole units at 90 % shows the same after a redo and a reopening. A chair
// of the dungeon sample dragged out of its room keeps the program answering
// to the end, and at a zoom between whole pixels the drag undone leaves the
// window as it was. The overland sample's river opens the coast at its
// mouth in the window as in the render of the map.
#include "app/MainFrameWx.h"
#include "document/SampleMapItems.h"
#include "items/feature/FeatureItem.h"
#include "items/river/RiverItem.h"
#include "items/opening/DoorWinItem.h"
#include "notes/ItemNote.h"
#include "render/DataFolders.h"
#include "ui/StartupDlg.h"
#include "view/AtlavantDocManager.h"
#include "view/ViewCommandIds.h"

#include <wx/docview.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/choicdlg.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/filehistory.h>
#include <wx/stdpaths.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/FirstUseFixture.h"
#include "app/ProjectionAnswer.h"
#include "document/TestFiles.h"
#include "app/MapStateCheck.h"
#include "support/UsingSourceResources.h"

namespace {

using namespace qlmtest::firstuse;
using qlmtest::PumpUntil;
using qlmtest::UserHook;

constexpr int kOpenSampleMap = 8006;
constexpr int kExportNotes = 8015;
constexpr int kDeselectAll = 8029;

class SampleMapFirstUse : public FirstUse {
protected:
    // Answers the file chooser with the shipped sample (noting the folder it
    // opened in), the start-up dialog with "Open Sample Map".
    int PlayUser(wxDialog* dialog)
    {
        if (dynamic_cast<CStartupDlg*>(dialog))
            return qlmtest::PressButton(dialog, ID_STARTUP_OPEN_SAMPLE);
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog); files && (files->GetWindowStyle() & wxFD_SAVE)) {
            ++saveQuestions;
            return wxID_CANCEL;
        }
        // File > "Open Sample Map..." lists the samples by name.
        if (auto* list = dynamic_cast<wxSingleChoiceDialog*>(dialog)) {
            sampleNames.clear();
            for (wxWindow* child : list->GetChildren())
                if (auto* box = dynamic_cast<wxListBox*>(child))
                    sampleNames = box->GetStrings();
            const int at = sampleNames.Index(sampleName);
            EXPECT_NE(at, wxNOT_FOUND) << sampleName;
            list->SetSelection(at);
            return answerChooser;
        }
        return wxID_CANCEL;
    }

    // Opens the shipped sample of that name through File > "Open Sample
    // Map..." and waits for its view.
    void OpenSample(const char* name)
    {
        sampleName = wxString::FromUTF8(name);
        {
            UserHook user([&](wxDialog* d) { return PlayUser(d); });
            Command(kOpenSampleMap);
            ASSERT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView()->IsReady(); }));
        }
        view = GetActiveView();
        ASSERT_EQ(view->GetDocument()->GetTitle(), sampleName);
    }

    // The whole map as the view renders it at 100 %, once the shoreline's
    // background render has come.
    std::vector<Gdiplus::ARGB> WholeMap()
    {
        AwaitShorelineShown();
        const wxSize size = view->GetMapDocument()->GetDocVars().GetMapSettings().Size;
        return Pixels(view->RenderMapArea(wxRect(size)).get());
    }

    // The chairs of the room's and of the top-level items' features that
    // lie outside the area.
    int ChairsOutside(CItem* room, const RectF& area)
    {
        int outside = 0;
        const auto count = [&](CItem* parent) {
            std::vector<CItem*>* features = CParentItem::AsParent(parent)->GetChildrenOfType(int(ItemType::Feature));
            for (CItem* feature : features ? *features : std::vector<CItem*>())
                if (ItemCast<CFeatureItem>(feature)->CopyProperties().GetPicture().Image == wxS("Chair.svg"))
                    outside += !area.Contains(feature->GetCenter(nullptr));
        };
        count(room);
        for (int i = 0; i < view->GetItemCount(); ++i)
            if (CParentItem::AsParent(view->GetItemAt(i)))
                count(view->GetItemAt(i));
        return outside;
    }

    // The first chair of the dungeon sample's rooms and its room.
    void FindChair(CItem*& chair, CItem*& room)
    {
        chair = room = nullptr;
        for (CItem* area : ChildrenOfType(ItemType::ClosedArea))
            if (std::vector<CItem*>* features = CParentItem::AsParent(area)->GetChildrenOfType(int(ItemType::Feature)))
                for (CItem* feature : *features)
                    if (!chair &&
                        ItemCast<CFeatureItem>(feature)->CopyProperties().GetPicture().Image == wxS("Chair.svg")) {
                        chair = feature;
                        room = area;
                    }
    }
    // From a point of the room up past its top side, a move at a time, then
    // along it to the side with room on the canvas.
    std::vector<PointF> PathOutOf(const RectF& room, const PointF& from)
    {
        const PointF above(from.X, room.Y - 60);
        PointF along(from.X - 160, above.Y);
        if (!FreeCanvasRect().Contains(CanvasPoint(along)))
            along.X = from.X + 160;
        EXPECT_TRUE(FreeCanvasRect().Contains(CanvasPoint(above)));
        EXPECT_TRUE(FreeCanvasRect().Contains(CanvasPoint(along)));
        std::vector<PointF> path;
        for (int step = 1; step <= 40; ++step)
            path.emplace_back(from.X, from.Y + (above.Y - from.Y) * step / 40);
        for (int step = 1; step <= 80; ++step)
            path.emplace_back(above.X + (along.X - above.X) * step / 80, above.Y);
        return path;
    }
    // The left button pressed at from, the pointer moved along the path (each
    // move to another pixel taken by the canvas before the next; moved after
    // each) and let go there; false when a move was not taken or the release
    // not handled.
    bool DragAlong(const PointF& from, const std::vector<PointF>& path, const std::function<void()>& moved)
    {
        CMapWindow* canvas = view->GetCanvas();
        wxUIActionSimulator sim;
        HoverMap(from);
        sim.MouseDown(wxMOUSE_BTN_LEFT);
        if (!PumpUntil([&] { return canvas->HasCapture(); }))
            return false;
        // The canvas's last move (the view handles it right after this).
        wxPoint lastMove(-1, -1);
        const auto note = [&lastMove](wxMouseEvent& event) {
            lastMove = event.GetPosition();
            event.Skip();
        };
        canvas->Bind(wxEVT_MOTION, note);
        bool taken = true;
        wxPoint last = CanvasPoint(from);
        for (size_t i = 0; i < path.size() && taken; ++i) {
            const wxPoint at = CanvasPoint(path[i]);
            if (at == last)
                continue;
            last = at;
            sim.MouseMove(canvas->ClientToScreen(at));
            taken = PumpUntil([&] { return lastMove == at; });
            EXPECT_TRUE(taken) << "move " << i + 1 << " of " << path.size() << " not taken";
            moved();
        }
        canvas->Unbind(wxEVT_MOTION, note);
        sim.MouseUp(wxMOUSE_BTN_LEFT);
        return PumpUntil([&] { return !canvas->HasCapture(); }) && taken;
    }
    // What the window's paint handler drew last, as the window shows it.
    std::vector<Gdiplus::ARGB> Shown() { return qlmtest::AllPixels(*view->GetCanvas()->GetDrawable().GetBitmap()); }

    wxArrayString sampleNames;
    wxString sampleName = wxS("Overland Sample");
    int answerChooser = wxID_OK;
    int saveQuestions = 0;

private:
    // The program's data root is its resources folder: the shipped art and
    // the sample maps are read from there.
    qlmtest::UsingSourceResources m_resources;
};

TEST_F(SampleMapFirstUse, StartupDialogOpensTheShippedSampleWhichSavesAndReopensTheSame)
{
    {
        UserHook user([&](wxDialog* d) { return PlayUser(d); });
        EXPECT_TRUE(frame->OfferStartupDialog());
        ASSERT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView()->IsReady(); }));
        // The start-up dialog, then the list of File > "Open Sample Map...".
        ASSERT_EQ(user.Answered().size(), 2u);
    }
    // The list names the shipped samples, and only those.
    EXPECT_EQ(std::vector<wxString>(sampleNames.begin(), sampleNames.end()),
              (std::vector<wxString>{wxS("City Sample"), wxS("Dungeon Sample"), wxS("Overland Sample")}));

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

std::string BytesOf(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A shipped sample opens as a new map from every place that opens it (its
// chooser, File > Recent Maps as an older version left it, a file handed to
// the program) and joins no list of recent maps. Opened after a map of the
// user's was saved, its first save proposes the sample's own name in the
// user's documents, neither that map's folder nor the program's; a save
// into the program's folder is refused and the shipped file stays as it
// was; the notes export proposes the documents too, and Return writes
// there, not into the program's folder.
TEST_F(SampleMapFirstUse, ASampleOpensAsANewMapEverywhereAndItsChoosersProposeTheDocuments)
{
    const wxString shipped = qlmtest::ShippedSampleMap(wxS(QLM_SOURCE_RESOURCES), wxS("City Sample"));
    const std::string shippedBytes = BytesOf(shipped);
    // The program's folder, holding a copy of the sample as an installed
    // program does (the chooser is answered with that copy, so that the
    // source tree's file stays out of reach whatever happens).
    const wxString programFolder = wxString::FromUTF8(m_home) + wxS("/program");
    ASSERT_TRUE(wxFileName::Mkdir(programFolder + wxS("/resources/Sample Maps"), 0700, wxPATH_MKDIR_FULL));
    const wxString installed = qlmtest::ShippedSampleMap(programFolder + wxS("/resources"), wxS("City Sample"));
    ASSERT_TRUE(wxCopyFile(shipped, installed));
    const qlmtest::ProgramFolderScope program(programFolder);
    const auto listing = [](const wxString& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.utf8_string()))
            names.push_back(entry.path().lexically_relative(folder.utf8_string()).string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> programFiles = listing(programFolder);
    const std::vector<std::string> sampleFiles = listing(wxS(QLM_SOURCE_RESOURCES "/Sample Maps"));
    const wxString documents = wxStandardPaths::Get().GetDocumentsDir();
    wxFileHistory* history = frame->GetDocumentManager()->GetFileHistory();
    ASSERT_NE(history, nullptr);
    while (history->GetCount() > 0)
        history->RemoveFileFromHistory(0);

    // A map of the user's, saved first in a folder of its own.
    const wxString own = wxString::FromUTF8(m_home) + wxS("/Own Maps");
    ASSERT_TRUE(wxFileName::Mkdir(own, 0700, wxPATH_MKDIR_FULL));
    NewMap();
    {
        UserHook user([&](wxDialog* d) {
            auto* files = dynamic_cast<wxFileDialog*>(d);
            if (!files)
                return int(wxID_CANCEL);
            files->SetPath(own + wxS("/Mine.qlm"));
            EXPECT_TRUE(PumpUntil([&] { return files->GetPath() == own + wxS("/Mine.qlm"); }));
            return int(wxID_OK);
        });
        Command(wxID_SAVEAS);
    }
    ASSERT_TRUE(wxFileExists(own + wxS("/Mine.qlm")));
    ASSERT_EQ(history->GetCount(), 1u);

    // Its chooser, then the first save: answered with the shipped file.
    sampleName = wxS("City Sample");
    OpenSample("City Sample");
    CAtlavantDoc* map = view->GetMapDocument();
    EXPECT_TRUE(map->GetFilePath().empty());
    EXPECT_EQ(history->GetCount(), 1u) << "the sample joined the recent maps";
    wxString proposedFolder, proposedName;
    std::vector<wxString> told;
    {
        UserHook user([&](wxDialog* d) {
            auto* files = dynamic_cast<wxFileDialog*>(d);
            if (!files) {
                told.push_back(qlmtest::MessageOf(d));
                return int(wxID_OK);
            }
            proposedFolder = files->GetDirectory();
            proposedName = files->GetFilename();
            files->SetPath(installed);
            EXPECT_TRUE(PumpUntil([&] { return files->GetPath() == installed; }));
            return int(wxID_OK);
        });
        Command(wxID_SAVE);
    }
    EXPECT_EQ(proposedFolder, documents);
    EXPECT_EQ(proposedName, wxS("City Sample"));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].Contains(wxS("the program's own folder, which is never written into"))) << told[0];
    EXPECT_TRUE(map->GetFilePath().empty());
    EXPECT_TRUE(BytesOf(installed) == shippedBytes);

    // File > Recent Maps as an older version left it, naming the sample, and
    // the file handed to the program: a new map each time.
    history->AddFileToHistory(shipped);
    auto* manager = dynamic_cast<CAtlavantDocManager*>(frame->GetDocumentManager());
    ASSERT_NE(manager, nullptr);
    const std::function<void()> opens[] = {
        [&] { manager->OpenRecentFile(0); },
        [&] { manager->CreateDocument(shipped, wxDOC_SILENT); },
    };
    for (const auto& open : opens) {
        CQLMView* before = GetActiveView();
        open();
        ASSERT_TRUE(PumpUntil([&] { return GetActiveView() != before && GetActiveView()->IsReady(); }));
        view = GetActiveView();
        EXPECT_EQ(view->GetDocument()->GetTitle(), wxS("City Sample"));
        EXPECT_TRUE(view->GetDocument()->GetFilename().empty());
        EXPECT_TRUE(view->GetMapDocument()->GetFilePath().empty());
    }
    EXPECT_EQ(history->GetCount(), 2u) << "the sample joined the recent maps";

    // The notes export proposes the documents; Return writes there. (The
    // sample keeps no notes, and a map without notes writes no page.)
    {
        CItemNote note;
        note.SetTitle(wxS("Market"));
        note.SetText(wxS("Fish at dawn"));
        ASSERT_NE(view->GetItemAt(0), nullptr);
        view->GetItemAt(0)->AddNote(note);
    }
    wxString notesFolder;
    {
        UserHook user([&](wxDialog* d) {
            auto* files = dynamic_cast<wxFileDialog*>(d);
            if (!files)
                return int(wxID_OK);
            notesFolder = files->GetDirectory();
            // Return takes the name proposed, with the extension of the
            // chooser's filter.
            const wxString proposed = files->GetDirectory() + wxS("/") + files->GetFilename() + wxS(".html");
            files->SetPath(proposed);
            EXPECT_TRUE(PumpUntil([&] { return files->GetPath() == proposed; }));
            return int(wxID_OK);
        });
        Command(kExportNotes);
    }
    EXPECT_EQ(notesFolder, documents);
    EXPECT_TRUE(wxFileExists(documents + wxS("/City Sample Notes.html")));
    wxRemoveFile(documents + wxS("/City Sample Notes.html"));
    EXPECT_EQ(listing(programFolder), programFiles);
    EXPECT_EQ(listing(wxS(QLM_SOURCE_RESOURCES "/Sample Maps")), sampleFiles);
    EXPECT_TRUE(BytesOf(installed) == shippedBytes);
    EXPECT_TRUE(BytesOf(shipped) == shippedBytes);
    wxFileName::Rmdir(programFolder, wxPATH_RMDIR_RECURSIVE);
}

// The dungeon sample, chosen in the chooser of File > "Open Sample Map...",
// holds what it promises and renders without a missing-picture hint; a door
// slid along its wall with the Transform tool and the slide undone leave the
// map as it was: saved again, the file has the same bytes.
TEST_F(SampleMapFirstUse, DungeonSampleOpensAndADoorSlidAndUndoneSavesTheSameBytes)
{
    sampleName = wxS("Dungeon Sample");
    {
        UserHook user([&](wxDialog* d) { return PlayUser(d); });
        Command(kOpenSampleMap);
        ASSERT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView()->IsReady(); }));
        ASSERT_EQ(user.Answered().size(), 1u);
    }
    view = GetActiveView();
    EXPECT_EQ(view->GetDocument()->GetTitle(), wxS("Dungeon Sample"));
    qlmtest::ExpectDungeonSampleContents(qlmtest::ContentsOf(*view->GetMapDocument()));
    const std::vector<Gdiplus::ARGB> pixels = WholeMap();
    ASSERT_EQ(pixels.size(), size_t(3000) * 2000);
    EXPECT_EQ(std::count_if(pixels.begin(), pixels.end(), qlmtest::IsHintRed), 0);

    const wxString first = wxString(m_home) + wxS("/dungeon-first.qlm");
    const wxString again = wxString(m_home) + wxS("/dungeon-again.qlm");
    ASSERT_TRUE(view->GetDocument()->OnSaveDocument(first));

    // The hall's south door, on the wall along y 800 (found afresh after
    // each step: an undo may put back another copy).
    const auto southDoor = [&]() -> CDoorWinItem* {
        for (CItem* item : ChildrenOfType(ItemType::ClosedArea))
            for (CItem* child : *CParentItem::AsParent(item)->GetChildrenOfType(int(ItemType::DoorWindow)))
                if (child->GetProperties()->GetName().GetName() == wxS("South Door"))
                    return ItemCast<CDoorWinItem>(child);
        return nullptr;
    };
    CDoorWinItem* door = southDoor();
    ASSERT_NE(door, nullptr);
    const PointF from = door->GetAnchor();
    centre = from;
    AtFullSizeAboutCentre();
    PickTool(wxS("Select Tool (V)"));
    ClickMap(from);
    ASSERT_TRUE(PumpUntil([&] { return door->IsSelected(); }));
    PickTool(wxS("Transform Tool (T)"));
    const int before = CurrentStep();
    DragMap(from, PointF(from.X + 100, from.Y + 30));
    ASSERT_TRUE(PumpUntil([&] { return CurrentStep() == before + 1; }));
    door = southDoor();
    ASSERT_NE(door, nullptr);
    EXPECT_NEAR(door->GetAnchor().X, from.X + 100, Reach());
    EXPECT_NEAR(door->GetAnchor().Y, from.Y, 0.01) << "the door stays on its wall";
    Command(kUndo);
    ASSERT_EQ(CurrentStep(), before);
    door = southDoor();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetAnchor().X, from.X);

    ASSERT_TRUE(view->GetDocument()->OnSaveDocument(again));
    wxFile a(first), b(again);
    ASSERT_TRUE(a.IsOpened() && b.IsOpened());
    std::string bytesA(size_t(a.Length()), '\0'), bytesB(size_t(b.Length()), '\0');
    a.Read(bytesA.data(), bytesA.size());
    b.Read(bytesB.data(), bytesB.size());
    EXPECT_TRUE(bytesA == bytesB) << "saved again after the undo, the file differs";
    wxRemoveFile(first);
    wxRemoveFile(again);
}

// A chair of the dungeon sample dragged with the Transform tool at 90 % up
// out of its room and then along outside it, a move at a time, while the
// hint offers to change its parent: each move invalidates the chair's area
// and the hint's bubble, whose places at 90 % fall between whole units.
// Every move is taken, the release is handled and the drag is one step.
TEST_F(SampleMapFirstUse, ChairDraggedOutOfItsRoomTakesEveryMoveAndItsRelease)
{
    sampleName = wxS("Dungeon Sample");
    {
        UserHook user([&](wxDialog* d) { return PlayUser(d); });
        Command(kOpenSampleMap);
        ASSERT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView()->IsReady(); }));
    }
    view = GetActiveView();
    CItem* chair = nullptr;
    CItem* room = nullptr;
    FindChair(chair, room);
    ASSERT_NE(chair, nullptr);
    const PointF from = chair->GetCenter(nullptr);
    const RectF hall = room->GetBounds(false);
    centre = from;
    view->Commands().Zoom().ZoomAboutPoint(centre, 0.9);
    unitsPerPixel = 1;
    qlmtest::Settle();

    PickTool(wxS("Select Tool (V)"));
    ClickMap(from);
    ASSERT_TRUE(PumpUntil([&] { return chair->IsSelected(); }));
    PickTool(wxS("Transform Tool (T)"));
    const int before = CurrentStep();
    const int outsideBefore = ChairsOutside(room, hall);

    int hinted = 0;
    ASSERT_TRUE(DragAlong(from, PathOutOf(hall, from),
                          [&] { hinted += view->GetActionHint().GetMode() == HINT_CHANGE_PARENT; }))
        << "a move or the release was not handled";
    EXPECT_GT(hinted, 60) << "the hint to change the parent showed for few moves";
    ASSERT_TRUE(PumpUntil([&] { return CurrentStep() == before + 1; }));
    // The chair now lies outside its room, wherever it was put.
    EXPECT_EQ(ChairsOutside(room, hall), outsideBefore + 1);
}

// The dungeon sample at 29 %, as Fit To Screen shows it in a window 870
// pixels wide, between whole pixels: a chair dragged out of its room with
// the Transform tool and the drag undone. The window is repainted in parts
// all the while; at the end it shows what it showed before the drag, its
// rock hatching and all, as a repaint of the whole window shows it.
TEST_F(SampleMapFirstUse, AtAZoomBetweenWholePixelsAChairDraggedAndUndoneLeavesTheWindowAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample("Dungeon Sample"));
    CItem* chair = nullptr;
    CItem* room = nullptr;
    FindChair(chair, room);
    ASSERT_NE(chair, nullptr);
    const PointF from = chair->GetCenter(nullptr);
    centre = from;
    view->Commands().Zoom().ZoomAboutPoint(centre, 0.29);
    unitsPerPixel = 4;
    qlmtest::Settle();
    // The pictures the open owes built (zoomed out, the children still
    // owing them are drawn at the zoom until then).
    ASSERT_TRUE(PumpUntil([&] { return !static_cast<CLandmassItem*>(view->GetItemAt(0))->OwesChildPictures(); }));
    const std::vector<Gdiplus::ARGB> before = PaintedWhole();

    PickTool(wxS("Select Tool (V)"));
    ClickMap(from);
    ASSERT_TRUE(PumpUntil([&] { return chair->IsSelected(); }));
    PickTool(wxS("Transform Tool (T)"));
    const int step = CurrentStep();
    ASSERT_TRUE(DragAlong(from, PathOutOf(room->GetBounds(false), from), [] {}));
    ASSERT_TRUE(PumpUntil([&] { return CurrentStep() == step + 1; }));
    EXPECT_NE(DifferingPixels(before, Shown()), 0u) << "the drag left the window as it was";
    Command(kUndo);
    ASSERT_EQ(CurrentStep(), step);
    Command(kDeselectAll);
    qlmtest::Settle();
    EXPECT_EQ(DifferingPixels(before, Shown()), 0u) << "the window after the undo";
    EXPECT_EQ(DifferingPixels(before, PaintedWhole()), 0u) << "the window repainted whole";
}

// The overland sample's river widens towards its mouth and opens the
// coast there: at 100 %, the coast's line between the river's banks shows
// the water, beyond each bank the ink goes on, and the window shows what the
// render of the map shows round the mouth. (The coast's ink ran on unbroken
// across every mouth, and the river was 6 wide from source to mouth.)
TEST_F(SampleMapFirstUse, TheOverlandSamplesRiverOpensTheCoastAtItsMouth)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample("Overland Sample"));
    // The first river and the landmass that holds it.
    CItem* river = nullptr;
    CLandmassItem* land = nullptr;
    for (int i = 0; i < view->GetItemCount() && !river; ++i)
        if (auto* holder = dynamic_cast<CLandmassItem*>(view->GetItemAt(i)))
            if (std::vector<CItem*>* held = holder->GetChildrenOfType(int(ItemType::River)); held && !held->empty()) {
                river = held->front();
                land = holder;
            }
    ASSERT_NE(river, nullptr);
    // The main branch, its source to its mouth, and how wide it is there.
    Gdiplus::GraphicsPath branch;
    {
        Gdiplus::GraphicsPathIterator figures(river->GetPath());
        Gdiplus::BOOL closed = false;
        ASSERT_GT(figures.NextSubpath(&branch, &closed), 0);
    }
    const std::vector<PointF> course = branch.GetPoints();
    ASSERT_GE(course.size(), 2u);
    const PointF mouth = course.back();
    const int source = river->GetBranchSizes().front();
    const int width = river->GetBranchEndSizes().front();
    EXPECT_GT(width, source) << "the river widens towards its mouth";
    const CRiverProperties look = ItemCast<CRiverItem>(river)->CopyProperties();
    const Gdiplus::ARGB water = look.GetSolidFill().GetColorWithOpacity();
    EXPECT_GT(int(water & 0xFF), int(water >> 16 & 0xFF)) << "blue water: " << std::hex << water;

    centre = mouth;
    AtFullSizeAboutCentre();
    const std::vector<Gdiplus::ARGB> map = WholeMap();
    const wxSize size = view->GetMapSettings().Size;
    const auto rgb = [](Gdiplus::ARGB c) {
        return qlmtest::Rgb{int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF)};
    };
    const auto rendered = [&](const PointF& p) { return rgb(map[size_t(p.Y) * size_t(size.x) + size_t(p.X)]); };
    // What the window's paint handler draws for the whole window.
    const std::vector<Gdiplus::ARGB> painted = PaintedWhole();
    const int across = view->GetCanvas()->GetDrawable().GetBitmap()->GetWidth();
    const auto onScreen = [&](const PointF& p) {
        const wxPoint at = CanvasPoint(p);
        return rgb(painted[size_t(at.y) * size_t(across) + size_t(at.x)]);
    };

    // The window round the mouth is the render.
    int unlike = 0;
    for (int dy = -40; dy <= 40; ++dy)
        for (int dx = -40; dx <= 40; ++dx) {
            const PointF p(std::floor(mouth.X) + float(dx), std::floor(mouth.Y) + float(dy));
            unlike += !Same(onScreen(p), rendered(p));
        }
    EXPECT_EQ(unlike, 0) << "window pixels unlike the render round the mouth";

    // Along the coast near the mouth: the ink stops between the banks and
    // goes on beyond each of them (on either side of the river's last
    // stretch), by the distance from the river's course.
    Gdiplus::GraphicsPath coast;
    coast.AddPath(land->GetPath(), false);
    coast.Flatten(nullptr, 0.1f);
    branch.Flatten(nullptr, 0.1f);
    const std::vector<PointF> line = branch.GetPoints();
    const auto fromCourse = [&](const PointF& q) {
        double least = HUGE_VAL;
        for (size_t i = 1; i < line.size(); ++i) {
            const double dx = line[i].X - line[i - 1].X, dy = line[i].Y - line[i - 1].Y;
            const double t = std::clamp(((q.X - line[i - 1].X) * dx + (q.Y - line[i - 1].Y) * dy) /
                                            std::max(dx * dx + dy * dy, 1e-9),
                                        0.0, 1.0);
            least = std::min(least, std::hypot(q.X - line[i - 1].X - t * dx, q.Y - line[i - 1].Y - t * dy));
        }
        return least;
    };
    const PointF along(mouth.X - course[course.size() - 2].X, mouth.Y - course[course.size() - 2].Y);
    const auto brightness = [](const qlmtest::Rgb& c) { return c.r + c.g + c.b; };
    const int ink = brightness(rgb(land->GetLandmassProperties().GetOutline().GetColor()));
    int between = 0, inkLeft = 0, inkRight = 0;
    for (const PointF& q : coast.GetPoints()) {
        if (std::hypot(q.X - mouth.X, q.Y - mouth.Y) > 3.0 * width)
            continue;
        const double d = fromCourse(q);
        if (d < width / 2.0 - 3) {
            ++between;
            EXPECT_GT(brightness(onScreen(q)), ink + 100) << "the coast's ink at " << q.X << ", " << q.Y;
        } else if (d > width / 2.0 + 3 && d < width / 2.0 + 12 && brightness(onScreen(q)) < ink + 40) {
            const double side = along.X * (q.Y - mouth.Y) - along.Y * (q.X - mouth.X);
            (side < 0 ? inkLeft : inkRight)++;
        }
    }
    EXPECT_GT(between, 0) << "no coast point between the banks";
    EXPECT_GT(inkLeft, 0) << "the coast's ink beyond one bank";
    EXPECT_GT(inkRight, 0) << "the coast's ink beyond the other bank";
}

// A sample of the chooser, the item of it a new user moves first (a child
// of the map root, found by its type and name) and a point on it.
struct EditedSample {
    const char* sample;
    ItemType type;
    const wchar_t* item;
    PointF on;
};

class EachEditedSample : public SampleMapFirstUse, public ::testing::WithParamInterface<EditedSample> {
protected:
    CItem* Named(ItemType type, const wchar_t* name)
    {
        for (CItem* item : ChildrenOfType(type))
            if (item->GetProperties() && item->GetProperties()->GetName().GetName() == name)
                return item;
        return nullptr;
    }
};

// The city and the dungeon sample, chosen in the chooser of File > "Open
// Sample Map...": an item dragged with the Transform tool changes the map,
// the undo gives back the very pixels the map opened with, and saved,
// closed and opened again the map still renders those pixels.
TEST_P(EachEditedSample, AnItemMovedAndTheMoveUndoneSavesAndReopensWithThePixelsItOpenedWith)
{
    const EditedSample& sample = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenSample(sample.sample));
    const std::vector<Gdiplus::ARGB> opened = WholeMap();

    CItem* item = Named(sample.type, sample.item);
    ASSERT_NE(item, nullptr) << wxString(sample.item);
    const RectF before = item->GetBounds(false);
    centre = sample.on;
    AtFullSizeAboutCentre();
    PickTool(wxS("Select Tool (V)"));
    ClickMap(sample.on);
    ASSERT_TRUE(PumpUntil([&] { return item->IsSelected(); }));
    PickTool(wxS("Transform Tool (T)"));
    const int step = CurrentStep();
    DragMap(sample.on, PointF(sample.on.X + 120, sample.on.Y + 80));
    ASSERT_TRUE(PumpUntil([&] { return CurrentStep() == step + 1; }));
    item = Named(sample.type, sample.item);
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(item->GetBounds(false).X, before.X + 120, Reach());
    EXPECT_FALSE(WholeMap() == opened) << "the move left the map as it was";

    Command(kUndo);
    ASSERT_EQ(CurrentStep(), step);
    item = Named(sample.type, sample.item);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetBounds(false).X, before.X);
    EXPECT_TRUE(WholeMap() == opened) << "the undo left the map changed";

    SaveCloseReopen(wxString(m_home) + wxS("/edited.qlm"));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(WholeMap() == opened) << "reopened, the map renders otherwise";
}

INSTANTIATE_TEST_SUITE_P(Shipped, EachEditedSample,
                         ::testing::Values(EditedSample{"City Sample", ItemType::Building, L"Great Hall", {3025, 1800}},
                                           EditedSample{"Dungeon Sample", ItemType::Wall, L"Old Wall", {1200, 1200}}),
                         [](const ::testing::TestParamInfo<EditedSample>& info) {
                             return std::string(info.param.sample).substr(0, std::string(info.param.sample).find(' '));
                         });


// An item of a sample that holds a texture, found by its type and name
// at any depth (a pillar stands in its room, a pool in its cave), and a
// point on it. A corridor reaches into the torch-lit hall, a room carries
// its soft-edged zone along, a cave its floor and what lies in it.
struct TexturedItem {
    const char* sample;
    ItemType type;
    const wchar_t* item;
    PointF on;
};

class EachTexturedItem : public SampleMapFirstUse, public ::testing::WithParamInterface<TexturedItem> {
protected:
    CItem* Named(ItemType type, const wchar_t* name)
    {
        for (CItem* item : ItemsOfTypeAtAnyDepth(*view, type))
            if (item->GetProperties() && item->GetProperties()->GetName().GetName() == name)
                return item;
        return nullptr;
    }
    // The first point of the item's outline (map units).
    static PointF FirstPoint(CItem& item)
    {
        Gdiplus::GraphicsPath* path = item.GetPath();
        if (!path || path->GetPointCount() == 0)
            return PointF(0, 0);
        std::vector<PointF> points(size_t(path->GetPointCount()));
        path->GetPathPoints(points.data(), int(points.size()));
        return points.front();
    }
};

// At 90 % a drag moves an item by a distance between whole units. Its
// picture, textures and all, is laid from the outline the map holds: the
// undo gives back the pixels the map opened with, the redo those the move
// showed, and saved, closed and opened again the map shows them too.
TEST_P(EachTexturedItem, MovedBetweenWholeUnitsRedrawsTheSameAfterRedoAndReopening)
{
    const TexturedItem& sample = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenSample(sample.sample));
    const std::vector<Gdiplus::ARGB> opened = WholeMap();

    CItem* item = Named(sample.type, sample.item);
    ASSERT_NE(item, nullptr) << wxString(sample.item);
    const PointF start = FirstPoint(*item);
    centre = sample.on;
    view->Commands().Zoom().ZoomAboutPoint(centre, 0.9);
    unitsPerPixel = 1;
    qlmtest::Settle();
    PickTool(wxS("Select Tool (V)"));
    ClickMap(sample.on);
    ASSERT_TRUE(PumpUntil([&] { return item->IsSelected(); }));
    PickTool(wxS("Transform Tool (T)"));
    const int step = CurrentStep();
    DragMap(sample.on, PointF(sample.on.X + 125, sample.on.Y + 85));
    ASSERT_TRUE(PumpUntil([&] { return CurrentStep() == step + 1; }));
    item = Named(sample.type, sample.item);
    ASSERT_NE(item, nullptr);
    const PointF moved = FirstPoint(*item);
    EXPECT_NEAR(moved.X - start.X, 125, 2);
    EXPECT_TRUE(moved.X - start.X != std::round(moved.X - start.X) ||
                moved.Y - start.Y != std::round(moved.Y - start.Y))
        << "the move is by whole units";
    const std::vector<Gdiplus::ARGB> shown = WholeMap();
    EXPECT_FALSE(shown == opened) << "the move left the map as it was";

    Command(kUndo);
    ASSERT_EQ(CurrentStep(), step);
    EXPECT_TRUE(WholeMap() == opened) << "the undo left the map changed";
    Command(kRedo);
    ASSERT_EQ(CurrentStep(), step + 1);
    item = Named(sample.type, sample.item);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(FirstPoint(*item).X, moved.X);
    const std::vector<Gdiplus::ARGB> redone = WholeMap();
    EXPECT_EQ(DifferingPixels(redone, shown), 0u) << "the redo shows the moved map otherwise";

    SaveCloseReopen(wxString(m_home) + wxS("/moved.qlm"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(DifferingPixels(WholeMap(), shown), 0u) << "reopened, the map shows otherwise";
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, EachTexturedItem,
    ::testing::Values(TexturedItem{"Dungeon Sample", ItemType::Pool, L"Still Pool", {620, 1480}},
                      TexturedItem{"Dungeon Sample", ItemType::Structure, L"Pillar", {1690, 550}},
                      TexturedItem{"Dungeon Sample", ItemType::Corridor, L"East Passage", {1040, 550}},
                      TexturedItem{"Dungeon Sample", ItemType::ClosedArea, L"Treasury", {2250, 1450}},
                      TexturedItem{"Dungeon Sample", ItemType::Cave, L"Flooded Grotto", {400, 1450}},
                      TexturedItem{"City Sample", ItemType::Building, L"Great Hall", {3025, 1800}}),
    [](const ::testing::TestParamInfo<TexturedItem>& info) {
        std::string name = std::string(info.param.sample).substr(0, std::string(info.param.sample).find(' '));
        for (const wchar_t* c = info.param.item; *c; ++c)
            if (std::iswalnum(*c))
                name += char(*c);
        return name;
    });

// An item of the overland sample, picked by its type and its place among
// the items of that type as the layers list them, nudged with an arrow key
// of the Transform tool: with Shift or not, typed on the keyboard (each
// press released, a step each) or held (one series, released at the end).
struct NudgedItem {
    const char* name;
    ItemType type;
    int index;
    int key;
    bool shift;
    bool typed;
};

class EachNudgedItem : public SampleMapFirstUse, public ::testing::WithParamInterface<NudgedItem> {
protected:
    // A point on the item for a click to pick it: its centre, or for an
    // item drawn along a path the middle point of the path.
    static PointF PickPoint(CItem& item)
    {
        Gdiplus::GraphicsPath* path = item.GetPath();
        if (GetItemTypeRow(ItemType(item.GetType())).geometry == GEOMETRY_POINT || !path ||
            path->GetPointCount() == 0)
            return item.GetCenter(nullptr);
        std::vector<PointF> points(size_t(path->GetPointCount()));
        path->GetPathPoints(points.data(), int(points.size()));
        return points[points.size() / 2];
    }
    void SendKey(wxEventType type)
    {
        wxKeyEvent key(type);
        key.m_keyCode = GetParam().key;
        key.m_shiftDown = GetParam().shift;
        view->GetCanvas()->ProcessWindowEvent(key);
    }
};

// Eight nudges of a selected item, each repainting only the area it
// changed: while the key is held and once it is let go, the canvas shows
// what it shows painted from a render of the whole map.
TEST_P(EachNudgedItem, EightNudgesLeaveNothingStale)
{
    const NudgedItem& nudge = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenSample("Overland Sample"));
    const std::vector<CItem*> items = ItemsOfTypeAtAnyDepth(*view, nudge.type);
    ASSERT_GT(int(items.size()), nudge.index);
    CItem* item = items[size_t(nudge.index)];
    centre = PickPoint(*item);
    AtFullSizeAboutCentre();
    PickTool(wxS("Select Tool (V)"));
    ClickMap(centre);
    ASSERT_TRUE(PumpUntil([&] { return item->IsSelected(); }));
    PickTool(wxS("Transform Tool (T)"));
    // The pointer away from the map: no hover mark follows the item.
    wxUIActionSimulator sim;
    sim.MouseMove(frame->GetScreenRect().GetBottomRight() + wxPoint(20, 20));
    view->GetCanvas()->SetFocus();
    qlmtest::Flush();
    ASSERT_EQ(StaleRender(), 0);

    const RectF start = item->GetBounds(false);
    const int step = CurrentStep();
    for (int i = 0; i < 8; ++i) {
        const RectF was = item->GetBounds(false);
        if (nudge.typed)
            sim.Char(nudge.key, nudge.shift ? wxMOD_SHIFT : wxMOD_NONE);
        else
            SendKey(wxEVT_KEY_DOWN);
        ASSERT_TRUE(PumpUntil([&] {
            const RectF now = item->GetBounds(false);
            return now.X != was.X || now.Y != was.Y;
        })) << "nudge " << i + 1 << " not taken";
        qlmtest::Flush();
    }
    if (!nudge.typed) {
        EXPECT_EQ(StaleRender(), 0) << "with the key held";
        SendKey(wxEVT_KEY_UP);
    }
    ASSERT_TRUE(PumpUntil([&] { return CurrentStep() == step + (nudge.typed ? 8 : 1); }));
    qlmtest::Flush();
    const RectF end = item->GetBounds(false);
    const float moved = std::fabs(end.X - start.X) + std::fabs(end.Y - start.Y);
    EXPECT_NEAR(moved, nudge.shift ? 88 : 8, 0.01);
    EXPECT_EQ(StaleRender(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Overland, EachNudgedItem,
    ::testing::Values(NudgedItem{"TownShiftRightTyped", ItemType::Feature, 9, WXK_RIGHT, true, true},
                      NudgedItem{"TownShiftRight", ItemType::Feature, 9, WXK_RIGHT, true, false},
                      NudgedItem{"TownShiftLeft", ItemType::Feature, 9, WXK_LEFT, true, false},
                      NudgedItem{"TownShiftUp", ItemType::Feature, 9, WXK_UP, true, false},
                      NudgedItem{"TownShiftDown", ItemType::Feature, 9, WXK_DOWN, true, false},
                      NudgedItem{"TownRightTyped", ItemType::Feature, 9, WXK_RIGHT, false, true},
                      NudgedItem{"TownDown", ItemType::Feature, 9, WXK_DOWN, false, false},
                      NudgedItem{"CompassRoseShiftLeft", ItemType::Feature, 0, WXK_LEFT, true, false},
                      NudgedItem{"LabelShiftDown", ItemType::Label, 0, WXK_DOWN, true, false},
                      NudgedItem{"RoadShiftRight", ItemType::Road, 0, WXK_RIGHT, true, false},
                      NudgedItem{"RiverShiftUp", ItemType::River, 0, WXK_UP, true, false}),
    [](const ::testing::TestParamInfo<NudgedItem>& info) { return std::string(info.param.name); });

// The overland sample taken into the Robinson projection with its
// shoreline shown: the undo of the projection and its redo each give back
// the map as it was drawn, the shoreline's ripples with it, and they are
// the ripples a render of the whole shoreline draws.
TEST_F(SampleMapFirstUse, TheOverlandSamplesRipplesComeBackWithAProjectionsUndoAndRedo)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample("Overland Sample"));
    if (!view->GetShorelineSettings().GetShow())
        Command(ID_SHOW_SHORELINES);
    ASSERT_TRUE(view->GetShorelineSettings().GetShow());
    const std::vector<Gdiplus::ARGB> plain = WholeMap();
    {
        UserHook user([](wxDialog* dialog) { return AnswerProjection(dialog, 3); });
        Command(8080);  // Map > Projection Options...
    }
    ASSERT_EQ(view->GetMapDocument()->GetDocVars().GetProjectionSettings().ProjectionType, 3);
    const std::vector<Gdiplus::ARGB> projected = WholeMap();
    ASSERT_NE(DifferingPixels(projected, plain), 0u);
    const wxSize size = view->GetMapDocument()->GetDocVars().GetMapSettings().Size;
    const auto wholeShoreline = [&] {
        const int renders = view->GetShoreline().GetRenderCount();
        view->DrawShoreline(Gdiplus::RectF());
        EXPECT_TRUE(PumpUntil([&] { return view->GetShoreline().GetRenderCount() > renders; }));
        return WholeMap();
    };
    EXPECT_EQ(DifferingPixels(wholeShoreline(), projected), 0u);
    for (const int step : {kUndo, kRedo}) {
        Command(step);
        qlmtest::Settle();
        const std::vector<Gdiplus::ARGB>& kept = step == kUndo ? plain : projected;
        const std::vector<Gdiplus::ARGB> now = WholeMap();
        EXPECT_TRUE(view->GetShorelineSettings().GetShow());
        EXPECT_EQ(DifferingPixels(now, kept), 0u)
            << (step == kUndo ? "undo" : "redo") << ": " << DifferingBox(now, kept, size.x);
        EXPECT_EQ(DifferingPixels(wholeShoreline(), kept), 0u) << (step == kUndo ? "undo" : "redo");
    }
}

// File > Export > "Location Notes..." of the dungeon sample, whose notes
// are kept as plain text, writes each note's title and text into the page,
// over an older page of that name.
TEST_F(SampleMapFirstUse, DungeonSampleNotesExportWritesEveryNote)
{
    OpenSample("Dungeon Sample");
    const wxString page = wxString(m_home) + wxS("/Dungeon Sample Notes.html");
    {
        wxFile older(page, wxFile::write);
        ASSERT_TRUE(older.Write(wxS("<html><body>older notes</body></html>")));
    }
    {
        UserHook user([&](wxDialog* d) {
            auto* files = dynamic_cast<wxFileDialog*>(d);
            if (!files)
                return int(wxID_OK);
            files->SetPath(page);
            EXPECT_TRUE(PumpUntil([&] { return files->GetPath() == page; }));
            return int(wxID_OK);
        });
        Command(kExportNotes);
        EXPECT_EQ(user.Answered().size(), 1u) << "the export said more than the chooser";
    }
    std::ifstream in(page.utf8_str().data());
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* text : {"The Great Hall", "Torches burn in iron brackets on the six pillars.", "The Crypt",
                             "Two sarcophagi flank the altar."})
        EXPECT_NE(html.find(text), std::string::npos) << text << " is not on the page:\n" << html;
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
