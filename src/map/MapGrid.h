// The document's grid object: the grid settings, whether the grid is shown,
// the geometry of its five cell types and the snapping of points to it. The
// map file stores it in its "Grid" section ahead of the document variables.
// The view and the drawing tools build short-lived ones from a copy of the
// document's settings when they snap.
#pragma once

#include "map/GridSettings.h"
#include "render/gdiplus/GdiPlusTypes.h"

#include <wx/gdicmn.h>

#include <vector>

class CMapGrid : public CGridSettings {
public:
    CMapGrid() = default;
    // A grid with a copy of the settings, not shown.
    CMapGrid(const CGridSettings& settings) : CGridSettings(settings) {}

    bool IsShown() const { return m_shown; }
    void SetShown(bool shown) { m_shown = shown; }
    // A copy of the settings.
    CGridSettings GetSettings() const { return *this; }

    // The section "Grid": the shown flag under Show, then the settings.
    void Serialize(CMapArchive& archive, int major, int minor);

    // The grid area of Width x Height is centred in the map: points strictly
    // inside it snap, points on its border or outside it never do. Points are
    // map coordinates; the map size is the map's width and height in pixels.

    // The point moved onto the nearest grid line, hex edge or dot within the
    // grid type's tolerance. Unchanged when bypass is set, outside the grid
    // area, for an unknown grid type, or when a spacing or the unit height
    // gives no cell of at least one pixel.
    Gdiplus::PointF SnapToGrid(const Gdiplus::PointF& point, const wxSize& mapSize, bool bypass) const;
    // The centre of the cell under the point (a Dot grid: the dot within
    // tolerance, as SnapToGrid). Unchanged in the same cases as SnapToGrid.
    Gdiplus::PointF SnapToCellCenter(const Gdiplus::PointF& point, const wxSize& mapSize, bool bypass) const;
    // The centres of the cells the straight line from `from` to `to` crosses,
    // in order from `from`, each once in a row; points of the line outside
    // the grid area add none.
    std::vector<Gdiplus::PointF> GetCellsAlongLine(const Gdiplus::PointF& from, const Gdiplus::PointF& to,
                                                   const wxSize& mapSize) const;

private:
    bool m_shown = false;
};
