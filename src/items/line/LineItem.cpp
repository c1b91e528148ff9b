// The line item: the values it draws with, its bounds, hit tests,
// committing a drawing, joining and applying records.
#include "items/line/LineItem.h"



#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using Gdiplus::PointF;

// --- The values drawn ------------------------------------------------------------------------

int CLineItem::DrawnSize() const
{
    return std::clamp(m_properties.GetSize(), 1, kMaxWidth);
}

int CLineItem::DrawnCapSize() const
{
    return std::clamp(m_properties.GetCapSize(), 1, kMaxWidth);
}

int CLineItem::DrawnOpacity() const
{
    // The clamp keeps DrawnAlpha within 0 to 255, which PreparePen shifts into the top byte of the
    // colour.
    return std::clamp(m_properties.GetOpacity(), 0, 100);
}

int CLineItem::DrawnStyle() const
{
    const int style = m_properties.GetOutlineStyle();
    // PreparePen casts the result straight to a GDI+ dash style, so an unknown number has to
    // become solid here.
    return style >= Gdiplus::DashStyleSolid && style <= Gdiplus::DashStyleDashDotDot ? style : 0;
}

int CLineItem::DrawnCap(int cap)
{
    // A code that passes is used by PreparePen as an index into kCapInsets; LINE_CAP_NONE returns
    // there before the lookup.
    return cap >= LINE_CAP_ARROW && cap < LINE_CAP_NONE ? cap : LINE_CAP_NONE;
}

double CLineItem::GetStrokeWidth()
{
    return m_properties.GetSize();
}

// --- Bounds --------------------------------------------------------------------------------

double CLineItem::CapMargin() const
{
    // The raw codes are compared because DrawnCap would turn LINE_CAP_NO_MARGIN into
    // LINE_CAP_NONE. Both ends must hold it; a single one leaves the margin in place.
    if (m_properties.GetStartCap() == LINE_CAP_NO_MARGIN && m_properties.GetEndCap() == LINE_CAP_NO_MARGIN)
        return 0;
    return DrawnCapSize() * double(DrawnSize()) / 2;
}

double CLineItem::EndReach(int cap) const
{
    const double size = DrawnSize();
    const int shape = DrawnCap(cap);
    if (shape == LINE_CAP_NONE)
        return DrawnStyle() == Gdiplus::DashStyleSolid ? 0.0 : size / 2;
    const double unit = std::max(2.0, size * DrawnCapSize());
    const double reach = shape == LINE_CAP_OPEN_ARROW ? 2 * unit : unit;
    // The margin is taken off because GetBounds grows every side by it again. With Size 4 and
    // CapSize 3 the unit is 12 and the margin 6: a filled shape gives 2 + 6 = 8, an open arrow 2 +
    // 18 = 20, and the later growth brings them to 14 and 26.
    return size / 2 + std::max(0.0, reach - CapMargin());
}

Gdiplus::RectF CLineItem::GetBounds(bool unrotated)
{
    if (m_path->GetPointCount() == 0)
        return Gdiplus::RectF(0, 0, 0, 0);
    return CachedBounds(unrotated, [this](bool u) {
        std::unique_ptr<Gdiplus::GraphicsPath> flat = CopyPath(m_path.get());
        // Curves become short chords within 0.25 units, so the loop below needs to handle straight
        // segments only. This is done on a copy; the item's path keeps its curves.
        flat->Flatten(nullptr, 0.25f);
        // For the unrotated box the line is first turned back about its centre and then measured
        // along the axes. Turning a finished box instead would give a larger one.
        if (u && m_angle != 0) {
            const std::unique_ptr<Gdiplus::Matrix> turn = MakeRotation(-m_angle, GetCenter(nullptr));
            flat->Transform(turn.get());
        }
        std::vector<std::vector<PointF>> figures;
        CUtilities::SplitPathFigures(flat.get(), figures, nullptr);
        const double half = DrawnSize() / 2.0;
        const double startReach = EndReach(m_properties.GetStartCap());
        const double endReach = EndReach(m_properties.GetEndCap());
        // The limits start inverted, so the first covered point sets all four.
        constexpr double kNone = std::numeric_limits<double>::infinity();
        double left = kNone, top = kNone, right = -kNone, bottom = -kNone;
        const auto cover = [&](double x, double y, double by) {
            left = std::min(left, x - by);
            right = std::max(right, x + by);
            top = std::min(top, y - by);
            bottom = std::max(bottom, y + by);
        };
        for (const std::vector<PointF>& figure : figures) {
            if (figure.empty())
                continue;
            // Becomes true at the first segment with a length, and so tells a real stroke from a
            // figure that is one point or several equal ones.
            bool stroked = false;
            for (size_t i = 1; i < figure.size(); ++i) {
                const double dx = double(figure[i].X) - figure[i - 1].X;
                const double dy = double(figure[i].Y) - figure[i - 1].Y;
                const double length = std::hypot(dx, dy);
                // Repeated points have no direction, and the division by length below would fail
                // on them.
                if (length == 0)
                    continue;
                // The band of the segment with flat ends; round joins
                // between segments.
                const double nx = -dy / length * half;
                const double ny = dx / length * half;
                for (const PointF& p : {figure[i - 1], figure[i]}) {
                    // The four corners of the band. From (0, 0) to (10, 0) with half 2 the normal
                    // is (0, 2), so y spans -2 to 2 while x stays 0 to 10: nothing is added past
                    // the ends, which get their reach after the loop.
                    cover(p.X + nx, p.Y + ny, 0);
                    cover(p.X - nx, p.Y - ny, 0);
                }
                // A round join is a disc about the point shared with the segment before. The first
                // segment has none, so the start of the figure is not widened here.
                if (stroked)
                    cover(figure[i - 1].X, figure[i - 1].Y, half);
                stroked = true;
            }
            // A dot has no band and its two ends coincide, so the largest of the three reaches is
            // taken about its one place.
            if (!stroked) {
                cover(figure.front().X, figure.front().Y, std::max({half, startReach, endReach}));
                continue;
            }
            cover(figure.front().X, figure.front().Y, startReach);
            cover(figure.back().X, figure.back().Y, endReach);
        }
        // If no figure had a point, left is still plus infinity and right minus infinity; the test
        // keeps these out of the rectangle.
        if (!(left <= right && top <= bottom))
            return Gdiplus::RectF(0, 0, 0, 0);
        const Gdiplus::RectF stroke(float(left), float(top), float(right - left), float(bottom - top));
        // Adds back the margin that EndReach left out at the ends.
        return branch_sizes::GrownBounds(stroke, CapMargin());
    });
}

