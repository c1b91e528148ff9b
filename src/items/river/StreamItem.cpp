// The stream item: construction and copying, the width lists, its record,
// drawing points, bounds, transforms, branch hits, branch operations,
// applying records and the archive.
#include "items/river/StreamItem.h"

#include "items/base/BranchSizes.h"
#include "items/pool/PoolItem.h"
#include "items/road/DrawnPoints.h"
#include "records/MapArchive.h"

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

const RectF kInvalidBounds(-1, -1, 0, 0);

}  // namespace

// --- Construction and copying -------------------------------------------------------

CStreamItem::CStreamItem()
    : m_outlinePath(std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate)),
      m_edgeOutlinePath(std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate))
{
    Base::ApplyToolSettings(CStreamToolSettings());
    m_startSizes = {m_properties.GetStartSize()};
    m_endSizes = {m_properties.GetEndSize()};
}

CStreamItem::CStreamItem(const CStreamItem& other) : Base(other)
{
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
    m_currentSubpath = other.m_currentSubpath;
    m_startSizes = other.m_startSizes;
    m_endSizes = other.m_endSizes;
    m_outlinePath = CItem::CopyPath(other.m_outlinePath.get());
    m_edgeOutlinePath = CItem::CopyPath(other.m_edgeOutlinePath.get());
    m_branchOutlines = other.m_branchOutlines;
    m_outlineDirty = other.m_outlineDirty;
    m_softEdgePieces.reset();
}

// --- Widths and the record ---------------------------------------------------------------

int CStreamItem::StartWidthAt(size_t i) const
{
    return std::clamp(branch_sizes::EntryAt(m_startSizes, i, m_properties.GetStartSize()), kMinWidth, kMaxWidth);
}

int CStreamItem::EndWidthAt(size_t i) const
{
    return std::clamp(branch_sizes::EntryAt(m_endSizes, i, m_properties.GetEndSize()), kMinWidth, kMaxWidth);
}

int CStreamItem::EdgeSize() const
{
    return std::clamp(m_properties.GetOutline().GetSize(), 0, kMaxWidth);
}

int CStreamItem::SoftEdgeSize() const
{
    return std::clamp(m_properties.GetSoftEdge().GetSize(), 0, kMaxWidth);
}

void CStreamItem::SetBranchSizes(const std::vector<int>& sizes)
{
    if (sizes != m_startSizes)
        InvalidateGeometry();
    m_startSizes = sizes;
}

void CStreamItem::SetBranchEndSizes(const std::vector<int>& sizes)
{
    if (sizes != m_endSizes)
        InvalidateGeometry();
    m_endSizes = sizes;
}

void CStreamItem::SetFirstStartSize(int size)
{
    if (m_startSizes.empty())
        m_startSizes.push_back(size);
    else
        m_startSizes.front() = size;
    InvalidateGeometry();
}

void CStreamItem::FitSizeLists()
{
    const int figures = branch_sizes::FigureCount(m_path.get());
    const bool starts = branch_sizes::Fit(m_startSizes, figures, m_properties.GetStartSize());
    const bool ends = branch_sizes::Fit(m_endSizes, figures, m_properties.GetEndSize());
    if (starts || ends)
        InvalidateGeometry();
}

void CStreamItem::PrepareProperties(CStreamProperties& record, bool copy) const
{
    const branch_sizes::Uniformity u = branch_sizes::Describe(m_currentSubpath, {&m_startSizes, &m_endSizes});
    if (!u.known)
        return;
    record.SetUniformSize(u.uniform);
    if (u.fromBranch && (copy || m_currentSubpath != -1)) {
        record.SetStartSize(m_startSizes[u.branch]);
        record.SetEndSize(branch_sizes::EntryAt(m_endSizes, u.branch, record.GetEndSize()));
    }
}

CItemProperties* CStreamItem::GetProperties()
{
    PrepareProperties(m_properties, false);
    return &m_properties;
}

