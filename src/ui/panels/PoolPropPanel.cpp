#include "ui/panels/PoolPropPanel.h"

#include <wx/intl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CPoolPropPanel, wxPanel);

CPoolPropPanel::CPoolPropPanel() : TAreaPropPanel({Outline, Texture, SolidFill, SoftEdge}, true)
{
    SetLimits(OutlineSize, 1, 180);
    SetLimits(SoftEdgeSpread, 10, 180);
    OmitOutlineStyle();
    SetOutlineTitle(_("Edge"));
    WritePixelsOut();
    // The pool's own ids: the preview, Save Preset and the Name field from
    // the panel's id + 1, the sections from + 5; plain labels and the boxes
    // static, both Blend Mode labels one id.
    m_previewId = ID_POOL_PANEL + 1;
    m_savePresetId = ID_POOL_PANEL + 2;
    m_nameLabelId = wxID_STATIC;
    m_nameFieldId = ID_POOL_PANEL + 3;
    SetNextId(ID_POOL_PANEL + 5);
    GiveLabelsStaticIds(ID_POOL_PANEL + 23);
}
