// The bookkeeping of the size lists of items whose figures are branches
// (rivers, roads, streams): one entry per figure of the item path, in figure
// order; while an item is drawn a list may hold one entry more (a branch
// was started but has no point yet). Lists read from files, and lists after
// every branch operation, are fitted to the figures again.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <initializer_list>
#include <vector>

class CItem;
class CMapArchive;

namespace branch_sizes {

// The figures of a path that has points; 0 for none or an empty path.
int FigureCount(const Gdiplus::GraphicsPath* path);
// No two entries differ (true for an empty list).
bool AllEqual(const std::vector<int>& list);
// The largest entry of the lists; 0 when they are all empty.
int Largest(std::initializer_list<const std::vector<int>*> lists);
// The entry of branch i, fill past the end of the list.
int EntryAt(const std::vector<int>& list, size_t i, int fill);

// The list gets exactly one entry per figure (at least one): trimmed from
// the end, or padded with fill. True when its length changed.
bool Fit(std::vector<int>& list, int figures, int fill);
// Committing a drawing: the entry of a branch that was started but never
// drawn goes (one entry at most, and only while the path has figures).
void DropStartedBranch(std::vector<int>& list, int figures);
// Takes out the entry of branch i when the list holds one.
void Erase(std::vector<int>& list, size_t i);

// What the properties record says about the sizes: with a current branch
// the lists hold, they are that branch's; without one, they are common to
// the item when it has one branch or every list's entries are all equal. A
// current branch the lists do not hold says nothing (known false).
struct Uniformity {
    bool known = false;
    bool uniform = false;
    // The branch whose entries the record shows: the current one, or the
    // only one.
    bool fromBranch = false;
    size_t branch = 0;
};
Uniformity Describe(int current, std::initializer_list<const std::vector<int>*> lists);

// Writes the list ("SW" for the start list, "EW" for the other), or reads
// it, emptied first.
void Exchange(CMapArchive& archive, std::vector<int>& list, bool start);
// Reads past count stored paths (the caches a snapshot holds, built afresh
// after a read).
void SkipPaths(CMapArchive& archive, int count);

// A new branch: each list gains its entry, path and base start a new
// figure.
void StartBranch(Gdiplus::GraphicsPath& path, Gdiplus::GraphicsPath* base,
                 std::initializer_list<std::pair<std::vector<int>*, int>> entries);
// Takes branch current out (its figure in both paths, its entries): only
// when the lists' first holds it and both paths have its figure. True when
// it went.
bool RemoveBranch(Gdiplus::GraphicsPath& path, Gdiplus::GraphicsPath* base, int current,
                  std::initializer_list<std::vector<int>*> lists);
// Takes figure i out of path and out of base (walked in step, up to where
// either has no further figure). False, with nothing changed, when the two
// do not both hold figure i.
bool RemoveFigure(Gdiplus::GraphicsPath& path, Gdiplus::GraphicsPath* base, size_t i);

// The outlines of the branches that hit and containment tests use, kept in
// three caches (the cache index chooses the storage; all get the same
// content). They are valid while the item's outline flag is clear: a move
// moves them along, anything else lets them be built afresh.
class CBranchOutlineCache {
public:
    CBranchOutlineCache();
    CBranchOutlineCache(const CBranchOutlineCache& other) { *this = other; }
    CBranchOutlineCache& operator=(const CBranchOutlineCache& other);

    // Appends cache index (0 to 2) to out. When it is empty or dirty is
    // set it is built first through build (all three emptied when dirty),
    // and dirty is cleared.
    void Append(Gdiplus::GraphicsPath* out, int index, bool& dirty,
                const std::function<void(Gdiplus::GraphicsPath&)>& build);
    void Transform(const Gdiplus::Matrix& m);
    void Reset();
    // Writes the three caches, or reads past them (they are built afresh).
    void Serialize(CMapArchive& archive);

private:
    std::array<std::unique_ptr<Gdiplus::GraphicsPath>, 3> m_paths;
};

// Bounds of a centre line: r grown by grow on every side, its corner
// truncated towards zero and its size rounded up to whole units.
Gdiplus::RectF GrownBounds(const Gdiplus::RectF& r, double grow);

}  // namespace branch_sizes
