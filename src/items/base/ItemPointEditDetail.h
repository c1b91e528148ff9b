// Point-type tests and list helpers shared by the path-editing files of the
// item base (ItemPointEdit.cpp, ItemPointDrag.cpp, ItemPointAdd.cpp,
// ItemPointDelete.cpp, ItemPathMerge.cpp, ItemFractalEdit.cpp,
// ItemSelectionDrawing.cpp). Not for use elsewhere.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <type_traits>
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

// The points and types of a path (or of one figure), read together; both
// empty for no path or when they do not agree.
struct PathPoints {
    std::vector<Gdiplus::PointF> points;
    std::vector<Gdiplus::BYTE> types;
    explicit PathPoints(const Gdiplus::GraphicsPath* path)
    {
        if (!path)
            return;
        points = path->GetPoints();
        types = path->GetTypes();
        if (points.size() != types.size()) {
            points.clear();
            types.clear();
        }
    }
    explicit PathPoints(const Gdiplus::GraphicsPath& path) : PathPoints(&path) {}
    int Count() const { return static_cast<int>(points.size()); }
    Gdiplus::PointF& operator[](int k) { return points[static_cast<size_t>(k)]; }
    // The first point is repeated at the end.
    bool ClosedByRepetition() const { return points.size() > 1 && points.front() == points.back(); }
};

// Entry k of a per-figure list (branch sizes), or fallback when the list is
// too short: the lists come from files and need not match the figures. The
// result has the wider of the two types (an int list with a double fallback
// gives a double).
template <class T, class U>
inline std::common_type_t<T, U> EntryOr(const std::vector<T>& list, size_t k, U fallback)
{
    using R = std::common_type_t<T, U>;
    return k < list.size() ? static_cast<R>(list[k]) : static_cast<R>(fallback);
}

}  // namespace ItemPointEditDetail
