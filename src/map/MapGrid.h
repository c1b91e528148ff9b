// The document's grid object: the grid settings, whether the grid is shown
// and (later) its cached picture and geometry. The map file stores it in its
// "Grid" section ahead of the document variables.
#pragma once

#include "map/GridSettings.h"

class CMapGrid : public CGridSettings {
public:
    CMapGrid() = default;

    bool IsShown() const { return m_shown; }
    void SetShown(bool shown) { m_shown = shown; }
    // A copy of the settings.
    CGridSettings GetSettings() const { return *this; }

    // The section "Grid": the shown flag under Show, then the settings.
    void Serialize(CMapArchive& archive, int major, int minor);

private:
    bool m_shown = false;
};
