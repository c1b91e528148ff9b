// Every field of every item type's properties record, as the item-type
// registry makes it: two records that differ in one field merge to a record
// whose bit of that field is clear and whose other bits stay; a masked
// assignment copies the field when the source's bit is set, keeps the
// target's value when it is clear, and takes the source's masks, but for
// what the type keeps of its own.
//
// Each record's fields come from its shape (RecordShape): the records built
// on a field table (ItemPropertiesOf.h) give theirs from the table, the
// others list their own fields and value records; a value record's fields
// always come from its table.
#include "items/base/Item.h"
#include "items/base/ItemRegistry.h"

#include "items/bridge/BridgeProperties.h"
#include "items/building/BuildingProperties.h"
#include "items/cave/CaveProperties.h"
#include "items/citywall/CityWallProperties.h"
#include "items/closedarea/RoomProperties.h"
#include "items/contour/ContourRegionProperties.h"
#include "items/corridor/CorridorProperties.h"
#include "items/feature/FeatureProperties.h"
#include "items/label/LabelProperties.h"
#include "items/landmass/LandmassProperties.h"
#include "items/light/LightSourceProperties.h"
#include "items/line/LineProperties.h"
#include "items/link/LinkItem.h"
#include "items/opening/DoorWinProperties.h"
#include "items/opening/StructureProperties.h"
#include "items/path/PathProperties.h"
#include "items/plot/PlotProperties.h"
#include "items/pool/PoolProperties.h"
#include "items/pool/ZoneProperties.h"
#include "items/region/BoundaryProperties.h"
#include "items/region/RegionProperties.h"
#include "items/river/RiverProperties.h"
#include "items/river/StreamProperties.h"
#include "items/road/RailroadProperties.h"
#include "items/road/RoadProperties.h"
#include "items/road/SearouteProperties.h"
#include "items/shape/ShapeProperties.h"
#include "items/shape/WindroseProperties.h"
#include "items/stairs/StairsProperties.h"
#include "items/wall/WallProperties.h"
#include "items/walltower/WallTowerProperties.h"
#include "items/water/LakeProperties.h"
#include "map/CanvasProperties.h"
#include "map/GuidelineProperties.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using Properties = CItemProperties;
using Mask = std::function<uint64_t(const Properties&)>;

// One field: the mask it is valid under (an index into the shape's masks),
// its bit there, a change of its value and whether two records hold the
// same value in it.
struct FieldCase {
    std::string name;
    size_t mask = 0;
    uint64_t bit = 0;
    std::function<void(Properties&)> change;
    std::function<bool(const Properties&, const Properties&)> same;
    // MergeWith clears the bit whatever the values.
    bool neverMerges = false;
    // MergeWith leaves the bit as it is whatever the values.
    bool mergeLeaves = false;
    // The masked assignment leaves the target its own value (and bit).
    bool keptByAssignment = false;
};

// What the suite knows of one record class: its masks (the base mask
// first), its fields, and a true copy (Clone is a masked assignment).
struct RecordShape {
    std::vector<std::pair<std::string, Mask>> masks;
    std::vector<FieldCase> fields;
    std::function<std::unique_ptr<Properties>(const Properties&)> copy;
    // The masked assignment leaves the target its own base mask.
    bool keepsBaseMask = false;
    // The type's records are merged for a selection of several items (the
    // canvas is one a map).
    bool merges = true;
    // The record's name is the item's (a link is named by its file, a
    // guideline has none).
    bool named = true;
};

// A value that differs from v (colours in red, green and blue too).
template <class T>
T Changed(const T& v)
{
    if constexpr (std::is_same_v<T, bool>)
        return !v;
    else if constexpr (std::is_same_v<T, uint32_t>)
        return v ^ 0x00405060u;
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return static_cast<T>(static_cast<int64_t>(v) + 7);
    else if constexpr (std::is_floating_point_v<T>)
        return v + 1.25;
    else if constexpr (std::is_same_v<T, wxString>)
        return v + wxS("~");
    else if constexpr (std::is_same_v<T, CFeatureImageRef>)
        return CFeatureImageRef(v.Set, v.Category, v.Image + wxS("~"));
    else if constexpr (std::is_same_v<T, std::vector<uint32_t>> || std::is_same_v<T, std::vector<CFeatureImageRef>>) {
        T w = v;
        if (w.empty())
            w.emplace_back();
        w.front() = Changed(w.front());
        return w;
    }
    else
        static_assert(sizeof(T) == 0, "no change known for this field type");
}

std::string Hex(uint64_t bit)
{
    std::ostringstream out;
    out << "0x" << std::hex << bit;
    return out.str();
}

