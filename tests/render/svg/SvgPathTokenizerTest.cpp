#include "render/svg/SvgPathTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using agg::svg::path_data_tokenizer;

namespace {

// Every step of a full read: the command in force and the number.
std::vector<std::pair<char, double>> ReadAll(const std::string& text)
{
    path_data_tokenizer tok;
    tok.SetPathString(text);
    std::vector<std::pair<char, double>> steps;
    while (tok.Next() && steps.size() < 100)
        steps.emplace_back(tok.LastCommand(), tok.LastNumber());
    return steps;
}

TEST(SvgPathTokenizer, SplitsCommandsAndNumbers)
{
    typedef std::vector<std::pair<char, double>> Steps;
    struct Case {
        const char* text;
        Steps steps;
    } cases[] = {
        {"M 10 10 20 20", {{'M', 10}, {'M', 10}, {'M', 20}, {'M', 20}}},
        {"M10-5", {{'M', 10}, {'M', -5}}},
        {"1.5.5", {{0, 1.5}, {0, 0.5}}},
        {"l1e2,+3", {{'l', 100}, {'l', 3}}},
        {"1.5e-1", {{0, 0.15}}},
        // A command without numbers: the number reads 0 and the position
        // stays, so the next command is read by the next step.
        {"Z M 1 2", {{'Z', 0}, {'M', 1}, {'M', 2}}},
        {"z", {{'z', 0}}},
        {"\t ,\r\n", {}},
        {"", {}},
        // Characters of neither kind are skipped.
        {"M #1 x2", {{'M', 0}, {'M', 1}, {'M', 2}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadAll(c.text), c.steps) << '"' << c.text << '"';
}

TEST(SvgPathTokenizer, UnreadableRunsAreConsumedAsZero)
{
    typedef std::vector<std::pair<char, double>> Steps;
    struct Case {
        const char* text;
        Steps steps;
    } cases[] = {
        {".", {{0, 0}}},
        {"e", {{0, 0}}},
        {"-", {{0, 0}}},
        {"L . 5", {{'L', 0}, {'L', 0}, {'L', 5}}},
        {"--5", {{0, 0}, {0, -5}}},
        {"1e", {{0, 1}, {0, 0}}},
        {"M1 .e5 2", {{'M', 1}, {'M', 0}, {'M', 2}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadAll(c.text), c.steps) << '"' << c.text << '"';
}

TEST(SvgPathTokenizer, NumbersIgnoreTheLocaleAndNeverOverflow)
{
    // "inf" and "nan" are no numbers here; a value beyond double range
    // counts as 0.
    EXPECT_EQ(ReadAll("1e999"), (std::vector<std::pair<char, double>>{{0, 0}}));
    auto steps = ReadAll("-nan inf");
    for (const auto& s : steps)
        EXPECT_EQ(s.second, s.second);  // never NaN
    EXPECT_EQ(ReadAll("0.25"), (std::vector<std::pair<char, double>>{{0, 0.25}}));
}

TEST(SvgPathTokenizer, NextNumberRepeatsTheLastNumberAtTheEnd)
{
    path_data_tokenizer tok;
    EXPECT_EQ(tok.NextNumber('M'), 0);  // no text
    tok.SetPathString("C 1 2 3");
    ASSERT_TRUE(tok.Next());
    EXPECT_EQ(tok.LastNumber(), 1);
    EXPECT_EQ(tok.NextNumber('C'), 2);
    EXPECT_EQ(tok.NextNumber('C'), 3);
    EXPECT_EQ(tok.NextNumber('C'), 3);
    EXPECT_FALSE(tok.Next());
    tok.SetPathString("7");
    EXPECT_EQ(tok.LastCommand(), 0);
    EXPECT_EQ(tok.LastNumber(), 0);
}

}  // namespace
