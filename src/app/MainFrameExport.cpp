// The image exports of the main frame: the whole map (the layers of a
// mask), the selection and an area rendered into one export bitmap and
// written whole, or rendered tile by tile into a bitmap a tile, as raster
// images through the image encoders or as one-page PDFs; SVG through the
// SVG writer. Every file's bytes go through the atomic writer (so a failure
// is told as a save's is), every failure reaches the user naming the file,
// and the temporary files that killed exports of a name left are swept by
// the next export to it.
#include "app/MainFrameWx.h"

#include "records/AtomicFile.h"
#include "records/SvgFile.h"
#include "render/Utilities.h"
#include "render/gdiplus/GdiPlus.h"
#include "render/gdiplus/PdfImage.h"
#include "render/svg/SVGWriter.h"
#include "ui/PdfErrors.h"
#include "view/MessageBoxes.h"
#include "view/QLMView.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/progdlg.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// While a tiled export runs, failures are gathered and told once at its
// end, so that a full disk does not ask the user about every tile.
std::vector<wxString>* g_gathered = nullptr;

void ReportExportFailure(const wxString& text)
{
    if (g_gathered)
        g_gathered->push_back(text);
    else
        ShowMessageBox(text, true);
}

// Gathers the failures of its lifetime and tells them in one message.
class GatheredFailures {
public:
    GatheredFailures() { g_gathered = &m_texts; }
    ~GatheredFailures()
    {
        g_gathered = nullptr;
        if (m_texts.empty())
            return;
        constexpr size_t kShown = 5;
        wxString text;
        for (size_t i = 0; i < m_texts.size() && i < kShown; ++i)
            text += (i ? wxS("\n") : wxString()) + m_texts[i];
        if (m_texts.size() > kShown)
            text += wxString::Format(_("\n... and %zu more files could not be written."), m_texts.size() - kShown);
        ShowMessageBox(text, true);
    }
    GatheredFailures(const GatheredFailures&) = delete;

private:
    std::vector<wxString> m_texts;
};

// The encoder parameters of an export: the quality for JPEG, none else.
struct EncoderSetup {
    explicit EncoderSetup(const wxString& format, int quality) : m_quality(quality)
    {
        m_params.Count = 1;
        m_params.Parameter[0].Guid = Gdiplus::EncoderQuality;
        m_params.Parameter[0].NumberOfValues = 1;
        m_params.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
        m_params.Parameter[0].Value = &m_quality;
        m_jpeg = format == wxS("jpeg");
    }
    EncoderSetup(const EncoderSetup&) = delete;
    const Gdiplus::EncoderParameters* Get() const { return m_jpeg ? &m_params : nullptr; }

private:
    Gdiplus::EncoderParameters m_params{};
    long m_quality;
    bool m_jpeg = false;
};

// The export bitmap of the output size, or null after telling the user why
// it cannot be made.
std::unique_ptr<Gdiplus::Bitmap> MakeExportBitmap(const wxString& path, int width, int height)
{
    if (!Gdiplus::Bitmap::IsAllocatable(width, height)) {
        ReportExportFailure(wxString::Format(
            _("Could not export \"%s\": an image of %d x %d pixels is larger than the program can draw (at most %d "
              "pixels a side and %lld pixels in all)."),
            path, width, height, int(Gdiplus::Bitmap::kMaxEdge), Gdiplus::Bitmap::kMaxPixels));
        return nullptr;
    }
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(width, height, Gdiplus::PixelFormat32bppPARGB);
    if (bitmap->GetLastStatus() != Gdiplus::Ok) {
        ReportExportFailure(wxString::Format(_("Could not export \"%s\": there is not enough memory for an image of "
                                               "%d x %d pixels."),
                                             path, width, height));
        return nullptr;
    }
    return bitmap;
}

// Refuses the sizes no export can be made from.
bool CheckExportSizes(const wxString& path, double sourceWidth, double sourceHeight, const CExportSettings& settings,
                      bool tiles)
{
    wxString problem;
    if (!(sourceWidth > 0) || !(sourceHeight > 0))
        problem = _("what is exported has no width or no height");
    else if (settings.GetPixelWidth() < 1 || settings.GetPixelHeight() < 1)
        problem = _("the output size must be at least 1 x 1 pixels");
    else if (tiles && (settings.GetTileWidth() < 1 || settings.GetTileHeight() < 1))
        problem = _("the tiles must be at least 1 x 1 pixels");
    if (problem.empty())
        return true;
    ReportExportFailure(wxString::Format(_("Could not export \"%s\": %s."), path, problem));
    return false;
}

// The leftover temporary files of earlier exports to the path: of the file
// itself and of its tiles ("<name>_Tile<c>-<r>.<extension>").
void RemoveLeftoverExportTemps(const wxString& path)
{
    const wxFileName file(path);
    const wxString base = file.GetName();
    const wxString extension = file.HasExt() ? wxS(".") + file.GetExt() : wxString();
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

bool SaveSvg(const CSVGWriter& svg, const wxString& path, const CVersionNumber& version)
{
    wxString error;
    if (SaveSvgFile(svg, path, version, &error))
        return true;
    ReportExportFailure(wxString::Format(_("Could not write the SVG file \"%s\": %s"), path, error));
    return false;
}

}  // namespace

