#include "document/UpdateMgr.h"

#include "document/AtlavantDoc.h"
#include "document/DocVars.h"
#include "document/ItemCells.h"
#include "document/RecordLayout.h"
#include "items/landmass/LandmassItem.h"
#include "records/FrameAccess.h"
#include "records/ItemTypes.h"
#include "records/MapArchive.h"

#include <wx/log.h>

#include <wx/intl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <iterator>
#include <streambuf>
#include <string>
#include <limits>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace {

// The labels of the subjects that are no item type's; a type's subject is
// labelled by the type's word (its row).
struct OtherSubject {
    int subject;
    const char* label;
};
constexpr OtherSubject kOtherSubjects[] = {
    {UNDO_SUBJECT_GRID, wxTRANSLATE("Grid")},       {UNDO_SUBJECT_PROJECTION, wxTRANSLATE("Projection")},
    {UNDO_SUBJECT_BORDER, wxTRANSLATE("Border")},   {UNDO_SUBJECT_MAP, wxTRANSLATE("Map")},
    {UNDO_SUBJECT_SELECTION, wxTRANSLATE("Selection")}, {UNDO_SUBJECT_AUTO_LABEL, wxTRANSLATE("Auto Label")},
};

// The untranslated label of a subject: empty for UNDO_SUBJECT_NONE and for a
// code no type's row and no other subject holds; null out of range.
const char* SubjectLabel(int subject)
{
    if (subject < 0 || subject > UNDO_SUBJECT_NONE)
        return nullptr;
    if (subject == UNDO_SUBJECT_NONE)
        return "";
    for (const ItemTypeRow& row : GetItemTypeRows())
        if (row.type != ItemType::None && row.undoSubject == subject)
            return GetItemTypeWord(row.type);
    for (const OtherSubject& other : kOtherSubjects)
        if (other.subject == subject)
            return other.label;
    return "";
}

const char* const kActionLabels[] = {
    wxTRANSLATE("Rotate Clock-Wise %s"), wxTRANSLATE("Rotate Counter Clock-Wise %s"), wxTRANSLATE("Move %s"),
    wxTRANSLATE("Rotate %s"), wxTRANSLATE("Scale %s"), wxTRANSLATE("Move Points %s"), wxTRANSLATE("Add Points %s"),
    wxTRANSLATE("Delete Points %s"), wxTRANSLATE("Make Line %s"), wxTRANSLATE("Make Curve %s"),
    wxTRANSLATE("Create Branch %s"), wxTRANSLATE("Join Branches %s"), wxTRANSLATE("Delete Branch %s"),
    wxTRANSLATE("Delete %s"), wxTRANSLATE("Add %s"), wxTRANSLATE("Paste %s"), wxTRANSLATE("Cut %s"),
    wxTRANSLATE("Horizontal Flip %s"), wxTRANSLATE("Vertical Flip %s"), wxTRANSLATE("Change %s"),
    wxTRANSLATE("Layer Order %s"), wxTRANSLATE("Align %s"), wxTRANSLATE("Center %s"), wxTRANSLATE("Lock %s"),
    wxTRANSLATE("Lock Properties %s"), wxTRANSLATE("Group %s"), wxTRANSLATE("Ungroup %s"),
    wxTRANSLATE("Notes Change %s"), wxTRANSLATE("Edit Text %s"), wxTRANSLATE("Merge %s"),
    wxTRANSLATE("Visibility Change %s"), wxTRANSLATE("Reduce Points %s"), wxTRANSLATE("Partition %s"),
    wxTRANSLATE("Regenerate Segment %s"), wxTRANSLATE("Add To %s"), wxTRANSLATE("Subtract From %s"),
    wxTRANSLATE("Add Branch %s"), wxTRANSLATE("Change Parent of %s"), wxTRANSLATE("Colligate %s"),
    wxTRANSLATE("Uncolligate %s"), wxTRANSLATE("Change Name %s"), wxTRANSLATE("Delete Segment %s"), "",
};
static_assert(std::size(kActionLabels) == UNDO_ACTION_NONE + 1);

}  // namespace

wxString GetUndoSubjectLabel(int subject)
{
    const char* label = SubjectLabel(subject);
    return label ? wxString::FromAscii(label) : wxString(wxS("**"));
}

wxString GetUndoActionLabel(int action)
{
    if (action < 0 || action > UNDO_ACTION_NONE)
        return wxS("## ");
    wxString label = wxString::FromAscii(kActionLabels[action]);
    label.EndsWith(wxS("%s"), &label);
    return label;
}

wxString GetUndoStepText(int action, int subject)
{
    const char* label = SubjectLabel(subject);
    const wxString what = !label || !*label ? GetUndoSubjectLabel(subject) : wxGetTranslation(label);
    if (action < 0 || action > UNDO_ACTION_NONE)
        return GetUndoActionLabel(action) + what;
    if (!*kActionLabels[action])
        return what;
    return wxString::Format(wxGetTranslation(kActionLabels[action]), what);
}

int GetItemTypeUndoSubject(int itemType)
{
    return GetItemTypeRow(ItemType(itemType)).undoSubject;
}

bool CUndoRecord::operator==(const CUndoRecord& other) const
{
    return Subject == other.Subject && Action == other.Action && NextSubject == other.NextSubject &&
           NextAction == other.NextAction && ItemIds == other.ItemIds && Bounds.X == other.Bounds.X &&
           Bounds.Y == other.Bounds.Y && Bounds.Width == other.Bounds.Width && Bounds.Height == other.Bounds.Height;
}

// ---- chunks ----------------------------------------------------------------------------------

namespace {

// So many ids (or items) or fewer are looked for in a list, which costs less
// than a look-up in a set for each one asked about.
constexpr size_t kFewLooked = 8;

// Chunk ends: a chunk is at least kMinChunk bytes and at most kMaxChunk; in
// between it ends after a byte where the rolling hash has its top bits
// clear (one place in 2 KiB on average).
constexpr size_t kMinChunk = 1024;
constexpr size_t kMaxChunk = 8192;
constexpr uint64_t kCutMask = uint64_t(0x7FF) << 53;
// The writer looks for ends once this much is waiting, so that each byte
// is scanned once and the rest moves rarely.
constexpr size_t kWriterBatch = 4 * kMaxChunk;
// What the allocator adds to each block it hands out, and a node of the
// chunk index, for the memory count.
constexpr size_t kBlockOverhead = 16;
constexpr size_t kIndexNodeBytes = 32;

constexpr uint64_t SplitMix(uint64_t& state)
{
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A random 64-bit value for each byte value, fixed for all runs.
constexpr std::array<uint64_t, 256> MakeGearTable()
{
    std::array<uint64_t, 256> table{};
    uint64_t state = 0x51A7C0DEull;
    for (uint64_t& value : table)
        value = SplitMix(state);
    return table;
}
constexpr std::array<uint64_t, 256> kGear = MakeGearTable();

// The length of the chunk that starts at data, of the available bytes, or 0
// when the end cannot be told before more bytes follow. At the end of the
// snapshot (last) the rest is a chunk. The hash at a byte depends on the 64
// bytes up to it only, so after an edit the ends fall where they fell
// before.
size_t FindChunkEnd(const unsigned char* data, size_t available, bool last)
{
    if (available <= kMinChunk)
        return last ? available : 0;
    const size_t end = std::min(available, kMaxChunk);
    uint64_t hash = 0;
    size_t i = kMinChunk - 64;
    for (; i < kMinChunk; ++i)
        hash = (hash << 1) + kGear[data[i]];
    for (; i < end; ++i) {
        hash = (hash << 1) + kGear[data[i]];
        if ((hash & kCutMask) == 0)
            return i + 1;
    }
    if (end == kMaxChunk)
        return kMaxChunk;
    return last ? available : 0;
}

constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kPrime3 = 0x165667B19E3779F9ull;

uint64_t Rotate(uint64_t x, int bits)
{
    return (x << bits) | (x >> (64 - bits));
}

uint64_t Lane(uint64_t lane, uint64_t word)
{
    return Rotate(lane + word * kPrime2, 31) * kPrime1;
}

uint64_t Avalanche(uint64_t h)
{
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    return h ^ (h >> 32);
}

uint64_t LoadWord(const unsigned char* at)
{
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// A 64-bit hash of a run of bytes: four lanes over blocks of 32 bytes, then
// the remaining words and bytes.
uint64_t HashBytes(const char* bytes, size_t size)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes);
    uint64_t a = kPrime1 + kPrime2, b = kPrime2, c = 0, d = 0 - kPrime1;
    size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        a = Lane(a, LoadWord(data + i));
        b = Lane(b, LoadWord(data + i + 8));
        c = Lane(c, LoadWord(data + i + 16));
        d = Lane(d, LoadWord(data + i + 24));
    }
    uint64_t h = Rotate(a, 1) + Rotate(b, 7) + Rotate(c, 12) + Rotate(d, 18) + size;
    for (; i + 8 <= size; i += 8)
        h = Rotate(h ^ Lane(0, LoadWord(data + i)), 27) * kPrime1 + kPrime3;
    for (; i < size; ++i)
        h = Rotate(h ^ (data[i] * kPrime3), 11) * kPrime1;
    return Avalanche(h);
}

// The digest of a snapshot: each chunk's hash and size in order.
uint64_t FoldDigest(uint64_t digest, uint64_t chunkHash, size_t chunkSize)
{
    return Avalanche(digest * kPrime1 + (chunkHash ^ Rotate(chunkSize, 32)));
}

}  // namespace

// One chunk of snapshot bytes, held once: its users are the blocks that hold
// it and the lists being written that own it.
struct CUpdateMgr::Chunk {
    uint64_t hash = 0;
    size_t size = 0;
    uint32_t users = 0;
    // Whether the store's index finds it (a chunk whose hash another chunk
    // of other bytes already has is held apart).
    bool indexed = false;
    std::unique_ptr<char[]> bytes;
};

namespace {

// Blocks of a held snapshot's list of chunks: a block ends after a chunk
// whose hash picks an end (about one in 32, none sooner than 8 chunks on,
// none later than 128). The ends depend on the chunks alone, so a list that
// differs from another in a few chunks differs in the blocks that hold them.
constexpr size_t kMinChunkBlock = 8;
constexpr size_t kMaxChunkBlock = 128;
constexpr uint64_t kChunkBlockMask = uint64_t(0x1F) << 40;

}  // namespace

// A block is one user of each of its chunks, however many slots share it:
// a step that keeps a run of blocks of the state before touches one count
// per block, and a chunk goes when the last block holding it does. The
// chunks' sizes and hashes are kept beside them, so that the blocks are
// walked without a look at the chunks.
struct CUpdateMgr::ChunkBlock {
    ChunkBlock(CChunkStore& store, std::vector<Chunk*> held, std::vector<ChunkFacts> facts)
        : store(store), chunks(std::move(held)), facts(std::move(facts))
    {
        for (const ChunkFacts& fact : this->facts)
            bytes += fact.size;
    }
    ~ChunkBlock();
    ChunkBlock(const ChunkBlock&) = delete;
    ChunkBlock& operator=(const ChunkBlock&) = delete;
    CChunkStore& store;
    std::vector<Chunk*> chunks;
    std::vector<ChunkFacts> facts;
    // The sizes of its chunks, added.
    size_t bytes = 0;
};

// The chunks of all slots, found by content.
class CUpdateMgr::CChunkStore {
public:
    CChunkStore() = default;
    CChunkStore(const CChunkStore&) = delete;
    CChunkStore& operator=(const CChunkStore&) = delete;

    // The chunk holding these bytes, with one user more: one already held,
    // or a new one.
    Chunk* Add(const char* data, size_t size)
    {
        const uint64_t hash = HashBytes(data, size);
        const auto found = m_index.find(hash);
        if (found != m_index.end()) {
            Chunk* chunk = found->second;
            if (chunk->size == size && std::memcmp(chunk->bytes.get(), data, size) == 0) {
                ++chunk->users;
                return chunk;
            }
        }
        Chunk* chunk = Make(data, size, hash);
        if (found == m_index.end()) {
            m_index.emplace(hash, chunk);
            chunk->indexed = true;
        }
        return chunk;
    }
    // One user more for a chunk already held.
    void Retain(Chunk* chunk) { ++chunk->users; }
    // A chunk of its own with the given hash, which need not be the bytes'
    // (damage made on purpose).
    Chunk* AddApart(const char* data, size_t size, uint64_t hash) { return Make(data, size, hash); }
    void Release(Chunk* chunk)
    {
        if (--chunk->users > 0)
            return;
        if (chunk->indexed)
            m_index.erase(chunk->hash);
        m_bytes -= chunk->size;
        --m_count;
        delete chunk;
    }
    size_t GetMemory() const
    {
        return m_bytes + m_count * (sizeof(Chunk) + 2 * kBlockOverhead) + m_index.size() * kIndexNodeBytes +
               m_index.bucket_count() * sizeof(void*);
    }
    size_t GetCount() const { return m_count; }

private:
    Chunk* Make(const char* data, size_t size, uint64_t hash)
    {
        auto* chunk = new Chunk;
        chunk->hash = hash;
        chunk->size = size;
        chunk->users = 1;
        chunk->bytes = std::make_unique_for_overwrite<char[]>(size);
        std::memcpy(chunk->bytes.get(), data, size);
        m_bytes += size;
        ++m_count;
        return chunk;
    }

    std::unordered_map<uint64_t, Chunk*> m_index;
    size_t m_bytes = 0;
    size_t m_count = 0;
};

CUpdateMgr::ChunkBlock::~ChunkBlock()
{
    for (Chunk* chunk : chunks)
        store.Release(chunk);
}

// Shared between the history and the states it lent. The lists given back
// wait here for the history's thread; once the history is gone (gone set)
// its store is kept here for the blocks still lent, each released under the
// lock as its holder lets it go.
struct CUpdateMgr::CLentBlocks {
    std::mutex mutex;
    std::unique_ptr<CChunkStore> store;
    std::vector<ChunkBlocks> returned;
    std::atomic<bool> any{false};
    bool gone = false;
};

CUpdateMgr::CSharedState::CSharedState(ChunkBlocks blocks, size_t size, std::shared_ptr<CLentBlocks> lent)
    : m_blocks(std::move(blocks)), m_size(size), m_lent(std::move(lent))
{
}

CUpdateMgr::CSharedState::~CSharedState()
{
    const std::lock_guard<std::mutex> lock(m_lent->mutex);
    if (m_lent->gone) {
        m_blocks.clear();
        return;
    }
    m_lent->returned.push_back(std::move(m_blocks));
    m_lent->any.store(true, std::memory_order_release);
}

std::string CUpdateMgr::CSharedState::Join() const
{
    std::string bytes;
    bytes.reserve(m_size);
    // Only the chunks' sizes and bytes are read: the history's thread
    // changes their counts of users meanwhile, nothing else.
    for (const auto& block : m_blocks)
        for (const Chunk* chunk : block->chunks)
            bytes.append(chunk->bytes.get(), chunk->size);
    return bytes;
}

namespace {

// What an archive writes into: written bytes go to Put, and the only place
// it can be set to is the start, while nothing is written yet.
class CWriteSink : public std::streambuf {
public:
    // The number of bytes written so far.
    virtual size_t Position() const = 0;

protected:
    virtual void Put(const char* data, size_t count) = 0;

    pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode which) override
    {
        if (offset == 0 && dir == std::ios_base::beg)
            return seekpos(pos_type(0), which);
        return pos_type(off_type(-1));
    }
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override
    {
        if (position != pos_type(0) || !(which & std::ios_base::out) || Position() != 0)
            return pos_type(off_type(-1));
        return pos_type(0);
    }
    std::streamsize xsputn(const char* data, std::streamsize count) override
    {
        Put(data, static_cast<size_t>(count));
        return count;
    }
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            const char byte = traits_type::to_char_type(c);
            Put(&byte, 1);
        }
        return traits_type::not_eof(c);
    }
};

}  // namespace

// Takes the bytes an archive writes and cuts them into chunks of a snapshot
// as they come. Finish cuts the rest.
class CUpdateMgr::CChunkWriter : public CWriteSink {
public:
    CChunkWriter(CChunkStore& store, Snapshot& into) : m_store(store), m_into(into)
    {
        m_pending.reserve(kWriterBatch + kMaxChunk);
    }
    void Finish() { Cut(true); }
    size_t Position() const override { return m_into.size + m_pending.size(); }

protected:
    void Put(const char* data, size_t count) override
    {
        m_pending.append(data, count);
        if (m_pending.size() >= kWriterBatch)
            Cut(false);
    }

private:
    void Cut(bool last)
    {
        size_t start = 0;
        while (start < m_pending.size()) {
            const auto* data = reinterpret_cast<const unsigned char*>(m_pending.data() + start);
            const size_t length = FindChunkEnd(data, m_pending.size() - start, last);
            if (length == 0)
                break;
            Chunk* chunk = m_store.Add(m_pending.data() + start, length);
            m_into.Append(chunk, {chunk->hash, length}, true);
            m_into.size += length;
            m_into.digest = FoldDigest(m_into.digest, chunk->hash, chunk->size);
            start += length;
        }
        m_pending.erase(0, start);
    }

    CChunkStore& m_store;
    Snapshot& m_into;
    std::string m_pending;
};

namespace {

// Serves bytes that lie in pieces, each of which underflow makes the get
// area: a read takes them piece by piece.
class CPieceReader : public std::streambuf {
protected:
    std::streamsize xsgetn(char* out, std::streamsize count) override
    {
        std::streamsize done = 0;
        while (done < count) {
            if (gptr() == egptr() && traits_type::eq_int_type(underflow(), traits_type::eof()))
                break;
            const std::streamsize n = std::min(count - done, static_cast<std::streamsize>(egptr() - gptr()));
            std::memcpy(out + done, gptr(), static_cast<size_t>(n));
            gbump(static_cast<int>(n));
            done += n;
        }
        return done;
    }
};

}  // namespace

// Serves the chunks of a snapshot to an archive that reads, one after the
// other.
class CUpdateMgr::CChunkReader : public CPieceReader {
public:
    explicit CChunkReader(const Snapshot& from) : m_from(from), m_chunks(ChunksOf(from)) {}

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode which) override
    {
        if (offset == 0 && dir == std::ios_base::end && (which & std::ios_base::in))
            return pos_type(static_cast<off_type>(m_from.size));
        if (offset == 0 && dir == std::ios_base::beg)
            return seekpos(pos_type(0), which);
        return pos_type(off_type(-1));
    }
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override
    {
        if (position != pos_type(0) || !(which & std::ios_base::in))
            return pos_type(off_type(-1));
        m_next = 0;
        setg(nullptr, nullptr, nullptr);
        return pos_type(0);
    }
    int_type underflow() override
    {
        while (gptr() == egptr()) {
            if (m_next >= m_chunks.size())
                return traits_type::eof();
            Chunk* chunk = m_chunks[m_next++];
            char* begin = chunk->bytes.get();
            setg(begin, begin, begin + chunk->size);
        }
        return traits_type::to_int_type(*gptr());
    }

private:
    const Snapshot& m_from;
    const std::vector<Chunk*> m_chunks;
    size_t m_next = 0;
};

// Finds a snapshot's bytes by their offset in it: the chunk that holds an
// offset and where, copies of runs, and whether a run of this snapshot and
// one of another lie at the same places of the same chunks (then they are
// the same bytes without looking at them).
class CUpdateMgr::CSnapshotBytes {
public:
    explicit CSnapshotBytes(const Snapshot& snapshot) : m_chunks(ChunksOf(snapshot))
    {
        // From the facts kept beside the chunks: the chunks themselves are
        // looked at only where their bytes are.
        m_starts.reserve(m_chunks.size() + 1);
        m_hashes.reserve(m_chunks.size());
        size_t at = 0;
        auto note = [&](const std::vector<ChunkFacts>& facts) {
            for (const ChunkFacts& fact : facts) {
                m_starts.push_back(at);
                m_hashes.push_back(fact.hash);
                at += fact.size;
            }
        };
        for (const auto& block : snapshot.blocks)
            note(block->facts);
        note(snapshot.facts);
        m_starts.push_back(at);
    }
    size_t Size() const { return m_starts.back(); }
    // A copy of the bytes from begin to end (end at most Size()).
    std::string Copy(size_t begin, size_t end) const
    {
        std::string bytes;
        if (begin >= end)
            return bytes;
        bytes.reserve(end - begin);
        for (size_t i = Find(begin); begin < end; ++i) {
            const size_t within = begin - m_starts[i];
            const size_t n = std::min(end, m_starts[i + 1]) - begin;
            bytes.append(m_chunks[i]->bytes.get() + within, n);
            begin += n;
        }
        return bytes;
    }
    // Copies the bytes from begin to end (end at most Size()) to out.
    void CopyTo(size_t begin, size_t end, char* out) const
    {
        if (begin >= end)
            return;
        for (size_t i = Find(begin); begin < end; ++i) {
            const size_t n = std::min(end, m_starts[i + 1]) - begin;
            std::memcpy(out, m_chunks[i]->bytes.get() + (begin - m_starts[i]), n);
            out += n;
            begin += n;
        }
    }
    // Whether the size bytes from begin (within the snapshot) are data's.
    bool Holds(size_t begin, const char* data, size_t size) const
    {
        if (size == 0)
            return true;
        for (size_t i = Find(begin); size > 0; ++i) {
            const size_t n = std::min(begin + size, m_starts[i + 1]) - begin;
            if (std::memcmp(m_chunks[i]->bytes.get() + (begin - m_starts[i]), data, n) != 0)
                return false;
            data += n;
            begin += n;
            size -= n;
        }
        return true;
    }
    // The chunk that starts at offset, or none.
    std::optional<size_t> ChunkStartingAt(size_t offset) const
    {
        if (offset >= Size())
            return std::nullopt;
        const size_t i = Find(offset);
        if (m_starts[i] != offset)
            return std::nullopt;
        return i;
    }
    size_t ChunkCount() const { return m_chunks.size(); }
    Chunk* ChunkAt(size_t i) const { return m_chunks[i]; }
    ChunkFacts FactsAt(size_t i) const { return {m_hashes[i], m_starts[i + 1] - m_starts[i]}; }
    // The bytes from offset (below Size()) to the end of the chunk that
    // holds it.
    std::pair<char*, size_t> Piece(size_t offset) const
    {
        const size_t i = Find(offset);
        return {m_chunks[i]->bytes.get() + (offset - m_starts[i]), m_starts[i + 1] - offset};
    }
    // How many of the length bytes from begin here are those from
    // otherBegin in other before the first that differs (length when none
    // does; both runs within their snapshots). The pieces that lie at the
    // same place of the same chunk in both are the same without a look.
    size_t SameFor(size_t begin, const CSnapshotBytes& other, size_t otherBegin, size_t length) const
    {
        size_t done = 0;
        if (length == 0)
            return done;
        for (size_t i = Find(begin), j = other.Find(otherBegin); done < length;) {
            const size_t within = begin - m_starts[i], otherWithin = otherBegin - other.m_starts[j];
            const size_t n = std::min({length - done, m_starts[i + 1] - begin, other.m_starts[j + 1] - otherBegin});
            if (m_chunks[i] != other.m_chunks[j] || within != otherWithin) {
                const char* mine = m_chunks[i]->bytes.get() + within;
                const char* theirs = other.m_chunks[j]->bytes.get() + otherWithin;
                if (std::memcmp(mine, theirs, n) != 0)
                    return done + static_cast<size_t>(std::mismatch(mine, mine + n, theirs).first - mine);
            }
            begin += n;
            otherBegin += n;
            done += n;
            if (begin == m_starts[i + 1])
                ++i;
            if (otherBegin == other.m_starts[j + 1])
                ++j;
        }
        return done;
    }
    // Whether the length bytes from begin here are those from otherBegin in
    // other (both runs within their snapshots).
    bool SameRun(size_t begin, const CSnapshotBytes& other, size_t otherBegin, size_t length) const
    {
        if (length == 0)
            return true;
        // Compared where they lie, piece by piece of the chunks of both.
        return SameFor(begin, other, otherBegin, length) == length;
    }

private:
    // The chunk holding offset (below Size()). Offsets asked for mostly go
    // forward: the last chunk found is tried first.
    size_t Find(size_t offset) const
    {
        if (m_hint + 1 < m_starts.size() && m_starts[m_hint] <= offset) {
            if (offset < m_starts[m_hint + 1])
                return m_hint;
            if (m_hint + 2 < m_starts.size() && offset < m_starts[m_hint + 2])
                return ++m_hint;
        }
        const auto above = std::upper_bound(m_starts.begin(), m_starts.end(), offset);
        m_hint = static_cast<size_t>(above - m_starts.begin()) - 1;
        return m_hint;
    }
    const std::vector<Chunk*> m_chunks;
    std::vector<size_t> m_starts;
    std::vector<uint64_t> m_hashes;
    mutable size_t m_hint = 0;
};

namespace {

// Serves one run of bytes held elsewhere to an archive that reads.
class CSpanReader : public std::streambuf {
public:
    CSpanReader(const char* data, size_t size)
    {
        char* begin = const_cast<char*>(data);
        setg(begin, begin, begin + size);
    }

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode which) override
    {
        // Forward from where it is, within the run.
        if (offset > 0 && dir == std::ios_base::cur && (which & std::ios_base::in)) {
            if (offset > egptr() - gptr())
                return pos_type(off_type(-1));
            gbump(static_cast<int>(offset));
            return pos_type(off_type(gptr() - eback()));
        }
        if (offset != 0 || !(which & std::ios_base::in))
            return pos_type(off_type(-1));
        if (dir == std::ios_base::end)
            return pos_type(off_type(egptr() - eback()));
        if (dir == std::ios_base::beg)
            return seekpos(pos_type(0), which);
        return pos_type(off_type(gptr() - eback()));
    }
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override
    {
        if (position != pos_type(0) || !(which & std::ios_base::in))
            return pos_type(off_type(-1));
        setg(eback(), eback(), egptr());
        return pos_type(0);
    }
};

}  // namespace

// Serves the bytes of a snapshot from begin to end to an archive that reads,
// from the chunks where they lie: a run passed over is not looked at.
class CUpdateMgr::CRunReader : public CPieceReader {
public:
    CRunReader(const CSnapshotBytes& bytes, size_t begin, size_t end)
        : m_bytes(bytes), m_begin(begin), m_end(std::min(end, bytes.Size())), m_at(begin)
    {
    }

protected:
    // Where the next byte comes from, within the snapshot.
    size_t At() const { return eback() ? m_pieceBegin + static_cast<size_t>(gptr() - eback()) : m_at; }
    void MoveTo(size_t at)
    {
        m_at = at;
        setg(nullptr, nullptr, nullptr);
    }
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        const size_t at = At();
        if (at >= m_end)
            return traits_type::eof();
        const auto [data, available] = m_bytes.Piece(at);
        m_pieceBegin = at;
        setg(data, data, data + std::min(available, m_end - at));
        return traits_type::to_int_type(*gptr());
    }
    pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode which) override
    {
        if (!(which & std::ios_base::in))
            return pos_type(off_type(-1));
        size_t to = 0;
        if (dir == std::ios_base::cur && offset >= 0 && size_t(offset) <= m_end - At())
            to = At() + size_t(offset);
        else if (dir == std::ios_base::beg && offset == 0)
            to = m_begin;
        else if (dir == std::ios_base::end && offset == 0)
            to = m_end;
        else
            return pos_type(off_type(-1));
        if (eback() && to >= m_pieceBegin && to <= m_pieceBegin + size_t(egptr() - eback()))
            setg(eback(), eback() + (to - m_pieceBegin), egptr());
        else
            MoveTo(to);
        return pos_type(off_type(to - m_begin));
    }
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override
    {
        if (position != pos_type(0))
            return pos_type(off_type(-1));
        return seekoff(0, std::ios_base::beg, which);
    }

private:
    const CSnapshotBytes& m_bytes;
    const size_t m_begin;
    const size_t m_end;
    size_t m_at;
    size_t m_pieceBegin = 0;
};

namespace {

// Collects what an archive writes, of which the caller may take back the
// end (a record found the same as one already held): the position still
// counts every byte written.
class CRecordSink : public CWriteSink {
public:
    explicit CRecordSink(std::string& bytes) : m_bytes(bytes) {}
    size_t Position() const override { return m_dropped + m_bytes.size(); }
    // Takes back the bytes from mark on; they still count for the position.
    void DropFrom(size_t mark)
    {
        m_dropped += m_bytes.size() - mark;
        m_bytes.resize(mark);
    }
    // Counts a run held elsewhere as written.
    void Skip(size_t count) { m_dropped += count; }

protected:
    void Put(const char* data, size_t count) override { m_bytes.append(data, count); }

private:
    std::string& m_bytes;
    size_t m_dropped = 0;
};

// Where among items the noted object lies, compared only; items.size() when
// it is none of them.
size_t PlaceOf(const std::vector<std::unique_ptr<CLandmassItem>>& items, const CLandmassItem* noted)
{
    return size_t(std::find_if(items.begin(), items.end(), [noted](const auto& item) { return item.get() == noted; }) -
                  items.begin());
}

// The object of items that is noted; null when none is.
CLandmassItem* FindObject(const std::vector<std::unique_ptr<CLandmassItem>>& items, const CLandmassItem* noted)
{
    const size_t k = PlaceOf(items, noted);
    return k < items.size() ? items[k].get() : nullptr;
}

// Whether the layout holds a top-level record with the id.
bool IsRecordId(const CRecordLayout& layout, int32_t id)
{
    return layout.records.Find(id).has_value();
}

// Whether the records of a layout go forward, within the snapshot.
bool GoForward(const CRecordLayout& layout)
{
    uint32_t at = 0;
    bool sorted = true;
    // Within a block whose first positions go forward only its edges need
    // a look.
    layout.records.ForEachEdge(CPlaceList::kFirstsForward, [&](const CPlaceList::Entry& record) {
        sorted = sorted && record.first >= at;
        at = record.first;
    });
    return sorted && at <= layout.end;
}

// Whether steps compare every record (the tests' reference).
bool& CompareEveryRecord()
{
    static bool every = false;
    return every;
}

// At most this share of a map's records (and at least kFewWritten) are
// kept as a step's written ones: past it a step compares every record.
constexpr size_t kFewWritten = 64;
constexpr size_t kWrittenShare = 8;

// The report of the record check, empty while it is off.
std::function<void(const wxString&)>& RecordCheckReport()
{
    static std::function<void(const wxString&)> report;
    return report;
}

// Whether two records of a top-level item give the same item: read each into
// an item of its own and written again, they come out as the same bytes (a
// record read and written again may be normalized, an angle of 360 as 0).
bool ReadTheSame(const std::string& one, const std::string& other, CPictureLibrary* featureLibrary,
                 CPictureLibrary* textureLibrary)
{
    auto again = [&](const std::string& record) {
        CLandmassItem item;
        item.SetPictureLibraries(featureLibrary, textureLibrary);
        CSpanReader reader(record.data(), record.size());
        CMapArchive in(reader, false);
        int32_t id = 0;
        if (in.PeekItemId(id))
            item.Serialize(in, CMapArchive::kFormatMajor, CMapArchive::kFormatMinor, true);
        std::string bytes;
        if (!in.IsOk())
            return bytes;
        CRecordSink sink(bytes);
        CMapArchive out(sink, true);
        item.Serialize(out, CMapArchive::kFormatMajor, CMapArchive::kFormatMinor, true);
        return bytes;
    };
    const std::string a = again(one);
    return !a.empty() && a == again(other);
}

}  // namespace

