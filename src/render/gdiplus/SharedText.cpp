#include "render/gdiplus/SharedText.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <list>
#include <mutex>
#include <vector>

namespace Gdiplus {

namespace {

// The entries asked for last, first; the oldest goes when there are more
// than kSharedFontCount. Guarded by TextMutex.
template <typename Key, typename Value>
class RecentlyUsed {
public:
    template <typename Make>
    std::shared_ptr<const Value> Get(const Key& key, Make make)
    {
        const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e.first == key; });
        if (found != m_entries.end()) {
            m_entries.splice(m_entries.begin(), m_entries, found);
            return m_entries.front().second;
        }
        m_entries.emplace_front(key, make());
        if (m_entries.size() > kSharedFontCount)
            m_entries.pop_back();
        return m_entries.front().second;
    }

private:
    std::list<std::pair<Key, std::shared_ptr<const Value>>> m_entries;
};

struct FontKey {
    // The family's own object: the entry holds it, so no other family takes
    // its address while the entry lives.
    std::shared_ptr<const FontFamily> family;
    uint32_t emSize = 0;
    INT style = 0;
    Unit unit = UnitPixel;
    bool operator==(const FontKey& other) const
    {
        return family == other.family && emSize == other.emSize && style == other.style && unit == other.unit;
    }
};

// Spare graphics of this thread.
constexpr size_t kSpareGraphics = 4;
thread_local std::vector<std::unique_ptr<MeasuringGraphics::Scratch>> t_spare;

}  // namespace

std::shared_ptr<const FontFamily> SharedFontFamily(const std::wstring& name)
{
    // Kept to the end of the process, as the library's own families are:
    // nothing deletes fonts while the process exits.
    static auto* families = new RecentlyUsed<std::wstring, FontFamily>();
    std::lock_guard<std::recursive_mutex> lock(TextMutex());
    return families->Get(name, [&] { return std::make_shared<const FontFamily>(name); });
}

std::shared_ptr<const Font> SharedFont(const std::shared_ptr<const FontFamily>& family, REAL emSize, INT style,
                                       Unit unit)
{
    static auto* fonts = new RecentlyUsed<FontKey, Font>();
    std::lock_guard<std::recursive_mutex> lock(TextMutex());
    // By the size's bits: 0 and -0 are two sizes, as they may be to the
    // library.
    return fonts->Get(FontKey{family, std::bit_cast<uint32_t>(emSize), style, unit},
                     [&] { return std::make_shared<const Font>(family.get(), emSize, style, unit); });
}

MeasuringGraphics::Scratch::Scratch()
    : bitmap(1, 1, PixelFormat32bppARGB), graphics(&bitmap), hint(graphics.GetTextRenderingHint())
{
}

MeasuringGraphics::MeasuringGraphics()
{
    if (!t_spare.empty()) {
        m_lent = std::move(t_spare.back());
        t_spare.pop_back();
    } else {
        m_lent = std::make_unique<Scratch>();
    }
}

MeasuringGraphics::~MeasuringGraphics()
{
    m_lent->graphics.SetTextRenderingHint(m_lent->hint);
    m_lent->graphics.ResetTransform();
    (void)m_lent->graphics.GetLastStatus();
    if (t_spare.size() < kSpareGraphics)
        t_spare.push_back(std::move(m_lent));
}

}  // namespace Gdiplus
