/*
 * Keeps a link's record and turns it into a marker that can be hit, moved, drawn and stored.
 * Bounds, centre and drawing are worked out from the position on demand, so a move, transform or
 * reprojection changes that point and then refreshes what depends on it. Drag builds a matrix for
 * Transform, and Reproject ends in MoveTo. The look and the file come from the record, which
 * ApplyProperties changes and Serialize stores after the position.
 */
#include "items/link/LinkItem.h"

#include "map/BaseProjection.h"
#include "records/FieldArchive.h"
#include "records/MapArchive.h"
#include "records/PropertyKey.h"
#include "records/StyleRecord.h"
#include "records/ValueRecord.h"

#include <wx/filename.h>

#include <algorithm>
#include <cmath>

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The marker's half side: the bounds reach it to the left and top and one
// unit further to the right and bottom.
constexpr float kHalf = CLinkItem::kMarkerSide / 2.0f;

bool Inside(const RectF& r, const PointF& p)
{
    // The right and bottom edges are outside: a link at (20, 20) has bounds from 12 to 29, so 12
    // is a hit and 29 is not.
    return p.X >= r.X && p.X < r.X + r.Width && p.Y >= r.Y && p.Y < r.Y + r.Height;
}

}  // namespace

// --- CLinkProperties -----------------------------------------------------------------

CLinkProperties::CLinkProperties()
{
    LoadDefaults(*CStyleRecord::Factory());
}

bool CLinkProperties::DiffersOnlyInName(const CItemProperties& incoming) const
{
    const auto* link = dynamic_cast<const CLinkProperties*>(&incoming);
    // The path plays the part of the name here. The kind is not compared, and an equal path gives
    // false even when the kinds differ.
    return link && !link->FilePath.empty() && link->FilePath != FilePath && m_shape == link->m_shape &&
           m_opacity == link->m_opacity && GetValidMask() == link->GetValidMask() && ColorsMatchRgb(m_color, link->m_color);
}

void CLinkProperties::LoadDefaults(const CStyleRecord& style)
{
    const CStyleRecord::LinkBlock& block = style.Link;
    // Both strings are copied as the style holds them; the kind is not worked out from the path as
    // in SetFile.
    FilePath = block.Text0;
    FileKind = block.Text1;
    m_shape = block.Type;
    m_color = block.Color;
    m_opacity = block.Opacity;
}

template void CLinkProperties::TItemPropertiesOf::Serialize(CMapArchive&);

wxString CLinkProperties::GetFileName() const
{
    return FilePath.empty() ? wxString() : wxFileName(FilePath).GetFullName();
}

void CLinkProperties::SetFile(const wxString& path)
{
    // Path and kind share one bit, so they change together; setting one alone would leave a kind
    // that belongs to another file.
    FilePath = path;
    FileKind = KindOfPath(path);
    MarkValid(kLinkPaths);
}

wxString CLinkProperties::KindOfPath(const wxString& path)
{
    // The search runs from the end: "Cave.v2.PDF" gives "pdf", and a path ending in a dot gives an
    // empty kind.
    const int dot = path.Find('.', true);
    wxString kind = dot == wxNOT_FOUND ? path : path.Mid(size_t(dot) + 1);
    kind.MakeLower();
    return kind;
}

// --- CLinkItem -------------------------------------------------------------------------

void CLinkItem::MoveTo(const PointF& p, bool /*centred*/)
{
    SetPosition(p);
    InvalidateGeometry();
    RebuildSelectionBox();
}

RectF CLinkItem::GetBounds(bool /*unrotated*/)
{
    if (!HasPosition())
        return RectF(0, 0, 0, 0);
    const PointF c = GetPosition();
    return RectF(c.X - kHalf, c.Y - kHalf, kBoundsSize, kBoundsSize);
}

PointF CLinkItem::GetCenter(Gdiplus::GraphicsPath* /*path*/)
{
    const PointF c = GetPosition();
    // Truncation goes toward zero: X = 10.6 gives 2.6, then 2, then 10, while X = 5.5 gives -2.5,
    // then -2, then 6.
    return PointF(std::trunc(c.X - kHalf) + kHalf, std::trunc(c.Y - kHalf) + kHalf);
}

bool CLinkItem::HitTest(const PointF& p, const CViewContext& /*context*/)
{
    return IsShown() && HasPosition() && Inside(GetBounds(false), p);
}

bool CLinkItem::HitTestAtCursor(const CViewContext& context)
{
    if (!IsShown() || !HasPosition())
        return false;
    RectF r = GetBounds(false);
    if (m_viewContext.ShowsTransformBox()) {
        const double zoom = context.GetZoom();
        // Turns 7 pixels into map units, so the margin looks the same at any zoom: 3.5 units at
        // zoom 2. A zoom that is zero, negative or not finite gives 7 units.
        const auto d = static_cast<Gdiplus::REAL>(std::isfinite(zoom) && zoom > 0 ? 7.0 / zoom : 7.0);
        r.Inflate(d, d);
    }
    return Inside(r, context.CursorPoint);
}

