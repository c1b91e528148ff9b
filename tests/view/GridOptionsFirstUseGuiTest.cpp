// A new user's first grid: a new map, View > Grid Options..., Hex with
// horizontal hexes 120 pixels high and labels, OK. The map shows the grid
// with its labels, Undo takes the change back, a landmass corner snaps onto
// a hex edge, and the grid survives a file of each form.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "map/MapGrid.h"
#include "records/ToolId.h"
#include "ui/GridOptionsDlg.h"
#include "ui/wxComboSlider.h"
#include "view/MapWindow.h"
#include "view/ViewCommandIds.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/radiobut.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "view/MapFrameTest.h"

using Gdiplus::ARGB;
using Gdiplus::PointF;
using qlmtest::PumpUntil;

namespace {

template <class T>
void Send(T* control, wxEventType type, int id, int value)
{
    wxCommandEvent event(type, id);
    event.SetInt(value);
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

std::vector<ARGB> MapPixels(CQLMView* view)
{
    qlmtest::Flush();
    view->PaintToBuffer();
    const wxSize size = view->GetMapDocument()->GetDocVars().GetMapSettings().Size;
    std::vector<ARGB> out;
    const std::unique_ptr<Gdiplus::Bitmap> map = view->RenderMapArea(wxRect(size));
    for (int y = 0; map && y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            out.push_back(qlmtest::PixelAt(*map, x, y));
    return out;
}

bool Dark(ARGB p)
{
    return ((p >> 16) & 0xFF) < 50 && ((p >> 8) & 0xFF) < 50 && (p & 0xFF) < 50;
}

class GridFirstUse : public qlmtest::MapFrameTest {
protected:
    void TearDown() override
    {
        if (!m_folder.empty())
            wxFileName::Rmdir(wxString::FromUTF8(m_folder), wxPATH_RMDIR_RECURSIVE);
        MapFrameTest::TearDown();
    }
    std::string m_folder;
};

}  // namespace

TEST_F(GridFirstUse, AHexGridFromTheDialogIsDrawnUndoneSnappedToAndSaved)
{
    m_frame->advanced.SetCenterWhenZoomedOut(false);
    const wxSize mapSize(800, 600);
    CQLMView* view = m_frame->NewMap(mapSize);
    ASSERT_NE(view, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    const std::vector<ARGB> plain = MapPixels(view);
    const int steps = doc->GetUndoHistory().GetNewest();

    qlmtest::UserHook user([](wxDialog* dialog) {
        dialog->InitDialog();
        auto* type = qlmtest::FindChild<wxChoice>(dialog, ID_GRID_TYPE);
        type->SetSelection(GRID_HEX);
        Send(type, wxEVT_CHOICE, ID_GRID_TYPE, GRID_HEX);
        auto* horizontal = qlmtest::FindChild<wxRadioButton>(dialog, ID_GRID_HORIZONTAL_HEX);
        horizontal->SetValue(true);
        Send(horizontal, wxEVT_RADIOBUTTON, ID_GRID_HORIZONTAL_HEX, 1);
        qlmtest::FindChild<wxComboSlider>(dialog, ID_GRID_HOR_SPACING)->SetValue(wxS("120"));
        auto* labels = qlmtest::FindChild<wxCheckBox>(dialog, ID_GRID_LABEL_SHOW);
        labels->SetValue(true);
        Send(labels, wxEVT_CHECKBOX, ID_GRID_LABEL_SHOW, 1);
        return qlmtest::PressButton(dialog, ID_GRID_OK);
    });
    wxCommandEvent options(wxEVT_MENU, ID_GRID_OPTIONS);
    view->ProcessEvent(options);
    ASSERT_EQ(user.Answered().size(), 1u);
    EXPECT_EQ(user.Answered()[0], wxS("Grid Options"));

    const CMapGrid& grid = doc->GetGrid();
    EXPECT_TRUE(grid.IsShown());
    EXPECT_EQ(grid.Type, GRID_HEX);
    EXPECT_EQ(grid.HexOrientation, 1);
    EXPECT_EQ(grid.UnitHeight, 120);
    EXPECT_TRUE(grid.LabelShow);
    EXPECT_EQ(grid.Width, 800);
    EXPECT_EQ(doc->GetDocVars().GetGridSettings(), grid.GetSettings());
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps + 1);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Grid"));

    // The flat hexes are 120 high with a radius of 60 / cos 30: the second
    // column's first hex has its top edge on the map's top edge, from x =
    // c / 2 to 1.5 c, and its centre at (c, 60).
    const std::vector<ARGB> hexes = MapPixels(view);
    ASSERT_EQ(hexes.size(), plain.size());
    const double c = 60 / 0.8660254037844387;
    auto at = [&](const std::vector<ARGB>& pixels, double x, double y) {
        return pixels[size_t(int(y)) * size_t(mapSize.x) + size_t(int(x))];
    };
    int edge = 0;
    for (int x = int(c / 2) + 3; x < int(1.5 * c) - 3; ++x)
        edge += Dark(at(hexes, x, 1)) ? 1 : 0;
    EXPECT_GT(edge, 20) << "the dashed top edge";
    EXPECT_FALSE(Dark(at(hexes, c, 100))) << "inside the hex, below its label";
    // The first label, in the first whole hex.
    const std::vector<CGridLabel> labels = grid.ListLabels(1);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front().Text, wxS("00 00"));
    int ink = 0;
    for (int y = int(labels.front().Y) - 5; y <= int(labels.front().Y) + 5; ++y)
        for (int x = int(labels.front().X); x < int(labels.front().X) + 30; ++x)
            ink += Dark(at(hexes, x, y)) ? 1 : 0;
    EXPECT_GT(ink, 5) << "the label's text";

    // Undo takes the change back, Redo brings it again.
    ASSERT_TRUE(view->StepHistory(true));
    EXPECT_EQ(doc->GetGrid().Type, GRID_RECTANGLE);
    EXPECT_NE(MapPixels(view), hexes);
    ASSERT_TRUE(view->StepHistory(false));
    EXPECT_EQ(doc->GetGrid().Type, GRID_HEX);
    EXPECT_EQ(MapPixels(view), hexes);

    // A landmass corner pressed near the top edge lands on it.
    view->SetSnapMode(SNAP_EDGE);
    view->GetViewContext().ToolId = TOOL_LANDMASS;
    view->GetViewContext().ToolKind = 1;
    const PointF raw(Gdiplus::REAL(c + 5), 9);
    const PointF snapped = doc->GetGrid().SnapToGrid(raw, mapSize, false);
    EXPECT_NEAR(snapped.Y, 0, 1e-3);
    EXPECT_NEAR(view->SnapPressPoint(raw).Y, 0, 1e-3);
    EXPECT_NEAR(view->SnapPressPoint(raw).X, raw.X, 1e-3);

    // Both file forms keep the settings, the shown flag and the pixels.
    char pattern[] = "/tmp/qlm-grid-use-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_folder = pattern;
    const CGridSettings saved = doc->GetGrid().GetSettings();
    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        const wxString path = wxString::FromUTF8(m_folder) + wxS("/grid.") + extension;
        // A copy: the map itself stays open under its own name.
        ASSERT_TRUE(doc->SaveToPath(path));
        wxDocument* reopened = m_frame->GetDocumentManager()->CreateDocument(path, wxDOC_SILENT);
        ASSERT_NE(reopened, nullptr);
        ASSERT_NE(reopened, view->GetDocument());
        CQLMView* again = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            again = dynamic_cast<CQLMView*>(reopened->GetFirstView());
            return again && again->IsReady();
        }));
        EXPECT_EQ(again->GetMapDocument()->GetGrid().GetSettings(), saved);
        EXPECT_TRUE(again->GetMapDocument()->GetGrid().IsShown());
        EXPECT_EQ(MapPixels(again), hexes);
        reopened->Modify(false);
        ASSERT_TRUE(m_frame->GetDocumentManager()->CloseDocument(reopened, true));
        qlmtest::Flush();
    }
}