// ---- the records of children --------------------------------------------------------------

using ChildRun = CRecordLayout::Run;

// Finds the runs of children by id among runs that mostly come in the order
// asked for: the one after the last found is tried first.
class CUpdateMgr::CRunFinder {
public:
    void Reset(const ChildRun* begin, const ChildRun* end)
    {
        m_begin = m_next = begin;
        m_end = end;
        m_byId.clear();
    }
    const ChildRun* Find(int32_t id)
    {
        if (m_next < m_end && m_next->id == id)
            return m_next++;
        // A child put a little elsewhere in its list is found near: the
        // look-up of every run would cost what writing the others does.
        if (m_byId.empty()) {
            const ChildRun* const from = m_next - std::min<std::ptrdiff_t>(kNear, m_next - m_begin);
            const ChildRun* const to = m_next + std::min<std::ptrdiff_t>(kNear, m_end - m_next);
            for (const ChildRun* run = from; run < to; ++run)
                if (run->id == id) {
                    m_next = run + 1;
                    return run;
                }
        }
        if (m_byId.empty())
            for (const ChildRun* run = m_begin; run < m_end; ++run)
                m_byId.emplace(run->id, run);
        const auto found = m_byId.find(id);
        if (found == m_byId.end())
            return nullptr;
        m_next = found->second + 1;
        return found->second;
    }

    // The run after the last found when it is the id's; else none.
    const ChildRun* FindNext(int32_t id)
    {
        if (m_next < m_end && m_next->id == id)
            return m_next++;
        return nullptr;
    }
    // The runs from the one after the last found on, and passing over the
    // first count of them as if found.
    const ChildRun* Next() const { return m_next; }
    size_t Left() const { return static_cast<size_t>(m_end - m_next); }
    void Pass(size_t count) { m_next += std::min(count, Left()); }

private:
    static constexpr std::ptrdiff_t kNear = 64;
    const ChildRun* m_begin = nullptr;
    const ChildRun* m_next = nullptr;
    const ChildRun* m_end = nullptr;
    std::unordered_map<int32_t, const ChildRun*> m_byId;
};

// Notes where the record of each child of the item being written starts and
// ends. Writing against a state, it also takes the record of a child the
// step did not change from that state instead of writing it, and a child
// written that comes out as the same bytes as its old record is taken from
// there too: the item's record then goes into the snapshot as pieces, runs
// of the state's bytes and runs of fresh ones.
class CUpdateMgr::CChildWriter : public CChildRecordHook {
public:
    using AddPiece = std::function<void(bool old, size_t begin, size_t length)>;

    CChildWriter(const CWriteSink& position, CPlaceList::CBuilder& runs) : m_position(position), m_runs(runs) {}

    // Writing against a state: sink and fresh take the bytes written,
    // previous holds the state's, add takes the pieces.
    void Against(CRecordSink& sink, std::string& fresh, const CSnapshotBytes& previous, AddPiece add)
    {
        m_sink = &sink;
        m_fresh = &fresh;
        m_previous = &previous;
        m_add = std::move(add);
    }
    // An item's record begins. old: the runs of its children in the state
    // written against (none for a new item, or one whose old record is
    // taken whole), the first of them at oldFrom in that state's runs.
    // Children outside changed are taken from there without writing them
    // when reuse is set; when check is set too they are written all the
    // same, and those that come out otherwise are noted.
    void BeginRecord(const ChildRun* oldBegin, const ChildRun* oldEnd, size_t oldFrom, bool reuse, bool check,
                     const std::unordered_set<int32_t>* changed)
    {
        m_oldBegin = oldBegin;
        m_oldFrom = oldFrom;
        m_old.Reset(oldBegin, oldEnd);
        m_reuse = reuse && oldBegin && changed;
        m_check = check;
        m_changed = changed;
        // A few changed children are looked for in a list, cheaper than a
        // look-up in the set for each child passed over.
        m_fewChanged.clear();
        if (m_reuse && changed->size() <= kFewLooked)
            m_fewChanged.assign(changed->begin(), changed->end());
        m_pieced = false;
        m_freshFrom = m_fresh ? m_fresh->size() : 0;
    }
    // The record ended: whether it went in as pieces (all added).
    bool EndRecord()
    {
        if (!m_pieced)
            return false;
        AddFresh(m_fresh->size());
        return true;
    }
    // Children written with other bytes than their old records though the
    // step did not name them (with check).
    const std::vector<int32_t>& Differing() const { return m_differing; }

    bool TakeChild(CMapArchive& /*archive*/, int32_t id, bool /*held*/) override
    {
        m_childBegin = m_position.Position();
        m_childMark = m_fresh ? m_fresh->size() : 0;
        // A child the step changed is looked for only where the runs go on:
        // a new one has none, and a search of them all would cost what the
        // item's every child does.
        const bool changed = m_reuse && m_changed->contains(id);
        m_childOld = !m_oldBegin ? nullptr : changed ? m_old.FindNext(id) : m_old.Find(id);
        m_childUnchanged = m_reuse && m_childOld && !changed;
        if (!m_childUnchanged || m_check)
            return false;
        const size_t length = m_childOld->end - m_childOld->begin;
        AddFresh(m_childMark);
        m_add(true, m_childOld->begin, length);
        m_sink->Skip(length);
        m_freshFrom = m_fresh->size();
        m_pieced = true;
        Note(id, m_childBegin, length);
        return true;
    }
    // The children from the next on that lie in the state written against
    // as they are now and that the step did not change go in as one run of
    // the state's bytes, as TakeChild would take each of them: a run of
    // their old records that follow each other, in the order of the old
    // runs from the one after the last found.
    size_t PassOver(CMapArchive& /*archive*/, size_t /*heldCount*/, size_t left,
                    const std::function<int32_t(size_t)>& heldId) override
    {
        if (!m_reuse || m_check || !m_fresh)
            return 0;
        const ChildRun* const first = m_old.Next();
        const size_t most = std::min(left, m_old.Left());
        const bool few = m_changed->size() <= kFewLooked;
        size_t n = 0;
        for (; n < most; ++n) {
            const ChildRun& run = first[n];
            if (n > 0 && run.begin != first[n - 1].end)
                break;
            if (few ? std::find(m_fewChanged.begin(), m_fewChanged.end(), run.id) != m_fewChanged.end()
                    : m_changed->contains(run.id))
                break;
        }
        if (n == 0)
            return 0;
        // The children held are those of the old runs in their order but
        // for those the step changed, each of which ends a run: when both
        // ends of the run are in place, so is all between, and the children
        // between are not looked at. Else the run goes as far as the held
        // children follow the old runs one by one.
        if (heldId(0) != first[0].id || heldId(n - 1) != first[n - 1].id) {
            size_t same = 0;
            while (same < n && heldId(same) == first[same].id)
                ++same;
            n = same;
        }
        if (n == 0)
            return 0;
        const size_t begin = m_position.Position();
        AddFresh(m_fresh->size());
        m_add(true, first->begin, first[n - 1].end - first->begin);
        m_sink->Skip(first[n - 1].end - first->begin);
        m_freshFrom = m_fresh->size();
        m_pieced = true;
        // Their places are the old ones moved as far as the run moved.
        const size_t length = first[n - 1].end - first->begin;
        if (begin + length <= UINT32_MAX && !m_overflow)
            m_runs.AddMoved(m_oldFrom + static_cast<size_t>(first - m_oldBegin), n,
                            static_cast<uint32_t>(begin) - first->begin);
        else
            for (size_t k = 0; k < n; ++k)
                Note(first[k].id, begin + (first[k].begin - first->begin), first[k].end - first[k].begin);
        m_old.Pass(n);
        return n;
    }
    void ChildWritten(CMapArchive& archive, int32_t id) override
    {
        ++m_written;
        const size_t end = m_position.Position();
        Note(id, m_childBegin, end - m_childBegin);
        if (!m_fresh || !m_childOld || !archive.IsOk())
            return;
        const size_t length = m_fresh->size() - m_childMark;
        if (m_childOld->end - m_childOld->begin == length &&
            m_previous->Holds(m_childOld->begin, m_fresh->data() + m_childMark, length)) {
            AddFresh(m_childMark);
            m_sink->DropFrom(m_childMark);
            m_add(true, m_childOld->begin, length);
            m_freshFrom = m_fresh->size();
            m_pieced = true;
        } else if (m_childUnchanged) {
            m_differing.push_back(id);
        }
    }

private:
    void AddFresh(size_t upTo)
    {
        if (upTo > m_freshFrom)
            m_add(false, m_freshFrom, upTo - m_freshFrom);
        m_freshFrom = upTo;
    }
    void Note(int32_t id, size_t begin, size_t length)
    {
        const size_t end = begin + length;
        if (end > UINT32_MAX) {
            m_overflow = true;
            return;
        }
        m_runs.Add(id, static_cast<uint32_t>(begin), static_cast<uint32_t>(end));
    }

public:
    // A run past 4 GiB: the layout keeps no runs.
    bool Overflowed() const { return m_overflow; }
    // The children's records written so far.
    size_t Written() const { return m_written; }

private:
    const CWriteSink& m_position;
    CPlaceList::CBuilder& m_runs;
    CRecordSink* m_sink = nullptr;
    std::string* m_fresh = nullptr;
    const CSnapshotBytes* m_previous = nullptr;
    AddPiece m_add;
    const ChildRun* m_oldBegin = nullptr;
    size_t m_oldFrom = 0;
    CRunFinder m_old;
    bool m_reuse = false;
    bool m_check = false;
    const std::unordered_set<int32_t>* m_changed = nullptr;
    std::vector<int32_t> m_fewChanged;
    bool m_pieced = false;
    size_t m_freshFrom = 0;
    size_t m_childBegin = 0;
    size_t m_childMark = 0;
    const ChildRun* m_childOld = nullptr;
    bool m_childUnchanged = false;
    bool m_overflow = false;
    size_t m_written = 0;
    std::vector<int32_t> m_differing;
};

// Reading one item's record of a target state over the item as the present
// state has it: the records of the children that hold the same bytes in
// both are passed over, so those children stay as they are.
class CUpdateMgr::CChildReader : public CChildRecordHook {
public:
    using Entry = CPlaceList::Entry;
    // Runs of children whose partners in the present state are a run too:
    // the index of the first among the record's children, that of its
    // partner among the present record's, and how many; in order.
    struct KeptRun {
        size_t first = 0;
        size_t partner = 0;
        size_t count = 0;
    };
    using Kept = std::vector<KeptRun>;

    // The children of a target record (toCount of the target's runs from
    // toFirst) whose records hold the bytes of the same children in the
    // present state's record (fromCount of its runs from fromFirst). The
    // children pair where the lists of places share their blocks, else by
    // id; the bytes of each paired run are compared where they lie, so the
    // cost follows the chunks of the record and the children that differ.
    static Kept FindKept(const CPlaceList& toRuns, size_t toFirst, size_t toCount, const CSnapshotBytes& target,
                         const CPlaceList& fromRuns, size_t fromFirst, size_t fromCount, const CSnapshotBytes& present)
    {
        Kept kept;
        const CPlaceList::CReader to(toRuns), from(fromRuns);
        CPlaceList::PairAlike(
            toRuns, toFirst, toFirst + toCount, fromRuns, fromFirst, fromFirst + fromCount,
            [&](size_t ia, size_t ib, size_t n) {
                const Entry a0 = to.At(ia), b0 = from.At(ib);
                const size_t length = to.At(ia + n - 1).second - a0.first;
                if (from.At(ib + n - 1).second - b0.first != length || a0.first + length > target.Size() ||
                    b0.first + length > present.Size())
                    return;
                auto rel = [&](size_t m) { return size_t(to.At(ia + m).first - a0.first); };
                size_t i = 0;
                auto keep = [&](size_t upTo) {
                    if (upTo <= i)
                        return;
                    const size_t first = ia - toFirst + i, partner = ib - fromFirst + i;
                    if (!kept.empty() && kept.back().first + kept.back().count == first &&
                        kept.back().partner + kept.back().count == partner)
                        kept.back().count += upTo - i;
                    else
                        kept.push_back({first, partner, upTo - i});
                };
                for (size_t offset = 0; i < n;) {
                    if (offset >= length) {
                        keep(n);
                        break;
                    }
                    const size_t same =
                        offset + target.SameFor(a0.first + offset, present, b0.first + offset, length - offset);
                    if (same >= length) {
                        keep(n);
                        break;
                    }
                    if (rel(i) > same) {
                        // Between children (a count of a list): their own
                        // records may still be the same.
                        offset = rel(i);
                        continue;
                    }
                    // The last child that starts at or before the
                    // difference.
                    size_t lo = i, hi = n;
                    while (hi - lo > 1) {
                        const size_t mid = lo + (hi - lo) / 2;
                        (rel(mid) <= same ? lo : hi) = mid;
                    }
                    const size_t end = to.At(ia + lo).second - a0.first;
                    if (same < end) {
                        keep(lo);
                        i = lo + 1;
                        offset = end;
                    } else {
                        keep(lo + 1);
                        i = lo + 1;
                        offset = i < n ? rel(i) : length;
                    }
                }
            });
        return kept;
    }

    // record: the reader of the target record, which starts at recordBegin
    // in target; its children's runs are count of runs from first, of which
    // kept are the same in the present state. apart: the record is read
    // into an item of its own, which keeps none of the children passed
    // over.
    CChildReader(std::streambuf& record, size_t recordBegin, const CPlaceList& runs, size_t first, size_t count,
                 const Kept& kept, bool apart)
        : m_record(record), m_recordBegin(recordBegin), m_runs(runs), m_first(first), m_count(count), m_kept(kept),
          m_apart(apart)
    {
    }
    // The children read (not passed over).
    const std::vector<int32_t>& Read() const { return m_read; }
    // How many children held in place were passed over and kept.
    size_t KeptObjects() const { return m_keptObjects; }