RectF CLinkItem::Transform(const Gdiplus::Matrix& m, bool /*refresh*/)
{
    // Taken before the position changes, so the result covers both places: a move from (20, 20) by
    // 10 to the right gives (12, 12, 27, 17).
    const RectF before = GetBounds(false);
    PointF p = GetPosition();
    m.TransformPoints(&p, 1);
    SetPosition(p);
    InvalidateGeometry();
    RectF area;
    RectF::Union(area, before, GetBounds(false));
    RebuildSelectionBox();
    return area;
}

RectF CLinkItem::Drag(const PointF& from, const PointF& to, bool, bool)
{
    Gdiplus::Matrix m;
    m.Translate(to.X - from.X, to.Y - from.Y);
    return Transform(m, true);
}

int CLinkItem::Reproject(CBaseProjection& from, CBaseProjection& to)
{
    double latitude = 0;
    double longitude = 0;
    from.Unproject(GetPosition(), latitude, longitude);
    // Written as a negated range test so that a NaN from the projection also fails and leaves the
    // link in place.
    if (!(latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180))
        return 1;
    MoveTo(to.Project(latitude, longitude), true);
    return 0;
}

bool CLinkItem::ApplyProperties(const CItemProperties* properties)
{
    const auto* record = dynamic_cast<const CLinkProperties*>(properties);
    if (!record || properties->GetItemType() != ItemType::Link)
        return false;
    const CLinkProperties incoming(*record);
    if (incoming == m_properties || IsLockedProperties())
        return false;
    // The masked assignment changes just the fields whose bits are set, but also takes over the
    // incoming mask. With 0x10 alone, the colour changes and the file, shape and opacity stay;
    // SetAllValid then restores the full mask the item's record needs.
    m_properties = incoming;
    m_properties.SetAllValid();
    return true;
}

void CLinkItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    // Storing uses the new layout whatever version is passed in. This test comes before the
    // element is opened, so the early return leaves no section to close.
    if (!archive.IsStoring() && !IsFormatAtLeast(major, minor, CLinkProperties::kFullRecordSince)) {
        // Older files hold the shared child layout (paths, position, record).
        Base::Serialize(archive, major, minor, snapshot);
        return;
    }
    archive.BeginItemElement(ItemType::Link);
    // Calls CItem directly, passing over Base, whose Serialize reads the older layout.
    CItem::Serialize(archive, major, minor, snapshot);
    if (archive.IsStoring())
        archive.WritePoint(PropertyKey::Position, m_position);
    else
        (void)archive.ReadPoint(PropertyKey::Position, m_position);
    m_properties.Serialize(archive);
    if (!archive.IsStoring() && archive.IsOk()) {
        InvalidateGeometry();
        RebuildSelectionBox();
    }
    archive.EndSection();
}

void CLinkItem::Draw(Gdiplus::Graphics* graphics, bool /*quick*/, bool /*intoCache*/, double zoom)
{
    if (!graphics || !m_show)
        return;
    const bool following = IsFollowingCursor();
    if (!following && !HasPosition())
        return;
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    // The cursor point wins over the position, so a link being placed is drawn even before it has
    // one.
    const PointF c = following ? m_cursorPosition : GetPosition();
    // At zoom 1.3 the side is 20.8 cut to 20, and half is 10. An odd side, such as 5, has a half
    // of 2, so the marker reaches one unit further right and down.
    const int side = static_cast<int>(zoom * 16.0);
    const int half = side / 2;
    const auto x = static_cast<Gdiplus::REAL>(c.X * zoom - half);
    const auto y = static_cast<Gdiplus::REAL>(c.Y * zoom - half);
    const auto s = static_cast<Gdiplus::REAL>(side);
    // Kept in zoomed units, and set before the shape is chosen, so a shape that draws nothing
    // still updates it.
    m_drawnExtent = RectF(x, y, s, s);
    const int opacity = std::clamp(m_properties.GetOpacity(), 0, 100);
    // The clamp keeps alpha within 0 to 255 before the shift; an opacity of 50 gives 127.5, cut to
    // 127. The alpha byte stored in the colour is masked off.
    const auto alpha = static_cast<uint32_t>(int(opacity * 255.0 / 100.0));
    Gdiplus::SolidBrush brush(Gdiplus::Color((alpha << 24) | (m_properties.GetColor() & 0x00FFFFFFu)));
    switch (m_properties.GetShape()) {
    case LINK_SHAPE_SQUARE:
        graphics->FillRectangle(&brush, x, y, s, s);
        break;
    case LINK_SHAPE_CIRCLE:
        graphics->FillEllipse(&brush, x, y, s, s);
        break;
    case LINK_SHAPE_TRIANGLE: {
        const PointF corners[] = {PointF(static_cast<Gdiplus::REAL>(c.X * zoom), y), PointF(x, y + s),
                                  PointF(x + s, y + s)};
        graphics->FillPolygon(&brush, corners, 3, Gdiplus::FillModeAlternate);
        break;
    }
    default:
        break;
    }
}

CLinkItem::CLinkItem() = default;
// The cursor point is copied too, so a copy of a link that follows the cursor also follows it
// until cleared.
CLinkItem::CLinkItem(const CLinkItem& other) = default;
CLinkItem& CLinkItem::operator=(const CLinkItem& other) = default;
CLinkItem::~CLinkItem() = default;
