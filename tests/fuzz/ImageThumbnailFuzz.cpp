// Fuzz target: arbitrary bytes as a picture file of the art pickers, read
// through the toolkit as their thumbnails read it (every format the toolkit
// reads, whatever the name says), both fitted into the square and tiled.
// Whatever the file holds, each thumbnail is one image of the size asked
// (the broken-link icon for a file that is no picture).
//
// Runs a wx application on a display (tools/own-display.sh gives one).
#include "fuzz/FuzzToolkit.h"
#include "fuzz/StoreFuzz.h"

#include "ui/ImageThumbnails.h"

#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/mstream.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 48;

// The bytes of a small picture that the toolkit writes in that format: a
// gradient with a transparent corner where the format keeps alpha.
std::string Picture(wxBitmapType type, int width, int height)
{
    wxImage image(width, height);
    image.InitAlpha();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            image.SetRGB(x, y, static_cast<unsigned char>(x * 255 / width),
                         static_cast<unsigned char>(y * 255 / height), static_cast<unsigned char>((x + y) * 7));
            image.SetAlpha(x, y, x < 2 && y < 2 ? 0 : 255);
        }
    wxMemoryOutputStream out;
    if (!image.SaveFile(out, type))
        qlmfuzz::Fail("the toolkit cannot write a seed picture");
    std::string bytes(static_cast<size_t>(out.GetLength()), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = qlmfuzz::ScratchFolder() + "/picture.png";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out.flush())
            qlmfuzz::Fail("cannot write " + path);
    }
    wxGenericImageList list(kSide, kSide, false, 0);
    for (const bool tiled : {false, true}) {
        const int before = list.GetImageCount();
        AddImageThumbnail(list, wxString::FromUTF8(path), kSide, kSide, tiled);
        if (list.GetImageCount() != before + 1)
            qlmfuzz::Fail("a picture file did not give one thumbnail");
        const wxBitmap thumbnail = list.GetBitmap(before);
        if (!thumbnail.IsOk() || thumbnail.GetWidth() != kSide || thumbnail.GetHeight() != kSide)
            qlmfuzz::Fail("a thumbnail is not of the size asked");
    }
    return 0;
}

void QlmFuzzStart()
{
    qlmfuzz::StartToolkit();
    wxInitAllImageHandlers();
}

std::vector<std::string> QlmFuzzSeeds()
{
    // Small pictures of the formats the art folders hold, and one larger
    // than the square in both sides (stretched, and shown by a part).
    return {
        Picture(wxBITMAP_TYPE_PNG, 12, 9),  Picture(wxBITMAP_TYPE_PNG, 70, 60),  Picture(wxBITMAP_TYPE_JPEG, 10, 10),
        Picture(wxBITMAP_TYPE_BMP, 7, 5),   Picture(wxBITMAP_TYPE_TIFF, 6, 6),
        Picture(wxBITMAP_TYPE_TGA, 5, 3),   Picture(wxBITMAP_TYPE_ICO, 16, 16),  Picture(wxBITMAP_TYPE_PNM, 4, 4),
        // The toolkit writes no GIF: a transparent pixel of one.
        std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff!\xf9\x04\x01\x00\x00\x00\x00,"
                    "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
                    "D\x01\x00;",
                    43),
    };
}
