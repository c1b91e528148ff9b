// The document's projection overlay: the projection settings, whether the
// graticule is shown, and the cached picture of the graticule that the view
// draws on every repaint. The map file stores it in its "Projection" section
// ahead of the document variables.
#pragma once

#include "map/ProjectionSettings.h"

#include <wx/gdicmn.h>

#include <memory>

namespace Gdiplus {
class Bitmap;
class Graphics;
}  // namespace Gdiplus

class CMapProjection : public CProjectionSettings {
public:
    CMapProjection();
    // Copies take the settings and the shown flag; the picture stays with
    // its overlay (a copy renders its own when first drawn).
    CMapProjection(const CMapProjection& other);
    CMapProjection& operator=(const CMapProjection& other);
    ~CMapProjection() override;

    bool IsShown() const { return m_shown; }
    void SetShown(bool shown) { m_shown = shown; }

    // The section "Projection": the shown flag under Show, then the settings.
    void Serialize(CMapArchive& archive, int major, int minor);

    // Draws the graticule for a map of width x height map pixels, every
    // length multiplied by scale. Direct draws straight into the graphics
    // (keeping its smoothing mode); otherwise the part within the graphics'
    // clip is drawn anti-aliased into a scratch picture first and copied
    // into it.
    void Draw(Gdiplus::Graphics& g, int width, int height, bool direct, double scale) const;
    // Renders the cached picture anew for a map of that size, at scale 1.
    // A map larger than one picture may be keeps none.
    void RenderToBitmap(const wxSize& mapSize);
    // Draws the cached picture at the map's origin, unscaled; renders it
    // first when there is none, or when it was rendered for other settings
    // or another map size. Without a picture (a map too large for one) the
    // part within the clip is drawn afresh.
    void DrawCached(Gdiplus::Graphics& g, const wxSize& mapSize);
    // The cached picture (null before the first rendering, or when the map
    // is too large for one).
    Gdiplus::Bitmap* GetCachedBitmap() const { return m_picture.get(); }

private:
    bool m_shown = false;
    std::unique_ptr<Gdiplus::Bitmap> m_picture;
    // What the picture was rendered for; m_rendered is false until the
    // first rendering.
    bool m_rendered = false;
    wxSize m_pictureSize;
    CProjectionSettings m_pictureSettings;
};
