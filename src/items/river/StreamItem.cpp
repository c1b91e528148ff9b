// The stream item: construction and copying, its widths and bounds, the kept
// outline of its branches, the drawing state and applying records.
#include "items/river/StreamItem.h"


#include <clipper.hpp>

#include <algorithm>

using Gdiplus::GraphicsPath;

// --- Construction and copying -------------------------------------------------------

CStreamItem::CStreamItem()
    : m_outlinePath(std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate)),
      m_edgeOutlinePath(std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate))
{
}

CStreamItem::CStreamItem(const CStreamItem& other) : Base(other)
{
    // Base(other) does not cover the two outline paths and the kept soft-edge pieces, so both copy
    // operations pass them through CopyStreamFields; a new field of this class has to be handled
    // there too.
    CopyStreamFields(other);
}

CStreamItem& CStreamItem::operator=(const CStreamItem& other)
{
    if (this != &other) {
        Base::operator=(other);
        CopyStreamFields(other);
    }
    return *this;
}

CStreamItem::~CStreamItem() = default;

void CStreamItem::CopyStreamFields(const CStreamItem& other)
{
    m_outlinePath = CItem::CopyPath(other.m_outlinePath.get());
    m_edgeOutlinePath = CItem::CopyPath(other.m_edgeOutlinePath.get());
    // The kept pieces describe the pixels this stream last painted into its cache, which copied
    // properties and branches need not match. Without them the next UpdateRenderCache cannot
    // repaint just the changed branches and goes through the base class.
    m_softEdgePieces.reset();
}

// --- Widths and bounds ------------------------------------------------------------------

int CStreamItem::EdgeSize() const
{
    // A negative size counts as 0, so the sums in GetStrokeWidth and BoundsGrowth never shrink
    // below the branch width.
    return std::clamp(m_properties.GetOutline().GetSize(), 0, kMaxWidth);
}

int CStreamItem::SoftEdgeSize() const
{
    return std::clamp(m_properties.GetSoftEdge().GetSize(), 0, kMaxWidth);
}

double CStreamItem::GetStrokeWidth()
{
    // The edge is stroked along the outline, half of it outside on either side: a branch 20 wide
    // with an edge of 4 covers 24.
    return double(WidestWidth()) + EdgeSize();
}

double CStreamItem::BoundsGrowth() const
{
    // Growth per side of the centre line: widest branch 20, soft edge 8 and edge 3, both shown,
    // give 10 + 4 + 3 = 17.
    double grow = 0.5 * WidestWidth();
    if (m_properties.GetSoftEdge().GetShow())
        grow += 0.5 * SoftEdgeSize();
    if (m_properties.GetOutline().GetShow())
        grow += EdgeSize();
    return grow;
}

std::tuple<int, bool, int, bool> CStreamItem::BoundsKey() const
{
    const COutlineProp edge = m_properties.GetOutline();
    const CSoftEdgeProp soft = m_properties.GetSoftEdge();
    // These are the settings BoundsGrowth reads besides the branch widths; one added there belongs
    // here as well.
    return {edge.GetSize(), edge.GetShow(), soft.GetSize(), soft.GetShow()};
}

void CStreamItem::WidthListsRead()
{
    // Branches without an end width get their start width and so do not taper: starts 5, 8, 6 with
    // ends 4 become ends 4, 8, 6. Surplus ends stay.
    for (size_t i = EndWidths().size(); i < StartWidths().size(); ++i)
        EndWidths().push_back(StartWidths()[i]);
}

// --- The kept outline -----------------------------------------------------------------------

bool CStreamItem::BuildBranchOutline(size_t i, GraphicsPath& figure, const GraphicsPath*)
{
    Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), 1.0f);
    pen.SetLineJoin(Gdiplus::LineJoinMiter);
    pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);
    // Only the start width counts here, so this outline keeps one width along the branch, unlike
    // the tapered one that is drawn.
    pen.SetWidth(static_cast<Gdiplus::REAL>(WidthAt(0, i)));
    BuildStrokeOutline(&figure, &pen, false, 0.25);
    return true;
}

void CStreamItem::OutlinesBuilt(GraphicsPath& whole)
{
    // Overlapping branches become one shape, with no inner borders where they meet.
    MergePathFigures(&whole, ClipperLib::pftPositive, false, 0.25);
}

// --- Drawing state --------------------------------------------------------------------------

void CStreamItem::CompleteCreation(const CCreationContext& context)
{
    CompleteLine(context.textures, context.cacheSlot, false, CItem::kFinishReduceRange);
}

void CStreamItem::Reset()
{
    Base::Reset();
    // The paths are emptied but not released, because BuildOutlines uses them without a null
    // check.
    m_outlinePath->Reset();
    m_edgeOutlinePath->Reset();
    m_softEdgePieces.reset();
}

// --- Applying a record -----------------------------------------------------------------------

bool CStreamItem::ApplyProperties(const CItemProperties* properties)
{
    // Null properties yield no look and are passed on to ApplyOwnRecord.
    const std::optional<CRecordLook> look = properties ? properties->LookGivenTo(ItemType::Stream) : std::nullopt;
    if (!look)
        return ApplyOwnRecord(properties);
    // A pool's look: its fill, texture and soft edge, and its edge band as
    // the edge line (colour, size, opacity and texture), whatever the
    // record's masks say of the band.
    CStreamProperties work(m_properties);
    // Parts the look lacks keep the stream's present values, as work began as a copy of them.
    if (look->fill)
        work.SetSolidFill(*look->fill);
    if (look->texture)
        work.SetTexture(*look->texture);
    if (look->softEdge)
        work.SetSoftEdge(*look->softEdge);
    if (const std::optional<COutlineProp>& line = look->edgeLine) {
        // Starting from the present edge keeps its show flag and dash style; only the four values
        // below are replaced.
        COutlineProp edge = work.GetOutline();
        edge.SetColor(line->GetColor());
        edge.SetSize(line->GetSize());
        edge.SetOpacity(line->GetOpacity());
        edge.SetTexture(line->GetTexture());
        work.SetOutline(edge);
    }
    TakeRecord(work, false);
    return true;
}
