// The options toolbar of the plot tool, shown in the tool options pane: the
// edit operations New, Add and Subtract, the four drawing modes (Pen,
// Rectangle, Ellipse and Polygon Draw), the pens Bezier curve and Line with
// a preview of the pen's stroke, the shape options panel (given the map's
// units) and Following. A new tool draws with the Line pen.
#pragma once

#include "items/plot/PlotToolSettings.h"
#include "ui/toolbars/PenShapeToolbar.h"

class CPlotToolbar : public TPenShapeToolbar<CPlotToolSettings>, public TAreaPenShapeToolbarIds<12700> {
public:
    // Following comes right after the shape panel.
    enum : int { ID_FOLLOWING_CHECK = ID_SHAPE_PANEL + 1 };

    CPlotToolbar();
    CPlotToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

private:
    wxDECLARE_DYNAMIC_CLASS(CPlotToolbar);
    wxDECLARE_EVENT_TABLE();
};
