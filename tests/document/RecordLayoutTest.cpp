#include "document/RecordLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <vector>

namespace {

using Entry = CPlaceList::Entry;

CPlaceList Build(const std::vector<Entry>& entries, const CPlaceList* like = nullptr)
{
    CPlaceList::CBuilder builder(like);
    for (const Entry& entry : entries)
        builder.Add(entry.id, entry.first, entry.second);
    return builder.Finish();
}

}  // namespace

// Random edits of a list of record places as the steps of a history make
// them (a record grows or shrinks and every place after it moves, a record
// is added or taken away, a record's children change in number), each
// version built like the one before: every version reads back exactly the
// entries of a plain list, forward and backward, is equal to the same
// entries built afresh, and holds apart from the version before only the
// few blocks around the edit.
TEST(PlaceList, EachVersionOfARandomWalkOfEditsReadsBackItsEntriesAndSharesTheBlocksTheEditMissed)
{
    std::mt19937 random(20261230);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    std::vector<Entry> flat;
    int32_t nextId = 1;
    uint32_t at = 40, runs = 0;
    for (int i = 0; i < 6000; ++i) {
        flat.push_back({nextId++, at, runs});
        at += 100 + uint32_t(pick(400));
        runs += uint32_t(pick(3));
    }
    CPlaceList list = Build(flat);
    ASSERT_GT(list.BlockCount(), 10u);
    // Moves the first place of every entry from k on by delta, the second
    // by runs.
    auto shift = [&](size_t k, int64_t delta, int64_t moved) {
        for (size_t i = k; i < flat.size(); ++i) {
            flat[i].first = uint32_t(int64_t(flat[i].first) + delta);
            flat[i].second = uint32_t(int64_t(flat[i].second) + moved);
        }
    };
    for (int round = 0; round < 300; ++round) {
        const size_t k = pick(flat.size());
        const int what = int(pick(5));
        switch (what) {
        case 0:  // a record grows
            shift(k + 1, 1 + int64_t(pick(50)), 0);
            break;
        case 1:  // a record shrinks
            if (k + 1 < flat.size())
                shift(k + 1, -int64_t(std::min<uint32_t>(flat[k + 1].first - flat[k].first - 1, 30)), 0);
            break;
        case 2: {  // a record added
            const uint32_t first = flat[k].first;
            flat.insert(flat.begin() + std::ptrdiff_t(k), {nextId++, first, flat[k].second});
            shift(k + 1, 77, 0);
            break;
        }
        case 3:  // a record taken away
            if (k + 1 < flat.size()) {
                const int64_t length = int64_t(flat[k + 1].first) - int64_t(flat[k].first);
                flat.erase(flat.begin() + std::ptrdiff_t(k));
                shift(k, -length, 0);
            }
            break;
        default:  // a record takes a child
            shift(k + 1, 25, 1);
            break;
        }
        CPlaceList next = Build(flat, &list);
        ASSERT_EQ(next.Size(), flat.size()) << round;
        const CPlaceList::CReader reader(next);
        for (size_t i = 0; i < flat.size(); ++i)
            ASSERT_EQ(reader.At(i), flat[i]) << "round " << round << ", entry " << i;
        for (size_t i = flat.size(); i-- > 0;)
            ASSERT_EQ(reader.At(i), flat[i]) << "round " << round << ", entry " << i << " read backward";
        ASSERT_TRUE(next == Build(flat)) << round;
        EXPECT_LE(next.BlocksApartFrom(list), 2u) << "round " << round << ", edit " << what;
        list = std::move(next);
    }
    // Lists that differ in one entry are not equal, however their blocks fall.
    std::vector<Entry> other = flat;
    other[other.size() / 2].second += 1;
    EXPECT_FALSE(Build(other, &list) == list);
    EXPECT_FALSE(Build(other) == list);
}

