// The update-UI handlers bound through one entry: an event reaches the
// handlers of its id as the toolkit's own table would hand it on, the last
// added first, each skip passing it to the next and, past the last, on to
// what the owner had bound before; no handler runs once the table is gone.
#include "view/UpdateUiTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Handlers {
    std::vector<std::string> calls;
    void Enables(wxUpdateUIEvent& event)
    {
        calls.push_back("enables " + std::to_string(event.GetId()));
        event.Enable(true);
    }
    void Skips(wxUpdateUIEvent& event)
    {
        calls.push_back("skips " + std::to_string(event.GetId()));
        event.Skip();
    }
    void Disables(wxUpdateUIEvent& event)
    {
        calls.push_back("disables " + std::to_string(event.GetId()));
        event.Enable(false);
    }
};

struct Sent {
    bool handled;
    std::vector<std::string> calls;
};

TEST(UpdateUiTable, HandsAnEventOnAsTheOwnersBoundHandlersWould)
{
    wxEvtHandler owner;
    Handlers handlers;
    // Bound before the table: reached once the table's handlers skip.
    owner.Bind(
        wxEVT_UPDATE_UI,
        [&](wxUpdateUIEvent& event) { handlers.calls.push_back("owner " + std::to_string(event.GetId())); }, 30);
    auto table = std::make_unique<CUpdateUiTable>(owner);
    table->Add(&Handlers::Enables, &handlers, 7);
    table->Add(&Handlers::Skips, &handlers, 7);
    table->Add(&Handlers::Disables, &handlers, 10, 12);
    table->Add(&Handlers::Enables, &handlers, 12);
    table->Add(&Handlers::Skips, &handlers, 30);
    const auto send = [&](int id) {
        handlers.calls.clear();
        wxUpdateUIEvent event(id);
        const bool handled = owner.ProcessEvent(event);
        return Sent{handled, handlers.calls};
    };
    using Calls = std::vector<std::string>;
    const struct {
        int id;
        bool handled;
        Calls calls;
    } cases[] = {
        {7, true, {"skips 7", "enables 7"}},
        {10, true, {"disables 10"}},
        {11, true, {"disables 11"}},
        {12, true, {"enables 12"}},
        {9, false, {}},
        {13, false, {}},
        {30, true, {"skips 30", "owner 30"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const Sent sent = send(c.id);
        EXPECT_EQ(sent.handled, c.handled);
        EXPECT_EQ(sent.calls, c.calls);
    }
    table.reset();
    EXPECT_FALSE(send(7).handled);
    EXPECT_EQ(send(30).calls, Calls{"owner 30"});
}

}  // namespace
