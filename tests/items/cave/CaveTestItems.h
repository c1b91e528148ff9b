// Caves for the tests: a cave whose outline (and base path) is a rectangle.
#pragma once

#include "items/cave/CaveItem.h"

#include <memory>

namespace qlmtest {

inline std::unique_ptr<CCaveItem> MakeCave(float x, float y, float w, float h)
{
    auto cave = std::make_unique<CCaveItem>();
    cave->GetPath()->AddRectangle(Gdiplus::RectF(x, y, w, h));
    cave->GetBasePath()->AddRectangle(Gdiplus::RectF(x, y, w, h));
    cave->RebuildSelectionBox();
    return cave;
}

}  // namespace qlmtest
