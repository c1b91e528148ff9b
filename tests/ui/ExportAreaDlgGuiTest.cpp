// The export area dialog: the four fields against the map's edges (taken,
// ignored, cut), the output size at the area's scale, and the fields
// following a drag in the preview.
#include "ui/ExportAreaDlg.h"
#include "ui/MapAreaPreviewStatic.h"

#include <wx/textctrl.h>

#include <memory>

#include "support/GuiTestSupport.h"

namespace {

using A = CExportAreaDlg;

// The dialog for a 1800 x 900 map (or the size given) with the area
// (400, 200, 1024, 512) at the scale, opened as its caller does.
std::unique_ptr<A> Open(float scale = 100, wxSize map = wxSize(1800, 900), int width = 1024, int height = 512)
{
    // The area is set before InitDialog, so the dialog has its values when it initialises its
    // controls. The map size given must be larger than the area's position, or the starting area
    // would itself lie outside the map.
    auto dialog = std::make_unique<A>(0, nullptr);
    CMapArea area;
    area.SetX(400);
    area.SetY(200);
    area.SetWidth(width);
    area.SetHeight(height);
    area.SetScale(scale);
    // Going in, MapWidth and MapHeight carry the map's size. In the area that GetArea returns, the
    // same two fields hold the output size.
    area.SetMapWidth(map.x);
    area.SetMapHeight(map.y);
    dialog->SetArea(area);
    dialog->InitDialog();
    return dialog;
}

wxString Shown(wxWindow* dialog, int id)
{
    return qlmtest::FindChild<wxTextCtrl>(dialog, id)->GetValue();
}

void Type(wxWindow* dialog, int id, const wxString& text)
{
    // wxTextCtrl::SetValue sends a text event, as typing does, so the dialog reacts at once.
    // ChangeValue would alter the text silently and test nothing.
    qlmtest::FindChild<wxTextCtrl>(dialog, id)->SetValue(text);
}

}  // namespace

TEST(ExportAreaDlg, OpeningShowsTheAreaAndTheOutputIsItsSize)
{
    auto d = Open(250);
    EXPECT_EQ(Shown(d.get(), A::ID_X), wxS("400"));
    EXPECT_EQ(Shown(d.get(), A::ID_Y), wxS("200"));
    EXPECT_EQ(Shown(d.get(), A::ID_WIDTH), wxS("1024"));
    EXPECT_EQ(Shown(d.get(), A::ID_HEIGHT), wxS("512"));
    const CMapArea area = d->GetArea();
    EXPECT_EQ(area.GetX(), 400);
    EXPECT_EQ(area.GetWidth(), 1024);
    // Right after SetArea the output size is the area's, whatever the scale.
    EXPECT_EQ(area.GetMapWidth(), 1024);
    EXPECT_EQ(area.GetMapHeight(), 512);
    EXPECT_EQ(d->GetPreview()->GetArea().GetWidth(), 1024);
    const Gdiplus::RectF r = d->GetAreaRect();
    EXPECT_FLOAT_EQ(r.X, 400);
    EXPECT_FLOAT_EQ(r.Height, 512);
}

