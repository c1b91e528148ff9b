// The stream's picture in its render cache and on a target: the pixels of
// streams of 1, 3 and 10 branches (with junctions), soft edge on and off, in
// the cache at zoom 1 and drawn directly at zoom 2, against pictures kept in
// fixtures/ from the whole-layer painting; the cache after an edit (of one
// branch, of the look, undone) against a fresh stream of the same branches
// drawn whole; and a copy sharing the cache cell.
#include "items/river/StreamItem.h"
#include "items/river/StreamTestItems.h"
#include "records/ToolId.h"

#include <gtest/gtest.h>
#include <wx/wfstream.h>
#include <wx/zstream.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using Gdiplus::PointF;
using qlmtest::MakeStream;
using qlmtest::MapStream;
using qlmtest::StreamBranch;
using qlmtest::StreamRecord;

namespace {

const std::string kFixtures = QLM_SOURCE_RESOURCES "/../tests/items/river/fixtures/";

// A winding line of n points from a to b, waving by amplitude across it.
std::vector<PointF> Winding(PointF a, PointF b, int n, float amplitude, float phase)
{
    std::vector<PointF> points;
    const float dx = b.X - a.X, dy = b.Y - a.Y;
    const float length = std::hypot(dx, dy);
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / float(n - 1);
        const float wave = amplitude * std::sin(phase + t * 9.0f) * std::sin(t * 3.14159f);
        points.emplace_back(a.X + dx * t - dy / length * wave, a.Y + dy * t + dx / length * wave);
    }
    return points;
}

// The streams of the comparisons: one branch; a main branch with two that
// join it; a main branch with nine that join it, cross each other or stand
// alone, of widths from 4 to 40.
std::vector<StreamBranch> Branches(int count)
{
    std::vector<StreamBranch> all = {
        {Winding(PointF(30, 200), PointF(760, 230), 40, 25, 0), 36, 10},
        {Winding(PointF(120, 40), PointF(300, 205), 12, 10, 1), 14, 20},
        {Winding(PointF(500, 420), PointF(420, 215), 10, 8, 2), 24, 16},
        {Winding(PointF(600, 30), PointF(620, 225), 15, 12, 3), 8, 18},
        {Winding(PointF(40, 380), PointF(700, 330), 30, 15, 4), 20, 6},
        {Winding(PointF(200, 420), PointF(260, 20), 20, 20, 5), 4, 12},
        {Winding(PointF(700, 420), PointF(680, 60), 18, 6, 6), 40, 30},
        {Winding(PointF(350, 300), PointF(380, 310), 3, 2, 7), 16, 16},
        {Winding(PointF(80, 100), PointF(740, 110), 25, 30, 8), 10, 10},
        {Winding(PointF(450, 60), PointF(470, 380), 9, 5, 9), 30, 4},
    };
    all.resize(size_t(count));
    return all;
}

// Fill blue, edge brown 10 wide, soft edge of the size given (0: off).
void Paint(CStreamItem& stream, int soft)
{
    CStreamProperties& record = StreamRecord(stream);
    CSolidFillProp fill = record.GetSolidFill();
    fill.Set(true, 100, 0xFF2050C0, 0);
    record.SetSolidFill(fill);
    COutlineProp line = record.GetOutline();
    line.Set(true, 10, 0, 0xFF804000, 100, wxString(), wxString());
    record.SetOutline(line);
    CSoftEdgeProp softEdge;
    softEdge.Set(soft > 0, std::max(soft, 1));
    record.SetSoftEdge(softEdge);
    CTextureProp texture = record.GetTexture();
    texture.SetShow(false);
    record.SetTexture(texture);
}

// A picture as its bytes (premultiplied, as stored) with its size.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

Picture Read(const Gdiplus::Bitmap& bitmap)
{
    Picture p{int(bitmap.GetWidth()), int(bitmap.GetHeight()), {}};
    for (int y = 0; y < p.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(bitmap.GetOwnedScan0() + y * bitmap.GetOwnedStride());
        p.pixels.insert(p.pixels.end(), row, row + p.width);
    }
    return p;
}

// The cache picture of a stream (zoom 1), or the stream drawn straight onto
// a target at zoom 2.
Picture Cached(CStreamItem& stream, Gdiplus::Bitmap*& cell)
{
    stream.AttachRenderCache(&cell);
    stream.UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    return cell ? Read(*cell) : Picture{};
}

