// The export renderers of the view: the whole map (the layers of a mask), an
// area of the map and the selection, drawn afresh at an export scale into a
// graphics the caller holds (an export bitmap or a printed page). The
// caller writes its bitmap only when the render reports that it drew.
#include "view/QLMView.h"

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "items/base/ExportLayers.h"
#include "items/landmass/LandmassItem.h"
#include "map/MapBorder.h"
#include "map/MapCanvas.h"
#include "map/MapGrid.h"
#include "map/MapProjection.h"
#include "render/Utilities.h"
#include "render/svg/SVGWriter.h"

#include <wx/intl.h>
#include <wx/progdlg.h>

#include <algorithm>
#include <cmath>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The two formats whose background stays transparent.
bool IsTransparentFormat(const wxString& format)
{
    // The comparison is exact, so the format has to come in lower case and without a dot; anything
    // else counts as opaque.
    return format == wxS("png") || format == wxS("tiff");
}

// The progress of one render: layer texts, steps and the Skip question.
class ExportProgress {
public:
    // The dialog may be null and is not owned. Without one, Text does nothing and Step and Skipped
    // let the render go on.
    ExportProgress(wxGenericProgressDialog* dialog, bool showMessages) : m_dialog(dialog), m_show(showMessages) {}

    void Text(const wxString& text) const
    {
        // The dialog's own value is passed back, so a new text never moves the bar.
        if (m_dialog && m_show)
            m_dialog->Update(m_dialog->GetValue(), wxGetTranslation(text));
    }
    // False when the Skip button was pressed.
    [[nodiscard]] bool Step(int position) const
    {
        if (!m_dialog)
            return true;
        // This runs even when messages are off, because the update is also what lets the dialog
        // notice a press of Skip. The empty text leaves the last message standing.
        m_dialog->Update(position, wxEmptyString);
        return !Skipped();
    }
    bool Skipped() const { return m_dialog && m_dialog->WasSkipped(); }

private:
    wxGenericProgressDialog* m_dialog;
    bool m_show;
};

// The size is cut, not rounded: a map 1001 units wide at scale 0.5 is filled 500 pixels wide.
void FillWhite(Gdiplus::Graphics& g, const wxSize& size, double scale)
{
    Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFFu));
    // The whole pixels of the map's scaled size.
    g.FillRectangle(&white, RectF(0, 0, static_cast<float>(static_cast<int>(size.x * scale)),
                                  static_cast<float>(static_cast<int>(size.y * scale))));
}

}  // namespace

// The state of one render, handed from landmass to landmass.
struct CQLMView::ExportPass {
    // Where the render ends up. DrawLandmassForExport draws into its own graphics argument, which
    // may be a layer; DrawLandmassLayer uses this one for the visible clip and to place the
    // finished layer.
    Gdiplus::Graphics& target;
    LayerMask mask;
    bool exportChildren;
    // Whether the landmasses' own shapes are drawn (always for an area).
    bool landmasses;
    double scale;
    // Only ever turned on, so one landmass that drew is enough for the whole pass.
    bool drawn = false;
};

// Draws into g, not into pass.target, so that the same code serves a direct draw and a layer. A
// hidden landmass returns true as well, since false would end the export in RenderExport.
bool CQLMView::DrawLandmassForExport(CLandmassItem& landmass, Gdiplus::Graphics& g, ExportPass& pass)
{
    if (!landmass.IsShown())
        return true;
    // With the shapes off and the children on, the children and labels are still drawn. With both
    // off nothing is, not even the labels.
    if (pass.landmasses) {
        landmass.Draw(&g, false, false, pass.scale);
        pass.drawn = true;
    } else if (!pass.exportChildren) {
        return true;
    }
    // Children count as drawn only when RenderChildren says so; labels alone never mark the pass
    // as drawn.
    if (landmass.RenderChildren(&g, pass.mask, pass.exportChildren, false, pass.scale))
        pass.drawn = true;
    landmass.DrawAutoLabels(&g, pass.mask, false, false, pass.scale);
    return true;
}

