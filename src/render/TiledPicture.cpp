#include "render/TiledPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

void CTiledPicture::SetSize(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    m_columns = (width + kTile - 1) / kTile;
    m_rows = (height + kTile - 1) / kTile;
    Clear();
}

Gdiplus::Rect CTiledPicture::GetTileRect(int column, int row) const
{
    const int x = column * kTile, y = row * kTile;
    return Gdiplus::Rect(x, y, std::min(kTile, m_width - x), std::min(kTile, m_height - y));
}

Gdiplus::Bitmap* CTiledPicture::GetTile(int column, int row) const
{
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows || m_tiles.empty())
        return nullptr;
    return m_tiles[IndexOf(column, row)].get();
}

std::unique_ptr<Gdiplus::Bitmap> CTiledPicture::TakeTile(int column, int row)
{
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows)
        return nullptr;
    if (m_tiles.empty())
        m_tiles.resize(size_t(m_columns) * size_t(m_rows));
    if (m_takenBlank.empty())
        m_takenBlank.resize(m_tiles.size());
    const size_t index = IndexOf(column, row);
    m_takenBlank[index] = !m_tiles[index];
    if (std::unique_ptr<Gdiplus::Bitmap>& tile = m_tiles[index])
        return std::move(tile);
    const Gdiplus::Rect r = GetTileRect(column, row);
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
    const bool blank = drawn && wasBlank ? drawnBlank : (!drawn || drawnBlank) && IsBlank(*tile);
    if (blank) {
        // Kept blank for the next tile to draw on.
        m_spare = std::move(tile);
        return;
    }
    if (m_tiles.empty())
        m_tiles.resize(size_t(m_columns) * size_t(m_rows));
    m_tiles[IndexOf(column, row)] = std::move(tile);
}

void CTiledPicture::Clear()
{
    m_tiles.clear();
    m_takenBlank.clear();
    m_spare.reset();
    m_drawn = false;
    m_letGo.clear();
    m_letGoCount = 0;
    m_used.clear();
}

void CTiledPicture::LetGo(int column, int row)
{
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows)
        return;
    const size_t index = IndexOf(column, row);
    if (index < m_tiles.size())
        m_tiles[index].reset();
    if (m_letGo.empty())
        m_letGo.resize(size_t(m_columns) * size_t(m_rows));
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

void CTiledPicture::TakeBack(int column, int row)
{
    if (!IsLetGo(column, row))
        return;
    m_letGo[IndexOf(column, row)] = false;
    --m_letGoCount;
}

bool CTiledPicture::SpanOf(const Gdiplus::RectF& area, int& first, int& top, int& last, int& bottom) const
{
    const double x0 = std::max(0.0, double(area.X)), y0 = std::max(0.0, double(area.Y));
    const double x1 = std::min(double(m_width), double(area.X) + area.Width);
    const double y1 = std::min(double(m_height), double(area.Y) + area.Height);
    if (!(x1 > x0) || !(y1 > y0))
        return false;
    first = int(x0 / kTile);
    top = int(y0 / kTile);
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
    const uint64_t now = ++m_uses;
    for (int row = top; row <= bottom; ++row)
        for (int column = first; column <= last; ++column)
            m_used[IndexOf(column, row)] = now;
}

std::vector<size_t> CTiledPicture::LetGoBeyond(size_t most, const Gdiplus::RectF& spare)
{
    std::vector<size_t> gone;
    size_t held = GetTileCount();
    if (held <= most)
        return gone;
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
    std::sort(kept.begin(), kept.end());
    for (const auto& [use, index] : kept) {
        if (held <= most)
            break;
        LetGo(int(index % size_t(m_columns)), int(index / size_t(m_columns)));
        gone.push_back(index);
        --held;
    }
    return gone;
}

size_t CTiledPicture::GetTileCount() const
{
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
            g.DrawImage(tile, Gdiplus::RectF(Gdiplus::REAL(r.X), Gdiplus::REAL(r.Y), w, h), 0, 0, w, h,
                        Gdiplus::UnitPixel);
        }
}

bool CTiledPicture::IsBlank(Gdiplus::Bitmap& bitmap)
{
    return IsBlank(bitmap, Gdiplus::Rect(0, 0, int(bitmap.GetWidth()), int(bitmap.GetHeight())));
}

bool CTiledPicture::IsBlank(Gdiplus::Bitmap& bitmap, const Gdiplus::Rect& part)
{
    const Gdiplus::BYTE* scan0 = bitmap.GetOwnedScan0();
    const Gdiplus::INT stride = bitmap.GetOwnedStride();
    const int x0 = std::max(part.X, 0), y0 = std::max(part.Y, 0);
    const int w = std::min(int(bitmap.GetWidth()), part.X + part.Width);
    const int h = std::min(int(bitmap.GetHeight()), part.Y + part.Height);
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
