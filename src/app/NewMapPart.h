// What a new map made from part of the open map is made of: the routine
// that File > New From > Selection... runs after its dialog, written so
// that a map from an area of the open map can take the same path.
#pragma once

#include "library/MapTheme.h"
#include "map/CanvasProperties.h"
#include "map/MapSettings.h"
#include "map/ShorelineSettings.h"

#include <wx/string.h>

#include <optional>

struct CNewMapPart {
    // Where the canvas of the new map comes from.
    enum class Canvas {
        CurrentMap,      // the open map's, its texture and picture scaled by the factor
        ParentLandmass,  // the look of the landmass holding the selection, no shoreline
        Theme,           // the theme's canvas, shoreline and map settings
        Area,            // the open map's, its picture moved by the area's corner
    };
    // How the copies are placed.
    enum class Placement {
        Centred,       // scaled, the centre of their bounds on the new map's
        AtAreaOrigin,  // scaled, moved by minus the area's corner times the factor
    };

    wxString name;
    // The new map's size before a shoreline is added, pixels.
    int width = 0;
    int height = 0;
    // The scale of the copies (1 is 100 %).
    double factor = 1.0;
    Canvas canvas = Canvas::CurrentMap;
    Placement placement = Placement::Centred;
    // The theme given to the new map, when one is.
    std::optional<CMapTheme> theme;
    // The theme is handed to every copy too.
    bool themeItems = false;
    // Twice the shoreline size is added to each side when the new map shows
    // a shoreline.
    bool growForShoreline = true;
    // The open map's corner of the copied part: the selection's bounds, or
    // the area's.
    int originX = 0;
    int originY = 0;
    // The open map's settings, shoreline and canvas, copied before the new
    // map was made.
    CMapSettings mapSettings;
    CShorelineSettings shoreline;
    CCanvasProperties canvasRecord;
};