// Gathers the shape, children and labels of a translucent landmass in one bitmap and applies the
// opacity once to the whole, so that it acts on the finished picture and not part by part. Each
// false return sets m_exportError first; a landmass with nothing to show returns true.
bool CQLMView::DrawLandmassLayer(CLandmassItem& landmass, ExportPass& pass)
{
    const RectF bounds = landmass.GetTotalBounds();
    const double s = pass.scale;
    // From map units to target pixels. With X 10.4 and Width 20.3 at scale 2, x is 20.8 and w is
    // 40.6; the edges widen to 20 and 62, which makes a layer 42 pixels wide.
    const double x = bounds.X * s, y = bounds.Y * s, w = bounds.Width * s, h = bounds.Height * s;
    // Nothing of it reaches a whole pixel: there is nothing to draw.
    if (!(w >= 1 && h >= 1))
        return true;
    // The layer holds the whole pixels of the landmass within what the
    // target shows (a tile of a large export holds a tile's worth).
    double x0 = std::floor(x), y0 = std::floor(y), x1 = std::ceil(x + w), y1 = std::ceil(y + h);
    RectF visible;
    // The clip comes in world coordinates, so a shift already set on the target is accounted for
    // and the values compare directly with x0 to y1. If the query fails, the layer keeps the
    // landmass's full extent.
    if (pass.target.GetVisibleClipBounds(&visible) == Gdiplus::Ok) {
        x0 = std::max(x0, std::floor(double(visible.X)));
        y0 = std::max(y0, std::floor(double(visible.Y)));
        x1 = std::min(x1, std::ceil(double(visible.X) + visible.Width));
        y1 = std::min(y1, std::ceil(double(visible.Y) + visible.Height));
    }
    // Entirely outside the clip, which is no failure.
    if (!(x1 > x0) || !(y1 > y0))
        return true;
    const double bw = x1 - x0, bh = y1 - y0;
    // Tested while the sizes are still doubles: a value too large for an int must not reach the
    // casts below.
    if (!Gdiplus::Bitmap::IsAllocatable(bw, bh)) {
        m_exportError = wxString::Format(_("A landmass at %d%% opacity is too large to draw at this export size."),
                                         landmass.GetLandmassProperties().GetOpacity());
        return false;
    }
    Gdiplus::Bitmap layer(static_cast<int>(bw), static_cast<int>(bh), Gdiplus::PixelFormat32bppPARGB);
    if (layer.GetLastStatus() != Gdiplus::Ok) {
        m_exportError = _("Could not make the picture of a translucent landmass for the export.");
        return false;
    }
    {
        // The block ends this graphics before the opacity changes the bitmap's pixels.
        Gdiplus::Graphics g(&layer);
        CUtilities::SetGraphicsQuality(&g, 3);
        // The shift is in pixels because the draw calls apply the scale themselves.
        g.TranslateTransform(static_cast<float>(-x0), static_cast<float>(-y0));
        DrawLandmassForExport(landmass, g, pass);
    }
    const int opacity = landmass.GetLandmassProperties().GetOpacity();
    // Percent to a byte, cut down: 50 gives 127.5 and so 127.
    CUtilities::ApplyBitmapOpacity(&layer, static_cast<int>(opacity / 100.0 * 255.0) & 0xFF, 0, 0,
                                   static_cast<int>(bw), static_cast<int>(bh));
    // Source and destination have the same size and whole corners, so the layer is placed pixel
    // for pixel.
    pass.target.DrawImage(&layer, RectF(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(bw),
                                        static_cast<float>(bh)),
                          0, 0, static_cast<float>(bw), static_cast<float>(bh), Gdiplus::UnitPixel);
    return true;
}

