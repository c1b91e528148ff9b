// What the item types that live inside a landmass share: a properties
// record of their own class carrying the shared part (name, LightBlocking),
// an item path of their own, copying and cloning as their own class, their
// record in the archive, the base geometry (bounds from the path),
// committing a drawing (CompleteDrawnItem) and, for the items that hold
// children (caves, corridors, closed areas, walls, city walls), the child
// vectors. Hit tests, selection and point editing are CItem's; each type
// draws itself (Draw, WriteSvg) in its own class.
//
// Each type's class is declared in its family's folder (items/<family>/)
// under its final name, on top of these templates:
//     class CRegionItem : public TChildItem<CItem, CRegionItem, CRegionProperties, ItemType::Region, ...>
// so that what is particular to a type goes into that class. The class
// declares its constructors, its copy assignment and its destructor, and
// defines them in its own .cpp: the templates' members are all in-class, so
// inline ones would make the class's vtable, and every virtual function it
// names, in each file that makes, copies or destroys one of its items
// (tools/vtables_once.py checks each is made once).
//
// The record of an item in the archive: its item element; the base record
// (CItem::Serialize); the item path, the base path and the position; the
// properties record; for the items holding children one counted list per
// child type (in the class's list order), each child's record inside; the
// element closes. Reading follows the same sequence; a snapshot read matches
// stored children with present ones by id (CParentItem::SerializeChildList).
#pragma once

#include "records/ItemTypes.h"
#include "records/MapArchive.h"
#include "items/base/ParentItem.h"
#include "items/base/StandInItem.h"

#include "render/Utilities.h"
#include "records/ToolSettings.h"

#include <array>
#include <memory>
#include <span>
#include <utility>

// The properties record of a child type: the shared part every record has
// (its name and LightBlocking flag), as the class of its own type.
template <class Self, ItemType Type>
class TChildProperties : public CStandInProperties {
public:
    static constexpr ItemType kItemType = Type;

    TChildProperties() : CStandInProperties(Type) {}
    TChildProperties(const TChildProperties& other) = default;
    TChildProperties& operator=(const TChildProperties& other)
    {
        CStandInProperties::operator=(other);
        return *this;
    }

    CItemProperties* Clone() const override { return new Self(static_cast<const Self&>(*this)); }
};

// The record of a linear type whose size may stand for the whole item (a
// road, corridor, stream or bridge), on top of its record Base: the
// uniform-size flag, true when the size is that of every branch or of the
// branch being edited. It lies outside every mask and is never stored (a
// record read keeps the flag it had); copies and every assignment take it.
template <class Base>
class TUniformSizeRecord : public Base {
public:
    TUniformSizeRecord() = default;
    TUniformSizeRecord(const TUniformSizeRecord& other) = default;
    TUniformSizeRecord& operator=(const TUniformSizeRecord& other)
    {
        Base::operator=(other);
        m_uniformSize = other.m_uniformSize;
        return *this;
    }
    void Assign(const CItemProperties& source) override
    {
        Base::Assign(source);
        if (const auto* record = dynamic_cast<const TUniformSizeRecord*>(&source))
            m_uniformSize = record->m_uniformSize;
    }

    bool GetUniformSize() const { return m_uniformSize; }
    void SetUniformSize(bool uniform) { m_uniformSize = uniform; }
    void MarkSizeUniform() override { SetUniformSize(true); }

private:
    bool m_uniformSize = false;
};

// The shared part of a child type's item on top of Base (CItem, or
// CParentItem for the types that hold children).
template <class Base, class Self, class Properties, ItemType Type, int Kind>
class TChildItem : public Base {
public:
    static constexpr ItemType kItemType = Type;

