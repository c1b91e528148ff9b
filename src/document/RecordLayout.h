// Where the records of an undo snapshot lie, kept so that the states of the
// history share what did not change.
//
// A list of places is a run of entries, each an id with two positions, held
// in blocks. Within a block the positions count from those of its first
// entry, and the list places each block at the positions of that entry: a
// record that grows moves the places of the blocks after it, not their
// entries. A block ends after an entry whose id picks an end (about one in
// 256, none sooner than 16 entries on, none later than 1,024), so an entry
// added or taken away changes its own block only. A list built like another
// one takes that one's block wherever it holds the same entries: a step that
// changed the size of one record among 50,000 stores one block and the list
// of blocks, not a list of every record. Each block knows the least and the
// greatest id it holds, so that an id is looked for in the blocks that may
// hold it (ids given in order fall into blocks of their own ranges).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class CPlaceList {
public:
    struct Entry {
        int32_t id = 0;
        uint32_t first = 0;
        uint32_t second = 0;
        bool operator==(const Entry&) const = default;
    };

    static constexpr size_t kMinBlock = 16;
    static constexpr size_t kMaxBlock = 1024;

    size_t Size() const { return m_size; }
    size_t BlockCount() const { return m_blocks.size(); }
    // How many blocks of this list other does not hold: what this one keeps
    // of its own beside other.
    size_t BlocksApartFrom(const CPlaceList& other) const
    {
        std::unordered_set<const Block*> theirs;
        for (const Placed& placed : other.m_blocks)
            theirs.insert(placed.block.get());
        return static_cast<size_t>(std::count_if(m_blocks.begin(), m_blocks.end(), [&](const Placed& placed) {
            return !theirs.contains(placed.block.get());
        }));
    }
    // Calls visit with the index of each entry with the id, in order,
    // looking into the blocks whose range of ids holds it; visit answers
    // whether to go on.
    template <class Visit>
    void ForEachIndexOf(int32_t id, Visit&& visit) const
    {
        for (const Placed& placed : m_blocks) {
            const Block& block = *placed.block;
            if (id < block.minId || id > block.maxId)
                continue;
            for (size_t e = 0; e < block.entries.size(); ++e)
                if (block.entries[e].id == id && !visit(placed.start + e))
                    return;
        }
    }
    // The index of the first entry with the id.
    std::optional<size_t> Find(int32_t id) const
    {
        std::optional<size_t> found;
        ForEachIndexOf(id, [&](size_t k) {
            found = k;
            return false;
        });
        return found;
    }
    // The same entries in the same order, however the blocks fall.
    bool operator==(const CPlaceList& other) const;
    // The bytes of the list of blocks, and of those of its blocks that are
    // not in counted yet (which takes them).
    size_t Memory(std::unordered_set<const void*>& counted) const;

    // Calls visit with each entry in order.
    template <class Visit>
    void ForEach(Visit&& visit) const
    {
        ForEachIn(0, m_size, visit);
    }
    // Calls visit with each entry from index from up to to, in order, block
    // by block.
    template <class Visit>
    void ForEachIn(size_t from, size_t to, Visit&& visit) const
    {
        to = std::min(to, m_size);
        if (from >= to)
            return;
        const auto above = std::upper_bound(m_blocks.begin(), m_blocks.end(), from,
                                            [](size_t index, const Placed& placed) { return index < placed.start; });
        for (auto b = above - 1; b != m_blocks.end() && b->start < to; ++b) {
            const std::vector<Entry>& entries = b->block->entries;
            const size_t hi = std::min(entries.size(), to - b->start);
            for (size_t e = from > b->start ? from - b->start : 0; e < hi; ++e) {
                Entry entry = entries[e];
                entry.first += b->first;
                entry.second += b->second;
                visit(entry);
            }
        }
    }
    // What a walk of the edges may take as known of a block's entries
    // between its first and its last.
    enum EdgeWalk : unsigned {
        // Their first positions go forward from the first's to the last's.
        kFirstsForward = 1,
        // Their second positions are the first's.
        kSecondsSame = 2,
    };
    // Calls visit with each entry in order, leaving out those between the
    // first and the last entry of every block of which all that known says
    // holds: a walk that checks each entry against the one before it costs
    // what the list's blocks cost where the entries are as known.
    template <class Visit>
    void ForEachEdge(unsigned known, Visit&& visit) const
    {
        for (const Placed& placed : m_blocks) {
            const Block& block = *placed.block;
            const std::vector<Entry>& entries = block.entries;
            // Moved so that some wrap past the greatest position, the last
            // lies below the first: the walk still sees them out of order.
            const bool skip = entries.size() > 2 && (!(known & kFirstsForward) || block.firstsForward) &&
                              (!(known & kSecondsSame) || block.oneSecond);
            for (size_t e = 0; e < entries.size(); e = skip && e == 0 ? entries.size() - 1 : e + 1) {
                Entry entry = entries[e];
                entry.first += placed.first;
                entry.second += placed.second;
                visit(entry);
            }
        }
    }
    // The entries in order, with room for spare more.
    std::vector<Entry> Entries(size_t spare = 0) const
    {
        std::vector<Entry> entries(m_size + spare);
        Entry* out = entries.data();
        for (const Placed& placed : m_blocks)
            for (const Entry& entry : placed.block->entries)
                *out++ = {entry.id, entry.first + placed.first, entry.second + placed.second};
        entries.resize(m_size);
        return entries;
    }

    class CReader;
    class CBuilder;

    // Pairs the entries of a from aFrom to aTo with the entries of b from
    // bFrom to bTo that hold the same ids and lie alike: calls pair(ia, ib,
    // count) for runs of count entries from ia in a that have the ids of
    // those from ib in b, each as far from the run's first as its partner
    // is, in the order of a. A block that both lists hold pairs as a whole
    // (as far as both ranges take it), without a look at its entries; the
    // entries of the other blocks pair one by one by id, when they are as
    // long (second - first) as their partners. So the cost follows the
    // blocks of the ranges and the entries of the blocks that changed.
    template <class Pair>
    static void PairAlike(const CPlaceList& a, size_t aFrom, size_t aTo, const CPlaceList& b, size_t bFrom,
                          size_t bTo, Pair&& pair);