// Versions of a list of children's places from a random walk of edits (a
// record grows, one is added, taken away or moved elsewhere), each built like
// the one before, paired over ranges that cut blocks: every pair has the
// same id and length on both sides, each run lies as its partners do, no
// entry pairs twice, and every entry whose id the other range holds with the
// same length is paired.
TEST(PlaceList, PairingTwoVersionsPairsEveryEntryTheOtherHoldsAlikeAndNoOtherOne)
{
    std::mt19937 random(20261231);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    std::vector<Entry> flat;
    int32_t nextId = 1;
    uint32_t at = 0;
    for (int i = 0; i < 3000; ++i) {
        const uint32_t length = 50 + uint32_t(pick(100));
        flat.push_back({nextId++, at, at + length});
        at += length + (pick(40) == 0 ? 4 : 0);  // now and then a count between lists
    }
    auto lengthOf = [](const Entry& e) { return e.second - e.first; };
    auto shift = [&](std::vector<Entry>& entries, size_t k, int64_t delta) {
        for (size_t i = k; i < entries.size(); ++i) {
            entries[i].first = uint32_t(int64_t(entries[i].first) + delta);
            entries[i].second = uint32_t(int64_t(entries[i].second) + delta);
        }
    };
    CPlaceList list = Build(flat);
    for (int round = 0; round < 200; ++round) {
        std::vector<Entry> next = flat;
        for (int edits = 1 + int(pick(3)); edits-- > 0;) {
            const size_t k = pick(next.size() - 1);
            switch (pick(4)) {
            case 0:  // a record grows
                next[k].second += 7;
                shift(next, k + 1, 7);
                break;
            case 1: {  // a record added
                const uint32_t first = next[k].first;
                next.insert(next.begin() + std::ptrdiff_t(k), {nextId++, first, first + 60});
                shift(next, k + 1, 60);
                break;
            }
            case 2: {  // a record taken away
                const int64_t length = int64_t(next[k + 1].first) - int64_t(next[k].first);
                next.erase(next.begin() + std::ptrdiff_t(k));
                shift(next, k, -length);
                break;
            }
            default: {  // a record moved elsewhere, as long as it was
                const Entry moved = next[k];
                const int64_t length = int64_t(next[k + 1].first) - int64_t(moved.first);
                next.erase(next.begin() + std::ptrdiff_t(k));
                shift(next, k, -length);
                const size_t to = pick(next.size());
                const uint32_t first = next[to].first;
                next.insert(next.begin() + std::ptrdiff_t(to), {moved.id, first, first + lengthOf(moved)});
                shift(next, to + 1, length);
                break;
            }
            }
        }
        const CPlaceList built = Build(next, &list);
        // Ranges that begin and end within blocks, and whole lists.
        const size_t aFrom = round % 2 ? pick(100) : 0, aTo = next.size() - (round % 2 ? pick(100) : 0);
        const size_t bFrom = round % 2 ? pick(100) : 0, bTo = flat.size() - (round % 2 ? pick(100) : 0);
        std::vector<int> aPaired(next.size()), bPaired(flat.size());
        CPlaceList::PairAlike(built, aFrom, aTo, list, bFrom, bTo, [&](size_t ia, size_t ib, size_t count) {
            ASSERT_GE(ia, aFrom);
            ASSERT_LE(ia + count, aTo);
            ASSERT_GE(ib, bFrom);
            ASSERT_LE(ib + count, bTo);
            for (size_t m = 0; m < count; ++m) {
                const Entry& a = next[ia + m];
                const Entry& b = flat[ib + m];
                ASSERT_EQ(a.id, b.id) << "round " << round;
                ASSERT_EQ(a.first - next[ia].first, b.first - flat[ib].first) << "round " << round;
                ASSERT_EQ(lengthOf(a), lengthOf(b)) << "round " << round;
                ++aPaired[ia + m];
                ++bPaired[ib + m];
            }
        });
        std::map<int32_t, size_t> inB;
        for (size_t i = bFrom; i < bTo; ++i)
            inB[flat[i].id] = i;
        for (size_t i = 0; i < next.size(); ++i) {
            const auto found = inB.find(next[i].id);
            const bool pairable = i >= aFrom && i < aTo && found != inB.end() &&
                                  lengthOf(flat[found->second]) == lengthOf(next[i]);
            ASSERT_EQ(aPaired[i], pairable ? 1 : 0) << "round " << round << ", entry " << i;
        }
        for (size_t i = 0; i < flat.size(); ++i)
            ASSERT_LE(bPaired[i], 1) << "round " << round << ", entry " << i;
        flat = std::move(next);
        list = built;
    }
}

