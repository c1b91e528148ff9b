// The settings of the label tool: how a new label is placed. The main frame
// keeps the current record; the label toolbar edits copies of it.
#pragma once

#include "records/ToolSettings.h"

class CLabelToolSettings : public CToolSettings {
public:
    // Label types of the tool (the label item's own numbering).
    static constexpr int kHorizontal = 0;
    static constexpr int kCustomPath = 1;

    CToolSettings* Clone() const override { return new CLabelToolSettings(*this); }

    int LabelType = kHorizontal;  // 0 Horizontal, 1 Custom Path
};
