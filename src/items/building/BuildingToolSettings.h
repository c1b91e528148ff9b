// The settings of the building tool: besides the pen and shape options of
// the base record, the building's draw style (its shape kind) and whether
// the shape is turned a quarter (its special ends at the top and bottom).
// The main frame keeps the current record; the building toolbar edits
// copies of it.
#pragma once

#include "records/ToolSettings.h"

class CBuildingToolSettings : public CToolSettings {
public:
    // The draw styles that join the building to others and so are never
    // placed by a single click.
    static constexpr int kIntersect = 3;
    static constexpr int kMiterIntersect = 6;

    CToolSettings* Clone() const override { return new CBuildingToolSettings(*this); }

    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    // The press alone places the building: fixed size, and a draw style
    // that joins it to no other building.
    bool IsPlacedByOneClick() const
    {
        return FixedSize && DrawStyle != kIntersect && DrawStyle != kMiterIntersect;
    }

    int DrawStyle = 0;
    bool Rotated = false;
};
