// How a map is put on paper, and the page grid that says how many sheets a
// layout needs and which part of the map each sheet carries.
//
// Lengths on paper are printed pixels: the map printed at Scale measures
// Scale x W by Scale x H printed pixels, and one printed pixel measures
// 1 / R inch (R = the map's resolution). The printout, the page renderer,
// the printing into a PDF file, the print layout dialog and its preview all
// ask CPrintPageGrid with the same inputs, so that the sheets counted are
// the sheets drawn.
#pragma once

#include <cstdint>

// Where and how the map lies on the sheets: the part of a print layout that
// needs no printer.
class CPrintPlacement {
public:
    // The printed layers, one bit a layer.
    uint64_t GetLayers() const { return m_layers; }
    void SetLayers(uint64_t layers) { m_layers = layers; }
    // "Print Children of Unselected Parents".
    bool GetPrintChildren() const { return m_printChildren; }
    void SetPrintChildren(bool children) { m_printChildren = children; }
    // The print scale as a factor, 1 being 100 %.
    double GetScale() const { return m_scale; }
    void SetScale(double scale) { m_scale = scale; }
    // The map's offset from the printable page's top-left corner, in
    // printed pixels.
    double GetLeft() const { return m_left; }
    void SetLeft(double left) { m_left = left; }
    double GetTop() const { return m_top; }
    void SetTop(double top) { m_top = top; }
    // With tiling the map is cut into tiles of TileWidth x TileHeight
    // printed pixels, one a sheet.
    bool IsTiling() const { return m_tiling; }
    void SetTiling(bool tiling) { m_tiling = tiling; }
    int GetTileWidth() const { return m_tileWidth; }
    void SetTileWidth(int width) { m_tileWidth = width; }
    int GetTileHeight() const { return m_tileHeight; }
    void SetTileHeight(int height) { m_tileHeight = height; }

private:
    uint64_t m_layers = ~uint64_t(0);
    bool m_printChildren = true;
    double m_scale = 1.0;
    double m_left = 0.0;
    double m_top = 0.0;
    bool m_tiling = false;
    int m_tileWidth = 1500;
    int m_tileHeight = 1500;
};

// The printer's side of the grid: its resolution in dots per inch and the
// printable page in dots.
struct PrinterPage {
    double dpiX = 0.0;
    double dpiY = 0.0;
    double width = 0.0;
    double height = 0.0;
};

// The part of the map one sheet carries.
struct PrintSheetPart {
    // The carried part's top-left corner in printed pixels of the map, and
    // its size (0 x 0 when the sheet carries nothing of the map).
    double mapX = 0.0;
    double mapY = 0.0;
    double width = 0.0;
    double height = 0.0;
    // Where that corner lies, in printed pixels from the printable page's
    // top-left corner.
    double pageX = 0.0;
    double pageY = 0.0;
    // Where the map's own corner (0, 0) lies on the sheet, in printed
    // pixels: the map is drawn there, clipped to the carried part.
    double originX = 0.0;
    double originY = 0.0;
};

class CPrintPageGrid {
public:
    // mapWidth x mapHeight are the map's pixels and resolution its pixels
    // per inch. The printed size is cut to whole printed pixels.
    CPrintPageGrid(const CPrintPlacement& layout, int mapWidth, int mapHeight, double resolution,
                   const PrinterPage& printer);

    // Every input is positive: the map size, its resolution, the scale, the
    // printer's resolution, the printable page and (with tiling) the tile
    // sizes. An invalid grid has no sheets.
    bool IsValid() const { return m_valid; }
    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    int GetSheetCount() const { return m_columns * m_rows; }
    // The printed map's size, whole printed pixels.
    int GetPrintedWidth() const { return m_printedWidth; }
    int GetPrintedHeight() const { return m_printedHeight; }
    // One sheet's page in printed pixels.
    double GetPageWidth() const { return m_pageWidth; }
    double GetPageHeight() const { return m_pageHeight; }
    // Sheets are numbered row by row from 0. A sheet outside the grid
    // carries nothing.
    PrintSheetPart GetSheet(int sheet) const;

private:
    bool m_valid = false;
    bool m_tiling = false;
    int m_printedWidth = 0;
    int m_printedHeight = 0;
    double m_left = 0.0;
    double m_top = 0.0;
    int m_tileWidth = 1;
    int m_tileHeight = 1;
    double m_pageWidth = 0.0;
    double m_pageHeight = 0.0;
    int m_columns = 0;
    int m_rows = 0;
};
