// The options toolbar of the edit-shape tool, shown in the tool options
// pane. It has no controls yet: it keeps what the pane hands over (see
// ui/toolbars/OptionsToolbarStandIn.h), the record and three flags
// (anything is selected, the selected item has shape control points, it is
// an open path that can branch).
#pragma once

#include "ui/toolbars/OptionsToolbarStandIn.h"
#include "records/ToolSettings.h"

class CPointsEditToolbar : public COptionsToolbarStandIn<CPointsEditToolSettings> {
public:
    using COptionsToolbarStandIn<CPointsEditToolSettings>::COptionsToolbarStandIn;

    void SetSettings(const CPointsEditToolSettings& record, bool hasSelection, bool hasShapeControlPoints,
                     bool canBranch)
    {
        Store(record);
        m_hasSelection = hasSelection;
        m_hasShapeControlPoints = hasShapeControlPoints;
        m_canBranch = canBranch;
    }
    bool HandOver(const CToolSettings& record, const ToolbarHandOver& handOver) override
    {
        const CPointsEditToolSettings* fit = Fit(record);
        if (fit)
            SetSettings(*fit, handOver.HasSelection, handOver.SelectedHasShapeControlPoints,
                        handOver.SelectedIsOpenPath);
        return fit != nullptr;
    }
    bool GetHasSelection() const { return m_hasSelection; }
    bool GetHasShapeControlPoints() const { return m_hasShapeControlPoints; }
    bool GetCanBranch() const { return m_canBranch; }

private:
    bool m_hasSelection = false;
    bool m_hasShapeControlPoints = false;
    bool m_canBranch = false;
};
