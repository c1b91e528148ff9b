/*
 * Holds a large picture as a grid of tile bitmaps in which a blank tile takes no memory: its slot
 * is null. A painter takes a tile out with TakeTile, draws on it and hands it back through
 * KeepTile, which drops it again if it is still blank. Tiles can be let go to save memory, which
 * marks their content as unknown rather than blank. Around steps between numbered states and
 * around open edits, pixels about to be painted over are copied aside, so that a later step may
 * write them back instead of repainting. Those copies hold only while each change to a tile is
 * announced first.
 */
#include "render/TiledPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

bool SameParts(const std::vector<Gdiplus::Rect>& a, const std::vector<Gdiplus::Rect>& b)
{
    // Order counts: the same rectangles listed in another order are not the same parts. Lists of
    // different length compare unequal without reading past the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Gdiplus::Rect& p, const Gdiplus::Rect& q) {
        return p.X == q.X && p.Y == q.Y && p.Width == q.Width && p.Height == q.Height;
    });
}

// The pieces of r that none of cuts holds (disjoint).
std::vector<Gdiplus::Rect> Subtract(const Gdiplus::Rect& r, const std::vector<Gdiplus::Rect>& cuts)
{
    // Each cut is taken from what the earlier cuts left, so cuts may overlap one another. With no
    // cuts, r comes back whole.
    std::vector<Gdiplus::Rect> left{r}, next;
    for (const Gdiplus::Rect& cut : cuts) {
        next.clear();
        for (const Gdiplus::Rect& piece : left) {
            const int x0 = std::max(piece.X, cut.X), x1 = std::min(piece.X + piece.Width, cut.X + cut.Width);
            const int y0 = std::max(piece.Y, cut.Y), y1 = std::min(piece.Y + piece.Height, cut.Y + cut.Height);
            if (x0 >= x1 || y0 >= y1) {
                next.push_back(piece);
                continue;
            }
            // Up to four pieces remain: full-width strips above and below, then the sides between
            // them, so no pixel is in two. Cutting (2, 3, 4, 5) out of (0, 0, 10, 10) leaves (0,
            // 0, 10, 3), (0, 8, 10, 2), (0, 3, 2, 5) and (6, 3, 4, 5): 80 of 100 pixels.
            const int right = piece.X + piece.Width, bottom = piece.Y + piece.Height;
            if (piece.Y < y0)
                next.emplace_back(piece.X, piece.Y, piece.Width, y0 - piece.Y);
            if (y1 < bottom)
                next.emplace_back(piece.X, y1, piece.Width, bottom - y1);
            if (piece.X < x0)
                next.emplace_back(piece.X, y0, x0 - piece.X, y1 - y0);
            if (x1 < right)
                next.emplace_back(x1, y0, right - x1, y1 - y0);
        }
        left.swap(next);
    }
    return left;
}

// Every part lies within what holders hold together.
bool Covers(const std::vector<Gdiplus::Rect>& holders, const std::vector<Gdiplus::Rect>& parts)
{
    // An empty list of parts counts as covered.
    return std::all_of(parts.begin(), parts.end(),
                       [&](const Gdiplus::Rect& part) { return Subtract(part, holders).empty(); });
}

// Every pixel of parts that lies in one of painted lies within what
// holders hold together.
bool CoversWhatMeets(const std::vector<Gdiplus::Rect>& holders, const std::vector<Gdiplus::Rect>& painted,
                     const std::vector<Gdiplus::Rect>& parts)
{
    // Unlike Covers, pixels outside the holders are allowed as long as no painted rectangle
    // touches them. The strict comparison means that rectangles sharing just an edge do not meet.
    for (const Gdiplus::Rect& part : parts)
        for (const Gdiplus::Rect& left : Subtract(part, holders))
            for (const Gdiplus::Rect& p : painted)
                if (std::max(left.X, p.X) < std::min(left.X + left.Width, p.X + p.Width) &&
                    std::max(left.Y, p.Y) < std::min(left.Y + left.Height, p.Y + p.Height))
                    return false;
    return true;
}

}  // namespace

void CTiledPicture::SetSize(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    // The same size keeps the tiles and all that was noted about them.
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    // Rounded up, so a partly filled last column or row gets tiles too: if kTile were 100, a width
    // of 250 would give 3 columns. Clear must follow, because tile indexes depend on the column
    // count.
    m_columns = (width + kTile - 1) / kTile;
    m_rows = (height + kTile - 1) / kTile;
    Clear();
}

