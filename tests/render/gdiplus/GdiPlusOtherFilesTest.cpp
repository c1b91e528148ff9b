// Picture files as other programs write them, read by Bitmap(fileName) as
// the reference readers show them (ImageMagick's convert with -auto-orient
// and -colorspace sRGB; gdk-pixbuf for the GIF frame, which ImageMagick
// puts on white; their pixels are recorded below): pictures that say how
// they stand (EXIF and TIFF orientation), transparent colours of grey and
// RGB PNG files, a GIF frame smaller than its screen without a global
// colour table, OS/2 BMP files, 32-bit float and 16-bit CMYK TIFF files.
// Every file is written by the test.
#include "render/gdiplus/GdiPlus.h"

#include "document/TestFiles.h"
#include "support/JpegFiles.h"
#include "support/PictureFiles.h"
#include "support/TestSupport.h"

#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>


using namespace Gdiplus;

namespace {

// The colours of the pictures' pixels by letter; '.' is transparent.
const std::map<char, ARGB> kColours = {
    {'r', 0xFFFF0000}, {'g', 0xFF00FF00}, {'b', 0xFF0000FF}, {'w', 0xFFFFFFFF}, {'k', 0xFF000000},
    {'y', 0xFFFFFF00}, {'c', 0xFF00FFFF}, {'m', 0xFFFF00FF}, {'d', 0xFF333333}, {'n', 0xFF000100},
    {'.', 0x00000000},
};

// The picture most cases hold: three columns, two rows.
const std::vector<std::string> kPicture = {"rgb", "wky"};

void Put(std::string& bytes, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes += char((value >> (8 * i)) & 0xFF);
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

// A JPEG file of kPicture in blocks of 8 x 8 pixels, at quality 100
// without subsampling, with an EXIF segment giving the orientation.
bool WriteExifJpeg(const std::filesystem::path& path, int orientation)
{
    // Exif, then a little-endian TIFF header and one directory of one
    // entry: Orientation, a SHORT.
    qlmtest::JpegForm form;
    form.jfifHeader = true;
    form.app1.assign("Exif\0\0II*\0", 10);
    Put(form.app1, 8, 4);
    Put(form.app1, 1, 2);
    Put(form.app1, 0x0112, 2);
    Put(form.app1, 3, 2);
    Put(form.app1, 1, 4);
    Put(form.app1, uint32_t(orientation), 4);
    Put(form.app1, 0, 4);
    return qlmtest::WriteJpeg(path.string(), 24, 16, form, [](int x, int y, unsigned char* rgb) {
        const ARGB c = kColours.at(kPicture[size_t(y / 8)][size_t(x / 8)]);
        rgb[0] = (c >> 16) & 0xFF;
        rgb[1] = (c >> 8) & 0xFF;
        rgb[2] = c & 0xFF;
    });
}

// A TIFF file of kPicture: samples per pixel, bits and format of each,
// photometric interpretation, orientation; sample(letter, i, out) writes
// sample i of a pixel.
bool WriteTiff(const std::filesystem::path& path, int samples, int bits, int format, int photometric, int orientation,
               const std::function<void(char, int, unsigned char*)>& sample)
{
    return qlmtest::WriteTiffPicture(path.string(), 3, 2, samples, bits, format, photometric, orientation,
                                     [&](int x, int y, int i, unsigned char* out) {
                                         sample(kPicture[size_t(y)][size_t(x)], i, out);
                                     });
}

// An RGB TIFF of floats of so many bits (16, 32 or 64) from 0 to 1; the
// yellow of the picture written 0.2 in each sample (a dark grey).
bool WriteFloatTiff(const std::filesystem::path& path, int bits)
{
    return WriteTiff(path, 3, bits, SAMPLEFORMAT_IEEEFP, PHOTOMETRIC_RGB, ORIENTATION_TOPLEFT,
                     [bits](char letter, int i, unsigned char* out) {
                         const double v = letter == 'y' ? 0.2 : ((kColours.at(letter) >> (16 - 8 * i)) & 0xFF) / 255.0;
                         const float single = float(v);
                         const uint16_t half = qlmtest::HalfFloat(single);
                         if (bits == 16)
                             std::memcpy(out, &half, 2);
                         else if (bits == 32)
                             std::memcpy(out, &single, 4);
                         else
                             std::memcpy(out, &v, 8);
                     });
}

bool WriteRgbTiff(const std::filesystem::path& path, int orientation)
{
    return WriteTiff(path, 3, 8, SAMPLEFORMAT_UINT, PHOTOMETRIC_RGB, orientation, [](char letter, int i, unsigned char* out) {
        *out = (kColours.at(letter) >> (16 - 8 * i)) & 0xFF;
    });
}

// A PNG file of one row: its colour type and bit depth, the row's bytes as
// stored, and the transparent colour (tRNS) in the file's own samples.
bool WritePng(const std::filesystem::path& path, int colourType, int depth, int width, const std::vector<png_byte>& row,
              png_color_16 key)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), 1, depth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_tRNS(png, info, nullptr, 0, &key);
    png_write_info(png, info);
    png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

// A GIF of a 4 x 2 screen without a global colour table, whose one frame
// covers its left 2 x 2 pixels with a colour table of its own (red, green,
// blue, white): the codes, 3 bits each, start the table afresh every two
// pixels so that it never grows past them.
std::string GifWithoutGlobalColours()
{
    std::string gif = "GIF89a";
    Put(gif, 4, 2);
    Put(gif, 2, 2);
    gif += std::string("\x00\x00\x00", 3);
    gif += '\x2C';
    Put(gif, 0, 2);
    Put(gif, 0, 2);
    Put(gif, 2, 2);
    Put(gif, 2, 2);
    gif += '\x81';  // a local table of 4 colours
    gif += std::string("\xFF\x00\x00" "\x00\xFF\x00" "\x00\x00\xFF" "\xFF\xFF\xFF", 12);
    const int codes[] = {4, 0, 1, 4, 2, 3, 5};
    std::string data;
    uint32_t bits = 0;
    int held = 0;
    for (int code : codes) {
        bits |= uint32_t(code) << held;
        held += 3;
        while (held >= 8) {
            data += char(bits & 0xFF);
            bits >>= 8;
            held -= 8;
        }
    }
    if (held > 0)
        data += char(bits & 0xFF);
    gif += '\x02';
    gif += char(data.size());
    gif += data;
    gif += '\x00';
    gif += '\x3B';
    return gif;
}

// An OS/2 BMP file of the picture, bottom-up: 24 bits a pixel, or 8 or 4
// with a palette. Under the first header (12 bytes) the palette holds an
// entry of three bytes for every value; under the second (16 to 64 bytes)
// entries of four, the 64-byte one counting the six it holds.
std::string Os2Bmp(int bits, const std::vector<std::string>& picture = kPicture, uint32_t header = 12)
{
    const std::string letters = "rgbwky";
    const size_t entry = header == 12 ? 3 : 4;
    std::string palette;
    if (bits <= 8)
        for (char letter : letters) {
            const ARGB c = kColours.at(letter);
            palette += char(c & 0xFF);
            palette += char((c >> 8) & 0xFF);
            palette += char((c >> 16) & 0xFF);
            if (entry == 4)
                palette += '\0';
        }
    palette.resize(bits > 8 ? 0 : header == 64 ? letters.size() * entry : (size_t(1) << bits) * entry, '\0');
    std::string pixels;
    for (int y = int(picture.size()) - 1; y >= 0; --y) {
        std::string row;
        for (size_t x = 0; x < picture[size_t(y)].size(); ++x) {
            const char letter = picture[size_t(y)][x];
            const ARGB c = kColours.at(letter);
            if (bits == 8) {
                row += char(letters.find(letter));
            } else if (bits == 4) {
                // Two pixels a byte, the first in the high half.
                const char index = char(letters.find(letter));
                if (x % 2)
                    row.back() = char(row.back() | index);
                else
                    row += char(index << 4);
            } else {
                row += char(c & 0xFF);
                row += char((c >> 8) & 0xFF);
                row += char((c >> 16) & 0xFF);
            }
        }
        row.resize((row.size() + 3) / 4 * 4, '\0');
        pixels += row;
    }
    std::string bmp = "BM";
    const uint32_t offset = 14 + header + uint32_t(palette.size());
    Put(bmp, offset + uint32_t(pixels.size()), 4);
    Put(bmp, 0, 4);
    Put(bmp, offset, 4);
    Put(bmp, header, 4);
    const int side = header == 12 ? 2 : 4;
    Put(bmp, uint32_t(picture[0].size()), side);
    Put(bmp, uint32_t(picture.size()), side);
    Put(bmp, 1, 2);
    Put(bmp, uint32_t(bits), 2);
    if (header > 16) {
        std::string rest(header - 16, '\0');
        // The colours used, after compression, size and resolutions.
        if (header >= 36 && bits <= 8)
            rest[16] = char(letters.size());
        bmp += rest;
    }
    return bmp + palette + pixels;
}

struct Case {
    const char* name;
    std::function<bool(const std::filesystem::path&)> write;
    // The pixels as the reference reader shows them, one letter each.
    std::vector<std::string> rows;
    // Blocks of so many pixels a letter, probed at their centres.
    int cell;
    int tolerance;
};

class GdiPlusOtherFiles : public ::testing::Test {
protected:

