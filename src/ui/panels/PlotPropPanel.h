// The property panel of plots, of the selected plots or of the Plot Tool's
// next plot: below the frame's top rows the sections Outline (colour, Size
// 1 to 30 px and opacity), Texture (sample and picker, colour, angle, scale,
// opacity and blend mode) and Solid Fill (colour and opacity), each switched
// on or off by its header box; at least one of them stays on. The outline's
// dash style and texture, the texture's wrap and the fill's style are not
// shown and go back unchanged.
#pragma once

#include "items/plot/PlotProperties.h"
#include "ui/panels/AreaPropPanel.h"

enum { ID_PLOT_PANEL = 12599 };

class CPlotPropPanel : public TAreaPropPanel<CPlotProperties> {
public:
    CPlotPropPanel();

    wxDECLARE_DYNAMIC_CLASS(CPlotPropPanel);
};
