// The settings of the pool tool: the pen, shape and path options of the base
// record, with the tool's defaults (a rectangle dragged out with the mouse).
// The main frame keeps the current record; the pool toolbar edits copies of
// it and every item the tool draws keeps the one it was drawn with.
#pragma once

#include "items/closedarea/RoomToolSettings.h"

class CPoolToolSettings : public CRoomToolSettings {
public:
    // The base defaults, then the pool tool values of the style record,
    // drawn as a dragged shape whatever the record says.
    CPoolToolSettings()
    {
        LoadDefaults(*CStyleRecord::Factory());
        PenType = kPenDragShape;
    }
    CToolSettings* Clone() const override { return new CPoolToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    // The edit operation, the pen and the shape options of the style
    // record's pool tool block, and the ratio every tool shares; no other
    // field changes.
    void LoadDefaults(const CStyleRecord& style) { style.PoolTool.LoadInto(*this); }
};
