// The image exports of a map: the whole map (the layers of a mask), the
// selection and an area rendered by a map renderer into one export bitmap
// and written whole, or rendered tile by tile into a bitmap a tile, as
// raster images through the image encoders or as one-page PDFs; SVG through
// the SVG writer. Every file's bytes go through the atomic writer (so a
// failure is told as a save's is), every failure is told naming the file,
// and the temporary files that killed exports of a name left are swept by
// the next export to it. No window is needed: the program tells failures in
// message boxes, a headless caller as it likes.
#pragma once

#include "items/base/ExportLayers.h"
#include "render/VersionNumber.h"
#include "render/gdiplus/GdiPlus.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

class CExportSettings;
class CMapRenderer;
class CRenderProgress;
class CSVGWriter;

class CMapExport {
public:
    // What a failure is told through (the text names the file).
    using Teller = std::function<void(const wxString&)>;

    // The renderer draws what is exported; SVG files name the program's
    // version.
    CMapExport(CMapRenderer& renderer, const CVersionNumber& version, Teller tell);

    // Each renders at the settings' pixel size into one bitmap and writes it
    // to path (format: the lower-case extension) whole, or as tiles named
    // base + "_Tile<column>-<row>" when tiled (not for areas); "svg" goes
    // through the SVG writer instead. True when every file was written, or
    // nothing was to be written (the render drew nothing or was stopped); on
    // a failure it is told, naming the file, and the routine returns false.
    // Sizes that cannot be rendered (a source or tile side below 1, an
    // output the bitmap size guard refuses) are refused before anything is
    // drawn. A tiled export tells its failures once, at its end.
    //
    // The whole map of mapWidth x mapHeight, the layers of mask.
    bool ExportLayers(const wxString& path, const wxString& format, LayerMask mask, const CExportSettings& settings,
                      int mapWidth, int mapHeight, CRenderProgress* progress);
    // The selection, of selectionWidth x selectionHeight.
    bool ExportSelection(const wxString& path, const wxString& format, const CExportSettings& settings,
                         int selectionWidth, int selectionHeight, CRenderProgress* progress);
    // The area (x, y, width, height, map pixels), every layer.
    bool ExportArea(const wxString& path, const wxString& format, const CExportSettings& settings, float areaX,
                    float areaY, float areaWidth, float areaHeight, CRenderProgress* progress);

    // Writes the bitmap (its resolution set first) through the atomic
    // writer: "pdf" as a one-page PDF of width x 72 / resolution by
    // height x 72 / resolution points, any other format through the image
    // encoder "image/<format>". False (and the failure told) on any failure.
    bool SaveImage(Gdiplus::Bitmap& bitmap, const wxString& path, const wxString& format, double resolution,
                   const Gdiplus::EncoderParameters* params);

private:
    using Render = std::function<bool(Gdiplus::Graphics&)>;
    using WriteSvg = std::function<bool(CSVGWriter&)>;

    void Tell(const wxString& text);
    bool Run(const wxString& path, const wxString& format, const CExportSettings& settings,
             CRenderProgress* progress, bool clip, bool tiles, const WriteSvg& writeSvg, const Render& render);
    // The tiles, their failures told together at the end.
    bool SaveTiles(const wxString& path, const wxString& format, const CExportSettings& settings, bool clip,
                   const Gdiplus::EncoderParameters* params, const Render& render);
    bool WriteTiles(const wxString& path, const wxString& format, const CExportSettings& settings, bool clip,
                    const Gdiplus::EncoderParameters* params, const Render& render);
    std::unique_ptr<Gdiplus::Bitmap> MakeBitmap(const wxString& path, int width, int height);
    bool CheckSizes(const wxString& path, double sourceWidth, double sourceHeight, const CExportSettings& settings,
                    bool tiles);
    // The render's failure, told naming the export; false when it failed.
    bool RenderSucceeded(const wxString& path);

    CMapRenderer& m_renderer;
    CVersionNumber m_version;
    Teller m_tell;
    // While a tiled export runs, its failures are gathered here and told
    // once at its end, so that a full disk does not ask about every tile.
    std::vector<wxString>* m_gathered = nullptr;
};