private:
    struct Block {
        std::vector<Entry> entries;
        int32_t minId = 0;
        int32_t maxId = 0;
        // The first positions go forward within the block, and the second
        // ones are all the same.
        bool firstsForward = false;
        bool oneSecond = false;
    };
    static std::shared_ptr<const Block> MakeBlock(std::vector<Entry> entries)
    {
        Block block{std::move(entries)};
        const auto [least, greatest] = std::minmax_element(
            block.entries.begin(), block.entries.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
        if (least != block.entries.end()) {
            block.minId = least->id;
            block.maxId = greatest->id;
        }
        block.firstsForward = std::is_sorted(block.entries.begin(), block.entries.end(),
                                             [](const Entry& a, const Entry& b) { return a.first < b.first; });
        block.oneSecond = std::all_of(block.entries.begin(), block.entries.end(), [&](const Entry& entry) {
            return entry.second == block.entries.front().second;
        });
        return std::make_shared<const Block>(std::move(block));
    }
    struct Placed {
        std::shared_ptr<const Block> block;
        // The index of its first entry, and that entry's positions.
        size_t start = 0;
        uint32_t first = 0;
        uint32_t second = 0;
        bool operator==(const Placed&) const = default;
    };
    // Whether an entry with the id may end a block.
    static bool EndsBlock(int32_t id)
    {
        uint32_t h = static_cast<uint32_t>(id) * 0x9E3779B1u;
        h ^= h >> 15;
        h *= 0x85EBCA77u;
        h ^= h >> 13;
        return (h & 0xFFu) == 0;
    }

    std::vector<Placed> m_blocks;
    size_t m_size = 0;
};

