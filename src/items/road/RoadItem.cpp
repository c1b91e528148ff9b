// The road item: construction and copying, the width list, its record,
// drawing points, bounds, transforms, branch hits, branch operations,
// applying records and the archive.
#include "items/road/RoadItem.h"

#include "items/base/BranchSizes.h"
#include "items/line/LineItem.h"
#include "items/road/SearouteProperties.h"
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

CRoadItem::CRoadItem()
{
    m_hasShapeControlPoints = true;
    Base::ApplyToolSettings(CRoadToolSettings());
    m_branchSizes = {m_properties.GetSize()};
}

CRoadItem::CRoadItem(const CRoadItem& other) : Base(other)
{
    CopyRoadFields(other);
}

CRoadItem& CRoadItem::operator=(const CRoadItem& other)
{
    if (this != &other) {
        Base::operator=(other);
        CopyRoadFields(other);
    }
    return *this;
}

CRoadItem::~CRoadItem() = default;

void CRoadItem::CopyRoadFields(const CRoadItem& other)
{
    m_hasShapeControlPoints = true;
    m_currentSubpath = other.m_currentSubpath;
    m_branchSizes = other.m_branchSizes;
    m_branchOutlines = other.m_branchOutlines;
    m_outlineDirty = other.m_outlineDirty;
}

// --- Widths and the record ---------------------------------------------------------------

int CRoadItem::WidthAt(size_t i) const
{
    return std::clamp(branch_sizes::EntryAt(m_branchSizes, i, m_properties.GetSize()), kMinWidth, kMaxWidth);
}

void CRoadItem::SetBranchSizes(const std::vector<int>& sizes)
{
    if (sizes != m_branchSizes)
        InvalidateGeometry();
    m_branchSizes = sizes;
}

void CRoadItem::SetFirstSize(int width)
{
    if (m_branchSizes.empty())
        m_branchSizes.push_back(width);
    else
        m_branchSizes.front() = width;
    InvalidateGeometry();
}

void CRoadItem::FitSizeList()
{
    if (branch_sizes::Fit(m_branchSizes, branch_sizes::FigureCount(m_path.get()), m_properties.GetSize()))
        InvalidateGeometry();
}

void CRoadItem::PrepareProperties(CRoadProperties& record, bool copy) const
{
    const branch_sizes::Uniformity u = branch_sizes::Describe(m_currentSubpath, {&m_branchSizes});
    if (!u.known)
        return;
    record.SetUniformSize(u.uniform);
    if (u.fromBranch && (copy || m_currentSubpath != -1))
        record.SetSize(m_branchSizes[u.branch]);
}

CItemProperties* CRoadItem::GetProperties()
{
    PrepareProperties(m_properties, false);
    return &m_properties;
}

CRoadProperties CRoadItem::CopyProperties() const
{
    CRoadProperties copy(m_properties);
    PrepareProperties(copy, true);
    return copy;
}

int CRoadItem::WidestWidth() const
{
    int widest = 0;
    const size_t figures = std::max(m_branchSizes.size(), size_t(1));
    for (size_t i = 0; i < figures; ++i)
        widest = std::max(widest, WidthAt(i));
    return widest;
}

double CRoadItem::GetStrokeWidth()
{
    return double(WidestWidth()) + std::max(0, m_properties.GetOutline().GetSize());
}

// --- Drawing points ---------------------------------------------------------------------

void CRoadItem::AddDrawingPoint(const PointF& p)
{
    std::mt19937* random = m_viewContext.Random;
    const CToolSettings* settings = GetToolSettings();
    const CRoadToolSettings fallback;
    const CToolSettings& tool = settings ? *settings : fallback;
    if (!HasPosition()) {
        m_position = p;
        m_recentPoints[0] = p;
        m_recentPointCount = 0;
        StartFreshFractalVariant(tool.FractalFactor, random);
        return;
    }
    PointF last = m_position;
    if (GetPointCount() == 1) {
        if (m_branchSizes.empty())
            m_branchSizes.push_back(0);
        m_branchSizes.back() = m_properties.GetSize();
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
    AddPenSegment(m_path.get(), last, p, tool, random);
    InvalidateGeometry();
}

// --- Bounds and transforms -------------------------------------------------------------

RectF CRoadItem::GetBounds(bool unrotated)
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
    const double grow = WidestWidth() + 0.5 * std::max(0, m_properties.GetOutline().GetSize());
    const RectF bounds = branch_sizes::GrownBounds(r, grow);
    if (!unrotated)
        m_cachedBounds = bounds;
    return bounds;
}

void CRoadItem::RefitBox()
{
    InvalidateGeometry();
    RebuildSelectionBox();
}

RectF CRoadItem::Transform(const Gdiplus::Matrix& m, bool refresh)
{
    const bool wasClean = !m_outlineDirty;
    const RectF dirty = CItem::Transform(m, refresh);
    if (wasClean && !m_outlineDirty)
        m_branchOutlines.Transform(m);
    return dirty;
}

// --- Hits ---------------------------------------------------------------------------------

void CRoadItem::SetSelected(bool select, const PointF& p, const CViewContext& context)
{
    CItem::SetSelectedBranched(select, p, CViewContext(context));
}

int CRoadItem::HitSubpath(const PointF& p)
{
    FigureList figures = SplitFigures(m_path.get());
    if (figures.size() < 2)
        return -1;
    for (size_t i = 0; i < figures.size(); ++i)
        if (IsPointOnPathOutline(figures[i].get(), p, false, WidthAt(i) + 5.0))
            return static_cast<int>(i);
    return -1;
}

