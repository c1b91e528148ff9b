// The document's grid object: the grid settings, whether the grid is shown,
// the geometry of its five cell types, the snapping of points to it, and its
// drawing (lines or dots and cell labels) with the cached bitmap of the whole
// map that the view draws on every repaint (drawn afresh for the part shown
// when the map is too large for one bitmap). The map file stores it in its
// "Grid" section ahead of the document variables. The view and the drawing
// tools build short-lived ones from a copy of the document's settings when
// they snap.
#pragma once

#include "map/GridSettings.h"
#include "render/gdiplus/GdiPlusTypes.h"

#include <wx/gdicmn.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Gdiplus {
class Bitmap;
class Graphics;
class GraphicsPath;
}  // namespace Gdiplus

// One cell label as the grid draws it: its text, its left edge and its
// vertical centre in the grid's own pixels (before the shift of DrawGrid).
struct CGridLabel {
    wxString Text;
    double X = 0;
    double Y = 0;
};

class CMapGrid : public CGridSettings {
public:
    CMapGrid();
    // A grid with a copy of the settings, not shown.
    CMapGrid(const CGridSettings& settings);
    // Copies take the settings and the shown flag; the cached bitmap stays
    // with its grid (a copy builds its own when first drawn).
    CMapGrid(const CMapGrid& other);
    CMapGrid& operator=(const CMapGrid& other);
    ~CMapGrid() override;

    bool IsShown() const { return m_shown; }
    void SetShown(bool shown) { m_shown = shown; }
    // A copy of the settings.
    CGridSettings GetSettings() const { return *this; }
    // Takes the settings; the cached bitmap of the old ones goes (the next
    // Draw builds it anew).
    void SetSettings(const CGridSettings& settings);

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

    // Fills the cell under each point (ARGB 0x640000FF) and returns the
    // union of the filled cells' bounds, in the zoomed coordinates of the
    // outlines. A Dot grid fills nothing and returns an empty rectangle.
    Gdiplus::RectF HighlightCells(Gdiplus::Graphics& g, const std::vector<Gdiplus::PointF>& cells,
                                  const wxSize& mapSize, double zoom) const;
    // The closed outline of the cell under the point (its centre as
    // SnapToCellCenter finds it), every coordinate times the zoom.
    void AddRectCellOutline(Gdiplus::GraphicsPath& path, const Gdiplus::PointF& point, const wxSize& mapSize,
                            double zoom) const;
    void AddHexCellOutline(Gdiplus::GraphicsPath& path, const Gdiplus::PointF& point, const wxSize& mapSize,
                           double zoom) const;
    void AddDiamondCellOutline(Gdiplus::GraphicsPath& path, const Gdiplus::PointF& point, const wxSize& mapSize,
                               double zoom) const;
    void AddIsometricCellOutline(Gdiplus::GraphicsPath& path, const Gdiplus::PointF& point, const wxSize& mapSize,
                                 double zoom) const;

    // Renders the whole grid (lines in the line colour and opacity, then the
    // labels) onto target with the top-left corner of its bitmaps at point x
    // scale, truncated; point is multiplied by the scale in place. Inside,
    // everything is shifted right and down by ceil(LineWidth x scale / 2) so
    // that the lines on the grid's top and left edges are whole. Only the
    // part of the grid within the target's visible clip bounds is drawn,
    // through bitmaps of that part's size (in bands when it is more than one
    // bitmap may hold), so a grid of any size shows in a tile or a window.
    // exact rounds the sizes up and keeps the pixels of that part whole (the
    // export: a tile's pixels are those of the whole image there); otherwise
    // the target's clip itself is also kept.
    void DrawGrid(Gdiplus::Graphics& target, Gdiplus::PointF& point, bool exact, double scale) const;
    // Builds the cached bitmap anew for a map of mapSize (whoever changes the
    // settings or the map size calls it).
    void RenderToBitmap(const wxSize& mapSize);
    // Draws the cached bitmap, unscaled, with the grid area centred in the
    // map; builds it first when there is none or when it was built for a map
    // of another size. When the size guard refuses the cache, the target's
    // clip is drawn afresh through DrawGrid at the same place.
    void Draw(Gdiplus::Graphics& target, const wxSize& mapSize);
    // The cached bitmap (null before the first build, or when the size guard
    // refused it).
    Gdiplus::Bitmap* GetCachedBitmap() const { return m_cache.get(); }
    // The phase that makes a dashed line drawn one cell side at a time start
    // each side alike: for the pen width and the side length, by LineStyle.
    double GetDashOffset(double penWidth, double sideLength) const;
    // The number format of the labels for a grid of that many columns and
    // rows ("%02d", "%03d" past 99, "%04d" past 999), and a label's text.
    static wxString LabelNumberFormat(int64_t columns, int64_t rows);
    wxString LabelText(const wxString& numberFormat, int64_t column, int64_t row) const;
    // The labels the grid draws at that scale, in drawing order (none when
    // labels are off or for a Dot grid).
    std::vector<CGridLabel> ListLabels(double scale) const;

private:
    bool m_shown = false;
    // Built and dropped by whoever renders; also from const drawing paths.
    std::unique_ptr<Gdiplus::Bitmap> m_cache;
};
