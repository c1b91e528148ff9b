// The properties record of a shape: how a closed shape is painted, a solid
// fill, a texture over it and an outline (items/shape/FigureProperties.h),
// "ShapeProp" in the archive. The factory values are the shape block of the
// style record.
#pragma once

#include "items/shape/FigureProperties.h"

class CShapeProperties : public TFigureProperties<CShapeProperties, ItemType::Shape, &CStyleRecord::Shape> {};
