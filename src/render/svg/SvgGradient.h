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
    static constexpr int TableSize = 256;
    typedef std::array<rgba8, TableSize> color_table;

    gradient();
    virtual ~gradient();
    gradient(const gradient&) = delete;
    gradient& operator=(const gradient&) = delete;

    // Clamps the offset to [0, 1] and appends the stop.
    virtual void AddColorStop(double offset, const rgba8& color);
    // Works out the transform from the attributes and builds the table at
    // opacity 1.
    virtual void Finish() = 0;

    void SetId(std::string_view id) { m_id = id; }
    const std::string& GetId() const { return m_id; }
    // The transform becomes the transform followed by the matrix.
    void ApplyTransform(const trans_affine& matrix) { m_transform *= matrix; }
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

protected:
    // A numeric attribute read as a plain number, fallback when absent.
    double NumberAttribute(std::string_view name, double fallback) const;
    // Ends Finish: the map sending the gradient-space points (-128, -128),
    // (128, -128) and (128, 128) to the three points of parl comes first,
    // then the transform collected so far; the table is built at opacity 1.
    void FinishWith(int type, const double* parl);

private:
    trans_affine m_transform;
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
    // Axis from ("x1", "y1") to ("x2", "y2"); absent ones are -128, -128, 128
    // and -128.
    void Finish() override;
};

class radial_gradient : public gradient {
public:
    // Circle of radius "r" (absent: 100) around ("cx", "cy") (absent: 0).
    void Finish() override;
};

// The alpha byte of an opacity: 0 below 0 (and for NaN), 255 above 1, else
// v * 255 rounded.
unsigned char AlphaFromOpacity(double v);

}  // namespace agg::svg
