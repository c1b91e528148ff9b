// The map canvas: the background of a map document (colour, background
// image, tiled texture), held in the document variables and saved with the
// map and in every undo snapshot. It draws the background in layers over
// the whole map and keeps a rendering of it at scale 1.0, which the view
// copies under its clip on every render.
#pragma once

#include "map/CanvasProperties.h"
#include "render/gdiplus/GdiPlusTypes.h"

#include <memory>

class CMapArchive;
class CPictureLibrary;

namespace Gdiplus {
class Bitmap;
class Graphics;
}  // namespace Gdiplus

class CMapCanvas {
public:
    CMapCanvas();
    ~CMapCanvas();
    CMapCanvas(const CMapCanvas&) = delete;
    CMapCanvas& operator=(const CMapCanvas&) = delete;

    // Takes the background settings a record carries, by its item type: a
    // canvas record by masked assignment when it differs from the held one;
    // a landmass record's fill, texture and image; the fill and texture of
    // the area types (region, corridor, closed area, cave, zone) once their
    // records carry them. True when the canvas took something (always for
    // those types); the cache is not touched.
    bool ApplyProperties(const CItemProperties& properties);
    // A copy of the held record, base fields included.
    CCanvasProperties CopyProperties() const { return m_properties; }

    CPictureLibrary* GetPictureLibrary() const { return m_library; }
    void SetPictureLibrary(CPictureLibrary* library) { m_library = library; }

    // The document form: the Image, Texture and Fill sub-records, no element
    // and no base fields (a document stores no canvas name).
    void Serialize(CMapArchive& archive, int major, int minor);

    // Draws the background of a width x height map at scale z into the
    // graphics: the colour one pixel beyond every edge, the image, then the
    // texture tiled from the map's corner. The graphics is not cleared and
    // its settings are kept; failures stay in its last status.
    void Draw(Gdiplus::Graphics& graphics, int width, int height, int quality, double z);
    // Renders the background at scale 1.0 into a fresh width x height cache.
    void RebuildCache(int width, int height, int quality);
    // Copies the cache under the graphics' clip, replacing what is there;
    // builds it first when there is none. A map too large for one bitmap
    // has no cache: its background is drawn directly under the clip.
    void DrawCached(Gdiplus::Graphics& graphics, int width, int height, int quality);
    // Whether the cache was built from the held record for this map size
    // and quality (the view rebuilds it when not).
    bool IsCacheCurrent(int width, int height, int quality) const;
    // Whether a bitmap holds the background (a canvas of one colour keeps
    // none: DrawCached fills the clip with it).
    bool HasCache() const { return m_cache != nullptr; }

    // Where the image of w x h pixels goes on a width x height map at scale
    // z (x, y, width, height in target pixels).
    static Gdiplus::RectF PlaceImage(const CImageProp& image, int width, int height, double w, double h, double z);
    // The texture tile's size for a picture of w x h at the texture's scale
    // (percent) and the map scale z; 0 x 0 when the size guard refuses it.
    struct TileExtent {
        int Width = 0;
        int Height = 0;
    };
    static TileExtent TileSize(double w, double h, int scale, double z);

private:
    // Whether the background is its colour alone (no image, no texture).
    bool IsPlainColour() const;
    void DrawImageLayer(Gdiplus::Graphics& graphics, int width, int height, double z);
    void DrawTextureLayer(Gdiplus::Graphics& graphics, int width, int height, int quality, double z);

    std::unique_ptr<Gdiplus::Bitmap> m_cache;
    CCanvasProperties m_properties;
    CPictureLibrary* m_library = nullptr;  // not owned
    // What the cache was built from.
    CCanvasProperties m_cachedProperties;
    int m_cacheWidth = 0;
    int m_cacheHeight = 0;
    int m_cacheQuality = -1;
    bool m_plainCache = false;
};
