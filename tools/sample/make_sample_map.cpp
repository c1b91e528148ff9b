// qlm_sample_map: makes the overland sample map that ships in
// resources/Sample Maps/ with the program's own model code, the way the
// drawing tools make items: each item is built point by point through its
// drawing routine (AddDrawingPoint), finished by its creation routine
// (FinishDrawing, CompleteCreation) and handed to the landmass that holds it
// (AddChild, AddFeatureChild), so the fractal coasts, the river widths and
// the lake's shore are the ones a user would get (tools/sample/SampleMaker.h).
// The map is written through the document's own save.
//
//     qlm_sample_map <resources folder> <map file>
//
// It is built on request only (cmake --build build --target qlm_sample_map),
// never by `make run` or `make test`. The same seed gives the same map.
#include "SampleLooks.h"
#include "SampleMaker.h"

#include "items/landmass/LandmassItem.h"
#include "items/region/BoundaryItem.h"
#include "items/region/RegionItem.h"
#include "items/river/RiverItem.h"
#include "items/road/RailroadItem.h"
#include "items/road/RoadItem.h"
#include "items/water/LakeItem.h"
#include "items/water/LakeProperties.h"
#include "map/ShorelineSettings.h"
#include "records/PropertyValues.h"

#include <functional>
#include <memory>
#include <vector>

using Gdiplus::PointF;
using Gdiplus::RectF;
using sample::Creation;
using sample::P;
using sample::Points;

namespace {

constexpr uint32_t kSeed = 20261219u;
using sample::kInk;
using sample::kSeaInk;

class SampleMap : public sample::SampleMaker {
public:
    SampleMap() : SampleMaker(kSeed) {}

    // The landmass tool with the Fractal pen: a new top-level landmass
    // through the corners, filled with the land texture and shaded along its
    // coast.
    CLandmassItem* Landmass(const std::vector<PointF>& corners, const wchar_t* name)
    {
        return SampleMaker::Landmass(corners, name, [](CToolSettings& tool) {
            tool.PenType = CToolSettings::kPenFractal;
            tool.FractalAmplitude = 90;
            tool.FractalFactor = 6;
            tool.AutoAmplitude = false;
        });
    }

    template <class T>
    CItem* ClosedArea(ItemType type, const std::vector<PointF>& points, const wchar_t* name,
                      const std::function<void(T&)>& look = nullptr)
    {
        auto item = Drawn<T>(type, points, CToolSettings::kPenFractal);
        if (look)
            look(*item);
        return Finish(*item, name);
    }

    // A river in the sample's water from its source to the coast, widening
    // towards its mouth; a tributary starts on the river it joins, narrower,
    // and takes its look.
    CItem* River(const std::vector<PointF>& points, const wchar_t* name, CItem* joins = nullptr)
    {
        CRiverProperties water;
        if (joins)
            sample::RiverLook(water, sample::kWater, 4, 12);
        else
            sample::RiverLook(water, sample::kWater);
        // A tributary is drawn with the tool's Merge on, so that it becomes
        // a branch of the river it joins.
        auto river =
            Drawn<CRiverItem>(ItemType::River, points, CToolSettings::kPenFractal, joins != nullptr, nullptr, &water);
        river->SetName(name);
        CLandmassItem* land = nullptr;
        if (joins) {
            std::unique_ptr<CItemProperties> look(joins->GetProperties()->Clone());
            look->ExcludeSize();
            river->ApplyProperties(look.get());
            river->SetParent(joins);
        } else {
            int root = 0;
            land = LandAt(river->GetPosition(), root);
        }
        Gdiplus::Bitmap** cell = doc.NewCacheCell();
        // Its mouth runs on into the sea: the land is its parent while it is
        // finished, as the river tool does it.
        if (land)
            river->SetParent(land);
        river->CompleteCreation(Creation(cell, &art.textures));
        if (land)
            river->SetParent(nullptr);
        return Add(*river, cell);
    }

    CItem* Road(const std::vector<PointF>& points, const wchar_t* name)
    {
        auto road = Drawn<CRoadItem>(ItemType::Road, points, CToolSettings::kPenFractal);
        return Finish(*road, name);
    }

    CItem* Railroad(const std::vector<PointF>& points, const wchar_t* name)
    {
        auto railroad = Drawn<CRailroadItem>(ItemType::Railroad, points, CToolSettings::kPenLine);
        return Finish(*railroad, name, false);
    }

