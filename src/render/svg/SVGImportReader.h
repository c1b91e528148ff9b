// Reads the path elements of an SVG file for import as map items. The file
// is streamed through expat; each path element that the document draws
// gives two outlines and a record: the drawn path (lines and cubic Beziers as
// its data describes them, arcs as Beziers), the node path (straight lines
// through the on-curve points, the items' editable base path) and its name
// ("id") and closed flag. The outlines lie where the SVG picture of the file
// draws them at its own size: under the transforms of the path and of its
// groups and nested viewports, with the root's view box at the origin. Paths
// that are not drawn where they stand (in defs, clip paths, masks, symbols,
// markers, patterns) and all other SVG content are passed over. Its cost
// grows with the file's size alone (also for one path of many megabytes), so
// a worker can run it with the user's progress and cancel.
#pragma once

#include "render/ImportLimits.h"
#include "render/gdiplus/GdiPlus.h"

#include <agg_trans_affine.h>

#include <wx/string.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct CSVGPathInfo {
    wxString Name;
    bool Closed = false;
};

class CSVGImportReader {
public:
    // Reads the file (path in UTF-8) at once, when it is a regular file;
    // with progress, reports how far it got and stops when cancelled. A
    // file that does not fit in memory gives NotEnoughMemory.
    explicit CSVGImportReader(const std::string& utf8Path, CImportProgress* progress = nullptr);
    // Reads a document held in memory.
    static std::unique_ptr<CSVGImportReader> FromText(std::string_view document);
    ~CSVGImportReader();
    CSVGImportReader(const CSVGImportReader&) = delete;
    CSVGImportReader& operator=(const CSVGImportReader&) = delete;

    ImportFileStatus GetStatus() const { return m_status; }
    std::vector<CSVGPathInfo> GetPathInfos() const { return m_infos; }
    // Owned by the reader, one per path element in document order; the
    // caller may transform them in place.
    const std::vector<Gdiplus::GraphicsPath*>& GetPaths() const { return m_paths; }
    const std::vector<Gdiplus::GraphicsPath*>& GetNodePaths() const { return m_nodePaths; }
    // The svg element's width and height, raised to whole numbers.
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    // Converts one path's data into the drawn and the node path under the
    // transform (the data's coordinates are read in its user space, then
    // mapped). Returns false when a point is not importable. The paths are
    // appended to; closed tells whether a closepath was met. False too,
    // with the paths part done, once progress is cancelled.
    static bool ConvertPathData(std::string_view data, const agg::trans_affine& transform,
                                Gdiplus::GraphicsPath& drawn, Gdiplus::GraphicsPath& nodes, bool& closed,
                                const CImportProgress* progress = nullptr);

private:
    CSVGImportReader() = default;
    struct Parser;
    void Finish(bool opened, bool wellFormed, const Parser& parser);

    ImportFileStatus m_status = ImportFileStatus::Read;
    bool m_outOfRange = false;
    std::vector<CSVGPathInfo> m_infos;
    std::vector<Gdiplus::GraphicsPath*> m_paths;
    std::vector<Gdiplus::GraphicsPath*> m_nodePaths;
    int m_width = 0;
    int m_height = 0;
};
