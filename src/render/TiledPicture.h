// A picture of a large area kept as square tiles, of which only those that
// hold something exist: memory follows what is drawn, not the area. Each
// tile is a premultiplied bitmap of kTile x kTile pixels (those at the right
// and bottom edges are cut to the area); a tile that does not exist is
// transparent.
//
// Drawing into the picture goes tile by tile: TakeTile hands out a tile
// (a blank one when it did not exist) for a graphics translated to it, and
// KeepTile takes it back, dropping it when it came out blank.
//
// A tile may also be let go to save memory: unlike a missing tile, which is
// transparent, one let go holds what its owner must paint again before it is
// next drawn. The owner stamps the tiles its draws use, and lets go of those
// used longest ago beyond a bound.
//
// An owner whose picture goes back and forth between states it showed
// before (the steps of an undo history) may keep parts of it by the state
// they show: as a step is about to paint parts over that the step before it
// painted (so that they show its state as painted afresh), it keeps their
// pixels, labelled with the state the step leaves, and a later step that
// comes back to that state over the same parts puts them back instead of
// painting them again. Between BeginStep and EndStep the tiles change by
// the step alone; a tile handed out outside a step, a clear or a new size
// lets every kept part go, so that a kept part always holds what the
// picture showed in its state.
//
// An edit's own repaints (outside a step, within OpenEdit and CloseEdit) may
// keep what the picture showed before the edit, for the undo that follows
// it: while the picture is known
// to show its items as a whole rebuild gives them (NoteWholeDrawn, kept by
// the steps after), each pixel an edit's repaint is about to paint over is
// kept as it was before the edit first painted it. Once the edit is
// recorded as a step of the history (NoteEditRecorded), the undo of that
// step puts them back; the pixels the edit never painted still show the
// state before it. The edit's own pixels are taken for the state it made
// only where its last repaint, in the full look, painted them; where that
// repaint painted every pixel the edit painted, the recorded edit leaves the
// picture known to show what a whole rebuild gives, for the next edit.
#pragma once

