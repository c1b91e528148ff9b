// The dungeon tools as the dungeon sample's maker uses them (and the
// screenshot tool, on a map of File > New): each item takes its type's
// record and its tool's record, is built point by point through its drawing
// routine, finished by its creation routine with the cache cells its row
// asks for, and handed to the map root, which puts it into the room,
// corridor or cave under it (the openings onto the wall under their point).
#pragma once

#include "items/cave/CaveItem.h"
#include "items/cave/CaveProperties.h"
#include "items/closedarea/RoomItem.h"
#include "items/closedarea/RoomProperties.h"
#include "items/corridor/CorridorItem.h"
#include "items/corridor/CorridorProperties.h"
#include "items/light/LightSourceItem.h"
#include "items/opening/DoorWinItem.h"
#include "items/opening/DoorWinProperties.h"
#include "items/opening/StructureItem.h"
#include "items/path/PathItem.h"
#include "items/pool/PoolItem.h"
#include "items/pool/ZoneItem.h"
#include "items/stairs/StairsItem.h"
#include "items/stairs/StairsToolSettings.h"
#include "items/wall/WallItem.h"
#include "notes/ItemNote.h"
#include "records/ItemTypes.h"
#include "records/PropertyValues.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "SampleMaker.h"

namespace sample {

// The corners of a regular polygon about a centre, the first at the angle.
inline std::vector<PointF> Polygon(const PointF& c, float radius, int corners, float first = 0.0f)
{
    std::vector<PointF> out;
    for (int k = 0; k < corners; ++k) {
        const double a = first + 2 * M_PI * k / corners;
        out.emplace_back(float(c.X + radius * std::cos(a)), float(c.Y + radius * std::sin(a)));
    }
    return out;
}

class DungeonMaker : public SampleMaker {
public:
    using SampleMaker::SampleMaker;

    // The item finished as the create routine finishes it: the cells its
    // row asks for (the later one the render cache), then the map root's
    // add, which finds the parent under it.
    template <class T>
    T* Commit(std::unique_ptr<T> item, const wchar_t* name = nullptr)
    {
        return static_cast<T*>(Commit(T::kItemType, std::unique_ptr<CItem>(std::move(item)), name));
    }

    // As above, for an item of the type made from the registry.
    CItem* Commit(ItemType type, std::unique_ptr<CItem> item, const wchar_t* name = nullptr)
    {
        if (name)
            item->SetName(name);
        const int cells = GetItemTypeRow(type).create.cacheCells;
        Gdiplus::Bitmap** first = cells >= 1 ? doc.NewCacheCell() : nullptr;
        Gdiplus::Bitmap** second = cells >= 2 ? doc.NewCacheCell() : nullptr;
        CCreationContext creation = Creation(second ? second : first, &art.textures);
        creation.symbols = &art.features;
        creation.secondSlot = second ? first : nullptr;
        item->CompleteCreation(creation);
        RectF changed(0, 0, 0, 0);
        CItem* child = Root()->AddChild(*item, context, changed, 0);
        if (child) {
            if (item->GetRenderCacheSlot2() && !child->GetRenderCacheSlot2())
                child->SetCacheSlots(item->GetRenderCacheSlot(), item->GetRenderCacheSlot2());
            return child;
        }
        // Joined to one of its kind (a branch), or no place took it.
        std::fprintf(stderr, "%ls: no new item\n", name ? name : L"");
        item->SetCacheSlots(nullptr, nullptr);
        if (second)
            doc.FreeCacheCell(second);
        if (first)
            doc.FreeCacheCell(first);
        return nullptr;
    }

    // An outline clicked corner by corner with the Line pen (the shape
    // drags off), closed on its start.
    template <class T>
    T* Outline(ItemType type, const std::vector<PointF>& corners, const wchar_t* name,
               const std::function<void(T&)>& look = nullptr, int pen = CToolSettings::kPenLine)
    {
        auto item = Drawn<T>(type, corners, pen, false, [](CToolSettings& tool) {
            tool.DrawShape = CToolSettings::kDrawShapePen;
        });
        if (look)
            look(*item);
        return Commit(std::move(item), name);
    }

    CRoomItem* Room(const std::vector<PointF>& corners, const wchar_t* name, const wchar_t* floor)
    {
        return Outline<CRoomItem>(ItemType::ClosedArea, corners, name, [&](CRoomItem& room) {
            CRoomProperties look = *static_cast<CRoomProperties*>(room.GetProperties());
            look.SetFloorTexture(CartographyTexture(look.GetFloorTexture(), floor));
            room.ApplyProperties(&look);
        });
    }

    // A line clicked point by point (right-click to finish); with merge a
    // line begun on another of its kind becomes its branch.
    template <class T>
    T* Line(ItemType type, const std::vector<PointF>& points, const wchar_t* name, bool merge = false,
            int pen = CToolSettings::kPenLine)
    {
        return Commit(Drawn<T>(type, points, pen, merge), name);
    }

    // The Opening Tool: hovered over the wall at the point (the host found
    // there), pressed there.
    CDoorWinItem* Opening(const PointF& at, DoorStyle style, int size, const wchar_t* name,
                          DoorDepth depth = DoorDepth::SameAsWall, bool open = false)
    {
        auto door = Drawn<CDoorWinItem>(ItemType::DoorWindow, {}, CToolSettings::kPenLine);
        CDoorWinProperties look = *static_cast<CDoorWinProperties*>(door->GetProperties());
        look.SetDoorStyle(style);
        look.SetDoorDepth(depth);
        look.SetSize(size);
        look.SetDoorOpen(open);
        door->ApplyProperties(&look);
        door->BeginStroke(at);
        door->SetHost(Root()->FindOpeningHost(at));
        door->MoveCenterTo(at, false);
        door->BeginStroke(at);
        if (!door->FitsOnHost()) {
            std::fprintf(stderr, "no wall for the opening at %g, %g\n", at.X, at.Y);
            return nullptr;
        }
        return Commit(std::move(door), name);
    }

    // Spiral or platform stairs: the centre, the size, the start and the
    // end angle clicked in turn. The radius is the smaller of the size
    // click's distances across and down, so that click lies diagonally off
    // the centre.
    CStairsItem* PlacedStairs(int kind, const std::vector<PointF>& clicks, const wchar_t* name)
    {
        auto stairs = Drawn<CStairsItem>(ItemType::Stairs, {}, CToolSettings::kPenLine, false,
                                         [kind](CToolSettings& tool) {
                                             if (auto* own = dynamic_cast<CStairsToolSettings*>(&tool))
                                                 own->StairsKind = kind;
                                         });
        for (const PointF& p : clicks)
            stairs->AddDrawingPoint(p);
        if (stairs->GetPlacementState() != CStairsItem::kComplete) {
            std::fprintf(stderr, "stairs %ls not placed\n", name);
            return nullptr;
        }
        return Commit(std::move(stairs), name);
    }

    CLightSourceItem* Light(const PointF& at, const wchar_t* name)
    {
        return Commit(Drawn<CLightSourceItem>(ItemType::LightSource, {at}, CToolSettings::kPenLine), name);
    }

    static void Note(CItem* item, const wchar_t* title, const wchar_t* text)
    {
        if (!item)
            return;
        CItemNote note;
        note.SetTitle(title);
        note.SetText(text);
        item->AddNote(note);
    }
};


}  // namespace sample
