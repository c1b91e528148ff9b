/*
 * Writes map layers, a selection or a rectangular area to disk as SVG, PDF or an image. Each
 * export function checks the sizes, derives a scale from the output width and hands Run two
 * callbacks, one filling an SVG writer and one drawing into a Graphics; the format decides which
 * is used. Drawn output passes through MakeBitmap, the render callback, RenderSucceeded and
 * SaveImage, once for the whole or once for each tile. Problems reach the user through Tell where
 * they are found, so callers only pass the false on.
 */
#include "maprender/MapExport.h"

#include "items/base/ExportSettings.h"
#include "maprender/MapRenderer.h"
#include "maprender/PdfErrors.h"
#include "maprender/RenderProgress.h"
#include "records/AtomicFile.h"
#include "records/SvgFile.h"
#include "render/gdiplus/PdfImage.h"
#include "render/svg/SVGWriter.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// The encoder parameters of an export: the quality for JPEG, none else.
struct EncoderSetup {
    explicit EncoderSetup(const wxString& format, int quality) : m_quality(quality)
    {
        m_params.Count = 1;
        m_params.Parameter[0].Guid = Gdiplus::EncoderQuality;
        m_params.Parameter[0].NumberOfValues = 1;
        m_params.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
        // Points into this same object, which must therefore outlive each use of what Get returns.
        // A copy would still point at the first object's m_quality, hence the deleted copy
        // constructor.
        m_params.Parameter[0].Value = &m_quality;
        // Compared exactly: "jpg" or "JPEG" would get no parameters.
        m_jpeg = format == wxS("jpeg");
    }
    EncoderSetup(const EncoderSetup&) = delete;
    const Gdiplus::EncoderParameters* Get() const { return m_jpeg ? &m_params : nullptr; }

private:
    Gdiplus::EncoderParameters m_params{};
    long m_quality;
    bool m_jpeg = false;
};

// The leftover temporary files of earlier exports to the path: of the file
// itself and of its tiles ("<name>_Tile<c>-<r>.<extension>").
void RemoveLeftoverExportTemps(const wxString& path)
{
    const wxFileName file(path);
    const wxString base = file.GetName();
    const wxString extension = file.HasExt() ? wxS(".") + file.GetExt() : wxString();
    // For "map.png" this accepts "map.png" and "map_Tile2-3.png". It refuses "map_Tile2.png",
    // whose row part is empty, and "map_Tiles.png", so the leftovers of other files with similar
    // names stay.
    RemoveLeftoverTempsOf(file.GetPath(wxPATH_GET_VOLUME), [&](const wxString& target) {
        if (!target.EndsWith(extension))
            return false;
        const wxString name = target.Left(target.length() - extension.length());
        if (name == base)
            return true;
        wxString tile;
        if (!name.StartsWith(base + wxS("_Tile"), &tile))
            return false;
        const wxString column = tile.BeforeFirst('-'), row = tile.AfterFirst('-');
        return !column.empty() && !row.empty() && column.IsNumber() && row.IsNumber();
    });
}

}  // namespace

CMapExport::CMapExport(CMapRenderer& renderer, const CVersionNumber& version, Teller tell)
    : m_renderer(renderer), m_version(version), m_tell(std::move(tell))
{
}

// While m_gathered points at a list, texts collect there instead of reaching the teller; SaveTiles
// uses this to turn many tile failures into one message. With neither a list nor a teller the text
// is dropped.
void CMapExport::Tell(const wxString& text)
{
    if (m_gathered)
        m_gathered->push_back(text);
    else if (m_tell)
        m_tell(text);
}

// Returns null only after telling why. The size limit is tested before the allocation, so that an
// image too large to draw and a lack of memory get different messages.
std::unique_ptr<Gdiplus::Bitmap> CMapExport::MakeBitmap(const wxString& path, int width, int height)
{
    if (!Gdiplus::Bitmap::IsAllocatable(width, height)) {
        Tell(wxString::Format(
            _("Could not export \"%s\": an image of %d x %d pixels is larger than the program can draw (at most %d "
              "pixels a side and %lld pixels in all)."),
            path, width, height, int(Gdiplus::Bitmap::kMaxEdge), Gdiplus::Bitmap::kMaxPixels));
        return nullptr;
    }
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(width, height, Gdiplus::PixelFormat32bppPARGB);
    // A failed construction shows only in the status, so the bitmap has to be asked before
    // anything draws on it.
    if (bitmap->GetLastStatus() != Gdiplus::Ok) {
        Tell(wxString::Format(_("Could not export \"%s\": there is not enough memory for an image of %d x %d "
                                "pixels."),
                              path, width, height));
        return nullptr;
    }
    return bitmap;
}

