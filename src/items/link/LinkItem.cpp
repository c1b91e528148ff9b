#include "items/link/LinkItem.h"

#include "records/MapArchive.h"
#include "records/PropertyKey.h"

#include <wx/filename.h>

#include <algorithm>
#include <cmath>

using Gdiplus::PointF;
using Gdiplus::RectF;

// --- CLinkProperties -----------------------------------------------------------------

CLinkProperties& CLinkProperties::operator=(const CLinkProperties& other)
{
    if (this == &other)
        return *this;
    TChildProperties::operator=(other);
    if (other.IsValid(kLinkPaths)) {
        FilePath = other.FilePath;
        FileKind = other.FileKind;
    }
    return *this;
}

void CLinkProperties::Assign(const CItemProperties& source)
{
    if (const auto* record = dynamic_cast<const CLinkProperties*>(&source))
        *this = *record;
}

void CLinkProperties::Serialize(CMapArchive& archive)
{
    archive.BeginPropertiesElement(ItemType::Link);
    CItemProperties::Serialize(archive);
    if (archive.IsStoring()) {
        archive.WriteString(PropertyKey::Text, FilePath, 0);
        archive.WriteString(PropertyKey::Text, FileKind, 1);
    } else {
        (void)archive.ReadString(PropertyKey::Text, FilePath, 0);
        (void)archive.ReadString(PropertyKey::Text, FileKind, 1);
    }
    archive.EndElement();
}

void CLinkProperties::SetFile(const wxString& path)
{
    FilePath = path;
    FileKind = KindOfPath(path);
    MarkValid(kLinkPaths);
}

wxString CLinkProperties::KindOfPath(const wxString& path)
{
    const int dot = path.Find('.', true);
    wxString kind = dot == wxNOT_FOUND ? path : path.Mid(size_t(dot) + 1);
    kind.MakeLower();
    return kind;
}

// --- CLinkItem -------------------------------------------------------------------------

wxString CLinkItem::GetLinkedFileName() const
{
    return wxFileName(m_properties.GetFilePath()).GetFullName();
}

RectF CLinkItem::GetMarkerRect() const
{
    const PointF c = GetPosition();
    if (c.X == -1 && c.Y == -1)
        return RectF(0, 0, 0, 0);
    return RectF(c.X - kMarkerSize / 2, c.Y - kMarkerSize / 2, kMarkerSize, kMarkerSize);
}

void CLinkItem::MoveTo(const PointF& p, bool /*centred*/)
{
    SetPosition(p);
    InvalidateGeometry();
    RebuildSelectionBox();
}

RectF CLinkItem::GetBounds(bool unrotated)
{
    // A link given a path of its own is bounded by it.
    if (!HasPosition() || m_path->GetPointCount() > 0)
        return TChildItem::GetBounds(unrotated);
    return GetMarkerRect();
}

bool CLinkItem::HitTest(const PointF& p, const CViewContext& context)
{
    m_viewContext = context;
    if (!IsShown() || !HasPosition())
        return false;
    const RectF r = GetMarkerRect();
    return p.X >= r.X && p.X < r.X + r.Width && p.Y >= r.Y && p.Y < r.Y + r.Height;
}

void CLinkItem::Draw(Gdiplus::Graphics* graphics, bool /*quick*/, bool intoCache, double zoom)
{
    if (!graphics || !m_show || !HasPosition())
        return;
    const RectF r = GetMarkerRect();
    m_drawnExtent = r;
    const double z = std::isfinite(zoom) && zoom > 0 ? zoom : 1.0;
    // Into a cache the marker lies at the origin.
    const float x = intoCache ? 0 : float(r.X * z);
    const float y = intoCache ? 0 : float(r.Y * z);
    const float side = float(r.Width * z);
    Gdiplus::SolidBrush disc(Gdiplus::Color(0xE02F5FB3));
    graphics->FillEllipse(&disc, x, y, side, side);
    Gdiplus::Pen ring(Gdiplus::Color(0xFFFFFFFF), std::max(1.0f, side / 10));
    graphics->DrawEllipse(&ring, x + side / 4, y + side / 4, side / 2, side / 2);
    Gdiplus::Pen edge(Gdiplus::Color(0xFF1B3A70), std::max(1.0f, side / 16));
    graphics->DrawEllipse(&edge, x, y, side, side);
}
