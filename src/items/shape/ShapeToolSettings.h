// The settings of the shape tool (items/shape/FigureToolSettings.h), with
// the style record's shape tool values: a new tool drags out rectangles.
#pragma once

#include "items/shape/FigureToolSettings.h"

class CShapeToolSettings : public TFigureToolSettings<CShapeToolSettings, &CStyleRecord::ShapeTool> {};