// Adds to shape the mask of a value record V and the fields of its table,
// the record read by get and written back by set. It knows the record it
// lies in only as a Properties: one copy for each value class serves every
// record class that holds one.
template <class V>
void AddValue(RecordShape& shape, const std::string& name, std::function<V(const Properties&)> get,
              std::function<void(Properties&, const V&)> set)
{
    const size_t mask = shape.masks.size();
    shape.masks.push_back({name, [get](const Properties& r) { return uint64_t(uint32_t(get(r).GetValidMask())); }});
    // A value record that embeds several others (a wall band) names its
    // rows by their index, as a field table's rows are named.
    int embedded = 0;
    V::ForEachField([&](const auto& row) { embedded += field_table::kEmbedded<decltype(row)> ? 1 : 0; });
    int index = 0;
    V::ForEachField([&](const auto& row) {
        using T = typename std::remove_cvref_t<decltype(row)>::Value;
        const auto member = row.member;
        const std::string rowName = embedded > 1 ? name + ".row " + std::to_string(index) : std::string();
        ++index;
        if constexpr (field_table::kEmbedded<decltype(row)>) {
            AddValue<T>(
                shape, embedded > 1 ? rowName : name + ".embedded",
                std::function<T(const Properties&)>([get, member](const Properties& r) {
                    return get(r).*member;
                }),
                std::function<void(Properties&, const T&)>([get, set, member](Properties& r, const T& t) {
                    V v = get(r);
                    v.*member = t;
                    set(r, v);
                }));
        } else if (row.bit != 0) {
            FieldCase f;
            f.name = embedded > 1 ? rowName : name + " bit " + Hex(uint64_t(uint32_t(row.bit)));
            f.mask = mask;
            f.bit = uint64_t(uint32_t(row.bit));
            f.neverMerges = row.neverMerges;
            f.change = [get, set, member](Properties& r) {
                V v = get(r);
                v.*member = Changed(v.*member);
                set(r, v);
            };
            f.same = [get, member](const Properties& a, const Properties& b) {
                return get(a).*member == get(b).*member;
            };
            shape.fields.push_back(f);
        }
    });
}

// Builds the shape of the record class R. Fields are reached through
// accessors of a Properties known to be an R.
template <class R>
class ShapeOf {
public:
    ShapeOf()
    {
        m_shape.masks.push_back({"base", [](const Properties& r) { return r.GetValidMask(); }});
        m_shape.copy = [](const Properties& r) -> std::unique_ptr<Properties> {
            return std::make_unique<R>(static_cast<const R&>(r));
        };
    }

    // An own field under bit of the base mask, read by get and written by
    // set.
    template <class Get, class Set>
    ShapeOf& Own(const std::string& name, uint64_t bit, Get get, Set set)
    {
        FieldCase f;
        f.name = name;
        f.mask = 0;
        f.bit = bit;
        f.change = [get, set](Properties& r) { set(As(r), Changed(get(As(r)))); };
        f.same = [get](const Properties& a, const Properties& b) { return get(As(a)) == get(As(b)); };
        m_shape.fields.push_back(f);
        return *this;
    }
    // LightBlocking under bit 31: merged where the class merges it, kept by
    // the masked assignment where the class keeps its own.
    ShapeOf& LightBlocking(bool merged, bool kept = false)
    {
        Own("LightBlocking", CItemProperties::kLightBlocking,
            [](const R& r) { return r.GetLightBlocking(); }, [](R& r, bool b) { r.SetLightBlocking(b); });
        FieldCase& f = m_shape.fields.back();
        f.keptByAssignment = kept;
        f.mergeLeaves = !merged;
        return *this;
    }
    // A value record (its mask and the fields of its table), read by get and
    // written back by set (the record's masked assignment).
    template <class V, class Get, class Set>
    ShapeOf& Value(const std::string& name, Get get, Set set)
    {
        AddValue<V>(m_shape, name,
                    std::function<V(const Properties&)>([get](const Properties& r) { return get(As(r)); }),
                    std::function<void(Properties&, const V&)>([set](Properties& r, const V& v) { set(As(r), v); }));
        return *this;
    }
    // The rows of R's field table: own fields with a bit, and embedded
    // value records.
    ShapeOf& Table()
    {
        int index = 0;
        field_table::ForEachRow<R>([&](const auto& row) {
            using V = typename std::remove_cvref_t<decltype(row)>::Value;
            const auto member = row.member;
            const std::string name = "row " + std::to_string(index++);
            if constexpr (field_table::kEmbedded<decltype(row)>) {
                Value<V>(
                    name, [member](const R& r) { return r.*member; },
                    [member](R& r, const V& v) { r.*member = v; });
            } else if (row.bit != 0) {
                Own(
                    name, uint64_t(uint32_t(row.bit)),
                    [member](const R& r) { return r.*member; }, [member](R& r, const V& v) { r.*member = v; });
                m_shape.fields.back().neverMerges = row.neverMerges;
            }
        });
        return *this;
    }
    ShapeOf& KeepsBaseMask()
    {
        m_shape.keepsBaseMask = true;
        return *this;
    }
    ShapeOf& NeverMerged()
    {
        m_shape.merges = false;
        return *this;
    }
    ShapeOf& Unnamed()
    {
        m_shape.named = false;
        return *this;
    }

