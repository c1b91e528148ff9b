/*
 * Draws one sample item of a type into a bitmap and copies that bitmap to the window. A paint runs
 * from OnPaint to PaintPreview, which calls the renderer only when the cached bitmap is absent or
 * of another size; SetProperties and SetBackgroundColor drop the bitmap to force a redraw. The
 * renderer builds its item at the first draw, then applies the record, picks a zoom, scales the
 * item's paths by the reciprocal and undoes that afterwards. SetItemType has to come before the
 * first paint, since it makes the renderer, which borrows the record the control owns.
 */
#include "ui/ItemPreviewStatic.h"

#include "items/base/Item.h"
#include "items/base/ItemRegistry.h"
#include "map/MapCanvas.h"
#include "records/ItemProperties.h"
#include "render/Utilities.h"
#include "render/gdiplus/GdiPlus.h"
#include "ui/ImageThumbnails.h"
#include "ui/ItemTypeUiFactories.h"

#include <wx/dcclient.h>
#include <wx/panel.h>

#include <algorithm>
#include <cmath>

using namespace Gdiplus;

namespace {

constexpr double kLowestZoom = 0.1;
const wchar_t* const kLockedBadge = L"/Item Hints/LockedItem.png";

// 1 / base^trunc(value / (factor x size)); 1 when the quotient is not a
// number or below 1.
double RuleZoom(double value, double factor, double base, int size)
{
    const double span = factor * size;
    if (!(span > 0) || !std::isfinite(value))
        return 1.0;
    // The zoom falls in steps, not smoothly. With factor 0.85, base 1.5 and size 100 the span is
    // 85: a value of 84 gives n = 0 and zoom 1, while 200 gives n = 2 and 1 / 1.5^2 = 0.44.
    const double n = std::floor(value / span);
    if (!(n >= 1))
        return 1.0;
    return std::max(std::pow(base, -n), 0.0);
}

const CPreviewSample* SampleOf(int type)
{
    if (type < 0 || type >= kItemTypeCount)
        return nullptr;
    // The registry keeps the object alive as long as the type's factories
    // are not replaced; SetItemType registered the samples.
    std::shared_ptr<const CItemTypeUiFactories> ui = CItemRegistry::Instance().GetUiFactories(ItemType(type));
    return ui && ui->previewSample ? ui->previewSample.get() : nullptr;
}

void DrawFrame(Graphics& graphics, int x, int y, int w, int h)
{
    Pen pen(Color(0xFF000000), 2);
    // The pen is centred on the rectangle's edge, so the 1 taken off keeps the right and bottom
    // strokes inside the area: at x = 0 and w = 100 the right one spans 98 to 100.
    graphics.DrawRectangle(&pen, REAL(x), REAL(y), REAL(w - 1), REAL(h - 1));
}

const FontFamily& LabelFamily()
{
    // Made once, at the first call, and kept for the life of the program, so the returned
    // reference stays valid.
    static const FontFamily* family = [] {
        auto* wanted = new FontFamily(L"Arial Black");
        if (wanted->IsAvailable() && wanted->GetLastStatus() == Ok)
            return static_cast<const FontFamily*>(wanted);
        delete wanted;
        return FontFamily::GenericSansSerif();
    }();
    return *family;
}

void DrawZoomLabel(Graphics& graphics, const wxString& label, int x, int y, int w, int h)
{
    Font font(&LabelFamily(), 10, FontStyleRegular, UnitPoint);
    SolidBrush brush(Color(0xFF000000));
    StringFormat format;
    format.SetAlignment(StringAlignmentNear);
    format.SetLineAlignment(StringAlignmentCenter);
    const std::wstring text = label.ToStdWstring();
    RectF box;
    graphics.MeasureString(text, &font, RectF(), &format, &box);
    // The layout rectangle has no size, so the text starts at its x and is centred on its y. For a
    // 100 x 100 preview at the origin and a 40 x 18 box this gives (59, 90): the text ends at 99
    // both ways, in the bottom right corner.
    const PointF at(REAL(x + w - 1) - box.Width, REAL(y + h - 1) - box.Height / 2);
    graphics.DrawString(text, &font, RectF(at.X, at.Y, 0, 0), &format, &brush);
}

void ScalePaths(CItem& item, double s)
{
    Matrix m(REAL(s), 0, 0, REAL(s), 0, 0);
    if (GraphicsPath* path = item.GetPath())
        path->Transform(&m);
    if (GraphicsPath* base = item.GetBasePath())
        base->Transform(&m);
}

}  // namespace

