// The road item: construction and copying, the width list, its record,
// drawing points, bounds, transforms, branch hits, branch operations,
// applying records and the archive.
#include "items/road/RoadItem.h"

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

int FigureCount(const GraphicsPath* path)
{
    if (!path || path->GetPointCount() == 0)
        return 0;
    return Gdiplus::GraphicsPathIterator(path).GetSubpathCount();
}

bool AllEqual(const std::vector<int>& list)
{
    return std::adjacent_find(list.begin(), list.end(), std::not_equal_to<>()) == list.end();
}

}  // namespace

// --- Construction and copying -------------------------------------------------------

CRoadItem::CRoadItem()
{
    m_hasShapeControlPoints = true;
    Base::ApplyToolSettings(CRoadToolSettings());
    m_branchSizes = {m_properties.GetSize()};
    for (auto& outline : m_branchOutlines)
        outline = std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate);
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
    for (size_t i = 0; i < m_branchOutlines.size(); ++i)
        m_branchOutlines[i] = CItem::CopyPath(other.m_branchOutlines[i].get());
    m_outlineDirty = other.m_outlineDirty;
}

// --- Widths and the record ---------------------------------------------------------------

int CRoadItem::WidthAt(size_t i) const
{
    const int width = i < m_branchSizes.size() ? m_branchSizes[i] : m_properties.GetSize();
    return std::clamp(width, kMinWidth, kMaxWidth);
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
    const size_t figures = static_cast<size_t>(std::max(1, FigureCount(m_path.get())));
    if (m_branchSizes.size() != figures) {
        m_branchSizes.resize(figures, m_properties.GetSize());
        InvalidateGeometry();
    }
}

void CRoadItem::PrepareProperties(CRoadProperties& record, bool copy) const
{
    const int current = m_currentSubpath;
    if (current != -1) {
        if (current < 0 || static_cast<size_t>(current) >= m_branchSizes.size())
            return;
        record.SetUniformSize(true);
        record.SetSize(m_branchSizes[static_cast<size_t>(current)]);
        return;
    }
    const bool one = m_branchSizes.size() <= 1;
    record.SetUniformSize(one || AllEqual(m_branchSizes));
    if (copy && m_branchSizes.size() == 1)
        record.SetSize(m_branchSizes.front());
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
    const double x = std::trunc(double(r.X) - grow);
    const double y = std::trunc(double(r.Y) - grow);
    const RectF bounds(static_cast<float>(x), static_cast<float>(y),
                       static_cast<float>(std::ceil(double(r.Width) + 2 * grow)),
                       static_cast<float>(std::ceil(double(r.Height) + 2 * grow)));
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
        for (auto& outline : m_branchOutlines)
            outline->Transform(&m);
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
    m_branchSizes.push_back(m_properties.GetSize());
    m_path->StartFigure();
    if (m_basePath)
        m_basePath->StartFigure();
}

void CRoadItem::RemoveCurrentBranch()
{
    const int current = m_currentSubpath;
    if (current < 0 || static_cast<size_t>(current) >= m_branchSizes.size())
        return;
    const auto index = static_cast<size_t>(current);
    FigureList figures = SplitFigures(m_path.get());
    FigureList baseFigures = SplitFigures(m_basePath.get());
    const size_t pairs = std::min(figures.size(), baseFigures.size());
    FigureList keptFigures;
    FigureList keptBase;
    for (size_t i = 0; i < pairs; ++i) {
        if (i == index)
            continue;
        keptFigures.push_back(std::move(figures[i]));
        keptBase.push_back(std::move(baseFigures[i]));
    }
    m_branchSizes.erase(m_branchSizes.begin() + current);
    JoinFigures(m_path.get(), keptFigures);
    JoinFigures(m_basePath.get(), keptBase);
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

void CRoadItem::CompleteCreation(CPictureLibrary* textures, Gdiplus::Bitmap** cacheSlot, bool reduce,
                                 double reduceRange)
{
    // The width of a branch that was started but never drawn goes.
    const size_t figures = static_cast<size_t>(FigureCount(m_path.get()));
    if (m_branchSizes.size() > figures && figures > 0)
        m_branchSizes.pop_back();
    CompleteDrawnItem(nullptr, textures, cacheSlot, nullptr, reduce, reduceRange, false);
    FitSizeList();
    RefitBox();
    UpdateRenderCache(false, RectF(0, 0, 0, 0));
}

void CRoadItem::Reset()
{
    Base::Reset();
    m_branchSizes = {m_properties.GetSize()};
    for (auto& outline : m_branchOutlines)
        outline->Reset();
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
    if (storing) {
        archive.WriteWidthList(m_branchSizes, true);
    } else {
        m_branchSizes.clear();
        (void)archive.ReadWidthList(m_branchSizes, true);
    }
    ExchangePaths(archive);
    m_properties.Serialize(archive);
    if (snapshot) {
        if (storing) {
            for (const auto& outline : m_branchOutlines)
                archive.WritePath(outline.get());
        } else {
            // The stored outlines are a cache of the paths: they are read
            // past and built afresh.
            for (int i = 0; i < 3 && archive.IsOk(); ++i) {
                GraphicsPath* outline = nullptr;
                if (archive.ReadPath(outline) >= 0)
                    delete outline;
            }
        }
    }
    if (!storing && archive.IsOk()) {
        FitSizeList();
        if (m_path->GetPointCount() > 0)
            m_position = m_path->GetPoints().front();
        for (auto& outline : m_branchOutlines)
            outline->Reset();
        RefitBox();
    }
    archive.EndSection();
}
