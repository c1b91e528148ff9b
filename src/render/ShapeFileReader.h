// Reads a shape file (the shapes, their index and the attribute table)
// for import as map items. Coordinates are taken as geographic degrees:
// the vertex (longitude X, latitude Y) becomes the point (180 + X, 90 - Y),
// so that the world spans 0..360 x 0..180 with north up. Polylines give one
// pair of outlines (drawn and node path) per part, polygons one pair per
// shape with one figure per ring; the names come from the string field
// called exactly "name".
#pragma once

#include "render/ImportLimits.h"
#include "render/gdiplus/GdiPlus.h"

#include <wx/string.h>

#include <string>
#include <vector>

class CShapeFileReader {
public:
    // The shape type codes of the file header the import knows.
    static constexpr int kPoint = 1;
    static constexpr int kArc = 3;
    static constexpr int kPolygon = 5;
    static constexpr int kMultiPoint = 8;

    // Reads the file at once; the path (UTF-8) is given without extension.
    // Only regular files are read (NotRegularFile otherwise). An index whose
    // records overlap, go back or lie outside the shapes file, or shapes
    // with more vertices than the shapes file can hold, give Damaged; with
    // progress, reports how far it got and stops when cancelled.
    explicit CShapeFileReader(const std::string& utf8PathWithoutExtension, CImportProgress* progress = nullptr);
    ~CShapeFileReader();
    CShapeFileReader(const CShapeFileReader&) = delete;
    CShapeFileReader& operator=(const CShapeFileReader&) = delete;

    ImportFileStatus GetStatus() const { return m_status; }
    // Owned by the reader; entry i of both belongs together.
    const std::vector<Gdiplus::GraphicsPath*>& GetPaths() const { return m_paths; }
    const std::vector<Gdiplus::GraphicsPath*>& GetNodePaths() const { return m_nodePaths; }
    // One per record with a field "name"; need not match the paths in number.
    std::vector<wxString>& GetNames() { return m_names; }
    const std::vector<int>& GetFieldTypes() const { return m_fieldTypes; }
    const std::vector<wxString>& GetFieldNames() const { return m_fieldNames; }
    int GetRecordCount() const { return m_recordCount; }
    int GetShapeType() const { return m_shapeType; }
    // Minimum x and y, width and height, in the file's own units.
    Gdiplus::RectF GetBounds() const { return m_bounds; }

private:
    void Load(const std::string& path);
    // Drops everything read so far.
    void Discard();

    CImportProgress* m_progress = nullptr;

    ImportFileStatus m_status = ImportFileStatus::CannotOpen;
    std::vector<Gdiplus::GraphicsPath*> m_paths;
    std::vector<Gdiplus::GraphicsPath*> m_nodePaths;
    std::vector<wxString> m_names;
    std::vector<int> m_fieldTypes;
    std::vector<wxString> m_fieldNames;
    int m_recordCount = 0;
    int m_shapeType = 0;
    Gdiplus::RectF m_bounds{0, 0, 0, 0};
};