    bool TakeChild(CMapArchive& archive, int32_t id, bool held) override
    {
        // The children come in the order of the runs; any other order
        // reads every record.
        if (m_lost || m_next >= m_count || RunAt(m_next).id != id) {
            m_lost = true;
            m_read.push_back(id);
            return false;
        }
        const Entry to = RunAt(m_next);
        const bool kept = KeptFrom(m_next) > 0;
        ++m_next;
        if ((!held && !m_apart) || !kept) {
            m_read.push_back(id);
            return false;
        }
        const size_t at = Position();
        if (at < to.first || at > to.second) {
            m_lost = true;
            m_read.push_back(id);
            return false;
        }
        if (held)
            ++m_keptObjects;
        return archive.SkipBytes(to.second - at);
    }
    size_t PassOver(CMapArchive& archive, size_t heldCount, size_t left,
                    const std::function<int32_t(size_t)>& heldId) override
    {
        if (m_lost || m_next >= m_count || (heldCount == 0 && !m_apart))
            return 0;
        size_t n = std::min({KeptFrom(m_next), left, m_count - m_next});
        if (heldCount > 0)
            n = std::min(n, heldCount);
        if (n == 0)
            return 0;
        const Entry first = RunAt(m_next), last = RunAt(m_next + n - 1);
        // The children held are those of the present state in its order,
        // and the run's partners follow each other there: when both ends
        // of the run are in place, so is all between.
        if (heldCount > 0 && (heldId(0) != first.id || heldId(n - 1) != last.id))
            return 0;
        const size_t at = Position();
        if (at != first.first)
            return 0;
        (void)archive.SkipBytes(last.second - at);
        m_next += n;
        if (heldCount > 0)
            m_keptObjects += n;
        return n;
    }
    void ChildWritten(CMapArchive&, int32_t) override {}

private:
    Entry RunAt(size_t r) const { return m_runs.At(m_first + r); }
    // How many children from r on are kept (none when r's is not). The
    // children are asked for going forward.
    size_t KeptFrom(size_t r)
    {
        while (m_keptAt < m_kept.size() && m_kept[m_keptAt].first + m_kept[m_keptAt].count <= r)
            ++m_keptAt;
        if (m_keptAt >= m_kept.size() || m_kept[m_keptAt].first > r)
            return 0;
        return m_kept[m_keptAt].first + m_kept[m_keptAt].count - r;
    }
    // Where the record is read, within the target.
    size_t Position() const
    {
        const auto at = m_record.pubseekoff(0, std::ios_base::cur, std::ios_base::in);
        if (at == std::streambuf::pos_type(-1))
            return std::numeric_limits<size_t>::max();
        return m_recordBegin + size_t(std::streamoff(at));
    }

    std::streambuf& m_record;
    size_t m_recordBegin;
    CPlaceList::CReader m_runs;
    size_t m_first;
    size_t m_count;
    const Kept& m_kept;
    size_t m_keptAt = 0;
    size_t m_next = 0;
    bool m_apart;
    bool m_lost = false;
    std::vector<int32_t> m_read;
    size_t m_keptObjects = 0;
};

// ---- the history ---------------------------------------------------------------------------

CUpdateMgr::CUpdateMgr(CAtlavantDoc* owner)
    : m_store(std::make_unique<CChunkStore>()), m_lent(std::make_shared<CLentBlocks>()),
      m_featureLibrary(GetFeatureLibrary()), m_textureLibrary(GetTextureLibrary()), m_owner(owner)
{
    Allocate(kDefaultDepth);
}

CUpdateMgr::~CUpdateMgr()
{
    // The states still lent release their blocks from here on, each under
    // the lock, wherever they are let go.
    const std::lock_guard<std::mutex> lock(m_lent->mutex);
    for (Snapshot& snapshot : m_snapshots)
        Release(snapshot);
    m_lent->returned.clear();
    m_lent->gone = true;
    m_lent->store = std::move(m_store);
}

void CUpdateMgr::TakeBackLentBlocks()
{
    if (!m_lent->any.load(std::memory_order_acquire))
        return;
    std::vector<ChunkBlocks> returned;
    {
        const std::lock_guard<std::mutex> lock(m_lent->mutex);
        returned.swap(m_lent->returned);
        m_lent->any.store(false, std::memory_order_relaxed);
    }
    // Released here, outside the lock: only this thread touches the store.
    returned.clear();
}

void CUpdateMgr::Allocate(unsigned depth)
{
    for (Snapshot& snapshot : m_snapshots)
        Release(snapshot);
    m_depth = std::max(depth, 1u);
    m_snapshots.clear();
    m_snapshots.resize(m_depth);
    m_records.assign(m_depth, CUndoRecord());
    m_stateNumbers.assign(m_depth, 0);
    m_shownState = 0;
}

void CUpdateMgr::NoteEditRecorded(CDocVars& vars, uint64_t from, uint64_t to)
{
    if (CLandmassItem* root = vars.GetBaseLandmass())
        root->NoteEditRecorded(from, to);
}

void CUpdateMgr::NumberState(int slot)
{
    // One count for every history of the process: a number never stands
    // for two states, whichever history gave it.
    static std::atomic<uint64_t> numbers{0};
    m_shownState = m_stateNumbers[static_cast<size_t>(slot)] = ++numbers;
}

int CUpdateMgr::Next(int slot) const
{
    return static_cast<unsigned>(slot + 1) > m_depth - 1 ? 0 : slot + 1;
}

int CUpdateMgr::Previous(int slot) const
{
    return slot - 1 < 0 ? static_cast<int>(m_depth) - 1 : slot - 1;
}

void CUpdateMgr::SetPictureLibraries(CPictureLibrary* featureLibrary, CPictureLibrary* textureLibrary)
{
    m_featureLibrary = featureLibrary;
    m_textureLibrary = textureLibrary;
}

void CUpdateMgr::Release(Snapshot& snapshot)
{
    // A block lets its chunks go when the last slot holding it does.
    for (size_t i = 0; i < snapshot.chunks.size(); ++i)
        if (snapshot.owned[i])
            m_store->Release(snapshot.chunks[i]);
    snapshot = Snapshot();
}

std::vector<CUpdateMgr::Chunk*> CUpdateMgr::ChunksOf(const Snapshot& snapshot)
{
    size_t count = snapshot.chunks.size();
    for (const auto& block : snapshot.blocks)
        count += block->chunks.size();
    std::vector<Chunk*> chunks;
    chunks.reserve(count);
    for (const auto& block : snapshot.blocks)
        chunks.insert(chunks.end(), block->chunks.begin(), block->chunks.end());
    chunks.insert(chunks.end(), snapshot.chunks.begin(), snapshot.chunks.end());
    return chunks;
}

void CUpdateMgr::KeepInBlocks(Snapshot& snapshot, const Snapshot* like)
{
    const std::vector<Chunk*>& chunks = snapshot.chunks;
    const std::vector<ChunkFacts>& facts = snapshot.facts;
    const ChunkBlocks* theirs = like && !like->blocks.empty() ? &like->blocks : nullptr;
    std::unordered_map<const Chunk*, size_t> theirsByFirst;
    size_t nextTheirs = 0;
    // A block of like holding chunks [from, to): the one after the last
    // taken, or one that starts with the same chunk.
    auto shared = [&](size_t from, size_t to) -> std::shared_ptr<const ChunkBlock> {
        if (!theirs)
            return nullptr;
        auto holds = [&](const ChunkBlock& block) {
            return block.chunks.size() == to - from && std::equal(block.chunks.begin(), block.chunks.end(),
                                                                  chunks.begin() + std::ptrdiff_t(from));
        };
        if (nextTheirs < theirs->size() && holds(*(*theirs)[nextTheirs]))
            return (*theirs)[nextTheirs++];
        if (theirsByFirst.empty())
            for (size_t i = 0; i < theirs->size(); ++i)
                theirsByFirst.emplace((*theirs)[i]->chunks.front(), i);
        const auto found = theirsByFirst.find(chunks[from]);
        if (found == theirsByFirst.end() || !holds(*(*theirs)[found->second]))
            return nullptr;
        nextTheirs = found->second + 1;
        return (*theirs)[found->second];
    };
    ChunkBlocks blocks;
    size_t from = 0;
    for (size_t i = 0; i < chunks.size(); ++i) {
        const size_t length = i + 1 - from;
        if (i + 1 < chunks.size() && length < kMaxChunkBlock &&
            (length < kMinChunkBlock || (facts[i].hash & kChunkBlockMask) != 0))
            continue;
        std::shared_ptr<const ChunkBlock> block = shared(from, i + 1);
        if (block) {
            // Like's block is a user of these chunks already.
            for (size_t k = from; k <= i; ++k)
                if (snapshot.owned[k])
                    m_store->Release(chunks[k]);
        } else {
            for (size_t k = from; k <= i; ++k)
                if (!snapshot.owned[k])
                    m_store->Retain(chunks[k]);
            block = std::make_shared<const ChunkBlock>(
                *m_store,
                std::vector<Chunk*>(chunks.begin() + std::ptrdiff_t(from), chunks.begin() + std::ptrdiff_t(i + 1)),
                std::vector<ChunkFacts>(facts.begin() + std::ptrdiff_t(from), facts.begin() + std::ptrdiff_t(i + 1)));
        }
        blocks.push_back(std::move(block));
        from = i + 1;
    }
    blocks.shrink_to_fit();
    snapshot.blocks = std::move(blocks);
    snapshot.chunks = std::vector<Chunk*>();
    snapshot.facts = std::vector<ChunkFacts>();
    snapshot.owned = std::vector<bool>();
}

bool CUpdateMgr::Capture(CDocVars& vars, Snapshot& into, const Snapshot* like)
{
    Snapshot captured;
    auto records = std::make_shared<CRecordLayout>();
    // Records are taken unwritten only from the state the map is in, whose
    // item objects are known.
    const bool reuse = m_liveKnown && like == &m_snapshots[static_cast<size_t>(m_current)] && like->records &&
                       m_liveItems.size() == like->records->Count();
    const bool against = IsWrittenLike(like);
    m_sharedId = 0;
    const bool written =
        against ? CaptureAgainst(vars, captured, *records, *like, reuse) : CaptureWhole(vars, captured, *records);
    m_liveKnown = false;
    m_newChildrenIn.clear();
    if (!written) {
        Release(captured);
        return false;
    }
    if (!against)
        m_liveHolders = FindHolders(vars, &m_sharedId);
    // A step (not the first state) that leaves two items of one id is not
    // recorded: the history finds a named child by its id, and would write
    // or read the one for the other. The record check looks at every item.
    const auto& check = RecordCheckReport();
    if (like && check && m_sharedId == 0)
        m_sharedId = FindSharedId(vars);
    if (like && m_sharedId != 0) {
        Release(captured);
        m_lastError = wxString::Format(_("Two items of the map hold the same id (%d)."), m_sharedId);
        if (check) {
            const CUndoRecord& step = vars.GetUndoRecord();
            check(wxString::Format(wxS("A step (%s%s) left two items holding the id %d: it was refused."),
                                   GetUndoActionLabel(step.Action), GetUndoSubjectLabel(step.Subject), m_sharedId));
        }
        return false;
    }
    NoteLiveObjects(vars);
    KeepInBlocks(captured, like);
    captured.held = true;
    if (captured.size < UINT32_MAX) {
        if (like && like->records && *like->records == *records) {
            captured.records = like->records;
        } else {
            // Looked at once: the steps written against it and read from it
            // trust it.
            records->sound = GoForward(*records) && (!records->hasRuns || HasSoundChildRuns(*records));
            captured.records = std::move(records);
        }
    }
    if (like == &into && captured.written) {
        // Taken again over the newest state: apart from the state before
        // it are the records either capture wrote, when all three share a
        // layout.
        if (into.written && captured.records && captured.records == into.records) {
            std::vector<uint32_t> both;
            std::set_union(into.written->begin(), into.written->end(), captured.written->begin(),
                           captured.written->end(), std::back_inserter(both));
            captured.written = std::move(both);
        } else {
            captured.written.reset();
        }
    }
    if (!captured.records)
        captured.written.reset();
    std::unordered_set<const void*> counted;
    captured.listMemory = ListMemory(captured, counted);
    Release(into);
    into = std::move(captured);
    return true;
}

namespace {

// Calls visit(child, parent, place, within) for each child below top, at any
// depth, until it answers true; whether it did. place is the child's place in
// its parent's list of its type (a parent collects each list whole, in
// order); within the id of the own child of the top-level item that holds it:
// held for every child when given, else the child's own id for top's own
// children and theirs for all they hold.
template <class Visit>
bool VisitHeld(CItem& top, std::optional<int32_t> held, Visit&& visit)
{
    struct Up {
        CItem* item;
        std::optional<int32_t> within;
    };
    std::vector<Up> parents{{&top, held}};
    std::vector<CItem*> children;
    std::array<uint32_t, kItemTypeCount> places{};
    while (!parents.empty()) {
        const Up up = parents.back();
        parents.pop_back();
        children.clear();
        up.item->CollectChildren(children);
        places.fill(0);
        for (CItem* child : children) {
            if (!child)
                continue;
            const int type = child->GetType();
            const uint32_t place = type >= 0 && type < kItemTypeCount ? places[size_t(type)]++ : 0;
            const int32_t within = up.within ? *up.within : child->GetId();
            if (visit(*child, *up.item, place, within))
                return true;
            parents.push_back({child, within});
        }
    }
    return false;
}

}  // namespace

CUpdateMgr::HolderMap CUpdateMgr::FindHoldersOf(CDocVars& vars, const std::unordered_set<int32_t>& ids,
                                                const std::vector<const CLandmassItem*>& first,
                                                const Gdiplus::RectF& near)
{
    HolderMap holders;
    const auto& items = vars.GetItems();
    std::vector<bool> looked(items.size(), false);
    // Looks through the children of the item, until every id is met.
    auto lookThrough = [&](size_t k) {
        looked[k] = true;
        CLandmassItem& item = *items[k];
        return VisitHeld(item, std::nullopt, [&](CItem& child, CItem& up, uint32_t place, int32_t within) {
            if (!ids.contains(child.GetId()))
                return false;
            holders[child.GetId()] = Holder{&item, within, &child, &up, up.GetId(), child.GetType(), place};
            return holders.size() == ids.size();
        });
    };
    auto meets = [&near](const Gdiplus::RectF& b) {
        return b.X <= near.X + near.Width && near.X <= b.X + b.Width && b.Y <= near.Y + near.Height &&
               near.Y <= b.Y + b.Height;
    };
    for (const CLandmassItem* noted : first)
        if (const size_t k = PlaceOf(items, noted); k < items.size() && !looked[k] && lookThrough(k))
            return holders;
    if (!near.IsEmptyArea())
        for (size_t k = 0; k < items.size(); ++k)
            if (items[k] && !looked[k] && meets(items[k]->GetBounds(false)) && lookThrough(k))
                return holders;
    for (size_t k = 0; k < items.size(); ++k)
        if (items[k] && !looked[k] && lookThrough(k))
            break;
    return holders;
}

namespace {

// Notes holder under id in holders. An id that holders noted for another
// object before goes into first, unless first holds one already. Id 0 is
// that of items not told apart (they name nothing).
template <class HolderMap, class Holder>
void NoteHolder(HolderMap& holders, int32_t id, const Holder& holder, int32_t& first)
{
    const auto [at, added] = holders.try_emplace(id, holder);
    if (added)
        return;
    if (at->second.object != holder.object && first == 0)
        first = id;
    at->second = holder;
}

}  // namespace