#include "render/gdiplus/GdiPlus.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CTiledPicture {
public:
    static constexpr int kTile = 512;

    CTiledPicture() = default;
    CTiledPicture(const CTiledPicture&) = delete;
    CTiledPicture& operator=(const CTiledPicture&) = delete;

    // A picture of the size with no tile (the old tiles go when the size
    // changes).
    void SetSize(int width, int height);
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    // The area of a tile (cut to the picture).
    Gdiplus::Rect GetTileRect(int column, int row) const;
    // The tile, or null where none exists.
    Gdiplus::Bitmap* GetTile(int column, int row) const;
    // The tile to draw on: the existing one, or a blank one (null when no
    // bitmap can be made). Hand it back with KeepTile.
    std::unique_ptr<Gdiplus::Bitmap> TakeTile(int column, int row);
    // Puts a tile taken back in its place, unless every pixel of it is
    // transparent. drawn, when given, holds every part of the tile (tile
    // pixels) drawn on since it was taken: a tile handed out blank is then
    // looked at only there.
    void KeepTile(int column, int row, std::unique_ptr<Gdiplus::Bitmap> tile,
                  const std::vector<Gdiplus::Rect>* drawn = nullptr);
    // Drops every tile (none is let go after).
    void Clear();
    // Drops the tile and marks it let go (see above).
    void LetGo(int column, int row);
    bool IsLetGo(int column, int row) const;
    // The tile is no longer let go: it is missing until painted again.
    void TakeBack(int column, int row);
    bool HasLetGo() const { return m_letGoCount > 0; }
    // Stamps the tiles that meet the area (picture pixels) as used now.
    void MarkUsed(const Gdiplus::RectF& area);
    // Lets go of the tiles held beyond most, those used longest ago first,
    // sparing those that meet spare; gives the tiles let go (index: row *
    // columns + column).
    std::vector<size_t> LetGoBeyond(size_t most, const Gdiplus::RectF& spare);
    // The tiles that meet the area (picture pixels) with some of their
    // pixels: the first and last column and row, false for none.
    bool SpanOf(const Gdiplus::RectF& area, int& first, int& top, int& last, int& bottom) const;
    size_t GetTileCount() const;

    // Draws the tiles at their places (picture pixel (x, y) at world point
    // (x, y)); the layer turns away those outside the clip before any work.
    void Draw(Gdiplus::Graphics& g) const;

    // Whether the picture has been drawn since it was made or cleared.
    bool IsDrawn() const { return m_drawn; }
    void SetDrawn(bool drawn) { m_drawn = drawn; }

    // Every pixel of the bitmap (of its part, cut to the bitmap) is
    // transparent.
    static bool IsBlank(Gdiplus::Bitmap& bitmap);
    static bool IsBlank(Gdiplus::Bitmap& bitmap, const Gdiplus::Rect& part);

    // The most bytes of pixels the kept parts hold together (the oldest go
    // first beyond it).
    static constexpr size_t kMostKeptBytes = size_t(32) << 20;
    // A step from the state from to the state to (two different labels the
    // owner gives its states) begins or ends.
    void BeginStep(uint64_t from, uint64_t to);
    void EndStep();
    bool IsInStep() const { return m_step.has_value(); }
    // Within a step: keeps the pixels of parts (picture pixels, each cut to
    // the picture) as they are, showing the state the step leaves in the
    // look given (what else the pixels follow: the owner's drawing
    // quality). Nothing is kept unless the step before painted the same
    // parts in that look (NoteStepPainted) with nothing drawn since, nor
    // when a tile they meet was let go or was handed out during this step
    // (it may show the state the step goes to), or when they pass the
    // bound.
    void KeepForStep(const std::vector<Gdiplus::Rect>& parts, int look);
    // Within a step: the pixels kept of the state it goes to, in the look,
    // over the same parts, put back in place of painting them (and noted as
    // painted); false (and nothing done) when none are kept.
    bool PutBackForStep(const std::vector<Gdiplus::Rect>& parts, int look);
    // Within a step: the parts were painted whole, afresh, in the state the
    // step goes to and the look.
    void NoteStepPainted(const std::vector<Gdiplus::Rect>& parts, int look);
    void ForgetKept();
    size_t GetKeptBytes() const { return m_keptBytes; }

    // Every tile drawn shows what a whole rebuild in the look gives (the
    // owner's whole rebuild just painted every tile, in its full look).
    void NoteWholeDrawn(int look);
    // The picture no longer shows what a whole rebuild gives (a step
    // painted it in a look or over tiles it cannot stand for).
    void LoseWholeLook();
    bool ShowsWholeLook() const { return m_wholeLook.has_value(); }
    // An edit (a tool's gesture) begins or ends: only the repaints between
    // them keep what they paint over. A repaint outside one may show a
    // change the history does not record, and lets everything kept go.
    void OpenEdit();
    void CloseEdit();
    bool IsEditOpen() const { return m_editOpen; }
    // Around a repaint outside a step: the parts (picture pixels) are about
    // to be painted over in the look, the full one or a quicker one (a
    // drag's). See above.
    void BeginEditDraw(const std::vector<Gdiplus::Rect>& parts, int look, bool fullLook);
    void EndEditDraw();
    // Around a repaint outside a step where tiles were owed or let go,
    // painted as the parts of a whole rebuild (ended by EndEditDraw): in
    // the full look the picture still shows what a whole rebuild gives, but
    // what an edit kept goes (it may have been read where nothing was
    // painted yet).
    void BeginFillDraw(int look, bool fullLook);
    // The edit painted since the last state of the history was recorded as
    // the step from the state from to the state to; 0 for a state that is
    // not the one the edit started from (an amended or reset history): what
    // was kept goes.
    void NoteEditRecorded(uint64_t from, uint64_t to);
    size_t GetEditKeptBytes() const { return m_edit ? m_edit->bytes : 0; }
    // The open edit that keeps what it paints over: the bounds of every
    // pixel it painted, and whether some lie outside its last repaint in the
    // full look (painted in a quicker look, or by an earlier repaint). False
    // for none.
    bool GetEditPainted(Gdiplus::Rect& bounds, bool& outsideLastFull) const;