CStreamProperties CStreamItem::CopyProperties() const
{
    CStreamProperties copy(m_properties);
    PrepareProperties(copy, true);
    return copy;
}

double CStreamItem::GetStrokeWidth()
{
    int widest = 0;
    const size_t figures = std::max({m_startSizes.size(), m_endSizes.size(), size_t(1)});
    for (size_t i = 0; i < figures; ++i)
        widest = std::max({widest, StartWidthAt(i), EndWidthAt(i)});
    return double(widest) + EdgeSize();
}

// --- Drawing points ---------------------------------------------------------------------

void CStreamItem::AddDrawingPoint(const PointF& p)
{
    const CToolSettings* settings = GetToolSettings();
    const CStreamToolSettings fallback;
    const CToolSettings& tool = settings ? *settings : fallback;
    if (!HasPosition()) {
        m_position = p;
        m_recentPoints[0] = p;
        m_recentPointCount = 0;
        return;
    }
    PointF last = m_position;
    if (GetPointCount() == 1) {
        if (m_startSizes.empty())
            m_startSizes.push_back(0);
        if (m_endSizes.empty())
            m_endSizes.push_back(0);
        m_startSizes.back() = m_properties.GetStartSize();
        m_endSizes.back() = m_properties.GetEndSize();
    } else {
        m_path->GetLastPoint(&last);
    }
    if (DrawnPoints::NearBoth(p, last))
        return;

    if (tool.PenType == CToolSettings::kPenFreehand) {
        DrawnPoints::AddFreehandPoint(m_recentPoints, m_recentPointCount, m_path.get(), m_basePath.get(), p, last);
        InvalidateGeometry();
        return;
    }
    m_basePath->AddLine(last, p);
    AddPenSegment(m_path.get(), last, p, tool, m_viewContext.Random);
    InvalidateGeometry();
}

// --- Bounds and transforms -------------------------------------------------------------

RectF CStreamItem::GetBounds(bool unrotated)
{
    if (!unrotated && m_cachedBounds.X != -1 && m_cachedBounds.Y != -1)
        return m_cachedBounds;
    if (m_path->GetPointCount() == 0)
        return RectF(0, 0, 0, 0);
    std::unique_ptr<GraphicsPath> flat = CItem::CopyPath(m_path.get());
    flat->Flatten(nullptr, 0.25f);
    if (unrotated && m_angle != 0) {
        const std::unique_ptr<Gdiplus::Matrix> turn = MakeRotation(-m_angle, GetCenter(nullptr));
        flat->Transform(turn.get());
    }
    RectF r;
    flat->GetBounds(&r);
    double grow = 0.5 * (GetStrokeWidth() - EdgeSize());
    if (m_properties.GetSoftEdge().GetShow())
        grow += 0.5 * SoftEdgeSize();
    if (m_properties.GetOutline().GetShow())
        grow += EdgeSize();
    const RectF bounds = branch_sizes::GrownBounds(r, grow);
    if (!unrotated)
        m_cachedBounds = bounds;
    return bounds;
}

void CStreamItem::RefitBox()
{
    InvalidateGeometry();
    RebuildSelectionBox();
}

RectF CStreamItem::Transform(const Gdiplus::Matrix& m, bool refresh)
{
    const bool wasClean = !m_outlineDirty;
    const RectF dirty = CItem::Transform(m, refresh);
    if (wasClean && !m_outlineDirty)
        m_branchOutlines.Transform(m);
    return dirty;
}

// --- The kept branch outlines ---------------------------------------------------------------

void CStreamItem::AppendPathTo(GraphicsPath* out, bool flag)
{
    if (!out)
        return;
    // Each branch at its start width along its whole length, merged.
    m_branchOutlines.Append(out, flag ? 0 : 1, m_outlineDirty, [this](GraphicsPath& cache) {
        Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), 1.0f);
        pen.SetLineJoin(Gdiplus::LineJoinMiter);
        pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapFlat);
        std::vector<float> widths;
        const int figures = branch_sizes::FigureCount(m_path.get());
        for (int i = 0; i < figures; ++i)
            widths.push_back(static_cast<float>(StartWidthAt(static_cast<size_t>(i))));
        WidenBranchesMerged(&cache, widths, &pen);
    });
}