int32_t CUpdateMgr::NoteBelow(const Holder& holder, CItem& parent, HolderMap& holders)
{
    int32_t shared = 0;
    VisitHeld(parent, holder.within, [&](CItem& child, CItem& up, uint32_t place, int32_t within) {
        NoteHolder(holders, child.GetId(), Holder{holder.item, within, &child, &up, up.GetId(), child.GetType(), place},
                   shared);
        return false;
    });
    return shared;
}

int32_t CUpdateMgr::NoteChildAndBelow(CLandmassItem& item, CItem& child, HolderMap& holders)
{
    // The child's place in its list of the item.
    uint32_t place = 0;
    if (const std::vector<CItem*>* list = item.GetChildrenOfType(child.GetType()))
        if (const auto at = std::find(list->begin(), list->end(), &child); at != list->end())
            place = static_cast<uint32_t>(at - list->begin());
    const Holder holder{&item, child.GetId(), &child, &item, item.GetId(), child.GetType(), place};
    int32_t shared = 0;
    NoteHolder(holders, child.GetId(), holder, shared);
    const int32_t below = NoteBelow(holder, child, holders);
    return shared != 0 ? shared : below;
}

int32_t CUpdateMgr::NoteChildrenOf(CLandmassItem& item, HolderMap& holders)
{
    int32_t shared = 0;
    VisitHeld(item, std::nullopt, [&](CItem& child, CItem& up, uint32_t place, int32_t within) {
        NoteHolder(holders, child.GetId(), Holder{&item, within, &child, &up, up.GetId(), child.GetType(), place},
                   shared);
        return false;
    });
    return shared;
}

CUpdateMgr::HolderMap CUpdateMgr::FindHolders(CDocVars& vars, int32_t* shared)
{
    HolderMap holders;
    for (const auto& item : vars.GetItems()) {
        const int32_t found = NoteChildrenOf(*item, holders);
        if (shared && *shared == 0)
            *shared = found;
    }
    return holders;
}

int32_t CUpdateMgr::FindHeldElsewhere(CDocVars& vars, const HolderMap& fresh) const
{
    for (const auto& [id, holder] : fresh) {
        if (id == 0)
            continue;
        const auto noted = m_liveHolders.find(id);
        if (noted == m_liveHolders.end() || noted->second.object == holder.object)
            continue;
        // Another object noted under the id: two items, unless it is gone
        // from where it was noted (taken away, or moved by the step).
        if (CLandmassItem* top = FindObject(vars.GetItems(), noted->second.item))
            if (CItem* other = FindWhereNoted(id, *top); other && other != holder.object)
                return id;
    }
    return 0;
}

int32_t CUpdateMgr::FindSharedId(CDocVars& vars)
{
    int32_t shared = 0;
    const HolderMap holders = FindHolders(vars, &shared);
    if (shared != 0)
        return shared;
    std::unordered_set<int32_t> top;
    for (const auto& item : vars.GetItems())
        if (item->GetId() != 0 && (!top.insert(item->GetId()).second || holders.contains(item->GetId())))
            return item->GetId();
    return 0;
}

CItem* CUpdateMgr::FindWhereNoted(int32_t id, CLandmassItem& top, int depth) const
{
    const auto held = m_liveHolders.find(id);
    if (held == m_liveHolders.end() || held->second.item != &top)
        return nullptr;
    const Holder& noted = held->second;
    CItem* parent = nullptr;
    // Notes left by children since taken away are followed no deeper than
    // a tree goes.
    constexpr int kDeepest = 16;
    if (noted.parent == &top)
        parent = &top;
    else if (noted.parentId != id && depth < kDeepest)
        parent = FindWhereNoted(noted.parentId, top, depth + 1);
    if (!parent || parent != noted.parent)
        return nullptr;
    CParentItem* holder = CParentItem::IsParentType(parent->GetType()) ? CParentItem::AsParent(parent) : nullptr;
    const std::vector<CItem*>* list = holder ? holder->GetChildrenOfType(noted.type) : nullptr;
    if (!list)
        return nullptr;
    // At its place, or elsewhere in the list (a sibling before it came or
    // went).
    CItem* found = nullptr;
    if (noted.place < list->size() && (*list)[noted.place] == noted.object)
        found = (*list)[noted.place];
    else if (const auto at = std::find(list->begin(), list->end(), noted.object); at != list->end())
        found = *at;
    return found && found->GetId() == id ? found : nullptr;
}

void CUpdateMgr::NoteLiveObjects(const CDocVars& vars)
{
    const auto& items = vars.GetItems();
    m_liveKnown = true;
    // Mostly the objects noted already.
    if (items.size() == m_liveItems.size() && CountSameObjects(items.data(), m_liveItems.data(), items.size()) == items.size())
        return;
    m_liveItems.clear();
    m_liveItems.reserve(items.size());
    for (const auto& item : items)
        m_liveItems.push_back(item.get());
}

CItem* CUpdateMgr::FindNotedChild(const CDocVars& vars, int32_t id) const
{
    const auto held = m_liveHolders.find(id);
    if (!m_liveKnown || held == m_liveHolders.end())
        return nullptr;
    CLandmassItem* top = FindObject(vars.GetItems(), held->second.item);
    return top ? FindWhereNoted(id, *top) : nullptr;
}

bool CUpdateMgr::HoldsLiveObjects(const CDocVars& vars) const
{
    const auto& items = vars.GetItems();
    return m_liveKnown && items.size() == m_liveItems.size() &&
           CountSameObjects(items.data(), m_liveItems.data(), items.size()) == items.size();
}

std::optional<std::vector<CLandmassItem*>> CUpdateMgr::FindTopLevelItems(const CDocVars& vars,
                                                                         const std::unordered_set<int32_t>& named) const
{
    const CRecordLayout* layout = m_snapshots.empty() ? nullptr : m_snapshots[size_t(m_current)].records.get();
    if (!layout || layout->Count() != m_liveItems.size() || !HoldsLiveObjects(vars))
        return std::nullopt;
    // The objects are those the records were written or read from, which
    // hold the ids of the records: an id noted for a child names no
    // top-level item.
    std::vector<CLandmassItem*> found;
    std::vector<int32_t> open;
    for (int32_t id : named)
        if (!m_liveHolders.contains(id))
            open.push_back(id);
    if (open.empty())
        return found;
    // Few are looked for in the blocks of places whose ids may hold them,
    // many in one pass over the places.
    if (open.size() <= kFewLooked) {
        std::vector<size_t> places;
        for (int32_t id : open)
            layout->records.ForEachIndexOf(id, [&](size_t k) {
                places.push_back(k);
                return true;
            });
        std::sort(places.begin(), places.end());
        places.erase(std::unique(places.begin(), places.end()), places.end());
        for (size_t k : places)
            found.push_back(vars.GetItems()[k].get());
        return found;
    }
    const std::unordered_set<int32_t> many(open.begin(), open.end());
    size_t k = 0;
    layout->records.ForEach([&](const CPlaceList::Entry& record) {
        if (many.contains(record.id))
            found.push_back(vars.GetItems()[k].get());
        ++k;
    });
    return found;
}

void CUpdateMgr::NoteLiveItems(CDocVars& vars, HolderMap holders)
{
    NoteLiveObjects(vars);
    m_liveHolders = std::move(holders);
}

void CUpdateMgr::SetCompareEveryRecord(bool every)
{
    CompareEveryRecord() = every;
}

void CUpdateMgr::SetRecordCheck(std::function<void(const wxString&)> report)
{
    RecordCheckReport() = std::move(report);
}

bool CUpdateMgr::HasSoundChildRuns(const CRecordLayout& layout)
{
    // Each record's runs going forward from where the last record's end,
    // within the record. A record's runs are looked at once the record
    // after it tells where they end.
    using Entry = CPlaceList::Entry;
    bool sound = true;
    bool any = false;
    Entry last;
    auto check = [&](const Entry& record, uint32_t end, size_t runEnd) {
        if (runEnd < record.second || runEnd > layout.runs.Size()) {
            sound = false;
            return;
        }
        layout.runs.ForEachIn(record.second, runEnd, [&](const Entry& run) {
            sound = sound && run.first >= record.first && run.second >= run.first && run.second <= end;
        });
    };
    // Records between two that start their runs alike have no runs: a
    // block whose records all start them alike needs a look at its edges
    // only.
    layout.records.ForEachEdge(CPlaceList::kSecondsSame, [&](const Entry& record) {
        if (!any)
            sound = record.second == 0;
        else if (sound)
            check(last, record.first, record.second);
        any = true;
        last = record;
    });
    if (!any)
        return layout.runs.Size() == 0;
    if (sound)
        check(last, layout.end, layout.runs.Size());
    return sound;
}

bool CUpdateMgr::IsWrittenLike(const Snapshot* like)
{
    if (!like || !like->held || !like->records || !like->records->sound || like->records->end != like->size)
        return false;
    size_t size = 0;
    for (const auto& block : like->blocks)
        size += block->bytes;
    return size == like->size;
}

bool CUpdateMgr::CaptureWhole(CDocVars& vars, Snapshot& captured, CRecordLayout& records)
{
    CChunkWriter writer(*m_store, captured);
    CMapArchive archive(writer, true);
    // The same bytes as the document variables' snapshot form, with the
    // start of each top-level item's record noted.
    constexpr int major = CMapArchive::kFormatMajor;
    constexpr int minor = CMapArchive::kFormatMinor;
    int32_t count = 0;
    vars.SerializeHead(archive, major, minor, m_textureLibrary, true, count);
    CPlaceList::CBuilder places, runs;
    CChildWriter children(writer, runs);
    archive.SetChildHook(&children);
    for (auto& item : vars.GetItems()) {
        places.Add(item->GetId(), static_cast<uint32_t>(std::min<size_t>(writer.Position(), UINT32_MAX)),
                   static_cast<uint32_t>(runs.Size()));
        children.BeginRecord(nullptr, nullptr, 0, false, false, nullptr);
        item->Serialize(archive, major, minor, true);
    }
    archive.SetChildHook(nullptr);
    NoteEverythingChanged();
    m_lastCaptureWrites = vars.GetItems().size();
    m_lastCaptureChildWrites = children.Written();
    if (!archive.IsOk()) {
        m_lastError = archive.GetError();
        return false;
    }
    writer.Finish();
    records.records = places.Finish();
    records.end = static_cast<uint32_t>(std::min<size_t>(writer.Position(), UINT32_MAX));
    records.hasRuns = !children.Overflowed();
    if (records.hasRuns)
        records.runs = runs.Finish();
    return true;
}


