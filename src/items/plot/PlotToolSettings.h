// The settings of the plot tool (items/shape/FigureToolSettings.h), with the
// style record's plot tool values: a new tool draws a new plot with the Line
// pen, point by point (DrawShape 3), its polygons of 5 sides. The main frame
// keeps the current record; the plot toolbar edits copies of it and every
// item the tool draws keeps the one it was drawn with.
#pragma once

#include "items/shape/FigureToolSettings.h"

class CPlotToolSettings : public TFigureToolSettings<CPlotToolSettings, &CStyleRecord::PlotTool> {};
