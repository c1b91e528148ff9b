/*
 * Ready-made parts for driving the RTF reader: a byte source and a message log over standard
 * streams, and the stores for attributes, styles, fonts and colours. The attribute store keeps a
 * stack of frames, each with one list of values per kind. Every push gets a rising sequence
 * number, which lets the code tell the newest value across kinds when it removes or lists them.
 * Pushes, pops and styles act on the top frame alone, and without a frame they do nothing.
 */
#include "notes/rtf/FormatUtils.h"

#include <algorithm>
#include <istream>
#include <ostream>

namespace format::utils {

size_t stream_source::read(char* buffer, size_t size)
{
    if (!m_in || size == 0)
        return 0;
    m_in->read(buffer, std::streamsize(size));
    // A short last read marks the stream failed but still reports its bytes; the following call
    // then gives 0, the end of the input.
    return size_t(m_in->gcount());
}

void stream_logger::write(const char* prefix, const char* message)
{
    *m_out << prefix << (message ? message : "") << '\n';
    // Flushed after each message, so the log is current even if the program stops abruptly.
    m_out->flush();
}

void stream_logger::debug(const char* message)
{
    if (m_debugs)
        write("DEBUG   : ", message);
}

void stream_logger::warning(int, const char* message)
{
    if (m_warnings)
        write("WARNING : ", message);
}

void stream_logger::error(int, const char* message)
{
    if (m_errors)
        write("ERROR   : ", message);
}

bool attributes_stack::frame::empty() const
{
    return std::all_of(kinds.begin(), kinds.end(), [](const auto& pairs) { return pairs.empty(); });
}

// Compares only the last entry of each kind, which is enough because numbers rise within a list.
// Gives -1 for an empty frame.
int attributes_stack::newest_kind(const frame& f)
{
    int newest = -1;
    uint64_t when = 0;
    for (int kind = 0; kind < kAttributeKinds; ++kind) {
        const auto& pairs = f.kinds[size_t(kind)];
        if (!pairs.empty() && (newest < 0 || pairs.back().first > when)) {
            newest = kind;
            when = pairs.back().first;
        }
    }
    return newest;
}

void attributes_stack::push_attribute(int kind, int value)
{
    if (m_frames.empty() || kind < 0 || kind >= kAttributeKinds)
        return;
    m_frames.back().kinds[size_t(kind)].emplace_back(++m_pushes, value);
}

void attributes_stack::push_frame()
{
    // The new frame starts empty; it does not copy the values of the one below.
    m_frames.emplace_back();
}

void attributes_stack::pop_frame()
{
    if (!m_frames.empty())
        m_frames.pop_back();
}

void attributes_stack::drop_frame()
{
    pop_frame();
}

// The result tells whether the frame held anything at all, not whether this kind did: popping
// italic from a frame with only bold removes nothing and returns 1.
int attributes_stack::pop_attribute(int kind)
{
    if (m_frames.empty() || m_frames.back().empty())
        return 0;
    if (kind >= 0 && kind < kAttributeKinds) {
        auto& pairs = m_frames.back().kinds[size_t(kind)];
        if (!pairs.empty())
            pairs.pop_back();
    }
    return 1;
}

void attributes_stack::clear_frame()
{
    if (m_frames.empty())
        return;
    for (auto& pairs : m_frames.back().kinds)
        pairs.clear();
}

void attributes_stack::remove_attributes(const int* kinds, int count)
{
    if (m_frames.empty() || !kinds || count <= 0)
        return;
    frame& top = m_frames.back();
    // Works back from the newest push and stops at the first kind not listed. After bold, font,
    // italic, removing bold and italic takes italic only, as font then shields bold.
    for (;;) {
        const int newest = newest_kind(top);
        if (newest < 0 || std::find(kinds, kinds + count, newest) == kinds + count)
            return;
        top.kinds[size_t(newest)].pop_back();
    }
}

void attributes_stack::apply_style(int kind, int number)
{
    const auto found = m_styles.find({kind, number});
    if (found == m_styles.end())
        return;
    const style& s = found->second;
    // An entry's presence means on, so the value pushed is just 0. Setting 0 takes off one entry,
    // and -1 leaves the kind alone.
    const auto onOff = [this](int setting, int attribute) {
        if (setting == 1)
            push_attribute(attribute, 0);
        else if (setting == 0)
            pop_attribute(attribute);
    };
    onOff(s.bold, ATTR_BOLD);
    onOff(s.italic, ATTR_ITALIC);
    if (s.font != -1)
        push_attribute(ATTR_FONT, s.font);
    if (s.size != -1)
        push_attribute(ATTR_FONT_SIZE, s.size);
}

void attributes_stack::add_style(const style& definition)
{
    // The first definition of a kind and number stays; later ones are ignored.
    m_styles.try_emplace({definition.kind, definition.number}, definition);
}

std::vector<std::pair<int, int>> attributes_stack::current_attributes() const
{
    std::vector<std::pair<int, int>> current;
    if (m_frames.empty())
        return current;
    std::vector<std::pair<uint64_t, std::pair<int, int>>> tops;
    const frame& top = m_frames.back();
    for (int kind = 0; kind < kAttributeKinds; ++kind) {
        const auto& pairs = top.kinds[size_t(kind)];
        if (!pairs.empty())
            tops.push_back({pairs.back().first, {kind, pairs.back().second}});
    }
    // Newest first: bold, size 12, size 14 gives size 14, then bold.
    std::sort(tops.begin(), tops.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& entry : tops)
        current.push_back(entry.second);
    return current;
}

void fonts_stack::add_font(int number, const std::string& name)
{
    m_fonts[number] = name;
}

const std::string& fonts_stack::font_name(int number)
{
    // An unknown number gains an empty name here, which find_font then finds.
    return m_fonts[number];
}

const std::string* fonts_stack::find_font(int number) const
{
    const auto found = m_fonts.find(number);
    return found == m_fonts.end() ? nullptr : &found->second;
}

void colors_stack::add_color(int red, int green, int blue)
{
    // A colour's index is its place in the order of adding. Components keep their low eight bits,
    // so 256 would become 0.
    m_colors.push_back({static_cast<unsigned char>(red), static_cast<unsigned char>(green),
                        static_cast<unsigned char>(blue)});
}

}  // namespace format::utils
