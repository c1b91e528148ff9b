// Seeded walks of ordinary edits of a dungeon map through the program's
// frame: rooms, corridors, corridor branches, caves (closed on their start,
// by a double click, a right click, Escape or another tool), free walls and
// walls in caves, and openings on the walls of rooms, corridors, walls and
// caves, drawn and placed with their tools, picked with the Select Tool and
// then moved, nudged, dragged along their walls, deleted, given another
// item's look, and edited point by point with the Edit Shape tool, with
// undo and redo between the edits. The pointer's
// presses, moves and releases go to the canvas as the toolkit hands them on.
// Every step must name what it changed (the history's record check is on),
// and every undo and redo must bring back, byte for byte, the saved form of
// the state it goes to.
#include <gtest/gtest.h>

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "document/TestDocument.h"
#include "document/UpdateMgr.h"
#include "items/base/ParentItem.h"
#include "items/landmass/LandmassItem.h"
#include "items/opening/DoorWinItem.h"
#include "records/ItemTypes.h"
#include "view/MapWindow.h"
#include "view/QLMView.h"
#include "view/ViewCommands.h"
#include "view/ViewZoom.h"

#include <wx/event.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/EditWalk.h"
#include "app/MapStateCheck.h"
#include "app/NewMapAnswer.h"
#include "app/ProgramFrameTest.h"
#include "support/OverlandMap.h"
#include "support/TestSupport.h"

namespace dungeon_walk {

using Gdiplus::PointF;
using Gdiplus::RectF;

constexpr int kUndo = 8023;
constexpr int kRedo = 8024;
constexpr int kDelete = 8030;
constexpr int kCopyProperties = 8031;
constexpr int kPasteProperties = 8032;

const wxSize kMapSize(900, 700);
constexpr int kActions = 22;

class DungeonEditWalk : public qlmtest::ProgramFrameTest {
protected:
    void SetUp() override
    {
        ProgramFrameTest::SetUp();
        OpenFrame(wxSize(1280, 1000), wxPoint(0, 0));
        {
            qlmtest::UserHook user([&](wxDialog* dialog) {
                return qlmtest::firstuse::AnswerNewMapOnPage(dialog, 1, wxS("Dungeon"), wxS("Walk"), mapSize);
            });
            view = NewMapThroughFileNew();
        }
        ASSERT_NE(view, nullptr);
        doc = view->GetMapDocument();
        doc->SetRandomSeed(20261231);
        view->Commands().Zoom().ZoomAboutPoint(PointF(mapSize.x / 2.0f, mapSize.y / 2.0f), 0.5);
        qlmtest::Settle();
        walk.emplace(*doc);
    }
    void TearDown() override
    {
        walk.reset();
        ProgramFrameTest::TearDown();
    }