Gdiplus::Rect CTiledPicture::GetTileRect(int column, int row) const
{
    const int x = column * kTile, y = row * kTile;
    // Tiles in the last column and row are cut to the picture. With a kTile of 100 and a width of
    // 250, column 2 starts at 200 and is 50 wide.
    return Gdiplus::Rect(x, y, std::min(kTile, m_width - x), std::min(kTile, m_height - y));
}

// The picture still owns the result. Null can mean outside the grid, blank, let go or currently
// taken, so callers that need to tell these apart must also ask IsLetGo.
Gdiplus::Bitmap* CTiledPicture::GetTile(int column, int row) const
{
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows || m_tiles.empty())
        return nullptr;
    return m_tiles[IndexOf(column, row)].get();
}

// Ownership passes to the caller and the slot stays null until KeepTile, so a tile that is not
// handed back is lost from the picture. Null is returned outside the grid or when no bitmap can be
// made.
std::unique_ptr<Gdiplus::Bitmap> CTiledPicture::TakeTile(int column, int row)
{
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows)
        return nullptr;
    if (m_tiles.empty())
        m_tiles.resize(size_t(m_columns) * size_t(m_rows));
    if (m_takenBlank.empty())
        m_takenBlank.resize(m_tiles.size());
    // Drawing makes copies of earlier pixels stale, so what is forgotten depends on who draws.
    // Inside a step nothing is dropped, but the tile is flagged so that KeepForStep will not
    // mistake its new pixels for the state the step came from.
    const size_t index = IndexOf(column, row);
    // A tile drawn on outside a step may change what a kept part showed;
    // an edit's repaint kept what it paints over first.
    if (!m_step && m_editDraw)
        ForgetStepKept();
    else if (!m_step)
        ForgetKept();
    else if (index < m_takenInStep.size())
        m_takenInStep[index] = true;
    // Noted before the move below, which empties the slot in either case. KeepTile uses it to
    // choose how much of the bitmap to search.
    m_takenBlank[index] = !m_tiles[index];
    if (std::unique_ptr<Gdiplus::Bitmap>& tile = m_tiles[index])
        return std::move(tile);
    const Gdiplus::Rect r = GetTileRect(column, row);
    // The spare is a bitmap KeepTile found blank, so it needs no clearing. It fits only a tile of
    // its own size; on a mismatch, as between an edge tile and an inner one, it is given up for a
    // new bitmap.
    std::unique_ptr<Gdiplus::Bitmap> blank = std::move(m_spare);
    if (!blank || int(blank->GetWidth()) != r.Width || int(blank->GetHeight()) != r.Height) {
        if (!Gdiplus::Bitmap::IsAllocatable(r.Width, r.Height))
            return nullptr;
        blank = std::make_unique<Gdiplus::Bitmap>(r.Width, r.Height, Gdiplus::PixelFormat32bppPARGB);
        if (blank->GetLastStatus() != Gdiplus::Ok)
            return nullptr;
    }
    return blank;
}

// drawn lists the areas painted, relative to the tile's own corner, and must be complete: a
// missing area on a formerly blank tile could get the tile discarded with its content. Null means
// that the areas are not known, and the whole tile is searched.
void CTiledPicture::KeepTile(int column, int row, std::unique_ptr<Gdiplus::Bitmap> tile,
                             const std::vector<Gdiplus::Rect>* drawn)
{
    if (!tile || column < 0 || row < 0 || column >= m_columns || row >= m_rows)
        return;
    // A tile that was blank can only have gained something where it was
    // drawn on.
    const size_t index = IndexOf(column, row);
    const bool wasBlank = index < m_takenBlank.size() && m_takenBlank[index];
    // One that was not is looked at first where it was drawn on, which
    // mostly holds what was drawn: the rest only when that came out blank.
    const bool drawnBlank =
        drawn && std::all_of(drawn->begin(), drawn->end(),
                             [&](const Gdiplus::Rect& part) { return IsBlank(*tile, part); });
    // Three cases: a formerly blank tile is judged by the drawn areas alone; another tile is
    // searched whole only if those came out blank; without a list the search is always whole.
    const bool blank = drawn && wasBlank ? drawnBlank : (!drawn || drawnBlank) && IsBlank(*tile);
    // The slot is already null since TakeTile moved the bitmap out, so leaving it alone is enough
    // to record the tile as blank.
    if (blank) {
        // Kept blank for the next tile to draw on.
        m_spare = std::move(tile);
        return;
    }
    // The list is empty if Clear ran between taking and keeping.
    if (m_tiles.empty())
        m_tiles.resize(size_t(m_columns) * size_t(m_rows));
    m_tiles[IndexOf(column, row)] = std::move(tile);
}

