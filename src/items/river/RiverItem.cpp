// The river item: construction and copying, the width lists, its record,
// bounds, transforms, branch hits, branch operations and the archive.
#include "items/river/RiverItem.h"

#include "items/base/BranchSizes.h"
#include "items/water/LakeItem.h"
#include "records/MapArchive.h"

#include <algorithm>
#include <cmath>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

const RectF kInvalidBounds(-1, -1, 0, 0);

int LargestEntry(const std::vector<int>& a, const std::vector<int>& b)
{
    return branch_sizes::Largest({&a, &b});
}

}  // namespace

// --- Construction and copying -------------------------------------------------------

CRiverItem::CRiverItem() : m_outlinePath(std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate))
{
    m_hasShapeControlPoints = true;
    Base::ApplyToolSettings(CRiverToolSettings());
    m_branchSizes = {m_properties.GetSize()};
    m_branchEndSizes = {m_properties.GetEndSize()};
}

CRiverItem::CRiverItem(const CRiverItem& other)
    : Base(other), m_outlinePath(std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate))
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

void CRiverItem::CopyRiverFields(const CRiverItem& other)
{
    m_currentSubpath = other.m_currentSubpath;
    m_startsOnCoast = other.m_startsOnCoast;
    m_hostOutline = other.m_hostOutline;
    m_branchSizes = other.m_branchSizes;
    m_branchEndSizes = other.m_branchEndSizes;
    m_outlinePath = CItem::CopyPath(other.m_outlinePath.get());
    m_branchOutlines.clear();
    for (const auto& outline : other.m_branchOutlines)
        m_branchOutlines.push_back(CItem::CopyPath(outline.get()));
    m_outlineDirty = other.m_outlineDirty;
    m_outlineCoast = other.m_outlineCoast;
    m_pictureCoast = other.m_pictureCoast;
    m_previewLayer.reset();
}

// --- Tool settings --------------------------------------------------------------------

const CRiverToolSettings& CRiverItem::GetRiverToolSettings() const
{
    static const CRiverToolSettings fallback;
    const auto* own = dynamic_cast<const CRiverToolSettings*>(const_cast<CRiverItem*>(this)->GetToolSettings());
    return own ? *own : fallback;
}

void CRiverItem::ApplyToolSettings(const CToolSettings& settings)
{
    CRiverToolSettings merged = GetRiverToolSettings();
    static_cast<CToolSettings&>(merged) = settings;
    if (const auto* river = dynamic_cast<const CRiverToolSettings*>(&settings)) {
        merged.Delta = river->Delta;
        merged.Branches = river->Branches;
    }
    Base::ApplyToolSettings(merged);
}

// --- Widths and the record ---------------------------------------------------------------

int CRiverItem::SizeAt(size_t i) const
{
    return branch_sizes::EntryAt(m_branchSizes, i, m_properties.GetSize());
}

int CRiverItem::EndSizeAt(size_t i) const
{
    return branch_sizes::EntryAt(m_branchEndSizes, i, m_properties.GetEndSize());
}

void CRiverItem::SetBranchSizes(const std::vector<int>& sizes)
{
    if (sizes != m_branchSizes)
        m_cachedBounds = kInvalidBounds;
    m_branchSizes = sizes;
}

void CRiverItem::SetBranchEndSizes(const std::vector<int>& sizes)
{
    if (sizes != m_branchEndSizes)
        m_cachedBounds = kInvalidBounds;
    m_branchEndSizes = sizes;
}

void CRiverItem::SetFirstBranchSizes(int size, int endSize)
{
    if (m_branchSizes.empty())
        m_branchSizes.push_back(size);
    else
        m_branchSizes.front() = size;
    if (m_branchEndSizes.empty())
        m_branchEndSizes.push_back(endSize);
    else
        m_branchEndSizes.front() = endSize;
    m_cachedBounds = kInvalidBounds;
}

void CRiverItem::FitSizeLists()
{
    const int figures = branch_sizes::FigureCount(m_path.get());
    const bool starts = branch_sizes::Fit(m_branchSizes, figures, m_properties.GetSize());
    const bool ends = branch_sizes::Fit(m_branchEndSizes, figures, m_properties.GetEndSize());
    if (starts || ends)
        m_cachedBounds = kInvalidBounds;
}

void CRiverItem::PrepareProperties(CRiverProperties& record, bool copy) const
{
    const branch_sizes::Uniformity u =
        branch_sizes::Describe(m_currentSubpath, {&m_branchSizes, &m_branchEndSizes});
    if (!u.known)
        return;
    record.SetUniformSize(u.uniform);
    if (u.fromBranch && (copy || m_currentSubpath != -1)) {
        record.SetSize(m_branchSizes[u.branch]);
        record.SetEndSize(EndSizeAt(u.branch));
    }
}

