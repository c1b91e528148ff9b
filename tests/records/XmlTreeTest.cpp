// The archive's own XML reader against the general parser: whatever text the
// reader takes, the parser takes too and gives the same elements, names,
// attributes and texts; the archive's files are all taken by the reader.
#include "records/XmlTree.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The elements below e (e included) as one text: names, attributes in
// order, the text when there is one, children in brackets.
void DescribeElements(const tinyxml2::XMLElement* e, std::string& out)
{
    out += e->Name();
    for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next())
        out += std::string(" @") + a->Name() + "=[" + a->Value() + "]";
    if (const char* text = e->GetText())
        out += std::string(" text=[") + text + "]";
    out += " {";
    for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
        DescribeElements(c, out);
    out += "}";
}

// The reader's tree in the same form.
void DescribeElements(const CXmlElement* e, std::string& out)
{
    out += e->Name();
    for (const CXmlAttribute& a : e->Attributes()) {
        out += " @" + std::string(a.name) + "=[" + std::string(a.value) + "]";
        EXPECT_EQ(e->Attribute(a.name), &a.value);
    }
    if (const std::string_view* text = e->Text())
        out += " text=[" + std::string(*text) + "]";
    out += " {";
    for (const CXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
        EXPECT_EQ(c->Parent(), e);
        DescribeElements(c, out);
    }
    out += "}";
}

// Reads text with both; true when the reader took it. A text the reader
// takes must be one the parser takes, with the same elements.
bool TreeReadsAsTheParser(const std::string& text)
{
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    const bool parsed = doc.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS;
    CXmlTree tree;
    if (!tree.Read(text.data(), text.size())) {
        EXPECT_EQ(tree.Root(), nullptr);
        return false;
    }
    EXPECT_TRUE(parsed) << "taken, but the parser refuses it (line " << doc.ErrorLineNum() << "):\n" << text;
    if (!parsed)
        return true;
    const tinyxml2::XMLElement* root = doc.RootElement();
    EXPECT_NE(root, nullptr);
    EXPECT_NE(tree.Root(), nullptr);
    if (!root || !tree.Root())
        return true;
    std::string expected, got, copy;
    DescribeElements(root, expected);
    DescribeElements(tree.Root(), got);
    EXPECT_EQ(got, expected) << text;
    // What the archive reads when the parser read the text.
    CXmlTree copied;
    copied.Copy(doc);
    DescribeElements(copied.Root(), copy);
    EXPECT_EQ(copy, expected);
    return true;
}

std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The XML files of the repository: the themes, presets and other resources,
// the tests' fixtures and the fuzz seeds.
std::vector<std::filesystem::path> RepositoryXmlFiles()
{
    std::vector<std::filesystem::path> files;
    const std::filesystem::path resources(QLM_SOURCE_RESOURCES);
    for (const auto& folder : {resources, resources / ".." / "tests"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file() || entry.file_size() > (size_t(4) << 20))
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            char start[6] = {};
            in.read(start, sizeof start);
            if (std::string_view(start, 5) == "<?xml" || start[0] == '<')
                files.push_back(entry.path());
        }
    }
    return files;
}

struct XmlEdge {
    const char* text;
    bool taken;  // whether the reader takes it itself
};