// Drops pixels, copies and let-go marks together, as all of them are tied to the current grid. The
// counter behind MarkUsed runs on; only the stamps go.
void CTiledPicture::Clear()
{
    ForgetKept();
    m_tiles.clear();
    m_takenBlank.clear();
    m_spare.reset();
    m_drawn = false;
    m_letGo.clear();
    m_letGoCount = 0;
    m_used.clear();
}

// Frees the bitmap and marks the content as unknown. Without the mark the null slot would read as
// transparent, and CopyOut would hand out zeros for pixels that were really there.
void CTiledPicture::LetGo(int column, int row)
{
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows)
        return;
    const size_t index = IndexOf(column, row);
    if (index < m_tiles.size())
        m_tiles[index].reset();
    if (m_letGo.empty())
        m_letGo.resize(size_t(m_columns) * size_t(m_rows));
    // Counted only on the first call for a tile, so that m_letGoCount equals the number of marks
    // set.
    if (!m_letGo[index])
        ++m_letGoCount;
    m_letGo[index] = true;
}

bool CTiledPicture::IsLetGo(int column, int row) const
{
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows || m_letGo.empty())
        return false;
    return m_letGo[IndexOf(column, row)];
}

// Removes the mark only; no pixels return, so the tile reads as blank until it is painted again.
void CTiledPicture::TakeBack(int column, int row)
{
    if (!IsLetGo(column, row))
        return;
    m_letGo[IndexOf(column, row)] = false;
    --m_letGoCount;
}

// Gives the inclusive range of tiles an area touches. When the area misses the picture it returns
// false before writing the outputs, which LetGoBeyond relies on.
bool CTiledPicture::SpanOf(const Gdiplus::RectF& area, int& first, int& top, int& last, int& bottom) const
{
    // Added up in double, since a float sum could lose whole pixels at large coordinates.
    const double x0 = std::max(0.0, double(area.X)), y0 = std::max(0.0, double(area.Y));
    const double x1 = std::min(double(m_width), double(area.X) + area.Width);
    const double y1 = std::min(double(m_height), double(area.Y) + area.Height);
    if (!(x1 > x0) || !(y1 > y0))
        return false;
    first = int(x0 / kTile);
    top = int(y0 / kTile);
    // The right edge is exclusive. With a kTile of 100, an area from 150 to 250 ends in column 2,
    // while one ending at exactly 200 ends in column 1.
    last = std::min(m_columns - 1, int(std::ceil(x1 / kTile)) - 1);
    bottom = std::min(m_rows - 1, int(std::ceil(y1 / kTile)) - 1);
    return first <= last && top <= bottom;
}

void CTiledPicture::MarkUsed(const Gdiplus::RectF& area)
{
    int first, top, last, bottom;
    if (!SpanOf(area, first, top, last, bottom))
        return;
    if (m_used.empty())
        m_used.resize(size_t(m_columns) * size_t(m_rows));
    // All tiles of one call share a stamp, and later calls give higher ones. A tile still at 0 has
    // not been marked since the last Clear.
    const uint64_t now = ++m_uses;
    for (int row = top; row <= bottom; ++row)
        for (int column = first; column <= last; ++column)
            m_used[IndexOf(column, row)] = now;
}

// Lets go the least recently used tiles until at most the given number is held, and returns their
// indexes so the caller knows what to repaint later. Tiles under spare count as held but are not
// let go, so more than the limit may remain.
std::vector<size_t> CTiledPicture::LetGoBeyond(size_t most, const Gdiplus::RectF& spare)
{
    std::vector<size_t> gone;
    size_t held = GetTileCount();
    if (held <= most)
        return gone;
    // An empty range to begin with: if spare misses the picture, SpanOf leaves it so and no tile
    // is spared.
    int first = 0, top = 0, last = -1, bottom = -1;
    SpanOf(spare, first, top, last, bottom);
    std::vector<std::pair<uint64_t, size_t>> kept;
    for (int row = 0; row < m_rows; ++row)
        for (int column = 0; column < m_columns; ++column) {
            const size_t index = IndexOf(column, row);
            const bool spared = column >= first && column <= last && row >= top && row <= bottom;
            if (!spared && m_tiles[index])
                kept.emplace_back(index < m_used.size() ? m_used[index] : 0, index);
        }
    // Pairs sort by stamp first, so unmarked tiles go before the others, and equal stamps go in
    // index order.
    std::sort(kept.begin(), kept.end());
    for (const auto& [use, index] : kept) {
        if (held <= most)
            break;
        // Turns the row-by-row index back into a position: with 3 columns, index 7 is column 1,
        // row 2.
        LetGo(int(index % size_t(m_columns)), int(index / size_t(m_columns)));
        gone.push_back(index);
        --held;
    }
    return gone;
}

