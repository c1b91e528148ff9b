// The map window behind the export dialogs shows what it showed before: the
// previews of Export Settings and Export Area are rendered through the
// view's own pictures and renderer, and the export itself through the view's
// renderer, so none of them may change what the window paints. The window's
// pixels are those its paint handler drew, for a paint the toolkit handled
// inside the dialog's modal loop (the dialog runs for real), after the
// dialog closed, and after a repaint of the whole window between any two
// steps of an export. Every landmass keeps its picture in tiles here, so
// that the previews draw each of them afresh at their own scale.
// Features' names drawn by those renders leave the rectangles the map's own
// picture keeps of them as that drew them.
#include "app/MainFrameWx.h"
#include "items/base/ExportSettings.h"
#include "items/feature/FeatureItem.h"
#include "items/feature/FeatureProperties.h"
#include "view/PropertyRoutes.h"
#include "view/ViewCommands.h"
#include "records/LabelStyleSet.h"
#include "maprender/MapExport.h"
#include "maprender/RenderProgress.h"
#include "ui/ExportAreaDlg.h"
#include "ui/ExportSettingsDlg.h"
#include "ui/ImportShapeDlg.h"
#include "ui/NewMapDlg.h"
#include "view/ViewChange.h"

#include <wx/filedlg.h>
#include <wx/textctrl.h>

#include "app/ExportChecks.h"
#include "app/FirstUseFixture.h"
#include "app/MapStateCheck.h"
#include "document/SampleMapItems.h"
#include "support/ShapeFileWriter.h"

using namespace qlmtest::firstuse;

