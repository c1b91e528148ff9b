// The landmass: construction, assignment, destruction, the child vectors and
// the small operations. Geometry and lookups are in LandmassGeometry.cpp, the
// record in LandmassArchive.cpp.
#include "items/landmass/LandmassItem.h"

#include "items/base/ChildComposite.h"
#include "items/base/ItemRegistry.h"
#include "items/landmass/LandmassTables.h"

#include <algorithm>
#include <array>
#include <atomic>

using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;
using namespace landmass_tables;

int CLandmassItem::SlotOf(int type)
{
    return type >= 0 && type < kItemTypeCount ? Orders().slotOfType[static_cast<size_t>(type)] : -1;
}

namespace {

// The stamp given last (landmasses are made on worker threads too).
std::atomic<uint64_t> g_latestChangeStamp{0};

}  // namespace

uint64_t CLandmassItem::NewChangeStamp()
{
    return g_latestChangeStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint64_t CLandmassItem::GetLatestChangeStamp()
{
    return g_latestChangeStamp.load(std::memory_order_relaxed);
}

namespace {

// The default styles, shared by every landmass until it is handed others.
const std::shared_ptr<const CLabelStyleSet>& DefaultLabelStyles()
{
    static const auto defaults = std::make_shared<const CLabelStyleSet>();
    return defaults;
}

}  // namespace

CLandmassItem::CLandmassItem()
    : m_path(std::make_unique<GraphicsPath>(Gdiplus::FillModeAlternate)), m_labelStyles(DefaultLabelStyles())
{
    m_type = static_cast<int32_t>(ItemType::Landmass);
    m_geometryKind = GEOMETRY_CLOSED;
    m_hasShapeControlPoints = true;
    m_selected = false;
    m_position = PointF(-1, -1);
    m_drawPoint = PointF(-1, -1);
    SetCacheSlots(nullptr, nullptr);
}

CLandmassItem::CLandmassItem(const CLandmassItem& other) : CLandmassItem()
{
    *this = other;
}

CLandmassItem& CLandmassItem::operator=(const CLandmassItem& other)
{
    if (this == &other)
        return *this;
    m_changeStamp = NewChangeStamp();
    // 1. The base fields, with what the base copy leaves alone.
    CParentItem::operator=(other);
    m_type = static_cast<int32_t>(ItemType::Landmass);
    m_selectionTime = other.m_selectionTime;
    m_selected = other.m_selected;
    m_position = other.m_position;
    // 2, 3. The record; of the tool settings the pen only.
    m_properties = other.m_properties;
    m_toolSettings.PenType = other.m_toolSettings.PenType;
    // 4. Map root, map size, label styles, working records.
    m_isBase = other.m_isBase;
    m_mapSize = other.m_mapSize;
    m_labelStyles = other.m_labelStyles;
    // A record never asked for holds the defaults, as a fresh one does.
    for (size_t i = 0; i < size_t(kWorkingRecordCount) && (m_seldom || other.m_seldom); ++i) {
        const CItemProperties* source = other.m_seldom ? other.m_seldom->workingRecords[i].get() : nullptr;
        if (!source) {
            if (m_seldom)
                m_seldom->workingRecords[i].reset();
            continue;
        }
        std::unique_ptr<CItemProperties>& target = Seldom().workingRecords[i];
        if (target)
            target->Assign(*source);
        else
            target.reset(source->Clone());
    }
    // 5. The shared picture sources and cache cells.
    m_symbolLibrary = other.m_symbolLibrary;
    m_textureLibrary = other.m_textureLibrary;
    CopyCellsOf(other, true);
    // A picture held is the other's while the cells are the same; cells of
    // this copy's own start empty.
    m_heldOwn = m_renderCacheSlot == other.m_renderCacheSlot ? other.m_heldOwn : HeldPicture();
    m_heldComposite = m_renderCacheSlot2 == other.m_renderCacheSlot2 ? other.m_heldComposite : HeldPicture();
    m_mapTiles = other.m_mapTiles;
    m_tiledComposite = other.m_tiledComposite;
    m_owedMapTiles = other.m_owedMapTiles;
    m_tileInParts.reset();
    m_letGoPictures = other.m_letGoPictures;
    m_litLayer.reset();
    if (m_seldom)
        m_seldom->reaches.Forget();
    m_picturesDeferred = other.m_picturesDeferred;
    m_deferredArea = other.m_deferredArea;
    // 6. Clones of the children, in order, held by this copy.
    for (size_t i = 0; i < Lists().size(); ++i) {
        CloneChildVector(ListsToChange()[i], other.Lists()[i]);
        for (CItem* child : Lists()[i])
            if (child)
                NoteHeldBy(*child, *this);
    }
    // 7, 8. The outline; no stroke under way.
    m_path = CopyPath(other.m_path.get());
    m_drawPoint = PointF(-1, -1);
    // 9. The selection of the clones.
    RebuildSelectedList();
    return *this;
}

CLandmassItem::SeldomUsed& CLandmassItem::Seldom()
{
    if (!m_seldom)
        m_seldom = std::make_unique<SeldomUsed>();
    return *m_seldom;
}

CLandmassItem::~CLandmassItem()
{
    m_path.reset();
    for (auto& children : ListsToChange())
        DeleteChildVector(children);
}

CItem* CLandmassItem::Clone() const
{
    return new CLandmassItem(*this);
}

// --- The child vectors ------------------------------------------------------

std::vector<CItem*>* CLandmassItem::GetChildrenOfType(int type)
{
    const int slot = SlotOf(type);
    return slot < 0 ? nullptr : &ListsToChange()[static_cast<size_t>(slot)];
}

void CLandmassItem::CollectChildren(std::vector<CItem*>& out)
{
    // Most landmasses hold no children at all (a box over thousands of
    // them asks each for its children): one look over every list, in the
    // order they lie, first.
    bool any = false;
    for (const auto& children : Lists())
        any |= !children.empty();
    if (!any)
        return;
    for (int slot : Orders().collectSlots) {
        const auto& children = Lists()[static_cast<size_t>(slot)];
        if (!children.empty())
            out.insert(out.end(), children.begin(), children.end());
    }
}

void CLandmassItem::CollectChildParents(std::vector<CItem*>& out)
{
    for (int slot : Orders().parentSlots) {
        const auto& children = Lists()[static_cast<size_t>(slot)];
        out.insert(out.end(), children.begin(), children.end());
    }
}

void CLandmassItem::CollectChildParentsHolding(ItemType held, std::vector<CItem*>& out)
{
    // By their lists: thousands of city walls holding no labels are not
    // looked at.
    for (int slot : Orders().parentSlots) {
        if (!MayHoldWithin(Orders().slotTypes[static_cast<size_t>(slot)], held))
            continue;
        const auto& children = Lists()[static_cast<size_t>(slot)];
        out.insert(out.end(), children.begin(), children.end());
    }
}

void CLandmassItem::CollectChildParentsAt(const PointF& p, const CViewContext& context, std::vector<CItem*>& out)
{
    CollectSearchedAt(Orders().parentSlots, p, context, out);
}

void CLandmassItem::CollectChildrenToClick(const PointF& p, const CViewContext& context, std::vector<CItem*>& out)
{
    CollectSearchedAt(Orders().collectSlots, p, context, out);
}

void CLandmassItem::CollectSearchedAt(const std::vector<int>& slots, const PointF& p, const CViewContext& context,
                                      std::vector<CItem*>& out)
{
    std::vector<size_t> places;
    for (int slot : slots) {
        const auto& children = Lists()[static_cast<size_t>(slot)];
        if (children.empty())
            continue;
        if (!FindHitPlaces(static_cast<int>(Orders().slotTypes[static_cast<size_t>(slot)]), {p}, context, places)) {
            out.insert(out.end(), children.begin(), children.end());
            continue;
        }
        for (size_t place : places)
            out.push_back(children[place]);
    }
}

bool CLandmassItem::HasSelectedGrandchildren()
{
    // Asked of every landmass whenever the selection's bounds are: while no
    // list of selected children anywhere holds an entry, none of its child
    // parents can, and its child lists are not read; else the child parents
    // are read where they lie, not gathered first.
    if (!SelectionStamp::AnyListHeld())
        return false;
    for (int slot : Orders().parentSlots)
        for (CItem* parent : Lists()[static_cast<size_t>(slot)])
            if (parent && parent->HasSelectedChildren())
                return true;
    return false;
}

CItemProperties* CLandmassItem::GetWorkingProperties(int type)
{
    const int place = GetItemTypeRow(static_cast<ItemType>(type)).workingSlot;
    if (place < 0 || place >= kWorkingRecordCount)
        return nullptr;
    std::unique_ptr<CItemProperties>& record = Seldom().workingRecords[static_cast<size_t>(place)];
    if (!record)
        record = CItemRegistry::Instance().CreateProperties(static_cast<ItemType>(type));
    return record.get();
}

// --- Small operations -------------------------------------------------------

void CLandmassItem::ApplyToolSettings(const CToolSettings& settings)
{
    CItem::ApplyToolSettings(settings);
    static_cast<CToolSettings&>(m_toolSettings) = settings;
}

bool CLandmassItem::ApplyProperties(const CItemProperties* properties)
{
    if (!properties || properties->GetItemType() != ItemType::Landmass)
        return false;
    m_properties.Assign(*properties);
    m_properties.SetAllValid();
    return true;
}

int CLandmassItem::GetPointCount()
{
    const int count = m_path->GetPointCount();
    if (count == 0)
        return HasPosition() ? 1 : 0;
    return count;
}

double CLandmassItem::GetStrokeWidth()
{
    return static_cast<double>(m_properties.Outline().GetSize());
}

void CLandmassItem::SetPictureLibraries(CPictureLibrary* featureLibrary, CPictureLibrary* textureLibrary)
{
    m_symbolLibrary = featureLibrary;
    m_textureLibrary = textureLibrary;
}

int CLandmassItem::MakeBaseLandmass(Gdiplus::Bitmap** cell, const wxSize& mapSize)
{
    SetCacheSlots(m_renderCacheSlot, cell);
    m_isBase = true;
    SetMapSize(mapSize);
    m_id = NextId();
    return m_id;
}

void CLandmassItem::InitBaseLandmass(CPictureLibrary* featureLibrary, CPictureLibrary* textureLibrary,
                                     Gdiplus::Bitmap** cell, const wxSize& mapSize)
{
    SetPictureLibraries(featureLibrary, textureLibrary);
    MakeBaseLandmass(cell, mapSize);
    RebuildSelectionBox();
    UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    RebuildComposite(false, wxString());
}

void CLandmassItem::SetLabelStyles(const CLabelStyleSet& styles, bool rebuild)
{
    SetLabelStyles(*m_labelStyles == styles ? m_labelStyles : std::make_shared<const CLabelStyleSet>(styles), rebuild);
}

void CLandmassItem::SetLabelStyles(std::shared_ptr<const CLabelStyleSet> styles, bool rebuild)
{
    if (!styles)
        return;
    m_labelStyles = std::move(styles);
    // Pictures still owed are built with the styles when first drawn.
    if (rebuild && !m_picturesDeferred)
        RebuildComposite(false, wxString());
}

void CLandmassItem::SetMapSize(const wxSize& mapSize)
{
    m_mapSize = mapSize;
    if (m_isBase)
        InvalidateGeometry();
}

void CLandmassItem::ResetShape()
{
    m_position = PointF(-1, -1);
    m_path->Reset();
    m_basePath->Reset();
    m_isBase = false;
    m_pendingBezier.Reset();
    m_recentPointCount = 0;
    SetCacheSlots(nullptr, nullptr);
    m_mapTiles.reset();
    m_tiledComposite.reset();
    m_owedMapTiles.reset();
    m_tileInParts.reset();
    m_litLayer.reset();
    InvalidateGeometry();
}

int CLandmassItem::GetEditShapeHint(const PointF& /*p*/) const
{
    constexpr int kAddHint = 16;
    constexpr int kRemoveHint = 17;
    constexpr int kMoveHint = 18;
    if (m_viewContext.ShiftDown)
        return kAddHint;
    if (m_viewContext.ControlDown)
        return kRemoveHint;
    if (m_viewContext.AltDown)
        return kMoveHint;
    switch (m_viewContext.PointsEditSettings.EditMode) {
    case POINT_EDIT_ADD_POINT:
    case POINT_EDIT_CREATE_BRANCH:
        return kAddHint;
    case POINT_EDIT_DELETE_POINT:
    case POINT_EDIT_JOIN_BRANCH:
        return kRemoveHint;
    case POINT_EDIT_MOVE:
        return kMoveHint;
    default:
        return 0;
    }
}

std::vector<std::unique_ptr<GraphicsPath>> CLandmassItem::CopyShorelineOutlines(
    const std::vector<std::unique_ptr<CLandmassItem>>& items)
{
    std::vector<std::unique_ptr<GraphicsPath>> outlines;
    for (size_t i = 1; i < items.size(); ++i) {
        const CLandmassItem* item = items[i].get();
        if (item && item->IsShown() && item->m_shorelineVisible)
            outlines.push_back(CopyPath(item->m_path.get()));
    }
    return outlines;
}
