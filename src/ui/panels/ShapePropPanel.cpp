/*
 * Configures the shared area panel template for shapes: its sections and limits.
 */
#include "ui/panels/ShapePropPanel.h"

wxIMPLEMENT_DYNAMIC_CLASS(CShapePropPanel, wxPanel);

CShapePropPanel::CShapePropPanel() : TAreaPropPanel({Outline, Texture, SolidFill}, true)
{
    SetLimits(OutlineSize, 1, 30);
    OmitOutlineStyle();
    WritePixelsOut();
}