namespace {

constexpr int kExportArea = 8014;
constexpr int kImportShapes = 8018;
constexpr int kFitToScreen = 8101;

// An export's progress that has the window repainted whole at every step.
class RepaintingProgress : public CRenderProgress {
public:
    explicit RepaintingProgress(std::function<void()> repaint) : m_repaint(std::move(repaint)) {}
    void Message(const wxString&) override { m_repaint(); }
    bool Step(int) override
    {
        m_repaint();
        return true;
    }
    bool IsStopped() const override { return false; }

private:
    std::function<void()> m_repaint;
};

class ExportViewFirstUse : public FirstUse {
protected:
    void SetUp() override
    {
        m_oldRoot = GetDataRoot();
        SetDataRoot(wxS(QLM_SOURCE_RESOURCES));
        m_oldTiled = CLandmassItem::GetTiledCompositePixels();
        CLandmassItem::SetTiledCompositePixels(128.0 * 128.0);
        FirstUse::SetUp();
        folder = wxString(m_home) + wxS("/exports");
        wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
    }
    void TearDown() override
    {
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        FirstUse::TearDown();
        CLandmassItem::SetTiledCompositePixels(m_oldTiled);
        SetDataRoot(m_oldRoot);
    }
    void OpenSample(const char* name)
    {
        OpenMap(qlmtest::ShippedSampleMap(wxS(QLM_SOURCE_RESOURCES), wxString::FromUTF8(name)));
    }
    // The map file opened, and shown with its shoreline: every picture of
    // the window a test compares is taken after it.
    void OpenMap(const wxString& file)
    {
        ASSERT_NE(frame->GetDocumentManager()->CreateDocument(file, wxDOC_SILENT), nullptr);
        ASSERT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView()->IsReady(); }));
        view = GetActiveView();
        qlmtest::Flush();
        ASSERT_NO_FATAL_FAILURE(AwaitShorelineShown());
    }
    // Regions imported from a shape file into a new map, none of its tiles
    // painted yet but those the window shows.
    void ImportRegions()
    {
        std::vector<qlmtest::ShapeParts> squares;
        for (double x = -178; x < 170; x += 13)
            for (double y = 82; y > -76; y -= 11)
                squares.push_back({{{x, y}, {x + 8, y}, {x + 8, y - 7}, {x, y - 7}, {x, y}}});
        const std::string shapes = m_home + "/squares";
        ASSERT_TRUE(qlmtest::WriteShapeFile(shapes, SHPT_POLYGON, squares));
        qlmtest::UserHook user([&](wxDialog* dialog) -> int {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
                return Choose(files, wxString(shapes) + wxS(".shp"));
            if (dynamic_cast<CImportShapeDlg*>(dialog)) {
                qlmtest::Choose(dialog, CImportShapeDlg::ID_ITEM_TYPE, 1);
                return qlmtest::PressButton(dialog, CImportShapeDlg::ID_OK);
            }
            dialog->InitDialog();
            return qlmtest::PressButton(dialog, CNewMapDlg::ID_OK);
        });
        Command(kImportShapes);
        ASSERT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView()->IsReady(); }));
        view = GetActiveView();
        view->PaintToBuffer();
    }
    static int Choose(wxFileDialog* files, const wxString& file)
    {
        files->SetPath(file);
        EXPECT_TRUE(PumpUntil([&] { return files->GetPath() == file; })) << file;
        return wxID_OK;
    }
    CLandmassItem* Root() { return static_cast<CLandmassItem*>(view->GetItemAt(0)); }
    // Zoomed about a map point given in fractions of the map, and painted
    // (without idling: the tiles owed stay owed).
    void ZoomAbout(double zoom, double across, double down)
    {
        const wxSize size = view->GetMapSettings().Size;
        view->Commands().Zoom().ZoomAboutPoint(PointF(float(size.x * across), float(size.y * down)), zoom);
        view->PaintToBuffer();
    }
    // The export command, the file chooser answered and the area dialog
    // accepted as it opens; Export Settings runs its own modal loop, in
    // which the user plays, and ends with answer.
    void Export(int command, const std::function<void(CExportSettingsDlg*)>& user, int answer)
    {
        qlmtest::RealModalRun run([](wxDialog* d) { return dynamic_cast<CExportSettingsDlg*>(d) != nullptr; },
                                  [&](wxDialog* d) {
                                      user(static_cast<CExportSettingsDlg*>(d));
                                      d->EndModal(answer);
                                  });
        qlmtest::UserHook hook([&](wxDialog* dialog) -> int {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
                return Choose(files, folder + wxS("/Out.png"));
            if (dynamic_cast<CExportAreaDlg*>(dialog)) {
                dialog->InitDialog();
                return qlmtest::PressButton(dialog, CExportAreaDlg::ID_OK);
            }
            ADD_FAILURE() << "unexpected dialog " << dialog->GetTitle();
            return int(wxID_CANCEL);
        });
        Command(command);
        qlmtest::Flush();
        EXPECT_TRUE(run.Ran());
    }
    // The export with the scale typed several times while the window
    // paints between the entries and idles (the map's tiles still owed are
    // painted then), and the window's paint after it closes, against its
    // paint before.
    void ExpectTheWindowUnchanged(int command, int answer, const char* finalScale)
    {
        const std::vector<Gdiplus::ARGB> before = PaintedWhole();
        Export(
            command,
            [&](CExportSettingsDlg* dialog) {
                EXPECT_EQ(DifferingPixels(before, PaintedWhole()), 0u) << "as the dialog opened";
                auto* scale = qlmtest::FindChild<wxTextCtrl>(dialog, CExportSettingsDlg::ID_SCALE);
                ASSERT_NE(scale, nullptr);
                for (const char* entry : {"300", "25", "150", finalScale}) {
                    scale->SetValue(wxString::FromUTF8(entry));
                    qlmtest::Flush();
                    EXPECT_EQ(DifferingPixels(before, PaintedWhole()), 0u) << "at " << entry << " %";
                }
                EXPECT_TRUE(PumpUntil([&] { return !Root()->OwesMapTiles(); }));
                EXPECT_EQ(DifferingPixels(before, PaintedWhole()), 0u) << "after the idle painting";
            },
            answer);
        EXPECT_EQ(DifferingPixels(before, PaintedWhole()), 0u) << "after the dialog";
        if (answer == wxID_OK)
            EXPECT_TRUE(wxFileExists(folder + wxS("/Out.png")));
    }
    // The command with the dialog run let through and no other.
    void ExpectRunThrough(int command, const qlmtest::RealModalRun& run)
    {
        qlmtest::UserHook hook([&](wxDialog* dialog) -> int {
            ADD_FAILURE() << "unexpected dialog " << dialog->GetTitle();
            return int(wxID_CANCEL);
        });
        Command(command);
        qlmtest::Flush();
        EXPECT_TRUE(run.Ran());
    }
    wxString folder;

private:
    wxString m_oldRoot;
    double m_oldTiled = 0;
};

}  // namespace

