// A light placed as the Light Source Tool places it, for the light tests.
#pragma once

#include "items/light/LightSourceItem.h"
#include "items/light/LightSourceToolSettings.h"

#include <memory>

namespace qlmtest {

// A light placed with one click at (x, y) with the record given.
inline std::unique_ptr<CLightSourceItem> PlacedLight(float x, float y, const CLightSourceProperties& record = {})
{
    auto light = std::make_unique<CLightSourceItem>();
    light->ApplyProperties(&record);
    light->ApplyToolSettings(CLightSourceToolSettings());
    light->AddDrawingPoint(Gdiplus::PointF(x, y));
    light->CompleteCreation({});
    return light;
}

}  // namespace qlmtest