// Reads the entries of a list by index; indices asked for mostly go forward.
class CPlaceList::CReader {
public:
    explicit CReader(const CPlaceList& list) : m_list(list) {}
    // The entry at k (below Size()).
    Entry At(size_t k) const
    {
        const Placed& placed = m_list.m_blocks[Find(k)];
        Entry entry = placed.block->entries[k - placed.start];
        entry.first += placed.first;
        entry.second += placed.second;
        return entry;
    }

private:
    size_t Find(size_t k) const
    {
        const std::vector<Placed>& blocks = m_list.m_blocks;
        if (m_hint < blocks.size() && blocks[m_hint].start <= k) {
            if (k < blocks[m_hint].start + blocks[m_hint].block->entries.size())
                return m_hint;
            if (m_hint + 1 < blocks.size() && k < blocks[m_hint + 1].start + blocks[m_hint + 1].block->entries.size())
                return ++m_hint;
        }
        const auto above = std::upper_bound(blocks.begin(), blocks.end(), k,
                                            [](size_t index, const Placed& placed) { return index < placed.start; });
        m_hint = static_cast<size_t>(above - blocks.begin()) - 1;
        return m_hint;
    }

    const CPlaceList& m_list;
    mutable size_t m_hint = 0;
};

// Makes a list entry by entry, taking the blocks of like (if any) that hold
// the same entries as those made.
class CPlaceList::CBuilder {
public:
    explicit CBuilder(const CPlaceList* like = nullptr) : m_like(like) { m_open.reserve(kMaxBlock); }
    void Add(int32_t id, uint32_t first, uint32_t second)
    {
        if (m_open.empty()) {
            m_first = first;
            m_second = second;
        }
        // Unsigned: a position below the block's first wraps and comes back.
        m_open.push_back({id, first - m_first, second - m_second});
        if (m_open.size() >= kMaxBlock || (m_open.size() >= kMinBlock && EndsBlock(id)))
            Seal();
    }
    // Adds the count entries of like from its index from, each at its
    // places there moved by shift (unsigned, as Add takes them). A block of
    // like that they hold whole, where this list begins a block, goes in as
    // it is, without a look at its entries: entry by entry this list would
    // end the block where like does and take like's.
    void AddMoved(size_t from, size_t count, uint32_t shift) { AddMoved(from, count, shift, shift); }
    // The same with the first positions moved by shiftFirst and the second
    // ones by shiftSecond.
    void AddMoved(size_t from, size_t count, uint32_t shiftFirst, uint32_t shiftSecond)
    {
        const std::vector<Placed>& blocks = m_like->m_blocks;
        while (count > 0) {
            const size_t b = LikeBlockAt(from);
            const Placed& placed = blocks[b];
            const std::vector<Entry>& entries = placed.block->entries;
            const size_t within = from - placed.start;
            if (m_open.empty() && within == 0 && entries.size() <= count && EndsAsBuilt(entries)) {
                Placed moved = placed;
                moved.start = m_list.m_size;
                moved.first += shiftFirst;
                moved.second += shiftSecond;
                m_list.m_size += entries.size();
                m_list.m_blocks.push_back(std::move(moved));
                m_nextLike = b + 1;
                from += entries.size();
                count -= entries.size();
                continue;
            }
            const size_t n = std::min(count, entries.size() - within);
            for (size_t e = within; e < within + n; ++e)
                Add(entries[e].id, entries[e].first + placed.first + shiftFirst,
                    entries[e].second + placed.second + shiftSecond);
            from += n;
            count -= n;
        }
    }
    // The entries added so far.
    size_t Size() const { return m_list.m_size + m_open.size(); }
    CPlaceList Finish()
    {
        Seal();
        m_list.m_blocks.shrink_to_fit();
        return std::move(m_list);
    }

private:
    void Seal()
    {
        if (m_open.empty())
            return;
        Placed placed;
        placed.start = m_list.m_size;
        placed.first = m_first;
        placed.second = m_second;
        placed.block = Shared();
        // A block of its own holds just its entries; the open ones keep
        // their room for the next.
        if (!placed.block)
            placed.block = MakeBlock(std::vector<Entry>(m_open.begin(), m_open.end()));
        m_list.m_size += placed.block->entries.size();
        m_list.m_blocks.push_back(std::move(placed));
        m_open.clear();
    }
    // A block of like holding the open entries: the one after the last
    // taken, or one that starts with the same id.
    std::shared_ptr<const Block> Shared()
    {
        if (!m_like || m_like->m_blocks.empty())
            return nullptr;
        const std::vector<Placed>& blocks = m_like->m_blocks;
        auto holds = [this](const Block& block) { return block.entries == m_open; };
        if (m_nextLike < blocks.size() && holds(*blocks[m_nextLike].block))
            return blocks[m_nextLike++].block;
        if (m_likeByFirstId.empty())
            for (size_t i = 0; i < blocks.size(); ++i)
                m_likeByFirstId.emplace(blocks[i].block->entries.front().id, i);
        const auto found = m_likeByFirstId.find(m_open.front().id);
        if (found == m_likeByFirstId.end() || !holds(*blocks[found->second].block))
            return nullptr;
        m_nextLike = found->second + 1;
        return blocks[found->second].block;
    }

