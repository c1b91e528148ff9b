// The toolkit stream over a standard one: it hands over what the standard
// stream holds in reads of any size and tells the end and a failed stream
// apart.
#include "notes/StdInputStreamAdapter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(StdInputStreamAdapter, AnEmptyStreamEndsAtTheFirstRead)
{
    std::istringstream empty;
    myStdInputStreamAdapter adapter(empty);
    // The end is found only by reading, so the adapter still counts as good here.
    EXPECT_TRUE(adapter.IsOk());
    char buffer[8];
    adapter.Read(buffer, sizeof buffer);
    EXPECT_EQ(adapter.LastRead(), 0u);
    EXPECT_EQ(adapter.GetLastError(), wxSTREAM_EOF);
    EXPECT_FALSE(adapter.IsSeekable());
    EXPECT_EQ(adapter.GetLength(), wxInvalidOffset);
}

TEST(StdInputStreamAdapter, ReadsSmallerThanTheDataGoOnWhereTheLastStopped)
{
    std::istringstream in("abcdefghij");
    myStdInputStreamAdapter adapter(in);
    std::string got;
    // Ten bytes in reads of four: the third gets only "ij". A short read sets both eofbit and
    // failbit on a standard stream, yet its two bytes must be handed over and counted by LastRead.
    for (size_t size : {4u, 4u, 4u}) {
        char buffer[4] = {};
        adapter.Read(buffer, size);
        got += std::string(buffer, adapter.LastRead());
        got += "|";
    }
    EXPECT_EQ(got, "abcd|efgh|ij|");
    char buffer[4];
    adapter.Read(buffer, sizeof buffer);
    EXPECT_EQ(adapter.LastRead(), 0u);
    EXPECT_EQ(adapter.GetLastError(), wxSTREAM_EOF);
    adapter.Read(buffer, sizeof buffer);
    EXPECT_EQ(adapter.GetLastError(), wxSTREAM_EOF) << "the end stays the end";
}

TEST(StdInputStreamAdapter, AFailedStreamIsAReadError)
{
    std::istringstream in("data");
    // Only failbit is set, with the data unread and the end not reached, so the adapter has to
    // report an error and not the end.
    in.setstate(std::ios::failbit);
    myStdInputStreamAdapter adapter(in);
    char buffer[4];
    adapter.Read(buffer, sizeof buffer);
    EXPECT_EQ(adapter.LastRead(), 0u);
    EXPECT_EQ(adapter.GetLastError(), wxSTREAM_READ_ERROR);
}

}  // namespace