void CMainFrameWx::SetExportView(CQLMView* view)
{
    m_exportView = view;
}

CQLMView* CMainFrameWx::GetExportView() const
{
    return m_exportView.get();
}

bool CMainFrameWx::SaveExportImage(Gdiplus::Bitmap& bitmap, const wxString& path, const wxString& format,
                                   double resolution, const Gdiplus::EncoderParameters* params)
{
    bitmap.SetResolution(static_cast<Gdiplus::REAL>(resolution), static_cast<Gdiplus::REAL>(resolution));
    if (format == wxS("pdf")) {
        const double s = 72.0 / resolution;
        std::string document;
        const Gdiplus::PdfWriteResult result =
            Gdiplus::WriteImagePdf(bitmap, bitmap.GetWidth() * s, bitmap.GetHeight() * s, document);
        if (!result.ok) {
            wxString reason = wxString::FromUTF8(result.reason);
            if (result.status > 0) {
                CPdfErrorState state;
                PdfErrorHandler(static_cast<unsigned long>(result.status), 0, &state);
                reason += wxS(" (") + state.Describe() + wxS(")");
            }
            ReportExportFailure(wxString::Format(_("Could not write the PDF file \"%s\": %s."), path, reason));
            return false;
        }
        wxString error;
        if (!WriteFileAtomically(path, document, &error)) {
            ReportExportFailure(wxString::Format(_("Could not write the PDF file \"%s\": %s"), path, error));
            return false;
        }
        return true;
    }
    const std::wstring mime = (wxS("image/") + format).ToStdWstring();
    Gdiplus::CLSID clsid{};
    if (format.empty() || GetEncoderClsid(mime.c_str(), &clsid) < 0) {
        ReportExportFailure(wxString::Format(
            _("Could not export \"%s\": the program cannot write images of the type \"%s\"."), path, format));
        return false;
    }
    // Encoded in memory, then written as a map is saved: a failure of the
    // writing (a full disk) is told in the system's words.
    std::string bytes;
    const Gdiplus::Status status = bitmap.Encode(mime, params, bytes);
    if (status != Gdiplus::Ok) {
        ReportExportFailure(wxString::Format(
            _("Could not write the image \"%s\": the image could not be encoded (drawing library status %d)."), path,
            int(status)));
        return false;
    }
    wxString error;
    if (!WriteFileAtomically(path, bytes, &error)) {
        ReportExportFailure(wxString::Format(_("Could not write the image \"%s\": %s"), path, error));
        return false;
    }
    return true;
}