    // Whether adding a block's entries one by one would end it where it
    // ends (like's last block may end for want of entries).
    static bool EndsAsBuilt(const std::vector<Entry>& entries)
    {
        return entries.size() == kMaxBlock || (entries.size() >= kMinBlock && EndsBlock(entries.back().id));
    }
    // The block of like holding its entry at index (below its size).
    size_t LikeBlockAt(size_t index)
    {
        const std::vector<Placed>& blocks = m_like->m_blocks;
        auto holds = [&](size_t b) {
            return b < blocks.size() && blocks[b].start <= index &&
                   index < blocks[b].start + blocks[b].block->entries.size();
        };
        if (!holds(m_atLike) && !holds(++m_atLike)) {
            const auto above = std::upper_bound(blocks.begin(), blocks.end(), index,
                                                [](size_t k, const Placed& placed) { return k < placed.start; });
            m_atLike = static_cast<size_t>(above - blocks.begin()) - 1;
        }
        return m_atLike;
    }

    const CPlaceList* m_like;
    std::unordered_map<int32_t, size_t> m_likeByFirstId;
    size_t m_nextLike = 0;
    size_t m_atLike = 0;
    CPlaceList m_list;
    std::vector<Entry> m_open;
    uint32_t m_first = 0;
    uint32_t m_second = 0;
};

inline bool CPlaceList::operator==(const CPlaceList& other) const
{
    if (m_size != other.m_size)
        return false;
    // Blocks at the same places compare block by block: a block placed
    // alike is the same, any other is looked at entry by entry.
    auto aligned = [&] {
        if (m_blocks.size() != other.m_blocks.size())
            return false;
        for (size_t i = 0; i < m_blocks.size(); ++i)
            if (m_blocks[i].start != other.m_blocks[i].start ||
                m_blocks[i].block->entries.size() != other.m_blocks[i].block->entries.size())
                return false;
        return true;
    };
    if (aligned()) {
        for (size_t i = 0; i < m_blocks.size(); ++i) {
            const Placed& mine = m_blocks[i];
            const Placed& theirs = other.m_blocks[i];
            if (mine == theirs)
                continue;
            for (size_t e = 0; e < mine.block->entries.size(); ++e) {
                const Entry& a = mine.block->entries[e];
                const Entry& b = theirs.block->entries[e];
                if (a.id != b.id || a.first + mine.first != b.first + theirs.first ||
                    a.second + mine.second != b.second + theirs.second)
                    return false;
            }
        }
        return true;
    }
    const CReader theirs(other);
    size_t k = 0;
    bool same = true;
    ForEach([&](const Entry& entry) { same = same && entry == theirs.At(k++); });
    return same;
}

