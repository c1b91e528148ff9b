// Writes small shape files (shapes, index and attribute table) for the
// import's tests and benchmarks, through shapelib's own writer.
#pragma once

#include <shapefil.h>

#include <string>
#include <utility>
#include <vector>

namespace qlmtest {

// One shape: its parts (rings of a polygon, lines of a polyline), each a
// list of (x, y) vertices.
using ShapeParts = std::vector<std::vector<std::pair<double, double>>>;

struct ShapeField {
    std::string name;
    DBFFieldType type = FTString;
    std::vector<std::string> values;  // one per shape; "" leaves it empty
};

// Writes base.shp, base.shx and base.dbf; false when shapelib refused. A
// shape without parts is written as a null shape. A
// code page "LDID/<number>" is written as the table's language byte, any
// other into base.cpg; the texts are written as they are given.
inline bool WriteShapeFile(const std::string& base, int shapeType, const std::vector<ShapeParts>& shapes,
                           const std::vector<ShapeField>& fields = {}, const char* codePage = nullptr)
{
    SHPHandle shp = SHPCreate(base.c_str(), shapeType);
    DBFHandle dbf = codePage ? DBFCreateEx(base.c_str(), codePage) : DBFCreate(base.c_str());
    if (!shp || !dbf) {
        if (shp)
            SHPClose(shp);
        if (dbf)
            DBFClose(dbf);
        return false;
    }
    bool ok = true;
    for (const ShapeField& field : fields)
        ok = ok && DBFAddField(dbf, field.name.c_str(), field.type, field.type == FTInteger ? 9 : 32,
                                  field.type == FTDouble ? 3 : 0) >= 0;
    for (size_t i = 0; i < shapes.size() && ok; ++i) {
        std::vector<int> starts;
        std::vector<double> xs, ys;
        for (const auto& part : shapes[i]) {
            starts.push_back(int(xs.size()));
            for (const auto& [x, y] : part) {
                xs.push_back(x);
                ys.push_back(y);
            }
        }
        SHPObject* object = SHPCreateObject(starts.empty() ? SHPT_NULL : shapeType, -1, int(starts.size()), starts.data(), nullptr,
                                            int(xs.size()), xs.data(), ys.data(), nullptr, nullptr);
        ok = object && SHPWriteObject(shp, -1, object) >= 0;
        SHPDestroyObject(object);
        for (size_t f = 0; f < fields.size() && ok; ++f) {
            const std::string& value = i < fields[f].values.size() ? fields[f].values[i] : std::string();
            if (value.empty())
                ok = DBFWriteNULLAttribute(dbf, int(i), int(f));
            else if (fields[f].type == FTString)
                ok = DBFWriteStringAttribute(dbf, int(i), int(f), value.c_str());
            else if (fields[f].type == FTInteger)
                ok = DBFWriteIntegerAttribute(dbf, int(i), int(f), std::stoi(value));
            else
                ok = DBFWriteDoubleAttribute(dbf, int(i), int(f), std::stod(value));
        }
    }
    SHPClose(shp);
    DBFClose(dbf);
    return ok;
}

}  // namespace qlmtest
