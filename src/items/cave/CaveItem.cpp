/*
 * Keeps a cave's data: its properties, its bounds inputs, its children and their place in the
 * archive. Openings live in m_doorWins, apart from the base's child lists, so copying, assigning,
 * destroying and looking up a list each handle them separately. Changes to the shape or the look
 * finish by calling RebuildComposite, once the new state is in place.
 */
#include "items/cave/CaveItem.h"

#include "items/base/ChildComposite.h"
#include "items/corridor/CorridorItem.h"
#include "items/feature/FeatureItem.h"
#include "items/label/LabelItem.h"
#include "items/light/LightSourceItem.h"
#include "items/link/LinkItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/opening/StructureItem.h"
#include "items/path/PathItem.h"
#include "items/pool/PoolItem.h"
#include "items/pool/ZoneItem.h"
#include "items/river/StreamItem.h"
#include "items/stairs/StairsItem.h"
#include "items/wall/WallItem.h"

using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// The look a record of another type gives a cave: its fill, texture,
// strokes and outline where it has them. False for a type that gives none.
bool TakeLookOf(CCaveProperties& m, const CItemProperties& record)
{
    // An empty result means the other type has nothing to give, and m is left untouched.
    const std::optional<CRecordLook> look = record.LookGivenTo(ItemType::Cave);
    if (!look)
        return false;
    TakePaint(m, *look);
    // A stroke the other record lacks leaves the cave's own in place: a look with only an outer
    // stroke changes that one and keeps the inner.
    if (look->innerStroke)
        m.SetInnerStroke(*look->innerStroke);
    if (look->outerStroke)
        m.SetOuterStroke(*look->outerStroke);
    return true;
}

}  // namespace

CCaveItem::CCaveItem()
{
    CCaveToolSettings tool;
    // Set before the settings are applied, so a new cave starts with the line pen whatever the
    // tool's default is.
    tool.PenType = CToolSettings::kPenLine;
    ApplyToolSettings(tool);
}

CCaveItem::CCaveItem(const CCaveItem& other) : Base(other)
{
    // The cave deletes its openings in the destructor, so each copy needs clones of its own;
    // shared pointers would be deleted twice.
    CloneChildVector(m_doorWins, other.m_doorWins);
}

CCaveItem& CCaveItem::operator=(const CCaveItem& other)
{
    // Without this test, assigning a cave to itself would clone the list of openings onto itself.
    if (this != &other) {
        Base::operator=(other);
        CloneChildVector(m_doorWins, other.m_doorWins);
    }
    return *this;
}

CCaveItem::~CCaveItem()
{
    DeleteChildVector(m_doorWins);
}

// --- Geometry ------------------------------------------------------------------

double CCaveItem::GetStrokeWidth()
{
    // The outline counts here even when hidden, unlike in GetGrowth. With a hidden outline of 4
    // and a shown outer stroke of 10, this gives 14 and GetGrowth gives 10.
    double width = m_properties.GetOutline().GetSize();
    const CShadowProp outer = m_properties.GetOuterStroke();
    if (outer.GetShow())
        width += outer.GetSize();
    return width;
}

// How far the shown strokes add to the cave's extent. The inner stroke is left out because it lies
// within the outline.
double CCaveItem::GetGrowth() const
{
    const COutlineProp outline = m_properties.GetOutline();
    const CShadowProp outer = m_properties.GetOuterStroke();
    return (outline.GetShow() ? outline.GetSize() : 0) + (outer.GetShow() ? outer.GetSize() : 0);
}

// The four values GetGrowth depends on; a new term there needs an entry here. Sizes are included
// even for hidden strokes, so resizing a hidden outline changes the key though the growth stays
// the same.
std::tuple<bool, int, bool, int> CCaveItem::BoundsKey() const
{
    const COutlineProp outline = m_properties.GetOutline();
    const CShadowProp outer = m_properties.GetOuterStroke();
    return {outline.GetShow(), outline.GetSize(), outer.GetShow(), outer.GetSize()};
}

