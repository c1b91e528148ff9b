// The options toolbar of the line tool, shown in the tool options pane: one
// row of the pen choice (Bezier curve, Line, Freehand) with a preview of
// the pen's stroke, a separator and the Merge box. Freehand hides the
// preview and the separator. It has no image buttons and no shape modes;
// each change posts the whole record with the line's item type.
#pragma once

#include "items/line/LineToolSettings.h"
#include "ui/toolbars/PenShapeToolbar.h"

class CLineToolbar : public TPenShapeToolbar<CLineToolSettings> {
public:
    enum : int {
        ID_LINE_TOOLBAR = 11699,
        ID_PEN_LABEL = 11700,
        ID_PEN_TYPE,
        ID_PEN_PREVIEW,
        ID_MERGE,  // 11703
    };

    CLineToolbar();
    CLineToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

protected:
    void ShowPenModeControls(bool pen) override;

private:
    wxDECLARE_DYNAMIC_CLASS(CLineToolbar);
    wxDECLARE_EVENT_TABLE();
};
