// One picture library shared by the worker threads that build several
// items' pictures at once: its look-ups load, and its pictures keep tiles
// and coloured copies, under their locks.
#include "render/Picture.h"
#include "render/PictureLibrary.h"

#include "document/TestFiles.h"
#include "render/BitmapTasks.h"
#include "render/ColorMatrix.h"
#include "render/PictureCanvas.h"

#include <vector>

using Gdiplus::ARGB;
using qlmtest::Canvas;

// Many tasks on the worker threads look a texture up (the first loads it),
// fill with tile brushes of more sizes than the picture keeps and draw it
// through colour matrices: each fills as the same call made alone on a
// picture read afresh.
TEST(PictureShared, LookupsTilesAndDrawsFromSeveralThreadsFillAsMadeAlone)
{
    qlmtest::TempFolder folder;
    const auto gradient = [](int x, int y) { return 0xFF000000u | ARGB(40 + 50 * x) << 16 | ARGB(30 + 60 * y) << 8; };
    qlmtest::WritePng(folder.File("ramp.png"), 4, 4, gradient);
    CPictureLibrary library;
    library.AddFolder(folder.File(""));
    ASSERT_EQ(library.GetCount(), 1);

    constexpr int kMultiply = static_cast<int>(ColorBlendMode::Multiply);
    constexpr int kCases = 2 * CPicture::kKeptTiles + 1;
    constexpr int kSide = 12;
    // Case c: a tile of 2 + c % 3 pixels, tinted by c (one tint a case, so
    // that the kept tiles and the coloured copy change hands), then the
    // picture drawn over the brush's fill.
    const auto paint = [&](CPicture& picture, int c, Canvas& canvas) {
        const int tile = 2 + c % 3;
        const ARGB tint = 0xFF000000u | ARGB(255 - 20 * c) << 16 | 0x80FF;
        const std::unique_ptr<Gdiplus::TextureBrush> brush =
            picture.MakeTileBrush(tile, tile, tile, tile, tint, kMultiply, 1.0, 0);
        ASSERT_NE(brush, nullptr);
        canvas.graphics.FillRectangle(brush.get(), Gdiplus::RectF(0, 0, kSide, kSide));
        picture.Draw(canvas.graphics, tint, kMultiply, 6, 6, 0.5, 3, 3);
    };
    const auto pixels = [](const Canvas& canvas) {
        std::vector<ARGB> out;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                out.push_back(canvas.At(x, y));
        return out;
    };
    constexpr int kTasks = 12 * kCases;
    std::vector<std::vector<ARGB>> shown(kTasks);
    RunBitmapTasks(kTasks, 8, [&](int task, int /*slot*/) {
        CPicture* picture = nullptr;
        if (!library.Lookup(wxS("ramp.png"), wxString(), wxString(), picture) || !picture)
            return;
        Canvas canvas(kSide, kSide);
        paint(*picture, task % kCases, canvas);
        shown[size_t(task)] = pixels(canvas);
    });
    for (int c = 0; c < kCases; ++c) {
        CPicture alone;
        ASSERT_TRUE(alone.Load(folder.File("ramp.png")));
        Canvas canvas(kSide, kSide);
        paint(alone, c, canvas);
        const std::vector<ARGB> expected = pixels(canvas);
        for (int task = c; task < kTasks; task += kCases)
            ASSERT_EQ(shown[size_t(task)], expected) << "case " << c << ", task " << task;
    }
}
