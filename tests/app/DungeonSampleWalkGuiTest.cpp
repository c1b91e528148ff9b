// Seeded walks of edits of the shipped dungeon sample through the program's
// frame: its rooms and caves (the copies among them) picked in the layers
// pane, copied and pasted from the menu or at a point of the canvas; the
// children of rooms and caves, those of the copies among them, dragged in
// the layers pane onto another room or cave, or picked on the canvas and
// dragged with the Transform tool into another room; rows deleted; undo and
// redo between the edits. Every step must name what it changed and leave no
// two items of one id (the history's record check is on), and every undo
// and redo must bring back, byte for byte, the saved form of the state it
// goes to.
#include "view/ViewCommands.h"
#include "view/ViewCommandIds.h"
#include "view/ViewZoom.h"

#include <random>

#include "app/DungeonSampleFrame.h"
#include "app/EditWalk.h"

namespace {

using Gdiplus::PointF;
using Gdiplus::RectF;

constexpr int kRounds = 300;

class DungeonSampleWalk : public qlmtest::DungeonSampleFrame, public ::testing::WithParamInterface<uint32_t> {
protected:
    void SetUp() override
    {
        qlmtest::DungeonSampleFrame::SetUp();
        if (HasFatalFailure())
            return;
        // The whole map on the canvas.
        const wxSize size = doc->GetDocVars().GetMapSettings().Size;
        view->Commands().Zoom().ZoomAboutPoint(PointF(size.x / 2.0f, size.y / 2.0f), 0.25);
        qlmtest::Settle();
    }

    // The rows of the rooms and caves of the map root.
    std::vector<wxTreeItemId> Parents() const
    {
        std::vector<wxTreeItemId> rows;
        for (ItemType type : {ItemType::ClosedArea, ItemType::Cave}) {
            const wxTreeItemId group = Group(int(type));
            if (group.IsOk())
                Pane()->CollectChildren(group, rows);
        }
        return rows;
    }
    // The rows of the items a room or cave row holds, its groups opened.
    std::vector<wxTreeItemId> Held(const wxTreeItemId& parent) const
    {
        Tree()->Expand(parent);
        std::vector<wxTreeItemId> groups, rows;
        Pane()->CollectChildren(parent, groups);
        for (const wxTreeItemId& group : groups) {
            Tree()->Expand(group);
            Pane()->CollectChildren(group, rows);
        }
        return rows;
    }
};

TEST_P(DungeonSampleWalk, PastedRoomsAndCavesAndTheirChildrenMovedUndoAndRedoToEveryStateByteForByte)
{
    std::mt19937 random(GetParam());
    doc->SetRandomSeed(GetParam());
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    auto coin = [&](int in) { return pick(size_t(in)) == 0; };
    const wxSize size = doc->GetDocVars().GetMapSettings().Size;
    auto spot = [&] {
        return PointF(100 + float(pick(size_t(size.x - 200))), 100 + float(pick(size_t(size.y - 200))));
    };
    auto anyRow = [&](const std::vector<wxTreeItemId>& rows) {
        return rows.empty() ? wxTreeItemId() : rows[pick(rows.size())];
    };
    auto text = [&](const wxTreeItemId& row) { return Tree()->GetItemText(row).utf8_string(); };
    auto centre = [](CItem& item) {
        const RectF b = item.GetBounds(false);
        return PointF(b.X + b.Width / 2, b.Y + b.Height / 2);
    };

    qlmtest::CEditWalk walk(*doc);
    for (int round = 0; round < kRounds; ++round) {
        const int what = int(pick(9));
        walk.Round("round " + std::to_string(round) + " edit " + std::to_string(what));
        switch (what) {
        case 0:
        case 1: {  // a room or cave copied and pasted, from the menu or at a point
            const wxTreeItemId row = anyRow(Parents());
            if (!row.IsOk())
                break;
            PickRow(row);
            Command(wxID_COPY);
            const bool atPoint = coin(2);
            const PointF at = spot();
            walk.Edit("pasted " + text(row) + (atPoint ? " at a point" : ""), [&] {
                if (atPoint) {
                    Mouse(wxEVT_MOTION, at, false);
                    Command(ID_PASTE_TOOL);
                } else {
                    Command(wxID_PASTE);
                }
            });
            break;
        }
        case 2:
        case 3: {  // what a room or cave holds dragged onto another in the layers pane
            const wxTreeItemId from = anyRow(Parents());
            const wxTreeItemId onto = anyRow(Parents());
            if (!from.IsOk() || !onto.IsOk() || from == onto)
                break;
            const wxTreeItemId child = anyRow(Held(from));
            if (!child.IsOk())
                break;
            PickRow(child);
            walk.Edit(text(child) + " of " + text(from) + " dragged onto " + text(onto), [&] { DragRow(child, onto); });
            break;
        }
        case 4: {  // a child picked on the canvas and dragged into another room or cave
            std::vector<CItem*> movable = OfType(ItemType::Feature);
            for (CItem* stairs : OfType(ItemType::Stairs))
                movable.push_back(stairs);
            std::vector<CItem*> parents = OfType(ItemType::ClosedArea);
            for (CItem* cave : OfType(ItemType::Cave))
                parents.push_back(cave);
            if (movable.empty() || parents.empty())
                break;
            CItem* item = movable[pick(movable.size())];
            const PointF from = centre(*item);
            const PointF to = centre(*parents[pick(parents.size())]);
            Tool(TOOL_SELECT);
            Mouse(wxEVT_MOTION, from, false);
            Mouse(wxEVT_LEFT_DOWN, from, true);
            Mouse(wxEVT_LEFT_UP, from, false);
            qlmtest::Flush();
            if (view->GetSelectedItem() != item)
                break;
            walk.Edit("moved " + NameOf(item).utf8_string() + " on the canvas", [&] {
                Tool(TOOL_TRANSFORM);
                Drag(from, to);
            });
            break;
        }
        case 5: {  // a room, a cave or what one holds deleted
            const wxTreeItemId parent = anyRow(Parents());
            if (!parent.IsOk())
                break;
            const wxTreeItemId row = coin(3) ? parent : anyRow(Held(parent));
            if (!row.IsOk())
                break;
            PickRow(row);
            walk.Edit("deleted " + text(row), [&] { Command(kDelete); });
            break;
        }
        case 6:
        case 7:
            walk.Step(true, [&] { Command(kUndo); });
            if (coin(2))
                walk.Step(true, [&] { Command(kUndo); });
            break;
        default:
            walk.Step(false, [&] { Command(kRedo); });
            break;
        }
    }
    walk.Finish([&](bool undo) { Command(undo ? kUndo : kRedo); }, kRounds);
}

INSTANTIATE_TEST_SUITE_P(Seeded, DungeonSampleWalk, ::testing::Values(1u, 2u, 3u),
                         [](const ::testing::TestParamInfo<uint32_t>& info) {
                             return "Seed" + std::to_string(info.param);
                         });

}  // namespace
