// Reads an SVG document with the expat XML tokenizer into a path renderer:
// one stored path per path or shape element, with the style in force for it,
// plus the gradient definitions, the view box and the document size.
//
// The subset understood: svg, g, defs, path, circle, ellipse, rect, line,
// polyline, polygon, linearGradient, radialGradient and stop elements (with
// or without the "svg:" prefix), presentation attributes and style
// declarations, transform lists. Everything else is ignored silently.
// Malformed XML ends the reading; what was built before the error stays.
#pragma once

#include "render/svg/SvgPathRenderer.h"
#include "render/svg/SvgPathTokenizer.h"

#include <agg_color_rgba.h>
#include <agg_trans_affine.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace agg::svg {

class document_parser {
public:
    explicit document_parser(path_renderer& path);
    ~document_parser();
    document_parser(const document_parser&) = delete;
    document_parser& operator=(const document_parser&) = delete;

    // Reads a whole file. A file that cannot be opened, or is no regular
    // file, adds nothing and gives false; else true, whatever the file held.
    [[nodiscard]] bool Parse(const char* fileName);
    // Reads a document held in memory.
    void ParseBuffer(const char* data, size_t size);

    // The numbers of the last svg element's viewBox in the order written, all
    // 0 when it had none.
    void GetViewBox(double& minX, double& minY, double& width, double& height) const;
    // The document's width and height in pixels plus 2, rounded up.
    int GetDocumentWidth() const;
    int GetDocumentHeight() const;

    // Attribute value readers.
    // A number after leading white space ("12px" reads 12); a value whose last
    // character is "%" is divided by 100. 0 when there is no number.
    static double ReadNumber(std::string_view value);
    // A length in pixels: as ReadNumber, scaled by the unit of the last two
    // characters (pt, pc, mm, cm, in; anything else counts as pixels).
    static double ReadLength(std::string_view value);
    // "#rgb", "#rrggbb", "rgb(r,g,b)" or a colour keyword, opaque. False (and
    // color unchanged) when the value is none of them.
    static bool ReadColor(std::string_view value, rgba8& color);
    // The matrix of a transform list; the last function acts first on a
    // point. Functions with an unusable number of arguments are ignored.
    static trans_affine ReadTransform(std::string_view value);
    // The id of a "url(#id)" reference; false when there is no "#", no ")"
    // after it, or nothing between.
    static bool ReadReference(std::string_view value, std::string& id);

private:
    static void OnStartElement(void* self, const char* name, const char** attributes);
    static void OnEndElement(void* self, const char* name);
    void StartElement(std::string_view name, const char** attributes);
    void EndElement(std::string_view name);

    // Applies a presentation attribute to the renderer's top record (or the
    // stop colour). False when the name is not a presentation attribute.
    bool ApplyPresentationAttribute(std::string_view name, std::string_view value, bool insideStyle = false);
    // A fill or stroke value: "none", a gradient reference or a colour.
    void ApplyPaint(std::string_view value, bool stroke);
    // Applies each declaration of a style attribute.
    void ApplyStyle(std::string_view text);
    void ReadShape(std::string_view name, const char** attributes);
    void ReadGradient(bool radial, const char** attributes);
    void ReadStop(const char** attributes);
    void ReadViewBox(std::string_view value);

    template <class Reader>
    void Run(Reader read);

    path_renderer& m_path;
    path_data_tokenizer m_tokenizer;
    bool m_insideDefs = false;
    rgba8 m_stopColor{0, 0, 0, 255};
    double m_viewBox[4] = {0, 0, 0, 0};
    double m_width = 0;
    double m_height = 0;
};

}  // namespace agg::svg