// Has to pass before the scale is computed, since the callers divide by the source width. The tile
// check also keeps the loops of WriteTiles moving: a tile width of 0 would never advance x. Only
// the first problem found is told.
bool CMapExport::CheckSizes(const wxString& path, double sourceWidth, double sourceHeight,
                            const CExportSettings& settings, bool tiles)
{
    wxString problem;
    // Written as a negated comparison so that NaN is refused too.
    if (!(sourceWidth > 0) || !(sourceHeight > 0))
        problem = _("what is exported has no width or no height");
    else if (settings.GetPixelWidth() < 1 || settings.GetPixelHeight() < 1)
        problem = _("the output size must be at least 1 x 1 pixels");
    else if (tiles && (settings.GetTileWidth() < 1 || settings.GetTileHeight() < 1))
        problem = _("the tiles must be at least 1 x 1 pixels");
    if (problem.empty())
        return true;
    Tell(wxString::Format(_("Could not export \"%s\": %s."), path, problem));
    return false;
}

// Reads the error the renderer holds, so it belongs directly after a render and before the result
// is saved.
bool CMapExport::RenderSucceeded(const wxString& path)
{
    if (m_renderer.GetError().empty())
        return true;
    Tell(wxString::Format(_("Could not export \"%s\": %s"), path, m_renderer.GetError()));
    return false;
}

bool CMapExport::SaveImage(Gdiplus::Bitmap& bitmap, const wxString& path, const wxString& format, double resolution,
                           const Gdiplus::EncoderParameters* params)
{
    bitmap.SetResolution(static_cast<Gdiplus::REAL>(resolution), static_cast<Gdiplus::REAL>(resolution));
    if (format == wxS("pdf")) {
        // PDF pages are measured in points, 72 to the inch: 3000 pixels at a resolution of 300
        // give 3000 * 0.24 = 720 points, or 10 inches.
        const double s = 72.0 / resolution;
        std::string document;
        const Gdiplus::PdfWriteResult result =
            Gdiplus::WriteImagePdf(bitmap, bitmap.GetWidth() * s, bitmap.GetHeight() * s, document);
        if (!result.ok) {
            wxString reason = wxString::FromUTF8(result.reason);
            // Only a positive status is treated as an error code of the PDF library; the handler
            // is called by hand to put it into words. Other failures have just the reason.
            if (result.status > 0) {
                CPdfErrorState state;
                PdfErrorHandler(static_cast<unsigned long>(result.status), 0, &state);
                reason += wxS(" (") + state.Describe() + wxS(")");
            }
            Tell(wxString::Format(_("Could not write the PDF file \"%s\": %s."), path, reason));
            return false;
        }
        wxString error;
        if (!WriteFileAtomically(path, document, &error)) {
            Tell(wxString::Format(_("Could not write the PDF file \"%s\": %s"), path, error));
            return false;
        }
        return true;
    }
    const std::wstring mime = (wxS("image/") + format).ToStdWstring();
    Gdiplus::CLSID clsid{};
    // The class id is not used further: the lookup only settles whether an encoder exists, so that
    // an unknown type gets its own message before anything is encoded. A negative result means
    // none was found.
    if (format.empty() || Gdiplus::FindImageEncoder(mime, &clsid) < 0) {
        Tell(wxString::Format(_("Could not export \"%s\": the program cannot write images of the type \"%s\"."), path,
                              format));
        return false;
    }
    // Encoded in memory, then written as a map is saved: a failure of the
    // writing (a full disk) is told in the system's words.
    std::string bytes;
    const Gdiplus::Status status = bitmap.Encode(mime, params, bytes);
    if (status != Gdiplus::Ok) {
        Tell(wxString::Format(
            _("Could not write the image \"%s\": the image could not be encoded (drawing library status %d)."), path,
            int(status)));
        return false;
    }
    wxString error;
    if (!WriteFileAtomically(path, bytes, &error)) {
        Tell(wxString::Format(_("Could not write the image \"%s\": %s"), path, error));
        return false;
    }
    return true;
}

