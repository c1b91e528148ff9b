// The settings of the light source tool: the shape pen with an ellipse of
// the fixed size 100 x 100 drawn from its centre (so that one click places
// a light), the edit operation, polygon sides and fixed ratio of the style
// record's shape tool and a 1:1 ratio. The main frame keeps the current
// record; the light source toolbar keeps the copy it was handed and every
// item the tool draws keeps the one it was drawn with.
#pragma once

#include "records/StyleRecord.h"
#include "records/ToolSettings.h"

class CLightSourceToolSettings : public CToolSettings {
public:
    CLightSourceToolSettings()
    {
        const CStyleRecord::ShapeToolBlock& shape = CStyleRecord::Factory()->ShapeTool;
        PenType = kPenDragShape;
        DrawShape = 1;
        FromCenter = true;
        FixedSize = true;
        FixedWidth = 100;
        FixedHeight = 100;
        EditOperation = shape.EditOperation;
        PolygonSides = shape.PolygonSides;
        FixedRatio = shape.FixedRatio;
        RatioWidth = 1;
        RatioHeight = 1;
    }
    CToolSettings* Clone() const override { return new CLightSourceToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }
};
