// The choices of one image export: output size and resolution, what is
// exported (the whole map, the selection or an area), one file or one per
// layer, tiling, the JPEG quality and the layers with the children flag.
// A plain record copied by value; it checks nothing (the export settings
// dialog keeps the values within their limits).
#pragma once

#include "items/base/ExportLayers.h"

#include <cstdint>
#include <utility>

// What an export covers.
enum ExportScope : int32_t {
    EXPORT_SCOPE_MAP = 0,
    EXPORT_SCOPE_SELECTION = 1,
    EXPORT_SCOPE_AREA = 2,
};

class CExportSettings {
public:
    CExportSettings() = default;

    void SetResolution(double resolution) { m_resolution = resolution; }
    double GetResolution() const { return m_resolution; }
    void SetFirstPlainFlag(bool flag) { m_firstPlainFlag = flag; }
    bool GetFirstPlainFlag() const { return m_firstPlainFlag; }
    // Whole-map exports: all chosen layers in one file, else one per layer.
    void SetSingleFile(bool single) { m_singleFile = single; }
    bool GetSingleFile() const { return m_singleFile; }
    // "Export Children of Unselected Parents".
    void SetExportChildren(bool children) { m_exportChildren = children; }
    bool GetExportChildren() const { return m_exportChildren; }
    void SetTiled(bool tiled) { m_tiled = tiled; }
    bool IsTiled() const { return m_tiled; }
    void SetSecondPlainFlag(bool flag) { m_secondPlainFlag = flag; }
    bool GetSecondPlainFlag() const { return m_secondPlainFlag; }
    void SetTileWidth(int width) { m_tileWidth = width; }
    int GetTileWidth() const { return m_tileWidth; }
    void SetTileHeight(int height) { m_tileHeight = height; }
    int GetTileHeight() const { return m_tileHeight; }
    // An ExportScope; values other than 1 and 2 export the whole map.
    void SetScope(int scope) { m_scope = scope; }
    int GetScope() const { return m_scope; }
    // JPEG quality, 0 to 100.
    void SetQuality(int quality) { m_quality = quality; }
    int GetQuality() const { return m_quality; }
    void SetLayerMask(LayerMask mask) { m_layerMask = mask; }
    LayerMask GetLayerMask() const { return m_layerMask; }
    void SetJpegFlag(int flag) { m_jpegFlag = flag; }
    int GetJpegFlag() const { return m_jpegFlag; }
    // The output image's size in pixels, width first.
    void SetPixelSize(std::pair<int, int> size)
    {
        m_pixelWidth = size.first;
        m_pixelHeight = size.second;
    }
    std::pair<int, int> GetPixelSize() const { return {m_pixelWidth, m_pixelHeight}; }
    int GetPixelWidth() const { return m_pixelWidth; }
    int GetPixelHeight() const { return m_pixelHeight; }

private:
    double m_resolution = 300.0;  // pixels per inch
    bool m_firstPlainFlag = false;
    bool m_singleFile = true;
    bool m_exportChildren = true;
    bool m_tiled = false;
    bool m_secondPlainFlag = false;
    int32_t m_tileWidth = 1500;
    int32_t m_tileHeight = 1500;
    int32_t m_scope = EXPORT_SCOPE_MAP;
    int32_t m_quality = 100;
    LayerMask m_layerMask = kAllLayers;
    int32_t m_jpegFlag = 0;
    int32_t m_pixelWidth = 100;
    int32_t m_pixelHeight = 100;
};
