// Linear and radial gradients of SVG documents. A gradient collects its
// stops and raw attributes while its element is open; Finish works out its
// geometry as an affine map from a fixed gradient space (the square from
// (-128, -128) to (128, 128)) and builds a 256-entry colour table.
//
// A linear gradient's colour depends on the gradient-space x only (x = -128
// takes the first table entry, x = 128 the last); a radial gradient's on the
// distance from the gradient-space origin (0 the first entry, 128 the last).
#pragma once

#include <agg_color_rgba.h>
#include <agg_trans_affine.h>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace agg::svg {

struct color_stop {
    double offset = 0;  // in [0, 1]
    rgba8 color{0, 0, 0, 255};
};

class gradient {
public:
    enum { TypeLinear = 0, TypeRadial = 1 };
    // How colours go on beyond the ends: the end colours, mirrored, again.
    enum { SpreadPad = 0, SpreadReflect = 1, SpreadRepeat = 2 };
    static constexpr int TableSize = 256;
    typedef std::array<rgba8, TableSize> color_table;

    gradient();
    virtual ~gradient();
    gradient(const gradient&) = delete;
    gradient& operator=(const gradient&) = delete;

    // Clamps the offset to [0, 1] and appends the stop.
    virtual void AddColorStop(double offset, const rgba8& color);
    // Works out the transform from the attributes (in the units that
    // gradientUnits names, by default the painted shape's bounding box, and
    // with the defaults of SVG) and builds the table at opacity 1.
    virtual void Finish() = 0;

    // The size of the viewport that percentages of user-space coordinates
    // refer to; set before Finish.
    void SetViewport(double width, double height);
    // Takes from other what this gradient does not define itself: each
    // attribute it lacks, the gradientTransform, and all the stops when it
    // has none (a gradient that names another through "xlink:href").
    void InheritFrom(const gradient& other);
    // The id the "xlink:href" (or "href") attribute names, empty when none.
    std::string Reference() const;
    // The gradientTransform, and whether the element gave one.
    void SetGradientTransform(const trans_affine& matrix);
    bool HasGradientTransform() const { return m_hasTransform; }

    void SetId(std::string_view id) { m_id = id; }
    const std::string& GetId() const { return m_id; }
    // The transform becomes the transform followed by the matrix.
    void ApplyTransform(const trans_affine& matrix)
    {
        trans_affine m = m_gradientTransform;
        m *= matrix;
        SetGradientTransform(m);
    }
    // Inserts the attribute, or replaces the value of one of that name.
    void SetAttribute(std::string_view name, std::string_view value);
    // The value of an attribute, null when the element had none.
    const std::string* GetAttribute(std::string_view name) const;

    // Sorts the stops, keeps the first of each run of equal offsets and,
    // with at least two stops left, fills the table with their colours, the
    // alphas scaled by opacity. With fewer the table is left as it is.
    // Does not change the table opacity.
    void BuildColorTable(double opacity);

    const color_table& GetColorTable() const { return m_table; }
    const std::vector<color_stop>& GetColorStops() const { return m_stops; }
    int GetStopCount() const { return m_stopCount; }
    int GetType() const { return m_type; }
    const trans_affine& GetTransform() const { return m_transform; }
    double GetTableOpacity() const { return m_tableOpacity; }
    void SetTableOpacity(double opacity) { m_tableOpacity = opacity; }
    // After Finish: whether the geometry is in units of the painted shape's
    // bounding box (the transform then maps into the unit square of that
    // box), the spread, and (radial gradients) the focal point in gradient
    // space, within the circle of radius 128.
    bool InBoundingBoxUnits() const { return m_boundingBox; }
    int GetSpread() const { return m_spread; }
    double GetFocusX() const { return m_focusX; }
    double GetFocusY() const { return m_focusY; }

protected:
    // A coordinate attribute: a number, or a percentage of extent (of the
    // viewport in user space, of the unit box in bounding-box units);
    // fallback when absent.
    double CoordinateAttribute(std::string_view name, double fallback, double extent) const;
    // The extents percentages of x, y and other lengths refer to.
    double ExtentX() const;
    double ExtentY() const;
    double ExtentOther() const;
    void SetFocus(double x, double y)
    {
        m_focusX = x;
        m_focusY = y;
    }
    // Ends Finish: the map sending the gradient-space points (-128, -128),
    // (128, -128) and (128, 128) to the three points of parl comes first,
    // then the transform collected so far; the table is built at opacity 1.
    void FinishWith(int type, const double* parl);
    // Reads gradientUnits and spreadMethod.
    void ReadUnitsAndSpread();

private:
    trans_affine m_transform;
    trans_affine m_gradientTransform;  // as the element gave it
    bool m_hasTransform = false;
    bool m_boundingBox = true;
    int m_spread = SpreadPad;
    double m_focusX = 0;
    double m_focusY = 0;
    double m_viewportWidth = 0;
    double m_viewportHeight = 0;
    std::vector<color_stop> m_stops;
    // Until it is first built the table is transparent, so a gradient with
    // fewer than two distinct stops paints nothing.
    color_table m_table;
    int m_stopCount = 0;
    std::map<std::string, std::string, std::less<>> m_attributes;
    int m_type = TypeLinear;
    double m_tableOpacity = 1.0;
    std::string m_id;
};

class linear_gradient : public gradient {
public:
    // Axis from ("x1", "y1") to ("x2", "y2"); absent ones are 0 %, 0 %,
    // 100 % and 0 %.
    void Finish() override;
};

class radial_gradient : public gradient {
public:
    // Circle of radius "r" around ("cx", "cy") (absent: 50 % each), with the
    // focal point ("fx", "fy") (absent: the centre) moved inside the circle
    // when it lies outside.
    void Finish() override;
};

// The alpha byte of an opacity: 0 below 0 (and for NaN), 255 above 1, else
// v * 255 rounded.
unsigned char AlphaFromOpacity(double v);

}  // namespace agg::svg
