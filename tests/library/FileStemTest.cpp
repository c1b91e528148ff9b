// The check of typed names that become files or folders of their own.
#include "library/FileStem.h"

#include <gtest/gtest.h>

// A name is accepted when IsSafeFileStem returns a null pointer, and FileStemMessage must agree by
// giving an empty text for exactly the same names.
TEST(FileStemTest, NamesThatWouldLeaveHideOrCutTheirFileAreRefused)
{
    const struct {
        wxString name;
        bool safe;
    } cases[] = {
        {wxS("Coast"), true},
        {wxS("Sea Blue"), true},
        {wxS("Coast. Rocky"), true},
        {wxS("Dusk..."), true},
        {wxS("x..y"), true},
        {wxS(" leading space"), true},
        {wxS("Ĉiela Strato"), true},
        {wxString(), false},
        {wxS("."), false},
        {wxS(".."), false},
        {wxS(".hidden"), false},
        {wxS("../Elsewhere"), false},
        {wxS("a/b"), false},
        {wxS("/tmp"), false},
        {wxS("trailing/"), false},
        {wxString(wxS("nul")) + wxUniChar(0) + wxS("cut"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.utf8_string());
        EXPECT_EQ(IsSafeFileStem(c.name) == nullptr, c.safe);
        const wxString message = FileStemMessage(c.name);
        EXPECT_EQ(message.empty(), c.safe) << message;
        // The empty name is left out because there is nothing to look for. The name with a null
        // character is searched for only up to it, as "nul"; names without one are searched for
        // whole.
        if (!c.safe && !c.name.empty())
            EXPECT_NE(message.find(c.name.BeforeFirst(wxUniChar(0))), wxString::npos) << message;
    }
}
