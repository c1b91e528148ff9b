/*
 * Paints the background of a map in three layers, colour, then picture, then tiled texture, and
 * keeps the result in a bitmap so that repaints only copy the part under the clip. RebuildCache
 * records the properties, size and quality it was made for, IsCacheCurrent compares against them,
 * and DrawCached paints from what was last built. A background of plain colour gets no bitmap, and
 * one too large for a bitmap is drawn layer by layer. Draw works without the cache at any zoom,
 * while the cache is made at zoom 1.
 */
#include "map/MapCanvas.h"

#include "render/Picture.h"
#include "render/PictureLibrary.h"
#include "render/Utilities.h"
#include "render/gdiplus/GdiPlus.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using Gdiplus::RectF;
using Gdiplus::REAL;

namespace {

// Tiles repeat with an opaque black border colour, no clamping.
void SetTileWrap(Gdiplus::ImageAttributes& attributes)
{
    attributes.SetWrapMode(Gdiplus::WrapModeTile, Gdiplus::Color(0xFF000000), false);
}

}  // namespace

CMapCanvas::CMapCanvas() = default;

CMapCanvas::~CMapCanvas() = default;

// True asks the caller to treat the canvas as changed. Equal canvas properties give false, but a
// look taken from another item gives true even if its values were already set. The cache is not
// touched here; IsCacheCurrent sees the difference.
bool CMapCanvas::ApplyProperties(const CItemProperties& properties)
{
    switch (properties.GetItemType()) {
    case ItemType::Canvas: {
        const auto* canvas = dynamic_cast<const CCanvasProperties*>(&properties);
        if (!canvas || *canvas == m_properties)
            return false;
        m_properties = *canvas;
        return true;
    }
    default: {
        // A landmass's fill, texture and picture.
        const std::optional<CRecordLook> look = properties.LookGivenTo(ItemType::Canvas);
        if (!look)
            return false;
        if (look->fill) {
            CSolidFillProp fill = m_properties.GetFill();
            fill = *look->fill;
            m_properties.SetFill(fill);
        }
        if (look->texture) {
            // Assigned onto a copy of the present texture instead of being set directly, because
            // the assignment goes by the mask and leaves the rest as it was.
            CTextureProp texture = m_properties.GetTexture();
            texture = *look->texture;
            m_properties.SetTexture(texture);
        }
        if (look->image) {
            CImageProp image = m_properties.GetImage();
            image = *look->image;
            m_properties.SetImage(image);
        }
        return true;
    }
    }
}

void CMapCanvas::Serialize(CMapArchive& archive, int major, int minor)
{
    m_properties.SerializeSubRecords(archive, major, minor);
}

RectF CMapCanvas::PlaceImage(const CImageProp& image, int width, int height, double w, double h, double z)
{
    const double W = width, H = height;
    if (image.GetAutoFit()) {
        double s = 1.0, x = 0.0, y = 0.0;
        // The side with the larger difference is the one left over: the other is fitted and this
        // one centred. A 400 x 100 picture on an 800 x 600 map differs by 500 in height and 400 in
        // width, so s = 2 and it lands at (0, 200) with size 800 x 200. The centred side can also
        // overhang the map, with a negative offset. w and h must not be 0.
        if (std::fabs(H - h) > std::fabs(W - w)) {
            s = W / w;
            y = (H - h * s) * 0.5 * z;
        } else {
            s = H / h;
            x = (W - w * s) * 0.5 * z;
        }
        return RectF(REAL(x), REAL(y), REAL(w * s * z), REAL(h * s * z));
    }
    // The offsets are in map pixels and only follow the zoom, not the picture's own scale.
    const double s = image.GetScale() / 100.0 * z;
    return RectF(REAL(image.GetXOffset() * z), REAL(image.GetYOffset() * z), REAL(w * s), REAL(h * s));
}

CMapCanvas::TileExtent CMapCanvas::TileSize(double w, double h, int scale, double z)
{
    // The detour through float shows in the truncated result: 70 percent becomes slightly less
    // than 0.7, so a picture 100 wide gives a tile of 69, where plain double would give 70.
    const double t = double(float(scale / 100.0)) * z;
    const double tw = std::trunc(w * t), th = std::trunc(h * t);
    if (!Gdiplus::Bitmap::IsAllocatable(tw, th))
        return {};
    return {int(tw), int(th)};
}

void CMapCanvas::Draw(Gdiplus::Graphics& graphics, int width, int height, int quality, double z)
{
    const CSolidFillProp fill = m_properties.GetFill();
    if (fill.GetShow()) {
        const Gdiplus::SolidBrush brush{Gdiplus::Color(fill.GetColorWithOpacity())};
        // Reaches one pixel beyond the map on every side, so that the rectangle's own edges fall
        // outside it. DrawCached fills the same extent for a plain colour.
        graphics.FillRectangle(&brush, RectF(-1, -1, REAL(width * z + 2), REAL(height * z + 2)));
    }
    DrawImageLayer(graphics, width, height, z);
    DrawTextureLayer(graphics, width, height, quality, z);
}

