/*
 * Reads the viewBox and preserveAspectRatio values and builds the transform that places a view box
 * in a viewport. The two readers supply what ViewBoxTransform takes, and none of the three keeps
 * any state.
 */
#include "render/svg/SvgViewBox.h"

#include "render/svg/SvgNumber.h"
#include "render/svg/SvgPathTokenizer.h"

#include <algorithm>
#include <cmath>

namespace agg::svg {

void ReadViewBox(std::string_view value, double box[4])
{
    path_data_tokenizer tokenizer;
    tokenizer.SetPathString(value);
    // "0 0 100" fills the box with 0, 0, 100, 100.
    for (int i = 0; i < 4; ++i)
        box[i] = tokenizer.NextNumber(0);
}

aspect_ratio ReadAspectRatio(std::string_view value)
{
    auto word = [&value]() {
        while (!value.empty() && IsSpace(value.front()))
            value.remove_prefix(1);
        size_t end = 0;
        while (end < value.size() && !IsSpace(value[end]))
            ++end;
        const std::string_view w = value.substr(0, end);
        value.remove_prefix(end);
        return w;
    };
    aspect_ratio ratio;
    std::string_view align = word();
    if (align == "defer")
        align = word();
    if (align == "none") {
        ratio.none = true;
    } else if (align.size() == 8 && align[0] == 'x' && align[4] == 'Y') {
        auto axis = [](std::string_view part) { return part == "Min" ? 0 : part == "Max" ? 2 : 1; };
        const std::string_view ax = align.substr(1, 3), ay = align.substr(5, 3);
        const bool known = (ax == "Min" || ax == "Mid" || ax == "Max") && (ay == "Min" || ay == "Mid" || ay == "Max");
        // An unknown alignment discards the whole value, including a "slice" after it.
        if (!known)
            return aspect_ratio();
        ratio.align_x = axis(ax);
        ratio.align_y = axis(ay);
    } else if (!align.empty()) {
        return aspect_ratio();
    }
    ratio.slice = word() == "slice";
    return ratio;
}

trans_affine ViewBoxTransform(double x, double y, double width, double height, const aspect_ratio& ratio, double vx,
                              double vy, double vw, double vh)
{
    // Written as !(width > 0) so that NaN is caught too; this also keeps the divisions below from
    // dividing by zero.
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
        return trans_affine_translation(vx, vy);
    double sx = vw / width;
    double sy = vh / height;
    double tx = vx, ty = vy;
    if (!ratio.none) {
        // A 100 x 50 box in a 200 x 200 viewport has scales 2 and 4. Fitting takes 2 and leaves
        // extraY = 100, so mid alignment moves it down by 50. Slicing takes 4, and extraX = -200
        // moves it left by 100.
        const double s = ratio.slice ? std::max(sx, sy) : std::min(sx, sy);
        sx = sy = s;
        const double extraX = vw - width * s, extraY = vh - height * s;
        tx += extraX * ratio.align_x / 2;
        ty += extraY * ratio.align_y / 2;
    }
    // The order matters: the box's corner goes to the origin first, so scaling leaves it there.
    trans_affine m = trans_affine_translation(-x, -y);
    m *= trans_affine_scaling(sx, sy);
    m *= trans_affine_translation(tx, ty);
    return m;
}

}  // namespace agg::svg
