// The union of a parent's children's selection box rectangles, kept between
// asks: each child's rectangle is kept with the change stamps of its box and
// its angle, and a child is measured again only when one of them moved, its
// place in the lists changed, or its type measures the rectangle otherwise.
// The union up to each child is kept too and made again only from the first
// child that changed on. An ask among thousands of children reads their
// stamps from one table and looks at none of them unless it changed.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

class CItem;

class CKeptChildBoxes {
public:
    CKeptChildBoxes() = default;
    // A copy keeps nothing: its lists are another parent's.
    CKeptChildBoxes(const CKeptChildBoxes&) {}
    CKeptChildBoxes& operator=(const CKeptChildBoxes&)
    {
        m_lists.clear();
        m_children.clear();
        m_made = false;
        return *this;
    }

    using UniteRects = Gdiplus::RectF (*)(const Gdiplus::RectF&, const Gdiplus::RectF&);
    // total united by unite with each child's GetSelectionBoxRect in the
    // order of lists and in each list, null children left out: what the walk
    // over every child gives.
    Gdiplus::RectF Unite(Gdiplus::RectF total, std::span<const std::vector<CItem*>* const> lists, UniteRects unite);

    // While a report is set, each union is also measured over every child
    // and a difference is reported (the tests set one).
    static void SetCheck(std::function<void(const std::string&)> report);

private:
    struct Entry {
        CItem* child = nullptr;
        uint32_t slot = 0, angleSlot = 0;
        uint64_t stamp = 0, angleStamp = 0;
        Gdiplus::RectF rect;
        // The union up to this child, it included.
        Gdiplus::RectF upTo;
        bool measured = false;
    };
    // Brings the kept entries up to the list: the run that differs between
    // a shared beginning and end is replaced by unmeasured entries. The
    // place of the first entry replaced, SIZE_MAX when none was.
    static size_t Follow(std::vector<Entry>& kept, const std::vector<CItem*>& now);
    static void Measure(Entry& entry);
    // The report of a difference from the walk over every child.
    static void Check(const Gdiplus::RectF& start, std::span<const std::vector<CItem*>* const> lists,
                      UniteRects unite, const Gdiplus::RectF& total);

    std::vector<std::vector<Entry>> m_lists;
    // The lists as last seen, to compare whole.
    std::vector<std::vector<CItem*>> m_children;
    // What the kept unions start from, and the union of the last ask.
    Gdiplus::RectF m_start, m_union;
    // The stamps' epoch at the last ask, and whether every child's measure
    // was kept by its stamps (none measured otherwise).
    uint64_t m_epoch = 0;
    bool m_allKept = false;
    bool m_made = false;
};
