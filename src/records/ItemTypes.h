// Item type codes and the fixed tables keyed by them: display names, preset
// file extensions, bits of the select-by-type filter, and the item type that
// belongs to each tool.
#pragma once

#include "records/ToolId.h"

#include <wx/string.h>

#include <cstdint>

// The type code stored in every item and properties record.
enum class ItemType : int {
    None = 0,
    Canvas = 1,
    Landmass = 2,
    Region = 3,
    Boundary = 4,
    Water = 5,
    River = 6,
    Road = 7,
    TravelRoute = 8,
    Corridor = 9,
    ClosedArea = 10,
    Cave = 11,
    Pool = 12,
    Wall = 13,
    Structure = 14,
    Stairs = 15,
    DoorWindow = 16,
    Path = 17,
    Stream = 18,
    Zone = 19,
    Shape = 20,
    Railroad = 21,
    Line = 22,
    Plot = 23,
    Building = 24,
    CityWall = 25,
    WallTower = 26,
    Bridge = 27,
    LightSource = 28,
    ContourRegion = 29,
    Windrose = 30,
    Guideline = 31,
    Label = 32,
    Feature = 33,
    Link = 34,
    MeasureTool = 35,
    Partition = 36,
    Mixed = 37,  // a selection of several types
};

constexpr int kItemTypeCount = 38;

// True for the codes 0 to 37.
bool IsValidItemType(int code);

// The display name ("Travel Route", "Door-Window"), untranslated; empty for
// None, Guideline, MeasureTool, Partition, Mixed and for unknown codes.
wxString GetItemTypeName(ItemType type);

// The name of the type's elements in the XML form of the archive: the display
// name without its spaces ("TravelRoute"), or, for a type without a display
// name, the type's own name ("Guideline"). Never empty: an unknown code gives
// "Item". Readers never compare these names.
wxString GetItemElementName(ItemType type);

// The preset file extension (".qltlm"), preceded by "*" when withStar is
// true; a type without presets gives "*" or an empty text.
wxString GetPresetExtension(ItemType type, bool withStar);

// The select-by-type filter: true when the filter is off; else whether the
// type's bit is set in mask. Types without a bit never pass.
bool IsTypeInSelectFilter(bool filterOn, uint64_t mask, ItemType type);

// The item type whose presets and properties belong to a tool. The five
// navigation and selection tools give the codes 38 to 42, which name no item
// type; TOOL_PAN, TOOL_NONE and unknown ids give 0.
int GetToolItemType(ToolId tool);
