// The options toolbar of the transform tool, shown in the tool options pane.
// It has no controls yet: it keeps what the pane hands over (see
// ui/toolbars/OptionsToolbarStandIn.h), the selection record with the
// selection state and the map's units.
#pragma once

#include "ui/toolbars/OptionsToolbarStandIn.h"
#include "records/ToolSettings.h"

class CTransformToolbar : public COptionsToolbarStandIn<CSelectionToolSettings> {
public:
    using COptionsToolbarStandIn<CSelectionToolSettings>::COptionsToolbarStandIn;

    void SetSettings(const CSelectionToolSettings& record, bool hasSelection, int selectionKind,
                     const wxString& worldUnit, double resolution, double worldUnitValue, double mapUnit)
    {
        Store(record);
        m_handOver.HasSelection = hasSelection;
        m_handOver.SelectionKind = selectionKind;
        m_handOver.WorldUnit = worldUnit;
        m_handOver.Resolution = resolution;
        m_handOver.WorldUnitValue = worldUnitValue;
        m_handOver.MapUnit = mapUnit;
    }
    bool HandOver(const CToolSettings& record, const ToolbarHandOver& handOver) override
    {
        const CSelectionToolSettings* fit = Fit(record);
        if (fit)
            SetSettings(*fit, handOver.HasSelection, handOver.SelectionKind, handOver.WorldUnit, handOver.Resolution,
                        handOver.WorldUnitValue, handOver.MapUnit);
        return fit != nullptr;
    }
    // The selection state and units of the last SetSettings.
    const ToolbarHandOver& GetHandOver() const { return m_handOver; }

private:
    ToolbarHandOver m_handOver;
};
