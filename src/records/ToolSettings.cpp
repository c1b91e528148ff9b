#include "records/ToolSettings.h"

#include "records/StyleRecord.h"

CZoomToolSettings::CZoomToolSettings()
{
    // Every view context holds a zoom record, and every item a view context:
    // the style record is built once, not with each of them.
    static const CStyleRecord::ZoomToolBlock defaults = CStyleRecord::Factory()->ZoomTool;
    Zoom = defaults.Zoom;
    BoxZoom = defaults.BoxZoom;
}

void CZoomToolSettings::SetFromStyle(const CStyleRecord& style)
{
    Zoom = style.ZoomTool.Zoom;
    BoxZoom = style.ZoomTool.BoxZoom;
}

CPointsEditToolSettings::CPointsEditToolSettings()
{
    // Carried by every view context: the style record is built once.
    static const std::shared_ptr<const CStyleRecord> style = CStyleRecord::Factory();
    LoadDefaults(*style);
}

void CPointsEditToolSettings::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::PointsEditBlock& block = style.PointsEdit;
    EditMode = block.PointAction;
    PointSet = block.PointSet;
    LinkBezierControls = block.LinkBezierControls;
    ShowAllBezierControls = block.ShowAllBezierControls;
    block.Pen.LoadInto(*this, false);
}
