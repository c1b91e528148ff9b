// The options toolbar of the path tool, shown in the tool options pane: the
// four drawing modes (Pen, Rectangle, Ellipse and Polygon Draw), the pens
// Bezier curve, Line and Freehand with a preview of the pen's stroke
// (hidden for Freehand and while a shape is drawn), the shape options panel
// (given the map's units), Merge and Following (hidden while a shape is
// drawn). A new tool draws Bezier curves with the pen and merges new paths;
// "Pen Draw" brings back the pen last chosen, the Line until one was.
#pragma once

#include "items/path/PathToolSettings.h"
#include "ui/toolbars/PenShapeToolbar.h"

class CPathToolbar : public TPenShapeToolbar<CPathToolSettings>, public TPenPreviewToolbarIds<12500> {
public:
    CPathToolbar();
    CPathToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

private:
    wxDECLARE_DYNAMIC_CLASS(CPathToolbar);
    wxDECLARE_EVENT_TABLE();
};