    // The canvas pixel of a map point.
    wxPoint CanvasPoint(const PointF& p) const
    {
        return view->MapToDeviceRect(DRAW_FULL, RectF(p.X, p.Y, 0, 0)).GetTopLeft();
    }
    void Mouse(wxEventType type, const PointF& p, bool left, bool control = false, bool alt = false)
    {
        CMapWindow* canvas = view->GetCanvas();
        wxMouseEvent event(type);
        event.SetEventObject(canvas);
        event.SetPosition(CanvasPoint(p));
        event.SetLeftDown(left);
        event.SetControlDown(control);
        event.SetAltDown(alt);
        canvas->GetEventHandler()->ProcessEvent(event);
        wxTheApp->ProcessPendingEvents();
    }
    void Click(const PointF& p, bool control = false, bool alt = false)
    {
        Mouse(wxEVT_MOTION, p, false, control, alt);
        Mouse(wxEVT_LEFT_DOWN, p, true, control, alt);
        Mouse(wxEVT_LEFT_UP, p, false, control, alt);
    }
    void Drag(const PointF& from, const PointF& to)
    {
        Mouse(wxEVT_MOTION, from, false);
        Mouse(wxEVT_LEFT_DOWN, from, true);
        for (int step = 1; step <= 4; ++step)
            Mouse(wxEVT_MOTION,
                  PointF(from.X + (to.X - from.X) * step / 4, from.Y + (to.Y - from.Y) * step / 4), true);
        Mouse(wxEVT_LEFT_UP, to, false);
    }
    void DoubleClick(const PointF& p)
    {
        Click(p);
        Mouse(wxEVT_LEFT_DCLICK, p, true);
        Mouse(wxEVT_LEFT_UP, p, false);
    }
    void RightClick(const PointF& p)
    {
        Mouse(wxEVT_MOTION, p, false);
        Mouse(wxEVT_RIGHT_DOWN, p, false);
        Mouse(wxEVT_RIGHT_UP, p, false);
        qlmtest::Flush();
    }
    void Key(int code, wxEventType type, bool shift = false)
    {
        wxKeyEvent event(type);
        event.m_keyCode = code;
        event.SetShiftDown(shift);
        if (type == wxEVT_CHAR)
            event.m_uniChar = wxChar(code);
        event.SetEventObject(view->GetCanvas());
        view->GetCanvas()->GetEventHandler()->ProcessEvent(event);
        wxTheApp->ProcessPendingEvents();
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
        wxTheApp->ProcessPendingEvents();
    }
    void Tool(int tool)
    {
        frame->SetCurrentTool(tool, tool >= TOOL_LANDMASS ? 1 : 0, true, false);
        wxTheApp->ProcessPendingEvents();
    }
    // The item picked with the Select Tool's click at p; false when the
    // click picked another.
    bool Select(CItem* item, const PointF& p)
    {
        Tool(TOOL_SELECT);
        Click(p);
        return view->GetSelectedItem() == item;
    }
    void EditMode(int mode) { view->GetViewContext().PointsEditSettings.EditMode = mode; }

    std::vector<CItem*> AllChildren() { return qlmtest::firstuse::ChildrenOfMap(*view); }
    std::vector<CItem*> OfType(ItemType type)
    {
        std::vector<CItem*> out;
        for (CItem* item : AllChildren())
            if (item->GetType() == int(type))
                out.push_back(item);
        return out;
    }
    static std::vector<PointF> Points(CItem& item)
    {
        Gdiplus::GraphicsPath* path = item.GetPath();
        return path ? path->GetPoints() : std::vector<PointF>();
    }
    static PointF Middle(const PointF& a, const PointF& b) { return PointF((a.X + b.X) / 2, (a.Y + b.Y) / 2); }
    static PointF Centre(CItem& item)
    {
        const std::vector<PointF> points = Points(item);
        PointF c(0, 0);
        for (const PointF& p : points) {
            c.X += p.X;
            c.Y += p.Y;
        }
        if (!points.empty()) {
            c.X /= float(points.size());
            c.Y /= float(points.size());
        }
        return c;
    }

    void Edit(const std::string& what, const std::function<void()>& edit) { walk->Edit(what, edit); }
    void Step(bool undo)
    {
        walk->Step(undo, [&] { Command(undo ? kUndo : kRedo); });
    }