    // Type and geometry kind of the class, no position, an empty path and
    // the class's default record.
    TChildItem() : m_path(std::make_unique<Gdiplus::GraphicsPath>(Gdiplus::FillModeAlternate))
    {
        this->m_type = static_cast<int32_t>(Type);
        this->m_geometryKind = Kind;
        this->m_position = Gdiplus::PointF(-1, -1);
        this->m_selectionBox.CornersOnly = (Kind == GEOMETRY_POINT);
    }
    // The base fields (Base's copy rules), then the path, the position, the
    // selection with its time (a copied parent lists its selected clones),
    // the record and the picture sources (the same shared libraries).
    TChildItem(const TChildItem& other)
        : Base(other), m_path(CItem::CopyPath(other.m_path.get())), m_properties(other.m_properties)
    {
        this->m_type = static_cast<int32_t>(Type);
        CopyOwnFields(other);
    }
    TChildItem& operator=(const TChildItem& other)
    {
        if (this != &other) {
            Base::operator=(other);
            m_path = CItem::CopyPath(other.m_path.get());
            m_properties = other.m_properties;
            CopyOwnFields(other);
        }
        return *this;
    }

    CItem* Clone() const override { return new Self(static_cast<const Self&>(*this)); }
    Gdiplus::GraphicsPath* GetPath() override { return m_path.get(); }
    CItemProperties* GetProperties() override { return &m_properties; }
    // A record of the class's own type, masked, then all valid.
    bool ApplyProperties(const CItemProperties* properties) override
    {
        if (!properties || properties->GetItemType() != Type)
            return false;
        m_properties.Assign(*properties);
        m_properties.SetAllValid();
        return true;
    }
    // Lines and outlines: the bounds of the flattened path (unturned when
    // asked), kept in the bounds cache. Point items: the bounds of their path,
    // or their position as a rectangle of no size.
    Gdiplus::RectF GetBounds(bool unrotated) override
    {
        return this->CachedBounds(unrotated, [this](bool u) {
            Gdiplus::RectF r(0, 0, 0, 0);
            if (Kind != GEOMETRY_POINT)
                r = this->GetOutlineBounds(u);
            else if (m_path->GetPointCount() > 0)
                m_path->GetBounds(&r);
            else if (this->HasPosition())
                r = Gdiplus::RectF(this->m_position.X, this->m_position.Y, 0, 0);
            return r;
        });
    }

    void Serialize(CMapArchive& archive, int major, int minor, bool snapshot) override
    {
        archive.BeginItemElement(Type);
        CItem::Serialize(archive, major, minor, snapshot);
        ExchangePaths(archive);
        if (archive.IsStoring())
            archive.WritePoint(PropertyKey::Position, this->m_position);
        else
            (void)archive.ReadPoint(PropertyKey::Position, this->m_position);
        m_properties.Serialize(archive);
        static_cast<Self*>(this)->SerializeChildLists(archive, major, minor, snapshot);
        if (!archive.IsStoring() && archive.IsOk()) {
            this->InvalidateGeometry();
            this->RebuildSelectionBox();
        }
        archive.EndSection();
    }

    // A copy of the item's own record, valid mask kept.
    Properties CopyProperties() const { return m_properties; }
    // The symbol (feature) library and the texture library the item draws
    // from; not owned.
    void SetPictureLibraries(CPictureLibrary* symbols, CPictureLibrary* textures)
    {
        this->m_symbolLibrary = symbols;
        this->m_textureLibrary = textures;
    }
    CPictureLibrary* GetSymbolLibrary() const { return this->m_symbolLibrary; }
    CPictureLibrary* GetTextureSource() const { return this->m_textureLibrary; }

