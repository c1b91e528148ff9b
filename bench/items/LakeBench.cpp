// Lakes: one unrelated edit (a label moved, then the landmass's refresh of
// the step, which re-renders every lake because rivers change their
// outlines) on a landmass with 10, 100 and 400 lakes in every shoreline
// style and as many rivers flowing into them; the target is under 100 ms at
// 100 lakes and 100 rivers. And one lake drawn in the Sketch style at zoom 1
// and 4.
#include "../document/BenchFolder.h"
#include "items/landmass/LandmassItem.h"
#include "items/river/RiverItem.h"
#include "items/water/LakeItem.h"
#include "render/PictureLibrary.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

constexpr float kLakeSide = 60;
constexpr float kCell = 100;

// The lake record: shoreline shown in the style, at the default reach.
void StyleLake(CLakeItem& lake, int type)
{
    CLakeProperties record(*static_cast<CLakeProperties*>(lake.GetProperties()));
    CShoreEdgeProp shore = record.GetShoreEdge();
    shore.SetShow(true);
    shore.SetType(type);
    record.SetShoreEdge(shore);
    lake.ApplyProperties(&record);
}

// A landmass over a grid of cells, each with a lake and a river flowing into
// it from the left, and one label; every child has its cache cell.
struct LakeMap {
    explicit LakeMap(int n)
    {
        Gdiplus::EnsureStartup();
        const int columns = 20;
        const int rows = (n + columns - 1) / columns;
        land.GetPath()->AddRectangle(RectF(0, 0, columns * kCell + kCell, rows * kCell + kCell));
        int id = 1;
        for (int i = 0; i < n; ++i) {
            const float x = kCell * float(i % columns + 1);
            const float y = kCell * float(i / columns + 1);
            auto* lake = new CLakeItem();
            lake->GetPath()->AddRectangle(RectF(x, y, kLakeSide, kLakeSide));
            lake->SetPosition(PointF(x, y));
            lake->SetId(id++);
            StyleLake(*lake, i % 5);
            lake->SetCacheSlots(&cells.emplace_back(nullptr), nullptr);
            lake->RebuildSelectionBox();
            land.GetChildrenOfType(int(ItemType::Water))->push_back(lake);

            auto* river = new CRiverItem();
            river->GetPath()->AddLine(PointF(x - 35, y + kLakeSide / 2), PointF(x + 15, y + kLakeSide / 2));
            river->GetBasePath()->AddLine(PointF(x - 35, y + kLakeSide / 2), PointF(x + 15, y + kLakeSide / 2));
            river->SetBranchSizes({6});
            river->SetBranchEndSizes({6});
            river->SetPosition(PointF(x - 35, y + kLakeSide / 2));
            river->SetId(id++);
            river->SetCacheSlots(&cells.emplace_back(nullptr), nullptr);
            river->RebuildSelectionBox();
            land.GetChildrenOfType(int(ItemType::River))->push_back(river);
        }
        label = CParentItem::NewChild(ItemType::Label, nullptr, nullptr);
        label->GetPath()->AddRectangle(RectF(10, 10, 8, 8));
        label->SetId(id++);
        label->RebuildSelectionBox();
        land.GetChildrenOfType(int(ItemType::Label))->push_back(label);
        land.SetCacheSlots(&first, &second);
        land.RebuildSelectionBox();
        land.RefreshIfAffected(nullptr, 0, 0, RectF(0, 0, 0, 0));
    }
    ~LakeMap()
    {
        land.ReleaseCacheBitmaps();
        for (Gdiplus::Bitmap* b : cells)
            delete b;
    }
    CLandmassItem land;
    CItem* label = nullptr;
    Gdiplus::Bitmap* first = nullptr;
    Gdiplus::Bitmap* second = nullptr;
    std::deque<Gdiplus::Bitmap*> cells;
};

// range(0): lakes and rivers.
void BM_LakesRefreshAfterALabelMove(benchmark::State& state)
{
    LakeMap map(static_cast<int>(state.range(0)));
    const std::vector<int> ids{map.label->GetId()};
    float dx = 1;
    for (auto _ : state) {
        Gdiplus::Matrix move;
        move.Translate(dx, 0);
        dx = -dx;
        map.label->Transform(move, false);
        std::vector<int> step(ids);
        map.land.RefreshIfAffected(&step, 2, 0, RectF(0, 0, 0, 0));
    }
    state.counters["lakes"] = double(state.range(0));
}
BENCHMARK(BM_LakesRefreshAfterALabelMove)->Arg(10)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

// One 400 x 300 lake in the Sketch style with a 64 x 64 texture, drawn
// straight at the zoom (range(0)).
void BM_LakeSketchDraw(benchmark::State& state)
{
    Gdiplus::EnsureStartup();
    const std::filesystem::path folder = qlmbench::Folder() / "LakeArt";
    std::filesystem::create_directories(folder);
    const std::wstring file = (folder / "Waves.png").wstring();
    {
        Gdiplus::Bitmap picture(64, 64, Gdiplus::PixelFormat32bppARGB);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                picture.SetPixel(x, y, Gdiplus::Color((x + y) % 16 < 8 ? 0xFF3060A0 : 0x00000000));
        // Without its texture the lake would be drawn plain and timed so.
        if (picture.Save(file, L"image/png") != Gdiplus::Ok) {
            state.SkipWithError("the texture could not be written");
            return;
        }
    }
    CPictureLibrary library;
    library.AddFolder(wxString(folder.string()));
    CLakeItem lake;
    lake.GetPath()->AddRectangle(RectF(0, 0, 400, 300));
    lake.SetTextureSource(&library);
    CLakeProperties record(*static_cast<CLakeProperties*>(lake.GetProperties()));
    CShoreEdgeProp shore = record.GetShoreEdge();
    shore.SetShow(true);
    shore.SetType(SHORE_EDGE_SKETCH);
    shore.SetTextureFolder(wxS("LakeArt"));
    record.SetShoreEdge(shore);
    lake.ApplyProperties(&record);
    const double zoom = double(state.range(0));
    Gdiplus::Bitmap target(int(400 * zoom) + 2, int(300 * zoom) + 2, Gdiplus::PixelFormat32bppPARGB);
    Gdiplus::Graphics g(&target);
    for (auto _ : state)
        lake.Draw(&g, false, false, zoom);
}
BENCHMARK(BM_LakeSketchDraw)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
