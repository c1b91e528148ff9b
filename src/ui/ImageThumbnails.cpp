#include "ui/ImageThumbnails.h"

#include "render/ColorMatrix.h"
#include "render/SvgPicture.h"
#include "render/Utilities.h"
#include "render/gdiplus/GdiPlus.h"
#include "render/gdiplus/PictureSize.h"
#include "render/gdiplus/PixelConvert.h"
#include "render/gdiplus/ReducedPicture.h"
#include "render/gdiplus/RegularFile.h"
#include "ui/ResourceBitmap.h"

#include <wx/dc.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/log.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

// Pictures above this size are shown by a top-left part in tiled
// thumbnails.
constexpr int kTileSourceLimit = 800;
// Pictures of more pixels than this (2048 x 2048) are never decoded whole
// for a thumbnail: they are read smaller, only what the thumbnail shows.
constexpr uint64_t kWholePicturePixels = uint64_t(1) << 22;
constexpr int kBrokenLinkSize = 32;
constexpr Gdiplus::ARGB kTileGround = 0xFFC8C8C8;

// The image centred in a width x height one; the new area transparent.
wxImage CentredOnTransparent(wxImage image, int width, int height)
{
    const wxSize size = image.GetSize();
    image.Resize(wxSize(width, height), wxPoint((width - size.x) / 2, (height - size.y) / 2), -1, -1, -1);
    return image;
}

// The broken-link icon, 32 x 32, centred on a transparent width x height
// ground (the ground alone when the icon itself is missing).
wxBitmap BrokenLinkThumbnail(int width, int height)
{
    wxImage icon = LoadResourceBitmap(CUtilities::MissingImageHintIcon).ConvertToImage();
    if (!icon.IsOk()) {
        wxImage empty(width, height);
        empty.InitAlpha();
        std::fill_n(empty.GetAlpha(), static_cast<size_t>(width) * height, 0);
        return wxBitmap(empty);
    }
    icon.Rescale(kBrokenLinkSize, kBrokenLinkSize, wxIMAGE_QUALITY_HIGH);
    return wxBitmap(CentredOnTransparent(icon, width, height));
}

// The bitmap's colours as a toolkit image, straight, with its alpha when
// asked and the bitmap has a pixel that is not opaque (else opaque); an
// invalid image when the pixels cannot be read.
wxImage StraightImageOf(Gdiplus::Bitmap& bitmap, bool withAlpha)
{
    const int width = static_cast<int>(bitmap.GetWidth());
    const int height = static_cast<int>(bitmap.GetHeight());
    if (width <= 0 || height <= 0)
        return wxImage();
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    if (!ReadStraightPixels(bitmap, Gdiplus::Rect(0, 0, width, height), pixels.data(), width * 4))
        return wxImage();
    wxImage image(width, height, false);
    const size_t count = static_cast<size_t>(width) * height;
    if (withAlpha) {
        withAlpha = false;
        for (size_t i = 0; i < count && !withAlpha; ++i)
            withAlpha = pixels[4 * i + 3] != 255;
    }
    if (withAlpha)
        image.InitAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = withAlpha ? image.GetAlpha() : nullptr;
    for (size_t i = 0; i < count; ++i) {
        rgb[3 * i + 0] = pixels[4 * i + 2];
        rgb[3 * i + 1] = pixels[4 * i + 1];
        rgb[3 * i + 2] = pixels[4 * i + 0];
        if (alpha)
            alpha[i] = pixels[4 * i + 3];
    }
    return image;
}

// What a tiled thumbnail divides the sides of a picture larger than it by,
// to show the top-left part of that size.
int TilePartDivisor(int width, int height)
{
    return std::max(1, std::max(width, height) / kTileSourceLimit);
}

// Reads a picture file, only a regular file, through the drawing layer's
// decoders, as the map draws it: every format it draws (those of the art
// folders), whatever its name says, with its mends (EXIF and TIFF
// orientation, colour keys, float and CMYK TIFF, BMP with alpha, run-length
// and OS/2 BMP). Not a file whose header claims more pixels than a bitmap
// may hold. Null when the file cannot be read so.
std::unique_ptr<Gdiplus::Bitmap> LoadPictureFile(const wxString& path)
{
    off_t size = 0;
    const int fd = OpenRegularFile(std::string(path.fn_str()), &size);
    if (fd < 0)
        return nullptr;
    const bool fits = Gdiplus::ClaimedPictureSizeFits(fd, size);
    close(fd);
    if (!fits)
        return nullptr;
    auto picture = std::make_unique<Gdiplus::Bitmap>(path.ToStdWstring());
    if (picture->GetLastStatus() != Gdiplus::Ok || picture->GetWidth() == 0 || picture->GetHeight() == 0)
        return nullptr;
    return picture;
}

