// qlm_make_theme: writes the "Cartography" theme that ships in
// resources/Themes/ through the program's own preset writer: one preset for
// each overland item type, with the look of the overland sample map
// (parchment land with an inked coast, blue water and rivers, lines and
// lettering sized for a map of a few thousand pixels). A new map made with
// the theme takes them as its defaults.
//
//     qlm_make_theme <resources folder>
//
// The same sources give the same files; the test
// shipped_theme_is_reproducible checks that the committed ones are these.
#include "items/label/LabelProperties.h"
#include "items/landmass/LandmassProperties.h"
#include "items/region/BoundaryProperties.h"
#include "items/region/RegionProperties.h"
#include "items/river/RiverProperties.h"
#include "items/road/RailroadProperties.h"
#include "items/road/RoadProperties.h"
#include "items/road/SearouteProperties.h"
#include "items/water/LakeProperties.h"
#include "library/PresetSave.h"
#include "map/CanvasProperties.h"
#include "records/ItemTypes.h"
#include "render/FolderListing.h"

#include <wx/filename.h>
#include <wx/init.h>

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "SampleLooks.h"

namespace {

constexpr const wchar_t* kThemeName = L"Cartography";
// Lakes and rivers: a clear blue that reads on the parchment.
constexpr uint32_t kFreshWater = 0xFF5A86AE;

std::unique_ptr<CItemProperties> Sea()
{
    // The sample map's sea: the canvas as it comes.
    return std::make_unique<CCanvasProperties>();
}

std::unique_ptr<CItemProperties> Parchment()
{
    auto look = std::make_unique<CLandmassProperties>();
    sample::LandLook(*look);
    return look;
}

std::unique_ptr<CItemProperties> Province()
{
    return std::make_unique<CRegionProperties>();
}

std::unique_ptr<CItemProperties> Border()
{
    return std::make_unique<CBoundaryProperties>();
}

std::unique_ptr<CItemProperties> Lake()
{
    auto look = std::make_unique<CLakeProperties>();
    sample::LakeLook(*look, kFreshWater);
    COutlineProp shore = look->GetOutline();
    shore.SetSize(2);
    shore.SetColor(sample::kSeaInk);
    look->SetOutline(shore);
    return look;
}

std::unique_ptr<CItemProperties> River()
{
    auto look = std::make_unique<CRiverProperties>();
    // Narrow at its source, broad at its mouth.
    look->SetSize(8);
    look->SetEndSize(20);
    CSolidFillProp water = look->GetSolidFill();
    water.Set(true, 100, kFreshWater, water.GetStyle());
    look->SetSolidFill(water);
    COutlineProp banks = look->GetOutline();
    banks.SetSize(2);
    banks.SetColor(sample::kSeaInk);
    look->SetOutline(banks);
    return look;
}

std::unique_ptr<CItemProperties> Road()
{
    auto look = std::make_unique<CRoadProperties>();
    look->SetSize(10);
    return look;
}

std::unique_ptr<CItemProperties> SeaRoute()
{
    auto look = std::make_unique<CSearouteProperties>();
    look->SetSize(8);
    return look;
}

std::unique_ptr<CItemProperties> Railroad()
{
    auto look = std::make_unique<CRailroadProperties>();
    look->SetSize(12);
    look->SetCrossTieSpace(24);
    look->SetColor(sample::kInk);
    return look;
}

std::unique_ptr<CItemProperties> PlaceName()
{
    auto look = std::make_unique<CLabelProperties>();
    look->Font.SetFace(sample::kLabelFace);
    look->Font.SetSize(72);
    look->Font.SetColor(sample::kInk);
    return look;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 2;
    }
    wxInitializer wx;
    if (!wx.IsOk()) {
        std::fprintf(stderr, "cannot start\n");
        return 1;
    }
    const wxString folder =
        JoinFolderPath(JoinFolderPath(wxString::FromUTF8(argv[1]), wxS("Themes")), wxString(kThemeName));
    if (!wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL)) {
        std::fprintf(stderr, "cannot make %s\n", static_cast<const char*>(folder.utf8_str()));
        return 1;
    }
    const std::vector<std::pair<const wchar_t*, std::unique_ptr<CItemProperties>>> presets = [] {
        std::vector<std::pair<const wchar_t*, std::unique_ptr<CItemProperties>>> all;
        all.emplace_back(L"Sea", Sea());
        all.emplace_back(L"Parchment", Parchment());
        all.emplace_back(L"Province", Province());
        all.emplace_back(L"Border", Border());
        all.emplace_back(L"Lake", Lake());
        all.emplace_back(L"River", River());
        all.emplace_back(L"Road", Road());
        all.emplace_back(L"Sea Route", SeaRoute());
        all.emplace_back(L"Railroad", Railroad());
        all.emplace_back(L"Place Name", PlaceName());
        return all;
    }();
    for (const auto& [name, record] : presets) {
        const wxString path =
            JoinFolderPath(folder, wxString(name) + GetPresetExtension(record->GetItemType(), false));
        wxString error;
        if (!WritePresetFile(path, *record, &error)) {
            std::fprintf(stderr, "cannot write %s: %s\n", static_cast<const char*>(path.utf8_str()),
                         static_cast<const char*>(error.utf8_str()));
            return 1;
        }
    }
    std::printf("wrote %zu presets into %s\n", presets.size(), static_cast<const char*>(folder.utf8_str()));
    return 0;
}