size_t CTiledPicture::GetTileCount() const
{
    // Blank, let-go and currently taken tiles have null slots and are not counted.
    return size_t(std::count_if(m_tiles.begin(), m_tiles.end(), [](const auto& tile) { return tile != nullptr; }));
}

void CTiledPicture::Draw(Gdiplus::Graphics& g) const
{
    for (int row = 0; row < m_rows && !m_tiles.empty(); ++row)
        for (int column = 0; column < m_columns; ++column) {
            Gdiplus::Bitmap* tile = m_tiles[IndexOf(column, row)].get();
            if (!tile)
                continue;
            const Gdiplus::Rect r = GetTileRect(column, row);
            const auto w = Gdiplus::REAL(r.Width), h = Gdiplus::REAL(r.Height);
            // Source and target have the same size, so tiles are drawn unscaled and meet without
            // gaps in the picture's own coordinates.
            g.DrawImage(tile, Gdiplus::RectF(Gdiplus::REAL(r.X), Gdiplus::REAL(r.Y), w, h), 0, 0, w, h,
                        Gdiplus::UnitPixel);
        }
}

bool CTiledPicture::IsBlank(Gdiplus::Bitmap& bitmap)
{
    return IsBlank(bitmap, Gdiplus::Rect(0, 0, int(bitmap.GetWidth()), int(bitmap.GetHeight())));
}

// The part is cut to the bitmap, so one that lies wholly outside counts as blank.
bool CTiledPicture::IsBlank(Gdiplus::Bitmap& bitmap, const Gdiplus::Rect& part)
{
    const Gdiplus::BYTE* scan0 = bitmap.GetOwnedScan0();
    const Gdiplus::INT stride = bitmap.GetOwnedStride();
    const int x0 = std::max(part.X, 0), y0 = std::max(part.Y, 0);
    const int w = std::min(int(bitmap.GetWidth()), part.X + part.Width);
    const int h = std::min(int(bitmap.GetHeight()), part.Y + part.Height);
    // Without direct access to the pixels they are read one at a time. A failed read counts as not
    // blank, so that a tile is not thrown away on a guess.
    if (!scan0) {
        for (int y = y0; y < h; ++y)
            for (int x = x0; x < w; ++x) {
                Gdiplus::Color c;
                if (bitmap.GetPixel(x, y, &c) != Gdiplus::Ok || c.GetA() != 0)
                    return false;
            }
        return true;
    }
    // Premultiplied: a transparent pixel is all zero.
    for (int y = y0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(scan0 + ptrdiff_t(y) * stride);
        for (int x = x0; x < w; ++x)
            if (row[x] != 0)
                return false;
    }
    return true;
}

// Opens a move from one state of the history to another. Within it the expected order is
// KeepForStep, then PutBackForStep or a repaint, then NoteStepPainted, then EndStep.
void CTiledPicture::BeginStep(uint64_t from, uint64_t to)
{
    // What steps painted shows the state they went to: the one this step
    // leaves, or no longer what the picture shows.
    std::erase_if(m_painted, [from](const KeptParts& painted) { return painted.state != from; });
    // What an edit kept serves the undo of its own step alone.
    if (m_edit && m_edit->to != from)
        m_edit.reset();
    m_step = Step{from, to};
    // One flag per tile, set by TakeTile, so that later keeping knows which tiles still show the
    // old state.
    m_takenInStep.assign(size_t(m_columns) * size_t(m_rows), false);
}

// The kept pixels outlive the step, ready for the way back; the next tile taken outside a step or
// an edit's repaint drops them.
void CTiledPicture::EndStep()
{
    m_step.reset();
    m_takenInStep.clear();
}

// Forgets what steps kept but leaves the edit's copies and the whole look, which an edit's own
// repaint still needs.
void CTiledPicture::ForgetStepKept()
{
    m_kept.clear();
    m_keptBytes = 0;
    m_painted.clear();
}

void CTiledPicture::ForgetKept()
{
    ForgetStepKept();
    m_edit.reset();
    m_wholeLook.reset();
}

// Records that every pixel now shows what a whole rebuild in this look gives. BeginEditDraw starts
// keeping pixels only from such a picture.
void CTiledPicture::NoteWholeDrawn(int look)
{
    m_edit.reset();
    m_wholeLook = look;
}

void CTiledPicture::LoseWholeLook()
{
    m_edit.reset();
    m_wholeLook.reset();
}

void CTiledPicture::OpenEdit()
{
    // The number tells this edit's copies from those of an earlier one, which stay until the new
    // edit first repaints.
    ++m_edits;
    m_editOpen = true;
}