    // A copy of the record of the tool the item is drawn with; null until
    // a tool handed it one.
    CToolSettings* GetToolSettings() override { return m_toolSettings.get(); }
    void ApplyToolSettings(const CToolSettings& settings) override
    {
        CItem::ApplyToolSettings(settings);
        m_toolSettings.reset(settings.Clone());
    }
    // The outline of a shape-pen drag: the tool's rectangle, ellipse or
    // polygon from the position (the press) to the draw point (the moving
    // end), open for lines; the base path takes the same figure.
    void RebuildShapeFromCorners() override
    {
        const CToolSettings* tool = m_toolSettings.get();
        if (!tool || !this->HasPosition() || this->m_drawPoint.X == -1 || this->m_drawPoint.Y == -1)
            return;
        m_path->Reset();
        CItem::BuildDragShapePath(m_path.get(), this->m_drawPoint, this->m_position, Kind != GEOMETRY_CLOSED, *tool,
                                  CItem::GetDragShapeRatio(*tool));
        if (this->m_basePath) {
            this->m_basePath->Reset();
            this->m_basePath->AddPath(m_path.get(), false);
        }
        this->InvalidateGeometry();
    }
    // The in-progress item of the type empties itself by its own Reset.
    void ResetDrawing() override { static_cast<Self*>(this)->Reset(); }
    // Empty again for the next drawing: no position, draw point, stroke or
    // pending curve, empty paths, no fractal ring, no id and no cache slots
    // (cells it owns go back; lent ones stay with the item that took them).
    // The record, the tool settings and the libraries stay.
    void Reset()
    {
        this->m_position = Gdiplus::PointF(-1, -1);
        this->m_drawPoint = Gdiplus::PointF(-1, -1);
        m_path->Reset();
        if (this->m_basePath)
            this->m_basePath->Reset();
        this->SetStrokePath(nullptr);
        this->m_strokePoints.clear();
        this->m_pendingBezier.Reset();
        this->m_recentPointCount = 0;
        this->ClearFractalVariants();
        this->SetCacheSlots(nullptr, nullptr);
        this->m_id = 0;
        this->m_selected = false;
        this->InvalidateGeometry();
    }

protected:
    // A click of the drawing tool at p (map units) on a closed outline. The
    // first sets the position only. Later ones (not within 0.5 of the last
    // point on both axes) add to the outline by the pen of the tool
    // settings (the line pen without any), and to the base path a line
    // unless p closes the outline on its start: the freehand pen a curve at
    // every third point from the fourth on, ending halfway between the last
    // two points (its five-point record never overflows); the line pen
    // lines; the Bezier pens a pending curve; the fractal pen a fractal edge
    // (over the stroke points, or pieces of about 100 units with
    // AutoSegment).
    void AddPenPoint(const Gdiplus::PointF& p)
    {
        const CToolSettings fallback;
        const CToolSettings& tool = m_toolSettings ? *m_toolSettings : fallback;
        std::mt19937* random = this->m_viewContext.Random;
        Gdiplus::GraphicsPath* path = m_path.get();
        if (!this->HasPosition()) {
            this->m_position = p;
            this->m_recentPoints[0] = p;
            this->m_recentPointCount = 0;
            this->StartFreshFractalVariant(tool.FractalFactor, random);
            return;
        }
        Gdiplus::PointF last = this->m_position;
        if (this->GetPointCount() != 1)
            path->GetLastPoint(&last);
        constexpr double kSamePoint = 0.5;
        if (CUtilities::IsNear(p.X, last.X, kSamePoint) && CUtilities::IsNear(p.Y, last.Y, kSamePoint))
            return;
        const bool onStart = this->HitAnchor(p);
        if (tool.PenType == CToolSettings::kPenFreehand) {
            if (this->SmoothFreehandPoint(p, path)) {
                if (!onStart)
                    this->m_basePath->AddLine(last, this->m_recentPoints[0]);
                this->InvalidateGeometry();
            }
            return;
        }
        if (!onStart)
            this->m_basePath->AddLine(last, p);
        switch (tool.PenType) {
        case CToolSettings::kPenLine:
            if (!this->m_strokePoints.empty())
                CItem::AddScaledLines(path, this->m_strokePoints, 1.0);
            else
                path->AddLine(last, p);
            break;
        case CToolSettings::kPenBezier:
        case CToolSettings::kPenBezierFractal:
            this->m_pendingBezier.Set(last, p, p, p);
            break;
        case CToolSettings::kPenFractal:
            if (!this->m_strokePoints.empty()) {
                this->SyncFractalSegments(path, tool, 1.0, random);
            } else if (tool.AutoSegment) {
                // The pieces are this click's own: the next click starts
                // from its end.
                this->SubdivideIntoStrokePoints(last, p);
                this->SyncFractalSegments(path, tool, 1.0, random);
                this->m_strokePoints.clear();
            } else {
                this->AddFractalSegment(path, last, p, tool, 1.0, random);
            }
            this->StartFreshFractalVariant(tool.FractalFactor, random);
            break;
        default:
            break;
        }
        this->InvalidateGeometry();
    }