// The new snapshot is written record by record; a record (or the map's own
// settings) that comes out as the same bytes as its record in like is not
// kept but taken from like. The snapshot then is a list of pieces, runs of
// like's bytes and runs of new ones, and is cut into chunks as the whole
// writer would cut it: where a run of like's bytes holds a whole chunk of
// like from its start, that chunk is the one the cut gives (the ends depend
// on the chunk's own bytes only), and is shared without reading it. Only the
// bytes around the new records are cut and hashed.
bool CUpdateMgr::CaptureAgainst(CDocVars& vars, Snapshot& captured, CRecordLayout& records, const Snapshot& like,
                                bool reuse)
{
    const CRecordLayout& before = *like.records;
    // With reuse most records are taken in runs, and few are looked at: the
    // places are read where they lie.
    const CRecordLayout::CReader was(before, !reuse);
    const CSnapshotBytes previous(like);
    constexpr int major = CMapArchive::kFormatMajor;
    constexpr int minor = CMapArchive::kFormatMinor;

    struct Piece {
        bool old = false;    // a run of like's bytes, else of fresh
        size_t begin = 0;    // where the run starts in like or in fresh
        size_t length = 0;
    };
    std::vector<Piece> pieces;
    std::string fresh;
    auto add = [&pieces](bool old, size_t begin, size_t length) {
        if (length == 0)
            return;
        if (!pieces.empty() && pieces.back().old == old && pieces.back().begin + pieces.back().length == begin) {
            pieces.back().length += length;
            return;
        }
        pieces.push_back({old, begin, length});
    };

    // like's records by id, made when first asked for.
    std::unordered_map<int32_t, size_t> byId;
    auto findInLike = [&](int32_t id) -> std::optional<size_t> {
        if (byId.empty()) {
            byId.reserve(was.Count());
            for (size_t j = 0; j < was.Count(); ++j)
                byId.emplace(was.Id(j), j);
        }
        const auto found = byId.find(id);
        if (found == byId.end())
            return std::nullopt;
        return found->second;
    };
    auto recordOf = [&](size_t k, int32_t id) -> std::optional<size_t> {
        if (k < was.Count() && was.Id(k) == id)
            return k;
        return findInLike(id);
    };

    m_lastCaptureWrites = 0;
    // The places of the records written afresh (the others are like's).
    std::vector<uint32_t> written;

    CRecordSink sink(fresh);
    {
        CMapArchive archive(sink, true);
        // Keeps what was written from mark on, or takes like's run instead
        // when it holds the same bytes.
        auto settle = [&](size_t mark, std::optional<std::pair<size_t, size_t>> old) {
            const size_t length = fresh.size() - mark;
            if (old && old->second - old->first == length && previous.Holds(old->first, fresh.data() + mark, length)) {
                sink.DropFrom(mark);
                add(true, old->first, length);
                return true;
            }
            add(false, mark, length);
            return false;
        };
        // What the step may have changed: the top-level items it names, and
        // those that hold, or held when the state before was written or read,
        // a child it names (a child taken away or moved to another parent
        // changes both). A step that names none, or one that no item holds
        // or held, may have changed anything: every item is written.
        const std::vector<int32_t>& ids = vars.GetUndoRecord().ItemIds;
        const auto& check = RecordCheckReport();
        std::unordered_set<const CLandmassItem*> changed;
        std::optional<HolderMap> walked;
        // The id of each item. An object still at the place of its record
        // has the id noted there: on a large map a look at every object
        // would cost more than the rest of the step. The places of the
        // others are listed.
        const auto& items = vars.GetItems();
        const bool trustLive = reuse && !check;
        auto atLive = [&](size_t k) {
            return trustLive && k < m_liveItems.size() && m_liveItems[k] == items[k].get();
        };
        std::vector<size_t> notLive;
        const size_t liveCount = trustLive ? std::min(items.size(), m_liveItems.size()) : 0;
        for (size_t k = 0; k < items.size(); ++k) {
            if (k < liveCount)
                k += CountSameObjects(items.data() + k, m_liveItems.data() + k, liveCount - k);
            if (k < items.size())
                notLive.push_back(k);
        }
        auto idOf = [&](size_t k) { return atLive(k) ? was.Id(k) : items[k]->GetId(); };
        // Where each named child is now (those found), and the own
        // children of each item that the step may have changed there: those
        // that hold a named child now or held one before.
        std::unordered_map<int32_t, std::pair<Holder, CItem*>> now;
        std::unordered_map<const CLandmassItem*, std::unordered_set<int32_t>> changedWithin;
        // The places of the items changed, where known, and the others
        // changed (items of vars) whose places are to be found.
        std::vector<size_t> changedPlaces;
        std::vector<const CLandmassItem*> changedObjects;
        if (reuse) {
            reuse = !ids.empty();
            std::unordered_set<int32_t> open(ids.begin(), ids.end());
            // Few ids are looked for along the ids themselves; many in one
            // pass over the items.
            // An item at the place of its record has its id: those are
            // found among the places, the others one by one.
            if (open.size() <= kFewLooked) {
                for (auto at = open.begin(); at != open.end();) {
                    std::optional<size_t> found;
                    before.records.ForEachIndexOf(*at, [&](size_t k) {
                        if (k < items.size() && atLive(k)) {
                            found = k;
                            return false;
                        }
                        return true;
                    });
                    for (size_t k : notLive) {
                        if (found && k > *found)
                            break;
                        if (items[k]->GetId() == *at) {
                            found = k;
                            break;
                        }
                    }
                    if (!found) {
                        ++at;
                        continue;
                    }
                    changed.insert(items[*found].get());
                    changedPlaces.push_back(*found);
                    at = open.erase(at);
                }
            } else {
                for (size_t k = 0; k < items.size() && !open.empty(); ++k)
                    if (open.erase(idOf(k)) > 0) {
                        changed.insert(items[k].get());
                        changedPlaces.push_back(k);
                    }
            }
            // The live objects of the items noted as holders.
            // The live objects of the items noted as holders, with their
            // places (those no longer there are no item's).
            std::unordered_map<const CLandmassItem*, CLandmassItem*> present;
            for (int32_t id : open)
                if (const auto held = m_liveHolders.find(id); held != m_liveHolders.end())
                    present.emplace(held->second.item, nullptr);
            for (auto& [noted, live] : present) {
                const size_t k = PlaceOf(items, noted);
                live = k < items.size() ? items[k].get() : nullptr;
                if (live)
                    changedPlaces.push_back(k);
            }
            // A child still where its holder noted it asks no more; its
            // holder changed, through that own child.
            for (auto at = open.begin(); at != open.end();) {
                if (const auto held = m_liveHolders.find(*at); held != m_liveHolders.end()) {
                    const Holder& noted = held->second;
                    changed.insert(noted.item);
                    changedWithin[noted.item].insert(noted.within);
                    if (CLandmassItem* holder = present[noted.item]) {
                        if (CItem* child = FindWhereNoted(*at, *holder)) {
                            now[*at] = {noted, child};
                            at = open.erase(at);
                            continue;
                        }
                    }
                } else if (IsRecordId(before, *at)) {
                    // A top-level item taken away changes no other record.
                    at = open.erase(at);
                    continue;
                }
                ++at;
            }
            // Children moved, taken away or new: a walk of the tree, until
            // each is met, tells where they are now.
            if (reuse && !open.empty()) {
                walked = FindHoldersOf(vars, open, m_newChildrenIn, vars.GetUndoRecord().Bounds);
                for (int32_t id : open) {
                    if (const auto found = walked->find(id); found != walked->end()) {
                        changed.insert(found->second.item);
                        changedObjects.push_back(found->second.item);
                        now[id] = {found->second, found->second.object};
                    } else if (!m_liveHolders.contains(id)) {
                        reuse = false;  // an item nowhere, now or before
                        break;
                    }
                }
            }
            for (const auto& [id, at] : now)
                changedWithin[at.first.item].insert(at.first.within);
        }
        std::vector<CLandmassItem*> rewritten;
        const std::vector<const CLandmassItem*> fewChanged =
            changed.size() <= kFewLooked ? std::vector<const CLandmassItem*>(changed.begin(), changed.end())
                                         : std::vector<const CLandmassItem*>();
        auto untouched = [&](CLandmassItem& item, size_t j) {
            // Another object than the state's was made since.
            if (m_liveItems[j] != &item)
                return false;
            return changed.size() <= kFewLooked
                       ? std::find(fewChanged.begin(), fewChanged.end(), &item) == fewChanged.end()
                       : !changed.contains(&item);
        };
        std::vector<int32_t> differing;
        int32_t count = 0;
        vars.SerializeHead(archive, major, minor, m_textureLibrary, true, count);
        settle(0, std::make_pair(size_t(0), size_t(was.Offset(0))));
        // The places of the new records, sharing the blocks of like's that
        // come out the same.
        CPlaceList::CBuilder places(&before.records), runs(&before.runs);
        // The children's records: an item the step changed only through
        // some of its children writes only theirs.
        const bool oldRuns = before.hasRuns;
        bool runsKnown = true;
        CChildWriter children(sink, runs);
        children.Against(sink, fresh, previous, add);
        archive.SetChildHook(&children);
        const std::unordered_set<int32_t> named(ids.begin(), ids.end());
        // Items whose children's holders were noted from the named ones.
        std::vector<std::pair<CLandmassItem*, std::vector<std::pair<CItem*, Holder>>>> rewrittenInPart;
        // A run of items at the places of their records that the step
        // cannot have changed is taken from like as one piece, its places
        // and its children's runs moved with it, as whole blocks where they
        // can: what it costs follows the items written, not the map.
        const bool inRuns = reuse && !check && oldRuns;
        // Where the runs stop: the items not at the places of their
        // records, and those the step may have changed, found at the places
        // of their ids.
        std::vector<size_t> stops;
        if (inRuns) {
            stops = notLive;
            stops.insert(stops.end(), changedPlaces.begin(), changedPlaces.end());
            for (const CLandmassItem* item : changedObjects) {
                std::optional<size_t> at;
                auto holds = [&](size_t k) { return k < liveCount && m_liveItems[k] == item && items[k].get() == item; };
                before.records.ForEachIndexOf(item->GetId(), [&](size_t k) {
                    if (holds(k))
                        at = k;
                    return !at;
                });
                for (size_t k = 0; !at && k < liveCount; ++k)
                    if (holds(k))
                        at = k;
                if (at)
                    stops.push_back(*at);
            }
            std::sort(stops.begin(), stops.end());
        }
        size_t nextStop = 0;
        for (size_t k = 0; k < items.size() && archive.IsOk();) {
            if (inRuns) {
                while (nextStop < stops.size() && stops[nextStop] < k)
                    ++nextStop;
                const size_t end = nextStop < stops.size() ? stops[nextStop] : items.size();
                if (end > k) {
                    const size_t begin = sink.Position();
                    const size_t oldBegin = was.Offset(k), oldEnd = was.Offset(end);
                    const size_t runFrom = was.RunStart(k), runTo = was.RunStart(end);
                    const uint32_t shift = static_cast<uint32_t>(begin) - static_cast<uint32_t>(oldBegin);
                    places.AddMoved(k, end - k, shift,
                                    static_cast<uint32_t>(runs.Size()) - static_cast<uint32_t>(runFrom));
                    sink.Skip(oldEnd - oldBegin);
                    add(true, oldBegin, oldEnd - oldBegin);
                    if (runTo > runFrom)
                        runs.AddMoved(runFrom, runTo - runFrom, shift);
                    k = end;
                    continue;
                }
            }
            CLandmassItem* const item = items[k].get();
            const int32_t itemId = idOf(k);
            const size_t begin = sink.Position();
            places.Add(itemId, static_cast<uint32_t>(std::min<size_t>(begin, UINT32_MAX)),
                       static_cast<uint32_t>(runs.Size()));
            ++k;
            std::optional<std::pair<size_t, size_t>> old;
            const std::optional<size_t> j = recordOf(k - 1, itemId);
            if (j)
                old = std::make_pair(size_t(was.Offset(*j)), size_t(was.Offset(*j + 1)));
            // The old record's children's runs, from runFrom to runTo.
            size_t runFrom = 0, runTo = 0;
            if (j && oldRuns) {
                runFrom = was.RunStart(*j);
                runTo = was.RunStart(*j + 1);
            }
            const bool kept = reuse && j && untouched(*item, *j);
            if (kept && !check) {
                sink.Skip(old->second - old->first);
                add(true, old->first, old->second - old->first);
                // Its children's runs move with it, as whole blocks where
                // they can.
                if (!oldRuns)
                    runsKnown = false;
                if (runTo > runFrom)
                    runs.AddMoved(runFrom, runTo - runFrom,
                                  static_cast<uint32_t>(begin) - static_cast<uint32_t>(old->first));
                continue;
            }
            // Their room is kept from one step to the next: an item of many
            // children would fault in new pages for them at every step.
            static thread_local std::vector<ChildRun> oldRunList;
            oldRunList.clear();
            if (runTo > runFrom)
                was.RunsOf(*j, oldRunList);
            const ChildRun* oldBegin = j && oldRuns && !oldRunList.empty() ? oldRunList.data() : nullptr;
            const ChildRun* oldEnd = oldBegin ? oldBegin + oldRunList.size() : nullptr;
            // Changed through its children alone (the step did not name it),
            // an item takes the others' records as they were.
            std::optional<std::unordered_set<int32_t>> changedChildren;
            std::vector<std::pair<CItem*, Holder>> found;
            if (reuse && !kept && j && oldBegin != oldEnd && !named.contains(itemId)) {
                changedChildren.emplace();
                if (const auto within = changedWithin.find(item); within != changedWithin.end())
                    changedChildren = within->second;
                for (const auto& [id, at] : now)
                    if (at.first.item == item)
                        found.emplace_back(at.second, at.first);
            }
            if (kept)
                children.BeginRecord(nullptr, nullptr, 0, false, false, nullptr);
            else
                children.BeginRecord(oldBegin, oldEnd, runFrom, changedChildren.has_value(), bool(check),
                                     changedChildren ? &*changedChildren : nullptr);
            const size_t mark = fresh.size();
            const size_t place = k - 1;
            item->Serialize(archive, major, minor, true);
            if (!kept) {
                ++m_lastCaptureWrites;
                if (changedChildren) {
                    NoteChildrenChanged(item, *changedChildren);
                    rewrittenInPart.emplace_back(item, std::move(found));
                } else {
                    NoteChanged(item);
                    rewritten.push_back(item);
                }
            }
            if (children.EndRecord()) {
                written.push_back(static_cast<uint32_t>(place));
                continue;
            }
            const bool settled = settle(mark, old);
            // A record kept for the record check that came out the same
            // holds the bytes of the one before.
            if (!kept || !settled)
                written.push_back(static_cast<uint32_t>(place));
            if (!settled && kept && archive.IsOk() &&
                !ReadTheSame(previous.Copy(old->first, old->second), fresh.substr(mark), m_featureLibrary,
                             m_textureLibrary))
                differing.push_back(itemId);
        }
        archive.SetChildHook(nullptr);
        records.records = places.Finish();
        records.hasRuns = runsKnown && !children.Overflowed();
        if (records.hasRuns)
            records.runs = runs.Finish();
        differing.insert(differing.end(), children.Differing().begin(), children.Differing().end());
        m_lastCaptureChildWrites = children.Written();
        if (!archive.IsOk()) {
            m_lastError = archive.GetError();
            return false;
        }
        // The holders for the new state: the children of the items written
        // may have changed, those of the others not. Two of them that hold
        // one id, or one of them and a child noted before that is still in
        // place, refuse the step (Capture).
        if (!reuse)
            m_liveHolders = FindHolders(vars, &m_sharedId);
        else {
            HolderMap fresh;
            if (walked)
                for (const auto& [id, holder] : *walked)
                    fresh[id] = holder;
            auto keep = [this](int32_t shared) {
                if (m_sharedId == 0)
                    m_sharedId = shared;
            };
            for (CLandmassItem* item : rewritten)
                keep(NoteChildrenOf(*item, fresh));
            // Of an item written in part, only the named children can have
            // come to it, an own child with all it holds.
            for (const auto& [item, found] : rewrittenInPart)
                for (const auto& [child, holder] : found) {
                    fresh[child->GetId()] = holder;
                    keep(NoteBelow(holder, *child, fresh));
                }
            keep(FindHeldElsewhere(vars, fresh));
            for (auto& [id, holder] : fresh)
                m_liveHolders[id] = holder;
        }
        if (!differing.empty()) {
            // Items changed that the step did not name: the journal cannot
            // tell which.
            NoteEverythingChanged();
            wxString list;
            for (int32_t id : differing)
                list += wxString::Format(list.empty() ? wxS("%d") : wxS(", %d"), id);
            const CUndoRecord& step = vars.GetUndoRecord();
            check(wxString::Format(wxS("A step (%s%s) changed items it did not name (ids %s): their old records "
                                       "would have been kept."),
                                   GetUndoActionLabel(step.Action), GetUndoSubjectLabel(step.Subject), list));
        }
    }
    const size_t total = sink.Position();
    records.end = static_cast<uint32_t>(std::min<size_t>(total, UINT32_MAX));
    if (written.size() <= std::max(kFewWritten, vars.GetItems().size() / kWrittenShare))
        captured.written = std::move(written);

    // The cut, piece by piece.
    size_t at = 0;      // in the new snapshot
    size_t piece = 0;   // the piece holding at, and where in it
    size_t within = 0;
    auto advance = [&](size_t n) {
        at += n;
        within += n;
        while (piece < pieces.size() && within >= pieces[piece].length) {
            within -= pieces[piece].length;
            ++piece;
        }
    };
    auto take = [&](Chunk* chunk, ChunkFacts fact, bool own) {
        captured.Append(chunk, fact, own);
        captured.size += fact.size;
        captured.digest = FoldDigest(captured.digest, fact.hash, fact.size);
        advance(fact.size);
    };
    std::string window;
    while (at < total) {
        const Piece& here = pieces[piece];
        if (here.old) {
            // A chunk of like that the run holds whole is the cut's chunk
            // here; like's last one only where the new snapshot ends with
            // it too (it may end there for want of bytes).
            if (const std::optional<size_t> i = previous.ChunkStartingAt(here.begin + within)) {
                const ChunkFacts fact = previous.FactsAt(*i);
                if (within + fact.size <= here.length && (*i + 1 < previous.ChunkCount() || at + fact.size == total)) {
                    // Held by like's blocks until the new list is kept in
                    // blocks of its own or of like's.
                    take(previous.ChunkAt(*i), fact, false);
                    continue;
                }
            }
        }
        // Cut afresh from the next largest chunk's worth of bytes.
        const size_t available = std::min(kMaxChunk, total - at);
        window.resize(available);
        size_t filled = 0;
        for (size_t p = piece, w = within; filled < available; ++p, w = 0) {
            const size_t n = std::min(available - filled, pieces[p].length - w);
            if (pieces[p].old)
                previous.CopyTo(pieces[p].begin + w, pieces[p].begin + w + n, window.data() + filled);
            else
                std::memcpy(window.data() + filled, fresh.data() + pieces[p].begin + w, n);
            filled += n;
        }
        const size_t length =
            FindChunkEnd(reinterpret_cast<const unsigned char*>(window.data()), available, at + available == total);
        Chunk* chunk = m_store->Add(window.data(), length);
        take(chunk, {chunk->hash, length}, true);
    }
    return true;
}