TEST_F(ExportViewFirstUse, TheWindowBehindExportSettingsPaintsWhatItShowedBefore)
{
    // Zoomed in and scrolled away from the map's corner; the map exported.
    ASSERT_NO_FATAL_FAILURE(OpenSample("Overland Sample"));
    ZoomAbout(2.0, 0.6, 0.4);
    ASSERT_GT(view->GetScrollPosition().x, 0);
    {
        SCOPED_TRACE("the map at 150 %");
        ExpectTheWindowUnchanged(kExportMap, wxID_OK, "150");
    }
    ZoomAbout(4.0, 0.3, 0.7);
    {
        SCOPED_TRACE("an area, cancelled");
        ExpectTheWindowUnchanged(kExportArea, wxID_CANCEL, "50");
    }
    // The window larger than the map.
    ZoomAbout(0.1, 0.5, 0.5);
    ASSERT_LT(view->GetContentSize(view->GetZoom()).x, view->GetCanvas()->GetClientSize().x);
    {
        SCOPED_TRACE("the whole map in the window");
        ExpectTheWindowUnchanged(kExportMap, wxID_CANCEL, "10");
    }

    // A map imported just now, its tiles still owed as the dialog opens.
    ASSERT_NO_FATAL_FAILURE(ImportRegions());
    ASSERT_TRUE(Root()->OwesMapTiles());
    {
        SCOPED_TRACE("an imported map");
        ExpectTheWindowUnchanged(kExportArea, wxID_OK, "25");
    }
}

// The dungeon sample fitted to the window; File > Export > Map... through
// the file chooser shown for real (a file chosen in it), then Export
// Settings: behind the dialog the window paints what it showed before, and
// so it does after the dialog closed.
TEST_F(ExportViewFirstUse, AfterTheFileChooserTheWindowBehindExportSettingsPaintsWhatItShowedBefore)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample("Dungeon Sample"));
    Command(kFitToScreen);
    view->PaintToBuffer();
    ASSERT_LT(view->GetZoom(), 1.0);
    // The pictures the open owes built (until then the window zoomed out
    // draws the map's children at the zoom, and once they are, from them).
    ASSERT_TRUE(PumpUntil([&] { return !static_cast<CLandmassItem*>(view->GetItemAt(0))->OwesChildPictures(); }));
    const std::vector<Gdiplus::ARGB> before = PaintedWhole();
    const wxString file = folder + wxS("/Out.png");
    std::unique_ptr<qlmtest::RealModalRun> settings;
    size_t behind = 0;
    qlmtest::RealModalRun chooser([](wxDialog* d) { return dynamic_cast<wxFileDialog*>(d) != nullptr; },
                                  [&](wxDialog* d) {
                                      auto* files = static_cast<wxFileDialog*>(d);
                                      files->SetPath(file);
                                      EXPECT_TRUE(PumpUntil([&] { return files->GetPath() == file; }));
                                      settings = std::make_unique<qlmtest::RealModalRun>(
                                          [](wxDialog* s) { return dynamic_cast<CExportSettingsDlg*>(s) != nullptr; },
                                          [&](wxDialog* s) {
                                              behind = DifferingPixels(before, PaintedWhole());
                                              s->EndModal(wxID_CANCEL);
                                          });
                                      d->EndModal(wxID_OK);
                                  });
    ExpectRunThrough(kExportMap, chooser);
    ASSERT_TRUE(settings && settings->Ran()) << "Export Settings came";
    EXPECT_EQ(behind, 0u) << "behind Export Settings";
    EXPECT_EQ(DifferingPixels(before, PaintedWhole()), 0u) << "after the dialog";
}

