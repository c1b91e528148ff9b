// The shared toolbox of geometry, path and bitmap helpers. Map items,
// projections and preview controls inherit it as a mix-in base; it holds no
// data and is never used on its own or deleted through a base pointer.
//
// Points are map pixels at zoom 1 with y growing downwards. Coordinate
// differences are taken in single precision; squares, sums, roots, quotients
// and angles in double precision; points written back are rounded to single
// precision. Angles are in radians unless a name says otherwise.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class CUtilities {
public:
    CUtilities() = default;
    ~CUtilities() = default;

    // --- Tolerance tests: true when a - tolerance <= b <= a + tolerance. A
    // negative tolerance makes every test false.
    static bool IsNearInt(int a, int b, int tolerance);
    static bool IsNear(float a, float b, double tolerance);
    static bool IsNearDouble(double a, double b, double tolerance);

    // --- Distances and angles.
    static double GetDistance(const Gdiplus::PointF& p, const Gdiplus::PointF& q);
    static double GetDistanceSquared(const Gdiplus::PointF& p, const Gdiplus::PointF& q);
    // atan2(p.x - q.x, p.y - q.y): 0 points along +y and the angle grows
    // towards +x.
    static double GetAngle(const Gdiplus::PointF& p, const Gdiplus::PointF& q);
    // GetAngle(v, b) - GetAngle(v, a), not reduced to any range.
    static double GetAngleBetween(const Gdiplus::PointF& v, const Gdiplus::PointF& a, const Gdiplus::PointF& b);

    // Rotates p about centre by angle; the result is stored into p and also
    // returned.
    static Gdiplus::PointF RotatePoint(const Gdiplus::PointF& centre, Gdiplus::PointF& p, double angle);

    // The two points at distance width/2 from c on either side of the
    // direction a -> b: point1 to the left of it (y down), point2 to the
    // right. With a = b there is no direction and both points are c.
    static void GetPerpendicularPoints(const Gdiplus::PointF& a, const Gdiplus::PointF& b, const Gdiplus::PointF& c,
                                       Gdiplus::PointF& point1, Gdiplus::PointF& point2, double width);
    // (q - p) / |q - p|; the zero vector when p = q.
    static Gdiplus::PointF GetUnitVector(const Gdiplus::PointF& p, const Gdiplus::PointF& q);
    // The point at distance d from p towards q; p itself when p = q.
    static Gdiplus::PointF GetPointTowards(const Gdiplus::PointF& p, const Gdiplus::PointF& q, double d);

    // --- Projections onto segment a-b. A segment of zero length (a = b) is
    // the single point a: every point projects onto a (parameter 0), so
    // ClosestPointOnSegment gives a, ProjectPointOnSegment gives true with
    // the foot a, and GetSegmentDistanceSquared gives the squared distance to
    // a.
    static Gdiplus::PointF ClosestPointOnSegment(const Gdiplus::PointF& a, const Gdiplus::PointF& b,
                                                 const Gdiplus::PointF& p);
    // True with the foot of the perpendicular from p when it falls on the
    // segment (its ends included); false with foot unchanged otherwise.
    static bool ProjectPointOnSegment(const Gdiplus::PointF& a, const Gdiplus::PointF& b, const Gdiplus::PointF& p,
                                      Gdiplus::PointF& foot);
    static double GetSegmentDistanceSquared(const Gdiplus::PointF& a, const Gdiplus::PointF& b,
                                            const Gdiplus::PointF& p);

    // Of the four entries (anything whose member `first` is a point), the
    // pairs (0, 2) and (1, 3) are candidates: the pair whose points lie
    // closer together goes to point1/point2 and their distance is returned.
    // Equal distances choose (0, 2). With fewer than four entries nothing is
    // written and the result is 0.
    template <class EntryList>
    static double PickCloserPointPair(const EntryList& entries, Gdiplus::PointF& point1, Gdiplus::PointF& point2);

    // --- Polyline and path measures.
    // Sum of the distances between consecutive points; 0 for fewer than two.
    static double GetPolylineLength(const Gdiplus::PointF* points, int count);
    // Area of the path's fill under its fill mode (alternate = even-odd,
    // winding = non-zero); overlaps count once. 0 for no path or an empty one.
    static double GetPathArea(const Gdiplus::GraphicsPath* path);
    // True when p lies on the outline of the path stroked with a pen of the
    // given width; false when there is no path.
    static bool IsPointOnPathStroke(const Gdiplus::GraphicsPath* path, const Gdiplus::PointF& p, double width);
    // The parameter t in [0, 1] of the cubic Bezier p0, c1, c2, p3 whose
    // curve point is nearest p, sampled as CBezierSegment::GetClosestParameter.
    static double GetClosestBezierParameter(const Gdiplus::PointF& p0, const Gdiplus::PointF& c1,
                                            const Gdiplus::PointF& c2, const Gdiplus::PointF& p3,
                                            const Gdiplus::PointF& p);

    // --- List searches. Points compare by exact equality. A null array or a
    // count below 1 is an empty list.
    static bool IsPointInList(const Gdiplus::PointF* points, int count, const Gdiplus::PointF& p);
    static int CountPointInList(const Gdiplus::PointF* points, int count, const Gdiplus::PointF& p);
    // Index of the first entry equal to p, or -1.
    static int FindPointIndex(const Gdiplus::PointF* points, int count, const Gdiplus::PointF& p);
    // Index of the entry nearest p (the first of equally near ones); 0 for
    // an empty list.
    static int FindNearestPointIndex(const Gdiplus::PointF* points, int count, const Gdiplus::PointF& p);
    // The largest index i with x > values[i]; 0 when there is none or the
    // list is empty.
    static int FindIntervalIndex(const double* values, int count, double x);

    // True when some entry is exactly (a, b), in that order.
    template <class Handle>
    static bool IsPairInList(const std::vector<std::pair<Handle, Handle>>& list, const std::type_identity_t<Handle>& a,
                             const std::type_identity_t<Handle>& b);
    // Index of the first inner list holding the pair (a, b) in that order; 0
    // when none does.
    template <class Handle>
    static int FindPairListIndex(const std::vector<std::vector<std::pair<Handle, Handle>>>& lists,
                                 const std::type_identity_t<Handle>& a, const std::type_identity_t<Handle>& b);

    // --- Small arithmetic.
    // a rounded to the nearest multiple of step (halves upwards); a itself
    // when step is 0 or the quotient is not finite.
    static double RoundToMultiple(double a, double step);
    // out = p - (n / m) * (dx, dy); out = p when m is 0.
    static void OffsetPointBack(Gdiplus::PointF& out, const Gdiplus::PointF& p, double n, double m, double dx,
                                double dy);

    // ======================================================================
    // Images, hints and bitmap effects (UtilitiesImage.cpp,
    // UtilitiesBitmap.cpp)
    // ======================================================================

    // --- Resource images. Names are relative to the resource folder and
    // begin with a slash ("/Item Hints/link-broken-4x.png"). Images are
    // loaded for each call; a file that cannot be read draws nothing.

    // The colour under the tiled broken-link icon of a missing image.
    static constexpr Gdiplus::ARGB MissingImageHintColor = 0xB4FF0000;
    static constexpr const wchar_t* MissingImageHintIcon = L"/Item Hints/link-broken-4x.png";

    // Draws the image scaled by scale with its top-left corner at p, or
    // centred on p. name becomes the full path of the file.
    static void DrawImageFile(Gdiplus::Graphics* graphics, std::wstring& name, const Gdiplus::PointF& p, bool centre,
                              double scale);
    // Fill with the hint colour and then with the image tiled from the
    // origin of the graphics' coordinate space: the rectangle (0, 0, image
    // width, image height), a region or a path.
    static void DrawMissingImageHint(Gdiplus::Graphics* graphics, const std::wstring& name);
    static void DrawMissingImageHintInRegion(Gdiplus::Graphics* graphics, const std::wstring& name,
                                             const Gdiplus::Region* region);
    static void DrawMissingImageHintInPath(Gdiplus::Graphics* graphics, const std::wstring& name,
                                           const Gdiplus::GraphicsPath* path);

    // --- Bitmap effects on the premultiplied pixels of 32-bit bitmaps
    // (bitmaps with straight alpha are premultiplied for the work and turned
    // back). Channels are scaled by (c * f + 128) >> 8, so a factor of 255
    // turns 255 into 254. A bitmap that failed to be created or locked, or
    // has no pixels, is left alone.
    //
    // Masking and blurring use worker threads for bitmaps over
    // BitmapThreadThreshold pixels: min(processors, pixels / threshold + 1)
    // workers, each taking one band of rows (of columns in the blur's second
    // pass); the caller holds the lock and joins them all.
    static constexpr long long BitmapThreadThreshold = 90000;
    // The processor count the effects plan with: the platform's, or the one
    // set here until ResetProcessorCount. A count below 1 (a platform that
    // cannot tell) counts as 1.
    static void SetProcessorCount(int count);
    static void ResetProcessorCount();
    static int GetProcessorCount();
    // Workers for a bitmap of width x height pixels (1: the calling thread).
    static int GetBitmapWorkerCount(long long width, long long height);

    // Scales all four bytes of every pixel of the rectangle by opacity
    // (0 ... 255; values outside are clamped). A rectangle of zero width or
    // height means the whole bitmap; one reaching outside is clipped, and
    // one left with a negative size by the clipping means the whole bitmap.
    static void ApplyBitmapOpacity(Gdiplus::Bitmap* bitmap, int opacity, int x, int y, int width, int height);
    // Scales all four bytes of every pixel by the alpha of the mask pixel at
    // the same place. A smaller mask masks only the rectangle both cover.
    static void ApplyAlphaMask(Gdiplus::Bitmap* bitmap, Gdiplus::Bitmap* mask);
    // Blurs the alpha channel with StackBlur of the radius (rows, then
    // columns; pixels beyond the edges repeat the edge pixel). With colourize
    // the colour bytes become the premultiplied colour (red, green, blue) at
    // the new alpha; without, they keep their values. Radii below 0 count as
    // 0, radii above MaxBlurRadius as MaxBlurRadius.
    static constexpr int MaxBlurRadius = 65535;
    static void BlurAlpha(Gdiplus::Bitmap* bitmap, int radius, Gdiplus::BYTE red, Gdiplus::BYTE green,
                          Gdiplus::BYTE blue, bool colourize);
    // Draws the image stretched into rect, and rect through matrix (none:
    // as it stands), in pixel units, with the attributes (may be none). The
    // graphics' transform is the same afterwards. Returns the drawing's
    // status, which a failure also leaves in the graphics.
    static Gdiplus::Status DrawImageRect(Gdiplus::Graphics* graphics, Gdiplus::Image* image,
                                         const Gdiplus::RectF& rect, const Gdiplus::Matrix* matrix,
                                         const Gdiplus::ImageAttributes* attributes);

    // ======================================================================
    // End of images, hints and bitmap effects
    // ======================================================================
};

