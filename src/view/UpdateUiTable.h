// The update-UI handlers of one event handler (the frame, a map's view),
// found by the command's id in one lookup.
//
// At each idle pass the toolkit sends an update-UI event for every window
// of the frame, and each event that no control answers climbs to the frame
// and on to the active view. The toolkit searches a handler's bound
// handlers one entry at a time, so a hundred handlers bound one id each
// made every such event walk them all: a tenth of the processor time of a
// session's idle passes. Bound here, they are one entry of the owner's
// table; they are tried as the toolkit tries its entries, the last added
// first, each until one does not skip the event.
#pragma once

#include <wx/event.h>

#include <functional>
#include <unordered_map>
#include <vector>

class CUpdateUiTable {
public:
    explicit CUpdateUiTable(wxEvtHandler& owner) : m_owner(owner)
    {
        m_owner.Bind(wxEVT_UPDATE_UI, &CUpdateUiTable::OnUpdate, this);
    }
    ~CUpdateUiTable() { m_owner.Unbind(wxEVT_UPDATE_UI, &CUpdateUiTable::OnUpdate, this); }
    CUpdateUiTable(const CUpdateUiTable&) = delete;
    CUpdateUiTable& operator=(const CUpdateUiTable&) = delete;

    // The handler for the ids first to last (first alone when last is
    // left out), as Bind(wxEVT_UPDATE_UI, method, object, first, last).
    template <class Class, class Object>
    void Add(void (Class::*method)(wxUpdateUIEvent&), Object* object, int first, int last = wxID_ANY)
    {
        const std::function<void(wxUpdateUIEvent&)> handler = [method, object](wxUpdateUIEvent& event) {
            (object->*method)(event);
        };
        for (int id = first; id <= (last == wxID_ANY ? first : last); ++id)
            m_handlers[id].push_back(handler);
    }
    // Whether a handler was added for the id.
    bool Covers(int id) const { return m_handlers.count(id) > 0; }

private:
    void OnUpdate(wxUpdateUIEvent& event)
    {
        const auto found = m_handlers.find(event.GetId());
        if (found != m_handlers.end())
            for (auto handler = found->second.rbegin(); handler != found->second.rend(); ++handler) {
                event.Skip(false);
                (*handler)(event);
                if (!event.GetSkipped())
                    return;
            }
        event.Skip();
    }

    wxEvtHandler& m_owner;
    std::unordered_map<int, std::vector<std::function<void(wxUpdateUIEvent&)>>> m_handlers;
};
