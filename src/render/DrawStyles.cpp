/*
 * Clamps opacity before scaling it; 50 gives alpha 127, rounded down.
 */
#include "render/DrawStyles.h"

#include <algorithm>

uint32_t ColorWithOpacity(uint32_t color, int opacity)
{
    const uint32_t alpha = static_cast<uint32_t>(std::clamp(opacity, 0, 100) * 255 / 100);
    return (alpha << 24) | (color & 0x00FFFFFFu);
}