// For the rule {0.4, 1.75}, a preview 200 wide and 80 high and both values 100, the height gives n
// = 3 and zoom 0.19, the width n = 1 and 0.57, so the result is 0.19. The lower limit is not
// applied here; DrawItemSample does that.
double PreviewZoomFor(int itemType, double value, double widthValue, int w, int h)
{
    // The rule of the type's ui row.
    const CPreviewScaleRule rule = GetPreviewScaleRule(ItemType(itemType));
    if (!(rule.factor > 0))
        return 1.0;
    // The second value (the corridor's own width) is read against the
    // preview's width; 0 leaves the zoom as the first gives it.
    return std::min(RuleZoom(value, rule.factor, rule.base, h), RuleZoom(widthValue, rule.factor, rule.base, w));
}

wxString PreviewZoomLabel(double zoom)
{
    return wxString::Format(wxS("%0.0f%%"), zoom * 100);
}

// --- the renderer -----------------------------------------------------------------------------

CItemPreviewRenderer::CItemPreviewRenderer() = default;
CItemPreviewRenderer::~CItemPreviewRenderer()
{
    // The sample was given the address of m_cacheCell, so it goes while the cell still exists; the
    // bitmap left in the cell, if any, is freed after it.
    m_sample.reset();
    delete m_cacheCell;
}

void CItemPreviewRenderer::SetItemType(int type, CPictureLibrary* library)
{
    // Whoever draws a preview first (the properties pane, the preset
    // palette) finds every type's sample in place.
    RegisterPreviewSamples();
    m_itemType = type;
    m_library = library;
}

void CItemPreviewRenderer::SetProperties(CItemProperties* properties, const wxString& text, bool locked)
{
    m_properties = properties;
    m_text = text;
    m_locked = locked;
}

void CItemPreviewRenderer::Draw(Graphics& graphics, int x, int y, int w, int h, ARGB background)
{
    // No picture of no size: the rules below divide by it.
    if (w < 1 || h < 1)
        return;
    if (m_itemType == int(ItemType::Canvas))
        DrawCanvasSample(graphics, x, y, w, h, background);
    else
        DrawItemSample(graphics, x, y, w, h, background);
}

void CItemPreviewRenderer::DrawCanvasSample(Graphics& graphics, int x, int y, int w, int h, ARGB background)
{
    m_x = x;
    m_y = y;
    m_width = w;
    m_height = h;
    SolidBrush fill{Color(background)};
    graphics.FillRectangle(&fill, REAL(x), REAL(y), REAL(w), REAL(h));
    // The map background needs no sample item: a temporary canvas is set up for each draw, and
    // without a record it is drawn with its own defaults.
    CMapCanvas canvas;
    canvas.SetPictureLibrary(m_library);
    if (m_properties)
        canvas.ApplyProperties(*m_properties);
    canvas.Draw(graphics, w, h, 2, 1.0);
    DrawFrame(graphics, x, y, w, h);
    m_lastZoom = 1.0;
    m_lastLabel.clear();
}

void CItemPreviewRenderer::BuildSampleItem(int w, int h)
{
    const CPreviewSample* sample = SampleOf(m_itemType);
    if (!sample || !sample->build)
        return;
    std::unique_ptr<CItem> item = CItemRegistry::Instance().CreateItem(ItemType(m_itemType));
    if (!item)
        return;
    if (sample->placedOnMap)
        item->SetCacheSlots(&m_cacheCell, nullptr);
    sample->build(*item, w, h, m_library);
    // Copies are kept because the item's own paths are scaled and replaced while drawing. A path
    // the item lacks leaves its copy null.
    if (const GraphicsPath* path = item->GetPath())
        m_builtPath.reset(path->Clone());
    if (const GraphicsPath* base = item->GetBasePath())
        m_builtBasePath.reset(base->Clone());
    m_sample = std::move(item);
}