// The tiled thumbnail of a picture of pictureWidth x pictureHeight pixels
// drawn through the drawing layer from picture, the whole picture or (for
// a large one) its top-left part that the thumbnail shows; an invalid
// image when the layer cannot read the picture.
wxImage TiledThumbnail(Gdiplus::Bitmap& picture, int pictureWidth, int pictureHeight, int width, int height)
{
    const int w = pictureWidth;
    const int h = pictureHeight;
    Gdiplus::Bitmap thumbnail(width, height, Gdiplus::PixelFormat32bppPARGB);
    if (picture.GetLastStatus() != Gdiplus::Ok || w <= 0 || h <= 0 || thumbnail.GetLastStatus() != Gdiplus::Ok)
        return wxImage();
    Gdiplus::Graphics graphics(&thumbnail);
    graphics.Clear(Gdiplus::Color(kTileGround));
    const Gdiplus::RectF square(0, 0, static_cast<Gdiplus::REAL>(width), static_cast<Gdiplus::REAL>(height));
    if (w < width || h < height) {
        Gdiplus::TextureBrush tiles(&picture, Gdiplus::WrapModeTile);
        graphics.FillRectangle(&tiles, square);
    } else {
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeNone);
        const int k = TilePartDivisor(w, h);
        graphics.DrawImage(&picture, square, 0, 0, static_cast<Gdiplus::REAL>(w / k),
                           static_cast<Gdiplus::REAL>(h / k), Gdiplus::UnitPixel);
    }
    return OpaqueImageOf(thumbnail);
}

// The thumbnail of a picture too large to decode whole, of width x height
// pixels as it is shown (its header's, turned as its file says), read
// smaller from the open file: for a tiled thumbnail the top-left part it
// shows, else the whole picture, averaged down to about twice what the
// thumbnail shows of it, then fitted or stretched as a smaller picture
// would be. An invalid image when the file cannot be read so.
wxImage ReducedThumbnail(int fd, uint32_t pictureWidth, uint32_t pictureHeight, int width, int height, bool tiled)
{
    const int w = static_cast<int>(pictureWidth), h = static_cast<int>(pictureHeight);
    const wxSize fitted = FitThumbnail(w, h, width, height);
    const int k = TilePartDivisor(w, h);
    Gdiplus::ReducedPicture part;
    // Averaged down to about twice what the thumbnail shows of it.
    const int partWidth = tiled ? w / k : w, partHeight = tiled ? h / k : h;
    const wxSize shown = tiled ? wxSize(width, height) : fitted;
    const uint32_t factor = static_cast<uint32_t>(
        std::max(1, std::min(partWidth / (2 * std::max(shown.x, 1)), partHeight / (2 * std::max(shown.y, 1)))));
    if (!Gdiplus::ReadReducedPicture(fd, partWidth, partHeight, factor, part))
        return wxImage();
    const int pw = static_cast<int>(part.width), ph = static_cast<int>(part.height);
    if (tiled) {
        // The part read is what the thumbnail shows, whole.
        const std::unique_ptr<Gdiplus::Bitmap> picture = Gdiplus::ReducedBitmap(part);
        return picture ? TiledThumbnail(*picture, pw, ph, width, height) : wxImage();
    }
    wxImage image(pw, ph, false);
    image.InitAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (size_t i = 0, n = static_cast<size_t>(pw) * ph; i < n; ++i) {
        std::copy_n(&part.rgba[4 * i], 3, rgb + 3 * i);
        alpha[i] = part.rgba[4 * i + 3];
    }
    image.Rescale(fitted.x, fitted.y, wxIMAGE_QUALITY_HIGH);
    return CentredOnTransparent(image, width, height);
}

}  // namespace

wxImage OpaqueImageOf(Gdiplus::Bitmap& bitmap)
{
    return StraightImageOf(bitmap, false);
}

void DrawBitmapToDC(Gdiplus::Bitmap& bitmap, wxDC& dc, int x, int y, double scale)
{
    const wxImage image = OpaqueImageOf(bitmap);
    if (image.IsOk())
        dc.DrawBitmap(wxBitmap(image, -1, scale), x, y, false);
}

