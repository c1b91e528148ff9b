// The live preview of the shoreline options dialog: a small sample island
// on the map's own background, with the shoreline effect the dialog's
// working settings describe around it. It renders with a generator of its
// own, at once, on the main thread, at every paint; the effect is always
// shown here, whatever the settings' Show says.
#pragma once

#include "map/CanvasProperties.h"
#include "map/Shoreline.h"

#include <wx/window.h>

#include <memory>
#include <vector>

class CLandmassItem;
class CPictureLibrary;

namespace Gdiplus {
class Bitmap;
}

enum { ID_SHORELINE_PREVIEW = 9013 };

class CShorelinePreviewStatic : public wxWindow {
public:
    CShorelinePreviewStatic(wxWindow* parent, wxWindowID id = ID_SHORELINE_PREVIEW,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = 0);
    ~CShorelinePreviewStatic() override;

    // Takes the settings with Show on and repaints when they differ from
    // those it shows.
    void SetSettings(const CShorelineSettings& settings);
    CShorelineSettings GetSettings() const { return m_shoreline.GetSettings(); }
    // The background under the island; shown at the next repaint.
    void SetCanvasProperties(const CCanvasProperties& canvas);
    // The library of the background texture and the Sketch texture.
    void SetPictureLibrary(CPictureLibrary* library);

    // What a paint of a window of that size shows, in scale of the screen's
    // pixels to a unit (null when no bitmap of that size can be made). The
    // island is centred in it first.
    std::unique_ptr<Gdiplus::Bitmap> RenderPreview(const wxSize& size, int scale = 1);
    // The sample as a document keeps its items (element 0 stands for the
    // map), for a render of the same effect elsewhere.
    const std::vector<std::unique_ptr<CLandmassItem>>& GetItems() const { return m_items; }
    // The island's bounds, in window pixels.
    Gdiplus::RectF GetIslandBounds() const;
    // Paints so far (for tests: the same settings twice repaint once).
    int GetPaintCount() const { return m_paintCount; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    CShoreline m_shoreline;
    // Element 0 stands for the map item, as in a document.
    std::vector<std::unique_ptr<CLandmassItem>> m_items;
    CCanvasProperties m_canvas;
    CPictureLibrary* m_library = nullptr;
    int m_paintCount = 0;

    wxDECLARE_EVENT_TABLE();
};