private:
    size_t IndexOf(int column, int row) const { return size_t(row) * size_t(m_columns) + size_t(column); }

    int m_width = 0;
    int m_height = 0;
    int m_columns = 0;
    int m_rows = 0;
    bool m_drawn = false;
    std::vector<std::unique_ptr<Gdiplus::Bitmap>> m_tiles;
    // Per tile: the last TakeTile handed it out blank.
    std::vector<bool> m_takenBlank;
    // Per tile: let go, and the stamp of the last draw that used it.
    std::vector<bool> m_letGo;
    size_t m_letGoCount = 0;
    std::vector<uint64_t> m_used;
    uint64_t m_uses = 0;
    // A blank tile kept for the next TakeTile of a missing tile.
    std::unique_ptr<Gdiplus::Bitmap> m_spare;

    // Parts kept by the state they show (oldest first): the parts, cut to
    // the picture, and their pixels one part after the other, row by row.
    struct KeptParts {
        uint64_t state = 0;
        int look = 0;
        std::vector<Gdiplus::Rect> parts;
        std::vector<uint32_t> pixels;
    };
    std::vector<KeptParts> m_kept;
    // The parts the last steps painted, by the state they went to (their
    // pixels stay with the tiles).
    std::vector<KeptParts> m_painted;
    size_t m_keptBytes = 0;
    struct Step {
        uint64_t from = 0, to = 0;
    };
    std::optional<Step> m_step;
    // Per tile: handed out during the step under way.
    std::vector<bool> m_takenInStep;
    // What an edit's repaints painted over: disjoint parts and their
    // pixels, row by row, as they were before the edit first painted them;
    // the parts of its last repaint when that was in the full look; and,
    // once recorded, the states it went from and to.
    struct EditKept {
        // Written out: a nested class's member initializers are not seen
        // until the class around it is complete, and clang finds the
        // optional below not default-constructible without it.
        EditKept() {}
        uint64_t edit = 0;
        uint64_t from = 0, to = 0;
        int look = 0;
        std::vector<Gdiplus::Rect> parts;
        std::vector<std::vector<uint32_t>> pixels;
        std::vector<Gdiplus::Rect> lastFull;
        size_t bytes = 0;
    };
    std::optional<EditKept> m_edit;
    bool m_editDraw = false;
    // The count of edits begun, and whether one is open.
    uint64_t m_edits = 0;
    bool m_editOpen = false;
    // The look a whole rebuild gives what every tile drawn shows in.
    std::optional<int> m_wholeLook;
    // The parts' pixels (row by row, one part after the other) copied out
    // of the tiles; false when a tile holds no pixels to read.
    bool CopyOut(const Gdiplus::Rect& part, uint32_t* out) const;
    // Writes pixels into the tiles: each source an area (picture pixels)
    // and its first pixel in rows of stride pixels. False when a tile could
    // not be written (what was written stays).
    struct Source {
        Gdiplus::Rect area;
        const uint32_t* pixels;
        int stride;
    };
    bool WriteBack(const std::vector<Source>& sources);
    // The step kept parts by, and the edit's, drop (the tiles change
    // outside a step).
    void ForgetStepKept();
    // The parts cut to the picture, those left empty dropped; false when a
    // tile they meet was let go (or, with unTaken, was handed out during
    // the step).
    bool CutParts(const std::vector<Gdiplus::Rect>& parts, std::vector<Gdiplus::Rect>& cut, bool unTaken) const;
};