void CItemPreviewRenderer::DrawItemSample(Graphics& graphics, int x, int y, int w, int h, ARGB background)
{
    m_x = x;
    m_y = y;
    m_width = w;
    m_height = h;
    if (!m_built) {
        BuildSampleItem(w, h);
        // Set even when no item came out, so a type without a sample is not tried again at each
        // draw.
        m_built = true;
    }
    if (!m_sample || !m_properties)
        return;
    const CPreviewSample* sample = SampleOf(m_itemType);
    if (!sample)
        return;
    SolidBrush fill{Color(background)};
    graphics.FillRectangle(&fill, REAL(x), REAL(y), REAL(w), REAL(h));

    double zoom = 1.0;
    m_sample->PrepareSample(*m_properties, w, h, zoom, m_library);
    if (sample->prepare)
        sample->prepare(*m_sample, *m_properties, w, h, zoom, m_library);
    m_sample->ApplyProperties(m_properties);
    // Read after the preparing steps, so it sees what they wrote into the record. For a type with
    // a scale value the rule's zoom replaces one set by those steps; for the others theirs stands.
    if (sample->scaleValue)
        zoom = PreviewZoomFor(m_itemType, sample->scaleValue(*m_properties),
                              sample->widthScaleValue ? sample->widthScaleValue(*m_properties) : 0.0, w, h);
    // The path scale is the reciprocal of the zoom, so that geometry built to fill the preview
    // still fills it when drawn reduced: zoom 0.5 doubles the paths. Below 0.1 the pair is held at
    // 0.1 and 10; a zoom of 1 or more leaves the paths as they are.
    double s = 1.0;
    if (zoom < kLowestZoom) {
        zoom = kLowestZoom;
        s = 10.0;
    } else if (zoom < 1.0) {
        s = 1.0 / zoom;
    }
    const bool scaled = s != 1.0 && !sample->keepPathScale;
    if (sample->place) {
        // Each placement starts from the built geometry (scaled as now), so
        // drawing again never adds to it.
        m_sample->ReplacePaths(m_builtPath.get(), m_builtBasePath.get());
        if (scaled)
            ScalePaths(*m_sample, s);
        sample->place(*m_sample, *m_properties, w, h, s, m_library);
    } else if (scaled) {
        ScalePaths(*m_sample, s);
    }

    const int opacity = sample->opacity ? std::clamp(sample->opacity(*m_properties), 0, 100) : 100;
    if (opacity < 100) {
        // The item is drawn opaque into a layer and faded as a whole, so its overlapping parts do
        // not show through each other.
        Bitmap layer(w, h, PixelFormat32bppPARGB);
        if (layer.GetLastStatus() == Ok) {
            {
                // The inner block ends this Graphics before the layer's pixels are changed below.
                Graphics layerGraphics(&layer);
                CUtilities::SetGraphicsQuality(&layerGraphics, 2);
                m_sample->Draw(&layerGraphics, false, false, zoom);
            }
            CUtilities::ApplyBitmapOpacity(&layer, int(opacity / 100.0 * 255), 0, 0, w, h);
            graphics.DrawImage(&layer, 0, 0);
        }
    } else {
        m_sample->Draw(&graphics, false, false, zoom);
    }
    DrawFrame(graphics, x, y, w, h);

    m_lastZoom = zoom;
    m_lastLabel.clear();
    if (zoom < 1.0) {
        m_lastLabel = PreviewZoomLabel(zoom);
        DrawZoomLabel(graphics, m_lastLabel, x, y, w, h);
        // Puts the paths back to their unscaled state, or the next draw would scale them again.
        // Being scaled implies a zoom below 1, so no scaled path gets past this block.
        if (scaled) {
            if (sample->place)
                m_sample->ReplacePaths(m_builtPath.get(), m_builtBasePath.get());
            else
                ScalePaths(*m_sample, 1.0 / s);
        }
    }
    if (m_locked) {
        wxString badge(kLockedBadge);
        CUtilities::DrawImageFile(&graphics, badge, PointF(REAL(x + w - 13), REAL(y + h - 13)), true, 1.0);
    }
}