    // Takes a record of the class's own type (c): nothing when it equals the
    // item's or the item's properties are locked; a rename alone takes the
    // name without a redraw; else TakeRecord(c).
    bool ApplyOwnRecord(const CItemProperties* properties)
    {
        const auto* own = dynamic_cast<const Properties*>(properties);
        if (!own)
            return false;
        const Properties c(*own);
        if (m_properties == c || this->IsLockedProperties())
            return false;
        if (m_properties.DiffersOnlyInName(c)) {
            m_properties = c;
            m_properties.SetAllValid();
            return true;
        }
        TakeRecord(c);
        return true;
    }
    // The record by masked assignment, all valid, then the new look: when
    // what decides the bounds changed (Self::BoundsKey) the grabbed point is
    // let go and the geometry and the selection box are measured afresh;
    // the render cache is redrawn.
    void TakeRecord(const Properties& c)
    {
        const auto before = static_cast<Self*>(this)->BoundsKey();
        m_properties = c;
        m_properties.SetAllValid();
        if (static_cast<Self*>(this)->BoundsKey() != before) {
            this->ClearGrabbed();
            this->InvalidateGeometry();
            this->RebuildSelectionBox();
        }
        this->UpdateRenderCache(false, Gdiplus::RectF(0, 0, 0, 0));
    }

    // The item path and the base path, written or read (a path that is not
    // read keeps what it held).
    void ExchangePaths(CMapArchive& archive)
    {
        if (archive.IsStoring()) {
            archive.WritePath(m_path.get());
            archive.WritePath(this->m_basePath.get());
            return;
        }
        Gdiplus::GraphicsPath* path = nullptr;
        if (archive.ReadPath(path) >= 0)
            m_path.reset(path);
        Gdiplus::GraphicsPath* basePath = nullptr;
        if (archive.ReadPath(basePath) >= 0)
            this->m_basePath.reset(basePath);
    }

    // Items without children have no lists.
    void SerializeChildLists(CMapArchive&, int, int, bool) {}

    // What committing a drawing makes of the item, for the CompleteCreation
    // of each type: the libraries (those given), the cache cells (cacheSlot
    // its render cache; with secondSlot the pair) and with them a new id (a
    // new id without cells), the shape-pen outline, the closing of an
    // outline (by the pen, cellCentre telling that the stroke was snapped
    // to cell centres) and, with reduce, the thinning of the path keeping
    // points reduceRange apart; the draw point is cleared and the selection
    // box fits the finished geometry.
    void CompleteDrawnItem(CPictureLibrary* symbols, CPictureLibrary* textures, Gdiplus::Bitmap** cacheSlot,
                           Gdiplus::Bitmap** secondSlot, bool reduce, double reduceRange, bool cellCentre)
    {
        if (symbols)
            this->m_symbolLibrary = symbols;
        if (textures)
            this->m_textureLibrary = textures;
        if (secondSlot)
            this->AttachCacheSlotPair(cacheSlot, secondSlot);
        else if (cacheSlot)
            this->AttachRenderCache(cacheSlot);
        else
            this->m_id = CItem::NextId();
        const CToolSettings* tool = m_toolSettings.get();
        const bool drawnPath = m_path->GetPointCount() > 0;
        if (tool && tool->PenType == CToolSettings::kPenDragShape) {
            RebuildShapeFromCorners();
        } else if (Kind == GEOMETRY_CLOSED && drawnPath && tool) {
            this->FinishDrawnFigure(m_path.get(), *tool, reduce, cellCentre, this->m_viewContext.Random, reduceRange);
        } else if (Kind != GEOMETRY_POINT && drawnPath) {
            if (Kind == GEOMETRY_CLOSED)
                m_path->CloseFigure();
            if (reduce) {
                int before = 0;
                int after = 0;
                CUtilities::ReducePathPoints(m_path.get(), this->m_basePath.get(), before, after, reduceRange);
            }
        }
        this->m_drawPoint = Gdiplus::PointF(-1, -1);
        this->ClearFractalVariants();
        this->InvalidateGeometry();
        this->RebuildSelectionBox();
    }

