#include "records/ItemTypes.h"

#include "records/ToolTable.h"

namespace {

struct ItemTypeInfo {
    const char* name;         // display name, "" for none
    const char* ownName;      // the type's own name, for element names
    const char* extension;    // preset extension, "" for none
    int filterBit;            // bit of the select-by-type mask, -1 for none
};

constexpr ItemTypeInfo kItemTypes[kItemTypeCount] = {
    {"", "None", "", -1},
    {"Canvas", "Canvas", ".qltcn", -1},
    {"Landmass", "Landmass", ".qltlm", 0},
    {"Region", "Region", ".qltrg", 1},
    {"Boundary", "Boundary", ".qltbo", 5},
    {"Water", "Water", ".qltlk", 2},
    {"River", "River", ".qltrv", 3},
    {"Road", "Road", ".qltrd", 6},
    {"Travel Route", "TravelRoute", ".qltsr", 7},
    {"Corridor", "Corridor", ".qltcr", 19},
    {"Closed Area", "ClosedArea", ".qltrm", 20},
    {"Cave", "Cave", ".qltcv", 18},
    {"Pool", "Pool", ".qltpl", 16},
    {"Wall", "Wall", ".qltwl", 14},
    {"Structure", "Structure", ".qltsu", 13},
    {"Stairs", "Stairs", ".qltst", 15},
    {"Door-Window", "DoorWindow", ".qltdw", 17},
    {"Path", "Path", ".qltpt", 23},
    {"Stream", "Stream", ".qltsm", 24},
    {"Zone", "Zone", ".qltzn", 22},
    {"Shape", "Shape", ".qltsh", 26},
    {"Railroad", "Railroad", ".qltrr", 25},
    {"Line", "Line", ".qltln", 27},
    {"Plot", "Plot", ".qltpo", 28},
    {"Building", "Building", ".qltbd", 29},
    {"City Wall", "CityWall", ".qltcw", 30},
    {"Wall Tower", "WallTower", ".qltwt", 31},
    {"Bridge", "Bridge", ".qltbr", 32},
    {"Light Source", "LightSource", ".qltls", 33},
    {"Contour Region", "ContourRegion", ".qltct", 34},
    {"Windrose", "Windrose", ".qltwr", 35},
    {"", "Guideline", "", -1},
    {"Label", "Label", ".qltlb", 8},
    {"Feature", "Feature", "", 4},
    {"Link", "Link", "", -1},
    {"", "MeasureTool", "", -1},
    {"", "Partition", "", -1},
    {"", "Mixed", "", -1},
};

const ItemTypeInfo* Find(ItemType type)
{
    const int code = static_cast<int>(type);
    return IsValidItemType(code) ? &kItemTypes[code] : nullptr;
}

}  // namespace

bool IsValidItemType(int code)
{
    return code >= 0 && code < kItemTypeCount;
}

wxString GetItemTypeName(ItemType type)
{
    const ItemTypeInfo* info = Find(type);
    return info ? wxString::FromAscii(info->name) : wxString();
}

wxString GetItemElementName(ItemType type)
{
    const ItemTypeInfo* info = Find(type);
    if (!info)
        return wxS("Item");
    wxString name = wxString::FromAscii(info->name);
    name.Replace(wxS(" "), wxString());
    return name.empty() ? wxString::FromAscii(info->ownName) : name;
}

wxString GetPresetExtension(ItemType type, bool withStar)
{
    const ItemTypeInfo* info = Find(type);
    wxString result = withStar ? wxS("*") : wxString();
    if (info)
        result += wxString::FromAscii(info->extension);
    return result;
}

bool IsTypeInSelectFilter(bool filterOn, uint64_t mask, ItemType type)
{
    if (!filterOn)
        return true;
    const ItemTypeInfo* info = Find(type);
    if (!info || info->filterBit < 0)
        return false;
    return (mask >> info->filterBit) & 1u;
}

int GetToolItemType(ToolId tool)
{
    const ToolInfo* info = FindToolInfo(static_cast<int>(tool));
    return info ? info->itemType : 0;
}
