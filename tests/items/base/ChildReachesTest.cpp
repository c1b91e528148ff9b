#include "items/base/ChildReaches.h"

#include "items/region/RegionItem.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <vector>

using Gdiplus::RectF;

namespace {

// Three lists of children, each child with the rectangle it reaches, kept
// as a parent keeps them; the index follows them as a repaint uses it.
struct Family {
    std::vector<std::vector<CItem*>> lists{3};
    std::vector<std::unique_ptr<CItem>> made;
    std::map<CItem*, RectF> reach;
    CChildReaches index;

    CItem* NewChild(const RectF& r)
    {
        made.push_back(std::make_unique<CRegionItem>());
        reach[made.back().get()] = r;
        return made.back().get();
    }
    void Sync()
    {
        index.Sync(lists, [this](uint32_t, CItem* child) { return reach.at(child); });
    }
    // What a repaint over the areas visits: the entries found, each placed
    // again where its child reaches now.
    std::vector<CItem*> Visit(const std::vector<RectF>& areas)
    {
        Sync();
        std::vector<uint32_t> found;
        index.Query(areas, found);
        std::vector<CItem*> children;
        for (uint32_t entry : found) {
            const CChildReaches::Entry& e = index.At(entry);
            EXPECT_EQ(lists[e.list][e.index], e.child);
            index.Place(entry, reach.at(e.child));
            children.push_back(e.child);
        }
        return children;
    }
    // What testing every child one by one finds, in the lists' order.
    std::vector<CItem*> EveryMeeting(const std::vector<RectF>& areas) const
    {
        std::vector<CItem*> children;
        for (const auto& list : lists)
            for (CItem* child : list)
                if (child)
                    for (const RectF& area : areas)
                        if (CRectGrid::Meet(reach.at(child), area)) {
                            children.push_back(child);
                            break;
                        }
        return children;
    }
};

}  // namespace

// Children added at either end and amid a list, taken away singly and in
// runs, replaced in place, moved far and near (each followed by a repaint
// over where the changed child was and is), and null places: every query
// answers what a test of every child answers, in the drawing order.
TEST(ChildReaches, AQueryFindsWhatTestingEveryChildFindsThroughRandomEdits)
{
    std::mt19937 random(126);
    auto coordinate = [&](float span) { return std::uniform_real_distribution<float>(-40, span)(random); };
    auto someRect = [&] {
        const float side = std::uniform_real_distribution<float>(1, 300)(random);
        return RectF(coordinate(2000), coordinate(1500), side, side * 0.7f);
    };
    Family family;
    family.index.Reset(2000, 1500);
    for (int i = 0; i < 60; ++i)
        family.lists[size_t(i % 3)].push_back(family.NewChild(someRect()));
    family.lists[1].push_back(nullptr);
    family.Sync();

    for (int step = 0; step < 400; ++step) {
        auto& list = family.lists[random() % 3];
        const size_t at = list.empty() ? 0 : random() % list.size();
        std::vector<RectF> areas;
        switch (random() % 6) {
        case 0:  // one added anywhere, the end included
            list.insert(list.begin() + std::ptrdiff_t(random() % (list.size() + 1)), family.NewChild(someRect()));
            break;
        case 1:  // a run taken away
            if (!list.empty())
                list.erase(list.begin() + std::ptrdiff_t(at),
                           list.begin() + std::ptrdiff_t(std::min(list.size(), at + 1 + random() % 3)));
            break;
        case 2:  // one replaced by a new child in its place
            if (!list.empty() && list[at])
                list[at] = family.NewChild(someRect());
            break;
        default:  // one moved or resized, repainted where it was and is
            if (!list.empty() && list[at]) {
                RectF& r = family.reach.at(list[at]);
                areas.push_back(r);
                r = random() % 2 ? someRect() : RectF(r.X + 7, r.Y - 5, r.Width + 3, r.Height);
                areas.push_back(r);
                family.Visit(areas);
            }
            break;
        }
        std::vector<RectF> asked{someRect(), someRect()};
        ASSERT_EQ(family.Visit(asked), family.EveryMeeting(asked)) << "step " << step;
    }
    size_t children = 0;
    for (const auto& list : family.lists)
        for (CItem* child : list)
            children += child != nullptr;
    EXPECT_EQ(family.index.GetCount(), children + 1) << "the null place is kept, the children gone are not";
}
