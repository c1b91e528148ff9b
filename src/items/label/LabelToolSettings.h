// The settings of the label tool: how a new label is placed, and the pen
// with which a label along a path is drawn. The main frame keeps the current
// record; the label toolbar edits copies of it.
#pragma once

#include "records/StyleRecord.h"
#include "records/ToolSettings.h"

class CLabelToolSettings : public CToolSettings {
public:
    // Label types of the tool (the label item's own numbering).
    static constexpr int kHorizontal = 0;
    static constexpr int kCustomPath = 1;

    // The base defaults, then the label tool block of the factory record.
    CLabelToolSettings() { LoadDefaults(*CStyleRecord::Factory()); }
    CToolSettings* Clone() const override { return new CLabelToolSettings(*this); }
    // The label panel shows the label type's fields.
    int GetPanelChoice() const override { return LabelType; }
    void Assign(const CToolSettings& from) override { AssignAs(*this, from); }

    void LoadDefaults(const CStyleRecord& style)
    {
        const CStyleRecord::LabelToolBlock& tool = style.LabelTool;
        PenType = tool.PenType;
        FractalAmplitude = tool.FractalAmplitude;
        FractalFactor = tool.FractalFactor;
        AutoAmplitude = tool.AutoAmplitude;
        AutoSegment = tool.AutoSegment;
        Tension = tool.Tension;
        Following = tool.Following;
        LabelType = tool.LabelType;
    }

    int LabelType = kHorizontal;  // 0 Horizontal, 1 Custom Path
};
