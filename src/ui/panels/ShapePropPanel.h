// The property panel of shapes, of the selected shapes or of the Shape
// Tool's next shape: below the frame's top rows the sections Outline
// (colour, Size 1 to 30 px and opacity), Texture (sample and picker, colour,
// angle, scale, opacity and blend mode) and Solid Fill (colour and opacity),
// each switched on or off by its header box; at least one of them stays on.
// The outline's dash style is not shown and goes back as it was.
#pragma once

#include "items/shape/ShapeProperties.h"
#include "ui/panels/AreaPropPanel.h"

enum { ID_SHAPE_PANEL = 14399 };

class CShapePropPanel : public TAreaPropPanel<CShapeProperties> {
public:
    CShapePropPanel();

    wxDECLARE_DYNAMIC_CLASS(CShapePropPanel);
};
