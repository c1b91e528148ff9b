// File > Export > Map..., Selection... and Area...: the output file, the
// area of an area export, the export settings, then the export driver
// behind a progress dialog. The driver chooses what is written (the
// selection, an area, the whole map in one file or one file per layer) and
// hands each file to the image exports of MainFrameExport.cpp.
#include "app/MainFrameWx.h"

#include "document/AtlavantDoc.h"
#include "map/MapBorder.h"
#include "map/MapGrid.h"
#include "map/MapProjection.h"
#include "map/MapSettings.h"
#include "map/ShorelineSettings.h"
#include "render/DataFolders.h"
#include "ui/ExportAreaDlg.h"
#include "ui/ExportPreviewStatic.h"
#include "ui/ExportSettingsDlg.h"
#include "ui/MapAreaPreviewStatic.h"
#include "view/MessageBoxes.h"
#include "view/PrintoutQLM.h"
#include "view/QLMView.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

#include <bit>
#include <iterator>
#include <memory>

namespace {

// The names of the layers in per-layer file names, by bit.
constexpr const char* kLayerFileNames[kExportLayerCount] = {
    wxTRANSLATE("landmasses"), wxTRANSLATE("regions"),    wxTRANSLATE("water"),      wxTRANSLATE("rivers"),        wxTRANSLATE("features"),     wxTRANSLATE("boundaries"),    wxTRANSLATE("roads"),
    wxTRANSLATE("travel routes"), wxTRANSLATE("labels"),  wxTRANSLATE("grid"),       wxTRANSLATE("shorelines"),    wxTRANSLATE("canvas"),       wxTRANSLATE("projection"),    wxTRANSLATE("structures"),
    wxTRANSLATE("walls"),      wxTRANSLATE("stairs"),     wxTRANSLATE("pools"),      wxTRANSLATE("opening"),       wxTRANSLATE("caves"),        wxTRANSLATE("corridors"),     wxTRANSLATE("closed areas"),
    wxTRANSLATE("border"),     wxTRANSLATE("zones"),      wxTRANSLATE("paths"),      wxTRANSLATE("streams"),       wxTRANSLATE("railroads"),    wxTRANSLATE("shapes"),        wxTRANSLATE("lines"),
    wxTRANSLATE("plots"),      wxTRANSLATE("buildings"),  wxTRANSLATE("city walls"), wxTRANSLATE("wall towers"),   wxTRANSLATE("bridges"),      wxTRANSLATE("light sources"), wxTRANSLATE("contour regions"),
    wxTRANSLATE("windroses"),
};

// The layers that have no vector form: never a per-layer SVG file.
constexpr LayerMask kRasterOnlyLayers =
    LayerBit(EXPORT_LAYER_FEATURES) | LayerBit(EXPORT_LAYER_LABELS) | LayerBit(EXPORT_LAYER_GRID) |
    LayerBit(EXPORT_LAYER_SHORELINES) | LayerBit(EXPORT_LAYER_CANVAS) | LayerBit(EXPORT_LAYER_PROJECTION) |
    LayerBit(EXPORT_LAYER_OPENINGS) | LayerBit(EXPORT_LAYER_BORDER);

// The filters stand in the same order as kFilterExtensions, because the chosen filter's index
// looks up the extension there: index 2 is TIFF here and "tif" there. A filter added, removed or
// moved in one list needs the same change in the other. Alternative endings such as *.jpg and
// *.jpeg share one filter and so count once.
const wxString kExportWildcard = wxS(
    "PNG (*.png)|*.png|JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|TIFF (*.tif;*.tiff)|*.tif;*.tiff|BMP (*.bmp)|*.bmp|"
    "GIF (*.gif)|*.gif|PDF (*.pdf)|*.pdf|SVG (*.svg)|*.svg");
// The extension each filter of the wildcard adds to a name typed without
// one.
const char* const kFilterExtensions[] = {"png", "jpg", "tif", "bmp", "gif", "pdf", "svg"};

// Whether an optional part of the map that is a layer of its own is shown.
bool IsLayerShown(CQLMView& view, int bit)
{
    // Four layers have a show switch of their own on the view's map. Other bits count as shown,
    // which says nothing about whether the map has items on that layer.
    switch (bit) {
    case EXPORT_LAYER_GRID: return view.GetGrid().IsShown();
    case EXPORT_LAYER_SHORELINES: return view.GetShorelineSettings().GetShow();
    case EXPORT_LAYER_PROJECTION: return view.GetProjection().IsShown();
    case EXPORT_LAYER_BORDER: return view.GetMapBorder().IsVisible();
    default: return true;
    }
}

}  // namespace

// A null view is allowed and gives the folder for an empty path; the import commands call this
// with no map open.
wxString CMainFrameWx::ChooserFolderOf(const CQLMView* view)
{
    const CAtlavantDoc* map = view ? view->GetMapDocument() : nullptr;
    return GetChooserFolder(map ? map->GetFilePath() : wxString());
}

