// The settings of the tools that draw closed figures (shapes, structures,
// pools):
// whether the drawn outline makes a new figure or is added to or cut out of
// one (EditOperation), whether it is dragged out as a rectangle, an ellipse
// or a polygon or drawn with the pen (DrawShape, with PenType 6 for a
// dragged box, 1 or 3 for the pen), the polygon's sides and the ratio, size
// and from-centre options of the box. The factory values are the type's
// tool block of the style record (Block). The main frame keeps the current
// record; the tool's toolbar edits copies of it and every item the tool
// draws keeps the one it was drawn with.
#pragma once

#include "records/StyleRecord.h"
#include "records/ToolSettings.h"

template <class Self, auto Block>
class TFigureToolSettings : public CToolSettings {
public:
    // The base defaults, then the style record's tool values.
    TFigureToolSettings() { LoadDefaults(*CStyleRecord::Factory()); }
    CToolSettings* Clone() const override { return new Self(static_cast<const Self&>(*this)); }
    void Assign(const CToolSettings& from) override { AssignAs(static_cast<Self&>(*this), from); }

    // The eight style fields of the style record (pen, edit operation,
    // shape, sides, fixed ratio with its pair, from centre); the others stay.
    void LoadDefaults(const CStyleRecord& style) { (style.*Block).LoadInto(*this); }

    // Equal in the eight style fields; the fixed size and the rest of the
    // base do not count.
    bool operator==(const TFigureToolSettings& other) const
    {
        return PenType == other.PenType && EditOperation == other.EditOperation && DrawShape == other.DrawShape &&
               PolygonSides == other.PolygonSides && FixedRatio == other.FixedRatio &&
               RatioWidth == other.RatioWidth && RatioHeight == other.RatioHeight && FromCenter == other.FromCenter;
    }
    bool operator!=(const TFigureToolSettings& other) const { return !(*this == other); }
};
