// The document's grid object: the grid settings, whether the grid is shown
// and (later) its cached picture and geometry. The map file stores it in its
// "Grid" section ahead of the document variables.
#pragma once

#include "map/GridSettings.h"
#include "render/gdiplus/GdiPlus.h"

#include <wx/gdicmn.h>

class CMapGrid : public CGridSettings {
public:
    CMapGrid() = default;

    bool IsShown() const { return m_shown; }
    void SetShown(bool shown) { m_shown = shown; }
    // A copy of the settings.
    CGridSettings GetSettings() const { return *this; }

    // The point moved onto the nearest grid line or dot, and the centre of
    // the grid cell under the point; the point unchanged when bypass is set
    // or the point lies outside the grid area (the grid centred in the map).
    Gdiplus::PointF SnapToGrid(const Gdiplus::PointF& point, const wxSize& mapSize, bool bypass);
    Gdiplus::PointF SnapToCellCenter(const Gdiplus::PointF& point, const wxSize& mapSize, bool bypass);

    // The section "Grid": the shown flag under Show, then the settings.
    void Serialize(CMapArchive& archive, int major, int minor);

private:
    bool m_shown = false;
};