bool CUpdateMgr::IsIntact(const Snapshot& snapshot, const Snapshot* besides) const
{
    if (!snapshot.held)
        return false;
    // A block of chunks that both hold holds chunks of besides; so do the
    // blocks of besides that snapshot does not hold, whose chunks are
    // looked for one by one (a chunk found in neither is checked, which
    // costs time, never a wrong answer). Each is a sorted list looked up by
    // halving: made anew at every step, a set would allocate a node for
    // each entry, and on a heap that many small pieces went back to (a map
    // just read) each allocation costs more than the look-up.
    constexpr std::less<> before;
    std::vector<const ChunkBlock*> sharedBlocks;
    std::vector<const Chunk*> shared;
    if (besides) {
        std::vector<const ChunkBlock*> mine;
        mine.reserve(snapshot.blocks.size());
        for (const auto& block : snapshot.blocks)
            mine.push_back(block.get());
        std::sort(mine.begin(), mine.end(), before);
        for (const auto& block : besides->blocks) {
            if (std::binary_search(mine.begin(), mine.end(), block.get(), before))
                sharedBlocks.push_back(block.get());
            else
                shared.insert(shared.end(), block->chunks.begin(), block->chunks.end());
        }
        shared.insert(shared.end(), besides->chunks.begin(), besides->chunks.end());
        std::sort(sharedBlocks.begin(), sharedBlocks.end(), before);
        std::sort(shared.begin(), shared.end(), before);
    }
    size_t size = 0;
    uint64_t digest = 0;
    auto intact = [&](const Chunk* chunk, ChunkFacts fact, bool known) {
        if (!known && !std::binary_search(shared.begin(), shared.end(), chunk, before) &&
            (chunk->size != fact.size || chunk->hash != fact.hash ||
             HashBytes(chunk->bytes.get(), chunk->size) != chunk->hash))
            return false;
        size += fact.size;
        digest = FoldDigest(digest, fact.hash, fact.size);
        return true;
    };
    for (const auto& block : snapshot.blocks) {
        const bool known = std::binary_search(sharedBlocks.begin(), sharedBlocks.end(), block.get(), before);
        for (size_t i = 0; i < block->chunks.size(); ++i)
            if (!intact(block->chunks[i], block->facts[i], known))
                return false;
    }
    for (size_t i = 0; i < snapshot.chunks.size(); ++i)
        if (!intact(snapshot.chunks[i], snapshot.facts[i], false))
            return false;
    return size == snapshot.size && digest == snapshot.digest;
}

bool CUpdateMgr::Restore(CDocVars& vars, int slot, int live)
{
    m_itemSetChanged = true;
    m_lastStepOnlyItems = false;
    m_lastStepItems.clear();
    m_lastStepPlaces.clear();
    m_lastStepPlacesKnown = false;
    m_lastStepReadChildren.clear();
    m_lastStepChildReads = 0;
    // Until the read is done the items may hold neither state.
    const bool holdersKnown = m_liveKnown;
    m_liveKnown = false;
    m_newChildrenIn.clear();
    if (live >= 0) {
        // The items are the objects of the live state's records, in order.
        const auto& items = vars.GetItems();
        const bool liveObjects = holdersKnown && items.size() == m_liveItems.size() &&
                                 CountSameObjects(items.data(), m_liveItems.data(), items.size()) == items.size();
        switch (RestoreChanges(vars, slot, live, liveObjects)) {
        case Partial::Done: {
            for (size_t i = 0; i < m_lastStepItems.size(); ++i) {
                const ReadChildren& read = m_lastStepReadChildren[i];
                if (read.all) {
                    NoteChanged(m_lastStepItems[i]);
                    continue;
                }
                std::unordered_set<int32_t> ids;
                for (const CItem* child : read.children)
                    ids.insert(child->GetId());
                NoteChildrenChanged(m_lastStepItems[i], ids);
            }
            if (!holdersKnown) {
                NoteLiveItems(vars);
                return true;
            }
            // Only the items read again or made may hold other children,
            // and of those only the children read again or made.
            for (size_t i = 0; i < m_lastStepItems.size(); ++i) {
                CLandmassItem& item = *m_lastStepItems[i];
                const ReadChildren& read = m_lastStepReadChildren[i];
                if (read.all) {
                    NoteChildrenOf(item, m_liveHolders);
                    continue;
                }
                for (CItem* child : read.children)
                    NoteChildAndBelow(item, *child, m_liveHolders);
            }
            NoteLiveObjects(vars);
            return true;
        }
        case Partial::Failed:
            NoteEverythingChanged();
            return false;
        case Partial::Whole:
            break;
        }
    }
    NoteEverythingChanged();
    const Snapshot& snapshot = m_snapshots[static_cast<size_t>(slot)];
    if (live >= 0 && !IsIntact(snapshot)) {
        // Only the chunks apart from the live state's were checked so far.
        m_lastError = _("The snapshot of that state is damaged.");
        return false;
    }
    CChunkReader reader(snapshot);
    CMapArchive archive(reader, false);
    vars.Serialize(archive, CMapArchive::kFormatMajor, CMapArchive::kFormatMinor, m_featureLibrary, m_textureLibrary,
                   true);
    m_lastStepReads = vars.GetItems().size();
    if (!archive.IsOk()) {
        m_lastError = archive.GetError();
        return false;
    }
    NoteLiveItems(vars);
    return true;
}

void CUpdateMgr::NoteChanged(const CLandmassItem* item)
{
    if (m_changes.everything)
        return;
    m_changes.children.erase(item);
    m_changes.items.insert(item);
}

void CUpdateMgr::NoteChildrenChanged(const CLandmassItem* item, const std::unordered_set<int32_t>& ids)
{
    if (m_changes.everything || m_changes.items.contains(item))
        return;
    m_changes.children[item].insert(ids.begin(), ids.end());
}

const std::vector<uint32_t>* CUpdateMgr::FindRecordsApart(int slot, int live) const
{
    if (slot == live || CompareEveryRecord())
        return nullptr;
    // The later state's written records were taken against the one before
    // it, which is still in the ring unless the later one is the oldest.
    int later = -1;
    if (Previous(live) == slot && live != m_oldest)
        later = live;
    else if (Previous(slot) == live && slot != m_oldest)
        later = slot;
    if (later < 0)
        return nullptr;
    const Snapshot& to = m_snapshots[static_cast<size_t>(slot)];
    const Snapshot& from = m_snapshots[static_cast<size_t>(live)];
    const Snapshot& written = m_snapshots[static_cast<size_t>(later)];
    if (!written.written || !to.records || !from.records || !to.records->sound ||
        (to.records != from.records && !(*to.records == *from.records)))
        return nullptr;
    return &*written.written;
}

CUpdateMgr::Partial CUpdateMgr::RestoreChanges(CDocVars& vars, int slot, int live, bool liveObjects)
{
    const Snapshot& to = m_snapshots[static_cast<size_t>(slot)];
    const Snapshot& from = m_snapshots[static_cast<size_t>(live)];
    auto& items = vars.GetItems();
    if (!to.records || !from.records || from.records->Count() != items.size())
        return Partial::Whole;
    // Between neighbours of one layout whose items are the live state's
    // objects only the records the later step wrote may differ: those
    // alone are looked at, the places read where they lie.
    const std::vector<uint32_t>* apart = liveObjects ? FindRecordsApart(slot, live) : nullptr;
    // One copy of the places when both states share them.
    const CRecordLayout::CReader toAt(*to.records, !apart);
    std::optional<CRecordLayout::CReader> fromOwn;
    if (to.records != from.records)
        fromOwn.emplace(*from.records, !apart);
    const CRecordLayout::CReader& fromAt = fromOwn ? *fromOwn : toAt;
    const CSnapshotBytes target(to);
    const CSnapshotBytes present(from);
    if (to.records->end != target.Size() || from.records->end != present.Size() || to.records->end != to.size ||
        from.records->end != from.size)
        return Partial::Whole;

    // The present items must be the live state's records, in its order.
    // With the same layout each record pairs with the item at its place;
    // else by id, which must not repeat.
    const bool sameLayout = apart || to.records == from.records || *to.records == *from.records;
    std::unordered_map<int32_t, size_t> presentIndex;
    if (!sameLayout)
        presentIndex.reserve(items.size());
    const size_t count = toAt.Count();
    // The target records looked at: the ones apart, else every one.
    auto recordAt = [apart](size_t c) { return apart ? size_t((*apart)[c]) : c; };
    const size_t looked = apart ? apart->size() : count;
    if (apart && !apart->empty() && apart->back() >= count)
        return Partial::Whole;
    for (size_t c = 0; c < (apart ? looked : items.size()); ++c) {
        const size_t k = recordAt(c);
        const int32_t id = fromAt.Id(k);
        if (id != items[k]->GetId() || fromAt.Offset(k + 1) < fromAt.Offset(k))
            return Partial::Whole;
        if (!sameLayout && !presentIndex.emplace(id, k).second)
            return Partial::Whole;
    }

    constexpr int major = CMapArchive::kFormatMajor;
    constexpr int minor = CMapArchive::kFormatMinor;
    // Reads one item record of the target into item; with the present
    // state's record j of the item, the children whose records are the same
    // in both are passed over (apart: the item is one of its own, which
    // keeps none of them).
    const bool childRuns =
        to.records->hasRuns && from.records->hasRuns && to.records->sound && from.records->sound;
    // The children kept by the read of each changed record, found once for
    // its read apart and in place.
    std::unordered_map<size_t, CChildReader::Kept> keptOf;
    auto keptChildren = [&](size_t k, size_t j) -> const CChildReader::Kept& {
        auto found = keptOf.find(k);
        if (found == keptOf.end()) {
            const size_t toFirst = toAt.RunStart(k), fromFirst = fromAt.RunStart(j);
            found = keptOf
                        .emplace(k, CChildReader::FindKept(to.records->runs, toFirst, toAt.RunStart(k + 1) - toFirst,
                                                           target, from.records->runs, fromFirst,
                                                           fromAt.RunStart(j + 1) - fromFirst, present))
                        .first;
        }
        return found->second;
    };
    // keptObjects: how many children held in place the read kept.
    auto readRecord = [&](CLandmassItem& item, size_t k, std::optional<size_t> j, bool apart,
                          size_t* keptObjects = nullptr) {
        CRunReader reader(target, toAt.Offset(k), toAt.Offset(k + 1));
        CMapArchive archive(reader, false);
        std::optional<CChildReader> children;
        if (childRuns && j) {
            const size_t toFirst = toAt.RunStart(k), toCount = toAt.RunStart(k + 1) - toFirst;
            children.emplace(reader, toAt.Offset(k), to.records->runs, toFirst, toCount, keptChildren(k, *j), apart);
            archive.SetChildHook(&*children);
        }
        int32_t id = 0;
        if (archive.PeekItemId(id))
            item.Serialize(archive, major, minor, true);
        if (!archive.IsOk()) {
            m_lastError = archive.GetError();
            return false;
        }
        if (children && !apart)
            m_lastStepChildReads += children->Read().size();
        if (children && keptObjects)
            *keptObjects = children->KeptObjects();
        return true;
    };
    // Reads record k again into the item that holds the present record j,
    // of whose children only those outside the kept runs' partners may go
    // or change (those that go give their cells back as they are
    // destroyed), and read takes the children read again or made. When the read kept fewer of the children
    // held than the runs hold, which of them went is not known: read then
    // takes every child.
    auto readKeepingChildren = [&](CLandmassItem& item, size_t k, size_t j, ReadChildren& read) {
        using Runs = std::vector<std::pair<size_t, size_t>>;
        // Calls visit with each index below count outside runs (sorted).
        auto outside = [](const Runs& runs, size_t count, auto&& visit) {
            size_t at = 0;
            for (const auto& [first, n] : runs) {
                for (; at < first && at < count; ++at)
                    visit(at);
                at = std::max(at, first + n);
            }
            for (; at < count; ++at)
                visit(at);
        };
        const CChildReader::Kept& kept = keptChildren(k, j);
        Runs mine;
        size_t keptCount = 0;
        for (const CChildReader::KeptRun& run : kept) {
            mine.emplace_back(run.first, run.count);
            keptCount += run.count;
        }
        size_t keptObjects = 0;
        if (!readRecord(item, k, j, false, &keptObjects))
            return false;
        if (keptObjects != keptCount)
            return true;
        read.all = false;
        outside(mine, toAt.RunStart(k + 1) - toAt.RunStart(k), [&](size_t r) {
            CItem* child = item.GetChildInRecordOrder(r);
            if (!child)
                return;
            read.children.push_back(child);
        });
        return true;
    };
    auto sameRecord = [&](size_t k, size_t j) {
        const size_t length = toAt.Offset(k + 1) - toAt.Offset(k);
        return length == fromAt.Offset(j + 1) - fromAt.Offset(j) &&
               target.SameRun(toAt.Offset(k), present, fromAt.Offset(j), length);
    };

    // What each target record is: an item kept as it is, one read again in
    // place, or one made.
    // Each entry c stands for the target record recordAt(c).
    constexpr size_t kNone = std::numeric_limits<size_t>::max();
    std::vector<size_t> source(looked, kNone);
    std::vector<bool> same(looked, false);
    std::vector<std::unique_ptr<CLandmassItem>> made(looked);
    std::vector<bool> taken(sameLayout ? 0 : items.size(), false);
    for (size_t c = 0; c < looked; ++c) {
        const size_t k = recordAt(c);
        if (toAt.Offset(k + 1) < toAt.Offset(k))
            return Partial::Whole;
        if (sameLayout) {
            source[c] = k;
        } else if (const auto found = presentIndex.find(toAt.Id(k)); found != presentIndex.end()) {
            if (taken[found->second])
                return Partial::Whole;  // an id twice in the target
            taken[found->second] = true;
            source[c] = found->second;
        }
        if (source[c] != kNone)
            same[c] = sameRecord(k, source[c]);
        if (same[c])
            continue;
        // Read apart first: a record that cannot be read changes nothing.
        auto item = std::make_unique<CLandmassItem>();
        item->SetPictureLibraries(m_featureLibrary, m_textureLibrary);
        if (!readRecord(*item, k, source[c] == kNone ? std::nullopt : std::optional<size_t>(source[c]), true))
            return Partial::Failed;
        if (source[c] == kNone)
            made[c] = std::move(item);
    }
    const size_t toHead = toAt.Offset(0), fromHead = fromAt.Offset(0);
    const bool headSame = toHead == fromHead && target.SameRun(0, present, 0, toHead);
    if (!headSame) {
        CDocVars apart;
        CChunkReader reader(to);  // the records behind vouch for the count
        CMapArchive archive(reader, false);
        int32_t stored = 0;
        apart.SerializeHead(archive, major, minor, m_textureLibrary, true, stored);
        if (!archive.IsOk() || stored != static_cast<int32_t>(count)) {
            m_lastError = archive.IsOk() ? wxString(_("The snapshot's count of items does not match its records."))
                                         : archive.GetError();
            return Partial::Failed;
        }
    }

    // Everything reads: the settings and the changed items are read in
    // place, the list takes the target's order.
    if (!headSame) {
        CChunkReader reader(to);
        CMapArchive archive(reader, false);
        int32_t stored = 0;
        vars.SerializeHead(archive, major, minor, m_textureLibrary, true, stored);
    }
    size_t reads = 0;
    bool readAll = true;
    // Whether the children the reads took away are known to have left
    // their cells in the dropped ones (else the document settles them all).
    bool setFollowed = true;
    // With one layout every item stays at its place; else the list takes
    // the target's order.
    std::vector<std::unique_ptr<CLandmassItem>> ordered;
    if (!sameLayout)
        ordered.reserve(count);
    for (size_t c = 0; c < looked; ++c) {
        const size_t k = recordAt(c);
        if (source[c] == kNone) {
            m_lastStepItems.push_back(made[c].get());
            m_lastStepReadChildren.emplace_back();
            ordered.push_back(std::move(made[c]));
            ++reads;
            continue;
        }
        std::unique_ptr<CLandmassItem>& item = items[source[c]];
        if (!same[c]) {
            // The children the read takes away leave their cells behind.
            ReadChildren read;
            if (childRuns) {
                readAll = readKeepingChildren(*item, k, source[c], read) && readAll;
                if (read.all)
                    setFollowed = false;
            } else {
                readAll = readRecord(*item, k, source[c], false) && readAll;
            }
            m_lastStepItems.push_back(item.get());
            m_lastStepPlaces.push_back(source[c]);
            m_lastStepReadChildren.push_back(std::move(read));
            ++reads;
        }
        if (!sameLayout)
            ordered.push_back(std::move(item));
    }
    const bool setChanged = (!sameLayout && ordered.size() != items.size()) ||
                            std::any_of(source.begin(), source.end(), [](size_t s) { return s == kNone; });
    if (!sameLayout)
        items = std::move(ordered);
    m_lastStepPlacesKnown = sameLayout && !setChanged;
    m_lastStepReads = reads;
    m_itemSetChanged = setChanged || !setFollowed;
    // The settings came out the same when the head differs at most in its
    // last field, the count of items.
    constexpr size_t kCountBytes = 4;
    m_lastStepOnlyItems = readAll && (headSame || (toHead == fromHead && toHead >= kCountBytes &&
                                                   target.SameRun(0, present, 0, toHead - kCountBytes)));
    if (!readAll) {
        m_itemSetChanged = true;
        return Partial::Failed;
    }
    return Partial::Done;
}