void CTiledPicture::CloseEdit()
{
    m_editOpen = false;
    // Nothing was kept, so nothing shows that the picture still equals a whole rebuild.
    if (!m_edit)
        return;
    // What an edit kept that was not recorded shows no state of the
    // history.
    if (m_edit->to == 0) {
        m_edit.reset();
        return;
    }
    // A recorded edit whose last repaint, in the full look, painted every
    // pixel it painted leaves the picture as a whole rebuild gives it: the
    // next edit may keep what it paints over.
    if (m_edit->edit == m_edits && Covers(m_edit->lastFull, m_edit->parts))
        m_wholeLook = m_edit->look;
}

// Must run before the repaint, as it copies the pixels that are about to be painted over. If any
// of them cannot be had, all the edit's copies are dropped, because a partial set could not undo
// it.
void CTiledPicture::BeginEditDraw(const std::vector<Gdiplus::Rect>& parts, int look, bool fullLook)
{
    if (!m_editOpen) {
        ForgetKept();
        return;
    }
    // Makes TakeTile spare the edit's copies while this repaint takes tiles.
    m_editDraw = true;
    ForgetStepKept();
    // What an edit kept serves its own undo alone; a new edit starts only
    // over a picture that shows what a whole rebuild gives.
    if (m_edit && m_edit->edit != m_edits)
        m_edit.reset();
    // Must be tested before m_wholeLook is reset below; the repaint ends that condition, and
    // CloseEdit or NoteStepPainted may bring it back.
    if (!m_edit && m_wholeLook == look) {
        m_edit.emplace();
        m_edit->edit = m_edits;
        m_edit->look = look;
    }
    m_wholeLook.reset();
    if (!m_edit)
        return;
    // The parts with a pixel to spare around them (a repaint may reach its
    // edges), cut to the picture.
    std::vector<Gdiplus::Rect> cut;
    // A part (10, 10, 5, 5) becomes (9, 9, 7, 7). The sums are made in long long so that extreme
    // coordinates cannot overflow.
    for (const Gdiplus::Rect& part : parts) {
        const long long x0 = std::max<long long>(0, (long long)part.X - 1);
        const long long y0 = std::max<long long>(0, (long long)part.Y - 1);
        const long long x1 = std::min<long long>(m_width, (long long)part.X + std::max(0, part.Width) + 1);
        const long long y1 = std::min<long long>(m_height, (long long)part.Y + std::max(0, part.Height) + 1);
        if (x1 > x0 && y1 > y0)
            cut.emplace_back(int(x0), int(y0), int(x1 - x0), int(y1 - y0));
    }
    EditKept& edit = *m_edit;
    // One set of copies serves one look; a repaint in another look ends it.
    if (edit.look != look) {
        m_edit.reset();
        return;
    }
    for (const Gdiplus::Rect& part : cut) {
        for (int row = part.Y / kTile; row <= (part.Y + part.Height - 1) / kTile; ++row)
            for (int column = part.X / kTile; column <= (part.X + part.Width - 1) / kTile; ++column)
                if (IsLetGo(column, row)) {
                    m_edit.reset();
                    return;
                }
        // Only pixels the edit has not painted yet are copied. A second repaint over the same
        // place would otherwise replace the original pixels with the edit's own. It also keeps
        // edit.parts disjoint, with edit.pixels[k] belonging to edit.parts[k].
        for (const Gdiplus::Rect& piece : Subtract(part, edit.parts)) {
            const size_t count = size_t(piece.Width) * size_t(piece.Height);
            if (edit.bytes + count * sizeof(uint32_t) > kMostKeptBytes) {
                m_edit.reset();
                return;
            }
            // Filled with zeros because CopyOut skips blank tiles and leaves their pixels as they
            // are.
            std::vector<uint32_t> pixels(count, 0);
            if (!CopyOut(piece, pixels.data())) {
                m_edit.reset();
                return;
            }
            edit.bytes += count * sizeof(uint32_t);
            edit.parts.push_back(piece);
            edit.pixels.push_back(std::move(pixels));
        }
    }
    // Each repaint replaces the list, so it describes the latest one alone; a repaint in a reduced
    // look leaves nothing that can vouch for the painted pixels.
    if (fullLook)
        edit.lastFull = cut;
    else
        edit.lastFull.clear();
}

// For a repaint whose earlier pixels are not kept: the edit can no longer be undone from copies.
// The whole look survives only if the fill paints in that same look and in full.
void CTiledPicture::BeginFillDraw(int look, bool fullLook)
{
    m_editDraw = true;
    ForgetStepKept();
    m_edit.reset();
    if (!fullLook || m_wholeLook != look)
        m_wholeLook.reset();
}

