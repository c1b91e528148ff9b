/*
 * Matches file extensions against fixed lists and turns doubles into ints, with every range check
 * made before the cast; the functions share no state.
 */
#include "render/GlobalHelpers.h"

#include <climits>
#include <cmath>

bool IsRasterImageExtension(const wxString& extension)
{
    static const char* const extensions[] = {".png", ".jpg", ".jpeg", ".tiff", ".tif", ".bmp", ".gif"};
    for (const char* e : extensions)
        if (extension == wxString::FromAscii(e))
            return true;
    return false;
}

bool IsSvgExtension(const wxString& extension)
{
    return extension == wxS(".svg") || extension == wxS(".svgz");
}

bool IsSvgFileName(const wxString& path)
{
    // Lowering a copy makes "A.SVGZ" match here, while IsSvgExtension refuses ".SVGZ".
    const wxString lower = path.Lower();
    return lower.EndsWith(wxS(".svg")) || lower.EndsWith(wxS(".svgz"));
}

int RoundToInt(double value)
{
    // NaN fails every comparison below, so it would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    // The half takes the value's sign: -2.5 becomes -3.0, where adding 0.5 would give -2.
    const double rounded = value >= 0 ? std::trunc(value + 0.5) : std::trunc(value - 0.5);
    if (rounded >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(rounded);
}

int TruncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    // Casting a double outside the int range is undefined, so both limits are tested first.
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

int GetPreviewEdge(int previewSize)
{
    switch (previewSize) {
    case 0:
        return 44;
    case 1:
        return 58;
    case 2:
        return 88;
    default:
        return 0;
    }
}