TEST(ExportAreaDlg, TypedValuesAreTakenIgnoredOrCutToTheMap)
{
    struct Case {
        const char* what;
        int field;
        const char* typed;
        int x, y, width, height;
        int mapWidth, mapHeight;  // the output size afterwards
        const char* widthShown;
    };
    // A width that fits the map but not the space right of X is cut: 1500 at X 400 becomes 1800 -
    // 400 = 1400. A width above the map's 1800 is ignored and its text stays. X or Y inside the
    // map is taken and the side shrinks to fit: X 1700 leaves a width of 100. The output size has
    // a floor of 500, so that width of 100 gives an output of 500.
    const Case cases[] = {
        {"width past the right edge", A::ID_WIDTH, "1500", 400, 200, 1400, 512, 1400, 512, "1400"},
        {"width above the map's", A::ID_WIDTH, "2000", 400, 200, 1024, 512, 1024, 512, "2000"},
        {"X near the right edge", A::ID_X, "1700", 1700, 200, 100, 512, 500, 512, "100"},
        {"X at the map's width", A::ID_X, "1800", 400, 200, 1024, 512, 1024, 512, "1024"},
        {"negative width", A::ID_WIDTH, "-5", 400, 200, 1024, 512, 1024, 512, "-5"},
        {"zero width", A::ID_WIDTH, "0", 400, 200, 1024, 512, 1024, 512, "0"},
        {"letters", A::ID_WIDTH, "abc", 400, 200, 1024, 512, 1024, 512, "abc"},
        {"the same width with letters", A::ID_WIDTH, "1024abc", 400, 200, 1024, 512, 1024, 512, "1024abc"},
        {"a narrower width", A::ID_WIDTH, "300", 400, 200, 300, 512, 500, 512, "300"},
        {"Y past the bottom", A::ID_Y, "600", 400, 600, 1024, 300, 1024, 500, "1024"},
        {"negative X", A::ID_X, "-1", 400, 200, 1024, 512, 1024, 512, "1024"},
        {"height", A::ID_HEIGHT, "700", 400, 200, 1024, 700, 1024, 700, "1024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row opens its own dialog, so every result is measured from the same starting area.
        auto d = Open();
        Type(d.get(), c.field, wxString::FromUTF8(c.typed));
        const CMapArea area = d->GetArea();
        EXPECT_EQ(area.GetX(), c.x);
        EXPECT_EQ(area.GetY(), c.y);
        EXPECT_EQ(area.GetWidth(), c.width);
        EXPECT_EQ(area.GetHeight(), c.height);
        EXPECT_EQ(area.GetMapWidth(), c.mapWidth);
        EXPECT_EQ(area.GetMapHeight(), c.mapHeight);
        // The width field is checked in every row: it is rewritten when X forces a cut, but
        // rejected text is left for the user to correct.
        EXPECT_EQ(Shown(d.get(), A::ID_WIDTH), wxString::FromUTF8(c.widthShown));
        const CMapArea shown = d->GetPreview()->GetArea();
        EXPECT_EQ(shown.GetX(), c.x);
        EXPECT_EQ(shown.GetWidth(), c.width);
    }
}

TEST(ExportAreaDlg, TheOutputSizeFollowsTheScaleWithinItsLimitsWhenTyped)
{
    auto d = Open(250, wxSize(30000, 900), 1024);
    // 400 + 10000 lies within the 30000 wide map, so the width itself is not cut. The output would
    // be 10000 x 2.5 = 25000 and is held at kMaxOutput, while the height gives 512 x 2.5 = 1280.
    Type(d.get(), A::ID_WIDTH, wxS("10000"));
    EXPECT_EQ(d->GetArea().GetMapWidth(), A::kMaxOutput);
    EXPECT_EQ(d->GetArea().GetMapHeight(), 1280);
    Type(d.get(), A::ID_WIDTH, wxS("100"));
    // 100 x 2.5 is 250, which is raised to kMinOutput. Neither limit feeds back into the scale.
    EXPECT_EQ(d->GetArea().GetMapWidth(), A::kMinOutput);
    EXPECT_FLOAT_EQ(d->GetArea().GetScale(), 250);
}

TEST(ExportAreaDlg, ADragInThePreviewRewritesTheFields)
{
    auto d = Open(250, wxSize(30000, 20000), 10000, 8000);
    d->SetClientSize(d->GetBestSize());
    d->Show();
    qlmtest::Flush();
    CMapAreaPreviewStatic* preview = d->GetPreview();
    // The expected X divides by this scale, so a preview without a usable size must end the test
    // here.
    ASSERT_GT(preview->GetDisplayScale(), 0);
    const Gdiplus::RectF r = preview->GetAreaRect();
    const auto send = [&](wxEventType type, float x, float y, bool left) {
        qlmtest::SendMouse(preview, type, x, y, left);
    };
    // Moved right by 30 window pixels.
    const float mx = r.X + r.Width / 2, my = r.Y + r.Height / 2;
    // The press lands in the middle of the area, away from its edges and corners, so the drag
    // moves the area and keeps its size.
    send(wxEVT_LEFT_DOWN, mx, my, true);
    send(wxEVT_MOTION, mx + 30, my, true);
    send(wxEVT_LEFT_UP, mx + 30, my, false);
    qlmtest::Flush();
    const CMapArea area = d->GetArea();
    // 30 window pixels are 2000 map pixels at 450 x 450.
    EXPECT_NEAR(area.GetX(), 400 + 30 / preview->GetDisplayScale(), 1);
    EXPECT_EQ(area.GetY(), 200);
    EXPECT_EQ(area.GetWidth(), 10000);
    // X ends near 400 + 30 / 0.015 = 2400, and its field must show exactly the number the area
    // holds.
    EXPECT_EQ(Shown(d.get(), A::ID_X), wxString::Format(wxS("%d"), area.GetX()));
    // No limits on the output size after a drag: 10000 at 250 %.
    EXPECT_EQ(area.GetMapWidth(), 25000);
    EXPECT_EQ(area.GetMapHeight(), 20000);
    d->Hide();
}
