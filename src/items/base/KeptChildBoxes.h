// The union of a parent's children's selection box rectangles, kept between
// asks: each child's rectangle is kept with the change stamps of its box and
// its angle, and a child is measured again only when one of them moved, its
// place in the lists changed, or its type measures the rectangle otherwise.
// The union of each run of 64 children is kept too, and only those of runs
// that changed are made again. The stamps' table tells which stamps moved
// since the last ask: those are looked for in a table of the children by
// slot, and no other child is looked at; when the table cannot tell, every
// child's stamps are read, which is still a read of one table.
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
        *this = CKeptChildBoxes();
        return *this;
    }
    CKeptChildBoxes& operator=(CKeptChildBoxes&&) = default;

    // The rectangle from the least left to the greatest right and the least
    // top to the greatest bottom of total and of each child's
    // GetSelectionBoxRect (null children left out), those of no width or no
    // height left out; total when every child's is. Whatever the order of
    // the children, the same rectangle to the last bit.
    Gdiplus::RectF Unite(const Gdiplus::RectF& total, std::span<const std::vector<CItem*>* const> lists);

    // While a report is set, each union is also measured over every child
    // and a difference is reported (the tests set one). Other measures kept
    // of children report theirs to it as well.
    static void SetCheck(std::function<void(const std::string&)> report);
    static bool IsChecking();
    static void ReportDifference(const std::string& message);

private:
    // The edges of the rectangles united so far, and whether any was.
    struct Edges {
        float left = 0, top = 0, right = 0, bottom = 0;
        bool any = false;
        void Add(const Gdiplus::RectF& r);
        void Add(const Edges& other);
    };
    struct Entry {
        CItem* child = nullptr;
        uint32_t slot = 0, angleSlot = 0;
        uint64_t stamp = 0, angleStamp = 0;
        Gdiplus::RectF rect;
        // Not measured yet; measured, and kept by its stamps.
        bool fresh = true;
        bool kept = false;
    };
    static constexpr size_t kRun = 64;
    struct List {
        std::vector<Entry> entries;
        // The edges of each run of kRun entries, and whether it is to be
        // made again.
        std::vector<Edges> runs;
        std::vector<bool> runChanged;
        // The lists as last seen, to compare whole.
        std::vector<CItem*> children;
    };
    // Brings the kept entries up to the list: the run that differs between
    // a shared beginning and end is replaced by unmeasured entries. The
    // place of the first entry replaced, SIZE_MAX when none was.
    static size_t Follow(std::vector<Entry>& kept, const std::vector<CItem*>& now);
    static void Measure(Entry& entry);
    static bool Moved(const Entry& entry);
    // Measures the entry again when its stamps moved (or it keeps none),
    // marking its run when its rectangle changed.
    void Renew(List& list, size_t at);
    // Notes where each child's slots are kept (after the lists changed),
    // for lists of many children; without the notes (m_slotsMapped false)
    // every child's stamps are read at each ask.
    void MapSlots();
    void NoteSlot(uint32_t slot, size_t list, size_t at);
    // The reference: the walk over every child.
    static Gdiplus::RectF Walk(const Gdiplus::RectF& start, std::span<const std::vector<CItem*>* const> lists);
    static void Check(const Gdiplus::RectF& start, std::span<const std::vector<CItem*>* const> lists,
                      const Gdiplus::RectF& total);
    static Gdiplus::RectF Result(const Gdiplus::RectF& start, const Edges& edges);

    std::vector<List> m_lists;
    // By slot, the list and place of the entry that keeps it (list + 1 in
    // the upper bits, 0 for none); the places of the entries that keep no
    // stamps, measured at every ask.
    std::vector<uint32_t> m_bySlot;
    std::vector<std::pair<uint32_t, uint32_t>> m_unkept;
    bool m_slotsMapped = false;
    // The edges of every child's rectangle.
    Edges m_edges;
    // The stamps' epoch at the last ask.
    uint64_t m_epoch = 0;
    bool m_made = false;
};