// Runs of a list's entries moved as a record before them grew or shrank
// (the first places by one shift, the second by another, as a record's
// bytes and the count of its children's runs move apart), added among
// entries added one by one: the list holds the same entries and the same
// blocks, shared with the first list alike, as one built entry by entry.
TEST(PlaceList, EntriesMovedInRunsMakeTheListThatAddingThemOneByOneMakes)
{
    std::vector<Entry> flat;
    for (int32_t id = 1; id <= 5000; ++id)
        flat.push_back({id, uint32_t(id) * 50, uint32_t(id) * 50 + 40});
    const CPlaceList like = Build(flat);
    struct Run {
        size_t from, count;
        int32_t shift;
        int32_t secondShift;
    };
    const struct Case {
        const char* name;
        std::vector<Run> runs;  // between them, one new entry
    } cases[] = {
        {"all in one run, unmoved", {{0, 5000, 0, 0}}},
        {"an entry grown in the middle", {{0, 2500, 0, 0}, {2501, 2499, 7, 7}}},
        {"an entry shrunk near the start, runs of one", {{0, 1, 0, 0}, {2, 1, -3, -3}, {3, 4997, -3, -3}}},
        {"entries taken away in short runs",
         {{0, 17, 0, 0}, {40, 20, -90, -90}, {61, 900, -90, -90}, {1000, 4000, 11, 11}}},
        {"the last entries only", {{4990, 10, 5, 5}}},
        {"the second places moved apart from the first",
         {{0, 1200, 0, 0}, {1201, 1799, 64, -2}, {3000, 17, 64, 3}, {3017, 1983, -5, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Entry> expected;
        CPlaceList::CBuilder moved(&like);
        int32_t nextId = 10000;
        for (const Run& run : c.runs) {
            for (size_t k = run.from; k < run.from + run.count; ++k)
                expected.push_back(
                    {flat[k].id, flat[k].first + uint32_t(run.shift), flat[k].second + uint32_t(run.secondShift)});
            if (run.shift == run.secondShift)
                moved.AddMoved(run.from, run.count, uint32_t(run.shift));
            else
                moved.AddMoved(run.from, run.count, uint32_t(run.shift), uint32_t(run.secondShift));
            expected.push_back({nextId, 300000, 300010});
            moved.Add(nextId++, 300000, 300010);
        }
        const CPlaceList made = moved.Finish();
        const CPlaceList oneByOne = Build(expected, &like);
        EXPECT_TRUE(made == oneByOne);
        EXPECT_EQ(made.Size(), expected.size());
        EXPECT_EQ(made.BlockCount(), oneByOne.BlockCount());
        EXPECT_EQ(made.BlocksApartFrom(like), oneByOne.BlocksApartFrom(like));
        const CPlaceList::CReader reader(made);
        for (size_t k = 0; k < expected.size(); ++k)
            ASSERT_EQ(reader.At(k), expected[k]) << k;
    }
}

// Ids looked for in a list of ids mostly in order, some repeated, some out
// of order and some absent: each is found at every index that holds it, in
// order, as a walk of the whole list finds it, and the first of them is the
// one Find gives.
TEST(PlaceList, AnIdIsFoundAtEveryIndexThatHoldsItAsAWalkOfTheListFindsIt)
{
    std::mt19937 random(20261231);
    std::vector<Entry> flat;
    for (int32_t i = 0; i < 6000; ++i) {
        int32_t id = 10 + i * 3;
        if (i % 97 == 0)
            id = int32_t(random() % 18000);  // out of order, maybe a repeat
        flat.push_back({id, uint32_t(i) * 20, uint32_t(i)});
    }
    const CPlaceList list = Build(flat);
    ASSERT_GT(list.BlockCount(), 10u);
    for (int32_t id = -2; id < 18040; ++id) {
        std::vector<size_t> walked, found;
        for (size_t k = 0; k < flat.size(); ++k)
            if (flat[k].id == id)
                walked.push_back(k);
        list.ForEachIndexOf(id, [&](size_t k) {
            found.push_back(k);
            return true;
        });
        ASSERT_EQ(found, walked) << id;
        const std::optional<size_t> first = list.Find(id);
        ASSERT_EQ(first.has_value(), !walked.empty()) << id;
        if (first)
            ASSERT_EQ(*first, walked.front()) << id;
    }
}

// Lists with and without entries out of order, within a block, across
// blocks and where moved places wrap past the greatest position: a walk of
// the edges that takes as known what a block's flags say finds an entry
// below the one before it exactly when a walk of every entry does, for the
// first positions and for the second ones, and sees every block's first
// and last entries.
TEST(PlaceList, AWalkOfTheEdgesFindsWhatAWalkOfEveryEntryFindsOutOfOrder)
{
    auto ordered = [](int n, uint32_t from) {
        std::vector<Entry> flat;
        for (int i = 0; i < n; ++i)
            flat.push_back({i + 1, from + uint32_t(i) * 30, uint32_t(i / 500)});
        return flat;
    };
    std::vector<Entry> inner = ordered(4000, 0);
    inner[1234].first = inner[1233].first - 5;
    std::vector<Entry> fallsBack = ordered(4000, 0);
    for (size_t k = 2000; k < fallsBack.size(); ++k)
        fallsBack[k].first -= 40;
    std::vector<Entry> wraps = ordered(4000, UINT32_MAX - 60000);
    std::vector<Entry> secondDips = ordered(4000, 0);
    secondDips[2345].second = secondDips[2344].second - 1;
    std::vector<Entry> secondRises = ordered(4000, 0);
    secondRises[3001].second += 3;
    const std::vector<Entry> base = ordered(4000, 0);
    const CPlaceList like = Build(base);
    CPlaceList::CBuilder movedPastTop(&like);
    movedPastTop.AddMoved(0, 2000, 0);
    movedPastTop.AddMoved(2000, 2000, UINT32_MAX - 30000);
    const struct Case {
        const char* name;
        CPlaceList list;
    } cases[] = {
        {"in order", Build(base)},
        {"one entry below the one before within a block", Build(inner)},
        {"every entry from the middle on a little lower", Build(fallsBack)},
        {"places that wrap past the greatest", Build(wraps)},
        {"blocks moved past the greatest", movedPastTop.Finish()},
        {"a second position below the one before", Build(secondDips)},
        {"a second position above the one after", Build(secondRises)},
    };
    auto inOrder = [](const std::vector<Entry>& walked, bool firsts) {
        for (size_t k = 1; k < walked.size(); ++k)
            if ((firsts ? walked[k].first < walked[k - 1].first : walked[k].second < walked[k - 1].second))
                return false;
        return true;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Entry> all = c.list.Entries();
        for (const bool firsts : {true, false}) {
            std::vector<Entry> edges;
            c.list.ForEachEdge(firsts ? CPlaceList::kFirstsForward : CPlaceList::kSecondsSame,
                               [&](const Entry& entry) { edges.push_back(entry); });
            EXPECT_EQ(inOrder(edges, firsts), inOrder(all, firsts)) << (firsts ? "firsts" : "seconds");
            ASSERT_FALSE(edges.empty());
            EXPECT_EQ(edges.front(), all.front());
            EXPECT_EQ(edges.back(), all.back());
            EXPECT_LT(edges.size(), all.size());
            // Every entry the walk gives is the list's, in order.
            size_t k = 0;
            for (const Entry& entry : edges) {
                while (k < all.size() && !(all[k] == entry))
                    ++k;
                ASSERT_LT(k, all.size());
            }
        }
    }
}
