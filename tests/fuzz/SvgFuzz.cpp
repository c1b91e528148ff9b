// Fuzz target: arbitrary bytes as an SVG document, parsed from memory and
// rendered at 64 x 64, then through a colour matrix; the same bytes also as
// path data on their own. Needs no drawing library. Beside its seeds and
// corpus it starts from the icons of the SVG corpus test.
#include "fuzz/FuzzTarget.h"

#include "render/ColorMatrix.h"
#include "render/SvgPicture.h"
#include "render/svg/SvgPathRenderer.h"
#include "support/SvgCorpus.h"

#include <string_view>

// Feeds the same bytes to two parsers that share no state: CSvgPicture, which takes them as a
// whole document and draws into a pixel buffer, and the path tokenizer with a renderer of its own.
// The buffer is then recoloured in place by a mode taken from the first input byte. No result is
// compared, so a run shows up only what crashes, hangs or trips a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    CSvgPicture picture;
    picture.SetMessagesEnabled(false);
    picture.LoadFromMemory(text);
    constexpr int kSide = 64;
    // Four bytes a pixel: 64 x 64 x 4 = 16384 bytes, with rows 256 bytes apart. The stride passed
    // to each call below must match this size, or rows would land outside the buffer.
    std::vector<unsigned char> pixels(kSide * kSide * 4);
    picture.RenderToBuffer(pixels.data(), kSide, kSide, kSide * 4);
    // Twice, so that gradient tables rebuilt for other opacities are used
    // again.
    picture.RenderToBuffer(pixels.data(), kSide, kSide, kSide * 4);

    Gdiplus::ColorMatrix matrix;
    // An empty input has no first byte to read and takes mode 4. Otherwise the remainder gives 0
    // to 4: a document starting with '<' (60) gets mode 0, path data starting with 'M' (77) gets
    // mode 2.
    const int mode = size ? data[0] % 5 : 4;
    // The matrix is applied only when BuildColorMatrix reports success.
    if (BuildColorMatrix(mode, 0xFF336699u, 70, 80, matrix))
        ApplyColorMatrix(matrix, pixels.data(), kSide, kSide, kSide * 4);

    // A bare path such as "M 10 10 20 20" is no document, so this second pass lets such inputs
    // reach the path parser without markup around them.
    agg::svg::path_renderer renderer;
    agg::svg::path_data_tokenizer tokenizer;
    tokenizer.SetPathString(text);
    renderer.ParsePathData(tokenizer);
    return 0;
}

// Nothing to prepare: the target works in memory alone.
void QlmFuzzStart() {}

// The icons of the SVG corpus (tests/render/SvgCorpusTest.cpp).
std::vector<std::string> QlmFuzzInstalledCorpus()
{
    std::vector<std::string> files;
    // The list holds the paths of the icons, not their contents.
    for (const auto& file : qlmtest::SvgCorpus())
        files.push_back(file.path);
    return files;
}

std::vector<std::string> QlmFuzzSeeds()
{
    // The first three are documents: path commands with strokes, nested groups with transforms and
    // basic shapes, then gradients, including one that refers to another and a fill that names a
    // missing id. The last is bare path data for the second pass, with numbers run together as in
    // "M10-5 1.5.5".
    return {
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
<path d="M10 10 L 90 10 l 0 80 H 10 V 50 z m 5 5 h 10 v 10 Z" fill="#a0522d" stroke="black" stroke-width="2"/>
<path d="M 10 60 C 20 40 40 40 50 60 S 80 80 90 60 Q 95 50 90 40 T 70 30 A 15 10 30 1 0 40 30 a 5 5 0 0 1 -10 0"
 fill="none" stroke="#00f" stroke-linecap="round" stroke-linejoin="bevel" stroke-miterlimit="3"/>
</svg>)svg",
        R"svg(<svg width="120mm" height="80" xmlns="http://www.w3.org/2000/svg">
<g opacity="0.5" fill="red" transform="translate(10,5) rotate(30 50 50) scale(1.5)">
 <g style="fill:rgb(10,200,30);stroke:navy;stroke-width:3px;fill-opacity:0.7" transform="skewX(10) skewY(-5)">
  <rect x="5" y="5" width="40" height="20" rx="6" ry="3"/>
  <circle cx="60" cy="30" r="15"/><ellipse cx="30" cy="60" rx="20" ry="8"/>
 </g>
 <svg:g><line x1="0" y1="0" x2="100" y2="100" stroke="gray"/>
 <polyline points="0,90 20,70 40,90 60,70" fill="none" stroke="#abc"/>
 <polygon points="70,70 90,70 80,90" fill-rule="nonzero" transform="matrix(1 0 0 1 -5 -5)"/></svg:g>
</g></svg>)svg",
        R"svg(<svg viewBox="-10 -10 220 120" xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink">
<defs><linearGradient id="hidden"><stop offset="0" stop-color="white"/></linearGradient><path d="M0 0 L 5 5"/></defs>
<linearGradient id="sky" x1="0" y1="0" x2="200" y2="0" gradientTransform="rotate(20)">
 <stop offset="0" stop-color="#87ceeb"/><stop offset="50%" stop-color="white" stop-opacity="0.5"/>
 <stop offset="1" style="stop-color:royalblue;stop-opacity:0.9"/></linearGradient>
<radialGradient id="sun" cx="150" cy="40" r="30"><stop offset="0" stop-color="yellow"/>
 <stop offset="1" stop-color="orange"/></radialGradient>
<linearGradient id="copy" x1="200" x2="0" xlink:href="#sky"/>
<rect width="200" height="100" fill="url(#sky)" stroke="url(#sun)" stroke-width="4"/>
<circle cx="150" cy="40" r="30" fill="url(#sun)" opacity="0.8"/>
<path d="M0 100 Q 50 60 100 100 T 200 100 Z" fill="url(#copy)"/>
<rect y="90" width="200" height="10" fill="url(#missing)"/>
</svg>)svg",
        "M 10 10 20 20 30 10 M10-5 1.5.5 C 1 2 3 z l 5 5",
    };
}
