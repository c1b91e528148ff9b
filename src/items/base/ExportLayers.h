// The layers of the map export and printing: one bit of the layer mask
// (LayerMask, Item.h) each. The bit numbers are those of the export
// settings and the per-layer export's file names; they are not item type
// codes. Links have no layer: the export never draws them.
#pragma once

#include "items/base/Item.h"
#include <wx/translation.h>

enum ExportLayer : int {
    EXPORT_LAYER_LANDMASSES = 0,
    EXPORT_LAYER_REGIONS = 1,
    EXPORT_LAYER_WATER = 2,
    EXPORT_LAYER_RIVERS = 3,
    EXPORT_LAYER_FEATURES = 4,
    EXPORT_LAYER_BOUNDARIES = 5,
    EXPORT_LAYER_ROADS = 6,
    EXPORT_LAYER_TRAVEL_ROUTES = 7,
    EXPORT_LAYER_LABELS = 8,
    EXPORT_LAYER_GRID = 9,
    EXPORT_LAYER_SHORELINES = 10,
    EXPORT_LAYER_CANVAS = 11,
    EXPORT_LAYER_PROJECTION = 12,
    EXPORT_LAYER_STRUCTURES = 13,
    EXPORT_LAYER_WALLS = 14,
    EXPORT_LAYER_STAIRS = 15,
    EXPORT_LAYER_POOLS = 16,
    EXPORT_LAYER_OPENINGS = 17,
    EXPORT_LAYER_CAVES = 18,
    EXPORT_LAYER_CORRIDORS = 19,
    EXPORT_LAYER_CLOSED_AREAS = 20,
    EXPORT_LAYER_BORDER = 21,
    EXPORT_LAYER_ZONES = 22,
    EXPORT_LAYER_PATHS = 23,
    EXPORT_LAYER_STREAMS = 24,
    EXPORT_LAYER_RAILROADS = 25,
    EXPORT_LAYER_SHAPES = 26,
    EXPORT_LAYER_LINES = 27,
    EXPORT_LAYER_PLOTS = 28,
    EXPORT_LAYER_BUILDINGS = 29,
    EXPORT_LAYER_CITY_WALLS = 30,
    EXPORT_LAYER_WALL_TOWERS = 31,
    EXPORT_LAYER_BRIDGES = 32,
    EXPORT_LAYER_LIGHT_SOURCES = 33,
    EXPORT_LAYER_CONTOUR_REGIONS = 34,
    EXPORT_LAYER_WINDROSES = 35,
};

// The number of export layers.
constexpr int kExportLayerCount = 36;
// Every layer.
constexpr LayerMask kAllLayers = ~LayerMask(0);

// The mask bit of a layer.
constexpr LayerMask LayerBit(ExportLayer layer)
{
    return LayerMask(1) << static_cast<int>(layer);
}

// Whether the mask holds the layer.
constexpr bool HasLayer(LayerMask mask, ExportLayer layer)
{
    return (mask & LayerBit(layer)) != 0;
}

// The groups of the export layers dialog; each layer belongs to one.
enum class ExportLayerGroup : int { Overland, City, Dungeon, General, Overlays };
constexpr int kExportLayerGroupCount = 5;

struct ExportLayerInfo {
    ExportLayer layer;
    const char* label;  // the text of the layer's check box (untranslated)
    ExportLayerGroup group;
};

