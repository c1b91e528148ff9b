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

void CKeptChildBoxes::Follow(std::vector<Entry>& kept, const std::vector<CItem*>& now)
{
    const size_t shared = std::min(kept.size(), now.size());
    size_t first = 0;
    while (first < shared && kept[first].child == now[first])
        ++first;
    if (first == kept.size() && first == now.size())
        return;
    size_t keptEnd = kept.size(), nowEnd = now.size();
    while (keptEnd > first && nowEnd > first && kept[keptEnd - 1].child == now[nowEnd - 1]) {
        --keptEnd;
        --nowEnd;
    }
    kept.erase(kept.begin() + std::ptrdiff_t(first), kept.begin() + std::ptrdiff_t(keptEnd));
    kept.insert(kept.begin() + std::ptrdiff_t(first), nowEnd - first, Entry());
    for (size_t i = first; i < nowEnd; ++i)
        kept[i].child = now[i];
}

void CKeptChildBoxes::Measure(Entry& entry)
{
    CItem& child = *entry.child;
    entry.rect = child.GetSelectionBoxRect();
    // The stamps as they stand after the measure.
    entry.measured = child.SelectionBoxRectFollowsTheBox();
    entry.slot = entry.measured ? child.GetSelectionBox().GetStampSlot() : CChangeStamp::kNoSlot;
    entry.angleSlot = entry.measured ? child.GetAngleStampSlot() : CChangeStamp::kNoSlot;
    entry.stamp = CChangeStamp::Read(entry.slot);
    entry.angleStamp = CChangeStamp::Read(entry.angleSlot);
    entry.measured = entry.measured && entry.slot != CChangeStamp::kNoSlot && entry.angleSlot != CChangeStamp::kNoSlot;
}

RectF CKeptChildBoxes::Unite(RectF total, std::span<const std::vector<CItem*>* const> lists, UniteRects unite)
{
    const RectF start = total;
    if (m_lists.size() != lists.size())
        m_lists.assign(lists.size(), {});
    for (size_t list = 0; list < lists.size(); ++list) {
        std::vector<Entry>& kept = m_lists[list];
        Follow(kept, *lists[list]);
        for (Entry& entry : kept) {
            if (!entry.child)
                continue;
            // A child met at the place of one that was let go stands on a
            // stamp that moved: it is measured.
            if (!entry.measured || CChangeStamp::Read(entry.slot) != entry.stamp ||
                CChangeStamp::Read(entry.angleSlot) != entry.angleStamp)
                Measure(entry);
            total = unite(total, entry.rect);
        }
    }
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
    return total;
}
