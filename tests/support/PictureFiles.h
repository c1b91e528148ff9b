// Writes picture files of the kinds the drawing layer's decoders read and
// other programs write (TIFF of any sample form and orientation, BMP under
// any header, plain or run-length), for the tests of the decoders and of
// what shows their pictures.
#pragma once

#include <tiffio.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qlmtest {

// Appends count bytes of value, least significant first.
inline void PutLittleEndian(std::string& bytes, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes += char((value >> (8 * i)) & 0xFF);
}

// A value from 0 to 1 as a 16-bit (half) float, rounded to the nearest.
inline uint16_t HalfFloat(float v)
{
    if (!(v > 0))
        return 0;
    int exponent = 0;
    const float fraction = std::frexp(v, &exponent);  // v = fraction * 2^exponent, fraction in [0.5, 1)
    int biased = exponent - 1 + 15;
    int bits = int(std::lround((2 * fraction - 1) * 1024));
    if (bits == 1024) {
        bits = 0;
        ++biased;
    }
    return biased <= 0 ? 0 : uint16_t(biased << 10 | bits);
}

// A TIFF file of width x height pixels, one strip of rows per 16: samples
// per pixel, bits and format of each, photometric interpretation,
// orientation; sample(x, y, i, out) writes sample i of the pixel stored at
// (x, y) into out (bits / 8 bytes).
inline bool WriteTiffPicture(const std::string& path, int width, int height, int samples, int bits, int format,
                             int photometric, int orientation,
                             const std::function<void(int, int, int, unsigned char*)>& sample)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (!tiff)
        return false;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, format);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);
    if (photometric == PHOTOMETRIC_SEPARATED)
        TIFFSetField(tiff, TIFFTAG_INKSET, INKSET_CMYK);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, orientation);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 16u);
    const int bytes = bits / 8;
    std::vector<unsigned char> row(size_t(width) * size_t(samples) * size_t(bytes));
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
        for (int x = 0; x < width; ++x)
            for (int i = 0; i < samples; ++i)
                sample(x, y, i, row.data() + (size_t(x) * size_t(samples) + size_t(i)) * size_t(bytes));
        ok = TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0) == 1;
    }
    TIFFClose(tiff);
    return ok;
}

// A BMP file of width x height pixels, bottom-up, under an info header of
// headerSize bytes (12 for OS/2's first, 16 to 64 for its second, 40 or
// more for Windows'); the header's fields after the sides as far as it
// reaches: planes 1, bits, compression, image size 0, resolutions 0,
// colours used (the palette's entries), important 0, then masks (red,
// green, blue, alpha) for a header of 56 bytes or more. The palette
// (ARGB, written as three bytes an entry under the 12-byte header, else
// four) and the pixel bytes (rows padded as the file keeps them, or
// run-length codes) are written as given.
inline std::string BmpFile(uint32_t headerSize, int32_t width, int32_t height, int bits, uint32_t compression,
                           const std::vector<uint32_t>& palette, const std::string& pixels,
                           const uint32_t (&masks)[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
{
    std::string info;
    PutLittleEndian(info, headerSize, 4);
    const int side = headerSize == 12 ? 2 : 4;
    PutLittleEndian(info, uint32_t(width), side);
    PutLittleEndian(info, uint32_t(height), side);
    PutLittleEndian(info, 1, 2);
    PutLittleEndian(info, uint32_t(bits), 2);
    const uint32_t fields[] = {compression, 0, 0, 0, uint32_t(palette.size()), 0,
                               masks[0],    masks[1], masks[2], masks[3]};
    for (uint32_t field : fields)
        if (info.size() + 4 <= headerSize)
            PutLittleEndian(info, field, 4);
    info.resize(headerSize, '\0');
    std::string colours;
    for (uint32_t c : palette)
        PutLittleEndian(colours, c & 0x00FFFFFFu, headerSize == 12 ? 3 : 4);
    std::string bmp = "BM";
    const uint32_t offset = 14 + headerSize + uint32_t(colours.size());
    PutLittleEndian(bmp, offset + uint32_t(pixels.size()), 4);
    PutLittleEndian(bmp, 0, 4);
    PutLittleEndian(bmp, offset, 4);
    return bmp + info + colours + pixels;
}

}  // namespace qlmtest