// The overland sample fitted to the window; File > Export > Map... and
// File > Print... to the "Print to File" printer, each up to its file
// chooser shown for real: while the chooser is open the window keeps its
// zoom and scroll and paints what it showed before, and so it does once the
// chooser is cancelled.
TEST_F(ExportViewFirstUse, TheWindowBehindTheExportAndPrintChoosersPaintsWhatItShowedBefore)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample("Overland Sample"));
    Command(kFitToScreen);
    view->PaintToBuffer();
    ASSERT_LT(view->GetZoom(), 1.0);
    ASSERT_TRUE(PumpUntil([&] { return !Root()->OwesMapTiles() && !Root()->OwesChildPictures(); }));
    const double zoom = view->GetZoom();
    const wxPoint scroll = view->GetScrollPosition();
    const std::vector<Gdiplus::ARGB> before = PaintedWhole();
    const auto expectKept = [&](const char* when) {
        EXPECT_EQ(view->GetZoom(), zoom) << when;
        EXPECT_EQ(view->GetScrollPosition(), scroll) << when;
        EXPECT_EQ(DifferingPixels(before, PaintedWhole()), 0u) << when;
    };
    const auto inChooser = [&](wxDialog* d) {
        EXPECT_TRUE(PumpUntil([&] { return d->IsShownOnScreen(); }));
        qlmtest::Flush();
        expectKept("as the chooser opened");
        d->EndModal(wxID_CANCEL);
    };
    {
        SCOPED_TRACE("the export's chooser");
        qlmtest::RealModalRun chooser([](wxDialog* d) { return dynamic_cast<wxFileDialog*>(d) != nullptr; },
                                      inChooser);
        ExpectRunThrough(kExportMap, chooser);
        expectKept("after the chooser");
    }
    {
        SCOPED_TRACE("the print's chooser");
        qlmtest::RealModalRun chooser([](wxDialog* d) { return dynamic_cast<wxFileDialog*>(d) != nullptr; },
                                      inChooser);
        int sheets = 0;
        qlmtest::UserHook hook([&](wxDialog* dialog) -> int {
            const int answer = AnswerPrintToFile(dialog, folder + wxS("/Out.pdf"), sheets);
            if (answer == wxID_NONE)
                ADD_FAILURE() << "unexpected dialog " << dialog->GetTitle();
            return answer == wxID_NONE ? int(wxID_CANCEL) : answer;
        });
        Command(kPrint);
        qlmtest::Flush();
        EXPECT_TRUE(chooser.Ran());
        expectKept("after the chooser");
    }
}

// The whole window repainted (the map rendered anew) between any two steps
// of an export of the map and of an area, larger and smaller than the map,
// as a paint handled while the progress dialog waits would: each paint is
// the window's paint before the export.
TEST_F(ExportViewFirstUse, TheWindowRepaintedWhileAnExportRendersPaintsWhatItShowedBefore)
{
    for (const char* sample : {"Overland Sample", "City Sample"}) {
        SCOPED_TRACE(sample);
        ASSERT_NO_FATAL_FAILURE(OpenSample(sample));
        ZoomAbout(1.0, 0.6, 0.4);
        const wxSize size = view->GetMapSettings().Size;
        const auto repainted = [&] {
            view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
            return qlmtest::AllPixels(*view->PaintToBuffer());
        };
        const std::vector<Gdiplus::ARGB> before = repainted();
        int paints = 0;
        size_t differing = 0;
        RepaintingProgress progress([&] {
            ++paints;
            differing += DifferingPixels(before, repainted());
        });
        const auto failed = [](const wxString& text) { ADD_FAILURE() << text; };
        for (double scale : {1.5, 0.25}) {
            CExportSettings settings;
            settings.SetPixelSize({int(size.x * scale), int(size.y * scale)});
            CMapRenderer map = view->MakeRenderer();
            EXPECT_TRUE(CMapExport(map, CVersionNumber(), failed)
                            .ExportLayers(folder + wxS("/Map.png"), wxS("png"), kAllLayers, settings, size.x, size.y,
                                          &progress));
            CMapRenderer area = view->MakeRenderer();
            EXPECT_TRUE(CMapExport(area, CVersionNumber(), failed)
                            .ExportArea(folder + wxS("/Area.png"), wxS("png"), settings, 100, 100,
                                        float(size.x / 2), float(size.y / 2), &progress));
        }
        EXPECT_GT(paints, 8);
        EXPECT_EQ(differing, 0u);
        EXPECT_EQ(DifferingPixels(before, repainted()), 0u) << "after the exports";
        wxDocument* document = view->GetDocument();
        document->Modify(false);
        ASSERT_TRUE(document->GetDocumentManager()->CloseDocument(document, true));
        ASSERT_TRUE(PumpUntil([] { return GetActiveView() == nullptr; }));
    }
}

