// The options toolbar of the structural tool, shown in the tool options
// pane: the edit operations New, Add and Subtract, the four drawing modes
// (Pen, Rectangle, Ellipse and Polygon Draw), the pens Bezier curve and Line
// with a preview of the pen's stroke, and the shape options panel (given the
// map's units). A new tool drags out rectangles.
#pragma once

#include "items/opening/StructureToolSettings.h"
#include "ui/toolbars/PenShapeToolbar.h"

class CStructureToolbar : public TPenShapeToolbar<CStructureToolSettings>, public TPenPreviewToolbarIds<15103> {
public:
    enum : int { ID_NEW = 15100, ID_ADD, ID_SUBTRACT };

    CStructureToolbar();
    CStructureToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

private:
    wxDECLARE_DYNAMIC_CLASS(CStructureToolbar);
    wxDECLARE_EVENT_TABLE();
};
