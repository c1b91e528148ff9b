#include "items/base/KeptChildBoxes.h"

#include "items/base/Item.h"
#include "render/ChangeStamp.h"

#include <algorithm>
#include <cstring>
#include <utility>

using Gdiplus::RectF;

namespace {

std::function<void(const std::string&)>& CheckReport()
{
    static std::function<void(const std::string&)> report;
    return report;
}

std::string Describe(const RectF& r)
{
    return "(" + std::to_string(r.X) + ", " + std::to_string(r.Y) + ", " + std::to_string(r.Width) + ", " +
           std::to_string(r.Height) + ")";
}

bool Same(const RectF& a, const RectF& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// From this many children on, the slots of their stamps are noted: fewer
// are read whole at each ask for less than the notes cost.
constexpr size_t kMappedFrom = 256;
// The notes are by slot: slots far beyond what the children hold (a
// process that once held far more stamps) are not noted.
constexpr size_t kSlotsPerChild = 16;
constexpr size_t kSlotsSpare = 65536;
constexpr uint32_t kPlaceBits = 27;
constexpr uint32_t kPlaceMask = (1u << kPlaceBits) - 1;

}  // namespace

void CKeptChildBoxes::SetCheck(std::function<void(const std::string&)> report)
{
    CheckReport() = std::move(report);
}

bool CKeptChildBoxes::IsChecking()
{
    return bool(CheckReport());
}

void CKeptChildBoxes::ReportDifference(const std::string& message)
{
    if (const auto& report = CheckReport())
        report(message);
}

void CKeptChildBoxes::Edges::Add(const RectF& r)
{
    // As a union of rectangles leaves them out.
    if (r.Width == 0 || r.Height == 0)
        return;
    const float r2 = r.X + r.Width, b2 = r.Y + r.Height;
    if (!any) {
        *this = Edges{r.X, r.Y, r2, b2, true};
        return;
    }
    left = std::min(left, r.X);
    top = std::min(top, r.Y);
    right = std::max(right, r2);
    bottom = std::max(bottom, b2);
}

void CKeptChildBoxes::Edges::Add(const Edges& other)
{
    if (!other.any)
        return;
    if (!any) {
        *this = other;
        return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

RectF CKeptChildBoxes::Result(const RectF& start, const Edges& edges)
{
    if (!edges.any)
        return start;
    Edges all;
    all.Add(start);
    all.Add(edges);
    return RectF(all.left, all.top, all.right - all.left, all.bottom - all.top);
}

size_t CKeptChildBoxes::Follow(std::vector<Entry>& kept, const std::vector<CItem*>& now)
{
    const size_t shared = std::min(kept.size(), now.size());
    size_t first = 0;
    while (first < shared && kept[first].child == now[first])
        ++first;
    if (first == kept.size() && first == now.size())
        return SIZE_MAX;
    size_t keptEnd = kept.size(), nowEnd = now.size();
    while (keptEnd > first && nowEnd > first && kept[keptEnd - 1].child == now[nowEnd - 1]) {
        --keptEnd;
        --nowEnd;
    }
    kept.erase(kept.begin() + std::ptrdiff_t(first), kept.begin() + std::ptrdiff_t(keptEnd));
    kept.insert(kept.begin() + std::ptrdiff_t(first), nowEnd - first, Entry());
    for (size_t i = first; i < nowEnd; ++i)
        kept[i].child = now[i];
    return first;
}

void CKeptChildBoxes::Measure(Entry& entry)
{
    CItem& child = *entry.child;
    entry.rect = child.GetSelectionBoxRect();
    // The stamps as they stand after the measure; a rectangle measured
    // otherwise is measured at every ask.
    const bool follows = child.SelectionBoxRectFollowsTheBox();
    entry.slot = follows ? child.GetSelectionBox().GetStampSlot() : CChangeStamp::kNoSlot;
    entry.angleSlot = follows ? child.GetAngleStampSlot() : CChangeStamp::kNoSlot;
    entry.stamp = CChangeStamp::Read(entry.slot);
    entry.angleStamp = CChangeStamp::Read(entry.angleSlot);
    entry.kept = entry.slot != CChangeStamp::kNoSlot && entry.angleSlot != CChangeStamp::kNoSlot;
    entry.fresh = false;
}

bool CKeptChildBoxes::Moved(const Entry& entry)
{
    return !entry.kept || CChangeStamp::Read(entry.slot) != entry.stamp ||
           CChangeStamp::Read(entry.angleSlot) != entry.angleStamp;
}

void CKeptChildBoxes::Renew(List& list, size_t at)
{
    Entry& entry = list.entries[at];
    if (!entry.child || (!entry.fresh && !Moved(entry)))
        return;
    const bool fresh = entry.fresh;
    const RectF before = entry.rect;
    Measure(entry);
    if (fresh || !Same(before, entry.rect))
        list.runChanged[at / kRun] = true;
    if (m_slotsMapped && entry.kept) {
        NoteSlot(entry.slot, size_t(&list - m_lists.data()), at);
        NoteSlot(entry.angleSlot, size_t(&list - m_lists.data()), at);
    }
}

void CKeptChildBoxes::NoteSlot(uint32_t slot, size_t list, size_t at)
{
    if (slot >= m_bySlot.size()) {
        // A slot beyond those noted: the notes are given up, and the stamps
        // read whole, until the lists next change.
        m_slotsMapped = false;
        return;
    }
    m_bySlot[slot] = uint32_t((list + 1) << kPlaceBits) | uint32_t(at);
}

void CKeptChildBoxes::MapSlots()
{
    m_unkept.clear();
    size_t count = 0;
    uint32_t most = 0;
    for (const List& list : m_lists) {
        count += list.entries.size();
        for (const Entry& entry : list.entries)
            if (entry.child && entry.kept)
                most = std::max({most, entry.slot, entry.angleSlot});
    }
    m_slotsMapped = count >= kMappedFrom && m_lists.size() + 1 < (size_t(1) << (32 - kPlaceBits)) &&
                    count <= kPlaceMask && most < count * kSlotsPerChild + kSlotsSpare;
    if (!m_slotsMapped) {
        m_bySlot.clear();
        m_bySlot.shrink_to_fit();
        return;
    }
    // Room for slots taken later, so that a new child's rarely gives the
    // notes up.
    m_bySlot.assign(size_t(most) + 1 + std::min(kSlotsSpare, size_t(most) / 4 + 1024), 0u);
    for (size_t l = 0; l < m_lists.size(); ++l)
        for (size_t i = 0; i < m_lists[l].entries.size(); ++i) {
            const Entry& entry = m_lists[l].entries[i];
            if (!entry.child)
                continue;
            if (!entry.kept) {
                m_unkept.emplace_back(uint32_t(l), uint32_t(i));
                continue;
            }
            NoteSlot(entry.slot, l, i);
            NoteSlot(entry.angleSlot, l, i);
        }
}

RectF CKeptChildBoxes::Unite(const RectF& start, std::span<const std::vector<CItem*>* const> lists)
{
    // No children at all (most landmasses of a large map): nothing to
    // measure, and nothing kept that a later ask could take for current.
    if (std::all_of(lists.begin(), lists.end(), [](const std::vector<CItem*>* list) { return list->empty(); })) {
        if (m_made) {
            m_lists.clear();
            m_made = false;
        }
        return start;
    }
    if (m_lists.size() != lists.size()) {
        m_lists.assign(lists.size(), {});
        m_made = false;
    }
    const uint64_t epoch = CChangeStamp::Epoch();
    // The lists as they are now: what changed in them is measured.
    bool reshaped = !m_made;
    for (size_t l = 0; l < lists.size(); ++l) {
        List& list = m_lists[l];
        if (m_made && list.children == *lists[l])
            continue;
        const size_t from = Follow(list.entries, *lists[l]);
        list.children = *lists[l];
        reshaped = true;
        const size_t runs = (list.entries.size() + kRun - 1) / kRun;
        list.runs.resize(runs);
        list.runChanged.resize(runs, true);
        for (size_t r = from == SIZE_MAX ? runs : from / kRun; r < runs; ++r)
            list.runChanged[r] = true;
        for (size_t i = from == SIZE_MAX ? list.entries.size() : from; i < list.entries.size(); ++i)
            if (list.entries[i].fresh)
                Renew(list, i);
    }
    if (reshaped)
        MapSlots();
    // The children whose stamps moved since the last ask: those the table
    // names, found by their slots, or every one.
    if (m_made && epoch != m_epoch) {
        static thread_local std::vector<uint32_t> moved;
        if (m_slotsMapped && CChangeStamp::MovedSince(m_epoch, epoch, moved)) {
            for (const uint32_t slot : moved) {
                const uint32_t place = slot < m_bySlot.size() ? m_bySlot[slot] : 0;
                if (place == 0)
                    continue;
                List& list = m_lists[(place >> kPlaceBits) - 1];
                const size_t at = place & kPlaceMask;
                if (at < list.entries.size())
                    Renew(list, at);
            }
        } else {
            for (List& list : m_lists)
                for (size_t i = 0; i < list.entries.size(); ++i)
                    Renew(list, i);
        }
    }
    // Those measured otherwise than by their boxes, at every ask.
    if (m_slotsMapped)
        for (const auto& [l, i] : m_unkept)
            Renew(m_lists[l], i);
    else
        for (List& list : m_lists)
            for (size_t i = 0; i < list.entries.size(); ++i)
                if (!list.entries[i].kept)
                    Renew(list, i);
    // The runs that changed are united again, then every run.
    bool changed = !m_made;
    for (List& list : m_lists)
        for (size_t r = 0; r < list.runs.size(); ++r) {
            if (!list.runChanged[r])
                continue;
            Edges edges;
            const size_t end = std::min(list.entries.size(), (r + 1) * kRun);
            for (size_t i = r * kRun; i < end; ++i)
                if (list.entries[i].child)
                    edges.Add(list.entries[i].rect);
            list.runs[r] = edges;
            list.runChanged[r] = false;
            changed = true;
        }
    if (changed || reshaped) {
        m_edges = Edges();
        for (const List& list : m_lists)
            for (const Edges& run : list.runs)
                m_edges.Add(run);
    }
    // Measuring reads no stamp's change: what stood before the ask stands.
    m_epoch = epoch;
    m_made = true;
    const RectF total = Result(start, m_edges);
    Check(start, lists, total);
    return total;
}

RectF CKeptChildBoxes::Walk(const RectF& start, std::span<const std::vector<CItem*>* const> lists)
{
    Edges edges;
    for (const std::vector<CItem*>* list : lists)
        for (CItem* child : *list)
            if (child)
                edges.Add(child->GetSelectionBoxRect());
    return Result(start, edges);
}

void CKeptChildBoxes::Check(const RectF& start, std::span<const std::vector<CItem*>* const> lists, const RectF& total)
{
    if (const auto& report = CheckReport()) {
        const RectF walked = Walk(start, lists);
        if (!Same(walked, total))
            report("the kept union of the children's boxes is " + Describe(total) + ", every child gives " +
                   Describe(walked));
    }
}
