// Ready-made participants of the RTF reader (Format.h): a source over a
// standard stream, a logger onto one, and the font table, colour table and
// attribute state that a processor takes as its bases.
#pragma once

#include "notes/rtf/Format.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <utility>
#include <vector>

namespace format::utils {

// Reads from a standard stream, which it does not own.
class stream_source : public source {
public:
    explicit stream_source(std::istream& in) : m_in(&in) {}
    size_t read(char* buffer, size_t size) override;

private:
    std::istream* m_in;
};

// Writes each message as one line, "DEBUG   : ", "WARNING : " or
// "ERROR   : " and the message, and flushes; each switch lets its kind of
// message through. The stream is not owned.
class stream_logger : public observer {
public:
    explicit stream_logger(std::ostream& out, bool debugs = true, bool warnings = true, bool errors = true)
        : m_out(&out), m_debugs(debugs), m_warnings(warnings), m_errors(errors)
    {
    }
    void debug(const char* message) override;
    void warning(int code, const char* message) override;
    void error(int code, const char* message) override;

private:
    void write(const char* prefix, const char* message);

    std::ostream* m_out;
    bool m_debugs;
    bool m_warnings;
    bool m_errors;
};

// The character attributes of the open groups, one frame each, and the
// styles. A frame holds the pairs pushed in its group: a group does not start
// with its parent's. Every operation costs the same whatever the number of
// pairs a frame has gathered.
class attributes_stack : public virtual attributes {
public:
    void push_attribute(int kind, int value) override;
    void push_frame() override;
    void pop_frame() override;
    int pop_attribute(int kind) override;
    void drop_frame() override;
    void clear_frame() override;
    void remove_attributes(const int* kinds, int count) override;
    void apply_style(int kind, int number) override;
    void add_style(const style& definition) override;

    // The newest pair of each kind of the top frame, newest first; empty
    // with no frame.
    std::vector<std::pair<int, int>> current_attributes() const;
    size_t frame_count() const { return m_frames.size(); }

private:
    // The pairs of a frame by kind, each kind's in the order pushed, with
    // the number of its push (pushes are numbered across frames).
    struct frame {
        std::array<std::vector<std::pair<uint64_t, int>>, kAttributeKinds> kinds;
        bool empty() const;
    };
    // The kind of the newest pair of the frame, or -1.
    static int newest_kind(const frame& f);

    std::vector<frame> m_frames;
    std::map<std::pair<int, int>, style> m_styles;
    uint64_t m_pushes = 0;
};

// The font table: number to name.
class fonts_stack : public virtual fonts {
public:
    void add_font(int number, const std::string& name) override;
    // The name, an empty one stored for a number not yet known.
    const std::string& font_name(int number) override;
    // The name, or null for a number not in the table.
    const std::string* find_font(int number) const;

private:
    std::map<int, std::string> m_fonts;
};

// The colour table as read.
class colors_stack : public virtual colors {
public:
    struct rgb {
        unsigned char red, green, blue;
    };
    void add_color(int red, int green, int blue) override;
    const std::vector<rgb>& table() const { return m_colors; }

private:
    std::vector<rgb> m_colors;
};

}  // namespace format::utils
