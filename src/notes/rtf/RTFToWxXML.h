// The processor of the RTF reader (Format.h) that writes the document in the
// XML form of the toolkit's rich-text control: paragraphs with their
// alignment or bullet, runs of text with their bold, italic, underline,
// size, font and colours, tabs and line breaks. What it writes is always
// well-formed XML that the control reads: texts are escaped, characters no
// XML document can hold and bytes that are no UTF-8 become U+FFFD, and
// sizes stay within what the control can show.
//
// One converter serves one parse: construct it on a fresh stream, run
// format::parse, read the stream.
#pragma once

#include "notes/rtf/FormatUtils.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CRTFToWxXML : public format::processor,
                    public format::utils::attributes_stack,
                    public format::utils::fonts_stack {
public:
    // The point sizes written.
    static constexpr int kMinPointSize = 1;
    static constexpr int kMaxPointSize = 1638;

    explicit CRTFToWxXML(std::ostream& out);
    ~CRTFToWxXML() override;

    void begin_document() override;
    void end_document() override;
    void begin_text() override;
    void end_text() override;
    void begin_paragraph(int code) override;
    void end_paragraph() override;
    void print_title(const std::string& text) override;
    void print_keywords(const std::string& text) override;
    void print_author(const std::string&) override {}
    void print_statistic(int, int) override {}
    void print_text(const std::string& text) override;
    void reserved_print(const std::string& text) override;
    void print_nbsp() override;
    int print_unicode(int code_point) override;
    void print_hyperlink(const std::string& text) override;
    void set_link_base(const std::string&) override {}
    void print_symbol(int code) override;
    void begin_small() override;
    void end_small() override;
    void begin_table() override;
    void end_table() override;
    void begin_cell() override;
    void end_cell() override;
    void begin_row() override;
    void end_row() override;
    format::image_mgr* create_image_mgr(const format::picture_info& info) override;
    void release_image_mgr(format::image_mgr* sink) override;

    void add_color(int red, int green, int blue) override;
    void print_attribute(int kind, int value, bool on) override;

private:
    struct color_entry {
        unsigned char red, green, blue;
        std::string text;  // "#RRGGBB", made when first asked for
    };

    // Character style 0 of the stylesheet holds for every text written.
    void apply_default_style() { apply_style(format::STYLE_CHARACTER, 0); }
    // Characters of the open run (one run of their own when none is open).
    void append_to_run(std::string_view utf8);
    void append_to_run(char32_t cp);
    // Writes markup; a run open ends first.
    void write_markup(const std::string& markup);
    const std::string& color_text(int index);

    std::ostream* m_out;
    std::string m_defaultFont = "Helvetica";
    std::string m_defaultColor = "#000000";
    std::vector<color_entry> m_colors;
    std::unique_ptr<format::image_mgr> m_sink;
    // The open run: its start tag and its characters so far.
    bool m_inRun = false;
    std::string m_runStart;
    std::string m_run;
    // The attributes the run's start tag holds (a bit for each name).
    unsigned m_runAttributes = 0;
};

// Converts the RTF of in into a rich-text XML document written to out; the
// reader's messages go to log as lines (none without one). True when the
// text was read whole; false when part of it could not be (it ends inside a
// group, or groups were passed over), what could be read written all the
// same. Control words the reader does not know are no fault.
bool ConvertRtfToRichTextXml(std::istream& in, std::ostream& out, std::ostream* log = nullptr);
// The rich-text XML document of an RTF text.
std::string ConvertRtfToRichTextXml(std::string_view rtf, std::ostream* log = nullptr);