// --- the control ------------------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(CItemPreviewStatic, wxWindow)
    EVT_PAINT(CItemPreviewStatic::OnPaint)
    EVT_ERASE_BACKGROUND(CItemPreviewStatic::OnEraseBackground)
wxEND_EVENT_TABLE()

CItemPreviewStatic::CItemPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
    : wxWindow(parent, id, pos, size, style, wxPanelNameStr)
{
}

CItemPreviewStatic::~CItemPreviewStatic() = default;

void CItemPreviewStatic::SetItemType(int type, CPictureLibrary* library)
{
    m_itemType = type;
    m_library = library;
    if (m_renderer)
        return;
    m_renderer = std::make_unique<CItemPreviewRenderer>();
    m_renderer->SetItemType(type, library);
    // Hands over a record that was set before the renderer existed. It may still be null, and then
    // an item type draws nothing.
    m_renderer->SetProperties(m_properties.get(), wxString(), m_locked);
}

void CItemPreviewStatic::SetProperties(const CItemProperties& record, const wxString& text, bool locked)
{
    wxMutexLocker lock(m_mutex);
    // The copy is made before the old record is freed, so passing in the control's own record
    // works. Until the renderer gets the new pointer below it still holds the old one; the lock
    // covers that gap.
    m_properties.reset(record.Clone());
    m_locked = locked;
    if (!m_renderer)
        return;
    m_renderer->SetProperties(m_properties.get(), text, locked);
    m_cached.reset();
    Refresh(false);
}

void CItemPreviewStatic::SetBackgroundColor(unsigned long colour)
{
    // Swaps red and blue and makes the colour opaque: 0x00112233 becomes 0xFF332211.
    const ARGB argb = 0xFF000000u | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
    if (argb == m_background)
        return;
    m_background = argb;
    // The next paint draws on the new colour.
    wxMutexLocker lock(m_mutex);
    m_cached.reset();
    Refresh(false);
}

bool CItemPreviewStatic::PaintPreview()
{
    if (!m_renderer)
        return false;
    wxMutexLocker lock(m_mutex);
    const wxSize size = GetClientSize();
    const int w = size.x, h = size.y;
    // A window of no size draws nothing and keeps no picture.
    if (w < 1 || h < 1)
        return false;
    // The picture has a pixel for each of the screen's: the sample is laid
    // out in window units and drawn scaled to them.
    const int s = DevicePixels();
    if (m_cached && int(m_cached->GetWidth()) == w * s && int(m_cached->GetHeight()) == h * s)
        return true;
    m_cached = std::make_unique<Bitmap>(w * s, h * s, PixelFormat32bppPARGB);
    if (m_cached->GetLastStatus() != Ok) {
        m_cached.reset();
        return false;
    }
    Graphics graphics(m_cached.get());
    CUtilities::SetGraphicsQuality(&graphics, 2);
    // Set before the scaling, so the clip is in bitmap pixels, not window units.
    graphics.SetClip(RectF(0, 0, REAL(w * s), REAL(h * s)));
    if (s > 1)
        graphics.ScaleTransform(REAL(s), REAL(s));
    m_renderer->Draw(graphics, 0, 0, w, h, m_background);
    ++m_drawCount;
    return true;
}

void CItemPreviewStatic::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    // PaintPreview takes the same mutex again on this thread, which is why it has to be recursive.
    wxMutexLocker lock(m_mutex);
    if (PaintPreview() && m_cached)
        DrawBitmapToDC(*m_cached, dc, 0, 0, DevicePixels());
}

int CItemPreviewStatic::DevicePixels() const
{
    // Rounded to whole pixels and at least 1: a scale of 1.25 gives 1, 1.5 gives 2.
    return std::max(1, int(std::lround(GetContentScaleFactor())));
}

// Handling the event without skipping it keeps the default erase from running, which would flicker
// before each paint.
void CItemPreviewStatic::OnEraseBackground(wxEraseEvent&)
{
    // The paint covers the window.
}
