// The SVG export's writer: items hand it GDI+ paths with a solid brush and a
// pen, and it turns each into one path element with absolute coordinates and
// inline presentation attributes, kept in memory (the body) until the export
// writes the file. Groups wrap an item with its children.
//
// Numbers are written as the %g conversion writes them (at most six
// significant digits) with "." as the decimal point whatever the locale.
// Every attribute is followed by one blank. Path data uses M, L and C only:
// a closed figure ends with an explicit segment back to its start. All text
// is ASCII.
//
// A plain value: main thread, one writer per export.
#pragma once

#include "render/gdiplus/GdiPlus.h"

class CVersionNumber;

#include <cstdint>
#include <string>

class CSVGWriter {
public:
    // The size of the svg element in pixels; offset (0, 0), empty body.
    CSVGWriter(int32_t width, int32_t height);

    void BeginGroup();
    // A group whose content shows only within the path (by its fill mode),
    // after the clipPath element of the path; an empty or null path opens a
    // plain group. EndGroup closes it.
    void BeginClippedGroup(const Gdiplus::GraphicsPath* clip);
    void EndGroup();
    // Replaces the offset added to every coordinate written.
    void SetOffset(double x, double y);
    double GetOffsetX() const { return m_offsetX; }
    double GetOffsetY() const { return m_offsetY; }

    // The path data of the path (a copy, moved by the offset).
    std::string FormatPathData(const Gdiplus::GraphicsPath* path) const;
    // One path element filled with the brush and no stroke; nothing for an
    // empty (or null) path, which does not advance the counter.
    void WriteFilledPath(const Gdiplus::SolidBrush* brush, const Gdiplus::GraphicsPath* path);
    // One path element outlined with the pen and no fill.
    void WriteStrokedPath(const Gdiplus::Pen* pen, const Gdiplus::GraphicsPath* path);
    // One path element filled with the brush and outlined with the pen.
    void WriteFilledStrokedPath(const Gdiplus::SolidBrush* brush, const Gdiplus::Pen* pen,
                                const Gdiplus::GraphicsPath* path);

    // One line element from start to end (both moved by the offset),
    // outlined with the pen; it takes no id.
    void WriteLine(const Gdiplus::Pen* pen, const Gdiplus::PointF& start, const Gdiplus::PointF& end);

    // fill and fill-opacity of the brush's colour.
    static std::string FillAttributes(const Gdiplus::SolidBrush* brush);
    // stroke, stroke-width, stroke-linecap, stroke-linejoin,
    // stroke-miterlimit, stroke-dasharray and stroke-opacity of the pen
    // (opaque black for a pen filled by a brush).
    static std::string StrokeAttributes(const Gdiplus::Pen* pen);
    // fill "none", then the stroke attributes.
    static std::string NoFillAttributes(const Gdiplus::Pen* pen);
    // name="value unit" followed by a blank.
    static std::string WriteAttribute(const char* name, const std::string& value, const char* unit = "");
    static std::string WriteAttribute(const char* name, const char* value, const char* unit = "");
    static std::string WriteAttribute(const char* name, float value, const char* unit = "");
    // A single-precision number as %g writes it, locale-independent.
    static std::string FormatNumber(float value);

    // The document around the body: before it the XML declaration, the
    // comment naming the program's version, the SVG 1.1 document type and
    // the svg start tag of the writer's size; after it the end tag. Saving
    // the three (through the atomic writer) is SaveSvgFile's,
    // records/SvgFile.h.
    std::string FormatDocumentStart(const CVersionNumber& version) const;
    static const char* DocumentEnd() { return "</svg>\n"; }

    const std::string& GetBody() const { return m_body; }
    int32_t GetPathCount() const { return m_pathCounter; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }

private:
    // Appends one path element with the style attributes given; nothing for
    // an empty path.
    void WritePathElement(const std::string& style, const Gdiplus::GraphicsPath* path);

    int32_t m_width = 0;
    int32_t m_height = 0;
    double m_offsetX = 0;
    double m_offsetY = 0;
    std::string m_body;
    int32_t m_pathCounter = 0;
    int32_t m_clipCounter = 0;
};