std::tuple<int, int, int, int> CLineItem::BoundsKey() const
{
    return {m_properties.GetSize(), m_properties.GetCapSize(), m_properties.GetStartCap(), m_properties.GetEndCap()};
}

// --- Hits ---------------------------------------------------------------------------------

bool CLineItem::HitTestAtCursor(const CViewContext& context)
{
    if (m_selected && context.ShowsHandles())
        return CItem::HitTestAtCursor(context);
    return HitTestPathOutline(m_path.get(), context.CursorPoint, HitTolerance(context));
}

double CLineItem::HitTolerance(const CViewContext& context) const
{
    // The outline test takes the width of a band about the line: the cursor
    // may lie 5 pixels plus the whole Size away.
    return 2 * NearLineTolerance(context, DrawnSize());
}

// --- Committing and joining ------------------------------------------------------------------

void CLineItem::CompleteCreation(const CCreationContext& context)
{
    CompleteLine(nullptr, context.cacheSlot, false, CItem::kFinishReduceRange);
}

void CLineItem::JoinLine(const CLineItem& other)
{
    // The join gets a copy, since other is const and JoinLinearItem takes a pointer to an item it
    // may change.
    CLineItem scratch(other);
    JoinLinearItem(&scratch, true);
    // The path has a new extent, so the box is fitted before the picture is redrawn.
    RefitBox();
    UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
}

// --- Applying a record -----------------------------------------------------------------------

bool CLineItem::ApplyProperties(const CItemProperties* properties)
{
    // Two kinds of record are taken: one that offers a pen look for a line, or a line's own
    // record. Both are gathered in work, compared with the present values and then stored. False
    // means the line was left untouched.
    if (!properties)
        return false;
    // Starts from the line's present values, so what a look does not give, such as its optional
    // cap size and caps, stays as it is.
    CLineProperties work(m_properties);
    const std::optional<CRecordLook> look = properties->LookGivenTo(ItemType::Line);
    if (look && look->pen) {
        const CLinePen& pen = *look->pen;
        work.SetSize(pen.size);
        work.SetOpacity(pen.opacity);
        if (pen.capSize)
            work.SetCapSize(*pen.capSize);
        work.SetOutlineStyle(pen.style);
        work.SetColor(pen.color);
        if (pen.startCap)
            work.SetStartCap(*pen.startCap);
        if (pen.endCap)
            work.SetEndCap(*pen.endCap);
    } else {
        const auto* own = dynamic_cast<const CLineProperties*>(properties);
        if (!own || properties->GetItemType() != ItemType::Line || IsUnchangedRecord(*own, m_properties) ||
            IsLockedProperties())
            return false;
        // A new name changes nothing that is drawn, so this path leaves before the box and the
        // cache are touched.
        if (m_properties.DiffersOnlyInName(*own)) {
            m_properties = *own;
            // The assignment also takes the source's mask, which may be partial; the line's own
            // record is to count all its values as present.
            m_properties.SetAllValid();
            return true;
        }
        work = *own;
    }
    // What the line takes of the record, as the masked assignment gives it.
    CLineProperties taken(m_properties);
    taken = work;
    // Has to be worked out before m_properties is overwritten below. These four values feed the
    // end reach and the margin in GetBounds; a change of colour or opacity alone keeps the angle
    // and the box.
    const bool reshaped = taken.GetSize() != m_properties.GetSize() ||
                          taken.GetCapSize() != m_properties.GetCapSize() ||
                          taken.GetStartCap() != m_properties.GetStartCap() ||
                          taken.GetEndCap() != m_properties.GetEndCap();
    m_properties = work;
    m_properties.SetAllValid();
    if (reshaped) {
        ClearGrabbed();
        m_angle = 0;
        RefitBox();
    }
    // Runs whether or not the shape changed, because colour, opacity and dash style are part of
    // the cached picture too.
    UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    return true;
}

void CLineItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    // Only reading can meet the older layout; storing goes through the base whatever version is
    // passed in.
    if (!archive.IsStoring() && !IsFormatAtLeast(major, minor, CLineProperties::kFullRecordSince))
        SerializeChildLayout(archive, major, minor, snapshot);
    else
        Base::Serialize(archive, major, minor, snapshot);
}

CLineItem::CLineItem() = default;
CLineItem::CLineItem(const CLineItem& other) = default;
CLineItem& CLineItem::operator=(const CLineItem& other) = default;
CLineItem::~CLineItem() = default;
