#include "ui/panels/ZonePropPanel.h"

wxIMPLEMENT_DYNAMIC_CLASS(CZonePropPanel, wxPanel);

CZonePropPanel::CZonePropPanel() : TAreaPropPanel({Outline, Texture, SolidFill, SoftEdge}, true)
{
    SetLimits(OutlineSize, 1, 30);
    WritePixelsOut();
    // Plain labels static: the controls follow on from the Name field's id.
    GiveLabelsStaticIds();
}
