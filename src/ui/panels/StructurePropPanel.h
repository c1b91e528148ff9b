// The property panel of structures, of the selected structures or of the
// Structural Tool's next structure: below the frame's top rows the sections
// Outline (colour, Size 1 to 30 px and opacity), Texture (sample and picker,
// colour, angle, scale, opacity and blend mode) and Solid Fill (colour and
// opacity), each switched on or off by its header box; at least one of them
// stays on.
#pragma once

#include "items/opening/StructureProperties.h"
#include "ui/panels/AreaPropPanel.h"

enum { ID_STRUCTURE_PANEL = 14999 };

class CStructurePropPanel : public TAreaPropPanel<CStructureProperties> {
public:
    CStructurePropPanel();

    wxDECLARE_DYNAMIC_CLASS(CStructurePropPanel);
};
