// The settings of the wall tower tool: the outline of new towers (DrawShape
// 0 a square, 1 a circle, 2 a regular polygon of PolygonSides corners). The
// main frame keeps the current record; the wall tower toolbar edits copies
// of it and every tower keeps the one it was placed with.
#pragma once

#include "records/ToolSettings.h"

class CStyleRecord;

class CWallTowerToolSettings : public CToolSettings {
public:
    // The base defaults, then the wall tower shape and sides of the style
    // record.
    CWallTowerToolSettings();
    CToolSettings* Clone() const override { return new CWallTowerToolSettings(*this); }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    // DrawShape and PolygonSides from the style record; nothing else.
    void SetFromStyleRecord(const CStyleRecord& style);

    // Only DrawShape and PolygonSides count.
    bool operator==(const CWallTowerToolSettings& other) const
    {
        return DrawShape == other.DrawShape && PolygonSides == other.PolygonSides;
    }
    bool operator!=(const CWallTowerToolSettings& other) const { return !(*this == other); }
};