    qlmtest::TempFolder m_temp;
    const std::filesystem::path m_folder = m_temp.Path();
};

int Difference(ARGB a, ARGB b)
{
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

}  // namespace

TEST_F(GdiPlusOtherFiles, PicturesLoadAsTheReferenceReaderShowsThem)
{
    const png_color_16 white1 = {0, 0, 0, 0, 1};
    const png_color_16 red16 = {0, 0xFFFF, 0, 0, 0};
    std::vector<Case> cases = {
        {"exif-2.jpg", [](const auto& p) { return WriteExifJpeg(p, 2); }, {"bgr", "ykw"}, 8, 8},
        {"exif-3.jpg", [](const auto& p) { return WriteExifJpeg(p, 3); }, {"ykw", "bgr"}, 8, 8},
        {"exif-4.jpg", [](const auto& p) { return WriteExifJpeg(p, 4); }, {"wky", "rgb"}, 8, 8},
        {"exif-5.jpg", [](const auto& p) { return WriteExifJpeg(p, 5); }, {"rw", "gk", "by"}, 8, 8},
        {"exif-6.jpg", [](const auto& p) { return WriteExifJpeg(p, 6); }, {"wr", "kg", "yb"}, 8, 8},
        {"exif-7.jpg", [](const auto& p) { return WriteExifJpeg(p, 7); }, {"yb", "kg", "wr"}, 8, 8},
        {"exif-8.jpg", [](const auto& p) { return WriteExifJpeg(p, 8); }, {"by", "gk", "rw"}, 8, 8},
        {"tiff-2.tif", [](const auto& p) { return WriteRgbTiff(p, 2); }, {"bgr", "ykw"}, 1, 0},
        {"tiff-3.tif", [](const auto& p) { return WriteRgbTiff(p, 3); }, {"ykw", "bgr"}, 1, 0},
        {"tiff-5.tif", [](const auto& p) { return WriteRgbTiff(p, 5); }, {"rw", "gk", "by"}, 1, 0},
        {"tiff-6.tif", [](const auto& p) { return WriteRgbTiff(p, 6); }, {"wr", "kg", "yb"}, 1, 0},
        {"tiff-7.tif", [](const auto& p) { return WriteRgbTiff(p, 7); }, {"yb", "kg", "wr"}, 1, 0},
        {"tiff-8.tif", [](const auto& p) { return WriteRgbTiff(p, 8); }, {"by", "gk", "rw"}, 1, 0},
        {"grey-1-bit-key.png",
         [&](const auto& p) { return WritePng(p, PNG_COLOR_TYPE_GRAY, 1, 4, {0x50}, white1); },
         {"k.k."}, 1, 0},
        {"grey-4-bit-key.png",
         [&](const auto& p) { return WritePng(p, PNG_COLOR_TYPE_GRAY, 4, 4, {0x0F, 0xF0}, {0, 0, 0, 0, 15}); },
         {"k..k"}, 1, 0},
        {"rgb-8-bit-key.png",
         [&](const auto& p) { return WritePng(p, PNG_COLOR_TYPE_RGB, 8, 2, {0, 0, 0xFF, 0xFF, 0, 0}, {0, 0, 0, 0xFF, 0}); },
         {".r"}, 1, 0},
        {"rgb-16-bit-key.png",
         [&](const auto& p) {
             return WritePng(p, PNG_COLOR_TYPE_RGB, 16, 3,
                             {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0, 1}, red16);
         },
         {".gr"}, 1, 0},
        {"no-global-colours.gif", [](const auto& p) { return WriteFile(p, GifWithoutGlobalColours()); },
         {"rg..", "bw.."}, 1, 0},
        {"os2-24.bmp", [](const auto& p) { return WriteFile(p, Os2Bmp(24)); }, kPicture, 1, 0},
        {"os2-8.bmp", [](const auto& p) { return WriteFile(p, Os2Bmp(8)); }, kPicture, 1, 0},
        {"os2-4.bmp", [](const auto& p) { return WriteFile(p, Os2Bmp(4)); }, kPicture, 1, 0},
        // Pixels where a larger header keeps its compression: 1, as for
        // run-length files.
        {"os2-24-dark.bmp", [](const auto& p) { return WriteFile(p, Os2Bmp(24, {"knk"})); }, {"knk"}, 1, 0},
        // OS/2's second header, whole (64 bytes) or cut to its first fields.
        {"os2v2-24.bmp", [](const auto& p) { return WriteFile(p, Os2Bmp(24, kPicture, 64)); }, kPicture, 1, 0},
        {"os2v2-8.bmp", [](const auto& p) { return WriteFile(p, Os2Bmp(8, kPicture, 64)); }, kPicture, 1, 0},
        {"os2v2-4-short.bmp", [](const auto& p) { return WriteFile(p, Os2Bmp(4, kPicture, 16)); }, kPicture, 1, 0},
        {"os2v2-8-short.bmp", [](const auto& p) { return WriteFile(p, Os2Bmp(8, {"rg", "gr"}, 16)); }, {"rg", "gr"}, 1, 0},
        // Floats of 32 bits, and halves and doubles, as ImageMagick reads
        // them.
        {"float.tif", [](const auto& p) { return WriteFloatTiff(p, 32); }, {"rgb", "wkd"}, 1, 0},
        {"half.tif", [](const auto& p) { return WriteFloatTiff(p, 16); }, {"rgb", "wkd"}, 1, 0},
        {"double.tif", [](const auto& p) { return WriteFloatTiff(p, 64); }, {"rgb", "wkd"}, 1, 0},
        {"cmyk-16.tif",
         [](const auto& p) {
             return WriteTiff(p, 4, 16, SAMPLEFORMAT_UINT, PHOTOMETRIC_SEPARATED, ORIENTATION_TOPLEFT,
                              [](char letter, int i, unsigned char* out) {
                                  // Cyan, magenta, yellow, black for the letters of RGB.
                                  const ARGB c = kColours.at(letter);
                                  const unsigned rgb[3] = {(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF};
                                  const uint16_t v = i < 3 ? uint16_t((255 - rgb[i]) * 257) : 0;
                                  std::memcpy(out, &v, 2);
                              });
         },
         {"rgb", "wky"}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = m_folder / c.name;
        ASSERT_TRUE(c.write(path));
        Bitmap bitmap(path.wstring());
        EXPECT_EQ(bitmap.GetLastStatus(), Ok);
        EXPECT_EQ(bitmap.GetWidth(), UINT(c.rows[0].size()) * UINT(c.cell));
        EXPECT_EQ(bitmap.GetHeight(), UINT(c.rows.size()) * UINT(c.cell));
        if (bitmap.GetWidth() != UINT(c.rows[0].size()) * UINT(c.cell) ||
            bitmap.GetHeight() != UINT(c.rows.size()) * UINT(c.cell))
            continue;
        for (size_t by = 0; by < c.rows.size(); ++by)
            for (size_t bx = 0; bx < c.rows[by].size(); ++bx) {
                const int x = int(bx) * c.cell + c.cell / 2, y = int(by) * c.cell + c.cell / 2;
                const ARGB want = kColours.at(c.rows[by][bx]);
                const ARGB got = qlmtest::PixelAt(bitmap, x, y);
                // A transparent pixel's colour is nobody's concern.
                if (want >> 24 == 0)
                    EXPECT_EQ(got >> 24, 0u) << "pixel " << x << ", " << y << ": " << std::hex << got;
                else
                    EXPECT_LE(Difference(got, want), c.tolerance)
                        << "pixel " << x << ", " << y << ": " << std::hex << got << " for " << want;
            }
    }
}