    // The size of the map File > New makes.
    wxSize mapSize = kMapSize;
    CQLMView* view = nullptr;
    CAtlavantDoc* doc = nullptr;
    std::optional<qlmtest::CEditWalk> walk;
};

// A walk: the seed of its edits, how many rounds it takes and how many of
// the actions below it draws from (the first walks knew fewer).
struct Walk {
    uint32_t seed;
    int rounds;
    int actions = kActions;
};

class DungeonEditWalks : public DungeonEditWalk, public ::testing::WithParamInterface<Walk> {};

TEST_P(DungeonEditWalks, EveryEditNamesWhatItChangesAndEveryUndoAndRedoRestoresTheWholeMap)
{
    std::mt19937 random(GetParam().seed);
    const int rounds = GetParam().rounds;
    const int actions = GetParam().actions;
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    auto coin = [&](int in) { return pick(size_t(in)) == 0; };
    auto spot = [&](float margin) {
        return PointF(margin + float(pick(size_t(kMapSize.x - 2 * margin))),
                      margin + float(pick(size_t(kMapSize.y - 2 * margin))));
    };
    auto any = [&](const std::vector<CItem*>& items) { return items.empty() ? nullptr : items[pick(items.size())]; };
    auto select = [&](CItem* item, const PointF& p) { return Select(item, p); };
    auto pointOn = [&](CItem* item) {
        const std::vector<PointF> points = Points(*item);
        if (points.size() < 2)
            return Centre(*item);
        const size_t i = pick(points.size() - 1);
        return Middle(points[i], points[i + 1]);
    };
    // Where an item is picked: inside an area, on a corridor's centre line,
    // on a wall, at an opening.
    auto grip = [&](CItem* item) {
        switch (ItemType(item->GetType())) {
        case ItemType::Corridor:
        case ItemType::Wall:
            return pointOn(item);
        case ItemType::DoorWindow:
            return item->GetPosition();
        default:
            return Centre(*item);
        }
    };
    // The segment of an item's points nearest p, as the index of its start.
    auto nearest = [&](const std::vector<PointF>& points, const PointF& p) {
        size_t best = 0;
        double bestDistance = HUGE_VAL;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const PointF m = Middle(points[i], points[i + 1]);
            const double d = std::hypot(m.X - p.X, m.Y - p.Y);
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return best;
    };
    // A unit vector along the segment from a to b, (1, 0) when they meet.
    auto along = [](const PointF& a, const PointF& b) {
        const double length = std::hypot(b.X - a.X, b.Y - a.Y);
        return length < 1e-3 ? PointF(1, 0)
                             : PointF(float((b.X - a.X) / length), float((b.Y - a.Y) / length));
    };
    auto openings = [&] {
        std::vector<CDoorWinItem*> out;
        for (CItem* item : OfType(ItemType::DoorWindow))
            if (auto* opening = dynamic_cast<CDoorWinItem*>(item))
                out.push_back(opening);
        return out;
    };
    // The walls that caves hold.
    auto caveWalls = [&] {
        std::vector<CItem*> out;
        for (CItem* cave : OfType(ItemType::Cave)) {
            std::vector<CItem*> children;
            cave->CollectChildren(children);
            for (CItem* child : children)
                if (child && child->GetType() == int(ItemType::Wall))
                    out.push_back(child);
        }
        return out;
    };
    auto drawWall = [&](const std::string& what, const PointF& a, const PointF& b) {
        Edit(what, [&] {
            Tool(TOOL_WALL);
            Click(a);
            Click(b);
            RightClick(b);
        });
    };
    auto placeOpening = [&](const std::string& what, const PointF& p) {
        Edit(what, [&] {
            Tool(TOOL_OPENING);
            Mouse(wxEVT_MOTION, p, false);
            Click(p);
        });
    };
    auto editable = [&] {
        std::vector<CItem*> out;
        for (ItemType type : {ItemType::ClosedArea, ItemType::Corridor, ItemType::Cave, ItemType::Wall})
            for (CItem* item : OfType(type))
                out.push_back(item);
        return out;
    };

    for (int round = 0; round < rounds; ++round) {
        const int what = int(pick(size_t(actions)));
        walk->Round("round " + std::to_string(round) + " edit " + std::to_string(what));
        switch (what) {
        case 0: {  // a room dragged
            const PointF a = spot(60);
            const PointF b(a.X + 60 + float(pick(160)), a.Y + 60 + float(pick(140)));
            Edit("room", [&] {
                Tool(TOOL_CLOSED_AREA);
                Drag(a, b);
            });
            break;
        }
        case 1: {  // a corridor from one room to another, or anywhere
            std::vector<CItem*> rooms = OfType(ItemType::ClosedArea);
            const PointF a = rooms.empty() ? spot(80) : Centre(*any(rooms));
            const PointF b = rooms.empty() ? spot(80) : Centre(*any(rooms));
            const PointF m(a.X, b.Y);
            Edit("corridor", [&] {
                Tool(TOOL_CORRIDOR);
                Click(a);
                Click(m);
                Click(b);
                RightClick(b);
            });
            break;
        }
        case 2: {  // a cave clicked corner by corner, closed on its start
            const PointF c = spot(100);
            const float r = 30 + float(pick(60));
            std::vector<PointF> corners;
            for (int k = 0; k < 5; ++k) {
                const double angle = k * 2 * M_PI / 5;
                corners.emplace_back(c.X + float(r * std::cos(angle)), c.Y + float(r * std::sin(angle)));
            }
            Edit("cave", [&] {
                Tool(TOOL_CAVE);
                for (const PointF& p : corners)
                    Click(p);
                Click(corners.front());
            });
            break;
        }
        case 3: {  // a free wall
            const PointF a = spot(100);
            const PointF b(a.X + float(pick(200)) - 100, a.Y + float(pick(200)) - 100);
            drawWall("wall", a, b);
            break;
        }
        case 4: {  // an opening on a room's, a corridor's or a wall's wall
            CItem* host = any(editable());
            if (!host)
                break;
            std::vector<PointF> points = Points(*host);
            if (points.size() < 2)
                break;
            const size_t i = pick(points.size() - 1);
            const PointF p = Middle(points[i], points[i + 1]);
            Edit("opening on " + GetItemTypeName(ItemType(host->GetType())).utf8_string(), [&] {
                Tool(TOOL_OPENING);
                Mouse(wxEVT_MOTION, p, false);
                Click(p);
            });
            break;
        }
        case 5:
        case 6:
        case 7: {  // a point of an area, corridor or wall moved, added or deleted
            CItem* item = any(editable());
            if (!item || !select(item, grip(item)))
                break;
            const std::vector<PointF> points = Points(*item);
            if (points.size() < 2)
                break;
            const std::string type = GetItemTypeName(ItemType(item->GetType())).utf8_string();
            Tool(TOOL_EDIT_SHAPE);
            if (what == 5) {
                const PointF from = points[pick(points.size())];
                const PointF to(from.X + float(pick(60)) - 30, from.Y + float(pick(60)) - 30);
                EditMode(POINT_EDIT_MOVE);
                Edit("point of " + type + " moved", [&] { Drag(from, to); });
            } else if (what == 6) {
                const size_t i = pick(points.size() - 1);
                EditMode(POINT_EDIT_ADD_POINT);
                Edit("point of " + type + " added", [&] { Click(Middle(points[i], points[i + 1])); });
            } else {
                EditMode(POINT_EDIT_DELETE_POINT);
                Edit("point of " + type + " deleted", [&] { Click(points[pick(points.size())]); });
            }
            EditMode(POINT_EDIT_SELECT_ITEM);
            break;
        }
        case 8: {  // an item or an opening moved with the Transform tool
            std::vector<CItem*> items = editable();
            for (CItem* opening : OfType(ItemType::DoorWindow))
                items.push_back(opening);
            CItem* item = any(items);
            if (!item)
                break;
            const PointF p = grip(item);
            if (!select(item, p))
                break;
            const PointF to(p.X + float(pick(80)) - 40, p.Y + float(pick(80)) - 40);
            Edit("moved " + GetItemTypeName(ItemType(item->GetType())).utf8_string(), [&] {
                Tool(TOOL_TRANSFORM);
                Drag(p, to);
            });
            break;
        }
        case 9: {  // an item or an opening deleted
            std::vector<CItem*> items = editable();
            for (CItem* opening : OfType(ItemType::DoorWindow))
                items.push_back(opening);
            CItem* item = any(items);
            if (!item || !coin(2) || !select(item, grip(item)))
                break;
            Edit("deleted " + GetItemTypeName(ItemType(item->GetType())).utf8_string(), [&] { Command(kDelete); });
            break;
        }
        case 10: {  // one item's look pasted onto another
            CItem* from = any(editable());
            CItem* to = any(editable());
            if (!from || !to || from == to || !select(from, grip(from)))
                break;
            Command(kCopyProperties);
            if (!select(to, grip(to)))
                break;
            Edit("look of " + GetItemTypeName(ItemType(from->GetType())).utf8_string() + " pasted onto " +
                     GetItemTypeName(ItemType(to->GetType())).utf8_string(),
                 [&] { Command(kPasteProperties); });
            break;
        }
        case 11: {  // a nudge
            std::vector<CItem*> items = editable();
            for (CItem* opening : OfType(ItemType::DoorWindow))
                items.push_back(opening);
            CItem* item = any(items);
            if (!item || !select(item, grip(item)))
                break;
            const int keys[] = {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN};
            const int key = keys[pick(4)];
            Edit("nudged " + GetItemTypeName(ItemType(item->GetType())).utf8_string(), [&] {
                Tool(TOOL_TRANSFORM);
                Key(key, wxEVT_KEY_DOWN);
                Key(key, wxEVT_KEY_UP);
            });
            break;
        }
        case 15: {  // an opening on a corridor's wall, either side of its centre line
            CItem* corridor = any(OfType(ItemType::Corridor));
            if (!corridor)
                break;
            const std::vector<PointF> points = Points(*corridor);
            const std::vector<int> widths = corridor->GetBranchSizes();
            if (points.size() < 2)
                break;
            const size_t i = pick(points.size() - 1);
            const PointF d = along(points[i], points[i + 1]);
            const float half = float(widths.empty() ? 40 : widths.front()) / 2 * (coin(2) ? 1 : -1);
            const PointF m = Middle(points[i], points[i + 1]);
            placeOpening("opening on a corridor's wall", PointF(m.X - d.Y * half, m.Y + d.X * half));
            break;
        }
        case 16: {  // a wall drawn across a cave
            CItem* cave = any(OfType(ItemType::Cave));
            if (!cave)
                break;
            const PointF c = Centre(*cave);
            const double angle = double(pick(360)) * M_PI / 180;
            const float r = 10 + float(pick(30));
            const PointF a(c.X - r * float(std::cos(angle)), c.Y - r * float(std::sin(angle)));
            const PointF b(c.X + r * float(std::cos(angle)), c.Y + r * float(std::sin(angle)));
            drawWall("wall in a cave", a, b);
            break;
        }
        case 17: {  // an opening on a cave's wall
            CItem* wall = any(caveWalls());
            if (!wall)
                break;
            placeOpening("opening on a cave's wall", pointOn(wall));
            break;
        }
        case 18: {  // an opening nudged with the arrow keys, the key held
            std::vector<CDoorWinItem*> all = openings();
            if (all.empty())
                break;
            CDoorWinItem* opening = all[pick(all.size())];
            if (!select(opening, opening->GetPosition()))
                break;
            const int keys[] = {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN};
            const int key = keys[pick(4)];
            const bool shift = coin(3);
            const int repeats = 1 + int(pick(3));
            Edit("nudged opening", [&] {
                for (int k = 0; k < repeats; ++k)
                    Key(key, wxEVT_KEY_DOWN, shift);
                Key(key, wxEVT_KEY_UP, shift);
            });
            break;
        }
        case 19: {  // an opening dragged along its wall, picked or transformed
            std::vector<CDoorWinItem*> all = openings();
            if (all.empty())
                break;
            CDoorWinItem* opening = all[pick(all.size())];
            CItem* host = opening->FindHost();
            const PointF p = opening->GetPosition();
            if (!host || !select(opening, p))
                break;
            const std::vector<PointF> points = Points(*host);
            if (points.size() < 2)
                break;
            const size_t i = nearest(points, p);
            const PointF d = along(points[i], points[i + 1]);
            const float by = (10 + float(pick(50))) * (coin(2) ? 1 : -1);
            const bool transform = coin(2);
            Edit(std::string("opening dragged along its wall") + (transform ? " with Transform" : ""), [&] {
                if (transform)
                    Tool(TOOL_TRANSFORM);
                Drag(p, PointF(p.X + d.X * by, p.Y + d.Y * by));
            });
            break;
        }
        case 20: {  // a branch drawn from a corridor into a room
            CItem* corridor = any(OfType(ItemType::Corridor));
            if (!corridor)
                break;
            const std::vector<PointF> points = Points(*corridor);
            if (points.size() < 2)
                break;
            std::vector<CItem*> rooms = OfType(ItemType::ClosedArea);
            const PointF a = coin(2) ? points[pick(points.size())] : pointOn(corridor);
            const PointF b = rooms.empty() ? spot(80) : Centre(*any(rooms));
            const PointF m(a.X, b.Y);
            const bool alt = coin(2);
            Edit(std::string("branch from a corridor") + (alt ? " with Alt" : ""), [&] {
                Tool(TOOL_CORRIDOR);
                Click(a, false, alt);
                Click(m);
                Click(b);
                RightClick(b);
            });
            break;
        }
        case 21: {  // a cave clicked corner by corner and ended otherwise
            const PointF c = spot(100);
            const float r = 30 + float(pick(60));
            std::vector<PointF> corners;
            const int count = 3 + int(pick(4));
            for (int k = 0; k < count; ++k) {
                const double angle = k * 2 * M_PI / count;
                corners.emplace_back(c.X + float(r * std::cos(angle)), c.Y + float(r * std::sin(angle)));
            }
            const int how = int(pick(4));
            const char* names[] = {"double click", "right click", "Escape", "another tool"};
            Edit(std::string("cave ended by ") + names[how], [&] {
                Tool(TOOL_CAVE);
                for (size_t k = 0; k + 1 < corners.size(); ++k)
                    Click(corners[k]);
                switch (how) {
                case 0:
                    DoubleClick(corners.back());
                    break;
                case 1:
                    Click(corners.back());
                    RightClick(corners.back());
                    break;
                case 2:
                    Click(corners.back());
                    Key(WXK_ESCAPE, wxEVT_CHAR);
                    break;
                default:
                    Click(corners.back());
                    Tool(TOOL_SELECT);
                    break;
                }
            });
            break;
        }
        case 12:
        case 13:
            Step(true);
            if (coin(2))
                Step(true);
            break;
        default:
            Step(false);
            break;
        }
    }
    // Back to the start and forward again.
    walk->Finish([&](bool undo) { Command(undo ? kUndo : kRedo); }, rounds);
}

// The first walk meets a refused point delete of a wall that held an
// opening (round 98); the second a wall drawn on from a wall of a room
// (round 183); the third the outline of a moved wall, which the history
// held as moved along rather than as its paths build it (round 134); the
// last two, over every action, a corridor drawn on into a second corridor,
// which takes in the first with its openings (round 185; rounds 153 and
// 179): they kept the first one's walls until a read gave them the
// second's, so a later step found the corridor changed (the undo after a
// branch in round 202; a point added to a wall and a wall drawn in rounds
// 243 and 245).
INSTANTIATE_TEST_SUITE_P(Seeded, DungeonEditWalks,
                         ::testing::Values(Walk{1, 110, 15}, Walk{2, 190, 15}, Walk{6, 135, 15}, Walk{40, 203},
                                           Walk{29, 246}),
                         [](const ::testing::TestParamInfo<Walk>& info) {
                             return "Seed" + std::to_string(info.param.seed);
                         });

}  // namespace dungeon_walk

