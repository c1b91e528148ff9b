// The settings of the building tool: besides the pen and shape options of
// the base record, the building's draw style (its shape kind) and whether
// the shape is turned a quarter (its special ends at the top and bottom).
// The main frame keeps the current record; the building toolbar edits
// copies of it.
#pragma once

#include "records/ToolSettings.h"

class CStyleRecord;

class CBuildingToolSettings : public CToolSettings {
public:
    // The draw styles that join the building to others and so are never
    // placed by a single click.
    static constexpr int kIntersect = 3;
    static constexpr int kMiterIntersect = 6;

    // The base defaults, then the building-tool values of the style record:
    // buildings are dragged out as shapes.
    CBuildingToolSettings();
    CToolSettings* Clone() const override { return new CBuildingToolSettings(*this); }
    // The building panel shows the draw style's fields.
    int GetPanelChoice() const override { return DrawStyle; }

    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    // Sets the draw style, the rotate flag, the pen and edit operation and
    // the shape options from the style record's building-tool block; no
    // other field changes.
    void LoadDefaults(const CStyleRecord& style);

    // The same drawing: the draw style, the shape options and the rotate
    // flag (not the pen, the edit operation, the size units or the base
    // fields the building toolbar leaves alone).
    bool operator==(const CBuildingToolSettings& other) const;

    // The press alone places the building: fixed size, and a draw style
    // that joins it to no other building.
    bool IsPlacedByOneClick() const override
    {
        return FixedSize && DrawStyle != kIntersect && DrawStyle != kMiterIntersect;
    }

    int DrawStyle = 0;
    bool Rotated = false;
};
