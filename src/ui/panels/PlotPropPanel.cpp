/*
 * Sets up the shared area panel for plots, entirely in the constructor.
 */
#include "ui/panels/PlotPropPanel.h"

wxIMPLEMENT_DYNAMIC_CLASS(CPlotPropPanel, wxPanel);

CPlotPropPanel::CPlotPropPanel() : TAreaPropPanel({Outline, Texture, SolidFill}, true)
{
    SetLimits(OutlineSize, 1, 30);
    OmitOutlineStyle();
    WritePixelsOut();
}
