/*
 * Measures, moves and scales imported paths, proposes a map size for them and builds their import
 * entries. The functions share no state: the caller takes the bounds, works out an offset and
 * hands it on. Paths are changed in place, and null pointers in the lists are skipped.
 */
#include "map/ImportPlacement.h"

#include "render/Utilities.h"

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::RectF;

namespace {

constexpr double kNodeReduceRange = 25.0;

}  // namespace

RectF ImportedBounds(const std::vector<GraphicsPath*>& paths)
{
    // Marks the first path with points, whose box starts the union; starting from zeros would
    // always pull the origin into the result. With no such path the result is an empty box at 0,
    // 0.
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (const GraphicsPath* path : paths) {
        if (!path || path->GetPointCount() == 0)
            continue;
        RectF b;
        path->GetBounds(&b);
        if (!any) {
            left = b.X, top = b.Y, right = b.X + b.Width, bottom = b.Y + b.Height;
            any = true;
            continue;
        }
        left = std::min(left, double(b.X));
        top = std::min(top, double(b.Y));
        right = std::max(right, double(b.X) + b.Width);
        bottom = std::max(bottom, double(b.Y) + b.Height);
    }
    return RectF(Gdiplus::REAL(left), Gdiplus::REAL(top), Gdiplus::REAL(right - left), Gdiplus::REAL(bottom - top));
}

void MoveImportedPaths(const std::vector<GraphicsPath*>& paths, double dx, double dy)
{
    Gdiplus::Matrix move;
    move.Translate(Gdiplus::REAL(dx), Gdiplus::REAL(dy));
    for (GraphicsPath* path : paths)
        if (path)
            path->Transform(&move);
}

void PlaceImportedPaths(const std::vector<GraphicsPath*>& paths, const std::vector<GraphicsPath*>& nodePaths,
                        double dx, double dy, double scale)
{
    Gdiplus::Matrix scaling;
    scaling.Scale(Gdiplus::REAL(scale), Gdiplus::REAL(scale));
    for (const auto* list : {&paths, &nodePaths}) {
        // The move comes before the scaling, so dx and dy are in source units: x = 10 with dx = 5
        // and scale 2 lands at 30, not 25.
        MoveImportedPaths(*list, dx, dy);
        for (GraphicsPath* path : *list)
            if (path)
                path->Transform(&scaling);
    }
    // Only the node paths are thinned out; the paths themselves keep all their points. This
    // follows the scaling, so the range applies to scaled coordinates whatever the size of the
    // source.
    for (GraphicsPath* path : nodePaths) {
        int before = 0, after = 0;
        if (path && path->GetPointCount() > 0)
            CUtilities::ReducePathPoints(path, nullptr, before, after, kNodeReduceRange);
    }
}

int ScaledImportLength(double length, double scale)
{
    // Rounded up so that a started pixel still fits: 1000.2 at scale 0.5 gives 501.
    return int(std::ceil(length * scale));
}

wxSize ProposedSvgMapSize(double width, double height, double scale)
{
    // The minimum applies to each side alone, so 300 x 800 at scale 1 becomes 500 x 800 and the
    // proportions may change.
    return wxSize(std::max(500, ScaledImportLength(width, scale)), std::max(500, ScaledImportLength(height, scale)));
}

Gdiplus::PointF CentringOffset(const wxSize& mapSize, const wxSize& dataSize)
{
    // An axis on which the data is as large as the map or larger gets no offset: a 1000 x 400 map
    // with 600 x 500 data gives (200, 0).
    const double dx = mapSize.GetWidth() > dataSize.GetWidth() ? (mapSize.GetWidth() - dataSize.GetWidth()) * 0.5 : 0;
    const double dy =
        mapSize.GetHeight() > dataSize.GetHeight() ? (mapSize.GetHeight() - dataSize.GetHeight()) * 0.5 : 0;
    return Gdiplus::PointF(Gdiplus::REAL(dx), Gdiplus::REAL(dy));
}

std::vector<CImportPathEntry> ShapeImportEntries(const std::vector<wxString>& names,
                                                 const std::vector<int>& pathRecords, const wxString& typeName,
                                                 int itemType)
{
    std::vector<CImportPathEntry> entries(pathRecords.size());
    for (size_t i = 0; i < pathRecords.size(); ++i) {
        const int record = pathRecords[i];
        // A record number outside the names, negative ones included, falls back to the type name
        // and the path's position counted from 1, so the third path gets the type name followed by
        // " 3". Paths of the same record share its name.
        const bool named = record >= 0 && size_t(record) < names.size();
        entries[i].Name = named ? names[size_t(record)] : typeName + wxString::Format(wxS(" %zu"), i + 1);
        entries[i].ItemType = itemType;
        entries[i].Closed = false;
        entries[i].Import = true;
    }
    return entries;
}