template <class EntryList>
double CUtilities::PickCloserPointPair(const EntryList& entries, Gdiplus::PointF& point1, Gdiplus::PointF& point2)
{
    if (entries.size() < 4)
        return 0;
    // Copies: the out points may be entries of the list.
    const Gdiplus::PointF a0 = entries[0].first;
    const Gdiplus::PointF a1 = entries[1].first;
    const Gdiplus::PointF a2 = entries[2].first;
    const Gdiplus::PointF a3 = entries[3].first;
    if (GetDistanceSquared(a0, a2) > GetDistanceSquared(a1, a3)) {
        point1 = a1;
        point2 = a3;
    } else {
        point1 = a0;
        point2 = a2;
    }
    return GetDistance(point1, point2);
}

template <class Handle>
bool CUtilities::IsPairInList(const std::vector<std::pair<Handle, Handle>>& list,
                              const std::type_identity_t<Handle>& a, const std::type_identity_t<Handle>& b)
{
    for (const auto& entry : list)
        if (entry.first == a && entry.second == b)
            return true;
    return false;
}

template <class Handle>
int CUtilities::FindPairListIndex(const std::vector<std::vector<std::pair<Handle, Handle>>>& lists,
                                  const std::type_identity_t<Handle>& a, const std::type_identity_t<Handle>& b)
{
    for (size_t i = 0; i < lists.size(); ++i)
        if (IsPairInList(lists[i], a, b))
            return static_cast<int>(i);
    return 0;
}