// Draws the landmass at one pixel per map unit into the scratch bitmap and copies that to g. False
// means that nothing reached g and the caller has to draw it another way. The caller owns the
// scratch, which may start out null and is reused from call to call.
bool CQLMView::DrawOwedLandmass(CLandmassItem& landmass, Gdiplus::Graphics& g,
                                std::unique_ptr<Gdiplus::Bitmap>& scratch)
{
    // Where its picture would lie, in whole pixels from the total bounds'
    // corner.
    const RectF total = landmass.GetTotalBounds();
    const double width = std::ceil(double(total.Width)), height = std::ceil(double(total.Height));
    // A scratch picture no larger than this: larger landmasses build theirs.
    constexpr double kMaxScratchPixels = 4096.0 * 4096.0;
    // The limit is on the area, not the sides: 8192 by 2048 just fits, 8192 by 2049 does not.
    if (!(width >= 1) || !(height >= 1) || width * height > kMaxScratchPixels)
        return false;
    const int w = int(width), h = int(height);
    if (!scratch || int(scratch->GetWidth()) < w || int(scratch->GetHeight()) < h) {
        // Each side grows on its own and never shrinks: a scratch of 300 by 100 asked for 200 by
        // 250 becomes 300 by 250.
        const int sw = std::max(w, scratch ? int(scratch->GetWidth()) : 0);
        const int sh = std::max(h, scratch ? int(scratch->GetHeight()) : 0);
        scratch = std::make_unique<Gdiplus::Bitmap>(sw, sh, Gdiplus::PixelFormat32bppPARGB);
        if (scratch->GetLastStatus() != Gdiplus::Ok) {
            // A bitmap that failed must not stay, or the next call would take it as large enough
            // and draw into it.
            scratch.reset();
            return false;
        }
    }
    const float x = std::trunc(total.X), y = std::trunc(total.Y);
    {
        Gdiplus::Graphics picture(scratch.get());
        // The scratch may be larger than this landmass and still hold an earlier one. The clip
        // limits the clearing and the drawing to the part in use, and DrawLandmassLayer reads it
        // as the visible area.
        picture.SetClip(RectF(0, 0, float(w), float(h)));
        picture.Clear(Gdiplus::Color(0, 0, 0, 0));
        CUtilities::SetGraphicsQuality(&picture, GetViewContext().PreviewQuality);
        picture.TranslateTransform(-x, -y);
        // The pass targets the scratch, so a translucent landmass has its layer placed there and
        // not directly on g.
        ExportPass pass{picture, kAllLayers, true, true, 1.0};
        if (landmass.GetLandmassProperties().GetOpacity() >= 100)
            DrawLandmassForExport(landmass, picture, pass);
        else
            DrawLandmassLayer(landmass, pass);
    }
    g.DrawImage(scratch.get(), RectF(x, y, float(w), float(h)), 0, 0, float(w), float(h), Gdiplus::UnitPixel);
    return true;
}

