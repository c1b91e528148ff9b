// A new user's first map border: the program's frame with a fresh home
// folder, a new map, Border Options from the map's menu, a Double Line of
// size 20, a frame picture and a corner picture from the lists, OK. The map
// shows the border, Edit > Undo brings the border before back and Redo
// the new one,
// Cancel after changes leaves the map alone, and the border survives a file
// of each form.
#include <gtest/gtest.h>

#include "app/MainFrameWx.h"
#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "document/UpdateMgr.h"
#include "map/MapBorder.h"
#include "map/MapSettings.h"
#include "render/DataFolders.h"
#include "support/PictureDifference.h"
#include "ui/BorderOptionsDlg.h"
#include "ui/BorderPreviewStatic.h"
#include "ui/wxComboSlider.h"
#include "view/QLMView.h"
#include "view/ViewCommandIds.h"
#include "view/ViewHost.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/FreshHomeFrameTest.h"

using qlmtest::PumpUntil;

namespace {

constexpr int kUndo = 8023;
constexpr int kRedo = 8024;

class BorderFirstUse : public qlmtest::FreshHomeFrameTest {
protected:
    // The whole map as the view renders it.
    Gdiplus::Bitmap* Map()
    {
        qlmtest::Flush();
        view->PaintToBuffer();
        const wxSize size = view->GetMapDocument()->GetDocVars().GetMapSettings().Size;
        m_map = view->RenderMapArea(wxRect(size));
        return m_map.get();
    }
    std::vector<Gdiplus::ARGB> MapPixels()
    {
        std::vector<Gdiplus::ARGB> out;
        Gdiplus::Bitmap* bitmap = Map();
        for (int y = 0; bitmap && y < int(bitmap->GetHeight()); ++y)
            for (int x = 0; x < int(bitmap->GetWidth()); ++x)
                out.push_back(qlmtest::PixelAt(*bitmap, x, y));
        return out;
    }
    template <class T>
    static T* Control(wxDialog* dialog, int id)
    {
        return qlmtest::FindChild<T>(dialog, id);
    }
    static void Send(wxWindow* control, wxEventType type, int id, int value)
    {
        wxCommandEvent event(type, id);
        event.SetInt(value);
        event.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(event);
    }
    static void Tick(wxDialog* dialog, int id)
    {
        auto* box = Control<wxCheckBox>(dialog, id);
        ASSERT_NE(box, nullptr) << id;
        box->SetValue(true);
        Send(box, wxEVT_CHECKBOX, id, 1);
    }
    static void Pick(wxDialog* dialog, int listId, const std::vector<wxString>& names, const wxString& name)
    {
        const auto found = std::find(names.begin(), names.end(), name);
        ASSERT_NE(found, names.end()) << name;
        auto* list = Control<wxListCtrl>(dialog, listId);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(size_t(list->GetItemCount()), names.size());
        wxListEvent choose(wxEVT_LIST_ITEM_SELECTED, listId);
        choose.m_itemIndex = long(found - names.begin());
        choose.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(choose);
    }

    CQLMView* view = nullptr;
    std::unique_ptr<Gdiplus::Bitmap> m_map;
};

// The picture made w x h, each pixel the mean of the source pixels it
// covers (the smooth reduction a small picture of a large one calls for).
std::unique_ptr<Gdiplus::Bitmap> Reduced(Gdiplus::Bitmap& source, int w, int h)
{
    const int sw = int(source.GetWidth()), sh = int(source.GetHeight());
    Gdiplus::BitmapData data{};
    const Gdiplus::Rect all(0, 0, sw, sh);
    auto out = std::make_unique<Gdiplus::Bitmap>(w, h, Gdiplus::PixelFormat32bppPARGB);
    if (source.LockBits(&all, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppPARGB, &data) != Gdiplus::Ok)
        return out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int x0 = x * sw / w, x1 = std::max(x0 + 1, (x + 1) * sw / w);
            const int y0 = y * sh / h, y1 = std::max(y0 + 1, (y + 1) * sh / h);
            double sum[4] = {};
            for (int sy = y0; sy < y1; ++sy) {
                const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(data.Scan0) +
                                                                    size_t(sy) * size_t(data.Stride));
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += double(row[sx] >> (8 * c) & 0xFF);
            }
            const double n = double(x1 - x0) * (y1 - y0);
            uint32_t mean = 0;
            for (int c = 0; c < 4; ++c)
                mean |= uint32_t(sum[c] / n + 0.5) << (8 * c);
            out->SetPixel(x, y, Gdiplus::Color(mean));
        }
    source.UnlockBits(&data);
    return out;
}

}  // namespace