void CMapCanvas::DrawImageLayer(Gdiplus::Graphics& graphics, int width, int height, double z)
{
    const CImageProp image = m_properties.GetImage();
    if (!image.GetShow() || image.GetPath().empty())
        return;
    // Decoded on every call: the canvas keeps no copy of the picture.
    Gdiplus::Bitmap picture(image.GetPath().ToStdWstring());
    // The size test also protects PlaceImage, which divides by the width or height. A picture that
    // cannot be read is shown as a hint, not passed over in silence.
    if (picture.GetLastStatus() != Gdiplus::Ok || picture.GetWidth() == 0 || picture.GetHeight() == 0) {
        CUtilities::DrawMissingImageHint(&graphics, CUtilities::MissingImageHintIcon);
        return;
    }
    Gdiplus::ColorMatrix matrix{};
    for (int i = 0; i < 5; ++i)
        matrix.m[i][i] = 1.0f;
    // An identity matrix apart from the alpha entry: an opacity of 50 halves the alpha and leaves
    // the colours alone.
    matrix.m[3][3] = REAL(image.GetOpacity() / 100.0);
    Gdiplus::ImageAttributes attributes;
    attributes.SetColorMatrix(&matrix, Gdiplus::ColorMatrixFlagsDefault, Gdiplus::ColorAdjustTypeBitmap);
    SetTileWrap(attributes);
    const double w = picture.GetWidth(), h = picture.GetHeight();
    const RectF target = PlaceImage(image, width, height, w, h, z);
    graphics.DrawImage(&picture, target, 0, 0, REAL(w), REAL(h), Gdiplus::UnitPixel, &attributes);
}

void CMapCanvas::DrawTextureLayer(Gdiplus::Graphics& graphics, int width, int height, int quality, double z)
{
    const CTextureProp texture = m_properties.GetTexture();
    // IsPlainColour repeats this test and the one in DrawImageLayer; they have to change together.
    if (!texture.GetShow() || !m_library)
        return;
    CPicture* picture = nullptr;
    if (!m_library->Lookup(texture.GetName(), texture.GetFolder(), wxString(), picture) || !picture) {
        CUtilities::DrawMissingImageHint(&graphics, CUtilities::MissingImageHintIcon);
        return;
    }
    // A tile below one pixel, or one the size guard refuses, draws nothing.
    const TileExtent tile = TileSize(picture->GetWidth(), picture->GetHeight(), texture.GetScale(), z);
    if (tile.Width < 1 || tile.Height < 1)
        return;
    Gdiplus::Bitmap bitmap(tile.Width, tile.Height, Gdiplus::PixelFormat32bppPARGB);
    if (bitmap.GetLastStatus() != Gdiplus::Ok)
        return;
    {
        // The picture is scaled and coloured once into a tile, which the brush then repeats from
        // the map's origin. The block ends this Graphics before the tile is read.
        Gdiplus::Graphics tileGraphics(&bitmap);
        CUtilities::SetGraphicsQuality(&tileGraphics, quality);
        picture->Draw(tileGraphics, texture.GetColor(), texture.GetColorBlendMode(), tile.Width, tile.Height,
                      texture.GetOpacity() / 100.0, 0, 0);
    }
    Gdiplus::ImageAttributes attributes;
    SetTileWrap(attributes);
    const Gdiplus::TextureBrush brush(&bitmap, RectF(0, 0, REAL(tile.Width), REAL(tile.Height)), &attributes);
    graphics.FillRectangle(&brush, RectF(0, 0, REAL(width * z), REAL(height * z)));
}

// A picture or texture that is switched on but cannot be found still counts as shown, since its
// layer draws a hint. If this said yes while a layer had something to draw, the cached map would
// lack that layer.
bool CMapCanvas::IsPlainColour() const
{
    const CImageProp image = m_properties.GetImage();
    const bool image_shown = image.GetShow() && !image.GetPath().empty();
    const bool texture_shown = m_properties.GetTexture().GetShow() && m_library;
    return !image_shown && !texture_shown;
}

