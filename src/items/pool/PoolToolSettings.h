// The settings of the pool tool (items/shape/FigureToolSettings.h), with the
// tool's defaults (a rectangle dragged out with the mouse). The main frame
// keeps the current record; the pool toolbar edits copies of it and every
// item the tool draws keeps the one it was drawn with.
#pragma once

#include "items/shape/FigureToolSettings.h"

class CPoolToolSettings : public TFigureToolSettings<CPoolToolSettings, &CStyleRecord::PoolTool> {
public:
    // The base defaults, then the pool tool values of the style record,
    // drawn as a dragged shape whatever the record says.
    CPoolToolSettings() { PenType = kPenDragShape; }
};