namespace {

// The tiles of the output, row by row, each row left to right: each tile
// is rendered on its own into a bitmap of its size, with the output's
// origin moved to the tile's corner, so that its pixels are those of the
// whole output there while only one tile's pixels are held at a time. When
// the render draws nothing (the user skipped) the tiles written so far are
// removed again: a cancelled export leaves no tiles.
bool SaveTiles(CMainFrameWx& frame, CQLMView& view, const wxString& path, const wxString& format,
               const CExportSettings& settings, bool clip, const Gdiplus::EncoderParameters* params,
               const std::function<bool(Gdiplus::Graphics&)>& render)
{
    const wxFileName name(path);
    const wxString base = name.GetName();
    const wxString folder = name.GetPath(wxPATH_GET_VOLUME);
    const int tw = settings.GetTileWidth(), th = settings.GetTileHeight();
    const int wo = settings.GetPixelWidth(), ho = settings.GetPixelHeight();
    // A tile that fails is told; the others are still written.
    const GatheredFailures failures;
    std::vector<wxString> written;
    bool ok = true;
    int row = 1;
    for (int y = 0; y < ho; y += th, ++row) {
        int column = 1;
        for (int x = 0; x < wo; x += tw, ++column) {
            const wxString tilePath =
                folder + wxS("/") + base + wxString::Format(wxS("_Tile%d-%d"), column, row) + wxS(".") + format;
            const int w = std::min(tw, wo - x), h = std::min(th, ho - y);
            std::unique_ptr<Gdiplus::Bitmap> tile = MakeExportBitmap(tilePath, w, h);
            if (!tile) {
                ok = false;
                continue;
            }
            bool drawn;
            {
                Gdiplus::Graphics g(tile.get());
                if (clip)
                    g.SetClip(Gdiplus::RectF(0, 0, float(w), float(h)));
                g.TranslateTransform(float(-x), float(-y));
                drawn = render(g);
            }
            if (!view.GetExportError().empty()) {
                ReportExportFailure(wxString::Format(_("Could not export \"%s\": %s"), path, view.GetExportError()));
                return false;
            }
            if (!drawn) {
                for (const wxString& done : written)
                    wxRemoveFile(done);
                return ok;
            }
            if (frame.SaveExportImage(*tile, tilePath, format, settings.GetResolution(), params))
                written.push_back(tilePath);
            else
                ok = false;
        }
    }
    return ok;
}

// The common road of the exports: "svg" through the SVG writer (writeSvg
// says whether to save), any other format rendered into one export bitmap
// of the output size (clipped to it when clip) and saved whole, or tile by
// tile when tiles; nothing is saved when the render drew nothing.
bool RunExport(CMainFrameWx& frame, CQLMView& view, const wxString& path, const wxString& format,
               const CExportSettings& settings, wxProgressDialog* progress, bool clip, bool tiles,
               const std::function<bool(CSVGWriter&)>& writeSvg, const std::function<bool(Gdiplus::Graphics&)>& render)
{
    const int wo = settings.GetPixelWidth(), ho = settings.GetPixelHeight();
    // What killed exports of this name left behind (of the whole image or
    // of any tile) goes, as a map's leftovers go when it is opened.
    RemoveLeftoverExportTemps(path);
    if (format == wxS("svg")) {
        if (progress)
            progress->Update(0, wxEmptyString);
        CSVGWriter writer(wo, ho);
        bool ok = true;
        if (writeSvg(writer))
            ok = SaveSvg(writer, path, frame.GetVersion());
        if (progress)
            progress->Update(99, wxEmptyString);
        return ok;
    }
    const EncoderSetup encoder(format, settings.GetQuality());
    if (tiles)
        return SaveTiles(frame, view, path, format, settings, clip, encoder.Get(), render);
    std::unique_ptr<Gdiplus::Bitmap> bitmap = MakeExportBitmap(path, wo, ho);
    if (!bitmap)
        return false;
    bool drawn;
    {
        Gdiplus::Graphics g(bitmap.get());
        if (clip)
            g.SetClip(Gdiplus::RectF(0, 0, float(wo), float(ho)));
        drawn = render(g);
    }
    if (!view.GetExportError().empty()) {
        ReportExportFailure(wxString::Format(_("Could not export \"%s\": %s"), path, view.GetExportError()));
        return false;
    }
    if (!drawn)
        return true;
    return frame.SaveExportImage(*bitmap, path, format, settings.GetResolution(), encoder.Get());
}

}  // namespace

bool CMainFrameWx::ExportMapImage(const wxString& path, const wxString& format, LayerMask mask,
                                  const CExportSettings& settings, int mapWidth, int mapHeight,
                                  wxProgressDialog* progress, bool showProgress)
{
    CQLMView* view = GetExportView();
    const bool tiles = settings.IsTiled() && format != wxS("svg");
    if (!view || !CheckExportSizes(path, mapWidth, mapHeight, settings, tiles))
        return false;
    const double scale = double(settings.GetPixelWidth()) / mapWidth;
    const bool children = settings.GetExportChildren();
    return RunExport(
        *this, *view, path, format, settings, progress, true, tiles,
        [&](CSVGWriter& svg) { return view->WriteLayersSvg(svg, mask, children, scale); },
        [&](Gdiplus::Graphics& g) {
            return view->RenderLayersForExport(g, mask, children, format, progress, scale, showProgress);
        });
}

bool CMainFrameWx::ExportSelectionImage(const wxString& path, const wxString& format,
                                        const CExportSettings& settings, int selectionWidth, int selectionHeight,
                                        wxProgressDialog* progress, bool showProgress)
{
    CQLMView* view = GetExportView();
    const bool tiles = settings.IsTiled() && format != wxS("svg");
    if (!view || !CheckExportSizes(path, selectionWidth, selectionHeight, settings, tiles))
        return false;
    const double scale = double(settings.GetPixelWidth()) / selectionWidth;
    return RunExport(
        *this, *view, path, format, settings, progress, false, tiles,
        [&](CSVGWriter& svg) {
            view->WriteSelectionSvg(svg, scale);
            return true;
        },
        [&](Gdiplus::Graphics& g) { return view->RenderSelection(g, format, progress, showProgress, scale); });
}

bool CMainFrameWx::ExportAreaImage(const wxString& path, const wxString& format, LayerMask /*mask*/,
                                   const CExportSettings& settings, wxProgressDialog* progress, float areaX,
                                   float areaY, float areaWidth, float areaHeight, bool showProgress)
{
    CQLMView* view = GetExportView();
    if (!view || !CheckExportSizes(path, areaWidth, areaHeight, settings, false))
        return false;
    const double scale = double(settings.GetPixelWidth()) / areaWidth;
    const Gdiplus::PointF origin(areaX, areaY);
    return RunExport(
        *this, *view, path, format, settings, progress, true, false,
        [&](CSVGWriter& svg) {
            view->WriteAreaSvg(svg, origin, scale);
            return true;
        },
        [&](Gdiplus::Graphics& g) {
            return view->RenderAreaForExport(g, format, progress, showProgress, origin,
                                             Gdiplus::SizeF(areaWidth, areaHeight), scale);
        });
}