// --- Hits ---------------------------------------------------------------------------------

void CStreamItem::SetSelected(bool select, const PointF& p, const CViewContext& context)
{
    CItem::SetSelectedBranched(select, p, CViewContext(context));
}

int CStreamItem::HitSubpath(const PointF& p)
{
    FigureList figures = SplitFigures(m_path.get());
    for (size_t i = 0; i < figures.size(); ++i)
        if (IsPointOnPathOutline(figures[i].get(), p, false, StartWidthAt(i) + 5.0))
            return static_cast<int>(i);
    return -1;
}

// --- Branches -------------------------------------------------------------------------------

void CStreamItem::StartFigure()
{
    branch_sizes::StartBranch(*m_path, m_basePath.get(),
                              {{&m_startSizes, m_properties.GetStartSize()}, {&m_endSizes, m_properties.GetEndSize()}});
}

void CStreamItem::RemoveCurrentBranch()
{
    if (!branch_sizes::RemoveBranch(*m_path, m_basePath.get(), m_currentSubpath, {&m_startSizes, &m_endSizes}))
        return;
    FitSizeLists();
    RefitBox();
    m_currentSubpath = -1;
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

void CStreamItem::RebuildForParent(CStreamItem* other)
{
    if (!other)
        return;
    JoinLinearItem(other, true);
    FitSizeLists();
    RefitBox();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    m_properties.SetStartSize(m_properties.GetStartSize());
    m_properties.SetEndSize(m_properties.GetEndSize());
}

// --- Drawing state --------------------------------------------------------------------------

void CStreamItem::CompleteCreation(const CCreationContext& context)
{
    CompleteDrawnItem(nullptr, context.textures, context.cacheSlot, nullptr, false, CItem::kFinishReduceRange, false);
    // The widths of a branch that was started but never drawn go.
    const int figures = branch_sizes::FigureCount(m_path.get());
    branch_sizes::DropStartedBranch(m_startSizes, figures);
    branch_sizes::DropStartedBranch(m_endSizes, figures);
    FitSizeLists();
    RefitBox();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

void CStreamItem::Reset()
{
    Base::Reset();
    m_startSizes = {m_properties.GetStartSize()};
    m_endSizes = {m_properties.GetEndSize()};
    m_outlinePath->Reset();
    m_edgeOutlinePath->Reset();
    m_branchOutlines.Reset();
    m_softEdgePieces.reset();
    m_currentSubpath = -1;
    m_parent = nullptr;
    m_hasParent = false;
}

// --- Applying a record -----------------------------------------------------------------------

bool CStreamItem::CarrySizesToBranches(const CStreamProperties& incoming)
{
    const int s = m_properties.GetStartSize();
    const int e = m_properties.GetEndSize();
    const int current = m_currentSubpath;
    bool changed = false;
    auto setBranch = [&](size_t i) {
        if (i >= m_startSizes.size() || i >= m_endSizes.size())
            return;
        if (m_startSizes[i] != s || m_endSizes[i] != e) {
            m_startSizes[i] = s;
            m_endSizes[i] = e;
            changed = true;
        }
    };
    if (!m_renderCacheSlot) {
        // The branch being drawn takes the widths.
        if (m_startSizes.empty())
            m_startSizes.push_back(s);
        if (m_endSizes.empty())
            m_endSizes.push_back(e);
        changed = m_startSizes.back() != s || m_endSizes.back() != e;
        m_startSizes.back() = s;
        m_endSizes.back() = e;
        return changed;
    }
    if (current != -1) {
        if (current >= 0)
            setBranch(static_cast<size_t>(current));
    } else if (m_startSizes.size() <= 1) {
        setBranch(0);
    } else {
        // Several branches: only the widths the record carries.
        const size_t both = std::min(m_startSizes.size(), m_endSizes.size());
        for (size_t i = 0; i < both; ++i) {
            if (incoming.IsValid(CStreamProperties::kStartSize) && m_startSizes[i] != s) {
                m_startSizes[i] = s;
                changed = true;
            }
            if (incoming.IsValid(CStreamProperties::kEndSize) && m_endSizes[i] != e) {
                m_endSizes[i] = e;
                changed = true;
            }
        }
    }
    return changed;
}

bool CStreamItem::ApplyProperties(const CItemProperties* properties)
{
    if (!properties)
        return false;
    if (properties->GetItemType() == ItemType::Pool) {
        const auto* pool = dynamic_cast<const CPoolProperties*>(properties);
        if (!pool)
            return false;
        // The pool's look: its fill, texture and soft edge, and its edge band
        // as the edge line, whatever the record's masks say of the band.
        CStreamProperties work(m_properties);
        work.SetSolidFill(pool->GetSolidFill());
        work.SetTexture(pool->GetTexture());
        work.SetSoftEdge(pool->GetSoftEdge());
        const CWallProperties band = pool->GetEdge();
        COutlineProp edge = work.GetOutline();
        edge.SetColor(band.GetSolidFill().GetColor());
        edge.SetSize(band.GetSize());
        edge.SetOpacity(band.GetSolidFill().GetOpacity());
        edge.SetTexture(band.GetTexture());
        work.SetOutline(edge);
        const bool resized = work.GetOutline().GetSize() != m_properties.GetOutline().GetSize() ||
                             work.GetSoftEdge().GetSize() != m_properties.GetSoftEdge().GetSize() ||
                             work.GetSoftEdge().GetShow() != m_properties.GetSoftEdge().GetShow();
        m_properties = work;
        m_properties.SetAllValid();
        if (resized)
            RefitBox();
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
        return true;
    }

    const auto* incoming = dynamic_cast<const CStreamProperties*>(properties);
    if (!incoming || properties->GetItemType() != ItemType::Stream)
        return false;
    const CStreamProperties work(*incoming);
    if (!(work != m_properties) || IsLockedProperties())
        return false;
    if (m_properties.DiffersOnlyInName(work)) {
        m_properties = work;
        m_properties.SetAllValid();
        return true;
    }
    // The bounds take the edge and the soft edge in too.
    bool changed = work.GetOutline().GetSize() != m_properties.GetOutline().GetSize() ||
                   work.GetOutline().GetShow() != m_properties.GetOutline().GetShow() ||
                   work.GetSoftEdge().GetSize() != m_properties.GetSoftEdge().GetSize() ||
                   work.GetSoftEdge().GetShow() != m_properties.GetSoftEdge().GetShow();
    m_properties = work;
    if (CarrySizesToBranches(work))
        changed = true;
    m_properties.SetAllValid();
    if (changed)
        RefitBox();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    return true;
}

// --- The archive ----------------------------------------------------------------------------------

void CStreamItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    archive.BeginItemElement(ItemType::Stream);
    CItem::Serialize(archive, major, minor, snapshot);
    const bool storing = archive.IsStoring();
    branch_sizes::Exchange(archive, m_startSizes, true);
    branch_sizes::Exchange(archive, m_endSizes, false);
    if (!storing)
        // A short end list: the branches without an end width keep their
        // start width along their length.
        for (size_t i = m_endSizes.size(); i < m_startSizes.size(); ++i)
            m_endSizes.push_back(m_startSizes[i]);
    ExchangePaths(archive);
    m_properties.Serialize(archive);
    if (snapshot)
        m_branchOutlines.Serialize(archive);
    if (!storing && archive.IsOk()) {
        FitSizeLists();
        if (m_path->GetPointCount() > 0)
            m_position = m_path->GetPoints().front();
        m_branchOutlines.Reset();
        RefitBox();
    }
    archive.EndSection();
}