TEST_F(BorderFirstUse, ABorderIsDrawnUndoneRedoneCancelledAndKeptInBothFileForms)
{
    view = NewMapThroughFileNew();
    ASSERT_NE(view, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    const wxSize size = doc->GetDocVars().GetMapSettings().Size;
    const std::vector<Gdiplus::ARGB> plain = MapPixels();
    ASSERT_EQ(plain.size(), size_t(size.x) * size_t(size.y));
    EXPECT_FALSE(doc->GetBorder().IsVisible());

    qlmtest::UserHook ok(wxID_OK, [&](wxDialog* dialog) {
        auto* border = dynamic_cast<CBorderOptionsDlg*>(dialog);
        ASSERT_NE(border, nullptr);
        dialog->InitDialog();
        auto* style = Control<wxChoice>(dialog, ID_BORDER_LINE_STYLE);
        ASSERT_NE(style, nullptr);
        ASSERT_EQ(style->GetCount(), 5u);
        style->SetSelection(BORDER_DOUBLE_LINE);
        Send(style, wxEVT_CHOICE, ID_BORDER_LINE_STYLE, BORDER_DOUBLE_LINE);
        Control<wxComboSlider>(dialog, ID_BORDER_LINE_SIZE)->SetValue(wxS("20"));
        Tick(dialog, ID_BORDER_SHOW_FRAME);
        Pick(dialog, ID_BORDER_FRAME_LIST, border->GetFrameNames(), wxS("Rope.png"));
        Control<wxComboSlider>(dialog, ID_BORDER_FRAME_SCALE)->SetValue(wxS("10"));
        Tick(dialog, ID_BORDER_SHOW_CORNER);
        Pick(dialog, ID_BORDER_CORNER_LIST, border->GetCornerNames(), wxS("Arrow.png"));
        Control<wxComboSlider>(dialog, ID_BORDER_CORNER_SCALE)->SetValue(wxS("25"));
    });
    Command(ID_BORDER_OPTIONS);
    ASSERT_EQ(ok.Answered(), std::vector<wxString>{wxS("Border Options")});
    const CMapBorder chosen = doc->GetBorder();
    EXPECT_EQ(chosen.GetLineStyle(), BORDER_DOUBLE_LINE);
    EXPECT_EQ(chosen.GetLineSize(), 20);
    EXPECT_EQ(chosen.GetFrameImage(), wxS("Rope.png"));
    EXPECT_EQ(chosen.GetCornerImage(), wxS("Arrow.png"));
    EXPECT_EQ(chosen.GetCornerScale(), 25);
    EXPECT_EQ(chosen.GetFrameScale(), 10);
    EXPECT_TRUE(chosen.GetShowFrame());
    EXPECT_TRUE(chosen.GetShowCorner());
    EXPECT_TRUE(doc->GetBorder().IsVisible());
    EXPECT_TRUE(doc->GetDocVars().GetBorder() == chosen);
    EXPECT_EQ(doc->GetUndoMenuLabel(), wxS("Undo Change Border"));

    // The map shows it: the double line along every edge (0-20 and 30-50,
    // the frame's picture 25 pixels high over the outer one), the arrow in
    // each corner, the inside untouched.
    const std::vector<Gdiplus::ARGB> bordered = MapPixels();
    ASSERT_EQ(bordered.size(), plain.size());
    const auto at = [&](const std::vector<Gdiplus::ARGB>& pixels, int x, int y) {
        return pixels[size_t(y) * size_t(size.x) + size_t(x)];
    };
    const int w = size.x, h = size.y;
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {w / 2, 1}, {w / 2, h - 2}, {1, h / 2}, {w - 2, h / 2},                 // the outer line
             {w / 2, 45}, {w / 2, h - 46}, {45, h / 2}, {w - 46, h / 2},           // the inner line
             {20, 14}, {w - 21, 14}, {20, h - 15}, {w - 21, h - 15}})              // the corners' arrows
        EXPECT_NE(at(bordered, x, y), at(plain, x, y)) << x << "," << y;
    EXPECT_EQ(at(bordered, w / 2, 27), at(plain, w / 2, 27)) << "the gap between the lines";
    EXPECT_EQ(at(bordered, w / 2, h / 2), at(plain, w / 2, h / 2));
    // The corner arrow points right at the top left, left at the top right
    // (mirrored): their heads lie towards the middle of the top edge.
    Gdiplus::Bitmap* map = Map();
    ASSERT_NE(map, nullptr);
    const auto red = [](Gdiplus::ARGB p) { return int(p >> 16 & 0xFF) > int(p >> 8 & 0xFF) + 40; };
    EXPECT_TRUE(red(qlmtest::PixelAt(*map, 58, 12)));
    EXPECT_TRUE(red(qlmtest::PixelAt(*map, w - 59, 12))) << "mirrored, it points left";
    EXPECT_TRUE(red(qlmtest::PixelAt(*map, 58, h - 13))) << "flipped upside down, it still points right";
    EXPECT_FALSE(red(qlmtest::PixelAt(*map, 12, 58))) << "not turned: its head is not on the left edge";

    // Undo brings the border before back (the display stays on: the plain
    // single line), Redo the new one.
    Command(kUndo);
    const std::vector<Gdiplus::ARGB> undone = MapPixels();
    EXPECT_NE(at(undone, 1, h / 2), at(plain, 1, h / 2)) << "the single line";
    EXPECT_EQ(at(undone, 45, h / 2), at(plain, 45, h / 2)) << "no inner line";
    EXPECT_EQ(at(undone, 20, 14), at(plain, 20, 14)) << "no corner";
    EXPECT_NE(doc->GetBorder().GetLineStyle(), BORDER_DOUBLE_LINE);
    Command(kRedo);
    EXPECT_TRUE(MapPixels() == bordered);

    // Cancel after changes: nothing changes, no step.
    const int steps = doc->GetUndoHistory().GetNewest();
    qlmtest::UserHook cancel(wxID_CANCEL, [&](wxDialog* dialog) {
        dialog->InitDialog();
        Control<wxComboSlider>(dialog, ID_BORDER_LINE_SIZE)->SetValue(wxS("60"));
        Tick(dialog, ID_BORDER_SHOW_MARGIN);
    });
    Command(ID_BORDER_OPTIONS);
    ASSERT_EQ(cancel.Answered().size(), 1u);
    EXPECT_EQ(doc->GetUndoHistory().GetNewest(), steps);
    EXPECT_TRUE(doc->GetBorder() == chosen);
    EXPECT_TRUE(MapPixels() == bordered);

    for (const char* extension : {"qlm", "qlmx"}) {
        SCOPED_TRACE(extension);
        view = ReopenAfterSaving(view, Home() + wxS("/bordered.") + extension);
        ASSERT_NE(view, nullptr);
        doc = view->GetMapDocument();
        EXPECT_TRUE(doc->GetBorder() == chosen);
        EXPECT_TRUE(doc->GetBorder().IsVisible());
        EXPECT_TRUE(MapPixels() == bordered);
    }
}

