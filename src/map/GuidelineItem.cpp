/*
 * Holds a guideline as an orientation and one map coordinate, and draws, hit-tests, copies and
 * stores it. Draw takes the length of the line from the map settings, so SetMapSettings has to
 * come first. Zoom scales the position and the length but not the pen; HitTest works in map
 * coordinates and therefore divides the width by the zoom.
 */
#include "map/GuidelineItem.h"

#include "records/MapArchive.h"

#include <algorithm>
#include <cmath>

CGuidelineItem::CGuidelineItem()
{
    m_type = static_cast<int32_t>(ItemType::Guideline);
    m_geometryKind = GEOMETRY_POINT;
    m_hasShapeControlPoints = false;
    m_position = Gdiplus::PointF(-1, -1);
    m_selectionBox.CornersOnly = true;
}

CGuidelineItem::CGuidelineItem(const CGuidelineItem& other) : CItem(other)
{
    CopyOwnFields(other);
}

CGuidelineItem& CGuidelineItem::operator=(const CGuidelineItem& other)
{
    if (this != &other) {
        CItem::operator=(other);
        CopyOwnFields(other);
    }
    return *this;
}

void CGuidelineItem::CopyOwnFields(const CGuidelineItem& other)
{
    // Type and corner style are fixed for the class, so they are set again after the base
    // assignment instead of being taken from the source.
    m_type = static_cast<int32_t>(ItemType::Guideline);
    m_selectionBox.CornersOnly = true;
    m_position = other.m_position;
    m_selected = other.m_selected;
    m_mapSettings = other.m_mapSettings;
    // A masked assignment: outline fields not marked valid in the source keep this object's
    // values, which in a new copy are the defaults.
    m_properties = other.m_properties;
    m_linePosition = other.m_linePosition;
    m_vertical = other.m_vertical;
}

CItem* CGuidelineItem::Clone() const
{
    auto* copy = new CGuidelineItem();
    *copy = *this;
    return copy;
}

// The floor of 4 widens the hit area only; Draw uses the outline size itself, so the default pen
// of 2 is drawn 2 wide and hit as 4.
double CGuidelineItem::GetStrokeWidth()
{
    return std::max(static_cast<double>(m_properties.GetOutline().GetSize()), 4.0);
}

bool CGuidelineItem::HitTest(const Gdiplus::PointF& p, const CViewContext& context)
{
    m_viewContext = context;
    const double zoom = context.GetZoom();
    // A zoom that is zero, negative or not finite counts as 1, which keeps the division below
    // meaningful.
    const double usableZoom = std::isfinite(zoom) && zoom > 0 ? zoom : 1.0;
    // Half the width in map units: a width of 4 gives 1 at zoom 2 and 4 at zoom 0.5.
    const double r = GetStrokeWidth() / usableZoom * 0.5;
    const double v = m_vertical ? p.X : p.Y;
    return m_linePosition - r <= v && v <= m_linePosition + r;
}

void CGuidelineItem::Draw(Gdiplus::Graphics* graphics, bool, bool, double zoom)
{
    if (!graphics)
        return;
    const COutlineProp outline = m_properties.GetOutline();
    // Percent to a byte, cut down to a whole number: 80 gives 204, 50 gives 127. The alpha stored
    // in the outline's colour is dropped in favour of this one.
    const auto alpha = static_cast<Gdiplus::ARGB>(static_cast<int>(outline.GetOpacity() * 255.0 / 100.0)) & 0xFFu;
    const Gdiplus::ARGB colour = (alpha << 24) | (outline.GetColor() & 0x00FFFFFFu);
    Gdiplus::Pen pen(Gdiplus::Color(colour), static_cast<Gdiplus::REAL>(outline.GetSize()));
    pen.SetStartCap(Gdiplus::LineCapFlat);
    pen.SetEndCap(Gdiplus::LineCapFlat);
    pen.SetDashCap(Gdiplus::DashCapRound);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    // Limited to the predefined dash styles; the next value, custom, would need a dash pattern.
    pen.SetDashStyle(static_cast<Gdiplus::DashStyle>(std::clamp(outline.GetStyle(), 0, 4)));
    const auto p = static_cast<Gdiplus::REAL>(m_linePosition * zoom);
    const auto width = static_cast<Gdiplus::REAL>(m_mapSettings.Size.GetWidth() * zoom);
    const auto height = static_cast<Gdiplus::REAL>(m_mapSettings.Size.GetHeight() * zoom);
    if (m_vertical)
        graphics->DrawLine(&pen, p, 0, p, height);
    else
        graphics->DrawLine(&pen, 0, p, width, p);
}

bool CGuidelineItem::ApplyGuidelineProperties(const CItemProperties& properties)
{
    const auto* guideline = dynamic_cast<const CGuidelineProperties*>(&properties);
    if (!guideline || properties.GetItemType() != ItemType::Guideline)
        return false;
    const CGuidelineProperties copy(*guideline);
    // Equality looks at the outline alone, so a record that differs just in its name is refused
    // here.
    if (!(m_properties != copy) || IsLockedProperties())
        return false;
    m_properties = copy;
    // The assignment also took over the incoming mask, so a partial record would leave the
    // guideline partly invalid without this.
    m_properties.SetAllValid();
    return true;
}

void CGuidelineItem::SetPlacement(bool vertical, double position)
{
    m_vertical = vertical;
    m_linePosition = position;
}

// The map settings are not part of the element, so a guideline that has been read still needs
// SetMapSettings before it is drawn.
void CGuidelineItem::Serialize(CMapArchive& archive, int major, int minor)
{
    archive.BeginItemElement(ItemType::Guideline);
    CItem::Serialize(archive, major, minor, false);
    archive.ExchangeDouble(PropertyKey::Position, m_linePosition);
    archive.ExchangeBool(PropertyKey::GuidelineIsVertical, m_vertical);
    m_properties.Serialize(archive);
    archive.EndSection();
}

CGuidelineItem::~CGuidelineItem() = default;