// The layers by bit number: kExportLayerTable[n].layer is n.
inline constexpr ExportLayerInfo kExportLayerTable[kExportLayerCount] = {
    {EXPORT_LAYER_LANDMASSES, wxTRANSLATE("Landmasses"), ExportLayerGroup::Overland},
    {EXPORT_LAYER_REGIONS, wxTRANSLATE("Regions"), ExportLayerGroup::Overland},
    {EXPORT_LAYER_WATER, wxTRANSLATE("Water"), ExportLayerGroup::Overland},
    {EXPORT_LAYER_RIVERS, wxTRANSLATE("Rivers"), ExportLayerGroup::Overland},
    {EXPORT_LAYER_FEATURES, wxTRANSLATE("Features"), ExportLayerGroup::General},
    {EXPORT_LAYER_BOUNDARIES, wxTRANSLATE("Boundaries"), ExportLayerGroup::Overland},
    {EXPORT_LAYER_ROADS, wxTRANSLATE("Roads"), ExportLayerGroup::Overland},
    {EXPORT_LAYER_TRAVEL_ROUTES, wxTRANSLATE("Travel Routes"), ExportLayerGroup::Overland},
    {EXPORT_LAYER_LABELS, wxTRANSLATE("Labels"), ExportLayerGroup::General},
    {EXPORT_LAYER_GRID, wxTRANSLATE("Grid"), ExportLayerGroup::Overlays},
    {EXPORT_LAYER_SHORELINES, wxTRANSLATE("Shorelines"), ExportLayerGroup::Overlays},
    {EXPORT_LAYER_CANVAS, wxTRANSLATE("Canvas"), ExportLayerGroup::Overlays},
    {EXPORT_LAYER_PROJECTION, wxTRANSLATE("Projection"), ExportLayerGroup::Overlays},
    {EXPORT_LAYER_STRUCTURES, wxTRANSLATE("Structures"), ExportLayerGroup::Dungeon},
    {EXPORT_LAYER_WALLS, wxTRANSLATE("Walls"), ExportLayerGroup::Dungeon},
    {EXPORT_LAYER_STAIRS, wxTRANSLATE("Stairs"), ExportLayerGroup::Dungeon},
    {EXPORT_LAYER_POOLS, wxTRANSLATE("Pools"), ExportLayerGroup::Dungeon},
    {EXPORT_LAYER_OPENINGS, wxTRANSLATE("Openings"), ExportLayerGroup::Dungeon},
    {EXPORT_LAYER_CAVES, wxTRANSLATE("Caves"), ExportLayerGroup::Dungeon},
    {EXPORT_LAYER_CORRIDORS, wxTRANSLATE("Corridors"), ExportLayerGroup::Dungeon},
    {EXPORT_LAYER_CLOSED_AREAS, wxTRANSLATE("Closed Areas"), ExportLayerGroup::Dungeon},
    {EXPORT_LAYER_BORDER, wxTRANSLATE("Border"), ExportLayerGroup::Overlays},
    {EXPORT_LAYER_ZONES, wxTRANSLATE("Zones"), ExportLayerGroup::Dungeon},
    {EXPORT_LAYER_PATHS, wxTRANSLATE("Paths"), ExportLayerGroup::Dungeon},
    {EXPORT_LAYER_STREAMS, wxTRANSLATE("Streams"), ExportLayerGroup::Dungeon},
    {EXPORT_LAYER_RAILROADS, wxTRANSLATE("Railroads"), ExportLayerGroup::Overland},
    {EXPORT_LAYER_SHAPES, wxTRANSLATE("Shapes"), ExportLayerGroup::General},
    {EXPORT_LAYER_LINES, wxTRANSLATE("Lines"), ExportLayerGroup::General},
    {EXPORT_LAYER_PLOTS, wxTRANSLATE("Plots"), ExportLayerGroup::City},
    {EXPORT_LAYER_BUILDINGS, wxTRANSLATE("Buildings"), ExportLayerGroup::City},
    {EXPORT_LAYER_CITY_WALLS, wxTRANSLATE("City Walls"), ExportLayerGroup::City},
    {EXPORT_LAYER_WALL_TOWERS, wxTRANSLATE("Wall Towers"), ExportLayerGroup::City},
    {EXPORT_LAYER_BRIDGES, wxTRANSLATE("Bridges"), ExportLayerGroup::City},
    {EXPORT_LAYER_LIGHT_SOURCES, wxTRANSLATE("Light Sources"), ExportLayerGroup::General},
    {EXPORT_LAYER_CONTOUR_REGIONS, wxTRANSLATE("Contour Regions"), ExportLayerGroup::Overland},
    {EXPORT_LAYER_WINDROSES, "Windroses", ExportLayerGroup::General},
};

// The label of a group box ("Overland", ...).
constexpr const char* ExportLayerGroupLabel(ExportLayerGroup group)
{
    switch (group) {
    case ExportLayerGroup::Overland: return wxTRANSLATE("Overland");
    case ExportLayerGroup::City: return wxTRANSLATE("City");
    case ExportLayerGroup::Dungeon: return wxTRANSLATE("Dungeon");
    case ExportLayerGroup::General: return wxTRANSLATE("General");
    case ExportLayerGroup::Overlays: return wxTRANSLATE("Overlays");
    }
    return "";
}

// The bits of the layers of a group.
constexpr LayerMask ExportLayerGroupMask(ExportLayerGroup group)
{
    LayerMask mask = 0;
    for (const ExportLayerInfo& info : kExportLayerTable)
        if (info.group == group)
            mask |= LayerBit(info.layer);
    return mask;
}
