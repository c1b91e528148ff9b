#include "render/ShapeFileReader.h"

#include <shapefil.h>

#include <cstring>
#include <memory>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;

namespace {

// Texts of the attribute table: UTF-8, or else one byte a character.
wxString DecodeText(const char* text)
{
    if (!text)
        return wxString();
    const size_t length = std::strlen(text);
    wxString decoded = wxString::FromUTF8(text, length);
    if (decoded.empty() && length > 0)
        decoded = wxString::From8BitData(text, length);
    return decoded;
}

struct ShpCloser {
    void operator()(SHPInfo* handle) const { SHPClose(handle); }
};
struct DbfCloser {
    void operator()(DBFInfo* handle) const { DBFClose(handle); }
};
struct ObjectDestroyer {
    void operator()(SHPObject* object) const { SHPDestroyObject(object); }
};

// The parts of a shape as ranges of its vertices, checked against the
// vertex count; empty when the shape's part table is not sound.
std::vector<std::pair<int, int>> PartRanges(const SHPObject& shape)
{
    std::vector<std::pair<int, int>> ranges;
    const int parts = shape.nParts > 0 ? shape.nParts : 1;
    for (int p = 0; p < parts; ++p) {
        const int begin = shape.nParts > 0 ? shape.panPartStart[p] : 0;
        const int end = p + 1 < shape.nParts ? shape.panPartStart[p + 1] : shape.nVertices;
        if (begin < 0 || end < begin || end > shape.nVertices)
            return {};
        ranges.emplace_back(begin, end);
    }
    return ranges;
}

}  // namespace

CShapeFileReader::CShapeFileReader(const std::string& utf8PathWithoutExtension)
{
    Load(utf8PathWithoutExtension);
}

CShapeFileReader::~CShapeFileReader()
{
    for (GraphicsPath* path : m_paths)
        delete path;
    for (GraphicsPath* path : m_nodePaths)
        delete path;
}

void CShapeFileReader::Load(const std::string& path)
{
    std::unique_ptr<SHPInfo, ShpCloser> shapes(SHPOpen(path.c_str(), "rb"));
    std::unique_ptr<DBFInfo, DbfCloser> table(DBFOpen(path.c_str(), "rb"));
    if (!shapes) {
        m_status = ImportFileStatus::CannotOpen;
        return;
    }

    const int fieldCount = table ? DBFGetFieldCount(table.get()) : 0;
    for (int f = 0; f < fieldCount; ++f) {
        char name[12] = {};
        int width = 0, decimals = 0;
        m_fieldTypes.push_back(int(DBFGetFieldInfo(table.get(), f, name, &width, &decimals)));
        name[11] = 0;
        m_fieldNames.push_back(DecodeText(name));
    }

    int type = 0;
    double minBound[4] = {}, maxBound[4] = {};
    SHPGetInfo(shapes.get(), &m_recordCount, &type, minBound, maxBound);
    m_shapeType = type;
    for (int k = 0; k < 2; ++k)
        if (!IsImportableCoordinate(minBound[k]) || !IsImportableCoordinate(maxBound[k]) ||
            !IsImportableCoordinate(maxBound[k] - minBound[k])) {
            m_status = ImportFileStatus::OutOfRange;
            return;
        }
    m_bounds = Gdiplus::RectF(Gdiplus::REAL(minBound[0]), Gdiplus::REAL(minBound[1]),
                              Gdiplus::REAL(maxBound[0] - minBound[0]), Gdiplus::REAL(maxBound[1] - minBound[1]));

    const bool drawable = type == kArc || type == kPolygon;
    const bool named = drawable || type == kPoint || type == kMultiPoint;
    const int tableRecords = table ? DBFGetRecordCount(table.get()) : 0;
    bool outOfRange = false;
    std::vector<PointF> points;
    for (int i = 0; i < m_recordCount && !outOfRange; ++i) {
        if (drawable) {
            std::unique_ptr<SHPObject, ObjectDestroyer> shape(SHPReadObject(shapes.get(), i));
            if (shape && (shape->nSHPType == type)) {
                std::unique_ptr<GraphicsPath> drawn, nodes;
                for (const auto& [begin, end] : PartRanges(*shape)) {
                    points.clear();
                    for (int j = begin; j < end; ++j) {
                        const double x = 180.0 + shape->padfX[j], y = 90.0 - shape->padfY[j];
                        if (!IsImportableCoordinate(shape->padfX[j]) || !IsImportableCoordinate(shape->padfY[j]) ||
                            !IsImportableCoordinate(x) || !IsImportableCoordinate(y))
                            outOfRange = true;
                        points.emplace_back(Gdiplus::REAL(x), Gdiplus::REAL(y));
                    }
                    if (type == kArc || !drawn) {
                        drawn = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
                        nodes = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
                    }
                    if (!points.empty()) {
                        drawn->AddLines(points.data(), int(points.size()));
                        nodes->AddLines(points.data(), int(points.size()));
                    }
                    if (type == kArc) {
                        m_paths.push_back(drawn.release());
                        m_nodePaths.push_back(nodes.release());
                    } else {
                        drawn->CloseFigure();
                        nodes->StartFigure();
                    }
                }
                if (type == kPolygon && drawn) {
                    m_paths.push_back(drawn.release());
                    m_nodePaths.push_back(nodes.release());
                }
            }
        }
        if (!named || !table || i >= tableRecords)
            continue;
        wxString current;
        for (int f = 0; f < fieldCount; ++f) {
            // An empty field reads nothing: a "name" left empty takes the
            // text of the string field before it.
            if (!DBFIsAttributeNULL(table.get(), i, f) && m_fieldTypes[size_t(f)] == FTString)
                current = DecodeText(DBFReadStringAttribute(table.get(), i, f));
            if (m_fieldNames[size_t(f)] == wxS("name"))
                m_names.push_back(current);
        }
    }

    if (outOfRange)
        m_status = ImportFileStatus::OutOfRange;
    else if (m_paths.empty())
        m_status = ImportFileStatus::NothingToImport;
    else
        m_status = ImportFileStatus::Read;
}
