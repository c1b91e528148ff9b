// What the first-use tests of File > New From > Selection... and Area...
// share: landmasses drawn where the test wants them, the map zoomed out far
// enough for two of them, the outline's points, and the way back to a map's
// tab.
#pragma once

#include "view/AtlavantDocManager.h"

#include <wx/aui/auibook.h>

#include "app/FirstUseFixture.h"
#include "view/ViewCommands.h"
#include "view/ViewZoom.h"

namespace qlmtest::firstuse {

inline std::vector<PointF> PointsOf(CItem& item)
{
    Gdiplus::GraphicsPath* path = item.GetPath();
    return path ? path->GetPoints() : std::vector<PointF>();
}

// The box of the outline's points (the item's bounds add a margin that
// does not scale).
inline Gdiplus::RectF PointBox(const std::vector<PointF>& points)
{
    if (points.empty())
        return Gdiplus::RectF();
    float x0 = points[0].X, y0 = points[0].Y, x1 = x0, y1 = y0;
    for (const PointF& p : points) {
        x0 = std::min(x0, p.X);
        y0 = std::min(y0, p.Y);
        x1 = std::max(x1, p.X);
        y1 = std::max(y1, p.Y);
    }
    return Gdiplus::RectF(x0, y0, x1 - x0, y1 - y0);
}

// Each point of got is the point of want at that index moved by shift.
inline void ExpectSamePoints(const std::vector<PointF>& got, const std::vector<PointF>& want,
                             const PointF& shift = PointF(0, 0))
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].X, want[i].X + shift.X, 0.01) << i;
        EXPECT_NEAR(got[i].Y, want[i].Y + shift.Y, 0.01) << i;
    }
}

class NewFromPart : public FirstUse {
protected:
    // A pentagon of the radius round c drawn with the Landmass Tool.
    CItem* DrawPentagonAround(const PointF& c, double radius)
    {
        PickTool(wxS("Landmass Tool"));
        std::vector<PointF> points;
        for (int k = 0; k < 5; ++k) {
            const double a = -M_PI / 2 + k * 2 * M_PI / 5;
            points.emplace_back(Gdiplus::REAL(c.X + radius * std::cos(a)), Gdiplus::REAL(c.Y + radius * std::sin(a)));
        }
        const int before = view->GetItemCount();
        for (const PointF& p : points)
            ClickMap(p);
        ClickMap(points.front());
        if (!PumpUntil([&] { return view->GetItemCount() > before; }))
            return nullptr;
        qlmtest::Flush();
        return view->GetItemAt(view->GetItemCount() - 1);
    }
    // The map zoomed to that many units a pixel about the canvas's middle,
    // whose map point it returns.
    PointF ZoomOut(int units)
    {
        unitsPerPixel = units;
        const wxRect free = FreeCanvasRect();
        const PointF centre =
            view->DeviceToMap(PointF(Gdiplus::REAL(free.x + free.width / 2), Gdiplus::REAL(free.y + free.height / 2)));
        view->Commands().Zoom().ZoomAboutPoint(centre, 1.0 / units);
        qlmtest::Settle();
        return view->DeviceToMap(
            PointF(Gdiplus::REAL(free.x + free.width / 2), Gdiplus::REAL(free.y + free.height / 2)));
    }
    // A new map zoomed out far enough for two landmasses larger than the
    // smallest map side to stand side by side, and the two drawn: first
    // round west, second round east, each of radius 300.
    void DrawTwoLandmasses()
    {
        NewMap();
        ASSERT_NE(view, nullptr);
        const PointF middle = ZoomOut(6);
        const double radius = 300;
        west = PointF(Gdiplus::REAL(middle.X - 1.5 * radius), middle.Y);
        east = PointF(Gdiplus::REAL(middle.X + 1.5 * radius), middle.Y);
        first = DrawPentagonAround(west, radius);
        second = DrawPentagonAround(east, radius);
        ASSERT_TRUE(first && second);
    }
    PointF west, east;
    CItem* first = nullptr;
    CItem* second = nullptr;

    size_t Maps() const { return frame->GetDocumentManager()->GetDocumentsVector().size(); }
    // The tab of that map chosen; it becomes the view the input goes to.
    void ShowMap(CQLMView* map)
    {
        wxAuiNotebook* notebook = frame->GetNotebook();
        ASSERT_NE(notebook, nullptr);
        for (size_t page = 0; page < notebook->GetPageCount() && GetActiveView() != map; ++page) {
            notebook->SetSelection(page);
            qlmtest::Flush();
        }
        ASSERT_TRUE(PumpUntil([&] { return GetActiveView() == map; }));
        view = map;
    }
    // Every open map saved to its file and closed.
    void SaveAndCloseAll(const std::function<wxString(CAtlavantDoc*)>& fileOf)
    {
        view = nullptr;
        for (wxDocument* document : frame->GetDocumentManager()->GetDocumentsVector()) {
            CAtlavantDoc* map = ::GetMapDocument(document);
            ASSERT_NE(map, nullptr);
            ASSERT_TRUE(document->OnSaveDocument(fileOf(map)));
            ASSERT_TRUE(document->GetDocumentManager()->CloseDocument(document, true));
        }
        ASSERT_TRUE(PumpUntil([] { return GetActiveView() == nullptr; }));
    }
    // The map of the file opened; its view, ready.
    CQLMView* Reopen(const wxString& file)
    {
        EXPECT_NE(frame->GetDocumentManager()->CreateDocument(file, wxDOC_SILENT), nullptr);
        EXPECT_TRUE(PumpUntil([&] { return GetActiveView() && GetActiveView()->IsReady(); }));
        return GetActiveView();
    }
    // The two maps saved to their files, closed and opened again: the old
    // one holds as many items as before, the item at oldIndex with those
    // points; the new one has its size and, after its own landmass, the
    // one item with those points. view is the reopened new map's; the
    // files are removed.
    void SaveAndReopenBoth(CAtlavantDoc* newMap, const wxString& oldFile, int oldCount, int oldIndex,
                           const std::vector<PointF>& oldPoints, const wxString& newFile,
                           const std::vector<PointF>& newPoints)
    {
        ASSERT_EQ(Maps(), 2u);
        const wxSize size = newMap->GetDocVars().GetMapSettings().Size;
        SaveAndCloseAll([&](CAtlavantDoc* map) { return map == newMap ? newFile : oldFile; });
        CQLMView* reopenedOld = Reopen(oldFile);
        ASSERT_NE(reopenedOld, nullptr);
        ASSERT_EQ(reopenedOld->GetItemCount(), oldCount);
        ExpectSamePoints(PointsOf(*reopenedOld->GetItemAt(oldIndex)), oldPoints);
        CQLMView* reopenedNew = Reopen(newFile);
        ASSERT_TRUE(reopenedNew && reopenedNew != reopenedOld);
        EXPECT_EQ(reopenedNew->GetMapDocument()->GetDocVars().GetMapSettings().Size, size);
        ASSERT_EQ(reopenedNew->GetItemCount(), 2);
        ExpectSamePoints(PointsOf(*reopenedNew->GetItemAt(1)), newPoints);
        view = reopenedNew;
        wxRemoveFile(oldFile);
        wxRemoveFile(newFile);
    }
};

}  // namespace qlmtest::firstuse