// The tiles of the output, row by row, each row left to right: each tile
// is rendered on its own into a bitmap of its size, with the output's
// origin moved to the tile's corner, so that its pixels are those of the
// whole output there while only one tile's pixels are held at a time. When
// the render draws nothing (it was stopped) the tiles written so far are
// removed again: a stopped export leaves no tiles. A tile that fails is
// told; the others are still written.
bool CMapExport::WriteTiles(const wxString& path, const wxString& format, const CExportSettings& settings,
                            bool clip, const Gdiplus::EncoderParameters* params, const Render& render)
{
    const wxFileName name(path);
    const wxString base = name.GetName();
    const wxString folder = name.GetPath(wxPATH_GET_VOLUME);
    const int tw = settings.GetTileWidth(), th = settings.GetTileHeight();
    const int wo = settings.GetPixelWidth(), ho = settings.GetPixelHeight();
    std::vector<wxString> written;
    bool ok = true;
    int row = 1;
    for (int y = 0; y < ho; y += th, ++row) {
        int column = 1;
        for (int x = 0; x < wo; x += tw, ++column) {
            // Column first, then row, both counted from 1, with the format as extension: the third
            // tile of the second row of "map" as png is "map_Tile3-2.png".
            const wxString tilePath =
                folder + wxS("/") + base + wxString::Format(wxS("_Tile%d-%d"), column, row) + wxS(".") + format;
            // The last column and row are cut to what is left: an output 2500 wide in tiles of
            // 1000 gives widths of 1000, 1000 and 500.
            const int w = std::min(tw, wo - x), h = std::min(th, ho - y);
            std::unique_ptr<Gdiplus::Bitmap> tile = MakeBitmap(tilePath, w, h);
            if (!tile) {
                ok = false;
                // The loop header still counts the column, so the tiles after a failed one keep
                // their proper numbers.
                continue;
            }
            bool drawn;
            {
                // The inner block ends the Graphics before SaveImage reads the bitmap.
                Gdiplus::Graphics g(tile.get());
                if (clip)
                    g.SetClip(Gdiplus::RectF(0, 0, float(w), float(h)));
                g.TranslateTransform(float(-x), float(-y));
                drawn = render(g);
            }
            // A renderer error ends the whole run, unlike a tile that cannot be allocated or
            // saved. It is asked for before drawn, so that an error is not taken for a stop.
            if (!RenderSucceeded(path))
                return false;
            if (!drawn) {
                for (const wxString& done : written)
                    wxRemoveFile(done);
                // A stop is no failure in itself: the result is false only if an earlier tile had
                // failed.
                return ok;
            }
            // Only tiles really saved are listed, since this list is what a stop deletes.
            if (SaveImage(*tile, tilePath, format, settings.GetResolution(), params))
                written.push_back(tilePath);
            else
                ok = false;
        }
    }
    return ok;
}

bool CMapExport::SaveTiles(const wxString& path, const wxString& format, const CExportSettings& settings, bool clip,
                           const Gdiplus::EncoderParameters* params, const Render& render)
{
    std::vector<wxString> failures;
    m_gathered = &failures;
    const bool ok = WriteTiles(path, format, settings, clip, params, render);
    // Must be reset before the summary is told, or Tell would add it to the list instead of
    // showing it; the pointer would also outlive the local list.
    m_gathered = nullptr;
    if (!failures.empty()) {
        // With 8 failures the first 5 are shown in full, followed by a line for the 3 others.
        constexpr size_t kShown = 5;
        wxString text;
        for (size_t i = 0; i < failures.size() && i < kShown; ++i)
            text += (i ? wxS("\n") : wxString()) + failures[i];
        if (failures.size() > kShown)
            text += wxString::Format(_("\n... and %zu more files could not be written."), failures.size() - kShown);
        Tell(text);
    }
    return ok;
}

