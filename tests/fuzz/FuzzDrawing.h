// Start-up of the targets that use the drawing library: it must run before
// any seed is made, or every path of a seed comes out empty.
#pragma once

#include "fuzz/FuzzTarget.h"
#include "render/gdiplus/GdiPlus.h"

namespace qlmfuzz {

inline void StartDrawingLibrary()
{
    if (Gdiplus::EnsureStartup() != Gdiplus::Ok)
        Fail("the drawing library did not start");
}

}  // namespace qlmfuzz
