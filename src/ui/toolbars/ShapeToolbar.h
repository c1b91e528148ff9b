// The options toolbar of the shape tool, shown in the tool options pane:
// the edit operations New, Add and Subtract, the four drawing modes, the
// pens Bezier curve and Line with a preview of the pen's stroke, and the
// shape options panel (given the map's units). The mode follows the
// record's DrawShape; a new tool drags out rectangles, and "Pen Draw" comes
// back to the pen last chosen.
#pragma once

#include "items/shape/ShapeToolSettings.h"
#include "ui/toolbars/PenShapeToolbar.h"

class CShapeToolbar : public TPenShapeToolbar<CShapeToolSettings>, public TAreaPenShapeToolbarIds<14500> {
public:
    enum { ID_SHAPE_TOOLBAR = 14499 };

    CShapeToolbar();
    CShapeToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

private:
    wxDECLARE_DYNAMIC_CLASS(CShapeToolbar);
    wxDECLARE_EVENT_TABLE();
};
