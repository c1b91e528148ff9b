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

// The range of a map's width and height, and of its resolution, that the
// new-map dialog keeps and a map file is brought into.
inline constexpr int kMinMapSizePx = 500;
inline constexpr int kMaxMapSizePx = 20000;
// Above this width or height (strictly) the new-map dialog asks whether the
// user wants so large a map.
inline constexpr int kLargeMapWarningPx = 9000;
inline constexpr double kMinResolution = 10.0;   // pixels per inch
inline constexpr double kMaxResolution = 5000.0;
// Inches in a centimetre (1 / 2.54): every inch/centimetre conversion.
inline constexpr double kInchesPerCentimetre = 0.3937007874015748;

// A length in a unit at a resolution (pixels per inch) in pixels, and back.
double ToPixels(double value, int lengthUnit, double resolution);
double FromPixels(double pixels, int lengthUnit, double resolution);
// A resolution in a density unit in pixels per inch, and back.
double ToPixelsPerInch(double value, int densityUnit);
double FromPixelsPerInch(double pixelsPerInch, int densityUnit);

// One row of the map size presets: the paper sizes and the two 2:1 sheets,
// in inches or millimetres (lengthUnit), upright or lying as listed.
struct MapSizePreset {
    int32_t Id;
    const char* Name;  // rows 0 to 2 are translated where shown
    double Width;
    double Height;
    int32_t Unit;
};
inline constexpr int kMapSizePresetCount = 10;
extern const MapSizePreset kMapSizePresets[kMapSizePresetCount];
// The preset's name as the user sees it.
wxString GetMapSizePresetName(int id);
// The first preset row (1 to 9) whose size the map size matches at the
// resolution, either way round, within 0.1 of the row's unit (strictly); 0
// when none does.
int MatchPresetSize(const wxSize& size, double resolution);
// Landscape when the map is wider than high, else portrait.
inline int32_t OrientationOf(const wxSize& size)
{
    return size.GetWidth() > size.GetHeight() ? ORIENTATION_LANDSCAPE : ORIENTATION_PORTRAIT;
}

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
    // WorldUnitValue, MapUnit, Orientation. The same in every format. What a
    // file holds is brought into range: a side into 1 to kMaxMapSizePx, the
    // resolution into kMinResolution to kMaxResolution, a world unit value or
    // map unit of 0 or less to kSmallestScaleValue, units, preset and
    // orientation into their enumerations; a non-finite double refuses the
    // file. A size that IsShowableSize refuses marks the archive damaged and
    // leaves Size as it was.
    void Serialize(CMapArchive& archive);

    // Whether the map view can ever show a map of this size in pixels: it
    // draws the map through one bitmap of the map's own size at every zoom
    // (the zoom scales only the copy on the window), which must pass the
    // bitmap guard (Gdiplus::Bitmap::IsAllocatable). A side of 0 or less
    // counts as one pixel: an empty map shows nothing but breaks nothing.
    static bool IsShowableSize(const wxSize& size);
    // The smallest world unit value and map unit a file gives (the least the
    // dialog shows with two decimals).
    static constexpr double kSmallestScaleValue = 0.01;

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
