// A small symbol library drawn by the feature tests in a temporary folder:
// set "Test Set", category "Symbols", with
// - "Red20.png": 20 x 20, opaque red inside a transparent 2-pixel rim;
// - "Halves.png": 20 x 10, left half red, right half blue (for mirroring);
// - "HalfClear.png": 20 x 10, left half red, right half transparent;
// - "Wide.PNG": 40 x 20 opaque green (an upper-case extension);
// - "Dot.svg": a 16 x 16 SVG circle;
// - "Broken.png": a file that is not an image.
#pragma once

#include "document/TestFiles.h"
#include "items/feature/FeatureImageRef.h"
#include "render/PictureLibrary.h"
#include "render/gdiplus/GdiPlus.h"

#include <filesystem>
#include <functional>
#include <string>

namespace qlmtest {

class FeatureTestLibrary {
public:
    static constexpr Gdiplus::ARGB kRed = 0xFFFF0000;
    static constexpr Gdiplus::ARGB kBlue = 0xFF0000FF;
    static constexpr Gdiplus::ARGB kGreen = 0xFF00FF00;

    FeatureTestLibrary()
    {
        const std::filesystem::path folder = m_folder.Path() / "Test Set" / "Symbols";
        std::filesystem::create_directories(folder);
        SavePng(folder / "Red20.png", 20, 20, [](int x, int y) {
            return (x >= 2 && x < 18 && y >= 2 && y < 18) ? kRed : Gdiplus::ARGB(0);
        });
        SavePng(folder / "Halves.png", 20, 10, [](int x, int) { return x < 10 ? kRed : kBlue; });
        SavePng(folder / "HalfClear.png", 20, 10, [](int x, int) { return x < 10 ? kRed : Gdiplus::ARGB(0); });
        SavePng(folder / "Wide.PNG", 40, 20, [](int, int) { return kGreen; });
        WriteBytes((folder / "Dot.svg").string(),
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                   "<circle cx=\"8\" cy=\"8\" r=\"7\" fill=\"#0000ff\"/></svg>");
        WriteBytes((folder / "Broken.png").string(), "this is not a picture");
        m_library.AddFolder(wxString::FromUTF8(folder.string()));
    }

    CPictureLibrary* Library() { return &m_library; }
    static CFeatureImageRef Ref(const char* image) { return CFeatureImageRef(wxS("Test Set"), wxS("Symbols"), image); }

private:
    static void SavePng(const std::filesystem::path& path, int w, int h, const std::function<Gdiplus::ARGB(int, int)>& at)
    {
        Gdiplus::Bitmap bitmap(w, h, Gdiplus::PixelFormat32bppARGB);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                bitmap.SetPixel(x, y, Gdiplus::Color(at(x, y)));
        (void)bitmap.Save(path.wstring(), L"image/png");
    }

    TempFolder m_folder;
    CPictureLibrary m_library;
};

}  // namespace qlmtest
