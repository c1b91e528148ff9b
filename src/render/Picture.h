// One art image of a picture library: a feature symbol, a texture or a
// border image, read from a raster file (PNG, JPEG, TIFF, BMP, GIF) or an SVG
// file. A picture reads its file when its library first hands it out, draws
// itself through the colour matrix of a tint, a blend mode and an opacity,
// and traces outlines of its opaque part on demand.
//
// Raster pictures draw from their decoded bitmap; SVG pictures keep no
// bitmap and render afresh at every requested size. A large raster picture
// (more than kDeferredPixels) takes its size from its file's header when
// loaded and is decoded whole only when first drawn; its full bitmap (and
// its coloured copy) can be let go again and is then decoded anew at the
// next draw. Drawn at a small scale, where a copy read smaller (by the
// layer's reduced reader, to about kReducedSide pixels a side) holds at
// least a pixel for each pixel drawn, it draws from that copy and is not
// decoded whole. A loaded picture may be drawn, and its tiles and outlines
// asked for, from several threads at once: what it keeps is made under its
// lock.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <wx/string.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class CSvgPicture;

// A brush repeating the whole of the tile bitmap (which it copies).
std::unique_ptr<Gdiplus::TextureBrush> RepeatingBrush(Gdiplus::Bitmap& tile);

// Pictures of these many bytes were let go (kept pictures given up far from
// the window). The allocator keeps freed blocks of a picture's size for the
// next one; once many have gone since it last gave memory back, it gives it
// back to the system, so that what was let go leaves the program's memory.
void NotePicturesLetGo(size_t bytes);

// Holds one bitmap read from a file (a bitmap without an image when the
// file could not be read).
class CGdiPlusBitmap {
public:
    explicit CGdiPlusBitmap(const wxString& path);
    virtual ~CGdiPlusBitmap();
    CGdiPlusBitmap(const CGdiPlusBitmap&) = delete;
    CGdiPlusBitmap& operator=(const CGdiPlusBitmap&) = delete;

    Gdiplus::Bitmap* Get() const { return m_bitmap.get(); }

private:
    std::unique_ptr<Gdiplus::Bitmap> m_bitmap;
};

class CPicture {
public:
    enum Kind { Raster = 0, Svg = 1, Unknown = 2 };

    CPicture();
    ~CPicture();
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;

    // The texts the library takes from the file's path.
    void SetPath(const wxString& path) { m_path = path; }
    void SetName(const wxString& name) { m_name = name; }
    void SetFolder(const wxString& folder) { m_folder = folder; }
    void SetArtSet(const wxString& artSet) { m_artSet = artSet; }
    const wxString& GetPath() const { return m_path; }
    const wxString& GetName() const { return m_name; }
    const wxString& GetFolder() const { return m_folder; }
    const wxString& GetArtSet() const { return m_artSet; }

    // Reads the file: an SVG picture when the name ends in ".svg" (any
    // letter case), else a raster image. Only a regular file is read (a
    // named pipe or a device is refused at once). The picture counts as
    // loaded afterwards whatever the outcome; the result says whether the
    // file was read (a raster image with a size of at least one pixel, an
    // SVG file opened). A raster file of more than kDeferredPixels (as its
    // header claims) is not decoded yet: it counts as read when its header
    // gives a size a bitmap may have.
    [[nodiscard]] bool Load(const wxString& path);
    static constexpr double kDeferredPixels = 2048.0 * 2048.0;
    bool IsLoaded() const { return m_loaded; }
    Kind GetKind() const { return m_kind; }

    // The size in pixels; 0 without an image.
    double GetWidth() const;
    double GetHeight() const;

    // The bytes of the full bitmap and its coloured copy that a large
    // picture holds now (0 for one not decoded, or let go, and for small
    // and SVG pictures, which are never let go).
    size_t GetHeldFullBytes() const { return m_heldFullBytes.load(std::memory_order_relaxed); }
    // The same with the copy read smaller and its coloured copy.
    size_t GetHeldBytes() const { return GetHeldFullBytes() + m_heldReducedBytes.load(std::memory_order_relaxed); }
    static constexpr int kReducedSide = 1024;
    // When a large picture was last drawn: a number that grows with every
    // draw of any large picture (0 for other pictures).
    uint64_t GetLastUse() const { return m_lastUse.load(std::memory_order_relaxed); }
    // Lets the full bitmap, the copy read smaller and their coloured copies
    // of a large picture go, unless it is being drawn on another thread now; its size, outlines and
    // kept tiles stay. True when nothing full is held afterwards.
    bool ReleaseFull();
    // How many large pictures have been decoded whole or read smaller so
    // far, by all pictures together.
    static uint64_t GetFullDecodeCount() { return s_fullDecodes.load(std::memory_order_relaxed); }

    // Draws the whole picture into the rectangle (x, y, width, height)
    // through the colour matrix of the blend mode (ColorBlendMode), the tint
    // and the opacity (0-1, taken in whole percent, truncated). A raster
    // picture without an image paints nothing and leaves InvalidParameter as
    // the graphics' last status.
    void Draw(Gdiplus::Graphics& graphics, Gdiplus::ARGB tint, int blendMode, double width, double height,
              double opacity, double x, double y);
    // Draws the part (0, 0, sourceWidth, sourceHeight) of a raster picture
    // into (0, 0, width, height); a source reaching beyond the image repeats
    // it mirrored. An SVG picture renders whole into the rectangle.
    void DrawSourceRect(Gdiplus::Graphics& graphics, Gdiplus::ARGB tint, int blendMode, double width, double height,
                        double sourceWidth, double sourceHeight, double opacity);

