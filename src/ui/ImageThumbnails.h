// Thumbnails of picture files for the image lists of the pickers and
// panels, and the two small bitmap conversions the user interface shares:
// a drawing-layer bitmap shown on a toolkit device context, and a toolkit
// bitmap scaled by a factor.
#pragma once

#include <wx/bitmap.h>
#include <wx/string.h>

class wxDC;
class wxGenericImageList;
class wxImage;

namespace Gdiplus {
class Bitmap;
}

// Draws the bitmap's colours at (x, y) of the device context, without its
// alpha (translucent pixels show their straight colour, opaque). Nothing is
// drawn when the bitmap's pixels cannot be read. With a scale of 2 the
// bitmap holds the screen's own pixels, two to a window unit each way, and
// is shown pixel for pixel at half its size in window units.
void DrawBitmapToDC(Gdiplus::Bitmap& bitmap, wxDC& dc, int x, int y, double scale = 1.0);

// The bitmap's colours as an opaque toolkit image (what DrawBitmapToDC
// draws); an invalid image when the pixels cannot be read.
wxImage OpaqueImageOf(Gdiplus::Bitmap& bitmap);

// A new bitmap of the width and height times factor (truncated), scaled
// with the toolkit's normal (nearest) quality. An invalid bitmap when the
// source is invalid or a side would be below one pixel.
wxBitmap ScaleBitmap(const wxBitmap& bitmap, double factor);

// The size a width x height picture takes in a boxWidth x boxHeight
// thumbnail: fitted into the box keeping its proportions (sides truncated,
// at least one pixel), never enlarged.
wxSize FitThumbnail(double width, double height, int boxWidth, int boxHeight);

// Appends a width x height thumbnail of a raster picture file to the list,
// read through the drawing layer's decoders as the map draws it. Without
// tileSmall the picture is fitted into the square, centred on a
// transparent ground. With tileSmall the thumbnail is opaque on light grey:
// a picture smaller than the square repeats from its top-left corner at its
// own size, one up to 800 pixels is stretched over the square, a larger one
// shows a top-left part of it (its sides divided by max(w, h) / 800). A file
// that cannot be read as a picture (missing, damaged, no regular file) gives
// the broken-link icon, 32 x 32, centred on a transparent ground. A
// picture of more than 2048 x 2048 pixels is read smaller (the part a
// tiled thumbnail shows, or the whole averaged down to about twice the
// fitted size): a PNG, JPEG or TIFF one as it is decoded, one that cannot
// be read so (a BMP, a GIF, an interlaced PNG, a float or CMYK TIFF) decoded
// whole by the same decoders and let go once reduced. The toolkit's own
// messages are kept quiet meanwhile.
void AddImageThumbnail(wxGenericImageList& list, const wxString& path, int width, int height, bool tileSmall);

// Appends a width x height thumbnail of an SVG file: the picture fitted and
// centred (never enlarged) on a transparent ground, its own transparent
// parts left so. A file that cannot be read gives the broken-link
// thumbnail, as for raster pictures.
void AddSvgThumbnail(wxGenericImageList& list, const wxString& path, int width, int height);
