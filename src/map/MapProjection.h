// The document's projection overlay: the projection settings and whether the
// graticule is shown. The map file stores it in its "Projection" section
// ahead of the document variables.
#pragma once

#include "map/ProjectionSettings.h"

class CMapProjection : public CProjectionSettings {
public:
    CMapProjection() = default;

    bool IsShown() const { return m_shown; }
    void SetShown(bool shown) { m_shown = shown; }

    // The section "Projection": the shown flag under Show, then the settings.
    void Serialize(CMapArchive& archive, int major, int minor);

private:
    bool m_shown = false;
};
