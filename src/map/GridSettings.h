// How the map grid looks: its type and cell sizes, its lines, its cell labels
// and the size of the area it covers (centred in the map). The document
// variables keep one (saved with the map, copied into every undo snapshot),
// the document's grid object is one, and themes, templates, the grid options
// dialog and its preview hold their own. A plain value record; lengths are
// map pixels at zoom 1, percentages 0 to 100.
#pragma once

#include "records/PropertyValues.h"

#include <cstdint>

class CMapArchive;

enum GridType : int32_t {
    GRID_RECTANGLE = 0,
    GRID_HEX = 1,
    GRID_DIAMOND = 2,
    GRID_ISOMETRIC = 3,
    GRID_DOT = 4,
};

class CGridSettings {
public:
    // The defaults; the label font is "DejaVu Serif" 14, black.
    CGridSettings();
    // Every field, the label font whole.
    CGridSettings(const CGridSettings& other);
    CGridSettings& operator=(const CGridSettings& other);
    virtual ~CGridSettings() = default;

    // Every field equal, Width, Height and the label font included.
    bool operator==(const CGridSettings& other) const;
    bool operator!=(const CGridSettings& other) const { return !(*this == other); }

    // Width and Height together (new maps pass the map size).
    void SetGridSize(int32_t width, int32_t height);

    void SetCellClip(bool clip) { CellClip = clip; }
    bool GetCellClip() const { return CellClip; }
    void SetLabelSeparator(int32_t separator) { LabelSeparator = separator; }
    int32_t GetLabelSeparator() const { return LabelSeparator; }
    void SetLabelXStart(int32_t start) { LabelXStart = start; }
    int32_t GetLabelXStart() const { return LabelXStart; }
    void SetLabelYStart(int32_t start) { LabelYStart = start; }
    int32_t GetLabelYStart() const { return LabelYStart; }

    // Writes or reads the record into the element the caller has open. The
    // unit (0.20), separator (0.22), anti-aliasing (0.23), cell clip and label
    // start values (0.25) are read only from the formats that have them;
    // reading stops before the first one the file lacks, and the label font
    // is read in every format.
    void Serialize(CMapArchive& archive, int major, int minor);

    int32_t SizeUnit = 0;  // display unit of the options dialog: 0 px, 1 in, 2 cm, 3 mm
    int32_t HorSpace = 100;
    int32_t VertSpace = 100;
    int32_t UnitHeight = 100;
    int32_t LineWidth = 4;
    int32_t DotSize = 4;
    int32_t LineOpacity = 80;
    bool IsoVert = false;
    bool AntiAlias = true;
    uint32_t LineColor = 0xFF000000u;
    int32_t LineStyle = 1;  // dash style: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    int32_t Type = GRID_RECTANGLE;
    int32_t HexOrientation = 0;  // 0 pointy-top in rows, 1 flat-top in columns
    int32_t Width = 0;
    int32_t Height = 0;
    CFontProp LabelFont;
    int32_t LabelOpacity = 80;
    int32_t LabelAlign = 0;  // 0 top, 1 centre, 2 bottom
    bool LabelShow = false;
    bool CellClip = true;
    int32_t LabelSeparator = 0;  // 0 " ", 1 ",", 2 "-"
    int32_t LabelXStart = 0;
    int32_t LabelYStart = 0;
};