CItemProperties* CRiverItem::GetProperties()
{
    PrepareProperties(m_properties, false);
    return &m_properties;
}

CRiverProperties CRiverItem::CopyProperties() const
{
    CRiverProperties copy(m_properties);
    PrepareProperties(copy, true);
    return copy;
}

double CRiverItem::GetStrokeWidth()
{
    return double(LargestEntry(m_branchSizes, m_branchEndSizes)) + m_properties.GetOutline().GetSize();
}

// --- Bounds and transforms -------------------------------------------------------------

RectF CRiverItem::GetBounds(bool unrotated)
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
    const double grow = LargestEntry(m_branchSizes, m_branchEndSizes) + 0.5 * m_properties.GetOutline().GetSize();
    const RectF bounds = branch_sizes::GrownBounds(r, grow);
    if (!unrotated)
        m_cachedBounds = bounds;
    return bounds;
}

void CRiverItem::RefitBox()
{
    m_cachedBounds = kInvalidBounds;
    RebuildSelectionBox();
}

RectF CRiverItem::Transform(const Gdiplus::Matrix& m, bool refresh)
{
    Gdiplus::REAL e[6] = {1, 0, 0, 1, 0, 0};
    m.GetElements(e);
    const bool translation = e[0] == 1 && e[1] == 0 && e[2] == 0 && e[3] == 1;
    // A move changes no shape: the outlines go along and need no rebuild.
    if (translation && !m_outlineDirty) {
        m_outlinePath->Transform(&m);
        for (auto& outline : m_branchOutlines)
            outline->Transform(&m);
    }
    return CItem::Transform(m, refresh);
}

// --- Hits ---------------------------------------------------------------------------------

void CRiverItem::SetSelected(bool select, const PointF& p, const CViewContext& context)
{
    CItem::SetSelectedBranched(select, p, CViewContext(context));
}

int CRiverItem::HitSubpath(const PointF& p)
{
    if (m_outlineDirty)
        RebuildOutline();
    double zoom = m_viewContext.GetZoom();
    if (!std::isfinite(zoom) || zoom <= 0)
        zoom = 1.0;
    for (size_t i = 0; i < m_branchOutlines.size(); ++i) {
        const GraphicsPath* outline = m_branchOutlines[i].get();
        if (outline->IsVisible(p) || HitTestPathOutline(outline, p, 5.0 / zoom))
            return static_cast<int>(i);
    }
    return -1;
}

// --- Branches -------------------------------------------------------------------------------

void CRiverItem::StartFigure()
{
    branch_sizes::StartBranch(
        *m_path, m_basePath.get(),
        {{&m_branchSizes, m_properties.GetSize()}, {&m_branchEndSizes, m_properties.GetEndSize()}});
}

