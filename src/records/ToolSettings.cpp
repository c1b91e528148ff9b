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
