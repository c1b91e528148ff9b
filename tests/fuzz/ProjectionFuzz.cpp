// Fuzz target: arbitrary bytes as the projection section of a map file (the
// XML form; the first two bytes choose the map's size), read into the
// document's projection overlay, which is then drawn as the view draws it:
// its graticule worked out and painted, scaled down, and its projection
// made for the settings' window, with points of the window projected and
// projected back. Settings read must be ones the program can draw, and must
// write out and read back the same.
#include "fuzz/FuzzDrawing.h"
#include "fuzz/StoreFuzz.h"

#include "map/BaseProjection.h"
#include "map/Graticule.h"
#include "map/MapProjection.h"
#include "map/ProjectionFactory.h"

#include <algorithm>
#include <memory>

namespace {

// Reads the section from the bytes as the document does.
bool Read(const std::string& bytes, CMapProjection& projection)
{
    CMapArchive archive(MapFileContent{bytes}, MAP_FILE_XML);
    int major = 0, minor = 0;
    archive.GetFileVersion(&major, &minor);
    projection.Serialize(archive, major, minor);
    return archive.IsOk();
}

std::string Written(const CMapProjection& projection)
{
    return qlmfuzz::WrittenBytes("projection.qlmx", [&](const wxString& path) {
        CMapArchive archive(path, MAP_FILE_XML, true);
        CMapProjection copy = projection;
        copy.Serialize(archive, CMapArchive::kFormatMajor, CMapArchive::kFormatMinor);
        return archive.Close();
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // A map of 1 to 8000 pixels a side.
    const int mapWidth = 1 + data[0] * 8000 / 256;
    const int mapHeight = 1 + data[1] * 8000 / 256;
    CMapProjection projection;
    if (!Read(std::string(reinterpret_cast<const char*>(data) + 2, size - 2), projection))
        return 0;
    if (projection.ProjectionType < 0 || projection.ProjectionType > 6 || projection.LatBottom < -90 ||
        projection.LatTop > 90 || projection.LatBottom >= projection.LatTop || projection.LongLeft < -180 ||
        projection.LongRight > 180 || projection.LongLeft >= projection.LongRight || projection.LatInterval < 1 ||
        projection.LongInterval < 1 || projection.Width < 1)
        qlmfuzz::Fail("settings read that the program cannot draw");

    // Scaled down into a small picture, as the previews draw it.
    const double scale = 96.0 / std::max(mapWidth, mapHeight);
    Gdiplus::Bitmap picture(96, 96, Gdiplus::PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&picture);
        projection.Draw(g, mapWidth, mapHeight, data[0] & 1, scale);
    }
    const CGraticule graticule = BuildGraticule(projection, mapWidth, mapHeight, 1.0);
    (void)graticule;

    const std::unique_ptr<CBaseProjection> made = MakeProjection(projection.ProjectionType, mapWidth, mapHeight,
                                                                 projection.Width, projection);
    if (!made)
        qlmfuzz::Fail("no projection for a type the program draws");
    for (int step = 0; step <= 4; ++step) {
        const double latitude = projection.LatBottom + (projection.LatTop - projection.LatBottom) * step / 4.0;
        const double longitude = projection.LongLeft + (projection.LongRight - projection.LongLeft) * step / 4.0;
        const Gdiplus::PointF point = made->Project(latitude, longitude);
        double backLatitude = 0, backLongitude = 0;
        made->Unproject(point, backLatitude, backLongitude);
    }

    CMapProjection again;
    if (!Read(Written(projection), again) || again != projection || again.IsShown() != projection.IsShown())
        qlmfuzz::Fail("projection settings written read back otherwise");
    return 0;
}

void QlmFuzzStart()
{
    qlmfuzz::StartDrawingLibrary();
}

std::vector<std::string> QlmFuzzSeeds()
{
    std::vector<std::string> seeds;
    for (int type = 0; type <= 6; ++type) {
        CMapProjection projection;
        projection.ProjectionType = type;
        projection.SetShown(type % 2 == 0);
        if (type == 2) {
            projection.LatTop = 60;
            projection.LatBottom = 20;
            projection.LongLeft = -10;
            projection.LongRight = 30;
            projection.LatInterval = 5;
            projection.LongInterval = 7;
        }
        projection.ShowLabels = type != 4;
        projection.Width = 800 + 100 * type;
        // Map sizes: 1200 x 900 and a narrow tall one.
        const std::string size = type % 3 == 0 ? std::string("\x26\x1c") : std::string("\x40\x08");
        seeds.push_back(size + Written(projection));
    }
    return seeds;
}
