/*
 * Checks that a version's three numbers are joined with dots, negative ones included, that the
 * long form puts "Version " before the same text, and that a fresh object reads 0.0.0.
 */
#include "render/VersionNumber.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionNumber, FormatsShortAndLong)
{
    struct Case {
        int major, minor, build;
        const char* text;
    } cases[] = {{0, 0, 0, "0.0.0"}, {1, 4, 12, "1.4.12"}, {2, 0, 7, "2.0.7"}, {-1, 3, -20, "-1.3.-20"}};
    for (const auto& c : cases) {
        CVersionNumber v;
        v.Set(c.major, c.minor, c.build);
        EXPECT_EQ(v.Format(), wxString(c.text));
        EXPECT_EQ(v.FormatLong(), wxString("Version ") + c.text);
    }
    EXPECT_EQ(CVersionNumber().Format(), wxString("0.0.0"));
}
}  // namespace
