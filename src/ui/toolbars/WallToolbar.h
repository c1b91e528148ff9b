// The options toolbar of the wall tool, shown in the tool options pane: the
// four drawing modes (Pen, Rectangle, Ellipse and Polygon Draw), the pens
// Bezier curve and Line with a preview of the pen's stroke, the shape
// options panel (given the map's units) and Merge. A new tool draws straight
// lines with the pen and merges new walls. The mode follows the record's
// DrawShape; a pen the choice does not offer stays the record's.
#pragma once

#include "items/wall/WallToolSettings.h"
#include "ui/toolbars/PenShapeToolbar.h"

class CWallToolbar : public TPenShapeToolbar<CWallToolSettings>, public TPenPreviewToolbarIds<15700> {
public:
    CWallToolbar();
    CWallToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

private:
    wxDECLARE_DYNAMIC_CLASS(CWallToolbar);
    wxDECLARE_EVENT_TABLE();
};
