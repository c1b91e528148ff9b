// Where imported outlines land on a map: the sums the import commands make
// between reading a file and making its items. The outlines come in two
// parallel lists (drawn paths and node paths), transformed in place.
#pragma once

#include "map/ImportPathEntry.h"
#include "render/gdiplus/GdiPlus.h"

#include <wx/gdicmn.h>

#include <vector>

// The union of the paths' bounds; all zero without paths (empty paths are
// left out).
Gdiplus::RectF ImportedBounds(const std::vector<Gdiplus::GraphicsPath*>& paths);

// Every path moved by (dx, dy) and then scaled by scale about the origin;
// then the node paths thinned, points closer than 25 pixels merged.
void PlaceImportedPaths(const std::vector<Gdiplus::GraphicsPath*>& paths,
                        const std::vector<Gdiplus::GraphicsPath*>& nodePaths, double dx, double dy, double scale);

// Every path moved by (dx, dy).
void MoveImportedPaths(const std::vector<Gdiplus::GraphicsPath*>& paths, double dx, double dy);

// A length of the import scaled and raised to a whole number of pixels.
int ScaledImportLength(double length, double scale);

// The size a new map for an SVG import proposes: the scaled drawing, at
// least 500 x 500.
wxSize ProposedSvgMapSize(double width, double height, double scale);

// The offset that centres data of dataSize in a map of mapSize (0 along a
// side where the map is not larger).
Gdiplus::PointF CentringOffset(const wxSize& mapSize, const wxSize& dataSize);

// The entries of a shape file import: one per path, all of the chosen
// type, path i named from the file's record pathRecords[i] (every part of
// a record takes the record's name), or "<type name> i+1" where the file
// gives no name for that record.
std::vector<CImportPathEntry> ShapeImportEntries(const std::vector<wxString>& names,
                                                 const std::vector<int>& pathRecords, const wxString& typeName,
                                                 int itemType);
