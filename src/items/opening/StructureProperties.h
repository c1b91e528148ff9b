// The properties record of a structure: how the closed block is painted, a
// solid fill, a texture over it and an outline (items/shape/FigureProperties.h),
// "StructureProp" in the archive. The factory values are the structure block
// of the style record: a light grey fill, a hidden "Dots.png" texture and a
// black outline 5 wide.
#pragma once

#include "items/shape/FigureProperties.h"

class CStructureProperties
    : public TFigureProperties<CStructureProperties, ItemType::Structure, &CStyleRecord::Structure> {};
