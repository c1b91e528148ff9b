// The small picture at the head of a property panel: one sample item of the
// panel's type drawn by the type's own drawing code with the record the
// panel edits (for the canvas, the map background). The renderer builds the
// sample item once, at the size of its first draw, and draws it into a
// bitmap; the control keeps that bitmap and copies it to the screen, so it
// redraws only after a new record or a size change.
//
// Each type's sample is registered with the item-type registry
// (CItemTypeUiFactories::previewSample): how its item gets its geometry,
// what the record is given before it is applied, how the item is placed on
// a host wall, and the value its scale rule reads; besides, the items the
// type adds to the city sample of the map style preview (MapPreviewStatic).
// Types with no sample draw nothing.
#pragma once

#include "render/gdiplus/GdiPlusTypes.h"

#include <wx/string.h>
#include <wx/thread.h>
#include <wx/window.h>

#include <memory>
#include <vector>

class CItem;
class CItemProperties;
class CPictureLibrary;

namespace Gdiplus {
class Bitmap;
class Graphics;
class GraphicsPath;
}  // namespace Gdiplus

// What the preview does for one item type.
struct CPreviewSample {
    // Gives a new item of the type its geometry for a w x h preview (runs
    // once, at the first draw).
    void (*build)(CItem& item, int w, int h, CPictureLibrary* library) = nullptr;
    // Sets the record and the item up before the record is applied (the
    // renderer's copy): widths, a place that depends on the record; may set
    // the zoom, which starts at 1.
    void (*prepare)(CItem& item, CItemProperties& record, int w, int h, double& zoom, CPictureLibrary* library) =
        nullptr;
    // Places the item on a host wall after the scaling (openings, towers):
    // the renderer first puts the item's built paths back, so placements
    // never pile up.
    void (*place)(CItem& item, CItemProperties& record, int w, int h, double scale, CPictureLibrary* library) =
        nullptr;
    // The value the type's scale rule reads (its Size); null: no rule.
    double (*scaleValue)(const CItemProperties& record) = nullptr;
    // A second value read against the width (the corridor's own width).
    double (*widthScaleValue)(const CItemProperties& record) = nullptr;
    // The record's opacity (0 to 100) when the type is drawn through a
    // temporary bitmap below 100; null: drawn directly.
    int (*opacity)(const CItemProperties& record) = nullptr;
    // The item's path and base path are left alone by the scaling (towers).
    bool keepPathScale = false;
    // The item draws as one placed on a map (it is given a cache cell of
    // the renderer's own), not as its tool's template under the pointer
    // (openings).
    bool placedOnMap = false;
    // The items of the type that the city sample of the map style preview
    // shows (the buildings), laid out in its 450-unit layout and textured
    // from the library; null: none. The preview styles them with the
    // type's record, which the type's ui row has it keep.
    std::vector<std::unique_ptr<CItem>> (*citySample)(CPictureLibrary* library) = nullptr;
};

// The scale rule of a type (GetPreviewScaleRule): n = trunc(value /
// (factor x h)) and zoom = 1 / base^n, clamped to 0.1; widthValue is read
// against w the same way (0: not at all) and the smaller zoom holds.
// The zoom for a value; 1 for a type without a rule.
double PreviewZoomFor(int itemType, double value, double widthValue, int w, int h);
// The label of a reduced zoom ("67%").
wxString PreviewZoomLabel(double zoom);

class CItemPreviewRenderer {
public:
    CItemPreviewRenderer();
    ~CItemPreviewRenderer();
    CItemPreviewRenderer(const CItemPreviewRenderer&) = delete;
    CItemPreviewRenderer& operator=(const CItemPreviewRenderer&) = delete;

    void SetItemType(int type, CPictureLibrary* library);
    // The record to draw with (not owned; the drawing writes into it).
    void SetProperties(CItemProperties* properties, const wxString& text, bool locked);
    // Draws the sample at (x, y), w x h; nothing when w or h is below 1.
    void Draw(Gdiplus::Graphics& graphics, int x, int y, int w, int h, Gdiplus::ARGB background);

    // What the last draw did, for tests: the zoom and its label.
    double GetLastZoom() const { return m_lastZoom; }
    const wxString& GetLastLabel() const { return m_lastLabel; }
    bool HasSampleItem() const { return m_sample != nullptr; }
    CItem* GetSampleItem() const { return m_sample.get(); }
    int GetItemType() const { return m_itemType; }

private:
    void DrawCanvasSample(Gdiplus::Graphics& graphics, int x, int y, int w, int h, Gdiplus::ARGB background);
    void DrawItemSample(Gdiplus::Graphics& graphics, int x, int y, int w, int h, Gdiplus::ARGB background);
    void BuildSampleItem(int w, int h);

    bool m_locked = false;
    bool m_built = false;
    int m_itemType = 0;
    int m_x = 0, m_y = 0, m_width = 0, m_height = 0;
    wxString m_text;
    // The cache cell of a sample placed on a map; declared before the
    // sample, which goes first.
    Gdiplus::Bitmap* m_cacheCell = nullptr;
    std::unique_ptr<CItem> m_sample;
    CItemProperties* m_properties = nullptr;
    CPictureLibrary* m_library = nullptr;
    // The built paths, which placements on a host start from each time.
    std::unique_ptr<Gdiplus::GraphicsPath> m_builtPath, m_builtBasePath;
    double m_lastZoom = 1.0;
    wxString m_lastLabel;
};

class CItemPreviewStatic : public wxWindow {
public:
    CItemPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = 0);
    ~CItemPreviewStatic() override;

    // The type and picture library; the first call makes the renderer, a
    // later one changes nothing it draws.
    void SetItemType(int type, CPictureLibrary* library);
    // A copy of the record and the locked flag; the sample is drawn again
    // at the next paint.
    void SetProperties(const CItemProperties& record, const wxString& text, bool locked);
    // A wx colour value (0x00BBGGRR).
    void SetBackgroundColor(unsigned long colour);

    // Brings the cached picture up to date (what a paint does before it
    // copies it); false when nothing was drawn (no renderer, no size). The
    // picture has DevicePixels() of the screen's pixels to a window unit
    // each way.
    bool PaintPreview();
    Gdiplus::Bitmap* GetCachedBitmap() const { return m_cached.get(); }
    const CItemPreviewRenderer* GetRenderer() const { return m_renderer.get(); }
    const CItemProperties* GetProperties() const { return m_properties.get(); }
    bool IsLocked() const { return m_locked; }
    Gdiplus::ARGB GetBackground() const { return m_background; }
    int GetItemType() const { return m_itemType; }
    // The screen's pixels to a window unit: 2 on a desktop at scale 2.
    int DevicePixels() const;
    // How many times the sample was drawn, for tests.
    int GetDrawCount() const { return m_drawCount; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    std::unique_ptr<CItemPreviewRenderer> m_renderer;
    std::unique_ptr<CItemProperties> m_properties;
    std::unique_ptr<Gdiplus::Bitmap> m_cached;
    wxMutex m_mutex{wxMUTEX_RECURSIVE};
    Gdiplus::ARGB m_background = 0xFFFFFFFF;
    bool m_locked = false;
    int m_itemType = 0;
    CPictureLibrary* m_library = nullptr;
    int m_drawCount = 0;

    wxDECLARE_EVENT_TABLE();
};