// Edges of the syntax: what the reader takes it must read as the parser
// does; what it leaves, the parser decides.
const XmlEdge kXmlEdges[] = {
    {"<QLM/>", true},
    {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QLM version=\"0.27\" qlmversion=\"1.0.6\">\n</QLM>\n", true},
    {"\xEF\xBB\xBF<?xml version=\"1.0\"?><QLM><a>1</a></QLM>", true},
    {"  \n\xEF\xBB\xBF<QLM/>", true},
    {"<?xml version=\"1.0\"?><?other?><!-- first --><QLM/><!-- last -->\n", true},
    {"<!-- c --><?xml version=\"1.0\"?><QLM/>", false},
    {"<QLM/><?xml version=\"1.0\"?>", false},
    {"<QLM><a>  5 </a><b>\n  </b><c/></QLM>", true},
    {"<QLM><a>x<b/>tail</a><c><b/>after</c></QLM>", true},
    {"<QLM><a><!-- c -->5</a><b>5<!-- c --></b><c>  <!-- c -->5</c></QLM>", true},
    {"<QLM><a b='1' c = \"2\"\n d\t=\t'x\"y'/></QLM>", true},
    {"<QLM><a b=\"1\"c=\"2\"/></QLM>", true},
    {"<QLM><a b=\"1\" b=\"2\"/></QLM>", false},
    {"<QLM><a b=\"x&amp;y&lt;&gt;&quot;&apos;z\">&amp;&lt;5&gt;&quot;&apos;</a></QLM>", true},
    {"<QLM><a b=\"&#32;&#x41;&#x4a;&#009;&#10;\">&#32;&#13;&#x7F;&#65;</a></QLM>", true},
    {"<QLM><a>&#0;</a></QLM>", false},
    {"<QLM><a>&#128;&#xE9;</a></QLM>", false},
    {"<QLM><a>&#X41;</a></QLM>", false},
    {"<QLM><a>&foo;</a></QLM>", false},
    {"<QLM><a>&amp</a></QLM>", false},
    {"<QLM><a>&#;</a></QLM>", false},
    {"<QLM><a b=\"&#65\"/></QLM>", false},
    {"<QLM><a>a\r\nb\rc\n\rd</a></QLM>", false},
    {"<QLM><a b=\"a\r\nb\"/></QLM>", false},
    {"<QLM>\r\n<a>1</a>\r\n</QLM>\r\n", true},
    {"<QLM><a>\xC3\xA9t\xC3\xA9 \xE2\x82\xAC</a><b c=\"\xF0\x9F\x97\xBA\"/></QLM>", true},
    {"<QLM><a b=\"<\">></a></QLM>", true},
    {"<QLM><a p=\"0 0 0 100 0 1 150 40 1 &amp; 100 0 0 'x'\" q='0 0 0 100 0 1 150 40 1 \"x\" 100 0 0 1'/></QLM>", true},
    {"<QLM><a p=\"0 0 0 100 0 1 150 40 1 100\v0 0 100 0 1 150 40 1\"/></QLM>", false},
    {"<QLM><a p=\"0 0 0 100 0 1 150 40 1 100 0 0 100 0 1 150 40 1 100 0 0 100 0 1 150 40\"/></QLM>", true},
    {"<QLM><a p=\"0 0 0 100 0 1 150 40 1 100 0 0 100 0 1 150 40 1 100 0 0 100 0 1 150 40/></QLM>", false},
    {"<QLM><a>]]></a></QLM>", true},
    {"<QLM><a><![CDATA[<x>]]></a></QLM>", false},
    {"<!DOCTYPE QLM><QLM/>", false},
    {"<QLM><!DOCTYPE x></QLM>", false},
    {"<QLM><?pi?></QLM>", false},
    {"<QLM><a\xC3\xA9/></QLM>", false},
    {"<QLM>< a/></QLM>", false},
    {"<QLM><a></a ></QLM>", false},
    {"<QLM><a></b></QLM>", false},
    {"<QLM><a></QLM>", false},
    {"<QLM><a>1</a>", false},
    {"<QLM><a b=\"1/></QLM>", false},
    {"<QLM><a b=1/></QLM>", false},
    {"<QLM><a b/></QLM>", false},
    {"<QLM><a/ ></QLM>", false},
    {"<QLM></QLM><QLM/>", false},
    {"<QLM/>text", false},
    {"text<QLM/>", false},
    {"<QLM>\v<a/></QLM>", false},
    {"<QLM><a>1\f</a></QLM>", false},
    {"<QLM><a>\x01\x1F</a></QLM>", true},
    {"<QLM><a:b x.y-z_1=\"1\"/><_c/></QLM>", true},
    {"<QLM><1a/></QLM>", false},
    {"", false},
    {"   \n", false},
    {"<?xml version=\"1.0\"?>", false},
    {"<!-- only -->", false},
    {"<QLM><!-- open </QLM>", false},
    {"<?xml open <QLM/>", false},
};

