#include "render/TiledPicture.h"

#include <algorithm>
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
