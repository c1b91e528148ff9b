// An RTF document of about the size asked for, written as word processors
// write notes: a font and a colour table, a stylesheet, paragraphs of runs
// in bold, italic and colour, bulleted items, characters by code page and by
// code point. RtfSampleOfVariedText writes such a document whose sentences
// seldom repeat, as a note written by hand.
#pragma once

#include <cstdint>
#include <string>

namespace qlmbench {

inline std::string RtfSample(size_t bytes)
{
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman Times New "
        "Roman;}}{\\colortbl;\\red128\\green0\\blue0;\\red0\\green0\\blue160;}"
        "{\\stylesheet{\\s0 Normal;}{\\s1\\b\\fs32 heading 1;}}{\\*\\generator Writer 1.0;}\\viewkind4\\uc1\n";
    for (int i = 0; rtf.size() < bytes; ++i) {
        rtf += "\\pard\\s1 Chapter " + std::to_string(i) + "\\par\n\\pard\\f0\\fs20 The road to the ";
        rtf += "{\\b caf\\'e9} at the ford runs past the {\\i old mill}, where \\cf1 travellers\\cf0  rest "
               "before the pass; the \\u8364? toll is paid at the gate.\\par\n";
        rtf += "{\\pntext\\'B7\\tab}Fish market by the quay\\par\n{\\pntext\\'B7\\tab}\\cf2 Smithy\\cf0  and "
               "stables\\par\n";
    }
    return rtf + "}";
}

inline std::string RtfSampleOfVariedText(size_t bytes)
{
    static const char* const words[] = {
        "road",  "ford",    "mill",   "tower", "river", "market", "smithy", "quay",   "gate",   "keep",
        "north", "ancient", "ruined", "quiet", "stone", "timber", "crowded", "narrow", "the",   "of",
        "past",  "beyond",  "under",  "where", "an",    "old",    "village", "inn",    "bridge", "wall",
    };
    std::uint32_t seed = 12345;
    auto word = [&] {
        seed = seed * 1664525u + 1013904223u;
        return std::string(words[(seed >> 16) % (sizeof words / sizeof *words)]);
    };
    auto sentence = [&](int count) {
        std::string text = word();
        for (int i = 1; i < count; ++i)
            text += " " + word();
        return text + ". ";
    };
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman Times New "
        "Roman;}}{\\colortbl;\\red128\\green0\\blue0;}\\viewkind4\\uc1\n";
    for (int i = 0; rtf.size() < bytes; ++i) {
        rtf += "\\pard\\b\\fs28 " + sentence(3) + "\\b0\\par\n\\pard\\f0\\fs20 " + sentence(9) + "{\\i " + sentence(4) +
               "}" + sentence(12) + "\\cf1 " + sentence(5) + "\\cf0\\par\n";
        rtf += "{\\pntext\\'B7\\tab}" + sentence(6) + "\\par\n";
    }
    return rtf + "}";
}

}  // namespace qlmbench