void CMapCanvas::RebuildCache(int width, int height, int quality)
{
    // A canvas of one colour is filled under the clip as cheaply as a cache
    // is copied: it keeps no bitmap of the whole map.
    m_plainCache = IsPlainColour();
    if (m_plainCache) {
        m_cache.reset();
        m_cachedProperties = m_properties;
        m_cacheWidth = width;
        m_cacheHeight = height;
        m_cacheQuality = quality;
        return;
    }
    // A cache of the same size is cleared and drawn again: a large map's
    // bitmap is not given back and asked for anew on every change.
    const bool reuse = m_cache && m_cache->GetLastStatus() == Gdiplus::Ok && m_cacheWidth == width &&
                       m_cacheHeight == height && m_cache->GetOwnedScan0();
    // The reuse test has to stand before the new size is recorded below, as it compares with the
    // old one. Otherwise the old bitmap is released first, so that two of them are not held at
    // once.
    if (!reuse) {
        m_cache.reset();
        // Kept even when it could not be made: DrawCached then draws
        // directly.
        m_cache = std::make_unique<Gdiplus::Bitmap>(width, height, Gdiplus::PixelFormat32bppPARGB);
    }
    m_cachedProperties = m_properties;
    m_cacheWidth = width;
    m_cacheHeight = height;
    m_cacheQuality = quality;
    // The size and properties are already recorded, so a bitmap that could not be made counts as
    // current and is not asked for again until something changes.
    if (m_cache->GetLastStatus() != Gdiplus::Ok)
        return;
    if (reuse) {
        // Every pixel transparent again, as in a new bitmap.
        std::memset(m_cache->GetOwnedScan0(), 0, size_t(m_cache->GetOwnedStride()) * size_t(height));
    }
    Gdiplus::Graphics graphics(m_cache.get());
    Draw(graphics, width, height, quality, 1.0);
}

bool CMapCanvas::IsCacheCurrent(int width, int height, int quality) const
{
    // DrawCached does not ask this. Whoever needs the present properties on screen has to test
    // here and call RebuildCache first.
    return (m_cache || m_plainCache) && m_cacheWidth == width && m_cacheHeight == height && m_cacheQuality == quality &&
           m_cachedProperties == m_properties;
}

void CMapCanvas::DrawCached(Gdiplus::Graphics& graphics, int width, int height, int quality)
{
    // The arguments matter only for this first build. Afterwards the recorded size and quality are
    // used, even if others are passed.
    if (!m_cache && !m_plainCache)
        RebuildCache(width, height, quality);
    if (m_plainCache) {
        // The colour (or nothing) replaces what is under the clip, over the
        // same extent as a drawn background.
        if (m_cacheWidth <= 0 || m_cacheHeight <= 0)
            return;
        RectF clip;
        graphics.GetClipBounds(&clip);
        RectF extent(-1, -1, REAL(m_cacheWidth + 2), REAL(m_cacheHeight + 2));
        if (!RectF::Intersect(extent, extent, clip) || extent.Width <= 0 || extent.Height <= 0)
            return;
        const CSolidFillProp fill = m_cachedProperties.GetFill();
        const Gdiplus::SolidBrush brush{Gdiplus::Color(fill.GetShow() ? fill.GetColorWithOpacity() : 0u)};
        // Copying replaces the pixels with their alpha instead of blending. A hidden fill has
        // colour 0 and so clears the area to transparent, as an empty cache bitmap would. The mode
        // is left at source-over afterwards, whatever it was before.
        graphics.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
        graphics.FillRectangle(&brush, extent);
        graphics.SetCompositingMode(Gdiplus::CompositingModeSourceOver);
        return;
    }
    if (m_cache->GetLastStatus() != Gdiplus::Ok) {
        // No bitmap holds a map this large: the layers are drawn under the
        // clip instead (an empty map draws nothing).
        if (m_cacheWidth > 0 && m_cacheHeight > 0)
            Draw(graphics, m_cacheWidth, m_cacheHeight, m_cacheQuality, 1.0);
        return;
    }
    RectF clip;
    graphics.GetClipBounds(&clip);
    // The clip in whole pixels, within the cache.
    const double left = std::max(0.0, std::floor(double(clip.X)));
    const double top = std::max(0.0, std::floor(double(clip.Y)));
    // The clip grows outwards to whole pixels, so partly covered ones are included: a clip from
    // 10.3 with width 5.2 copies 10 to 16.
    const double right = std::min(double(m_cache->GetWidth()), std::ceil(double(clip.X) + clip.Width));
    const double bottom = std::min(double(m_cache->GetHeight()), std::ceil(double(clip.Y) + clip.Height));
    if (!(right > left && bottom > top))
        return;
    const RectF r(REAL(left), REAL(top), REAL(right - left), REAL(bottom - top));
    graphics.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
    // Source and target are the same rectangle, so cache pixels go one to one to their map
    // positions. Transparent ones replace what was there, because of the copying mode.
    graphics.DrawImage(m_cache.get(), r, r.X, r.Y, r.Width, r.Height, Gdiplus::UnitPixel);
    graphics.SetCompositingMode(Gdiplus::CompositingModeSourceOver);
}