// The common road of the exports: "svg" through the SVG writer (writeSvg
// says whether to save), any other format rendered into one export bitmap
// of the output size (clipped to it when clip) and saved whole, or tile by
// tile when tiles; nothing is saved when the render drew nothing.
bool CMapExport::Run(const wxString& path, const wxString& format, const CExportSettings& settings,
                     CRenderProgress* progress, bool clip, bool tiles, const WriteSvg& writeSvg, const Render& render)
{
    const int wo = settings.GetPixelWidth(), ho = settings.GetPixelHeight();
    // What killed exports of this name left behind (of the whole image or
    // of any tile) goes, as a map's leftovers go when it is opened.
    RemoveLeftoverExportTemps(path);
    if (format == wxS("svg")) {
        // The SVG callbacks take no progress object, so the display only gets a first and a last
        // step, and the answers to both are ignored.
        if (progress)
            (void)progress->Step(0);
        CSVGWriter writer(wo, ho);
        bool ok = true;
        // A false here means there is nothing to save: no file is written, yet the export still
        // counts as successful.
        if (writeSvg(writer)) {
            wxString error;
            ok = SaveSvgFile(writer, path, m_version, &error);
            if (!ok)
                Tell(wxString::Format(_("Could not write the SVG file \"%s\": %s"), path, error));
        }
        if (progress)
            (void)progress->Step(99);
        return ok;
    }
    // Has to live until the saving is done, because Get returns a pointer into it.
    const EncoderSetup encoder(format, settings.GetQuality());
    if (tiles)
        return SaveTiles(path, format, settings, clip, encoder.Get(), render);
    std::unique_ptr<Gdiplus::Bitmap> bitmap = MakeBitmap(path, wo, ho);
    if (!bitmap)
        return false;
    bool drawn;
    {
        Gdiplus::Graphics g(bitmap.get());
        if (clip)
            g.SetClip(Gdiplus::RectF(0, 0, float(wo), float(ho)));
        drawn = render(g);
    }
    if (!RenderSucceeded(path))
        return false;
    // Nothing drawn and no error counts as success, so a true result does not prove that a file
    // was written.
    if (!drawn)
        return true;
    return SaveImage(*bitmap, path, format, settings.GetResolution(), encoder.Get());
}

bool CMapExport::ExportLayers(const wxString& path, const wxString& format, LayerMask mask,
                              const CExportSettings& settings, int mapWidth, int mapHeight, CRenderProgress* progress)
{
    // SVG is never tiled, so the tile sizes are not checked for it either.
    const bool tiles = settings.IsTiled() && format != wxS("svg");
    if (!CheckSizes(path, mapWidth, mapHeight, settings, tiles))
        return false;
    // Output pixels per map unit, from the width alone: 4000 pixels for a map 2000 wide give 2,
    // used for the height as well. Whatever then falls below the output height is clipped.
    const double scale = double(settings.GetPixelWidth()) / mapWidth;
    const bool children = settings.GetExportChildren();
    // The callbacks capture locals by reference, which holds because Run calls them before it
    // returns. When tiling, the drawing one runs once per tile with the same scale, so it must
    // draw the same content each time.
    return Run(
        path, format, settings, progress, true, tiles,
        [&](CSVGWriter& svg) { return m_renderer.WriteLayersSvg(svg, mask, children, scale); },
        [&](Gdiplus::Graphics& g) { return m_renderer.RenderLayers(g, mask, children, format, scale, progress); });
}

bool CMapExport::ExportSelection(const wxString& path, const wxString& format, const CExportSettings& settings,
                                 int selectionWidth, int selectionHeight, CRenderProgress* progress)
{
    const bool tiles = settings.IsTiled() && format != wxS("svg");
    if (!CheckSizes(path, selectionWidth, selectionHeight, settings, tiles))
        return false;
    const double scale = double(settings.GetPixelWidth()) / selectionWidth;
    // Unlike the other two exports, a selection is drawn without a clip rectangle set on the
    // Graphics. Its SVG callback returns true in every case, so the file is always saved.
    return Run(
        path, format, settings, progress, false, tiles,
        [&](CSVGWriter& svg) {
            m_renderer.WriteSelectionSvg(svg, scale);
            return true;
        },
        [&](Gdiplus::Graphics& g) { return m_renderer.RenderSelection(g, format, scale, progress); });
}

// An area is written whole even when the settings ask for tiles.
bool CMapExport::ExportArea(const wxString& path, const wxString& format, const CExportSettings& settings,
                            float areaX, float areaY, float areaWidth, float areaHeight, CRenderProgress* progress)
{
    if (!CheckSizes(path, areaWidth, areaHeight, settings, false))
        return false;
    // The area may have a fractional width: 1002 pixels for 250.5 units give a scale of 4. The
    // origin passes the area's corner to the renderer separately, in unscaled units.
    const double scale = double(settings.GetPixelWidth()) / areaWidth;
    const Gdiplus::PointF origin(areaX, areaY);
    return Run(
        path, format, settings, progress, true, false,
        [&](CSVGWriter& svg) {
            m_renderer.WriteMapSvg(svg, origin, scale);
            return true;
        },
        [&](Gdiplus::Graphics& g) { return m_renderer.RenderArea(g, origin, format, scale, progress); });
}