    // A brush repeating a tile of tileWidth x tileHeight pixels that holds
    // the picture drawn as Draw draws it into (0, 0, width, height), clipped
    // to the tile, at the quality (CUtilities::SetGraphicsQuality). The last
    // few tiles of up to kKeptTilePixels pixels are kept, so that the shapes
    // filled with a texture at one scale share one drawing of it. Null when
    // no bitmap can be made.
    std::unique_ptr<Gdiplus::TextureBrush> MakeTileBrush(int tileWidth, int tileHeight, double width, double height,
                                                         Gdiplus::ARGB tint, int blendMode, double opacity,
                                                         int quality);
    static constexpr int kKeptTiles = 4;
    static constexpr int kKeptTilePixels = 512 * 512;

    // The outline of the opaque part (alpha at least 10) in the picture's
    // own pixels, traced on the first call and kept. Pictures of a million
    // pixels or more get their bounding rectangle. Empty for a picture that
    // was not loaded when first asked.
    Gdiplus::GraphicsPath* GetOutlinePath();
    // The same at alpha 50 for raster pictures (10 for SVG pictures), kept
    // separately.
    Gdiplus::GraphicsPath* GetCoarseOutlinePath();

private:
    void DrawRaster(Gdiplus::Graphics& graphics, Gdiplus::ARGB tint, int blendMode, double opacity,
                    const Gdiplus::RectF& dest, double sourceWidth, double sourceHeight);
    void BuildOutline(Gdiplus::GraphicsPath& path, int threshold);
    // The raster bitmap, decoded now for a large picture that is not held
    // (called under the lock); null for an SVG picture.
    CGdiPlusBitmap* RasterBitmap();
    // Notes a use of the picture now.
    void Touch();
    // Stores what the full bitmap, the copy read smaller and their coloured
    // copies of a large picture take.
    void CountHeld();
    // A copy coloured through the matrix of a tint, mode and opacity.
    struct ColouredCopy {
        std::unique_ptr<Gdiplus::Bitmap> bitmap;
        Gdiplus::ARGB tint = 0;
        int mode = 0;
        int opacity = 0;
    };
    // The source through the colour matrix, premultiplied, kept in copy;
    // null when the source cannot be read.
    static Gdiplus::Bitmap* Coloured(ColouredCopy& copy, Gdiplus::Bitmap& source, Gdiplus::ARGB tint, int blendMode,
                                     int opacityPercent);
    // Draws a large picture from its copy read smaller (read now when
    // needed) when that copy holds a pixel for each pixel drawn of the part
    // (0, 0, sourceWidth, sourceHeight) stretched over dest; false, having
    // drawn nothing, otherwise.
    bool DrawReduced(Gdiplus::Graphics& graphics, Gdiplus::ARGB tint, int blendMode, double opacity,
                     const Gdiplus::RectF& dest, double sourceWidth, double sourceHeight);

    std::unique_ptr<CGdiPlusBitmap> m_bitmap;
    std::unique_ptr<CSvgPicture> m_svg;
    wxString m_artSet;
    wxString m_folder;
    wxString m_name;
    wxString m_path;
    bool m_loaded = false;
    // A large raster picture, decoded when drawn and let go on demand.
    bool m_deferred = false;
    Kind m_kind = Unknown;
    // A raster picture's size, from its header (large) or its bitmap; a
    // large picture whose decoding fails takes the size decoded (none)
    // while others may be asking for it.
    std::atomic<double> m_width{0};
    std::atomic<double> m_height{0};
    std::atomic<size_t> m_heldFullBytes{0};
    std::atomic<size_t> m_heldReducedBytes{0};
    std::atomic<uint64_t> m_lastUse{0};
    static std::atomic<uint64_t> s_uses;
    static std::atomic<uint64_t> s_fullDecodes;
    std::unique_ptr<Gdiplus::GraphicsPath> m_outline;
    std::unique_ptr<Gdiplus::GraphicsPath> m_coarseOutline;
    ColouredCopy m_coloured;
    // A large picture's copy read smaller, and whether reading it failed.
    std::unique_ptr<Gdiplus::Bitmap> m_reduced;
    bool m_reducedFailed = false;
    ColouredCopy m_reducedColoured;
    // The tiles MakeTileBrush keeps, the last used last.
    struct KeptTile {
        int tileWidth = 0;
        int tileHeight = 0;
        double width = 0;
        double height = 0;
        Gdiplus::ARGB tint = 0;
        int blendMode = 0;
        double opacity = 0;
        int quality = 0;
        std::unique_ptr<Gdiplus::Bitmap> bitmap;
    };
    std::vector<KeptTile> m_tiles;
    // Held while a draw or a call that keeps something runs (a tile's draw
    // draws the picture within it).
    std::recursive_mutex m_useMutex;
};