// --- Branches -------------------------------------------------------------------------------

void CRoadItem::StartFigure()
{
    branch_sizes::StartBranch(*m_path, m_basePath.get(), {{&m_branchSizes, m_properties.GetSize()}});
}

void CRoadItem::RemoveCurrentBranch()
{
    if (!branch_sizes::RemoveBranch(*m_path, m_basePath.get(), m_currentSubpath, {&m_branchSizes}))
        return;
    FitSizeList();
    RefitBox();
    m_currentSubpath = -1;
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

void CRoadItem::RebuildForParent(CRoadItem* other)
{
    if (!other)
        return;
    JoinLinearItem(other, true);
    FitSizeList();
    RefitBox();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    m_properties.SetSize(m_properties.GetSize());
}

// --- Drawing state --------------------------------------------------------------------------

void CRoadItem::CompleteCreation(const CCreationContext& context)
{
    // The width of a branch that was started but never drawn goes.
    branch_sizes::DropStartedBranch(m_branchSizes, branch_sizes::FigureCount(m_path.get()));
    CompleteDrawnItem(nullptr, context.textures, context.cacheSlot, nullptr, context.reduce, context.reduceRange,
                      false);
    FitSizeList();
    RefitBox();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

void CRoadItem::Reset()
{
    Base::Reset();
    m_branchSizes = {m_properties.GetSize()};
    m_branchOutlines.Reset();
    m_currentSubpath = -1;
    m_parent = nullptr;
    m_hasParent = false;
}

// --- Applying a record -----------------------------------------------------------------------

bool CRoadItem::ApplyProperties(const CItemProperties* properties)
{
    if (!properties)
        return false;
    // The size and the body's look of a line or a travel route; neither the
    // lock nor equality stops them.
    int size = 0;
    uint32_t color = 0;
    int opacity = 0;
    int style = 0;
    bool body = false;
    if (const auto* line = dynamic_cast<const CLineProperties*>(properties)) {
        size = line->GetSize();
        color = line->GetColor();
        opacity = line->GetOpacity();
        style = line->GetOutlineStyle();
        body = true;
    } else if (const auto* route = dynamic_cast<const CSearouteProperties*>(properties)) {
        size = route->GetSize();
        color = route->GetColor();
        opacity = route->GetOpacity();
        style = route->GetDashStyle();
        body = true;
    }
    if (body) {
        CRoadProperties work(m_properties);
        work.SetSize(size);
        CSolidFillProp fill = work.GetSolidFill();
        fill.SetColor(color);
        fill.SetOpacity(opacity);
        fill.SetStyle(style);
        work.SetSolidFill(fill);
        const bool resized = work.GetSize() != m_properties.GetSize();
        m_properties = work;
        m_properties.SetAllValid();
        if (resized)
            RefitBox();
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
        return true;
    }

    const auto* incoming = dynamic_cast<const CRoadProperties*>(properties);
    if (!incoming || properties->GetItemType() != ItemType::Road)
        return false;
    const CRoadProperties work(*incoming);
    // LightBlocking takes no part in the equality of records, but a record
    // that changes only it is still taken.
    const bool same = work == m_properties && work.GetLightBlocking() == m_properties.GetLightBlocking();
    if (same || IsLockedProperties())
        return false;
    if (m_properties.DiffersOnlyInName(work)) {
        m_properties = work;
        m_properties.SetAllValid();
        return true;
    }
    bool resized = false;
    if (work.GetOutline().GetSize() != m_properties.GetOutline().GetSize() ||
        work.GetSize() != m_properties.GetSize()) {
        m_cachedBounds = kInvalidBounds;
        resized = true;
    }
    m_properties = work;
    const int s = m_properties.GetSize();
    const int current = m_currentSubpath;
    auto setBranch = [&](size_t i) {
        if (i >= m_branchSizes.size())
            m_branchSizes.resize(i + 1, s);
        if (m_branchSizes[i] != s) {
            m_branchSizes[i] = s;
            resized = true;
        }
    };
    if (!m_renderCacheSlot) {
        // The branch being drawn takes the width.
        if (m_branchSizes.empty())
            m_branchSizes.push_back(s);
        m_branchSizes.back() = s;
        m_cachedBounds = kInvalidBounds;
    } else if (current != -1) {
        if (current >= 0 && static_cast<size_t>(current) < m_branchSizes.size())
            setBranch(static_cast<size_t>(current));
    } else if (m_branchSizes.size() <= 1) {
        setBranch(0);
    } else if (incoming->IsValid(CRoadProperties::kSize)) {
        // Several branches: only a Size the record carries.
        for (int& width : m_branchSizes)
            if (width != incoming->GetSize()) {
                width = incoming->GetSize();
                resized = true;
            }
    }
    m_properties.SetAllValid();
    if (resized)
        RefitBox();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    return true;
}

// --- The archive ----------------------------------------------------------------------------------

void CRoadItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    archive.BeginItemElement(ItemType::Road);
    CItem::Serialize(archive, major, minor, snapshot);
    const bool storing = archive.IsStoring();
    branch_sizes::Exchange(archive, m_branchSizes, true);
    ExchangePaths(archive);
    m_properties.Serialize(archive);
    if (snapshot)
        m_branchOutlines.Serialize(archive);
    if (!storing && archive.IsOk()) {
        FitSizeList();
        if (m_path->GetPointCount() > 0)
            m_position = m_path->GetPoints().front();
        m_branchOutlines.Reset();
        RefitBox();
    }
    archive.EndSection();
}