// A null origin exports the whole map with the layers of the mask. With an origin, the tests of
// the mask here give way and g is shifted to the area. The sections run from the bottom layer to
// the top, so their order is the stacking order. False means skipped, failed or nothing drawn;
// only a failure to make a landmass's layer leaves text in m_exportError.
bool CQLMView::RenderExport(Gdiplus::Graphics& g, LayerMask mask, bool exportChildren, const wxString& format,
                            wxGenericProgressDialog* progress, bool showMessages, const PointF* origin,
                            double scale)
{
    m_exportError.clear();
    const ExportProgress report(progress, showMessages);
    CUtilities::SetGraphicsQuality(&g, 3);
    if (report.Skipped() || !DocVars())
        return false;
    const wxSize size = GetMapSettings().Size;
    const float s = static_cast<float>(scale);
    if (origin)
        g.TranslateTransform(-origin->X * s, -origin->Y * s);
    bool drawn = false;

    // The background: the canvas, or white for the formats without
    // transparency.
    const bool canvas = origin ? IsTransparentFormat(format) : HasLayer(mask, EXPORT_LAYER_CANVAS);
    if (canvas) {
        report.Text(wxS("Rendering canvas..."));
        CMapCanvas& mapCanvas = DocVars()->GetCanvas();
        mapCanvas.ApplyProperties(mapCanvas.CopyProperties());
        mapCanvas.Draw(g, size.x, size.y, 3, scale);
        drawn = true;
    } else if (!IsTransparentFormat(format) || origin) {
        // The white ground does not count as drawn: an export that shows nothing else returns
        // false.
        FillWhite(g, size, scale);
    }
    if (!report.Step(25))
        return false;

    auto& items = DocVars()->GetItems();
    const CShorelineSettings shore = GetShorelineSettings();
    if ((origin || HasLayer(mask, EXPORT_LAYER_SHORELINES)) && shore.GetShow()) {
        report.Text(wxS("Rendering shoreline..."));
        m_shoreline.SetSettings(shore);
        m_shoreline.RenderNow(g, size, items, 3, scale);
        drawn = true;
    }
    if (!report.Step(45))
        return false;

    ExportPass pass{g, mask, exportChildren, origin || HasLayer(mask, EXPORT_LAYER_LANDMASSES), scale};
    const int n = static_cast<int>(items.size());
    if (n > 0) {
        report.Text(wxS("Rendering landmasses..."));
        // Item 0 is the map itself and is left to the end: only its children and labels are drawn,
        // above every other landmass.
        for (int i = 1; i < n; ++i) {
            // The multiplication comes before the integer division, which would otherwise give 0.
            // With four items the bar goes to 56, 67 and 78.
            if (!report.Step(static_cast<int>(45 + 45 * i / n)))
                return false;
            CLandmassItem* landmass = items[i].get();
            if (!landmass)
                continue;
            landmass->SetViewState(CViewContext(GetViewContext()));
            // Only a translucent landmass pays for a bitmap of its own; an opaque one goes
            // straight into g.
            const bool ok = landmass->GetLandmassProperties().GetOpacity() >= 100
                                ? DrawLandmassForExport(*landmass, g, pass)
                                : DrawLandmassLayer(*landmass, pass);
            // One landmass that cannot be drawn ends the export, so the caller does not write a
            // picture that lacks it.
            if (!ok)
                return false;
        }
        if (CLandmassItem* map = items[0].get()) {
            map->SetViewState(CViewContext(GetViewContext()));
            if (map->RenderChildren(&g, mask, exportChildren, false, scale))
                pass.drawn = true;
            map->DrawAutoLabels(&g, mask, false, false, scale);
        }
    }
    drawn = drawn || pass.drawn;

    if (m_doc && (origin || HasLayer(mask, EXPORT_LAYER_GRID)) && m_doc->GetGrid().IsShown()) {
        report.Text(wxS("Rendering grid..."));
        const CMapGrid& grid = m_doc->GetGrid();
        // Centres the grid in unscaled map units; DrawGrid gets the scale. A grid 300 wide on a
        // map 1000 wide starts at 350, and a line width of 3 moves that back by 2 to 348. Dot
        // grids are not moved back.
        int gx = static_cast<int>((size.x - grid.Width) * 0.5);
        int gy = static_cast<int>((size.y - grid.Height) * 0.5);
        if (grid.Type != GRID_DOT) {
            const double c = std::ceil(grid.LineWidth * 0.5);
            gx = static_cast<int>(gx - c);
            gy = static_cast<int>(gy - c);
        }
        PointF at(static_cast<float>(gx), static_cast<float>(gy));
        grid.DrawGrid(g, at, true, scale);
        drawn = true;
    }
    if (m_doc && (origin || HasLayer(mask, EXPORT_LAYER_BORDER)) && m_doc->GetBorder().IsVisible()) {
        report.Text(wxS("Rendering border..."));
        CMapBorder& border = m_doc->GetBorder();
        border.SetLibraries(m_borderLibrary, m_textureLibrary);
        border.DrawBorder(g, size.x, size.y, true, scale);
        drawn = true;
    }
    if (m_doc && (origin || HasLayer(mask, EXPORT_LAYER_PROJECTION)) && m_doc->GetProjection().IsShown()) {
        report.Text(wxS("Rendering projection..."));
        m_doc->GetProjection().Draw(g, size.x, size.y, true, scale);
        drawn = true;
    }
    if (origin)
        g.TranslateTransform(origin->X * s, origin->Y * s);
    if (drawn)
        report.Text(wxS("Writting output..."));
    return drawn;
}

