// Fuzz target: arbitrary bytes as an SVG file for the path import, read
// from memory in the reader's blocks; the same bytes also as the data of one
// path. Every outline that comes out must hold only importable points.
#include "fuzz/FuzzTarget.h"

#include "render/svg/SVGImportReader.h"

#include <string_view>

namespace {

// Runs the bytes through CSVGImportReader twice, as a whole file with FromText and as one path's
// data with ConvertPathData, and hands the outlines of both to CheckPoints. A point out of range
// on either axis, or lists of unequal length, ends in a failure.
void CheckPoints(const std::vector<Gdiplus::GraphicsPath*>& paths)
{
    for (const Gdiplus::GraphicsPath* path : paths)
        for (const Gdiplus::PointF& p : path->GetPoints())
            if (!IsImportableCoordinate(p.X) || !IsImportableCoordinate(p.Y))
                qlmfuzz::Fail("a point outside the import's range was kept");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto reader = CSVGImportReader::FromText(text);
    const size_t n = reader->GetPathInfos().size();
    // The lists run in parallel, one entry per path, so their lengths must agree whatever the
    // status is; the points are checked only after a successful read.
    if (reader->GetPaths().size() != n || reader->GetNodePaths().size() != n)
        qlmfuzz::Fail("the reader's lists differ in length");
    if (reader->GetStatus() == ImportFileStatus::Read) {
        CheckPoints(reader->GetPaths());
        CheckPoints(reader->GetNodePaths());
    }

    Gdiplus::GraphicsPath drawn, nodes;
    bool closed = false;
    // The matrix scales, skews and shifts at once, so a mix-up of its terms matters: (10, 10) maps
    // to (15, 5). The outlines are checked only when the conversion returns true.
    if (CSVGImportReader::ConvertPathData(text, agg::trans_affine(1.5, 0.2, -0.3, 0.5, 3, -2), drawn, nodes, closed)) {
        CheckPoints({&drawn});
        CheckPoints({&nodes});
    }
    return 0;
}

void QlmFuzzStart() {}

std::vector<std::string> QlmFuzzSeeds()
{
    // The first seed mixes units, nested transforms, a prefixed path inside defs, a path of a
    // single point and one reaching 1e6; the last is bare path data for ConvertPathData.
    return {
        R"svg(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" width="50%" height="120mm" viewBox="0 0 100 100">
<path id="coast" style="fill:green; transform: scale(2)" d="M10 10 L 90 10 l 0 80 H 10 V 50 z m 5 5 h 10 v 10 Z"/>
<path id="river" transform="translate(5,5) scale(1.5 2)" d="M 10 60 C 20 40 40 40 50 60 S 80 80 90 60 Q 95 50 90 40 T 70 30 A 15 10 30 1 0 40 30"/>
<defs><svg:path id="K&#252;ste" d="M 1 1 2 2 3 1"/></defs>
<g><rect width="5" height="5"/><path d="M 5 5"/><path d="M0 0L1e6 1e6"/></g>
</svg>)svg",
        "<svg><path d=\"M 0 0 L 10 0 L 10 10 Z L 20 20 M 30 30 m 1 1 c 1 2 3 4 5 6 s 1 1 2 2 q 1 1 2 2 t 3 3\"/></svg>",
        "M 10 10 20 20 30 10 M10-5 1.5.5 C 1 2 3 z l 5 5 a 1 1 0 0 0 1 1",
    };
}