// Features showing their names: a preview or an export at its own scale,
// or of layers without the features, draws the names for another target.
// The window behind keeps what it showed, and a feature restyled after it
// takes its whole old name off the window (its redraw area is where the
// map's own picture drew the name): the window is then the map rendered
// afresh.
TEST_F(ExportViewFirstUse, ANamedFeatureRestyledAfterAnExportLeavesNothingOfItsOldName)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample("Overland Sample"));
    {
        CDocVars& vars = view->GetMapDocument()->GetDocVars();
        vars.GetLabelStyles().SetShown(LABEL_STYLE_FEATURE, true);
        int named = 0;
        for (auto& top : vars.GetItems())
            if (auto* list = top->GetChildrenOfType(int(ItemType::Feature)))
                for (CItem* child : *list) {
                    child->SetName(L"Wide Feature Name " + std::to_wstring(named++));
                    child->SetShowAutoLabel(true);
                }
        ASSERT_GE(named, 3);
    }
    // Kept and opened again: the named map is where its history starts.
    const wxString file = wxString(m_home) + wxS("/named.qlm");
    ASSERT_TRUE(view->GetMapDocument()->OnSaveDocument(file));
    wxDocument* document = view->GetDocument();
    ASSERT_TRUE(document->GetDocumentManager()->CloseDocument(document, true));
    ASSERT_TRUE(PumpUntil([] { return GetActiveView() == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(OpenMap(file));

    CDocVars& vars = view->GetMapDocument()->GetDocVars();
    std::vector<CFeatureItem*> features;
    for (auto& top : vars.GetItems())
        if (auto* list = top->GetChildrenOfType(int(ItemType::Feature)))
            for (CItem* child : *list)
                features.push_back(static_cast<CFeatureItem*>(child));
    ASSERT_GE(features.size(), 3u);
    ASSERT_TRUE(features.front()->GetShowAutoLabel());
    const auto repainted = [&] {
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
        return qlmtest::AllPixels(*view->PaintToBuffer());
    };
    const auto afresh = [&] {
        for (auto& top : vars.GetItems())
            top->RebuildComposite(false, wxString());
        return repainted();
    };
    const wxSize size = view->GetMapSettings().Size;
    const auto withoutFeatures = [&] {
        CExportSettings settings;
        settings.SetPixelSize({size.x, size.y});
        CMapRenderer map = view->MakeRenderer();
        const auto failed = [](const wxString& text) { ADD_FAILURE() << text; };
        EXPECT_TRUE(CMapExport(map, CVersionNumber(), failed)
                        .ExportLayers(folder + wxS("/Layers.png"), wxS("png"), kAllLayers & ~LayerBit(EXPORT_LAYER_FEATURES),
                                      settings, size.x, size.y, nullptr));
    };
    struct Case {
        const char* what;
        double zoom;
        const char* scale;  // typed into Export Settings; none: the layers
    };
    const Case cases[] = {{"exported at 25 %", 1.0, "25"},
                          {"exported at 200 %", 2.0, "200"},
                          {"the layers without the features", 1.0, nullptr}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        CFeatureItem* feature = features[i];
        const PointF centre = feature->GetCenter(nullptr);
        ZoomAbout(c.zoom, centre.X / size.x, centre.Y / size.y);
        afresh();
        const std::vector<Gdiplus::ARGB> before = PaintedWhole();
        if (c.scale)
            Export(
                kExportMap,
                [&](CExportSettingsDlg* dialog) {
                    auto* scale = qlmtest::FindChild<wxTextCtrl>(dialog, CExportSettingsDlg::ID_SCALE);
                    ASSERT_NE(scale, nullptr);
                    scale->SetValue(wxString::FromUTF8(c.scale));
                    qlmtest::Flush();
                    EXPECT_EQ(DifferingPixels(before, PaintedWhole()), 0u) << "in the dialog";
                },
                wxID_OK);
        else
            withoutFeatures();
        EXPECT_EQ(DifferingPixels(before, PaintedWhole()), 0u) << "after the export";

        view->DeselectAll(true, false, nullptr);
        CItem* parent = view->FindParentItem(feature);
        ASSERT_NE(parent, nullptr);
        CParentItem::AsParent(parent)->SelectChild(feature, PointF(0, 0), CViewContext(view->GetViewContext()), false);
        CFeatureProperties smaller = feature->CopyProperties();
        smaller.SetScale(smaller.GetScale() / 2);
        view->Commands().PropertyRoutes().ApplyItemProperties(smaller, {});
        view->DeselectAll(true, false, nullptr);
        const std::vector<Gdiplus::ARGB> restyled = repainted();
        EXPECT_EQ(DifferingPixels(restyled, afresh()), 0u) << "restyled";
    }
}
