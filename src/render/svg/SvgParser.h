// Reads an SVG document with the expat XML tokenizer into a path renderer.
// The document is read whole into an element tree first; then its style
// sheets are collected, its gradients built (each completed from those it
// names through "xlink:href"), and the elements drawn are walked from the
// root: one stored path per path or shape element, with the style in force
// for it (inherited from its groups, from presentation attributes, style
// sheet rules and its style attribute, in that order of strength), groups
// that need a layer of their own (opacity) or a clip, and the clips.
//
// Drawn: svg (nested too), g, a, switch, use (of any drawn element or a
// symbol), path, rect, circle, ellipse, line, polyline and polygon; never
// drawn: defs, symbol, clipPath, mask, pattern, marker and whatever else
// (text, images, filters, masks are passed over: what they apply to is
// drawn without them). Malformed XML ends the reading; what was read before
// the error is drawn.
#pragma once

#include "render/svg/SvgNamespaces.h"
#include "render/svg/SvgPathRenderer.h"
#include "render/svg/SvgPathTokenizer.h"
#include "render/svg/SvgStyleSheet.h"
#include "render/svg/SvgTree.h"
#include "render/svg/SvgViewBox.h"

#include <agg_color_rgba.h>
#include <agg_trans_affine.h>

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace agg::svg {

class document_parser {
public:
    explicit document_parser(path_renderer& path);
    ~document_parser();
    document_parser(const document_parser&) = delete;
    document_parser& operator=(const document_parser&) = delete;

    // Reads a whole file, also one compressed with gzip (.svgz). A file that
    // cannot be opened, is no regular file, or is compressed but does not
    // inflate, adds nothing and gives false; else true, whatever the file
    // held.
    [[nodiscard]] bool Parse(const char* fileName);
    // Reads a document held in memory.
    void ParseBuffer(const char* data, size_t size);

    // The numbers of the outermost svg element's viewBox in the order
    // written, all 0 when it had none.
    void GetViewBox(double& minX, double& minY, double& width, double& height) const;
    // The document's width and height in pixels plus 2, rounded up.
    int GetDocumentWidth() const;
    int GetDocumentHeight() const;
    // The document's own width and height in pixels, 0 where it gives none
    // (or a percentage, which leaves the size to whoever shows it).
    double GetViewportWidth() const { return m_viewportWidth; }
    double GetViewportHeight() const { return m_viewportHeight; }
    // The outermost svg element's preserveAspectRatio.
    const aspect_ratio& GetAspectRatio() const { return m_ratio; }

    // Attribute value readers.
    // A number after leading white space ("12px" reads 12); a value whose last
    // character is "%" is divided by 100. 0 when there is no number.
    static double ReadNumber(std::string_view value);
    // A length in pixels: as ReadNumber, scaled by the unit of the last two
    // characters (pt, pc, mm, cm, in, at 96 pixels to the inch; anything
    // else counts as pixels).
    static double ReadLength(std::string_view value);
    // "#rgb", "#rrggbb" (and with alpha "#rgba", "#rrggbbaa"), "rgb(r, g,
    // b)" and "rgba(r, g, b, a)" (numbers or percentages), "transparent" or
    // a colour keyword in any case. False (and color unchanged) when the
    // value is none of them.
    static bool ReadColor(std::string_view value, rgba8& color);
    // The matrix of a transform list; the last function acts first on a
    // point. Functions with an unusable number of arguments are ignored.
    static trans_affine ReadTransform(std::string_view value);
    // The id of a "url(#id)" reference (quotes around it allowed); false
    // when there is no "#", no ")" after it, or nothing between.
    static bool ReadReference(std::string_view value, std::string& id);

private:
    // What an element's declarations set that is not inherited.
    struct local_style {
        bool display = true;
        // A filter whose result is made from the element's alpha alone (a
        // shadow): the element is left out.
        bool shadowOnly = false;
        double opacity = 1.0;
        std::string clip;  // id of the clipPath
        bool hasTransform = false;
        trans_affine transform;
    };
    // One declaration of an element, in the order the cascade applies them.
    struct declaration {
        std::string_view name;
        std::string_view value;
    };

    static void OnStartElement(void* self, const char* name, const char** attributes);
    static void OnEndElement(void* self, const char* name);
    static void OnCharacterData(void* self, const char* text, int length);
    void StartElement(std::string_view name, const char** attributes);
    void EndElement();

    // Feeds the parser what read(buffer, room) gives until it gives less than
    // room; expectedSize: the document's size where known (else 0). Then
    // builds the renderer's content from the tree.
    template <class Reader>
    void Run(Reader read, size_t expectedSize);
    void Build();
    void ReadRoot(const svg_node& root);
    void BuildGradients();
    void ReadStops(int node, gradient& g);

    // The element's declarations: presentation attributes, then the rules
    // of the style sheets, then its style attribute, then the important
    // ones of the sheets and of the style attribute.
    std::vector<declaration> Declarations(int node, std::vector<css_declaration>& scratch) const;
    // Applies the element's declarations to the renderer's top record.
    void ApplyDeclarations(int node, local_style& local);
    // Applies one property to the top record; parent: the record the element
    // inherits from (for "inherit").
    void ApplyProperty(std::string_view name, std::string_view value, const path_style& parent, local_style& local);
    // A fill or stroke value: "none", a colour, "currentColor", or a
    // gradient reference with an optional fallback.
    void ApplyPaint(std::string_view value, bool stroke, const path_style& parent);
    // A length in user units; percentages of the viewport's width, height or
    // (axis 2) its normalised diagonal.
    double ReadUserLength(std::string_view value, int axis) const;
    // The element's attribute as such a length, fallback when it has none.
    double AttributeLength(const svg_node& node, const char* attribute, int axis, double fallback) const;
    // The map of an element's view box (if it has one, by its
    // preserveAspectRatio) into the viewport (x, y, width, height).
    static trans_affine ViewportTransform(const svg_node& node, double x, double y, double width, double height);

    // Pushes the attributes of an element and applies its declarations;
    // false (and nothing pushed) when it is not displayed.
    bool OpenElement(int node, local_style& local);
    void Element(int node, int depth);
    void Container(int node, int depth, const trans_affine* viewBox);
    void Use(int node, int depth);
    void Shape(int node, bool clipOutline);
    // Whether the filter element's result holds the element's own picture
    // (SourceGraphic reaches its last primitive); false for one made from
    // the element's alpha alone, such as a shadow. True when the id names
    // no filter element.
    bool FilterShowsGraphic(const std::string& id);
    void AddShapeOutline(const svg_node& node);
    // Opens the group an element's opacity or clip asks for (-1: none).
    int OpenGroup(const local_style& local, bool layer);
    // Fills in the clip of a group opened for an element, once its content
    // is stored (for clips in the units of its bounding box); then lays a
    // group that holds a single path onto the path.
    void CloseGroup(int group, const local_style& local, unsigned firstPath);
    int MakeClip(int clipNode, const trans_affine& ctm, unsigned firstPath);
    // The bounding box of the stored paths from firstPath on, in the user
    // space whose map to the device is ctm; false when they have no points.
    bool PathsBoundingBox(unsigned firstPath, const trans_affine& ctm, double* box) const;

    path_renderer& m_path;
    path_data_tokenizer m_tokenizer;
    svg_tree m_tree;
    style_sheet m_sheet;
    // While reading: the open elements, and how many elements too deep to
    // keep are open.
    std::vector<int> m_open;
    int m_skipped = 0;
    namespace_scope m_namespaces;
    double m_viewBox[4] = {0, 0, 0, 0};
    bool m_hasViewBox = false;
    double m_width = 0;
    double m_height = 0;
    double m_viewportWidth = 0;
    double m_viewportHeight = 0;
    aspect_ratio m_ratio;
    // The user space of the root: the extent percentages refer to.
    double m_userWidth = 0;
    double m_userHeight = 0;
    // The elements a use is drawing (against references in a loop).
    std::vector<int> m_using;
    size_t m_drawnElements = 0;
    std::map<int, gradient*> m_gradientOfNode;
    std::map<std::string, bool> m_filterShowsGraphic;
};

}  // namespace agg::svg