wxString CMainFrameWx::ChooserNameOf(CQLMView* view, const wxString& extension)
{
    // Only the map's own extensions are taken off, so a dot inside a title survives: "Coast.qlm"
    // becomes "Coast.png", while "Realm 1.5" becomes "Realm 1.5.png".
    wxFileName map(CPrintoutQLM::MakePrintoutTitle(view, wxEmptyString));
    const wxString own = map.GetExt().Lower();
    if (own == wxS("qlm") || own == wxS("qlmx"))
        map.ClearExt();
    return map.GetFullName() + wxS(".") + extension;
}

wxString CMainFrameWx::GetExportLayerName(LayerMask mask)
{
    // Only a mask of exactly one layer has a name; an empty mask or a combination gives an empty
    // string. The bit's position is the index into the table: mask 4 has its lowest set bit at 2,
    // which is "water".
    if (std::popcount(mask) != 1)
        return wxString();
    const int bit = std::countr_zero(mask);
    if (bit >= kExportLayerCount)
        return wxString();
    // The table only marks its strings for translation, so the lookup in the user's language
    // happens here, at each call.
    return wxGetTranslation(kLayerFileNames[bit]);
}

wxString CMainFrameWx::GetExportFormatName(const wxString& path)
{
    // Both spellings of JPEG and TIFF end as one name, so "Map.JPG" and "Map.jpeg" both give
    // "jpeg". Callers can then compare against a single lower-case name; a path without an
    // extension gives an empty string.
    wxString format = wxFileName(path).GetExt().Lower();
    if (format == wxS("jpg"))
        format = wxS("jpeg");
    else if (format == wxS("tif"))
        format = wxS("tiff");
    return format;
}

// Relies on state that RunExportCommand sets first: the export view, and m_exportFolder for
// per-layer files. The area values are used only in the area scope.
void CMainFrameWx::ExportMap(wxFileDialog* files, wxProgressDialog* progress, const CExportSettings& settings,
                             float areaX, float areaY, float areaWidth, float areaHeight)
{
    CQLMView* view = GetExportView();
    if (!progress || !view || !files)
        return;
    const wxString path = files->GetPath();
    const wxString format = GetExportFormatName(path);
    const wxFileName file(path);
    const LayerMask mask = settings.GetLayerMask();
    const int scope = settings.GetScope();
    if (scope == EXPORT_SCOPE_SELECTION) {
        // The fractions are cut off exactly as in RunExportCommand, which has already turned away
        // a selection whose width or height comes out below 1.
        const Gdiplus::RectF bounds = view->GetSelectionBounds(false);
        progress->Update(0, _("Exporting Selection") + wxS("..."));
        ExportSelectionImage(path, format, settings, int(bounds.Width), int(bounds.Height), progress, true);
    } else if (scope == EXPORT_SCOPE_AREA) {
        progress->Update(0, _("Exporting Area") + wxS("..."));
        ExportAreaImage(path, format, mask, settings, progress, areaX, areaY, areaWidth, areaHeight, true);
    } else {
        const wxSize size = view->GetMapSettings().Size;
        if (settings.GetSingleFile()) {
            progress->Update(0, _("Exporting ") + file.GetFullName() + wxS("..."));
            ExportMapImage(path, format, mask, settings, size.x, size.y, progress, true);
        } else {
            progress->Update(0, _("Exporting Multiple Layers"));
            const bool svg = format == wxS("svg");
            for (int bit = 0; bit < kExportLayerCount; ++bit) {
                // The cast comes before the shift because there are more than 32 layers: shifting
                // a plain int that far would be undefined.
                const LayerMask b = LayerMask(1) << bit;
                if (!(mask & b))
                    continue;
                // The two kinds of output skip for different reasons: SVG leaves out layers with
                // no vector form, the image formats leave out layers that are switched off.
                if (svg ? (kRasterOnlyLayers & b) != 0 : !IsLayerShown(*view, bit))
                    continue;
                // The ending is the normalised format name, not the one typed: "Coast.jpg" with
                // the water layer gives "Coast (water).jpeg".
                const wxString name = file.GetName() + wxS(" (") + GetExportLayerName(b) + wxS(").") + format;
                const wxString layerPath = m_exportFolder + wxS("/") + name;
                if (svg) {
                    ExportMapImage(layerPath, format, b, settings, size.x, size.y, progress, false);
                    continue;
                }
                // Passing the current value back changes the message and leaves the bar where it
                // is.
                progress->Update(progress->GetValue(), _("Creating ") + name);
                ExportMapImage(layerPath, format, b, settings, size.x, size.y, progress, false);
                if (progress->WasCancelled())
                    return;
            }
        }
    }
    // The dialog runs to 100 and hides itself there, so 99 keeps it on screen for the half second
    // below. The empty text leaves the last message standing.
    progress->Update(99, wxString());
    wxMilliSleep(500);
}

