// The options toolbar of the bridge tool, shown in the tool options pane:
// "Pen" with its one entry "Line" and a preview of the pen's stroke, a
// separator and Merge. A bridge is always drawn with the line pen: the
// entry sets it whatever pen the record held. Each change posts one whole
// copy of the record to the main frame; showing a record posts nothing.
#pragma once

#include "items/bridge/BridgeToolSettings.h"
#include "ui/toolbars/PenShapeToolbar.h"

class CBridgeToolbar : public TPenShapeToolbar<CBridgeToolSettings> {
public:
    enum : int {
        ID_BRIDGE_TOOLBAR = 9399,
        ID_PEN_LABEL,
        ID_PEN_TYPE,
        ID_PEN_PREVIEW,
        ID_MERGE,
    };

    CBridgeToolbar();
    CBridgeToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    wxChoice* GetPenTypeChoice() const { return m_penTypeChoice; }
    CPenPreviewStatic* GetPenPreview() const { return m_penPreview; }
    wxCheckBox* GetMergeCheck() const { return m_mergeCheck; }
    // The vertical line between the pen and Merge.
    wxStaticLine* GetSeparator() const { return m_mergeSeparator; }

private:
    wxDECLARE_DYNAMIC_CLASS(CBridgeToolbar);
    wxDECLARE_EVENT_TABLE();
};