    RecordShape Done() const { return m_shape; }

private:
    static R& As(Properties& r) { return static_cast<R&>(r); }
    static const R& As(const Properties& r) { return static_cast<const R&>(r); }

    RecordShape m_shape;
};

// The record classes built on a field table give their fields from it;
// LightBlocking is the base's, merged where the class says so and kept by
// the assignment where its rules say so.
template <class R>
RecordShape TableShape(bool lightBlockingMerged = false, bool lightBlockingKept = false)
{
    return ShapeOf<R>().Table().LightBlocking(lightBlockingMerged, lightBlockingKept).Done();
}

RecordShape WallShape()
{
    return TableShape<CWallProperties>(true);
}

RecordShape BuildingShape()
{
    using B = CBuildingProperties;
    return ShapeOf<B>()
        .Own("Size", B::kSize, [](const B& r) { return r.GetSize(); }, [](B& r, int v) { r.SetSize(v); })
        .LightBlocking(true)
        .Value<CSolidFillProp>("SolidFill", [](const B& r) { return r.GetSolidFill(); },
                               [](B& r, const CSolidFillProp& v) { r.SetSolidFill(v); })
        .Value<COutlineProp>("Outline", [](const B& r) { return r.GetOutline(); },
                             [](B& r, const COutlineProp& v) { r.SetOutline(v); })
        .Value<CTextureProp>("OuterTexture", [](const B& r) { return r.GetOuterTexture(); },
                             [](B& r, const CTextureProp& v) { r.SetOuterTexture(v); })
        .Value<CTextureProp>("InnerTexture", [](const B& r) { return r.GetInnerTexture(); },
                             [](B& r, const CTextureProp& v) { r.SetInnerTexture(v); })
        .Value<CRoofProp>("Roof", [](const B& r) { return r.GetRoof(); },
                          [](B& r, const CRoofProp& v) { r.SetRoof(v); })
        .Done();
}

RecordShape PoolShape()
{
    using P = CPoolProperties;
    return ShapeOf<P>()
        .LightBlocking(false, true)
        .KeepsBaseMask()
        .Value<CWallBandProp>("Edge", [](const P& r) { return r.GetEdge(); },
                              [](P& r, const CWallBandProp& v) { r.SetEdge(v); })
        .Value<CSolidFillProp>("SolidFill", [](const P& r) { return r.GetSolidFill(); },
                               [](P& r, const CSolidFillProp& v) { r.SetSolidFill(v); })
        .Value<CTextureProp>("Texture", [](const P& r) { return r.GetTexture(); },
                             [](P& r, const CTextureProp& v) { r.SetTexture(v); })
        .Value<CShoreEdgeProp>("ShoreEdge", [](const P& r) { return r.GetShoreEdge(); },
                               [](P& r, const CShoreEdgeProp& v) { r.SetShoreEdge(v); })
        .Value<CSoftEdgeProp>("SoftEdge", [](const P& r) { return r.GetSoftEdge(); },
                              [](P& r, const CSoftEdgeProp& v) { r.SetSoftEdge(v); })
        .Done();
}

// Shapes, structures and plots: a fill, a texture and an outline; the
// assignment leaves the target its base mask and LightBlocking.
template <class F>
RecordShape FigureShape()
{
    return ShapeOf<F>()
        .LightBlocking(false, true)
        .KeepsBaseMask()
        .template Value<CSolidFillProp>("SolidFill", [](const F& r) { return r.GetSolidFill(); },
                                        [](F& r, const CSolidFillProp& v) { r.SetSolidFill(v); })
        .template Value<CTextureProp>("Texture", [](const F& r) { return r.GetTexture(); },
                                      [](F& r, const CTextureProp& v) { r.SetTexture(v); })
        .template Value<COutlineProp>("Outline", [](const F& r) { return r.GetOutline(); },
                                      [](F& r, const COutlineProp& v) { r.SetOutline(v); })
        .Done();
}

// Closed areas and corridors: the floor, the strokes, MergeWalls and their
// wall whole.
template <class A>
ShapeOf<A> WalledAreaShape()
{
    ShapeOf<A> shape;
    shape.Own("MergeWalls", A::kMergeWalls, [](const A& r) { return r.GetMergeWalls(); },
              [](A& r, bool v) { r.SetMergeWalls(v); })
        .template Value<CSolidFillProp>("FloorFill", [](const A& r) { return r.GetFloorFill(); },
                                        [](A& r, const CSolidFillProp& v) { r.SetFloorFill(v); })
        .template Value<CTextureProp>("FloorTexture", [](const A& r) { return r.GetFloorTexture(); },
                                      [](A& r, const CTextureProp& v) { r.SetFloorTexture(v); })
        .template Value<CShadowProp>("InnerStroke", [](const A& r) { return r.GetInnerStroke(); },
                                     [](A& r, const CShadowProp& v) { r.SetInnerStroke(v); })
        .template Value<CShadowProp>("OuterStroke", [](const A& r) { return r.GetOuterStroke(); },
                                     [](A& r, const CShadowProp& v) { r.SetOuterStroke(v); })
        .template Value<CWallBandProp>("Walls", [](const A& r) { return r.GetWalls(); },
                                       [](A& r, const CWallBandProp& v) { r.SetWalls(v); });
    return shape;
}