// The preview of a border with frame and corner pictures shows what the map
// will: the whole map's border at the preview's scale, the picture tiled
// along the edges as the map tiles it, not one tile of the picture's own
// size over the window.
TEST_F(BorderFirstUse, ThePreviewShowsTheBorderAsTheMapWillAtThePreviewsScale)
{
    view = NewMapThroughFileNew();
    ASSERT_NE(view, nullptr);
    CAtlavantDoc* doc = view->GetMapDocument();
    const wxSize size = doc->GetDocVars().GetMapSettings().Size;
    std::unique_ptr<Gdiplus::Bitmap> preview;
    qlmtest::UserHook ok(wxID_OK, [&](wxDialog* dialog) {
        auto* border = dynamic_cast<CBorderOptionsDlg*>(dialog);
        ASSERT_NE(border, nullptr);
        dialog->InitDialog();
        Tick(dialog, ID_BORDER_SHOW_FRAME);
        Pick(dialog, ID_BORDER_FRAME_LIST, border->GetFrameNames(), wxS("Vine.png"));
        Tick(dialog, ID_BORDER_SHOW_CORNER);
        Pick(dialog, ID_BORDER_CORNER_LIST, border->GetCornerNames(), wxS("Rosette.png"));
        CBorderPreviewStatic* shown = border->GetPreview();
        preview = shown->RenderPreview(shown->GetClientSize());
    });
    Command(ID_BORDER_OPTIONS);
    ASSERT_EQ(ok.Answered(), std::vector<wxString>{wxS("Border Options")});
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(doc->GetBorder().GetFrameImage(), wxS("Vine.png"));

    // The map's border as the map draws it, on the preview's white ground.
    Gdiplus::Bitmap map(size.x, size.y, Gdiplus::PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics g(&map);
        g.Clear(Gdiplus::Color(0xFFFFFFFF));
        CMapBorder border;
        border.SetLibraries(frame->GetBorderLibrary(), frame->GetTextureLibrary());
        border = doc->GetBorder();
        border.DrawToMap(g, size.x, size.y);
    }
    // Scaled down to fit the preview, in its middle.
    const int pw = int(preview->GetWidth()), ph = int(preview->GetHeight());
    const double s = std::min(double(pw) / size.x, double(ph) / size.y);
    const int w = int(size.x * s), h = int(size.y * s);
    const int x = (pw - w) / 2, y = (ph - h) / 2;
    std::unique_ptr<Gdiplus::Bitmap> expected = Reduced(map, w, h);
    std::unique_ptr<Gdiplus::Bitmap> drawn =
        qlmtest::ScaledCopy(*preview, Gdiplus::RectF(Gdiplus::REAL(x), Gdiplus::REAL(y), Gdiplus::REAL(w), Gdiplus::REAL(h)), w, h);
    EXPECT_EQ(qlmtest::BlockDifference(*drawn, *expected, 6, 32), std::string());
    // Inside the frame the map shows through.
    EXPECT_EQ(qlmtest::PixelAt(*preview, pw / 2, ph / 2), 0xFFFFFFFFu);
}