// From here on, a tile taken outside a step drops the edit's copies as well.
void CTiledPicture::EndEditDraw()
{
    m_editDraw = false;
}

// Ties the copies to the step that recorded the edit. State 0 stands for not recorded, and copies
// already tied to a step are dropped when another is noted, since they hold only one pair of
// states.
void CTiledPicture::NoteEditRecorded(uint64_t from, uint64_t to)
{
    if (!m_edit || m_edit->to != 0 || from == 0 || to == 0 || from == to) {
        m_edit.reset();
        return;
    }
    m_edit->from = from;
    m_edit->to = to;
}

bool CTiledPicture::GetEditPainted(Gdiplus::Rect& bounds, bool& outsideLastFull) const
{
    if (!m_editOpen || !m_edit || m_edit->edit != m_edits || m_edit->parts.empty())
        return false;
    // Starts inside out so the first part sets all four edges; the check above makes sure there is
    // one.
    int x0 = m_width, y0 = m_height, x1 = 0, y1 = 0;
    for (const Gdiplus::Rect& part : m_edit->parts) {
        x0 = std::min(x0, part.X);
        y0 = std::min(y0, part.Y);
        x1 = std::max(x1, part.X + part.Width);
        y1 = std::max(y1, part.Y + part.Height);
    }
    bounds = Gdiplus::Rect(x0, y0, x1 - x0, y1 - y0);
    outsideLastFull = !Covers(m_edit->lastFull, m_edit->parts);
    return true;
}

// Copies an area into tightly packed rows of part.Width pixels. The part must be non-empty and
// inside the picture, out must be zeroed, and callers must have ruled out let-go tiles, which look
// like blank ones here.
bool CTiledPicture::CopyOut(const Gdiplus::Rect& part, uint32_t* out) const
{
    for (int row = part.Y / kTile; row <= (part.Y + part.Height - 1) / kTile; ++row)
        for (int column = part.X / kTile; column <= (part.X + part.Width - 1) / kTile; ++column) {
            Gdiplus::Bitmap* tile = GetTile(column, row);
            if (!tile)
                continue;  // A missing tile is transparent: zeros.
            const auto* scan0 = tile->GetOwnedScan0();
            if (!scan0)
                return false;
            const Gdiplus::INT stride = tile->GetOwnedStride();
            const int tx = column * kTile, ty = row * kTile;
            const int x0 = std::max(part.X, tx), x1 = std::min(part.X + part.Width, tx + kTile);
            const int y0 = std::max(part.Y, ty), y1 = std::min(part.Y + part.Height, ty + kTile);
            // With a kTile of 100, a part (90, 0, 20, 5) takes 10 pixels a row from column 0 at
            // offset 0, and 10 from column 1 at offset 10.
            for (int y = y0; y < y1; ++y)
                std::memcpy(out + size_t(y - part.Y) * size_t(part.Width) + size_t(x0 - part.X),
                            scan0 + ptrdiff_t(y - ty) * stride + ptrdiff_t(x0 - tx) * 4,
                            size_t(x1 - x0) * sizeof(uint32_t));
        }
    return true;
}

