// Fuzz target: arbitrary bytes as an RTF text for the rich-text control
// (the tutorial texts, notes stored as RTF). The reader never fails: what
// it writes must be a document expat reads whole.
#include "fuzz/FuzzTarget.h"
#include "notes/rtf/RTFToWxXML.h"

#include <expat.h>

#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string document =
        ConvertRtfToRichTextXml(std::string_view(reinterpret_cast<const char*>(data), size));
    XML_Parser parser = XML_ParserCreate(nullptr);
    const bool ok = XML_Parse(parser, document.data(), int(document.size()), 1) == XML_STATUS_OK;
    const std::string error = ok ? std::string() : XML_ErrorString(XML_GetErrorCode(parser));
    XML_ParserFree(parser);
    if (!ok)
        qlmfuzz::Fail("the RTF reader wrote no document (" + error + "):\n" + document);
    return 0;
}

void QlmFuzzStart() {}

std::vector<std::string> QlmFuzzSeeds()
{
    return {
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
        "\\f0\\fs24 Draw a {\\b landmass}\\par with the {\\i pen}\\line and {\\ul more}.\\tab"
        " Caf\\'e9 \\u8364? \\\\ \\{ \\}\\par}",
        "{\\rtf1{\\*\\generator x;}{\\info{\\title t}}\\uc2\\u955 ab\\plain\\b0\\ulnone end}",
        "{\\rtf1 K\xC3\xBC" "ste {\\pict\\pngblip 89504e47}\\fs999999999999 big}",
        "{{{{{{{{{{{{{{{{{{{{deep}}}}}}}}}}}}}}}}}}}}",
    };
}