template <class Pair>
void CPlaceList::PairAlike(const CPlaceList& a, size_t aFrom, size_t aTo, const CPlaceList& b, size_t bFrom,
                           size_t bTo, Pair&& pair)
{
    aTo = std::min(aTo, a.m_size);
    bTo = std::min(bTo, b.m_size);
    if (aFrom >= aTo || bFrom >= bTo)
        return;
    // The blocks of a list that meet a range, from the one holding its
    // first entry.
    auto firstBlock = [](const CPlaceList& list, size_t from) {
        const auto above = std::upper_bound(list.m_blocks.begin(), list.m_blocks.end(), from,
                                            [](size_t index, const Placed& placed) { return index < placed.start; });
        return static_cast<size_t>(above - list.m_blocks.begin()) - 1;
    };
    // The part of a block within a range, as indices within the block.
    auto within = [](const Placed& placed, size_t from, size_t to) {
        const size_t size = placed.block->entries.size();
        const size_t lo = from > placed.start ? std::min(from - placed.start, size) : 0;
        const size_t hi = to > placed.start ? std::min(to - placed.start, size) : 0;
        return std::pair{lo, std::max(lo, hi)};
    };
    const size_t bFirst = firstBlock(b, bFrom);
    // The blocks of b's range and their places, sorted by block (a block
    // held twice by its first place) to be found by halving: one
    // allocation, where a map would make one for each.
    constexpr std::less<const Block*> before;
    std::vector<std::pair<const Block*, size_t>> bBlocks;
    for (size_t i = bFirst; i < b.m_blocks.size() && b.m_blocks[i].start < bTo; ++i)
        bBlocks.emplace_back(b.m_blocks[i].block.get(), i);
    std::sort(bBlocks.begin(), bBlocks.end(), [&](const auto& x, const auto& y) {
        return before(x.first, y.first) || (x.first == y.first && x.second < y.second);
    });
    const auto findBlock = [&](const Block* block) {
        const auto at =
            std::lower_bound(bBlocks.begin(), bBlocks.end(), block,
                             [&](const auto& entry, const Block* sought) { return before(entry.first, sought); });
        return at != bBlocks.end() && at->first == block ? at : bBlocks.end();
    };
    // The entries of each block of b paired whole, as indices within it.
    std::vector<std::pair<size_t, size_t>> bPaired(bBlocks.size(), {0, 0});
    struct Paired {
        size_t ia, ib, count;
        // How far the entries of a lie from those of b.
        int64_t shift;
    };
    std::vector<Paired> runs;
    std::vector<size_t> aLeft;
    for (size_t i = firstBlock(a, aFrom); i < a.m_blocks.size() && a.m_blocks[i].start < aTo; ++i) {
        const Placed& placed = a.m_blocks[i];
        const auto [lo, hi] = within(placed, aFrom, aTo);
        size_t pairedLo = lo, pairedHi = lo;
        if (const auto found = findBlock(placed.block.get()); found != bBlocks.end()) {
            std::pair<size_t, size_t>& taken = bPaired[found->second - bFirst];
            const Placed& theirs = b.m_blocks[found->second];
            const auto [theirLo, theirHi] = within(theirs, bFrom, bTo);
            const size_t from = std::max(lo, theirLo), to = std::min(hi, theirHi);
            // Alike only when both place the block's first entry as long.
            const bool alike = theirs.second - theirs.first == placed.second - placed.first;
            if (alike && taken.first == taken.second && from < to) {
                taken = {from, to};
                pairedLo = from;
                pairedHi = to;
                runs.push_back({placed.start + from, theirs.start + from, to - from,
                                int64_t(placed.first) - int64_t(theirs.first)});
            }
        }
        for (size_t e = lo; e < pairedLo; ++e)
            aLeft.push_back(placed.start + e);
        for (size_t e = std::max(lo, pairedHi); e < hi; ++e)
            aLeft.push_back(placed.start + e);
    }
    if (!aLeft.empty()) {
        // The entries of b left over, by id.
        std::unordered_map<int32_t, std::pair<size_t, Entry>> bLeft;
        for (size_t i = bFirst; i < b.m_blocks.size() && b.m_blocks[i].start < bTo; ++i) {
            const Placed& placed = b.m_blocks[i];
            const auto [lo, hi] = within(placed, bFrom, bTo);
            const std::pair<size_t, size_t>& taken = bPaired[i - bFirst];
            auto add = [&](size_t e) {
                Entry entry = placed.block->entries[e];
                entry.first += placed.first;
                entry.second += placed.second;
                bLeft.emplace(entry.id, std::pair{placed.start + e, entry});
            };
            for (size_t e = lo; e < std::min(hi, taken.first); ++e)
                add(e);
            for (size_t e = std::max(lo, taken.second); e < hi; ++e)
                add(e);
        }
        const CReader aAt(a);
        for (const size_t ia : aLeft) {
            const Entry entry = aAt.At(ia);
            const auto found = bLeft.find(entry.id);
            if (found == bLeft.end())
                continue;
            const Entry& theirs = found->second.second;
            if (theirs.second - theirs.first == entry.second - entry.first)
                runs.push_back({ia, found->second.first, 1, int64_t(entry.first) - int64_t(theirs.first)});
            bLeft.erase(found);
        }
        std::sort(runs.begin(), runs.end(), [](const Paired& x, const Paired& y) { return x.ia < y.ia; });
    }
    // Runs that follow each other in both lists, shifted alike, are one.
    for (size_t r = 0; r < runs.size();) {
        Paired run = runs[r];
        for (++r; r < runs.size() && runs[r].ia == run.ia + run.count && runs[r].ib == run.ib + run.count &&
                  runs[r].shift == run.shift;
             ++r)
            run.count += runs[r].count;
        pair(run.ia, run.ib, run.count);
    }
}