RectF CCaveItem::ApplyTransform(const Gdiplus::Matrix& m, bool withChildren, bool refresh, bool placementOnly)
{
    // Taken before anything moves, so that the result covers the old place as well as the new. A
    // cave moved from x 0-10 to x 20-30 returns 0-30.
    const RectF before = GetTotalBounds();
    // Refresh is held back here, so the composite is rebuilt once below, after the children have
    // moved too.
    CItem::ApplyTransform(m, withChildren, false, placementOnly);
    if (withChildren)
        TransformChildren(m, refresh, placementOnly);
    if (refresh)
        RebuildComposite(false, wxString());
    RectF moved;
    RectF::Union(moved, before, GetTotalBounds());
    return moved;
}

// Takes a cave record whole, or the look that another type's record can give. Returns true only
// when the record was taken; null, an equal or locked cave record, and a type with no look to give
// all return false.
bool CCaveItem::ApplyProperties(const CItemProperties* properties)
{
    if (!properties)
        return false;
    // Starts from the cave's present properties, so whatever another type's record does not supply
    // is kept.
    CCaveProperties look(m_properties);
    if (const auto* own = dynamic_cast<const CCaveProperties*>(properties)) {
        const CCaveProperties incoming(*own);
        if (m_properties == incoming || CItem::IsLockedProperties())
            return false;
        // A change of name alone is stored directly and skips TakeRecord.
        if (m_properties.DiffersOnlyInName(incoming)) {
            m_properties = incoming;
            m_properties.SetAllValid();
            RebuildComposite(false, wxString());
            return true;
        }
        look = incoming;
    } else if (!TakeLookOf(look, *properties)) {
        return false;
    }
    TakeRecord(look);
    RebuildComposite(false, wxString());
    return true;
}

// --- Children ------------------------------------------------------------------

CItem* CCaveItem::AddChild(const CItem& item, const CViewContext& context, RectF& dirty, int rootIndex)
{
    // Openings go to the walls through AddDoorWinChild alone.
    if (item.GetType() == static_cast<int>(ItemType::DoorWindow))
        return nullptr;
    // The item's own type decides how it joins the cave, through its virtual AddAsChildOf.
    return item.AddAsChildOf(*this, CViewContext(context), &dirty, rootIndex, -1);
}

void CCaveItem::CloneSelectedChildren(std::vector<CItem*>& out)
{
    // In the SVG order of the rows (the openings are not among its lists).
    static const std::vector<ItemType> order = GetTypesInOrder(&ItemTypeRow::childSvgSlot);
    CloneSelectedInOrder(out, order);
}

std::vector<CItem*>* CCaveItem::StoredChildList(ItemType type)
{
    // Gives callers that go by item type one way to reach every list, the openings included.
    return type == ItemType::DoorWindow ? &m_doorWins : GetChildrenOfType(static_cast<int>(type));
}

// --- Archive -------------------------------------------------------------------

void CCaveItem::SerializeChildLists(CMapArchive& archive, int major, int minor, bool snapshot)
{
    // Only reading can meet the older layout; storing always writes the current one. A file
    // exactly at kFullRecordSince already counts as current.
    if (!archive.IsStoring() && !IsFormatAtLeast(major, minor, CCaveProperties::kFullRecordSince)) {
        // Older files: one list per type in the order caves kept them then,
        // the light sources among them, no openings.
        SerializeListsInOrder(archive, major, minor, snapshot, kOlderCaveStoredOrder);
        // Reading on into the current layout would consume data that belongs to whatever follows
        // the lists.
        return;
    }
    SerializeDungeonLists(archive, major, minor, snapshot);
}

// --- Committing the drawing ------------------------------------------------------

void CCaveItem::CompleteCreation(const CCreationContext& context)
{
    CompleteDrawnItem(context.symbols, context.textures, context.cacheSlot, context.secondSlot, context.reduce,
                      context.reduceRange, context.cellCentre);
    // Comes after the item is completed, so the composite is built from the finished cave; the
    // area passed is empty.
    RebuildComposite(false, wxString(), false, RectF(0, 0, 0, 0));
}
