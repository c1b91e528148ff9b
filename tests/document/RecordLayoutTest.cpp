#include "document/RecordLayout.h"

#include <gtest/gtest.h>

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
