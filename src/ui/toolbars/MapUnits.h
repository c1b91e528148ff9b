// Sizes in the map's units, as the options toolbars take them: pixels,
// inches, centimetres, millimetres and the map's world unit. An inch is the
// map's resolution in pixels; mapUnit pixels stand for worldUnitValue world
// units.
#pragma once

enum : int { MAP_UNIT_PX = 0, MAP_UNIT_IN, MAP_UNIT_CM, MAP_UNIT_MM, MAP_UNIT_WORLD };

struct CMapScale {
    double Resolution = 300.0;
    double WorldUnitValue = 0.0;
    double MapUnit = 0.0;
};

// A value in the unit as map pixels, and back. Pixels, any other unit, a
// scale of zero or no number, and a result that is no number leave the
// value as it is.
double MapUnitToPixels(int unit, double value, const CMapScale& scale);
double PixelsToMapUnit(int unit, double pixels, const CMapScale& scale);
