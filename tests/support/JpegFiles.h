// Writes small JPEG files for the picture readers' tests, through
// libjpeg's own compressor, in the forms other programs write.
#pragma once

#include <jpeglib.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace qlmtest {

// How a test file is written: its colour space in the file, the colour
// space of the samples handed over, whether an Adobe marker and a JFIF
// header are written, the chroma subsampling of the first component (2
// for 4:2:0), progressive scans, and an APP1 segment's bytes (an EXIF
// block) written before the picture when not empty.
struct JpegForm {
    J_COLOR_SPACE stored = JCS_YCbCr;
    J_COLOR_SPACE given = JCS_RGB;
    int components = 3;
    bool adobeMarker = false;
    int subsampling = 1;
    bool progressive = false;
    bool jfifHeader = false;
    std::string app1;
};

// Writes a JPEG file of width x height whose samples pixel(x, y, samples)
// gives, at quality 100.
inline bool WriteJpeg(const std::string& path, int width, int height, const JpegForm& form,
                      const std::function<void(int, int, unsigned char*)>& pixel)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct info = {};
    jpeg_error_mgr errors = {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = form.components;
    info.in_color_space = form.given;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, form.stored);
    info.write_Adobe_marker = form.adobeMarker ? TRUE : FALSE;
    info.write_JFIF_header = form.jfifHeader ? TRUE : FALSE;
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = c == 0 ? form.subsampling : 1;
    jpeg_set_quality(&info, 100, TRUE);
    if (form.progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    if (!form.app1.empty())
        jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(form.app1.data()),
                          unsigned(form.app1.size()));
    std::vector<unsigned char> row(size_t(width) * size_t(form.components));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixel(x, y, row.data() + size_t(x) * size_t(form.components));
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}

}  // namespace qlmtest