namespace dungeon_walk {

// A map of 2400 x 1800 whose landmass holds 300 rooms in rows, each with a
// corridor running to the next: enough that the landmass keeps an index of
// where its children lie, which a click asks for those near the pointer.
class RoomsOnALandmass : public DungeonEditWalk {
protected:
    RoomsOnALandmass() { mapSize = wxSize(2400, 1800); }
    void SetUp() override
    {
        DungeonEditWalk::SetUp();
        if (HasFatalFailure())
            return;
        auto item = std::make_unique<CLandmassItem>();
        const RectF area(40, 40, float(mapSize.x - 80), float(mapSize.y - 80));
        item->GetPath()->AddRectangle(area);
        item->GetBasePath()->AddRectangle(area);
        doc->LendCacheCells(*item, true);
        item->SetId(CItem::NextId());
        item->RebuildSelectionBox();
        land = item.get();
        doc->GetDocVars().GetItems().push_back(std::move(item));
        for (int i = 0; i < 300; ++i) {
            const PointF at = Corner(i);
            for (CItem* child : {qlmtest::AddOverlandChild(*land, ItemType::ClosedArea,
                                                           {at, PointF(at.X + 60, at.Y), PointF(at.X + 60, at.Y + 45),
                                                            PointF(at.X, at.Y + 45)},
                                                           true),
                                 qlmtest::AddOverlandChild(*land, ItemType::Corridor,
                                                           {PointF(at.X + 40, at.Y + 22), PointF(at.X + 150, at.Y + 22)},
                                                           false)}) {
                const int32_t id = child->GetId();
                child->AttachRenderCache(doc->NewCacheCell());
                child->SetId(id);
            }
        }
        ASSERT_TRUE(doc->ResetUndo(50));
        view->TriggerScreenUpdate(DRAW_FULL, nullptr, PointF(-1, -1));
        qlmtest::Settle();
        walk.emplace(*doc);
    }
    static PointF Corner(int i) { return PointF(100.0f + float(i % 20) * 110, 100.0f + float(i / 20) * 110); }