    // The map-wide effects a user switches on: the border, the grid and the
    // shoreline.
    void MapWideEffects()
    {
        BorderAndGrid(wxS("Rope.png"), 250);
        CShorelineSettings& shore = Vars().GetShorelineSettings();
        shore.SetShow(true);
    }
};

// The point a step short of where the line from inland to seaward first
// leaves the land: a river's mouth on the coast.
PointF Coast(CLandmassItem& land, const CViewContext& context, const PointF& inland, const PointF& seaward)
{
    PointF last = inland;
    for (int i = 1; i <= 400; ++i) {
        const float t = i / 400.0f;
        const PointF p(inland.X + (seaward.X - inland.X) * t, inland.Y + (seaward.Y - inland.Y) * t);
        if (!land.HitTest(p, context))
            return last;
        last = p;
    }
    return last;
}

bool Make(SampleMap& map, const wxString& file)
{
    // Three landmasses: a continent with a deep bay, an island to the east
    // and an islet to the south-east.
    CLandmassItem* continent = map.Landmass(
        Points({{120, 300}, {175, 215}, {265, 170}, {350, 185}, {420, 135}, {520, 130}, {590, 175}, {640, 250},
                {600, 300}, {520, 300}, {470, 345}, {520, 395}, {610, 380}, {680, 430}, {690, 520}, {640, 590},
                {560, 640}, {450, 670}, {360, 630}, {270, 665}, {190, 615}, {150, 525}, {95, 450}}),
        L"Varnholt");
    map.Landmass(Points({{790, 205}, {870, 140}, {975, 150}, {1055, 215}, {1065, 310}, {1010, 390}, {925, 410},
                         {850, 370}, {800, 295}}),
                 L"Isle of Kest");
    map.Landmass(Points({{835, 555}, {905, 505}, {985, 525}, {1010, 600}, {955, 660}, {870, 650}}), L"Gull Holm");

    // A province in the west and the march lands in the east.
    map.ClosedArea<CRegionItem>(ItemType::Region,
                                Points({{150, 310}, {260, 250}, {330, 300}, {345, 420}, {270, 500}, {170, 470}}),
                                L"Westreach");
    map.ClosedArea<CBoundaryItem>(
        ItemType::Boundary, Points({{440, 420}, {560, 410}, {640, 470}, {630, 560}, {540, 610}, {450, 580}}),
        L"The Marches");
    // A lake in the east, its shore drawn.
    map.ClosedArea<CLakeItem>(ItemType::Water,
                              Points({{585, 455}, {615, 445}, {645, 458}, {648, 485}, {618, 498}, {588, 488}}),
                              L"Mirrormere", [](CLakeItem& lake) {
                                  CLakeProperties look = lake.CopyProperties();
                                  sample::LakeLook(look, sample::kWater);
                                  lake.ApplyProperties(&look);
                              });

    // The river Ashe from the northern range to the south coast, and the
    // Tarn Beck joining it from the east.
    const PointF junction = P(318, 470);
    const PointF mouth = Coast(*continent, map.context, P(285, 600), P(270, 720));
    CItem* ashe = map.River({P(335, 270), P(350, 340), P(330, 410), junction, P(300, 540), mouth}, L"Ashe");
    if (ashe)
        map.River({junction, P(370, 430), P(410, 380), P(440, 330)}, L"Tarn Beck", ashe);

    // Highmere and Saltby, joined by a road and a railroad.
    const PointF highmere = P(420, 440);
    const PointF saltby = P(535, 560);
    map.Road({P(428, 452), P(455, 500), P(500, 540), P(527, 552)}, L"King's Road");
    map.Railroad({P(432, 444), P(490, 458), P(528, 500), P(538, 548)}, L"Coast Line");

    // Symbols: mountains, forests, towns, a castle and the compass.
    map.Symbol("Mountains", "Snowy Range.svg", P(330, 235));
    map.Symbol("Mountains", "Snowcapped Mountain.svg", P(470, 205));
    map.Symbol("Mountains", "Range 2.svg", P(545, 235));
    map.Symbol("Mountains", "Mountain 3.svg", P(215, 275));
    map.Symbol("Mountains", "Volcano.svg", P(960, 225));
    map.Symbol("Forests", "Pine Forest.svg", P(200, 385));
    map.Symbol("Forests", "Mixed Forest.svg", P(260, 440));
    map.Symbol("Forests", "Broadleaf Forest.svg", P(420, 600));
    map.Symbol("Forests", "Pine Grove.svg", P(890, 300));
    map.Symbol("Forests", "Palm Grove.svg", P(935, 580));
    map.Symbol("Settlements", "Capital.svg", highmere);
    map.Symbol("Settlements", "Town.svg", saltby);
    map.Symbol("Settlements", "Village.svg", P(230, 560));
    map.Symbol("Settlements", "Castle.svg", P(270, 330));
    // The compass rose larger than its natural size.
    map.Symbol("Markers", "Compass Rose.svg", P(1090, 690), 5.0 / 3);

    // Labels: the land, the sea, the river (along its course) and the towns.
    map.Label(L"VARNHOLT", P(230, 165), 150, false, kInk);
    map.Label(L"Isle of Kest", P(860, 395), 90, false, kInk);
    map.Label(L"Gull Holm", P(875, 605), 70, false, kInk);
    map.Label(L"The Pale Sea", P(680, 75), 130, true, kSeaInk);
    map.Label(L"River Ashe", PointF(), 60, true, kSeaInk, {P(343, 265), P(350, 320), P(343, 375), P(328, 435)});
    map.Label(L"Highmere", P(360, 395), 70, false, kInk);
    map.Label(L"Saltby", P(555, 585), 70, false, kInk);

    map.MapWideEffects();
    return map.Save(file);
}

}  // namespace

int main(int argc, char** argv)
{
    return sample::RunSampleMaker<SampleMap>(argc, argv, Make);
}