    std::unique_ptr<Gdiplus::GraphicsPath> m_path;
    Properties m_properties;

private:
    void CopyOwnFields(const TChildItem& other)
    {
        this->m_position = other.m_position;
        this->m_selected = other.m_selected;
        this->m_selectionTime = other.m_selectionTime;
        this->m_symbolLibrary = other.m_symbolLibrary;
        this->m_textureLibrary = other.m_textureLibrary;
        m_toolSettings.reset(other.m_toolSettings ? other.m_toolSettings->Clone() : nullptr);
    }

    // The tool settings record the item was drawn with (none until a tool
    // handed it one).
    std::unique_ptr<CToolSettings> m_toolSettings;
};

// A child type that holds children of its own: one vector per child type,
// ChildTypes in the class's list order (the order of its records in the
// archive). CollectChildren gives the light sources first, then the other
// vectors in list order; CollectChildParents gives the walls.
template <class Self, class Properties, ItemType Type, int Kind, ItemType... ChildTypes>
class TChildParent : public TChildItem<CParentItem, Self, Properties, Type, Kind> {
    using Base = TChildItem<CParentItem, Self, Properties, Type, Kind>;
    static constexpr std::array<ItemType, sizeof...(ChildTypes)> kChildTypes{ChildTypes...};

public:
    TChildParent() = default;
    // The children are cloned in order and the selection list rebuilt from
    // their selected flags.
    TChildParent(const TChildParent& other) : Base(other) { CopyChildren(other); }
    TChildParent& operator=(const TChildParent& other)
    {
        if (this != &other) {
            Base::operator=(other);
            CopyChildren(other);
        }
        return *this;
    }
    ~TChildParent() override
    {
        for (auto& children : m_children)
            CParentItem::DeleteChildVector(children);
    }

    std::vector<CItem*>* GetChildrenOfType(int type) override
    {
        for (size_t i = 0; i < kChildTypes.size(); ++i)
            if (static_cast<int>(kChildTypes[i]) == type)
                return &m_children[i];
        return nullptr;
    }
    void CollectChildren(std::vector<CItem*>& out) override
    {
        if (const auto* lights = GetChildrenOfType(static_cast<int>(ItemType::LightSource)))
            out.insert(out.end(), lights->begin(), lights->end());
        for (size_t i = 0; i < kChildTypes.size(); ++i)
            if (kChildTypes[i] != ItemType::LightSource)
                out.insert(out.end(), m_children[i].begin(), m_children[i].end());
    }
    void CollectChildParents(std::vector<CItem*>& out) override
    {
        for (size_t i = 0; i < kChildTypes.size(); ++i)
            if (IsParentType(static_cast<int>(kChildTypes[i])))
                out.insert(out.end(), m_children[i].begin(), m_children[i].end());
    }
    // Features, labels and links take a record by ApplyToListedChildren
    // (a label never counts as renamed); the other types as every parent
    // hands it on.
    bool ApplyPropertiesToSelectedChildren(const CItemProperties& record, int type, Gdiplus::RectF& dirty,
                                           bool& rename, const std::vector<int>& ids) override
    {
        const auto t = static_cast<ItemType>(type);
        if (GetItemTypeRow(t).listedApply && static_cast<int>(record.GetItemType()) == type)
            return this->ApplyToListedChildren(record, t, dirty, t == ItemType::Label ? nullptr : &rename, ids);
        return Base::ApplyPropertiesToSelectedChildren(record, type, dirty, rename, ids);
    }

protected:
    friend Base;
    void SerializeChildLists(CMapArchive& archive, int major, int minor, bool snapshot)
    {
        for (size_t i = 0; i < kChildTypes.size() && archive.IsOk(); ++i)
            this->SerializeChildList(archive, m_children[i], kChildTypes[i], major, minor, snapshot);
    }