    CLandmassItem* land = nullptr;
};

// The landmass keeps a room in its index with the doors it holds, which
// may stand out of its wall: a click there picks the door. That place
// follows the room's doors as they are added, moved along the wall and
// deleted, and as each of those is undone and redone: after every step a
// click on each door's part beyond its room, and on the places beyond the
// room where the doors stood, selects what a walk over every child selects
// (the topmost child hit, inside a room its door hit there; the landmass
// where no child is hit).
TEST_F(RoomsOnALandmass, ARoomIsFoundByItsDoorsAsTheyAreAddedMovedDeletedUndoneAndRedone)
{
    const PointF corner = Corner(47);
    std::vector<CItem*>& rooms = *land->GetChildrenOfType(int(ItemType::ClosedArea));
    CItem* room = rooms[47];
    // Close enough that a door's part beyond the wall spans many pixels.
    view->Commands().Zoom().ZoomAboutPoint(PointF(corner.X + 30, corner.Y + 22), 2);
    qlmtest::Settle();
    // A third and two thirds along the room's top wall.
    const auto onTop = [&](float share) { return PointF(corner.X + 60 * share, corner.Y); };

    // The doors the Opening Tool sets stand open, swung out of the room.
    const auto openOutward = [&] {
        CItem* working = view->GetInProgressItem(int(ItemType::DoorWindow));
        ASSERT_NE(working, nullptr);
        auto* door = ItemCast<CDoorWinItem>(working);
        CDoorWinProperties record = door->CopyProperties();
        record.SetDoorOpen(true);
        record.SetDoorFlipOpen(true);
        door->ApplyProperties(&record);
    };
    const auto contextAt = [&](const PointF& p) {
        CViewContext context = view->GetViewContext();
        context.ToolId = TOOL_SELECT;
        context.DownPoint = context.CursorPoint = p;
        return context;
    };
    // What a walk over every child of the landmass selects at p.
    const auto walked = [&](const PointF& p) -> CItem* {
        const CViewContext context = contextAt(p);
        std::vector<CItem*> children;
        land->CollectChildren(children);
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            CItem* child = *it;
            if (!child->IsShown() || !child->HitTestAtCursor(context))
                continue;
            // Inside a room, the last of its doors hit there.
            CItem* hit = child;
            if (child->GetType() == int(ItemType::ClosedArea))
                for (CItem* door : *CParentItem::AsParent(child)->GetChildrenOfType(int(ItemType::DoorWindow)))
                    if (door && door->HitTestAtCursor(context))
                        hit = door;
            return hit;
        }
        return land->HitTest(p, context) ? land : nullptr;
    };
    // The points of a door beyond its room's bounds where the door is hit.
    const auto beyondRoom = [&](CItem& door) {
        const RectF box = door.GetBounds(false), bounds = room->GetBounds(false);
        std::vector<PointF> out;
        for (float y = std::floor(box.Y); y < box.Y + box.Height; y += 1)
            for (float x = std::floor(box.X); x < box.X + box.Width; x += 1)
                if (!bounds.Contains(PointF(x, y)) && door.HitTestAtCursor(contextAt(PointF(x, y))))
                    out.emplace_back(x, y);
        return out;
    };
    // The map point the canvas's pixel at p stands for.
    const auto onPixel = [&](const PointF& p) {
        const wxPoint pixel = CanvasPoint(p);
        return view->DeviceToMap(PointF(float(pixel.x), float(pixel.y)));
    };
    // Every place beyond the room a door has stood.
    std::vector<PointF> stood;
    const auto clickAround = [&](const std::string& state) {
        SCOPED_TRACE(state);
        std::vector<PointF> points;
        for (CItem* door : *CParentItem::AsParent(room)->GetChildrenOfType(int(ItemType::DoorWindow))) {
            const std::vector<PointF> beyond = beyondRoom(*door);
            ASSERT_FALSE(beyond.empty()) << "a door stands out of its room";
            points.push_back(beyond[beyond.size() / 2]);
            points.push_back(beyond.front());
        }
        stood.insert(stood.end(), points.begin(), points.end());
        points.insert(points.end(), stood.begin(), stood.end());
        for (PointF p : points) {
            p = onPixel(p);
            CItem* expected = walked(p);
            // As after a few clicks: the landmass keeps its index again.
            std::vector<CItem*> near;
            for (int ask = 0; ask < 16 && (near.empty() || near.size() == size_t(land->GetChildCount())); ++ask) {
                near.clear();
                land->CollectChildrenToClick(p, contextAt(p), near);
            }
            ASSERT_LT(near.size(), size_t(land->GetChildCount())) << "the index is asked";
            Tool(TOOL_SELECT);
            Click(p);
            std::vector<CItem*> selected;
            for (CItem* item : AllChildren())
                if (item->IsSelected())
                    selected.push_back(item);
            if (land->IsSelected())
                selected.push_back(land);
            EXPECT_EQ(selected, expected ? std::vector<CItem*>{expected} : std::vector<CItem*>{})
                << "click at " << p.X << ", " << p.Y << ": the walk's type " << (expected ? expected->GetType() : -1)
                << ", the click's " << (selected.empty() ? -1 : selected.front()->GetType());
        }
    };
    const auto undoAndRedo = [&](const std::string& what) {
        Step(true);
        clickAround(what + " undone");
        Step(false);
        clickAround(what + " redone");
    };

