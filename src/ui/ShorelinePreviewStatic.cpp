/*
 * Draws a small sample map with one island and the shoreline effect around it. The constructor
 * builds the island once; the setters store what the dialog passes in, and SetSettings asks for a
 * repaint when the effect changes. OnPaint has RenderPreview compose a bitmap of the client area
 * and copies it to the window. The island is item 1 of m_items, and the methods here count on it
 * being there.
 */
#include "ui/ShorelinePreviewStatic.h"

#include "items/landmass/LandmassItem.h"
#include "items/landmass/LandmassProperties.h"
#include "map/MapCanvas.h"
#include "render/Utilities.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/ImageThumbnails.h"
#include "view/GdiCanvas.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

wxBEGIN_EVENT_TABLE(CShorelinePreviewStatic, wxWindow)
    EVT_PAINT(CShorelinePreviewStatic::OnPaint)
    EVT_ERASE_BACKGROUND(CShorelinePreviewStatic::OnEraseBackground)
wxEND_EVENT_TABLE()

namespace {

// A small irregular island of 16 curved segments, starting and ending at
// (87, 35), within x 58..141 and y 33..86.
void AddSampleIsland(GraphicsPath& path)
{
    constexpr int kSegments = 16;
    const double cx = 99.5, cy = 59.5, rx = 41.5, ry = 26.5;
    // The wobble of the coast at each anchor (1 on the ellipse).
    const double wobble[kSegments] = {1.0, 0.92, 0.97, 0.85, 1.0, 0.9, 0.96, 0.82,
                                      1.0, 0.88, 0.95, 0.8, 0.98, 0.9, 0.94, 0.86};
    // The angle is taken in the ellipse's own units, with x divided by rx and y by ry, so that the
    // first anchor lies in the direction of (87, 35).
    const double start = std::atan2((35 - cy) / ry, (87 - cx) / rx);
    std::vector<PointF> anchors, tangents;
    for (int k = 0; k < kSegments; ++k) {
        const double a = start + k * 2 * M_PI / kSegments;
        const double w = k == 0 ? 1.0 : wobble[k];
        anchors.emplace_back(REAL(cx + rx * w * std::cos(a)), REAL(cy + ry * w * std::sin(a)));
        tangents.emplace_back(REAL(-rx * w * std::sin(a)), REAL(ry * w * std::cos(a)));
    }
    // The formula puts this anchor at about (86.6, 34.3), so it is set to the exact start, which
    // the constructor also uses for the base path.
    anchors[0] = PointF(87, 35);
    // The usual handle length for drawing an arc as a Bezier curve, 4/3 tan(angle / 4). For 16
    // segments that is 4/3 tan(pi / 32), about 0.131 of the tangent.
    const double handle = 4.0 / 3.0 * std::tan(M_PI / (2 * kSegments));
    std::vector<PointF> points{anchors[0]};
    for (int k = 0; k < kSegments; ++k) {
        // Wraps to 0 on the last segment, so the curve ends at its start. The list holds 1 + 16 *
        // 3 = 49 points, the 3n + 1 that AddBeziers needs.
        const int n = (k + 1) % kSegments;
        points.emplace_back(REAL(anchors[k].X + handle * tangents[k].X), REAL(anchors[k].Y + handle * tangents[k].Y));
        points.emplace_back(REAL(anchors[n].X - handle * tangents[n].X), REAL(anchors[n].Y - handle * tangents[n].Y));
        points.push_back(anchors[n]);
    }
    path.AddBeziers(points.data(), int(points.size()));
    path.CloseFigure();
}

}  // namespace

CShorelinePreviewStatic::CShorelinePreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                 const wxSize& size, long style)
    : wxWindow(parent, id, pos, size, style)
{
    // The preview never asks for background renders: the worker idles.
    m_shoreline.Stop();
    // Takes the place that the map item has in the document's list, so the island gets index 1.
    m_items.push_back(nullptr);
    auto island = std::make_unique<CLandmassItem>();
    GraphicsPath path(FillModeAlternate), base(FillModeAlternate);
    AddSampleIsland(path);
    const PointF start(87, 35);
    base.AddLine(start, start);
    island->ReplacePaths(&path, &base);
    island->SetPictureLibraries(nullptr, m_library);
    CLandmassProperties properties;
    // Texture, image and shadow are switched off, which leaves a plain black outline and nothing
    // that could be mistaken for the shoreline effect.
    CTextureProp texture = properties.GetTexture();
    texture.SetShow(false);
    properties.SetTexture(texture);
    CImageProp image = properties.GetBackgroundImage();
    image.SetShow(false);
    properties.SetBackgroundImage(image);
    CShadowProp shadow = properties.GetShadow();
    shadow.SetShow(false);
    properties.SetShadow(shadow);
    properties.SetOpacity(100);
    COutlineProp outline = properties.GetOutline();
    outline.SetShow(true);
    outline.SetSize(3);
    outline.SetStyle(0);
    outline.SetColor(0xFF000000u);
    outline.SetOpacity(100);
    properties.SetOutline(outline);
    island->ApplyProperties(&properties);
    m_items.push_back(std::move(island));
}

