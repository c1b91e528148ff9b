#include "maprender/PrintPageGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A count of pages from a quotient; counts beyond an int's reach are refused
// by the caller, so an absurd layout never overflows.
int CeilCount(double quotient)
{
    const double count = std::ceil(quotient);
    if (!(count > 0.0))
        return 0;
    return count < double(std::numeric_limits<int>::max() / 65536) ? int(count) : -1;
}

}  // namespace

CPrintPageGrid::CPrintPageGrid(const CPrintPlacement& layout, int mapWidth, int mapHeight, double resolution,
                               const PrinterPage& printer)
{
    const double scale = layout.GetScale();
    m_tiling = layout.IsTiling();
    m_left = layout.GetLeft();
    m_top = layout.GetTop();
    m_tileWidth = std::max(1, layout.GetTileWidth());
    m_tileHeight = std::max(1, layout.GetTileHeight());
    const bool positive = mapWidth > 0 && mapHeight > 0 && resolution > 0.0 && scale > 0.0 && printer.dpiX > 0.0 &&
                          printer.dpiY > 0.0 && printer.width > 0.0 && printer.height > 0.0 &&
                          std::isfinite(scale) && std::isfinite(resolution) && std::isfinite(m_left) &&
                          std::isfinite(m_top) &&
                          (!m_tiling || (layout.GetTileWidth() > 0 && layout.GetTileHeight() > 0));
    if (!positive)
        return;
    const double w = std::trunc(scale * mapWidth), h = std::trunc(scale * mapHeight);
    if (w > double(std::numeric_limits<int>::max()) || h > double(std::numeric_limits<int>::max()))
        return;
    m_printedWidth = int(w);
    m_printedHeight = int(h);
    m_pageWidth = printer.width * resolution / printer.dpiX;
    m_pageHeight = printer.height * resolution / printer.dpiY;
    int columns, rows;
    if (m_tiling) {
        columns = CeilCount(w / m_tileWidth);
        rows = CeilCount(h / m_tileHeight);
    }
    else {
        // A map may overhang the last page of a row or column by half a
        // percent of a page without another sheet; the overhang is not
        // printed.
        columns = CeilCount((w + m_left) * printer.dpiX / resolution / printer.width - 0.005);
        rows = CeilCount((h + m_top) * printer.dpiY / resolution / printer.height - 0.005);
    }
    if (columns < 0 || rows < 0 || (rows > 0 && columns > std::numeric_limits<int>::max() / rows))
        return;
    m_valid = true;
    m_columns = columns;
    m_rows = rows;
    if (m_columns == 0 || m_rows == 0)
        m_columns = m_rows = 0;
}

PrintSheetPart CPrintPageGrid::GetSheet(int sheet) const
{
    PrintSheetPart part;
    if (!m_valid || sheet < 0 || sheet >= GetSheetCount())
        return part;
    const int column = sheet % m_columns, row = sheet / m_columns;
    if (m_tiling) {
        // Each sheet carries one tile, placed at (Left, Top).
        part.mapX = double(column) * m_tileWidth;
        part.mapY = double(row) * m_tileHeight;
        part.width = std::min<double>(m_tileWidth, m_printedWidth - part.mapX);
        part.height = std::min<double>(m_tileHeight, m_printedHeight - part.mapY);
        part.pageX = m_left;
        part.pageY = m_top;
    }
    else {
        // The map lies once at (Left, Top) on a virtual sheet of all pages
        // side by side; this sheet is its page in column c and row r.
        const double pageLeft = column * m_pageWidth, pageTop = row * m_pageHeight;
        const double x0 = std::max(pageLeft, m_left), y0 = std::max(pageTop, m_top);
        const double x1 = std::min(pageLeft + m_pageWidth, m_left + m_printedWidth);
        const double y1 = std::min(pageTop + m_pageHeight, m_top + m_printedHeight);
        part.mapX = x0 - m_left;
        part.mapY = y0 - m_top;
        part.width = std::max(0.0, x1 - x0);
        part.height = std::max(0.0, y1 - y0);
        part.pageX = x0 - pageLeft;
        part.pageY = y0 - pageTop;
    }
    part.originX = part.pageX - part.mapX;
    part.originY = part.pageY - part.mapY;
    return part;
}