void CRiverItem::RemoveCurrentBranch()
{
    if (!branch_sizes::RemoveBranch(*m_path, m_basePath.get(), m_currentSubpath,
                                    {&m_branchSizes, &m_branchEndSizes}))
        return;
    FitSizeLists();
    InvalidateGeometry();
    RebuildSelectionBox();
    m_currentSubpath = -1;
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

void CRiverItem::JoinWith(CRiverItem* other)
{
    if (!other)
        return;
    JoinLinearItem(other, false);
    FitSizeLists();
    InvalidateGeometry();
    RebuildSelectionBox();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    m_properties.SetSize(m_properties.GetSize());
    m_properties.SetEndSize(m_properties.GetEndSize());
}

// --- Drawing state --------------------------------------------------------------------------

void CRiverItem::SetHostOutline(const GraphicsPath* outline)
{
    m_hostOutline.reset(outline ? CItem::CopyPath(outline).release() : nullptr);
}

void CRiverItem::CompleteCreation(const CCreationContext& context)
{
    // The widths of a branch that was started but never drawn go.
    const int figures = branch_sizes::FigureCount(m_path.get());
    branch_sizes::DropStartedBranch(m_branchSizes, figures);
    branch_sizes::DropStartedBranch(m_branchEndSizes, figures);
    FitSizeLists();
    CompleteDrawnItem(nullptr, context.textures, context.cacheSlot, nullptr, context.reduce, context.reduceRange,
                      false);
    m_hostOutline.reset();
    m_previewLayer.reset();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

void CRiverItem::Reset()
{
    Base::Reset();
    m_branchSizes = {m_properties.GetSize()};
    m_branchEndSizes = {m_properties.GetEndSize()};
    m_hostOutline.reset();
    m_startsOnCoast = false;
    m_outlinePath->Reset();
    m_branchOutlines.clear();
    m_previewLayer.reset();
    m_currentSubpath = -1;
    m_parent = nullptr;
    m_hasParent = false;
}

// --- Applying a record -----------------------------------------------------------------------

bool CRiverItem::ApplyProperties(const CItemProperties* properties)
{
    if (!properties)
        return false;
    if (const auto* lake = dynamic_cast<const CLakeProperties*>(properties)) {
        CRiverProperties work(m_properties);
        work.SetOutline(lake->GetOutline());
        work.SetSolidFill(lake->GetSolidFill());
        work.SetTexture(lake->GetTexture());
        const bool outlineResized = work.GetOutline().GetSize() != m_properties.GetOutline().GetSize();
        m_properties = work;
        m_properties.SetAllValid();
        if (outlineResized)
            RefitBox();
        UpdateRenderCache(false, RectF(0, 0, 0, 0));
        return true;
    }
    const auto* incoming = dynamic_cast<const CRiverProperties*>(properties);
    if (!incoming || properties->GetItemType() != ItemType::River)
        return false;
    const CRiverProperties work(*incoming);
    if (!(work != m_properties) || IsLockedProperties())
        return false;
    if (m_properties.DiffersOnlyInName(work)) {
        m_properties = work;
        m_properties.SetAllValid();
        return true;
    }
    bool refit = false;
    if (work.GetOutline().GetSize() != m_properties.GetOutline().GetSize()) {
        m_cachedBounds = kInvalidBounds;
        refit = true;
    }
    m_properties = work;
    const int s = m_properties.GetSize();
    const int e = m_properties.GetEndSize();
    const int current = m_currentSubpath;
    auto setBranch = [&](size_t i) {
        if (i >= m_branchSizes.size())
            m_branchSizes.resize(i + 1, s);
        if (i >= m_branchEndSizes.size())
            m_branchEndSizes.resize(i + 1, e);
        if (m_branchSizes[i] != s || m_branchEndSizes[i] != e) {
            m_branchSizes[i] = s;
            m_branchEndSizes[i] = e;
            m_cachedBounds = kInvalidBounds;
            refit = true;
        }
    };
    if (!m_renderCacheSlot) {
        // The branch being drawn takes the widths.
        if (m_branchSizes.empty())
            m_branchSizes.push_back(s);
        if (m_branchEndSizes.empty())
            m_branchEndSizes.push_back(e);
        m_branchSizes.back() = s;
        m_branchEndSizes.back() = e;
        m_cachedBounds = kInvalidBounds;
    } else if (current != -1) {
        if (current >= 0 && static_cast<size_t>(current) < m_branchSizes.size())
            setBranch(static_cast<size_t>(current));
    } else if (m_branchSizes.size() <= 1) {
        setBranch(0);
    } else {
        // Several branches: only the widths the record carries.
        if (incoming->IsValid(CRiverProperties::kSize)) {
            std::fill(m_branchSizes.begin(), m_branchSizes.end(), incoming->GetSize());
            refit = true;
        }
        if (incoming->IsValid(CRiverProperties::kEndSize)) {
            std::fill(m_branchEndSizes.begin(), m_branchEndSizes.end(), incoming->GetEndSize());
            refit = true;
        }
        // A wider river must not be cut by its old bounds.
        if (refit)
            m_cachedBounds = kInvalidBounds;
    }
    m_properties.SetAllValid();
    if (refit)
        RefitBox();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
    return true;
}

// --- The archive ----------------------------------------------------------------------------------

void CRiverItem::Serialize(CMapArchive& archive, int major, int minor, bool snapshot)
{
    archive.BeginItemElement(ItemType::River);
    CItem::Serialize(archive, major, minor, snapshot);
    const bool storing = archive.IsStoring();
    branch_sizes::Exchange(archive, m_branchSizes, true);
    branch_sizes::Exchange(archive, m_branchEndSizes, false);
    ExchangePaths(archive);
    m_properties.Serialize(archive);
    if (snapshot) {
        if (storing) {
            archive.WritePath(m_outlinePath.get());
            archive.WriteCount(static_cast<int32_t>(m_branchOutlines.size()));
            for (const auto& outline : m_branchOutlines)
                archive.WritePath(outline.get());
        } else {
            // The stored outlines are a cache of the paths: they are read
            // past and built afresh.
            GraphicsPath* outline = nullptr;
            if (archive.ReadPath(outline) >= 0)
                delete outline;
            int32_t count = 0;
            if (archive.ReadCount(count))
                branch_sizes::SkipPaths(archive, count);
        }
    }
    if (!storing && archive.IsOk()) {
        FitSizeLists();
        if (m_path->GetPointCount() > 0)
            m_position = m_path->GetPoints().front();
        m_branchOutlines.clear();
        m_outlinePath->Reset();
        InvalidateGeometry();
        RebuildSelectionBox();
    }
    archive.EndSection();
}