// An own field Name of the record class R under its bit R::kName, through
// GetName and SetName; a value record through its getter and setter.
#define QLM_OWN(R, Name) \
    Own(#Name, R::k##Name, [](const R& r) { return r.Get##Name(); }, [](R& r, const auto& v) { r.Set##Name(v); })
#define QLM_VALUE(R, V, Name) \
    template Value<V>(#Name, [](const R& r) { return r.Get##Name(); }, [](R& r, const V& v) { r.Set##Name(v); })

RecordShape LandmassShape()
{
    using R = CLandmassProperties;
    return ShapeOf<R>()
        .QLM_OWN(R, Opacity)
        .LightBlocking(false)
        .QLM_VALUE(R, COutlineProp, Outline)
        .QLM_VALUE(R, CSolidFillProp, SolidFill)
        .QLM_VALUE(R, CShadowProp, Shadow)
        .QLM_VALUE(R, CTextureProp, Texture)
        .QLM_VALUE(R, CImageProp, BackgroundImage)
        .Done();
}

// Regions and zones: a soft edge, an outline, a fill and a texture.
template <class R>
RecordShape AreaLookShape()
{
    return ShapeOf<R>()
        .LightBlocking(false)
        .QLM_VALUE(R, CSoftEdgeProp, SoftEdge)
        .QLM_VALUE(R, COutlineProp, Outline)
        .QLM_VALUE(R, CSolidFillProp, SolidFill)
        .QLM_VALUE(R, CTextureProp, Texture)
        .Done();
}

RecordShape BoundaryShape()
{
    using R = CBoundaryProperties;
    return ShapeOf<R>()
        .LightBlocking(false)
        .QLM_VALUE(R, COutlineProp, Outline)
        .QLM_VALUE(R, CSolidFillProp, SolidFill)
        .QLM_VALUE(R, CShadowProp, Shadow)
        .QLM_VALUE(R, CTextureProp, Texture)
        .Done();
}

RecordShape LakeShape()
{
    using R = CLakeProperties;
    return ShapeOf<R>()
        .LightBlocking(false)
        .QLM_VALUE(R, CShoreEdgeProp, ShoreEdge)
        .QLM_VALUE(R, COutlineProp, Outline)
        .QLM_VALUE(R, CSolidFillProp, SolidFill)
        .QLM_VALUE(R, CTextureProp, Texture)
        .Done();
}

RecordShape CaveShape()
{
    using R = CCaveProperties;
    return ShapeOf<R>()
        .QLM_OWN(R, MergeWalls)
        .LightBlocking(true)
        .QLM_VALUE(R, CShadowProp, InnerStroke)
        .QLM_VALUE(R, CShadowProp, OuterStroke)
        .QLM_VALUE(R, COutlineProp, Outline)
        .QLM_VALUE(R, CSolidFillProp, SolidFill)
        .QLM_VALUE(R, CTextureProp, Texture)
        .Done();
}

RecordShape ContourRegionShape()
{
    using R = CContourRegionProperties;
    return ShapeOf<R>()
        .QLM_OWN(R, ContourSpacing)
        .QLM_OWN(R, Opacity)
        .QLM_OWN(R, LineIsShadeColor)
        .QLM_OWN(R, ShadeColors)
        .QLM_OWN(R, LineColors)
        .LightBlocking(false)
        .QLM_VALUE(R, CSoftEdgeProp, ContourSoftEdge)
        .QLM_VALUE(R, CSolidFillProp, SolidFill)
        .QLM_VALUE(R, COutlineProp, Outline)
        .QLM_VALUE(R, CTextureProp, Texture)
        .QLM_VALUE(R, CShoreEdgeProp, ShoreEdge)
        .QLM_VALUE(R, CSoftEdgeProp, SoftEdge)
        .Done();
}

RecordShape LabelShape()
{
    using R = CLabelProperties;
    return ShapeOf<R>()
        .QLM_OWN(R, Opacity)
        .QLM_OWN(R, AlignH)
        .QLM_OWN(R, AlignV)
        .QLM_OWN(R, BackgroundShape)
        .LightBlocking(false)
        .QLM_VALUE(R, CSolidFillProp, BackgroundFill)
        .QLM_VALUE(R, COutlineProp, BackgroundOutline)
        .Value<CShadowProp>("Stroke", [](const R& r) { return r.Stroke; }, [](R& r, const CShadowProp& v) { r.Stroke = v; })
        .Value<COutlineProp>("Outline", [](const R& r) { return r.Outline; },
                             [](R& r, const COutlineProp& v) { r.Outline = v; })
        .Value<CFontProp>("Font", [](const R& r) { return r.Font; }, [](R& r, const CFontProp& v) { r.Font = v; })
        .Done();
}

RecordShape FeatureShape()
{
    using R = CFeatureProperties;
    return ShapeOf<R>()
        .QLM_OWN(R, Opacity)
        .QLM_OWN(R, Scale)
        .QLM_OWN(R, Angle)
        .QLM_OWN(R, Color)
        .QLM_OWN(R, Colorize)
        .QLM_OWN(R, FlipH)
        .QLM_OWN(R, FlipV)
        .QLM_OWN(R, FillSpacing)
        .QLM_OWN(R, FillPattern)
        .QLM_OWN(R, Picture)
        .QLM_OWN(R, ColorizeOpacity)
        .QLM_OWN(R, ColorBlendMode)
        .QLM_OWN(R, MultiImage)
        .QLM_OWN(R, MultiImageMode)
        .QLM_OWN(R, CycleList)
        .QLM_OWN(R, FeatureListName)
        .LightBlocking(true)
        .QLM_VALUE(R, CShadowProp, Stroke)
        .Done();
}

RecordShape LinkShape()
{
    using R = CLinkProperties;
    return ShapeOf<R>()
        .Own("LinkPaths", R::kLinkPaths, [](const R& r) { return r.GetFilePath(); },
             [](R& r, const wxString& v) { r.SetFile(v); })
        .QLM_OWN(R, Shape)
        .QLM_OWN(R, Color)
        .QLM_OWN(R, Opacity)
        .LightBlocking(false, true)
        .Unnamed()
        .Done();
}

// One canvas a map: never merged; the assignment takes the value records
// alone.
RecordShape CanvasShape()
{
    using R = CCanvasProperties;
    return ShapeOf<R>()
        .LightBlocking(false, true)
        .KeepsBaseMask()
        .NeverMerged()
        .QLM_VALUE(R, CSolidFillProp, Fill)
        .QLM_VALUE(R, CTextureProp, Texture)
        .QLM_VALUE(R, CImageProp, Image)
        .Done();
}

RecordShape GuidelineShape()
{
    using R = CGuidelineProperties;
    return ShapeOf<R>().LightBlocking(false, true).Unnamed().QLM_VALUE(R, COutlineProp, Outline).Done();
}

#undef QLM_OWN
#undef QLM_VALUE

// The records the suite knows, by item type.
const std::map<ItemType, RecordShape>& Shapes()
{
    static const std::map<ItemType, RecordShape> shapes = [] {
        std::map<ItemType, RecordShape> s;
        s[ItemType::River] = TableShape<CRiverProperties>();
        s[ItemType::Stream] = TableShape<CStreamProperties>();
        s[ItemType::Path] = TableShape<CPathProperties>(false, true);
        s[ItemType::Road] = TableShape<CRoadProperties>();
        s[ItemType::Railroad] = TableShape<CRailroadProperties>();
        s[ItemType::TravelRoute] = TableShape<CSearouteProperties>();
        s[ItemType::CityWall] = TableShape<CCityWallProperties>(true);
        s[ItemType::Wall] = WallShape();
        s[ItemType::Building] = BuildingShape();
        s[ItemType::Pool] = PoolShape();
        s[ItemType::Shape] = FigureShape<CShapeProperties>();
        s[ItemType::Structure] = FigureShape<CStructureProperties>();
        s[ItemType::Plot] = FigureShape<CPlotProperties>();
        s[ItemType::ClosedArea] = WalledAreaShape<CRoomProperties>().LightBlocking(true).Done();
        s[ItemType::Corridor] =
            WalledAreaShape<CCorridorProperties>()
                .Own("Size", CCorridorProperties::kSize, [](const CCorridorProperties& r) { return r.GetSize(); },
                     [](CCorridorProperties& r, int32_t v) { r.SetSize(v); })
                .LightBlocking(true)
                .Done();
        s[ItemType::Line] = TableShape<CLineProperties>();
        s[ItemType::Landmass] = LandmassShape();
        s[ItemType::Region] = AreaLookShape<CRegionProperties>();
        s[ItemType::Zone] = AreaLookShape<CZoneProperties>();
        s[ItemType::Boundary] = BoundaryShape();
        s[ItemType::Water] = LakeShape();
        s[ItemType::Cave] = CaveShape();
        s[ItemType::Stairs] = TableShape<CStairsProperties>(false, true);
        s[ItemType::DoorWindow] = TableShape<CDoorWinProperties>(true);
        s[ItemType::WallTower] = TableShape<CWallTowerProperties>();
        s[ItemType::Bridge] = TableShape<CBridgeProperties>();
        s[ItemType::LightSource] = TableShape<CLightSourceProperties>(false, true);
        s[ItemType::ContourRegion] = ContourRegionShape();
        s[ItemType::Windrose] = TableShape<CWindroseProperties>();
        s[ItemType::Label] = LabelShape();
        s[ItemType::Feature] = FeatureShape();
        s[ItemType::Link] = LinkShape();
        s[ItemType::Canvas] = CanvasShape();
        s[ItemType::Guideline] = GuidelineShape();
        return s;
    }();
    return shapes;
}

std::vector<uint64_t> MasksOf(const RecordShape& shape, const Properties& r)
{
    std::vector<uint64_t> masks;
    for (const auto& mask : shape.masks)
        masks.push_back(mask.second(r));
    return masks;
}

// The masks as they should be, with bit cleared in mask index.
std::vector<uint64_t> Without(std::vector<uint64_t> masks, size_t index, uint64_t bit)
{
    masks[index] &= ~bit;
    return masks;
}

void ExpectMasks(const RecordShape& shape, const std::vector<uint64_t>& actual, const std::vector<uint64_t>& expected,
                 const std::string& what)
{
    for (size_t i = 0; i < shape.masks.size(); ++i)
        EXPECT_EQ(Hex(actual[i]), Hex(expected[i])) << what << ": the mask of " << shape.masks[i].first;
}

class ItemRecordFields : public ::testing::TestWithParam<ItemType> {
protected:
    const RecordShape& Shape() const { return Shapes().at(GetParam()); }
    std::unique_ptr<Properties> Fresh() const { return CItemRegistry::Instance().CreateProperties(GetParam()); }
};

TEST_P(ItemRecordFields, EachFieldThatDiffersClearsItsOwnBitInAMerge)
{
    const RecordShape& shape = Shape();
    if (!shape.merges)
        GTEST_SKIP() << "never merged";
    const CItemRegistry& registry = CItemRegistry::Instance();
    const std::unique_ptr<Properties> base = Fresh();
    ASSERT_NE(base, nullptr);

    // Equal records keep every bit (but those that never merge).
    std::unique_ptr<Properties> equal = shape.copy(*base);
    registry.MergeProperties(*equal, *base);
    std::vector<uint64_t> kept = MasksOf(shape, *base);
    for (const FieldCase& f : shape.fields)
        if (f.neverMerges)
            kept = Without(kept, f.mask, f.bit);
    ExpectMasks(shape, MasksOf(shape, *equal), kept, "equal records");
    if (shape.named)
        EXPECT_FALSE(equal->GetName().IsValid(CNameProp::kName)) << "names never merge";

    for (const FieldCase& f : shape.fields) {
        SCOPED_TRACE(f.name);
        std::unique_ptr<Properties> changed = shape.copy(*base);
        f.change(*changed);
        ASSERT_FALSE(f.same(*changed, *base)) << "the change took";
        std::unique_ptr<Properties> merged = shape.copy(*changed);
        registry.MergeProperties(*merged, *base);
        ExpectMasks(shape, MasksOf(shape, *merged), f.mergeLeaves ? kept : Without(kept, f.mask, f.bit), "a merge");
        EXPECT_TRUE(f.same(*merged, *changed)) << "a merge changes no value";
    }
}

TEST_P(ItemRecordFields, AMaskedAssignmentCopiesExactlyTheValidFields)
{
    const RecordShape& shape = Shape();
    const CItemRegistry& registry = CItemRegistry::Instance();
    const std::unique_ptr<Properties> base = Fresh();
    ASSERT_NE(base, nullptr);
    for (const FieldCase& f : shape.fields) {
        SCOPED_TRACE(f.name);
        std::unique_ptr<Properties> changed = shape.copy(*base);
        f.change(*changed);

        // All valid: the field comes over (unless the type keeps its own),
        // the others stay as they were.
        std::unique_ptr<Properties> target = Fresh();
        target->Assign(*changed);
        EXPECT_EQ(f.same(*target, *changed), !f.keptByAssignment) << "the field assigned";
        for (const FieldCase& other : shape.fields)
            if (&other != &f)
                EXPECT_TRUE(other.same(*target, *base)) << "and " << other.name << " as it was";

        // The field's bit clear in the source (a merge with a record that
        // differs in it): the target keeps its value and takes the masks.
        if (!shape.merges)
            continue;
        std::unique_ptr<Properties> source = shape.copy(*changed);
        registry.MergeProperties(*source, *base);
        std::unique_ptr<Properties> partial = Fresh();
        const std::vector<uint64_t> before = MasksOf(shape, *partial);
        partial->Assign(*source);
        if (!f.mergeLeaves)
            EXPECT_TRUE(f.same(*partial, *base)) << "a field not valid in the source is left alone";
        std::vector<uint64_t> expected = MasksOf(shape, *source);
        if (shape.keepsBaseMask)
            expected[0] = before[0];
        ExpectMasks(shape, MasksOf(shape, *partial), expected, "the assigned record");
    }
}

// A type of the registry with a properties record of its own is described
// here, so that a new record cannot miss the checks above.
TEST(ItemRecordFieldsCoverage, EveryRecordOfTheRegistryIsDescribed)
{
    for (const ItemTypeRow& row : GetItemTypeRows()) {
        const std::unique_ptr<Properties> record = CItemRegistry::Instance().CreateProperties(row.type);
        if (record && record->GetItemType() == row.type)
            EXPECT_TRUE(Shapes().count(row.type)) << GetItemElementName(row.type) << " is not described";
    }
}

// The look a record of another type gives an item (Paste Properties and
// the properties pane with a mixed selection): for every pair of types, the
// receiver's fields that change when a record of the giver's type whose
// every field differs from its defaults is applied. Every pair not listed
// changes nothing. A value record's fields are named by the record, a
// field-table row by its index.
const std::map<std::pair<std::string, std::string>, std::string>& LooksTaken()
{
    static const std::map<std::pair<std::string, std::string>, std::string> looks = {
        {{"Region", "Canvas"}, "SolidFill, Texture"},
        {{"Region", "Landmass"}, "Outline, Outline.embedded, SolidFill, Texture"},
        {{"Region", "Corridor"}, "Outline, Outline.embedded, SolidFill, Texture"},
        {{"Region", "ClosedArea"}, "Outline, Outline.embedded, SolidFill, Texture"},
        {{"Region", "Cave"}, "Outline, Outline.embedded, SolidFill, Texture"},
        {{"Region", "Zone"}, "Outline, Outline.embedded, SoftEdge, SolidFill, Texture"},
        {{"Water", "River"}, "Outline, Outline.embedded, SolidFill, Texture"},
        {{"Water", "Pool"}, "Outline, Outline.embedded, SolidFill, Texture"},
        {{"River", "Water"}, "row 6, row 6.embedded, row 7, row 8"},
        {{"Road", "TravelRoute"}, "row 0, row 1"},
        {{"Road", "Line"}, "row 0, row 1"},
        {{"TravelRoute", "Road"}, "row 0, row 1, row 2, row 3"},
        {{"TravelRoute", "Line"}, "row 0, row 1, row 2, row 3, row 4, row 5"},
        {{"Corridor", "Canvas"}, "FloorFill, FloorTexture"},
        {{"Corridor", "Landmass"}, "FloorFill, FloorTexture, InnerStroke, Walls.row 9, Walls.row 9.embedded"},
        {{"Corridor", "Region"}, "FloorFill, FloorTexture, Walls.row 9, Walls.row 9.embedded"},
        {{"Corridor", "ClosedArea"}, "FloorFill, FloorTexture, InnerStroke, OuterStroke, Walls.row 0, Walls.row 1, Walls.row 10, Walls.row 11, Walls.row 2, Walls.row 3, Walls.row 4, Walls.row 5, Walls.row 6, Walls.row 7, Walls.row 8, Walls.row 9, Walls.row 9.embedded"},
        {{"Corridor", "Cave"}, "FloorFill, FloorTexture, InnerStroke, OuterStroke, Walls.row 9, Walls.row 9.embedded"},
        {{"Corridor", "Wall"}, "InnerStroke, Walls.row 1, Walls.row 10, Walls.row 11, Walls.row 2, Walls.row 3, Walls.row 4, Walls.row 5, Walls.row 6, Walls.row 7, Walls.row 8, Walls.row 9, Walls.row 9.embedded"},
        {{"Corridor", "Structure"}, "FloorFill, FloorTexture"},
        {{"Corridor", "Zone"}, "FloorFill, FloorTexture, Walls.row 9, Walls.row 9.embedded"},
        {{"ClosedArea", "Canvas"}, "FloorFill, FloorTexture"},
        {{"ClosedArea", "Landmass"}, "FloorFill, FloorTexture, InnerStroke, Walls.row 9, Walls.row 9.embedded"},
        {{"ClosedArea", "Region"}, "FloorFill, FloorTexture, Walls.row 9, Walls.row 9.embedded"},
        {{"ClosedArea", "Corridor"}, "FloorFill, FloorTexture, InnerStroke, OuterStroke, Walls.row 0, Walls.row 1, Walls.row 10, Walls.row 11, Walls.row 2, Walls.row 3, Walls.row 4, Walls.row 5, Walls.row 6, Walls.row 7, Walls.row 8, Walls.row 9, Walls.row 9.embedded"},
        {{"ClosedArea", "Cave"}, "FloorFill, FloorTexture, InnerStroke, OuterStroke, Walls.row 9, Walls.row 9.embedded"},
        {{"ClosedArea", "Wall"}, "InnerStroke, Walls.row 1, Walls.row 10, Walls.row 11, Walls.row 2, Walls.row 3, Walls.row 4, Walls.row 5, Walls.row 6, Walls.row 7, Walls.row 8, Walls.row 9, Walls.row 9.embedded"},
        {{"ClosedArea", "Structure"}, "FloorFill, FloorTexture"},
        {{"ClosedArea", "Zone"}, "FloorFill, FloorTexture, Walls.row 9, Walls.row 9.embedded"},
        {{"Cave", "Canvas"}, "SolidFill, Texture"},
        {{"Cave", "Landmass"}, "InnerStroke, Outline, Outline.embedded, SolidFill, Texture"},
        {{"Cave", "Region"}, "Outline, Outline.embedded, SolidFill, Texture"},
        {{"Cave", "Corridor"}, "InnerStroke, OuterStroke, Outline, Outline.embedded, SolidFill, Texture"},
        {{"Cave", "ClosedArea"}, "InnerStroke, OuterStroke, Outline, Outline.embedded, SolidFill, Texture"},
        {{"Cave", "Zone"}, "Outline, Outline.embedded, SolidFill, Texture"},
        {{"Pool", "Water"}, "Edge.row 9, Edge.row 9.embedded, SolidFill, Texture"},
        {{"Pool", "Stream"}, "Edge.row 10, Edge.row 3, Edge.row 8, SoftEdge, SolidFill, Texture"},
        {{"Wall", "Corridor"}, "LightBlocking, row 0.row 0, row 0.row 1, row 0.row 10, row 0.row 11, row 0.row 2, row 0.row 3, row 0.row 4, row 0.row 5, row 0.row 6, row 0.row 7, row 0.row 8, row 0.row 9, row 0.row 9.embedded"},
        {{"Wall", "ClosedArea"}, "LightBlocking, row 0.row 0, row 0.row 1, row 0.row 10, row 0.row 11, row 0.row 2, row 0.row 3, row 0.row 4, row 0.row 5, row 0.row 6, row 0.row 7, row 0.row 8, row 0.row 9, row 0.row 9.embedded"},
        {{"Structure", "Corridor"}, "SolidFill, Texture"},
        {{"Structure", "ClosedArea"}, "SolidFill, Texture"},
        {{"Structure", "Shape"}, "Outline, Outline.embedded, SolidFill, Texture"},
        {{"Stream", "Pool"}, "row 2, row 2.embedded, row 3, row 4, row 5"},
        {{"Zone", "Canvas"}, "SolidFill, Texture"},
        {{"Zone", "Landmass"}, "Outline, Outline.embedded, SolidFill, Texture"},
        {{"Zone", "Region"}, "Outline, Outline.embedded, SoftEdge, SolidFill, Texture"},
        {{"Zone", "Corridor"}, "Outline, Outline.embedded, SolidFill, Texture"},
        {{"Zone", "ClosedArea"}, "Outline, Outline.embedded, SolidFill, Texture"},
        {{"Zone", "Cave"}, "Outline, Outline.embedded, SolidFill, Texture"},
        {{"Line", "Road"}, "row 0, row 1, row 2, row 3"},
        {{"Line", "TravelRoute"}, "row 0, row 1, row 2, row 3, row 4, row 5, row 6"},
        {{"WallTower", "CityWall"}, "row 0, row 2, row 3, row 4, row 4.embedded"},
    };
    return looks;
}

// The receiver's fields that differ between two of its records, as
// LooksTaken names them.
std::string ChangedFields(const RecordShape& shape, const Properties& before, const Properties& after)
{
    std::set<std::string> changed;
    for (const FieldCase& f : shape.fields)
        if (!f.same(before, after))
            changed.insert(f.name.substr(0, f.name.find(" bit ")));
    std::string list;
    for (const std::string& c : changed)
        list += (list.empty() ? "" : ", ") + c;
    return list;
}

TEST(ItemRecordLooks, EachTypeTakesFromARecordOfAnotherTypeTheLookItTakesAndNothingElse)
{
    const CItemRegistry& registry = CItemRegistry::Instance();
    for (const auto& [receiver, receiverShape] : Shapes()) {
        for (const auto& [giver, giverShape] : Shapes()) {
            std::unique_ptr<CItem> item = registry.CreateItem(receiver);
            if (giver == receiver || !item || !item->GetProperties())
                continue;
            const std::pair<std::string, std::string> pair(GetItemElementName(receiver).ToStdString(),
                                                           GetItemElementName(giver).ToStdString());
            SCOPED_TRACE(pair.first + " <- " + pair.second);
            std::unique_ptr<Properties> record = registry.CreateProperties(giver);
            for (const FieldCase& f : giverShape.fields)
                f.change(*record);
            const std::unique_ptr<Properties> before = receiverShape.copy(*item->GetProperties());
            const bool took = item->ApplyProperties(record.get());
            const auto expected = LooksTaken().find(pair);
            EXPECT_EQ(took, expected != LooksTaken().end());
            EXPECT_EQ(ChangedFields(receiverShape, *before, *item->GetProperties()),
                      expected != LooksTaken().end() ? expected->second : std::string());
        }
    }
}

std::vector<ItemType> KnownTypes()
{
    std::vector<ItemType> types;
    for (const auto& [type, shape] : Shapes())
        types.push_back(type);
    return types;
}

INSTANTIATE_TEST_SUITE_P(EveryKnownRecord, ItemRecordFields, ::testing::ValuesIn(KnownTypes()),
                         [](const ::testing::TestParamInfo<ItemType>& info) {
                             std::string name;
                             for (const char c : GetItemElementName(info.param).ToStdString())
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

}  // namespace