wxBitmap ScaleBitmap(const wxBitmap& bitmap, double factor)
{
    if (!bitmap.IsOk() || !std::isfinite(factor))
        return wxBitmap();
    const double width = bitmap.GetWidth() * factor;
    const double height = bitmap.GetHeight() * factor;
    if (!(width >= 1 && height >= 1 && Gdiplus::Bitmap::IsAllocatable(width, height)))
        return wxBitmap();
    return wxBitmap(
        bitmap.ConvertToImage().Scale(static_cast<int>(width), static_cast<int>(height), wxIMAGE_QUALITY_NORMAL));
}

wxSize FitThumbnail(double width, double height, int boxWidth, int boxHeight)
{
    double w = width;
    double h = height;
    if (std::max(height - boxHeight, 0.0) < width - boxWidth) {
        w = boxWidth;
        h = static_cast<float>(boxWidth) / static_cast<float>(width) * static_cast<float>(height);
    } else if (height - boxHeight >= 1) {
        h = boxHeight;
        w = static_cast<float>(boxHeight) / static_cast<float>(height) * static_cast<float>(width);
    }
    return wxSize(std::max(1, static_cast<int>(w)), std::max(1, static_cast<int>(h)));
}

void AddImageThumbnail(wxGenericImageList& list, const wxString& path, int width, int height, bool tileSmall)
{
    wxLogNull quiet;
    // A picture too large to decode whole is read smaller (or not at all).
    {
        off_t size = 0;
        const int fd = OpenRegularFile(std::string(path.fn_str()), &size);
        uint32_t w = 0, h = 0;
        const bool large = fd >= 0 && Gdiplus::ReadClaimedPictureSize(fd, size, w, h) &&
                           static_cast<uint64_t>(w) * h > kWholePicturePixels;
        // Its sides as the map shows it (a camera's picture turned).
        if (large)
            Gdiplus::ShownPictureSize(fd, w, h);
        const wxImage reduced = large && Gdiplus::Bitmap::IsAllocatable(w, h)
                                    ? ReducedThumbnail(fd, w, h, width, height, tileSmall)
                                    : wxImage();
        if (fd >= 0)
            close(fd);
        if (large) {
            list.Add(reduced.IsOk() ? wxBitmap(reduced) : BrokenLinkThumbnail(width, height));
            return;
        }
    }
    const std::unique_ptr<Gdiplus::Bitmap> picture = LoadPictureFile(path);
    if (!picture) {
        list.Add(BrokenLinkThumbnail(width, height));
        return;
    }
    if (tileSmall) {
        const wxImage tiled = TiledThumbnail(*picture, static_cast<int>(picture->GetWidth()),
                                             static_cast<int>(picture->GetHeight()), width, height);
        list.Add(tiled.IsOk() ? wxBitmap(tiled) : BrokenLinkThumbnail(width, height));
        return;
    }
    wxImage image = StraightImageOf(*picture, true);
    if (!image.IsOk()) {
        list.Add(BrokenLinkThumbnail(width, height));
        return;
    }
    const wxSize fitted = FitThumbnail(image.GetWidth(), image.GetHeight(), width, height);
    image.Rescale(fitted.x, fitted.y, wxIMAGE_QUALITY_HIGH);
    list.Add(wxBitmap(CentredOnTransparent(image, width, height)));
}

void AddSvgThumbnail(wxGenericImageList& list, const wxString& path, int width, int height)
{
    CSvgPicture picture;
    Gdiplus::Bitmap thumbnail(width, height, Gdiplus::PixelFormat32bppPARGB);
    if (!picture.Load(std::string(path.fn_str()).c_str()) || thumbnail.GetLastStatus() != Gdiplus::Ok) {
        list.Add(BrokenLinkThumbnail(width, height));
        return;
    }
    // On a transparent ground, as the map draws the picture and as the
    // thumbnails of raster pictures show theirs.
    Gdiplus::Graphics graphics(&thumbnail);
    graphics.Clear(Gdiplus::Color(0));
    const wxSize fitted = FitThumbnail(picture.GetWidth(), picture.GetHeight(), width, height);
    picture.RenderRect(graphics, fitted.x, fitted.y, 0xFF000000, static_cast<int>(ColorBlendMode::OpacityOnly),
                       (width - fitted.x) / 2, (height - fitted.y) / 2, 1.0);
    const wxImage image = StraightImageOf(thumbnail, true);
    list.Add(image.IsOk() ? wxBitmap(image) : BrokenLinkThumbnail(width, height));
}