void CMainFrameWx::OnExportCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case 8013: RunExportCommand(EXPORT_SCOPE_SELECTION); break;
    case 8014: RunExportCommand(EXPORT_SCOPE_AREA); break;
    default: RunExportCommand(EXPORT_SCOPE_MAP); break;
    }
}

// Each dialog can end the command, and nothing is written or remembered until the settings dialog
// is accepted.
void CMainFrameWx::RunExportCommand(int scope)
{
    CQLMView* view = GetActiveView();
    if (!view)
        return;
    const int theme = m_appSettings.m_appTheme;
    const wxSize mapSize = view->GetMapSettings().Size;
    // The size the settings dialog works from: the whole map here, replaced below by the bounds of
    // the selection or by the chosen area.
    std::pair<int, int> source(mapSize.x, mapSize.y);
    if (scope == EXPORT_SCOPE_SELECTION) {
        const Gdiplus::RectF bounds = view->GetSelectionBounds(false);
        source = {int(bounds.Width), int(bounds.Height)};
        // Checked after the cut to whole numbers, so a selection 0.8 wide counts as 0 and is
        // refused before any dialog opens.
        if (source.first < 1 || source.second < 1) {
            ShowMessageBox(_("Select the items to export first: the selection has no width or no height."), true);
            return;
        }
    }

    wxFileDialog files(nullptr, _("Export"), ChooserFolderOf(view), ChooserNameOf(view, wxS("png")),
                       kExportWildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (files.ShowModal() != wxID_OK)
        return;
    wxString path = files.GetPath();
    if (wxFileName(path).GetExt().empty()) {
        const int filter = files.GetFilterIndex();
        if (filter >= 0 && filter < int(std::size(kFilterExtensions))) {
            path += wxS(".") + wxString(kFilterExtensions[filter]);
            // ExportMap reads the path from this dialog again, so the completed name has to be
            // stored back: "Coast" under the TIFF filter becomes "Coast.tif" in both places.
            files.SetPath(path);
        }
    }
    const wxString format = GetExportFormatName(path);

    CMapArea area;
    if (scope == EXPORT_SCOPE_AREA) {
        CExportAreaDlg areaDialog(theme, nullptr, wxID_ANY, _("Export Area"));
        // The dialog gets a plain pointer; the bitmap is owned here and lives until the block
        // ends, after ShowModal has returned.
        const std::unique_ptr<Gdiplus::Bitmap> picture = RenderMapPreview(*view, *areaDialog.GetPreview());
        areaDialog.SetMapImage(picture.get());
        CMapArea start;
        // The area starts out as large as the map, and the map's size goes in beside it.
        start.SetWidth(mapSize.x);
        start.SetHeight(mapSize.y);
        start.SetMapWidth(mapSize.x);
        start.SetMapHeight(mapSize.y);
        areaDialog.SetArea(start);
        if (areaDialog.ShowModal() != wxID_OK)
            return;
        area = areaDialog.GetArea();
        source = {area.GetWidth(), area.GetHeight()};
    }

    // The dialog opens with one file, no tiles and every layer, whatever
    // the last export chose; the resolution and the quality carry over.
    CExportSettings settings;
    settings.SetResolution(m_exportSettings.GetResolution());
    settings.SetQuality(m_exportSettings.GetQuality());
    settings.SetScope(scope);
    CExportSettingsDlg dialog(theme, scope, nullptr, wxID_ANY, _("Export Settings"));
    dialog.SetSettings(settings);
    dialog.SetMapSize(source);
    dialog.SetImageFormat(format);
    // Declared outside the block below so that the bitmap still exists while the dialog is shown.
    std::unique_ptr<Gdiplus::Bitmap> preview;
    if (scope == EXPORT_SCOPE_MAP) {
        preview = RenderMapPreview(*view, *dialog.GetPreview());
        dialog.SetPreviewImage(preview.get());
    }
    if (dialog.ShowModal() != wxID_OK)
        return;
    settings = dialog.GetSettings();
    // Kept only after OK, so a cancelled dialog leaves the remembered resolution and quality as
    // they were.
    m_exportSettings = settings;

    // Must be set before ExportMap, which builds the per-layer paths from it.
    m_exportFolder = wxFileName(path).GetPath();
    wxProgressDialog progress(_("Export"), _("Exporting") + wxS("..."), 100, this,
                              wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_CAN_ABORT | wxPD_CAN_SKIP);
    // The export view is set only around the call. ExportMap does nothing without it, and its
    // early return on Cancel still comes back here to clear it.
    SetExportView(view);
    ExportMap(&files, &progress, settings, float(area.GetX()), float(area.GetY()), float(area.GetWidth()),
              float(area.GetHeight()));
    SetExportView(nullptr);
}
