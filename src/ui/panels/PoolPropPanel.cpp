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
}