TEST(XmlTree, ReadsEdgesAsTheParserDoes)
{
    for (const XmlEdge& c : kXmlEdges) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TreeReadsAsTheParser(c.text), c.taken);
    }
    // A NUL ends the parser's text: left to it, wherever it is.
    for (const std::string text : {std::string("<QLM/>\0<", 8), std::string("<QLM>\0</QLM>", 12),
                                   std::string("<QLM a=\"\0\"/>", 12)})
        EXPECT_FALSE(TreeReadsAsTheParser(text));
}

TEST(XmlTree, NestingDeeperThanTheParserAllowsIsLeftToIt)
{
    for (const int depth : {80, 150}) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "<a>";
        for (int i = 0; i < depth; ++i)
            text += "</a>";
        SCOPED_TRACE(depth);
        EXPECT_EQ(TreeReadsAsTheParser(text), depth < 90);
    }
}

// Every XML file of the repository reads as the parser reads it, the
// archive's own (a root "QLM", but for the fuzz seeds) by the reader
// itself; so does each cut short
// at a spread of places and each with bytes changed at random.
TEST(XmlTree, ReadsTheRepositorysFilesAndTheirDamagedCopiesAsTheParser)
{
    const std::vector<std::filesystem::path> files = RepositoryXmlFiles();
    ASSERT_FALSE(files.empty());
    std::mt19937 random(20261231);
    const std::string damage = "<>/=\"'&;#!?- \n\r\t\vxa0";
    int archives = 0;
    for (const auto& path : files) {
        SCOPED_TRACE(path.string());
        const std::string text = FileText(path);
        const bool taken = TreeReadsAsTheParser(text);
        tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
        // The fuzz seeds hold damaged and odd files the parser takes.
        const bool seed = path.string().find("/fuzz/") != std::string::npos;
        if (!seed && doc.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS && doc.RootElement() &&
            std::string_view(doc.RootElement()->Name()) == "QLM") {
            EXPECT_TRUE(taken);
            ++archives;
        }
        for (size_t cut = 1; cut < text.size(); cut += std::max<size_t>(1, text.size() / 23))
            TreeReadsAsTheParser(text.substr(0, cut));
        for (int i = 0; i < 40 && !text.empty(); ++i) {
            std::string changed = text;
            for (int k = 0; k < 3; ++k) {
                const size_t at = random() % changed.size();
                const char c = damage[random() % damage.size()];
                switch (random() % 3) {
                case 0: changed[at] = c; break;
                case 1: changed.insert(changed.begin() + static_cast<std::ptrdiff_t>(at), c); break;
                default: changed.erase(at, 1 + random() % 4); break;
                }
                if (changed.empty())
                    break;
            }
            TreeReadsAsTheParser(changed);
        }
    }
    EXPECT_GT(archives, 0);
}

// Elements an item left open are moved to follow it: the rest of its
// children, in their order, under its parent.
TEST(XmlTree, MovesTheRestOfAnElementsChildrenAfterIt)
{
    const std::string text = "<QLM><item><a/><b/><c/></item><next/></QLM>";
    CXmlTree tree;
    ASSERT_TRUE(tree.Read(text.data(), text.size()));
    CXmlElement* item = tree.Root()->FirstChildElement();
    CXmlElement* b = item->FirstChildElement()->NextSiblingElement();
    item->MoveChildrenFromToAfter(b);
    std::string names;
    for (CXmlElement* e = tree.Root()->FirstChildElement(); e; e = e->NextSiblingElement()) {
        names += std::string(e->Name()) + ":" + std::string(e->Parent()->Name()) + " ";
        for (CXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
            names += "(" + std::string(c->Name()) + ") ";
    }
    EXPECT_EQ(names, "item:QLM (a) b:QLM c:QLM next:QLM ");
    // From the first child: the element is left with none.
    item->MoveChildrenFromToAfter(item->FirstChildElement());
    EXPECT_EQ(item->FirstChildElement(), nullptr);
    EXPECT_EQ(item->NextSiblingElement()->Name(), "a");
}

}  // namespace