    for (float share : {1.0f / 3, 2.0f / 3}) {
        Tool(TOOL_OPENING);
        openOutward();
        const PointF p = onTop(share);
        Edit("door added", [&] {
            Mouse(wxEVT_MOTION, p, false);
            Click(p);
        });
        clickAround("door added");
        undoAndRedo("door added");
    }
    const auto doors = [&] { return *CParentItem::AsParent(room)->GetChildrenOfType(int(ItemType::DoorWindow)); };
    ASSERT_EQ(doors().size(), 2u);
    // Where a door alone is picked: its part beyond the wall, away from the
    // other door's.
    const auto grip = [&](CItem& door) {
        for (const PointF& p : beyondRoom(door))
            if (walked(onPixel(p)) == &door)
                return onPixel(p);
        return door.GetPosition();
    };

    // The first door moved with the Transform tool along the wall, nearer
    // the corner.
    CItem* first = doors().front();
    const PointF from = grip(*first);
    const PointF was = first->GetPosition();
    ASSERT_TRUE(Select(first, from));
    Edit("door moved", [&] {
        Tool(TOOL_TRANSFORM);
        Drag(from, PointF(from.X - 14, from.Y));
    });
    ASSERT_NE(doors().front()->GetPosition().X, was.X) << "the door moved";
    clickAround("door moved");
    undoAndRedo("door moved");

    ASSERT_TRUE(Select(doors().back(), grip(*doors().back())));
    Edit("door deleted", [&] { Command(kDelete); });
    ASSERT_EQ(doors().size(), 1u);
    clickAround("door deleted");
    undoAndRedo("door deleted");
}

}  // namespace dungeon_walk
