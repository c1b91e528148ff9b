// A picture file read smaller than it is, for the thumbnails of pictures
// too large to decode whole for a small square: the rows are decoded one
// band at a time and each block of pixels is averaged into one as they
// come, so that no more than a band of the picture and the small result are
// held at once.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Gdiplus {

class Bitmap;

struct ReducedPicture {
    uint32_t width = 0, height = 0;
    // Straight red, green, blue and alpha, 8 bits each, row by row.
    std::vector<uint8_t> rgba;
};

// Reads the top-left part of partWidth x partHeight pixels of the open PNG,
// JPEG or TIFF file (as much as the picture holds of it), each block of
// factor x factor pixels of the part averaged into one pixel of the result
// (weighted by alpha; the blocks of the last row and column hold what is
// left), so the result has ceil(part / factor) pixels a side. A JPEG
// decodes at 1/2, 1/4 or 1/8 of its size where the factor allows, the rest
// of the factor averaged (its result may be a pixel larger). Reads only as
// many rows as the part needs, and never holds more than a band of 16 MB
// of the picture. A file those readers cannot read a band at a time (a
// BMP or GIF, an interlaced PNG, a TIFF of float or 16-bit CMYK samples or
// of strips or tiles above a band, a progressive JPEG whose coefficients
// exceed a band) is decoded whole by the layer's own decoders, as the map
// draws it, when a bitmap may hold it, and averaged down from there. False
// for a file no decoder reads, or a damaged one; picture is then empty.
//
// A picture its file turns (a JPEG's EXIF segment, a TIFF's orientation) is
// given as shown, turned as the full decoders turn it: the part is the
// top-left one of the picture as shown (the whole is then read reduced,
// turned and cut).
bool ReadReducedPicture(int fd, uint32_t partWidth, uint32_t partHeight, uint32_t factor, ReducedPicture& picture);

// The picture as a new premultiplied bitmap of its size; null when none
// can be made (an empty picture).
std::unique_ptr<Bitmap> ReducedBitmap(const ReducedPicture& picture);

// The width and height of the open picture file as shown, from those its
// header claims: swapped for a picture its file turns a quarter.
void ShownPictureSize(int fd, uint32_t& width, uint32_t& height);

}  // namespace Gdiplus