inline size_t CPlaceList::Memory(std::unordered_set<const void*>& counted) const
{
    // What the allocator adds to each block it hands out, and a shared
    // block's count and vector.
    constexpr size_t kBlockOverhead = 16;
    size_t bytes = m_blocks.capacity() * sizeof(Placed) + kBlockOverhead;
    for (const Placed& placed : m_blocks)
        if (counted.insert(placed.block.get()).second)
            bytes += placed.block->entries.capacity() * sizeof(Entry) + sizeof(Block) + 16 + 2 * kBlockOverhead;
    return bytes;
}

// The places of a snapshot's records: for each top-level item, in order, its
// id, where its record starts and where the runs of its children start; for
// each child of those items, in the order written, its id and where its
// record starts and ends.
struct CRecordLayout {
    struct Run {
        int32_t id = 0;
        uint32_t begin = 0;
        uint32_t end = 0;
        bool operator==(const Run&) const = default;
    };

    CPlaceList records;
    CPlaceList runs;
    // Where the last record ends: the snapshot's size.
    uint32_t end = 0;
    // Whether the runs of the children are known.
    bool hasRuns = false;
    // Whether the records go forward and the runs (if known) lie within
    // their records, as looked at once when the layout was made.
    bool sound = false;

    bool operator==(const CRecordLayout& other) const
    {
        return end == other.end && hasRuns == other.hasRuns && records == other.records && runs == other.runs;
    }
    size_t Count() const { return records.Size(); }

    // Reads a layout by the index of its records. Copied, the records'
    // entries are copied with one more for the end, so that the walks over
    // every record cost what they cost over plain lists; else they are read
    // in place, mostly going forward, for a reader that looks at a few. The
    // runs are read in place.
    class CReader {
    public:
        explicit CReader(const CRecordLayout& layout, bool copied = true)
            : m_records(copied ? layout.records.Entries(1) : std::vector<Entry>()), m_recordList(layout.records),
              m_recordAt(layout.records), m_runList(layout.runs), m_runs(layout.runs),
              m_end{0, layout.end, static_cast<uint32_t>(layout.runs.Size())}, m_copied(copied)
        {
            if (copied)
                m_records.push_back(m_end);
        }
        size_t Count() const { return m_recordList.Size(); }
        // Where record k starts (at Count(), where the last ends).
        uint32_t Offset(size_t k) const { return Record(k).first; }
        int32_t Id(size_t k) const { return Record(k).id; }
        // Where the runs of record k's children start (at Count(), where the
        // last ends).
        size_t RunStart(size_t k) const { return Record(k).second; }
        Run RunAt(size_t r) const
        {
            const Entry entry = m_runs.At(r);
            return {entry.id, entry.first, entry.second};
        }
        // The runs of record k's children, in order, into runs (whose room
        // a caller may keep from one record to the next).
        void RunsOf(size_t k, std::vector<Run>& runs) const
        {
            runs.clear();
            const size_t from = RunStart(k), to = RunStart(k + 1);
            if (to > from)
                runs.reserve(to - from);
            m_runList.ForEachIn(from, to, [&](const Entry& entry) { runs.push_back({entry.id, entry.first, entry.second}); });
        }

    private:
        using Entry = CPlaceList::Entry;
        Entry Record(size_t k) const
        {
            if (m_copied)
                return m_records[k];
            return k < m_recordList.Size() ? m_recordAt.At(k) : m_end;
        }
        std::vector<Entry> m_records;
        const CPlaceList& m_recordList;
        CPlaceList::CReader m_recordAt;
        const CPlaceList& m_runList;
        CPlaceList::CReader m_runs;
        Entry m_end;
        bool m_copied;
    };
};