Picture Direct(CStreamItem& stream)
{
    Gdiplus::Bitmap target(1600, 900, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics graphics(&target);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    stream.Draw(&graphics, false, false, 2.0);
    return Read(target);
}

// The fixtures: width, height, then the pixels, compressed.
void Save(const Picture& p, const std::string& file)
{
    wxFileOutputStream out(wxString::FromUTF8(file));
    wxZlibOutputStream z(out, 9, wxZLIB_ZLIB);
    const int32_t size[2] = {p.width, p.height};
    z.Write(size, sizeof size);
    z.Write(p.pixels.data(), p.pixels.size() * sizeof(uint32_t));
}

bool Load(Picture& p, const std::string& file)
{
    wxFileInputStream in(wxString::FromUTF8(file));
    if (!in.IsOk())
        return false;
    wxZlibInputStream z(in, wxZLIB_ZLIB);
    int32_t size[2] = {0, 0};
    if (z.Read(size, sizeof size).LastRead() != sizeof size || size[0] < 0 || size[1] < 0 ||
        size[0] > 10000 || size[1] > 10000)
        return false;
    p.width = size[0];
    p.height = size[1];
    p.pixels.assign(size_t(p.width) * size_t(p.height), 0);
    const size_t bytes = p.pixels.size() * sizeof(uint32_t);
    return z.Read(p.pixels.data(), bytes).LastRead() == bytes;
}

// How many pixels differ, and the largest difference of a byte.
struct Difference {
    int pixels = 0;
    int largest = 0;
};

Difference Compare(const Picture& a, const Picture& b)
{
    Difference d;
    if (a.width != b.width || a.height != b.height) {
        d.pixels = -1;
        return d;
    }
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        if (a.pixels[i] == b.pixels[i])
            continue;
        ++d.pixels;
        for (int shift = 0; shift < 32; shift += 8)
            d.largest = std::max(d.largest, std::abs(int(a.pixels[i] >> shift & 0xFF) - int(b.pixels[i] >> shift & 0xFF)));
    }
    return d;
}

// QLM_WRITE_STREAM_FIXTURES=1 writes the fixtures instead of reading them.
TEST(StreamSoftEdgeCache, ThePicturesAreThoseOfTheWholeLayerPainting)
{
    const bool write = std::getenv("QLM_WRITE_STREAM_FIXTURES") != nullptr;
    for (int count : {1, 3, 10}) {
        for (int soft : {0, 12}) {
            for (bool cache : {true, false}) {
                const std::string name = "stream-" + std::to_string(count) + (soft ? "-soft" : "-plain") +
                                         (cache ? "-cache" : "-zoom2") + ".z";
                SCOPED_TRACE(name);
                auto stream = MakeStream(Branches(count));
                Paint(*stream, soft);
                Gdiplus::Bitmap* cell = nullptr;
                const Picture drawn = cache ? Cached(*stream, cell) : Direct(*stream);
                stream.reset();
                delete cell;
                ASSERT_GT(drawn.width, 0);
                if (write) {
                    Save(drawn, kFixtures + name);
                    continue;
                }
                Picture kept;
                ASSERT_TRUE(Load(kept, kFixtures + name));
                // The cache is painted in tiles: where a tile's sides cut a
                // stream of many branches, the soft edge's band may come out
                // a few levels apart (its merge drops small pieces beside
                // large ones). Elsewhere, and drawn directly, the pixels are
                // the same.
                const Difference d = Compare(drawn, kept);
                if (cache && soft && count >= 10) {
                    EXPECT_LE(d.pixels, int(drawn.pixels.size() / 500));
                    EXPECT_LE(d.largest, 8);
                } else {
                    EXPECT_EQ(d.pixels, 0) << "largest difference " << d.largest;
                }
            }
        }
    }
}

// Lays the branches into the stream in place, as edits of its centre lines
// leave it (its kept bounds given up with widths set anew).
void Relay(CStreamItem& stream, const std::vector<StreamBranch>& branches)
{
    stream.SetBranchSizes({});
    qlmtest::LayBranches(stream, branches);
}

void SetStartWidth(CStreamItem& stream, size_t i, int width)
{
    std::vector<int> starts = stream.GetBranchSizes();
    starts[i] = width;
    stream.SetBranchSizes(starts);
    stream.UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
}

// Picks branch i as the current one: the stream, then the branch, clicked
// on its first point.
void PickBranch(CStreamItem& stream, size_t i)
{
    CViewContext select;
    select.ToolId = TOOL_SELECT;
    select.CursorPoint = Branches(10)[i].points.front();
    for (int click = 0; click < 3 && stream.GetCurrentSubpath() != int(i); ++click)
        stream.SetSelected(true, select.CursorPoint, select);
}

