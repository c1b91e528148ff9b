// How large a map is and in which units people see it: the size in pixels,
// the paper-size preset it came from, the units of the width, the height and
// the scale distance, the orientation, the resolution and the world scale
// (how many pixels stand for how many world units). The document keeps one
// in its document variables; themes, templates and the items that turn
// pixels into physical or world lengths keep copies. A plain value: copied
// whole, compared exactly.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>

class CMapArchive;
class CStyleRecord;

// Units of lengths shown to the user.
enum LengthUnit : int32_t {
    LENGTH_PIXELS = 0,
    LENGTH_INCHES = 1,
    LENGTH_CENTIMETERS = 2,
    LENGTH_MILLIMETERS = 3,
};

// Units in which the resolution is shown.
enum DensityUnit : int32_t {
    DENSITY_PIXELS_PER_INCH = 0,
    DENSITY_PIXELS_PER_CENTIMETER = 1,
    DENSITY_PIXELS_PER_MILLIMETER = 2,
};

enum MapOrientation : int32_t {
    ORIENTATION_PORTRAIT = 0,
    ORIENTATION_LANDSCAPE = 1,
};

// The largest zoom of the map view: its zoom steps, zoom boxes and the Zoom
// To dialog stop there.
inline constexpr double kMaxViewZoom = 20.0;

class CMapSettings {
public:
    // The map-settings defaults of the default style record: 10 x 10 pixels,
    // landscape, 300 pixels per inch, 100 pixels to 1 "mi".
    CMapSettings();
    // Copies the style record's map-settings block.
    void InitFromStyle(const CStyleRecord& style);

    // Every field equal; the doubles exactly (a NaN is never equal), the
    // world unit text exactly.
    bool operator==(const CMapSettings& other) const;
    bool operator!=(const CMapSettings& other) const { return !(*this == other); }

    // The section "Map": SizePreset, SizeWX, the three length units (all
    // under SizeUnit), ResolutionUnit, Resolution, WorldUnit (index 0),
    // WorldUnitValue, MapUnit, Orientation. The same in every format. A
    // negative side reads as 0; a size that IsShowableSize refuses marks the
    // archive damaged and leaves Size as it was.
    void Serialize(CMapArchive& archive);

    // Whether the map view can ever show a map of this size in pixels: it
    // draws the map through one bitmap of the map's own size at every zoom
    // (the zoom scales only the copy on the window), which must pass the
    // bitmap guard (Gdiplus::Bitmap::IsAllocatable). A side of 0 or less
    // counts as one pixel: an empty map shows nothing but breaks nothing.
    static bool IsShowableSize(const wxSize& size);

    int32_t SizePreset = 0;  // row of the size preset table, 0 = "Custom"
    wxSize Size{10, 10};     // pixels
    int32_t WidthUnit = LENGTH_PIXELS;
    int32_t HeightUnit = LENGTH_PIXELS;
    int32_t DistanceUnit = LENGTH_PIXELS;
    int32_t Orientation = ORIENTATION_LANDSCAPE;
    int32_t ResolutionUnit = DENSITY_PIXELS_PER_INCH;
    double Resolution = 300.0;     // pixels per inch
    double WorldUnitValue = 1.0;   // world units that MapUnit pixels stand for
    double MapUnit = 100.0;        // pixels
    wxString WorldUnit{wxS("mi")};
};
