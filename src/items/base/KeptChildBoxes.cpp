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

}  // namespace

void CKeptChildBoxes::SetCheck(std::function<void(const std::string&)> report)
{
    CheckReport() = std::move(report);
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
    entry.measured = entry.slot != CChangeStamp::kNoSlot && entry.angleSlot != CChangeStamp::kNoSlot;
}

RectF CKeptChildBoxes::Unite(RectF total, std::span<const std::vector<CItem*>* const> lists, UniteRects unite)
{
    const RectF start = total;
    if (m_lists.size() != lists.size()) {
        m_lists.assign(lists.size(), {});
        m_children.assign(lists.size(), {});
        m_made = false;
    }
    // No stamp moved since, the lists and the start as they were, every
    // child's measure kept: the union stands.
    const uint64_t epoch = CChangeStamp::Epoch();
    bool stands = m_made && m_allKept && epoch == m_epoch && std::memcmp(&start, &m_start, sizeof start) == 0;
    for (size_t list = 0; stands && list < lists.size(); ++list)
        stands = m_children[list] == *lists[list];
    if (stands) {
        Check(start, lists, unite, m_union);
        return m_union;
    }
    // Up to the first child that changed, each kept union is the one the
    // walk makes there; from it on they are made again.
    bool again = !m_made || std::memcmp(&start, &m_start, sizeof start) != 0;
    bool allKept = true;
    for (size_t list = 0; list < lists.size(); ++list) {
        std::vector<Entry>& kept = m_lists[list];
        const size_t changedFrom = Follow(kept, *lists[list]);
        for (size_t i = 0; i < kept.size(); ++i) {
            Entry& entry = kept[i];
            again = again || i >= changedFrom;
            // A child met at the place of one that was let go stands on a
            // stamp that moved: it is measured.
            if (entry.child && (!entry.measured || CChangeStamp::Read(entry.slot) != entry.stamp ||
                                CChangeStamp::Read(entry.angleSlot) != entry.angleStamp)) {
                Measure(entry);
                again = true;
            }
            if (again)
                entry.upTo = entry.child ? unite(total, entry.rect) : total;
            total = entry.upTo;
            allKept = allKept && (!entry.child || entry.measured);
        }
        if (changedFrom != SIZE_MAX)
            m_children[list] = *lists[list];
    }
    m_start = start;
    m_union = total;
    // Measuring reads no stamp's change: what stood before the ask stands.
    m_epoch = epoch;
    m_allKept = allKept;
    m_made = true;
    Check(start, lists, unite, total);
    return total;
}

void CKeptChildBoxes::Check(const RectF& start, std::span<const std::vector<CItem*>* const> lists, UniteRects unite,
                            const RectF& total)
{
    if (const auto& report = CheckReport()) {
        RectF walked = start;
        for (const std::vector<CItem*>* list : lists)
            for (CItem* child : *list)
                if (child)
                    walked = unite(walked, child->GetSelectionBoxRect());
        if (std::memcmp(&walked, &total, sizeof total) != 0)
            report("the kept union of the children's boxes is " + Describe(total) + ", every child gives " +
                   Describe(walked));
    }
}