void SetEndWidthThroughRecord(CStreamItem& stream, size_t i, int width)
{
    PickBranch(stream, i);
    ASSERT_EQ(stream.GetCurrentSubpath(), int(i));
    CStreamProperties record = stream.CopyProperties();
    record.SetEndSize(width);
    ASSERT_TRUE(stream.ApplyProperties(&record));
}

// The cache of a fresh stream of the same branches and look, drawn whole.
Picture Fresh(const CStreamItem& stream)
{
    CStreamItem copy(stream);
    Gdiplus::Bitmap* cell = nullptr;
    const Picture picture = Cached(copy, cell);
    delete cell;
    return picture;
}

struct StreamEdit {
    const char* name;
    std::function<void(CStreamItem&)> change;
};

TEST(StreamSoftEdgeCache, AfterAnEditTheCacheIsThatOfTheStreamDrawnWhole)
{
    const std::vector<StreamEdit> edits = {
        {"the end width of a branch, through its record",
         [](CStreamItem& s) { SetEndWidthThroughRecord(s, 4, 18); }},
        {"the start width of a branch", [](CStreamItem& s) { SetStartWidth(s, 2, 8); }},
        {"the widest branch wider (the bounds grow)", [](CStreamItem& s) { SetStartWidth(s, 6, 70); }},
        {"a point of a branch moved",
         [](CStreamItem& s) {
             std::vector<StreamBranch> branches = Branches(10);
             branches[8].points[12].Y += 40;
             Relay(s, branches);
             s.UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
         }},
        {"a branch added",
         [](CStreamItem& s) {
             std::vector<StreamBranch> branches = Branches(10);
             branches.push_back({Winding(PointF(300, 100), PointF(560, 400), 14, 10, 2), 18, 6});
             Relay(s, branches);
             s.UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
         }},
        {"a branch removed",
         [](CStreamItem& s) {
             PickBranch(s, 3);
             ASSERT_EQ(s.GetCurrentSubpath(), 3);
             s.RemoveCurrentBranch();
         }},
        {"an edit undone by applying the record from before it",
         [](CStreamItem& s) {
             PickBranch(s, 5);
             const CStreamProperties before = s.CopyProperties();
             SetEndWidthThroughRecord(s, 5, 30);
             ASSERT_TRUE(s.ApplyProperties(&before));
         }},
        {"an edit undone from the copy kept before it",
         [](CStreamItem& s) {
             const CStreamItem kept(s);
             SetEndWidthThroughRecord(s, 1, 4);
             s = kept;
             s.UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
         }},
        {"the soft edge wider",
         [](CStreamItem& s) {
             CStreamProperties record = s.CopyProperties();
             CSoftEdgeProp soft = record.GetSoftEdge();
             soft.Set(true, 20);
             record.SetSoftEdge(soft);
             ASSERT_TRUE(s.ApplyProperties(&record));
         }},
    };
    for (const StreamEdit& edit : edits) {
        SCOPED_TRACE(edit.name);
        MapStream map(MakeStream(Branches(10)));
        Paint(*map.stream, 12);
        map->UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
        ASSERT_NE(map.cell, nullptr);
        const Picture before = Read(*map.cell);
        edit.change(*map.stream);
        ASSERT_NE(map.cell, nullptr);
        const Picture after = Read(*map.cell);
        const Difference d = Compare(after, Fresh(*map.stream));
        EXPECT_EQ(d.pixels, 0) << "largest difference " << d.largest;
        const bool undone = std::string(edit.name).find("undone") != std::string::npos;
        EXPECT_EQ(Compare(before, after).pixels == 0, undone) << "the edit shows (or is undone)";
    }
}

TEST(StreamSoftEdgeCache, ACopySharingTheCacheCellDoesNotLeaveItsPictureToTheOther)
{
    // The undo history keeps copies, which share the map's cache cell: one
    // that draws into it leaves the other with a cache it did not paint.
    MapStream map(MakeStream(Branches(10)));
    Paint(*map.stream, 12);
    map->UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    CStreamItem copy(*map.stream);
    std::vector<int> ends = copy.GetBranchEndSizes();
    ends[4] = 30;
    copy.SetBranchEndSizes(ends);
    copy.UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    map->UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    ASSERT_NE(map.cell, nullptr);
    const Difference d = Compare(Read(*map.cell), Fresh(*map.stream));
    EXPECT_EQ(d.pixels, 0) << "largest difference " << d.largest;
}

}  // namespace