bool CQLMView::RenderLayersForExport(Gdiplus::Graphics& g, LayerMask mask, bool exportChildren,
                                     const wxString& format, wxGenericProgressDialog* progress, double scale,
                                     bool showMessages)
{
    return RenderExport(g, mask, exportChildren, format, progress, showMessages, nullptr, scale);
}

bool CQLMView::RenderAreaForExport(Gdiplus::Graphics& g, const wxString& format, wxGenericProgressDialog* progress,
                                   bool showMessages, const PointF& origin, const Gdiplus::SizeF& size,
                                   double scale)
{
    // Giving an origin is what makes every layer a candidate; each still has to be switched on in
    // its own settings.
    return RenderExport(g, kAllLayers, true, format, progress, showMessages, &origin, scale);
}

// Draws the selected landmasses with all their children. A landmass that is not selected itself
// but has selected children adds those children and labels, without its own shape.
bool CQLMView::RenderSelection(Gdiplus::Graphics& g, const wxString& extension, wxGenericProgressDialog* progress,
                               bool updateProgress, double scale)
{
    m_exportError.clear();
    CUtilities::SetGraphicsQuality(&g, 3);
    if ((progress && progress->WasSkipped()) || !DocVars())
        return false;
    const RectF bounds = GetSelectionBounds(false);
    if (IsTransparentFormat(extension)) {
        // Clears all of g to transparent, whereas the white ground below covers only the scaled
        // selection.
        g.Clear(Gdiplus::Color(0x00FFFFFFu));
    } else {
        Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFFu));
        g.FillRectangle(&white, RectF(0, 0, static_cast<float>(bounds.Width * scale),
                                      static_cast<float>(bounds.Height * scale)));
    }
    const float dx = static_cast<float>(bounds.X * scale), dy = static_cast<float>(bounds.Y * scale);
    // Brings the corner of the selection to the origin: bounds starting at 50 are shifted by 100
    // pixels at scale 2.
    g.TranslateTransform(-dx, -dy);
    bool drawn = false;
    auto& items = DocVars()->GetItems();
    for (auto& entry : items) {
        CLandmassItem* item = entry.get();
        if (!item)
            continue;
        item->SetViewState(CViewContext(GetViewContext()));
        // The base landmass is never drawn as a shape, even when selected; it can still take the
        // second branch for its selected children.
        if (item->IsSelected() && !item->IsBaseLandmass()) {
            item->Draw(&g, false, false, scale);
            item->RenderChildren(&g, kAllLayers, true, false, scale);
            item->DrawAutoLabels(&g, kAllLayers, false, false, scale);
            drawn = true;
        } else if (item->HasSelectedChildren()) {
            if (item->RenderChildren(&g, kAllLayers, true, true, scale))
                drawn = true;
            item->DrawAutoLabels(&g, kAllLayers, true, false, scale);
        }
    }
    g.TranslateTransform(dx, dy);
    if (progress && updateProgress && drawn)
        progress->Update(progress->GetValue(), _("Writting output..."));
    return drawn;
}

void CQLMView::WriteAreaSvg(CSVGWriter& svg, const PointF& origin, double scale)
{
    WriteMapSvg(svg, origin, scale);
}
