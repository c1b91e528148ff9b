// Reads a shape file (the shapes, their index and the attribute table)
// for import as map items. Coordinates are taken as geographic degrees:
// the vertex (longitude X, latitude Y) becomes the point (180 + X, 90 - Y),
// so that the world spans 0..360 x 0..180 with north up. Polylines give one
// pair of outlines (drawn and node path) per part, polygons one pair per
// shape with one figure per ring; the shapes with z values or measures
// (PolylineZ, PolygonM, ...) give their x and y as those without. The names
// come from a string field: the one called "name" (in any case) unless the
// caller chooses another, in the code page of the attribute table: the
// one its .cpg file names, else the one of the table's language byte,
// else UTF-8 (or one byte a character where that fails). A file whose
// projection file names a projected system (its coordinates are metres or
// feet, not degrees) is refused; one in a geographic system of another
// angle unit (grads) or prime meridian (Paris) is turned into degrees east
// of Greenwich, bounds and all.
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

    // The type a file's shapes count as: the type without z values or
    // measures for those with them (PolygonZ and PolygonM are polygons),
    // else the type itself.
    static int BaseShapeType(int type);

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
    // One per record when there is a name field; need not match the paths
    // in number.
    std::vector<wxString>& GetNames() { return m_names; }
    // For each path, the record it was read from: a record with several
    // parts gives several paths, a null shape none.
    const std::vector<int>& GetPathRecords() const { return m_pathRecords; }
    // The indices of the string fields, the ones names may come from.
    std::vector<int> GetTextFields() const;
    // The index among the fields of the field the names come from, -1 for
    // none: at first the string field called "name" in any case.
    int GetNameField() const { return m_nameField; }
    // Reads the names again from another field (a string field, or -1 for
    // no names); false, leaving the names as they were, when the attribute
    // table cannot be read again or the field is no string field.
    bool ReadNamesFrom(int field);
    // The name of the projected system the projection file names, when the
    // status is ProjectedSystem.
    const wxString& GetProjectedSystem() const { return m_projectedSystem; }
    // The code page the attribute table names (.cpg file or language byte)
    // when no conversion from it is known: its names and field names are
    // then read one byte a character (ISO 8859-1). Empty otherwise.
    const wxString& GetUnknownCodePage() const { return m_unknownCodePage; }
    const std::vector<int>& GetFieldTypes() const { return m_fieldTypes; }
    const std::vector<wxString>& GetFieldNames() const { return m_fieldNames; }
    int GetRecordCount() const { return m_recordCount; }
    // The shapes' type as BaseShapeType gives it.
    int GetShapeType() const { return m_shapeType; }
    // Minimum x and y, width and height, in the file's own units.
    Gdiplus::RectF GetBounds() const { return m_bounds; }

private:
    void Load(const std::string& path);
    // Drops everything read so far.
    void Discard();

    CImportProgress* m_progress = nullptr;
    std::string m_path;

    ImportFileStatus m_status = ImportFileStatus::CannotOpen;
    std::vector<Gdiplus::GraphicsPath*> m_paths;
    std::vector<Gdiplus::GraphicsPath*> m_nodePaths;
    std::vector<int> m_pathRecords;
    std::vector<wxString> m_names;
    std::vector<int> m_fieldTypes;
    std::vector<wxString> m_fieldNames;
    int m_nameField = -1;
    wxString m_projectedSystem;
    wxString m_unknownCodePage;
    int m_recordCount = 0;
    int m_shapeType = 0;
    Gdiplus::RectF m_bounds{0, 0, 0, 0};
};
