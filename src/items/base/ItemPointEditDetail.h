// Point-type tests shared by the point-editing files of the item base
// (ItemPointEdit.cpp, ItemPointDrag.cpp, ItemPointAdd.cpp,
// ItemSelectionDrawing.cpp). Not for use elsewhere.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <vector>

namespace ItemPointEditDetail {

// The point type without its flag bits.
inline int KindOf(Gdiplus::BYTE type)
{
    return type & Gdiplus::PathPointTypePathTypeMask;
}

// Point k of the list has the kind; false outside the list.
inline bool IsKindAt(const std::vector<Gdiplus::BYTE>& types, int k, int kind)
{
    return k >= 0 && k < static_cast<int>(types.size()) && KindOf(types[static_cast<size_t>(k)]) == kind;
}

inline bool IsBezierAt(const std::vector<Gdiplus::BYTE>& types, int k)
{
    return IsKindAt(types, k, Gdiplus::PathPointTypeBezier);
}

inline bool IsLineAt(const std::vector<Gdiplus::BYTE>& types, int k)
{
    return IsKindAt(types, k, Gdiplus::PathPointTypeLine);
}

inline bool IsStartAt(const std::vector<Gdiplus::BYTE>& types, int k)
{
    return IsKindAt(types, k, Gdiplus::PathPointTypeStart);
}

}  // namespace ItemPointEditDetail
