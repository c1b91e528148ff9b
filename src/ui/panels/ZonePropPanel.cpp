#include "ui/panels/ZonePropPanel.h"

wxIMPLEMENT_DYNAMIC_CLASS(CZonePropPanel, wxPanel);

CZonePropPanel::CZonePropPanel() : TAreaPropPanel({Outline, Texture, SolidFill, SoftEdge}, true)
{
    SetLimits(OutlineSize, 1, 30);
    WritePixelsOut();
}