// On failure it returns at once, with the tiles before that one already changed. An empty list of
// sources changes nothing and succeeds.
bool CTiledPicture::WriteBack(const std::vector<Source>& sources)
{
    int first = m_columns, top = m_rows, last = -1, bottom = -1;
    for (const Source& source : sources) {
        const Gdiplus::Rect& part = source.area;
        first = std::min(first, part.X / kTile);
        top = std::min(top, part.Y / kTile);
        last = std::max(last, (part.X + part.Width - 1) / kTile);
        bottom = std::max(bottom, (part.Y + part.Height - 1) / kTile);
    }
    // Tile by tile, every source written there.
    for (int row = top; row <= bottom; ++row)
        for (int column = first; column <= last; ++column) {
            const int tx = column * kTile, ty = row * kTile;
            const Gdiplus::Rect area = GetTileRect(column, row);
            std::vector<Gdiplus::Rect> drawn;
            for (const Source& source : sources) {
                const Gdiplus::Rect& part = source.area;
                const int x0 = std::max(part.X, tx), x1 = std::min(part.X + part.Width, tx + area.Width);
                const int y0 = std::max(part.Y, ty), y1 = std::min(part.Y + part.Height, ty + area.Height);
                if (x0 < x1 && y0 < y1)
                    drawn.emplace_back(x0 - tx, y0 - ty, x1 - x0, y1 - y0);
            }
            // Tiles inside the common bounds that no source touches are not taken, so they are not
            // flagged as changed.
            if (drawn.empty())
                continue;
            std::unique_ptr<Gdiplus::Bitmap> tile = TakeTile(column, row);
            Gdiplus::BYTE* scan0 = tile ? tile->GetOwnedScan0() : nullptr;
            // A bitmap without reachable pixels goes back into its slot; KeepTile ignores a null
            // one.
            if (!scan0) {
                KeepTile(column, row, std::move(tile));
                return false;
            }
            const Gdiplus::INT stride = tile->GetOwnedStride();
            for (const Source& source : sources) {
                const Gdiplus::Rect& part = source.area;
                const int x0 = std::max(part.X, tx), x1 = std::min(part.X + part.Width, tx + area.Width);
                const int y0 = std::max(part.Y, ty), y1 = std::min(part.Y + part.Height, ty + area.Height);
                // The two strides differ in unit: the tile's is in bytes, the source's in pixels.
                for (int y = y0; y < y1 && x0 < x1; ++y)
                    std::memcpy(scan0 + ptrdiff_t(y - ty) * stride + ptrdiff_t(x0 - tx) * 4,
                                source.pixels + ptrdiff_t(y - part.Y) * source.stride + (x0 - part.X),
                                size_t(x1 - x0) * sizeof(uint32_t));
            }
            // All sources are in by now, so the blank test runs once per tile, and a tile restored
            // to full transparency gives up its bitmap.
            KeepTile(column, row, std::move(tile), &drawn);
        }
    return true;
}

// Notes that these parts now show the state the step leads to. Only with such a note, or a
// matching edit, will a later KeepForStep trust the pixels.
void CTiledPicture::NoteStepPainted(const std::vector<Gdiplus::Rect>& parts, int look)
{
    std::vector<Gdiplus::Rect> cut;
    if (!m_step || !CutParts(parts, cut, false))
        return;
    const uint64_t state = m_step->to;
    const auto same = [&](const KeptParts& painted) {
        return painted.state == state && painted.look == look && SameParts(painted.parts, cut);
    };
    // The undo of an edit leaves the picture as a whole rebuild gives it
    // when every pixel the edit painted lies in the parts, or in its last
    // repaint in the full look (what the step does not change there).
    if (m_edit && m_edit->from == state && m_edit->to == m_step->from) {
        std::vector<Gdiplus::Rect> held = m_edit->lastFull;
        held.insert(held.end(), cut.begin(), cut.end());
        if (m_edit->look == look && Covers(held, m_edit->parts))
            m_wholeLook = look;
        else
            m_wholeLook.reset();
        // The edit's undo is done, so its copies have served.
        m_edit.reset();
    } else if (m_wholeLook != look) {
        m_wholeLook.reset();
    }
    if (std::none_of(m_painted.begin(), m_painted.end(), same))
        m_painted.push_back(KeptParts{state, look, std::move(cut), {}});
}

// Cuts the parts to the picture and says whether their pixels can be relied on: false if nothing
// is left, if a touched tile is let go or, with unTaken, if one was already taken in this step.
// After false, cut may be half filled.
bool CTiledPicture::CutParts(const std::vector<Gdiplus::Rect>& parts, std::vector<Gdiplus::Rect>& cut,
                             bool unTaken) const
{
    cut.clear();
    for (const Gdiplus::Rect& part : parts) {
        const int x0 = std::max(0, part.X), y0 = std::max(0, part.Y);
        const int x1 = int(std::min<long long>(m_width, (long long)part.X + std::max(0, part.Width)));
        const int y1 = int(std::min<long long>(m_height, (long long)part.Y + std::max(0, part.Height)));
        if (x1 <= x0 || y1 <= y0)
            continue;
        cut.emplace_back(x0, y0, x1 - x0, y1 - y0);
        for (int row = y0 / kTile; row <= (y1 - 1) / kTile; ++row)
            for (int column = x0 / kTile; column <= (x1 - 1) / kTile; ++column) {
                const size_t index = IndexOf(column, row);
                if (IsLetGo(column, row) || (unTaken && index < m_takenInStep.size() && m_takenInStep[index]))
                    return false;
            }
    }
    return !cut.empty();
}

