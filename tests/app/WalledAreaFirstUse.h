// What the first-use tests of the walled areas (closed areas, corridors)
// do alike, with real input through the program's frame: the only area of
// its type on the map, its children of a type, a tree of the test art
// stamped over its wall (it becomes the area's child and shows on the floor
// only, cut at the wall), and a region's look copied and pasted onto it
// (its floor takes the region's fill in one step of the history; undo takes
// it back, and the map saved in both forms opens again with the same
// pixels, but for a few steps of a channel on the antialiased rim of a
// wall).
#pragma once

#include <gtest/gtest.h>

#include "items/region/RegionProperties.h"
#include "ui/PropertiesWndWx.h"
#include "ui/panels/FeaturePropPanel.h"
#include "view/ViewCommandIds.h"

#include <wx/choice.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/FirstUseFixture.h"
#include "support/PanelInput.h"

namespace qlmtest::firstuse {

template <class Area>
class TWalledAreaFirstUse : public FeaturePanelFirstUse {
protected:
    PointF Off(float dx, float dy) const { return PointF(centre.X + dx, centre.Y + dy); }
    // The only area of the type on the map, else null.
    Area* TheArea()
    {
        const std::vector<CItem*> areas = ChildrenOfType(Area::kItemType);
        return areas.size() == 1 ? static_cast<Area*>(areas[0]) : nullptr;
    }
    size_t Held(ItemType type)
    {
        Area* area = TheArea();
        return area ? area->GetChildrenOfType(int(type))->size() : 0;
    }
    int Newest() const { return view->GetMapDocument()->GetUndoHistory().GetNewest(); }
    uint32_t FloorColour() { return TheArea()->CopyProperties().GetFloorFill().GetColor(); }

    // The Feature Tool with the red and blue tree of the test art picked on
    // its panel: a click stamps the tree.
    void PickTreeToStamp()
    {
        PickTool(wxS("Feature Tool (F)"));
        auto* panel = dynamic_cast<CFeaturePropPanel*>(frame->GetPropertiesPane()->GetPanel(int(ItemType::Feature)));
        ASSERT_NE(panel, nullptr);
        const int set = panel->GetSetChoice()->FindString(wxS("Test Art"));
        ASSERT_GE(set, 0);
        qlmtest::Choose(panel, ID_FEATURE_SET, set);
        const long tree = panel->GetFeatureGrid()->FindItem(-1, wxS("Tree"));
        ASSERT_GE(tree, 0);
        ClickRow(panel->GetFeatureGrid(), tree);
    }
    // The red and blue tree of the test art stamped at dx, dy (on the top
    // wall): the area takes it; on the floor's row floorDy the tree shows
    // between x0 and x1, on the row beyondDy beyond the wall nothing of it.
    void StampTreeOnWall(float dx, float dy, float floorDy, float beyondDy, float x0, float x1)
    {
        const std::vector<Gdiplus::ARGB> before = Picture();
        PickTreeToStamp();
        if (HasFatalFailure())
            return;
        ClickMap(Off(dx, dy));
        ASSERT_TRUE(PumpUntil([&] { return Held(ItemType::Feature) == 1; })) << "the area takes the tree";
        stamped = Picture();
        EXPECT_GT(ChangedAlong(before, stamped, floorDy, x0, x1), 40);
        EXPECT_EQ(ChangedAlong(before, stamped, beyondDy, x0 - 20, x1 + 20), 0) << "nothing of the tree beyond the wall";
    }

    // The region's look copied (the region clicked at regionAt) and pasted
    // onto the area (clicked at areaAt): its floor, seen at floorAt, takes
    // the region's fill in one step; undo and redo; then both file forms.
    // The area keeps its children of the types kept.
    void PasteRegionLookAndKeepIt(const PointF& regionAt, const PointF& areaAt, const PointF& floorAt,
                                  const std::vector<ItemType>& kept)
    {
        std::vector<size_t> counts;
        for (ItemType type : kept)
            counts.push_back(Held(type));
        auto keepsChildren = [&] {
            for (size_t i = 0; i < kept.size(); ++i)
                EXPECT_EQ(Held(kept[i]), counts[i]) << int(kept[i]);
        };
        const uint32_t regionFill = static_cast<CRegionProperties*>(ChildrenOfType(ItemType::Region)[0]->GetProperties())
                                        ->GetSolidFill()
                                        .GetColor();
        const uint32_t floor = FloorColour();
        ASSERT_NE(regionFill, floor);
        PickTool(wxS("Select Tool (V)"));
        ClickMap(regionAt);
        ASSERT_TRUE(PumpUntil([&] { return ChildrenOfType(ItemType::Region)[0]->IsSelected(); }));
        Command(ID_COPY_PROPERTIES);
        ClickMap(areaAt);
        ASSERT_TRUE(PumpUntil([&] { return TheArea() && TheArea()->IsSelected(); }));
        const std::vector<Gdiplus::ARGB> selected = Picture();
        const int steps = Newest();
        Command(ID_PASTE_PROPERTIES);
        ASSERT_TRUE(PumpUntil([&] { return FloorColour() == regionFill; }));
        EXPECT_EQ(Newest(), steps + 1) << "one step";
        EXPECT_NE(At(Picture(), floorAt), At(stamped, floorAt)) << "the floor shows the region's fill";
        keepsChildren();

        Command(kUndo);
        ASSERT_TRUE(PumpUntil([&] { return TheArea() && FloorColour() == floor; }));
        EXPECT_TRUE(Alike(Picture(), selected)) << "undone, the area is as it was";
        Command(kRedo);
        ASSERT_TRUE(PumpUntil([&] { return TheArea() && FloorColour() == regionFill; }));
        // Nothing selected, as a map just opened shows it.
        ClickMap(Off(0, 450));
        ASSERT_TRUE(PumpUntil([&] { return !TheArea()->IsSelected(); }));
        const std::vector<Gdiplus::ARGB> pasted = Picture();

        for (const char* extension : {"qlm", "qlmx"}) {
            SCOPED_TRACE(extension);
            SaveCloseReopen(extension);
            ASSERT_NE(view, nullptr);
            ASSERT_NE(TheArea(), nullptr);
            keepsChildren();
            EXPECT_TRUE(Alike(Picture(), pasted)) << "the same pixels";
        }
    }

    // Two pictures of the map alike: no channel of a pixel differs by more
    // than a few steps, but for a handful of pixels by a few more (the
    // antialiased rim of a wall repainted in parts or whole).
    static bool Alike(const std::vector<Gdiplus::ARGB>& a, const std::vector<Gdiplus::ARGB>& b)
    {
        if (a.size() != b.size())
            return false;
        int rim = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            int most = 0;
            for (int shift : {0, 8, 16, 24})
                most = std::max(most, std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)));
            if (most > 16 || (most > 4 && ++rim > 8))
                return false;
        }
        return true;
    }
    // The pixels of a row of the map, dy below the centre, between two x
    // offsets from it that two pictures show differently.
    int ChangedAlong(const std::vector<Gdiplus::ARGB>& a, const std::vector<Gdiplus::ARGB>& b, float dy, float x0,
                     float x1)
    {
        int changed = 0;
        for (float dx = x0; dx <= x1; dx += 1)
            changed += At(a, Off(dx, dy)) != At(b, Off(dx, dy));
        return changed;
    }

    // The map as the tree's stamp left it.
    std::vector<Gdiplus::ARGB> stamped;
};

}  // namespace qlmtest::firstuse