CShorelinePreviewStatic::~CShorelinePreviewStatic() = default;

// The effect is switched on in a copy, so it can be judged even where the settings have it off.
// The comparison uses that copy, so equal settings cost no repaint.
void CShorelinePreviewStatic::SetSettings(const CShorelineSettings& settings)
{
    CShorelineSettings shown(settings);
    shown.SetShow(true);
    if (shown == m_shoreline.GetSettings())
        return;
    m_shoreline.SetSettings(shown);
    Refresh(false);
}

// Asks for no repaint; the new canvas shows at the next one.
void CShorelinePreviewStatic::SetCanvasProperties(const CCanvasProperties& canvas)
{
    m_canvas = canvas;
}

// The library goes to the three users of pictures: the canvas through m_library, the effect and
// the island.
void CShorelinePreviewStatic::SetPictureLibrary(CPictureLibrary* library)
{
    m_library = library;
    m_shoreline.SetPictureLibrary(library);
    m_items[1]->SetPictureLibraries(nullptr, library);
}

RectF CShorelinePreviewStatic::GetIslandBounds() const
{
    RectF bounds;
    m_items[1]->GetPath()->GetBounds(&bounds);
    return bounds;
}

// Gives null for an empty window or a bitmap too large to allocate, and OnPaint then draws
// nothing. Size is in window units, scale the device pixels per unit.
std::unique_ptr<Bitmap> CShorelinePreviewStatic::RenderPreview(const wxSize& size, int scale)
{
    const int cw = size.x, ch = size.y;
    if (cw < 1 || ch < 1 || !Bitmap::IsAllocatable(double(cw) * std::max(1, scale), double(ch) * std::max(1, scale)))
        return nullptr;
    // The island moves to the middle (after the first paint, by nothing).
    CLandmassItem& island = *m_items[1];
    const RectF bounds = GetIslandBounds();
    // Whole-number steps: with bounds of x 58 to 141 and y 33 to 86, a 220 by 220 window gives dx
    // = 110 - 99 = 11 and dy = 110 - 59 = 51. The centre is then at 110.5, which truncates to 110,
    // so the next paint moves nothing.
    const REAL dx = REAL(cw / 2) - std::trunc(bounds.X + bounds.Width / 2);
    const REAL dy = REAL(ch / 2) - std::trunc(bounds.Y + bounds.Height / 2);
    if (dx != 0 || dy != 0) {
        const Matrix move(1, 0, 0, 1, dx, dy);
        std::unique_ptr<GraphicsPath> path(island.GetPath()->Clone()), base(island.GetBasePath()->Clone());
        path->Transform(&move);
        base->Transform(&move);
        island.ReplacePaths(path.get(), base.get());
    }
    const int s = std::max(1, scale);
    return RenderWindowPicture(size, s, [&](Graphics& g) {
        CUtilities::SetGraphicsQuality(&g, 2);
        CMapCanvas canvas;
        canvas.SetPictureLibrary(m_library);
        canvas.ApplyProperties(m_canvas);
        canvas.Draw(g, cw, ch, 2, 1.0);
        // The effect is rendered at the picture's own pixels and copied one
        // to one, past the window units' scale.
        m_shoreline.Update(wxSize(cw, ch), m_items, 2, false, double(s), RectF());
        // Saved before the reset, because the island drawn afterwards needs the window units
        // again.
        const GraphicsState units = g.Save();
        g.ResetTransform();
        g.ResetClip();
        m_shoreline.Draw(g, wxSize(cw * s, ch * s));
        g.Restore(units);
        // Drawn last, so that the island lies over the effect.
        island.Draw(&g, false, false, 1.0);
    });
}

void CShorelinePreviewStatic::OnPaint(wxPaintEvent&)
{
    // Created even when there is no bitmap: on Windows the paint DC is what marks the area as
    // painted, and without it paint events would keep coming.
    wxPaintDC dc(this);
    ++m_paintCount;
    const int s = DevicePixelsOf(*this);
    if (std::unique_ptr<Bitmap> bitmap = RenderPreview(GetClientSize(), s))
        DrawBitmapToDC(*bitmap, dc, 0, 0, s);
}

// Left empty because OnPaint covers the client area with a finished bitmap; erasing first would
// make it flicker.
void CShorelinePreviewStatic::OnEraseBackground(wxEraseEvent&) {}