void CUpdateMgr::TakeBackToCurrent(CDocVars& vars)
{
    const wxString reason = m_lastError;
    if (!IsIntact(m_snapshots[static_cast<size_t>(m_current)]) || !Restore(vars, m_current, -1)) {
        wxLogDebug("The current undo state could not be read back either: %s", m_lastError);
        m_shownState = 0;
        NoteEditRecorded(vars, 0, 0);
    } else {
        m_shownState = m_stateNumbers[static_cast<size_t>(m_current)];
    }
    vars.SetUndoRecord(m_records[static_cast<size_t>(m_current)]);
    m_lastError = reason;
}

bool CUpdateMgr::Reset(CDocVars& vars, unsigned depth)
{
    if (std::max(depth, 1u) != m_depth)
        Allocate(depth);
    for (Snapshot& snapshot : m_snapshots)
        Release(snapshot);
    m_current = m_newest = m_oldest = 0;
    m_lastError.clear();
    const bool captured = Capture(vars, m_snapshots[0], nullptr);
    if (captured)
        NumberState(0);
    else
        m_shownState = m_stateNumbers[0] = 0;
    NoteEditRecorded(vars, 0, 0);
    m_records[0] = CUndoRecord();
    vars.SetUndoRecord(m_records[0]);
    UpdateCommandState();
    return captured;
}

bool CUpdateMgr::Push(CDocVars& vars)
{
    m_lastError.clear();
    Snapshot captured;
    if (!Capture(vars, captured, &m_snapshots[static_cast<size_t>(m_current)])) {
        TakeBackToCurrent(vars);
        return false;
    }
    const CUndoRecord& pending = vars.GetUndoRecord();
    // The states that could be redone go.
    for (int slot = m_newest; slot != m_current; slot = Previous(slot))
        Release(m_snapshots[static_cast<size_t>(slot)]);
    m_records[static_cast<size_t>(m_current)].NextSubject = pending.Subject;
    m_records[static_cast<size_t>(m_current)].NextAction = pending.Action;
    m_newest = Next(m_current);
    if (m_newest == m_oldest) {
        // The ring is full: the oldest state goes.
        Release(m_snapshots[static_cast<size_t>(m_oldest)]);
        m_oldest = Next(m_oldest);
    }
    m_snapshots[static_cast<size_t>(m_newest)] = std::move(captured);
    CUndoRecord& record = m_records[static_cast<size_t>(m_newest)];
    record = pending;
    record.NextSubject = UNDO_SUBJECT_NONE;
    record.NextAction = UNDO_ACTION_NONE;
    m_current = m_newest;
    const uint64_t edited = m_shownState;
    NumberState(m_current);
    NoteEditRecorded(vars, edited, m_shownState);
    KeepWithinLimit();
    UpdateCommandState();
    return true;
}

bool CUpdateMgr::ReplaceNewest(CDocVars& vars)
{
    m_lastError.clear();
    if (!Capture(vars, m_snapshots[static_cast<size_t>(m_newest)], &m_snapshots[static_cast<size_t>(m_newest)])) {
        TakeBackToCurrent(vars);
        return false;
    }
    // The items now hold the newest state's records, not the current one's
    // when that is an older state.
    if (m_newest != m_current)
        m_liveKnown = false;
    const CUndoRecord& pending = vars.GetUndoRecord();
    CUndoRecord& record = m_records[static_cast<size_t>(m_newest)];
    record.Subject = pending.Subject;
    record.Action = pending.Action;
    record.Bounds = pending.Bounds;
    record.ItemIds = pending.ItemIds;
    NumberState(m_newest);
    NoteEditRecorded(vars, 0, 0);
    KeepWithinLimit();
    UpdateCommandState();
    return true;
}

void CUpdateMgr::KeepWithinLimit()
{
    TakeBackLentBlocks();
    // Each slot's lists counted as though it shared none of their blocks
    // come to more than the snapshots hold: while that stays within the
    // limit no state goes, and the blocks the slots share are not sought
    // out at every step.
    size_t most = m_store->GetMemory();
    for (const Snapshot& snapshot : m_snapshots)
        most += snapshot.listMemory;
    if (most <= m_memoryLimit)
        return;
    while (m_oldest != m_current && GetSnapshotMemory() > m_memoryLimit) {
        Release(m_snapshots[static_cast<size_t>(m_oldest)]);
        m_oldest = Next(m_oldest);
    }
}

bool CUpdateMgr::StepTo(CDocVars& vars, int target)
{
    m_lastError.clear();
    // The chunks the target shares with the current state hold what the
    // items hold now: only the others are checked (and read).
    if (!IsIntact(m_snapshots[static_cast<size_t>(target)], &m_snapshots[static_cast<size_t>(m_current)])) {
        // Refused before anything is read: vars stay as they are.
        m_lastError = _("The snapshot of that state is damaged.");
        return false;
    }
    if (!Restore(vars, target, m_current)) {
        TakeBackToCurrent(vars);
        return false;
    }
    m_current = target;
    m_shownState = m_stateNumbers[static_cast<size_t>(m_current)];
    UpdateCommandState();
    vars.SetUndoRecord(m_records[static_cast<size_t>(m_current)]);
    return true;
}

bool CUpdateMgr::Undo(CDocVars& vars)
{
    return StepTo(vars, m_current != m_oldest ? Previous(m_current) : m_current);
}

bool CUpdateMgr::Redo(CDocVars& vars)
{
    return StepTo(vars, m_current != m_newest ? Next(m_current) : m_current);
}

bool CUpdateMgr::UpdateCommandState()
{
    if (!m_owner)
        return false;
    m_owner->SetCanRedo(CanRedo() ? 1 : 0);
    m_owner->SetCanUndo(CanUndo() ? 1 : 0);
    return true;
}

CUndoRecord CUpdateMgr::GetRecord(int slot) const
{
    if (slot < 0 || static_cast<unsigned>(slot) >= m_depth)
        return CUndoRecord();
    return m_records[static_cast<size_t>(slot)];
}

size_t CUpdateMgr::ListMemory(const Snapshot& snapshot, std::unordered_set<const void*>& counted)
{
    size_t bytes = 0;
    // A list of blocks, and each block of chunks once.
    if (snapshot.blocks.capacity() > 0)
        bytes += snapshot.blocks.capacity() * sizeof(ChunkBlocks::value_type) + kBlockOverhead;
    for (const auto& block : snapshot.blocks)
        if (counted.insert(block.get()).second)
            bytes += block->chunks.capacity() * sizeof(Chunk*) + block->facts.capacity() * sizeof(ChunkFacts) +
                     sizeof(ChunkBlock) + 16 + 3 * kBlockOverhead;
    if (snapshot.records && counted.insert(snapshot.records.get()).second)
        bytes += sizeof(CRecordLayout) + 2 * kBlockOverhead + snapshot.records->records.Memory(counted) +
                 snapshot.records->runs.Memory(counted);
    return bytes;
}

size_t CUpdateMgr::GetSnapshotMemory() const
{
    size_t bytes = m_store->GetMemory();
    // A layout, and each block of its places, counts once, however many
    // share it.
    std::unordered_set<const void*> counted;
    for (const Snapshot& snapshot : m_snapshots)
        bytes += ListMemory(snapshot, counted);
    return bytes;
}

size_t CUpdateMgr::GetSnapshotSize(int slot) const
{
    if (slot < 0 || static_cast<unsigned>(slot) >= m_depth)
        return 0;
    return m_snapshots[static_cast<size_t>(slot)].size;
}

size_t CUpdateMgr::GetChunkCount() const
{
    return m_store->GetCount();
}

std::vector<size_t> CUpdateMgr::GetChunkSizes(int slot) const
{
    std::vector<size_t> sizes;
    if (slot < 0 || static_cast<unsigned>(slot) >= m_depth)
        return sizes;
    for (const Chunk* chunk : ChunksOf(m_snapshots[static_cast<size_t>(slot)]))
        sizes.push_back(chunk->size);
    return sizes;
}

size_t CUpdateMgr::GetChunkBlockCount(int slot) const
{
    if (slot < 0 || static_cast<unsigned>(slot) >= m_depth)
        return 0;
    return m_snapshots[static_cast<size_t>(slot)].blocks.size();
}

size_t CUpdateMgr::GetChunkBlocksApart(int slot, int other) const
{
    if (slot < 0 || static_cast<unsigned>(slot) >= m_depth || other < 0 || static_cast<unsigned>(other) >= m_depth)
        return 0;
    const ChunkBlocks& theirs = m_snapshots[static_cast<size_t>(other)].blocks;
    const std::unordered_set<const ChunkBlock*> held = [&] {
        std::unordered_set<const ChunkBlock*> set;
        for (const auto& block : theirs)
            set.insert(block.get());
        return set;
    }();
    const ChunkBlocks& mine = m_snapshots[static_cast<size_t>(slot)].blocks;
    return static_cast<size_t>(
        std::count_if(mine.begin(), mine.end(), [&](const auto& block) { return !held.contains(block.get()); }));
}

const CRecordLayout* CUpdateMgr::GetRecordLayout(int slot) const
{
    if (slot < 0 || static_cast<unsigned>(slot) >= m_depth)
        return nullptr;
    return m_snapshots[static_cast<size_t>(slot)].records.get();
}

std::string CUpdateMgr::GetSnapshotBytes(int slot) const
{
    std::string bytes;
    if (slot < 0 || static_cast<unsigned>(slot) >= m_depth)
        return bytes;
    const Snapshot& snapshot = m_snapshots[static_cast<size_t>(slot)];
    bytes.reserve(snapshot.size);
    for (const Chunk* chunk : ChunksOf(snapshot))
        bytes.append(chunk->bytes.get(), chunk->size);
    return bytes;
}

std::shared_ptr<const CUpdateMgr::CSharedState> CUpdateMgr::ShareCurrentState(const CDocVars& vars)
{
    TakeBackLentBlocks();
    if (m_snapshots.empty())
        return nullptr;
    const Snapshot& snapshot = m_snapshots[static_cast<size_t>(m_current)];
    // A snapshot is shared by its blocks (one still a plain list is not).
    if (snapshot.size == 0 || !snapshot.held || !snapshot.chunks.empty() || !HoldsLiveObjects(vars))
        return nullptr;
    return std::make_shared<const CSharedState>(snapshot.blocks, snapshot.size, m_lent);
}

bool CUpdateMgr::ReadState(const std::string& bytes, CDocVars& vars, wxString* error)
{
    CSpanReader reader(bytes.data(), bytes.size());
    CMapArchive archive(reader, false);
    vars.Serialize(archive, CMapArchive::kFormatMajor, CMapArchive::kFormatMinor, nullptr, nullptr, true);
    if (archive.IsOk())
        return true;
    if (error)
        *error = archive.GetError();
    return false;
}

void CUpdateMgr::DamageSnapshot(int slot, SnapshotDamage damage)
{
    if (slot < 0 || static_cast<unsigned>(slot) >= m_depth)
        return;
    Snapshot& snapshot = m_snapshots[static_cast<size_t>(slot)];
    if (!snapshot.held || snapshot.size < 2)
        return;
    // Damaged in a list of its own: the blocks of chunks it shares stay as
    // they are.
    std::vector<Chunk*> chunks = ChunksOf(snapshot);
    std::vector<ChunkFacts> facts;
    facts.reserve(chunks.size());
    for (const auto& block : snapshot.blocks)
        facts.insert(facts.end(), block->facts.begin(), block->facts.end());
    for (Chunk* chunk : chunks)
        m_store->Retain(chunk);
    snapshot.blocks.clear();
    snapshot.chunks = std::move(chunks);
    snapshot.facts = std::move(facts);
    snapshot.owned.assign(snapshot.chunks.size(), true);
    DamageChunks(snapshot, damage);
    KeepInBlocks(snapshot, nullptr);
    std::unordered_set<const void*> counted;
    snapshot.listMemory = ListMemory(snapshot, counted);
}

void CUpdateMgr::DamageChunks(Snapshot& snapshot, SnapshotDamage damage)
{
    // The chunk holding the middle byte, and where that byte sits in it.
    const size_t middle = snapshot.size / 2;
    size_t index = 0, offset = 0;
    while (offset + snapshot.chunks[index]->size <= middle)
        offset += snapshot.chunks[index++]->size;
    const Chunk& hit = *snapshot.chunks[index];
    const uint64_t hitHash = hit.hash;
    std::string bytes(hit.bytes.get(), hit.size);
    if (damage == SnapshotDamage::Corrupt) {
        bytes[middle - offset] = static_cast<char>(bytes[middle - offset] ^ 0x5A);
        Chunk* changed = m_store->AddApart(bytes.data(), bytes.size(), hitHash);
        m_store->Release(snapshot.chunks[index]);
        snapshot.chunks[index] = changed;
        snapshot.facts[index] = {hitHash, bytes.size()};
        return;
    }
    bytes.resize(middle - offset);
    const bool checked = damage == SnapshotDamage::CutShort;
    for (size_t i = index; i < snapshot.chunks.size(); ++i)
        m_store->Release(snapshot.chunks[i]);
    snapshot.chunks.resize(index);
    snapshot.facts.resize(index);
    snapshot.owned.resize(index);
    if (!bytes.empty()) {
        const uint64_t hash = checked ? hitHash : HashBytes(bytes.data(), bytes.size());
        snapshot.Append(m_store->AddApart(bytes.data(), bytes.size(), hash), {hash, bytes.size()}, true);
    }
    if (checked)
        return;
    snapshot.size = middle;
    snapshot.digest = 0;
    for (const Chunk* chunk : snapshot.chunks)
        snapshot.digest = FoldDigest(snapshot.digest, chunk->hash, chunk->size);
}
