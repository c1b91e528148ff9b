// The map projection and its graticule: which projection the map uses, the
// latitude and longitude window and spacing of the graticule, the width of
// the projected area, and how the lines and their angle labels are drawn.
// The document variables keep a copy (in every undo snapshot), and the
// document's projection overlay is one. A plain value record.
#pragma once

#include "records/PropertyValues.h"

#include <cstdint>

class CMapArchive;

class CProjectionSettings {
public:
    // The defaults: equirectangular, the whole globe in steps of 15 degrees,
    // 1500 pixels wide, labels in "DejaVu Serif" 14.
    CProjectionSettings();
    // Every field, the label font whole.
    CProjectionSettings(const CProjectionSettings& other);
    // The label font by masked assignment, every other field whole.
    CProjectionSettings& operator=(const CProjectionSettings& other);
    virtual ~CProjectionSettings() = default;

    // Every field equal, the line colour on all four bytes.
    bool operator==(const CProjectionSettings& other) const;
    bool operator!=(const CProjectionSettings& other) const { return !(*this == other); }

    void SetWidth(int32_t width) { Width = width; }

    // Writes or reads the record into the element the caller has open: the
    // line colour, width, opacity and style, the projection type, the six
    // window values, the width, the label opacity (under LabelShow), the
    // show-label flag (under LabelOpacity) and the label font. A record read
    // is repaired (Repair).
    void Serialize(CMapArchive& archive, int major, int minor);
    // Brings a record from outside into the values the program can draw: a
    // type outside 0..6 becomes 0; the latitude window lies within -90..90
    // and the longitude window within -180..180, each with its bottom or
    // left below its top or right (an empty or reversed window becomes the
    // whole globe that way); intervals and the width are at least 1.
    void Repair();

    int32_t LineWidth = 2;
    int32_t LineOpacity = 80;
    uint32_t LineColor = 0xFF000000u;
    int32_t LineStyle = 0;
    int32_t ProjectionType = 0;  // 0 equirectangular ... 6 azimuthal south pole
    int32_t LatTop = 90;
    int32_t LatBottom = -90;
    int32_t LatInterval = 15;
    int32_t LongLeft = -180;
    int32_t LongRight = 180;
    int32_t LongInterval = 15;
    int32_t Width = 1500;
    CFontProp LabelFont;
    int32_t LabelOpacity = 80;
    bool ShowLabels = true;
};
