// The layers of the map export and printing: one bit of the layer mask
// (LayerMask, Item.h) each. The bit numbers are those of the export
// settings and the per-layer export's file names; they are not item type
// codes. Links have no layer: the export never draws them.
#pragma once

#include "items/base/Item.h"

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
