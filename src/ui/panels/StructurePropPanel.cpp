/*
 * Sets up the shared area panel entirely in its constructor, with no method overridden.
 */
#include "ui/panels/StructurePropPanel.h"

wxIMPLEMENT_DYNAMIC_CLASS(CStructurePropPanel, wxPanel);

CStructurePropPanel::CStructurePropPanel() : TAreaPropPanel({Outline, Texture, SolidFill}, true)
{
    SetLimits(OutlineSize, 1, 30);
    OmitOutlineStyle();
    WritePixelsOut();
}
