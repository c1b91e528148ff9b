// The settings of the structural tool (items/shape/FigureToolSettings.h),
// with the style record's structure tool values; a new tool drags out
// rectangles (PenType 6). The main frame keeps the current record; the
// structure toolbar edits copies of it and every item the tool draws keeps
// the one it was drawn with.
#pragma once

#include "items/shape/FigureToolSettings.h"

class CStructureToolSettings : public TFigureToolSettings<CStructureToolSettings, &CStyleRecord::StructureTool> {
public:
    CStructureToolSettings() { PenType = kPenDragShape; }
};