    // One counted list per type of order, in that order (a type the parent
    // does not hold is left out).
    void SerializeListsInOrder(CMapArchive& archive, int major, int minor, bool snapshot,
                               std::span<const ItemType> order)
    {
        for (ItemType type : order) {
            if (!archive.IsOk())
                return;
            if (auto* children = static_cast<Self*>(this)->StoredChildList(type))
                this->SerializeChildList(archive, *children, type, major, minor, snapshot);
        }
    }
    // The list stored for a type: the one GetChildrenOfType gives. A parent
    // that stores a list it does not offer (a cave's openings) answers it in
    // its own StoredChildList.
    std::vector<CItem*>* StoredChildList(ItemType type) { return GetChildrenOfType(static_cast<int>(type)); }

    // Appends a copy of every selected child of the types' lists, list by
    // list in the order given and in list order within each; the caller
    // owns the copies.
    void CloneSelectedInOrder(std::vector<CItem*>& out, std::span<const ItemType> order)
    {
        for (ItemType type : order)
            if (const auto* children = GetChildrenOfType(static_cast<int>(type)))
                for (CItem* child : *children)
                    if (child && child->IsSelected())
                        out.push_back(child->Clone());
    }

    // The stored form of the dungeon parents (closed areas, corridors,
    // caves): one counted list per type in the dungeon order (structures,
    // walls, stairs, pools, openings, labels, features, links, zones, paths,
    // streams; a type the parent does not hold is left out), then the light
    // sources, always written and read only from format 0.22 on (as format
    // 0.x), else kept as they are.
    void SerializeDungeonLists(CMapArchive& archive, int major, int minor, bool snapshot)
    {
        SerializeListsInOrder(archive, major, minor, snapshot, kDungeonStoredOrder);
        auto* lights = GetChildrenOfType(static_cast<int>(ItemType::LightSource));
        if (!lights || !archive.IsOk())
            return;
        if (archive.IsStoring() || (major == 0 && minor > 21))
            this->SerializeChildList(archive, *lights, ItemType::LightSource, 0, minor, snapshot);
    }

private:
    void CopyChildren(const TChildParent& other)
    {
        for (size_t i = 0; i < kChildTypes.size(); ++i)
            CParentItem::CloneChildVector(m_children[i], other.m_children[i]);
        this->RebuildSelectedList();
    }

    std::array<std::vector<CItem*>, sizeof...(ChildTypes)> m_children;
};

// The child parent whose lists are those of a list of child types (the one
// its type's row names as its children), in that list's order.
template <class Self, class Properties, ItemType Type, int Kind, const auto& Children,
          class = std::make_index_sequence<std::size(Children)>>
struct TListedChildParent;

template <class Self, class Properties, ItemType Type, int Kind, const auto& Children, size_t... I>
struct TListedChildParent<Self, Properties, Type, Kind, Children, std::index_sequence<I...>> {
    using type = TChildParent<Self, Properties, Type, Kind, Children[I]...>;
};

template <class Self, class Properties, ItemType Type, int Kind, const auto& Children>
using TChildParentOf = typename TListedChildParent<Self, Properties, Type, Kind, Children>::type;
