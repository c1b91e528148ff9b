// The settings of the stairs tool: which kind of stairs it draws. The main
// frame keeps the current record; the stairs toolbar edits copies of it.
#pragma once

#include "records/ToolSettings.h"

class CStairsToolSettings : public CToolSettings {
public:
    static constexpr int kSegment = 0;   // drawn along a path with the pen
    static constexpr int kSpiral = 1;    // placed by a series of clicks
    static constexpr int kPlatform = 2;  // placed by a series of clicks

    CToolSettings* Clone() const override { return new CStairsToolSettings(*this); }

    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    int StairsKind = kSegment;
};