// Must run before the step takes the tiles. For a step from state 5 to 4 it keeps the pixels under
// 5, where PutBackForStep finds them on the way from 4 to 5, given the same parts and look.
void CTiledPicture::KeepForStep(const std::vector<Gdiplus::Rect>& parts, int look)
{
    if (!m_step)
        return;
    std::vector<Gdiplus::Rect> cut;
    if (!CutParts(parts, cut, true))
        return;
    // Only what a step painted afresh is known to show its state: an edit
    // may have left a pixel of an earlier look there, which a step's own
    // repaint mends.
    const uint64_t state = m_step->from;
    // Nor what an edit painted, but where its last repaint painted in the
    // full look (the pixels it never painted show the state before it,
    // which it did not change there).
    const bool edited = m_edit && m_edit->to == state && m_edit->look == look &&
                        CoversWhatMeets(m_edit->lastFull, m_edit->parts, cut);
    if (!edited && std::none_of(m_painted.begin(), m_painted.end(), [&](const KeptParts& painted) {
            return painted.state == state && painted.look == look && SameParts(painted.parts, cut);
        }))
        return;
    size_t count = 0;
    for (const Gdiplus::Rect& part : cut)
        count += size_t(part.Width) * size_t(part.Height);
    // A set larger than the whole allowance is not kept, so the loop at the end, which drops the
    // oldest sets first, does not reach the one just added.
    if (count * sizeof(uint32_t) > kMostKeptBytes)
        return;
    // The same parts kept before for the same state give way.
    std::erase_if(m_kept, [&](const KeptParts& kept) {
        const bool same = kept.state == state && kept.look == look && SameParts(kept.parts, cut);
        if (same)
            m_keptBytes -= kept.pixels.size() * sizeof(uint32_t);
        return same;
    });
    KeptParts kept{state, look, cut, std::vector<uint32_t>(count, 0)};
    uint32_t* out = kept.pixels.data();
    for (const Gdiplus::Rect& part : cut) {
        if (!CopyOut(part, out))
            return;
        out += size_t(part.Width) * size_t(part.Height);
    }
    m_keptBytes += count * sizeof(uint32_t);
    m_kept.push_back(std::move(kept));
    while (m_keptBytes > kMostKeptBytes && !m_kept.empty()) {
        m_keptBytes -= m_kept.front().pixels.size() * sizeof(uint32_t);
        m_kept.erase(m_kept.begin());
    }
}

// True means that the parts show the target state and need no painting; false leaves the painting
// to the caller.
bool CTiledPicture::PutBackForStep(const std::vector<Gdiplus::Rect>& parts, int look)
{
    if (!m_step)
        return false;
    std::vector<Gdiplus::Rect> cut;
    if (!CutParts(parts, cut, false))
        return false;
    const uint64_t state = m_step->to;
    const auto found = std::find_if(m_kept.begin(), m_kept.end(), [&](const KeptParts& kept) {
        return kept.state == state && kept.look == look && SameParts(kept.parts, cut);
    });
    std::vector<Source> sources;
    // Declared out here because the sources point into its pixels, which must live until WriteBack
    // is done.
    KeptParts kept;
    if (found != m_kept.end()) {
        // The set is used up; the step back gets its own from KeepForStep.
        kept = std::move(*found);
        m_keptBytes -= kept.pixels.size() * sizeof(uint32_t);
        m_kept.erase(found);
        const uint32_t* in = kept.pixels.data();
        for (const Gdiplus::Rect& part : cut) {
            sources.push_back(Source{part, in, part.Width});
            in += size_t(part.Width) * size_t(part.Height);
        }
    } else if (m_edit && m_edit->from == state && m_edit->to == m_step->from && m_edit->look == look) {
        // The undo of an edit: what the edit painted over, where it meets
        // the parts; the rest of them the edit left as they were.
        const EditKept& edit = *m_edit;
        for (const Gdiplus::Rect& part : cut)
            for (size_t k = 0; k < edit.parts.size(); ++k) {
                const Gdiplus::Rect& held = edit.parts[k];
                // The offset counts from the held rectangle: for held (10, 10, 20, 20) and part
                // (15, 12, 5, 5) it is 2 * 20 + 5 = 45 pixels.
                const int x0 = std::max(part.X, held.X), x1 = std::min(part.X + part.Width, held.X + held.Width);
                const int y0 = std::max(part.Y, held.Y), y1 = std::min(part.Y + part.Height, held.Y + held.Height);
                if (x0 < x1 && y0 < y1)
                    sources.push_back(Source{Gdiplus::Rect(x0, y0, x1 - x0, y1 - y0),
                                             edit.pixels[k].data() + ptrdiff_t(y0 - held.Y) * held.Width + (x0 - held.X),
                                             held.Width});
            }
    } else {
        return false;
    }
    if (!WriteBack(sources)) {
        // The caller paints the parts instead, over what was put back so
        // far.
        ForgetKept();
        return false;
    }
    // Comes after the writing, since it may drop the edit whose pixels the sources point to.
    NoteStepPainted(cut, look);
    return true;
}
