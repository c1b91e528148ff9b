// The river item: construction and copying, its tool settings, the stroke
// width, the drawing state and applying records.
#include "items/river/RiverItem.h"


using Gdiplus::GraphicsPath;

// --- Construction and copying -------------------------------------------------------

CRiverItem::CRiverItem()
{
    m_hasShapeControlPoints = true;
}

CRiverItem::CRiverItem(const CRiverItem& other) : Base(other)
{
    CopyRiverFields(other);
}

CRiverItem& CRiverItem::operator=(const CRiverItem& other)
{
    if (this != &other) {
        Base::operator=(other);
        CopyRiverFields(other);
    }
    return *this;
}

CRiverItem::~CRiverItem() = default;

// Both copy operations end here, after the base part, so a new river field must be added here or
// copies silently lack it. The host outline is shared, not duplicated, and the preview layer is
// dropped because it pictures the branches held before an assignment.
void CRiverItem::CopyRiverFields(const CRiverItem& other)
{
    m_startsOnCoast = other.m_startsOnCoast;
    m_hostOutline = other.m_hostOutline;
    m_outlineCoast = other.m_outlineCoast;
    m_pictureCoast = other.m_pictureCoast;
    m_previewLayer.reset();
}

// --- Tool settings --------------------------------------------------------------------

const CRiverToolSettings& CRiverItem::GetRiverToolSettings() const
{
    static const CRiverToolSettings fallback;
    // The cast gives null for a missing record and for one of another class, and both cases lead
    // to the fallback.
    const auto* own = dynamic_cast<const CRiverToolSettings*>(const_cast<CRiverItem*>(this)->GetToolSettings());
    return own ? *own : fallback;
}

void CRiverItem::ApplyToolSettings(const CToolSettings& settings)
{
    // Starting from the river's own settings lets a plain base record leave the delta alone: with
    // Branches at 5, such a record keeps 5, while a river record carrying 3 sets 3.
    CRiverToolSettings merged = GetRiverToolSettings();
    static_cast<CToolSettings&>(merged) = settings;
    if (const auto* river = dynamic_cast<const CRiverToolSettings*>(&settings)) {
        merged.Delta = river->Delta;
        merged.Branches = river->Branches;
    }
    Base::ApplyToolSettings(merged);
}

// --- Widths and bounds ------------------------------------------------------------------

double CRiverItem::GetStrokeWidth()
{
    // The outline counts in full here but by half in BoundsGrowth: a widest branch of 20 with an
    // outline of 4 gives 24 here and 22 there.
    return double(WidestWidth()) + m_properties.GetOutline().GetSize();
}

double CRiverItem::BoundsGrowth() const
{
    return WidestWidth() + 0.5 * m_properties.GetOutline().GetSize();
}

// --- Drawing state --------------------------------------------------------------------------

void CRiverItem::SetHostOutline(const GraphicsPath* outline)
{
    // A fresh copy replaces the pointer, so items sharing the previous outline keep theirs.
    m_hostOutline.reset(outline ? CItem::CopyPath(outline).release() : nullptr);
}

void CRiverItem::CompleteCreation(const CCreationContext& context)
{
    m_hostOutline.reset();
    m_previewLayer.reset();
    Base::CompleteCreation(context);
}

void CRiverItem::Reset()
{
    Base::Reset();
    m_hostOutline.reset();
    m_startsOnCoast = false;
    m_previewLayer.reset();
}

// --- Applying a record -----------------------------------------------------------------------

bool CRiverItem::ApplyProperties(const CItemProperties* properties)
{
    const std::optional<CRecordLook> look = properties ? properties->LookGivenTo(ItemType::River) : std::nullopt;
    if (!look)
        return ApplyOwnRecord(properties);
    // Paint goes into a copy of the current record, which TakeRecord then takes as a whole.
    CRiverProperties work(m_properties);
    TakePaint(work, *look);
    TakeRecord(work, false);
    return true;
}
